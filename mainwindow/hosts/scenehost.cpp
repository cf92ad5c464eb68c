/*
 * Connects the page scene and the dialogs to the main window. The constructor registers the object
 * as scene host and dialog window host, installs the dialog, game, template and text hooks, and
 * makes the helper hosts and the script host. Calls then go on to the window, its tool bars and
 * panels, its insert commands, the preview dock or the page script functions. Panels, scene and
 * document are looked up anew on each call, as they can be absent or change. Title openings and
 * links are queued, so they run after the current event handling has returned.
 */
#include "mainwindow/hosts/scenehost.h"

#include "templates/edit/webexerciseedit.h"
#include "games/items/gameclasses.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/previews/previewdock.h"

#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/view/pageaids.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "mainwindow/hosts/pagehost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "common/dialogs/modaldialogs.h"
#include "dialogs/codeedit/codeedit.h"
#include "dialogs/exercises/shieldcfg.h"
#include "dialogs/fontdialog.h"
#include "dialogs/imagemap/imagemapeditor.h"
#include "dialogs/itempropertyeditors.h"
#include "dialogs/pages/pageprop.h"
#include "dialogs/shapes/shapeeditors.h"
#include "dialogs/transfer/templatecopier.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/scriptfunchost.h"
#include "mainwindow/editing/scriptwindowhost.h"
#include "mainwindow/hosts/panelhost.h"
#include "mainwindow/editing/textfieldanswers.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/hosts/exercisehost.h"
#include "mainwindow/hosts/listshost.h"
#include "mainwindow/hosts/pageprophost.h"
#include "scene/loading/itemfactory.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/media/webitem.h"
#include "scene/items/text/svgtextconversion.h"
#include "scene/scrivoscene.h"
#include "net/service/solutionswitches.h"
#include "scene/scrivoview.h"
#include "scripting/javascriptaudioobject.h"
#include "scripting/scriptfunc.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QToolButton>
#include <QUrl>

namespace zt {

// What the page script functions ask of the window beyond its panel host:
// each call goes to the window's member of the same name.
class MainWindowScriptWindowHost : public ScriptWindowHost {
public:
    // The window is not owned and must not be null, since the calls use it unchecked.
    explicit MainWindowScriptWindowHost(MainWindow *window) : m_window(window) {}

