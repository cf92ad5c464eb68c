#include "app/iniconfig.h"

#include "app/programpaths.h"
#include "common/resourceinit.h"

#include <QFileInfo>
#include <QSettings>

namespace zt {

QString iniValue(const QString &key)
{
    QString path = iniFilePath();
    if (!QFileInfo(path).isFile()) {
        ensureResources();
        path = QStringLiteral(":/ini/zt.ini");
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("ztcfg"));
    return ini.value(key, QVariant()).toString().trimmed();
}

} // namespace zt
