#pragma once
// A scene host for tests: installs itself while it lives, records every call
// in order ("itemPosChanged", "scriptPos 7 110 120", ...) and answers the
// queries with what a test sets. Dialogs answer through callbacks.

#include "scene/scenehost.h"

#include <QImage>
#include <QHash>
#include <QMap>
#include <QRect>
#include <QStringList>
#include <functional>

namespace zt::test {

class RecordingSceneHost : public zt::SceneHost {
    Q_OBJECT
public:
    RecordingSceneHost();
    ~RecordingSceneHost() override;

    QStringList log;
    int count(const QString &prefix) const;

    int tool = 0;
    bool actionsSuppressed = false;
    bool snapToPoints = false;
    bool geomMode = false;
    QList<double> horizontalGuides;
    QList<double> verticalGuides;
    // The trash button's area in global coordinates (empty: no button).
    QRect trashRect;
    // Dialogs: null means the window has none.
    std::function<bool(zt::MoveRestrictions &)> moveRestrictionsDialog;
    std::function<bool(zt::ShapeProperties &)> shapePropertyDialog;
    bool scriptEditor = false;
    // Runs on itemPosChanged (the window's position report), e.g. the store.
    std::function<void()> onItemPosChanged;
    // Runs on scriptPos, e.g. moving the item as the page script would.
    std::function<void(int, double, double)> onScriptPos;
    // Made for every script page: the object exposed as "q", or none.
    std::function<QObject *(int, QObject *)> scriptObjectFactory;

    // Fill-tool bitmaps by "id|home|path"; the natural size is the bitmap's.
    QMap<QString, QImage> filledImages;
    // The raster painter: null means the window has none; it may change the
    // picture and answers whether it did.
    std::function<bool(QImage &, bool)> imageEditor;
    bool hasImageEditor() override { return bool(imageEditor); }
    bool editImage(QImage &image, bool autoSave, QPoint *offset) override;
    // Inserts a picture at the view's centre; null means no item is made.
    std::function<QGraphicsItem *(const QImage &, const QString &)> imageInserter;
    QGraphicsItem *insertImageItemAtCenter(const QImage &image, const QString &src, int displayMode) override;
    // The answers of the text fields by item id.
    QHash<int, QString> textFieldAnswers;
    QString textFieldAnswer(int itemId) override { return textFieldAnswers.value(itemId); }
    // Every recorded edit: item id, path and the picture.
    struct FillRecord {
        int itemId;
        QString path;
        QImage image;
    };
    QList<FillRecord> fills;
    void recordFillUndo(const zt::EditedPicture &picture) override;
    // The image-map editor: null means the window has none.
    // The image map editor: null means the window has none.
    std::function<bool(zt::ImageMapEditRequest &)> imageMapEditor;

    QImage filledImage(int itemId, bool home, const QString &path, QSize *naturalSize) override;
    void showItemDetail(int itemId) override;
    void showItemDetails(const QList<QList<QPair<int, int>>> &regions, int startIndex) override;
    void scriptActionGroup(int groupId) override;
    bool hasImageMapEditor() override { return bool(imageMapEditor); }
    bool editImageMaps(zt::ImageMapEditRequest &request) override;
    void refreshPanelsAfterPageChange() override;
    // The group property dialog: null means the window has none.
    std::function<bool(zt::GroupProperties &)> groupPropertyDialog;
    // The last status text.
    QString statusText;

    void showStatusMessage(const QString &text) override;
    bool hasGroupPropertyDialog() override { return bool(groupPropertyDialog); }
    bool editGroupProperties(zt::GroupProperties &values) override;
    void openGroupScriptEditor(int groupId, const QString &script) override;
    void showGroupDetail(int groupId) override;

    int currentTool() override { return tool; }
    bool itemActionsSuppressed() override { return actionsSuppressed; }
    bool isSnapToPoints() override { return snapToPoints; }
    bool isGeomMode() override { return geomMode; }
    void guideLines(QList<double> &horizontal, QList<double> &vertical) override;
    bool hoverTrash(const QPoint &globalPos) override;
    bool hasMoveRestrictionsDialog() override { return bool(moveRestrictionsDialog); }
    bool editMoveRestrictions(zt::MoveRestrictions &values) override;
    bool hasShapePropertyDialog() override { return bool(shapePropertyDialog); }
    bool editShapeProperties(zt::ShapeProperties &values) override;
    bool hasScriptEditor() override { return scriptEditor; }
    void openScriptEditor(int itemId, const QString &script, bool home) override;
    QObject *createScriptObject(int itemId, QObject *parent) override;
    void scriptHide(int itemId) override;
    void scriptPos(int itemId, double x, double y) override;
    void scriptAction(int itemId) override;
    // The picture a pad's button handed to the page scripts.
    QImage lastOcrImage;
    void setLastOcrImage(const QImage &image) override;
    void runDragScript() override;
    void runDropScript() override;

    // Navigation of jumps and linked documents: recorded; the page history
    // step answers historyBackOrd.
    int historyBackOrd = -1;
    void queuePageSwitch(int ord) override;
    int pageHistoryBack() override;
    void openTitleInPlace(const QString &relativePath, const QByteArray &pageKey, int page, int pageMode) override;
    void openLinkItemTitle(int itemId, const QString &titlePath, const QByteArray &pageKey, int pageId) override;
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
};

} // namespace zt::test
