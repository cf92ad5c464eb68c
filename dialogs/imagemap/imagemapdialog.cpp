/*
 * Runs the image map editor window in two forms, one for the regions of a picture and one for an
 * exercise map of pages, exercises and answer boxes. Each constructor makes the data set and then
 * shares constructorCommon, which builds the view, the background and the connections. Zoom,
 * colours, visibility and button states all walk the data set's linked list of regions. The window
 * finds its size in steps: margins are measured at the first resize, the first range change fits
 * the picture, and queued passes settle the scroll bars. Closing passes through maybeSave, which
 * m_cancelled keeps from asking.
 */
#include "dialogs/imagemap/imagemapdialog.h"

#include "common/dialogs/modaldialogs.h"
#include "common/pictures/checkerboard.h"
#include "common/widgets/fgbgcolchooser.h"
#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "dialogs/imagemap/cycleclipping.h"
#include "dialogs/imagemap/imagemapdialogbackground.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogpoint.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "dialogs/imagemap/imagemapdialogscene.h"
#include "dialogs/imagemap/imagemapdialogtextfield.h"
#include "dialogs/imagemap/imagemapdialogundolog.h"
#include "dialogs/imagemap/mappages.h"
#include "document/records/fileitem.h"
#include "document/regions/answerimages.h"
#include "scene/itemgeometry.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/shapes/polydrawtool.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopWidget>
#include <QGraphicsLineItem>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace zt {

ImageMapDialogGV::ImageMapDialogGV(ImageMapDialog *window) : m_window(window) {}

// The window gets each key first; only what viewKeyPress does not take reaches the scrolling and
// item handling of the graphics view.
void ImageMapDialogGV::keyPressEvent(QKeyEvent *event)
{
    if (m_window && m_window->viewKeyPress(event))
        return;
    QGraphicsView::keyPressEvent(event);
}

// The region form. The chooser has to exist before the data set is filled, because colorOfKind
// takes the line colour of regions without a kind from it. It can enter the layout only after
// constructorCommon, whose setupUi creates that layout.
ImageMapDialog::ImageMapDialog(int itemId, int pageId, const QString &script, QList<Region> *regions,
                               const QString &picturePath, const QImage &picture, int width, int height,
                               const QTransform &sceneTransform, int shownWidth, int shownHeight,
                               const QString &svgTextPath)
    : QDialog(nullptr), m_help(QStringLiteral("pages/imgmap.html"))
{
    m_colorChooser = new FgBgColChooser(QColor(0, 0, 0), QColor(255, 255, 255));
    // Replaces a null list, because a null pointer in this place is what the exercise constructor
    // passes. It is static so that the pointer handed to the data set stays valid after the
    // constructor returns.
    static QList<Region> noRegions;
    m_data.reset(new ImageMapDialogData(this, itemId, pageId, regions ? regions : &noRegions, width, height, nullptr));
    m_data->setBackground(picturePath, picture, sceneTransform, shownWidth, shownHeight);
    constructorCommon(svgTextPath);
    m_colorChooser->setFgToolTip(tr("Barva hraniční čáry"));
    m_colorChooser->setBgToolTip(tr("Barva pozadí"));
    m_colorChooser->setFixedSize(30, 30);
    m_form.horizontalLayout->insertWidget(5, m_colorChooser);
    // Option 1 is ShowAlphaChannel, so line and background colours can be translucent.
    m_colorChooser->enableFgColorDialog(tr("Barva hraniční čáry"), QColorDialog::ColorDialogOptions(1));
    m_colorChooser->enableBgColorDialog(tr("Barva pozadí"), QColorDialog::ColorDialogOptions(1));
    connect(m_colorChooser, &FgBgColChooser::fgColorSetByUser, this, &ImageMapDialog::slot_fgColorSetByUser);
    // Whichever way a colour choice ends, also by cancelling, the keyboard goes back to the view,
    // where the editing keys are handled.
    for (auto signal : {&FgBgColChooser::fgSelected, &FgBgColChooser::bgSelected, &FgBgColChooser::fgColorSetByUser,
                        &FgBgColChooser::bgColorSetByUser, &FgBgColChooser::colorDialogCanceled})
        connect(m_colorChooser, signal, this, [this] { focusView(); });
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_form.butAddPage, m_form.butAddExc, m_form.butAddBox, m_form.butCutImages, m_form.butChangeItems,
             m_form.cbColorByCuts, m_form.cbShowPage, m_form.butColorPage, m_form.butEditPage, m_form.cbShowExc,
             m_form.butColorExc, m_form.butEditExc, m_form.cbShowBox, m_form.butColorBox, m_form.butEditBox,
             m_form.butCorrectAnswers, m_form.spaceLabel1, m_form.spaceLabel2, m_form.spaceLabel3})
        w->hide();
    // Recognises a script that begins, after optional white space, like var cfg = {"answers":
    // [{"copies". The match is anchored at offset 0, so the same text further down does not count.
    // The warning is only stored here and shown by slot_initial once the window is up.
    static const QRegularExpression dragAndDrop(
        QStringLiteral("\\s*var\\s*cfg\\s*=\\s*[{]\"answers\"\\s*:\\s*[[]\\s*[{]\\s*\"copies\""));
    if (dragAndDrop.match(script, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption)
            .hasMatch())
        m_warningText = tr("Na této obrázkové mapě je závislé vygenerované\ndrag&drop cvičení. Pokud budou oblasti "
                           "změněny,\nnemusí cvičení fungovat správně.");
}

