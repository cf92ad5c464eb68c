/*
 * Runs one title or workbook download under a modal dialog and turns its end into true or false
 * with a reason. downloadTitleModally makes the folder and the temporary file, runs a
 * ModalTitleDownload on the stack, takes the download out of it with takeResult and judges the
 * state it was left in. The dialog starts the download when it is shown, and queued changes then
 * update its labels and close it. The temporary file passes from the function to the dialog and on
 * to the download, so each hand-over decides who disposes of it.
 */
#include "titles/download/modaltitledownload.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "net/downloads/tmpfilestate.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "titles/info/titledownloadparams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <limits>

namespace zt {

namespace {

// The dialog's texts, in the translation context of its form.
QString modaltdTr(const char *text)
{
    return QCoreApplication::translate("ModalTitleDownload", text);
}

// "<folder>/<file>": one slash, not in front, no back slash.
bool modaltdIsTitlePath(const QString &path, bool allowBackslash)
{
    // "slash > 0" refuses both a missing slash (-1) and a leading one (0). "a/b.zt" gives 1 and
    // passes, "a/b/c.zt" fails at the second search. An empty file part ("a/") still passes, so
    // downloadTitleModally checks both parts as well.
    const int slash = path.indexOf(QLatin1Char('/'));
    return slash > 0 && path.indexOf(QLatin1Char('/'), slash + 1) < 0
           && (allowBackslash || !path.contains(QLatin1Char('\\')));
}

// The folder or file part names a real entry below the documents folder.
bool modaltdIsPlainName(const QString &name)
{
    // "." and ".." would resolve to the documents folder itself or its parent. A slash is not
    // looked for, because the caller has already split the path at its single one.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

// Builds the widgets only; the download waits for showEvent. tempFile belongs to the dialog from
// here on, even if it is never shown.
ModalTitleDownload::ModalTitleDownload(const TitleFilesInfo &files, QFile *tempFile, int downloadType,
                                       bool cleanFolder, const QString &folderKey, QWidget *parent)
    : QDialog(parent),
      form(new Form),
      filesList(files),
      tempFile(tempFile),
      downloadType(downloadType),
      cleanFolder(cleanFolder),
      folderKey(folderKey)
{
    // Bytes from the first zero on are cut from titlePath, which showEvent checks and takes the
    // key from; filesList keeps the path as given.
    const int zero = files.databasePath.indexOf('\0');
    titlePath = QString::fromUtf8(zero < 0 ? files.databasePath : files.databasePath.left(zero));

    setObjectName(QStringLiteral("ModalTitleDownload"));
    resize(400, 130);
    form->verticalLayout = new QVBoxLayout(this);
    form->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    form->verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    form->horizontalLayout_2 = new QHBoxLayout;
    form->horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    form->progressBar = new QProgressBar(this);
    form->progressBar->setObjectName(QStringLiteral("progressBar"));
    form->progressBar->setValue(0);
    form->progressBar->setAlignment(Qt::AlignCenter);
    form->horizontalLayout_2->addWidget(form->progressBar);
    form->labelFraction = new QLabel(this);
    form->labelFraction->setObjectName(QStringLiteral("labelFraction"));
    form->horizontalLayout_2->addWidget(form->labelFraction);
    form->verticalLayout->addLayout(form->horizontalLayout_2);
    form->label = new QLabel(this);
    form->label->setObjectName(QStringLiteral("label"));
    form->verticalLayout->addWidget(form->label);
    form->verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    form->horizontalLayout = new QHBoxLayout;
    form->horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    form->horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->butEnd = new QPushButton(modaltdTr("Ukončit"), this);
    form->butEnd->setObjectName(QStringLiteral("butEnd"));
    form->horizontalLayout->addWidget(form->butEnd);
    form->verticalLayout->addLayout(form->horizontalLayout);
    // Connects the button to on_butEnd_clicked through its object name "butEnd", so the names must
    // be set before this call and match the slot. slot_chng does not follow that pattern and is
    // connected in showEvent.
    QMetaObject::connectSlotsByName(this);
}

ModalTitleDownload::~ModalTitleDownload()
{
    // Still set only when no download took the file over: the dialog was refused or never shown.
    if (tempFile) {
        tempFile->close();
        // After a refusal the running download writes this very file.
        if (!alreadyRunning)
            removeFileForced(*tempFile);
        delete tempFile;
        tempFile = nullptr;
    }
}

// Checks the path, settles the key and starts the download. The tests of errorText and download
// keep a repeated show event from starting a second one beside the first.
void ModalTitleDownload::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (errorText.isEmpty() && !download) {
        if (!modaltdIsTitlePath(titlePath, true)) {
            errorText = modaltdTr("Interní chyba - neplatná data.");
        } else if (folderKey.isEmpty()) {
            const QString folder = titlePath.section(QLatin1Char('/'), 0, 0);
            // "Abc/Abc.zt" gives the key "abc", so spellings that differ in case meet in the
            // registry. With a key given by the caller this check for a running download is
            // skipped.
            folderKey = folder.toLower();
            if (isBeingDownloaded(folderKey)) {
                alreadyRunning = true;
                errorText = modaltdTr("Dokument %1 se už stahuje.").arg(folder);
            }
        }
    }
    if (errorText.isEmpty() && !download) {
        // The member is cleared before the hand-over, otherwise the destructor would close and
        // delete a file the download is using.
        QFile *file = tempFile;
        tempFile = nullptr;
        download = new TitleCatalogTitleDownload(folderKey, file, filesList, false, downloadType, cleanFolder, true);
        form->progressBar->setMaximum(std::numeric_limits<qint32>::max());
        // Queued, so slot_chng runs from the event loop after showEvent has returned, and can
        // close the dialog there.
        connect(download, &TitleCatalogTitleDownload::changed, this, &ModalTitleDownload::slot_chng,
                Qt::QueuedConnection);
        // A download that ended while it was made sends no further change.
        QMetaObject::invokeMethod(this, "slot_chng", Qt::QueuedConnection);
    }
    // The close is posted because the dialog is still being shown at this point. errorText stays
    // set for takeResult.
    if (!errorText.isEmpty())
        QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
}

// Follows the state flags: 0 (finished) or Failed closes the dialog and leaves the download for
// takeResult to hand out, anything else refreshes the bar and the labels.
void ModalTitleDownload::slot_chng()
{
    // A queued call can still arrive after the download was deleted elsewhere or taken out.
    if (!download)
        return;
    const unsigned flags = download->state();
    if (flags == 0 || (flags & TitleCatalogTitleDownload::Failed)) {
        close();
        return;
    }
    download->updateProgressBar(form->progressBar);
    const QString parts = download->partCounterText();
    form->labelFraction->setText(parts);
    form->labelFraction->setVisible(!parts.isEmpty());
    // WorkbookPart is tested as a bit because it comes together with step flags, while FilesStep
    // must stand alone: combined with another flag it leaves the label empty.
    if (flags & TitleCatalogTitleDownload::WorkbookPart)
        form->label->setText(download->stateText());
    else if (flags == TitleCatalogTitleDownload::FilesStep)
        form->label->setText(modaltdTr("Dotahují se soubory..."));
    else
        form->label->clear();
}

// Closes the dialog without stopping the download; what becomes of it is up to the code that calls
// takeResult.
void ModalTitleDownload::on_butEnd_clicked()
{
    close();
}

// A failed or unfinished download is returned too, with report.text untouched, so the caller has
// to read its state. The signals are cut first, as the dialog is about to go away.
TitleCatalogTitleDownload *ModalTitleDownload::takeResult(MessageWithDetail &report)
{
    report.page.clear();
    if (TitleCatalogTitleDownload *started = download.data()) {
        disconnect(started, nullptr, this, nullptr);
        download = nullptr;
        return started;
    }
    // Without errorText the download was never started or has been deleted meanwhile, which is
    // reported as cancelled.
    report.text = errorText.isEmpty() ? modaltdTr("Stahování bylo zrušeno.") : errorText;
    return nullptr;
}

TitleFilesInfo estimateTitleFiles(const QString &titlePath, bool baseOnly, bool inHome)
{
    const QByteArray path = titlePath.toUtf8();
    const TitleDownloadParams counters = titleDownloadParams(titlePath.section(QLatin1Char('/'), 0, 0));
    TitleFilesInfo list;
    // No database size in the catalogue means no usable counters, so fixed sizes stand in; with
    // baseOnly the two further levels get -1 instead of a size.
    if (counters.databaseSize <= 0) {
        list = TitleFilesInfo(path, 3000000);
        if (baseOnly)
            list.setLevelSizes(1000000, -1, -1);
        else
            list.setLevelSizes(1000000, 10000000, 100000000);
    } else {
        // The list size is capped at 2147483647, the largest qint32: a counter of 3000000000 is
        // passed on as that number.
        list = TitleFilesInfo(
            path, counters.databaseSize,
            qMin<qint64>(counters.filesListSize, std::numeric_limits<qint32>::max()), counters.baseBytes,
            counters.fullBytes, counters.videoBytes);
        if (baseOnly)
            list.dropBelowLevel(2);
    }
    list.inHome = inHome;
    return list;
}

// The path is checked before anything is created on disk. Failures to make the folder or the file
// fall through to the end of the function, where the home folder may be offered; once the dialog
// has run, the function returns from inside the branch.
bool downloadTitleModally(MessageWithDetail &report, bool inHome, const QString &titlePath,
                          const QString &windowTitle, const TitleFilesInfo *filesList, bool baseOnly,
                          int downloadType, bool offerHomeAuthoring)
{
    report.page.clear();
    const QString folder = titlePath.section(QLatin1Char('/'), 0, 0);
    const QString file = titlePath.section(QLatin1Char('/'), 1);
    if (!modaltdIsTitlePath(titlePath, false) || !modaltdIsPlainName(folder) || !modaltdIsPlainName(file)) {
        report.text = modaltdTr("Interní chyba: Neplatný parametr \"%1\".").arg(titlePath);
        return false;
    }
    report.text.clear();
    const QString folderPath = (inHome ? homeDocumentsPath() : dataDocumentsPath()) + folder;
    // completeBaseName drops the last suffix only: "a.b.zt" becomes "a.b.zt.tmp", the form the
    // clean-up at the next start looks for.
    const QString tempPath = folderPath + QLatin1Char('/') + QFileInfo(file).completeBaseName()
                             + QStringLiteral(".zt.tmp");

    QString message;
    if (!makePathGrantingAccess(folderPath) || !QFileInfo(folderPath).isDir()) {
        message = modaltdTr("Nelze vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(folderPath));
    } else {
        // Never written through a link at the temporary name.
        if (QFileInfo(tempPath).isSymLink())
            QFile::remove(tempPath);
        auto *temp = new QFile(tempPath);
        // Private while it is written; the finished title gets the user's mode.
        if (!openPrivatePartialFile(*temp)) {
            // The dialog does not own the file yet, so it is freed here.
            delete temp;
            message =
                modaltdTr("Nelze vytvořit soubor \"%1\".").arg(QDir::toNativeSeparators(tempPath));
        } else {
            const TitleFilesInfo list = filesList ? *filesList : estimateTitleFiles(titlePath, baseOnly, inHome);

            TitleCatalogTitleDownload *download = nullptr;
            {
                // The empty key makes the dialog derive it from the folder and refuse a folder
                // that is already downloading. The block ends the dialog before the state is
                // judged, which also removes a temporary file no download took.
                ModalTitleDownload dialog(list, temp, downloadType, true, QString(), dialogParentWindow());
                dialog.setWindowTitle(windowTitle);
                execDialogOnStack(&dialog);
                download = dialog.takeResult(report);
            }
            if (!download)
                return false;
            QString error;
            const unsigned flags = download->state(&error);
            bool result = false;
            if (flags == 0) {
                result = true;
            } else if (flags & TitleCatalogTitleDownload::Failed) {
                report.text = error;
            } else {
                const unsigned working = 0x2 | TitleCatalogTitleDownload::DatabaseStep
                                         | TitleCatalogTitleDownload::FilesStep;
                // Toggled only with at least one working flag and no flag outside the mask:
                // FilesStep with WorkbookPart qualifies, FilesStep with a foreign bit does not.
                if ((flags & working) && !(flags & ~(working | TitleCatalogTitleDownload::WorkbookPart)))
                    download->togglePause();
                // Ended while files were coming, the database is already in place, so this counts
                // as success and the user is told the rest follows.
                if (flags & TitleCatalogTitleDownload::FilesStep) {
                    modalInformation(dialogParentWindow(), windowTitle,
                                     modaltdTr("Stahování bylo přerušeno.\nChybějící soubory budou "
                                                            "dotahovány\nběhem práce s titulem."));
                    result = true;
                } else {
                    report.text = modaltdTr("Stahování bylo zrušeno.");
                }
            }
            // Reached with each download taken out, whatever its state. The flags and the error
            // text were read before, and the download is not used afterwards.
            removeRunningTitleDownload(download->downloadKey());
            report.page.clear();
            return result;
        }
    }

    // Asked only if the setting is neither locked nor already on. Both answers return false with
    // report.text empty, so the caller must look at the setting to learn whether it was switched
    // on.
    if (offerHomeAuthoring && !prefs().flagLocked.test(PrefCreateItemInHome) && !prefs().flag(PrefCreateItemInHome)) {
        if (modalQuestion(dialogParentWindow(), modaltdTr("Tvorba do domovské složky"),
                          message + modaltdTr("\n\nZapnout tvorbu do domovské složky?"),
                          QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            prefs().setFlag(PrefCreateItemInHome, true);
        return false;
    }
    report.text = message;
    return false;
}

void showHomeAuthoringRestartNotice(QWidget *parent)
{
    modalInformation(parent, modaltdTr("Restart"),
                     modaltdTr("Byla zapnuta tvorba do domovské složky.\nZavřete, prosím, tuto "
                                            "aplikaci, a akci zopakujte."),
                     QMessageBox::Ok);
}

} // namespace zt
