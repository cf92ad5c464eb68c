// The main window's handling of its one open document: completing the start,
// opening a document, the save question before one is closed, and the end of
// the program.

#include "mainwindow/mainwindow.h"

#include "common/documentpaths.h"
#include "common/folders.h"
#include "common/helpassistant.h"
#include "common/modaldialogs.h"
#include "common/packedtext.h"
#include "config/scrivosettings.h"
#include "document/pagecacherecord.h"
#include "document/scrivofile.h"
#include "document/scrivofilecache.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/mainwindowpagehost.h"
#include "mainwindow/startvalues.h"
#include "scene/pageloader.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace zt {

namespace {

// What opening the file as a database shows.
enum class MainwindowDbCheck { Unopenable, Damaged, Sound };

bool mainwindowHasTable(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = :name"));
    query.bindValue(QStringLiteral(":name"), table);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

// The damage test: a delete of the page previews inside a transaction that is
// rolled back. A refusal because the file is read-only is no damage.
MainwindowDbCheck mainwindowCheckDatabase(const QString &path)
{
    const QString name = QStringLiteral("zt_open_check");
    MainwindowDbCheck result = MainwindowDbCheck::Sound;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            result = MainwindowDbCheck::Unopenable;
        } else {
            db.transaction();
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("delete from page_previews"))) {
                const QSqlError error = query.lastError();
                const bool readOnly = error.type() == QSqlError::ConnectionError
                                      && error.nativeErrorCode() == QLatin1String("8");
                // Older layouts have no page previews yet (opening adds the
                // table); a readable file with its documents table is sound.
                const bool olderLayout = mainwindowHasTable(db, QStringLiteral("documents"))
                                         && !mainwindowHasTable(db, QStringLiteral("page_previews"));
                if (!readOnly && !olderLayout)
                    result = MainwindowDbCheck::Damaged;
            }
            query.finish();
            db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// 1 when the updated_on of the two titles' documents rows are equal, -1 when
// they differ or one cannot be read, -2 when the title file is missing.
int mainwindowTitleInfoMatches(const QString &homeCopy, const QString &title)
{
    if (!QFileInfo(title).isFile())
        return -2;
    ScrivoFileCache home;
    ScrivoFileCache store;
    if (!home.initFromFile(homeCopy) || !store.initFromFile(title))
        return -1;
    return home.document().updatedOn == store.document().updatedOn ? 1 : -1;
}

} // namespace

void MainWindow::slot_start()
{
    // Let the event loop turn a hundred times first, so that the window is up.
    if (--startCounter >= 0) {
        QMetaObject::invokeMethod(this, "slot_start", Qt::QueuedConnection);
        return;
    }

    // The resource-file update, the account chooser and the news join here as
    // they come; nobody is signed in until then.
    startDone = true;

    if (startDocumentPath.isEmpty()) {
        // Without a start document the title index takes over once it exists;
        // until then the window stays on its empty document.
        writeStateProbe();
        return;
    }

    bool pageGiven = false;
    const int page = startPageText.toInt(&pageGiven, 10);
    const QByteArray pageKey = unpackText6(startHandOverText.toUtf8());
    QString path = startDocumentPath;
    if (!openFile(path, nullptr, page, pageGiven ? -1 : 0, false, QString::fromLatin1(pageKey))) {
        quitApplication(1);
        QCoreApplication::exit(0);
        return;
    }
    writeStateProbe();
}

bool MainWindow::openFile(QString &path, bool *closedPrevious, int page, int pageMode, bool quiet,
                          const QString &pageKey, bool noAdminWarning)
{
    Q_UNUSED(noAdminWarning);
    const QFileInfo info(path);
    if (info.suffix().toUpper() != QLatin1String("ZT")) {
        if (!quiet)
            modalCritical(dialogParentWindow(), tr("Chyba"), tr("Soubor %1 nemá příponu ZT.").arg(info.fileName()));
        return false;
    }

    // A path that names the home copy of a title keeps the title's folder on the
    // data store as the document folder.
    const QString titleFolder = info.absoluteDir().dirName();
    QString folderToRemember;
    bool homeCopyGiven = false;
    if (!titleFolder.isEmpty() && QDir(info.absolutePath()) == QDir(homeDocumentsPath() + titleFolder)) {
        if (!info.exists()) {
            if (!quiet)
                modalCritical(dialogParentWindow(), tr("Chyba"),
                              tr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(path)));
            return false;
        }
        folderToRemember = dataDocumentsPath() + titleFolder;
        homeCopyGiven = true;
    } else {
        folderToRemember = info.absolutePath();
    }

    QString candidate;
    int modeCandidate = 0;
    if (homeCopyGiven) {
        candidate = path;
        modeCandidate = 1;
    } else if (info.exists()) {
        candidate = path;
    } else {
        if (!quiet)
            modalCritical(dialogParentWindow(), tr("Chyba"),
                          tr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(path)));
        return false;
    }

    const MainwindowDbCheck check = mainwindowCheckDatabase(candidate);
    if (check == MainwindowDbCheck::Unopenable) {
        if (!quiet)
            modalCritical(dialogParentWindow(), tr("Chyba"),
                          tr("Soubor %1 se nepodařilo otevřít.").arg(QDir::toNativeSeparators(candidate)));
        return false;
    }
    if (check == MainwindowDbCheck::Damaged) {
        if (quiet)
            return false;
        modalWarning(dialogParentWindow(), tr("Varování"),
                     tr("Databáze %1 je poškozená!").arg(QDir::toNativeSeparators(candidate)), QMessageBox::Ok);
    }

    int homeMode = 0;
    if (modeCandidate == 1) {
        path = candidate;
        homeMode = mainwindowTitleInfoMatches(candidate, folderToRemember + QLatin1Char('/') + info.fileName());
    }

    if (askSaveChanges(false, false) == 0)
        return false;
    if (closedPrevious)
        *closedPrevious = true;

    dropCurrentDocument();
    setCurrentDocumentDir(folderToRemember, homeMode);
    loadDocument(path, page, pageMode, pageKey, !canWriteFile(path));
    updateUserActionText();
    return true;
}

