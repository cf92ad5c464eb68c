/*
 * Shows an arc's values in a form and hands the edited ones back through getters. The spin boxes
 * round to three decimals and clamp to their ranges, so the dialog also keeps the given radius and
 * angles as they came, and getArc() returns those until the user edits them. Two flags record the
 * edits; they are connected after the form is filled, and the scheme depends on that order. The
 * colour is held in m_color, with the button merely painted to match.
 */
#include "dialogs/shapes/arcprop.h"

#include "common/widgets/namedwidget.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/shapes/shapeform.h"
#include "dialogs/widgets/droppers.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {
// Used for the radius as well as for the angles.
QDoubleSpinBox *arcpropDegrees(QWidget *parent, const char *name, double minimum, double maximum)
{
    auto *spin = makeNamedWidget<QDoubleSpinBox>(parent, name);
    // The decimals come before the range, because QDoubleSpinBox rounds its limits to the decimals
    // in force: with the default two, 359.999 would become 360.
    spin->setDecimals(3);
    spin->setRange(minimum, maximum);
    return spin;
}
} // namespace

// Pointers to the form's widgets. The dialog owns the widgets as their parent; this struct is
// allocated and freed separately.
struct ArcProp::Form {
    QSpinBox *id = nullptr;
    QSpinBox *centerX = nullptr;
    QSpinBox *centerY = nullptr;
    QDoubleSpinBox *radius = nullptr;
    QDoubleSpinBox *startAngle = nullptr;
    QDoubleSpinBox *sweepLength = nullptr;
    QSpinBox *angle = nullptr;
    QSpinBox *layer = nullptr;
    QPushButton *selColor = nullptr;
    ColorDropper *selColorDropper = nullptr;
    QCheckBox *cbMeasure = nullptr;
    QCheckBox *cbNoFill = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

    // The object names matter beyond looks: on_selColor_clicked(), on_butOK_clicked() and
    // on_butCancel_clicked() are bound through them.
    void setup(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("ArcProp"));
        dialog->resize(250, 330);
        dialog->setWindowTitle(QObject::tr("Vlastnosti oblouku"));
        auto *outer = new QVBoxLayout(dialog);
        auto *rows = new QFormLayout;
        rows->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        outer->addLayout(rows);
        id = shapeFormSpin(dialog, "id", 0, 16777215);
        // The ID is for reading, so typing and the arrows are both switched off.
        id->setReadOnly(true);
        id->setButtonSymbols(QAbstractSpinBox::NoButtons);
        rows->addRow(shapeFormLabel(dialog, "label", QObject::tr("ID:")), id);
        centerX = shapeFormSpin(dialog, "centerX", -9999, 9999);
        rows->addRow(shapeFormLabel(dialog, "label_2", QObject::tr("Střed kružnice - X:")), centerX);
        centerY = shapeFormSpin(dialog, "centerY", -9999, 9999);
        rows->addRow(shapeFormLabel(dialog, "label_3", QObject::tr("Střed kružnice - Y:")), centerY);
        radius = arcpropDegrees(dialog, "radius", 0, 9999);
        rows->addRow(shapeFormLabel(dialog, "label_4", QObject::tr("Poloměr kružnice:")), radius);
        startAngle = arcpropDegrees(dialog, "startAngle", 0, 359.999);
        rows->addRow(shapeFormLabel(dialog, "label_5", QObject::tr("Počáteční úhel:")), startAngle);
        // The length may be negative, unlike the start angle. A given length of 360 shows as
        // 359.999, yet getArc() still returns 360 while the angles are unedited.
        sweepLength = arcpropDegrees(dialog, "sweepLength", -359.999, 359.999);
        rows->addRow(shapeFormLabel(dialog, "label_6", QObject::tr("Délka oblouku:")), sweepLength);
        angle = shapeFormSpin(dialog, "angle", 0, 360);
        rows->addRow(shapeFormLabel(dialog, "label_7", QObject::tr("Natočení:")), angle);
        layer = shapeFormSpin(dialog, "layer", 0, 9999);
        rows->addRow(shapeFormLabel(dialog, "label_8", QObject::tr("Vrstva:")), layer);
        // The call creates the button, the dropper and the measure box together and stores them
        // through the three addresses, so they are null before it.
        rows->addRow(shapeFormLabel(dialog, "label_9", QObject::tr("Barva:")),
                     shapeFormColourRow(dialog, "selColor", "selColorDropper", &selColor, &selColorDropper,
                                        &cbMeasure));
        cbNoFill = makeNamedWidget<QCheckBox>(dialog, "cbNoFill");
        cbNoFill->setText(QObject::tr("Nezabarvovat"));
        rows->addRow(shapeFormLabel(dialog, "label_10", QObject::tr("Akce:")), cbNoFill);
        keybButton = makeNamedWidget<QToolButton>(dialog, "keybButton");
        butOK = makeNamedWidget<QPushButton>(dialog, "butOK");
        butOK->setText(QObject::tr("OK"));
        butCancel = makeNamedWidget<QPushButton>(dialog, "butCancel");
        butCancel->setText(QObject::tr("Zrušit"));
        auto *bottom = new QHBoxLayout;
        bottom->addStretch();
        bottom->addWidget(keybButton);
        bottom->addWidget(butOK);
        bottom->addWidget(butCancel);
        outer->addLayout(bottom);
    }
};

