#pragma once
// The name of the current chapter floating just above the navigation panel in
// tablet mode: a frameless, translucent, always-on-top label that follows the
// panel's tool bar, never starts left of the page view while the bar is
// docked, cuts a long name with "...", and opens the chapter list when tapped.

#include "common/widgets/qlabeldotdotdot.h"

#include <QColor>

class QToolBar;

namespace zt {

class DockedChapLabel : public QLabelDotDotDot {
    Q_OBJECT
public:
    DockedChapLabel(QToolBar *bar, const QColor &background, const QColor &textColour, const QFont &font, int width,
                    int height);
    ~DockedChapLabel() override;

    QToolBar *bar() const { return m_bar; }

public slots:
    // Just above the bar (not left of the page view while it is docked).
    void updatePos();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QColor m_background;
    QToolBar *m_bar;
};

} // namespace zt
