/*
 * Writes zip archives for tests along two paths. One puts each content into a temporary file and
 * lets the program's NewZipArchive and addFileToZip pack it; the other drives minizip directly, so
 * an entry's flag, method and Unix mode can be chosen freely. Both return false on failure and may
 * then leave a partial archive at the path.
 */
#include "support/ziparchives.h"

#include "support/filetree.h"

#include "common/files/newziparchive.h"
#include "common/files/zipfiles.h"

#include <QFile>

#include <zip.h>

namespace zt::test {

bool writeZipArchive(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    // addFileToZip reads from disk, so one scratch file beside the archive is rewritten for each
    // entry and removed on both ways out of the loop.
    const QString source = path + QStringLiteral(".entry");
    NewZipArchive archive(path);
    QString error;
    if (!archive.open(&error))
        return false;
    for (const auto &entry : entries) {
        if (!writeTreeFile(source, entry.second) || !addFileToZip(archive.handle(), source, entry.first).isNull()) {
            QFile::remove(source);
            return false;
        }
    }
    QFile::remove(source);
    return archive.finish(&error);
}

bool writeRawZipArchive(const QString &path, const QList<RawZipEntry> &entries)
{
    zipFile z = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    bool ok = true;
    for (const RawZipEntry &e : entries) {
        zip_fileinfo zi{};
        zi.tmz_date.tm_year = 2024;
        zi.tmz_date.tm_mday = 1;
        if (e.symlink)
            zi.external_fa = 0120777ul << 16;
        // After the first failure ok short-circuits the remaining entries, yet the loop ends
        // normally so that zipClose still releases the handle.
        ok = ok
             && zipOpenNewFileInZip4(z, e.name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, e.method,
                                     e.method ? 6 : 0, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                     nullptr, 0, e.symlink ? (3ul << 8) | 20 : 0, e.utf8 ? 0x800 : 0)
                    == ZIP_OK
             && (e.data.isEmpty() || zipWriteInFileInZip(z, e.data.constData(), unsigned(e.data.size())) == ZIP_OK)
             && zipCloseFileInZip(z) == ZIP_OK;
    }
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

} // namespace zt::test
