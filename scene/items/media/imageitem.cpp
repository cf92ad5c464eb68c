/*
 * Shows a still picture or a tinted symbol on the page and carries out the menu commands that
 * paint, fade or convert it. m_picture holds the pixels, m_level tells which file they came from
 * (0 normal, above 0 high resolution, below 0 unknown) and the natural size counts in pixels of
 * the normal picture. Image maps use those natural pixels too, so painting at high resolution has
 * to scale both the size and the shift. Edits go to the host's store of edited pictures as undo
 * steps, and the constructor looks there before it queues a load from the file.
 */
#include "scene/items/media/imageitem.h"

#include "common/pictures/imagehelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "config/userdisplayname.h"
#include "document/regions/imagemaptext.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemdialogs.h"
#include "scene/items/itemimages.h"
#include "scene/items/itempostprocessing.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/loading/pageloader.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QMenu>
#include <QTextDocument>
#include <QTimer>
#include <cmath>

namespace zt {

namespace {

// A QImage, unlike a QPixmap, may exist before the application object, so these can be plain
// statics.
QImage imageitemRed;
QImage imageitemGreen;
QImage imageitemBlue;
bool imageitemSymbolsMade = false;

} // namespace

void ImageItem::initSymbolImages()
{
    if (imageitemSymbolsMade)
        return;
    imageitemSymbolsMade = true;
    loadImageWithTints(QStringLiteral(":/general/resources/images/image.png"), &imageitemRed, &imageitemGreen,
                       &imageitemBlue);
}

ImageItem::ImageItem(QGraphicsView *view, const FileItem &row) : GraphicsFileProxyImageItem(view, row, false)
{
    // A symbol needs no file, so nothing is queued. switchSymbol loads the picture when it is
    // first wanted.
    if (prevImg == QLatin1String("Y")) {
        adaptToZoom();
        return;
    }
    SceneHost *host = sceneHost();
    if (!highresImg.isEmpty()) {
        // The size stays -1 by -1 unless the store supplies it. edit() looks for such a size and
        // works it out before it scales anything.
        QSize natural(-1, -1);
        const QImage filled = host ? host->filledImage(id, home, highresImg, &natural) : QImage();
        if (!filled.isNull()) {
            m_picture = filled;
            m_level = 1;
            m_naturalWidth = natural.width();
            m_naturalHeight = natural.height();
            adaptToZoom();
            return;
        }
    } else {
        const QImage filled = host ? host->filledImage(id, home, src, nullptr) : QImage();
        if (!filled.isNull()) {
            m_picture = filled;
            m_level = 0;
            m_naturalWidth = filled.width();
            m_naturalHeight = filled.height();
            adaptToZoom();
            return;
        }
    }
    // The file is read later, at the size the view needs.
    queuePostprocessing(this);
}

ImageItem::ImageItem(QGraphicsView *view, const FileItem &row, const QImage &image, signed char level)
    : GraphicsFileProxyImageItem(view, row, false)
{
    m_picture = image;
    m_level = level;
    // A high-resolution picture says nothing about the size of the normal one, so the natural size
    // is not taken from it.
    if (level == 0) {
        m_naturalWidth = image.width();
        m_naturalHeight = image.height();
    }
    adaptToZoom();
}

void ImageItem::adaptToZoom()
{
    GraphicsFileProxyImageItem::adaptToZoom();
    // The queued load is dropped only when the picture is really on show. In other cases it is
    // still needed.
    if (pictureShownByLastAdapt())
        cancelPostprocessing(this);
}

QString ImageItem::pictureSource() const
{
    if (FileItem::type == QLatin1String("image")) {
        if (prevImg == QLatin1String("Y"))
            return QString();
        return highresImg.isEmpty() ? src : highresImg;
    }
    // In a text row src holds the text itself, so only the preview can name a picture file.
    return prevImg.isEmpty() ? QString() : prevImg;
}

QImage ImageItem::defaultImage() const
{
    initSymbolImages();
    switch (ownerTint(createdBy)) {
    case OwnerTint::Blue:
        return imageitemBlue;
    case OwnerTint::None:
        return imageIconPixmap()->toImage();
    case OwnerTint::Green:
        return imageitemGreen;
    case OwnerTint::Red:
        break;
    }
    return imageitemRed;
}

void ImageItem::updateTypeMenuEntries()
{
    // The entries are added once. After that, state changes reach the menu through
    // m_switchSymbolAction, which stays null for a row that was not an image when the menu was
    // filled, hence the null checks elsewhere.
    if (m_typeEntriesAppended || !m_menu)
        return;
    m_typeEntriesAppended = true;
    SceneHost *host = sceneHost();
    const bool isImage = FileItem::type == QLatin1String("image");
    const bool symbol = prevImg == QLatin1String("Y");
    if (FileItem::type == QLatin1String("text")) {
        QAction *text = m_menu->addAction(tr("Upravit text..."), this, SLOT(editText()));
        text->setEnabled(host && host->hasRichTextEditor());
    }
    QAction *painter = m_menu->addAction(tr("Upravit obrázek..."), this, SLOT(edit()));
    painter->setEnabled(host && host->hasImageEditor());
    QAction *maps = m_menu->addAction(tr("Obrázková mapa..."), this, SLOT(editImageMaps()));
    maps->setEnabled(host && host->hasImageMapEditor());
    QAction *js = m_menu->addAction(tr("JavaScript..."), this, SLOT(editScript()));
    js->setEnabled(isCreatedByCurrentUser() && host && host->hasScriptEditor());
    m_menu->addAction(tr("WWW odkaz..."), this, SLOT(editHref()));
    if (isImage) {
        m_menu->addAction(tr("Převést na text s náhledem"), this, SLOT(switchImageToText()));
        m_menu->addAction(tr("Převést na posuvný obrázek"), this, SLOT(switchImageToTimeLine()));
        m_menu->addAction(tr("Převést na skript s náhledem"), this, SLOT(switchImageToScript()));
        // An album is made from a stored row, so an item without a positive id gets no entry.
        if (id > 0)
            m_menu->addAction(tr("Vytvořit fotoalbum..."), this, SLOT(createAlbum()));
        m_switchSymbolAction = m_menu->addAction(symbol ? tr("Změnit na obrázek") : tr("Změnit na symbol"), this,
                                                 SLOT(switchSymbol()));
        if (!symbol) {
            // The changed picture lives in the window's store of edited bitmaps.
            QAction *alpha = m_menu->addAction(tr("Nastavit průhlednost..."), this, SLOT(setAlpha()));
            alpha->setEnabled(host && host->keepsFilledImages());
        }
    }
    m_menu->addSeparator();
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

void ImageItem::refuseForeignRow()
{
    modalServerText(dialogParentWindow(), tr("Nelze měnit"),
                    tr("Položka patří uživateli %1").arg(userDisplayName(CurrentLogin{createdBy, QString(), QString()})));
}

// Level 0 is the base picture, so its factors are 1 and the painted size is the new base. At a
// higher level the factor is base over shown. With a base of 400x300 shown as 1600x1200 both
// factors are 0.25, and painting it out to 2000x1200 gives a new base of 500x300.
QSize paintedBaseSize(signed char level, const QSize &baseSize, const QSize &sizeBefore, const QSize &paintedSize,
                      double *scaleX, double *scaleY)
{
    if (level < 0) {
        *scaleX = *scaleY = -1;
        return baseSize;
    }
    if (level == 0) {
        *scaleX = *scaleY = 1;
        return paintedSize;
    }
    // An empty size would divide by zero or give a zero factor. It counts as unknown, which
    // callers recognise by the negative factors.
    if (baseSize.width() <= 0 || baseSize.height() <= 0 || sizeBefore.width() <= 0 || sizeBefore.height() <= 0) {
        *scaleX = *scaleY = -1;
        return baseSize;
    }
    *scaleX = double(baseSize.width()) / sizeBefore.width();
    *scaleY = double(baseSize.height()) / sizeBefore.height();
    // An unchanged size returns the base as it is, so repeated edits cannot drift through
    // rounding.
    if (paintedSize == sizeBefore)
        return baseSize;
    // At least one pixel is kept: a width of 1 at a factor of 0.25 would otherwise round to 0.
    return QSize(std::max(1, int(std::lround(paintedSize.width() * *scaleX))),
                 std::max(1, int(std::lround(paintedSize.height() * *scaleY))));
}

QImage capImageAlpha(const QImage &image, int value)
{
    QImage result = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    // The value is transparency, the cap is opacity. A value of 100 gives a cap of 155, so alpha
    // 200 becomes 155 and alpha 90 stays; 0 changes nothing and 255 makes the whole picture
    // transparent.
    capAlpha(result, 255 - std::max(0, std::min(255, value)));
    return result;
}

void shiftImageMaps(int itemId, QList<Region> &maps, const QString &region, int dx, int dy)
{
    ScrivoFile *doc = currentDocument();
    if (!doc || (dx == 0 && dy == 0))
        return;
    // The list is the caller's own, so its regions move together with the stored ones.
    for (Region &map : maps) {
        map.translateCycles(dx, dy);
        doc->updateImageMap(map);
    }
    ImageMapTextList typed;
    typed.fromRegionText(region);
    // When no typed map could be read from the region text, the text is left unwritten.
    if (typed.regions.isEmpty())
        return;
    for (ImageMapTextRegion &r : typed.regions)
        r.translate(dx, dy);
    doc->setItemRegion(itemId, typed.toRegionText());
}

namespace {

// Whether a part of the region text is a typed image map.
bool imageitemRegionHasMaps(const QString &region)
{
    for (const QString &part : region.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        ImageMapTextRegion r;
        if (parseImageMapText(r, part))
            return true;
    }
    return false;
}

// The image maps follow a shift of the picture's corner, or the user is told
// why they stay.
void imageitemMoveMaps(int itemId, QList<Region> &maps, const QString &region, const QPoint &offset, double scaleX,
                       double scaleY)
{
    if (maps.isEmpty() && !imageitemRegionHasMaps(region))
        return;
    // Negative factors mean the base size is unknown. A guessed shift would put the maps in the
    // wrong place, so they stay and the user is told.
    if (scaleX < 0 || scaleY < 0) {
        modalCritical(dialogParentWindow(), ImageItem::tr("Obrázková mapa neposunuta"),
                      ImageItem::tr("Obrázková mapa zůstane neposunuta, protože se nepodařilo zjistit její výchozí "
                                    "rozměr."));
        return;
    }
    // The shift is measured in shown pixels and converted to base pixels. At a factor of 0.25 an
    // offset of (10, -6) gives 2.5 and -1.5, which round away from zero to (3, -2).
    shiftImageMaps(itemId, maps, region, int(std::lround(offset.x() * scaleX)), int(std::lround(offset.y() * scaleY)));
}

} // namespace

bool ImageItem::convertTextToImage()
{
    // Read before the conversion, because the preview name in this copy becomes the item's src
    // below.
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.type != QLatin1String("text")) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Nejde o text s asociovaným náhledem."));
        return false;
    }
    ScrivoFile *doc = currentDocument();
    if (!doc || !doc->textToImage(id)) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Při převodu došlo k chybě."));
        return false;
    }
    // The live item repeats what the document has just done: the preview becomes the source, the
    // text goes, and "N" shows the picture, not the symbol.
    FileItem::type = QStringLiteral("image");
    src = row.prevImg;
    src2.clear();
    prevImg = QStringLiteral("N");
    if (m_switchSymbolAction) {
        m_switchSymbolAction->setText(tr("Změnit na symbol"));
        // switchImageToText hides this entry, so it has to be shown again here.
        m_switchSymbolAction->setVisible(true);
    }
    return true;
}

