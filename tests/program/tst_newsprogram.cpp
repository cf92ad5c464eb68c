// test-needs: xvfb keyring
// The news and the group panel in the staged program against the web-service
// stand-in behind nginx (TLS with the test CA): the anonymous start shows
// "Důležité sdělení" with two pages that may each be shown three times; the
// first is left with "Tuto zprávu příště nezobrazovat" checked, the second
// once, and the server hears of both. A start 31 minutes after that close
// shows only the second page. Signed in as a teacher through the account
// chooser, "Skupiny" hands the system's handler (a recording xdg-open first in
// PATH) a one-time address of the program, which answers once with a redirect
// to the group panel's address with the teacher's login and the day's hash,
// and then 404; a second user's fetch of it first gets 404 and takes nothing.

#include "support/emptydocument.h"
#include "support/loopbackask.h"
#include "support/newsstandin.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "net/service/fieldencoding.h"

#include "programprobe.h"
#include "xwindows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QUrl>

#include <memory>

#include <unistd.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QByteArray kNewsprogramReply =
    "5#<p>Nový sešit: <a href=\"https://www.harbek.cz/\" data-show-count=\"3\">Prvouka 2</a></p>"
    "#3#<p>Údržba serveru: <a data-show-count=\"3\" href=\"https://www.harbek.cz/\">v sobotu</a></p>#";

QString newsprogramSettingsPath()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
}

// The ids of the pages updateNews was told of, in order, and the choices.
QStringList newsprogramUpdates(const zt::test::WebServiceStandIn &standIn)
{
    QStringList updates;
    for (const zt::test::WebServiceStandIn::Call &call : standIn.callsOf(QStringLiteral("updateNews"))) {
        bool ok = true;
        updates << QString::fromLatin1(call.arguments.value(0)) + QLatin1Char(':')
                       + QString::number(zt::readInt32(call.arguments.value(1), ok)) + QLatin1Char(':')
                       + QString::fromLatin1(call.arguments.value(2));
    }
    return updates;
}

} // namespace

class TestNewsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT
    XClient x;
    Keyboard keys;
    std::unique_ptr<zt::test::NginxServer> m_nginx;
    std::unique_ptr<zt::test::WebServiceStandIn> m_standIn;
    QString m_program;
    QString m_title;
    QString m_described;
    QString m_handed;

    bool startOn(QProcess &program, const QString &tag)
    {
        probePath = TestEnv::freshDir(tag + QStringLiteral("-probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(tag + QStringLiteral("-commands")) + QStringLiteral("/commands.txt");
        m_described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        commandsSent = 0;
        return zt::xtest::startStaged(program, {QStringLiteral("-d"), m_title}, probePath, commandsPath, m_program);
    }

    // The news window in front, once its description holds the line.
    unsigned long newsWindowWith(const QString &line)
    {
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Důležité sdělení"));
        if (!dialog)
            return 0;
        const QStringList front = waitForDescribedFront(m_described, line);
        if (!front.contains(line)) {
            qWarning("%s", qPrintable(front.join(QLatin1Char('|'))));
            return 0;
        }
        return dialog;
    }

    // Whether the news window's description comes to hold the text (its
    // label's markup holds the page's words) within 20 s.
    bool newsShows(const QString &text)
    {
        for (int i = 0; i < 20; ++i) {
            const QStringList front = waitForDescribedFront(m_described, QStringLiteral("Důležité sdělení"), 1000);
            if (front.value(0) == QStringLiteral("Důležité sdělení") && front.join(QLatin1Char('|')).contains(text))
                return true;
            QThread::msleep(100);
        }
        qWarning("%s", qPrintable(waitForDescribedFront(m_described, QString(), 0).join(QLatin1Char('|'))));
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        m_standIn.reset(new zt::test::WebServiceStandIn);
        QVERIFY(m_standIn->startInOwnThread());
        zt::test::installFixtureAccounts(*m_standIn);
        zt::test::installNewsAnswers(*m_standIn, kNewsprogramReply, QByteArray());
        m_nginx.reset(new zt::test::NginxServer(TestEnv::freshDir(QStringLiteral("www"))));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));

        const QString store = TestEnv::freshDir(QStringLiteral("store"));
        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        m_program = zt::xtest::programTreeWithDataRoot(tree, store);
        QVERIFY(!m_program.isEmpty());
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                  + "\r\ntextbookSiteHost=ucebnice.example\r\n");
        ini.close();
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        m_title = store + QStringLiteral("/documents/novinky/novinky.zt");
        QDir().mkpath(QFileInfo(m_title).absolutePath());
        zt::test::writeEmptyDocument(m_title, QStringLiteral("Novinky"));

        // The system's handler: a recording xdg-open before any other.
        const QString bin = TestEnv::freshDir(QStringLiteral("handler"));
        m_handed = bin + QStringLiteral("/handed.txt");
        QFile script(bin + QStringLiteral("/xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + m_handed.toUtf8() + "'\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        qputenv("PATH", bin.toUtf8() + ':' + qgetenv("PATH"));
    }

    void cleanupTestCase() { zt::xtest::startWithAccountChooser = false; }

    void anonymousNewsCounted()
    {
        m_standIn->clearLog();
        {
            QProcess program;
            QVERIFY(startOn(program, QStringLiteral("first")));
            // The newest page first, with the box: it may be shown twice more.
            const unsigned long dialog = newsWindowWith(QStringLiteral("Starší >"));
            QVERIFY2(dialog, "no news window at start");
            QVERIFY(newsShows(QStringLiteral("Prvouka 2")));
            QVERIFY(newsShows(QStringLiteral("|Tuto zprávu příště nezobrazovat|")));
            zt::xtest::waitForStillScreen(x);
            zt::xtest::saveScreenshot(x, QStringLiteral("news-anonymous.png"));
            QVERIFY(clickIndicator(x, QStringLiteral("cbDontShowNextTime")));
            QVERIFY(clickNamed(x, QStringLiteral("butOlder")));
            QVERIFY(newsShows(QStringLiteral("v sobotu")));
            QVERIFY(clickNamed(x, QStringLiteral("butClose")));
            QTRY_COMPARE_WITH_TIMEOUT(newsprogramUpdates(*m_standIn),
                                      (QStringList{QStringLiteral("1:5:1"), QStringLiteral("1:3:0")}), 20000);
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
            QVERIFY(window);
            QVERIFY(closeUnchanged(x, program, window));
        }
        const QList<zt::test::WebServiceStandIn::Call> asked = m_standIn->callsOf(QStringLiteral("getNews"));
        QVERIFY(!asked.isEmpty());
        QCOMPARE(zt::fieldText(asked.first().arguments.value(2)), QString());
        {
            QSettings stored(newsprogramSettingsPath(), QSettings::IniFormat);
            QCOMPARE(stored.value(QStringLiteral("newsShownCnt")).toString(), QStringLiteral("0#3:1#5:-1"));
            const qint64 closed = stored.value(QStringLiteral("newsCloseAnon")).toLongLong();
            QVERIFY(closed > QDateTime::currentMSecsSinceEpoch() - 600000);
            // The window was closed 31 minutes ago.
            stored.setValue(QStringLiteral("newsCloseAnon"), closed - 31 * 60000);
            stored.sync();
        }

        m_standIn->clearLog();
        QProcess program;
        QVERIFY(startOn(program, QStringLiteral("again")));
        const unsigned long dialog = newsWindowWith(QStringLiteral("Starší >"));
        QVERIFY2(dialog, "no news window after half an hour");
        QVERIFY(newsShows(QStringLiteral("v sobotu")));
        // One page only: the first one's words are nowhere.
        const QStringList front = waitForDescribedFront(m_described, QStringLiteral("Důležité sdělení"));
        QVERIFY2(!front.join(QLatin1Char('|')).contains(QStringLiteral("Prvouka 2")),
                 qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("news-again.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butClose")));
        QTRY_COMPARE_WITH_TIMEOUT(newsprogramUpdates(*m_standIn), QStringList{QStringLiteral("1:3:0")}, 20000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, program, window));
        QSettings stored(newsprogramSettingsPath(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("newsShownCnt")).toString(), QStringLiteral("0#3:2#5:-1"));
    }

    void teacherOpensGroupPanel()
    {
        // No news for him: the chooser and the window only.
        zt::test::installNewsAnswers(*m_standIn, QByteArray(), QByteArray());
        zt::xtest::startWithAccountChooser = true;
        QFile::remove(m_handed);
        QProcess program;
        QVERIFY(startOn(program, QStringLiteral("teacher")));
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(!list.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30)));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditLogin"),
                              zt::test::fixture::teacher.signIn));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditPasswd"),
                              zt::test::fixture::teacher.password));
        QVERIFY(clickNamed(x, QStringLiteral("butLogin")));
        const QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("user")), zt::test::fixture::teacher.login);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);

        command("invoke on_actionGroupZTWV_triggered");
        QString handed;
        for (int waited = 0; waited < 20000 && handed.isEmpty(); waited += 100) {
            QFile file(m_handed);
            if (file.open(QIODevice::ReadOnly))
                handed = QString::fromUtf8(file.readAll()).trimmed();
            if (handed.isEmpty())
                QThread::msleep(100);
        }
        // The browser's command line holds a one-time address of the
        // program, never the hash.
        const QUrl oneTime(handed, QUrl::StrictMode);
        QVERIFY2(oneTime.scheme() == QLatin1String("http") && oneTime.host() == QLatin1String("127.0.0.1"),
                 qPrintable(handed));
        QVERIFY2(!handed.contains(QStringLiteral("hash")), qPrintable(handed));
        // A second user of the machine who read the address in the process
        // list and fetches it first gets nothing, and the token stays for the
        // teacher's browser.
        if (geteuid() == 0) {
            QProcess neighbour;
            neighbour.start(QStringLiteral("setpriv"),
                            {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                             QStringLiteral("--clear-groups"), QStringLiteral("curl"), QStringLiteral("-s"),
                             QStringLiteral("-D"), QStringLiteral("-"), QStringLiteral("-o"),
                             QStringLiteral("/dev/null"), oneTime.toString()});
            QVERIFY(neighbour.waitForFinished(30000));
            const QByteArray taken = neighbour.readAllStandardOutput();
            QVERIFY2(taken.startsWith("HTTP/1.1 404"), taken.constData());
            QVERIFY(!taken.contains("hash="));
        }
        const QByteArray reply = zt::test::askLoopback(oneTime);
        QCOMPARE(zt::test::replyStatus(reply), QByteArray("HTTP/1.1 302 Found"));
        QCOMPARE(zt::test::replyStatus(zt::test::askLoopback(oneTime)), QByteArray("HTTP/1.1 404 Not Found"));
        const QString full = QString::fromLatin1(zt::test::replyLocation(reply));
        QVERIFY2(full.startsWith(QStringLiteral("https://ucebnice.example/tavik/index.php?groupPanel&opentitle="
                                                "novinky%2Fnovinky.zt&page")),
                 qPrintable(full));
        // His sign-in name is the session's second login text.
        QVERIFY2(full.contains(QStringLiteral("&login=")
                               + QString::fromLatin1(QUrl::toPercentEncoding(zt::test::fixture::teacher.signIn))
                               + QStringLiteral("&hash=")),
                 qPrintable(full));
        // The hash is the stand-in's for the login today.
        const QString hash = full.section(QStringLiteral("&hash="), 1);
        QCOMPARE(hash.size(), 32);
        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestNewsProgram)
#include "tst_newsprogram.moc"
