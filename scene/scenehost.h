#pragma once
// The one way the page scene, the view and the page items reach the window above
// them. The main window implements this interface and installs itself; tests
// install a recorder. With no host installed the queries give the answers of a
// window with the select tool, no options switched on and no guide lines, and
// every call is skipped, so scenes and items also work without a window
// (previews, tools, tests).

#include "document/regions/imagemapregion.h"
#include "platform/openeduserfile.h"
#include "scene/editedpicture.h"
#include "scene/items/text/svgtextconversion.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <Qt>

class QGraphicsItem;
class QUrl;
class QWidget;

namespace zt {

class GraphicsFileItem;

// What the movement-restriction dialog edits: mode 0 free, 1 vertical only,
// 2 horizontal only; unset limits are the smallest (left, top) or largest
// (right, bottom) int.
struct MoveRestrictions {
    int mode = 0;
    int leftLimit = 0;
    int rightLimit = 0;
    int topLimit = 0;
    int bottomLimit = 0;
};

// What the property dialog of rectangles and ellipses shows and gives back. The
// snapping widgets are filled from the two snap texts and read back as actions
// numbered from 1 and script ids (-1 for none).
struct ShapeProperties {
    int itemId = -1;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int angle = 0;
    int layer = 0;
    int exposeLayer = 0;
    QColor brushColor;
    bool measureShown = true; // false: the dialog has no "Měřit" box
    bool measure = false;
    bool noFill = false;      // "Nezabarvovat"
    int snapMark = 0;
    int snapTarget = 0;
    QString snapAcceptText;
    QString snapRevokeText;
    int acceptAction = 0;
    int revokeAction = 0;
    int acceptScriptId = -1;
    int revokeScriptId = -1;
    int refPoint = 1;         // 0 to 9
    // Polylines: the dialog without its fill colour and expose layer, and
    // without the snapping widgets (neither filled nor read back).
    bool fillShown = true;
    bool snapShown = true;
    // Polygons and polylines flat in that direction: the field is disabled.
    bool widthFixed = false;
    bool heightFixed = false;
};

// What the group property dialog shows and gives back. left and top are the
// group's top-left corner; while the size is edited the dialog moves them so
// that its chosen reference point (0 to 8 row by row from the top-left, 9
// none) stays in place.
struct GroupProperties {
    int groupId = -1;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int angle = 0;
    int layer = 0;
    int refPoint = 0;
};

// What the image map editor is opened with. The image-item form edits the
// item's own list of regions in place; the exercise form edits the item's
// region text and only reads the list.
struct ImageMapEditRequest {
    bool exercise = false;
    int itemId = 0;
    int pageId = 0;
    QString script;
    QList<Region> *regions = nullptr;
    QString picturePath;
    QImage picture;
    QSize naturalSize;
    QTransform sceneTransform;
    QSize shownSize;
    // The page file of an SVG text item, whose glyphs the editor draws over the picture.
    QString svgTextPath;
    // The item whose own open dialog the editor is, when it has one.
    GraphicsFileItem *owner = nullptr;
};

class SceneHost : public QObject {
    Q_OBJECT
public:
    explicit SceneHost(QObject *parent = nullptr);
    ~SceneHost() override;

    // Tool bars and options of the window.
    // The selected tool of the graphics tool bar (0 select, 6 hand, 7 fill, ...).
    virtual int currentTool() = 0;
    // Clicks run no item actions (the no-action button or the capture tool).
    virtual bool itemActionsSuppressed() = 0;
    // The checked state of "Přichytávat k bodům".
    virtual bool isSnapToPoints() = 0;
    // The geometry mode action is checked.
    virtual bool isGeomMode() = 0;
    // The positions of the page's guide lines; both empty when none are shown.
    virtual void guideLines(QList<double> &horizontal, QList<double> &vertical) = 0;
    // The trash button of the quick-launch panel lights up while the global
    // point lies over it; whether it does. A point far outside resets it.
    virtual bool hoverTrash(const QPoint &globalPos) = 0;

    // Dialogs of the layers above. Each answers false (nothing shown) when the
    // window has no such dialog; the menu entries that need one are disabled.
    virtual bool hasMoveRestrictionsDialog() = 0;
    // Runs "Omezení přesunu" on the values; true when accepted.
    virtual bool editMoveRestrictions(MoveRestrictions &values) = 0;
    virtual bool hasShapePropertyDialog() = 0;
    // Runs the shape property dialog ("Vlastnosti...") on the values; true when
    // accepted.
    virtual bool editShapeProperties(ShapeProperties &values) = 0;
    virtual bool hasScriptEditor() = 0;
    // Shows the script editor of the item (created once per item by the window).
    virtual void openScriptEditor(int itemId, const QString &script, bool home) = 0;

