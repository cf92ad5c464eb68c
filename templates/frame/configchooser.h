#pragma once
// The file dialog of every configurator's picture and sound choosers.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zt {

// The chosen file, empty when cancelled; lastFolder (lastImageFolder or
// lastAudioFolder) becomes the chosen file's folder.
QString chooseConfigFile(QWidget *parent, const QString &title, QString &lastFolder, const QString &filter);

// The same for several files (lastFolder becomes the first one's folder). The
// test seam's answer holds them one per line.
QStringList chooseConfigFiles(QWidget *parent, const QString &title, QString &lastFolder, const QString &filter);

// Test seam: answers the file dialogs instead (an empty function restores them).
using ConfigFileChooser = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
void setConfigFileChooserForTest(const ConfigFileChooser &chooser);

} // namespace zt
