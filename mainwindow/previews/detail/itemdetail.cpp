/*
 * Turns one item, or the regions of an image map, into a list of entries and shows them one at a
 * time in a zoomable window. The constructors fill m_entries and then call init(), which sets up
 * the form, shows the current entry and registers the window with its host. An entry gets its view
 * and scene when it is first shown and keeps them, along with its zoom and window size, so that
 * stepping back finds them again. Stepping changes m_currentIndex first; stepToCurrentIndex() then
 * swaps the views, sizes the window and has mainProc() render. When the window leaves the main
 * window, its geometry is stored in the document under the entry's item ids, where
 * takeInitialSize() looks for it.
 */
#include "mainwindow/previews/detail/itemdetail.h"

#include "common/parsing/texthelpers.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/detail/detailhost.h"
#include "mainwindow/previews/detail/gvoverridecursor.h"
#include "mainwindow/previews/detail/itemdetailcontent.h"
#include "mainwindow/previews/detail/itemdetailentry.h"
#include "mainwindow/previews/detail/itemdetailform.h"
#include "mainwindow/previews/detail/itemdetailgroup.h"
#include "mainwindow/previews/detail/itemdetailscene.h"
#include "mainwindow/previews/detail/itemdetailwebitem.h"
#include "scene/freehand/answeroverlay.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/text/svgtextlabels.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain int conversion would cut
// them to 2 and -2.
int itemdetailRound(double x)
{
    return int(std::lround(x));
}

// The ids to show of a region (role 0, each once, ascending) and its sound (the
// first role-2 id, 0 for none).
void itemdetailSplit(const ItemDetailDescription &description, QList<int> &ids, int &audioItemId)
{
    // The pairs (7,0), (5,0), (7,0), (9,2), (11,2) give the ids 5 and 7 and the sound 9. The
    // repeated 7, the second sound and pairs with any other role are passed over.
    audioItemId = 0;
    for (const QPair<int, int> &pair : description) {
        if (pair.second == 0 && !ids.contains(pair.first))
            ids << pair.first;
        else if (pair.second == 2 && audioItemId == 0)
            audioItemId = pair.first;
    }
    // With the ids sorted, a region gives the same id list whatever the order of its pairs. Key
    // texts of open windows are compared, so the order must not matter.
    std::sort(ids.begin(), ids.end());
}

} // namespace

// An item that is not a GraphicsFileItem, or whose content is not valid, adds no entry; init()
// then schedules the empty window for deletion.
ShowItemDetail::ShowItemDetail(QGraphicsItem *item) : DetailDialog(nullptr, detailWindowFlags())
{
    if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item)) {
        const FileItem row = *fileItem;
        addEntryFor(row, 0);
    }
    // init() sets the source rectangle to farAwayRect(), so the item's own rectangle has to be set
    // after it or it would be lost.
    init();
    if (item)
        setSourceRectFromItem(item);
}

// Makes the same choice between group and content as addEntryFor(), but from loose column values
// instead of a stored row. The entry has no sound, hence the 0.
ShowItemDetail::ShowItemDetail(const ItemDetailValues &values) : DetailDialog(nullptr, detailWindowFlags())
{
    if (showsItemScene(values.type, values.region)) {
        auto *entry = new ItemDetailEntry(0);
        entry->group = new ItemDetailGroup({values.id});
        m_entries << entry;
    } else {
        auto *content = new ItemDetailContent(values.type, values.id, values.src, values.highresImg,
                                              values.createdBy, values.prevImg, values.albumId, values.name,
                                              values.brushColor, values.penColor, values.home);
        // Validity is known once the content is constructed. An entry takes over a valid one; an
        // invalid one has no owner and is deleted here.
        if (content->valid) {
            auto *entry = new ItemDetailEntry(0);
            entry->content = content;
            m_entries << entry;
        } else {
            delete content;
        }
    }
    init();
}

