#pragma once
// The scene on which one page of the open document is shown: the page area with
// its background colour, ruling or squared grid and, on a sub-page, the tint of
// its owner; in tablet mode white placeholders for the neighbour pages beside
// it. The main window keeps one for its page view; further ones are made for
// off-screen work (page images, previews). Between pages it is emptied with
// clear and prepared again with setupPage. GUI thread only.

#include "document/records/fileitem.h"
#include "scene/freehand/freehandscene.h"

#include <QGraphicsView>
#include <QPixmap>
#include <QPointF>
#include <QString>

class QAction;
class QGraphicsSceneMouseEvent;
class QGraphicsRectItem;
class QWidget;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneWheelEvent;
class QGraphicsSceneHelpEvent;
class QKeyEvent;
class QMenu;
class QPropertyAnimation;

namespace zt {

class Compass;
class FloatColorPalette;
class GuideLines;
class Marker;
class PolyDrawTool;
class Protractor;
class Ruler;
class TrigRuler;
class TurnPageItem;

// The clock the web-view wait reads, in milliseconds since the epoch; null
// gives back the system clock. Tests replace it to step through the wait.
void setWebViewsWaitClock(qint64 (*clock)());

class ScrivoScene : public FreeHandScene {
    Q_OBJECT
public:
    // The main window passes its page size, its two page actions ("Označit jako
    // cvičení", "Označit jako skrytou"), type 0 and no colours; off-screen scenes
    // pass no actions. The last argument is kept and not used.
    ScrivoScene(QGraphicsView *view, int width, int height, QAction *firstPageAction = nullptr,
                QAction *secondPageAction = nullptr, int pageType = 0, const QString &colours = QString(),
                int extra = 0);
    ~ScrivoScene() override;

    // Empties the scene and prepares it for a page: size, background, ruling,
    // sub-page tint and neighbour placeholders. The page type's low byte is the
    // kind (1 ruled, 2 squared, 3-6 the background colours of the colour text,
    // else white), the rest the ruling step (0: the default 40 or 10). The colour
    // text holds four "#AARRGGBB" colours back to back.
    void setupPage(int width, int height, int pageType, const QString &colours);

    // The current page of the open document, whatever page the scene shows.
    int currentPageId() override;
    // The page shown (0: none); clears the free-hand change mark.
    void setPageId(int id);
    int shownPage() const { return shownPageId; }

    int pageWidth() const { return m_pageWidth; }
    int pageHeight() const { return m_pageHeight; }
    QGraphicsRectItem *pageRectItem() const { return pageRect; }
    QAction *pageAction(int index) const { return index == 0 ? firstAction : secondAction; }

    // A free-hand stroke changed since the page was shown.
    bool freeHandChanged = false;
    // A page turn by the hand tool is running.
    bool turningByHand = false;
    bool pageTurnRunning = false;
    bool freeHandBlocked = false;

    Q_INVOKABLE void blockFreeHand(bool block) { freeHandBlocked = block; }

    // The tool tips of the page items painted over the page: 0 none, 1 every
    // stored item, 2 the selected ones. Each box shows the item's id and its
    // tool tip (the name).
    int toolTipOverlay() const { return toolTipsMode; }
    void setToolTipOverlay(int mode);
    // Shows the tips of every stored item of the page, hidden ones included
    // (built for the time being), until the user confirms the message.
    void showAllToolTips();
    // The text of an item's tip box.
    static QString toolTipBoxText(const GraphicsFileItem *item);

    // Drawing aids: made on first showing and kept across pages (a page change
    // only takes them off the scene). Pages at least 1600 wide get them at
    // double size.
    Marker *marker = nullptr;
    Ruler *ruler = nullptr;
    TrigRuler *trigRuler = nullptr;
    Protractor *protractor = nullptr;
    Compass *compass = nullptr;
    double aidZoom() const { return m_pageWidth >= 1600 ? 2.0 : 1.0; }
    // Each shows its aid when the window's action for it is checked.
    void showMarker();
    void showRuler();
    void showTrigRuler();
    void showProtractor();
    void showCompass();
    // For page scripts (the window checks the action first): the aid turned by
    // -angle with its pivot on (x, y). Marker, ruler and set square are made
    // anew; a scale below 0.1 leaves no ruler or set square.
    void showMarkerAt(int x, int y, int angle, int length);
    void showRulerAt(int x, int y, int angle, float scale, int length);
    void showTrigRulerAt(int x, int y, int angle, float scale);
    void showProtractorAt(int x, int y, int angle);
    // The compass opened to length x 10 x the page scale, its needle on (x, y).
    void showCompassAt(int x, int y, int angle, int length);
    // The same with legs of the height (255 for a height up to 254), at most
    // two thirds of the window high.
    void showCompassAtWithHeight(int x, int y, int angle, int length, int height);
    // The measuring scale the page's scripts give the aid of that name.
    double rulerScaleFromScript(const QString &name);

