// Pictures, media and text fields for page scripts: new pictures (painted in
// "Malování" first or taken from a file), copies of picture items, strips of a
// picture dealt out to others, mirrored pictures, animated GIFs, sounds, and
// the text fields' answers and backgrounds, and the text read in the last
// picture of the text-recognition item; the single-choice questions, the
// text-recognition pads and the subtitled videos. A call for an item that is
// not on the page, or is of another kind, does nothing and answers false or
// the empty text.

#include "scripting/scriptfunc.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/files/pathtests.h"
#include "common/files/safefilename.h"
#include "common/files/userfiles.h"
#include "common/parsing/texthelpers.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "common/webviews/pagesockets.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/items/choice/singlechoiceimageitem.h"
#include "scene/items/choice/singlechoiceitem.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/itemimages.h"
#include "scene/items/media/abstractaudioplayer.h"
#include "scene/items/media/animgifitem.h"
#include "scene/items/media/audioitem.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/media/videoitem2qtav.h"
#include "scene/items/ocr/textrecognition.h"
#include "scene/items/text/textfielditem.h"
#include "scene/items/text/textitem.h"
#include "scene/items/scriptpage.h"
#include "scene/mirrorutils.h"
#include "scene/scenehost.h"
#include "scripting/scriptfunc/lookup.h"
#include "scripting/scripthost.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSet>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <algorithm>

