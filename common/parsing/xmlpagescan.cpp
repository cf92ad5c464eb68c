#include "common/parsing/xmlpagescan.h"

#include "common/parsing/xmldepth.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace zt {

namespace {

constexpr int maxCorrections = 1000;
constexpr int contextBytes = 30;
constexpr qint64 scanBlock = 262144;

QString tr(const char *text)
{
    return QCoreApplication::translate("XmlPageScan", text);
}

bool isNameStart(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || c == QLatin1Char('_');
}

// What follows the "<" of an end tag, a comment or declaration, or a
// processing instruction.
bool beginsOtherMarkup(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('!') || c == QLatin1Char('?');
}

bool endsSearch(QChar c, bool withMarkup)
{
    if (c == QLatin1Char('"') || c == QLatin1Char('\''))
        return true;
    return withMarkup && (c == QLatin1Char(';') || c == QLatin1Char('<') || c == QLatin1Char('>'));
}

void clearCorrections(ImportXMLCorrections &corrections)
{
    qDeleteAll(corrections);
    corrections.clear();
}

class WaitCursor
{
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor), m_set = true;
    }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
        m_set = false;
    }

private:
    bool m_set = false;
};

ImportXMLCorrectionItem *recordAt(QFile &file, qint64 position, char byte, const char *replacement)
{
    const qint64 before = qMin<qint64>(contextBytes, position);
    if (!file.seek(position - before))
        return nullptr;
    const QByteArray around = file.read(before + contextBytes + 1);
    const qint64 after = around.size() - before - 1;
    if (after < 0 || around.at(int(before)) != byte)
        return nullptr;
    return new ImportXMLCorrectionItem(around.constData(), int(before), position, quint8(byte), replacement,
                                       around.constData() + before + 1, int(after));
}

// Phase 1: a "<" or "&" at a time, each found where the reader stops.
QString correctMarkupCharacters(ImportXMLCorrections &corrections, QFile &file)
{
    const QString name = QFileInfo(file.fileName()).fileName();
    qint64 lastCorrection = -1;
    qint64 lastLine = 0;
    qint64 lastLineStart = 0;
    for (;;) {
        ImportXMLInput input(&file, &corrections, true);
        if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
            return tr("Nepodařilo se inicializovat čtení ze souboru %1.").arg(name);
        QXmlStreamReader reader(&input);
        while (!reader.atEnd() && !reader.hasError())
            reader.readNext();
        if (!reader.hasError())
            return QString();

        const QString pending = xmlPositionText(reader) + reader.errorString();
        if (corrections.size() >= maxCorrections || reader.error() != QXmlStreamReader::NotWellFormedError)
            return pending;
        const qint64 column = reader.columnNumber();
        const qint64 line = column == 0 ? reader.lineNumber() - 2 : reader.lineNumber() - 1;
        if (line < lastLine)
            return pending;
        if (!file.seek(lastLineStart))
            return tr("Chyba při čtení ze souboru %1.").arg(name);
        qint64 lineStart = lastLineStart;
        for (qint64 toSkip = line - lastLine; toSkip > 0;) {
            if (file.atEnd())
                return pending;
            const QByteArray chunk = file.read(65536);
            if (chunk.isEmpty())
                return tr("Chyba při čtení ze souboru %1.").arg(name);
            int from = 0;
            while (toSkip > 0) {
                const int lf = chunk.indexOf('\n', from);
                if (lf < 0)
                    break;
                from = lf + 1;
                --toSkip;
            }
            lineStart += toSkip > 0 ? chunk.size() : from;
        }
        lastLine = line;
        lastLineStart = lineStart;
        if (!file.seek(lineStart) || file.atEnd())
            return pending;
        QByteArray raw = file.readLine();
        const int nul = raw.indexOf('\0');
        if (nul >= 0)
            raw.truncate(nul);
        const QString text = QString::fromUtf8(raw);

        int index = -1;
        if (column == 0) {
            for (int i = text.size() - 1; i >= 0; --i) {
                if (text.at(i) == QLatin1Char('&')) {
                    index = i;
                    break;
                }
                if (endsSearch(text.at(i), true))
                    break;
            }
        } else {
            qint64 col = column;
            for (const ImportXMLCorrectionItem *c : corrections)
                if (c->position() >= lineStart)
                    col -= c->replacement.size() - 1;
            if (col > 0) {
                const QString before = text.left(int(col));
                index = findStrayLessThan(before);
                // The reader names what it expected after an "&": the ";" of
                // a reference, or (for "& " with a blank after it) a name.
                if (index < 0
                    && (pending.contains(QLatin1String("';'"))
                        || pending.contains(QLatin1String("'#' or '[a-zA-Z]'"))))
                    index = findStrayAmpersand(before);
            }
        }
        if (index < 0)
            return pending;
        const char byte = text.at(index).toLatin1();
        const qint64 position = lineStart + text.left(index).toUtf8().size();
        if (position <= lastCorrection)
            return pending;
        ImportXMLCorrectionItem *record = recordAt(file, position, byte, byte == '<' ? "&lt;" : "&amp;");
        if (!record)
            return pending;
        corrections.append(record);
        lastCorrection = position;
    }
}

