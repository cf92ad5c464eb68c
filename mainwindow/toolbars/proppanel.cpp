#include "mainwindow/toolbars/proppanel.h"

#include "common/dialogs/helppagehook.h"
#include "dialogs/widgets/refpoint.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/items/text/svgtextlabels.h"
#include "scene/scrivoscene.h"
#include "scene/selection/itemresizer.h"
#include "scene/selection/itemrotator.h"
#include "scene/selection/itemtransformframe.h"

#include <QCheckBox>
#include <QEvent>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <climits>
#include <cmath>

namespace zt {

PropPanel *PropPanel::instance = nullptr;

namespace {

bool proppanelHasPoints(const FileItem &row)
{
    return row.type == QLatin1String("poly") || row.type == QLatin1String("polyline");
}

int proppanelRound(double value)
{
    return int(std::round(value));
}

// The rectangle a row is aligned and resized by: its point bounds for
// polygons and polylines, else its own place.
QRect proppanelBox(const FileItem &row)
{
    if (proppanelHasPoints(row))
        return propPanelPointBounds(row);
    return QRect(row.left, row.top, row.width, row.height);
}

} // namespace

QRect propPanelPointBounds(const FileItem &row)
{
    const QList<QPointF> points = row.regionPoints();
    if (points.isEmpty())
        return QRect(0, 0, 0, 0);
    double minX = points.first().x(), maxX = minX;
    double minY = points.first().y(), maxY = minY;
    for (const QPointF &p : points) {
        minX = qMin(minX, p.x());
        maxX = qMax(maxX, p.x());
        minY = qMin(minY, p.y());
        maxY = qMax(maxY, p.y());
    }
    return QRect(proppanelRound(minX), proppanelRound(minY), proppanelRound(maxX - minX),
                 proppanelRound(maxY - minY));
}

int propPanelKeptEdge(int r, bool horizontal, int oldEdge, int oldSize, int newSize)
{
    return oldEdge + refPointShift(r, oldSize, newSize, !horizontal);
}

PropPanel::PropPanel(QWidget *parent) : QToolBar(parent)
{
    instance = this;
    document = currentDocument();
    if (PanelHost *window = existingPanelHost())
        scene = window->pageScene();
    setObjectName(QStringLiteral("PropPanel"));
    setFloatable(true);
    setMovable(true);
    setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    setVisible(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(63);
    setContentsMargins(0, 0, 0, 0);

    container = new QWidget(this);
    container->setContentsMargins(0, 0, 0, 0);
    mainGrid = new QGridLayout(container);
    mainGrid->setHorizontalSpacing(10);
    mainGrid->setContentsMargins(0, 0, 0, 0);
    auto box = [this](int minimum, int maximum, const char *name) {
        auto *spin = new QSpinBox(container);
        spin->setObjectName(QLatin1String(name));
        spin->setFixedSize(80, 25);
        spin->setRange(minimum, maximum);
        return spin;
    };
    auto label = [this](const QString &text, int row, int column) {
        mainGrid->addWidget(new QLabel(text, container), row, column);
    };
    label(tr("x:"), 0, 1);
    xBox = box(INT_MIN, INT_MAX, "xBox");
    mainGrid->addWidget(xBox, 0, 2);
    label(tr("šířka:"), 0, 3);
    widthBox = box(0, INT_MAX, "widthBox");
    mainGrid->addWidget(widthBox, 0, 4);
    label(tr("rotace:"), 0, 5);
    rotationBox = box(0, 360, "rotationBox");
    mainGrid->addWidget(rotationBox, 0, 6);
    label(tr("y:"), 1, 1);
    yBox = box(INT_MIN, INT_MAX, "yBox");
    mainGrid->addWidget(yBox, 1, 2);
    refSelector = new RefPoint(container);
    refSelector->setObjectName(QStringLiteral("refSelector"));
    mainGrid->addWidget(refSelector, 0, 0, 2, 1);
    label(tr("výška:"), 1, 3);
    heightBox = box(0, INT_MAX, "heightBox");
    mainGrid->addWidget(heightBox, 1, 4);
    label(tr("vrstva:"), 1, 5);
    layerBox = box(0, INT_MAX, "layerBox");
    mainGrid->addWidget(layerBox, 1, 6);
    flagGrid = new QGridLayout;
    deactivateBox = new QCheckBox(tr("deaktivovat"), container);
    deactivateBox->setObjectName(QStringLiteral("deactivateBox"));
    deactivateBox->setStyleSheet(QStringLiteral("height:20px"));
    lockBox = new QCheckBox(tr("uzamknout"), container);
    lockBox->setObjectName(QStringLiteral("lockBox"));
    lockBox->setStyleSheet(QStringLiteral("height:20px"));
    hideBox = new QCheckBox(tr("skrýt"), container);
    hideBox->setObjectName(QStringLiteral("hideBox"));
    hideBox->setStyleSheet(QStringLiteral("height:22px"));
    flagGrid->addWidget(deactivateBox, 0, 0);
    flagGrid->addWidget(lockBox, 1, 0);
    flagGrid->addWidget(hideBox, 2, 0);
    mainGrid->addLayout(flagGrid, 0, 7, 2, 1);
    addWidget(container);

    connect(refSelector, &RefPoint::refPointChanged, this, &PropPanel::refPointChanged);
    if (scene)
        connect(scene, &QGraphicsScene::selectionChanged, this, &PropPanel::sceneSelectionChanged);
    refresh();
}

PropPanel::~PropPanel()
{
    if (instance == this)
        instance = nullptr;
}

void PropPanel::itemDestroyed(GraphicsFileItem *) {}

int PropPanel::xValue() const { return xBox->value(); }
int PropPanel::yValue() const { return yBox->value(); }
int PropPanel::widthValue() const { return widthBox->value(); }
int PropPanel::heightValue() const { return heightBox->value(); }
int PropPanel::rotationValue() const { return rotationBox->value(); }
int PropPanel::layerValue() const { return layerBox->value(); }
void PropPanel::setXValue(int value) { xBox->setValue(value); }
void PropPanel::setYValue(int value) { yBox->setValue(value); }
void PropPanel::setWidthValue(int value) { widthBox->setValue(value); }
void PropPanel::setHeightValue(int value) { heightBox->setValue(value); }
void PropPanel::setRotationValue(int value) { rotationBox->setValue(value); }
void PropPanel::setLayerValue(int value) { layerBox->setValue(value); }
int PropPanel::refPointValue() const { return refSelector->refPoint(); }

QGraphicsItem *PropPanel::singleSelected() const
{
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    return selected.size() == 1 ? selected.first() : nullptr;
}

void PropPanel::connectFields()
{
    if (connected)
        return;
    const QList<QGraphicsItem *> selected = scene ? scene->selectedItems() : QList<QGraphicsItem *>();
    groupConnected = !selected.isEmpty() && dynamic_cast<QGraphicsItemGroup *>(selected.first());
    wireFields(true);
}

void PropPanel::disconnectFields()
{
    if (!connected)
        return;
    wireFields(false);
    groupConnected = false;
}

// Connects (or takes back) the fields' signals: the x, y and rotation boxes to
// the group slots while a group is shown, else to updateItem.
void PropPanel::wireFields(bool on)
{
    connected = on;
    auto wire = [this, on](auto *sender, auto signal, auto slot) {
        if (on)
            connect(sender, signal, this, slot);
        else
            disconnect(sender, signal, this, slot);
    };
    const auto changed = QOverload<int>::of(&QSpinBox::valueChanged);
    wire(widthBox, changed, &PropPanel::updateWidth);
    wire(heightBox, changed, &PropPanel::updateHeight);
    if (groupConnected) {
        wire(rotationBox, changed, &PropPanel::rotate);
        wire(xBox, changed, &PropPanel::setGroupPosX);
        wire(yBox, changed, &PropPanel::setGroupPosY);
    } else {
        for (QSpinBox *box : {rotationBox, xBox, yBox})
            wire(box, changed, &PropPanel::updateItem);
    }
    wire(layerBox, changed, &PropPanel::updateItem);
    wire(deactivateBox, &QCheckBox::stateChanged, &PropPanel::deactChanged);
    wire(hideBox, &QCheckBox::stateChanged, &PropPanel::hideChanged);
    wire(lockBox, &QCheckBox::stateChanged, &PropPanel::lockChanged);
}

void PropPanel::sceneSelectionChanged()
{
    const int count = scene ? scene->selectedItems().size() : 0;
    m_selectionMode = count == 0 ? 0 : (count == 1 ? 1 : 2);
    refresh();
}

void PropPanel::clear()
{
    m_selectionMode = 0;
    refresh();
}

void PropPanel::refresh()
{
    const bool on = m_selectionMode != 0;
    for (QCheckBox *box : {deactivateBox, lockBox, hideBox}) {
        box->setEnabled(on);
        if (!on) {
            const QSignalBlocker block(box);
            box->setChecked(false);
        }
    }
    for (QSpinBox *box : {xBox, yBox, widthBox, heightBox, rotationBox, layerBox})
        box->setEnabled(m_selectionMode == 1);
    refSelector->setMode(m_selectionMode == 0 ? RefPointOff : (m_selectionMode == 1 ? RefPointNine : RefPointEdges));
    if (m_selectionMode == 1) {
        if (!isVisible())
            return;
        QGraphicsItem *item = singleSelected();
        if (auto *group = dynamic_cast<ItemGroup *>(item))
            showGroup(group);
        else if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item))
            showItem(fileItem);
        return;
    }
    disconnectFields();
    for (QSpinBox *box : {xBox, yBox, widthBox, heightBox, rotationBox, layerBox})
        box->setValue(0);
    if (m_selectionMode == 2)
        connectFields();
}

