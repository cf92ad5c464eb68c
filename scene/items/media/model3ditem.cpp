/*
 * Shows a 3D model in a web view and stores a small picture of it in the row. The constructor sets
 * up the view and calls resolveSource, which looks for the file in the media folders, asks for a
 * download if needed, and ends in loadPage or showError. The page and the item talk through
 * m_bridge, published as objectZT each time the page's script objects are cleared, so its fields
 * must be filled before script reads them. The bridge's fCalled signal comes back queued to
 * slot_doSrcFinishedWithSuccess, which paints the preview and then lets the page show its arrows.
 */
#include "scene/items/media/model3ditem.h"
#include "scene/items/itemmenu.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/webviews/loopbackserver.h"
#include "document/records/embeddedsource.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/items/rowcolumns.h"
#include "scene/scenehost.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <algorithm>
#include <cmath>

// Q_INIT_RESOURCE cannot be used inside a namespace, which is why this wrapper stands outside zt.
static void model3ditemRegisterResources()
{
    Q_INIT_RESOURCE(model3d);
}

namespace zt {

namespace {

QString &model3ditemTestPage()
{
    // An empty text means that no test page is installed and the resource page is used.
    static QString page;
    return page;
}

// The viewer page: the resource page with its libraries (three.js, its glTF
// loader and orbit controls, bundled among the resources) put in place.
QString model3ditemViewerPage()
{
    if (!model3ditemTestPage().isEmpty())
        return model3ditemTestPage();
    // The static initialiser runs the registration once, before the first resource is opened; the
    // comma expression merely gives it a value to store.
    static const bool registered = (model3ditemRegisterResources(), true);
    Q_UNUSED(registered)
    QFile file(QStringLiteral(":/web/resources/web/model3d.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString page = QString::fromUtf8(file.readAll());
    // Each library replaces a placeholder made of its file name between block comment marks, so
    // the page decides where and in which order the scripts stand. A library that does not open
    // leaves its placeholder behind, which script reads as a plain comment.
    for (const char *name : {"three.min.js", "GLTFLoader.js", "OrbitControls.js"}) {
        QFile library(QStringLiteral(":/web/resources/web/model3d/") + QLatin1String(name));
        if (!library.open(QIODevice::ReadOnly))
            continue;
        page.replace(QStringLiteral("/*%1*/").arg(QLatin1String(name)), QString::fromUtf8(library.readAll()));
    }
    return page;
}

// Whole-number rounding of a / b for non-negative values, half up.
int model3ditemRoundDiv(long long a, long long b)
{
    // Adding b to the doubled numerator rounds without floating point: 7 / 2 becomes (14 + 2) / 4
    // = 4. A divisor of zero gives 0.
    return b > 0 ? int((2 * a + b) / (2 * b)) : 0;
}

} // namespace

void Model3DItem::setViewerPageForTests(const QString &html)
{
    model3ditemTestPage() = html;
}

int Model3DItem::backgroundOf(const QString &brushColor)
{
    // Exactly nine characters are accepted, so a text without alpha such as "#FF8000" gives white.
    // "#80FF8000" passes, and the mask drops its alpha, leaving 0xFF8000.
    if (brushColor.size() != 9 || !brushColor.startsWith(QLatin1Char('#')))
        return 0xFFFFFF;
    bool ok = false;
    const qulonglong value = brushColor.mid(1).toULongLong(&ok, 16);
    if (!ok)
        return 0xFFFFFF;
    return int(value & 0xFFFFFF);
}

QSize Model3DItem::fitPreviewSize(int width, int height)
{
    const long long w = width;
    const long long h = height;
    int pw = width;
    int ph = height;
    // Compares the proportions with 192 : 64 by cross multiplication, in long long so that large
    // sizes do not overflow. 1000 x 100 is limited by its width and becomes 192 x 19; 800 x 600 is
    // limited by its height and becomes 85 x 64; 100 x 50 already fits and stays.
    if (w * 64 >= h * 192 && w > 192) {
        pw = 192;
        ph = model3ditemRoundDiv(h * 192, w);
    } else if (w * 64 < h * 192 && h > 64) {
        pw = model3ditemRoundDiv(w * 64, h);
        ph = 64;
    }
    // Very flat or narrow items can round to zero, as 1000 x 1 does in height, so each side keeps
    // at least one pixel.
    return QSize(std::max(1, pw), std::max(1, ph));
}

Model3DItem::Model3DItem(QGraphicsView *view, const FileItem &row) : GraphicsWebViewFileItem(view, row, false)
{
    setPos(left, top);
    // The view's size is set by adaptToZoom from the row and the zoom, and must not follow the
    // page's contents.
    setResizesToContents(false);
    adaptToZoom();
    setZValue(layer);
    setToolTip(name);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setRenderHint(QPainter::Antialiasing, true);
    setRenderHint(QPainter::SmoothPixmapTransform, true);
    setRenderHint(QPainter::HighQualityAntialiasing, true);

    QWebSettings *settings = page()->settings();
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    // Plug-ins cannot play anything here; the page's requests go through the
    // item's access (its media folder, the resources, the loopback server).
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebSettings::Accelerated2dCanvasEnabled, true);
    settings->setAttribute(QWebSettings::WebAudioEnabled, true);
    settings->setAttribute(QWebSettings::AcceleratedCompositingEnabled, false);
    // The viewer draws through WebGL; only this view switches it on.
    settings->setAttribute(QWebSettings::WebGLEnabled, true);
    // This call is static and empties the memory caches of the whole process, not just those of
    // this view.
    QWebSettings::clearMemoryCaches();
    wheelAlwaysTaken = true;
    page()->mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    page()->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    // Must be connected before resolveSource loads the first page, or that page would run without
    // objectZT.
    connect(page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &Model3DItem::slot_javaScriptWindowObjectCleared);
    resolveSource();
}

Model3DItem::~Model3DItem()
{
    if (m_menu) {
        // Both actions were created for this menu, so the pointers are cleared before the menu is
        // released and cannot outlive it.
        lockAction = unlockAction = nullptr;
        releaseItemMenu(m_menu);
    }
}

void Model3DItem::resolveSource()
{
    // Mode 0 is the document folder and other values the home copy. A negative state means the
    // home copy is tried first and the document folder next.
    int mode = home ? 1 : homeFolderState(createdBy);
    bool downloadAsked = false;
    bool exists = false;
    QString path;
    for (;;) {
        // The model lies inside the media folder: an absolute or climbing src
        // names no file.
        path = itemMediaFilePath(mode != 0, src);
        if (!path.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                file.close();
                // The connection is made once per item, since a second one would run the slot
                // twice for each signal. It is queued, so the slot starts after the page's call to
                // f() has returned and does not paint or run script in the middle of it.
                if (!m_connected) {
                    connect(&m_bridge, &Model3DItemJavaScriptObject::fCalled, this,
                            &Model3DItem::slot_doSrcFinishedWithSuccess, Qt::QueuedConnection);
                    m_connected = true;
                }
                loadPage(mode, false);
                return;
            }
            exists = QFileInfo::exists(path);
        }
        if (mode < 0) {
            mode = 0;
            continue;
        }
        // A home item is never fetched, and others are fetched at most once. This bounds the loop:
        // starting at -1 it tries the home copy, then the document folder, then once more wherever
        // the fetch put the file.
        if (home || downloadAsked)
            break;
        const int answer = fetchItemMediaFile(src, createdBy, 0x4000000, pgId, {id});
        if (answer >= 0) {
            downloadAsked = true;
            // The answer says where the file now is.
            mode = answer == ItemFileInDocumentFolder ? 0 : 1;
            continue;
        }
        if (answer == ItemFileDownloadStarted) {
            if (!m_connected) {
                connect(&m_bridge, &Model3DItemJavaScriptObject::fCalled, this,
                        &Model3DItem::slot_doSrcFinishedWithSuccess, Qt::QueuedConnection);
                m_connected = true;
            }
            // The page opens with the waiting message while the file is on its way; the viewer is
            // not started until refresh is called.
            loadPage(home ? 1 : homeFolderState(createdBy), true);
            return;
        }
        break;
    }
    const QString shown = path.isEmpty() ? src : path;
    showError(exists ? tr("Nelze číst ze souboru %1.").arg(shown) : tr("Nebyl nalezen soubor %1.").arg(shown));
}

void Model3DItem::showError(const QString &text)
{
    // A stored error text also turns refresh into a no-op, because the small error page has no
    // viewer to start. loadPage clears it again.
    m_error = text;
    // The error travels in the field that otherwise holds the model path, as the page reads both
    // through getStringVariable. It enters the page as a text node, so an angle bracket in a file
    // name is shown and not parsed.
    m_bridge.modelPath = text;
    page()->mainFrame()->setHtml(QStringLiteral("<!DOCTYPE html>\n<html><body><span id='i' "
                                                "style='font-family:Arial'></span></body></html>"),
                                 QUrl());
    page()->mainFrame()->evaluateJavaScript(QStringLiteral(
        "document.getElementById('i').appendChild(document.createTextNode(objectZT.getStringVariable()))"));
}

void Model3DItem::loadPage(int mode, bool downloading)
{
    m_error.clear();
    // The bridge is filled before setHtml, because scripts of the page can read it while the page
    // loads.
    m_bridge.background = backgroundOf(brushColor);
    QString path = src;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_bridge.modelPath = path;
    m_bridge.previewDataUrl = embeddedSourceToDataUrl(prevImg);
    // The page is set from a string, so this base address is what its relative addresses resolve
    // against; mode selects the folder.
    const QString base = localServerUrl(mode, QString(), QString());
    page()->mainFrame()->setHtml(model3ditemViewerPage(), QUrl(base));
    if (downloading) {
        m_bridge.message = tr("Stahuji soubor ...");
        page()->mainFrame()->evaluateJavaScript(QStringLiteral("showMsg(objectZT.getMsg())"));
    } else {
        refresh();
    }
}

void Model3DItem::refresh()
{
    if (m_error.isEmpty())
        page()->mainFrame()->evaluateJavaScript(QStringLiteral("initHaveFile()"));
}

void Model3DItem::slot_javaScriptWindowObjectCleared()
{
    page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("objectZT"), &m_bridge);
}

