/*
 * Keeps one process-wide host pointer, null until a host is installed, and gives the dialogs their
 * message boxes and keyboard button on top of it.
 */
#include "scripting/generators/generatorwindowhost.h"

#include "common/dialogs/modaldialogs.h"

#include <QToolButton>

namespace zt {

namespace {
GeneratorWindowHost *generatorwindowhostInstalled = nullptr;
}

GeneratorWindowHost::~GeneratorWindowHost() = default;

void setGeneratorWindowHost(GeneratorWindowHost *host)
{
    // The pointer is not owned: the host must outlive its time as the installed one.
    generatorwindowhostInstalled = host;
}

GeneratorWindowHost *generatorWindowHost()
{
    return generatorwindowhostInstalled;
}

void generatorMessage(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, dialogParentWindow());
    execDialogOnStack(&box);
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
