#pragma once
// The state of a file as one sentence that error messages append when a document
// cannot be opened or created.

#include <QString>

namespace zt {

// Whether the file exists, its permission bits, and whether it opens for reading
// and for writing. Opens and closes the file; writes nothing.
QString fileAccessReport(const QString &path);

} // namespace zt
