#pragma once
// The one route by which dialogs ask for a help page. The main window installs
// its handler (it shows pages through its own HelpAssistant); until one is
// installed, pages go to a program-wide HelpAssistant made on first use and ended
// when the application object goes away.

#include <QString>
#include <functional>

namespace zt {

using HelpPageHandler = std::function<void(const QString &page)>;

// Installs the handler; an empty one restores the program-wide viewer.
void setHelpPageHandler(HelpPageHandler handler);

// Shows the help page through the installed handler.
void requestHelpPage(const QString &page);

} // namespace zt
