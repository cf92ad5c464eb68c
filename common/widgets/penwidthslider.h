#pragma once
// A frameless pop-up with one horizontal slider for a pen width, opened next to
// a pen-width button. Its tool tip shows the width; it deletes itself as soon as
// another window becomes active or the slider sees a press outside the pop-up.
// The caller sets the slider's range, value and the pop-up's place, then shows it.

#include <QFrame>
#include <QSlider>

namespace zt {

class PenWidthSlider : public QFrame {
    Q_OBJECT
public:
    PenWidthSlider();

    QSlider *slider() { return &m_slider; }

public slots:
    void slot_valueChanged(int value);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QSlider m_slider;
};

} // namespace zt
