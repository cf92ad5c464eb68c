/*
 * Plays a video inside the page item itself, with a sliding control panel along its lower edge.
 * Construction works out a list of candidate sources, hands the first to the player, and
 * slot_update() moves on to the next when a load fails. Once loaded, frames reach frameArrived(),
 * which keeps a copy that paint() draws under the panel. The panel rectangle stored by paint() is
 * what the mouse handlers test, so drawing and hit ranges must be changed together. A separate
 * full-screen window can take over as the player's renderer and hand it back, while volume and
 * measured network speed are shared between items.
 */
#include "scene/items/media/videoitem2qtav.h"
#include "scene/items/itemmenu.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/files/mirrordirectory.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "common/paths/homecopy.h"
#include "common/paths/itemmediafiles.h"
#include "common/paths/localfilemissing.h"
#include "common/webviews/mediasources.h"
#include "common/webviews/openfiles.h"
#include "config/iniconfig.h"
#include "config/prefs.h"
#include "document/content/titleserverbaseurls.h"
#include "document/scrivofile.h"
#include "platform/systemvolume.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/items/rowcolumns.h"
#include "scene/items/media/videofullscreenqtav.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <cmath>

namespace zt {

// One volume for the whole process: setVolumeAt() writes it, and the other items hand it to their
// players when they load or next paint their panel.
double VideoItem2QtAV::sharedVolume = 0.5;
// Starts exactly at the limit that buildSources() tests with "<", so the "low_" variant is not
// tried until a slower speed has been measured.
double VideoItem2QtAV::lastBufferSpeed = 128000;

namespace {

struct VideoItemIcons {
    // Tells "already tried" apart from "null", since fullScreen may stay null after loading.
    bool made = false;
    QPixmap play;
    QPixmap pause;
    QPixmap fullScreen; // null in tablet mode
};

// A static inside the function is built on first use, when the application object exists; Qt does
// not allow pixmaps before that.
VideoItemIcons &videoitem2Icons()
{
    static VideoItemIcons icons;
    return icons;
}

// Forces the picture into a square of the panel's height whatever its own proportions. A resource
// that can't be read stays a null pixmap.
QPixmap videoitem2Icon(const QString &resource)
{
    return QPixmap(resource).scaled(VideoItem2QtAV::panelHeight, VideoItem2QtAV::panelHeight, Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
}

void videoitem2LoadIcons()
{
    VideoItemIcons &icons = videoitem2Icons();
    if (icons.made)
        return;
    // Set before loading, so a missing picture is not looked up again for each item. It also means
    // that the tablet preference is read once, until resetSharedIconsForTest() clears the flag.
    icons.made = true;
    icons.play = videoitem2Icon(QStringLiteral(":/panel/resources/images/play2.png"));
    icons.pause = videoitem2Icon(QStringLiteral(":/panel/resources/images/pause.png"));
    if (!prefs().flag(PrefTabletOpt))
        icons.fullScreen = videoitem2Icon(QStringLiteral(":/panel/resources/images/fullscreen.png"));
}

// "QtAVBufferSamples" read once for the process.
int videoitem2BufferSamples()
{
    // The function-local static keeps the first value read; a setting changed later has no effect
    // until the program restarts.
    static const int samples = qtavBufferSamples();
    return samples;
}

// Addresses that may reach the media layer: http and https, no playlists.
bool videoitem2AllowedAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    // Tests the path without the query, so "list.m3u8?x=1" is refused too. The path is lowered
    // first because the endings are compared in lower case.
    const QString path = url.path().toLower();
    for (const char *playlist : {".m3u", ".m3u8", ".pls", ".asx", ".xspf", ".wpl"}) {
        if (path.endsWith(QLatin1String(playlist)))
            return false;
    }
    return true;
}

// Turns a player error code into the text of the overlay. Codes without a case of their own show
// their number, and the file name appears just where it helps to find the cause.
QString videoitem2ErrorMessage(int code, const QString &file)
{
    switch (code) {
    case MediaPlayer::NetworkError:
        return QObject::tr("Chyba síťového spojení");
    case MediaPlayer::ResourceError:
        return QObject::tr("\"%1\" se nepodařilo načíst").arg(file);
    case MediaPlayer::ServiceMissing:
        return QObject::tr("Nebyla nalezena služba potřebná pro přehrání");
    case MediaPlayer::FormatError:
        return QObject::tr("\"%1\" má nepodporovaný formát").arg(file);
    case MediaPlayer::AccessDenied:
        return QObject::tr("\"%1\" nelze přehrát kvůli nedostatečným přístupovým právům").arg(file);
    default:
        return QObject::tr("Chyba %1").arg(code);
    }
}

} // namespace

// Finds the chapter whose mark lies within 31 pixels of offset b on a bar of l pixels. With time
// 30000, duration 120000 and l 400 the mark is at 100, so b from 69 to 131 matches. Where marks
// lie close together, the first in list order wins, not the nearest. Returns -1 when none fits.
int videoChapterNear(const QList<ChapterEntry> &chapters, int b, int l, qint64 duration)
{
    // An unknown length would make the division below meaningless, so no chapter matches.
    if (duration <= 0)
        return -1;
    for (int i = 0; i < chapters.size(); ++i) {
        const int offset = int(double(chapters.at(i).time) * l / double(duration));
        if (std::abs(offset - b) <= 31)
            return i;
    }
    return -1;
}

// Turns a bar offset into a play position, or -1 for "ignore this click". Both ends have 16 pixels
// of slack: -16 to 0 gives the start, l to l + 16 gives the full duration. In between, a chapter
// mark within reach wins over the exact place.
qint64 videoSeekTarget(const QList<ChapterEntry> &chapters, int b, int l, qint64 duration)
{
    if (b <= 0)
        return b < -16 ? -1 : 0;
    if (b < l) {
        const int chapter = videoChapterNear(chapters, b, l, duration);
        if (chapter >= 0)
            return chapters.at(chapter).time;
        // Without a chapter nearby the position is proportional: b 200 on a bar of 400 with
        // duration 120000 gives 60000.
        return qint64(std::llround(double(b) * double(duration) / double(l)));
    }
    if (b <= l + 16)
        return duration;
    return -1;
}

// Maps the volume triangle, x 74 to 255, to a volume: 74 gives 1/182, 164 gives 0.5 and 255 gives
// 1. Left of 74 is silence. The result is not capped here, so a drag beyond 255 yields more than
// 1.
double videoVolumeAt(int x)
{
    return x >= 74 ? (x - 73) / 182.0 : 0.0;
}

// Chapters are expected beside the video under the same name: "clip.webm" leads to "clip.vtt". A
// text without a dot just gets the ending added.
QUrl chapterFileUrl(const QUrl &video)
{
    QString text = video.toString();
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        text.truncate(dot);
    return QUrl(text + QStringLiteral(".vtt"));
}

// Loads the icons first, so the answer holds even before an item exists. It decides the panel's
// layout: the bar length, the click ranges and whether starting playback opens the full-screen
// window.
bool VideoItem2QtAV::hasFullScreenIcon()
{
    videoitem2LoadIcons();
    return !videoitem2Icons().fullScreen.isNull();
}

// Clears the "made" flag along with the pictures, so the next use loads them and reads the tablet
// preference again.
void VideoItem2QtAV::resetSharedIconsForTest()
{
    videoitem2Icons() = VideoItemIcons();
}

// Sets up the item, its panel and its player, then starts loading. A negative homeChoice lets the
// item find its folder itself, 0 means not the home folder, and other values mean the home folder.
VideoItem2QtAV::VideoItem2QtAV(QGraphicsView *view, const FileItem &row, int homeChoice)
    : QGraphicsObject(nullptr), GraphicsFileItem(view, row, this, this, false), m_chapters(nullptr)
{
    // The row's own home flag outranks homeChoice. Left to decide, the item turns to the home
    // folder when its local file is missing; an address with "://" is not tested for that.
    if (home)
        m_useHomeFolder = true;
    else if (homeChoice < 0)
        m_useHomeFolder = !src.contains(QLatin1String("://")) && isLocalFileMissing(src, createdBy);
    else
        m_useHomeFolder = homeChoice != 0;

    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setZValue(layer);
    setAcceptHoverEvents(true);
    videoitem2LoadIcons();

    // Drives the uiHeight property from 0 to the full panel height in a quarter of a second. Each
    // step goes through setUiHeight(), whose signal leads to a repaint. Hiding runs the same
    // animation backwards.
    m_uiAnimation.setTargetObject(this);
    m_uiAnimation.setPropertyName("uiHeight");
    m_uiAnimation.setDuration(250);
    m_uiAnimation.setStartValue(0.0);
    m_uiAnimation.setEndValue(qreal(panelHeight));
    m_uiAnimation.start();
    // Counts three seconds without hovering before the panel slides away. Single shot, because
    // each hover move starts it anew.
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(3000);

    // Needs m_useHomeFolder settled above, and does not touch the player, which does not exist
    // yet.
    buildSources();

    // The player has no parent: it outlives the item until it has stopped.
    // The media library starts with the first player: its network sources close first.
    closeMediaSources();
    m_player = new MediaPlayer;
    const int samples = videoitem2BufferSamples();
    // A setting below 1 falls back to 128 samples.
    m_player->setBufferSamples(samples >= 1 ? samples : 128);
    // Connected before load(), so that a status or error reported during that call is not lost.
    connect(m_player, &MediaPlayer::errorOccurred, this, &VideoItem2QtAV::handleError);
    connect(m_player, &MediaPlayer::bufferProgressChanged, this, &VideoItem2QtAV::slot_bufferChanged);
    connect(m_player, &MediaPlayer::loaded, this, &VideoItem2QtAV::catchStopper);
    connect(&m_hideTimer, &QTimer::timeout, this, &VideoItem2QtAV::slot_uiHideTimeout);
    connect(this, &VideoItem2QtAV::uiHeightChanged, this, &VideoItem2QtAV::slot_update);
    connect(m_player, &MediaPlayer::mediaStatusChanged, this, &VideoItem2QtAV::slot_update);
    connect(m_player, &MediaPlayer::stateChanged, this, &VideoItem2QtAV::slot_update);
    connect(m_player, &MediaPlayer::frameChanged, this, &VideoItem2QtAV::frameArrived);

    m_loaded = false;
    // Just the first candidate is loaded here; slot_update() works through the others. With no
    // candidate and no error noted by buildSources(), a resource error is set so that paint() has
    // something to explain.
    if (!m_sources.isEmpty())
        m_player->load(m_sources.first());
    else if (m_lastErrorCode == 0)
        m_lastErrorCode = MediaPlayer::ResourceError;
    m_chapters.load(m_chapterFiles);

    // Placed before restrictionsOn goes up, as applyVideoGeometry() also switches it off while it
    // positions an item.
    setPos(left, top);
    restrictionsOn = true;
    updateToolTip();
}

// Takes the item apart while the player may still be running. The full-screen window goes first,
// since it was built around this item.
VideoItem2QtAV::~VideoItem2QtAV()
{
    delete m_fullScreen;
    m_fullScreen = nullptr;
    // The picture goes first, so that no player shows into a deleted item.
    disconnect(m_player, nullptr, this, nullptr);
    if (m_player->renderer() == this)
        m_player->setRenderer(nullptr);
    // A stopped player can be deleted on the spot. A running one is told to stop and deletes
    // itself from the event loop once it reports so; the connection must precede stop(), in case
    // the signal comes during the call.
    if (m_player->state() == MediaPlayer::Stopped) {
        delete m_player;
    } else {
        connect(m_player, &MediaPlayer::stopped, m_player, &QObject::deleteLater);
        m_player->stop();
    }
    m_player = nullptr;
    if (m_menu) {
        // These actions live in the menu, so the pointers are dropped before the menu is released.
        lockAction = unlockAction = nullptr;
        releaseItemMenu(m_menu);
    }
}

// Appends the sources in the order they should be tried, plus one chapter file. It does not clear
// the lists, so they must be empty beforehand. Along the way it notes letters in m_sourceTrace for
// the error overlay: H a copy was wanted, O it was made, X it failed, U the source is an address.
void VideoItem2QtAV::buildSources()
{
    if (!src.contains(QLatin1String("://"))) {
        QString path = itemMediaFilePath(m_useHomeFolder, src);
        // Returns without an error code; the caller sees the empty list and sets the resource
        // error.
        if (path.isEmpty())
            return;
        if (needsHomeCopy(path)) {
            m_sourceTrace += QLatin1Char('H');
            const QString target = QDir::cleanPath(cacheDocumentDir() + QDir::fromNativeSeparators(src));
            QString error;
            // cleanPath() has already folded any ".." in src, so this compares the real
            // destination. A source such as "../clip.webm" would land beside the cache folder, and
            // is not copied.
            if (!isInsideDir(target, QDir(cacheDocumentDir()))) {
                error = tr("Soubor %1 nelze zkopírovat.").arg(QDir::toNativeSeparators(path));
            } else {
                // Played again, the copy is made only when its source changed.
                error = MirrorUtils::copyFileToFolder(QString(), QString(), path, QFileInfo(target).absolutePath());
            }
            if (error.isEmpty()) {
                m_sourceTrace += QLatin1Char('O');
                path = target;
            } else {
                // After a failed copy, path still names the original file, which is then played
                // from where it is. The error text "-" marks a failure that is to be shown without
                // a dialog.
                m_sourceTrace += QLatin1Char('X');
                if (error != QLatin1String("-"))
                    modalCritical(dialogParentWindow(), tr("Chyba"), error);
            }
        }
        const QUrl url = QUrl::fromLocalFile(path);
        m_sources.append(url);
        m_chapterFiles.append(chapterFileUrl(url));
        return;
    }
    m_sourceTrace += QLatin1Char('U');
    const QUrl address(src);
    if (!videoitem2AllowedAddress(address)) {
        m_lastErrorCode = MediaPlayer::ResourceError;
        return;
    }
    // An empty list of servers gives an empty string here, and src is then handled as a foreign
    // address below.
    const QString documents = TitleServerBaseUrls().value(0);
    if (!documents.isEmpty() && src.startsWith(documents)) {
        const QString candidate = documents + src.mid(documents.size());
        // On a slow connection a smaller variant goes first: "a/clip.webm" is preceded by
        // "a/low_clip.webm". If it does not load, slot_update() moves on to the full file. The
        // chapters are looked for under the full file's name in both cases.
        if (lastBufferSpeed < 128000) {
            const int slash = candidate.lastIndexOf(QLatin1Char('/'));
            m_sources.append(QUrl(candidate.left(slash + 1) + QStringLiteral("low_") + candidate.mid(slash + 1)));
        }
        const QUrl url(candidate);
        m_sources.append(url);
        m_chapterFiles.append(chapterFileUrl(url));
        return;
    }
    m_sources.append(address);
    m_chapterFiles.append(chapterFileUrl(address));
}

// Starts over with a new source on the same player. The caller must have set src and
// m_useHomeFolder already, as buildSources() reads both.
void VideoItem2QtAV::rebuildSources()
{
    delete m_fullScreen;
    m_fullScreen = nullptr;
    m_sources.clear();
    m_chapterFiles.clear();
    m_sourceTrace.clear();
    // Cleared before buildSources(), which may set a new error for a refused address.
    m_lastErrorCode = 0;
    m_lastErrorText.clear();
    buildSources();
    m_chapters.clear();
    m_chapters.load(m_chapterFiles);
    // Keeps the panel hidden until catchStopper() reports the new source as loaded.
    m_loaded = false;
    m_frame = QImage();
    if (!m_sources.isEmpty())
        m_player->load(m_sources.first());
    else if (m_lastErrorCode == 0)
        m_lastErrorCode = MediaPlayer::ResourceError;
    update();
}

// Built from width and height, so code that changes them has to call prepareGeometryChange()
// first, or the scene keeps a stale area.
QRectF VideoItem2QtAV::boundingRect() const
{
    return QRectF(0, 0, width, height);
}

// Written by the animation. An unchanged value sends no signal, which spares a pass through
// slot_update() and a repaint.
void VideoItem2QtAV::setUiHeight(qreal h)
{
    if (h == m_uiHeight)
        return;
    m_uiHeight = h;
    emit uiHeightChanged(h);
}

// What remains of the width beside the other controls: 640 gives 256 with the full-screen icon and
// 320 without. A narrow item yields zero or less, and paint() then leaves the bar out.
int VideoItem2QtAV::seekBarLength() const
{
    return width - (hasFullScreenIcon() ? 384 : 320);
}

QString VideoItem2QtAV::errorOverlayText() const
{
    if (m_lastErrorCode == 0)
        return QString();
    // Names the candidate the player was really given, such as a copy or a "low_" file, and falls
    // back to the row's src when the player has none.
    const QString file = m_player && !m_player->source().isEmpty()
                             ? (m_player->source().isLocalFile() ? m_player->source().toLocalFile()
                                                                 : m_player->source().toString())
                             : src;
    QString text = videoitem2ErrorMessage(m_lastErrorCode, file);
    if (!m_lastErrorText.isEmpty())
        text += QLatin1Char('\n') + m_lastErrorText;
    text += QStringLiteral("\nDecode: ") + m_sourceTrace;
    return text;
}

// Copies the player's newest picture for paint(). While the full-screen window is the renderer,
// frames are ignored here and the item keeps its last one.
void VideoItem2QtAV::frameArrived()
{
    if (m_player->renderer() != this)
        return;
    // An empty frame (the end, a stop) leaves the last picture in place.
    const QImage frame = m_player->currentFrame();
    if (frame.isNull())
        return;
    m_frame = frame;
    ++m_framesShown;
    update();
}

// Draws one of two things: a translucent plate, with a message if there is an error, or the
// picture with the panel over it. The panel needs a loaded source.
void VideoItem2QtAV::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int w = width;
    const int h0 = height;
    if (m_lastErrorCode != 0 || m_player->mediaStatus() == MediaPlayer::NoMedia) {
        // The plate is drawn in device pixels with just the shift of the old transform, so its
        // text is not stretched by the zoom. A width of 400 at scale 0.5 gives a plate 200 pixels
        // wide.
        const QTransform t = painter->transform();
        const int dw = int(std::lround(w * t.m11()));
        const int dh = int(std::lround(h0 * t.m22()));
        if (dw < 1 || dh < 1)
            return;
        painter->save();
        painter->setTransform(QTransform::fromTranslate(t.dx(), t.dy()));
        painter->setPen(Qt::NoPen);
        painter->fillRect(QRect(0, 0, dw, dh), QColor(0, 0, 0, 63));
        if (m_lastErrorCode != 0) {
            painter->setPen(Qt::white);
            drawFittedLabelText(painter, QRect(0, 0, dw, dh), errorOverlayText(), Qt::AlignCenter, 0.95, 50);
        }
        painter->restore();
        return;
    }

