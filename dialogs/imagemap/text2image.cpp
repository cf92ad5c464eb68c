/*
 * Lets the user arrange pictures and rendered MathML formulas on a white canvas of fixed size and
 * hands them back with their places and zooms. The canvas owns one ordered list of pictures, the
 * first painted on top; the list widget shows and reorders that same list, and both share one
 * current picture. Mouse, keys and buttons change a picture and then refresh the other widgets.
 * Formulas are rendered by asynchronous jobs: startRender() starts one,
 * slot_webKitRender_finished() collects the results, and OK stays disabled while one is running.
 */
#include "dialogs/imagemap/text2image.h"

#include "common/dialogs/expectedframe.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/userfiles.h"
#include "common/geometry/fractions.h"
#include "common/parsing/markupscan.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagesize.h"
#include "dialogs/imagemap/text2imagewebkitrender.h"
#include "dialogs/mathml/mathmledit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace zt {

namespace {

const char *const text2imageNewFormula = "<math><mfrac><mtext>X</mtext><mtext>Y</mtext></mfrac></math>";
// Painting, hit testing and the size hint share this height and must agree: a press at y 45 falls
// on row 2.
constexpr int text2imageRowHeight = 20;
constexpr int text2imageListWidth = 200;

// The zoom as a reduced fraction of ints.
void text2imageSetZoom(AnswerImage &picture, double numerator, double denominator)
{
    // Reduced in place while still double, then cut to int: 300 over 600 is stored as 1 over 2.
    reduceFraction(numerator, denominator);
    picture.zoomNumerator = int(numerator);
    picture.zoomDenominator = int(denominator);
}

// The minus is a bar two pixels thick, rows 4 and 5 of a 10 by 10 image; the plus adds columns 4
// and 5 by swapping the coordinates.
QIcon text2imageZoomIcon(bool plus)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is cleared before single pixels are set.
    image.fill(Qt::transparent);
    for (int i = 0; i < 10; ++i) {
        for (int line : {4, 5}) {
            image.setPixel(i, line, qRgba(0, 0, 0, 255));
            if (plus)
                image.setPixel(line, i, qRgba(0, 0, 0, 255));
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

// ---- canvas ----

Text2ImageW::Text2ImageW(Text2Image *dialog, int canvasWidth, int canvasHeight)
    : m_canvasWidth(canvasWidth), m_canvasHeight(canvasHeight), m_dialog(dialog)
{
    // Without a focus policy a click would not bring the keyboard here, and keyPressEvent() would
    // get no arrow keys.
    setFocusPolicy(Qt::ClickFocus);
    resize(canvasWidth, canvasHeight);
}

// The canvas owns its pictures and their render jobs. When the dialog is destroyed, its destructor
// has already deleted the jobs and set the pointers to null, so only the pictures are left to
// delete here.
Text2ImageW::~Text2ImageW()
{
    for (PlacedAnswerImage *picture : qAsConst(m_items)) {
        delete picture->renderJob;
        delete picture;
    }
}

QSize Text2ImageW::sizeHint() const
{
    return QSize(m_canvasWidth, m_canvasHeight);
}

QSize Text2ImageW::minimumSizeHint() const
{
    return sizeHint();
}

// Restarts the short tint that shows which picture is current; paintEvent() measures the time from
// here and schedules its own repaints until it is over.
void Text2ImageW::startFlash()
{
    m_flashStart = QDateTime::currentMSecsSinceEpoch();
    m_flashPhase = false;
    update();
}

// Finishes a zoom that really changed. The size is different now, so the top left corner is worked
// out again from the stored relative centre and the picture grows or shrinks around its middle.
void Text2ImageW::zoomed(PlacedAnswerImage *picture)
{
    picture->restoreCentre(m_canvasWidth, m_canvasHeight);
    update();
    m_dialog->refresh(1);
}

// Makes the longer side one pixel longer. A 200 by 100 picture at 1/2 shows 100 pixels, so its
// zoom becomes 101/200. Returns false, with nothing repainted, for null, a formula, an empty image
// or a picture that cannot grow.
bool Text2ImageW::zoomIn(PlacedAnswerImage *picture)
{
    if (!picture || picture->kind == AnswerImage::MathML || picture->image.isNull())
        return false;
    const bool higher = picture->image.height() > picture->image.width();
    const qint64 longer = higher ? picture->image.height() : picture->image.width();
    const qint64 side = higher ? m_canvasHeight : m_canvasWidth;
    // Rounded down here, while zoomOut() rounds up, so a step moves to the next whole pixel even
    // from a zoom that falls between two. The product is computed in 64 bits.
    const qint64 shown = longer * picture->zoomNumerator / picture->zoomDenominator;
    if (shown >= side)
        return false;
    const int before[2] = {picture->zoomNumerator, picture->zoomDenominator};
    text2imageSetZoom(*picture, double(shown + 1), double(longer));
    // The check above covers only the longer side. If fitting brings the old fraction back, the
    // zoom counts as unchanged.
    fitInto(*picture, m_canvasWidth, m_canvasHeight);
    if (picture->zoomNumerator == before[0] && picture->zoomDenominator == before[1])
        return false;
    zoomed(picture);
    return true;
}

// Makes the longer side one pixel shorter, the counterpart of zoomIn(): 200 by 100 at 1/2 goes
// from 100 to 99 pixels, zoom 99/200. Refuses the same pictures, and stops when the longer side is
// down to one pixel.
bool Text2ImageW::zoomOut(PlacedAnswerImage *picture)
{
    if (!picture || picture->kind == AnswerImage::MathML || picture->image.isNull())
        return false;
    const int w = picture->image.width();
    const int h = picture->image.height();
    const qint64 longer = h > w ? h : w;
    const qint64 shorter = h > w ? w : h;
    const qint64 n = picture->zoomNumerator;
    const qint64 d = picture->zoomDenominator;
    const qint64 shown = (longer * n + d - 1) / d;
    if (shown < 2)
        return false;
    const int before[2] = {picture->zoomNumerator, picture->zoomDenominator};
    // Keeps the shorter side at least one pixel. For 100 by 10 at 11/100, ten pixels would remain
    // and 10 * 10 reaches 100, so 10/100 is accepted; from there 9 * 10 is below 100, and the zoom
    // stays at 1/10.
    if ((shown - 1) * shorter >= longer)
        text2imageSetZoom(*picture, double(shown - 1), double(longer));
    else
        text2imageSetZoom(*picture, 1, double(shorter));
    fitInto(*picture, m_canvasWidth, m_canvasHeight);
    if (picture->zoomNumerator == before[0] && picture->zoomDenominator == before[1])
        return false;
    zoomed(picture);
    return true;
}

void Text2ImageW::slot_zoomIn()
{
    zoomIn(m_current);
}

void Text2ImageW::slot_zoomOut()
{
    zoomOut(m_current);
}

// Places the current picture, which must not be null, as near to x, y as the canvas allows.
// Dragging and arrow keys both end here.
void Text2ImageW::moveCurrentTo(int x, int y)
{
    const QSize shown = displayedSize(*m_current);
    // The outer qMax decides when a picture is wider than the canvas: the right limit is then
    // negative and the picture is put at 0.
    x = qMax(0, qMin(x, m_canvasWidth - shown.width()));
    y = qMax(0, qMin(y, m_canvasHeight - shown.height()));
    if (x == m_current->x && y == m_current->y)
        return;
    m_current->x = x;
    m_current->y = y;
    // The relative centre must follow each move, because later zooms and renders place the picture
    // from it and would otherwise jump back.
    m_current->storeCentre(m_canvasWidth, m_canvasHeight);
    update();
    m_dialog->refresh(0);
}

// Picks the picture to drag. The current one wins if the press lies inside it, even where others
// cover it, so a picture chosen in the list can be dragged from underneath.
void Text2ImageW::mousePressEvent(QMouseEvent *event)
{
    m_pressX = qRound(event->localPos().x());
    m_pressY = qRound(event->localPos().y());
    m_dragged = nullptr;
    if (!m_current || !contains(*m_current, m_pressX, m_pressY)) {
        PlacedAnswerImage *hit = nullptr;
        // The list runs from the topmost picture down, so the first hit is the one the user sees.
        for (PlacedAnswerImage *picture : qAsConst(m_items)) {
            if (contains(*picture, m_pressX, m_pressY)) {
                hit = picture;
                break;
            }
        }
        if (!hit)
            return;
        m_current = hit;
        m_dialog->refresh(2);
    }
    m_dragged = m_current;
    // Moves are measured from the place at the press, not from the last event. A picture held at
    // the edge therefore meets the pointer again when the pointer returns.
    m_dragStartX = m_current->x;
    m_dragStartY = m_current->y;
}

void Text2ImageW::mouseMoveEvent(QMouseEvent *event)
{
    // The current picture can change or be deleted during a drag. The remembered pointer is only
    // compared here, not followed, and the drag does nothing once the two differ.
    if (!m_dragged || m_dragged != m_current || !(event->buttons() & Qt::LeftButton))
        return;
    moveCurrentTo(m_dragStartX + (qRound(event->localPos().x()) - m_pressX),
                  m_dragStartY + (qRound(event->localPos().y()) - m_pressY));
}

void Text2ImageW::keyPressEvent(QKeyEvent *event)
{
    // All keys are accepted, even those not handled below, so none of them travels on to the
    // dialog; Escape, for one, does not close it while the canvas has the focus.
    event->accept();
    if (!m_current)
        return;
    const QSize shown = displayedSize(*m_current);
    switch (event->key()) {
    case Qt::Key_Plus:
        zoomIn(m_current);
        break;
    case Qt::Key_Minus:
        zoomOut(m_current);
        break;
    case Qt::Key_Left:
        if (m_current->x > 0)
            moveCurrentTo(m_current->x - 1, m_current->y);
        break;
    case Qt::Key_Up:
        if (m_current->y > 0)
            moveCurrentTo(m_current->x, m_current->y - 1);
        break;
    case Qt::Key_Right:
        if (m_current->x + shown.width() < m_canvasWidth)
            moveCurrentTo(m_current->x + 1, m_current->y);
        break;
    case Qt::Key_Down:
        if (m_current->y + shown.height() < m_canvasHeight)
            moveCurrentTo(m_current->x, m_current->y + 1);
        break;
    default:
        break;
    }
}

void Text2ImageW::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Pictures are drawn at fractional sizes, so they are smoothed when scaled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(QRect(0, 0, m_canvasWidth, m_canvasHeight), Qt::white);
    auto shownRect = [](const PlacedAnswerImage *picture) {
        const double zoom = double(picture->zoomNumerator) / picture->zoomDenominator;
        return QRectF(picture->x, picture->y, picture->image.width() * zoom, picture->image.height() * zoom);
    };
    // Painted from the last item to the first, which leaves the first on top. mousePressEvent()
    // relies on the same order.
    for (int i = m_items.size() - 1; i >= 0; --i)
        painter.drawImage(shownRect(m_items.at(i)), m_items.at(i)->image);
    // The tint alternates with each repaint, red first and then yellow. With repaints at about 0,
    // 100 and 200 ms the first two are tinted and the third, past 189 ms, paints the plain picture
    // and ends the chain.
    if (m_current && QDateTime::currentMSecsSinceEpoch() - m_flashStart <= 189) {
        painter.fillRect(shownRect(m_current), m_flashPhase ? QColor(255, 255, 0, 64) : QColor(255, 0, 0, 64));
        m_flashPhase = !m_flashPhase;
        // With the canvas as context object the timer call is dropped if the canvas is destroyed
        // first.
        QTimer::singleShot(100, this, [this] { update(); });
    }
}

// ---- list ----

Text2ImageListW::Text2ImageListW(Text2ImageW *canvas, Text2Image *dialog)
    : m_canvas(canvas), m_dialog(dialog), m_savedCursor(cursor())
{
    // The height comes from the number of pictures, so the canvas should hold them before this
    // widget is made.
    resize(sizeHint());
}

QSize Text2ImageListW::sizeHint() const
{
    return QSize(text2imageListWidth, text2imageRowHeight * m_canvas->items().size());
}

QSize Text2ImageListW::minimumSizeHint() const
{
    return sizeHint();
}

// Needed after pictures are added or removed, since the widget's height depends on their number. A
// mere change of values or order needs only update().
void Text2ImageListW::refreshRows()
{
    resize(sizeHint());
    updateGeometry();
    update();
}

QString Text2ImageListW::kindName(int kind)
{
    switch (kind) {
    case AnswerImage::MathML:
        return QStringLiteral("MathML");
    case AnswerImage::ImageMonochrom:
        return QStringLiteral("Monochr");
    case AnswerImage::Image:
        return QCoreApplication::translate("Text2ImageListW", "Obrázek");
    default:
        return QStringLiteral("?");
    }
}

// Gives the corner and the unscaled size, for example (10, 20) followed by 200×100. The zoom is
// painted separately at the right edge.
QString Text2ImageListW::placeText(const AnswerImage &picture)
{
    return QStringLiteral("(%1, %2)  %3%4%5")
        .arg(picture.x)
        .arg(picture.y)
        .arg(picture.image.width())
        .arg(QChar(0x00D7))
        .arg(picture.image.height());
}

void Text2ImageListW::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    painter.setFont(font);
    const QList<PlacedAnswerImage *> &items = m_canvas->items();
    for (int i = 0; i < items.size(); ++i) {
        const PlacedAnswerImage *picture = items.at(i);
        const QRect row(0, i * text2imageRowHeight, text2imageListWidth, text2imageRowHeight);
        painter.fillRect(row, picture == m_canvas->current() ? QColor(Qt::white) : QColor(0xee, 0xee, 0xee));
        painter.setPen(Qt::black);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, kindName(picture->kind));
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, zoomPercentText(*picture));
        // Starts 50 pixels in, leaving the left part of the row to the kind name.
        painter.drawText(row.adjusted(50, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, placeText(*picture));
    }
}

