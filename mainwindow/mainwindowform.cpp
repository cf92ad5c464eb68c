#include "mainwindow/mainwindowform.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

namespace zt {

static QAction *mainwindowformAction(QMainWindow *window, const char *name)
{
    auto *action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void Ui_MainWindow::setupUi(QMainWindow *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(732, 500);
    window->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    window->setAcceptDrops(false);
    window->setWindowIcon(QIcon(QStringLiteral(":/general/resources/images/logo.png")));

    actionQuit = mainwindowformAction(window, "actionQuit");
    actionFullScreen = mainwindowformAction(window, "actionFullScreen");
    actionFullScreen->setCheckable(true);
    actionAbout = mainwindowformAction(window, "actionAbout");
    actionAboutZT = mainwindowformAction(window, "actionAboutZT");
    actionAboutZT->setIcon(QIcon(QStringLiteral(":/general/resources/images/logo.png")));

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    horizontalLayout = new QHBoxLayout(centralWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    window->setCentralWidget(centralWidget);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(QRect(0, 0, 732, 22));
    menuFile = new QMenu(menuBar);
    menuFile->setObjectName(QStringLiteral("menuFile"));
    menuFile->setEnabled(true);
    menuZoom = new QMenu(menuBar);
    menuZoom->setObjectName(QStringLiteral("menuZoom"));
    menuHelp = new QMenu(menuBar);
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    window->setMenuBar(menuBar);

    navigPanel = new QToolBar(window);
    navigPanel->setObjectName(QStringLiteral("navigPanel"));
    navigPanel->setEnabled(true);
    navigPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    navigPanel->setMinimumSize(QSize(0, 0));
    navigPanel->setMovable(true);
    navigPanel->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    navigPanel->setIconSize(QSize(48, 48));
    navigPanel->setFloatable(true);
    window->addToolBar(Qt::BottomToolBarArea, navigPanel);

    statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(statusBar);

    menuBar->addAction(menuFile->menuAction());
    menuBar->addAction(menuZoom->menuAction());
    menuBar->addAction(menuHelp->menuAction());
    menuFile->addAction(actionQuit);
    menuZoom->addAction(actionFullScreen);
    menuHelp->addAction(actionAbout);
    navigPanel->addAction(actionAboutZT);

    retranslateUi(window);
    QMetaObject::connectSlotsByName(window);
}

void Ui_MainWindow::retranslateUi(QMainWindow *window)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("MainWindow", text); };
    window->setWindowTitle(tr("Quorvane"));
    actionQuit->setText(tr("Ukončit"));
    actionQuit->setShortcut(QKeySequence(tr("Ctrl+Q")));
    actionFullScreen->setText(tr("Na celou obrazovku"));
    actionFullScreen->setShortcut(QKeySequence(tr("F11")));
    actionAbout->setText(tr("O aplikaci"));
    actionAboutZT->setText(tr("O aplikaci"));
    menuFile->setTitle(tr("Soubor"));
    menuZoom->setTitle(tr("Zobrazení"));
    menuHelp->setTitle(tr("Nápověda"));
    navigPanel->setWindowTitle(tr("Navigační panel"));
    navigPanel->setToolTip(tr("Navigační panel"));
    navigPanel->setWhatsThis(tr("Navigační panel"));
}

} // namespace zt
