/*
 * Keeps one global pointer to the installed host and answers the dialogs through it, or with a
 * fallback while it is null.
 */
#include "dialogs/dialogwindowhost.h"

#include <QToolButton>

namespace zt {

namespace {
DialogWindowHost *dialogwindowhostCurrent = nullptr;
}

DialogWindowHost::~DialogWindowHost()
{
    // Only the current host clears the pointer, so destroying a host that was already replaced
    // leaves its successor installed.
    if (dialogwindowhostCurrent == this)
        dialogwindowhostCurrent = nullptr;
}

void setDialogWindowHost(DialogWindowHost *host)
{
    dialogwindowhostCurrent = host;
}

DialogWindowHost *dialogWindowHost()
{
    return dialogwindowhostCurrent;
}

QWidget *dialogMainWindow()
{
    return dialogwindowhostCurrent ? dialogwindowhostCurrent->mainWindow() : nullptr;
}

void setupDialogKeybButton(QToolButton *button, bool force)
{
    if (!button)
        return;
    if (!dialogwindowhostCurrent || !dialogwindowhostCurrent->setupFloatKeybButton(button, force))
        button->hide();
}

QSize dialogImageSizeLimit()
{
    return dialogwindowhostCurrent ? dialogwindowhostCurrent->imageSizeLimit() : QSize(1600, 1200);
}

} // namespace zt
