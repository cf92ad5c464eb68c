/*
 * Draws a button's colour as an icon filling the whole button and lets the user change it through
 * a modal dialog. Colour and selection setters both end in repaintIcon(), which rebuilds the
 * picture from the current state and size.
 */
#include "common/widgets/fgbgcolchooserbutton.h"

#include "common/dialogs/modaldialogs.h"

#include <QPainter>
#include <QPixmap>

namespace zt {

FgBgColChooserButton::FgBgColChooserButton(const QColor &colour, QWidget *parent)
    : QPushButton(parent)
    , m_color(colour)
{
    setFlat(true);
    repaintIcon();
}

void FgBgColChooserButton::setColor(const QColor &colour)
{
    m_color = colour;
    repaintIcon();
}

void FgBgColChooserButton::setSelected(bool selected)
{
    m_selected = selected;
    repaintIcon();
}

void FgBgColChooserButton::enableColorDialog(const QString &title, QColorDialog::ColorDialogOptions options)
{
    m_colorDialogEnabled = true;
    m_dialogTitle = title;
    m_dialogOptions = options;
}

// Resizing does not call this, so whoever changes the button's size must follow with setSelected()
// or setColor().
void FgBgColChooserButton::repaintIcon()
{
    const int w = width();
    const int h = height();
    setIconSize(QSize(w, h));
    const QSize pictureSize = m_selected ? QSize(w - 4, h - 4) : QSize(w, h);
    if (pictureSize.width() <= 0 || pictureSize.height() <= 0) {
        setIcon(QIcon());
        return;
    }

    QPixmap picture(pictureSize);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        // An invalid QColor still reports full alpha, so both tests are needed. A partly
        // transparent colour is blended with the white.
        if (m_color.isValid() && m_color.alpha() > 0) {
            painter.setPen(m_color);
            painter.setBrush(m_color);
            // The one-pixel outline adds a pixel to each dimension, so the -1 makes the rectangle
            // cover the picture exactly.
            painter.drawRect(0, 0, pictureSize.width() - 1, pictureSize.height() - 1);
        } else {
            // No colour: a black cross over the white.
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(0, 0, pictureSize.width(), pictureSize.height());
            painter.drawLine(0, pictureSize.height(), pictureSize.width(), 0);
        }
    }

    if (!m_selected) {
        setIcon(QIcon(picture));
        return;
    }
    // A 44 x 34 button has a 40 x 30 picture here; drawn at (2, 2), it leaves two yellow pixels on
    // each side.
    QPixmap framed(w, h);
    framed.fill(Qt::yellow);
    {
        QPainter painter(&framed);
        painter.drawPixmap(2, 2, picture);
    }
    setIcon(QIcon(framed));
}

void FgBgColChooserButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPushButton::mouseDoubleClickEvent(event);
    if (!m_colorDialogEnabled)
        return;
    const QColor chosen = modalGetColor(m_color, this, m_dialogTitle, m_dialogOptions);
    if (chosen.isValid()) {
        // Stored before the signal, so a receiver can already read the new colour.
        setColor(chosen);
        emit colorSetByUser();
    } else {
        emit colorDialogCanceled();
    }
}

} // namespace zt
