#pragma once
// The page of the news window's web view: no script, no plug-ins, no Java and
// no storage; it reaches the network only through NewsNetworkAccess. A link
// the user clicks is handed on (linkClicked) instead of being followed, and a
// form the page would send goes nowhere.

#include <QWebPage>

namespace zt {

class NewsWebPage : public QWebPage {
    Q_OBJECT
public:
    explicit NewsWebPage(QObject *parent = nullptr);

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;
};

} // namespace zt
