/*
 * Shows an HTML page as an item of the document's page. The constructor picks one of three loads:
 * a game page, an exercise template from the resources, or a page file of the media folder, which
 * may first be copied to the cache folder or switched to a newer player. Each load decides
 * homeMedia first, then opens the matching folders to the page, and only then hands over the HTML.
 * Later row changes go through applyRowToItem, which updates the stored row and the live item
 * together. Mouse and hover events reach the web view first and then the image maps and the
 * selection.
 */
#include "scene/items/media/webitem.h"
#include "scene/items/media/playerfilelinks.h"
#include "scene/items/media/webitemmemory.h"
#include "scene/items/itemmenu.h"

#include "scene/exerciseeditor.h"

#include "common/files/savefile.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/confinedpath.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/mirrordirectory.h"
#include "common/files/pathtests.h"
#include "common/files/savefile.h"
#include "common/parsing/linkurl.h"
#include "common/parsing/texthelpers.h"
#include "common/resources/resourcestamp.h"
#include "common/paths/documentpaths.h"
#include "common/paths/homecopy.h"
#include "common/paths/itemmediafiles.h"
#include "common/webviews/browsernetworkaccess.h"
#include "common/webviews/itemwebpage.h"
#include "common/webviews/loopbackserver.h"
#include "common/webviews/pagereads.h"
#include "config/debuglog.h"
#include "config/prefs.h"
#include "document/content/oldplayerfolder.h"
#include "document/content/svgtextsymbols.h"
#include "document/content/titleserverbaseurls.h"
#include "document/content/webitemcontent.h"
#include "document/content/webitemfiles.h"
#include "document/content/webitemtemplatepage.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemimages.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/itemgroup.h"
#include "scene/items/rowcolumns.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/scrivoview.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QAction>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QRegularExpression>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <cmath>

namespace zt {

namespace {

// Request flag of page items that ask for a missing file.
constexpr unsigned webitemItemRequest = 0x4000000;

// This and the three functions below each keep a hook in a function-local static, so it exists at
// its first use whatever the order in which other statics are built. An empty function means that
// nothing was set, so callers test it before the call.
std::function<QObject *()> &webitemAudioBridgeSource()
{
    static std::function<QObject *()> source;
    return source;
}

std::function<QByteArray(const QString &)> &webitemTemplateReader()
{
    static std::function<QByteArray(const QString &)> reader;
    return reader;
}

std::function<QByteArray(const QString &, const QString &)> &webitemTemplateFileReader()
{
    static std::function<QByteArray(const QString &, const QString &)> reader;
    return reader;
}

std::function<QByteArray(const QString &)> &webitemResourceFileReader()
{
    static std::function<QByteArray(const QString &)> reader;
    return reader;
}

// The game page from the resources with the scripts and the style sheet it
// asks of the local server ("resources.cgi?file=PATH") put into it; empty
// when the page cannot be read.
QString webitemGamePage(const QString &page)
{
    const auto &reader = webitemResourceFileReader();
    const QString html = reader ? QString::fromUtf8(reader(page)) : QString();
    if (html.isEmpty())
        return QString();
    // Capture 1 is the whole address as it stands in the page, capture 2 the resource path alone.
    // For "resources.cgi?file=web/html5/exc/a.js" in quotes they are that text without the quotes
    // and web/html5/exc/a.js. Addresses outside web/html5/exc/ do not match and stay in the page
    // as they are.
    static const QRegularExpression asked(QStringLiteral("\"(resources\\.cgi\\?file=(web/html5/exc/[A-Za-z0-9_./-]+))\""));
    QStringList files;
    QHash<QString, QString> paths;
    QRegularExpressionMatchIterator it = asked.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // The character class of the pattern lets dots and slashes through, so a path that climbs
        // with ".." has to be dropped here.
        if (match.captured(2).contains(QLatin1String("..")))
            continue;
        files << match.captured(1);
        paths.insert(match.captured(1), match.captured(2));
    }
    // The page is searched for the addresses as written, while the reader wants resource paths, so
    // the lambda translates through the paths table. It holds references to locals and is good for
    // the duration of this call only.
    return putPlayerFilesInPage(html, files, [&reader, &paths](const QString &name) {
        return QString::fromUtf8(reader(paths.value(name)));
    });
}

// The sound script of template pages; the folder goes in as a JavaScript
// string, so no character of a folder name can end it.
QString webitemSoundScript(const QString &folder)
{
    QString escaped;
    for (const QChar c : folder) {
        const ushort u = c.unicode();
        if (u < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('<')
            || c == QLatin1Char('>') || c == QLatin1Char('\'') || u == 0x2028 || u == 0x2029)
            escaped += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return QStringLiteral("<script>\nAudio = function(soundfile) {\nthis.soundfile = \"%1/\" + soundfile;\n"
                          "this.play = function() {\nJavascriptAudioObject.playAudioFile(this.soundfile);\n}\n}\n"
                          "</script>\n")
        .arg(escaped);
}

// The folder of a source, with "/" separators and no trailing "/".
QString webitemSourceFolder(const QString &source)
{
    QString path = source;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For "web\a\index.html" the result is "web/a". A source without a separator gives an empty
    // string, so callers that append "/" and a name have to expect that case.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// The bytes up to the first zero byte as UTF-8.
QString webitemPageText(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

// A name taken from a row or a page that must stay inside the folder: relative,
// without "..", inside after normalising. The full path, or empty.
QString webitemConfinedPath(const QDir &folder, const QString &name)
{
    // Backslashes are turned first, so that the tests below need to know one separator only. A
    // colon rules out drive letters and addresses with a scheme. A ".." part is refused even where
    // the path would end inside again, as in "a/../b.js".
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || isWindowsAbsolutePath(relative)
        || relative.contains(QLatin1Char(':')) || relative.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return QString();
    // cleanPath works on the text alone and does not look at the disk, which is why links are
    // tested separately afterwards.
    const QString full = QDir::cleanPath(folder.absolutePath() + QLatin1Char('/') + relative);
    // Inside also with every link resolved: a link on the way out is none of its.
    if (!isInsideDir(full, folder) || !isResolvedInside(full, folder.absolutePath()))
        return QString();
    return full;
}

// The sizes are compared first, so a file of another length is told apart without reading it. A
// file that cannot be opened counts as different.
bool webitemSameBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    return file.readAll() == bytes;
}

} // namespace

// The svgText parameter is an output: when loadPageFile fills it, the constructor ends early and
// the item has neither page content nor image maps. With filesPresent -1 the item looks up itself
// where its files lie; other values give the answer, 0 for the document's folder and the rest for
// the home folder.
WebItem::WebItem(QByteArray *svgText, QGraphicsView *view, const FileItem &row, bool hasResourceList,
                 bool fitHtmlSize, int filesPresent, bool gameItem)
    : GraphicsWebViewFileItem(view, row, false, nullptr), gameItem(gameItem)
{
    FileItem::type = QStringLiteral("web");
    // From here on src may hold backslashes, depending on the platform. Code below that builds
    // addresses or searches for "/" converts a copy back first.
    src = toPlatformSeparators(src);

    if (!gameItem) {
        const QString fileName = QFileInfo(src).fileName();
        if (isWebTemplatePage(fileName)) {
            templateName = QFileInfo(src).completeBaseName();
        } else {
            const QString lower = fileName.toLower();
            jarisPage = lower == QLatin1String("jarisflvplayer.html");
            flashPage = !jarisPage && lower == QLatin1String("swfplay.html");
        }
    }

    setPos(left, top);
    setResizesToContents(false);
    applyDesignScale();
    setZValue(layer);
    setToolTip(name);
    prevImg.clear();
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setAcceptHoverEvents(true);

    const bool plainHints = jarisPage || src.contains(QLatin1String("flvplay.html"), Qt::CaseInsensitive);
    setRenderHint(QPainter::Antialiasing, !plainHints);
    setRenderHint(QPainter::SmoothPixmapTransform, !plainHints);
    setRenderHint(QPainter::HighQualityAntialiasing, !plainHints);

    // The page is the item's own, with the access of local pages: its media
    // folder, the resources, the loopback server.
    auto *itemPage = new ItemWebPage(this);
    itemPage->setNetworkAccessManager(new BrowserNetworkAccess(itemPage));
    // The connection and the settings below belong to the page object, so the page must be
    // replaced before them; made on the former page they would be lost with it.
    replacePage(itemPage);
    // The signal comes whenever the frame's script world starts anew, and objects added earlier
    // are gone then. It is connected before the first load, so that the first page finds the audio
    // object too.
    connect(page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, &WebItem::slot_addAudioBridge);

    QWebSettings *settings = page()->settings();
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    // Flash and other plug-ins cannot play here.
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebSettings::AcceleratedCompositingEnabled, false);
    settings->setAttribute(QWebSettings::Accelerated2dCanvasEnabled, true);
    settings->setAttribute(QWebSettings::WebAudioEnabled, true);

    options = parseWebItemProp(region);
    // A scroll offset shows a chosen part of the page, so both scroll bars go, even when the
    // parsed options hide one of them or neither.
    if (options.x != 0 || options.y != 0)
        options.hideHorizontal = options.hideVertical = true;
    QWebFrame *frame = page()->mainFrame();
    if (options.hideHorizontal)
        frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    if (options.hideVertical)
        frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);

