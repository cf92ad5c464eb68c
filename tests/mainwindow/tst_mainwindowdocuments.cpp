// The window's document commands on real files: opening with every refusal
// leaving the open document as it was, quiet opening, the save question, saving
// and a save that fails, save as with its refusals, and turning pages with the
// page history.

#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/files/documentcopies.h"
#include "mainwindow/files/newdocumentchoices.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/view/pagehistory.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/view/viewhost.h"
#include "platform/elevation.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QGraphicsView>
#include <QMenu>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QVector>
#include <QSqlQuery>
#include <QToolBar>
#include <memory>

#include <sys/stat.h>

using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A document of `pages` pages in a folder of its own, one rectangle on page 2.
QString documentsTestFile(const QString &folderName, int pages = 3, const QString &name = QStringLiteral("titul.zt"))
{
    // The folder name is the caller's way to keep documents apart: two calls with different names
    // give two files, even though both are called titul.zt by default.
    const QString path = TestEnv::freshDir(folderName) + QLatin1Char('/') + name;
    zt::DocumentRecord record;
    record.name = QStringLiteral("Titul");
    {
        // The block ends the ScrivoFile before the path is returned, so a test opens the file with
        // no earlier document object still alive on it.
        ScrivoFile document(path, record);
        // A new document already has its first page, so only pages - 1 are added. With pages = 3
        // the loop inserts after page 1 and after page 2, and the pages come out in the order of
        // their ids.
        for (int i = 1; i < pages; ++i)
            document.insertPageAfter(i);
        QSqlQuery q(document.connection());
        // The row names page 2, so the document needs at least two pages; callers ask for 2, 3 or
        // 4. It goes in over the document's own connection, so the commit below stores it together
        // with the pages.
        q.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name) "
                              "values(2, 'rect', 10, 20, 100, 50, 5, 'Obdélník')"));
        document.commit();
    }
    return path;
}

QByteArray documentsTestBytes(const QString &path)
{
    // A file that cannot be opened reads as an empty array. For a path with no file, comparing the
    // bytes before and after an open therefore also shows that the open left no content there.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers every message box with the button and remembers what they said.
std::unique_ptr<ModalAnswerer> documentsTestAnswer(int button)
{
    // Tests keep the returned object in a local variable for as long as boxes may appear, and read
    // titles(), texts() and answered() from it afterwards.
    auto answerer = std::make_unique<ModalAnswerer>(zt::test::clickButton(button));
    answerer->setRepeat(true);
    return answerer;
}

// Answers the file dialogs with the paths in turn (an empty one cancels) and
// message boxes with Ok.
std::unique_ptr<ModalAnswerer> documentsTestFiles(QStringList paths)
{
    // The lambda owns its copy of the list and is mutable because it takes paths out of it, so the
    // place in the list is kept from one dialog to the next.
    auto answerer = std::make_unique<ModalAnswerer>([paths](QWidget *modal) mutable {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            // A list that has run out gives the same empty path as an entry meant to cancel. A
            // dialog that is asked once too often is thus rejected and does not hang the test.
            const QString path = paths.isEmpty() ? QString() : paths.takeFirst();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            zt::test::chooseFile(dialog, path);
            return;
        }
        zt::test::clickButton(QMessageBox::Ok)(modal);
    });
    answerer->setRepeat(true);
    return answerer;
}

} // namespace

