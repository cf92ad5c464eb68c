/*
 * Checks, unpacks and writes zip entries through minizip. Unpacking by prefix first sends the
 * archive through zipfilesCheckEntries, which can refuse it before anything is written; then
 * zipfilesWriteEntry settles folders, links and permissions on disk and zipfilesExtractEntry
 * streams the data into a QSaveFile. The handle's current entry is the state they all share: the
 * walks move it, while the single-entry functions work wherever it stands, so a check has to be
 * followed by a rewind. Adding a file is a separate path that leaves the archive open for more
 * entries.
 */
#include "common/zipfiles.h"

#include "common/filenames.h"
#include "common/folders.h"
#include "common/pathtests.h"
#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "platform/elevation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace zt {

namespace {

constexpr int kZipfilesBlock = 0x10000;
constexpr qint64 kZipfilesAddBlock = 262144;

// Zip hosts whose external attributes carry a Unix mode in their upper half.
constexpr unsigned long kZipfilesHostUnix = 3;

bool zipfilesIsSymlink(const unz_file_info &info)
{
    // The upper byte of version is the host system, the lower one a format version: 0x031E gives
    // 3. On other hosts the upper attribute bits need not be a Unix mode, so they are not read as
    // one.
    if ((info.version >> 8) != kZipfilesHostUnix)
        return false;
    // The octal mask keeps only the file type of the mode: 0120777 gives 0120000, a link, while
    // 0100644 gives 0100000, a plain file.
    return ((info.external_fa >> 16) & 0170000) == 0120000;
}

// The rest of an entry name with "\" as a separator too; empty in out when
// the name would leave the target folder (climbs up, absolute, drive letter).
bool zipfilesConfinedRest(const QString &rest, QString &out)
{
    // Separators are unified before the split, so "a\..\b" falls into the same parts as "a/../b".
    // On a refusal out is left untouched, and callers must not build a path from it.
    QString r = rest;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (r.startsWith(QLatin1Char('/')) || isWindowsAbsolutePath(rest) || isWindowsAbsolutePath(r))
        return false;
    // Whole parts are compared: "a/..b" passes, while "a/../b" is refused even though it would end
    // up inside the folder.
    for (const QString &part : r.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return false;
    }
    out = r;
    return true;
}

// Characters that file names may not hold, refused by the modal unzip.
bool zipfilesHasRefusedChar(const QString &rest)
{
    // Both slashes pass here because they separate folders; zipfilesConfinedRest deals with them.
    for (QChar c : rest) {
        const char16_t u = c.unicode();
        if (u < 0x20)
            return true;
        switch (u) {
        case '"': case '*': case ':': case '<': case '>': case '?': case '|':
            return true;
        default:
            break;
        }
    }
    return false;
}

bool zipfilesMakePath(const QString &path, bool grant)
{
    return grant ? makePathGrantingAccess(path) : QDir().mkpath(path);
}

// True when the nearest existing folder on the way to path, links resolved, lies
// inside realBase: then whatever is created below it stays inside too.
bool zipfilesAncestorInside(const QString &path, const QString &realBase)
{
    // Climbs until something exists, since the folders below that point are still to be created.
    QFileInfo at(path);
    while (!at.exists()) {
        const QString up = at.path();
        // At the root the parent is the path itself; without this test the loop would not end.
        if (up == at.filePath())
            return false;
        at = QFileInfo(up);
    }
    // If a folder below the base is a link to /etc, real becomes /etc and fails the test, although
    // the path as text looks inside.
    const QString real = at.canonicalFilePath();
    return !real.isEmpty() && isInsideDir(real, QDir(realBase));
}

bool zipfilesExtractEntry(unzFile archive, const QString &path, bool grant, const ZipLimits &limits,
                          bool checkSpace);

// Creates what the entry needs below targetFolder and writes it.
bool zipfilesWriteEntry(unzFile archive, const QString &targetFolder, const QString &rest, bool grant,
                        const ZipLimits &limits, bool checkSpace)
{
    // The target folder has to exist before the next step, because canonicalFilePath gives an
    // empty text for a missing path.
    if (!zipfilesMakePath(targetFolder, grant))
        return false;
    const QString realBase = QFileInfo(targetFolder).canonicalFilePath();
    if (realBase.isEmpty())
        return false;
    // The rest must already have passed zipfilesConfinedRest; from here on only links on disk are
    // examined.
    const QString target = targetFolder + QLatin1Char('/') + rest;
    // An empty rest is the prefix's own entry and a final "/" marks a folder, so there is no data
    // to write. The ancestor test comes first, or mkpath could create folders through a link.
    if (rest.isEmpty() || rest.endsWith(QLatin1Char('/')))
        return zipfilesAncestorInside(target, realBase) && zipfilesMakePath(target, grant);
    // An archive need not hold entries for its folders, so the parent is made for each file.
    const QString folder = QFileInfo(target).absolutePath();
    if (!zipfilesAncestorInside(folder, realBase) || !zipfilesMakePath(folder, grant))
        return false;
    // A link where the file goes would be written through; the entry replaces the link.
    const QFileInfo existing(target);
    // QFile::remove deletes the link itself and leaves what it points to alone.
    if (existing.isSymLink() && !QFile::remove(target))
        return false;
    // A read-only file is replaced too; it stays as it was when the entry fails.
    const QFileDevice::Permissions before = existing.permissions();
    // QSaveFile does not open over an existing file that is not writable, so the owner's write
    // permission is added first. After a success it is not taken back.
    const bool unlock = existing.exists() && !existing.isSymLink() && !existing.isWritable();
    if (unlock)
        QFile::setPermissions(target, before | QFileDevice::WriteOwner);
    const bool ok = zipfilesExtractEntry(archive, target, grant, limits, checkSpace);
    if (unlock && !ok)
        QFile::setPermissions(target, before);
    return ok;
}

// Files take whole blocks; every entry is given one more for its folder entry
// and metadata.
constexpr qint64 kZipfilesSpaceBlock = 4096;

// The text itself is the lookup key, so callers fill in %1 and the others only after the
// translation.
QString zipfilesTr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

qint64 zipfilesMiB(quint64 bytes)
{
    // Rounds up, so one byte counts as 1 MB and 1048577 bytes as 2.
    return qint64((bytes + (quint64(1) << 20) - 1) >> 20);
}

qint64 zipfilesIniNumber(const char *key, qint64 fallback, qint64 most)
{
    bool ok = false;
    const qint64 value = iniValue(QLatin1String(key)).toLongLong(&ok, 10);
    // Zero and negative numbers count as missing, so a limit cannot be switched off with 0; it
    // then takes the fallback.
    if (!ok || value < 1)
        return fallback;
    return qMin(value, most);
}

qint64 zipfilesSpaceFor(quint64 size)
{
    // Rounds up to whole blocks and adds one: 5000 bytes need 2 + 1 blocks, 12288 bytes, and an
    // empty file 0 + 1, 4096 bytes.
    const quint64 blocks = (size + kZipfilesSpaceBlock - 1) / kZipfilesSpaceBlock;
    // The cap of 2^50 blocks times 4096 is 2^62, which still fits the signed result.
    return qint64(qMin<quint64>(blocks + 1, quint64(1) << 50)) * kZipfilesSpaceBlock;
}

// Why the entry may not be unpacked by its own sizes; empty when it may.
QString zipfilesEntryLimitRefusal(const QString &name, const unz_file_info &info, const ZipLimits &limits)
{
    // This is the size the archive states; zipfilesExtractEntry later holds the real data to it.
    const quint64 size = info.uncompressed_size;
    if (size > quint64(limits.maxTotalBytes))
        return zipfilesTr("Rozbalením souboru \"%1\" by obsah archivu ZIP přesáhl %2 MB.")
            .arg(name)
            .arg(zipfilesMiB(quint64(limits.maxTotalBytes)));
    // Multiplying instead of dividing also covers a compressed size of 0: the product is 0 and the
    // entry is refused. Doubles are used because the product could exceed 64 bits. With maxRatio
    // 100, 1000 packed bytes may grow to 100000, unless the size is within kZipRatioFreeSize,
    // where the ratio is not looked at.
    if (size > quint64(kZipRatioFreeSize)
        && double(size) > double(limits.maxRatio) * double(info.compressed_size))
        return zipfilesTr("Soubor \"%1\" je v archivu ZIP zabalen v poměru větším než %2 : 1.")
            .arg(name)
            .arg(limits.maxRatio);
    return QString();
}

// The nearest existing folder on the way to path.
QString zipfilesExistingAncestor(const QString &path)
{
    // Made absolute first, so that the climb goes on to the root and does not stop at the start of
    // a relative path.
    QFileInfo at(QFileInfo(path).absoluteFilePath());
    while (!at.exists()) {
        const QString up = at.path();
        if (up == at.filePath())
            return QString();
        at = QFileInfo(up);
    }
    return at.absoluteFilePath();
}

// Free bytes where path would be written; -1 when the file system does not say.
qint64 zipfilesFreeBytes(const QString &path)
{
    // The target may not exist yet, so the file system is asked about the nearest folder that
    // does.
    const QString existing = zipfilesExistingAncestor(path);
    if (existing.isEmpty())
        return -1;
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    // This is the space the current user may fill, which can be less than all the free space.
    return storage.bytesAvailable();
}

QString zipfilesSpaceRefusal(const QString &name, qint64 needed, qint64 freeBytes)
{
    // An unknown amount of free space does not refuse anything; a full disk then shows as a failed
    // write. Needing exactly what is free is allowed.
    if (freeBytes < 0 || needed <= freeBytes)
        return QString();
    // The need is rounded up and the free space down, so the two numbers never look as if the
    // files would fit: 10.5 MB against 10.2 MB reads as 11 and 10.
    return zipfilesTr("Na disku není místo pro rozbalení archivu ZIP: soubor \"%1\" a ty před ním "
                      "potřebují %2 MB, volných je %3 MB.")
        .arg(name)
        .arg(zipfilesMiB(quint64(needed)))
        .arg(freeBytes >> 20);
}

// The compressed bytes of one entry as a half-open range: end is the first byte after them. The
// name is kept for the message about an overlap.
struct ZipfilesRange {
    quint64 start = 0;
    quint64 end = 0;
    QString name;
};

// Where the entry's stored data begin in the archive file; false when its local
// header cannot be read or its method is not one the reader knows.
bool zipfilesDataStart(unzFile archive, quint64 &start)
{
    int method = 0;
    int level = 0;
    // The last argument asks for raw access, so no decompression is set up. The local header is
    // still read, and its length has to be known to find the data.
    if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK)
        return false;
    // Has to be asked while the entry is open and before any read, as reading moves the position.
    start = unzGetCurrentFileZStreamPos64(archive);
    unzCloseCurrentFile(archive);
    return true;
}