    // Page scripts.
    // The page script object "q" bound to the item id, owned by the parent; null
    // when the window offers none (the page then runs the script without it).
    virtual QObject *createScriptObject(int itemId, QObject *parent) = 0;
    // q.hide, q.pos and q.action of the page script object.
    virtual void scriptHide(int itemId) = 0;
    virtual void scriptPos(int itemId, double x, double y) = 0;
    virtual void scriptAction(int itemId) = 0;
    // The handwriting pad's picture becomes the last one the page scripts
    // read (q.getLastOCRText); nothing without page scripts.
    virtual void setLastOcrImage(const QImage &image);
    // The page's drag and drop script items run (queued by the window).
    virtual void runDragScript() = 0;
    virtual void runDropScript() = 0;

    // Pictures of page items. Each has an answer of a window without the part
    // it needs, so a window that does not offer it yet need not answer it.
    // The bitmap the fill tool made of the item's picture file (home, path),
    // with the picture's natural size when asked; null when there is none.
    virtual QImage filledImage(int itemId, bool home, const QString &path, QSize *naturalSize);
    // The detail window of the item, or one window paging through the regions
    // of an image map from the region at the start index, each region given by
    // its (target id, kind) pairs; nothing without detail windows.
    virtual void showItemDetail(int itemId);
    virtual void showItemDetails(const QList<QList<QPair<int, int>>> &regions, int startIndex);
    // q.actionGroup of the page script object.
    virtual void scriptActionGroup(int groupId);
    // The image-map editor over the item's picture; false when the window has
    // none (its menu entry is then disabled), else whether it saved the map.
    virtual bool hasImageMapEditor();
    virtual bool editImageMaps(ImageMapEditRequest &request);
    // Lists, previews and panels follow a change of the current page.
    virtual void refreshPanelsAfterPageChange();
    // Selection handles and groups. These have defaults that show nothing, for
    // windows that do not offer them yet.
    // The status bar shows the text (the size while resizing, the angle while
    // rotating).
    virtual void showStatusMessage(const QString &text);
    // The group property dialog ("Vlastnosti..." of a group); false: none, and
    // the entry is disabled.
    virtual bool hasGroupPropertyDialog();
    // Runs it on the values; true when accepted.
    virtual bool editGroupProperties(GroupProperties &values);
    // The script editor of a group (the item editor's window for the group id).
    virtual void openGroupScriptEditor(int groupId, const QString &script);
    // The group's detail window: the open one raised, otherwise a new one.
    virtual void showGroupDetail(int groupId);
    // A new shutter configurator on the script item's source (the item keeps
    // and deletes it); null when the window offers none.
    virtual QWidget *createShieldEditor(int itemId, const QString &script, bool home);

    // Drawing tools. The defaults answer as a window without colour tool bar:
    // a black pen of width 8, no brush, solid lines, nobody signed in.
    // The colour tool bar's pen colour, brush colour (invalid: none) and the
    // pen width of the current tool.
    virtual QColor penColor();
    virtual QColor brushColor();
    virtual int penWidth();
    // The dropper puts the colour it picked into the pen.
    virtual void setPenColor(const QColor &colour);
    // The floating palette's colours for the colour tool bar's pen and brush
    // (the default pen takes it as the dropper's; without a tool bar no brush
    // is kept), and its action ("Paleta barev") checked or unchecked without
    // being triggered (nothing without a window).
    virtual void penColorToColorToolBar(const QColor &colour);
    virtual void brushColorToColorToolBar(const QColor &colour);
    virtual void setColPalChecked(bool checked);
    // The line style new shapes get ("Styl čáry" of the geometry tools).
    virtual Qt::PenStyle geomPenStyle();
    // New items get the measure flag.
    virtual bool isMeasureNewItems();
    // The signed-in login; empty when nobody is signed in.
    virtual QString userLogin();
    // "Zvýrazňovat aktivní oblasti" is on: items under the mouse show their
    // frame or active regions.
    virtual bool isShowOverstrikeOn();
    // A click on a solution button of the open document: 0 runs its script, 1
    // the user cancelled the wait for the web service, 2 the teacher has
    // switched the solutions off (nothing runs for 1 and 2). The default runs
    // it.
    virtual int solutionButtonCheck();
    // The page view's drag mode: 0 none, 1 scroll by hand, 2 rubber band.
    virtual void setViewDragMode(int mode);
    // Deletes the items of the page through the store (asking first when the
    // user wants to be asked); with no window nothing is deleted.
    virtual void deleteItems(const QList<QGraphicsItem *> &items);

