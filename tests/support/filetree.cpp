/*
 * Writes and reads whole files and lists folder trees in a form that tests can compare.
 * QDirIterator promises no order, so both listings are sorted, and entry paths are relative to the
 * folder asked for.
 */
#include "support/filetree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>

namespace zt::test {

bool writeTreeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A folder that could not be made shows up here, as the file then fails to open; a short write
    // counts as a failure too.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readTreeFile(const QString &path)
{
    QFile f(path);
    // The marker keeps an unreadable file apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList filesBelow(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

QStringList treeSnapshot(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString line = QDir(folder).relativeFilePath(path) + QLatin1Char('|');
        // Links are tested first because isDir() follows them: a link to a folder would otherwise
        // be listed as a folder.
        if (info.isSymLink()) {
            line += QStringLiteral("link ") + info.symLinkTarget();
        } else if (info.isDir()) {
            line += QStringLiteral("folder");
        } else {
            QFile f(path);
            // Special entries such as pipes are not opened, which could block; their checksum is
            // that of no bytes.
            const QByteArray bytes = info.isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            line += QStringLiteral("file %1 %2 %3")
                        .arg(info.size())
                        .arg(info.lastModified().toMSecsSinceEpoch())
                        .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
        }
        out << line;
    }
    out.sort();
    return out;
}

} // namespace zt::test
