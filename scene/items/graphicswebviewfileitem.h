#pragma once
// The display base of stored items that show HTML (texts, web content and
// exercise players, QR codes, 3D models, SVG pictures): the tuned web view
// joined with the stored-row part. The context menu is the subclass's.

#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicswebviewopt.h"

#include <QSharedPointer>
#include <QStringList>

namespace zt {

class ItemNetworkAccess;

class GraphicsWebViewFileItem : public GraphicsWebViewOpt, public GraphicsFileItem {
    Q_OBJECT
public:
    // A page given (one without a view) is shown in place of a new one.
    GraphicsWebViewFileItem(QGraphicsView *view, const FileItem &row, bool alwaysCached,
                            QGraphicsItem *parent = nullptr, QWebPage *page = nullptr);
    ~GraphicsWebViewFileItem() override;

    bool firstResizeSeen() const { return m_firstResizeSeen; }

    // The folders the web view of an item may read files from: the media folder
    // of the open document its row points to (home or not); none without one.
    static QStringList itemReadableFolders(bool home);
    // The network access the item's page asks (shared with the items of its folder).
    ItemNetworkAccess *networkAccess() const { return m_network.data(); }

public slots:
    void slot_updateOverstrike();

protected slots:
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    QSharedPointer<ItemNetworkAccess> m_network;
    bool m_firstResizeSeen = false;
};

// The base of stored items that draw themselves with a plain graphics item.
class GraphicsFileItemGI : public QObject, public QGraphicsItem, public GraphicsFileItem {
    Q_OBJECT
public:
    GraphicsFileItemGI(QGraphicsView *view, const FileItem &row);

    virtual void resizeTo(int width, int height) = 0;
    // Rebuilds the overlay the item draws; nothing here.
    virtual void rebuild();

    // "Deaktivovat", made by the subclass's menu.
    QAction *deactivateAction = nullptr;

public slots:
    void slot_updateOverstrike();

private slots:
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void setIsDeact();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};

} // namespace zt
