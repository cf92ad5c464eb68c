#pragma once
// What the page scene, the view and the page items ask of the main window
// (SceneHost). The window makes one as its child and installs it while it
// lives. Commands whose tool bars and dialogs come later answer as a window
// without them: the select tool, no options, no dialogs. It also answers the
// dialogs' questions to the window (DialogWindowHost).

#include "dialogs/dialogwindowhost.h"
#include "scene/scenehost.h"

#include <memory>

namespace zt {

class MainWindow;
class ScriptFuncHost;
class ScriptWindowHost;

class MainWindowSceneHost : public SceneHost, public DialogWindowHost {
    Q_OBJECT
public:
    explicit MainWindowSceneHost(MainWindow *window);
    ~MainWindowSceneHost() override;

    // DialogWindowHost: the window itself and its on-screen keyboard button.
    QWidget *mainWindow() override;
    void mediaChanged(const QString &type) override;
    void pagePreviewChanged(int pageId, const QString &badge) override;
    bool setupFloatKeybButton(QToolButton *button, bool force) override;
    QSize imageSizeLimit() override;

    int currentTool() override;
    bool itemActionsSuppressed() override;
    bool isSnapToPoints() override;
    bool isGeomMode() override;
    void guideLines(QList<double> &horizontal, QList<double> &vertical) override;
    bool hoverTrash(const QPoint &globalPos) override;
    bool hasMoveRestrictionsDialog() override;
    bool editMoveRestrictions(MoveRestrictions &values) override;
    bool hasShapePropertyDialog() override;
    bool editShapeProperties(ShapeProperties &values) override;
    bool hasRichTextEditor() override;
    bool editRichText(QString &html, bool plainText) override;
    bool editItemRichText(GraphicsFileItem *item, QString &html, bool plainText) override;
    // The image map editor over a page item's picture, in either form.
    bool hasImageMapEditor() override;
    bool editImageMaps(ImageMapEditRequest &request) override;
    bool hasGroupPropertyDialog() override;
    bool editGroupProperties(GroupProperties &values) override;
    // The script editors ("Editor kódu") of the shown page's items and groups:
    // made once, kept by the item or group, shown non-modally.
    bool hasScriptEditor() override;
    void openScriptEditor(int itemId, const QString &script, bool home) override;
    void openGroupScriptEditor(int groupId, const QString &script) override;
    void showItemDetail(int itemId) override;
    void showItemDetails(const QList<QList<QPair<int, int>>> &regions, int startIndex) override;
    void openItemDetail(QGraphicsItem *item) override;
    void showGroupDetail(int groupId) override;
    void showPixmapDetail(const QPixmap &pixmap, const QList<SvgTextFragment> &texts,
                          const QTransform &textTransform) override;
    void showTitledPixmapDetail(const QPixmap &pixmap, const QString &title) override;
    int insertItemForPicker(int kind, QWidget *parent) override;
    // "Upravit Clonu..." of a script item: the shutter configurator on its script.
    QWidget *createShieldEditor(int itemId, const QString &script, bool home) override;
    QObject *createScriptObject(int itemId, QObject *parent) override;
    void scriptHide(int itemId) override;
    void scriptPos(int itemId, double x, double y) override;
    void scriptActionGroup(int groupId) override;
    void scriptAction(int itemId) override;
    void setLastOcrImage(const QImage &image) override;
    void runDragScript() override;
    void runDropScript() override;

