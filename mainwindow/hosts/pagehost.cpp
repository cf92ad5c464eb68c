/*
 * Builds the main window's page view and scene and answers what the page-showing code asks about
 * the window. The constructor registers the object as the current PageShowHost; dropView takes
 * view and scene down early, after which pageScene gives null, resetScene does nothing and
 * probeLine finds no items. The owner is kept as a plain QWidget and cast to MainWindow where its
 * members are needed, so with another kind of owner those methods give a default answer or do
 * nothing. probeLine describes the live page as text.
 */
#include "mainwindow/hosts/pagehost.h"
#include "scripting/scriptfunc.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowform.h"

#include "common/widgets/shield.h"
#include "document/content/contentblocks.h"

#include "platform/mediaplayer.h"
#include "scene/items/choice/singlechoiceimageitem.h"
#include "scene/items/action/stripsitem.h"
#include "scene/items/choice/singlechoiceitem.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/items/media/multimediaaudioplayer.h"
#include "scene/items/media/videofullscreenqtav.h"
#include "scene/items/media/videoitem2qtav.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "scene/shapes/ellipseitem.h"
#include "scene/shapes/rectitem.h"

#include <QAbstractButton>
#include <QAction>
#include <QMap>
#include <QUrl>

namespace zt {

MainWindowPageHost::MainWindowPageHost(QWidget *owner, QWidget *viewParent, QAction *exercisePageAction,
                                       QAction *hiddenPageAction)
    : QObject(owner), m_window(owner)
{
    m_view = new ScrivoView(viewParent);
    m_view->setObjectName(QStringLiteral("view"));
    // The scene starts with the same 800 by 600 page that resetScene goes back to.
    m_scene = new ScrivoScene(m_view, 800, 600, exercisePageAction, hiddenPageAction, 0, QString(), 50);
    // As a child of the view the scene is deleted with it even when dropView is not called.
    m_scene->setParent(m_view);
    m_view->setScene(m_scene);
    // The program's one page shield over the view, for page scripts. Whoever
    // goes first lets it go: this host, or the scene that shows it.
    (new Shield(m_view))->setParent(this);
    setPageShowHost(this);
}

MainWindowPageHost::~MainWindowPageHost()
{
    // Cleared only while it still names this host, so one registered later keeps its place.
    if (pageShowHost() == this)
        setPageShowHost(nullptr);
}

void MainWindowPageHost::dropView()
{
    // Both pointers are null after the first call, so a second one stops here.
    if (!m_view)
        return;
    // The order matters: the view lets go of the scene, then the scene is deleted, then the view.
    // Deleting the view first would already take the scene, its child, along.
    m_view->setScene(nullptr);
    delete m_scene;
    m_scene = nullptr;
    delete m_view;
    m_view = nullptr;
}

void MainWindowPageHost::resetScene()
{
    if (m_scene)
        m_scene->setupPage(800, 600, 0, QString());
}

// Describes the page as nine lines of the form key=value, each ended by a newline. Without a scene
// the keys are still written, with empty lists and zero counts, so a reader can rely on finding
// them.
QString MainWindowPageHost::probeLine() const
{
    QMap<QString, int> counts;
    // The checkerboards that stand where a web or game row's files are missing.
    int checkerboards = 0;
    if (m_scene) {
        // The first cast that fits decides, so an item is counted once. GraphicsFileItem stands
        // last as the catch-all, and items that fit none of the four are left out.
        for (QGraphicsItem *item : m_scene->items()) {
            if (dynamic_cast<StripsItem *>(item))
                ++checkerboards;
            else if (dynamic_cast<RectItem *>(item))
                ++counts[QStringLiteral("rect")];
            else if (dynamic_cast<EllipseItem *>(item))
                ++counts[QStringLiteral("ellipse")];
            else if (dynamic_cast<GraphicsFileItem *>(item))
                ++counts[QStringLiteral("other")];
        }
    }
    // The map runs in key order, which keeps the text stable: two rectangles and one ellipse give
    // "ellipse:1,rect:2". A kind without items does not appear.
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << it.key() + QLatin1Char(':') + QString::number(it.value());
    // The videos of the page in stacking order: loaded, player state, position,
    // frames shown on the page, panel height, full screen; and what the audio
    // player delivered.
    QStringList videos;
    if (m_scene) {
        // The three video lists walk the scene in the same stacking order, so the nth entry of
        // each belongs to the same video. Changing the order in one loop would break that match.
        for (QGraphicsItem *item : m_scene->items(Qt::AscendingOrder)) {
            if (auto *video = dynamic_cast<VideoItem2QtAV *>(item)) {
                // The full-screen window may be null; the video then counts as not full screen and
                // the last field is 0.
                VideoFullscreenQtAV *full = video->fullScreenDialog();
                videos << QStringLiteral("%1/%2/%3/%4/%5/%6")
                              .arg(video->isVideoLoaded() ? 1 : 0)
                              .arg(int(video->player()->state()))
                              .arg(video->player()->position())
                              .arg(video->framesShown())
                              .arg(int(video->uiHeight()))
                              .arg(full && full->isVisible() ? 1 : 0);
            }
        }
    }
    // The chapters of each video, as the item holds them: "ms:title|ms:title"
    // per video (titles percent-encoded).
    QStringList videoChapters;
    if (m_scene) {
        for (QGraphicsItem *item : m_scene->items(Qt::AscendingOrder)) {
            if (auto *video = dynamic_cast<VideoItem2QtAV *>(item)) {
                QStringList chapters;
                // Encoding the title keeps its own commas, colons and bars from being read as
                // separators: a chapter "A,B" at 1500 becomes "1500:A%2CB".
                for (const ChapterEntry &chapter : video->chapterList())
                    chapters << QString::number(chapter.time) + QLatin1Char(':')
                                    + QString::fromLatin1(QUrl::toPercentEncoding(chapter.title));
                // A video without chapters still adds an empty entry, so the entries after it keep
                // their positions.
                videoChapters << chapters.join(QLatin1Char('|'));
            }
        }
    }
    // Where each video stands on the page and what its panel holds: scene
    // rectangle, row size, panel rectangle width and height, seek bar length.
    QStringList videoRects;
    if (m_scene) {
        for (QGraphicsItem *item : m_scene->items(Qt::AscendingOrder)) {
            if (auto *video = dynamic_cast<VideoItem2QtAV *>(item)) {
                // The rectangle grows outwards to whole numbers: a video from x 10.4 to 20.2 is
                // given as x 10 and width 11.
                const QRect shown = video->sceneBoundingRect().toAlignedRect();
                videoRects << QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                                  .arg(shown.x())
                                  .arg(shown.y())
                                  .arg(shown.width())
                                  .arg(shown.height())
                                  .arg(video->width)
                                  .arg(video->height)
                                  .arg(video->panelRect().width())
                                  .arg(video->panelRect().height())
                                  .arg(video->seekBarLength());
            }
        }
    }
    // What pupils do with the page's strips, pads and questions, none of it
    // stored: a strip's scroll offsets, zoom in thousandths, inked pixels of
    // its drawing layer, whether it shows its picture and where its zoom-in
    // button stands on the page; a pad's inked pixels and where its button's
    // top-left corner stands (the button keeps its size in screen pixels); a
    // radio question's checked
    // answer ('Y', 'N' or '-' for none); a picture question's answer state and
    // whether it is rolled out.
    QStringList pupilItems;
    if (m_scene) {
        // Counts the pixels that differ from the background, and gives 0 for a null image. It
        // looks at each pixel in turn, so the cost grows with the area of the image.
        const auto inked = [](const QImage *image, QRgb background) {
            int count = 0;
            if (image)
                for (int y = 0; y < image->height(); ++y)
                    for (int x = 0; x < image->width(); ++x)
                        if (image->pixel(x, y) != background)
                            ++count;
            return count;
        };
        for (QGraphicsItem *item : m_scene->items(Qt::AscendingOrder)) {
            // The kinds are tried in turn and an item gets at most one entry. The entry starts
            // with the kind and the item's id, as in "strip12/", so a reader can tell the
            // differing field lists apart.
            if (auto *strip = dynamic_cast<TimeLineItem *>(item)) {
                const QGraphicsItem *zoomButton = strip->zoomInButton();
                // The middle of the button in scene coordinates, or -1/-1 when the strip has no
                // such button.
                const QPointF zoomIn =
                    zoomButton ? zoomButton->mapToScene(zoomButton->boundingRect().center()) : QPointF(-1, -1);
                // The zoom is written as a whole number: a factor of 1.25 gives 1250. The drawing
                // layer's background is pixel value 0, so a pixel with any other value counts as
                // inked.
                pupilItems << QStringLiteral("strip%1/%2/%3/%4/%5/%6/%7/%8")
                                  .arg(strip->id)
                                  .arg(qRound(strip->offsetX()))
                                  .arg(qRound(strip->offsetY()))
                                  .arg(qRound(strip->zoomFactor() * 1000))
                                  .arg(inked(strip->drawLayer(), 0))
                                  .arg(strip->showsPicture() ? 1 : 0)
                                  .arg(qRound(zoomIn.x()))
                                  .arg(qRound(zoomIn.y()));
            } else if (auto *pad = dynamic_cast<OCRItem *>(item)) {
                const QGraphicsItem *padButton = pad->button();
                const QPointF button = padButton ? padButton->mapToScene(QPointF(0, 0)) : QPointF(-1, -1);
                // The writing image is compared with the pad's brush colour, not with 0 as for a
                // strip, so only pixels that differ from that colour count as ink.
                pupilItems << QStringLiteral("pad%1/%2/%3/%4")
                                  .arg(pad->id)
                                  .arg(inked(pad->writingImage(), pad->brushColour().rgb()))
                                  .arg(qRound(button.x()))
                                  .arg(qRound(button.y()));
            } else if (auto *radios = dynamic_cast<SingleChoiceItem *>(item)) {
                // The buttons decide whether there is an answer; value() is written only when one
                // of them is checked. Null entries in the list are passed over.
                bool checked = false;
                for (QAbstractButton *button : radios->answers().answerButtons)
                    checked = checked || (button && button->isChecked());
                pupilItems << QStringLiteral("radio%1/%2").arg(radios->id).arg(
                    checked ? QChar::fromLatin1(radios->value()) : QLatin1Char('-'));
            } else if (auto *pictures = dynamic_cast<SingleChoiceImageItem *>(item)) {
                pupilItems << QStringLiteral("pictures%1/%2/%3")
                                  .arg(pictures->id)
                                  .arg(pictures->answerState())
                                  .arg(pictures->isRolledOut() ? 1 : 0);
            }
        }
    }
    // Gives null when no player is current or when it is of another type; the buffer count is then
    // 0, as it is for a player without a media player.
    auto *audio = qobject_cast<MultimediaAudioPlayer *>(AbstractAudioPlayer::current());
    const int audioBuffers = audio && audio->mediaPlayer() ? audio->mediaPlayer()->audioBuffersDelivered() : 0;
    // Items are joined by commas and fields within an item by slashes. A page with one unanswered
    // radio question of id 7 gives the line "pupilItems=radio7/-".
    return QStringLiteral("videos=") + videos.join(QLatin1Char(',')) + QLatin1Char('\n')
           + QStringLiteral("videoRects=") + videoRects.join(QLatin1Char(',')) + QLatin1Char('\n')
           + QStringLiteral("videoChapters=") + videoChapters.join(QLatin1Char(',')) + QLatin1Char('\n')
           + QStringLiteral("audioBuffers=") + QString::number(audioBuffers) + QLatin1Char('\n')
           + QStringLiteral("pageItems=") + parts.join(QLatin1Char(',')) + QLatin1Char('\n')
           + QStringLiteral("checkerboards=") + QString::number(checkerboards) + QLatin1Char('\n')
           + QStringLiteral("pupilItems=") + pupilItems.join(QLatin1Char(',')) + QLatin1Char('\n')
           + QStringLiteral("selectedItems=") + QString::number(m_scene ? m_scene->selectedItems().size() : 0)
           + QLatin1Char('\n')
           // How pictures scale their copies now: icons smoothly or fast,
           // pictures in the background or not (both held back while a
           // picture is resized by its handles).
           + QStringLiteral("pictureScaling=")
           + QLatin1String(GraphicsFilePixmapItem::scalingMode == Qt::SmoothTransformation ? "smooth" : "fast")
           + QLatin1Char(',')
           + QLatin1String(GraphicsFileProxyImageItem::backgroundScalingPermitted ? "background" : "held")
           + QLatin1Char('\n');
}

ScrivoScene *MainWindowPageHost::pageScene()
{
    return m_scene;
}

PageLayerChoice MainWindowPageHost::layerChoice()
{
    // "Anonymní" and the checked user layers of the layer menu; page screens
    // are not offered.
    PageLayerChoice choice;
    // This default holds when the owner is no MainWindow or has no form: the anonymous layer is
    // shown and no user layer is.
    choice.anonymousLayer = true;
    auto *window = qobject_cast<MainWindow *>(m_window);
    if (!window)
        return choice;
    if (Ui_MainWindow *form = window->form())
        choice.anonymousLayer = form->actionAnonymLayer->isChecked();
    for (QAction *entry : window->userLayerEntries()) {
        // The login is stored on the menu entry as the property "u". Entries without it are not
        // user layers and are skipped even when checked.
        const QVariant login = entry->property("u");
        if (login.isValid() && entry->isChecked())
            choice.userLayers.append(login.toString());
    }
    return choice;
}

bool MainWindowPageHost::guideLinesShown()
{
    auto *window = qobject_cast<MainWindow *>(m_window);
    // The checks run from left to right, so a missing window or form gives false before the action
    // is touched.
    return window && window->form() && window->form()->actionShowGuideLines->isChecked();
}

// Tells whether the menu action of a page aid is checked. Without a main window or its form the
// answer is false for all of them.
bool MainWindowPageHost::aidActionChecked(PageAidAction action)
{
    auto *window = qobject_cast<MainWindow *>(m_window);
    Ui_MainWindow *form = window ? window->form() : nullptr;
    if (!form)
        return false;
    switch (action) {
    case PageAidAction::Marker:
        return form->actionShowMarker->isChecked();
    case PageAidAction::Ruler:
        return form->actionShowRuler->isChecked();
    case PageAidAction::TrigRuler:
        return form->actionShowTrigRuler->isChecked();
    case PageAidAction::Protractor:
        return form->actionShowProtractor->isChecked();
    case PageAidAction::Compass: {
        // The compass action does not belong to the form and may not exist yet. Asking only for an
        // existing one avoids making it just to learn that it is unchecked.
        QAction *compass = MainWindow::existingCompassAction();
        return compass && compass->isChecked();
    }
    case PageAidAction::ColorPalette:
        return form->actionShowColPal->isChecked();
    case PageAidAction::UseShade:
        return form->actionUseShade->isChecked();
    }
    // Reached only by a value that none of the cases names. With no default case, a compiler can
    // warn when a new PageAidAction is left out above.
    return false;
}

QWidget *MainWindowPageHost::window()
{
    return m_window;
}

void MainWindowPageHost::resetPageState()
{
    // What page scripts set up for the page shown before.
    ScriptFunc::pageReset();
    // The script state is reset for any owner; the aids are put away only when the owner is a
    // MainWindow.
    if (auto *window = qobject_cast<MainWindow *>(m_window)) {
        window->slot_hideMarker();
        window->slot_hideRuler();
        window->slot_hideTrigRuler();
        window->slot_hideProtractor();
        // The compass has no hide slot among these calls: it is put away by unchecking its action,
        // if there is one.
        if (QAction *compass = MainWindow::existingCompassAction())
            compass->setChecked(false);
    }
}

void MainWindowPageHost::pageShowStarts()
{
    // Only tells the script side that a page is being shown; the window itself is not touched.
    ScriptFunc::pageShown();
}

void MainWindowPageHost::showGridType(int gridType)
{
    // Only the remainder by 256 reaches the window: 3 stays 3, 256 becomes 0 and 258 becomes 2. A
    // negative value keeps its sign, so callers should pass none.
    if (auto *window = qobject_cast<MainWindow *>(m_window))
        window->setGridMode(gridType % 256, false);
}

void MainWindowPageHost::uncheckShowHiddenItems()
{
    auto *window = qobject_cast<MainWindow *>(m_window);
    // setChecked emits toggled only if the action was checked, and does not emit triggered, so
    // code that listens to triggered alone is not run.
    if (window && window->form())
        window->form()->actionShowHiddenItems->setChecked(false);
}

void MainWindowPageHost::refreshMediaPreview() {}

void MainWindowPageHost::fitPageInView()
{
    if (auto *window = qobject_cast<MainWindow *>(m_window))
        window->fitPageToView();
}

const ContentBlocks *MainWindowPageHost::contentBlocks()
{
    auto *window = qobject_cast<MainWindow *>(m_window);
    // Points at the object the window hands out by reference, not at a copy. The caller must not
    // delete it, and has to expect null when the owner is no MainWindow.
    return window ? &window->contentBlocks() : nullptr;
}

} // namespace zt