    // Picture commands of image items. The defaults answer as a window without
    // the fill-tool store, the raster painter, the rich-text editor and the
    // preview dock: the entries that need one are disabled.
    // The window keeps edited item bitmaps (recordFillUndo stores them).
    virtual bool keepsFilledImages();
    // Keeps a new bitmap of an item picture with an undo step, and marks the
    // document changed.
    virtual void recordFillUndo(const EditedPicture &picture);
    // The raster painter: false when the window has none.
    virtual bool hasImageEditor();
    // Edits the picture in the painter (autoSave is its mode flag); true when it
    // changed it: image then holds the painted picture and offset the shift of
    // its top-left corner in picture pixels.
    virtual bool editImage(QImage &image, bool autoSave, QPoint *offset);
    // The same editor as the item's own open dialog; by default as editImage.
    virtual bool editItemImage(GraphicsFileItem *item, QImage &image, bool autoSave, QPoint *offset);
    // The rich-text editor: false when the window has none.
    virtual bool hasRichTextEditor();
    // Edits the HTML text (notes of the scene menu, texts of pictures); true
    // when accepted (html then holds the new text). Without an editor the
    // entries that need one are disabled.
    virtual bool editRichText(QString &html, bool plainText = false);
    // The same editor as the item's own open dialog (a script that hides the
    // item closes it); by default as editRichText.
    virtual bool editItemRichText(GraphicsFileItem *item, QString &html, bool plainText);
    // The preview dock hears that media of the type changed.
    virtual void mediaChanged(const QString &type);
    // The preview dock shows the album (made on the right when there is none).
    virtual void showAlbumInDock(int albumId);
    // The page scene stored a new thumbnail of the page (badge: the category
    // picture it stands for instead, empty when rendered); the preview dock
    // takes it over.
    virtual void pagePreviewChanged(int pageId, const QString &badge);

    // Working on the page: the window's commands and panels the scene's tools,
    // wheel, drops and menu use. Each default answers as a window without them.
    // The object whose command slots (on_action..._triggered) and menus (by
    // object name) the scene menu and the wheel reach; null: none.
    virtual QObject *commandWindow();
    // The two area buttons of the navigation panel ("Přizpůsobit vybranému
    // výřezu", "Vybraný výřez do okna") and their unchecking by the release.
    virtual bool isZoomToAreaChecked();
    virtual bool isAreaToWindowChecked();
    virtual void setZoomToAreaChecked(bool checked);
    virtual void setAreaToWindowChecked(bool checked);
    // The tool bar's no-action-on-click button, checked while an area is marked.
    virtual void setItemActionsSuppressed(bool on);
    // Around a zoom of the page view made by the scene.
    virtual void beginViewZoom();
    virtual void endViewZoom();
    // Insertions of the window: a picture centred in the view, in display
    // mode 1 (the picture's size, fitted to the page) or 2 (a 32 x 32 icon)
    // (the item, null when none was made), a picture at a scene point
    // (src relative to the document folder; whether an item was made, false
    // also when the user cancelled the display question), picture and sound
    // files (opened once where they were dropped, read only through that
    // descriptor), 3D models (at their place in page coordinates), and a
    // photo album.
    virtual QGraphicsItem *insertImageItemAtCenter(const QImage &image, const QString &src, int displayMode);
    virtual bool insertImageItem(const QImage &image, const QString &src, const QPointF &scenePos);
    virtual void insertImageFile(const OpenedUserFile &file, const QPointF &scenePos);
    virtual void insertAudioFile(const OpenedUserFile &file, const QPointF &scenePos);
    virtual void insertModel3D(const QString &src, const QRect &place);
    virtual void insertAlbumAt(int albumId, const QPointF &scenePos);
    // The picture in a detail window, run modally, with the glyph texts laid
    // over it under the transform; nothing without one.
    virtual void showPixmapDetail(const QPixmap &pixmap, const QList<SvgTextFragment> &texts = {},
                                  const QTransform &textTransform = QTransform());
    // The same under its own window title; a host without windows only shows
    // the picture.
    virtual void showTitledPixmapDetail(const QPixmap &pixmap, const QString &title);
    // The item picker's insertions, with the picker as the parent of their
    // dialogs: 0 a picture (32 x 32 at the view's centre), 1 a sound, 2 a video,
    // 3 a formula. The new item's id; -1 when none was made or there is no window.
    virtual int insertItemForPicker(int kind, QWidget *parent);
    // The detail window of a picture item just made (skipped while clicks run
    // no actions).
    virtual void openItemDetail(QGraphicsItem *item);
    // The page property dialog of the page; false without one (its entry is
    // disabled).
    virtual bool hasPagePropertyDialog();
    virtual void editPageProperties(int pageId);
    // The server note dialog ("Nový odkaz na serveru") anchored at the scene
    // point, after the sign-in at the server it needs; false without one (its
    // entry is disabled).
    virtual bool hasServerNoteDialog();
    virtual void createServerNote(int x, int y);

