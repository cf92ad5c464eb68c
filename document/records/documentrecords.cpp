#include "document/records/documentrecords.h"

#include "common/tables/constanttables.h"
#include "common/accounts/authhash.h"

namespace zt {

DocumentRecord::DocumentRecord(int id, const QString &name, const QString &desc, int width,
                               int height, bool dblPg, bool txt2img, int startPage,
                               const QString &createdBy, const QString &styles,
                               const QString &assocZtFile, const QString &createdOn,
                               const QString &updatedOn, const QString &bgcol1)
    : id(id), name(name), desc(desc), dblPg(dblPg), width(width), height(height),
      txt2img(txt2img), startPage(startPage), createdBy(createdBy), styles(styles),
      assocZtFile(assocZtFile), createdOn(createdOn), updatedOn(updatedOn), bgcol1(bgcol1)
{
}

void DocumentRecord::dropEarlyUpdateTime()
{
    if (updatedOn < createdOn)
        updatedOn = QString();
}

UserRecord::UserRecord(const QString &login, const QString &login2, const QString &passwd,
                       int id, const QString &role, bool share)
    : login(login), passwd(passwd), role(role), share(share), id(id), login2(login2)
{
}

void UserRecord::defaultUser(UserRecord &user)
{
    user.login = anonymousLogin;
    user.passwd = emptyPasswordDigest;
    user.role = QStringLiteral("student");
    user.share = false;
    user.noPassword = false;
    user.id = -1;
    user.login2.clear();
}

bool UserRecord::canShare() const
{
    return !login.isEmpty() && login.toLower() != QLatin1String("anonymous")
        && role != QLatin1String("admin");
}

QStringList UserRecord::toStringList() const
{
    const QString one = QStringLiteral("1");
    return {login, passwd, role, share ? one : QString(), noPassword ? one : QString(),
            QString::number(id), login2};
}

void UserRecord::fromStringList(const QStringList &list)
{
    bool ok = false;
    const int readId = list.size() == 7 ? list.at(5).toInt(&ok) : 0;
    if (!ok) {
        *this = UserRecord();
        return;
    }
    login = list.at(0);
    passwd = list.at(1);
    role = list.at(2);
    share = !list.at(3).isEmpty();
    noPassword = !list.at(4).isEmpty();
    id = readId;
    login2 = list.at(6);
}

QString ownerOfLogin(const QString &login)
{
    if (login.toLower() == QLatin1String("anonymous"))
        return QString();
    return login;
}

ChapterRecord::ChapterRecord(int parentId, int pageId, const QString &desc, bool showInPanel,
                             bool rightPart)
    : parentId(parentId), pageId(pageId), desc(desc), showInPanel(showInPanel),
      rightPart(rightPart)
{
}

} // namespace zt
