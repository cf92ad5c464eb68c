// The main window's form: its commands, menus and tool bars as the window builds
// them, the state the window leaves them in at start, and the binding of each
// command to the window's slot of its name.

#include "support/testenv.h"

#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "config/userpreffunctions.h"
#include "mainwindow/mainwindowform.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>

namespace {

// A window that carries two commands of the form, one of them with the check
// state as its argument.
class FormTestWindow : public QMainWindow {
    Q_OBJECT
public:
    // The counters record which slot was reached, so a test can tell a command that arrived from
    // one that went nowhere.
    int saves = 0;
    int quits = 0;
    zt::Ui_MainWindow form;
public slots:
    // The slots follow Qt's on_<object>_<signal> naming, by which they are connected. One takes no
    // argument and the other the checked state, since triggered(bool) fits both forms.
    void on_actionSave_triggered() { ++saves; }
    void on_actionQuit_triggered(bool) { ++quits; }
};

// The entries a user sees in a menu, separators as "-", runs of separators (and
// separators at either end) shown once or not at all, as the menu draws them.
QStringList visibleEntries(const QMenu *menu)
{
    // Entries are collected in menu order. For example, separator, A, a hidden action, two
    // separators, B and a last separator give "A", "-", "B".
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        // Hidden actions are skipped before the separator check, so the separators on both sides
        // of a hidden entry meet and count as one.
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            // A separator is added only after a real entry, which drops leading ones and shortens
            // a run to a single "-".
            if (!entries.isEmpty() && entries.last() != QLatin1String("-"))
                entries << QStringLiteral("-");
            continue;
        }
        entries << action->text();
    }
    // The loop cannot know that a separator is the last thing visible, so one left at the end is
    // taken off here.
    if (!entries.isEmpty() && entries.last() == QLatin1String("-"))
        entries.removeLast();
    return entries;
}

} // namespace

// The tests build a new FormTestWindow each time instead of the program's real window. What
// setupUi makes can thus be checked apart from what applyFormStartState and
// disableActionsWithoutCommand change afterwards.
class TestMainWindowForm : public QObject {
    Q_OBJECT

    static void setFlag(int flag, bool on) { zt::prefs().setFlag(flag, on); }

private slots:
    void initTestCase()
    {
        // Done once, before init touches the settings and preferences for the first time.
        zt::initSettings();
    }

    void init()
    {
        // The order matters: stored settings are cleared, a bare ini section is written, and only
        // then are the preferences loaded again. Without the reload last, values from the previous
        // test would stay in memory.
        zt::test::TestEnv::clearSettings();
        zt::test::TestEnv::writeIni("[ztcfg]\r\n");
        zt::reloadPrefs();
    }