void Model3DItem::slot_doSrcFinishedWithSuccess()
{
    ScrivoFile *doc = currentDocument();
    // Rows without an author or by "Anonymous" count as the user's own, even when no document is
    // open.
    const bool own = createdBy.isEmpty() || createdBy == QLatin1String("Anonymous")
        || (doc && createdBy == doc->currentCreatedBy());
    // A model shown outside the page (a slide, a detail window) has the size of
    // its place there and leaves the row's preview to the page's item.
    if (own && !isOutsidePage() && width > 0 && height > 0) {
        const QSize target = fitPreviewSize(width, height);
        const QSize view = size().toSize();
        // A preview is made only when the stored one has another size and the view is at least as
        // large as the target, so the picture is never scaled up. An 800 x 600 item needs 85 x 64;
        // zoomed out to 40 x 30 it is skipped. The check for an empty view also protects the
        // divisions below.
        if (imageFromEmbeddedSource(prevImg).size() != target && target.width() <= qRound(size().width())
            && target.height() <= qRound(size().height()) && !view.isEmpty()) {
            QImage image(target, QImage::Format_RGB32);
            image.fill(QColor(QRgb(0xFF000000u | unsigned(m_bridge.background))));
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                   | QPainter::SmoothPixmapTransform | QPainter::HighQualityAntialiasing);
            painter.setTransform(
                QTransform::fromScale(double(target.width()) / size().width(), double(target.height()) / size().height()));
            // An option made by hand has an empty exposed rectangle, so it is set to the whole
            // view for the full page to be painted.
            QStyleOptionGraphicsItem option;
            option.exposedRect = QRectF(QPointF(0, 0), size());
            option.rect = option.exposedRect.toRect();
            GraphicsWebViewOpt::paint(&painter, &option, nullptr);
            // The painter has to finish before the image is encoded.
            painter.end();
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            // For PNG, quality 0 asks for the strongest compression, which suits a preview stored
            // as text in the row.
            if (image.save(&buffer, "PNG", 0)) {
                QString preview = pngEmbeddedSource(png);
                // The item takes the new preview only when the document has accepted it, so
                // prevImg does not run ahead of the stored row.
                if (doc && doc->setItemPrevImg(id, home, preview))
                    prevImg = preview;
            }
        }
    }
    // Runs after the painting, so the arrows do not appear in the preview, and also when no
    // preview was needed.
    page()->mainFrame()->evaluateJavaScript(QStringLiteral("showClickArrows()"));
}

