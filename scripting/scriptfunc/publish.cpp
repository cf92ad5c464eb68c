// q.pubTest: a teacher hands the current test page to one of his user groups
// for a limited time. The groups come from the web service, the choice from
// the window's assignment dialog, and the web service's answer goes back to
// the page script.

#include "scripting/scriptfunc.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/packedtext.h"
#include "config/currentlogin.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "net/service/service2.h"
#include "net/service/usergroups.h"
#include "scene/items/scriptpage.h"
#include "scripting/scripthost.h"

#include <QElapsedTimer>

namespace zt {

namespace {

int publishFailure(int base, int state, int largest)
{
    return state >= 1 && state <= largest ? base - state : base;
}

int publishWaitDelay()
{
    return Service2::serverDown() ? 1000 : 5000;
}

} // namespace

int ScriptFunc::pubTest(QString titleResource, int pageOrd, QString rightResults, QString testName)
{
    // The role check comes before the login check.
    const QString role = getUserRole();
    if (role.isEmpty())
        return -1001;
    if (role != QLatin1String("teacher"))
        return -1002;
    ScriptHost *host = scriptHost();
    const UserRecord user = host ? host->userRecord() : UserRecord();
    if (user.login.isEmpty() || user.login.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0)
        return -1003;

    // The exchanges and the dialog are the teacher's time, not the run's, and
    // count as one of the run's messages: a script cannot stack them.
    ScriptPage::Running running(this);
    if (!ScriptPage::mayShowMessage(this))
        return -1005;
    QElapsedTimer open;
    open.start();
    const int result = publishTest(user, titleResource, pageOrd, rightResults, testName);
    ScriptPage::messageClosed(this, open.elapsed());
    return result;
}

int ScriptFunc::publishTest(const UserRecord &user, const QString &titleResource, int pageOrd,
                            const QString &rightResults, const QString &testName)
{
    ScriptHost *host = scriptHost();
    QList<UserGroup> groups;
    {
        const CurrentLogin signedIn = currentUser();
        Service2 service;
        service.calls.append(Service2::op_getUserGroups(signedIn.login));
        const QString wait = tr("Načítá se seznam skupin uživatelů.");
        const QString cancel = tr("Zrušit");
        if (!service.startAndWait(signedIn.password, signedIn.login, publishWaitDelay(), &wait, &cancel, nullptr,
                                  dialogParentWindow()))
            return publishFailure(-1000000, service.state(), 999999);
        groups = parseUserGroups(service.results.value(0));
    }
    if (groups.isEmpty())
        return -1004;

    int group = 0;
    QString start;
    QString duration;
    if (!host || !host->assignTest(groups, group, start, duration))
        return -1005;

    // The page of that number in the open document, with its sync id. A
    // master page and its sub-pages share their number: the page shown wins,
    // else the lowest id, so the same page is named every time.
    int pageId = 0;
    QString pageSync;
    if (ScrivoFile *document = currentDocument()) {
        const PageCacheRecord *found = nullptr;
        for (auto it = document->pageCache().constBegin(); it != document->pageCache().constEnd(); ++it) {
            if (!it.value() || it.value()->ord != pageOrd)
                continue;
            const bool better = !found || it.key() == document->actPageId()
                                || (pageId != document->actPageId() && it.key() < pageId);
            if (better) {
                found = it.value();
                pageId = it.key();
            }
        }
        if (found)
            pageSync = QString::fromLatin1(packText6(found->syncId));
    }

    Service2 service;
    service.calls.append(Service2::op_pubTest(group, titleResource, pageOrd, {rightResults, testName, start, duration},
                                              QString(), QString(), pageId, pageSync));
    const QString wait = tr("Probíhá zadání testu.");
    const QString cancel = tr("Zrušit volání serveru");
    if (!service.startAndWait(user.passwd, user.login, publishWaitDelay(), &wait, &cancel, nullptr,
                              dialogParentWindow()))
        return publishFailure(-2000000, service.state(), 999998);
    qint32 answer = 0;
    if (!Service2::resultInt(service.results.value(0), answer))
        return -2999999;
    return answer;
}

} // namespace zt
