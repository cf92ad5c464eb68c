/*
 * Builds and orders resource stamps, and passes questions about the catalogue on to two installed
 * functions. Both lookups read the one static hooks object, which setResourceCatalogueHooks
 * replaces as a whole, so leaving a function empty there switches its answer off.
 */
#include "common/resources/resourcestamp.h"

#include <limits>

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
    if (a.kind != b.kind || a.version != b.version)
        return false;
    return a.kind == 1 || (a.size == b.size && a.time == b.time);
}

bool ResourceStamp::isOlderThan(const ResourceStamp &a, const ResourceStamp &b)
{
    if (!a.isValid())
        return b.isValid();
    if (!b.isValid())
        return false;
    if (a.version.date != b.version.date)
        return a.version.date < b.version.date;
    if (a.version.build != b.version.build)
        return a.version.build < b.version.build;
    // At equal versions the built-in stamp is never the older one, and a list is older than it.
    if (a.kind == 1)
        return false;
    if (b.kind == 1)
        return true;
    if (a.time != b.time)
        return a.time < b.time;
    if (a.kind == b.kind)
        return a.size < b.size;
    return a.kind < b.kind;
}

void ResourceStamp::setFromList(bool home, qint64 listSize, qint64 listTime, const BuildVersion &listVersion)
{
    // The upper bound is exclusive: 4294967295 bytes still fit, one more gives kind 0. Time and
    // version are stored either way.
    const bool fits = listSize > 0 && listSize < (qint64(1) << 32);
    kind = fits ? (home ? 3 : 2) : 0;
    size = fits ? quint32(listSize) : 0;
    time = listTime;
    version = listVersion;
}

ResourceStamp ResourceStamp::invalid()
{
    ResourceStamp s;
    // setFromList never pairs kind 2 with size 0, so no stamp it builds equals this one.
    s.kind = 2;
    s.size = 0;
    s.time = std::numeric_limits<qint64>::min();
    s.version.setInvalid();
    return s;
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
