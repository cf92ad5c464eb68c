#pragma once
// The page script object: what a page or item script reaches as the window
// object "q". Each script run gets its own object bound to the item or group
// whose script runs; its public slots are the functions scripts call, in a
// fixed order (the script editor's highlighter lists them from this
// meta-object). What a script keeps beyond one run (values, saved item states,
// custom buttons, printed texts, fill colour filters, the free-hand scale) is
// state of the whole program that every object shares, except the values,
// which belong to the document open.
//
// Functions that act beyond the page (ending the program, a linked document,
// a link or an external file through q.action, the pointer, the browser
// window, the on-screen keyboard) act only in a run a user's press started;
// from a load script, a timer or a handler they do nothing and log why.
//
// The functions are split by topic over scripting/scriptfunc/: items, groups,
// animation, drawing, tools, pages and the functions of picture, media and
// answer items.

#include "scene/items/scriptwatchdog.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QObject>
#include <QString>

namespace zt {

class GraphicsWebViewOpt;
struct UserRecord;

class ScriptFunc : public ScriptCallBoundary {
    Q_OBJECT
public:
    explicit ScriptFunc(int ownerId);
    ~ScriptFunc() override;

    // Drops every saved item state and every kept value, unsets the script's
    // free-hand scale and lets stopped page scripts run again; the window
    // calls it when a document is opened, created or reopened.
    static void resetState();
    // A page was shown: the animations started before are forgotten (their
    // completions no longer run), the printed-text list is emptied, and page
    // scripts stopped on the page before run again.
    static void pageShown();
    // The window's page reset when the shown page is replaced: the script's
    // free-hand scale is unset and the fill colour filters are emptied.
    static void pageReset();
    // The script's free-hand scale when set, else the preference.
    static int freeHandScale();
    // The picture the text-recognition item took last; what was read in the
    // one before is forgotten.
    static void setLastOcrImage(const QImage &image);

    // The longest pause one q.sleep call may take (ms).
    static constexpr int maxSleepMs = 10000;

