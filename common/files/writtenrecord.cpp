/*
 * Keeps a journal of the files an operation makes, so that what a killed process left behind can
 * be removed later. WrittenRecord notes each temporary, placed file and made folder below its
 * folders as one line in a private cache file, which finish() deletes; a record that remains
 * therefore belongs to a running or a killed operation. The write functions at the end go through
 * it when a record is open and write plainly otherwise. removeStaleWrittenRecords reads the
 * records left for a folder, checks every line against the disk and the documents, and only then
 * removes anything. The writer and writtenrecordParse must agree on the line format.
 */
#include "common/files/writtenrecord.h"

#include "common/files/folders.h"
#include "common/files/testexit.h"
#include "common/files/writeconfinement.h"
#include "common/paths/documentpaths.h"
#include "platform/elevation.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// The first line of each record, compared whole when read: a record with another first line is
// skipped and stays where it is.
const QByteArray kWrittenrecordHeader("quorvane-written 1");
const QLatin1String kWrittenrecordSuffix(".written");
// A record larger than this is no record of ours.
constexpr qint64 kWrittenrecordMaxBytes = qint64(64) << 20;
// A test that sets this variable to N ends the process at the Nth step of
// writing a listed file (see testexit.h).
const char kWrittenrecordExitHook[] = "ZT_TEST_EXIT_IN_RECORDED_WRITE";

// Escapes spaces and line breaks, which separate fields and lines in a record, and keeps slashes
// readable: "/a b" becomes "/a%20b".
QByteArray writtenrecordEncode(const QString &path)
{
    return QFile::encodeName(path).toPercentEncoding("/");
}

// Only the form writtenrecordEncode writes reads back.
bool writtenrecordDecode(const QByteArray &field, QString &path)
{
    // Encoding again must give the same field, so each path has one spelling: "%61" is refused
    // because "a" is written plainly.
    const QByteArray raw = QByteArray::fromPercentEncoding(field);
    if (field.isEmpty() || raw.toPercentEncoding("/") != field)
        return false;
    path = QFile::decodeName(raw);
    // A name whose bytes do not survive the trip through QString would point to another file, so
    // it is refused.
    return QFile::encodeName(path) == raw;
}

