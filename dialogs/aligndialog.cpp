/*
 * Gives the selected items of a scene one size and lines them up or spreads them. showEvent fills
 * the size boxes with the selection's average; on_butOK_clicked works on a list of units, one per
 * selected item or group. A unit carries the record of where it was and a working rectangle that
 * resizing and alignment change, and the last step moves the items accordingly. Places and sizes
 * of page items go to the document and to the item's own fields, which are then compared with the
 * stored row to take back what the document refused.
 */
#include "dialogs/aligndialog.h"
#include "dialogs/dialogwindowhost.h"

#include "common/tables/balancedsorttreeintint.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/text/textitem.h"
#include "scene/scenehost.h"
#include "scene/shapes/pointitem.h"
#include "scene/shapes/arcitem.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGraphicsScene>
#include <QGraphicsWebView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebPage>
#include <climits>
#include <cmath>
#include <vector>

namespace zt {

namespace {

int aligndialogRound(double value)
{
    return int(std::round(value));
}

int aligndialogRoundUp(double value)
{
    return int(std::floor(value + 0.5));
}

// A floating rectangle as the integer rectangle that covers it.
FileItem aligndialogCovering(const QRectF &r)
{
    // The edges are rounded outwards and the width follows from them: x 1.5 and width 2 give left
    // 1 and right edge 4, so width 3.
    FileItem record;
    record.left = int(std::floor(r.x()));
    record.top = int(std::floor(r.y()));
    record.width = int(std::ceil(r.x() + r.width())) - record.left;
    record.height = int(std::ceil(r.y() + r.height())) - record.top;
    return record;
}

// The rectangle of a drawn shape in the scene, which its row's rectangle does
// not follow: a polygon or another path by its own bounds at its scene
// position, an arc by its box. False for every other item.
bool aligndialogShapeRect(QGraphicsItem *item, QRectF &rect)
{
    if (auto *arc = dynamic_cast<ArcItem *>(item)) {
        rect = arc->rectInScene();
        return true;
    }
    // Only the scene position is added, so a rotation or scaling of the item is not part of the
    // rectangle.
    if (auto *polygon = dynamic_cast<PolyItem *>(item)) {
        rect = polygon->polygon().boundingRect().translated(item->scenePos());
        return true;
    }
    if (auto *path = dynamic_cast<QGraphicsPathItem *>(item); path && dynamic_cast<GraphicsFileItem *>(item)) {
        rect = path->path().boundingRect().translated(item->scenePos());
        return true;
    }
    return false;
}

// A polygon or a polyline keeps its place in its points: moved or scaled, it
// stores them again.
bool aligndialogIsPointShape(QGraphicsItem *item)
{
    return dynamic_cast<PolyItem *>(item) || dynamic_cast<PolyLineItem *>(item);
}

void aligndialogSavePoints(QGraphicsItem *item)
{
    if (auto *polygon = dynamic_cast<PolyItem *>(item))
        polygon->saveRegion();
    else if (auto *line = dynamic_cast<PolyLineItem *>(item))
        line->saveRegion();
}

// The points of a polygon or polyline, each scaled about the shape's origin.
void aligndialogScalePoints(QGraphicsItem *item, double xf, double yf)
{
    // The item must be a polygon or a polyline, as aligndialogIsPointShape tells, because line is
    // used unchecked when polygon is null. With the factors 2 and 0.5 the point (10, 4) becomes
    // (20, 2).
    auto *polygon = dynamic_cast<PolyItem *>(item);
    auto *line = dynamic_cast<PolyLineItem *>(item);
    QPolygonF points = polygon ? polygon->polygon() : QPolygonF(line->points().toVector());
    for (QPointF &point : points)
        point = QPointF(point.x() * xf, point.y() * yf);
    if (polygon)
        polygon->setPolygon(points);
    else
        line->setPolygon(points.toList());
}

// right and bottom are the last pixels inside: left 10 and width 5 give right 14. The span in
// on_butOK_clicked uses left + width, one more, which its formulas take back.
AlignDialog::WorkRect aligndialogWork(const FileItem &record)
{
    AlignDialog::WorkRect rect;
    rect.left = record.left;
    rect.top = record.top;
    rect.right = record.left + record.width - 1;
    rect.bottom = record.top + record.height - 1;
    return rect;
}

// The document shows a page item its row again when it refused what the item
// now shows (another user's row).
void aligndialogTakeBackIfRefused(GraphicsFileItem *item)
{
    if (!item || item->id < 1 || !currentDocument())
        return;
    const FileItem stored = ScrivoFile::selectItemsById(item->id);
    // A row that ignores moves is not compared: aligndialogPlace has moved its item without
    // storing the place, so a difference is expected.
    if (stored.id != item->id || stored.ignoreMove)
        return;
    // Compared with the item's fields, which aligndialogPlace and resizeItem set to the wanted
    // values whether or not the document took them.
    if (stored.left == item->left && stored.top == item->top && stored.width == item->width
        && stored.height == item->height)
        return;
    item->applyRow(stored, false);
    item->reloadRowFromDocument();
    // Rows hold scene coordinates, but setPos() counts from the parent, so a member that is back
    // in its group needs them converted.
    QGraphicsItem *g = item->graphicsItem();
    if (g->parentItem())
        g->setPos(g->parentItem()->mapFromScene(QPointF(stored.left, stored.top)));
    else
        g->setPos(stored.left, stored.top);
}

// Places a page item's top-left corner and stores it (unless its row ignores
// moves); the item notes what was written.
void aligndialogPlace(QGraphicsItem *item, GraphicsFileItem *file, int left, int top, bool ignoreMove)
{
    // setPos() counts from the parent while the stored place is in scene coordinates, so a group
    // member must be taken out of its group before the call. An item whose row ignores moves keeps
    // its old left and top fields.
    item->setPos(left, top);
    if (!file || ignoreMove || file->id < 1)
        return;
    if (ScrivoFile *document = currentDocument())
        document->setItemPos(file->id, left, top);
    file->left = left;
    file->top = top;
}

// The indexes of the keys in the order of the program's sort tree: the last
// index goes in first, then the first to the second-to-last, which fixes the
// order of equal keys.
QList<int> aligndialogSortedByKey(const QList<int> &keys)
{
    const int n = keys.size();
    std::vector<BalancedSortTreeIntInt> rows;
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        rows.emplace_back(keys[i], i);
    // The tree takes its rows in the order 0, n - 1, n - 2, ..., 1: reversed
    // rows give the last unit first and then the others from the first on.
    std::vector<BalancedSortTreeData *> pointers;
    for (int i = n - 1; i >= 0; --i)
        pointers.push_back(&rows[size_t(i)]);
    // With four units the pointers run 3, 2, 1, 0, and the tree inserts the units 3, 0, 1, 2.
    // sort() rearranges the pointers themselves, from which the order is read back.
    BalancedSortTree::sort(pointers.data(), n, 0);
    QList<int> order;
    for (BalancedSortTreeData *row : pointers)
        order << static_cast<BalancedSortTreeIntInt *>(row)->value;
    return order;
}

} // namespace

void Ui_AlignDialog::setupUi(QDialog *dialog)
{
    dialog->resize(456, 397);
    dialog->setWindowTitle(QCoreApplication::translate("AlignDialog", "Zarovnat"));
    auto *main = new QVBoxLayout(dialog);
    auto *boxes = new QHBoxLayout;
    main->addLayout(boxes);

    // Radio buttons exclude each other among the children of one parent, so the two group boxes
    // give two independent choices.
    const auto radio = [](QGroupBox *box, QVBoxLayout *layout, const char *name, const char *text) {
        auto *button = new QRadioButton(QCoreApplication::translate("AlignDialog", text), box);
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
        return button;
    };
    groupBoxHor = new QGroupBox(QCoreApplication::translate("AlignDialog", "Vodorovně"), dialog);
    groupBoxHor->setObjectName(QStringLiteral("groupBoxHor"));
    auto *hor = new QVBoxLayout(groupBoxHor);
    rbhN = radio(groupBoxHor, hor, "rbhN", "Nezarovnávat");
    rbhE = radio(groupBoxHor, hor, "rbhE", "Rozmístit");
    rbhL = radio(groupBoxHor, hor, "rbhL", "Doleva");
    rbhC = radio(groupBoxHor, hor, "rbhC", "Na střed");
    rbhR = radio(groupBoxHor, hor, "rbhR", "Doprava");
    rbhN->setChecked(true);
    boxes->addWidget(groupBoxHor);

    groupBoxVert = new QGroupBox(QCoreApplication::translate("AlignDialog", "Svisle"), dialog);
    groupBoxVert->setObjectName(QStringLiteral("groupBoxVert"));
    auto *vert = new QVBoxLayout(groupBoxVert);
    rbvN = radio(groupBoxVert, vert, "rbvN", "Nezarovnávat");
    rbvE = radio(groupBoxVert, vert, "rbvE", "Rozmístit");
    rbvT = radio(groupBoxVert, vert, "rbvT", "Nahoru");
    rbvC = radio(groupBoxVert, vert, "rbvC", "Na střed");
    rbvB = radio(groupBoxVert, vert, "rbvB", "Dolů");
    rbvN->setChecked(true);
    boxes->addWidget(groupBoxVert);

    auto *size = new QGridLayout;
    main->addLayout(size);
    cbChngSize = new QCheckBox(QCoreApplication::translate("AlignDialog", "Změnit velikost"), dialog);
    cbChngSize->setObjectName(QStringLiteral("cbChngSize"));
    cbKeepAspectRatio = new QCheckBox(QCoreApplication::translate("AlignDialog", "Zachovat poměr stran"), dialog);
    cbKeepAspectRatio->setObjectName(QStringLiteral("cbKeepAspectRatio"));
    // Checked before the slots are connected, so nothing runs yet. It is disabled until a change
    // of size is asked for, but its state already counts.
    cbKeepAspectRatio->setChecked(true);
    cbKeepAspectRatio->setEnabled(false);
    label = new QLabel(QCoreApplication::translate("AlignDialog", "Šířka"), dialog);
    label->setObjectName(QStringLiteral("label"));
    label_2 = new QLabel(QCoreApplication::translate("AlignDialog", "Výška"), dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sbWidth = new QSpinBox(dialog);
    sbWidth->setObjectName(QStringLiteral("sbWidth"));
    sbHeight = new QSpinBox(dialog);
    sbHeight->setObjectName(QStringLiteral("sbHeight"));
    for (QSpinBox *box : {sbWidth, sbHeight}) {
        box->setRange(1, 9999);
        box->setValue(1);
        box->setEnabled(false);
    }
    size->addWidget(cbChngSize, 0, 0);
    size->addWidget(cbKeepAspectRatio, 0, 1, 1, 2);
    size->addWidget(label, 1, 0);
    size->addWidget(sbWidth, 1, 1);
    size->addWidget(label_2, 2, 0);
    size->addWidget(sbHeight, 2, 1);

    auto *buttons = new QHBoxLayout;
    main->addLayout(buttons);
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    // The window's on-screen keyboard button, shown in tablet mode.
    setupDialogKeybButton(keybButton, false);
    buttons->addWidget(keybButton);
    buttons->addStretch();
    butOK = new QPushButton(QCoreApplication::translate("AlignDialog", "Ok"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    butCancel = new QPushButton(QCoreApplication::translate("AlignDialog", "Zrušit"), dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    // Comes last because it connects slots to the children that exist by then, by their object
    // names: on_butOK_clicked needs a child named butOK.
    QMetaObject::connectSlotsByName(dialog);
}

// One selected item as the dialog handles it.
struct AlignDialog::Unit {
    // PageItem units and group members can have a row in the document; the two plain kinds are
    // moved and resized on the screen alone.
    enum Kind { PageItem, PlainRect, PlainPixmap, Group };
    QGraphicsItem *item = nullptr;
    Kind kind = PageItem;
    GraphicsFileItem *file = nullptr;
    ItemGroup *group = nullptr;
    // Where the unit was, in scene pixels. Its id is -1 when no row was found or the unit is not a
    // page item, and resizeItem then stores nothing. A polygon, polyline or arc that step 2
    // resizes gets it taken anew.
    FileItem record;
    // A group's members with their records.
    QList<QPair<GraphicsFileItem *, FileItem>> children;
    // Where the unit shall be, changed by steps 2 to 5. Its distance from record is the move still
    // to be made, so the two must start out equal.
    WorkRect rect;
};

AlignDialog::AlignDialog(QGraphicsScene *scene, QWidget *parent)
    : QDialog(parent), ui(new Ui_AlignDialog), m_help(QStringLiteral("pages/editmenu.html#align")), m_scene(scene)
{
    ui->setupUi(this);
}

AlignDialog::~AlignDialog()
{
    delete ui;
}

bool AlignDialog::event(QEvent *event)
{
    m_help.handleEvent(event);
    // showEvent sets state 2 for a selection with nothing to align; the message comes with the
    // close event posted there.
    if (event->type() == QEvent::Close && m_state == 2)
        QMessageBox::information(this, tr("Zarovnat není co"), tr("Není vybrána žádná položka."), QMessageBox::Ok);
    return QDialog::event(event);
}

void AlignDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    double width = 0;
    double height = 0;
    int counted = 0;
    bool pointSeen = false;
    // The stored row counts when the document has one, recognised by its id; otherwise the item's
    // own fields do.
    const auto rowSize = [](GraphicsFileItem *file) {
        const FileItem row = ScrivoFile::selectItemsById(file->id);
        return row.id == file->id ? QSizeF(row.width, row.height) : QSizeF(file->width, file->height);
    };
    if (m_scene) {
        for (QGraphicsItem *item : m_scene->selectedItems()) {
            if (dynamic_cast<PointItem *>(item)) {
                // A point has no size of its own to offer.
                pointSeen = true;
            } else if (auto *file = dynamic_cast<GraphicsFileItem *>(item)) {
                QRectF shape;
                const QSizeF s = aligndialogShapeRect(item, shape) ? shape.size() : rowSize(file);
                width += s.width();
                height += s.height();
                ++counted;
            } else if (auto *group = dynamic_cast<ItemGroup *>(item)) {
                QRectF united;
                for (QGraphicsItem *child : group->childItems())
                    if (auto *member = dynamic_cast<GraphicsFileItem *>(child)) {
                        if (auto *arc = dynamic_cast<ArcItem *>(child)) {
                            united |= arc->arcRect().translated(arc->pos());
                        } else if (QRectF shape; aligndialogShapeRect(child, shape)) {
                            // A drawn member counts with its own size about its position.
                            const QPointF at = child->scenePos();
                            united |= QRectF(at.x() - shape.width() / 2, at.y() - shape.height() / 2, shape.width(),
                                             shape.height());
                        } else {
                            const FileItem row = ScrivoFile::selectItemsById(member->id);
                            united |= QRectF(row.left, row.top, row.width, row.height);
                        }
                    }
                if (group->childItems().isEmpty())
                    continue;
                width += united.width();
                height += united.height();
                ++counted;
            } else if (auto *rect = dynamic_cast<QGraphicsRectItem *>(item)) {
                width += rect->rect().width();
                height += rect->rect().height();
                ++counted;
            } else if (auto *pixmap = dynamic_cast<QGraphicsPixmapItem *>(item)) {
                width += pixmap->sceneBoundingRect().width();
                height += pixmap->sceneBoundingRect().height();
                ++counted;
            }
        }
    }
    // Points can still be aligned, so the dialog stays open and the size boxes are left as they
    // are.
    if (counted == 0 && pointSeen)
        return;
    if (counted == 0) {
        m_state = 2;
        // Posted, not called, so that the window closes after this show event has been dealt with;
        // the event queue owns and deletes the event.
        QCoreApplication::postEvent(this, new QCloseEvent);
        return;
    }
    // At least 1, as the boxes start there and followAspect divides by the width. Widths of 100
    // and 201 average to 150.5, shown as 151.
    m_averageWidth = std::max(1, aligndialogRound(width / counted));
    m_averageHeight = std::max(1, aligndialogRound(height / counted));
    if (ui->sbWidth->maximum() < m_averageWidth)
        ui->sbWidth->setMaximum(m_averageWidth);
    if (ui->sbHeight->maximum() < m_averageHeight)
        ui->sbHeight->setMaximum(m_averageHeight);
    // The averages must be set by now, because this change can run followAspect, which reads them.
    // With the width at its average it gives the average height as well.
    ui->sbWidth->setValue(m_averageWidth);
    ui->sbHeight->setValue(m_averageHeight);
}

void AlignDialog::on_butCancel_clicked()
{
    close();
}

void AlignDialog::on_cbChngSize_stateChanged(int)
{
    // The height can be typed only when the ratio is not kept, since it is otherwise worked out
    // from the width.
    const bool change = ui->cbChngSize->isChecked();
    ui->sbWidth->setEnabled(change);
    ui->cbKeepAspectRatio->setEnabled(change);
    ui->sbHeight->setEnabled(change && !ui->cbKeepAspectRatio->isChecked());
}

void AlignDialog::on_cbKeepAspectRatio_stateChanged(int)
{
    ui->sbHeight->setEnabled(ui->cbChngSize->isChecked() && !ui->cbKeepAspectRatio->isChecked());
    if (ui->cbKeepAspectRatio->isChecked())
        followAspect();
}

void AlignDialog::on_sbWidth_valueChanged(int)
{
    if (ui->cbKeepAspectRatio->isChecked())
        followAspect();
}

void AlignDialog::followAspect()
{
    if (m_averageWidth <= 0 || m_averageHeight <= 0)
        return;
    // With an average of 200 by 100, a width of 300 gives the height 150. The box limits the
    // result to its range.
    ui->sbHeight->setValue(aligndialogRound(double(m_averageHeight) * ui->sbWidth->value() / m_averageWidth));
}

// Resizes one item and writes the new size into rect, whose top left corner stays; the callers
// settle the place afterwards. With keep, the height is worked out and h is at most a fallback. An
// id of -1 leaves the document alone. False means that nothing was changed, and the callers then
// must not count the unit as resized.
bool AlignDialog::resizeItem(QGraphicsItem *item, int id, WorkRect &rect, int w, int h, bool keep)
{
    const int wd = rect.width();
    const int wh = rect.height();
    // A size of 100 by 50 brought to width 150 gives 75. Without a width there is no ratio, and
    // the given height stands.
    const auto keptHeight = [&]() { return wd != 0 ? aligndialogRound(double(w) * wh / wd) : h; };
    if (auto *web = dynamic_cast<QGraphicsWebView *>(item)) {
        if (keep)
            h = aligndialogRound(web->boundingRect().height());
        if (web->page())
            web->page()->setPreferredContentsSize(QSize(w, 1));
        // A text laid out by word positions gets them made for its new width,
        // stored with its source and size.
        auto *text = dynamic_cast<TextItem *>(item);
        // Entered only for a stored text whose width changes and whose words could be placed anew.
        // Source and size are stored in one call, so the function returns before setItemSize
        // below.
        if (id != -1 && text && text->width != w && text->rewrapWordPositions(w)) {
            // With isAbsPosText() the height is measured after the new line breaks and replaces
            // the asked one, with or without keep.
            SceneHost *host = sceneHost();
            if (host && host->isAbsPosText())
                h = aligndialogRound(text->boundingRect().height());
            rect.right = rect.left + w - 1;
            rect.bottom = rect.top + h - 1;
            if (ScrivoFile *document = currentDocument()) {
                QString source = text->src;
                document->setItemSourceAndSize(id, text->home, source, text->src2, w, h);
            }
            text->width = w;
            text->height = h;
            return true;
        }
    } else if (auto *r = dynamic_cast<QGraphicsRectItem *>(item)) {
        if (keep)
            h = keptHeight();
        // The rectangle keeps its own origin, while an ellipse and a line are set to start at the
        // item's point 0,0.
        r->setRect(r->rect().x(), r->rect().y(), w, h);
        r->update();
    } else if (auto *e = dynamic_cast<QGraphicsEllipseItem *>(item)) {
        if (keep)
            h = keptHeight();
        e->setRect(0, 0, w, h);
    } else if (auto *l = dynamic_cast<QGraphicsLineItem *>(item)) {
        if (keep)
            h = keptHeight();
        l->setLine(0, 0, w, h);
    } else {
        // A scale factor cannot be formed from a width of 0, so such an item is refused and stays
        // as it was.
        if (wd == 0)
            return false;
        if (keep)
            h = keptHeight();
        // An item of no height is not stretched upwards from nothing.
        if (wh == 0)
            h = 0;
        auto *file = dynamic_cast<GraphicsFileItem *>(item);
        if (file && file->resizesInPixels()) {
            file->resizeToPixels(w, h);
        } else {
            // The factor is relative to the present size and is combined with the transform the
            // item already has: from 100 to 150 pixels it is 1.5.
            const double sy = wh != 0 ? double(h) / wh : 1.0;
            item->setTransform(QTransform::fromScale(double(w) / wd, sy), true);
        }
    }
    rect.right = rect.left + w - 1;
    rect.bottom = rect.top + h - 1;
    if (id == -1)
        return true;
    if (ScrivoFile *document = currentDocument())
        document->setItemSize(id, w, h);
    if (auto *file = dynamic_cast<GraphicsFileItem *>(item)) {
        file->width = w;
        file->height = h;
    }
    return true;
}

// Works in numbered steps whose order matters: the span is measured before the resizing, the sizes
// are settled before the alignment, and the final moves are made and stored last. Alignment
// changes only the working rectangles, so both directions are worked out before step 6 moves an
// item.
void AlignDialog::on_butOK_clicked()
{
    if (!m_scene) {
        accept();
        return;
    }
    // 1. The units, their records and the span of the selection.
    QList<Unit> units;
    for (QGraphicsItem *item : m_scene->selectedItems()) {
        Unit unit;
        unit.item = item;
        if (auto *file = dynamic_cast<GraphicsFileItem *>(item)) {
            unit.kind = Unit::PageItem;
            unit.file = file;
            unit.record = ScrivoFile::selectItemsById(file->id);
            // An item without a row is described by its own fields; the id -1 keeps resizeItem
            // from storing a size for it.
            if (unit.record.id != file->id) {
                unit.record = static_cast<const FileItem &>(*file);
                unit.record.id = -1;
            }
            QRectF shape;
            if (aligndialogShapeRect(item, shape)) {
                const FileItem covering = aligndialogCovering(shape);
                unit.record.left = covering.left;
                unit.record.top = covering.top;
                unit.record.width = covering.width;
                unit.record.height = covering.height;
            }
        } else if (auto *group = dynamic_cast<ItemGroup *>(item)) {
            if (group->childItems().isEmpty())
                continue;
            unit.kind = Unit::Group;
            unit.group = group;
            QRect united;
            // Children that are not page items do not enter the list, so they count neither for
            // the group's rectangle nor in the scaling and the moves below.
            for (QGraphicsItem *child : group->childItems()) {
                auto *member = dynamic_cast<GraphicsFileItem *>(child);
                if (!member)
                    continue;
                FileItem row = ScrivoFile::selectItemsById(member->id);
                if (row.id != member->id)
                    row = static_cast<const FileItem &>(*member);
                // A drawn member's place is in its points or its box, not in its row.
                QRectF shape;
                if (aligndialogShapeRect(child, shape)) {
                    const FileItem covering = aligndialogCovering(shape);
                    row.left = covering.left;
                    row.top = covering.top;
                    row.width = covering.width;
                    row.height = covering.height;
                }
                unit.children.append({member, row});
                united |= QRect(row.left, row.top, row.width, row.height);
            }
            if (unit.children.isEmpty())
                continue;
            unit.record.left = united.left();
            unit.record.top = united.top();
            unit.record.width = united.width();
            unit.record.height = united.height();
        } else if (auto *rect = dynamic_cast<QGraphicsRectItem *>(item)) {
            unit.kind = Unit::PlainRect;
            // rect() is in the item's own coordinates, so its origin and the position add up: a
            // rectangle with x 5 at position 30 has left 35.
            unit.record.left = aligndialogRound(rect->rect().x() + rect->pos().x());
            unit.record.top = aligndialogRound(rect->rect().y() + rect->pos().y());
            unit.record.width = aligndialogRound(rect->rect().width());
            unit.record.height = aligndialogRound(rect->rect().height());
        } else if (auto *pixmap = dynamic_cast<QGraphicsPixmapItem *>(item)) {
            unit.kind = Unit::PlainPixmap;
            const QRectF r = pixmap->sceneBoundingRect();
            unit.record.ignoreMove = true;
            unit.record.left = aligndialogRound(r.x());
            unit.record.top = aligndialogRound(r.y());
            unit.record.width = aligndialogRound(r.width());
            unit.record.height = aligndialogRound(r.height());
        } else {
            continue;
        }
        if (unit.kind != Unit::PageItem)
            unit.record.id = -1;
        unit.rect = aligndialogWork(unit.record);
        units.append(unit);
    }
    const int n = units.size();
    if (n == 0) {
        accept();
        return;
    }
    // spanRight and spanBottom lie one past the last pixel: units at 10 to 29 and 50 to 89 give
    // the span 10 to 90.
    int spanLeft = INT_MAX, spanTop = INT_MAX, spanRight = INT_MIN, spanBottom = INT_MIN;
    for (const Unit &unit : qAsConst(units)) {
        spanLeft = std::min(spanLeft, unit.record.left);
        spanTop = std::min(spanTop, unit.record.top);
        spanRight = std::max(spanRight, unit.record.left + unit.record.width);
        spanBottom = std::max(spanBottom, unit.record.top + unit.record.height);
    }

    // 2. One common size.
    const int W = ui->sbWidth->value();
    const int H = ui->sbHeight->value();
    const bool keep = ui->cbKeepAspectRatio->isChecked();
    bool changed = false;
    if (ui->cbChngSize->isChecked()) {
        for (int i = n - 1; i >= 0; --i) {
            Unit &unit = units[i];
            // Points keep their size; they take part in the alignment only.
            if (unit.kind == Unit::PageItem && dynamic_cast<PointItem *>(unit.item))
                continue;
            if (unit.kind == Unit::Group) {
                // The old corner and size are copied first, and the members are scaled from this
                // corner by common factors. A group 200 wide with W at 300 gives xf 1.5, and with
                // keep yf is 1.5 too.
                const int gw = unit.record.width;
                const int gh = unit.record.height;
                const int gl = unit.record.left;
                const int gt = unit.record.top;
                // A direction in which the group has no size is left as it is.
                const double xf = gw != 0 ? double(W) / gw : 1.0;
                const double yf = keep ? xf : (gh != 0 ? double(H) / gh : 1.0);
                for (auto &child : unit.children) {
                    GraphicsFileItem *member = child.first;
                    QGraphicsItem *g = member->graphicsItem();
                    FileItem &row = child.second;
                    // Out of the group the item's position is a scene position, which the
                    // calculations below and the stored row need. Each branch must put the member
                    // back with addToGroup.
                    unit.group->removeFromGroup(g);
                    if (aligndialogIsPointShape(g)) {
                        // Its points scaled about its own origin, the origin scaled from the group's corner.
                        aligndialogScalePoints(g, xf, yf);
                        const QPointF at = g->scenePos();
                        // With the group's corner at 100, an origin at 140 and the factor 1.5, the
                        // new origin is 100 + 40 * 1.5 = 160.
                        g->setPos(gl + (at.x() - gl) * xf, gt + (at.y() - gt) * yf);
                        aligndialogSavePoints(g);
                        unit.group->addToGroup(g);
                        continue;
                    }
                    if (auto *arc = dynamic_cast<ArcItem *>(g)) {
                        // Read before scaleRadius changes the box. Only xf acts on the radius; yf
                        // merely helps to place the corner.
                        const QPointF corner = arc->rectInScene().topLeft();
                        arc->scaleRadius(xf);
                        arc->saveRegion();
                        const QPointF wanted(gl + (corner.x() - gl) * xf, gt + (corner.y() - gt) * yf);
                        const QPointF offset = wanted + (g->pos() - arc->rectInScene().topLeft());
                        // The distance from the group's corner is cut towards zero, not rounded:
                        // with gl at 100, an offset of 130.7 gives 130 and one of 97.5 gives 98.
                        const int left = gl + int(offset.x() - gl);
                        const int top = gt + int(offset.y() - gt);
                        aligndialogPlace(g, member, left, top, row.ignoreMove);
                        unit.group->addToGroup(g);
                        continue;
                    }
                    WorkRect r = aligndialogWork(row);
                    resizeItem(g, member->id, r, aligndialogRound(row.width * xf), aligndialogRound(row.height * yf),
                               keep);
                    // A member at 13 in a group that starts at 10, scaled by 1.5, lies 4.5 from
                    // the group's edge, which rounds up to 5 and gives 15.
                    const int left = gl + aligndialogRoundUp((row.left - gl) * xf);
                    const int top = gt + aligndialogRoundUp((row.top - gt) * yf);
                    aligndialogPlace(g, member, left, top, row.ignoreMove);
                    // Step 6 adds the group's move to this record, so it must hold the scaled
                    // place by then.
                    row.left = left;
                    row.top = top;
                    row.width = r.width();
                    row.height = r.height();
                    unit.group->addToGroup(g);
                }
                unit.group->updateTransformFrame();
                const int newWidth = gw != 0 ? W : unit.rect.width();
                const int newHeight = gh != 0 && (!keep || gw != 0) ? H : unit.rect.height();
                unit.rect.left += (unit.rect.right - unit.rect.left - newWidth + 1) >> 1;
                unit.rect.top += (unit.rect.bottom - unit.rect.top - newHeight + 1) >> 1;
                unit.rect.right = unit.rect.left + newWidth - 1;
                unit.rect.bottom = unit.rect.top + newHeight - 1;
                continue;
            }
            if (unit.kind == Unit::PageItem && aligndialogIsPointShape(unit.item)) {
                auto *polygon = dynamic_cast<PolyItem *>(unit.item);
                auto *line = dynamic_cast<PolyLineItem *>(unit.item);
                QPolygonF points = polygon ? polygon->polygon() : QPolygonF(line->points().toVector());
                const QRectF bounds = points.boundingRect();
                const double bw = bounds.width();
                const double bh = bounds.height();
                if ((bw != W && bw != 0) || (bh != H && bh != 0)) {
                    // A direction of no size keeps its points where they are.
                    const double xf = bw != 0 ? W / bw : 1.0;
                    const double yf = keep ? xf : (bh != 0 ? H / bh : 1.0);
                    aligndialogScalePoints(unit.item, xf, yf);
                    aligndialogSavePoints(unit.item);
                    unit.file->updateTransformFrame();
                    // record and rect are both taken from the new outline and start out equal
                    // again, so only an alignment will move the shape. Its points have already
                    // been saved.
                    QRectF shape;
                    aligndialogShapeRect(unit.item, shape);
                    const FileItem covering = aligndialogCovering(shape);
                    unit.record.left = covering.left;
                    unit.record.top = covering.top;
                    unit.record.width = covering.width;
                    unit.record.height = covering.height;
                    unit.rect = aligndialogWork(unit.record);
                }
                continue;
            }
            if (auto *arc = unit.kind == Unit::PageItem ? dynamic_cast<ArcItem *>(unit.item) : nullptr) {
                const QRectF box = arc->rectInScene();
                if ((box.width() != W && box.width() != 0) || (box.height() != H && box.height() != 0)) {
                    // The radius follows the width alone; H only helps to decide whether there is
                    // something to do.
                    if (box.width() != 0) {
                        arc->scaleRadius(W / box.width());
                        arc->saveRegion();
                    }
                    const FileItem covering = aligndialogCovering(arc->rectInScene());
                    // Centres the new box on the old one; changed then makes step 6 carry this out
                    // even without an alignment.
                    unit.rect.left += (unit.rect.right - unit.rect.left - covering.width + 1) >> 1;
                    unit.rect.top += (unit.rect.bottom - unit.rect.top - covering.height + 1) >> 1;
                    unit.rect.right = unit.rect.left + covering.width - 1;
                    unit.rect.bottom = unit.rect.top + covering.height - 1;
                    unit.record.left = covering.left;
                    unit.record.top = covering.top;
                    unit.record.width = covering.width;
                    unit.record.height = covering.height;
                    unit.file->updateTransformFrame();
                    changed = true;
                }
                continue;
            }
            if (unit.rect.width() == W && unit.rect.height() == H)
                continue;
            // Noted because resizeItem overwrites rect. The new size is read back from rect, since
            // with keep the height may differ from H.
            const int oldWidth = unit.rect.width();
            const int oldHeight = unit.rect.height();
            if (resizeItem(unit.item, unit.record.id, unit.rect, W, H, keep)) {
                const int newWidth = unit.rect.width();
                const int newHeight = unit.rect.height();
                // resizeItem kept the corner; this keeps the centre instead. From 100 to 60 pixels
                // left moves by 20. The shift rounds down, so from 100 to 151 it moves by -51 >> 1
                // = -26. Groups and arcs use the same formula, written with their edges.
                unit.rect.left += (oldWidth - newWidth) >> 1;
                unit.rect.top += (oldHeight - newHeight) >> 1;
                unit.rect.right = unit.rect.left + newWidth - 1;
                unit.rect.bottom = unit.rect.top + newHeight - 1;
                changed = true;
                if (unit.file)
                    unit.file->updateTransformFrame();
            }
        }
    }

    // 3.-5. Alignment of two or more units, always against the span of step 1.
    bool aligned = false;
    if (n > 1) {
        const auto moveX = [](WorkRect &r, int left) {
            const int w = r.width();
            r.left = left;
            r.right = left + w - 1;
        };
        const auto moveY = [](WorkRect &r, int top) {
            const int h = r.height();
            r.top = top;
            r.bottom = top + h - 1;
        };
        // Spaces the centres evenly, with the first and the last unit at the ends of the span. The
        // keys are doubled centres, so that odd sizes stay whole numbers: left 10 and width 5 have
        // the key 25 for the centre 12.5.
        const auto spread = [&](bool horizontal) {
            const int from = horizontal ? spanLeft : spanTop;
            const int to = horizontal ? spanRight : spanBottom;
            QList<int> keys;
            for (const Unit &unit : qAsConst(units))
                keys << (horizontal ? 2 * unit.rect.left + unit.rect.width() : 2 * unit.rect.top + unit.rect.height());
            const QList<int> order = aligndialogSortedByKey(keys);
            const auto size = [&](int index) {
                return horizontal ? units[index].rect.width() : units[index].rect.height();
            };
            const int a = size(order.first());
            const int b = size(order.last());
            // Twice the distance between neighbouring centres. A span of 0 to 100 with the sizes
            // 20, 30 and 10, in that order, gives (200 - 20 - 10) / 2 = 85.
            const double step = double(2 * (to - from) - a - b) / (n - 1);
            for (int k = 0; k < n; ++k) {
                WorkRect &r = units[order[k]].rect;
                // After enlarging, the end units may fill the span or more, which leaves no
                // distance between the centres; each unit is then centred on the span. In a span
                // of 0 to 100 a unit at 10 to 29 goes to (100 + 10 - 29 - 1) >> 1 = 40.
                if (step <= 0) {
                    const int start = horizontal ? r.left : r.top;
                    const int end = horizontal ? r.right : r.bottom;
                    const int centred = (from + to + start - end - 1) >> 1;
                    horizontal ? moveX(r, centred) : moveY(r, centred);
                } else {
                    // Twice the distance of this centre from the span's start: 20, 105 and 190 in
                    // the example of step. The starts are then 0, 38 (from 37.5) and 90, so the
                    // last unit, 10 long, ends with the span.
                    const double t = a + step * k;
                    const int start = from + aligndialogRound((t - size(order[k])) / 2);
                    horizontal ? moveX(r, start) : moveY(r, start);
                }
            }
        };
        // With spanRight at 100, a unit of width 20 aligned to the right gets left 100 - 1 - 19 =
        // 80 and its last pixel at 99. Spreading asks for three units, because two would have none
        // between them to place; with two, that choice leaves them where they are.
        if (ui->rbhL->isChecked() || ui->rbhR->isChecked() || ui->rbhC->isChecked()) {
            aligned = true;
            for (Unit &unit : units) {
                WorkRect &r = unit.rect;
                if (ui->rbhL->isChecked())
                    moveX(r, spanLeft);
                else if (ui->rbhR->isChecked())
                    moveX(r, spanRight - 1 - (r.width() - 1));
                else
                    moveX(r, (spanLeft + spanRight + r.left - r.right - 1) >> 1);
            }
        } else if (ui->rbhE->isChecked() && n >= 3) {
            aligned = true;
            spread(true);
        }
        if (ui->rbvT->isChecked() || ui->rbvB->isChecked() || ui->rbvC->isChecked()) {
            aligned = true;
            for (Unit &unit : units) {
                WorkRect &r = unit.rect;
                if (ui->rbvT->isChecked())
                    moveY(r, spanTop);
                else if (ui->rbvB->isChecked())
                    moveY(r, spanBottom - 1 - (r.height() - 1));
                else
                    moveY(r, (spanTop + spanBottom + r.top - r.bottom - 1) >> 1);
            }
        } else if (ui->rbvE->isChecked() && n >= 3) {
            aligned = true;
            spread(false);
        }
    }

    // 6. The new places, stored.
    if (aligned || changed) {
        for (int i = n - 1; i >= 0; --i) {
            Unit &unit = units[i];
            // The move still to be made: a unit recorded at 100 whose rectangle now starts at 74
            // gives dx -26.
            const int dx = unit.rect.left - unit.record.left;
            const int dy = unit.rect.top - unit.record.top;
            switch (unit.kind) {
            case Unit::Group:
                for (auto &child : unit.children) {
                    QGraphicsItem *g = child.first->graphicsItem();
                    unit.group->removeFromGroup(g);
                    if (aligndialogIsPointShape(g)) {
                        g->setPos(g->pos() + QPointF(dx, dy));
                        aligndialogSavePoints(g);
                    } else if (dynamic_cast<ArcItem *>(g)) {
                        const QPointF at = g->pos() + QPointF(dx, dy);
                        aligndialogPlace(g, child.first, aligndialogRoundUp(at.x()), aligndialogRoundUp(at.y()),
                                         child.second.ignoreMove);
                        // The row gets whole pixels; the arc itself is put back at its exact
                        // position, so that its fraction is not lost on the screen.
                        g->setPos(at);
                    } else {
                        aligndialogPlace(g, child.first, child.second.left + dx, child.second.top + dy,
                                         child.second.ignoreMove);
                    }
                    unit.group->addToGroup(g);
                }
                unit.group->updateTransformFrame();
                break;
            case Unit::PlainRect: {
                // The target less the rectangle's own origin, the reverse of how record was taken:
                // left 35 with x 5 needs position 30.
                const QRectF r = static_cast<QGraphicsRectItem *>(unit.item)->rect();
                unit.item->setPos(unit.rect.left - r.x(), unit.rect.top - r.y());
                break;
            }
            case Unit::PlainPixmap:
                // Moved by the difference, as the corner of the bounding rectangle need not be the
                // item's position.
                unit.item->setPos(unit.item->pos() + QPointF(dx, dy));
                break;
            case Unit::PageItem:
                if (aligndialogIsPointShape(unit.item)) {
                    // Its points hold its place; no position is stored.
                    unit.item->setPos(unit.item->pos() + QPointF(dx, dy));
                    aligndialogSavePoints(unit.item);
                    unit.file->updateTransformFrame();
                    break;
                }
                if (auto *arc = dynamic_cast<ArcItem *>(unit.item)) {
                    // The item's position and the corner of its box can be different points. Their
                    // distance is added so that the box, not the position, lands on rect.
                    const QPointF offset = unit.item->pos() - arc->rectInScene().topLeft();
                    aligndialogPlace(unit.item, unit.file, unit.rect.left + aligndialogRoundUp(offset.x()),
                                     unit.rect.top + aligndialogRoundUp(offset.y()), unit.record.ignoreMove);
                    unit.file->updateTransformFrame();
                    break;
                }
                aligndialogPlace(unit.item, unit.file, unit.rect.left, unit.rect.top, unit.record.ignoreMove);
                if (unit.file)
                    unit.file->updateTransformFrame();
                break;
            }
        }
    }

    // What the document refused is shown as the document keeps it.
    for (Unit &unit : units) {
        // Runs after the moves, with the members back in their groups. Plain units have neither a
        // file nor children and pass through untouched.
        if (unit.kind == Unit::PageItem)
            aligndialogTakeBackIfRefused(unit.file);
        for (auto &child : unit.children)
            aligndialogTakeBackIfRefused(child.first);
    }
    accept();
}

} // namespace zt
