#pragma once
// One item of the search game as its configurator keeps it: the page object's
// row, the value that names it, the marks of its highlight, detail and label
// objects (-1 for none) and whether the object is raised while it is asked.

#include "document/records/fileitem.h"

#include <QString>

namespace zt {

struct Game2Entry {
    FileItem item;
    QString value;
    int highlightMark = -1;
    int detailMark = -1;
    int labelMark = -1;
    bool moveLayer = false;
};

} // namespace zt