    // The frame, its proportions kept, on black.
    painter->fillRect(QRectF(0, 0, w, h0), Qt::black);
    if (!m_frame.isNull()) {
        // A frame of 1280x720 in an item of 400x400 becomes 400x225, centred between black bars.
        const QSize shown = m_frame.size().scaled(QSize(w, h0), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), shown);
        target.moveCenter(QRect(0, 0, w, h0).center());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, m_frame);
    }
    if (!m_loaded)
        return;

    // Rounded to whole pixels; below half a pixel the panel counts as hidden, the same limit that
    // showPanel() uses.
    const int h = int(std::lround(m_uiHeight));
    if (h < 1) {
        m_panelRect = QRect(0, 0, -1, -1);
        return;
    }
    // This QRect constructor takes both corners as inclusive, which makes the panel exactly w wide
    // and h high.
    m_panelRect = QRect(QPoint(0, h0 - h), QPoint(w - 1, h0 - 1));
    const VideoItemIcons &icons = videoitem2Icons();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(150, 150, 150));
    painter->setOpacity(0.8);
    painter->drawRect(m_panelRect);
    painter->setOpacity(1);
    // The icon keeps its full width while its height follows the animation. It shows what a click
    // will do, hence "pause" during playback.
    painter->drawPixmap(QRect(0, h0 - h, panelHeight, h),
                        m_player->state() == MediaPlayer::Playing ? icons.pause : icons.play);
    if (!icons.fullScreen.isNull())
        painter->drawPixmap(QRect(w - panelHeight, h0 - h, panelHeight, h), icons.fullScreen);
    painter->setRenderHint(QPainter::Antialiasing);
    const int l = seekBarLength();
    const qint64 duration = m_player->duration();
    // Both values are checked before use: the bar needs room, and the duration is a divisor.
    if (l > 0 && duration > 0) {
        const double y = h0 - h + m_uiHeight / 2;
        QPen pen(Qt::gray, m_uiHeight / 2, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
        painter->setPen(pen);
        painter->drawLine(QPointF(seekStart, y), QPointF(seekStart + l, y));
        const qint64 position = m_player->position();
        if (position >= 0) {
            pen.setColor(Qt::black);
            painter->setPen(pen);
            const double end = seekStart + double(position) * l / double(duration);
            // At the very start the line has no length; a point with the round cap still shows as
            // a dot.
            if (end == seekStart)
                painter->drawPoint(QPointF(seekStart, y));
            else
                painter->drawLine(QPointF(seekStart, y), QPointF(end, y));
        }
        pen.setColor(Qt::red);
        painter->setPen(pen);
        for (const ChapterEntry &chapter : m_chapters.chapters()) {
            if (chapter.time >= 0)
                painter->drawPoint(QPointF(seekStart + double(chapter.time) * l / double(duration), y));
        }
    }
    // The triangle's tip lies 2 pixels below the panel's top and its base 2 above the bottom, so
    // with 3 pixels or less it would turn over.
    if (m_panelRect.height() > 3) {
        // Here a volume changed on another item reaches this player, the next time its panel is
        // painted.
        m_player->setVolume(sharedVolume);
        const int v = int(sharedVolume * 100);
        const QPolygon triangle({QPoint(74, h0 - 2), QPoint(255, h0 - 2), QPoint(255, h0 - h + 2)});
        painter->setPen(Qt::NoPen);
        if (v < 100) {
            painter->setBrush(Qt::gray);
            painter->drawPolygon(triangle);
        }
        if (v >= 1) {
            const int n = int(std::lround(182.0 * v / 100));
            if (n >= 1) {
                // The black triangle is cut off at the current volume. At 50 percent n is 91 and
                // the clip ends at x 164, the very place where videoVolumeAt() gives 0.5. The
                // restore() below lifts the clip.
                painter->setClipRect(QRect(64, h0 - h, 73 + n - 64 + 1, h));
                painter->setBrush(Qt::black);
                painter->drawPolygon(triangle);
            }
        }
    }
    painter->restore();
}