// Descriptions without a role-0 item are skipped, so positions in m_entries can differ from
// positions in descriptions.
ShowItemDetail::ShowItemDetail(const QList<ItemDetailDescription> &descriptions, int startIndex)
    : DetailDialog(nullptr, detailWindowFlags())
{
    for (int i = 0; i < descriptions.size(); ++i) {
        QList<int> ids;
        int audioItemId = 0;
        itemdetailSplit(descriptions.at(i), ids, audioItemId);
        if (ids.isEmpty())
            continue;
        // addEntryFor() may add nothing, so the size is noted to tell below whether this
        // description really gave an entry.
        const int before = m_entries.size();
        // One region with one item goes through its stored row, so it can become a picture or text
        // content. With several regions or several items, each region becomes a group, even one
        // that holds a single item.
        if (descriptions.size() == 1 && ids.size() == 1) {
            addEntryFor(ScrivoFile::selectItemsById(ids.first()), audioItemId);
        } else {
            auto *entry = new ItemDetailEntry(audioItemId);
            entry->group = new ItemDetailGroup(ids);
            m_entries << entry;
        }
        // The index is that of the entry, not of the description: if description 0 shows nothing
        // and startIndex is 2, the window starts at entry 1. Without a match m_currentIndex stays
        // 0.
        if (i == startIndex && m_entries.size() > before)
            m_currentIndex = m_entries.size() - 1;
    }
    init();
}

// Splits and skips descriptions as the constructor does but builds no entries, so an open window
// can be looked for before a new one is made. startKey must point to a string; it is cleared first
// and stays empty if startIndex matches nothing shown.
QString ShowItemDetail::keyTextFor(const QList<ItemDetailDescription> &descriptions, int startIndex,
                                   QString *startKey)
{
    QStringList keys;
    startKey->clear();
    for (int i = 0; i < descriptions.size(); ++i) {
        QList<int> ids;
        int audioItemId = 0;
        itemdetailSplit(descriptions.at(i), ids, audioItemId);
        if (ids.isEmpty())
            continue;
        keys << ItemDetailEntry::keyOf(ids, audioItemId);
        if (i == startIndex)
            *startKey = keys.last();
    }
    return keys.join(QLatin1Char('#'));
}

// Adds one entry or none. An invalid content leaves m_entries as it was, which the constructor for
// descriptions detects by the list's size.
void ShowItemDetail::addEntryFor(const FileItem &row, int audioItemId)
{
    if (showsItemScene(row.type, row.region)) {
        auto *entry = new ItemDetailEntry(audioItemId);
        entry->group = new ItemDetailGroup({row.id});
        m_entries << entry;
        return;
    }
    auto *content = new ItemDetailContent(row);
    if (!content->valid) {
        delete content;
        return;
    }
    auto *entry = new ItemDetailEntry(audioItemId);
    entry->content = content;
    m_entries << entry;
}

