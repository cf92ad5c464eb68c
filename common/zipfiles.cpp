#include "common/zipfiles.h"

#include "common/filenames.h"
#include "common/folders.h"
#include "common/pathtests.h"
#include "platform/elevation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>
#include <memory>

namespace zt {

namespace {

constexpr int kZipfilesBlock = 0x10000;
constexpr qint64 kZipfilesAddBlock = 262144;

// Zip hosts whose external attributes carry a Unix mode in their upper half.
constexpr unsigned long kZipfilesHostUnix = 3;

bool zipfilesIsSymlink(const unz_file_info &info)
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

bool zipfilesMakePath(const QString &path, bool grant)
{
    return grant ? makePathGrantingAccess(path) : QDir().mkpath(path);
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

// Creates what the entry needs below targetFolder and writes it.
bool zipfilesWriteEntry(unzFile archive, const QString &targetFolder, const QString &rest, bool grant)
{
    if (!zipfilesMakePath(targetFolder, grant))
        return false;
    const QString realBase = QFileInfo(targetFolder).canonicalFilePath();
    if (realBase.isEmpty())
        return false;
    const QString target = targetFolder + QLatin1Char('/') + rest;
    if (rest.isEmpty() || rest.endsWith(QLatin1Char('/')))
        return zipfilesAncestorInside(target, realBase) && zipfilesMakePath(target, grant);
    const QString folder = QFileInfo(target).absolutePath();
    if (!zipfilesAncestorInside(folder, realBase) || !zipfilesMakePath(folder, grant))
        return false;
    // A link where the file goes would be written through; the entry replaces the link.
    const QFileInfo existing(target);
    if (existing.isSymLink() && !QFile::remove(target))
        return false;
    // A read-only file is replaced too; it stays as it was when the entry fails.
    const QFileDevice::Permissions before = existing.permissions();
    const bool unlock = existing.exists() && !existing.isSymLink() && !existing.isWritable();
    if (unlock)
        QFile::setPermissions(target, before | QFileDevice::WriteOwner);
    const bool ok = extractCurrentZipEntry(archive, target, grant);
    if (unlock && !ok)
        QFile::setPermissions(target, before);
    return ok;
}

QString zipfilesTr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

bool currentZipEntryName(unzFile archive, QString &name, unz_file_info *infoOut)
{
    unz_file_info info{};
    if (unzGetCurrentFileInfo(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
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
    if (qint32(info.uncompressed_size) < 0 || info.uncompressed_size > uLong(kZipEntryMemoryCap)) {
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
            const int grown = int(qMin<qint64>(qint64(capacity) * 2, claimed));
            std::unique_ptr<char[]> bigger(new char[grown]);
            std::memcpy(bigger.get(), buf.get(), size_t(filled));
            buf = std::move(bigger);
            capacity = grown;
        }
        const int got = unzReadCurrentFile(archive, buf.get() + filled, unsigned(capacity - filled));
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

bool extractCurrentZipEntry(unzFile archive, const QString &path, bool grant)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        unzCloseCurrentFile(archive);
        return false;
    }
    std::unique_ptr<char[]> buf(new char[kZipfilesBlock]);
    bool ok = true;
    for (;;) {
        const int got = unzReadCurrentFile(archive, buf.get(), kZipfilesBlock);
        if (got == 0)
            break;
        if (got < 0 || out.write(buf.get(), got) != got) {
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
    if (grant && isProcessElevated())
        grantUsersAccess(path);
    return true;
}

bool extractZipEntries(unzFile archive, const QString &prefix, const QString &targetFolder, bool grant)
{
    if (unzGoToFirstFile(archive) != UNZ_OK)
        return false;
    for (;;) {
        QString name;
        unz_file_info info{};
        if (!currentZipEntryName(archive, name, &info))
            return false;
        if (name.startsWith(prefix)) {
            QString rest;
            if (zipfilesIsSymlink(info) || !zipfilesConfinedRest(name.mid(prefix.size()), rest))
                return false;
            if (!zipfilesWriteEntry(archive, targetFolder, rest, grant))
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
                        const QString &targetFolder)
{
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
    if (zipfilesHasRefusedChar(raw) || zipfilesIsSymlink(info) || !zipfilesConfinedRest(raw, rest))
        refused.append(raw);
    else if (!zipfilesWriteEntry(archive, targetFolder, rest, true))
        return -1;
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

    const QByteArray entryName = name.toUtf8();
    int e = zipOpenNewFileInZip4(archive, entryName.constData(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                 Z_DEFLATED, 9, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                 nullptr, 0, 0, kZipUtf8NameFlag);
    if (e != ZIP_OK)
        return zipfilesTr("Chyba %1 při zakládání souboru \"").arg(e) + name
               + zipfilesTr("\" v archivu ZIP.");

    std::unique_ptr<char[]> buf(new char[kZipfilesAddBlock]);
    while (!in.atEnd()) {
        const qint64 got = in.read(buf.get(), kZipfilesAddBlock);
        if (got <= 0)
            return zipfilesTr("Chyba %1 při čtení souboru \"").arg(got) + path + zipfilesTr("\".");
        e = zipWriteInFileInZip(archive, buf.get(), unsigned(got));
        if (e != ZIP_OK)
            return zipfilesTr("Chyba %1 při zapisování souboru \"").arg(e) + name
                   + zipfilesTr("\" do archivu ZIP.");
    }
    e = zipCloseFileInZip(archive);
    if (e != ZIP_OK)
        return zipfilesTr("Chyba %1 při zavírání souboru \"").arg(e) + name
               + zipfilesTr("\" v archivu ZIP.");
    return QString();
}

} // namespace zt
