// Importing an exported HTML5 animation: its page, rewritten to take the
// program's own runtimes, goes into a new exercise folder of the document
// (with its companion files when the user wants them) and a locked full-size
// web item shows it.
#include "common/files/deviceio.h"
#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/parsing/html5animimport.h"
#include "common/files/importfiles.h"
#include "common/files/userfiles.h"
#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insertcommands.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <climits>
#include <memory>

namespace zt {

// Reads and rewrites the chosen page in memory, writes it to a new exercise folder, copies the
// companions and only then stores the row. Returns the new item, or null when the user cancels or
// a step fails, so no row ever points to a page that was not written.
QGraphicsItem *InsertCommands::insertHtml5Animation(QWidget *parent)
{
    if (!makeMediaSubfolderOrWarn(QStringLiteral("swf")))
        return nullptr;
    QFileDialog dialog(parent, tr("Zvol HTML soubor"), dialogFolder(QStringLiteral("swf")),
                       tr("HTML soubory (*.html *.HTML *.htm *.HTM)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return nullptr;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return nullptr;
    const QFileInfo chosen(path);
    // Remembered before the file is read, so the next dialog opens in this folder even when the
    // import fails.
    setDialogFolder(QStringLiteral("swf"), chosen.absolutePath());

    // Opened once, without following a link; a link, a FIFO or a device is
    // refused with its reason.
    const OpenedUserFile file = openUserFileOrWarn(path);
    const std::unique_ptr<QIODevice> input = file.reader();
    if (!input || !input->open(QIODevice::ReadOnly)) {
        // Reports only a file that does not exist or one that opened but cannot be read. For the
        // other refusals openUserFileOrWarn() has already shown the reason, and a second message
        // would repeat it.
        if (file.state() == OpenedUserFile::NoFile || file.isOpen())
            modalCritical(parent, tr("Chyba"), tr("Nelze otevřít soubor %1.").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    const qint64 size = file.size();
    const QByteArray bytes = input->readAll();
    input->close();
    // Catches a short read: with a size of 5000 and 4096 bytes read, the import stops here and
    // does not rewrite half a page.
    if (bytes.size() != size) {
        // The numbers fill %1 and %2 first and the path goes in last as %3. Put in earlier, a file
        // name containing "%2" would have that part replaced by a number.
        modalCritical(parent, tr("Chyba"),
                      tr("Soubor %3 má %1 bytů ale načetlo se %2 bytů.")
                          .arg(size)
                          .arg(bytes.size())
                          .arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }

    const QString runtimes = html5AnimRuntimeFolder();
    // The rewriter asks the callback which runtimes the program's folder really has. The result
    // carries the new HTML, the warnings, the library list for the row and the flags used to find
    // companions.
    const Html5AnimRewrite page = rewriteHtml5Animation(
        bytes, [&runtimes](const QString &name) { return html5AnimRuntimeExists(runtimes, name); });
    // Warnings are shown one per line and do not stop the import.
    if (!page.warnings.isEmpty())
        MessageBoxWithSB::warning(parent, tr("Varování"), page.warnings.join(QLatin1Char('\n')), QMessageBox::Ok);

    const QString base = mediaBaseDir(homeFolderMode() != 0);
    // The folder is chosen only after the source has been read and rewritten, so a cancelled
    // dialog or an unreadable file makes no exercise folder.
    const QString exercise = ScrivoFile::newUserExerciseFolder(base);
    if (!currentDocument() || base.isEmpty() || exercise.isEmpty())
        return nullptr;
    const QString target = base + QStringLiteral("swf/") + exercise + QLatin1Char('/');
    if (!makePathOrWarn(target))
        return nullptr;
    const QString written = target + chosen.fileName();
    // QSaveFile writes to a temporary file and puts it under the final name on commit(), so a
    // failed write never leaves half a page under that name.
    QSaveFile output(written);
    if (!output.open(QIODevice::WriteOnly)) {
        modalCritical(parent, tr("Chyba"),
                      tr("Nepodařilo se vytvořit soubor %1.").arg(QDir::toNativeSeparators(written)));
        return nullptr;
    }
    // When writeAll() fails, commit() is not reached and the temporary file is discarded with the
    // object.
    if (!writeAll(output, page.html.constData(), page.html.size()) || !output.commit()) {
        modalCritical(parent, tr("Chyba"),
                      tr("Nepodařilo se zapsat soubor %1.").arg(QDir::toNativeSeparators(written)));
        return nullptr;
    }

    const QDir sourceFolder = chosen.absoluteDir();
    const Html5AnimCompanions companions = html5AnimCompanions(sourceFolder, chosen.fileName(), page.edgeFlags);
    // The question comes up only when companions were found; answering No still inserts the page,
    // without them.
    if (!companions.isEmpty()
        && MessageBoxWithSB::question(parent, tr("Kopírovat"), html5AnimCopyQuestion(companions),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
               == QMessageBox::Yes) {
        for (const QString &file : companions.files) {
            const QString from = sourceFolder.filePath(file);
            // A file that cannot be copied ends the import before a row is stored.
            if (!copyFileWithProgress(from, target + file)) {
                modalCritical(parent, tr("Chyba kopírování"),
                              tr("Nelze zkopírovat %1 do ").arg(QDir::toNativeSeparators(from))
                                  + QDir::toNativeSeparators(target) + QLatin1Char('.'));
                return nullptr;
            }
        }
        for (const QString &folder : companions.folders) {
            QString error;
            // Zero means success. A folder that fails is reported, and the loop goes on with the
            // next one and then with the item.
            if (copyDirRecursive(sourceFolder.filePath(folder), target + folder, &error) != 0)
                modalCritical(parent, tr("Chyba"), error);
        }
    }

    // The source is relative to the media base, for example "swf/user_swf/exc0001/anim.html",
    // while the files were written under the full path. The home flag set below records which base
    // it belongs to.
    FileItem row = FileItem::newRow(QStringLiteral("web"), QRect(0, 0, 1024, 768),
                                    QStringLiteral("swf/") + exercise + QLatin1Char('/') + chosen.fileName());
    row.home = homeFolderMode() != 0;
    // The web item writes the listed runtimes beside the page.
    row.setScript(page.libraries);
    // Locked before storing, so that the saved row carries the lock too.
    row.lock();
    // The item is made only from a row that was stored; otherwise the page would show something
    // the document does not hold.
    if (!storeNewItemRow(row))
        return nullptr;
    return addNewRowItem(row);
}

} // namespace zt
