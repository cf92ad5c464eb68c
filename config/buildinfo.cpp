/*
 * Hands out the build's label and number, fixed at compile time.
 */
#include "config/buildinfo.h"

#include "buildlabel.h"

namespace zt {

QString buildLabel() { return QStringLiteral(ZT_BUILD_LABEL_TEXT); }

int buildNumber() { return ZT_BUILD_NUMBER; }

} // namespace zt