    FreeHandScene *detailScene() override { return m_window->detailScene(); }
    GraphicsFileItem *findItem(int id) override { return m_window->findItem(id); }
    void scheduleItemDeletion(QGraphicsItem *item) override { m_window->scheduleItemDeletion(item); }
    void deleteScheduledItems() override { m_window->slot_deleteScheduledGraphicsItems(); }
    void resetPageHistory() override { m_window->resetPageHistory(); }
    UserRecord loginSession() override { return m_window->loginSession(); }
    QString queryUserRole(bool respectServerDown) override { return m_window->queryUserRole(respectServerDown); }
    void selectTool(int tool) override { m_window->selectToolById(tool); }
    void undoFromScript() override { m_window->undo(true); }
    void showMarkerAt(const AidPlacement &place) override { m_window->showMarkerAt(place); }
    void showRulerAt(const AidPlacement &place) override { m_window->showRulerAt(place); }
    void showTrigRulerAt(const AidPlacement &place) override { m_window->showTrigRulerAt(place); }
    void showProtractorAt(const AidPlacement &place) override { m_window->showProtractorAt(place); }
    void showCompassAt(const AidPlacement &place) override { m_window->showCompassAt(place); }
    void setColPalChecked(bool checked) override { m_window->setColPalChecked(checked); }
    void showColPalAt(int x, int y) override { m_window->showColPalAt(x, y); }
    void launchFloatKeyboard() override { m_window->on_actionLaunchFloatKeyb_triggered(); }

private:
    MainWindow *m_window;
};

MainWindowSceneHost::MainWindowSceneHost(MainWindow *window) : SceneHost(window), m_window(window)
{
    // From here on sceneHost() gives this object, although the script host is made only at the end
    // of the constructor. The drag and drop scripts use that host unchecked, so nothing in between
    // may run them.
    setSceneHost(this);
    // Font questions of every layer run the program's font dialog, and the
    // page items' "Vlastnosti..." the item property dialogs.
    installFontDialog();
    // Its keyboard button shows in tablet mode, as every dialog's does.
    FontDialog::setKeyboardButtonSetup([](QToolButton *button) { setupDialogKeybButton(button, false); });
    installItemDialogs();
    // "Upravit cvičení..." of template pages and exercise links.
    installExerciseEditor();
    // The games' items on pages, in icons and windows, and "Upravit hru...".
    installGameItems();
    installShapeDialogs();
    // Page templates copy pages with their items and media.
    installTemplatePageCopier();
    // Web pages drawn in SVG glyphs become glyph text.
    installSvgTextBuilder();
    // Web items' pages play the media folder's sounds through one bridge.
    WebItem::setAudioBridgeSource([]() -> QObject * {
        // Made on the first request and owned by the application, so the bridge outlives this host
        // and its window. The lambda captures nothing and stays callable after the host is gone.
        // If the bridge is deleted, the QPointer turns null and the next request makes a new one.
        static QPointer<JavascriptAudioObject> bridge;
        if (!bridge)
            bridge = new JavascriptAudioObject(qApp);
        return bridge.data();
    });
    setDialogWindowHost(this);
    // The page property dialog reaches the grid menu and the page shown.
    new MainWindowPagePropHost(window, this);
    new MainWindowExerciseHost(window, this);
    new MainWindowListsHost(window, this);
    // Has to exist before the script host, whose constructor is given a reference to it.
    m_scriptWindowHost = std::make_unique<MainWindowScriptWindowHost>(window);
    // of() makes the panel host if the window has none yet. Its result is dereferenced at once, so
    // the window must not be null.
    m_scriptHost = std::make_unique<ScriptFuncHost>(*MainWindowPanelHost::of(window), *m_scriptWindowHost);
}

MainWindowSceneHost::~MainWindowSceneHost()
{
    // Each registration is cleared only if it still points here, so a host installed later is left
    // alone. The two are tested apart because either can be replaced without the other.
    if (sceneHost() == this)
        setSceneHost(nullptr);
    if (dialogWindowHost() == this)
        setDialogWindowHost(nullptr);
}

QWidget *MainWindowSceneHost::mainWindow()
{
    return m_window;
}

bool MainWindowSceneHost::setupFloatKeybButton(QToolButton *button, bool force)
{
    return m_window->setupFloatKeybButton(button, force);
}

QSize MainWindowSceneHost::imageSizeLimit()
{
    // The zt:: qualifier reaches the free function. Without it the name would find this member and
    // the call would recurse without end; isSnapToPoints() and isMeasureNewItems() need it for the
    // same reason.
    return zt::imageSizeLimit();
}

// The graphics tool bar keeps the current tool.
int MainWindowSceneHost::currentTool()
{
    return m_window->currentToolId();
}

bool MainWindowSceneHost::itemActionsSuppressed()
{
    GraphicsToolBar *tools = m_window->graphicsTools();
    // Without a tool bar nothing is suppressed and items act as usual.
    return tools && tools->itemActionsSuppressed();
}

bool MainWindowSceneHost::isSnapToPoints()
{
    return zt::isSnapToPoints();
}

bool MainWindowSceneHost::isGeomMode()
{
    return m_window->isGeomMode();
}

void MainWindowSceneHost::guideLines(QList<double> &horizontal, QList<double> &vertical)
{
    // Cleared before the scene is looked up, so without a page the caller gets two empty lists and
    // not the values it passed in.
    horizontal.clear();
    vertical.clear();
    if (ScrivoScene *scene = m_window->pageScene())
        scene->getGuideLines(horizontal, vertical);
}

bool MainWindowSceneHost::hoverTrash(const QPoint &globalPos)
{
    QuickLaunchPanel *panel = m_window->quickLaunch();
    return panel && panel->isOverDeleteButton(globalPos);
}

bool MainWindowSceneHost::isZoomToAreaChecked()
{
    NavigPanel *panel = m_window->navigPanel();
    return panel && panel->isZoomByRectChecked();
}

bool MainWindowSceneHost::isAreaToWindowChecked()
{
    NavigPanel *panel = m_window->navigPanel();
    return panel && panel->isZoom2WinChecked();
}

void MainWindowSceneHost::setZoomToAreaChecked(bool checked)
{
    if (NavigPanel *panel = m_window->navigPanel())
        panel->setZoomByRectChecked(checked);
}

void MainWindowSceneHost::setAreaToWindowChecked(bool checked)
{
    if (NavigPanel *panel = m_window->navigPanel())
        panel->setZoom2WinChecked(checked);
}

// The shape, group and movement-limit dialogs (dialogs/shapes).
bool MainWindowSceneHost::hasMoveRestrictionsDialog()
{
    // The has... answers in this class are constant: whoever gets true may go on to the matching
    // edit method, here editMoveRestrictions().
    return true;
}

bool MainWindowSceneHost::editMoveRestrictions(MoveRestrictions &values)
{
    return runItemRestr(values);
}

bool MainWindowSceneHost::hasShapePropertyDialog()
{
    return true;
}

// The shape of that id on the page runs the dialog as its own, so that it
// goes when the shape does.
bool MainWindowSceneHost::editShapeProperties(ShapeProperties &values)
{
    // Stays null when there is no page scene or no item has the id; the dialog still runs then,
    // but with no item to own it.
    GraphicsFileItem *item = nullptr;
    if (ScrivoScene *scene = m_window->pageScene()) {
        for (QGraphicsItem *g : scene->items()) {
            // The scene can also hold items of other classes, which have no stored id to compare;
            // the cast passes over them.
            auto *stored = dynamic_cast<GraphicsFileItem *>(g);
            if (stored && stored->id == values.itemId) {
                item = stored;
                break;
            }
        }
    }
    return runRectProp(values, item);
}

bool MainWindowSceneHost::hasImageMapEditor()
{
    return true;
}

bool MainWindowSceneHost::editImageMaps(ImageMapEditRequest &request)
{
    return runImageMapEditor(request);
}

bool MainWindowSceneHost::hasGroupPropertyDialog()
{
    return true;
}

bool MainWindowSceneHost::editGroupProperties(GroupProperties &values)
{
    return runGroupProp(values);
}

bool MainWindowSceneHost::hasScriptEditor()
{
    return true;
}

namespace {

// show() alone can leave an editor that is already open behind other windows. raise() and
// activateWindow() bring it to the front and ask for the focus, so new and reused editors are
// treated alike.
void mwscenehostShowEditor(QWidget *editor)
{
    editor->show();
    editor->raise();
    editor->activateWindow();
}

} // namespace

void MainWindowSceneHost::openScriptEditor(int itemId, const QString &script, bool home)
{
    ScrivoScene *scene = m_window->pageScene();
    GraphicsFileItem *item = scene ? scene->fileItemById(itemId) : nullptr;
    if (!item)
        return;
    // While the item holds an editor, that one is shown again and the script passed in is not
    // used, so a second request does not replace text being edited.
    if (!item->scriptEditor()) {
        // A script item's script is its src; any other item's its script.
        const int target = dynamic_cast<ScriptItem *>(item) ? CodeEditSource : CodeEditScript;
        item->setScriptEditor(new CodeEdit(m_window, script, target, itemId, home, CodeEditJavaScript, false));
    }
    // Read back from the item, so an editor just made and one kept from before take the same path.
    mwscenehostShowEditor(item->scriptEditor());
}

void MainWindowSceneHost::openGroupScriptEditor(int groupId, const QString &script)
{
    ScrivoScene *scene = m_window->pageScene();
    ItemGroup *group = scene ? scene->groupById(groupId) : nullptr;
    if (!group)
        return;
    // As with items, an editor the group still holds is reused with its own text. The id handed
    // over is the group's, and the last argument is true here where openScriptEditor() passes
    // false.
    if (!group->scriptEditor())
        group->setScriptEditor(new CodeEdit(m_window, script, CodeEditScript, groupId, false, CodeEditJavaScript, true));
    mwscenehostShowEditor(group->scriptEditor());
}

QWidget *MainWindowSceneHost::createShieldEditor(int itemId, const QString &script, bool home)
{
    // Unlike the script editors, this one is neither shown nor remembered here: each call makes a
    // new widget, and the caller has to show it.
    return new ShieldCfg(m_window, true, script, itemId, home);
}

QObject *MainWindowSceneHost::createScriptObject(int itemId, QObject *parent)
{
    auto *object = new ScriptFunc(itemId);
    // The parent becomes the owner; with a null parent the caller has to delete the object.
    object->setParent(parent);
    return object;
}

// The snap steps of dropped items act as the page script object would.
void MainWindowSceneHost::scriptHide(int itemId)
{
    // The temporary lives for this one call. Its 0 takes the place of the item id that
    // createScriptObject() passes; the item to act on comes as the argument.
    ScriptFunc(0).hide(itemId);
}

void MainWindowSceneHost::scriptPos(int itemId, double x, double y)
{
    ScriptFunc(0).pos(itemId, x, y);
}

void MainWindowSceneHost::scriptAction(int itemId)
{
    ScriptFunc(0).action(itemId);
}

void MainWindowSceneHost::setLastOcrImage(const QImage &image)
{
    // Set on the class and not on one object, since script objects are made per item and even per
    // call.
    ScriptFunc::setLastOcrImage(image);
}

void MainWindowSceneHost::scriptActionGroup(int groupId)
{
    ScriptFunc(0).actionGroup(groupId);
}

void MainWindowSceneHost::runDragScript()
{
    m_scriptHost->runPageEventScript(ScrivoFile::OnDrag);
}

void MainWindowSceneHost::runDropScript()
{
    m_scriptHost->runPageEventScript(ScrivoFile::OnDrop);
}

void MainWindowSceneHost::showStatusMessage(const QString &text)
{
    m_window->showStatusMessage(text);
}

// 0 none, 1 scroll by hand, 2 rubber band.
void MainWindowSceneHost::setViewDragMode(int mode)
{
    // Searched for anew on each call, through the whole tree below the window. With no page host,
    // or one without a view, the mode is dropped and not remembered for a later view.
    auto *pageHost = m_window->findChild<MainWindowPageHost *>();
    QGraphicsView *view = pageHost ? pageHost->view() : nullptr;
    if (!view)
        return;
    // Any value other than 1 and 2, such as 3 or -1, ends as no dragging.
    if (mode == 1)
        view->setDragMode(QGraphicsView::ScrollHandDrag);
    else if (mode == 2)
        view->setDragMode(QGraphicsView::RubberBandDrag);
    else
        view->setDragMode(QGraphicsView::NoDrag);
}

QObject *MainWindowSceneHost::commandWindow()
{
    return m_window;
}

QColor MainWindowSceneHost::penColor()
{
    ColPalToolBarMainWindow *colours = m_window->colPalToolBar();
    // The base class's colour stands in while there is no colour tool bar; brushColor() and
    // penWidth() fall back in the same way.
    return colours ? colours->penColor() : SceneHost::penColor();
}

QColor MainWindowSceneHost::brushColor()
{
    ColPalToolBarMainWindow *colours = m_window->colPalToolBar();
    return colours ? colours->brushColor() : SceneHost::brushColor();
}

int MainWindowSceneHost::penWidth()
{
    ColPalToolBarMainWindow *colours = m_window->colPalToolBar();
    return colours ? colours->penWidth() : SceneHost::penWidth();
}

// The dropper's colour goes where a palette cell's would: to the chooser's
// selected side.
void MainWindowSceneHost::setPenColor(const QColor &colour)
{
    // The fixed left button is what picks the selected side. takePickedColor() differs just in
    // passing on the button it was given.
    if (ColPalToolBarMainWindow *colours = m_window->colPalToolBar())
        colours->slot_colorSelected(colour, Qt::LeftButton);
}

// Left: the chooser's selected side; any other button: the other side.
void MainWindowSceneHost::takePickedColor(const QColor &colour, Qt::MouseButton button)
{
    if (ColPalToolBarMainWindow *colours = m_window->colPalToolBar())
        colours->slot_colorSelected(colour, button);
}

void MainWindowSceneHost::penColorToColorToolBar(const QColor &colour)
{
    m_window->penColorToColorToolBar(colour);
}

void MainWindowSceneHost::brushColorToColorToolBar(const QColor &colour)
{
    m_window->brushColorToColorToolBar(colour);
}

void MainWindowSceneHost::setColPalChecked(bool checked)
{
    m_window->setColPalChecked(checked);
}

Qt::PenStyle MainWindowSceneHost::geomPenStyle()
{
    // A plain cast without a range check: the window's number has to be a Qt::PenStyle value, for
    // example 2 for Qt::DashLine.
    return Qt::PenStyle(m_window->geomPenStyle());
}

bool MainWindowSceneHost::isMeasureNewItems()
{
    return zt::isMeasureNewItems();
}

// A release that moved items: their new positions go into the document at once.
void MainWindowSceneHost::itemPosChanged()
{
    if (auto *pageHost = m_window->findChild<MainWindowPageHost *>()) {
        if (ScrivoScene *scene = pageHost->pageScene())
            storeMovedItemPositions(scene);
    }
}

void MainWindowSceneHost::on_actionDelete_triggered()
{
    m_window->on_actionDelete_triggered();
}

void MainWindowSceneHost::deleteItems(const QList<QGraphicsItem *> &items)
{
    m_window->deleteItems(items);
}

QImage MainWindowSceneHost::filledImage(int itemId, bool home, const QString &path, QSize *naturalSize)
{
    return m_window->filledImage(itemId, home, path, naturalSize);
}

void MainWindowSceneHost::permitHighResolution()
{
    // Sets the permission on the scene shown now; nothing in this class takes it back, and a scene
    // made later does not get it from this call.
    if (ScrivoScene *scene = m_window->pageScene())
        scene->highResolutionPermitted = true;
}

void MainWindowSceneHost::afterZoom()
{
    m_window->refreshAfterZoom();
}

void MainWindowSceneHost::slot_zoomingFinished()
{
    m_window->slot_zoomingFinished();
}

void MainWindowSceneHost::slot_zoomPostprocessing()
{
    // Leads to the same window slot as slot_zoomingFinished(), so a change to that slot affects
    // both calls.
    m_window->slot_zoomingFinished();
}

void MainWindowSceneHost::selectTool(int tool)
{
    m_window->selectToolById(tool);
}

// The page slides aside first; the page changes when the animation ends. A
// turn while one runs, or towards a page that is not there, does nothing.
void MainWindowSceneHost::turnPageAnimated(int forward)
{
    ScrivoScene *scene = m_window->pageScene();
    ScrivoFile *document = currentDocument();
    // With no scene to slide or no document to ask for a neighbour, the page command runs directly
    // and without animation.
    if (!scene || !document) {
        if (forward)
            m_window->on_actionNextPage_triggered();
        else
            m_window->on_actionPrevPage_triggered();
        return;
    }
    // A negative id means there is no page in that direction. This is tested before the animation
    // starts, because otherwise the page would slide away with none to follow it.
    if ((forward ? document->nextPageId(true) : document->prevPageId(true)) < 0)
        return;
    // Connected on each turn because the scene may be a new one. UniqueConnection keeps the links
    // from piling up: without it, the third turn on the same scene would run the page command
    // three times. Both directions are connected every time, and the signal that the scene emits
    // decides which command runs.
    connect(scene, &ScrivoScene::turnNextPageFinished, m_window, &MainWindow::on_actionNextPage_triggered,
            Qt::UniqueConnection);
    connect(scene, &ScrivoScene::turnPrevPageFinished, m_window, &MainWindow::on_actionPrevPage_triggered,
            Qt::UniqueConnection);
    scene->startPageTurn(forward ? 1 : 0);
}

// Text items and answer fields. "Absolutně pozicovaný text" is checked: text
// rows show their word-positioned HTML.
bool MainWindowSceneHost::isAbsPosText()
{
    const Ui_MainWindow *form = m_window->form();
    // False while the form or its action is missing, so text rows then keep their ordinary form.
    return form && form->actionSrc2 && form->actionSrc2->isChecked();
}

QString MainWindowSceneHost::textFieldAnswer(int itemId)
{
    ScrivoFile *document = currentDocument();
    // Answers are kept by document file name and item id, so equal ids in two documents do not
    // mix. setTextFieldAnswer() builds its key the same way; change one and the other no longer
    // finds the answers.
    return textFieldAnswers().value(document ? document->fileName() : QString(), itemId);
}

void MainWindowSceneHost::setTextFieldAnswer(int itemId, const QString &text)
{
    ScrivoFile *document = currentDocument();
    textFieldAnswers().insert(document ? document->fileName() : QString(), itemId, text);
}

// Jumps turn pages of the open document; linked documents and title links open
// their title in this window once the click handling has finished (the open
// replaces the page and the item).
void MainWindowSceneHost::queuePageSwitch(int ord)
{
    m_window->queuePageSwitch(ord);
}

int MainWindowSceneHost::pageHistoryBack()
{
    return m_window->pageHistoryBack();
}

void MainWindowSceneHost::openTitleInPlace(const QString &relativePath, const QByteArray &pageKey, int page,
                                           int pageMode)
{
    // The slot is found by name at run time, so its name and parameter types must match this list
    // exactly. A mismatch still compiles, and then gives a warning and opens nothing. Queued
    // arguments are copied, so the caller's references may end before the slot runs.
    QMetaObject::invokeMethod(m_window, "slot_openTitle", Qt::QueuedConnection, Q_ARG(QString, relativePath),
                              Q_ARG(QString, QString::fromLatin1(pageKey)), Q_ARG(int, page), Q_ARG(int, pageMode));
}

void MainWindowSceneHost::openLinkItemTitle(int itemId, const QString &titlePath, const QByteArray &pageKey,
                                            int pageId)
{
    // Hands over the item's id and not a pointer, since the item may be gone by the time the
    // queued slot runs. The string call needs the same care as in openTitleInPlace().
    QMetaObject::invokeMethod(m_window, "slot_openLinkItemTitle", Qt::QueuedConnection, Q_ARG(int, itemId),
                              Q_ARG(QString, titlePath), Q_ARG(QString, QString::fromLatin1(pageKey)),
                              Q_ARG(int, pageId));
}

bool MainWindowSceneHost::hasPagePropertyDialog()
{
    return true;
}

void MainWindowSceneHost::editPageProperties(int pageId)
{
    runPageProp(pageId);
}

void MainWindowSceneHost::insertModel3D(const QString &src, const QRect &place)
{
    m_window->insertCommands().insertModel3DItem(src, place);
}

void MainWindowSceneHost::insertAlbumAt(int albumId, const QPointF &scenePos)
{
    m_window->insertCommands().insertAlbumItem(albumId, scenePos);
}

void MainWindowSceneHost::showAlbumInDock(int albumId)
{
    // Asked before showAlbum(), because afterwards a dock that was there already could not be told
    // from one just made. Closing at the end of the slide show is switched on only if there was no
    // dock before.
    const bool fresh = !PreviewDock::exists();
    PreviewDock::showAlbum(m_window, albumId);
    if (fresh)
        slideShowCloseDockOnEnd(true);
}

void MainWindowSceneHost::mediaChanged(const QString &type)
{
    PreviewDock::mediaChanged(type);
}

void MainWindowSceneHost::pagePreviewChanged(int pageId, const QString &badge)
{
    PreviewDock::pageThumbnailChanged(pageId, badge);
}

void MainWindowSceneHost::showItemDetail(int itemId)
{
    // An id that matches no item gives null and opens nothing.
    if (GraphicsFileItem *item = m_window ? m_window->findItem(itemId) : nullptr)
        m_window->showItemDetail(item);
}

void MainWindowSceneHost::showItemDetails(const QList<QList<QPair<int, int>>> &regions, int startIndex)
{
    if (m_window)
        m_window->showItemDetailEntries(regions, startIndex);
}

void MainWindowSceneHost::openItemDetail(QGraphicsItem *item)
{
    if (m_window)
        m_window->showItemDetail(item);
}

void MainWindowSceneHost::showGroupDetail(int groupId)
{
    ScrivoScene *scene = m_window ? m_window->pageScene() : nullptr;
    if (ItemGroup *group = scene ? scene->groupById(groupId) : nullptr)
        m_window->showGroupDetail(group);
}

void MainWindowSceneHost::showPixmapDetail(const QPixmap &pixmap, const QList<SvgTextFragment> &texts,
                                           const QTransform &textTransform)
{
    if (m_window)
        m_window->showPixmapDetail(pixmap, QString(), texts, textTransform);
}

void MainWindowSceneHost::showTitledPixmapDetail(const QPixmap &pixmap, const QString &title)
{
    if (m_window)
        m_window->showPixmapDetail(pixmap, title);
}

int MainWindowSceneHost::insertItemForPicker(int kind, QWidget *parent)
{
    if (!m_window)
        return -1;
    QGraphicsItem *item = nullptr;
    // Kinds 1 and 2 return at once with the number their command gives. Kinds 0 and 3 yield an
    // item, whose id is read after the switch. A kind outside 0 to 3 inserts nothing and gives -1.
    switch (kind) {
    case 0:
        item = m_window->insertCommands().insertImageFromDialog(parent, 2);
        break;
    case 1:
        return m_window->insertCommands().insertAudioFromDialog(parent);
    case 2:
        return m_window->insertCommands().insertVideoFromDialog(parent);
    case 3:
        item = m_window->insertCommands().insertMathMLItem();
        break;
    default:
        return -1;
    }
    // The cast passes null through, so an insertion that gave no item, an item of another class
    // and an id of 0 or less all end as -1; a stored item with id 17 gives 17.
    auto *stored = dynamic_cast<GraphicsFileItem *>(item);
    return stored && stored->id > 0 ? stored->id : -1;
}

void MainWindowSceneHost::openDocumentInSeparateProcess(const QString &path, int linked, const QByteArray &pageKey)
{
    m_window->openDocumentInSeparateProcess(path, linked, pageKey);
}

// The link is opened once the click handling of the text's page is over: the
// rule may ask first.
void MainWindowSceneHost::openLink(const QUrl &url)
{
    // The lambda runs later, so it holds its own copy of the URL and a pointer that turns null if
    // the window is destroyed in the meantime.
    QPointer<MainWindow> window(m_window);
    QMetaObject::invokeMethod(
        m_window,
        [window, url] {
            if (window)
                window->slot_openLink(url);
        },
        Qt::QueuedConnection);
}

bool MainWindowSceneHost::insertImageItem(const QImage &image, const QString &src, const QPointF &scenePos)
{
    // The caller learns just whether an item was made; insertImageItemAtCenter() below hands back
    // the item itself and takes the display mode from its caller.
    return m_window->insertCommands().insertImageItem(dialogParentWindow(), 0, image, src, scenePos, QString(),
                                                      QString())
           != nullptr;
}

QGraphicsItem *MainWindowSceneHost::insertImageItemAtCenter(const QImage &image, const QString &src, int displayMode)
{
    return m_window->insertCommands().insertImageItemAtCenter(dialogParentWindow(), displayMode, image, src,
                                                              QString(), QString());
}

void MainWindowSceneHost::insertImageFile(const OpenedUserFile &file, const QPointF &scenePos)
{
    m_window->insertCommands().insertImageFile(dialogParentWindow(), 0, file, scenePos);
}

void MainWindowSceneHost::insertAudioFile(const OpenedUserFile &file, const QPointF &scenePos)
{
    m_window->insertCommands().insertAudioFile(file, scenePos);
}

void MainWindowSceneHost::recordFillUndo(const EditedPicture &picture)
{
    m_window->recordFillUndo(picture);
}

QString MainWindowSceneHost::userLogin()
{
    return m_window->userLogin();
}

bool MainWindowSceneHost::isShowOverstrikeOn()
{
    return m_window->pageAids().isOverstrikeOn();
}

int MainWindowSceneHost::solutionButtonCheck()
{
    // Login and document are read afresh for each check, so a change of user or title counts from
    // the next press. Without a document the path handed on is a null string.
    const LoginSession &session = m_window->loginSession();
    ScrivoFile *document = currentDocument();
    const QString path = document ? document->fileName() : QString();
    // The caller gets the verdict as a number: 0 to run, 1 when cancelled, 2 when switched off.
    // There is no default branch, so a compiler can warn when a new verdict has no case; a value
    // without a case falls through to the 0 below.
    switch (solutionButtonVerdict(session.role, session.login, session.passwd, path, dialogParentWindow())) {
    case SolutionButtonVerdict::Run:
        return 0;
    case SolutionButtonVerdict::Cancelled:
        return 1;
    case SolutionButtonVerdict::SwitchedOff:
        return 2;
    }
    return 0;
}

QStringList MainWindowSceneHost::shownUserLayers()
{
    QStringList logins;
    for (QAction *entry : m_window->userLayerEntries()) {
        // Each user's entry carries the login in its dynamic property "u". For an entry without it
        // property() gives an invalid QVariant, and the entry is left out even when it is checked.
        const QVariant login = entry->property("u");
        if (login.isValid() && entry->isChecked())
            logins.append(login.toString());
    }
    return logins;
}

bool MainWindowSceneHost::isAnonymLayerShown()
{
    Ui_MainWindow *form = m_window->form();
    // Without a form the layer counts as shown, the opposite of isAbsPosText(), which answers
    // false in that case.
    return !form || form->actionAnonymLayer->isChecked();
}

void MainWindowSceneHost::restorePreviousTool()
{
    if (GraphicsToolBar *tools = m_window->graphicsTools())
        tools->restorePreviousTool();
}

void MainWindowSceneHost::setItemActionsSuppressed(bool on)
{
    // With no tool bar the request is dropped and not kept for one made later;
    // itemActionsSuppressed() goes on answering false until there is a bar.
    if (GraphicsToolBar *tools = m_window->graphicsTools())
        tools->setNoActionChecked(on);
}

void MainWindowSceneHost::beginViewZoom()
{
    m_window->beginViewZoom();
}

void MainWindowSceneHost::endViewZoom()
{
    m_window->endViewZoom();
}

void MainWindowSceneHost::refreshPanelsAfterPageChange()
{
    m_window->refreshPanelsAfterPageChange();
}

} // namespace zt
