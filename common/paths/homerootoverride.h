#pragma once
// The local server process learns the home root from its main program instead
// of computing it.

#include <QString>

namespace zt {

void setHomeRoot(const QString &path);

} // namespace zt
