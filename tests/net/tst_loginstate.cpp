// The login state shared between processes of one executable: the payload
// line, the numbering of publications while another process still holds an
// older one, the withdrawal when no complete state can be built, and a
// segment left behind by a killed publisher. The other processes are this
// test program started again as a child that publishes or reads.

#include "support/testenv.h"

#include "common/accounts/authhash.h"
#include "common/update/utf8key.h"
#include "config/buildinfo.h"
#include "config/currentlogin.h"
#include "net/localserver/loginstate.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSharedMemory>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

using namespace zt;

namespace {

class loginstateRecorder : public LoginStateHost {
public:
    LoginSession session;
    int taken = 0;
    LoginSession loginSession() override { return session; }
    void setLoginSession(const LoginSession &s) override
    {
        session = s;
        ++taken;
    }
};

// What a process holds: the session's seven texts and CurrentLogin's three.
QString loginstateDescribe(const LoginSession &session, const CurrentLogin &login)
{
    return session.toStringList().join(QLatin1Char('|')) + QLatin1Char('/') + login.login + QLatin1Char('|')
        + login.name + QLatin1Char('|') + login.password;
}

// The child: "publish" with the session's seven texts and CurrentLogin's
// three, or "read"; it prints what it holds, then keeps it until its input
// ends.
int loginstateChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(2);
    loginstateRecorder host;
    setLoginStateHost(&host);
    if (args.value(0) == QLatin1String("publish") && args.size() == 11) {
        host.session.fromStringList(args.mid(1, 7));
        setCurrentUser({args.at(8), args.at(9), args.at(10)});
        publishLoginState(true);
    } else {
        readLoginState();
    }
    const QString held = loginstateDescribe(host.session, currentUser());
    std::cout << "held " << held.toStdString() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

LoginSession loginstateSession(const QString &login, const QString &role, int id)
{
    return LoginSession(login, QStringLiteral("Jméno ") + login, QStringLiteral("d1g3st"), id, role, false);
}

} // namespace

class TestLoginState : public QObject {
    Q_OBJECT

    loginstateRecorder m_host;
    QList<QProcess *> m_children;

    // A child that publishes the state, or (no session) reads it; its line of
    // what it holds.
    QString startChild(QProcess &child, const LoginSession *session = nullptr, const CurrentLogin &login = {})
    {
        QStringList args{QStringLiteral("--login-state-child")};
        if (session)
            args << QStringLiteral("publish") << session->toStringList() << login.login << login.name
                 << login.password;
        else
            args << QStringLiteral("read");
        child.start(QCoreApplication::applicationFilePath(), args);
        if (!child.waitForStarted(5000) || !child.waitForReadyRead(10000))
            return QString();
        while (!child.canReadLine() && child.waitForReadyRead(5000)) {
        }
        const QString line = QString::fromUtf8(child.readLine()).trimmed();
        return line.startsWith(QLatin1String("held ")) ? line.mid(5) : line;
    }

    static void endChild(QProcess &child)
    {
        child.closeWriteChannel();
        child.waitForFinished(10000);
    }

    // The index number as the segment holds it; -1 without an index.
    static int indexNumber()
    {
        QSharedMemory index(QString::fromLatin1(loginStateKey()));
        if (!index.attach(QSharedMemory::ReadOnly))
            return -1;
        quint32 n = 0;
        std::memcpy(&n, index.constData(), 4);
        return int(n);
    }

    // Attaching and detaching again removes a segment nobody else holds.
    static bool segmentExists(quint32 n)
    {
        QSharedMemory segment(QString::fromLatin1(loginStateKey() + toBase52(n)));
        return segment.attach(QSharedMemory::ReadOnly);
    }

private slots:
    void init()
    {
        setLoginStateHost(&m_host);
        m_host = loginstateRecorder();
        setCurrentUser({});
    }

    void cleanup()
    {
        detachLoginState();
        setLoginStateHost(nullptr);
    }

    void base52_data()
    {
        QTest::addColumn<quint32>("n");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("0") << quint32(0) << QByteArray();
        QTest::newRow("1") << quint32(1) << QByteArray("b");
        QTest::newRow("25") << quint32(25) << QByteArray("z");
        QTest::newRow("26") << quint32(26) << QByteArray("A");
        QTest::newRow("51") << quint32(51) << QByteArray("Z");
        QTest::newRow("52") << quint32(52) << QByteArray("ab");
        QTest::newRow("2757") << quint32(2757) << QByteArray("bbb");
        QTest::newRow("largest") << quint32(0xFFFFFFFF) << QByteArray("VyJvpl");
    }

    void base52()
    {
        QFETCH(quint32, n);
        QFETCH(QByteArray, text);
        QCOMPARE(toBase52(n), text);
    }

