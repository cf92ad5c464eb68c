/*
 * The box reads the bound int once, while it is built, and afterwards only writes it.
 */
#include "common/widgets/stringcombobox.h"

namespace zt {

StringComboBox::StringComboBox(int *value, const QStringList &items) : m_value(value)
{
    addItems(items);
    const int wanted = m_value ? *m_value : 0;
    setCurrentIndex(wanted < count() ? wanted : count() - 1);
    // Connected last: 7 with three strings selects index 2 but stays 7.
    connect(this, SIGNAL(currentIndexChanged(int)), this, SLOT(slot_currentIndexChanged(int)));
}

void StringComboBox::slot_currentIndexChanged(int index)
{
    if (m_value)
        *m_value = index;
}

} // namespace zt
