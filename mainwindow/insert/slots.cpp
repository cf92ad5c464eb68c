// The window's side of the Insert commands: the menu and scene-menu slots,
// found by name, and the few members other window files call, each a line
// into InsertCommands (mainwindow/insert/), which the window makes on the
// first use with its panel host.
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/hosts/panelhost.h"

#include "common/dialogs/modaldialogs.h"

namespace zt {

InsertCommands &MainWindow::insertCommands()
{
    if (!m_insertCommands)
        m_insertCommands = std::make_unique<InsertCommands>(*MainWindowPanelHost::of(this));
    return *m_insertCommands;
}

QString MainWindow::askImageFile(QWidget *parent) { return insertCommands().askImageFile(parent); }
int MainWindow::insertScriptItem(const QString &script, bool visible)
{
    return insertCommands().insertScriptItem(script, visible);
}
bool MainWindow::storeNewItemRow(FileItem &row) { return insertCommands().storeNewItemRow(row); }
QGraphicsItem *MainWindow::addNewRowItem(const FileItem &row) { return insertCommands().addNewRowItem(row); }

void MainWindow::on_actionInsImg_triggered() { insertCommands().insertImageFromDialog(dialogParentWindow(), 0); }
void MainWindow::on_actionCreateImg_triggered() { insertCommands().createImage(); }
void MainWindow::on_actionInsOCR_triggered() { selectToolById(12); }
void MainWindow::on_actionInsImgSet_triggered() { insertCommands().insertImageSet(); }
void MainWindow::on_actionInsAnimGif_triggered() { insertCommands().insertAnimGifFromDialog(dialogParentWindow()); }
void MainWindow::on_actionInsAnimJump_triggered() { insertJumpItem(QStringLiteral(":/general/resources/images/anim.png")); }

void MainWindow::on_actionInsSnd_triggered() { insertCommands().insertAudioFromDialog(dialogParentWindow()); }
void MainWindow::on_actionInsVideo_triggered() { insertCommands().insertVideoFromDialog(dialogParentWindow()); }
void MainWindow::on_actionInsWebmPlayer_triggered() { insertCommands().insertWebmPlayer(); }
void MainWindow::on_actionInsWebPage_triggered() { insertCommands().insertWebPage(); }
void MainWindow::on_actionInsSVG_triggered() { insertCommands().insertSvgFromDialog(); }
void MainWindow::on_actionInsTimeLine_triggered() { insertCommands().insertTimeLine(); }
void MainWindow::on_actionInsFlash_triggered() { insertCommands().insertHtml5Animation(dialogParentWindow()); }
void MainWindow::on_actionInsModel3D_triggered() { insertCommands().insertModel3D(); }

void MainWindow::on_actionInsWebLink_triggered() { insertCommands().insertWebLink(); }
void MainWindow::on_actionInsScript_triggered() { insertCommands().insertScript(); }
void MainWindow::on_actionInsMathML_triggered() { insertCommands().insertMathMLItem(); }
void MainWindow::on_actionCreateAlbum_triggered() { insertCommands().createAlbum(); }
void MainWindow::on_actionInsZTLink_triggered() { insertCommands().insertZTLink(); }
void MainWindow::on_actionInsExtApp_triggered() { insertCommands().insertExtAppItem(dialogParentWindow()); }
void MainWindow::on_actionInsText_triggered() { insertCommands().insertText(); }
void MainWindow::on_actionInsNote_triggered() { insertCommands().insertNoteRow(QString()); }
void MainWindow::on_actionInsKeyNote_triggered() { insertCommands().insertKeyNote(); }

void MainWindow::on_actionInsTmpl2Cfg_triggered() { insertCommands().insertTemplate(2); }
void MainWindow::on_actionInsTmpl7Cfg_triggered() { insertCommands().insertTemplate(7); }
void MainWindow::on_actionInsTmpl8Cfg_triggered() { insertCommands().insertTemplate(8); }
void MainWindow::on_actionInsTmpl10Cfg_triggered() { insertCommands().insertTemplate(10); }
void MainWindow::on_actionInsTmpl11Cfg_triggered() { insertCommands().insertTemplate(11); }
void MainWindow::on_actionInsTmpl12Cfg_triggered() { insertCommands().insertTemplate(12); }
void MainWindow::on_actionInsTmpl13Cfg_triggered() { insertCommands().insertTemplate(13); }
void MainWindow::on_actionInsTmpl14Cfg_triggered() { insertCommands().insertTemplate(14); }
void MainWindow::on_actionInsTmpl15Cfg_triggered() { insertCommands().insertTemplate(15); }
void MainWindow::on_actionInsTmpl17Cfg_triggered() { insertCommands().insertTemplate(17); }
void MainWindow::on_actionInsTmpl19Cfg_triggered() { insertCommands().insertTemplate(19); }
void MainWindow::on_actionInsTmpl20Cfg_triggered() { insertCommands().insertTemplate(20); }
void MainWindow::on_actionInsTmpl21Cfg_triggered() { insertCommands().insertTemplate(21); }
void MainWindow::on_actionInsTmpl22Cfg_triggered() { insertCommands().insertTemplate(22); }
void MainWindow::on_actionInsTmpl23Cfg_triggered() { insertCommands().insertTemplate(23); }
void MainWindow::on_actionInsTmpl24Cfg_triggered() { insertCommands().insertTemplate(24); }

void MainWindow::on_actionInsGame1Cfg_triggered() { insertCommands().insertGame(1); }
void MainWindow::on_actionInsGame2Cfg_triggered() { insertCommands().insertGame(2); }
void MainWindow::on_actionInsGame3Cfg_triggered() { insertCommands().insertGame(3); }
void MainWindow::on_actionInsGame4Cfg_triggered() { insertCommands().insertGame(4); }
void MainWindow::on_actionInsGame5Cfg_triggered() { insertCommands().insertGame(5); }
void MainWindow::on_actionInsGame6Cfg_triggered() { insertCommands().insertGame(6); }
void MainWindow::on_actionInsGame7Cfg_triggered() { insertCommands().insertGame(7); }
void MainWindow::on_actionInsGame8Cfg_triggered() { insertCommands().insertGame(8); }
void MainWindow::on_actionInsGame9Cfg_triggered() { insertCommands().insertGame(9); }
void MainWindow::on_actionInsGame10Cfg_triggered() { insertCommands().insertGame(10); }
void MainWindow::on_actionInsGame11Cfg_triggered() { insertCommands().insertGame(11); }

} // namespace zt
