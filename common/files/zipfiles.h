#pragma once
// Reading, unpacking and writing zip archives through minizip. The caller opens
// and closes the archive (openZipArchive and closeZipArchive of
// common/files/zipentryreader.h, so that archives with zip64 records open too,
// also those whose entries minizip alone refuses); these helpers work on its
// entries through minizip's 64-bit interface.
//
// Entry names: archives made by the program's earlier versions store code page
// 852 bytes; names marked as UTF-8 (general purpose flag bit 11) are read as
// UTF-8, and the program writes its names that way so that Czech names survive.
//
// Unpacking stays inside the target folder: an entry with "..", an absolute
// name, a drive letter or a symbolic link writes nothing and is reported.
//
// Unpacking is also bounded, so that a small hostile archive cannot fill the
// disk or the memory: the total uncompressed size, the packing ratio of every
// entry and of all of them together, and the free space of the target are
// checked before anything is written, and entries whose stored data overlap (one block of compressed data
// unpacked again and again under several names) are refused.
//
// No file is ever left half written, also not by a power cut: every entry is
// written whole under a hidden temporary name in its target's folder
// (".zt-unpack-" and twelve hexadecimal digits), the file systems are synced
// once for all files of the call (a call that writes only a few files syncs
// each of them), and only then are the files renamed into
// place and the file systems synced once more. A cut before the first sync
// leaves the old files and, beside them, temporaries; a cut between the syncs
// leaves each target either old or new and whole, the rest as temporaries.
// An unpacking removes the stale temporaries of a folder (those an earlier run
// left, see common/files/temporaries.h) before it writes there, and reports success only after the last sync, so a caller that marks
// its work done after success never marks a cut-off unpacking done.

#include "config/inikeys.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <unzip.h>
#include <zip.h>

namespace zt {

class WrittenRecord;

// General purpose flag bit 11: the entry's name and comment are UTF-8.
constexpr unsigned long kZipUtf8NameFlag = 0x800;

// Largest entry readCurrentZipEntry holds in memory, whatever the settings say.
constexpr int kZipEntryMemoryCap = 1 << 30;

// Entries up to this size are not held to the packing ratio on their own: small
// files of one repeated byte pack far beyond any sensible ratio and cannot harm.
// The entries of one unpacking together are held to it once their total is
// larger than this.
constexpr qint64 kZipRatioFreeSize = qint64(1) << 20;

// The limits of unpacking, read from zt.ini on every call so that an
// administrator can widen them: "zipMaxTotalMB" is the uncompressed size in MiB
// that one unpacking writes (and one entry read into memory may have), 4096 by
// default; "zipMaxRatio" the largest ratio of uncompressed to compressed size of
// an entry above kZipRatioFreeSize and of all entries of one unpacking
// together, 200 by default. A value that is not a whole number of at least 1
// keeps the default.
struct ZipLimits {
    qint64 maxTotalBytes = qint64(iniDefaultInt(QStringLiteral("zipMaxTotalMB"))) << 20;
    qint64 maxRatio = iniDefaultInt(QStringLiteral("zipMaxRatio"));
};
ZipLimits zipLimits();

// Checks every entry under prefix before anything is written below
// targetFolder: names that would leave the folder and links, entries that
// cannot be opened, entries whose stored data overlap another's, an entry or
// all of them packed more densely than the ratio allows, a total beyond the
// limit, and the
// free space of the target's file system (the entries' sizes in whole 4 KiB
// blocks plus one block each). The empty text when the entries may be unpacked,
// else the sentence naming the refused entry. The current entry changes.
QString checkZipEntries(unzFile archive, const QString &prefix, const QString &targetFolder);

// The current entry's information with its true sizes, also for an entry whose
// sizes sit in its zip64 field. False when it cannot be read.
bool currentZipEntryInfo(unzFile archive, unz_file_info64 &info);

// The current entry's name, decoded as UTF-8 when the entry says so, else as
// code page 852, and its information as currentZipEntryInfo gives it. False
// when the entry's information cannot be read.
bool currentZipEntryName(unzFile archive, QString &name, unz_file_info64 *info = nullptr);

// The whole uncompressed content of the current entry in a new buffer that the
// caller releases with delete[]. Null with size 0 for an empty entry, -2 for one
// larger than kZipEntryMemoryCap or the total of zipLimits (or negative as a
// 32-bit size) and for one packed more densely than the ratio allows, -1 on an
// error or a damaged entry. The buffer grows with the data read, not with what
// the entry's header claims.
char *readCurrentZipEntry(unzFile archive, int &size);

// Entries whose name begins with prefix; -1 when the archive cannot be walked.
// The current entry changes.
int countZipEntriesWithPrefix(unzFile archive, const QString &prefix);

// Every entry under prefix, as targetPrefix + the rest of its name.
bool listZipEntriesWithPrefix(QStringList &out, unzFile archive, const QString &prefix,
                              const QString &targetPrefix);

// Writes the current entry to path. A failed or damaged entry leaves no file
// behind and an existing file unchanged; so does an entry beyond the limits of
// zipLimits or the free space. With grant, an elevated process gives the new
// file the users group's access. With an open record, the file is listed there
// as it is written (writtenrecord.h).
bool extractCurrentZipEntry(unzFile archive, const QString &path, bool grant, WrittenRecord *record = nullptr);

// Writes every entry under prefix below targetFolder. When checkZipEntries
// refuses the entries nothing is written, and the refusal goes to refusal (when
// given) and to the debug log. Otherwise stops at the first failure, leaving what
// was written before it. With take, only the entries whose name below the
// prefix it accepts are written; the others are passed over (still checked).
// With an open record, every file and folder made is listed there.
bool extractZipEntries(unzFile archive, const QString &prefix, const QString &targetFolder, bool grant,
                       QString *refusal = nullptr, const std::function<bool(const QString &)> &take = {},
                       WrittenRecord *record = nullptr);

// One step of a modal unzip: handles the next entry under prefix from the current
// one on. 0 one entry was handled and more follow, 1 the end was reached, -1 an
// error. Names with characters not allowed in file names, and names that would
// leave the folder, are added to refused and not written.
// A walk that starts at the archive's first entry checks the whole archive first,
// as checkZipEntries does for the entries it would write: when that refuses, the
// first step writes nothing and gives -1 with the reason in refusal (when given)
// and in the debug log. Every step also holds its entry to the limits and to the
// free space.
int extractNextZipEntry(QStringList &refused, unzFile archive, const QString &prefix,
                        const QString &targetFolder, QString *refusal = nullptr);

// Adds the file as a new deflated entry named name ("/" between folders).
// The null string on success, else the error sentence. The archive stays open.
QString addFileToZip(zipFile archive, const QString &path, const QString &name);

} // namespace zt
