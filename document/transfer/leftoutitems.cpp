#include "document/transfer/leftoutitems.h"

#include <QCoreApplication>

namespace zt {

void LeftOutItems::countPath(PathConfinement reason)
{
    if (reason == PathConfinement::NotRegular)
        ++notRegular;
    else if (reason == PathConfinement::Outside)
        ++outsidePath;
}

LeftOutItems &LeftOutItems::operator+=(const LeftOutItems &other)
{
    outOfRange += other.outOfRange;
    outsidePath += other.outsidePath;
    notRegular += other.notRegular;
    missingFile += other.missingFile;
    return *this;
}

QString LeftOutItems::text() const
{
    if (total() == 0)
        return QString();
    auto tr = [](const char *text) { return QCoreApplication::translate("LeftOutItems", text); };
    QString text = tr("Vynecháno položek: %1").arg(total());
    auto line = [&](int count, const char *reason) {
        if (count > 0)
            text += QStringLiteral("\n – ") + tr(reason) + QStringLiteral(": %1").arg(count);
    };
    line(outOfRange, "číselná hodnota mimo povolený rozsah");
    line(outsidePath, "cesta k souboru mimo složku zdrojového dokumentu");
    line(notRegular, "soubor není obyčejný soubor (roura, zařízení)");
    line(missingFile, "chybí soubor obrázku");
    return text;
}

} // namespace zt
