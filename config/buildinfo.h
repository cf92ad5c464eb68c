#pragma once
#include <QString>

namespace zt {

// The fixed 25-character label that names this build; its first word is the
// decimal build number.
QString buildLabel();
int buildNumber();

} // namespace zt
