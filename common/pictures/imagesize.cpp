/*
 * Finds an image's pixel size from the first 256 bytes where it can: the first byte picks a PNG,
 * GIF, BMP or JPEG parser, and each parser then checks the signature or structure itself. The JPEG
 * parser may read or seek further, as its size stands behind segments of varying length. When a
 * parser gives no answer, the device is closed and handed to QImageReader, first for the declared
 * size, then for a full decode. The limit check works on the resulting size and is the one step
 * here that shows a dialog.
 */
#include "common/pictures/imagesize.h"

#include "common/dialogs/modaldialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace zt {

namespace {

// Bytes taken by the first read and by each refill of the JPEG window. The fixed headers need at
// most 26 of them (BMP), so one chunk serves them all. A short file yields fewer, hence the size
// checks in the parsers.
const int imagesizeChunk = 256;

quint32 imagesizeLe16(const uchar *p) { return quint32(p[0]) | (quint32(p[1]) << 8); }
quint32 imagesizeBe16(const uchar *p) { return (quint32(p[0]) << 8) | quint32(p[1]); }
// Signed, because a BMP may store a negative height.
qint32 imagesizeLe32(const uchar *p)
{
    return qint32(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24));
}
quint32 imagesizeBe32(const uchar *p)
{
    // The casts come before the shifts: a uchar would be promoted to int, and a byte of 0x80 or
    // more shifted by 24 would run into the sign bit.
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// A window onto the file for the JPEG marker walk: the bytes read so far from
// bufferStart on, and the read position inside them. The file position always
// stands at bufferStart + buffer.size().
class ImagesizeJpegWindow {
public:
    // Expects pos within head, and head to be what was read from the very start of the file, since
    // m_bufferStart begins at 0.
    ImagesizeJpegWindow(QIODevice &file, const QByteArray &head, int pos)
        : m_file(file), m_buffer(head), m_pos(pos)
    {
    }

    // Makes at least need bytes available at the read position.
    bool ensure(int need)
    {
        while (m_buffer.size() - m_pos < need) {
            // Drops the consumed bytes and moves m_bufferStart by the same amount, which keeps
            // skip's seek targets right. Pointers taken from data() are invalid after this.
            m_buffer.remove(0, m_pos);
            m_bufferStart += m_pos;
            m_pos = 0;
            QByteArray more = m_file.read(imagesizeChunk);
            if (more.isEmpty())
                return false;
            m_buffer.append(more);
        }
        return true;
    }

    const uchar *data() const { return reinterpret_cast<const uchar *>(m_buffer.constData()) + m_pos; }
    void advance(int n) { m_pos += n; }

    // Moves the read position n bytes on, seeking when that leaves the buffer.
    bool skip(qint64 n)
    {
        // With 256 bytes buffered and the position at 20, a skip of 16 just moves to 36, while a
        // skip of 5000 seeks to 5020 and empties the buffer, so that the next ensure reads from
        // there. Large segments are thus passed without being read.
        if (m_pos + n <= m_buffer.size()) {
            m_pos += int(n);
            return true;
        }
        qint64 target = m_bufferStart + m_pos + n;
        if (!m_file.seek(target))
            return false;
        m_buffer.clear();
        m_bufferStart = target;
        m_pos = 0;
        return true;
    }

private:
    QIODevice &m_file;
    QByteArray m_buffer;
    qint64 m_bufferStart = 0;
    int m_pos;
};

bool imagesizeIsFrameMarker(uchar m)
{
    // C4, C8 and CC are left out: they lie in the same range but do not start a frame (Huffman
    // tables, a reserved code, arithmetic coding conditioning).
    return (m >= 0xC0 && m <= 0xC3) || (m >= 0xC5 && m <= 0xC7) || (m >= 0xC9 && m <= 0xCB)
        || (m >= 0xCD && m <= 0xCF);
}

// Walks the markers after FF D8 up to the frame header (and a DNL segment where the
// frame header leaves the height open). An invalid size means "decode instead"; the
// sizes found are 16-bit, so never negative.
QSize imagesizeJpeg(QIODevice &file, const QByteArray &head)
{
    // Skip, Frame and Lines start with the read position on the segment's length field, just
    // behind the marker byte.
    enum State { ExpectFF, Marker, Skip, Frame, Lines };
    ImagesizeJpegWindow w(file, head, 2);
    State state = ExpectFF;
    quint32 knownWidth = 0;
    quint32 knownHeight = 0;
    for (;;) {
        switch (state) {
        case ExpectFF:
            if (!w.ensure(1) || w.data()[0] != 0xFF)
                return QSize();
            w.advance(1);
            state = Marker;
            break;
        case Marker: {
            if (!w.ensure(1))
                return QSize();
            uchar m = w.data()[0];
            w.advance(1);
            // Repeated FF bytes are padding before the marker code. The codes of the next branch
            // have no length field, so the following marker is expected at once.
            if (m == 0xFF)
                state = Marker;
            else if (m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD9))
                state = ExpectFF;
            else if (imagesizeIsFrameMarker(m))
                state = Frame;
            else if (m == 0xDC)
                state = Lines;
            else
                state = Skip;
            break;
        }
        case Skip: {
            if (!w.ensure(2))
                return QSize();
            // The length counts its own two bytes, so a value below 2 is impossible, and skipping
            // len bytes from here lands on the next marker. Going by lengths also keeps the walk
            // out of thumbnails embedded in a segment, which have frame headers of their own.
            quint32 len = imagesizeBe16(w.data());
            if (len < 2 || !w.skip(len))
                return QSize();
            state = ExpectFF;
            break;
        }
        case Frame: {
            if (!w.ensure(7))
                return QSize();
            const uchar *p = w.data();
            quint32 len = imagesizeBe16(p);
            // A frame header is 8 bytes plus 3 for each component, so even a single component
            // gives 11.
            if (len <= 10)
                return QSize();
            quint32 height = imagesizeBe16(p + 3);
            quint32 width = imagesizeBe16(p + 5);
            if (width == 0)
                return QSize();
            if (height != 0)
                return QSize(int(width), int(height));
            if (knownHeight != 0)
                return QSize(int(width), int(knownHeight));
            // Further frame headers that leave the height open must agree on the width; otherwise
            // the header gives no answer.
            if (knownWidth != 0 && knownWidth != width)
                return QSize();
            knownWidth = width;
            if (!w.skip(len))
                return QSize();
            state = ExpectFF;
            break;
        }
        case Lines: {
            if (!w.ensure(4))
                return QSize();
            const uchar *p = w.data();
            quint32 len = imagesizeBe16(p);
            quint32 lines = imagesizeBe16(p + 2);
            // A DNL segment is exactly the 2-byte length and the 2-byte line count.
            if (len != 4 || lines == 0)
                return QSize();
            if (knownWidth != 0)
                return QSize(int(knownWidth), int(lines));
            if (knownHeight != 0 && knownHeight != lines)
                return QSize();
            knownHeight = lines;
            if (!w.skip(len))
                return QSize();
            state = ExpectFF;
            break;
        }
        }
    }
}

