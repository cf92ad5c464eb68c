#include "demoschool.h"

#include "common/accounts/authhash.h"
#include "net/service/fieldencoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace zt::demo {

namespace {

QString demoschoolDigest(const DemoAccount &account)
{
    return QString::fromLatin1(md5Hex(account.password));
}

QByteArray demoschoolRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool demoschoolWritePrivate(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(bytes) == bytes.size() && file.commit();
}

// A password nobody chose: twelve letters and digits from the system's source.
QString demoschoolNewPassword()
{
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString password;
    for (int i = 0; i < 12; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return password;
}

QString demoschoolUserLine()
{
    // Started by root, nginx would hand its work to "nobody", who cannot read
    // the private folders it serves; name the user running the school.
    if (::geteuid() != 0)
        return QString();
    const passwd *user = ::getpwuid(::geteuid());
    const group *grp = ::getgrgid(::getegid());
    if (!user || !grp)
        return QString();
    return QStringLiteral("user %1 %2;\n")
        .arg(QString::fromLocal8Bit(user->pw_name), QString::fromLocal8Bit(grp->gr_name));
}

} // namespace

DemoSchool::DemoSchool(const QString &stage, const QString &school, QObject *parent)
    : QObject(parent), m_stage(QDir(stage).absolutePath()), m_school(QDir(school).absolutePath())
{
    m_run = std::make_unique<QTemporaryDir>(QDir(m_stage).absoluteFilePath(QStringLiteral("../zt-demo-XXXXXX")));
    if (!m_run->isValid())
        m_run = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zt-demo-XXXXXX"));
    m_cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quorvane/demo");
    m_teacher.login = QStringLiteral("ucitelka");
    m_teacher.signIn = QStringLiteral("ucitelka@ukazkova-skola.cz");
    m_head.login = QStringLiteral("reditel");
    m_head.signIn = QStringLiteral("reditel@ukazkova-skola.cz");
    connect(&m_program, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) {
                stop();
                emit finished(status == QProcess::NormalExit ? code : 1);
            });
}

DemoSchool::~DemoSchool()
{
    stop();
}

QString DemoSchool::caFile() const
{
    return m_cache + QStringLiteral("/ca.pem");
}

bool DemoSchool::openssl(const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setWorkingDirectory(m_cache);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    *error = QStringLiteral("openssl ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
             + process.errorString() + QLatin1Char('\n') + QString::fromLocal8Bit(process.readAll());
    return false;
}

bool DemoSchool::makeCertificates(QString *error)
{
    // Kept while the server certificate is good for another day.
    if (QFileInfo::exists(caFile()) && QFileInfo::exists(m_cache + QStringLiteral("/server.key"))) {
        QString ignored;
        if (openssl({QStringLiteral("x509"), QStringLiteral("-checkend"), QStringLiteral("86400"),
                     QStringLiteral("-noout"), QStringLiteral("-in"), QStringLiteral("server.pem")},
                    &ignored))
            return true;
    }
    if (!demoschoolWritePrivate(m_cache + QStringLiteral("/server.ext"),
                                "basicConstraints=critical,CA:FALSE\n"
                                "keyUsage=critical,digitalSignature,keyEncipherment\n"
                                "extendedKeyUsage=serverAuth\n"
                                "subjectAltName=IP:127.0.0.1,DNS:localhost\n")) {
        *error = QStringLiteral("cannot write ") + m_cache + QStringLiteral("/server.ext");
        return false;
    }
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    return openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                       + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                     QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("3650"),
                                     QStringLiteral("-subj"), QStringLiteral("/CN=Quorvane demo school CA"),
                                     QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                     QStringLiteral("-addext"),
                                     QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                   error)
           && openssl(QStringList{QStringLiteral("req")} + ecKey
                          + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                        QStringLiteral("-out"), QStringLiteral("server.csr"),
                                        QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
                      error)
           && openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                       QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                       QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                       QStringLiteral("825"), QStringLiteral("-extfile"), QStringLiteral("server.ext")},
                      error);
}

