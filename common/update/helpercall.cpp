#include "common/update/helpercall.h"

#include "buildlabel.h"

namespace zt {

QString updateHelperToken()
{
    return QStringLiteral(ZT_UPDATE_HELPER_TOKEN);
}

QStringList helperHandOverArguments(qint64 time, qint64 size, const QByteArray &md5)
{
    return {updateHelperToken(), QString::number(time), QString::number(size), QString::fromLatin1(md5)};
}

QStringList helperInstallerArguments(const QString &package, qint64 size, const QByteArray &md5,
                                     const QString &programFolder)
{
    return {updateHelperToken(), package, QString::number(size), QString::fromLatin1(md5), programFolder};
}

bool isMd5Text(const QByteArray &text)
{
    if (text.size() != 32)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace zt