// Runs at the end of each constructor's list building and needs m_entries complete, since the
// aspect ratio, the key text and the step buttons all depend on it.
void ShowItemDetail::init()
{
    // Qt deletes the window when it closes, so it must be created with new and not be deleted
    // again by its creator.
    setAttribute(Qt::WA_DeleteOnClose);
    m_form = new Ui_ShowItemDetail;
    m_form->setupUi(this);
    if (prefs().flag(PrefTabletOpt)) {
        for (QPushButton *button : {m_form->butZoomOut, m_form->butZoomIn, m_form->butHand, m_form->butPrev,
                                    m_form->butNext})
            enlargeToolButton(button);
    }
    // The size grip sits in the bottom right corner, above its neighbours: the
    // button bar leaves it room, so that a click on the next button's corner
    // does not land on the grip.
    if (auto *grip = findChild<QSizeGrip *>()) {
        QMargins margins = m_form->horizontalLayout->contentsMargins();
        margins.setRight(std::max(margins.right(), grip->sizeHint().width()));
        m_form->horizontalLayout->setContentsMargins(margins);
    }
    m_showAnswersText = m_form->butShowAnswers->text();
    m_hideAnswersText = tr("Skrýt výsledky");
    // The bare title is kept before showCurrentEntry() appends an item's label to it; otherwise
    // labels would pile up with each step.
    m_baseTitle = windowTitle();
    connect(m_form->butZoomOut, &QPushButton::clicked, this, &DetailDialog::zoomOut);
    connect(m_form->butZoomIn, &QPushButton::clicked, this, &DetailDialog::zoomIn);
    setHandButton(m_form->butHand);
    // Connects slots named on_<object>_<signal> to children with that object name, so the children
    // must exist by now. Renaming on_butPrev_clicked() or its button breaks the link without a
    // compile error.
    QMetaObject::connectSlotsByName(this);

    m_host = existingDetailHost();
    // The guarded pointer becomes null when the host object is destroyed. host() tests it before
    // giving out m_host, which would otherwise dangle.
    m_hostObject = m_host ? m_host->hostObject() : nullptr;
    m_editOverlay = nullptr;
    m_shownState = 0;
    m_sizeSettled = false;
    m_smooth = true;
    setSourceRect(farAwayRect());

    if (DetailHost *shown = host()) {
        m_screenRect = shown->detailScreenRect();
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        m_screenRect = screen->availableGeometry();
    }
    // A valid rectangle is at least 1 x 1, so the divisions by the screen's height below cannot
    // meet a zero.
    if (!m_screenRect.isValid())
        m_screenRect = QRect(0, 0, 1024, 768);

    m_overlayTimer = new QTimer(this);
    m_overlayTimer->setSingleShot(true);
    m_overlayTimer->setInterval(5000);
    connect(m_overlayTimer, &QTimer::timeout, this, &ShowItemDetail::timerSlot);

    // Leaves before registering, so the host is not told of an empty window. The deletion waits
    // for the event loop, which lets the creator still ask isEmpty().
    if (m_entries.isEmpty()) {
        m_aspectRatio = 1;
        m_form->butPrev->setVisible(false);
        m_form->butNext->setVisible(false);
        deleteLater();
        return;
    }

    m_overlayPicture = QPixmap(QStringLiteral(":/graphicstoolbox/resources/images/freehand.png"))
                           .scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Creates the view and scene of the current entry and builds its group; the natural size below
    // is measured on that scene.
    showCurrentEntry();

    // A single entry gives the window its own shape. With several, the screen's shape is used, so
    // the ratio stays the same from entry to entry; 1920 x 1080 gives about 1.78.
    if (m_entries.size() == 1)
        m_aspectRatio = m_entries.first()->aspectRatio();
    else
        m_aspectRatio = double(m_screenRect.width()) / m_screenRect.height();

    QStringList keys;
    for (ItemDetailEntry *entry : qAsConst(m_entries))
        keys << entry->key();
    // The text is complete before the window is registered, so the host can compare keyText() from
    // the start.
    m_keyText = keys.join(QLatin1Char('#'));
    if (DetailHost *shown = host())
        shown->registerItemDetail(this);

    if (m_currentEntry->group) {
        // A group's natural size is the extent of its items in the scene. An empty extent sets no
        // size.
        const QRectF r = m_currentEntry->scene->itemsBoundingRect();
        if (r.width() > 0 && r.height() > 0)
            setNaturalSize(QSize(itemdetailRound(r.width()), itemdetailRound(r.height())));
    } else if (m_currentEntry->content->kind == 't') {
        // The web item is made ahead of rendering because its size is needed here. If it is still
        // held when the window goes, the destructor deletes it.
        m_preparedWebItem = createWebContentItem();
        const QSizeF size = m_preparedWebItem->size();
        setNaturalSize(QSize(std::max(1, itemdetailRound(size.width())), std::max(1, itemdetailRound(size.height()))));
    } else if (!m_currentEntry->content->picture.isNull()) {
        setNaturalSize(m_currentEntry->content->picture.size());
    }
    m_form->butPrev->setVisible(m_entries.size() > 1);
    m_form->butNext->setVisible(m_entries.size() > 1);
}

ShowItemDetail::~ShowItemDetail()
{
    delete m_preparedWebItem;
    m_preparedWebItem = nullptr;
    // The window takes leave of its host and drops the overlay while the entries still exist; both
    // steps may not come after qDeleteAll().
    leaveMainWindow();
    hideEditOverlay();
    qDeleteAll(m_entries);
    m_entries.clear();
    m_currentEntry = nullptr;
    delete m_form;
}

// Stores the window's geometry and takes the window off the host's list. Without a living host
// there is nothing to do; without a current document the storing is skipped but the window is
// still unregistered.
void ShowItemDetail::leftMainWindow()
{
    DetailHost *shown = host();
    if (!shown)
        return;
    if (ScrivoFile *document = currentDocument()) {
        clearLastActive();
        if (m_currentEntry && !m_entries.isEmpty()) {
            const QList<int> ids = m_currentEntry->itemIds();
            const QByteArray geometry = saveGeometry();
            bool replaced = false;
            // A record with the same ids is overwritten and a new one is appended only if none is
            // found, so reopening the same items does not make the list grow.
            for (int i = document->detailGeometries.size() - 1; i >= 0; --i) {
                if (document->detailGeometries.at(i).itemIds == ids) {
                    document->detailGeometries[i].geometry = geometry;
                    replaced = true;
                    break;
                }
            }
            if (!replaced)
                document->detailGeometries.append({ids, geometry});
        }
        giveBackTabletTool();
    }
    // A closed window takes no more tools, also while its deletion waits.
    unregisterFromTools();
    shown->unregisterItemDetail(this);
}