// The walk of checkZipEntries. With skipRefusedNames, names the modal unzip
// refuses and passes over are left out instead of refusing the archive.
QString zipfilesCheckEntries(unzFile archive, const QString &prefix, const QString &targetFolder,
                             bool skipRefusedNames)
{
    const QString unreadable = zipfilesTr("Nepodařilo se načíst informace o souboru z archivu zip.");
    if (unzGoToFirstFile(archive) != UNZ_OK)
        return unreadable;
    const ZipLimits limits = zipLimits();
    std::vector<ZipfilesRange> ranges;
    quint64 total = 0;
    qint64 needed = 0;
    // Measured once, since the walk writes nothing; needed grows entry by entry against this fixed
    // number.
    const qint64 freeBytes = zipfilesFreeBytes(targetFolder);
    for (;;) {
        QString name;
        unz_file_info info{};
        if (!currentZipEntryName(archive, name, &info))
            return unreadable;
        if (name.startsWith(prefix)) {
            const QString raw = name.mid(prefix.size());
            QString rest;
            // For a link the second test is not run and rest stays empty. The branches for links
            // and unsafe names must therefore come before the one that takes an empty rest for a
            // folder.
            const bool unsafe = zipfilesIsSymlink(info) || !zipfilesConfinedRest(raw, rest);
            // Names left out here count towards neither size, space nor overlap, because
            // extractNextZipEntry does not write them. Without the flag, a name such as "a?b" goes
            // on to the size checks.
            if (skipRefusedNames && (unsafe || zipfilesHasRefusedChar(raw))) {
                // Passed over and reported by the step itself.
            } else if (zipfilesIsSymlink(info)) {
                return zipfilesTr("Soubor \"%1\" je v archivu ZIP symbolický odkaz; odkazy se nerozbalují.")
                    .arg(name);
            } else if (unsafe) {
                return zipfilesTr("Soubor \"%1\" z archivu ZIP by se zapsal mimo cílovou složku.").arg(name);
            } else if (rest.isEmpty() || rest.endsWith(QLatin1Char('/'))) {
                needed += kZipfilesSpaceBlock;
            } else {
                const QString refusal = zipfilesEntryLimitRefusal(name, info, limits);
                if (!refusal.isEmpty())
                    return refusal;
                // Both the sum so far and this size are at most maxTotalBytes, a signed 64-bit
                // number, so the unsigned sum cannot wrap.
                total += info.uncompressed_size;
                if (total > quint64(limits.maxTotalBytes))
                    return zipfilesTr("Rozbalením souboru \"%1\" by obsah archivu ZIP přesáhl %2 MB.")
                        .arg(name)
                        .arg(zipfilesMiB(quint64(limits.maxTotalBytes)));
                needed += zipfilesSpaceFor(info.uncompressed_size);
                const QString space = zipfilesSpaceRefusal(name, needed, freeBytes);
                if (!space.isEmpty())
                    return space;
                quint64 start = 0;
                // Opening each entry now means that an unknown compression method stops the
                // archive before its first file is written.
                if (!zipfilesDataStart(archive, start))
                    return zipfilesTr("Soubor \"%1\" v archivu ZIP se nepodařilo otevřít.").arg(name);
                // An entry without stored data occupies no bytes and cannot overlap another.
                if (info.compressed_size > 0) {
                    // A sum that wrapped would put end before start and hide an overlap, so it is
                    // held at the largest value.
                    const quint64 end = start + info.compressed_size < start ? ~quint64(0)
                                                                           : start + info.compressed_size;
                    ranges.push_back({start, end, name});
                }
            }
        }
        const int r = unzGoToNextFile(archive);
        if (r == UNZ_END_OF_LIST_OF_FILE)
            break;
        if (r != UNZ_OK)
            return unreadable;
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const ZipfilesRange &a, const ZipfilesRange &b) { return a.start < b.start; });
    // Once sorted by start, comparing neighbours is enough: if two ranges overlap, the one right
    // after the earlier of them starts before its end too. Ranges 100 to 200 and 150 to 180 are
    // refused; 100 to 200 and 200 to 250 only touch and pass.
    for (size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].start < ranges[i - 1].end)
            return zipfilesTr("Data souborů \"%1\" a \"%2\" se v archivu ZIP překrývají; archiv je poškozený.")
                .arg(ranges[i - 1].name, ranges[i].name);
    }
    return QString();
}

