#include "common/files/folders.h"

#include "common/paths/documentpaths.h"
#include "common/files/filenames.h"
#include "common/files/writeconfinement.h"
#include "common/dialogs/modaldialogs.h"
#include "platform/accessgrant.h"
#include "platform/elevation.h"
#include "platform/openeduserfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace zt {

namespace {

// The program-wide access-list object: built on first use, kept for the life of the process.
const UsersFullAccessAcl &foldersAccessList()
{
    static const UsersFullAccessAcl acl = [] {
        UsersFullAccessAcl a;
        buildUsersFullAccessAcl(a);
        return a;
    }();
    return acl;
}

QString foldersTr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// Replaces target by a copy of source; the old target stays whole until the copy is complete.
bool foldersReplaceWithCopy(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    while (!in.atEnd()) {
        block = in.read(1 << 20);
        if (block.isEmpty() || out.write(block) != block.size()) {
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit())
        return false;
    QFile::setPermissions(target, in.permissions());
    return true;
}

// QFile::copy of a file opened once (OpenedUserFile): the copy never replaces
// an existing target nor writes through a link at it, and it reads the file
// that was opened through /proc/self/fd, which names that open file itself:
// nothing resolves the source's name again, so a link, a FIFO or another file
// put in its place since is never read.
bool foldersCopyOpened(const OpenedUserFile &source, const QString &target)
{
    return source.isOpen() && QFile::copy(QStringLiteral("/proc/self/fd/%1").arg(source.descriptor()), target);
}

// The same for a path: one of the program's resources, or a file opened here
// once without following a link (a link, a FIFO or a device is no file to copy).
bool foldersCopyOnce(const QString &source, const QString &target)
{
    if (source.startsWith(QLatin1Char(':')))
        return QFileInfo(source).isFile() && QFile::copy(source, target);
    return foldersCopyOpened(OpenedUserFile::open(source), target);
}

} // namespace

bool grantUsersAccess(const QString &path)
{
    return applyAclToPath(foldersAccessList(), path);
}

void grantUsersAccessIfElevated(const QString &path)
{
    if (isProcessElevated())
        grantUsersAccess(path);
}

void grantUsersReadAccessIfElevated(const QString &path)
{
    if (isProcessElevated())
        applyAclToPath(foldersAccessList(), path, false);
}

bool copyFileGrantingAccess(const QString &source, const QString &target)
{
    if (!isWriteConfined(target))
        return false;
    const bool ok = foldersCopyOnce(source, target);
    if (ok && isProcessElevated())
        grantUsersAccess(target);
    return ok;
}

bool copyFileGrantingAccess(const OpenedUserFile &source, const QString &target)
{
    if (!isWriteConfined(target))
        return false;
    const bool ok = foldersCopyOpened(source, target);
    if (ok && isProcessElevated())
        grantUsersAccess(target);
    return ok;
}

bool copyFileObjectGrantingAccess(QFile &file, const QString &target)
{
    if (!isWriteConfined(target))
        return false;
    const bool ok = file.copy(target);
    if (ok && isProcessElevated())
        grantUsersAccess(target);
    return ok;
}

bool makeDirGrantingAccess(const QString &path)
{
    if (!isWriteConfined(path))
        return false;
    const bool ok = QDir().mkdir(path);
    if (ok && isProcessElevated())
        grantUsersAccess(path);
    return ok;
}

bool makePathGrantingAccess(const QString &path)
{
    // A folder made through a link that leaves the document would lie outside it.
    if (!isWriteConfined(path))
        return false;
    if (!isProcessElevated())
        return QDir().mkpath(path);
    const QFileInfo target(path);
    if (target.exists())
        return target.isDir();

    // Walk upwards to the nearest existing folder, collecting the missing names.
    QStringList missing;
    QFileInfo info(path);
    int previousLength = path.size();
    for (;;) {
        const QString parent = info.path();
        if (parent.size() >= previousLength)
            return false;
        if (!info.fileName().isEmpty())
            missing.append(info.fileName());
        info = QFileInfo(parent);
        if (info.exists())
            break;
        previousLength = parent.size();
    }
    if (missing.isEmpty())
        return false;

    const UsersFullAccessAcl &acl = foldersAccessList();
    QDir at(info.filePath());
    for (int i = missing.size() - 1; i >= 0; --i) {
        const QString next = at.filePath(missing.at(i));
        if (!QDir().mkdir(next))
            return false;
        applyAclToPath(acl, next);
        at = QDir(next);
    }
    return true;
}

bool makePathOrWarn(const QString &path)
{
    const bool ok = makePathGrantingAccess(path);
    if (!ok)
        modalCritical(dialogParentWindow(), foldersTr("Chyba"),
                      foldersTr("Nepodařilo se vytvořit složku\n%1").arg(QDir::toNativeSeparators(path)),
                      QMessageBox::Ok);
    return ok;
}

bool makeMediaSubfolderOrWarn(const QString &subfolder)
{
    // Without an open document the base would be the file-system root.
    const bool ok = !currentDocumentDir().isEmpty()
                    && makePathGrantingAccess(mediaBaseDir(homeFolderMode() != 0) + subfolder);
    if (!ok)
        modalCritical(dialogParentWindow(), foldersTr("Chyba"),
                      foldersTr("Nepodařilo se založit podsložku %1.").arg(subfolder), QMessageBox::Ok);
    return ok;
}

bool addOwnerAccess(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::stat(encoded.constData(), &st) != 0)
        return false;
    const mode_t wanted = S_IRUSR | S_IWUSR | (S_ISDIR(st.st_mode) ? S_IXUSR : 0);
    if ((st.st_mode & wanted) == wanted)
        return true;
    return ::chmod(encoded.constData(), (st.st_mode & 07777) | wanted) == 0;
}

