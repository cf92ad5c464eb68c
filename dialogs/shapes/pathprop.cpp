#include "dialogs/shapes/pathprop.h"

#include "common/widgets/namedwidget.h"
#include "dialogs/shapes/shapeform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace zt {

namespace {
QDoubleSpinBox *pathpropCoordinate(QWidget *parent, const char *name)
{
    auto *spin = makeNamedWidget<QDoubleSpinBox>(parent, name);
    spin->setDecimals(2);
    spin->setRange(-9999.00, 9999.99);
    spin->setSingleStep(1);
    spin->setMinimumWidth(80);
    return spin;
}

QSpinBox *pathpropWide(QSpinBox *spin)
{
    spin->setMinimumWidth(80);
    return spin;
}
} // namespace

struct PathProp::Form {
    QSpinBox *spinBoxID = nullptr;
    QSpinBox *spinBoxPosX = nullptr;
    QSpinBox *spinBoxPosY = nullptr;
    QSpinBox *spinBox_4 = nullptr;
    QSpinBox *spinBox_5 = nullptr;
    QDoubleSpinBox *doubleSpinBoxC1X = nullptr;
    QDoubleSpinBox *doubleSpinBoxC1Y = nullptr;
    QDoubleSpinBox *doubleSpinBoxC2X = nullptr;
    QDoubleSpinBox *doubleSpinBoxC2Y = nullptr;
    QDoubleSpinBox *doubleSpinBoxEndX = nullptr;
    QDoubleSpinBox *doubleSpinBoxEndY = nullptr;
    QSpinBox *spinBoxLayer = nullptr;
    QCheckBox *cbNoFill = nullptr;

    void setup(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("PathProp"));
        dialog->resize(381, 389);
        dialog->setWindowTitle(QObject::tr("Dialog"));
        // The form and the buttons stand at fixed places of the window.
        auto *area = new QWidget(dialog);
        area->setObjectName(QStringLiteral("formLayoutWidget"));
        area->setGeometry(10, 10, 351, 311);
        auto *rows = new QFormLayout(area);
        rows->setContentsMargins(0, 0, 0, 0);
        auto pair = [&](const QString &label, QWidget *x, QWidget *y) {
            rows->addRow(new QLabel(label, area),
                         shapeFormLine({new QLabel(QStringLiteral("X:"), area), x,
                                        new QLabel(QStringLiteral("Y:"), area), y},
                                       true));
        };
        spinBoxID = shapeFormSpin(dialog, "spinBoxID", 0, 100000);
        // Nothing reads the id back, so it is shown as the other shape dialogs
        // show theirs: read-only.
        spinBoxID->setReadOnly(true);
        spinBoxID->setButtonSymbols(QAbstractSpinBox::NoButtons);
        rows->addRow(QObject::tr("ID:"), spinBoxID);
        spinBoxPosX = pathpropWide(shapeFormSpin(dialog, "spinBoxPosX", -10000, 10000));
        spinBoxPosY = pathpropWide(shapeFormSpin(dialog, "spinBoxPosY", -10000, 10000));
        pair(QObject::tr("Pozice:"), spinBoxPosX, spinBoxPosY);
        spinBox_4 = pathpropWide(shapeFormSpin(dialog, "spinBox_4", 0, 99));
        spinBox_5 = pathpropWide(shapeFormSpin(dialog, "spinBox_5", 0, 99));
        spinBox_4->setEnabled(false);
        spinBox_5->setEnabled(false);
        pair(QObject::tr("Počáteční bod:"), spinBox_4, spinBox_5);
        doubleSpinBoxC1X = pathpropCoordinate(dialog, "doubleSpinBoxC1X");
        doubleSpinBoxC1Y = pathpropCoordinate(dialog, "doubleSpinBoxC1Y");
        pair(QObject::tr("Řídící bod 1:"), doubleSpinBoxC1X, doubleSpinBoxC1Y);
        doubleSpinBoxC2X = pathpropCoordinate(dialog, "doubleSpinBoxC2X");
        doubleSpinBoxC2Y = pathpropCoordinate(dialog, "doubleSpinBoxC2Y");
        pair(QObject::tr("Řídící bod 2:"), doubleSpinBoxC2X, doubleSpinBoxC2Y);
        doubleSpinBoxEndX = pathpropCoordinate(dialog, "doubleSpinBoxEndX");
        doubleSpinBoxEndY = pathpropCoordinate(dialog, "doubleSpinBoxEndY");
        pair(QObject::tr("Koncový bod:"), doubleSpinBoxEndX, doubleSpinBoxEndY);
        spinBoxLayer = shapeFormSpin(dialog, "spinBoxLayer", 0, 9999);
        rows->addRow(QObject::tr("Vrstva:"), spinBoxLayer);
        cbNoFill = makeNamedWidget<QCheckBox>(dialog, "cbNoFill");
        cbNoFill->setText(QObject::tr("Nezabarvovat"));
        rows->addRow(QObject::tr("Akce:"), cbNoFill);
        shapeFormButtonBox(dialog)->setGeometry(20, 330, 341, 32);
    }
};

PathProp::PathProp(QWidget *parent) : QDialog(parent), form(new Form)
{
    form->setup(this);
}

PathProp::~PathProp()
{
    delete form;
}

void PathProp::setId(int id)
{
    form->spinBoxID->setValue(id);
}

int PathProp::getId() const
{
    return form->spinBoxID->value();
}

void PathProp::setPosition(const QPoint &p)
{
    form->spinBoxPosX->setValue(p.x());
    form->spinBoxPosY->setValue(p.y());
}

QPoint PathProp::getPosition() const
{
    return QPoint(form->spinBoxPosX->value(), form->spinBoxPosY->value());
}

void PathProp::setControlPoint1(const QPointF &p)
{
    form->doubleSpinBoxC1X->setValue(p.x());
    form->doubleSpinBoxC1Y->setValue(p.y());
}

QPointF PathProp::getControlPoint1() const
{
    return QPointF(form->doubleSpinBoxC1X->value(), form->doubleSpinBoxC1Y->value());
}

void PathProp::setControlPoint2(const QPointF &p)
{
    form->doubleSpinBoxC2X->setValue(p.x());
    form->doubleSpinBoxC2Y->setValue(p.y());
}

QPointF PathProp::getControlPoint2() const
{
    return QPointF(form->doubleSpinBoxC2X->value(), form->doubleSpinBoxC2Y->value());
}

void PathProp::setEndPoint(const QPointF &p)
{
    form->doubleSpinBoxEndX->setValue(p.x());
    form->doubleSpinBoxEndY->setValue(p.y());
}

QPointF PathProp::getEndPoint() const
{
    return QPointF(form->doubleSpinBoxEndX->value(), form->doubleSpinBoxEndY->value());
}

void PathProp::setLayer(int layer)
{
    form->spinBoxLayer->setValue(layer);
}

int PathProp::getLayer() const
{
    return form->spinBoxLayer->value();
}

void PathProp::setNoFill()
{
    form->cbNoFill->setChecked(true);
}

bool PathProp::isNoFill() const
{
    return form->cbNoFill->isChecked();
}

} // namespace zt