    void objectsAndParents()
    {
        FormTestWindow window;
        window.form.setupUi(&window);
        const QList<QAction *> actions = window.form.actions();
        // The number has to be raised or lowered whenever a command is added to or removed from
        // the form's list, here and in the check on the names.
        QCOMPARE(actions.size(), 237);
        // A set drops duplicates, so its size equals the number of actions only when every object
        // name is different. The names have to be unique because slots are bound, and the
        // table-driven tests find their action, by name.
        QSet<QString> names;
        for (QAction *action : actions) {
            QVERIFY(action);
            QVERIFY2(action->objectName().startsWith(QLatin1String("action")), qPrintable(action->objectName()));
            // The window is the parent of every action, so it also deletes them, and findChild on
            // the window can find them.
            QCOMPARE(action->parent(), &window);
            names.insert(action->objectName());
        }
        QCOMPARE(names.size(), 237);
        QCOMPARE(window.findChildren<QAction *>(QStringLiteral("actionDelete_2")).size(), 1);

        QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quorvane"));
        QCOMPARE(window.menuBar(), window.form.menuBar);
        QCOMPARE(window.statusBar(), window.form.statusBar);
        QCOMPARE(window.centralWidget(), window.form.centralWidget);

        QStringList bar;
        for (const QAction *entry : window.form.menuBar->actions())
            bar << entry->text();
        QCOMPARE(bar, QStringList({"Soubor", "Upravit", "Vložit", "Pomůcky", "Nastavení", "Zobrazení", "Nápověda",
                                   "Vrstvy", "Uživatel"}));
        QCOMPARE(window.form.menus().size(), 22);
        // Each pair is a submenu and the menu that holds it. The owner is the parent object and
        // also has to list the submenu's action, since a menu with the right parent but no such
        // entry would not be shown.
        const QList<QPair<QMenu *, QMenu *>> submenus = {
            {window.form.menuImport, window.form.menuFile},       {window.form.menuSelOp, window.form.menuEdit},
            {window.form.menuEditPage, window.form.menuEdit},     {window.form.menuGrid, window.form.menuEditPage},
            {window.form.menuInsExc, window.form.menuInsObj},     {window.form.menuInsGame, window.form.menuInsObj},
            {window.form.menuInsImg, window.form.menuInsObj},     {window.form.menuVideo, window.form.menuInsObj},
            {window.form.menuInsWeb, window.form.menuInsObj},     {window.form.menuGenerovat, window.form.menuInsObj},
            {window.form.menuInsPage, window.form.menuInsObj},    {window.form.menuShowPanels, window.form.menuConfig},
            {window.form.menuUserNetwork, window.form.menuUser}};
        for (const auto &pair : submenus) {
            QCOMPARE(pair.first->parent(), pair.second);
            QVERIFY2(pair.second->actions().contains(pair.first->menuAction()), qPrintable(pair.first->objectName()));
        }
        QCOMPARE(window.form.menuGrid->title(), QStringLiteral("Podklad"));
        QVERIFY(!window.form.menuInsExc->icon().isNull());

        // toolBarArea gives NoToolBarArea for a bar that was never added to the window, so these
        // checks cover the adding as well as the place.
        QCOMPARE(window.toolBarArea(window.form.navigPanel), Qt::BottomToolBarArea);
        QCOMPARE(window.toolBarArea(window.form.quickLaunchPanel), Qt::BottomToolBarArea);
        QCOMPARE(window.toolBarArea(window.form.graphicsToolBar), Qt::LeftToolBarArea);
        QCOMPARE(window.toolBarArea(window.form.colPalToolBar), Qt::LeftToolBarArea);
        // The break starts a new column in the left area, so the colour palette bar stands beside
        // the graphics bar and not below it.
        QVERIFY(window.toolBarBreak(window.form.colPalToolBar));
        QCOMPARE(window.toolBarArea(window.form.trashPanel), Qt::BottomToolBarArea);
        QCOMPARE(window.toolBarArea(window.form.tabletToolBar), Qt::LeftToolBarArea);
        // Lists are compared in order, so moving a button within the bar fails too. The document
        // index at the end is the entry that startVariants expects to be taken out.
        QCOMPARE(window.form.navigPanel->actions(),
                 QList<QAction *>({window.form.actionAboutZT, window.form.actionUserMenu, window.form.actionGroupZTWV,
                                   window.form.actionShowDocIndex}));
        QCOMPARE(window.form.trashPanel->actions(), QList<QAction *>({window.form.actionDelete}));
        QCOMPARE(window.form.navigPanel->toolTip(), QStringLiteral("Navigační panel"));
        QCOMPARE(window.form.trashPanel->windowTitle(), QStringLiteral("Panel pro odpadkový koš"));
    }

    // The file menu as the form lists it, before the window hides anything.
    void fileMenuOfTheForm()
    {
        FormTestWindow window;
        window.form.setupUi(&window);
        // This is the full list that startState is to be read against. Nothing has been applied to
        // the form here, so an entry missing from it is one the form itself hides or lacks.
        QCOMPARE(visibleEntries(window.form.menuFile),
                 QStringList({"Nový...", "Otevřít...", "Import", "Uložit", "Uložit jako...", "Zahodit neuložené...",
                              "-", "Moje tituly...", "Datové úložiště...", "-", "Automatické zálohy...", "-",
                              "Chybějící soubory...", "Publikovat...", "Vyčistit...", "Obnovit publikaci...", "-",
                              "Tisk...", "-", "Vlastnosti...", "-", "Ukončit"}));
        QCOMPARE(window.form.actionRestore->toolTip(), QStringLiteral("Zahodit neuložené změny"));
        QCOMPARE(window.form.actionImportXML->toolTip(), QStringLiteral("Importovat XML soubor"));
        // The form creates the save command disabled, so a test that wants to trigger it has to
        // enable it first.
        QVERIFY(!window.form.actionSave->isEnabled());
        QVERIFY(window.form.actionCut->isEnabled() == false && window.form.actionCut->isVisible() == false);
    }

