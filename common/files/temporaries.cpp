#include "common/files/temporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace zt {

namespace {

// Every process's open files, as far as this process may see them: the files
// held open, and the owners of processes whose open files are hidden.
struct TemporariesHolders {
    QSet<QByteArray> open;
    QSet<uid_t> hiddenOwners;
};

TemporariesHolders temporariesScanHolders()
{
    TemporariesHolders holders;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return holders;
    while (dirent *entry = ::readdir(proc)) {
        const QByteArray pid(entry->d_name);
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QByteArray base = "/proc/" + pid;
        struct stat st {};
        if (::stat(base.constData(), &st) != 0)
            continue; // ended meanwhile
        const QByteArray fdDir = base + "/fd";
        DIR *fds = ::opendir(fdDir.constData());
        if (!fds) {
            // Only a refusal hides a process's files; one that ended between
            // the two looks holds nothing (counting it hid every temporary of
            // its owner whenever any process ended during the scan).
            if (errno == EACCES || errno == EPERM)
                holders.hiddenOwners.insert(st.st_uid);
            continue;
        }
        while (dirent *fd = ::readdir(fds)) {
            if (fd->d_name[0] == '.')
                continue;
            const QByteArray link = fdDir + '/' + QByteArray(fd->d_name);
            char target[4096];
            const ssize_t n = ::readlink(link.constData(), target, sizeof target);
            if (n > 0 && n < ssize_t(sizeof target))
                holders.open.insert(QByteArray(target, int(n)));
        }
        ::closedir(fds);
    }
    ::closedir(proc);
    return holders;
}

} // namespace

bool isProgramTemporaryName(const QString &name)
{
    static const QRegularExpression temporary(
        QStringLiteral("^(\\.zt-unpack-[0-9a-f]{12}|\\..+\\.(zt|ZT|zip|ZIP)(\\.[A-Za-z0-9]{6}){1,2}(-journal)?"
                       "|\\..+\\.[0-9a-f]{1,8}\\.tmp)$"));
    return temporary.match(name).hasMatch();
}

namespace {

// The boot in nanoseconds since the epoch, and the process's start in clock
// ticks after boot; false when the system does not say.
bool temporariesStartTicks(const QByteArray &statPath, qint64 &bootNs, qint64 &afterBoot, long &ticks)
{
    QFile stat(QString::fromLatin1(statPath));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int nameEnd = line.lastIndexOf(')');
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    ticks = ::sysconf(_SC_CLK_TCK);
    if (nameEnd < 0 || fields.size() < 20 || ticks <= 0)
        return false;
    bool ok = false;
    afterBoot = fields.at(19).toLongLong(&ok);
    if (!ok)
        return false;
    struct timespec wall {};
    struct timespec sinceBoot {};
    if (::clock_gettime(CLOCK_REALTIME, &wall) != 0 || ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0)
        return false;
    const qint64 second = 1000000000;
    bootNs = (qint64(wall.tv_sec) - qint64(sinceBoot.tv_sec)) * second
             + (qint64(wall.tv_nsec) - qint64(sinceBoot.tv_nsec));
    return true;
}

} // namespace

QDateTime processStartTimeOf(qint64 pid)
{
    qint64 bootNs = 0;
    qint64 afterBoot = 0;
    long ticks = 0;
    if (pid <= 0 || !temporariesStartTicks("/proc/" + QByteArray::number(pid) + "/stat", bootNs, afterBoot, ticks))
        return QDateTime();
    const qint64 startNs = bootNs + afterBoot * 1000000000 / ticks;
    return QDateTime::fromMSecsSinceEpoch(startNs / 1000000);
}

