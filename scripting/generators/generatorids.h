#pragma once
// The ids typed into a generator's id field: every run of digits that stands
// between word boundaries, in order, repeats kept; digits glued to letters (12a)
// do not count, whatever else separates the numbers (blanks, commas, lines).

#include <QList>
#include <QString>

namespace zt {

QList<int> readGeneratorIds(const QString &text);

// The ids that name an item of the open document, in order, repeats kept;
// *missing tells whether some named none.
QList<int> existingItemIds(const QList<int> &ids, bool *missing);

// What a generator says of ids that name no item.
QString missingIdsTitle();
QString missingIdsText();

} // namespace zt
