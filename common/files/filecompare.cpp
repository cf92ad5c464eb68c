/*
 * Compares the contents of two devices, of a byte array and a device, or of a zip entry and a
 * file. The work goes from cheap to costly: sizes first, then the opening 16 KiB of longer
 * contents, then larger blocks up to the first difference. Reading is purely sequential with no
 * seeking, so the count of bytes done or left has to move in step with the reads. A local Closer
 * closes what was opened on the returns that follow it; earlier returns close by hand whatever is
 * open.
 */
#include "common/files/filecompare.h"

#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstring>
#include <memory>

namespace zt {

namespace {

constexpr qint64 kFilecompareFirstBlock = 0x4000;

// The text is looked up with its %1 still in place, because translations are keyed by that form;
// the name goes in afterwards.
QString filecompareTr(const char *text, const QIODevice &device)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    return QCoreApplication::translate("QObject", text)
        .arg(QDir::toNativeSeparators(file ? file->fileName() : device.objectName()));
}

void filecompareSetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Reads exactly n bytes; false when the file gives fewer.
bool filecompareReadFull(QIODevice &f, char *to, qint64 n)
{
    // QIODevice::read gives -1 on an error and a smaller count at the end of the data, so both
    // come out false.
    return f.read(to, n) == n;
}

} // namespace

int compareDeviceContents(QString *error, QIODevice &first, QIODevice &second)
{
    if (!first.open(QIODevice::ReadOnly)) {
        filecompareSetError(error, filecompareTr("Nepodařilo se otevřít pro čtení soubor %1.", first));
        return -1;
    }
    if (!second.open(QIODevice::ReadOnly)) {
        // The Closer below does not exist yet, so the first device has to be closed by hand.
        first.close();
        filecompareSetError(error, filecompareTr("Nepodařilo se otevřít pro čtení soubor %1.", second));
        return -1;
    }
    // Closes both devices on each return below, whatever the result. It has to stay behind both
    // opens, so that it acts only on devices opened here.
    struct Closer {
        QIODevice &a, &b;
        ~Closer() { a.close(); b.close(); }
    } closer{first, second};

    const qint64 size = first.size();
    if (size != second.size())
        return 1;
    if (size == 0)
        return 0;

    // Small contents get a buffer of their own size, larger ones 1 MiB. For 3 MiB the reads are
    // 16384 bytes, twice 1048576 and then 1032192; for 10000 bytes the quick look is skipped and
    // one read covers everything.
    const qint64 block = size < (1 << 20) ? size : (1 << 20);
    std::unique_ptr<char[]> a(new char[block]);
    std::unique_ptr<char[]> b(new char[block]);
    qint64 remaining = size;

    if (block > kFilecompareFirstBlock) {
        // A quick look at the start settles most differences before the large reads.
        if (!filecompareReadFull(first, a.get(), kFilecompareFirstBlock)) {
            filecompareSetError(error, filecompareTr("Došlo k chybě při čtení dat ze souboru %1.", first));
            return -1;
        }
        if (!filecompareReadFull(second, b.get(), kFilecompareFirstBlock)) {
            filecompareSetError(error, filecompareTr("Došlo k chybě při čtení dat ze souboru %1.", second));
            return -1;
        }
        if (std::memcmp(a.get(), b.get(), size_t(kFilecompareFirstBlock)) != 0)
            return 1;
        // Both devices now stand behind the first block and are not rewound. Without this step the
        // loop would ask for more than is left and end in a read error.
        remaining -= kFilecompareFirstBlock;
    }
    while (remaining > 0) {
        const qint64 n = qMin(block, remaining);
        if (!filecompareReadFull(first, a.get(), n)) {
            filecompareSetError(error, filecompareTr("Došlo k chybě při čtení dat ze souboru %1.", first));
            return -1;
        }
        if (!filecompareReadFull(second, b.get(), n)) {
            filecompareSetError(error, filecompareTr("Došlo k chybě při čtení dat ze souboru %1.", second));
            return -1;
        }
        if (std::memcmp(a.get(), b.get(), size_t(n)) != 0)
            return 1;
        remaining -= n;
    }
    return 0;
}

