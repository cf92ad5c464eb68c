#include "common/parsing/markupscan.h"

namespace zt {

namespace {

bool markupscanIsBlank(unsigned char b)
{
    return b == '\t' || b == '\n' || b == '\f' || b == '\r' || b == ' ';
}

bool markupscanIsControl(unsigned char b)
{
    return b < 32 || b == 127;
}

} // namespace

int parseTagAttributes(QList<QByteArray> &names, QList<int> &valueStarts, QList<int> &valueLengths,
                       const char *buffer, int length)
{
    names.clear();
    valueStarts.clear();
    valueLengths.clear();
    if (!buffer || length < 0)
        return -1;
    auto at = [buffer](int i) { return static_cast<unsigned char>(buffer[i]); };

    int pos = 0;
    for (;;) {
        // Between attributes.
        while (pos < length && markupscanIsBlank(at(pos)))
            ++pos;
        if (pos >= length)
            return -1;
        unsigned char b = at(pos);
        if (b == '>')
            return pos + 1;
        if (b == '/')
            return pos + 1 < length && at(pos + 1) == '>' ? pos + 2 : -1;
        if (markupscanIsControl(b) || b == '"' || b == '\'' || b == '=')
            return -1;

        // Attribute name.
        const int nameStart = pos;
        for (;;) {
            if (pos >= length)
                return -1;
            b = at(pos);
            if (markupscanIsBlank(b) || b == '=' || b == '/' || b == '>')
                break;
            if (b == '"' || b == '\'' || markupscanIsControl(b))
                return -1;
            ++pos;
        }
        const QByteArray name(buffer + nameStart, pos - nameStart);
        while (pos < length && markupscanIsBlank(at(pos)))
            ++pos;
        if (pos >= length)
            return -1;
        names.append(name);

        if (at(pos) != '=') {
            // No value: this byte is read again between attributes.
            valueStarts.append(-1);
            valueLengths.append(-1);
            continue;
        }
        ++pos;
        while (pos < length && markupscanIsBlank(at(pos)))
            ++pos;
        if (pos >= length)
            return -1;
        b = at(pos);
        if (b == '"' || b == '\'') {
            const int start = pos + 1;
            int close = start;
            while (close < length && at(close) != b)
                ++close;
            if (close >= length)
                return -1;
            valueStarts.append(start);
            valueLengths.append(close - start);
            pos = close + 1;
            continue;
        }
        if (b == '<' || b == '=' || b == '>' || b == '`')
            return -1;
        const int start = pos;
        for (;;) {
            if (pos >= length)
                return -1;
            b = at(pos);
            if (markupscanIsBlank(b)) {
                valueStarts.append(start);
                valueLengths.append(pos - start);
                ++pos;
                break;
            }
            if (b == '>') {
                valueStarts.append(start);
                valueLengths.append(pos - start);
                return pos + 1;
            }
            if (b == '"' || b == '\'' || b == '<' || b == '=' || b == '`')
                return -1;
            ++pos;
        }
    }
}

bool hasBodyTag(const QByteArray &html)
{
    const QByteArray lower = html.toLower();
    const QByteArray tag("<body");
    int from = 0;
    for (;;) {
        const int hit = lower.indexOf(tag, from);
        if (hit < 0)
            return false;
        const int after = hit + tag.size();
        if (lower.indexOf('>', after) < 0)
            return false;
        const unsigned char b = static_cast<unsigned char>(lower.at(after));
        if (b == '>' || b <= 32 || b >= 128)
            return true;
        from = after;
    }
}

} // namespace zt