QDateTime processStartTime()
{
    static const QDateTime started = [] {
        // Field 22 of the process's stat line: the start in clock ticks after
        // boot. The boot itself is known to the nanosecond as the difference of
        // the wall clock and the clock that counts from boot (the "btime" of
        // /proc/stat is cut to whole seconds, which would make the start look up
        // to a second earlier than it was, and a temporary left by a run that
        // ended within that second look as if it were written after it).
        QFile self(QStringLiteral("/proc/self/stat"));
        if (!self.open(QIODevice::ReadOnly))
            return QDateTime();
        const QByteArray line = self.readAll();
        const int nameEnd = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        const long ticks = ::sysconf(_SC_CLK_TCK);
        if (nameEnd < 0 || fields.size() < 20 || ticks <= 0)
            return QDateTime();
        bool ok = false;
        const qint64 afterBoot = fields.at(19).toLongLong(&ok);
        if (!ok)
            return QDateTime();
        struct timespec wall {};
        struct timespec sinceBoot {};
        if (::clock_gettime(CLOCK_REALTIME, &wall) != 0 || ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0)
            return QDateTime();
        const qint64 second = 1000000000;
        const qint64 bootNs = (qint64(wall.tv_sec) - qint64(sinceBoot.tv_sec)) * second
            + (qint64(wall.tv_nsec) - qint64(sinceBoot.tv_nsec));
        // The count of ticks is cut down to a whole tick: the process started
        // before the end of the tick after it. A temporary written before that
        // moment is older than this process or this process's own, and a
        // temporary of its own stays as long as it is held open.
        const qint64 startNs = bootNs + (afterBoot + 1) * second / ticks;
        return QDateTime::fromMSecsSinceEpoch((startNs + 999999) / 1000000);
    }();
    return started;
}

int removeStaleTemporaries(const QString &folder)
{
    return removeStaleFiles(folder, isProgramTemporaryName);
}

int removeStaleFiles(const QString &folder, const std::function<bool(const QString &name)> &isTemporary)
{
    int removed = 0;
    for (const QString &path : staleFiles(folder, isTemporary))
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            ++removed;
    return removed;
}

QStringList staleFiles(const QString &folder, const std::function<bool(const QString &name)> &isTemporary)
{
    QStringList stale;
    const QDateTime started = processStartTime();
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (!started.isValid() || real.isEmpty())
        return stale;
    const QDir dir(real);
    QList<QFileInfo> candidates;
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Only what the program names so, and only regular files: a link of
        // that name is not one of ours.
        if (!file.isSymLink() && isTemporary(file.fileName()) && file.lastModified() < started)
            candidates.append(file);
    }
    if (candidates.isEmpty())
        return stale;
    const TemporariesHolders holders = temporariesScanHolders();
    for (const QFileInfo &file : candidates) {
        const QByteArray path = QFile::encodeName(file.absoluteFilePath());
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (holders.open.contains(path) || holders.hiddenOwners.contains(st.st_uid))
            continue;
        stale << file.absoluteFilePath();
    }
    return stale;
}

bool ownerMayStillWrite(qint64 pid, const QDateTime &lastModified)
{
    if (pid <= 0)
        return false;
    if (pid == qint64(::getpid()))
        return true;
    // A process of that id that started after the entry was last changed
    // reuses the id of the one that wrote it.
    const QDateTime started = processStartTimeOf(pid);
    if (started.isValid())
        return started <= lastModified;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString temporaryPrefixFor(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.');
}

QString temporaryRandomPart(TemporaryName random)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QRandomGenerator *generator = QRandomGenerator::global();
    switch (random) {
    case TemporaryName::TwelveHexDigits:
        return QStringLiteral("%1").arg(generator->generate64() & 0xFFFFFFFFFFFFull, 12, 16, QLatin1Char('0'));
    case TemporaryName::EightHexDigitsTmp:
        return QStringLiteral("%1.tmp").arg(generator->generate(), 8, 16, QLatin1Char('0'));
    case TemporaryName::SixLettersOrDigits:
        break;
    }
    QString part;
    for (int i = 0; i < 6; ++i)
        part += QLatin1Char(letters[generator->bounded(int(sizeof letters) - 1)]);
    return part;
}

bool openNewTemporary(QFile &file, const QString &pathPrefix, TemporaryName random)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = pathPrefix + temporaryRandomPart(random);
        file.setFileName(name);
        // QFile creates a new file with the mode 0666 less the umask.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        // A name already taken is tried again with other characters.
        if (!QFileInfo(name).isSymLink() && !QFileInfo::exists(name))
            return false;
    }
    return false;
}

} // namespace zt