    // Working on the page: the status bar, the page view's drag mode and the
    // window's commands for the scene menu and the wheel.
    void showStatusMessage(const QString &text) override;
    void setViewDragMode(int mode) override;
    QObject *commandWindow() override;
    // The area buttons of the navigation panel's zoom panel.
    bool isZoomToAreaChecked() override;
    bool isAreaToWindowChecked() override;
    void setZoomToAreaChecked(bool checked) override;
    void setAreaToWindowChecked(bool checked) override;
    // The editing commands of the window: deleting and the edited pictures.
    void deleteItems(const QList<QGraphicsItem *> &items) override;
    QImage filledImage(int itemId, bool home, const QString &path, QSize *naturalSize) override;
    // The window keeps edited pictures until the save writes them, and paints
    // them in "Malování".
    bool keepsFilledImages() override;
    void recordFillUndo(const EditedPicture &picture) override;
    bool hasImageEditor() override;
    bool editImage(QImage &image, bool autoSave, QPoint *offset) override;
    bool editItemImage(GraphicsFileItem *item, QImage &image, bool autoSave, QPoint *offset) override;
    // Page scripts insert their new pictures as pictures at the view's centre.
    QGraphicsItem *insertImageItemAtCenter(const QImage &image, const QString &src, int displayMode) override;
    // The drawing tools: the colour tool bar's colours and width, the
    // geometry tool bar's line style and the measure flag of new items.
    QColor penColor() override;
    QColor brushColor() override;
    int penWidth() override;
    void setPenColor(const QColor &colour) override;
    void penColorToColorToolBar(const QColor &colour) override;
    void brushColorToColorToolBar(const QColor &colour) override;
    void setColPalChecked(bool checked) override;
    Qt::PenStyle geomPenStyle() override;
    bool isMeasureNewItems() override;
    // Text items and answer fields.
    bool isAbsPosText() override;
    QString textFieldAnswer(int itemId) override;
    void setTextFieldAnswer(int itemId, const QString &text) override;
    // Jumps and linked documents turn pages and open titles in this window.
    void queuePageSwitch(int ord) override;
    int pageHistoryBack() override;
    void openTitleInPlace(const QString &relativePath, const QByteArray &pageKey, int page, int pageMode) override;
    void openLinkItemTitle(int itemId, const QString &titlePath, const QByteArray &pageKey, int pageId) override;
    // A linked document or a workbook shown in a window of its own.
    void openDocumentInSeparateProcess(const QString &path, int linked, const QByteArray &pageKey) override;

public slots:
    void itemPosChanged() override;
    void on_actionDelete_triggered() override;
    void permitHighResolution() override;
    void afterZoom() override;
    void slot_zoomingFinished() override;
    void slot_zoomPostprocessing() override;
    void selectTool(int tool) override;
    void turnPageAnimated(int forward) override;

public:
    // The page property dialog of the scene menu, and a dropped 3D model.
    bool hasPagePropertyDialog() override;
    void editPageProperties(int pageId) override;
    // The server note of the scene menu (mainwindow/accounts/servernote.cpp).
    bool hasServerNoteDialog() override;
    void createServerNote(int x, int y) override;
    void insertModel3D(const QString &src, const QRect &place) override;
    // A dropped album entry of the album list.
    void insertAlbumAt(int albumId, const QPointF &scenePos) override;
    // An album icon's press: the album in the dock; a dock made for it goes
    // with the slide show.
    void showAlbumInDock(int albumId) override;

    // Links clicked in text items go through the window's link rule.
    void openLink(const QUrl &url) override;
    // Dropped pictures and sounds: the window's insertions, with the checks
    // of "Vložit" (the picture's display mode asked as there).
    bool insertImageItem(const QImage &image, const QString &src, const QPointF &scenePos) override;
    void insertImageFile(const OpenedUserFile &file, const QPointF &scenePos) override;
    void insertAudioFile(const OpenedUserFile &file, const QPointF &scenePos) override;
    // Who is signed in, the layers of the layer menu and the tool memory.
    QString userLogin() override;
    int solutionButtonCheck() override;
    bool isShowOverstrikeOn() override;
    QStringList shownUserLayers() override;
    bool isAnonymLayerShown() override;
    void restorePreviousTool() override;
    // The marked area: the no-action button, and the zoom to it.
    void setItemActionsSuppressed(bool on) override;
    void beginViewZoom() override;
    void endViewZoom() override;
    void refreshPanelsAfterPageChange() override;
    // The dropper's colour goes to the colour tool bar with the pressed
    // button, which picks the side as for a palette cell.
    void takePickedColor(const QColor &colour, Qt::MouseButton button) override;

private:
    MainWindow *m_window;
    // What page scripts ask of the window, and the window's answer to what
    // they ask beyond its panel host.
    std::unique_ptr<ScriptWindowHost> m_scriptWindowHost;
    std::unique_ptr<ScriptFuncHost> m_scriptHost;
};

} // namespace zt