// The exercise form. It passes no region list but the image maps, and gives regions a colour by
// kind instead of by the chooser, which stays hidden and gets no parent here.
ImageMapDialog::ImageMapDialog(int itemId, int pageId, const QImage &picture, int width, int height,
                               const QString &svgTextPath, const QList<Region> *imageMaps)
    : QDialog(nullptr), m_help(QStringLiteral("pages/excmap.html"))
{
    m_colorChooser = new FgBgColChooser(QColor(0, 0, 0), QColor(255, 255, 255));
    m_colorChooser->hide();
    m_pageColor = QColor(0, 150, 0, 200);
    m_excColor = QColor(85, 170, 255, 200);
    m_boxColor = QColor(0, 0, 0, 200);
    m_data.reset(new ImageMapDialogData(this, itemId, pageId, nullptr, width, height, imageMaps));
    m_data->setBackground(QString(), picture, QTransform(), -1, -1);
    constructorCommon(svgTextPath);
    setWindowTitle(tr("Mapa cvičení"));
    // Answer boxes count as the kind last edited until one of the edit buttons is switched on.
    m_lastKind = 3;
    for (QWidget *w : std::initializer_list<QWidget *>{m_form.cbColorByCuts, m_form.butAddRegionRect,
                                                       m_form.butAddRegionPoly, m_form.actionType, m_form.butJoinReg,
                                                       m_form.butDisjoinReg, m_form.butCutImages, m_form.butOrd,
                                                       m_form.butChangeItems})
        w->hide();
    const QString blanks(5, QLatin1Char(' '));
    for (QLabel *label : {m_form.labelAction, m_form.spaceLabel1, m_form.spaceLabel2, m_form.spaceLabel3})
        label->setText(blanks);
    m_form.butColorPage->setStyleSheet(QStringLiteral("background: ") + m_pageColor.name());
    m_form.butColorExc->setStyleSheet(QStringLiteral("background: ") + m_excColor.name());
    m_form.butColorBox->setStyleSheet(QStringLiteral("background: ") + m_boxColor.name());
    // The regions were made before the kind colours were known.
    slot_fgColorSetByUser();
    applyKindVisibility(false);
}

namespace {

// "name->pos()=(x,y) name->size()=(w,h)" of a scene widget, for the debug log.
QString itemPlaceText(const QString &name, const QGraphicsWidget *item)
{
    return QStringLiteral("%1->pos()=(%2,%3) %1->size()=(%4,%5)")
        .arg(name)
        .arg(item->pos().x())
        .arg(item->pos().y())
        .arg(item->size().width())
        .arg(item->size().height());
}

} // namespace

// Needs m_data with its background already set, since the picture and the map size are read from
// it. An unreadable drawing does not stop the construction: the message is kept in m_errorText and
// slot_initial closes the window with it.
void ImageMapDialog::constructorCommon(const QString &svgTextPath)
{
    m_form.setupUi(this);
    m_mode = 0;
    m_newKind = 0;
    m_zoom = 1;
    m_joinCaption = m_form.butJoinReg->text();
    m_disjoinCaption = m_form.butDisjoinReg->text();
    m_ordCaption = m_form.butOrd->text();
    m_spinTextColor = m_form.spinBoxR->palette().color(QPalette::Text);
    m_view = new ImageMapDialogGV(this);
    m_view->setObjectName(QStringLiteral("imageMapView"));
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_form.gvLayout->addWidget(m_view);
    // The view is never larger than the zoomed picture; in a larger window the
    // spacer below it takes the rest, so that it keeps to the top.
    m_form.vertLayout->setStretch(1, 1);
    m_view->setScene(m_data->scene);
    const QImage &picture = m_data->picture;
    // At least 1 x 1, so that a null picture still gives an image that can be painted on. The
    // checkerboard shows wherever the picture is transparent. The painter has its own block so
    // that it has ended before the background item gets the image.
    m_backgroundImage = QImage(qMax(1, picture.width()), qMax(1, picture.height()), QImage::Format_ARGB32);
    paintCheckerboard(m_backgroundImage);
    {
        QPainter painter(&m_backgroundImage);
        painter.drawImage(0, 0, picture);
    }
    m_background = new ImageMapDialogBackground(&m_backgroundImage);
    m_background->setAcceptHoverEvents(true);
    // The item is sized in map units while its image keeps the picture's pixels; the two may
    // differ, and pictureScale gives the ratio.
    m_background->resize(m_data->mapWidth, m_data->mapHeight);
    m_data->scene->addItem(m_background);
    m_data->scene->setSceneRect(0, 0, m_data->mapWidth, m_data->mapHeight);
    if (debugImageMapLevel() != 0) {
        debugLog(QStringLiteral("ImageMapDialog::constructorCommon() bgImg: ") + imageInfoText(m_backgroundImage));
        debugLogRaw(QStringLiteral("b.fullSizePixmap: ") + imageInfoText(picture));
        debugLogRaw(QStringLiteral("pmW=%1 pmH=%2 b.originalW=%3 b.originalH=%4 b.usingItemsRegion()=%5")
                        .arg(m_backgroundImage.width())
                        .arg(m_backgroundImage.height())
                        .arg(m_data->mapWidth)
                        .arg(m_data->mapHeight)
                        .arg(m_data->storedRegions ? QStringLiteral("F") : QStringLiteral("T")));
        debugLogRaw(itemPlaceText(QStringLiteral("bgImgItem"), m_background));
    }
    m_form.actionType->setCurrentIndex(m_data->actionType == 1 ? 1 : 0);
    // The screen space without task bars and the like; event() later takes the window frame off
    // it.
    const QRect available = QApplication::desktop()->availableGeometry(QApplication::activeWindow());
    m_maxWidth = available.width();
    m_maxHeight = available.height();
    showStatusEdit(false);
    m_form.statusLine->installEventFilter(this);
    for (QSpinBox *spin : {m_form.spinBoxX, m_form.spinBoxY, m_form.spinBoxW, m_form.spinBoxH})
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImageMapDialog::slot_spinBoxValChng);
    // Connects the on_<object>_<signal> slots by object name, so it has to come after setupUi has
    // named the widgets. Slots called slot_... do not follow that pattern and are connected by
    // hand.
    QMetaObject::connectSlotsByName(this);
    updateButtons();
    connect(m_data->undoLog, &ImageMapDialogUndolog::signal_changed, this, &ImageMapDialog::slot_undologChanged);
    if (!svgTextPath.isEmpty()) {
        QByteArray drawing;
        m_errorText = m_data->loadSvgTextSource(drawing, svgTextPath);
        if (!m_errorText.isEmpty())
            return;
        FileItem row;
        // The drawing item is described by a row, of which only the type and the size are filled
        // in: it covers the whole map.
        row.type = QStringLiteral("web");
        row.width = m_data->mapWidth;
        row.height = m_data->mapHeight;
        m_backgroundSvg = new SvgTextItem(m_view, row, drawing, 1);
        m_data->scene->addItem(m_backgroundSvg);
        if (debugImageMapLevel() != 0)
            debugLog(QStringLiteral("ImageMapDialog::constructorCommon() ") +
                     itemPlaceText(QStringLiteral("bgSvgItem"), m_backgroundSvg));
    }
    focusView();
}

