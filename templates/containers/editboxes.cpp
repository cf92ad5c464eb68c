/*
 * Shows boxes over a fixed-size scene, lets the user move them by mouse or arrow keys, and reports
 * where they ended up. The constructor turns each record into a picture or a plain rectangle and
 * gives it a transform frame. A moved item updates its frame, the view hands arrow keys to
 * moveSelection(), and a changed selection drives the label and the align button. The records are
 * only read; results come from boxRects(), in the order of the records.
 */
#include "templates/containers/editboxes.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/aligndialog.h"
#include "scene/selection/itemtransformframe.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace zt {

namespace {

// Stored under data key 0 of each box, so that selectedBoxes() can tell boxes from anything else
// in the scene. It is a data value, not the type() of the item.
const int editboxesBoxKind = QGraphicsItem::UserType + 801;

} // namespace

// QRect counts its right and bottom edges as inside: left 10 and width 100 give right 109. The
// EditBoxes constructor adds the 1 back, so both places must keep this convention. The item flag
// only picks the handle colour.
EditBoxesRecord editBoxesRecord(const QRect &rect, const QString &imagePath, const QColor &colour, bool item)
{
    EditBoxesRecord box;
    box.left = rect.left();
    box.top = rect.top();
    box.right = rect.right();
    box.bottom = rect.bottom();
    box.imagePath = imagePath;
    box.colour = colour;
    box.handleColour = item ? QColor(255, 0, 190) : QColor(255, 0, 0);
    return box;
}

EditBoxesGV::EditBoxesGV(EditBoxes *owner) : QGraphicsView(static_cast<QWidget *>(nullptr)), owner(owner) {}

// The dialog gets the key first. When nothing was moved, because it is another key or no box is
// selected, the view handles it as usual, for example by scrolling.
void EditBoxesGV::keyPressEvent(QKeyEvent *event)
{
    if (owner->moveSelection(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

EditBoxesGRI::EditBoxesGRI(const QRectF &rect, QLabel *positionLabel) : QGraphicsRectItem(rect), positionLabel(positionLabel)
{
    // Without a flag that asks for position changes, setPos() would not report moves to
    // itemChange(), and neither the rounding nor the frame update would run.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsScenePositionChanges);
    setData(0, editboxesBoxKind);
}

// Keeps rectangles on whole coordinates. A move to 10.4 calls setPos() with 10, which enters this
// method again; that second call finds a whole number, takes the other branch and updates the
// frame and label, so the recursion ends there.
QVariant EditBoxesGRI::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged) {
        const QPointF p = value.toPointF();
        const double x = std::round(p.x());
        const double y = std::round(p.y());
        if (x != p.x() || y != p.y()) {
            setPos(x, y);
        } else {
            // The frame is attached only after the item has been created, so it can still be null
            // here.
            if (frame)
                frame->update(false);
            QGraphicsScene *own = scene();
            if (own && own->selectedItems().size() == 1 && own->selectedItems().first() == this && positionLabel) {
                // The rectangle keeps its original scene coordinates and pos() holds just the
                // shift, so the corner is their sum: a box made at 60 and moved by 5 shows 65.
                const QPointF corner = pos() + rect().topLeft();
                positionLabel->setText(QStringLiteral("%1, %2").arg(corner.x(), 0, 'g').arg(corner.y(), 0, 'g'));
            }
        }
    }
    return QGraphicsRectItem::itemChange(change, value);
}

EditBoxesGPI::EditBoxesGPI(const QPixmap &pixmap) : QGraphicsPixmapItem(pixmap)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsScenePositionChanges);
    setData(0, editboxesBoxKind);
}

// Pictures keep fractional positions; only the frame has to follow the move.
QVariant EditBoxesGPI::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged && frame)
        frame->update(false);
    return QGraphicsPixmapItem::itemChange(change, value);
}

