// Opening documents: the open command, openFile with every check a
// file passes before the open document is let go, the load into the window, the
// replacement by another or an empty document, the steps after a title was
// opened, and the title requests of link items and partner processes.

#include "mainwindow/files/filecommands.h"
#include "mainwindow/view/pagestill.h"

#include "dialogs/lists/showgrouplist.h"
#include "dialogs/transfer/datafolderopentitle.h"
#include "mainwindow/previews/previewdock.h"
#include "scripting/scriptfunc.h"
#include "mainwindow/navigation/navigpanel.h"

#include "common/paths/cancelfilesfiledownload.h"
#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/files/importfiles.h"
#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "document/files/documentcheck.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "document/records/scrivofilecache.h"
#include "mainwindow/files/damagedtitle.h"
#include "mainwindow/files/documentfilecheck.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/files/openoptions.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/files/titlepaths.h"
#include "mainwindow/files/versionstamp.h"
#include "platform/elevation.h"
#include "platform/regularfile.h"
#include "scene/items/action/linkitem.h"
#include "scene/scrivoscene.h"
#include "titles/info/titleinfo.h"
#include "config/currentlogin.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "net/service/chktitleupdatecall.h"
#include "net/service/service2.h"

#include <memory>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QToolBar>
#include <QMetaObject>