void PropPanel::showGroup(FileItemGroup *record)
{
    auto *group = dynamic_cast<ItemGroup *>(singleSelected());
    if (m_selectionMode != 1 || !group || !record || group->id != record->id)
        return;
    disconnectFields();
    const QRectF bounds = group->boundingRect();
    widthBox->setMinimum(20);
    heightBox->setMinimum(20);
    xBox->setValue(int(int(bounds.x()) + group->pos().x()));
    yBox->setValue(int(int(bounds.y()) + group->pos().y()));
    widthBox->setValue(int(bounds.width()));
    heightBox->setValue(int(bounds.height()));
    rotationBox->setValue(int(group->angle()));
    layerBox->setValue(record->layer);
    deactivateBox->setChecked(record->deactivated);
    lockBox->setChecked(record->locked);
    hideBox->setChecked(!record->visible);
    connectFields();
}

void PropPanel::showItem(GraphicsFileItem *item)
{
    auto *selected = dynamic_cast<GraphicsFileItem *>(singleSelected());
    if (m_selectionMode != 1 || !selected || !item || selected->id != item->id)
        return;
    disconnectFields();
    item->reloadRowFromDocument();
    widthBox->setMinimum(0);
    heightBox->setMinimum(0);
    if (proppanelHasPoints(*item)) {
        const QRect bounds = propPanelPointBounds(*item);
        xBox->setValue(bounds.x());
        yBox->setValue(bounds.y());
        widthBox->setValue(bounds.width());
        heightBox->setValue(bounds.height());
        rotationBox->setValue(0);
    } else {
        xBox->setValue(item->left);
        yBox->setValue(item->top);
        widthBox->setValue(item->width);
        heightBox->setValue(item->height);
        rotationBox->setValue(item->angle);
    }
    layerBox->setValue(item->layer);
    deactivateBox->setChecked(item->deactivated);
    lockBox->setChecked(item->locked);
    hideBox->setChecked(!item->visible);
    connectFields();
}

