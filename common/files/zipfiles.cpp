#include "common/files/zipfiles.h"

#include "common/files/testexit.h"

#include "common/files/diskfull.h"
#include "common/files/newziparchive.h"

#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/pathtests.h"
#include "common/files/temporaries.h"
#include "common/files/writeconfinement.h"
#include "common/files/writtenrecord.h"
#include "common/files/zipentryreader.h"
#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "platform/elevation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zt {

namespace {

constexpr int kZipfilesBlock = 0x10000;
constexpr qint64 kZipfilesAddBlock = 262144;

// A size of 0xFFFFFFFF in a zip record says that the size sits in the entry's
// zip64 extra field (id 1).
constexpr ZPOS64_T kZipfilesZip64Marker = 0xFFFFFFFFu;
constexpr int kZipfilesZip64Field = 0x0001;

// Zip hosts whose external attributes carry a Unix mode in their upper half.
constexpr unsigned long kZipfilesHostUnix = 3;

bool zipfilesIsSymlink(const unz_file_info64 &info)
{
    if ((info.version >> 8) != kZipfilesHostUnix)
        return false;
    return ((info.external_fa >> 16) & 0170000) == 0120000;
}

// The rest of an entry name with "\" as a separator too; empty in out when
// the name would leave the target folder (climbs up, absolute, drive letter).
bool zipfilesConfinedRest(const QString &rest, QString &out)
{
    QString r = rest;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (r.startsWith(QLatin1Char('/')) || isWindowsAbsolutePath(rest) || isWindowsAbsolutePath(r))
        return false;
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

// The folders made go to the record when one is given.
bool zipfilesMakePath(const QString &path, bool grant, WrittenRecord *record = nullptr)
{
    return makeNewPath(path, record, grant);
}

// True when the nearest existing folder on the way to path, links resolved, lies
// inside realBase: then whatever is created below it stays inside too.
bool zipfilesAncestorInside(const QString &path, const QString &realBase)
{
    QFileInfo at(path);
    while (!at.exists()) {
        const QString up = at.path();
        if (up == at.filePath())
            return false;
        at = QFileInfo(up);
    }
    const QString real = at.canonicalFilePath();
    return !real.isEmpty() && isInsideDir(real, QDir(realBase));
}

// Files take whole blocks; every entry is given one more for its folder entry
// and metadata.
constexpr qint64 kZipfilesSpaceBlock = 4096;

QString zipfilesTr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

qint64 zipfilesMiB(quint64 bytes)
{
    return qint64((bytes + (quint64(1) << 20) - 1) >> 20);
}

qint64 zipfilesIniNumber(const char *key, qint64 fallback, qint64 most)
{
    bool ok = false;
    const qint64 value = iniValue(QLatin1String(key)).toLongLong(&ok, 10);
    if (!ok || value < 1)
        return fallback;
    return qMin(value, most);
}

qint64 zipfilesSpaceFor(quint64 size)
{
    const quint64 blocks = (size + kZipfilesSpaceBlock - 1) / kZipfilesSpaceBlock;
    return qint64(qMin<quint64>(blocks + 1, quint64(1) << 50)) * kZipfilesSpaceBlock;
}

// Why the entry may not be unpacked by its own sizes; empty when it may.
QString zipfilesEntryLimitRefusal(const QString &name, const unz_file_info64 &info, const ZipLimits &limits)
{
    const quint64 size = info.uncompressed_size;
    if (size > quint64(limits.maxTotalBytes))
        return zipfilesTr("Rozbalením souboru \"%1\" by obsah archivu ZIP přesáhl %2 MB.")
            .arg(name)
            .arg(zipfilesMiB(quint64(limits.maxTotalBytes)));
    if (size > quint64(kZipRatioFreeSize)
        && double(size) > double(limits.maxRatio) * double(info.compressed_size))
        return zipfilesTr("Soubor \"%1\" je v archivu ZIP zabalen v poměru větším než %2 : 1.")
            .arg(name)
            .arg(limits.maxRatio);
    return QString();
}

// Why the files of one unpacking may not be written together: many entries
// each small enough to be exempt would otherwise write far more than the
// archive holds. The whole is held to the ratio once it is larger than one
// exempt entry.
QString zipfilesWholeRatioRefusal(quint64 total, quint64 packed, const ZipLimits &limits)
{
    if (total <= quint64(kZipRatioFreeSize) || double(total) <= double(limits.maxRatio) * double(packed))
        return QString();
    return zipfilesTr("Obsah archivu ZIP je zabalen v poměru větším než %1 : 1; rozbalený by zabral %2 MB.")
        .arg(limits.maxRatio)
        .arg(zipfilesMiB(total));
}

// The nearest existing folder on the way to path.
QString zipfilesExistingAncestor(const QString &path)
{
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
    const QString existing = zipfilesExistingAncestor(path);
    if (existing.isEmpty())
        return -1;
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

QString zipfilesSpaceRefusal(const QString &name, qint64 needed, qint64 freeBytes)
{
    if (freeBytes < 0 || needed <= freeBytes)
        return QString();
    return zipfilesTr("Na disku není místo pro rozbalení archivu ZIP: soubor \"%1\" a ty před ním "
                      "potřebují %2 MB, volných je %3 MB.")
        .arg(name)
        .arg(zipfilesMiB(quint64(needed)))
        .arg(freeBytes >> 20);
}

struct ZipfilesRange {
    quint64 start = 0;
    quint64 end = 0;
    QString name;
};

// Where the entry's stored data begin in the archive file; false when its local
// header cannot be read or its method is not one the reader knows.
bool zipfilesDataStart(unzFile archive, const unz_file_info64 &info, quint64 &start)
{
    ZipEntryReader reader(archive);
    if (!reader.open(info, true))
        return false;
    start = reader.dataStart();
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
    quint64 packed = 0;
    qint64 needed = 0;
    const qint64 freeBytes = zipfilesFreeBytes(targetFolder);
    for (;;) {
        QString name;
        unz_file_info64 info{};
        if (!currentZipEntryName(archive, name, &info))
            return unreadable;
        if (name.startsWith(prefix)) {
            const QString raw = name.mid(prefix.size());
            QString rest;
            const bool unsafe = zipfilesIsSymlink(info) || !zipfilesConfinedRest(raw, rest);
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
                total += info.uncompressed_size;
                packed += info.compressed_size;
                if (total > quint64(limits.maxTotalBytes))
                    return zipfilesTr("Rozbalením souboru \"%1\" by obsah archivu ZIP přesáhl %2 MB.")
                        .arg(name)
                        .arg(zipfilesMiB(quint64(limits.maxTotalBytes)));
                needed += zipfilesSpaceFor(info.uncompressed_size);
                const QString space = zipfilesSpaceRefusal(name, needed, freeBytes);
                if (!space.isEmpty())
                    return space;
                quint64 start = 0;
                if (!zipfilesDataStart(archive, info, start))
                    return zipfilesTr("Soubor \"%1\" v archivu ZIP se nepodařilo otevřít.").arg(name);
                if (info.compressed_size > 0) {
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
    const QString ratio = zipfilesWholeRatioRefusal(total, packed, limits);
    if (!ratio.isEmpty())
        return ratio;
    std::sort(ranges.begin(), ranges.end(),
              [](const ZipfilesRange &a, const ZipfilesRange &b) { return a.start < b.start; });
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

// Closes the current entry after data of the given length were read from it
// whole (ok). minizip checks the checksum only when it knows the entry's size,
// which it does not for zip64 entries here, so it is checked on what was read.
bool zipfilesCloseEntry(ZipEntryReader &reader, const unz_file_info64 &info, bool ok, quint64 length, uLong crc)
{
    if (!reader.close())
        ok = false;
    return ok && length == info.uncompressed_size && crc == info.crc;
}

uLong zipfilesCrc(uLong crc, const char *data, qint64 length)
{
    return crc32_z(crc, reinterpret_cast<const Bytef *>(data), size_t(length));
}

// Whether the archive's current entry is its first one.
bool zipfilesAtFirstEntry(unzFile archive)
{
    unz64_file_pos here{};
    return unzGetFilePos64(archive, &here) == UNZ_OK && here.num_of_file == 0;
}

// Temporaries of an unpacking are hidden files beside their targets: this
// prefix and twelve hexadecimal digits.
const QLatin1String kZipfilesTempPrefix(".zt-unpack-");

// Batches of up to this many files sync each file; larger ones their file
// systems as a whole.
constexpr size_t kZipfilesSyncEachUpTo = 8;

// Files a batch holds open before it moves them into place, well below the
// usual limit of 1024 open files.
constexpr size_t kZipfilesHeldOpen = 256;

// The files of one unpacking. Each entry is written whole under a temporary
// name in its target's folder; commit makes all of them durable with one sync
// per file system (a batch of a few files syncs them one by one), renames them
// into place in the order they were written and syncs once more so that the
// new names are durable too. Syncing once for the whole archive (or once per
// kZipfilesHeldOpen files) instead of once per file is what makes unpacking
// many small files fast, and no target is ever replaced by a file whose data
// could still be lost. A batch that is not committed removes its temporaries.
// Each temporary stays open until it is in place.
//
// After a power cut the target folders may hold, beside complete old or new
// files, temporaries of the cut-off unpacking; the first time a batch writes
// into a folder it removes the stale temporaries there (removeStaleTemporaries:
// those of an earlier run that nobody holds open, never those of another
// unpacking still at work).
class ZipfilesBatch {
public:
    // With a record, every temporary and every file put in place is listed
    // there (see writtenrecord.h).
    explicit ZipfilesBatch(bool grant, WrittenRecord *record = nullptr) : m_grant(grant), m_record(record) {}
    WrittenRecord *record() const { return m_record; }
    ~ZipfilesBatch()
    {
        discard();
        for (const auto &device : m_devices)
            ::close(device.second);
    }
    ZipfilesBatch(const ZipfilesBatch &) = delete;
    ZipfilesBatch &operator=(const ZipfilesBatch &) = delete;

    // Writes the archive's current entry under a temporary name beside target,
    // after its own limits and, with checkSpace, the free space were checked. No
    // more than the entry's stated size is written. False, with nothing left
    // behind, when the entry fails.
    bool write(unzFile archive, const QString &target, const ZipLimits &limits, bool checkSpace);

    // Syncs, renames and syncs again; false when any step fails. A file whose
    // temporary could not be made durable replaces nothing: then no file of the
    // batch does.
    bool commit();

    // Removes the temporaries not yet renamed.
    void discard()
    {
        for (const Pending &p : m_pending) {
            ::unlink(QFile::encodeName(p.temp).constData());
            ::close(p.held);
        }
        m_pending.clear();
    }

private:
    struct Pending {
        QString temp;
        QString target;
        int held; // the temporary, open until it is in place
    };

    // Notes the folder's file system, the first time with a descriptor opened
    // before any file is written there (so that a later sync reports a failed
    // write-back), and removes the stale temporaries an earlier run left.
    bool watchFolder(const QString &folder);
    // Makes everything written to the batch's file systems durable: one
    // syncfs each for a batch of more than kZipfilesSyncEachUpTo files, else
    // (and where syncfs fails) fsync of every path given, files or folders.
    bool syncAll(const QStringList &fallback, size_t files);

    bool m_grant = false;
    WrittenRecord *m_record = nullptr;
    std::vector<Pending> m_pending;
    QSet<QString> m_folders;
    std::vector<std::pair<dev_t, int>> m_devices;
};

bool ZipfilesBatch::watchFolder(const QString &folder)
{
    if (m_folders.contains(folder))
        return true;
    const QByteArray encoded = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(encoded.constData(), &st) != 0)
        return false;
    const bool known = std::any_of(m_devices.begin(), m_devices.end(),
                                   [&st](const std::pair<dev_t, int> &d) { return d.first == st.st_dev; });
    if (!known) {
        const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        m_devices.emplace_back(st.st_dev, fd);
    }
    removeStaleTemporaries(folder);
    m_folders.insert(folder);
    return true;
}

bool ZipfilesBatch::write(unzFile archive, const QString &target, const ZipLimits &limits, bool checkSpace)
{
    QString name;
    unz_file_info64 info{};
    if (!currentZipEntryName(archive, name, &info))
        return false;
    const QString refusal = zipfilesEntryLimitRefusal(name, info, limits);
    if (!refusal.isEmpty()) {
        zipfilesReport(refusal, nullptr);
        return false;
    }
    if (checkSpace) {
        const QString space = zipfilesSpaceRefusal(name, zipfilesSpaceFor(info.uncompressed_size),
                                                   zipfilesFreeBytes(target));
        if (!space.isEmpty()) {
            zipfilesReport(space, nullptr);
            return false;
        }
    }
    // A folder in the file's place is not replaced. A link is: the rename puts
    // the file in the link's place instead of writing through it.
    const QFileInfo existing(target);
    if (existing.isDir() && !existing.isSymLink())
        return false;
    // Not even the temporary goes into a folder of the document that leads out.
    if (!isWriteConfined(target)) {
        zipfilesReport(writeRefusalText(target), nullptr);
        return false;
    }
    const QString folder = existing.absolutePath();
    if (!watchFolder(folder))
        return false;
    ZipEntryReader reader(archive);
    if (!reader.open(info))
        return false;

    // A batch that holds many files open moves them into place first.
    if (m_pending.size() >= kZipfilesHeldOpen && !commit())
        return false;
    QFile out;
    const QString prefix = folder + QLatin1Char('/') + kZipfilesTempPrefix;
    if (m_record ? !m_record->newTemporary(out, prefix, TemporaryName::TwelveHexDigits)
                 : !openNewTemporary(out, prefix, TemporaryName::TwelveHexDigits)) {
        return false;
    }
    std::unique_ptr<char[]> buf(new char[kZipfilesBlock]);
    bool ok = true;
    quint64 written = 0;
    uLong crc = 0;
    // No more than the stated size is read: minizip may not know the size of
    // a zip64 entry and would read on.
    while (written < info.uncompressed_size) {
        const unsigned ask = unsigned(qMin<quint64>(kZipfilesBlock, info.uncompressed_size - written));
        const int got = reader.read(buf.get(), ask);
        if (got <= 0 || out.write(buf.get(), got) != got) {
            ok = false;
            break;
        }
        written += quint64(got);
        crc = zipfilesCrc(crc, buf.get(), got);
    }
    // A damaged or short entry shows only here: then nothing is kept.
    ok = zipfilesCloseEntry(reader, info, ok, written, crc);
    if (ok) {
        // Write-back starts now, while the next entries are unpacked, so that
        // the sync at the end has less to wait for.
        ::sync_file_range(out.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    // The temporary stays open until it is in place, so that another
    // unpacking into this folder sees that it is not left over.
    const int held = ok ? ::dup(out.handle()) : -1;
    out.close();
    if (!ok || held < 0 || out.error() != QFileDevice::NoError) {
        if (held >= 0)
            ::close(held);
        out.remove();
        return false;
    }
    // The new file keeps the access of the one it replaces, as a file saved
    // whole does; a read-only one becomes writable for its owner.
    if (existing.exists() && !existing.isSymLink()) {
        QFileDevice::Permissions permissions = existing.permissions();
        if (!existing.isWritable())
            permissions |= QFileDevice::WriteOwner;
        out.setPermissions(permissions);
    }
    if (m_grant && isProcessElevated())
        grantUsersAccess(out.fileName());
    m_pending.push_back({out.fileName(), target, held});
    return true;
}

bool ZipfilesBatch::syncAll(const QStringList &fallback, size_t files)
{
    // syncfs writes out everything dirty on the file system, also what other
    // programs wrote; for a few files syncing each of them costs less.
    bool synced = files > kZipfilesSyncEachUpTo;
    for (size_t i = 0; synced && i < m_devices.size(); ++i) {
        if (::syncfs(m_devices[i].second) != 0)
            synced = false;
    }
    if (synced)
        return true;
    for (const QString &path : fallback) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ok = ::fsync(fd) == 0;
        ::close(fd);
        if (!ok)
            return false;
    }
    return true;
}

bool ZipfilesBatch::commit()
{
    if (m_pending.empty())
        return true;
    QStringList temps;
    for (const Pending &p : m_pending)
        temps << p.temp;
    if (!syncAll(temps, m_pending.size())) {
        debugLog(QStringLiteral("Unpacked files not written to disk; none of them replaced its target"));
        discard();
        return false;
    }
    bool ok = true;
    QStringList folders;
    size_t moved = 0;
    for (; moved < m_pending.size(); ++moved) {
        const Pending &p = m_pending[moved];
        if (!isWriteConfined(p.target)) {
            ok = false;
            break;
        }
        if (m_record)
            m_record->placing(p.target, p.held);
        if (::rename(QFile::encodeName(p.temp).constData(), QFile::encodeName(p.target).constData()) != 0) {
            ok = false;
            break;
        }
        const QString folder = QFileInfo(p.target).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    // What could not be moved into place is dropped, like the entries after a
    // failed one.
    const size_t files = m_pending.size();
    for (size_t i = 0; i < moved; ++i)
        ::close(m_pending[i].held);
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(moved));
    discard();
    if (!folders.isEmpty() && !syncAll(folders, files))
        ok = false;
    return ok;
}

// Creates what the entry needs below targetFolder and writes it into the batch.
bool zipfilesWriteEntry(unzFile archive, const QString &targetFolder, const QString &rest, bool grant,
                        const ZipLimits &limits, bool checkSpace, ZipfilesBatch &batch)
{
    if (!zipfilesMakePath(targetFolder, grant, batch.record()))
        return false;
    const QString realBase = QFileInfo(targetFolder).canonicalFilePath();
    if (realBase.isEmpty())
        return false;
    const QString target = targetFolder + QLatin1Char('/') + rest;
    if (rest.isEmpty() || rest.endsWith(QLatin1Char('/')))
        return zipfilesAncestorInside(target, realBase) && zipfilesMakePath(target, grant, batch.record());
    const QString folder = QFileInfo(target).absolutePath();
    if (!zipfilesAncestorInside(folder, realBase) || !zipfilesMakePath(folder, grant, batch.record()))
        return false;
    return batch.write(archive, target, limits, checkSpace);
}

} // namespace

ZipLimits zipLimits()
{
    ZipLimits limits;
    // At most 2^40 MiB, so that the size in bytes stays far inside 64 bits.
    limits.maxTotalBytes = zipfilesIniNumber("zipMaxTotalMB", limits.maxTotalBytes >> 20, qint64(1) << 40) << 20;
    limits.maxRatio = zipfilesIniNumber("zipMaxRatio", limits.maxRatio, qint64(1) << 40);
    return limits;
}

bool currentZipEntryInfo(unzFile archive, unz_file_info64 &info)
{
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (info.uncompressed_size != kZipfilesZip64Marker && info.compressed_size != kZipfilesZip64Marker)
        return true;
    // minizip leaves the sizes of a zip64 entry at the marker on this platform:
    // read them from the central record's zip64 field, which holds, in this
    // order, each size whose place in the record holds the marker.
    QByteArray extra(int(info.size_file_extra), '\0');
    if (extra.isEmpty()
        || unzGetCurrentFileInfo64(archive, &info, nullptr, 0, extra.data(), uLong(extra.size()), nullptr, 0)
            != UNZ_OK)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(extra.constData());
    const auto read16 = [bytes](int at) { return quint16(bytes[at] | (bytes[at + 1] << 8)); };
    for (int at = 0; at + 4 <= extra.size();) {
        const int id = read16(at);
        const int length = read16(at + 2);
        const int data = at + 4;
        if (data + length > extra.size())
            return false;
        if (id == kZipfilesZip64Field) {
            int field = data;
            for (ZPOS64_T *size : {&info.uncompressed_size, &info.compressed_size}) {
                if (*size != kZipfilesZip64Marker)
                    continue;
                if (field + 8 > data + length)
                    return false;
                *size = qFromLittleEndian<quint64>(bytes + field);
                field += 8;
            }
            return true;
        }
        at = data + length;
    }
    // A marker without its zip64 field: the entry's sizes are unknown.
    return false;
}

bool currentZipEntryName(unzFile archive, QString &name, unz_file_info64 *infoOut)
{
    unz_file_info64 info{};
    if (!currentZipEntryInfo(archive, info))
        return false;
    QByteArray raw(int(info.size_filename) + 1, '\0');
    unz_file_info64 again{};
    if (unzGetCurrentFileInfo64(archive, &again, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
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
    unz_file_info64 info{};
    if (!currentZipEntryInfo(archive, info)) {
        size = -1;
        return nullptr;
    }
    if (info.uncompressed_size == 0) {
        size = 0;
        return nullptr;
    }
    const ZipLimits limits = zipLimits();
    if (info.uncompressed_size > ZPOS64_T(kZipEntryMemoryCap)
        || !zipfilesEntryLimitRefusal(QString(), info, limits).isEmpty()) {
        size = -2;
        return nullptr;
    }
    ZipEntryReader reader(archive);
    if (!reader.open(info)) {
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
            const int grown = int(qMin<qint64>(qint64(capacity) * 2, claimed));
            std::unique_ptr<char[]> bigger(new char[grown]);
            std::memcpy(bigger.get(), buf.get(), size_t(filled));
            buf = std::move(bigger);
            capacity = grown;
        }
        const int got = reader.read(buf.get() + filled, unsigned(capacity - filled));
        if (got <= 0) {
            ok = false;
            break;
        }
        filled += got;
    }
    ok = zipfilesCloseEntry(reader, info, ok, quint64(filled), zipfilesCrc(0, buf.get(), filled));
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
    out.clear();
    if (unzGoToFirstFile(archive) != UNZ_OK)
        return false;
    for (;;) {
        QString name;
        if (!currentZipEntryName(archive, name))
            return false;
        if (name.startsWith(prefix))
            out.append(targetPrefix + name.mid(prefix.size()));
        const int r = unzGoToNextFile(archive);
        if (r == UNZ_END_OF_LIST_OF_FILE)
            return true;
        if (r != UNZ_OK)
            return false;
    }
}

bool extractCurrentZipEntry(unzFile archive, const QString &path, bool grant, WrittenRecord *record)
{
    ZipfilesBatch batch(grant, record);
    return batch.write(archive, QFileInfo(path).absoluteFilePath(), zipLimits(), true) && batch.commit();
}

QString checkZipEntries(unzFile archive, const QString &prefix, const QString &targetFolder)
{
    return zipfilesCheckEntries(archive, prefix, targetFolder, false);
}

bool extractZipEntries(unzFile archive, const QString &prefix, const QString &targetFolder, bool grant,
                       QString *refusal, const std::function<bool(const QString &)> &take, WrittenRecord *record)
{
    const QString refused = zipfilesCheckEntries(archive, prefix, targetFolder, false);
    if (!refused.isEmpty()) {
        zipfilesReport(refused, refusal);
        return false;
    }
    if (unzGoToFirstFile(archive) != UNZ_OK)
        return false;
    const ZipLimits limits = zipLimits();
    ZipfilesBatch batch(grant, record);
    for (;;) {
        QString name;
        unz_file_info64 info{};
        QString rest;
        if (!currentZipEntryName(archive, name, &info)
            || (name.startsWith(prefix)
                && (zipfilesIsSymlink(info) || !zipfilesConfinedRest(name.mid(prefix.size()), rest)))) {
            batch.commit();
            return false;
        }
        if (name.startsWith(prefix) && (!take || take(rest))) {
            if (!zipfilesWriteEntry(archive, targetFolder, rest, grant, limits, false, batch)) {
                // What was written before the failure stays.
                batch.commit();
                return false;
            }
            exitForTestAt("ZT_TEST_EXIT_AFTER_UNPACKED");
        }
        const int r = unzGoToNextFile(archive);
        if (r == UNZ_END_OF_LIST_OF_FILE)
            return batch.commit();
        if (r != UNZ_OK) {
            batch.commit();
            return false;
        }
    }
}

int extractNextZipEntry(QStringList &refused, unzFile archive, const QString &prefix,
                        const QString &targetFolder, QString *refusal)
{
    if (zipfilesAtFirstEntry(archive)) {
        const QString why = zipfilesCheckEntries(archive, prefix, targetFolder, true);
        if (!why.isEmpty()) {
            zipfilesReport(why, refusal);
            return -1;
        }
        if (unzGoToFirstFile(archive) != UNZ_OK)
            return -1;
    }
    QString name;
    unz_file_info64 info{};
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
    if (zipfilesHasRefusedChar(raw) || zipfilesIsSymlink(info) || !zipfilesConfinedRest(raw, rest))
        refused.append(raw);
    else {
        ZipfilesBatch batch(true);
        if (!zipfilesWriteEntry(archive, targetFolder, rest, true, zipLimits(), true, batch) || !batch.commit())
            return -1;
    }
    const int r = unzGoToNextFile(archive);
    if (r == UNZ_OK)
        return 0;
    return r == UNZ_END_OF_LIST_OF_FILE ? 1 : -1;
}

QString addFileToZip(zipFile archive, const QString &path, const QString &name)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return zipfilesTr("Soubor \"%1\" se nepodařilo otevřít.").arg(QDir::toNativeSeparators(path));

    const QDateTime modified = QFileInfo(in).lastModified().toLocalTime();
    zip_fileinfo zi{};
    zi.tmz_date.tm_year = uInt(modified.date().year());
    zi.tmz_date.tm_mon = uInt(modified.date().month() - 1);
    zi.tmz_date.tm_mday = uInt(modified.date().day());
    zi.tmz_date.tm_hour = uInt(modified.time().hour());
    zi.tmz_date.tm_min = uInt(modified.time().minute());
    zi.tmz_date.tm_sec = uInt(modified.time().second());

    // A write that found the disk full says so, with the archive's folder
    // where it is known.
    const auto failed = [archive](int code, const QString &text) {
        if (code == ZIP_ERRNO && isDiskFullError(errno)) {
            const QString folder = newZipArchiveFolder(archive);
            return folder.isEmpty() ? zipfilesTr("Disk s archivem ZIP je plný.") : diskFullText(folder);
        }
        return text;
    };
    const QByteArray entryName = name.toUtf8();
    errno = 0;
    int e = zipOpenNewFileInZip4(archive, entryName.constData(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                 Z_DEFLATED, 9, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                 nullptr, 0, 0, kZipUtf8NameFlag);
    if (e != ZIP_OK)
        return failed(e, zipfilesTr("Chyba %1 při zakládání souboru \"").arg(e) + name
                             + zipfilesTr("\" v archivu ZIP."));

    std::unique_ptr<char[]> buf(new char[kZipfilesAddBlock]);
    while (!in.atEnd()) {
        const qint64 got = in.read(buf.get(), kZipfilesAddBlock);
        if (got <= 0)
            return zipfilesTr("Chyba %1 při čtení souboru \"").arg(got) + path + zipfilesTr("\".");
        errno = 0;
        e = zipWriteInFileInZip(archive, buf.get(), unsigned(got));
        if (e != ZIP_OK)
            return failed(e, zipfilesTr("Chyba %1 při zapisování souboru \"").arg(e) + name
                                 + zipfilesTr("\" do archivu ZIP."));
    }
    errno = 0;
    e = zipCloseFileInZip(archive);
    if (e != ZIP_OK)
        return failed(e, zipfilesTr("Chyba %1 při zavírání souboru \"").arg(e) + name
                             + zipfilesTr("\" v archivu ZIP."));
    return QString();
}

} // namespace zt
