#include "common/files/savefile.h"

#include "common/files/diskfull.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace zt {

namespace {

// The reason of a failed write: a full disk named as such, with the folder.
QString savefileReason(const QSaveFile &file, int systemError)
{
    if (isDiskFullError(systemError))
        return diskFullText(QFileInfo(file.fileName()).absolutePath());
    return file.errorString();
}

} // namespace

bool commitSaveFile(QSaveFile &file, QString *error)
{
    if (!file.isOpen()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const int reason = errno;
        if (error)
            *error = savefileReason(file, reason);
        file.cancelWriting();
        file.commit(); // discards the temporary file after cancelWriting
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        const int reason = errno;
        if (error)
            *error = savefileReason(file, reason);
        return false;
    }
    return true;
}

bool saveFileWhole(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int reason = errno;
        if (error)
            *error = savefileReason(file, reason);
        return false;
    }
    errno = 0;
    if (file.write(data) != data.size()) {
        const int reason = errno;
        if (error)
            *error = savefileReason(file, reason);
        file.cancelWriting();
        file.commit();
        return false;
    }
    return commitSaveFile(file, error);
}

} // namespace zt
