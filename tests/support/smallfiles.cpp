/*
 * Writes and reads back whole fixture files; an empty file reads as empty bytes, which keeps it
 * distinct from the marker for an unreadable one.
 */
#include "support/smallfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zt::test {

void writeSmallFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray readSmallFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace zt::test
