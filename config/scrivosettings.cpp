#include "config/scrivosettings.h"

#include <memory>

namespace zt {

ScrivoSettings::ScrivoSettings()
    : QSettings(QStringLiteral("Harbek"), QStringLiteral("Quorvane"))
{
}

ScrivoSettings::~ScrivoSettings() = default;

ScrivoSettings *createSettings()
{
    return new ScrivoSettings();
}

namespace {
std::unique_ptr<ScrivoSettings> &scrivosettingsInstance()
{
    static std::unique_ptr<ScrivoSettings> instance;
    return instance;
}
} // namespace

ScrivoSettings *settings()
{
    auto &inst = scrivosettingsInstance();
    if (!inst)
        inst.reset(createSettings());
    return inst.get();
}

void setSettings(ScrivoSettings *store)
{
    scrivosettingsInstance().reset(store);
}

} // namespace zt
