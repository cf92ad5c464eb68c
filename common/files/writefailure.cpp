/*
 * Turns a failed write's errno, or a failed SQLite statement, into a Czech explanation for the
 * user. writeFailureCause uses the errno when there is a sentence for it. Otherwise it lets
 * writeObstacle probe the path for a read-only mount, missing rights and a full disk, in that
 * order. storeErrorText maps SQLite's code to the same sentences and falls back to the driver's
 * text. Nothing is kept between calls, so a probed answer describes the disk at the time of
 * asking, not at the time of the failure.
 */
#include "common/files/writefailure.h"

#include "common/files/diskfull.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zt {

namespace {

// The Czech sentence is itself the lookup key in the "WriteFailure" context, so editing one
// detaches any translation made for it. Paths are put in with arg() afterwards and stay out of the
// key.
QString writefailureTr(const char *text)
{
    return QCoreApplication::translate("WriteFailure", text);
}

QString writefailureNative(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// Works on the text of the path only, so it also serves a path that does not exist yet.
QString writefailureAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// lstat looks at a link itself: a dangling link counts as existing, and a link to a folder is not
// a folder here.
bool writefailureExists(const QString &path, struct stat *info)
{
    return ::lstat(QFile::encodeName(path).constData(), info) == 0;
}

// The nearest folder at or above path that exists.
QString writefailureExistingFolder(const QString &path)
{
    QString folder = path;
    struct stat info {};
    // Climbs one level a turn: for /a/b/c.txt with only /a present it ends at /a. The root is its
    // own parent, which ends the loop.
    while (!(writefailureExists(folder, &info) && S_ISDIR(info.st_mode))) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder)
            break;
        folder = up;
    }
    return folder;
}

// The folder a write into path writes in: path itself when it is a folder.
QString writefailureFolderOf(const QString &path)
{
    struct stat info {};
    if (writefailureExists(path, &info) && S_ISDIR(info.st_mode))
        return path;
    return writefailureExistingFolder(QFileInfo(path).absolutePath());
}

// 0 when this process may write path with its effective rights, else the errno.
int writefailureAccess(const QString &path, int mode)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0)
        return 0;
    return errno;
}

bool writefailureRefused(int error)
{
    return error == EACCES || error == EPERM;
}

// Every errno accepted here needs a branch in writeFailureCause. One accepted without a branch
// would skip the probe and give an empty cause.
bool writefailureKnown(int error)
{
    return isDiskFullError(error) || error == EROFS || writefailureRefused(error) || error == EBUSY
           || error == ETXTBSY;
}

QString writefailureReadOnlyDisk(const QString &folder)
{
    return writefailureTr("Disk se složkou \"%1\" je připojen jen pro čtení, nelze na něj nic zapsat. Připojte ho "
                          "pro zápis, nebo zvolte jinou složku, a zkuste to znovu.")
        .arg(writefailureNative(folder));
}

QString writefailureReadOnlyFolder(const QString &folder)
{
    return writefailureTr("Složka \"%1\" je jen pro čtení: nemáte právo v ní vytvářet a měnit soubory. Požádejte "
                          "správce počítače o právo zápisu, nebo zvolte jinou složku, a zkuste to znovu.")
        .arg(writefailureNative(folder));
}

QString writefailureReadOnlyFile(const QString &file)
{
    return writefailureTr("Soubor \"%1\" je jen pro čtení: nemáte právo do něj zapisovat. Požádejte správce "
                          "počítače o právo zápisu, nebo zvolte jiné místo, a zkuste to znovu.")
        .arg(writefailureNative(file));
}

// The sentence for a write into path refused for lack of rights: the file
// when it is the file that may not be written, else the folder that may not be.
QString writefailureRefusedText(const QString &path)
{
    struct stat info {};
    // All three must hold to blame the file. When the file itself is writable, the refusal came
    // from its folder, for example while making a temporary beside it.
    if (writefailureExists(path, &info) && !S_ISDIR(info.st_mode) && writefailureRefused(writefailureAccess(path, W_OK)))
        return writefailureReadOnlyFile(path);
    return writefailureReadOnlyFolder(writefailureFolderOf(path));
}

