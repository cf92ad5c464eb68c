/*
 * Edits a group's numbers in plain integer fields and keeps size and position consistent while the
 * user types. The owner fills the fields through the setters and reads them back through the
 * getters. A changed width or height runs a slot that first derives the other size if the ratio is
 * kept, then moves X or Y by what refPointShift returns. updateGuard stops the two size slots from
 * driving each other, and lastWidth and lastHeight hold the sizes from which the next shift is
 * measured.
 */
#include "dialogs/shapes/groupprop.h"

#include "common/widgets/namedwidget.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/shapes/shapeform.h"
#include "dialogs/widgets/refpoint.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace zt {

// Holds bare pointers only. The widgets become children of the dialog, which deletes them, so
// deleting the form frees no widget.
struct GroupProp::Form {
    QGridLayout *grid = nullptr;
    QSpinBox *gid = nullptr;
    QSpinBox *left = nullptr;
    QSpinBox *top = nullptr;
    QSpinBox *width = nullptr;
    QSpinBox *height = nullptr;
    QLabel *labelAngle = nullptr;
    QSpinBox *angle = nullptr;
    QSpinBox *layer = nullptr;
    QCheckBox *cbKeepAspectRatio = nullptr;
    QToolButton *keybButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    // The object names are part of the wiring: connectSlotsByName finds the width, height and
    // check box slots by them, so a renamed widget loses its slot.
    void setup(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("GroupProp"));
        dialog->resize(292, 269);
        dialog->setWindowTitle(QObject::tr("Vlastnosti skupiny"));
        auto *outer = new QVBoxLayout(dialog);
        grid = new QGridLayout;
        outer->addLayout(grid);
        int row = 0;
        // The row counter is captured by reference, so each call takes the next grid row: the
        // seven fields fill rows 0 to 6 and the check box gets row 7. The label is returned
        // because hideAngle has to hide it together with its field.
        auto add = [&](const char *name, const QString &text, QWidget *field) {
            QLabel *label = shapeFormLabel(dialog, name, text);
            label->setMinimumWidth(90);
            label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            grid->addWidget(label, row, 0);
            grid->addWidget(field, row, 1);
            ++row;
            return label;
        };
        gid = shapeFormSpin(dialog, "gid", 0, 0xFFFFFF);
        gid->setReadOnly(true);
        gid->setButtonSymbols(QAbstractSpinBox::NoButtons);
        add("label", QObject::tr("GID:"), gid);
        left = shapeFormSpin(dialog, "left", -9999, 9999);
        add("labelLeft", QObject::tr("X:"), left);
        top = shapeFormSpin(dialog, "top", -9999, 9999);
        add("labelTop", QObject::tr("Y:"), top);
        width = shapeFormSpin(dialog, "width", 0, 9999);
        add("labelWidth", QObject::tr("Šířka:"), width);
        height = shapeFormSpin(dialog, "height", 0, 9999);
        add("labelHeight", QObject::tr("Výška:"), height);
        angle = shapeFormSpin(dialog, "angle", 0, 360);
        labelAngle = add("labelAngle", QObject::tr("Natočení:"), angle);
        layer = shapeFormSpin(dialog, "layer", 0, 9999);
        add("labelLayer", QObject::tr("Vrstva:"), layer);
        cbKeepAspectRatio = makeNamedWidget<QCheckBox>(dialog, "cbKeepAspectRatio");
        cbKeepAspectRatio->setText(QObject::tr("Zachovat poměry stran"));
        grid->addWidget(cbKeepAspectRatio, row++, 1);
        keybButton = makeNamedWidget<QToolButton>(dialog, "keybButton");
        buttonBox = makeNamedWidget<QDialogButtonBox>(dialog, "buttonBox");
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        auto *bottom = new QHBoxLayout;
        bottom->setObjectName(QStringLiteral("horizontalLayout"));
        bottom->addWidget(keybButton);
        bottom->addWidget(buttonBox);
        outer->addLayout(bottom);
    }
};

