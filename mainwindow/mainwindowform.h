#pragma once
// The main window's form: every command of the window as a QAction, the menu bar
// with its menus, the tool bars the panels fill, the status bar and the central
// widget that takes the page view. The form object only points at them; their Qt
// parents own them. setupUi builds everything once and connects each action's
// triggered() to the window's slot on_<object name>_triggered (connectSlotsByName):
// an action whose slot the window does not declare runs no command.

#include <QList>

class QAction;
class QHBoxLayout;
class QMainWindow;
class QMenu;
class QMenuBar;
class QObject;
class QStatusBar;
class QToolBar;
class QWidget;

namespace zt {

class Ui_MainWindow {
public:
    // Menu "Soubor"
    QAction *actionNewFile = nullptr;
    QAction *actionOpenFile = nullptr;
    QAction *actionImportXML = nullptr;
    QAction *actionImportZT = nullptr;
    QAction *actionImportHTML = nullptr;
    QAction *actionSave = nullptr;
    QAction *actionSaveAs = nullptr;
    QAction *actionRestore = nullptr;
    QAction *actionShowDocIndex = nullptr;
    QAction *actionZTData = nullptr;
    QAction *actionAutoBackups = nullptr;
    QAction *actionMissingFiles = nullptr;
    QAction *actionPublish = nullptr;
    QAction *actionRemoveUnused = nullptr;
    QAction *actionRestorePub = nullptr;
    QAction *actionPrint = nullptr;
    QAction *actionFileProp = nullptr;
    QAction *actionQuit = nullptr;
    // Menu "Upravit"
    QAction *actionUndo = nullptr;
    QAction *actionRedo = nullptr;
    QAction *actionCut = nullptr;
    QAction *actionCopy = nullptr;
    QAction *actionPaste = nullptr;
    QAction *actionPasteExact = nullptr;
    QAction *actionDelete_2 = nullptr;
    QAction *actionSelAll = nullptr;
    QAction *actionDuplicate = nullptr;
    QAction *actionLock = nullptr;
    QAction *actionUnlock = nullptr;
    QAction *actionActivate = nullptr;
    QAction *actionDeactivate = nullptr;
    QAction *actionGroupItems = nullptr;
    QAction *actionUngroupItems = nullptr;
    QAction *actionManageItems = nullptr;
    QAction *actionAlign = nullptr;
    QAction *actionChangeLayer = nullptr;
    QAction *actionIgnoreMove = nullptr;
    QAction *actionNotIgnoreMove = nullptr;
    QAction *actionHide = nullptr;
    QAction *actionUnhide = nullptr;
    QAction *actionJoinImages = nullptr;
    QAction *actionCreateAlbum = nullptr;
    QAction *actionSelItems2IM = nullptr;
    QAction *actionSelItemProp = nullptr;
    QAction *actionChangeStyle = nullptr;
    QAction *actionChangeSnap = nullptr;
    QAction *actionEditImageMaps = nullptr;
    QAction *actionManageGroups = nullptr;
    QAction *actionSetPageAsExc = nullptr;
    QAction *actionHidePage = nullptr;
    QAction *actionSetPageCat = nullptr;
    QAction *actionGridNone = nullptr;
    QAction *actionGridLines = nullptr;
    QAction *actionGridSquares = nullptr;
    QAction *actionGridBgCol1 = nullptr;
    QAction *actionGridBgCol2 = nullptr;
    QAction *actionGridBgCol3 = nullptr;
    QAction *actionGridBgCol4 = nullptr;
    QAction *actionPageProp = nullptr;
    QAction *actionGotoPage = nullptr;
    QAction *actionDeletePage = nullptr;
    QAction *actionBatchPageEdit = nullptr;
    QAction *actionEditCssStyles = nullptr;
    QAction *actionTitleTestMan = nullptr;
    QAction *actionEditContent = nullptr;
    QAction *actionFind = nullptr;
    // Menu "Vložit"
    QAction *actionInsTmpl8Cfg = nullptr;
    QAction *actionInsTmpl2Cfg = nullptr;
    QAction *actionInsTmpl7Cfg = nullptr;
    QAction *actionInsTmpl10Cfg = nullptr;
    QAction *actionInsTmpl11Cfg = nullptr;
    QAction *actionInsTmpl24Cfg = nullptr;
    QAction *actionInsTmpl12Cfg = nullptr;
    QAction *actionInsTmpl13Cfg = nullptr;
    QAction *actionInsTmpl14Cfg = nullptr;
    QAction *actionInsTmpl15Cfg = nullptr;
    QAction *actionInsTmpl20Cfg = nullptr;
    QAction *actionInsTmpl17Cfg = nullptr;
    QAction *actionInsTmpl19Cfg = nullptr;
    QAction *actionInsPgExc = nullptr;
    QAction *actionInsGame1Cfg = nullptr;
    QAction *actionInsGame2Cfg = nullptr;
    QAction *actionInsGame3Cfg = nullptr;
    QAction *actionInsGame4Cfg = nullptr;
    QAction *actionInsGame5Cfg = nullptr;
    QAction *actionInsGame6Cfg = nullptr;
    QAction *actionInsGame7Cfg = nullptr;
    QAction *actionInsGame8Cfg = nullptr;
    QAction *actionInsGame9Cfg = nullptr;
    QAction *actionInsGame10Cfg = nullptr;
    QAction *actionInsTmpl21Cfg = nullptr;
    QAction *actionInsGame11Cfg = nullptr;
    QAction *actionInsTmpl22Cfg = nullptr;
    QAction *actionInsTmpl23Cfg = nullptr;
    QAction *actionCreateImg = nullptr;
    QAction *actionInsImg = nullptr;
    QAction *actionInsImgFromDB = nullptr;
    QAction *actionInsImgSet = nullptr;
    QAction *actionInsTimeLine = nullptr;
    QAction *actionInsOCR = nullptr;
    QAction *actionInsSVG = nullptr;
    QAction *actionInsAnimGif = nullptr;
    QAction *actionInsModel3D = nullptr;
    QAction *actionInsWebmPlayer = nullptr;
    QAction *actionInsCat3Page = nullptr;
    QAction *actionInsVideo = nullptr;
    QAction *actionInsVideoFromDB = nullptr;
    QAction *actionInsWebLink = nullptr;
    QAction *actionInsWebPage = nullptr;
    QAction *actionInsFlash = nullptr;
    QAction *actionInsAnimJump = nullptr;
    QAction *actionGenDropField = nullptr;
    QAction *actionGenRandomVisible = nullptr;
    QAction *actionGenCyclicItems = nullptr;
    QAction *actionGenSelectOne = nullptr;
    QAction *actionGenSubmitTest = nullptr;
    QAction *actionStartMacroRec = nullptr;
    QAction *actionInsShield = nullptr;
    QAction *actionGenSingleChoiceImageItem = nullptr;
    QAction *actionGenDragAndDrop = nullptr;
    QAction *actionGenDragAndDropMap = nullptr;
    QAction *actionGenSymbolSelect = nullptr;
    QAction *actionGenSolSwitch = nullptr;
    QAction *actionInsText = nullptr;
    QAction *actionInsTextField = nullptr;
    QAction *actionInsNote = nullptr;
    QAction *actionInsSnd = nullptr;
    QAction *actionInsJump = nullptr;
    QAction *actionInsScript = nullptr;
    QAction *actionInsZTLink = nullptr;
    QAction *actionInsExtApp = nullptr;
    QAction *actionInsCat1Page = nullptr;
    QAction *actionInsCat2Page = nullptr;
    QAction *actionInsKeyNote = nullptr;
    QAction *actionInsMathML = nullptr;
    QAction *actionInsPageBefore = nullptr;
    QAction *actionInsPage = nullptr;
    QAction *actionInsSubPage = nullptr;
    QAction *actionInsTmplPage = nullptr;
    QAction *actionInsPage2Tmpl = nullptr;
    // Menu "Pomůcky"
    QAction *actionLaunchCalc = nullptr;
    QAction *actionLaunchClock = nullptr;
    QAction *actionLaunchFloatKeyb = nullptr;
    QAction *actionShowRoulette2 = nullptr;
    QAction *actionShowColPal = nullptr;
    QAction *actionShowMarker = nullptr;
    QAction *actionShowRuler = nullptr;
    QAction *actionShowTrigRuler = nullptr;
    QAction *actionShowProtractor = nullptr;
    QAction *actionShowMapCR = nullptr;
    QAction *actionShowTimeLine4 = nullptr;
    QAction *actionShowTimeLine5 = nullptr;
    QAction *actionGeomMode = nullptr;
    QAction *actionWordsList = nullptr;
    // Menu "Nastavení"
    QAction *actionShowPagePreviews = nullptr;
    QAction *actionShowMediaPreviews = nullptr;
    QAction *actionShowAlbums = nullptr;
    QAction *actionShowNavigPanel = nullptr;
    QAction *actionShowQuickLaunchPanel = nullptr;
    QAction *actionShowTrashPanel = nullptr;
    QAction *actionShowGraphicsToolBar = nullptr;
    QAction *actionShowColPalToolBar = nullptr;
    QAction *actionShowPropPanel = nullptr;
    QAction *actionShowPreviewDock = nullptr;
    QAction *actionToolTipsMode = nullptr;
    QAction *actionModePlayer = nullptr;
    QAction *actionShowOverstrike = nullptr;
    QAction *actionUseShade = nullptr;
    QAction *actionShowGuideLines = nullptr;
    QAction *actionShowTextAsImages = nullptr;
    QAction *actionShowStatusBar = nullptr;
    QAction *actionShowHiddenItems = nullptr;
    QAction *actionSrc2 = nullptr;
    QAction *actionTavikBlocksZTWV = nullptr;
    QAction *actionSetPref = nullptr;
    // Menu "Zobrazení"
    QAction *actionFitToView = nullptr;
    QAction *actionFitWidth = nullptr;
    QAction *actionFitHeight = nullptr;
    QAction *actionZoom100 = nullptr;
    QAction *actionZoom150 = nullptr;
    QAction *actionZoom200 = nullptr;
    QAction *actionZoom300 = nullptr;
    QAction *actionZoomCustom = nullptr;
    QAction *actionFullScreen = nullptr;
    // Menu "Nápověda"
    QAction *actionHelpContent = nullptr;
    QAction *actionAbout = nullptr;
    QAction *actionAboutQt = nullptr;
    // Menu "Vrstvy"
    QAction *actionPageScreens = nullptr;
    QAction *actionPublishLayer = nullptr;
    QAction *actionAnonymLayer = nullptr;
    // Menu "Uživatel"
    QAction *actionLogin = nullptr;
    QAction *actionLogout = nullptr;
    QAction *actionUserShare = nullptr;
    QAction *actionSync = nullptr;
    QAction *actionCheckConnection = nullptr;
    QAction *actionUpdateAccount = nullptr;
    QAction *actionChangePasswd = nullptr;
    QAction *actionPubTestMan = nullptr;
    QAction *actionAdministration = nullptr;
    QAction *actionLDAP = nullptr;
    // Tool-bar actions
    QAction *actionDelete = nullptr;
    QAction *actionAboutZT = nullptr;
    QAction *actionUserMenu = nullptr;
    QAction *actionGroupZTWV = nullptr;
    // Actions the form places nowhere (panels and other code use them)
    QAction *actionZoomIn = nullptr;
    QAction *actionZoomOut = nullptr;
    QAction *actionPrintActPg = nullptr;
    QAction *actionNextPage = nullptr;
    QAction *actionPrevPage = nullptr;
    QAction *actionSearchWWW = nullptr;
    QAction *actionEmitTest = nullptr;
    QAction *actionAcceptTest = nullptr;
    QAction *actionShowMenuBar = nullptr;
    QAction *actionShowContentPanel = nullptr;
    QAction *actionShowToolBox = nullptr;
    QAction *actionResetActPage = nullptr;
    QAction *actionNov = nullptr;
    QAction *actionLaunchTimer = nullptr;
    QAction *actionLaunchAudioRec = nullptr;
    QAction *actionSmoothImages = nullptr;
    QAction *actionTransform = nullptr;
    QAction *actionLockAs = nullptr;
    QAction *actionShowGeomTools = nullptr;
    QAction *actionShowRoulette = nullptr;
    QAction *actionUpdateDoc = nullptr;
    QAction *actionActualize = nullptr;
    QAction *actionDownload = nullptr;
    QAction *actionToolFreeHand = nullptr;
    QAction *actionToolArrow = nullptr;
    QAction *actionToolHand = nullptr;
    QAction *actionToolHighLighter = nullptr;
    QAction *actionToolEraser = nullptr;
    QAction *actionToolDropper = nullptr;
    QAction *actionToolFill = nullptr;
    QAction *actionStopMacroRec = nullptr;
    QAction *actionStartMacroRec2 = nullptr;
    QAction *actionTestVideoPlayer = nullptr;

