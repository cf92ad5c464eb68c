/*
 * Builds the main window's form from two tables, one of actions and one of menus, and then fits it
 * to the program's settings. setupUi walks the tables, stores each new object in its Ui_MainWindow
 * field through a member pointer, fills menus and toolbars, and calls retranslateUi, which walks
 * the same tables for the texts. applyFormStartState then hides and disables commands, and
 * disableActionsWithoutCommand greys those for which the window has no slot. Both read the fields
 * that setupUi fills, so it has to run first. The object name in a row is what ties an action to
 * its slot.
 */
#include "mainwindow/mainwindowform.h"

#include "config/iniconfig.h"
#include "config/prefs.h"
#include "config/userpreffunctions.h"
#include "mainwindow/mainwindowinstance.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

// The pictures of the form's commands live in a resource file of this library;
// a static library drops it unless someone asks for it by name.
static void mainwindowformInitResources()
{
    // The macro declares an outside function and calls it, so it has to stand outside any
    // namespace; inside zt the declared name would belong to zt and fail to link. That is why this
    // function comes before the namespace opens.
    Q_INIT_RESOURCE(mainwindowicons);
}

namespace zt {

namespace {

// Bits of the flags field of an action row. setupUi tests them one by one, so they can be joined
// with |. actionPublishLayer, for example, is checkable (1), checked (2), disabled (4) and keeps
// its picture when disabled (16), together 23. A row with 0 gives an enabled, visible action
// without a check mark.
enum MainwindowformActionFlag : unsigned {
    MainwindowformCheckable = 1u << 0,
    // Needs MainwindowformCheckable in the same row, as Qt gives a check mark only to checkable
    // actions. The rows of the table keep to this pairing.
    MainwindowformChecked = 1u << 1,
    // Describes the start state only, as for actionSave, which begins greyed; nothing here stops
    // other code from enabling the action later.
    MainwindowformDisabled = 1u << 2,
    // A hidden action does not answer its shortcut either. actionCut is the row with this bit, so
    // Ctrl+X does not reach it while it is hidden.
    MainwindowformHidden = 1u << 3,
    // The icon is also the picture of the disabled action.
    MainwindowformIconDisabledToo = 1u << 4,
    // Shows the icon in menus even if the application attribute AA_DontShowIconsInMenus is set.
    // Rows without the bit leave that choice to the application.
    MainwindowformIconInMenu = 1u << 5,
};

// One command of the form, as plain literals and a member pointer, so the table exists without a
// running application. setupUi, retranslateUi and actions() all read it. A new command needs a
// field in Ui_MainWindow, a row in the table and, if it is to appear in a menu, an addAction call
// in setupUi.
struct MainwindowformActionRow {
    // Names the field of Ui_MainWindow that receives the action, without needing a form at hand;
    // this->*row.member then reaches that field in a given form. Each field may stand in one row
    // only: with two, the second action would replace the first, which would live on in the window
    // but be out of the form's reach.
    QAction *Ui_MainWindow::*member;
    // Becomes the object name, from which the slot name follows: actionSave belongs to
    // on_actionSave_triggered. Changing the string without renaming the slot breaks the
    // connection, and disableActionsWithoutCommand then greys the command.
    const char *name;
    // Both the text shown by default and the key for finding its translation. Changing even one
    // character makes existing translations miss, and the Czech text appears as it stands here.
    const char *text;
    const char *toolTip;  // null: Qt shows the text
    const char *shortcut; // null: none
    const char *icon;     // null: none
    // MainwindowformActionFlag bits joined with |, or 0 for none.
    unsigned flags;
};

// Marks a literal as translatable but leaves it as it is, because the tables are set up before any
// translator can be installed. The real lookup happens in mainwindowformText, which has to name
// the same context. Shortcuts are marked too, so a translation may choose other keys.
#define MWF_TR(text) QT_TRANSLATE_NOOP("MainWindow", text)

// The order of the rows decides only the order of creation and of the list from actions(); places
// in menus come from the addAction calls. Some commands are put in no menu or toolbar by setupUi,
// such as actionZoomIn and actionToolHand. Shortcuts of commands that are active together have to
// differ, since Qt treats a key shared by two active actions as ambiguous and triggers neither.
const MainwindowformActionRow mainwindowformActionRows[] = {
    {&Ui_MainWindow::actionNewFile, "actionNewFile", MWF_TR("Nový..."), nullptr, MWF_TR("Ctrl+N"), nullptr, 0},
    {&Ui_MainWindow::actionOpenFile, "actionOpenFile", MWF_TR("Otevřít..."), nullptr, MWF_TR("Ctrl+O"), nullptr, 0},
    {&Ui_MainWindow::actionImportXML, "actionImportXML", MWF_TR("Soubor XML"), MWF_TR("Importovat XML soubor"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionImportZT, "actionImportZT", MWF_TR("Soubor ZT"), MWF_TR("Importovat soubor ZT"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionImportHTML, "actionImportHTML", MWF_TR("Soubory HTML"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionSave, "actionSave", MWF_TR("Uložit"), nullptr, MWF_TR("Ctrl+S"), nullptr, MainwindowformDisabled},
    {&Ui_MainWindow::actionSaveAs, "actionSaveAs", MWF_TR("Uložit jako..."), nullptr, MWF_TR("Ctrl+Shift+S"), nullptr, 0},
    {&Ui_MainWindow::actionRestore, "actionRestore", MWF_TR("Zahodit neuložené..."), MWF_TR("Zahodit neuložené změny"), MWF_TR("Ctrl+R"), nullptr, 0},
    {&Ui_MainWindow::actionShowDocIndex, "actionShowDocIndex", MWF_TR("Moje tituly..."), nullptr, nullptr, ":/panel/resources/images/zt_titles.png", 0},
    {&Ui_MainWindow::actionZTData, "actionZTData", MWF_TR("Datové úložiště..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionAutoBackups, "actionAutoBackups", MWF_TR("Automatické zálohy..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionMissingFiles, "actionMissingFiles", MWF_TR("Chybějící soubory..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionPublish, "actionPublish", MWF_TR("Publikovat..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionRemoveUnused, "actionRemoveUnused", MWF_TR("Vyčistit..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionRestorePub, "actionRestorePub", MWF_TR("Obnovit publikaci..."), MWF_TR("Obnovit do stavu po publikování"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionPrint, "actionPrint", MWF_TR("Tisk..."), MWF_TR("Tisk dokumentu"), MWF_TR("Ctrl+P"), nullptr, 0},
    {&Ui_MainWindow::actionFileProp, "actionFileProp", MWF_TR("Vlastnosti..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionQuit, "actionQuit", MWF_TR("Ukončit"), nullptr, MWF_TR("Ctrl+Q"), nullptr, 0},
    {&Ui_MainWindow::actionUndo, "actionUndo", MWF_TR("Zpět"), MWF_TR("Zpět, klávesa Ctrl+Z"), MWF_TR("Ctrl+Z"), ":/panel/resources/images/undo.png", 0},
    {&Ui_MainWindow::actionRedo, "actionRedo", MWF_TR("Znovu"), nullptr, MWF_TR("Ctrl+Shift+Z"), ":/panel/resources/images/redo.png", 0},
    {&Ui_MainWindow::actionCut, "actionCut", MWF_TR("Vyjmout"), nullptr, MWF_TR("Ctrl+X"), nullptr, MainwindowformDisabled | MainwindowformHidden},
    {&Ui_MainWindow::actionCopy, "actionCopy", MWF_TR("Kopírovat"), nullptr, MWF_TR("Ctrl+C"), nullptr, 0},
    {&Ui_MainWindow::actionPaste, "actionPaste", MWF_TR("Vložit"), nullptr, MWF_TR("Ctrl+V"), nullptr, 0},
    {&Ui_MainWindow::actionPasteExact, "actionPasteExact", MWF_TR("Vložit přesně"), nullptr, MWF_TR("Ctrl+Alt+V"), nullptr, 0},
    {&Ui_MainWindow::actionDelete_2, "actionDelete_2", MWF_TR("Odstranit"), MWF_TR("Odstanit vybrané objekty"), MWF_TR("Del"), nullptr, 0},
    {&Ui_MainWindow::actionSelAll, "actionSelAll", MWF_TR("Vybrat vše"), nullptr, MWF_TR("Ctrl+A"), nullptr, 0},
    {&Ui_MainWindow::actionDuplicate, "actionDuplicate", MWF_TR("Duplikovat"), MWF_TR("Kopie včetně souboru"), MWF_TR("Ctrl+D"), nullptr, 0},
    {&Ui_MainWindow::actionLock, "actionLock", MWF_TR("Uzamknout"), MWF_TR("Uzamknout objekty"), MWF_TR("Ctrl+L"), nullptr, 0},
    {&Ui_MainWindow::actionUnlock, "actionUnlock", MWF_TR("Odemknout"), MWF_TR("Odemknout objekty"), MWF_TR("Ctrl+Shift+L"), nullptr, 0},
    {&Ui_MainWindow::actionActivate, "actionActivate", MWF_TR("Aktivovat"), MWF_TR("Aktivovat označené"), MWF_TR("Ctrl+Shift+A"), nullptr, 0},
    {&Ui_MainWindow::actionDeactivate, "actionDeactivate", MWF_TR("Deaktivovat"), MWF_TR("Deaktivovat označené"), MWF_TR("Ctrl+Shift+D"), nullptr, 0},
    {&Ui_MainWindow::actionGroupItems, "actionGroupItems", MWF_TR("Seskupit"), nullptr, MWF_TR("Ctrl+G"), nullptr, 0},
    {&Ui_MainWindow::actionUngroupItems, "actionUngroupItems", MWF_TR("Rozdělit"), nullptr, MWF_TR("Ctrl+Shift+G"), nullptr, 0},
    {&Ui_MainWindow::actionManageItems, "actionManageItems", MWF_TR("Správce objektů"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionAlign, "actionAlign", MWF_TR("Zarovnat a rozmístit..."), nullptr, MWF_TR("Ctrl+Shift+E"), nullptr, 0},
    {&Ui_MainWindow::actionChangeLayer, "actionChangeLayer", MWF_TR("Změnit vrstvu..."), MWF_TR("Změnit vrstvu označených položek"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionIgnoreMove, "actionIgnoreMove", MWF_TR("Neukládat změnu pozice"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionNotIgnoreMove, "actionNotIgnoreMove", MWF_TR("Ukládat změnu pozice"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionHide, "actionHide", MWF_TR("Skrýt"), nullptr, MWF_TR("Ctrl+H"), nullptr, 0},
    {&Ui_MainWindow::actionUnhide, "actionUnhide", MWF_TR("Odkrýt trvale"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionJoinImages, "actionJoinImages", MWF_TR("Sloučit obrázky"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionCreateAlbum, "actionCreateAlbum", MWF_TR("Vytvořit album"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionSelItems2IM, "actionSelItems2IM", MWF_TR("Vytvořit obrázkovou mapu..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionSelItemProp, "actionSelItemProp", MWF_TR("Vlastnosti..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionChangeStyle, "actionChangeStyle", MWF_TR("Změnit styl odstavců..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionChangeSnap, "actionChangeSnap", MWF_TR("Změnit značku..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionEditImageMaps, "actionEditImageMaps", MWF_TR("Obrázková mapa..."), nullptr, MWF_TR("Ctrl+Shift+M"), nullptr, 0},
    {&Ui_MainWindow::actionManageGroups, "actionManageGroups", MWF_TR("Správce skupin"), nullptr, MWF_TR("Ctrl+Shift+F"), nullptr, 0},
    {&Ui_MainWindow::actionSetPageAsExc, "actionSetPageAsExc", MWF_TR("Označit jako cvičení"), nullptr, nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionHidePage, "actionHidePage", MWF_TR("Označit jako skrytou"), nullptr, nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionSetPageCat, "actionSetPageCat", MWF_TR("Kategorie..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGridNone, "actionGridNone", MWF_TR("Čistý"), nullptr, nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionGridLines, "actionGridLines", MWF_TR("Linky"), nullptr, nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionGridSquares, "actionGridSquares", MWF_TR("Čtverečky"), nullptr, nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionGridBgCol1, "actionGridBgCol1", MWF_TR("Barva 1"), MWF_TR("Volitelná barva pozadí"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionGridBgCol2, "actionGridBgCol2", MWF_TR("Barva 2"), MWF_TR("Volitelná barva pozadí"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionGridBgCol3, "actionGridBgCol3", MWF_TR("Barva 3"), MWF_TR("Volitelná barva pozadí"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionGridBgCol4, "actionGridBgCol4", MWF_TR("Barva 4"), MWF_TR("Volitelná barva pozadí"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionPageProp, "actionPageProp", MWF_TR("Vlastnosti..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGotoPage, "actionGotoPage", MWF_TR("Jít na stránku"), nullptr, MWF_TR("Ctrl+J"), nullptr, 0},
    {&Ui_MainWindow::actionDeletePage, "actionDeletePage", MWF_TR("Odstranit stránku"), MWF_TR("Odstranit aktuální stránku"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionBatchPageEdit, "actionBatchPageEdit", MWF_TR("Hromadné operace..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionEditCssStyles, "actionEditCssStyles", MWF_TR("Styly odstavců..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionTitleTestMan, "actionTitleTestMan", MWF_TR("Správce testů..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionEditContent, "actionEditContent", MWF_TR("Obsah..."), MWF_TR("Upravit seznam kapitol"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionFind, "actionFind", MWF_TR("Najít..."), nullptr, MWF_TR("Ctrl+F"), nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl8Cfg, "actionInsTmpl8Cfg", MWF_TR("Cvičení s kontejnery..."), MWF_TR("Vložit cvičení s kontejnery"), MWF_TR("Ctrl+1"), nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl2Cfg, "actionInsTmpl2Cfg", MWF_TR("Doplňovací cvičení..."), MWF_TR("Vložit doplňovací cvičení"), MWF_TR("Ctrl+2"), nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl7Cfg, "actionInsTmpl7Cfg", MWF_TR("Pexeso..."), MWF_TR("Vložit pexeso"), MWF_TR("Ctrl+3"), nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl10Cfg, "actionInsTmpl10Cfg", MWF_TR("Scéna..."), nullptr, MWF_TR("Ctrl+4"), nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl11Cfg, "actionInsTmpl11Cfg", MWF_TR("Kvíz..."), MWF_TR("Vložit kvíz"), MWF_TR("Ctrl+5"), nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl24Cfg, "actionInsTmpl24Cfg", MWF_TR("Nový kvíz..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl12Cfg, "actionInsTmpl12Cfg", MWF_TR("Křížovka..."), nullptr, MWF_TR("Ctrl+6"), nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl13Cfg, "actionInsTmpl13Cfg", MWF_TR("Odkrývačka..."), MWF_TR("Odkrývání obrázku"), MWF_TR("Ctrl+7"), nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl14Cfg, "actionInsTmpl14Cfg", MWF_TR("Kvíz s tajenkou..."), nullptr, MWF_TR("Ctrl+8"), nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl15Cfg, "actionInsTmpl15Cfg", MWF_TR("Číselná osa..."), nullptr, MWF_TR("Ctrl+9"), nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl20Cfg, "actionInsTmpl20Cfg", MWF_TR("Číselná osa s příklady..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl17Cfg, "actionInsTmpl17Cfg", MWF_TR("Animované doplňování..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl19Cfg, "actionInsTmpl19Cfg", MWF_TR("Šibenice..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsPgExc, "actionInsPgExc", MWF_TR("Stránkové cvičení..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame1Cfg, "actionInsGame1Cfg", MWF_TR("Housenka..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame2Cfg, "actionInsGame2Cfg", MWF_TR("Poznávačka..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame3Cfg, "actionInsGame3Cfg", MWF_TR("Auto..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame4Cfg, "actionInsGame4Cfg", MWF_TR("Čtení..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame5Cfg, "actionInsGame5Cfg", MWF_TR("Poslouchej..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame6Cfg, "actionInsGame6Cfg", MWF_TR("Doplňování a opravy..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame7Cfg, "actionInsGame7Cfg", MWF_TR("Skládání..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame8Cfg, "actionInsGame8Cfg", MWF_TR("Bingo..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame9Cfg, "actionInsGame9Cfg", MWF_TR("Dopočítadlo..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame10Cfg, "actionInsGame10Cfg", MWF_TR("Označ slova..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl21Cfg, "actionInsTmpl21Cfg", MWF_TR("Počítání..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsGame11Cfg, "actionInsGame11Cfg", MWF_TR("Poznávací karty..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl22Cfg, "actionInsTmpl22Cfg", MWF_TR("Plánování cesty..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsTmpl23Cfg, "actionInsTmpl23Cfg", MWF_TR("Blikající text..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionCreateImg, "actionCreateImg", MWF_TR("Nový..."), MWF_TR("Vytvořit nový obrázek"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsImg, "actionInsImg", MWF_TR("Ze souboru..."), MWF_TR("Obrázek ze souboru"), MWF_TR("Ctrl+I"), nullptr, 0},
    {&Ui_MainWindow::actionInsImgFromDB, "actionInsImgFromDB", MWF_TR("Z databáze..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsImgSet, "actionInsImgSet", MWF_TR("Sbírka s popisky..."), MWF_TR("Vložit fotoalbum"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsTimeLine, "actionInsTimeLine", MWF_TR("Posuvný obrázek..."), nullptr, nullptr, ":/general/resources/images/timeline.png", 0},
    {&Ui_MainWindow::actionInsOCR, "actionInsOCR", MWF_TR("OCR"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsSVG, "actionInsSVG", MWF_TR("SVG"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsAnimGif, "actionInsAnimGif", MWF_TR("Animovaný GIF"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsModel3D, "actionInsModel3D", MWF_TR("3D model"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsWebmPlayer, "actionInsWebmPlayer", MWF_TR("Přehrávač WEBM..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsCat3Page, "actionInsCat3Page", MWF_TR("Odkaz na přehrávač..."), MWF_TR("Odkaz na FLV/F4V"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsVideo, "actionInsVideo", MWF_TR("Odkaz na video..."), MWF_TR("Vložit video"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsVideoFromDB, "actionInsVideoFromDB", MWF_TR("Z databáze..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsWebLink, "actionInsWebLink", MWF_TR("Odkaz WWW..."), MWF_TR("Vložit odkaz do WWW"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsWebPage, "actionInsWebPage", MWF_TR("Webovou stránku..."), MWF_TR("Vložit webovou stránku"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsFlash, "actionInsFlash", MWF_TR("Animaci..."), MWF_TR("Vložit HTML5 animaci"), nullptr, ":/general/resources/images/anim.png", 0},
    {&Ui_MainWindow::actionInsAnimJump, "actionInsAnimJump", MWF_TR("Odkaz na animaci..."), MWF_TR("Odkaz na HTML5 animaci"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGenDropField, "actionGenDropField", MWF_TR("Drop pole"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGenRandomVisible, "actionGenRandomVisible", MWF_TR("Náhodné odkrývání"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGenCyclicItems, "actionGenCyclicItems", MWF_TR("Cyklické zobrazení"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGenSelectOne, "actionGenSelectOne", MWF_TR("Přepínač"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGenSubmitTest, "actionGenSubmitTest", MWF_TR("Odeslání testu"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionStartMacroRec, "actionStartMacroRec", MWF_TR("Makrorekordér"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsShield, "actionInsShield", MWF_TR("Clonu"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGenSingleChoiceImageItem, "actionGenSingleChoiceImageItem", MWF_TR("Výběr z obrázků"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGenDragAndDrop, "actionGenDragAndDrop", MWF_TR("Drag and Drop"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGenDragAndDropMap, "actionGenDragAndDropMap", MWF_TR("Drag and Drop s mapou"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGenSymbolSelect, "actionGenSymbolSelect", MWF_TR("Přepínání znaků"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionGenSolSwitch, "actionGenSolSwitch", MWF_TR("Přepínač správných odpovědí"), nullptr, MWF_TR("Ctrl+Shift+W"), nullptr, 0},
    {&Ui_MainWindow::actionInsText, "actionInsText", MWF_TR("Text..."), nullptr, MWF_TR("Ctrl+T"), ":/graphicstoolbox/resources/images/text.png", 0},
    {&Ui_MainWindow::actionInsTextField, "actionInsTextField", MWF_TR("Textové pole"), nullptr, nullptr, ":/general/resources/images/textfield.png", 0},
    {&Ui_MainWindow::actionInsNote, "actionInsNote", MWF_TR("Poznámku..."), MWF_TR("Vložit poznámku"), nullptr, ":/general/resources/images/note.png", 0},
    {&Ui_MainWindow::actionInsSnd, "actionInsSnd", MWF_TR("Audio..."), nullptr, nullptr, ":/general/resources/images/audio.png", 0},
    {&Ui_MainWindow::actionInsJump, "actionInsJump", MWF_TR("Skok na stránku..."), nullptr, nullptr, ":/general/resources/images/jump.png", 0},
    {&Ui_MainWindow::actionInsScript, "actionInsScript", MWF_TR("Skript..."), MWF_TR("Vložit skript"), nullptr, ":/general/resources/images/script.png", 0},
    {&Ui_MainWindow::actionInsZTLink, "actionInsZTLink", MWF_TR("Odkaz na ZT soubor..."), MWF_TR("Odkaz na jiný soubor ZT"), nullptr, ":/general/resources/images/jump_zt.png", 0},
    {&Ui_MainWindow::actionInsExtApp, "actionInsExtApp", MWF_TR("Odkaz na ext. soubor..."), nullptr, nullptr, ":/general/resources/images/extapp.png", 0},
    {&Ui_MainWindow::actionInsCat1Page, "actionInsCat1Page", MWF_TR("Odkaz na zajímavost..."), MWF_TR("Zajímavost"), nullptr, ":/general/resources/images/jump_zajimavosti.png", 0},
    {&Ui_MainWindow::actionInsCat2Page, "actionInsCat2Page", MWF_TR("Odkaz na MPV..."), MWF_TR("Mezipředmětový vztah (MPV)"), nullptr, ":/general/resources/images/jump_mpv.png", 0},
    {&Ui_MainWindow::actionInsKeyNote, "actionInsKeyNote", MWF_TR("Klíč..."), nullptr, nullptr, ":/general/resources/images/key.png", 0},
    {&Ui_MainWindow::actionInsMathML, "actionInsMathML", MWF_TR("Matematický výraz..."), nullptr, nullptr, ":/general/resources/images/math.png", 0},
    {&Ui_MainWindow::actionInsPageBefore, "actionInsPageBefore", MWF_TR("Řádnou před"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsPage, "actionInsPage", MWF_TR("Řádnou za"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsSubPage, "actionInsSubPage", MWF_TR("Doplňkovou"), MWF_TR("Vložit doplňkovou stránku"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsTmplPage, "actionInsTmplPage", MWF_TR("Ze šablon"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionInsPage2Tmpl, "actionInsPage2Tmpl", MWF_TR("Do šablon"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionLaunchCalc, "actionLaunchCalc", MWF_TR("Kalkulačka"), nullptr, nullptr, ":/panel/resources/images/calc.png", 0},
    {&Ui_MainWindow::actionLaunchClock, "actionLaunchClock", MWF_TR("Hodiny"), nullptr, nullptr, ":/panel/resources/images/clocks.png", 0},
    {&Ui_MainWindow::actionLaunchFloatKeyb, "actionLaunchFloatKeyb", MWF_TR("Plovoucí klávesnice"), nullptr, nullptr, ":/panel/resources/images/keyb.png", 0},
    {&Ui_MainWindow::actionShowRoulette2, "actionShowRoulette2", MWF_TR("Losování a hrací kostka"), nullptr, nullptr, ":/panel/resources/images/roulette.png", 0},
    {&Ui_MainWindow::actionShowColPal, "actionShowColPal", MWF_TR("Paleta barev"), nullptr, nullptr, ":/panel/resources/images/colpal.png", MainwindowformCheckable},
    {&Ui_MainWindow::actionShowMarker, "actionShowMarker", MWF_TR("Záložka"), nullptr, nullptr, ":/panel/resources/images/marker.png", MainwindowformCheckable},
    {&Ui_MainWindow::actionShowRuler, "actionShowRuler", MWF_TR("Rovné pravítko"), nullptr, nullptr, ":/panel/resources/images/ruler.png", MainwindowformCheckable},
    {&Ui_MainWindow::actionShowTrigRuler, "actionShowTrigRuler", MWF_TR("Trojúhelník"), nullptr, nullptr, ":/panel/resources/images/trigruler.png", MainwindowformCheckable},
    {&Ui_MainWindow::actionShowProtractor, "actionShowProtractor", MWF_TR("Úhloměr"), nullptr, nullptr, ":/panel/resources/images/protract.png", MainwindowformCheckable},
    {&Ui_MainWindow::actionShowMapCR, "actionShowMapCR", MWF_TR("Mapa ČR"), nullptr, nullptr, ":/panel/resources/images/mapcr.png", 0},
    {&Ui_MainWindow::actionShowTimeLine4, "actionShowTimeLine4", MWF_TR("Časová osa 4. ročník"), nullptr, nullptr, ":/panel/resources/images/timeline4.png", 0},
    {&Ui_MainWindow::actionShowTimeLine5, "actionShowTimeLine5", MWF_TR("Časová osa 5. ročník"), nullptr, nullptr, ":/panel/resources/images/timeline5.png", 0},
    {&Ui_MainWindow::actionGeomMode, "actionGeomMode", MWF_TR("Geometrický režim"), nullptr, nullptr, ":/panel/resources/images/geom_mode.png", MainwindowformCheckable},
    {&Ui_MainWindow::actionWordsList, "actionWordsList", MWF_TR("Korpus"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionShowPagePreviews, "actionShowPagePreviews", MWF_TR("Zobrazit náhledy stran"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionShowMediaPreviews, "actionShowMediaPreviews", MWF_TR("Zobrazit náhledy médií"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionShowAlbums, "actionShowAlbums", MWF_TR("Zobrazit alba"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionShowNavigPanel, "actionShowNavigPanel", MWF_TR("Hlavní navigační panel"), MWF_TR("Zobrazit hlavní navigační panel"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionShowQuickLaunchPanel, "actionShowQuickLaunchPanel", MWF_TR("Panel rychlého spuštění"), MWF_TR("Zobrazit panel rychlého spuštění"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionShowTrashPanel, "actionShowTrashPanel", MWF_TR("Panel s košem"), MWF_TR("Zobrazit panel s košem"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionShowGraphicsToolBar, "actionShowGraphicsToolBar", MWF_TR("Panel grafických nástrojů"), MWF_TR("Zobrazit panel grafických nástrojů"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionShowColPalToolBar, "actionShowColPalToolBar", MWF_TR("Panel barev a síly tahu"), MWF_TR("Zobrazit panel barev a síly tahu"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionShowPropPanel, "actionShowPropPanel", MWF_TR("Panel vlastností"), nullptr, nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionShowPreviewDock, "actionShowPreviewDock", MWF_TR("Náhledy stran, média a alba"), MWF_TR("Zobrazit náhledy stran, média a alba"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionToolTipsMode, "actionToolTipsMode", MWF_TR("Hromadné tooltipy"), MWF_TR("Zobrazí dialog pro hromadné zobrazení informací o položkách."), MWF_TR("Ctrl+Shift+T"), nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionModePlayer, "actionModePlayer", MWF_TR("Režim Player"), nullptr, nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionShowOverstrike, "actionShowOverstrike", MWF_TR("Zvýrazňovat aktivní oblasti"), nullptr, nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionUseShade, "actionUseShade", MWF_TR("Používat stínítko"), nullptr, nullptr, nullptr, MainwindowformCheckable | MainwindowformChecked},
    {&Ui_MainWindow::actionShowGuideLines, "actionShowGuideLines", MWF_TR("Zobrazit vodítka"), nullptr, nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionShowTextAsImages, "actionShowTextAsImages", MWF_TR("Text jako obrázky"), MWF_TR("Zobrazit text jako obrázky"), nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionShowStatusBar, "actionShowStatusBar", MWF_TR("Statusový řádek"), nullptr, nullptr, nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionShowHiddenItems, "actionShowHiddenItems", MWF_TR("Zobrazit skryté položky"), nullptr, MWF_TR("Ctrl+Shift+H"), nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionSrc2, "actionSrc2", MWF_TR("Absolutně pozicovaný text"), nullptr, MWF_TR("Ctrl+Shift+O"), nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionTavikBlocksZTWV, "actionTavikBlocksZTWV", MWF_TR("Přizpůsobení obsahu..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionSetPref, "actionSetPref", MWF_TR("Předvolby..."), nullptr, nullptr, ":/panel/resources/images/pref.png", 0},
    {&Ui_MainWindow::actionFitToView, "actionFitToView", MWF_TR("Přizpůsobit oknu"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionFitWidth, "actionFitWidth", MWF_TR("Přizpůsobit na šířku"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionFitHeight, "actionFitHeight", MWF_TR("Přizpůsobit na výšku"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionZoom100, "actionZoom100", MWF_TR("100 %"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionZoom150, "actionZoom150", MWF_TR("150 %"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionZoom200, "actionZoom200", MWF_TR("200 %"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionZoom300, "actionZoom300", MWF_TR("300 %"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionZoomCustom, "actionZoomCustom", MWF_TR("Jiné..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionFullScreen, "actionFullScreen", MWF_TR("Na celou obrazovku"), nullptr, MWF_TR("F11"), nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionHelpContent, "actionHelpContent", MWF_TR("Témata nápovědy"), nullptr, MWF_TR("F1"), ":/panel/resources/images/help.png", 0},
    {&Ui_MainWindow::actionAbout, "actionAbout", MWF_TR("O aplikaci"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionAboutQt, "actionAboutQt", MWF_TR("O platformě Qt"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionPageScreens, "actionPageScreens", MWF_TR("page_screens"), nullptr, MWF_TR("Ctrl+Shift+P"), nullptr, MainwindowformCheckable},
    {&Ui_MainWindow::actionPublishLayer, "actionPublishLayer", MWF_TR("Publikovaná"), nullptr, nullptr, ":/general/resources/images/layer_gray.png", MainwindowformCheckable | MainwindowformChecked | MainwindowformDisabled | MainwindowformIconDisabledToo},
    {&Ui_MainWindow::actionAnonymLayer, "actionAnonymLayer", MWF_TR("Anonymní"), nullptr, nullptr, ":/general/resources/images/layer_blue.png", MainwindowformCheckable | MainwindowformChecked | MainwindowformIconDisabledToo},
    {&Ui_MainWindow::actionLogin, "actionLogin", MWF_TR("Přihlásit se..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionLogout, "actionLogout", MWF_TR("Odhlásit se..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionUserShare, "actionUserShare", MWF_TR("Sdílení..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionSync, "actionSync", MWF_TR("Synchronizace..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionCheckConnection, "actionCheckConnection", MWF_TR("Test spojení"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionUpdateAccount, "actionUpdateAccount", MWF_TR("Upravit údaje účtu..."), MWF_TR("Upravit údaje účtu"), nullptr, nullptr, 0},
    {&Ui_MainWindow::actionChangePasswd, "actionChangePasswd", MWF_TR("Změnit heslo..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionPubTestMan, "actionPubTestMan", MWF_TR("Zadané testy..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionAdministration, "actionAdministration", MWF_TR("Administrace..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionLDAP, "actionLDAP", MWF_TR("LDAP..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionDelete, "actionDelete", MWF_TR("Odstranit"), MWF_TR("Smazat vybrané objekty, klávesa Del"), nullptr, ":/panel/resources/images/trash.png", 0},
    {&Ui_MainWindow::actionAboutZT, "actionAboutZT", MWF_TR("O aplikaci"), nullptr, nullptr, ":/general/resources/images/logo.png", 0},
    {&Ui_MainWindow::actionUserMenu, "actionUserMenu", MWF_TR("Uživatel"), nullptr, nullptr, ":/general/resources/images/anonym.png", 0},
    {&Ui_MainWindow::actionGroupZTWV, "actionGroupZTWV", MWF_TR("Skupiny"), nullptr, nullptr, ":/general/resources/images/group_icon.png", 0},
    {&Ui_MainWindow::actionZoomIn, "actionZoomIn", MWF_TR("Přiblížení"), MWF_TR("Přiblížit"), MWF_TR("Ctrl+="), ":/panel/resources/images/zoom_in.png", 0},
    {&Ui_MainWindow::actionZoomOut, "actionZoomOut", MWF_TR("Oddálení"), MWF_TR("Oddálit"), MWF_TR("Ctrl+-"), ":/panel/resources/images/zoom_out.png", 0},
    {&Ui_MainWindow::actionPrintActPg, "actionPrintActPg", MWF_TR("Tisk"), MWF_TR("Tisk aktuální stránky"), nullptr, ":/panel/resources/images/print.png", 0},
    {&Ui_MainWindow::actionNextPage, "actionNextPage", MWF_TR("Další stránka"), nullptr, MWF_TR("PgDown"), ":/panel/resources/images/pg_up.png", MainwindowformIconInMenu},
    {&Ui_MainWindow::actionPrevPage, "actionPrevPage", MWF_TR("Předchozí stránka"), nullptr, MWF_TR("PgUp"), ":/panel/resources/images/pg_down.png", 0},
    {&Ui_MainWindow::actionSearchWWW, "actionSearchWWW", MWF_TR("Hledat na WWW"), nullptr, nullptr, ":/panel/resources/images/tavik_search.png", 0},
    {&Ui_MainWindow::actionEmitTest, "actionEmitTest", MWF_TR("Zadat test"), nullptr, nullptr, nullptr, MainwindowformDisabled},
    {&Ui_MainWindow::actionAcceptTest, "actionAcceptTest", MWF_TR("Řešit test"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionShowMenuBar, "actionShowMenuBar", MWF_TR("Hlavní menu"), MWF_TR("Zobrazit hlavní menu"), nullptr, nullptr, MainwindowformCheckable | MainwindowformChecked | MainwindowformDisabled},
    {&Ui_MainWindow::actionShowContentPanel, "actionShowContentPanel", MWF_TR("Navigační panel"), MWF_TR("Zobrazit panel obsahu"), nullptr, nullptr, MainwindowformCheckable | MainwindowformChecked | MainwindowformDisabled},
    {&Ui_MainWindow::actionShowToolBox, "actionShowToolBox", MWF_TR("Grafické nástroje"), MWF_TR("Zobrazit panel kreslicích nástrojů"), nullptr, nullptr, MainwindowformCheckable | MainwindowformChecked | MainwindowformDisabled},
    {&Ui_MainWindow::actionResetActPage, "actionResetActPage", MWF_TR("Reset"), MWF_TR("Reset aktuální stránky"), nullptr, ":/graphicstoolbox/resources/images/reset.png", 0},
    {&Ui_MainWindow::actionNov, "actionNov", MWF_TR("Nový"), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionLaunchTimer, "actionLaunchTimer", MWF_TR("Stopky"), nullptr, nullptr, nullptr, MainwindowformDisabled},
    {&Ui_MainWindow::actionLaunchAudioRec, "actionLaunchAudioRec", MWF_TR("Záznam zvuku"), nullptr, nullptr, nullptr, MainwindowformDisabled},
    {&Ui_MainWindow::actionSmoothImages, "actionSmoothImages", MWF_TR("Vyhlazovat obrázky"), nullptr, nullptr, nullptr, MainwindowformCheckable | MainwindowformDisabled},
    {&Ui_MainWindow::actionTransform, "actionTransform", MWF_TR("Transformovat..."), nullptr, nullptr, nullptr, MainwindowformDisabled},
    {&Ui_MainWindow::actionLockAs, "actionLockAs", MWF_TR("Uzamknout jako..."), nullptr, nullptr, nullptr, MainwindowformDisabled},
    {&Ui_MainWindow::actionShowGeomTools, "actionShowGeomTools", MWF_TR("Geometrické pomůcky"), MWF_TR("Zobrazit geometrické pomůcky"), nullptr, ":/panel/resources/images/geom_tools.png", MainwindowformCheckable},
    {&Ui_MainWindow::actionShowRoulette, "actionShowRoulette", MWF_TR("Hrací kostka"), MWF_TR("Zobrazit hrací kostku"), nullptr, ":/panel/resources/images/roulette.png", 0},
    {&Ui_MainWindow::actionUpdateDoc, "actionUpdateDoc", MWF_TR("Aktualizovat..."), nullptr, nullptr, nullptr, 0},
    {&Ui_MainWindow::actionActualize, "actionActualize", MWF_TR("Aktualizace"), MWF_TR("Stáhnout aktualizaci"), nullptr, ":/panel/resources/images/actualize.png", 0},
    {&Ui_MainWindow::actionDownload, "actionDownload", MWF_TR("Download"), MWF_TR("Probíhá stahování aktualizace"), nullptr, ":/panel/resources/images/download.png", 0},
    {&Ui_MainWindow::actionToolFreeHand, "actionToolFreeHand", MWF_TR("Nástroj volný tah"), nullptr, nullptr, ":/graphicstoolbox/resources/images/freehand.png", 0},
    {&Ui_MainWindow::actionToolArrow, "actionToolArrow", MWF_TR("Nástroj výběr"), nullptr, nullptr, ":/graphicstoolbox/resources/images/arrow.png", 0},
    {&Ui_MainWindow::actionToolHand, "actionToolHand", MWF_TR("Nástroj ruka"), nullptr, nullptr, ":/graphicstoolbox/resources/images/hand.png", 0},
    {&Ui_MainWindow::actionToolHighLighter, "actionToolHighLighter", MWF_TR("Nástroj zvýrazňovač"), nullptr, nullptr, ":/graphicstoolbox/resources/images/highlighter.png", 0},
    {&Ui_MainWindow::actionToolEraser, "actionToolEraser", MWF_TR("Nástroj guma"), nullptr, nullptr, ":/editimage/resources/images/eraser.png", 0},
    {&Ui_MainWindow::actionToolDropper, "actionToolDropper", MWF_TR("Nástroj kapátko"), nullptr, nullptr, ":/graphicstoolbox/resources/images/dropper.png", 0},
    {&Ui_MainWindow::actionToolFill, "actionToolFill", MWF_TR("Nástroj kyblík"), nullptr, nullptr, ":/editimage/resources/images/color_fill.png", 0},
    {&Ui_MainWindow::actionStopMacroRec, "actionStopMacroRec", MWF_TR("Zastavit nahrávání"), nullptr, nullptr, ":/panel/resources/images/stoprec.png", 0},
    {&Ui_MainWindow::actionStartMacroRec2, "actionStartMacroRec2", MWF_TR("StartMacroRec2"), MWF_TR("Zahájit nahrávání"), nullptr, ":/panel/resources/images/rec.png", 0},
    {&Ui_MainWindow::actionTestVideoPlayer, "actionTestVideoPlayer", MWF_TR("Test VideoPlayer-u"), nullptr, nullptr, nullptr, 0},
};

// One menu of the form. The row makes the QMenu and settles which object owns it, but does not put
// its entry anywhere; setupUi does that separately with menuAction(), among the addAction calls
// for the commands.
struct MainwindowformMenuRow {
    // Field that receives the menu. Rows further down use the same member pointer to name this
    // menu as their parent.
    QMenu *Ui_MainWindow::*member;
    const char *name;
    // Translated in retranslateUi with the same context as the texts of the actions.
    const char *title;
    QMenu *Ui_MainWindow::*parent; // null: the menu bar
    // Resource path of the picture beside a submenu's entry, null for none. The menus on the bar
    // have none.
    const char *icon;
    bool enabled; // set explicitly
};

// A parent has to stand above its children, because setupUi reads the parent's field while it
// creates the child. menuGrid shows the chain: menuEdit is created first, menuEditPage inside it,
// and menuGrid inside that. With menuGrid above menuEditPage, the loop would read a field that is
// not filled yet.
const MainwindowformMenuRow mainwindowformMenuRows[] = {
    {&Ui_MainWindow::menuFile, "menuFile", MWF_TR("Soubor"), nullptr, nullptr, true},
    {&Ui_MainWindow::menuImport, "menuImport", MWF_TR("Import"), &Ui_MainWindow::menuFile, nullptr, false},
    {&Ui_MainWindow::menuEdit, "menuEdit", MWF_TR("Upravit"), nullptr, nullptr, false},
    {&Ui_MainWindow::menuSelOp, "menuSelOp", MWF_TR("Vybrané objekty"), &Ui_MainWindow::menuEdit, nullptr, false},
    {&Ui_MainWindow::menuEditPage, "menuEditPage", MWF_TR("Stránka"), &Ui_MainWindow::menuEdit, nullptr, false},
    {&Ui_MainWindow::menuGrid, "menuGrid", MWF_TR("Podklad"), &Ui_MainWindow::menuEditPage, nullptr, false},
    {&Ui_MainWindow::menuInsObj, "menuInsObj", MWF_TR("Vložit"), nullptr, nullptr, false},
    {&Ui_MainWindow::menuInsExc, "menuInsExc", MWF_TR("Cvičení"), &Ui_MainWindow::menuInsObj, ":/general/resources/images/exc.png", false},
    {&Ui_MainWindow::menuInsGame, "menuInsGame", MWF_TR("Hru"), &Ui_MainWindow::menuInsObj, ":/general/resources/images/game.png", false},
    {&Ui_MainWindow::menuInsImg, "menuInsImg", MWF_TR("Obrázek"), &Ui_MainWindow::menuInsObj, ":/general/resources/images/image.png", false},
    {&Ui_MainWindow::menuVideo, "menuVideo", MWF_TR("Video"), &Ui_MainWindow::menuInsObj, ":/general/resources/images/video.png", false},
    {&Ui_MainWindow::menuInsWeb, "menuInsWeb", MWF_TR("Internet"), &Ui_MainWindow::menuInsObj, ":/general/resources/images/weblink_gray.png", true},
    {&Ui_MainWindow::menuGenerovat, "menuGenerovat", MWF_TR("Generovat"), &Ui_MainWindow::menuInsObj, nullptr, false},
    {&Ui_MainWindow::menuInsPage, "menuInsPage", MWF_TR("Stránku"), &Ui_MainWindow::menuInsObj, ":/general/resources/images/page.png", false},
    {&Ui_MainWindow::menuAccessories, "menuAccessories", MWF_TR("Pomůcky"), nullptr, nullptr, false},
    {&Ui_MainWindow::menuConfig, "menuConfig", MWF_TR("Nastavení"), nullptr, nullptr, false},
    {&Ui_MainWindow::menuShowPanels, "menuShowPanels", MWF_TR("Panely"), &Ui_MainWindow::menuConfig, nullptr, false},
    {&Ui_MainWindow::menuZoom, "menuZoom", MWF_TR("Zobrazení"), nullptr, nullptr, false},
    {&Ui_MainWindow::menuHelp, "menuHelp", MWF_TR("Nápověda"), nullptr, nullptr, false},
    {&Ui_MainWindow::menuLayers, "menuLayers", MWF_TR("Vrstvy"), nullptr, nullptr, false},
    {&Ui_MainWindow::menuUser, "menuUser", MWF_TR("Uživatel"), nullptr, nullptr, false},
    {&Ui_MainWindow::menuUserNetwork, "menuUserNetwork", MWF_TR("Síť"), &Ui_MainWindow::menuUser, nullptr, false},
};

#undef MWF_TR

// Asks the translators installed at the moment of the call. If none knows the text, Qt returns the
// source literal read as UTF-8, so without a translation the form is in Czech. The result is not
// remembered, which is why a change of language needs another run of retranslateUi.
QString mainwindowformText(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// Makes a toolbar that the window owns but that has no place yet; the caller sets it up and then
// calls addToolBar. Qt's saveState and restoreState recognise a toolbar by its object name, so the
// names have to be unique and must not change if saved layouts are to fit.
QToolBar *mainwindowformToolBar(QMainWindow *window, const char *name)
{
    auto *bar = new QToolBar(window);
    bar->setObjectName(QString::fromLatin1(name));
    return bar;
}

} // namespace

// Meant to run once for a window: a second run would create everything again and lose the pointers
// to the first set. The order is fixed by what each step reads, from resources to actions, menus
// and toolbars, then the filling of the menus, and last the texts and slot connections. The
// window, directly or through a child, owns what is created here, so the form's pointers are good
// only as long as the window lives.
void Ui_MainWindow::setupUi(QMainWindow *window)
{
    // Both resource calls come before the first picture is read. A resource path that is not
    // registered yet gives an empty picture without an error, and the commands would simply lack
    // their icons.
    mainwindowformInitResources();
    ensureMainWindowResources();
    // A name the caller has given the window already is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    // A starting size only. No minimum or maximum is set, so the window can be resized freely
    // afterwards.
    window->resize(732, 500);
    window->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Concerns the window itself; a child widget that takes drops turns them on for itself.
    window->setAcceptDrops(false);
    window->setWindowIcon(QIcon(QStringLiteral(":/general/resources/images/logo.png")));

    // First pass over the actions, for state and picture. Text, tooltip and shortcut are left to
    // retranslateUi, which can thus run again later without creating anything.
    for (const MainwindowformActionRow &row : mainwindowformActionRows) {
        // The window as parent deletes the action in the end and makes it one of the children that
        // connectSlotsByName searches. An action without this parent would not be connected.
        auto *action = new QAction(window);
        action->setObjectName(QString::fromLatin1(row.name));
        // Checkable has to be set before checked. For actionUseShade the flags are 1 | 2 = 3, so
        // both branches run; for actionSmoothImages they are 1 | 4 = 5, so the action becomes
        // checkable, stays unchecked and is greyed below.
        if (row.flags & MainwindowformCheckable)
            action->setCheckable(true);
        // Runs no command: the slots are connected only at the end of setupUi, and setChecked
        // emits toggled, not triggered.
        if (row.flags & MainwindowformChecked)
            action->setChecked(true);
        // Called for each row, with the bit turned round. actionSave has flags 4, so 4 & 4 is not
        // zero and the argument is false; a row with 0 gives true.
        action->setEnabled(!(row.flags & MainwindowformDisabled));
        // For actionCut, with flags 4 | 8 = 12, the action ends up both disabled and hidden. Qt
        // keeps the two apart, so showing it later is not enough; it also needs setEnabled(true).
        if (row.flags & MainwindowformHidden)
            action->setVisible(false);
        if (row.icon) {
            // Read once and used for up to two modes of the icon. A QPixmap needs a running
            // QGuiApplication, so the form cannot be set up before that exists.
            const QPixmap picture{QString::fromLatin1(row.icon)};
            QIcon icon;
            // Only the Off state gets a picture. Qt falls back to it for On, so a checked action
            // shows the same one.
            icon.addPixmap(picture, QIcon::Normal, QIcon::Off);
            // Without a picture for Disabled, Qt makes a greyed one from the Normal picture.
            // actionPublishLayer and actionAnonymLayer add the same picture again and so look
            // alike in both modes, which matters at once for actionPublishLayer, as it starts
            // disabled.
            if (row.flags & MainwindowformIconDisabledToo)
                icon.addPixmap(picture, QIcon::Disabled, QIcon::Off);
            action->setIcon(icon);
        }
        // Called only with true. A call with false would forbid the icon in menus, whereas no call
        // leaves the application's setting in force; actionNextPage is the row that comes here.
        if (row.flags & MainwindowformIconInMenu)
            action->setIconVisibleInMenu(true);
        // From here on the field can be used. The addAction calls below and the functions that run
        // after setupUi count on each row having filled its field, and do not test for null.
        this->*row.member = action;
    }

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    // Left empty by setupUi. With no margins, whatever is added later reaches the edges of the
    // central area, and neighbours stand 6 pixels apart.
    horizontalLayout = new QHBoxLayout(centralWidget);
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    window->setCentralWidget(centralWidget);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // QMainWindow places the menu bar itself, so these numbers, with the same width of 732 as the
    // window above, last only until the first layout.
    menuBar->setGeometry(QRect(0, 0, 732, 22));
    for (const MainwindowformMenuRow &row : mainwindowformMenuRows) {
        // Both branches are cast to QWidget because QMenu and QMenuBar do not derive from each
        // other, and the conditional operator finds no common type by itself. A null member
        // pointer stands for the bar: menuFile gets menuBar as its parent, menuImport gets the
        // menu already stored in menuFile.
        QWidget *parent = row.parent ? static_cast<QWidget *>(this->*row.parent) : static_cast<QWidget *>(menuBar);
        // The parent settles ownership, not the place on screen. A menu that is created here but
        // whose menuAction() is added nowhere below would exist without being seen.
        auto *menu = new QMenu(parent);
        menu->setObjectName(QString::fromLatin1(row.name));
        // A row with false does not disable its menu; it merely skips this call, and a new QMenu
        // is enabled anyway. menuImport with false therefore starts just as usable as menuFile
        // with true. Turning a menu off takes a setEnabled(false) of its own.
        if (row.enabled)
            menu->setEnabled(true);
        // Menus get no separate picture for the disabled mode, so a disabled entry shows the one
        // that Qt greys.
        if (row.icon)
            menu->setIcon(QIcon(QString::fromLatin1(row.icon)));
        // Stored inside the loop because the very next row may need it as its parent, as
        // menuImport needs menuFile.
        this->*row.member = menu;
    }
    // The window now owns the bar, and a menu bar it had before is replaced.
    window->setMenuBar(menuBar);

    // Within an area, toolbars line up in the order of the addToolBar calls. At the bottom that is
    // navigPanel, quickLaunchPanel, trashPanel; on the left it is graphicsToolBar and, after a
    // break, colPalToolBar and tabletToolBar. Moving one of these blocks changes the default
    // arrangement.
    navigPanel = mainwindowformToolBar(window, "navigPanel");
    navigPanel->setEnabled(true);
    navigPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    navigPanel->setMinimumSize(QSize(0, 0));
    navigPanel->setMovable(true);
    // With the sides left out, the panel is horizontal wherever it is docked. It can still be
    // dragged between top and bottom or be left floating.
    navigPanel->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    navigPanel->setIconSize(QSize(48, 48));
    navigPanel->setFloatable(true);
    window->addToolBar(Qt::BottomToolBarArea, navigPanel);

    quickLaunchPanel = mainwindowformToolBar(window, "quickLaunchPanel");
    quickLaunchPanel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    quickLaunchPanel->setMinimumSize(QSize(0, 0));
    // Buttons fill the panel from the right: the first one added stands at the right end and later
    // ones go to its left.
    quickLaunchPanel->setLayoutDirection(Qt::RightToLeft);
    quickLaunchPanel->setMovable(true);
    quickLaunchPanel->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    quickLaunchPanel->setFloatable(true);
    window->addToolBar(Qt::BottomToolBarArea, quickLaunchPanel);

    graphicsToolBar = mainwindowformToolBar(window, "graphicsToolBar");
    // The toolbar has no context menu of its own; Qt leaves a right click on it to the parent.
    graphicsToolBar->setContextMenuPolicy(Qt::NoContextMenu);
    graphicsToolBar->setLayoutDirection(Qt::LeftToRight);
    graphicsToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    window->addToolBar(Qt::LeftToolBarArea, graphicsToolBar);

    colPalToolBar = mainwindowformToolBar(window, "colPalToolBar");
    colPalToolBar->setContextMenuPolicy(Qt::NoContextMenu);
    colPalToolBar->setLayoutDirection(Qt::LeftToRight);
    colPalToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    // Starts a new line in the left area, so that colPalToolBar stands beside graphicsToolBar and
    // not below it. It acts on toolbars added afterwards and so has to come before the next call.
    // tabletToolBar, added later to the same area, joins the line of colPalToolBar.
    window->addToolBarBreak(Qt::LeftToolBarArea);
    window->addToolBar(Qt::LeftToolBarArea, colPalToolBar);

    trashPanel = mainwindowformToolBar(window, "trashPanel");
    trashPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Leaves room for a single button: with the 48 pixel icons set below, 70 - 48 = 22 pixels
    // remain across and 64 - 48 = 16 down for the frame and handle, while two icons side by side
    // would take 96. Adding a second action or enlarging the icons means raising this limit.
    trashPanel->setMaximumSize(QSize(70, 64));
    trashPanel->setLayoutDirection(Qt::RightToLeft);
    trashPanel->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    trashPanel->setIconSize(QSize(48, 48));
    trashPanel->setFloatable(true);
    window->addToolBar(Qt::BottomToolBarArea, trashPanel);

    // Keeps Qt's defaults for areas, size and movement, and gets no actions in setupUi.
    tabletToolBar = mainwindowformToolBar(window, "tabletToolBar");
    window->addToolBar(Qt::LeftToolBarArea, tabletToolBar);

    statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(statusBar);

    // Filling starts here, and the order of the calls is the order on screen. The nine menus whose
    // rows have a null parent go on the bar; the other thirteen are added further down to the menu
    // that their row names. Row and call have to agree, as the row decides which object deletes
    // the menu and the call decides where it is shown.
    menuBar->addAction(menuFile->menuAction());
    menuBar->addAction(menuEdit->menuAction());
    menuBar->addAction(menuInsObj->menuAction());
    menuBar->addAction(menuAccessories->menuAction());
    menuBar->addAction(menuConfig->menuAction());
    menuBar->addAction(menuZoom->menuAction());
    menuBar->addAction(menuHelp->menuAction());
    menuBar->addAction(menuLayers->menuAction());
    menuBar->addAction(menuUser->menuAction());
    menuFile->addAction(actionNewFile);
    menuFile->addAction(actionOpenFile);
    // A submenu is entered through menuAction(), the QAction that stands for it in the parent
    // menu. This is the same action that mainwindowformRetire hides later.
    menuFile->addAction(menuImport->menuAction());
    menuFile->addAction(actionSave);
    menuFile->addAction(actionSaveAs);
    menuFile->addAction(actionRestore);
    menuFile->addSeparator();
    menuFile->addAction(actionShowDocIndex);
    menuFile->addAction(actionZTData);
    menuFile->addSeparator();
    menuFile->addAction(actionAutoBackups);
    menuFile->addSeparator();
    menuFile->addAction(actionMissingFiles);
    menuFile->addAction(actionPublish);
    menuFile->addAction(actionRemoveUnused);
    menuFile->addAction(actionRestorePub);
    menuFile->addSeparator();
    menuFile->addAction(actionPrint);
    // This separator and the next one have only actionFileProp between them. Once
    // applyFormStartState has retired it they stand side by side, and QMenu by default shows
    // neighbouring separators as one, so no double line is left.
    menuFile->addSeparator();
    menuFile->addAction(actionFileProp);
    menuFile->addSeparator();
    menuFile->addAction(actionQuit);
    // applyFormStartState takes the whole submenu away. It also retires actionImportXML and
    // actionImportZT one by one, while actionImportHTML goes out of sight only with the submenu
    // and keeps its own state.
    menuImport->addAction(actionImportXML);
    menuImport->addAction(actionImportZT);
    menuImport->addAction(actionImportHTML);
    menuEdit->addAction(actionUndo);
    menuEdit->addAction(actionRedo);
    menuEdit->addSeparator();
    menuEdit->addAction(actionCut);
    menuEdit->addAction(actionCopy);
    menuEdit->addAction(actionPaste);
    menuEdit->addAction(actionPasteExact);
    // This action holds the Del key. actionDelete on the trash panel mentions the key in its
    // tooltip but has no shortcut, since the same key on two active actions would be ambiguous and
    // trigger neither.
    menuEdit->addAction(actionDelete_2);
    menuEdit->addAction(actionSelAll);
    menuEdit->addAction(actionDuplicate);
    menuEdit->addSeparator();
    menuEdit->addAction(actionLock);
    menuEdit->addAction(actionUnlock);
    menuEdit->addSeparator();
    menuEdit->addAction(actionActivate);
    menuEdit->addAction(actionDeactivate);
    menuEdit->addSeparator();
    menuEdit->addAction(actionGroupItems);
    menuEdit->addAction(actionUngroupItems);
    menuEdit->addSeparator();
    menuEdit->addAction(actionManageItems);
    menuEdit->addAction(menuSelOp->menuAction());
    menuEdit->addAction(actionManageGroups);
    menuEdit->addSeparator();
    menuEdit->addAction(menuEditPage->menuAction());
    menuEdit->addSeparator();
    // The commands actionEditCssStyles, actionTitleTestMan and actionEditContent are all retired
    // at start. The four separators before, between and after them then meet and are drawn as one
    // line above actionFind.
    menuEdit->addAction(actionEditCssStyles);
    menuEdit->addSeparator();
    menuEdit->addAction(actionTitleTestMan);
    menuEdit->addSeparator();
    menuEdit->addAction(actionEditContent);
    menuEdit->addSeparator();
    menuEdit->addAction(actionFind);
    // In this submenu applyFormStartState retires actionAlign, actionHide, actionJoinImages and
    // actionSelItems2IM. The others stay in the menu, actionUnhide among them.
    menuSelOp->addAction(actionAlign);
    menuSelOp->addAction(actionChangeLayer);
    menuSelOp->addAction(actionIgnoreMove);
    menuSelOp->addAction(actionNotIgnoreMove);
    menuSelOp->addAction(actionHide);
    menuSelOp->addAction(actionUnhide);
    menuSelOp->addAction(actionJoinImages);
    menuSelOp->addAction(actionCreateAlbum);
    menuSelOp->addAction(actionSelItems2IM);
    menuSelOp->addAction(actionSelItemProp);
    menuSelOp->addAction(actionChangeStyle);
    menuSelOp->addAction(actionChangeSnap);
    menuSelOp->addAction(actionEditImageMaps);
    menuEditPage->addAction(actionSetPageAsExc);
    menuEditPage->addAction(actionHidePage);
    menuEditPage->addAction(actionSetPageCat);
    // The three entries above are retired at start, so the submenu then opens with this one.
    menuEditPage->addAction(menuGrid->menuAction());
    menuEditPage->addAction(actionPageProp);
    menuEditPage->addSeparator();
    menuEditPage->addAction(actionGotoPage);
    menuEditPage->addSeparator();
    menuEditPage->addAction(actionDeletePage);
    menuEditPage->addAction(actionBatchPageEdit);
    // setupUi puts no QActionGroup round these checkable entries, so Qt does not uncheck one when
    // another is chosen; that has to come from outside setupUi. The four colour entries are
    // retired at start, which leaves three in view.
    menuGrid->addAction(actionGridNone);
    menuGrid->addAction(actionGridLines);
    menuGrid->addAction(actionGridSquares);
    menuGrid->addAction(actionGridBgCol1);
    menuGrid->addAction(actionGridBgCol2);
    menuGrid->addAction(actionGridBgCol3);
    menuGrid->addAction(actionGridBgCol4);
    // Seven submenus hang in this menu. menuInsPage comes last, after the single commands,
    // although its row stands next to the others in the table: the place is decided by these calls
    // alone.
    menuInsObj->addAction(menuInsExc->menuAction());
    menuInsObj->addAction(menuInsGame->menuAction());
    menuInsObj->addAction(menuInsImg->menuAction());
    menuInsObj->addAction(menuVideo->menuAction());
    menuInsObj->addAction(menuInsWeb->menuAction());
    menuInsObj->addAction(menuGenerovat->menuAction());
    menuInsObj->addAction(actionInsText);
    menuInsObj->addAction(actionInsTextField);
    menuInsObj->addAction(actionInsNote);
    menuInsObj->addAction(actionInsSnd);
    menuInsObj->addAction(actionInsJump);
    menuInsObj->addAction(actionInsScript);
    menuInsObj->addAction(actionInsZTLink);
    menuInsObj->addAction(actionInsExtApp);
    menuInsObj->addAction(actionInsCat1Page);
    menuInsObj->addAction(actionInsCat2Page);
    menuInsObj->addAction(actionInsKeyNote);
    menuInsObj->addAction(actionInsMathML);
    menuInsObj->addAction(menuInsPage->menuAction());
    // Ctrl+1 to Ctrl+9 run down this list, passing over actionInsTmpl24Cfg, which has no key:
    // actionInsTmpl8Cfg has Ctrl+1, actionInsTmpl11Cfg has Ctrl+5 and actionInsTmpl12Cfg has
    // Ctrl+6. The number inside a name says nothing about its key. Moving a line here does not
    // move the shortcut, which stands in the table, so both need changing to keep the run in
    // order.
    menuInsExc->addAction(actionInsTmpl8Cfg);
    menuInsExc->addAction(actionInsTmpl2Cfg);
    menuInsExc->addAction(actionInsTmpl7Cfg);
    menuInsExc->addAction(actionInsTmpl10Cfg);
    menuInsExc->addAction(actionInsTmpl11Cfg);
    menuInsExc->addAction(actionInsTmpl24Cfg);
    menuInsExc->addAction(actionInsTmpl12Cfg);
    menuInsExc->addAction(actionInsTmpl13Cfg);
    menuInsExc->addAction(actionInsTmpl14Cfg);
    menuInsExc->addAction(actionInsTmpl15Cfg);
    menuInsExc->addAction(actionInsTmpl20Cfg);
    menuInsExc->addAction(actionInsTmpl17Cfg);
    menuInsExc->addAction(actionInsTmpl19Cfg);
    // With actionInsPgExc retired at start, this separator is the last thing in view, and QMenu
    // does not draw a separator at the end of a menu.
    menuInsExc->addSeparator();
    menuInsExc->addAction(actionInsPgExc);
    menuInsGame->addAction(actionInsGame1Cfg);
    menuInsGame->addAction(actionInsGame2Cfg);
    menuInsGame->addAction(actionInsGame3Cfg);
    menuInsGame->addAction(actionInsGame4Cfg);
    menuInsGame->addAction(actionInsGame5Cfg);
    menuInsGame->addAction(actionInsGame6Cfg);
    menuInsGame->addAction(actionInsGame7Cfg);
    menuInsGame->addAction(actionInsGame8Cfg);
    menuInsGame->addAction(actionInsGame9Cfg);
    menuInsGame->addAction(actionInsGame10Cfg);
    // Three commands named actionInsTmpl are listed among the games, so the prefix of a name does
    // not tell which submenu the command is in.
    menuInsGame->addAction(actionInsTmpl21Cfg);
    menuInsGame->addAction(actionInsGame11Cfg);
    menuInsGame->addAction(actionInsTmpl22Cfg);
    menuInsGame->addAction(actionInsTmpl23Cfg);
    menuInsImg->addAction(actionCreateImg);
    menuInsImg->addAction(actionInsImg);
    // Retired at start, as is actionInsVideoFromDB in menuVideo. The two share the same label, so
    // go by the member and not by the text when changing one of them.
    menuInsImg->addAction(actionInsImgFromDB);
    menuInsImg->addAction(actionInsImgSet);
    menuInsImg->addAction(actionInsTimeLine);
    menuInsImg->addAction(actionInsOCR);
    menuInsImg->addAction(actionInsSVG);
    menuInsImg->addAction(actionInsAnimGif);
    menuInsImg->addAction(actionInsModel3D);
    menuVideo->addAction(actionInsWebmPlayer);
    menuVideo->addAction(actionInsCat3Page);
    menuVideo->addAction(actionInsVideo);
    menuVideo->addAction(actionInsVideoFromDB);
    menuInsWeb->addAction(actionInsWebLink);
    menuInsWeb->addAction(actionInsWebPage);
    menuInsWeb->addAction(actionInsFlash);
    menuInsWeb->addAction(actionInsAnimJump);
    menuGenerovat->addAction(actionGenDropField);
    menuGenerovat->addAction(actionGenRandomVisible);
    menuGenerovat->addAction(actionGenCyclicItems);
    menuGenerovat->addAction(actionGenSelectOne);
    menuGenerovat->addAction(actionGenSubmitTest);
    menuGenerovat->addAction(actionStartMacroRec);
    menuGenerovat->addAction(actionInsShield);
    menuGenerovat->addAction(actionGenSingleChoiceImageItem);
    menuGenerovat->addAction(actionGenDragAndDrop);
    menuGenerovat->addAction(actionGenDragAndDropMap);
    menuGenerovat->addAction(actionGenSymbolSelect);
    menuGenerovat->addAction(actionGenSolSwitch);
    // Four of these five are retired at start, which leaves actionInsSubPage as the only entry in
    // view.
    menuInsPage->addAction(actionInsPageBefore);
    menuInsPage->addAction(actionInsPage);
    menuInsPage->addAction(actionInsSubPage);
    menuInsPage->addAction(actionInsTmplPage);
    menuInsPage->addAction(actionInsPage2Tmpl);
    menuAccessories->addAction(actionLaunchCalc);
    menuAccessories->addAction(actionLaunchClock);
    menuAccessories->addAction(actionLaunchFloatKeyb);
    menuAccessories->addAction(actionShowRoulette2);
    // The first checkable entry after four that simply launch something. When the user picks a
    // checkable action, Qt flips the mark before it emits triggered, so the slot already sees the
    // new state.
    menuAccessories->addAction(actionShowColPal);
    menuAccessories->addAction(actionShowMarker);
    menuAccessories->addAction(actionShowRuler);
    menuAccessories->addAction(actionShowTrigRuler);
    menuAccessories->addAction(actionShowProtractor);
    menuAccessories->addAction(actionShowMapCR);
    menuAccessories->addAction(actionShowTimeLine4);
    menuAccessories->addAction(actionShowTimeLine5);
    menuAccessories->addAction(actionGeomMode);
    menuAccessories->addAction(actionWordsList);
    // Gone after applyFormStartState, together with the toggles for single panels.
    // actionShowPreviewDock hangs directly in menuConfig and is not affected by that.
    menuConfig->addAction(menuShowPanels->menuAction());
    menuConfig->addAction(actionShowPreviewDock);
    menuConfig->addAction(actionToolTipsMode);
    menuConfig->addAction(actionModePlayer);
    menuConfig->addAction(actionShowOverstrike);
    menuConfig->addAction(actionUseShade);
    menuConfig->addAction(actionShowGuideLines);
    menuConfig->addAction(actionShowTextAsImages);
    menuConfig->addAction(actionShowStatusBar);
    menuConfig->addAction(actionShowHiddenItems);
    menuConfig->addAction(actionSrc2);
    menuConfig->addSeparator();
    menuConfig->addAction(actionTavikBlocksZTWV);
    menuConfig->addAction(actionSetPref);
    menuShowPanels->addAction(actionShowPagePreviews);
    menuShowPanels->addAction(actionShowMediaPreviews);
    menuShowPanels->addAction(actionShowAlbums);
    menuShowPanels->addSeparator();
    menuShowPanels->addAction(actionShowNavigPanel);
    menuShowPanels->addAction(actionShowQuickLaunchPanel);
    menuShowPanels->addAction(actionShowTrashPanel);
    menuShowPanels->addAction(actionShowGraphicsToolBar);
    menuShowPanels->addAction(actionShowColPalToolBar);
    menuShowPanels->addAction(actionShowPropPanel);
    menuZoom->addAction(actionFitToView);
    menuZoom->addAction(actionFitWidth);
    menuZoom->addAction(actionFitHeight);
    menuZoom->addSeparator();
    menuZoom->addAction(actionZoom100);
    menuZoom->addAction(actionZoom150);
    menuZoom->addAction(actionZoom200);
    menuZoom->addAction(actionZoom300);
    menuZoom->addAction(actionZoomCustom);
    menuZoom->addSeparator();
    menuZoom->addAction(actionFullScreen);
    menuHelp->addAction(actionHelpContent);
    menuHelp->addSeparator();
    menuHelp->addAction(actionAbout);
    menuHelp->addAction(actionAboutQt);
    // When actionPageScreens is retired, the separator after it becomes the first item, and QMenu
    // does not draw a separator at the start of a menu.
    menuLayers->addAction(actionPageScreens);
    menuLayers->addSeparator();
    menuLayers->addAction(actionPublishLayer);
    menuLayers->addAction(actionAnonymLayer);
    menuUser->addAction(actionLogin);
    menuUser->addAction(actionLogout);
    menuUser->addAction(actionUserShare);
    menuUser->addAction(actionSync);
    menuUser->addAction(menuUserNetwork->menuAction());
    menuUser->addSeparator();
    menuUser->addAction(actionAdministration);
    menuUser->addAction(actionLDAP);
    menuUserNetwork->addAction(actionCheckConnection);
    menuUserNetwork->addAction(actionUpdateAccount);
    menuUserNetwork->addAction(actionChangePasswd);
    menuUserNetwork->addAction(actionPubTestMan);
    // navigPanel and trashPanel are the only toolbars that get buttons in setupUi; the others are
    // still empty when it returns.
    navigPanel->addAction(actionAboutZT);
    navigPanel->addAction(actionUserMenu);
    navigPanel->addAction(actionGroupZTWV);
    // The same QAction as in menuFile, so disabling or hiding it shows in both places. Taking it
    // off one of them with removeAction, as applyFormStartState does for the tablet, leaves the
    // other as it is.
    navigPanel->addAction(actionShowDocIndex);
    trashPanel->addAction(actionDelete);

    // Needs all actions, menus and toolbars in place, since it writes to each of them without a
    // test for null.
    retranslateUi(window);
    // Has to be last, because it searches the window's children by object name: a child created or
    // named afterwards is not connected. A slot of the window called on_actionSave_triggered is
    // joined to the triggered signal of the child named actionSave, with no connect call in this
    // code.
    QMetaObject::connectSlotsByName(window);
}

// May run again after setupUi, for instance once another translator is installed. It leaves
// enabled, visible and checked states alone, but puts the table's text back on each action and
// menu, so a label that other code has changed in the meantime has to be set again afterwards.
void Ui_MainWindow::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(mainwindowformText("Quorvane"));
    for (const MainwindowformActionRow &row : mainwindowformActionRows) {
        QAction *action = this->*row.member;
        action->setText(mainwindowformText(row.text));
        // Without a tooltip in the row nothing is set, and Qt derives one from the action's text.
        // The tooltip of actionSave therefore follows each change of language without a literal of
        // its own.
        if (row.toolTip)
            action->setToolTip(mainwindowformText(row.toolTip));
        // The key is translated first and parsed afterwards, so a translation has to be a key
        // sequence that QKeySequence understands, in the manner of Ctrl+N. Rows without a shortcut
        // are passed over, and one set by other code survives.
        if (row.shortcut)
            action->setShortcut(QKeySequence(mainwindowformText(row.shortcut)));
    }
    // setTitle also changes the entry in the parent menu or on the bar, because menuAction()
    // carries the title as its text.
    for (const MainwindowformMenuRow &row : mainwindowformMenuRows)
        (this->*row.member)->setTitle(mainwindowformText(row.title));
    // Qt uses a toolbar's window title as the text of its toggleViewAction, and so in the list of
    // toolbars that a main window can offer; it is also the caption when the toolbar floats.
    navigPanel->setWindowTitle(mainwindowformText("Navigační panel"));
    navigPanel->setToolTip(mainwindowformText("Navigační panel"));
    navigPanel->setWhatsThis(mainwindowformText("Navigační panel"));
    quickLaunchPanel->setWindowTitle(mainwindowformText("Panel rychlého spuštění"));
    graphicsToolBar->setWindowTitle(mainwindowformText("Grafické nástroje"));
    colPalToolBar->setWindowTitle(mainwindowformText("Panel barev"));
    trashPanel->setWindowTitle(mainwindowformText("Panel pro odpadkový koš"));
    tabletToolBar->setWindowTitle(mainwindowformText("toolBar"));
}

// Returns the actions in table order, including hidden ones and those in no menu. The list is
// built anew at each call, but the actions belong to the window: a caller may change them and must
// not delete them. It has meaningful contents only after setupUi.
QList<QAction *> Ui_MainWindow::actions() const
{
    QList<QAction *> list;
    for (const MainwindowformActionRow &row : mainwindowformActionRows)
        list.append(this->*row.member);
    return list;
}

// Submenus are included, not just the menus on the bar, and a parent comes before its children
// because the table is ordered that way. Ownership is as for actions().
QList<QMenu *> Ui_MainWindow::menus() const
{
    QList<QMenu *> list;
    for (const MainwindowformMenuRow &row : mainwindowformMenuRows)
        list.append(this->*row.member);
    return list;
}

namespace {

// Takes a command out of each menu and toolbar that shows it and stops its shortcut. Qt remembers
// the explicit disable apart from the visibility, so a later setVisible(true) alone would bring
// back only a greyed entry; offering the command again takes both calls. The action itself stays
// alive, and the form's pointer to it remains good.
void mainwindowformRetire(QAction *action)
{
    action->setEnabled(false);
    action->setVisible(false);
}

// A submenu leaves its parent menu with its entry: disabled, then hidden.
void mainwindowformRetire(QMenu *menu)
{
    // QMenu passes its enabled state on to menuAction(), so the entry in the parent menu is
    // disabled with it.
    menu->setEnabled(false);
    // The entry is hidden through its action, as hiding the QMenu itself would only close an open
    // popup. The actions inside the menu keep their own enabled and checked states.
    menu->menuAction()->setVisible(false);
}

} // namespace

// Brings a fresh form into its start state, after setupUi has filled the fields. It hides,
// disables and checks, but contains no call that enables a command, and neither does
// disableActionsWithoutCommand, so the two do not undo each other. The setVisible calls may show
// an action, yet one that was explicitly disabled stays greyed when it is shown.
void applyFormStartState(Ui_MainWindow &form, bool separateDocumentProcess)
{
    const bool tablet = prefs().flag(PrefTabletOpt);
    // Taken off the panel only; the entry in menuFile stays.
    if (tablet)
        form.navigPanel->removeAction(form.actionShowDocIndex);

    // Only the exact text 0 hides the two account commands; with any other value they stay in
    // menuUserNetwork. This step hides them without an explicit disable, unlike
    // mainwindowformRetire.
    if (iniValue(QStringLiteral("editAcc")) == QLatin1String("0")) {
        form.actionUpdateAccount->setVisible(false);
        form.actionChangePasswd->setVisible(false);
    }

    // This treats the menu entries of the three toolbars, not the toolbars, which are neither
    // shown nor hidden here. Without the tablet option the argument is true, the state that
    // setupUi left.
    form.actionShowTrashPanel->setVisible(!tablet);
    form.actionShowGraphicsToolBar->setVisible(!tablet);
    form.actionShowColPalToolBar->setVisible(!tablet);

    // Marks and retiring do not disturb each other: an action keeps its check mark when it is
    // disabled or hidden below.
    applyFormPreferenceChecks(form);

    // Commands of the form that this program does not offer.
    mainwindowformRetire(form.actionNewFile);
    // Picks the overload for QMenu, so one call removes the entry together with the import
    // commands beneath it.
    mainwindowformRetire(form.menuImport);
    // Shortcuts go with the commands: Ctrl+O, Ctrl+Shift+S, Ctrl+G and Ctrl+H no longer trigger
    // these actions. To offer one of them again, take it out of this list; its row and its place
    // in the menus are still there. Enabling it from elsewhere is not enough, because it is hidden
    // as well.
    for (QAction *action : {form.actionSaveAs, form.actionOpenFile, form.actionImportZT, form.actionImportXML,
                            form.actionMissingFiles, form.actionPublish, form.actionRemoveUnused,
                            form.actionFileProp, form.actionAlign, form.actionLockAs, form.actionGroupItems,
                            form.actionUngroupItems, form.actionManageGroups, form.actionJoinImages,
                            form.actionHide, form.actionHidePage, form.actionSetPageAsExc, form.actionSetPageCat,
                            form.actionEditCssStyles, form.actionEditContent, form.actionSelItems2IM,
                            form.actionGridBgCol1, form.actionGridBgCol2, form.actionGridBgCol3,
                            form.actionGridBgCol4, form.actionTitleTestMan, form.actionInsPgExc,
                            form.actionInsCat1Page, form.actionInsCat2Page, form.actionInsPageBefore,
                            form.actionInsPage, form.actionInsTmplPage, form.actionInsPage2Tmpl,
                            form.actionGenSubmitTest, form.actionStartMacroRec, form.actionStopMacroRec,
                            form.actionWordsList})
        mainwindowformRetire(action);
    // The toggles inside are still treated one by one, by the checks above and the preference test
    // below, so their own states do not depend on the submenu being in view.
    mainwindowformRetire(form.menuShowPanels);
    // These are spread over several menus: actionShowPropPanel is in menuShowPanels,
    // actionPageScreens in menuLayers and the others directly in menuConfig. No single menu could
    // be retired in their place.
    for (QAction *action : {form.actionShowTextAsImages, form.actionShowPropPanel, form.actionModePlayer,
                            form.actionShowStatusBar, form.actionToolTipsMode, form.actionSrc2,
                            form.actionPageScreens})
        mainwindowformRetire(action);
    mainwindowformRetire(form.actionInsImgFromDB);
    mainwindowformRetire(form.actionInsVideoFromDB);
    // The batch page edit is not offered and the hidden items stay hidden;
    // their slots stay connected.
    form.actionBatchPageEdit->setEnabled(false);
    // Hidden without an explicit disable, but Qt treats a hidden action as inactive, so
    // Ctrl+Shift+H does not reach it. actionBatchPageEdit is the other way round, greyed but still
    // in view.
    form.actionShowHiddenItems->setVisible(false);

    // Without this permission the toggles of three panels are disabled, and their check marks stay
    // as the preferences set them. The toggles of graphicsToolBar and colPalToolBar are not
    // covered by it.
    if (!prefs().flag(PrefAllowHidePanel)) {
        form.actionShowNavigPanel->setEnabled(false);
        form.actionShowQuickLaunchPanel->setEnabled(false);
        form.actionShowTrashPanel->setEnabled(false);
    }
    // Greys actionShowDocIndex wherever it still stands, in menuFile and, unless the tablet option
    // removed it, on navigPanel. It is not hidden, so the user still sees the entry.
    if (separateDocumentProcess) {
        form.actionOpenFile->setEnabled(false);
        form.actionShowDocIndex->setEnabled(false);
    }
}

// Copies stored settings onto the check marks and does nothing else; no panel is shown or hidden
// here. It can be run again whenever the preferences have changed. setChecked emits toggled when a
// mark changes, but not triggered, so slots named on_..._triggered do not run from here.
void applyFormPreferenceChecks(Ui_MainWindow &form)
{
    // All start as false, so a value that the call below did not write would show as unchecked and
    // not as a random state.
    bool playerMode = false, showOverstrike = false, useShade = false, showGuideLines = false,
         showStatusBar = false;
    // The order of the arguments matters: all five are bool, so two of them swapped would still
    // compile and would check the wrong entries. playerMode is received but put on no action;
    // actionModePlayer is retired by applyFormStartState.
    readPageViewToggles(playerMode, showOverstrike, useShade, showGuideLines, showStatusBar);
    form.actionShowOverstrike->setChecked(showOverstrike);
    // Overrides the table, in which actionUseShade starts checked; after this call the setting
    // decides.
    form.actionUseShade->setChecked(useShade);
    form.actionShowGuideLines->setChecked(showGuideLines);
    form.actionShowStatusBar->setChecked(showStatusBar);
    const Prefs &p = prefs();
    // From here the marks show what the preferences say, not whether a panel is on screen at the
    // moment. The two can differ until the preferences are applied to the panels themselves.
    form.actionShowNavigPanel->setChecked(p.flag(PrefShowNavigPanel));
    form.actionShowQuickLaunchPanel->setChecked(p.flag(PrefShowQuickLaunchPanel));
    form.actionShowTrashPanel->setChecked(p.flag(PrefShowTrashPanel));
    form.actionShowGraphicsToolBar->setChecked(p.flag(PrefShowGraphicsToolBar));
    form.actionShowColPalToolBar->setChecked(p.flag(PrefShowColPalToolBar));
    form.actionShowPreviewDock->setChecked(p.flag(PrefShowPreviewDock));
    form.actionShowPropPanel->setChecked(p.flag(PrefShowPropPanel));
}

// Greys each action for which the window has no slot of the matching name. Only names are
// compared, not connections, so a command joined by hand with connect needs such a slot too, or
// has to be enabled again after this call. The object names come from setupUi, which therefore has
// to run first. Hidden actions are treated like the others.
void disableActionsWithoutCommand(Ui_MainWindow &form, const QObject *window)
{
    // metaObject() is virtual, so this describes the real class of the window although the
    // parameter is a plain QObject. Slots inherited from base classes are found as well.
    const QMetaObject *meta = window->metaObject();
    for (QAction *action : form.actions()) {
        // For actionSave this gives on_actionSave_triggered, the name that connectSlotsByName
        // looks for. toLatin1 loses nothing, as setupUi made the names from Latin-1 literals.
        const QByteArray slot = "on_" + action->objectName().toLatin1() + "_triggered";
        // indexOfSlot compares whole signatures and returns -1 when nothing matches. The signal
        // triggered carries a bool that a slot may take or leave out, so both
        // on_actionSave_triggered() and on_actionSave_triggered(bool) count. The action is greyed
        // only if both are absent; a slot with other parameters, or a member function not declared
        // as a slot, does not help.
        if (meta->indexOfSlot(slot + "()") < 0 && meta->indexOfSlot(slot + "(bool)") < 0)
            action->setEnabled(false);
    }
}

} // namespace zt
