#include "dialogs/shapes/rectprop.h"

#include "common/widgets/namedwidget.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/shapes/shapeform.h"
#include "dialogs/widgets/droppers.h"
#include "dialogs/widgets/refpoint.h"
#include "scene/items/graphicsfileitem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

struct RectProp::Form {
    QGridLayout *grid = nullptr;
    QSpinBox *id = nullptr;
    QSpinBox *left = nullptr;
    QSpinBox *top = nullptr;
    QSpinBox *width = nullptr;
    QSpinBox *height = nullptr;
    QSpinBox *angle = nullptr;
    QSpinBox *layer = nullptr;
    QLabel *labExposeLayer = nullptr;
    QSpinBox *exposeLayer = nullptr;
    QLabel *labBrushColor = nullptr;
    QPushButton *selBrushColor = nullptr;
    ColorDropper *selBrushColorDropper = nullptr;
    QCheckBox *cbMeasure = nullptr;
    QLabel *snapMarkLabel = nullptr;
    QSpinBox *snapMark = nullptr;
    QLabel *snapTargetLabel = nullptr;
    QComboBox *snapTarget = nullptr;
    QLabel *snapAcceptLabel = nullptr;
    QComboBox *snapAccept = nullptr;
    QLabel *snapAcceptScriptIdLabel = nullptr;
    QLineEdit *snapAcceptScriptId = nullptr;
    QLabel *snapRevokeLabel = nullptr;
    QComboBox *snapRevoke = nullptr;
    QLabel *snapRevokeScriptIdLabel = nullptr;
    QLineEdit *snapRevokeScriptId = nullptr;
    QCheckBox *cbNoFill = nullptr;
    QToolButton *keybButton = nullptr;

    QList<QWidget *> snapRuleRows() const
    {
        return {snapTargetLabel, snapTarget, snapAcceptLabel, snapAccept, snapAcceptScriptIdLabel,
                snapAcceptScriptId, snapRevokeLabel, snapRevoke, snapRevokeScriptIdLabel, snapRevokeScriptId};
    }

    void setup(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("RectProp"));
        dialog->resize(480, 517);
        dialog->setWindowTitle(QObject::tr("Vlastnosti položky"));
        auto *outer = new QVBoxLayout(dialog);
        grid = new QGridLayout;
        grid->setObjectName(QStringLiteral("gridLayout"));
        outer->addLayout(grid);
        int row = 0;
        auto add = [&](QLabel *label, QWidget *field) {
            grid->addWidget(label, row, 0);
            if (field)
                grid->addWidget(field, row, 1);
            ++row;
        };
        auto addLine = [&](QLabel *label, QLayout *line) {
            grid->addWidget(label, row, 0);
            grid->addLayout(line, row, 1);
            ++row;
        };
        id = shapeFormSpin(dialog, "id", 0, 16777215);
        id->setReadOnly(true);
        id->setButtonSymbols(QAbstractSpinBox::NoButtons);
        add(shapeFormLabel(dialog, "label_7", QObject::tr("ID:")), id);
        left = shapeFormSpin(dialog, "left", -9999, 9999);
        add(shapeFormLabel(dialog, "label", QObject::tr("X:")), left);
        top = shapeFormSpin(dialog, "top", -9999, 9999);
        add(shapeFormLabel(dialog, "label_2", QObject::tr("Y:")), top);
        width = shapeFormSpin(dialog, "width", 0, 9999);
        add(shapeFormLabel(dialog, "label_3", QObject::tr("Šířka:")), width);
        height = shapeFormSpin(dialog, "height", 0, 9999);
        add(shapeFormLabel(dialog, "label_4", QObject::tr("Výška:")), height);
        angle = shapeFormSpin(dialog, "angle", 0, 360);
        add(shapeFormLabel(dialog, "label_5", QObject::tr("Natočení:")), angle);
        layer = shapeFormSpin(dialog, "layer", 0, 9999);
        add(shapeFormLabel(dialog, "label_6", QObject::tr("Vrstva:")), layer);
        labExposeLayer = shapeFormLabel(dialog, "labExposeLayer", QObject::tr("Odkrývaná vrstva:"));
        exposeLayer = shapeFormSpin(dialog, "exposeLayer", 0, 9999);
        add(labExposeLayer, exposeLayer);
        labBrushColor = shapeFormLabel(dialog, "labBrushColor", QObject::tr("Barva výplně:"));
        addLine(labBrushColor, shapeFormColourRow(dialog, "selBrushColor", "selBrushColorDropper", &selBrushColor,
                                                  &selBrushColorDropper, &cbMeasure));
        grid->setRowMinimumHeight(row++, 10);