    // A game item has no template name, since the name tests above are skipped for it.
    // loadGamePage reports nothing back: a game whose number is refused still gets its image maps
    // and background below, unlike a template that fails.
    if (gameItem) {
        loadGamePage();
    } else if (!templateName.isEmpty()) {
        // A template page the resources cannot give leaves the item empty:
        // no scroll offset, image maps or background colour.
        if (!loadTemplatePage())
            return;
    } else if (!loadPageFile(svgText, hasResourceList, fitHtmlSize, filesPresent)) {
        return;
    }

    if (options.x != 0 || options.y != 0) {
        // The offset is set now and once more after loading: a scroll position is limited to the
        // size of the content, which can still grow while pictures and styles arrive.
        connect(page(), &QWebPage::loadFinished, this, [this] { scrollToOffset(); });
        scrollToOffset();
    }
    // Image maps are stored under the item's id, so an item without a stored row keeps its empty
    // list.
    if (id > 0)
        imageMaps = ScrivoFile::imageMapsOfImage(id);

    // A text that gives no valid colour leaves the palettes as they are. A valid one goes to the
    // item and to the page, because the page paints its background from its own palette.
    const QColor background = textToColor(brushColor);
    if (background.isValid()) {
        QPalette pal = palette();
        pal.setBrush(QPalette::Base, QBrush(background));
        setPalette(pal);
        page()->setPalette(pal);
    }
}

WebItem::~WebItem()
{
    // The two action pointers lead into the menu and are cleared together with its release, so
    // that nothing can reach actions that are gone.
    releaseItemMenu(menu);
    lockAction = unlockAction = nullptr;
    // The list holds just the files that writeResourceFiles wrote itself, so files that came with
    // the document stay in the folder.
    for (const QString &file : qAsConst(tempFiles))
        removeFile(file);
    // What the engine keeps of this page is garbage from now on.
    WebItemMemory::releaseSoon();
}

// The hooks are shared by all web items and must be set before the first item is built, because
// the constructor already loads the page. Without this one a template page ends in an error
// message; without the resource reader below, a game page is loaded from the local server instead.
void WebItem::setTemplatePageReader(const std::function<QByteArray(const QString &)> &reader)
{
    webitemTemplateReader() = reader;
}

void WebItem::setTemplateFileReader(const std::function<QByteArray(const QString &, const QString &)> &reader)
{
    webitemTemplateFileReader() = reader;
}

void WebItem::setResourceFileReader(const std::function<QByteArray(const QString &)> &reader)
{
    webitemResourceFileReader() = reader;
}

void WebItem::setAudioBridgeSource(const std::function<QObject *()> &source)
{
    webitemAudioBridgeSource() = source;
}

void WebItem::slot_addAudioBridge()
{
    const std::function<QObject *()> &source = webitemAudioBridgeSource();
    if (!source)
        return;
    QWebFrame *frame = page()->mainFrame();
    // The test uses the address of the page shown at this moment, not src, because the frame may
    // have moved on to another page since. A page of the loopback server or a local file inside
    // the item's media folder gets the audio object; a page from the net does not.
    const QUrl base = frame->baseUrl();
    // With no document open the media folder stays empty, and the test below then turns local
    // files down instead of measuring them against an empty path.
    const QString media = currentDocumentDir().isEmpty() ? QString() : mediaBaseDir(homeMedia);
    const bool own = isLoopbackServerUrl(base)
                     || (base.isLocalFile() && !media.isEmpty() && isInsideDir(base.toLocalFile(), QDir(media)));
    if (!own)
        return;
    if (QObject *bridge = source())
        frame->addToJavaScriptWindowObject(QStringLiteral("JavascriptAudioObject"), bridge);
}

