#include "common/files/savefile.h"

#include <QSaveFile>

namespace zt {

bool commitSaveFile(QSaveFile &file, QString *error)
{
    if (!file.isOpen()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        file.commit(); // discards the temporary file after cancelWriting
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool saveFileWhole(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        file.commit();
        return false;
    }
    return commitSaveFile(file, error);
}

} // namespace zt