    // Free-hand layers and tools. The defaults answer as a window without user
    // layer menu and without tool memory.
    // The logins of the checked entries of the user-layer menu.
    virtual QStringList shownUserLayers();
    // The anonymous layer is shown.
    virtual bool isAnonymLayerShown();
    // The tool used before the dropper comes back.
    virtual void restorePreviousTool();
    // The dropper's colour, with the button pressed (left: pen, otherwise the
    // window decides); the default puts it into the pen.
    virtual void takePickedColor(const QColor &colour, Qt::MouseButton button);

    // Text items and answer fields. The defaults answer as a window without
    // them: plain text shown (not word-positioned), links go nowhere, and no
    // answers are kept.
    // "Absolutně pozicovaný text" is checked: text rows show their
    // word-positioned HTML when they have one.
    virtual bool isAbsPosText();
    // A link clicked in a text item's page.
    virtual void openLink(const QUrl &url);
    // The answer typed into the text field of the item (empty when none) and
    // storing a new one; the window keeps them while its document stays open.
    virtual QString textFieldAnswer(int itemId);
    virtual void setTextFieldAnswer(int itemId, const QString &text);

    // Navigation of the icon items that jump and open documents. The defaults
    // answer as a window without pages and documents: nothing happens.
    // Turns to the page with that order number, queued, unless it is the
    // current page or names none.
    virtual void queuePageSwitch(int ord);
    // One step back in the page history: that page's order number; -1 at the
    // start of the history (the position does not move).
    virtual int pageHistoryBack();
    // Opens a title of the documents folder in this window, queued: its path
    // relative to the documents folder, the page key, the page and the page
    // mode (-1: the page is a printed page number).
    virtual void openTitleInPlace(const QString &relativePath, const QByteArray &pageKey, int page, int pageMode);
    // Opens the title a title link names in this window, queued (page id 0: none).
    virtual void openLinkItemTitle(int itemId, const QString &titlePath, const QByteArray &pageKey, int pageId);
    // Shows a document of the data store in a separate process of the program.
    virtual void openDocumentInSeparateProcess(const QString &path, int linked, const QByteArray &pageKey);

public slots:
    // After a release that moved items: the window stores their new positions
    // (storeMovedItemPositions does it for the page scene's items).
    virtual void itemPosChanged() = 0;
    // Deletes the selected items of the page. Invoked queued.
    virtual void on_actionDelete_triggered() = 0;
    // The page scene may show high-resolution pictures again.
    virtual void permitHighResolution() = 0;
    // After every zoom or pan: item frames, repaint, view overlays.
    virtual void afterZoom() = 0;
    // A zoom animation has finished.
    virtual void slot_zoomingFinished() = 0;
    // Restores the render hints of web views, one per pass of the event loop.
    // Invoked queued.
    virtual void slot_zoomPostprocessing() = 0;
    // Selects a tool as if its button had been clicked.
    virtual void selectTool(int tool) = 0;
    // Turns to the next (1) or previous (0) page with the page-turn animation.
    virtual void turnPageAnimated(int forward) = 0;
};

// The installed host; null when none is installed.
SceneHost *sceneHost();
// Installs the host (null removes it). Not owning.
void setSceneHost(SceneHost *host);

} // namespace zt
