#include "updater/oldexecutables.h"

#include <QDir>
#include <QFile>

namespace zt {

void removeOldExecutables(const QString &folder)
{
    const QString prefix = QStringLiteral("zt3.old.");
    const QDir dir(folder);
    const QStringList names = dir.entryList({prefix + QLatin1Char('*')},
                                            QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Unsorted);
    for (const QString &name : names) {
        if (!name.startsWith(prefix, Qt::CaseSensitive))
            continue;
        const QString number = name.mid(prefix.size());
        bool digitsOnly = !number.isEmpty();
        for (const QChar c : number)
            digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        bool ok = false;
        const qint64 value = number.toLongLong(&ok);
        if (digitsOnly && ok && value > 0)
            QFile::remove(dir.filePath(name));
    }
}

} // namespace zt
