#include "mainwindow/previews/slideshow/instance.h"

#include "common/dialogs/captionfont.h"
#include "common/paths/itemmediafiles.h"
#include "common/paths/localfilemissing.h"
#include "common/pictures/imagehelpers.h"
#include "common/webviews/openfiles.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/albumindex.h"
#include "mainwindow/previews/albums/previewdata.h"
#include "mainwindow/previews/media/previewdata.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/previews/slideshow/slidescene.h"
#include "scene/items/itemimages.h"
#include "scene/items/media/model3ditem.h"
#include "scene/items/media/abstractaudioplayer.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/mirrorutils.h"
#include "scene/scenehost.h"
#include "common/richtext/documentrichtext.h"

#include <QApplication>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace zt {

namespace {

SlideShowInstance *slideshowInstance = nullptr;

int slideshowRound(double value)
{
    return qMax(1, int(std::lround(value)));
}

} // namespace

SlideShowInstance::SlideShowInstance()
    : QObject(nullptr), m_mainWindow(panelHost()),
      m_scene(new SlideShowScene(m_mainWindow ? qobject_cast<QGraphicsView *>(m_mainWindow->view()) : nullptr))
{
    m_scene->setObjectName(QStringLiteral("slideShowScene"));
    m_scene->setBackgroundBrush(Qt::white);
    if (m_mainWindow)
        m_mainWindow->setViewScene(m_scene);
}

SlideShowInstance::~SlideShowInstance()
{
    if (slideshowInstance == this)
        slideshowInstance = nullptr;
    delete m_timer;
    m_timer = nullptr;
    delete m_audioPlayer;
    m_audioPlayer = nullptr;
    if (m_mainWindow)
        m_mainWindow->restoreMainScene();
    delete m_scene;
    // A show that should take the dock with it; the dock goes later, as the
    // end may come from a button inside it.
    if (m_closeDockOnEnd)
        PreviewDock::deleteInstance();
    else if (m_albumMode)
        PreviewDock::closeAlbum();
}

SlideShowInstance *SlideShowInstance::instance()
{
    return slideshowInstance;
}

bool SlideShowInstance::exists()
{
    return slideshowInstance != nullptr;
}

SlideShowInstance *SlideShowInstance::ensure()
{
    if (!slideshowInstance)
        slideshowInstance = new SlideShowInstance;
    return slideshowInstance;
}

void SlideShowInstance::destroy()
{
    SlideShowInstance *show = slideshowInstance;
    slideshowInstance = nullptr;
    delete show;
}

void SlideShowInstance::open(const MediaPreviewData *item)
{
    if (item)
        hold(*item, item->albumId, item->author, false);
    else
        hold(MediaPreviewData(), 0, QString(), false);
    showCurrent();
}

void SlideShowInstance::open(const AlbumPreviewData *item)
{
    // An album member always counts as in an album: its caption loses its index.
    if (item)
        hold(*item, 1, item->createdBy, true);
    else
        hold(MediaPreviewData(), 0, QString(), true);
    showCurrent();
}

template <typename Entry>
void SlideShowInstance::hold(const Entry &entry, int albumId, const QString &author, bool albumMode)
{
    m_albumMode = albumMode;
    m_id = entry.id;
    m_type = entry.type;
    m_home = entry.home;
    m_src = entry.src;
    m_highresImg = entry.highresImg;
    m_width = entry.width;
    m_height = entry.height;
    m_name = entry.name;
    m_brushColor = entry.brushColor;
    m_albumId = albumId;
    m_author = author;
}

void SlideShowInstance::next()
{
    if (m_albumMode)
        open(PreviewDock::nextAlbumItem(m_id));
    else
        open(PreviewDock::nextMediaItem(m_id));
}

void SlideShowInstance::prev()
{
    if (m_albumMode)
        open(PreviewDock::prevAlbumItem(m_id));
    else
        open(PreviewDock::prevMediaItem(m_id));
}

void SlideShowInstance::play(int millisec)
{
    delete m_timer;
    m_timer = new QTimer;
    connect(m_timer, &QTimer::timeout, this, &SlideShowInstance::next);
    m_timer->start(millisec);
}

void SlideShowInstance::stop()
{
    delete m_timer;
    m_timer = nullptr;
}

void SlideShowInstance::setTool(int tool)
{
    SceneHost *host = sceneHost();
    m_scene->toolChanged(tool, host ? host->userLogin() : QString(), m_scene->currentPageId());
}

