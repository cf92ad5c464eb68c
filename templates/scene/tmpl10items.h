#pragma once
// The items of the scene editor of the scene exercise: points and the lines
// between them, pictures with their grips and rotation mark, the background,
// the scene and its view. Every item hands the user's input to the scene's
// owner through Tmpl10Parent; the owner decides what it means.

#include "platform/openeduserfile.h"

#include <QDateTime>
#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsSvgItem>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <functional>

class QAction;
class QDir;
class QGraphicsLineItem;
class QKeyEvent;
class QMenu;
class QSvgRenderer;

namespace zt {

class Tmpl10Img;
class Tmpl10Point;
class Tmpl10GRI;

class Tmpl10Parent {
public:
    virtual bool viewKeyPressed(QKeyEvent *event) = 0;
    virtual void backgroundPressed(QGraphicsSceneMouseEvent *event) = 0;
    virtual bool scenePressed(QGraphicsSceneMouseEvent *event) = 0;
    virtual void sceneMoved(QGraphicsSceneMouseEvent *event) = 0;
    virtual void sceneReleased() = 0;
    virtual void selectImage(Tmpl10Img *picture) = 0;
    virtual void selectPoint(Tmpl10Point *point) = 0;
    virtual void pointDragged(QGraphicsSceneMouseEvent *event) = 0;
    virtual void editPath(Tmpl10Point *point) = 0;
    virtual void gripPressed(Tmpl10GRI *grip, QGraphicsSceneMouseEvent *event) = 0;
    virtual void gripDragged(Tmpl10GRI *grip, QGraphicsSceneMouseEvent *event) = 0;
    virtual void showGrips(bool visible) = 0;
    virtual void placeGrips() = 0;
    virtual void markNearestFreePoint(double x, double y) = 0;
    virtual bool askAttachToPath(Tmpl10Img *picture) = 0;
    virtual void showImageInfo(Tmpl10Img *picture) = 0;
    virtual QString mode() = 0;
    virtual int stackOptions(Tmpl10Img *picture) = 0;
    virtual void moveToFront(Tmpl10Img *picture) = 0;
    virtual void moveToBack(Tmpl10Img *picture) = 0;
    virtual void on_butZoomPlus_clicked() = 0;
    virtual void on_butZoomMinus_clicked() = 0;
    // The window message boxes of the items belong to; none for the wizard.
    virtual QWidget *messageParent() = 0;

protected:
    ~Tmpl10Parent() = default;
};

// z-values of the scene's items.
enum Tmpl10Z { Tmpl10BackgroundZ = 0, Tmpl10PictureZ = 1, Tmpl10RotMarkZ = 3, Tmpl10LineZ = 4, Tmpl10PointZ = 5,
               Tmpl10GripZ = 9 };

struct Tmpl10Path {
    Tmpl10Point *newest = nullptr;
    Tmpl10Path *next = nullptr;
    int speed = 1;
    int direction = 0; // 0: from the oldest point to the newest
    bool startAll = false;

    Tmpl10Point *oldest() const;
    Tmpl10Point *spritePoint() const;
    // The nearest point and its squared distance, searched from the newest.
    Tmpl10Point *nearestPoint(double x, double y, double *distance) const;
    // The points in travel order.
    QList<Tmpl10Point *> travelOrder() const;
};

class Tmpl10Point : public QGraphicsEllipseItem {
public:
    Tmpl10Point(Tmpl10Parent *owner, Tmpl10Path *path, double x, double y, double zoom);

    void setZoom(double zoom);
    void attachPicture(Tmpl10Img *picture);
    void moveBy(double dx, double dy);
    // Lines to the neighbours run between their current positions.
    void updateLines();

