#pragma once
// The news and content-block answers of the web-service stand-in: getNews
// answers the general reply for a call without a title and the title's reply
// for one with it (anonymous calls included), updateNews answers 0 and is
// logged; the blocks are records of the block list as the service sends them.

#include <QByteArray>
#include <QList>
#include <QString>

namespace zt::test {

class WebServiceStandIn;

void installNewsAnswers(WebServiceStandIn &standIn, const QByteArray &generalReply, const QByteArray &titleReply);

// One record of getTavikBlocks: the teacher's block over the area of the page
// known by its packed key.
QByteArray contentBlockRecord(const QString &teacher, const QString &titleKey, const QByteArray &packedPageKey,
                              const QString &area);
// getTavikBlocks (and the blocks of getNoteList's exchange) answers these.
void installContentBlocks(WebServiceStandIn &standIn, const QList<QByteArray> &records);

} // namespace zt::test
