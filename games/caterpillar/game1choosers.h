#pragma once
// The file choosers of the caterpillar configurator and its level editor: the
// chosen files taken into the game through the program's media import, their
// folders remembered as the next start folders.

#include <QDir>
#include <QString>
#include <QStringList>

class QWidget;

namespace zt {

// "Zvol obrázky": several pictures; the stored paths of those that load as
// pictures and are taken, in the order chosen; empty when cancelled.
QStringList game1ChooseImageFiles(QWidget *parent, const QDir &gameDir);

// One picture under the title; its stored path, empty when cancelled or when
// the file is no picture. chosen, when given, tells whether a file was chosen.
QString game1ChooseImageFile(QWidget *parent, const QDir &gameDir, const QString &title, bool *chosen = nullptr);

// "Zvol zvukový soubor": the stored path of the sound, empty when cancelled.
QString game1ChooseSoundFile(QWidget *parent, const QDir &gameDir);

} // namespace zt