void Model3DItem::adaptToZoom()
{
    if (width <= 0 || height <= 0) {
        setPreferredSize(1, 1);
        resize(1, 1);
        setTransform(QTransform());
        return;
    }
    // The page is laid out in screen pixels and scaled back to row units, which keeps it sharp at
    // each zoom. A width of 400 at zoom 1.5 gives 600 pixels and a scale of 400 / 600. Dividing by
    // the rounded pixel count instead of the zoom keeps the item exactly as large as the row says.
    const double s = m_view ? m_view->transform().m11() : 1.0;
    const int pw = std::max(1, int(std::lround(width * s)));
    const int ph = std::max(1, int(std::lround(height * s)));
    setPreferredSize(pw, ph);
    resize(pw, ph);
    setTransform(QTransform::fromScale(double(width) / pw, double(height) / ph));
}

QRectF Model3DItem::boundingRect() const
{
    const QRectF rect = GraphicsWebViewFileItem::boundingRect();
    // When the base class reports an empty rectangle, the widget size stands in, so the item still
    // has an area to be drawn and hit.
    if (rect.width() == 0 && rect.height() == 0)
        return QRectF(QPointF(0, 0), size());
    return rect;
}

void Model3DItem::doAction(bool force)
{
    // The force flag overrides the item's own deactivation but not the host's suppression of
    // actions.
    if (deactivated && !force)
        return;
    SceneHost *host = sceneHost();
    if (!host || host->itemActionsSuppressed())
        return;
    host->showItemDetail(id);
}

