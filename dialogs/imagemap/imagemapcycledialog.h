#pragma once
// "Rozměry": the position and size of one polygon's bounding rectangle, typed
// as numbers; right and bottom turn red past the picture, and OK is refused.

#include <QColor>
#include <QDialog>
#include <QRect>

class QLabel;
class QPushButton;
class QSpinBox;

namespace zt {

class ImageMapCycleDialog : public QDialog {
    Q_OBJECT
public:
    ImageMapCycleDialog(const QRect &rect, int largestRight, int largestBottom, QWidget *parent);
    QRect rect() const;

public slots:
    void slot_valChng();

private:
    QSpinBox *m_x, *m_y, *m_w, *m_h, *m_r, *m_b;
    QPushButton *m_ok, *m_cancel;
    QColor m_textColor;
    int m_largestRight;
    int m_largestBottom;
};

} // namespace zt