// Phase 2: every forbidden control byte, listed while there is room.
QString listControlBytes(QFile &file, int room, ImportXMLCorrections &listed, qint64 &count)
{
    const QString name = QFileInfo(file.fileName()).fileName();
    count = 0;
    if (file.size() == 0)
        return QString();
    if (!file.seek(0))
        return tr("Chyba při čtení ze souboru %1.").arg(name);
    QList<qint64> positions;
    qint64 blockStart = 0;
    for (;;) {
        const QByteArray block = file.read(scanBlock);
        if (block.isEmpty())
            return tr("Chyba při čtení ze souboru %1.").arg(name);
        if (!file.atEnd() && block.size() != scanBlock)
            return tr("Neúplné čtení ze souboru %1.").arg(name);
        for (int i = 0; i < block.size(); ++i) {
            if (isIllegalXmlByte(quint8(block.at(i)))) {
                if (positions.size() < room)
                    positions << blockStart + i;
                ++count;
            }
        }
        blockStart += block.size();
        if (file.atEnd())
            break;
    }
    for (qint64 position : positions) {
        if (!file.seek(position))
            return tr("Chyba při čtení ze souboru %1.").arg(name);
        file.seek(position);
        const char byte = file.read(1).at(0);
        ImportXMLCorrectionItem *record = recordAt(file, position, byte, "~");
        if (!record)
            return tr("Chyba při čtení ze souboru %1.").arg(name);
        listed << record;
    }
    return QString();
}

bool isSafeLink(const QString &value)
{
    const QString v = value.trimmed().toLower();
    const int colon = v.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return true;
    const int stop = v.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (stop >= 0 && stop < colon)
        return true;
    const QString scheme = v.left(colon);
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

bool isLeftOut(const QStringRef &name)
{
    static const QStringList unsafe{"script", "iframe", "object", "embed", "link", "meta", "base", "form"};
    return unsafe.contains(name.toString().toLower());
}

} // namespace

QString xmlPositionText(const QXmlStreamReader &reader)
{
    return tr("Nesprávné XML na %1. znaku - řádek %2, sloupec %3: ")
        .arg(reader.characterOffset())
        .arg(reader.lineNumber())
        .arg(reader.columnNumber());
}

QString xmlErrorText(const QXmlStreamReader &reader)
{
    if (reader.hasError())
        return xmlPositionText(reader) + reader.errorString();
    return tr("Nečekaný konec XML.");
}

int findStrayLessThan(const QString &t)
{
    if (t.size() < 2 || isNameStart(t.back()))
        return -1;
    if (t.at(t.size() - 2) == QLatin1Char('<'))
        return t.size() - 2;
    for (int i = t.size() - 3; i >= 0; --i) {
        const QChar c = t.at(i);
        if (endsSearch(c, false))
            return -1;
        // An end tag, a comment or a processing instruction begins markup as
        // a start tag does: taking its "<" for a stray one would write
        // "&lt;" into sound markup and hide the fault the reader stopped at
        // (an "&" after "</b>" on the same line).
        if (c == QLatin1Char('<'))
            return isNameStart(t.at(i + 1)) || beginsOtherMarkup(t.at(i + 1)) ? -1 : i;
    }
    return -1;
}

int findStrayAmpersand(const QString &t)
{
    if (t.size() < 2 || isNameStart(t.back()))
        return -1;
    if (t.at(t.size() - 2) == QLatin1Char('&'))
        return t.size() - 2;
    if (t.back() == QLatin1Char(';'))
        return -1;
    for (int i = t.size() - 2; i >= 0; --i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('&'))
            return i;
        if (endsSearch(c, true))
            return -1;
    }
    return -1;
}

QString prescanXmlPageFile(ImportXMLCorrections &corrections, bool &tildeMode, QFile &file,
                           const XmlPrescanQuestions &questions)
{
    tildeMode = false;
    WaitCursor wait;
    const QString error = correctMarkupCharacters(corrections, file);
    if (!error.isEmpty()) {
        clearCorrections(corrections);
        return error;
    }
    ImportXMLCorrections controls;
    qint64 count = 0;
    const QString readError = listControlBytes(file, maxCorrections - corrections.size(), controls, count);
    if (!readError.isEmpty()) {
        clearCorrections(controls);
        clearCorrections(corrections);
        return readError;
    }
    wait.restore();

    if (count == controls.size()) {
        corrections += controls;
        std::sort(corrections.begin(), corrections.end(),
                  [](const ImportXMLCorrectionItem *a, const ImportXMLCorrectionItem *b) {
                      return a->position() < b->position();
                  });
    } else {
        clearCorrections(controls);
        const QString text = tr("Soubor ") + QFileInfo(file.fileName()).fileName()
            + tr(" obsaje %1 znaků, které nemohou být v XML v žádném kontextu.\nNahradit tyto znaky znakem '~'?")
                  .arg(count);
        const QMessageBox::StandardButton answer =
            questions.askTilde ? questions.askTilde(tr("Nepřípustné znaky"), text) : QMessageBox::Cancel;
        if (answer == QMessageBox::Cancel) {
            clearCorrections(corrections);
            return QStringLiteral("-");
        }
        tildeMode = answer == QMessageBox::Yes;
    }
    if (!corrections.isEmpty()
        && !(questions.reviewCorrections && questions.reviewCorrections(corrections))) {
        clearCorrections(corrections);
        return QStringLiteral("-");
    }
    return QString();
}