// Reacts to status, state and panel height changes: settles which candidate is played, picks up
// late errors, and opens a full-screen window that was waiting for playback.
void VideoItem2QtAV::slot_update()
{
    if (m_sources.size() > 1 && m_player->mediaStatus() != MediaPlayer::LoadingMedia) {
        if (m_player->mediaStatus() == MediaPlayer::LoadedMedia) {
            // The first candidate works, so the others go. From then on first() and last() both
            // mean the source being played, which doAction() relies on.
            while (m_sources.size() > 1)
                m_sources.removeLast();
        } else if (m_player->mediaStatus() == MediaPlayer::InvalidMedia || m_player->hasError()) {
            // Only a failed load moves on: before loading the status is "no
            // media", which must not skip the candidate untried.
            m_sources.removeFirst();
            // The failure belonged to the candidate just dropped and must not cover the picture of
            // the next one.
            m_lastErrorCode = 0;
            m_lastErrorText.clear();
            m_player->load(m_sources.first());
        }
    }
    // An error the player reported before the media turned invalid.
    if (m_sources.size() <= 1 && m_lastErrorCode == 0 && m_player->mediaStatus() == MediaPlayer::InvalidMedia
        && m_player->hasError()) {
        m_lastErrorCode = m_player->errorCode();
        m_lastErrorText = m_player->errorString();
    }
    update();
    // Completes a request from openFullScreen() or togglePlayback() once the player has left the
    // stopped state. The flag is cleared first, so the request is carried out once.
    if (m_openWhenPlaying && m_player->state() != MediaPlayer::Stopped) {
        m_openWhenPlaying = false;
        openFullScreen();
    }
}

