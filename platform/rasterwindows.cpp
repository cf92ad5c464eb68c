#include "platform/rasterwindows.h"

#include <QCoreApplication>

namespace zt {

void useRasterWindows()
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}

} // namespace zt
