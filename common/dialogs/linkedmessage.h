#pragma once
// The error of a download together with the HTML page that the server sent in
// place of the expected data (a proxy's page, say), so that the page can be
// shown to the user beside the message.

#include <QByteArray>
#include <QString>

class QWidget;

namespace zt {

class Browser;

struct LinkedMessage {
    QString text;
    QByteArray page; // UTF-8, or empty

    // Shows the text in a critical box; with a page the box offers "Zobrazit",
    // which shows the page in the browser window with scripts, plug-ins and
    // every request off. Nothing when the text is empty. Returns when the box
    // (and the browser window) is closed.
    void showMessageWithLink(QWidget *parent, const QString &title) const;

    // Test seam: called with each browser window made for a page, before it runs.
    static void setPageWindowHookForTest(void (*hook)(Browser *));
};

// The report a title download gives back to its caller is the same record.
using MessageWithDetail = LinkedMessage;

} // namespace zt
