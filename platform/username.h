#pragma once

#include <QString>

namespace zt {

// The login name of the account the process runs under: the name of the
// effective user id from the user database, else $USER; empty when neither
// is known. The messages that speak of the Windows account show it.
QString windowsUserName();

} // namespace zt
