// The title catalogue against the web-service stand-in and nginx (through the
// fault relay) as the document server: the list read, checked and sorted, the
// search without diacritics, the action buttons by what is on disk, in the
// index and on its way, the web reader of a web title, the icons with their
// queue of three, the tablet sizes, and the notice on closing with a download.

#include "support/servertextprobe.h"
#include "support/cataloguestandin.h"
#include "support/emptydocument.h"
#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/messageboxrecorder.h"
#include "support/nginxserver.h"
#include "support/recordingtitleindexhost.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/openfiles.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/content/titlefilesinfo.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "titles/catalogue/titlecatalog.h"
#include "titles/catalogue/titlecatalogdata.h"
#include "titles/catalogue/titlecatalogicondownload.h"
#include "titles/catalogue/titlecatalogview.h"
#include "titles/dialogs/downloadtitle2.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "titles/index/showdocindex.h"
#include "titles/index/showtabindex.h"
#include "common/widgets/centerwidget.h"
#include "titles/info/titledownloadparams.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QCheckBox>
#include <QTextDocument>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Draws a solid blue picture of the given size and returns it as PNG bytes, so the icon tests know
// the exact width and height that go into the scaling.
QByteArray titlecataloguePng(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, and it has to be open for writing before QImage can
    // save to it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The text a tool tip shows.
QString titlecatalogueToolTipText(const QString &toolTip)
{
    // A tool tip may carry markup and escaped characters. Reading it back through a text document
    // gives the words a user would see, which can then be compared with the raw error text of a
    // download.
    QTextDocument shown;
    shown.setHtml(toolTip);
    return shown.toPlainText();
}

// Creates the missing folders and replaces any earlier file. The checks use the QtTest macros,
// which on failure record it and return from this helper only, so the caller runs on.
void titlecatalogueWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// The icon owner of the icon tests: counts the notices.
class IconReceiver : public QObject {
    Q_OBJECT
public:
    QList<int> ids;
    // Q_INVOKABLE lets the method be called by its name through the meta-object. Each call adds
    // the icon's number, so both a missing and a repeated notice show in the list.
    Q_INVOKABLE void iconDownloaded(int id) { ids << id; }
};

} // namespace

// Runs the catalogue and the index against local servers. initTestCase() starts the servers once
// and writes their ports to the settings, init() puts servers, registry, login and document folder
// back before each test, and cleanup() stops what a test left running. A test may therefore change
// the server's answer or the relay's faults freely, but must itself restore other preferences and
// hooks it sets.
class TestTitleCatalogue : public QObject {
    Q_OBJECT

    QString m_www;
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;

    // The catalogue, loaded or not, with the message boxes it showed.
    std::unique_ptr<TitleCatalog> open(bool &loaded, ShowDocIndex **index = nullptr)
    {
        // The constructor itself loads the list and reports the outcome through loaded. Message
        // box recorders, server answers and faults must therefore be in place before this call.
        return std::make_unique<TitleCatalog>(loaded, nullptr, index);
    }
    // Returns the paths in record order, so a comparison with a list checks both the contents and
    // the sorting.
    QStringList paths(const TitleCatalog &catalogue) const
    {
        QStringList list;
        for (int k = 0; k < catalogue.recordCount(); ++k)
            list << catalogue.record(k)->path;
        return list;
    }
    // Finds a record by its exact path, which in the catalogue has no extension, as in
    // "skolka/skolka". Returns -1 when no record has it.
    int recordOf(const TitleCatalog &catalogue, const QString &path) const
    {
        for (int k = 0; k < catalogue.recordCount(); ++k)
            if (catalogue.record(k)->path == path)
                return k;
        return -1;
    }
    QString buttonText(const TitleCatalog &catalogue, const QString &path) const
    {
        QPushButton *button = catalogue.rowButton(recordOf(catalogue, path));
        return button ? button->text() : QStringLiteral("<none>");
    }
    QString actionText(const TitleCatalog &catalogue, const QString &path) const
    {
        const int k = recordOf(catalogue, path);
        // Each record is addressed at table row 4 * k + 1, with the action in column 7: record 0
        // is at row 1 and record 2 at row 9. The same sum is used wherever a test reaches into the
        // table.
        return catalogue.view()->model()->index(4 * k + 1, 7).data().toString();
    }