ImageMapDialog::~ImageMapDialog()
{
    // Cut first, so that changes of the log during the teardown do not reach slot_undologChanged
    // in a window that is already coming apart.
    disconnect(m_data->undoLog, nullptr, this, nullptr);
    // The scene leaves the view as the data set goes, which resets the scroll
    // ranges; the window no longer follows them then.
    disconnect(m_view->horizontalScrollBar(), nullptr, this, nullptr);
    disconnect(m_view->verticalScrollBar(), nullptr, this, nullptr);
    m_polygon.reset();
    delete m_previewLabel;
    // Deleted by hand because in the exercise form it has no parent that would do it. In the
    // region form the layout gave it one, and a deleted child leaves its parent's list, so it is
    // not freed twice.
    delete m_colorChooser;
    m_data.reset();
}

bool ImageMapDialog::isExerciseForm() const
{
    return m_data->isExercise();
}

void ImageMapDialog::pictureScale(double &sx, double &sy) const
{
    m_data->pictureScale(sx, sy);
}

void ImageMapDialog::focusView()
{
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
}

int ImageMapDialog::debugImageMapLevel()
{
    // Worked out once per run at the first call, so a later change of the setting has no effect
    // until the next start. With the log off, or for a value that is no positive number, the level
    // is 0.
    static const int level = [] {
        if (!isDebugLogOn())
            return 0;
        bool ok = false;
        const int value = iniValue(QStringLiteral("debugImageMap")).toInt(&ok, 10);
        return ok && value > 0 ? value : 0;
    }();
    return level;
}

QString ImageMapDialog::imageInfoText(const QImage &image)
{
    return QStringLiteral("isNull()=%1 width()=%2 height()=%3 depth()=%4 format()=%5 valid(width()-1,height()-1)=%6")
        .arg(image.isNull() ? QStringLiteral("T") : QStringLiteral("F"))
        .arg(image.width())
        .arg(image.height())
        .arg(image.depth())
        .arg(int(image.format()))
        .arg(image.valid(image.width() - 1, image.height() - 1) ? QStringLiteral("T") : QStringLiteral("F"));
}

// Zoom.

void ImageMapDialog::snapZoom(double previous, bool in)
{
    // Pulls a fresh zoom step to an exact fit when it comes within 5 % of one, and otherwise to
    // what snapScaleFactor gives. The side that fills the viewport first decides. With a tall
    // viewport 800 wide and a map 1000 wide, a step in from 0.7 gives about 0.832; the 833 pixels
    // lie within 40 of 800, so the zoom becomes 0.8.
    const double cw = m_view->viewport()->width(), ch = m_view->viewport()->height();
    const double W = m_data->mapWidth, H = m_data->mapHeight;
    double snapped = m_zoom;
    if (ch * W > cw * H) {
        if (std::fabs(std::ceil(W * m_zoom) - cw) < 0.05 * cw)
            snapped = cw / W;
        else
            snapped = snapScaleFactor(m_zoom);
    } else if (std::fabs(std::ceil(H * m_zoom) - ch) < 0.05 * ch) {
        snapped = ch / H;
    } else {
        snapped = snapScaleFactor(m_zoom);
    }
    // A snapped value must still lie beyond the old zoom in the step's direction,
    // or the view could not go on past it.
    if (in ? snapped > previous : snapped < previous)
        m_zoom = snapped;
}

void ImageMapDialog::on_butZoomPlus_clicked()
{
    focusView();
    const double previous = m_zoom;
    // A quarter of a doubling: four steps in, without snapping, double the zoom.
    m_zoom *= std::pow(2.0, 0.25);
    snapZoom(previous, true);
    applyZoom();
    m_form.butZoomMinus->setEnabled(true);
}

