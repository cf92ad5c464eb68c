/*
 * Chooses login and digest as a pair from one source, either the window's session or the current
 * login, and adds the open title's path.
 */
#include "net/service/requestidentity.h"

#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "document/documenthost.h"

namespace zt {

RequestIdentity currentLoginOrAnonymous()
{
    RequestIdentity identity;
    // Without a host the session keeps its defaults, and the check below decides on those.
    LoginSession session;
    if (DocumentHost *host = documentHost())
        session = host->loginSession();
    if (session.id > 0 && !session.login.isEmpty()
        && session.login.toLower() != QLatin1String("anonymous")) {
        identity.login = session.login;
        identity.passwordDigest = session.passwd;
    } else {
        const CurrentLogin current = currentUser();
        identity.login = current.login;
        identity.passwordDigest = current.password;
    }
    identity.titlePath = currentDocumentRelativePath();
    return identity;
}

} // namespace zt
