#include "common/files/fileaccessreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zt {

QString fileAccessReport(const QString &path)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("QObject", text); };
    QString s = tr("Soubor ") + QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1String("\" ");
    QFile f(path);
    if (!f.exists())
        return s + tr("neexistuje.");
    s += tr("má přístupová práva 0x%1").arg(QString::number(uint(f.permissions()), 16));
    if (!f.open(QIODevice::ReadOnly))
        return s + tr(" a nelze jej otevřít pro čtení.");
    f.close();
    // Opening for writing does not truncate: nothing of the file changes.
    if (f.open(QIODevice::ReadWrite)) {
        f.close();
        return s + tr(" a lze jej otevřít pro čtení i pro zápis.");
    }
    return s + tr(", lze jej otevřít pro čtení ale nelze jej otevřít pro zápis.");
}

} // namespace zt
