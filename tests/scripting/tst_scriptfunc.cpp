// The page script object q: one object per run bound to its owner, its table
// of functions, the values it keeps for the whole program, the item and group
// functions on a fixture page, animations, drawings and the window's commands,
// and what a script may not reach or break.

#include "scene/scriptpage.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "config/iniconfig.h"
#include "common/pictures/floodfill.h"
#include "common/widgets/custombutton.h"
#include "common/widgets/shield.h"
#include "scene/freehand/answeroverlay.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicswebviewopt.h"
#include "scene/items/itemgroup.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/scriptpage.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/loading/pageloader.h"
#include "scene/scenestate.h"
#include "scene/shapes/lineitem.h"
#include "scripting/scriptfunc.h"
#include "support/countinglistener.h"
#include "support/recordingscenehost.h"
#include "support/recordingscripthost.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QGraphicsProxyWidget>
#include <QMetaMethod>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QWebFrame>
#include <memory>
#include <QFontInfo>
#include <QWebPage>

using namespace zt;

namespace {

// A page with q on it: the window's scene host hands every run a ScriptFunc.
struct ScriptFixture : test::ScriptPage<> {
    using ScriptPage::ScriptPage;

    int row(const QVariantMap &columns, bool onScene = true)
    {
        const int id = scenefixture::insertRow(pageId, columns);
        if (onScene)
            createSceneItem(scene.get(), ScrivoFile::selectItemsById(id));
        return id;
    }
    int rect(int left, int top, int w, int h, QVariantMap more = QVariantMap(), bool onScene = true)
    {
        more.insert(QStringLiteral("type"), QStringLiteral("rect"));
        more.insert(QStringLiteral("left"), left);
        more.insert(QStringLiteral("top"), top);
        more.insert(QStringLiteral("width"), w);
        more.insert(QStringLiteral("height"), h);
        more.insert(QStringLiteral("pen_width"), 1);
        return row(more, onScene);
    }
    GraphicsFileItem *item(int id) const { return scene->fileItemById(id); }

    // Runs the script as the item's own, the way a press runs it.
    void run(int ownerId, const QString &script)
    {
        GraphicsFileItem *owner = item(ownerId);
        QVERIFY(owner);
        owner->runScript(script);
    }
    // A fresh owner for scripts that should not touch the fixture items.
    int owner()
    {
        if (m_owner < 0)
            m_owner = rect(700, 700, 10, 10);
        return m_owner;
    }
    QString result(const QString &script)
    {
        ScriptFunc(0).set(QStringLiteral("r"), QStringLiteral("-"));
        run(owner(), script);
        return ScriptFunc(0).get(QStringLiteral("r"));
    }

    // Every column of every item row, to see what a script wrote.
    static QStringList itemRows()
    {
        QSqlQuery q(QStringLiteral("select * from items order by id"));
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

private:
    int m_owner = -1;
};

// Replaces the placeholders A, B, C, D, H and G in a script by the ids.
QString withIds(QString script, const QHash<QString, int> &ids)
{
    for (auto it = ids.constBegin(); it != ids.constEnd(); ++it)
        script.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(it.key())), QString::number(it.value()));
    return script;
}

// The slot table in its order: name, parameter types, and how many trailing
// parameters have defaults (each gives a shorter variant after it).
struct SlotRow {
    const char *name;
    const char *params;
    int defaults;
};

