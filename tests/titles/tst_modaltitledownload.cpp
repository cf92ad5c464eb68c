// The foreground download of a title or workbook against nginx (through the
// fault relay) with fixture titles made at test time, and the opening of a
// title on request with its dialogs answered by the test.

#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/recordingtitleindexhost.h"
#include "support/smallfiles.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/dialogs/linkedmessage.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/openfiles.h"
#include "config/prefs.h"
#include "document/content/titlefilesinfo.h"
#include "net/media/modalfilesfiledownload.h"
#include "net/media/netutils.h"
#include "net/media/netutilshost.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"
#include "titles/dialogs/downloadtitle2.h"
#include "titles/download/modaltitledownload.h"
#include "titles/download/openordownload.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "titles/info/titledownloadparams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace zt;
using namespace zt::test;

namespace {

// Every file below the folder, relative, sorted.
QStringList filesBelow(const QString &folder)
{
    QStringList found;
    // Hidden and system files are included so that a forgotten hidden temporary shows up in an
    // exact comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so lists are comparable only after sorting.
    found.sort();
    return found;
}

// Drives every modal window while it lives: message boxes are recorded and
// answered with the button the test chose (Ok, then Yes, by default); the
// download dialog is ended with "Ukončit" once endWhen says so; the title
// download dialog "Stáhnout titul" is recorded and handled by onDownloadDialog.
class ModalDriver : public QObject {
public:
    // The tests block inside the nested event loop of a modal window. The timer keeps firing in
    // that loop, which is how poll() reaches a window while the call that opened it has not yet
    // returned.
    ModalDriver()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
        m_timer.start(10);
    }
    QStringList titles;
    QStringList texts;
    QStringList progressTitles;
    // NoButton stands for "no choice made" and leads to the fallback order in poll().
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    // Called on every poll that finds a visible progress window, also after the window was told to
    // end, so a test may use it to sample state as well as to decide.
    std::function<bool(ModalTitleDownload *)> endWhen;
    std::function<void(DownloadTitle2 *)> onDownloadDialog;
    int downloadDialogs = 0;
    // Stays true once set, so a label that showed up only for a moment still counts if a poll saw
    // it.
    bool fractionEverShown = false;
    bool cancelListDownload = false;
    int listDownloads = 0;

private:
    void poll()
    {
        // Dialogs may be built but not yet shown, or hidden and not yet deleted; only a visible
        // one is waiting for an answer.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                // A box stays visible until its queued click is handled, so later polls can meet
                // it again. The mark on the box itself keeps it from being recorded and answered
                // twice.
                if (box->property("answered").toBool())
                    continue;
                box->setProperty("answered", true);
                titles << box->windowTitle();
                texts << box->text();
                // button() gives null when the box lacks the chosen button. The search then goes
                // on to Ok and Yes, and a box with none of these is rejected, so no box can block
                // the test for good.
                QAbstractButton *button = answer != QMessageBox::NoButton ? box->button(answer) : nullptr;
                if (!button)
                    button = box->button(QMessageBox::Ok);
                if (!button)
                    button = box->button(QMessageBox::Yes);
                // The click is queued rather than made here: it ends the box's event loop and may
                // lead to the next modal window, which should not happen in the middle of this
                // loop over the widgets.
                if (button)
                    QTimer::singleShot(0, button, &QAbstractButton::click);
                else
                    QTimer::singleShot(0, box, &QDialog::reject);
            } else if (auto *progress = qobject_cast<ModalTitleDownload *>(widget)) {
                // Unlike the other branches this one does not skip a window it has seen, because
                // the fraction label and endWhen must be looked at again on each poll. The mark
                // only keeps the title from being listed twice.
                if (!progress->property("seen").toBool()) {
                    progress->setProperty("seen", true);
                    progressTitles << progress->windowTitle();
                }
                if (auto *fraction = progress->findChild<QLabel *>(QStringLiteral("labelFraction")))
                    if (fraction->isVisible() && !fraction->text().isEmpty())
                        fractionEverShown = true;
                // The "ended" mark is tested last, so the button is clicked once at most while
                // endWhen goes on being called.
                if (endWhen && endWhen(progress) && !progress->property("ended").toBool()) {
                    progress->setProperty("ended", true);
                    if (auto *end = progress->findChild<QPushButton *>(QStringLiteral("butEnd")))
                        QTimer::singleShot(0, end, &QPushButton::click);
                }
            } else if (auto *list = qobject_cast<ModalFilesFileDownload *>(widget)) {
                // Each list window is counted once, however many polls it stays open for.
                if (list->property("seen").toBool())
                    continue;
                list->setProperty("seen", true);
                ++listDownloads;
                if (cancelListDownload)
                    QTimer::singleShot(0, list, &QProgressDialog::cancel);
            } else if (auto *dialog = qobject_cast<DownloadTitle2 *>(widget)) {
                if (dialog->property("handled").toBool())
                    continue;
                // Marked before the callback runs, so onDownloadDialog is called once per dialog.
                // A test that needs to wait for something in the dialog must set up its own timer
                // there.
                dialog->setProperty("handled", true);
                ++downloadDialogs;
                if (onDownloadDialog)
                    onDownloadDialog(dialog);
                else
                    QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        }
    }
    // A member, so polling stops when the driver goes out of scope; a driver in an inner block
    // does not answer windows opened after it.
    QTimer m_timer;
};

