#pragma once
// The help page of a dialog. The dialog's event() hands every event to
// handleEvent first: F1 and what's-this queries open the page, and the title
// bar's "?" never leaves the cursor in what's-this mode. The dialog then handles
// the event as usual, whatever the answer.

#include <QString>

class QEvent;

namespace zt {

class HelpPageFilter {
public:
    // page: "pages/<file>.html", optionally "#" and an anchor; empty for none.
    explicit HelpPageFilter(const QString &page = QString());

    // F1 or a what's-this query: with a page, shows it (requestHelpPage) and answers
    // false; without one, shows nothing and answers true, so that the dialog may
    // pick a page itself. Entering what's-this mode is left at once. Anything else
    // answers false.
    bool handleEvent(QEvent *event);

    const QString &page() const { return helpPage; }

private:
    QString helpPage;
};

} // namespace zt
