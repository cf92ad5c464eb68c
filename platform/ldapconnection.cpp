/*
 * Wraps one libldap handle and gives its results as LDAP codes and Qt types. open() comes first:
 * it settles the host, tries LDAPS, then StartTLS, then an unencrypted loopback connection, and
 * leaves behind the handle, the encryption flag and the host name that the other methods rely on.
 * The binds, the search and the domain look-up all fail without that handle. A failed connection
 * step closes it again, so a handle is present only after a step that succeeded.
 */
#include "ldapconnection.h"

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>

#include <ldap.h>

#include <cstring>
#include <vector>

namespace zt {

namespace {

struct LdapconnectionPorts {
    int ldaps = 636;
    int ldap = 389;
};

// Read once: the tests' ports ("ldaps:ldap"); the real ones otherwise.
const LdapconnectionPorts &ldapconnectionPorts()
{
    static const LdapconnectionPorts ports = [] {
        LdapconnectionPorts p;
        const QStringList parts = qEnvironmentVariable("ZT_LDAP_PORTS").split(QLatin1Char(':'));
        // Both ports must be valid or neither is taken: "1636:1389" replaces the two defaults,
        // while "1636" or "0:1389" leaves 636 and 389 in force.
        if (parts.size() == 2) {
            bool ok1 = false;
            bool ok2 = false;
            const int a = parts.at(0).toInt(&ok1);
            const int b = parts.at(1).toInt(&ok2);
            if (ok1 && ok2 && a > 0 && a < 65536 && b > 0 && b < 65536) {
                p.ldaps = a;
                p.ldap = b;
            }
        }
        return p;
    }();
    return ports;
}

// Read once, like the web requests' own trust: an extra CA file of the tests
// or of a school that does not add its CA to the system store.
const QByteArray &ldapconnectionExtraCaFile()
{
    static const QByteArray file = QFile::encodeName(qEnvironmentVariable("ZT_EXTRA_CA_FILE"));
    return file;
}

LDAP *ldapconnectionHandle(void *ld)
{
    return static_cast<LDAP *>(ld);
}

QString ldapconnectionUrl(const char *scheme, const QString &host, int port)
{
    QHostAddress address;
    const bool v6 = address.setAddress(host) && address.protocol() == QAbstractSocket::IPv6Protocol;
    return QStringLiteral("%1://%2:%3")
        .arg(QLatin1String(scheme), v6 ? QLatin1Char('[') + host + QLatin1Char(']') : host)
        .arg(port);
}

// The interaction of a GSSAPI bind: the ticket needs none.
int ldapconnectionNoInteraction(LDAP *, unsigned, void *, void *)
{
    return LDAP_SUCCESS;
}

// "dc=school,DC=example,dc=org" -> "school.example.org"; empty without dc parts.
QString ldapconnectionDomainOfDn(const QString &dn)
{
    QStringList parts;
    for (const QString &rdn : dn.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = rdn.indexOf(QLatin1Char('='));
        if (eq > 0 && rdn.left(eq).trimmed().compare(QLatin1String("dc"), Qt::CaseInsensitive) == 0)
            parts << rdn.mid(eq + 1).trimmed();
    }
    return parts.join(QLatin1Char('.'));
}

} // namespace

LdapConnection::LdapConnection() = default;

LdapConnection::~LdapConnection()
{
    close();
}

// May be called repeatedly, also when nothing is open. The encryption flag is reset with the
// handle so that a later connection cannot inherit it; m_host is kept.
void LdapConnection::close()
{
    if (m_ld)
        ldap_unbind_ext_s(ldapconnectionHandle(m_ld), nullptr, nullptr);
    m_ld = nullptr;
    m_encrypted = false;
}

bool LdapConnection::connectUrl(const QString &url, int *code)
{
    // Frees an earlier handle before m_ld is overwritten, which would otherwise leak it.
    close();
    LDAP *ld = nullptr;
    int rc = ldap_initialize(&ld, url.toUtf8().constData());
    if (rc != LDAP_SUCCESS || !ld) {
        *code = rc != LDAP_SUCCESS ? rc : LDAP_NO_MEMORY;
        return false;
    }
    // Stored before the options are set, so that close() can release the handle if connecting
    // fails.
    m_ld = ld;
    const int version = LDAP_VERSION3;
    ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    // With referrals on, libldap would by itself follow them to other servers than the one chosen
    // here.
    ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    // The certificate is always checked, whatever a user's ldaprc says.
    const int demand = LDAP_OPT_X_TLS_DEMAND;
    ldap_set_option(ld, LDAP_OPT_X_TLS_REQUIRE_CERT, &demand);
    ldap_set_option(ld, LDAP_OPT_X_TLS_CACERTDIR, "/etc/ssl/certs");
    if (!ldapconnectionExtraCaFile().isEmpty())
        ldap_set_option(ld, LDAP_OPT_X_TLS_CACERTFILE, ldapconnectionExtraCaFile().constData());
    // The TLS options above take effect for this handle only when a new context is built from
    // them, so this step must follow them and precede the connection. The 0 asks for a client
    // context.
    const int client = 0;
    ldap_set_option(ld, LDAP_OPT_X_TLS_NEWCTX, &client);
    // ldap_initialize() only prepares the handle. Connecting here makes an unreachable server show
    // up now, while open() can still try its next way, and not at the first bind or search.
    rc = ldap_connect(ld);
    if (rc != LDAP_SUCCESS) {
        *code = rc;
        close();
        return false;
    }
    return true;
}

// Needs the open plain connection that connectUrl() leaves. A failure closes that connection, so
// the caller has to connect again before it can go on.
bool LdapConnection::startTls(int *code)
{
    const int rc = ldap_start_tls_s(ldapconnectionHandle(m_ld), nullptr, nullptr);
    if (rc != LDAP_SUCCESS) {
        *code = rc;
        close();
        return false;
    }
    return true;
}

bool LdapConnection::open(const QString &hostSetting, Failure *failure, int *code)
{
    close();
    *failure = Failure::None;
    *code = 0;
    m_host = hostSetting.trimmed();
    // A setting that is empty or only spaces leads to the DNS look-up; if that finds nothing
    // either, open() ends with Failure::Init before any connection is tried.
    if (m_host.isEmpty())
        m_host = hostFromDns(QHostInfo::localDomainName());
    if (m_host.isEmpty()) {
        *failure = Failure::Init;
        *code = LDAP_SERVER_DOWN;
        return false;
    }
    const LdapconnectionPorts &ports = ldapconnectionPorts();
    // Takes the LDAPS error code and is not read again; the code a caller sees comes from the
    // plain or StartTLS attempt.
    int ignored = 0;
    // LDAPS first; its failures are never reported.
    if (connectUrl(ldapconnectionUrl("ldaps", m_host, ports.ldaps), &ignored)) {
        m_encrypted = true;
        return true;
    }
    const QString plainUrl = ldapconnectionUrl("ldap", m_host, ports.ldap);
    int rc = 0;
    if (!connectUrl(plainUrl, &rc)) {
        *failure = rc == LDAP_PARAM_ERROR || rc == LDAP_NO_MEMORY ? Failure::Init : Failure::Connect;
        *code = rc;
        return false;
    }
    if (startTls(&rc)) {
        m_encrypted = true;
        return true;
    }
    // Without TLS only a loopback server may be used: nothing leaves the machine.
    if (!isLoopbackHost(m_host)) {
        *failure = Failure::Connect;
        *code = rc;
        return false;
    }
    // startTls() has closed the handle on failure, so the loopback case needs a second connection
    // to the same address.
    if (!connectUrl(plainUrl, &rc)) {
        *failure = Failure::Connect;
        *code = rc;
        return false;
    }
    m_encrypted = false;
    return true;
}

bool LdapConnection::dnsDomain(QString *domain, int *code)
{
    domain->clear();
    if (!m_ld) {
        *code = LDAP_SERVER_DOWN;
        return false;
    }
    char attr[] = "defaultNamingContext";
    char *attrs[] = {attr, nullptr};
    LDAPMessage *result = nullptr;
    // An empty base with base scope reads the root DSE, the entry in which a server describes
    // itself. Only the one attribute is requested, and one entry is enough.
    const int rc = ldap_search_ext_s(ldapconnectionHandle(m_ld), "", LDAP_SCOPE_BASE, "(objectClass=*)", attrs, 0,
                                     nullptr, nullptr, nullptr, 1, &result);
    if (rc == LDAP_SUCCESS) {
        if (LDAPMessage *entry = ldap_first_entry(ldapconnectionHandle(m_ld), result)) {
            berval **values = ldap_get_values_len(ldapconnectionHandle(m_ld), entry, attr);
            if (values && values[0])
                *domain = ldapconnectionDomainOfDn(QString::fromUtf8(values[0]->bv_val, int(values[0]->bv_len)));
            ldap_value_free_len(values);
        }
    }
    if (result)
        ldap_msgfree(result);
    // A failed search is not final yet: its code is reported only if the host name yields no
    // domain either.
    if (!domain->isEmpty())
        return true;
    // Else the domain of the host's name (an address has none).
    QHostAddress address;
    const int dot = m_host.indexOf(QLatin1Char('.'));
    if (!address.setAddress(m_host) && dot > 0 && dot + 1 < m_host.size()) {
        *domain = m_host.mid(dot + 1);
        return true;
    }
    *code = rc != LDAP_SUCCESS ? rc : LDAP_NO_SUCH_ATTRIBUTE;
    return false;
}

int LdapConnection::bindNegotiated(int method)
{
    if (!m_ld)
        return LDAP_SERVER_DOWN;
    if (method == 0x486)
        return ldap_sasl_interactive_bind_s(ldapconnectionHandle(m_ld), nullptr, "GSSAPI", nullptr, nullptr,
                                            LDAP_SASL_QUIET, ldapconnectionNoInteraction, nullptr);
    if (method == 0x80) {
        // An empty name together with zero-length credentials is what makes a simple bind
        // anonymous.
        berval empty{0, nullptr};
        return ldap_sasl_bind_s(ldapconnectionHandle(m_ld), "", LDAP_SASL_SIMPLE, &empty, nullptr, nullptr,
                                nullptr);
    }
    return LDAP_AUTH_METHOD_NOT_SUPPORTED;
}

int LdapConnection::bindSimple(const QString &dn, QString &password)
{
    QByteArray secret = password.toUtf8();
    // The caller's string is emptied before any check, so this also happens when the bind is
    // refused or fails.
    password.fill(QLatin1Char('\0'));
    password.clear();
    int rc = LDAP_SERVER_DOWN;
    if (secret.isEmpty())
        rc = LDAP_INVALID_CREDENTIALS;
    // open() keeps only encrypted or loopback connections; checked again here.
    else if (m_ld && (m_encrypted || isLoopbackHost(m_host))) {
        // Points into secret without copying, so the bytes must stay unchanged until the
        // synchronous bind returns; they are overwritten only after that.
        berval credentials{ber_len_t(secret.size()), secret.data()};
        rc = ldap_sasl_bind_s(ldapconnectionHandle(m_ld), dn.toUtf8().constData(), LDAP_SASL_SIMPLE, &credentials,
                              nullptr, nullptr, nullptr);
    }
    secret.fill('\0');
    secret.clear();
    return rc;
}

int LdapConnection::search(const QString &base, const QString &filter, const QStringList &attributes,
                           QList<Entry> *entries)
{
    if (!m_ld)
        return LDAP_SERVER_DOWN;
    LDAP *ld = ldapconnectionHandle(m_ld);
    // attrs merely points into these byte arrays, so names has to outlive the search call.
    std::vector<QByteArray> names;
    for (const QString &a : attributes)
        names.push_back(a.toUtf8());
    std::vector<char *> attrs;
    for (QByteArray &n : names)
        attrs.push_back(n.data());
    // libldap finds the end of the list by this null. With no attributes requested, the list is
    // empty and the server returns all user attributes.
    attrs.push_back(nullptr);
    LDAPMessage *result = nullptr;
    const int rc = ldap_search_ext_s(ld, base.toUtf8().constData(), LDAP_SCOPE_SUBTREE, filter.toUtf8().constData(),
                                     attrs.data(), 0, nullptr, nullptr, nullptr, LDAP_NO_LIMIT, &result);
    // A result can come with an error too, for instance when a size limit cuts the answer short.
    // It is freed and its entries are dropped, so the caller's list stays as it was.
    if (rc != LDAP_SUCCESS) {
        if (result)
            ldap_msgfree(result);
        return rc;
    }
    // The entries belong to result, which is therefore freed once after the loop and not per
    // entry. Records are appended to whatever the caller's list already holds.
    for (LDAPMessage *entry = ldap_first_entry(ld, result); entry; entry = ldap_next_entry(ld, entry)) {
        Entry record;
        BerElement *ber = nullptr;
        for (char *attr = ldap_first_attribute(ld, entry, &ber); attr; attr = ldap_next_attribute(ld, entry, ber)) {
            QStringList values;
            if (berval **v = ldap_get_values_len(ld, entry, attr)) {
                // The value array ends with a null pointer, while each value is measured by
                // bv_len.
                for (int i = 0; v[i]; ++i)
                    values << QString::fromUtf8(v[i]->bv_val, int(v[i]->bv_len));
                ldap_value_free_len(v);
            }
            record.attributes.append({QString::fromUtf8(attr), values});
            // Each attribute name is allocated by libldap and has to be freed in every round.
            ldap_memfree(attr);
        }
        // The 0 frees only the decoder, since the buffer it reads belongs to the message.
        if (ber)
            ber_free(ber, 0);
        entries->append(record);
    }
    ldap_msgfree(result);
    return LDAP_SUCCESS;
}

bool LdapConnection::isLoopbackHost(const QString &host)
{
    QHostAddress address;
    return address.setAddress(host.trimmed()) && address.isLoopback();
}

bool LdapConnection::isAttributeDescription(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9;-]*$"));
    return pattern.match(name).hasMatch();
}

QString LdapConnection::hostFromDns(const QString &domain)
{
    if (domain.isEmpty())
        return QString();
    char *list = nullptr;
    // Looks up the domain's SRV records and gives a list of servers separated by spaces, of which
    // only the first is used.
    if (ldap_domain2hostlist(domain.toUtf8().constData(), &list) != LDAP_SUCCESS || !list)
        return QString();
    QString first = QString::fromUtf8(list).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    ldap_memfree(list);
    // "host:port": the port of the record is not used, the program's ports are.
    if (first.startsWith(QLatin1Char('['))) {
        // "[::1]:389" gives "::1"; without the closing bracket the result is empty.
        const int end = first.indexOf(QLatin1Char(']'));
        return end > 0 ? first.mid(1, end - 1) : QString();
    }
    // Exactly one colon means a port follows: "dc1.school.example:389" loses ":389". Several
    // colons mean a bare IPv6 address, which is left whole.
    if (first.count(QLatin1Char(':')) == 1)
        first = first.left(first.indexOf(QLatin1Char(':')));
    return first;
}

} // namespace zt
