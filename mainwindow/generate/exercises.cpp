// The exercise configurators of the "Generovat" menu.

#include "mainwindow/generate/generatecommands.h"

#include "mainwindow/generate/generatehost.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/exercises/draganddropdialog.h"
#include "dialogs/exercises/mapdnddialog.h"
#include "dialogs/exercises/shieldcfg.h"
#include "dialogs/exercises/symbolselectdialog.h"

namespace zt {

// show() returns at once, so the dialog must live on the heap and outlast this method. deleteLater
// frees it from the event loop, once the handlers of finished have returned.
void GenerateCommands::genDragAndDrop()
{
    auto *dialog = new DragAndDropDialog(m_host->window());
    dialog->show();
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
}

void GenerateCommands::genDragAndDropMap()
{
    auto *dialog = new DragAndDropDialog2(m_host->window());
    dialog->show();
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
}

void GenerateCommands::genSymbolSelect()
{
    // The dialog deletes itself when it closes.
    auto *dialog = new SymbolSelectDialog(m_host->window());
    // No finished connection here, unlike the two methods above.
    dialog->show();
}

void GenerateCommands::insShield()
{
    // This dialog is modal: execModalDialog returns after it has closed, so it can be deleted
    // directly.
    auto *dialog = new ShieldCfg(m_host->window(), false, QString(), 0, false);
    execModalDialog(dialog);
    delete dialog;
}

} // namespace zt
