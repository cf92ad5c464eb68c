#include "demoschool.h"

#include "common/accounts/authhash.h"
#include "config/buildinfo.h"
#include "net/service/fieldencoding.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zt::demo {

namespace {

// A school-year's validity: the CA a year, its server certificate a day less.
const int demoschoolCaDays = 365;
const int demoschoolServerDays = 364;

const QFileDevice::Permissions demoschoolPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions demoschoolPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
// The suffix of the folder beside a run's that holds root's copy of the titles.
const char demoschoolServedSuffix[] = ".www";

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
    file.setPermissions(demoschoolPrivate);
    return file.write(bytes) == bytes.size() && file.commit();
}

// A folder of the run, made when missing, its user's alone.
bool demoschoolMakePrivateFolder(const QString &path)
{
    return QDir().mkpath(path) && QFile::setPermissions(path, demoschoolPrivateFolder);
}

// Removes a folder the school made: a folder (not a link) of this user's.
void demoschoolRemoveOwn(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid())
        QDir(path).removeRecursively();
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

// The process (other than this one) whose working folder lies in the
// folder; 0 when none.
qint64 demoschoolProcessIn(const QString &folder)
{
    const QString inside = QFileInfo(folder).canonicalFilePath();
    if (inside.isEmpty())
        return 0;
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &id : ids) {
        bool number = false;
        const qint64 pid = id.toLongLong(&number);
        if (!number || pid == ::getpid())
            continue;
        const QString cwd = QFileInfo(QStringLiteral("/proc/%1/cwd").arg(id)).symLinkTarget();
        if (cwd == inside || cwd.startsWith(inside + QLatin1Char('/')))
            return pid;
    }
    return 0;
}

// True when every folder from the root down to path may be passed by any user.
bool demoschoolPassableByAll(const QString &path)
{
    QString folder = QDir(path).absolutePath();
    for (;;) {
        struct stat info {};
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return false;
        if (folder == QLatin1String("/"))
            return true;
        folder = QFileInfo(folder).absolutePath();
    }
}

// Copies the served tree for nginx's workers: folders 0755, files 0644,
// only folders and regular files.
bool demoschoolCopyServed(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to) || !QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                             | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                             | QFileDevice::ExeOther))
        return false;
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            if (!demoschoolCopyServed(entry.filePath(), target))
                return false;
        } else if (entry.isFile()) {
            if (!QFile::copy(entry.filePath(), target)
                || !QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ReadGroup | QFileDevice::ReadOther))
                return false;
        }
    }
    return true;
}

} // namespace

void DemoProgramProcess::setupChildProcess()
{
    // The program ends with its school, however the school ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != pid_t(m_parent))
        ::_exit(1);
}

DemoSchool::DemoSchool(const QString &stage, const QString &school, QObject *parent)
    : QObject(parent), m_stage(QDir(stage).absolutePath()), m_school(QDir(school).absolutePath())
{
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
    // The served copy goes before the run's folder, so that a copy is never
    // left without its folder while its school lives.
    if (!m_served.isEmpty())
        demoschoolRemoveOwn(m_served);
    if (m_lock >= 0)
        ::close(m_lock);
}

QString DemoSchool::caFile() const
{
    return m_cache + QStringLiteral("/ca.pem");
}

QString DemoSchool::writeFailure(const QString &folder) const
{
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) == 0
        && quint64(disk.f_bavail) * disk.f_frsize < 64 * 1024)
        return QStringLiteral("na disku se složkou %1 není místo.").arg(folder);
    return QStringLiteral("do složky %1 nelze zapisovat.").arg(folder);
}

QString DemoSchool::cacheObstacle() const
{
    // The folders from the cache down to the school's: each a folder where it
    // exists (a link to one counts as one).
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    for (const QString &folder : {base, base + QStringLiteral("/quorvane"), m_cache}) {
        struct stat info {};
        if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
            break;
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return QStringLiteral("místo složky %1 je soubor; přesuňte ho jinam (nebo ho smažte) a spusťte školu "
                                  "znovu.")
                .arg(folder);
    }
    // The files the school keeps there: each a regular file where it exists
    // (a link that leads nowhere is replaced like a missing file).
    for (const char *name : {"ca.key", "ca.pem", "server.key", "server.pem", "accounts.txt"}) {
        const QString file = m_cache + QLatin1Char('/') + QLatin1String(name);
        struct stat info {};
        if (::stat(QFile::encodeName(file).constData(), &info) != 0 || S_ISREG(info.st_mode))
            continue;
        if (S_ISDIR(info.st_mode))
            return QStringLiteral("místo souboru %1 je složka; přesuňte ji jinam (nebo ji smažte) a spusťte školu "
                                  "znovu.")
                .arg(file);
        return QStringLiteral("místo souboru %1 je zvláštní soubor (roura, zařízení nebo soket); přesuňte ho jinam "
                              "(nebo ho smažte) a spusťte školu znovu.")
            .arg(file);
    }
    return QString();
}