    // A record of the server's title status list for the index.
    static QString statusRecord(const QString &path, const QString &name)
    {
        // All sixteen fields are created empty first, because the assignments below need existing
        // elements. Joined, they give fifteen separators, so the fields not set here still keep
        // their positions.
        QStringList f;
        for (int i = 0; i < 16; ++i)
            f << QString();
        f[0] = path;
        f[3] = QStringLiteral("3");
        f[6] = name;
        f[7] = QStringLiteral("popis");
        return f.join(QLatin1Char('|'));
    }
    // A download whose database request the relay never answers.
    TitleCatalogTitleDownload *stalledDownload(const QString &key)
    {
        // A request that is never answered keeps the download active for as long as a test needs
        // it. The fault is set before the download is created, so that its first request already
        // meets it.
        FaultRelay::Faults never;
        never.neverAnswer = true;
        m_relay->setFaults(QStringLiteral("/documents/%1/%1.zt").arg(key), never);
        QString error;
        // The temporary file lies beside the place of the finished database: the key "skolka"
        // gives skolka/skolka.zt.tmp under the data folder. When it cannot be opened the helper
        // returns null, which the callers check before going on.
        QFile *tmp = openTitleTmpFile(error, dataDocumentsPath() + QStringLiteral("%1/%1.zt.tmp").arg(key), false,
                                      nullptr);
        if (!tmp)
            return nullptr;
        TitleFilesInfo list(QStringLiteral("%1/%1.zt").arg(key).toUtf8(), 5000);
        list.inHome = false;
        // The caller gets a plain pointer and does not delete it. The download is found again
        // through the registry by its key, and abortAllTitleDownloads() in the test or in
        // cleanup() ends it.
        return new TitleCatalogTitleDownload(key, tmp, list, false, 2, false, true);
    }

private slots:
    void initTestCase()
    {
        // The test authority comes first: without a valid one the encrypted requests of the
        // program to nginx could not be verified, and the later tests would fail for a reason that
        // is hard to see.
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        // 2000 x 100 is wider than the 1000 pixels the icon test allows, so this picture has to be
        // scaled down. The 40 x 40 one below fits and must keep its size.
        titlecatalogueWrite(m_www + QStringLiteral("/documents/cestina3/index.png"), titlecataloguePng(2000, 100));
        titlecatalogueWrite(m_www + QStringLiteral("/documents/skolka/index.png"), titlecataloguePng(40, 40));
        // Five MiB of plain letters: more than the 4 MiB an icon reply may have.
        titlecatalogueWrite(m_www + QStringLiteral("/documents/velka/index.png"), QByteArray(5 * 1024 * 1024, 'x'));
        // Six icons are twice the number that may load at once, which leaves three of them waiting
        // in the queue test.
        for (int k = 0; k < 6; ++k)
            titlecatalogueWrite(m_www + QStringLiteral("/documents/q%1/index.png").arg(k), titlecataloguePng(10, 10));
        m_standIn.reset(new WebServiceStandIn);
        QString error;
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        installFixtureAccounts(*m_standIn);
        m_nginx.reset(new NginxServer(m_www));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                          + "\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port())
                          + "\ntextbookSiteHost=ucebnice.example\n");
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        initHomeAndCacheFolders();
        // init() deletes the document folder with everything in it, so the run stops here unless
        // both folders lie in the test area. The slash at the end of the prefix keeps a sibling
        // from passing: "/tmp/ab/x" starts with "/tmp/a" but not with "/tmp/a/".
        QVERIFY(dataDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        QVERIFY(homeDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        initSettings();
        // Authoring into the home folder starts switched off. The missing workbook test relies on
        // this, as it checks that the answer to the question turns it on.
        prefs().setFlag(PrefCreateItemInHome, false);
        NetObj::setTransferTimeoutForTest(3000);
    }

    void init()
    {
        // Downloads left by an earlier test are stopped first and the event loop gets a turn to
        // finish them, because their temporary files lie in the folder that is removed below.
        abortAllTitleDownloads();
        QCoreApplication::processEvents();
        m_relay->clearFaults();
        // Tests replace the title list with empty, broken or huge ones, so the fixture list is
        // installed anew each time. Clearing the log lets a test count its own calls only.
        installCatalogueAnswer(*m_standIn);
        m_standIn->clearLog();
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // A test with an error status or a failed request may leave the service marked as down.
        // The mark is cleared so that the next test really asks the server.
        Service2::clearServerDown();
        // The login carries the MD5 hex digest of the password, not the password itself.
        setCurrentUser({fixture::teacher.login, fixture::teacher.signIn,
                        QString::fromLatin1(md5Hex(fixture::teacher.password))});
        // The folder is removed and created again empty, so a title is on disk only when the test
        // itself puts it there.
        QDir(dataDocumentsPath()).removeRecursively();
        QDir().mkpath(dataDocumentsPath());
        prefs().setFlag(PrefTabletOpt, false);
    }

    void cleanup()
    {
        // The handler set by the web title test captures a local variable by reference. It is
        // taken away here, even after a failed check, so that it cannot be called once that
        // variable is gone.
        setSystemUrlHandlerForTest({});
        abortAllTitleDownloads();
    }

    void parsesTheDescription_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("rest");
        QTest::newRow("grade and subject") << "<!-- 5:Matematika -->Pracovní list" << 5 << "Matematika"
                                           << "Pracovní list";
        QTest::newRow("nursery") << "<!-- -1:Matematika -->Pracovní list" << -1 << "Matematika" << "Pracovní list";
        // -1 is the lowest grade accepted. With -2 the grade falls back to 0, yet the subject is
        // still read and the comment still cut off.
        QTest::newRow("below the nursery") << "<!-- -2:Matematika -->Pracovní list" << 0 << "Matematika"
                                           << "Pracovní list";
        // Without a colon the comment is not a grade and subject at all, so the whole text stays
        // as the description, comment included.
        QTest::newRow("no colon") << "<!-- 5 Matematika -->Pracovní list" << 0 << ""
                                  << "<!-- 5 Matematika -->Pracovní list";
        // A colon counts only inside the comment. Here the first one stands behind the closing
        // mark, so the text is left whole just as without a colon.
        QTest::newRow("colon after the end") << "<!-- 5 -->a:b" << 0 << "" << "<!-- 5 -->a:b";
        QTest::newRow("plain") << "Pracovní list" << 0 << "" << "Pracovní list";
    }
    void parsesTheDescription()
    {
        QFETCH(QString, text);
        // 99 is expected by no row, so a parser that leaves the grade untouched fails even where
        // the right answer is 0.
        int grade = 99;
        QString subject, rest;
        parseTitleDescription(text, grade, subject, rest);
        QTEST(grade, "grade");
        QTEST(subject, "subject");
        QTEST(rest, "rest");
    }

