#pragma once
// What the title test manager needs of the main window above it: showing a
// page, and a page's preview rendered off-screen in a picture window. The main
// window installs its host at start-up; tests install a recorder.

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
};

void setTestsWindowHost(TestsWindowHost *host);
TestsWindowHost *testsWindowHost();

} // namespace zt
