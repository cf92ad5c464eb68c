#pragma once
// The source part of an item row: type, source path, pictures and the home flag.

#include <QString>

namespace zt {

struct FileItemCache {
    QString type;        // "image", "text", "web", "script", ...
    QString src;         // media path, resource path, address, or the script of script items
    QString highresImg;  // high-resolution picture of picture items
    QString prevImg;     // preview picture of items that are no pictures themselves
    bool home = false;   // the source lies in the user's home area

    FileItemCache() = default;
    FileItemCache(const QString &type, const QString &src, const QString &highresImg,
                  const QString &prevImg, bool home);

    // One debug message per field.
    void dump() const;
};

} // namespace zt
