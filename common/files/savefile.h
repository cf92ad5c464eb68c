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

} // namespace zt
