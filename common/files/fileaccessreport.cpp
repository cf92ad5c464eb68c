#include "common/files/fileaccessreport.h"

#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zt {

QString fileAccessReport(const QString &path)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("QObject", text); };
    const QString s = tr("Soubor ") + QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1String("\" ");
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return s + tr("neexistuje.");
    if (!isRegularFile(path))
        return s + (info.isDir() ? tr("je složka, ne soubor.") : tr("není obyčejný soubor (je to například roura nebo zařízení)."));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return s + tr("nelze otevřít pro čtení.");
    f.close();
    // Opening for writing does not truncate: nothing of the file changes.
    if (f.open(QIODevice::ReadWrite)) {
        f.close();
        return s + tr("lze číst i zapisovat.");
    }
    return s + tr("lze číst, ale nelze do něj zapisovat.");
}

} // namespace zt
