/*
 * Passes a page request to the installed handler or, while that is empty, to a viewer that is
 * created on first need.
 */
#include "common/dialogs/helppagehook.h"

#include "common/dialogs/helpassistant.h"

#include <QCoreApplication>

namespace zt {

namespace {

HelpPageHandler &helppagehookHandler()
{
    static HelpPageHandler handler;
    return handler;
}

HelpAssistant *helppagehookViewer = nullptr;

void helppagehookEndViewer()
{
    delete helppagehookViewer;
    helppagehookViewer = nullptr;
}

HelpAssistant &helppagehookDefaultViewer()
{
    if (!helppagehookViewer) {
        helppagehookViewer = new HelpAssistant;
        // Qt runs the post routine while the application object is destroyed; deleting the viewer
        // there ends its process while the program can still wait for it.
        qAddPostRoutine(helppagehookEndViewer);
    }
    return *helppagehookViewer;
}

} // namespace

void setHelpPageHandler(HelpPageHandler handler)
{
    helppagehookHandler() = std::move(handler);
}

void requestHelpPage(const QString &page)
{
    const HelpPageHandler &handler = helppagehookHandler();
    if (handler)
        handler(page);
    else
        helppagehookDefaultViewer().showPage(page);
}

} // namespace zt
