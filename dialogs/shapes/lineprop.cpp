/*
 * Edits a line by its two end points or, equally, by the length and angle seen from the start
 * point. The point fields are the stored state. Editing one runs updateFromPoints, which derives
 * direction, length and angle, while editing length or angle moves the end point through
 * applyLengthAndDirection. The flag busy is set during either path, so the fields written by code
 * do not start the opposite conversion. dirX, dirY and lengthPx keep the unrounded geometry
 * between edits, because the fields hold rounded numbers.
 */
#include "dialogs/shapes/lineprop.h"

#include "common/geometry/vectorangle.h"
#include "common/widgets/namedwidget.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/shapes/shapeform.h"
#include "dialogs/widgets/droppers.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {
// Bounds both the point fields and the reach computed for length and angle, so these must go on
// using the same number.
const int linepropRange = 9999;
}

// Bare pointers to widgets owned by the dialog.
struct LineProp::Form {
    QSpinBox *id = nullptr;
    QSpinBox *x1 = nullptr;
    QSpinBox *y1 = nullptr;
    QSpinBox *x2 = nullptr;
    QSpinBox *y2 = nullptr;
    QDoubleSpinBox *length = nullptr;
    QSpinBox *angle = nullptr;
    QSpinBox *layer = nullptr;
    QPushButton *selColor = nullptr;
    ColorDropper *selColorDropper = nullptr;
    QCheckBox *cbMeasure = nullptr;
    QCheckBox *cbNoFill = nullptr;
    QToolButton *keybButton = nullptr;

    void setup(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("LineProp"));
        dialog->resize(289, 334);
        dialog->setWindowTitle(QObject::tr("Vlastnosti čáry"));
        auto *outer = new QVBoxLayout(dialog);
        auto *rows = new QFormLayout;
        rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        rows->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        outer->addLayout(rows);
        id = shapeFormSpin(dialog, "id", 0, 16777215);
        id->setReadOnly(true);
        id->setButtonSymbols(QAbstractSpinBox::NoButtons);
        rows->addRow(shapeFormLabel(dialog, "label", QObject::tr("ID:")), id);
        // The range of 0 to 99 is provisional for all four points; the constructor widens it
        // before any value is set.
        x1 = shapeFormSpin(dialog, "x1", 0, 99);
        rows->addRow(shapeFormLabel(dialog, "label_2", QStringLiteral("X<sub>1</sub>:")), x1);
        y1 = shapeFormSpin(dialog, "y1", 0, 99);
        rows->addRow(shapeFormLabel(dialog, "label_3", QStringLiteral("Y<sub>1</sub>:")), y1);
        x2 = shapeFormSpin(dialog, "x2", 0, 99);
        rows->addRow(shapeFormLabel(dialog, "label_4", QStringLiteral("X<sub>2</sub>:")), x2);
        y2 = shapeFormSpin(dialog, "y2", 0, 99);
        rows->addRow(shapeFormLabel(dialog, "label_5", QStringLiteral("Y<sub>2</sub>:")), y2);
        length = makeNamedWidget<QDoubleSpinBox>(dialog, "length");
        length->setMinimum(0);
        length->setDecimals(1);
        rows->addRow(shapeFormLabel(dialog, "label_6", QObject::tr("Délka:")), length);
        angle = shapeFormSpin(dialog, "angle", -180, 180);
        rows->addRow(shapeFormLabel(dialog, "label_7", QObject::tr("Natočení:")), angle);
        layer = shapeFormSpin(dialog, "layer", 0, 9999);
        rows->addRow(shapeFormLabel(dialog, "label_8", QObject::tr("Vrstva:")), layer);
        rows->addRow(shapeFormLabel(dialog, "label_9", QObject::tr("Barva:")),
                     shapeFormColourRow(dialog, "selColor", "selColorDropper", &selColor, &selColorDropper,
                                        &cbMeasure));
        cbNoFill = makeNamedWidget<QCheckBox>(dialog, "cbNoFill");
        cbNoFill->setText(QObject::tr("Nezabarvovat"));
        rows->addRow(shapeFormLabel(dialog, "label_10", QObject::tr("Akce:")), cbNoFill);
        keybButton = makeNamedWidget<QToolButton>(dialog, "keybButton");
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(keybButton);
        bottom->addWidget(shapeFormButtonBox(dialog));
        outer->addLayout(bottom);
    }
};