namespace zt {

namespace {

// 1 when the updated_on of both titles' documents rows are equal, -1 when they
// differ or one cannot be read, -2 when the title on the data store is missing.
int mainwindowopenTitleInfoMatches(const QString &homeCopy, const QString &title)
{
    if (!QFileInfo(title).isFile())
        return -2;
    TitleInfo home;
    TitleInfo store;
    if (readTitleInfo(home, homeCopy) != 0 || readTitleInfo(store, title) != 0)
        return -1;
    return home.version == store.version ? 1 : -1;
}

// A title key of the form folder/file: one "/" after the first character, no
// second one and no backslash.
bool mainwindowopenIsTitleKey(const QString &key)
{
    const int slash = key.indexOf(QLatin1Char('/'), 1);
    return slash > 0 && key.indexOf(QLatin1Char('/'), slash + 1) < 0 && !key.contains(QLatin1Char('\\'));
}

QString mainwindowopenNative(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Whether the service's answer for a title names a newer version than the stamp.
bool mainwindowopenAnswerIsNewer(const QString &answer, const QString &stamp)
{
    QString version;
    return checkTitleId(answer, version) && !version.isEmpty() && stamp < version;
}

} // namespace

void FileCommands::openFileFromDialog()
{
    QFileDialog dialog(dialogParentWindow(), tr("Otevření souboru Quorvanu"), dataDocumentsDir(),
                       tr("Soubor Quorvanu (*.zt *.ZT)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return;
    QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty())
        openFile(path);
}

bool FileCommands::openFile(QString &path, const OpenFileOptions &options, bool *closedPrevious)
{
    const bool quiet = options.quiet;
    const QFileInfo info(path);
    if (info.suffix().toUpper() != QLatin1String("ZT")) {
        if (!quiet)
            modalCritical(dialogParentWindow(), tr("Chyba"), tr("Soubor %1 nemá příponu ZT.").arg(info.fileName()));
        return false;
    }

    // Only a regular file is opened: a FIFO would hold the window until some
    // other program wrote into it, a device would read without end.
    if (info.exists() && !isRegularFile(path)) {
        if (!quiet)
            modalCritical(dialogParentWindow(), tr("Chyba"),
                          documentFileStateMessage(path, DocumentFileState::Unreadable));
        return false;
    }

    // The folder the document is known by, and the key of a title on the data store.
    const QString titleFolder = info.absoluteDir().dirName();
    QString folderToRemember;
    QString titleKey;
    bool homeCopyGiven = false;
    if (!titleFolder.isEmpty() && !homeRoot().isEmpty()
        && QDir(info.absolutePath()) == QDir(homeDocumentsPath() + titleFolder)) {
        if (!info.exists()) {
            if (!quiet)
                modalCritical(dialogParentWindow(), tr("Chyba"),
                              tr("Soubor %1 neexistuje.").arg(mainwindowopenNative(path)));
            return false;
        }
        folderToRemember = dataDocumentsPath() + titleFolder;
        titleKey = titleFolder + QLatin1Char('/') + info.fileName();
        homeCopyGiven = true;
    } else {
        folderToRemember = info.absolutePath();
        titleKey = relativePathInDir(info.absoluteFilePath(), QDir(dataDocumentsDir()));
    }

    QString candidate;
    int modeCandidate = 0;
    // A sound file that cannot be written now opens read-only.
    bool cannotWriteNow = false;
    bool readOnlyTold = false;
    for (;;) {
        bool homeCopyTaken = false;
        if (homeCopyGiven) {
            candidate = path;
            modeCandidate = 1;
            homeCopyTaken = true;
        } else if (prefs().flag(PrefCreateItemInHome) && !titleKey.isEmpty()) {
            if (quiet)
                return false;
            homeCopyTaken = takeHomeCopy(info.absoluteFilePath(), candidate);
            if (homeCopyTaken)
                modeCandidate = 1;
        }
        if (!homeCopyTaken) {
            if (!info.exists()) {
                if (!quiet)
                    modalCritical(dialogParentWindow(), tr("Chyba"),
                                  tr("Soubor %1 neexistuje.").arg(mainwindowopenNative(path)));
                return false;
            }
            candidate = path;
            modeCandidate = 0;
        }

        const DocumentFileState state = checkDocumentFile(candidate);
        if (state == DocumentFileState::Sound)
            break;
        if (state == DocumentFileState::DiskFull || state == DocumentFileState::NotWritable) {
            // Nothing is wrong with the file: it is never taken for damage (a
            // title is not offered for deletion) and opens read-only. A full
            // disk is told now; other reasons by the read-only warning.
            cannotWriteNow = true;
            if (!quiet && state == DocumentFileState::DiskFull) {
                modalWarning(dialogParentWindow(), tr("Varování"), documentFileStateMessage(candidate, state),
                             QMessageBox::Ok);
                readOnlyTold = true;
            }
            break;
        }
        if (quiet)
            return false;
        if (state == DocumentFileState::Locked) {
            // Another process writes it: nothing is wrong with the file, and the
            // open document stays.
            modalCritical(dialogParentWindow(), tr("Chyba"), documentFileStateMessage(candidate, state));
            return false;
        }
        if (modeCandidate == 0 && mainwindowopenIsTitleKey(titleKey)) {
            // A title on the data store comes again from the server.
            const DamagedTitleChoice choice = offerDamagedTitleDownload(titleKey);
            if (choice == DamagedTitleChoice::DownloadedAgain)
                continue;
            if (choice == DamagedTitleChoice::DownloadFailed)
                return false;
            if (state == DocumentFileState::Damaged)
                break;
        }
        if (state == DocumentFileState::Unreadable) {
            // Nothing in it could be shown: the open document stays, and the
            // store says what the file is instead (no document, damaged, held
            // elsewhere or not readable). A document of this program that no
            // longer reads goes on to the store, which names it damaged and
            // offers its newest backup.
            const DocumentFileCheck check = checkDocumentFile(candidate, true);
            if (!ScrivoFile::isLostDocument(candidate, check)) {
                modalCritical(dialogParentWindow(), tr("Chyba"), refusedFileMessage(candidate, check));
                return false;
            }
            break;
        }
        if (modeCandidate == 1 && mainwindowopenIsTitleKey(titleKey)) {
            const QString folder = QFileInfo(candidate).absolutePath();
            // "Ne", which keeps the folder and the work in it, is what Enter gives.
            const QMessageBox::StandardButton answer = modalWarning(
                dialogParentWindow(), tr("Varování"),
                tr("Titul je poškozen!\nSložka %1 bude smazána.\nChcete-li zachránit nějaká svoje data, "
                   "stiskněte \"Ne\".")
                    .arg(mainwindowopenNative(folder)),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes)
                break;
            removeDirRecursive(folder);
            if (homeCopyGiven)
                return false;
            continue;
        }
        modalWarning(dialogParentWindow(), tr("Varování"), documentFileStateMessage(candidate, state),
                     QMessageBox::Ok);
        break;
    }

    int homeMode = 0;
    if (modeCandidate == 1) {
        path = candidate;
        homeMode = mainwindowopenTitleInfoMatches(candidate, folderToRemember + QLatin1Char('/') + info.fileName());
    }

    if (askSaveChanges(false, false) == 0)
        return false;
    if (closedPrevious)
        *closedPrevious = true;

    // What to go back to should the new file not load after all.
    ScrivoFile *previous = currentDocument();
    const QString previousPath = previous && previous->isOpen() ? previous->fileName() : QString();
    const int previousPageId = previous ? previous->actPageId() : -1;
    const QString previousFolder = currentDocumentDir();
    const int previousMode = homeFolderMode();

    makeDatedBackup();
    // The children shown beside the document close with it.
    m_host->killChildProcesses();
    dropCurrentDocument();
    setCurrentDocumentDir(folderToRemember, homeMode);
    LoadDocumentOptions load;
    // The page the caller asked for.
    static_cast<OpenPage &>(load) = options;
    load.readOnly = cannotWriteNow || !canWriteFile(path);
    m_loadFoundNoPages = false;
    if (!loadDocument(path, load)) {
        const bool noPages = m_loadFoundNoPages;
        dropCurrentDocument();
        if (!previousPath.isEmpty()) {
            setCurrentDocumentDir(previousFolder, previousMode);
            LoadDocumentOptions back;
            back.page = previousPageId;
            back.pageMode = OpenAtPageId;
            back.readOnly = !canWriteFile(previousPath);
            loadDocument(previousPath, back);
        } else {
            replaceDocument();
        }
        if (noPages && !quiet)
            modalCritical(dialogParentWindow(), tr("Chyba"),
                          tr("Dokument %1 neobsahuje žádnou stránku, nelze ho proto otevřít.")
                              .arg(mainwindowopenNative(path)));
        return false;
    }
    m_readOnlyToldFor = readOnlyTold ? currentDocument() : nullptr;
    offerStateBeforeImport(path);
    // A copy of this title left by an earlier program version may hold work
    // of this account to rescue.
    if (!checkDataFolderOpenTitle(path, dataDocumentsDir(), false)) {
        dropCurrentDocument();
        return false;
    }
    m_host->updateUserActionText();
    m_lastOpenedFile = path;
    if (!quiet) {
        afterDocumentOpened(options.noAdminWarning, true);
    } else {
        // The notes come from the server once the page is on screen.
        ScrivoFile *opened = currentDocument();
        QMainWindow *window = m_host->window();
        runWhenPageStill(window, window, [this, opened, path] {
            if (currentDocument() == opened && opened && opened->fileName() == path)
                m_host->startNoteListCall(false, m_host->documentQrLinkCodes());
        });
    }
    return true;
}

bool FileCommands::takeHomeCopy(const QString &titlePath, QString &candidate)
{
    const QFileInfo title(titlePath);
    const QString homeFolder = homeDocumentsPath() + title.absoluteDir().dirName();
    const QString homeCopy = homeFolder + QLatin1Char('/') + title.fileName();
    const bool fromIni = prefs().flagLocked.test(PrefCreateItemInHome);
    auto copyIndexPicture = [&] {
        const QString target = homeFolder + QStringLiteral("/index.png");
        if (!QFileInfo::exists(target))
            QFile::copy(title.absolutePath() + QStringLiteral("/index.png"), target);
    };
    if (QFileInfo::exists(homeCopy)) {
        copyIndexPicture();
        candidate = homeCopy;
        return true;
    }
    const QString list = homeFolder + QLatin1Char('/') + title.completeBaseName() + QStringLiteral(".files");
    if (!cancelFilesFileDownload(list)) {
        if (fromIni) {
            modalCritical(dialogParentWindow(), tr("Chyba"),
                          tr("Nelze smazat soubor %1.").arg(mainwindowopenNative(list)));
        } else {
            modalCritical(dialogParentWindow(), tr("Chyba"),
                          tr("Nelze smazat soubor %1.\nTvorba do domovské složky bude proto nyní vypnuta.")
                              .arg(mainwindowopenNative(list)));
            prefs().setFlag(PrefCreateItemInHome, false);
        }
        return false;
    }
    if (QDir().mkpath(homeFolder) && copyFileWithProgress(title.absoluteFilePath(), homeCopy)) {
        copyIndexPicture();
        candidate = homeCopy;
        return true;
    }
    if (fromIni) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Nelze zkopírovat databázi do domovské složky."));
    } else {
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Nelze zkopírovat databázi do domovské složky.\nTvorba do domovské složky bude proto "
                         "nyní vypnuta."));
        prefs().setFlag(PrefCreateItemInHome, false);
    }
    return false;
}

