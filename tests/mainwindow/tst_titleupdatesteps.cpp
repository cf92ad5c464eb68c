// What is fetched after a title update has been applied (the question, the
// base files taken for the background, the download key), and a damaged title
// on the data store downloaded again from nginx through the fault relay.

#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/content/titlefilesinfo.h"
#include "mainwindow/files/damagedtitle.h"
#include "mainwindow/files/documentfilecheck.h"
#include "mainwindow/titles/titleupdate.h"
#include "net/media/netutils.h"
#include "net/media/netutilshost.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"
#include "titles/dialogs/downloadtitleupdate.h"
#include "titles/dialogs/downloadtitleupdateform.h"
#include "titles/download/modaltitledownload.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// A host without a page, items or a parent for dialogs, which is enough for NetUtils to exist here
// without a main window.
class StepsNetHost : public NetUtilsHost {
public:
    QSet<int> shownItemIds(int &pageId) override
    {
        // An output parameter as well as the result: page 0 goes with the empty set of items.
        pageId = 0;
        return {};
    }
    void reshowCurrentPage() override {}
    void mediaDownloaded(int, bool) override {}
    GraphicsFileItem *findItem(int) override { return nullptr; }
    QWidget *dialogParent() override { return nullptr; }
};

// Answers every modal window while it lives: message boxes with the chosen
// button (recorded), the update question with onQuestion, and records the
// titles of the title download dialogs.
class Answerer : public QObject {
public:
    // Has to be created before the call under test, because that call blocks in a modal window and
    // only the timer can then act.
    Answerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &Answerer::poll);
        m_timer.start(10);
    }
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QStringList titles;
    QStringList texts;
    QStringList progressTitles;
    // Must be set before the update question can appear: poll() calls it unconditionally, and an
    // empty std::function throws.
    std::function<void(DownloadTitleUpdate *)> onQuestion;
    bool videoShown = false;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // Marked windows are passed over, as a window stays visible for a while after its
            // click has been queued.
            if (!widget->isVisible() || widget->property("answered").toBool())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                box->setProperty("answered", true);
                titles << box->windowTitle();
                texts << box->text();
                QAbstractButton *button = box->button(answer);
                if (!button)
                    button = box->button(QMessageBox::Ok);
                QTimer::singleShot(0, button, &QAbstractButton::click);
            } else if (auto *question = qobject_cast<DownloadTitleUpdate *>(widget)) {
                question->setProperty("answered", true);
                // Read before onQuestion, while the dialog is still as it was first shown and no
                // choice has been changed.
                videoShown = question->form()->cbVideo->isVisible();
                onQuestion(question);
            } else if (auto *progress = qobject_cast<ModalTitleDownload *>(widget)) {
                // Recorded once and otherwise left alone: the download has to run to its own end.
                progress->setProperty("answered", true);
                progressTitles << progress->windowTitle();
            }
        }
    }
    QTimer m_timer;
};

TitleFilesEntry entryAt(const char *path, qint64 size, int level)
{
    TitleFilesEntry entry;
    entry.path = path;
    entry.size = size;
    entry.level = qint8(level);
    return entry;
}

// Keeps the order of the entries, so a comparison also checks their order.
QStringList pathsOf(const TitleFilesInfo &info)
{
    QStringList paths;
    for (const TitleFilesEntry &entry : info.entries)
        paths << QString::fromUtf8(entry.path);
    return paths;
}

} // namespace

// Calls the functions directly, without a main window. Each test starts with an empty documents
// folder; nginx, the relay in front of it and the served title are shared by all of them.
class TestTitleUpdateSteps : public QObject {
    Q_OBJECT

    QString m_www;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;
    // Declared before m_net, which keeps a pointer to it, so that the host is destroyed after its
    // user.
    StepsNetHost m_host;
    std::unique_ptr<NetUtils> m_net;
    FixtureTitle m_title;

    QString local(const QString &relative) const { return dataDocumentsPath() + relative; }

