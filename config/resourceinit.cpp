#include "config/resourceinit.h"

#include <QtGlobal>
#include <QDir>

static void resourceinitRegister()
{
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(itemicons);
    Q_INIT_RESOURCE(widgetimages);
    Q_INIT_RESOURCE(panelicons);
    Q_INIT_RESOURCE(script);
}

namespace zt {

void ensureResources()
{
    static const bool registered = (resourceinitRegister(), true);
    Q_UNUSED(registered);
}

} // namespace zt