namespace {

// What the page engine keeps of the players' files between pages is bounded:
// 4 MB of files no page shows, 8 MB in all. Set with the first player page,
// so that a session without one does not start the engine for it.
void webitemCapPlayerFileCache()
{
    // The initialiser of the static runs once, and later calls find it done. 4 << 20 is 4,194,304
    // bytes. The leading 0 sets no minimum for files that no page uses, so the engine may drop
    // them all when it needs room.
    static const bool capped = [] {
        QWebSettings::setObjectCacheCapacities(0, 4 << 20, 8 << 20);
        return true;
    }();
    Q_UNUSED(capped);
}

} // namespace

void WebItem::loadGamePage()
{
    const QString fileName = QFileInfo(src).fileName();
    // The number is the text between the fourth character and the first underscore. In
    // "game12_a.html" the underscore is at 6, so mid(4, 2) gives "12". In "game_a.html" it is at
    // 4, which leaves the number empty; the pattern refuses that and no page is loaded.
    const int underscore = fileName.indexOf(QLatin1Char('_'));
    const QString number = underscore > 4 ? fileName.mid(4, underscore - 4) : QString();
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9_$]+$"), QRegularExpression::CaseInsensitiveOption);
    if (!valid.match(number).hasMatch())
        return;
    // The game page with its runtime put into it, at the address the local
    // server serves it from (which the page's script reads its folder from);
    // the page as the server serves it when it cannot be read here.
    WebItemMemory::clearCaches();
    webitemCapPlayerFileCache();
    setAlwaysCached(false);
    jsObject.stringVariable = number;
    jsObject.width = width;
    jsObject.height = height;
    // Connected before the page is loaded, and after jsObject has its number and size, since the
    // page's script may read the object as soon as it runs.
    connect(page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &WebItem::slot_javaScriptWindowObjectCleared);
    const int state = home ? 1 : homeFolderState(createdBy);
    // The state is kept as a number for the server address, while homeMedia only tells zero from
    // the rest. It must be set before updateReadableFolders, which derives the folders from it.
    homeMedia = state != 0;
    const QString gamePage = QStringLiteral("web/html5/exc/game.html");
    const QString url = localServerUrl(state, QStringLiteral("r"),
                                       webitemSourceFolder(src) + QStringLiteral("/resources.cgi?file=") + gamePage);
    updateReadableFolders();
    // An empty address means that the local server cannot serve the page. The item then stays
    // without content, as the game has no other place to take its files from.
    if (url.isEmpty())
        return;
    const QString html = webitemGamePage(gamePage);
    if (html.isEmpty())
        load(QUrl(url));
    else
        setHtml(html, QUrl(url));
}

bool WebItem::loadTemplatePage()
{
    const QString pageName = templateName + QStringLiteral(".html");
    const auto &reader = webitemTemplateReader();
    // A missing reader and an unreadable page look the same here: empty bytes, one message for the
    // user and false, on which the constructor stops.
    const QByteArray bytes = reader ? reader(templateName) : QByteArray();
    if (bytes.isEmpty()) {
        modalCritical(nullptr, tr("Chyba"), tr("Nepodařilo se z resources získat soubor %1.").arg(pageName));
        return false;
    }
    QString html = QString::fromUtf8(bytes);
    // The search is exact: a head tag in capitals or with attributes is not found and the template
    // is refused.
    const int head = html.indexOf(QLatin1String("<head>"));
    if (head < 0) {
        modalCritical(nullptr, tr("Chyba"), tr("V %1 není <head>.").arg(pageName));
        return false;
    }
    const QString folder = webitemSourceFolder(src);
    // 6 is the length of "<head>", so the script lands directly after the tag. It has to stand
    // before the page's own scripts, since it replaces Audio, and sounds made earlier would still
    // use the browser's object.
    html.insert(head + 6, webitemSoundScript(folder));
    WebItemMemory::clearCaches();
    webitemCapPlayerFileCache();
    setAlwaysCached(false);
    const int state = home ? 1 : homeFolderState(createdBy);
    homeMedia = state != 0;
    const QString base = localServerUrl(state, templateName, folder + QLatin1Char('/'));
    // The player's scripts and style sheets go into the page, so that every
    // exercise finds its runtime at once, whatever the page engine has let go
    // of since the last one; its other files (the controls' pictures) come
    // from one address for every exercise of the template, which the engine
    // keeps while it can. The exercise's own files still come from its
    // folder, asked anew each time.
    if (!base.isEmpty()) {
        // Without a list of the template's files the page goes out unchanged and asks for each
        // file at its usual address below the exercise's folder.
        if (const std::optional<QStringList> files = listTemplateResourceFiles(templateName)) {
            const auto &fileReader = webitemTemplateFileReader();
            if (fileReader) {
                const QString name = templateName;
                // This step comes before the linking below: scripts and styles move into the text
                // first, and what is then still referred to by name gets the shared address.
                html = putPlayerFilesInPage(html, *files, [&fileReader, &name](const QString &file) {
                    return QString::fromUtf8(fileReader(name, file));
                });
            }
            html = linkPlayerFilesToSharedFolder(html, *files,
                                                 localServerUrl(state, templateName, QStringLiteral("swf/exc/")));
        }
    }
    updateReadableFolders();
    // Without the local server the page has no base it may read from.
    setHtml(html, base.isEmpty() ? QUrl() : QUrl(base));
    return true;
}

