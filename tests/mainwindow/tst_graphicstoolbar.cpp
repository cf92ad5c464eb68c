// The window's tool bars: one current tool kept by the graphics tool bar and
// followed by its actions and the page scene, the colour tool bar's widths and
// colours per tool, what a colour or width does to the selected items and their
// rows (and to another user's item), what outlives a restart, the pen-width
// pop-up, the geometry mode with its tool bar, and the layer command.

#include "common/widgets/colorpalette.h"
#include "common/widgets/fgbgcolchooser.h"
#include "common/widgets/penwidthslider.h"
#include "common/parsing/texthelpers.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "document/scrivofile.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "mainwindow/toolbars/geomtoolbar.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/toolbars/scrollboxcolpalmw.h"
#include "common/widgets/floatmainmenu.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "common/widgets/lineeditbg.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/items/text/textfielditem.h"
#include "scene/shapes/pointitem.h"
#include "scene/scenehost.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAbstractGraphicsShapeItem>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPushButton>
#include <QSlider>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using zt::ColPalToolBarMainWindow;
using zt::GraphicsToolBar;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A document whose first page holds two rectangles: one of nobody (which the
// session may change) and one of another user.
QString graphicstoolbarDocument(int *ownId, int *foreignId)
{
    // The helper hands back only a path. Its own ScrivoFile lives no longer than the call, so a
    // test opens the file afresh through the window and looks up the two rectangles by the ids
    // written to ownId and foreignId.
    const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/tvary.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Tvary");
    ScrivoFile document(path, record);
    QSqlQuery q(document.connection());
    // The three placeholders take the page, the left edge and the author, in that order. Both
    // rectangles are 100 wide, so left edges of 40 and 300 give the spans 40 to 140 and 300 to
    // 400, which do not overlap. The literal colours, width 2, style 1 and layer 65 are the values
    // later tests expect to find unchanged in a refused row.
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, pen_color, "
                             "pen_width, pen_style, created_by) values(?, 'rect', ?, 50, 100, 80, 65, '#ff00ff00', "
                             "'#ff000000', 2, 1, ?)"));
    q.addBindValue(document.actPageId());
    q.addBindValue(40);
    q.addBindValue(QString());
    q.exec();
    *ownId = q.lastInsertId().toInt();
    // Running a prepared query starts positional binding again at the first placeholder, so the
    // same statement serves for the second row. All three values have to be added again, in the
    // same order.
    q.addBindValue(document.actPageId());
    q.addBindValue(300);
    q.addBindValue(QStringLiteral("petr"));
    q.exec();
    *foreignId = q.lastInsertId().toInt();
    // The rows have to be in the file before this document goes out of scope, because the window
    // reads them by opening the same path.
    document.commit();
    return path;
}

