#include "mainwindow/mainwindow.h"

#include "assessment/words/showwordslist.h"
#include "common/dialogs/modaldialogs.h"

namespace zt {

void MainWindow::on_actionWordsList_triggered()
{
    ShowWordsList dialog(dialogParentWindow());
    execModalDialog(&dialog);
}

} // namespace zt