bool canWriteFile(const QString &path)
{
    const bool existed = QFileInfo::exists(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const bool removeAgain = !existed && f.size() == 0;
    f.close();
    if (removeAgain)
        f.remove();
    return true;
}

int copyDirRecursive(const QString &source, const QString &target, QString *error)
{
    auto fail = [error](int code, const QString &text) {
        if (error)
            *error = text;
        return code;
    };
    const QFileInfo src(source);
    if (!src.exists())
        return fail(1, foldersTr("Zdrojový adresář\n%1\nneexistuje.").arg(QDir::toNativeSeparators(source)));
    if (!src.isDir())
        return fail(2, foldersTr("Zdroj\n%1\nnení adresářem.").arg(QDir::toNativeSeparators(source)));
    if (!makePathGrantingAccess(target))
        return fail(4, foldersTr("Nepodařilo se vytvořit adresář\n%1").arg(QDir::toNativeSeparators(target)));

    const QFileInfoList entries = QDir(source).entryInfoList();
    for (const QFileInfo &e : entries) {
        const QString name = e.fileName();
        const QString to = target + QDir::separator() + name;
        if (e.isDir()) {
            // A link to a folder is not followed: a link back up would copy for ever.
            if (name == QLatin1String(".") || name == QLatin1String("..") || e.isSymLink())
                continue;
            if (copyDirRecursive(e.filePath(), to, error) != 0)
                return 8;
        } else if (!isWriteConfined(to)) {
            return fail(16, foldersTr("Nepodařilo se zkopírovat soubor\n%1").arg(QDir::toNativeSeparators(e.filePath()))
                                + QLatin1Char('\n') + writeRefusalText(to));
        } else if (!foldersCopyOnce(e.filePath(), to)) {
            // A file already in the target is kept on purpose; any other failure
            // (nothing there, or a folder in the file's place, or a link, a FIFO
            // or a device in the source) is reported.
            const QFileInfo kept(to);
            if (kept.isDir() || (!kept.exists() && !kept.isSymLink()))
                return fail(16, foldersTr("Nepodařilo se zkopírovat soubor\n%1")
                                    .arg(QDir::toNativeSeparators(e.filePath())));
        }
    }
    return 0;
}

bool copyDirOverwriting(const QString &source, const QString &target)
{
    const QFileInfo src(source);
    if (!src.exists() || !src.isDir())
        return false;
    if (!makePathGrantingAccess(target))
        return false;
    bool all = true;
    const QFileInfoList entries = QDir(source).entryInfoList();
    for (const QFileInfo &e : entries) {
        const QString name = e.fileName();
        const QString to = target + QDir::separator() + name;
        if (e.isDir()) {
            if (name == QLatin1String(".") || name == QLatin1String("..") || e.isSymLink())
                continue;
            all = copyDirOverwriting(e.filePath(), to) && all;
        } else if (!isWriteConfined(to)) {
            all = false;
        } else if (QFile::copy(e.filePath(), to)) {
            if (isProcessElevated())
                grantUsersAccess(to);
        } else if (foldersReplaceWithCopy(e.filePath(), to)) {
            if (isProcessElevated())
                grantUsersAccess(to);
        } else {
            all = false;
        }
    }
    return all;
}

bool removeFile(const QString &path)
{
    QFile f(path);
    return removeFileForced(f);
}

void removeDirRecursive(const QString &path)
{
    // A link in the folder's place goes alone: what it points at is not ours.
    if (QFileInfo(path).isSymLink()) {
        QFile::remove(path);
        return;
    }
    const QString abs = QDir(path).absolutePath();
    const QDir dir(path);
    // Hidden entries, links to nothing, pipes and sockets included: anything
    // left would keep the folder.
    const QDir::Filters all = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    for (const QFileInfo &e : dir.entryInfoList(QDir::Files | all))
        removeFile(e.absoluteFilePath());
    for (const QFileInfo &e : dir.entryInfoList(QDir::Dirs | all)) {
        if (e.isSymLink())
            QFile::remove(e.absoluteFilePath());
        else if (e.absoluteFilePath().startsWith(abs))
            removeDirRecursive(e.absoluteFilePath());
    }
    QDir().rmdir(abs);
}

void collectFilesRecursive(QStringList &out, const QString &folder, const QString &prefix,
                           QDir::Filters filters)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(filters))
        out.append(prefix + name);
    for (const QString &name : dir.entryList(QDir::AllDirs | QDir::NoDotAndDotDot))
        collectFilesRecursive(out, dir.path() + QLatin1Char('/') + name, prefix + name + QLatin1Char('/'),
                              filters);
}

void collectFilesAndDirs(const QString &folder, QStringList &folders, QStringList &files)
{
    const QDir dir(folder);
    const QString abs = dir.absolutePath();
    for (const QFileInfo &e : dir.entryInfoList(QDir::Files))
        files.append(e.absoluteFilePath());
    for (const QFileInfo &e : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A link to a folder is listed as a file: removing it removes the link,
        // and nothing it points to is taken into the tree.
        if (e.isSymLink())
            files.append(e.absoluteFilePath());
        else if (e.absoluteFilePath().startsWith(abs))
            collectFilesAndDirs(e.absoluteFilePath(), folders, files);
    }
    folders.append(abs);
}

void collectFilesAndDirsIfExists(const QString &folder, QStringList &folders, QStringList &files)
{
    if (QDir(folder).exists())
        collectFilesAndDirs(folder, folders, files);
}

QStringList listDocumentFiles(const QDir &folder, QDir::Filters filters)
{
    QStringList out;
    for (const QString &name : folder.entryList({QStringLiteral("*.zt")}, filters)) {
        if (name.left(16) != QLatin1String("~tmp_upgrade_src"))
            out.append(name);
    }
    return out;
}

} // namespace zt
