#pragma once
// A script host for tests: installs itself while it lives, records every call
// in order ("queuePageSwitch 4", "showMessage Hlášení|text", ...) and answers
// with the scene, view and values a test sets.

#include "scripting/scripthost.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <QStringList>
#include <functional>

namespace zt::test {

class RecordingScriptHost : public zt::ScriptHost {
public:
    RecordingScriptHost();
    ~RecordingScriptHost() override;

    QStringList log;
    int count(const QString &prefix) const;

    zt::FreeHandScene *scene = nullptr;
    QGraphicsView *view = nullptr;
    zt::FreeHandScene *detail = nullptr;
    QString login;
    QString role;
    QColor pen = Qt::black;
    QColor brush = Qt::white;
    // Items handed over for deletion; deleteScheduled deletes them.
    QList<QGraphicsItem *> scheduled;
    // The dice windows shown (each a plain window that goes when closed).
    QList<QPointer<QWidget>> diceWindows;
    void deleteScheduled();

    zt::FreeHandScene *pageScene() override { return scene; }
    QGraphicsView *pageView() override { return view; }
    zt::FreeHandScene *detailScene() override { return detail; }
    zt::GraphicsFileItem *findItem(int id) override;
    void scheduleItemDeletion(QGraphicsItem *item) override;
    void queuePageSwitch(int pageId) override;
    void queueResetActPage(bool refreshPages) override;
    void resetPageHistory() override;
    void queueExit(bool prompt) override;
    void queueFloatMainMenu() override;
    void showMessage(const QString &title, const QString &text) override;
    QString userLogin() override { return login; }
    QString userRole() override { return role; }
    // The record handed out: login as above, digest as set.
    QString digest;
    zt::UserRecord userRecord() override;
    // The assignment dialog: nothing accepted unless assignAnswer is set; each
    // run is logged as "assignTest" and the groups "id:name" joined by "#".
    std::function<bool(const QList<zt::UserGroup> &, int &, QString &, QString &)> assignAnswer;
    bool assignTest(const QList<zt::UserGroup> &groups, int &group, QString &start, QString &duration) override;
    void selectTool(int tool) override;
    void setPenColor(const QColor &colour) override { pen = colour; }
    void setBrushColor(const QColor &colour) override { brush = colour; }
    QColor penColor() override { return pen; }
    QColor brushColor() override { return brush; }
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

    // Runs inside showMessage, as the user's actions while a message is open.
    std::function<void()> duringMessage;
};

} // namespace zt::test
