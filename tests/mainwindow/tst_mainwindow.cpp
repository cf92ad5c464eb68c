// The main window: what it builds and installs, opening the start document, the
// save question when it closes, full screen and the small queries.

#include "accounts/accountshost.h"
#include "common/paths/documentpaths.h"
#include "common/dialogs/modaldialogs.h"
#include "config/buildinfo.h"
#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "config/proxysettings.h"
#include "config/prefs.h"
#include "config/userpreffunctions.h"
#include "dialogs/lists/showmedialist.h"
#include "document/documentlayoutexpect.h"
#include "document/documenthost.h"
#include "document/records/documentrecords.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/files/openoptions.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/setup/startvalues.h"
#include "net/localserver/localserversegment.h"
#include "platform/elevation.h"
#include "config/scrivosettings.h"
#include "titles/index/showdocindex.h"
#include "titles/index/showdocindexform.h"
#include "titles/index/showtabindex.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QWindowStateChangeEvent>
#include <memory>

using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A document of four pages in its own folder; the path of the .zt file.
QString mainwindowTestDocument(const QString &folderName)
{
    const QString folder = TestEnv::freshDir(folderName);
    const QString path = folder + QStringLiteral("/fixture.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Fixture");
    {
        ScrivoFile document(path, record);
        // A new document has one page; the loop inserts after pages 1, 2 and 3, which makes four.
        // Page counts expected by the tests below rest on this.
        for (int i = 1; i < 4; ++i)
            document.insertPageAfter(i);
        document.commit();
    }
    return path;
}

// Counts the pages through a cache opened on the file itself, not through the document in the
// window, so pages not yet saved are not counted. A file that cannot be read gives -1.
int mainwindowTestPageCount(const QString &path)
{
    zt::ScrivoFileCache cache;
    if (!cache.initFromFile(path))
        return -1;
    return cache.pageCount();
}

// Answers modal windows by clicking the given button, repeatedly, so a second question does not
// block the test. The caller must create it before the call that opens the dialog and keep it
// while dialogs may come; titles, texts and the number of answers are read from it afterwards.
std::unique_ptr<ModalAnswerer> mainwindowTestAnswer(int button)
{
    auto answerer = std::make_unique<ModalAnswerer>(zt::test::clickButton(button));
    answerer->setRepeat(true);
    return answerer;
}

} // namespace

// Each test gets a new window from init() and most of the work goes through it: a fixture file is
// written, opened with the window's own open routine, and the result is read from the shared
// functions such as currentDocument(). Modal questions run inside the call under test, so an
// answerer is always set up beforehand.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // Writes a new fixture and opens it in the window. The default page mode -1 looks for the
    // printed number, 0 takes the start page and 1 the position. The returned document belongs to
    // the window, and a failed open gives null, so callers check the pointer before using it.
    ScrivoFile *openFixture(int page = 3, int pageMode = -1)
    {
        QString path = mainwindowTestDocument(QStringLiteral("doc"));
        zt::OpenFileOptions options;
        options.page = page;
        options.pageMode = pageMode;
        if (!zt::test::openFile(window.get(), path, options))
            return nullptr;
        return zt::currentDocument();
    }

