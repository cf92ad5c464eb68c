// The update states of "Moje tituly" headless, against the web-service
// stand-in behind nginx (its version check answered per title by the test)
// and nginx serving the newer editions: the state and text of a row for each
// answer of the check, a title that may not be written, and the queue that
// downloads a newer database, hands it to the window host for the upgrade and
// reports; a failed download keeps the update offered.

#include "common/widgets/centerwidget.h"
#include "common/files/diskfull.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "net/service/chktitleupdatecall.h"
#include "net/service/fieldencoding.h"
#include "net/transport/netobjalter.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/recordinghost.h"
#include "support/recordingtitleindexhost.h"
#include "support/testca.h"
#include "support/smalldisk.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"
#include "document/content/titlefilesinfo.h"
#include "titles/download/registry.h"
#include "titles/download/titleupdatedownload.h"
#include "titles/index/showdocindex.h"
#include "titles/index/showdocindexform.h"
#include "titles/index/showtabindex.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtTest/QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>

using zt::ShowDocIndex;
using zt::ShowDocIndexData;
using zt::ShowTabIndex;
using zt::test::FixtureTitle;
using zt::test::ModalAnswerer;
using zt::test::RecordingTitleIndexHost;
using zt::test::TestEnv;
using zt::test::WebServiceStandIn;

namespace {

// The answers of the stand-in's version check, by title folder.
QMutex titleupdatesMutex;
QHash<QString, QByteArray> titleupdatesAnswers;

void titleupdatesAnswer(const QString &folder, const QByteArray &answer)
{
    QMutexLocker lock(&titleupdatesMutex);
    titleupdatesAnswers.insert(folder, answer);
}

// Sets or clears the immutable attribute, which holds even for root.
bool titleupdatesImmutable(const QString &path, bool on)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

// A status list record of 16 fields naming the title (so that its version may be asked).
QString titleupdatesRecord(const QString &path)
{
    QStringList f;
    for (int i = 0; i < 16; ++i)
        f << QString();
    f[0] = path;
    f[6] = path;
    return f.join(QLatin1Char('|'));
}

QString titleupdatesPlain(const ShowDocIndexData *row)
{
    if (row->statusLabel)
        return QTextDocumentFragment::fromHtml(row->statusLabel->text()).toPlainText();
    return QString();
}

QString titleupdatesButton(ShowDocIndex *index, const ShowDocIndexData *row)
{
    if (row->rowPositions.isEmpty())
        return QString();
    QTableView *view = index->tableView();
    if (auto *holder = qobject_cast<zt::CenterWidget *>(
            view->indexWidget(view->model()->index(2 * row->rowPositions.first(), 4))))
        if (auto *button = qobject_cast<QPushButton *>(holder->widget()))
            return button->text().trimmed();
    return QString();
}

// A host whose upgrade is recorded: the downloaded database and the list are
// kept, and the answer is what the test sets.
class UpgradeRecordingHost : public RecordingTitleIndexHost {
public:
    int result = 0;
    // The downloaded edition takes the installed database's place, as the
    // window's upgrade leaves it.
    bool install = false;
    QStringList upgraded;
    QList<QByteArray> databases;
    QString damagedPath;
    // Runs as the upgrade starts (another program that fills the disk meanwhile).
    std::function<void()> beforeUpgrade;
    bool openTitleForUpdate(const QString &path) override
    {
        calls << QStringLiteral("openTitleForUpdate");
        openPath = path;
        return true;
    }
    int upgradeOpenTitle(QFile *database, zt::TitleFilesInfo &) override
    {
        if (beforeUpgrade)
            beforeUpgrade();
        upgraded << openPath;
        // The download hands its file over still open.
        if (database && (database->isOpen() || database->open(QIODevice::ReadOnly)) && database->seek(0))
            databases << database->readAll();
        delete database;
        if (install && !databases.isEmpty()) {
            QFile installed(openPath);
            if (installed.open(QIODevice::WriteOnly | QIODevice::Truncate))
                installed.write(databases.last());
        }
        return result;
    }
    void reopenDocument(const QString &path, int) override
    {
        calls << QStringLiteral("reopenDocument");
        openPath = path;
    }
    void refreshPanelsAndPreviews() override { calls << QStringLiteral("refreshPanelsAndPreviews"); }
    // The answer of the window's trial write on the open title.
    bool damaged = false;
    bool openDocumentDamaged() override
    {
        calls << QStringLiteral("openDocumentDamaged");
        return damaged;
    }
};

} // namespace

class TestTitleUpdates : public QObject {
    Q_OBJECT

    QString m_www;
    QString m_documents;
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<zt::test::NginxServer> m_nginx;

    // A title of the documents folder, at the version (a workbook's file ends in "_ps.zt").
    FixtureTitle installTitle(const QString &folder, const QString &version, const QString &workbooks = QString(),
                              const QString &file = QString())
    {
        FixtureTitle title;
        title.folder = folder;
        title.file = file.isEmpty() ? folder + QStringLiteral(".zt") : file;
        title.name = folder;
        title.workbooks = workbooks;
        zt::test::makeFixtureDatabase(title, m_documents + title.relative(), version);
        return title;
    }