int compareBytesWithDevice(const QByteArray &bytes, QIODevice &device)
{
    if (!device.open(QIODevice::ReadOnly))
        return 1;
    struct Closer {
        QIODevice &f;
        ~Closer() { f.close(); }
    } closer{device};

    const qint64 size = device.size();
    if (size != bytes.size())
        return 1;
    if (size == 0)
        return 0;
    const qint64 block = size < (qint64(32) << 20) ? size : (qint64(32) << 20);
    std::unique_ptr<char[]> buf(new char[block]);
    // Serves as the offset into bytes and mirrors the read position of the device, so it may grow
    // only by what was just read and compared.
    qint64 done = 0;
    if (block > kFilecompareFirstBlock) {
        if (!filecompareReadFull(device, buf.get(), kFilecompareFirstBlock)
            || std::memcmp(buf.get(), bytes.constData(), size_t(kFilecompareFirstBlock)) != 0)
            return 1;
        done = kFilecompareFirstBlock;
    }
    while (done < size) {
        const qint64 n = qMin(block, size - done);
        if (!filecompareReadFull(device, buf.get(), n)
            || std::memcmp(buf.get(), bytes.constData() + done, size_t(n)) != 0)
            return 1;
        done += n;
    }
    return 0;
}

int compareZipEntryWithDevice(QString *error, unzFile archive, QFile &device)
{
    unz_file_info64 info{};
    if (!currentZipEntryInfo(archive, info)) {
        filecompareSetError(error, QCoreApplication::translate(
                                       "QObject", "Nepodařilo se načíst informace o souboru z archivu zip."));
        return -1;
    }
    if (!device.open(QIODevice::ReadOnly)) {
        filecompareSetError(error, filecompareTr("Nepodařilo se otevřít pro čtení soubor %1.", device));
        return -1;
    }
    const qint64 size = device.size();
    if (quint64(size) != quint64(info.uncompressed_size)) {
        device.close();
        return 1;
    }
    if (size == 0) {
        device.close();
        return 0;
    }
    // The entry is opened only when the sizes agree and are not zero, so a mismatch costs no
    // unpacking.
    ZipEntryReader reader(archive);
    if (!reader.open(info)) {
        device.close();
        filecompareSetError(error,
                            QCoreApplication::translate("QObject", "Nepodařilo se otevřít soubor v archivu zip."));
        return -1;
    }
    struct Closer {
        ZipEntryReader &z;
        QFile &f;
        ~Closer() { z.close(); f.close(); }
    } closer{reader, device};

    constexpr qint64 half = 0x10000;
    std::unique_ptr<char[]> fromFile(new char[half]);
    std::unique_ptr<char[]> fromZip(new char[half]);
    qint64 remaining = size;
    qint64 next = qMin(size, kFilecompareFirstBlock);
    while (remaining > 0) {
        const qint64 n = qMin(next, remaining);
        if (!filecompareReadFull(device, fromFile.get(), n)) {
            filecompareSetError(error, filecompareTr("Došlo k chybě při čtení dat ze souboru %1.", device));
            return -1;
        }
        qint64 got = 0;
        while (got < n) {
            // One call may deliver less than was asked for, so the piece is gathered until n bytes
            // are there. Zero is an error as well, since the entry's stated size promises more
            // data.
            const int r = reader.read(fromZip.get() + got, unsigned(n - got));
            if (r <= 0) {
                filecompareSetError(error,
                                    QCoreApplication::translate("QObject", "Došlo k chybě při čtení dat z archivu zip."));
                return -1;
            }
            got += r;
        }
        if (std::memcmp(fromFile.get(), fromZip.get(), size_t(n)) != 0)
            return 1;
        remaining -= n;
        // The second read is 48 KiB, which brings the position to 64 KiB; from there on full
        // buffers are read. For 200000 bytes the pieces are 16384, 49152, 65536, 65536 and 3392.
        // No value of next may exceed the buffer size above.
        next = n == kFilecompareFirstBlock ? 0xC000 : 0x10000;
    }
    return 0;
}

} // namespace zt