bool ShowItemDetail::isEmpty() const
{
    return m_entries.isEmpty();
}

QString ShowItemDetail::keyText() const
{
    return m_keyText;
}

QString ShowItemDetail::currentEntryKey() const
{
    return m_currentEntry ? m_currentEntry->key() : QString();
}

bool ShowItemDetail::hasNoExcludedContent() const
{
    for (ItemDetailEntry *entry : m_entries)
        if (entry->isExcluded())
            return false;
    return true;
}

FreeHandScene *ShowItemDetail::currentScene() const
{
    return m_currentEntry ? m_currentEntry->scene : nullptr;
}

// True sends a single item down the group path, where it is rebuilt in a live scene; false makes
// it a content, shown as a picture or web text.
bool ShowItemDetail::showsItemScene(const QString &type, const QString &region)
{
    return type == QLatin1String("model3d") || type == QLatin1String("qr") || AnswerOverlay::hasAnswers(type, region);
}

// The largest scale at which w x h still fits the screen, but at least 1. On 1920 x 1080, 400 x
// 300 gives min(4.8, 3.6) = 3.6, while 3840 x 2160 would give 0.5 and is raised to 1. Empty sizes
// give 1 and avoid a division by zero.
double ShowItemDetail::screenFitFactor(double w, double h) const
{
    if (w <= 0 || h <= 0)
        return 1;
    return std::max(1.0, std::min((m_screenRect.right() - m_screenRect.left() + 1) / w,
                                  (m_screenRect.bottom() - m_screenRect.top() + 1) / h));
}

void ShowItemDetail::setSourceRectFromItem(QGraphicsItem *item)
{
    QGraphicsScene *scene = item->scene();
    // An item without a scene, or a scene without a view, has no place on the screen; the source
    // rectangle then stays as init() left it.
    QGraphicsView *view = scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
    if (!view)
        return;
    const QRectF box = item->sceneBoundingRect();
    // mapFromScene() gives viewport coordinates, so the viewport and not the view has to map them
    // to the screen; a frame around the view would shift the result.
    const QPoint topLeft = view->viewport()->mapToGlobal(view->mapFromScene(box.topLeft()));
    const QPoint bottomRight = view->viewport()->mapToGlobal(view->mapFromScene(box.bottomRight()));
    setSourceRect(QRect(topLeft, bottomRight));
}

QRect ShowItemDetail::placementFor(const QRect &source, double aspect, int width, int height) const
{
    DetailHost *shown = host();
    const QRect free = shown ? shown->freeScreenRect(source, aspect, width, height) : QRect();
    // A null rectangle, from the host or for want of one, means that the whole screen area may be
    // used.
    return free.isNull() ? m_screenRect : free;
}

