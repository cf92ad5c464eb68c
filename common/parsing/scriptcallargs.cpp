#include "common/parsing/scriptcallargs.h"

#include "common/parsing/scriptscan.h"

#include <QRegExp>

namespace zt {

namespace {

bool scriptcallargsIsBlank(QChar c)
{
    const ushort u = c.unicode();
    return u == 32 || (u >= 9 && u <= 13);
}

// Scans text[start, start + length) for the calls of the table and records the
// wanted arguments in map. The regular expression sees the whole text, so that
// the character before a q at the start of the range still decides whether q
// begins a word.
void scriptcallargsScanRange(QMap<int, int> &map, const QString &text, int start, int length,
                             const QList<QCallArgSpec> &table)
{
    const int end = start + length;
    for (const QCallArgSpec &spec : table) {
        QRegExp call(QStringLiteral("\\bq\\s*[.]\\s*") + spec.name + QStringLiteral("\\s*([(])"),
                     Qt::CaseSensitive, QRegExp::RegExp);
        int from = start;
        while (call.indexIn(text, from) >= 0) {
            int i = call.pos(1) + 1;
            from = i;
            if (i >= end)
                break;
            int n = spec.argument;
            for (;;) {
                const int j = findTopLevelSeparator(text, i);
                if (j < 0 || j >= end)
                    break;
                if (n == 1) {
                    if (i >= j)
                        break;
                    int first = i;
                    while (first < j && scriptcallargsIsBlank(text.at(first)))
                        ++first;
                    if (first >= j)
                        break;
                    int last = j;
                    while (last > first && scriptcallargsIsBlank(text.at(last - 1)))
                        --last;
                    bool ok = false;
                    const int value = text.mid(first, last - first).toInt(&ok, 10);
                    if (ok && value > 0)
                        map.insert(first, last - first);
                    break;
                }
                i = j + 1;
                --n;
                // A call with fewer arguments than the wanted one.
                if (text.at(j) == QLatin1Char(')'))
                    break;
            }
        }
    }
}

} // namespace

QMap<int, int> findQCallNumberArgs(const QString &text, const QList<QCallArgSpec> &table)
{
    QMap<int, int> map;
    const QMap<int, int> regions = findScriptComments(text);
    QString code = text;
    blankOutComments(code, regions);
    scriptcallargsScanRange(map, code, 0, code.size(), table);
    for (auto it = regions.constBegin(); it != regions.constEnd(); ++it)
        scriptcallargsScanRange(map, text, it.key(), it.value(), table);
    return map;
}

} // namespace zt