namespace zt {

using namespace scriptfunc;

namespace {

AbstractAudioPlayer *scriptAudioPlayer = nullptr;

// The picture of an image row as the page shows it, at its full size; null
// when there is none. missing tells that the row names no picture that loads.
QImage contentItemPicture(const FileItem &row, signed char *level)
{
    bool pending = false;
    ScrivoFile *doc = currentDocument();
    return itemImageById(&pending, level, doc ? doc->actPageId() : 0, 0, 0, true, row.id, row.home, row.src,
                         row.highresImg, row.createdBy);
}

} // namespace

// Paints (when edit) and stores a new picture under "images/user_images" and
// inserts it as a picture item at (x, y) of width x height. The new item's id;
// -1 when the painter was left without a change (and keep is off), the folder
// or the file could not be made, or no item was inserted (its file is then
// removed again).
int ScriptFunc::createScriptImage(int x, int y, int width, int height, QImage image, bool keep,
                                  const QString &script, bool edit)
{
    SceneHost *host = sceneHost();
    ScrivoFile *doc = currentDocument();
    if (!host || !doc)
        return -1;
    if (edit) {
        if (!host->hasImageEditor())
            return -1;
        QImage painted = image;
        if (host->editImage(painted, keep, nullptr))
            image = painted;
        else if (!keep)
            return -1;
    }
    const QString folder = mediaBaseDir(homeFolderMode() != 0) + QStringLiteral("images/user_images");
    if (!makePathGrantingAccess(folder))
        return -1;
    const QString path = withSafeFileName(folder + QStringLiteral("/newimage.png"));
    if (!saveImageGrantingAccess(image, path, "PNG", -1))
        return -1;
    QGraphicsItem *item =
        host->insertImageItemAtCenter(image, QStringLiteral("images/user_images/") + QFileInfo(path).fileName(), 1);
    auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
    if (!fileItem || fileItem->id < 1) {
        QFile::remove(path);
        return -1;
    }
    const int id = fileItem->id;
    fileItem->left = x;
    fileItem->top = y;
    item->setPos(x, y);
    doc->setItemPos(id, x, y);
    fileItem->width = width;
    fileItem->height = height;
    if (auto *proxy = dynamic_cast<GraphicsFileProxyImageItem *>(item))
        proxy->resizeToWidth(width);
    doc->setItemSize(id, width, height);
    // The new item runs its script at the next press, not only after the
    // page was shown again.
    if (!script.isEmpty() && doc->setItemScript(id, script))
        fileItem->script = script;
    return id;
}

void ScriptFunc::newImg(int x, int y, int width, int height, bool fileDialog, bool edit)
{
    // The file dialog and the picture editor open for a user's press only.
    if ((fileDialog || edit) && !ScriptPage::actsForPress(this, QStringLiteral("q.newImg")))
        return;
    QImage image;
    if (fileDialog) {
        const QString file = QFileDialog::getOpenFileName(
            dialogParentWindow(), tr("Zvol obrázek"), mediaBaseDir(homeFolderMode() != 0) + QStringLiteral("images"),
            tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
        if (file.isEmpty())
            return;
        // Opened once: the size check and the picture read the same file.
        const OpenedUserFile opened = openUserFileOrWarn(file);
        if (!opened.isOpen() || warnIfImageTooLarge(readImageSize(opened)))
            return;
        image = readUserImage(opened);
        if (image.isNull())
            return;
    } else {
        const QSize limit = maxImageSize();
        if (width > limit.width() || height > limit.height()) {
            modalCritical(dialogParentWindow(), tr("Příliš velký obrázek"), tr("Vytvářený obrázek je moc velký."),
                          QMessageBox::Ok);
            return;
        }
        if (width < 1 || height < 1)
            return;
        image = QImage(width, height, QImage::Format_ARGB32);
        image.fill(Qt::white);
    }
    createScriptImage(x, y, width, height, image, fileDialog, QString(), edit);
}

int ScriptFunc::copyNewImg(int id, int x, int y, int width, int height, bool autoSave, QString script, bool edit)
{
    if (id < 1 || (edit && !ScriptPage::actsForPress(this, QStringLiteral("q.copyNewImg"))))
        return -1;
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id != id || row.type != QLatin1String("image"))
        return -1;
    signed char level = 0;
    QImage image = contentItemPicture(row, &level);
    if (image.isNull()) {
        // The row names no picture that loads: the hatch of a missing picture.
        image = checkerboardImage(std::max(1, width), std::max(1, height));
        if (image.isNull())
            return -1;
    }
    return createScriptImage(x, y, width, height, image, autoSave, script, edit);
}

void ScriptFunc::mapImg(int sourceId, int targetId1, int targetId2, int targetId3)
{
    const FileItem source = ScrivoFile::selectItemsById(sourceId);
    if (source.id != sourceId || source.type != QLatin1String("image"))
        return;
    signed char sourceLevel = 0;
    const QImage picture = contentItemPicture(source, &sourceLevel);
    if (picture.width() < 1 || picture.height() < 1)
        return;
    QList<int> targets{targetId1, targetId2};
    if (targetId3 != 0)
        targets << targetId3;
    int remaining = picture.width();
    int offset = 0;
    QSet<int> changed;
    SceneHost *host = sceneHost();
    const QString login = scriptHost() ? scriptHost()->userLogin() : QString();
    for (int t : targets) {
        const FileItem row = ScrivoFile::selectItemsById(t);
        if (row.id != t || row.type != QLatin1String("image"))
            continue;
        signed char level = 0;
        QImage target = contentItemPicture(row, &level).convertToFormat(QImage::Format_ARGB32);
        int w = target.width();
        if (row.createdBy == login || row.createdBy.isEmpty()) {
            const int n = std::min(w, remaining);
            bool any = false;
            if (n >= 1) {
                for (int yy = std::min(picture.height(), target.height()) - 1; yy >= 0; --yy) {
                    for (int xx = n - 1; xx >= 0; --xx) {
                        const QRgb from = picture.pixel(offset + xx, yy);
                        if (target.pixel(xx, yy) != from) {
                            target.setPixel(xx, yy, from);
                            any = true;
                        }
                    }
                }
            }
            if (any && host) {
                changed.insert(t);
                EditedPicture edited = editedPictureOfRow(row, target, target.size(), row.pictureFileAt(level));
                edited.itemId = t;
                host->recordFillUndo(edited);
            }
        }
        // A target owned by another user still takes its strip of the source.
        if (w < 1)
            w = row.width;
        offset += w;
        remaining -= w;
    }
    FreeHandScene *scene = pageScene();
    if (!scene || changed.isEmpty())
        return;
    for (QGraphicsItem *item : scene->items()) {
        auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
        if (!fileItem || !changed.contains(fileItem->id))
            continue;
        if (auto *pixmap = dynamic_cast<GraphicsFilePixmapItem *>(item))
            pixmap->invalidateScaledPixmap();
        if (auto *proxy = dynamic_cast<GraphicsFileProxyImageItem *>(item))
            proxy->invalidateScaledImage();
        item->update();
    }
}

void ScriptFunc::flipImg(int id, bool horizontal, bool vertical)
{
    auto *image = dynamic_cast<ImageItem *>(storedItem(id));
    if (!image)
        return;
    QImage picture = image->picture();
    if (picture.isNull()) {
        // Not shown yet: its picture as the page would show it.
        signed char level = 0;
        picture = contentItemPicture(*image, &level);
    }
    if (!picture.isNull())
        image->setImage(picture.mirrored(horizontal, vertical));
}

void ScriptFunc::gifPlay(int itemId)
{
    if (auto *gif = dynamic_cast<AnimGifItem *>(storedItem(itemId)))
        gif->slot_startPlaying();
}

void ScriptFunc::gifPause(int itemId)
{
    if (auto *gif = dynamic_cast<AnimGifItem *>(storedItem(itemId)))
        gif->slot_pause();
}

void ScriptFunc::gifStop(int itemId)
{
    if (auto *gif = dynamic_cast<AnimGifItem *>(storedItem(itemId)))
        gif->slot_stop();
}

void ScriptFunc::gifModify(int itemId, int playMode, int onClick, int repeatMode, int repeatCount)
{
    auto *gif = dynamic_cast<AnimGifItem *>(storedItem(itemId));
    if (!gif)
        return;
    // A setting out of its range is left as it is.
    if (playMode >= 0 && playMode <= 2)
        gif->setStartMode(playMode);
    if (onClick >= 0 && onClick <= 1)
        gif->setClickToggles(onClick);
    if (repeatMode >= 0 && repeatMode <= 2)
        gif->setEndMode(repeatMode, repeatCount);
    gif->restart();
}

void ScriptFunc::playAudio(int itemId, bool showPlayer)
{
    // The player's window shows for a user's press; otherwise it only sounds.
    if (auto *audio = dynamic_cast<AudioItem *>(storedItem(itemId)))
        audio->playInPlayer(showPlayer && ScriptPage::isPressRun(this));
}

void ScriptFunc::playAudioFile(QString path, bool showPlayer)
{
    playScriptAudioFile(path, showPlayer && ScriptPage::isPressRun(this));
}

void ScriptFunc::playScriptAudioFile(const QString &path, bool showPlayer)
{
    ScrivoFile *doc = currentDocument();
    if (!doc || path.isEmpty())
        return;
    // Only sounds of the document's own media folder play.
    const QString base = mediaBaseDir(false);
    const QString file = QFileInfo(QDir(base).absoluteFilePath(path)).absoluteFilePath();
    if (!isInsideDir(file, base))
        return;
    zt::playAudio(scriptAudioPlayer, false, path, doc->document().createdBy, showPlayer, -1);
}

void ScriptFunc::stopScriptAudio()
{
    if (scriptAudioPlayer)
        scriptAudioPlayer->slot_clickStopQueued();
}

QString ScriptFunc::getTextField(int itemId)
{
    SceneHost *host = sceneHost();
    return host ? host->textFieldAnswer(itemId) : QString();
}

void ScriptFunc::setTextFieldBgCol(int itemId, QString color)
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    for (QGraphicsItem *item : scene->items(Qt::DescendingOrder)) {
        auto *field = dynamic_cast<TextFieldItem *>(item);
        if (field && field->id == itemId) {
            field->setBackgroundColorText(textToColor(color).name(QColor::HexArgb));
            return;
        }
    }
}

