#pragma once
// Hidden temporaries that the program writes beside the files they become, and
// the removal of those an interrupted run left behind.
//
// The program's temporaries are
//   ".zt-unpack-" and twelve hexadecimal digits: a file being unpacked from a
//   zip archive;
//   "." + the name of a document or archive (ending in ".zt" or ".zip", in
//   either letter case) + "." and six letters or digits, and that name with
//   "-journal": a new document, a checked copy of one or an export being
//   written, and its SQLite journal; a temporary made beside such a temporary
//   (a copy checked before it takes the temporary's name) adds a second "."
//   and six letters or digits.
//   "." + a file name + "." + up to eight hexadecimal digits + ".tmp": a file
//   written whole into a folder a document names (saveFileInsideFolder).
// A writer holds its temporary open until it has been renamed into place, so a
// temporary that nobody holds open and that was last written before the running
// process started is left from an interrupted run: it is stale. Temporaries of
// another process that is still writing are never stale.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;

namespace zt {

// Whether name (without folder) is one of the program's temporaries.
bool isProgramTemporaryName(const QString &name);

// When the running process started, to the millisecond and never before it (at
// most one clock tick after it); invalid when the system does not say.
QDateTime processStartTime();

// Removes the stale temporaries of folder (not of its subfolders) and returns how
// many went. A temporary whose holders cannot all be seen (a process of its
// owner whose open files are hidden from this one) stays.
int removeStaleTemporaries(const QString &folder);
// The same for the files of folder whose names isTemporary accepts.
int removeStaleFiles(const QString &folder, const std::function<bool(const QString &name)> &isTemporary);
// The stale files of folder whose names isTemporary accepts, without removing
// them: regular files (no links) that nobody holds open and that were last
// written before the running process started.
QStringList staleFiles(const QString &folder, const std::function<bool(const QString &name)> &isTemporary);
// Whether the process of the id that the name of a file or folder carries may
// still be writing it: it runs and started before the entry was last changed.
bool ownerMayStillWrite(qint64 pid, const QDateTime &lastModified);

// When the process of the id started, at the earliest (whole clock ticks cut
// down); invalid when no such process runs or the system does not say.
QDateTime processStartTimeOf(qint64 pid);

// The random part of a temporary's name.
enum class TemporaryName {
    SixLettersOrDigits, // a new document
    TwelveHexDigits,    // a file being unpacked
    EightHexDigitsTmp,  // a file copied into a folder: eight hexadecimal digits and ".tmp"
};

// A new random part of that kind.
QString temporaryRandomPart(TemporaryName random);

// The prefix of a temporary that becomes the file at path: its folder, ".",
// its name and ".", to which openNewTemporary adds the random part.
QString temporaryPrefixFor(const QString &path);

// Opens a new file named pathPrefix and the random part for writing, created
// with the mode the umask gives (not private). False when no name could be
// taken; file then holds the last error.
bool openNewTemporary(QFile &file, const QString &pathPrefix, TemporaryName random);

} // namespace zt
