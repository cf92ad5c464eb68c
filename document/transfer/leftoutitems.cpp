/*
 * Tallies refused items by reason, sums the tallies of several runs and turns them into the
 * closing message, built afresh from the counters on each call.
 */
#include "document/transfer/leftoutitems.h"

#include <QCoreApplication>

namespace zt {

void LeftOutItems::countPath(PathConfinement reason)
{
    // Any other value, such as Inside, changes no counter.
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
    pagesOutOfRange += other.pagesOutOfRange;
    return *this;
}

QString LeftOutItems::text() const
{
    auto tr = [](const char *text) { return QCoreApplication::translate("LeftOutItems", text); };
    QString text;
    if (total() > 0) {
        text = tr("Vynecháno položek: %1").arg(total());
        // arg() fills only the last piece, so a percent sign in a translated reason stays
        // untouched.
        auto line = [&](int count, const char *reason) {
            if (count > 0)
                text += QStringLiteral("\n – ") + tr(reason) + QStringLiteral(": %1").arg(count);
        };
        line(outOfRange, "číselná hodnota mimo povolený rozsah");
        line(outsidePath, "cesta k souboru mimo složku zdrojového dokumentu");
        line(notRegular, "soubor není obyčejný soubor (roura, zařízení)");
        line(missingFile, "chybí soubor obrázku");
    }
    // Pages are not part of total(): with 0 items and 2 pages the text is this sentence alone,
    // without a leading line break.
    if (pagesOutOfRange > 0) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += tr("Nepřevzaté vlastnosti stran (číselná hodnota mimo povolený rozsah): %1").arg(pagesOutOfRange);
    }
    return text;
}

} // namespace zt
