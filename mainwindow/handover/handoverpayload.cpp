/*
 * Packs the five hand-over values into one quoted list, seals, scrambles and encodes it, and on
 * the receiving side undoes the same steps in reverse order.
 */
#include "mainwindow/handover/handoverpayload.h"

#include "common/accounts/byteseal.h"
#include "common/parsing/packedtext.h"
#include "net/localserver/loginstate.h"

#include <QStringList>

namespace zt {

QByteArray HandOverPayload::sealedBase64() const
{
    const QString loginLine =
        withLogin ? QString::fromUtf8(loginStatePayload(session, login, 0)) : QString();
    QByteArray bytes = joinQuotedList({linkedWorkbook ? QStringLiteral("1") : QStringLiteral("0"),
                                       parentDocumentPath, workbooks, stateText, loginLine})
                           .toUtf8();
    sealBytes(bytes);
    if (!scrambleBytes(bytes, true))
        return QByteArray();
    return bytes.toBase64();
}

bool HandOverPayload::takeSealedBase64(const QByteArray &base64)
{
    QByteArray bytes = QByteArray::fromBase64(base64);
    if (bytes.isEmpty() || !scrambleBytes(bytes, false) || !unsealBytes(bytes))
        return false;
    // The count must match the list built in sealedBase64(): a field added there needs its place
    // here too, or the payload is refused.
    const QStringList fields = splitQuotedList(QString::fromUtf8(bytes));
    if (fields.size() != 5)
        return false;
    linkedWorkbook = fields.at(0) == QLatin1String("1");
    parentDocumentPath = fields.at(1);
    workbooks = fields.at(2);
    stateText = fields.at(3);
    qint64 pid = 0;
    LoginSession takenSession;
    CurrentLogin takenLogin;
    // A login line that does not parse still leaves the payload accepted, only without a login;
    // session and login then keep what they held before.
    withLogin = !fields.at(4).isEmpty()
                && parseLoginStatePayload(fields.at(4).toUtf8(), takenSession, takenLogin, pid);
    if (withLogin) {
        session = takenSession;
        login = takenLogin;
    }
    return true;
}

} // namespace zt