bool DemoSchool::openssl(const QString &folder, const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // Its own text is English: kept from the terminal, read only here.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("openssl"), arguments);
    const bool ended = process.waitForFinished(60000);
    if (output)
        *output = process.readAllStandardOutput();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool DemoSchool::removeAbandonedRuns(QString *error)
{
    // The folders of this user's schools that no living school holds: a
    // school holds the lock of its folder for as long as it runs.
    const QStringList places{QFileInfo(m_stage).absolutePath(), QDir::tempPath()};
    for (const QString &place : places) {
        const QFileInfoList folders = QDir(place).entryInfoList(QStringList(QStringLiteral("zt-demo-*")),
                                                                 QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo &folder : folders) {
            if (folder.isSymLink() || folder.ownerId() != ::geteuid())
                continue;
            // A served copy goes with its run's folder, or alone when that is gone.
            if (folder.fileName().endsWith(QLatin1String(demoschoolServedSuffix))) {
                const QString run = folder.filePath().chopped(int(qstrlen(demoschoolServedSuffix)));
                struct stat info {};
                if (::lstat(QFile::encodeName(run).constData(), &info) != 0)
                    demoschoolRemoveOwn(folder.filePath());
                continue;
            }
            const QByteArray lockPath = QFile::encodeName(folder.filePath() + QStringLiteral("/school.lock"));
            const int lock = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (lock < 0) {
                // A folder just made, before its school took the lock, is left alone.
                if (folder.lastModified().secsTo(QDateTime::currentDateTime()) < 60)
                    continue;
            } else if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
                ::close(lock);
                continue;
            } else {
                // A school writes its process id once it holds the lock: an
                // empty lock file of a young folder is one being made.
                struct stat info {};
                if (::fstat(lock, &info) == 0 && info.st_size == 0
                    && folder.lastModified().secsTo(QDateTime::currentDateTime()) < 60) {
                    ::close(lock);
                    continue;
                }
            }
            // A program left from a killed school still runs there: a second
            // one of the same program tree is not started beside it (another
            // tree's is left alone).
            if (const qint64 left = demoschoolProcessIn(folder.filePath())) {
                if (lock >= 0)
                    ::close(lock);
                if (QString::fromUtf8(demoschoolRead(folder.filePath() + QStringLiteral("/stage.txt"))).trimmed()
                    != m_stage)
                    continue;
                *error = QStringLiteral("program z předchozí ukázkové školy ještě běží (proces %1); ukončete ho "
                                        "a spusťte školu znovu.")
                             .arg(left);
                return false;
            }
            demoschoolRemoveOwn(folder.filePath() + QLatin1String(demoschoolServedSuffix));
            QDir(folder.filePath()).removeRecursively();
            if (lock >= 0)
                ::close(lock);
        }
    }
    return true;
}

