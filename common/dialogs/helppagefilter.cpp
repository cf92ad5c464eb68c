/*
 * Turns F1 and what's-this queries that reach a dialog into a request for its help page, and
 * cancels what's-this mode on entry.
 */
#include "common/dialogs/helppagefilter.h"

#include "common/dialogs/helppagehook.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWhatsThis>

namespace zt {

HelpPageFilter::HelpPageFilter(const QString &page) : helpPage(page) {}

bool HelpPageFilter::handleEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnterWhatsThisMode:
        QWhatsThis::leaveWhatsThisMode();
        return false;
    case QEvent::KeyPress:
        // Other keys answer false, which leaves the dialog's own handling untouched.
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1)
            return false;
        break;
    case QEvent::QueryWhatsThis:
        break;
    default:
        return false;
    }
    if (helpPage.isEmpty())
        return true;
    requestHelpPage(helpPage);
    return false;
}

} // namespace zt
