#include "runupdate/treeprocesses.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace zt {

int processRunningFrom(const QString &treeRoot)
{
    const QByteArray inside = QFile::encodeName(treeRoot) + '/';
    const int self = int(::getpid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool ok = false;
        const int pid = entry.toInt(&ok);
        if (!ok || pid <= 0 || pid == self)
            continue;
        char target[4096];
        const QByteArray link = "/proc/" + entry.toLatin1() + "/exe";
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n <= 0)
            continue; // ended meanwhile, or a kernel thread without a program file
        // A program file replaced since its start reads "<path> (deleted)".
        if (QByteArray(target, int(n)).startsWith(inside))
            return pid;
    }
    return 0;
}

} // namespace zt
