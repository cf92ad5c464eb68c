/*
 * Links the two sizes and the position when one size box changes. The last known sides give the
 * "before" value for the position shift, and guard stops the two boxes from driving each other in
 * turn. bind must come first, because the other methods use the boxes unchecked.
 */
#include "dialogs/widgets/keptsize.h"

#include "dialogs/widgets/iconpreview.h"
#include "dialogs/widgets/refpoint.h"

#include <QCheckBox>
#include <QSpinBox>

namespace zt {

void KeptSize::bind(QSpinBox *left, QSpinBox *top, QSpinBox *width, QSpinBox *height, QCheckBox *keep)
{
    leftBox = left;
    topBox = top;
    widthBox = width;
    heightBox = height;
    keepBox = keep;
    lastWidth = width->value();
    lastHeight = height->value();
}

void KeptSize::setWidth(int value)
{
    guard = true;
    // Stored before setValue, so that a widthChanged triggered by it sees no difference for a
    // value the box accepts and leaves the position alone.
    lastWidth = value;
    widthBox->setValue(value);
    // The box clamps; what it shows is the size the position follows from.
    lastWidth = widthBox->value();
    guard = false;
}

void KeptSize::setHeight(int value)
{
    guard = true;
    lastHeight = value;
    heightBox->setValue(value);
    lastHeight = heightBox->value();
    guard = false;
}

void KeptSize::widthChanged(int value, int refPoint)
{
    if (!guard && keepBox->isChecked() && aspectWidth > 0 && aspectHeight > 0) {
        // Without the guard, rounding would come back: at 3 : 1 a width of 100 gives height 33,
        // which would turn the width into 99.
        guard = true;
        heightBox->setValue(proportionalSide(aspectWidth, aspectHeight, value));
        guard = false;
    }
    leftBox->setValue(leftBox->value() + refPointShift(refPoint, lastWidth, value, false));
    lastWidth = value;
}

void KeptSize::heightChanged(int value, int refPoint)
{
    if (!guard && keepBox->isChecked() && aspectWidth > 0 && aspectHeight > 0) {
        guard = true;
        widthBox->setValue(proportionalSide(aspectHeight, aspectWidth, value));
        guard = false;
    }
    topBox->setValue(topBox->value() + refPointShift(refPoint, lastHeight, value, true));
    lastHeight = value;
}

void KeptSize::keepToggled(bool checked)
{
    // A side of 0 gives no usable proportion, so the earlier one stays.
    if (checked && !aspectFromImage && widthBox->value() > 0 && heightBox->value() > 0) {
        aspectWidth = widthBox->value();
        aspectHeight = heightBox->value();
    }
}

} // namespace zt