// A press on a row makes its picture current and flashes it on the canvas, also when it was
// current already. The focus then goes to the canvas so that the arrow keys move the chosen
// picture.
void Text2ImageListW::mousePressEvent(QMouseEvent *event)
{
    const int row = qRound(event->localPos().y()) / text2imageRowHeight;
    QList<PlacedAnswerImage *> &items = m_canvas->items();
    if (row >= 0 && row < items.size()) {
        if (items.at(row) != m_canvas->current()) {
            m_canvas->setCurrent(items.at(row));
            update();
            m_dialog->updateControls();
        }
        // This also repaints the canvas, which setting the current picture here is not relied on
        // to do.
        m_canvas->startFlash();
        if (items.size() >= 2)
            setCursor(Qt::DragMoveCursor);
    }
    m_canvas->setFocus();
}

void Text2ImageListW::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_canvas->current())
        return;
    QList<PlacedAnswerImage *> &items = m_canvas->items();
    const int y = qRound(event->localPos().y());
    // Tested before dividing, because integer division rounds towards zero: y -5 would give row 0
    // and move the picture to the front.
    if (y < 0)
        return;
    const int row = y / text2imageRowHeight;
    const int from = items.indexOf(m_canvas->current());
    if (row < 0 || row >= items.size() || from < 0 || row == from)
        return;
    // Moving a row changes the stacking on the canvas too, since both widgets use this list. Only
    // pointers move, so the current picture stays the same and is found at its new row on the next
    // event.
    items.move(from, row);
    update();
    m_canvas->update();
}

