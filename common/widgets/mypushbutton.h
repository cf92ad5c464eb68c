#pragma once
// A push button whose hit test may be asked from outside: the navigation panel
// asks whether the press that closed its popup fell on the button.

#include <QPushButton>

namespace zt {

class MyPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit MyPushButton(QWidget *parent = nullptr);

    // Whether the point (in button coordinates) lies on the button.
    bool hitButton(const QPoint &pos) const override;
};

} // namespace zt
