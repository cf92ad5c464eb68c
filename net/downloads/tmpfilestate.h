#pragma once
// Temporary files of downloads: a new file with a unique name in a folder, and
// the remembered name, size and time of such a file, by which the program
// knows that a file is still exactly the one it wrote.

#include <QDateTime>
#include <QDir>
#include <QString>

class QFile;

namespace zt {

struct TmpFileState {
    QString fileName;
    qint64 size = 0;
    QDateTime lastModified;

    // Name, size and modification time as the file system has them (close the
    // file first).
    void setFromFile(const QFile &file);
    // A file of that name exists with exactly that size and time.
    bool isUnchanged() const;
};

// A new, empty file "ZT<pid>_<ms>[_<n>]<suffix>" in the folder, open for
// reading and writing, or null. It is created new (never an existing file or
// link) and only its owner may read or write it while it is written.
QFile *createUniqueTempFile(const QString &suffix, const QDir &folder);

// Opens the file at the QFile's name for reading and writing, creating it when
// missing, never through a link at that name, and private to the user (0600)
// from its creation on: a partial download is never readable by others. The
// contents are kept (the caller truncates when it needs to).
bool openPrivatePartialFile(QFile &file);

// A finished download renamed into place from its private temporary file gets
// the mode of a new file of the user (the umask's) and, in an elevated
// process, the grant of the data store's files.
void giveFinishedFileMode(const QString &path);

} // namespace zt
