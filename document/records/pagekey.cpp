#include "document/records/pagekey.h"

namespace zt {

namespace {

// Two ASCII digits at pos and pos + 1 as a number, -1 when either is no digit.
int pagekeyTwoDigits(const QString &text, int pos)
{
    const QChar a = text.at(pos);
    const QChar b = text.at(pos + 1);
    if (a < QLatin1Char('0') || a > QLatin1Char('9') || b < QLatin1Char('0') || b > QLatin1Char('9'))
        return -1;
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}

// The id in base 127, least significant digit first, each digit + 1. A quotient
// of exactly 127 ends with the symbol 1 (the counter rule of sync ids).
void pagekeyAppendIdSymbols(QByteArray &key, unsigned int n)
{
    for (;;) {
        key.append(char(n % 127 + 1));
        n /= 127;
        if (n == 0)
            return;
        if (n == 127) {
            key.append(char(1));
            return;
        }
    }
}

} // namespace

QByteArray pageKeyBytes(unsigned int id, const QString &createdOn)
{
    QByteArray key;
    if (createdOn.isEmpty()) {
        pagekeyAppendIdSymbols(key, id);
        return key;
    }
    if (createdOn.size() != 19)
        return key;
    const QString &t = createdOn;
    if (t.at(0) != QLatin1Char('2') || t.at(1) != QLatin1Char('0') || t.at(4) != QLatin1Char('-')
        || t.at(7) != QLatin1Char('-') || t.at(10) != QLatin1Char(' ') || t.at(13) != QLatin1Char(':')
        || t.at(16) != QLatin1Char(':'))
        return key;
    const int yy = pagekeyTwoDigits(t, 2);
    const int mm = pagekeyTwoDigits(t, 5);
    const int dd = pagekeyTwoDigits(t, 8);
    const int hh = pagekeyTwoDigits(t, 11);
    const int mi = pagekeyTwoDigits(t, 14);
    const int ss = pagekeyTwoDigits(t, 17);
    if (yy < 0 || mm < 0 || dd < 0 || hh < 0 || mi < 0 || ss < 0)
        return key;
    if (mm < 1 || mm > 12 || dd < 1 || dd > 31)
        return key;
    const int f = (yy * 12 + mm - 1) * 31 + dd - 1;
    if (f > 0x3F00)
        return key;
    key.append(char(f / 127 + 1));
    key.append(char(f % 127 + 1));
    key.append(char(hh + 1));
    key.append(char(mi + 1));
    key.append(char(ss + 1));
    pagekeyAppendIdSymbols(key, id);
    return key;
}

} // namespace zt
