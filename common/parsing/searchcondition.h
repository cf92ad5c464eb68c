#pragma once
// The find text of the paged data table: free text plus numeric column
// conditions such as "2>5" or "10<=3", and the test of one condition on a cell.

#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

// One column condition of a find text: the record's cell `cell` (0-based) is
// compared with `value` by `op` ("=", "<", ">", "<=" or ">=").
struct SearchCondition {
    int cell = 0;
    QString op;
    QString value;

    // "=": the cell contains the value, ignoring case. The other operators
    // compare numbers when both texts are decimal integers, otherwise the
    // lower-cased texts in the locale's order.
    bool holds(const QString &cellText) const;
};

// Whether the text is a 32-bit decimal integer (sign and surrounding blanks
// allowed); the value goes to `value` when given.
bool isDecimalInteger(const QString &text, int *value = nullptr);

// Splits a find text into its free text and its conditions. A condition starts
// at a column number 1..dataColumns (no leading zero) followed by an operator,
// at the start of the text or after white space; its value runs up to the next
// condition. A condition with an empty value is dropped; a number above
// dataColumns leaves its text where it is. Nothing is trimmed.
QList<SearchCondition> parseSearchText(const QString &text, int dataColumns, QString *freeText);

} // namespace zt