    QWidget *centralWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QMenuBar *menuBar = nullptr;
    QMenu *menuFile = nullptr;
    QMenu *menuImport = nullptr;
    QMenu *menuEdit = nullptr;
    QMenu *menuSelOp = nullptr;
    QMenu *menuEditPage = nullptr;
    QMenu *menuGrid = nullptr;
    QMenu *menuInsObj = nullptr;
    QMenu *menuInsExc = nullptr;
    QMenu *menuInsGame = nullptr;
    QMenu *menuInsImg = nullptr;
    QMenu *menuVideo = nullptr;
    QMenu *menuInsWeb = nullptr;
    QMenu *menuGenerovat = nullptr;
    QMenu *menuInsPage = nullptr;
    QMenu *menuAccessories = nullptr;
    QMenu *menuConfig = nullptr;
    QMenu *menuShowPanels = nullptr;
    QMenu *menuZoom = nullptr;
    QMenu *menuHelp = nullptr;
    QMenu *menuLayers = nullptr;
    QMenu *menuUser = nullptr;
    QMenu *menuUserNetwork = nullptr;
    QToolBar *navigPanel = nullptr;
    QToolBar *quickLaunchPanel = nullptr;
    QToolBar *graphicsToolBar = nullptr;
    QToolBar *colPalToolBar = nullptr;
    QToolBar *trashPanel = nullptr;
    QToolBar *tabletToolBar = nullptr;
    QStatusBar *statusBar = nullptr;