bool writtenrecordNumber(const QByteArray &field, quint64 &value)
{
    // Checking the digits first keeps out signs and spaces that the conversion might accept.
    // Twenty digits are enough for the largest 64-bit value, 18446744073709551615; a larger number
    // of twenty digits fails in the conversion.
    if (field.isEmpty() || field.size() > 20
        || !std::all_of(field.cbegin(), field.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    bool ok = false;
    value = field.toULongLong(&ok);
    return ok;
}

// The folder's first 32 hexadecimal digits of its SHA-256: the first part of
// the names of its documents' records.
QByteArray writtenrecordKey(const QString &canonicalFolder)
{
    // Writer and cleaner both hash the canonical folder, so a folder reached through a link still
    // gives the same key.
    return QCryptographicHash::hash(QFile::encodeName(canonicalFolder), QCryptographicHash::Sha256).toHex().left(32);
}

// With a key of 32 characters a record's name has 32 + 1 + 6 + 8 = 47. Names of other folders'
// records differ in the key and are passed over.
bool writtenrecordIsRecordName(const QByteArray &name, const QByteArray &key)
{
    // "<key>.<six>.written"
    if (name.size() != key.size() + 1 + 6 + kWrittenrecordSuffix.size() || !name.startsWith(key + '.')
        || !name.endsWith(QByteArray(kWrittenrecordSuffix.data())))
        return false;
    const QByteArray six = name.mid(key.size() + 1, 6);
    return std::all_of(six.cbegin(), six.cend(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// The records' folder, opened; -1 when it is not a folder of this user that
// others cannot reach (or, with create, cannot be made so).
int writtenrecordOpenFolder(bool create)
{
    const QString path = writtenRecordFolder();
    // The second test catches an empty cache location, which would leave only the suffix and put
    // the records at the root of the disk.
    if (!QDir::isAbsolutePath(path) || path == QLatin1String("/quorvane/written"))
        return -1;
    // A dangling link does not "exist" but is a link, so nothing is made in its place and the open
    // below refuses it.
    if (create && !QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        // Every missing level is made private; "quorvane" may be shared with
        // the program's other caches, "written" is its own.
        QStringList missing;
        // Climbs from the deepest level to the first one present. Prepending puts the topmost
        // missing level first, the order mkdir needs.
        for (QString at = path; !QFileInfo::exists(at) && !QFileInfo(at).isSymLink();) {
            missing.prepend(at);
            const QString up = QFileInfo(at).path();
            if (up == at)
                break;
            at = up;
        }
        // EEXIST is accepted because another process may make the same level meanwhile; the checks
        // after opening decide whether the last one will do.
        for (const QString &level : missing)
            if (::mkdir(QFile::encodeName(level).constData(), 0700) != 0 && errno != EEXIST)
                return -1;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    // Asked of the opened descriptor, so the answer is about the very folder that will be used.
    // Mode 0755 leaves 055 after the mask and is refused; 0700 leaves 0.
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Goes on after a short write and retries when a signal interrupts. A write of zero bytes counts
// as failure, so the loop cannot spin without progress.
bool writtenrecordWriteAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Device and inode say which file it is; with whole, size and modification time also say that its
// content was not written since. The order of the numbers is the one writtenrecordParse fills in.
// A rename on the same file system changes none of them.
QByteArray writtenrecordIdentity(const struct stat &st, bool whole)
{
    QByteArray line = ' ' + QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino));
    if (whole)
        line += ' ' + QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec))
                + ' ' + QByteArray::number(qint64(st.st_mtim.tv_nsec));
    return line;
}

// Moves temporary to target unless something has that name already.
bool writtenrecordPlace(const QString &temporary, const QString &target)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    // The kernel checks and renames in one step, so a file that appears at the target meanwhile is
    // not replaced.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only "flag or call not supported" leads to the fallbacks; any other error, such as EEXIST,
    // is the answer, and errno stays set for the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link never replaces either.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    // These errors mean that the file system has no hard links; only then does the plain rename
    // below come into question.
    if (errno != EPERM && errno != EOPNOTSUPP)
        return false;
    struct stat st {};
    // Only ENOENT proves the name free. An lstat that fails in another way leaves it unknown, and
    // nothing is moved.
    if (::lstat(to.constData(), &st) == 0 || errno != ENOENT)
        return false;
    return ::rename(from.constData(), to.constData()) == 0;
}

// The regular file open at in, copied to out; false on a read or write error.
bool writtenrecordCopyBytes(int in, QFile &out)
{
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (out.write(buffer.constData(), n) != n)
            return false;
    }
}

// Writes a new file of the record at target (over the record's own file at
// that name with overOwn): fill writes its bytes into the temporary, which
// then gets the permissions of mode (a negative one: those a new file gets).
bool writtenrecordWrite(WrittenRecord &record, const QString &target, int mode, bool overOwn,
                        const std::function<bool(QFile &)> &fill)
{
    QFile out;
    if (!record.newTemporary(out, temporaryPrefixFor(target), TemporaryName::EightHexDigitsTmp))
        return false;
    // Permissions are set while the file still has its temporary name, so it appears at the target
    // with its final mode. The mask drops set-id and sticky bits.
    bool ok = fill(out) && out.flush() && (mode < 0 || ::fchmod(out.handle(), mode_t(mode) & 0777) == 0);
    if (ok && isProcessElevated())
        grantUsersAccess(out.fileName());
    if (ok) {
        // Listed before the rename: a kill between the two leaves a line without a file, which the
        // cleaner passes over, while the other order could leave a file without a line. The bytes
        // must be complete by now, because the line holds size and modification time.
        record.placing(target, out.handle());
        ok = overOwn ? ::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(target).constData()) == 0
                     : writtenrecordPlace(out.fileName(), target);
    }
    // Removing, closing and the test hook can all change errno, so the value of the failed step is
    // kept and put back for the caller.
    const int error = errno;
    if (!ok)
        out.remove();
    out.close();
    exitForTestAt(kWrittenrecordExitHook);
    errno = error;
    return ok;
}

// --- Reading records -------------------------------------------------------

struct WrittenrecordEntry {
    char kind = 0; // 'T', 'I', 'F' or 'D'
    QString path;
    // Device and inode, read for I, F and D; a T line has no numbers, so they stay 0.
    quint64 dev = 0;
    quint64 ino = 0;
    // Size and modification time, read for F lines only.
    quint64 size = 0;
    quint64 seconds = 0;
    quint64 nanoseconds = 0;
};

// One record as read back. Its values have passed the checks of form only; whether the paths may
// be touched is decided in writtenrecordApply.
struct WrittenrecordParsed {
    WrittenRecord::Kind kind = WrittenRecord::Kind::Rows;
    qint64 pid = 0;
    QString document;
    // The document's own folder first, then the media folders added to the record; listed paths
    // must lie below one of these.
    QStringList bases;
    QVector<WrittenrecordEntry> entries;
};

