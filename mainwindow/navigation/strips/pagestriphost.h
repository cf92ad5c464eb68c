#pragma once
// What the page strips ask of the rest of the program: whether this process
// was started for a hand-over (and the page list it was handed), reporting a
// page back to the parent process, opening another document in a separate
// process, telling the preview dock that the pages or the current page
// changed, and who is signed in. The window's answers are the default; tests
// install a recorder while it lives.

#include <QByteArray>
#include <QString>

namespace zt {

class PageStripHost {
public:
    PageStripHost() = default;
    virtual ~PageStripHost();
    PageStripHost(const PageStripHost &) = delete;
    PageStripHost &operator=(const PageStripHost &) = delete;

    virtual bool hasHandOverMemory();
    virtual QString handOverPageList();
    virtual void sendPageToParent(int pageNumber);
    // path: the document's file, "#" and the printed page number.
    virtual void openDocumentInSeparateProcess(const QString &path, int flag, const QByteArray &extra);
    // The preview dock's page list and its current page (nothing while no dock is open).
    virtual void refreshPages();
    virtual void actPageChanged();
    virtual QString userLogin();
};

// The installed host, or the window's default one.
PageStripHost *pageStripHost();
// Installs a host (not owned); null brings back the default.
void setPageStripHost(PageStripHost *host);

} // namespace zt
