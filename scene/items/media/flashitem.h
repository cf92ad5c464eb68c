#pragma once
// The page item that stands for a Flash animation ("flash" rows); a click opens
// its file in the program's browser window. It shows the row's preview
// picture, or the symbol of its kind tinted by who made the item.

#include "scene/items/graphicsfilepixmapitem.h"

namespace zt {

class FlashItem : public GraphicsFilePixmapItem {
    Q_OBJECT
public:
    FlashItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);

    // The plain and tinted symbols; made once, before the first item.
    static void initSymbolPixmaps();

    // The click action; force runs it also on a deactivated item.
    void doAction(bool force) override;
    void applyRow(const FileItem &row, bool write) override;
    void addTypeMenuEntries() override;
    QPixmap defaultIcon() const override;
    // Whether the item's files are in the home copy: -1 until first asked.
    int filesPresent() const { return m_filesPresent; }

public slots:
    void editProp();

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int m_filesPresent = -1;
};

// Opens the Flash file of an item in the program's browser window (the home
// copy when home is set or the item's files are there; filesPresent keeps that
// answer, -1 until asked). Tells the user and answers false when the file
// cannot be read.
bool openFlashFile(bool home, const QString &src, const QString &createdBy, int id, int &filesPresent);

} // namespace zt