// Makes the entry at m_currentIndex the current one. If it is current already, or the index is out
// of range, the views stay and just the buttons and scroll state are refreshed.
void ShowItemDetail::showCurrentEntry()
{
    hideEditOverlay();
    if (m_currentIndex >= 0 && m_currentIndex < m_entries.size()
        && m_entries.at(m_currentIndex) != m_currentEntry) {
        if (m_currentEntry) {
            // The zoom is the window's, not the view's, so it is saved in the outgoing entry
            // before the next entry's zoom replaces it. The view is hidden, not deleted, and keeps
            // its scene.
            m_currentEntry->zoom = zoom();
            if (m_currentEntry->view)
                m_currentEntry->view->hide();
        }
        ItemDetailEntry *entry = m_entries.at(m_currentIndex);
        m_currentEntry = entry;
        // Views are made on first display, so regions that are not visited cost no scene.
        if (!entry->view) {
            auto *view = new GVOverrideCursor;
            view->setObjectName(QStringLiteral("detailView"));
            view->setFrameShape(QFrame::NoFrame);
            view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            if (entry->group) {
                view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            } else if (entry->content->kind == 't') {
                view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
            }
            view->setCacheMode(QGraphicsView::CacheBackground);
            view->setRenderHints(QPainter::RenderHints());
            view->setAttribute(Qt::WA_MouseTracking);
            registerPinchArea(view);
            entry->view = view;
            entry->scene = new ShowItemDetailScene(this, view);
            view->setScene(entry->scene);
            connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                    &ShowItemDetail::slot_scrollValueChanged);
            connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                    &ShowItemDetail::slot_scrollValueChanged);
            connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
                    &DetailDialog::slot_scrollRangeChanged);
            connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                    &DetailDialog::slot_scrollRangeChanged);
        }
        // Restores the entry's own zoom as a plain value, without counting it as a zoom step.
        takeZoomFactor(entry->zoom);
        // Makes a new view a child of the window. A view that is in the layout already is moved to
        // its end, not added twice.
        m_form->mainLayout->addWidget(entry->view);
        entry->view->show();
        if (entry->group) {
            // The group is built into the entry's scene, so this has to follow the creation of the
            // view and scene above.
            if (entry->group->buildState == 0)
                entry->group->build(entry->scene, this);
            m_form->butShowAnswers->setVisible(entry->group->buildState == 2);
            if (entry->group->buildState == 2)
                m_form->butShowAnswers->setText(entry->scene->answerOverlay() ? m_hideAnswersText
                                                                              : m_showAnswersText);
        } else {
            m_form->butShowAnswers->setVisible(false);
        }
        updateWindowTitle();
    }
    updateButtons();
    slot_scrollRangeChanged();
}

void ShowItemDetail::updateWindowTitle()
{
    QString label;
    if (m_currentEntry && m_currentEntry->content)
        label = plainTextOf(m_currentEntry->content->label());
    else if (m_currentEntry && m_currentEntry->group)
        label = m_currentEntry->group->label;
    // An empty label leaves the bare title, without a trailing space.
    setWindowTitle(label.isEmpty() ? m_baseTitle : m_baseTitle + QLatin1Char(' ') + label);
}

// Excluded entries are passed over just as the step slots do, so an enabled button has a target.
// With entry 1 of 0 to 2 current and entry 0 excluded, the previous button is disabled and the
// next one enabled.
void ShowItemDetail::updateButtons()
{
    bool before = false;
    bool after = false;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i)->isExcluded())
            continue;
        if (i < m_currentIndex)
            before = true;
        else if (i > m_currentIndex)
            after = true;
    }
    m_form->butPrev->setEnabled(before);
    m_form->butNext->setEnabled(after);
    m_form->butEditPencil->setVisible(canEditPicture());
}

QGraphicsView *ShowItemDetail::detailView() const
{
    return m_currentEntry ? m_currentEntry->view : nullptr;
}

void ShowItemDetail::startPanning()
{
    m_currentEntry->scene->startPanning();
}

// Prefers the geometry stored for the same items, then falls back to a size worked out from the
// source rectangle.
void ShowItemDetail::takeInitialSize()
{
    if (m_currentEntry) {
        ScrivoFile *document = currentDocument();
        const QList<int> ids = m_currentEntry->itemIds();
        if (document) {
            for (int i = document->detailGeometries.size() - 1; i >= 0; --i) {
                if (document->detailGeometries.at(i).itemIds != ids)
                    continue;
                if (restoreGeometry(document->detailGeometries.at(i).geometry)) {
                    const QRect frame = frameGeometry();
                    setSourceRect(frame);
                    setPlacementRect(placementFor(frame, m_aspectRatio, frame.width(), frame.height()));
                    // The stored frame may come from a larger screen or freer space. If it does
                    // not fit, it is sized anew with the old frame as the upper limit; otherwise
                    // the restored size counts as settled.
                    if (placementRect().width() < frame.width() || placementRect().height() < frame.height())
                        applyInitialSize(true);
                    else
                        m_sizeSettled = true;
                    return;
                }
                break;
            }
        }
    }
    // Reached when no geometry is stored for these ids or when Qt refuses to restore the one
    // found.
    setPlacementRect(placementFor(sourceRect(), m_aspectRatio, 2000000000, 2000000000));
    applyInitialSize(false);
}

