/*
 * Walks folder trees depth first with an explicit stack of tasks, so that each step() does one
 * small piece of work and returns true while the walk goes on. start() sizes the bar by counting
 * the tree beforehand. Within a folder the files go first, with filePhase set, and then the
 * sub-folders; filePhase describes the top task alone, so it is cleared whenever a folder is
 * closed or its files run out. Both dialogs share this scheme: one moves files and removes the
 * emptied folders, the other applies an access list.
 */
#include "common/files/progressdialogmovedirs.h"

#include "common/dialogs/modaldialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

QString movedirsTr(const char *text)
{
    return QCoreApplication::translate("zt::ProgressDialogMoveDirs", text);
}

// Names of the files of a folder: everything that is not a folder, hidden
// entries and links (to anything) included.
QStringList movedirsFilesOf(const QString &folder)
{
    QStringList names;
    // QDir::System is what lists dangling links and special files such as FIFOs; left out, they
    // would stay behind and make the later rmdir fail.
    const QFileInfoList list =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &fi : list) {
        // isDir() follows links, so a link to a folder answers true; isSymLink() puts it among the
        // files.
        if (fi.isSymLink() || !fi.isDir())
            names << fi.fileName();
    }
    return names;
}

// Names of the sub-folders of a folder, hidden ones included; a link to a
// folder is no sub-folder (it moves as a link and is never walked through).
QStringList movedirsSubFoldersOf(const QString &folder)
{
    QStringList names;
    const QFileInfoList list =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &fi : list) {
        if (fi.isDir() && !fi.isSymLink())
            names << fi.fileName();
    }
    return names;
}

