#pragma once
// The state of a file as one sentence that error messages append when a document
// cannot be opened or created.

#include <QString>

namespace zt {

// Whether the file exists, whether it is a regular file, and whether it opens
// for reading and for writing, in words (no permission bits). Opens and closes
// a regular file; writes nothing, and never opens anything else (a FIFO would
// hold the caller until a writer came).
QString fileAccessReport(const QString &path);

} // namespace zt
