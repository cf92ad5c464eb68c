#pragma once
// The version of the program's resources list (the catalogue of template
// players and other resource files the self-update keeps up to date), and the
// names a template takes from it. The self-update's resource catalogue installs
// both answers; until it exists there is no stamp (kind 0) and no list.

#include "common/resources/buildversion.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace zt {

// Which list of resources a process uses (24 bytes in the shared record):
// its kind, the list file's size and time, and the build it belongs to.
struct ResourceStamp {
    quint16 kind = 0; // 1 built-in, 2 data root's list, 3 home root's list; else none
    quint32 size = 0; // bytes of the list file (kinds 2 and 3)
    qint64 time = 0; // ms since the epoch: the list file's time or when it was fetched
    BuildVersion version;

    bool isValid() const { return kind >= 1 && kind <= 3; }
    // The stamp of the resources list in use now.
    static ResourceStamp current();
    // Without a known kind in a: whether b has none either. Otherwise equal
    // kinds and versions and, unless built-in, equal sizes and times.
    static bool equals(const ResourceStamp &a, const ResourceStamp &b);
    // Orders by version, then built-in before lists, then time, size and kind.
    static bool isOlderThan(const ResourceStamp &a, const ResourceStamp &b);
    // Kind 2 (3 for the home root) with the list's size, time and version;
    // kind 0 when the size is 0 or does not fit 32 bits.
    void setFromList(bool home, qint64 listSize, qint64 listTime, const BuildVersion &listVersion);
    // Kind 2, size 0, the smallest time, version {10, 10}: equal to no real load.
    static ResourceStamp invalid();
};

struct ResourceCatalogueHooks {
    std::function<ResourceStamp()> currentStamp;
    // The player files of a template ("tmpl8") that come from the resources;
    // none when the list cannot be had.
    std::function<std::optional<QStringList>(const QString &templateName)> templateFiles;
};
void setResourceCatalogueHooks(const ResourceCatalogueHooks &hooks);

// None while the catalogue is not there.
std::optional<QStringList> listTemplateResourceFiles(const QString &templateName);

} // namespace zt
