#pragma once
// The machine-wide configuration file zt.ini ("../zt.ini", group "ztcfg").

#include <QString>

namespace zt {

// The trimmed text of a key of zt.ini, read anew on every call; from the built-in
// default ":/ini/zt.ini" when "../zt.ini" is not a file. Empty when absent.
QString iniValue(const QString &key);

} // namespace zt
