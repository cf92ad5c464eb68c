#pragma once
// "Panel vlastností": a tool bar that shows the geometry and state of the
// page's selection and changes them by numbers: position, size, rotation and
// layer of one item or group, its deactivated, locked and hidden flags, and a
// nine-point selector that keeps its point in place when a size is typed in
// (one item) or aligns several items to an edge or corner of their common box.
// The window registers it under "PropPanel" but does not make it: it exists
// when a window creates it.

#include <QRect>
#include <QToolBar>
#include <functional>

class QCheckBox;
class QGraphicsItem;
class QGraphicsScene;
class QGridLayout;
class QSpinBox;

namespace zt {

class GraphicsFileItem;
class ItemGroup;
class RefPoint;
class ScrivoFile;
struct FileItem;
struct FileItemGroup;

// The bounds of the points of a "poly" or "polyline" row, rounded half away
// from zero; all 0 for a row without points.
QRect propPanelPointBounds(const FileItem &row);
// The new left (or top) edge when the extent changes from oldSize to newSize
// with the reference point r kept; horizontal: the point's column counts,
// else its row. A point outside 0-8 leaves the edge.
int propPanelKeptEdge(int r, bool horizontal, int oldEdge, int oldSize, int newSize);

class PropPanel : public QToolBar {
    Q_OBJECT
public:
    explicit PropPanel(QWidget *parent);
    ~PropPanel() override;

    static PropPanel *instance;

    int selectionMode() const { return m_selectionMode; }
    // Fills the panel from the group's record when it is the one selected.
    void showGroup(FileItemGroup *group);
    // Page items call it as they go; nothing to do.
    static void itemDestroyed(GraphicsFileItem *item);

    int xValue() const;
    int yValue() const;
    int widthValue() const;
    int heightValue() const;
    int rotationValue() const;
    int layerValue() const;
    void setXValue(int value);
    void setYValue(int value);
    void setWidthValue(int value);
    void setHeightValue(int value);
    void setRotationValue(int value);
    void setLayerValue(int value);
    int refPointValue() const;

public slots:
    void refPointChanged(int direction);
    void updateWidth();
    void updateHeight();
    void updateItem();
    void deactChanged(int state);
    void hideChanged(int state);
    void lockChanged(int state);
    void sceneSelectionChanged();
    void rotate();
    void setGroupPosX();
    void setGroupPosY();

protected:
    bool event(QEvent *event) override;

private:
    void refresh();
    void clear();
    void connectFields();
    void disconnectFields();
    void wireFields(bool on);
    void applyFlag(const std::function<void(ItemGroup *)> &toGroup,
                   const std::function<void(GraphicsFileItem *)> &toItem);
    void showItem(GraphicsFileItem *item);
    void updateSize(bool width);
    void resizeGroup();
    void applyRowToItem(const FileItem &row, GraphicsFileItem *item);
    QGraphicsItem *singleSelected() const;

    QWidget *container = nullptr;
    QGridLayout *mainGrid = nullptr;
    QGridLayout *flagGrid = nullptr;
    QSpinBox *xBox = nullptr;
    QSpinBox *widthBox = nullptr;
    QSpinBox *rotationBox = nullptr;
    QSpinBox *yBox = nullptr;
    QSpinBox *heightBox = nullptr;
    QSpinBox *layerBox = nullptr;
    QCheckBox *deactivateBox = nullptr;
    QCheckBox *lockBox = nullptr;
    QCheckBox *hideBox = nullptr;
    RefPoint *refSelector = nullptr;
    ScrivoFile *document = nullptr;
    QGraphicsScene *scene = nullptr;
    int m_selectionMode = 0;
    bool groupConnected = false;
    bool connected = false;
};

} // namespace zt
