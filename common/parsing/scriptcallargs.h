#pragma once
// Finding the number literals that stand as given arguments of calls of the
// script object q in page and item scripts ("q.gotoPage(4)"), so that they can
// be rewritten in place when what they count (pages, items, groups) changes.

#include <QList>
#include <QMap>
#include <QString>

namespace zt {

// One row of an argument table: a function of q and the position, counted from
// 1, of its argument that holds a number. A function with numbers in several
// arguments has one row per argument.
struct QCallArgSpec {
    QString name;
    int argument = 1;
};

// Position to length of every positive decimal integer literal that stands as a
// listed argument of a call "q . name (" (blanks allowed around the dot and
// before the bracket; q must not follow a letter, digit or underscore). Comments
// and string literals are blanked before the script is searched, so that their
// commas and brackets do not count; afterwards each comment and string is
// searched on its own, which finds calls written wholly inside one (a script
// passed to setTimeout, code commented out). Positions refer to the text given.
QMap<int, int> findQCallNumberArgs(const QString &text, const QList<QCallArgSpec> &table);

} // namespace zt