    // "atlas" installed at 2021-02-03, and its edition of 2030-01-23 10:45:12
    // on the server, which the check announces; that edition.
    FixtureTitle installAtlasWithNewerEdition()
    {
        FixtureTitle newA = installTitle(QStringLiteral("atlas"), QStringLiteral("2021-02-03"));
        QDir(m_www + QStringLiteral("/documents")).removeRecursively();
        zt::test::makeFixtureDatabase(newA, TestEnv::freshDir(QStringLiteral("editions")) + QStringLiteral("/a.zt"),
                                      QStringLiteral("2030-01-23 10:45:12"));
        zt::test::serveFixtureTitle(m_www, newA);
        titleupdatesAnswer(QStringLiteral("atlas"), "20300123#104512");
        return newA;
    }

    // "Aktualizovat vše" pressed once the check is done (its questions go to
    // the caller's answerer).
    static void pressUpdateAll(ShowDocIndex *index)
    {
        QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
        QTRY_VERIFY(index->form()->butActAll->isVisibleTo(index));
        QMetaObject::invokeMethod(index->form()->butActAll, "click", Qt::QueuedConnection);
    }

    // The index over the documents folder with every title listed by the server.
    void listAllTitles(ShowDocIndex *index)
    {
        QStringList records;
        for (const QString &folder : QDir(m_documents).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            records << titleupdatesRecord(folder + QLatin1Char('/') + folder + QStringLiteral(".zt"));
        index->supplyStatusResult(true, records.join(QLatin1Char('#')));
    }

    void showIndex(ShowTabIndex &tab)
    {
        listAllTitles(tab.index());
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
    }

    static ShowDocIndexData *rowOf(ShowDocIndex *index, const QString &folder)
    {
        for (ShowDocIndexData *row : index->rowGroups().value(0))
            if (row->folderName == folder)
                return row;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        zt::test::TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        m_standIn.reset(new WebServiceStandIn);
        QString error;
        QVERIFY2(m_standIn->startInOwnThread(&error), qPrintable(error));
        m_standIn->setAnswer(QStringLiteral("chkTitleListUpdate"), [](const WebServiceStandIn::Call &call) {
            QMutexLocker lock(&titleupdatesMutex);
            QList<QByteArray> answers;
            for (const QString &asked : zt::decodeTextList(call.arguments.value(0)))
                answers << titleupdatesAnswers.value(asked.section(QLatin1Char('/'), 0, 0));
            return zt::encodeFields(answers, 5);
        });
        m_nginx.reset(new zt::test::NginxServer(m_www));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                          + "\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
    }

    void init()
    {
        zt::setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        m_documents = zt::dataDocumentsPath();
        QDir().mkpath(m_documents);
        zt::setCurrentUser(zt::CurrentLogin());
        zt::ChkTitleUpdateCall::clearCacheForTest();
        zt::NetObjAlter::clearHostFailuresForTest();
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        QMutexLocker lock(&titleupdatesMutex);
        titleupdatesAnswers.clear();
    }

    void cleanup()
    {
        zt::abortAllTitleDownloads();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Installed 2021-02-03 (no time: midnight); the check's answer decides.
    void statesOfTheCheck_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("serviceDown");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("offered");
        QTest::newRow("newer") << QByteArray("20300123#104512") << false << 0x2000 << QString() << true;
        QTest::newRow("same day, later time") << QByteArray("20210203#000001") << false << 0x2000 << QString() << true;
        QTest::newRow("same") << QByteArray("20210203#000000") << false << 0x1A00 << "Aktuální" << false;
        QTest::newRow("older") << QByteArray("20200101#120000") << false << 0x1A00 << "Aktuální" << false;
        QTest::newRow("unknown") << QByteArray() << false << 0x1900 << "Aktuální" << false;
        QTest::newRow("malformed") << QByteArray("verze 2") << false << 0x1200
                                   << "Informace o nové verzi titulu přijatá ze serveru má neznámý formát." << false;
        QTest::newRow("service down") << QByteArray("20300123#104512") << true << 0x1100
                                      << "Ze serveru se nepodařilo získat informaci o nové verzi titulu." << false;
    }

    void statesOfTheCheck()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, serviceDown);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(bool, offered);
        installTitle(QStringLiteral("ucebnice"), QStringLiteral("2021-02-03"));
        titleupdatesAnswer(QStringLiteral("ucebnice"), answer);
        if (serviceDown)
            m_standIn->setFault(WebServiceStandIn::Fault::Status503);
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        showIndex(tab);
        ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
        ShowDocIndexData *row = rowOf(index, QStringLiteral("ucebnice"));
        QVERIFY(row);
        QCOMPARE(QString::number(row->state, 16), QString::number(state, 16));
        QCOMPARE(titleupdatesPlain(row), text);
        QTRY_COMPARE(titleupdatesButton(index, row), offered ? QStringLiteral("Aktualizovat") : QString());
        QCOMPARE(index->form()->butActAll->isVisibleTo(index), offered);
        QVERIFY(index->isIdle());
    }

    // The check goes under the teacher or pupil signed in to the window;
    // under anybody else (nobody, the anonymous user, an administrator) it
    // goes under the program's current login.
    void theCheckGoesUnderTheSignedInUser_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("asked");
        const QString school = QStringLiteral("skola@zs.cz");
        QTest::newRow("teacher") << "ucitel@zs.cz" << "teacher" << "ucitel@zs.cz";
        QTest::newRow("pupil") << "zak@zs.cz" << "student" << "zak@zs.cz";
        QTest::newRow("administrator") << "spravce@zs.cz" << "admin" << school;
        QTest::newRow("role in capitals") << "ucitel@zs.cz" << "Teacher" << school;
        QTest::newRow("anonymous") << "ANONYMOUS" << "student" << school;
        QTest::newRow("nobody") << QString() << "teacher" << school;
    }

    void theCheckGoesUnderTheSignedInUser()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(QString, asked);
        installTitle(QStringLiteral("ucebnice"), QStringLiteral("2021-02-03"));
        titleupdatesAnswer(QStringLiteral("ucebnice"), "20300123#104512");
        zt::CurrentLogin school;
        school.login = QStringLiteral("skola@zs.cz");
        school.password = QStringLiteral("0123456789abcdef0123456789abcdef");
        zt::setCurrentUser(school);
        const QString digest = QStringLiteral("fedcba9876543210fedcba9876543210");
        m_standIn->addAccount(school.login, school.password);
        if (!login.isEmpty())
            m_standIn->addAccount(login, digest);
        zt::test::RecordingHost window;
        window.loginSessionAnswer = zt::UserRecord(login, login, digest, 7, role, false);
        const int before = m_standIn->callsOf(QStringLiteral("chkTitleListUpdate")).size();
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        showIndex(tab);
        ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
        const auto calls = m_standIn->callsOf(QStringLiteral("chkTitleListUpdate"));
        QCOMPARE(calls.size(), before + 1);
        QCOMPARE(calls.last().login, asked);
        // The service took the login with its own password.
        QCOMPARE(rowOf(index, QStringLiteral("ucebnice"))->state, 0x2000);
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // The status cell shows its whole text, wrapped, on the screens of school
    // computers: the failed check's sentence fits the cell's width and height;
    // a text too long for any width is the cell's tool tip, whole.
    void theStatusCellShowsItsWholeText_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280 px") << 1280;
        QTest::newRow("1366 px") << 1366;
    }

    void theStatusCellShowsItsWholeText()
    {
        QFETCH(int, width);
        installTitle(QStringLiteral("ucebnice"), QStringLiteral("2021-02-03"));
        titleupdatesAnswer(QStringLiteral("ucebnice"), "20300123#104512");
        m_standIn->setFault(WebServiceStandIn::Fault::Status503);
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        tab.resize(width, 700);
        showIndex(tab);
        ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
        ShowDocIndexData *row = rowOf(index, QStringLiteral("ucebnice"));
        QVERIFY(row && row->statusLabel && !row->rowPositions.isEmpty());
        QTableView *view = index->tableView();
        const QModelIndex cell = view->model()->index(2 * row->rowPositions.first(), 4);
        // The text as the cell's label lays it out, measured on a label of
        // the test's own.
        const auto fits = [&] {
            const QRect rect = view->visualRect(cell);
            QLabel probe;
            probe.setWordWrap(true);
            probe.setTextFormat(Qt::RichText);
            probe.setText(row->statusLabel->text());
            return probe.heightForWidth(rect.width()) <= rect.height();
        };
        QTRY_VERIFY2(fits(), qPrintable(QStringLiteral("%1 px wide, %2 px high: too small for \"%3\"")
                                            .arg(view->visualRect(cell).width())
                                            .arg(view->visualRect(cell).height())
                                            .arg(titleupdatesPlain(row))));
        QVERIFY(view->visualRect(cell).right() <= view->viewport()->width());

        const QString tooLong = QStringLiteral("Stahování se nepodařilo: ")
                                + QStringLiteral("server odpověděl chybou, spojení se přerušilo. ").repeated(8).trimmed();
        row->setStatusText(QStringLiteral("<font color=\"red\">") + tooLong.toHtmlEscaped()
                           + QStringLiteral("</font>"));
        index->refreshRowWidgets();
        const QRect rect = view->visualRect(cell);
        QVERIFY(!fits());
        QHelpEvent help(QEvent::ToolTip, rect.center(), view->viewport()->mapToGlobal(rect.center()));
        QCoreApplication::sendEvent(view->viewport(), &help);
        QTRY_COMPARE(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), tooLong);
        QToolTip::hideText();
    }

    // A title that may not be written gets the rights text, is named once the
    // check is done, and is not queued by "Aktualizovat vše...".
    void aTitleThatMayNotBeWrittenIsNotQueued()
    {
        installTitle(QStringLiteral("jen_cteni"), QStringLiteral("2021-02-03"));
        installTitle(QStringLiteral("ucebnice"), QStringLiteral("2021-02-03"));
        titleupdatesAnswer(QStringLiteral("jen_cteni"), "20300123#104512");
        titleupdatesAnswer(QStringLiteral("ucebnice"), "20210203#000000");
        const QString readOnly = m_documents + QStringLiteral("jen_cteni/jen_cteni.zt");
        QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        if (geteuid() == 0)
            QVERIFY2(titleupdatesImmutable(readOnly, true), "cannot make the title read-only for root");
        RecordingTitleIndexHost host;
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        {
            ShowTabIndex tab(false);
            showIndex(tab);
            ShowDocIndex *index = tab.index();
            QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
            QTRY_COMPARE(answerer.answered(), 1);
            ShowDocIndexData *row = rowOf(index, QStringLiteral("jen_cteni"));
            QCOMPARE(row->state, 128);
            QCOMPARE(titleupdatesPlain(row), QStringLiteral("Aktualizaci nemáte právo nainstalovat, obraťte se na "
                                                            "správce IT."));
            QVERIFY(row->statusLabel->text().contains(QStringLiteral("color=\"blue\"")));
            QCOMPARE(titleupdatesButton(index, row), QString());
            QVERIFY(!index->form()->butActAll->isVisibleTo(index));
            QVERIFY(!index->queueTitleUpdate(row->indexInGroup));
            QCOMPARE(row->state, 128);
            QVERIFY(!row->updateDownload);
        }
        if (geteuid() == 0)
            titleupdatesImmutable(readOnly, false);
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Dokument nelze modifikovat")});
        QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Je dostupná aktualizace titulu, nemáte však právo ji "
                                                              "nainstalovat.\nObraťte se na správce IT.")});
    }

    // "Aktualizovat vše..." downloads both newer databases one after the
    // other, hands each to the window for the upgrade and reports; a download
    // that fails shows its reason in red and is not offered again by this
    // index; a new index offers it, and queued there it comes.
    void updatingAllTitles()
    {
        FixtureTitle a = installTitle(QStringLiteral("atlas"), QStringLiteral("2021-02-03"));
        FixtureTitle b = installTitle(QStringLiteral("biologie"), QStringLiteral("2021-02-03"));
        installTitle(QStringLiteral("chemie"), QStringLiteral("2021-02-03"));
        FixtureTitle newA = a;
        FixtureTitle newB = b;
        QDir(m_www + QStringLiteral("/documents")).removeRecursively();
        zt::test::makeFixtureDatabase(newA, TestEnv::freshDir(QStringLiteral("editions")) + QStringLiteral("/a.zt"),
                                      QStringLiteral("2030-01-23 10:45:12"));
        zt::test::serveFixtureTitle(m_www, newA);
        // The second title's newer edition is not on the server at first.
        titleupdatesAnswer(QStringLiteral("atlas"), "20300123#104512");
        titleupdatesAnswer(QStringLiteral("biologie"), "20300123#104512");
        titleupdatesAnswer(QStringLiteral("chemie"), "20210203#000000");

        UpgradeRecordingHost host;
        host.openPath = m_documents + QStringLiteral("chemie/chemie.zt");
        ShowTabIndex tab(false);
        showIndex(tab);
        ShowDocIndex *index = tab.index();
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Yes));
        answerer.setRepeat(true);
        pressUpdateAll(index);
        if (QTest::currentTestFailed())
            return;
        ShowDocIndexData *rowA = rowOf(index, QStringLiteral("atlas"));
        ShowDocIndexData *rowB = rowOf(index, QStringLiteral("biologie"));
        QTRY_VERIFY_WITH_TIMEOUT(rowA->state == 0x100000 && rowB->state == 0x8000, 30000);
        QVERIFY(!index->isIdle() || index->queuedUpdates().isEmpty());
        QTRY_VERIFY(index->queuedUpdates().isEmpty());
        QCOMPARE(host.upgraded, QStringList{m_documents + QStringLiteral("atlas/atlas.zt")});
        QCOMPARE(host.databases.value(0), newA.database);
        QCOMPARE(titleupdatesPlain(rowA), QStringLiteral("Aktualizace provedena."));
        // The document open before comes back, and the report names both.
        QVERIFY(host.calls.contains(QStringLiteral("reopenDocument")));
        QCOMPARE(host.openPath, m_documents + QStringLiteral("chemie/chemie.zt"));
        QTRY_VERIFY(answerer.titles().contains(QStringLiteral("Hotovo")));
        QCOMPARE(answerer.titles().first(), QStringLiteral("Aktualizace všech titulů"));
        QCOMPARE(index->updateReportText(), QStringLiteral("Nepodařilo se získat soubor s aktualizací:\n"
                                                         "biologie/biologie.zt\n\nAktualizace provedena:\n"
                                                         "atlas/atlas.zt"));
        // The failed one keeps its reason in red, with no button.
        QCOMPARE(titleupdatesButton(index, rowB), QString());
        QCOMPARE(titleupdatesButton(index, rowA), QString());
        QVERIFY(rowB->statusLabel && rowB->statusLabel->text().startsWith(QStringLiteral("<font color=\"red\">")));
        QVERIFY(!titleupdatesPlain(rowB).isEmpty());
        QCOMPARE(rowB->state, 0x8000);
        // A new index offers it again and, once its edition is there, it comes.
        zt::test::makeFixtureDatabase(newB, TestEnv::freshDir(QStringLiteral("editions-b")) + QStringLiteral("/b.zt"),
                                      QStringLiteral("2030-01-23 10:45:12"));
        zt::test::serveFixtureTitle(m_www, newB);
        zt::NetObjAlter::clearHostFailuresForTest();
        // The new index may take the old one's address: watch the old one go.
        const QPointer<ShowDocIndex> replaced(index);
        index->requestRecreate();
        QTRY_VERIFY(replaced.isNull() && tab.index());
        index = tab.index();
        listAllTitles(index);
        QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
        rowB = rowOf(index, QStringLiteral("biologie"));
        QVERIFY(rowB);
        QTRY_COMPARE(titleupdatesButton(index, rowB), QStringLiteral("Aktualizovat"));
        index->queueTitleUpdate(rowB->indexInGroup);
        QTRY_COMPARE_WITH_TIMEOUT(rowB->state, 0x100000, 30000);
        QCOMPARE(host.upgraded.value(1), m_documents + QStringLiteral("biologie/biologie.zt"));
        QCOMPARE(host.databases.value(1), newB.database);
    }

    // A title's new edition names other workbooks: a workbook it no longer
    // names whose own update runs meanwhile stays under the title, is
    // installed and reported; a workbook named for the first time is linked
    // and checked.
    void theNewEditionsWorkbooksAreListedUnderTheTitle()
    {
        const QString older = QStringLiteral("2021-02-03");
        installTitle(QStringLiteral("kniha"), older,
                     QStringLiteral("documents/sesit1/sesit1_ps.zt:documents/sesit2/sesit2_ps.zt"));
        installTitle(QStringLiteral("sesit1"), older, QString(), QStringLiteral("sesit1_ps.zt"));
        FixtureTitle sesit2 = installTitle(QStringLiteral("sesit2"), older, QString(), QStringLiteral("sesit2_ps.zt"));
        FixtureTitle sesit3 = installTitle(QStringLiteral("sesit3"), older, QString(), QStringLiteral("sesit3_ps.zt"));
        FixtureTitle kniha;
        kniha.folder = kniha.name = QStringLiteral("kniha");
        kniha.file = QStringLiteral("kniha.zt");
        kniha.workbooks = QStringLiteral("documents/sesit1/sesit1_ps.zt:documents/sesit3/sesit3_ps.zt");
        QDir(m_www + QStringLiteral("/documents")).removeRecursively();
        const QString editions = TestEnv::freshDir(QStringLiteral("editions"));
        const QString newer = QStringLiteral("2030-01-23 10:45:12");
        for (FixtureTitle *title : {&kniha, &sesit2}) {
            zt::test::makeFixtureDatabase(*title, editions + QLatin1Char('/') + title->file, newer);
            zt::test::serveFixtureTitle(m_www, *title);
            titleupdatesAnswer(title->folder, "20300123#104512");
        }
        titleupdatesAnswer(QStringLiteral("sesit1"), "20210203#000000");
        titleupdatesAnswer(QStringLiteral("sesit3"), "20210203#000000");

        UpgradeRecordingHost host;
        host.install = true;
        ShowTabIndex tab(false);
        // Only the titles are listed by the server; their workbooks are asked with them.
        tab.index()->supplyStatusResult(true, titleupdatesRecord(QStringLiteral("kniha/kniha.zt")));
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
        ShowDocIndexData *title = rowOf(index, QStringLiteral("kniha"));
        QVERIFY(title);
        QTRY_COMPARE(titleupdatesButton(index, title), QStringLiteral("Aktualizovat"));
        index->queueTitleUpdate(title->indexInGroup);
        index->rebuildDisplayList();
        QTRY_VERIFY_WITH_TIMEOUT(title->state == 0x100000 && index->queuedUpdates().isEmpty(), 30000);
        QTRY_VERIFY(index->isIdle());

        // The rows under the title, as the list shows them.
        QStringList listed;
        for (const zt::RowSlot *slot : index->rowSlots()) {
            auto *w = static_cast<ShowDocIndexData *>(slot->row);
            if (slot->anchorRow == title)
                listed << w->folderName + QLatin1Char(' ') + QString::number(w->state, 16) + QLatin1Char(' ')
                              + titleupdatesPlain(w);
        }
        QCOMPARE(listed, QStringList{QStringLiteral("sesit2 100000 Aktualizace provedena.")});
        QStringList upgraded = host.upgraded;
        upgraded.sort();
        QCOMPARE(upgraded, (QStringList{m_documents + QStringLiteral("kniha/kniha.zt"),
                                        m_documents + QStringLiteral("sesit2/sesit2_ps.zt")}));
        QStringList linked;
        for (const ShowDocIndexData *w : title->workbooks)
            linked << w->folderName;
        linked.sort();
        QCOMPARE(linked, (QStringList{QStringLiteral("sesit1"), QStringLiteral("sesit2"), QStringLiteral("sesit3")}));
        ShowDocIndexData *sesit3Row = nullptr;
        for (ShowDocIndexData *w : title->workbooks)
            if (w->folderName == QLatin1String("sesit3"))
                sesit3Row = w;
        QTRY_COMPARE_WITH_TIMEOUT(sesit3Row->state, 0x1A00, 20000);
        QCOMPARE(index->updateReportText(), QStringLiteral("Aktualizace provedena:\nkniha/kniha.zt\n"
                                                         "sesit2/sesit2_ps.zt"));
    }

    // The pause button of a running update download pauses it; then opening
    // another title asks before it gives the update up, and closing the index
    // with nothing open names the update download in its question. The next
    // click on the button resumes it.
    void aPausedUpdateAsksBeforeItIsGivenUp()
    {
        FixtureTitle a = installTitle(QStringLiteral("atlas"), QStringLiteral("2021-02-03"));
        installTitle(QStringLiteral("biologie"), QStringLiteral("2021-02-03"));
        FixtureTitle newA = a;
        QDir(m_www + QStringLiteral("/documents")).removeRecursively();
        zt::test::makeFixtureDatabase(newA, TestEnv::freshDir(QStringLiteral("editions")) + QStringLiteral("/a.zt"),
                                      QStringLiteral("2030-01-23 10:45:12"), 3000000);
        zt::test::serveFixtureTitle(m_www, newA);
        titleupdatesAnswer(QStringLiteral("atlas"), "20300123#104512");
        titleupdatesAnswer(QStringLiteral("biologie"), "20210203#000000");
        UpgradeRecordingHost host;
        ShowTabIndex tab(false);
        showIndex(tab);
        ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
        ShowDocIndexData *row = rowOf(index, QStringLiteral("atlas"));
        QTRY_COMPARE(titleupdatesButton(index, row), QStringLiteral("Aktualizovat"));

        // Queued, the download starts at once; its button is painted beside the bar.
        index->queueTitleUpdate(row->indexInGroup);
        QVERIFY(row->updateDownload);
        QVERIFY(row->updateDownload->isDownloading());
        QTableView *view = index->tableView();
        const QRect cell = view->visualRect(view->model()->index(2 * row->rowPositions.first(), 4));
        view->viewport()->repaint();
        QVERIFY(row->updatePauseButton.left < 1000000000);
        const QPoint onButton = cell.topLeft() + QPoint(row->updatePauseButton.left + 4, row->updatePauseButton.top + 4);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, onButton);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, onButton);
        // The finger scroller of the table replays a tap as a click of its own.
        QTRY_VERIFY(row->updateDownload && (row->updateDownload->state & zt::TitleUpdateDownload::Paused));
        QVERIFY(!index->isIdle());

        {
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::No));
            QVERIFY(!index->openTitleRow(rowOf(index, QStringLiteral("biologie")), true));
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Zrušit aktualizaci?")});
            QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Když otevřete dokument, stahování aktualizace "
                                                                  "titulu bude zrušeno.\nOtevřít dokument?")});
        }
        QVERIFY(!host.calls.contains(QStringLiteral("openTitleFile")));
        {
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::No));
            QVERIFY(!index->canClose(&tab));
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Ukončit?")});
            QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Nebyl vybrán žádný dokument.\nChcete aplikaci "
                                                                  "ukončit?\n\nPokud zavřete aplikaci, stahování "
                                                                  "aktualizace titulu bude zrušeno.")});
        }
        // The next click on the button, now the play picture, resumes it; it
        // comes and is handed over.
        view->viewport()->repaint();
        QVERIFY(row->updatePauseButton.left < 1000000000);
        const QPoint onPlay = cell.topLeft() + QPoint(row->updatePauseButton.left + 4, row->updatePauseButton.top + 4);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, onPlay);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, onPlay);
        QTRY_VERIFY(!row->updateDownload || !(row->updateDownload->state & zt::TitleUpdateDownload::Paused));
        QTRY_COMPARE_WITH_TIMEOUT(row->state, 0x100000, 30000);
        QCOMPARE(host.databases.value(0), newA.database);
    }

    // A server that sends a database far larger than the title's fresh list
    // gives: reading stops at the listed size, nothing stays in the work
    // folder, the installed title is untouched and the report says the update
    // file could not be had (not that the old title is damaged).
    void aDatabaseLargerThanItsListIsRefused()
    {
        FixtureTitle a = installTitle(QStringLiteral("atlas"), QStringLiteral("2021-02-03"));
        QFile installed(m_documents + a.relative());
        QVERIFY(installed.open(QIODevice::ReadOnly));
        const QByteArray before = installed.readAll();
        installed.close();
        FixtureTitle newA = a;
        QDir(m_www + QStringLiteral("/documents")).removeRecursively();
        zt::test::makeFixtureDatabase(newA, TestEnv::freshDir(QStringLiteral("editions")) + QStringLiteral("/a.zt"),
                                      QStringLiteral("2030-01-23 10:45:12"));
        zt::test::serveFixtureTitle(m_www, newA);
        const qint64 listed = newA.database.size();
        // The served database grows to 60 MiB behind the list's back.
        QFile served(m_www + QStringLiteral("/documents/") + newA.relative());
        QVERIFY(served.open(QIODevice::ReadWrite));
        QVERIFY(served.resize(60 * 1024 * 1024));
        served.close();
        titleupdatesAnswer(QStringLiteral("atlas"), "20300123#104512");

        UpgradeRecordingHost host;
        ShowTabIndex tab(false);
        showIndex(tab);
        ShowDocIndex *index = tab.index();
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Yes));
        answerer.setRepeat(true);
        pressUpdateAll(index);
        if (QTest::currentTestFailed())
            return;
        ShowDocIndexData *row = rowOf(index, QStringLiteral("atlas"));
        const QString temp = m_documents + QStringLiteral("temp");
        qint64 largest = 0;
        QString told;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QFileInfo &file : QDir(temp).entryInfoList(QDir::Files | QDir::Hidden))
                    largest = qMax(largest, file.size());
                if (row->state == 0x8000 && told.isEmpty())
                    told = titleupdatesPlain(row);
                return row->state == 0x8000;
            }(),
            30000);
        QVERIFY2(largest <= listed, qPrintable(QString::number(largest)));
        QTRY_VERIFY(answerer.titles().contains(QStringLiteral("Hotovo")));
        QCOMPARE(index->updateReportText(),
                 QStringLiteral("Nepodařilo se získat soubor s aktualizací:\natlas/atlas.zt"));
        QVERIFY2(told.contains(QString::number(listed)), qPrintable(told));
        QVERIFY(host.upgraded.isEmpty());
        QCOMPARE(QDir(temp).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        QVERIFY(installed.open(QIODevice::ReadOnly));
        QCOMPARE(installed.readAll(), before);
    }

    // An upgrade that fails leaves the title as it was, says so in its row, and
    // the queue goes on.
    void aFailedUpgradeIsReported()
    {
        const FixtureTitle newA = installAtlasWithNewerEdition();
        UpgradeRecordingHost host;
        host.result = -1;
        ShowTabIndex tab(false);
        showIndex(tab);
        ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
        ShowDocIndexData *row = rowOf(index, QStringLiteral("atlas"));
        QTRY_COMPARE(titleupdatesButton(index, row), QStringLiteral("Aktualizovat"));
        index->queueTitleUpdate(row->indexInGroup);
        QVERIFY(!index->isIdle());
        QTRY_COMPARE_WITH_TIMEOUT(row->state, 0x80000, 30000);
        QCOMPARE(titleupdatesPlain(row), QStringLiteral("V průběhu aktualizace došlo k chybě."));
        QTRY_VERIFY(index->isIdle());
    }

    // The open title fails the window's trial write (damaged, or held by
    // another program): it is not upgraded, and its row says so in red.
    void aDamagedOpenTitleIsNotUpgraded()
    {
        const FixtureTitle newA = installAtlasWithNewerEdition();
        UpgradeRecordingHost host;
        host.damaged = true;
        ShowTabIndex tab(false);
        showIndex(tab);
        ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
        ShowDocIndexData *row = rowOf(index, QStringLiteral("atlas"));
        QTRY_COMPARE(titleupdatesButton(index, row), QStringLiteral("Aktualizovat"));
        index->queueTitleUpdate(row->indexInGroup);
        QTRY_COMPARE_WITH_TIMEOUT(row->state, 0x20000, 30000);
        QCOMPARE(titleupdatesPlain(row), QStringLiteral("Stávající neaktuální titul je poškozený."));
        QCOMPARE(host.count(QStringLiteral("openDocumentDamaged")), 1);
        QVERIFY(host.upgraded.isEmpty());
        QTRY_VERIFY(index->isIdle());
    }

    // An upgrade that fails because the title's disk filled names the full
    // disk in its row and in the report.
    void aFullDiskIsNamed()
    {
        const QString folder = m_documents + QStringLiteral("atlas");
        QVERIFY(QDir().mkpath(folder));
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(folder, "size=4m", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        const FixtureTitle newA = installAtlasWithNewerEdition();
        UpgradeRecordingHost host;
        host.result = -1;
        host.beforeUpgrade = [folder] { zt::test::fillDisk(folder + QStringLiteral("/vypln")); };
        {
            ShowTabIndex tab(false);
            showIndex(tab);
            ShowDocIndex *index = tab.index();
            QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
            ShowDocIndexData *row = rowOf(index, QStringLiteral("atlas"));
            QTRY_COMPARE(titleupdatesButton(index, row), QStringLiteral("Aktualizovat"));
            index->queueTitleUpdate(row->indexInGroup);
            QTRY_COMPARE_WITH_TIMEOUT(row->state, 0x80000, 30000);
            QCOMPARE(titleupdatesPlain(row), zt::diskFullText(folder));
            QVERIFY2(index->updateReportText().endsWith(zt::diskFullText(folder)), qPrintable(index->updateReportText()));
            QTRY_VERIFY(index->isIdle());
        }
        QFile::remove(folder + QStringLiteral("/vypln"));
    }

    // "Aktualizovat vše" with the data store's work folder on a full disk,
    // with no room at all or room for the title's list but not its
    // database: the download fails, its row and the report name the full
    // disk after their own words, and the title keeps every byte.
    void aFullDiskOfTheDownloadIsNamed_data()
    {
        QTest::addColumn<bool>("listFits");
        QTest::newRow("no room") << false;
        QTest::newRow("room for the list") << true;
    }
    void aFullDiskOfTheDownloadIsNamed()
    {
        QFETCH(bool, listFits);
        const QString work = m_documents + QStringLiteral("temp");
        QVERIFY(QDir().mkpath(work));
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(work, "size=1m", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        const FixtureTitle newA = installAtlasWithNewerEdition();
        const QString installed = m_documents + newA.relative();
        const auto bytes = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = bytes(installed);
        QVERIFY(!before.isEmpty());
        const QString filler = work + QStringLiteral("/vypln");
        zt::test::fillDisk(filler);
        if (listFits) {
            const qint64 room = newA.database.size() / 2;
            QVERIFY(room > 16 * 1024);
            QVERIFY(QFile::resize(filler, QFileInfo(filler).size() - room));
        }
        {
            UpgradeRecordingHost host;
            ShowTabIndex tab(false);
            showIndex(tab);
            ShowDocIndex *index = tab.index();
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Yes));
            answerer.setRepeat(true);
            pressUpdateAll(index);
            if (QTest::currentTestFailed())
                return;
            ShowDocIndexData *row = rowOf(index, QStringLiteral("atlas"));
            QTRY_COMPARE_WITH_TIMEOUT(row->state, 0x8000, 30000);
            QTRY_VERIFY(answerer.titles().contains(QStringLiteral("Hotovo")));
            QCOMPARE(titleupdatesPlain(row),
                     QStringLiteral("Chyba při zapisování stahovaných dat. ") + zt::diskFullText(work));
            QCOMPARE(index->updateReportText(),
                     QStringLiteral("Nepodařilo se získat soubor s aktualizací:\natlas/atlas.zt\n")
                         + zt::diskFullText(work));
            QVERIFY(host.upgraded.isEmpty());
        }
        QCOMPARE(bytes(installed), before);
        // The list came where there was room for it: the database did not.
        QCOMPARE(bytes(m_documents + QStringLiteral("atlas/atlas.files")).isEmpty(), !listFits);
        QVERIFY(QFile::remove(filler));
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // The open title was updated under the window: opening it again from the
    // index shows its page and reads the panels and previews anew, once the
    // update is in and not before.
    void reopeningTheUpdatedOpenTitleRefreshesThePanels()
    {
        const FixtureTitle newA = installAtlasWithNewerEdition();
        UpgradeRecordingHost host;
        host.openPath = m_documents + QStringLiteral("atlas/atlas.zt");
        ShowTabIndex tab(false);
        showIndex(tab);
        ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(index->updateCheckComplete(), 20000);
        ShowDocIndexData *row = rowOf(index, QStringLiteral("atlas"));
        QTRY_COMPARE(titleupdatesButton(index, row), QStringLiteral("Aktualizovat"));
        index->queueTitleUpdate(row->indexInGroup);
        QTRY_COMPARE_WITH_TIMEOUT(row->state, 0x100000, 30000);
        QTRY_VERIFY(index->isIdle());
        QCOMPARE(host.upgraded, QStringList{host.openPath});
        QVERIFY(!host.calls.contains(QStringLiteral("refreshPanelsAndPreviews")));

        QTableView *view = index->tableView();
        const QRect cell = view->visualRect(view->model()->index(2 * row->rowPositions.first(), 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_COMPARE(host.count(QStringLiteral("showCurrentPage")), 1);
        QCOMPARE(host.count(QStringLiteral("refreshPanelsAndPreviews")), 1);
        QCOMPARE(host.openedPaths, QStringList());
        QCOMPARE(tab.result(), int(QDialog::Accepted));
    }
};

ZT_TEST_MAIN(TestTitleUpdates)
#include "tst_titleupdates.moc"
