#include "platform/pendingrenames.h"

#include <QDir>

namespace zt {

bool hasPendingRenameOf(const QString &folder)
{
    Q_UNUSED(folder);
    return false;
}

bool pendingRenamesMention(const QString &renames, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    QString needle = folder;
    needle.replace(QLatin1Char('/'), QLatin1Char('\\'));
    needle = QStringLiteral("\\??\\") + needle + QLatin1Char('\\');
    // Exact, unit by unit, from the end towards the start.
    return renames.lastIndexOf(needle, -1, Qt::CaseSensitive) >= 0;
}

bool matchesVersionedDll(const QString &folder)
{
    const QStringList names =
        QDir(folder, QStringLiteral("ci?*-?*.dll"), QDir::Unsorted, QDir::Files | QDir::Hidden | QDir::System)
            .entryList();
    for (const QString &name : names) {
        const int dash = name.indexOf(QLatin1Char('-'));
        if (dash <= 2)
            continue;
        bool ok = false;
        const qlonglong number = name.mid(2, dash - 2).toLongLong(&ok);
        if (ok && number >= 0)
            return true;
    }
    return false;
}

} // namespace zt
