#include "config/userdisplayname.h"

namespace zt {

namespace {
UserDisplayNameProvider &userdisplaynameProvider()
{
    static UserDisplayNameProvider provider;
    return provider;
}
} // namespace

QString userDisplayName(const CurrentLogin &record)
{
    const UserDisplayNameProvider &provider = userdisplaynameProvider();
    if (provider) {
        QString name = provider(record);
        if (!name.isEmpty())
            return name;
    }
    return record.login;
}

void setUserDisplayNameProvider(UserDisplayNameProvider provider)
{
    userdisplaynameProvider() = std::move(provider);
}

UserDisplayNameProvider userDisplayNameProvider()
{
    return userdisplaynameProvider();
}

} // namespace zt
