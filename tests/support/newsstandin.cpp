#include "support/newsstandin.h"

#include "support/webservicestandin.h"

#include "net/service/fieldencoding.h"

namespace zt::test {

void installNewsAnswers(WebServiceStandIn &standIn, const QByteArray &generalReply, const QByteArray &titleReply)
{
    standIn.allowAnonymous(QStringLiteral("getNews"));
    standIn.allowAnonymous(QStringLiteral("updateNews"));
    // The replies are captured by value, so the caller's arrays need not outlive this call. An
    // empty or absent third argument selects the general reply.
    standIn.setAnswer(QStringLiteral("getNews"), [generalReply, titleReply](const WebServiceStandIn::Call &call) {
        // Arguments: 0, the client version, the title, the anonymous flag.
        return fieldText(call.arguments.value(2)).isEmpty() ? generalReply : titleReply;
    });
    standIn.setAnswer(QStringLiteral("updateNews"), [](const WebServiceStandIn::Call &) { return int32Field(0); });
}

QByteArray contentBlockRecord(const QString &teacher, const QString &titleKey, const QByteArray &packedPageKey,
                              const QString &area)
{
    // The texts become UTF-8, while the packed key goes in byte for byte.
    return encodeFields({int32Field(1), int32Field(0), "b", teacher.toUtf8(), "c", titleKey.toUtf8(), packedPageKey,
                         area.toUtf8()},
                        5);
}

void installContentBlocks(WebServiceStandIn &standIn, const QList<QByteArray> &records)
{
    // Each record is already encoded and becomes one field of the outer list. Another call
    // replaces the earlier answer.
    standIn.setAnswer(QStringLiteral("getTavikBlocks"),
                      [records](const WebServiceStandIn::Call &) { return encodeFields(records, 3); });
}

} // namespace zt::test
