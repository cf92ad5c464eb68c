#include "common/files/zipentryreader.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QtEndian>

namespace zt {

namespace {

constexpr quint32 kZipentryreaderCentralSignature = 0x02014b50;
constexpr quint32 kZipentryreaderLocalSignature = 0x04034b50;
constexpr int kZipentryreaderCentralSize = 46;
constexpr int kZipentryreaderLocalSize = 30;
constexpr quint32 kZipentryreaderMarker = 0xFFFFFFFFu;
constexpr int kZipentryreaderZip64Field = 0x0001;
constexpr int kZipentryreaderBlock = 0x10000;
constexpr int kZipentryreaderStored = 0;

// The paths of the archives openZipArchive opened, by their handle.
QMutex &zipentryreaderMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<unzFile, QString> &zipentryreaderPaths()
{
    static QHash<unzFile, QString> paths;
    return paths;
}

quint16 zipentryreaderRead16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData()) + at);
}

quint32 zipentryreaderRead32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData()) + at);
}

// The local header's offset from a central record's zip64 field, which holds,
// in this order, the uncompressed size, the compressed size and the offset,
// each only when its place in the record holds the marker.
bool zipentryreaderZip64Offset(const QByteArray &extra, bool uncompressedMarked, bool compressedMarked,
                               quint64 &offset)
{
    for (int at = 0; at + 4 <= extra.size();) {
        const int id = zipentryreaderRead16(extra, at);
        const int length = zipentryreaderRead16(extra, at + 2);
        const int data = at + 4;
        if (data + length > extra.size())
            return false;
        if (id == kZipentryreaderZip64Field) {
            const int field = data + (uncompressedMarked ? 8 : 0) + (compressedMarked ? 8 : 0);
            if (field + 8 > data + length)
                return false;
            offset = qFromLittleEndian<quint64>(reinterpret_cast<const uchar *>(extra.constData()) + field);
            return true;
        }
        at = data + length;
    }
    return false;
}

} // namespace

unzFile openZipArchive(const QString &path)
{
    unzFile archive = unzOpen64(QFile::encodeName(path).constData());
    if (archive) {
        QMutexLocker lock(&zipentryreaderMutex());
        zipentryreaderPaths().insert(archive, path);
    }
    return archive;
}

void closeZipArchive(unzFile archive)
{
    if (!archive)
        return;
    {
        QMutexLocker lock(&zipentryreaderMutex());
        zipentryreaderPaths().remove(archive);
    }
    unzClose(archive);
}

struct ZipEntryReader::Own {
    QFile file;
    z_stream stream{};
    bool inflating = false;
    bool ended = false;
    bool failed = false;
    quint64 start = 0;
    quint64 rest = 0;
    QByteArray input;

    ~Own()
    {
        if (inflating)
            inflateEnd(&stream);
    }
};

ZipEntryReader::ZipEntryReader(unzFile archive) : m_archive(archive) {}

ZipEntryReader::~ZipEntryReader()
{
    close();
}

bool ZipEntryReader::open(const unz_file_info64 &info, bool raw)
{
    close();
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(m_archive, raw ? &method : nullptr, raw ? &level : nullptr, raw ? 1 : 0) == UNZ_OK) {
        m_open = true;
        return true;
    }
    if (!openOwn(info, raw)) {
        m_own.reset();
        return false;
    }
    m_open = true;
    return true;
}

