/*
 * Runs the title test manager and the submit-test dialog modally, and renders single pages
 * off-screen for previews. While the manager runs, a host object registered for the tests' windows
 * passes its requests on to the UtilityHost and shows page previews made by pagePreviewPixmap. The
 * earlier host is put back when that object leaves its scope. Without a current document the two
 * commands do nothing and the preview is a null pixmap.
 */
#include "mainwindow/utilities/utilitycommands.h"

#include "assessment/submit/submittest.h"
#include "assessment/testpages/testswindowhost.h"
#include "assessment/testpages/titletestman.h"
#include "common/dialogs/modaldialogs.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/detail/pixmapdetail.h"
#include "mainwindow/previews/pages/preview.h"
#include "mainwindow/utilities/utilityhost.h"
#include "scene/freehand/freehandview.h"
#include "scene/scrivoscene.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

namespace zt {

namespace {

// The title test manager's needs, served while the manager runs.
class TestmanagerHost : public TestsWindowHost {
public:
    // The host in force is remembered in the initialiser list, before the body registers this one;
    // the other way round the destructor would put back itself.
    explicit TestmanagerHost(UtilityHost *host)
        : m_host(host), m_previous(testsWindowHost())
    {
        setTestsWindowHost(this);
    }
    ~TestmanagerHost() override { setTestsWindowHost(m_previous); }

    bool gotoPageById(int pageId) override { return m_host->gotoPageById(pageId); }
    void showPagePreview(int pageId, const QString &title) override
    {
        std::unique_ptr<ShowPixmapDetail> window(new ShowPixmapDetail(UtilityCommands::pagePreviewPixmap(pageId)));
        window->setWindowTitle(title);
        execModalDialog(window.get());
    }
    bool insertSubPage() override { return m_host->insertSubPage(); }
    void queuePublishedTests() override
    {
        // The command of the assigned tests' web panel, once the window has it.
        QWidget *window = m_host->window();
        // The slot is looked up by its signature first, so a window without it is left alone. The
        // queued call runs from the event loop, after the manager's own handler has returned.
        if (window->metaObject()->indexOfSlot("on_actionPubTestMan_triggered()") >= 0)
            QMetaObject::invokeMethod(window, "on_actionPubTestMan_triggered", Qt::QueuedConnection);
    }

private:
    UtilityHost *m_host;
    TestsWindowHost *m_previous;
};

} // namespace

void UtilityCommands::titleTestMan()
{
    if (!currentDocument())
        return;
    // Declared before the manager, so it is destroyed after it and still answers during the
    // manager's destructor.
    TestmanagerHost host(m_host.get());
    TitleTestMan manager(dialogParentWindow());
    execModalDialog(&manager);
}

void UtilityCommands::genSubmitTest()
{
    if (!currentDocument())
        return;
    SubmitTest dialog(false);
    execModalDialog(&dialog);
}

QPixmap UtilityCommands::pagePreviewPixmap(int pageId)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return QPixmap();
    const QSize page = document->pageSize(pageId);
    if (page.isEmpty())
        return QPixmap();
    FreeHandView view;
    // The scene is declared after the view it points to, so it is destroyed first.
    ScrivoScene scene(&view, page.width(), page.height(), nullptr, nullptr, 0, QString(), 50);
    view.setScene(&scene);
    PagePreview::loadPageForThumbnail(&scene, pageId);
    QImage image(page, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read for scaling.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(page)), QRectF(QPointF(0, 0), QSizeF(page)));
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    const QSize fit = screen ? screen->availableGeometry().size() : page;
    // The page's proportions are kept: 1000 x 2000 on a free area of 1920 x 1080 becomes 540 x
    // 1080. Smaller pages are enlarged in the same way.
    return QPixmap::fromImage(image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace zt