    // The body of q.playAudioFile, which needs no script object: the web
    // item's audio bridge plays through it too.
    static void playScriptAudioFile(const QString &path, bool showPlayer);
    // The sound a page script plays stops (queued) and its window closes: the
    // window calls it whenever it shows its current page.
    static void stopScriptAudio();

public slots:
    int id();
    int getIdByName(QString itemName);
    int itemId(int itemId);
    void hide(int itemId);
    void show(int itemId);
    void showAt(int itemId, int x, int y, int width, int height);
    void move(int itemId, double dx, double dy);
    void pos(int itemId, double x, double y);
    void rotate(int itemId, double angle);
    void scale(int itemId, double factor);
    void action(int itemId);
    void setLayer(int itemId, int layer);
    void alert(QString message);
    void clearFreeHand();
    void hideFreeHand();
    void showFreeHand();
    void showAnswers(QString color = QStringLiteral("#FF0000FF"), int fontPixelSize = -1,
                     QString fontFamily = QString());
    void hideAnswers();
    void switchLayer(int item1Id, int item2Id);
    void switchVisibility(int item1Id, int item2Id);
    int getLastDropId();
    bool isLastDropId(int id);
    int getLastDragId();
    bool isLastDragId(int id);
    bool getSingleChoiceImageValue(int id);
    void dice(int n = 6);
    void diceAtScreenPos(int hpos, int vpos, int n = 6);
    void diceAtScenePos(double hpos, double vpos, int n = 6);
    void vkeyb();
    int groupId(int groupId);
    void hideGroup(int groupId);
    void showGroup(int groupId);
    void actionGroup(int groupId);
    void posGroup(int groupId, double x, double y);
    void moveGroup(int groupId, double dx, double dy);
    void scaleGroup(int groupId, double factor);
    void rotateGroup(int groupId, double angle);
    bool isGroupVisible(int groupId);
    void hideColPal();
    void showColPal();
    void hideShade();
    void showShade(int alpha = 127);
    void showColPalAt(int x, int y);
    void setTool(int ord);
    void setCursor(int ord);
    void showPerTab();
    void sleep(int ms);
    void newImg(int x, int y, int width, int height, bool fileDialog = false, bool edit = true);
    int copyNewImg(int id, int x, int y, int width, int height, bool autoSave = false, QString script = QString(),
                   bool edit = true);
    void flipImg(int id, bool horizontal, bool vertical);
    bool isOverRect(int id, int x, int y, int width, int height);
    bool isOverItem(int item1Id, int item2Id);
    bool isVisible(int id);
    void setFgCol(QString color);
    void setBgCol(QString color);
    void saveItemState(int id);
    void restoreItemState(int id);
    void deleteItemState(int id);
    QString get(QString key);
    void set(QString key, QString val);
    QString getLastOCRText(QString language, QString whitelist = QString());
    QString getLastOCRNumbers();
    QString getOCRText(int id, QString language, QString whitelist = QString(), bool trans = true,
                       bool onechar = false);
    bool isLayer(int id, int layer);
    void showMarker(int x, int y, int angle = 0, int length = 660);
    void hideMarker();
    void showRuler(int x, int y, int angle, float scale, int length = 660);
    void hideRuler();
    void showTrigRuler(int x, int y, int angle, float scale);
    void hideTrigRuler();
    void showProtractor(int x, int y, int angle);
    void hideProtractor();
    void showCompass(int x, int y, int angle, int len, int height = 0);
    void hideCompass();
    void fillIgnoreColor(QString color);
    void clearFillIgnoreColor();
    void fillOnlyColor(QString color);
    void clearFillOnlyColor();
    QString getFgCol();
    QString getBgCol();
    void setMeasure(bool measure);
    void setSnapToPoints(bool snapToPoints);
    void resetActPage(bool refreshPages = false);
    void edit(int itemId, bool autoSave = false, bool undoLog = true);
    double getX(int itemId);
    double getY(int itemId);
    double getWidth(int itemId);
    double getHeight(int itemId);
    QString getTextField(int itemId);
    void mapImg(int sourceId, int targetId1, int targetId2, int targetId3 = 0);
    void setItemScript(int itemId, QString script);
    void setItemHidden(int itemId);
    void setTextBgCol(int itemId, QString color);
    QString getUserRole();
    bool isLoggedIn();
    int pubTest(QString titleResource, int pageOrd, QString rightResults, QString testName);
    int getTestId();
    void resetTestId();
    int getTestPageOrd();
    void resetTestPageOrd();
    int getActPgOrd();
    QString getActPgName();
    QString getTitleResource();
    int sendRes(QString results);
    void setTextFieldBgCol(int itemId, QString color);
    void setPenWidth(int penWidth);
    void drawFreeHand(int x, int y, int dx, int dy, QString color, int lineWidth, bool highLighter = false);
    void eraseFreeHand(int x, int y, int dx, int dy, double eraserWidth);
    void setCursorPos(int x, int y);
    int getCursorX();
    int getCursorY();
    bool gotoPage(int pageNum);
    void playAudio(int itemId, bool showPlayer = true);
    void playVideo2(int itemId, int startVttIdx = 0, int stopVttIdx = 0);
    void playAudioFile(QString path, bool showPlayer = true);
    void scrollPageBottom();
    QString getSingleChoiceText(int itemId);
    bool getSingleChoiceValue(int itemId);
    void setSingleChoiceBgCol(int itemId, QString color);
    QGraphicsLineItem *drawLine(int left, int top, int width, int height, QString color, int penWidth,
                                bool detWin = true);
    QGraphicsPixmapItem *drawRect(int left, int top, int width, int height, QString penColor, QString fillColor,
                                  int cornerRadius, int penWidth, bool detWin = true);
    QGraphicsEllipseItem *drawEllipse(int left, int top, int width, int height, QString penColor,
                                      QString fillColor, int penWidth, bool detWin = true);
    zt::GraphicsWebViewOpt *printText(int left, int top, int width, QString plainText, QString color, int fontSize,
                                      QString fontFamily = QStringLiteral("sans"), bool detWin = true,
                                      bool alignToCenter = false);
    void showShield(int left, int top, int width, int height, QString color);
    void hideShield();
    void hidePrintedText();
    bool moveShield(int dx, int dy, int type, int duration, int disappearType, int disappearDuration);
    void undoFreeHand();
    int showCustomButton(int x, int y, int w, int h, QString src);
    void showCustomButton(int id);
    bool custButPressed(int id);
    void hideCustomButton(int id);
    void deleteCustomButton(int id);
    void setFreeHandScale(int fhs);
    void resetPageHist();
    void exit(bool prompt = true);
    void showFloatMainMenu();
    void gifPlay(int itemId);
    void gifPause(int itemId);
    void gifStop(int itemId);
    void gifModify(int itemId, int playMode, int onClick, int repeatMode, int repeatCount = 0);
    void animate(int curveId, int msecs, int easing = 0, int scriptId = 0, bool repeat = false);
    void animateItem(int itemId, int curveId, int msecs, int easing = 0, int scriptId = 0, bool repeat = false);
    void setSnapMark(int itemId, int snapMark);
    int getSnapMark(int itemId);
    void openWebFile(QString path);

private slots:
    // The completion action of an animation that ended (its "script" property).
    void callJSFunc();

protected:
    int boundaryItemId() const override { return m_ownerId; }

private:
    int createScriptImage(int x, int y, int width, int height, QImage image, bool keep, const QString &script,
                          bool edit);
    // pubTest past its role and login checks: the groups, the dialog and
    // the publishing call.
    int publishTest(const UserRecord &user, const QString &titleResource, int pageOrd, const QString &rightResults,
                    const QString &testName);

    int m_ownerId;
};

} // namespace zt
