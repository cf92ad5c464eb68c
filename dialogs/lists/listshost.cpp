/*
 * Keeps one host pointer without owning it; it is null until a host is installed.
 */
#include "dialogs/lists/listshost.h"

namespace zt {

namespace {

ListsHost *listshostInstalled = nullptr;

} // namespace

ListsHost::~ListsHost() = default;

void setListsHost(ListsHost *host)
{
    listshostInstalled = host;
}

ListsHost *listsHost()
{
    return listshostInstalled;
}

} // namespace zt
