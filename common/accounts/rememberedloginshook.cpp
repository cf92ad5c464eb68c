#include "common/accounts/rememberedloginshook.h"

namespace zt {

namespace {

RememberedLoginsHook &rememberedLoginsHook()
{
    static RememberedLoginsHook hook;
    return hook;
}

} // namespace

void setRememberedLoginsHook(const RememberedLoginsHook &hook)
{
    rememberedLoginsHook() = hook;
}

QList<QByteArray> rememberedLoginsNewestFirst()
{
    const RememberedLoginsHook &hook = rememberedLoginsHook();
    return hook.loginsByRecency ? hook.loginsByRecency() : QList<QByteArray>();
}

bool parseRememberedAccountValue(const QString &key, const QVariant &value, RememberedLogin &account)
{
    const RememberedLoginsHook &hook = rememberedLoginsHook();
    return hook.parse ? hook.parse(key, value, account) : false;
}

} // namespace zt
