/*
 * Finds class names in a style sheet by pattern and builds an HTML page with one clickable table
 * row for each name found.
 */
#include "dialogs/stylepreview/stylesheetpreview.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace zt {

QStringList styleClassNames(const QString &styleSheet)
{
    // One more character must follow the name, so a sheet that ends in ".a" does not yield "a".
    static const QRegularExpression rule(QStringLiteral("\\.(\\w+)[\\s\\n{]"));
    QStringList names;
    int from = 0;
    // Each round moves past the dot just matched, so the loop ends: ".a .b{" yields "a" at 0, goes
    // on from 1 and yields "b".
    while (from < styleSheet.size()) {
        const QRegularExpressionMatch match = rule.match(styleSheet, from);
        if (!match.hasMatch())
            break;
        names << match.captured(1);
        // The next search starts one character after this match began.
        from = match.capturedStart(0) + 1;
    }
    return names;
}

QString stylePreviewHtml(const QString &styleSheet)
{
    const QString sample = QCoreApplication::translate("ShowStyles", "Ukázka textu definovaného stylem.");
    // Only %1 and %2 are filled here; %3 waits for the loop. The two cells must stay adjacent
    // without white space, or previousSibling would be a text node, which has no innerHTML.
    const QString row = QStringLiteral("<tr><td on%2click=\"o.f(this.innerHTML);\">%3</td><td "
                                       "on%2click=\"o.f(previousSibling.innerHTML);\" class=\"%3\">%1</td></tr>")
                            .arg(sample, QString());
    QString rows;
    for (const QString &name : styleClassNames(styleSheet)) {
        QString filled = row;
        // Fills both places at once: the text of the name cell and the class of the sample cell.
        filled.replace(QLatin1String("%3"), name);
        rows += filled;
    }
    QString sheet = styleSheet;
    sheet.replace(QLatin1String("</"), QLatin1String("<\\/"));
    QString page = QStringLiteral("<!DOCTYPE html><html><head><style>td {margin: 5px;padding: 5px;height: 50px;}\n"
                                  "td:first-child {font-family: monospace;font-size: 12pt;border-bottom: 1px solid "
                                  "black;}\n%2</style></head><body><table>%1</table></body></html>");
    // Filled in one pass, so that a "%1" inside the sheet stays as it is.
    return page.arg(rows, sheet);
}

} // namespace zt
