#pragma once
// Small text helpers used all over the program: SQL and XML escaping, the stored
// colour text, folding of accented letters, date-time texts of documents, the
// e-mail test of login names, a Czech preposition rule and sort comparators.

#include <QColor>
#include <QDateTime>
#include <QString>

class QWidget;

namespace zt {

// The text unchanged; marks texts that pass through the translation-free path.
QString identityText(const QString &text);

// Every apostrophe doubled, nothing else changed and no quotes added. Only for
// places where SQL text is itself the product (undo records); statements that
// the program runs bind their values instead.
QString sqlEscape(const QString &text);

// One accented Latin letter of U+00C0..U+017E folded to its ASCII base letter,
// case kept (except that sharp s becomes "S"); every other unit unchanged.
ushort latinBaseLetter(ushort unit);
// Every code unit folded with latinBaseLetter; the length never changes.
QString removeDiacritics(const QString &text);

// "#aarrggbb" in lower case (alpha first); empty for an invalid colour.
QString colorToText(const QColor &colour);
// Reads a nine-character "#aarrggbb" text (either case); any other length,
// including colour names and "#rrggbb", gives an invalid colour.
QColor textToColor(const QString &text);

// ISO 8601 date-time with a blank or "T" between date and time.
QDateTime parseDbDateTime(QString text);

// Whether the whole text is an e-mail address (case-insensitive).
bool isValidEmail(const QString &text);

// "&", "<", ">", double quote and apostrophe replaced by their entities.
QString xmlEscape(QString text);

// Colours the text of an input field (palette role Text, all colour groups).
void setWidgetTextColor(QWidget *widget, const QColor &colour);

// Whether the Czech preposition takes its vocalised form ("ze", not "z") before
// the number n written in digits.
bool needsSeBeforeNumber(int n);

// Locale-aware order of two texts: negative, zero or positive.
int localeAwareCompare(const QString &a, const QString &b);
// Czech order of two texts whatever the system locale ("Č" between "C" and
// "D"): one collator for the lists and type tables that show Czech names.
int czechCompare(const QString &a, const QString &b);

// Compares two zero-terminated UTF-16 texts unit by unit after lowering each unit.
int caseInsensitiveCompare(const ushort *a, const ushort *b);

// The length in decimal, one blank and the first 80 characters of the text.
QString textSummary(const QString &text);

// The plain text of a text that may be rich text (HTML); other texts unchanged.
// A text beyond the budget of Qt's rich-text reader
// (DocumentRichText::isWithinBudget) is not parsed: textWithoutTags stands in.
QString plainTextOf(const QString &text);

// The markup's text in one pass: every tag ("<" up to ">") left out, the rest
// as it stands (entities stay as written).
QString textWithoutTags(const QString &markup);

} // namespace zt