void ScriptFunc::setTextBgCol(int itemId, QString color)
{
    if (ScrivoFile::itemType(itemId) != QLatin1String("text"))
        return;
    const QColor background(color);
    if (!background.isValid())
        return;
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    auto *text = dynamic_cast<TextItem *>(scene->fileItemById(itemId));
    if (!text)
        return;
    // Every call starts again from the stored text: nothing is written, the
    // page only shows the coloured background. The stored text is laid out
    // without scripts or network.
    const FileItem row = ScrivoFile::selectItemsById(itemId);
    NoNetworkAccessManager network;
    QWebPage page;
    closePageSockets(&page);
    page.setNetworkAccessManager(&network);
    page.settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    QWebFrame *frame = page.mainFrame();
    frame->setHtml(row.src);
    QWebElement div = frame->findFirstElement(QStringLiteral("div"));
    if (!div.isNull())
        div.setStyleProperty(QStringLiteral("background-color"), background.name());
    text->setHtml(frame->toHtml());
}

bool ScriptFunc::getSingleChoiceImageValue(int id)
{
    FreeHandScene *scene = pageScene();
    auto *question = scene ? dynamic_cast<SingleChoiceImageItem *>(scene->fileItemById(id)) : nullptr;
    return question && question->value() == 'Y';
}