// Fixes the height first and derives the width from it. The placement limits the outer frame while
// resize() takes the inner size, so borders and title bar are subtracted on the way.
void ShowItemDetail::applyInitialSize(bool fromFrame)
{
    if (!m_currentEntry)
        return;
    const QRect frame = frameGeometry();
    const QRect placement = placementRect();
    int frameHeight = fromFrame ? frame.height() : m_screenRect.height() * 2 / 3;
    frameHeight = std::min(frameHeight, placement.height());
    const int bar = m_form->horizontalLayout->sizeHint().height();
    // What is left for the view after the decorations and the button bar: a 720 high frame with 30
    // of decorations and a bar of 40 leaves 650. The lower limit of 1 keeps the divisions and
    // sizes below usable.
    int viewHeight = std::max(1, frameHeight - (frame.height() - height()) - bar);
    const int border = frame.width() - width();
    const int room = placement.width() - border;
    ItemDetailContent *content = m_currentEntry->content;
    // For a picture just the available space is noted as target; the window is not resized here.
    if (content && content->kind != 't') {
        m_targetWidth = std::max(1, room);
        m_targetHeight = viewHeight;
        return;
    }
    int newWidth = 1;
    const QRectF r = m_currentEntry->group ? m_currentEntry->scene->itemsBoundingRect() : QRectF();
    if (m_currentEntry->group && r.width() >= 1 && r.height() >= 1) {
        const double w = r.width();
        const double h = r.height();
        // v is the shorter side of the group as shown, and m the margin on each side: a sixteenth
        // of v, at most 6. So v = 50 gives 3, and from 96 on it is 6.
        const int v = w >= h ? viewHeight : itemdetailRound(w * viewHeight / h);
        const int m = std::min(v / 16, 6);
        // The margins are left out of the scaling and added back. Items of 200 x 100 in a view 612
        // high have m = 6, so the width is 200 * 600 / 100 + 12 = 1212.
        newWidth = itemdetailRound(w * (viewHeight - 2 * m) / h) + 2 * m;
        if (newWidth < 2)
            newWidth = 1;
        if (newWidth > room) {
            if (room <= 1) {
                newWidth = 1;
            } else {
                newWidth = room;
                // Too wide for the room, so the width is fixed and the height recomputed. With a
                // room of 812 the same items get 100 * 800 / 200 + 12 = 412; rounding up keeps the
                // last row of pixels.
                viewHeight = std::max(1, int(std::ceil(h * (newWidth - 2 * m) / w)) + 2 * m);
            }
        }
    } else {
        // Web texts and groups without a measurable extent have no shape to follow, so they take
        // the old frame's width or two thirds of the screen's, cut to the placement.
        newWidth = std::max(1, std::min(fromFrame ? frame.width() : m_screenRect.width() * 2 / 3, placement.width())
                                   - border);
    }
    const QSize client(newWidth, viewHeight + bar);
    if (size() != client)
        resize(client);
}

void ShowItemDetail::on_butPrev_clicked()
{
    // Goes to the nearest earlier entry that is not excluded; if there is none, nothing changes.
    for (int i = m_currentIndex - 1; i >= 0; --i) {
        if (!m_entries.at(i)->isExcluded()) {
            m_currentIndex = i;
            stepToCurrentIndex();
            return;
        }
    }
}

void ShowItemDetail::on_butNext_clicked()
{
    for (int i = m_currentIndex + 1; i < m_entries.size(); ++i) {
        if (!m_entries.at(i)->isExcluded()) {
            m_currentIndex = i;
            stepToCurrentIndex();
            return;
        }
    }
}

