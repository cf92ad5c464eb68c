#pragma once
// The style-sheet scanner behind the carrying over of a title's style sheet on
// an upgrade: rules are a selector list and declarations in braces; comments
// ("/*" ... "*/") and quoted strings may hold braces and commas that end nothing.

#include <QSet>
#include <QString>

namespace zt {

// Trims the text and turns every run of white space into one blank.
void simplifySelector(QString &text);
// Every closed comment becomes as many blanks; an unclosed one stays.
void blankCssComments(QString &text);
// The first position at or after start that is neither white space nor inside
// a comment; -1 when there is none or a comment is not closed.
int nextCssRuleStart(const QString &text, int start);
// The first c at or after start outside strings and comments; -1 when none or
// a string or comment is not closed.
int findCssChar(const QString &text, QChar c, int start);
// The selectors of the sheet, simplified, case kept.
QSet<QString> cssSelectorsOf(const QString &sheet);
// Removes the selector (compared simplified and without regard to case) from
// every rule; a rule left without selectors goes with the white space after it.
void removeCssSelector(QString &sheet, const QString &selector);
// The new sheet followed by what remains of the installed one once every
// selector of the new sheet is removed from it.
QString mergedStyleSheet(const QString &installed, const QString &incoming);

} // namespace zt
