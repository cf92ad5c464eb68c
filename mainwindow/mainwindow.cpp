#include "mainwindow/mainwindow.h"
#include "mainwindow/navigation/dockedchaplabel.h"

#include "dialogs/lists/showgrouplist.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/lists/listcolours.h"
#include "mainwindow/previews/previewdock.h"

#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "net/resources/resourcesstate.h"
#include "common/pictures/picturecache.h"
#include "common/tables/constanttables.h"
#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/dialogs/helpassistant.h"
#include "common/dialogs/helppagehook.h"
#include "common/files/inifileeditor.h"
#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/savefile.h"
#include "common/geometry/snapping.h"
#include "config/buildinfo.h"
#include "config/currentlogin.h"
#include "config/debuglog.h"
#include "config/prefs.h"
#include "config/userpreftext.h"
#include "config/programpaths.h"
#include "config/scrivosettings.h"
#include "config/userpreffunctions.h"
#include "document/files/datedbackup.h"
#include "document/documenthost.h"
#include "document/scrivofile.h"
#include "mainwindow/toolbars/toolcommands.h"
#include "mainwindow/toolbars/toolcommandshost.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "mainwindow/toolbars/geomtoolbar.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/view/chapterlabel.h"
#include "mainwindow/handover/childprocesses.h"
#include "mainwindow/handover/handoverhost.h"
#include "mainwindow/view/detailwindows.h"
#include "mainwindow/view/navigation.h"
#include "mainwindow/view/dockpanels.h"
#include "mainwindow/view/pageaids.h"
#include "mainwindow/view/pageview.h"
#include "mainwindow/hosts/accountshost.h"
#include "mainwindow/hosts/servicecallshost.h"
#include "net/service/getnotelistcall.h"
#include "mainwindow/hosts/accountshost.h"
#include "mainwindow/hosts/documenthost.h"
#include "common/widgets/scrollbox.h"
#include "mainwindow/accounts/accountcommands.h"
#include "mainwindow/files/documentcopies.h"
#include "mainwindow/files/filecommands.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/generate/generatecommands.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/titles/titlecommands.h"
#include "mainwindow/update/updatecommands.h"
#include "mainwindow/utilities/utilitycommands.h"
#include "mainwindow/web/webcommands.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "mainwindow/hosts/pagehost.h"
#include "mainwindow/hosts/panelhost.h"
#include "mainwindow/hosts/scenehost.h"
#include "mainwindow/hosts/generatorhost.h"
#include "mainwindow/hosts/photodbwindowhost.h"
#include "mainwindow/hosts/titleindexhost.h"
#include "mainwindow/hosts/updatehost.h"
#include "mainwindow/hosts/nethost.h"
#include "net/media/netutils.h"
#include "common/paths/itemmediafiles.h"
#include "mainwindow/editing/editcommands.h"
#include "mainwindow/editing/editinghost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/previews/slideshow/instance.h"
#include "mainwindow/setup/testcommandchannel.h"
#include "mainwindow/setup/startuphelpers.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "platform/systemvolume.h"
#include "scene/items/ocr/textrecognition.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "titles/index/showdocindex.h"
// The title catalogue's lines of the state probe.
#include "titles/catalogue/titlecatalog.h"
#include "titles/catalogue/titlecatalogdata.h"
#include "titles/catalogue/titlecatalogview.h"
#include "titles/download/titlecatalogtitledownload.h"
#include <QProgressBar>
#include <QPushButton>
#include "update/updaterservice.h"

#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QStatusBar>
#include <QTimer>
#include <QWindowStateChangeEvent>

