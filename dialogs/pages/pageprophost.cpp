/*
 * Keeps the one installed host without owning it; a host that is destroyed while installed removes
 * itself, so pagePropHost() then returns null.
 */
#include "dialogs/pages/pageprophost.h"

namespace zt {

namespace {
PagePropHost *pageprophostCurrent = nullptr;
}

PagePropHost::~PagePropHost()
{
    if (pageprophostCurrent == this)
        pageprophostCurrent = nullptr;
}

void setPagePropHost(PagePropHost *host)
{
    pageprophostCurrent = host;
}

PagePropHost *pagePropHost()
{
    return pageprophostCurrent;
}

} // namespace zt