void Model3DItem::updateToolTip()
{
    setToolTip(name);
}

void Model3DItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // A model on a slide or in a detail window is a view of its row: no
    // layer, lock, album or property commands there.
    if (isOutsidePage())
        return;
    if (QGraphicsScene *s = scene())
        s->clearSelection();
    // The menu is built at the first use and kept, so the state of the lock entries has to be
    // refreshed below each time it opens.
    if (!m_menu) {
        m_menu = new QMenu;
        addLayerAndLockActions(m_menu, this, &lockAction, &unlockAction);
        if (id > 0) {
            m_menu->addSeparator();
            m_menu->addAction(tr("Vytvořit fotoalbum..."), this, SLOT(createAlbum()));
        }
        m_menu->addSeparator();
        QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
        properties->setEnabled(hasItemDialogs());
    }
    lockAction->setEnabled(!locked);
    unlockAction->setEnabled(locked);
    m_menu->exec(event->screenPos());
    event->accept();
}

void Model3DItem::createAlbum()
{
    ScrivoFile *doc = currentDocument();
    if (id <= 0 || !doc)
        return;
    bool ok = false;
    const QString albumName =
        modalGetText(dialogParentWindow(), tr("Nové album"), tr("Název alba:"), QLineEdit::Normal, QString(), &ok);
    // Only cancelling stops here; an empty name that was confirmed is passed on to the document.
    if (!ok)
        return;
    const int album = doc->createPhotoAlbum({id}, albumName);
    if (album <= 0)
        return;
    albumId = album;
    if (SceneHost *host = sceneHost())
        host->showAlbumInDock(album);
}

void Model3DItem::editProp()
{
    // The dialog gets the row as the document holds it now, not the values kept in the item.
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editModel3DItemProp(ScrivoFile::selectItemsById(id), this);
}

void Model3DItem::applyRow(const FileItem &row, bool write)
{
    applyModel3DRow(row, this, write);
}

void applyModel3DRow(const FileItem &row, Model3DItem *item, bool write)
{
    FileItem shown = row;
    ScrivoFile *doc = currentDocument();
    if (write && doc) {
        const FileItem old = ScrivoFile::selectItemsById(row.id);
        if (old.id == row.id) {
            // Each write passes the owner rule on its own; the item takes
            // the new values whatever the writes report.
            writeChangedRowColumns(doc, row, old, 0);
        }
    }
    if (!item)
        return;
    QGraphicsItemGroup *group = item->group();
    if (group) {
        // Row coordinates are page coordinates, whereas a grouped item is placed relative to its
        // group. It is taken out for the update and put back afterwards, with its transform origin
        // returned to (0, 0) first.
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    item->left = shown.left;
    item->top = shown.top;
    item->width = shown.width;
    item->height = shown.height;
    item->layer = shown.layer;
    item->setPos(shown.left, shown.top);
    item->setZValue(shown.layer);
    // Reads the width and height just assigned, so it must come after them; it gives both the
    // view's pixel size and its scale.
    item->adaptToZoom();
    item->updateToolTip();
    if (group) {
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateTransformFrame();
    } else {
        item->updateTransformFrame();
    }
}

} // namespace zt
