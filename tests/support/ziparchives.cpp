#include "support/ziparchives.h"

#include "support/filetree.h"

#include "common/files/newziparchive.h"
#include "common/files/zipfiles.h"

#include <QFile>

namespace zt::test {

bool writeZipArchive(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    const QString source = path + QStringLiteral(".entry");
    NewZipArchive archive(path);
    QString error;
    if (!archive.open(&error))
        return false;
    for (const auto &entry : entries) {
        if (!writeTreeFile(source, entry.second) || !addFileToZip(archive.handle(), source, entry.first).isNull()) {
            QFile::remove(source);
            return false;
        }
    }
    QFile::remove(source);
    return archive.finish(&error);
}

} // namespace zt::test
