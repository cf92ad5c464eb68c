#include "common/parsing/markupscan.h"

#include <QRegularExpression>
#include <QString>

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

QString decodeCharacterReferences(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|amp|quot|apos|lt|gt);"));
    QString out;
    int from = 0;
    for (QRegularExpressionMatchIterator it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.midRef(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        if (name == QLatin1String("amp"))
            out += QLatin1Char('&');
        else if (name == QLatin1String("quot"))
            out += QLatin1Char('"');
        else if (name == QLatin1String("apos"))
            out += QLatin1Char('\'');
        else if (name == QLatin1String("lt"))
            out += QLatin1Char('<');
        else if (name == QLatin1String("gt"))
            out += QLatin1Char('>');
        else {
            bool ok = false;
            const uint code = name.at(1).toLower() == QLatin1Char('x') ? name.mid(2).toUInt(&ok, 16)
                                                                       : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF)
                out += QString::fromUcs4(&code, 1);
        }
        from = match.capturedEnd();
    }
    out += text.midRef(from);
    return out;
}

} // namespace zt
