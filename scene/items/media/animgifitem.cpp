/*
 * Plays an animated picture in a label hosted as a proxy widget and decides when it starts, pauses
 * and stops. The row's zoom text is parsed into end mode, pass count, start mode and click toggle;
 * connectMovie wires the movie's signals to match, and showing the item starts it. The frame slot
 * counts passes and pauses at the end, while a finished movie is started again, so these settings
 * decide and not the file's own loop count. Label and item share one movie that the item owns, so
 * the label is detached before the movie is deleted.
 */
#include "scene/items/media/animgifitem.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/paths/localfilemissing.h"
#include "common/dialogs/modaldialogs.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <algorithm>

namespace zt {

namespace {

// The movie of a row's file as the item opens it: a resource directly, else
// the file below the media base (the home copy when the row says so or the
// file is not in the document's folder).
QString animgifitemMoviePath(bool home, const QString &src, const QString &author)
{
    if (src.startsWith(QLatin1String(":/")))
        return src;
    return itemMediaFilePath(home || isLocalFileMissing(src, author), src);
}

// Empty when no document is open.
QString animgifitemDocumentAuthor()
{
    ScrivoFile *doc = currentDocument();
    return doc ? doc->document().createdBy : QString();
}

// Writes 0 when the text is no number, so callers can ignore the result and still have a defined
// value.
bool animgifitemIsNumber(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    *value = ok ? v : 0;
    return ok;
}

} // namespace

// For example "3:click:1" gives end mode 2 with 3 passes, start mode 1 and toggle 1. Missing parts
// read as empty strings, so an empty text gives end mode 2 with count 0, automatic start and
// toggle 0.
void parseGifSettings(const QString &text, int *endMode, int *repeatCount, int *startMode, int *clickToggles)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    const QString end = parts.value(0);
    const QString start = parts.value(1);
    const QString click = parts.value(2);
    int count = 0;
    if (end == QLatin1String("X")) {
        *endMode = 1;
    } else if (end == QLatin1String("0")) {
        *endMode = 0;
    } else {
        *endMode = 2;
        animgifitemIsNumber(end, &count);
    }
    *repeatCount = count;
    if (start == QLatin1String("click"))
        *startMode = 1;
    else if (start == QLatin1String("script"))
        *startMode = 2;
    else
        *startMode = 0;
    animgifitemIsNumber(click, clickToggles);
}

// The inverse of parseGifSettings: mode 2 with 3 passes, start 0 and toggle 1 gives "3:auto:1".
// Mode 2 with count 0 is written as "0" and reads back as mode 0; both stop after one pass.
QString gifSettingsText(int endMode, int repeatCount, int startMode, int clickToggles)
{
    QString end;
    if (endMode == 1)
        end = QStringLiteral("X");
    else if (endMode == 0)
        end = QStringLiteral("0");
    else
        end = QString::number(repeatCount);
    const char *start = startMode == 1 ? "click" : startMode == 2 ? "script" : "auto";
    return end + QLatin1Char(':') + QLatin1String(start) + QLatin1Char(':') + QString::number(clickToggles);
}

AnimGifItem::AnimGifItem(QGraphicsView *view, const FileItem &row) : GraphicsFileProxyImageItem(view, row, true)
{
    m_movie = new QMovie(animgifitemMoviePath(home, src, createdBy), QByteArray(), nullptr);
    parseGifSettings(zoom, &m_endMode, &m_repeatCount, &m_startMode, &m_clickToggles);
    m_passes = 0;
    // The settings must be parsed by now, since connectMovie looks at the end mode.
    if (m_movie->isValid())
        connectMovie(false);
    hostLabel();
    // Sized and started once it is on the scene.
    queuePostprocessing(this);
}

AnimGifItem::AnimGifItem(QGraphicsView *view, const FileItem &row, QMovie *movie)
    : GraphicsFileProxyImageItem(view, row, true), m_movie(movie)
{
    // Without a parent, no other object deletes the movie; the destructor here does. A null
    // argument is replaced by an empty movie, because the other methods use m_movie unchecked.
    if (m_movie)
        m_movie->setParent(nullptr);
    else
        m_movie = new QMovie;
    hostLabel();
    parseGifSettings(zoom, &m_endMode, &m_repeatCount, &m_startMode, &m_clickToggles);
    if (m_endMode == 0)
        m_repeatCount = 0;
    m_movie->setPaused(true);
    connectMovie(false);
    queuePostprocessing(this);
}

AnimGifItem::~AnimGifItem()
{
    // The label outlives this body, so it lets go of the movie before the movie is deleted.
    if (m_label)
        m_label->setMovie(nullptr);
    delete m_movie;
}