namespace {

// Different language and whitelist pairs never share a key.
QString contentOcrCacheKey(const QString &language, const QString &whitelist)
{
    QString escaped = language;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('$'), QStringLiteral("\\$"));
    return escaped + QLatin1Char('$') + whitelist;
}

// The text of the last picture the text-recognition item took, read once per
// language and whitelist until it takes the next one.
QString contentLastOcrText(const QString &language, const QString &whitelist)
{
    SharedState &s = state();
    const QString key = contentOcrCacheKey(language, whitelist);
    auto cached = s.ocrTextCache.constFind(key);
    if (cached != s.ocrTextCache.constEnd())
        return cached.value();
    QString text;
    QString result;
    if (recognizeText(text, s.lastOcrImage, language.toUtf8(), whitelist.isEmpty() ? QByteArray() : whitelist.toUtf8()))
        result = text.trimmed();
    s.ocrTextCache.insert(key, result);
    return result;
}

} // namespace

QString ScriptFunc::getLastOCRText(QString language, QString whitelist)
{
    return contentLastOcrText(language, whitelist);
}

QString ScriptFunc::getLastOCRNumbers()
{
    return contentLastOcrText(QStringLiteral("eng"), QStringLiteral("0123456789"));
}

QString ScriptFunc::getOCRText(int id, QString language, QString whitelist, bool trans, bool onechar)
{
    if (auto *pad = dynamic_cast<OCRItem *>(storedItem(id)))
        return pad->recognize(language, whitelist, trans, onechar);
    return QString();
}

void ScriptFunc::playVideo2(int itemId, int startVttIdx, int stopVttIdx)
{
    // Queued: the script's page may still be running when the player starts.
    if (auto *video = dynamic_cast<VideoItem2QtAV *>(storedItem(itemId)))
        QMetaObject::invokeMethod(video, "slot_play", Qt::QueuedConnection, Q_ARG(int, startVttIdx),
                                  Q_ARG(int, stopVttIdx));
}

QString ScriptFunc::getSingleChoiceText(int itemId)
{
    if (auto *question = dynamic_cast<SingleChoiceItem *>(storedItem(itemId)))
        return question->text();
    return QString();
}

bool ScriptFunc::getSingleChoiceValue(int itemId)
{
    auto *question = dynamic_cast<SingleChoiceItem *>(storedItem(itemId));
    return question && question->value() == 'Y';
}

void ScriptFunc::setSingleChoiceBgCol(int itemId, QString color)
{
    if (auto *question = dynamic_cast<SingleChoiceItem *>(storedItem(itemId)))
        question->setHighlight(textToColor(color));
}

} // namespace zt
