// The commands that hand the user to the textbook site, against the
// web-service stand-in behind nginx for the content blocks: the panel
// parameters as a table, the addresses the system handler gets (captured),
// the pupil's choice of teacher with the page drawn again (or left alone when
// cancelled), and the blocks fetched again.

#include "support/loopbackask.h"
#include "support/newsstandin.h"
#include "support/nginxserver.h"
#include "support/testenv.h"
#include "support/testwindow.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "accounts/accountshost.h"
#include "common/accounts/authhash.h"
#include "common/parsing/packedtext.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "document/content/contentblocks.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/web/webpanels.h"
#include "net/localserver/loginstate.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "platform/elevation.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QSqlQuery>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

const QString kWebcommandsTitle = QStringLiteral("Bloky/bloky.zt");
// Stored as it stands in the pages table, but sent in packed form: the block records and the
// pagesyncid parameter both carry packText6() of it.
const QByteArray kWebcommandsSyncId = "StranaA1";
const QString kWebcommandsDigest = QStringLiteral("0123456789abcdef0123456789abcdef");

// The record carries the MD5 digest, not the password itself. groupAndTestPanels() computes its
// expected hash from the same digest, so the two must stay in step.
LoginSession webcommandsSession(const FixtureAccount &account)
{
    return UserRecord(account.login, QString(), QString::fromLatin1(md5Hex(account.password)), account.id, account.role,
                      false);
}

// Being signed in follows from a non-empty login, and the open title is filled in only when a
// document is open. The page values are passed on unchanged even without a document, which lets a
// row prove that they are ignored then.
WebPanelContext webcommandsContext(bool document, const QString &mainTitle, int pageId, const QByteArray &syncId,
                                   const QString &login, const QString &login2)
{
    WebPanelContext context;
    context.documentOpen = document;
    context.mainTitlePath = mainTitle;
    context.openTitle = document ? QStringLiteral("Čeština 5/pracovní sešit.zt") : QString();
    context.pageId = pageId;
    context.pageSyncId = syncId;
    context.signedIn = !login.isEmpty();
    context.login = login;
    context.login2 = login2;
    // Set for anonymous contexts too, so their rows also show that a digest without a login adds
    // no hash.
    context.passwordDigest = kWebcommandsDigest;
    return context;
}

} // namespace

// Needed for the QTest column of this type and for QFETCH. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(zt::WebPanelContext)

class TestWebCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    // Declared after the servers, so it is destroyed before them if a test leaves it alive.
    std::unique_ptr<QMainWindow> window;
    QList<QUrl> m_opened;

    // Overlays are recognised by their z value alone, so another scene item placed at overlayZ
    // would be counted as well.
    int overlays() const
    {
        int count = 0;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (item->zValue() == ContentBlocks::overlayZ)
                ++count;
        return count;
    }

    // The title with its first page known by a sync id, opened by the user.
    void openTitle(const FixtureAccount &user)
    {
        const QString root = TestEnv::freshDir(QStringLiteral("data"));
        setDataRoot(root);
        QString path = root + QStringLiteral("/documents/") + kWebcommandsTitle;
        // The title includes a folder of its own, "Bloky", which has to exist before the file can
        // be created in it.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            // The inner scope ends the query first and then the document, so this copy of the file
            // is gone before the window opens the same path.
            DocumentRecord record;
            record.name = QStringLiteral("Bloky");
            ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            // There is no where clause: every page in the file gets this id. That suits a new file
            // whose first page is the one shown.
            QVERIFY(q.exec(QStringLiteral("update pages set sync_id = '%1'").arg(QLatin1String(kWebcommandsSyncId))));
            document.commit();
        }
        // The session has to be in place before the file is opened, because the request for the
        // blocks carries the login of the signed-in user.
        zt::test::accounts(window.get()).setLoginSession(webcommandsSession(user));
        QVERIFY(zt::test::openFile(window.get(), path));
        // The notes are asked for once the page is on screen.
        QTRY_VERIFY_WITH_TIMEOUT(
            !zt::test::openingWorkPending(window.get()) && !zt::test::pendingNoteListCall(window.get()), 20000);
    }

    // Title and page are fixed to those openTitle() creates, so only teacher and area vary. An
    // area lists corner points: "10,10;20,10;20,20;10,20" is a square with sides of 10.
    QByteArray block(const QString &teacher, const QString &area)
    {
        return contentBlockRecord(teacher, kWebcommandsTitle, packText6(kWebcommandsSyncId), area);
    }

