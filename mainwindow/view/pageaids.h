#pragma once
// What lies over the page, switched from the window's commands: the drawing
// aids (marker, rulers, protractor, compass), the guide lines, the
// highlighting of active areas, the shade and the floating colour palette;
// and the page view lent to another scene (the slide show's) and given back.
// Each command reads or sets the check state of its action first and then
// tells the page scene, so menu and page agree. The window owns one; it reaches
// the page scene and view through PanelHost and the actions through the form.

#include <functional>

class QAction;
class QColor;
class QGraphicsScene;
class QUrl;

namespace zt {

class PanelHost;
class Ui_MainWindow;
struct AidPlacement;

class PageAids {
public:
    // viewResized runs when the page scene is back in the view (its size may
    // have changed meanwhile).
    PageAids(PanelHost *host, Ui_MainWindow *form, std::function<void()> viewResized);
    PageAids(const PageAids &) = delete;
    PageAids &operator=(const PageAids &) = delete;

    // Each aid as its action is checked, hidden with its action unchecked (its
    // close mark), and placed by page scripts (each reads the fields of the
    // placement it has).
    void showMarker();
    void hideMarker();
    void showMarkerAt(const AidPlacement &place);
    void showRuler();
    void hideRuler();
    void showRulerAt(const AidPlacement &place);
    void showTrigRuler();
    void hideTrigRuler();
    void showTrigRulerAt(const AidPlacement &place);
    void showProtractor();
    void hideProtractor();
    void showProtractorAt(const AidPlacement &place);
    void showCompass(bool checked);
    void showCompassAt(const AidPlacement &place);
    // The compass command, made on first use (the window's child, toggling
    // its slot_actionShowCompass_toggled) and kept for the process.
    QAction *ensureCompassAction();
    static QAction *existingCompassAction();
    // The three geometric aids together; marker and compass stay as they are.
    void showGeomTools();

    // Off when tips are shown; otherwise the tips of all items once or of the
    // selected items until the next trigger, asked each time unless a mode is
    // remembered. action is the command's own, checked as the tips are.
    void toggleToolTipsMode(QAction *action);

    void showGuideLines();
    void applyGuideLines();
    void showOverstrike();
    bool isOverstrikeOn() const;
    void useShade();
    bool isShadeOn() const;
    void showColPal();
    void showColPalAt(int x, int y);
    void setColPalChecked(bool checked);
    // The floating palette's colour as the colour tool bar's pen or brush.
    void penColorToColorToolBar(const QColor &colour);
    void brushColorToColorToolBar(const QColor &colour);

    // Web and mail addresses go to the desktop's handler; anything else is
    // opened only when the user agrees.
    static void openLink(const QUrl &url);

    void refreshCurrentPageIfShown();
    // Another scene in the page view: the view's transform, scroll values and
    // background are kept while the page scene leaves it.
    void setViewScene(QGraphicsScene *scene);
    // The page scene back in the view as it was left; a page refresh asked for
    // meanwhile runs now.
    void restoreMainScene();

private:
    PanelHost *m_host;
    Ui_MainWindow *m_form;
    std::function<void()> m_viewResized;
};

} // namespace zt
