#pragma once
// One edited picture that the save writes into the item's files: the item, its
// picture fields as they were when the picture was edited, which of its files
// the picture replaces, and the newest painted version as PNG bytes.

#include "document/records/fileitemcache.h"

#include <QByteArray>
#include <QList>

namespace zt {

struct PictureWork {
    enum Kind { HighRes = 0, Main = 1, LowRes = 2 };

    int itemId = -1;
    FileItemCache item;
    Kind kind = Main;
    QByteArray png;
    // The stored size of the item's normal picture (high-res entries scale to it).
    int width = 0;
    int height = 0;
};

} // namespace zt
