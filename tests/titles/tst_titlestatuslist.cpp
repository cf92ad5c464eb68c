// The server's title status list of "Moje tituly" against the web-service
// stand-in behind nginx, which also serves the titles' icons: the index asks
// getAllTitles under the signed-in user when it is built and merges the
// answer, without a wait dialog; a server-only title gets its row, its icon
// and its "Stáhnout"; a title on disk takes the server's school year and
// subject; an empty, a broken and a failed answer keep the local rows. The
// conversion of the web service's records into status records as a table.

#include "support/cataloguestandin.h"
#include "support/emptydocument.h"
#include "support/nginxserver.h"
#include "support/recordingtitleindexhost.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"
#include "common/accounts/authhash.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/centerwidget.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "titles/catalogue/titlecatalogicondownload.h"
#include "titles/index/showdocindex.h"
#include "titles/index/showdocindexdata.h"
#include "titles/index/showdocindexform.h"
#include "titles/index/showtabindex.h"
#include "titles/info/titledownloadparams.h"

#include <QBuffer>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

const QString titlestatuslistLocal = QStringLiteral("Místní titul");

// The catalogue record of the server's "Čeština 3".
QByteArray titlestatuslistCestina()
{
    // The HTML comment at the head of the description carries school year and subject: "3:Český
    // jazyk" must come out as grade 3 and that subject, and the description shown must no longer
    // contain it. The first number of the last argument, 3000000, is the database size that
    // mergesTheAnswer() checks.
    return catalogue::record(QStringLiteral("cestina3/cestina3.txt"), QStringLiteral("Čeština 3"),
                             QStringLiteral("<!-- 3:Český jazyk -->Učebnice pro třetí ročník"),
                             QStringLiteral("20240101"), QStringLiteral("1"), QString(),
                             QStringLiteral("3000000:500:1000:2000:0"));
}

// The names of the shown rows, and whether each is the server's only.
QStringList titlestatuslistShown(ShowDocIndex *index)
{
    QStringList names;
    // A slot k has its main table row at 2 * k, so slot 1 is looked up at table row 2. Slots
    // hidden by a search stay in rowSlots(), therefore visibility has to be asked of the view.
    for (int k = 0; k < index->rowSlots().size(); ++k) {
        if (!index->tableView()->isRowHidden(2 * k)) {
            const CommonDocIndexData *row = index->rowSlots()[k]->row;
            // The suffix lets one string comparison check name, order and origin of a row
            // together.
            names << row->name + (row->isServerOnly() ? QStringLiteral(" (server)") : QString());
        }
    }
    return names;
}