// False means one thing only: the page was turned into a drawing and is not to be shown as a web
// page. A refused source and an unreadable file return true, so the constructor goes on to the
// image maps and the background.
bool WebItem::loadPageFile(QByteArray *svgText, bool hasResourceList, bool fitHtmlSize, int filesPresent)
{
    if (home)
        homeMedia = true;
    else if (filesPresent == -1) {
        // The lookup works on a copy, so whatever it does to its argument leaves the item's source
        // alone.
        QString source = src;
        homeMedia = webItemFilesPresent(source, false, createdBy, id);
    }
    else
        homeMedia = filesPresent != 0;

    // The source is confined to the media folder; one that climbs out shows nothing.
    QString path = itemMediaFilePath(homeMedia, src);
    if (path.isEmpty()) {
        debugLog(QStringLiteral("WebItem: source outside the media folder refused for item %1").arg(id));
        return true;
    }
    pageDir = QDir(QFileInfo(path).absolutePath());
    QByteArray bytes;
    {
        // The inner block closes the file before the folder is copied or its player files are
        // replaced; an open file could block that on Windows. A page that cannot be read gives
        // empty text, and loading goes on with it.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    QString html = webitemPageText(bytes);

    // A page on another file system, or a folder whose player cannot be
    // brought up to date, is shown from a copy in the cache folder.
    bool oldPlayer = false;
    // There are two reasons for a copy. A page on another file system is copied without a
    // question. For other pages the folder's player is checked first, and if it cannot be replaced
    // in place the user is asked before copying.
    isCopy = needsHomeCopy(path);
    bool askFirst = false;
    if (!isCopy) {
        isCopy = checkPlayerFolder(pageDir, jarisPage, oldPlayer);
        askFirst = isCopy;
    }
    if (isCopy) {
        // When the copy fails or is declined the target is empty, copyPageFolderToCache has set
        // isCopy back to false, and path and pageDir still name the original folder. The page is
        // then shown from there.
        const QString target = copyPageFolderToCache(askFirst);
        if (!target.isEmpty()) {
            path = target;
            pageDir = QDir(QFileInfo(target).absolutePath());
        }
        // Run on the folder that is really used. For a page from another file system this is the
        // first check, and after a failed refresh it tries again on the copy, whose files can be
        // changed. It also gives oldPlayer its value for that folder.
        checkPlayerFolder(pageDir, jarisPage, oldPlayer);
    }

    // The old player's folder gets the newer player page first.
    if (oldPlayer && switchMaxi2JarisPlayer(*this)) {
        // The switch has changed src to the newer page and edited that file on disk, so path,
        // bytes and text are all read anew; the old ones still describe the former page.
        path = pageDir.filePath(QFileInfo(src).fileName());
        QFile switched(path);
        bytes = switched.open(QIODevice::ReadOnly) ? switched.readAll() : QByteArray();
        html = webitemPageText(bytes);
    }

    if (svgText && !flashPage && !jarisPage && !oldPlayer && !hasResourceList) {
        // Only an ordinary page may become a drawing: players and pages with a resource list need
        // the web engine. Without a builder, with another result, or with an empty drawing, the
        // page is shown as a web page.
        const SvgTextBuilder &builder = svgTextBuilder();
        if (builder) {
            QString error;
            QByteArray drawing;
            const int result = builder(error, drawing, bytes, pageDir.filePath(QStringLiteral("SVGTEXT")));
            if (result == 0 || result == -2) {
                if (!drawing.isEmpty()) {
                    *svgText = drawing;
                    return false;
                }
            }
        }
    }

    if (flashPage || jarisPage) {
        // The two players name their video in different places: the flash page in its embed tag,
        // the other one in a source parameter, which is read from the raw bytes.
        const QString video = flashPage ? extractEmbedSrc(html) : sourceParamOf(bytes);
        if (!video.isEmpty()) {
            // Decoded before the check, so that "%2e%2e/a.flv" is tested as "../a.flv" and a name
            // with "%20" finds its file with a space. The result is a full path, or empty when the
            // name leaves the page folder.
            const QString videoPath = webitemConfinedPath(pageDir, QUrl::fromPercentEncoding(video.toUtf8()));
            ScrivoFile *document = currentDocument();
            const bool documentAuthor = document && createdBy == document->document().createdBy;
            if (videoPath.isEmpty()) {
                debugLog(QStringLiteral("WebItem: video name outside the page folder refused for item %1").arg(id));
            } else if (documentAuthor && !QFileInfo::exists(videoPath)) {
                // Only rows of the document's own author get here. The flash page stays as it is
                // and its video is asked for; the other player's page text is replaced by one that
                // opens the online page.
                if (flashPage) {
                    const QString relative = webitemSourceFolder(src) + QLatin1Char('/') + video;
                    // The item's id goes along with the request. pendingVideo is set only when a
                    // download has really started; it is what lets refresh() load the page again
                    // later.
                    const int fetched = fetchItemMediaFile(relative, createdBy, webitemItemRequest, pgId, {id});
                    if (fetched == ItemFileDownloadStarted)
                        pendingVideo = videoPath;
                } else {
                    // The video is not here: the page opens it on the document server.
                    missingVideoPage(html);
                }
            } else if (jarisPage && QFileInfo::exists(videoPath)) {
                const auto *scrivoView = qobject_cast<const ScrivoView *>(view());
                if (scrivoView && scrivoView->isTabletMode())
                    applyTabletPlayerOptions(html);
            }
        }
    }

    // The files must lie in the folder before the page is handed over, because the page asks for
    // its scripts as soon as it is parsed.
    if (hasResourceList)
        writeResourceFiles();
    // The size is changed in the text that will be shown; the page file on disk keeps its own.
    if (fitHtmlSize)
        setSizeInHtml(html, width, height, HtmlSizeForm::Attributes);
    setContent(html);
    return true;
}

QString WebItem::copyPageFolderToCache(bool askFirst)
{
    // isCopy falls back to false when nothing was copied, because other methods rely on it:
    // editExc refuses copies, and switchMaxi2JarisPlayer writes the new source to the row only for
    // originals.
    const QString target = copyFolderToCache(src, pageDir, askFirst);
    if (target.isEmpty())
        isCopy = false;
    return target;
}

QString WebItem::copyFolderToCache(const QString &src, const QDir &pageDir, bool askFirst)
{
    QString relative = src;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString cache = cacheDocumentDir();
    // The two parts are joined without a separator, so one has to come with the cache folder's
    // path. With "/cache/doc/" and "web/a/index.html" the target is "/cache/doc/web/a/index.html",
    // and the folder mirrored below is "/cache/doc/web/a".
    const QString target = QDir::cleanPath(cache + relative);
    QString result;
    // A source with ".." could lead the target out of the cache folder after cleaning. It is
    // refused before anything is written, and the user gets the message.
    if (cache.isEmpty() || !isInsideDir(target, QDir(cache))) {
        result = tr("Soubory nelze zkopírovat do %1.").arg(QDir::toNativeSeparators(cache));
    } else {
        // Shown again, the page copies only what changed in its folder.
        const QString caption = askFirst ? tr("Soubory se musí překopírovat") : QString();
        const QString question = askFirst ? tr("Soubory nelze měnit, proto je nutné vytvořit jejich kopii. To může "
                                               "chvíli trvat.\nVytvořit kopii?")
                                          : QString();
        result = MirrorUtils::mirrorFolder(caption, question, pageDir.absolutePath(),
                                           QFileInfo(target).absolutePath());
    }
    // An empty result means success. "-" ends the copying without a message; other text is an
    // error and is shown. Both of these return an empty path, which callers take as "no copy".
    if (result.isEmpty())
        return target;
    if (result != QLatin1String("-"))
        modalCritical(nullptr, tr("Chyba"), result);
    return QString();
}

namespace {

// The size of the newer player the program ships; -1 when it ships none.
qint64 webitemJarisPlayerSize()
{
    // Looked up once, as resources do not change while the program runs. -1 keeps "not shipped"
    // apart from an empty file of size 0.
    static const qint64 size = [] {
        const QFileInfo resource(QStringLiteral(":/web/resources/web/flvplay/JarisFLVPlayer.swf"));
        return resource.exists() ? resource.size() : qint64(-1);
    }();
    return size;
}

} // namespace

// Answers two things in one pass over the folder. The return value is true when the shipped player
// could not be put in place, which makes the caller work on a copy. oldPlayer tells whether the
// folder belongs to the older player.
bool WebItem::checkPlayerFolder(const QDir &folder, bool jarisPage, bool &oldPlayer)
{
    bool cannotRefresh = false;
    bool maxi = false;
    bool config = false;
    bool jarisHtml = false;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Readable | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // Names are compared in lower case, because folders made on systems that ignore case may
        // spell them either way.
        const QString lower = entry.fileName().toLower();
        if (lower == QLatin1String("jarisflvplayer.swf")) {
            // Only a player the program ships replaces the folder's own: without
            // one the folder's file stays as it is.
            const qint64 shipped = webitemJarisPlayerSize();
            // Only the sizes are compared: a player file of the same length counts as current and
            // is not touched.
            if (shipped >= 0 && entry.size() != shipped) {
                removeFile(entry.absoluteFilePath());
                copyFileGrantingAccess(QStringLiteral(":/web/resources/web/flvplay/JarisFLVPlayer.swf"),
                                       entry.absoluteFilePath());
                // A new QFileInfo is needed here, since entry still holds the size read with the
                // folder list. A copy that failed or came out short shows as another size.
                if (QFileInfo(entry.absoluteFilePath()).size() != shipped)
                    cannotRefresh = true;
            }
        } else if (lower == QLatin1String("player_flv_maxi.swf")) {
            maxi = true;
        } else if (lower == QLatin1String("flvplay.xml")) {
            config = true;
        } else if (lower == QLatin1String("jarisflvplayer.html")) {
            jarisHtml = true;
        }
    }
    // A folder with player_flv_maxi.swf and flvplay.xml is an old one. It no longer counts as such
    // when the item already shows the newer page and that page is there, so a finished switch is
    // not repeated.
    oldPlayer = maxi && config && !(jarisPage && jarisHtml);
    return cannotRefresh;
}

