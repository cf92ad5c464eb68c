/*
 * Writes a zip archive into a temporary file beside its target and moves it into place as the last
 * step. Open reserves the temporary and hands its name to the zip library, callers add entries
 * through the handle, and finish closes, syncs, checks and renames, in that order. Discard undoes
 * whatever open made and also serves the failure paths and the destructor. A table shared by the
 * process maps each open handle to its folder, so code holding only the handle can name that
 * folder.
 */
#include "common/files/newziparchive.h"

#include "common/files/diskfull.h"
#include "common/files/temporaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zt {

namespace {

// An entry must go before zipClose frees its handle: a later archive may get the same address and
// would then find the old folder.
QHash<zipFile, QString> &newziparchiveFolders()
{
    static QHash<zipFile, QString> folders;
    return folders;
}

QString newziparchiveTr(const char *text)
{
    return QCoreApplication::translate("NewZipArchive", text);
}

// Returns false with errno telling why the open or the fsync failed; callers read it to recognise
// a full disk.
bool newziparchiveSync(const QString &path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // Kept across close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace

// The path is made absolute at once, so a later change of the working directory does not move the
// target.
NewZipArchive::NewZipArchive(const QString &target) : m_target(QFileInfo(target).absoluteFilePath())
{
}

NewZipArchive::~NewZipArchive()
{
    discard();
}

bool NewZipArchive::open(QString *error)
{
    const QString folder = QFileInfo(m_target).absolutePath();
    if (!openNewTemporary(m_reserved, temporaryPrefixFor(m_target), TemporaryName::SixLettersOrDigits)) {
        // Read before any other call can change it.
        const int reason = errno;
        *error = isDiskFullError(reason)
            ? diskFullText(folder)
            : newziparchiveTr("Nepodařilo se vytvořit archiv \"%1\".").arg(QDir::toNativeSeparators(m_target));
        return false;
    }
    m_archive = zipOpen(QFile::encodeName(m_reserved.fileName()).constData(), APPEND_STATUS_CREATE);
    if (!m_archive) {
        *error = newziparchiveTr("Nepodařilo se vytvořit archiv \"%1\".").arg(QDir::toNativeSeparators(m_target));
        discard();
        return false;
    }
    newziparchiveFolders().insert(m_archive, folder);
    return true;
}

bool NewZipArchive::finish(QString *error)
{
    if (!m_archive) {
        *error = newziparchiveTr("Archiv \"%1\" není otevřen.").arg(QDir::toNativeSeparators(m_target));
        return false;
    }
    const QString folder = QFileInfo(m_target).absolutePath();
    newziparchiveFolders().remove(m_archive);
    // Cleared so that a value left by an earlier call is not taken for the reason zipClose failed.
    errno = 0;
    const int code = zipClose(m_archive, nullptr);
    const int closeError = errno;
    // Nulled before any failure path runs, since discard would otherwise close the handle a second
    // time.
    m_archive = nullptr;
    const QString temporary = m_reserved.fileName();
    auto fail = [&](const QString &text) {
        *error = text;
        discard();
        return false;
    };
    if (code != ZIP_OK)
        return fail(code == ZIP_ERRNO && isDiskFullError(closeError)
                        ? diskFullText(folder)
                        : newziparchiveTr("Chyba %1 při zavírání archivu \"").arg(code)
                              + QDir::toNativeSeparators(m_target) + QLatin1Char('"'));
    // The data must reach the disk before the rename; after a crash the target's name could
    // otherwise stand for an incomplete archive. The message is built before discard runs, while
    // errno still belongs to the sync.
    if (!newziparchiveSync(temporary, false))
        return fail(isDiskFullError(errno) ? diskFullText(folder)
                                           : newziparchiveTr("Archiv \"%1\" se nepodařilo zapsat na disk.")
                                                 .arg(QDir::toNativeSeparators(m_target)));
    // The name was free when the export began; a file that took it since
    // stays as it is.
    if (QFileInfo::exists(m_target) || QFileInfo(m_target).isSymLink())
        return fail(newziparchiveTr("Soubor \"%1\" mezitím vznikl, archiv jej nenahradí.")
                        .arg(QDir::toNativeSeparators(m_target)));
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(newziparchiveTr("Archiv se nepodařilo přejmenovat na \"%1\".").arg(QDir::toNativeSeparators(m_target)));
    m_reserved.close();
    // With the name emptied and the handle null, discard and the destructor find nothing to do.
    m_reserved.setFileName(QString());
    // Makes the rename itself durable. A failure is ignored, as the archive already stands under
    // its name.
    newziparchiveSync(folder, true);
    return true;
}

// May be called in any state and repeatedly: each half checks its own member and resets it.
void NewZipArchive::discard()
{
    if (m_archive) {
        newziparchiveFolders().remove(m_archive);
        zipClose(m_archive, nullptr);
        m_archive = nullptr;
    }
    if (!m_reserved.fileName().isEmpty()) {
        const QString temporary = m_reserved.fileName();
        m_reserved.close();
        QFile::remove(temporary);
        m_reserved.setFileName(QString());
    }
}

QString newZipArchiveFolder(zipFile archive)
{
    return newziparchiveFolders().value(archive);
}

} // namespace zt