// Runs when the player has loaded a source: gives it the shared volume and a place to show its
// frames, and lets paint() draw the panel. A visible full-screen window keeps the renderer.
void VideoItem2QtAV::catchStopper()
{
    m_player->setVolume(sharedVolume);
    if (!m_fullScreen || !m_fullScreen->isVisible())
        m_player->setRenderer(this);
    m_loaded = true;
    update();
}

// Code 0 clears an earlier error. Other codes count here once the media is invalid; one that comes
// earlier just causes a repaint, and slot_update() picks it up if the status turns invalid later.
void VideoItem2QtAV::handleError(int code, const QString &text)
{
    if (code == 0 || m_player->mediaStatus() == MediaPlayer::InvalidMedia) {
        // A failed candidate with others left is tried again with the next one.
        if (code != 0 && m_sources.size() > 1) {
            slot_update();
            return;
        }
        m_lastErrorCode = code;
        m_lastErrorText = code == 0 ? QString() : text;
    }
    update();
}

void VideoItem2QtAV::slot_bufferChanged(double progress)
{
    const double speed = m_player->bufferSpeed();
    // Takes speeds from the middle of a buffer fill, leaving out its first tenth, its end and a
    // zero reading. The value guides the choice of source for items built later.
    if (progress > 0.1 && progress < 1 && speed != 0)
        lastBufferSpeed = speed;
}

