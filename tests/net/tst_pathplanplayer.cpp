// The path planning player in the real web engine, served by the real local
// server process from exercise folders holding a configuration file written
// here by hand in the configurator's layout: the grid with the figure and its
// items, the path bar and the command bar with their slots, the palettes; a
// program built by dragging and clicking cards, walked step by step with its
// trail; a walk that misses, meets the wrong item or leaves the grid stops
// there and marks it, back to start lets the pupil change the program, and
// meeting the path bar's items in order is right; locked bars and grids stay
// as they are, a bar of no fixed slots grows; the file's values in their safe
// forms.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserversegment.h"

#include <QApplication>
#include <QtTest>
#include <memory>

using namespace zt;
using zt::test::PlayerView;
using zt::test::TestEnv;

namespace {

QString commandXml(const QString &action)
{
    return QStringLiteral("<command src=\"arrow_%1.png\" action=\"%2\"></command>")
        .arg(action.startsWith(QLatin1String("turn_")) ? action.mid(5) : action, action);
}

QStringList commandsXml(const QStringList &actions)
{
    QStringList out;
    for (const QString &a : actions)
        out << commandXml(a);
    return out;
}

const QStringList builtIns{QStringLiteral("forward"), QStringLiteral("backward"), QStringLiteral("turn_left"),
                           QStringLiteral("turn_right")};

// The configuration file in the configurator's layout: a 5 x 4 grid with an
// apple at (1, 0) and a pear at (3, 0), the figure at (0, 0) looking right
// (270 degrees counter-clockwise from up), the path bar naming the apple and
// the pear, an empty command bar that grows and the four commands.
struct PlanFile {
    QString background = QStringLiteral("#fff6c6");
    QString header;
    QString player = QStringLiteral("<player x=\"0\" y=\"0\" angle=\"270\" src=\"worm.png\"></player>");
    QString grid = QStringLiteral("<grid cols=\"5\" rows=\"4\" locked=\"true\">");
    QStringList gridItems{QStringLiteral("<item src=\"apple.png\" x=\"1\" y=\"0\"></item>"),
                          QStringLiteral("<item src=\"pear.png\" x=\"3\" y=\"0\"></item>")};
    QString commandBar = QStringLiteral("<commandBar locked=\"false\" slots=\"0\">");
    QStringList program;
    QString pathBar = QStringLiteral("<pathBar locked=\"true\" slots=\"1\">");
    QStringList pathItems{QStringLiteral("<item src=\"apple.png\"></item>"),
                          QStringLiteral("<item src=\"pear.png\"></item>")};
    QString items;
    QStringList paletteItems;
    bool commandsBlock = true;
    QStringList palette = commandsXml(builtIns);

    QByteArray text() const
    {
        QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                   "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                   "   xsi:noNamespaceSchemaLocation=\"http://schemas.quorvane.cz/exc/xsd/game11.xsd\"\n"
                                   "   type=\"free\" background_color=\"%1\" version=\"1\">\n\n")
                        .arg(background);
        t += header;
        t += QStringLiteral("<level>") + player + QStringLiteral("\n\n");
        auto block = [&t](const QString &start, const QStringList &lines, const QString &end) {
            t += start + QLatin1Char('\n');
            for (const QString &l : lines)
                t += l + QLatin1Char('\n');
            t += end + QStringLiteral("\n\n");
        };
        block(grid, gridItems, QStringLiteral("</grid>"));
        block(commandBar, program, QStringLiteral("</commandBar>"));
        block(pathBar, pathItems, QStringLiteral("</pathBar>"));
        if (!items.isEmpty())
            block(items, paletteItems, QStringLiteral("</items>"));
        if (commandsBlock)
            block(QStringLiteral("<commands>"), palette, QStringLiteral("</commands>"));
        t += QStringLiteral("</level></game>\n");
        return t.toUtf8();
    }
};

const QString paletteCommand = QStringLiteral(".zt-pp-card[data-from=\"commandpalette\"][data-action=\"%1\"]");
const QString commandSlot = QStringLiteral("#zt-pp-commandbar .zt-pp-slot[data-index=\"%1\"]");
const QString pathSlot = QStringLiteral("#zt-pp-pathbar .zt-pp-slot[data-index=\"%1\"]");
const QString cell = QStringLiteral(".zt-pp-cell[data-x=\"%1\"][data-y=\"%2\"]");
// Room for a walk of a few steps on a busy machine.
constexpr int walkMs = 20000;

} // namespace

class TestPathPlanPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    std::unique_ptr<PlayerView> play(const PlanFile &file)
    {
        const QString exercise = QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0'));
        const QString dir = m_folder + QStringLiteral("/swf/user_swf/") + exercise;
        for (const char *name : {"apple.png", "pear.png", "plum.png", "worm.png", "arrow_forward.png",
                                 "arrow_backward.png", "arrow_left.png", "arrow_right.png"})
            if (!test::writeFixturePicture(dir + QLatin1Char('/') + QLatin1String(name), Qt::darkGreen))
                return nullptr;
        auto v = test::playExerciseFolder(m_folder, exercise, QStringLiteral("tmpl22"), file.text(),
                                          QStringLiteral("tmpl22_config.xml"));
        if (v) {
            v->view.setFocus();
            QApplication::setActiveWindow(&v->view);
        }
        return v;
    }

    static QString state(PlayerView &v) { return v.js(QStringLiteral("ZtPathPlan.state")).toString(); }
    static QString program(PlayerView &v)
    {
        return v.js(QStringLiteral("ZtPathPlan.program().join(',')")).toString();
    }
    // The figure as "x,y,angle".
    static QString figure(PlayerView &v)
    {
        return v.js(QStringLiteral("(function(){var f=document.getElementById('zt-pp-figure');return "
                                   "[f.getAttribute('data-x'),f.getAttribute('data-y'),f.getAttribute('data-angle')]"
                                   ".join(',');})()"))
            .toString();
    }
    // The cells that show the trail, as "x,y" in grid order.
    static QString trail(PlayerView &v)
    {
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-pp-cell.zt-pp-passed'),function(c){"
                                   "return c.getAttribute('data-x')+','+c.getAttribute('data-y');}).join(' ')"))
            .toString();
    }
    // What is marked wrong, sorted: slots of the bars as "c<index>" and
    // "p<index>", cells as "x,y", the figure as "figure".
    static QString marks(PlayerView &v)
    {
        return v.js(QStringLiteral(
                        "[].map.call(document.querySelectorAll('.zt-wrong'),function(e){"
                        "if(e.id==='zt-pp-figure')return 'figure';"
                        "if(e.className.indexOf('zt-pp-cell')>=0)return e.getAttribute('data-x')+','+e.getAttribute('data-y');"
                        "return (e.parentNode.id==='zt-pp-commandbar'?'c':'p')+e.getAttribute('data-index');}).sort().join(' ')"))
            .toString();
    }
    static int slotCount(PlayerView &v, const QString &bar)
    {
        return v.count(QStringLiteral("#zt-pp-%1 .zt-pp-slot").arg(bar));
    }
    static void drag(PlayerView &v, const QString &from, const QString &to)
    {
        const QPoint a = v.centre(from), b = v.centre(to);
        QTest::mousePress(&v.view, Qt::LeftButton, Qt::NoModifier, a);
        for (const QPoint &p : {(a + b) / 2, b}) {
            QMouseEvent move(QEvent::MouseMove, p, v.view.mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&v.view, &move);
        }
        QTest::mouseRelease(&v.view, Qt::LeftButton, Qt::NoModifier, b);
    }
    // The program built by clicks on the palette's cards.
    static bool build(PlayerView &v, const QStringList &actions)
    {
        for (const QString &a : actions)
            if (!v.click(paletteCommand.arg(a)))
                return false;
        return program(v) == actions.join(QLatin1Char(','));
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::currentPlayerDocument(QStringLiteral("Cesta"));
        QVERIFY(!m_folder.isEmpty());
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // The screen: the grid with the figure and its items, the path bar's
    // items, a command bar of one free slot, the four commands with their
    // pictures, the header widget's lines and the background colour.
    void screen()
    {
        PlanFile f;
        f.header = QStringLiteral("<header-widget margin-bottom=\"10\">\n"
                                  "  <header sound=\"\" sound-width=\"64\" sound-height=\"64\" font=\"Arial\" "
                                  "font-size=\"40\" color=\"#0000ff\">Cesta &amp; &lt;b&gt;jablka&lt;/b&gt;</header>\n"
                                  "  <todo sound=\"\" sound-width=\"48\" sound-height=\"48\" font=\"Arial\" "
                                  "font-size=\"24\" color=\"#000000\">Dojdi k jablku a pak k hrušce.</todo>\n"
                                  "</header-widget>\n\n");
        f.background = QStringLiteral("#c0e0ff");
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->count(QStringLiteral(".zt-pp-cell")), 20);
        QCOMPARE(figure(*v), QStringLiteral("0,0,270"));
        QVERIFY(v->js(QStringLiteral("document.getElementById('zt-pp-figure').style.backgroundImage")).toString()
                    .contains(QStringLiteral("exc0001/worm.png")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('%1 .zt-pp-item').getAttribute('data-src')")
                           .arg(cell.arg(1).arg(0)))
                     .toString(),
                 QStringLiteral("apple.png"));
        QCOMPARE(v->count(cell.arg(3).arg(0) + QStringLiteral(" .zt-pp-item[data-src=\"pear.png\"]")), 1);
        QCOMPARE(v->count(QStringLiteral(".zt-pp-item")), 2);
        // The locked path bar shows its two items, though its slots say one.
        QCOMPARE(slotCount(*v, QStringLiteral("pathbar")), 2);
        QCOMPARE(v->count(pathSlot.arg(1) + QStringLiteral(" .zt-pp-card[data-src=\"pear.png\"]")), 1);
        QCOMPARE(slotCount(*v, QStringLiteral("commandbar")), 1);
        QCOMPARE(v->count(QStringLiteral("#zt-pp-commands .zt-pp-card")), 4);
        QVERIFY(v->js(QStringLiteral("document.querySelector('%1').style.backgroundImage").arg(paletteCommand.arg(
                          QStringLiteral("turn_left"))))
                    .toString()
                    .contains(QStringLiteral("arrow_left.png")));
        // Grid and path bar locked: no palette of items.
        QCOMPARE(v->count(QStringLiteral("#zt-pp-items")), 0);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-hw-header")), QStringLiteral("Cesta & <b>jablka</b>"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-hw-todo")), QStringLiteral("Dojdi k jablku a pak k hrušce."));
        QCOMPARE(v->js(QStringLiteral("document.getElementById('zt-stage').style.backgroundColor")).toString(),
                 QStringLiteral("rgb(192, 224, 255)"));
        QVERIFY(v->shown(QStringLiteral(".zt-pp-play")));
        QVERIFY(v->shown(QStringLiteral(".zt-pp-back")));
        QCOMPARE(state(*v), QStringLiteral("editing"));
    }

    // The pupil drags "forward" into the program and clicks another one: the
    // walk meets the apple and misses the pear (wrong, the pear's slot
    // marked, the trail behind the figure); back to start, one more
    // "forward", and the walk meets both in order (right).
    void missThenRight()
    {
        auto v = play(PlanFile());
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        drag(*v, paletteCommand.arg(QStringLiteral("forward")), commandSlot.arg(0));
        QCOMPARE(program(*v), QStringLiteral("forward"));
        QCOMPARE(slotCount(*v, QStringLiteral("commandbar")), 2);
        QCOMPARE(v->count(QStringLiteral("#zt-pp-commands .zt-pp-card")), 4);
        // The palette gives a copy and looks as before.
        QCOMPARE(v->count(QStringLiteral(".zt-pp-dragged, .zt-pp-ghost")), 0);
        QVERIFY(v->click(paletteCommand.arg(QStringLiteral("forward"))));
        QCOMPARE(program(*v), QStringLiteral("forward,forward"));
        QVERIFY(v->click(QStringLiteral(".zt-pp-play")));
        QCOMPARE(state(*v), QStringLiteral("walking"));
        QTRY_COMPARE_WITH_TIMEOUT(state(*v), QStringLiteral("wrong"), walkMs);
        QCOMPARE(figure(*v), QStringLiteral("2,0,270"));
        QCOMPARE(trail(*v), QStringLiteral("0,0 1,0"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-pp-trail').style.backgroundImage")).toString()
                    .contains(QStringLiteral("pp_trail.png")));
        QCOMPARE(marks(*v), QStringLiteral("p1"));
        QCOMPARE(v->count(QStringLiteral("#zt-pp-pathbar .zt-pp-met")), 1);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-pp-status")), QStringLiteral("Špatně, zkus to znovu."));
        QTRY_COMPARE(test::soundPlays(*v, QStringLiteral("err.mp3")), 1);
        // The program cannot be changed before the figure is back.
        QVERIFY(v->click(paletteCommand.arg(QStringLiteral("forward"))));
        QCOMPARE(program(*v), QStringLiteral("forward,forward"));

        QVERIFY(v->click(QStringLiteral(".zt-pp-back")));
        QCOMPARE(state(*v), QStringLiteral("editing"));
        QCOMPARE(figure(*v), QStringLiteral("0,0,270"));
        QCOMPARE(trail(*v), QString());
        QCOMPARE(marks(*v), QString());
        QCOMPARE(program(*v), QStringLiteral("forward,forward"));
        drag(*v, paletteCommand.arg(QStringLiteral("forward")), commandSlot.arg(2));
        QCOMPARE(program(*v), QStringLiteral("forward,forward,forward"));
        QVERIFY(v->click(QStringLiteral(".zt-pp-play")));
        QTRY_COMPARE_WITH_TIMEOUT(state(*v), QStringLiteral("right"), walkMs);
        QCOMPARE(figure(*v), QStringLiteral("3,0,270"));
        QCOMPARE(trail(*v), QStringLiteral("0,0 1,0 2,0"));
        QCOMPARE(marks(*v), QString());
        QCOMPARE(v->count(QStringLiteral("#zt-pp-pathbar .zt-pp-met")), 2);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-pp-status")), QStringLiteral("Správně!"));
        QTRY_COMPARE(test::soundPlays(*v, QStringLiteral("ok.mp3")), 1);
    }

    // Walks of the same grid: turning, walking back, leaving the grid, the
    // wrong item first, an item met twice; where the figure ends and what is
    // marked (command slots "c", path slots "p", cells "x,y", the figure).
    void walks_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("marked");
        const QString f = QStringLiteral("forward"), b = QStringLiteral("backward"), l = QStringLiteral("turn_left"),
                      r = QStringLiteral("turn_right");
        QTest::newRow("both in order, on past them") << QStringList{f, f, f, f} << "right" << "4,0,270" << "";
        QTest::newRow("four right turns") << QStringList{r, r, r, r, f, f, f} << "right" << "3,0,270" << "";
        QTest::newRow("left turn looks up: off the grid") << QStringList{l, f} << "wrong" << "0,0,0" << "c1 figure";
        QTest::newRow("backward off the grid") << QStringList{b} << "wrong" << "0,0,270" << "c0 figure";
        QTest::newRow("pear before the apple")
            << QStringList{r, f, l, f, f, f, l, f} << "wrong" << "3,0,0" << "3,0 c7 p0";
        QTest::newRow("apple met twice") << QStringList{f, b, f} << "wrong" << "1,0,270" << "1,0 c2 p1";
        QTest::newRow("down and back: nothing met") << QStringList{r, f, b} << "wrong" << "0,0,180" << "p0";
    }
    void walks()
    {
        QFETCH(QStringList, actions);
        QFETCH(QString, result);
        QFETCH(QString, end);
        QFETCH(QString, marked);
        auto v = play(PlanFile());
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QVERIFY(build(*v, actions));
        QVERIFY(v->click(QStringLiteral(".zt-pp-play")));
        QTRY_VERIFY_WITH_TIMEOUT(state(*v) != QLatin1String("walking"), walkMs);
        QCOMPARE(state(*v), result);
        QCOMPARE(figure(*v), end);
        QCOMPARE(marks(*v), marked);
    }

    // Changing the program: a palette card goes in with a click or with
    // Enter, a click on a card in the bar takes it away, a card dropped on
    // an earlier slot goes in before it, a card moved onto the palette
    // leaves the bar; a bar of fixed slots refuses more cards.
    void editing()
    {
        PlanFile f;
        f.commandBar = QStringLiteral("<commandBar locked=\"false\" slots=\"3\">");
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(slotCount(*v, QStringLiteral("commandbar")), 3);
        QVERIFY(v->click(paletteCommand.arg(QStringLiteral("forward"))));
        // The keys: a palette card reached with Tab goes in with Enter.
        QVERIFY(test::tabTo(*v, QStringLiteral("Otočit vlevo")));
        v->key(Qt::Key_Return);
        QCOMPARE(program(*v), QStringLiteral("forward,turn_left"));
        drag(*v, paletteCommand.arg(QStringLiteral("backward")), commandSlot.arg(0));
        QCOMPARE(program(*v), QStringLiteral("backward,forward,turn_left"));
        // Full: a click adds nothing, a drop replaces the slot's card.
        QVERIFY(v->click(paletteCommand.arg(QStringLiteral("turn_right"))));
        QCOMPARE(program(*v), QStringLiteral("backward,forward,turn_left"));
        drag(*v, paletteCommand.arg(QStringLiteral("turn_right")), commandSlot.arg(2));
        QCOMPARE(program(*v), QStringLiteral("backward,forward,turn_right"));
        QCOMPARE(slotCount(*v, QStringLiteral("commandbar")), 3);
        QVERIFY(v->click(commandSlot.arg(1) + QStringLiteral(" .zt-pp-card")));
        QCOMPARE(program(*v), QStringLiteral("backward,turn_right"));
        drag(*v, commandSlot.arg(0) + QStringLiteral(" .zt-pp-card"), QStringLiteral("#zt-pp-commands"));
        QCOMPARE(program(*v), QStringLiteral("turn_right"));
        // Dropped beside every target: nothing changes.
        drag(*v, commandSlot.arg(0) + QStringLiteral(" .zt-pp-card"), QStringLiteral(".zt-pp-status"));
        QCOMPARE(program(*v), QStringLiteral("turn_right"));
        // A command is no item of the grid.
        drag(*v, paletteCommand.arg(QStringLiteral("forward")), cell.arg(2).arg(2));
        QCOMPARE(program(*v), QStringLiteral("turn_right"));
        QCOMPARE(v->count(QStringLiteral(".zt-pp-item")), 2);
    }

    // Locked: the prefilled program, the grid's items and the path bar stay
    // as the file has them; without a palette of commands the program still
    // runs. Unlocked: the pupil places items on the grid and fills a path bar
    // that grows from the palette of items.
    void locks()
    {
        PlanFile locked;
        locked.commandBar = QStringLiteral("<commandBar locked=\"true\" slots=\"0\">");
        locked.program = commandsXml({QStringLiteral("forward"), QStringLiteral("forward"), QStringLiteral("forward")});
        locked.commandsBlock = false;
        auto v = play(locked);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->count(QStringLiteral("#zt-pp-commands")), 0);
        QCOMPARE(slotCount(*v, QStringLiteral("commandbar")), 3);
        QVERIFY(v->click(commandSlot.arg(0) + QStringLiteral(" .zt-pp-card")));
        drag(*v, commandSlot.arg(2) + QStringLiteral(" .zt-pp-card"), commandSlot.arg(0));
        QCOMPARE(program(*v), QStringLiteral("forward,forward,forward"));
        drag(*v, cell.arg(1).arg(0) + QStringLiteral(" .zt-pp-item"), cell.arg(1).arg(2));
        QVERIFY(v->click(cell.arg(3).arg(0) + QStringLiteral(" .zt-pp-item")));
        QCOMPARE(v->count(cell.arg(1).arg(0) + QStringLiteral(" .zt-pp-item")), 1);
        QCOMPARE(v->count(cell.arg(3).arg(0) + QStringLiteral(" .zt-pp-item")), 1);
        QVERIFY(v->click(pathSlot.arg(0) + QStringLiteral(" .zt-pp-card")));
        QCOMPARE(slotCount(*v, QStringLiteral("pathbar")), 2);
        QVERIFY(v->click(QStringLiteral(".zt-pp-play")));
        QTRY_COMPARE_WITH_TIMEOUT(state(*v), QStringLiteral("right"), walkMs);

        PlanFile open;
        open.grid = QStringLiteral("<grid cols=\"5\" rows=\"4\" locked=\"false\">");
        open.gridItems = QStringList{QStringLiteral("<item src=\"apple.png\" x=\"1\" y=\"0\"></item>")};
        open.pathBar = QStringLiteral("<pathBar locked=\"false\" slots=\"0\">");
        open.pathItems.clear();
        open.items = QStringLiteral("<items use_alt=\"false\">");
        open.paletteItems = QStringList{QStringLiteral("<item src=\"apple.png\"></item>"),
                                        QStringLiteral("<item src=\"pear.png\"></item>")};
        v = play(open);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        const QString offer = QStringLiteral("#zt-pp-items .zt-pp-card[data-src=\"%1\"]");
        QCOMPARE(slotCount(*v, QStringLiteral("pathbar")), 1);
        QVERIFY(v->click(offer.arg(QStringLiteral("apple.png"))));
        QCOMPARE(slotCount(*v, QStringLiteral("pathbar")), 2);
        drag(*v, offer.arg(QStringLiteral("pear.png")), pathSlot.arg(1));
        QCOMPARE(slotCount(*v, QStringLiteral("pathbar")), 3);
        // The pear onto the grid; the apple moved to another cell; nothing
        // onto the figure's own cell.
        drag(*v, offer.arg(QStringLiteral("pear.png")), cell.arg(4).arg(0));
        drag(*v, cell.arg(1).arg(0) + QStringLiteral(" .zt-pp-item"), cell.arg(2).arg(0));
        drag(*v, offer.arg(QStringLiteral("pear.png")), cell.arg(0).arg(0));
        QCOMPARE(v->count(QStringLiteral(".zt-pp-item")), 2);
        QCOMPARE(v->count(cell.arg(2).arg(0) + QStringLiteral(" .zt-pp-item[data-src=\"apple.png\"]")), 1);
        QCOMPARE(v->count(cell.arg(4).arg(0) + QStringLiteral(" .zt-pp-item[data-src=\"pear.png\"]")), 1);
        QVERIFY(build(*v, {QStringLiteral("forward"), QStringLiteral("forward"), QStringLiteral("forward"),
                           QStringLiteral("forward")}));
        QVERIFY(v->click(QStringLiteral(".zt-pp-play")));
        QTRY_COMPARE_WITH_TIMEOUT(state(*v), QStringLiteral("right"), walkMs);
    }

    // The file's values in their safe forms: the grid's size clamped to 1 to
    // 50, the figure kept on the grid, an item outside the grid dropped,
    // pictures only from the exercise's document, alternative pictures in
    // the palette only with use_alt "true", an unknown action and a colour
    // that is none skipped, the palette's length capped.
    void safeForms()
    {
        PlanFile f;
        f.background = QStringLiteral("url(x)");
        f.grid = QStringLiteral("<grid cols=\"500\" rows=\"0\" locked=\"true\">");
        f.player = QStringLiteral("<player x=\"99\" y=\"-3\" angle=\"100\" src=\"../../../../secret.png\"></player>");
        f.gridItems = QStringList{QStringLiteral("<item src=\"apple.png\" alt_src=\"plum.png\" x=\"49\" y=\"0\"></item>"),
                                  QStringLiteral("<item src=\"pear.png\" x=\"50\" y=\"0\"></item>")};
        f.pathBar = QStringLiteral("<pathBar locked=\"false\" slots=\"1\">");
        f.items = QStringLiteral("<items use_alt=\"false\">");
        f.paletteItems = QStringList{QStringLiteral("<item src=\"apple.png\" alt_src=\"plum.png\"></item>")};
        QStringList many;
        for (int i = 0; i < 300; ++i)
            many << commandXml(QStringLiteral("forward"));
        f.palette = QStringList{QStringLiteral("<command src=\"x.png\" action=\"jump\"></command>")} + many;
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->count(QStringLiteral(".zt-pp-cell")), 50);
        QCOMPARE(figure(*v), QStringLiteral("49,0,90"));
        QCOMPARE(v->js(QStringLiteral("document.getElementById('zt-pp-figure').style.backgroundImage")).toString(),
                 QStringLiteral("none"));
        QCOMPARE(v->count(QStringLiteral(".zt-pp-item")), 1);
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-pp-item').style.backgroundImage")).toString()
                    .contains(QStringLiteral("plum.png")));
        QVERIFY(v->js(QStringLiteral("document.querySelector('#zt-pp-items .zt-pp-card').style.backgroundImage"))
                    .toString()
                    .contains(QStringLiteral("apple.png")));
        // The first hundred commands of the file are read, the unknown one among them.
        QCOMPARE(v->count(QStringLiteral("#zt-pp-commands .zt-pp-card")), 99);
        QCOMPARE(v->count(QStringLiteral(".zt-pp-card[data-action=\"jump\"]")), 0);
        QCOMPARE(v->js(QStringLiteral("document.getElementById('zt-stage').style.backgroundColor")).toString(),
                 QStringLiteral("rgb(255, 246, 198)"));

        f.items = QStringLiteral("<items use_alt=\"true\">");
        v = play(f);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('#zt-pp-items .zt-pp-card').style.backgroundImage"))
                    .toString()
                    .contains(QStringLiteral("plum.png")));
    }
};

QTEST_MAIN(TestPathPlanPlayer)
#include "tst_pathplanplayer.moc"