void ImageMapDialog::on_butZoomMinus_clicked()
{
    focusView();
    // A disabled button sends no click, so this stops calls from elsewhere once the smallest zoom
    // is reached.
    if (!m_form.butZoomMinus->isEnabled())
        return;
    const double previous = m_zoom;
    m_zoom /= std::pow(2.0, 0.25);
    snapZoom(previous, false);
    applyZoom();
    // The limit is reached when the shorter side of the map shrinks to one screen pixel; the next
    // step in enables the button again.
    if (m_zoom * qMin(m_data->mapWidth, m_data->mapHeight) <= 1)
        m_form.butZoomMinus->setEnabled(false);
}

// Scaling changes the scroll ranges at once. m_resizing makes scrollRangeChanged ignore those
// changes, and fitView queues a single pass at the end instead. The transform is reset first
// because scale() multiplies onto what is there. Labels and answer fields are adapted one by one,
// as they do not simply grow with the scene.
void ImageMapDialog::applyZoom()
{
    m_resizing = true;
    m_view->resetTransform();
    m_view->scale(m_zoom, m_zoom);
    m_background->setZoom(m_zoom);
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        if (!r->isRemoved())
            r->keepLabelsAtScreenSize(m_view);
    }
    for (ImageMapDialogTextField *field : m_answerFields)
        field->adaptToZoom();
    m_resizing = false;
    fitView();
}

void ImageMapDialog::fitView()
{
    // A negative margin means that resizeEvent has not measured yet, so there is no size to reckon
    // from.
    if (m_viewMarginWidth < 0)
        return;
    m_resizing = true;
    // The limit is the zoomed map plus the view's frame: at zoom 0.8, a map 1000 wide and a margin
    // of 2 give 802. The scroll bars are looked at in a queued call, after the layout has taken up
    // the new limit.
    m_view->setMaximumSize(int(std::lround(m_zoom * m_data->mapWidth)) + m_viewMarginWidth,
                           int(std::lround(m_zoom * m_data->mapHeight)) + m_viewMarginHeight);
    m_resizing = false;
    QMetaObject::invokeMethod(this, "scrollRangeChanged2", Qt::QueuedConnection);
}

void ImageMapDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!m_marginsMeasured) {
        // The viewport is laid out only later, when the view shows; its frame and
        // margins are known already (no scroll bar is on at this point).
        const QSize contents = m_view->maximumViewportSize();
        m_viewMarginWidth = m_view->width() - contents.width();
        m_viewMarginHeight = m_view->height() - contents.height();
        // What the window needs around the view; the first sizing and the growth in
        // scrollRangeChanged2 both reckon with it. Measured once, at the first resize, before
        // fitView limits the view.
        m_dialogMarginWidth = width() - m_view->width();
        m_dialogMarginHeight = height() - m_view->height();
        m_marginsMeasured = true;
    }
    fitView();
}

bool ImageMapDialog::event(QEvent *event)
{
    // Polish comes before the first show, when the styles are known. The flag keeps the frame from
    // being subtracted twice and the scroll bars from being connected twice.
    if (event->type() == QEvent::Polish && !m_polished) {
        m_polished = true;
        // Without a window manager the frame equals the geometry.
        m_maxWidth -= qMax(0, frameGeometry().width() - geometry().width());
        m_maxHeight -= qMax(0, frameGeometry().height() - geometry().height());
        // The exercise form's command row needs more than the form's 900 pixels
        // with some styles and fonts; the window never becomes so narrow that it
        // cuts off its last controls.
        if (layout())
            setMinimumSize(minimumSize().expandedTo(layout()->minimumSize()));
        resize(qMax(minimumWidth(), qMin(m_data->mapWidth, m_maxWidth)),
               qMax(minimumHeight(), qMin(m_data->mapHeight, m_maxHeight)));
        // Connected only now, so that range changes during the construction start no sizing.
        connect(m_view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ImageMapDialog::scrollRangeChanged);
        connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ImageMapDialog::scrollRangeChanged);
    } else if (event->type() == QEvent::WindowDeactivate && m_previewLabel) {
        m_previewLabel->hide();
    }
    if (m_help.handleEvent(event))
        return true;
    return QDialog::event(event);
}

void ImageMapDialog::scrollRangeChanged()
{
    // Dragging the picture makes sense only where something can scroll. This stands before the
    // early returns, so the button stays right also during the window's own resizing.
    m_form.butHand->setEnabled(m_view->horizontalScrollBar()->maximum() > 0 ||
                               m_view->verticalScrollBar()->maximum() > 0);
    if (m_resizing)
        return;
    // The first sizing, done once and only while the window is not active yet. The window grows
    // towards the full map as far as the screen allows, and a map that still does not fit is
    // zoomed out: 2000 x 1000 in a view of 1000 x 800 gives min(0.8, 0.5) = 0.5. A small map is
    // not enlarged.
    if (!m_initiallySized && !isActiveWindow()) {
        if (!m_marginsMeasured)
            return;
        m_initiallySized = true;
        const int W = m_data->mapWidth, H = m_data->mapHeight;
        const int wantW = qMin(m_maxWidth, W + m_viewMarginWidth + m_dialogMarginWidth);
        const int wantH = qMin(m_maxHeight, H + m_viewMarginHeight + m_dialogMarginHeight);
        resize(qMax(width(), wantW), qMax(height(), wantH));
        const double viewW = qMax(1, m_view->width() - m_viewMarginWidth);
        const double viewH = qMax(1, m_view->height() - m_viewMarginHeight);
        const double ratio = qMin(viewH / H, viewW / W);
        if (ratio < 1) {
            m_zoom = ratio;
            applyZoom();
        } else {
            m_view->setMaximumSize(W + m_viewMarginWidth, H + m_viewMarginHeight);
        }
        return;
    }
    // An active window counts as sized, so losing the focus later does not make the program resize
    // it under the user.
    m_initiallySized = true;
    QMetaObject::invokeMethod(this, "scrollRangeChanged2", Qt::QueuedConnection);
}

