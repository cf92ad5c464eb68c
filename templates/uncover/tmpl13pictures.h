#pragma once
// The two coupled lists of the uncover-picture dialog and wizard: pictures on
// the left, their descriptions on the right, a row of each per picture.

#include <QDir>
#include <QString>

class QListWidget;
class QWidget;

namespace zt {

// Gives every row of other the selection state of the same row of changed;
// true when any row is selected. rows: the number of picture rows.
bool coupleTmpl13Selection(QListWidget *changed, QListWidget *other, int rows);
// Removes every pair whose picture row is selected, from the last to the first.
void removeSelectedTmpl13Pairs(QListWidget *pictures, QListWidget *texts);
// Asks for a picture, takes it into the exercise folder and asks for its
// description; appends the pair only when both were given. A picture that
// cannot be taken in is reported.
void addTmpl13Picture(QWidget *parent, const QDir &exerciseFolder, const QString &caption, const QString &filter,
                      QListWidget *pictures, QListWidget *texts);

} // namespace zt
