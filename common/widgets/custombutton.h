#pragma once
// Picture buttons that page scripts place on the page and later ask whether
// they were pressed. A source text beginning with ":" names a resource image,
// scaled to the given size; any other text is a caption drawn fitted into the
// built-in bulb image at that image's own size.
//
// Every button is registered in order of creation: its id is its place in the
// registry, counting 0, 1, 2 ... over the whole run and never reused. The
// registry owns nothing; a destroyed button leaves an empty slot, and an id of
// an empty slot or out of range names no button.

#include "common/dialogs/fittedlabeltext.h"

#include <QGraphicsPixmapItem>
#include <QString>

namespace zt {

class CustomButton : public QGraphicsPixmapItem {
public:
    CustomButton(int x, int y, int width, int height, const QString &source);
    ~CustomButton() override;

    int id() const { return m_id; }
    bool isPressed() const { return m_pressed; }
    void clearPressed() { m_pressed = false; }

    // The registered button with that id, or null.
    static CustomButton *buttonAt(int id);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // Marks the button pressed and keeps the press from the items below.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int m_id = -1;
    bool m_hasCaption = false;
    bool m_pressed = false;
    QString m_caption;
    // The caption as drawn: read and fitted once, not at every paint.
    FittedLabelText m_drawnCaption;
};

} // namespace zt