QString graphicstoolbarStored(const QString &column, int id)
{
    QSqlQuery q(zt::currentDocument()->connection());
    q.prepare(QStringLiteral("select ") + column + QStringLiteral(" from items where id = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QStringLiteral("<none>");
    return q.value(0).toString();
}

// The result is null when the item found is not a shape item, for instance a group. Tests that use
// the result without checking it depend on the fixture's rectangles being on the page that is
// shown.
QAbstractGraphicsShapeItem *graphicstoolbarShape(ScrivoFile *, zt::ScrivoScene *scene, int id)
{
    return dynamic_cast<QAbstractGraphicsShapeItem *>(scene->itemById(id));
}

} // namespace

// Each private slot is one test with a window of its own, built by init() and dropped by
// cleanup(). The preferences, the scene host and the hover flag of the geometry tool bar are
// reached through the zt namespace and not through the window, so a test that changes them has to
// think of the tests that follow.
class TestGraphicsToolBar : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // Both helpers ask the current window each time and keep no pointer, so they stay right when a
    // test replaces the window half way, as widthsOutliveTheWindow() does.
    GraphicsToolBar *tools() { return zt::test::panels(window.get()).graphicsTools(); }
    ColPalToolBarMainWindow *colours() { return zt::test::panels(window.get()).colPalToolBar(); }

private slots:
    // Runs before every test and every data row. The settings are cleared before the preferences
    // are loaded, and both come before the window is made, so that the window starts from
    // defaults. A pen width of 21 kept by widthsOutliveTheWindow() would otherwise turn up where
    // widthsPerToolGroup() expects the eraser's 16.
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
        window = zt::test::makeWindow();
        window->show();
    }

    // Qt Test calls this after a failed test too, so an early return from a QVERIFY leaves no
    // window behind for the next test.
    void cleanup() { window.reset(); }

    // The tool bar's order, and the actions of the tools without a button.
    void toolBarHoldsTheToolsInOrder()
    {
        // The list comes in the order in which the actions stand on the bar, so comparing the
        // collected numbers checks the layout as well as the contents.
        const QList<QAction *> shown = zt::test::form(window.get())->graphicsToolBar->actions();
        QList<int> tools;
        int separators = 0;
        int widgets = 0;
        for (QAction *action : shown) {
            // The property's validity decides here, not its value: toInt() gives 0 for an absent
            // property too, and 0 is a real tool. Testing the number alone would count the widgets
            // as tool 0.
            if (action->isSeparator())
                ++separators;
            else if (action->property("t").isValid())
                tools << action->property("t").toInt();
            else
                ++widgets;
        }
        // These are 14 of the 18 tool numbers. Of the rest, 11, 12 and 15 are looked at below, and
        // 14 is the first entry of the geometry tool bar. The inner parentheses keep the macro
        // from splitting the braced list at its commas.
        QCOMPARE(tools, (QList<int>{0, 6, 3, 10, 9, 5, 1, 13, 4, 17, 2, 16, 7, 8}));
        QCOMPARE(separators, 3);
        QCOMPARE(widgets, 4); // no-action, new note, new image, new exercise
        for (int tool : {11, 12, 15}) {
            QVERIFY(this->tools()->toolAction(tool));
            QVERIFY(this->tools()->toolAction(tool)->icon().isNull());
            QVERIFY(!this->tools()->toolAction(tool)->property("t").isValid());
        }
        QCOMPARE(this->tools()->toolAction(1)->shortcut(), QKeySequence(QStringLiteral("R")));
        QCOMPARE(this->tools()->toolAction(0)->shortcut(), QKeySequence(Qt::Key_Escape));
        QCOMPARE(this->tools()->toolAction(6)->toolTip(), QStringLiteral("Nástroj ruka\nklávesa mezerník"));
        // Tool numbers run from 0 to 17. The two nearest numbers outside give null and not some
        // neighbouring action.
        QVERIFY(this->tools()->toolAction(-1) == nullptr && this->tools()->toolAction(18) == nullptr);
        // The note button reaches the window's note command, once a document
        // is open; without one the tools that write are held back.
        QVERIFY(!this->tools()->newNoteButton()->isEnabled());
        // With no document open, tool 3 is held back while tools 0 and 6 can be used. The same two
        // checks are turned round after the file is opened, which shows that the state follows the
        // document and is not fixed when the bar is built.
        QVERIFY(!this->tools()->toolAction(3)->isEnabled());
        QVERIFY(this->tools()->toolAction(0)->isEnabled() && this->tools()->toolAction(6)->isEnabled());
        int own = 0;
        int foreign = 0;
        QString path = graphicstoolbarDocument(&own, &foreign);
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        QVERIFY(this->tools()->newNoteButton()->isEnabled());
        QVERIFY(this->tools()->toolAction(3)->isEnabled());
    }

    // Every way in makes the one current tool; numbers outside are ignored.
    void oneCurrentToolEverywhere()
    {
        // The choice is made through the window and then read back in three places: the window,
        // the scene host and the checked state of the actions. One that lagged behind would show
        // here.
        zt::test::selectToolById(window.get(), 1);
        QCOMPARE(zt::test::currentToolId(window.get()), 1);
        QCOMPARE(zt::sceneHost()->currentTool(), 1);
        QVERIFY(tools()->toolAction(1)->isChecked());
        QVERIFY(!tools()->toolAction(0)->isChecked());
        // A click on a tool's button.
        tools()->toolAction(4)->trigger();
        QCOMPARE(zt::test::currentToolId(window.get()), 4);
        QVERIFY(!tools()->toolAction(1)->isChecked());
        // The menu command of the free-hand tool.
        zt::test::form(window.get())->actionToolFreeHand->trigger();
        QCOMPARE(zt::test::currentToolId(window.get()), 3);
        // A tool without a button is checked all the same.
        zt::sceneHost()->selectTool(12);
        QCOMPARE(zt::test::currentToolId(window.get()), 12);
        QVERIFY(tools()->toolAction(12)->isChecked());
        // Each bad number goes in by both doors, the window and the tool bar. The current tool has
        // to stay 12, the last valid choice, and must not fall back to a default.
        for (int bad : {-1, 18, 1000, -100000}) {
            zt::test::selectToolById(window.get(), bad);
            tools()->selectTool(bad);
            QCOMPARE(zt::test::currentToolId(window.get()), 12);
        }
        // Counts over all 18 actions, with or without a button, so the tools exclude one another
        // as a whole and not only among those that can be seen.
        int checked = 0;
        for (int t = 0; t < 18; ++t)
            checked += tools()->toolAction(t)->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
    }

    // Choosing 8 a second time must not record 8 as the tool before. After 4, 8, 8 the remembered
    // tool is still 4; if the repeat were recorded, restoring would lead back to 8 and the user
    // could not get out of it this way.
    void dropperReturnsToTheToolBefore()
    {
        tools()->selectTool(4);
        tools()->selectTool(8);
        tools()->selectTool(8);
        QCOMPARE(tools()->previousTool(), 4);
        tools()->restorePreviousTool();
        QCOMPARE(tools()->currentTool(), 4);
    }

    void handToolCursorAndRubberBand()
    {
        zt::ScrivoScene *scene = zt::test::pageScene(window.get());
        QVERIFY(scene && scene->pageRectItem());
        tools()->selectTool(6);
        QVERIFY(scene->pageRectItem()->hasCursor());
        QCOMPARE(scene->pageRectItem()->cursor().shape(), Qt::OpenHandCursor);
        // Puts the view by hand into the drag mode it has while the page is being dragged. Without
        // this the rubber band expected below could simply be the mode the view was in already.
        scene->view()->setDragMode(QGraphicsView::ScrollHandDrag);
        tools()->selectTool(0);
        QVERIFY(!scene->pageRectItem()->hasCursor());
        QCOMPARE(scene->view()->dragMode(), QGraphicsView::RubberBandDrag);
    }

    // A tool chosen by its key while the hand still holds the page gives the
    // items back what the drag took from them.
    void leavingTheHandMidDragFreesTheItems()
    {
        zt::ScrivoScene *scene = zt::test::pageScene(window.get());
        auto *item = scene->addRect(0, 0, 40, 40);
        // A plain rectangle added to a scene is neither movable nor selectable, so both flags are
        // set first. Otherwise the checks after the drag could not tell flags given back from
        // flags that were never there.
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        tools()->selectTool(6);
        // Starts the drag without mouse events. The check below makes sure that the drag really
        // took the movable flag away, for only then does its return at the tool change prove
        // anything.
        scene->beginHandDrag();
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        tools()->selectTool(1);
        QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
        QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
        QCOMPARE(scene->view()->dragMode(), QGraphicsView::RubberBandDrag);
        // Deleting a graphics item also takes it out of its scene, so the tablet part below runs
        // without it.
        delete item;

        // In tablet mode the view's pan ends with the hand.
        auto *pageView = dynamic_cast<zt::ScrivoView *>(scene->view());
        QVERIFY(pageView);
        // With this preference on, the hand drag shows as panning in the view, which isPanning()
        // reports. It is switched off again at the end of the test because the preferences are
        // shared by the whole program.
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        tools()->selectTool(6);
        scene->beginHandDrag();
        QVERIFY(pageView->isPanning());
        tools()->selectTool(3);
        QVERIFY(!pageView->isPanning());
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // The rows spell out the rule: tool 16 suppresses item actions whatever the button says, while
    // tool 0 does so only when the button is both shown and checked. The third row matters most,
    // since a button left checked but hidden must not go on suppressing actions that the user has
    // no visible way to bring back.
    void itemActionsSuppressed_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("suppressed");
        QTest::newRow("capture, button hidden") << 16 << false << false << true;
        QTest::newRow("select, button shown and checked") << 0 << true << true << true;
        QTest::newRow("select, button checked but hidden") << 0 << false << true << false;
        QTest::newRow("select, button shown") << 0 << true << false << false;
    }

    void itemActionsSuppressed()
    {
        QFETCH(int, tool);
        QFETCH(bool, shown);
        QFETCH(bool, checked);
        QFETCH(bool, suppressed);
        // The button is brought into its state first and the tool is chosen last, so the answer is
        // read after both inputs are in place. The tool bar and the scene host are then asked
        // separately and have to agree.
        tools()->setNoActionChecked(checked);
        if (shown)
            tools()->showNoActionButton();
        else
            tools()->hideNoActionButton();
        tools()->selectTool(tool);
        QCOMPARE(tools()->itemActionsSuppressed(), suppressed);
        QCOMPARE(zt::sceneHost()->itemActionsSuppressed(), suppressed);
    }

    // The fill tool warns until its box is ticked once; it never blocks.
    void fillToolWarnsUntilTicked()
    {
        QVERIFY(!zt::prefs().flag(zt::PrefSuppressWarningToolFill));
        {
            // The answerer has to exist before the tool is chosen, because the dialog is opened
            // and closed inside selectTool(): answered() is already 1 when the call returns. This
            // first answer accepts without ticking the box, so the preference stays off and the
            // next choice warns again.
            ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
            tools()->selectTool(7);
            QCOMPARE(answer.answered(), 1);
            QCOMPARE(answer.titles().value(0), QStringLiteral("Upozornění"));
        }
        QCOMPARE(tools()->currentTool(), 7);
        QVERIFY(!zt::prefs().flag(zt::PrefSuppressWarningToolFill));
        {
            // Ticks every check box in the dialog before accepting it, so that this answer is the
            // one that sets the preference.
            ModalAnswerer answer([](QWidget *modal) {
                for (QCheckBox *box : modal->findChildren<QCheckBox *>())
                    box->setChecked(true);
                static_cast<QDialog *>(modal)->accept();
            });
            // Leaves the fill tool first, so that choosing it again is a real change of tool.
            tools()->selectTool(0);
            tools()->selectTool(7);
            QCOMPARE(answer.answered(), 1);
        }
        QVERIFY(zt::prefs().flag(zt::PrefSuppressWarningToolFill));
        // Without a callback this one does not answer for the test but counts dialogs that nobody
        // expected. After the box was ticked, the count has to stay at 0.
        ModalAnswerer none(nullptr, 500);
        tools()->selectTool(0);
        tools()->selectTool(7);
        QCOMPARE(none.unexpected(), 0);
    }

    // Each group of tools keeps its own width; other tools share one.
    void widthsPerToolGroup()
    {
        // The widths differ from group to group so that a mix-up shows. Tool 3 gets 5 and tool 9
        // still starts at 16; after tool 9 gets 20, each finds its own value again. Tool 1 starts
        // at 8, and the 3 given to it is met again under tool 13, because those two share a width.
        tools()->selectTool(3);
        colours()->setPenWidth(5);
        tools()->selectTool(9);
        QCOMPARE(colours()->penWidth(), 16);
        colours()->setPenWidth(20);
        tools()->selectTool(3);
        QCOMPARE(colours()->penWidth(), 5);
        tools()->selectTool(9);
        QCOMPARE(colours()->penWidth(), 20);
        tools()->selectTool(1);
        QCOMPARE(colours()->penWidth(), 8);
        colours()->setPenWidth(3);
        tools()->selectTool(13);
        QCOMPARE(colours()->penWidth(), 3);
        QCOMPARE(colours()->penWidthSlider()->toolTip(), QStringLiteral("Síla tahu 3px"));
        // Zero is raised to 1, the smallest width the tool bar keeps.
        colours()->setPenWidth(0);
        QCOMPARE(colours()->penWidth(), 1);
    }

    // Tool 10 has its own colour with a fixed alpha of 112. Opaque red chosen under it becomes
    // (255, 0, 0, 112), while the ordinary pen of tool 3 gets the same red fully opaque. Coming
    // back to tool 10 brings yellow again, so a colour chosen for the highlighter does not last
    // beyond a change of tool.
    void highlighterColour()
    {
        tools()->selectTool(10);
        QCOMPARE(colours()->penColor(), QColor(255, 255, 0, 112));
        colours()->setPenColor(Qt::red);
        QCOMPARE(colours()->penColor(), QColor(255, 0, 0, 112));
        tools()->selectTool(3);
        QCOMPARE(colours()->penColor(), QColor(Qt::red));
        tools()->selectTool(10);
        QCOMPARE(colours()->penColor(), QColor(255, 255, 0, 112));
    }

    // The fill tool keeps the brush; its colours are not the drawing brush.
    void fillColourIsNotTheDrawingBrush()
    {
        // Setting this beforehand keeps the warning from opening when tool 7 is chosen, as no
        // answerer waits in this test.
        zt::prefs().setFlag(zt::PrefSuppressWarningToolFill, true);
        colours()->setBrushColor(Qt::blue);
        // On entering, the fill tool takes over the drawing brush, blue. Green chosen under it
        // stays with the fill tool, and tool 1 finds blue again. Without this separation, each use
        // of the fill tool would change the filling of the next shape drawn.
        tools()->selectTool(7);
        QCOMPARE(colours()->brushColor(), QColor(Qt::blue));
        colours()->setBrushColor(Qt::green);
        QCOMPARE(colours()->brushColor(), QColor(Qt::green));
        tools()->selectTool(1);
        QCOMPARE(colours()->brushColor(), QColor(Qt::blue));
    }

    // Palette cells: the left button to the chooser's selected side, another
    // button to the other; the no-colour cell is transparent black.
    void paletteSides()
    {
        // The pen side is the selected one at the start, so the left button gives the pen and the
        // right one the brush. Once the brush side is selected the same two buttons change places:
        // yellow by the left button goes to the brush, and the right one reaches the pen.
        colours()->slot_colorSelected(Qt::red, Qt::LeftButton);
        colours()->slot_colorSelected(Qt::cyan, Qt::RightButton);
        QCOMPARE(colours()->penColor(), QColor(Qt::red));
        QCOMPARE(colours()->brushColor(), QColor(Qt::cyan));
        colours()->slot_selBrushColor_clicked();
        colours()->slot_colorSelected(Qt::yellow, Qt::LeftButton);
        // A default-made QColor is invalid. It has to arrive as the valid colour (0, 0, 0, 0), so
        // that code reading the pen colour afterwards never meets an invalid one.
        colours()->slot_colorSelected(QColor(), Qt::RightButton);
        QCOMPARE(colours()->brushColor(), QColor(Qt::yellow));
        QCOMPARE(colours()->penColor(), QColor(0, 0, 0, 0));
        // The dropper reaches the same place through the scene host.
        zt::sceneHost()->setPenColor(Qt::magenta);
        // The brush changes although the call is named setPenColor(), because the host hands the
        // colour to the selected side and the brush side is still selected from above.
        QCOMPARE(colours()->brushColor(), QColor(Qt::magenta));
        QCOMPARE(zt::sceneHost()->brushColor(), QColor(Qt::magenta));
        // The dropper's press keeps its button: with the brush side selected
        // the right button gives the pen, the left one the brush.
        zt::sceneHost()->takePickedColor(Qt::darkGreen, Qt::RightButton);
        zt::sceneHost()->takePickedColor(Qt::darkBlue, Qt::LeftButton);
        QCOMPARE(colours()->penColor(), QColor(Qt::darkGreen));
        QCOMPARE(colours()->brushColor(), QColor(Qt::darkBlue));
        // With the pen side selected again, the right button once more means the brush. The pen
        // has to keep the dark green from before, which shows that only one side is touched by
        // each pick.
        colours()->slot_selPenColor_clicked();
        zt::sceneHost()->takePickedColor(Qt::darkRed, Qt::RightButton);
        QCOMPARE(colours()->brushColor(), QColor(Qt::darkRed));
        QCOMPARE(colours()->penColor(), QColor(Qt::darkGreen));
    }

    // A colour or width chosen with items selected goes into them and their
    // rows; another user's rectangle shows the new look but keeps its row.
    void selectionTakesColoursAndWidth()
    {
        int own = -1;
        int foreign = -1;
        QString path = graphicstoolbarDocument(&own, &foreign);
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        zt::ScrivoScene *scene = zt::test::pageScene(window.get());
        QAbstractGraphicsShapeItem *mine = graphicstoolbarShape(zt::currentDocument(), scene, own);
        QAbstractGraphicsShapeItem *theirs = graphicstoolbarShape(zt::currentDocument(), scene, foreign);
        QVERIFY(mine && theirs);
        mine->setSelected(true);
        theirs->setSelected(true);

        // The answerer is held by pointer so that it can be ended before the change of tool
        // further down. It repeats because each of the three changes below may be refused for the
        // other user's rectangle. The test asks only for at least one dialog and leaves open how
        // many there are.
        auto answer = std::make_unique<ModalAnswerer>([](QWidget *modal) {
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->accept();
        });
        answer->setRepeat(true);
        colours()->setPenColor(QColor(200, 0, 0));
        colours()->setBrushColor(QColor(0, 0, 200));
        colours()->setPenWidth(6);

        // The expected text is made with colorToText(), so the check follows the program's own way
        // of writing colours. The refused row below is compared with the fixture's literal text
        // instead, because nothing may have rewritten it.
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_color"), own), zt::colorToText(QColor(200, 0, 0)));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("brush_color"), own), zt::colorToText(QColor(0, 0, 200)));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_width"), own), QStringLiteral("6"));
        QCOMPARE(mine->pen().color(), QColor(200, 0, 0));
        QCOMPARE(mine->pen().widthF(), 6.0);
        QCOMPARE(mine->brush().color(), QColor(0, 0, 200));

        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_color"), foreign), QStringLiteral("#ff000000"));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("brush_color"), foreign), QStringLiteral("#ff00ff00"));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_width"), foreign), QStringLiteral("2"));
        // Another user's item shows the new look; its row is refused.
        QCOMPARE(theirs->pen().color(), QColor(200, 0, 0));
        QCOMPARE(theirs->pen().widthF(), 6.0);
        QCOMPARE(theirs->brush().color(), QColor(0, 0, 200));
        QVERIFY(answer->answered() >= 1);

        // A tool change restores the tool's width without touching the selection.
        answer.reset();
        // The selection is still in place when the tool bar switches to the width kept for tool 3.
        // That switch must not count as a choice by the user, or merely picking a tool would
        // overwrite the 6 just stored.
        tools()->selectTool(3);
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_width"), own), QStringLiteral("6"));
    }

    // A shape drawn without outline stays without one under a new pen colour,
    // and its row still takes the colour for when an outline is given.
    void shapeWithoutOutlineKeepsNone()
    {
        int own = -1;
        int foreign = -1;
        QVERIFY(zt::test::openFile(window.get(), graphicstoolbarDocument(&own, &foreign), [] {
            zt::OpenFileOptions options;
            options.quiet = true;
            return options;
        }()));
        QAbstractGraphicsShapeItem *shape =
            graphicstoolbarShape(zt::currentDocument(), zt::test::pageScene(window.get()), own);
        QVERIFY(shape);
        // Only the item's pen is changed; the row is left as the fixture wrote it. A QPen built
        // afresh from a colour has a solid line, so an outline would appear here if the new colour
        // replaced the whole pen instead of being set in the existing one.
        shape->setPen(Qt::NoPen);
        shape->setSelected(true);
        colours()->setPenColor(QColor(0, 120, 0));
        QCOMPARE(shape->pen().style(), Qt::NoPen);
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_color"), own), zt::colorToText(QColor(0, 120, 0)));
    }

    // The colour bars recolour a selected pad: the brush its background (the
    // writing stays), the pen its frame, both written to the row. Another
    // user's pad shows the new colours but keeps its row.
    void padsTakeTheColourBars()
    {
        QString path = TestEnv::freshDir(QStringLiteral("pads")) + QStringLiteral("/psani.zt");
        QList<int> ids;
        {
            // The block limits the life of this document, so that it is closed before the window
            // opens the same path.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Psaní");
            ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            for (const QString &author : {QString(), QStringLiteral("petr")}) {
                q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                         "pen_color, pen_width, created_by) values(?, 'ocr', ?, 50, 200, 120, 70, "
                                         "'#ffffffff', '#ff000000', 2, ?)"));
                q.addBindValue(document.actPageId());
                // The list still holds only the earlier pads at this point, so its size is 0 and
                // then 1, and the left edges are 40 and 300. At a width of 200 the pads cover 40
                // to 240 and 300 to 500. The order also fixes the meaning of the ids: the first is
                // nobody's, the second belongs to the other user.
                q.addBindValue(40 + 260 * ids.size());
                q.addBindValue(author);
                QVERIFY(q.exec());
                ids << q.lastInsertId().toInt();
            }
            document.commit();
        }
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        auto *mine = dynamic_cast<zt::OCRItem *>(zt::test::pageScene(window.get())->itemById(ids[0]));
        auto *theirs = dynamic_cast<zt::OCRItem *>(zt::test::pageScene(window.get())->itemById(ids[1]));
        QVERIFY(mine && theirs && mine->writingImage());
        // A stroke of the pupil's in the writing.
        auto *writing = const_cast<QImage *>(mine->writingImage());
        // The two points lie in the same row, ten pixels apart: one is inked black, the other is
        // left as paper. Together they tell a change of background from a repainting of the whole
        // image.
        const QPoint inked(writing->width() / 2, writing->height() / 2);
        writing->setPixel(inked, qRgb(0, 0, 0));
        const QPoint paper(writing->width() / 2 + 10, writing->height() / 2);
        QCOMPARE(writing->pixel(paper), qRgb(255, 255, 255));
        mine->setSelected(true);
        theirs->setSelected(true);

        ModalAnswerer answer([](QWidget *modal) {
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->accept();
        });
        answer.setRepeat(true);
        colours()->setBrushColor(QColor(0, 0, 255));
        colours()->setPenColor(QColor(200, 0, 0));

        QCOMPARE(graphicstoolbarStored(QStringLiteral("brush_color"), ids[0]), zt::colorToText(QColor(0, 0, 255)));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_color"), ids[0]), zt::colorToText(QColor(200, 0, 0)));
        QCOMPARE(mine->brushColour(), QColor(0, 0, 255));
        QCOMPARE(mine->penColour(), QColor(200, 0, 0));
        // The paper pixel goes from white to blue while the inked one stays black. A plain fill
        // would turn both blue, and a background kept only as a setting would leave the paper
        // white.
        QCOMPARE(mine->writingImage()->pixel(paper), qRgb(0, 0, 255));
        QCOMPARE(mine->writingImage()->pixel(inked), qRgb(0, 0, 0));

        QCOMPARE(graphicstoolbarStored(QStringLiteral("brush_color"), ids[1]), QStringLiteral("#ffffffff"));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_color"), ids[1]), QStringLiteral("#ff000000"));
        // Another user's pad shows the new colours; its row is refused.
        QCOMPARE(theirs->brushColour(), QColor(0, 0, 255));
        QCOMPARE(theirs->penColour(), QColor(200, 0, 0));
        QVERIFY(answer.answered() >= 1);
    }

    // The colour bars reach an answer field (brush: its background, pen: its
    // text) and a point (pen: its cross), on the page and in their rows; a
    // width leaves both alone.
    void fieldsAndPointsTakeTheColourBars()
    {
        QString path = TestEnv::freshDir(QStringLiteral("fields")) + QStringLiteral("/pole.zt");
        int field = -1;
        int point = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Pole");
            ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            // The values to bind are the page, type, left edge, width and height, in that order.
            // One statement can therefore make both the field of 200 by 30 at 40 and the point of
            // 9 by 9 at 400.
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                     "pen_color, pen_width) values(?, ?, ?, 50, ?, ?, 70, '#ffffffff', '#ff000000', 2)"));
            q.addBindValue(document.actPageId());
            q.addBindValue(QStringLiteral("textfield"));
            q.addBindValue(40);
            q.addBindValue(200);
            q.addBindValue(30);
            QVERIFY(q.exec());
            field = q.lastInsertId().toInt();
            // Binding starts at the first placeholder again after exec(), so the page id has to be
            // given once more as well.
            q.addBindValue(document.actPageId());
            q.addBindValue(QStringLiteral("point"));
            q.addBindValue(400);
            q.addBindValue(9);
            q.addBindValue(9);
            QVERIFY(q.exec());
            point = q.lastInsertId().toInt();
            document.commit();
        }
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        zt::ScrivoScene *scene = zt::test::pageScene(window.get());
        auto *fieldItem = dynamic_cast<zt::TextFieldItem *>(scene->itemById(field));
        auto *pointItem = dynamic_cast<zt::PointItem *>(scene->itemById(point));
        QVERIFY(fieldItem && pointItem);
        fieldItem->setSelected(true);
        pointItem->setSelected(true);
        // setSelected() does nothing, and says nothing, on an item that cannot be selected.
        // Checking here keeps such a case from looking like a fault of the colour bars further
        // down.
        QVERIFY(fieldItem->isSelected() && pointItem->isSelected());

        colours()->setBrushColor(QColor(0, 0, 255));
        colours()->setPenColor(QColor(200, 0, 0));
        colours()->setPenWidth(6);

        QCOMPARE(graphicstoolbarStored(QStringLiteral("brush_color"), field), zt::colorToText(QColor(0, 0, 255)));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_color"), field), zt::colorToText(QColor(200, 0, 0)));
        // Base is the palette role of a line edit's background and Text that of its writing, so
        // these two checks show the brush and the pen arriving at the widget itself and not only
        // in the row.
        QCOMPARE(fieldItem->lineEdit()->palette().color(QPalette::Base), QColor(0, 0, 255));
        QCOMPARE(fieldItem->lineEdit()->palette().color(QPalette::Text), QColor(200, 0, 0));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_color"), point), zt::colorToText(QColor(200, 0, 0)));
        QCOMPARE(pointItem->color(), QColor(200, 0, 0));
        // A point has no fill and neither has a pen width of its own.
        QCOMPARE(graphicstoolbarStored(QStringLiteral("brush_color"), point), QStringLiteral("#ffffffff"));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_width"), field), QStringLiteral("2"));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_width"), point), QStringLiteral("2"));
    }

    // What the colour tool bar keeps for the next start of the program: the
    // widths; the colours start black and grey again.
    void widthsOutliveTheWindow()
    {
        // The width is set under tool 9, and tool 0 is chosen before the colours are changed, so
        // that what is kept at the end is the tool's remembered width and not just the one in use.
        tools()->selectTool(9);
        colours()->setPenWidth(21);
        tools()->selectTool(0);
        colours()->setPenColor(QColor(255, 0, 0));
        colours()->setBrushColor(QColor(10, 20, 30));
        zt::test::releaseResources(window.get());
        window.reset();
        // Read after the old window is gone and before the next one exists, so the value can only
        // have been written while the old window was in use or being closed.
        QCOMPARE(zt::settings()->value(QStringLiteral("penWidthEraser")).toInt(), 21);

        // init() does not run in the middle of a test, so the settings are still filled and this
        // window starts as the program would on its next run. The black and grey expected below
        // differ from the colours set before, which shows that those were not kept.
        window = zt::test::makeWindow();
        QCOMPARE(colours()->penColor(), QColor(Qt::black));
        QCOMPARE(colours()->brushColor(), QColor(Qt::gray));
        tools()->selectTool(9);
        QCOMPARE(colours()->penWidth(), 21);
    }

    // The rows stand on both sides of a step. Sizes 64 and 128 give a frame exactly as high as the
    // tool size, while 63 gives 32, half of what 64 gives. The slider is 3 less than the frame
    // both ways, as in 280 by 64 against 277 by 61.
    void penWidthPopup_data()
    {
        QTest::addColumn<int>("toolsSize");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("slider");
        QTest::newRow("63") << 63 << QSize(140, 32) << QSize(137, 29);
        QTest::newRow("64") << 64 << QSize(280, 64) << QSize(277, 61);
        QTest::newRow("128") << 128 << QSize(560, 128) << QSize(557, 125);
    }

    void penWidthPopup()
    {
        QFETCH(int, toolsSize);
        QFETCH(QSize, frame);
        QFETCH(QSize, slider);
        // The size has to be set before the slot runs, because the pop-up takes its measurements
        // when it is made.
        zt::prefs().tabletToolsSize = toolsSize;
        colours()->setPenWidth(11);
        QVERIFY(zt::test::invokeSlot(window.get(), "slot_selPenWidth_triggered"));
        auto *popup = qobject_cast<zt::PenWidthSlider *>(zt::test::penWidthPopup(window.get()));
        QVERIFY(popup);
        // Equal minimum and maximum sizes make the frame a fixed size, so both have to be checked.
        QCOMPARE(popup->minimumSize(), frame);
        QCOMPARE(popup->maximumSize(), frame);
        QCOMPARE(popup->slider()->maximumSize(), slider);
        QCOMPARE(popup->slider()->value(), 11);
        QCOMPARE(popup->slider()->maximum(), 22);
        QCOMPARE(popup->toolTip(), QStringLiteral("Síla tahu 11px"));
        // Moving the slider changes the tool bar's width at once, with no confirming step. The
        // pop-up thus works both ways: it opened with the tool bar's 11 and now hands back 4.
        popup->slider()->setValue(4);
        QCOMPARE(colours()->penWidth(), 4);
        delete popup;
    }

    // The geometry tool bar is made once with its 13 entries and reused.
    void geometryModeToolBar()
    {
        // The bar does not exist until the mode is first switched on, so code asking for it
        // earlier has to expect null.
        QVERIFY(!zt::test::geomToolBar(window.get()));
        QCOMPARE(zt::test::geomPenStyle(window.get()), 1);
        zt::test::form(window.get())->actionGeomMode->trigger();
        zt::GeomToolBar *bar = zt::test::geomToolBar(window.get());
        QVERIFY(bar);
        QVERIFY(zt::test::isGeomMode(window.get()) && zt::sceneHost()->isGeomMode());
        QVERIFY(bar->isVisible());
        // 13 entries, two of them separators, then the style box and the close button.
        QCOMPARE(bar->actions().size(), 15);
        // This is the very action the graphics tool bar keeps for tool 14 and not a copy, so its
        // checked state cannot differ between the two places.
        QCOMPARE(bar->actions().at(0), tools()->toolAction(14));
        QVERIFY(bar->actions().at(5)->isSeparator());
        // Index 2 of the box stands for pen style 3, which is Qt::DotLine. The window keeps the
        // number and the scene host gives the Qt value, and both have to follow the box.
        bar->penStyleCombo()->setCurrentIndex(2);
        QCOMPARE(zt::test::geomPenStyle(window.get()), 3);
        QCOMPARE(zt::sceneHost()->geomPenStyle(), Qt::DotLine);
        bar->closeButton()->click();
        // Lets anything the click left in the event queue run before the state is read.
        QCoreApplication::processEvents();
        QVERIFY(!zt::test::isGeomMode(window.get()));
        QVERIFY(!bar->isVisible());
        // Closing the bar also puts the pen style back to 1, the solid line, so a dotted style
        // does not carry over into drawing outside the mode.
        QCOMPARE(zt::test::geomPenStyle(window.get()), 1);
        zt::test::form(window.get())->actionGeomMode->trigger();
        // Compares pointers: the second switch-on has to bring back the same bar and not build
        // another.
        QCOMPARE(zt::test::geomToolBar(window.get()), bar);
    }

    // Over the geometry tool bar the closed shapes are drawn unfilled.
    void geometryToolsDrawUnfilled()
    {
        colours()->setBrushColor(Qt::blue);
        // Stands in for the mouse being over the geometry tool bar, and is set before the tool is
        // chosen. Tool 1 then gets a transparent brush while tool 5 still has blue, so the colour
        // the user chose is only hidden for some tools and not lost.
        zt::geomToolBarHovered = true;
        tools()->selectTool(1);
        QCOMPARE(colours()->brushColor(), QColor(0, 0, 0, 0));
        tools()->selectTool(5);
        QCOMPARE(colours()->brushColor(), QColor(Qt::blue));
        // The flag does not belong to the window and would survive cleanup(), so it is put back
        // here. Tool 4 then shows that the ordinary brush applies again.
        zt::geomToolBarHovered = false;
        tools()->selectTool(4);
        QCOMPARE(colours()->brushColor(), QColor(Qt::blue));
    }

    void styleAndLayerOfTheSelection()
    {
        int own = -1;
        int foreign = -1;
        QString path = graphicstoolbarDocument(&own, &foreign);
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        zt::ScrivoScene *scene = zt::test::pageScene(window.get());
        graphicstoolbarShape(nullptr, scene, own)->setSelected(true);
        graphicstoolbarShape(nullptr, scene, foreign)->setSelected(true);
        {
            ModalAnswerer refusal([](QWidget *modal) {
                if (auto *d = qobject_cast<QDialog *>(modal))
                    d->accept();
            });
            refusal.setRepeat(true);
            // Called straight on the scene, so the geometry tool bar need not have been made. With
            // one refused item among the two selected, exactly one dialog is expected.
            zt::GeomToolBar::applyPenStyleTo(scene, 3);
            QCOMPARE(refusal.answered(), 1);
        }
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_style"), own), QStringLiteral("3"));
        QCOMPARE(graphicstoolbarShape(nullptr, scene, own)->pen().style(), Qt::DotLine);
        // Another user's rectangle shows the style; its row keeps its own.
        QCOMPARE(graphicstoolbarShape(nullptr, scene, foreign)->pen().style(), Qt::DotLine);
        QCOMPARE(graphicstoolbarStored(QStringLiteral("pen_style"), foreign), QStringLiteral("1"));
        // Only the session's own rectangle stays selected for the layer command, so no refusal can
        // get in the way of the input dialog, and the other row has to keep its 65.
        graphicstoolbarShape(nullptr, scene, foreign)->setSelected(false);

        // A failed QVERIFY inside the lambda leaves only the lambda, not the test. In that case
        // the dialog is not accepted here, and the checks after the slot call have to report the
        // failure.
        ModalAnswerer layer([](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Změna vrstvy"));
            dialog->setIntValue(42);
            dialog->accept();
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionChangeLayer_triggered"));
        QCOMPARE(layer.answered(), 1);
        QCOMPARE(graphicstoolbarStored(QStringLiteral("layer"), own), QStringLiteral("42"));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("layer"), foreign), QStringLiteral("65"));
    }

    // A selected group takes the new layer in its own row; its members keep
    // theirs, and the page shows the group at the new stacking.
    void layerOfASelectedGroup()
    {
        int first = -1;
        int second = -1;
        QString path = graphicstoolbarDocument(&first, &second);
        int groupId = -1;
        {
            // The file is changed through a connection with its own name, before the window opens
            // it, so it does not get mixed up with the connection the program uses. The block
            // matters as well: the database and query objects have to be gone before
            // removeDatabase(), or Qt warns that the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("groupfixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("insert into item_groups(name, layer, hidden, created_by) "
                                          "values('Dvojice', 65, 0, '')")));
            groupId = q.lastInsertId().toInt();
            // Clearing the author makes the second rectangle the session's own too. Otherwise the
            // group would hold another user's item, and this test would be about refusal as well
            // as about layers.
            q.prepare(QStringLiteral("update items set group_id = ?, created_by = '' where id in (?, ?)"));
            q.addBindValue(groupId);
            q.addBindValue(first);
            q.addBindValue(second);
            QVERIFY(q.exec());
            // Releases the statement so that the connection can be closed with nothing still
            // active on it.
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("groupfixture"));
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        zt::ScrivoScene *scene = zt::test::pageScene(window.get());
        zt::ItemGroup *group = nullptr;
        // The fixture makes a single group, so it does not matter that this loop keeps the last
        // one it meets.
        for (QGraphicsItem *item : scene->items()) {
            if (auto *g = dynamic_cast<zt::ItemGroup *>(item))
                group = g;
        }
        QVERIFY(group);
        group->setSelected(true);

        ModalAnswerer layer([](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            QVERIFY(dialog);
            dialog->setIntValue(7);
            dialog->accept();
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionChangeLayer_triggered"));
        QCOMPARE(layer.answered(), 1);
        // The group's layer is in item_groups, which graphicstoolbarStored() does not read, so it
        // is fetched by a query of its own. The members' rows below have to stay at 65 while the
        // group goes to 7.
        QSqlQuery q(zt::currentDocument()->connection());
        q.prepare(QStringLiteral("select layer from item_groups where id = ?"));
        q.addBindValue(groupId);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toInt(), 7);
        QCOMPARE(graphicstoolbarStored(QStringLiteral("layer"), first), QStringLiteral("65"));
        QCOMPARE(graphicstoolbarStored(QStringLiteral("layer"), second), QStringLiteral("65"));
        // The page was shown again: the group on it stands at layer 7.
        zt::ItemGroup *shown = nullptr;
        // The scene and the group are looked up again because the pointer found earlier may not
        // outlive the page being shown anew. The new item's z value has to equal the stored layer,
        // 7.
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items()) {
            if (auto *g = dynamic_cast<zt::ItemGroup *>(item))
                shown = g;
        }
        QVERIFY(shown);
        QCOMPARE(shown->zValue(), 7.0);
    }
    // The colour pop-ups of the tablet tool box give their colour to the
    // colour tool bar.
    void colourPopups()
    {
        QVERIFY(zt::test::invokeSlot(window.get(), "slot_selBrushColor_triggered"));
        zt::ScrollBoxColPalMW *popup = nullptr;
        // The pop-up is a top-level window and is found by its type among all those of the
        // application.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<zt::ScrollBoxColPalMW *>(w))
                popup = p;
        }
        QVERIFY(popup);
        // Sends the signal that a click on a colour would give. The colour has to reach the brush
        // although the pen side is the selected one, because the slot that opened the pop-up
        // decides the side, and the pen stays black.
        emit popup->colorSelected(QColor(1, 2, 3));
        QCOMPARE(colours()->brushColor(), QColor(1, 2, 3));
        QCOMPARE(colours()->penColor(), QColor(Qt::black));
        // Removed here because the search above covers the whole application, and a pop-up left
        // open could be found in place of a later one.
        delete popup;
    }

    // The menu bar as a touch list: the visible menus, a sub-menu with
    // "Zpět", and closing without a command.
    void floatingMainMenu()
    {
        // Both lists are filled inside the callback while the dialog is open and are checked only
        // after it has closed, so a failed comparison cannot leave the dialog standing.
        QStringList top;
        QStringList inFile;
        ModalAnswerer answer([&](QWidget *modal) {
            auto *menu = modal->findChild<zt::FloatMainMenu *>();
            QVERIFY(menu);
            QCOMPARE(modal->windowTitle(), QStringLiteral("Hlavní menu"));
            zt::FloatMainMenuModel *model = menu->menuModel();
            for (int r = 0; r < model->rowCount(); ++r)
                top << model->data(model->index(r)).toString();
            // Opening the first menu replaces the rows of the same model, so the row count is read
            // again for the second list. The way back appears only at this level, as the first
            // row, with at least one entry of the menu after it.
            model->on_itemClicked(model->index(0));
            for (int r = 0; r < model->rowCount(); ++r)
                inFile << model->data(model->index(r)).toString();
            static_cast<QDialog *>(modal)->reject();
        });
        zt::test::panels(window.get()).showFloatMainMenu();
        QCOMPARE(answer.answered(), 1);
        QVERIFY(top.contains(QStringLiteral("Soubor")));
        QVERIFY(!top.contains(QStringLiteral("Zpět")));
        QCOMPARE(inFile.value(0), QStringLiteral("Zpět"));
        QVERIFY(inFile.size() > 1);
    }
};

ZT_TEST_MAIN(TestGraphicsToolBar)
#include "tst_graphicstoolbar.moc"
