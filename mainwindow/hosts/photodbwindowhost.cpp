/*
 * Ties the photo database search to the main window. The configured address decides in the
 * constructor whether the two insert commands are offered; triggering one runs the search as a
 * modal dialog, which then comes back to this object, installed as the global host, to show
 * pictures, ask for the display mode and insert through PanelHost.
 */
#include "mainwindow/hosts/photodbwindowhost.h"

#include "common/dialogs/modaldialogs.h"
#include "config/iniconfig.h"
#include "dialogs/photodb/searchdialog.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/detail/pixmapdetail.h"

#include <QAction>
#include <QMainWindow>
#include <memory>

namespace zt {

// The display-mode question of the picture insertion (insert/pictures.cpp).
int askImageDisplayMode(QWidget *parent);

QString photodbBaseAddress()
{
    QString host = iniValue(QStringLiteral("photodbHost")).trimmed();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host.isEmpty() ? QString() : QStringLiteral("https://") + host;
}

MainWindowPhotodbHost::MainWindowPhotodbHost(PanelHost *window, QAction *insertImage, QAction *insertVideo)
    : QObject(window->mainWindow()), m_window(window)
{
    setPhotodbWindowHost(this);
    const bool offered = !photodbBaseAddress().isEmpty();
    // Decided once, at construction; a key filled in later neither shows nor connects the commands
    // until a new host is made.
    for (QAction *action : {insertImage, insertVideo}) {
        action->setEnabled(offered);
        action->setVisible(offered);
        if (offered)
            connect(action, &QAction::triggered, this, &MainWindowPhotodbHost::openSearch);
    }
}

MainWindowPhotodbHost::~MainWindowPhotodbHost()
{
    if (photodbWindowHost() == this)
        setPhotodbWindowHost(nullptr);
}

void MainWindowPhotodbHost::openSearch()
{
    const QString base = photodbBaseAddress();
    if (base.isEmpty())
        return;
    std::unique_ptr<PhotodbSearchDialog> dialog(new PhotodbSearchDialog(base, dialogParentWindow()));
    dialog->setObjectName(QStringLiteral("PhotodbSearchDialog"));
    execModalDialog(dialog.get());
}

void MainWindowPhotodbHost::showPicture(QWidget *, const QPixmap &pixmap, const QString &title)
{
    std::unique_ptr<ShowPixmapDetail> window(new ShowPixmapDetail(pixmap));
    window->setWindowTitle(title);
    execModalDialog(window.get());
}

int MainWindowPhotodbHost::askDisplayMode(QWidget *parent)
{
    return askImageDisplayMode(parent);
}

bool MainWindowPhotodbHost::insertImageAtCenter(QWidget *parent, int displayMode, const QImage &image,
                                                const QString &src, const QString &name)
{
    return m_window->insertImageItemAtCenter(parent, displayMode, image, src, QString(), name) != nullptr;
}

} // namespace zt
