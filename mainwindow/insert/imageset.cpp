// "Sbírka s popisky...": several pictures chosen at once, laid out with their
// captions in "Sbírka s popisky" and stored on the current page.
#include "common/dialogs/modaldialogs.h"
#include "common/files/userfiles.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagesize.h"
#include "mainwindow/insert/insimgset.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zt {

QStringList InsertCommands::chooseImageSetFiles(QWidget *parent)
{
    // The filter lists both letter cases of each extension, so the match does not depend on how
    // the platform compares case.
    QFileDialog dialog(parent, tr("Zvol obrázky"), lastImageFolder(), tr("Obrázky (*.jpg *.JPG *.png *.PNG)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return {};
    const QStringList paths = dialog.selectedFiles();
    // A cancelled dialog has returned above, so the remembered folder changes only after a real
    // choice.
    if (!paths.isEmpty())
        lastImageFolder() = QFileInfo(paths.first()).absolutePath();
    return paths;
}

bool InsertCommands::checkImageSetFiles(QWidget *parent, const QList<OpenedUserFile> &files)
{
    const QSize limit = maxImageSize();
    // With both limits at the largest int no picture can exceed them, so the files are not read
    // here at all. InsImgSet still drops and counts the pictures whose load fails.
    if (limit.width() == 2147483647 && limit.height() == 2147483647)
        return true;
    for (const OpenedUserFile &file : files) {
        const QString path = file.path();
        const QSize size = readImageSize(file);
        if (size.width() <= 0 || size.height() <= 0) {
            modalCritical(parent, tr("Neplatný obrázek"),
                          tr("Soubor %1 se nepodařilo otevřít jako obrázek.").arg(QDir::toNativeSeparators(path)),
                          QMessageBox::Ok);
            return false;
        }
        // One side over the limit is enough to refuse, and a side equal to it passes: against 2000
        // x 2000, a picture of 2000 x 500 passes and one of 2001 x 10 does not.
        if (size.width() > limit.width() || size.height() > limit.height()) {
            modalWarning(parent, tr("Příliš velký obrázek"),
                         tr("Obrázek %1 je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete.")
                             .arg(QDir::toNativeSeparators(path)),
                         QMessageBox::Ok);
            return false;
        }
    }
    return true;
}

void InsertCommands::insertImageSet()
{
    QWidget *parent = dialogParentWindow();
    if (modalWarning(parent, tr("Vložení obrázků s popisky"),
                     tr("Obrázky budou vloženy do aktuální stránky.\nPro výběr více obrázků použijte klávesy Ctrl, "
                        "Shift."),
                     QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    const QStringList paths = chooseImageSetFiles(parent);
    if (paths.isEmpty())
        return;
    // Each file is opened once, now: the checks, the dialog's pictures and the
    // copies into the document read these files, whatever stands under their
    // names while the dialog is open.
    QList<OpenedUserFile> files;
    for (const QString &path : paths) {
        files << openUserFileOrWarn(path);
        // One file that cannot be opened ends the whole command, before any picture is checked or
        // any row stored.
        if (!files.last().isOpen())
            return;
    }
    if (!checkImageSetFiles(parent, files))
        return;
    auto *dialog = new InsImgSet(parent, files);
    // The OK slot of the dialog has stored the rows before this returns, so showing the current
    // page again brings them up.
    const bool accepted = execModalDialog(dialog) == QDialog::Accepted;
    if (accepted)
        m_window.showCurrentPage();
    // Deleted by hand, as the parent would otherwise keep the dialog and its pictures for as long
    // as it lives itself.
    delete dialog;
    // Reached after a cancelled dialog too, not just after an accepted one.
    PreviewDock::refreshMedia(false);
}

} // namespace zt