int SlideShowInstance::jumpTargetPageId() const
{
    bool ok = false;
    const int ord = m_src.toInt(&ok, 10);
    const ScrivoFile *document = currentDocument();
    return ok && document ? document->pageIdByOrd(ord) : -1;
}

QRect SlideShowInstance::fitPlayerRect(int areaWidth, int areaHeight, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QRect();
    if (double(areaWidth) * height <= double(areaHeight) * width) {
        const int newHeight = slideshowRound(double(areaWidth) * height / width);
        return QRect(0, (areaHeight - newHeight) / 2, areaWidth, newHeight);
    }
    const int newWidth = slideshowRound(double(areaHeight) * width / height);
    return QRect((areaWidth - newWidth) / 2, 0, newWidth, areaHeight);
}

QSize SlideShowInstance::slidePictureSize(const QSize &picture, int factor, int areaWidth, int areaHeight)
{
    const QSize box(qMin(factor * picture.width(), areaWidth), qMin(factor * picture.height(), areaHeight));
    return picture.scaled(box, Qt::KeepAspectRatio);
}

void SlideShowInstance::placePixmap(const QPixmap &pixmap, int factor, bool handCursor, int areaWidth,
                                    int areaHeight)
{
    if (pixmap.isNull())
        return;
    const QSize size = slidePictureSize(pixmap.size(), factor, areaWidth, areaHeight);
    const QPixmap scaled =
        size == pixmap.size()
            ? pixmap
            : scaledPixmap(pixmap, size.width(), size.height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto *item = new SlideShowPixmap(scaled, this);
    item->setPos((areaWidth - scaled.width()) * 0.5, (areaHeight - scaled.height()) * 0.5);
    if (handCursor)
        item->setCursor(Qt::PointingHandCursor);
    m_scene->addItem(item);
}

// The player pages of old documents: a web item showing the Flash video player.
bool SlideShowInstance::findJumpPlayer(int pageId, FileItem *row) const
{
    const QList<FileItem> rows =
        ScrivoFile::findItems(-1, pageId, QStringLiteral("web"), QString(), QStringLiteral("%JarisFLVPlayer.html"));
    for (const FileItem &candidate : rows) {
        if (QFileInfo(candidate.src).fileName() == QLatin1String("JarisFLVPlayer.html") && candidate.width > 0
            && candidate.height > 0) {
            *row = candidate;
            return true;
        }
    }
    return false;
}

void SlideShowInstance::playSound()
{
    playAudio(m_audioPlayer, m_home, m_src, m_author, true, -1);
}

void SlideShowInstance::showCurrent()
{
    m_scene->clear();
    QGraphicsView *view = m_scene->view();
    const int areaWidth = view ? view->viewport()->width() : 0;
    const int areaHeight = view ? view->viewport()->height() : 0;
    m_scene->setSceneRect(0, 0, areaWidth, areaHeight);

    // Each file keeps its drawing for the life of the slide show.
    const QString key = (m_home ? QStringLiteral("1") : QStringLiteral("0")) + m_src;
    int layer = m_layerKeys.indexOf(key);
    if (layer < 0) {
        m_layerKeys.append(key);
        layer = m_layerKeys.size() - 1;
    }
    m_scene->commitStrokes();
    m_scene->setCurrentLayer(layer);
    m_scene->createDrawingSurface(QRectF(0, 0, areaWidth, areaHeight));
    m_scene->selectPageLayer(layer);
    m_scene->showFreeHand(layer);

    if (m_src.isEmpty())
        return;
    if (m_albumMode)
        PreviewDock::selectAlbumItem(m_id);
    else
        PreviewDock::selectMediaItem(m_id);

    auto *caption = new QGraphicsTextItem;
    caption->setObjectName(QStringLiteral("slideCaption"));
    // The caption is the document's text: its document opens no file.
    caption->setDocument(new DocumentRichText(QString(), QStringList(), caption));
    caption->setFont(captionFont());
    caption->setTextWidth(areaWidth);
    QString text;
    const bool isJump = m_type == QLatin1String("jump");
    const int target = isJump ? jumpTargetPageId() : -1;
    if (isJump) {
        const ScrivoFile *document = currentDocument();
        if (target >= 0 && document)
            text = document->pageName(target);
    } else if (m_albumId > 0) {
        text = labelWithoutIndex(m_name);
    } else {
        text = m_name;
    }
    // Markup beyond the budget of rich text as plain text.
    if (Qt::mightBeRichText(text) && DocumentRichText::isWithinBudget(text))
        caption->setHtml(text);
    else
        caption->setPlainText(DocumentRichText::plainTextWithinBudget(text));
    caption->setTextWidth(caption->document()->idealWidth());
    m_scene->addItem(caption);

    const int contentHeight = areaHeight - int(std::ceil(caption->boundingRect().height()));
    if (contentHeight > 0) {
        caption->setPos((areaWidth - caption->boundingRect().width()) * 0.5, contentHeight);
        const QPixmap *videoIcon = videoIconPixmap();
        if (isJump) {
            FileItem player;
            if (target >= 0 && findJumpPlayer(target, &player)) {
                // Flash content does not play here: the player keeps its fitted
                // place on the slide and shows the video symbol.
                const QRect place = fitPlayerRect(areaWidth, contentHeight, player.width, player.height);
                if (videoIcon) {
                    auto *item = new SlideShowPixmap(*videoIcon, this);
                    item->setPos(place.center().x() - videoIcon->width() * 0.5,
                                 place.center().y() - videoIcon->height() * 0.5);
                    m_scene->addItem(item);
                }
            } else if (videoIcon) {
                placePixmap(*videoIcon, 1, false, areaWidth, contentHeight);
            }
        } else if (m_type == QLatin1String("image")) {
            bool pending = false;
            signed char level = 0;
            const QPixmap picture = QPixmap::fromImage(itemImageById(&pending, &level, 0, areaWidth, contentHeight,
                                                                     true, m_id, m_home, m_src, m_highresImg,
                                                                     m_author));
            if (!picture.isNull()) {
                placePixmap(picture, 3, false, areaWidth, contentHeight);
            } else {
                const bool homeMode = m_home || isLocalFileMissing(m_src, m_author);
                if (pending || !QFileInfo::exists(itemMediaFilePath(homeMode, m_src)))
                    m_scene->addItem(new QGraphicsPixmapItem(checkerboardPixmap(areaWidth, contentHeight)));
            }
        } else if (m_type == QLatin1String("timeline")) {
            bool missing = false;
            const QPixmap picture =
                QPixmap::fromImage(timelinePictureById(m_id, m_home, m_src, m_author, &missing));
            if (!picture.isNull())
                placePixmap(picture, 3, false, areaWidth, contentHeight);
            else if (missing)
                m_scene->addItem(new QGraphicsPixmapItem(checkerboardPixmap(areaWidth, contentHeight)));
        } else if (m_type == QLatin1String("audio")) {
            if (const QPixmap *icon = audioIconPixmap())
                placePixmap(*icon, 1, true, areaWidth, contentHeight);
        } else if (m_type.leftRef(5) == QLatin1String("video")) {
            if (videoIcon)
                placePixmap(*videoIcon, 1, true, areaWidth, contentHeight);
        } else if (m_type == QLatin1String("model3d")) {
            addModel3D(areaWidth, contentHeight);
        }
    }
    if (m_type == QLatin1String("audio"))
        playSound();
}

void SlideShowInstance::addModel3D(int areaWidth, int contentHeight)
{
    // The model keeps the entry's proportions, as large as the area allows.
    const int w = qMax(1, m_width);
    const int g = qMax(1, m_height);
    int width = areaWidth;
    int height = contentHeight;
    if (qint64(areaWidth) * g < qint64(contentHeight) * w)
        height = qMax(1, int((qint64(areaWidth) * g + w / 2) / w));
    else
        width = qMax(1, int((qint64(contentHeight) * w + g / 2) / g));
    const QRect place((areaWidth - width) / 2, (contentHeight - height) / 2, width, height);
    FileItem row = FileItem::newRow(m_type, place, m_src);
    row.id = m_id;
    row.pgId = 0;
    row.layer = 0;
    row.name = m_name;
    row.brushColor = m_brushColor;
    row.penWidth = 1;
    row.visible = true;
    row.home = m_home;
    row.createdBy = m_author;
    auto *model = new Model3DItem(m_scene->view(), row);
    model->setOutsidePage(true);
    model->setFlag(QGraphicsItem::ItemIsMovable, false);
    model->setFlag(QGraphicsItem::ItemIsSelectable, false);
    m_scene->addItem(model);
}

void SlideShowInstance::activateCurrent()
{
    if (m_type == QLatin1String("audio")) {
        playSound();
    } else if (m_type == QLatin1String("video2") && m_src.contains(QLatin1String("://"))) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        openWithSystemHandler(QUrl(m_src));
        QApplication::restoreOverrideCursor();
    } else if (m_type == QLatin1String("video") || m_type == QLatin1String("video2")) {
        MirrorUtils::decodeMirrorOpenUrl(m_home, m_src, m_author, 0, 0);
    }
}

} // namespace zt
