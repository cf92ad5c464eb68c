/*
 * Runs squid with a generated configuration and turns its access log into request records. start()
 * picks a port and calls prepare(), which builds a new folder with the password file and
 * squid.conf, then launches squid on them. The log format written by prepare() and the field order
 * read by requests() must change together. stop() leaves the folder in place, so the logs stay
 * readable until the next start() or the destructor.
 */
#include "squidproxy.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt::test {

namespace {

const char *const kSquidAuthHelper = "/usr/lib/squid/basic_ncsa_auth";

// Without root there is nothing to hand over and this succeeds, because squid then runs as the
// user who made the files. As root, a missing "proxy" account is a failure.
bool giveToProxyUser(const QString &path)
{
    if (::geteuid() != 0)
        return true;
    const passwd *proxy = ::getpwnam("proxy");
    if (!proxy)
        return false;
    return ::chown(QFile::encodeName(path).constData(), proxy->pw_uid, proxy->pw_gid) == 0;
}

bool squidWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

SquidProxy::SquidProxy(const QString &user, const QString &password)
    : m_user(user), m_password(password)
{
}

SquidProxy::~SquidProxy()
{
    // Squid must have ended before its folder is deleted, as it keeps its logs and pid file there.
    stop();
    if (!m_dir.isEmpty())
        QDir(m_dir).removeRecursively();
}

// Needs m_port to be set already, because the port is written into squid.conf. On failure m_dir
// may already name a folder, which the next start() or the destructor removes.
bool SquidProxy::prepare(QString *error)
{
    // Outside the test's private (0700) tree, which the proxy user cannot enter.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zt-squid.XXXXXX"));
    // mkdtemp() replaces the XXXXXX in pattern itself, so pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) {
        if (error)
            *error = QStringLiteral("cannot make a folder for squid");
        return false;
    }
    m_dir = QFile::decodeName(pattern);
    ::chmod(pattern.constData(), 0755);

    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("passwd"), QStringLiteral("-apr1"), QStringLiteral("-stdin")});
    // Sent through standard input, so the password does not show up in the process's argument
    // list; closing the channel then tells openssl that the input is complete.
    openssl.write(m_password.toUtf8() + '\n');
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("openssl passwd failed: ")
                     + QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    const QByteArray hash = openssl.readAllStandardOutput().trimmed();
    if (!squidWriteFile(m_dir + QStringLiteral("/passwd"), m_user.toUtf8() + ':' + hash + '\n')) {
        if (error)
            *error = QStringLiteral("cannot write squid's password file");
        return false;
    }
    const QString dir = m_dir;
    QString text;
    QTextStream out(&text);
    // Squid applies the first http_access rule that matches, so the order matters: a request to
    // port 443 is denied even with a valid login, one to port 4433 passes only with a login, and
    // the rest is denied. Unbuffered logs let a test read a request soon after it was made.
    out << "http_port 127.0.0.1:" << m_port << "\n"
        << "pid_filename " << dir << "/squid.pid\n"
        << "cache_log " << dir << "/cache.log\n"
        << "logformat zt %Ss/%>Hs %rm %ru %un\n"
        << "access_log stdio:" << dir << "/access.log zt\n"
        << "buffered_logs off\n"
        << "cache deny all\n"
        << "cache_mem 0 MB\n"
        << "coredump_dir " << dir << "\n"
        << "netdb_filename none\n"
        << "pinger_enable off\n"
        << "visible_hostname zt-test-proxy\n"
        << "shutdown_lifetime 0 seconds\n"
        << "auth_param basic program " << kSquidAuthHelper << " " << dir << "/passwd\n"
        << "auth_param basic children 2 startup=1\n"
        << "auth_param basic realm Quorvane test proxy\n"
        << "acl authed proxy_auth REQUIRED\n"
        << "acl test_ports port 1024-65535\n"
        << "http_access deny !test_ports\n"
        << "http_access allow authed\n"
        << "http_access deny all\n";
    out.flush();
    if (!squidWriteFile(dir + QStringLiteral("/squid.conf"), text.toUtf8())) {
        if (error)
            *error = QStringLiteral("cannot write squid.conf");
        return false;
    }
    // The empty name stands for the folder itself, which squid must own to create its logs and pid
    // file in it.
    for (const QString &name : {QString(), QStringLiteral("/passwd"), QStringLiteral("/squid.conf")}) {
        if (!giveToProxyUser(dir + name)) {
            if (error)
                *error = QStringLiteral("cannot give squid's folder to the proxy user");
            return false;
        }
    }
    return true;
}

bool SquidProxy::start(QString *error)
{
    QString lastError;
    // The free port is only chosen here and bound later by squid, so another process can take it
    // in between. Each attempt therefore gets a new port and a new folder, which also keeps an
    // older cache.log out of the way. Errors other than an occupied port end the loop at once.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = ServerProcess::freePort();
        if (!m_dir.isEmpty())
            QDir(m_dir).removeRecursively();
        m_dir.clear();
        if (!prepare(error))
            return false;
        // With -N squid stays in the foreground, so m_process holds the server itself and can stop
        // it.
        if (m_process.startListening(QStringLiteral("squid"),
                                     {QStringLiteral("-N"), QStringLiteral("-f"),
                                      m_dir + QStringLiteral("/squid.conf")},
                                     m_port, m_dir + QStringLiteral("/cache.log"), &lastError, 30000))
            return true;
        if (!lastError.contains(QLatin1String("Address already in use")))
            break;
    }
    if (error)
        *error = lastError;
    return false;
}

void SquidProxy::stop()
{
    m_process.stop();
}

QList<SquidProxy::Request> SquidProxy::requests() const
{
    QList<Request> result;
    const QString text = ServerProcess::readText(m_dir + QStringLiteral("/access.log"));
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 4)
            continue;
        Request request;
        request.result = fields.at(0);
        request.method = fields.at(1);
        request.target = fields.at(2);
        request.user = fields.at(3) == QLatin1String("-") ? QString() : fields.at(3);
        result.append(request);
    }
    return result;
}

QString SquidProxy::cacheLog() const
{
    return ServerProcess::readText(m_dir + QStringLiteral("/cache.log"));
}

} // namespace zt::test