QSize imagesizeBmp(const QByteArray &head)
{
    static const char *const signatures[] = {"BM", "BA", "CI", "CP", "IC", "PT"};
    bool known = false;
    // The first byte alone proves little: a PPM file starting with "P6" also gets here, matches no
    // signature and is left to the decoder.
    for (const char *s : signatures)
        known = known || head.startsWith(s);
    const uchar *p = reinterpret_cast<const uchar *>(head.constData());
    // The size test stands before the reads of p[16] and p[17]. These are the upper half of the
    // 32-bit header size; as they must be zero, the 16-bit read below gets the whole value.
    if (!known || head.size() < 26 || p[16] != 0 || p[17] != 0)
        return QSize();
    quint32 headerSize = imagesizeLe16(p + 14);
    if (headerSize < 12)
        return QSize();
    qint32 width, height;
    // The 12-byte OS/2 header has 16-bit sides at 18 and 20; longer headers have 32-bit sides at
    // 18 and 22.
    if (headerSize == 12) {
        width = qint32(imagesizeLe16(p + 18));
        height = qint32(imagesizeLe16(p + 20));
    } else {
        width = imagesizeLe32(p + 18);
        height = imagesizeLe32(p + 22);
    }
    // A negative height marks a BMP stored top-down; it too is left to the decoder.
    if (width <= 0 || height <= 0)
        return QSize();
    return QSize(width, height);
}

