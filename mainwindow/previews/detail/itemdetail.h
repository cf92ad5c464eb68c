#pragma once
// "Detail položky": one page item, or the items of an image map's regions one
// after another, shown enlarged in a free window of its own. Pictures are
// fitted with their caption, texts and notes appear in a web view, groups of
// items (and 3D models, QR codes, pictures with answer maps) are rebuilt live in
// the window's scene. The window zooms, pans and can be drawn on; no stroke
// reaches the document. It follows the document's item changes through the
// main window, which keeps the list of open windows. GUI thread only.

#include "mainwindow/previews/detail/detaildialog.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

class QGraphicsItem;
class QGraphicsView;

namespace zt {

class FileItem;
class FreeHandScene;

// An item given by its column values (the media list opens one so).
struct ItemDetailValues {
    QString type;
    int id = 0;
    QString src;
    QString highresImg;
    QString createdBy;
    QString prevImg;
    int albumId = 0;
    QString name;
    QString brushColor;
    QString penColor;
    bool home = false;
    QString region;
};

// One region of an image map: (item id, role) pairs; role 0 an item to show,
// role 2 the region's sound.
using ItemDetailDescription = QList<QPair<int, int>>;

class ShowItemDetail : public DetailDialog {
    Q_OBJECT
public:
    // A page item: its stored row and the view it lies in come from the item.
    explicit ShowItemDetail(QGraphicsItem *item);
    explicit ShowItemDetail(const ItemDetailValues &values);
    // One entry per description that shows something, starting at the entry
    // of the description at startIndex (the first entry when that one gave none).
    ShowItemDetail(const QList<ItemDetailDescription> &descriptions, int startIndex);
    ~ShowItemDetail() override;

    // The window built no entry; it deletes itself on the next pass of the
    // event loop and is never shown.
    bool isEmpty() const;
    // The keys of all entries joined by "#" ("12:0", "5:0,7:0,9:2#...").
    QString keyText() const;
    // The key of the entry shown.
    QString currentEntryKey() const;
    // No entry holds a content whose item is deleted or undone away.
    bool hasNoExcludedContent() const;
    // The scene of the entry shown (what page scripts draw into); null when none.
    FreeHandScene *currentScene() const;

    static bool showsItemScene(const QString &type, const QString &region);

    // The document's item changes, passed on by the main window to every open
    // window. None of them closes the window.
    void itemTypeChanged(int id, const QString &type);
    void itemPreviewChanged(int id, bool home, const QString &prevImg);
    void itemAlbumChanged(int id, int albumId);
    void itemNameChanged(int id, const QString &name);
    void itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg);
    void itemBrushColorChanged(int id, const QString &colour);
    void itemPenColorChanged(int id, const QString &colour);
    void itemRowChanged(const FileItem &row);
    void itemDeleted(int id);
    void itemUndeleted(int id);
    void itemRowRemoved(int id);
    void itemRowRestored(int id);
    void itemFilesArrived(int id);
    void collectShownItemIds(QSet<int> &ids) const;

    void undoDrawing() override;
    void setDrawingTool(int tool) override;
    void prepareZoom() override;
    bool finishZoom() override;

signals:
    void cancelled();

    // The rest (form, entries, rendering, overlay, slots) is the window's own.
};

} // namespace zt