static void mainwindowInitResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace zt {

void ensureMainWindowResources()
{
    static const bool registered = (mainwindowInitResources(), true);
    Q_UNUSED(registered);
}

namespace {

MainWindow *mainwindowInstance = nullptr;
QPointer<QAction> mainwindowMeasureAction;
QPointer<QAction> mainwindowSnapAction;

std::function<MainWindow *()> &mainwindowFactory()
{
    static std::function<MainWindow *()> factory;
    return factory;
}

std::function<void(bool)> &mainwindowAboutRunner()
{
    static std::function<void(bool)> runner;
    return runner;
}

std::function<void(QWidget *)> &mainwindowNetConfigRunner()
{
    static std::function<void(QWidget *)> runner;
    return runner;
}

// The warning about the program path is shown once per process.
bool mainwindowPathWarningDone = false;
// A page key stepped the slide show on its shortcut override; its key press
// is then spent.
bool mainwindowSlideKeyStepped = false;

} // namespace

MainWindow::MainWindow(const QString &key, QWidget *parent) : QMainWindow(parent), handOverKey(key)
{
    ensureMainWindowResources();

    m_form = new Ui_MainWindow;
    m_form->setupUi(this);
    m_form->actionAboutZT->setIcon(QIcon(logoIcon(pendingBuildText(), latestBuildInfo())));
    // A separate document process takes its start payload first.
    attachHandOverSegment();
    applyFormStartState(*m_form, hasHandOverMemory());

    if (!mainwindowInstance) {
        mainwindowInstance = this;
        setMainWindowForDialogs(this);
    }

    offerNetworkDriveSetup();

    if (!mainwindowMeasureAction) {
        mainwindowMeasureAction = new QAction(this);
        mainwindowMeasureAction->setCheckable(true);
        mainwindowMeasureAction->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/measure.png")));
        mainwindowMeasureAction->setToolTip(tr("Novým položkám nastavovat příznak \"Měřit\""));
        mainwindowMeasureAction->setObjectName(QStringLiteral("measureNewItemsAction"));
    }
    if (!mainwindowSnapAction) {
        mainwindowSnapAction = new QAction(this);
        mainwindowSnapAction->setCheckable(true);
        mainwindowSnapAction->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/snap2point.png")));
        mainwindowSnapAction->setToolTip(tr("Přichytávat k bodům"));
        mainwindowSnapAction->setObjectName(QStringLiteral("snapToPointsAction"));
    }

    // The custom colours the colour dialog offers.
    const QColor customColours[16] = {
        QColor(Qt::white),      QColor(Qt::red),         QColor(Qt::green),       QColor(Qt::blue),
        QColor(Qt::yellow),     QColor(56, 150, 88),     QColor(Qt::cyan),        QColor(Qt::magenta),
        QColor(255, 192, 192),  QColor(255, 128, 0),     QColor(Qt::darkMagenta), QColor(Qt::darkRed),
        QColor(153, 153, 153),  QColor(51, 51, 51),      QColor(204, 204, 204),   QColor(102, 102, 102)};
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, customColours[i]);

    initHomeAndCacheFolders();
    ensureTemplatesDocument();

    syncViewActions();

    // The empty start document: no file, one page size, nothing to save.
    DocumentRecord empty(-1, QStringLiteral("New file"), QString(), 800, 600, false, false, 1, QString(),
                         QString(), QString(), QString(), QString(), QString());
    setCurrentDocument(new ScrivoFile(empty, this));

    // The page view with its page scene, in the central widget.
    m_view = (new MainWindowPageHost(this, m_form->centralWidget, m_form->actionSetPageAsExc, m_form->actionHidePage))
                 ->view();
    // The page items reach the window through its scene host.
    new MainWindowSceneHost(this);
    m_form->horizontalLayout->addWidget(m_view);
    if (auto *pageView = qobject_cast<ScrivoView *>(m_view))
        connect(pageView, &ScrivoView::resized, this, &MainWindow::viewResized);
    // The graphics and colour tool bars, and in tablet mode the tool box.
    setupToolBars();
    // The navigation panel on the bottom tool bars.
    navigPanelController = new NavigPanel(m_form->navigPanel, m_form->quickLaunchPanel, nullptr);
    navigPanelController->setChapterName(tr("Neznámá kapitola"));

    helpViewer = std::make_unique<HelpAssistant>();

    showStatusMessage(tr("Vítejte v Quorvane 3 Tavik+") + tr(", build %1").arg(buildLabel()));

    if (session.login.isEmpty() && isProcessElevated())
        ensureConfigFile();

    installEventFilter(this);
    // Pointer moves reach the window's filter (the unpinned preview dock
    // follows the right edge).
    setAttribute(Qt::WA_Hover);

    userAction = new QAction(this);
    updateUserActionText();
    userAction->setEnabled(false);
    m_form->menuBar->addSeparator();
    m_form->menuBar->addAction(userAction);

    debugLog(QStringLiteral("ZT successfully started..."));

    trustFolderForFlashPlayer(homeDocumentsPath());
    if (QDir(cacheDocumentsPath()) != QDir(homeDocumentsPath()))
        trustFolderForFlashPlayer(cacheDocumentsPath());

    if (isTabletOpt()) {
        m_form->menuBar->hide();
        m_form->menuBar->setStyleSheet(QStringLiteral("font-size: 18pt;"));
    }

    documentHostObject = new MainWindowDocumentHost(this);
    // The title index reaches the window through its host.
    new MainWindowTitleIndexHost(this);
    // The generator dialogs insert their items through theirs.
    new MainWindowGeneratorHost(this);
    // The download manager asks the window through its host.
    m_netUtils = new NetUtils(new MainWindowNetHost(this));
    // When the downloads of a folder are over, the media list shows what arrived.
    connect(m_netUtils, &NetUtils::downloadsOfSomeDocMayBeFinished, this, [this] {
        if (navigPanelController)
            navigPanelController->downloadGroupFinished();
    }, Qt::QueuedConnection);
    installProgramHooks();
    // The account chooser, the login requirement and the other processes
    // reach the session through this host.
    new MainWindowAccountsHost(this);
    // The background calls of the open title hand their results over here.
    new MainWindowServiceCallsHost(this);

    // Commands of the form whose slot the window does not carry yet stay disabled.
    disableActionsWithoutCommand(*m_form, this);
    // The photo database search, offered only when zt.ini names the database.
    new MainWindowPhotodbHost(MainWindowPanelHost::of(this), m_form->actionInsImgFromDB, m_form->actionInsVideoFromDB);
    editCommands().syncToolWindowCommands();
    // The view, panel and aid commands, the panels' visibility and their places.
    setupViewCommands();
    // In tablet mode the touch strip stands in for the graphics and colour
    // tool bars, whatever their actions say.
    if (isTabletOpt()) {
        m_form->graphicsToolBar->hide();
        m_form->colPalToolBar->hide();
    }
    offerFloatKeyboardInTabletMode();
    m_quickLaunch = std::make_unique<QuickLaunchPanel>(
        m_form->quickLaunchPanel, m_form->actionDelete, m_form->actionActualize, m_form->actionDownload,
        m_form->actionLaunchCalc, m_form->actionLaunchClock, m_form->actionLaunchFloatKeyb,
        m_form->actionShowRoulette2, m_form->actionShowMapCR, m_form->actionShowTimeLine4,
        m_form->actionShowTimeLine5, m_form->actionShowMarker, m_form->actionShowRuler,
        m_form->actionShowTrigRuler, m_form->actionShowProtractor, m_form->actionShowColPal,
        m_form->actionSearchWWW, m_form->actionGeomMode, m_form->actionSetPref);
    rebuildQuickLaunchPanel();
    setupClassroomUtilities();
    slot_unsavedChangeChanged();
    // Program tests run as root; ZT_TEST_ELEVATED=0 lets the window act as for
    // an ordinary account (the rescue of earlier data is offered only then).
    if (qEnvironmentVariable("ZT_TEST_ELEVATED") == QLatin1String("0"))
        setElevationOverrideForTest(0);
    if (TestCommandChannel *channel = TestCommandChannel::fromEnvironment(this))
        connect(channel, &TestCommandChannel::commandRun, this, [this] { writeStateProbe(); });
    // A user signed in by another process of the program is this one's too.
    readLoginState();
    // Every elevated start writes the updater service of this tree anew.
    if (isProcessElevated())
        QTimer::singleShot(500, this, &MainWindow::slot_create_service);
    // The program-update objects reach the window through its host.
    new MainWindowUpdateHost(this);
}

