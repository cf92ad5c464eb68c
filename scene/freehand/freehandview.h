#pragma once
// The base of the program's page views (the main page view, detail and
// preview windows): a graphics view that marks the presses, clicks, touches
// and keys it delivers as a user's, for the page scripts they start.

#include <QGraphicsView>

namespace zt {

class FreeHandView : public QGraphicsView {
    Q_OBJECT
public:
    using QGraphicsView::QGraphicsView;
    ~FreeHandView() override;

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
};

} // namespace zt