bool ZipEntryReader::openOwn(const unz_file_info64 &info, bool raw)
{
    QString path;
    {
        QMutexLocker lock(&zipentryreaderMutex());
        path = zipentryreaderPaths().value(m_archive);
    }
    if (path.isEmpty() || (info.flag & 1) != 0)
        return false;
    if (!raw && info.compression_method != kZipentryreaderStored && info.compression_method != Z_DEFLATED)
        return false;
    unz_file_info64 plain{};
    QByteArray name(int(info.size_filename), '\0');
    if (unzGetCurrentFileInfo64(m_archive, &plain, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0)
        != UNZ_OK)
        return false;

    m_own.reset(new Own);
    QFile &file = m_own->file;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The current entry's central record, checked to be the one minizip
    // describes: its name, method and checksum.
    const quint64 central = unzGetOffset64(m_archive);
    if (!file.seek(qint64(central)))
        return false;
    const QByteArray record = file.read(kZipentryreaderCentralSize);
    if (record.size() != kZipentryreaderCentralSize
        || zipentryreaderRead32(record, 0) != kZipentryreaderCentralSignature)
        return false;
    const int nameLength = zipentryreaderRead16(record, 28);
    const int extraLength = zipentryreaderRead16(record, 30);
    const QByteArray tail = file.read(nameLength + extraLength);
    if (tail.size() != nameLength + extraLength || tail.left(nameLength) != name
        || zipentryreaderRead16(record, 10) != info.compression_method || zipentryreaderRead32(record, 16) != info.crc)
        return false;
    quint64 local = zipentryreaderRead32(record, 42);
    if (local == kZipentryreaderMarker
        && !zipentryreaderZip64Offset(tail.mid(nameLength), zipentryreaderRead32(record, 24) == kZipentryreaderMarker,
                                      zipentryreaderRead32(record, 20) == kZipentryreaderMarker, local))
        return false;

    // The local header: only where the data begin is taken from it, the sizes
    // come from the central record.
    if (!file.seek(qint64(local)))
        return false;
    const QByteArray header = file.read(kZipentryreaderLocalSize);
    if (header.size() != kZipentryreaderLocalSize || zipentryreaderRead32(header, 0) != kZipentryreaderLocalSignature
        || zipentryreaderRead16(header, 8) != info.compression_method)
        return false;
    m_own->start = local + kZipentryreaderLocalSize + zipentryreaderRead16(header, 26) + zipentryreaderRead16(header, 28);
    m_own->rest = info.compressed_size;
    if (m_own->start + m_own->rest < m_own->start || m_own->start + m_own->rest > quint64(file.size())
        || !file.seek(qint64(m_own->start)))
        return false;
    if (!raw && info.compression_method == Z_DEFLATED) {
        if (inflateInit2(&m_own->stream, -MAX_WBITS) != Z_OK)
            return false;
        m_own->inflating = true;
    }
    return true;
}

int ZipEntryReader::read(char *buffer, unsigned length)
{
    if (!m_open)
        return UNZ_PARAMERROR;
    if (!m_own)
        return unzReadCurrentFile(m_archive, buffer, length);
    Own &own = *m_own;
    if (own.failed)
        return UNZ_ERRNO;
    if (!own.inflating) {
        const qint64 ask = qint64(qMin<quint64>(length, own.rest));
        const qint64 got = ask > 0 ? own.file.read(buffer, ask) : 0;
        if (got != ask) {
            own.failed = true;
            return UNZ_ERRNO;
        }
        own.rest -= quint64(got);
        return int(got);
    }
    if (own.ended || length == 0)
        return 0;
    own.stream.next_out = reinterpret_cast<Bytef *>(buffer);
    own.stream.avail_out = length;
    while (own.stream.avail_out == length) {
        if (own.stream.avail_in == 0) {
            if (own.rest == 0) {
                // The stored data end before the deflated stream does.
                own.failed = true;
                return Z_DATA_ERROR;
            }
            own.input.resize(int(qMin<quint64>(kZipentryreaderBlock, own.rest)));
            if (own.file.read(own.input.data(), own.input.size()) != own.input.size()) {
                own.failed = true;
                return UNZ_ERRNO;
            }
            own.rest -= quint64(own.input.size());
            own.stream.next_in = reinterpret_cast<Bytef *>(own.input.data());
            own.stream.avail_in = uInt(own.input.size());
        }
        const int r = inflate(&own.stream, Z_NO_FLUSH);
        if (r == Z_STREAM_END) {
            own.ended = true;
            break;
        }
        if (r != Z_OK) {
            own.failed = true;
            return Z_DATA_ERROR;
        }
    }
    return int(length - own.stream.avail_out);
}

bool ZipEntryReader::close()
{
    if (!m_open)
        return true;
    m_open = false;
    if (!m_own)
        return unzCloseCurrentFile(m_archive) == UNZ_OK;
    const bool ok = !m_own->failed;
    m_own.reset();
    return ok;
}

quint64 ZipEntryReader::dataStart() const
{
    if (m_own)
        return m_own->start;
    return unzGetCurrentFileZStreamPos64(m_archive);
}

} // namespace zt