// Needs m_movie to be set already, as the label gets it here.
void AnimGifItem::hostLabel()
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_label = new QLabel;
    m_label->setMovie(m_movie);
    m_label->setAttribute(Qt::WA_NoSystemBackground);
    // The base's picture widget is not hosted; the label is, and it plays the
    // picture.
    setWidget(m_label);
    // Zero minimums on both the item and the label let them shrink to any row size.
    setMinimumSize(0, 0);
    m_label->setMinimumSize(0, 0);
    // Hosting a widget takes over its geometry; the item stays at the row's place.
    setPos(left, top);
}

// Can be called repeatedly: each signal is connected only while its stored connection is empty. A
// second frame connection would count every pass twice.
void AnimGifItem::connectMovie(bool checkValid)
{
    if (!m_movie || (checkValid && !m_movie->isValid()))
        return;
    if (m_endMode != 1 && !m_frameConnection)
        m_frameConnection = connect(m_movie, SIGNAL(frameChanged(int)), this, SLOT(slot_checkGifReachedEnd()));
    // A loop count of -1 means the file itself loops without end, so such a movie needs no restart
    // on finished.
    if (m_movie->loopCount() != -1 && !m_finishedConnection)
        m_finishedConnection = connect(m_movie, SIGNAL(finished()), this, SLOT(slot_handleFinished()));
}

// The start comes first because pausing a movie that is not running has no effect. Starting also
// loads a frame, so a movie waiting for a click or a script still shows a picture.
void AnimGifItem::startPausedThenResume()
{
    m_movie->start();
    m_movie->setPaused(true);
    if (m_startMode == 0)
        m_movie->setPaused(false);
}

// Resets the pass counter and keeps the frame connection in step with the mode. A repeat count
// given with mode 0 or 1 is dropped.
void AnimGifItem::setEndMode(int mode, int repeatCount)
{
    m_passes = 0;
    m_endMode = mode;
    m_repeatCount = mode == 2 ? repeatCount : 0;
    // Endless play needs no look at every frame; the others do.
    if (mode == 1 && m_frameConnection) {
        disconnect(m_frameConnection);
        m_frameConnection = QMetaObject::Connection();
    } else if (mode != 1 && m_movie && m_movie->isValid() && !m_frameConnection) {
        m_frameConnection = connect(m_movie, SIGNAL(frameChanged(int)), this, SLOT(slot_checkGifReachedEnd()));
    }
}

void AnimGifItem::restart()
{
    m_movie->setPaused(true);
    m_movie->jumpToFrame(0);
    // Zeroed after the jump, since the jump can emit frameChanged and so reach the pass counting.
    m_passes = 0;
    if (m_startMode == 0)
        m_movie->setPaused(false);
}

// The old movie is disconnected, taken from the label and deleted before the new one is opened.
// Clearing the stored connections lets connectMovie connect the new movie.
void AnimGifItem::reloadMovie()
{
    if (m_frameConnection)
        disconnect(m_frameConnection);
    if (m_finishedConnection)
        disconnect(m_finishedConnection);
    m_frameConnection = QMetaObject::Connection();
    m_finishedConnection = QMetaObject::Connection();
    m_label->setMovie(nullptr);
    delete m_movie;
    m_movie = new QMovie(animgifitemMoviePath(home, src, createdBy), QByteArray(), nullptr);
    m_label->setMovie(m_movie);
    if (m_movie->isValid()) {
        connectMovie(false);
        startPausedThenResume();
    }
    resizeTo(width, height);
}

void AnimGifItem::showEvent(QShowEvent *event)
{
    GraphicsFileProxyImageItem::showEvent(event);
    if (m_movie->isValid())
        startPausedThenResume();
    resizeTo(width, height);
    setPos(left, top);
}

void AnimGifItem::refresh()
{
    connectMovie(true);
    startPausedThenResume();
    resizeTo(width, height);
}

// Negative sizes are taken as 0. The transform origin moves to the middle of the label, so it has
// to follow each resize.
void AnimGifItem::resizeTo(int w, int h)
{
    m_movie->setScaledSize(QSize(std::max(0, w), std::max(0, h)));
    m_label->resize(m_movie->scaledSize());
    setTransformOriginPoint(m_label->width() / 2.0, m_label->height() / 2.0);
    m_label->update();
    // A movie that is not running would keep its frame at the old size. Jumping to the frame it is
    // already on does nothing, so it steps forward once and then back. The current frame is -1
    // before any is loaded, hence the lower limit of 0.
    if (m_movie->state() != QMovie::Running) {
        const int current = m_movie->currentFrameNumber();
        m_movie->jumpToNextFrame();
        m_movie->jumpToFrame(std::max(0, current));
    }
}

