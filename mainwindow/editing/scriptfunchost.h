#pragma once
// What the page script object asks of the main window (ScriptHost),
// answered through PanelHost and ScriptWindowHost. The window's scene host
// makes one and installs it while it lives.

#include "scripting/scripthost.h"

#include <QMainWindow>
#include <QPointer>

namespace zt {

class PanelHost;
class ScriptWindowHost;

class ScriptFuncHost : public ScriptHost {
public:
    // Both hosts belong to the window of panels.mainWindow() and live while it does.
    ScriptFuncHost(PanelHost &panels, ScriptWindowHost &window);
    ~ScriptFuncHost() override;

    FreeHandScene *pageScene() override;
    QGraphicsView *pageView() override;
    FreeHandScene *detailScene() override;
    GraphicsFileItem *findItem(int id) override;
    void scheduleItemDeletion(QGraphicsItem *item) override;
    void queuePageSwitch(int pageId) override;
    void queueResetActPage(bool refreshPages) override;
    void resetPageHistory() override;
    void queueExit(bool prompt) override;
    void queueFloatMainMenu() override;
    void showMessage(const QString &title, const QString &text) override;
    QString userLogin() override;
    QString userRole() override;
    UserRecord userRecord() override;
    bool assignTest(const QList<UserGroup> &groups, int &group, QString &start, QString &duration) override;
    void selectTool(int tool) override;
    void setPenColor(const QColor &colour) override;
    void setBrushColor(const QColor &colour) override;
    QColor penColor() override;
    QColor brushColor() override;
    void setPenWidth(int width) override;
    void undoFreeHand() override;
    void showMarkerAt(const AidPlacement &place) override;
    void showRulerAt(const AidPlacement &place) override;
    void showTrigRulerAt(const AidPlacement &place) override;
    void showProtractorAt(const AidPlacement &place) override;
    void showCompassAt(const AidPlacement &place) override;
    void hideAid(int aid) override;
    void setPaletteShown(bool shown) override;
    void showPaletteAt(int x, int y) override;
    void setMeasure(bool on) override;
    void setSnapToPoints(bool on) override;
    void launchKeyboard() override;
    QWidget *showDice(int sides, const QPoint *at) override;
    void showFileInBrowser(const QString &path) override;
    void showLocalServerPage(const QString &address) override;

    // The page's drag or drop script item runs (queued), with the page
    // script object.
    void runPageEventScript(int event);

private:
    PanelHost *m_panels;
    ScriptWindowHost *m_host;
    // Null once the window is being taken down.
    QPointer<QMainWindow> m_window;
};

} // namespace zt