    // Builds the form on the window (once), then sets the texts and connects the
    // actions to the window's slots by name.
    void setupUi(QMainWindow *window);
    // Sets every user-visible text anew: window title, action texts, tool tips and
    // shortcuts, menu titles and tool-bar titles.
    void retranslateUi(QMainWindow *window);

    // Every action of the form, in creation order.
    QList<QAction *> actions() const;
    // Every menu of the form, the menu-bar menus first.
    QList<QMenu *> menus() const;
};

// What the window changes in the form right after setupUi: the commands this
// program does not offer are disabled and hidden for good, the check states that
// outlive a restart are taken from the per-user "userpref" text and the panel
// flags, account editing is hidden when zt.ini sets "editAcc" to "0", the panel
// toggles follow flag allowHidePanel, a separate document process cannot open
// documents, and tablet mode drops the tool-bar toggles it has no use for.
void applyFormStartState(Ui_MainWindow &form, bool separateDocumentProcess);
// The check states that follow the preferences: the page-view toggles from
// "userpref" and the panel toggles from their flags. Also run after the
// preferences were saved.
void applyFormPreferenceChecks(Ui_MainWindow &form);

// Disables every action of the form whose command the window does not carry (it
// declares no slot on_<object name>_triggered), so that no menu entry, tool-bar
// button or shortcut offers what does nothing.
void disableActionsWithoutCommand(Ui_MainWindow &form, const QObject *window);

} // namespace zt