void ImageMapDialog::scrollRangeChanged2()
{
    QScrollBar *h = m_view->horizontalScrollBar();
    QScrollBar *v = m_view->verticalScrollBar();
    // Bars switched off by an earlier pass are given back first and judged again in a queued pass,
    // since the ranges may have changed since. That pass finds the policies reset and goes on to
    // scrollRangeChanged3, so the two do not call each other for ever.
    if (m_view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
        m_view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QMetaObject::invokeMethod(this, "scrollRangeChanged2", Qt::QueuedConnection);
        return;
    }
    if (h->maximum() > 0 || v->maximum() > 0) {
        // If both ranges are no longer than a bar is thick, say 12 and 16 at a thickness of 16,
        // the bars account for the overflow and both are hidden.
        const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (h->maximum() <= thickness && v->maximum() <= thickness) {
            // The bars only cause each other.
            m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        } else if (m_dialogMarginWidth >= 0) {
            // Where the window has room beside the view, the view grows by the
            // range the other bar takes from it, so that a bar the other bar
            // caused goes. The growth is reckoned from the fitted size, so a
            // second pass over ranges not yet laid out grows nothing more.
            const int fittedW = int(std::lround(m_zoom * m_data->mapWidth)) + m_viewMarginWidth;
            const int fittedH = int(std::lround(m_zoom * m_data->mapHeight)) + m_viewMarginHeight;
            const int roomW = width() - m_dialogMarginWidth - fittedW;
            const int roomH = height() - m_dialogMarginHeight - fittedH;
            // The growth is the least of the missing range, the thickness of the other bar and the
            // free room. A range of 16 beside a 16 wide bar with 40 pixels of room grows by 16,
            // with 5 pixels of room by 5. Negative room gives a negative value, which the test
            // below drops.
            const int growW = h->maximum() > 0 && v->isVisible() ? qMin(h->maximum(), qMin(v->width(), roomW)) : 0;
            const int growH = v->maximum() > 0 && h->isVisible() ? qMin(v->maximum(), qMin(h->height(), roomH)) : 0;
            if (growW > 0 || growH > 0) {
                // Keeps range changes that the new limit causes directly from starting another
                // round; a side without growth keeps its present limit.
                m_resizing = true;
                m_view->setMaximumSize(growW > 0 ? fittedW + growW : m_view->maximumWidth(),
                                       growH > 0 ? fittedH + growH : m_view->maximumHeight());
                m_resizing = false;
            }
        }
    }
    QMetaObject::invokeMethod(this, "scrollRangeChanged3", Qt::QueuedConnection);
}

// Last pass: when exactly one bar shows, the hidden direction may still hold a range and the
// picture could be dragged sideways with no bar to tell. The range is cut to what the zoomed map
// really exceeds the viewport by, and to 0 where it fits. It is only ever lowered, and m_resizing
// keeps setMaximum from starting the passes again.
void ImageMapDialog::scrollRangeChanged3()
{
    m_resizing = true;
    QScrollBar *h = m_view->horizontalScrollBar();
    QScrollBar *v = m_view->verticalScrollBar();
    const bool hShown = h->isVisible(), vShown = v->isVisible();
    if (hShown != vShown) {
        if (!hShown) {
            const int limit = int(std::lround(m_zoom * m_data->mapWidth)) - m_view->viewport()->width();
            if (limit < h->maximum())
                h->setMaximum(qMax(0, limit));
        } else {
            const int limit = int(std::lround(m_zoom * m_data->mapHeight)) - m_view->viewport()->height();
            if (limit < v->maximum())
                v->setMaximum(qMax(0, limit));
        }
    }
    m_resizing = false;
}

// Hand tool.

void ImageMapDialog::on_butHand_clicked()
{
    focusView();
    // Arming twice would store the open hand as the cursor to go back to, and endHand could no
    // longer restore the real one.
    if (m_handArmed)
        return;
    m_handArmed = true;
    m_savedCursor = m_background->cursor();
    m_background->setCursor(Qt::OpenHandCursor);
    if (m_backgroundSvg)
        m_backgroundSvg->setCursor(Qt::OpenHandCursor);
}

void ImageMapDialog::setViewDragMode(QGraphicsView::DragMode mode)
{
    m_view->setDragMode(mode);
}

void ImageMapDialog::endHand()
{
    m_handArmed = false;
    m_view->setDragMode(QGraphicsView::NoDrag);
    m_background->setCursor(m_savedCursor);
    if (m_backgroundSvg)
        m_backgroundSvg->setCursor(m_savedCursor);
}

// Buttons and kinds.

