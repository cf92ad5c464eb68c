#pragma once
// Qt's colour dialog (without the alpha box) as the program tests fill it:
// the HTML field, the tenth field from the colour table, takes the colour
// typed as hex digits, and Return takes the dialog.

#include "xwindows.h"

#include <QString>
#include <X11/X.h>
#include <X11/keysym.h>

namespace zt::xtest {

inline void typeIntoColourDialog(Keyboard &keys, unsigned long dialog, const QString &hexDigits)
{
    for (int i = 0; i < 10; ++i)
        keys.press(dialog, XK_Tab);
    keys.press(dialog, XK_a, ControlMask);
    keys.press(dialog, XK_numbersign);
    keys.type(dialog, hexDigits);
    keys.press(dialog, XK_Return);
}

} // namespace zt::xtest