    // Guide lines, owned by the scene until the next page.
    GuideLines *guideLines() const { return m_guideLines; }
    void showGuideLines(QGraphicsView *view);
    void hideGuideLines();
    // Both empty unless the guide lines are shown.
    void getGuideLines(QList<double> &horizontal, QList<double> &vertical);
    void setGuideLines(const QList<double> &horizontal, const QList<double> &vertical);
    // After a zoom, scroll or resize of the view: rulers and palette follow it.
    void adaptOverlaysToView(QWidget *view);
    // The page view calls it by name from its resize event.
    Q_INVOKABLE void placeViewOverlays(QGraphicsView *view) { adaptOverlaysToView(view); }

    // The floating colour palette, owned by the scene until the next page.
    FloatColorPalette *colorPalette() const { return m_colorPalette; }
    void showColorPalette();
    void showColorPaletteAt(int x, int y);
    void removeColorPalette();

    // The grey shade over the page, shown while wanted and the window's shade
    // action is checked; the wish outlives the page.
    QGraphicsRectItem *shadeItem() const { return m_shadeItem; }
    void showShade(unsigned alpha);
    void hideShade();
    void shadeActionToggled(bool checked);

    // Mouse work of the tools. The scene's mouse handlers dispatch on the tool
    // of the press; these are the steps they share and the tool families kept
    // in files of their own.
    // Press checks that run before any tool acts (scrivoscenepresschecks.cpp).
    bool activateItemAtPress(bool withScripts);
    bool pressOnDrawingAid(QGraphicsSceneMouseEvent *event);
    bool pressTakenByItem(const QPointF &point);
    // The status bar text after a press: the row values of the one selected
    // stored item, otherwise empty.
    void showSelectionStatusText();
    // Back to idle after a release: no press tool, no press point.
    void resetPress();
    // Pen, highlighter, eraser, fill, dropper and hand (tools 3, 6, 7, 8, 9,
    // 10; scrivoscenefreehandtools.cpp). The press also takes the dropper's
    // right-button press; the hover is a move without button under tool 9.
    void freeHandToolPress(QGraphicsSceneMouseEvent *event);
    void freeHandToolMove(QGraphicsSceneMouseEvent *event);
    void freeHandToolHover(QGraphicsSceneMouseEvent *event);
    void freeHandToolRelease(QGraphicsSceneMouseEvent *event);
    // The polygon tool (tool 13; scrivoscenepolygontool.cpp): corners click by
    // click, the close hint while hovering, the dragged corner, its snap on
    // release.
    void polygonToolPress(QGraphicsSceneMouseEvent *event);
    void polygonToolHover(QGraphicsSceneMouseEvent *event);
    void polygonToolMove(QGraphicsSceneMouseEvent *event);
    void polygonToolRelease(QGraphicsSceneMouseEvent *event);
    // The window's current tool changed: an unfinished polygon becomes a
    // polyline (to the select tool) or is dropped.
    void toolChanged(int newTool);
    PolyDrawTool *polyDrawTool = nullptr;

    // The window's switches of the aids and the fit of the page
    // (scrivosceneaids.cpp). Each hide takes its aid off the scene (it is kept)
    // and nothing else when the aid is not on it.
    void hideMarker();
    void hideRuler();
    void hideTrigRuler();
    void hideProtractor();
    void hideCompass();
    // Guide lines and palette follow the view.
    void fitAidsToView(QGraphicsView *forView);
    // For program tests: where the aids are ("aidRuler=shown,pivot x,pivot y,
    // rotation,length,attached", the set square with its size, the protractor,
    // the compass with its needle, tip distance, opening and lower hole, the
    // aid actions' states, the guide lines), one "key=value" line each.
    QString aidsProbeText();
    // The scene rectangle for a page shown at the scale: the page, with a margin
    // of 15 screen pixels left and above it while guide lines are visible.
    void fitSceneRect(double scale);
    // The same for a page taller than its fit height, scrolled vertically.
    void fitScrollingSceneRect(double scale);

