/*
 * Scans style sheets as plain text and merges two of them by selector. Reading and removing
 * selectors walk a sheet the same way: find the start of a rule, then its opening brace, then its
 * closing brace, and go on behind it. The searches step over comments and quoted strings, and a
 * walk stops where a rule is not complete. The merge collects the selectors of the incoming sheet,
 * removes each from the installed one and appends what is left.
 */
#include "document/transfer/publishersettings.h"

#include <QRegularExpression>
#include <QStringList>
#include <climits>

namespace zt {

void simplifySelector(QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    text = text.trimmed();
    text.replace(spaces, QStringLiteral(" "));
}

void blankCssComments(QString &text)
{
    int from = 0;
    while (true) {
        const int open = text.indexOf(QLatin1String("/*"), from);
        if (open < 0)
            return;
        const int close = text.indexOf(QLatin1String("*/"), open + 2);
        if (close < 0)
            return;
        for (int i = open; i < close + 2; ++i)
            text[i] = QLatin1Char(' ');
        from = close + 2;
    }
}

int nextCssRuleStart(const QString &text, int start)
{
    int p = start;
    while (p < text.size()) {
        if (text.at(p).isSpace()) {
            ++p;
        } else if (text.midRef(p, 2) == QLatin1String("/*")) {
            const int close = text.indexOf(QLatin1String("*/"), p + 2);
            if (close < 0)
                return -1;
            p = close + 2;
        } else {
            return p;
        }
    }
    return -1;
}

int findCssChar(const QString &text, QChar c, int start)
{
    int p = start;
    while (true) {
        const int at = text.indexOf(c, p);
        if (at < 0)
            return -1;
        // A delimiter that does not occur counts as infinitely far, so plain comparisons find the
        // nearest one.
        const auto orMax = [](int v) { return v < 0 ? INT_MAX : v; };
        const int q = orMax(text.indexOf(QLatin1Char('"'), p));
        const int s = orMax(text.indexOf(QLatin1Char('\''), p));
        const int k = orMax(text.indexOf(QLatin1String("/*"), p));
        int next;
        // Whatever opens first decides: c is returned if it comes earlier, otherwise the whole
        // string or comment is skipped. Looking for "{" in the text "{" { (quotes included) finds
        // it first at 1, inside the string that opens at 0; the search goes on from 3 and returns
        // 4.
        if (q < s && q < k) {
            if (at < q)
                return at;
            next = text.indexOf(QLatin1Char('"'), q + 1);
        } else if (s < k) {
            if (at < s)
                return at;
            next = text.indexOf(QLatin1Char('\''), s + 1);
        } else {
            if (k == INT_MAX || at < k)
                return at;
            next = text.indexOf(QLatin1String("*/"), k + 2);
            // The match points at the star of the closing mark; one step more puts it on the
            // slash, so that next + 1 lies behind the comment.
            if (next >= 0)
                ++next;
        }
        if (next < 0)
            return -1;
        p = next + 1;
    }
}

QSet<QString> cssSelectorsOf(const QString &sheet)
{
    QSet<QString> selectors;
    int p = 0;
    while (true) {
        const int start = nextCssRuleStart(sheet, p);
        if (start < 0)
            break;
        const int open = findCssChar(sheet, QLatin1Char('{'), start);
        if (open < 0)
            break;
        const int close = findCssChar(sheet, QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        QString text = sheet.mid(start, open - start);
        blankCssComments(text);
        const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString part : parts) {
            simplifySelector(part);
            if (!part.isEmpty())
                selectors.insert(part);
        }
        p = close + 1;
    }
    return selectors;
}

void removeCssSelector(QString &sheet, const QString &selector)
{
    QString wanted = selector;
    simplifySelector(wanted);
    wanted = wanted.toLower();
    int p = 0;
    while (true) {
        const int start = nextCssRuleStart(sheet, p);
        if (start < 0)
            return;
        const int open = findCssChar(sheet, QLatin1Char('{'), start);
        if (open < 0)
            return;
        const int close = findCssChar(sheet, QLatin1Char('}'), open + 1);
        if (close < 0)
            return;
        // Here end takes in the white space after the rule, and last below leaves out the blanks
        // before the brace. A removed rule thus leaves no gap, and a shortened one keeps its
        // spacing.
        int end = close + 1;
        while (end < sheet.size() && sheet.at(end).isSpace())
            ++end;
        int last = open;
        while (last > start && sheet.at(last - 1).isSpace())
            --last;
        const QString written = sheet.mid(start, last - start);
        // The blanked copy has the same length as the written text. Commas are found and pieces
        // compared in the copy, but the kept pieces are cut from the written text, so their
        // comments survive.
        QString work = written;
        blankCssComments(work);
        QString kept;
        int from = 0;
        while (from <= work.size()) {
            int comma = work.indexOf(QLatin1Char(','), from);
            if (comma < 0)
                comma = work.size();
            QString piece = work.mid(from, comma - from);
            simplifySelector(piece);
            // Removing "h2" from "h1, h2, h3" leaves "h1, h3": the kept pieces are joined by a new
            // comma and bring their own leading blanks.
            if (piece.toLower() != wanted) {
                if (!kept.isEmpty())
                    kept += QLatin1Char(',');
                kept += written.mid(from, comma - from);
            }
            from = comma + 1;
        }
        if (!kept.isEmpty()) {
            sheet.replace(start, last - start, kept);
            // The next rule has moved by the change in length. In the example ten characters
            // became six, so the scan goes on at end - 4.
            p = end + (kept.size() - (last - start));
        } else {
            sheet.remove(start, end - start);
            // The following rule now begins where the removed one did, so the position stays.
            p = start;
        }
    }
}

QString mergedStyleSheet(const QString &installed, const QString &incoming)
{
    QString rest = installed;
    // A shared selector loses its installed declarations altogether; they are not mixed with the
    // new ones. Installed "p{a}q{b}" and incoming "P{c}" give "P{c}", a line break and "q{b}".
    for (const QString &selector : cssSelectorsOf(incoming))
        removeCssSelector(rest, selector);
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('\n')) && !incoming.isEmpty()
        && !incoming.endsWith(QLatin1Char('\n')))
        rest.prepend(QLatin1Char('\n'));
    return incoming + rest;
}

} // namespace zt