// The key is the title's folder name, such as "ucebnice". The result is null when no such download
// runs, so callers test it before asking for the state.
TitleCatalogTitleDownload *downloadOf(const QString &key)
{
    return findRunningTitleDownload(key);
}

} // namespace

// Runs title downloads and title opening against a real server. The servers, fixture titles and
// network layer are made once and shared by all cases; init() empties both documents folders and
// resets faults and preferences before each one. Request logs are not reset, so cases that count
// requests compare with a count taken beforehand. A ModalDriver must exist before a call that may
// open a window, or that call would wait for a user.
class TestModalTitleDownload : public QObject {
    Q_OBJECT

    QString m_www;
    // The relay forwards to nginx's port. Being declared after nginx, it is destroyed before it.
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;
    NoPageNetHost m_host;
    // Works with a pointer to m_host, so m_host has to be declared earlier and outlive it.
    std::unique_ptr<NetUtils> m_net;
    FixtureTitle m_title; // base: swf/e1/swfplay.html; full: images/a.png; video: video/v.webm
    // A small title with a single base file, used where the levels of files do not matter.
    FixtureTitle m_second;

    // The documents path ends in a slash, so the relative part is appended without one:
    // "druhy/druhy.zt" names the database in the folder "druhy".
    QString local(const QString &relative) const { return dataDocumentsPath() + relative; }
    // The path as the server logs it and as the relay matches it for faults, for example
    // /documents/ucebnice/ucebnice.zt.
    QString dbUrlPath(const FixtureTitle &title) const { return QStringLiteral("/documents/") + title.relative(); }
    QStringList documentsNow() const
    {
        // A folder that does not exist gives an empty list too, so an empty result means no title
        // folder was left, whether or not the root is there.
        return QDir(dataDocumentsPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    TitleFilesInfo baseList(const FixtureTitle &title) const
    {
        // The database size is the fixture's real byte count. No file entries are given here, so a
        // case that passes this list leaves the files to be found by the download itself.
        TitleFilesInfo list =
            TitleFilesInfo(title.relative().toUtf8(), title.database.size(), 0, 30, -1, -1);
        // Matches the false that the callers pass to downloadTitleModally() for the home folder.
        list.inHome = false;
        return list;
    }

private slots:
    void initTestCase()
    {
        // Runs once, in an order that matters: certificates, served files, nginx, relay,
        // configuration, folders and last the network layer, each step using what the ones before
        // it set up.
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        const QString build = TestEnv::freshDir(QStringLiteral("build"));
        m_title.folder = QStringLiteral("ucebnice");
        m_title.file = QStringLiteral("ucebnice.zt");
        m_title.files = {
            {QStringLiteral("swf/e1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e1</html>")},
            {QStringLiteral("images/a.png"), QStringLiteral("picture"), fixtureBytes(40000, 3)},
            {QStringLiteral("video/v.webm"), QStringLiteral("video"), fixtureBytes(9000, 5)},
        };
        // The database is built beside the served folder; serveFixtureTitle() then puts the title
        // below www, where the server finds it.
        makeFixtureDatabase(m_title, build + QStringLiteral("/ucebnice.zt"), QString(), 200000);
        serveFixtureTitle(m_www, m_title);
        m_second.folder = QStringLiteral("druhy");
        m_second.file = QStringLiteral("druhy.zt");
        m_second.files = {{QStringLiteral("swf/e2/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e2</html>")}};
        makeFixtureDatabase(m_second, build + QStringLiteral("/druhy.zt"));
        serveFixtureTitle(m_www, m_second);
        // A database without its documents row.
        FixtureTitle norow;
        norow.folder = QStringLiteral("norow");
        norow.file = QStringLiteral("norow.zt");
        // Built straight into the served folder, because the file is changed there by hand below.
        makeFixtureDatabase(norow, m_www + QStringLiteral("/documents/norow/norow.zt"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_mtd_norow"));
            db.setDatabaseName(m_www + QStringLiteral("/documents/norow/norow.zt"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The file remains a valid SQLite database, so it can be downloaded and opened; only
            // the row about the title is gone.
            QVERIFY(q.exec(QStringLiteral("delete from documents;")));
            db.close();
        }
        // Called after the block above has ended, since Qt wants no QSqlDatabase or QSqlQuery
        // object to use a connection when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("tst_mtd_norow"));

        // nginx starts first because the relay needs its port, and the relay starts before the
        // configuration is written because the configuration needs the relay's port.
        m_nginx.reset(new NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        // The program is pointed at the relay and not at nginx, so that a case can disturb single
        // paths with setFaults() while other requests pass through.
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port()) + "\n");
        // The data root lies in the test's folder before anything touches the
        // documents folders.
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        initHomeAndCacheFolders();
        // Both documents folders must lie beside the test's root folder, since init() deletes them
        // with all they contain.
        QVERIFY(dataDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        QVERIFY(homeDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        m_net.reset(new NetUtils(&m_host));
    }

    void init()
    {
        // Downloads are stopped before the folders are emptied; one still running could write into
        // a folder that was just cleared.
        abortAllTitleDownloads();
        // These settings outlive a single case, and a failed QVERIFY returns from its case at
        // once, so they are reset here and not left to the case that changed them.
        m_net->setStartsHeld(false);
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
        prefs().setFlag(PrefCreateItemInHome, false);
        prefs().flagLocked.set(PrefCreateItemInHome, false);
        for (const QString &root : {dataDocumentsPath(), homeDocumentsPath()}) {
            // Checked again right before the recursive removal: should a path ever point
            // elsewhere, the case fails here before anything is deleted.
            QVERIFY(root.startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
            QDir(root).removeRecursively();
            // The roots are made again because some cases put files straight into them, which
            // QFile::open() cannot do in a missing folder.
            QDir().mkpath(root);
        }
    }

    void cleanup()
    {
        abortAllTitleDownloads();
        FilesFileDownload::abortAll();
        // An empty handler replaces one that a case may have installed. That one refers to a local
        // list of the case, which no longer exists at this point.
        setSystemUrlHandlerForTest({});
        // Objects given to deleteLater() are otherwise freed only when an event loop gets to them,
        // which could be in the middle of the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The network layer is taken down while the relay and nginx still run; those two go later,
    // with the test object.
    void cleanupTestCase() { m_net.reset(); }

    // ---- Modal download -------------------------------------------------

    void malformedPathsTouchNothing_data()
    {
        // The accepted form is one folder, one slash and one file name, such as "b/b.zt". Each row
        // breaks it in one way.
        QTest::addColumn<QString>("path");
        QTest::newRow("back slash") << "a\\b.zt";
        QTest::newRow("no slash") << "b.zt";
        QTest::newRow("leading slash") << "/b.zt";
        QTest::newRow("two slashes") << "a/b/c.zt";
        QTest::newRow("climbing folder") << "../b.zt";
    }
    void malformedPathsTouchNothing()
    {
        QFETCH(QString, path);
        ModalDriver driver;
        MessageWithDetail report;
        // The offer of the home folder is switched on here, yet no box may appear: the path is
        // refused before any folder is tried.
        QVERIFY(!downloadTitleModally(report, false, path, QStringLiteral("Stahování titulu"), nullptr, false, 2,
                                      true));
        QCOMPARE(report.text, QStringLiteral("Interní chyba: Neplatný parametr \"%1\".").arg(path));
        QVERIFY(documentsNow().isEmpty());
        QVERIFY(driver.titles.isEmpty());
        // The request path that would come from joining "b.zt" to the documents folder without a
        // check.
        QVERIFY(m_nginx->requestsFor(QStringLiteral("/documents/b.zt")).isEmpty());
    }

    void wholeBaseDownload()
    {
        ModalDriver driver;
        MessageWithDetail report;
        const TitleFilesInfo list = baseList(m_title);
        QVERIFY(downloadTitleModally(report, false, m_title.relative(), QStringLiteral("Stahování titulu"), &list,
                                     false, 2, false));
        // On success the report stays empty, so a caller can tell from its text whether there is
        // anything to show.
        QCOMPARE(report.text, QString());
        QCOMPARE(driver.progressTitles, QStringList(QStringLiteral("Stahování titulu")));
        QVERIFY(!driver.fractionEverShown); // a title without workbooks
        // The chosen extent is stored inside the title's own database, so it is read from the file
        // under its final name, which also proves that the rename took place.
        QCOMPARE(databasePreference(local(m_title.relative()), QStringLiteral("downloadType")), QStringLiteral("base"));
        QCOMPARE(readSmallFile(local(QStringLiteral("ucebnice/swf/e1/swfplay.html"))), QByteArray("<html>e1</html>"));
        // The picture belongs to the full extent and the video to a further one, so neither is
        // part of a base download.
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("ucebnice/images/a.png"))));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("ucebnice/ucebnice.zt.tmp"))));
        // By the time the call returns the download is no longer registered, and the same title
        // can be started again.
        QCOMPARE(findRunningTitleDownload(QStringLiteral("ucebnice")), nullptr);
    }

    // A partial temporary database of an earlier run has no recorded server
    // state: it is emptied, never continued with a Range request.
    void leftoverPartialStartsAfresh()
    {
        QDir().mkpath(local(QStringLiteral("ucebnice")));
        QFile stale(local(QStringLiteral("ucebnice/ucebnice.zt.tmp")));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // Bytes that are no database: if they were kept and continued, the finished file would be
        // broken and the preference below could not be read.
        stale.write(QByteArray(5000, 'x'));
        stale.close();
        // The server's log holds requests from earlier cases too, so only those after this count
        // belong to this download.
        const int before = m_nginx->requestsFor(dbUrlPath(m_title)).size();
        ModalDriver driver;
        MessageWithDetail report;
        const TitleFilesInfo list = baseList(m_title);
        QVERIFY(downloadTitleModally(report, false, m_title.relative(), QStringLiteral("Stahování titulu"), &list,
                                     false, 2, false));
        QCOMPARE(databasePreference(local(m_title.relative()), QStringLiteral("downloadType")), QStringLiteral("base"));
        const QList<NginxServer::Request> requests = m_nginx->requestsFor(dbUrlPath(m_title));
        // Without this check the loop below would also pass if no request had been made.
        QVERIFY(requests.size() > before);
        for (int i = before; i < requests.size(); ++i)
            QVERIFY(requests.at(i).range.isEmpty());
    }

    void refusedWhileSameTitleDownloads()
    {
        // The same title already on its way in the background, its database
        // request never answered.
        FaultRelay::Faults faults;
        // With the answer held back, the background download stays at its database for as long as
        // the case needs.
        faults.neverAnswer = true;
        m_relay->setFaults(dbUrlPath(m_title), faults);
        QString error;
        QFile *tmp = openTitleTmpFile(error, local(m_title.relative()) + QStringLiteral(".tmp"), false, nullptr);
        QVERIFY(tmp);
        // Registers itself under the folder name, which is how the modal call below finds out that
        // the title is taken. cleanup() aborts it.
        auto *running = new TitleCatalogTitleDownload(QStringLiteral("ucebnice"), tmp, baseList(m_title), false, 2,
                                                      true, true);
        // 0x0004u is the state in which the database is being fetched;
        // endedDuringFilesKeepsTitle() waits for 0x0008u, the state for the files.
        QCOMPARE(running->state(), 0x0004u);
        {
            // The bytes are added through a second handle as a mark: a refused attempt that
            // emptied, replaced or removed the temporary file would change what is read back at
            // the end.
            QFile marker(local(QStringLiteral("ucebnice/ucebnice.zt.tmp")));
            QVERIFY(marker.open(QIODevice::Append));
            marker.write("partial");
        }
        ModalDriver driver;
        MessageWithDetail report;
        QVERIFY(!downloadTitleModally(report, false, m_title.relative(), QStringLiteral("Stahování titulu"), nullptr,
                                      false, 2, false));
        QCOMPARE(report.text, QStringLiteral("Dokument ucebnice se už stahuje."));
        // Carries out pending deletions first, so that a running download which had wrongly been
        // marked for deletion would be noticed by the next checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(findRunningTitleDownload(QStringLiteral("ucebnice")), running);
        QCOMPARE(running->state(), 0x0004u);
        QCOMPARE(readSmallFile(local(QStringLiteral("ucebnice/ucebnice.zt.tmp"))), QByteArray("partial"));
    }

    // Ended while the database comes: nothing stays. The partial database is
    // private while it is written, also where a file of another mode lay.
    void endedDuringDatabase()
    {
        FaultRelay::Faults faults;
        faults.neverAnswer = true;
        m_relay->setFaults(dbUrlPath(m_title), faults);
        const QString partial = local(QStringLiteral("ucebnice/ucebnice.zt.tmp"));
        QDir().mkpath(local(QStringLiteral("ucebnice")));
        {
            QFile stale(partial);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            // The old file gets mode 0664. A download that merely reused it would leave the
            // partial database readable by others, while 0600 is expected at the end.
            QVERIFY(stale.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                         | QFile::ReadOther));
        }
        // Stays -1 if the file was never looked at, so the last comparison cannot pass by
        // accident.
        int mode = -1;
        ModalDriver driver;
        // The mode is taken in the same poll that ends the download, because the file is gone
        // afterwards. It is read only in the database state, so the mode of the old file is not
        // recorded before the download has opened it.
        driver.endWhen = [&](ModalTitleDownload *) {
            TitleCatalogTitleDownload *download = downloadOf(QStringLiteral("ucebnice"));
            const bool running = download && download->state() == 0x0004u;
            struct stat st {};
            // The mask keeps the permission bits with setuid, setgid and sticky and drops the file
            // type, so a plain private file gives exactly 0600.
            if (running && ::stat(QFile::encodeName(partial).constData(), &st) == 0)
                mode = int(st.st_mode & 07777);
            return running;
        };
        MessageWithDetail report;
        QVERIFY(!downloadTitleModally(report, false, m_title.relative(), QStringLiteral("Stahování titulu"), nullptr,
                                      true, 2, false));
        // The cancel text is handed back in the report; no message box is shown for it, as the
        // empty driver.titles below confirms.
        QCOMPARE(report.text, QStringLiteral("Stahování bylo zrušeno."));
        QCOMPARE(findRunningTitleDownload(QStringLiteral("ucebnice")), nullptr);
        // Pending deletions are carried out before the folder is looked at, so the result does not
        // depend on when an event loop would have done it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("ucebnice/ucebnice.zt.tmp"))));
        QVERIFY(!QFileInfo::exists(local(m_title.relative())));
        QVERIFY(driver.titles.isEmpty());
        QCOMPARE(mode, 0600);
    }

    void endedDuringFilesKeepsTitle()
    {
        // The files are queued but never start.
        m_net->setStartsHeld(true);
        ModalDriver driver;
        driver.endWhen = [](ModalTitleDownload *) {
            TitleCatalogTitleDownload *download = downloadOf(QStringLiteral("ucebnice"));
            // Ending is allowed only in the files state; any earlier and the case would be the one
            // of endedDuringDatabase().
            return download && download->state() == 0x0008u;
        };
        MessageWithDetail report;
        const TitleFilesInfo list = baseList(m_title);
        // True although the user ended it: the database is complete and the title can be used,
        // with its missing files fetched later.
        QVERIFY(downloadTitleModally(report, false, m_title.relative(), QStringLiteral("Stahování titulu"), &list,
                                     false, 2, false));
        QCOMPARE(report.text, QString());
        // Here the notice appears in a box and the report stays empty, the reverse of an end
        // during the database.
        QCOMPARE(driver.titles, QStringList(QStringLiteral("Stahování titulu")));
        QCOMPARE(driver.texts, QStringList(QStringLiteral(
                                   "Stahování bylo přerušeno.\nChybějící soubory budou dotahovány\nběhem práce s titulem.")));
        QCOMPARE(databasePreference(local(m_title.relative()), QStringLiteral("downloadType")), QStringLiteral("base"));
        QCOMPARE(findRunningTitleDownload(QStringLiteral("ucebnice")), nullptr);
    }

    // A folder that cannot be made (a file stands at its name).
    void folderCannotBeMade_data()
    {
        // "offer", "locked" and "alreadySet" are the input and "answer" is the button pressed. The
        // other three columns are the outcome: whether a box appears, the flag afterwards, and
        // whether the message comes back in the report.
        QTest::addColumn<bool>("offer");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("alreadySet");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("flagAfter");
        QTest::addColumn<bool>("plainText");
        // The question needs all three: an offer by the caller, a flag that is not locked and a
        // flag that is not yet set. The last three rows each break one of these and get the plain
        // message instead.
        QTest::newRow("asked, yes") << true << false << false << int(QMessageBox::Yes) << true << true << false;
        QTest::newRow("asked, no") << true << false << false << int(QMessageBox::No) << true << false << false;
        QTest::newRow("locked") << true << true << false << int(QMessageBox::Yes) << false << false << true;
        QTest::newRow("already set") << true << false << true << int(QMessageBox::Yes) << false << true << true;
        QTest::newRow("no offer") << false << false << false << int(QMessageBox::Yes) << false << false << true;
    }
    void folderCannotBeMade()
    {
        QFETCH(bool, offer);
        QFETCH(bool, locked);
        QFETCH(bool, alreadySet);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, flagAfter);
        QFETCH(bool, plainText);
        const bool inHome = alreadySet; // with the flag on the title goes to the home folder
        const QString root = inHome ? homeDocumentsPath() : dataDocumentsPath();
        {
            // An ordinary file with the folder's name makes creating the folder fail on any
            // account, which missing write rights would not do for root.
            QFile blocker(root + QStringLiteral("blocked"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        prefs().flagLocked.set(PrefCreateItemInHome, locked);
        prefs().setFlag(PrefCreateItemInHome, alreadySet);
        ModalDriver driver;
        driver.answer = QMessageBox::StandardButton(answer);
        MessageWithDetail report;
        // False in every row, also after "yes": the answer only sets the flag, and the download is
        // not tried again in the home folder.
        QVERIFY(!downloadTitleModally(report, inHome, QStringLiteral("blocked/blocked.zt"),
                                      QStringLiteral("Stahování titulu"), nullptr, false, 2, offer));
        const QString message =
            QStringLiteral("Nelze vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(root + QStringLiteral("blocked")));
        if (asked) {
            QCOMPARE(driver.titles, QStringList(QStringLiteral("Tvorba do domovské složky")));
            QCOMPARE(driver.texts, QStringList(message + QStringLiteral("\n\nZapnout tvorbu do domovské složky?")));
        } else {
            QVERIFY(driver.titles.isEmpty());
        }
        // The message is told once: in the box when the user was asked, otherwise in the report.
        // After "no" the report is therefore empty as well.
        QCOMPARE(report.text, plainText ? message : QString());
        QCOMPARE(prefs().flag(PrefCreateItemInHome), flagAfter);
        // The file in the way is left alone and not replaced by a folder.
        QVERIFY(QFileInfo(root + QStringLiteral("blocked")).isFile());
    }

    void estimateWithoutAndWithCounters()
    {
        // A title without registered counters gets fixed default sizes. The second argument limits
        // the estimate to the base files, the third is taken over as inHome.
        TitleFilesInfo all = estimateTitleFiles(QStringLiteral("neznamy/neznamy.zt"), false, true);
        QCOMPARE(all.databasePath, QByteArray("neznamy/neznamy.zt"));
        QCOMPARE(all.databaseSize, qint64(3000000));
        QVERIFY(all.inHome);
        QCOMPARE(all.entries.size(), 3);
        // bytesAtLevel() adds up the entries of the given level and above. Level 2 is the base
        // with 1000000; level 1 adds 10000000 for 11000000; level 0 adds 100000000 for 111000000.
        QCOMPARE(all.bytesAtLevel(2), qint64(1000000));
        QCOMPARE(all.bytesAtLevel(1), qint64(11000000));
        QCOMPARE(all.bytesAtLevel(0), qint64(111000000));
        for (const TitleFilesEntry &entry : all.entries)
            QVERIFY(entry.path.isEmpty());
        TitleFilesInfo base = estimateTitleFiles(QStringLiteral("neznamy/neznamy.zt"), true, false);
        QCOMPARE(base.databaseSize, qint64(3000000));
        QCOMPARE(base.entries.size(), 1);
        QCOMPARE(base.entries.first().size, qint64(1000000));
        QCOMPARE(int(base.entries.first().level), 2);
        QVERIFY(!base.inHome);

        // The first counter is the database size and the last three are the levels: 70 + 80 + 90 =
        // 240 for everything, 70 for the base alone. The 60 enters neither sum. The title has a
        // name of its own so that other cases keep the defaults.
        registerTitleDownloadParams(QStringLiteral("znamy"), QString(), QStringLiteral("500:60:70:80:90"), QString());
        TitleFilesInfo known = estimateTitleFiles(QStringLiteral("znamy/znamy.zt"), false, false);
        QCOMPARE(known.databaseSize, qint64(500));
        QCOMPARE(known.bytesAtLevel(0), qint64(240));
        TitleFilesInfo knownBase = estimateTitleFiles(QStringLiteral("znamy/znamy.zt"), true, false);
        QCOMPARE(knownBase.bytesAtLevel(0), qint64(70));
    }

    // ---- Opening on request ---------------------------------------------

    void webTitleOpensReaderOnly()
    {
        QList<QUrl> opened;
        // Returning true reports the address as handled, so no browser is started. The list is
        // captured by reference, which is why cleanup() removes the handler.
        setSystemUrlHandlerForTest([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        RecordingTitleIndexHost host;
        ModalDriver driver;
        // False here does not mean a failure: the reader page was opened, but no title was opened
        // in the program.
        QVERIFY(!openOrDownloadTitle(QDir(dataDocumentsPath() + QStringLiteral("web")), QStringLiteral("web"),
                                     QStringLiteral("web.zt"), QStringLiteral("DB"), QStringLiteral("42"), true, false,
                                     -1, nullptr));
        QCOMPARE(opened.size(), 1);
        // Only the end of the address is compared: the title travels in it as folder and file name
        // joined by a slash.
        QVERIFY2(opened.first().toString().endsWith(QStringLiteral("/tavik/?opentitle=web/web.zt")),
                 qPrintable(opened.first().toString()));
        QCOMPARE(opened.first().scheme(), QStringLiteral("https"));
        QVERIFY(documentsNow().isEmpty());
        QVERIFY(host.calls.isEmpty());
        QCOMPARE(driver.downloadDialogs, 0);
    }

    void installedTitleOpensWithoutDialog()
    {
        QDir().mkpath(local(QStringLiteral("druhy")));
        // The database is copied straight from the served folder, so the title counts as installed
        // without any download in this case.
        QVERIFY(QFile::copy(m_www + QStringLiteral("/documents/druhy/druhy.zt"), local(m_second.relative())));
        RecordingTitleIndexHost host;
        ModalDriver driver;
        QVERIFY(openOrDownloadTitle(QDir(local(QStringLiteral("druhy"))), QStringLiteral("druhy"),
                                    QStringLiteral("druhy.zt"), QString(), QString(), true, false, -1, nullptr));
        QCOMPARE(host.openedPaths, QStringList(local(m_second.relative())));
        QCOMPARE(driver.downloadDialogs, 0);
        QVERIFY(driver.titles.isEmpty()); // no shortcut offer for a title that was there

        // Already the open document: true, not opened again.
        host.openPath = local(m_second.relative());
        // The host now names this title as its open document. The count of opened paths must stay
        // at the 1 from the first call.
        QVERIFY(openOrDownloadTitle(QDir(local(QStringLiteral("druhy"))), QStringLiteral("druhy"),
                                    QStringLiteral("druhy.zt"), QString(), QString(), true, false, -1, nullptr));
        QCOMPARE(host.openedPaths.size(), 1);
    }

    void missingTitleReported()
    {
        RecordingTitleIndexHost host;
        ModalDriver driver;
        // The seventh argument is true here. With it a missing title is only reported, while the
        // same call with false in missingTitleThroughDialog() brings up the download dialog.
        QVERIFY(!openOrDownloadTitle(QDir(local(QStringLiteral("druhy"))), QStringLiteral("druhy"),
                                     QStringLiteral("druhy.zt"), QString(), QString(), true, true, -1, nullptr));
        QCOMPARE(driver.titles, QStringList(QStringLiteral("Titul nenainstalován")));
        QCOMPARE(driver.texts, QStringList(QStringLiteral("Titul druhy/druhy.zt není nainstalován.")));
        QVERIFY(host.openedPaths.isEmpty());
        // Asking for a missing title must not even create its folder.
        QVERIFY(documentsNow().isEmpty());
    }

    // Through "Stáhnout titul": the chosen base files come, the shortcut is
    // offered and the title opens.
    void missingTitleThroughDialog()
    {
        RecordingTitleIndexHost host;
        ModalDriver driver;
        driver.onDownloadDialog = [](DownloadTitle2 *dialog) {
            // Wait until the sizes are there and the button is enabled.
            auto *timer = new QTimer(dialog);
            QObject::connect(timer, &QTimer::timeout, dialog, [dialog] {
                auto *base = dialog->findChild<QAbstractButton *>(QStringLiteral("downloadBase"));
                auto *go = dialog->findChild<QPushButton *>(QStringLiteral("butDownload"));
                // While sizes are still being loaded the window title says so. Returning here
                // simply tries again at the next tick, 20 ms later.
                if (!base || !go || !go->isEnabled() || dialog->windowTitle().contains(QStringLiteral("načítá")))
                    return;
                // The extent is chosen before the download button is pressed, since that press
                // takes over the choice as it stands.
                base->click();
                go->click();
            });
            timer->start(20);
        };
        QVERIFY(openOrDownloadTitle(QDir(local(QStringLiteral("druhy"))), QStringLiteral("druhy"),
                                    QStringLiteral("druhy.zt"), QString(), QString(), true, false, -1, nullptr));
        QCOMPARE(driver.downloadDialogs, 1);
        // value(0) gives an empty string when no progress window was seen, so the case fails with
        // a readable comparison instead of an out-of-range access.
        QCOMPARE(driver.progressTitles.value(0), QStringLiteral("Stahování titulu"));
        // The shortcut box is looked for among all recorded titles, and the full list is printed
        // if it is missing.
        QVERIFY2(driver.titles.contains(QStringLiteral("Zástupce")), qPrintable(driver.titles.join(QLatin1Char('|'))));
        QCOMPARE(databasePreference(local(m_second.relative()), QStringLiteral("downloadType")), QStringLiteral("base"));
        QCOMPARE(readSmallFile(local(QStringLiteral("druhy/swf/e2/swfplay.html"))), QByteArray("<html>e2</html>"));
        QCOMPARE(host.openedPaths, QStringList(local(m_second.relative())));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("druhy/druhy.zt.tmp"))));
    }

    // Home folder on, the same version in the data store with its stored list:
    // only the database comes into the home folder, without a list of its own.
    void homeCopyOfSameVersion()
    {
        {
            // This block installs the copy in the data store. Its driver ends with it, so the
            // checks further down see only the windows of the second step.
            ModalDriver driver;
            MessageWithDetail report;
            TitleFilesInfo list = baseList(m_second);
            list.entries.clear();
            list.setLevelSizes(15, -1, -1);
            QVERIFY(downloadTitleModally(report, false, m_second.relative(), QStringLiteral("Stahování titulu"),
                                         &list, false, 2, false));
            // Makes sure of the starting condition: without the stored list the home copy would
            // take the way shown in homeCopyWithoutDataList().
            QVERIFY(QFileInfo::exists(storedFilesListPath(local(m_second.relative()))));
        }
        // Set only now, because the first download had to go to the data store.
        prefs().setFlag(PrefCreateItemInHome, true);
        const QString homeFolder = homeDocumentsPath() + QStringLiteral("druhy");
        RecordingTitleIndexHost host;
        ModalDriver driver;
        QVERIFY(openOrDownloadTitle(QDir(homeFolder), QStringLiteral("druhy"), QStringLiteral("druhy.zt"), QString(),
                                    QString(), true, false, -1, nullptr));
        QCOMPARE(driver.downloadDialogs, 0);
        // The whole folder is compared, hidden files included, so a leftover temporary or a list
        // of files would make this fail.
        QCOMPARE(filesBelow(homeFolder), QStringList(QStringLiteral("druhy.zt")));
        QCOMPARE(readSmallFile(homeFolder + QStringLiteral("/druhy.zt")), m_second.database);
        QCOMPARE(host.openedPaths, QStringList(homeFolder + QStringLiteral("/druhy.zt")));
    }

    // Home folder on and no data copy: a database without its documents row
    // is deleted after the rename.
    void homeDownloadOfDamagedDatabase()
    {
        prefs().setFlag(PrefCreateItemInHome, true);
        const QString homeFolder = homeDocumentsPath() + QStringLiteral("norow");
        RecordingTitleIndexHost host;
        ModalDriver driver;
        QVERIFY(!openOrDownloadTitle(QDir(homeFolder), QStringLiteral("norow"), QStringLiteral("norow.zt"), QString(),
                                     QString(), true, false, -1, nullptr));
        // The damage shows only once the database has arrived and is read; the server delivers
        // this file like any other.
        QVERIFY2(driver.texts.contains(QStringLiteral("Stažená databáze je poškozená.")),
                 qPrintable(driver.texts.join(QLatin1Char('|'))));
        // Neither name may remain: a damaged file under the final name would be taken for an
        // installed title the next time.
        QVERIFY(!QFileInfo::exists(homeFolder + QStringLiteral("/norow.zt")));
        QVERIFY(!QFileInfo::exists(homeFolder + QStringLiteral("/norow.zt.tmp")));
        QVERIFY(host.openedPaths.isEmpty());
    }
    // Authoring into the home folder switched on while "Stáhnout titul" was
    // open: the restart notice, nothing downloaded.
    void homeSwitchedOnInsideTheDialog()
    {
        RecordingTitleIndexHost host;
        ModalDriver driver;
        driver.onDownloadDialog = [](DownloadTitle2 *dialog) {
            // Changed while openOrDownloadTitle() is waiting for the dialog, so a value of the
            // flag read before the dialog would be out of date when it closes.
            prefs().setFlag(PrefCreateItemInHome, true);
            QTimer::singleShot(0, dialog, &QDialog::reject);
        };
        // Earlier cases have requested this database too, so the check below is for an unchanged
        // count and not for zero.
        const int before = m_nginx->requestsFor(dbUrlPath(m_second)).size();
        QVERIFY(!openOrDownloadTitle(QDir(local(QStringLiteral("druhy"))), QStringLiteral("druhy"),
                                     QStringLiteral("druhy.zt"), QString(), QString(), true, false, -1, nullptr));
        // The notice is the only box: no message about a failed or cancelled download comes with
        // it.
        QCOMPARE(driver.titles, QStringList(QStringLiteral("Restart")));
        QCOMPARE(driver.texts, QStringList(QStringLiteral(
                                   "Byla zapnuta tvorba do domovské složky.\nZavřete, prosím, tuto aplikaci, a akci zopakujte.")));
        QCOMPARE(m_nginx->requestsFor(dbUrlPath(m_second)).size(), before);
        QVERIFY(!QFileInfo::exists(local(m_second.relative())));
        QVERIFY(host.openedPaths.isEmpty());
    }

    // Home folder on, no data copy: the home copy's list is fetched; cancelled,
    // it leaves neither the temporary database nor a title file.
    void homeListDownloadCancelled()
    {
        prefs().setFlag(PrefCreateItemInHome, true);
        FaultRelay::Faults faults;
        faults.neverAnswer = true;
        // Only the list of files is left unanswered. The database itself passes through the relay,
        // so the cancel arrives after there is already something to clean up.
        m_relay->setFaults(QStringLiteral("/documents/druhy/druhy.files"), faults);
        const QString homeFolder = homeDocumentsPath() + QStringLiteral("druhy");
        RecordingTitleIndexHost host;
        ModalDriver driver;
        // The driver cancels the list window as soon as it sees it; without that the call would go
        // on waiting for an answer that never comes.
        driver.cancelListDownload = true;
        QVERIFY(!openOrDownloadTitle(QDir(homeFolder), QStringLiteral("druhy"), QStringLiteral("druhy.zt"), QString(),
                                     QString(), true, false, -1, nullptr));
        QCOMPARE(driver.listDownloads, 1);
        // Also empty if the folder itself is gone: what counts is that no file stays in it.
        QCOMPARE(filesBelow(homeFolder), QStringList());
        QVERIFY(host.openedPaths.isEmpty());
    }

    // Home folder on, the same version in the data store but without its
    // stored list: the home copy gets a list of its own, and the title opens
    // after "Stáhnout titul" was left.
    void homeCopyWithoutDataList()
    {
        {
            ModalDriver driver;
            MessageWithDetail report;
            TitleFilesInfo list = baseList(m_second);
            QVERIFY(downloadTitleModally(report, false, m_second.relative(), QStringLiteral("Stahování titulu"),
                                         &list, false, 2, false));
        }
        // Checking the removal also proves that the first download had stored a list. Database and
        // files stay in the data store, so the missing list is the only difference.
        QVERIFY(QFile::remove(storedFilesListPath(local(m_second.relative()))));
        prefs().setFlag(PrefCreateItemInHome, true);
        const QString homeFolder = homeDocumentsPath() + QStringLiteral("druhy");
        RecordingTitleIndexHost host;
        ModalDriver driver;
        // The driver has no onDownloadDialog here and so rejects the dialog. The call still
        // returns true, because the home copy of the database is already in place and can be
        // opened.
        QVERIFY(openOrDownloadTitle(QDir(homeFolder), QStringLiteral("druhy"), QStringLiteral("druhy.zt"), QString(),
                                    QString(), true, false, -1, nullptr));
        // In homeCopyOfSameVersion() the home folder holds the database alone; here the list has
        // to lie beside it, as the data store has none to offer.
        QVERIFY(QFileInfo::exists(homeFolder + QStringLiteral("/druhy.files")));
        QCOMPARE(driver.downloadDialogs, 1);
        QCOMPARE(host.openedPaths, QStringList(homeFolder + QStringLiteral("/druhy.zt")));
    }
};

ZT_TEST_MAIN(TestModalTitleDownload)
#include "tst_modaltitledownload.moc"
