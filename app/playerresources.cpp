#include "app/playerresources.h"

#include "net/resources/playercatalogue.h"
#include "scene/items/media/webitem.h"

namespace zt {

void installProgramPlayers()
{
    installPlayerCatalogue();
    WebItem::setTemplatePageReader(mapResourcePath);
}

} // namespace zt
