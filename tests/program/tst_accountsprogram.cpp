// test-needs: xvfb keyring
// Looking after one's account in the staged program against the web-service
// stand-in behind nginx (TLS with the test CA): a teacher signed in through
// the account chooser changes his password from the user menu ("Změna
// hesla"), signs out from it and in again with the new password; then he lets
// the other users of the open title use his items ("Sdílení...", "Sdílet
// vrstvu"), saves and closes, and the saved title holds his users row with
// the share flag. Then the page a signed-in teacher sees in a title by its
// author: his own rows with his layer, without the rows of his administrator.

#include "support/accountcallsstandin.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "document/scrivofile.h"

#include "programprobe.h"
#include "servicewindow.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <X11/keysym.h>

#include <memory>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The password the teacher changes to, which the later sign-ins use.
const QString accountsprogramNewPassword = QStringLiteral("Nove-heslo-42");

} // namespace

class TestAccountsProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    std::unique_ptr<zt::test::AccountCallsStandIn> m_calls;
    QString m_title;
    QString m_described;

    // The user menu: the one window of the program without a title of its
    // own (the X title is then the program's name alone).
    static unsigned long userMenuWindow(XClient &x)
    {
        QStringList seen;
        for (int waited = 0; waited < 20000; waited += 100) {
            seen.clear();
            for (unsigned long window : x.findWindows(QString())) {
                const QString title = x.windowTitle(window);
                seen << title;
                if (title.isEmpty() || title == QLatin1String("Quorvane"))
                    return window;
            }
            QThread::msleep(100);
        }
        qWarning("windows: %s", qPrintable(seen.join(QLatin1Char('|'))));
        return 0;
    }