ArcProp::ArcProp(int centerX, int centerY, double radius, double startAngle, double sweepLength, int angle,
                 int layer, const QColor &colour, bool measure, int id)
    : QDialog(nullptr), form(new Form), helpFilter(QStringLiteral("pages/prop.html#itemprop")),
      givenRadius(radius), givenStartAngle(startAngle), givenSweepLength(sweepLength)
{
    form->setup(this);
    setupDialogKeybButton(form->keybButton, false);
    // Raises the limit of 0 from setup() before the value is set. A given radius of 0 shows as
    // 0.1, while getArc() returns 0 until the box is changed.
    form->radius->setMinimum(0.1);
    form->centerX->setValue(centerX);
    form->centerY->setValue(centerY);
    form->radius->setValue(givenRadius);
    form->startAngle->setValue(givenStartAngle);
    form->sweepLength->setValue(givenSweepLength);
    form->angle->setValue(angle);
    form->layer->setValue(layer);
    setColor(colour);
    form->cbMeasure->setChecked(measure);
    form->id->setValue(id);
    // Finds slots named on_<object>_<signal>; the slot_ ones do not fit that pattern and are
    // connected by hand below.
    QMetaObject::connectSlotsByName(this);
    // Connected after filling, so that the given values count as no edit.
    connect(form->radius, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ArcProp::slot_radius_valueChanged);
    // Start and length share one slot and so one flag.
    for (QDoubleSpinBox *a : {form->startAngle, form->sweepLength})
        connect(a, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &ArcProp::slot_arcAngle_valueChanged);
    form->butOK->setFocus();
    form->butOK->setDefault(true);
    // A dropped colour takes the same way as one chosen in the colour dialog, so m_color and the
    // button stay in step.
    connect(form->selColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &ArcProp::setColor);
}

ArcProp::~ArcProp()
{
    delete form;
}

bool ArcProp::event(QEvent *e)
{
    helpFilter.handleEvent(e);
    return QDialog::event(e);
}

// Centre, angle and layer have no kept originals: their getters return what the boxes hold, within
// the boxes' ranges.
QPoint ArcProp::getCenter() const
{
    return QPoint(form->centerX->value(), form->centerY->value());
}

// Values that were not edited come back exactly as given, so confirming the dialog does not round
// the arc. The angles switch together: with a start of 10.5 and a length of 30.98765, changing the
// start to 20 also returns the length from its box, 30.988.
void ArcProp::getArc(double *radius, double *startAngle, double *sweepLength) const
{
    *radius = radiusEdited ? form->radius->value() : givenRadius;
    *startAngle = anglesEdited ? form->startAngle->value() : givenStartAngle;
    *sweepLength = anglesEdited ? form->sweepLength->value() : givenSweepLength;
}

int ArcProp::getAngle() const
{
    return form->angle->value();
}

int ArcProp::getLayer() const
{
    return form->layer->value();
}

bool ArcProp::isMeasure() const
{
    return form->cbMeasure->isChecked();
}

// The constructor takes no value for this box, so a caller that wants it checked calls this
// afterwards.
void ArcProp::setNoFill()
{
    form->cbNoFill->setChecked(true);
}

bool ArcProp::isNoFill() const
{
    return form->cbNoFill->isChecked();
}

void ArcProp::setColor(const QColor &c)
{
    m_color = c;
    paintShapeColorButton(form->selColor, c);
}

void ArcProp::on_selColor_clicked()
{
    const QColor chosen = askShapeColour(this, m_color);
    // An invalid colour means that nothing was chosen and the old one stays.
    if (chosen.isValid())
        setColor(chosen);
}

void ArcProp::on_butOK_clicked()
{
    accept();
}

void ArcProp::on_butCancel_clicked()
{
    // Closing a visible QDialog ends in reject(), so the result is the same as for Escape.
    close();
}

// The flag is not cleared again: typing the old number back still counts as an edit, and getArc()
// then reads the box.
void ArcProp::slot_radius_valueChanged()
{
    radiusEdited = true;
}

void ArcProp::slot_arcAngle_valueChanged()
{
    anglesEdited = true;
}

} // namespace zt
