#include "app/startup.h"
#include "config/iniconfig.h"

#include "accounts/rememberedaccounts.h"
#include "app/netconfig/netconfig.h"

#include "app/aboutdialog.h"
#include "app/prefsdialog.h"
#include "app/prefsdialoghooks.h"
#include "app/playerresources.h"
#include "app/startmodes.h"
#include "net/localserver/tcpserver.h"
#include "net/transport/networkchapterfetch.h"
#include "net/transport/tlstrust.h"
#include "common/tables/constanttables.h"
#include "common/webviews/pagesockets.h"
#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/savefile.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "config/proxysettings.h"
#include "config/resourceinit.h"
#include "config/userpreffunctions.h"
#include "dialogs/jumpdialog.h"
#include "dialogs/pages/pagepropsetscale.h"
#include "document/files/scriptrescue.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "platform/memoryrelease.h"
#include "platform/rasterwindows.h"

#include "games/items/gameiconitem.h"
#include "scene/items/action/extappitem.h"
#include "scene/items/action/jumpitem.h"
#include "scene/items/action/linkitem.h"
#include "scene/items/action/noteitem.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/action/ztitem.h"
#include "scene/items/media/albumitem.h"
#include "scene/items/media/audioitem.h"
#include "scene/items/media/flashitem.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/media/videoitem.h"
#include "scene/items/scriptpage.h"
#include "scene/scenestate.h"
#include "titles/datastore/datastore.h"
#include "titles/datastore/ztdatadialog.h"
#include "update/exefileupdate.h"
#include "update/notificationupdated.h"
#include "common/files/progressdialogmovedirs.h"
#include "config/scrivosettings.h"
#include "common/tables/constanttables.h"
#include "update/updaterservice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QNetworkProxy>
#include <QPixmapCache>
#include <QSaveFile>
#include <QToolButton>
#include <QSplashScreen>
#include <QTimer>
#include <QTouchDevice>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

static void startupInitResources()
{
    Q_INIT_RESOURCE(app);
}

namespace zt {

namespace {

void startupApplyProxy()
{
    // Sockets outside the program's network managers fail from the start.
    installSocketRule();
    QString host;
    quint16 port = 0;
    QString user;
    QString password;
    if (proxySettings(host, port, user, password) && !host.isEmpty())
        setProgramProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, port, user, password));
}

