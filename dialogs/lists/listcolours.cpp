/*
 * Tests the author in a fixed order: no author, the open document's creator, then the login. A
 * creator who is also signed in therefore gets white, not green.
 */
#include "dialogs/lists/listcolours.h"

#include "config/currentlogin.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

namespace zt {

QColor listAuthorColour(const QString &author, const QString &login)
{
    if (author.isEmpty())
        return QColor(171, 171, 255);
    const ScrivoFile *document = currentDocument();
    if (document && author == document->document().createdBy)
        return QColor(255, 255, 255);
    if (author == login)
        return QColor(171, 255, 171);
    return QColor(255, 171, 171);
}

QString listUserLogin()
{
    return ownerOfLogin(currentUser().login);
}

} // namespace zt
