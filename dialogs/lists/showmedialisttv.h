#pragma once
// The data table of the media, exercise and category lists (and of the word
// list): finger drag scrolling and scrolling by pixels. explicitlyResized tells
// that the user dragged a column to a new width; the panels that own the view
// set and clear it and skip their own column fitting while it is set.

#include <QTableView>

class QsKineticScroller;

namespace zt {

class ShowMediaListTV : public QTableView {
    Q_OBJECT
public:
    ShowMediaListTV();
    ~ShowMediaListTV() override;

    bool explicitlyResized = false;

signals:
    // The panels connect their header synchronisation; they also call it directly.
    void signalColumnExplicitlyResized();

private:
    QsKineticScroller *m_scroller;
};

} // namespace zt