void MainWindow::slot_create_service()
{
    createUpdaterService();
}

MainWindow::~MainWindow()
{
    closeSlideShow();
    removeProgramHooks();
    releaseProgramUpdates();
    if (m_accountCommands)
        m_accountCommands->dropNoteListCall();
    delete m_netUtils;
    m_netUtils = nullptr;
    removeEventFilter(this);
    delete navigPanelController;
    navigPanelController = nullptr;
    m_quickLaunch.reset();
    releaseClassroomUtilities();
    dropCurrentDocument();
    helpViewer.reset();
    delete m_form;
    m_form = nullptr;
    if (mainwindowInstance == this)
        mainwindowInstance = nullptr;
}

void MainWindow::installProgramHooks()
{
    setDocumentHost(documentHostObject);
    setSnapToPointsQuery([] { return isSnapToPoints(); });
    setHelpPageHandler([this](const QString &page) { showHelpPage(page); });
    setTessdataMissingHandler([this] { return ensureOcrData(); });
    MessageBoxWithSB::setScreenWidgetLookup([] {
        MainWindow *window = existingMainWindow();
        return window ? window->view() : nullptr;
    });
    DocumentPathsHooks paths;
    paths.openDocumentFile = [] {
        ScrivoFile *document = currentDocument();
        return document && document->isOpen() ? document->fileName() : QString();
    };
    paths.openDocumentAuthor = [] {
        ScrivoFile *document = currentDocument();
        return document ? document->document().createdBy : QString();
    };
    paths.publishDocumentDir = publishDocumentDir;
    paths.releaseLocalServerSegment = dropLocalServerSegment;
    paths.clearResourceState = clearResourceState;
    setDocumentPathsHooks(paths);
    MainWindowNetHost::installItemMediaHooks(this);
    installLocalServer();
    // A damaged document offers its newest dated backup.
    ScrivoFile::setBackupLookup([](const QString &documentPath) {
        return newestDatedBackup(backupFolderBeside(documentPath), QFileInfo(documentPath).fileName());
    });
}

void MainWindow::removeProgramHooks()
{
    if (documentHost() == documentHostObject)
        setDocumentHost(nullptr);
    setSnapToPointsQuery(nullptr);
    setHelpPageHandler(nullptr);
    setTessdataMissingHandler({});
    MessageBoxWithSB::setScreenWidgetLookup(nullptr);
    setDocumentPathsHooks(DocumentPathsHooks());
    setItemMediaHooks(ItemMediaHooks());
    ScrivoFile::setBackupLookup(nullptr);
    // The server ends by itself once its segment is gone.
    setLocalServerUrlProvider(nullptr);
    dropLocalServerSegment();
}

QString MainWindow::userLogin() const
{
    return ownerOfLogin(session.login);
}

bool MainWindow::isStudentUser() const
{
    return session.role == QLatin1String("student") && !session.login.isEmpty()
           && session.login.toLower() != QLatin1String("anonymous");
}