EditBoxes::EditBoxes(const QList<EditBoxesRecord> *boxes, const QString &backgroundPath, QWidget *parent)
    : QDialog(parent, Qt::Window), help(QStringLiteral("pages/instmpl8cfg.html#cont_conf"))
{
    setObjectName(QStringLiteral("EditBoxes"));
    setWindowTitle(tr("Napozicování"));
    resize(538, 441);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *gvLayout = new QHBoxLayout;
    gvLayout->setObjectName(QStringLiteral("gvLayout"));
    view = new EditBoxesGV(this);
    view->setObjectName(QStringLiteral("view"));
    gvLayout->addWidget(view);
    verticalLayout->addLayout(gvLayout);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label = new QLabel;
    label->setObjectName(QStringLiteral("label"));
    butAlign = new QPushButton(tr("Zarovnat"));
    butAlign->setObjectName(QStringLiteral("butAlign"));
    butAlign->setEnabled(false);
    butAlign->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(butAlign);
    horizontalLayout->addWidget(buttonBox);
    verticalLayout->addLayout(horizontalLayout);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->setScene(&scene);
    scene.setSceneRect(0, 0, areaWidth, areaHeight);

    // Where the player draws the header, the task and its buttons.
    const QBrush grey(QColor(128, 128, 128, 128));
    for (const QRectF &mark : {QRectF(60, 10, 599, 79), QRectF(60, 50, 599, 79), QRectF(900, 0, 223, 767)})
        scene.addRect(mark, Qt::NoPen, grey);

    QImage background;
    // An empty path or a failed load leaves the scene without a background.
    if (!backgroundPath.isEmpty() && background.load(backgroundPath) && !background.isNull()) {
        // Pictures are only ever scaled down here, with their proportions kept; a smaller one is
        // centred on a white canvas below.
        if (background.width() > areaWidth || background.height() > areaHeight)
            background = background.scaled(areaWidth, areaHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (background.size() == QSize(areaWidth, areaHeight)) {
            scene.addPixmap(QPixmap::fromImage(background));
        } else {
            QImage canvas(areaWidth, areaHeight, QImage::Format_ARGB32);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            painter.drawImage((areaWidth - background.width()) >> 1, (areaHeight - background.height()) >> 1, background);
            // Painting has to be finished before the canvas is converted to a pixmap.
            painter.end();
            scene.addPixmap(QPixmap::fromImage(canvas));
        }
    }

    // A null list gives a dialog without boxes. Items of equal depth stack in the order they were
    // added, so the boxes lie above the marks and the background.
    if (boxes) {
        for (const EditBoxesRecord &box : *boxes) {
            const int width = box.right - box.left + 1;
            const int height = box.bottom - box.top + 1;
            QPixmap picture;
            if (!box.imagePath.isEmpty())
                picture.load(box.imagePath);
            ItemTransformFrame *frame = nullptr;
            if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
                auto *item = new EditBoxesGPI(picture);
                // The smaller ratio fits the whole picture into the box undistorted: 200 by 100 in
                // a box of 100 by 100 gives min(0.5, 1.0) = 0.5, so it appears as 100 by 50 at the
                // top left corner.
                const double s = std::min(double(width) / picture.width(), double(height) / picture.height());
                item->setTransform(QTransform::fromScale(s, s));
                item->setPos(box.left, box.top);
                scene.addItem(item);
                frame = new ItemTransformFrame(item, true, true, false, box.handleColour, true, QColor(), nullptr);
                item->frame = frame;
            } else {
                auto *item = new EditBoxesGRI(QRectF(box.left, box.top, width, height), label);
                item->setPen(QPen(box.colour.isValid() ? box.colour : QColor(Qt::black)));
                scene.addItem(item);
                frame = new ItemTransformFrame(item, true, false, false, box.handleColour, true, QColor(), nullptr);
                item->frame = frame;
            }
            frames << frame;
        }
    }
    connect(&scene, &QGraphicsScene::selectionChanged, this, &EditBoxes::slot_scene_selectionChanged);
    // Connects on_butAlign_clicked() through the object name "butAlign"; renaming either one would
    // break the button.
    QMetaObject::connectSlotsByName(this);
}

// The slot is disconnected first, since taking the scene apart can change the selection and would
// call into a half-destroyed dialog. The frames are deleted while the scene and its items still
// exist.
EditBoxes::~EditBoxes()
{
    disconnect(&scene, &QGraphicsScene::selectionChanged, this, &EditBoxes::slot_scene_selectionChanged);
    qDeleteAll(frames);
    frames.clear();
}

QList<QRect> EditBoxes::boxRects() const
{
    QList<QRect> rects;
    for (const ItemTransformFrame *frame : frames)
        rects << frame->integerBounds();
    return rects;
}

QList<QGraphicsItem *> EditBoxes::selectedBoxes() const
{
    QList<QGraphicsItem *> selected;
    for (QGraphicsItem *item : scene.selectedItems())
        if (item->data(0).toInt() == editboxesBoxKind)
            selected << item;
    return selected;
}

// Returns true only when something moved, which tells the view to swallow the key. The step is 1,
// with Shift 5, with Ctrl 10 and with both 20, so Ctrl+Left moves each selected box by -10.
bool EditBoxes::moveSelection(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const QList<QGraphicsItem *> selected = selectedBoxes();
    if (selected.isEmpty())
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    const int step = shift && control ? 20 : control ? 10 : shift ? 5 : 1;
    const int dx = key == Qt::Key_Left ? -step : key == Qt::Key_Right ? step : 0;
    const int dy = key == Qt::Key_Up ? -step : key == Qt::Key_Down ? step : 0;
    for (QGraphicsItem *item : selected)
        item->moveBy(dx, dy);
    return true;
}

bool EditBoxes::event(QEvent *event)
{
    // The helper sees each event first, but its result does not stop the normal handling.
    help.handleEvent(event);
    return QDialog::event(event);
}

void EditBoxes::keyPressEvent(QKeyEvent *event)
{
    // E works like a click on the align button and obeys its enabled state. The key still goes on
    // to QDialog, which handles Escape and Enter.
    if (event->key() == Qt::Key_E && butAlign->isEnabled())
        on_butAlign_clicked();
    QDialog::keyPressEvent(event);
}

void EditBoxes::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitScene();
}

void EditBoxes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitScene();
}

void EditBoxes::fitScene()
{
    // This changes the scale of the view, so the frames are updated right after it.
    view->fitInView(QRectF(0, 0, areaWidth, areaHeight), Qt::KeepAspectRatio);
    for (ItemTransformFrame *frame : frames)
        frame->update(true);
}

void EditBoxes::slot_scene_selectionChanged()
{
    const QList<QGraphicsItem *> selected = selectedBoxes();
    butAlign->setEnabled(!selected.isEmpty());
    // A position makes sense for a single box only, so none or several clear the label.
    if (selected.size() != 1) {
        label->clear();
        return;
    }
    if (auto *rect = dynamic_cast<EditBoxesGRI *>(selected.first())) {
        const QPointF corner = rect->pos() + rect->rect().topLeft();
        label->setText(QStringLiteral("%1, %2").arg(corner.x(), 0, 'g').arg(corner.y(), 0, 'g'));
    }
}

void EditBoxes::on_butAlign_clicked()
{
    // The pointer deletes the dialog as soon as the modal run ends, instead of leaving it to its
    // parent until this window closes.
    std::unique_ptr<AlignDialog> align(new AlignDialog(&scene, this));
    execModalDialog(align.get());
}

} // namespace zt
