/*
 * Reads typed numbers by turning commas into points before a C locale conversion.
 */
#include "common/parsing/parsedecimal.h"

#include <QLocale>

namespace zt {

double parseDecimal(QString text, bool *ok)
{
    // So "1,234.5" becomes "1.234.5", which does not convert and gives 0.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool converted = false;
    double value = QLocale(QLocale::C).toDouble(text, &converted);
    if (ok)
        *ok = converted;
    return converted ? value : 0.0;
}

} // namespace zt
