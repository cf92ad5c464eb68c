#include "servernotesfixture.h"

#include "support/webservicestandin.h"

#include "net/service/fieldencoding.h"

namespace zt::test {

void installServerNotes(WebServiceStandIn &standIn, const std::shared_ptr<ServerNotesAnswers> &answers)
{
    standIn.setAnswer(QStringLiteral("createNote"), [answers](const WebServiceStandIn::Call &call) {
        QMutexLocker lock(&answers->mutex);
        const qint32 code = answers->createResult;
        const QList<QByteArray> &a = call.arguments;
        if (code >= 0 && a.size() >= 11) {
            // id, user key, author login and name, title path, page id, kind,
            // source, preview, style, name, left, top and two more texts.
            answers->notes.append(encodeFields({int32Field(answers->nextId++), int32Field(0), call.login.toUtf8(),
                                                call.login.toUtf8(), a.at(0), a.at(8), a.at(2), a.at(3), a.at(10),
                                                QByteArray(), a.at(5), a.at(6), a.at(7), QByteArray(), QByteArray()},
                                               5));
        }
        return int32Field(code);
    });
    standIn.setAnswer(QStringLiteral("getNoteList"), [answers](const WebServiceStandIn::Call &) {
        QMutexLocker lock(&answers->mutex);
        return encodeFields(answers->notes, 3);
    });
}

} // namespace zt::test