// Expects m_currentIndex to point to the new entry already while m_currentEntry is still the old
// one; that is why the present size is remembered for the outgoing entry.
void ShowItemDetail::stepToCurrentIndex()
{
    if (m_currentEntry) {
        m_currentEntry->rememberedWidth = width();
        m_currentEntry->rememberedHeight = height();
    }
    // value() gives null for an index outside the list, hence the checks of next below.
    ItemDetailEntry *next = m_entries.value(m_currentIndex);
    int scrollX = 0;
    int scrollY = 0;
    const bool hadView = next && next->view;
    // The scroll position is read before the switch, because rendering and resizing can change the
    // ranges and so the values. It is put back as the last step.
    if (hadView) {
        scrollX = next->view->horizontalScrollBar()->value();
        scrollY = next->view->verticalScrollBar()->value();
    }
    showCurrentEntry();
    // A maximized window, or one in tablet mode, keeps its size and place; the new entry is
    // rendered into it as it is.
    if (isMaximized() || prefs().flag(PrefTabletOpt)) {
        mainProc();
    } else {
        setSourceRect(farAwayRect());
        const QRect frame = frameGeometry();
        // The anchor is the frame's bottom right corner, where the step buttons' bar ends. It is
        // taken before any resize.
        setAnchorPoint(frame.topLeft() + QPoint(frame.width(), frame.height()));
        setPlacementRect(placementFor(frame, m_aspectRatio, frame.width(), frame.height()));
        const int borderWidth = frame.width() - width();
        const int borderHeight = frame.height() - height();
        // Cleared here so that after the sizing it tells whether resizeEvent() ran in between.
        m_resized = false;
        const QSize before = size();
        // Remembered sizes are inner sizes, so the borders are added before comparing with the
        // placement: 800 wide with 16 of borders does not fit into 810, and the size is then
        // worked out afresh.
        if (next && next->rememberedWidth >= 1 && next->rememberedHeight >= 1
            && next->rememberedWidth + borderWidth <= placementRect().width()
            && next->rememberedHeight + borderHeight <= placementRect().height()) {
            m_sizeSettled = true;
            const QSize remembered(next->rememberedWidth, next->rememberedHeight);
            if (before != remembered)
                resize(remembered);
        } else {
            m_sizeSettled = false;
            applyInitialSize(false);
        }
        // A resize that arrived rendered already; otherwise render now.
        if (m_resized)
            placeWindowAgain();
        else
            mainProc();
    }
    if (hadView) {
        next->view->horizontalScrollBar()->setValue(scrollX);
        next->view->verticalScrollBar()->setValue(scrollY);
    }
}

bool ShowItemDetail::event(QEvent *event)
{
    const bool result = DetailDialog::event(event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Left and right step between entries when the view has nothing to scroll sideways;
        // otherwise the keys are left to scrolling.
        if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && m_currentEntry && m_currentEntry->view
            && m_currentEntry->view->horizontalScrollBar()->maximum() < 1) {
            QPushButton *button = key->key() == Qt::Key_Left ? m_form->butPrev : m_form->butNext;
            // Stepping swaps the view that may be handling this very key, so the slot is queued
            // and runs after the event is done. It is called by name and must stay a slot.
            if (!button->isHidden() && button->isEnabled())
                QMetaObject::invokeMethod(this,
                                          key->key() == Qt::Key_Left ? "on_butPrev_clicked" : "on_butNext_clicked",
                                          Qt::QueuedConnection);
        }
        break;
    }
    default:
        break;
    }
    return result;
}

void ShowItemDetail::copySvgText()
{
    if (!m_currentEntry || !m_currentEntry->scene)
        return;
    const QString text = collectSvgTextByPosition(m_currentEntry->scene);
    // Without any text the clipboard keeps what it holds.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void ShowItemDetail::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+C bypasses the handler of DetailDialog and goes straight to QDialog. The modifiers must
    // match exactly, so Ctrl+Shift+C takes the normal way.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C) {
        copySvgText();
        QDialog::keyPressEvent(event);
        return;
    }
    DetailDialog::keyPressEvent(event);
}

void ShowItemDetail::showEvent(QShowEvent *event)
{
    setAnchorPoint(QPoint(-1, -1));
    // The state and the anchor are set before mainProc() runs, and the window is placed after it.
    m_shownState = 3;
    QDialog::showEvent(event);
    mainProc();
    placeWindowOnce();
    if (host())
        takeTabletTool();
}

void ShowItemDetail::resizeEvent(QResizeEvent *event)
{
    // Tells stepToCurrentIndex() that its resize has already led to a rendering, so it need not
    // call mainProc() a second time.
    m_resized = true;
    QDialog::resizeEvent(event);
    mainProc();
    slot_scrollValueChanged();
}

void ShowItemDetail::takeZoomFactor(double factor)
{
    // The flag covers just this call, so code run by setZoom() can tell a restored factor from a
    // zoom step.
    m_quietZoom = true;
    setZoom(factor, false);
    m_quietZoom = false;
}

void ShowItemDetail::queueMainProc()
{
    // Runs mainProc() once control is back in the event loop, not within the caller. Qt drops the
    // pending call if the window is destroyed first.
    QMetaObject::invokeMethod(this, "mainProc", Qt::QueuedConnection);
}

} // namespace zt
