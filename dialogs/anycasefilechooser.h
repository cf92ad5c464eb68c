#pragma once
// The open-file chooser of the dialogs, whose filters match file names in any
// letter case ("*.glb" also finds "MODEL.Glb").

#include <QString>

class QWidget;

namespace zt {

// The chosen file's path, empty when cancelled.
QString chooseFileAnyCase(QWidget *parent, const QString &title, const QString &folder, const QString &filter);

} // namespace zt
