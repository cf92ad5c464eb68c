#include "common/resources/resourcestamp.h"

namespace zt {

namespace {
ResourceCatalogueHooks &resourcestampHooks()
{
    static ResourceCatalogueHooks hooks;
    return hooks;
}
} // namespace

ResourceStamp ResourceStamp::current()
{
    const ResourceCatalogueHooks &hooks = resourcestampHooks();
    return hooks.currentStamp ? hooks.currentStamp() : ResourceStamp();
}

bool ResourceStamp::equals(const ResourceStamp &a, const ResourceStamp &b)
{
    if (!a.isValid())
        return !b.isValid();
    if (a.kind != b.kind || a.timeHigh != b.timeHigh || a.timeLow != b.timeLow)
        return false;
    return a.kind == 1 || (a.word == b.word && a.size == b.size);
}

void setResourceCatalogueHooks(const ResourceCatalogueHooks &hooks)
{
    resourcestampHooks() = hooks;
}

std::optional<QStringList> listTemplateResourceFiles(const QString &templateName)
{
    const ResourceCatalogueHooks &hooks = resourcestampHooks();
    if (!hooks.templateFiles)
        return std::nullopt;
    return hooks.templateFiles(templateName);
}

} // namespace zt