void ImageMapDialog::updateButtons()
{
    // Also written for calls before the form or the data set exists, hence the tests here and on
    // m_data below.
    if (!m_form.butDel)
        return;
    m_form.butAddRegionRect->setEnabled(m_mode == 0 || m_mode == 2);
    m_form.butAddRegionPoly->setEnabled(m_mode == 0 || m_mode == 1);
    // From mode 4 up a command is under way. Only the button belonging to it stays on, join in 16,
    // disjoin in 64 and order in 128; in other such modes all of them are off.
    if (m_mode >= 4) {
        m_form.butJoinReg->setEnabled(m_mode == 16);
        m_form.butDisjoinReg->setEnabled(m_mode == 64);
        m_form.butOrd->setEnabled(m_mode == 128);
        m_form.butDel->setEnabled(false);
        m_form.butCutImages->setEnabled(false);
        return;
    }
    // Only regions with a visible cycle count. Joining and ordering need two of them, cutting
    // images exactly one, and disjoining a single region with two or more visible cycles.
    int shown = 0;
    bool selected = false;
    bool severalCycles = false;
    for (ImageMapDialogRegion *r = m_data ? m_data->firstRegion : nullptr; r; r = r->next) {
        const QList<ImageMapDialogCycle *> visible = r->visibleCycles();
        if (visible.isEmpty())
            continue;
        ++shown;
        selected = selected || r->firstSelectedPoint();
        severalCycles = severalCycles || visible.size() >= 2;
    }
    // In mode 2 the delete button follows the polygon being drawn and its vertices instead of the
    // selected points.
    if (m_mode == 2)
        m_form.butDel->setEnabled(m_polygon && m_polygon->vertexCount() > 0);
    else
        m_form.butDel->setEnabled(selected);
    m_form.butJoinReg->setEnabled(shown >= 2);
    m_form.butOrd->setEnabled(shown >= 2);
    m_form.butCutImages->setEnabled(shown == 1);
    m_form.butDisjoinReg->setEnabled(severalCycles);
}

void ImageMapDialog::markUndoRedo(bool red)
{
    for (QPushButton *button : {m_form.butUndo, m_form.butRedo}) {
        // Only a button that can be pressed is marked, while the mark is taken off both, since one
        // may have been disabled in between.
        if (red && button->isEnabled())
            button->setStyleSheet(QStringLiteral("background-color:red"));
        else if (!red)
            button->setStyleSheet(QString());
    }
}

// Gives -1 for a region without a known kind, 0 for hidden, 1 for lines only and 3 for lines with
// their points. A kind that is not shown gives 0 even if its edit button is on.
int ImageMapDialog::kindVisibility(int kind) const
{
    QCheckBox *show = nullptr;
    QToolButton *edit = nullptr;
    switch (kind) {
    case 1: show = m_form.cbShowPage; edit = m_form.butEditPage; break;
    case 2: show = m_form.cbShowExc; edit = m_form.butEditExc; break;
    case 3: show = m_form.cbShowBox; edit = m_form.butEditBox; break;
    default: return -1;
    }
    if (!show->isChecked())
        return 0;
    return edit->isChecked() ? 3 : 1;
}

QColor ImageMapDialog::colorOfKind(int kind) const
{
    switch (kind) {
    case 1: return m_pageColor;
    case 2: return m_excColor;
    case 3: return m_boxColor;
    default: return m_colorChooser ? m_colorChooser->fgColor() : QColor(0, 0, 0);
    }
}

// A point that can no longer be seen must not stay pressed, anchor or selected, or the next mouse
// or key action would still work on it.
void ImageMapDialog::hidePoint(ImageMapDialogPoint *point)
{
    if (m_data->selection.pressedPoint == point)
        m_data->selection.pressedPoint = nullptr;
    if (m_data->selection.anchor == point)
        m_data->selection.anchor = nullptr;
    point->setSelected(0);
    point->hide();
}

void ImageMapDialog::applyKindVisibility(bool hideAll)
{
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        int v = kindVisibility(r->kind);
        // Regions without a kind have no show or edit buttons and are left as they are.
        if (v == -1)
            continue;
        if (hideAll)
            v = 0;
        // Mode 8 keeps the outlines in view but takes the points away, also from the kind being
        // edited.
        if (m_mode == 8 && v == 3)
            v = 1;
        for (ImageMapDialogCycle *cycle : r->visibleCycles()) {
            for (ImageMapDialogPoint *p : cycle->walk()) {
                if (v == 3)
                    p->show();
                else
                    hidePoint(p);
                if (p->lineToPrevious)
                    p->lineToPrevious->setVisible(v != 0);
            }
        }
    }
    // Hiding points clears their selection, so the delete button may have to go off.
    updateButtons();
}

void ImageMapDialog::on_cbShowPage_toggled(bool)
{
    applyKindVisibility(false);
    focusView();
}

void ImageMapDialog::on_cbShowExc_toggled(bool)
{
    applyKindVisibility(false);
    focusView();
}

void ImageMapDialog::on_cbShowBox_toggled(bool)
{
    applyKindVisibility(false);
    focusView();
}

void ImageMapDialog::editKindToggled(bool checked, int kind, QCheckBox *show)
{
    if (checked) {
        m_lastKind = kind;
        // A kind cannot be edited unseen. If the box was off, this already runs
        // applyKindVisibility through its toggled signal; the call below is needed for a box that
        // was on, and for switching editing off.
        show->setChecked(true);
    }
    applyKindVisibility(false);
    focusView();
}

void ImageMapDialog::on_butEditPage_toggled(bool checked)
{
    editKindToggled(checked, 1, m_form.cbShowPage);
}

void ImageMapDialog::on_butEditExc_toggled(bool checked)
{
    editKindToggled(checked, 2, m_form.cbShowExc);
}

void ImageMapDialog::on_butEditBox_toggled(bool checked)
{
    editKindToggled(checked, 3, m_form.cbShowBox);
}

void ImageMapDialog::chooseKindColor(QColor &colour, QPushButton *button, const QString &title)
{
    const QColor chosen = modalGetColor(colour, this, title, QColorDialog::ShowAlphaChannel);
    // A cancelled dialog gives an invalid colour, which leaves everything as it was.
    if (chosen.isValid()) {
        colour = chosen;
        // name() leaves out the alpha value, so the button shows the colour opaque while the lines
        // are drawn with the chosen transparency.
        button->setStyleSheet(QStringLiteral("background: ") + colour.name());
        slot_fgColorSetByUser();
    }
    focusView();
}

