/*
 * Opens a single file or folder to the "users" group by changing its group and mode bits. The ACL
 * must be built and a root set first, since applyAclToPath() refuses without either. Its checks
 * all come before the first change, so a path they refuse keeps its group and mode.
 */
#include "platform/accessgrant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zt {

namespace {

QString &accessgrantRootOverride()
{
    static QString root;
    return root;
}

QString &accessgrantDataRoot()
{
    static QString root;
    return root;
}

// realPath and realRoot are canonical (no "..", no links, no trailing "/").
bool accessgrantInside(const QString &realPath, const QString &realRoot)
{
    if (realPath == realRoot)
        return true;
    // The added slash keeps siblings out: with root "/data/store", the path "/data/store2/x" does
    // not match.
    const QString prefix = realRoot.endsWith(QLatin1Char('/')) ? realRoot : realRoot + QLatin1Char('/');
    return realPath.startsWith(prefix);
}

} // namespace

void buildUsersFullAccessAcl(UsersFullAccessAcl &acl)
{
    acl = UsersFullAccessAcl();
    std::vector<char> buf(16384);
    group g{};
    group *found = nullptr;
    // The strings of the group record live in buf, so only the numeric id is copied out.
    if (getgrnam_r("users", &g, buf.data(), buf.size(), &found) == 0 && found) {
        acl.group = found->gr_gid;
        acl.valid = true;
    }
}

bool usersFullAccessAclValid(const UsersFullAccessAcl &acl)
{
    return acl.valid;
}

bool applyAclToPath(const UsersFullAccessAcl &acl, const QString &path, bool writable)
{
    if (!acl.valid || path.isEmpty())
        return false;
    const QString root = accessGrantRoot();
    if (root.isEmpty())
        return false;
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    if (realRoot.isEmpty())
        return false;

    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return false;
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
        return false;
    // Links in parent folders are resolved here, so a path that only looks as if it were below the
    // root is refused.
    const QString realPath = QFileInfo(path).canonicalFilePath();
    if (realPath.isEmpty() || !accessgrantInside(realPath, realRoot))
        return false;

    mode_t mode = st.st_mode & 07777;
    // A file the group may change must not run with its owner's rights.
    if (S_ISREG(st.st_mode))
        mode &= ~mode_t(S_ISUID | S_ISGID);
    // Examples: a file with 0600 becomes 0660 when writable and 0640 when not; a folder with 0700
    // becomes 0770 or 0750.
    mode |= S_IRGRP;
    if (writable)
        mode |= S_IWGRP;
    else
        mode &= ~mode_t(S_IWGRP);
    if (S_ISDIR(st.st_mode) || (mode & S_IXUSR))
        mode |= S_IXGRP;
    // The group changes first: widening the mode earlier would give the rights to the old group,
    // also when this call fails. The uid of -1 keeps the owner.
    if (lchown(native.constData(), uid_t(-1), acl.group) != 0)
        return false;
    return chmod(native.constData(), mode) == 0;
}

void freeUsersFullAccessAcl(UsersFullAccessAcl &acl)
{
    acl = UsersFullAccessAcl();
}

QString accessGrantRoot()
{
    const QString &forced = accessgrantRootOverride();
    return forced.isEmpty() ? accessgrantDataRoot() : forced;
}

void setAccessGrantRoot(const QString &root)
{
    accessgrantDataRoot() = root;
}

void setAccessGrantRootForTest(const QString &root)
{
    accessgrantRootOverride() = root;
}

} // namespace zt
