#pragma once
// The pop-up colour palette of the main window's pen and brush colour commands.

#include "common/widgets/scrollbox.h"

namespace zt {

// The pop-up of the main window's pen and brush colour commands: the colour
// picked goes to the window's colour tool bar. While it is open the page's
// floating colour palette is hidden.
class ScrollBoxColPalMW : public ScrollBoxColPal {
    Q_OBJECT
public:
    explicit ScrollBoxColPalMW(bool forBrush);
    ~ScrollBoxColPalMW() override;

public slots:
    void slot_done(QColor color);

private:
    bool forBrush;
    bool hidPagePalette = false;
};

} // namespace zt