void zipfilesReport(const QString &refusal, QString *out)
{
    if (out)
        *out = refusal;
    debugLog(QStringLiteral("Zip archive not unpacked: %1").arg(refusal));
}

// Whether the archive's current entry is its first one.
bool zipfilesAtFirstEntry(unzFile archive)
{
    // num_of_file counts from 0. extractNextZipEntry takes this position as the start of a run, so
    // a modal unzip has to begin with the archive on its first entry.
    unz64_file_pos here{};
    return unzGetFilePos64(archive, &here) == UNZ_OK && here.num_of_file == 0;
}

// Writes the current entry to path after its own limits and, with checkSpace,
// the free space were checked. No more than the entry's stated size is written.
bool zipfilesExtractEntry(unzFile archive, const QString &path, bool grant, const ZipLimits &limits,
                          bool checkSpace)
{
    QString name;
    unz_file_info info{};
    if (!currentZipEntryName(archive, name, &info))
        return false;
    // Tested here as well because extractCurrentZipEntry arrives without a walk of the archive.
    const QString refusal = zipfilesEntryLimitRefusal(name, info, limits);
    if (!refusal.isEmpty()) {
        zipfilesReport(refusal, nullptr);
        return false;
    }
    // extractZipEntries passes false, as its walk has compared the whole sum already. Single steps
    // pass true, since the disk can fill up between them.
    if (checkSpace) {
        const QString space = zipfilesSpaceRefusal(name, zipfilesSpaceFor(info.uncompressed_size),
                                                   zipfilesFreeBytes(path));
        if (!space.isEmpty()) {
            zipfilesReport(space, nullptr);
            return false;
        }
    }
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    // Data go to a temporary file that replaces path only on commit, so an earlier return leaves
    // an existing file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        unzCloseCurrentFile(archive);
        return false;
    }
    std::unique_ptr<char[]> buf(new char[kZipfilesBlock]);
    bool ok = true;
    quint64 written = 0;
    for (;;) {
        const int got = unzReadCurrentFile(archive, buf.get(), kZipfilesBlock);
        if (got == 0)
            break;
        // The order matters: a negative result is caught before the cast would turn it into a huge
        // number, and the count is raised before the write. With a stated size of 100000, reads of
        // 65536 and 40000 make 105536, and the second block is not written.
        if (got < 0 || (written += quint64(got)) > info.uncompressed_size
            || out.write(buf.get(), got) != got) {
            ok = false;
            break;
        }
    }
    // A damaged entry shows only here, as a CRC mismatch: then nothing is kept.
    if (unzCloseCurrentFile(archive) != UNZ_OK)
        ok = false;
    if (!ok) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    // Only after the commit does path name the new file, so access is granted last; its outcome
    // does not change the result.
    if (grant && isProcessElevated())
        grantUsersAccess(path);
    return true;
}

} // namespace

