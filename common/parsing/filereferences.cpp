#include "common/parsing/filereferences.h"

#include "common/parsing/markupscan.h"
#include "common/files/pathtests.h"
#include "common/files/pathcase.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace zt {

namespace {

bool filereferencesIsBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// Bytes that may stand in a marked run of path characters.
bool filereferencesIsPathByte(unsigned char b)
{
    return b >= 0x80 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '.' || b == '/' || b == '\\';
}

// Whether the byte may stand right before a value that begins with "../".
bool filereferencesOpensValue(unsigned char b)
{
    return b == '"' || b == '\'' || b == '=' || QChar(QLatin1Char(static_cast<char>(b))).isSpace();
}

// Whether a reference names an existing file or folder relative to the folder.
// Paths of documents made on Windows use "\" and ignore case, so after the exact
// test the path is looked up with "/" separators and case-insensitively, below
// the folder it climbs to.
bool filereferencesExists(const QDir &folder, const QString &reference)
{
    if (QFile::exists(folder.filePath(reference)))
        return true;
    QString rest = normalizeSlashPath(reference);
    QString base = folder.path();
    while (rest.startsWith(QLatin1String("../"))) {
        base += QLatin1String("/..");
        rest.remove(0, 3);
    }
    if (rest == QLatin1String("..")) {
        base += QLatin1String("/..");
        rest.clear();
    }
    base = QDir::cleanPath(base);
    if (rest.isEmpty() || rest == QLatin1String("."))
        return QFileInfo::exists(base);
    return !resolveStoredPath(base, rest).isEmpty();
}

// The position marker: "A" and the smallest number that makes a text not found
// anywhere in the bytes.
QByteArray filereferencesChooseMarker(const QByteArray &text)
{
    for (int i = 0;; ++i) {
        const QByteArray marker = "A" + QByteArray::number(i);
        if (!text.contains(marker))
            return marker;
    }
}

// The bytes with a placed marker (marker, the byte offset in the unmarked text,
// "Z") before and after every run of path characters that begins with "../" or
// "..\" right after a quote, "=" or white space, and around every run that holds
// non-ASCII bytes. The runs are found walking backwards from the end.
QByteArray filereferencesMarkPositions(const QByteArray &text, const QByteArray &marker)
{
    QList<int> marks; // descending
    auto at = [&text](int i) { return static_cast<unsigned char>(text.at(i)); };
    int k = text.size() - 1;
    while (k >= 0) {
        const unsigned char b = at(k);
        const bool climbs = (b == '/' || b == '\\') && k >= 3 && at(k - 1) == '.' && at(k - 2) == '.'
                            && filereferencesOpensValue(at(k - 3));
        if (b < 0x80 && !climbs) {
            --k;
            continue;
        }
        marks.append(k + 1);
        int s = k;
        while (s > 0 && filereferencesIsPathByte(at(s - 1)))
            --s;
        marks.append(s);
        k = s - 1;
    }

    QByteArray marked;
    marked.reserve(text.size() + marks.size() * (marker.size() + 8));
    int copied = 0;
    for (int i = marks.size() - 1; i >= 0; --i) {
        const int pos = marks.at(i);
        marked.append(text.constData() + copied, pos - copied);
        marked.append(marker);
        marked.append(QByteArray::number(pos));
        marked.append('Z');
        copied = pos;
    }
    marked.append(text.constData() + copied, text.size() - copied);
    return marked;
}

// The tokens after "\image" in the text of a <source> element of the fourth game's
// configuration, walked from the second-to-last token to the first.
void filereferencesGameImageTokens(const QString &text, QStringList &values)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = text.split(blanks, Qt::SkipEmptyParts);
    for (int i = tokens.size() - 2; i >= 0;) {
        if (tokens.at(i) == QLatin1String("\\image")) {
            values.append(tokens.at(i + 1));
            i -= 2;
        } else {
            --i;
        }
    }
}

// A value that names a file by a relative path climbing at most maxUp levels.
// Addresses with a scheme ("http:", "mailto:", "data:"), style texts
// ("color: red") and drive letters all hold a colon, which no relative path of a
// document's media does; a value beginning with "#" names a place in the page.
bool filereferencesIsFileReference(const QString &value, int maxUp)
{
    if (value.startsWith(QLatin1Char('#')) || value.contains(QLatin1Char(':')))
        return false;
    return isRelativeWithinDepth(value, maxUp);
}

} // namespace