GroupProp::GroupProp(QWidget *parent) : QDialog(parent), form(new Form)
{
    form->setup(this);
    setupDialogKeybButton(form->keybButton, false);
    refPointSelector = new RefPoint(this);
    refPointSelector->setObjectName(QStringLiteral("refPoint"));
    refPointSelector->setFocusPolicy(Qt::NoFocus);
    refPointSelector->setMode(RefPointNine);
    // Third column, spanning the rows of Y and width.
    form->grid->addWidget(refPointSelector, 2, 2, 2, 1);
    // Runs after setup because it can only connect children that already exist. The OK slot does
    // not follow the on_name_signal pattern and is connected by hand below.
    QMetaObject::connectSlotsByName(this);
    connect(form->buttonBox, &QDialogButtonBox::accepted, this, &GroupProp::slot_butOK_clicked);
    connect(form->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

GroupProp::~GroupProp()
{
    delete form;
}

void GroupProp::setGid(int id)
{
    form->gid->setValue(id);
}

int GroupProp::getGid() const
{
    return form->gid->value();
}

void GroupProp::setLeft(int x)
{
    form->left->setValue(x);
}

int GroupProp::getLeft() const
{
    return form->left->value();
}

void GroupProp::setTop(int y)
{
    form->top->setValue(y);
}

int GroupProp::getTop() const
{
    return form->top->value();
}

void GroupProp::setWidth(int width)
{
    // Remembered as the field shows it, so that a clamped value moves nothing.
    lastWidth = qBound(form->width->minimum(), width, form->width->maximum());
    // setValue runs on_width_valueChanged before it returns. The guard keeps that call from
    // recomputing the height, even with the ratio box ticked.
    updateGuard = true;
    form->width->setValue(width);
    updateGuard = false;
}

int GroupProp::getWidth() const
{
    return form->width->value();
}

void GroupProp::setHeight(int height)
{
    lastHeight = qBound(form->height->minimum(), height, form->height->maximum());
    updateGuard = true;
    form->height->setValue(height);
    updateGuard = false;
}

int GroupProp::getHeight() const
{
    return form->height->value();
}

void GroupProp::setAngle(int angle)
{
    form->angle->setValue(angle);
}

int GroupProp::getAngle() const
{
    return form->angle->value();
}

void GroupProp::setLayer(int layer)
{
    form->layer->setValue(layer);
}

int GroupProp::getLayer() const
{
    return form->layer->value();
}

int GroupProp::refPoint() const
{
    return refPointSelector->refPoint();
}

bool GroupProp::isKeepAspectRatio() const
{
    return form->cbKeepAspectRatio->isChecked();
}

// Raising the minimum above the current value makes the spin box change and emit, which runs
// on_width_valueChanged without the guard, just like a user's edit.
void GroupProp::setWidthMinimum(int minimum)
{
    form->width->setMinimum(minimum);
}

void GroupProp::setHeightMinimum(int minimum)
{
    form->height->setMinimum(minimum);
}

void GroupProp::hideAngle()
{
    form->labelAngle->hide();
    form->angle->hide();
}

// Stores the ratio without ticking the box or touching the sizes. Until both numbers are positive
// the size slots do not couple width and height.
void GroupProp::setAspectRatio(int width, int height, bool fixed)
{
    aspectWidth = width;
    aspectHeight = height;
    ratioFixed = fixed;
    form->cbKeepAspectRatio->show();
}

void GroupProp::on_width_valueChanged(int w)
{
    if (!updateGuard && form->cbKeepAspectRatio->isChecked() && aspectWidth > 0 && aspectHeight > 0) {
        updateGuard = true;
        // The height comes from the stored ratio and not from the current height, so rounding does
        // not build up over several edits. With a ratio of 300 to 200, a width of 100 gives 66.67
        // and so 67. The nested height slot sees the guard, leaves the width alone and still
        // shifts Y.
        form->height->setValue(int(std::round(double(aspectHeight) * w / aspectWidth)));
        updateGuard = false;
    }
    // Also runs for guarded changes, so a width derived from the height moves X too. lastWidth
    // must be replaced only afterwards, since the shift needs the old width.
    form->left->setValue(form->left->value() + refPointShift(refPoint(), lastWidth, w, false));
    lastWidth = w;
}

void GroupProp::on_height_valueChanged(int h)
{
    if (!updateGuard && form->cbKeepAspectRatio->isChecked() && aspectWidth > 0 && aspectHeight > 0) {
        updateGuard = true;
        form->width->setValue(int(std::round(double(aspectWidth) * h / aspectHeight)));
        updateGuard = false;
    }
    form->top->setValue(form->top->value() + refPointShift(refPoint(), lastHeight, h, true));
    lastHeight = h;
}

void GroupProp::on_cbKeepAspectRatio_toggled(bool on)
{
    if (!on || ratioFixed)
        return;
    const int w = form->width->value();
    const int h = form->height->value();
    // A zero size gives no usable ratio, so the earlier one stays in force.
    if (w > 0 && h > 0) {
        aspectWidth = w;
        aspectHeight = h;
    }
}

void GroupProp::slot_butOK_clicked()
{
    accept();
}

} // namespace zt
