#pragma once
// What the four icon items of media (Flash, sound, video, album) share: the
// symbol tinted by who made the item, and applying an edited row.

#include "document/records/fileitem.h"

#include <QPixmap>

namespace zt {

class GraphicsFilePixmapItem;

// The four symbols of one kind of icon item.
struct IconMediaSymbols {
    QPixmap plain;
    QPixmap red;
    QPixmap green;
    QPixmap blue;
    bool made = false;
};

// Makes the tinted copies of the symbol resource once.
void makeIconMediaSymbols(IconMediaSymbols &symbols, const QString &resource);
// The symbol for an item of that author: blue for none, plain for the
// document's author, green for the signed-in login, red for anybody else.
QPixmap iconMediaSymbolFor(const IconMediaSymbols &symbols, const QString &author);

// With write, the changed position (unless the stored row ignores moves), size,
// angle and layer go to the document; the live item (may be null) takes them,
// its icon resized to the new width keeping the picture's proportions.
void applyIconMediaRow(const FileItem &row, GraphicsFilePixmapItem *item, bool write);

} // namespace zt
