#pragma once
// The base of the program's page views (the main page view, detail and
// preview windows): a plain graphics view.

#include <QGraphicsView>

namespace zt {

class FreeHandView : public QGraphicsView {
    Q_OBJECT
public:
    using QGraphicsView::QGraphicsView;
    ~FreeHandView() override;
};

} // namespace zt