// rename(2) replaces an existing target; this one never does.
int movedirsRenameNoReplace(const QString &source, const QString &target)
{
    const QByteArray s = QFile::encodeName(source);
    const QByteArray t = QFile::encodeName(target);
    // The flag makes the test and the rename one atomic step; a taken target gives EEXIST.
    if (::renameat2(AT_FDCWD, s.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    // A file system without the flag: test, then rename.
    struct stat st;
    // lstat rather than stat, so that a dangling link at the target counts as taken.
    if (::lstat(t.constData(), &st) == 0)
        return EEXIST;
    return ::rename(s.constData(), t.constData()) == 0 ? 0 : errno;
}

bool movedirsWriteAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        // A write may take fewer bytes than asked for, so the loop advances by what was really
        // taken.
        const ssize_t n = ::write(fd, data, static_cast<size_t>(qMin<qint64>(size, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Copies the regular file into a new target (never replacing one), syncs it and
// compares it with the source. The target is removed again on any failure.
bool movedirsCopyVerified(const QString &source, const QString &target)
{
    const QByteArray s = QFile::encodeName(source);
    const QByteArray t = QFile::encodeName(target);
    struct stat st;
    // Only regular files are copied: reading a FIFO or a device could block or never end.
    if (::stat(s.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const int in = ::open(s.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    // O_EXCL refuses any existing target, a link included. The exit below must not unlink, because
    // the file found there was not created here.
    const int out = ::open(t.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), static_cast<size_t>(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!movedirsWriteAll(out, buffer.constData(), n)) {
            ok = false;
            break;
        }
    }
    // The data must be on disk before the caller removes the source, or a power loss could take
    // the only copy.
    ok = ok && ::fsync(out) == 0;
    // close() stands left of && so that it runs even after a failure; an error it reports late
    // counts too.
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (ok) {
        QFile a(source);
        QFile b(target);
        // Both files are read again by name. Equal sizes let the loop end on the source alone, and
        // two empty files pass without a read.
        ok = a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.size() == b.size();
        while (ok && !a.atEnd()) {
            const QByteArray x = a.read(1 << 20);
            const QByteArray y = b.read(1 << 20);
            // An empty block before the end means a failed read and must not pass as two equal
            // blocks.
            ok = !x.isEmpty() && x == y;
        }
    }
    if (!ok)
        ::unlink(t.constData());
    return ok;
}

// Rounds to the nearest integer, halves away from zero, and keeps the value
// below the maximum so the dialog never resets itself.
int movedirsProgressValue(quint64 counter, double scale)
{
    const double v = static_cast<double>(counter) * scale;
    // Compared before the conversion, so the result fits an int: a value just below the limit
    // rounds to 2147483646 at most.
    if (v < 2147483646.0)
        return static_cast<int>(std::llround(v));
    return 2147483646;
}

} // namespace

bool moveFileNoReplace(const QString &source, const QString &target)
{
    const int err = movedirsRenameNoReplace(source, target);
    if (err == 0)
        return true;
    // Only EXDEV, a target on another file system, leads to a copy. Other errors, EEXIST among
    // them, end the move with both sides untouched.
    if (err != EXDEV)
        return false;
    const QByteArray s = QFile::encodeName(source);
    const QByteArray t = QFile::encodeName(target);
    struct stat st;
    if (::lstat(s.constData(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        QByteArray link(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(s.constData(), link.data(), static_cast<size_t>(link.size()));
        // readlink cuts a long text without an error, so a full buffer is taken as cut. It adds no
        // terminator either; after the truncate below the QByteArray supplies the one symlink()
        // needs.
        if (n < 0 || n >= link.size())
            return false;
        link.truncate(static_cast<int>(n));
        // symlink() fails on an existing name, so this branch replaces nothing either.
        if (::symlink(link.constData(), t.constData()) != 0)
            return false;
    } else if (!movedirsCopyVerified(source, target)) {
        return false;
    }
    if (::unlink(s.constData()) != 0) {
        // The source stays; so the copy goes, and the file is in one place only.
        ::unlink(t.constData());
        return false;
    }
    return true;
}

quint64 countMoveSteps(const QString &folder)
{
    // A folder with 3 files and one empty sub-folder gives 3 + 2 + 2 = 7.
    quint64 n = static_cast<quint64>(movedirsFilesOf(folder).size()) + 2;
    for (const QString &sub : movedirsSubFoldersOf(folder))
        n += countMoveSteps(folder + QLatin1Char('/') + sub);
    return n;
}

quint64 countAclSteps(const QString &folder)
{
    // The same tree gives 3 + 1 + 1 = 5, because closing a folder is not counted in the access
    // walk.
    quint64 n = static_cast<quint64>(movedirsFilesOf(folder).size()) + 1;
    for (const QString &sub : movedirsSubFoldersOf(folder))
        n += countAclSteps(folder + QLatin1Char('/') + sub);
    return n;
}

ProgressDialogMoveDirs::ProgressDialogMoveDirs(const QList<FolderPair> &pairs, QWidget *parent)
    : ProgressDialogUnbreakable(parent), pairs(pairs)
{
}

ProgressDialogMoveDirs::~ProgressDialogMoveDirs()
{
    // A dialog destroyed in the middle of a move still owns the tasks of the folders it was in.
    qDeleteAll(stack);
}

// Returns false so that start() and step() can report and stop in one statement.
bool ProgressDialogMoveDirs::fail(const QString &text)
{
    m_failed = true;
    modalCritical(this, movedirsTr("Chyba"), text);
    return false;
}

// Tries one rename per pair first; only pairs for which that fails are queued in pending and
// counted. False means that no walk is needed or that an error ended it, and failed() tells the
// two apart.
bool ProgressDialogMoveDirs::start()
{
    setMaximum(2147483647);
    quint64 total = 1;
    for (int i = 0; i < pairs.size(); ++i) {
        const QString &source = pairs.at(i).first;
        const QString &destination = pairs.at(i).second;
        // Without this the rename would find its target taken and queue the folder to be moved
        // onto itself.
        if (QDir(source) == QDir(destination))
            continue;
        const QString parent = QFileInfo(destination).absolutePath();
        if (!QDir().mkpath(parent))
            return fail(movedirsTr("Nepodařilo se vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(parent)));
        if (movedirsRenameNoReplace(source, destination) == 0)
            continue;
        // Reached only after a failed rename. An existing destination or another file system is no
        // error here, since the walk deals with it; a missing source is.
        if (!QFileInfo(source).isDir())
            return fail(movedirsTr("Složka \"%1\" neexistuje.").arg(QDir::toNativeSeparators(source)));
        pending << i;
        total += countMoveSteps(source);
    }
    if (pending.isEmpty())
        return false;
    filePhase = false;
    stepCounter = 1;
    // The last step lands on 2147483646, one below the maximum. total starts at 1 for the step set
    // here: a single folder of 7 steps gives 8, and stepCounter runs from 1 to 8.
    scale = 2147483646.0 / static_cast<double>(total);
    setValue(1);
    return true;
}

// Takes ownership of the task: it goes on the stack or is deleted on failure. mkpath also accepts
// an existing folder, so the trees are merged until a file name clashes.
bool ProgressDialogMoveDirs::openTask(MoveDirsTask *task)
{
    if (!QDir().mkpath(task->destination)) {
        const QString folder = task->destination;
        delete task;
        return fail(movedirsTr("Nepodařilo se vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(folder)));
    }
    task->entries = movedirsFilesOf(task->source);
    // Without files the entries are sub-folder names at once, and filePhase stays false, as it is
    // whenever this is called.
    if (task->entries.isEmpty())
        task->entries = movedirsSubFoldersOf(task->source);
    else
        filePhase = true;
    stack << task;
    return countStep();
}

bool ProgressDialogMoveDirs::countStep()
{
    ++stepCounter;
    setValue(movedirsProgressValue(stepCounter, scale));
    return true;
}

// For a folder with one file and one empty sub-folder the calls are: open the folder, move the
// file, open the sub-folder, remove it, remove the folder. The call after that takes the next
// pending pair or returns false.
bool ProgressDialogMoveDirs::step()
{
    if (stack.isEmpty()) {
        if (pending.isEmpty())
            return false;
        const FolderPair &pair = pairs.at(pending.takeFirst());
        return openTask(new MoveDirsTask{pair.first, pair.second, QStringList()});
    }
    MoveDirsTask *top = stack.last();
    if (top->entries.isEmpty()) {
        const QByteArray native = QFile::encodeName(top->source);
        // rmdir removes only an empty folder, so something added to the source meanwhile stops the
        // move instead of being lost. A folder already gone counts as removed.
        const bool done = ::rmdir(native.constData()) == 0 || !QFileInfo::exists(top->source);
        if (!done)
            return fail(movedirsTr("Nepodařilo se smazat složku \"%1\".").arg(QDir::toNativeSeparators(top->source)));
        delete stack.takeLast();
        // The parent, now on top, was going through its sub-folders: a child is opened only then.
        filePhase = false;
        return countStep();
    }
    const QString name = top->entries.takeFirst();
    const QString source = top->source + QLatin1Char('/') + name;
    const QString destination = top->destination + QLatin1Char('/') + name;
    if (!filePhase)
        return openTask(new MoveDirsTask{source, destination, QStringList()});
    if (!moveFileNoReplace(source, destination))
        return fail(movedirsTr("Nepodařilo se přesunout soubor \"%1\".").arg(QDir::toNativeSeparators(source)));
    // The entries and filePhase change together, since the flag says whether the names are files
    // or folders.
    if (top->entries.isEmpty()) {
        filePhase = false;
        top->entries = movedirsSubFoldersOf(top->source);
    }
    return countStep();
}

ProgressDialogWinSecur::ProgressDialogWinSecur(const QString &rootPath, QWidget *parent)
    : ProgressDialogUnbreakable(parent), rootPath(rootPath)
{
}

ProgressDialogWinSecur::~ProgressDialogWinSecur()
{
    qDeleteAll(stack);
    // acl stays null until start() has found the root to be a folder.
    if (acl) {
        freeUsersFullAccessAcl(*acl);
        delete acl;
    }
}

QString ProgressDialogWinSecur::reportText(quint64 foldersChanged, quint64 filesChanged, quint64 foldersFailed,
                                           quint64 filesFailed)
{
    if (foldersChanged == 0 && filesChanged == 0)
        return movedirsTr("Vyčlenění složky z virtualizace selhalo.");
    return movedirsTr("Z virtualizace bylo vyčleněno %1 složek a %2 souborů.\nNepodařilo se to u %3 složek a %4 souborů.")
        .arg(foldersChanged)
        .arg(filesChanged)
        .arg(foldersFailed)
        .arg(filesFailed);
}

bool ProgressDialogWinSecur::start()
{
    // A root that is no folder ends the run without a message, unlike an access list that cannot
    // be built.
    if (!QFileInfo(rootPath).isDir())
        return false;
    acl = new UsersFullAccessAcl;
    buildUsersFullAccessAcl(*acl);
    if (!usersFullAccessAclValid(*acl)) {
        modalCritical(this, movedirsTr("Chyba"),
                      movedirsTr("Nepodařilo se naincializovat struktury pro vyčlenění složky \"%1\" z virtualizace.")
                          .arg(rootPath));
        return false;
    }
    filesChanged = foldersChanged = filesFailed = foldersFailed = 0;
    filePhase = false;
    setMaximum(2147483647);
    stepCounter = 1;
    // The added 1 is the step set here: 5 counted steps give the divisor 6, and the counter runs
    // from 1 to 6.
    scale = 2147483646.0 / static_cast<double>(countAclSteps(rootPath) + 1);
    setValue(1);
    return true;
}

void ProgressDialogWinSecur::openTask(WinSecurTask *task)
{
    // A failed grant does not stop the walk. It is counted, unless the folder has vanished
    // meanwhile.
    if (applyAclToPath(*acl, task->folder))
        ++foldersChanged;
    else if (QFileInfo::exists(task->folder))
        ++foldersFailed;
    task->entries = movedirsFilesOf(task->folder);
    if (task->entries.isEmpty())
        task->entries = movedirsSubFoldersOf(task->folder);
    else
        filePhase = true;
    stack << task;
    countStep();
}

bool ProgressDialogWinSecur::countStep()
{
    ++stepCounter;
    setValue(movedirsProgressValue(stepCounter, scale));
    return true;
}

bool ProgressDialogWinSecur::step()
{
    if (stack.isEmpty()) {
        // rootPath also marks that the walk has not begun. It is cleared when the root is opened,
        // so the next empty stack means the end and leads to the report.
        if (!rootPath.isEmpty()) {
            const QString root = rootPath;
            rootPath.clear();
            openTask(new WinSecurTask{root, QStringList()});
            return true;
        }
        if (filesFailed + foldersFailed > 0)
            modalCritical(this, movedirsTr("Chyba"),
                          reportText(foldersChanged, filesChanged, foldersFailed, filesFailed));
        return false;
    }
    WinSecurTask *top = stack.last();
    if (top->entries.isEmpty()) {
        // Dropping a folder leaves the counter alone, in step with countAclSteps.
        delete stack.takeLast();
        filePhase = false;
        return true;
    }
    const QString name = top->entries.takeFirst();
    const QString path = top->folder + QLatin1Char('/') + name;
    if (!filePhase) {
        openTask(new WinSecurTask{path, QStringList()});
        return true;
    }
    // A link gets no grant of its own and counts neither way.
    const QFileInfo fi(path);
    if (!fi.isSymLink()) {
        if (applyAclToPath(*acl, path))
            ++filesChanged;
        else if (fi.exists())
            ++filesFailed;
    }
    if (top->entries.isEmpty()) {
        filePhase = false;
        top->entries = movedirsSubFoldersOf(top->folder);
    }
    return countStep();
}

} // namespace zt