QPushButton *titlestatuslistButton(ShowDocIndex *index, int slot)
{
    // The button sits in column 5 of the slot's main row, wrapped in a CenterWidget. The result is
    // null while no such widget is set there, so callers poll for it before they use it.
    QAbstractItemModel *model = index->tableView()->model();
    auto *holder = qobject_cast<CenterWidget *>(index->tableView()->indexWidget(model->index(2 * slot, 5)));
    return holder ? qobject_cast<QPushButton *>(holder->widget()) : nullptr;
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data fills the table for its
// namesake, and init() and cleanup() surround each single data row. State kept in the members
// therefore lasts over all tests, while the tabs and hosts are local to one row.
class TestTitleStatusList : public QObject {
    Q_OBJECT

    std::unique_ptr<WebServiceStandIn> m_standIn;
    // Declared after m_standIn and so destroyed before it: the front server goes first, then the
    // one it forwards to.
    std::unique_ptr<NginxServer> m_nginx;
    // The folder nginx serves, kept so that a later test can add pictures while the server runs.
    QString m_www;

    // Runs the event loop in steps of 10 ms, so network replies and timers go on while it waits.
    // The condition is evaluated once more at the end, which counts a success right at the
    // deadline; it is thus called at least twice and must be repeatable.
    static bool waitUntil(const std::function<bool()> &holds, int ms = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!holds() && timer.elapsed() < ms)
            QTest::qWait(10);
        return holds();
    }

private slots:
    void initTestCase()
    {
        // Without a valid test certificate authority no later step makes sense; a failed check
        // here makes Qt Test skip all test functions.
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        m_www = www;
        QDir().mkpath(www + QStringLiteral("/documents/cestina3"));
        // Twice the size of the icon expected in the index: 256 x 128 must arrive there as 128 x
        // 64.
        QImage icon(256, 128, QImage::Format_RGB32);
        icon.fill(Qt::darkGreen);
        QVERIFY(icon.save(www + QStringLiteral("/documents/cestina3/index.png")));
        m_standIn.reset(new WebServiceStandIn);
        QString error;
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        installFixtureAccounts(*m_standIn);
        m_nginx.reset(new NginxServer(www));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        // Service and documents share one host and port. The text is built after nginx has
        // started, and the ini file is written before initSettings() runs.
        const QByteArray host = "127.0.0.1:" + QByteArray::number(m_nginx->port());
        TestEnv::writeIni("[ztcfg]\nserviceHost=" + host + "\ndocumentHost=" + host + "\n");
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        initHomeAndCacheFolders();
        initSettings();
        prefs().setFlag(PrefCreateItemInHome, false);
        // Longer than the delay of 1500 used by staysUsableWhileTheAnswerComes(), so that answer
        // comes late but does not time out, and well below the 10 seconds waitUntil() allows.
        NetObj::setTransferTimeoutForTest(3000);
    }

    void init()
    {
        // The tests look at the first logged call or at the number of requests, so calls of an
        // earlier row must not remain in the log.
        m_standIn->clearLog();
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        Service2::clearServerDown();
        // The third value is the MD5 of the password as hex text, not the password itself.
        setCurrentUser({fixture::teacher.login, fixture::teacher.signIn,
                        QString::fromLatin1(md5Hex(fixture::teacher.password))});
        // Removes titles written by an earlier row, such as cestina3, which would otherwise turn a
        // server-only title into a local one. Afterwards exactly one document, "mistni", is on
        // disk.
        QDir(dataDocumentsPath()).removeRecursively();
        QDir().mkpath(dataDocumentsPath() + QStringLiteral("mistni"));
        writeEmptyDocument(dataDocumentsPath() + QStringLiteral("mistni/mistni.zt"), titlestatuslistLocal);
    }

    void cleanup()
    {
        Service2::clearServerDown();
    }

    // What the answer makes of the rows; the local title stays in every case.
    void mergesTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // The fault travels as an int and is cast back to the enum in mergesTheAnswer().
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("onDisk");
        QTest::addColumn<QStringList>("rows");
        // Titles of the modal dialogs in the order they appear; an empty list means that none may
        // appear.
        QTest::addColumn<QStringList>("dialogs");

        const int none = int(WebServiceStandIn::Fault::None);
        // The closing '#' separates records, so it leaves an empty one behind, which must cause
        // neither a row nor a dialog. The server's title follows the local one here, while in the
        // next row both are local and "Čeština 3" comes first.
        QTest::newRow("a server-only title")
            << titlestatuslistCestina() + '#' << none << false
            << QStringList{titlestatuslistLocal, "Čeština 3 (server)"} << QStringList();
        QTest::newRow("a title already on disk")
            << titlestatuslistCestina() << none << true << QStringList{"Čeština 3", titlestatuslistLocal}
            << QStringList();
        QTest::newRow("an empty answer") << QByteArray() << none << false << QStringList{titlestatuslistLocal}
                                         << QStringList();
        // The second record has 12 fields, one fewer than the 13 of a full record. The dialog
        // reports it, yet the good record before it still gets its row.
        QTest::newRow("a broken record after a good one")
            << titlestatuslistCestina() + "#jen|dvanact|poli|a|b|c|d|e|f|g|h|i" << none << false
            << QStringList{titlestatuslistLocal, "Čeština 3 (server)"} << QStringList{"Nesrozumitelná data"};
        // This one does have 13 fields, so it is the empty folder name before the slash that makes
        // it unreadable.
        QTest::newRow("a path without its folder")
            << QByteArray("/abcdef.txt|a|b|20240101|1||||||||") << none << false
            << QStringList{titlestatuslistLocal} << QStringList{"Nesrozumitelná data"};
        // The reply itself is good, so a missing "Čeština 3" shows that the failure decided and
        // not the content.
        QTest::newRow("a failed call") << titlestatuslistCestina() << int(WebServiceStandIn::Fault::Status503)
                                       << false << QStringList{titlestatuslistLocal} << QStringList{"Chyba spojení"};
        QTest::newRow("a rejected answer") << titlestatuslistCestina() << int(WebServiceStandIn::Fault::ErrorStatus)
                                           << false << QStringList{titlestatuslistLocal}
                                           << QStringList{"Chyba spojení"};
    }
    void mergesTheAnswer()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, fault);
        QFETCH(bool, onDisk);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, dialogs);
        // The document has to be on disk before the tab is built, so that the index finds it as a
        // local title when the answer is merged.
        if (onDisk) {
            QDir().mkpath(dataDocumentsPath() + QStringLiteral("cestina3"));
            writeEmptyDocument(dataDocumentsPath() + QStringLiteral("cestina3/cestina3.zt"), QStringLiteral("Čeština 3"));
        }
        installCatalogueAnswer(*m_standIn, reply);
        m_standIn->setFault(WebServiceStandIn::Fault(fault));
        // A modal dialog runs its own event loop and would hold up the test until closed, so each
        // one is rejected as it shows up.
        ModalAnswerer answerer([](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        // Keeps answering after the first dialog, so an unexpected second one is recorded as well
        // and fails the comparison of titles.
        answerer.setRepeat(true);

        // Declared before the tab, so it is there when the tab is built and is destroyed after it.
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QVERIFY(waitUntil([&] { return !index->statusListPending(); }));
        QVERIFY(waitUntil([&] { return answerer.titles().size() >= dialogs.size(); }));
        // The wait above ends as soon as enough dialogs were seen. This pause gives a surplus one
        // time to appear before the lists are compared exactly.
        QTest::qWait(50);
        QCOMPARE(answerer.titles(), dialogs);
        QTRY_COMPARE(titlestatuslistShown(index), rows);

        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("getAllTitles"));
        // Asked once (the transport may repeat a request the server refused).
        QVERIFY(!calls.isEmpty());
        QCOMPARE(calls[0].login, fixture::teacher.login);
        QCOMPARE(calls[0].arguments, (QList<QByteArray>{QByteArray(), "Y", "Y"}));

        const auto &shown = index->rowSlots();
        for (int k = 0; k < shown.size(); ++k) {
            // The slots hold the base type; the static_cast relies on this index filling them with
            // ShowDocIndexData and checks nothing at run time.
            const auto *row = static_cast<const ShowDocIndexData *>(shown[k]->row);
            if (row->folderName != QLatin1String("cestina3"))
                continue;
            // The school year and the subject come from the server either way.
            QCOMPARE(row->grade, 3);
            QCOMPARE(row->subject, QStringLiteral("Český jazyk"));
            // The server names a .txt file, the status record the .zt database beside it. The row
            // on disk carries the server's record too.
            QCOMPARE(row->serverRecord.value(0), QStringLiteral("cestina3/cestina3.zt"));
            // Button, icon and sizes below concern only a title that still has to be downloaded.
            if (!row->isServerOnly())
                continue;
            QCOMPARE(row->descriptionShown, QStringLiteral("Učebnice pro třetí ročník"));
            QTRY_VERIFY(titlestatuslistButton(index, k));
            QCOMPARE(titlestatuslistButton(index, k)->text().trimmed(), QStringLiteral("Stáhnout"));
            QVERIFY(titlestatuslistButton(index, k)->isEnabled());
            // Its icon comes from the document server, scaled to the column.
            QVERIFY(waitUntil([&] { return !index->rowSlots()[k]->row->icon.isNull(); }));
            QCOMPARE(index->rowSlots()[k]->row->icon.size(), QSize(128, 64));
            // Its sizes wait for "Stáhnout titul".
            QCOMPARE(titleDownloadParams(QStringLiteral("cestina3")).databaseSize, qint64(3000000));
        }
    }

    // The index is shown and can be searched while the answer is on its way;
    // the server's title joins when it comes. Nobody signed in asks nothing.
    void staysUsableWhileTheAnswerComes()
    {
        installCatalogueAnswer(*m_standIn, titlestatuslistCestina());
        m_standIn->setFault(WebServiceStandIn::Fault::Delay, 1500);
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        // From here to the second pending check everything has to happen within the delay of 1500
        // ms, or the test would no longer show use during the wait.
        QVERIFY(index->statusListPending());
        QCOMPARE(titlestatuslistShown(index), QStringList{titlestatuslistLocal});
        index->form()->searchFilter->setText(QStringLiteral("mistni"));
        index->form()->butSearch->click();
        QCOMPARE(titlestatuslistShown(index), QStringList{titlestatuslistLocal});
        // Cleared before the answer arrives, so that the filter cannot keep the server's title out
        // of the final comparison.
        index->form()->searchFilter->clear();
        index->form()->butSearch->click();
        // Proves that both searches ran before the answer and did not end the wait for it.
        QVERIFY(index->statusListPending());
        QVERIFY(waitUntil([&] { return !index->statusListPending(); }));
        QTRY_COMPARE(titlestatuslistShown(index), (QStringList{titlestatuslistLocal, "Čeština 3 (server)"}));
    }

    void asksNothingWithoutASignedInUser()
    {
        setCurrentUser(CurrentLogin());
        // A title is offered all the same, so a request sent by mistake would also show up as an
        // extra row.
        installCatalogueAnswer(*m_standIn, titlestatuslistCestina());
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QVERIFY(!tab.index()->statusListPending());
        // Leaves time for a request sent late; checking at once could miss it.
        QTest::qWait(200);
        QCOMPARE(m_standIn->requestCount(), 0);
        QCOMPARE(titlestatuslistShown(tab.index()), QStringList{titlestatuslistLocal});
    }

    // Local titles without a picture of their own get it from the document
    // server. The icons may both have come before the index hears of either:
    // each row's icon cell is then painted anew, not only the last row's.
    void everyArrivedIconIsPainted()
    {
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        // init() empties the document store but not the nginx folder, so these pictures stay
        // available to tests that run later.
        for (const QString &folder : {QStringLiteral("druhy"), QStringLiteral("mistni")}) {
            QDir().mkpath(m_www + QStringLiteral("/documents/") + folder);
            QVERIFY(picture.save(m_www + QStringLiteral("/documents/") + folder + QStringLiteral("/index.png")));
        }
        QDir().mkpath(dataDocumentsPath() + QStringLiteral("druhy"));
        writeEmptyDocument(dataDocumentsPath() + QStringLiteral("druhy/druhy.zt"), QStringLiteral("Druhý titul"));
        // An empty answer adds no server rows, which leaves just the two local titles in the
        // index.
        installCatalogueAnswer(*m_standIn, QByteArray());
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        const QList<ShowDocIndexData *> local = index->rowGroups().value(0);
        QCOMPARE(local.size(), 2);
        // A non-null icon is not enough: the download must also have finished, and the row needs a
        // position, since first() is called on that list below.
        QVERIFY(waitUntil([&] {
            for (const ShowDocIndexData *row : local)
                if (row->icon.isNull() || !row->iconDownload || row->iconDownload->isRunning()
                    || row->rowPositions.isEmpty())
                    return false;
            return true;
        }));
        // Lets notices of the finished downloads that are still queued run before recording
        // starts, so only the call made by hand below is measured.
        QTest::qWait(50);
        QAbstractItemModel *model = index->tableView()->model();
        QSet<int> painted;
        connect(model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) {
                    // A change counts if its column range includes the icon column 0: columns 0 to
                    // 5 count, 1 to 5 do not. All table rows of the range are then noted.
                    if (from.column() <= 0 && to.column() >= 0)
                        for (int r = from.row(); r <= to.row(); ++r)
                            painted.insert(r);
                });
        // One call for the two icons.
        index->iconDownloaded(0);
        // Positions count slots, so positions 0 and 1 must appear as table rows 0 and 2. If only
        // the last row were repainted, the other title would fail here and be named.
        for (const ShowDocIndexData *row : local)
            QVERIFY2(painted.contains(2 * row->rowPositions.first()), qPrintable(row->folderName));
    }

    // One web-service record in, one status record out: the database path,
    // school year, subject, name, description and the web title's mark.
    void convertsTheRecords_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("fields"); // 0, 3, 4, 6, 7, 12; empty: passed on too short

        QTest::newRow("with grade and subject")
            << titlestatuslistCestina()
            << QStringList{"cestina3/cestina3.zt", "3", "Český jazyk", "Čeština 3", "Učebnice pro třetí ročník", ""};
        // "dvd_" is dropped from the file name but the folder stays. The 5 in "mat5" is not taken
        // for a school year: without the comment in the description the grade is 0 and the subject
        // empty.
        QTest::newRow("dvd prefix and no grade")
            << catalogue::record(QStringLiteral("mat/dvd_mat5.txt"), QStringLiteral("Matematika"),
                                 QStringLiteral("Bez ročníku"))
            << QStringList{"mat/mat5.zt", "0", "", "Matematika", "Bez ročníku", ""};
        // The grade may be negative: "-1:" has to be read as minus one, although the hyphen
        // follows those of the comment's opening mark.
        QTest::newRow("nursery")
            << catalogue::record(QStringLiteral("skolka/skolka.txt"), QStringLiteral("Školka"),
                                 QStringLiteral("<!-- -1:Předškolní výchova -->Pro nejmenší"))
            << QStringList{"skolka/skolka.zt", "-1", "Předškolní výchova", "Školka", "Pro nejmenší", ""};
        QTest::newRow("a web title")
            << catalogue::record(QStringLiteral("web/web.txt"), QStringLiteral("Web"), QStringLiteral("x"),
                                 QStringLiteral("20240101"), QStringLiteral("1"), QStringLiteral("DB"))
            << QStringList{"web/web.zt", "0", "", "Web", "x", "DB"};
        // Upper and lower case of folder and file are kept as they are; only the extension
        // changes.
        QTest::newRow("a workbook")
            << catalogue::record(QStringLiteral("c_ps/c_PS.txt"), QStringLiteral("Sešit"), QStringLiteral("s"))
            << QStringList{"c_ps/c_PS.zt", "0", "", "Sešit", "s", ""};
        // One field short of a full record. The next two rows instead break the path, which needs
        // both a folder and an extension.
        QTest::newRow("twelve fields") << QByteArray("a/b.txt|a|b|c|d|e|f|g|h|i|j|k") << QStringList();
        QTest::newRow("no extension") << catalogue::record(QStringLiteral("abc/abcdef"), "t", "d") << QStringList();
        QTest::newRow("no folder") << catalogue::record(QStringLiteral("abcdef.txt"), "t", "d") << QStringList();
    }
    void convertsTheRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, fields);
        // An empty record between the others is dropped.
        const QString status = titleStatusListFromTitleList(QString::fromUtf8("#" + record + "##"));
        // The input holds three separators around one record. None may be left in the result, or
        // the empty records would have come through.
        QCOMPARE(status.count(QLatin1Char('#')), 0);
        const QStringList f = status.split(QLatin1Char('|'));
        if (fields.isEmpty()) {
            // An unusable record is not dropped like an empty one: it is passed on with fewer than
            // 16 fields, so that its reader can tell it is broken.
            QVERIFY2(f.size() < 16, qPrintable(status));
            QVERIFY(!status.isEmpty());
            return;
        }
        // Checked before the fields are indexed; on failure QCOMPARE leaves the function, so f[15]
        // is never read from a shorter list.
        QCOMPARE(f.size(), 16);
        QCOMPARE((QStringList{f[0], f[3], f[4], f[6], f[7], f[12]}), fields);
        QCOMPARE(f[15], QString());
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated .moc has to be included
// after it for its slots to be found.
ZT_TEST_MAIN(TestTitleStatusList)
#include "tst_titlestatuslist.moc"
