#pragma once
// Who a news request was made for: the signed-in user, or the current login
// when nobody is signed in, and the open title for the news about it.

#include <QString>

namespace zt {

struct NewsKey {
    QString login;
    QString passwordDigest;
    bool anonymous = true;
    QString documentKey; // the open title's relative path; empty for general news
    bool forDocument = false;

    // The key as it stands now, with the open title for document news.
    static NewsKey current(bool forDocument);
    // Still the same user (login and anonymity) and, for document news, the
    // same title.
    bool isCurrent() const;
};

} // namespace zt
