#pragma once
// The scene editor of the scene exercise as the configurator and the wizard's
// scene page both host it: the scene and its view, the paths and the pictures,
// the selection, the grips, zoom and the hand tool. The host gives it its
// buttons and the playing mode and shows its view and information label.

#include "templates/scene/tmpl10items.h"

#include <QCursor>
#include <QDir>
#include <QObject>
#include <functional>

class QPushButton;

namespace zt {

class QLabelDotDotDot;
struct Tmpl10Config;

class Tmpl10SceneEditor : public QObject, public Tmpl10Parent {
    Q_OBJECT
public:
    // host: the window of the editor's message boxes (none for the wizard);
    // mode: "move", "click" or "click2" of the host's mode box.
    Tmpl10SceneEditor(QWidget *host, const QDir &exerciseFolder, std::function<QString()> mode);
    ~Tmpl10SceneEditor() override;

    Tmpl10GV *view() const { return m_view; }
    Tmpl10Scene *scene() const { return m_scene; }
    QLabelDotDotDot *infoLabel() const { return m_info; }
    // The buttons the editor enables and disables; the wizard's start enabled.
    void setControls(QPushButton *deleteButton, QPushButton *handButton, QPushButton *zoomOutButton,
                     bool startEnabled);
    void setBackground(const QPixmap &pixmap);
    Tmpl10GPIBG *backgroundItem() const { return m_background; }

    // The editing commands of the host's buttons.
    void newPath();
    // A new picture from the file, waiting for its place under the pointer;
    // false when the file is above the program's size limit.
    bool newImage(const QString &file);
    void deleteSelected();
    void armHand();

    // The scene's paths and pictures for the file: in mode "move" the start-all
    // flags are cleared first. Pictures not yet in the document are copied
    // there; the files of pictures whose copy failed go into failed.
    void fillConfig(Tmpl10Config &config, const QString &folderPath, QStringList *failed);
    // Copies the pictures not yet in the document there; when some cannot be
    // copied one warning over parent names their files, and the answer is false.
    bool storePictures(const QString &folderPath, QWidget *parent);
    // Rebuilds the paths and pictures read from a file.
    void loadScene(const Tmpl10Config &config);
    int flaggedPaths() const;

    QList<Tmpl10Path *> paths() const;
    QList<Tmpl10Img *> pictures() const;
    Tmpl10Point *selectedPoint() const { return m_point; }
    Tmpl10Img *selectedImage() const { return m_image; }
    Tmpl10Img *pendingImage() const { return m_pending; }
    Tmpl10Point *candidatePoint() const { return m_candidate; }
    Tmpl10GRI *grip(int index) const { return m_grips[index]; }
    double zoom() const { return m_zoom; }
    bool handArmed() const { return m_hand; }
    char tool() const { return m_tool; }

    Tmpl10Path *createPath(double x, double y);
    Tmpl10Point *appendPathPoint(Tmpl10Path *path, double x, double y);
    // Adds a picture to the scene at the end of the picture list.
    void addPicture(Tmpl10Img *picture);
    void deselectAll();
    void highlightPoint(Tmpl10Point *point);
    void showCoordinates(double x, double y);
    void applyZoom();
    // The whole 1024 x 768 scene in the view, smaller than 1:1 only when the
    // view is too small for it.
    void fitWholeScene();
    // How the view opens: the whole scene fitted (the wizard's small page),
    // or at 1:1 scrolled so that the paths and pictures are in sight.
    void setFitOnFirstShow(bool fit) { m_fitOnShow = fit; }
    void showOpened();
    void updateHandButton();

    // Tmpl10Parent
    bool viewKeyPressed(QKeyEvent *event) override;
    void backgroundPressed(QGraphicsSceneMouseEvent *event) override;
    bool scenePressed(QGraphicsSceneMouseEvent *event) override;
    void sceneMoved(QGraphicsSceneMouseEvent *event) override;
    void sceneReleased() override;
    void selectImage(Tmpl10Img *picture) override;
    void selectPoint(Tmpl10Point *point) override;
    void pointDragged(QGraphicsSceneMouseEvent *event) override;
    void editPath(Tmpl10Point *point) override;
    void gripPressed(Tmpl10GRI *grip, QGraphicsSceneMouseEvent *event) override;
    void gripDragged(Tmpl10GRI *grip, QGraphicsSceneMouseEvent *event) override;
    void showGrips(bool visible) override;
    void placeGrips() override;
    void markNearestFreePoint(double x, double y) override;
    bool askAttachToPath(Tmpl10Img *picture) override;
    void showImageInfo(Tmpl10Img *picture) override;
    QString mode() override;
    int stackOptions(Tmpl10Img *picture) override;
    void moveToFront(Tmpl10Img *picture) override;
    void moveToBack(Tmpl10Img *picture) override;
    void on_butZoomPlus_clicked() override;
    void on_butZoomMinus_clicked() override;
    QWidget *messageParent() override { return m_host; }

    // The step of the arrow keys with these modifiers: 1, 5, 10 or 20.
    static int arrowStep(Qt::KeyboardModifiers modifiers);
    // Resizes the selected picture as a drag of the grip by (dx, dy) would,
    // the pointer standing at (rx, ry) from the grip grabbed at the grab offset.
    void resizeByGrip(int grip, double dx, double dy, double rx, double ry);

private:
    void setViewZoom();
    void removePicture(Tmpl10Img *picture);
    void removePath(Tmpl10Path *path);
    void moveSelection(double dx, double dy);

    QWidget *m_host;
    QDir m_folder;
    std::function<QString()> m_mode;
    Tmpl10Scene *m_scene;
    Tmpl10GV *m_view;
    Tmpl10GPIBG *m_background;
    Tmpl10GRI *m_grips[8];
    QLabelDotDotDot *m_info;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_handButton = nullptr;
    QPushButton *m_zoomOutButton = nullptr;
    bool m_buttonsFollowSelection = true;
    char m_tool = 0;
    Tmpl10Img *m_image = nullptr;
    Tmpl10Point *m_point = nullptr;
    Tmpl10Point *m_candidate = nullptr;
    Tmpl10Img *m_pending = nullptr;
    Tmpl10Point *m_dragPoint = nullptr;
    Tmpl10Path *m_paths = nullptr;
    Tmpl10Img *m_pictures = nullptr;
    QPointF m_grab;
    double m_zoom = 1.0;
    bool m_hand = false;
    bool m_fitOnShow = false;
    QCursor m_savedCursor;
};

} // namespace zt
