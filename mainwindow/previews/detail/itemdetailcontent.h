#pragma once
// One item of "Detail položky" shown as a picture or as HTML: the item's
// column values and what was loaded for them (the picture and its natural
// size, or the HTML and the width to lay it out at), with the state of the
// full-resolution step and the count that marks the item deleted or undone
// away while the window is open.

#include "document/records/fileitem.h"

#include <QPixmap>
#include <QSizeF>
#include <QString>

class QGraphicsItem;

namespace zt {

class ItemDetailContent {
public:
    explicit ItemDetailContent(const FileItem &row);
    ItemDetailContent(const QString &type, int id, const QString &src, const QString &highresImg,
                      const QString &createdBy, const QString &prevImg, int albumId, const QString &name,
                      const QString &brushColor, const QString &penColor, bool home);

    void assign(const QString &type, int id, const QString &src, const QString &highresImg,
                const QString &createdBy, const QString &prevImg, int albumId, const QString &name,
                const QString &brushColor, const QString &penColor, bool home);
    // (Re)loads the picture or the HTML for the type.
    void load();
    // The caption: the name, without its album index for an album member.
    QString label() const;
    bool isExcluded() const { return exclusionCount != 0; }

    // Pictures are loaded within this size until the window needs more.
    static constexpr int reducedWidth = 1600;
    static constexpr int reducedHeight = 1200;

    int id = 0;
    QString createdBy;
    QString type;
    QString src;
    QString highresImg;
    QString prevImg;
    int albumId = 0;
    QString name;
    QString brushColor;
    QString penColor;
    bool home = false;
    int exclusionCount = 0;
    // 0 load within the reduced size, 1 load the full resolution, -1 the full
    // resolution is loaded, -2 no such step for this kind.
    signed char resolutionState = 0;
    // 't' HTML in a web item, 'i' picture from a file, 'm' formula, 0 nothing.
    char kind = 0;
    QGraphicsItem *sceneItem = nullptr;
    QString html;
    int preferredPageWidth = 1;
    QPixmap picture;
    int naturalWidth = 1;
    int naturalHeight = 1;
    QSizeF shownSize;
    QSizeF zoomBaseSize;
    bool valid = false;
    // The file is not here yet; its download was asked for.
    bool missing = false;
    // The picture was scaled down to the reduced size on loading.
    bool reduced = false;
};

} // namespace zt