    void keyIsLetters()
    {
        const QByteArray key = loginStateKey();
        // The path's digest in hexadecimal, then the build label, in letters.
        const QString source = QString::fromLatin1(md5Hex(QCoreApplication::applicationFilePath())) + buildLabel();
        QCOMPARE(key, "QuorvaneLogged" + utf8Key(source) + "P");
        QVERIFY(buildLabel().size() == 25);
        for (const char c : key)
            QVERIFY((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    }

    void payload()
    {
        LoginSession session(QStringLiteral("a"), QString(), QStringLiteral("d"), 7, QStringLiteral("teacher"), false);
        session.noPassword = true;
        const CurrentLogin login{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("e")};
        const QByteArray line = loginStatePayload(session, login, 4321);
        QCOMPARE(line, QByteArray("\"a\",\"d\",\"teacher\",\"\",\"1\",\"7\",\"\",\"b\",\"c\",\"e\",\"4321\""));
        LoginSession read;
        CurrentLogin readLogin;
        qint64 pid = 0;
        QVERIFY(parseLoginStatePayload(line, read, readLogin, pid));
        QCOMPARE(loginstateDescribe(read, readLogin), loginstateDescribe(session, login));
        QCOMPARE(pid, qint64(4321));
        // Not a complete state: an empty CurrentLogin text, an id that is no
        // number, a field missing.
        QVERIFY(!parseLoginStatePayload("\"a\",\"d\",\"teacher\",\"\",\"1\",\"7\",\"\",\"b\",\"\",\"e\",\"1\"", read,
                                        readLogin, pid));
        QVERIFY(!parseLoginStatePayload("\"a\",\"d\",\"teacher\",\"\",\"1\",\"x\",\"\",\"b\",\"c\",\"e\",\"1\"", read,
                                        readLogin, pid));
        QVERIFY(!parseLoginStatePayload("\"a\",\"d\",\"teacher\",\"\",\"1\",\"7\",\"b\",\"c\",\"e\",\"1\"", read,
                                        readLogin, pid));
    }

    void anotherProcessTakesTheUserOver()
    {
        m_host.session = loginstateSession(QStringLiteral("ucitel"), QStringLiteral("teacher"), 12);
        m_host.session.share = true;
        const CurrentLogin admin{QStringLiteral("spravce"), QStringLiteral("Správce"), QStringLiteral("abc123")};
        setCurrentUser(admin);
        publishLoginState(true);
        QVERIFY(indexNumber() > 0);
        QProcess reader;
        QCOMPARE(startChild(reader), loginstateDescribe(m_host.session, admin));
        endChild(reader);
        // The payload is sealed: nothing of it reads in the segment.
        QSharedMemory data(QString::fromLatin1(loginStateKey() + toBase52(quint32(indexNumber()))));
        QVERIFY(data.attach(QSharedMemory::ReadOnly));
        const QByteArray bytes(static_cast<const char *>(data.constData()), data.size());
        QVERIFY(!bytes.contains("ucitel") && !bytes.contains("abc123"));
    }

    void heldPublicationGetsTheNextNumber()
    {
        QProcess first, holder, reader;
        const LoginSession one = loginstateSession(QStringLiteral("prvni"), QStringLiteral("teacher"), 1);
        const CurrentLogin admin{QStringLiteral("spravce"), QStringLiteral("Správce"), QStringLiteral("abc123")};
        QCOMPARE(startChild(first, &one, admin), loginstateDescribe(one, admin));
        QCOMPARE(indexNumber(), 1);
        QCOMPARE(startChild(holder), loginstateDescribe(one, admin));
        endChild(first);
        // The holder keeps number 1: this publication is number 2 ("c").
        m_host.session = loginstateSession(QStringLiteral("druhy"), QStringLiteral("student"), 2);
        setCurrentUser(admin);
        publishLoginState(true);
        QCOMPARE(indexNumber(), 2);
        QVERIFY(segmentExists(2));
        QCOMPARE(startChild(reader), loginstateDescribe(m_host.session, admin));
        endChild(reader);
        endChild(holder);
    }

    void incompleteStateWithdraws()
    {
        m_host.session = loginstateSession(QStringLiteral("ucitel"), QStringLiteral("teacher"), 12);
        setCurrentUser({QStringLiteral("spravce"), QStringLiteral("Správce"), QStringLiteral("abc123")});
        publishLoginState(true);
        QVERIFY(indexNumber() > 0);
        setCurrentUser({QStringLiteral("spravce"), QString(), QStringLiteral("abc123")});
        publishLoginState(true);
        QCOMPARE(indexNumber(), 0);
        // A process started now keeps its own (nobody).
        QProcess reader;
        QCOMPARE(startChild(reader), loginstateDescribe(LoginSession(), CurrentLogin()));
        endChild(reader);
        publishLoginState(false);
        QCOMPARE(indexNumber(), 0);
    }

    void killedPublisherIsDropped()
    {
        QProcess publisher;
        const LoginSession one = loginstateSession(QStringLiteral("zmizely"), QStringLiteral("teacher"), 5);
        const CurrentLogin admin{QStringLiteral("spravce"), QStringLiteral("Správce"), QStringLiteral("abc123")};
        QCOMPARE(startChild(publisher, &one, admin), loginstateDescribe(one, admin));
        const int n = indexNumber();
        QVERIFY(n > 0);
        ::kill(pid_t(publisher.processId()), SIGKILL);
        QVERIFY(publisher.waitForFinished(10000));
        // (Nothing looks at the segments before the read: the last detach of
        // one that nobody holds removes it.)
        const CurrentLogin own{QStringLiteral("ja"), QStringLiteral("Já"), QStringLiteral("x")};
        setCurrentUser(own);
        readLoginState();
        QCOMPARE(m_host.taken, 0);
        QCOMPARE(currentUser().login, own.login);
        QCOMPARE(indexNumber(), 0);
        QVERIFY(!segmentExists(quint32(n)));
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--login-state-child") == 0)
        return loginstateChild(argc, argv);
    zt::test::TestEnv::prepareBeforeApp();
    QApplication app(argc, argv);
    zt::test::TestEnv::prepareAfterApp();
    TestLoginState tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_loginstate.moc"
