#pragma once
// Reading, unpacking and writing zip archives through minizip. The caller opens
// and closes the archive; these helpers work on its entries.
//
// Entry names: archives made by the program's earlier versions store code page
// 852 bytes; names marked as UTF-8 (general purpose flag bit 11) are read as
// UTF-8, and the program writes its names that way so that Czech names survive.
//
// Unpacking stays inside the target folder: an entry with "..", an absolute
// name, a drive letter or a symbolic link writes nothing and is reported.

#include <QString>
#include <QStringList>
#include <unzip.h>
#include <zip.h>

namespace zt {

// General purpose flag bit 11: the entry's name and comment are UTF-8.
constexpr unsigned long kZipUtf8NameFlag = 0x800;

// Largest entry readCurrentZipEntry holds in memory.
constexpr int kZipEntryMemoryCap = 1 << 30;

// The current entry's name, decoded as UTF-8 when the entry says so, else as
// code page 852. False when the entry's information cannot be read.
bool currentZipEntryName(unzFile archive, QString &name, unz_file_info *info = nullptr);

// The whole uncompressed content of the current entry in a new buffer that the
// caller releases with delete[]. Null with size 0 for an empty entry, -2 for one
// larger than kZipEntryMemoryCap (or negative as a 32-bit size), -1 on an error
// or a damaged entry. The buffer grows with the data read, not with what the
// entry's header claims.
char *readCurrentZipEntry(unzFile archive, int &size);

// Entries whose name begins with prefix; -1 when the archive cannot be walked.
// The current entry changes.
int countZipEntriesWithPrefix(unzFile archive, const QString &prefix);

// Every entry under prefix, as targetPrefix + the rest of its name.
bool listZipEntriesWithPrefix(QStringList &out, unzFile archive, const QString &prefix,
                              const QString &targetPrefix);

// Writes the current entry to path. A failed or damaged entry leaves no file
// behind and an existing file unchanged. With grant, an elevated process gives
// the new file the users group's access.
bool extractCurrentZipEntry(unzFile archive, const QString &path, bool grant);

// Writes every entry under prefix below targetFolder. Stops at the first failure,
// including an entry whose name would leave the folder.
bool extractZipEntries(unzFile archive, const QString &prefix, const QString &targetFolder, bool grant);

// One step of a modal unzip: handles the next entry under prefix from the current
// one on. 0 one entry was handled and more follow, 1 the end was reached, -1 an
// error. Names with characters not allowed in file names, and names that would
// leave the folder, are added to refused and not written.
int extractNextZipEntry(QStringList &refused, unzFile archive, const QString &prefix,
                        const QString &targetFolder);

// Adds the file as a new deflated entry named name ("/" between folders).
// The null string on success, else the error sentence. The archive stays open.
QString addFileToZip(zipFile archive, const QString &path, const QString &name);

} // namespace zt