// The touch-screen question of a tablet-mode start on a machine without one.
void startupCheckTouchScreen(const StartArguments &args)
{
    if (!prefs().flag(PrefTabletOpt) || !args.handOverKey.isEmpty() || prefs().flag(PrefSuppressTabletOptDialog)
        || isTouchDigitizerPresent())
        return;
    bool checked = false;
    const int answer = MessageBoxWithCheckBox::information(
        &checked, QCoreApplication::translate("zt::main", "Příště tento dotaz nezobrazovat"), nullptr,
        QCoreApplication::translate("zt::main", "Dotykové rozhraní"),
        QCoreApplication::translate("zt::main", "Je nastaveno dotykové rozhraní,\nale dotykový displej nebyl "
                                                "detekován.\n\nPřejete si přepnout zpět na klasické rozhraní?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        prefs().setFlag(PrefTabletOpt, false);
    if (checked) {
        prefs().setFlag(PrefSuppressTabletOptDialog, true);
        QMessageBox::information(nullptr, QCoreApplication::translate("zt::main", "Příště se nebude zobrazovat"),
                                 QCoreApplication::translate("zt::main", "Později můžete volbu změnit pomocí "
                                                                         "dialogu\nNastavení > Předvolby > Upozornění"),
                                 QMessageBox::Ok);
    }
}

// The network-installation wizard, run modally and deleted.
void startupRunNetConfig(QWidget *parent)
{
    NetConfig wizard(parent);
    execModalDialog(&wizard);
}

// The hooks of the dialogs below the window that the window answers.
void startupInstallHooks(MainWindow *window)
{
    // The trust of the program's own requests is read once, at start.
    extraCaCertificates();
    setChapterFileFetch(&networkChapterFetch());
    setAboutDialogRunner([](bool showUpdates) { showAboutDialog(showUpdates); });
    PrefsDialogHooks hooks;
    hooks.syncViewActions = [window] { window->syncViewActions(); };
    hooks.tabletModeChanged = [window] { window->onTabletOptChanged(); };
    hooks.applyPanelVisibility = [window] { window->applyPanelVisibility(); };
    hooks.refreshMeasuredItems = [window] { window->refreshMeasuredItems(); };
    hooks.rebuildQuickLaunchPanel = [window](ScrivoFile *) { window->rebuildQuickLaunchPanel(); };
    hooks.runNetConfig = startupRunNetConfig;
    hooks.setupFloatKeybButton = [window](QToolButton *button, bool forced) {
        if (button && !window->setupFloatKeybButton(button, forced))
            button->hide();
    };
    hooks.runPageScaleDialog = [](QWidget *parent, QString &scale) { return runPageScaleDialog(parent, scale); };
    setPrefsDialogHooks(hooks);
    setPreferencesRunner([](QWidget *parent) {
        Preferences dialog(parent);
        execModalDialog(&dialog);
    });
    setJumpDialogRunner([](QWidget *parent, int &target) {
        JumpDialog dialog(parent);
        if (execModalDialog(&dialog) != QDialog::Accepted)
            return false;
        target = dialog.jumpTarget();
        return true;
    });
}

void startupRemoveHooks()
{
    setAboutDialogRunner(nullptr);
    setPrefsDialogHooks(PrefsDialogHooks());
    setPreferencesRunner(nullptr);
    setJumpDialogRunner(nullptr);
    setNetConfigRunner(nullptr);
    setMainWindowFactory(nullptr);
}

// Titles left in the default documents folder beside the program folder while
// the store is elsewhere: the title folders the store lacks are moved into it.
void startupMoveStrayTitles()
{
    const QString defaultDocuments = programFolder() + QStringLiteral("/../documents");
    const QDir from(defaultDocuments);
    QList<FolderPair> pairs;
    const QStringList folders = from.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : folders) {
        const QString source = from.absoluteFilePath(name);
        if (QFileInfo(source).isSymLink())
            continue;
        if (QDir(source).entryList(QStringList(QStringLiteral("*.zt")), QDir::Files | QDir::Hidden | QDir::System).isEmpty())
            continue;
        const QString target = dataDocumentsPath() + name;
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        pairs << FolderPair(source, target);
    }
    if (pairs.isEmpty())
        return;
    ProgressDialogMoveDirs move(pairs, dialogParentWindow());
    move.setWindowTitle(QCoreApplication::translate("zt::main", "Přesun složek"));
    move.setLabelText(QCoreApplication::translate("zt::main", "Probíhá přesun dohledaných Tavik+ do nového umístění."));
    execDialogOnStack(&move);
}

// Writes the default content whole: a failed write leaves the old file as it was.
bool startupWriteDefaultDataFile(const QString &path, bool report)
{
    // A file that says so already stays as it is: a start writes nothing into
    // the program folder that it need not write.
    const QByteArray content = defaultDataFileContent();
    {
        QFile present(path);
        if (present.open(QIODevice::ReadOnly) && present.size() == content.size() && present.readAll() == content)
            return true;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (report)
            modalCritical(nullptr, QCoreApplication::translate("zt::main", "Chyba"),
                          QCoreApplication::translate("zt::main", "Nepodařilo se otevřít pro zápis soubor \"%1\".")
                              .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (file.write(content) != content.size() || !commitSaveFile(file)) {
        if (report)
            modalCritical(nullptr, QCoreApplication::translate("zt::main", "Chyba"),
                          QCoreApplication::translate("zt::main", "Nepodařilo se zapsat do souboru \"%1\".")
                              .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

// The watchdog ended the last run because a page script kept the window:
// the unsaved work it kept goes back into the document, the document opens at
// start with its page scripts off, and the window says why once it is open.
void startupTakeScriptRescue()
{
    const ScriptRescueNote note = readScriptRescueNote();
    if (note.documentPath.isEmpty())
        return;
    QString kept;
    const ScriptRescueRestore restored = restoreScriptRescue(note, &kept);
    ScriptPage::switchOffScriptsOf(note.documentPath);
    if (QFileInfo(startDocumentPath).absoluteFilePath() != note.documentPath) {
        startDocumentPath = note.documentPath;
        startPageText.clear();
        startHandOverText.clear();
    }
    const QString name = QDir::toNativeSeparators(note.documentPath);
    QString text = note.reason == QLatin1String("memory")
                       ? QCoreApplication::translate("zt::main",
                                                     "Program se minule ukončil sám, protože skript stránky "
                                                     "dokumentu %1 zabíral stále víc paměti.")
                             .arg(name)
                       : QCoreApplication::translate("zt::main",
                                                     "Program se minule ukončil sám, protože skript stránky "
                                                     "dokumentu %1 běžel bez konce a okno přestalo odpovídat.")
                             .arg(name);
    if (restored == ScriptRescueRestore::Restored)
        text += QStringLiteral("\n\n")
                + QCoreApplication::translate("zt::main",
                                              "Neuložené změny dokumentu byly zachráněny a jsou v něm zpět uložené.");
    else if (restored == ScriptRescueRestore::CopyKept)
        text += QStringLiteral("\n\n")
                + QCoreApplication::translate("zt::main",
                                              "Neuložené změny dokumentu jsou zachráněné v kopii %1. Dokument se "
                                              "mezitím změnil, a proto zůstal, jak byl.")
                      .arg(QDir::toNativeSeparators(kept));
    text += QStringLiteral("\n\n")
            + QCoreApplication::translate("zt::main",
                                          "Skripty stránek tohoto dokumentu jsou vypnuté, dokud program neukončíte.");
    startNotice = text;
}

} // namespace

// Once per user: the title shortcuts on the desktops point at the store.
void repairTitleShortcutsOnce(bool elevated)
{
    ScrivoSettings *store = settings();
    if (store->value(QStringLiteral("lnkCor"), 0).toInt() == 1)
        return;
    if (retargetDesktopShortcuts(dataDocumentsDir()) || elevated) {
        store->setValue(QStringLiteral("lnkCor"), 1);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("zt::main", "Zástupci na ploše"),
                    QCoreApplication::translate("zt::main",
                                                "Všechny zástupce na tituly na ploše se nepodařilo opravit.<br>Můžete "
                                                "později aplikaci <a href=\"%1\">spustit jako správce</a><br>a problém "
                                                "odstranit, nebo chybné zástupce neopravovat.")
                        .arg(adminHelpAddress()),
                    QMessageBox::NoButton, nullptr);
    QPushButton *later = box.addButton(QCoreApplication::translate("zt::main", "Opravit později"), QMessageBox::RejectRole);
    QPushButton *never = box.addButton(QCoreApplication::translate("zt::main", "Neopravovat"), QMessageBox::AcceptRole);
    box.setDefaultButton(later);
    execDialogOnStack(&box);
    if (box.clickedButton() == never)
        store->setValue(QStringLiteral("lnkCor"), 1);
}

QString dataLineOfDataFile(const QByteArray &content)
{
    QByteArray text = content;
    text.replace('\r', '\n');
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &line : lines) {
        // A comment starts in the line's first byte: " ;x" is data.
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const int nul = trimmed.indexOf('\0');
        if (nul >= 0)
            trimmed.truncate(nul);
        return QString::fromUtf8(trimmed);
    }
    return QString();
}

QByteArray defaultDataFileContent()
{
    return dataStoreFileText(QStringLiteral("="));
}

int setUpDataStore(bool elevated)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("zt::main", text); };
    const QString adminLink = adminHelpAddress();
    const QString dataFile = programFolder() + QStringLiteral("/zt_data.txt");
    // The default content is written at most once per start: when the folder it
    // names cannot be used either, the start ends instead of asking again and again.
    bool defaultWritten = false;
    for (;;) {
        QFile file(dataFile);
        const bool exists = file.exists();
        bool setUp = false;
        if (!file.open(QIODevice::ReadOnly)) {
            if (exists) {
                modalCritical(nullptr, tr("Chyba"),
                              tr("Nepodařilo se otevřít pro čtení soubor \"%1\".").arg(QDir::toNativeSeparators(dataFile)));
                return 1;
            }
            if (!elevated) {
                modalCritical(nullptr, tr("Spustit jako správce"),
                              tr("Aktualizace aplikace Quorvane nebyla řádně dokončena.<br><a href=\"%1\">Pro "
                                 "dokončení aktualizace spusťte aplikaci jako správce.</a><br>Pokud nemáte potřebná "
                                 "oprávnění, obraťte se na Vašeho správce IT.")
                                  .arg(adminLink));
                return 1;
            }
            setUp = true;
        } else {
            const QString line = dataLineOfDataFile(file.readAll());
            file.close();
            if (line.isEmpty()) {
                if (!elevated) {
                    modalCritical(nullptr, tr("Spustit jako správce"),
                                  tr("Soubor zt_data.txt neobsahuje data.<br><a href=\"%1\">Spusťte aplikaci jako "
                                     "správce.</a><br>Pokud nemáte potřebná oprávnění, obraťte se na Vašeho správce IT.")
                                      .arg(adminLink));
                    return 1;
                }
                setUp = true;
            } else {
                if (line == QLatin1String("="))
                    setDataRoot(QDir::cleanPath(programFolder() + QStringLiteral("/..")));
                else
                    setDataRoot(line);
                if (makePathGrantingAccess(dataDocumentsDir())) {
                    if (QDir(programFolder() + QStringLiteral("/../documents")) == QDir(dataDocumentsDir())) {
                        if (elevated && !startupWriteDefaultDataFile(dataFile, true))
                            return 1;
                    } else if (!elevated) {
                        startupMoveStrayTitles();
                    }
                    return 0;
                }
                if (!elevated) {
                    modalCritical(nullptr, tr("Spustit jako správce"),
                                  tr("Nelze vytvořit složku \"%1\".<br>").arg(QDir::toNativeSeparators(dataDocumentsDir()))
                                      + tr("<a href=\"%1\">Spusťte aplikaci jako správce</a> a zvolte jiné umístění "
                                           "dat.<br>Pokud nemáte potřebná oprávnění, obraťte se na Vašeho správce IT.")
                                            .arg(adminLink));
                    return 1;
                }
                modalCritical(nullptr, tr("Nepoužitelná složka"),
                              tr("Nelze vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(dataDocumentsDir())));
                setUp = true;
            }
        }
        if (!setUp)
            return 0;
        if (defaultWritten)
            return 1;
        // Setting up a data store. A program on the system volume keeps its
        // titles in the machine-wide folder; only when that cannot be made is
        // the user asked where.
        if (elevated && isProgramOnSystemDrive()) {
            defaultWritten = true;
            if (moveDataStore(allUsersDataPath(), QString(), true, nullptr) != 0) {
                ZTDataDialog dialog(QString(), nullptr);
                if (execModalDialog(&dialog) != QDialog::Accepted)
                    return 1;
            }
            continue;
        }
        // Otherwise the default beside the program folder.
        if (!startupWriteDefaultDataFile(dataFile, true))
            return 1;
        defaultWritten = true;
        modalInformation(nullptr, tr("Informace o souboru zt_data.txt"),
                         tr("Konfigurace datového úložiště Tavik+ titulů<br>uložena do <a href=\"%1\">souboru "
                            "zt_data.txt</a>.")
                             .arg(dataStoreHelpAddress()));
    }
}

MainWindow *createMainWindow(const QString &handOverKey, int *exitCode)
{
    if (MainWindow *window = existingMainWindow())
        return window;
    setProgramFolder(QCoreApplication::applicationDirPath());
    if (!updaterMode) {
        const bool elevated = isProcessElevated();
        const int code = setUpDataStore(elevated);
        if (code != 0) {
            if (exitCode)
                *exitCode = code;
            return nullptr;
        }
        repairTitleShortcutsOnce(elevated);
    }
    auto *window = new MainWindow(handOverKey, nullptr);
    if (!updaterMode) {
        // The icons of the page item types, each by its own loader, before
        // the first page is drawn.
        NoteItem::initIcons();
        AudioItem::initSymbolPixmaps();
        AlbumItem::initSymbolPixmaps();
        FlashItem::initSymbolPixmaps();
        ImageItem::initSymbolImages();
        JumpItem::initIcons();
        LinkItem::initIcons();
        ZTItem::initIcons();
        ScriptItem::initIcons();
        GameIconItem::initIconImages();
        VideoItem::initSymbolPixmaps();
        ExtAppItem::initIcons();
    }
    return window;
}

void showAboutDialog(bool showUpdates)
{
    AboutDialog dialog(dialogParentWindow(), showUpdates);
    execModalDialog(&dialog);
}

bool isTouchDigitizerPresent()
{
    const QList<const QTouchDevice *> devices = QTouchDevice::devices();
    for (const QTouchDevice *device : devices) {
        if (device->type() == QTouchDevice::TouchScreen)
            return true;
    }
    return false;
}

bool loadQtTranslation(QTranslator &translator, const QString &lang)
{
    const QString name = QStringLiteral("qt_") + lang.left(2);
    // The system's Qt keeps its translations in one folder for all programs
    // (Debian's qttranslations5-l10n).
    return translator.load(name, QStringLiteral("translations"))
        || translator.load(name, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}

int runMain(int argc, char **argv)
{
    limitMemoryArenas();
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    const StartArguments args = parseStartArguments(arguments);
    if (args.mode == StartUpdater)
        updaterMode = true;
    if (args.isNormalStart())
        QLoggingCategory::defaultCategory()->setEnabled(QtDebugMsg, true);

    useRasterWindows();
    // The updater mode has no display: the service starts it so, and an
    // elevation front-end such as pkexec passes no display on.
    if (args.mode == StartUpdater && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    QCoreApplication::setOrganizationName(QStringLiteral("Harbek"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("harbek.cz"));
    // Page items tell clicks from drags by the distances they were made for.
    applyPageInputSettings();
    ensureResources();
    startupInitResources();
    ensureMainWindowResources();

    initSettings();
    startupApplyProxy();
    // The exercise players answer from the program's own resources, here and
    // in the local server's process.
    installProgramPlayers();
    // The update's question names the remembered users of this account, or of
    // every home folder in the updater mode and the report after an update,
    // which run without a window.
    installRememberedAccounts();

    std::unique_ptr<QSplashScreen> splash;
    if (args.isNormalStart()) {
        QPixmapCache::setCacheLimit(0);
        // The local HTTP server runs in a process of its own: this one.
        if (!args.serverKey.isEmpty()) {
            TcpServer server;
            if (!server.start(args.serverKey))
                return 1;
            return QCoreApplication::exec();
        }
        splash = std::make_unique<QSplashScreen>(QPixmap(QStringLiteral(":/general/resources/images/scrivo.png")));
        splash->show();
        splash->showMessage(QCoreApplication::translate("zt::main", "Startuji aplikaci..."), Qt::AlignLeft, Qt::white);
    }

    if (args.mode == StartUpdater) {
        // An unknown word ends the program before any update work. Otherwise
        // the process is one update of the program and ends with it.
        if (args.unknownUpdaterWord)
            return 0;
        if (args.createService)
            createUpdaterService();
        ZTExeFileUpdate::setUpdaterMode(true);
        ZTExeFileUpdate *running = nullptr;
        std::unique_ptr<ZTExeFileUpdate> update(new ZTExeFileUpdate(&running, args.ignorePref, true, UpdateOffer()));
        running = update.get();
        running->start();
        return running ? QCoreApplication::exec() : 0;
    }
    if (args.mode == StartUpdated || args.mode == StartUpdatedBySetup) {
        // Program tests run as root; ZT_TEST_ELEVATED=0 lets the report speak
        // for the one user instead of every home folder.
        if (qEnvironmentVariable("ZT_TEST_ELEVATED") == QLatin1String("0"))
            setElevationOverrideForTest(0);
        // The report ends the process with exit code 0 when its exchange is
        // over or could not start.
        NotificationUpdated report(args.mode == StartUpdatedBySetup, true);
        return QCoreApplication::exec();
    }
    if (args.mode == StartNormalAfterSetupUpdate) {
        // The report travels while the program starts; it deletes itself.
        new NotificationUpdated(true, false);
    }

    startDocumentPath = args.documentPath;
    startPageText = args.pageText;
    startHandOverText = args.handOverText;
    startupTakeScriptRescue();

    QTranslator qtTranslator;
    QTranslator ztTranslator;
    const QString lang = prefs().lang;
    loadQtTranslation(qtTranslator, lang);
    ztTranslator.load(QStringLiteral("zt_") + lang, QStringLiteral("translations"));
    QCoreApplication::installTranslator(&qtTranslator);
    QCoreApplication::installTranslator(&ztTranslator);

    startupCheckTouchScreen(args);
    if (prefs().flag(PrefTabletOpt))
        initTabletToolsSize();
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));

    setMainWindowFactory([] { return createMainWindow(QString()); });
    // The window's constructor may offer the wizard at once.
    setNetConfigRunner(startupRunNetConfig);
    int exitCode = 1;
    MainWindow *created = createMainWindow(args.handOverKey, &exitCode);
    if (!created) {
        startupRemoveHooks();
        return exitCode;
    }
    std::unique_ptr<MainWindow> window(created);
    startupInstallHooks(window.get());

    if (!prefs().flag(PrefTabletOpt) && !args.fullScreenAsked()) {
        window->showMaximized();
    } else {
        window->showFullScreen();
        window->syncFullScreenAction();
    }
    splash->finish(window.get());
    splash.reset();

    QTimer::singleShot(0, window.get(), SLOT(slot_start()));
    const int result = app.exec();

    startupRemoveHooks();
    window.reset();
    QCoreApplication::removeTranslator(&ztTranslator);
    QCoreApplication::removeTranslator(&qtTranslator);
    return result;
}

} // namespace zt