void VideoItem2QtAV::setVolumeAt(int x)
{
    m_player->setVolume(videoVolumeAt(x));
    // Reads back what the player reports instead of keeping the computed value, which exceeds 1
    // when the drag goes beyond the triangle.
    sharedVolume = m_player->volume();
    update();
}

// Takes x in item coordinates and shifts it to the bar. A negative target means that the place
// lies outside the bar and its slack, and playback goes on undisturbed.
void VideoItem2QtAV::seekAt(int x)
{
    const qint64 target = videoSeekTarget(m_chapters.chapters(), x - seekStart, seekBarLength(), m_player->duration());
    if (target < 0)
        return;
    m_player->setPosition(target);
    update();
}

QString VideoItem2QtAV::chapterTitleAt(int x) const
{
    const int l = seekBarLength();
    // The same right edge as the seek range in mousePressEvent(), so a title appears just where a
    // click would seek.
    const int seekEnd = hasFullScreenIcon() ? width - 65 : width - 1;
    if (x < 256 || x > seekEnd || x - seekStart >= l)
        return QString();
    const int chapter = videoChapterNear(m_chapters.chapters(), x - seekStart, l, m_player->duration());
    return chapter >= 0 ? m_chapters.at(chapter).title : QString();
}

// Slides the panel in or out. While it is sliding, its direction tells where it is heading; at
// rest, its height tells whether it is visible. A request that arrives during a slide is dropped,
// so a move of the mouse does not restart the animation.
void VideoItem2QtAV::showPanel(bool show)
{
    const bool shown = m_uiAnimation.state() == QAbstractAnimation::Running
                           ? m_uiAnimation.direction() == QAbstractAnimation::Forward
                           : m_uiHeight >= 0.5;
    if (shown == show || m_uiAnimation.state() == QAbstractAnimation::Running)
        return;
    m_uiAnimation.setDirection(show ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_uiAnimation.start();
}

// Shows the full-screen window, unless there is an error. With the player running or paused it
// opens at once. From a stop without a window, playback is started first and slot_update() calls
// back here. From a stop with an existing window, the window is shown and nothing is started.
void VideoItem2QtAV::openFullScreen()
{
    if (m_lastErrorCode != 0)
        return;
    if (m_player->state() != MediaPlayer::Stopped) {
        if (!m_fullScreen)
            m_fullScreen = new VideoFullscreenQtAV(this);
        m_fullScreen->takeRenderer();
        m_fullScreen->show();
    } else if (!m_fullScreen) {
        // The player may report playing from inside play().
        m_openWhenPlaying = true;
        m_player->play();
    } else {
        m_fullScreen->takeRenderer();
        m_fullScreen->show();
    }
}

// Makes the item the renderer again, which frameArrived() requires before it accepts frames. If
// the player has no current frame, the old picture stays instead of turning black.
void VideoItem2QtAV::takeRendererBack()
{
    m_player->setRenderer(this);
    m_frame = m_player->currentFrame().isNull() ? m_frame : m_player->currentFrame();
    update();
}

// Starts, resumes or pauses. Without a full-screen icon there is no button for the window, so
// starting and resuming open it as well; pausing leaves it as it is.
void VideoItem2QtAV::togglePlayback()
{
    const bool withIcon = hasFullScreenIcon();
    if (m_player->state() == MediaPlayer::Stopped) {
        if (!withIcon)
            m_openWhenPlaying = true;
        m_player->play();
    } else if (m_player->state() == MediaPlayer::Paused) {
        if (!withIcon) {
            if (!m_fullScreen)
                m_fullScreen = new VideoFullscreenQtAV(this);
            m_fullScreen->takeRenderer();
            m_fullScreen->show();
        }
        m_player->pause(false);
    } else {
        m_player->pause(true);
    }
    update();
}

// Plays from one chapter to another, given by their indexes. An index outside the list is ignored,
// so -1 as the start plays without setting a start position, and the stop index is then not looked
// at either.
void VideoItem2QtAV::slot_play(int startVttIdx, int stopVttIdx)
{
    if (m_player->state() != MediaPlayer::Stopped) {
        m_player->stop();
        // Start and stop positions are set on a stopped player. The call is therefore repeated
        // from the event loop, as often as it takes for the player to stop.
        QMetaObject::invokeMethod(this, "slot_play", Qt::QueuedConnection, Q_ARG(int, startVttIdx),
                                  Q_ARG(int, stopVttIdx));
        return;
    }
    const int count = m_chapters.count();
    if (startVttIdx >= 0 && startVttIdx < count) {
        m_player->setStartPosition(m_chapters.at(startVttIdx).time);
        // A stop chapter that does not lie after the start is ignored: start 30000 with stop 20000
        // sets no stop position.
        if (stopVttIdx >= 0 && stopVttIdx < count && m_chapters.at(stopVttIdx).time > m_chapters.at(startVttIdx).time)
            m_player->setStopPosition(m_chapters.at(stopVttIdx).time);
    }
    m_player->play();
}

void VideoItem2QtAV::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsObject::hoverMoveEvent(event);
    if (!m_player->isLoaded())
        return;
    showPanel(true);
    m_hideTimer.start();
    const int x = int(std::lround(event->pos().x()));
    const QString text = m_panelRect.contains(event->pos().toPoint()) ? chapterTitleAt(x) : QString();
    // Touches the tooltip when the text changes, so moving along one chapter mark does not show it
    // again at every step.
    if (text != m_shownToolTip) {
        m_shownToolTip = text;
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->screenPos(), text);
    }
}

