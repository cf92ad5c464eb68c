#include "common/update/childprocess.h"

#include "common/files/temporaries.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace zt {

namespace {

// Taken when the program's static data is set up: the start where the system
// does not tell it.
const qint64 kChildProcessStaticStart = QDateTime::currentMSecsSinceEpoch();

qint64 childProcessStart()
{
    const QDateTime started = processStartTime();
    return started.isValid() ? started.toMSecsSinceEpoch() : kChildProcessStaticStart;
}

// The oldest copy that may ever be chosen (10 August 2024, 04:38:05.759 UTC).
const qint64 kChildProcessEarliestCopy = 1723264685759LL;

bool childProcessModified(const QString &file, qint64 &ms, uid_t *owner = nullptr, mode_t *mode = nullptr)
{
    struct stat st;
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    if (owner)
        *owner = st.st_uid;
    if (mode)
        *mode = st.st_mode;
    return true;
}

} // namespace

bool programFileReplacedSinceStart()
{
    qint64 ms = 0;
    return childProcessModified(QCoreApplication::applicationFilePath(), ms) && ms > childProcessStart();
}

QString childProcessExecutable()
{
    return childProcessExecutableFor(QCoreApplication::applicationFilePath(), childProcessStart());
}

QString childProcessExecutableFor(const QString &programFile, qint64 startTime)
{
    qint64 programTime = 0;
    uid_t programOwner = 0;
    if (!childProcessModified(programFile, programTime, &programOwner) || programTime <= startTime)
        return programFile;
    const QFileInfo program(programFile);
    const QString prefix = program.completeBaseName() + QStringLiteral(".old.");
    const QDir folder = program.absoluteDir();
    QString chosen;
    qint64 best = kChildProcessEarliestCopy;
    const QStringList names = folder.entryList({prefix + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive,
                                               QDir::Unsorted);
    for (const QString &name : names) {
        if (!name.startsWith(prefix))
            continue;
        bool ok = false;
        const qint64 n = name.mid(prefix.size()).toLongLong(&ok);
        if (!ok)
            continue;
        const QString path = folder.absoluteFilePath(name);
        qint64 time = 0;
        uid_t owner = 0;
        mode_t mode = 0;
        // Only a regular copy that nobody but its owner, the program's owner,
        // can change.
        if (!childProcessModified(path, time, &owner, &mode) || !S_ISREG(mode) || owner != programOwner
            || (mode & (S_IWGRP | S_IWOTH)) != 0)
            continue;
        if (n == time && n < startTime && n > best) {
            best = n;
            chosen = path;
        }
    }
    return chosen.isEmpty() ? programFile : chosen;
}

} // namespace zt
