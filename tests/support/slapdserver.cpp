/*
 * Runs a private OpenLDAP server for a test, with its configuration, database and log in one
 * folder. start picks the folder and ports once, writes the configuration anew each time, loads
 * the entries with slapadd before the first launch and then starts slapd. The log is the record of
 * what clients did: binds and searchCount read it from the offset that clearLog last set.
 */
#include "slapdserver.h"

#include "testca.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace zt::test {

namespace {

bool slapdWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

const QString &SlapdServer::suffix()
{
    static const QString text = QStringLiteral("dc=skola,dc=test");
    return text;
}

const QString &SlapdServer::rootDn()
{
    static const QString text = QStringLiteral("cn=spravce,dc=skola,dc=test");
    return text;
}

const QString &SlapdServer::rootPassword()
{
    static const QString text = QStringLiteral("Adresar-heslo1");
    return text;
}

SlapdServer::SlapdServer() = default;

SlapdServer::~SlapdServer()
{
    stop();
}

QString SlapdServer::portsText() const
{
    // The ldaps port comes first: 6360 for ldaps and 3890 for ldap give "6360:3890".
    return QStringLiteral("%1:%2").arg(m_ldapsPort).arg(m_ldapPort);
}

void SlapdServer::usePorts() const
{
    // This changes the environment of the test process itself, and child processes started
    // afterwards with the default environment inherit it.
    qputenv("ZT_LDAP_PORTS", portsText().toLatin1());
}

bool SlapdServer::writeConfig(QString *error)
{
    const TestCa &ca = TestCa::instance();
    // The certificates are needed only with TLS, so a server without it starts even when the test
    // CA could not be made.
    if (m_tls != Tls::None && !ca.isValid()) {
        if (error)
            *error = ca.error();
        return false;
    }
    QString conf;
    conf += QStringLiteral("include /etc/ldap/schema/core.schema\n"
                           "include /etc/ldap/schema/cosine.schema\n"
                           "include /etc/ldap/schema/inetorgperson.schema\n"
                           "include %1\n")
                .arg(TestEnv::dataDir() + QStringLiteral("/ldap/school.schema"));
    conf += QStringLiteral("pidfile %1/slapd.pid\n").arg(m_dir);
    conf += QStringLiteral("modulepath /usr/lib/ldap\nmoduleload back_mdb\n");
    // Lets a bind with a name but an empty password succeed as an anonymous one, which slapd
    // refuses by default.
    if (m_unauthenticatedBinds)
        conf += QStringLiteral("allow bind_anon_dn\n");
    if (m_namingContext)
        conf += QStringLiteral("rootDSE %1/rootdse.ldif\n").arg(m_dir);
    if (m_tls != Tls::None) {
        // All three files switch together, because the key has to belong to the certificate.
        const bool trusted = m_tls == Tls::Trusted;
        conf += QStringLiteral("TLSCACertificateFile %1\nTLSCertificateFile %2\nTLSCertificateKeyFile %3\n")
                    .arg(trusted ? ca.caFile() : ca.untrustedCaFile(),
                         trusted ? ca.serverCertFile() : ca.untrustedCertFile(),
                         trusted ? ca.serverKeyFile() : ca.untrustedKeyFile());
    }
    // Options after the database line apply to that database, so the global ones must stand above
    // it. The size limit is 10 MiB (10 * 1024 * 1024), and everyone may read, anonymous clients
    // included.
    conf += QStringLiteral("database mdb\nmaxsize 10485760\nsuffix \"%1\"\nrootdn \"%2\"\nrootpw %3\n"
                           "directory %4/db\n"
                           "access to * by * read\n")
                .arg(suffix(), rootDn(), rootPassword(), m_dir);
    // Written every time, but slapd reads it only when the configuration names it, which depends
    // on m_namingContext.
    const QByteArray rootDse = "dn:\ndefaultNamingContext: " + suffix().toUtf8() + "\n";
    if (!slapdWriteFile(m_dir + QStringLiteral("/slapd.conf"), conf.toUtf8())
        || !slapdWriteFile(m_dir + QStringLiteral("/rootdse.ldif"), rootDse)) {
        if (error)
            *error = QStringLiteral("cannot write slapd's configuration");
        return false;
    }
    return true;
}

bool SlapdServer::start(QString *error)
{
    // Done once for each object: a later start keeps the folder, the loaded data and the ports, so
    // addresses given to clients stay valid.
    if (m_dir.isEmpty()) {
        m_dir = TestEnv::freshDir(QStringLiteral("slapd"));
        QDir().mkpath(m_dir + QStringLiteral("/db"));
        m_ldapsPort = ServerProcess::freePort();
        m_ldapPort = ServerProcess::freePort();
        // Both ports are looked up before either is in use, so the same number may come back
        // twice.
        while (m_ldapPort == m_ldapsPort)
            m_ldapPort = ServerProcess::freePort();
    }
    if (!writeConfig(error))
        return false;
    // The entries are added while no slapd is using the database, and only once, since slapadd
    // would stop at entries that already exist. After a failure m_loaded stays false and the next
    // start tries again.
    if (!m_loaded) {
        QByteArray ldif = m_ldif;
        if (ldif.isEmpty()) {
            QFile fixture(TestEnv::dataDir() + QStringLiteral("/ldap/people.ldif"));
            if (fixture.open(QIODevice::ReadOnly))
                ldif = fixture.readAll();
        }
        const QString ldifPath = m_dir + QStringLiteral("/entries.ldif");
        slapdWriteFile(ldifPath, ldif);
        QProcess add;
        add.setProcessChannelMode(QProcess::MergedChannels);
        add.start(QStringLiteral("/usr/sbin/slapadd"),
                  {QStringLiteral("-f"), m_dir + QStringLiteral("/slapd.conf"), QStringLiteral("-l"), ldifPath});
        if (!add.waitForFinished(60000) || add.exitStatus() != QProcess::NormalExit || add.exitCode() != 0) {
            if (error)
                *error = QStringLiteral("slapadd failed: ") + QString::fromLocal8Bit(add.readAll());
            return false;
        }
        m_loaded = true;
    }
    const QString host = m_allAddresses ? QStringLiteral("0.0.0.0") : QStringLiteral("127.0.0.1");
    QString urls = QStringLiteral("ldap://%1:%2/").arg(host).arg(m_ldapPort);
    // The ldaps address needs both TLS and its listener. With TLS but no listener the certificates
    // are still configured, and clients can use StartTLS on the plain port.
    if (m_tls != Tls::None && m_ldapsListener)
        urls += QStringLiteral(" ldaps://%1:%2/").arg(host).arg(m_ldapsPort);
    const QString logFile = m_dir + QStringLiteral("/slapd.log");
    // Appending keeps the text of earlier runs, so m_logOffset still fits after a restart.
    m_process.setStandardOutputFile(logFile, QIODevice::Append);
    // Log level 256: every connection and operation with its result.
    return m_process.startListening(QStringLiteral("/usr/sbin/slapd"),
                                    {QStringLiteral("-d"), QStringLiteral("256"), QStringLiteral("-f"),
                                     m_dir + QStringLiteral("/slapd.conf"), QStringLiteral("-h"), urls},
                                    m_ldapPort, logFile, error);
}

void SlapdServer::stop()
{
    m_process.stop();
}

bool SlapdServer::restartWithTls(Tls tls, QString *error)
{
    // The old process has to go first because the new one takes the same ports and database.
    stop();
    m_tls = tls;
    return start(error);
}

QString SlapdServer::log() const
{
    // The offset counts characters of the decoded text, so clearLog has to measure it through the
    // same readText.
    return ServerProcess::readText(m_dir + QStringLiteral("/slapd.log")).mid(m_logOffset);
}

QStringList SlapdServer::binds() const
{
    QStringList lines;
    // A line with BIND dn="cn=a" method=128 yields dn="cn=a" method=128. A line where mech follows
    // the name does not match, so slapd's second line about a successful bind adds no entry.
    static const QRegularExpression bind(QStringLiteral("BIND (dn=\"[^\"]*\" method=\\d+|anonymous mech=\\S+)"));
    auto it = bind.globalMatch(log());
    while (it.hasNext())
        lines << it.next().captured(1);
    return lines;
}

int SlapdServer::searchCount() const
{
    // Matches the line that opens a search, not the one listing its attributes, so each search
    // counts once.
    return log().count(QStringLiteral(" SRCH base="));
}

void SlapdServer::clearLog()
{
    // The file itself is left alone, since a running slapd goes on writing to it.
    m_logOffset = ServerProcess::readText(m_dir + QStringLiteral("/slapd.log")).size();
}

} // namespace zt::test