// The picture is painted on a copy and taken over only when the editor accepts it. The order
// matters: the sizes are worked out from the old picture, then the undo step is recorded with the
// new ones, then the maps move, and the view is refreshed last.
void ImageItem::edit(bool autoSave, bool undoLog)
{
    if (undoLog && !isCreatedByCurrentUser()) {
        refuseForeignRow();
        return;
    }
    // The stored type is asked, since the row may have been converted while this item was live.
    if (ScrivoFile::itemType(id) == QLatin1String("text")) {
        if (modalWarning(dialogParentWindow(), tr("Informace"),
                         tr("Jde o text s asociovaným obrázkem.\nPřejete si zahození textu a převod na obrázek?"),
                         QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        // A text that could not become a picture is not painted over.
        if (!convertTextToImage())
            return;
    }
    const QString path = loadedImageFileForEdit();
    if (path.isEmpty())
        return;
    SceneHost *host = sceneHost();
    if (!host || !host->hasImageEditor())
        return;
    // Kept before m_picture is replaced, as the ratio of base to shown pixels comes from the
    // unpainted picture.
    const QSize before = m_picture.size();
    QImage painted = m_picture;
    QPoint offset;
    if (!host->editImage(painted, autoSave, &offset))
        return;
    if (painted.width() <= 0 || painted.height() <= 0)
        return;
    // Without the natural size paintedBaseSize would report unknown factors and the maps could not
    // follow, so it is fetched now.
    if (m_level > 0 && (m_naturalWidth <= 0 || m_naturalHeight <= 0)) {
        bool pending = false;
        updateImageScale(&pending, true);
    }
    double scaleX = -1, scaleY = -1;
    const QSize base =
        paintedBaseSize(m_level, QSize(m_naturalWidth, m_naturalHeight), before, painted.size(), &scaleX, &scaleY);
    m_naturalWidth = base.width();
    m_naturalHeight = base.height();
    m_picture = painted;
    if (undoLog) {
        host->recordFillUndo(editedPictureOfRow(*this, m_picture, QSize(m_naturalWidth, m_naturalHeight), path));
        host->mediaChanged(FileItem::type);
        if (!offset.isNull() && m_level >= 0) {
            // Read again so that the shift starts from the stored text, and once more afterwards
            // so that the member holds what was written.
            region = ScrivoFile::itemRegion(id);
            imageitemMoveMaps(id, imageMaps, region, offset, scaleX, scaleY);
            region = ScrivoFile::itemRegion(id);
        }
    }
    // While the symbol is shown the edit changes nothing visible, so there is nothing to refit.
    if (prevImg != QLatin1String("Y")) {
        adaptToZoom();
        updateTransformFrame();
    }
}

void ImageItem::setAlpha()
{
    SceneHost *host = sceneHost();
    if (!host || !host->keepsFilledImages())
        return;
    // Another author's picture is not changed, not even in the window's store.
    if (!isCreatedByCurrentUser()) {
        refuseForeignRow();
        return;
    }
    const QString path = loadedImageFileForEdit();
    if (path.isEmpty())
        return;
    bool ok = false;
    const int value =
        modalGetInt(dialogParentWindow(), tr("Průhlednost"), tr("Zadej průhlednost 0-255:"), 0, 0, 255, 1, &ok);
    if (!ok)
        return;
    // The cap works on the current pixels, so a second call can only lower alpha further. After
    // 100, entering 50 leaves the highest alpha at 155.
    m_picture = capImageAlpha(m_picture, value);
    host->recordFillUndo(editedPictureOfRow(*this, m_picture, QSize(m_naturalWidth, m_naturalHeight), path));
    if (prevImg != QLatin1String("Y"))
        adaptToZoom();
}

void ImageItem::switchSymbol()
{
    if (prevImg == QLatin1String("Y")) {
        bool pending = false;
        // The picture is loaded before prevImg changes, so a failure leaves both the item and the
        // row as a symbol. The pending flag separates a file still on its way from one that was
        // not found.
        if (m_picture.isNull())
            ensureImage(&pending, 0, 0, true, false);
        if (m_picture.isNull()) {
            if (pending)
                modalWarning(dialogParentWindow(), tr("Nyní ještě nelze"),
                             tr("Obrázek ještě není stažen. Zkuste to později."));
            else
                modalServerText(dialogParentWindow(), tr("Chyba"),
                                tr("Obrázek %1 nenalezen.").arg(QDir::toNativeSeparators(src)));
            return;
        }
        prevImg = QStringLiteral("N");
        if (m_switchSymbolAction)
            m_switchSymbolAction->setText(tr("Změnit na symbol"));
    } else {
        prevImg = QStringLiteral("Y");
        if (m_switchSymbolAction)
            m_switchSymbolAction->setText(tr("Změnit na obrázek"));
    }
    // Comes after prevImg is set, because the value decides whether the symbol or the picture is
    // drawn.
    adaptToZoom();
    if (ScrivoFile *doc = currentDocument())
        doc->setItemPrevImg(id, home, prevImg);
    updateTransformFrame();
}

void ImageItem::editText()
{
    SceneHost *host = sceneHost();
    if (!host || !host->hasRichTextEditor())
        return;
    // Edited as a copy, so a cancelled dialog leaves src alone. The second argument tells the
    // editor whether the present text looks like plain text.
    QString html = src;
    if (!host->editRichText(html, !Qt::mightBeRichText(src)))
        return;
    src = html;
    if (ScrivoFile *doc = currentDocument())
        doc->setItemSource(id, home, src);
}

void ImageItem::editProp()
{
    editImageItemProp(ScrivoFile::selectItemsById(id), this);
}

void ImageItem::editImageMapsExc()
{
    editImageMapsOf(true);
}

void ImageItem::createAlbum()
{
    ScrivoFile *doc = currentDocument();
    if (id <= 0 || !doc)
        return;
    bool ok = false;
    const QString name = modalGetText(dialogParentWindow(), tr("Nové album"), tr("Název alba:"), QLineEdit::Normal,
                                      QString(), &ok);
    // Only cancelling stops here; an empty name is passed on to the document.
    if (!ok)
        return;
    const int album = doc->createPhotoAlbum({id}, name);
    // A result of zero or less means no album was made, and the item keeps its former albumId.
    if (album <= 0)
        return;
    albumId = album;
    if (SceneHost *host = sceneHost())
        host->showAlbumInDock(album);
}

void ImageItem::switchImageToText()
{
    if (ScrivoFile::itemType(id) == QLatin1String("text")) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Už jde o text s asociovaným náhledem."));
        return;
    }
    ScrivoFile *doc = currentDocument();
    if (!doc || !doc->imageToText(id)) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Při převodu došlo k chybě."));
        return;
    }
    // The reverse of convertTextToImage: the picture file moves from src to prevImg and the text
    // starts empty. The copy must come before the clear.
    FileItem::type = QStringLiteral("text");
    prevImg = src;
    src.clear();
    if (m_switchSymbolAction)
        m_switchSymbolAction->setVisible(false);
    modalWarning(dialogParentWindow(), tr("Upozornění"),
                 tr("Náhled bude vyhlazen při příštím vykreslení strany.\nPozor! Musí být zvoleno Nastavení > Text "
                    "jako obrázky."));
}