QString readTextObjectContent(QXmlStreamReader &reader, QString &content)
{
    QString pendingName;
    QString pendingAttributes;
    qint64 lastStart = -1;
    int nesting = 0;
    // The text becomes a text item's rich text: one nested too deep or too long
    // for it is refused here, before anything parses it as HTML.
    const int maxDepth = xmlMaxDepth();
    int depth = 0;
    const QString tooLarge = tr("Text objektu je příliš dlouhý (více než %1 znaků).").arg(kMarkupMaxLength);
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid || reader.atEnd())
            return xmlErrorText(reader);
        if (content.size() > kMarkupMaxLength)
            return xmlPositionText(reader) + tooLarge;
        if (token == QXmlStreamReader::EndElement && !pendingName.isEmpty() && reader.name() == pendingName
            && reader.characterOffset() == lastStart) {
            content += QLatin1Char('<') + pendingName + pendingAttributes + QStringLiteral(" />");
            pendingName.clear();
            --depth;
            continue;
        }
        if (!pendingName.isEmpty()) {
            content += QLatin1Char('<') + pendingName + pendingAttributes + QLatin1Char('>');
            pendingName.clear();
        }
        if (!reader.text().isEmpty()) {
            content += reader.text().toString().toHtmlEscaped();
            continue;
        }
        if (token == QXmlStreamReader::StartElement) {
            if (isLeftOut(reader.name())) {
                reader.skipCurrentElement();
                if (reader.hasError())
                    return xmlErrorText(reader);
                continue;
            }
            if (++depth > maxDepth)
                return xmlPositionText(reader)
                    + tr("Text objektu je příliš hluboko vnořený (více než %1 úrovní).").arg(maxDepth);
            lastStart = reader.characterOffset();
            pendingName = reader.name().toString();
            if (pendingName == QLatin1String("object"))
                ++nesting;
            pendingAttributes.clear();
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                if (attribute.isDefault())
                    continue;
                const QString name = attribute.qualifiedName().toString();
                if (name.startsWith(QLatin1String("on"), Qt::CaseInsensitive))
                    continue;
                if ((name.compare(QLatin1String("href"), Qt::CaseInsensitive) == 0
                     || name.compare(QLatin1String("src"), Qt::CaseInsensitive) == 0)
                    && !isSafeLink(attribute.value().toString()))
                    continue;
                pendingAttributes += QLatin1Char(' ') + name + QStringLiteral("=\"")
                    + attribute.value().toString().toHtmlEscaped() + QLatin1Char('"');
            }
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("object") && --nesting < 0)
                return content.size() > kMarkupMaxLength ? xmlPositionText(reader) + tooLarge : QString();
            --depth;
            content += QStringLiteral("</") + reader.name().toString() + QLatin1Char('>');
        }
    }
}

} // namespace zt

namespace zt {

QString readXmlSearchTexts(QXmlStreamReader &reader, QString &letters, QString &coords)
{
    letters.clear();
    coords.clear();
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid || reader.atEnd())
            return xmlErrorText(reader);
        if (token == QXmlStreamReader::StartElement
            && (reader.name() == QLatin1String("letters") || reader.name() == QLatin1String("coords"))) {
            const QString own = reader.name().toString();
            QString &target = own == QLatin1String("letters") ? letters : coords;
            const QXmlStreamReader::TokenType inner = reader.readNext();
            if (inner == QXmlStreamReader::Invalid || reader.atEnd())
                return xmlErrorText(reader);
            if (inner == QXmlStreamReader::StartElement)
                return xmlPositionText(reader)
                    + tr("Neočekávaný tag '%1' po tagu '%2'.").arg(reader.name().toString(), own);
            if (inner == QXmlStreamReader::EndElement) {
                if (reader.name() != own)
                    return xmlPositionText(reader)
                        + tr("Neočekávaný koncový tag '%1' po tagu '%2'.").arg(reader.name().toString(), own);
                continue;
            }
            const QString text = reader.text().toString();
            if (!text.isEmpty()) {
                if (!target.isEmpty())
                    return xmlPositionText(reader) + tr("Opakující se tag '%1'.").arg(own);
                target = text;
            }
            reader.skipCurrentElement();
            if (reader.hasError())
                return xmlErrorText(reader);
            continue;
        }
        if (token == QXmlStreamReader::StartElement) {
            reader.skipCurrentElement();
            if (reader.hasError())
                return xmlErrorText(reader);
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() != QLatin1String("search"))
                return xmlPositionText(reader) + tr("Byl očekáván koncový tag 'search'.");
            return QString();
        }
    }
}

} // namespace zt
