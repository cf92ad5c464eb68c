/*
 * Keeps one non-owning pointer to the installed host; a host being destroyed clears it if it is
 * still the installed one.
 */
#include "scene/pageshowhost.h"

namespace zt {

namespace {

PageShowHost *pageshowhostInstalled = nullptr;

} // namespace

PageShowHost::~PageShowHost()
{
    if (pageshowhostInstalled == this)
        pageshowhostInstalled = nullptr;
}

PageShowHost *pageShowHost()
{
    return pageshowhostInstalled;
}

void setPageShowHost(PageShowHost *host)
{
    pageshowhostInstalled = host;
}

} // namespace zt
