#pragma once
// The ids typed into a generator's id field: every run of digits that stands
// between word boundaries, in order, repeats kept; digits glued to letters (12a)
// do not count, whatever else separates the numbers (blanks, commas, lines).

#include <QList>
#include <QString>

namespace zt {

QList<int> readGeneratorIds(const QString &text);

} // namespace zt
