#pragma once
// The title list that the web-service stand-in answers to getAllTitles: the
// fixture titles of the catalogue tests (with and without the grade comment,
// a nursery title, a workbook "_PS" record and a "DB" web title), or a test's
// own reply text.

#include <QByteArray>
#include <QString>

namespace zt::test {

class WebServiceStandIn;

namespace catalogue {
// The fixture reply, records in this order.
QByteArray fixtureTitleList();
// One record of the reply: the 13 fields joined by "|".
QByteArray record(const QString &path, const QString &title, const QString &description,
                  const QString &date = QStringLiteral("20240101"), const QString &flag = QStringLiteral("1"),
                  const QString &kind = QString(), const QString &counters = QStringLiteral("0:0:0:0:0"),
                  const QString &promo = QString());
} // namespace catalogue

// getAllTitles answers reply (the fixture list when none is given).
void installCatalogueAnswer(WebServiceStandIn &standIn, const QByteArray &reply = catalogue::fixtureTitleList());

} // namespace zt::test
