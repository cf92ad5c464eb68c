#pragma once
// The text of a "note" row made with the text tool ("prev_img" "N"), edited
// directly on the page: a double click starts editing, and the HTML of Qt's text
// document is stored as the row's source when the item loses the keyboard
// focus. The row's pen colour may carry a default style ("font-size:24px;
// color:rgb(255,0,0); font-family:Arial"); styles inside the HTML win over it.
// Pictures in the HTML come only from the document's media folders. A note of
// the web service (a negative id) is plain text: its markup shows as written.

#include "scene/items/graphicsfileitem.h"

#include <QColor>
#include <QFont>
#include <QGraphicsTextItem>

namespace zt {

// The default style a pen colour text gives; unset parts stay unset.
struct EditableTextStyle {
    int pixelSize = 0; // 0: none
    QColor colour;     // invalid: none
    QString family;    // empty: none
};
// Reads the declarations; families are looked up among the installed ones.
EditableTextStyle parseEditableTextStyle(const QString &text, const QStringList &installedFamilies);

class EditableTextItem : public QGraphicsTextItem, public GraphicsFileItem {
    Q_OBJECT
public:
    // The parent is not used: the item is made without one.
    EditableTextItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~EditableTextItem() override;

    // Puts a newly made item into editing, as a double click would; an item
    // whose row has no id yet is not edited.
    static void startEditing(EditableTextItem *item);
    bool isEditing() const { return textInteractionFlags() != Qt::NoTextInteraction; }

    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;

public slots:
    void slot_updateOverstrike();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    bool handScrolling() const;
    void endEditing();
};

} // namespace zt
