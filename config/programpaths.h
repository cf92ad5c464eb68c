#pragma once
#include <QString>

namespace zt {

// The program folder: where zt3 and its resources, translations and plugins lie.
// It is the application's folder unless set otherwise (tests run the program
// code from a folder tree of their own).
QString programFolder();
void setProgramFolder(const QString &folder);

// The configuration file, always addressed relative to the working folder:
// the program is started with its own folder as the working folder.
inline QString iniFilePath() { return QStringLiteral("../zt.ini"); }

} // namespace zt
