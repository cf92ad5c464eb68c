/*
 * Decides what a right click on the scene opens, and builds and serves the page's own menu.
 * contextMenuEvent leaves the click to the dropper, then tries to trace what lies under the
 * pointer to a stored item or its group and shows that menu; the page menu comes up only when this
 * finds nothing. buildContextMenu fills the page menu at its first use, from tables of labels and
 * slot names that are run on the host's command window by name. The click point is kept in
 * menuPosX and menuPosY, so the note commands chosen from the menu can place their result there.
 */
#include "scene/scrivoscene.h"

#include "common/paths/documentpaths.h"
#include "common/dialogs/modaldialogs.h"
#include "config/debuglog.h"
#include "document/scrivofile.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenehost.h"
#include "scene/selection/itemrotator.h"
#include "scene/selection/overstrikemarks.h"
#include "scene/selection/resizehandleset.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QMetaObject>
#include <climits>

namespace zt {

namespace {

// One menu entry: the untranslated label and the bare slot name, without parentheses. Both point
// to string literals, so nothing has to be freed.
struct ScrivoscenecontextmenuEntry {
    const char *text;
    const char *slot;
};

// The order here is the order in the menu, and a new row is enough to add an entry.
// QT_TRANSLATE_NOOP only marks the label for translation; tr() looks it up when the menu is built,
// so the context must stay the name of this class or the label appears untranslated.
const ScrivoscenecontextmenuEntry scrivoscenecontextmenuExercises[] = {
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Cvičení s kontejnery..."), "on_actionInsTmpl8Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Doplňovací cvičení..."), "on_actionInsTmpl2Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Pexeso..."), "on_actionInsTmpl7Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Scéna..."), "on_actionInsTmpl10Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Kvíz..."), "on_actionInsTmpl11Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Nový kvíz..."), "on_actionInsTmpl24Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Křížovka..."), "on_actionInsTmpl12Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Odkrývačka..."), "on_actionInsTmpl13Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Kvíz s tajenkou..."), "on_actionInsTmpl14Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Číselná osa..."), "on_actionInsTmpl15Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Číselná osa s příklady..."), "on_actionInsTmpl20Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Animované doplňování..."), "on_actionInsTmpl17Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Šibenice..."), "on_actionInsTmpl19Cfg_triggered"},
};

// The numbers in the slot names do not follow the position in the table, and some entries here run
// Tmpl commands among the Game ones. Moving a row is harmless, but label and slot must stay
// together.
const ScrivoscenecontextmenuEntry scrivoscenecontextmenuGames[] = {
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Housenka..."), "on_actionInsGame1Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Poznávačka..."), "on_actionInsGame2Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Auto..."), "on_actionInsGame3Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Čtení..."), "on_actionInsGame4Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Poslouchej..."), "on_actionInsGame5Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Doplňování a opravy......"), "on_actionInsGame6Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Skládání..."), "on_actionInsGame7Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Bingo..."), "on_actionInsGame8Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Dopočítadlo..."), "on_actionInsGame9Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Označ slova..."), "on_actionInsGame10Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Počítání..."), "on_actionInsTmpl21Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Poznávací karty..."), "on_actionInsGame11Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Plánování cesty..."), "on_actionInsTmpl22Cfg_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Blikající text..."), "on_actionInsTmpl23Cfg_triggered"},
};

// Besides the Gen commands this list holds one Ins command, the one behind "Clonu", so the slot
// name cannot be derived from the submenu.
const ScrivoscenecontextmenuEntry scrivoscenecontextmenuGenerators[] = {
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Drop pole"), "on_actionGenDropField_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Náhodné odkrývání"), "on_actionGenRandomVisible_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Cyklické zobrazení"), "on_actionGenCyclicItems_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Přepínač"), "on_actionGenSelectOne_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Clonu"), "on_actionInsShield_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Výběr z obrázků"), "on_actionGenSingleChoiceImageItem_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Drag and Drop"), "on_actionGenDragAndDrop_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Drag and Drop s mapou"), "on_actionGenDragAndDropMap_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Přepínání znaků"), "on_actionGenSymbolSelect_triggered"},
    {QT_TRANSLATE_NOOP("zt::ScrivoScene", "Přepínač správných odpovědí"), "on_actionGenSolSwitch_triggered"},
};

// Null when there is no host or the host gives no window; the callers test for it.
QObject *scrivoscenecontextmenuWindow()
{
    SceneHost *host = sceneHost();
    return host ? host->commandWindow() : nullptr;
}

// An entry that runs the window's command; disabled while the window has no
// such command.
QAction *scrivoscenecontextmenuCommand(QMenu *menu, const QString &text, const char *slot,
                                       const QString &icon = QString())
{
    QAction *action = menu->addAction(text);
    if (!icon.isEmpty())
        action->setIcon(QIcon(icon));
    QObject *window = scrivoscenecontextmenuWindow();
    // indexOfSlot needs the full signature, such as "on_actionInsText_triggered()", while
    // invokeMethod below takes the name alone. Only slots without parameters can therefore be used
    // in the tables.
    const QByteArray signature = QByteArray(slot) + "()";
    // Checked when the entry is made, not when the menu is shown. A mistyped slot name gives no
    // error, just a grey entry.
    if (!window || window->metaObject()->indexOfSlot(signature.constData()) < 0) {
        action->setEnabled(false);
        return action;
    }
    // The lambda keeps its own copy of the name. The window is also the context object of the
    // connection, so Qt drops the connection when the window is destroyed and the captured pointer
    // is not used after that.
    const QByteArray name(slot);
    QObject::connect(action, &QAction::triggered, window,
                     [window, name]() { QMetaObject::invokeMethod(window, name.constData()); });
    return action;
}

// One of the window's own menus, shown here with its own state.
void scrivoscenecontextmenuWindowMenu(QMenu *menu, const char *objectName)
{
    QObject *window = scrivoscenecontextmenuWindow();
    // The window is searched for the menu by object name, through all levels of its children; if
    // it has none, the entry is simply left out. addMenu does not take ownership, so the menu
    // still belongs to the window.
    if (QMenu *own = window ? window->findChild<QMenu *>(QLatin1String(objectName)) : nullptr)
        menu->addMenu(own);
}

} // namespace

// Entries appear in the order of the calls below, so moving a call moves the entry. The enabled
// states set here are those of the moment of building and are not refreshed by a later right click
// that finds the menu already built.
void ScrivoScene::buildContextMenu()
{
    contextMenu = new QMenu;
    SceneHost *host = sceneHost();
    QMenu *insert = new QMenu(tr("Vložit"));
    QMenu *exercises = new QMenu(tr("Cvičení"));
    QMenu *games = new QMenu(tr("Hru"));
    QMenu *generators = new QMenu(tr("Generovat"));
    QMenu *remove = new QMenu(tr("Odstranit  "));
    // These menus have no parent, and addMenu does not make the outer menu their owner. The list
    // keeps hold of them beyond this method.
    contextSubMenus = {insert, exercises, games, generators, remove};
    exercises->setIcon(QIcon(QStringLiteral(":/general/resources/images/exc.png")));
    games->setIcon(QIcon(QStringLiteral(":/general/resources/images/game.png")));
    // The tables hold source text only, so the translation happens here, in the language active at
    // this moment.
    for (const auto &entry : scrivoscenecontextmenuExercises)
        scrivoscenecontextmenuCommand(exercises, tr(entry.text), entry.slot);
    for (const auto &entry : scrivoscenecontextmenuGames)
        scrivoscenecontextmenuCommand(games, tr(entry.text), entry.slot);
    for (const auto &entry : scrivoscenecontextmenuGenerators)
        scrivoscenecontextmenuCommand(generators, tr(entry.text), entry.slot);

    contextMenu->addMenu(insert);
    insert->addMenu(exercises);
    insert->addMenu(games);
    scrivoscenecontextmenuWindowMenu(insert, "menuInsImg");
    scrivoscenecontextmenuWindowMenu(insert, "menuVideo");
    scrivoscenecontextmenuWindowMenu(insert, "menuInsWeb");
    insert->addMenu(generators);
    scrivoscenecontextmenuCommand(insert, tr("Text..."), "on_actionInsText_triggered",
                                  QStringLiteral(":/graphicstoolbox/resources/images/text.png"));
    scrivoscenecontextmenuCommand(insert, tr("Textové pole"), "on_actionInsTextField_triggered",
                                  QStringLiteral(":/general/resources/images/textfield.png"));
    // Both the note and the key entry need the rich text editor, because both end in insertNote,
    // which gives up without it.
    const bool notes = host && host->hasRichTextEditor();
    QAction *note = insert->addAction(QIcon(QStringLiteral(":/general/resources/images/note.png")), tr("Poznámku..."));
    note->setEnabled(notes);
    // Connected to the scene itself and not run through the window by name: the new note needs the
    // click point, which the scene keeps.
    connect(note, &QAction::triggered, this, &ScrivoScene::insNoteItem);
    scrivoscenecontextmenuCommand(insert, tr("Audio..."), "on_actionInsSnd_triggered",
                                  QStringLiteral(":/general/resources/images/audio.png"));
    scrivoscenecontextmenuCommand(insert, tr("Skok na stránku..."), "on_actionInsJump_triggered",
                                  QStringLiteral(":/general/resources/images/jump.png"));
    scrivoscenecontextmenuCommand(insert, tr("Skript..."), "on_actionInsScript_triggered",
                                  QStringLiteral(":/general/resources/images/script.png"));
    scrivoscenecontextmenuCommand(insert, tr("Odkaz na ZT soubor..."), "on_actionInsZTLink_triggered",
                                  QStringLiteral(":/general/resources/images/jump_zt.png"));
    scrivoscenecontextmenuCommand(insert, tr("Odkaz na ext. soubor..."), "on_actionInsExtApp_triggered",
                                  QStringLiteral(":/general/resources/images/extapp.png"));
    QAction *key = insert->addAction(QIcon(QStringLiteral(":/general/resources/images/key.png")), tr("Klíč..."));
    key->setEnabled(notes);
    connect(key, &QAction::triggered, this, &ScrivoScene::insKeyNoteItem);
    QAction *serverNote = insert->addAction(QIcon(QStringLiteral(":/general/resources/images/note.png")),
                                            tr("Odkaz na serveru..."));
    serverNote->setEnabled(host && host->hasServerNoteDialog());
    connect(serverNote, &QAction::triggered, this, &ScrivoScene::slot_createNote);
    scrivoscenecontextmenuCommand(insert, tr("Matematický výraz..."), "on_actionInsMathML_triggered",
                                  QStringLiteral(":/general/resources/images/math.png"));
    insert->addSeparator();
    scrivoscenecontextmenuCommand(insert, tr("Doplňkovou stránku"), "on_actionInsSubPage_triggered");

    contextMenu->addMenu(remove);
    scrivoscenecontextmenuCommand(remove, tr("Aktuální stránku"), "on_actionDeletePage_triggered");
    scrivoscenecontextmenuWindowMenu(contextMenu, "menuGrid");
    // These two actions exist outside this menu and may be missing. Adding an existing action does
    // not hand it over, so the menu shows it with its own state.
    if (firstAction)
        contextMenu->addAction(firstAction);
    if (secondAction)
        contextMenu->addAction(secondAction);
    scrivoscenecontextmenuCommand(contextMenu, tr("Vytisknout..."), "on_actionPrintActPg_triggered");
    contextMenu->addSeparator();
    QAction *properties = contextMenu->addAction(tr("Vlastnosti..."));
    properties->setEnabled(host && host->hasPagePropertyDialog());
    connect(properties, &QAction::triggered, this, &ScrivoScene::editProp);
}

void ScrivoScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    SceneHost *host = sceneHost();
    // Both the tool of the press and the current one are tested, so the menu stays away even if
    // the two differ by the time this event arrives.
    if (pressTool == 8 || (host && host->currentTool() == 8)) {
        // The dropper's right button picks the brush colour.
        event->ignore();
        return;
    }
    // The free-hand drawing has no menu: a right click on a stroke reaches the
    // item or the page below it.
    QGraphicsItem *item = itemBelowDrawingAt(event->scenePos());
    if (item) {
        // The item found may be only an aid drawn for a stored item. Handles, rotation zones, OCR
        // buttons and marks are traced to the item they serve, so the click opens the same menu as
        // a click on that item.
        GraphicsFileItem *stored = dynamic_cast<GraphicsFileItem *>(item);
        if (!stored) {
            if (auto *handle = dynamic_cast<Rack *>(item))
                stored = handle->ownerItem();
            else if (auto *zone = dynamic_cast<RotatorRack *>(item))
                stored = zone->ownerItem();
            else if (dynamic_cast<OCRItemButton *>(item))
                stored = dynamic_cast<GraphicsFileItem *>(item->parentItem());
            else {
                // The yellow marks lie over the item they highlight; the
                // click is meant for that item (or its group).
                QGraphicsItem *marked = nullptr;
                if (auto *frame = dynamic_cast<OverstrikeFrameAround *>(item))
                    marked = frame->markedItem();
                else if (auto *mark = dynamic_cast<OverstrikePolygon *>(item))
                    marked = mark->markedItem();
                // A marked group shows its menu directly, since the steps below start from a
                // single stored item.
                if (auto *markedGroup = dynamic_cast<ItemGroup *>(marked)) {
                    markedGroup->showContextMenu(event);
                    return;
                }
                // For an item of none of the kinds above, marked is still null and so is the
                // result of the cast; the click then goes on to the palette test and the page
                // menu.
                stored = dynamic_cast<GraphicsFileItem *>(marked);
            }
        }
        if (stored) {
            QGraphicsItem *graphics = stored->graphicsItem();
            // A member of a group opens the menu of the whole group; with Ctrl held it opens its
            // own.
            auto *group = graphics ? dynamic_cast<ItemGroup *>(graphics->group()) : nullptr;
            if (group && !(event->modifiers() & Qt::ControlModifier))
                group->showContextMenu(event);
            else
                stored->showContextMenu(event);
            return;
        }
        // The base class passes the event on to the item under the pointer, so the palette can
        // answer the click itself.
        if (dynamic_cast<FloatColorPalette *>(item)) {
            QGraphicsScene::contextMenuEvent(event);
            return;
        }
    }
    // Without an open document there is no page to insert into or change.
    ScrivoFile *document = currentDocument();
    // Accepted although no menu opens, so the click counts as handled.
    if (!document || !document->isOpen()) {
        event->accept();
        return;
    }
    // Set before exec, which returns only when the menu has closed: the commands chosen in it read
    // this point while it runs. A click at x 120.6 is kept as 121.
    menuPosX = qRound(event->scenePos().x());
    menuPosY = qRound(event->scenePos().y());
    // The page menu is about the page, so no item stays selected while it is open.
    clearSelection();
    // Built once and then reused; while contextMenu is set, later clicks only move the menu to a
    // new place.
    if (!contextMenu)
        buildContextMenu();
    // The menu is a window of its own and needs screen coordinates, while the insert position
    // above is in scene units.
    contextMenu->exec(event->screenPos());
    event->accept();
}