        snapMarkLabel = shapeFormLabel(dialog, "snapMarkLabel", QObject::tr("Značka:"));
        snapMark = shapeFormSpin(dialog, "snapMark", 0, 99);
        add(snapMarkLabel, snapMark);
        snapTargetLabel = shapeFormLabel(dialog, "snapTargetLabel", QObject::tr("Cíl:"));
        snapTarget = makeNamedWidget<QComboBox>(dialog, "snapTarget");
        snapTarget->addItems(snapTargetChoices());
        add(snapTargetLabel, snapTarget);
        snapAcceptLabel = shapeFormLabel(dialog, "snapAcceptLabel", QObject::tr("Shodné značky:"));
        snapAccept = makeNamedWidget<QComboBox>(dialog, "snapAccept");
        snapAccept->addItems(snapActionChoices());
        snapAcceptScriptIdLabel = shapeFormLabel(dialog, "snapAcceptScriptIdLabel", QObject::tr("ID skriptu:"));
        snapAcceptScriptId = makeNamedWidget<QLineEdit>(dialog, "snapAcceptScriptId");
        addLine(snapAcceptLabel, shapeFormLine({snapAccept, snapAcceptScriptIdLabel, snapAcceptScriptId}, false));
        snapRevokeLabel = shapeFormLabel(dialog, "snapRevokeLabel", QObject::tr("Rozdílné značky:"));
        snapRevoke = makeNamedWidget<QComboBox>(dialog, "snapRevoke");
        snapRevoke->addItems(snapActionChoices());
        snapRevokeScriptIdLabel = shapeFormLabel(dialog, "snapRevokeScriptIdLabel", QObject::tr("ID skriptu:"));
        snapRevokeScriptId = makeNamedWidget<QLineEdit>(dialog, "snapRevokeScriptId");
        addLine(snapRevokeLabel, shapeFormLine({snapRevoke, snapRevokeScriptIdLabel, snapRevokeScriptId}, false));
        cbNoFill = makeNamedWidget<QCheckBox>(dialog, "cbNoFill");
        cbNoFill->setText(QObject::tr("Nezabarvovat"));
        add(shapeFormLabel(dialog, "label_8", QObject::tr("Akce:")), cbNoFill);

        keybButton = makeNamedWidget<QToolButton>(dialog, "keybButton");
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(keybButton);
        bottom->addWidget(shapeFormButtonBox(dialog));
        outer->addLayout(bottom);
    }
};

RectProp::RectProp(QWidget *parent)
    : QDialog(parent), form(new Form), helpFilter(QStringLiteral("pages/prop.html#itemprop"))
{
    form->setup(this);
    setupDialogKeybButton(form->keybButton, false);
    rememberedWidth = form->width->value();
    rememberedHeight = form->height->value();
    refPointSelector = new RefPoint(this);
    refPointSelector->setObjectName(QStringLiteral("refPoint"));
    refPointSelector->setFocusPolicy(Qt::NoFocus);
    refPointSelector->setMode(RefPointNine);
    form->grid->addWidget(refPointSelector, 2, 2, 2, 1);
    form->snapMarkLabel->hide();
    form->snapMark->hide();
    for (QWidget *w : form->snapRuleRows())
        w->hide();
    QMetaObject::connectSlotsByName(this);
    adjustSize();
    connect(form->selBrushColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &RectProp::setBrushColor);
}

RectProp::~RectProp()
{
    delete form;
}

bool RectProp::event(QEvent *e)
{
    helpFilter.handleEvent(e);
    return QDialog::event(e);
}

void RectProp::setId(int id)
{
    form->id->setValue(id);
}

int RectProp::getLeft() const
{
    return form->left->value();
}

void RectProp::setLeft(int x)
{
    form->left->setValue(x);
}

int RectProp::getTop() const
{
    return form->top->value();
}

void RectProp::setTop(int y)
{
    form->top->setValue(y);
}

int RectProp::getWidth() const
{
    return form->width->value();
}

void RectProp::setWidth(int width)
{
    // Remembered as the field will show it, so that a clamped value moves
    // nothing either.
    rememberedWidth = qBound(form->width->minimum(), width, form->width->maximum());
    form->width->setValue(width);
}