    // The stored thumbnail of the shown page: rendered anew and stored when the
    // page changed since its last one (or a stroke was drawn), then handed to
    // the preview dock through the scene host. Nothing for no page, no
    // document or a page the cache does not know. The page's look, the undo
    // history and the current page stay as they were.
    void updatePagePreview();
    // Nothing still changes the page's look: no item waits for its
    // post-processing, no picture is being scaled and no web view loads.
    bool isPagePreviewFinal();

    // Waiting for the web views of the scene before an off-screen render: false
    // when there are none (render at once); otherwise true, and webViewsDone()
    // follows once all have been idle for a second, or a minute after the
    // start. Cancelling drops a running wait without the signal.
    bool startWebViewsWait();
    void cancelWebViewsWait();
    // 1 a web view loads, -1 all are idle, 0 there are none; each web view's
    // end of loading triggers a check.
    int scanWebViews();

signals:
    void turnNextPageFinished();
    void turnPrevPageFinished();
    void webViewsDone();

public slots:
    void checkWebViewsLoading();
    // Empties the scene for the next page: the stored items go, the page
    // rectangle, ruling and placeholders with them; pending presses store
    // nothing afterwards.
    void clear();

protected:
    // The tool dispatch of the page (scrivoscenemouse.cpp).
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

public:
    // Tools on the page: the press state of the mouse handlers, the shape and
    // area tools, the arrow keys, the wheel and page turns, drops, the copy
    // text and the scene's own menu.
    // The x of the press point after every completed release.
    static constexpr double noPressMarker = -9.99e35;
    QPointF pressPosition() const { return pressPoint; }
    int pressToolId() const { return pressTool; }
    // Takes the movable and selectable flags from every item (kept in data
    // slot 4) and gives them back.
    void freezeItems();
    void unfreezeItems();
    // The hand tool's press and release: frozen items and scrolling by hand
    // (tablet mode: the view's accelerated pan).
    void beginHandDrag();
    void endHandDrag();
    // The text field that follows the mouse while the text-field tool is
    // active: made at (x, y) or moved there.
    void placeTextField(int x, int y);
    QGraphicsItem *textFieldItem() const { return textFieldPlacement; }
    // What a change of the current tool means for the page besides the
    // polygon in progress (toolChanged does that first): the text field being
    // placed goes, a palette cell stops waiting for a colour unless the tool
    // is the dropper, the free-hand layer and the selection frames follow the
    // tool, and the items' own cursors step aside for the free-hand tools.
    void applyToolChange(int tool);
    // "Zobrazit skryté položky": hidden rows of the page shown (or taken off
    // the scene again); nothing is written.
    void showHiddenItems(bool show);
    // The status bar shows the text; the selection texts of the press and
    // move then stay away.
    void showStatusMessage(const QString &text);
    // The copy command's clipboard text of the selection; empty when no
    // stored item is selected.
    QString copySelectionText() const;
    // After a paste: every stored item with an id from firstId on is selected.
    void selectItemsFromId(int firstId);
    // The animated page turn (1 next, 0 previous): 0 while one runs, else the
    // direction.
    int startPageTurn(int direction);
    // The scene rectangle widened around the page while the view scrolls, and
    // back to the page.
    void adjustSceneRect(double scale, bool keepPosition);
    void refreshEraserAfterSceneRect();
    void resetSceneRect(double scale);
    void adjustSceneRectVertical(double top, double bottom, bool keepPosition, QGraphicsView *view, int originY);
    void adjustSceneRectHorizontal(double left, double right, bool keepPosition, QGraphicsView *view,
                                   int originX);
    // The smooth scroll of a page script to the page bottom.
    void scrollPageBottom();
    // Where the last empty-place right click was; new notes go there.
    int menuX() const { return menuPosX; }
    int menuY() const { return menuPosY; }
    QMenu *sceneContextMenu() const { return contextMenu; }

public slots:
    void slot_selectItemsToBeSelectedAgain();
    void turnPageByToolHand();
    void slot_adjustSceneRectBigger();
    void slot_adjustSceneRectBase();
    void scrollPageBottomStep();
    // Entries of the scene menu handled by the scene itself.
    void insNoteItem();
    void insKeyNoteItem();
    void slot_createNote();
    void editProp();
    void notImpl();

private slots:
    void turnPageAnimStopped();

protected:
    bool event(QEvent *event) override;
    // The tool tip of the item under the pointer, as QGraphicsScene shows it,
    // with an item name that holds markup shown through the document rich
    // text (a tool tip reads rich text with a loader that opens any file).
    void helpEvent(QGraphicsSceneHelpEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    void selectionPress(QGraphicsSceneMouseEvent *event);
    void selectionMove(QGraphicsSceneMouseEvent *event);
    void selectionRelease(QGraphicsSceneMouseEvent *event);
    // Shape tools (scrivosceneshapetools.cpp); the press answers false when a
    // drawing aid took it (no status text then).
    bool shapeToolPress(QGraphicsSceneMouseEvent *event);
    void shapeToolMove(QGraphicsSceneMouseEvent *event);
    void shapeToolRelease(QGraphicsSceneMouseEvent *event);
    // Area tools (scrivosceneareatools.cpp).
    void areaToolPress(QGraphicsSceneMouseEvent *event);
    void zoomToAreaRelease(QGraphicsSceneMouseEvent *event);
    void areaToWindowRelease(QGraphicsSceneMouseEvent *event);
    void captureRelease(QGraphicsSceneMouseEvent *event);
    void textBoxPress(QGraphicsSceneMouseEvent *event);
    void textBoxMove(QGraphicsSceneMouseEvent *event);
    void textBoxRelease(QGraphicsSceneMouseEvent *event);
    void textFieldPress(QGraphicsSceneMouseEvent *event);
    void textFieldMove(QGraphicsSceneMouseEvent *event);
    void textFieldRelease(QGraphicsSceneMouseEvent *event);
    // Every unstored shape of the tools leaves the page.
    void dropRubberShapes();
    void buildContextMenu();
    void insertNote(const QString &previewImage);

    // The shape a tool draws: its unstored row and its item (null where no
    // item class is there for the row); shapePending while a press started one.
    FileItem shapeRow;
    bool shapePending = false;
    QGraphicsItem *rubberLine = nullptr;
    QGraphicsItem *rubberRect = nullptr;
    QGraphicsItem *rubberEllipse = nullptr;
    QGraphicsItem *rubberCurve = nullptr;
    QGraphicsItem *rubberPoint = nullptr;
    // The translucent frame of the text and text-recognition tools.
    QGraphicsItem *rubberFrame = nullptr;
    QGraphicsItem *textFieldPlacement = nullptr;
    QGraphicsItem *pressedAlbum = nullptr;
    QList<QGraphicsItem *> itemsToReselect;
    bool statusTextShown = false;
    // Page turns.
    TurnPageItem *turnItem = nullptr;
    QPropertyAnimation *turnAnimation = nullptr;
    int turnDirection = 1;
    // The bottom scroll.
    qint64 scrollEndTime = 0;
    qint64 scrollLastStepTime = 0;
    int scrollExpectedValue = 0;
    // The scene menu and its submenus, made at the first empty-place right click.
    QMenu *contextMenu = nullptr;
    QList<QMenu *> contextSubMenus;

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private slots:
    void showShadePhysically();
    void hideShadePhysically();

private:
    // Puts the aid's pivot (its transform origin) on the scene point.
    static void placePivotAt(QGraphicsItem *aid, int x, int y);
    // The compass of a page script: made or reused, opened, its legs of the
    // height when it is above 0, its needle on (x, y).
    void placeCompass(int x, int y, int angle, int length, int height);
    void addAid(QGraphicsItem *aid);

    GuideLines *m_guideLines = nullptr;
    FloatColorPalette *m_colorPalette = nullptr;
    QGraphicsRectItem *m_shadeItem = nullptr;
    bool shadeWanted = false;
    unsigned shadeAlpha = 0;
    QAction *firstAction;
    QAction *secondAction;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int toolTipsMode = 0;
    int menuPosX = 0;
    int menuPosY = 0;
    QPointF pressPoint;
    int pressTool = -1;
    QGraphicsRectItem *pageRect = nullptr;
    int shownPageId = 0;
    int extraArgument = 0;
    // The web-view wait: its start and the start of the quiet second, in
    // milliseconds since the epoch (LLONG_MIN: unset).
    qint64 webWaitStart;
    qint64 webQuietStart;
};

// The scene's page rectangle (0, 0, page width, page height) rendered into a
// new pixmap of the page size; the pixmap is not filled first.
QPixmap renderSceneToPixmap(QGraphicsScene *scene);
// The scene rectangle (x, y, w, h) rendered into a white pixmap of
// ceil(w * scale) x ceil(h * scale) pixels.
QPixmap renderSceneRegion(QGraphicsScene *scene, int x, int y, int w, int h, double scale);

} // namespace zt