void PropPanel::updateItem()
{
    if (m_selectionMode != 1)
        return;
    QGraphicsItem *selected = singleSelected();
    if (auto *item = dynamic_cast<GraphicsFileItem *>(selected)) {
        FileItem row = ScrivoFile::selectItemsById(item->id);
        if (row.id != item->id)
            return;
        row.width = widthBox->value();
        row.height = heightBox->value();
        row.layer = layerBox->value();
        row.left = xBox->value();
        row.top = yBox->value();
        row.angle = rotationBox->value();
        row.refPoint = refSelector->refPoint();
        applyRowToItem(row, item);
    } else if (auto *group = dynamic_cast<ItemGroup *>(selected)) {
        const int layer = layerBox->value();
        if (ScrivoFile *doc = currentDocument())
            doc->setGroupLayer(group->id, layer);
        if (scene)
            for (QGraphicsItem *other : scene->items())
                if (auto *same = dynamic_cast<ItemGroup *>(other); same && same->id == group->id)
                    same->layer = layer;
        group->setZValue(layer);
    }
}

void PropPanel::updateWidth()
{
    updateSize(true);
}

void PropPanel::updateHeight()
{
    updateSize(false);
}

void PropPanel::updateSize(bool horizontal)
{
    if (m_selectionMode != 1)
        return;
    QGraphicsItem *selected = singleSelected();
    auto *item = dynamic_cast<GraphicsFileItem *>(selected);
    if (!item) {
        resizeGroup();
        return;
    }
    FileItem row = ScrivoFile::selectItemsById(item->id);
    if (row.id != item->id)
        return;
    const QRect old = proppanelHasPoints(*item) ? propPanelPointBounds(*item)
                                                 : QRect(item->left, item->top, item->width, item->height);
    row.width = widthBox->value();
    row.height = heightBox->value();
    row.layer = layerBox->value();
    row.angle = rotationBox->value();
    row.refPoint = refSelector->refPoint();
    const int r = refSelector->refPoint();
    if (horizontal) {
        row.top = yBox->value();
        row.left = propPanelKeptEdge(r, true, old.left(), old.width(), row.width);
    } else {
        row.left = xBox->value();
        row.top = propPanelKeptEdge(r, false, old.top(), old.height(), row.height);
    }
    applyRowToItem(row, item);
    if (horizontal)
        xBox->setValue(row.left);
    else
        yBox->setValue(row.top);
}