// The colour dialogs of the kinds hold a soft hyphen after "orámování" in their titles.
void ImageMapDialog::on_butColorPage_clicked()
{
    chooseKindColor(m_pageColor, m_form.butColorPage, tr("Zvol barvu orámování\u00AD stránek"));
}

void ImageMapDialog::on_butColorExc_clicked()
{
    chooseKindColor(m_excColor, m_form.butColorExc, tr("Zvol barvu orámování\u00AD cvičení"));
}

void ImageMapDialog::on_butColorBox_clicked()
{
    chooseKindColor(m_boxColor, m_form.butColorBox, tr("Zvol barvu orámování\u00AD políček"));
}

void ImageMapDialog::slot_fgColorSetByUser()
{
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        const QColor colour = colorOfKind(r->kind);
        // Goes over all cycles, not only the visible ones, so that one shown again later already
        // has the current colour.
        for (ImageMapDialogCycle *cycle : r->cycles) {
            for (ImageMapDialogPoint *p : cycle->walk()) {
                if (p->lineToPrevious) {
                    QPen pen(colour);
                    pen.setWidth(1);
                    // A cosmetic pen stays one screen pixel wide at every zoom.
                    pen.setCosmetic(true);
                    p->lineToPrevious->setPen(pen);
                }
            }
        }
    }
}

void ImageMapDialog::slot_undologChanged()
{
    // Bit 1 says that something can be undone, bit 2 that something can be redone: state 3 enables
    // both buttons.
    const int state = m_data->undoLog->state();
    m_form.butUndo->setEnabled(state & 1);
    m_form.butRedo->setEnabled(state & 2);
    for (QPushButton *button : {m_form.butUndo, m_form.butRedo}) {
        // Takes off the red of markUndoRedo, which would otherwise stay on a button that has
        // nothing left to do.
        if (!button->isEnabled())
            button->setStyleSheet(QString());
    }
}

void ImageMapDialog::on_actionType_currentIndexChanged(int index)
{
    // Any index but 0 is stored as 1, also the -1 of a combo box without a current entry.
    m_data->actionType = index == 0 ? 0 : 1;
    focusView();
}

void ImageMapDialog::on_cbColorByCuts_toggled(bool)
{
    // Regions carry no cut state, so there is no fill to refresh.
}

// The numeric row.

void ImageMapDialog::showStatusEdit(bool show)
{
    // The number boxes and the status line take turns in the same row; the spacer stretches only
    // beside the boxes.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_form.label1, m_form.label2, m_form.label3, m_form.label4, m_form.label5, m_form.label6,
             m_form.spinBoxX, m_form.spinBoxY, m_form.spinBoxW, m_form.spinBoxH, m_form.spinBoxR, m_form.spinBoxB,
             m_form.statusLineButOK, m_form.statusLineButCancel})
        w->setVisible(show);
    m_form.statusLine->setVisible(!show);
    m_form.statusSpacer->changeSize(0, 20, show ? QSizePolicy::Expanding : QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A spacer already in a layout takes its new size only after the layout is invalidated.
    m_form.horizontalLayout_2->invalidate();
}

void ImageMapDialog::slot_spinBoxValChng()
{
    const int right = m_form.spinBoxX->value() + m_form.spinBoxW->value();
    const int bottom = m_form.spinBoxY->value() + m_form.spinBoxH->value();
    m_form.spinBoxR->setValue(right);
    m_form.spinBoxB->setValue(bottom);
    // Reaching the border is allowed: on a map 800 wide, 700 + 100 passes, while 700 + 101 turns
    // the box red and locks OK.
    const bool wide = right > m_data->mapWidth;
    const bool high = bottom > m_data->mapHeight;
    for (auto pair : {qMakePair(m_form.spinBoxR, wide), qMakePair(m_form.spinBoxB, high)}) {
        QPalette palette = pair.first->palette();
        palette.setColor(QPalette::Text, pair.second ? QColor(255, 0, 0) : m_spinTextColor);
        pair.first->setPalette(palette);
    }
    m_form.statusLineButOK->setEnabled(!wide && !high);
    // While the author types a value into one of the boxes the keyboard stays
    // there: taken away after the first digit, "10" would end as 1.
    QWidget *focused = QApplication::focusWidget();
    for (QSpinBox *spin : {m_form.spinBoxX, m_form.spinBoxY, m_form.spinBoxW, m_form.spinBoxH}) {
        if (focused && (focused == spin || spin->isAncestorOf(focused)))
            return;
    }
    focusView();
}

void ImageMapDialog::keepCycleInPicture(ImageMapDialogCycle *cycle)
{
    const int W = m_data->mapWidth, H = m_data->mapHeight;
    // Brings back a cycle that was moved out completely; one vertex that rounds into the map is
    // enough to leave it alone. The overshoot is negative outside the map, so the least value
    // marks the farthest vertex, and the whole cycle is shifted until that vertex lies on the
    // border. With x values -30 and -10 the shift is 30, giving 0 and 20; the shape does not
    // change.
    QList<ImageMapDialogPoint *> points = cycle->walk();
    ImageMapDialogPoint *worst = nullptr;
    double worstOvershoot = 0;
    for (ImageMapDialogPoint *p : points) {
        const int x = roundHalfUp(p->pos().x()), y = roundHalfUp(p->pos().y());
        if (x >= 0 && x <= W && y >= 0 && y <= H)
            return;
        double overshoot = 0;
        const double px = p->pos().x(), py = p->pos().y();
        if (x < 0)
            overshoot += px;
        else if (x > W)
            overshoot += W - px;
        if (y < 0)
            overshoot += py;
        else if (y > H)
            overshoot += H - py;
        if (!worst || overshoot < worstOvershoot) {
            worst = p;
            worstOvershoot = overshoot;
        }
    }
    if (!worst)
        return;
    const double px = worst->pos().x(), py = worst->pos().y();
    // Uses the same rounding as the test above: an x of -0.4 rounds to 0, counts as inside and
    // causes no shift.
    const double dx = roundHalfUp(px) < 0 ? -px : qMin(0.0, W - px);
    const double dy = roundHalfUp(py) < 0 ? -py : qMin(0.0, H - py);
    cycle->moveBy(QPointF(dx, dy));
}