bool FileCommands::loadDocument(const QString &path, const LoadDocumentOptions &options)
{
    const int page = options.page;
    const int pageMode = options.pageMode;
    const QString &pageKey = options.pageKey;
    auto *document = new ScrivoFile(path, options.readOnly, m_host->window());
    // A damaged document offers its newest sound backup; when the user takes
    // it, that copy is opened read-only in the document's place, so neither it
    // nor the damaged file is written.
    const QString backup = document->isOpen() ? QString() : document->backupChosen;
    if (!backup.isEmpty()) {
        delete document;
        document = new ScrivoFile(backup, true, m_host->window());
    }
    if (!document->isOpen() || document->pageCount() == 0) {
        m_loadFoundNoPages = document->isOpen();
        delete document;
        return false;
    }
    setCurrentDocument(document);
    ensureDocumentBodyStyle();
    // Saved item looks of page scripts belong to the document closed.
    ScriptFunc::resetState();

    int pageId = -1;
    if (!pageKey.isEmpty()) {
        const QByteArray key = pageKey.toLatin1();
        const auto &pages = document->pageCache();
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            if (it.value() && it.value()->syncId == key) {
                pageId = it.key();
                break;
            }
        }
    }
    if (pageId < 0 && pageMode != OpenAtStartPage) {
        if (pageMode == OpenAtPageId)
            pageId = document->pageRecord(page) ? page : -1;
        else if (pageMode > 0)
            pageId = document->pageIdByOrd(page);
        else
            pageId = document->pageIdByOrd(document->ordOfPageNumber(page));
    }
    if (pageId > 0)
        document->setActPage(pageId);

    m_host->form()->actionShowTextAsImages->setChecked(document->isTxt2Img());
    if (options.withNotes)
        document->recordTables.clear();
    // A document that asks for no panels is shown without the navigation and
    // quick-launch panels and the preview dock.
    const bool panelsOff = document->preference(QStringLiteral("showPanels")) == QLatin1String("0");
    if (panelsOff) {
        m_host->form()->navigPanel->hide();
        m_host->form()->quickLaunchPanel->hide();
    }
    unsavedChangeChanged();
    refreshPanelsAfterOpen(document);
    if (panelsOff)
        PreviewDock::setShown(false);
    if (!backup.isEmpty()) {
        modalInformation(dialogParentWindow(), tr("Otevřena záloha"),
                         tr("Dokument %1 je poškozený, proto je otevřena jeho nejnovější nepoškozená záloha\n%2\na to jen pro "
                            "čtení: do zálohy ani do poškozeného dokumentu se nic neuloží.\nChcete-li se zálohou "
                            "dál pracovat, uložte ji příkazem \"Uložit jako...\" jinam.")
                             .arg(mainwindowopenNative(path), mainwindowopenNative(backup)),
                         QMessageBox::Ok);
    }

    const bool wantsFullScreen = document->preference(QStringLiteral("fullscreen")) == QLatin1String("1");
    if (m_host->window()->isFullScreen() != wantsFullScreen)
        QMetaObject::invokeMethod(m_host->window(), "on_actionFullScreen_triggered", Qt::QueuedConnection);
    return true;
}

