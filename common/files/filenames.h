#pragma once
// File-level basics shared by the copy, import, export, image and zip code:
// the DOS Latin 2 names of zip entries, PNG names, numbered names that never
// overwrite an existing file, and removing files that are read-only.

#include <QByteArray>
#include <QString>

class QFile;
class QWidget;

namespace zt {

// Code page 852 bytes (zero-terminated) as text: bytes below 0x80 are ASCII.
QString fromCp852(const char *bytes);
// Text as code page 852 bytes; characters the code page lacks become "_".
// The result ends with one zero byte that counts in its size, so that it can be
// handed to the zip writer as a zero-terminated name.
QByteArray toCp852(const QString &text);

// The path with its image extension (.gif, .bmp, .jpg, .jpeg) replaced by ".png";
// ".png" stays, any other path gets ".png" appended.
QString pngFileName(const QString &path);

// Backslashes become slashes where the platform separator is a slash.
QString toPlatformSeparators(QString path);

// Removes the file, clearing a read-only state when the first try fails.
bool removeFileForced(QFile &file);

// Asks before deleting the file. True when it did not exist or is gone.
bool askAndDeleteFile(const QString &path, QWidget *parent);

// The next numbered form of the path: photo.png -> photo-0000.png,
// photo-0007.png -> photo-0008.png, x-9999.png -> x-9999-0000.png.
// Does not look at the disk.
QString nextNumberedFileName(const QString &path);

// Applies nextNumberedFileName at least once and repeats it until nothing of
// that name exists; so the first candidate for photo.png is photo-0000.png.
QString uniqueFilePath(QString path);

} // namespace zt