// A press on the picture toggles playback at once; a press on the panel goes to the control under
// it. m_dragMode records what later moves do: 1 changes the volume, 2 seeks, 0 leaves them to
// moving the item.
void VideoItem2QtAV::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Called ahead of the base handler, which may itself change the selection.
    rememberSelection();
    QGraphicsObject::mousePressEvent(event);
    pressSelect(event);
    m_dragMode = 0;
    // The panel must not slide away while the button is held; the release starts the timer again.
    m_hideTimer.stop();
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    const QPoint p(int(std::lround(event->pos().x())), int(std::lround(event->pos().y())));
    if (!m_panelRect.contains(p)) {
        togglePlayback();
        return;
    }
    // Presses on the panel never move the item.
    pressConsumed = true;
    const bool withIcon = hasFullScreenIcon();
    const int x = p.x();
    if (x <= 63) {
        togglePlayback();
    } else if (withIcon && x >= int(width) - 64) {
        openFullScreen();
    } else if (x >= 64 && x <= 255) {
        m_dragMode = 1;
        setVolumeAt(x);
    } else if (x >= 256 && x <= (withIcon ? int(width) - 65 : int(width) - 1)) {
        m_dragMode = 2;
        seekAt(x);
    }
}

void VideoItem2QtAV::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The item moves when the press began on the picture and has gone beyond the drag threshold.
    // Presses on the panel are kept out by pressConsumed.
    if (m_dragMode < 1 && !pressConsumed && passDragThreshold(event))
        moveByMouse(event);
    if (!m_player->isLoaded())
        return;
    showPanel(true);
    const int x = int(std::lround(event->pos().x()));
    if (m_dragMode == -1)
        m_hideTimer.start();
    else if (m_dragMode == 1)
        setVolumeAt(x);
    else if (m_dragMode == 2)
        seekAt(x);
}