void FileCommands::refreshPanelsAfterOpen(ScrivoFile *document)
{
    if (NavigPanel *panel = m_host->navigPanel()) {
        // The kept lists hold the rows of the document before.
        panel->closeLists();
        m_host->deleteGroupList();
        m_host->resetSearchWindows();
        panel->updateTitleListIcon();
        panel->setDocumentSwitchVisible(m_host->hasHandOverMemory() || !document->document().assocZtFile.isEmpty());
        panel->updatePageScrollVisibility();
        panel->refreshLists();
    }
    // "Vrstvy" holds the document's users before the page is first shown, so
    // the page shows the layers they choose (one's own rows with one's own
    // entry) without being shown again, which would drop what its load
    // script put on it.
    m_host->rebuildUserLayersMenu(false, false);
    m_host->showCurrentPage();
    PreviewDock::documentChanged();
    PreviewDock::refreshPages();
    m_host->rebuildQuickLaunchPanel();
    m_host->applyBasicTools();
}

void FileCommands::ensureDocumentBodyStyle()
{
    ScrivoFile *document = currentDocument();
    if (!document || document->readOnly || !document->isOpen())
        return;
    QString styles = document->document().styles;
    if (!ScrivoFile::ensureBodyStyle(styles))
        return;
    {
        ScrivoFile::CreatedByOverrideScope author(document, document->document().createdBy);
        document->updateDocumentStyles(styles);
    }
    document->save();
}