// Accepts absolute paths without empty, "." or ".." parts: "/a/b" passes, while "/", "/a/",
// "/a//b" and "/a/../b" do not. The prefix comparisons with the folders rely on this, since
// "/a/../b" starts with "/a/" but lies outside it.
bool writtenrecordCanonicalForm(const QString &path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.size() < 2 || path.endsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = path.mid(1).split(QLatin1Char('/'));
    return std::none_of(parts.cbegin(), parts.cend(), [](const QString &part) {
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
}

// The record's lines; false for anything but what WrittenRecord writes.
bool writtenrecordParse(const QByteArray &bytes, WrittenrecordParsed &out)
{
    // The last line must be complete: a record cut off in the middle of a line is refused whole.
    if (!bytes.endsWith('\n'))
        return false;
    const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
    // The smallest record has the header, the kind, the process id, the document and one folder.
    if (lines.size() < 5 || lines.at(0) != kWrittenrecordHeader)
        return false;
    const QByteArray kind = lines.at(1);
    if (kind == "K rows")
        out.kind = WrittenRecord::Kind::Rows;
    else if (kind == "K export")
        out.kind = WrittenRecord::Kind::Export;
    else
        return false;
    quint64 pid = 0;
    if (!lines.at(2).startsWith("P ") || !writtenrecordNumber(lines.at(2).mid(2), pid) || pid > 0x7fffffff)
        return false;
    out.pid = qint64(pid);
    if (!lines.at(3).startsWith("N ") || !writtenrecordDecode(lines.at(3).mid(2), out.document)
        || !writtenrecordCanonicalForm(out.document))
        return false;
    for (int i = 4; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).split(' ');
        if (fields.size() < 2 || fields.at(0).size() != 1)
            return false;
        const char tag = fields.at(0).at(0);
        QString path;
        if (!writtenrecordDecode(fields.at(1), path) || !writtenrecordCanonicalForm(path))
            return false;
        // Folder lines may stand between the entries, because addMediaFolder can add one after
        // files were listed.
        if (tag == 'B') {
            if (fields.size() != 2 || out.bases.size() >= 4)
                return false;
            out.bases << path;
            continue;
        }
        WrittenrecordEntry entry;
        entry.kind = tag;
        entry.path = path;
        // The count of numbers after the path must fit the tag exactly; an unknown tag gives -1
        // and the record is refused.
        const int numbers = tag == 'T' ? 0 : tag == 'F' ? 5 : (tag == 'I' || tag == 'D') ? 2 : -1;
        if (numbers < 0 || fields.size() != 2 + numbers)
            return false;
        quint64 *values[] = {&entry.dev, &entry.ino, &entry.size, &entry.seconds, &entry.nanoseconds};
        for (int n = 0; n < numbers; ++n)
            if (!writtenrecordNumber(fields.at(2 + n), *values[n]))
                return false;
        out.entries << entry;
    }
    // The first folder is the document's own.
    return !out.bases.isEmpty() && out.bases.first() == QFileInfo(out.document).path();
}

// Whether a listed path is one a record may name: below one of its folders,
// inside a media folder of the document, or the title's icon beside it; never
// the document or another one.
bool writtenrecordAllowed(const QString &path, const WrittenrecordParsed &record, bool folder)
{
    // Judges by names alone, without asking the disk. The first folder the path lies below
    // decides, and a path below none is refused.
    if (path == record.document)
        return false;
    for (const QString &base : record.bases) {
        if (!path.startsWith(base + QLatin1Char('/')))
            continue;
        const QStringList parts = path.mid(base.size() + 1).split(QLatin1Char('/'));
        const QString name = parts.last().toLower();
        // Databases and their side files are refused in any letter case and at any depth, even
        // inside a media folder.
        for (const char *document : {".zt", ".zt-journal", ".zt-wal", ".zt-shm"})
            if (name.endsWith(QLatin1String(document)))
                return false;
        const QStringList media = documentMediaFolders();
        const bool inMedia = std::any_of(media.cbegin(), media.cend(), [&](const QString &m) {
            return parts.first().compare(m, Qt::CaseInsensitive) == 0;
        });
        // Files must lie inside the media folder, so at least two parts are needed; a folder entry
        // may be the media folder itself.
        if (inMedia)
            return folder || parts.size() >= 2;
        // Directly beside the document only single files named index.* or .index.* pass, the
        // second form being that of their temporaries.
        return !folder && parts.size() == 1
               && (name.startsWith(QLatin1String("index.")) || name.startsWith(QLatin1String(".index.")));
    }
    return false;
}

// Opens the folder above the absolute path without following a link in any of
// its components: 1 with *parent open on it and *last its last component,
// 0 when a component is missing, -1 when one is a link, no folder, or cannot be
// opened.
int writtenrecordWalk(const QString &path, int *parent, QByteArray *last)
{
    const QByteArray encoded = QFile::encodeName(path);
    // The path must be absolute: mid(1) drops the leading slash, so "/a/b" gives "a" and "b",
    // where "a" is opened and "b" is handed back.
    const QList<QByteArray> parts = encoded.mid(1).split('/');
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const int next = ::openat(fd, parts.at(i).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // close() may change errno, so the error of openat is kept before the previous folder is
        // closed.
        const int error = errno;
        ::close(fd);
        if (next < 0)
            return error == ENOENT ? 0 : -1;
        fd = next;
    }
    *parent = fd;
    *last = parts.last();
    // From here the caller owns *parent and must close it; after 0 or -1 nothing is left open.
    return 1;
}

// What stands at a listed path: 0 nothing, 1 the stat in *st (not followed),
// -1 it cannot be reached without a link or cannot be asked.
int writtenrecordLook(const QString &path, struct stat *st)
{
    int parent = -1;
    QByteArray last;
    const int walked = writtenrecordWalk(path, &parent, &last);
    if (walked <= 0)
        return walked;
    // Asked relative to the opened parent, so renaming or replacing a folder above cannot lead the
    // question elsewhere.
    const int r = ::fstatat(parent, last.constData(), st, AT_SYMLINK_NOFOLLOW);
    const int error = errno;
    ::close(parent);
    if (r != 0)
        return error == ENOENT ? 0 : -1;
    return 1;
}

// Without whole, the size and time may differ: a temporary grows after its line is written, and a
// folder's time changes with its content.
bool writtenrecordSameFile(const struct stat &st, const WrittenrecordEntry &entry, bool whole)
{
    if (quint64(st.st_dev) != entry.dev || quint64(st.st_ino) != entry.ino)
        return false;
    return !whole
           || (quint64(st.st_size) == entry.size && quint64(st.st_mtim.tv_sec) == entry.seconds
               && quint64(st.st_mtim.tv_nsec) == entry.nanoseconds);
}

// Removes the file (or, with folder, the empty folder) at the listed path if
// it is still the one found before; false when it stayed.
bool writtenrecordRemove(const QString &path, const struct stat &found, bool folder)
{
    int parent = -1;
    QByteArray last;
    if (writtenrecordWalk(path, &parent, &last) != 1)
        return false;
    struct stat now {};
    bool removed = false;
    // Walks and asks again, since time has passed since the first look, part of it spent on
    // questions to documents. Device, inode and type must all be unchanged.
    if (::fstatat(parent, last.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == found.st_dev
        && now.st_ino == found.st_ino && (now.st_mode & S_IFMT) == (found.st_mode & S_IFMT))
        removed = ::unlinkat(parent, last.constData(), folder ? AT_REMOVEDIR : 0) == 0;
    ::close(parent);
    return removed;
}

// st is the record file's own stat: its modification time tells when the last line was added.
bool writtenrecordStale(qint64 pid, const struct stat &st)
{
    const QDateTime modified =
        QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    if (pid == qint64(::getpid())) {
        // An earlier process of the same id: one that ended before this one started.
        const QDateTime started = processStartTime();
        // A record with this process's id may be one it is still writing, so it is left alone
        // unless it was last written before the process began. An unknown start time counts as not
        // stale.
        return started.isValid() && modified < started;
    }
    return !ownerMayStillWrite(pid, modified);
}

enum class WrittenrecordOutcome {
    Applied, // done: the record goes
    Dropped, // a check failed: nothing removed, the record goes
    Waits,   // its document cannot be asked now: nothing removed, the record stays
};

// One record, read and proven already: applies it (the number removed in *removed).
WrittenrecordOutcome writtenrecordApply(const WrittenrecordParsed &record, const RowsNameFile &named, int *removed)
{
    // The document first: a rows record waits for it, an export in place needs nothing.
    struct stat document {};
    // Both kinds look at the document, but for opposite signs: rows need it present to be asked,
    // an export is taken as unfinished only while its document is missing.
    const int documentThere = writtenrecordLook(record.document, &document);
    if (record.kind == WrittenRecord::Kind::Rows) {
        if (documentThere != 1 || !S_ISREG(document.st_mode))
            return WrittenrecordOutcome::Waits;
    } else if (documentThere != 0) {
        // Also taken when the path cannot be asked (-1). The files stay, as they may belong to a
        // finished export.
        return WrittenrecordOutcome::Dropped;
    }

    // Every listed path, as it is now, before anything is touched.
    struct Found {
        const WrittenrecordEntry *entry;
        struct stat st;
    };
    // Collects first and removes last: any return before the removal loops leaves the disk as it
    // was.
    QVector<Found> files;
    QVector<Found> folders;
    QSet<QString> temporariesMade;
    for (const WrittenrecordEntry &entry : record.entries)
        if (entry.kind == 'I')
            temporariesMade.insert(entry.path);
    const uid_t self = ::geteuid();
    for (const WrittenrecordEntry &entry : record.entries) {
        if (!writtenrecordAllowed(entry.path, record, entry.kind == 'D'))
            return WrittenrecordOutcome::Dropped;
        // A temporary listed as made is judged by that line.
        if (entry.kind == 'T' && temporariesMade.contains(entry.path))
            continue;
        struct stat st {};
        const int there = writtenrecordLook(entry.path, &st);
        if (there < 0)
            return WrittenrecordOutcome::Dropped;
        // The usual end of a temporary that was renamed, or of a listed file that never reached
        // its place; it does not spoil the record.
        if (there == 0)
            continue;
        // One path owned by another user drops the whole record, not just that entry.
        if (st.st_uid != self)
            return WrittenrecordOutcome::Dropped;
        if (entry.kind == 'D') {
            if (!S_ISDIR(st.st_mode) || !writtenrecordSameFile(st, entry, false))
                return WrittenrecordOutcome::Dropped;
            folders.append({&entry, st});
            continue;
        }
        if (!S_ISREG(st.st_mode))
            return WrittenrecordOutcome::Dropped;
        bool same = false;
        if (entry.kind == 'T') {
            // Listed just before it was made: only an empty file can be the one made.
            same = st.st_size == 0;
        } else if (entry.kind == 'I') {
            same = writtenrecordSameFile(st, entry, false);
        } else {
            // A file the operation wrote again is listed once each time.
            same = std::any_of(record.entries.cbegin(), record.entries.cend(), [&](const WrittenrecordEntry &e) {
                // After a file was placed and then rewritten there are two F lines with different
                // inodes; the file on disk has to match just one of them.
                return e.kind == 'F' && e.path == entry.path && writtenrecordSameFile(st, e, true);
            });
        }
        if (!same)
            return WrittenrecordOutcome::Dropped;
        // A path listed several times is kept once, so it is neither asked about nor removed
        // twice.
        if (std::none_of(files.cbegin(), files.cend(), [&](const Found &f) { return f.entry->path == entry.path; }))
            files.append({&entry, st});
    }

    // The rows of the document and of every other document beside the media.
    QStringList documents;
    if (record.kind == WrittenRecord::Kind::Rows)
        documents << record.document;
    for (const QString &base : record.bases)
        for (const QString &name : listDocumentFiles(QDir(base), QDir::Files | QDir::Hidden | QDir::System)) {
            const QString path = base + QLatin1Char('/') + name;
            // The record's own document is left out here: for rows it is already in the list, and
            // for an export it was found missing.
            if (!documents.contains(path) && path != record.document)
                documents << path;
        }
    QVector<Found> removable;
    for (const Found &found : qAsConst(files)) {
        if (found.entry->kind == 'F') {
            // Documents are asked with the path below the folder: /d/m/a.png under the folder /d
            // is asked as "m/a.png".
            const QString relative = [&]() {
                for (const QString &base : record.bases)
                    if (found.entry->path.startsWith(base + QLatin1Char('/')))
                        return found.entry->path.mid(base.size() + 1);
                return found.entry->path;
            }();
            bool isNamed = false;
            for (const QString &path : qAsConst(documents)) {
                // Negative means that the document could not answer, positive that it names the
                // file, 0 that it does not. A single document without an answer stops the whole
                // record, since the file might be in use there.
                const int rows = named(path, relative);
                if (rows < 0)
                    return WrittenrecordOutcome::Waits;
                if (rows > 0) {
                    isNamed = true;
                    break;
                }
            }
            // A file named by a document is kept, and the rest of the record is still applied.
            if (isNamed)
                continue;
        }
        // Temporaries come here without a question to the documents; the checks above are enough
        // for them.
        removable.append(found);
    }

    for (const Found &found : qAsConst(removable))
        if (writtenrecordRemove(found.entry->path, found.st, false))
            ++*removed;
    // Folders last, deepest first, and only empty ones.
    std::sort(folders.begin(), folders.end(),
              [](const Found &a, const Found &b) { return a.entry->path.size() > b.entry->path.size(); });
    // A child's path is longer than its parent's, so /d/m/x goes before /d/m and can leave it
    // empty. A folder that still holds something is refused by the system and stays.
    for (const Found &found : qAsConst(folders))
        if (writtenrecordRemove(found.entry->path, found.st, true))
            ++*removed;
    // Returned even when a removal failed, so the record is not tried again.
    return WrittenrecordOutcome::Applied;
}

} // namespace

QString writtenRecordFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quorvane/written");
}

