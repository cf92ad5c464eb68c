#pragma once
// A holder for one widget in a table cell (a check box, a button, a combo box):
// it owns the child and keeps it placed whenever the holder or the child changes
// its size. Mode 0 centres the child at its own size; mode 2 stretches it over
// the width at the top; any other mode stretches it over the width, centred
// vertically. The child's height never exceeds its size hint.

#include <QWidget>

namespace zt {

class CenterWidget : public QWidget {
    Q_OBJECT
public:
    CenterWidget(QWidget *child, int mode, QWidget *parent = nullptr);
    ~CenterWidget() override;

    QWidget *widget() const { return child; }

signals:
    void mousePressed();
    void mouseReleased();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QWidget *child;
    int mode;
    bool placing = false;
};

} // namespace zt