void PropPanel::resizeGroup()
{
    auto *group = dynamic_cast<QGraphicsItemGroup *>(singleSelected());
    if (!group)
        return;
    const int r = refSelector->refPoint();
    auto *resizer = new ItemResizer(group, false);
    const double oldWidth = resizer->geometry(false).width();
    int handle = 5;
    bool keepCentre = false;
    // Rounded, not truncated: a width scaled by an earlier resize lies a hair
    // below its whole number, and truncated it would take a typed height
    // for a typed width.
    if (qRound(oldWidth) == widthBox->value()) {
        handle = r <= 2 ? 2 : (r >= 6 && r <= 8 ? 8 : 5);
    } else if (r == 2 || r == 5 || r == 8) {
        handle = 1;
    } else if (r == 1 || r == 4 || r == 7) {
        keepCentre = true;
    }
    resizer->begin(Qt::NoModifier, false, handle);
    resizer->resizeTo(widthBox->value(), heightBox->value(), handle);
    resizer->finish(nullptr, false);
    delete resizer;
    if (keepCentre) {
        const double newWidth = groupContentRect(group).width();
        group->setPos(group->pos().x() + (oldWidth - newWidth) * 0.5, group->pos().y());
    }
}

void PropPanel::rotate()
{
    auto *group = dynamic_cast<ItemGroup *>(singleSelected());
    if (!group)
        return;
    group->ensureTransformFrame();
    if (ItemTransformFrame *frame = group->transformFrame())
        if (ItemRotator *rotator = frame->rotator())
            rotator->rotateTo(rotationBox->value(), false);
}

void PropPanel::setGroupPosX()
{
    auto *group = dynamic_cast<ItemGroup *>(singleSelected());
    if (group)
        group->setPos(xBox->value() - group->boundingRect().x(), group->pos().y());
}

void PropPanel::setGroupPosY()
{
    auto *group = dynamic_cast<ItemGroup *>(singleSelected());
    if (group)
        group->setPos(group->pos().x(), yBox->value() - group->boundingRect().y());
}

// A flag box changed: a group selected first changes alone, else every
// selected page item does; nothing while nothing is selected.
void PropPanel::applyFlag(const std::function<void(ItemGroup *)> &toGroup,
                          const std::function<void(GraphicsFileItem *)> &toItem)
{
    if (m_selectionMode == 0 || !scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    if (selected.isEmpty())
        return;
    if (auto *group = dynamic_cast<ItemGroup *>(selected.first())) {
        toGroup(group);
        return;
    }
    for (QGraphicsItem *item : selected)
        if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item))
            toItem(fileItem);
}