int RectProp::getHeight() const
{
    return form->height->value();
}

void RectProp::setHeight(int height)
{
    rememberedHeight = qBound(form->height->minimum(), height, form->height->maximum());
    form->height->setValue(height);
}

int RectProp::getAngle() const
{
    return form->angle->value();
}

void RectProp::setAngle(int angle)
{
    form->angle->setValue(angle);
}

int RectProp::getLayer() const
{
    return form->layer->value();
}

void RectProp::setLayer(int layer)
{
    form->layer->setValue(layer);
}

int RectProp::getExposeLayer() const
{
    return form->exposeLayer ? form->exposeLayer->value() : 0;
}

void RectProp::setExposeLayer(int layer)
{
    if (form->exposeLayer)
        form->exposeLayer->setValue(layer);
}

bool RectProp::isMeasure() const
{
    return form->cbMeasure && form->cbMeasure->isChecked();
}

void RectProp::setMeasure(bool on)
{
    if (form->cbMeasure)
        form->cbMeasure->setChecked(on);
}

int RectProp::refPoint() const
{
    return refPointSelector->refPoint();
}

void RectProp::setSnapProps(int mark, int target, const QString &accept, const QString &revoke)
{
    form->snapMark->setValue(mark);
    form->snapMarkLabel->show();
    form->snapMark->show();
    form->snapTarget->setCurrentIndex(target);
    form->snapTargetLabel->show();
    form->snapTarget->show();
    form->snapAccept->setCurrentIndex(GraphicsFileItem::snapTextAction(accept) - 1);
    form->snapRevoke->setCurrentIndex(GraphicsFileItem::snapTextAction(revoke) - 1);
    form->snapAcceptScriptId->setText(snapRuleIdText(accept));
    form->snapRevokeScriptId->setText(snapRuleIdText(revoke));
    on_snapMark_valueChanged(form->snapMark->value());
}

void RectProp::getSnapProps(int *mark, int *target, int *acceptKind, int *revokeKind, int *acceptScript,
                            int *revokeScript) const
{
    *mark = form->snapMark->value();
    *target = form->snapTarget->currentIndex();
    *acceptKind = form->snapAccept->currentIndex() + 1;
    *revokeKind = form->snapRevoke->currentIndex() + 1;
    *acceptScript = snapScriptIdOf(form->snapAcceptScriptId->text());
    *revokeScript = snapScriptIdOf(form->snapRevokeScriptId->text());
}

void RectProp::setNoFill()
{
    form->cbNoFill->setChecked(true);
}

bool RectProp::isNoFill() const
{
    return form->cbNoFill->isChecked();
}

void RectProp::disableWidth()
{
    form->width->setEnabled(false);
}

void RectProp::disableHeight()
{
    form->height->setEnabled(false);
}

void RectProp::removeExposeLayer()
{
    delete form->labExposeLayer;
    delete form->exposeLayer;
    form->labExposeLayer = nullptr;
    form->exposeLayer = nullptr;
}

void RectProp::removeBrushColor()
{
    delete form->labBrushColor;
    delete form->selBrushColor;
    delete form->selBrushColorDropper;
    form->labBrushColor = nullptr;
    form->selBrushColor = nullptr;
    form->selBrushColorDropper = nullptr;
}

void RectProp::removeMeasure()
{
    delete form->cbMeasure;
    form->cbMeasure = nullptr;
}

void RectProp::setBrushColor(const QColor &c)
{
    m_brushColor = c;
    paintShapeColorButton(form->selBrushColor, c);
}

void RectProp::on_selBrushColor_clicked()
{
    const QColor chosen = askShapeColour(this, m_brushColor);
    if (chosen.isValid())
        setBrushColor(chosen);
}

void RectProp::on_width_valueChanged(int newWidth)
{
    form->left->setValue(form->left->value() + refPointShift(refPoint(), rememberedWidth, newWidth, false));
    rememberedWidth = newWidth;
}

void RectProp::on_height_valueChanged(int newHeight)
{
    form->top->setValue(form->top->value() + refPointShift(refPoint(), rememberedHeight, newHeight, true));
    rememberedHeight = newHeight;
}

void RectProp::on_snapMark_valueChanged(int val)
{
    for (QWidget *w : form->snapRuleRows())
        w->setVisible(val > 0);
}

} // namespace zt
