#pragma once
// The page chooser that several dialogs share: a combo box listing the pages
// of the open document that are not hidden, by their number labels, in
// reading order (each master page followed by its sub-pages).

#include <QList>

class QComboBox;

namespace zt {

// Appends one entry per visible page (the box is not cleared first) and returns
// the page ids in the order their entries were appended; empty without an open
// document.
QList<int> fillPageComboBox(QComboBox *box);

} // namespace zt
