#include "document/content/titlefilesinfo.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <limits>

namespace zt {

namespace {

constexpr qint64 titlefilesinfoStoredMax = 200000000;

QList<QByteArray> titlefilesinfoTokens(const QByteArray &line)
{
    return line.split(' ');
}

// The levels of the collected entries: base files, full files and videos.
void titlefilesinfoClassify(QList<TitleFilesEntry> &entries)
{
    QSet<QByteArray> playerFolders;
    for (const TitleFilesEntry &entry : entries) {
        const QByteArray &p = entry.path;
        if (!p.startsWith("swf/"))
            continue;
        const int slash = p.indexOf('/', 5);
        if (slash >= 5 && p.mid(slash + 1) == "jarisflvplayer.html")
            playerFolders.insert(p.left(slash));
    }
    for (TitleFilesEntry &entry : entries) {
        const QByteArray &p = entry.path;
        if (!p.startsWith("swf/")) {
            if (p == "index.png") {
                entry.level = 2;
                continue;
            }
            const int dot = p.lastIndexOf('.');
            const QByteArray ext = dot < 0 ? QByteArray() : p.mid(dot + 1);
            entry.level = (ext == "flv" || ext == "f4v" || ext == "webm") ? 0 : 1;
            continue;
        }
        const int slash = p.indexOf('/', 4);
        if (slash > 4 && p.indexOf('/', slash + 1) < 0) {
            const QByteArray name = p.mid(slash + 1);
            if (name == "swfplay.html")
                entry.level = 2;
            else if (p.endsWith(".flv") || p.endsWith(".f4v"))
                entry.level = playerFolders.contains(p.left(slash)) ? 0 : 1;
            else
                entry.level = 1;
            continue;
        }
        entry.level = 1;
    }
}

TitleFilesInfo titlefilesinfoSection(const QList<QByteArray> &lines, int first, int end, qint32 listBytes)
{
    TitleFilesInfo info;
    info.listBytes = listBytes;
    const QList<QByteArray> header = titlefilesinfoTokens(lines.at(first));
    if (header.size() < 2)
        return info;
    QByteArray path = header.at(0);
    if (path.startsWith("PS:"))
        path = path.mid(3);
    const int slash = path.indexOf('/');
    const QList<QByteArray> sizeParts = header.at(1).split('/');
    const qint64 size = sizeParts.size() == 2 ? parseSizeWithSuffix(sizeParts.at(1)) : -1;
    if (path.contains(':') || path.count('/') != 1 || slash == 0 || slash == path.size() - 1 || size <= 0)
        return info;
    info.databasePath = path;
    info.databaseSize = size;
    const QByteArray databaseName = path.mid(slash + 1);
    for (int i = first + 1; i < end; ++i) {
        const QList<QByteArray> tokens = titlefilesinfoTokens(lines.at(i));
        if (tokens.size() < 2)
            continue;
        QByteArray entryPath = tokens.at(0);
        qint64 entrySize = -1;
        QByteArray md5;
        for (int k = 1; k < tokens.size(); ++k) {
            bool ok = false;
            const qint64 value = tokens.at(k).toLongLong(&ok);
            if (ok && value >= 0 && !tokens.at(k).startsWith('+')) {
                entrySize = value;
                md5 = tokens.value(k + 1);
                break;
            }
            if (k + 1 >= tokens.size())
                break;
            entryPath += ' ' + tokens.at(k);
        }
        if (entrySize < 0 || entryPath.trimmed().isEmpty())
            continue;
        if (entryPath.toLower() == databaseName.toLower()) {
            if (entrySize != 0 && entryPath == databaseName)
                info.databaseSize = entrySize;
            continue;
        }
        info.entries.append(TitleFilesEntry{entryPath, entrySize, md5, 1});
    }
    titlefilesinfoClassify(info.entries);
    return info;
}

} // namespace

TitleFilesInfo::TitleFilesInfo(const QByteArray &path, qint64 size) : databasePath(path), databaseSize(size) {}

qint64 parseSizeWithSuffix(const QByteArray &text)
{
    if (text.isEmpty())
        return -1;
    qint64 multiplier = 1;
    QByteArray digits = text;
    if (text.endsWith('k')) {
        multiplier = 1000;
        digits.chop(1);
    } else if (text.endsWith('m')) {
        multiplier = 1000000;
        digits.chop(1);
    }
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    if (!ok || number < 0)
        return -1;
    if (number > std::numeric_limits<qint64>::max() / multiplier)
        return -1;
    return number * multiplier;
}

TitleFilesInfo TitleFilesInfo::parse(const QByteArray &body)
{
    const QList<QByteArray> lines = body.split('\n');
    int mainHeader = -1;
    QList<int> sections;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith("PS:")) {
            if (mainHeader < 0)
                return TitleFilesInfo();
            sections.append(i);
        } else if (mainHeader < 0) {
            mainHeader = i;
        }
    }
    if (mainHeader < 0)
        return TitleFilesInfo();
    QList<int> marks = sections;
    marks.append(lines.size());
    QList<TitleFilesInfo> workbooks;
    for (int s = 0; s < sections.size(); ++s) {
        qint64 bytes = 0;
        for (int i = marks.at(s); i < marks.at(s + 1); ++i)
            bytes += lines.at(i).size() + 1;
        const TitleFilesInfo section =
            titlefilesinfoSection(lines, marks.at(s), marks.at(s + 1), qint32(qMin<qint64>(bytes - 3, 2147483647)));
        if (!section.isValid()) {
            TitleFilesInfo broken;
            return broken;
        }
        workbooks.append(section);
    }
    TitleFilesInfo info = titlefilesinfoSection(lines, mainHeader, marks.at(0),
                                                qint32(qMin<qint64>(body.size(), 2147483647)));
    if (info.isValid())
        info.workbooks = workbooks;
    return info;
}

qint64 TitleFilesInfo::totalBytes() const
{
    qint64 total = 0;
    for (const TitleFilesEntry &entry : entries)
        total += entry.size;
    return total;
}

const TitleFilesEntry *TitleFilesInfo::entryFor(const QByteArray &path) const
{
    for (const TitleFilesEntry &entry : entries)
        if (entry.path == path)
            return &entry;
    return nullptr;
}

QString storedFilesListPath(const QString &documentFile)
{
    const QFileInfo info(documentFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".files");
}

int readStoredFilesList(const QString &path, TitleFilesInfo &target)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return 1;
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    if (file.size() > titlefilesinfoStoredMax)
        return -1;
    const QByteArray data = file.readAll();
    if (data.size() != file.size())
        return -1;
    const int end1 = data.indexOf('\n');
    const int end2 = end1 < 0 ? -1 : data.indexOf('\n', end1 + 1);
    const int end3 = end2 < 0 ? -1 : end2 + 1;
    if (end1 <= 0 || end2 < 0 || !data.startsWith("Host: ") || end3 >= data.size() || data.at(end3) != '\n')
        return 1;
    const QByteArray second = data.mid(end1 + 1, end2 - end1 - 1);
    if (!second.startsWith("Last-Modified: "))
        return 1;
    const QByteArray time = second.mid(15);
    if (!time.isEmpty()) {
        const QDateTime parsed = QDateTime::fromString(QString::fromUtf8(time), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (time.size() != 19 || !parsed.isValid())
            return 1;
    }
    TitleFilesInfo info = TitleFilesInfo::parse(data.mid(end2 + 2));
    if (!info.isValid())
        return 1;
    target = info;
    return 0;
}

} // namespace zt