void findRefFileComments(QList<FileReference> &fileRefs, QStringList &xmlRefs, const QByteArray &html,
                         int maxUpFile, int maxUpXml)
{
    xmlRefs.clear();
    static const QByteArray keyword("Quorvane:");
    const int size = html.size();
    int p = 0;
    for (;;) {
        const int open = html.indexOf("<!--", p);
        if (open < 0)
            return;
        int q = open + 4;
        while (q < size && filereferencesIsBlank(html.at(q)))
            ++q;
        if (q >= size)
            return;
        const int e = html.indexOf("-->", q);
        if (e < 0)
            return;
        p = e + 3;
        if (html.mid(q, keyword.size()) != keyword)
            continue;

        const int attrStart = q + keyword.size();
        if (attrStart > e)
            continue;
        const QByteArray attrs = html.mid(attrStart, e - attrStart) + '>';
        QList<QByteArray> names;
        QList<int> starts;
        QList<int> lengths;
        if (parseTagAttributes(names, starts, lengths, attrs.constData(), attrs.size()) < 0)
            continue;
        for (int i = 0; i < names.size(); ++i) {
            if (starts.at(i) < 0 || lengths.at(i) <= 0)
                continue; // no value: nothing to refer to
            const QByteArray name = names.at(i).toLower();
            const int start = attrStart + starts.at(i);
            const QString value = QString::fromUtf8(html.mid(start, lengths.at(i)));
            if (name == "file") {
                if (!filereferencesIsFileReference(value, maxUpFile))
                    continue;
                const QPair<int, int> range(start, lengths.at(i));
                int found = -1;
                for (int j = fileRefs.size() - 1; j >= 0; --j) {
                    if (fileRefs.at(j).path == value) {
                        found = j;
                        break;
                    }
                }
                if (found < 0) {
                    fileRefs.append(FileReference{value, {range}});
                    continue;
                }
                QList<QPair<int, int>> &ranges = fileRefs[found].ranges;
                bool known = false;
                for (const auto &r : ranges)
                    known = known || r.first == range.first;
                if (!known)
                    ranges.append(range);
            } else if (name == "xml_ref_file") {
                if (filereferencesIsFileReference(value, maxUpXml) && !xmlRefs.contains(value))
                    xmlRefs.append(value);
            }
        }
    }
}

bool scanMarkupReferences(QList<FileReference> &out, const QDir &folder, QByteArray text,
                          const QString &fileName, bool mustExist, int maxUp)
{
    out.clear();
    const QByteArray markerBytes = filereferencesChooseMarker(text);
    text = filereferencesMarkPositions(text, markerBytes);
    const QString marker = QString::fromLatin1(markerBytes);

    QStringList values;
    const bool gameConfig = fileName == QLatin1String("game4_config.xml");
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes)
            values.append(attribute.value().toString().trimmed());
        if (gameConfig && reader.name() == QLatin1String("source"))
            filereferencesGameImageTokens(reader.readElementText(), values);
    }
    if (reader.hasError())
        return false;

    QMap<QString, QList<QPair<int, int>>> found;
    for (const QString &value : qAsConst(values)) {
        if (value.isEmpty())
            continue;
        // Take the markers out, keeping the first and the last one's place.
        QString cleaned;
        int firstPos = -1;
        int firstNumber = 0;
        int lastNumber = 0;
        int afterLast = 0;
        int from = 0;
        for (;;) {
            const int m = value.indexOf(marker, from);
            const int z = m < 0 ? -1 : value.indexOf(QLatin1Char('Z'), m + marker.size());
            if (z < 0) {
                cleaned += value.midRef(from);
                break;
            }
            cleaned += value.midRef(from, m - from);
            const int number = value.midRef(m + marker.size(), z - m - marker.size()).toInt();
            if (firstPos < 0) {
                firstPos = m;
                firstNumber = number;
            }
            lastNumber = number;
            afterLast = value.size() - (z + 1);
            from = z + 1;
        }

        if (!filereferencesIsFileReference(cleaned, maxUp))
            continue;
        if (mustExist && !filereferencesExists(folder, cleaned))
            continue;
        QList<QPair<int, int>> &ranges = found[cleaned];
        if (firstPos >= 0) {
            const int start = firstNumber - firstPos;
            const int end = lastNumber + afterLast;
            ranges.append(qMakePair(start, end - start));
        }
    }

    for (auto it = found.constBegin(); it != found.constEnd(); ++it)
        out.append(FileReference{it.key(), it.value()});
    return true;
}

bool scanFileReferences(QList<FileReference> &out, const QDir &folder, const QString &path, bool mustExist,
                        int maxUp)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray contents = file.readAll();
    file.close();
    if (contents.isEmpty())
        return false;
    return scanMarkupReferences(out, folder, contents, QFileInfo(path).fileName(), mustExist, maxUp);
}

} // namespace zt
