/*
 * Keeps an override of the program folder in one static string, which programFolder tries before
 * the application's own directory.
 */
#include "config/programpaths.h"

#include <QCoreApplication>
#include <QDir>

namespace zt {

namespace {
QString &programpathsFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    const QString &set = programpathsFolder();
    if (!set.isEmpty())
        return set;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    // cleanPath leaves an empty text empty, so setting "" drops the override.
    QString f = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    programpathsFolder() = f;
}

} // namespace zt
