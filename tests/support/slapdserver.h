#pragma once
// slapd started by a test as the school directory: a throw-away database in a
// temporary folder loaded from LDIF (tests/data/ldap/people.ldif unless the
// test gives its own), the test schema of tests/data/ldap with sAMAccountName,
// a root entry naming its default naming context, TLS with the test CA's
// server certificate (or another CA's, or none) for LDAPS and StartTLS alike,
// every connection and operation logged, in the foreground on free ports.
// The program finds the ports through ZT_LDAP_PORTS (usePorts()).

#include "support/serverprocess.h"

#include <QString>
#include <QStringList>

namespace zt::test {

class SlapdServer {
public:
    enum class Tls { Trusted, Untrusted, None };

    static const QString &suffix();    // "dc=skola,dc=test"
    static const QString &rootDn();    // the directory's own administrator
    static const QString &rootPassword();

    SlapdServer();
    ~SlapdServer();
    SlapdServer(const SlapdServer &) = delete;
    SlapdServer &operator=(const SlapdServer &) = delete;

    // Before start: the entries (LDIF), the certificate, and whether slapd
    // listens on every address (to be reached on a non-loopback one).
    void setLdif(const QByteArray &ldif) { m_ldif = ldif; }
    void setTls(Tls tls) { m_tls = tls; }
    void setAllAddresses(bool on) { m_allAddresses = on; }
    // Without it only the plain port listens (StartTLS still offered).
    void setLdapsListener(bool on) { m_ldapsListener = on; }
    // With rootDse false the root entry names no default naming context.
    void setDefaultNamingContext(bool on) { m_namingContext = on; }
    // A name with an empty password taken as an unauthenticated bind that
    // succeeds (slapd's "allow bind_anon_dn"), as a careless directory does.
    void setUnauthenticatedBinds(bool on) { m_unauthenticatedBinds = on; }

    bool start(QString *error = nullptr);
    void stop();
    // Stops and starts again on the same ports and database with another certificate.
    bool restartWithTls(Tls tls, QString *error = nullptr);

    quint16 ldapsPort() const { return m_ldapsPort; }
    quint16 ldapPort() const { return m_ldapPort; }
    // "ldaps:ldap", as ZT_LDAP_PORTS wants it; usePorts() sets the variable.
    QString portsText() const;
    void usePorts() const;

    QString log() const;
    // The BIND lines of the log ("dn=... method=..."), in order.
    QStringList binds() const;
    int searchCount() const;
    void clearLog();

private:
    bool writeConfig(QString *error);

    QString m_dir;
    QByteArray m_ldif;
    Tls m_tls = Tls::Trusted;
    bool m_allAddresses = false;
    bool m_ldapsListener = true;
    bool m_namingContext = true;
    bool m_unauthenticatedBinds = false;
    bool m_loaded = false;
    ServerProcess m_process;
    quint16 m_ldapsPort = 0;
    quint16 m_ldapPort = 0;
    int m_logOffset = 0;
};

} // namespace zt::test
