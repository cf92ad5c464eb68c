/*
 * Turns a title's file list, as fetched from the server or stored beside the document, into a
 * TitleFilesInfo and narrows its entries down step by step. parse splits the body into a main
 * section and workbook sections, and titlefilesinfoClassify gives each entry a level: 2 for base
 * files, 1 for full files, 0 for videos. The drop and collect methods then compare entries with
 * hashes from buildLocalFileHash, keyed by lower-case relative path, and with the inventory that
 * readDocumentFiles takes from the database. The filters replace the entry list, so indexes and
 * entry pointers taken earlier no longer apply.
 */
#include "document/content/titlefilesinfo.h"

#include "common/dialogs/linkedmessage.h"
#include "common/files/filenames.h"
#include "common/parsing/markupscan.h"
#include "common/parsing/utcdatetime.h"
#include "common/paths/documentpaths.h"
#include "common/resources/resourcestamp.h"
#include "config/iniconfig.h"
#include "document/files/documentfiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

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
    // The folders with a Jaris page must be known before any video is judged, because the list may
    // name the video before the page.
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
            // A Flash video is level 0 only next to a Jaris page; in a folder without one it is
            // level 1 like the other exercise files.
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
    // The second header token holds two sizes and only the one after the slash is used: "x/a.db
    // 12k/34m" gives 34000000. A token without exactly one slash gives -1 and fails the check
    // below.
    const QList<QByteArray> sizeParts = header.at(1).split('/');
    const qint64 size = sizeParts.size() == 2 ? parseSizeWithSuffix(sizeParts.at(1)) : -1;
    if (path.contains(':') || path.count('/') != 1 || slash == 0 || slash == path.size() - 1 || size <= 0)
        return info;
    if (!isSafeListPath(path)) {
        qWarning("Title list: refused the database path %s", path.toPercentEncoding("/ ").constData());
        return info;
    }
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
        // A path with spaces has been split apart, so tokens are joined again until the first one
        // that is a non-negative number; that is the size, and the token after it the MD5. "my
        // film.flv 5000 ab" gives "my film.flv", 5000 and "ab".
        for (int k = 1; k < tokens.size(); ++k) {
            bool ok = false;
            const qint64 value = tokens.at(k).toLongLong(&ok);
            if (ok && value >= 0) {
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
        if (!isSafeListPath(entryPath)) {
            qWarning("Title list: refused the entry %s", entryPath.toPercentEncoding("/ ").constData());
            continue;
        }
        // The database is kept out of the entries even if its name is written in another case;
        // only the exact spelling with a size other than 0 replaces the header's size.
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

// Decimal suffixes: "12k" is 12000 and "3m" is 3000000. Empty text, a suffix without digits, a
// negative number and an overflow all give -1, so 0 stays a real size.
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
    // Divides instead of multiplying, because a signed overflow would be undefined: with "k" the
    // largest number let through is 9223372036854775.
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
        // Workbook sections must follow the title's own header; one that comes first makes the
        // whole list invalid.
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
    // The end of the list closes the last section, so section s always runs from marks[s] to
    // marks[s + 1]. Without workbooks marks[0] is this end, and the main section takes all the
    // lines.
    marks.append(lines.size());
    QList<TitleFilesInfo> workbooks;
    for (int s = 0; s < sections.size(); ++s) {
        qint64 bytes = 0;
        for (int i = marks.at(s); i < marks.at(s + 1); ++i)
            bytes += lines.at(i).size() + 1;
        const TitleFilesInfo section =
            titlefilesinfoSection(lines, marks.at(s), marks.at(s + 1), qint32(qMin<qint64>(bytes - 3, 2147483647)));
        // One bad workbook section discards the whole list rather than giving a title with a
        // workbook missing.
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

// The match is exact, including case, and the first entry wins. The pointer goes into the list and
// holds only until entries changes.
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

// Gives 0 with target filled, 1 when there is no file, 2 when the content has another form and -1
// when reading failed. Only -1 sets the error text, and target changes only on 0.
int readStoredFilesList(const QString &path, TitleFilesInfo &target, QString *error)
{
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text.arg(path);
        return -1;
    };
    const QFileInfo about(path);
    // exists() follows links, so a link to nowhere would look like no file; it is treated as an
    // error instead.
    if (!about.exists() && !about.isSymLink())
        return 1;
    if (!about.isFile())
        return fail(QStringLiteral("Nepodařilo se otevřít soubor %1."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Nepodařilo se otevřít soubor %1."));
    if (file.size() > titlefilesinfoStoredMax)
        return fail(QStringLiteral("Soubor %1 je příliš velký."));
    const QByteArray data = file.readAll();
    if (data.size() != file.size())
        return fail(QStringLiteral("Soubor %1 se nepodařilo načíst."));
    file.close();
    // Expected are a "Host: " line, a "Last-Modified: " line and an empty line, then the list
    // itself: end1 and end2 are the two line ends, and end3 is the place where the empty line's
    // break must be.
    const int end1 = data.indexOf('\n');
    const int end2 = end1 < 0 ? -1 : data.indexOf('\n', end1 + 1);
    const int end3 = end2 < 0 ? -1 : end2 + 1;
    if (end1 <= 0 || end2 < 0 || !data.startsWith("Host: ") || end3 >= data.size() || data.at(end3) != '\n')
        return 2;
    const QByteArray second = data.mid(end1 + 1, end2 - end1 - 1);
    if (!second.startsWith("Last-Modified: "))
        return 2;
    const QByteArray time = second.mid(15);
    if (!time.isEmpty() && !parseDateTimeUtc(time).isValid())
        return 2;
    TitleFilesInfo info = TitleFilesInfo::parse(data.mid(end3 + 1));
    if (!info.isValid())
        return 2;
    target = info;
    return 0;
}

// Refuses names that could lead out of the folder they are joined to, which matters since
// verifyLocalFile deletes by such paths. The split yields an empty part for a leading, trailing or
// doubled slash, so "/a", "a/" and "a//b" are refused along with "a/../b".
bool isSafeListPath(const QByteArray &path)
{
    if (path.isEmpty() || path.contains(':') || path.contains('\\') || path.contains('\0'))
        return false;
    for (const QByteArray &part : path.split('/'))
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

// Queries and edits of the entries.

namespace {

// Whether the hash holds the entry's path, compared as the platform compares
// paths (cleaned, exact case here).
bool titlefilesinfoHas(const LocalFileHash &hash, const QByteArray &path)
{
    const QString wanted = QString::fromUtf8(path);
    const QString clean = QDir::cleanPath(wanted);
    // Files that differ only in case share a key, so all values under it are tried and the real
    // spelling decides.
    for (auto it = hash.constFind(wanted.toLower()); it != hash.constEnd() && it.key() == wanted.toLower(); ++it)
        if (samePath(QDir::cleanPath(it.value()), clean))
            return true;
    return false;
}

QString titlefilesinfoLower(const QByteArray &path)
{
    return QString::fromUtf8(path).toLower();
}

// The lower-cased exercise folder of "swf/<folder>/...", or a null text.
QString titlefilesinfoExerciseFolder(const QString &lower)
{
    if (!lower.startsWith(QLatin1String("swf/")))
        return QString();
    const int slash = lower.indexOf(QLatin1Char('/'), 5);
    return slash < 5 ? QString() : lower.mid(4, slash - 4);
}

// keep gets the index in the old list, which lets callers look up arrays built in the same order;
// entries is replaced only after the last call.
template <typename Keep>
void titlefilesinfoFilter(QList<TitleFilesEntry> &entries, Keep keep)
{
    QList<TitleFilesEntry> kept;
    for (int i = 0; i < entries.size(); ++i)
        if (keep(i, entries.at(i)))
            kept.append(entries.at(i));
    entries = kept;
}

} // namespace

bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), caseInsensitivePathsForTest() ? Qt::CaseInsensitive
                                                                                         : Qt::CaseSensitive)
           == 0;
}

bool &caseInsensitivePathsForTest()
{
    static bool insensitive = false;
    return insensitive;
}

// Makes an info from sizes alone, without file names. A databaseSize of 0 or less leaves only the
// path set.
TitleFilesInfo::TitleFilesInfo(const QByteArray &databasePath, qint64 databaseSize, qint64 listSize,
                               qint64 baseBytes, qint64 fullBytes, qint64 videoBytes)
    : databasePath(databasePath)
{
    if (databaseSize <= 0)
        return;
    this->databaseSize = databaseSize;
    listBytes = qint32(qBound<qint64>(0, listSize, 2147483647));
    setLevelSizes(baseBytes, fullBytes, videoBytes);
}

// Higher levels are included: with 100 bytes at level 2, 200 at 1 and 700 at 0, level 2 gives 100,
// level 1 gives 300 and level 0 gives 1000.
qint64 TitleFilesInfo::bytesAtLevel(int level) const
{
    qint64 total = 0;
    for (const TitleFilesEntry &entry : entries)
        if (entry.level >= level)
            total += entry.size;
    return total;
}

int TitleFilesInfo::lowestLevel() const
{
    int lowest = 2;
    for (const TitleFilesEntry &entry : entries)
        lowest = qMin<int>(lowest, entry.level);
    return lowest;
}

bool TitleFilesInfo::hasBaseFiles() const
{
    for (const TitleFilesEntry &entry : entries)
        if (entry.level == 2)
            return true;
    return false;
}

qint64 TitleFilesInfo::databaseBytes() const
{
    if (databaseSize <= 0)
        return 0;
    // An unknown list size is counted as 1000000 bytes, so a database of 5000000 gives 6000000.
    return databaseSize + (listBytes > 0 ? qint64(listBytes) : qint64(1000000));
}

void TitleFilesInfo::dropLocalFiles(const LocalFileHash &localHash)
{
    titlefilesinfoFilter(entries, [&](int, const TitleFilesEntry &e) { return !titlefilesinfoHas(localHash, e.path); });
}

void TitleFilesInfo::dropFromLevel(int level)
{
    titlefilesinfoFilter(entries, [&](int, const TitleFilesEntry &e) { return e.level < level; });
}

void TitleFilesInfo::dropBelowLevel(int level)
{
    titlefilesinfoFilter(entries, [&](int, const TitleFilesEntry &e) { return e.level >= level; });
}

void TitleFilesInfo::dropUnreferenced(const DocumentFiles &inventory)
{
    titlefilesinfoFilter(entries, [&](int, const TitleFilesEntry &e) {
        if (!e.path.contains('/'))
            return true;
        const QString path = QString::fromUtf8(e.path);
        const QString folder = titlefilesinfoExerciseFolder(path.toLower());
        if (!folder.isNull()) {
            // A folder without a mark in the inventory loses all its files; bit 0x80 keeps the
            // whole folder, any other mark only the files that the inventory lists.
            const quint8 mark = inventory.exerciseFolderModes.value(folder, 0);
            if (mark == 0)
                return false;
            return (mark & 0x80) || inventory.contains(path);
        }
        return inventory.contains(path);
    });
    if (!inventory.webFilesRead)
        return;
    for (TitleFilesEntry &entry : entries) {
        const QString lower = titlefilesinfoLower(entry.path);
        const int slash = lower.indexOf(QLatin1Char('/'), 4);
        if (entry.level == 2 && lower.startsWith(QLatin1String("swf/")) && slash > 4
            && lower.mid(slash + 1) == QLatin1String("swfplay.html"))
            entry.level = 1;
    }
}

// Leaves only the entries that still have to be fetched. Groups and folders marked with 0x80 count
// as a unit: if one member is missing locally, all of its entries stay listed, even those already
// there.
void TitleFilesInfo::collectMissing(const LocalFileHash &localHash, const QList<QStringList> &groups,
                                    const QHash<QString, quint8> &folderMarks,
                                    const QList<TitleFilesEntry> &allEntries)
{
    QVector<bool> present(entries.size());
    // Files directly in the title's folder are never taken as present.
    for (int i = 0; i < entries.size(); ++i)
        present[i] = entries.at(i).path.contains('/') && titlefilesinfoHas(localHash, entries.at(i).path);
    for (const QStringList &group : groups) {
        bool complete = true;
        for (const QString &member : group)
            complete = complete && localHash.contains(member);
        if (complete)
            continue;
        for (int i = 0; i < entries.size(); ++i)
            if (group.contains(titlefilesinfoLower(entries.at(i).path)))
                present[i] = false;
    }
    for (auto it = folderMarks.constBegin(); it != folderMarks.constEnd(); ++it) {
        if (!(it.value() & 0x80))
            continue;
        const QString prefix = QStringLiteral("swf/") + it.key() + QLatin1Char('/');
        bool complete = true;
        // The folder is checked against allEntries, because a missing file that entries no longer
        // lists would otherwise go unnoticed.
        for (const TitleFilesEntry &entry : allEntries) {
            const QString lower = titlefilesinfoLower(entry.path);
            if (lower.startsWith(prefix) && !localHash.contains(lower))
                complete = false;
        }
        if (complete)
            continue;
        for (int i = 0; i < entries.size(); ++i)
            if (titlefilesinfoLower(entries.at(i).path).startsWith(prefix))
                present[i] = false;
    }
    titlefilesinfoFilter(entries, [&](int i, const TitleFilesEntry &) { return !present.at(i); });
}

// Leaves what has to be fetched when files may lie in the data folder, in the target folder or in
// both; a file found in both is dropped. Without an inventory, a file missing from either folder
// stays.
void TitleFilesInfo::dropPresentInFolders(const LocalFileHash &dataHash, const LocalFileHash &targetHash,
                                          const DocumentFiles *inventory)
{
    enum { InData = 1, InTarget = 2, Both = 3 };
    QVector<int> flags(entries.size());
    QVector<bool> needed(entries.size());
    for (int i = 0; i < entries.size(); ++i)
        flags[i] = (titlefilesinfoHas(dataHash, entries.at(i).path) ? InData : 0)
                   | (titlefilesinfoHas(targetHash, entries.at(i).path) ? InTarget : 0);
    if (!inventory) {
        titlefilesinfoFilter(entries, [&](int i, const TitleFilesEntry &) { return flags.at(i) != Both; });
        return;
    }
    // Entries that no single folder can give together are fetched.
    const auto markTogether = [&](const std::function<bool(const QString &)> &member,
                                  const std::function<bool(int)> &lacking) {
        // common ends up as the folders that hold every member not already in both: one member
        // only in data (1) and one only in target (2) give 1 & 2 = 0, so neither folder can supply
        // a group alone and all those members are fetched.
        int common = Both;
        QList<int> members;
        for (int i = 0; i < entries.size(); ++i)
            if (flags.at(i) != Both && member(titlefilesinfoLower(entries.at(i).path))) {
                common &= flags.at(i);
                members.append(i);
            }
        if (!members.isEmpty() && lacking(common))
            for (int i : qAsConst(members))
                needed[i] = true;
    };
    for (const QStringList &group : inventory->fileGroups)
        markTogether([&](const QString &lower) { return group.contains(lower); },
                     [](int common) { return common == 0; });
    for (auto it = inventory->exerciseFolderModes.constBegin(); it != inventory->exerciseFolderModes.constEnd();
         ++it) {
        if (!(it.value() & 0x80))
            continue;
        const QString prefix = QStringLiteral("swf/") + it.key() + QLatin1Char('/');
        markTogether([&](const QString &lower) { return lower.startsWith(prefix); },
                     [&](int common) {
                         return !(common & InData)
                                && (!(common & InTarget) || folderHasOtherFiles(dataHash, prefix));
                     });
    }
    titlefilesinfoFilter(entries, [&](int i, const TitleFilesEntry &e) {
        if (flags.at(i) == Both)
            return false;
        // A file found in one folder is enough, unless its group needs it or it lies directly in
        // the title's folder.
        if (flags.at(i) != 0 && !needed.at(i) && e.path.contains('/'))
            return false;
        return true;
    });
}

void TitleFilesInfo::dropTemplateResourceFiles(const DocumentFiles &inventory)
{
    titlefilesinfoFilter(entries, [&](int, const TitleFilesEntry &e) {
        return !inventory.isTemplateResourceFile(QString::fromUtf8(e.path));
    });
}

// Joins root, database folder and entry path; the root must end with a slash because none is
// added. With the database "x/a.db", the entry "img/b.png" becomes "x/img/b.png" below the root.
// An index out of range gives a null text.
QString TitleFilesInfo::localFilePath(int index) const
{
    const int slash = databasePath.lastIndexOf('/');
    if (slash < 0 || index < 0 || index >= entries.size())
        return QString();
    return titleFolderPathOf(*this) + QString::fromUtf8(databasePath.left(slash)) + QLatin1Char('/')
           + QString::fromUtf8(entries.at(index).path);
}

bool TitleFilesInfo::localFileMatches(int index) const
{
    const QString path = localFilePath(index);
    if (path.isEmpty())
        return false;
    const TitleFilesEntry &entry = entries.at(index);
    QFile file(path);
    const QFileInfo about(path);
    // Cheap checks come first, so only a regular file of the listed size is hashed. Without an MD5
    // in the list nothing can match, and the listed digits must be lower case as toHex writes
    // them.
    if (entry.md5.isEmpty() || !about.isFile() || about.isSymLink() || about.size() != entry.size
        || !file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    const bool read = hash.addData(&file);
    return read && hash.result().toHex() == entry.md5;
}

// A matching file takes its entry off the list; otherwise the entry stays and whatever lies at its
// path is to be removed. Taking an entry off shifts the later indexes down by one, so a loop over
// the entries should run from the end.
void TitleFilesInfo::verifyLocalFile(int index)
{
    const QString path = localFilePath(index);
    if (path.isEmpty())
        return;
    if (localFileMatches(index)) {
        entries.removeAt(index);
        return;
    }
    const QFileInfo about(path);
    if (about.exists() || about.isSymLink()) {
        QFile file(path);
        removeFileForced(file);
    }
}

void TitleFilesInfo::setLevelSizes(qint64 base, qint64 full, qint64 video)
{
    entries.clear();
    const qint64 sizes[] = {base, full, video};
    // Index 0, 1, 2 becomes level 2, 1, 0. A negative size leaves its level out, while 0 still
    // adds an entry.
    for (int i = 0; i < 3; ++i)
        if (sizes[i] >= 0)
            entries.append(TitleFilesEntry{QByteArray(), sizes[i], QByteArray(), qint8(2 - i)});
}

// The sizes are fixed assumptions, not measured: index.png and three player pages give 104500
// bytes.
void TitleFilesInfo::setBaseEntriesFromInventory(const DocumentFiles &inventory)
{
    entries.clear();
    entries.append(TitleFilesEntry{"index.png", 100000, QByteArray(), 2});
    QStringList pages;
    inventory.swfPlayerPages(pages);
    for (const QString &page : qAsConst(pages))
        entries.append(TitleFilesEntry{page.toUtf8(), 1500, QByteArray(), 2});
}

void TitleFilesInfo::setEntriesFromLevel(const QList<TitleFilesEntry> &from, int level)
{
    // Cleared first, so from must not be this object's own entries.
    entries.clear();
    for (const TitleFilesEntry &entry : from)
        if (entry.level >= level)
            entries.append(entry);
}

// Every failure puts a sentence into error.text and gives an empty info; workbook changes only the
// wording. The body is parsed only when errorCode is 0.
TitleFilesInfo TitleFilesInfo::fromReply(LinkedMessage &error, int errorCode, int httpStatus,
                                         const std::function<QString(const QString &)> &errorSentence,
                                         const QByteArray &body, const QString &titlePath, bool workbook)
{
    if (errorCode == 2) {
        error.text = workbook ? QStringLiteral("Pracovní sešit nebyl na serveru nalezen.")
                              : QStringLiteral("Titul \"%1\" nebyl na serveru nalezen.\n\nPro odstranění chyby "
                                               "můžete zkusit\ntitul smazat a poté stáhnout znovu.")
                                    .arg(titlePath);
        return TitleFilesInfo();
    }
    if (errorCode == 3) {
        error.text = workbook ? QStringLiteral("Načtení informací skončilo HTTP-statusem %1.").arg(httpStatus)
                              : QStringLiteral("Načtení informací o titulu skončilo HTTP-statusem %1.\nPokud je "
                                               "Vaše připojení k internetu v pořádku,\nzkuste ještě prověřit "
                                               "nastavení firewallu\na antivirového programu.")
                                    .arg(httpStatus);
        return TitleFilesInfo();
    }
    if (errorCode != 0) {
        error.text = errorSentence(workbook ? QStringLiteral("Načtení informací skončilo")
                                            : QStringLiteral("Načtení informací o titulu skončilo"));
        return TitleFilesInfo();
    }
    TitleFilesInfo info = parse(body);
    if (!info.isValid()) {
        if (hasBodyTag(body)) {
            error.text = (workbook ? QStringLiteral("Načetl se neznámý html soubor.")
                                   : QStringLiteral("Místo informací o titulu se načetl neznámý html soubor."))
                         + QStringLiteral(" Prosím prověřte konfiguraci firewallu/proxy.");
            error.page = body;
        } else {
            error.text = workbook ? QStringLiteral("Načtené informace mají neznámý formát.")
                                  : QStringLiteral("Načtené informace o titulu mají neznámý formát.");
        }
        return TitleFilesInfo();
    }
    // A well-formed list can still belong to another title, so the path it names is compared,
    // ignoring case.
    if (titlePath.toLower() != QString::fromUtf8(info.databasePath).toLower()) {
        error.text = workbook ? QStringLiteral("Načtené informace patří jinému pracovnímu sešitu.")
                              : QStringLiteral("Načtené informace patří jinému titulu.");
        return TitleFilesInfo();
    }
    return info;
}

// Title storage.

void fixFlashPlayerPages(TitleFilesInfo &info, const LocalFileHash &localHash,
                         const QHash<QString, quint8> &folderMarks)
{
    for (auto it = folderMarks.constBegin(); it != folderMarks.constEnd(); ++it) {
        const QString prefix = QStringLiteral("swf/") + it.key() + QLatin1Char('/');
        // Only folders with bit 0x80 that already have local files besides swfplay.html are
        // handled: their Flash videos are raised to level 2 and so count with the base files.
        if (!(it.value() & 0x80) || !folderHasOtherFiles(localHash, prefix))
            continue;
        for (TitleFilesEntry &entry : info.entries) {
            const QString lower = titlefilesinfoLower(entry.path);
            if (lower.startsWith(prefix) && (lower.endsWith(QLatin1String(".flv")) || lower.endsWith(QLatin1String(".f4v"))))
                entry.level = 2;
        }
    }
}

bool folderHasOtherFiles(const LocalFileHash &localHash, const QString &prefix)
{
    for (auto it = localHash.constBegin(); it != localHash.constEnd(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        QString rest = it.value().mid(prefix.size());
        rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Only files directly in the folder count: for "swf/a/", the file "swf/a/b.flv" gives
        // true, while "swf/a/swfplay.html" and "swf/a/img/c.png" do not.
        if (rest != QLatin1String("swfplay.html") && !rest.contains(QLatin1Char('/')))
            return true;
    }
    return false;
}

QString titleFolderPathOf(const TitleFilesInfo &info)
{
    return info.inHome ? homeDocumentsPath() : dataDocumentsPath();
}

namespace {

void titlefilesinfoCollect(LocalFileHash &hash, const QString &root, const QString &relative)
{
    const QDir dir(relative.isEmpty() ? root : root + QLatin1Char('/') + relative);
    const QFileInfoList found =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : found) {
        // Links are skipped, so the recursion cannot follow one in a circle or out of the folder.
        if (info.isSymLink())
            continue;
        const QString path = relative.isEmpty() ? info.fileName() : relative + QLatin1Char('/') + info.fileName();
        if (info.isDir())
            titlefilesinfoCollect(hash, root, path);
        else if (info.isFile())
            hash.insert(path.toLower(), path);
    }
}

} // namespace

void buildLocalFileHash(LocalFileHash &hash, const QString &folder)
{
    hash.clear();
    titlefilesinfoCollect(hash, folder, QString());
}

// The caller owns the result, which is null when the database cannot be opened or read. workbooks
// may be null; otherwise it is emptied and filled with paths relative to "documents/".
DocumentFiles *readDocumentFiles(QStringList *workbooks, const QString &databasePath)
{
    const QString connection = QStringLiteral("qt_sql_dt2grf");
    DocumentFiles *result = nullptr;
    {
        // The inner block ends the life of db and q before removeDatabase, which must not run
        // while either still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        bool readable = QFileInfo(databasePath).isFile() && db.open();
        if (readable && workbooks) {
            workbooks->clear();
            QSqlQuery q(db);
            // If this query fails, the second one tests whether the documents table can be read at
            // all; a database without this column then simply has no workbooks.
            if (q.exec(QStringLiteral("select assoc_zt_file from documents where id = 1;"))) {
                if (!q.next()) {
                    readable = false;
                } else {
                    // The field is a list separated by colons: "documents\x\a.db:y" gives only
                    // "x/a.db", as the other part lacks the prefix of 10 characters.
                    for (QString part : q.value(0).toString().split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
                        part.replace(QLatin1Char('\\'), QLatin1Char('/'));
                        if (part.startsWith(QLatin1String("documents/")))
                            workbooks->append(part.mid(10));
                    }
                }
            } else if (!q.exec(QStringLiteral("select updated_on from documents where id = 1;"))) {
                readable = false;
            }
        }
        if (readable) {
            bool ok = false;
            auto *files = new DocumentFiles(ok, &db, 0, QString(), !isInternalFullDownload());
            if (ok)
                result = files;
            else
                delete files;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

// targetDocuments may copy dataDocuments, which must therefore be declared before it: members are
// initialised in the order of their declaration.
TitleStorage::TitleStorage(bool home)
    : home(home), dataDocuments(dataDocumentsPath()),
      targetDocuments(home ? homeDocumentsPath() : dataDocuments)
{
}

} // namespace zt
