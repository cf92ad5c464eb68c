/*
 * Turns a list of row ids into display-only graphics items on a given scene, such as for a
 * preview. Each id is read into a row, adjusted, passed to one dispatcher that picks the item
 * class from the row's type, and the resulting item is then made inert, added to the scene and
 * turned. Ready pictures can be supplied by position in the id list, so that an item need not
 * produce its own. Game items come from an installed maker kept in a function-local static, which
 * must be set before the first game row is built.
 */
#include "scene/loading/previewitemfactory.h"
#include "scene/items/choice/singlechoiceimageitem.h"
#include "scene/items/choice/singlechoiceitem.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/items/timeline/timelineitem.h"

#include "common/files/filenames.h"
#include "document/records/fileitemcache.h"
#include "common/paths/itemmediafiles.h"
#include "document/content/svgtextsymbols.h"
#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/items/action/actionitems.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsitemextension.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/albumitem.h"
#include "scene/items/media/audioitem.h"
#include "scene/items/media/codeqritem.h"
#include "scene/items/media/mathmlitem.h"
#include "scene/items/media/model3ditem.h"
#include "scene/items/media/flashitem.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/media/svgitem.h"
#include "scene/items/media/videoitem.h"
#include "scene/items/media/videoitem2qtav.h"
#include "scene/items/media/webitem.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/items/text/textfielditem.h"
#include "scene/items/text/textitem.h"
#include "scene/shapes/arcitem.h"
#include "scene/shapes/ellipseitem.h"
#include "scene/shapes/lineitem.h"
#include "scene/shapes/pointitem.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"
#include "scene/shapes/rectitem.h"

#include <QGraphicsScene>

