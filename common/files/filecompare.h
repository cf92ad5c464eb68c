#pragma once
// Content comparisons used to reuse a file that already holds the same bytes:
// two files, a byte array and a file, a zip entry and a file.
// Results: 0 equal, 1 different, -1 an error with its message in *error.

#include <QByteArray>
#include <QString>
#include <unzip.h>

class QFile;

namespace zt {

// Both files not yet open; every file opened here is closed again.
int compareDeviceContents(QString *error, QFile &first, QFile &second);
// 0 equal, 1 different; a file that cannot be opened or read also gives 1.
int compareBytesWithDevice(const QByteArray &bytes, QFile &device);
// The archive positioned on an entry; the file not yet open.
int compareZipEntryWithDevice(QString *error, unzFile archive, QFile &device);

} // namespace zt
