#pragma once
// The page item of a "model3d" row: a binary glTF model (".glb", src relative
// to the media folder) turned with the mouse, the wheel or four arrow buttons
// in the viewer page of the resources, which fetches the model from the
// program's loopback server. After the viewer's first rendered frame the item
// paints a small preview of the model into prev_img (":/PNG:", see
// embeddedsource.h) when the row is the user's own and the preview is missing
// or of another size, so that lists and previews show the model without the
// viewer. A missing or unreadable file is named in the view; the row stays.

#include "scene/items/graphicswebviewfileitem.h"

#include <QObject>
#include <QSize>
#include <QString>

class QMenu;

namespace zt {

// The bridge object the viewer page finds as "objectZT".
class Model3DItemJavaScriptObject : public QObject {
    Q_OBJECT
public:
    explicit Model3DItemJavaScriptObject(QObject *parent = nullptr) : QObject(parent) {}
    int background = 0xFFFFFF;
    QString modelPath;
    QString previewDataUrl;
    QString message;

signals:
    void fCalled();

public slots:
    int getIntVariable() const { return background; }
    QString getStringVariable() const { return modelPath; }
    QString getPrevImgSrc() const { return previewDataUrl; }
    QString getMsg() const { return message; }
    void f() { emit fCalled(); }
};

class Model3DItem : public GraphicsWebViewFileItem {
    Q_OBJECT
public:
    Model3DItem(QGraphicsView *view, const FileItem &row);
    ~Model3DItem() override;

    QRectF boundingRect() const override;
    void doAction(bool force) override;
    void updateToolTip() override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void refresh() override;
    void applyRow(const FileItem &row, bool write) override;
    void adaptToZoom() override;

    // Shows the viewer page for the folder mode (0 the document folder,
    // otherwise the home copy), with the waiting message while downloading.
    void loadPage(int mode, bool downloading);
    // The background of the viewer: the RGB of a "#AARRGGBB" text, else white.
    static int backgroundOf(const QString &brushColor);
    // The preview size for an item size: fitted into 192 x 64, never enlarged.
    static QSize fitPreviewSize(int width, int height);
    // The viewer page (the resource unless a test installs a stand-in; an
    // empty text restores it).
    static void setViewerPageForTests(const QString &html);

    const Model3DItemJavaScriptObject &bridge() const { return m_bridge; }
    // The error text shown, empty when the viewer was loaded.
    QString errorText() const { return m_error; }
    QMenu *contextMenu() const { return m_menu; }

public slots:
    void editProp();
    void createAlbum();
    void slot_javaScriptWindowObjectCleared();
    void slot_doSrcFinishedWithSuccess();

private:
    void resolveSource();
    void showError(const QString &text);

    QMenu *m_menu = nullptr;
    Model3DItemJavaScriptObject m_bridge;
    QString m_error;
    bool m_connected = false;
};

// Applies an edited row's position, size and layer to the item (when given);
// with write the changed ones are written first, and a write the document
// refuses leaves the item as the stored row.
void applyModel3DRow(const FileItem &row, Model3DItem *item, bool write);

} // namespace zt
