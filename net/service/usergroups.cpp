#include "net/service/usergroups.h"

#include "net/service/fieldencoding.h"

#include <QStringList>

namespace zt {

QList<UserGroup> parseUserGroups(const QByteArray &result)
{
    QList<UserGroup> groups;
    const QString text = fieldText(result.left(kMaxUserGroupsReply));
    const QStringList pieces = text.split(QLatin1Char('#'));
    for (const QString &piece : pieces) {
        const int colon = piece.indexOf(QLatin1Char(':'));
        if (colon < 1)
            continue;
        bool ok = false;
        const int id = piece.left(colon).toInt(&ok, 10);
        if (!ok)
            continue;
        groups.append(UserGroup{id, piece.mid(colon + 1)});
        if (groups.size() >= kMaxUserGroups)
            break;
    }
    return groups;
}

} // namespace zt