void MainWindow::loadDocument(const QString &path, int page, int pageMode, const QString &pageKey, bool readOnly)
{
    auto *document = new ScrivoFile(path, readOnly, this);
    setCurrentDocument(document);

    // A style sheet without the body rule is completed once, in the author's name.
    QString styles = document->document().styles;
    if (!readOnly && document->isOpen() && ScrivoFile::ensureBodyStyle(styles)) {
        ScrivoFile::CreatedByOverrideScope author(document, document->document().createdBy);
        document->updateDocumentStyles(styles);
        document->save();
    }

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
    if (pageId < 0 && pageMode != 0) {
        if (pageMode == 2)
            pageId = document->pageRecord(page) ? page : -1;
        else if (pageMode > 0)
            pageId = document->pageIdByOrd(page);
        else
            pageId = document->pageIdByOrd(document->ordOfPageNumber(page));
    }
    if (pageId > 0)
        document->setActPage(pageId);

    setWindowTitle(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName());

    // The document says whether it is shown on the full screen.
    const bool wantsFullScreen = document->preference(QStringLiteral("fullscreen")) == QLatin1String("1");
    if (isFullScreen() != wantsFullScreen)
        QMetaObject::invokeMethod(this, "on_actionFullScreen_triggered", Qt::QueuedConnection);

    showActPage();
}

void MainWindow::dropCurrentDocument()
{
    ScrivoFile *document = currentDocument();
    if (document) {
        // The page's items go before the document they show.
        if (auto *pageHost = findChild<MainWindowPageHost *>())
            pageHost->resetScene();
        setCurrentDocument(nullptr);
        delete document;
    }
    m_pageHistory.clear();
    m_pageHistoryIndex = -1;
}

int MainWindow::askSaveChanges(bool noCancel, bool showPage)
{
    Q_UNUSED(showPage);
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen() || !document->hasUnsavedChanges() || isWorkDocument())
        return -1;
    QString text;
    QString title;
    if (document->unsavedChangeState() < 0) {
        text = tr("Uložit vytvořené náhledy stran do souboru %1?").arg(document->fileName());
        title = tr("Uložení náhledů");
    } else {
        text = tr("Uložit změny v souboru %1?").arg(document->fileName());
        title = tr("Uložení změn");
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (!noCancel)
        buttons |= QMessageBox::Cancel;
    const QMessageBox::StandardButton answer = modalWarning(dialogParentWindow(), title, text, buttons);
    if (answer == QMessageBox::Yes) {
        // A save that fails keeps the changes; the document store has said why.
        // Where the user may still cancel, that counts as cancelled, so nothing
        // is closed over changes that are not in the file.
        if (!document->save())
            return noCancel ? -1 : 0;
        return 1;
    }
    if (answer == QMessageBox::No || noCancel)
        return -1;
    return 0;
}

bool MainWindow::quitApplication(int mode)
{
    quittingApplication = true;
    if (mode != 1) {
        if (mode == -1) {
            const QMessageBox::StandardButton answer =
                modalWarning(dialogParentWindow(), tr("Ukončení aplikace"), tr("Opravdu ukončit aplikaci\nQuorvane?"),
                             QMessageBox::Yes | QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                quittingApplication = false;
                return false;
            }
        }
        if (askSaveChanges(false, false) == 0) {
            quittingApplication = false;
            return false;
        }
    } else {
        askSaveChanges(true, false);
    }

    if (settings())
        settings()->sync();

    dropCurrentDocument();
    zoomPostprocessingStopped = true;
    helpViewer.reset();
    releaseResources();
    return true;
}

void MainWindow::releaseResources()
{
    if (auto *pageHost = findChild<MainWindowPageHost *>())
        pageHost->dropView();
    else
        delete m_view;
    m_view = nullptr;
}

} // namespace zt