LineProp::LineProp(int page, QWidget *parent)
    : QDialog(parent), form(new Form), helpFilter(QStringLiteral("pages/prop.html#itemprop"))
{
    form->setup(this);
    setupDialogKeybButton(form->keybButton, false);
    for (QSpinBox *point : {form->x1, form->y1, form->x2, form->y2})
        point->setRange(-linepropRange, linepropRange);
    form->angle->setSuffix(QStringLiteral("º"));
    busy = false;
    pageId = page;
    for (QSpinBox *point : {form->x1, form->y1, form->x2, form->y2})
        connect(point, QOverload<int>::of(&QSpinBox::valueChanged), this, &LineProp::slot_lineValueChanged);
    const ScrivoFile *document = currentDocument();
    const PageCacheRecord *record = document ? document->pageRecord(pageId) : nullptr;
    if (record) {
        // unitFactor is the number of pixels in one shown unit: the fields show lengthPx /
        // unitFactor, so at a factor of 20 a line of 100 pixels reads 5. Without a page record the
        // factor is 1 and the length is shown in pixels with the one decimal from setup.
        unitFactor = record->scaleFactor() * 10;
        form->length->setDecimals(record->scaleDecimals());
        if (!record->unit.isEmpty())
            form->length->setSuffix(QLatin1Char(' ') + record->unit);
    } else {
        unitFactor = 1;
    }
    // Connects the length, angle and colour button slots by object name, so it has to follow
    // setup.
    QMetaObject::connectSlotsByName(this);
    updateFromPoints();
    connect(form->selColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &LineProp::setColor);
}

LineProp::~LineProp()
{
    delete form;
}

// The help filter sees every event first, but its result is not used and the dialog handles the
// event in any case.
bool LineProp::event(QEvent *e)
{
    helpFilter.handleEvent(e);
    return QDialog::event(e);
}

void LineProp::setId(int id)
{
    form->id->setValue(id);
}

int LineProp::getX1() const
{
    return form->x1->value();
}

void LineProp::setX1(int x)
{
    // Each point setter that changes its field recomputes length and angle at once. Setting the
    // start leaves the end where it is, so the line is stretched and not moved.
    form->x1->setValue(x);
}

int LineProp::getY1() const
{
    return form->y1->value();
}

void LineProp::setY1(int y)
{
    form->y1->setValue(y);
}

void LineProp::setX2(int x)
{
    form->x2->setValue(x);
}

void LineProp::setY2(int y)
{
    form->y2->setValue(y);
}

// The end is handed back as an offset from the start, computed from the rounded fields, so start
// plus offset gives exactly the end point shown.
int LineProp::getDx() const
{
    return form->x2->value() - form->x1->value();
}

int LineProp::getDy() const
{
    return form->y2->value() - form->y1->value();
}

int LineProp::getLayer() const
{
    return form->layer->value();
}

void LineProp::setLayer(int layer)
{
    form->layer->setValue(layer);
}

bool LineProp::isMeasure() const
{
    return form->cbMeasure->isChecked();
}

void LineProp::setMeasure(bool on)
{
    form->cbMeasure->setChecked(on);
}

void LineProp::setNoFill()
{
    form->cbNoFill->setChecked(true);
}

bool LineProp::isNoFill() const
{
    return form->cbNoFill->isChecked();
}

// Shared by the caller, the colour dropper and the chooser, so the stored colour and the painted
// button change together.
void LineProp::setColor(const QColor &c)
{
    m_color = c;
    paintShapeColorButton(form->selColor, c);
}