// Returns a new movie on every path, also when pending is set, and the caller deletes it. A file
// that exists is not fetched again, even when it is no valid movie. With a negative folder state
// only the home copy is tried; otherwise a fetch is made only when the item and the document have
// the same author.
QMovie *AnimGifItem::probeMovie(bool *pending) const
{
    *pending = false;
    if (src.startsWith(QLatin1String(":/")))
        return new QMovie(src);
    const int state = homeFolderState(createdBy);
    const bool useHome = home || state == 1;
    QString relative = src;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = itemMediaFilePath(useHome, relative);
    auto *movie = new QMovie(path);
    if (home || movie->isValid() || (!path.isEmpty() && QFileInfo::exists(path)))
        return movie;
    if (state < 0) {
        const QString homeCopy = itemMediaFilePath(true, relative);
        if (!homeCopy.isEmpty() && (QFileInfo(homeCopy).isReadable() || QFileInfo::exists(homeCopy)))
            movie->setFileName(homeCopy);
        return movie;
    }
    if (createdBy != animgifitemDocumentAuthor())
        return movie;
    const int r = fetchItemMediaFile(relative, createdBy, 0x4000000u, pgId, {id});
    // A result of 0 or more means the file is there, and nonzero selects the home copy.
    if (r >= 0)
        movie->setFileName(itemMediaFilePath(r != 0, relative));
    else if (r == ItemFileDownloadStarted)
        *pending = true;
    return movie;
}

// The probe is made for its side effect of fetching a missing file; the movie itself is thrown
// away. While the download runs the frame is left as it is.
void AnimGifItem::adaptToZoom()
{
    bool pending = false;
    delete probeMovie(&pending);
    if (!pending)
        updateTransformFrame();
}

void AnimGifItem::applyRow(const FileItem &row, bool write)
{
    // Compared before the base call, which works on the same row. With unchanged settings the
    // animation goes on undisturbed.
    const bool settingsChanged = row.zoom != zoom;
    GraphicsFileProxyImageItem::applyRow(row, write);
    if (!settingsChanged)
        return;
    zoom = row.zoom;
    int endMode = 2, repeatCount = 0, startMode = 0, clickToggles = 0;
    parseGifSettings(zoom, &endMode, &repeatCount, &startMode, &clickToggles);
    setEndMode(endMode, repeatCount);
    setStartMode(startMode);
    setClickToggles(clickToggles);
    // Comes last because it reads the start mode set above.
    restart();
}

void AnimGifItem::updateTypeMenuEntries()
{
    // The flag keeps the entry from being added again on later calls.
    if (m_typeEntriesAppended || !m_menu)
        return;
    m_typeEntriesAppended = true;
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

void AnimGifItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsProxyWidgetFileItem::mouseMoveEvent(event);
}

void AnimGifItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Taken before pressSelect, which can change the selection.
    rememberSelection();
    pressSelect(event);
}

void AnimGifItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    handleMouseRelease(event);
    if (deactivated)
        return;
    // With click start, a click on the first or last frame plays, whatever the toggle says. In a
    // movie of 10 frames these are frames 0 and 9; a click at frame 4 falls through to the toggle.
    if (m_startMode == 1) {
        const int frame = m_movie->currentFrameNumber();
        if (frame == 0 || frame + 1 == m_movie->frameCount()) {
            m_movie->setPaused(false);
            return;
        }
    }
    if (m_clickToggles == 1)
        m_movie->setPaused(m_movie->state() != QMovie::Paused);
}

// With 3 passes the counter goes to 1 and 2 at the first two ends, and the third end pauses the
// movie and resets it to 0. A count of 0 or 1 pauses at the first end.
void AnimGifItem::slot_checkGifReachedEnd()
{
    if (m_endMode == 1)
        return;
    if (m_movie->currentFrameNumber() + 1 != m_movie->frameCount())
        return;
    if (m_passes < m_repeatCount - 1) {
        ++m_passes;
        return;
    }
    m_movie->setPaused(true);
    m_passes = 0;
}

void AnimGifItem::slot_handleFinished()
{
    m_movie->start();
}

void AnimGifItem::slot_startPlaying()
{
    m_movie->start();
    m_movie->setPaused(false);
}

void AnimGifItem::slot_pause()
{
    m_movie->setPaused(true);
}

void AnimGifItem::slot_stop()
{
    m_movie->jumpToFrame(0);
    m_movie->setPaused(true);
}

void AnimGifItem::editProp()
{
    bool pending = false;
    // Only the pending flag matters here: the dialog is held back while the file is still
    // downloading.
    delete probeMovie(&pending);
    if (pending) {
        modalWarning(dialogParentWindow(), tr("Nyní ještě nelze"), tr("Gif ještě není stažen. Zkuste to později."));
        return;
    }
    editAnimGifProp(ScrivoFile::selectItemsById(id), this);
}

} // namespace zt
