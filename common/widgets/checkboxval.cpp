/*
 * Copies the bool into the box before connecting toggled, so only later changes are written back;
 * a null pointer gives an unbound, unchecked box.
 */
#include "common/widgets/checkboxval.h"

namespace zt {

CheckBoxVal::CheckBoxVal(bool *value, QWidget *parent) : QCheckBox(parent), m_value(value)
{
    setChecked(m_value && *m_value);
    connect(this, SIGNAL(toggled(bool)), this, SLOT(slot_toggled(bool)));
}

void CheckBoxVal::slot_toggled(bool checked)
{
    if (m_value)
        *m_value = checked;
}

} // namespace zt
