#pragma once
// The addresses the window hands to the system browser: the textbook site's
// administration page and its panels (groups and published tests, content
// blocks), with the parameters that tell the panel the open title, its page
// and the signed-in user, and the web search.
//
// An address made here may carry the day's authentication hash: it goes to the
// browser only and is never logged.

#include <QByteArray>
#include <QString>

namespace zt {

// What the panel parameters are made of.
struct WebPanelContext {
    bool documentOpen = false;
    QString mainTitlePath;  // the main title of a workbook window; empty otherwise
    QString openTitle;      // the open title's path relative to the documents folder
    int pageId = 0;         // the current page; 0 or less for none
    QByteArray pageSyncId;  // the current page's sync id; empty for none
    bool signedIn = false;
    QString login;
    QString login2;         // the second login text of the session; empty for none
    QString passwordDigest;
};

// "https://" + the textbook site's host + "/tavik/".
QString textbookWebBase();
// The parameters appended to a panel address, each value percent-encoded
// (the packed sync id needs none).
QString webPanelParameters(const WebPanelContext &context);
// The panel's address: the web base, the page ("index.php?groupPanel"), the
// parameters.
QString webPanelUrl(const QString &page, const WebPanelContext &context);
// The administration page; "?login=" with the second login text or the login
// for a signed-in user.
QString administrationPageUrl(bool signedIn, const QString &login, const QString &login2);
// zt.ini "search", or the search page the shipped zt.ini names when it is empty.
QString webSearchUrl();

} // namespace zt