// Counts the answer boxes from which at least one answer image sticks out after the box is clipped
// to the map. Other forms give an empty text, which the callers take as nothing to warn about.
QString ImageMapDialog::shrunkBoxesWarning() const
{
    if (!m_data->isExercise())
        return QString();
    int count = 0;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        if (r->kind != 3 || r->answers.isEmpty())
            continue;
        const QList<ImageMapDialogCycle *> visible = r->visibleCycles();
        if (visible.isEmpty())
            continue;
        const Cycle box = visible.first()->clipToImage(m_data->mapWidth, m_data->mapHeight);
        // Only a box that is still four-cornered after clipping has an extent the images can be
        // measured against.
        if (box.points.size() != 4)
            continue;
        const QSize extent = box.extent();
        const QList<AnswerImage> images = parseAnswerImages(r->answers);
        for (int i = images.size() - 1; i >= 0; --i) {
            const QRectF rect = boxRect(images.at(i));
            // Image places are relative to the box: in a box 100 wide, an image at 80 that is 30
            // wide ends at 110 and sticks out. The first such image ends the loop, so a box counts
            // once however many images it has.
            if (rect.x() < 0 || rect.y() < 0 || rect.x() + rect.width() > extent.width() ||
                rect.y() + rect.height() > extent.height()) {
                ++count;
                break;
            }
        }
    }
    return shrunkBoxesText(count);
}

void ImageMapDialog::timerEvent(QTimerEvent *event)
{
    // Timers of the base class pass through. An id of 0 means that no label timer runs.
    if (event->timerId() != m_labelTimer || m_labelTimer == 0) {
        QDialog::timerEvent(event);
        return;
    }
    // The phase runs from 0 to 495 in steps of 15 and then starts over, 34 steps to a round, and
    // every label gets the same phase.
    m_labelPhase += 15;
    if (m_labelPhase >= 510)
        m_labelPhase = 0;
    for (ImageMapDialogRegion *r = m_data->firstRegion; r; r = r->next) {
        if (!r->isRemoved())
            r->recolourLabels(m_labelPhase);
    }
}

// Opening and closing.

void ImageMapDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Queued, so that a message box of slot_initial opens after the window has been shown and not
    // in the middle of its show event.
    QMetaObject::invokeMethod(this, "slot_initial", Qt::QueuedConnection);
}

void ImageMapDialog::slot_initial()
{
    if (!m_errorText.isEmpty()) {
        modalCritical(this, tr("Chyba"), m_errorText);
        // Set before close(), so that maybeSave does not ask about changes in a window that could
        // not be loaded.
        m_cancelled = true;
        close();
        return;
    }
    if (!m_warningText.isEmpty()) {
        const QString text = m_warningText;
        // Cleared before the box opens, because showing the window again runs this slot again and
        // the warning should come only once.
        m_warningText.clear();
        QMessageBox::warning(this, tr("Varování"), text);
    }
}

bool ImageMapDialog::saveMap()
{
    // m_saved is set only after a successful save; a failed one leaves the window and its changes
    // as they are.
    if (!m_data->save(this))
        return false;
    m_saved = true;
    return true;
}

void ImageMapDialog::on_butOK_clicked()
{
    const QString warning = shrunkBoxesWarning();
    if (!warning.isEmpty() &&
        QMessageBox::warning(this, tr("Varování"), warning, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // The region form is saved even without changes, the exercise form only with some.
    // sendToServer below runs in both cases, but not after a failed save, which keeps the window
    // open.
    if (!m_data->isExercise() || m_data->pendingChanges() != 0) {
        if (!saveMap())
            return;
    }
    sendToServer();
    m_view->resetTransform();
    // The work is done at this point, so a close event that follows must not ask about saving.
    m_cancelled = true;
    accept();
}

void ImageMapDialog::on_butCancel_clicked()
{
    m_cancelled = true;
    close();
}

// True means that the window may close. Yes closes only if the save succeeds, No drops the
// changes, and Cancel or a failed save keeps the window open. Yes and No both set m_cancelled, so
// a second close event does not ask again.
bool ImageMapDialog::maybeSave()
{
    if (m_cancelled || m_data->pendingChanges() == 0)
        return true;
    QString text = tr("Uložit změny?");
    // The warning joins the question here instead of getting its own box as under OK, so closing
    // takes a single answer.
    const QString warning = shrunkBoxesWarning();
    if (!warning.isEmpty())
        text += QStringLiteral("\n\n") + warning;
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, tr("Uložení"), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        if (!saveMap())
            return false;
        sendToServer();
        m_cancelled = true;
        return true;
    }
    if (answer == QMessageBox::No) {
        m_cancelled = true;
        return true;
    }
    return false;
}

void ImageMapDialog::closeEvent(QCloseEvent *event)
{
    if (maybeSave()) {
        m_view->resetTransform();
        QDialog::closeEvent(event);
    } else {
        // An ignored close event leaves the window open with its changes.
        event->ignore();
    }
}

} // namespace zt
