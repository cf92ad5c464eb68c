#include "dialogs/shapes/pointprop.h"

#include "common/widgets/namedwidget.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/shapes/shapeform.h"
#include "dialogs/widgets/droppers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

struct PointProp::Form {
    QSpinBox *left = nullptr;
    QSpinBox *top = nullptr;
    QSpinBox *layer = nullptr;
    QPushButton *selColor = nullptr;
    ColorDropper *selColorDropper = nullptr;
    QCheckBox *cbNoFill = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

    void setup(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("PointProp"));
        dialog->resize(211, 200);
        dialog->setWindowTitle(QObject::tr("Vlastnosti bodu"));
        auto *outer = new QVBoxLayout(dialog);
        auto *rows = new QFormLayout;
        outer->addLayout(rows);
        auto label = [&](const char *name, const QString &text) {
            QLabel *l = shapeFormLabel(dialog, name, text);
            l->setMinimumWidth(50);
            return l;
        };
        left = shapeFormSpin(dialog, "left", -9999, 9999);
        rows->addRow(label("label", QObject::tr("X:")), left);
        top = shapeFormSpin(dialog, "top", -9999, 9999);
        rows->addRow(label("label_2", QObject::tr("Y:")), top);
        layer = shapeFormSpin(dialog, "layer", 0, 9999);
        rows->addRow(label("label_3", QObject::tr("Vrstva:")), layer);
        selColor = makeNamedWidget<QPushButton>(dialog, "selColor");
        selColor->setFixedSize(26, 26);
        selColorDropper = makeNamedWidget<ColorDropper>(dialog, "selColorDropper");
        selColorDropper->setFixedSize(26, 26);
        QBoxLayout *colours = shapeFormLine({selColor, selColorDropper}, true);
        colours->setSpacing(0);
        rows->addRow(label("label_4", QObject::tr("Barva:")), colours);
        cbNoFill = makeNamedWidget<QCheckBox>(dialog, "cbNoFill");
        cbNoFill->setText(QObject::tr("Nezabarvovat"));
        rows->addRow(label("label_5", QObject::tr("Akce:")), cbNoFill);
        outer->addStretch();
        keybButton = makeNamedWidget<QToolButton>(dialog, "keybButton");
        butOK = makeNamedWidget<QPushButton>(dialog, "butOK");
        butOK->setText(QObject::tr("OK"));
        butOK->setDefault(true);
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

PointProp::PointProp(QWidget *parent)
    : QDialog(parent), form(new Form), helpFilter(QStringLiteral("pages/prop.html#itemprop"))
{
    form->setup(this);
    setupDialogKeybButton(form->keybButton, false);
    QMetaObject::connectSlotsByName(this);
    connect(form->selColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &PointProp::setColor);
}

PointProp::~PointProp()
{
    delete form;
}

bool PointProp::event(QEvent *e)
{
    helpFilter.handleEvent(e);
    return QDialog::event(e);
}

void PointProp::setLeft(int x)
{
    form->left->setValue(x);
}

int PointProp::getLeft() const
{
    return form->left->value();
}

void PointProp::setTop(int y)
{
    form->top->setValue(y);
}

int PointProp::getTop() const
{
    return form->top->value();
}

void PointProp::setLayer(int layer)
{
    form->layer->setValue(layer);
}

int PointProp::getLayer() const
{
    return form->layer->value();
}

void PointProp::setNoFill()
{
    form->cbNoFill->setChecked(true);
}

bool PointProp::isNoFill() const
{
    return form->cbNoFill->isChecked();
}

void PointProp::setColor(const QColor &c)
{
    m_color = c;
    paintShapeColorButton(form->selColor, c);
}

void PointProp::on_selColor_clicked()
{
    const QColor chosen = askShapeColour(this, m_color);
    if (chosen.isValid())
        setColor(chosen);
}

void PointProp::on_butOK_clicked()
{
    accept();
}

void PointProp::on_butCancel_clicked()
{
    close();
}

} // namespace zt