    // The fixture list: asked under the signed-in teacher with "", "Y", "Y";
    // rows by grade (the nursery first, titles without a grade last), then
    // subject, then title; the "dvd_" prefix gone; the workbook not listed but
    // its sizes kept for the download dialog.
    void listsTheFixtureTitlesSorted()
    {
        RecordingTitleIndexHost host;
        bool loaded = false;
        auto catalogue = open(loaded);
        QVERIFY(loaded);
        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("getAllTitles"));
        // Exactly one call: the log was cleared in init(), so a second request for the same list
        // would show here.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].arguments, (QList<QByteArray>{QByteArray(), "Y", "Y"}));
        QCOMPARE(calls[0].login, fixture::teacher.login);
        // The comparison covers the order as well. The nursery title has grade -1 and leads, and
        // the last two have no grade; the workbook cestina3_ps must be missing from the list.
        QCOMPARE(paths(*catalogue), (QStringList{"skolka/skolka", "cestina3/cestina3", "matematika5/matematika5",
                                                 "priroda/priroda", "webovy/webovy"}));
        const TitleCatalogData *math = catalogue->record(2);
        QCOMPARE(math->grade, 5);
        QCOMPARE(math->subject, QStringLiteral("Matematika"));
        QCOMPARE(math->description, QStringLiteral("Pracovní list"));
        QCOMPARE(math->promoText, QStringLiteral("Novinka"));
        QCOMPARE(math->codeKey, QStringLiteral("Mat"));
        // The grade label turns -1 into "MŠ" and 5 into "5.", and stays empty for a title without
        // a grade.
        QCOMPARE(catalogue->record(0)->label(2)->text(), QStringLiteral("MŠ"));
        QCOMPARE(math->label(2)->text(), QStringLiteral("5."));
        QCOMPARE(catalogue->record(3)->label(2)->text(), QString());
        // The workbook has no row, but reading the list must still have stored its sizes under its
        // own key, where the download dialog looks them up.
        QCOMPARE(titleDownloadParams(QStringLiteral("cestina3_ps")).databaseSize, qint64(111));
        QCOMPARE(titleDownloadParams(QStringLiteral("matematika5")).fullBytes, qint64(20000000));
    }

    void emptyReplyGivesAnEmptyCatalogue()
    {
        // An empty reply is a valid list with no titles: loading succeeds without a message. This
        // is what separates it from the broken replies below, which refuse the catalogue.
        installCatalogueAnswer(*m_standIn, QByteArray());
        MessageBoxRecorder boxes;
        bool loaded = false;
        auto catalogue = open(loaded);
        QVERIFY(loaded);
        QCOMPARE(catalogue->recordCount(), 0);
        QCOMPARE(catalogue->view()->model()->rowCount(), 0);
        QVERIFY(boxes.texts.isEmpty());
    }

    void refusesABrokenReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // A record that passes all the checks. Rows that join it to a bad one with "#" show that a
        // single bad record refuses the whole list, whether it comes first or last.
        const QByteArray good = catalogue::record(QStringLiteral("abc/abc.txt"), QStringLiteral("A"), QString());
        QByteArray twelve = good;
        // Cuts from the last separator to the end, which drops one field and its separator. With
        // "a|b|c" the size is 5 and the last separator at 3, so 2 characters go and "a|b" is left.
        twelve.chop(twelve.size() - twelve.lastIndexOf('|'));
        QTest::newRow("twelve fields") << twelve + "#" + good;
        // The only slash is the first character, so there is no folder name before it.
        QTest::newRow("no slash after the start") << catalogue::record(QStringLiteral("/abcdef.txt"), "A", "");
        // Here the folder is there but nothing stands between the slash and the extension.
        QTest::newRow("path ends in a slash") << good + "#" + catalogue::record(QStringLiteral("abc/.txt"), "A", "");
        // The extension is taken as three letters with a dot before them. In "abc/x.zt" the fourth
        // character from the end is "x", not a dot.
        QTest::newRow("no dot before the extension") << catalogue::record(QStringLiteral("abc/x.zt"), "A", "");
        // The date has eight digits but starts with 1. The next row starts rightly with 2 and is
        // one digit short, so each of the two rules is tried alone.
        QTest::newRow("date from 1") << catalogue::record(QStringLiteral("abc/x.txt"), "A", "", "19990101");
        QTest::newRow("seven digits") << catalogue::record(QStringLiteral("abc/x.txt"), "A", "", "2024010");
        QTest::newRow("flag 2") << catalogue::record(QStringLiteral("abc/x.txt"), "A", "", "20240101", "2");
        QTest::newRow("flag x") << catalogue::record(QStringLiteral("abc/x.txt"), "A", "", "20240101", "x");
    }
    void refusesABrokenReply()
    {
        QFETCH(QByteArray, reply);
        installCatalogueAnswer(*m_standIn, reply);
        MessageBoxRecorder boxes;
        // Starts as true, so the check below proves that the constructor itself reported the
        // failure.
        bool loaded = true;
        auto catalogue = open(loaded);
        QVERIFY(!loaded);
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba")});
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Data vrácená serverem mají neznámý formát.")});
    }

    // The web service's status text with markup shows as typed and reads no
    // picture of the user's.
    void serviceTextShowsAsTyped()
    {
        // The probe supplies a text with markup that refers to a picture, and records how the
        // message box shows it and whether the picture is opened.
        ServerTextProbe probe;
        QVERIFY(probe.isValid());
        m_standIn->setFault(WebServiceStandIn::Fault::ErrorStatus);
        m_standIn->setErrorStatusText(probe.text().toUtf8());
        bool loaded = true;
        {
            // The box is modal and holds up the constructor of the catalogue, so the answerer must
            // exist before open() is called. The block ends both of them before the results are
            // checked.
            ModalAnswerer answerer(probe.answer());
            answerer.setRepeat(true);
            auto catalogue = open(loaded);
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba")});
        }
        m_standIn->setErrorStatusText("bad");
        QVERIFY(!loaded);
        QCOMPARE(probe.texts, QStringList{QStringLiteral("Server vrátil chybu: ") + probe.text()});
        // Plain text format is what keeps the markup from being interpreted; the picture count
        // after it confirms that nothing was loaded.
        QCOMPARE(probe.formats, QList<int>{int(Qt::PlainText)});
        QCOMPARE(probe.pictureOpens(), 0);
    }

    void searchesWithoutDiacritics()
    {
        RecordingTitleIndexHost host;
        bool loaded = false;
        auto catalogue = open(loaded);
        QVERIFY(loaded);
        catalogue->show();
        auto *pattern = catalogue->findChild<QLineEdit *>(QStringLiteral("searchPattern"));
        auto *search = catalogue->findChild<QPushButton *>(QStringLiteral("butSearch"));
        QVERIFY(pattern && search);
        // Filtering hides table rows and leaves the records alone, so recordCount() stays at 5.
        // What the user sees has to be read from the hidden state of row 4 * k + 1 of each record.
        auto visible = [&] {
            QStringList list;
            for (int k = 0; k < catalogue->recordCount(); ++k)
                if (!catalogue->view()->isRowHidden(4 * k + 1))
                    list << catalogue->record(k)->path;
            return list;
        };
        pattern->setText(QStringLiteral("cestina"));
        search->click();
        QCOMPARE(visible(), QStringList{QStringLiteral("cestina3/cestina3")});
        // The promotion text is searched too.
        pattern->setText(QStringLiteral("NOVINKA"));
        // The promotion text is "Novinka", so this match also shows that upper and lower case do
        // not matter.
        search->click();
        QCOMPARE(visible(), QStringList{QStringLiteral("matematika5/matematika5")});
        pattern->clear();
        search->click();
        // An empty pattern brings back all five titles, including those hidden by the two searches
        // before.
        QCOMPARE(visible().size(), 5);
    }

    // A web title opens the web reader and is never downloaded; a title on
    // disk is "Volby"; one the index lists is "Otevřít" for a teacher and
    // "Volby" for a pupil; the rest "Stáhnout".
    void actionButtonsFollowWhatIsThere_data()
    {
        QTest::addColumn<bool>("pupil");
        QTest::newRow("teacher") << false;
        QTest::newRow("pupil") << true;
    }
    void actionButtonsFollowWhatIsThere()
    {
        QFETCH(bool, pupil);
        QDir().mkpath(dataDocumentsPath() + QStringLiteral("priroda"));
        // The title must be on disk before the index is built, as that is what makes the index
        // list it.
        writeEmptyDocument(dataDocumentsPath() + QStringLiteral("priroda/priroda.zt"), QStringLiteral("Příroda"));
        RecordingTitleIndexHost host;
        host.studentUser = pupil;
        // The catalogue receives the address of this pointer, not the index itself. Both the
        // variable and the index must therefore outlive the catalogue, which the end of the test
        // sees to.
        ShowDocIndex *index = new ShowDocIndex(false, nullptr, QString());
        bool loaded = false;
        auto catalogue = open(loaded, &index);
        QVERIFY(loaded);
        QUrl opened;
        // Catches the address instead of starting a browser. Returning true reports it as opened.
        setSystemUrlHandlerForTest([&opened](const QUrl &url) {
            opened = url;
            return true;
        });
        catalogue->show();
        // The texts of the row buttons carry three spaces on each side, so they are compared with
        // them. From here on the name open means this text and hides the method of the same name.
        const QString open = QStringLiteral("   Otevřít   ");
        QCOMPARE(buttonText(*catalogue, QStringLiteral("priroda/priroda")),
                 pupil ? QStringLiteral("   Volby   ") : open);
        // The web title reads "Otevřít" for teacher and pupil alike, unlike the title on disk
        // above.
        QCOMPARE(buttonText(*catalogue, QStringLiteral("webovy/webovy")), open);
        QCOMPARE(buttonText(*catalogue, QStringLiteral("cestina3/cestina3")), QStringLiteral("   Stáhnout   "));
        catalogue->rowButton(recordOf(*catalogue, QStringLiteral("webovy/webovy")))->click();
        QVERIFY(waitUntil([&] { return opened.isValid(); }));
        // The host comes from textbookSiteHost in the settings written by initTestCase(), and the
        // title's path gets its .zt extension added.
        QCOMPARE(opened.toString(), QStringLiteral("https://ucebnice.example/tavik/?opentitle=webovy/webovy.zt"));
        // An empty registry and a missing folder together show that the click led to the reader
        // alone and began no download.
        QVERIFY(titleDownloadRegistry().isEmpty());
        QVERIFY(!QFileInfo::exists(dataDocumentsPath() + QStringLiteral("webovy")));
        // The catalogue goes first, because it was given the address of the pointer to the index.
        catalogue.reset();
        delete index;
    }

    // A failed download shows the retry text with its error; one that has
    // finished shows "Nainstalováno" and leaves the registry.
    void showsFailedAndFinishedDownloads()
    {
        RecordingTitleIndexHost host;
        bool loaded = false;
        auto catalogue = open(loaded);
        QVERIFY(loaded);
        catalogue->show();
        // The server has no "cestina3" database: the download fails.
        QString error;
        QFile *tmp = openTitleTmpFile(error, dataDocumentsPath() + QStringLiteral("cestina3/cestina3.zt.tmp"), false,
                                      nullptr);
        QVERIFY2(tmp, qPrintable(error));
        TitleFilesInfo list(QByteArray("cestina3/cestina3.zt"), 5000);
        list.inHome = false;
        auto *failed = new TitleCatalogTitleDownload(QStringLiteral("cestina3"), tmp, list, false, 2, false, true);
        // 0x1004 is the state in which a failed download comes to rest. The request passes the
        // relay without a fault and nginx has no such file, so the failure is a real answer of the
        // server.
        QVERIFY(waitUntil([failed] { return failed->state() == 0x1004; }));
        QString failure;
        // Called with a string, state() also fills in the error text. It is the same text the tool
        // tip has to show.
        failed->state(&failure);
        QVERIFY(!failure.isEmpty());
        // The tests ask for the refresh themselves, so the checks do not depend on when the
        // catalogue would next update its rows.
        catalogue->updateRowWidgets();
        QPushButton *retry = catalogue->rowButton(recordOf(*catalogue, QStringLiteral("cestina3/cestina3")));
        QVERIFY(retry);
        QCOMPARE(retry->text(), QStringLiteral("   Chyba stahování, zkusit znovu   "));
        // The failure as it stands, whatever it holds.
        QCOMPARE(titlecatalogueToolTipText(retry->toolTip()), failure);
        const QModelIndex cell =
            catalogue->view()->model()->index(4 * recordOf(*catalogue, QStringLiteral("cestina3/cestina3")) + 1, 7);
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

        // With no file to write and no bytes to fetch, the download has nothing to do and ends in
        // state 0 by itself.
        auto *finished = new TitleCatalogTitleDownload(QStringLiteral("skolka"), nullptr,
                                                       TitleFilesInfo(QByteArray("skolka/x.zt"), 0), false, 0, false,
                                                       true);
        QVERIFY(waitUntil([finished] { return finished->state() == 0; }));
        catalogue->updateRowWidgets();
        // A finished title has no button any more. Its text is then in the cell of the table,
        // which is why actionText() is used here and not buttonText().
        QVERIFY(!catalogue->rowButton(recordOf(*catalogue, QStringLiteral("skolka/skolka"))));
        QCOMPARE(actionText(*catalogue, QStringLiteral("skolka/skolka")), QStringLiteral("Nainstalováno"));
        // The finished download must also have left the registry, or the title would count as
        // still on its way.
        QVERIFY(!findRunningTitleDownload(QStringLiteral("skolka")));
    }

    // The notice on closing counts the active downloads only.
    void noticesActiveDownloadsOnClose()
    {
        RecordingTitleIndexHost host;
        bool loaded = false;
        auto catalogue = open(loaded);
        QVERIFY(loaded);
        catalogue->show();
        FaultRelay::Faults never;
        never.neverAnswer = true;
        // The fault keeps the download active through both closings. Without it the request would
        // fail at once, as the server has no such database, and there would be nothing to give
        // notice of.
        m_relay->setFaults(QStringLiteral("/documents/skolka/skolka.zt"), never);
        QString error;
        QFile *tmp = openTitleTmpFile(error, dataDocumentsPath() + QStringLiteral("skolka/skolka.zt.tmp"), false,
                                      nullptr);
        QVERIFY2(tmp, qPrintable(error));
        TitleFilesInfo list(QByteArray("skolka/skolka.zt"), 5000);
        list.inHome = false;
        auto *running = new TitleCatalogTitleDownload(QStringLiteral("skolka"), tmp, list, false, 2, false, true);
        QVERIFY(running->isActive());
        {
            // Each closing has a recorder of its own in its own block, so the notice of the first
            // cannot be counted with the second.
            MessageBoxRecorder boxes;
            catalogue->close();
            QCOMPARE(boxes.titles, QStringList{QStringLiteral("Probíhá stahování")});
            QCOMPARE(boxes.texts, QStringList{QStringLiteral("Stahování titulu bude pokračovat na pozadí.")});
        }
        // Paused: no notice.
        QVERIFY(running->togglePause());
        QVERIFY(running->state() & TitleCatalogTitleDownload::Paused);
        catalogue->show();
        {
            MessageBoxRecorder boxes;
            catalogue->close();
            QVERIFY(boxes.texts.isEmpty());
        }
    }

    // A title that got on its way while the dialog was open is not started
    // twice: the warning, and the running download stays.
    void refusesASecondDownloadOfTheTitle()
    {
        RecordingTitleIndexHost host;
        // Reports 2 to the power of 40 bytes, one TiB, as free, so the dialog does not depend on
        // the disk of the machine. The hook is global and is taken off at the end of the test.
        DownloadTitle2::setFreeDiskBytesForTest([](const QString &) { return qint64(1) << 40; });
        bool loaded = false;
        auto catalogue = open(loaded);
        QVERIFY(loaded);
        catalogue->show();
        FaultRelay::Faults never;
        never.neverAnswer = true;
        m_relay->setFaults(QStringLiteral("/documents/matematika5/matematika5.zt"), never);
        TitleCatalogTitleDownload *running = nullptr;
        bool answered = false;
        QTimer answer;
        // The click on the row's button below opens the dialog, which may not return until it is
        // answered. The timer runs inside the dialog's event loop and plays the user: it looks
        // every 10 ms until the visible dialog with the right title turns up.
        connect(&answer, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<DownloadTitle2 *>(w);
                if (!dialog || !dialog->isVisible() || dialog->windowTitle() != QStringLiteral("Stáhnout titul"))
                    continue;
                // Stopped before anything else, because the click on the dialog's button can run
                // another event loop in which the timer would fire again.
                answer.stop();
                QString error;
                QFile *tmp = openTitleTmpFile(
                    error, dataDocumentsPath() + QStringLiteral("matematika5/matematika5.zt.tmp"), false, nullptr);
                TitleFilesInfo list(QByteArray("matematika5/matematika5.zt"), 5000);
                list.inHome = false;
                // This is the point of the test: the same title gets on its way after the dialog
                // has opened and before its button is pressed, so the check made on opening could
                // not have seen it.
                running = new TitleCatalogTitleDownload(QStringLiteral("matematika5"), tmp, list, false, 2, false,
                                                        true);
                dialog->findChild<QPushButton *>(QStringLiteral("butDownload"))->click();
                answered = true;
                return;
            }
        });
        answer.start(10);
        MessageBoxRecorder boxes;
        QPushButton *button = catalogue->rowButton(recordOf(*catalogue, QStringLiteral("matematika5/matematika5")));
        QVERIFY(button);
        button->click();
        QVERIFY(waitUntil([&] { return !boxes.titles.isEmpty(); }));
        // Shows that the warning came from the dialog's button and not from an earlier refusal
        // that never opened the dialog.
        QVERIFY(answered);
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Stahování už probíhá")});
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Stahování tohoto titulu už probíhá.")});
        // The registry still gives the very same object, so the refused attempt neither replaced
        // nor stopped it.
        QCOMPARE(findRunningTitleDownload(QStringLiteral("matematika5")), running);
        QVERIFY(running->isActive());
        DownloadTitle2::setFreeDiskBytesForTest({});
    }

    // The retry of a failed download starts a new download in its place:
    // the failed one does not count as running.
    void retriesAFailedDownload()
    {
        RecordingTitleIndexHost host;
        DownloadTitle2::setFreeDiskBytesForTest([](const QString &) { return qint64(1) << 40; });
        bool loaded = false;
        auto catalogue = open(loaded);
        QVERIFY(loaded);
        catalogue->show();
        const QString key = QStringLiteral("matematika5");
        const QString tmpPath = dataDocumentsPath() + QStringLiteral("matematika5/matematika5.zt.tmp");
        // The server has no "matematika5" database: the first download fails.
        QString error;
        TitleFilesInfo list(QByteArray("matematika5/matematika5.zt"), 5000);
        list.inHome = false;
        // The retry deletes this download. A QPointer turns null when that happens, which makes
        // the replacement visible and avoids touching a deleted object.
        QPointer<TitleCatalogTitleDownload> failed =
            new TitleCatalogTitleDownload(key, openTitleTmpFile(error, tmpPath, false, nullptr), list, false, 2, false,
                                          true);
        QVERIFY(waitUntil([&] { return failed && failed->state() == 0x1004; }));
        catalogue->updateRowWidgets();
        QPushButton *retry = catalogue->rowButton(recordOf(*catalogue, QStringLiteral("matematika5/matematika5")));
        QVERIFY(retry);
        QCOMPARE(retry->text().trimmed(), QStringLiteral("Chyba stahování, zkusit znovu"));

        FaultRelay::Faults never;
        never.neverAnswer = true;
        // Set only now, after the first download has failed on a real answer. The second one then
        // hangs instead of failing too, so it can be found active.
        m_relay->setFaults(QStringLiteral("/documents/matematika5/matematika5.zt"), never);
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<DownloadTitle2 *>(w);
                if (!dialog || !dialog->isVisible() || dialog->windowTitle() != QStringLiteral("Stáhnout titul"))
                    continue;
                answer.stop();
                dialog->findChild<QPushButton *>(QStringLiteral("butDownload"))->click();
                return;
            }
        });
        answer.start(10);
        MessageBoxRecorder boxes;
        retry->click();
        // Null means that the failed download was deleted to make room for the new one. The empty
        // list of boxes after it shows that no warning about a running download came up.
        QVERIFY(waitUntil([&] { return failed.isNull(); }));
        QVERIFY(boxes.titles.isEmpty());
        TitleCatalogTitleDownload *again = findRunningTitleDownload(key);
        QVERIFY(again);
        QVERIFY(again->isActive());
        DownloadTitle2::setFreeDiskBytesForTest({});
    }

    void scalesIcons()
    {
        IconReceiver owner;
        QPixmap wide, small, huge;
        {
            // The limits are 1000 wide and 65 high. The width decides for the 2000 x 100 picture:
            // halved it is 1000 x 50, and 50 is within 65. The 40 x 40 one is inside both limits
            // and is not enlarged.
            TitleCatalogIconDownload a(&owner, &wide, QStringLiteral("cestina3/index.png"), 1000, 65, 1, 1, nullptr);
            TitleCatalogIconDownload b(&owner, &small, QStringLiteral("skolka/index.png"), 1000, 65, 2, 1, nullptr);
            TitleCatalogIconDownload c(&owner, &huge, QStringLiteral("velka/index.png"), 1000, 65, 3, 1, nullptr);
            // The oversized icon sends no notice, so its end can only be seen by its no longer
            // running; waiting for a third notice would run into the time limit.
            QVERIFY(waitUntil([&] { return owner.ids.size() >= 2 && !c.isRunning(); }));
            // A little more time lets a wrong third notice arrive before the notices are counted.
            QTest::qWait(50);
        }
        QCOMPARE(wide.size(), QSize(1000, 50));
        QCOMPARE(small.size(), QSize(40, 40));
        // Above 4 MiB the reply is dropped and nobody is told.
        QVERIFY(huge.isNull());
        QCOMPARE(owner.ids.size(), 2);
        // The three downloads were destroyed at the end of the block, so a count above zero would
        // mean that a slot was not given back.
        QCOMPARE(TitleCatalogIconDownload::runningCount(), 0);
    }

    // Three at a time; the queue starts a higher priority first.
    void queuesIconsByPriority()
    {
        FaultRelay::Faults hold;
        // Holding back the answers keeps the first three downloads running, so the state of the
        // queue stays still while it is checked.
        hold.holdHeadUntilReleased = true;
        for (int k = 0; k < 6; ++k)
            m_relay->setFaults(QStringLiteral("/documents/q%1/index.png").arg(k), hold);
        IconReceiver owner;
        QPixmap icons[6];
        std::unique_ptr<TitleCatalogIconDownload> downloads[6];
        // The first three find free slots and start whatever their priority. Numbers 3 and 4 wait
        // with priority 1, and number 5, queued last, waits with priority 2.
        const quint8 priorities[6] = {0, 0, 0, 1, 1, 2};
        for (int k = 0; k < 6; ++k)
            downloads[k].reset(new TitleCatalogIconDownload(&owner, &icons[k], QStringLiteral("q%1/index.png").arg(k),
                                                            1000, 65, k, priorities[k], nullptr));
        QCOMPARE(TitleCatalogIconDownload::runningCount(), 3);
        QCOMPARE(TitleCatalogIconDownload::queuedCount(), 3);
        for (int k = 0; k < 3; ++k)
            QVERIFY(downloads[k]->isRunning());
        // The first one ends: the priority-2 icon, queued last, starts.
        downloads[0].reset();
        // Destroying a running download frees its slot and starts the next one within the same
        // call, so no waiting is needed. Priority 2 goes ahead of the two icons that were queued
        // earlier.
        QVERIFY(downloads[5]->isRunning());
        QVERIFY(!downloads[3]->isRunning() && !downloads[4]->isRunning());
        downloads[1].reset();
        // Between equal priorities the one queued first wins: 3 starts and 4 still waits.
        QVERIFY(downloads[3]->isRunning());
        QVERIFY(!downloads[4]->isRunning());
        // Released, the rest arrive and the last queued one follows.
        m_relay->clearFaults();
        // The faults were cleared before the release on purpose. Icon 4 sends its request only
        // after another has ended, and with the fault still set it would be held in its turn.
        m_relay->releaseHeld();
        QVERIFY(waitUntil([&] { return owner.ids.contains(4); }));
        QVERIFY(waitUntil([&] { return TitleCatalogIconDownload::runningCount() == 0; }));
        QCOMPARE(TitleCatalogIconDownload::queuedCount(), 0);
        // The icon that waited longest has really been loaded, not just counted off the queue.
        QCOMPARE(icons[4].size(), QSize(10, 10));
    }

    // The index: a server-only row fetches its icon; a running download
    // takes the row's button and a failed one shows its error; a title whose
    // download runs cannot be removed; closing with nothing open names the
    // download in the question.
    void indexFetchesTheIconOfAServerRow()
    {
        // The index's own request of the server's list brings no title here.
        installCatalogueAnswer(*m_standIn, QByteArray());
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        // Gives the index a server list by hand, with a single title that is not on disk.
        index->supplyStatusResult(true, statusRecord(QStringLiteral("cestina3/cestina3.zt"), QStringLiteral("Čeština")));
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        // Group 0 holds the titles on disk and group 1 the server's, so the title from the list is
        // looked for in the second group.
        QVERIFY(waitUntil([&] { return index->rowGroups().size() == 2; }));
        const ShowDocIndexData *server = index->rowGroups()[1].first();
        QVERIFY(server->isServerOnly());
        QVERIFY(waitUntil([&] { return !server->icon.isNull(); }));
        // The index uses smaller icons than the catalogue: the same 2000 pixel wide picture comes
        // down to 128.
        QCOMPARE(server->icon.width(), 128);
        // The column widens when the index hears of the icon, a turn later.
        QVERIFY(waitUntil([&] { return index->tableView()->columnWidth(0) >= 134; }));
        // The button is ready although the server's own list was empty.
        QVERIFY(index->findChild<QPushButton *>(QStringLiteral("butTitleCatalog"))->isEnabled());
    }

    // A server list of 150,001 titles (some 13 MiB): "Moje tituly" takes the
    // first titles up to its ceiling, says that the list was cut, and the
    // window answers all along (no turn of its event loop takes a second).
    void aHugeTitleListIsCut()
    {
        const int count = 150001;
        QByteArray reply;
        // Reserves about 90 bytes per record, some 13.5 MB, so the array need not be moved again
        // and again while it grows.
        reply.reserve(count * 90);
        for (int i = 0; i < count; ++i) {
            if (i)
                reply += '#';
            // The number is padded to six digits, so 999 gives "t000999". The order as text is
            // then the order as numbers, and the place of the cut can be checked by name.
            const QString folder = QStringLiteral("t%1").arg(i, 6, 10, QLatin1Char('0'));
            reply += catalogue::record(folder + QLatin1Char('/') + folder + QStringLiteral(".txt"),
                                       QStringLiteral("Titul %1").arg(i), QStringLiteral("<!-- 3:Matematika -->Sešit"));
        }
        // Guards the test itself: if the records became shorter, the reply might no longer be
        // large enough to try anything.
        QVERIFY(reply.size() > 12 * 1024 * 1024);
        installCatalogueAnswer(*m_standIn, reply);
        MessageBoxRecorder boxes;
        RecordingTitleIndexHost host;
        // The probe: a 50 ms timer counts the turns of the event loop that
        // kept it waiting a second or more.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        int stalls = 0;
        QTimer probe;
        probe.setInterval(50);
        // The timer shares the event loop with the window. When one turn takes long, the next tick
        // comes late, and a gap of 1000 ms or more since the last one counts as a stall.
        connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            if (now - last >= 1000)
                ++stalls;
            last = now;
        });
        probe.start();
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        const QString said = QStringLiteral("Seznam titulů ze serveru je delší než 1000 titulů. Zobrazuje se jen "
                                            "jeho začátek.");
        QVERIFY(waitUntil([&] { return boxes.texts.contains(said); }, 120000));
        // Some further turns are let through, so that a stall right after the message is still
        // measured.
        QTest::qWait(300);
        probe.stop();
        QStringList folders;
        // Starts at 1 to leave out group 0, the titles on disk, and gathers only what came from
        // the server.
        for (int g = 1; g < index->rowGroups().size(); ++g) {
            for (const ShowDocIndexData *row : index->rowGroups().at(g))
                folders << row->folderName;
        }
        QCOMPARE(folders.size(), 1000);
        QVERIFY(folders.contains(QStringLiteral("t000000")));
        // The ceiling is 1000 titles counted from 0, so t000999 is the last one taken and t001000
        // the first one left out.
        QVERIFY(folders.contains(QStringLiteral("t000999")));
        QVERIFY(!folders.contains(QStringLiteral("t001000")));
        QCOMPARE(stalls, 0);

        // The catalogue reads as much and says the same.
        boxes.texts.clear();
        bool loaded = false;
        auto catalogue = open(loaded);
        QVERIFY(loaded);
        QCOMPARE(catalogue->recordCount(), 1000);
        // The texts were cleared before, so this also proves that the catalogue gives its message
        // exactly once.
        QCOMPARE(boxes.texts, QStringList{said});
    }

    void indexFollowsTheDownloads()
    {
        // The index's own request of the server's list brings no title here.
        installCatalogueAnswer(*m_standIn, QByteArray());
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        index->supplyStatusResult(true, statusRecord(QStringLiteral("cestina3/cestina3.zt"), QStringLiteral("Čeština")));
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QVERIFY(waitUntil([&] { return index->rowGroups().size() == 2; }));
        QAbstractItemModel *model = index->tableView()->model();
        // Looks the button up again at each call, because refreshing the rows may remove or
        // replace it and a kept pointer would then be stale. In the index the button sits inside a
        // holder widget in column 5.
        auto button = [&]() -> QPushButton * {
            // The server's title is the only row: table row 0.
            auto *holder = qobject_cast<CenterWidget *>(index->tableView()->indexWidget(model->index(0, 5)));
            return holder ? qobject_cast<QPushButton *>(holder->widget()) : nullptr;
        };
        // The button has to be there first, or its absence during the download would prove
        // nothing.
        QVERIFY(waitUntil([&] { return button() != nullptr; }));
        TitleCatalogTitleDownload *running = stalledDownload(QStringLiteral("cestina3"));
        QVERIFY(running);
        index->refreshRowWidgets();
        QVERIFY(!button());
        // The stalled download is stopped and cleared away before another is made with the same
        // key and the same temporary file.
        abortAllTitleDownloads();
        QCoreApplication::processEvents();
        // The server has no "cestina3" database now: the download fails.
        m_relay->clearFaults();
        QString error;
        QFile *tmp = openTitleTmpFile(error, dataDocumentsPath() + QStringLiteral("cestina3/cestina3.zt.tmp"), false,
                                      nullptr);
        TitleFilesInfo list(QByteArray("cestina3/cestina3.zt"), 5000);
        list.inHome = false;
        auto *failed = new TitleCatalogTitleDownload(QStringLiteral("cestina3"), tmp, list, false, 2, false, true);
        QVERIFY(waitUntil([failed] { return failed->state() == 0x1004; }));
        QString failure;
        failed->state(&failure);
        index->refreshRowWidgets();
        QVERIFY(button());
        QCOMPARE(button()->text(), QStringLiteral("Chyba stahování, zkusit znovu"));
        // The error on the index button must be the download's own text, as it is on the button of
        // the catalogue.
        QCOMPARE(titlecatalogueToolTipText(button()->toolTip()), failure);
        QCOMPARE(model->index(0, 5).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    }

    void indexRefusesToRemoveATitleBeingDownloaded()
    {
        QDir().mkpath(dataDocumentsPath() + QStringLiteral("skolka"));
        writeEmptyDocument(dataDocumentsPath() + QStringLiteral("skolka/skolka.zt"), QStringLiteral("Školka"));
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        // value(0) gives an empty group when there is none, so a missing title fails this check
        // instead of reading past the end on the next line.
        QCOMPARE(index->rowGroups().value(0).size(), 1);
        ShowDocIndexData *row = index->rowGroups()[0].first();
        TitleCatalogTitleDownload *running = stalledDownload(QStringLiteral("skolka"));
        QVERIFY(running && running->isActive());
        MessageBoxRecorder boxes;
        QVERIFY(!index->canDeleteTitle(row));
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Probíhá stahování")});
        QCOMPARE(boxes.texts,
                 QStringList{QStringLiteral("Titul nelze smazat, protože probíhá stahování jeho pracovního sešitu.")});
        abortAllTitleDownloads();
        QCoreApplication::processEvents();
        boxes.texts.clear();
        // The same row can be removed once the download is gone: the refusal depends on what is
        // running at the moment and is not kept in the row.
        QVERIFY(index->canDeleteTitle(row));
        QVERIFY(boxes.texts.isEmpty());
    }

    void indexWaitsForTheUpdateBeforeFetchingFiles()
    {
        // "Volby" of an installed title whose update downloads: the teacher is told
        // to wait, and no download dialog opens over the update's folder.
        QDir().mkpath(dataDocumentsPath() + QStringLiteral("skolka"));
        writeEmptyDocument(dataDocumentsPath() + QStringLiteral("skolka/skolka.zt"), QStringLiteral("Školka"));
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        QCOMPARE(index->rowGroups().value(0).size(), 1);
        ShowDocIndexData *row = index->rowGroups()[0].first();
        // Puts the row directly into the state of a running update, so the test needs no real
        // update from the server.
        row->state = 0x4000;
        MessageBoxRecorder boxes;
        index->downloadTitleRow(0, 0);
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Probíhá aktualizace")});
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Počkejte, prosím, až doběhne aktualizace.")});
        // Neither a download nor a dialog may follow the message, as both would work in the folder
        // that the update is writing to.
        QVERIFY(!findRunningTitleDownload(QStringLiteral("skolka")));
        QVERIFY(!qobject_cast<QDialog *>(QApplication::activeModalWidget()));
    }

    void indexRetriesAFailedDownloadOfAnInstalledTitle()
    {
        // An installed title whose fetch of missing files failed: its button
        // "Chyba stahování, zkusit znovu" opens "Stáhnout titul" at once, and the
        // failed download gives way to the new one (no "already running").
        QDir().mkpath(dataDocumentsPath() + QStringLiteral("skolka"));
        writeEmptyDocument(dataDocumentsPath() + QStringLiteral("skolka/skolka.zt"), QStringLiteral("Školka"));
        installCatalogueAnswer(*m_standIn, QByteArray());
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        index->supplyStatusResult(true, QString());
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QString error;
        // The title itself is on disk; what fails is a further file of it that the server does not
        // have. The download is still registered under the title's key, so it shows on the title's
        // row.
        QFile *tmp = openTitleTmpFile(error, dataDocumentsPath() + QStringLiteral("skolka/chybi.zt.tmp"), false,
                                      nullptr);
        QVERIFY(tmp);
        TitleFilesInfo missing(QByteArray("skolka/chybi.zt"), 5000);
        missing.inHome = false;
        auto *failed = new TitleCatalogTitleDownload(QStringLiteral("skolka"), tmp, missing, false, 2, false, true);
        QVERIFY(waitUntil([failed] { return failed->state() == 0x1004; }));
        // Read while the failed download still exists, because the retry deletes it and the title
        // is needed for the last check.
        const QString failureTitle = failed->errorTitle();
        QPointer<TitleCatalogTitleDownload> failedDownload(failed);
        index->refreshRowWidgets();
        QAbstractItemModel *model = index->tableView()->model();
        auto *holder = qobject_cast<CenterWidget *>(index->tableView()->indexWidget(model->index(0, 5)));
        QPushButton *retry = holder ? qobject_cast<QPushButton *>(holder->widget()) : nullptr;
        QVERIFY(retry);
        QCOMPARE(retry->text(), QStringLiteral("Chyba stahování, zkusit znovu"));

        MessageBoxRecorder boxes;
        bool dialogSeen = false;
        QTimer answer;
        answer.setInterval(20);
        // Accepts the dialog from within its own event loop. The timer keeps running, so a dialog
        // that opens a few turns later is still answered.
        connect(&answer, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<DownloadTitle2 *>(QApplication::activeModalWidget())) {
                dialogSeen = true;
                dialog->accept();
            }
        });
        answer.start();
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return dialogSeen; }));
        // The new download took the failed one's place in the registry.
        QVERIFY(waitUntil([&] { return failedDownload.isNull(); }));
        // The old download is gone and the key is taken again, so the one found here must be the
        // new one.
        QVERIFY(findRunningTitleDownload(QStringLiteral("skolka")));
        answer.stop();
        QVERIFY2(!boxes.titles.contains(QStringLiteral("Stahování už probíhá")), "the retry was refused");
        QVERIFY2(!boxes.titles.contains(failureTitle), "the error came in a box before the retry");
    }

    void indexOpensTheFirstMissingWorkbookFirst()
    {
        // "Volby" of an installed title whose workbook is missing and whose
        // place cannot be written (a file stands where its folder would go):
        // the teacher is offered authoring into the home folder at once,
        // before any download starts.
        QDir().mkpath(dataDocumentsPath() + QStringLiteral("skolka"));
        const QString database = dataDocumentsPath() + QStringLiteral("skolka/skolka.zt");
        writeEmptyDocument(database, QStringLiteral("Školka"));
        {
            // The connection has its own name to keep clear of those of the program. The block
            // destroys the query and the database object before the connection is removed, as Qt
            // requires.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wbfixture"));
            db.setDatabaseName(database);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Links a workbook to the installed title. Its file is nowhere on disk, which makes it
            // the missing one to be offered.
            QVERIFY(q.exec(QStringLiteral("update documents set assoc_zt_file = 'documents/sesitk/sesitk_PS.zt'")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("wbfixture"));
        // A plain file takes the name that the workbook's folder would need, so creating that
        // folder must fail.
        titlecatalogueWrite(dataDocumentsPath() + QStringLiteral("sesitk"), "not a folder");
        // The server has a file list for both the title and the workbook, so the dialog has
        // something to offer before the folder turns out to be unusable.
        titlecatalogueWrite(m_www + QStringLiteral("/documents/skolka/skolka.files"), "skolka/skolka.zt 1/1000\n");
        titlecatalogueWrite(m_www + QStringLiteral("/documents/sesitk/sesitk_PS.files"),
                            "sesitk/sesitk_PS.zt 1/2000\n");
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        QCOMPARE(index->rowGroups().value(0).size(), 1);
        DownloadTitle2::setFreeDiskBytesForTest([](const QString &) { return qint64(1) << 40; });
        MessageBoxRecorder boxes;
        bool accepted = false;
        QTimer answer;
        answer.setInterval(20);
        // Waits until the button is enabled and the workbook is offered and ticked, since the
        // dialog may open before it has all its data. The accepted flag makes sure that the button
        // is pressed only once.
        connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<DownloadTitle2 *>(QApplication::activeModalWidget());
            auto *button = dialog ? dialog->findChild<QPushButton *>(QStringLiteral("butDownload")) : nullptr;
            if (!button || dialog->windowTitle() != QStringLiteral("Stáhnout titul") || !button->isEnabled())
                return;
            // The workbook is offered, ticked under "Pracovní sešity:".
            auto *workbooks = dialog->findChild<QCheckBox *>(QStringLiteral("cbAssoc"));
            if (workbooks && workbooks->isVisible() && workbooks->isChecked() && !accepted) {
                accepted = true;
                button->click();
            }
        });
        answer.start();
        index->downloadTitleRow(0, 0);
        answer.stop();
        DownloadTitle2::setFreeDiskBytesForTest({});
        // On failure the titles of the boxes shown are printed, which tells what came up in place
        // of the expected dialog.
        QVERIFY2(accepted, qPrintable(boxes.titles.join(QLatin1Char(','))));
        QVERIFY2(boxes.titles.contains(QStringLiteral("Tvorba do domovské složky")),
                 qPrintable(boxes.titles.join(QLatin1Char(','))));
        // Yes switched authoring into the home folder; nothing was started here.
        QVERIFY(prefs().flag(PrefCreateItemInHome));
        QVERIFY(!findRunningTitleDownload(QStringLiteral("skolka")));
        // init() does not reset this preference, so it is switched off again here for the tests
        // that follow.
        prefs().setFlag(PrefCreateItemInHome, false);
    }

    void indexCloseQuestionNamesTheDownload()
    {
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        TitleCatalogTitleDownload *running = stalledDownload(QStringLiteral("skolka"));
        QVERIFY(running);
        MessageBoxRecorder boxes;
        // No document is open, so the question says that none was chosen and adds the warning
        // about the download. Returning true means that the closing was confirmed.
        QVERIFY(index->confirmClose(nullptr));
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Ukončit?")});
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Nebyl vybrán žádný dokument.\nChcete aplikaci ukončit?\n\n"
                                                         "Pokud zavřete aplikaci, stahování titulu bude zrušeno.")});
        // Confirming must pass the quit on to the host, and only once.
        QCOMPARE(host.count(QStringLiteral("quitProgram")), 1);
    }

    void tabletSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("font");
        // The font is half the tool size, 64 to 32 and 128 to 64. The field does not follow that
        // rule, with 32 and 82, so both are given for each row.
        QTest::newRow("64") << 64 << 32 << "font-size: 32px";
        QTest::newRow("128") << 128 << 82 << "font-size: 64px";
    }
    void tabletSizes()
    {
        QFETCH(int, size);
        // The preferences are set before the catalogue is opened, so that it is built with the
        // tablet sizes. init() switches the flag off again before the next test.
        prefs().setFlag(PrefTabletOpt, true);
        prefs().tabletToolsSize = size;
        RecordingTitleIndexHost host;
        bool loaded = false;
        auto catalogue = open(loaded);
        QVERIFY(loaded);
        auto *pattern = catalogue->findChild<QLineEdit *>(QStringLiteral("searchPattern"));
        auto *search = catalogue->findChild<QPushButton *>(QStringLiteral("butSearch"));
        // Equal lower and upper limits mean that the height of the field is fixed.
        QTEST(pattern->minimumHeight(), "field");
        QTEST(pattern->maximumHeight(), "field");
        QTEST(search->styleSheet(), "font");
    }
};

// Supplies the main function. Classes with Q_OBJECT are declared in this source file itself, so
// the moc output has to be included after them.
ZT_TEST_MAIN(TestTitleCatalogue)
#include "tst_titlecatalogue.moc"