const SlotRow scriptfuncSlots[] = {
    {"id", "", 0}, {"getIdByName", "QString", 0}, {"itemId", "int", 0}, {"hide", "int", 0}, {"show", "int", 0},
    {"showAt", "int,int,int,int,int", 0}, {"move", "int,double,double", 0}, {"pos", "int,double,double", 0},
    {"rotate", "int,double", 0}, {"scale", "int,double", 0}, {"action", "int", 0}, {"setLayer", "int,int", 0},
    {"alert", "QString", 0}, {"clearFreeHand", "", 0}, {"hideFreeHand", "", 0}, {"showFreeHand", "", 0},
    {"showAnswers", "QString,int,QString", 3}, {"hideAnswers", "", 0}, {"switchLayer", "int,int", 0},
    {"switchVisibility", "int,int", 0}, {"getLastDropId", "", 0}, {"isLastDropId", "int", 0},
    {"getLastDragId", "", 0}, {"isLastDragId", "int", 0}, {"getSingleChoiceImageValue", "int", 0},
    {"dice", "int", 1}, {"diceAtScreenPos", "int,int,int", 1}, {"diceAtScenePos", "double,double,int", 1},
    {"vkeyb", "", 0}, {"groupId", "int", 0}, {"hideGroup", "int", 0}, {"showGroup", "int", 0},
    {"actionGroup", "int", 0}, {"posGroup", "int,double,double", 0}, {"moveGroup", "int,double,double", 0},
    {"scaleGroup", "int,double", 0}, {"rotateGroup", "int,double", 0}, {"isGroupVisible", "int", 0},
    {"hideColPal", "", 0}, {"showColPal", "", 0}, {"hideShade", "", 0}, {"showShade", "int", 1},
    {"showColPalAt", "int,int", 0}, {"setTool", "int", 0}, {"setCursor", "int", 0}, {"showPerTab", "", 0},
    {"sleep", "int", 0}, {"newImg", "int,int,int,int,bool,bool", 2},
    {"copyNewImg", "int,int,int,int,int,bool,QString,bool", 3}, {"flipImg", "int,bool,bool", 0},
    {"isOverRect", "int,int,int,int,int", 0}, {"isOverItem", "int,int", 0}, {"isVisible", "int", 0},
    {"setFgCol", "QString", 0}, {"setBgCol", "QString", 0}, {"saveItemState", "int", 0},
    {"restoreItemState", "int", 0}, {"deleteItemState", "int", 0}, {"get", "QString", 0},
    {"set", "QString,QString", 0}, {"getLastOCRText", "QString,QString", 1}, {"getLastOCRNumbers", "", 0},
    {"getOCRText", "int,QString,QString,bool,bool", 3}, {"isLayer", "int,int", 0},
    {"showMarker", "int,int,int,int", 2}, {"hideMarker", "", 0}, {"showRuler", "int,int,int,float,int", 1},
    {"hideRuler", "", 0}, {"showTrigRuler", "int,int,int,float", 0}, {"hideTrigRuler", "", 0},
    {"showProtractor", "int,int,int", 0}, {"hideProtractor", "", 0}, {"showCompass", "int,int,int,int,int", 1},
    {"hideCompass", "", 0}, {"fillIgnoreColor", "QString", 0}, {"clearFillIgnoreColor", "", 0},
    {"fillOnlyColor", "QString", 0}, {"clearFillOnlyColor", "", 0}, {"getFgCol", "", 0}, {"getBgCol", "", 0},
    {"setMeasure", "bool", 0}, {"setSnapToPoints", "bool", 0}, {"resetActPage", "bool", 1},
    {"edit", "int,bool,bool", 2}, {"getX", "int", 0}, {"getY", "int", 0}, {"getWidth", "int", 0},
    {"getHeight", "int", 0}, {"getTextField", "int", 0}, {"mapImg", "int,int,int,int", 1},
    {"setItemScript", "int,QString", 0}, {"setItemHidden", "int", 0}, {"setTextBgCol", "int,QString", 0},
    {"getUserRole", "", 0}, {"isLoggedIn", "", 0}, {"pubTest", "QString,int,QString,QString", 0},
    {"getTestId", "", 0}, {"resetTestId", "", 0}, {"getTestPageOrd", "", 0}, {"resetTestPageOrd", "", 0},
    {"getActPgOrd", "", 0}, {"getActPgName", "", 0}, {"getTitleResource", "", 0}, {"sendRes", "QString", 0},
    {"setTextFieldBgCol", "int,QString", 0}, {"setPenWidth", "int", 0},
    {"drawFreeHand", "int,int,int,int,QString,int,bool", 1}, {"eraseFreeHand", "int,int,int,int,double", 0},
    {"setCursorPos", "int,int", 0}, {"getCursorX", "", 0}, {"getCursorY", "", 0}, {"gotoPage", "int", 0},
    {"playAudio", "int,bool", 1}, {"playVideo2", "int,int,int", 2}, {"playAudioFile", "QString,bool", 1},
    {"scrollPageBottom", "", 0}, {"getSingleChoiceText", "int", 0}, {"getSingleChoiceValue", "int", 0},
    {"setSingleChoiceBgCol", "int,QString", 0}, {"drawLine", "int,int,int,int,QString,int,bool", 1},
    {"drawRect", "int,int,int,int,QString,QString,int,int,bool", 1},
    {"drawEllipse", "int,int,int,int,QString,QString,int,bool", 1},
    {"printText", "int,int,int,QString,QString,int,QString,bool,bool", 3},
    {"showShield", "int,int,int,int,QString", 0}, {"hideShield", "", 0}, {"hidePrintedText", "", 0},
    {"moveShield", "int,int,int,int,int,int", 0}, {"undoFreeHand", "", 0},
    {"showCustomButton", "int,int,int,int,QString", 0}, {"showCustomButton", "int", 0},
    {"custButPressed", "int", 0}, {"hideCustomButton", "int", 0}, {"deleteCustomButton", "int", 0},
    {"setFreeHandScale", "int", 0}, {"resetPageHist", "", 0}, {"exit", "bool", 1},
    {"showFloatMainMenu", "", 0}, {"gifPlay", "int", 0}, {"gifPause", "int", 0}, {"gifStop", "int", 0},
    {"gifModify", "int,int,int,int,int", 1}, {"animate", "int,int,int,int,bool", 3},
    {"animateItem", "int,int,int,int,int,bool", 3}, {"setSnapMark", "int,int", 0}, {"getSnapMark", "int", 0},
    {"openWebFile", "QString", 0}, {"callJSFunc", "", 0}};

} // namespace

