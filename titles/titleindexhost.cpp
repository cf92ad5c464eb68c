#include "titles/titleindexhost.h"

namespace zt {

namespace {
TitleIndexHost *titleindexhostInstalled = nullptr;
}

TitleIndexHost::~TitleIndexHost()
{
    if (titleindexhostInstalled == this)
        titleindexhostInstalled = nullptr;
}

bool TitleIndexHost::openTitleAtPage(QString &path, int)
{
    return openTitleFile(path, nullptr);
}

TitleIndexHost *titleIndexHost()
{
    return titleindexhostInstalled;
}

void setTitleIndexHost(TitleIndexHost *host)
{
    titleindexhostInstalled = host;
}

} // namespace zt
