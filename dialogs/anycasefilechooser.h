#pragma once
// The open-file chooser of the dialogs, whose filters match file names in any
// letter case ("*.glb" also finds "MODEL.Glb").

#include <QString>
#include <QStringList>

class QWidget;

namespace zt {

// The chosen file's path, empty when cancelled.
QString chooseFileAnyCase(QWidget *parent, const QString &title, const QString &folder, const QString &filter);
// The same for several files; empty when cancelled.
QStringList chooseFilesAnyCase(QWidget *parent, const QString &title, const QString &folder, const QString &filter);

} // namespace zt