bool MainWindow::isAnonymousLogin(const QString &login)
{
    return zt::isAnonymousLogin(login);
}

bool MainWindow::isMenuBarShown() const
{
    return m_form->menuBar->isVisible();
}

void MainWindow::setMenuBarShown(bool shown)
{
    m_form->menuBar->setVisible(shown);
}

void MainWindow::showStatusMessage(const QString &text)
{
    m_form->statusBar->showMessage(text);
}

void MainWindow::showHelpPage(const QString &page)
{
    if (helpViewer)
        helpViewer->showPage(page);
}

void MainWindow::syncFullScreenAction()
{
    if (m_childProcesses)
        m_childProcesses->forgetMinimizedFromFullScreen();
    m_form->actionFullScreen->setChecked(isFullScreen());
    if (navigPanelController)
        navigPanelController->setFullScreenIcon(isFullScreen());
}

void MainWindow::updateUserActionText()
{
    if (!userAction)
        return;
    // The session's sign-in name (what the user signs in with), else its
    // login: a new account of the external sign-in is known nowhere else yet.
    userAction->setText(session.login2.isEmpty() ? session.login : session.login2);
}

void MainWindow::syncViewActions()
{
    applyFormPreferenceChecks(*m_form);
    // The two shared actions; the window's own view toggles join them as the
    // form gains them.
    if (mainwindowMeasureAction)
        mainwindowMeasureAction->setChecked(prefs().flag(PrefMeasure));
    if (mainwindowSnapAction)
        mainwindowSnapAction->setChecked(prefs().flag(PrefSnapToPoins));
}

void MainWindow::onTabletOptChanged()
{
    if (prefs().flag(PrefTabletOpt))
        modalInformation(dialogParentWindow(), tr("Optimalizace pro tablet"),
                         tr("Byla zapnuta optimalizace pro tablet.\nPro provedení změny je třeba aplikaci restartovat."),
                         QMessageBox::Ok);
    else
        modalInformation(dialogParentWindow(), tr("Optimalizace pro desktop"),
                         tr("Byla zapnuta optimalizace pro desktop.\nPro provedení změny je třeba aplikaci restartovat."),
                         QMessageBox::Ok);
    QMetaObject::invokeMethod(this, "slot_exit", Qt::QueuedConnection, Q_ARG(int, 0));
}

