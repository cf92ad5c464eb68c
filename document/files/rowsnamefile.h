#pragma once
// Whether the rows of a document name a file or folder of its media: used
// before a file left by a killed operation is taken away, so that nothing a
// stored row points to ever goes.

#include <QString>

namespace zt {

// 1 when some row of the document at databasePath names the path (relative to
// the document's folder; a folder is named when a row names a path inside it),
// 0 when none does, -1 when it cannot be told (there is no document there, the
// file cannot be read as a database, or is held by a writer): the file is then
// to be kept. The file's name, without letter case and with "\" read as
// "/", is looked for in every column that can hold a media path.
int rowsNameFile(const QString &databasePath, const QString &relative);

} // namespace zt