// An ordinary note is one with an empty preview image.
void ScrivoScene::insNoteItem()
{
    insertNote(QString());
}

// A key is stored as a row of type note as well; only the preview image tells the two apart.
void ScrivoScene::insKeyNoteItem()
{
    insertNote(QStringLiteral(":/general/resources/images/key.png"));
}

// Asks for the text first, then stores the row, and creates the item last. Cancelling the editor
// therefore leaves the document unchanged, and a failed insert leaves no item on the page without
// a row behind it.
void ScrivoScene::insertNote(const QString &previewImage)
{
    SceneHost *host = sceneHost();
    QString html;
    // A new note is written as plain text, as from the Insert menu.
    if (!host || !host->editRichText(html, true))
        return;
    // Looked up after the editor has closed, so the note goes to the document that is current
    // then.
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    // The click point becomes the top left corner of the 32 x 32 note, not its centre: a click at
    // (200, 150) covers 200 to 232 across and 150 to 182 down.
    FileItem row = FileItem::newRow(QStringLiteral("note"), QRect(menuPosX, menuPosY, 32, 32), html);
    row.prevImg = previewImage;
    row.home = homeFolderMode() != 0;
    const int id = document->insertItem(row, -1);
    if (id <= 0) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Položku se nepodařilo uložit do dokumentu."));
        return;
    }
    // The id has to be in the row before the item is created from it, so that the item refers to
    // the stored row.
    row.setId(id);
    createSceneItem(this, row);
}

// A link note on the server, anchored where the menu was opened.
void ScrivoScene::slot_createNote()
{
    if (SceneHost *host = sceneHost())
        host->createServerNote(menuPosX, menuPosY);
}

void ScrivoScene::editProp()
{
    SceneHost *host = sceneHost();
    ScrivoFile *document = currentDocument();
    // The dialog is asked for again here, because the enabled state of the menu entry dates from
    // when the menu was built. The page is the document's active one at the time of the call.
    if (host && document && host->hasPagePropertyDialog())
        host->editPageProperties(document->actPageId());
}

void ScrivoScene::notImpl()
{
    modalInformation(dialogParentWindow(), tr("Není implementováno"), tr("Není implementováno"));
}

} // namespace zt