WrittenRecord::~WrittenRecord()
{
    // An operation that ends normally, with success or not, takes its record along; only a process
    // that is cut short leaves one.
    finish();
}

// Only notes the document and its folder; the record file is made with the first line that needs
// it. Canonical folders are kept because listedPath and the cleaner compare paths as text.
void WrittenRecord::open(const QString &documentPath, Kind kind)
{
    finish();
    const QFileInfo document(documentPath);
    const QString folder = QFileInfo(document.absolutePath()).canonicalFilePath();
    // The folder has to exist, the document need not. Without a folder the record stays as
    // finish() left it.
    if (folder.isEmpty() || document.fileName().isEmpty())
        return;
    m_kind = kind;
    m_document = folder + QLatin1Char('/') + document.fileName();
    m_bases << folder;
}

void WrittenRecord::addMediaFolder(const QString &folder)
{
    if (!isOpen())
        return;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || canonical == QLatin1String("/") || m_bases.contains(canonical))
        return;
    m_bases << canonical;
    // Before the file is made the folder waits in m_bases, and makeFile writes it with the header;
    // afterwards it needs a line of its own.
    if (m_fd >= 0)
        writeLine("B " + writtenrecordEncode(canonical));
}

bool WrittenRecord::makeFile()
{
    if (m_fd >= 0)
        return true;
    // After one failure no further attempt is made until finish() resets the flag, so the
    // operation goes on without a record instead of retrying at each file.
    if (m_failed || !isOpen())
        return false;
    // Set in advance, so that each early return below leaves the record marked as failed; cleared
    // at the end.
    m_failed = true;
    m_folderFd = writtenrecordOpenFolder(true);
    if (m_folderFd < 0)
        return false;
    const QByteArray key = writtenrecordKey(m_bases.first());
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        const QString name = QString::fromLatin1(key) + QLatin1Char('.')
                             + temporaryRandomPart(TemporaryName::SixLettersOrDigits) + kWrittenrecordSuffix;
        // O_EXCL makes sure that the name is new, and O_APPEND puts each line at the end. Mode
        // 0600 is needed as well: the cleaner passes over a record that others have rights to.
        m_fd = ::openat(m_folderFd, QFile::encodeName(name).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            m_name = name;
        else if (errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        ::close(m_folderFd);
        m_folderFd = -1;
        return false;
    }
    QByteArray header = kWrittenrecordHeader + '\n';
    header += m_kind == Kind::Export ? "K export\n" : "K rows\n";
    header += "P " + QByteArray::number(qint64(::getpid())) + '\n';
    header += "N " + writtenrecordEncode(m_document) + '\n';
    for (const QString &base : qAsConst(m_bases))
        header += "B " + writtenrecordEncode(base) + '\n';
    // The header lines are what the parser asks for first, so a record with only part of them is
    // of no use and is removed.
    if (!writtenrecordWriteAll(m_fd, header)) {
        finish();
        // finish() clears the flag, so it has to be set again after the call, not before.
        m_failed = true;
        return false;
    }
    m_failed = false;
    return true;
}

bool WrittenRecord::writeLine(const QByteArray &line)
{
    // One line a write: a kill leaves whole lines.
    return makeFile() && writtenrecordWriteAll(m_fd, line + '\n');
}

// Gives the path in the form the record compares, or an empty string when it is below none of its
// folders, in which case callers write no line. The folder's links are resolved but the last
// component is kept, so a link is listed by its own name. The folder above must exist.
QString WrittenRecord::listedPath(const QString &path) const
{
    if (!isOpen())
        return QString();
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    if (folder.isEmpty() || info.fileName().isEmpty())
        return QString();
    const QString full = (folder == QLatin1String("/") ? QString() : folder) + QLatin1Char('/') + info.fileName();
    for (const QString &base : m_bases)
        if (full.startsWith(base + QLatin1Char('/')))
            return full;
    return QString();
}

// Makes the file even when nothing could be noted: a missing record does not stop the write. Up to
// 16 names are tried.
bool WrittenRecord::newTemporary(QFile &file, const QString &pathPrefix, TemporaryName random)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = pathPrefix + temporaryRandomPart(random);
        const QString listed = listedPath(name);
        // Written before the file exists, so that a kill right after its creation still leaves its
        // name in the record.
        const bool noted = !listed.isEmpty() && writeLine("T " + writtenrecordEncode(listed));
        exitForTestAt(kWrittenrecordExitHook);
        file.setFileName(name);
        // NewOnly fails when the name is taken. Unbuffered sends the bytes to the system at each
        // write, so a later fstat sees the full size.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            exitForTestAt(kWrittenrecordExitHook);
            struct stat st {};
            // From this line on the cleaner knows the file by device and inode, so it may hold
            // data; with the T line alone it would have to be empty.
            if (noted && ::fstat(file.handle(), &st) == 0)
                writeLine("I " + writtenrecordEncode(listed) + writtenrecordIdentity(st, false));
            exitForTestAt(kWrittenrecordExitHook);
            return true;
        }
        // With nothing at the name, the failure has another reason, such as missing rights, and a
        // new name would not help.
        if (!QFileInfo(name).isSymLink() && !QFileInfo::exists(name))
            return false;
    }
    return false;
}

