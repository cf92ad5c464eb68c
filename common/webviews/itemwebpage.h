#pragma once
// The web page of a web item. It follows the browser window's rule for local
// pages (files of their own folders and the resources, the loopback server,
// remote addresses only where the user goes), and in addition lets a local page
// send its own main frame on to an http or https address by script: the pages
// of inserted web addresses redirect that way. Form submissions stay refused.

#include "common/webviews/browserpage.h"

namespace zt {

class ItemWebPage : public BrowserPage {
    Q_OBJECT
public:
    explicit ItemWebPage(QObject *parent = nullptr);

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                 NavigationType type) override;
};

} // namespace zt