void VideoItem2QtAV::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsObject::mouseReleaseEvent(event);
    handleMouseRelease(event);
    // Reset after handleMouseRelease(), so that during that call the flag still tells whether the
    // panel took the press.
    pressConsumed = false;
    if (m_player->isLoaded()) {
        m_dragMode = -1;
        m_hideTimer.start();
    }
}

// The first press of a double click has already toggled playback, so a running video is paused by
// now; pause(false) resumes it before the window opens. The base handler is left out because by
// default it repeats the press, which would toggle once more.
void VideoItem2QtAV::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    m_player->pause(false);
    openFullScreen();
}

// Position changes pass through here because of ItemSendsGeometryChanges. The base result goes on
// to restrictedItemChange(), which has the last word on the value.
QVariant VideoItem2QtAV::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = QGraphicsObject::itemChange(change, value);
    return restrictedItemChange(change, result, 0, 0);
}

void VideoItem2QtAV::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    showContextMenu(event);
}

void VideoItem2QtAV::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (QGraphicsScene *s = scene())
        s->clearSelection();
    // Built at the first request and kept until the item is destroyed. What can change between two
    // openings, the lock state and the availability of dialogs, is set anew below.
    if (!m_menu) {
        m_menu = new QMenu;
        addLayerAndLockActions(m_menu, this, &lockAction, &unlockAction);
        m_menu->addSeparator();
        QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
        properties->setObjectName(QStringLiteral("videoItemProperties"));
    }
    lockAction->setEnabled(!locked);
    unlockAction->setEnabled(locked);
    for (QAction *action : m_menu->actions()) {
        if (action->objectName() == QLatin1String("videoItemProperties"))
            action->setEnabled(hasItemDialogs());
    }
    m_menu->exec(event->screenPos());
    event->accept();
}

// Hands the video to the system's own program. A deactivated item needs force, but a host that
// suppresses item actions stops forced calls too.
void VideoItem2QtAV::doAction(bool force)
{
    if (deactivated && !force)
        return;
    SceneHost *host = sceneHost();
    if (host && host->itemActionsSuppressed())
        return;
    // Before loading has settled, the last candidate is the full file and not the "low_" variant;
    // afterwards it is the one left in the list.
    if (!m_sources.isEmpty())
        openWithSystemHandler(m_sources.last());
}

void VideoItem2QtAV::updateToolTip()
{
    setToolTip(name);
}

void VideoItem2QtAV::applyRow(const FileItem &row, bool write)
{
    applyVideoGeometry(row, this, write);
}

