/*
 * Only "image" and "web" items get their region text parsed; any other type returns false before
 * that, and hasAnswerContent decides the rest.
 */
#include "scene/items/answerimagemaps.h"

#include "document/regions/answerimages.h"
#include "document/regions/imagemaptext.h"

namespace zt {

bool hasAnswerImageMaps(const QString &type, const QString &regionText)
{
    if (type != QLatin1String("image") && type != QLatin1String("web"))
        return false;
    ImageMapTextList list;
    list.fromRegionText(regionText);
    return hasAnswerContent(list);
}

} // namespace zt