void ImageItem::switchImageToScript()
{
    ScrivoFile *doc = currentDocument();
    if (!doc || !doc->imageToScript(id)) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Při převodu došlo k chybě."));
        return;
    }
    if (SceneHost *host = sceneHost())
        host->mediaChanged(QStringLiteral("image"));
    // The page is built again with a script item in place of this one.
    QTimer::singleShot(0, qApp, [] { showActPage(); });
}

void ImageItem::switchImageToTimeLine()
{
    // The author is checked first, then the live type, so nothing is converted unless both fit.
    // Text has its own message because it is the likely wrong case.
    if (!isCreatedByCurrentUser()) {
        refuseForeignRow();
        return;
    }
    if (FileItem::type == QLatin1String("text")) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Pro text s asociovaným náhledem není implementováno."));
        return;
    }
    if (FileItem::type != QLatin1String("image")) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Implementováno pouze pro obrázky."));
        return;
    }
    ScrivoFile *doc = currentDocument();
    if (!doc || !doc->imageToTimeline(id)) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Při převodu došlo k chybě."));
        return;
    }
    auto *page = qobject_cast<FreeHandScene *>(scene());
    // The new item is made from the stored row, which already has its new type at this point.
    if (page)
        createSceneItem(page, ScrivoFile::selectItemsById(id));
    if (QGraphicsScene *s = scene())
        s->removeItem(this);
    // removeItem hands ownership back to the caller, so the item must be deleted here. It waits
    // for the event loop because the slot was called on this very object.
    deleteLater();
}

