/*
 * Writes a zip of generated entries with minizip, unpacks one to plain files and adds up its entry
 * sizes. makeArchive ends by creating an empty ".done" file beside the archive, which lets a later
 * call return at once. plainUnpack and archiveContentSize both walk the archive's directory; the
 * first counts the bytes it inflates, the second sums the recorded sizes without inflating, so the
 * two totals can be compared.
 */
#include "benchzip.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <unzip.h>
#include <zip.h>

namespace ztbench {

namespace {

// Bit 11 of a zip entry's general purpose flags; without it a reader may take the accented names
// in a legacy code page.
constexpr unsigned long benchzipUtf8Flag = 0x800;

// The index test must stay the same as the one choosing the file extension in makeArchive.
QByteArray benchzipContent(int index, int size, QRandomGenerator &rng)
{
    QByteArray data(size, Qt::Uninitialized);
    if (index % 5 < 3) {
        for (int i = 0; i + 4 <= size; i += 4) {
            const quint32 v = rng.generate();
            memcpy(data.data() + i, &v, 4);
        }
        return data;
    }
    static const char *const words[] = {"žák", "učitel", "strana", "obrázek", "cvičení", "úloha",
                                        "odpověď", "kapitola", "příklad", "řešení", "zlomek", "věta"};
    int at = 0;
    while (at < size) {
        QByteArray word = words[rng.bounded(12)];
        word += rng.bounded(7) == 0 ? ". " : " ";
        // The last word is cut so that the result has exactly size bytes: with size 10, "strana "
        // takes 7 and "zlomek " gives only its first 3. The cut may fall inside a multi-byte
        // character.
        const int n = qMin(word.size(), size - at);
        memcpy(data.data() + at, word.constData(), n);
        at += n;
    }
    return data;
}

} // namespace

bool makeArchive(const QString &path, int files, qint64 totalBytes)
{
    // Neither files nor totalBytes is compared, so a finished archive is kept even when they
    // differ.
    if (QFileInfo(path).size() > 0 && QFileInfo::exists(path + QStringLiteral(".done")))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Removed before writing starts, so that an interrupted run leaves no marker beside a partial
    // archive.
    QFile::remove(path + QStringLiteral(".done"));
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!archive)
        return false;
    // The fixed seed gives the same contents for the same arguments.
    QRandomGenerator rng(2000);
    // files must not be zero. The remainder is dropped: 1000 bytes in 3 files make 333 each, 999
    // in all.
    const int size = int(totalBytes / files);
    bool ok = true;
    for (int i = 0; ok && i < files; ++i) {
        // Entry 23 becomes kapitola03/soubor-č0023.txt.
        const QByteArray name = QStringLiteral("kapitola%1/soubor-č%2.%3")
                                    .arg(i % 20, 2, 10, QLatin1Char('0'))
                                    .arg(i, 4, 10, QLatin1Char('0'))
                                    .arg(i % 5 < 3 ? QStringLiteral("jpg") : QStringLiteral("txt"))
                                    .toUtf8();
        const QByteArray data = benchzipContent(i, size, rng);
        zip_fileinfo info{};
        // Negative window bits give raw deflate without a zlib header, as the zip format wants.
        ok = zipOpenNewFileInZip4_64(archive, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                     nullptr, 0, 0, benchzipUtf8Flag, 1) == ZIP_OK
            && zipWriteInFileInZip(archive, data.constData(), unsigned(data.size())) == ZIP_OK
            && zipCloseFileInZip(archive) == ZIP_OK;
    }
    // zipClose stands first so that it runs even after a failed entry.
    ok = zipClose(archive, nullptr) == ZIP_OK && ok;
    if (ok) {
        QFile done(path + QStringLiteral(".done"));
        ok = done.open(QIODevice::WriteOnly);
    }
    return ok;
}

qint64 plainUnpack(const QString &archivePath, const QString &target)
{
    unzFile archive = unzOpen64(QFile::encodeName(archivePath).constData());
    if (!archive)
        return -1;
    qint64 written = 0;
    static char buffer[1 << 16];
    QDir folder(target);
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive)) {
        char name[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return -1;
        const QString path = target + QLatin1Char('/') + QString::fromUtf8(name);
        folder.mkpath(QFileInfo(path).absolutePath());
        if (unzOpenCurrentFile(archive) != UNZ_OK)
            return -1;
        FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
        if (!out)
            return -1;
        int n = 0;
        // Zero ends the entry and a negative count is a read error, tested after the output is
        // closed.
        while ((n = unzReadCurrentFile(archive, buffer, sizeof buffer)) > 0) {
            std::fwrite(buffer, 1, size_t(n), out);
            written += n;
        }
        std::fclose(out);
        // Closing a fully read entry also reports a checksum mismatch.
        if (unzCloseCurrentFile(archive) != UNZ_OK || n < 0)
            return -1;
    }
    unzClose(archive);
    return written;
}

qint64 archiveContentSize(const QString &archivePath)
{
    unzFile archive = unzOpen64(QFile::encodeName(archivePath).constData());
    if (!archive)
        return -1;
    qint64 total = 0;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        // An entry whose header cannot be read is left out of the sum.
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK)
            total += qint64(info.uncompressed_size);
    }
    unzClose(archive);
    return total;
}

} // namespace ztbench
