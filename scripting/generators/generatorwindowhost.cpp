#include "scripting/generators/generatorwindowhost.h"

#include <QToolButton>

namespace zt {

namespace {
GeneratorWindowHost *generatorwindowhostInstalled = nullptr;
}

GeneratorWindowHost::~GeneratorWindowHost() = default;

void setGeneratorWindowHost(GeneratorWindowHost *host)
{
    generatorwindowhostInstalled = host;
}

GeneratorWindowHost *generatorWindowHost()
{
    return generatorwindowhostInstalled;
}

void setupGeneratorKeybButton(QToolButton *button)
{
    if (!button)
        return;
    GeneratorWindowHost *host = generatorWindowHost();
    if (!host || !host->setupFloatKeybButton(button, false))
        button->hide();
}

} // namespace zt
