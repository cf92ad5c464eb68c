#include "mainwindow/hosts/titleindexhost.h"

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/previews/previewdock.h"
#include "update/exefileupdate.h"

#include <QAction>
#include <QToolButton>

namespace zt {

MainWindowTitleIndexHost::MainWindowTitleIndexHost(MainWindow *window) : QObject(window), window(window)
{
    setTitleIndexHost(this);
}

MainWindowTitleIndexHost::~MainWindowTitleIndexHost()
{
    if (titleIndexHost() == this)
        setTitleIndexHost(nullptr);
}

bool MainWindowTitleIndexHost::openTitleFile(QString &path, bool *closedPrevious)
{
    return window->openFile(path, OpenFileOptions(), closedPrevious);
}

bool MainWindowTitleIndexHost::openTitleAtPage(QString &path, int page)
{
    // Page -1 is the title's start page.
    OpenFileOptions options;
    if (page >= 0) {
        options.page = page;
        options.pageMode = OpenAtPageOrd;
    }
    return window->openFile(path, options);
}

bool MainWindowTitleIndexHost::openTitleForUpdate(const QString &path)
{
    // Quiet: the index asks nothing more, and the open does not check for an
    // update of its own.
    QString opened = path;
    OpenFileOptions options;
    options.quiet = true;
    return window->openFile(opened, options);
}

// The trial write of the store: a title that cannot be written for any reason
// but a read-only file (a lock another program holds, a damaged file) is not
// upgraded. The document's unsaved work stays.
bool MainWindowTitleIndexHost::openDocumentDamaged()
{
    ScrivoFile *document = currentDocument();
    return document && document->isOpen() && document->isWriteBlocked();
}

int MainWindowTitleIndexHost::upgradeOpenTitle(QFile *database, TitleFilesInfo &files)
{
    return window->upgradeOpenTitle(database, files);
}

void MainWindowTitleIndexHost::reopenDocument(const QString &path, int pageId)
{
    QString opened = path;
    OpenFileOptions options;
    options.quiet = true;
    if (pageId >= 0) {
        options.page = pageId;
        options.pageMode = OpenAtPageId;
    }
    window->openFile(opened, options);
}

bool MainWindowTitleIndexHost::keepProgramUpdateDownload(QWidget *parent)
{
    // The same question as the window's own quit asks.
    ZTExeFileUpdate *exeUpdate = window->exeUpdateObject();
    if (!(exeUpdate && exeUpdate->downloadRunning()) && !window->isDownloadRunning())
        return false;
    return window->askContinueUpdateDownload(parent);
}

QString MainWindowTitleIndexHost::openDocumentPath()
{
    ScrivoFile *document = currentDocument();
    return document && document->isOpen() ? document->fileName() : QString();
}

int MainWindowTitleIndexHost::openDocumentPageId()
{
    ScrivoFile *document = currentDocument();
    return document ? document->actPageId() : -1;
}

bool MainWindowTitleIndexHost::noDocumentOpen()
{
    return isWorkDocument();
}

void MainWindowTitleIndexHost::showCurrentPage()
{
    window->showCurrentPage();
}

void MainWindowTitleIndexHost::refreshPanelsAndPreviews()
{
    window->refreshPanelsAfterPageChange();
    PreviewDock::refreshAll();
}

void MainWindowTitleIndexHost::quitProgram()
{
    window->quitFromTitleIndex();
}

void MainWindowTitleIndexHost::setupKeyboardButton(QToolButton *button, bool forced)
{
    // The button carries the command's picture and runs it; it stays enabled
    // while the on-screen keyboard command is not there yet, because a press
    // also gives the dialog's field the focus.
    QAction *keyboard = window->form()->actionLaunchFloatKeyb;
    button->setIcon(keyboard->icon());
    button->setToolTip(keyboard->toolTip());
    QObject::connect(button, &QToolButton::clicked, keyboard, &QAction::trigger, Qt::UniqueConnection);
    button->setIconSize(QSize(40, 40));
    button->setVisible(forced || isTabletOpt());
}

void MainWindowTitleIndexHost::followDialogState(bool restored)
{
    window->followDialogState(restored);
}

void MainWindowTitleIndexHost::titleIndexChanged()
{
    window->writeStateProbe();
}

bool MainWindowTitleIndexHost::isStudentUser()
{
    return window->isStudentUser();
}

} // namespace zt
