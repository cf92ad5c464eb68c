#pragma once
// Reading the data of a zip archive's current entry.
//
// minizip checks an entry's local header against its central record before it
// reads the data, and on this platform it leaves the sizes and the header
// offset of a zip64 central record at their marker 0xFFFFFFFF. So it refuses
// sound zip64 entries whose local header holds the true 32-bit sizes (with or
// without a zip64 field of its own), and entries whose header offset sits in
// the zip64 field. For an archive opened with openZipArchive, such an entry is
// read here from the archive file instead: the central record and the local
// header are read by the reader itself, the data copied or inflated. The
// caller checks the length and the checksum of what was read against the
// central record, as for every entry.

#include <QFile>
#include <QString>
#include <memory>
#include <unzip.h>

namespace zt {

// Opens the archive at path (unzOpen64) and remembers its path for the readers
// of its entries; null when minizip cannot open it. Close it with
// closeZipArchive.
unzFile openZipArchive(const QString &path);

// Closes an archive opened with openZipArchive (or with unzOpen64).
void closeZipArchive(unzFile archive);

class ZipEntryReader {
public:
    explicit ZipEntryReader(unzFile archive);
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader &) = delete;
    ZipEntryReader &operator=(const ZipEntryReader &) = delete;

    // Opens the current entry for reading; info as currentZipEntryInfo gives
    // it (the true sizes). With raw, the stored data are read unpacked.
    bool open(const unz_file_info64 &info, bool raw = false);
    // As unzReadCurrentFile: the bytes read, 0 at the entry's end, negative on
    // an error.
    int read(char *buffer, unsigned length);
    // Ends the reading; false when the entry's data were damaged. An open
    // reader is also closed by its destructor.
    bool close();
    // Where the entry's stored data begin in the archive file, after open.
    quint64 dataStart() const;

private:
    struct Own;
    bool openOwn(const unz_file_info64 &info, bool raw);

    unzFile m_archive;
    bool m_open = false;
    std::unique_ptr<Own> m_own;
};

} // namespace zt