bool DemoSchool::makeAccount(QString *error)
{
    // "teacher password", "head password": made at the first start, kept.
    const QString path = m_cache + QStringLiteral("/accounts.txt");
    QStringList lines = QString::fromUtf8(demoschoolRead(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 2) {
        lines = QStringList{demoschoolNewPassword(), demoschoolNewPassword()};
        if (!demoschoolWritePrivate(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8())) {
            *error = QStringLiteral("cannot write ") + path;
            return false;
        }
    }
    m_teacher.password = lines.at(0).trimmed();
    m_head.password = lines.at(1).trimmed();

    for (const DemoAccount *account : {&m_teacher, &m_head}) {
        m_standIn.addAccount(account->login, demoschoolDigest(*account));
        m_standIn.addAccount(account->signIn, demoschoolDigest(*account));
    }
    const DemoAccount teacher = m_teacher;
    const DemoAccount head = m_head;
    zt::test::WebServiceStandIn *in = &m_standIn;
    // A password sign-in: the teacher's id, role, administrator and login.
    m_standIn.setAnswer(QStringLiteral("login2"), [in, teacher, head](const zt::test::WebServiceStandIn::Call &call) {
        const QString hash = fieldText(call.arguments.value(0));
        const QString name = fieldText(call.arguments.value(1));
        if ((name != teacher.signIn && name != teacher.login) || hash != in->expectedHash(name))
            return QByteArrayLiteral("-3#") + in->timeText().toUtf8();
        return QStringList{QStringLiteral("2"), QStringLiteral("teacher"),
                           head.login + QLatin1Char(':') + demoschoolDigest(head),
                           QStringLiteral("1:") + head.signIn, teacher.login}
            .join(QLatin1Char('#'))
            .toUtf8();
    });
    m_standIn.setAnswer(QStringLiteral("getSubAccList"),
                        [](const zt::test::WebServiceStandIn::Call &) { return encodeFields({}, 3); });
    m_standIn.setAnswer(QStringLiteral("getChgAdminList"),
                        [](const zt::test::WebServiceStandIn::Call &) { return encodeFields({}, 5); });
    m_standIn.setAnswer(QStringLiteral("logout"),
                        [](const zt::test::WebServiceStandIn::Call &) { return int32Field(0); });
    // No teacher of the demo school has switched solutions off.
    m_standIn.setAnswer(QStringLiteral("getSolutionSwitches"),
                        [](const zt::test::WebServiceStandIn::Call &) { return encodeFields({}, 3); });
    const QByteArray titles = demoschoolRead(m_school + QStringLiteral("/catalogue.txt"));
    if (titles.isEmpty()) {
        *error = QStringLiteral("no title list in ") + m_school;
        return false;
    }
    m_standIn.setAnswer(QStringLiteral("getAllTitles"),
                        [titles](const zt::test::WebServiceStandIn::Call &) { return titles; });
    return true;
}

bool DemoSchool::startNginx(QString *error)
{
    const QString dir = m_run->path() + QStringLiteral("/nginx");
    QDir().mkpath(dir);
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = zt::test::ServerProcess::freePort();
        QString text;
        text += QStringLiteral("daemon off;\nmaster_process off;\n") + demoschoolUserLine();
        text += QStringLiteral("worker_processes 1;\npid %1/nginx.pid;\nerror_log %1/error.log;\n"
                               "events { worker_connections 256; }\nhttp {\n"
                               "  default_type application/octet-stream;\n"
                               "  types { text/html html htm; text/plain txt; image/png png; image/jpeg jpg jpeg; "
                               "application/zip zip; }\n"
                               "  access_log %1/access.log;\n"
                               "  client_body_temp_path %1/body;\n  proxy_temp_path %1/proxy;\n"
                               "  fastcgi_temp_path %1/fastcgi;\n  uwsgi_temp_path %1/uwsgi;\n"
                               "  scgi_temp_path %1/scgi;\n")
                    .arg(dir);
        text += QStringLiteral("  server {\n    listen 127.0.0.1:%1 ssl;\n    ssl_certificate %2/server.pem;\n"
                               "    ssl_certificate_key %2/server.key;\n    ssl_protocols TLSv1.2 TLSv1.3;\n"
                               "    root %3/www;\n")
                    .arg(QString::number(m_port), m_cache, m_school);
        text += m_standIn.nginxLocation() + QStringLiteral("\n  }\n}\n");
        QSaveFile config(dir + QStringLiteral("/nginx.conf"));
        if (!config.open(QIODevice::WriteOnly) || config.write(text.toUtf8()) < 0 || !config.commit()) {
            *error = QStringLiteral("cannot write ") + config.fileName();
            return false;
        }
        QFile::remove(dir + QStringLiteral("/error.log"));
        if (m_nginx.startListening(QStringLiteral("nginx"),
                                   {QStringLiteral("-p"), dir + QLatin1Char('/'), QStringLiteral("-c"),
                                    dir + QStringLiteral("/nginx.conf"), QStringLiteral("-e"),
                                    dir + QStringLiteral("/error.log")},
                                   m_port, dir + QStringLiteral("/error.log"), error))
            return true;
        // Another process took the port between the probe and nginx.
        if (!error->contains(QLatin1String("Address already in use")))
            return false;
    }
    return false;
}

