#pragma once
// Content comparisons used to reuse a file that already holds the same bytes:
// two files, a byte array and a file, a zip entry and a file.
// Results: 0 equal, 1 different, -1 an error with its message in *error.

#include <QByteArray>
#include <QString>
#include <unzip.h>

class QFile;
class QIODevice;

namespace zt {

// Both devices not yet open (files, or readers of an opened user file, which
// messages name by their object name); every device opened here is closed again.
int compareDeviceContents(QString *error, QIODevice &first, QIODevice &second);
// 0 equal, 1 different; a file that cannot be opened or read also gives 1.
int compareBytesWithDevice(const QByteArray &bytes, QIODevice &device);
// The archive positioned on an entry; the file not yet open.
int compareZipEntryWithDevice(QString *error, unzFile archive, QFile &device);

} // namespace zt
