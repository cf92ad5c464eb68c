#pragma once
// The reference point selector: a 50 x 50 button on which the user picks one of
// the nine points of an item's bounding box (mode 1) or one of the four edge
// midpoints (mode 2). Point numbers are row x 3 + column, 9 for none. Dialogs
// read refPoint when they need it and keep the chosen point in place while the
// size changes (refPointShift). GUI thread only.

#include <QHash>
#include <QIcon>
#include <QPushButton>

namespace zt {

enum RefPointMode { RefPointOff = 0, RefPointNine = 1, RefPointEdges = 2 };

class RefPoint : public QPushButton {
    Q_OBJECT
public:
    explicit RefPoint(QWidget *parent = nullptr);

    // 0 disables the button; other values enable it and show the "none" icon of
    // the mode. The current point stays.
    void setMode(int mode);
    int mode() const { return m_mode; }
    int refPoint() const { return m_point; }
    // Chooses the point in that row (0-2) and the column the pixel coordinate x
    // falls in, shows its icon and emits refPointChanged.
    void selectPoint(int x, int row);
    // selectPoint in mode 1 only.
    void setPoint(int x, int row);
    // Disables the button and sets the point to 9 without changing the icon.
    void disableAndClear();

signals:
    void refPointChanged(int point);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QHash<int, QIcon> m_edgeIcons;
    QIcon m_pointIcons[10];
    int m_point = 0;
    int m_mode = RefPointOff;
};

// How far the X field (vertical false) or the Y field (true) moves when the size
// along that axis changes from `before` to `after` with that point chosen, so
// that the point stays in place: the far column or row by the whole difference,
// the middle one by the difference of the truncated halves, the near one and 9
// not at all.
int refPointShift(int point, int before, int after, bool vertical);

} // namespace zt
