#pragma once
// Writing files whole: the old file stays intact unless the new one was written
// completely.

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace zt {

// Flushes and commits. QSaveFile::commit alone does not notice a failure of the
// last buffered write (it would then replace the file by a truncated one), so the
// buffer is flushed and checked first; on any failure the temporary file is
// discarded and false returned with the reason in *error (a full disk named
// as such, with the folder).
bool commitSaveFile(QSaveFile &file, QString *error = nullptr);

// Writes data as the whole new content of path through QSaveFile.
bool saveFileWhole(const QString &path, const QByteArray &data, QString *error = nullptr);

// Writes data as the whole new content of a file in a folder that a document, a
// title or an import names, never following a link: the file's folder, with
// every link resolved, must exist inside baseFolder (also resolved; the base
// itself counts); an existing link, folder, pipe or device at the file's name is
// refused. The data goes to a new temporary file in that folder, which is then
// renamed over the name (a rename replaces a name, it follows no link), so
// nothing outside the base is ever written or truncated and a failed write
// leaves the old file intact. A new file follows the umask, an existing one
// keeps its permissions. False with the reason in *error.
bool saveFileInsideFolder(const QString &baseFolder, const QString &path, const QByteArray &data,
                          QString *error = nullptr);

} // namespace zt
