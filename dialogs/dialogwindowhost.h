#pragma once
// What the dialogs need from the main window above them: its widget (the colour
// dropper picks from what it shows), the on-screen keyboard button and the size
// limit of stored pictures. The main window installs its host at start-up;
// tests install a recorder. Without a host the dropper picks nothing, keyboard
// buttons stay hidden and pictures are limited to 1600 x 1200.

#include <QSize>

class QToolButton;
class QWidget;

namespace zt {

class DialogWindowHost {
public:
    virtual ~DialogWindowHost();
    // The main window; null while there is none.
    virtual QWidget *mainWindow() = 0;
    // Gives the keyboard button its on-screen keyboard action; false when the
    // window has none, and the caller hides the button.
    virtual bool setupFloatKeybButton(QToolButton *button, bool force) = 0;
    // The largest size of a picture stored in the document.
    virtual QSize imageSizeLimit() = 0;
};

void setDialogWindowHost(DialogWindowHost *host);
DialogWindowHost *dialogWindowHost();

// The host's answers, or those of a window without a keyboard action.
QWidget *dialogMainWindow();
// Sets up the button through the host, hiding it when there is no keyboard.
void setupDialogKeybButton(QToolButton *button, bool force);
QSize dialogImageSizeLimit();

} // namespace zt