// A live item is preferred, because its m_picture may hold edits that the file lacks. Only when no
// item with this id is on the page is the picture loaded and the same sequence run without one.
void editItemImage(int id, const QString &createdBy, const QString &type, const QString &src,
                   const QString &highresImg, const QString &prevImg, bool home, bool autoSave, bool undoLog)
{
    if (PageShowHost *pages = pageShowHost()) {
        if (QGraphicsScene *scene = pages->pageScene()) {
            for (QGraphicsItem *item : scene->items()) {
                auto *image = dynamic_cast<ImageItem *>(item);
                if (image && image->id == id) {
                    image->edit(autoSave, undoLog);
                    return;
                }
            }
        }
    }
    bool pending = false;
    bool fromHigh = false;
    QString path;
    QImage picture;
    QSize base(-1, -1);
    // The high-resolution file is tried first. If it is still pending the edit stops, while a null
    // picture falls through to src, whose own size is then the base.
    if (!highresImg.isEmpty()) {
        picture = loadItemImage(&pending, nothingShownPriority, 0, id, home, highresImg, createdBy);
        if (pending) {
            modalWarning(dialogParentWindow(), ImageItem::tr("Nyní ještě nelze"),
                         ImageItem::tr("Obrázek ve vysokém rozlišení ještě není stažen. Zkuste to později."));
            return;
        }
        fromHigh = !picture.isNull();
        path = highresImg;
    }
    if (picture.isNull()) {
        picture = loadItemImage(&pending, nothingShownPriority, 0, id, home, src, createdBy);
        if (pending) {
            modalWarning(dialogParentWindow(), ImageItem::tr("Nyní ještě nelze"),
                         ImageItem::tr("Obrázek ještě není stažen. Zkuste to později."));
            return;
        }
        path = src;
        base = picture.size();
    }
    if (picture.width() <= 0 || picture.height() <= 0) {
        modalCritical(dialogParentWindow(), ImageItem::tr("Chyba"), ImageItem::tr("Obrázek se nepodařilo načíst."));
        return;
    }
    SceneHost *host = sceneHost();
    if (!host || !host->hasImageEditor())
        return;
    const QSize before = picture.size();
    QPoint offset;
    // Nothing is recorded when the editor is cancelled, undoLog is off or the result is empty.
    if (!host->editImage(picture, autoSave, &offset) || !undoLog || picture.width() <= 0 || picture.height() <= 0)
        return;
    QList<Region> maps;
    QString region;
    // The maps are only looked up when the corner moved, since otherwise they keep their place.
    if (!offset.isNull()) {
        maps = ScrivoFile::imageMapsOfImage(id);
        region = ScrivoFile::itemRegion(id);
    }
    if (fromHigh) {
        bool sizePending = false;
        // The base must count in pixels of the src picture even though the high-resolution one was
        // painted. If its size is empty the factors become -1, and the maps stay with a message.
        base = itemImageSize(&sizePending, nothingShownPriority, 0, id, home, src, createdBy);
    }
    double scaleX = -1, scaleY = -1;
    // At level 0 the base passed in is ignored and the painted size is used.
    base = paintedBaseSize(fromHigh ? 1 : 0, base, before, picture.size(), &scaleX, &scaleY);
    EditedPicture edited;
    edited.image = picture;
    edited.naturalSize = base;
    edited.itemId = id;
    edited.path = path;
    edited.author = createdBy;
    edited.type = type;
    edited.src = src;
    edited.highresImg = highresImg;
    edited.prevImg = prevImg;
    edited.home = home;
    host->recordFillUndo(edited);
    host->mediaChanged(type);
    if (!offset.isNull())
        imageitemMoveMaps(id, maps, region, offset, scaleX, scaleY);
}

} // namespace zt