bool DemoSchool::makeRunFolder(QString *error)
{
    // Started by root, nginx's workers run as nobody and must pass every
    // folder above the copy of the titles, which lies beside the run's folder:
    // in the temporary folder.
    if (::geteuid() != 0)
        m_run = std::make_unique<QTemporaryDir>(QFileInfo(m_stage).absolutePath() + QStringLiteral("/zt-demo-XXXXXX"));
    if (!m_run || !m_run->isValid())
        m_run = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zt-demo-XXXXXX"));
    if (!m_run->isValid() || !QFile::setPermissions(m_run->path(), demoschoolPrivateFolder)) {
        *error = writeFailure(QDir::tempPath());
        return false;
    }
    m_lock = ::open(QFile::encodeName(m_run->path() + QStringLiteral("/school.lock")).constData(),
                    O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (m_lock < 0 || ::flock(m_lock, LOCK_EX | LOCK_NB) != 0 || ::write(m_lock, pid.constData(), size_t(pid.size())) != pid.size()) {
        *error = writeFailure(m_run->path());
        return false;
    }
    // Which program tree the school runs.
    if (!demoschoolWritePrivate(m_run->path() + QStringLiteral("/stage.txt"), m_stage.toUtf8() + '\n')) {
        *error = writeFailure(m_run->path());
        return false;
    }
    return true;
}

bool DemoSchool::certificatesGood(const QString &folder)
{
    for (const char *name : {"ca.pem", "server.pem", "server.key"}) {
        if (QFileInfo(folder + QLatin1Char('/') + QLatin1String(name)).size() <= 0)
            return false;
    }
    // The server's certificate is the CA's, for the school's address, and
    // good for another day.
    if (!openssl(folder, {QStringLiteral("verify"), QStringLiteral("-CAfile"), QStringLiteral("ca.pem"),
                          QStringLiteral("-purpose"), QStringLiteral("sslserver"), QStringLiteral("-verify_ip"),
                          QStringLiteral("127.0.0.1"), QStringLiteral("-attime"),
                          QString::number(QDateTime::currentSecsSinceEpoch() + 86400), QStringLiteral("server.pem")}))
        return false;
    // The CA vouches for no other names (an older school's did).
    QByteArray constraints;
    if (!openssl(folder,
                 {QStringLiteral("x509"), QStringLiteral("-in"), QStringLiteral("ca.pem"), QStringLiteral("-noout"),
                  QStringLiteral("-ext"), QStringLiteral("nameConstraints")},
                 &constraints)
        || !constraints.contains("IP:127.0.0.1/255.255.255.255") || !constraints.contains("DNS:localhost")
        || constraints.contains("Excluded"))
        return false;
    // The key is the certificate's.
    QByteArray fromKey;
    QByteArray fromCertificate;
    return openssl(folder, {QStringLiteral("pkey"), QStringLiteral("-in"), QStringLiteral("server.key"),
                            QStringLiteral("-pubout")},
                   &fromKey)
           && openssl(folder,
                      {QStringLiteral("x509"), QStringLiteral("-in"), QStringLiteral("server.pem"), QStringLiteral("-noout"),
                       QStringLiteral("-pubkey")},
                      &fromCertificate)
           && !fromKey.isEmpty() && fromKey == fromCertificate;
}

bool DemoSchool::makeCertificates(QString *error)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
        *error = QStringLiteral("chybí program openssl (nainstaluje ho ./scripts/setup-deps.sh).");
        return false;
    }
    if (certificatesGood(m_cache))
        return true;
    // What older starts left: the serial file and the request, and the
    // folders of starts that were killed while they made a set.
    for (const char *name : {"ca.srl", "server.csr", "server.ext"})
        QFile::remove(m_cache + QLatin1Char('/') + QLatin1String(name));
    const QFileInfoList left =
        QDir(m_cache).entryInfoList(QStringList(QStringLiteral(".new-*")), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : left)
        if (!folder.isSymLink())
            QDir(folder.filePath()).removeRecursively();

    // A whole new set in a folder of its own, checked, then moved into place.
    QTemporaryDir made(m_cache + QStringLiteral("/.new-XXXXXX"));
    if (!made.isValid()) {
        *error = writeFailure(m_cache);
        return false;
    }
    const QString dir = made.path();
    if (!demoschoolWritePrivate(dir + QStringLiteral("/server.ext"),
                                "basicConstraints=critical,CA:FALSE\n"
                                "keyUsage=critical,digitalSignature,keyEncipherment\n"
                                "extendedKeyUsage=serverAuth\n"
                                "subjectAltName=IP:127.0.0.1,DNS:localhost\n")) {
        *error = writeFailure(m_cache);
        return false;
    }
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const QString serial = QStringLiteral("0x")
                           + QString::number(QRandomGenerator::system()->generate64() >> 1, 16);
    const bool ok =
        openssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                         + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                       QStringLiteral("ca.pem"), QStringLiteral("-days"),
                                       QString::number(demoschoolCaDays), QStringLiteral("-subj"),
                                       QStringLiteral("/CN=Quorvane demo school CA"), QStringLiteral("-addext"),
                                       QStringLiteral("basicConstraints=critical,CA:TRUE,pathlen:0"),
                                       QStringLiteral("-addext"),
                                       QStringLiteral("keyUsage=critical,keyCertSign,cRLSign"),
                                       QStringLiteral("-addext"),
                                       QStringLiteral("nameConstraints=critical,permitted;IP:127.0.0.1/"
                                                      "255.255.255.255,permitted;DNS:localhost")})
        && openssl(dir, QStringList{QStringLiteral("req")} + ecKey
                            + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                          QStringLiteral("-out"), QStringLiteral("server.csr"),
                                          QStringLiteral("-subj"), QStringLiteral("/CN=Quorvane demo school")})
        && openssl(dir, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                         QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                         QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-set_serial"), serial,
                         QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                         QString::number(demoschoolServerDays), QStringLiteral("-extfile"),
                         QStringLiteral("server.ext")})
        && certificatesGood(dir);
    if (!ok) {
        *error = writeFailure(m_cache);
        if (!error->startsWith(QLatin1String("na disku")))
            *error = QStringLiteral("openssl nevytvořil certifikáty školy ve složce %1.").arg(m_cache);
        return false;
    }
    for (const char *name : {"ca.key", "server.key"})
        QFile::setPermissions(dir + QLatin1Char('/') + QLatin1String(name), demoschoolPrivate);
    // A start killed between two of these leaves a set that does not verify,
    // which the next start makes again.
    for (const char *name : {"ca.key", "ca.pem", "server.key", "server.pem"}) {
        const QByteArray from = QFile::encodeName(dir + QLatin1Char('/') + QLatin1String(name));
        const QByteArray to = QFile::encodeName(m_cache + QLatin1Char('/') + QLatin1String(name));
        if (::rename(from.constData(), to.constData()) != 0) {
            *error = writeFailure(m_cache);
            return false;
        }
    }
    return true;
}

