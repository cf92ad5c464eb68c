/*
 * Takes a snapshot of the user and the title that news is requested for, and later tests it
 * against a fresh one, so a caller can tell whether either has changed.
 */
#include "dialogs/news/newskey.h"

#include "common/paths/documentpaths.h"
#include "net/service/requestidentity.h"
#include "document/documenthost.h"

namespace zt {

NewsKey NewsKey::current(bool forDocument)
{
    LoginSession session;
    if (DocumentHost *host = documentHost())
        session = host->loginSession();
    // The same identity the other background calls of the title use.
    const RequestIdentity identity = currentLoginOrAnonymous();
    NewsKey key;
    key.login = identity.login;
    key.passwordDigest = identity.passwordDigest;
    // All the tests must pass to count as signed in; the last is case-sensitive, so session "Eva"
    // with identity "eva" is anonymous.
    key.anonymous = !(session.id > 0 && !session.login.isEmpty() && session.login.toLower() != QLatin1String("anonymous")
                      && session.login == identity.login);
    key.forDocument = forDocument;
    if (forDocument)
        key.documentKey = currentDocumentRelativePath();
    return key;
}

bool NewsKey::isCurrent() const
{
    const NewsKey now = current(forDocument);
    // The password digest is not compared.
    return now.login == login && now.anonymous == anonymous && (!forDocument || now.documentKey == documentKey);
}

} // namespace zt