// GIF and PNG headers are taken as they stand, whatever the sizes say.
bool imagesizeGif(const QByteArray &head, QSize *size)
{
    if (!head.startsWith("GIF87a") && !head.startsWith("GIF89a"))
        return false;
    // Reads up to byte 9, relying on the caller's check for at least 10 bytes.
    const uchar *p = reinterpret_cast<const uchar *>(head.constData());
    *size = QSize(int(imagesizeLe16(p + 6)), int(imagesizeLe16(p + 8)));
    return true;
}

bool imagesizePng(const QByteArray &head, QSize *size)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    // memcmp rather than a string comparison, as the signature contains zero bytes. The 16 bytes
    // are the PNG signature, the IHDR length 13 and the chunk name; width and height follow up to
    // byte 24.
    if (head.size() < 24 || memcmp(head.constData(), signature, 16) != 0)
        return false;
    const uchar *p = reinterpret_cast<const uchar *>(head.constData());
    *size = QSize(int(imagesizeBe32(p + 16)), int(imagesizeBe32(p + 20)));
    return true;
}

} // namespace

QSize maxImageSize()
{
    return QSize(6400, 4800);
}

namespace {

// The size from the header, else decoded; the device not yet open. The
// format is a hint, as a file name's suffix is.
QSize imagesizeOfDevice(QIODevice &file, const QByteArray &format)
{
    if (!file.open(QIODevice::ReadOnly))
        return QSize(-1, -1);
    QByteArray head = file.read(imagesizeChunk);
    QSize size;
    bool found = false;
    if (head.size() >= 10) {
        // The cast matters where char is signed: 0x89 and 0xFF would be negative there and match
        // no case.
        switch (uchar(head.at(0))) {
        case 0x89:
            found = imagesizePng(head, &size);
            break;
        case 0xFF:
            if (uchar(head.at(1)) == 0xD8) {
                size = imagesizeJpeg(file, head);
                found = size.isValid();
            }
            break;
        case 'G':
            found = imagesizeGif(head, &size);
            break;
        case 'B':
        case 'C':
        case 'I':
        case 'P':
            size = imagesizeBmp(head);
            found = size.isValid();
            break;
        default:
            break;
        }
    }
    // Closing makes the readers below, which open the device themselves, start at its first byte.
    file.close();
    if (found)
        return size;
    // The header gave no answer: decode the whole file. A size beyond the
    // program's limit that the format's own reader declares is answered without
    // decoding, so that a huge picture is never allocated only to be refused.
    for (const QByteArray &tried : {format, QByteArray()}) {
        QImageReader reader(&file, tried);
        const QSize declared = reader.size();
        file.close();
        const QSize limit = maxImageSize();
        if (declared.width() > 0 && declared.height() > 0
            && (declared.width() > limit.width() || declared.height() > limit.height()))
            return declared;
        // With no format given, both rounds would detect by content, so one is enough.
        if (format.isEmpty())
            break;
    }
    return readImageDevice(file, format).size();
}

} // namespace

QImage readImageDevice(QIODevice &device, const QByteArray &suffix)
{
    QImage image;
    if (!suffix.isEmpty()) {
        QImageReader bySuffix(&device, suffix.toLower());
        image = bySuffix.read();
        // Closed so that the second reader starts from the beginning again.
        device.close();
    }
    if (image.isNull()) {
        QImageReader byContent(&device);
        image = byContent.read();
        device.close();
    }
    return image;
}

QSize readImageSize(const QString &path)
{
    QFile file(path);
    return imagesizeOfDevice(file, QByteArray());
}

QSize readImageSize(const OpenedUserFile &file)
{
    const std::unique_ptr<QIODevice> device = file.reader();
    if (!device)
        return QSize(-1, -1);
    return imagesizeOfDevice(*device, QFileInfo(file.path()).suffix().toLatin1());
}

bool warnIfImageTooLarge(const QSize &size)
{
    QSize limit = maxImageSize();
    // Zero and negative sizes, such as those of an unreadable file, are not reported as too large;
    // callers have to reject them separately.
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    if (size.width() <= limit.width() && size.height() <= limit.height())
        return false;
    modalWarning(dialogParentWindow(),
                 QCoreApplication::translate("QObject", "Příliš velký obrázek"),
                 QCoreApplication::translate(
                     "QObject", "Obrázek je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete."),
                 QMessageBox::Ok);
    return true;
}

bool isImageFileTooLarge(const QString &path)
{
    return warnIfImageTooLarge(readImageSize(path));
}

} // namespace zt
