/*
 * Passes the class name from a page click on as a signal.
 */
#include "dialogs/stylepreview/showstylesjs.h"

namespace zt {

ShowStylesJS::ShowStylesJS() : QObject(nullptr) {}

void ShowStylesJS::f(QString style)
{
    emit cssStyleSelected(style);
}

} // namespace zt