void PropPanel::deactChanged(int state)
{
    applyFlag(
        [state](ItemGroup *group) {
            if (ScrivoFile *doc = currentDocument())
                doc->setGroupDeactivated(group->id, state != 0);
            group->deactivated = state != 0;
        },
        [state](GraphicsFileItem *item) { item->writeDeactivated(state == 2); });
}

void PropPanel::lockChanged(int state)
{
    applyFlag(
        [state](ItemGroup *group) {
            if (ScrivoFile *doc = currentDocument())
                doc->setGroupLocked(group->id, state != 0);
            group->locked = state != 0;
        },
        [state](GraphicsFileItem *item) {
            if (state == 2)
                item->doLock();
            else
                item->doUnlock();
        });
}

void PropPanel::hideChanged(int state)
{
    applyFlag(
        [state](ItemGroup *group) {
            // The group's row keeps its flag; its members' rows change.
            group->visible = state == 0;
            for (QGraphicsItem *child : group->childItems())
                if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(child))
                    fileItem->setItemVisible(state == 0);
        },
        [state](GraphicsFileItem *item) { item->setItemVisible(state != 2); });
}

void PropPanel::refPointChanged(int direction)
{
    if (m_selectionMode != 2 || !scene)
        return;
    QList<GraphicsFileItem *> items;
    for (QGraphicsItem *item : scene->selectedItems())
        if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item))
            items << fileItem;
    if (items.size() < 2 || direction == 4)
        return;
    int smallestLeft = INT_MAX, smallestTop = INT_MAX;
    int largestRight = INT_MIN, largestBottom = INT_MIN;
    for (GraphicsFileItem *item : qAsConst(items)) {
        const QRect box = proppanelBox(*item);
        smallestLeft = qMin(smallestLeft, box.left());
        smallestTop = qMin(smallestTop, box.top());
        largestRight = qMax(largestRight, box.left() + box.width());
        largestBottom = qMax(largestBottom, box.top() + box.height());
    }
    const int column = direction % 3;
    const int row = direction / 3;
    for (GraphicsFileItem *item : qAsConst(items)) {
        FileItem stored = ScrivoFile::selectItemsById(item->id);
        if (stored.id != item->id)
            continue;
        const QRect box = proppanelBox(*item);
        if (proppanelHasPoints(stored)) {
            stored.width = box.width();
            stored.height = box.height();
            stored.left = box.left();
            stored.top = box.top();
        }
        if (column == 0)
            stored.left = smallestLeft;
        else if (column == 2)
            stored.left = largestRight - box.width();
        if (row == 0)
            stored.top = smallestTop;
        else if (row == 2)
            stored.top = largestBottom - box.height();
        applyRowToItem(stored, item);
    }
}

void PropPanel::applyRowToItem(const FileItem &row, GraphicsFileItem *item)
{
    item->applyRow(row, true);
    auto *picture = dynamic_cast<ImageItem *>(item);
    SvgTextItem *overlay = picture ? findSvgTextOverlay(picture) : nullptr;
    ScrivoFile *doc = currentDocument();
    if (!overlay || !doc)
        return;
    if ((row.left != overlay->left || row.top != overlay->top) && !overlay->ignoreMove) {
        overlay->left = row.left;
        overlay->top = row.top;
        overlay->setPos(row.left, row.top);
        doc->setItemPos(overlay->id, row.left, row.top);
    }
    if (row.width != overlay->width || row.height != overlay->height) {
        overlay->rescaleToSize(row.width, row.height);
        overlay->width = row.width;
        overlay->height = row.height;
        overlay->zoom = overlay->zoomRatioText();
        doc->setItemSize(overlay->id, row.width, row.height);
        doc->setItemZoom(overlay->id, overlay->zoom);
    }
}

bool PropPanel::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        event->accept();
        // The window shows the page through the program's help hook.
        requestHelpPage(QStringLiteral("pages/prop.html#prop_panel"));
        return true;
    }
    return QToolBar::event(event);
}

} // namespace zt
