#pragma once
// What the title test manager needs of the main window above it: showing a
// page, a page's preview rendered off-screen in a picture window, a new
// sub-page for a new test, and the assigned tests' web panel. The main window installs its host while the
// manager runs; tests install a recorder.

#include <QString>

namespace zt {

class TestsWindowHost {
public:
    virtual ~TestsWindowHost();
    // Shows the page; false when it cannot be shown.
    virtual bool gotoPageById(int pageId) = 0;
    // The page rendered to fit the screen, shown modally in a picture window
    // with the title.
    virtual void showPagePreview(int pageId, const QString &title) = 0;
    // A new sub-page under the page marked in the page list, made the current
    // page; false (with the window's message) when none is made.
    virtual bool insertSubPage() = 0;
    // Queues the window's command that shows the tests assigned to the
    // teacher's groups (it runs once the manager has closed).
    virtual void queuePublishedTests() = 0;
};

void setTestsWindowHost(TestsWindowHost *host);
TestsWindowHost *testsWindowHost();

} // namespace zt
