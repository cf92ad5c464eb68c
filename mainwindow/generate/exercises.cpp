// The exercise configurators of the "Generovat" menu.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/exercises/draganddropdialog.h"
#include "dialogs/exercises/mapdnddialog.h"
#include "dialogs/exercises/shieldcfg.h"
#include "dialogs/exercises/symbolselectdialog.h"

namespace zt {

void MainWindow::on_actionGenDragAndDrop_triggered()
{
    auto *dialog = new DragAndDropDialog(this);
    dialog->show();
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
}

void MainWindow::on_actionGenDragAndDropMap_triggered()
{
    auto *dialog = new DragAndDropDialog2(this);
    dialog->show();
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
}

void MainWindow::on_actionGenSymbolSelect_triggered()
{
    // The dialog deletes itself when it closes.
    auto *dialog = new SymbolSelectDialog(this);
    dialog->show();
}

void MainWindow::on_actionInsShield_triggered()
{
    auto *dialog = new ShieldCfg(this, false, QString(), 0, false);
    execModalDialog(dialog);
    delete dialog;
}

} // namespace zt
