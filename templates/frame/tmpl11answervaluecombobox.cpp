/*
 * Fills a combo box from an integer range and keeps the caller's integer equal to the chosen
 * entry, first on construction and then on index changes.
 */
#include "templates/frame/tmpl11answervaluecombobox.h"

#include "config/userpreffunctions.h"

#include <cstdlib>

namespace zt {

Tmpl11AnswerValueComboBox::Tmpl11AnswerValueComboBox(int &value, int first, int last, int step)
    : m_value(value)
{
    adjustComboBox(this);
    const int initial = value;
    // A step below one would never reach the end of the range.
    const int stride = step > 0 ? step : 1;
    int best = 0;
    long long bestDistance = -1;
    for (long long number = first; number == first || number <= last; number += stride) {
        const long long distance = std::llabs(number - initial);
        // Strictly smaller, so a tie keeps the earlier entry: 0, 10, 20 with the value 15 selects
        // 10.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = count();
        }
        addItem(QString::number(number));
    }
    setCurrentIndex(best);
    m_value = itemText(best).toInt();
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl11AnswerValueComboBox::slot_currentIndexChanged);
}

void Tmpl11AnswerValueComboBox::slot_currentIndexChanged(int index)
{
    // The index is -1 while nothing is selected; the last number then stays.
    if (index >= 0)
        m_value = itemText(index).toInt();
}

} // namespace zt
