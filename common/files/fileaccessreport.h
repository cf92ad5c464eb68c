#pragma once
// The state of a file as one sentence that error messages append when a document
// cannot be opened, created or saved.

#include <QString>

namespace zt {

// "Soubor "<path>" neexistuje.", or the file's permission bits
// ("má přístupová práva 0x<hex>") and whether it opens for reading and for
// reading and writing. Opens and closes the file without waiting; writes
// nothing. Anything but a regular file (a folder, a FIFO, a device) counts
// as one that cannot be opened for reading.
QString fileAccessReport(const QString &path);

// The same state in words without the permission bits, for the program's own
// messages about a save that failed: "neexistuje.", "je složka, ne soubor.",
// "není obyčejný soubor (...)", "nelze otevřít pro čtení.", "lze číst i
// zapisovat." or "lze číst, ale nelze do něj zapisovat." after "Soubor "<path>" ".
QString fileStateInWords(const QString &path);

} // namespace zt
