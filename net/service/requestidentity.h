#pragma once
// Who a background call of the open title asks as, and for which title.

#include <QString>

namespace zt {

struct RequestIdentity {
    QString login;
    QString passwordDigest;
    QString titlePath; // relative to the documents folder; empty with no document open
};

// The window's signed-in user when that record has a positive id and a login
// other than "anonymous" (in any case); otherwise the current login. The path
// is that of the open title (currentDocumentRelativePath).
RequestIdentity currentLoginOrAnonymous();

} // namespace zt