    // The title as it lies damaged on the data store.
    void putDamagedTitle()
    {
        // init() leaves the documents folder empty, so the title's own folder has to be made
        // first.
        QDir().mkpath(local(m_title.folder));
        QFile file(local(m_title.relative()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 equal bytes do not form a database, so checkDocumentFile() finds the file
        // unreadable. They are also easy to recognise when a test wants the file untouched.
        file.write(QByteArray(4096, 'x'));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        const QString build = TestEnv::freshDir(QStringLiteral("build"));
        m_title.folder = QStringLiteral("ucebnice");
        m_title.file = QStringLiteral("ucebnice.zt");
        // One file of the base and one that is not: the repeated download must fetch the first and
        // leave out the picture.
        m_title.files = {
            {QStringLiteral("swf/e1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e1</html>")},
            {QStringLiteral("images/a.png"), QStringLiteral("picture"), fixtureBytes(40000, 3)},
        };
        makeFixtureDatabase(m_title, build + QStringLiteral("/ucebnice.zt"), QString(), 200000);
        serveFixtureTitle(m_www, m_title);
        m_nginx.reset(new NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port()) + "\n");
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        initHomeAndCacheFolders();
        // init() empties this folder recursively, so it is checked to lie in the test's own area.
        QVERIFY(dataDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        m_net.reset(new NetUtils(&m_host));
    }

    void init()
    {
        // Stopped before the folder is emptied, so that no running download writes into it again.
        abortAllTitleDownloads();
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
        prefs().setFlag(PrefCreateItemInHome, false);
        QDir(dataDocumentsPath()).removeRecursively();
        QDir().mkpath(dataDocumentsPath());
    }

    void cleanup()
    {
        abortAllTitleDownloads();
        FilesFileDownload::abortAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Released while m_host still exists.
    void cleanupTestCase() { m_net.reset(); }

    // ---- After the upgrade ----------------------------------------------

    void questionGivesTheLevel_data()
    {
        QTest::addColumn<bool>("withVideo");
        QTest::addColumn<QString>("action");
        // The numbers match the levels of the entries: 0 takes in the videos, 1 stops at the
        // pictures, and 2 leaves both for later.
        QTest::addColumn<int>("level");
        QTest::newRow("no videos, now fetches everything") << false << "now" << 0;
        QTest::newRow("closed: without videos at once") << true << "close" << 1;
        QTest::newRow("now without videos") << true << "now" << 1;
        QTest::newRow("now with videos") << true << "video" << 0;
        QTest::newRow("later") << true << "later" << 2;
    }
    void questionGivesTheLevel()
    {
        QFETCH(bool, withVideo);
        QFETCH(QString, action);
        QFETCH(int, level);
        TitleFilesInfo files(QByteArray("ucebnice/ucebnice.zt"), 0);
        // The picture of 3000000 bytes gives the 3 MB of the label. The video adds 6000000, but
        // its box is not ticked at first, so the label shows 3 MB and not 9 MB in every row.
        files.entries << entryAt("images/a.png", 3000000, 1);
        if (withVideo)
            files.entries << entryAt("video/v.webm", 6000000, 0);
        Answerer answerer;
        QString label;
        // Starts as true, so that the check at the end also fails if the question was never shown.
        bool forAllShown = true;
        // The label is copied here because the dialog is open only during the call below.
        answerer.onQuestion = [&](DownloadTitleUpdate *question) {
            label = question->form()->labelWithSize->text();
            forAllShown = question->form()->cbForAll->isVisible();
            // Closes the dialog without OK. The expected level 1 shows that this counts as
            // fetching at once without videos, not as a refusal.
            if (action == QLatin1String("close")) {
                QTimer::singleShot(0, question, &QWidget::close);
                return;
            }
            if (action == QLatin1String("later"))
                question->form()->rbLater->setChecked(true);
            if (action == QLatin1String("video"))
                question->form()->cbVideo->setChecked(true);
            // Queued, so that the callback and poll() return before the dialog goes away. The
            // action "now" gets here with no choice changed.
            QTimer::singleShot(0, question->form()->butOK, &QPushButton::click);
        };
        QCOMPARE(askTitleUpdateLevel(files, nullptr), level);
        QCOMPARE(answerer.videoShown, withVideo);
        QVERIFY(!forAllShown);
        // Without videos the choice is set and the whole is the size without.
        QCOMPARE(label, QStringLiteral("Dotáhnout chybějící multimédia (3 MB)"));
    }

    void baseFilesGoToTheBackground()
    {
        TitleFilesInfo files(QByteArray("ucebnice/ucebnice.zt"), 0);
        // The two entries of level 2 stand first and last, so the test shows that they are
        // collected from the whole list and that both lists keep their order.
        files.entries << entryAt("swf/e1/swfplay.html", 10, 2) << entryAt("images/a.png", 20, 1)
                      << entryAt("video/v.webm", 30, 0) << entryAt("swf/e2/swfplay.html", 40, 2);
        // Changes its argument: the entries of level 2 move to the result and the others stay in
        // files.
        const TitleFilesInfo base = takeBaseFiles(files);
        QCOMPARE(pathsOf(base), QStringList({"swf/e1/swfplay.html", "swf/e2/swfplay.html"}));
        // The result names the same database, so it can be downloaded as a list of its own.
        QCOMPARE(base.databasePath, QByteArray("ucebnice/ucebnice.zt"));
        QCOMPARE(pathsOf(files), QStringList({"images/a.png", "video/v.webm"}));

        // Nothing at the base level: the list stays whole.
        const TitleFilesInfo none = takeBaseFiles(files);
        QVERIFY(none.entries.isEmpty());
        QCOMPARE(pathsOf(files), QStringList({"images/a.png", "video/v.webm"}));
    }

    void busyKeyGetsASuffix()
    {
        QCOMPARE(freeTitleDownloadKey(QStringLiteral("ucebnice")), QStringLiteral("ucebnice"));
        // A download that waits for its database holds the key.
        FaultRelay::Faults faults;
        // The server stays silent, so the download cannot end and give the key back before it is
        // checked.
        faults.neverAnswer = true;
        m_relay->setFaults(QStringLiteral("/documents/") + m_title.relative(), faults);
        QDir().mkpath(local(m_title.folder));
        auto *temp = new QFile(local(m_title.folder + QStringLiteral("/ucebnice.zt.tmp")));
        QVERIFY(temp->open(QIODevice::ReadWrite));
        TitleFilesInfo list =
            TitleFilesInfo(m_title.relative().toUtf8(), m_title.database.size(), 0, 30, -1, -1);
        list.inHome = false;
        // No pointer is kept: the download enters itself in the registry under its key, which is
        // how the next line finds it. cleanup() ends it through abortAllTitleDownloads().
        new TitleCatalogTitleDownload(QStringLiteral("ucebnice"), temp, list, false, 0, false, true);
        QVERIFY(findRunningTitleDownload(QStringLiteral("ucebnice"))->isActive());
        // The first suffix is 0, so a busy "ucebnice" becomes "ucebnice0".
        QCOMPARE(freeTitleDownloadKey(QStringLiteral("ucebnice")), QStringLiteral("ucebnice0"));
    }

    // ---- A damaged title on the data store ------------------------------

    void damagedTitleDownloadedAgain()
    {
        putDamagedTitle();
        // Makes sure that the prepared file really counts as damaged, as the rest of the test
        // depends on it.
        QCOMPARE(checkDocumentFile(local(m_title.relative())), DocumentFileState::Unreadable);
        Answerer answerer;
        // Returns when the database has been replaced. The answerer agrees with its default Yes
        // during the call.
        QCOMPARE(offerDamagedTitleDownload(m_title.relative()), DamagedTitleChoice::DownloadedAgain);
        QCOMPARE(answerer.titles.value(0), QStringLiteral("Varování"));
        QCOMPARE(answerer.texts.value(0),
                 QStringLiteral("Titul ucebnice je poškozen!\nBude nyní smazán a znovu stažen.\nChcete-li "
                                "zachránit nějaká svoje data, stiskněte \"Ne\"."));
        QCOMPARE(answerer.progressTitles, QStringList(QStringLiteral("Stahování titulu")));
        QCOMPARE(checkDocumentFile(local(m_title.relative())), DocumentFileState::Sound);
        QFile db(local(m_title.relative()));
        QVERIFY(db.open(QIODevice::ReadOnly));
        QCOMPARE(db.readAll(), m_title.database);
        // Base files only.
        QVERIFY(waitUntil([&] { return QFileInfo::exists(local(QStringLiteral("ucebnice/swf/e1/swfplay.html"))); }));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("ucebnice/images/a.png"))));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("ucebnice/ucebnice.zt.tmp"))));
    }

    // No means that the user wants to rescue data, so the damaged file must stay byte for byte and
    // no download dialog may open.
    void damagedTitleKeptOnNo()
    {
        putDamagedTitle();
        Answerer answerer;
        answerer.answer = QMessageBox::No;
        QCOMPARE(offerDamagedTitleDownload(m_title.relative()), DamagedTitleChoice::OpenDamaged);
        QCOMPARE(answerer.titles, QStringList(QStringLiteral("Varování")));
        QVERIFY(answerer.progressTitles.isEmpty());
        QFile file(local(m_title.relative()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(4096, 'x'));
    }

    void damagedTitleDownloadReset()
    {
        putDamagedTitle();
        FaultRelay::Faults faults;
        // Breaks the transfer after 1000 bytes of the body, when the temporary file already
        // exists.
        faults.resetAfterBodyBytes = 1000;
        m_relay->setFaults(QStringLiteral("/documents/") + m_title.relative(), faults);
        Answerer answerer;
        QCOMPARE(offerDamagedTitleDownload(m_title.relative()), DamagedTitleChoice::DownloadFailed);
        QCOMPARE(answerer.titles.value(0), QStringLiteral("Varování"));
        QCOMPARE(answerer.titles.value(1), QStringLiteral("Chyba"));
        // The wording depends on the network error, so it is enough that the box says something.
        QVERIFY(!answerer.texts.value(1).isEmpty());
        // Deletes what is waiting for deleteLater(), so that the check for the temporary file sees
        // the state after all clearing up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("ucebnice/ucebnice.zt.tmp"))));
    }
};

ZT_TEST_MAIN(TestTitleUpdateSteps)
#include "tst_titleupdatesteps.moc"
