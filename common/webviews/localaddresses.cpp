/*
 * Tells from a host's text or a looked-up address whether a connection would end at this machine,
 * and whether pages may make it all the same. A host is reduced to its bare form, tried as a local
 * name, then as an address in Qt's reading and in the one- to four-part IPv4 reading; a text that
 * is none of these is left for a lookup, whose result isThisMachinesAddress() can judge.
 * isClosedLocalAddress() joins that test with the list of open servers. Nothing is cached here:
 * interfaces and named servers are asked for again whenever a call gets that far.
 */
#include "common/webviews/localaddresses.h"

#include "common/webviews/loopbackserver.h"
#include "config/sitesettings.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace zt {

namespace {

// 127.0.0.0/8 leads to the loopback interface, 0.0.0.0/8 to the machine itself.
bool localaddressesIpv4Here(quint32 address)
{
    const quint32 first = address >> 24;
    return first == 127 || first == 0;
}

// The value of one part of an IPv4 spelling: decimal, octal after a leading
// 0, hexadecimal after 0x, as inet_aton reads it.
bool localaddressesPart(const QString &part, quint64 *value)
{
    // A leading dot or two dots in a row give an empty part, and so no address.
    if (part.isEmpty())
        return false;
    int base = 10;
    int from = 0;
    // The size test keeps a lone 0 decimal. With the prefixes 0x7f is 127 and 010 is 8, while 08
    // fails because 8 is no octal digit.
    if (part.size() >= 2 && part.at(0) == QLatin1Char('0')
        && (part.at(1) == QLatin1Char('x') || part.at(1) == QLatin1Char('X'))) {
        base = 16;
        from = 2;
    } else if (part.size() >= 2 && part.at(0) == QLatin1Char('0')) {
        base = 8;
        from = 1;
    }
    quint64 v = 0;
    for (int i = from; i < part.size(); ++i) {
        const char16_t u = part.at(i).toLower().unicode();
        int digit = -1;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        if (digit < 0 || digit >= base)
            return false;
        v = v * base + digit;
        // Tested after every digit, so v fits 32 bits before each multiplication and a long text
        // cannot wrap the 64-bit value round to a small one.
        if (v > 0xffffffffULL)
            return false;
    }
    *value = v;
    return true;
}

// The IPv4 address of a spelling of one to four parts; false for any other
// text.
bool localaddressesParseIpv4(const QString &text, quint32 *address)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 4)
        return false;
    quint64 values[4] = {0, 0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        if (!localaddressesPart(parts.at(i), &values[i]))
            return false;
    }
    // Every part but the last is one byte; the last fills the bytes left.
    const int last = parts.size() - 1;
    quint64 result = 0;
    // The first part goes to the top byte: 127.1 gives 127 << 24 here, and the last part, 1, is
    // joined below to make 127.0.0.1.
    for (int i = 0; i < last; ++i) {
        if (values[i] > 0xff)
            return false;
        result |= values[i] << (8 * (3 - i));
    }
    const quint64 room = last == 0 ? 0xffffffffULL : (1ULL << (8 * (4 - last))) - 1;
    if (values[last] > room)
        return false;
    *address = quint32(result | values[last]);
    return true;
}

// The IPv4 address an IPv6 address carries as a mapped (::ffff:a.b.c.d) or
// compatible (::a.b.c.d) one.
bool localaddressesEmbeddedIpv4(const QHostAddress &address, quint32 *embedded)
{
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    for (int i = 0; i < 10; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    if (!((bytes[10] == 0xff && bytes[11] == 0xff) || (bytes[10] == 0 && bytes[11] == 0)))
        return false;
    *embedded = (quint32(bytes[12]) << 24) | (quint32(bytes[13]) << 16) | (quint32(bytes[14]) << 8) | bytes[15];
    return true;
}

// Reads the interfaces at each call, so an address the machine got after the program started
// counts too.
bool localaddressesOfInterface(const QHostAddress &address)
{
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    for (const QHostAddress &candidate : own) {
        if (candidate.protocol() != address.protocol())
            continue;
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            if (candidate.toIPv4Address() == address.toIPv4Address())
                return true;
        } else {
            const Q_IPV6ADDR a = candidate.toIPv6Address();
            const Q_IPV6ADDR b = address.toIPv6Address();
            // The 16 address bytes alone are compared; a scope such as %eth0 plays no part.
            if (std::equal(a.c, a.c + 16, b.c))
                return true;
        }
    }
    return false;
}

// The form the name and address tests below expect: [::1] becomes ::1 and LOCALHOST. becomes
// localhost. One trailing dot is taken off, so a host that is just a dot ends up empty.
QString localaddressesBareHost(const QString &host)
{
    QString bare = host.toLower();
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    if (bare.endsWith(QLatin1Char('.')))
        bare.chop(1);
    return bare;
}

// The address the host spells; false when it spells none.
bool localaddressesAddressOf(const QString &bare, QHostAddress *address)
{
    QHostAddress parsed;
    if (parsed.setAddress(bare)) {
        *address = parsed;
        return true;
    }
    quint32 ipv4 = 0;
    if (localaddressesParseIpv4(bare, &ipv4)) {
        *address = QHostAddress(ipv4);
        return true;
    }
    return false;
}

// The dot in the ending matters: a.localhost counts, notlocalhost does not.
bool localaddressesIsLocalName(const QString &bare)
{
    return bare == QLatin1String("localhost") || bare.endsWith(QLatin1String(".localhost"));
}

} // namespace

bool isThisMachinesAddress(const QHostAddress &address)
{
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        if (localaddressesIpv4Here(address.toIPv4Address()))
            return true;
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        quint32 embedded = 0;
        // "::" and "::1" are compatible spellings of 0.0.0.0 and 0.0.0.1.
        if (localaddressesEmbeddedIpv4(address, &embedded) && localaddressesIpv4Here(embedded))
            return true;
    } else {
        // An address of neither protocol, such as a null one, belongs to no machine.
        return false;
    }
    return localaddressesOfInterface(address);
}

bool namesThisMachine(const QString &host)
{
    const QString bare = localaddressesBareHost(host);
    if (bare.isEmpty())
        return false;
    if (localaddressesIsLocalName(bare))
        return true;
    QHostAddress address;
    return localaddressesAddressOf(bare, &address) && isThisMachinesAddress(address);
}

bool needsHostLookup(const QString &host)
{
    const QString bare = localaddressesBareHost(host);
    QHostAddress address;
    return !bare.isEmpty() && !localaddressesIsLocalName(bare) && !localaddressesAddressOf(bare, &address);
}

bool isOpenLocalAddress(const QUrl &url)
{
    if (isLoopbackServerUrl(url))
        return true;
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : (scheme == QLatin1String("http") ? 80 : -1);
    const QString host = url.host().toLower();
    const QList<QUrl> servers = namedServerOrigins();
    for (const QUrl &server : servers) {
        // A port that is not written counts as the scheme's own, so an address with :443 matches
        // an https server named without a port.
        const int serverDefault = server.scheme() == QLatin1String("https") ? 443 : 80;
        if (server.scheme() == scheme && server.host().toLower() == host
            && server.port(serverDefault) == url.port(defaultPort))
            return true;
    }
    return false;
}

bool isClosedLocalAddress(const QUrl &url)
{
    // A file address names no peer: its host is no connection.
    if (url.host().isEmpty() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        return false;
    // Answers from the text alone: for a name that needsHostLookup() reports, false means not
    // known yet, not that it leads elsewhere.
    return namesThisMachine(url.host()) && !isOpenLocalAddress(url);
}

} // namespace zt
