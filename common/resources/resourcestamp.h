#pragma once
// The version of the program's resources list (the catalogue of template
// players and other resource files the self-update keeps up to date), and the
// names a template takes from it. The self-update's resource catalogue installs
// both answers; until it exists there is no stamp (kind 0) and no list.

#include <QStringList>
#include <functional>
#include <optional>

namespace zt {

struct ResourceStamp {
    quint16 kind = 0; // 1 to 3 valid; 0 and 4 on: no stamp
    qint32 word = 0;
    qint64 size = 0;
    quint32 timeHigh = 0; // compared first
    quint32 timeLow = 0;

    bool isValid() const { return kind >= 1 && kind <= 3; }
    // The stamp of the resources list in use now.
    static ResourceStamp current();
    // Without a valid kind in a: whether b has none either. Otherwise equal
    // kinds and time words and, unless the kind is 1, equal word and size.
    static bool equals(const ResourceStamp &a, const ResourceStamp &b);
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