// Puts the newer player into the item's page folder and points the item at it. The files come
// first and src changes only when both are there, so a false return leaves the item and its row on
// the old page.
bool WebItem::switchMaxi2JarisPlayer(WebItem &item)
{
    const auto tf = [](bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); };
    ScrivoFile *document = currentDocument();
    // The stored row is read for the log line only; the decisions below use the item's own values.
    const FileItem stored = item.id > 0 ? ScrivoFile::selectItemsById(item.id) : FileItem();
    debugLog(QStringLiteral("WebItem::switchMaxi2JarisPlayer() usingMirror=") + tf(item.isCopy)
             + QStringLiteral(" Preferences::getVideo2Home()=") + tf(prefs().flag(PrefVideo2Home))
             + QStringLiteral(" fi.id=") + QString::number(item.id) + QStringLiteral(" fi.home=") + tf(stored.home)
             + QStringLiteral(" home=") + tf(item.home) + QStringLiteral(" fi.src=") + stored.src
             + QStringLiteral(" src=") + item.src + QStringLiteral(" srcDir.path()=") + item.pageDir.path()
             + QStringLiteral(" mw->getMirrorDocRootPathSep()=") + cacheDocumentDir()
             + QStringLiteral(" mw->getDocRootPath()=") + currentDocumentDir());
    const QString page = item.pageDir.filePath(QStringLiteral("JarisFLVPlayer.html"));
    const QString player = item.pageDir.filePath(QStringLiteral("JarisFLVPlayer.swf"));
    const bool pageCopied =
        copyFileGrantingAccess(QStringLiteral(":/web/resources/web/flvplay/JarisFLVPlayer.html"), page);
    // The page is edited further down, and a file copied out of the resources can be read-only.
    // Write permission is added to what the file already has, so no existing permission is lost.
    if (pageCopied)
        QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner | QFile::WriteUser
                                        | QFile::permissions(page));
    const bool playerCopied =
        copyFileGrantingAccess(QStringLiteral(":/web/resources/web/flvplay/JarisFLVPlayer.swf"), player);
    // Without both player files the row would name a page that is not there:
    // the item stays on the old page.
    if (!pageCopied || !playerCopied) {
        debugLog(QStringLiteral("WebItem::switchMaxi2JarisPlayer(): the newer player is not there, item %1 keeps "
                                "its page")
                     .arg(item.id));
        return false;
    }
    const QString folder = webitemSourceFolder(item.src);
    // A source directly in the root has an empty folder and must not get a leading "/".
    // "web/a/flvplay.html" becomes "web/a/JarisFLVPlayer.html".
    item.src = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("JarisFLVPlayer.html");
    item.updateToolTip();
    // For a copy the new page exists in the cache folder only, so the row keeps its old source,
    // and just the item in memory changes. An item without a stored row has nothing to write.
    if (!item.isCopy && document && item.id > 0) {
        // The scope object makes the write count as one by the item's own author and ends with
        // this block, so later writes are not affected.
        ScrivoFile::CreatedByOverrideScope author(document, item.createdBy);
        QString source = item.src;
        document->setItemSource(item.id, item.homeMedia, source);
    }
    resizeHtmlFile(page, item.width, item.height);
    // The video's name is carried over from the old player's settings file into the new page. Both
    // edits go to the file, and the caller reads it only after this method has returned.
    const QString video = flvParamOf(item.pageDir.filePath(QStringLiteral("flvplay.xml")));
    setSourceParamInFile(page, video);
    return true;
}

void WebItem::writeResourceFiles()
{
    // The script column is used here as a list of file names separated by "#". "js/jquery.js#a.js"
    // gives two entries, and empty parts between two signs are skipped.
    const QStringList entries = script.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QString target = webitemConfinedPath(pageDir, entry);
        if (target.isEmpty()) {
            debugLog(QStringLiteral("WebItem: resource entry outside the page folder refused: %1").arg(entry));
            continue;
        }
        QString relative = entry;
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The resource is found by the last part of the entry alone; the folder before it decides
        // only where the file is written. For "js/jquery.js" the name is jquery.js and the target
        // lies in the js folder of the page.
        const QString name = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
        const QString resource = name == QLatin1String("jquery.js")
            ? QStringLiteral(":/html5/exc/resources/web/html5/exc/") + name
            : QStringLiteral(":/html5/anim/resources/web/html5/anim/") + name;
        QFile in(resource);
        // A name the resources do not have is passed over without a message, and the remaining
        // entries are still written.
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = in.readAll();
        // A file of that name the document brought itself is its own: it is
        // neither replaced nor removed with the item.
        if (QFileInfo::exists(target) && !webitemSameBytes(target, bytes))
            continue;
        removeFile(target);
        if (relative.contains(QLatin1Char('/')))
            makePathGrantingAccess(QFileInfo(target).absolutePath());
        // Written whole, and never through a link at the name or on the way out
        // of the page folder.
        QString error;
        // A file is noted for removal only after it has been written, so the destructor does not
        // touch a target whose writing failed.
        if (saveFileInsideFolder(pageDir.absolutePath(), target, bytes, &error))
            tempFiles << target;
        else
            debugLog(QStringLiteral("WebItem: resource file not written: %1").arg(error));
    }
}