// The window is made anew for every test and every data row, while the current document, the
// preferences, the settings and the elevation override are reached through the zt namespace and
// not through the window. A test that changes one of those has to think of the tests that run
// after it.
class TestMainWindowDocuments : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // Opens the file through the window and hands back the document that is current afterwards, or
    // null when the open was refused. The caller does not own the pointer, and a later open that
    // succeeds makes it stale, so tests take the new one. The meaning of page depends on pageMode;
    // opensAtThePageAsked lists the modes.
    ScrivoFile *open(const QString &path, int page = 0, int pageMode = 0)
    {
        QString p = path;
        zt::OpenFileOptions options;
        options.page = page;
        options.pageMode = pageMode;
        return zt::test::openFile(window.get(), p, options) ? zt::currentDocument() : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Tests run as root; the warning for administrators has tests of its own.
        zt::setElevationOverrideForTest(0);
    }

    // Qt Test calls this before each test function and each data row. The start values are reset
    // before the window is built, so that the window is made from them and not from what an
    // earlier test left behind.
    void init()
    {
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    // This also runs after a test that stopped halfway, since a failed check returns from the test
    // function at once. The override is put back here for that case, although administratorWarning
    // resets it at its own end.
    void cleanup()
    {
        window.reset();
        zt::setElevationOverrideForTest(0);
    }

    // The file menu as the window shows it at start: the entries this program
    // offers, each enabled exactly when the window carries its command, and
    // "Uložit" only once there is something to save.
    void fileMenuOnStart()
    {
        const QString path = documentsTestFile(QStringLiteral("menu"));
        zt::Ui_MainWindow *form = zt::test::form(window.get());
        QStringList entries;
        for (const QAction *action : form->menuFile->actions()) {
            if (!action->isVisible())
                continue;
            // Entries that are not shown can leave separators side by side, so a run of them
            // counts as one and a leading one is dropped. Entry, separator, hidden entry,
            // separator, entry is listed as entry, "-", entry. A separator at the end would stay
            // in the list and fail the comparison.
            if (action->isSeparator()) {
                if (!entries.isEmpty() && entries.last() != QLatin1String("-"))
                    entries << QStringLiteral("-");
                continue;
            }
            entries << action->text();
        }
        QCOMPARE(entries, QStringList({"Uložit", "Zahodit neuložené...", "-", "Moje tituly...", "Datové úložiště...",
                                       "-", "Automatické zálohy...", "-", "Obnovit publikaci...", "-", "Tisk...", "-",
                                       "Ukončit"}));
        QVERIFY(form->actionQuit->isEnabled());
        QVERIFY(!form->actionSave->isEnabled());
        QVERIFY(!form->actionUseShade->isChecked());
        ScrivoFile *document = open(path);
        // With a document open every entry the window carries a command for is enabled.
        for (const QAction *action : form->menuFile->actions()) {
            // The save entry is left out because a document alone does not enable it: it follows
            // the unsaved changes and is checked after the loop.
            if (!action->isVisible() || action->isSeparator() || action == form->actionSave)
                continue;
            // Qt connects slots by this name pattern, so the window carries a command when its
            // meta object knows the slot; actionQuit, for example, needs
            // on_actionQuit_triggered(). indexOfSlot wants the exact signature and returns -1 when
            // there is none.
            const QByteArray slot = "on_" + action->objectName().toLatin1() + "_triggered()";
            const bool carried = window->metaObject()->indexOfSlot(slot) >= 0;
            // The comparison works both ways: an enabled entry without a slot fails just like a
            // disabled entry that has one.
            QVERIFY2(action->isEnabled() == carried, qPrintable(action->text()));
        }
        QVERIFY(!form->actionSave->isEnabled());
        QVERIFY(document->insertPageAfter(1) > 0);
        // The action need not change within the insert itself. QTRY_VERIFY runs the event loop
        // until the state arrives or the time is up.
        QTRY_VERIFY(form->actionSave->isEnabled());
    }

    void writeCommandsWaitForADocument()
    {
        // The window starts on its empty document: no command that writes into
        // a document is offered, and the ones that only read or show stay.
        zt::Ui_MainWindow *form = zt::test::form(window.get());
        // The last two are the actions that stand for whole submenus, so switching them off takes
        // away everything beneath them.
        const QList<QAction *> writing{form->actionInsText,  form->actionInsImg,      form->actionInsNote,
                                       form->actionGenDropField, form->actionPaste,   form->actionDuplicate,
                                       form->actionAutoBackups, form->actionRestore, form->actionPageProp,
                                       form->menuInsObj->menuAction(), form->menuInsImg->menuAction()};
        const QList<QAction *> reading{form->actionHelpContent, form->actionShowDocIndex, form->actionQuit,
                                       form->actionFullScreen, form->actionNextPage};
        // The states come back in the order of the actions, so the index a failed comparison
        // reports is the place of the action in the list above.
        auto states = [](const QList<QAction *> &actions) {
            QList<bool> on;
            for (const QAction *action : actions)
                on << action->isEnabled();
            return on;
        };
        // The expected lists take their length from the list of actions, so an action added above
        // is checked without any change here.
        const QList<bool> none = QVector<bool>(writing.size(), false).toList();
        const QList<bool> all = QVector<bool>(writing.size(), true).toList();
        QCOMPARE(states(writing), none);
        // The start state is kept so that the state after letting go of the document can be
        // compared with it.
        const QList<bool> readingAtStart = states(reading);
        QCOMPARE(readingAtStart, QVector<bool>(reading.size(), true).toList());
        // Commands that the program does not offer stay off with a document.
        QVERIFY(!form->actionInsImgFromDB->isEnabled());

        QVERIFY(open(documentsTestFile(QStringLiteral("write"))));
        QCOMPARE(states(writing), all);
        QVERIFY(!form->actionInsImgFromDB->isEnabled());

        // Letting go of the document (an open that leaves none) takes them away again.
        zt::test::replaceDocument(window.get());
        QCOMPARE(states(writing), none);
        QCOMPARE(states(reading), readingAtStart);
        QVERIFY(open(documentsTestFile(QStringLiteral("again"))));
        QCOMPARE(states(writing), all);
        QVERIFY(!form->actionInsImgFromDB->isEnabled());
    }

    // Letting go of a document with a workbook leaves the empty document: the
    // window's title is the program's and the workbook switch goes.
    void emptyDocumentAfterLettingGo()
    {
        const QString path = documentsTestFile(QStringLiteral("workbook"));
        {
            // A connection with a name of its own leaves the default connection alone, which a
            // ScrivoFile takes for itself.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("assoc"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // The workbook is given only by this column; the file it names does not exist here,
            // and the switch is expected all the same.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("update documents set assoc_zt_file = 'sesit/sesit.zt'")));
            db.close();
        }
        // removeDatabase comes after the block because Qt warns about a connection still in use
        // while any QSqlDatabase or QSqlQuery object refers to it.
        QSqlDatabase::removeDatabase(QStringLiteral("assoc"));
        QVERIFY(open(path));
        auto *workbookSwitch = window->findChild<QWidget *>(QStringLiteral("switchZTFileBtn"));
        QVERIFY(workbookSwitch);
        // isHidden() asks for the widget's own flag and does not depend on whether its parents are
        // on screen, as isVisible() would.
        QVERIFY(!workbookSwitch->isHidden());

        zt::test::replaceDocument(window.get());
        // With no file open there is still a document object; its record id of -1 marks it as the
        // empty one, so a null check alone does not tell whether a document is open.
        QVERIFY(zt::currentDocument() && zt::currentDocument()->document().id == -1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane"));
        QVERIFY(workbookSwitch->isHidden());
        QCOMPARE(zt::currentDocumentDir(), QString());
        // Opened again, the document brings its switch back.
        QVERIFY(open(path));
        QVERIFY(!workbookSwitch->isHidden());
    }

    // Opens the same file twice under a pretended administrator account. The first open must warn,
    // and ticking the box in that warning must keep the second one quiet.
    void administratorWarning()
    {
        const QString path = documentsTestFile(QStringLiteral("admin"));
        zt::setElevationOverrideForTest(1);
        zt::prefs().setFlag(zt::PrefSuppressWarningWinAdmin, false);
        QString said;
        // The handler gathers the text of every label in the box, since the answerer's titles
        // alone would not show what the user is told.
        ModalAnswerer answer([&said](QWidget *modal) {
            for (const QLabel *label : modal->findChildren<QLabel *>())
                said += label->text();
            // The box has to be ticked before the click on Ok, because that click closes the
            // message and its state is read from then on.
            if (auto *check = modal->findChild<QCheckBox *>())
                check->setChecked(true);
            zt::test::clickButton(QMessageBox::Ok)(modal);
        });
        QVERIFY(open(path));
        QCOMPARE(answer.titles(), QStringList({QStringLiteral("Varování")}));
        QVERIFY2(said.contains(QStringLiteral("Program běží pod účtem správce systému (root).")), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("Windows")), qPrintable(said));
        QVERIFY(zt::prefs().flag(zt::PrefSuppressWarningWinAdmin));
        QVERIFY(open(path));
        // The count still stands at 1 after the second open, so the stored preference held the
        // warning back.
        QCOMPARE(answer.answered(), 1);
        // The preference does not go with the window, so it is cleared again for the tests that
        // follow.
        zt::prefs().setFlag(zt::PrefSuppressWarningWinAdmin, false);
        zt::setElevationOverrideForTest(0);
    }

    // Every refused file leaves the open document, its page and its folder.
    void refusedOpenKeepsTheDocument_data()
    {
        // The kind picks the way the file is prepared in the test function; title and text are
        // what the one message box has to show.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text"); // %1 the file name, %2 the native path
        QTest::newRow("no ZT suffix") << "suffix" << "Chyba" << "Soubor %1 nemá příponu ZT.";
        QTest::newRow("missing") << "missing" << "Chyba" << "Soubor %2 neexistuje.";
        // 0x6644 is the sum of Qt's permission flags for the mode the test sets: read and write
        // for the owner (0x6000), the same for the current user, who is the owner here (0x0600),
        // read for the group (0x0040) and read for others (0x0004).
        QTest::newRow("not a database") << "garbage" << "Chyba"
                                        << "Soubor %2 není dokument ZT nebo je poškozený.\nSoubor \"%2\" má přístupová "
                                           "práva 0x6644 a lze jej otevřít pro čtení i pro zápis.";
        QTest::newRow("held by another process") << "held" << "Chyba"
                                                 << "Soubor %2 je otevřen v jiném programu.\nZavřete ho tam a "
                                                    "zkuste to znovu.";
        // Unsaved work that has reached the file keeps even readers out.
        QTest::newRow("held by another process, readers kept out")
            << "held exclusive" << "Chyba" << "Soubor %2 je otevřen v jiném programu.\nZavřete ho tam a zkuste to znovu.";
    }
    void refusedOpenKeepsTheDocument()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // Files are made first: a new document takes the default connection.
        const QString first = documentsTestFile(QStringLiteral("first"));
        const QString base = TestEnv::freshDir(QStringLiteral("other"));
        QString path = base + QStringLiteral("/other.zt");
        // The kind "missing" has no branch: its path stays other.zt in a fresh folder where
        // nothing is written. The suffix case is a complete document under another name, so only
        // the name can be the reason to refuse it.
        if (kind == QLatin1String("suffix")) {
            path = documentsTestFile(QStringLiteral("bak"), 2, QStringLiteral("other.zt.bak"));
        } else if (kind == QLatin1String("garbage")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A run of one letter lacks the header every SQLite file begins with, so this cannot
            // be taken for a database that is merely damaged.
            f.write(QByteArray(4096, 'x'));
            f.close();
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                    | QFileDevice::ReadOther));
        } else if (kind.startsWith(QLatin1String("held"))) {
            path = documentsTestFile(QStringLiteral("held"), 2);
        }
        ScrivoFile *document = open(first);
        QVERIFY(document);
        // The document is moved off its start page first. If the refused open loaded it again, it
        // would show page 1 and the check for page 2 below would notice.
        QVERIFY(zt::test::gotoPageById(window.get(), document->pageIdByOrd(2)));
        const QString folder = zt::currentDocumentDir();
        QProcess holder;
        if (kind.startsWith(QLatin1String("held"))) {
            // The lock is held by the sqlite3 command line tool as a separate process, so the test
            // needs that program on the search path.
            holder.start(QStringLiteral("sqlite3"), {path});
            QVERIFY(holder.waitForStarted());
            // BEGIN IMMEDIATE reserves the right to write but still lets others read, while BEGIN
            // EXCLUSIVE shuts out readers as well. The program has to answer both with the same
            // message.
            holder.write(kind == QLatin1String("held") ? "BEGIN IMMEDIATE;\n" : "BEGIN EXCLUSIVE;\n");
            holder.write("insert into page_previews(page_id, pixmap) values(1, 'x');\nselect 'held';\n");
            // The tool runs its input in order, so the output of the last select arrives only
            // after the lock was taken and the insert done. Opening before that could find the
            // file still free.
            QVERIFY(holder.waitForReadyRead(5000));
        }
        const QByteArray before = documentsTestBytes(path);

        auto answer = documentsTestAnswer(QMessageBox::Ok);
        QString p = path;
        QVERIFY(!zt::test::openFile(window.get(), p));
        QCOMPARE(answer->titles(), QStringList({title}));
        // The store's messages go on with the access report.
        QCOMPARE(answer->texts().size(), 1);
        // The markers are filled in with replace() because a text may hold only %2, or hold it
        // twice. arg() fills the lowest marker present, so for "Soubor %2 neexistuje." the file
        // name would land where the path belongs.
        const QString expected = QString(text)
                                     .replace(QLatin1String("%1"), QFileInfo(path).fileName())
                                     .replace(QLatin1String("%2"), QDir::toNativeSeparators(path));
        QVERIFY2(answer->texts().value(0).startsWith(expected), qPrintable(answer->texts().value(0)));
        // A refused open must not even rebuild the document: the pointer has to be the same one,
        // still open, on the same file, page and folder.
        QCOMPARE(zt::currentDocument(), document);
        QVERIFY(document->isOpen());
        QCOMPARE(document->fileName(), first);
        QCOMPARE(document->actPageOrd(), 2);
        QCOMPARE(zt::currentDocumentDir(), folder);
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - titul.zt"));
        QCOMPARE(documentsTestBytes(path), before);
        // The rollback gives up the lock and drops the inserted row before the tool quits. If a
        // check above fails, this is skipped, and the destructor of QProcess ends the process.
        if (holder.state() != QProcess::NotRunning) {
            holder.write("ROLLBACK;\n.quit\n");
            holder.waitForFinished(5000);
        }

        // Quiet, the same refusal shows nothing.
        answer.reset();
        auto silent = documentsTestAnswer(QMessageBox::Ok);
        // The held files are left out because their holder has quit by now, so the same open would
        // no longer be refused.
        if (!kind.startsWith(QLatin1String("held"))) {
            p = path;
            zt::OpenFileOptions options;
            options.quiet = true;
            QVERIFY(!zt::test::openFile(window.get(), p, options));
            QCOMPARE(silent->answered(), 0);
            QCOMPARE(zt::currentDocument(), document);
        }
    }

    // A damaged file is named as damaged, and the store refuses to work on it
    // (a save would lose what is written into it): the document that was open
    // stays open.
    void damagedIsRefusedAfterTheWarning()
    {
        const QString first = documentsTestFile(QStringLiteral("first"));
        const QString path = documentsTestFile(QStringLiteral("damaged"));
        QVERIFY(open(first));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("spoil"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Page size and root page are read from the file itself, so the spoiling below does
            // not depend on how the tables happen to be laid out.
            QVERIFY(q.exec(QStringLiteral("pragma page_size")) && q.next());
            const int size = q.value(0).toInt();
            QVERIFY(q.exec(QStringLiteral("select rootpage from sqlite_master where name = 'page_previews'")) && q.next());
            const int root = q.value(0).toInt();
            // The query is finished and the database closed before the file is written directly,
            // so SQLite has no statement or lock left on the bytes being changed.
            q.finish();
            db.close();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // SQLite counts pages from 1, so page n begins at (n - 1) * size; with 4096 byte pages
            // a root page of 5 would start at byte 16384. The header on page 1 is left whole, so
            // the file still passes as a database and only the contents of one table are ruined.
            f.seek(qint64(root - 1) * size);
            f.write(QByteArray(size, '\x77'));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("spoil"));
        const QByteArray before = documentsTestBytes(path);
        auto answer = documentsTestAnswer(QMessageBox::Ok);
        QString p = path;
        zt::test::openFile(window.get(), p);
        QCOMPARE(answer->texts().value(0), QStringLiteral("Databáze %1 je poškozená!").arg(QDir::toNativeSeparators(path)));
        // The first message is the warning compared above; at least one more has to come from the
        // store when it refuses the file.
        QVERIFY2(answer->texts().size() >= 2, "the store names the damage too");
        ScrivoFile *document = zt::currentDocument();
        QVERIFY(document);
        QVERIFY(document->isOpen());
        QCOMPARE(document->fileName(), first);
        QCOMPARE(documentsTestBytes(path), before);
    }

    // The mode decides how the page number is read: 0 ignores it, 1 takes it as the order, 2 as
    // the page id and -1 as the printed number.
    void opensAtThePageAsked_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pageMode");
        QTest::addColumn<int>("ord");
        // Page 3 is passed on purpose: with mode 0 it must have no effect, and the document opens
        // at order 1.
        QTest::newRow("start page") << 3 << 0 << 1;
        QTest::newRow("by id") << 3 << 2 << 3;
        QTest::newRow("by ord") << 2 << 1 << 2;
        QTest::newRow("by printed number") << 3 << -1 << 3;
        // No page has the id 99, so the open still succeeds and falls back to the start page.
        QTest::newRow("id that names no page") << 99 << 2 << 1;
    }
    void opensAtThePageAsked()
    {
        QFETCH(int, page);
        QFETCH(int, pageMode);
        QFETCH(int, ord);
        ScrivoFile *document = open(documentsTestFile(QStringLiteral("pages")), page, pageMode);
        QVERIFY(document);
        QCOMPARE(document->actPageOrd(), ord);
        // The history begins with the page shown and nothing else. A start page visited on the way
        // to the page asked for would appear here as a second entry.
        QCOMPARE(zt::test::views(window.get()).pageHistory().pageIds(), QList<int>({document->actPageId()}));
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - titul.zt"));
        QVERIFY(!zt::test::form(window.get())->actionSave->isEnabled());
    }

    void askSaveChanges_data()
    {
        QTest::addColumn<bool>("noCancel");
        QTest::addColumn<int>("button");
        // The result is 1 when the changes were saved, -1 when the caller may go on without saving
        // and 0 when the user cancelled.
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes") << false << int(QMessageBox::Yes) << 1 << true;
        QTest::newRow("no") << false << int(QMessageBox::No) << -1 << false;
        QTest::newRow("cancel") << false << int(QMessageBox::Cancel) << 0 << false;
        QTest::newRow("no cancel offered, no") << true << int(QMessageBox::No) << -1 << false;
    }
    void askSaveChanges()
    {
        QFETCH(bool, noCancel);
        QFETCH(int, button);
        QFETCH(int, result);
        QFETCH(bool, saved);
        ScrivoFile *document = open(documentsTestFile(QStringLiteral("ask")));
        QVERIFY(document);
        // The fourth page is the unsaved work: it exists in the open document, while the file on
        // disk still has three.
        QVERIFY(document->insertPageAfter(3) > 0);
        QVERIFY(document->hasUnsavedChanges());
        auto answer = documentsTestAnswer(button);
        QCOMPARE(zt::test::askSaveChanges(window.get(), noCancel, false), result);
        QCOMPARE(answer->texts(), QStringList({QStringLiteral("Uložit změny v souboru %1?").arg(document->fileName())}));
        QCOMPARE(answer->titles(), QStringList({QStringLiteral("Uložení změn")}));
        // Answering No only reports the choice; the changes stay in the document until the caller
        // does something with it.
        QCOMPARE(document->hasUnsavedChanges(), !saved);
        // The page count is read from the file by its name and not asked of the open document, so
        // it shows what reached the disk: 4 pages after Yes, 3 after No or Cancel.
        zt::ScrivoFileCache cache;
        QVERIFY(cache.initFromFile(document->fileName()));
        QCOMPARE(cache.pageCount(), saved ? 4 : 3);
    }

    // Nothing unsaved, or a scratch document of the work folder: no question.
    void askSaveChangesWithoutQuestion()
    {
        ScrivoFile *document = open(documentsTestFile(QStringLiteral("clean")));
        auto answer = documentsTestAnswer(QMessageBox::Yes);
        // With nothing to save the result is the same -1 as for the answer No, so callers go on in
        // both cases.
        QCOMPARE(zt::test::askSaveChanges(window.get(), false, false), -1);
        QDir().mkpath(zt::workFolder());
        const QString scratch = zt::workFolder() + QStringLiteral("/scratch.zt");
        // QFile::copy refuses to overwrite, so a scratch file left from an earlier run would make
        // the copy fail.
        QFile::remove(scratch);
        QVERIFY(QFile::copy(document->fileName(), scratch));
        document = open(scratch);
        QVERIFY(document);
        QVERIFY(document->insertPageAfter(1) > 0);
        // The inserted page is unsaved here, yet the result is -1 again, because a document in the
        // work folder is not asked about. The answerer would have clicked Yes and counted it,
        // which the next check rules out.
        QCOMPARE(zt::test::askSaveChanges(window.get(), false, false), -1);
        QCOMPARE(answer->answered(), 0);
        QFile::remove(scratch);
    }

    // The save action and the title follow the unsaved state; a save that cannot
    // reach the file keeps both saying so.
    void saveAndFailedSave()
    {
        ScrivoFile *document = open(documentsTestFile(QStringLiteral("save")));
        QVERIFY(document);
        QAction *save = zt::test::form(window.get())->actionSave;
        QVERIFY(!save->isEnabled());
        QVERIFY(document->insertPageAfter(3) > 0);
        QTRY_VERIFY(save->isEnabled());
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - titul.zt*"));
        // The save is finished when trigger() returns, so the checks that follow need no waiting,
        // unlike those after a change.
        save->trigger();
        QVERIFY(!save->isEnabled());
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - titul.zt"));
        // A page preview written after the save is stored with the next one,
        // but is no work of the user's: the title keeps no mark.
        QImage preview(40, 30, QImage::Format_RGB32);
        preview.fill(Qt::red);
        document->setPagePreview(document->actPageId(), preview);
        // The two questions part here: any change the file lacks enables the save action, while
        // only the user's own work puts the star into the title.
        QVERIFY(document->hasUnsavedChanges());
        QVERIFY(!document->hasUnsavedWork());
        QTRY_VERIFY(save->isEnabled());
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - titul.zt"));
        save->trigger();
        QVERIFY(!document->hasUnsavedChanges());

        QVERIFY(document->insertPageAfter(4) > 0);
        QTRY_VERIFY(save->isEnabled());
        {
            // Another process reads the file and keeps the lock a commit must wait for.
            QProcess reader;
            reader.start(QStringLiteral("sqlite3"), {document->fileName()});
            QVERIFY(reader.waitForStarted());
            // BEGIN alone takes no lock in SQLite; the select takes the read lock, and the open
            // transaction keeps it after the rows are out. The printed row also tells the test
            // that the lock is in place.
            reader.write("BEGIN;\nselect 'reading', count(*) from pages;\n");
            QVERIFY(reader.waitForReadyRead(5000));
            auto answer = documentsTestAnswer(QMessageBox::Ok);
            save->trigger();
            // The failed save is reported once, and the document keeps its changes for another
            // try.
            QCOMPARE(answer->answered(), 1);
            // The lock must be gone before the save is tried again, so the transaction is ended
            // and the process waited for.
            reader.write("ROLLBACK;\n.quit\n");
            reader.closeWriteChannel();
            QVERIFY(reader.waitForFinished(5000));
        }
        QVERIFY(document->hasUnsavedChanges());
        QVERIFY(save->isEnabled());
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - titul.zt*"));
        // Once the reader has gone, the same save goes through.
        save->trigger();
        QVERIFY(!document->hasUnsavedChanges());
        zt::ScrivoFileCache cache;
        QVERIFY(cache.initFromFile(document->fileName()));
        // The file began with 3 pages, the first save brought the fourth and this last one the
        // fifth.
        QCOMPARE(cache.pageCount(), 5);
    }

    // One call runs through two refusals to a successful copy. The document has an unsaved page
    // and a media file, so the test can tell whether both reach the new place.
    void saveAs()
    {
        const QString original = documentsTestFile(QStringLiteral("titul"));
        const QString folder = QFileInfo(original).path();
        QVERIFY(zt::createMediaFolders(folder, false));
        // Its content does not matter; the file is there to be found in the copy's own images
        // folder later.
        QFile image(folder + QStringLiteral("/images/a.png"));
        QVERIFY(image.open(QIODevice::WriteOnly));
        image.write("png");
        image.close();
        ScrivoFile *document = open(original);
        // Page 3 is made current so that the copy opening at its start page differs from the copy
        // merely keeping the page.
        QVERIFY(zt::test::gotoPageById(window.get(), document->pageIdByOrd(3)));
        QVERIFY(document->insertPageAfter(3) > 0);

        // The subfolder is made beforehand, so the first choice can only be refused for lying
        // under the document's present folder, not for a missing folder.
        QDir().mkpath(folder + QStringLiteral("/sub"));
        const QString inside = folder + QStringLiteral("/sub/kopie.zt");
        const QString target = TestEnv::freshDir(QStringLiteral("kopie")) + QStringLiteral("/kopie.zt");
        const QString existing = TestEnv::freshDir(QStringLiteral("jiny")) + QStringLiteral("/jiny.zt");
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement. That is enough for the path to count as taken.
        QFile(existing).open(QIODevice::WriteOnly);
        // The paths are used in this order: the first two are refused with a message and the
        // dialog comes back, and the third is accepted.
        auto answer = documentsTestFiles({inside, existing, target});
        QVERIFY(zt::test::saveDocumentAs(window.get()));
        QStringList said = answer->texts();
        // The file dialogs pass through the same answerer as the message boxes, so entries without
        // a text are taken out before the messages are compared.
        said.removeAll(QString());
        QCOMPARE(said, QStringList({
                           QStringLiteral("Nové umístění nesmí být pod stávajícím umístěním.\nVyberte "
                                          "jiné nové umístění."),
                           QStringLiteral("Vyberte soubor, který neexistuje."),
                           // The one media folder the document lacks.
                           QStringLiteral("Zdrojový adresář\n%1\nneexistuje.")
                               .arg(QDir::toNativeSeparators(folder + QStringLiteral("/internal"))),
                       }));
        // The old document is deleted, so the copy may well take its address:
        // its file tells the two apart. It shows its start page.
        ScrivoFile *copy = zt::currentDocument();
        QVERIFY(copy);
        QCOMPARE(copy->fileName(), target);
        QCOMPARE(copy->actPageOrd(), 1);
        QCOMPARE(copy->pageCount(), 4);
        QCOMPARE(zt::currentDocumentDir(), QFileInfo(target).path());
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - kopie.zt"));
        QVERIFY(QFile::exists(QFileInfo(target).path() + QStringLiteral("/images/a.png")));
        // The original got the changes saved before it was copied.
        zt::ScrivoFileCache cache;
        QVERIFY(cache.initFromFile(original));
        QCOMPARE(cache.pageCount(), 4);

        // A cancelled dialog changes nothing.
        auto cancel = documentsTestFiles({QString()});
        // An empty path makes the answerer reject the dialog. The current document is then still
        // the copy, and nothing was deleted in between, so comparing the pointers is meaningful
        // here.
        QVERIFY(!zt::test::saveDocumentAs(window.get()));
        QCOMPARE(zt::currentDocument(), copy);
    }

    // A new document from the record the properties dialog gives, with the
    // style sheet of the document open before and the chosen preferences.
    void createDocument()
    {
        ScrivoFile *open1 = open(documentsTestFile(QStringLiteral("before")));
        QVERIFY(open1);
        // The style sheet is copied into a string now, because the document it comes from is
        // replaced once the new one is created.
        const QString styles = open1->document().styles;
        const QString base = TestEnv::freshDir(QStringLiteral("new"));
        zt::DocumentRecord record;
        record.name = QStringLiteral("Nový");
        record.width = 1600;
        record.height = 1200;
        record.bgcol1 = QStringLiteral("#ffffeecc");
        zt::NewDocumentChoices choices;
        // The two choices are stored in opposite senses: basicTools becomes the preference
        // basicTools = 1, while hidePanels becomes showPanels = 0. Choices left untouched must
        // leave no preference behind, as the empty ones below show.
        choices.basicTools = true;
        choices.hidePanels = true;

        // A folder that cannot be made: the message, and nothing else changes.
        QFile blocker(base + QStringLiteral("/soubor"));
        // A plain file stands where a folder is needed. This blocks root as well, whereas taking
        // away write permission would not.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        {
            auto answer = documentsTestAnswer(QMessageBox::Ok);
            QVERIFY(!zt::test::createDocument(window.get(), base + QStringLiteral("/soubor/novy.zt"), record, choices));
            QCOMPARE(answer->texts(), QStringList({QStringLiteral("Složku %1 se nepodařilo zpřístupnit pro zápis.")
                                                       .arg(base + QStringLiteral("/soubor"))}));
            // The failed attempt must leave the earlier document current, as the very same object.
            QCOMPARE(zt::currentDocument(), open1);
        }

        // The folder novy does not exist yet, so creating the document has to make it, together
        // with the media folders checked below.
        const QString path = base + QStringLiteral("/novy/novy.zt");
        QVERIFY(zt::test::createDocument(window.get(), path, record, choices));
        ScrivoFile *created = zt::currentDocument();
        QCOMPARE(created->fileName(), path);
        QCOMPARE(created->pageCount(), 1);
        QCOMPARE(created->document().name, QStringLiteral("Nový"));
        QCOMPARE(created->document().width, 1600);
        QCOMPARE(created->document().styles, styles);
        QCOMPARE(created->preference(QStringLiteral("basicTools")), QStringLiteral("1"));
        QCOMPARE(created->preference(QStringLiteral("showPanels")), QStringLiteral("0"));
        QVERIFY(created->preference(QStringLiteral("fullscreen")).isEmpty());
        QVERIFY(created->preference(QStringLiteral("ImageMapFontPixelSize")).isEmpty());
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QFileInfo(base + QStringLiteral("/novy/") + QLatin1String(name)).isDir());
        QCOMPARE(zt::currentDocumentDir(), base + QStringLiteral("/novy"));
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Quorvane - novy.zt")));

        // In a school's shared folder the document is shared too: the folder
        // keeps its mode and group bit, the file and its media folders follow
        // the umask.
        const QString shared = base + QStringLiteral("/sdilena");
        QVERIFY(QDir().mkpath(shared));
        // The mode is set by chmod because the folder just made got its mode through the umask of
        // the process. 02775 is read, write and enter for owner and group, read and enter for
        // others, plus the group bit.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 02775), 0);
        // With this umask only the write bit for others is taken away: a file asked for with 0666
        // ends as 0664, a folder asked for with 0777 as 0775.
        const mode_t mask = ::umask(002);
        // The result is kept and checked only after the umask is back. The umask belongs to the
        // whole process, and a failed check here would return and leave it changed for the later
        // tests.
        const bool made =
            zt::test::createDocument(window.get(), shared + QStringLiteral("/spolecny.zt"), record, choices);
        ::umask(mask);
        QVERIFY(made);
        const auto modeOf = [](const QString &path) {
            struct stat st {};
            // The mask keeps the permission bits and the set-user, set-group and sticky bits and
            // drops the file type. A failed stat gives -1, which no expected mode equals.
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        QCOMPARE(modeOf(shared), 02775);
        QCOMPARE(modeOf(shared + QStringLiteral("/spolecny.zt")), 0664);
        // On Linux a folder made inside one with the group bit inherits that bit, so only the
        // plain permissions are compared here.
        QCOMPARE(modeOf(shared + QStringLiteral("/images")) & 0777, 0775);
    }

    // Walks a document of four pages by the actions, the history and the queue, checking that
    // steps past either end and unknown pages leave the page as it is.
    void turningPages()
    {
        ScrivoFile *document = open(documentsTestFile(QStringLiteral("turn"), 4));
        QVERIFY(document);
        // The history records page ids, so the ids are fetched by order first and the expected
        // lists are written with them.
        const int a = document->pageIdByOrd(1), b = document->pageIdByOrd(2), c = document->pageIdByOrd(3),
                  d = document->pageIdByOrd(4);
        zt::test::form(window.get())->actionPrevPage->trigger();
        QCOMPARE(document->actPageOrd(), 1);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionNextPage_triggered"));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionNextPage_triggered"));
        QCOMPARE(document->actPageOrd(), 3);
        QCOMPARE(zt::test::views(window.get()).pageHistory().pageIds(), QList<int>({a, b, c}));
        // Back twice to A, then D: the pages beyond A are dropped.
        zt::test::views(window.get()).pageHistoryBack();
        QCOMPARE(zt::test::views(window.get()).pageHistoryBack(), 1);
        // Page A is already shown, so going to it adds no second entry: the history ends as A, D
        // and not as A, A, D.
        QVERIFY(zt::test::gotoPageById(window.get(), a));
        QVERIFY(zt::test::gotoPageById(window.get(), d));
        QCOMPARE(zt::test::views(window.get()).pageHistory().pageIds(), QList<int>({a, d}));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionNextPage_triggered")); // already the last
        QCOMPARE(document->actPageOrd(), 4);
        // An id that names no page is answered with false, and the page shown stays.
        QVERIFY(!zt::test::gotoPageById(window.get(), 999));
        QCOMPARE(document->actPageOrd(), 4);

        // A queued switch by order number; one that names no page does nothing.
        zt::test::views(window.get()).queuePageSwitch(2);
        // The switch takes place later, from the event loop, so the page is waited for and not
        // read at once.
        QTRY_COMPARE(document->actPageOrd(), 2);
        zt::test::views(window.get()).queuePageSwitch(9);
        zt::test::views(window.get()).queuePageSwitch(0);
        // Nothing is expected to happen, so there is no state to wait for. The pause lets the
        // event loop run both queued requests, 9 beyond the last page and 0 before the first,
        // before the page is checked.
        QTest::qWait(50);
        QCOMPARE(document->actPageOrd(), 2);
    }

    // A trash panel kept over other windows is not shown on pages of category
    // 3; one without that hint is left as the user set it.
    void trashPanelOverPagesOfCategoryThree()
    {
        ScrivoFile *document = open(documentsTestFile(QStringLiteral("trash")));
        QVERIFY(document);
        QSqlQuery q(document->connection());
        // The category is written straight to the table, past the document's cached pages, so the
        // cache has to be reloaded before the window can see it.
        QVERIFY(q.exec(QStringLiteral("update pages set cat_id = 3 where id = %1").arg(document->pageIdByOrd(2))));
        document->reloadPageCache();
        QToolBar *trash = window->findChild<QToolBar *>(QStringLiteral("trashPanel"));
        QVERIFY(trash);
        trash->setVisible(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionNextPage_triggered"));
        QCOMPARE(document->actPageOrd(), 2);
        QVERIFY(trash->isVisible());
        // Going back to page 1 lets the second round enter page 2 again, this time with the hint
        // set; the rule is applied on turning to a page.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPrevPage_triggered"));
        trash->setWindowFlags(trash->windowFlags() | Qt::WindowStaysOnTopHint);
        // setWindowFlags hides a widget, so the panel must be shown again. Without this the check
        // on page 2 would pass for the wrong reason.
        trash->setVisible(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionNextPage_triggered"));
        QVERIFY(!trash->isVisible());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionNextPage_triggered"));
        QCOMPARE(document->actPageOrd(), 3);
        // Page 3 is not of category 3, so the panel comes back by itself when the page is left.
        QVERIFY(trash->isVisible());
    }

    // Reset throws the unsaved work away; a page that went with it leaves the
    // first page current.
    void resetPage()
    {
        ScrivoFile *document = open(documentsTestFile(QStringLiteral("reset")));
        QVERIFY(document);
        const int added = document->insertPageAfter(3);
        QVERIFY(added > 0);
        // The page added but not saved is made current, so the reset removes the very page being
        // shown.
        QVERIFY(zt::test::gotoPageById(window.get(), document->pageIdByOrd(4)));
        // A page zoomed in comes back fitted to the view.
        auto *view = qobject_cast<QGraphicsView *>(zt::test::panels(window.get()).view());
        QVERIFY(view);
        zt::test::fitPageToView(window.get());
        // m11 is the horizontal scale of the view. The fitted value is kept to compare with after
        // the reset, and the zoom below multiplies it by 2.5.
        const qreal fitted = view->transform().m11();
        view->scale(2.5, 2.5);
        QVERIFY(!qFuzzyCompare(view->transform().m11(), fitted));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionResetActPage_triggered"));
        QCOMPARE(view->transform().m11(), fitted);
        QVERIFY(!document->hasUnsavedChanges());
        QCOMPARE(document->pageCount(), 3);
        // Page 4 went with the unsaved work, so the document is back to 3 pages and stands on the
        // first.
        QCOMPARE(document->actPageOrd(), 1);
        QVERIFY(!zt::test::form(window.get())->actionSave->isEnabled());

        // The page with id 1 is the one taken then, wherever it stands.
        const QString path = TestEnv::freshDir(QStringLiteral("resetfirst")) + QStringLiteral("/titul.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Titul");
            ScrivoFile before(path, record);
            QVERIFY(before.insertPageAfter(1) > 0);
            QVERIFY(before.insertPageAfter(2) > 0);
            // Inserting after 0 puts a page in front of all others. The page with id 1 moves to
            // order 2, which makes the id and the order tell different things.
            QVERIFY(before.insertPageAfter(0) > 0);
            before.commit();
        }
        document = open(path);
        QVERIFY(document);
        QCOMPARE(document->pageOrd(1), 2);
        QVERIFY(document->insertPageAfter(4) > 0);
        // The fifth page is unsaved and current, so the reset has to choose another. It takes id
        // 1, which stands second, and not the page that is first in order.
        QVERIFY(zt::test::gotoPageById(window.get(), document->pageIdByOrd(5)));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionResetActPage_triggered"));
        QCOMPARE(document->pageCount(), 4);
        QCOMPARE(document->actPageId(), 1);
    }

    // Titles named by link items and partner processes stay inside the documents
    // folders.
    void titleRequests()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("store"));
        // Title names are resolved against the documents folder under this root, so the root is
        // set before the title's path is built.
        zt::setDataRoot(root);
        const QString title = zt::dataDocumentsPath() + QStringLiteral("t1/t1.zt");
        QDir().mkpath(QFileInfo(title).path());
        QVERIFY(QFile::copy(documentsTestFile(QStringLiteral("t1")), title));
        const QString outside = TestEnv::freshDir(QStringLiteral("outside")) + QStringLiteral("/x.zt");
        QVERIFY(QFile::copy(documentsTestFile(QStringLiteral("x")), outside));
        // The file really exists, so the refusal below is due to where it lies, although the
        // message shown says that it does not exist.
        QVERIFY(QFile::exists(outside));

        auto answer = documentsTestAnswer(QMessageBox::Ok);
        // The last two arguments are page 2 and mode 1, so the title opens at the second page by
        // order.
        zt::test::slot_openTitle(window.get(), QStringLiteral("t1/t1.zt"), QString(), 2, 1);
        QCOMPARE(zt::currentDocument()->fileName(), title);
        QCOMPARE(zt::currentDocument()->actPageOrd(), 2);
        // The name climbs out of the documents folder with ../../ and then follows the way from
        // the data root to the outside file.
        const QString climbing = QStringLiteral("../../") + QDir(zt::dataRootPath()).relativeFilePath(outside);
        zt::test::slot_openTitle(window.get(), climbing, QString(), 0, 0);
        QCOMPARE(answer->texts().size(), 1);
        QVERIFY(answer->texts().first().endsWith(QStringLiteral(" neexistuje.")));
        QCOMPARE(zt::currentDocument()->fileName(), title);
        // A link item names the page by its id, so the id of the third page is passed here and the
        // order is checked afterwards.
        zt::test::slot_openLinkItemTitle(window.get(), 1, QStringLiteral("t1/t1.zt"), QString(),
                                         zt::currentDocument()->pageIdByOrd(3));
        QCOMPARE(zt::currentDocument()->actPageOrd(), 3);
        // The title opened last is remembered for the next start.
        QCOMPARE(zt::settings()->value(QStringLiteral("recentTitle")).toString(), QStringLiteral("t1/t1.zt"));
        window.reset();
        // The document folder is not kept by the window, so it is cleared by hand to bring the new
        // window to the state of a fresh start.
        zt::setCurrentDocumentDir(QString(), 0);
        window = zt::test::makeWindow();
        QVERIFY(zt::test::openRememberedTitle(window.get()));
        QCOMPARE(zt::currentDocument()->fileName(), title);
        // Without it (and without the publication guide) nothing opens, quietly.
        window.reset();
        zt::setCurrentDocumentDir(QString(), 0);
        window = zt::test::makeWindow();
        // The remembered name is pointed at a title that does not exist, so the attempt has to
        // fail.
        zt::settings()->setValue(QStringLiteral("recentTitle"), QStringLiteral("gone/gone.zt"));
        QVERIFY(!zt::test::openRememberedTitle(window.get()));
        // The one text is still the refusal of the climbing name from before; the same answerer
        // was listening all the while, so the failed start showed no box.
        QCOMPARE(answer->texts().size(), 1);
    }
};

ZT_TEST_MAIN(TestMainWindowDocuments)
#include "tst_mainwindowdocuments.moc"
