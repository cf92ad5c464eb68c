#pragma once
// The name shown for a login.

#include "config/currentlogin.h"

#include <QString>
#include <functional>

namespace zt {

// The name shown for the record's login: what the installed provider answers
// (the account code gives the cached name of a remembered account, the open
// document the name from its users table), else the login itself.
QString userDisplayName(const CurrentLogin &record);

// A provider answers the display name for a record, or an empty text when it
// does not know the login. Only one is installed at a time; an empty function
// removes it. The account and document code install theirs when they start,
// chaining to the one they replace when both should be asked.
using UserDisplayNameProvider = std::function<QString(const CurrentLogin &record)>;
void setUserDisplayNameProvider(UserDisplayNameProvider provider);
UserDisplayNameProvider userDisplayNameProvider();

} // namespace zt
