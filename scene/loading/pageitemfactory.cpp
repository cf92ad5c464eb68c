/*
 * Turns stored rows into graphics items on a free-hand scene. A row first gets a class name and a
 * way of turning from its type, source, script and flags; makeItem then builds that class, adds it
 * to the scene and turns it. Web and game rows depend on whether their files are here, so their
 * own helpers build them and may give a placeholder or another class. Free-hand rows are settled
 * before anything else, because the scene's layer may take the row itself and leave no item to
 * make. createSceneItem goes through makeItem on a copy of the row and then puts the item into its
 * group.
 */
#include "scene/loading/pageitemfactory.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/files/filenames.h"
#include "common/files/pathcase.h"
#include "common/files/pathtests.h"
#include "config/debuglog.h"
#include "document/records/fileitemcache.h"
#include "document/scrivofile.h"
#include "document/content/animatedexercisefolder.h"
#include "document/content/titleserverbaseurls.h"
#include "scene/freehand/freehanditems.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemgeometry.h"
#include "scene/items/action/actionitems.h"
#include "scene/items/action/serverlinkitem.h"
#include "scene/items/action/stripsitem.h"
#include "scene/items/choice/singlechoiceimageitem.h"
#include "scene/items/choice/singlechoiceitem.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/items/media/webitem.h"
#include "scene/items/media/codeqritem.h"
#include "scene/items/media/mathmlitem.h"
#include "scene/items/media/model3ditem.h"
#include "document/content/svgtextsymbols.h"
#include "document/content/webitemtemplatepage.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/media/albumitem.h"
#include "scene/items/media/animgifitem.h"
#include "scene/items/media/audioitem.h"
#include "scene/items/media/flashitem.h"
#include "scene/items/media/svgitem.h"
#include "scene/items/media/videoitem.h"
#include "scene/items/media/videoitem2qtav.h"
#include "scene/shapes/arcitem.h"
#include "scene/items/text/editabletextitem.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/items/text/textfielditem.h"
#include "scene/items/text/textitem.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"
#include "scene/shapes/ellipseitem.h"
#include "scene/shapes/lineitem.h"
#include "scene/shapes/pathitem.h"
#include "scene/shapes/pointitem.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"
#include "scene/shapes/rectitem.h"

#include <QFileInfo>
#include <QGraphicsScene>
#include <QUrl>