class TestScriptFunc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(mainwindowicons); }

    void slotTable()
    {
        // Every slot of the table in order, each followed by its shorter
        // variants; the script editor's highlighter reads this list.
        QStringList expected;
        for (const SlotRow &row : scriptfuncSlots) {
            QStringList params = QString::fromLatin1(row.params).split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (int drop = 0; drop <= row.defaults; ++drop) {
                expected << QStringLiteral("%1(%2)").arg(QLatin1String(row.name), params.join(QLatin1Char(',')));
                if (!params.isEmpty())
                    params.removeLast();
            }
        }
        QCOMPARE(expected.size(), 190);
        const QMetaObject &meta = ScriptFunc::staticMetaObject;
        QStringList actual;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod m = meta.method(i);
            QCOMPARE(m.methodType(), QMetaMethod::Slot);
            actual << QString::fromLatin1(m.methodSignature());
            const bool privateSlot = m.name() == "callJSFunc";
            QCOMPARE(m.access(), privateSlot ? QMetaMethod::Private : QMetaMethod::Public);
        }
        QCOMPARE(actual, expected);
    }

    void eachRunHasItsOwnPage()
    {
        ScriptFixture page(QStringLiteral("runs"));
        scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("script")},
                                              {QStringLiteral("name"), QStringLiteral("include")},
                                              {QStringLiteral("src"), QStringLiteral("var inc = 'in';")}});
        const int a = page.rect(0, 0, 10, 10);
        const int b = page.rect(20, 0, 10, 10);
        // The include script comes first; globals of the last run are gone.
        page.run(a, QStringLiteral("q.set('r', inc + ',' + typeof x + ',' + q.id()); var x = 1;"));
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("r")), QStringLiteral("in,undefined,%1").arg(a));
        page.run(a, QStringLiteral("q.set('r', typeof x);"));
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("r")), QStringLiteral("undefined"));
        // A timer of the earlier run never fires; one of another item does.
        page.run(a, QStringLiteral("setTimeout(function(){ q.set('late', 'a'); }, 0);"));
        page.run(a, QStringLiteral("q.set('r', 'second');"));
        page.run(b, QStringLiteral("setTimeout(function(){ q.set('other', 'b'); }, 0);"));
        QTRY_COMPARE(ScriptFunc(0).get(QStringLiteral("other")), QStringLiteral("b"));
        QCoreApplication::processEvents();
        QVERIFY(ScriptFunc(0).get(QStringLiteral("late")).isNull());

        // A group's script gets the group's id.
        const int groupId = page.doc->createGroup({b}, 0, false, false, QStringLiteral("g"), QString());
        page.host.deleteScheduled();
        page.scene->clear();
        ItemGroup *group = loadGroupOnScene(page.scene.get(), groupId);
        QVERIFY(group);
        group->runScript(QStringLiteral("q.set('r', '' + q.id());"));
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("r")), QString::number(groupId));
    }

    void sharedState()
    {
        ScriptFunc q(1);
        q.set(QStringLiteral("a"), QStringLiteral("1"));
        q.set(QStringLiteral("a"), QString());
        q.set(QString(), QStringLiteral("2"));
        QCOMPARE(q.get(QStringLiteral("a")), QStringLiteral("1"));
        QVERIFY(!q.get(QString()).isNull());
        QVERIFY(q.get(QString()).isEmpty());
        QVERIFY(q.get(QStringLiteral("never-set")).isNull());
        // Another object (another item's run) reads the same store; a
        // document change empties it with the saved item looks.
        ScriptFixture page(QStringLiteral("state"));
        const int a = page.rect(10, 20, 40, 30);
        page.run(a, QStringLiteral("q.saveItemState(q.id()); q.setFreeHandScale(3);"));
        QCOMPARE(ScriptFunc::freeHandScale(), 3);
        ScriptFunc::resetState();
        QCOMPARE(freeHandScaleOverride, -1);
        page.run(a, QStringLiteral("q.move(q.id(), 5, 5); q.restoreItemState(q.id());"
                                   "q.set('r', q.get('a') + ',' + q.getX(q.id()));"));
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("r")), QStringLiteral(",15"));
    }

    void dragAndDropIds()
    {
        ScriptFixture page(QStringLiteral("drag"));
        const int a = page.rect(10, 20, 40, 30);
        const int b = page.rect(200, 20, 40, 30);
        lastDragId = lastDropId = -1;
        QCOMPARE(page.result(QStringLiteral("q.set('r', q.getLastDropId() + ',' + q.isLastDropId(-1));")),
                 QStringLiteral("-1,true"));
        QGraphicsItem *graphics = page.item(b)->graphicsItem();
        scenefixture::drag(page.scene.get(), graphics, QPointF(210, 30), QPointF(260, 80));
        QCOMPARE(page.result(QStringLiteral("q.set('r', q.getLastDragId() + ',' + q.getLastDropId() + ','"
                                            "+ q.isLastDragId(B) + ',' + q.isLastDropId(A));")
                                 .replace(QLatin1Char('B'), QString::number(b))
                                 .replace(QLatin1Char('A'), QString::number(a))),
                 QStringLiteral("%1,%1,true,false").arg(b));
    }

    void itemFunctions_data()
    {
        // Runs separated by "|" (the page's deletions done between them), the
        // result the last run leaves in r, and whether rows may change.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hide leaves the scene") << "q.hide(A); q.set('r', q.isVisible(A) + ',' + q.getX(A) + ','"
                                                  "+ q.getWidth(A))"
                                               << "false,0,0";
        QTest::newRow("show rebuilds a hidden item")
            << "q.hide(A)|q.show(A); q.set('r', q.isVisible(A) + ',' + q.getX(A))" << "true,10";
        QTest::newRow("show an item of the document not on the page")
            << "q.set('r', q.isVisible(H));|q.show(H); q.set('r', q.isVisible(H) + ',' + q.getX(H))"
            << "true,300";
        QTest::newRow("missing ids do nothing")
            << "q.hide(9999); q.move(9999, 1, 1); q.show(9999); q.switchLayer(A, 9999);"
               "q.set('r', q.isVisible(9999) + ',' + q.getX(9999) + ',' + q.getSnapMark(9999) + ','"
               "+ q.getIdByName('nobody') + ',' + q.isOverItem(A, 9999) + ',' + q.isLayer(9999, 0))"
            << "false,0,-1,-1,false,false";
        QTest::newRow("switchVisibility") << "q.switchVisibility(A, C); q.set('r', q.isVisible(A) + ',' + q.isVisible(C))"
                                          << "false,true";
        QTest::newRow("switchVisibility twice")
            << "q.switchVisibility(A, C); q.switchVisibility(A, C); q.set('r', q.isVisible(A) + ',' + q.isVisible(C))"
            << "true,false";
        QTest::newRow("layers") << "q.setLayer(A, 65); q.setLayer(B, 75); q.switchLayer(A, B);"
                                   "q.set('r', q.isLayer(A, 75) + ',' + q.isLayer(B, 65))"
                                << "true,true";
        QTest::newRow("move") << "q.move(A, 5, -3); q.set('r', q.getX(A) + ',' + q.getY(A))" << "15,17";
        QTest::newRow("pos") << "q.pos(A, 100, 200.5); q.set('r', q.getX(A) + ',' + q.getY(A))" << "100,200.5";
        QTest::newRow("scale keeps the stored size")
            << "q.scale(A, 2); q.scale(A, 2); q.set('r', q.getWidth(A) + ',' + q.getHeight(A))" << "40,30";
        QTest::newRow("showAt keeps the stored size")
            << "q.showAt(A, 1, 2, 400, 300); q.set('r', q.getX(A) + ',' + q.getY(A) + ',' + q.getWidth(A))"
            << "1,2,40";
        QTest::newRow("overlap of items") << "q.set('r', q.isOverItem(A, B) + ',' + q.isOverItem(A, D))"
                                          << "true,false";
        QTest::newRow("overlap of a rectangle")
            << "q.set('r', q.isOverRect(A, 0, 0, 15, 25) + ',' + q.isOverRect(A, 0, 0, 5, 5))" << "true,false";
        QTest::newRow("getIdByName takes the higher") << "q.set('r', '' + (q.getIdByName('pair') == D))" << "true";
        QTest::newRow("snap mark") << "q.setSnapMark(A, 7); q.set('r', '' + q.getSnapMark(A))" << "7";
        QTest::newRow("saved look")
            << "q.saveItemState(A); q.move(A, 5, 5); q.setLayer(A, 9); q.restoreItemState(A);"
               "q.deleteItemState(A); q.move(A, 1, 1); q.restoreItemState(A);"
               "q.set('r', q.getX(A) + ',' + q.isLayer(A, 0))"
            << "11,true";
        QTest::newRow("groups") << "q.hideGroup(G); q.set('r', '' + q.isGroupVisible(G));|"
                                   "q.showGroup(G); q.moveGroup(G, 3, 4); q.set('r', q.isGroupVisible(G) + ',' + "
                                   "q.isGroupVisible(9999) + ',' + q.groupId(G) + ',' + q.itemId(A))"
                                << "true,false,G,A";
    }

    void itemFunctions()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        ScriptFixture page(QStringLiteral("items"));
        QHash<QString, int> ids;
        ids[QStringLiteral("A")] = page.rect(10, 20, 40, 30);
        ids[QStringLiteral("B")] = page.rect(30, 30, 40, 30, {{QStringLiteral("name"), QStringLiteral("pair")}});
        ids[QStringLiteral("C")] = page.rect(300, 20, 40, 30, {{QStringLiteral("hidden"), 1}});
        // Shares only its left border with the right border of A.
        ids[QStringLiteral("D")] = page.rect(50, 20, 40, 30, {{QStringLiteral("name"), QStringLiteral("pair")},
                                                              {QStringLiteral("layer"), 5}});
        ids[QStringLiteral("H")] = page.rect(300, 400, 40, 30, QVariantMap(), false);
        const int m1 = page.rect(500, 500, 20, 20, QVariantMap(), false);
        const int m2 = page.rect(540, 500, 20, 20, QVariantMap(), false);
        ids[QStringLiteral("G")] = page.doc->createGroup({m1, m2}, 0, false, false, QStringLiteral("g"), QString());
        QVERIFY(loadGroupOnScene(page.scene.get(), ids[QStringLiteral("G")]));
        page.owner();
        const QStringList before = ScriptFixture::itemRows();
        QString result;
        for (const QString &run : withIds(script, ids).split(QLatin1Char('|'))) {
            result = page.result(run);
            page.host.deleteScheduled();
        }
        QCOMPARE(result, withIds(expected, ids));
        if (script.startsWith(QLatin1String("q.hide(A)")))
            QVERIFY(!page.scene->itemById(ids[QStringLiteral("A")]) || script.contains(QLatin1String("q.show(A)")));
        // Nothing of these is written.
        QCOMPARE(ScriptFixture::itemRows(), before);
    }

    void rotateTurnsALineAboutItsCentre()
    {
        ScriptFixture page(QStringLiteral("rotate"));
        const int line = page.row({{QStringLiteral("type"), QStringLiteral("line")},
                                   {QStringLiteral("left"), 0},
                                   {QStringLiteral("top"), 0},
                                   {QStringLiteral("width"), 100},
                                   {QStringLiteral("height"), 0},
                                   {QStringLiteral("pen_width"), 1}});
        const int rect = page.rect(10, 10, 40, 30);
        auto *item = dynamic_cast<LineItem *>(page.scene->itemById(line));
        QVERIFY(item);
        const QPointF centreBefore = (item->mapToScene(item->line().p1()) + item->mapToScene(item->line().p2())) / 2;
        page.result(QStringLiteral("q.rotate(%1, 90); q.rotate(%2, 90);").arg(line).arg(rect));
        const QPointF p1 = item->mapToScene(item->line().p1());
        const QPointF p2 = item->mapToScene(item->line().p2());
        QVERIFY(qAbs((p1 + p2).x() / 2 - centreBefore.x()) < 1e-6);
        QVERIFY(qAbs((p1 + p2).y() / 2 - centreBefore.y()) < 1e-6);
        QVERIFY(qAbs(p1.x() - p2.x()) < 1e-6);
        QVERIFY(qAbs(qAbs(p1.y() - p2.y()) - 100) < 1e-6);
        QCOMPARE(page.scene->itemById(rect)->rotation(), -90.0);
    }

    void writingFunctions()
    {
        ScriptFixture page(QStringLiteral("writes"));
        const int a = page.rect(10, 20, 40, 30);
        const int b = page.rect(100, 20, 40, 30);
        page.result(QStringLiteral("q.setItemHidden(%1); q.setItemScript(%2, \"q.set('r', 'new script')\");")
                        .arg(a)
                        .arg(b));
        page.host.deleteScheduled();
        QVERIFY(!page.scene->itemById(a));
        QCOMPARE(scenefixture::value(QStringLiteral("select hidden from items where id = %1").arg(a)).toInt(), 1);
        QCOMPARE(ScrivoFile::selectItemsById(b).script, QStringLiteral("q.set('r', 'new script')"));
        // The item's next run uses the new text.
        ScriptFunc(0).set(QStringLiteral("r"), QStringLiteral("-"));
        page.item(b)->runScript(page.item(b)->script);
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("r")), QStringLiteral("new script"));
    }

    void groupsTurnAndScaleAndWrite()
    {
        ScriptFixture page(QStringLiteral("groupwrites"));
        const int m1 = page.rect(100, 100, 40, 20, QVariantMap(), false);
        const int m2 = page.rect(160, 100, 40, 20, QVariantMap(), false);
        const int groupId = page.doc->createGroup({m1, m2}, 0, false, false, QStringLiteral("g"), QString());
        ItemGroup *group = loadGroupOnScene(page.scene.get(), groupId);
        QVERIFY(group);
        const QStringList before = ScriptFixture::itemRows();
        page.result(QStringLiteral("q.rotateGroup(%1, 400);").arg(groupId));
        QVERIFY(ScriptFixture::itemRows() != before);
        QCOMPARE(page.scene->groupById(groupId)->angle(), 40.0);
        page.result(QStringLiteral("q.rotateGroup(%1, 350);").arg(groupId));
        QCOMPARE(page.scene->groupById(groupId)->angle(), 30.0);
        const QStringList turned = ScriptFixture::itemRows();
        page.result(QStringLiteral("q.scaleGroup(%1, 2);").arg(groupId));
        // The members' sizes are written.
        QVERIFY(ScriptFixture::itemRows() != turned);
        QCOMPARE(ScrivoFile::selectItemsById(m1).width, 80);
    }

    // q.actionGroup on a group that is not on the page builds it there from
    // its rows, its hidden members too, once.
    void actionGroupBuildsTheGroup()
    {
        ScriptFixture page(QStringLiteral("actiongroup"));
        const int m1 = page.rect(100, 100, 40, 20, QVariantMap(), false);
        const int m2 = page.rect(160, 100, 40, 20, {{QStringLiteral("hidden"), 1}}, false);
        const int groupId = page.doc->createGroup({m1, m2}, 0, false, false, QStringLiteral("g"), QString());
        QVERIFY(!page.scene->groupById(groupId));
        page.result(QStringLiteral("q.actionGroup(%1);").arg(groupId));
        ItemGroup *group = page.scene->groupById(groupId);
        QVERIFY(group);
        QCOMPARE(group->childItems().size(), 2);
        QVERIFY(page.scene->itemById(m1) && page.scene->itemById(m2));
        page.result(QStringLiteral("q.actionGroup(%1);").arg(groupId));
        QCOMPARE(page.scene->groupById(groupId), group);
        QCOMPARE(group->childItems().size(), 2);
    }

    void animation()
    {
        ScriptFixture page(QStringLiteral("animate"));
        QImage picture(20, 20, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(page.media + QStringLiteral("/images/a.png")));
        const int image = page.row({{QStringLiteral("type"), QStringLiteral("image")},
                                    {QStringLiteral("src"), QStringLiteral("images/a.png")},
                                    {QStringLiteral("left"), 10},
                                    {QStringLiteral("top"), 10},
                                    {QStringLiteral("width"), 20},
                                    {QStringLiteral("height"), 20}});
        const int polyline = page.row({{QStringLiteral("type"), QStringLiteral("polyline")},
                                       {QStringLiteral("region"), QStringLiteral("0,0;30,40;30,140")},
                                       {QStringLiteral("left"), 0},
                                       {QStringLiteral("top"), 0},
                                       {QStringLiteral("width"), 30},
                                       {QStringLiteral("height"), 140},
                                       {QStringLiteral("pen_width"), 1}});
        const int notACurve = page.rect(400, 400, 10, 10);
        const int done = page.row({{QStringLiteral("type"), QStringLiteral("script")},
                                   {QStringLiteral("src"), QStringLiteral("q.set('done', 'yes');")},
                                   {QStringLiteral("left"), 600},
                                   {QStringLiteral("top"), 600},
                                   {QStringLiteral("width"), 32},
                                   {QStringLiteral("height"), 32}});
        auto *moved = dynamic_cast<QGraphicsProxyWidget *>(page.scene->itemById(image));
        QVERIFY(moved);
        const QPointF start = moved->pos();
        auto animations = [moved] { return moved->findChildren<QPropertyAnimation *>(); };

        page.result(QStringLiteral("q.animateItem(%1, %2, 1500)").arg(image).arg(notACurve));
        QVERIFY(animations().isEmpty());
        const QString call = QStringLiteral("q.animateItem(%1, %2, 1500, 0)").arg(image).arg(polyline);
        page.result(call);
        QCOMPARE(animations().size(), 1);
        QPropertyAnimation *animation = animations().first();
        // The corner (30, 40) is 50 of 150 length units along.
        animation->setCurrentTime(500);
        QCOMPARE(moved->pos(), start + QPointF(30, 40));
        animation->setCurrentTime(1500);
        QCOMPARE(moved->pos(), start + QPointF(30, 140));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Once per page show unless repeating.
        page.result(call);
        QCOMPARE(animations().size(), 0);
        page.result(QStringLiteral("q.animateItem(%1, %2, 1500, 0, 0, true)").arg(image).arg(polyline));
        QCOMPARE(animations().size(), 1);
        delete animations().first();
        ScriptFunc::pageShown();
        page.result(call);
        QCOMPARE(animations().size(), 1);
        delete animations().first();

        // The completion runs at the end, and not when the page was shown
        // again or the script ran again before it.
        auto finishWithCompletion = [&](const std::function<void()> &before) {
            ScriptFunc(0).set(QStringLiteral("done"), QStringLiteral("no"));
            ScriptFunc::pageShown();
            page.run(page.owner(), QStringLiteral("q.animateItem(%1, %2, 1500, 0, %3)").arg(image).arg(polyline).arg(done));
            if (animations().size() != 1)
                return QStringLiteral("no animation");
            QPropertyAnimation *a = animations().first();
            before();
            a->setCurrentTime(1500);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return ScriptFunc(0).get(QStringLiteral("done"));
        };
        QCOMPARE(finishWithCompletion([] {}), QStringLiteral("yes"));
        QCOMPARE(finishWithCompletion([] { ScriptFunc::pageShown(); }), QStringLiteral("no"));
        QCOMPARE(finishWithCompletion([&] { page.run(page.owner(), QStringLiteral("1;")); }), QStringLiteral("no"));
        // An animation that goes with its item runs nothing.
        ScriptFunc(0).set(QStringLiteral("done"), QStringLiteral("no"));
        ScriptFunc::pageShown();
        page.run(page.owner(), QStringLiteral("q.animateItem(%1, %2, 1500, 0, %3)").arg(image).arg(polyline).arg(done));
        delete moved;
        QCoreApplication::processEvents();
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("done")), QStringLiteral("no"));
    }

    void nothingOutsideThePage()
    {
        ScriptFixture page(QStringLiteral("safety"));
        test::CountingListener server;
        QFile beside(QFileInfo(page.doc->fileName()).absolutePath() + QStringLiteral("/beside.html"));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.write("secret");
        beside.close();
        QFile inside(page.media + QStringLiteral("/images/shown.html"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write("shown");
        inside.close();
        const QString fetch = QStringLiteral(
            "function get(u) { try { var x = new XMLHttpRequest(); x.open('GET', u, false); x.send();"
            " return x.responseText; } catch (e) { return ''; } }");
        const QString answers = page.result(
            fetch + QStringLiteral("q.set('r', get('%1') + '|' + get('%2') + '|' + typeof exit);")
                        .arg(server.url(QStringLiteral("leak")),
                             QUrl::fromLocalFile(beside.fileName()).toString()));
        QCOMPARE(answers, QStringLiteral("||undefined"));
        // Files beside the document stay out of reach of openWebFile too, so do
        // the top of the document's folder and links in its media folders that
        // lead out of them; a template page without a local server opens
        // nothing.
        QFile top(page.media + QStringLiteral("/top.html"));
        QVERIFY(top.open(QIODevice::WriteOnly));
        top.write("top");
        top.close();
        QVERIFY(QFile::link(beside.fileName(), page.media + QStringLiteral("/images/out.html")));
        QVERIFY(QFile::link(page.media, page.media + QStringLiteral("/images/up")));
        ScriptPage::UserPress press;
        page.result(QStringLiteral("q.openWebFile('../beside.html'); q.openWebFile('..\\\\beside.html');"
                                   "q.openWebFile('%1'); q.openWebFile('swf/exc1/tmpl8.html');"
                                   "q.openWebFile('top.html'); q.openWebFile('images/out.html');"
                                   "q.openWebFile('images/up/top.html');"
                                   "q.openWebFile('images/missing.html'); q.openWebFile('images\\\\shown.html');")
                        .arg(beside.fileName()));
        QCOMPARE(page.host.log.filter(QStringLiteral("showFileInBrowser")),
                 QStringList{QStringLiteral("showFileInBrowser ") + page.media + QStringLiteral("/images/shown.html")});
        QCoreApplication::processEvents();
        QVERIFY(server.paths().isEmpty());
    }

    // An exercise's template page opens at the local server's address, by the
    // page's kind, in the program's browser window (only for a press); other
    // files of the exercise folder are files beside the document.
    void templatePagesOpenThroughTheLocalServer()
    {
        ScriptFixture page(QStringLiteral("templates"));
        QStringList asked;
        setLocalServerUrlProvider([&asked](int mode, const QString &kind, const QString &path) {
            asked << QStringLiteral("%1|%2|%3").arg(mode).arg(kind, path);
            return QStringLiteral("http://127.0.0.1:9/d/%1%2/%3").arg(mode).arg(kind, path);
        });
        const QString calls = QStringLiteral("q.openWebFile('swf\\\\exc1\\\\tmpl8.html');"
                                             "q.openWebFile('swf/exc2/tmpl22.html');"
                                             "q.openWebFile('swf/exc2/tmpl9.html');"
                                             "q.openWebFile('swf/exc2/sub/tmpl8.html');");
        page.result(calls);
        QVERIFY(page.host.log.filter(QStringLiteral("showLocalServerPage")).isEmpty());
        {
            ScriptPage::UserPress press;
            page.result(calls);
        }
        setLocalServerUrlProvider(nullptr);
        QCOMPARE(asked, (QStringList{QStringLiteral("0|tmpl8|swf/exc1/tmpl8.html"),
                                     QStringLiteral("0|tmpl22|swf/exc2/tmpl22.html")}));
        QCOMPARE(page.host.log.filter(QStringLiteral("showLocalServerPage")),
                 (QStringList{QStringLiteral("showLocalServerPage http://127.0.0.1:9/d/0tmpl8/swf/exc1/tmpl8.html"),
                              QStringLiteral("showLocalServerPage http://127.0.0.1:9/d/0tmpl22/swf/exc2/tmpl22.html")}));
        QVERIFY(page.host.log.filter(QStringLiteral("showFileInBrowser")).isEmpty());
    }

    void runningScriptsKeepTheirPage()
    {
        // Each of these used to free the page its script was still running in.
        ScriptFixture page(QStringLiteral("reentry"));
        const int script = page.row({{QStringLiteral("type"), QStringLiteral("script")},
                                     {QStringLiteral("src"), QStringLiteral("q.set('n', q.get('n') + 'x');"
                                                                            "if (q.get('n').length < 4) q.action(q.id());"
                                                                            "q.set('after', 'yes');")},
                                     {QStringLiteral("left"), 0},
                                     {QStringLiteral("top"), 0},
                                     {QStringLiteral("width"), 32},
                                     {QStringLiteral("height"), 32}});
        ScriptFunc(0).set(QStringLiteral("n"), QStringLiteral("-"));
        page.item(script)->doAction(false);
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("n")), QStringLiteral("-xxx"));
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("after")), QStringLiteral("yes"));

        // The same item pressed again while its message is open.
        const int a = page.rect(100, 0, 20, 20);
        int presses = 0;
        page.host.duringMessage = [&] {
            if (presses++ == 0)
                page.item(a)->runScript(QStringLiteral("q.set('second', 'ran');"));
        };
        page.run(a, QStringLiteral("q.alert('one'); q.set('first', 'still running');"));
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("second")), QStringLiteral("ran"));
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("first")), QStringLiteral("still running"));

        // The running item hidden, then deleted while its message is open.
        const int b = page.rect(200, 0, 20, 20);
        page.host.duringMessage = [&] { page.host.deleteScheduled(); };
        page.run(b, QStringLiteral("q.hide(q.id()); q.alert('two'); q.set('third', '' + q.isVisible(q.id()));"));
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("third")), QStringLiteral("false"));
        QVERIFY(!page.scene->itemById(b));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(page.host.log.filter(QStringLiteral("showMessage")),
                 (QStringList{QStringLiteral("showMessage Hlášení|one"), QStringLiteral("showMessage Hlášení|two")}));
    }

    void drawings()
    {
        ScriptFixture page(QStringLiteral("draw"));
        ScriptFunc q(0);
        page.owner();
        const int before = page.scene->items().size();
        // No detail window: detWin true (the default) draws nothing.
        QVERIFY(!q.drawLine(10, 10, 100, 0, QStringLiteral("#FFFF0000"), 2));
        QVERIFY(!q.printText(10, 10, 100, QStringLiteral("x"), QStringLiteral("#FF000000"), 12));
        QCOMPARE(page.scene->items().size(), before);
        QCOMPARE(page.result(QStringLiteral("q.set('r', '' + !q.drawEllipse(0, 0, 10, 10, '#FF000000', '#FF00FF00', 1));"
                                            "q.drawLine(10, 10, 100, 0, '#FFFF0000', 2, false);")),
                 QStringLiteral("true"));
        QCOMPARE(page.scene->items().size(), before + 1);
        QGraphicsPixmapItem *rect = q.drawRect(0, 0, 100, 50, QStringLiteral("#FF000000"), QStringLiteral("#FF00FF00"),
                                               10, 4, false);
        QVERIFY(rect);
        QCOMPARE(rect->pixmap().size(), QSize(100, 50));
        QCOMPARE(rect->zValue(), 907.0);

        GraphicsWebViewOpt *text = q.printText(100, 50, 300, QStringLiteral("<b>a</b> & b"),
                                               QStringLiteral("#80102030"), 12, QStringLiteral("\"Deja\"Vu Sans"), false);
        QVERIFY(text);
        QCOMPARE(text->pos(), QPointF(96, 49));
        const QString html = text->page()->mainFrame()->toHtml();
        QCOMPARE(text->page()->mainFrame()->toPlainText(), QStringLiteral("<b>a</b> & b"));
        QVERIFY2(html.contains(QStringLiteral("font-family:DejaVu Sans;")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("rgba(16,32,48,0.5019607843137255);")), qPrintable(html));
        // A page show empties the list: hiding afterwards hides nothing.
        ScriptFunc::pageShown();
        q.hidePrintedText();
        QVERIFY(text->isVisible());
        GraphicsWebViewOpt *second = q.printText(0, 0, 100, QStringLiteral("y"), QStringLiteral("#FF000000"), 12,
                                                 QStringLiteral("sans"), false);
        delete second;
        q.hidePrintedText();
        QVERIFY(text->isVisible());

        // A family the program's font rules stand for ("Sans Serif", the
        // shutter's default) is drawn in its face, not in the page's serif.
        const auto wordWidth = [&q](const QString &family) {
            std::unique_ptr<GraphicsWebViewOpt> word(q.printText(0, 0, 800, QStringLiteral("Ahoj Quorvane"),
                                                                 QStringLiteral("#FF000000"), 40, family, false));
            return word->page()->mainFrame()->evaluateJavaScript(
                QStringLiteral("document.querySelector('span').offsetWidth")).toInt();
        };
        const QString face = QFontInfo(QFont(QStringLiteral("Sans Serif"))).family();
        QVERIFY(wordWidth(face) > 0);
        QVERIFY(wordWidth(face) != wordWidth(QStringLiteral("DejaVu Serif")));
        QCOMPARE(wordWidth(QStringLiteral("Sans Serif")), wordWidth(face));
    }

    void customButtonsAndShield()
    {
        ScriptFixture page(QStringLiteral("buttons"));
        ScriptFunc q(0);
        const int first = q.showCustomButton(10, 10, 40, 20, QStringLiteral("A"));
        const int second = q.showCustomButton(10, 40, 40, 20, QStringLiteral(":/missing.png"));
        QCOMPARE(second, first + 1);
        auto *button = CustomButton::buttonAt(first);
        QVERIFY(button);
        scenefixture::send(page.scene.get(), button, QEvent::GraphicsSceneMousePress, QPointF(12, 12), QPointF(12, 12));
        QVERIFY(q.custButPressed(first));
        QVERIFY(q.custButPressed(first));
        QVERIFY(!q.custButPressed(second));
        q.hideCustomButton(first);
        q.showCustomButton(first);
        QVERIFY(!q.custButPressed(first));
        q.deleteCustomButton(second);
        // Deleted and unknown ids do nothing.
        q.showCustomButton(second);
        q.hideCustomButton(second);
        q.deleteCustomButton(second);
        q.showCustomButton(-1);
        QVERIFY(!q.custButPressed(second));
        QVERIFY(!q.custButPressed(first + 100));

        Shield shield(page.view.get());
        QVERIFY(!q.moveShield(0, 300, 2, 1000, 0, 0));
        q.showShield(10, 20, 100, 50, QStringLiteral("#FF00FF00"));
        QVERIFY(!shield.isHidden());
        QCOMPARE(shield.brush().color(), QColor(0, 255, 0));
        QVERIFY(q.moveShield(0, 300, 2, 1000, 0, 0));

        q.showAnswers();
        QVERIFY(page.scene->answerOverlay());
        QCOMPARE(page.scene->answerOverlay()->colour(), QColor(0, 0, 255));
        q.hideAnswers();
        QVERIFY(!page.scene->answerOverlay());
    }

    // Ending the program and opening files act for a press only: not from a
    // run nobody pressed for, nor from a timer a pressed run set up.
    void beyondThePageOnlyForAPress_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("logged");
        QTest::newRow("exit") << QStringLiteral("q.exit(false);") << QStringLiteral("queueExit 0");
        QTest::newRow("openWebFile") << QStringLiteral("q.openWebFile('images/shown.html');")
                                     << QStringLiteral("showFileInBrowser");
        QTest::newRow("showFloatMainMenu") << QStringLiteral("q.showFloatMainMenu();")
                                           << QStringLiteral("queueFloatMainMenu");
        QTest::newRow("dice") << QStringLiteral("q.dice(6);") << QStringLiteral("showDice");
        QTest::newRow("diceAtScreenPos") << QStringLiteral("q.diceAtScreenPos(10, 10, 6);")
                                         << QStringLiteral("showDice");
        QTest::newRow("diceAtScenePos") << QStringLiteral("q.diceAtScenePos(10, 10, 6);")
                                        << QStringLiteral("showDice");
    }
    void beyondThePageOnlyForAPress()
    {
        QFETCH(QString, call);
        QFETCH(QString, logged);
        ScriptFixture page(QStringLiteral("press"));
        QFile shown(page.media + QStringLiteral("/images/shown.html"));
        QVERIFY(shown.open(QIODevice::WriteOnly));
        shown.close();
        const int owner = page.owner();
        page.run(owner, call);
        QCoreApplication::processEvents();
        QCOMPARE(page.host.log.filter(logged).size(), 0);
        {
            ScriptPage::UserPress press;
            page.run(owner, QStringLiteral("setTimeout(function() { %1 q.set('t', 'ran'); }, 0);").arg(call));
        }
        QTRY_COMPARE(ScriptFunc(0).get(QStringLiteral("t")), QStringLiteral("ran"));
        QCOMPARE(page.host.log.filter(logged).size(), 0);
        {
            ScriptPage::UserPress press;
            page.run(owner, call);
        }
        QCOMPARE(page.host.log.filter(logged).size(), 1);
        ScriptFunc(0).set(QStringLiteral("t"), QStringLiteral("-"));
    }

    // Windows open for a press, one at a time: a timer that asks for dice
    // again and again (as a load script's may) opens none, a press opens one
    // however often its script asks, and the next only once it is closed. A
    // script's message stays the only one while it is open.
    void windowsOpenForAPressOneAtATime()
    {
        ScriptFixture page(QStringLiteral("windows"));
        const int owner = page.owner();
        page.run(owner, QStringLiteral("window.n = 0; window.t = setInterval(function() {"
                                       " q.dice(6); q.diceAtScreenPos(1, 1, 6); q.diceAtScenePos(1, 1, 6);"
                                       " q.set('n', '' + (++n)); }, 0);"));
        QTRY_VERIFY(ScriptFunc(0).get(QStringLiteral("n")).toInt() >= 20);
        page.run(owner, QStringLiteral("clearInterval(t);"));
        QCOMPARE(page.host.count(QStringLiteral("showDice")), 0);
        {
            ScriptPage::UserPress press;
            page.run(owner, QStringLiteral("for (var i = 0; i < 50; ++i) q.dice(6);"));
            page.run(owner, QStringLiteral("q.diceAtScreenPos(5, 5, 6); q.diceAtScenePos(5, 5, 6);"));
        }
        QCOMPARE(page.host.count(QStringLiteral("showDice")), 1);
        page.host.diceWindows.last()->close();
        {
            ScriptPage::UserPress press;
            page.run(owner, QStringLiteral("q.dice(6); q.dice(6);"));
        }
        QCOMPARE(page.host.count(QStringLiteral("showDice")), 2);

        page.host.log.clear();
        page.host.duringMessage = [&] { page.run(owner, QStringLiteral("q.alert('inner'); alert('page');")); };
        page.run(owner, QStringLiteral("q.alert('outer');"));
        page.host.duringMessage = nullptr;
        QCOMPARE(page.host.log.filter(QStringLiteral("showMessage")), QStringList{QStringLiteral("showMessage Hlášení|outer")});
        page.run(owner, QStringLiteral("q.alert('again');"));
        QCOMPARE(page.host.count(QStringLiteral("showMessage")), 2);
    }

    // q.sleep counts in the run's time: a run that sleeps on and on is
    // stopped within its budget, and its next call of q ends it. A run shows
    // a bounded number of messages.
    void runsHaveABudget()
    {
        ScriptFixture page(QStringLiteral("budget"));
        QElapsedTimer clock;
        clock.start();
        page.result(QStringLiteral("var n = 0; try { for (;;) { q.sleep(10000); ++n; } } catch (e) {}"
                                   "window.r = n;"));
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        // Once it has returned, the user is asked, naming the item, whether
        // the page's scripts stay off; answered no, they run on.
        QString asked;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&asked] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = box->text();
                box->close();
            }
        });
        closer.start(20);
        QTRY_VERIFY(!asked.isEmpty());
        QVERIFY2(asked.contains(QString::number(page.owner())), qPrintable(asked));
        QVERIFY(!ScriptPage::pageScriptsStopped());
        page.host.log.clear();
        page.result(QStringLiteral("for (var i = 0; i < 1000; ++i) q.alert('x' + i);"));
        QCOMPARE(page.host.count(QStringLiteral("showMessage")), zt::scriptRunMessages());
    }

    // The page's own alert, confirm and prompt go the way of q.alert: shown
    // through the window's message and bounded per run together with it;
    // past the bound confirm answers false and prompt nothing, unasked.
    void pageMessagesShareTheBound()
    {
        ScriptFixture page(QStringLiteral("pagemessages"));
        page.result(QStringLiteral("for (var i = 0; i < 1000; ++i) alert('x' + i);"));
        const QStringList shown = page.host.log.filter(QStringLiteral("showMessage"));
        QCOMPARE(shown.size(), zt::scriptRunMessages());
        QCOMPARE(shown.first(), QStringLiteral("showMessage Hlášení|x0"));

        QStringList asked;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, [&asked] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked << box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        answerer.start(20);
        QCOMPARE(page.result(QStringLiteral("q.set('r', '' + confirm('Dál?'));")), QStringLiteral("true"));
        QCOMPARE(asked, QStringList{QStringLiteral("Dál?")});
        page.host.log.clear();
        QCOMPARE(page.result(QStringLiteral("for (var i = 0; i < %1; ++i) q.alert('y');"
                                            "q.set('r', confirm('Dál?') + ',' + prompt('Jméno?', 'Eva'));")
                                 .arg(zt::scriptRunMessages())),
                 QStringLiteral("false,null"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(page.host.count(QStringLiteral("showMessage")), zt::scriptRunMessages());
    }

    void toolsAndPages()
    {
        ScriptFixture page(QStringLiteral("tools"));
        ScriptPage::UserPress press;
        page.result(QStringLiteral("q.setTool(3); q.setFgCol('#80123456'); q.setBgCol('red');"
                                   "q.set('r', q.getFgCol() + ',' + q.getBgCol());"
                                   "q.showMarker(10, 20); q.hideCompass(); q.setPenWidth(7); q.exit(false);"
                                   "q.gotoPage(99); q.alert('a'); q.dice(1);"));
        QCOMPARE(ScriptFunc(0).get(QStringLiteral("r")), QStringLiteral("#123456,#000000"));
        for (const char *call : {"selectTool 3", "showMarkerAt 10 20 0 660", "hideAid 4", "setPenWidth 7",
                                 "queueExit 0", "showMessage Hlášení|a", "showDice 6"})
            QVERIFY2(page.host.log.contains(QString::fromUtf8(call)), qPrintable(page.host.log.join(QLatin1Char(';'))));
        QCOMPARE(page.host.count(QStringLiteral("queuePageSwitch")), 0);
        QCOMPARE(page.result(QStringLiteral("q.set('r', q.gotoPage(q.getActPgOrd()) + ',' + q.gotoPage(99));")),
                 QStringLiteral("true,false"));
        QCOMPARE(page.host.count(QStringLiteral("queuePageSwitch")), 0);

        // A point right of and above the screen: 40 pixels left of its last
        // column, on its top row.
        page.host.log.clear();
        for (const QPointer<QWidget> &dice : qAsConst(page.host.diceWindows))
            delete dice.data();
        page.result(QStringLiteral("q.dice(500);"));
        QCOMPARE(page.host.log, QStringList{QStringLiteral("showDice 99")});
        page.host.diceWindows.last()->close();
        page.host.log.clear();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        page.result(QStringLiteral("q.diceAtScenePos(100000, -100000, 8);"));
        QCOMPARE(page.host.log, QStringList{QStringLiteral("showDice 8 %1 %2").arg(area.right() - 40).arg(area.top())});

        // One filter list at a time, each colour once whatever its alpha.
        ScriptFunc q(0);
        q.fillOnlyColor(QStringLiteral("red"));
        q.fillIgnoreColor(QStringLiteral("#00ff00"));
        q.fillIgnoreColor(QStringLiteral("#8000ff00"));
        QVERIFY(fillOnlyColors().isEmpty());
        QCOMPARE(fillIgnoreColors(), QVector<QRgb>{qRgb(0, 255, 0)});
        ScriptFunc::pageReset();
        QVERIFY(fillIgnoreColors().isEmpty());
        for (int scale : {5, 0, -2}) {
            q.setFreeHandScale(4);
            q.setFreeHandScale(scale);
            QCOMPARE(freeHandScaleOverride, -1);
        }
        q.setFreeHandScale(4);
        QCOMPARE(ScriptFunc::freeHandScale(), 4);
        ScriptFunc::pageReset();
        QCOMPARE(freeHandScaleOverride, -1);

        // The test stubs and the role check before the login check.
        page.host.login = QStringLiteral("pupil");
        page.host.role = QStringLiteral("student");
        QCOMPARE(q.pubTest(QStringLiteral("t"), 1, QStringLiteral("r"), QStringLiteral("n")), -1002);
        page.host.login.clear();
        page.host.role = QStringLiteral("n");
        QCOMPARE(q.pubTest(QStringLiteral("t"), 1, QStringLiteral("r"), QStringLiteral("n")), -1002);
        page.host.role.clear();
        QCOMPARE(q.pubTest(QStringLiteral("t"), 1, QStringLiteral("r"), QStringLiteral("n")), -1001);
        QCOMPARE(q.sendRes(QStringLiteral("x")), -1004);
        QVERIFY(!q.isLoggedIn());
    }
};

QTEST_MAIN(TestScriptFunc)
#include "tst_scriptfunc.moc"
