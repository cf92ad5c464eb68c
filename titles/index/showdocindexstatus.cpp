// The server's title status list of "Moje tituly": asked of the web service
// when the index is built, under the signed-in user, without a wait dialog,
// so that the index can be used while the answer comes. The web service lists
// the titles a user may download with getAllTitles (the catalogue's call);
// its records are turned into the status records the merge reads.

#include "titles/index/showdocindex.h"

#include "config/currentlogin.h"
#include "net/service/service2.h"
#include "titles/catalogue/titlecatalogdata.h"
#include "titles/info/titledownloadparams.h"

#include <QTimer>

namespace zt {

QString titleStatusListFromTitleList(const QString &reply, bool *cut)
{
    QStringList out;
    const QStringList records = titleListRecords(reply, cut);
    for (const QString &record : records) {
        if (record.isEmpty())
            continue;
        const QStringList f = record.split(QLatin1Char('|'));
        // The catalogue's rule for field 0: "folder/name" and a
        // three-character extension, "/dvd_" standing for "/".
        QString path;
        if (f.size() >= 13 && f[0].size() >= 7 && f[0].at(f[0].size() - 4) == QLatin1Char('.')) {
            path = f[0].left(f[0].size() - 4);
            path.replace(QStringLiteral("/dvd_"), QStringLiteral("/"));
            if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))
                || path.indexOf(QLatin1Char('/'), 1) < 0)
                path.clear();
        }
        if (path.isEmpty()) {
            // Kept short of a status record, so that the merge reports the
            // list's format.
            out << QStringList(f.mid(0, 15)).join(QLatin1Char('|'));
            continue;
        }
        // The sizes serve "Stáhnout titul" as they do from the catalogue.
        registerTitleDownloadParams(path.left(path.indexOf(QLatin1Char('/'))), f[6], f[11], f[12]);
        int grade = 0;
        QString subject, description;
        parseTitleDescription(f[2], grade, subject, description);
        QStringList s;
        for (int i = 0; i < 16; ++i)
            s << QString();
        s[0] = path + QStringLiteral(".zt");
        s[3] = QString::number(grade);
        s[4] = subject;
        s[6] = f[1];
        s[7] = description;
        s[12] = f[10] == QLatin1String("DB") ? f[10] : QString();
        out << s.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('#'));
}

void ShowDocIndex::requestStatusList()
{
    const CurrentLogin login = currentUser();
    // Nobody signed in has no list; a server known to be down is not asked
    // again (its marker tells when it answers).
    if (login.login.isEmpty() || Service2::serverDown())
        return;
    statusCall = new Service2;
    statusCall->calls.append(Service2::op_getAllTitles());
    if (!statusCall->start(login.password, login.login)) {
        supplyStatusResult(false, statusCall->errorText());
        delete statusCall;
        statusCall = nullptr;
        return;
    }
    connect(statusCall, &Service2::finished, this, &ShowDocIndex::statusListArrived, Qt::QueuedConnection);
}

bool ShowDocIndex::statusListPending() const
{
    return statusCall != nullptr;
}

void ShowDocIndex::statusListArrived()
{
    if (!statusCall)
        return;
    Service2 *call = statusCall;
    statusCall = nullptr;
    const int state = call->state();
    if (state == 9)
        supplyStatusResult(true, titleStatusListFromTitleList(QString::fromUtf8(call->results.value(0)),
                                                              &statusListCut));
    else if (state == 3 || state == 4)
        supplyStatusResult(false, QString());
    else
        supplyStatusResult(false, call->errorText());
    call->deleteLater();
    // Before the first show the show event merges it.
    if (!discarded && shown)
        mergeArrivedStatusList();
}

void ShowDocIndex::mergeArrivedStatusList()
{
    if (discarded)
        return;
    // Not while a title is being opened from a row.
    if (opening) {
        QTimer::singleShot(50, this, &ShowDocIndex::mergeArrivedStatusList);
        return;
    }
    mergeTitleStatusList(false);
}

} // namespace zt
