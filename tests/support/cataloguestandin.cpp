/*
 * Builds a title list in the form of a getAllTitles reply and installs it as a fixed answer.
 * record joins the fields of one title with '|', fixtureTitleList puts '#' after each record, and
 * the installed answer returns the same bytes whatever the call contains.
 */
#include "support/cataloguestandin.h"

#include "support/webservicestandin.h"

#include <QStringList>

namespace zt::test {

namespace catalogue {

QByteArray record(const QString &path, const QString &title, const QString &description, const QString &date,
                  const QString &flag, const QString &kind, const QString &counters, const QString &promo)
{
    // Thirteen fields whose position matters: the empty ones keep kind at index 10 and counters at
    // index 11. The eighth is made from the title, so "Matematika 5" gives "Mat,extra". Nothing is
    // escaped, so a '|' or '#' in an argument would split the record.
    const QStringList fields{path, title, description, date, flag, QString(), promo,
                             title.left(3) + QStringLiteral(",extra"), QString(), QString(), kind, counters,
                             QString()};
    return fields.join(QLatin1Char('|')).toUtf8();
}

QByteArray fixtureTitleList()
{
    // The records vary on purpose-relevant points: descriptions with and without a leading
    // comment, one with -1 in it, and one title of kind "DB".
    const QList<QByteArray> records{
        record(QStringLiteral("priroda/priroda.txt"), QStringLiteral("Příroda kolem nás"),
               QStringLiteral("Bez ročníku"), QStringLiteral("20230101"), QStringLiteral("0")),
        record(QStringLiteral("matematika5/dvd_matematika5.txt"), QStringLiteral("Matematika 5"),
               QStringLiteral("<!-- 5:Matematika -->Pracovní list"), QStringLiteral("20230505"),
               QStringLiteral("1"), QString(), QStringLiteral("3000000:500:1000:20000000:0"),
               QStringLiteral("Novinka")),
        record(QStringLiteral("cestina3/cestina3.txt"), QStringLiteral("Čeština 3"),
               QStringLiteral("<!-- 3:Český jazyk -->Učebnice pro třetí ročník")),
        record(QStringLiteral("cestina3_ps/cestina3_PS.txt"), QStringLiteral("Čeština 3 - pracovní sešit"),
               QStringLiteral("<!-- 3:Český jazyk -->Sešit"), QStringLiteral("20240101"), QStringLiteral("1"),
               QString(), QStringLiteral("111:22:33:44:0")),
        record(QStringLiteral("skolka/skolka.txt"), QStringLiteral("Školka"),
               QStringLiteral("<!-- -1:Předškolní výchova -->Pro nejmenší")),
        record(QStringLiteral("webovy/webovy.txt"), QStringLiteral("Webový titul"), QStringLiteral("Jen na webu"),
               QStringLiteral("20240101"), QStringLiteral("1"), QStringLiteral("DB")),
    };
    QByteArray reply;
    // The last record gets its '#' too, so the reply ends with the separator.
    for (const QByteArray &r : records)
        reply += r + '#';
    return reply;
}

} // namespace catalogue

void installCatalogueAnswer(WebServiceStandIn &standIn, const QByteArray &reply)
{
    // The reply is captured by value, so the caller's array need not outlive this call.
    standIn.setAnswer(QStringLiteral("getAllTitles"), [reply](const WebServiceStandIn::Call &) { return reply; });
}

} // namespace zt::test
