#include "mainwindow/mainwindow.h"

#include "assessment/submit/submittest.h"
#include "assessment/testpages/testswindowhost.h"
#include "assessment/testpages/titletestman.h"
#include "common/dialogs/modaldialogs.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/detail/pixmapdetail.h"
#include "mainwindow/previews/pages/preview.h"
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
    explicit TestmanagerHost(MainWindow *window)
        : m_window(window), m_previous(testsWindowHost())
    {
        setTestsWindowHost(this);
    }
    ~TestmanagerHost() override { setTestsWindowHost(m_previous); }

    bool gotoPageById(int pageId) override { return m_window->gotoPageById(pageId); }
    void showPagePreview(int pageId, const QString &title) override
    {
        std::unique_ptr<ShowPixmapDetail> window(new ShowPixmapDetail(m_window->pagePreviewPixmap(pageId)));
        window->setWindowTitle(title);
        execModalDialog(window.get());
    }
    bool insertSubPage() override { return m_window->insertSubPage(); }
    void queuePublishedTests() override
    {
        // The command of the assigned tests' web panel, once the window has it.
        if (m_window->metaObject()->indexOfSlot("on_actionPubTestMan_triggered()") >= 0)
            QMetaObject::invokeMethod(m_window, "on_actionPubTestMan_triggered", Qt::QueuedConnection);
    }

private:
    MainWindow *m_window;
    TestsWindowHost *m_previous;
};

} // namespace

void MainWindow::on_actionTitleTestMan_triggered()
{
    if (!currentDocument())
        return;
    TestmanagerHost host(this);
    TitleTestMan manager(dialogParentWindow());
    execModalDialog(&manager);
}

void MainWindow::on_actionGenSubmitTest_triggered()
{
    if (!currentDocument())
        return;
    SubmitTest dialog(false);
    execModalDialog(&dialog);
}

QPixmap MainWindow::pagePreviewPixmap(int pageId)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return QPixmap();
    const QSize page = document->pageSize(pageId);
    if (page.isEmpty())
        return QPixmap();
    FreeHandView view;
    ScrivoScene scene(&view, page.width(), page.height(), nullptr, nullptr, 0, QString(), 50);
    view.setScene(&scene);
    PagePreview::loadPageForThumbnail(&scene, pageId);
    QImage image(page, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(page)), QRectF(QPointF(0, 0), QSizeF(page)));
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    const QSize fit = screen ? screen->availableGeometry().size() : page;
    return QPixmap::fromImage(image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace zt
