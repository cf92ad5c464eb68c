#pragma once
// Full access for the users group on files and folders the elevated program
// creates. Here that is a POSIX grant: the entry's group becomes "users" and the
// group gets read and write (and search on folders, run where the owner may run);
// the owner stays and others get nothing more. It is granted only below the data
// store, so program files stay owned by root and closed to others.

#include <QString>
#include <sys/types.h>

namespace zt {

// The access list: which group gets full access. Valid when built.
struct UsersFullAccessAcl {
    gid_t group = 0;
    bool valid = false;
};

// Fills the object with the users group; it stays invalid when there is none.
void buildUsersFullAccessAcl(UsersFullAccessAcl &acl);
bool usersFullAccessAclValid(const UsersFullAccessAcl &acl);
// Grants the access to one file or folder. False when the object is invalid,
// the path lies outside the data store, is a symbolic link, or the system refuses.
// With writable false the group may only read (and search a folder): the group
// becomes "users" and loses any write permission it had.
bool applyAclToPath(const UsersFullAccessAcl &acl, const QString &path, bool writable = true);
void freeUsersFullAccessAcl(UsersFullAccessAcl &acl);

// The folder below which grants are allowed: the data store's root, as the
// document folders last set it (setAccessGrantRoot), empty until then.
QString accessGrantRoot();
void setAccessGrantRoot(const QString &root);
// Test seam: a fixed root instead of the data store's (empty restores it).
void setAccessGrantRootForTest(const QString &root);

} // namespace zt
