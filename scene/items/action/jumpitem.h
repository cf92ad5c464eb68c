#pragma once
// A jump ("jump" rows): an icon that turns the book to another page when
// clicked. Its src is a number: a page order (1 and more), -1 for the page
// shown before the current one, -999 for one step back in the page history;
// anything else makes an inert jump. prev_img may name one of five kind icons,
// which change only the picture.

#include "scene/items/action/actioniconitem.h"

namespace zt {

class JumpItem : public ActionIconItem {
    Q_OBJECT
public:
    JumpItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~JumpItem() override;

    static void initIcons();
    // The property editing of the row; item may be null where only the row is
    // at hand (content lists).
    static void editProperties(const FileItem &row, JumpItem *item);
    // The first item of that id on the window's page (or none) with its row
    // read afresh.
    static void editPropertiesById(int itemId);
    // The page order the click turns to; -1 for none.
    int targetOrd() const;

    void doAction(bool force) override;
    void updateToolTip() override;
    void addTypeMenuEntries() override;
    QPixmap defaultIcon() const override;

private:
    // The scene forgets the preview of this jump's page.
    void leaveHover();

    mutable QPixmap m_icon;

protected:
    void editPropertiesWith(const FileItem &row) override;
    bool sceneEvent(QEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};

} // namespace zt