namespace zt {

namespace {

// Centre turns the item through rotateItemKeepingCenter; Origin uses plain setRotation. The types
// set to Origin are point, poly, polyline, arc and singlechoice, while a line stays with Centre
// like the box-shaped items. A new type gets Centre unless its branch in pageitemfactoryClass says
// otherwise.
enum class PageItemRotation { Centre, Origin };

// How a stored free-hand picture is shown.
enum class FreeHandShow {
    Layer,           // its author's free-hand layer takes the row and draws it
    Passive,         // a passive picture item
    PassiveDropPage, // a passive picture item; the layer's copy of the page goes
};

// The signed-in writer's own picture, and one without author, always goes to
// the layer. Another author's goes there too when that author's layer holds the
// page with changes not stored yet, shown otherwise or from another row; when
// the layer's page matches the row, the stored picture is shown passively and
// the layer lets its copy go.
FreeHandShow pageitemfactoryFreeHandShow(FreeHandScene *scene, const FileItem &row)
{
    // Without an open document the writer is empty, so only a row without author matches here and
    // a row with an author is judged by the layer's state below.
    ScrivoFile *document = currentDocument();
    const QString writer = document ? document->currentCreatedBy() : QString();
    if (row.createdBy.isEmpty() || row.createdBy == writer)
        return FreeHandShow::Layer;
    int rowId = -1;
    bool shown = false;
    bool changed = false;
    // With no scene, or when that author's layer knows nothing of the page, there is no copy to
    // keep or to drop, so the stored picture is enough.
    if (!scene || !scene->layerPageInfo(row.createdBy, row.pgId, rowId, shown, changed))
        return FreeHandShow::Passive;
    // One difference is enough to keep the layer in charge. For a visible row 12, a layer page
    // with id 12, shown and unchanged, gives PassiveDropPage; the same page with id 15, or hidden,
    // or with unsaved changes, gives Layer. Dropping a changed page would lose strokes that no row
    // holds yet.
    if (changed || shown != row.visible || rowId != row.id)
        return FreeHandShow::Layer;
    return FreeHandShow::PassiveDropPage;
}

// Holds the one maker shared by the whole program. It is returned by reference because
// setGamePageItemMaker assigns through it, and being a local static it is built at first use, so
// it can be set at any point of start-up. Until then it is empty and tests false.
GamePageItemMaker &pageitemfactoryGameMaker()
{
    static GamePageItemMaker maker;
    return maker;
}

// The item of a "game" row: the placeholder while its files are not here
// (being fetched, or nowhere), otherwise what the installed maker builds (null
// without one).
QGraphicsItem *pageitemfactoryGameItem(FreeHandScene *scene, const FileItem &row)
{
    // A negative state means the files cannot be used now. Any other state is handed on to the
    // maker, which needs it to build the item.
    const int state = ScrivoFile::prepareWebItemSource(row, false, false, true);
    if (state < 0) {
        auto *placeholder = new StripsItem(scene->view(), row.width, row.height);
        // StripsItem is given only a size, so place and layer are set here; makeItem adds
        // visibility and angle later, as for other items.
        placeholder->setPos(row.left, row.top);
        placeholder->setZValue(row.layer);
        return placeholder;
    }
    const GamePageItemMaker &maker = pageitemfactoryGameMaker();
    return maker ? maker(scene->view(), row, state) : nullptr;
}

// The classes of the game configurations, by the configuration's file name.
QString pageitemfactoryGameClass(const FileItem &row)
{
    // Only the tail of the source is compared, so the folder in front does not matter.
    // "game1_config.xml" has 16 characters; names with a two-digit number have 17 and are tested
    // separately below. The match is exact, including case.
    const QString end16 = row.src.right(16);
    // Here prevImg serves as a flag, not a picture path: "Y" asks for an icon whatever the
    // configuration is, except for game2, which goes on to the table and becomes Game2Item.
    if (row.prevImg == QLatin1String("Y") && end16 != QLatin1String("game2_config.xml"))
        return QStringLiteral("GameIconItem");
    static const struct {
        const char *file;
        const char *className;
    } games[] = {{"game1_config.xml", "Game1Item"},   {"game2_config.xml", "Game2Item"},
                 {"game3_config.xml", "Game3Item"},   {"game4_config.xml", "WebGameItem"},
                 {"game5_config.xml", "WebGameItem"}, {"game9_config.xml", "WebGameItem"},
                 {"game6_config.xml", "Game6Item"},   {"game7_config.xml", "Game7Item"},
                 {"game8_config.xml", "Game8Item"}};
    for (const auto &game : games) {
        if (end16 == QLatin1String(game.file))
            return QLatin1String(game.className);
    }
    // The 16-character tail of "game10_config.xml" is "ame10_config.xml", which matches nothing in
    // the table, so these two need one character more.
    const QString end17 = row.src.right(17);
    if (end17 == QLatin1String("game10_config.xml"))
        return QStringLiteral("Game10Item");
    if (end17 == QLatin1String("game11_config.xml"))
        return QStringLiteral("Game11Item");
    // An empty name makes makeItem stop before the maker is asked, so a configuration that is not
    // listed here gives no item even when a maker is installed.
    return QString();
}

// The class of the row and how it is turned; empty when the row makes no item.
QString pageitemfactoryClass(FreeHandScene *scene, const FileItem &row, PageItemRotation &rotation)
{
    // Set before any return, because callers pass the variable uninitialised and read it
    // afterwards.
    rotation = PageItemRotation::Centre;
    const QString &type = row.type;
    if (type == QLatin1String("image"))
        return row.src.right(3) == QLatin1String("gif") ? QStringLiteral("AnimGifItem")
                                                        : QStringLiteral("ImageItem");
    if (type == QLatin1String("text")) {
        ScrivoFile *document = currentDocument();
        // A text row becomes a picture only when the document asks for it and the row has a
        // preview; otherwise the text itself is shown, also when no document is open.
        const bool asPicture = document && document->isTxt2Img() && !row.prevImg.isEmpty();
        return asPicture ? QStringLiteral("ImageItem") : QStringLiteral("TextItem");
    }
    if (type == QLatin1String("flash"))
        return QStringLiteral("FlashItem");
    if (type == QLatin1String("point")) {
        rotation = PageItemRotation::Origin;
        return QStringLiteral("PointItem");
    }
    if (type == QLatin1String("line"))
        return QStringLiteral("LineItem");
    if (type == QLatin1String("rect"))
        return QStringLiteral("RectItem");
    if (type == QLatin1String("ellipse"))
        return QStringLiteral("EllipseItem");
    if (type == QLatin1String("svg"))
        return QStringLiteral("SVGItem");
    if (type == QLatin1String("qr"))
        return QStringLiteral("CodeQRItem");
    if (type == QLatin1String("audio"))
        return QStringLiteral("AudioItem");
    if (type == QLatin1String("video"))
        return QStringLiteral("VideoItem");
    if (type == QLatin1String("video2"))
        return QStringLiteral("VideoItem2QtAV");
    if (type == QLatin1String("extapp"))
        return QStringLiteral("ExtAppItem");
    if (type == QLatin1String("note"))
        return row.prevImg == QLatin1String("N") ? QStringLiteral("EditableTextItem") : QStringLiteral("NoteItem");
    if (type == QLatin1String("jump"))
        return QStringLiteral("JumpItem");
    if (type == QLatin1String("script"))
        return QStringLiteral("ScriptItem");
    if (type == QLatin1String("link"))
        return QStringLiteral("LinkItem");
    if (type == QLatin1String("album"))
        return QStringLiteral("AlbumItem");
    if (type == QLatin1String("zt"))
        return QStringLiteral("ZTItem");
    if (type == QLatin1String("web"))
        return row.usesJarisPlayer() ? QStringLiteral("VideoItem2QtAV") : QStringLiteral("WebItem");
    if (type == QLatin1String("freehand")) {
        // An empty name here means that the layer draws the picture, not that the row is unknown.
        // The question only reads the layer's state, so pageItemClassName can ask it without
        // changing anything.
        return pageitemfactoryFreeHandShow(scene, row) == FreeHandShow::Layer ? QString()
                                                                              : QStringLiteral("FreeHandPassiveItem");
    }
    if (type == QLatin1String("mathml"))
        return QStringLiteral("MathMLItem");
    if (type == QLatin1String("model3d"))
        return QStringLiteral("Model3DItem");
    if (type == QLatin1String("timeline"))
        return QStringLiteral("TimeLineItem");
    if (type == QLatin1String("ocr"))
        return QStringLiteral("OCRItem");
    if (type == QLatin1String("poly")) {
        rotation = PageItemRotation::Origin;
        return QStringLiteral("PolyItem");
    }
    if (type == QLatin1String("polyline")) {
        rotation = PageItemRotation::Origin;
        // Curves and point lists share the "polyline" type, and the first eight characters of the
        // script tell them apart. The difference matters when a move is stored: PolyLineItem
        // writes its point list, which a curve must never do.
        return row.script.left(8) == QLatin1String("##PATH##") ? QStringLiteral("PathItem")
                                                                : QStringLiteral("PolyLineItem");
    }
    if (type == QLatin1String("arc")) {
        rotation = PageItemRotation::Origin;
        return QStringLiteral("ArcItem");
    }
    if (type == QLatin1String("textfield"))
        return QStringLiteral("TextFieldItem");
    if (type == QLatin1String("singlechoice")) {
        rotation = PageItemRotation::Origin;
        return row.script.left(10) == QLatin1String("##IMAGES##") ? QStringLiteral("SingleChoiceImageItem")
                                                                   : QStringLiteral("SingleChoiceItem");
    }
    if (type == QLatin1String("game"))
        return pageitemfactoryGameClass(row);
    return QString();
}

// The item of a "web" row (the web rule).
QGraphicsItem *pageitemfactoryWebItem(FreeHandScene *scene, FileItem &row)
{
    // Read once at the start, since the player branch below overwrites the row's source and type.
    const bool oldPlayer = row.usesJarisPlayer();
    const int state = ScrivoFile::prepareWebItemSource(row, !oldPlayer, oldPlayer, true);
    if (state < 0) {
        // The files are not here: the placeholder keeps the row's place.
        auto *placeholder = new StripsItem(scene->view(), row.width, row.height);
        placeholder->setPos(row.left, row.top);
        placeholder->setZValue(row.layer);
        return placeholder;
    }
    // State 1 selects one of two media folders and every other non-negative state the other. The
    // same test is repeated in each path lookup below, so that all of them look in the same place.
    QString base = mediaBaseDir(state == 1);
    QString source = row.src;
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString fileName = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    if (fileName == QLatin1String("swfplay.html")) {
        // The template page stands in for the player page: with "p7" returned, "ex/swfplay.html"
        // becomes "ex/p7.html". An empty answer leaves the row untouched and the checks below go
        // on with the original source.
        const QString page = webItemTemplatePage(base + source, row.id);
        if (!page.isEmpty()) {
            row.src.replace(QLatin1String("swfplay.html"), page + QStringLiteral(".html"));
            row.script = QStringLiteral("jquery.js");
            return new WebItem(nullptr, scene->view(), row, true, false, state, false);
        }
    }
    // Wider than the test above: it ignores case and accepts the name anywhere in the path, so
    // "ex/SwfPlay.html" gets here too. Rows whose folder is no animated exercise fall through and
    // are treated like other web pages.
    if (source.contains(QLatin1String("swfplay.html"), Qt::CaseInsensitive)) {
        const QString pagePath = itemMediaFilePath(state == 1, source);
        // An animated exercise plays on the document server only.
        if (!pagePath.isEmpty() && isAnimatedExerciseFolder(QFileInfo(pagePath).absolutePath()))
            return makeServerLinkItem(scene->view(), row);
    }
    if (oldPlayer) {
        QString path = row.src;
        const QString local = ScrivoFile::videoSourceOfPlayerPage(state == 1, path, false);
        QString video = local;
        // The first answer counts only if that file exists under the media folder. Otherwise the
        // page is asked again with the last argument true, starting from row.src once more, and
        // that answer is used without looking for the file.
        if (local.isEmpty() || !QFileInfo(base + local).exists()) {
            path = row.src;
            video = ScrivoFile::videoSourceOfPlayerPage(state == 1, path, true);
        }
        // The caller's row is rewritten so that the video item sees an ordinary "video2" row. This
        // happens after makeItem's video2Source step, so the source found here does not pass
        // through it.
        row.src = video;
        row.type = QStringLiteral("video2");
        debugLog(QStringLiteral("switch from jaris/local flv to VideoItem2QtAV/") + row.src);
        return new VideoItem2QtAV(scene->view(), row, -1);
    }
    const QString pagePath = itemMediaFilePath(state == 1, source);
    QByteArray symbols = pagePath.isEmpty() ? QByteArray() : readSvgTextSymbols(pagePath);
    // Glyph text can come from two places: read from the page's file above, or filled in by
    // WebItem through the pointer it is given. Only when both leave the symbols empty is the web
    // item kept.
    if (symbols.isEmpty()) {
        auto *item = new WebItem(&symbols, scene->view(), row, !row.script.isEmpty(), false, state, false);
        if (symbols.isEmpty())
            return item;
        // The web item has served only to obtain the symbols. It is in no scene yet and nothing
        // owns it, so it has to be deleted here before the text item takes its place.
        delete item;
    }
    // Glyph text: display-only on any scene but the window's page.
    PageShowHost *host = pageShowHost();
    // Without a host the page counts as not shown, so the text item gets 1, the display-only
    // value.
    const bool pageSceneShown = host && static_cast<QGraphicsScene *>(host->pageScene()) == scene;
    return new SvgTextItem(scene->view(), row, symbols, pageSceneShown ? 0 : 1);
}

} // namespace

// Gives the source a video should be played from: the stored one if it is an address or a file
// found in the document folder, otherwise an address on the title server. An empty result means
// the path leads outside the document folder; makeItem then keeps the row's source as it was.
QString video2Source(const QString &src)
{
    if (src.contains(QLatin1String("://")))
        return src;
    QString path = src;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only paths inside the document folder are looked for, here or on the server.
    if (path.isEmpty() || isWindowsAbsolutePath(path) || path.startsWith(QLatin1Char('/'))
        || path.startsWith(QLatin1Char(':')) || path.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return QString();
    QString folder = currentDocumentDir();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.isEmpty() && !resolveStoredPath(folder, path).isEmpty())
        return src;
    // The server keeps a document under the last part of its folder's path. For the folder
    // "D:/docs/My Lesson" and the path "media/clip 1.mp4" the base address is followed by
    // "My%20Lesson/media/clip%201.mp4"; slashes inside the path stay as they are, one in the
    // folder name could not occur.
    const QString folderName = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
    return TitleServerBaseUrls().value(0) + QString::fromLatin1(QUrl::toPercentEncoding(folderName)) + QLatin1Char('/')
        + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

// Replaces the maker for game items made from now on; items already on a scene stay as they are.
// An empty maker switches game items off, apart from the placeholder.
void setGamePageItemMaker(const GamePageItemMaker &maker)
{
    pageitemfactoryGameMaker() = maker;
}

// Tells the class a row asks for without building anything. For web and game rows the item made
// may differ, since the state of their files is not looked at here: a "WebItem" row can end as a
// placeholder, a server link or glyph text.
QString pageItemClassName(FreeHandScene *scene, const FileItem &row)
{
    PageItemRotation rotation;
    return pageitemfactoryClass(scene, row, rotation);
}

// Builds the item, adds it to the scene, which then owns it, and returns it. The row is changed on
// the way (separators, a video's source, for old player pages also the type), so pass a copy if
// the stored values are still needed. Null means that no item was made; for a free-hand row the
// layer may have taken it over instead. Groups are not handled here.
QGraphicsItem *makeItem(FreeHandScene *scene, FileItem &row)
{
    if (!scene)
        return nullptr;
    // Sources of kind 0 are left alone, and so are paths starting with a colon: those name Qt
    // resources, which need forward slashes on every platform.
    if (sourceKind(row.type, row.src) != 0 && !row.src.startsWith(QLatin1Char(':')))
        row.src = toPlatformSeparators(row.src);
    if (!row.prevImg.startsWith(QLatin1Char(':')))
        row.prevImg = toPlatformSeparators(row.prevImg);

    // Has to come before the class is chosen: for a picture of the layer the class name is empty,
    // and the early return below would leave the layer without its row.
    if (row.type == QLatin1String("freehand")) {
        // Whoever builds the page's items, the layer gets the rows it shows.
        const FreeHandShow show = pageitemfactoryFreeHandShow(scene, row);
        if (show == FreeHandShow::Layer) {
            scene->adoptFreeHandRow(row);
            return nullptr;
        }
        if (show == FreeHandShow::PassiveDropPage)
            scene->dropLayerPage(row.createdBy, row.pgId);
    }

    PageItemRotation rotation;
    // For a free-hand row this asks the layer again, after its page may have been dropped. Passive
    // and PassiveDropPage both lead to FreeHandPassiveItem, so the drop does not change the class.
    const QString className = pageitemfactoryClass(scene, row, rotation);
    if (className.isEmpty())
        return nullptr;
    if (row.type == QLatin1String("video2")) {
        const QString source = video2Source(row.src);
        if (!source.isEmpty())
            row.src = source;
    }

    QGraphicsItem *item = nullptr;
    // Web and game rows are picked by type before any class name is compared, because what they
    // become is decided by their helpers. This also keeps a "web" row with the class
    // VideoItem2QtAV away from the plain video branch further down.
    if (row.type == QLatin1String("web")) {
        item = pageitemfactoryWebItem(scene, row);
        if (!item)
            return nullptr;
    }
    else if (row.type == QLatin1String("game"))
        item = pageitemfactoryGameItem(scene, row);
    // Icons that navigate or act.
    else if (QGraphicsItem *icon = makeActionIconItem(scene->view(), className, row))
        item = icon;
    else if (className == QLatin1String("RectItem"))
        item = new RectItem(scene->view(), row);
    else if (className == QLatin1String("EllipseItem"))
        item = new EllipseItem(scene->view(), row);
    else if (className == QLatin1String("ImageItem"))
        item = new ImageItem(scene->view(), row);
    // Animated and SVG pictures, and the icons of media.
    else if (className == QLatin1String("AnimGifItem"))
        item = new AnimGifItem(scene->view(), row);
    else if (className == QLatin1String("SVGItem"))
        item = new SVGItem(scene->view(), row, -1);
    else if (className == QLatin1String("FlashItem"))
        item = new FlashItem(scene->view(), row);
    else if (className == QLatin1String("AudioItem"))
        item = new AudioItem(scene->view(), row);
    else if (className == QLatin1String("VideoItem"))
        item = new VideoItem(scene->view(), row);
    else if (className == QLatin1String("AlbumItem"))
        item = new AlbumItem(scene->view(), row);
    // The in-page video; old Flash video pages come to it with the web items.
    else if (className == QLatin1String("VideoItem2QtAV") && row.type == QLatin1String("video2"))
        item = new VideoItem2QtAV(scene->view(), row, -1);
    // The remaining shapes: lines, curves, point lists, points and arcs.
    else if (className == QLatin1String("LineItem"))
        item = new LineItem(scene->view(), row);
    else if (className == QLatin1String("PathItem"))
        item = new PathItem(scene->view(), row);
    else if (className == QLatin1String("PolyItem"))
        item = new PolyItem(scene->view(), row);
    else if (className == QLatin1String("PolyLineItem"))
        item = new PolyLineItem(scene->view(), row);
    else if (className == QLatin1String("PointItem"))
        item = new PointItem(scene->view(), row);
    else if (className == QLatin1String("ArcItem"))
        item = new ArcItem(scene->view(), row);
    else if (className == QLatin1String("FreeHandPassiveItem"))
        item = new FreeHandPassiveItem(scene->view(), row);
    // Text items: HTML text, in-place text and answer fields.
    else if (className == QLatin1String("TextItem"))
        item = new TextItem(scene->view(), row);
    else if (className == QLatin1String("EditableTextItem"))
        item = new EditableTextItem(scene->view(), row);
    else if (className == QLatin1String("TextFieldItem"))
        item = new TextFieldItem(scene->view(), row);
    // QR codes, formulas and 3D models.
    else if (className == QLatin1String("CodeQRItem"))
        item = new CodeQRItem(scene->view(), row);
    else if (className == QLatin1String("MathMLItem"))
        item = new MathMLItem(scene->view(), row);
    else if (className == QLatin1String("Model3DItem"))
        item = new Model3DItem(scene->view(), row);
    // Handwriting pads and single-choice questions.
    else if (className == QLatin1String("TimeLineItem"))
        item = new TimeLineItem(scene->view(), row);
    else if (className == QLatin1String("OCRItem"))
        item = new OCRItem(scene->view(), row);
    else if (className == QLatin1String("SingleChoiceItem"))
        item = new SingleChoiceItem(scene->view(), row);
    else if (className == QLatin1String("SingleChoiceImageItem"))
        item = new SingleChoiceImageItem(scene->view(), row);
    if (!item) {
        // Reached when the class has a name but no branch built it, or when a game row has no
        // maker. The log entry is the only trace; the rest of the page still loads.
        debugLog(QStringLiteral("makeItem: no page item class %1 yet for item %2 of type %3")
                     .arg(className, QString::number(row.id), row.type));
        return nullptr;
    }

    // The first script item of each page event name takes the event's slot.
    if (row.type == QLatin1String("script")) {
        // The position in this list is the slot number in pageEventScripts, so the order must
        // match the document's, and there must be at least PageEventCount names. A later script
        // with the same name finds the slot taken and stays an ordinary item.
        static const char *const events[] = {"onPageLoad", "onPageReload", "onDrag", "onDrop"};
        ScrivoFile *document = currentDocument();
        auto *object = dynamic_cast<QObject *>(item);
        for (int i = 0; document && object && i < ScrivoFile::PageEventCount; ++i) {
            if (row.name == QLatin1String(events[i]) && !document->pageEventScripts[i])
                document->pageEventScripts[i] = object;
        }
    }

    item->setVisible(row.visible);
    scene->addItem(item);
    // Qt turns clockwise for positive angles, while rows count the other way, hence the minus: a
    // stored 90 becomes a quarter turn to the left.
    if (rotation == PageItemRotation::Centre)
        rotateItemKeepingCenter(item, -row.angle);
    else
        item->setRotation(-row.angle);
    // Setting the item up is no move of it.
    if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item))
        fileItem->setPositionChanged(false);
    return item;
}

