#pragma once
// The scene on which one page of the open document is shown: the page area with
// its background colour, ruling or squared grid and, on a sub-page, the tint of
// its owner; in tablet mode white placeholders for the neighbour pages beside
// it. The main window keeps one for its page view; further ones are made for
// off-screen work (page images, previews). Between pages it is emptied with
// clear and prepared again with setupPage. GUI thread only.

#include "scene/freehandscene.h"

#include <QPixmap>
#include <QPointF>
#include <QString>

class QAction;
class QGraphicsSceneMouseEvent;
class QGraphicsRectItem;
class QWidget;

namespace zt {

class Compass;
class FloatColorPalette;
class GuideLines;
class Marker;
class PolyDrawTool;
class Protractor;
class Ruler;
class TrigRuler;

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
    // The same, drawn height at least 255 and at most two thirds of the window.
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
    // The scene rectangle for a page shown at the scale: the page, with a margin
    // of 15 screen pixels left and above it while guide lines are visible.
    void fitSceneRect(double scale);
    // The same for a page taller than its fit height, scrolled vertically.
    void fitScrollingSceneRect(double scale);
    // The page is shown above 100 %; cleared when the scene is emptied for
    // another page.
    bool zoomedIn = false;

signals:
    void turnNextPageFinished();
    void turnPrevPageFinished();
    void webViewsDone();

public slots:
    // Empties the scene for the next page: the stored items go, the page
    // rectangle, ruling and placeholders with them; pending presses store
    // nothing afterwards.
    void clear();

protected:
    // The tool dispatch of the page (scrivoscenemouse.cpp).
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private slots:
    void showShadePhysically();
    void hideShadePhysically();

private:
    // Puts the aid's pivot (its transform origin) on the scene point.
    static void placePivotAt(QGraphicsItem *aid, int x, int y);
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
};

// The scene's page rectangle (0, 0, page width, page height) rendered into a
// new pixmap of the page size; the pixmap is not filled first.
QPixmap renderSceneToPixmap(QGraphicsScene *scene);
// The scene rectangle (x, y, w, h) rendered into a white pixmap of
// ceil(w * scale) x ceil(h * scale) pixels.
QPixmap renderSceneRegion(QGraphicsScene *scene, int x, int y, int w, int h, double scale);

} // namespace zt
