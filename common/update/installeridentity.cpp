#include "common/update/installeridentity.h"

#include "common/tables/constanttables.h"
#include "common/update/utf8key.h"

#include <QFile>

#include <sys/stat.h>

namespace zt {

namespace {

// A positive decimal made of digits only.
bool installeridentityPositive(const QStringRef &text, qint64 &value)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v <= 0)
        return false;
    value = v;
    return true;
}

} // namespace

QByteArray updateRunSharedMemoryKey(qint64 time, qint64 size)
{
    return utf8Key(QStringLiteral("ztrunupdate8166112825") + QString::number(time) + QLatin1Char('i')
                   + QString::number(size));
}

QString helperFolderName(qint64 time, qint64 size)
{
    return updateTempPrefix + QString::number(time) + QLatin1Char('_') + QString::number(size);
}

bool parseHelperFolderName(const QString &name, qint64 &time, qint64 &size)
{
    if (!name.startsWith(updateTempPrefix, Qt::CaseSensitive))
        return false;
    const int start = updateTempPrefix.size();
    const int cut = name.indexOf(QLatin1Char('_'), start);
    if (cut <= start)
        return false;
    qint64 t = 0;
    qint64 s = 0;
    if (!installeridentityPositive(name.midRef(start, cut - start), t)
        || !installeridentityPositive(name.midRef(cut + 1), s))
        return false;
    time = t;
    size = s;
    return true;
}

bool readInstallerIdentity(const QString &path, qint64 &time, qint64 &size)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    time = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    size = qint64(st.st_size);
    return true;
}

} // namespace zt
