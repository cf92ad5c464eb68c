// The school directory against a real slapd (LDAPS, StartTLS, no TLS, another
// CA's certificate, a non-loopback address), its search and messages, the
// administration dialog's rows and choices, and the bulk creation of accounts
// against the web-service stand-in behind nginx.

#include "support/ldapaccountsfixture.h"
#include "support/servertextprobe.h"
#include "support/nginxserver.h"
#include "support/slapdserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "accounts/dialogs/admintoolldap.h"
#include "accounts/dialogs/ldapuserman.h"
#include "common/accounts/authhash.h"
#include "common/widgets/centerwidget.h"
#include "config/currentlogin.h"
#include "config/scrivosettings.h"
#include "dialogs/accounts/loginmsg.h"
#include "net/service/fieldencoding.h"
#include "net/service/dialogs/service2waitdialog.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "platform/ldapconnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTranslator>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// The people of these tests, in the order slapd returns them.
const QByteArray ldapdirectoryPeople = R"(dn: dc=skola,dc=test
objectClass: dcObject
objectClass: organization
dc: skola
o: Skola

dn: ou=lide,dc=skola,dc=test
objectClass: organizationalUnit
ou: lide

dn: uid=novakova,ou=lide,dc=skola,dc=test
objectClass: inetOrgPerson
objectClass: schoolPerson
uid: novakova
cn: Alena
givenName: Alena
sn: Nováková
mail: alena.novakova@skola.cz
sAMAccountName: novakova

dn: uid=ucitel01,ou=lide,dc=skola,dc=test
objectClass: inetOrgPerson
objectClass: schoolPerson
uid: ucitel01
cn: Petr
givenName: Petr
sn: Učitel
mail: petr.ucitel@skola.cz

dn: uid=eva,ou=lide,dc=skola,dc=test
objectClass: inetOrgPerson
objectClass: schoolPerson
uid: eva
cn: Eva
givenName: Eva
sn: Učitelka
mail: eva.ucitelka@skola.cz
mail: eva.druha@skola.cz

dn: uid=bezposty,ou=lide,dc=skola,dc=test
objectClass: inetOrgPerson
uid: bezposty
cn: Karel
sn: Bezpošty

dn: uid=emil,ou=lide,dc=skola,dc=test
objectClass: inetOrgPerson
uid: emil
cn: Emil
sn: Prvni
mail: spatny-email
mail: emil.prvni@skola.cz

dn: uid=frantisek,ou=lide,dc=skola,dc=test
objectClass: inetOrgPerson
uid: frantisek
cn: Frantisek
sn: Druhy
mail: taky-spatny
mail: frantisek.druhy@skola.cz

dn: uid=dvorak,ou=lide,dc=skola,dc=test
objectClass: inetOrgPerson
uid: dvorak
cn: Jan
givenName: Jan
sn: Dvořák
mail: jan.dvorak@skola.cz

dn: uid=svobodova,ou=lide,dc=skola,dc=test
objectClass: inetOrgPerson
uid: svobodova
cn: Marie
givenName: Marie
sn: Svobodová
mail: marie.svobodova@skola.cz
)";

// Addresses taken from the people above. The tests expect kExisting to have an account at the web
// service when the dialog opens and the three kNew addresses to have none, so just the latter
// start with a check box and can be created.
const QString kNewA = QStringLiteral("alena.novakova@skola.cz");
const QString kExisting = QStringLiteral("petr.ucitel@skola.cz");
const QString kNewG = QStringLiteral("jan.dvorak@skola.cz");
const QString kNewH = QStringLiteral("marie.svobodova@skola.cz");

// A translation that marks every text of one context, so that a test sees
// under which context a message was looked up.
class LdapdirectoryMarkingTranslator : public QTranslator {
public:
    // A null string makes Qt go on to the next translator and in the end to the source text, so
    // texts of other contexts come out unchanged. A text looked up under LDAPUserMan gets the
    // visible prefix.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, "LDAPUserMan") == 0 ? QStringLiteral("[LDAPUserMan] ") + QString::fromUtf8(source)
                                                     : QString();
    }
    // A QTranslator without a loaded file counts as empty, and Qt reports the installation of an
    // empty one as failed. This one makes its texts in code, so it has to say that it holds some.
    bool isEmpty() const override { return false; }
};

// Answers the credentials dialog: notes whether the warning shows, then types
// the login and password (or cancels when login is empty).
ModalAnswerer::Answer ldapdirectoryCredentials(const QString &login, const QString &password, bool *warningShown)
{
    // Copies the strings, so the answer may outlive the caller's temporaries. Of warningShown just
    // the pointer is copied: the bool behind it must live as long as the answerer.
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<LDAPLogin *>(modal);
        if (!dialog) {
            // A message box that comes up instead of the credentials is accepted, so that a test
            // doesn't hang in it. Other modal windows are left alone.
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->accept();
            return;
        }
        // isHidden() tells whether the label itself was hidden, whatever the state of its window;
        // isVisible() would also be false while the dialog isn't on the screen yet.
        if (warningShown)
            *warningShown = !dialog->findChild<QLabel *>(QStringLiteral("labelWarning"))->isHidden();
        if (login.isEmpty()) {
            dialog->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("login"))->setText(login);
        dialog->findChild<QLineEdit *>(QStringLiteral("password"))->setText(password);
        dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
    };
}

QString ldapdirectoryOwnAddress()
{
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return QString();
}

int ldapdirectoryRow(AdminToolLDAP &dialog, const QString &login)
{
    for (int row = 0; row < dialog.entries().size(); ++row)
        if (dialog.entries().at(row)->logins.contains(login))
            return row;
    return -1;
}

// The check box sits inside a CenterWidget in column 0. Null means that the row has no box, which
// is how the tests tell a row that can't be chosen, so a null result is a valid answer here and
// not an error.
QCheckBox *ldapdirectoryCheck(AdminToolLDAP &dialog, int row)
{
    auto *holder = qobject_cast<CenterWidget *>(dialog.table()->indexWidget(dialog.table()->model()->index(row, 0)));
    return holder ? qobject_cast<QCheckBox *>(holder->widget()) : nullptr;
}

// Null when the cell has no combo box. Column 4 has one for a person with several addresses, while
// a single address is plain text; column 5 holds the choice of role.
QComboBox *ldapdirectoryCombo(AdminToolLDAP &dialog, int row, int column)
{
    return qobject_cast<QComboBox *>(dialog.table()->indexWidget(dialog.table()->model()->index(row, column)));
}

// A click from the event loop: the dialogs it opens are answered in turn
// (the answerer does not run inside its own answer).
void ldapdirectoryClickLater(QAbstractButton *button)
{
    // The button is also the context object of the timer, so a click still waiting when its dialog
    // is destroyed is dropped and doesn't reach a dead button.
    QTimer::singleShot(0, button, &QAbstractButton::click);
}

} // namespace

class TestLdapDirectory : public QObject {
    Q_OBJECT

    SlapdServer m_slapd;
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<LdapAccountsFixture> m_accounts;

