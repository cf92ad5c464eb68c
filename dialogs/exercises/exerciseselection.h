#pragma once
// The stored items of the page selection that the exercise configurators take
// their fields and items from, in the order the scene gives them.

#include <QList>

class QLineEdit;

namespace zt {

class GraphicsFileItem;

QList<GraphicsFileItem *> selectedStoredItems();
// The first selected graphics item when it is a stored one; null otherwise.
GraphicsFileItem *firstSelectedStoredItem();
// The "Vybrat" buttons: the first selected item's id into the line edit, when
// the first selected graphics item is a stored one.
void takeFirstSelectedId(QLineEdit *edit);
} // namespace zt
