#pragma once
// The program's client of the school directory (OpenLDAP's libldap underneath,
// protocol 3, synchronous). A connection is tried as LDAPS first, then as plain
// LDAP with StartTLS; the certificate is always verified, over the system's CA
// store and the CA file named by ZT_EXTRA_CA_FILE. A connection without TLS is
// made only to a loopback address, so a password never crosses the network in
// the clear. The ports default to 636 and 389; ZT_LDAP_PORTS ("ldaps:ldap",
// read once) names others for the tests. No LDAP type leaves this class.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zt {

class LdapConnection {
public:
    enum class Failure { None, Init, Connect };
    // One entry of a search: its attributes with their values, in server order.
    struct Entry {
        QList<QPair<QString, QStringList>> attributes;
    };

    LdapConnection();
    ~LdapConnection();
    LdapConnection(const LdapConnection &) = delete;
    LdapConnection &operator=(const LdapConnection &) = delete;

    // Connects to host; an empty host means the server of the DNS record
    // _ldap._tcp.<domain> of this computer's domain. On failure the kind and
    // the LDAP code are set and nothing stays open.
    bool open(const QString &host, Failure *failure, int *code);
    bool isOpen() const { return m_ld != nullptr; }
    // True over LDAPS and over StartTLS.
    bool encrypted() const { return m_encrypted; }
    // The DNS domain of the connection: the root DSE's defaultNamingContext
    // when the server gives one, else the domain of the host name.
    bool dnsDomain(QString *domain, int *code);
    // A bind without typed credentials by the directory method number
    // (0x486 negotiate: SASL GSSAPI over the user's Kerberos ticket; 0x80: an
    // anonymous simple bind; NTLM, SICILY and others have no counterpart here
    // and fail). Gives the LDAP result code.
    int bindNegotiated(int method);
    // A simple bind; the password is overwritten and emptied afterwards. An
    // empty password is never sent (a directory may take a name without one as
    // an unauthenticated bind and answer as if the user had signed in): the
    // result is LDAP_INVALID_CREDENTIALS without any request.
    int bindSimple(const QString &dn, QString &password);
    // A subtree search with values; gives the LDAP result code.
    int search(const QString &base, const QString &filter, const QStringList &attributes,
               QList<Entry> *entries);
    void close();

    // The host the connection went to (after the DNS look-up for an empty one).
    QString host() const { return m_host; }

    // Literal loopback addresses only (127.0.0.0/8, ::1); a name never counts,
    // since what it resolves to is not ours to trust.
    static bool isLoopbackHost(const QString &host);
    // An attribute description: letters, digits, "-" and ";", starting with a letter.
    static bool isAttributeDescription(const QString &name);
    // The directory server of the DNS domain, empty when none is published.
    static QString hostFromDns(const QString &domain);

private:
    bool connectUrl(const QString &url, int *code);
    bool startTls(int *code);

    void *m_ld = nullptr;
    bool m_encrypted = false;
    QString m_host;
};

} // namespace zt