    // One row for each command with a shortcut, using the action's name as the row name too, so a
    // failure names the command. A new shortcut needs a row here and a higher total in
    // shortcuts().
    void shortcuts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("keys");
        QTest::newRow("actionNewFile") << QStringLiteral("actionNewFile") << QStringLiteral("Ctrl+N");
        QTest::newRow("actionOpenFile") << QStringLiteral("actionOpenFile") << QStringLiteral("Ctrl+O");
        QTest::newRow("actionSave") << QStringLiteral("actionSave") << QStringLiteral("Ctrl+S");
        QTest::newRow("actionSaveAs") << QStringLiteral("actionSaveAs") << QStringLiteral("Ctrl+Shift+S");
        QTest::newRow("actionRestore") << QStringLiteral("actionRestore") << QStringLiteral("Ctrl+R");
        QTest::newRow("actionPrint") << QStringLiteral("actionPrint") << QStringLiteral("Ctrl+P");
        QTest::newRow("actionQuit") << QStringLiteral("actionQuit") << QStringLiteral("Ctrl+Q");
        QTest::newRow("actionUndo") << QStringLiteral("actionUndo") << QStringLiteral("Ctrl+Z");
        QTest::newRow("actionRedo") << QStringLiteral("actionRedo") << QStringLiteral("Ctrl+Shift+Z");
        // The cut command keeps its keys in the form although the form leaves it hidden and
        // disabled, as fileMenuOfTheForm checks.
        QTest::newRow("actionCut") << QStringLiteral("actionCut") << QStringLiteral("Ctrl+X");
        QTest::newRow("actionCopy") << QStringLiteral("actionCopy") << QStringLiteral("Ctrl+C");
        QTest::newRow("actionPaste") << QStringLiteral("actionPaste") << QStringLiteral("Ctrl+V");
        QTest::newRow("actionPasteExact") << QStringLiteral("actionPasteExact") << QStringLiteral("Ctrl+Alt+V");
        // The Del key belongs to actionDelete_2. The similar actionDelete is the one on the trash
        // panel and has no row here.
        QTest::newRow("actionDelete_2") << QStringLiteral("actionDelete_2") << QStringLiteral("Del");
        QTest::newRow("actionSelAll") << QStringLiteral("actionSelAll") << QStringLiteral("Ctrl+A");
        QTest::newRow("actionDuplicate") << QStringLiteral("actionDuplicate") << QStringLiteral("Ctrl+D");
        QTest::newRow("actionLock") << QStringLiteral("actionLock") << QStringLiteral("Ctrl+L");
        QTest::newRow("actionUnlock") << QStringLiteral("actionUnlock") << QStringLiteral("Ctrl+Shift+L");
        QTest::newRow("actionActivate") << QStringLiteral("actionActivate") << QStringLiteral("Ctrl+Shift+A");
        QTest::newRow("actionDeactivate") << QStringLiteral("actionDeactivate") << QStringLiteral("Ctrl+Shift+D");
        QTest::newRow("actionGroupItems") << QStringLiteral("actionGroupItems") << QStringLiteral("Ctrl+G");
        QTest::newRow("actionUngroupItems") << QStringLiteral("actionUngroupItems") << QStringLiteral("Ctrl+Shift+G");
        QTest::newRow("actionAlign") << QStringLiteral("actionAlign") << QStringLiteral("Ctrl+Shift+E");
        QTest::newRow("actionHide") << QStringLiteral("actionHide") << QStringLiteral("Ctrl+H");
        QTest::newRow("actionEditImageMaps") << QStringLiteral("actionEditImageMaps") << QStringLiteral("Ctrl+Shift+M");
        QTest::newRow("actionManageGroups") << QStringLiteral("actionManageGroups") << QStringLiteral("Ctrl+Shift+F");
        QTest::newRow("actionGotoPage") << QStringLiteral("actionGotoPage") << QStringLiteral("Ctrl+J");
        QTest::newRow("actionFind") << QStringLiteral("actionFind") << QStringLiteral("Ctrl+F");
        // The digits do not follow the template numbers: 1, 2 and 3 lead to 8, 2 and 7, and from 4
        // on the template is the digit plus six, as in Ctrl+4 for 10 and Ctrl+9 for 15.
        QTest::newRow("actionInsTmpl8Cfg") << QStringLiteral("actionInsTmpl8Cfg") << QStringLiteral("Ctrl+1");
        QTest::newRow("actionInsTmpl2Cfg") << QStringLiteral("actionInsTmpl2Cfg") << QStringLiteral("Ctrl+2");
        QTest::newRow("actionInsTmpl7Cfg") << QStringLiteral("actionInsTmpl7Cfg") << QStringLiteral("Ctrl+3");
        QTest::newRow("actionInsTmpl10Cfg") << QStringLiteral("actionInsTmpl10Cfg") << QStringLiteral("Ctrl+4");
        QTest::newRow("actionInsTmpl11Cfg") << QStringLiteral("actionInsTmpl11Cfg") << QStringLiteral("Ctrl+5");
        QTest::newRow("actionInsTmpl12Cfg") << QStringLiteral("actionInsTmpl12Cfg") << QStringLiteral("Ctrl+6");
        QTest::newRow("actionInsTmpl13Cfg") << QStringLiteral("actionInsTmpl13Cfg") << QStringLiteral("Ctrl+7");
        QTest::newRow("actionInsTmpl14Cfg") << QStringLiteral("actionInsTmpl14Cfg") << QStringLiteral("Ctrl+8");
        QTest::newRow("actionInsTmpl15Cfg") << QStringLiteral("actionInsTmpl15Cfg") << QStringLiteral("Ctrl+9");
        QTest::newRow("actionInsImg") << QStringLiteral("actionInsImg") << QStringLiteral("Ctrl+I");
        QTest::newRow("actionGenSolSwitch") << QStringLiteral("actionGenSolSwitch") << QStringLiteral("Ctrl+Shift+W");
        QTest::newRow("actionInsText") << QStringLiteral("actionInsText") << QStringLiteral("Ctrl+T");
        QTest::newRow("actionToolTipsMode") << QStringLiteral("actionToolTipsMode") << QStringLiteral("Ctrl+Shift+T");
        QTest::newRow("actionShowHiddenItems") << QStringLiteral("actionShowHiddenItems") << QStringLiteral("Ctrl+Shift+H");
        QTest::newRow("actionSrc2") << QStringLiteral("actionSrc2") << QStringLiteral("Ctrl+Shift+O");
        QTest::newRow("actionFullScreen") << QStringLiteral("actionFullScreen") << QStringLiteral("F11");
        QTest::newRow("actionHelpContent") << QStringLiteral("actionHelpContent") << QStringLiteral("F1");
        QTest::newRow("actionPageScreens") << QStringLiteral("actionPageScreens") << QStringLiteral("Ctrl+Shift+P");
        QTest::newRow("actionZoomIn") << QStringLiteral("actionZoomIn") << QStringLiteral("Ctrl+=");
        QTest::newRow("actionZoomOut") << QStringLiteral("actionZoomOut") << QStringLiteral("Ctrl+-");
        QTest::newRow("actionNextPage") << QStringLiteral("actionNextPage") << QStringLiteral("PgDown");
        QTest::newRow("actionPrevPage") << QStringLiteral("actionPrevPage") << QStringLiteral("PgUp");
    }
    void shortcuts()
    {
        QFETCH(QString, action);
        QFETCH(QString, keys);
        FormTestWindow window;
        window.form.setupUi(&window);
        auto *a = window.findChild<QAction *>(action);
        QVERIFY(a);
        // Portable text reads the key names in their fixed English form, so the comparison does
        // not depend on the language of the system.
        QCOMPARE(a->shortcut(), QKeySequence(keys, QKeySequence::PortableText));
        // The rows alone would not notice an extra shortcut. The total equals the 50 rows of the
        // table, so a command outside it with keys of its own fails every row.
        int withShortcut = 0;
        for (const QAction *each : window.form.actions())
            withShortcut += each->shortcut().isEmpty() ? 0 : 1;
        QCOMPARE(withShortcut, 50);
    }

    // The expected state straight after setupUi, before stored preferences are applied: whether
    // the command is checked and whether it can be used. The two are independent, and the menu bar
    // command, for one, is checked but disabled.
    void checkable_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("actionShowMenuBar") << QStringLiteral("actionShowMenuBar") << true << false;
        QTest::newRow("actionShowContentPanel") << QStringLiteral("actionShowContentPanel") << true << false;
        QTest::newRow("actionShowToolBox") << QStringLiteral("actionShowToolBox") << true << false;
        QTest::newRow("actionSmoothImages") << QStringLiteral("actionSmoothImages") << false << false;
        QTest::newRow("actionShowTextAsImages") << QStringLiteral("actionShowTextAsImages") << false << true;
        QTest::newRow("actionGridNone") << QStringLiteral("actionGridNone") << false << true;
        QTest::newRow("actionGridLines") << QStringLiteral("actionGridLines") << false << true;
        QTest::newRow("actionGridSquares") << QStringLiteral("actionGridSquares") << false << true;
        QTest::newRow("actionGridBgCol1") << QStringLiteral("actionGridBgCol1") << false << true;
        QTest::newRow("actionGridBgCol2") << QStringLiteral("actionGridBgCol2") << false << true;
        QTest::newRow("actionGridBgCol3") << QStringLiteral("actionGridBgCol3") << false << true;
        QTest::newRow("actionGridBgCol4") << QStringLiteral("actionGridBgCol4") << false << true;
        QTest::newRow("actionShowStatusBar") << QStringLiteral("actionShowStatusBar") << false << true;
        QTest::newRow("actionShowMarker") << QStringLiteral("actionShowMarker") << false << true;
        QTest::newRow("actionShowRuler") << QStringLiteral("actionShowRuler") << false << true;
        QTest::newRow("actionShowTrigRuler") << QStringLiteral("actionShowTrigRuler") << false << true;
        QTest::newRow("actionShowProtractor") << QStringLiteral("actionShowProtractor") << false << true;
        QTest::newRow("actionShowGeomTools") << QStringLiteral("actionShowGeomTools") << false << true;
        QTest::newRow("actionShowColPal") << QStringLiteral("actionShowColPal") << false << true;
        QTest::newRow("actionShowGuideLines") << QStringLiteral("actionShowGuideLines") << false << true;
        QTest::newRow("actionShowOverstrike") << QStringLiteral("actionShowOverstrike") << false << true;
        // Checked here only as the form's own default. applyFormStartState later sets it from the
        // stored preference, which preferenceChecks follows.
        QTest::newRow("actionUseShade") << QStringLiteral("actionUseShade") << true << true;
        QTest::newRow("actionToolTipsMode") << QStringLiteral("actionToolTipsMode") << false << true;
        QTest::newRow("actionSrc2") << QStringLiteral("actionSrc2") << false << true;
        QTest::newRow("actionSetPageAsExc") << QStringLiteral("actionSetPageAsExc") << false << true;
        QTest::newRow("actionHidePage") << QStringLiteral("actionHidePage") << false << true;
        QTest::newRow("actionModePlayer") << QStringLiteral("actionModePlayer") << false << true;
        QTest::newRow("actionShowHiddenItems") << QStringLiteral("actionShowHiddenItems") << false << true;
        QTest::newRow("actionFullScreen") << QStringLiteral("actionFullScreen") << false << true;
        QTest::newRow("actionAnonymLayer") << QStringLiteral("actionAnonymLayer") << true << true;
        // Checked and disabled together, so the user sees this layer as on and cannot switch it
        // off. The icons test relies on the same disabled state.
        QTest::newRow("actionPublishLayer") << QStringLiteral("actionPublishLayer") << true << false;
        QTest::newRow("actionGeomMode") << QStringLiteral("actionGeomMode") << false << true;
        QTest::newRow("actionShowNavigPanel") << QStringLiteral("actionShowNavigPanel") << false << true;
        QTest::newRow("actionShowQuickLaunchPanel") << QStringLiteral("actionShowQuickLaunchPanel") << false << true;
        QTest::newRow("actionShowTrashPanel") << QStringLiteral("actionShowTrashPanel") << false << true;
        QTest::newRow("actionShowGraphicsToolBar") << QStringLiteral("actionShowGraphicsToolBar") << false << true;
        QTest::newRow("actionShowColPalToolBar") << QStringLiteral("actionShowColPalToolBar") << false << true;
        QTest::newRow("actionShowPreviewDock") << QStringLiteral("actionShowPreviewDock") << false << true;
        QTest::newRow("actionShowPropPanel") << QStringLiteral("actionShowPropPanel") << false << true;
        QTest::newRow("actionPageScreens") << QStringLiteral("actionPageScreens") << false << true;
    }
    void checkable()
    {
        QFETCH(QString, action);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        FormTestWindow window;
        window.form.setupUi(&window);
        auto *a = window.findChild<QAction *>(action);
        QVERIFY(a);
        // Tested before the state, because an action that is not checkable always reports itself
        // as unchecked and would pass the rows that expect false.
        QVERIFY(a->isCheckable());
        QCOMPARE(a->isChecked(), checked);
        QCOMPARE(a->isEnabled(), enabled);
        // As with the shortcuts, the total matches the 40 rows, so a command made checkable
        // without a row of its own is noticed.
        int checkable = 0;
        for (const QAction *each : window.form.actions())
            checkable += each->isCheckable() ? 1 : 0;
        QCOMPARE(checkable, 40);
    }

    void icons()
    {
        FormTestWindow window;
        window.form.setupUi(&window);
        // The list works both ways: a command named here must have an icon, and one that is not
        // named must have none.
        const QStringList withIcon = {"actionDelete", "actionUndo", "actionHelpContent", "actionInsText", "actionInsSnd", "actionZoomIn", "actionZoomOut", "actionPrintActPg", "actionInsFlash", "actionNextPage", "actionPrevPage", "actionAboutZT", "actionSearchWWW", "actionResetActPage", "actionInsNote", "actionLaunchCalc", "actionLaunchFloatKeyb", "actionLaunchClock", "actionSetPref", "actionInsJump", "actionShowDocIndex", "actionShowRoulette2", "actionShowRuler", "actionShowTrigRuler", "actionShowProtractor", "actionShowGeomTools", "actionShowRoulette", "actionInsScript", "actionInsCat1Page", "actionInsCat2Page", "actionInsZTLink", "actionShowColPal", "actionRedo", "actionInsKeyNote", "actionAnonymLayer", "actionPublishLayer", "actionShowMapCR", "actionShowTimeLine4", "actionShowTimeLine5", "actionActualize", "actionDownload", "actionInsMathML", "actionInsTimeLine", "actionGeomMode", "actionInsTextField", "actionToolFreeHand", "actionToolArrow", "actionToolHand", "actionToolHighLighter", "actionToolEraser", "actionToolDropper", "actionToolFill", "actionStopMacroRec", "actionStartMacroRec2", "actionInsExtApp", "actionUserMenu", "actionGroupZTWV", "actionShowMarker"};
        for (const QAction *action : window.form.actions()) {
            const bool expected = withIcon.contains(action->objectName());
            // The negation binds before the comparison, so this reads as "has an icon" equals "is
            // expected to have one".
            QVERIFY2(!action->icon().isNull() == expected, qPrintable(action->objectName()));
            // An icon built from a file name is not null even when the file cannot be loaded, so a
            // picture is really drawn at 32 x 32 to prove that it exists.
            if (expected)
                QVERIFY2(!action->icon().pixmap(32, 32).isNull(), qPrintable(action->objectName()));
        }
        // The publication layer cannot be switched, yet shows its picture unfaded.
        const QIcon layer = window.form.actionPublishLayer->icon();
        QVERIFY(!window.form.actionPublishLayer->isEnabled());
        // Without a picture of its own for the disabled mode, Qt would derive a faded one from the
        // normal picture. Equal images show that the form supplies one.
        QCOMPARE(layer.pixmap(32, 32, QIcon::Disabled).toImage(), layer.pixmap(32, 32, QIcon::Normal).toImage());
        QVERIFY(window.form.actionNextPage->isIconVisibleInMenu());
    }

    // What the window leaves of the file and settings menus at start, and the
    // save command disabled while nothing is unsaved.
    void startState()
    {
        FormTestWindow window;
        window.form.setupUi(&window);
        zt::applyFormStartState(window.form, false);
        // Against the form's own list, eight entries are gone, among them "Nový...", "Otevřít...",
        // "Import" and "Vlastnosti...". The two separators around "Vlastnosti..." now meet and
        // appear as one between "Tisk..." and "Ukončit".
        const QStringList expected = {"Uložit", "Zahodit neuložené...", "-", "Moje tituly...", "Datové úložiště...",
                                      "-", "Automatické zálohy...", "-", "Obnovit publikaci...", "-", "Tisk...", "-",
                                      "Ukončit"};
        QCOMPARE(visibleEntries(window.form.menuFile), expected);
        QVERIFY(!window.form.actionSave->isEnabled());
        // Whatever stays visible in the file menu has to be usable, with the save command as the
        // single exception because nothing is unsaved yet.
        for (const QAction *action : window.form.menuFile->actions())
            if (action->isVisible() && !action->isSeparator() && action != window.form.actionSave)
                QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        QVERIFY(!visibleEntries(window.form.menuConfig).contains(QStringLiteral("Panely")));
        QVERIFY(!visibleEntries(window.form.menuConfig).contains(QStringLiteral("Zobrazit skryté položky")));
        QVERIFY(!window.form.actionBatchPageEdit->isEnabled());
        // The word list is not offered: "Pomůcky" lists no "Korpus".
        QVERIFY(!visibleEntries(window.form.menuAccessories).isEmpty());
        // The menu was found not to be empty just before, so the missing entry cannot be explained
        // by a list that came back empty. The known entry "Clonu" does the same for the next menu.
        QVERIFY(!visibleEntries(window.form.menuAccessories).contains(QStringLiteral("Korpus")));
        QVERIFY(!window.form.actionWordsList->isEnabled());
        // Nor is the macro recorder: "Generovat" lists no "Makrorekordér".
        QVERIFY(visibleEntries(window.form.menuGenerovat).contains(QStringLiteral("Clonu")));
        QVERIFY(!visibleEntries(window.form.menuGenerovat).contains(QStringLiteral("Makrorekordér")));
        QVERIFY(!window.form.actionStartMacroRec->isEnabled() && !window.form.actionStopMacroRec->isEnabled());
        QVERIFY(!window.form.menuImport->isEnabled());
        QVERIFY(!window.form.actionInsImgFromDB->isVisible() && !window.form.actionInsVideoFromDB->isVisible());
        QVERIFY(!window.form.actionOpenFile->isVisible() && !window.form.actionOpenFile->isEnabled());
        QVERIFY(window.form.actionUpdateAccount->isVisible());
        // The counterpart of startVariants, where the same button is expected to leave the
        // navigation panel.
        QVERIFY(window.form.navigPanel->actions().contains(window.form.actionShowDocIndex));
    }

    // Two rows: nothing stored for the shade and guide line preferences, and both stored as on.
    // The first shows what the window falls back to when a user has no value yet.
    void preferenceChecks_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("missing from userpref") << false;
        QTest::newRow("set to 1") << true;
    }
    void preferenceChecks()
    {
        QFETCH(bool, stored);
        // In the false case nothing is written, so the values are truly absent after init and not
        // stored as off. The preview dock is a flag and is set explicitly in both cases.
        if (stored) {
            zt::setUseShade(true);
            zt::setShowGuideLines(true);
        }
        setFlag(zt::PrefShowPreviewDock, stored);
        FormTestWindow window;
        window.form.setupUi(&window);
        // The form starts with the shade checked. This makes the later comparison meaningful for
        // the missing value, where applyFormStartState has to uncheck it.
        QVERIFY(window.form.actionUseShade->isChecked());
        zt::applyFormStartState(window.form, false);
        QCOMPARE(window.form.actionUseShade->isChecked(), stored);
        QCOMPARE(window.form.actionShowGuideLines->isChecked(), stored);
        // No value is stored for this one in either row, so it has to stay unchecked and must not
        // follow its neighbours.
        QVERIFY(!window.form.actionShowOverstrike->isChecked());
        QCOMPARE(window.form.actionShowPreviewDock->isChecked(), stored);
    }

    void startVariants()
    {
        // The ini written by init is replaced, so the preferences are loaded a second time. The
        // flags are set after that, where the reload can no longer undo them.
        zt::test::TestEnv::writeIni("[ztcfg]\r\neditAcc=0\r\n");
        zt::reloadPrefs();
        setFlag(zt::PrefAllowHidePanel, false);
        setFlag(zt::PrefTabletOpt, true);
        FormTestWindow window;
        window.form.setupUi(&window);
        // Several conditions act at once: editAcc=0, panels that may not be hidden, the tablet
        // option and a true second argument. A failure below therefore needs a look at each of
        // them.
        zt::applyFormStartState(window.form, true);
        QVERIFY(!window.form.actionUpdateAccount->isVisible());
        QVERIFY(!window.form.actionChangePasswd->isVisible());
        QVERIFY(!window.form.actionShowNavigPanel->isEnabled());
        QVERIFY(!window.form.actionShowQuickLaunchPanel->isEnabled());
        QVERIFY(!window.form.actionShowTrashPanel->isEnabled());
        // The preview dock command stays usable, in contrast to the three panel commands checked
        // just above.
        QVERIFY(window.form.actionShowPreviewDock->isEnabled());
        QVERIFY(!window.form.actionShowDocIndex->isEnabled());
        QVERIFY(!window.form.actionShowTrashPanel->isVisible());
        QVERIFY(!window.form.actionShowGraphicsToolBar->isVisible());
        QVERIFY(!window.form.actionShowColPalToolBar->isVisible());
        // The button is removed from the bar and not merely disabled, so the panel's list has to
        // be without it.
        QVERIFY(!window.form.navigPanel->actions().contains(window.form.actionShowDocIndex));
        // zt::prefs() is shared by all tests in the process, so both flags are switched back
        // before the next test.
        setFlag(zt::PrefTabletOpt, false);
        setFlag(zt::PrefAllowHidePanel, true);
    }

    // Each command reaches the slot named after it; one the window does not carry
    // is disabled, and triggering such an action does nothing.
    void slotsByName()
    {
        FormTestWindow window;
        window.form.setupUi(&window);
        // trigger() does nothing on a disabled action, and the form creates this one disabled.
        // Without this line the count of saves would stay at 0.
        window.form.actionSave->setEnabled(true);
        window.form.actionSave->trigger();
        window.form.actionQuit->trigger();
        QCOMPARE(window.saves, 1);
        QCOMPARE(window.quits, 1);
        // The test window has no slot for this command, so the sum stays at one save plus one
        // quit.
        window.form.actionPublish->trigger();
        QCOMPARE(window.saves + window.quits, 2);

        // Commands are matched against the slots the window really has. Save and quit keep their
        // state, while print and shade have no slot here and are switched off, shade although it
        // is a checkable command.
        zt::disableActionsWithoutCommand(window.form, &window);
        QVERIFY(window.form.actionSave->isEnabled());
        QVERIFY(window.form.actionQuit->isEnabled());
        QVERIFY(!window.form.actionPrint->isEnabled());
        QVERIFY(!window.form.actionUseShade->isEnabled());
        // The action is disabled by now, so triggering it sends no signal and the sum is still 2.
        window.form.actionPrint->trigger();
        QCOMPARE(window.saves + window.quits, 2);
    }

    // A second retranslateUi renews every text, also ones changed at run time.
    void retranslate()
    {
        FormTestWindow window;
        window.form.setupUi(&window);
        // One property of each kind is changed: a text, a shortcut, a tool tip and a menu title.
        // All four have to come back, so code that changes such a text at run time has to do it
        // again after retranslateUi.
        window.form.actionChangePasswd->setText(QStringLiteral("Vytvořit heslo..."));
        window.form.actionSave->setShortcut(QKeySequence());
        window.form.actionZoomIn->setToolTip(QString());
        window.form.menuFile->setTitle(QString());
        window.form.retranslateUi(&window);
        QCOMPARE(window.form.actionChangePasswd->text(), QStringLiteral("Změnit heslo..."));
        // The shortcut is set together with the texts, so keys cleared or reassigned at run time
        // are also replaced by the form's own.
        QCOMPARE(window.form.actionSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(window.form.actionZoomIn->toolTip(), QStringLiteral("Přiblížit"));
        QCOMPARE(window.form.menuFile->title(), QStringLiteral("Soubor"));
    }
};

// As this file defines two Q_OBJECT classes itself, the moc output for both is pulled in by the
// include that follows.
ZT_TEST_MAIN(TestMainWindowForm)
#include "tst_mainwindowform.moc"
