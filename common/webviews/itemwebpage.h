#pragma once
// The web page of a web item. It follows the browser window's rule for local
// pages (files of their own folders and the resources, the loopback server,
// remote addresses only where the user goes), and in addition lets a local page
// send its own main frame on by script to an http or https address that its
// stored markup holds as a quoted text: the pages of inserted web addresses
// redirect that way (but never to a server of this machine). An address a
// script puts together, and form submissions, stay refused.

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
