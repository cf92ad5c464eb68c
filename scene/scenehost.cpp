/*
 * Gives neutral answers to what scene code asks of its window, and keeps the pointer to the
 * current host. Most actions do nothing and most queries answer false, empty, null or -1, with a
 * few usable values such as a solid black pen of width 8. Some methods pass their work to a
 * simpler one, so what that one does decides the result. setSceneHost() installs a host and
 * sceneHost() hands it out until it is replaced or destroyed.
 */
#include "scene/scenehost.h"

#include "config/debuglog.h"

namespace zt {

namespace {
SceneHost *scenehostCurrent = nullptr;
} // namespace

SceneHost::SceneHost(QObject *parent) : QObject(parent) {}

// Clears the pointer only if it still names this host: when B has been installed after A,
// destroying A leaves B current.
SceneHost::~SceneHost()
{
    if (scenehostCurrent == this)
        scenehostCurrent = nullptr;
}

// Gives a null image and leaves the size unwritten, so a caller that reads its QSize afterwards
// must have given it a value first.
QImage SceneHost::filledImage(int, bool, const QString &, QSize *)
{
    return QImage();
}

void SceneHost::setLastOcrImage(const QImage &) {}
void SceneHost::showItemDetail(int) {}
void SceneHost::showItemDetails(const QList<QList<QPair<int, int>>> &, int) {}
void SceneHost::scriptActionGroup(int) {}

bool SceneHost::hasImageMapEditor()
{
    return false;
}

// False leaves the request as the caller passed it; hasImageMapEditor() tells beforehand that
// there is no editor.
bool SceneHost::editImageMaps(ImageMapEditRequest &)
{
    return false;
}

void SceneHost::refreshPanelsAfterPageChange() {}

void SceneHost::showStatusMessage(const QString &) {}

bool SceneHost::hasGroupPropertyDialog()
{
    return false;
}

bool SceneHost::editGroupProperties(GroupProperties &)
{
    return false;
}

void SceneHost::openGroupScriptEditor(int, const QString &) {}

void SceneHost::showGroupDetail(int) {}

QWidget *SceneHost::createShieldEditor(int, const QString &, bool)
{
    return nullptr;
}

QColor SceneHost::penColor()
{
    return QColor(Qt::black);
}

// An invalid QColor, which isValid() tells apart from black, the pen's default.
QColor SceneHost::brushColor()
{
    return QColor();
}

int SceneHost::penWidth()
{
    return 8;
}

void SceneHost::setPenColor(const QColor &) {}

Qt::PenStyle SceneHost::geomPenStyle()
{
    return Qt::SolidLine;
}

bool SceneHost::isMeasureNewItems()
{
    return false;
}

QString SceneHost::userLogin()
{
    return QString();
}

bool SceneHost::isShowOverstrikeOn()
{
    return false;
}

int SceneHost::solutionButtonCheck()
{
    return 0;
}

void SceneHost::setViewDragMode(int) {}
void SceneHost::deleteItems(const QList<QGraphicsItem *> &) {}

bool SceneHost::keepsFilledImages()
{
    return false;
}

QObject *SceneHost::commandWindow()
{
    return nullptr;
}

bool SceneHost::isZoomToAreaChecked()
{
    return false;
}

void SceneHost::recordFillUndo(const EditedPicture &) {}

bool SceneHost::hasImageEditor()
{
    return false;
}

bool SceneHost::isAreaToWindowChecked()
{
    return false;
}

bool SceneHost::editImage(QImage &, bool, QPoint *)
{
    return false;
}

void SceneHost::setZoomToAreaChecked(bool) {}
void SceneHost::setAreaToWindowChecked(bool) {}
void SceneHost::setItemActionsSuppressed(bool) {}
void SceneHost::beginViewZoom() {}
void SceneHost::endViewZoom() {}

QGraphicsItem *SceneHost::insertImageItemAtCenter(const QImage &, const QString &, int)
{
    return nullptr;
}

bool SceneHost::insertImageItem(const QImage &, const QString &, const QPointF &)
{
    return false;
}
void SceneHost::insertImageFile(const OpenedUserFile &, const QPointF &) {}
void SceneHost::insertAudioFile(const OpenedUserFile &, const QPointF &) {}
void SceneHost::insertModel3D(const QString &, const QRect &) {}
void SceneHost::insertAlbumAt(int, const QPointF &) {}
void SceneHost::showPixmapDetail(const QPixmap &, const QList<SvgTextFragment> &, const QTransform &) {}
// The title is dropped and the picture goes to showPixmapDetail() with its other arguments at
// their defaults.
void SceneHost::showTitledPixmapDetail(const QPixmap &pixmap, const QString &)
{
    showPixmapDetail(pixmap);
}
int SceneHost::insertItemForPicker(int, QWidget *)
{
    return -1;
}
void SceneHost::openItemDetail(QGraphicsItem *) {}

bool SceneHost::hasRichTextEditor()
{
    return false;
}

bool SceneHost::editRichText(QString &, bool)
{
    return false;
}

// The item is not used here: image and offset go on to editImage(), whose result is the answer.
// With editImage() as above that is false and an unchanged image.
bool SceneHost::editItemImage(GraphicsFileItem *, QImage &image, bool autoSave, QPoint *offset)
{
    return editImage(image, autoSave, offset);
}

bool SceneHost::editItemRichText(GraphicsFileItem *, QString &html, bool plainText)
{
    return editRichText(html, plainText);
}

void SceneHost::mediaChanged(const QString &) {}
void SceneHost::showAlbumInDock(int) {}
void SceneHost::pagePreviewChanged(int, const QString &) {}

bool SceneHost::hasPagePropertyDialog()
{
    return false;
}

void SceneHost::editPageProperties(int) {}

bool SceneHost::hasServerNoteDialog()
{
    return false;
}

void SceneHost::createServerNote(int, int) {}

QStringList SceneHost::shownUserLayers()
{
    return {};
}

// True while shownUserLayers() is empty: by default just the anonymous layer counts as shown.
bool SceneHost::isAnonymLayerShown()
{
    return true;
}

void SceneHost::restorePreviousTool() {}

void SceneHost::penColorToColorToolBar(const QColor &colour)
{
    setPenColor(colour);
}

void SceneHost::brushColorToColorToolBar(const QColor &) {}

void SceneHost::setColPalChecked(bool) {}

// The mouse button is not looked at, so a colour picked with either one goes to the pen.
void SceneHost::takePickedColor(const QColor &colour, Qt::MouseButton)
{
    setPenColor(colour);
}

bool SceneHost::isAbsPosText()
{
    return false;
}

void SceneHost::openLink(const QUrl &) {}

QString SceneHost::textFieldAnswer(int)
{
    return QString();
}

// Nothing is stored, so textFieldAnswer() above still gives an empty string afterwards.
void SceneHost::setTextFieldAnswer(int, const QString &) {}

// Navigation of jumps and linked documents: a window without pages and
// documents does nothing.
void SceneHost::queuePageSwitch(int) {}

int SceneHost::pageHistoryBack()
{
    return -1;
}

void SceneHost::openTitleInPlace(const QString &, const QByteArray &, int, int) {}
void SceneHost::openLinkItemTitle(int, const QString &, const QByteArray &, int) {}

void SceneHost::openDocumentInSeparateProcess(const QString &path, int, const QByteArray &)
{
    debugLog(QStringLiteral("SceneHost::openDocumentInSeparateProcess: no separate document window yet for %1")
                 .arg(path));
}

// Null until a host is set and again after the current one is destroyed, so callers must check.
SceneHost *sceneHost()
{
    return scenehostCurrent;
}

// Takes no ownership: the host replaced is not deleted, and null leaves none installed.
void setSceneHost(SceneHost *host)
{
    scenehostCurrent = host;
}

} // namespace zt