// Makes the item of one row and puts it into the row's group. makeItem works on the copy, so the
// caller's row keeps its stored source and type.
QGraphicsItem *createSceneItem(FreeHandScene *scene, const FileItem &row)
{
    FileItem copy = row;
    QGraphicsItem *item = makeItem(scene, copy);
    if (!item)
        return nullptr;
    // Only ids above zero name a group. The check for a null item comes first, so a row without an
    // item never leaves an empty group behind.
    if (row.groupId > 0) {
        ItemGroup *group = scene->groupById(row.groupId);
        if (!group) {
            // The first member to arrive creates the group on the scene; later rows with the same
            // id are meant to find it through groupById, so rows of one group can come in any
            // order.
            group = new ItemGroup(scene->view(), row.groupId);
            scene->addItem(group);
        }
        // Must be done before the item joins: makeItem may have turned it about its centre, but
        // members turn about the corner, and the storing of moved items reckons with that.
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
        // Joining makes the item's position relative to the group, which may count as a move, so
        // the mark that makeItem cleared is cleared once more. Otherwise a later store could write
        // a position nobody changed.
        if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item))
            fileItem->setPositionChanged(false);
        // A selected group's frame takes in its new member.
        group->updateTransformFrame();
    }
    return item;
}

} // namespace zt