// Depends on homeMedia and must run after that is decided and before the page is loaded, otherwise
// the page's first requests are measured against the wrong folders. With no document open the list
// is empty.
void WebItem::updateReadableFolders()
{
    // Files only of the media folders of the document the page is shown from.
    if (auto *access = qobject_cast<BrowserNetworkAccess *>(page()->networkAccessManager()))
        access->setReadableFolders(currentDocumentDir().isEmpty() ? QStringList()
                                                                  : pageReadableFolders(mediaBaseDir(homeMedia)));
}

void WebItem::setContent(const QString &html)
{
    updateReadableFolders();
    // The tag name must be followed by a space or ">", so "<video src=...>" counts but
    // "<frameset>" does not. A page without such tags does not change by itself and can be painted
    // from a cached picture; the others would stand still in it.
    static const QRegularExpression active(QStringLiteral("<(?:script|object|video|iframe|frame)(?:\\s|>)"),
                                           QRegularExpression::CaseInsensitiveOption);
    setAlwaysCached(!active.match(html).hasMatch());
    // The "/" at the end makes the address name a folder. Without it a relative link would be
    // resolved against the parent folder: "a.png" below "/doc/web" would be looked for in "/doc".
    const QUrl base = pageDir.path().isEmpty() ? QUrl()
                                               : QUrl::fromLocalFile(pageDir.absolutePath() + QLatin1Char('/'));
    // The links and addresses the page may follow are checked against this text.
    if (auto *shown = qobject_cast<BrowserPage *>(page()))
        shown->setGivenMarkup(base, html);
    // Comes last, since loading starts here and the folders, the cache mode and the given markup
    // must already be in place.
    setHtml(html, base);
}

void WebItem::missingVideoPage(QString &page)
{
    QString source = src;
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList bases = TitleServerBaseUrls();
    const QString folderName = QFileInfo(currentDocumentDir()).fileName();
    // The document's folder name and the source are encoded together, with "/" left as it is: "My
    // doc" and "web/a.html" give "My%20doc/web/a.html". Encoded text is plain ASCII, so reading it
    // as Latin-1 loses nothing.
    const QString address = (bases.isEmpty() ? QString() : bases.first())
        + QString::fromLatin1(QUrl::toPercentEncoding(folderName + QLatin1Char('/') + source, "/"));
    QFile file(QStringLiteral(":/web/resources/web/webpage/index.html"));
    // When the template cannot be read, the caller's text stays unchanged and the player page is
    // shown without its video.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    const int zero = bytes.indexOf('\0');
    // The address goes into the page's script as a string only.
    page = fillWebPageTemplate(QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero)), address);
}

void WebItem::applyTabletPlayerOptions(QString &page)
{
    // These are plain text replacements in the page as shown, not in its file. A page whose
    // settings have other values than the ones searched for keeps them.
    page.replace(QLatin1String("controlsize=50"), QLatin1String("controlsize=80"));
    page.replace(QLatin1String("buffertime=10"), QLatin1String("buffertime=10&playfullscreen=true"));
    page.replace(QLatin1String("<body"), QLatin1String("<body style=\"-webkit-user-select: none;\""));
}

bool WebItem::isFlvPlayerPage() const
{
    // Looks at the current src and not at the flags, which the constructor sets from the first
    // source: an item that was switched to the newer player has to count as a player page too.
    return src.contains(QLatin1String("swfplay.html"), Qt::CaseInsensitive)
        || src.contains(QLatin1String("JarisFLVPlayer.html"), Qt::CaseInsensitive);
}

// Tells whether the page is laid out at a fixed size and scaled, and on the way also sets
// keepAspectRatio for template pages. Callers must expect that side effect.
bool WebItem::designSizeScaled()
{
    static const QRegularExpression keepRatio(QStringLiteral("tmpl2[0-3][.]html"));
    static const QRegularExpression templatePage(QStringLiteral("tmpl.+[.]html"));
    // This test must come first, because names such as tmpl20.html also match the general pattern
    // below. Pages tmpl20 to tmpl23 keep their ratio and are laid out at the item's own size.
    if (keepRatio.match(src).hasMatch()) {
        keepAspectRatio = true;
        return false;
    }
    if (templatePage.match(src).hasMatch()) {
        // Other template pages are scaled once their script column is filled. Pages that are no
        // templates also need keepAspectRatio to be off, as the last line says.
        keepAspectRatio = false;
        return !script.isEmpty();
    }
    return !script.isEmpty() && !keepAspectRatio;
}

void WebItem::applyDesignScale()
{
    if (!designSizeScaled()) {
        setPreferredSize(width, height);
        resize(width, height);
        // The identity transform removes a scale left from before, when the item was still shown
        // at the fixed layout size.
        setTransform(QTransform());
        return;
    }
    setPreferredSize(1024, 768);
    resize(1024, 768);
    // The smaller factor makes the whole page fit. An item of 512 x 768 gives min(0.5, 1.0) = 0.5,
    // so the page of 1024 x 768 is shown at 512 x 384 and the rest of the height stays empty.
    const double factor = qMin(width / 1024.0, height / 768.0);
    setTransform(QTransform::fromScale(factor, factor));
}