    // ldapLines are raw lines that land in the [ztcfg] section after the service's address, each
    // with its own line end. The port comes from m_nginx, so this works only once initTestCase()
    // has started the servers. A test that needs ldapHost as well as another key passes both.
    void writeIni(const QByteArray &ldapLines)
    {
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n"
                          + ldapLines);
    }

    // The settings of m_slapd take effect with the restart, so a test changes them before calling
    // this. The log is cleared last: what a test later finds in binds() or log() comes from its
    // own connections and not from the start of the server.
    void useTls(SlapdServer::Tls tls, bool allAddresses = false)
    {
        m_slapd.setAllAddresses(allAddresses);
        QString error;
        QVERIFY2(m_slapd.restartWithTls(tls, &error), qPrintable(error));
        m_slapd.clearLog();
    }

    // The administration dialog over the directory as the root DN sees it.
    std::unique_ptr<AdminToolLDAP> openAdminTool(QSet<QString> &serverUsers)
    {
        // The list of the service's users has to be there before the dialog is built, as the rows'
        // status and check boxes depend on it. The caller declares serverUsers before the dialog,
        // so that the set whose address is passed outlives it. Null means the list could not be
        // loaded.
        if (!AdminToolLDAP::loadServerUsers(serverUsers, nullptr))
            return nullptr;
        // This answerer lives until the return, so it covers the credentials asked for while the
        // dialog is being constructed. Later windows need an answerer of the test's own.
        ModalAnswerer answerer(ldapdirectoryCredentials(SlapdServer::rootDn(), SlapdServer::rootPassword(), nullptr));
        return std::make_unique<AdminToolLDAP>(&serverUsers, nullptr);
    }