private slots:
    void init()
    {
        // Tests run as root; the warning for administrators after an open is not
        // what these tests are about.
        zt::setElevationOverrideForTest(0);
        // The start values are globals that outlive a window; without the reset a start done in
        // one test would still count as done in the next.
        zt::resetStartValuesForTest();
        // The account chooser at start has tests of its own.
        qputenv("ZT_TEST_NO_ACCOUNT_CHOOSER", "1");
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup() { window.reset(); }

    void buildsAndInstalls()
    {
        // Both lookups must find the window this test made.
        QCOMPARE(zt::test::existingWindow(), window.get());
        QCOMPARE(zt::test::windowInstance(), window.get());
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane"));
        QVERIFY(window->statusBar()->currentMessage().startsWith(QStringLiteral("Vítejte v Quorvane 3 Tavik+, build ")));
        QVERIFY(window->statusBar()->currentMessage().endsWith(zt::buildLabel()));
        QVERIFY(zt::test::windowView(window.get()));
        QCOMPARE(window->centralWidget(), zt::test::form(window.get())->centralWidget);
        QVERIFY(zt::test::windowView(window.get())->parentWidget() == zt::test::form(window.get())->centralWidget);
        // The empty start document: no file, id -1, 800 x 600.
        ScrivoFile *empty = zt::currentDocument();
        QVERIFY(empty);
        QVERIFY(!empty->isOpen());
        QCOMPARE(empty->document().id, -1);
        QCOMPARE(empty->document().name, QStringLiteral("New file"));
        QCOMPARE(QSize(empty->document().width, empty->document().height), QSize(800, 600));
        // The start document is an object without a file: currentDocument() is not null here, so
        // only isOpen() tells whether a real document is there.
        QVERIFY(!zt::isDocumentEditable());
        // The window answers the open document and owns what it made.
        QVERIFY(zt::documentHost());
        // Host, document and snap action are children of the window, so Qt deletes them with it;
        // goneWithTheWindow() depends on that.
        QCOMPARE(zt::documentHost()->parent(), window.get());
        QCOMPARE(empty->parent(), window.get());
        QVERIFY(zt::snapToPointsAction() && zt::snapToPointsAction()->parent() == window.get());
        QVERIFY(!zt::homeRoot().isEmpty());
        // Null turns off the context menu QMainWindow would otherwise offer for its tool bars and
        // docks.
        QVERIFY(window->createPopupMenu() == nullptr);
    }

    void goneWithTheWindow()
    {
        // The guarded pointer turns null when the object is deleted. It is taken before the window
        // goes, so the test can tell a deleted host from one that is merely no longer returned by
        // documentHost().
        QPointer<QObject> host = zt::documentHost();
        window.reset();
        QVERIFY(host.isNull());
        QVERIFY(zt::documentHost() == nullptr);
        QVERIFY(zt::currentDocument() == nullptr);
        QVERIFY(zt::existingMainWindow() == nullptr);
        QVERIFY(zt::snapToPointsAction() == nullptr);
        QVERIFY(!zt::isSnapToPoints());
    }

    void startLogHoldsNoSecret()
    {
        // The window from init() has already started with other settings. It goes first, then the
        // ini file is written and the caches are reset, so that the second window reads the new
        // values and logs its start with them.
        window.reset();
        TestEnv::writeIni("[ztcfg]\r\ndebug=1\r\nproxyEnabled=1\r\nproxyHost=proxy.skola.cz\r\nproxyPort=3128\r\n"
                          "proxyUserID=ucitel\r\nproxyPasswd=Tajne-Heslo-42\r\nadmin=spravce:0cc175b9c0f1b6a831c399e269772661\r\n");
        zt::resetIniCachesForTest();
        zt::resetDebugLogForTest();
        zt::resetProxySettingsCacheForTest();
        window = zt::test::makeWindow();
        window->show();
        QFile log(TestEnv::programDir() + QStringLiteral("/debug.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The whole log is read, and the ini file and the log are removed, before the first check
        // of the text. A failing QVERIFY returns at once and would leave both behind for later
        // tests.
        const QByteArray text = log.readAll();
        log.close();
        TestEnv::removeIni();
        zt::resetIniCachesForTest();
        zt::resetDebugLogForTest();
        QFile::remove(TestEnv::programDir() + QStringLiteral("/debug.log"));
        // This line proves that the start was logged at all; with an empty log the two checks
        // below would pass without showing anything.
        QVERIFY(text.contains("ZT successfully started..."));
        QVERIFY(!text.contains("Tajne-Heslo-42"));
        QVERIFY(!text.contains("0cc175b9c0f1b6a831c399e269772661"));
    }

    void sharedActionsFollowThePreferences()
    {
        // The flags are written straight into the values, and syncViewActions() then carries them
        // over to the shared actions.
        zt::prefs().flagValues.set(zt::PrefSnapToPoins, true);
        zt::prefs().flagValues.set(zt::PrefMeasure, false);
        zt::test::syncViewActions(window.get());
        QVERIFY(zt::isSnapToPoints());
        QVERIFY(!zt::isMeasureNewItems());
        // The other direction: the setter must also uncheck the action, or menu and state would
        // differ.
        zt::setSnapToPoints(false);
        QVERIFY(!zt::snapToPointsAction()->isChecked());
    }

    void opensAtPrintedPage()
    {
        ScrivoFile *document = openFixture(3, -1);
        QVERIFY(document && document->isOpen());
        QCOMPARE(document->actPageOrd(), 3);
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - fixture.zt"));
        // Compared as directories and not as strings, so a slash at the end of one of them makes
        // no difference.
        QCOMPARE(QDir(zt::currentDocumentDir()), QFileInfo(document->fileName()).absoluteDir());
        QVERIFY(zt::isDocumentEditable());
        QCOMPARE(document->parent(), window.get());
    }

    void pageChoice_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("ord");
        // Mode 0 ignores the wanted page, so 3 still opens page 1. Mode 1 counts positions, mode
        // -1 looks for the printed number. No page of the four carries number 9, so that row falls
        // back to page 1.
        QTest::newRow("start page") << 3 << 0 << 1;
        QTest::newRow("ord") << 2 << 1 << 2;
        QTest::newRow("printed number") << 4 << -1 << 4;
        QTest::newRow("printed number beyond the last page") << 9 << -1 << 1;
    }

    void pageChoice()
    {
        QFETCH(int, page);
        QFETCH(int, mode);
        QFETCH(int, ord);
        ScrivoFile *document = openFixture(page, mode);
        QVERIFY(document);
        QCOMPARE(document->actPageOrd(), ord);
    }

    void pageKeyWins()
    {
        QString path = mainwindowTestDocument(QStringLiteral("keyed"));
        QByteArray key;
        {
            // The key is read through a cache in a block of its own, which is gone before the
            // window opens the same file.
            zt::ScrivoFileCache cache;
            QVERIFY(cache.initFromFile(path));
            const int third = cache.pageIdByOrd(3);
            key = cache.pageRecord(third)->syncId;
        }
        QVERIFY(!key.isEmpty());
        zt::OpenFileOptions options;
        // Page and key disagree on purpose: page 1 is asked for, the key belongs to the third
        // page, and the third page must open.
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        options.pageKey = QString::fromLatin1(key);
        QVERIFY(zt::test::openFile(window.get(), path, options));
        QCOMPARE(zt::currentDocument()->actPageOrd(), 3);
        // A key that no page has is passed over without an error, and the page number decides
        // again.
        options.page = 2;
        options.pageKey = QStringLiteral("no such key");
        QVERIFY(zt::test::openFile(window.get(), path, options));
        QCOMPARE(zt::currentDocument()->actPageOrd(), 2);
    }

    void refusedFilesKeepTheDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The two rows fail for different reasons: the first file exists but has the wrong suffix,
        // the second has the right suffix but does not exist. The message is compared as a part of
        // the dialog's text.
        QTest::newRow("other suffix") << "fixture.zt.bak" << "Soubor fixture.zt.bak nemá příponu ZT.";
        QTest::newRow("missing file") << "missing.zt" << "neexistuje";
    }

    void refusedFilesKeepTheDocument()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        ScrivoFile *document = openFixture();
        QVERIFY(document);
        const QString folder = QFileInfo(document->fileName()).absolutePath();
        QFile::copy(document->fileName(), folder + QStringLiteral("/fixture.zt.bak"));
        auto answers = mainwindowTestAnswer(QMessageBox::Ok);
        QString path = folder + QLatin1Char('/') + name;
        // Through this flag the open reports whether it closed the current document. A refused
        // file must be turned down before that point, so the flag stays false and the same
        // document object remains current.
        bool closed = false;
        QVERIFY(!zt::test::openFile(window.get(), path, zt::OpenFileOptions(), &closed));
        QVERIFY(!closed);
        QCOMPARE(answers->titles(), QStringList{QStringLiteral("Chyba")});
        QVERIFY2(answers->texts().value(0).contains(message), qPrintable(answers->texts().value(0)));
        QCOMPARE(zt::currentDocument(), document);

        // Quietly nothing is shown.
        auto quietAnswers = mainwindowTestAnswer(QMessageBox::Ok);
        zt::OpenFileOptions options;
        // A quiet open still reports the failure by its return value; only the dialog is left out.
        options.quiet = true;
        QVERIFY(!zt::test::openFile(window.get(), path, options));
        QCOMPARE(quietAnswers->answered(), 0);
    }

    void caseOfTheSuffixDoesNotMatter()
    {
        const QString original = mainwindowTestDocument(QStringLiteral("upper"));
        QString path = QFileInfo(original).absolutePath() + QStringLiteral("/FIXTURE.Zt");
        QVERIFY(QFile::rename(original, path));
        QVERIFY(zt::test::openFile(window.get(), path));
    }

    // Bytes that are no database: refused with the store's words for it.
    void fileThatIsNoDatabaseIsNamedSo()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("damaged"));
        QString path = folder + QStringLiteral("/broken.zt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file exists and has the right suffix, so nothing but its content can be the reason
        // for the refusal.
        f.write(QByteArray(4096, 'x'));
        f.close();
        auto answers = mainwindowTestAnswer(QMessageBox::Ok);
        QVERIFY(!zt::test::openFile(window.get(), path));
        QCOMPARE(answers->titles(), QStringList({QStringLiteral("Chyba")}));
        QVERIFY(answers->texts().value(0).contains(QStringLiteral("není dokument ZT nebo je poškozený")));
    }

    void olderLayoutIsNoDamage()
    {
        // A document from before the page previews: opening brings it up to date.
        const QString path = TestEnv::freshDir(QStringLiteral("oldest")) + QStringLiteral("/old.zt");
        {
            // The connection has a name of its own and its handle lives only in this block.
            // QSqlDatabase::removeDatabase() must not be called while a handle to the connection
            // is still around.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(layoutexpect::runScript(db, TestEnv::dataDir() + QStringLiteral("/zt-layouts/oldest.sql")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        auto answers = mainwindowTestAnswer(QMessageBox::Ok);
        QString opened = path;
        QVERIFY(zt::test::openFile(window.get(), opened));
        // Only a message about damage fails the test; other messages during the update are
        // answered with OK and accepted.
        QVERIFY2(!answers->texts().join(' ').contains(QStringLiteral("poškozená")), qPrintable(answers->texts().join(' ')));
        QVERIFY(zt::currentDocument()->isOpen());
        QCOMPARE(zt::currentDocument()->pageCount(), 2);
        QCOMPARE(zt::currentDocument()->document().name, QStringLiteral("Slabikář"));
    }

    void closingAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("pagesInFile");
        // The fixture has four pages and the test inserts a fifth: Yes writes five to the file, No
        // leaves four.
        QTest::newRow("yes saves") << int(QMessageBox::Yes) << true << 5;
        QTest::newRow("no discards") << int(QMessageBox::No) << true << 4;
        QTest::newRow("cancel keeps the window") << int(QMessageBox::Cancel) << false << 4;
    }

    void closingAsksAboutUnsavedChanges()
    {
        QFETCH(int, button);
        QFETCH(bool, closed);
        QFETCH(int, pagesInFile);
        ScrivoFile *document = openFixture();
        QVERIFY(document);
        // The path is copied now because the document is gone once the window has closed, and the
        // pointer must not be used after that.
        const QString path = document->fileName();
        QVERIFY(document->insertPageAfter(4) > 0);
        QVERIFY(document->hasUnsavedChanges());

        auto answers = mainwindowTestAnswer(button);
        // close() returns only after the question is answered. It gives false when the window
        // refuses to close, which is the cancel case.
        QCOMPARE(window->close(), closed);
        QCOMPARE(answers->titles(), QStringList{QStringLiteral("Uložení změn")});
        QCOMPARE(answers->texts(), QStringList{QStringLiteral("Uložit změny v souboru %1?").arg(path)});
        QCOMPARE(window->isVisible(), !closed);
        if (closed) {
            QVERIFY(zt::currentDocument() == nullptr);
        } else {
            QCOMPARE(zt::currentDocument(), document);
            QVERIFY(document->hasUnsavedChanges());
            // A cancelled close must also take back the mark that the program is quitting, or
            // later code would act as if the end had begun.
            QVERIFY(!zt::quittingApplication);
        }
        if (!closed) {
            // The user saves later; only then is the change in the file.
            QVERIFY(document->save());
        }
        // After Cancel the test has just saved by itself, so the file holds all five pages.
        QCOMPARE(mainwindowTestPageCount(path), closed ? pagesInFile : 5);
    }

    void closingWithoutChangesAsksNothing()
    {
        QVERIFY(openFixture());
        // The answerer would press Cancel, so an unexpected question makes close() fail and does
        // not leave the test hanging.
        auto answers = mainwindowTestAnswer(QMessageBox::Cancel);
        QVERIFY(window->close());
        QCOMPARE(answers->answered(), 0);
    }

    void forcedQuitOffersOnlyYesAndNo()
    {
        ScrivoFile *document = openFixture();
        QVERIFY(document);
        QVERIFY(document->insertPageAfter(1) > 0);
        // Starts as true so that the test also fails when no question appears at all.
        bool hadCancel = true;
        ModalAnswerer answer([&hadCancel](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            hadCancel = box->button(QMessageBox::Cancel) != nullptr;
            box->button(QMessageBox::No)->click();
        });
        // The second argument 1 makes the quit a forced one; the other tests pass 0.
        QVERIFY(zt::test::quitApplication(window.get(), 1));
        QVERIFY(!hadCancel);
    }

    // "Najít..." with the remembered choice opens the object search at once;
    // in tablet mode the list runs in a frame window of its own and is gone
    // after it; the kept search windows go when the program quits, or they
    // would keep it running.
    void findCommandsAndTheirWindows()
    {
        QVERIFY(openFixture());
        // The second value is the remembered choice: 1 opens the object search, 0 the text search
        // used further down.
        zt::saveSearchChoice(true, 1);
        QStringList modals;
        {
            // This answerer lives only in the inner block. It rejects the tablet mode's window so
            // that the command can return; the searches after the block open windows that must
            // stay, and nothing may close them.
            ModalAnswerer answer([&modals](QWidget *modal) {
                modals << QString::fromLatin1(modal->metaObject()->className());
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
            });
            zt::prefs().setFlag(zt::PrefTabletOpt, true);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFind_triggered"));
            zt::prefs().setFlag(zt::PrefTabletOpt, false);
        }
        QCOMPARE(modals, QStringList{QStringLiteral("CustomWindow")});
        // The search in tablet mode must leave no kept window behind, so the next command has to
        // make a new one.
        QVERIFY(!zt::test::objectSearchWindow(window.get()));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFind_triggered"));
        // Guarded pointers, because the quit is expected to delete both windows; a plain pointer
        // could not show that.
        QPointer<zt::ShowMediaList> objects = zt::test::objectSearchWindow(window.get());
        QVERIFY(objects);
        QVERIFY(objects->isVisible());
        QCOMPARE(objects->windowTitle(), QStringLiteral("Vyhledávání"));
        zt::saveSearchChoice(true, 0);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFind_triggered"));
        QPointer<zt::ShowMediaList> text = zt::test::textSearchWindow(window.get());
        QVERIFY(text);
        QVERIFY(text->form()->rbTxt->isChecked());
        QVERIFY(zt::test::quitApplication(window.get(), 0));
        QVERIFY(objects.isNull());
        QVERIFY(text.isNull());
    }

    // The quit lets the local server go before its last steps (the backup,
    // the logout's wait), while the window still stands: the server process
    // ends by itself once its segment is gone.
    void quitReleasesTheLocalServer()
    {
        QVERIFY(openFixture());
        // The segment is created here and handed over; the test keeps no pointer and asks
        // localServerSegment() afterwards.
        zt::setLocalServerSegment(new zt::LocalServerSegment(QStringLiteral("serverZTquit")));
        QVERIFY(zt::test::quitApplication(window.get(), 0));
        // The window still exists, which shows that the segment was let go by the quit itself and
        // not by the window's destruction.
        QVERIFY(window);
        QVERIFY(!zt::localServerSegment());
    }

    void openingAnotherDocumentAsksFirst()
    {
        // Made first: a new document takes the default connection.
        QString other = mainwindowTestDocument(QStringLiteral("other"));
        ScrivoFile *document = openFixture();
        QVERIFY(document);
        QVERIFY(document->insertPageAfter(1) > 0);
        auto answers = mainwindowTestAnswer(QMessageBox::Cancel);
        // Cancel refuses the new file: the open returns false, and the current document stays the
        // same object with its inserted page.
        QVERIFY(!zt::test::openFile(window.get(), other));
        QCOMPARE(zt::currentDocument(), document);
        QCOMPARE(answers->titles(), QStringList{QStringLiteral("Uložení změn")});
    }

    void closeWaitsForTheModalWindow()
    {
        QDialog modal;
        modal.show();
        // The stack holds plain pointers, so the dialog must be taken out again before this local
        // object goes.
        zt::OpenWindowStack.append(&modal);
        QVERIFY(!window->close());
        zt::OpenWindowStack.removeAll(&modal);
        QVERIFY(window->isVisible());
        // The refused close also asks the modal window to go, but that may happen only when events
        // run, hence the repeated check.
        QTRY_VERIFY(!modal.isVisible());
    }

    void fullScreenToggle()
    {
        // Full screen is entered from the maximised state, so leaving it must return to maximised
        // and not to a normal window.
        window->showMaximized();
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFullScreen_triggered"));
        QVERIFY(window->isFullScreen());
        QVERIFY(zt::test::form(window.get())->actionFullScreen->isChecked());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFullScreen_triggered"));
        QVERIFY(!window->isFullScreen());
        QVERIFY(window->isMaximized());
        QVERIFY(!zt::test::form(window.get())->actionFullScreen->isChecked());
    }

    void restoringInTabletModeTogglesFullScreen()
    {
        window->showMaximized();
        zt::prefs().flagValues.set(zt::PrefTabletOpt, true);
        // The event carries the old state, not the new one: minimised here means that the window
        // has just been restored.
        QWindowStateChangeEvent restored(Qt::WindowMinimized);
        QApplication::sendEvent(window.get(), &restored);
        const bool afterRestore = window->isFullScreen();
        // An old state other than minimised must not toggle. If it did, the window would leave
        // full screen again and the second result would be false.
        QWindowStateChangeEvent other(Qt::WindowNoState);
        QApplication::sendEvent(window.get(), &other);
        const bool afterOther = window->isFullScreen();
        // The preference is put back before the checks, since a failing check returns at once.
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
        QVERIFY(afterRestore);
        QVERIFY(afterOther);
    }

    void studentAndAnonymous_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("student");
        QTest::addColumn<QString>("owner");
        // A student needs the role written exactly "student" and a login that is neither empty nor
        // anonymous. So "Student" for jana gives false, while the anonymous login is recognised in
        // capitals too. Anonymous users have an empty owner name.
        QTest::newRow("pupil") << "jana" << "student" << true << "jana";
        QTest::newRow("teacher") << "ucitel" << "teacher" << false << "ucitel";
        QTest::newRow("Anonymous student") << "Anonymous" << "student" << false << "";
        QTest::newRow("role in capitals") << "jana" << "Student" << false << "jana";
        QTest::newRow("nobody") << "" << "student" << false << "";
    }

    void studentAndAnonymous()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(bool, student);
        QFETCH(QString, owner);
        zt::LoginSession session;
        session.login = login;
        session.role = role;
        zt::test::accounts(window.get()).setLoginSession(session);
        QCOMPARE(zt::test::isStudentUser(window.get()), student);
        QCOMPARE(zt::documentHost()->isStudentUser(), student);
        QCOMPARE(zt::documentHost()->loginSession().login, login);
        QCOMPARE(zt::test::windowUserLogin(window.get()), owner);
        QVERIFY(zt::test::isAnonymousLogin(QStringLiteral("ANONYMOUS")));
        QVERIFY(zt::test::isAnonymousLogin(QString()));
        QVERIFY(!zt::test::isAnonymousLogin(QStringLiteral("anna")));
    }

    void authorColours_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QColor>("colour");
        // The order of the rules matters: the document's author comes before the signed-in user.
        // When both are the same person, the row is white and not green.
        QTest::newRow("no author") << "" << QColor(171, 171, 255);
        QTest::newRow("document author, also signed in") << "autor" << QColor(255, 255, 255);
        QTest::newRow("signed-in user") << "jana" << QColor(171, 255, 171);
        QTest::newRow("someone else") << "petr" << QColor(255, 171, 171);
    }

    void authorColours()
    {
        QFETCH(QString, author);
        QFETCH(QColor, colour);
        ScrivoFile *document = openFixture();
        QVERIFY(document);
        QSqlQuery q(document->connection());
        // The author is written straight into the database, so the record held in memory has to be
        // read again before it shows.
        QVERIFY(q.exec(QStringLiteral("update documents set created_by = 'autor'")));
        document->reloadDocumentRecord();
        zt::LoginSession session;
        session.login = author == QLatin1String("autor") ? QStringLiteral("autor") : QStringLiteral("jana");
        zt::test::accounts(window.get()).setLoginSession(session);
        QCOMPARE(zt::test::authorRowColour(window.get(), author), colour);
    }

    void logoColour_data()
    {
        // The first word of the build label is the program's own build number; the rows derive
        // newer, equal and older numbers from it, so they hold for any build.
        const QString own = zt::buildLabel().section(QLatin1Char(' '), 0, 0);
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("colour");
        QTest::newRow("nothing known") << "" << "" << "grey";
        QTest::newRow("newer number") << "" << QString::number(own.toInt() + 1) + "#x" << "red";
        QTest::newRow("longer number") << "" << own + "0" << "red";
        // What follows the number sign does not take part in the comparison, so the same number
        // with an addition still counts as equal.
        QTest::newRow("same number") << "" << own + "#2026" << "green";
        QTest::newRow("older number") << "" << QString::number(own.toInt() - 1) << "green";
        // A waiting build wins over the comparison: the latest number is larger here too, yet the
        // colour is grey and not red.
        QTest::newRow("newer build waiting") << "9999" << own + "0" << "grey";
    }

    void logoColour()
    {
        QFETCH(QString, pending);
        QFETCH(QString, latest);
        QFETCH(QString, colour);
        const QImage icon = zt::test::logoIcon(pending, latest).toImage();
        QCOMPARE(icon.size(), QSize(106, 106));
        int red = 0, green = 0, grey = 0;
        // Only the lowest 20 of the 106 rows are counted, because the colour under test is looked
        // for there.
        for (int y = 86; y < 106; ++y)
            for (int x = 0; x < 106; ++x) {
                const QColor c = icon.pixelColor(x, y);
                // Mostly transparent pixels, such as smoothed edges, would blur the count.
                if (c.alpha() < 200)
                    continue;
                if (c.red() > 200 && c.green() < 80)
                    ++red;
                else if (c.green() > 200 && c.red() < 80)
                    ++green;
                else if (qAbs(c.red() - c.green()) < 20 && c.red() > 100)
                    ++grey;
            }
        const int found = colour == QLatin1String("red") ? red : colour == QLatin1String("green") ? green : grey;
        // The sum minus the found count is what the other two colours have together. With red 300,
        // green 0 and grey 40, red passes because 300 is more than 20 and more than 40.
        QVERIFY2(found > 20 && found > red + green + grey - found, qPrintable(QStringLiteral("%1 %2 %3").arg(red).arg(green).arg(grey)));
    }

    void followsTheTitleIndexDialog_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("maximised") << false;
        QTest::newRow("full screen") << true;
    }

    void followsTheTitleIndexDialog()
    {
        QFETCH(bool, fullScreen);
        if (fullScreen)
            window->showFullScreen();
        else
            window->showMaximized();
        zt::ShowTabIndex tab(false);
        tab.show();
        // Only the dialog's state is changed, never the window's own; the window has to follow it
        // down and up again.
        tab.setWindowState(Qt::WindowMinimized);
        QVERIFY(window->isMinimized());
        tab.setWindowState(Qt::WindowNoState);
        QVERIFY(!window->isMinimized());
        // Coming back must restore the state from before, so a full screen window may not return
        // merely maximised.
        QCOMPARE(window->isFullScreen(), fullScreen);
        QCOMPARE(window->isMaximized(), !fullScreen);
    }

    void theTitleIndexCommandOpensTheIndexOverTheDocument()
    {
        QVERIFY(zt::test::form(window.get())->actionShowDocIndex->isEnabled());
        ScrivoFile *document = openFixture(2);
        QVERIFY(document);
        // Escape closes the index, and the document stays as it was.
        ModalAnswerer answerer([](QWidget *modal) {
            QVERIFY(qobject_cast<zt::ShowTabIndex *>(modal));
            QCOMPARE(zt::ShowDocIndex::instance()->form()->label->text(), QStringLiteral("Moje tituly"));
            // The keyboard button stays usable: it gives the search field the focus.
            QToolButton *keyboard = zt::ShowDocIndex::instance()->form()->keybButton;
            QVERIFY(keyboard->isVisibleTo(modal));
            QVERIFY(keyboard->isEnabled());
            QVERIFY(!keyboard->icon().isNull());
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        zt::test::form(window.get())->actionShowDocIndex->trigger();
        QCOMPARE(answerer.answered(), 1);
        // Closing by Escape must be enough; no window may be left for the answerer to clean up.
        QCOMPARE(answerer.leftOpen(), 0);
        QCOMPARE(zt::currentDocument(), document);
        QCOMPARE(document->actPageOrd(), 2);
        QVERIFY(!zt::ShowDocIndex::instance());
    }

    void startWithoutADocumentOpensTheRememberedTitleUnderTheIndex()
    {
        zt::setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        const QString title = zt::dataDocumentsPath() + QStringLiteral("t/t.zt");
        // QFile::copy() makes no folders, so the title's folder must exist first.
        QDir().mkpath(QFileInfo(title).absolutePath());
        QVERIFY(QFile::copy(mainwindowTestDocument(QStringLiteral("title")), title));
        // The remembered title is stored relative to the documents folder, not as a full path.
        zt::settings()->setValue(QStringLiteral("recentTitle"), QStringLiteral("t/t.zt"));
        // A window of its own at the start: no document folder yet.
        zt::setCurrentDocumentDir(QString(), 0);
        QString shownOver;
        ModalAnswerer answerer([&](QWidget *modal) {
            // Read while the index is open, to show that the title was loaded beneath it and not
            // only after it closed.
            shownOver = zt::currentDocument() ? zt::currentDocument()->fileName() : QString();
            QTest::keyClick(modal, Qt::Key_Escape);
        }, 20000);
        // An empty start path means that no document was given, which is the case that falls back
        // to the remembered title.
        zt::startDocumentPath.clear();
        QVERIFY(zt::test::invokeSlot(window.get(), "slot_start"));
        // The start goes on in the event loop after the slot has returned, so the test waits for
        // its end and then for the answered index.
        QTRY_VERIFY_WITH_TIMEOUT(zt::startDone, 20000);
        QTRY_COMPARE(answerer.answered(), 1);
        QCOMPARE(shownOver, title);
        QCOMPARE(zt::currentDocument()->fileName(), title);
    }

    void startWorksAfterAHundredTurns()
    {
        zt::startDocumentPath = mainwindowTestDocument(QStringLiteral("start"));
        // The start page is held as text, as it would come from a command line, and must still
        // lead to page 2.
        zt::startPageText = QStringLiteral("2");
        QVERIFY(zt::test::invokeSlot(window.get(), "slot_start"));
        // The slot only begins the start; the document may be expected only after the event loop
        // has run and startDone is set.
        QVERIFY(!zt::startDone);
        QTRY_VERIFY(zt::startDone);
        QCOMPARE(zt::currentDocument()->actPageOrd(), 2);
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane - fixture.zt"));
    }
};

ZT_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