void WebItem::applyWebOptions(const WebItemOptions &newOptions)
{
    options = newOptions;
    QWebFrame *frame = page()->mainFrame();
    // AsNeeded brings back a bar that earlier options had hidden. The scrolling comes after the
    // bars, because they change the visible area and with it the farthest possible position.
    frame->setScrollBarPolicy(Qt::Horizontal, options.hideHorizontal ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    frame->setScrollBarPolicy(Qt::Vertical, options.hideVertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    scrollToOffset();
}

void WebItem::scrollToOffset()
{
    page()->mainFrame()->setScrollPosition(QPoint(options.x, options.y));
}

void WebItem::resizeToPixels(int newWidth, int newHeight)
{
    // At least one pixel each way: a size of 0 would make the scale factor 0, and such a transform
    // cannot be inverted to map mouse positions back.
    width = qMax(1, newWidth);
    height = qMax(1, newHeight);
    applyDesignScale();
    updateTransformFrame();
}

int WebItem::imageMapPictureFactor(int width, int height)
{
    // Multiplied as doubles, so that large sizes cannot overflow an int. A size without area
    // returns 0, which tells the caller not to make a picture.
    const double area = double(width) * double(height);
    if (area <= 0)
        return 0;
    // The factor keeps the picture near 32 million pixels. For 800 x 600 the root of 32000000 /
    // 480000 is about 8.16, so 8. For 100 x 100 it is 56 and is cut to 10; an item larger than the
    // limit gives 0, which is raised to 1.
    const int factor = int(std::sqrt(32000000.0 / area));
    return qBound(1, factor, 10);
}

void WebItem::applyRow(const FileItem &row, bool write)
{
    applyRowToItem(row, this, nullptr, false, write);
}

// Takes a web item, a glyph text item, both or neither. With write the changed columns are stored
// first, then the live items follow. Without it, or without an open document, only the items
// change.
void WebItem::applyRowToItem(const FileItem &row, WebItem *item, SvgTextItem *svgItem, bool sizeChangesZoom,
                             bool write)
{
    ScrivoFile *doc = currentDocument();
    FileItem shown = row;
    if (write && doc) {
        const FileItem old = ScrivoFile::selectItemsById(row.id);
        // A different id means that the row no longer exists; then nothing is written and the
        // items still take the values given.
        if (old.id == row.id) {
            const int extra = RowBrushColor | RowKeepAspectRatio;
            writeChangedRowColumns(doc, row, old, extra);
            // Glyph text keeps its scale to the width in the zoom text.
            if (sizeChangesZoom && row.width != old.width) {
                // 1 and 1 are the start values for a zoom text that gives no ratio. The new zoom
                // is worked out from the old text and both widths, so it needs the row as it was
                // before the write.
                double a = 1, b = 1;
                parseRatio(old.zoom, a, b);
                doc->setItemZoom(row.id, SvgTextItem::scaledZoomText(old.zoom, a, b, old.width, row.width));
            }
            // Each write passes the owner rule on its own; the item takes
            // the new values whatever the writes report. A row that keeps
            // its place keeps it on the page too.
            if (old.ignoreMove) {
                shown.left = old.left;
                shown.top = old.top;
            }
        }
    }
    if (svgItem) {
        QGraphicsItemGroup *group = svgItem->group();
        if (group) {
            // The row holds page coordinates, while a group member's position is relative to the
            // group. The item is therefore taken out, changed, and put back at the end. The
            // transform origin follows: the centre for a free item, (0, 0) inside a group.
            group->removeFromGroup(svgItem);
            setTransformOriginKeepingPos(svgItem, svgItem->boundingRect().center());
        }
        svgItem->left = shown.left;
        svgItem->top = shown.top;
        svgItem->layer = shown.layer;
        svgItem->setPos(shown.left, shown.top);
        if (sizeChangesZoom)
            svgItem->rescaleToSize(shown.width, shown.height);
        else
            svgItem->resizeTo(shown.width, shown.height);
        if (write && doc) {
            // Read back after the write, so that the item carries the zoom the document really
            // holds, also when the write was refused.
            const FileItem stored = ScrivoFile::selectItemsById(row.id);
            if (stored.id == row.id)
                svgItem->zoom = stored.zoom;
        }
        svgItem->setZValue(shown.layer);
        svgItem->updateToolTip();
        if (group) {
            setTransformOriginKeepingPos(svgItem, QPointF(0, 0));
            group->addToGroup(svgItem);
            // Only the program's own group type has a frame to recompute; a plain Qt group needs
            // nothing more. An item outside a group updates its own frame instead.
            if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
                itemGroup->updateTransformFrame();
        } else {
            svgItem->updateTransformFrame();
        }
    }
    if (!item)
        return;
    QGraphicsItemGroup *group = item->group();
    // Same steps as for the glyph text: out of the group, change in page coordinates, and back in
    // at the end.
    if (group) {
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    item->left = shown.left;
    item->top = shown.top;
    item->width = shown.width;
    item->height = shown.height;
    item->layer = shown.layer;
    // The palettes are touched only when the colour changes. Unlike in the constructor, an invalid
    // colour has to set white here, because the former colour would otherwise stay.
    if (shown.brushColor != item->brushColor) {
        item->brushColor = shown.brushColor;
        const QColor background = textToColor(shown.brushColor);
        QPalette pal = item->palette();
        pal.setBrush(QPalette::Base, background.isValid() ? QBrush(background) : QBrush(Qt::white));
        item->setPalette(pal);
        item->page()->setPalette(pal);
    }
    item->keepAspectRatio = shown.keepAspectRatio;
    item->setPos(shown.left, shown.top);
    // Reads width, height and keepAspectRatio, so it has to follow their assignment; the frame
    // update at the end then sees the new size.
    item->applyDesignScale();
    item->setZValue(shown.layer);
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

void WebItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (QGraphicsScene *s = scene())
        s->clearSelection();
    if (!menu) {
        // Built at the first request and kept until the destructor releases it, because popup()
        // returns at once and a menu local to this method would vanish immediately. The lock and
        // unlock actions are remembered so that their state can be changed later.
        menu = new QMenu;
        addLayerAndLockActions(menu, this, &lockAction, &unlockAction);
        lockAction->setEnabled(!locked);
        unlockAction->setEnabled(locked);
        menu->addSeparator();
        // An exercise or a game is editable once its configurator is there.
        ExerciseEditor *editor = exerciseEditor();
        if (!templateName.isEmpty())
            menu->addAction(tr("Upravit cvičení..."), this, SLOT(editExc()))
                ->setEnabled(editor && editor->canEditExercise(*this));
        else if (gameItem)
            menu->addAction(tr("Upravit hru..."), this, SLOT(editExc()))
                ->setEnabled(editor && editor->canEditExercise(*this));
        SceneHost *host = sceneHost();
        menu->addAction(tr("Obrázková mapa..."), this, SLOT(editImageMaps()))
            ->setEnabled(host && host->hasImageMapEditor());
        menu->addSeparator();
        menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()))->setEnabled(hasItemDialogs());
    }
    menu->popup(event->screenPos());
    event->accept();
}

void WebItem::updateToolTip()
{
    setToolTip(name);
}

void WebItem::refresh()
{
    // Only an item that started a video download has a reason to load again. The text comes from
    // the page as it stands now, and loading it makes the player look for the file once more.
    if (!pendingVideo.isEmpty())
        setContent(page()->mainFrame()->toHtml());
}

void WebItem::doAction(bool force)
{
    Q_UNUSED(force)
}

void WebItem::slot_javaScriptWindowObjectCleared()
{
    // The object is a member of the item, so it lives as long as the page can use it. It has to be
    // added again with each new script world.
    page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("objectZT"), &jsObject);
}

