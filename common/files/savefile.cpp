/*
 * Writes whole files so that the target holds either its old content or the new: the data goes to
 * a temporary file that is renamed at the end. saveFileWhole uses QSaveFile and ends in
 * commitSaveFile, which also serves callers that fill a QSaveFile themselves; saveFileInsideFolder
 * uses system calls and holds the target to a base folder as well. Both check the write
 * confinement before creating anything and again right before the rename.
 */
#include "common/files/savefile.h"

#include "common/files/confinedpath.h"
#include "common/files/writefailure.h"
#include "common/files/writeconfinement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// The reason of a failed write: its cause (a full or read-only disk, a folder
// or file that may not be written) where it can be named, else Qt's words.
QString savefileReason(const QSaveFile &file, int systemError)
{
    const QString cause = writeFailureCause(file.fileName(), systemError);
    return cause.isEmpty() ? file.errorString() : cause;
}

} // namespace

bool commitSaveFile(QSaveFile &file, QString *error)
{
    if (!file.isOpen()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // errno is cleared before the call and copied right after it, so that the reason belongs to
    // this call and later work cannot overwrite it.
    errno = 0;
    // error() also catches a write that failed earlier, which a flush with nothing left to write
    // would not show.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const int reason = errno;
        if (error)
            *error = savefileReason(file, reason);
        file.cancelWriting();
        file.commit(); // discards the temporary file after cancelWriting
        return false;
    }
    // Checked right before the rename: a folder of the document that was made a
    // link leading out meanwhile is not written through.
    if (!isWriteConfined(file.fileName())) {
        if (error)
            *error = writeRefusalText(file.fileName());
        file.cancelWriting();
        file.commit();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        const int reason = errno;
        if (error)
            *error = savefileReason(file, reason);
        return false;
    }
    return true;
}

bool saveFileWhole(const QString &path, const QByteArray &data, QString *error)
{
    if (!isWriteConfined(path)) {
        if (error)
            *error = writeRefusalText(path);
        return false;
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int reason = errno;
        if (error)
            *error = savefileReason(file, reason);
        return false;
    }
    errno = 0;
    if (file.write(data) != data.size()) {
        const int reason = errno;
        if (error)
            *error = savefileReason(file, reason);
        file.cancelWriting();
        file.commit();
        return false;
    }
    return commitSaveFile(file, error);
}

namespace {

QString savefileTr(const char *text)
{
    return QCoreApplication::translate("zt::SaveFile", text);
}

// Why writing at path failed with the current errno: the cause where it can
// be named, else the system's words.
QString savefileErrno(const QString &path)
{
    // Copied first, because the calls below may change errno.
    const int error = errno;
    const QString cause = writeFailureCause(path, error);
    return cause.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : cause;
}

// Writes every byte to the descriptor, going on after a partial write.
bool savefileWriteAll(int fd, const QByteArray &data)
{
    const char *at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure too, or the loop might never end.
        if (n <= 0)
            return false;
        at += n;
        left -= n;
    }
    return true;
}

} // namespace

bool saveFileInsideFolder(const QString &baseFolder, const QString &path, const QByteArray &data, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString name = target.fileName();
    const QString native = QDir::toNativeSeparators(target.filePath());
    // The folder as it really lies: what is checked is what is written into.
    const QString folder = QFileInfo(target.path()).canonicalFilePath();
    // canonicalFilePath() is empty for a missing folder, so the parent has to exist; it is not
    // created here.
    if (name.isEmpty() || name == QLatin1String("..") || folder.isEmpty() || !QFileInfo(folder).isDir()
        || !isResolvedInside(folder, baseFolder))
        return fail(savefileTr("Soubor %1 neleží ve složce %2.").arg(native, QDir::toNativeSeparators(baseFolder)));
    if (!isWriteConfined(target.filePath()))
        return fail(writeRefusalText(target.filePath()));
    const QString finalPath = folder + QLatin1Char('/') + name;
    const QByteArray finalName = QFile::encodeName(finalPath);
    struct stat existing;
    bool replaces = false;
    // lstat sees a link itself, so a link at the target is refused below, neither followed nor
    // replaced. Of the errors only ENOENT is accepted: the file is new.
    if (::lstat(finalName.constData(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            return fail(savefileTr("Soubor %1 nelze přepsat: není to obyčejný soubor.").arg(native));
        replaces = true;
    } else if (errno != ENOENT) {
        return fail(savefileTr("Soubor %1 nelze zapsat: %2").arg(native, savefileErrno(finalPath)));
    }

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The temporary file lies in the target's own folder because rename works only within one
        // file system. O_EXCL turns a taken name into EEXIST, the one error that is tried again
        // with a new random number, up to 16 attempts in all.
        temporary = QFile::encodeName(folder + QStringLiteral("/.") + name + QLatin1Char('.')
                                      + QString::number(QRandomGenerator::global()->generate(), 16)
                                      + QStringLiteral(".tmp"));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(savefileTr("Soubor %1 nelze zapsat: %2").arg(native, savefileErrno(folder)));
    bool written = savefileWriteAll(fd, data);
    // A replaced file hands on its permission bits; a new one keeps 0666 less the umask.
    if (written && replaces)
        written = ::fchmod(fd, existing.st_mode & 07777) == 0;
    // Synced before the rename, or a crash could leave the final name with incomplete content.
    if (written)
        written = ::fsync(fd) == 0;
    // Taken before close(), which may change errno.
    QString reason = written ? QString() : savefileErrno(folder);
    // close() runs in either case, but its error counts only when all went well before, so the
    // first reason is kept.
    if (::close(fd) != 0 && written) {
        written = false;
        reason = savefileErrno(folder);
    }
    if (!written) {
        ::unlink(temporary.constData());
        return fail(savefileTr("Soubor %1 nelze zapsat: %2").arg(native, reason));
    }
    // The folder may have been exchanged during the write, so its path must still lead to the same
    // real folder.
    if (!isWriteConfined(target.filePath()) || QFileInfo(target.path()).canonicalFilePath() != folder) {
        ::unlink(temporary.constData());
        return fail(writeRefusalText(target.filePath()));
    }
    if (::rename(temporary.constData(), finalName.constData()) != 0) {
        // Read before the unlink, which may change errno.
        const QString why = savefileErrno(folder);
        ::unlink(temporary.constData());
        return fail(savefileTr("Soubor %1 nelze zapsat: %2").arg(native, why));
    }
    return true;
}

} // namespace zt
