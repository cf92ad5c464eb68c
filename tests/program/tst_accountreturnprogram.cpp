// test-needs: xvfb keyring
// Return typed in the account dialogs of the user menu in the staged program,
// against the web-service stand-in behind nginx: a teacher opens the user menu
// from the navigation panel, "Profil uživatele" shows the data the service
// keeps, and Return after a changed city sends the change (it never throws the
// typed data away as "Zrušit" would); "Změna hesla" with the three passwords
// typed and Return changes the password at the service.

#include "support/accountcallsstandin.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "document/scrivofile.h"
#include "net/service/fieldencoding.h"

#include "programprobe.h"
#include "servicewindow.h"
#include "xwindows.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>

#include <X11/keysym.h>

#include <memory>

using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestAccountReturnProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    std::unique_ptr<zt::test::AccountCallsStandIn> m_calls;
    QString m_title;

    // The user menu: the one window of the program without a title of its
    // own (the X title is then the program's name alone; a window manager's
    // frames have none).
    static unsigned long userMenuWindow(XClient &x)
    {
        for (int waited = 0; waited < 20000; waited += 100) {
            for (unsigned long window : x.findWindows(QStringLiteral("Quorvane"))) {
                if (x.windowTitle(window) == QLatin1String("Quorvane"))
                    return window;
            }
            QThread::msleep(100);
        }
        return 0;
    }

    // The user menu through the user button of the navigation panel.
    unsigned long openUserMenu(XClient &x)
    {
        const QRect button = locateOnScreen(QStringLiteral("action:actionUserMenu"));
        if (button.isEmpty() || !zt::xtest::clickCentre(x, button))
            return 0;
        return userMenuWindow(x);
    }

    // The field texts of the dialog in front: name -> text.
    QMap<QString, QString> fieldsInFront(const QString &described, const QString &title)
    {
        QMap<QString, QString> fields;
        for (const QString &line : waitForDescribedFront(described, title)) {
            if (line.startsWith(QLatin1String("edit:"))) {
                const int equals = line.indexOf(QLatin1Char('='));
                fields.insert(line.mid(5, equals - 5), line.mid(equals + 1));
            }
        }
        return fields;
    }

private slots:
    void initTestCase()
    {
        startService();
        if (QTest::currentTestFailed())
            return;
        m_calls.reset(new zt::test::AccountCallsStandIn(*standIn));
        m_calls->setAccountText(QStringLiteral("Jana#Novakova#603123456#Skolni#12#Brno#60200#"));
        m_title = dataStore + QStringLiteral("/documents/ucet/ucet.zt");
        QDir().mkpath(QFileInfo(m_title).absolutePath());
        zt::DocumentRecord record;
        record.name = QStringLiteral("Účet");
        zt::ScrivoFile document(m_title, record);
        QVERIFY(document.commit());
    }

    void returnSendsTheTypedData()
    {
        const zt::test::FixtureAccount &teacher = zt::test::fixture::teacher;
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window = startSignedIn(x, keys, program, m_title, teacher, described);
        QVERIFY(window);

        // "Profil uživatele": the service's data in the fields.
        QVERIFY2(openUserMenu(x), "no user menu");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("accountreturn-menu.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butProfile")));
        const unsigned long data = zt::xtest::waitForDialog(x, QStringLiteral("Změna údajů"));
        QVERIFY2(data, "no account data dialog");
        QMap<QString, QString> fields = fieldsInFront(described, QStringLiteral("Změna údajů"));
        QCOMPARE(fields.value(QStringLiteral("leFirstName")), QStringLiteral("Jana"));
        QCOMPARE(fields.value(QStringLiteral("leSurname")), QStringLiteral("Novakova"));
        QCOMPARE(fields.value(QStringLiteral("lePhone")), QStringLiteral("603123456"));
        QCOMPARE(fields.value(QStringLiteral("leAddrCity")), QStringLiteral("Brno"));
        QCOMPARE(fields.value(QStringLiteral("leAddrPostCode")), QStringLiteral("60200"));
        standIn->clearLog();
        QVERIFY(retypeIntoNamed(x, keys, described, data, QStringLiteral("leAddrCity"), QStringLiteral("Olomouc")));
        zt::xtest::saveScreenshot(x, QStringLiteral("accountreturn-data.png"));
        keys.press(data, XK_Return);
        QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Úspěšně změněno"), QString()));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Změna údajů")));
        const QList<zt::test::WebServiceStandIn::Call> sent = standIn->callsOf(QStringLiteral("updateAccount"));
        QCOMPARE(sent.size(), 1);
        QStringList texts;
        for (int i = 0; i < 7; ++i)
            texts << zt::fieldText(sent.first().arguments.value(i));
        QCOMPARE(texts, (QStringList{QStringLiteral("Jana"), QStringLiteral("Novakova"), QStringLiteral("603123456"),
                                     QStringLiteral("Skolni"), QStringLiteral("12"), QStringLiteral("Olomouc"),
                                     QStringLiteral("60200")}));

        // "Změna hesla": the three passwords and Return.
        const QString newPassword = QStringLiteral("Jine-heslo-9");
        QVERIFY(clickNamed(x, QStringLiteral("butPasswd")));
        const unsigned long change = zt::xtest::waitForDialog(x, QStringLiteral("Změna hesla"));
        QVERIFY2(change, "no password dialog");
        QVERIFY(typeIntoNamed(x, keys, described, change, QStringLiteral("oldPasswd"), teacher.password));
        QVERIFY(typeIntoNamed(x, keys, described, change, QStringLiteral("newPasswd"), newPassword));
        QVERIFY(typeIntoNamed(x, keys, described, change, QStringLiteral("newPasswd2"), newPassword));
        zt::xtest::saveScreenshot(x, QStringLiteral("accountreturn-password.png"));
        keys.press(change, XK_Return);
        QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Úspěšně změněno"), QString()));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Změna hesla")));
        QCOMPARE(m_calls->digestOf(teacher.login), QString::fromLatin1(zt::md5Hex(newPassword)));
        const unsigned long menu = userMenuWindow(x);
        QVERIFY(x.requestClose(menu));
        for (int waited = 0; waited < 20000 && x.findWindows(QString()).contains(menu); waited += 100)
            QThread::msleep(100);
        QVERIFY2(!x.findWindows(QString()).contains(menu), "the user menu stays open");
        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestAccountReturnProgram)
#include "tst_accountreturnprogram.moc"