// Reads zt.ini on each call, so the loops ask once and pass the limits on.
ZipLimits zipLimits()
{
    ZipLimits limits;
    // At most 2^40 MiB, so that the size in bytes stays far inside 64 bits.
    limits.maxTotalBytes = zipfilesIniNumber("zipMaxTotalMB", limits.maxTotalBytes >> 20, qint64(1) << 40) << 20;
    limits.maxRatio = zipfilesIniNumber("zipMaxRatio", limits.maxRatio, qint64(1) << 40);
    return limits;
}

bool currentZipEntryName(unzFile archive, QString &name, unz_file_info *infoOut)
{
    unz_file_info info{};
    // The first call passes no buffers and only learns the name's length; the second one fills the
    // name in.
    if (unzGetCurrentFileInfo(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // One byte more than the name, for the terminating zero that minizip adds when there is room;
    // it is cut off again below.
    QByteArray raw(int(info.size_filename) + 1, '\0');
    if (unzGetCurrentFileInfo(archive, &info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    raw.truncate(int(info.size_filename));
    // A zero byte inside a name would cut it short on disk; keep what precedes it.
    const int nul = raw.indexOf('\0');
    if (nul >= 0)
        raw.truncate(nul);
    name = (info.flag & kZipUtf8NameFlag) ? QString::fromUtf8(raw) : fromCp852(raw.constData());
    if (infoOut)
        *infoOut = info;
    return true;
}

char *readCurrentZipEntry(unzFile archive, int &size)
{
    unz_file_info info{};
    if (unzGetCurrentFileInfo(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        size = -1;
        return nullptr;
    }
    if (info.uncompressed_size == 0) {
        size = 0;
        return nullptr;
    }
    const ZipLimits limits = zipLimits();
    // The cast turns sizes from 2^31 up negative. Past this test the size fits an int. The name is
    // left empty because the sentence is only tested, not shown; an excessive ratio ends as -2
    // too.
    if (qint32(info.uncompressed_size) < 0 || info.uncompressed_size > uLong(kZipEntryMemoryCap)
        || !zipfilesEntryLimitRefusal(QString(), info, limits).isEmpty()) {
        size = -2;
        return nullptr;
    }
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        size = -1;
        return nullptr;
    }
    const int claimed = int(info.uncompressed_size);
    // Grow with the data, never beyond the claimed size.
    int capacity = qMin(claimed, 1 << 20);
    std::unique_ptr<char[]> buf(new char[capacity]);
    int filled = 0;
    bool ok = true;
    while (filled < claimed) {
        if (filled == capacity) {
            // Doubles up to the claimed size: for 3 MiB the buffer goes 1, 2, 3 MiB. The doubling
            // is done in 64 bits, since twice a large int capacity could overflow.
            const int grown = int(qMin<qint64>(qint64(capacity) * 2, claimed));
            std::unique_ptr<char[]> bigger(new char[grown]);
            std::memcpy(bigger.get(), buf.get(), size_t(filled));
            buf = std::move(bigger);
            capacity = grown;
        }
        const int got = unzReadCurrentFile(archive, buf.get() + filled, unsigned(capacity - filled));
        // Zero counts as an error here: the data ended before the claimed size, and the rest of
        // the buffer would be unset.
        if (got <= 0) {
            ok = false;
            break;
        }
        filled += got;
    }
    // Closing checks the entry's CRC once all of it has been read.
    if (unzCloseCurrentFile(archive) != UNZ_OK)
        ok = false;
    if (!ok) {
        size = -1;
        return nullptr;
    }
    size = claimed;
    return buf.release();
}

int countZipEntriesWithPrefix(unzFile archive, const QString &prefix)
{
    if (unzGoToFirstFile(archive) != UNZ_OK)
        return -1;
    int count = 0;
    for (;;) {
        QString name;
        if (!currentZipEntryName(archive, name))
            return -1;
        // The comparison is case-sensitive. An empty prefix matches every entry, and a folder
        // entry named exactly like the prefix counts too.
        if (name.startsWith(prefix))
            ++count;
        const int r = unzGoToNextFile(archive);
        if (r == UNZ_END_OF_LIST_OF_FILE)
            return count;
        if (r != UNZ_OK)
            return -1;
    }
}

bool listZipEntriesWithPrefix(QStringList &out, unzFile archive, const QString &prefix,
                              const QString &targetPrefix)
{
    // Names gathered before a failure stay in out, so the list is complete only when the result is
    // true.
    out.clear();
    if (unzGoToFirstFile(archive) != UNZ_OK)
        return false;
    for (;;) {
        QString name;
        if (!currentZipEntryName(archive, name))
            return false;
        // With prefix "data/" and targetPrefix "x/", the entry "data/a/b.txt" is listed as
        // "x/a/b.txt".
        if (name.startsWith(prefix))
            out.append(targetPrefix + name.mid(prefix.size()));
        const int r = unzGoToNextFile(archive);
        if (r == UNZ_END_OF_LIST_OF_FILE)
            return true;
        if (r != UNZ_OK)
            return false;
    }
}

bool extractCurrentZipEntry(unzFile archive, const QString &path, bool grant)
{
    // The path is used as given and its folder must exist, as none is created here; only the
    // entry's limits and the free space are checked.
    return zipfilesExtractEntry(archive, path, grant, zipLimits(), true);
}

// Writes nothing and returns an empty text when the entries may be unpacked. The current entry
// changes, so a caller has to position the archive again.
QString checkZipEntries(unzFile archive, const QString &prefix, const QString &targetFolder)
{
    return zipfilesCheckEntries(archive, prefix, targetFolder, false);
}

bool extractZipEntries(unzFile archive, const QString &prefix, const QString &targetFolder, bool grant,
                       QString *refusal)
{
    // The refusal text is set only when this check fails; later failures return false without
    // touching it.
    const QString refused = zipfilesCheckEntries(archive, prefix, targetFolder, false);
    if (!refused.isEmpty()) {
        zipfilesReport(refused, refusal);
        return false;
    }
    // The check has walked to the last entry, so the writing pass has to start over.
    if (unzGoToFirstFile(archive) != UNZ_OK)
        return false;
    const ZipLimits limits = zipLimits();
    for (;;) {
        QString name;
        unz_file_info info{};
        if (!currentZipEntryName(archive, name, &info))
            return false;
        if (name.startsWith(prefix)) {
            QString rest;
            // Repeated because the check does not hand over the cleaned rest, which the write
            // needs.
            if (zipfilesIsSymlink(info) || !zipfilesConfinedRest(name.mid(prefix.size()), rest))
                return false;
            // Files written before a failing entry stay on disk.
            if (!zipfilesWriteEntry(archive, targetFolder, rest, grant, limits, false))
                return false;
        }
        const int r = unzGoToNextFile(archive);
        if (r == UNZ_END_OF_LIST_OF_FILE)
            return true;
        if (r != UNZ_OK)
            return false;
    }
}

int extractNextZipEntry(QStringList &refused, unzFile archive, const QString &prefix,
                        const QString &targetFolder, QString *refusal)
{
    if (zipfilesAtFirstEntry(archive)) {
        // Passes true because names left out of this check are the ones put into refused below, so
        // they need not stop the whole unzip.
        const QString why = zipfilesCheckEntries(archive, prefix, targetFolder, true);
        if (!why.isEmpty()) {
            zipfilesReport(why, refusal);
            return -1;
        }
        // The check moved the current entry, and the first step must begin at the start.
        if (unzGoToFirstFile(archive) != UNZ_OK)
            return -1;
    }
    QString name;
    unz_file_info info{};
    for (;;) {
        if (!currentZipEntryName(archive, name, &info))
            return -1;
        if (name.startsWith(prefix))
            break;
        const int r = unzGoToNextFile(archive);
        if (r == UNZ_END_OF_LIST_OF_FILE)
            return 1;
        if (r != UNZ_OK)
            return -1;
    }
    const QString raw = name.mid(prefix.size());
    QString rest;
    // A refused name is not an error: it is noted without the prefix, and the step moves on as if
    // it had been written.
    if (zipfilesHasRefusedChar(raw) || zipfilesIsSymlink(info) || !zipfilesConfinedRest(raw, rest))
        refused.append(raw);
    else if (!zipfilesWriteEntry(archive, targetFolder, rest, true, zipLimits(), true))
        return -1;
    const int r = unzGoToNextFile(archive);
    // 0 means only that another entry exists. If none of the remaining ones is under the prefix,
    // the next call skips them and returns 1.
    if (r == UNZ_OK)
        return 0;
    // At the end the archive still stands on its last entry, so calling again after 1 could handle
    // that entry a second time.
    return r == UNZ_END_OF_LIST_OF_FILE ? 1 : -1;
}

QString addFileToZip(zipFile archive, const QString &path, const QString &name)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return zipfilesTr("Soubor \"%1\" se nepodařilo otevřít.").arg(QDir::toNativeSeparators(path));

    // Zip times carry no time zone and are by custom local time.
    const QDateTime modified = QFileInfo(in).lastModified().toLocalTime();
    zip_fileinfo zi{};
    zi.tmz_date.tm_year = uInt(modified.date().year());
    // minizip counts months from 0, QDate from 1.
    zi.tmz_date.tm_mon = uInt(modified.date().month() - 1);
    zi.tmz_date.tm_mday = uInt(modified.date().day());
    zi.tmz_date.tm_hour = uInt(modified.time().hour());
    zi.tmz_date.tm_min = uInt(modified.time().minute());
    zi.tmz_date.tm_sec = uInt(modified.time().second());

    const QByteArray entryName = name.toUtf8();
    // The negative window size gives a bare deflate stream without a zlib header, as zip requires.
    // The flag must go with the UTF-8 name, or currentZipEntryName would decode it as code page
    // 852.
    int e = zipOpenNewFileInZip4(archive, entryName.constData(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                 Z_DEFLATED, 9, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                 nullptr, 0, 0, kZipUtf8NameFlag);
    // The name is joined on after arg, so a "%1" inside it is not replaced.
    if (e != ZIP_OK)
        return zipfilesTr("Chyba %1 při zakládání souboru \"").arg(e) + name
               + zipfilesTr("\" v archivu ZIP.");

    std::unique_ptr<char[]> buf(new char[kZipfilesAddBlock]);
    // Testing for the end first lets an empty file become an entry without data, so a read of 0
    // bytes inside the loop is an error.
    while (!in.atEnd()) {
        const qint64 got = in.read(buf.get(), kZipfilesAddBlock);
        if (got <= 0)
            return zipfilesTr("Chyba %1 při čtení souboru \"").arg(got) + path + zipfilesTr("\".");
        e = zipWriteInFileInZip(archive, buf.get(), unsigned(got));
        if (e != ZIP_OK)
            return zipfilesTr("Chyba %1 při zapisování souboru \"").arg(e) + name
                   + zipfilesTr("\" do archivu ZIP.");
    }
    // Closing writes out the remaining compressed data and the entry's CRC, so the entry is
    // complete only once this succeeds.
    e = zipCloseFileInZip(archive);
    if (e != ZIP_OK)
        return zipfilesTr("Chyba %1 při zavírání souboru \"").arg(e) + name
               + zipfilesTr("\" v archivu ZIP.");
    return QString();
}

} // namespace zt
