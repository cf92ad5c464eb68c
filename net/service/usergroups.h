#pragma once
// The teacher's user groups as getUserGroups answers them: one text of
// "<id>:<name>" pieces joined by "#".

#include <QByteArray>
#include <QList>
#include <QString>

namespace zt {

struct UserGroup {
    int id = 0;
    QString name;
};

// The groups in reply order. A piece without a ":" after its first character
// or whose id is no decimal integer is skipped; the name is everything after
// the first ":". The reply is read as UTF-8 up to its first zero byte, and at
// most kMaxUserGroups groups from its first kMaxUserGroupsReply bytes.
QList<UserGroup> parseUserGroups(const QByteArray &result);

constexpr int kMaxUserGroupsReply = 1 << 20;
constexpr int kMaxUserGroups = 10000;

} // namespace zt