void FileCommands::replaceDocument(const ReplaceDocumentOptions &options)
{
    const QString &path = options.path;
    ScrivoFile *document = currentDocument();
    if (document && document->isOpen() && document->onlyThumbnailsSinceCreated() && !isWorkDocument()) {
        // The thumbnails of a new document nobody touched: kept, nothing to ask.
        document->save();
    } else if (document && document->isOpen() && document->hasUnsavedChanges() && !isWorkDocument()) {
        const bool previewsOnly = document->unsavedChangeState() < 0;
        // Named as the save question before a close names it.
        const QString name = document->fileName();
        const QMessageBox::StandardButton answer = modalWarning(
            dialogParentWindow(), previewsOnly ? tr("Uložení náhledů") : tr("Uložení změn"),
            (previewsOnly ? tr("Uložit vytvořené náhledy stran do souboru %1?") : tr("Uložit změny v souboru %1?"))
                .arg(name),
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            document->save();
    }
    makeDatedBackup();
    // The children shown beside the document close with it.
    m_host->killChildProcesses();
    dropCurrentDocument();
    if (!path.isEmpty()) {
        const bool readOnly = !canWriteFile(path);
        if (readOnly && !options.quiet)
            docWriteErrMsg();
        setCurrentDocumentDir(options.folder, options.homeMode);
        LoadDocumentOptions load;
        // The page the caller asked for.
        static_cast<OpenPage &>(load) = options;
        load.withNotes = options.withNotes;
        load.readOnly = readOnly;
        if (loadDocument(path, load)) {
            if (options.withNotes)
                m_host->startNoteListCall(false, {});
            return;
        }
        dropCurrentDocument();
    }
    setCurrentDocumentDir(QString(), 0);
    DocumentRecord empty(-1, QStringLiteral("New file"), QString(), 800, 600, false, false, 1, QString(), QString(),
                         QString(), QString(), QString(), QString());
    auto *emptyDocument = new ScrivoFile(empty, m_host->window());
    setCurrentDocument(emptyDocument);
    ScriptFunc::resetState();
    m_host->window()->setWindowTitle(QStringLiteral("Quorvane"));
    // The scene went back to an empty 800 x 600 page with the document; the
    // panels, the quick-launch panel and "Vrstvy" follow the empty document,
    // which has no workbook.
    m_host->fitPageToView();
    refreshPanelsAfterOpen(emptyDocument);
    if (NavigPanel *panel = m_host->navigPanel())
        panel->setDocumentSwitchVisible(false);
    unsavedChangeChanged();
    m_host->writeStateProbe();
}

void FileCommands::afterDocumentOpened(bool noAdminWarning, bool withNotes)
{
    if (m_lastOpenedFile.isEmpty())
        return;
    const QString opened = m_lastOpenedFile;
    m_lastOpenedFile.clear();
    ScrivoFile *document = currentDocument();
    if (!document || document->fileName() != opened)
        return;
    m_host->warmUpPageEngine();
    const QString key = currentDocumentRelativePath();
    // A separate document process leaves the recent title to the main one.
    if (!key.isEmpty() && !m_host->separateDocumentProcess() && settings())
        settings()->setValue(QStringLiteral("recentTitle"), key);
    // The users' entries of "Vrstvy" for this document (its page is shown already).
    m_host->rebuildUserLayersMenu(false, false);
    if (!noAdminWarning && isProcessElevated() && !prefs().flag(PrefSuppressWarningWinAdmin)) {
        bool checked = false;
        MessageBoxWithCheckBox::warning(
            &checked, tr("Toto hlášení příště nezobrazovat"), dialogParentWindow(), tr("Varování"),
            // Elevation here is the system administrator's account (root).
            tr("Program běží pod účtem správce systému (root).\nTvorba obsahu titulu pod tímto účtem\n(vkládání "
               "objektů do titulu) není doporučena."),
            QMessageBox::Ok);
        if (checked)
            prefs().setFlag(PrefSuppressWarningWinAdmin, true);
        // The warning ran the event loop: the document may have gone meanwhile.
        if (currentDocument() != document)
            return;
    }
    // Whether the publisher has a newer version of the title, the notes and
    // the news about it come once the page is on screen and still, without
    // holding the window: the title's version from the answers of the last two
    // hours, else asked then (not while the service is down).
    QMainWindow *window = m_host->window();
    runWhenPageStill(window, window, [this, document, opened, key, withNotes] {
        if (currentDocument() == document && document->fileName() == opened)
            checkOpenedTitleVersion(key, withNotes);
    });
}

void FileCommands::checkOpenedTitleVersion(const QString &key, bool withNotes)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const QString installed = document->document().updatedOn;
    const QString stamp = titleVersionStamp(installed);
    // One check at a time: a title opened while the last one's check is under
    // way is checked once it has ended (from its answers, or not at all when
    // the service turned out to be down).
    if (m_openingTitleCheck) {
        QObject::connect(m_openingTitleCheck.data(), &QObject::destroyed, m_host->window(),
                         [this, document, key, withNotes] {
                             if (currentDocument() == document)
                                 checkOpenedTitleVersion(key, withNotes);
                         });
        return;
    }
    QString answer;
    if (key.isEmpty() || cachedTitleUpdateAnswer(key, answer) || Service2::serverDown()) {
        afterOpenedTitleVersion(!answer.isEmpty() && mainwindowopenAnswerIsNewer(answer, stamp), withNotes);
        return;
    }
    const CurrentLogin user = currentUser();
    auto *check = new ChkTitleUpdateCall(user.login, user.password, QHash<QString, QString>{{key, installed}});
    m_openingTitleCheck = check;
    QObject::connect(check, &ChkTitleUpdateCall::finished, m_host->window(),
                     [this, check, document, key, stamp, withNotes] {
                         const bool newer = mainwindowopenAnswerIsNewer(check->answers().value(key), stamp);
                         check->deleteLater();
                         // The document may have gone while the server answered.
                         if (currentDocument() == document)
                             afterOpenedTitleVersion(newer, withNotes);
                     });
    if (!check->start()) {
        delete check;
        afterOpenedTitleVersion(false, withNotes);
    }
}