void MainWindow::offerNetworkDriveSetup()
{
    if (networkDrivePromptDone)
        return;
    networkDrivePromptDone = true;
    // A program folder on the system volume counts as started from the system
    // drive; so does a process that cannot change the configuration.
    if (isOnSystemVolume(QDir::currentPath()) || updaterMode || !isProcessElevated())
        return;
    if (!canWriteFile(iniFilePath()) || prefs().flag(PrefSuppressNetConfig))
        return;
    // The prompt offers the network-installation wizard; without one there is
    // nothing to offer.
    const std::function<void(QWidget *)> &runNetConfig = mainwindowNetConfigRunner();
    if (!runNetConfig)
        return;

    QMessageBox box(QMessageBox::Question, tr("Síťová jednotka"),
                    tr("Aplikace ZT nebyla spuštěna ze systémového disku.\nPřejete si spustit průvodce pro nastavení "
                       "spouštění ZT ze síťového disku?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    auto *check = new QCheckBox(tr("Tuto výzvu již příště nezobrazovat"), &box);
    box.setCheckBox(check);
    const int answer = execDialogOnStack(&box);
    if (answer == QMessageBox::Yes) {
        runNetConfig(this);
    } else if (check->isChecked()) {
        prefs().setFlag(PrefSuppressNetConfig, true);
        IniFileEditor editor;
        if (editor.setValue(QString(), QStringLiteral("suppressNetConfig"), true) == 0)
            editor.writeValue(QStringLiteral("1"), false);
    }
}

QPixmap MainWindow::logoIcon(const QString &pendingBuild, const QString &latestBuild)
{
    QPixmap icon(106, 106);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    const QPixmap logo(pendingBuild.isEmpty() ? QStringLiteral(":/general/resources/images/logo.png")
                                              : QStringLiteral(":/general/resources/images/logo_warn.png"));
    painter.drawPixmap((106 - logo.width()) / 2, (106 - logo.height()) / 2, logo);

    const QString own = buildLabel().section(QLatin1Char(' '), 0, 0);
    QColor colour = Qt::gray;
    if (pendingBuild.isEmpty() && !latestBuild.isEmpty()) {
        // The latest build text is the number followed by "#" and more.
        QString latest = latestBuild.section(QLatin1Char(' '), 0, 0);
        latest = latest.section(QLatin1Char('#'), 0, 0);
        const bool older = own.length() < latest.length() || (own.length() == latest.length() && own < latest);
        colour = older ? QColor(Qt::red) : QColor(Qt::green);
    }
    painter.setFont(QFont(QStringLiteral("Arial"), 20));
    painter.setPen(colour);
    painter.drawText(QRect(QPoint(0, 86), QPoint(105, 105)), Qt::AlignCenter, own);
    return icon;
}

namespace {
// Set once a program test asked for the picture counts in the state probe.
bool mainwindowProbePictureCounts = false;
} // namespace

void MainWindow::probePictureCounts()
{
    mainwindowProbePictureCounts = true;
    writeStateProbe();
}

namespace {
// The open title catalogue for the state probe: per record its path, whether
// it is hidden, its state, the text of its action button, the text of its
// action cell, the state word and progress text of its running download, and
// where the cell and the pause button lie on the screen ("x,y,w,h").
QString mainwindowCatalogueProbe()
{
    TitleCatalog *catalogue = currentTitleCatalog;
    if (!catalogue || !catalogue->isVisible() || !catalogue->view())
        return QStringLiteral("catalogue=\n");
    const auto place = [](const QRect &r) {
        return QStringList{QString::number(r.x()), QString::number(r.y()), QString::number(r.width()),
                           QString::number(r.height())}
            .join(QLatin1Char(','));
    };
    TitleCatalogTV *view = catalogue->view();
    QString text = QStringLiteral("catalogue=1\n");
    for (int k = 0; k < catalogue->recordCount(); ++k) {
        const TitleCatalogData *record = catalogue->record(k);
        const QModelIndex cell = view->model()->index(4 * k + 1, 7);
        QPushButton *button = catalogue->rowButton(k);
        CellButton *hitArea = nullptr;
        TitleCatalogTitleDownload *download = catalogue->runningDownloadOfRow(k, &hitArea);
        QString progress;
        QString state = QStringLiteral("-");
        if (download) {
            state = QString::number(download->state(), 16);
            QProgressBar bar;
            bar.setRange(0, 2147483647);
            bar.setTextVisible(true);
            download->updateProgressBar(&bar);
            progress = bar.text();
        }
        const QRect shown = view->visualRect(cell);
        const QRect cellRect(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
        QRect pause;
        if (download && hitArea && hitArea->left < 1000000000)
            pause = QRect(cellRect.left() + hitArea->left, cellRect.top() + hitArea->top,
                          cellRect.width() - hitArea->left - hitArea->right + 1,
                          cellRect.height() - hitArea->top - hitArea->bottom);
        text += QStringLiteral("catalogueRow") + QString::number(k) + QLatin1Char('=')
                + QStringList{record->path, view->isRowHidden(4 * k + 1) ? QStringLiteral("1") : QStringLiteral("0"),
                              QString::number(record->state), button ? button->text().trimmed() : QString(),
                              cell.data().toString(), state, progress, place(cellRect), place(pause)}
                      .join(QLatin1Char('|'))
                + QLatin1Char('\n');
    }
    text += QStringLiteral("catalogueRows=") + QString::number(catalogue->recordCount()) + QLatin1Char('\n');
    return text;
}
} // namespace

void MainWindow::writeStateProbe()
{
    const QString probe = qEnvironmentVariable("ZT_STATE_PROBE");
    if (probe.isEmpty() || startOpening)
        return;
    ScrivoFile *document = currentDocument();
    QString state = QStringLiteral("normal");
    // A window minimised from maximised keeps its maximised flag beside.
    if (isMinimized())
        state = QStringLiteral("minimized");
    else if (isFullScreen())
        state = QStringLiteral("fullscreen");
    else if (isMaximized())
        state = QStringLiteral("maximized");
    QString text;
    text += QStringLiteral("title=") + windowTitle() + QLatin1Char('\n');
    text += QStringLiteral("document=") + (document && document->isOpen() ? document->fileName() : QString())
            + QLatin1Char('\n');
    text += QStringLiteral("pageOrd=") + QString::number(document ? document->actPageOrd() : -1) + QLatin1Char('\n');
    text += QStringLiteral("pageCount=") + QString::number(document ? document->pageCount() : 0) + QLatin1Char('\n');
    QString chapterLabel;
    if (document && document->isOpen() && document->currentChapterLabel(chapterLabel))
        text += QStringLiteral("chapterLabel=") + chapterLabel + QLatin1Char('\n');
    text += QStringLiteral("windowState=") + state + QLatin1Char('\n');
    // The window's inside on the screen: x, y, width, height.
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    text += QStringLiteral("windowRect=%1,%2,%3,%4\n").arg(corner.x()).arg(corner.y()).arg(width()).arg(height());
    text += QStringLiteral("startDone=") + QString::number(startDone ? 1 : 0) + QLatin1Char('\n');
    // Separate document processes: the children started here, and whether
    // this window is one.
    text += QStringLiteral("childProcesses=") + QString::number(childProcessCount()) + QLatin1Char('\n');
    text += QStringLiteral("handOver=") + QString::number(hasHandOverMemory() ? 1 : 0) + QLatin1Char('\n');
    // The signed-in user: login, role, the user action's text, the role icon
    // and the users' layer entries.
    text += QStringLiteral("user=") + session.login + QLatin1Char('\n');
    text += QStringLiteral("userRole=") + session.role + QLatin1Char('\n');
    text += QStringLiteral("userText=") + (userAction ? userAction->text() : QString()) + QLatin1Char('\n');
    text += QStringLiteral("userIcon=") + m_form->actionUserMenu->property("iconPath").toString() + QLatin1Char('\n');
    QStringList layerLogins;
    for (QAction *entry : userLayerEntries())
        if (!entry->isSeparator())
            layerLogins.append(entry->property("u").toString());
    text += QStringLiteral("userLayers=") + layerLogins.join(QLatin1Char(',')) + QLatin1Char('\n');
    text += QStringLiteral("shownPage=") + QString::number(m_shownPageId) + QLatin1Char('\n');
    text += QStringLiteral("pageShows=") + QString::number(m_pageShows) + QLatin1Char('\n');
    text += QStringLiteral("statusText=") + m_form->statusBar->currentMessage() + QLatin1Char('\n');
    // The title-update state of the document and the quick-launch panel's
    // update button: shown, enabled.
    text += QStringLiteral("titleUpdate=") + QString::number(document ? document->titleUpdateState : 0)
            + QLatin1Char('/') + QString::number(m_quickLaunch && m_quickLaunch->updateActionShown() ? 1 : 0)
            + QLatin1Char('/') + QString::number(m_form->actionActualize->isEnabled() ? 1 : 0) + QLatin1Char('\n');
    // 1 while what follows an opening in the background has yet to end.
    text += QStringLiteral("openingWork=") + QString::number(openingWorkPending() ? 1 : 0) + QLatin1Char('\n');
    // "off" while the commands that write are held back for want of a document.
    text += QStringLiteral("writeCommands=")
            + (fileCommands().writeCommandsHeld() ? QStringLiteral("off") : QStringLiteral("on"))
            + QLatin1Char('\n');
    if (auto *pageHost = findChild<MainWindowPageHost *>())
        text += pageHost->probeLine();
    if (ScrivoScene *scene = pageScene())
        text += scene->aidsProbeText();
    if (auto *channel = findChild<TestCommandChannel *>()) {
        text += QStringLiteral("commandsRun=") + QString::number(channel->commandsRun()) + QLatin1Char('\n');
        text += QStringLiteral("loopStalls=") + QString::number(channel->eventLoopStalls()) + QLatin1Char('\n');
    }
    text += toolBarsProbeText();
    if (m_quickLaunch)
        text += m_quickLaunch->probeText();
    text += QStringLiteral("utilityWindows=") + utilityWindowsProbe() + QLatin1Char('\n');
    text += classroomToolsProbe();
    text += dockProbeLine();
    text += gridProbeLine();
    if (mainwindowProbePictureCounts)
        text += QStringLiteral("pictureCache=") + PictureCache::instance().countLines().join(QLatin1Char(','))
                + QLatin1Char('\n');
    if (navigPanelController)
        text += navigPanelController->probeText();
    if (m_groupList)
        text += m_groupList->probeText();
    // The chapter name the navigation panel shows.
    if (auto *chapter = m_form->navigPanel->findChild<QLabelDotDotDot *>(QStringLiteral("chapterLabel")))
        text += QStringLiteral("chapterName=") + chapter->fullText() + QLatin1Char('\n');
    {
        // The media lists: the panel's, the object search and the text search.
        QStringList lists;
        if (navigPanelController && navigPanelController->mediaList())
            lists << QStringLiteral("panel:") + navigPanelController->mediaList()->probeText();
        if (ShowMediaList *objects = objectSearchWindow())
            lists << QStringLiteral("objects:") + objects->probeText();
        if (ShowMediaList *text = textSearchWindow())
            lists << QStringLiteral("text:") + text->probeText();
        text += QStringLiteral("mediaLists=") + lists.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    text += PreviewDock::probeText();
    if (ShowDocIndex *index = ShowDocIndex::instance())
        text += index->probeText();
    text += mainwindowCatalogueProbe();
    saveFileWhole(probe, text.toUtf8());
}

void MainWindow::on_actionAbout_triggered()
{
    if (const auto &runner = mainwindowAboutRunner())
        runner(false);
}

void MainWindow::on_actionAboutZT_triggered()
{
    // A newer build is offered first; the box stays closed once an update
    // was started or the teacher chose to quit for one.
    if (compareBuildWithLatest(false) == 1)
        return;
    if (const auto &runner = mainwindowAboutRunner())
        runner(false);
}

void MainWindow::slot_aboutActualisation()
{
    if (const auto &runner = mainwindowAboutRunner())
        runner(true);
}

void MainWindow::on_actionFullScreen_triggered()
{
    if (isFullScreen())
        showMaximized();
    else
        setWindowState(windowState() | Qt::WindowFullScreen);
    syncFullScreenAction();
    waitMs(200);
    fitPageToView();
}

void MainWindow::on_actionQuit_triggered()
{
    close();
}

void MainWindow::slot_exit(int mode)
{
    if (quitApplication(mode))
        exitApplication(0);
}

QMenu *MainWindow::createPopupMenu()
{
    return nullptr;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::Close:
            // While a modal window runs, only the topmost one is asked to close.
            if (!OpenWindowStack.isEmpty()) {
                event->ignore();
                QMetaObject::invokeMethod(OpenWindowStack.last(), "close", Qt::QueuedConnection);
                return true;
            }
            break;
        case QEvent::WindowActivate:
            // Marks the click that activated the window until the next pass
            // of the event loop: a zoom or undo it runs acts on the detail
            // window the user worked in.
            windowActivated = true;
            QMetaObject::invokeMethod(this, "slot_windowRecentlyActivated", Qt::QueuedConnection);
            if (DockedChapLabel *label = dockedChapLabel())
                label->show();
            break;
        case QEvent::WindowDeactivate:
            if (DockedChapLabel *label = dockedChapLabel())
                label->hide();
            break;
        case QEvent::HoverMove:
            followPointerAtRightEdge(static_cast<QHoverEvent *>(event)->pos());
            break;
        case QEvent::ShortcutOverride:
            // Escape while a slide show exists returns the navigation panel to
            // its working buttons; the select tool's shortcut does not run.
            if (navigPanelController && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
                && SlideShowInstance::exists()) {
                event->accept();
                navigPanelController->restoreButtons();
                return true;
            }
            // The page keys step through the slides wherever the keyboard is
            // (the media tab's table would scroll with them otherwise). The
            // key press that follows has been handled then.
            if (const int key = static_cast<QKeyEvent *>(event)->key();
                key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
                mainwindowSlideKeyStepped = false;
                if (SlideShowInstance::exists()) {
                    event->accept();
                    if (key == Qt::Key_PageUp)
                        slideShowPrev();
                    else
                        slideShowNext();
                    mainwindowSlideKeyStepped = true;
                    return true;
                }
            }
            break;
        case QEvent::KeyPress: {
            // Page keys turn pages once the key event has been handled.
            const auto *keyEvent = static_cast<QKeyEvent *>(event);
            const int key = keyEvent->key();
            if (navigPanelController && key == Qt::Key_Backtab
                && (keyEvent->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier
                                             | Qt::MetaModifier))
                       == (Qt::ControlModifier | Qt::ShiftModifier)) {
                navigPanelController->togglePanelFreeMode();
                return true;
            }
            if (navigPanelController && key == Qt::Key_Escape && SlideShowInstance::exists()) {
                navigPanelController->restoreButtons();
                return true;
            }
            if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
                // During a slide show the page keys step through the slides.
                if (mainwindowSlideKeyStepped) {
                    mainwindowSlideKeyStepped = false;
                    return true;
                }
                if (SlideShowInstance::exists()) {
                    if (key == Qt::Key_PageUp)
                        slideShowPrev();
                    else
                        slideShowNext();
                    return true;
                }
                QMetaObject::invokeMethod(this, key == Qt::Key_PageUp ? "on_actionPrevPage_triggered"
                                                                      : "on_actionNextPage_triggered",
                                          Qt::QueuedConnection);
                return true;
            }
            break;
        }
        case QEvent::WindowStateChange:
            // Restoring the main window brings a running modal window back with it.
            if (!(windowState() & Qt::WindowMinimized) && !OpenWindowStack.isEmpty()) {
                QWidget *top = OpenWindowStack.last();
                if (top && top->isVisible()) {
                    const bool wasMaximized = top->isMaximized();
                    top->showMaximized();
                    if (!wasMaximized)
                        top->showNormal();
                }
            }
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (navigPanelController && !isTabletOpt())
        navigPanelController->slot_windowResized(width());
    // With the list buttons shown or hidden, the quick-launch panel sees
    // whether the bottom line still gives the page strips both their arrows.
    if (m_quickLaunch)
        m_quickLaunch->fitLine();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (quitApplication(0)) {
        // Not a handler of the dock: it can go at once.
        delete PreviewDock::instance();
        event->accept();
    } else
        event->ignore();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (navigPanelController && isTabletOpt())
        navigPanelController->slot_screenResized(QApplication::desktop()->screenNumber(this));
    if (mainwindowPathWarningDone)
        return;
    mainwindowPathWarningDone = true;
    // External players need a program path of the local kind; here that is any
    // absolute path of one leading "/" (what a drive letter is on Windows). A
    // program folder given as a share path ("//server/share" or "\\server\share")
    // gets the warning.
    const QString folder = programFolder();
    if (!isShareFolderPath(folder))
        return;
    if (prefs().flag(PrefSuppressUNCPathWarning))
        return;
    bool checked = false;
    MessageBoxWithCheckBox::warning(
        &checked, tr("Toto varování už nezobrazovat."), nullptr, tr("Varování"),
        tr("Aplikace je spuštěna z cesty %1,\nkterá nezačíná písmenem a dvojtečkou.\nFungování externích přehrávačů "
           "může být omezeno.")
            .arg(folder),
        QMessageBox::Ok);
    if (checked)
        prefs().setFlag(PrefSuppressUNCPathWarning, true);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    if (change->oldState() == Qt::WindowMinimized && isTabletOpt() && existingMainWindow())
        on_actionFullScreen_triggered();
}

MainWindow *mainWindowInstance()
{
    if (!mainwindowInstance && mainwindowFactory())
        mainwindowFactory()();
    return mainwindowInstance;
}

MainWindow *existingMainWindow()
{
    return mainwindowInstance;
}

void setMainWindowFactory(std::function<MainWindow *()> factory)
{
    mainwindowFactory() = std::move(factory);
}

void setAboutDialogRunner(std::function<void(bool)> runner)
{
    mainwindowAboutRunner() = std::move(runner);
}

void setNetConfigRunner(std::function<void(QWidget *)> runner)
{
    mainwindowNetConfigRunner() = std::move(runner);
}

bool isTabletOpt()
{
    return prefs().flag(PrefTabletOpt);
}

bool isDocumentEditable()
{
    ScrivoFile *document = currentDocument();
    return document && document->isOpen() && !document->readOnly;
}

void waitMs(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QAction *measureNewItemsAction()
{
    return mainwindowMeasureAction;
}

QAction *snapToPointsAction()
{
    return mainwindowSnapAction;
}

bool isMeasureNewItems()
{
    return mainwindowMeasureAction && mainwindowMeasureAction->isChecked();
}

void setMeasureNewItems(bool on)
{
    if (mainwindowMeasureAction)
        mainwindowMeasureAction->setChecked(on);
}

bool isSnapToPoints()
{
    return mainwindowSnapAction && mainwindowSnapAction->isChecked();
}

void setSnapToPoints(bool on)
{
    if (mainwindowSnapAction)
        mainwindowSnapAction->setChecked(on);
}

QColor authorRowColour(const MainWindow *window, const QString &author)
{
    return listAuthorColour(author, window ? window->userLogin() : QString());
}

void exitApplication(int status)
{
    if (MainWindow *window = existingMainWindow())
        window->releaseResources();
    QCoreApplication::exit(status);
}

// The separate document processes: the window's answer to what they ask, and
// its members that forward to them.
class MainWindowHandOverHost : public HandOverHost {
public:
    explicit MainWindowHandOverHost(MainWindow *window) : m_window(window) {}

    QString handOverKey() override { return m_window->handOverKey; }
    HandOverSegment *&ownSegment() override { return m_window->m_ownSegment; }
    QTimer *&handOverTimer() override { return m_window->m_handOverTimer; }
    LoginSession session() override { return m_window->session; }
    void setSession(const LoginSession &session) override { m_window->session = session; }
    void setMainTitlePath(const QString &path) override { m_window->setMainTitlePath(path); }
    void queuePageSwitch(int ord) override { m_window->queuePageSwitch(ord); }
    void openWorkbook(const QString &entry) override { m_window->openWorkbook(entry); }
    void syncFullScreenAction() override { m_window->syncFullScreenAction(); }

private:
    MainWindow *m_window;
};

ChildProcesses &MainWindow::childProcesses() const
{
    if (!m_childProcesses) {
        auto *window = const_cast<MainWindow *>(this);
        window->m_handOverHost = std::make_unique<MainWindowHandOverHost>(window);
        m_childProcesses = std::make_unique<ChildProcesses>(*MainWindowPanelHost::of(window), *m_handOverHost);
    }
    return *m_childProcesses;
}

QString MainWindow::handOverPageList() const { return m_childProcesses ? m_childProcesses->handOverPageList() : QString(); }
QStringList MainWindow::handOverWorkbooks() const { return childProcesses().handOverWorkbooks(); }
bool MainWindow::openedAsLinkedWorkbook() const { return m_childProcesses && m_childProcesses->openedAsLinkedWorkbook(); }
int MainWindow::childProcessCount() const { return m_childProcesses ? m_childProcesses->childProcessCount() : 0; }
void MainWindow::attachHandOverSegment() { childProcesses().attachHandOverSegment(); }
void MainWindow::startHandOverTimer() { childProcesses().startHandOverTimer(); }
void MainWindow::requestPageFromParent(int pageNumber) { childProcesses().requestPageFromParent(pageNumber); }

void MainWindow::openDocumentInSeparateProcess(const QString &path, int linked, const QByteArray &syncId)
{
    childProcesses().openDocumentInSeparateProcess(path, linked, syncId);
}

void MainWindow::killChildProcesses() { childProcesses().killChildProcesses(); }
void MainWindow::announceCurrentPage() { childProcesses().announceCurrentPage(); }
QByteArray MainWindow::leaveToParent() { return childProcesses().leaveToParent(); }
void MainWindow::postWorkbookRequest(const QString &entry) { childProcesses().postWorkbookRequest(entry); }

void MainWindow::dispatchPartnerCommands(const QByteArray &commands, bool acceptPageReports)
{
    childProcesses().dispatchPartnerCommands(commands, acceptPageReports);
}

void MainWindow::minimizeOrRestore(bool restore) { childProcesses().minimizeOrRestore(restore); }
void MainWindow::quitCancelledByUser() { childProcesses().quitCancelledByUser(); }

} // namespace zt