    Tmpl10Point *older = nullptr;
    Tmpl10Point *newer = nullptr;
    QGraphicsLineItem *lineToOlder = nullptr;
    QGraphicsLineItem *lineToNewer = nullptr;
    Tmpl10Path *path = nullptr;
    Tmpl10Img *picture = nullptr;
    Tmpl10Parent *owner = nullptr;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

class Tmpl10RotMark : public QGraphicsSvgItem {
public:
    Tmpl10RotMark();
    ~Tmpl10RotMark() override;
    static QString svgText();
    void setCentre(double x, double y);

private:
    QSvgRenderer *m_renderer;
};

class Tmpl10Img : public QObject, public QGraphicsPixmapItem {
    Q_OBJECT
public:
    // The picture is read from sourcePath, or, when chosen is open, from the
    // file opened when it was chosen (through that descriptor, never by its
    // name again; sourcePath then names it).
    Tmpl10Img(Tmpl10Parent *owner, const QString &sourcePath, bool upscale, int width, int height, bool rotatable,
              double centreX, double centreY, bool movable, bool blocker, const QString &src,
              const OpenedUserFile &chosen = OpenedUserFile());
    ~Tmpl10Img() override;

    QPointF centre() const;
    void centreAt(double x, double y);
    void moveBy(double dx, double dy);
    void shift(double dx, double dy);
    void setDisplaySize(int width, int height);
    QPointF rotationCentre() const;
    void placeRotMark();
    void showRotMark();
    void clearRotation();
    // Takes the rotation mark off; the picture stays rotatable.
    void hideRotMark();
    void snapToPath(bool mark);
    QString infoText() const;
    // Copies the picture into the document's shared pictures unless it has its
    // place there already; false when the copy failed (src stays empty). A
    // picture whose file could not be read has nothing to copy: true, no src.
    bool storeFile(const QString &folderPath, QList<Tmpl10Img *> &stored);

    bool isRotatable() const;
    bool isMovable() const;
    bool isBlocker() const;
    void setRotationCentre(double x, double y, const QSize &reference);
    QSize keptSize() const { return m_kept.size(); }
    const QString &sourcePath() const { return m_sourcePath; }
    Tmpl10RotMark *rotMark() const { return m_mark; }

    Tmpl10Path *path = nullptr;
    QString src;
    Tmpl10Img *next = nullptr;
    Tmpl10Parent *owner = nullptr;
    bool rotating = false;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private slots:
    void slot_actionRotable_toggled(bool on);
    void slot_actionMovable_toggled(bool on);
    void slot_actionBlocker_toggled(bool on);
    void slot_actionMoveFront_triggered();
    void slot_actionMoveBack_triggered();
    void slot_actionStartall_triggered();

private:
    QString m_sourcePath;
    QDateTime m_sourceTime;
    qint64 m_sourceBytes = 0;
    QImage m_kept;
    Tmpl10RotMark *m_mark = nullptr;
    QPointF m_centre;
    QSize m_reference;
    QMenu *m_menu;
    QAction *m_rotatable;
    QAction *m_movable;
    QAction *m_blocker;
    QAction *m_front;
    QAction *m_back;
    QAction *m_startAll;
};

class Tmpl10GRI : public QGraphicsPixmapItem {
public:
    explicit Tmpl10GRI(Tmpl10Parent *owner);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Tmpl10Parent *m_owner;
};

class Tmpl10GPIBG : public QGraphicsPixmapItem {
public:
    Tmpl10GPIBG(Tmpl10Parent *owner, int width, int height);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Tmpl10Parent *m_owner;
};

class Tmpl10Scene : public QGraphicsScene {
public:
    explicit Tmpl10Scene(Tmpl10Parent *owner);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    Tmpl10Parent *m_owner;
};

class Tmpl10GV : public QGraphicsView {
public:
    explicit Tmpl10GV(Tmpl10Parent *owner, QWidget *parent = nullptr);
    // Run once, after the view was first shown and laid out.
    void setFirstShown(std::function<void()> firstShown) { m_firstShown = std::move(firstShown); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The scene opens at its top-left corner, not at its middle.
    void showEvent(QShowEvent *event) override;
    // A right-button drag turns a rotatable picture: the menu asked for by the
    // press (X11 asks on the press) comes when the button is let go, after the
    // turn, as on systems that ask on the release.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Tmpl10Parent *m_owner;
    bool m_shown = false;
    bool m_menuOnRelease = false;
    std::function<void()> m_firstShown;
};

// The picture's path relative to the exercise folder when it lies inside it,
// "../../images/..." when it lies in the document's pictures, else empty.
QString relativeImagePath(const QString &file, const QDir &exerciseFolder);

} // namespace zt