bool DemoSchool::writeIni(QString *error)
{
    QByteArray ini = demoschoolRead(m_stage + QStringLiteral("/zt.ini"));
    const QByteArray address = "127.0.0.1:" + QByteArray::number(m_port);
    ini += "\r\n; the demo school of this start (scripts/start.sh)\r\nserviceHost=" + address + "\r\ndocumentHost="
           + address + "\r\nwebSite=https://" + address + "\r\n";
    QDir().mkpath(m_run->path() + QStringLiteral("/zt3"));
    QSaveFile file(m_run->path() + QStringLiteral("/zt.ini"));
    if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size() || !file.commit()) {
        *error = QStringLiteral("cannot write ") + file.fileName();
        return false;
    }
    return true;
}

bool DemoSchool::start(QString *error)
{
    if (!m_run->isValid()) {
        *error = QStringLiteral("no temporary folder for the demo school");
        return false;
    }
    if (!QFileInfo::exists(m_school + QStringLiteral("/www/documents"))) {
        *error = QStringLiteral("no titles in ") + m_school + QStringLiteral(" (build first)");
        return false;
    }
    if (!QDir().mkpath(m_cache)
        || !QFile::setPermissions(m_cache, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        *error = QStringLiteral("cannot make ") + m_cache;
        return false;
    }
    if (!makeCertificates(error) || !makeAccount(error))
        return false;
    if (!m_standIn.start(error))
        return false;
    return startNginx(error) && writeIni(error);
}

QString DemoSchool::announcement() const
{
    return QStringLiteral("----------------------------------------------------------------\n"
                          "Ukázková škola běží na tomto počítači: https://127.0.0.1:%1\n"
                          "Přihlaste se v okně „Přihlášení“ volbou „Jiný uživatel“:\n"
                          "  uživatel: %2\n"
                          "  heslo:    %3\n"
                          "Škola skončí s programem (zavřete jeho okno nebo stiskněte Ctrl+C).\n"
                          "Bez ukázkové školy: ./scripts/start.sh --no-demo\n"
                          "----------------------------------------------------------------\n")
        .arg(QString::number(m_port), m_teacher.signIn, m_teacher.password);
}

bool DemoSchool::runProgram(const QStringList &arguments, QString *error)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZT_EXTRA_CA_FILE"), caFile());
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.setWorkingDirectory(m_run->path() + QStringLiteral("/zt3"));
    m_program.start(m_stage + QStringLiteral("/zt3/zt3"), arguments);
    if (m_program.waitForStarted(10000))
        return true;
    *error = m_program.program() + QStringLiteral(": ") + m_program.errorString();
    return false;
}

void DemoSchool::endProgram()
{
    if (m_program.state() != QProcess::NotRunning)
        m_program.terminate();
    else
        emit finished(1);
}

void DemoSchool::stop()
{
    m_nginx.stop();
    m_standIn.close();
}

} // namespace zt::demo