bool FileCommands::openingWorkPending() const
{
    return pageStillWorkPending(m_host->window()) || m_openingTitleCheck;
}

void FileCommands::afterOpenedTitleVersion(bool updateAvailable, bool withNotes)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    if (withNotes)
        m_host->startNoteListCall(false, m_host->documentQrLinkCodes());
    if (updateAvailable) {
        if (!document->readOnly) {
            // Fetched now, or later through "Aktualizace" of the quick-launch panel.
            const QMessageBox::StandardButton answer =
                modalInformation(dialogParentWindow(), tr("Nová verze titulu"),
                                 tr("Je k dispozici aktualizace titulu.\nPřejete si ji nyní provést?"),
                                 QMessageBox::Yes | QMessageBox::No);
            // The question ran the event loop: the document may have gone meanwhile.
            if (currentDocument() != document)
                return;
            if (answer == QMessageBox::Yes) {
                m_host->startTitleUpdateDownload();
            } else {
                document->titleUpdateState = 1;
                if (QuickLaunchPanel *quickLaunch = m_host->quickLaunch())
                    quickLaunch->updateDocumentActions();
            }
        } else {
            document->titleUpdateState = 2;
            if (QuickLaunchPanel *quickLaunch = m_host->quickLaunch())
                quickLaunch->updateDocumentActions();
            modalWarning(dialogParentWindow(), tr("Nová verze titulu"),
                         tr("Je k dispozici aktualizace titulu, nelze ji však provést,\nprotože soubor se nepodařilo "
                            "otevřít pro zápis.\nKontaktujte, prosím, svého správce.\n\nProvedené změny nebude "
                            "možné uložit."));
        }
    } else if (document->readOnly && document != m_readOnlyToldFor) {
        docWriteErrMsg();
    }
    // The news about the title come after it.
    m_host->queueDocumentNews();
}

