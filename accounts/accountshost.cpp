#include "accounts/accountshost.h"

namespace zt {

namespace {
AccountsHost *g_accountsHost = nullptr;
}

AccountsHost::~AccountsHost()
{
    if (g_accountsHost == this)
        g_accountsHost = nullptr;
}

void setAccountsHost(AccountsHost *host)
{
    g_accountsHost = host;
}

AccountsHost *accountsHost()
{
    return g_accountsHost;
}

} // namespace zt