// Stores a row's geometry and name and brings the item into line. Without an item it does just the
// writing; without write it just updates the item.
void VideoItem2QtAV::applyVideoGeometry(const FileItem &requested, VideoItem2QtAV *item, bool write)
{
    FileItem row = requested;
    ScrivoFile *doc = currentDocument();
    if (write && doc) {
        const FileItem stored = ScrivoFile::selectItemsById(row.id);
        // An id that differs means that the document has no such row, and nothing is written.
        if (stored.id == row.id) {
            // Each write passes the owner rule on its own; the item takes
            // the new geometry whatever the writes report.
            writeChangedRowColumns(doc, row, stored, 0);
        }
    }
    if (!item)
        return;
    const bool wasOn = item->restrictionsOn;
    // Off while the item is placed, so that itemChange() does not bend the row's position. The
    // former value is put back at the end, which also suits a caller that had it off already.
    item->restrictionsOn = false;
    QGraphicsItemGroup *group = item->group();
    if (group) {
        // The row's position is not relative to a group, so the item leaves its group before being
        // placed and joins it again afterwards, with the transform origin back at 0, 0.
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    item->prepareGeometryChange();
    // With ignoreMove set, the item keeps its own left and top, and setPos() below puts it back
    // there.
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
    }
    if (row.width != item->width || row.height != item->height)
        item->resizeToPixels(row.width, row.height);
    item->layer = row.layer;
    item->setPos(item->left, item->top);
    item->setZValue(item->layer);
    item->name = row.name;
    item->updateToolTip();
    if (group) {
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
        // The member may have moved or grown, so the group's frame is worked out again. A plain
        // QGraphicsItemGroup has no such frame.
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateTransformFrame();
    } else {
        item->updateTransformFrame();
    }
    item->restrictionsOn = wasOn;
}

// Changes the video of a row, and of its item if there is one. Returns false when the source was
// refused, could not be imported or has no document to go to; row is then untouched. An unchanged
// source counts as success.
bool VideoItem2QtAV::applyVideoSource(FileItem &row, VideoItem2QtAV *item, const QString &newSrc,
                                      const OpenedUserFile &chosen)
{
    if (!newSrc.endsWith(QLatin1String(".webm"), Qt::CaseInsensitive)) {
        modalCritical(dialogParentWindow(), tr("Zdroj nezměněn"),
                      tr("Zdroj zůstane nezměněn, protože nový zdroj nemá příponu WEBM."));
        return false;
    }
    QString source = newSrc;
    bool newHome = row.home;
    if (!newSrc.contains(QLatin1String("://"))) {
        // The file already opened is used when it is the very file that newSrc names; both are
        // compared as clean absolute paths. Otherwise the import starts from the name.
        const bool opened = chosen.isOpen() && chosen.path() == QDir::cleanPath(QFileInfo(newSrc).absoluteFilePath());
        const QString relative = opened ? importIntoUserFolder(chosen, QStringLiteral("video"))
                                        : importIntoUserFolder(newSrc, QStringLiteral("video"));
        if (relative.isEmpty())
            return false;
        source = relative;
        // An imported file lies where the current folder mode puts it; an address keeps the row's
        // old flag.
        newHome = homeFolderMode() != 0;
    }
    if (source == row.src && newHome == row.home)
        return true;
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return false;
    // The write passes the owner rule; the item plays the new source
    // whatever it reports.
    QString written = source;
    doc->setItemSource(row.id, newHome, written);
    row.src = written;
    row.home = newHome;
    if (item) {
        item->src = written;
        item->home = newHome;
        // These must be in place before rebuildSources(), which derives the new candidates from
        // them.
        item->m_useHomeFolder = newHome;
        item->rebuildSources();
    }
    return true;
}

void VideoItem2QtAV::editVideoProperties(FileItem &row, VideoItem2QtAV *item)
{
    editVideo2Properties(row, item);
}

void VideoItem2QtAV::editVideoPropertiesById(int itemId)
{
    editVideo2PropertiesById(itemId);
}

void VideoItem2QtAV::editProp()
{
    // Reads the row afresh, so the dialog starts from the document's values and not the item's. If
    // the row is gone the ids differ, and no dialog opens.
    FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id != id)
        return;
    editVideoProperties(row, this);
}

void VideoItem2QtAV::slot_setSize()
{
    // The old area is repainted with the new one.
    prepareGeometryChange();
    update();
}

// Sizes below 1 are raised to 1, so 0 by -5 becomes 1 by 1. An unchanged size returns early and
// leaves the scene and the transform frame alone.
void VideoItem2QtAV::resizeToPixels(int newWidth, int newHeight)
{
    const int w = qMax(1, newWidth);
    const int h = qMax(1, newHeight);
    if (w == int(width) && h == int(height))
        return;
    // Announced before the size changes, so that the scene repaints the old
    // area too and no frame stays beside the item.
    prepareGeometryChange();
    width = w;
    height = h;
    update();
    updateTransformFrame();
}

void VideoItem2QtAV::slot_uiHideTimeout() { showPanel(false); }
void VideoItem2QtAV::slot_updateOverstrike() { updateOverstrike(); }
void VideoItem2QtAV::shiftFront() { doShiftFront(); }
void VideoItem2QtAV::shiftBack() { doShiftBack(); }
void VideoItem2QtAV::toBack() { doToBack(); }
void VideoItem2QtAV::toMiddle() { doToMiddle(); }
void VideoItem2QtAV::toFront() { doToFront(); }
void VideoItem2QtAV::lockAnonymous() { doLock(); }
void VideoItem2QtAV::unlockAnonymous() { doUnlock(); }

} // namespace zt
