/*
 * Prepares files around the program at start: it writes a default configuration when none is
 * usable and adds a folder to the Flash Player trust list. Both steps give up quietly on failure
 * and leave what is already on disk.
 */
#include "mainwindow/setup/startuphelpers.h"

#include "common/files/deviceio.h"
#include "common/files/savefile.h"
#include "config/programpaths.h"
#include "config/resourceinit.h"
#include "config/userpreffunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zt {

void ensureConfigFile()
{
    const QFileInfo info(iniFilePath());
    if (info.exists() && info.size() > 0)
        return;
    ensureResources();
    QString text = readTextFile(QStringLiteral(":/ini/zt.ini"));
    if (text.isNull())
        return;
    // The built-in text is expected with bare line feeds: "a\nb" becomes "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!saveFileWhole(iniFilePath(), text.toUtf8()))
        return;
    reloadPrefs();
}

void trustFolderForFlashPlayer(const QString &folder)
{
    const QString appData = qEnvironmentVariable("APPDATA");
    if (appData.isEmpty())
        return;
    const QString trustDir = appData + QStringLiteral("/Macromedia/Flash Player/#Security/FlashPlayerTrust");
    QDir().mkpath(trustDir);
    const QString path = trustDir + QStringLiteral("/myTrustFile.cfg");

    QByteArray old;
    QFile file(path);
    if (file.exists()) {
        // An existing list that cannot be read ends the call, since saving then would replace its
        // other entries with this one.
        if (!file.open(QIODevice::ReadOnly))
            return;
        old = file.readAll();
        file.close();
    }
    const QString entry = QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath());
    QString oldText = QString::fromUtf8(old);
    oldText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = oldText.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.trimmed() == entry)
            return;
    }
    // The new entry goes on a line of its own.
    QByteArray data = old;
    // An unended last line would swallow the entry: "C:\a" becomes "C:\a", line feed, "D:\b", line
    // feed.
    if (!data.isEmpty() && !data.endsWith('\n') && !data.endsWith('\r'))
        data += '\n';
    data += entry.toUtf8() + '\n';
    saveFileWhole(path, data);
}

bool isShareFolderPath(const QString &path)
{
    return path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\"));
}

} // namespace zt