// SQLite's primary code of the failed statement; -1 when it is not told.
int writefailureSqliteCode(const QSqlError &error)
{
    bool isNumber = false;
    // The code arrives as a string; an empty one fails the conversion and leads to the comparison
    // of messages below.
    const int code = error.nativeErrorCode().toInt(&isNumber);
    if (isNumber)
        return code;
    // The driver's commit and rollback keep SQLite's message but not its code:
    // the message is SQLite's fixed text for the code.
    for (int known : {SQLITE_PERM, SQLITE_BUSY, SQLITE_LOCKED, SQLITE_READONLY, SQLITE_IOERR, SQLITE_FULL,
                      SQLITE_CANTOPEN, SQLITE_AUTH}) {
        if (error.databaseText() == QLatin1String(sqlite3_errstr(known)))
            return known;
    }
    return -1;
}

} // namespace

int writeObstacle(const QString &path)
{
    const QString absolute = writefailureAbsolute(path);
    struct stat info {};
    const bool exists = writefailureExists(absolute, &info);
    const QString folder = writefailureFolderOf(absolute);
    struct statvfs disk {};
    // statvfs needs something that exists, so a missing path is asked through its nearest existing
    // folder.
    if (::statvfs(QFile::encodeName(exists ? absolute : folder).constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
        return EROFS;
    // Making an entry in a folder takes both write and search permission; an existing file is
    // asked for write permission alone.
    const int refused = exists && !S_ISDIR(info.st_mode) ? writefailureAccess(absolute, W_OK)
                                                         : writefailureAccess(folder, W_OK | X_OK);
    // Other errors of the access check, such as ENOENT, are not taken as an obstacle, and the
    // check goes on to disk space.
    if (refused == EROFS || writefailureRefused(refused))
        return refused;
    if (folderDiskIsFull(folder))
        return ENOSPC;
    return 0;
}

QString writeFailureCause(const QString &path, int systemError)
{
    const QString absolute = writefailureAbsolute(path);
    // 0 and errors without a sentence, such as ENOENT, lead to the probe, which may still find a
    // cause or return 0.
    const int cause = writefailureKnown(systemError) ? systemError : writeObstacle(absolute);
    if (isDiskFullError(cause))
        return diskFullText(writefailureFolderOf(absolute));
    if (cause == EROFS)
        return writefailureReadOnlyDisk(writefailureFolderOf(absolute));
    if (writefailureRefused(cause))
        return writefailureRefusedText(absolute);
    if (cause == EBUSY || cause == ETXTBSY)
        return heldByAnotherProgramText(absolute);
    return QString();
}

QString withWriteFailureCause(const QString &text, const QString &path, int systemError)
{
    const QString cause = writeFailureCause(path, systemError);
    return cause.isEmpty() ? text : text + QLatin1Char(' ') + cause;
}

QString heldByAnotherProgramText(const QString &path)
{
    return writefailureTr("Soubor %1 je otevřen v jiném programu.\nZavřete ho tam a zkuste to znovu.")
        .arg(QDir::toNativeSeparators(path));
}

QString storeErrorText(const QSqlError &error, const QString &databasePath)
{
    // The low byte is the primary code: the extended 778 becomes 10, SQLITE_IOERR. An unknown -1
    // becomes 255, which matches no case and ends in the default.
    const int code = writefailureSqliteCode(error) & 0xff;
    const QString file = writefailureAbsolute(databasePath);
    switch (code) {
    case SQLITE_FULL:
        return diskFullText(QFileInfo(file).absolutePath());
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return heldByAnotherProgramText(file);
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: // the journal beside the file
    case SQLITE_AUTH: {
        // The file itself, then its folder, where the journal is made.
        QString cause = writeFailureCause(file);
        // The probe of an existing file does not look at its folder's rights, hence the second
        // question.
        if (cause.isEmpty())
            cause = writeFailureCause(QFileInfo(file).absolutePath());
        return cause.isEmpty() ? error.text() : cause;
    }
    default:
        return error.text();
    }
}

} // namespace zt
