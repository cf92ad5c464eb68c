// test-needs: keyring xvfb
// The proxy a teacher sets in "Předvolby..." on its page "Síť" carries the
// program's requests: squid with Basic authentication between the staged
// program and nginx (the product web site over TLS with the test CA). After the
// next start the About box's change list comes through the proxy, the password
// kept in the secret store answering its challenge once; with the proxy
// refusing a wrong password, the same list still comes, over the direct
// connection.

#include "support/nginxserver.h"
#include "support/squidproxy.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/emptydocument.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <memory>

using zt::test::TestEnv;

namespace {

const char proxyprogramChanges[] =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Novinky sestaven\\'ed 3121\\par}";

bool proxyprogramWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestProxyProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    std::unique_ptr<zt::test::NginxServer> m_nginx;
    std::unique_ptr<zt::test::SquidProxy> m_squid;
    QString m_program;
    QString m_document;
    const QString m_title = QStringLiteral("Quorvane - proxy.zt");

    // The CONNECTs to nginx that squid logged with the result ending so.
    int tunnels(const QString &resultEnd, const QString &user) const
    {
        const QString target = QStringLiteral("127.0.0.1:") + QString::number(m_nginx->port());
        int count = 0;
        for (const zt::test::SquidProxy::Request &r : m_squid->requests())
            count += r.method == QLatin1String("CONNECT") && r.target == target && r.result.endsWith(resultEnd)
                     && r.user == user;
        return count;
    }
    // squid writes a tunnel's line when it closes: waited for, up to 20 s.
    bool waitForTunnels(const QString &resultEnd, const QString &user, int count) const
    {
        for (int waited = 0; waited < 20000 && tunnels(resultEnd, user) < count; waited += 50)
            QThread::msleep(50);
        return tunnels(resultEnd, user) >= count;
    }

    // "Nápověda › O programu" on its tab "Aktualizace": the change list shown
    // inside the box; the box closed again.
    void changeListShows()
    {
        command("invoke slot_aboutActualisation");
        const QString shown = QStringLiteral("web:changeListView=Novinky sestavení 3121");
        const QStringList front = waitForDescribedFront(describedPath, shown);
        QVERIFY2(front.contains(shown), qPrintable(front.join(QLatin1Char('\n'))));
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("proxy-change-list.png"));
        click(QStringLiteral("butOK"));
        QCOMPARE(waitForDescribedFront(describedPath, QStringLiteral("-")), QStringList{QStringLiteral("-")});
    }

    // "Předvolby...", its page "Síť": the proxy switched on (when it is off)
    // with the host, the port, the user and the password typed, OK.
    void setProxy(const QString &password, bool switchOn)
    {
        command("invoke on_actionSetPref_triggered");
        const unsigned long dialog = describedWindow(x, describedPath, QStringLiteral("Předvolby"));
        QVERIFY2(dialog, "no preferences dialog");
        click(QStringLiteral("tab:Síť"));
        expectDescribed(QStringLiteral("tab:tabWidget=Síť"));
        if (QTest::currentTestFailed())
            return;
        if (switchOn)
            clickBox(QStringLiteral("cbProxyEnabled"));
        else // the page shows the proxy as it was saved
            expectDescribed(QStringLiteral("edit:proxyHost=127.0.0.1"));
        retypeInto(dialog, QStringLiteral("proxyHost"), QStringLiteral("127.0.0.1"));
        retypeInto(dialog, QStringLiteral("proxyPort"), QString::number(m_squid->port()));
        retypeInto(dialog, QStringLiteral("proxyUserID"), m_squid->user());
        retypeInto(dialog, QStringLiteral("proxyPasswd"), password);
        if (QTest::currentTestFailed())
            return;
        zt::xtest::saveScreenshot(x, QStringLiteral("proxy-preferences.png"));
        click(QStringLiteral("butOK"));
        QCOMPARE(waitForDescribedFront(describedPath, QStringLiteral("-")), QStringList{QStringLiteral("-")});
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QVERIFY(proxyprogramWrite(www + QStringLiteral("/setups/changes.rtf"), proxyprogramChanges));
        m_nginx.reset(new zt::test::NginxServer(www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_squid.reset(new zt::test::SquidProxy(QStringLiteral("ucitel"), QStringLiteral("tajne-heslo")));
        QVERIFY2(m_squid->start(&error), qPrintable(error));

        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        m_program = zt::xtest::programTreeWithDataRoot(tree, TestEnv::freshDir(QStringLiteral("store")));
        QVERIFY(!m_program.isEmpty());
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nwebSite=" + m_nginx->url(QStringLiteral("/quorvane")).toUtf8() + "\r\n");
        ini.close();
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        m_document = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/proxy.zt");
        zt::test::writeEmptyDocument(m_document, QStringLiteral("Proxy"));
    }

    void proxyFromThePreferences()
    {
        // Set once; the request that worked last is tried first for the rest of
        // the run, so the proxy carries requests from the next start on.
        QProcess first;
        unsigned long window = startOnDocument(x, first, m_document, m_title, describedPath,
                                               QStringLiteral("set"), false, m_program);
        QVERIFY(window);
        setProxy(m_squid->password(), true);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(closeUnchanged(x, first, window));

        QProcess second;
        window = startOnDocument(x, second, m_document, m_title, describedPath, QStringLiteral("through"), false,
                                 m_program);
        QVERIFY(window);
        const int before = m_nginx->requestsFor(QStringLiteral("/setups/changes.rtf")).size();
        changeListShows();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/setups/changes.rtf")).size(), before + 1);
        QVERIFY(closeUnchanged(x, second, window));
        // The tunnel was the proxy's with the teacher's name: the password came
        // from the secret store after the new start.
        QVERIFY2(waitForTunnels(QStringLiteral("/200"), m_squid->user(), 1), qPrintable(m_squid->cacheLog().right(1500)));

        // A wrong password: the proxy refuses it once, and the list comes all
        // the same, over the direct connection.
        QProcess third;
        window = startOnDocument(x, third, m_document, m_title, describedPath, QStringLiteral("wrong"), false,
                                 m_program);
        QVERIFY(window);
        setProxy(QStringLiteral("spatne-heslo"), false);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(closeUnchanged(x, third, window));
        const int refused = tunnels(QStringLiteral("/407"), m_squid->user());
        const int tunnelled = tunnels(QStringLiteral("/200"), m_squid->user());
        QProcess fourth;
        window = startOnDocument(x, fourth, m_document, m_title, describedPath, QStringLiteral("direct"), false,
                                 m_program);
        QVERIFY(window);
        const int asked = m_nginx->requestsFor(QStringLiteral("/setups/changes.rtf")).size();
        changeListShows();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/setups/changes.rtf")).size(), asked + 1);
        QVERIFY(closeUnchanged(x, fourth, window));
        QVERIFY(waitForTunnels(QStringLiteral("/407"), m_squid->user(), refused + 1));
        QCOMPARE(tunnels(QStringLiteral("/200"), m_squid->user()), tunnelled);
    }

    void cleanupTestCase()
    {
        if (m_squid)
            m_squid->stop();
        if (m_nginx)
            m_nginx->stop();
    }
};

ZT_TEST_MAIN(TestProxyProgram)
#include "tst_proxyprogram.moc"
