/*
 * Fills a tool bar with controls for pen colour, pen width and fill colour, and reports changes by
 * signals. The chooser holds both colours and the slider the width, so the getters read the
 * widgets and no second copy has to be kept in step. Colours from the chooser, the palette strip
 * and the palette button's dialog all pass through setPenColor or setBrushColor, which update the
 * chooser and emit the change. penSideSelected remembers the side chosen last and so decides where
 * a palette colour goes. ColPalToolBarSimple answers the dot button's signal with a colour dialog.
 */
#include "common/widgets/colpaltoolbar.h"

#include "common/widgets/colorpalette.h"
#include "common/widgets/fgbgcolchooser.h"
#include "common/dialogs/modaldialogs.h"
#include "config/resourceinit.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

namespace zt {

namespace {

QWidget *colpaltoolbarSpacer()
{
    auto *spacer = new QWidget;
    spacer->setFixedSize(4, 4);
    return spacer;
}

QString colpaltoolbarWidthTip(int width)
{
    return QObject::tr("Síla tahu ") + QString::number(width) + QStringLiteral("px");
}

} // namespace

ColPalToolBar::ColPalToolBar(QToolBar *bar, bool horizontal) : QObject(nullptr), toolBar(bar)
{
    ensureResources();
    toolBar->setContextMenuPolicy(Qt::NoContextMenu);

    m_penDotButton = new QToolButton;
    m_penDotButton->setToolTip(tr("Výběr barvy tahu"));

    widthSlider = new QSlider(Qt::Horizontal);
    widthSlider->setFixedSize(30, 24);
    widthSlider->setRange(1, 22);
    widthSlider->setValue(8);
    widthSlider->setPageStep(4);
    // valueChanged is not connected yet, so the first tooltip is set by hand, just as the first
    // dot is drawn by hand below.
    widthSlider->setToolTip(colpaltoolbarWidthTip(8));

    m_chooser = new FgBgColChooser(Qt::black, Qt::gray);
    m_chooser->setFixedSize(30, 30);
    m_chooser->setFgToolTip(tr("Výběr barvy tahu,\nklávesa C"));
    m_chooser->setFgShortcut(QKeySequence(QStringLiteral("C")));
    m_chooser->setBgToolTip(tr("Výběr barvy výplně"));
    const QColorDialog::ColorDialogOptions dialogOptions =
        QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog;
    m_chooser->enableFgColorDialog(tr("Barva tahu"), dialogOptions);
    m_chooser->enableBgColorDialog(tr("Barva výplně"), dialogOptions);

    m_palette = new ColorPalette;
    m_palette->loadCustomColors();
    if (horizontal) {
        m_palette->makeHorizontal();
        // 18 cells of 30 pixels make 540.
        m_palette->setFixedSize(540, 30);
    } else {
        m_palette->makeVertical();
        m_palette->setFixedSize(30, 540);
    }

    m_paletteButton = new QToolButton;
    m_paletteButton->setIcon(QIcon(QStringLiteral(":/panel/resources/images/colpal.png")));
    m_paletteButton->setFixedSize(30, 30);

    m_dotPixmap = new QPixmap(22, 22);
    // Has to follow the creation of the slider, the chooser and the dot button: it reads the width
    // and colour from the first two and sets the icon of the third.
    drawPenDot();

    // addWidget gives the tool bar ownership of these parentless widgets, which is why the
    // destructor deletes just the pixmap.
    toolBar->addWidget(m_penDotButton);
    toolBar->addWidget(widthSlider);
    toolBar->addWidget(colpaltoolbarSpacer());
    toolBar->addWidget(m_chooser);
    toolBar->addWidget(colpaltoolbarSpacer());
    toolBar->addWidget(m_paletteButton);
    toolBar->addWidget(m_palette);

    connect(toolBar, &QToolBar::orientationChanged, this, &ColPalToolBar::slot_orientationChanged);
    connect(m_penDotButton, &QToolButton::clicked, this, &ColPalToolBar::slot_selPenColorDot_clicked);
    connect(widthSlider, &QSlider::valueChanged, this, &ColPalToolBar::slot_selPenWidth_valueChanged);
    connect(m_palette, &ColorPalette::colorSelected, this, &ColPalToolBar::slot_colorSelected);
    connect(m_paletteButton, &QToolButton::clicked, this, &ColPalToolBar::slot_paletteButton_clicked);
    connect(m_chooser, &FgBgColChooser::fgSelected, this, &ColPalToolBar::slot_selPenColor_clicked);
    connect(m_chooser, &FgBgColChooser::bgSelected, this, &ColPalToolBar::slot_selBrushColor_clicked);
    connect(m_chooser, &FgBgColChooser::fgColorSetByUser, this, &ColPalToolBar::slot_penColorSetByUser);
    connect(m_chooser, &FgBgColChooser::bgColorSetByUser, this, &ColPalToolBar::slot_brushColorSetByUser);
}

ColPalToolBar::~ColPalToolBar()
{
    delete m_dotPixmap;
}

QColor ColPalToolBar::penColor() const
{
    return m_chooser->fgColor();
}

QColor ColPalToolBar::brushColor() const
{
    return m_chooser->bgColor();
}

int ColPalToolBar::penWidth() const
{
    return widthSlider->value();
}

void ColPalToolBar::setPenWidth(int width)
{
    // The slider clamps the width to 1..22. If its value changes, valueChanged updates the tooltip
    // and the dot and emits penWidthChanged; setting the current width again emits nothing.
    widthSlider->setValue(width);
}

void ColPalToolBar::setPenColor(QColor color)
{
    // The chooser must take the colour first, because drawPenDot reads it back through penColor().
    m_chooser->setFgColor(color);
    drawPenDot();
    emit penColorChanged(color);
}

void ColPalToolBar::setBrushColor(QColor color)
{
    m_chooser->setBgColor(color);
    emit bgColorChanged(color);
}

// A dot of the pen width in the pen colour on a transparent 22 x 22 picture.
void ColPalToolBar::drawPenDot()
{
    // The pixmap is reused for each dot, and this fill replaces the old pixels with transparent
    // ones instead of blending over them.
    m_dotPixmap->fill(QColor(0, 0, 0, 0));
    {
        // The inner block ends the painter before the pixmap is handed to the icon.
        QPainter painter(m_dotPixmap);
        const int width = penWidth();
        if (width != 0)
            painter.setPen(QPen(QBrush(penColor()), width, Qt::SolidLine, Qt::RoundCap));
        else
            painter.setPen(Qt::NoPen);
        // With a round cap a single point becomes a disc as wide as the pen, so width 8 gives a
        // dot 8 pixels across.
        painter.drawPoint(11, 11);
    }
    QIcon icon;
    icon.addPixmap(*m_dotPixmap, QIcon::Normal, QIcon::Off);
    m_penDotButton->setIcon(icon);
    m_penDotButton->update();
}

void ColPalToolBar::slot_selPenWidth_valueChanged(int val)
{
    widthSlider->setToolTip(colpaltoolbarWidthTip(val));
    drawPenDot();
    emit penWidthChanged(val);
}

void ColPalToolBar::slot_orientationChanged(Qt::Orientation orientation)
{
    // The bar is hidden while the strip changes shape, and the earlier state is kept so that a bar
    // that was hidden before stays hidden.
    const bool visible = toolBar->isVisible();
    toolBar->hide();
    if (orientation == Qt::Horizontal) {
        // The strip is turned before it is resized, so that its resizeEvent divides the new length
        // by the new number of columns.
        m_palette->makeHorizontal();
        m_palette->setFixedSize(540, 30);
    } else {
        m_palette->makeVertical();
        m_palette->setFixedSize(30, 540);
    }
    if (visible)
        toolBar->show();
}

void ColPalToolBar::slot_selPenColorDot_clicked()
{
    emit selPenColorDotClicked();
}

void ColPalToolBar::slot_selPenColor_clicked()
{
    penSideSelected = true;
    emit selPenColorClicked();
}

void ColPalToolBar::slot_selBrushColor_clicked()
{
    penSideSelected = false;
    emit selBrushColorClicked();
}

void ColPalToolBar::slot_penColorSetByUser()
{
    // The chooser already holds this colour; passing it through setPenColor redraws the dot and
    // emits penColorChanged.
    setPenColor(m_chooser->fgColor());
}

void ColPalToolBar::slot_brushColorSetByUser()
{
    setBrushColor(m_chooser->bgColor());
}

void ColPalToolBar::slot_colorSelected(QColor color, Qt::MouseButton mouseButton)
{
    // The no-stroke cell arrives as an invalid colour and is passed on as fully transparent black.
    if (!color.isValid())
        color = QColor(0, 0, 0, 0);
    // The left button colours the selected side and any other button the opposite one: with the
    // pen side selected, a right press sets the fill.
    const bool toPen = mouseButton == Qt::LeftButton ? penSideSelected : !penSideSelected;
    if (toPen)
        setPenColor(color);
    else
        setBrushColor(color);
}

void ColPalToolBar::slot_paletteButton_clicked()
{
    // The strip's colours go into the dialog's custom slots before it opens, and after a valid
    // choice they are read back, so edits made there appear in the strip.
    m_palette->saveCustomColors();
    const QColor start = penSideSelected ? penColor() : brushColor();
    const QColor chosen = modalGetColor(start, nullptr, tr("Nadefinuj barvy"),
                                        QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return;
    if (penSideSelected)
        setPenColor(chosen);
    else
        setBrushColor(chosen);
    m_palette->loadCustomColors();
}

ColPalToolBarSimple::ColPalToolBarSimple(QToolBar *bar, bool horizontal) : ColPalToolBar(bar, horizontal)
{
    m_penDotButton->setFixedSize(30, 30);
    connect(this, &ColPalToolBar::selPenColorDotClicked, this, &ColPalToolBarSimple::slot_selPenColorDotClicked);
}

void ColPalToolBarSimple::slot_selPenColorDotClicked()
{
    // The dot shows the pen, so this dialog starts from and sets the pen colour whichever side is
    // selected; an invalid result changes nothing.
    const QColor chosen = modalGetColor(penColor(), nullptr, tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        setPenColor(chosen);
}

} // namespace zt
