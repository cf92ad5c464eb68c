#pragma once
// A note ("note" rows, except editable text notes): an icon whose src is a
// message (HTML or plain text); a click opens the item's detail window.

#include "scene/items/action/actioniconitem.h"

namespace zt {

class NoteItem : public ActionIconItem {
    Q_OBJECT
public:
    NoteItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);

    static void initIcons();
    // The property editing of the row; item may be null where only the row is
    // at hand (content lists).
    static void editProperties(const FileItem &row, NoteItem *item);

    void addTypeMenuEntries() override;
    QPixmap defaultIcon() const override;

public slots:
    // Edits the note's text in the window's rich-text editor and stores it.
    void editHtml();

protected:
    void editPropertiesWith(const FileItem &row) override;
};

} // namespace zt
