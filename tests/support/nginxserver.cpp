#include "nginxserver.h"

#include "testca.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace zt::test {

namespace {

// Gives an empty string when the user or group cannot be looked up; the configuration then simply
// has no user line.
QString nginxUserLine()
{
    // Started by root, as in CI, nginx would hand its work to "nobody", who
    // cannot read the test's private folders; name the user running the test.
    const passwd *user = ::getpwuid(::geteuid());
    const group *grp = ::getgrgid(::getegid());
    if (!user || !grp)
        return QString();
    return QStringLiteral("user %1 %2;\n")
        .arg(QString::fromLocal8Bit(user->pw_name), QString::fromLocal8Bit(grp->gr_name));
}

// Fixed paths that answer with a given status whatever the served folder holds. Both servers
// include them, so a test can provoke the same errors with and without TLS.
QString nginxStatusLocations()
{
    return QStringLiteral(
        "    location = /status/204 { return 204; }\n"
        "    location = /status/302 { return 302 /; }\n"
        "    location = /status/403 { return 403; }\n"
        "    location = /status/500 { return 500; }\n"
        "    location = /status/503 { return 503; }\n");
}

} // namespace

NginxServer::NginxServer(const QString &root) : m_root(QDir(root).absolutePath()) {}

NginxServer::~NginxServer()
{
    stop();
}

// Writes the current ports into the file, so start must have chosen them before. The certificate
// comes from the test's own authority, and without a valid one nothing is written.
bool NginxServer::writeConfig(QString *error) const
{
    const TestCa &ca = TestCa::instance();
    if (!ca.isValid()) {
        if (error)
            *error = ca.error();
        return false;
    }
    const QString dir = m_dir.path();
    QString text;
    QTextStream out(&text);
    out << "daemon off;\n"
        // One process that serves by itself: nothing is left behind when the
        // test ends, whatever way it ends.
        << "master_process off;\n"
        << nginxUserLine() << "worker_processes 1;\n"
        << "pid " << dir << "/nginx.pid;\n"
        << "error_log " << dir << "/error.log info;\n"
        << "events { worker_connections 256; }\n"
        << "http {\n"
        << "  default_type application/octet-stream;\n"
        << "  types { text/html html htm; text/plain txt; text/xml xml; application/json json;\n"
        << "          image/png png; image/jpeg jpg jpeg; application/rtf rtf; text/vtt vtt;\n"
        << "          application/zip zip; }\n"
        << "  log_format zt '$request_method\\t$request_uri\\t$http_range\\t$status\\t$body_bytes_sent';\n"
        << "  access_log " << dir << "/access.log zt;\n"
        << "  client_body_temp_path " << dir << "/body;\n"
        << "  proxy_temp_path " << dir << "/proxy;\n"
        << "  fastcgi_temp_path " << dir << "/fastcgi;\n"
        << "  uwsgi_temp_path " << dir << "/uwsgi;\n"
        << "  scgi_temp_path " << dir << "/scgi;\n"
        << "  server {\n"
        << "    listen 127.0.0.1:" << m_port << " ssl;\n"
        << "    ssl_certificate " << ca.serverCertFile() << ";\n"
        << "    ssl_certificate_key " << ca.serverKeyFile() << ";\n"
        << "    ssl_protocols TLSv1.2 TLSv1.3;\n"
        << "    root " << m_root << ";\n"
        << nginxStatusLocations() << m_extra << "  }\n"
        << "  server {\n"
        << "    listen 127.0.0.1:" << m_plainPort << ";\n"
        << "    root " << m_root << ";\n"
        << nginxStatusLocations() << m_extra << "  }\n"
        << "}\n";
    out.flush();
    QFile file(dir + QStringLiteral("/nginx.conf"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        if (error)
            *error = QStringLiteral("cannot write ") + file.fileName();
        return false;
    }
    return true;
}

bool NginxServer::start(QString *error)
{
    if (!m_dir.isValid()) {
        if (error)
            *error = QStringLiteral("no temporary folder for nginx");
        return false;
    }
    QString lastError;
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = ServerProcess::freePort();
        m_plainPort = ServerProcess::freePort();
        // The two probes may return the same port, which the two servers could not share; this
        // uses up one of the five attempts.
        if (m_port == m_plainPort)
            continue;
        if (!writeConfig(error))
            return false;
        // The old log goes first, so that an "Address already in use" of an earlier attempt is not
        // taken for the outcome of this one.
        QFile::remove(m_dir.path() + QStringLiteral("/error.log"));
        const QString dir = m_dir.path();
        // The -e option sends even the messages from before the configuration is read to the
        // test's own log. Success needs both ports: startListening is given the TLS port, and the
        // plain one is probed afterwards.
        if (m_process.startListening(QStringLiteral("nginx"),
                                     {QStringLiteral("-p"), dir + QLatin1Char('/'), QStringLiteral("-c"),
                                      dir + QStringLiteral("/nginx.conf"), QStringLiteral("-e"),
                                      dir + QStringLiteral("/error.log")},
                                     m_port, dir + QStringLiteral("/error.log"), &lastError)
            && ServerProcess::accepts(m_plainPort))
            return true;
        // nginx may be running although the plain port did not answer, so it is ended before new
        // ports are tried.
        m_process.stop();
        // Another process took a port between the probe and nginx: try others.
        if (!lastError.contains(QLatin1String("Address already in use")))
            break;
    }
    if (error)
        *error = lastError;
    return false;
}

void NginxServer::stop()
{
    m_process.stop();
}

bool NginxServer::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

// Gives the TLS address; the path is appended as it stands and must begin with '/'.
QString NginxServer::url(const QString &path) const
{
    return QStringLiteral("https://127.0.0.1:") + QString::number(m_port) + path;
}

// Reads the whole log anew at each call. nginx logs a request when it finishes, so one still being
// sent is not listed, and a client may have its answer shortly before the line appears.
QList<NginxServer::Request> NginxServer::requests() const
{
    QList<Request> result;
    const QString text = ServerProcess::readText(m_dir.path() + QStringLiteral("/access.log"));
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Skips a line with too few fields, such as one only partly written.
        if (fields.size() < 5)
            continue;
        Request request;
        request.method = fields.at(0);
        request.path = fields.at(1);
        // nginx logs an absent header as "-", which becomes an empty range. A line with GET,
        // /a.zip, bytes=0-99, 206 and 100 gives the range "bytes=0-99", status 206 and 100 bytes,
        // headers not counted.
        request.range = fields.at(2) == QLatin1String("-") ? QString() : fields.at(2);
        request.status = fields.at(3).toInt();
        request.bytes = fields.at(4).toLongLong();
        result.append(request);
    }
    return result;
}

// Matches the address exactly as the client sent it, so a query or percent-encoding must be part
// of the path given.
QList<NginxServer::Request> NginxServer::requestsFor(const QString &path) const
{
    QList<Request> result;
    for (const Request &request : requests()) {
        if (request.path == path)
            result.append(request);
    }
    return result;
}

QString NginxServer::errorLog() const
{
    return ServerProcess::readText(m_dir.path() + QStringLiteral("/error.log"));
}

} // namespace zt::test