bool DemoSchool::makeService(QString *error)
{
    // "teacher password", "head password": made at the first start, kept.
    const QString path = m_cache + QStringLiteral("/accounts.txt");
    QStringList lines = QString::fromUtf8(demoschoolRead(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 2 || lines.at(0).trimmed().isEmpty() || lines.at(1).trimmed().isEmpty()) {
        lines = QStringList{demoschoolNewPassword(), demoschoolNewPassword()};
        if (!demoschoolWritePrivate(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8())) {
            *error = writeFailure(m_cache);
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
    // The titles' update check: no newer edition of any title asked about.
    m_standIn.setAnswer(QStringLiteral("chkTitleListUpdate"), [](const zt::test::WebServiceStandIn::Call &call) {
        QList<QByteArray> answers;
        for (int i = decodeTextList(call.arguments.value(0)).size(); i > 0; --i)
            answers.append(QByteArray());
        return encodeFields(answers, 5);
    });
    // The start's question for the newest builds: this one.
    const QByteArray build = buildLabel().section(QLatin1Char(' '), 0, 0).toUtf8();
    m_standIn.setLatestBuilds(build + '#' + build + "###0#0");
    // No news, no notes and no content blocks of the school's.
    for (const char *operation : {"getNews", "getNoteList", "getTavikBlocks"})
        m_standIn.setAnswer(QLatin1String(operation), [](const zt::test::WebServiceStandIn::Call &) { return QByteArray(); });
    const QByteArray titles = demoschoolRead(m_school + QStringLiteral("/catalogue.txt"));
    if (titles.isEmpty()) {
        *error = QStringLiteral("ve složce %1 chybí seznam titulů (sestavte program znovu).").arg(m_school);
        return false;
    }
    m_standIn.setAnswer(QStringLiteral("getAllTitles"),
                        [titles](const zt::test::WebServiceStandIn::Call &) { return titles; });
    // A call the school has no answer for is said on the terminal.
    m_standIn.setUnansweredHandler([](const QString &operation) {
        std::fprintf(stderr, "Ukázková škola nezná volání webové služby „%s“: program dostal prázdnou odpověď.\n",
                     operation.toUtf8().constData());
        std::fflush(stderr);
    });
    return true;
}

bool DemoSchool::prepareServedFiles(QString *error)
{
    m_www = m_school + QStringLiteral("/www");
    if (::geteuid() != 0)
        return true;
    // Root's nginx hands its work to an unprivileged user, which reads a copy
    // of the titles below folders every user may pass.
    const passwd *user = ::getpwnam("nobody");
    const group *grp = user ? ::getgrgid(user->pw_gid) : nullptr;
    if (!user || !grp || user->pw_uid == 0) {
        *error = QStringLiteral("pod správcem (root) potřebuje nginx uživatele nobody, který tu není; spusťte "
                                "./scripts/start.sh jako běžný uživatel.");
        return false;
    }
    m_workerUser = QString::fromLocal8Bit(user->pw_name);
    m_workerGroup = QString::fromLocal8Bit(grp->gr_name);
    // A folder of its own beside the run's, which must not be there yet (not
    // even as a link another user put there).
    const QString copy = m_run->path() + QLatin1String(demoschoolServedSuffix);
    if (::mkdir(QFile::encodeName(copy).constData(), 0700) != 0) {
        *error = writeFailure(QFileInfo(copy).absolutePath());
        return false;
    }
    m_served = copy;
    if (!demoschoolCopyServed(m_www, copy)) {
        *error = writeFailure(copy);
        return false;
    }
    if (!demoschoolPassableByAll(copy)) {
        *error = QStringLiteral("pod správcem (root) nginx jako uživatel nobody nedosáhne do složky %1; spusťte "
                                "./scripts/start.sh jako běžný uživatel.")
                     .arg(copy);
        return false;
    }
    m_www = copy;
    return true;
}

bool DemoSchool::startNginx(QString *error)
{
    const QString dir = m_run->path() + QStringLiteral("/nginx");
    const bool root = ::geteuid() == 0;
    if (!demoschoolMakePrivateFolder(dir)) {
        *error = writeFailure(m_run->path());
        return false;
    }
    // Root's nginx keeps a master that reads the keys, its settings and the
    // logs, and hands the connections to a worker of the unprivileged user,
    // which reads only the titles (nothing is buffered into files); the
    // master ends its worker when the school's process ends.
    m_nginx.setDeathSignal(root ? SIGTERM : SIGKILL);
    m_nginx.setPrivateFiles(true);
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = zt::test::ServerProcess::freePort();
        QString text;
        if (root)
            text += QStringLiteral("daemon off;\nmaster_process on;\nuser %1 %2;\n").arg(m_workerUser, m_workerGroup);
        else
            text += QStringLiteral("daemon off;\nmaster_process off;\n");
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
                               "    root %3;\n")
                    .arg(QString::number(m_port), m_cache, m_www);
        text += m_standIn.nginxLocation() + QStringLiteral("\n  }\n}\n");
        if (!demoschoolWritePrivate(dir + QStringLiteral("/nginx.conf"), text.toUtf8())) {
            *error = writeFailure(dir);
            return false;
        }
        QFile::remove(dir + QStringLiteral("/error.log"));
        QString detail;
        if (m_nginx.startListening(QStringLiteral("nginx"),
                                   {QStringLiteral("-p"), dir + QLatin1Char('/'), QStringLiteral("-c"),
                                    dir + QStringLiteral("/nginx.conf"), QStringLiteral("-e"),
                                    dir + QStringLiteral("/error.log")},
                                   m_port, dir + QStringLiteral("/error.log"), &detail))
            return true;
        // Another process took the port between the probe and nginx.
        if (!detail.contains(QLatin1String("Address already in use")))
            break;
    }
    *error = writeFailure(dir);
    if (!error->startsWith(QLatin1String("na disku")))
        *error = QStringLiteral("server nginx nezačal přijímat spojení na adrese 127.0.0.1:%1.").arg(m_port);
    return false;
}

bool DemoSchool::writeIni(QString *error)
{
    QByteArray ini = demoschoolRead(m_stage + QStringLiteral("/zt.ini"));
    const QByteArray address = "127.0.0.1:" + QByteArray::number(m_port);
    ini += "\r\n; the demo school of this start (scripts/start.sh)\r\nserviceHost=" + address + "\r\ndocumentHost="
           + address + "\r\nwebSite=https://" + address + "\r\n";
    // The stage's zt.ini may hold an administrator's record: the copy is the
    // user's alone.
    if (!demoschoolMakePrivateFolder(m_run->path() + QStringLiteral("/zt3"))
        || !demoschoolWritePrivate(m_run->path() + QStringLiteral("/zt.ini"), ini)) {
        *error = writeFailure(m_run->path());
        return false;
    }
    return true;
}

bool DemoSchool::start(QString *error)
{
    if (!QFileInfo::exists(m_school + QStringLiteral("/www/documents"))) {
        *error = QStringLiteral("ve složce %1 nejsou tituly školy (sestavte program: ./scripts/build.sh).")
                     .arg(m_school);
        return false;
    }
    *error = cacheObstacle();
    if (!error->isEmpty())
        return false;
    if (!QDir().mkpath(m_cache) || !QFile::setPermissions(m_cache, demoschoolPrivateFolder)) {
        *error = writeFailure(QFileInfo(m_cache).absolutePath());
        return false;
    }
    if (!removeAbandonedRuns(error) || !makeRunFolder(error))
        return false;
    if (!makeCertificates(error) || !makeService(error))
        return false;
    QString detail;
    if (!m_standIn.start(&detail)) {
        *error = QStringLiteral("webová služba školy nezačala naslouchat na adrese 127.0.0.1.");
        return false;
    }
    return prepareServedFiles(error) && startNginx(error) && writeIni(error);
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
    m_program.m_parent = ::getpid();
    m_program.start(m_stage + QStringLiteral("/zt3/zt3"), arguments);
    if (m_program.waitForStarted(10000))
        return true;
    *error = QStringLiteral("program %1 se nespustil.").arg(m_program.program());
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
