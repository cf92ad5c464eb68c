/*
 * Asks for one file or several and remembers the answer's folder in the caller's lastFolder, which
 * a cancelled choice leaves alone. Both functions prefer the chooser stored in configchooserSeam,
 * when one is set, over the real dialogs.
 */
#include "templates/frame/configchooser.h"

#include "dialogs/anycasefilechooser.h"

#include <QFileInfo>

namespace zt {

namespace {
ConfigFileChooser configchooserSeam;
}

void setConfigFileChooserForTest(const ConfigFileChooser &chooser)
{
    configchooserSeam = chooser;
}

QString chooseConfigFile(QWidget *parent, const QString &title, QString &lastFolder, const QString &filter)
{
    const QString chosen = configchooserSeam ? configchooserSeam(parent, title, lastFolder, filter)
                                             : chooseFileAnyCase(parent, title, lastFolder, filter);
    if (!chosen.isEmpty())
        lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

QStringList chooseConfigFiles(QWidget *parent, const QString &title, QString &lastFolder, const QString &filter)
{
    // Skipping empty parts turns an empty answer into an empty list instead of a list with one
    // empty string, so first() below is reached only with a real path.
    const QStringList chosen = configchooserSeam
                                   ? configchooserSeam(parent, title, lastFolder, filter)
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   : chooseFilesAnyCase(parent, title, lastFolder, filter);
    if (!chosen.isEmpty())
        lastFolder = QFileInfo(chosen.first()).absolutePath();
    return chosen;
}

} // namespace zt
