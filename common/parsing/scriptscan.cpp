#include "common/parsing/scriptscan.h"

namespace zt {

QMap<int, int> findScriptComments(const QString &script)
{
    QMap<int, int> literals;
    const int size = script.size();
    int pos = 0;
    for (;;) {
        const int dq = script.indexOf(QLatin1Char('"'), pos);
        const int sq = script.indexOf(QLatin1Char('\''), pos);
        const int block = script.indexOf(QLatin1String("/*"), pos);
        const int line = script.indexOf(QLatin1String("//"), pos);

        int quotePos = dq;
        QChar quote = QLatin1Char('"');
        if (sq >= 0 && (dq < 0 || sq < dq)) {
            quotePos = sq;
            quote = QLatin1Char('\'');
        }
        auto before = [](int a, int b) { return a >= 0 && (b < 0 || a < b); };

        if (before(line, block) && before(line, quotePos)) {
            const int start = line + 2;
            int stop = start;
            while (stop < size && script.at(stop) != QLatin1Char('\r') && script.at(stop) != QLatin1Char('\n'))
                ++stop;
            literals.insert(start, stop - start);
            if (stop >= size)
                return literals;
            pos = stop;
        } else if (before(block, quotePos)) {
            const int start = block + 2;
            const int close = script.indexOf(QLatin1String("*/"), start);
            const int stop = close < 0 ? size : close;
            literals.insert(start, stop - start);
            pos = close < 0 ? size : close + 2;
        } else if (quotePos >= 0) {
            const int start = quotePos + 1;
            int i = start;
            while (i < size && script.at(i) != quote) {
                if (script.at(i) == QLatin1Char('\\'))
                    ++i;
                ++i;
            }
            if (i >= size) {
                literals.insert(start, size - start);
                return literals;
            }
            literals.insert(start, i - start);
            pos = i + 1;
        } else {
            return literals;
        }
    }
}

void blankOutComments(QString &script, const QMap<int, int> &literals)
{
    const int size = script.size();
    for (auto it = literals.constBegin(); it != literals.constEnd(); ++it) {
        int start = it.key();
        int length = it.value();
        if (start < 1 || start > size)
            continue;
        const QChar marker = script.at(start - 1);
        if (marker == QLatin1Char('/')) {
            start -= 2;
            length += 2;
        } else if (marker == QLatin1Char('*')) {
            start -= 2;
            length += 4;
        }
        if (start < 0) {
            length += start;
            start = 0;
        }
        const int stop = qMin(size, start + length);
        for (int i = start; i < stop; ++i) {
            const QChar c = script.at(i);
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                script[i] = QLatin1Char(' ');
        }
    }
}

int findTopLevelSeparator(const QString &script, int from)
{
    const int size = script.size();
    for (int i = qMax(0, from); i < size; ++i) {
        const QChar c = script.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
            return i;
        QChar close;
        if (c == QLatin1Char('('))
            close = QLatin1Char(')');
        else if (c == QLatin1Char('['))
            close = QLatin1Char(']');
        else if (c == QLatin1Char('{'))
            close = QLatin1Char('}');
        else
            continue;
        int depth = 1;
        int j = i + 1;
        for (; j < size; ++j) {
            if (script.at(j) == c)
                ++depth;
            else if (script.at(j) == close && --depth == 0)
                break;
        }
        if (j >= size)
            return -1;
        i = j;
    }
    return -1;
}

} // namespace zt