namespace zt {

namespace {

// The static is built on the first call, so the maker can be installed at any time, even during
// static initialisation. Until then it is an empty function, which tests false.
GamePreviewItemMaker &previewitemsGameMaker()
{
    static GamePreviewItemMaker maker;
    return maker;
}

} // namespace

// Replaces the earlier maker; an empty one makes game rows yield no item again.
void setGamePreviewItemMaker(const GamePreviewItemMaker &maker)
{
    previewitemsGameMaker() = maker;
}

namespace {

// The picture given for position i, when it may stand for the row's file.
bool previewitemsPicture(const QList<QPair<QImage, bool>> *images, int i, const FileItem &row, QImage &picture,
                         bool &highRes)
{
    // The list may be null or shorter than the ids. A picture is used only when the row's prevImg
    // is exactly "N" and the image is not null; otherwise picture and highRes stay untouched and
    // the caller builds the item from the row alone.
    if (!images || i >= images->size() || row.prevImg != QLatin1String("N") || images->at(i).first.isNull())
        return false;
    picture = images->at(i).first;
    highRes = images->at(i).second;
    return true;
}

// A "web" row: a web item, unless its page is glyph text.
QGraphicsItem *previewitemsWebItem(QGraphicsView *view, FileItem &row)
{
    // Home rows take state 1 directly; other rows take what the preparation returns. A negative
    // state means no page is looked up for glyph text, and the web item gets -1.
    const int state = row.home ? 1 : ScrivoFile::prepareWebItemSource(row, true, false, false);
    QByteArray symbols;
    if (state >= 0) {
        const QString pagePath = itemMediaFilePath(state == 1, toPlatformSeparators(row.src));
        if (!pagePath.isEmpty())
            symbols = readSvgTextSymbols(pagePath);
    }
    if (symbols.isEmpty()) {
        // The web item receives the address of symbols. If the bytes are filled once it is
        // constructed, the page is glyph text after all: the web item, not yet in a scene, is
        // deleted and the same bytes go to the text item.
        auto *item = new WebItem(&symbols, view, row, !row.script.isEmpty(), false, state < 0 ? -1 : state, false);
        if (symbols.isEmpty())
            return item;
        delete item;
    }
    // Glyph text; made inert below like every preview item.
    return new SvgTextItem(view, row, symbols, 0);
}

// Types are matched exactly, letter case included. The result is null for an unknown type, and the
// caller skips such a row.
QGraphicsItem *previewitemsMake(QGraphicsView *view, FileItem &row, bool txt2Img,
                                const QList<QPair<QImage, bool>> *images, int i)
{
    const QString &type = row.type;
    QImage picture;
    bool highRes = false;
    if (type == QLatin1String("image")) {
        if (previewitemsPicture(images, i, row, picture, highRes))
            return new ImageItem(view, row, picture, highRes ? 1 : 0);
        return new ImageItem(view, row);
    }
    if (type == QLatin1String("text")) {
        // A text row is drawn as its picture only if the caller asks and the row has one; its type
        // stays "text" in the steps that follow.
        if (txt2Img && !row.prevImg.isEmpty())
            return new ImageItem(view, row);
        return new TextItem(view, row);
    }
    if (type == QLatin1String("flash"))
        return new FlashItem(view, row);
    if (type == QLatin1String("point"))
        return new PointItem(view, row);
    if (type == QLatin1String("line"))
        return new LineItem(view, row);
    if (type == QLatin1String("rect"))
        return new RectItem(view, row);
    if (type == QLatin1String("ellipse"))
        return new EllipseItem(view, row);
    if (type == QLatin1String("svg"))
        return new SVGItem(view, row, -1);
    if (type == QLatin1String("audio"))
        return new AudioItem(view, row);
    if (type == QLatin1String("video"))
        return new VideoItem(view, row);
    if (type == QLatin1String("video2"))
        return new VideoItem2QtAV(view, row, -1);
    if (type == QLatin1String("extapp"))
        return makeActionIconItem(view, QStringLiteral("ExtAppItem"), row);
    if (type == QLatin1String("note"))
        return makeActionIconItem(view, QStringLiteral("NoteItem"), row);
    if (type == QLatin1String("jump"))
        return makeActionIconItem(view, QStringLiteral("JumpItem"), row);
    if (type == QLatin1String("script"))
        return makeActionIconItem(view, QStringLiteral("ScriptItem"), row);
    if (type == QLatin1String("link"))
        return makeActionIconItem(view, QStringLiteral("LinkItem"), row);
    if (type == QLatin1String("album"))
        return new AlbumItem(view, row);
    if (type == QLatin1String("zt"))
        return makeActionIconItem(view, QStringLiteral("ZTItem"), row);
    if (type == QLatin1String("web"))
        return previewitemsWebItem(view, row);
    if (type == QLatin1String("poly"))
        return new PolyItem(view, row);
    if (type == QLatin1String("polyline"))
        return new PolyLineItem(view, row);
    if (type == QLatin1String("arc"))
        return new ArcItem(view, row);
    if (type == QLatin1String("textfield"))
        return new TextFieldItem(view, row);
    if (type == QLatin1String("qr"))
        return new CodeQRItem(view, row);
    if (type == QLatin1String("mathml"))
        return new MathMLItem(view, row);
    if (type == QLatin1String("model3d"))
        return new Model3DItem(view, row);
    if (type == QLatin1String("timeline")) {
        if (previewitemsPicture(images, i, row, picture, highRes))
            return new TimeLineItem(view, row, picture);
        return new TimeLineItem(view, row);
    }
    if (type == QLatin1String("ocr"))
        return new OCRItem(view, row);
    // A picture question shows as one, like on the page.
    if (type == QLatin1String("singlechoice")) {
        if (row.script.left(10) == QLatin1String("##IMAGES##"))
            return new SingleChoiceImageItem(view, row);
        return new SingleChoiceItem(view, row);
    }
    if (type == QLatin1String("game")) {
        // The last 16 characters are exactly the length of "game1_config.xml", so
        // "a/game2_config.xml" matches whatever its folder, while "a/game5_config.xml" gives null.
        const QString end = row.src.right(16);
        if (end == QLatin1String("game1_config.xml") || end == QLatin1String("game2_config.xml")
            || end == QLatin1String("game3_config.xml") || end == QLatin1String("game4_config.xml"))
            return previewitemsGameMaker() ? previewitemsGameMaker()(view, row) : nullptr;
        return nullptr;
    }
    return nullptr;
}

// These types turn about their transform origin; the others turn about their centre.
bool previewitemsTurnsAboutOrigin(const QString &type)
{
    return type == QLatin1String("point") || type == QLatin1String("poly") || type == QLatin1String("polyline")
           || type == QLatin1String("arc") || type == QLatin1String("singlechoice");
}

} // namespace

// The scene takes ownership of the items. An id listed twice gives two items.
void buildPreviewItems(const QList<int> &ids, bool txt2Img, QGraphicsView *view, QGraphicsScene *scene,
                       const QList<QPair<QImage, bool>> *images, bool forceVisible)
{
    // Lives until the function returns, so it covers every constructor and the placing below.
    const ImmediateModeScope immediate;
    if (ids.isEmpty() || !scene)
        return;
    for (int i = 0; i < ids.size(); ++i) {
        FileItem row = ScrivoFile::selectItemsById(ids.at(i));
        // A skipped row still uses up its position, so images stay aligned with ids.
        if (row.id < 0 || row.type.isEmpty())
            continue;
        // Set before the item is made, because its constructor is handed this row.
        row.measure = false;
        row.deactivated = true;
        // Paths beginning with ":" are Qt resources, which need forward slashes on every platform,
        // so they are left as they are.
        if (sourceKind(row.type, row.src) != 0 && !row.src.startsWith(QLatin1Char(':')))
            row.src = toPlatformSeparators(row.src);
        if (!row.prevImg.startsWith(QLatin1Char(':')))
            row.prevImg = toPlatformSeparators(row.prevImg);
        QGraphicsItem *item = previewitemsMake(view, row, txt2Img, images, i);
        if (!item)
            continue;
        // Shown outside the page: a view of its row that writes nothing back
        // and offers no page commands; no image map reacts here.
        if (auto *extension = dynamic_cast<GraphicsItemExtension *>(item)) {
            extension->setOutsidePage(true);
            extension->setImageMaps({});
        }
        item->setVisible(forceVisible || row.visible);
        item->setFlag(QGraphicsItem::ItemIsMovable, false);
        item->setFlag(QGraphicsItem::ItemIsSelectable, false);
        // These two types keep their mouse buttons; the rest let presses through.
        if (row.type != QLatin1String("model3d") && row.type != QLatin1String("qr"))
            item->setAcceptedMouseButtons(Qt::NoButton);
        scene->addItem(item);
        // Qt turns clockwise for positive angles, so the sign is flipped: a row angle of 90
        // becomes a rotation of -90.
        if (previewitemsTurnsAboutOrigin(row.type))
            item->setRotation(-row.angle);
        else
            rotateItemKeepingCenter(item, -row.angle);
        // Comes last, so that the placing and turning above do not leave the item marked as moved.
        if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item))
            fileItem->setPositionChanged(false);
    }
}

} // namespace zt