private slots:
    void initTestCase()
    {
        startService();
        if (QTest::currentTestFailed())
            return;
        m_calls.reset(new zt::test::AccountCallsStandIn(*standIn));
        m_title = dataStore + QStringLiteral("/documents/sdileni/sdileni.zt");
        QDir().mkpath(QFileInfo(m_title).absolutePath());
        {
            // One page with a green square that shows where the page lies.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Sdílení");
            zt::ScrivoFile document(m_title, record);
            QString rectError;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), QRect(40, 40, 60, 60),
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &rectError)
                         != -1,
                     qPrintable(rectError));
            QVERIFY(document.commit());
        }
        zt::xtest::startWithAccountChooser = true;
    }

    void cleanupTestCase() { zt::xtest::startWithAccountChooser = false; }

    void newPasswordThenSharing()
    {
        const zt::test::FixtureAccount &teacher = zt::test::fixture::teacher;
        const QString newPassword = accountsprogramNewPassword;
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("accounts"), m_described));
        unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        QVERIFY(signInAsOther(x, keys, chooser, m_described, teacher.signIn, teacher.password));
        QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("user")), teacher.login);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);

        // The user menu, "Změna hesla".
        command("invoke on_actionUserMenu_triggered");
        ++commandsSent;
        const unsigned long menu = userMenuWindow(x);
        QVERIFY2(menu, "no user menu");
        QVERIFY(!locateOnScreen(QStringLiteral("butPasswd")).isEmpty());
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("accounts-usermenu.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butPasswd")));
        const unsigned long change = zt::xtest::waitForDialog(x, QStringLiteral("Změna hesla"));
        QVERIFY2(change, "no password dialog");
        QVERIFY(typeIntoNamed(x, keys, m_described, change, QStringLiteral("oldPasswd"), teacher.password));
        QVERIFY(typeIntoNamed(x, keys, m_described, change, QStringLiteral("newPasswd"), newPassword));
        QVERIFY(typeIntoNamed(x, keys, m_described, change, QStringLiteral("newPasswd2"), newPassword));
        zt::xtest::saveScreenshot(x, QStringLiteral("accounts-password.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Úspěšně změněno"), QString()));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Změna hesla")));
        QCOMPARE(m_calls->digestOf(teacher.login), QString::fromLatin1(zt::md5Hex(newPassword)));

        // Signing out from the menu brings the chooser; in again with the new
        // password (his account is remembered now, below "Anonymous").
        QVERIFY(clickNamed(x, QStringLiteral("butLogout")));
        const unsigned long question = zt::xtest::waitForDialog(x, QStringLiteral("Odhlášení"));
        QVERIFY2(question, "no sign-out question");
        keys.press(question, XK_Return);
        chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser after signing out");
        QCOMPARE(zt::xtest::readProbe(probePath).value(QStringLiteral("user")), QStringLiteral("Anonymous"));
        standIn->clearLog();
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(!list.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30 + 66)));
        const QStringList front = waitForDescribedFront(m_described, QStringLiteral("focus=lineEditPasswd"));
        QVERIFY2(front.contains(QStringLiteral("focus=lineEditPasswd")), qPrintable(front.join(QLatin1Char('|'))));
        const unsigned long passwordDialog = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        keys.type(passwordDialog, newPassword);
        QVERIFY(clickNamed(x, QStringLiteral("butLogin")));
        state = waitForProbe(QStringLiteral("user"), teacher.login);
        QCOMPARE(state.value(QStringLiteral("user")), teacher.login);
        QVERIFY(!standIn->callsOf(QStringLiteral("login2")).isEmpty());
        // The menu is still open, with the signed-in user's buttons.
        QVERIFY(!locateOnScreen(QStringLiteral("butPasswd")).isEmpty());
        QVERIFY(x.requestClose(userMenuWindow(x)));

        // "Sdílení...": "Sdílet vrstvu", OK, save, close.
        command("invoke on_actionUserShare_triggered");
        ++commandsSent;
        const unsigned long share = zt::xtest::waitForDialog(x, QStringLiteral("Nastavení sdílení"));
        QVERIFY2(share, "no sharing dialog");
        QVERIFY(clickIndicator(x, QStringLiteral("shareLayer")));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("accounts-share.png"));
        keys.press(share, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Nastavení sdílení")));

        // A pen stroke of his on the page goes into the saved title with him
        // as its owner.
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, QColor(32, 192, 64), QRect(40, 40, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        command("invoke selectToolById 3");
        ++commandsSent;
        stateNow();
        const QPoint from = page.at(150, 60);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, page.at(400, 90), 25)));
        command("invoke selectToolById 0");
        ++commandsSent;
        stateNow();
        const QMap<QString, QString> saved = saveNow();
        QCOMPARE(saved.value(QStringLiteral("title")), QStringLiteral("Quorvane - sdileni.zt"));
        QVERIFY(closeUnchanged(x, program, window));

        const QList<QVariantMap> rows = zt::xtest::readRows(m_title, QStringLiteral("select login, share from users"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("login")).toString(), teacher.login);
        QCOMPARE(rows.first().value(QStringLiteral("share")).toInt(), 1);
        const QList<QVariantMap> strokes = zt::xtest::readRows(
            m_title, QStringLiteral("select created_by from items where type = 'freehand'"));
        QCOMPARE(strokes.size(), 1);
        QCOMPARE(strokes.first().value(QStringLiteral("created_by")).toString(), teacher.login);
    }

    // What the page of a signed-in teacher shows: the rows of the
    // administrator he signed in under stay off it, his own rows are his layer
    // in "Vrstvy" and go and come back with it.
    void ownLayerAndAdministratorsRows()
    {
        const zt::test::FixtureAccount &teacher = zt::test::fixture::teacher;
        const QColor own(208, 24, 24);
        const QColor administrators(32, 64, 208);
        QString author;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("layers"));
            db.setDatabaseName(m_title);
            QVERIFY(db.open());
            const int page = zt::xtest::readRows(m_title, QStringLiteral("select min(id) as id from pages"))
                                 .value(0).value(QStringLiteral("id")).toInt();
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select ifnull(created_by, '') from documents")) && q.next());
            author = q.value(0).toString();
            q.finish();
            // A title by its author: the users' layers choose what shows.
            QVERIFY(q.exec(QStringLiteral("update documents set created_by = 'autor01'")));
            const int mine = zt::xtest::addRectRow(db, page, QRect(200, 200, 100, 80), own.name(), own.name(), nullptr);
            const int theirs = zt::xtest::addRectRow(db, page, QRect(400, 200, 100, 80), administrators.name(),
                                                     administrators.name(), nullptr);
            QVERIFY(mine > 0 && theirs > 0);
            QVERIFY(q.exec(QStringLiteral("update items set created_by = '%1' where id = %2").arg(teacher.login).arg(mine)));
            QVERIFY(q.exec(QStringLiteral("update items set created_by = '%1' where id = %2")
                               .arg(zt::test::fixture::admin.login)
                               .arg(theirs)));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("layers"));

        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("layers"), m_described));
        // His account is remembered from before, with the password he chose.
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(!list.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30 + 66)));
        const QStringList front = waitForDescribedFront(m_described, QStringLiteral("focus=lineEditPasswd"));
        QVERIFY2(front.contains(QStringLiteral("focus=lineEditPasswd")), qPrintable(front.join(QLatin1Char('|'))));
        keys.type(zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení")), accountsprogramNewPassword);
        QVERIFY(clickNamed(x, QStringLiteral("butLogin")));
        QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("user")), teacher.login);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, QColor(32, 192, 64), QRect(40, 40, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        const QRect area(page.at(0, 0), page.at(800, 600));
        const auto shown = [&](const QColor &colour) {
            return !zt::xtest::findColour(zt::xtest::waitForStillScreen(x).copy(area), colour, 30).isEmpty();
        };
        zt::xtest::saveScreenshot(x, QStringLiteral("accounts-layers.png"));
        QVERIFY2(shown(own), "the teacher's own rectangle is not on the page");
        QVERIFY2(!shown(administrators), "the administrator's rectangle is on the page");

        // His entry in "Vrstvy" unchecked: his rectangle goes; checked: back.
        const QString entry = QStringLiteral("trigger userLayer_") + teacher.login;
        command(entry.toUtf8());
        ++commandsSent;
        stateNow();
        QVERIFY2(!shown(own), "the teacher's rectangle stays with his layer unchecked");
        QVERIFY(shown(QColor(32, 192, 64)));
        zt::xtest::saveScreenshot(x, QStringLiteral("accounts-layers-off.png"));
        command(entry.toUtf8());
        ++commandsSent;
        stateNow();
        QVERIFY2(shown(own), "the teacher's rectangle does not come back with his layer");
        QVERIFY2(!shown(administrators), "the administrator's rectangle is on the page");
        QVERIFY(closeUnchanged(x, program, window));

        // Nothing of it was written: both rows stay with their owners.
        const QList<QVariantMap> rows = zt::xtest::readRows(
            m_title, QStringLiteral("select created_by from items where type = 'rect' and created_by <> ''"));
        QCOMPARE(rows.size(), 2);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("layers"));
        db.setDatabaseName(m_title);
        QVERIFY(db.open());
        {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("update documents set created_by = ?"));
            q.addBindValue(author);
            QVERIFY(q.exec());
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("layers"));
    }
};

ZT_TEST_MAIN(TestAccountsProgram)
#include "tst_accountsprogram.moc"
