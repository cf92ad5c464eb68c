#pragma once
// The size fields an item dialog shares: width and height, the position that
// the chosen reference point keeps in place while they change, and the
// proportion kept while "Zachovat poměr" is checked.

class QCheckBox;
class QSpinBox;

namespace zt {

class KeptSize
{
public:
    // The dialog's fields; the sides they show now are where changes start.
    void bind(QSpinBox *left, QSpinBox *top, QSpinBox *width, QSpinBox *height, QCheckBox *keep);
    // Shows a side as given, moving nothing else (the box may clamp it).
    void setWidth(int value);
    void setHeight(int value);
    // A side changed in its box: the other side follows the proportion while
    // it is kept, and the position moves as the reference point asks.
    void widthChanged(int value, int refPoint);
    void heightChanged(int value, int refPoint);
    // Checking "Zachovat poměr" without a picture's proportion keeps the one
    // the sides have then.
    void keepToggled(bool checked);

    // The proportion kept (not positive: none), whether a picture gave it, and
    // true while the dialog itself sets the sides.
    int aspectWidth = -1;
    int aspectHeight = -1;
    bool aspectFromImage = false;
    bool guard = false;

private:
    QSpinBox *leftBox = nullptr;
    QSpinBox *topBox = nullptr;
    QSpinBox *widthBox = nullptr;
    QSpinBox *heightBox = nullptr;
    QCheckBox *keepBox = nullptr;
    int lastWidth = 0;
    int lastHeight = 0;
};

} // namespace zt