void LineProp::updateAngle()
{
    const int x1 = form->x1->value();
    const int y1 = form->y1->value();
    const double dx = getDx();
    const double dy = getDy();
    const double a = angleOfVector(dx, dy);
    // Turns the angle around, since y grows downwards in the fields, and brings it into the
    // field's range: 270 is shown as 90, and 90 as -90 because 360 - 90 exceeds 180.
    const double shown = 360 - a <= 180 ? 360 - a : -a;
    form->angle->setValue(int(std::round(shown)));
    // A start at x 9000 leaves 999 to the right border, so a length of 999 can still be turned and
    // one of 1000 disables the field. A line of no length has no direction to turn.
    const double e = std::round(std::sqrt(dx * dx + dy * dy));
    // A line of that length turned about the start point stays inside the
    // coordinate range in every direction.
    form->angle->setEnabled(e != 0 && e <= linepropRange - x1 && e <= x1 + linepropRange && e <= linepropRange - y1
                            && e <= y1 + linepropRange);
}

void LineProp::updateFromPoints()
{
    busy = true;
    updateAngle();
    const double x1 = form->x1->value();
    const double y1 = form->y1->value();
    const double dx = getDx();
    const double dy = getDy();
    const double s = dx * dx + dy * dy;
    // Coinciding points define no direction, so a length could not be applied and its field is
    // switched off. This also avoids dividing by zero below.
    if (s == 0) {
        dirX = dirY = 0;
        lengthPx = 0;
        form->length->setEnabled(false);
    } else {
        lengthPx = std::sqrt(s);
        dirX = dx / lengthPx;
        dirY = dy / lengthPx;
        // The distance from the start point along the direction to the border
        // of the coordinate square.
        double t = HUGE_VAL;
        // Each axis gives the distance at which it meets its border, and the nearer one counts.
        // From the origin along (0.6, 0.8) these are 16665 and 12498.75, so 12498.75 is the limit.
        // An axis with no movement is skipped, and at least one remains, so the result is finite.
        if (dirX > 0)
            t = std::min(t, (linepropRange - x1) / dirX);
        else if (dirX < 0)
            t = std::min(t, (x1 + linepropRange) / -dirX);
        if (dirY > 0)
            t = std::min(t, (linepropRange - y1) / dirY);
        else if (dirY < 0)
            t = std::min(t, (y1 + linepropRange) / -dirY);
        // The maximum has to be set before the value, or a longer line would be cut to the old
        // maximum.
        form->length->setMaximum(t / unitFactor);
        form->length->setEnabled(true);
    }
    form->length->setValue(lengthPx / unitFactor);
    busy = false;
}

void LineProp::applyLengthAndDirection()
{
    const int x1 = form->x1->value();
    const int y1 = form->y1->value();
    // Both coordinates are rounded to whole pixels here only; the direction and lengthPx keep
    // their exact values. The callers hold busy, so writing the end point does not recompute them.
    form->x2->setValue(int(std::round(x1 + dirX * lengthPx)));
    form->y2->setValue(int(std::round(y1 + dirY * lengthPx)));
}

void LineProp::slot_lineValueChanged()
{
    if (!busy)
        updateFromPoints();
}

void LineProp::on_length_valueChanged(double d)
{
    if (busy)
        return;
    busy = true;
    lengthPx = d * unitFactor;
    applyLengthAndDirection();
    // Rounding the end point can turn a short line slightly, and the new length may allow or
    // forbid turning, so the angle field is refreshed. At length 0 the direction is kept, and a
    // larger length entered next grows the line the same way again.
    updateAngle();
    busy = false;
}

void LineProp::on_angle_valueChanged(int i)
{
    if (busy)
        return;
    busy = true;
    // The minus sign makes positive angles point up, against the downward y axis. At 30 degrees
    // and 100 pixels the end lies 87 to the right of the start and 50 above it. lengthPx is reused
    // unrounded, so repeated turning does not change the length.
    const double r = -i * M_PI / 180;
    dirX = std::cos(r);
    dirY = std::sin(r);
    applyLengthAndDirection();
    busy = false;
}

void LineProp::on_selColor_clicked()
{
    const QColor chosen = askShapeColour(this, m_color);
    // An invalid colour means there is nothing to take over, and the current one stays.
    if (chosen.isValid())
        setColor(chosen);
}

} // namespace zt
