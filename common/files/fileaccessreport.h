#pragma once
// The state of a file as one sentence that error messages append when a document
// cannot be opened or created.

#include <QString>

namespace zt {

// "Soubor "<path>" neexistuje.", or the file's permission bits
// ("má přístupová práva 0x<hex>") and whether it opens for reading and for
// reading and writing. Opens and closes the file without waiting; writes
// nothing. Anything but a regular file (a folder, a FIFO, a device) counts
// as one that cannot be opened for reading.
QString fileAccessReport(const QString &path);

} // namespace zt