void Text2ImageListW::mouseReleaseEvent(QMouseEvent *)
{
    setCursor(m_savedCursor);
}

// ---- dialog ----

QString &Text2Image::lastFontFamily()
{
    // One value for the whole program run, shared by successive dialogs. It changes when the user
    // picks a family for a formula.
    static QString family = QStringLiteral("Arial");
    return family;
}

// Builds the form, then the canvas with its own copies of the answers, then the list. The pointer
// to the remembered size may be null; otherwise it must outlive the dialog, because size changes
// are written through it.
Text2Image::Text2Image(int *rememberedPixelSize, const QList<AnswerImage> &answers, int canvasWidth,
                       int canvasHeight, QWidget *parent)
    : QDialog(parent), m_rememberedPixelSize(rememberedPixelSize)
{
    buildForm();
    m_zoomCaption = labelZoom->text();
    butZoomOut->setIcon(text2imageZoomIcon(false));
    butZoomIn->setIcon(text2imageZoomIcon(true));

    cbFontFamily->addItems(QFontDatabase().families());
    const int chosen = cbFontFamily->findText(lastFontFamily(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (chosen >= 0)
        cbFontFamily->setCurrentIndex(chosen);
    // Connected only after the family has been preselected: the slot uses the canvas, which is
    // created further down.
    connect(cbFontFamily, SIGNAL(currentIndexChanged(int)), this, SLOT(slot_cbFontFamily_currentIndexChanged()));

    {
        const QSignalBlocker blocker(sbFontPixelSize);
        sbFontPixelSize->setValue(m_rememberedPixelSize ? *m_rememberedPixelSize : 20);
    }
    connect(sbFontPixelSize, SIGNAL(valueChanged(int)), this, SLOT(slot_sbFontPixelSize_valueChanged()));

    m_canvas = new Text2ImageW(this, canvasWidth, canvasHeight);
    // Filled before the list widget is made, which takes its height from the number of items.
    for (const AnswerImage &answer : answers)
        m_canvas->items().append(new PlacedAnswerImage(answer, canvasWidth, canvasHeight));
    if (!m_canvas->items().isEmpty())
        m_canvas->setCurrent(m_canvas->items().first());
    connect(butZoomIn, SIGNAL(clicked()), m_canvas, SLOT(slot_zoomIn()));
    connect(butZoomOut, SIGNAL(clicked()), m_canvas, SLOT(slot_zoomOut()));

    m_listWidget = new Text2ImageListW(m_canvas, this);
    m_scrollArea = new QScrollArea();
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // Two pixels more than the canvas leave room for the one pixel frame on both sides, so no
    // scroll bars appear at full size.
    m_scrollArea->setFixedSize(canvasWidth + 2, canvasHeight + 2);
    m_scrollArea->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Both widgets are inserted at position 0, so the list, inserted second, ends up left of the
    // canvas and both stand before the stretching spacer.
    centralLayout->insertWidget(0, m_scrollArea, 0, Qt::AlignLeft);
    centralLayout->insertWidget(0, m_listWidget, 0, Qt::AlignLeft);
    m_scrollArea->setWidget(m_canvas);

    connect(butCancel, SIGNAL(clicked()), this, SLOT(close()));
    // Shows the values of the first picture, or disables the picture controls when there is none,
    // and enables OK.
    updateControls();
    m_canvas->setFocus();
}

// Ends the running jobs before the members their slot uses are gone. The canvas itself is a child
// widget and is destroyed after this body.
Text2Image::~Text2Image()
{
    for (Text2ImageWebKitRender *job : qAsConst(m_newRenders))
        delete job;
    m_newRenders.clear();
    for (PlacedAnswerImage *picture : qAsConst(m_canvas->items())) {
        delete picture->renderJob;
        // Set to null because the canvas destructor deletes this pointer too.
        picture->renderJob = nullptr;
    }
    // Override cursors form a stack for the whole application, so one pushed by this dialog must
    // be popped or it would remain after closing.
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
    m_waitCursor = false;
    centralLayout->removeWidget(m_listWidget);
    // The list goes first, while the canvas it points to still exists.
    delete m_listWidget;
    m_listWidget = nullptr;
}

// Creates the fixed part of the form. The canvas and the list are added later by the constructor,
// since they depend on the canvas size and the answers.
void Text2Image::buildForm()
{
    setObjectName(QStringLiteral("Text2Image"));
    setWindowTitle(tr("MathML a obrázky"));
    resize(700, 300);
    auto *vertical = new QVBoxLayout(this);

    auto *row1 = new QHBoxLayout();
    auto *label = new QLabel(tr("Font:"), this);
    label->setObjectName(QStringLiteral("label"));
    row1->addWidget(label);
    cbFontFamily = new QComboBox(this);
    cbFontFamily->setObjectName(QStringLiteral("cbFontFamily"));
    cbFontFamily->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row1->addWidget(cbFontFamily);
    vertical->addLayout(row1);

    auto *row2 = new QHBoxLayout();
    auto *label2 = new QLabel(tr("Velikost fontu:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    row2->addWidget(label2);
    sbFontPixelSize = new QSpinBox(this);
    sbFontPixelSize->setObjectName(QStringLiteral("sbFontPixelSize"));
    sbFontPixelSize->setRange(1, 999);
    row2->addWidget(sbFontPixelSize);
    auto *label3 = new QLabel(QStringLiteral("px"), this);
    label3->setObjectName(QStringLiteral("label_3"));
    row2->addWidget(label3);
    row2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelZoom = new QLabel(tr("Zoom:"), this);
    labelZoom->setObjectName(QStringLiteral("labelZoom"));
    row2->addWidget(labelZoom);
    for (QPushButton **button : {&butZoomOut, &butZoomIn}) {
        *button = new QPushButton(this);
        (*button)->setFixedSize(22, 22);
        (*button)->setIconSize(QSize(10, 10));
        row2->addWidget(*button);
    }
    butZoomOut->setObjectName(QStringLiteral("butZoomOut"));
    butZoomIn->setObjectName(QStringLiteral("butZoomIn"));
    vertical->addLayout(row2);

    vertical->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    centralLayout = new QHBoxLayout();
    centralLayout->setObjectName(QStringLiteral("centralLayout"));
    centralLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addLayout(centralLayout);
    vertical->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *row6 = new QHBoxLayout();
    auto button = [this, row6](QPushButton *&target, const char *name, const QString &text) {
        target = new QPushButton(text, this);
        target->setObjectName(QLatin1String(name));
        // Keeps Enter from pressing one of these buttons merely because it would be the automatic
        // default.
        target->setAutoDefault(false);
        row6->addWidget(target);
    };
    button(butNewImage, "butNewImage", tr("Nový obrázek"));
    button(butNewMonochr, "butNewMonochr", tr("Nový monochr"));
    button(butNewMathML, "butNewMathML", tr("Nové MathML"));
    button(butEdit, "butEdit", tr("Editovat"));
    button(butCenter, "butCenter", tr("Vycentrovat"));
    button(butDel, "butDel", tr("Smazat"));
    row6->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    button(butCancel, "butCancel", tr("Zrušit"));
    button(butOK, "butOK", tr("OK"));
    butOK->setEnabled(false);
    vertical->addLayout(row6);

    // Buttons take no focus, so after a click on one the arrow keys still move the picture on the
    // canvas.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setFocusPolicy(Qt::NoFocus);
    // Connects the slots named on_, object name, _clicked. It finds children by object name, so
    // the buttons must exist and be named by now. Cancel and the zoom buttons are connected in the
    // constructor instead.
    QMetaObject::connectSlotsByName(this);
}

// Copies only the AnswerImage part of each picture, without its render job. The order is that of
// the list, topmost first.
QList<AnswerImage> Text2Image::answerImages() const
{
    QList<AnswerImage> list;
    for (const PlacedAnswerImage *picture : qAsConst(m_canvas->items()))
        list.append(static_cast<const AnswerImage &>(*picture));
    return list;
}

// Called by the canvas after a change. The list is repainted for any mode; 1 also updates the zoom
// caption, for a zoom, and 2 updates the controls, for a new current picture. A plain move passes
// 0.
void Text2Image::refresh(int mode)
{
    m_listWidget->update();
    if (mode == 1)
        updateZoomLabel();
    else if (mode == 2)
        updateControls();
}

void Text2Image::updateZoomLabel()
{
    PlacedAnswerImage *current = m_canvas->current();
    labelZoom->setText(current ? m_zoomCaption + QLatin1Char(' ') + zoomPercentText(*current) : m_zoomCaption);
}

// True while a new formula or a re-rendered one is pending; OK and the wait cursor both depend on
// it.
bool Text2Image::isRendering() const
{
    if (!m_newRenders.isEmpty())
        return true;
    for (const PlacedAnswerImage *picture : qAsConst(m_canvas->items())) {
        if (picture->renderJob)
            return true;
    }
    return false;
}

// Brings the controls in line with the current picture. Font controls and Edit work for formulas,
// zoom buttons for the other kinds, and OK only while nothing is being rendered.
void Text2Image::updateControls()
{
    PlacedAnswerImage *current = m_canvas->current();
    // The fields are loaded only when another picture becomes current. Calls made while a render
    // is running thus leave the font and size the user has just chosen alone.
    if (current && current != m_lastShown) {
        m_lastShown = current;
        const bool formula = current->kind == AnswerImage::MathML;
        if (formula) {
            {
                // Signals are blocked here and for the size below: showing a formula's values must
                // not look like a choice by the user and start a render.
                const QSignalBlocker blocker(cbFontFamily);
                if (m_extraFamilyAdded) {
                    cbFontFamily->removeItem(cbFontFamily->count() - 1);
                    m_extraFamilyAdded = false;
                }
                const int index =
                    cbFontFamily->findText(current->fontFamily, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (index >= 0) {
                    cbFontFamily->setCurrentIndex(index);
                } else {
                    // A family not in the box is shown as an extra last entry. The flag records
                    // that the last entry is such a guest, to be removed again later.
                    cbFontFamily->addItem(current->fontFamily);
                    cbFontFamily->setCurrentIndex(cbFontFamily->count() - 1);
                    m_extraFamilyAdded = true;
                }
            }
            const QSignalBlocker blocker(sbFontPixelSize);
            sbFontPixelSize->setValue(current->fontPixelSize);
        }
        cbFontFamily->setEnabled(formula);
        sbFontPixelSize->setEnabled(formula);
        butEdit->setEnabled(formula);
        butZoomIn->setEnabled(!formula);
        butZoomOut->setEnabled(!formula);
        updateZoomLabel();
    } else if (!current) {
        m_lastShown = nullptr;
        for (QWidget *w : std::initializer_list<QWidget *>{cbFontFamily, sbFontPixelSize, butEdit, butZoomIn,
                                                          butZoomOut})
            w->setEnabled(false);
        updateZoomLabel();
    }
    butCenter->setEnabled(current != nullptr);
    butDel->setEnabled(current != nullptr);
    butOK->setEnabled(!isRendering());
}

// Returns the family to render with and may change the box. If the extra entry is selected, it is
// replaced by the last used family, then Arial, then the first entry, and removed.
QString Text2Image::currentFontFamily()
{
    if (m_extraFamilyAdded && cbFontFamily->currentIndex() == cbFontFamily->count() - 1) {
        const QSignalBlocker blocker(cbFontFamily);
        int index = cbFontFamily->findText(lastFontFamily(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The search can find the extra entry itself, which is about to be removed. With two
        // installed families the extra one has index 2, equal to count - 1, and is treated as not
        // found.
        if (index < 0 || index == cbFontFamily->count() - 1)
            index = cbFontFamily->findText(QStringLiteral("Arial"), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0 || index == cbFontFamily->count() - 1)
            index = 0;
        cbFontFamily->setCurrentIndex(index);
        cbFontFamily->removeItem(cbFontFamily->count() - 1);
        m_extraFamilyAdded = false;
    }
    return cbFontFamily->currentText();
}

// Lets go of a job, finished or not. It is disconnected so that no late result arrives, and
// deleted later because the call may come from inside the job's own finished signal.
void Text2Image::discardJob(QObject *job)
{
    if (!job)
        return;
    job->disconnect(this);
    job->deleteLater();
}

// Pushes one override cursor when rendering begins and pops it when the last job is done, however
// many jobs overlap. The flag keeps pushes and pops in balance.
void Text2Image::updateWaitCursor()
{
    const bool running = isRendering();
    if (running && !m_waitCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!running && m_waitCursor)
        QApplication::restoreOverrideCursor();
    m_waitCursor = running;
}

// Renders mathml with the font and size shown in the form. With a picture the result replaces its
// image; with null a new picture is created when the job succeeds.
void Text2Image::startRender(const QString &mathml, PlacedAnswerImage *picture)
{
    if (picture) {
        // A picture has at most one job. Quick changes of font or size drop the earlier job, so an
        // old result cannot overwrite a newer one.
        discardJob(picture->renderJob);
        picture->renderJob = nullptr;
    }
    const QString family = currentFontFamily();
    auto *job = new Text2ImageWebKitRender(sbFontPixelSize->value(), family, mathml, m_canvas->canvasWidth(),
                                           m_canvas->canvasHeight(), 2);
    // A direct connection runs the slot while the job is still emitting, which is why discardJob()
    // must not delete the job at once.
    connect(job, SIGNAL(finished()), this, SLOT(slot_webKitRender_finished()), Qt::DirectConnection);
    if (picture)
        picture->renderJob = job;
    else
        m_newRenders.append(job);
    updateControls();
    updateWaitCursor();
}

// Does not ask which job sent the signal but checks all of them. It first collects every outcome,
// then applies them, and shows errors last, since a modal message lets other events run and the
// lists should be settled by then.
void Text2Image::slot_webKitRender_finished()
{
    struct Outcome {
        PlacedAnswerImage *picture = nullptr;
        bool ok = false;
        QString error;
        MathmlRenderResult result;
        QImage image;
    };
    QList<Outcome> done;
    for (PlacedAnswerImage *picture : qAsConst(m_canvas->items())) {
        auto *job = qobject_cast<Text2ImageWebKitRender *>(picture->renderJob);
        if (!job)
            continue;
        Outcome outcome;
        const int state = job->result(&outcome.error, &outcome.result, &outcome.image);
        // State 255 leaves the job in place for a later signal; 1 counts as success and everything
        // else as failure.
        if (state == 255)
            continue;
        picture->renderJob = nullptr;
        discardJob(job);
        outcome.picture = picture;
        outcome.ok = state == 1;
        done.append(outcome);
    }
    // Counts down because entries are removed on the way; going up would skip the one after each
    // removal.
    for (int i = m_newRenders.size() - 1; i >= 0; --i) {
        Text2ImageWebKitRender *job = m_newRenders.at(i);
        Outcome outcome;
        const int state = job->result(&outcome.error, &outcome.result, &outcome.image);
        if (state == 255)
            continue;
        m_newRenders.removeAt(i);
        discardJob(job);
        outcome.ok = state == 1;
        done.append(outcome);
    }
    updateWaitCursor();
    const int w = m_canvas->canvasWidth();
    const int h = m_canvas->canvasHeight();
    QStringList errors;
    for (const Outcome &outcome : qAsConst(done)) {
        // A failed job leaves an existing picture with its old image and text, and adds nothing
        // for a new formula.
        if (!outcome.ok) {
            errors << (outcome.picture ? tr("Chyba vykreslení MathML") : tr("Chyba vykreslení nového MathML"));
            errors << outcome.error;
            continue;
        }
        PlacedAnswerImage *picture = outcome.picture;
        if (picture) {
            // Each render resets the zoom to 1/2. Since zoomIn() and zoomOut() refuse formulas,
            // the user changes a formula's size through the font size.
            picture->zoomNumerator = 1;
            picture->zoomDenominator = 2;
            picture->image = outcome.image;
            // The stored bytes belonged to the previous image and would no longer match it.
            picture->imageData.clear();
            picture->fontPixelSize = outcome.result.fontPixelSize;
            picture->fontFamily = outcome.result.fontFamily;
            picture->mathml = outcome.result.mathml;
            fitInto(*picture, w, h);
            if (picture == m_canvas->current()) {
                // Without the blocker, showing the rendered size could start another render.
                const QSignalBlocker blocker(sbFontPixelSize);
                sbFontPixelSize->setValue(picture->fontPixelSize);
            }
            // The new image may have another size, so the corner is computed from the kept centre,
            // after fitting has settled the zoom.
            picture->restoreCentre(w, h);
        } else {
            AnswerImage record;
            record.kind = AnswerImage::MathML;
            record.zoomNumerator = 1;
            record.zoomDenominator = 2;
            record.image = outcome.image;
            record.fontPixelSize = outcome.result.fontPixelSize;
            record.fontFamily = outcome.result.fontFamily;
            record.mathml = outcome.result.mathml;
            picture = new PlacedAnswerImage(record, w, h);
            m_canvas->setCurrent(picture);
            // New formulas go to the end of the list and so lie beneath the other pictures, unlike
            // the images from addImage(), which go in front.
            m_canvas->items().append(picture);
            picture->relX = 0.5;
            picture->relY = 0.5;
            picture->restoreCentre(w, h);
        }
        m_listWidget->refreshRows();
        m_canvas->update();
    }
    updateControls();
    // Titles and messages were added in pairs, hence the step of two.
    for (int i = 0; i + 1 < errors.size(); i += 2)
        modalCritical(this, errors.at(i), errors.at(i + 1));
}

// A light check, not a full parse: the trimmed text must begin with <math, end with </math>, in
// any case, and the attributes of its first tag must be readable. What lies between the tags is
// not examined.
bool Text2Image::isMathML(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1String("<math"), Qt::CaseInsensitive)
        || !trimmed.endsWith(QLatin1String("</math>"), Qt::CaseInsensitive))
        return false;
    // Skips the five characters of <math, so reading starts at the attributes or at the closing
    // bracket.
    const QByteArray bytes = trimmed.mid(5).toUtf8();
    QList<QByteArray> names;
    QList<int> starts;
    QList<int> lengths;
    return parseTagAttributes(names, starts, lengths, bytes.constData(), bytes.size()) >= 0;
}

// Returns an empty string when the editor is cancelled, so callers treat an empty result as no
// change.
QString Text2Image::editMathML(const QString &text)
{
    MathMLEdit editor(text, this);
    if (execDialogOnStack(&editor) != QDialog::Accepted)
        return QString();
    return editor.mathML();
}

void Text2Image::on_butNewMathML_clicked()
{
    const QString result = editMathML(QString::fromLatin1(text2imageNewFormula));
    if (result.isEmpty())
        return;
    if (!isMathML(result)) {
        modalCritical(this, tr("Neplatné MathML"), tr("Výsledek editace nebyl rozpoznán jako MathML."));
        return;
    }
    startRender(result, nullptr);
}

// Cancelled or unchanged text starts no render. The new text is stored in the picture only when
// its render succeeds, so a failure keeps the old formula.
void Text2Image::on_butEdit_clicked()
{
    PlacedAnswerImage *current = m_canvas->current();
    if (!current || current->kind != AnswerImage::MathML)
        return;
    const QString result = editMathML(current->mathml);
    if (result.isEmpty() || result == current->mathml)
        return;
    if (!isMathML(result)) {
        modalCritical(this, tr("Neplatné MathML"), tr("Výsledek editace nebyl rozpoznán jako MathML."));
        return;
    }
    startRender(result, current);
}

void Text2Image::slot_cbFontFamily_currentIndexChanged()
{
    PlacedAnswerImage *current = m_canvas->current();
    if (!current || current->kind != AnswerImage::MathML)
        return;
    // The user has left the extra family, so it is dropped. Being the last entry, its removal does
    // not shift the selected index.
    if (m_extraFamilyAdded && cbFontFamily->currentIndex() != cbFontFamily->count() - 1) {
        const QSignalBlocker blocker(cbFontFamily);
        cbFontFamily->removeItem(cbFontFamily->count() - 1);
        m_extraFamilyAdded = false;
    }
    lastFontFamily() = cbFontFamily->currentText();
    startRender(current->mathml, current);
}

// Stores the size in the caller's variable and renders the formula again. Values set by the dialog
// itself are blocked and do not arrive here.
void Text2Image::slot_sbFontPixelSize_valueChanged()
{
    PlacedAnswerImage *current = m_canvas->current();
    if (!current || current->kind != AnswerImage::MathML)
        return;
    if (m_rememberedPixelSize)
        *m_rememberedPixelSize = sbFontPixelSize->value();
    startRender(current->mathml, current);
}

// Turns a picture into black of varying opacity, so that only its darkness remains. Each pixel's
// level becomes the alpha of a palette entry, and the result has one byte per pixel.
QImage Text2Image::monochromeImage(const QImage &image)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const int w = source.width();
    const int h = source.height();
    QVector<uchar> levels(w * h);
    bool present[256] = {};
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            const double grey = (qRed(p) + qGreen(p) + qBlue(p)) / (3.0 * 255.0);
            // Darkness times opacity. Opaque black gives 256, clamped to 255; white or fully
            // transparent gives 0; an opaque grey of 128 gives 127.
            const int level = int((1.0 - grey) * (qAlpha(p) / 255.0) * 256.0);
            const int clamped = level <= 0 ? 0 : level >= 255 ? 255 : level;
            levels[y * w + x] = uchar(clamped);
            present[clamped] = true;
        }
    }
    // Only levels that occur get a palette entry. With levels 0, 127 and 255 the table has three
    // colours and the pixels hold 0, 1 and 2. Indexes set for absent levels are not read.
    int indexOf[256];
    QVector<QRgb> table;
    for (int level = 0; level < 256; ++level) {
        indexOf[level] = table.size();
        if (present[level])
            table.append(qRgba(0, 0, 0, level));
    }
    QImage out(w, h, QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < h; ++y) {
        uchar *target = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            target[x] = uchar(indexOf[levels[y * w + x]]);
    }
    return out;
}

// Asks for a file and loads it. The outputs may be used only when this returns true; a cancelled
// choice gives no message.
bool Text2Image::chooseImage(QImage &image, QByteArray &bytes)
{
    QFileDialog dialog(this, tr("Zvol obrázek"), lastImageFolder(), tr("Obrázky (*.png *.jpg *.jpeg)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return false;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return false;
    if (!readImageFile(path, image, bytes))
        return false;
    // Remembered only after a successful load, so a file that fails does not change the starting
    // folder.
    lastImageFolder() = QFileInfo(path).absolutePath();
    return true;
}

// Fills both the decoded picture and the file's bytes. Failures after reading has begun also clear
// the bytes, so a caller gets no data without a matching picture.
bool Text2Image::readImageFile(const QString &path, QImage &image, QByteArray &bytes)
{
    // Opened once, without following a link: the size check and the bytes
    // read the same file.
    const OpenedUserFile file = openUserFile(path);
    if (!file.isOpen()) {
        QString text = tr("Soubor \"%1\" se nepodařilo otevřít.").arg(path);
        if (file.state() == OpenedUserFile::Link || file.state() == OpenedUserFile::NotRegular)
            text += QLatin1Char('\n') + userFileRefusal(file);
        modalCritical(this, tr("Chyba"), text);
        return false;
    }
    // A picture over the program's size limit is refused before it is read.
    if (warnIfImageTooLarge(readImageSize(file)))
        return false;
    bool read = false;
    bytes = file.readAll(kMaxAnswerPictureBytes, &read);
    if (!read) {
        bytes.clear();
        modalCritical(this, tr("Chyba"), tr("Soubor \"%1\" se nepodařilo načíst.").arg(path));
        return false;
    }
    // Decoded from the bytes just read, not from the path again, so image and bytes come from the
    // same content.
    image = decodeAnswerPicture(bytes);
    if (image.isNull() || image.width() < 1 || image.height() < 1) {
        bytes.clear();
        modalCritical(this, tr("Chyba"), tr("Soubor \"%1\" se nepodařilo načíst jako obrázek.").arg(path));
        return false;
    }
    return true;
}

// Adds a centred picture on top of the others and makes it current. A picture larger than the
// canvas in either direction is scaled down to fit; a smaller one keeps the default zoom.
void Text2Image::addImage(int kind, const QImage &image, const QByteArray &bytes)
{
    const int w = m_canvas->canvasWidth();
    const int h = m_canvas->canvasHeight();
    AnswerImage record;
    record.kind = kind;
    record.image = image;
    record.imageData = bytes;
    if (image.width() > w || image.height() > h) {
        // Compares the proportions without dividing. Canvas 300 by 200, picture 600 by 300: 90000
        // <= 120000, so the width is the tighter side, the zoom is 300/600 = 1/2 and the picture
        // shows as 300 by 150.
        if (qint64(w) * image.height() <= qint64(h) * image.width())
            text2imageSetZoom(record, w, image.width());
        else
            text2imageSetZoom(record, h, image.height());
    }
    auto *picture = new PlacedAnswerImage(record, w, h);
    picture->relX = 0.5;
    picture->relY = 0.5;
    picture->restoreCentre(w, h);
    m_canvas->setCurrent(picture);
    m_canvas->items().prepend(picture);
    m_listWidget->refreshRows();
    m_canvas->update();
    updateControls();
}

void Text2Image::on_butNewImage_clicked()
{
    QImage image;
    QByteArray bytes;
    if (chooseImage(image, bytes))
        addImage(AnswerImage::Image, image, bytes);
}

// The file's bytes are not kept, because they hold the coloured picture and not the converted one.
void Text2Image::on_butNewMonochr_clicked()
{
    QImage image;
    QByteArray bytes;
    if (chooseImage(image, bytes))
        addImage(AnswerImage::ImageMonochrom, monochromeImage(image), QByteArray());
}

void Text2Image::on_butCenter_clicked()
{
    PlacedAnswerImage *current = m_canvas->current();
    if (!current)
        return;
    // Half and half is the middle of the canvas; restoreCentre() turns it into a corner for the
    // present size.
    current->relX = 0.5;
    current->relY = 0.5;
    current->restoreCentre(m_canvas->canvasWidth(), m_canvas->canvasHeight());
    m_listWidget->update();
    m_canvas->update();
}

// Removes the current picture with its job and chooses a neighbour as the next current one.
void Text2Image::on_butDel_clicked()
{
    PlacedAnswerImage *current = m_canvas->current();
    if (!current)
        return;
    QList<PlacedAnswerImage *> &items = m_canvas->items();
    const int index = items.indexOf(current);
    discardJob(current->renderJob);
    current->renderJob = nullptr;
    items.removeAt(index);
    // updateControls() compares addresses. A new picture could get the address of the deleted one
    // and, with the old pointer left here, would be taken as already shown.
    if (m_lastShown == current)
        m_lastShown = nullptr;
    delete current;
    // The picture that moved up into the gap is chosen, otherwise the one before it. Deleting
    // index 2 of three leaves two, so index 1 becomes current; deleting the only one leaves none.
    m_canvas->setCurrent(index < items.size() ? items.at(index) : index > 0 ? items.at(index - 1) : nullptr);
    m_listWidget->refreshRows();
    m_canvas->update();
    updateControls();
}

void Text2Image::on_butOK_clicked()
{
    accept();
}

// Shrinks the scroll area, not the canvas, when the framed dialog is larger than the usable
// screen. It only sets the new size; event() resizes the dialog once the layout reports it.
void Text2Image::fitOntoScreen()
{
    QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The first resize comes before the window manager has framed the dialog.
    const QRect frame = expectedFrameGeometry(this);
    // Spare room in each direction, negative by as much as the dialog is too large.
    const int dx = available.width() - frame.width();
    const int dy = available.height() - frame.height();
    if (dx >= 0 && dy >= 0)
        return;
    const int w = m_scrollArea->width();
    const int h = m_scrollArea->height();
    int newW = w;
    int newH = h;
    if (dy < 0 && dx >= 0) {
        if (h < 24)
            return;
        newH = qMax(24, h + dy);
        if (newH == h)
            return;
        // Lower height brings a vertical scroll bar, which would cover part of the canvas, so the
        // width grows by the bar as far as there is room. Height 600 with dy -100 becomes 500; a
        // 17 pixel bar with dx 50 adds 17.
        newW = w + qMin(dx, m_scrollArea->verticalScrollBar()->sizeHint().width());
    } else if (dx < 0 && dy >= 0) {
        if (w < 24)
            return;
        newW = qMax(24, w + dx);
        if (newW == w)
            return;
        newH = h + qMin(dy, m_scrollArea->horizontalScrollBar()->sizeHint().height());
    } else {
        // Too large in both directions, so there is no room to make up for scroll bars. Neither
        // side goes below 24 pixels, and one already smaller keeps its size.
        newW = w + dx;
        newH = h + dy;
        if (newW < 24)
            newW = qMin(w, 24);
        if (newH < 24)
            newH = qMin(h, 24);
    }
    if (newW == w && newH == h)
        return;
    // Taken before the change, so that event() can tell when the layout has a new size hint.
    m_fitHint = sizeHint();
    m_fitState = 1;
    m_scrollArea->setFixedSize(newW, newH);
    updateGeometry();
    if (layout())
        layout()->activate();
}

// Returns the focus to the canvas on a press that reaches the dialog itself, and fits the dialog
// to the screen once, in two steps tracked by m_fitState: 0 waits for the first resize, 1 for a
// new size hint, -1 means done.
bool Text2Image::event(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        m_canvas->setFocus();
    if (m_fitState == 0 && event->type() == QEvent::Resize) {
        // Left before the call, since fitting can cause further resize events that must not start
        // it again; fitOntoScreen() sets 1 if it shrank anything.
        m_fitState = -1;
        fitOntoScreen();
    } else if (m_fitState == 1 && sizeHint() != m_fitHint) {
        // Cleared first because resize() can send another event through this method.
        m_fitState = -1;
        resize(sizeHint());
    }
    return QDialog::event(event);
}

} // namespace zt