private slots:
    void initTestCase()
    {
        const TestCa &ca = TestCa::instance();
        QVERIFY2(ca.isValid(), qPrintable(ca.error()));
        // Set before the first connection is made, so that certificates signed by the test CA can
        // pass verification in the tests that use Tls::Trusted.
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(ca.caFile()));
        QString error;
        QVERIFY2(startSignInServers(m_standIn, m_nginx, &error), qPrintable(error));
        m_accounts = std::make_unique<LdapAccountsFixture>(*m_standIn);
        // Short, so that a request without an answer fails soon. The test with delayed answers
        // raises the limit and puts this value back.
        NetObj::setTransferTimeoutForTest(3000);
        // Given before start(), so that the directory has these people from its first run.
        m_slapd.setLdif(ldapdirectoryPeople);
        QVERIFY2(m_slapd.start(&error), qPrintable(error));
        m_slapd.usePorts();
        LoginSession admin;
        admin.login = fixture::admin.login;
        admin.role = QStringLiteral("admin");
        LoginMsgHooks hooks;
        // The lambda holds a copy of the session, because it is called long after this function
        // and its local variable are gone.
        hooks.session = [admin] { return admin; };
        hooks.queryUserRole = [] { return QStringLiteral("admin"); };
        setLoginMsgHooks(hooks);
    }

    void init()
    {
        // Undoes what single tests change: the ini file, the created accounts, the log of
        // requests, the service's down state, the bind method setting and the signed-in user.
        // Tests that count requests, such as getSubAccList, rely on the log starting empty here.
        writeIni("ldapHost=127.0.0.1\n");
        m_accounts->clear();
        m_standIn->clearLog();
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        Service2::clearServerDown();
        settings()->remove(QStringLiteral("ldapBindMethod"));
        CurrentLogin admin;
        admin.login = fixture::admin.login;
        admin.name = fixture::admin.signIn;
        // The user record carries the MD5 digest in hex, not the typed password; the same form is
        // passed to Service2::startAndWait() in the last test.
        admin.password = QString::fromLatin1(md5Hex(fixture::admin.password));
        setCurrentUser(admin);
    }

    // ---- connection ----

    void connectionsAndTheirWarning_data()
    {
        // The mode travels as an int and is cast back in the test, so the enum needs no metatype
        // of its own for the data table.
        QTest::addColumn<int>("tls");
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("test CA: LDAPS") << int(SlapdServer::Tls::Trusted) << true;
        QTest::newRow("no TLS on loopback") << int(SlapdServer::Tls::None) << false;
        // On loopback a certificate from another CA doesn't end the attempt: the connection is
        // made in plain text and the dialog warns. For other hosts the same server is refused, see
        // nothingIsSentToAnotherHostWithoutTrustedTls().
        QTest::newRow("another CA on loopback: plain") << int(SlapdServer::Tls::Untrusted) << false;
    }
    void connectionsAndTheirWarning()
    {
        QFETCH(int, tls);
        QFETCH(bool, encrypted);
        useTls(SlapdServer::Tls(tls));
        bool warning = !encrypted;
        QString base;
        QString error;
        ModalAnswerer answerer(ldapdirectoryCredentials(SlapdServer::rootDn(), SlapdServer::rootPassword(), &warning));
        std::unique_ptr<LdapConnection> connection = LDAPUserMan::connectLDAP(base, &error);
        QVERIFY2(connection, qPrintable(error));
        // Exactly one credentials dialog: the step down from TLS to plain text takes place before
        // the question and doesn't ask a second time.
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(connection->encrypted(), encrypted);
        QCOMPARE(warning, !encrypted);
        // The base from the root entry's naming context.
        QCOMPARE(base, SlapdServer::suffix());
        // slapd logs a simple bind as method=128. The line proves that the typed name reached the
        // directory, not just that connectLDAP() returned a connection.
        QVERIFY(m_slapd.binds().contains(QStringLiteral("dn=\"%1\" method=128").arg(SlapdServer::rootDn())));
    }

    void startTlsWhenNoLdapsListens()
    {
        // Only the plain port listens, with StartTLS offered.
        m_slapd.setLdapsListener(false);
        useTls(SlapdServer::Tls::Trusted);
        // The running server was started without the LDAPS port and stays so until its next
        // restart. Setting the listener back here, before the first check that can leave the
        // function, gives the following tests their LDAPS port again.
        m_slapd.setLdapsListener(true);
        LdapConnection connection;
        LdapConnection::Failure failure;
        int code = 0;
        QVERIFY(connection.open(QStringLiteral("127.0.0.1"), &failure, &code));
        QVERIFY(connection.encrypted());
        // bindSimple() takes the password by reference and empties it, so it needs a variable and
        // can't be given the temporary.
        QString password = SlapdServer::rootPassword();
        QCOMPARE(connection.bindSimple(SlapdServer::rootDn(), password), 0);
        // The number is the object identifier of the StartTLS extended operation. Finding it in
        // the log shows that the encryption came from an upgrade of the plain port and not from
        // LDAPS.
        QVERIFY(m_slapd.log().contains(QStringLiteral("EXT oid=1.3.6.1.4.1.1466.20037")));
    }

    void nothingIsSentToAnotherHostWithoutTrustedTls_data()
    {
        // Both rows work on loopback in connectionsAndTheirWarning(); here just the address
        // differs, so the refusal can come from nothing but the host.
        QTest::addColumn<int>("tls");
        QTest::newRow("no TLS") << int(SlapdServer::Tls::None);
        QTest::newRow("another CA") << int(SlapdServer::Tls::Untrusted);
    }
    void nothingIsSentToAnotherHostWithoutTrustedTls()
    {
        QFETCH(int, tls);
        const QString own = ldapdirectoryOwnAddress();
        if (own.isEmpty())
            QSKIP("this machine has no non-loopback address; the loopback table holds the rule");
        // slapd normally listens on loopback alone. With allAddresses it can be reached on the
        // machine's own address, so the failure below is a decision of the program and not a
        // closed port.
        useTls(SlapdServer::Tls(tls), true);
        writeIni("ldapHost=" + own.toLatin1() + "\n");
        QString base;
        QString error;
        ModalAnswerer answerer(ldapdirectoryCredentials(SlapdServer::rootDn(), SlapdServer::rootPassword(), nullptr));
        QVERIFY(!LDAPUserMan::connectLDAP(base, &error));
        // The refusal comes before the credentials dialog, so nobody is asked for a password that
        // could not be sent.
        QCOMPARE(answerer.answered(), 0);
        QVERIFY2(error.startsWith(QStringLiteral("Nepodařilo se připojit k LDAPu (ldapHost = %1) - chyba ").arg(own)),
                 qPrintable(error));
        // useTls() cleared the log, so an empty list means that no bind at all arrived, not even
        // an anonymous one.
        QVERIFY2(m_slapd.binds().isEmpty(), qPrintable(m_slapd.log()));
        m_slapd.setAllAddresses(false);
    }

    void wrongPasswordAndCancel()
    {
        useTls(SlapdServer::Tls::Trusted);
        QString base;
        QString error;
        {
            ModalAnswerer answerer(ldapdirectoryCredentials(SlapdServer::rootDn(), QStringLiteral("spatne"), nullptr));
            QVERIFY(!LDAPUserMan::connectLDAP(base, &error));
            // 49 is LDAP's invalidCredentials, passed on from the server's answer to the bind.
            QCOMPARE(error, QStringLiteral("Nepodařilo se přihlásit k LDAPu - chyba 49."));
        }
        {
            // Cancelled: no text, and the search shows no message.
            ModalAnswerer answerer(ldapdirectoryCredentials(QString(), QString(), nullptr));
            // Keeps answering after the first window. Should a message follow the cancelled
            // dialog, it would be answered and its title would show up in the list compared below.
            answerer.setRepeat(true);
            QList<LDAPUserEntry *> users;
            QVERIFY(!LDAPUserMan::loadLDAPUsers(users));
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Přihlášení do LDAPu")});
            QVERIFY(users.isEmpty());
        }
        // A silent call never asks.
        {
            ModalAnswerer answerer(ldapdirectoryCredentials(SlapdServer::rootDn(), SlapdServer::rootPassword(), nullptr));
            // Leaving out the error pointer makes the call silent: it gives up without a
            // connection where it would otherwise open the credentials dialog. The answerer is
            // there just to prove that it had nothing to do.
            QVERIFY(!LDAPUserMan::connectLDAP(base));
            QCOMPARE(answerer.answered(), 0);
        }
    }

    // The connection's messages are looked up under the class's own name, the
    // context a translation of the program carries them in.
    void messagesTranslateUnderTheClassName()
    {
        // Nothing listens on this loopback address.
        writeIni("ldapHost=127.0.0.2\n");
        LdapdirectoryMarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        QString base;
        QString error;
        // Only success or failure is kept, so that the translator can be removed before the first
        // check. A check that fails then leaves no marked texts behind.
        const bool connected = bool(LDAPUserMan::connectLDAP(base, &error));
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(!connected);
        // The start of the message is compared; the error code after it is left open.
        QVERIFY2(error.startsWith(QStringLiteral("[LDAPUserMan] Nepodařilo se připojit k LDAPu (ldapHost = 127.0.0.2) - chyba ")),
                 qPrintable(error));
    }

    void emptyPasswordIsRefusedBeforeAnyBind()
    {
        // A directory that takes a name without a password as signed in.
        m_slapd.setUnauthenticatedBinds(true);
        useTls(SlapdServer::Tls::Trusted);
        // The server now running still accepts such binds, as it read the setting at its restart.
        // This prepares the restart at the end of the test.
        m_slapd.setUnauthenticatedBinds(false);
        const QString dn = QStringLiteral("uid=novakova,ou=lide,dc=skola,dc=test");
        QProcess whoami;
        // The control: a simple bind (-x) with a name (-D) and an empty password (-w) succeeds at
        // this server. Without it the checks below would prove nothing, since a server that
        // refuses such binds would hide a program that sends them.
        whoami.start(QStringLiteral("ldapwhoami"), {QStringLiteral("-x"), QStringLiteral("-H"),
                                                    QStringLiteral("ldap://127.0.0.1:%1").arg(m_slapd.ldapPort()),
                                                    QStringLiteral("-D"), dn, QStringLiteral("-w"), QString()});
        QVERIFY(whoami.waitForFinished(10000));
        QCOMPARE(whoami.exitCode(), 0);
        // The bind of ldapwhoami carries the name novakova and would trip the check on the
        // program's binds further down.
        m_slapd.clearLog();

        // The dialog: OK with an empty password, then Cancel.
        int credentialsShown = 0;
        QString title;
        QString text;
        // Three windows in turn: the credentials with a name but no password, the message that a
        // password is needed, then the credentials again, cancelled this time. The first OK is
        // clicked from the event loop because it opens the message, which the answerer could not
        // answer from inside its own call.
        ModalAnswerer answerer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                title = box->windowTitle();
                text = box->text();
                box->accept();
                return;
            }
            auto *dialog = qobject_cast<LDAPLogin *>(modal);
            QVERIFY(dialog);
            if (++credentialsShown == 1) {
                dialog->findChild<QLineEdit *>(QStringLiteral("login"))->setText(dn);
                ldapdirectoryClickLater(dialog->findChild<QPushButton *>(QStringLiteral("butOK")));
            } else {
                dialog->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
            }
        });
        answerer.setRepeat(true);
        QString base;
        QString error;
        QVERIFY(!LDAPUserMan::connectLDAP(base, &error));
        QCOMPARE(title, QStringLiteral("Přihlášení do LDAPu"));
        QCOMPARE(text, QStringLiteral("Zadejte heslo."));
        // Two, because the message leads back to the credentials and doesn't end the attempt.
        QCOMPARE(credentialsShown, 2);
        // The attempt ended by Cancel, which gives no error text, as in wrongPasswordAndCancel().
        QVERIFY(error.isEmpty());
        // The only bind the directory saw is the program's own anonymous try.
        for (const QString &bind : m_slapd.binds())
            QVERIFY2(!bind.contains(QStringLiteral("novakova")), qPrintable(bind));

        // Nor does the connection itself ever send an empty password.
        LdapConnection connection;
        LdapConnection::Failure failure;
        int code = 0;
        QVERIFY(connection.open(QStringLiteral("127.0.0.1"), &failure, &code));
        // Cleared after open(), so that whatever opening the connection logs doesn't count and the
        // list below speaks of bindSimple() alone.
        m_slapd.clearLog();
        QString empty;
        // The refusal is made locally but with the code a server gives for a wrong password, so
        // callers handle both alike. The empty log shows that nothing was sent.
        QCOMPARE(connection.bindSimple(dn, empty), 49);
        QVERIFY2(m_slapd.binds().isEmpty(), qPrintable(m_slapd.log()));
        // Restarts the server without the permission for binds that lack a password.
        useTls(SlapdServer::Tls::Trusted);
    }

    // The web service's status text for the list of its users shows as typed
    // in "Seznam uživatelů" and reads no picture of the user's.
    void serviceTextShowsAsTyped()
    {
        ServerTextProbe probe;
        QVERIFY(probe.isValid());
        m_standIn->setFault(WebServiceStandIn::Fault::ErrorStatus);
        m_standIn->setErrorStatusText(probe.text().toUtf8());
        QSet<QString> serverUsers;
        {
            ModalAnswerer answerer(probe.answer());
            QVERIFY(!AdminToolLDAP::loadServerUsers(serverUsers, nullptr));
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Seznam uživatelů")});
        }
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        m_standIn->setErrorStatusText("bad");
        QCOMPARE(probe.texts, QStringList{QStringLiteral("Server vrátil chybu: ") + probe.text()});
        // The format has to be set to plain text: left to detect it, a Qt message box takes text
        // with tags for rich text and would load the pictures it names.
        QCOMPARE(probe.formats, QList<int>{int(Qt::PlainText)});
        QCOMPARE(probe.pictureOpens(), 0);
    }

    void typedPasswordIsClearedAfterItsBind()
    {
        useTls(SlapdServer::Tls::Trusted);
        LdapConnection connection;
        LdapConnection::Failure failure;
        int code = 0;
        QVERIFY(connection.open(QStringLiteral("127.0.0.1"), &failure, &code));
        QString password = SlapdServer::rootPassword();
        // The bind has to succeed first. That shows the password was still whole when it was sent
        // and was emptied afterwards.
        QCOMPARE(connection.bindSimple(SlapdServer::rootDn(), password), 0);
        QVERIFY(password.isEmpty());
    }

    void baseAndBindMethod()
    {
        // Empty parts between dots are dropped: "a..b" gives two components, not a "dc=" without a
        // value in the middle.
        QCOMPARE(LDAPUserMan::baseDnFromDomain(QStringLiteral("a..b")), QStringLiteral("dc=a,dc=b"));
        QCOMPARE(LDAPUserMan::baseDnFromDomain(QStringLiteral("school.example.org")),
                 QStringLiteral("dc=school,dc=example,dc=org"));
        // init() removed the setting, so this is the default. A value that isn't a number, like
        // "x" below, gives the same default, while a number is returned as it is.
        QCOMPARE(LDAPUserMan::bindMethod(), 0x486);
        settings()->setValue(QStringLiteral("ldapBindMethod"), QStringLiteral("x"));
        QCOMPARE(LDAPUserMan::bindMethod(), 0x486);
        settings()->setValue(QStringLiteral("ldapBindMethod"), 128);
        QCOMPARE(LDAPUserMan::bindMethod(), 128);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("attr");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("filter");
        // Without a setting the filter just asks for people who have the login attribute. With
        // one, both conditions are joined by "&", so a person without the attribute is never
        // found, whatever the setting says.
        QTest::newRow("default") << QStringLiteral("mail") << QString() << QStringLiteral("(mail=*)");
        // A setting without parentheses gets a pair. One that brings its own, as in the next row,
        // is put in unchanged, because doubled parentheses would not be a valid filter.
        QTest::newRow("inner text") << QStringLiteral("mail") << QStringLiteral("objectCategory=person")
                                    << QStringLiteral("(&(objectCategory=person)(mail=*))");
        QTest::newRow("own parentheses")
            << QStringLiteral("mail") << QStringLiteral("(&(objectclass=user)(objectcategory=person))")
            << QStringLiteral("(&(&(objectclass=user)(objectcategory=person))(mail=*))");
    }
    void filters()
    {
        QFETCH(QString, attr);
        QFETCH(QString, setting);
        QFETCH(QString, filter);
        QCOMPARE(LDAPUserMan::usersFilter(attr, setting), filter);
    }

    void loginAttributeThatIsNoNameFallsBackToMail()
    {
        // The attribute name is placed into "(name=*)". This value would turn it into
        // "(mail=*)(uid=*)", two filters in place of one, so a setting that isn't an attribute
        // name is dropped and mail is used.
        writeIni("ldapLoginAttr=\"mail=*)(uid\"\n");
        QCOMPARE(LDAPUserMan::loginAttribute(), QStringLiteral("mail"));
        writeIni("ldapLoginAttr=uid\n");
        QCOMPARE(LDAPUserMan::loginAttribute(), QStringLiteral("uid"));
    }

    // ---- search ----

    void searchGivesValuesInServerOrder()
    {
        useTls(SlapdServer::Tls::Trusted);
        ModalAnswerer answerer(ldapdirectoryCredentials(SlapdServer::rootDn(), SlapdServer::rootPassword(), nullptr));
        answerer.setRepeat(true);
        QList<LDAPUserEntry *> users;
        QVERIFY(LDAPUserMan::loadLDAPUsers(users));
        QStringList allLogins;
        LDAPUserEntry *eva = nullptr;
        for (LDAPUserEntry *user : users) {
            allLogins += user->logins;
            if (user->givenNames == QStringList{QStringLiteral("Eva")})
                eva = user;
        }
        QVERIFY(eva);
        // The order matters beyond this test: the first address is the one a row starts with in
        // the administration dialog, and index 1 of Eva's combo box is eva.druha.
        QCOMPARE(eva->logins, (QStringList{QStringLiteral("eva.ucitelka@skola.cz"), QStringLiteral("eva.druha@skola.cz")}));
        // Of the eight people only bezposty has no mail, which leaves seven. The entries of the
        // domain and the unit have none either, and a person with two addresses counts once.
        QCOMPARE(users.size(), 7); // the person without mail is not found
        QVERIFY(allLogins.contains(kNewA));
        // The caller owns the entries that loadLDAPUsers() adds to the list.
        qDeleteAll(users);
    }

    void searchEdges()
    {
        useTls(SlapdServer::Tls::Trusted);
        ModalAnswerer answerer(ldapdirectoryCredentials(SlapdServer::rootDn(), SlapdServer::rootPassword(), nullptr));
        answerer.setRepeat(true);
        QList<LDAPUserEntry *> users;
        // Another letter case than the server's: nothing goes to logins.
        writeIni("ldapHost=127.0.0.1\nldapLoginAttr=Mail\n");
        // LDAP ignores the case of attribute names, so the search for "Mail" still finds the
        // people. The values come back under the server's spelling, which doesn't match the
        // setting, and so the logins stay empty.
        QVERIFY(LDAPUserMan::loadLDAPUsers(users));
        QVERIFY(!users.isEmpty());
        for (LDAPUserEntry *user : users)
            QVERIFY(user->logins.isEmpty());
        qDeleteAll(users);
        // The list still holds pointers to the deleted entries, and the next search is checked for
        // having added nothing.
        users.clear();
        // Nobody found: true, nothing added.
        writeIni("ldapHost=127.0.0.1\nldapUsersFilter=uid=nikdo\n");
        QVERIFY(LDAPUserMan::loadLDAPUsers(users));
        QVERIFY(users.isEmpty());
        // A wrong base: the search message (32: no such object).
        writeIni("ldapHost=127.0.0.1\nldapBase=\"dc=jinde,dc=test\"\n");
        QVERIFY(!LDAPUserMan::loadLDAPUsers(users));
        // The same answerer has served the credentials of each search before, so just the last
        // window is the message of this one.
        QCOMPARE(answerer.titles().last(), QStringLiteral("Chyba"));
        QCOMPARE(answerer.texts().last(),
                 QStringLiteral("Nepodařilo se načíst uživatele z LDAPu (ldapBase = dc=jinde,dc=test) - chyba 32."));
    }

    // ---- administration dialog ----

    void rowsStatusAndChoiceOfAddress()
    {
        useTls(SlapdServer::Tls::Trusted);
        QSet<QString> serverUsers;
        std::unique_ptr<AdminToolLDAP> dialog = openAdminTool(serverUsers);
        QVERIFY(dialog);
        QCOMPARE(dialog->entries().size(), 7);
        QCOMPARE(dialog->table()->model()->columnCount(), 7);
        const int existing = ldapdirectoryRow(*dialog, kExisting);
        QCOMPARE(dialog->statusText(existing), QStringLiteral("Už založen"));
        // No check box at all, so a person whose single address already has an account can't be
        // ticked by mistake.
        QVERIFY(!ldapdirectoryCheck(*dialog, existing));
        const int fresh = ldapdirectoryRow(*dialog, kNewA);
        QCOMPARE(dialog->statusText(fresh), QStringLiteral("Nový"));
        QVERIFY(ldapdirectoryCheck(*dialog, fresh));
        // A single address is the model's own text. For Eva below the model gives nothing in this
        // column, because a combo box lies over the cell and shows the address.
        QCOMPARE(dialog->table()->model()->data(dialog->table()->model()->index(fresh, 4)).toString(), kNewA);
        // Two addresses, the first one existing: the row keeps its check box
        // and the status follows the address chosen.
        const int eva = ldapdirectoryRow(*dialog, QStringLiteral("eva.druha@skola.cz"));
        QVERIFY(ldapdirectoryCheck(*dialog, eva));
        QComboBox *mail = ldapdirectoryCombo(*dialog, eva, 4);
        QVERIFY(mail);
        QVERIFY(dialog->table()->model()->data(dialog->table()->model()->index(eva, 4)).isNull());
        // The combo box starts at index 0, eva.ucitelka, which has an account already.
        QCOMPARE(dialog->statusText(eva), QStringLiteral("Už založen"));
        // The spy has to exist before the change. One signal for column 6 is enough for the view
        // to repaint the status; the other cells of the row don't depend on the address chosen.
        QSignalSpy changed(dialog->table()->model(), &QAbstractItemModel::dataChanged);
        mail->setCurrentIndex(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().column(), 6);
        QCOMPARE(dialog->statusText(eva), QStringLiteral("Nový"));
    }

    void createAccountsSummaries()
    {
        useTls(SlapdServer::Tls::Trusted);
        QSet<QString> serverUsers;
        std::unique_ptr<AdminToolLDAP> dialog = openAdminTool(serverUsers);
        QVERIFY(dialog);
        QPushButton *create = dialog->findChild<QPushButton *>(QStringLiteral("butLDAP"));
        {
            // Nothing is ticked yet, so the button ends in a message and the creation dialog isn't
            // opened.
            ModalAnswerer answerer(clickButton(QMessageBox::Ok));
            create->click();
            QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Nejsou vybrány žádné záznamy.")});
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Založit účty")});
        }
        // The existing address of the two-address row ticked alone.
        const int eva = ldapdirectoryRow(*dialog, QStringLiteral("eva.druha@skola.cz"));
        // This tick stays for the rest of the test: in the summary below Eva's row is the one
        // record that already exists.
        ldapdirectoryCheck(*dialog, eva)->setChecked(true);
        {
            ModalAnswerer answerer(clickButton(QMessageBox::Ok));
            create->click();
            QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Vybraný záznam už existuje.")});
        }
        // Two invalid, one existing, three new.
        for (const QString &login : {QStringLiteral("spatny-email"), QStringLiteral("taky-spatny"), kNewA, kNewG, kNewH})
            ldapdirectoryCheck(*dialog, ldapdirectoryRow(*dialog, login))->setChecked(true);
        QString summary;
        // Reads the summary from the creation dialog before anything is confirmed, then leaves it
        // by Cancel.
        ModalAnswerer answerer([&summary](QWidget *modal) {
            auto *man = qobject_cast<LDAPUserMan *>(modal);
            if (man)
                summary = man->form()->msg->text();
            modal->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
        });
        create->click();
        // Emil and Frantisek start with their first address, which is malformed, although each has
        // a valid second one: two invalid. Eva's first address exists: one. kNewA, kNewG and kNewH
        // remain: three. The words change with the number as Czech needs, one form for 1 and
        // another for 2 to 4.
        QCOMPARE(summary, QStringLiteral("2 vybrané záznamy nemají platný email.\n1 vybraný záznam už existuje.\n\n"
                                         "Budou založeny 3 účty."));
        // Storno: nothing created, nothing reloaded.
        QVERIFY(m_accounts->created().isEmpty());
        // The one call was made by openAdminTool(). A reload after the cancelled dialog would make
        // it two.
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getSubAccList")).size(), 1);
    }

    // ---- bulk creation ----

    void randomPasswordsShownOncePrintedAndCleared()
    {
        useTls(SlapdServer::Tls::Trusted);
        QSet<QString> serverUsers;
        std::unique_ptr<AdminToolLDAP> dialog = openAdminTool(serverUsers);
        QVERIFY(dialog);
        for (const QString &login : {kNewA, kNewG, kNewH})
            ldapdirectoryCheck(*dialog, ldapdirectoryRow(*dialog, login))->setChecked(true);
        // A fresh directory, so the text checked later can't come from a PDF of an earlier run.
        const QString pdf = TestEnv::freshDir(QStringLiteral("print")) + QStringLiteral("/hesla.pdf");
        bool randomFirst = false;
        bool warningToggles = false;
        QStringList listed;
        QStringList boxes;
        int questions = 0;
        bool printed = false;
        // The answerer is called again for a window that comes back to the front after another has
        // closed. The flags started and printed make each step happen once.
        bool started = false;
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                if (auto *man = qobject_cast<LDAPUserMan *>(modal)) {
                    if (started)
                        return;
                    started = true;
                    LDAPUserManForm *f = man->form();
                    // Random passwords must be the choice offered first, without the warning about
                    // guessable ones.
                    randomFirst = f->rbRandom->isChecked() && f->labelGuessable->isHidden();
                    bool shown = true;
                    // Each guessable choice must show the warning, and going back to random must
                    // hide it again. One miss turns shown false for good.
                    for (QRadioButton *guessable : {f->rbEmail, f->rbSuffix, f->rbAll}) {
                        guessable->setChecked(true);
                        shown = shown && !f->labelGuessable->isHidden();
                    }
                    f->rbRandom->setChecked(true);
                    warningToggles = shown && f->labelGuessable->isHidden();
                    ldapdirectoryClickLater(f->butOK);
                } else if (auto *list = qobject_cast<NewPasswordsList *>(modal)) {
                    auto *table = list->findChild<QTableWidget *>(QStringLiteral("twPasswords"));
                    // Read on the first appearance only, as the list comes back after printing.
                    // Each line is "login password", from columns 1 and 2, and is split at the
                    // space again below.
                    if (listed.isEmpty())
                        for (int r = 0; r < table->rowCount(); ++r)
                            listed << table->item(r, 1)->text() + QLatin1Char(' ') + table->item(r, 2)->text();
                    if (!printed) {
                        printed = true;
                        ldapdirectoryClickLater(list->findChild<QPushButton *>(QStringLiteral("butPrint")));
                    } else {
                        ldapdirectoryClickLater(list->findChild<QPushButton *>(QStringLiteral("butClose")));
                    }
                } else if (auto *print = qobject_cast<QPrintDialog *>(modal)) {
                    // Printing goes into a PDF file, so the test needs no printer and can read
                    // what was printed.
                    print->printer()->setOutputFormat(QPrinter::PdfFormat);
                    print->printer()->setOutputFileName(pdf);
                    // The qualified name calls QDialog's own done() and passes by an override in
                    // the print dialog, so it closes as accepted with the output set just above.
                    print->QDialog::done(QDialog::Accepted);
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    boxes << box->text();
                    if (box->text() == QStringLiteral("Hesla už nebude možné znovu zobrazit. Zavřít?"))
                        ++questions;
                    // Takes Yes where a question offers it and OK otherwise, so the question
                    // before closing the list lets the list go.
                    box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
                }
            },
            20000);
        answerer.setRepeat(true);
        // click() returns only after the whole chain of windows has closed: creation, result,
        // list, printing and the question. What the answerer collected is complete from here on.
        dialog->findChild<QPushButton *>(QStringLiteral("butLDAP"))->click();
        QVERIFY(randomFirst);
        QVERIFY(warningToggles);
        QVERIFY2(boxes.contains(QStringLiteral("Byly úspěšně založeny 3 účty.")), qPrintable(boxes.join('|')));
        QCOMPARE(questions, 1);
        QCOMPARE(listed.size(), 3);
        const QList<CreatedAccount> created = m_accounts->created();
        QCOMPARE(created.size(), 3);
        QSet<QString> passwords;
        QString printedText;
        {
            QProcess text;
            // The "-" sends the text to standard output, where it is read from.
            text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(30000));
            // The PDF's text may hold a ligature for "ff", "fi" and the like
            // of a password; compatibility decomposition gives the letters back.
            printedText = QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        }
        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("createAccount"));
        QCOMPARE(calls.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QString login = listed.at(i).section(QLatin1Char(' '), 0, 0);
            const QString password = listed.at(i).section(QLatin1Char(' '), 1, 1);
            // Twelve characters, each from the alphabet the program itself names, so the check
            // follows a change of the alphabet.
            QCOMPARE(password.size(), 12);
            for (const QChar c : password)
                QVERIFY(LDAPUserMan::randomAlphabet().contains(c));
            passwords.insert(password);
            // The service saw only the digest, and the new account's daily hash.
            QCOMPARE(created.at(i).login, login);
            // Ties the printed and listed password to the account: its digest must be the one the
            // service stored at the same position.
            QCOMPARE(created.at(i).digest, QString::fromLatin1(md5Hex(password)));
            QCOMPARE(created.at(i).dailyHash, dailyAuthHash(login, created.at(i).digest));
            // Looks through each argument of the request, not just the one for the password, so
            // plain text in an unexpected place is found too.
            for (const QByteArray &argument : calls.at(i).arguments)
                QVERIFY(!argument.contains(password.toUtf8()));
            QVERIFY2(printedText.contains(login) && printedText.contains(password), qPrintable(printedText));
        }
        // A set drops duplicates, so three entries mean that no two people got the same password.
        QCOMPARE(passwords.size(), 3);
        // Reloaded: the new rows lost their check boxes.
        for (const QString &login : {kNewA, kNewG, kNewH}) {
            // The row is looked up anew for each check, because the creation was followed by a
            // reload of the list.
            QCOMPARE(dialog->statusText(ldapdirectoryRow(*dialog, login)), QStringLiteral("Už založen"));
            QVERIFY(!ldapdirectoryCheck(*dialog, ldapdirectoryRow(*dialog, login)));
        }
        // No window holds a password any more, nor the settings.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<NewPasswordsList *>(widget));
        // Writes pending values to the file first; a password still held in memory would otherwise
        // be missed by the search in the text.
        settings()->sync();
        const QString settingsText = ServerProcess::readText(settings()->fileName());
        for (const QString &password : passwords)
            QVERIFY(!settingsText.contains(password));
    }

    void failuresAndTheirReports_data()
    {
        QTest::addColumn<QStringList>("logins");
        QTest::addColumn<QList<qint32>>("codes");
        QTest::addColumn<QStringList>("answers"); // "Yes" / "Cancel" per question
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("created");
        const QString exists = QStringLiteral("Uživatel %1 už existuje.");
        // The codes answer the createAccount calls in order: 501 creates kNewA, -4 means that
        // kNewG exists. After Yes the third call finds no queued code and succeeds. The last
        // message says one account, not two, because it counts from the previous report; two were
        // made in all.
        QTest::newRow("second of three fails, go on")
            << QStringList{kNewA, kNewG, kNewH} << QList<qint32>{501, -4} << QStringList{QStringLiteral("Yes")}
            << QStringList{QStringLiteral("Úspěšně byl založen 1 účet.\nPři zakládání dalšího účtu došlo k chybě:\n")
                               + exists.arg(kNewG) + QStringLiteral("\n\nZbývá 1 účet. Pokračovat?"),
                           QStringLiteral("Byl úspěšně založen 1 účet.")}
            << 2;
        // With nothing left to create there is no question whether to go on, just a message with
        // OK.
        QTest::newRow("a single row fails")
            << QStringList{kNewA} << QList<qint32>{-9} << QStringList()
            << QStringList{QStringLiteral("Při zakládání účtu došlo k chybě:\n"
                                          "Na serveru se příkaz nepodařilo vykonat, prosím opakujte.")}
            << 0;
        // No success came before the failure, so the text speaks of the first account. Of five,
        // four remain; Cancel leaves them unmade and no further message follows.
        QTest::newRow("first of five fails, stop")
            << QStringList{kNewA, kNewG, kNewH, QStringLiteral("emil.prvni@skola.cz"),
                           QStringLiteral("frantisek.druhy@skola.cz")}
            << QList<qint32>{-1} << QStringList{QStringLiteral("Cancel")}
            << QStringList{QStringLiteral("Při zakládání prvního účtu došlo k chybě:\n"
                                          "Při zakládání účtu se vyskytla neznámá chyba.\n\nZbývají 4 účty. Pokračovat?")}
            << 0;
    }
    void failuresAndTheirReports()
    {
        QFETCH(QStringList, logins);
        QFETCH(QList<qint32>, codes);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, texts);
        QFETCH(int, created);
        useTls(SlapdServer::Tls::Trusted);
        QSet<QString> serverUsers;
        std::unique_ptr<AdminToolLDAP> dialog = openAdminTool(serverUsers);
        QVERIFY(dialog);
        for (const QString &login : logins) {
            const int row = ldapdirectoryRow(*dialog, login);
            // The valid addresses of Emil and Frantisek are their second ones, so the combo box is
            // moved to the wanted address before the row is ticked. Rows with one address have no
            // combo box.
            if (QComboBox *mail = ldapdirectoryCombo(*dialog, row, 4))
                mail->setCurrentIndex(dialog->entries().at(row)->logins.indexOf(login));
            ldapdirectoryCheck(*dialog, row)->setChecked(true);
        }
        // Queued after the dialog is open and before the click, so that the first code meets the
        // first creation.
        m_accounts->queueCreateResults(codes);
        QStringList seen;
        QStringList listed;
        QList<QMessageBox::StandardButtons> buttons;
        bool started = false;
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                if (auto *man = qobject_cast<LDAPUserMan *>(modal)) {
                    if (!started)
                        ldapdirectoryClickLater(man->form()->butOK);
                    started = true;
                } else if (auto *list = qobject_cast<NewPasswordsList *>(modal)) {
                    auto *table = list->findChild<QTableWidget *>(QStringLiteral("twPasswords"));
                    for (int r = 0; r < table->rowCount(); ++r)
                        listed << table->item(r, 1)->text();
                    ldapdirectoryClickLater(list->findChild<QPushButton *>(QStringLiteral("butClose")));
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    // The question on closing the password list is answered but kept out of seen,
                    // since the expected texts cover just the reports of the creation.
                    if (box->text() == QStringLiteral("Hesla už nebude možné znovu zobrazit. Zavřít?")) {
                        box->button(QMessageBox::Yes)->click();
                        return;
                    }
                    seen << box->text();
                    buttons << box->standardButtons();
                    if (box->standardButtons() & QMessageBox::Yes) {
                        // The box has just been added, so size() - 1 is its own index. An index
                        // past the end gives an empty string, and an unexpected question is then
                        // cancelled.
                        const QString answer = answers.value(seen.size() - 1);
                        box->button(answer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::Cancel)->click();
                    } else {
                        box->button(QMessageBox::Ok)->click();
                    }
                }
            },
            20000);
        answerer.setRepeat(true);
        dialog->findChild<QPushButton *>(QStringLiteral("butLDAP"))->click();
        QCOMPARE(seen, texts);
        QCOMPARE(m_accounts->created().size(), created);
        QStringList made;
        for (const CreatedAccount &account : m_accounts->created())
            made << account.login;
        // The list of passwords must name the accounts that were really made, in the order of
        // creation. When none was made, both lists are empty.
        QCOMPARE(listed, made);
        if (texts.size() == 1 && !texts.first().contains(QStringLiteral("Pokračovat")))
            QCOMPARE(buttons.first(), QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void guessableFormsSendTheirDigests_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("password");
        QTest::newRow("email") << QStringLiteral("rbEmail") << QString() << QStringLiteral("alena.novakova");
        QTest::newRow("suffix") << QStringLiteral("rbSuffix") << QStringLiteral("-2024") << QStringLiteral("alena.novakova-2024");
        QTest::newRow("empty suffix") << QStringLiteral("rbSuffix") << QString() << QStringLiteral("alena.novakova");
        QTest::newRow("all, empty") << QStringLiteral("rbAll") << QString() << QString();
        QTest::newRow("all") << QStringLiteral("rbAll") << QStringLiteral("Skola123") << QStringLiteral("Skola123");
    }
    void guessableFormsSendTheirDigests()
    {
        QFETCH(QString, choice);
        QFETCH(QString, text);
        QFETCH(QString, password);
        useTls(SlapdServer::Tls::Trusted);
        QSet<QString> serverUsers;
        std::unique_ptr<AdminToolLDAP> dialog = openAdminTool(serverUsers);
        QVERIFY(dialog);
        const int row = ldapdirectoryRow(*dialog, kNewA);
        ldapdirectoryCheck(*dialog, row)->setChecked(true);
        // Index 1 is the teacher, checked below as the role the service received.
        ldapdirectoryCombo(*dialog, row, 5)->setCurrentIndex(1);
        int lists = 0;
        bool started = false;
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                if (auto *man = qobject_cast<LDAPUserMan *>(modal)) {
                    if (started)
                        return;
                    started = true;
                    man->findChild<QRadioButton *>(choice)->setChecked(true);
                    // The field that doesn't belong to the choice gets "x". Were the wrong field
                    // read, the password would change, for example to alena.novakovax, and the
                    // digest would not match.
                    man->form()->suffix->setText(choice == QLatin1String("rbSuffix") ? text : QStringLiteral("x"));
                    man->form()->all->setText(choice == QLatin1String("rbAll") ? text : QStringLiteral("x"));
                    // A typed text is confirmed with Return in its field, as
                    // one types it; that goes on with the creation.
                    QLineEdit *typed = choice == QLatin1String("rbSuffix") ? man->form()->suffix
                                       : choice == QLatin1String("rbAll")  ? man->form()->all
                                                                           : nullptr;
                    if (typed)
                        QTimer::singleShot(0, typed, [typed] { QTest::keyClick(typed, Qt::Key_Return); });
                    else
                        ldapdirectoryClickLater(man->form()->butOK);
                } else if (qobject_cast<NewPasswordsList *>(modal)) {
                    // The list is for random passwords, which nobody knows yet; those made from a
                    // rule aren't shown. Should it appear, it is closed so that the test ends and
                    // fails on the count.
                    ++lists;
                    qobject_cast<QDialog *>(modal)->done(0);
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    box->button(QMessageBox::Ok)->click();
                }
            },
            20000);
        answerer.setRepeat(true);
        dialog->findChild<QPushButton *>(QStringLiteral("butLDAP"))->click();
        QCOMPARE(lists, 0);
        QCOMPARE(m_accounts->created().size(), 1);
        const CreatedAccount account = m_accounts->created().first();
        QCOMPARE(account.digest, QString::fromLatin1(md5Hex(password)));
        QCOMPARE(account.role, QStringLiteral("teacher"));
        QCOMPARE(account.givenName, QStringLiteral("Alena"));
        QCOMPARE(account.surname, QStringLiteral("Nováková"));
        QCOMPARE(account.admin, fixture::admin.login);
        // Sent under the administrator's login.
        QCOMPARE(m_standIn->callsOf(QStringLiteral("createAccount")).first().login, fixture::admin.login);
    }

    void cancelledWaitStopsSilentlyAndListsWhatWasMade()
    {
        useTls(SlapdServer::Tls::Trusted);
        QSet<QString> serverUsers;
        std::unique_ptr<AdminToolLDAP> dialog = openAdminTool(serverUsers);
        QVERIFY(dialog);
        for (const QString &login : {kNewA, kNewG, kNewH})
            ldapdirectoryCheck(*dialog, ldapdirectoryRow(*dialog, login))->setChecked(true);
        // Every answer comes after the wait dialog has shown (5 s).
        NetObj::setTransferTimeoutForTest(20000);
        m_standIn->setFault(WebServiceStandIn::Fault::Delay, 6000);
        bool started = false;
        // Counts the waits whose text speaks of creating a user. A wait for another request, such
        // as the reload of the list, is left to finish.
        int creating = 0;
        QStringList boxes;
        QStringList listed;
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                if (auto *man = qobject_cast<LDAPUserMan *>(modal)) {
                    if (!started)
                        ldapdirectoryClickLater(man->form()->butOK);
                    started = true;
                } else if (auto *wait = qobject_cast<Service2WaitDialog *>(modal)) {
                    // The first creation is waited for, the second cancelled.
                    if (wait->labelWhat->text().contains(QStringLiteral("Zakládáme nového uživatele.")) && ++creating == 2)
                        wait->butCancel->click();
                } else if (auto *list = qobject_cast<NewPasswordsList *>(modal)) {
                    auto *table = list->findChild<QTableWidget *>(QStringLiteral("twPasswords"));
                    for (int r = 0; r < table->rowCount(); ++r)
                        listed << table->item(r, 1)->text();
                    ldapdirectoryClickLater(list->findChild<QPushButton *>(QStringLiteral("butClose")));
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    boxes << box->text();
                    box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
                }
            },
            30000);
        answerer.setRepeat(true);
        dialog->findChild<QPushButton *>(QStringLiteral("butLDAP"))->click();
        // Set back before the checks, so that one that fails leaves no delay and no long limit for
        // the tests after it.
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        NetObj::setTransferTimeoutForTest(3000);
        QCOMPARE(creating, 2);
        // Silent: only the question of the list.
        QCOMPARE(boxes, QStringList{QStringLiteral("Hesla už nebude možné znovu zobrazit. Zavřít?")});
        // The first account was waited for and made. The second was cancelled, and the third was
        // not asked for any more, so just one password is left to show.
        QCOMPARE(listed, QStringList{kNewA});
        // Accepted, so the list was reloaded.
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getSubAccList")).size(), 2);
        // The reload brings the new account into the table, while kNewH keeps its box and can be
        // chosen again.
        QCOMPARE(dialog->statusText(ldapdirectoryRow(*dialog, kNewA)), QStringLiteral("Už založen"));
        QVERIFY(!ldapdirectoryCheck(*dialog, ldapdirectoryRow(*dialog, kNewA)));
        QVERIFY(ldapdirectoryCheck(*dialog, ldapdirectoryRow(*dialog, kNewH)));
    }

    void failedReloadLeavesNoStatusAndOffersEveryValidRow()
    {
        useTls(SlapdServer::Tls::Trusted);
        QSet<QString> serverUsers;
        std::unique_ptr<AdminToolLDAP> dialog = openAdminTool(serverUsers);
        QVERIFY(dialog);
        ldapdirectoryCheck(*dialog, ldapdirectoryRow(*dialog, kNewA))->setChecked(true);
        // Switched on once the dialog is open, so the first list was read well and just the reload
        // after the creation fails.
        m_accounts->setSubAccListUnreadable(true);
        QStringList texts;
        bool started = false;
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                if (auto *man = qobject_cast<LDAPUserMan *>(modal)) {
                    if (started)
                        return;
                    started = true;
                    // Passwords made from the address bring up no list of passwords, which this
                    // answerer has no branch for.
                    man->form()->rbEmail->setChecked(true);
                    ldapdirectoryClickLater(man->form()->butOK);
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    texts << box->text();
                    box->button(QMessageBox::Ok)->click();
                }
            },
            20000);
        answerer.setRepeat(true);
        dialog->findChild<QPushButton *>(QStringLiteral("butLDAP"))->click();
        QVERIFY(texts.contains(QStringLiteral("Nepodařilo se získat seznam uživatelů, server vrátil neplatná data.")));
        QVERIFY(!dialog->isServerListKnown());
        // Without the list nothing can be said about an account, so the status is empty and rows
        // such as kExisting, which had no check box before, get one.
        for (int row = 0; row < dialog->entries().size(); ++row) {
            QVERIFY(dialog->statusText(row).isEmpty());
            QVERIFY(ldapdirectoryCheck(*dialog, row));
        }
        m_accounts->setSubAccListUnreadable(false);
    }

    void createAccountWithoutTheAdministratorIsRefused()
    {
        const QString login = QStringLiteral("nikdo@skola.cz");
        const QString digest = QString::fromLatin1(md5Hex(QStringLiteral("heslo")));
        QStringList texts{dailyAuthHash(login, digest), login, fixture::admin.login, digest, QStringLiteral("N"),
                          QStringLiteral("N"), QStringLiteral("student")};
        // Fills the arguments up with empty texts to the fifteen passed to op_createAccount().
        while (texts.size() < 15)
            texts << QString();
        {
            // No login in the request: the service refuses the request itself.
            Service2 service;
            service.calls.append(Service2::op_createAccount(texts));
            // Without credentials the call as a whole fails, so there is no result to read.
            QVERIFY(!service.startAndWait(QString(), QString(), 5000, nullptr, nullptr, nullptr, nullptr));
        }
        {
            // A teacher naming the administrator.
            Service2 service;
            service.calls.append(Service2::op_createAccount(texts));
            // Here the request itself is accepted, as the teacher's login and digest are right.
            // The refusal comes in the result of the single call, where -5 takes the place of a
            // new account, so a caller has to look at both.
            QVERIFY(service.startAndWait(QString::fromLatin1(md5Hex(fixture::teacher.password)), fixture::teacher.login,
                                         5000, nullptr, nullptr, nullptr, nullptr));
            qint32 value = 0;
            QVERIFY(Service2::resultInt(service.results.value(0), value));
            QCOMPARE(value, -5);
        }
        // Covers both attempts: neither the missing login nor the teacher's led to an account.
        QVERIFY(m_accounts->created().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included at
// its end.
ZT_TEST_MAIN(TestLdapDirectory)
#include "tst_ldapdirectory.moc"
