#include "common/update/packagerules.h"

#include <QDir>

namespace zt {

namespace {

// The name as the unpacking lays it down: "\\" separates folders too, and "."
// steps, doubled and trailing separators fall away.
QString packagerulesTrimmed(const QString &name)
{
    QString n = QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    while (n.startsWith(QLatin1String("./")))
        n.remove(0, 2);
    return n;
}

} // namespace

bool isProgramFileEntry(const QString &name)
{
    const QString n = packagerulesTrimmed(name);
    return n != QLatin1String("zt.ini") && n != QLatin1String("zt3/zt_data.txt")
        && n != QLatin1String("documents") && !n.startsWith(QLatin1String("documents/"));
}

bool isProgramExecutable(const QString &relativePath)
{
    static const QStringList programs{QStringLiteral("launcher"), QStringLiteral("zt"),
                                      QStringLiteral("zt3/zt3_updater"), QStringLiteral("run_update"),
                                      packageMainProgram()};
    return programs.contains(relativePath);
}

QString packageRefusal(const QStringList &entries)
{
    bool main = false;
    for (const QString &entry : entries) {
        if (!isProgramFileEntry(entry))
            return QStringLiteral("the entry %1 lies outside the program files").arg(entry);
        main = main || (packagerulesTrimmed(entry) == packageMainProgram() && !entry.endsWith(QLatin1Char('/')));
    }
    if (!main)
        return QStringLiteral("the package holds no %1").arg(packageMainProgram());
    return QString();
}

} // namespace zt