void WebItem::editProp()
{
    const FileItem row = ScrivoFile::selectItemsById(id);
    // The row is read anew, as the item may be out of date; another id means it was deleted, and
    // there is nothing to edit.
    if (row.id != id)
        return;
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editWebItemProps(row, this, nullptr);
}

void WebItem::editExc()
{
    // A copy lies in the cache folder and is not the document's own file, so editing stops before
    // the row is read.
    if (isCopy) {
        modalWarning(nullptr, tr("Nelze editovat"), tr("Kopii nelze editovat."));
        return;
    }
    ExerciseEditor *editor = exerciseEditor();
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (editor && row.id == id)
        editor->editWebExercise(row, this);
}

void WebItem::hoverLeavedSlot()
{
    refreshHoverRotator();
}

// The regions are stored in the item's own pixels, so there is no scale and no offset. That
// matches editImageMapsOf, which hands the item's size over as the natural size and refuses scaled
// pages.
const QList<Region> *WebItem::hoverRegions(double *scaleX, double *scaleY, double *offsetX, double *offsetY) const
{
    *scaleX = *scaleY = 1;
    *offsetX = *offsetY = 0;
    return &imageMaps;
}

void WebItem::editImageMaps()
{
    editImageMapsOf(false);
}

void WebItem::editImageMapsExc()
{
    editImageMapsOf(true);
}

void WebItem::editImageMapsOf(bool exercise)
{
    // A scaled page is laid out at 1024 x 768 and not at the item's size, so regions drawn on a
    // picture of the item's size would not fit it.
    if (designSizeScaled()) {
        modalWarning(nullptr, tr("Nepodporováno"),
                     tr("Na položce typu Web, která používá transformaci, nejsou obrázkové mapy podporovány."));
        return;
    }
    const int w = FileItem::width;
    const int h = FileItem::height;
    const int factor = imageMapPictureFactor(w, h);
    SceneHost *host = sceneHost();
    if (factor == 0 || !host || !host->hasImageMapEditor())
        return;
    // Larger than the item by a whole factor, so that the regions can be drawn precisely when the
    // picture is enlarged. An item of 800 x 600 gives 6400 x 4800. It starts transparent, since
    // the page need not cover it all.
    QImage picture(w * factor, h * factor, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        // The block ends the painter before the image is handed on, as an image must not be shared
        // while something still paints on it.
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(factor, factor);
        QStyleOptionGraphicsItem option;
        // The web view paints only the exposed part, so the whole item is named here; the scaling
        // is the painter's task.
        option.exposedRect = QRectF(0, 0, w, h);
        paint(&painter, &option, nullptr);
    }
    ImageMapEditRequest request;
    request.exercise = exercise;
    request.itemId = id;
    request.pageId = pgId;
    // Handed over as a pointer to the item's own list, so the item has to stay alive until the
    // editor returns.
    request.regions = &imageMaps;
    request.picture = picture;
    request.naturalSize = QSize(w, h);
    // For an exercise these fields keep their default values; only a plain item passes its script,
    // its path and its place on the page.
    if (!exercise) {
        request.script = script;
        request.picturePath = src;
        request.sceneTransform = sceneTransform();
        request.shownSize = QSize(w, h);
    }
    if (host->editImageMaps(request))
        host->refreshPanelsAfterPageChange();
}

template <class Handler>
void WebItem::unzoomedForPlayer(Handler handler)
{
    // Other pages get the event as it is. The handler runs exactly once on either way.
    if (!isFlvPlayerPage()) {
        handler();
        return;
    }
    const QGraphicsView *v = view();
    // Cancels the zoom of the view while the player handles the event: at a zoom of 2 the item
    // gets a scale of 0.5, so together they give 1. The identity is set right after the handler,
    // before the item is painted again.
    setTransform(v ? v->transform().inverted() : QTransform());
    handler();
    setTransform(QTransform());
}

void WebItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    // The page gets the event before the image maps, which work with the position in item
    // coordinates. The same order holds in the move and leave handlers below.
    unzoomedForPlayer([&] { GraphicsWebViewOpt::hoverEnterEvent(event); });
    hoverMove(event->pos());
}

void WebItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    unzoomedForPlayer([&] { GraphicsWebViewOpt::hoverMoveEvent(event); });
    hoverImageMaps(event->pos());
}

void WebItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    unzoomedForPlayer([&] { GraphicsWebViewOpt::hoverLeaveEvent(event); });
    hoverLeave();
}

void WebItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Must come before the web view's handler, which may change the selection; pressSelect comes
    // after it.
    rememberSelection();
    unzoomedForPlayer([&] { GraphicsWebViewOpt::mousePressEvent(event); });
    // A press that the web view leaves unaccepted does not select the item.
    if (!event->isAccepted())
        return;
    pressSelect(event);
}

void WebItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    unzoomedForPlayer([&] { GraphicsWebViewOpt::mouseMoveEvent(event); });
}

void WebItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    unzoomedForPlayer([&] { GraphicsWebViewOpt::mouseDoubleClickEvent(event); });
}

void WebItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    unzoomedForPlayer([&] { GraphicsWebViewOpt::mouseReleaseEvent(event); });
    // A release counts as a click when the mouse moved less than 10 pixels each way since the
    // press: (9, -9) is a click, (10, 0) a drag. Screen positions are used, so the view's zoom
    // does not matter.
    const QPoint moved = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
    if (event->button() == Qt::LeftButton && std::abs(moved.x()) < 10 && std::abs(moved.y()) < 10
        && !imageMaps.isEmpty() && imageMaps.first().actionType == 0) {
        // Taken before the click is handled. When the counter differs afterwards, the item is
        // deleted, so the method must return at once without touching a member, and
        // releaseAfterMove is not reached.
        const int counter = ScrivoFile::pageLoadCounter();
        imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 0, imageMaps, event->pos());
        // A jump to another page took this item with it.
        if (ScrivoFile::pageLoadCounter() != counter)
            return;
    }
    releaseAfterMove(event);
}

bool WebItem::clickImageMapAt(const QPointF &scenePos)
{
    if (imageMaps.isEmpty())
        return false;
    // The regions are in item coordinates, so the scene position is mapped first. False tells the
    // caller that no region took the click, as with an empty list above.
    return imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 1, imageMaps, mapFromScene(scenePos));
}

QVariant WebItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    handleItemChange(change, value);
    return GraphicsWebViewOpt::itemChange(change, value);
}

} // namespace zt