// Must be called after the last byte is written and before the rename. It notes the temporary's
// identity under the final name.
void WrittenRecord::placing(const QString &target, int fd)
{
    exitForTestAt(kWrittenrecordExitHook);
    const QString listed = listedPath(target);
    struct stat st {};
    // m_placed gets the path only when its line was written, so placedHere answers for files that
    // the record really lists.
    if (!listed.isEmpty() && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
        && writeLine("F " + writtenrecordEncode(listed) + writtenrecordIdentity(st, true)))
        m_placed.insert(listed, true);
    exitForTestAt(kWrittenrecordExitHook);
}

// Called after the folder was made, as its inode is not known earlier. A path that is missing or
// no folder is passed over without a line.
void WrittenRecord::madeFolder(const QString &folder)
{
    const QString listed = listedPath(folder);
    struct stat st {};
    if (!listed.isEmpty() && ::lstat(QFile::encodeName(listed).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        writeLine("D " + writtenrecordEncode(listed) + writtenrecordIdentity(st, false));
}

// For something that already stands under its final name. Links, devices and the like get no line;
// a file must be complete, since its size and time are noted.
void WrittenRecord::created(const QString &path)
{
    const QString listed = listedPath(path);
    struct stat st {};
    if (listed.isEmpty() || ::lstat(QFile::encodeName(listed).constData(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode)) {
        writeLine("D " + writtenrecordEncode(listed) + writtenrecordIdentity(st, false));
    } else if (S_ISREG(st.st_mode) && writeLine("F " + writtenrecordEncode(listed) + writtenrecordIdentity(st, true))) {
        m_placed.insert(listed, true);
    }
}

// Tells rewriteFile that the file at this path came from this record and may be replaced through
// it.
bool WrittenRecord::placedHere(const QString &path) const
{
    const QString listed = listedPath(path);
    return !listed.isEmpty() && m_placed.contains(listed);
}

void WrittenRecord::finish()
{
    // The name is removed relative to the opened folder, so that descriptor must be closed after
    // the unlink.
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlinkat(m_folderFd, QFile::encodeName(m_name).constData(), 0);
    }
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    // Back to the state before open(), so the object can be used again and a second call does
    // nothing.
    m_fd = -1;
    m_folderFd = -1;
    m_failed = false;
    m_document.clear();
    m_bases.clear();
    m_name.clear();
    m_placed.clear();
}

bool copyNewFile(const QString &source, const QString &target, WrittenRecord *record)
{
    if (!record || !record->isOpen())
        return copyFileGrantingAccess(source, target);
    // A link at the target counts as taken even when it is dangling. writtenrecordPlace checks the
    // name again when the file is moved.
    if (!isWriteConfined(target) || QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    // A pipe, device or socket is never opened for reading: it would block.
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    // Asked of the opened descriptor, so what is checked is what gets copied.
    bool ok = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    // The copy takes the source's permission bits, for example 0640, and reaches the target's name
    // only when complete.
    if (ok)
        ok = writtenrecordWrite(*record, target, int(st.st_mode & 0777), false,
                                [in](QFile &out) { return writtenrecordCopyBytes(in, out); });
    const int error = errno;
    ::close(in);
    // The caller gets the errno of the copy, not one left by close().
    errno = error;
    return ok;
}

bool writeNewFile(const QString &target, const QByteArray &bytes, WrittenRecord *record)
{
    if (!isWriteConfined(target))
        return false;
    if (record && record->isOpen()) {
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            return false;
        // -1 leaves the temporary's permissions as they were at its creation.
        return writtenrecordWrite(*record, target, -1, false,
                                  [&bytes](QFile &out) { return out.write(bytes) == bytes.size(); });
    }
    // A new file only: never through a link that stands at the name.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // The flush brings out an error, such as a full disk, that a buffered write would hide. The
    // file at the target was made here, so the incomplete one may be removed.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        out.close();
        QFile::remove(target);
        return false;
    }
    out.close();
    grantUsersAccessIfElevated(target);
    return true;
}

bool rewriteFile(const QString &target, const QByteArray &bytes, WrittenRecord *record)
{
    struct stat st {};
    // A file listed by this record has to be replaced through it: the new content has another
    // inode and time, and without a new F line the cleaner would not know the file and would drop
    // the whole record.
    if (record && record->placedHere(target) && ::lstat(QFile::encodeName(target).constData(), &st) == 0
        && S_ISREG(st.st_mode))
        return writtenrecordWrite(*record, target, int(st.st_mode & 0777), true,
                                  [&bytes](QFile &out) { return out.write(bytes) == bytes.size(); });
    // Other files, such as those that stood there before, are not listed. QSaveFile replaces the
    // old content only at commit().
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

bool makeNewPath(const QString &folder, WrittenRecord *record, bool grant)
{
    auto make = [&]() { return grant ? makePathGrantingAccess(folder) : QDir().mkpath(folder); };
    if (!record || !record->isOpen())
        return make();
    // Must be found before the path is made, since afterwards a new level looks like an old one.
    // For /a/b/c with only /a present the list is /a/b, /a/b/c.
    QStringList missing;
    for (QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
         !QFileInfo::exists(at) && !QFileInfo(at).isSymLink();) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    // The levels are listed even when making the path failed halfway; madeFolder passes over those
    // that do not exist.
    const bool ok = make();
    for (const QString &made : qAsConst(missing))
        record->madeFolder(made);
    return ok;
}

// Returns how many files and folders were removed, not how many records; 0 also stands for a
// missing folder or no usable records' folder.
int removeStaleWrittenRecords(const QString &folder, const RowsNameFile &named)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return 0;
    const int records = writtenrecordOpenFolder(false);
    if (records < 0)
        return 0;
    const QByteArray key = writtenrecordKey(canonical);
    QList<QByteArray> names;
    // closedir() closes the descriptor it was given, so it gets a duplicate; records is still
    // needed to open and remove the files.
    if (DIR *dir = ::fdopendir(::dup(records))) {
        while (dirent *entry = ::readdir(dir))
            if (writtenrecordIsRecordName(QByteArray(entry->d_name), key))
                names << QByteArray(entry->d_name);
        ::closedir(dir);
    }
    // The folder's listing has no fixed order; sorting makes runs over the same records go alike.
    std::sort(names.begin(), names.end());
    int removed = 0;
    const uid_t self = ::geteuid();
    for (const QByteArray &name : qAsConst(names)) {
        // Only a private regular file of this user, of a size a record has, counts.
        const int fd = ::openat(records, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        QByteArray bytes;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == self && (st.st_mode & 077) == 0
            && st.st_nlink == 1 && st.st_size <= kWrittenrecordMaxBytes) {
            QFile file;
            // A QFile opened on a descriptor does not close it by default, so it is closed below.
            if (file.open(fd, QIODevice::ReadOnly))
                bytes = file.readAll();
        }
        ::close(fd);
        WrittenrecordParsed record;
        // Empty bytes also stand for a file that failed the checks above. The name holds only part
        // of a hash, so the document's path inside decides whether the record belongs to this
        // folder. Records skipped here stay on disk.
        if (bytes.isEmpty() || !writtenrecordParse(bytes, record) || QFileInfo(record.document).path() != canonical
            || !writtenrecordStale(record.pid, st))
            continue;
        // Applied and dropped records go; one that waits is kept for a later call, when its
        // document may be there to answer.
        if (writtenrecordApply(record, named, &removed) != WrittenrecordOutcome::Waits)
            ::unlinkat(records, name.constData(), 0);
    }
    ::close(records);
    return removed;
}

} // namespace zt
