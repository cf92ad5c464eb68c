/*
 * Keeps a foreground and a background colour button and a swap button in one widget and passes on
 * what the user does with them. The two buttons hold the colours; this class stores just which one
 * is selected. A click updates that flag and runs layoutButtons(), which derives sizes, positions
 * and frames from the flag and the widget's size. Dialog results are relayed as signals once the
 * dialog is enabled for a button.
 */
#include "common/widgets/fgbgcolchooser.h"

#include "common/widgets/fgbgcolchooserbutton.h"
#include "config/resourceinit.h"

#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>

namespace zt {

FgBgColChooser::FgBgColChooser(const QColor &foreground, const QColor &background)
    : QWidget(nullptr)
{
    // Comes before the pixmap below, which is read from a ":/" resource path and whose size fixes
    // that of the swap button.
    ensureResources();
    m_bg = new FgBgColChooserButton(background, this);
    m_fg = new FgBgColChooserButton(foreground, this);

    const QPixmap swapPicture(QStringLiteral(":/graphicstoolbox/resources/images/swap_col.png"));
    m_swap = new QPushButton(this);
    m_swap->setFlat(true);
    m_swap->setIcon(QIcon(swapPicture));
    m_swap->setIconSize(swapPicture.size());
    m_swap->setFixedSize(swapPicture.size());

    connect(m_fg, &QPushButton::clicked, this, &FgBgColChooser::slot_butFg_clicked, Qt::QueuedConnection);
    connect(m_bg, &QPushButton::clicked, this, &FgBgColChooser::slot_butBg_clicked, Qt::QueuedConnection);
    connect(m_swap, &QPushButton::clicked, this, &FgBgColChooser::slot_swapColors, Qt::QueuedConnection);

    layoutButtons();
}

QColor FgBgColChooser::fgColor() const
{
    return m_fg->color();
}

QColor FgBgColChooser::bgColor() const
{
    return m_bg->color();
}

void FgBgColChooser::setFgColor(const QColor &colour)
{
    m_fg->setColor(colour);
}

void FgBgColChooser::setBgColor(const QColor &colour)
{
    m_bg->setColor(colour);
}

void FgBgColChooser::setFgToolTip(const QString &text)
{
    m_fg->setToolTip(text);
}

void FgBgColChooser::setBgToolTip(const QString &text)
{
    m_bg->setToolTip(text);
}

void FgBgColChooser::setFgShortcut(const QKeySequence &keys)
{
    m_fg->setShortcut(keys);
}

void FgBgColChooser::enableFgColorDialog(const QString &title, QColorDialog::ColorDialogOptions options)
{
    m_fg->enableColorDialog(title, options);
    // The unique flag lets this be called again, say with a new title, without a second connection
    // that would report each choice twice.
    connect(m_fg, &FgBgColChooserButton::colorSetByUser, this, &FgBgColChooser::emit_fgColorSetByUser,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(m_fg, &FgBgColChooserButton::colorDialogCanceled, this, &FgBgColChooser::emit_colorDialogCanceled,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void FgBgColChooser::enableBgColorDialog(const QString &title, QColorDialog::ColorDialogOptions options)
{
    m_bg->enableColorDialog(title, options);
    connect(m_bg, &FgBgColChooserButton::colorSetByUser, this, &FgBgColChooser::emit_bgColorSetByUser,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(m_bg, &FgBgColChooserButton::colorDialogCanceled, this, &FgBgColChooser::emit_colorDialogCanceled,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void FgBgColChooser::slot_butFg_clicked()
{
    // A click on the button already selected skips the layout but still emits the signal.
    if (!m_fgSelected) {
        m_fgSelected = true;
        layoutButtons();
    }
    emit fgSelected();
}

void FgBgColChooser::slot_butBg_clicked()
{
    if (m_fgSelected) {
        m_fgSelected = false;
        layoutButtons();
    }
    emit bgSelected();
}

void FgBgColChooser::slot_swapColors()
{
    // Both colours are in place before the first signal, so a receiver reading fgColor() and
    // bgColor() sees the finished swap. setColor() emits nothing, hence the explicit signals.
    const QColor foreground = m_fg->color();
    m_fg->setColor(m_bg->color());
    m_bg->setColor(foreground);
    emit fgColorSetByUser();
    emit bgColorSetByUser();
}

void FgBgColChooser::emit_fgColorSetByUser()
{
    emit fgColorSetByUser();
}

void FgBgColChooser::emit_bgColorSetByUser()
{
    emit bgColorSetByUser();
}

void FgBgColChooser::emit_colorDialogCanceled()
{
    emit colorDialogCanceled();
}

void FgBgColChooser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void FgBgColChooser::layoutButtons()
{
    const int sw = m_swap->width();
    const int sh = m_swap->height();
    const int w = width();
    const int h = height();
    m_swap->move(w - sw, 0);

    FgBgColChooserButton *selected = m_fgSelected ? m_fg : m_bg;
    FgBgColChooserButton *other = m_fgSelected ? m_bg : m_fg;
    // The size must be set before setSelected(), which redraws the icon at the button's current
    // size. In a 60 x 50 widget with a 16 x 16 swap button, the selected button gets 44 x 34 and
    // the other 40 x 30.
    selected->setFixedSize(qMax(0, w - sw), qMax(0, h - sh));
    selected->setSelected(true);
    other->setFixedSize(qMax(0, w - sw - 4), qMax(0, h - sh - 4));
    other->setSelected(false);

    m_fg->move(0, 0);
    // Either offset makes the background button end at the bottom right corner: 20 + 40 = 60 when
    // unselected, 16 + 44 = 60 when selected.
    m_bg->move(m_fgSelected ? QPoint(sw + 4, sh + 4) : QPoint(sw, sh));
    m_fg->raise();
}

} // namespace zt