void FileCommands::docWriteErrMsg()
{
    if (prefs().flag(PrefSuppressDocWriteErrMsg))
        return;
    bool checked = false;
    MessageBoxWithCheckBox::warning(&checked, tr("Toto upozornění už příště nezobrazovat."), dialogParentWindow(),
                                    tr("Varování"),
                                    tr("\nSoubor se nepodařilo otevřít pro zápis.\nProvedené změny nebude možné "
                                       "uložit.\n"),
                                    QMessageBox::Ok);
    if (checked)
        prefs().setFlag(PrefSuppressDocWriteErrMsg, true);
}

bool FileCommands::openRememberedTitle()
{
    if (!currentDocumentDir().isEmpty())
        return true;
    const QString base = prefs().flag(PrefCreateItemInHome) ? homeDocumentsPath() : dataDocumentsPath();
    const QString guide = QStringLiteral("pub_guide/pub_guide.zt");
    QString name = settings() ? settings()->value(QStringLiteral("recentTitle")).toString() : QString();
    if (name.isEmpty())
        name = guide;
    QString path = base + name;
    OpenFileOptions options;
    options.quiet = true;
    if (openFile(path, options))
        return true;
    if (name == guide)
        return false;
    path = base + guide;
    return openFile(path, options);
}

void FileCommands::openTitle(const QString &opentitle, const QString &pagesyncid, int pgOrdId, int pgMode)
{
    const QString base = homeFolderMode() != 0 ? homeDocumentsPath() : dataDocumentsPath();
    QString path = confinedTitlePath(base, opentitle);
    if (path.isEmpty()) {
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Soubor %1 neexistuje.").arg(mainwindowopenNative(base + opentitle)));
        return;
    }
    OpenFileOptions options;
    options.page = pgOrdId;
    options.pageMode = pgMode;
    options.pageKey = pagesyncid;
    openFile(path, options);
}

void FileCommands::openLinkItemTitle(int itemId, const QString &opentitle, const QString &pagesyncid, int pageid)
{
    const QString base = homeFolderMode() != 0 ? homeDocumentsPath() : dataDocumentsPath();
    QString path = confinedTitlePath(base, opentitle);
    bool opened = false;
    if (path.isEmpty()) {
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Soubor %1 neexistuje.").arg(mainwindowopenNative(base + opentitle)));
    } else {
        OpenFileOptions options;
        options.page = pageid;
        options.pageMode = pageid > 0 ? OpenAtPageId : OpenAtStartPage;
        options.pageKey = pagesyncid;
        options.noAdminWarning = true;
        opened = openFile(path, options);
    }
    if (opened)
        return;
    // A title that does not open here is the web site's page: the link item
    // asks, as for any web link, and opens its address in the browser.
    ScrivoScene *scene = m_host->pageScene();
    if (auto *link = dynamic_cast<LinkItem *>(scene ? scene->fileItemById(itemId) : nullptr))
        LinkItem::openLink(link);
}

} // namespace zt
