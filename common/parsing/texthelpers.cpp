#include "common/parsing/texthelpers.h"

#include "common/richtext/documentrichtext.h"

#include <QBrush>
#include <QCollator>
#include <QLocale>
#include <QPalette>
#include <QRegExp>
#include <QTextEdit>
#include <QWidget>

namespace zt {

namespace {

// ASCII base letters of U+00C0..U+017E, one per code unit; '.' keeps the unit.
const char texthelpersFoldTable[] =
    "AAAAAAACEEEEIIII"  // U+00C0
    "DNOOOOO.OUUUUY.S"  // U+00D0
    "aaaaaaaceeeeiiii"  // U+00E0
    ".nooooo.ouuuuy.y"  // U+00F0
    "AaAaAaCcCcCcCcDd"  // U+0100
    "DdEeEeEeEeEeGgGg"  // U+0110
    "GgGgHhHhIiIiIiIi"  // U+0120
    "IiIiJjKkkLlLlLlL"  // U+0130
    "lLlNnNnNnnNnOoOo"  // U+0140
    "OoOoRrRrRrSsSsSs"  // U+0150
    "SsTtTtTtUuUuUuUu"  // U+0160
    "UuUuWwYyYZzZzZz";  // U+0170..U+017E

constexpr ushort texthelpersFoldFirst = 0x00C0;
constexpr ushort texthelpersFoldLast = 0x017E;
static_assert(sizeof(texthelpersFoldTable) - 1 == texthelpersFoldLast - texthelpersFoldFirst + 1,
              "one table entry per code unit");

const char texthelpersEmailPattern[] =
    "[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@"
    "(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?";

} // namespace

QString identityText(const QString &text)
{
    return text;
}

QString sqlEscape(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

ushort latinBaseLetter(ushort unit)
{
    if (unit < texthelpersFoldFirst || unit > texthelpersFoldLast)
        return unit;
    char base = texthelpersFoldTable[unit - texthelpersFoldFirst];
    return base == '.' ? unit : ushort(base);
}

QString removeDiacritics(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = QChar(latinBaseLetter(c.unicode()));
    return out;
}

QString colorToText(const QColor &colour)
{
    if (!colour.isValid())
        return QString();
    return QLatin1Char('#') + QString::number(colour.alpha(), 16).rightJustified(2, QLatin1Char('0'))
           + colour.name().right(6);
}

QColor textToColor(const QString &text)
{
    if (text.size() != 9)
        return QColor();
    QColor c;
    c.setNamedColor(QLatin1Char('#') + text.right(6));
    // An unreadable alpha pair reads as 0, as toUInt gives on failure.
    c.setAlpha(int(text.mid(1, 2).toUInt(nullptr, 16)));
    return c;
}

QDateTime parseDbDateTime(QString text)
{
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    return QDateTime::fromString(text, Qt::ISODate);
}

bool isValidEmail(const QString &text)
{
    QRegExp re(QLatin1String(texthelpersEmailPattern), Qt::CaseInsensitive, QRegExp::RegExp);
    return re.exactMatch(text);
}

QString xmlEscape(QString text)
{
    // The ampersand first, so that the entities added later stay as they are.
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    text.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return text;
}

void setWidgetTextColor(QWidget *widget, const QColor &colour)
{
    if (!widget)
        return;
    QPalette p = widget->palette();
    p.setBrush(QPalette::All, QPalette::Text, QBrush(colour, Qt::SolidPattern));
    widget->setPalette(p);
}

bool needsSeBeforeNumber(int n)
{
    if (n < 2)
        return false;
    if (n == 17 || (n >= 100 && n <= 199))
        return true;
    int d = n;
    int k = 0;
    while (d > 9) {
        d /= 10;
        ++k;
    }
    switch (d) {
    case 3:
    case 4:
    case 7:
        return true;
    case 2:
        return k % 3 != 1;
    default:
        return false;
    }
}

int localeAwareCompare(const QString &a, const QString &b)
{
    return QString::localeAwareCompare(a, b);
}

int czechCompare(const QString &a, const QString &b)
{
    static const QCollator collator(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    return collator.compare(a, b);
}

int caseInsensitiveCompare(const ushort *a, const ushort *b)
{
    for (;; ++a, ++b) {
        if (*a == 0)
            return *b == 0 ? 0 : -1;
        if (*b == 0)
            return 1;
        ushort la = QChar::toLower(*a);
        ushort lb = QChar::toLower(*b);
        if (la != lb)
            return int(la) - int(lb);
    }
}

QString textSummary(const QString &text)
{
    return QString::number(text.size()) + QLatin1Char(' ') + text.left(80);
}

QString plainTextOf(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // The rich-text parser takes time growing with the square of the nesting.
    if (!DocumentRichText::isWithinBudget(text))
        return textWithoutTags(text);
    QTextEdit edit;
    edit.setHtml(text);
    return edit.toPlainText();
}

QString textWithoutTags(const QString &markup)
{
    QString plain;
    plain.reserve(markup.size());
    bool inTag = false;
    for (const QChar c : markup) {
        if (inTag)
            inTag = c != QLatin1Char('>');
        else if (c == QLatin1Char('<'))
            inTag = true;
        else
            plain += c;
    }
    return plain;
}

} // namespace zt