public slots:
    // QDesktopServices calls this by name through the meta-object system, so the name and the QUrl
    // parameter must match the registration. It stands apart from the private slots because QTest
    // would run those as tests.
    void open(const QUrl &url) { m_opened << url; }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(startSignInServers(m_standIn, m_nginx, &error), qPrintable(error));
        NetObj::setTransferTimeoutForTest(1500);
        // Both schemes are captured: pages opened directly use https, while the one-time loopback
        // addresses use http. Without the handlers a real browser would start.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }

    void cleanupTestCase()
    {
        // The registration is global and points at this object, so it must not outlive it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void init()
    {
        // Written again for every test, since webSearch() replaces the whole file. The service
        // goes to the port nginx is using, and the site host is the one the expected addresses are
        // built on.
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                          + "\ntextbookSiteHost=ucebnice.example\n");
        installFixtureAccounts(*m_standIn);
        installContentBlocks(*m_standIn, {});
        m_standIn->clearLog();
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // These values belong to the process, not to the window, so whatever an earlier test left
        // in them would carry over into this one.
        Service2::clearServerDown();
        setCurrentUser(CurrentLogin());
        setElevationOverrideForTest(0);
        resetStartValuesForTest();
        m_opened.clear();
        // The window comes last, so that it starts with the settings, accounts and state prepared
        // above.
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup()
    {
        // The window is destroyed first, while the login state is still attached.
        window.reset();
        detachLoginState();
    }

    void panelParameters_data()
    {
        const QString hash = QStringLiteral("&hash=") + dailyAuthHash(QStringLiteral("ucitel01"), kWebcommandsDigest);
        // Percent-encoded UTF-8: "Č" gives %C4%8C and "š" gives %C5%A1. The space becomes %20 and
        // the slash %2F, so folder and file stay one value.
        const QString title = QStringLiteral("&opentitle=%C4%8Ce%C5%A1tina%205%2Fpracovn%C3%AD%20se%C5%A1it.zt");
        const QString packed = QString::fromLatin1(packText6("Sync01"));
        QTest::addColumn<WebPanelContext>("context");
        QTest::addColumn<QString>("parameters");
        // Page 4 and its sync id are given here, yet neither may appear, because a page means
        // nothing without an open document.
        QTest::newRow("no document") << webcommandsContext(false, QString(), 4, "Sync01", "ucitel01", QString())
                                     << QStringLiteral("&login=ucitel01") + hash;
        QTest::newRow("no document, anonymous") << webcommandsContext(false, QString(), 0, {}, QString(), QString())
                                                << QString();
        // The sync id wins over the number: page 4 is known too, but pageid is left out.
        QTest::newRow("page with a sync id") << webcommandsContext(true, QString(), 4, "Sync01", QString(), QString())
                                             << title + QStringLiteral("&pagesyncid=") + packed;
        QTest::newRow("page without one") << webcommandsContext(true, QString(), 4, {}, QString(), QString())
                                          << title + QStringLiteral("&pageid=4");
        // Page number 0 means no page, and then even a sync id that is present is dropped.
        QTest::newRow("no page") << webcommandsContext(true, QString(), 0, "Sync01", QString(), QString()) << title;
        // Only the last two parts of the path are sent, here "Čeština 5/učebnice.zt", and they
        // come before the open title.
        QTest::newRow("main title of four parts")
            << webcommandsContext(true, QStringLiteral("/data/documents/Čeština 5/učebnice.zt"), 0, {}, QString(),
                                  QString())
            << QStringLiteral("&maintitle=%C4%8Ce%C5%A1tina%205%2Fu%C4%8Debnice.zt") + title;
        // This row and the next two fix the limit: the parameter appears only if the last slash is
        // at index 1 or higher. "a/b.zt" is sent whole, while "/b.zt" (index 0) and "b.zt" (no
        // slash) send nothing.
        QTest::newRow("main title with its last / at 1")
            << webcommandsContext(true, QStringLiteral("a/b.zt"), 0, {}, QString(), QString())
            << QStringLiteral("&maintitle=a%2Fb.zt") + title;
        QTest::newRow("main title with its only / at 0")
            << webcommandsContext(true, QStringLiteral("/b.zt"), 0, {}, QString(), QString()) << title;
        QTest::newRow("main title without /")
            << webcommandsContext(true, QStringLiteral("b.zt"), 0, {}, QString(), QString()) << title;
        // The second text replaces the login in the address, but the hash is still made from the
        // first one. The "&" and "#" must be escaped, or they would start a new parameter or a
        // fragment.
        QTest::newRow("second login text")
            << webcommandsContext(false, QString(), 0, {}, "ucitel01", QStringLiteral("jana&novak#1"))
            << QStringLiteral("&login=jana%26novak%231") + hash;
    }
    void panelParameters()
    {
        QFETCH(WebPanelContext, context);
        QFETCH(QString, parameters);
        QCOMPARE(webPanelParameters(context), parameters);
    }

    void administrationPage()
    {
        QCOMPARE(administrationPageUrl(false, QString(), QString()), QStringLiteral("https://ucebnice.example/tavik/"));
        QCOMPARE(administrationPageUrl(true, QStringLiteral("ucitel01"), QString()),
                 QStringLiteral("https://ucebnice.example/tavik/?login=ucitel01"));
        LoginSession session = webcommandsSession(fixture::teacher);
        session.login2 = QStringLiteral("jana&novak#1");
        zt::test::accounts(window.get()).setLoginSession(session);
        QVERIFY(zt::test::form(window.get())->actionAdministration->isEnabled());
        zt::test::form(window.get())->actionAdministration->trigger();
        // The OK of the administrator's notice of new requests opens it too.
        QVERIFY(accountsHost());
        accountsHost()->openAdministration();
        QCOMPARE(m_opened.size(), 2);
        // Compared in fully encoded form, so that %26 and %23 are checked exactly as they are
        // sent.
        QCOMPARE(m_opened.first().toString(QUrl::FullyEncoded),
                 QStringLiteral("https://ucebnice.example/tavik/?login=jana%26novak%231"));
        QCOMPARE(m_opened.last(), m_opened.first());
    }

    // "Skupiny" and "Zadané testy..." open the same panel address with the
    // open title, its page and the teacher; the blocks panel its own.
    void groupAndTestPanels()
    {
        openTitle(fixture::teacher);
        zt::test::form(window.get())->actionGroupZTWV->trigger();
        QVERIFY(zt::test::form(window.get())->actionPubTestMan->isEnabled());
        zt::test::form(window.get())->actionPubTestMan->trigger();
        // For a teacher this action opens the blocks panel. For a pupil the same action asks for a
        // teacher instead, as the tests below show.
        zt::test::form(window.get())->actionTavikBlocksZTWV->trigger();
        QCOMPARE(m_opened.size(), 3);
        // The browser gets one-time addresses of the program, no hash; each
        // sends it on once to the full address.
        for (QUrl &opened : m_opened) {
            QCOMPARE(opened.scheme(), QStringLiteral("http"));
            QCOMPARE(opened.host(), QStringLiteral("127.0.0.1"));
            QVERIFY2(!opened.toString().contains(QStringLiteral("hash")), qPrintable(opened.toString()));
            const QByteArray reply = zt::test::askLoopback(opened);
            QCOMPARE(zt::test::replyStatus(reply), QByteArray("HTTP/1.1 302 Found"));
            // Asking a second time has to fail. The first reply is kept above because its Location
            // header can't be obtained again.
            QCOMPARE(zt::test::replyStatus(zt::test::askLoopback(opened)), QByteArray("HTTP/1.1 404 Not Found"));
            opened = QUrl::fromEncoded(zt::test::replyLocation(reply), QUrl::StrictMode);
        }
        // The parameters start with "&" because they follow the bare panel name after the "?".
        // There is no maintitle in them.
        const QString parameters = QStringLiteral("&opentitle=Bloky%2Fbloky.zt&pagesyncid=")
                                   + QString::fromLatin1(packText6(kWebcommandsSyncId)) + QStringLiteral("&login=")
                                   + fixture::teacher.login + QStringLiteral("&hash=")
                                   + dailyAuthHash(fixture::teacher.login, md5Hex(fixture::teacher.password));
        QCOMPARE(m_opened.at(0).toString(QUrl::FullyEncoded),
                 QStringLiteral("https://ucebnice.example/tavik/index.php?groupPanel") + parameters);
        QCOMPARE(m_opened.at(1).toString(QUrl::FullyEncoded), m_opened.at(0).toString(QUrl::FullyEncoded));
        QCOMPARE(m_opened.at(2).toString(QUrl::FullyEncoded),
                 QStringLiteral("https://ucebnice.example/tavik/index.php?blockPanel") + parameters);
    }

    void webSearch()
    {
        zt::test::form(window.get())->actionSearchWWW->trigger();
        // The same window is kept, so the second trigger shows that the search address is read
        // from the settings at each use.
        TestEnv::writeIni("[ztcfg]\nsearch=https://hledani.example/q\n");
        zt::test::form(window.get())->actionSearchWWW->trigger();
        QCOMPARE(m_opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.harbek.cz/quorvane/hledani")),
                                       QUrl(QStringLiteral("https://hledani.example/q"))}));
    }

    // Two teachers: the second preselected; accepting shows his blocks.
    // Cancelling changes neither the teacher nor the page.
    void pupilChoosesTeacher()
    {
        // One block for the first teacher and two for the second, so the overlay count alone tells
        // whose blocks are drawn.
        installContentBlocks(*m_standIn, {block(QStringLiteral("ucitel01"), QStringLiteral("10,10;20,10;20,20;10,20")),
                                          block(QStringLiteral("ucitel02"), QStringLiteral("30,30;40,30;40,40;30,40")),
                                          block(QStringLiteral("ucitel02"), QStringLiteral("50,50;60,50;60,60;50,60"))});
        openTitle(fixture::pupil);
        QCOMPARE(zt::test::contentBlocks(window.get()).blocks().size(), 3);
        // The first teacher's blocks until the pupil chooses.
        QCOMPARE(overlays(), 1);
        QCOMPARE(zt::test::blocksTeacher(window.get()), QStringLiteral("ucitel01"));
        QStringList items;
        QString preselected;
        {
            // Has to exist before the action is triggered, because the dialog is answered while
            // trigger() is still running.
            ModalAnswerer answerer([&](QWidget *modal) {
                auto *input = qobject_cast<QInputDialog *>(modal);
                QVERIFY(input);
                QCOMPARE(input->windowTitle(), QStringLiteral("Vyberte učitele"));
                QCOMPARE(input->labelText(), QStringLiteral("Vyberte učitele: "));
                items = input->comboBoxItems();
                preselected = input->textValue();
                input->accept();
            });
            zt::test::form(window.get())->actionTavikBlocksZTWV->trigger();
            QCOMPARE(answerer.answered(), 1);
        }
        // Three blocks but two entries: a teacher with several blocks is offered once.
        QCOMPARE(items, (QStringList{QStringLiteral("ucitel01"), QStringLiteral("ucitel02")}));
        QCOMPARE(preselected, QStringLiteral("ucitel02"));
        QCOMPARE(zt::test::blocksTeacher(window.get()), QStringLiteral("ucitel02"));
        QCOMPARE(overlays(), 2);
        QVERIFY(m_opened.isEmpty());

        // Back to the first teacher, with the page drawn again, so that the cancelled run starts
        // from one overlay. Had cancelling taken the preselected teacher, the count would become
        // 2.
        zt::test::setBlocksTeacher(window.get(), QStringLiteral("ucitel01"));
        zt::test::showCurrentPage(window.get());
        QCOMPARE(overlays(), 1);
        ModalAnswerer answerer([](QWidget *modal) {
            if (auto *input = qobject_cast<QInputDialog *>(modal))
                input->reject();
            else
                qobject_cast<QDialog *>(modal)->accept();
        });
        // Two dialogs follow each other here, the choice that is rejected and then the error
        // message that is accepted, so the answerer must stay active after the first.
        answerer.setRepeat(true);
        zt::test::form(window.get())->actionTavikBlocksZTWV->trigger();
        QTRY_COMPARE(answerer.answered(), 2);
        QCOMPARE(answerer.titles().last(), QStringLiteral("Chyba"));
        QCOMPARE(answerer.texts().last(), QStringLiteral("Učitel nebyl vybrán."));
        QCOMPARE(zt::test::blocksTeacher(window.get()), QStringLiteral("ucitel01"));
        QCOMPARE(overlays(), 1);
    }

    // The blocks belong to the document they were delivered for: closing it
    // empties them (and their login), so that nothing of them is drawn or
    // offered before the next document's own call answers.
    void blocksGoWithTheirDocument()
    {
        installContentBlocks(*m_standIn, {block(QStringLiteral("ucitel01"), QStringLiteral("10,10;20,10;20,20;10,20"))});
        openTitle(fixture::pupil);
        QCOMPARE(zt::test::contentBlocks(window.get()).blocks().size(), 1);
        QVERIFY(!zt::test::contentBlocks(window.get()).login().isEmpty());
        QCOMPARE(overlays(), 1);
        // The service is emptied before the document is replaced, so no later answer can bring
        // blocks back. The checks then follow at once, without waiting.
        installContentBlocks(*m_standIn, {});
        zt::test::replaceDocument(window.get());
        QVERIFY(zt::test::contentBlocks(window.get()).blocks().isEmpty());
        QVERIFY(zt::test::contentBlocks(window.get()).login().isEmpty());
        QCOMPARE(overlays(), 0);
    }

    void pupilWithOneOrNoTeacher()
    {
        installContentBlocks(*m_standIn, {block(QStringLiteral("ucitel02"), QStringLiteral("10,10;20,10;20,20;10,20"))});
        openTitle(fixture::pupil);
        QString preselected;
        {
            // A single teacher is still offered in the dialog rather than taken silently.
            ModalAnswerer answerer([&](QWidget *modal) {
                auto *input = qobject_cast<QInputDialog *>(modal);
                QVERIFY(input);
                preselected = input->textValue();
                input->accept();
            });
            zt::test::form(window.get())->actionTavikBlocksZTWV->trigger();
        }
        QCOMPARE(preselected, QStringLiteral("ucitel02"));

        // The sync id matches the open page, but the title is a different one. The block is
        // delivered and kept, as the size check shows, yet its teacher must not be offered.
        installContentBlocks(*m_standIn, {contentBlockRecord(QStringLiteral("ucitel02"), QStringLiteral("Jiny/jiny.zt"),
                                                             packText6(kWebcommandsSyncId), QStringLiteral("1,1;2,1;2,2;1,2"))});
        // The old window is destroyed before the new one is made, so the second half starts
        // without the blocks and teacher of the first.
        window.reset();
        window = zt::test::makeWindow();
        window->show();
        openTitle(fixture::pupil);
        QCOMPARE(zt::test::contentBlocks(window.get()).blocks().size(), 1);
        ModalAnswerer answerer(clickButton(QMessageBox::Ok));
        zt::test::form(window.get())->actionTavikBlocksZTWV->trigger();
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Učitelé zatím nemají v titulu přizpůsoben obsah.")});
    }

    void blocksFetchedAgain()
    {
        // Nothing received before: nothing asked.
        zt::test::refreshTavikBlocks(window.get());
        // That no call is made can't be polled for, so the test leaves some time in which a wrong
        // one would show up in the log.
        QTest::qWait(200);
        QVERIFY(m_standIn->callsOf(QStringLiteral("getTavikBlocks")).isEmpty());

        installContentBlocks(*m_standIn, {block(fixture::teacher.login, QStringLiteral("10,10;20,10;20,20;10,20"))});
        openTitle(fixture::teacher);
        QCOMPARE(overlays(), 1);
        // Changes only what the service would answer. The page keeps its one overlay until the
        // blocks are asked for again.
        installContentBlocks(*m_standIn, {block(fixture::teacher.login, QStringLiteral("10,10;20,10;20,20;10,20")),
                                          block(fixture::teacher.login, QStringLiteral("30,30;40,30;40,40;30,40"))});
        // Drops the call made while the title was opening, so that exactly one call can be
        // expected below.
        m_standIn->clearLog();
        zt::test::refreshTavikBlocks(window.get());
        // The answer arrives through the event loop, so the count is polled. Reaching 2 also shows
        // that the page was drawn again without being reopened.
        QTRY_COMPARE_WITH_TIMEOUT(overlays(), 2, 20000);
        const QList<WebServiceStandIn::Call> asked = m_standIn->callsOf(QStringLiteral("getTavikBlocks"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().login, fixture::teacher.login);
    }
};


ZT_TEST_MAIN(TestWebCommands)
#include "tst_webcommands.moc"
