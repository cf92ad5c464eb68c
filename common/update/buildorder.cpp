#include "common/update/buildorder.h"

namespace zt {

QString cutBuildText(const QString &build)
{
    const int blank = build.indexOf(QLatin1Char(' '));
    return blank < 0 ? build : build.left(blank);
}

bool isNewerBuild(const QString &reported, const QString &own)
{
    const QString b = cutBuildText(reported);
    const QString n = cutBuildText(own);
    if (b.size() != n.size())
        return b.size() > n.size();
    return n < b;
}

} // namespace zt
