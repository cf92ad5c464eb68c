#include "common/resources/buildversion.h"

#include "config/buildinfo.h"

namespace zt {

BuildVersion BuildVersion::parse(const QString &label)
{
    BuildVersion v;
    const int first = label.indexOf(QLatin1Char(' '));
    if (first < 0)
        return v;
    bool ok = false;
    const QString number = label.left(first);
    bool digits = !number.isEmpty();
    for (const QChar c : number)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const uint n = digits ? number.toUInt(&ok, 10) : 0;
    v.build = ok ? n : 0;
    const QString date = label.mid(label.lastIndexOf(QLatin1Char(' ')) + 1);
    if (date.size() != 10)
        return v;
    quint32 packed = 0;
    for (int i = 0; i < 10; ++i) {
        const QChar c = date.at(i);
        if (i == 4 || i == 7) {
            if (c != QLatin1Char('-'))
                return v;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return v;
        packed = (packed << 4) | quint32(c.unicode() - '0');
    }
    v.date = packed;
    return v;
}

BuildVersion BuildVersion::own()
{
    static const BuildVersion version = parse(buildLabel());
    return version;
}

} // namespace zt
