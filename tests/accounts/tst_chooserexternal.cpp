// test-needs: keyring
// The chooser's external sign-in with the real local server process (the
// staged program with "-server") and the web-service stand-in behind nginx:
// the authorization page opened in the browser (captured here), the same page
// again on a second click, the provider's redirect with a code of a known
// user signing him in (not remembered: he has no password of his own), and the
// code of an unknown address bringing the registration form, whose posting
// registers the teacher and signs him in; a person too long for one hand-over
// part reaches the form whole.

#include "support/localserverfixture.h"
#include "support/nginxserver.h"
#include "support/recordingaccountshost.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "accounts/accountshost.h"
#include "accounts/dialogs/teacherlogin.h"
#include "accounts/rememberedaccounts.h"
#include "common/accounts/authhash.h"
#include "config/currentlogin.h"
#include "net/localserver/localserversegment.h"
#include "net/localserver/signinhandover.h"
#include "net/service/service2.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QDesktopServices>
#include <QMutexLocker>
#include <QUrlQuery>

#include <memory>

using namespace zt;
using namespace zt::test;


class TestChooserExternal : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    RecordingAccountsHost m_host;
    QList<QUrl> m_opened;

public slots:
    void openUrl(const QUrl &url) { m_opened.append(url); }

private:
    // One request to the local server, its reply awaited with the event loop
    // running: the chooser answers the server from this process.
    static QByteArray askWithLoopRunning(quint16 port, const QByteArray &request)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(3000))
            return QByteArray("no connection");
        socket.write(request);
        QByteArray answer;
        QDeadlineTimer deadline(20000);
        while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            QTest::qWait(20);
            answer += socket.readAll();
        }
        return answer + socket.readAll();
    }

    static quint16 redirectPort(const QUrl &authorization)
    {
        return quint16(QUrl(QUrlQuery(authorization).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded))
                           .port());
    }

    // The browser's return from the provider.
    static QByteArray redirect(const QUrl &authorization, const QString &code)
    {
        const quint16 port = redirectPort(authorization);
        return askWithLoopRunning(port, "GET /?state=" + QUrlQuery(authorization).queryItemValue(QStringLiteral("state")).toLatin1()
                                            + "&code=" + QUrl::toPercentEncoding(code) + " HTTP/1.1\r\nHost: 127.0.0.1:"
                                            + QByteArray::number(port) + "\r\nConnection: close\r\n\r\n");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(useStagedLocalServer());
        QString error;
        QVERIFY2(startSignInServers(m_standIn, m_nginx, &error), qPrintable(error));
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                          + "\ngoogleClientId=123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com\n");
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(TestCa::instance().caFile()));
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        setAccountsHost(&m_host);
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        setAccountsHost(nullptr);
        dropLocalServerSegment();
    }

    void knownUserSignsIn()
    {
        m_opened.clear();
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        chooser.slot_googleLoginClicked();
        chooser.slot_googleLoginClicked();
        QCOMPARE(m_opened.size(), 2);
        QCOMPARE(m_opened.at(0), m_opened.at(1));
        const QUrl url = m_opened.first();
        QCOMPARE(url.path(), QStringLiteral("/o/oauth2/v2/auth"));
        QVERIFY(url.query(QUrl::FullyEncoded).contains(QLatin1String("&scope=openid%20profile%20email&")));
        const QUrlQuery query(url);
        QVERIFY(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)
                    .startsWith(QLatin1String("http://127.0.0.1:")));
        QCOMPARE(query.queryItemValue(QStringLiteral("state")).toLatin1(), chooser.externalStateToken());
        QCOMPARE(chooser.externalStateToken().size(), 10);

        const QByteArray page = redirect(url, fixture::knownCode);
        QVERIFY2(page.contains("Přihlášení úspěšně proběhlo."), page.constData());
        QTRY_COMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(m_host.session.login, fixture::externalTeacher.login);
        QVERIFY(m_host.session.noPassword);
        QCOMPARE(currentUser().login, fixture::admin.login);
        QMutexLocker lock(&rememberedAccountsLock());
        loadRememberedAccounts();
        QVERIFY(!findRememberedAccountByLogin(fixture::externalTeacher.login.toUtf8()));
    }

    void unknownUserGetsTheRegistrationForm()
    {
        m_opened.clear();
        m_host = RecordingAccountsHost();
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        chooser.slot_googleLoginClicked();
        QCOMPARE(m_opened.size(), 1);
        const QByteArray page = redirect(m_opened.first(), fixture::unknownCode);
        QVERIFY2(page.contains("Zaregistrovat se"), page.constData());
        QVERIFY(page.contains(fixture::unknownEmail.toUtf8()));
        QCOMPARE(chooser.result(), 0);
        QVERIFY(m_host.session.login.isEmpty());

        // The form posted: the server registers the teacher and the chooser
        // signs him in.
        m_standIn->setSelfRegistration(1234, "reditel01:0123456789abcdef0123456789abcdef:Ředitel");
        const quint16 port = redirectPort(m_opened.first());
        const QByteArray body = "reg_state=" + chooser.externalStateToken() + "&email=nova%2Bucitelka%40gmail.com"
                                "&name=Nov%C3%A1&surname=U%C4%8Ditelka&role=teacher";
        const QByteArray done = askWithLoopRunning(
            port, "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
                      + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QVERIFY2(done.contains("Registrace proběhla úspěšně."), done.constData());
        QTRY_COMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(m_host.session.login, QStringLiteral("1234"));
        QCOMPARE(m_host.session.login2, fixture::unknownEmail);
        QCOMPARE(m_host.session.role, QStringLiteral("teacher"));
        QVERIFY(m_host.session.noPassword);
        QCOMPARE(currentUser().login, QStringLiteral("reditel01"));
    }

    // A person whose address and names take more than one hand-over part:
    // the chooser hands them over tick by tick, and the form shows them whole.
    void longPersonReachesTheForm()
    {
        m_opened.clear();
        m_host = RecordingAccountsHost();
        const QString surname = QStringLiteral("Nováková-") + QString(150, QLatin1Char('y'));
        m_standIn->setAnswer(QStringLiteral("login2"), [surname](const WebServiceStandIn::Call &) {
            return QStringList{QStringLiteral("-4"), QString(), QString(), QString(), QString(),
                               QStringLiteral("dlouha@skola.cz"), QString(), QString(), QStringLiteral("Jana"), surname}
                .join(QLatin1Char('#'))
                .toUtf8();
        });
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        chooser.slot_googleLoginClicked();
        QCOMPARE(m_opened.size(), 1);
        const QByteArray page = redirect(m_opened.first(), QStringLiteral("4/kod-dlouhe-osoby"));
        installFixtureAccounts(*m_standIn);
        QVERIFY2(page.contains("value=\"dlouha@skola.cz\" readonly>"), page.constData());
        QVERIFY2(page.contains("value=\"Jana\">"), page.constData());
        QVERIFY2(page.contains("value=\"" + surname.toUtf8() + "\""), page.constData());
        QCOMPARE(chooser.result(), 0);
    }
};

ZT_TEST_MAIN(TestChooserExternal)
#include "tst_chooserexternal.moc"
