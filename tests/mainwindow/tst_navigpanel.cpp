// The navigation panel at the bottom of the window: its two layouts and their
// button sizes, the width, floating and screen rules, the zoom panel with its
// area buttons, the panel-free mode, quitting, the media popup's press-twice
// rule and the slide-show controls.

#include "common/widgets/mypushbutton.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "common/dialogs/customwindow.h"
#include "common/widgets/qlabeldotdotdot.h"
#include "dialogs/lists/contentmanager.h"
#include "dialogs/lists/contentmanagerrow.h"
#include "dialogs/lists/showcatlist.h"
#include "dialogs/lists/showchaplist.h"
#include "dialogs/lists/showgrouplist.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/lists/showmedialisttv.h"
#include "common/paths/itemmediafiles.h"
#include "net/media/netutils.h"
#include "net/media/netutilshost.h"
#include "mainwindow/navigation/mediaquicksel.h"
#include <QScreen>
#include "mainwindow/navigation/navigpanel.h"
#include "dialogs/lists/showexclist.h"
#include "mainwindow/navigation/screenrule.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/albums/list.h"
#include "mainwindow/previews/albums/listmodel.h"
#include "mainwindow/previews/media/preview.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/previews/slideshow/instance.h"
#include "mainwindow/mediafixture.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/scenehost.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTableView>
#include <QTreeWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolBar>
#include <QtTest>
#include <memory>

using zt::NavigPanel;
using zt::NavigScreenDecision;
using zt::NavigScreenState;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A document of two pages in its own folder, with an associated document
// named when assoc is not empty; the path of the .zt file.
QString navigpanelDocument(const QString &assoc = QString(), const QImage &indexPicture = QImage())
{
    const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
    const QString path = folder + QStringLiteral("/navig.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Navig");
    record.assocZtFile = assoc;
    {
        // The braces close the document before the path is returned, so the window opens a
        // finished file that nothing else holds open.
        zt::ScrivoFile document(path, record);
        // A new document has its first page already; this adds the second one after it.
        document.insertPageAfter(1);
        document.commit();
    }
    // The picture lies beside the document as index.png, where the title button looks for it.
    // Without a picture the file is not written.
    if (!indexPicture.isNull())
        indexPicture.save(folder + QStringLiteral("/index.png"));
    return path;
}

// Reads the middle pixel of the icon at the size the button shows it, enough for a picture of one
// colour. A button without an icon gives an invalid colour, which equals no real one.
QColor navigpanelIconColour(const QPushButton *button)
{
    const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
    return picture.isNull() ? QColor() : picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// Both icons are rendered at the button's own icon size and compared as images, because two QIcon
// objects cannot be compared directly.
bool navigpanelSameIcon(const QPushButton *button, const QString &resource)
{
    const QSize size = button->iconSize();
    return button->icon().pixmap(size).toImage() == QIcon(resource).pixmap(size).toImage();
}

} // namespace

// Tests set their preferences first and then call makeWindow(), because the panel picks its layout
// while the window is built; init() therefore makes no window. Documents come from
// navigpanelDocument() for plain pages or from mediafixture where items, chapters and pictures are
// needed. Buttons are found by object name and pressed with real mouse events. What runs modally
// is answered by a ModalAnswerer or a timer set up before the press, since the press does not
// return until the modal window has closed.
class TestNavigPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // Searches the whole window, so buttons of the zoom panel are found too. A missing name gives
    // null and a warning with the name, which tells more than the failed check that follows.
    template <typename T = QPushButton> T *button(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no button %s", name);
        return found;
    }
    // For widgets that are not push buttons, such as the page strips; gives null without a
    // warning.
    QWidget *place(const char *name) const { return window->findChild<QWidget *>(QLatin1String(name)); }

    void makeWindow(int width = 1200)
    {
        // The old window is destroyed before the new one is built, so two main windows never exist
        // side by side in a test.
        window.reset();
        window = zt::test::makeWindow();
        window->resize(width, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Returns the result of opening instead of checking it, so that the caller's QVERIFY fails in
    // the test itself.
    bool openDocument(const QString &path)
    {
        QString opened = path;
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        return zt::test::openFile(window.get(), opened, options);
    }

    // A press on the button as a user gives it: press, then the click.
    void press(QPushButton *target) { QTest::mouseClick(target, Qt::LeftButton); }

private slots:
    void init()
    {
        // The settings are cleared before they are loaded, so a test that left the tablet mode on
        // does not change the layout of the next one.
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
    }

    void cleanup()
    {
        // The slide show is closed after the window, in case a failed test left one open.
        window.reset();
        zt::closeSlideShow();
    }

    // ---- construction and layout ----

    void layoutFollowsModeAndToolsSize_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("toolsSize");
        QTest::addColumn<bool>("closeButton");
        // The expected side of a square button in pixels; the next column is the side of the icon
        // inside it.
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("quitShown");
        QTest::newRow("normal") << false << 64 << false << 30 << 24 << false;
        // The close button preference alone brings the quit button into the normal layout; the
        // tablet layout shows it without that.
        QTest::newRow("normal with close button") << false << 64 << true << 30 << 24 << true;
        QTest::newRow("tablet 127") << true << 127 << false << 48 << 40 << true;
        // 127 and 128 are the two sides of the switch to large buttons: one step in the tools size
        // takes the button from 48 to 112 pixels.
        QTest::newRow("tablet 128") << true << 128 << false << 112 << 104 << true;
    }

    void layoutFollowsModeAndToolsSize()
    {
        QFETCH(bool, tablet);
        QFETCH(int, toolsSize);
        QFETCH(bool, closeButton);
        QFETCH(int, side);
        QFETCH(int, icon);
        QFETCH(bool, quitShown);
        // The preferences have to be in place before makeWindow(), which builds the panel from
        // them.
        zt::prefs().setFlag(zt::PrefTabletOpt, tablet);
        zt::prefs().setFlag(zt::PrefCloseWinBut, closeButton);
        zt::prefs().tabletToolsSize = toolsSize;
        // Wide enough for the one row of large buttons.
        makeWindow(qMax(1200, side * 24));

        QPushButton *undo = button("undoBtn");
        QVERIFY(undo);
        QCOMPARE(undo->size(), QSize(side, side));
        QCOMPARE(undo->iconSize(), QSize(icon, icon));
        QVERIFY(undo->isFlat());
        QCOMPARE(undo->toolTip(), QStringLiteral("Krok zpět"));
        // Shown in the panel (a row wider than the window overflows the tool bar).
        QCOMPARE(!button("quitApp")->isHidden(), quitShown);
        QCOMPARE(button("quitApp")->toolTip(), QStringLiteral("Ukončit aplikaci"));
        // With large buttons the tool bar is fixed at a height of 127, with the smallest and
        // largest height equal, so it neither shrinks nor grows around buttons of 112.
        if (toolsSize > 127) {
            QCOMPARE(zt::test::form(window.get())->navigPanel->minimumHeight(), 127);
            QCOMPARE(zt::test::form(window.get())->navigPanel->maximumHeight(), 127);
            QCOMPARE(zt::test::form(window.get())->navigPanel->iconSize(), QSize(104, 104));
        }
        // Buttons of the one mode only.
        for (const char *name : {"titleList", "minimizeApp", "showMainMenu", "showGrTools", "showPreviews"})
            QVERIFY2(button(name)->isHidden() == !tablet, name);
        // These belong to the normal layout and must be hidden in the tablet one, the reverse of
        // the loop above.
        for (const char *name : {"showZoomPanel", "fullScreenBtn", "chapListBtn", "excListBtn", "imageListBtn",
                                 "videoListBtn", "addSubPageBtn"})
            QVERIFY2(button(name)->isHidden() == tablet, name);
        for (const char *name : {"pageScroll", "subPageScroll"})
            QVERIFY2(place(name)->isHidden() == tablet, name);
        // No document with an associated one is open, so its strip is hidden in either mode.
        QVERIFY(place("assocPageScroll")->isHidden());
        // Slide show, category and document switch buttons exist from the start in both layouts,
        // but wait for their occasion.
        for (const char *name : {"closeSlideShowBtn", "playSlideShowBtn", "prevSlideBtn", "nextSlideBtn",
                                 "cat1ListBtn", "cat2ListBtn", "switchZTFileBtn", "switchZTFileBtn2"})
            QVERIFY2(button(name)->isHidden(), name);
        QCOMPARE(button("mediaListBtn")->text(), tablet ? QStringLiteral(" Seznamy ^") : QStringLiteral("Ostatní  ^"));
        QCOMPARE(button("mediaListBtn")->height(), side);
        QVERIFY(qobject_cast<zt::MyPushButton *>(button("mediaListBtn")));

        // Two rows left of the strips, or one row.
        const int undoRow = undo->mapTo(window.get(), QPoint()).y();
        const int mediaRow = button("mediaListBtn")->mapTo(window.get(), QPoint()).y();
        // The tablet layout keeps all in one row, with help before undo. The normal one puts the
        // media button a row below undo and the page strip to the right of the buttons.
        if (tablet) {
            QCOMPARE(mediaRow, undoRow);
            QVERIFY(button("helpBtn")->x() < button("undoBtn")->x());
        } else {
            QVERIFY(mediaRow > undoRow);
            QVERIFY(button("undoBtn")->x() < button("showZoomPanel")->x());
            QVERIFY(place("pageScroll")->x() > button("helpBtn")->x());
        }
    }

    // Builds the panel on bare tool bars, without a document window, once as part of the normal
    // program and once as a separate document process. The second swaps the two strips' roles and
    // the labels of the switch buttons.
    void separateInstanceOrdersStripsAndSwitches()
    {
        QMainWindow host;
        // The host window owns both tool bars, and the two panels of the loop are built on them
        // one after the other; the first panel is destroyed at the end of its round.
        auto *navig = new QToolBar(&host);
        auto *quick = new QToolBar(&host);
        host.addToolBar(Qt::BottomToolBarArea, navig);
        host.addToolBar(Qt::BottomToolBarArea, quick);
        for (bool separate : {false, true}) {
            NavigPanel panel(navig, quick, nullptr, separate);
            host.resize(1200, 400);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            // The switch buttons are hidden by default, so they have to be shown before their
            // positions in the layout can be compared.
            panel.setDocumentSwitchVisible(true);
            QWidget *own = panel.panelWidget()->findChild<QWidget *>(QStringLiteral("pageScroll"));
            QWidget *assoc = panel.panelWidget()->findChild<QWidget *>(QStringLiteral("assocPageScroll"));
            auto *first = panel.panelWidget()->findChild<QPushButton *>(QStringLiteral("switchZTFileBtn"));
            auto *second = panel.panelWidget()->findChild<QPushButton *>(QStringLiteral("switchZTFileBtn2"));
            // In the separate process the other document's strip is there from the start;
            // otherwise it stays hidden until a document names an associated one.
            QCOMPARE(!assoc->isHidden(), separate);
            QCOMPARE(assoc->toolTip(), separate ? QStringLiteral("Procházení stránek Č")
                                                : QStringLiteral("Procházení stránek PS"));
            if (separate) {
                // The layout settles while events run, so the order of the two strips is waited
                // for.
                QTRY_VERIFY(own->y() < assoc->y());
                QCOMPARE(first->text(), QStringLiteral("UČ"));
                QCOMPARE(second->text(), QStringLiteral("PS"));
            } else {
                QCOMPARE(first->text(), QStringLiteral("PS"));
                QCOMPARE(second->text(), QStringLiteral("UČ"));
            }
            // The one labelled "PS" in the top row, "UČ" below it.
            QPushButton *ps = first->text() == QLatin1String("PS") ? first : second;
            // Which button carries which label depends on the process, so the rest of the round
            // goes by the label: "PS" is the first button in the normal process and the second one
            // in the separate process.
            QPushButton *uc = ps == first ? second : first;
            QVERIFY(ps->y() < uc->y());
            QCOMPARE(uc->toolTip(), QStringLiteral("Učebnice"));
            // Without a window to open the other document they do nothing.
            QVERIFY(!ps->isEnabled());
        }
    }

    void widthAndFloatingRules()
    {
        makeWindow();
        NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        QVERIFY(panel);
        // The slot is called with 900 while the window is really 1200 wide, so the reported width
        // decides and not the current geometry.
        panel->slot_windowResized(900);
        // 900 is the smallest width that keeps the four list buttons; at 899, below, they go and
        // the media button takes the short label.
        for (const char *name : {"chapListBtn", "excListBtn", "videoListBtn", "imageListBtn"})
            QVERIFY2(button(name)->isVisible(), name);
        QCOMPARE(button("mediaListBtn")->text(), QStringLiteral("Ostatní  ^"));
        // The window's own resize reports its width.
        window->resize(899, 700);
        // The resize reaches the panel as an event, so the first button is waited for; the others
        // change with it and are checked directly.
        QTRY_VERIFY(!button("chapListBtn")->isVisible());
        for (const char *name : {"excListBtn", "videoListBtn", "imageListBtn"})
            QVERIFY2(button(name)->isHidden(), name);
        QCOMPARE(button("mediaListBtn")->text(), QStringLiteral(" Seznamy ^"));

        // The slot is called by name through the meta-object with the value that a tool bar
        // reports when it starts or stops floating.
        QMetaObject::invokeMethod(panel, "slot_topLevelChanged", Q_ARG(bool, true));
        // A floating bar has no window width to fill, so both long strips are held to 300. Docked
        // again, the page strip gets a limit far beyond any window, while the subpage strip is
        // held to 150.
        QCOMPARE(place("pageScroll")->maximumWidth(), 300);
        QCOMPARE(place("assocPageScroll")->maximumWidth(), 300);
        QMetaObject::invokeMethod(panel, "slot_topLevelChanged", Q_ARG(bool, false));
        QCOMPARE(place("pageScroll")->maximumWidth(), 65000);
        QCOMPARE(place("subPageScroll")->maximumWidth(), 150);
    }

    void associatedDocumentShowsItsStripAndSwitches()
    {
        makeWindow();
        // The associated file is only named in the record and never created; the name is enough
        // for the strip and the switches to appear.
        QVERIFY(openDocument(navigpanelDocument(QStringLiteral("documents/ps.zt"))));
        QVERIFY(place("assocPageScroll")->isVisible());
        QVERIFY(button("switchZTFileBtn")->isVisible());
        // The second document names none, so what the first one brought up has to go again.
        QVERIFY(openDocument(navigpanelDocument()));
        QVERIFY(!place("assocPageScroll")->isVisible());
        QVERIFY(!button("switchZTFileBtn2")->isVisible());
    }

    void titleListTakesTheDocumentsIndexPicture()
    {
        makeWindow();
        // A picture of one colour lets a single pixel prove where the icon came from.
        QImage red(24, 24, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(openDocument(navigpanelDocument(QString(), red)));
        QCOMPARE(navigpanelIconColour(button("titleList")), QColor(Qt::red));
        // The document without a picture must bring the built-in icon back, not keep the one of
        // the document before.
        QVERIFY(openDocument(navigpanelDocument()));
        QVERIFY(navigpanelSameIcon(button("titleList"), QStringLiteral(":/panel/resources/images/zt_titles.png")));
    }

    // The button runs "Moje tituly..."; in a separate document process it
    // stays as it is and does nothing.
    void titleListRunsTheTitleIndex()
    {
        makeWindow();
        // The menu action that the title button triggers; the test counts its signal and not what
        // the command does.
        QAction *index = zt::test::form(window.get())->actionShowDocIndex;
        // The window's own command would run the title index modally; here only
        // the trigger counts.
        QObject::disconnect(index, nullptr, window.get(), nullptr);
        int triggered = 0;
        // Connected after the window's own connections were cut, so this counter is what the
        // trigger still reaches from here.
        connect(index, &QAction::triggered, this, [&triggered] { ++triggered; });
        QPushButton *titles = button("titleList");
        QVERIFY(titles->isEnabled());
        titles->click();
        QCOMPARE(triggered, 1);
        // A second panel on the same tool bars, made as in a separate document process. Its button
        // is enabled, but a click must leave the count at 1.
        NavigPanel separate(zt::test::form(window.get())->navigPanel, zt::test::form(window.get())->quickLaunchPanel,
                            nullptr, true);
        auto *other = separate.panelWidget()->findChild<QPushButton *>(QStringLiteral("titleList"));
        QVERIFY(other && other->isEnabled());
        other->click();
        QCOMPARE(triggered, 1);
    }

    // ---- the screen rule ----

    void screenRuleDecides_data()
    {
        // The first seven columns are the state before the decision, the last four the expected
        // result.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<int>("hintWidth");
        QTest::addColumn<int>("quickY");
        QTest::addColumn<bool>("floating");
        QTest::addColumn<bool>("dockShown");
        QTest::addColumn<bool>("dockHidden");
        QTest::addColumn<bool>("moved");
        // The two decisions travel as int, so the enums need no registration with the meta-type
        // system.
        QTest::addColumn<int>("dock");
        QTest::addColumn<int>("move");
        QTest::addColumn<bool>("dockHiddenAfter");
        QTest::addColumn<bool>("movedAfter");
        // Portrait means higher than wide. The bar in the test is 600 wide, and a wanted width
        // above that means it is cut: 900 is cut, 500 fits.
        const QRect portrait(0, 0, 800, 1280);
        const QRect landscape(0, 0, 1280, 800);
        // The navigation tool bar: 600 wide and 40 high at y 700.
        QTest::newRow("portrait, cut, shared line")
            << portrait << 900 << 700 << false << true << false << false << int(NavigScreenDecision::HideDock)
            << int(NavigScreenDecision::ToOwnLine) << true << true;
        // Nothing is cut, so even in portrait the dock and the bars stay as they are.
        QTest::newRow("portrait, fits") << portrait << 500 << 700 << false << false << false << false
                                        << int(NavigScreenDecision::KeepDock) << int(NavigScreenDecision::NoMove)
                                        << false << false;
        // The quick bar at y 740 is already on the line below the navigation bar (700 + 40), so a
        // move would gain nothing, and no move is noted.
        QTest::newRow("portrait, cut, own line already")
            << portrait << 900 << 740 << false << false << false << false << int(NavigScreenDecision::KeepDock)
            << int(NavigScreenDecision::NoMove) << false << false;
        // A floating bar shares no line with the quick bar. The dock still gives way, but no move
        // is made or noted.
        QTest::newRow("portrait, floating: only the dock")
            << portrait << 900 << 700 << true << true << false << false << int(NavigScreenDecision::HideDock)
            << int(NavigScreenDecision::NoMove) << true << false;
        // The state left by the first row, turned back: the dock is shown again, the bars share a
        // line again and both notes are cleared.
        QTest::newRow("landscape after a move, fits, directly above")
            << landscape << 500 << 740 << false << false << true << true << int(NavigScreenDecision::ShowDock)
            << int(NavigScreenDecision::BackToQuickLine) << false << false;
        // The gap is 759 - (700 + 40) = 19, less than half the bar's height of 40, so the quick
        // bar still counts as the neighbour below.
        QTest::newRow("landscape after a move, 19 apart") << landscape << 500 << 759 << false << false << false
                                                          << true << int(NavigScreenDecision::KeepDock)
                                                          << int(NavigScreenDecision::BackToQuickLine) << false
                                                          << false;
        // A gap of 20 is no longer less than half the height, so the bar is left where it is. The
        // note of the move is cleared all the same.
        QTest::newRow("landscape after a move, 20 apart") << landscape << 500 << 760 << false << false << false
                                                          << true << int(NavigScreenDecision::KeepDock)
                                                          << int(NavigScreenDecision::NoMove) << false << false;
        // A wanted width of 900 would fit the screen of 1280, but the bar itself is 600 wide, so
        // it is still cut and stays on its own line.
        QTest::newRow("landscape after a move, still cut")
            << landscape << 900 << 740 << false << false << false << true << int(NavigScreenDecision::KeepDock)
            << int(NavigScreenDecision::NoMove) << false << false;
        // The same geometry as in the row that moves back, but without the note of an earlier move
        // nothing happens: a bar the user placed there stays.
        QTest::newRow("landscape without a move") << landscape << 500 << 740 << false << false << false << false
                                                  << int(NavigScreenDecision::KeepDock)
                                                  << int(NavigScreenDecision::NoMove) << false << false;
        // The dock does not depend on the bar and comes back. The note of the move is kept, so the
        // bar can still return to its line once it is docked.
        QTest::newRow("landscape, floating: dock back, move kept")
            << landscape << 500 << 740 << true << false << true << true << int(NavigScreenDecision::ShowDock)
            << int(NavigScreenDecision::NoMove) << false << true;
    }

    void screenRuleDecides()
    {
        QFETCH(QRect, available);
        QFETCH(int, hintWidth);
        QFETCH(int, quickY);
        QFETCH(bool, floating);
        QFETCH(bool, dockShown);
        QFETCH(bool, dockHidden);
        QFETCH(bool, moved);
        NavigScreenState state;
        state.available = available;
        // The lower edge is at 740, the line from which the gap to the quick bar is measured.
        state.navigBar = QRect(0, 700, 600, 40);
        state.navigHintWidth = hintWidth;
        // At y 700 the quick bar stands on the same line and starts at x 600, where the navigation
        // bar ends. At any other y it starts at the left edge of its own line.
        state.quickBar = QRect(quickY == 700 ? 600 : 0, quickY, 200, 40);
        state.navigFloating = floating;
        state.previewDockShown = dockShown;
        state.dockHiddenForPortrait = dockHidden;
        state.movedForPortrait = moved;
        const NavigScreenDecision decision = zt::decideNavigScreen(state);
        // QTEST compares with the column of that name in the current data row and reports the row
        // on failure.
        QTEST(int(decision.dock), "dock");
        QTEST(int(decision.move), "move");
        QTEST(decision.dockHiddenForPortrait, "dockHiddenAfter");
        QTEST(decision.movedForPortrait, "movedAfter");
    }

    // Checks on a real window what the screen rule asks for: the move to an own line, the place it
    // leads to, and the way back.
    void navigationBarMovesOntoItsOwnLineAndBack()
    {
        makeWindow();
        QToolBar *navig = zt::test::form(window.get())->navigPanel;
        QToolBar *quick = zt::test::form(window.get())->quickLaunchPanel;
        navig->show();
        quick->show();
        // Both bars have to be shown and laid out on one line first; otherwise the move would
        // prove nothing.
        QTRY_COMPARE(navig->y(), quick->y());
        zt::test::panels(window.get()).placeNavigBarOnOwnLine(true);
        QTRY_VERIFY(navig->geometry().bottom() < quick->y());
        // The gap after the move must stay under half the bar's height, the nearness that the
        // screen rule demands before it moves the bar back.
        QVERIFY(quick->y() - (navig->y() + navig->height()) < navig->height() / 2);
        QCOMPARE(window->toolBarArea(navig), Qt::BottomToolBarArea);
        zt::test::panels(window.get()).placeNavigBarOnOwnLine(false);
        QTRY_COMPARE(navig->y(), quick->y());
        // Back on the shared line the old order holds too: navigation on the left, quick launch on
        // the right.
        QVERIFY(navig->x() < quick->x());
    }

    // ---- the exercise list ----

    // "Cvičení" keeps one list window; the document's changes reach it
    // through the panel, and opening another document deletes it.
    void exerciseListIsKeptAndFollowsTheDocument()
    {
        makeWindow();
        QVERIFY(openDocument(navigpanelDocument()));
        NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        QVERIFY(button("excListBtn")->isEnabled());
        press(button("excListBtn"));
        // The QPointer turns null when the window is deleted, which is how the end of the test
        // tells a deleted list from a closed one.
        QPointer<zt::ShowExcList> list = panel->exerciseList();
        QVERIFY(list);
        QVERIFY(list->isVisible());
        // Closing just hides the kept list; the next press has to show the same object again and
        // not a new one.
        list->close();
        press(button("excListBtn"));
        QCOMPARE(panel->exerciseList(), list.data());
        QVERIFY(list->isVisible());
        // The quick menu's "Cvičení" shows the same list.
        list->close();
        {
            // The menu lives in its own block and is gone before the checks. Its actions are
            // triggered directly, without opening the popup.
            zt::MediaQuickSel menu(panel);
            QCOMPARE(menu.actions().at(1)->text(), QStringLiteral("Cvičení"));
            menu.actions().at(1)->trigger();
        }
        QCOMPARE(panel->exerciseList(), list.data());
        QVERIFY(list->isVisible());
        // Opening another document deletes the list, so it cannot show rows of the old one.
        QVERIFY(openDocument(navigpanelDocument()));
        QVERIFY(!list);
        QVERIFY(!panel->exerciseList());
    }

    // The quick menu's "Alba" shows the album tab with the document's albums.
    void quickMenuAlbumsShowTheAlbumList()
    {
        makeWindow();
        QVERIFY(openDocument(navigpanelDocument()));
        // An album without pictures is enough to give the list one row; a positive id means that
        // it was stored.
        const int album = zt::currentDocument()->createPhotoAlbum({}, QStringLiteral("Výlet"));
        QVERIFY(album > 0);
        {
            zt::MediaQuickSel menu(zt::test::panels(window.get()).navigPanel());
            // The album entry is the last one in the menu, which the check of its text confirms
            // before it is triggered.
            QAction *albums = menu.actions().last();
            QCOMPARE(albums->text(), QStringLiteral("Alba"));
            QVERIFY(albums->isEnabled());
            albums->trigger();
        }
        QVERIFY(zt::PreviewDock::exists());
        zt::PreviewDock *dock = zt::PreviewDock::instance();
        QVERIFY(dock->isVisible());
        // The album tab has index 2 in the dock, and the album list, not a single album, has to be
        // the widget shown in it.
        QCOMPARE(dock->tabWidget()->currentIndex(), 2);
        QVERIFY(dock->albumList());
        // The cast gives both sides of the comparison the same pointer type, which QCOMPARE
        // requires.
        QCOMPARE(dock->shownAlbumWidget(), static_cast<QWidget *>(dock->albumList()));
        QCOMPARE(dock->albumList()->rows().size(), 1);
        QCOMPARE(dock->albumList()->rows().first()->name, QStringLiteral("Výlet"));
    }

    // In tablet mode each press runs a list of its own in a frame; it is gone
    // once the frame closes, and none is kept.
    void exerciseListInTabletModeRunsInAFrame()
    {
        // Set before the window is built, since the panel takes its mode from the preference.
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        makeWindow(1200);
        QVERIFY(openDocument(navigpanelDocument()));
        QString frame;
        int listsInFrame = -1;
        {
            // The answerer has to exist before the press: the press runs the frame modally and
            // returns when this callback has rejected it. What must be seen while the list is open
            // is therefore collected in here.
            ModalAnswerer answer([&](QWidget *modal) {
                frame = QString::fromLatin1(modal->metaObject()->className());
                listsInFrame = modal->findChildren<zt::ShowExcList *>().size();
                static_cast<QDialog *>(modal)->reject();
            });
            press(button("excListBtn"));
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(frame, QStringLiteral("CustomWindow"));
        QCOMPARE(listsInFrame, 1);
        QVERIFY(!zt::test::panels(window.get()).navigPanel()->exerciseList());
        // Goes through all widgets of the application, so a list left behind without a parent
        // would be found too.
        int left = 0;
        for (QWidget *widget : QApplication::allWidgets())
            left += qobject_cast<zt::ShowExcList *>(widget) ? 1 : 0;
        QCOMPARE(left, 0);
    }

    // ---- the zoom panel ----

    void zoomPanelOpensAtTheCursorAndForwards()
    {
        makeWindow();
        QVERIFY(openDocument(navigpanelDocument()));
        NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        QToolBar *zoom = panel->zoomPanel();
        QCOMPARE(zoom->parentWidget(), window.get());
        QVERIFY(zoom->isHidden());
        // The zoom panel opens where the cursor is, so the cursor is put at a known place inside
        // the window first.
        QCursor::setPos(window->mapToGlobal(QPoint(300, 400)));
        press(button("showZoomPanel"));
        QVERIFY(zoom->isVisible());
        // The place is 20 pixels above the cursor: with the cursor at (300, 400) the panel is at
        // (300, 380). The position is read back from QCursor, since the platform may not set it
        // exactly as asked.
        QCOMPARE(zoom->pos(), window->mapFromGlobal(QCursor::pos()) - QPoint(0, 20));
        // Only while it is hidden.
        const QPoint at = zoom->pos();
        QCursor::setPos(window->mapToGlobal(QPoint(100, 100)));
        press(button("showZoomPanel"));
        QCOMPARE(zoom->pos(), at);

        auto *view = qobject_cast<zt::ScrivoView *>(zt::test::panels(window.get()).view());
        // m11 is the horizontal scale of the view and serves as its zoom.
        const double before = view->transform().m11();
        press(button("zoomInBtn"));
        QVERIFY(view->transform().m11() > before);
        press(button("zoomOutBtn"));
        // Zooming out undoes the step in, apart from floating-point rounding, so the comparison
        // allows a tiny difference.
        QVERIFY(qAbs(view->transform().m11() - before) < 1e-9);
        press(button("handDrag"));
        // The tool with id 6 is the hand and 0 is the arrow; the buttons reach the window's
        // current tool through the panel.
        QCOMPARE(zt::test::currentToolId(window.get()), 6);
        press(button("toolArrow"));
        QCOMPARE(zt::test::currentToolId(window.get()), 0);

        QCOMPARE(button("hideZoomPanel")->text(), QStringLiteral("Zavřít"));
        press(button("hideZoomPanel"));
        QVERIFY(zoom->isHidden());
    }

    // The two area modes exclude each other, and the scene host has to report the same state as
    // the buttons after each press. Setting the state from the host has to reach the buttons as
    // well.
    void atMostOneAreaButtonIsChecked()
    {
        makeWindow();
        QPushButton *rect = button("zoomByRect");
        QPushButton *toWindow = button("zoom2Win");
        // The area detail window exists: its button is enabled.
        QVERIFY(toWindow->isEnabled());
        // The order covers pressing a free button, switching to the other one and pressing the
        // checked one again, for both buttons.
        const QList<QPushButton *> sequence = {rect, toWindow, toWindow, rect, rect, toWindow, rect, toWindow};
        for (QPushButton *pressed : sequence) {
            press(pressed);
            QVERIFY(!(rect->isChecked() && toWindow->isChecked()));
            QCOMPARE(zt::sceneHost()->isZoomToAreaChecked(), rect->isChecked());
            QCOMPARE(zt::sceneHost()->isAreaToWindowChecked(), toWindow->isChecked());
        }
        // The last press was on the other button, so this checks that setting one mode from the
        // host also clears the other.
        zt::sceneHost()->setZoomToAreaChecked(true);
        QVERIFY(rect->isChecked() && !toWindow->isChecked());
        zt::sceneHost()->setZoomToAreaChecked(false);
        QVERIFY(!rect->isChecked());
    }

    void rubberBandZoomsToTheArea()
    {
        makeWindow();
        QVERIFY(openDocument(navigpanelDocument()));
        auto *view = qobject_cast<zt::ScrivoView *>(zt::test::panels(window.get()).view());
        // The whole page is fitted first, so the area drawn below lies inside the view and there
        // is room to zoom in.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFitToView_triggered"));
        const double before = view->transform().m11();
        press(button("zoomByRect"));
        QVERIFY(button("zoomByRect")->isChecked());
        // The corners are given in scene coordinates and mapped to the viewport, so the same area
        // of the page is drawn whatever the window's size.
        const QPoint from = view->mapFromScene(QPointF(300, 200));
        const QPoint to = view->mapFromScene(QPointF(500, 350));
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        // A move between press and release makes it a drag, as the rubber band needs.
        QTest::mouseMove(view->viewport(), (from + to) / 2);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        QVERIFY(view->transform().m11() > before * 1.5);
        // The mode ends with the one zoom, and the button comes up by itself.
        QVERIFY(!button("zoomByRect")->isChecked());
        // The middle of the area is in the middle of the view.
        const QPointF centre = view->mapToScene(view->viewport()->rect().center());
        // Three scene units are allowed, because the corners and the scroll position are rounded
        // to whole pixels.
        QVERIFY2(qAbs(centre.x() - 400) < 3 && qAbs(centre.y() - 275) < 3,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    // ---- panel-free mode ----

    void panelFreeModeHidesAndShowsThePanels()
    {
        makeWindow();
        NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        QPushButton *toggle = button("switchPanVis");
        QVERIFY(toggle->isCheckable());
        // The zoom panel is opened beforehand, because it is the one panel that has to stay when
        // the others are hidden.
        press(button("showZoomPanel"));
        QToolBar *navig = zt::test::form(window.get())->navigPanel;
        QVERIFY(zt::test::form(window.get())->menuBar->isVisible() && navig->isVisible());

        press(toggle);
        QVERIFY(!zt::test::form(window.get())->menuBar->isVisible());
        // The five docked tool bars are checked one by one, and a failure names the bar.
        for (QToolBar *bar : {navig, zt::test::form(window.get())->quickLaunchPanel,
                              zt::test::form(window.get())->graphicsToolBar, zt::test::form(window.get())->colPalToolBar,
                              zt::test::form(window.get())->trashPanel})
            QVERIFY2(!bar->isVisible(), qPrintable(bar->objectName()));
        QVERIFY(panel->zoomPanel()->isVisible());
        QVERIFY(toggle->isChecked());
        QVERIFY(navigpanelSameIcon(toggle, QStringLiteral(":/panel/resources/images/pan_on.png")));

        press(toggle);
        QVERIFY(zt::test::form(window.get())->menuBar->isVisible() && navig->isVisible());
        // Leaving the mode does not simply show everything: the graphics tool bar comes back if
        // its menu action is checked and stays hidden if not.
        QCOMPARE(zt::test::form(window.get())->graphicsToolBar->isVisible(),
                 zt::test::form(window.get())->actionShowGraphicsToolBar->isChecked());
        QVERIFY(!toggle->isChecked());
        QVERIFY(navigpanelSameIcon(toggle, QStringLiteral(":/panel/resources/images/pan_off.png")));

        // The keys do the same and keep the button in step.
        QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!navig->isVisible() && !zt::test::form(window.get())->menuBar->isVisible());
        // The button was not pressed this time, yet its check state has to follow the keys.
        QVERIFY(toggle->isChecked());
        QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(navig->isVisible() && zt::test::form(window.get())->menuBar->isVisible());
        QVERIFY(!toggle->isChecked());
        // Shift+Tab alone is no toggle.
        QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(navig->isVisible());
    }

    // ---- quit ----

    void quitCancelledKeepsTheChange()
    {
        // The normal layout shows the quit button only with this preference.
        zt::prefs().setFlag(zt::PrefCloseWinBut, true);
        makeWindow();
        QVERIFY(openDocument(navigpanelDocument()));
        zt::ScrivoFile *document = zt::currentDocument();
        QVERIFY(document->insertPageAfter(1) > 0);
        // Without an unsaved change the second question would not come, so the state is checked
        // before quitting.
        QVERIFY(document->hasUnsavedChanges());
        QStringList texts;
        // Two questions follow each other. The first has no Cancel button and is answered with
        // Yes; the one about saving has it and is cancelled. Both texts are kept for the check
        // below.
        ModalAnswerer answer([&texts](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            texts << box->text();
            box->button(box->button(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Yes)->click();
        });
        // One answer would leave the second box open and the test hanging, so the answerer stays
        // active after the first.
        answer.setRepeat(true);
        QPushButton *quit = button("quitApp");
        QVERIFY(quit->isVisible());
        press(quit);
        // Quitting may go on after the press has returned, so both answers are waited for.
        QTRY_COMPARE(answer.answered(), 2);
        QVERIFY2(texts.last().startsWith(QStringLiteral("Uložit změny v souboru")), qPrintable(texts.join('|')));
        // A close that was only delayed would happen within this time; the window has to be there
        // afterwards too.
        QTest::qWait(50);
        QVERIFY(window->isVisible());
        // The same document object is still open and its change still unsaved, so cancelling
        // neither saved nor discarded it.
        QCOMPARE(zt::currentDocument(), document);
        QVERIFY(document->hasUnsavedChanges());
        QVERIFY(zt::test::panels(window.get()).navigPanel());
    }

    // ---- the media popup ----

    void mediaPopupPressedTwiceStaysClosed()
    {
        makeWindow();
        QPushButton *media = button("mediaListBtn");
        int opened = 0;
        // The popup may be deleted once it has closed; the QPointer then reads null instead of
        // pointing at a dead menu.
        QPointer<zt::MediaQuickSel> popup;
        // Each time it runs, the user presses: on the media button, or elsewhere.
        bool onButton = true;
        // Runs from a timer inside the popup's event loop. It counts the popup and closes it with
        // a press, and does nothing when no popup is open, so opened counts the popups that really
        // appeared.
        const auto pressWhileOpen = [&] {
            popup = qobject_cast<zt::MediaQuickSel *>(QApplication::activePopupWidget());
            if (!popup || !popup->isVisible())
                return;
            ++opened;
            const QPoint global = onButton ? media->mapToGlobal(media->rect().center())
                                           : window->mapToGlobal(QPoint(5, 5));
            // The popup has the mouse while it is open, so the press goes to it, at a position
            // that lies outside its own rectangle.
            QTest::mousePress(popup, Qt::LeftButton, {}, popup->mapFromGlobal(global));
            // Should the press not have closed it, it is closed here, so that the press on the
            // media button can return.
            if (popup->isVisible())
                popup->close();
        };
        // The timer is started before the press, because the press opens the popup and does not
        // return until that has closed.
        const auto pressMedia = [&] {
            QTimer::singleShot(0, this, pressWhileOpen);
            QTest::mousePress(media, Qt::LeftButton);
            QTest::mouseRelease(media, Qt::LeftButton);
        };
        pressMedia();
        QCOMPARE(opened, 1);
        // Directly above the button.
        QVERIFY(popup);
        // (A menu keeps on the screen: a window taller than the test screen
        // puts the button below its edge.)
        const QPoint wanted = media->mapToGlobal(QPoint(0, -popup->sizeHint().height()));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(qAbs(popup->x() - wanted.x()) <= 4);
        // The last row of the screen is screen.bottom(), so the lowest top edge that still fits is
        // bottom() + 1 less the popup's height. Four pixels are allowed for the frame.
        QVERIFY(qAbs(popup->y() - qMin(wanted.y(), screen.bottom() + 1 - popup->height())) <= 4);
        // The press that closed the popup lay on the button: the button's own
        // press that follows does not open it again.
        QTimer::singleShot(0, this, pressWhileOpen);
        QTest::mousePress(media, Qt::LeftButton);
        QTest::mouseRelease(media, Qt::LeftButton);
        // Lets the timer run although no popup came; it then finds nothing open and the count
        // stays at 1.
        QTest::qWait(20);
        QCOMPARE(opened, 1);
        // A press elsewhere closes the popup without blocking the button, so each of the next two
        // presses opens it again.
        onButton = false;
        pressMedia();
        QCOMPARE(opened, 2);
        pressMedia();
        QCOMPARE(opened, 3);
        // Where the window system does not hand the closing press to the
        // button again (X11), the user's next press opens the popup.
        onButton = true;
        pressMedia();
        QCOMPARE(opened, 4);
        // The popup was closed by a press on the button, but no press of the button followed at
        // once. After this pause the block must have lapsed, so the next press counts as a new
        // one.
        QTest::qWait(20);
        onButton = false;
        pressMedia();
        QCOMPARE(opened, 5);
    }

    // The quick menu: its entries in order with their icons, its colours, and
    // the larger text of the tablet layout.
    void quickMenuEntries_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("desktop") << false;
        QTest::newRow("tablet") << true;
    }

    void quickMenuEntries()
    {
        QFETCH(bool, tablet);
        zt::prefs().setFlag(zt::PrefTabletOpt, tablet);
        // A tools size of 128 selects the large tablet layout; in the desktop row the mode is off.
        zt::prefs().tabletToolsSize = 128;
        makeWindow();
        // The menu is only built and read, never opened, so no event loop has to be ended.
        zt::MediaQuickSel menu(zt::test::panels(window.get()).navigPanel());
        QStringList texts;
        for (QAction *action : menu.actions()) {
            texts << action->text();
            QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        }
        QCOMPARE(texts, (QStringList{"Kapitoly", "Cvičení", "Obrázky", "Videa", "MPV", "Zajímavosti", "WWW", "Audio",
                                     "Texty", "Animace", "Alba"}));
        // The tablet layout keeps the colours and adds just the larger font size.
        QCOMPARE(menu.styleSheet(), tablet ? QStringLiteral("background-color: #6CB538; font-weight: bold;font-size: 18pt;")
                                           : QStringLiteral("background-color: #6CB538; font-weight: bold;"));
        // Every list is offered.
        for (QAction *action : menu.actions())
            QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // ---- the list windows ----

    // The kept lists go when another document opens: none of them acts on
    // the new document with the old rows. Opened again, a new window comes.
    void listsCloseWhenAnotherDocumentOpens()
    {
        makeWindow();
        QVERIFY(openDocument(mediafixture::build(QStringLiteral("first"))));
        NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        press(button("chapListBtn"));
        // Held in QPointers like the two windows below, so the end of the test can tell deletion
        // from hiding.
        QPointer<zt::ShowChapList> chapters = panel->chapterList();
        QVERIFY(chapters && chapters->isVisible());
        panel->showCategoryList(1);
        QPointer<zt::ShowCatList> category = panel->categoryList(1);
        QVERIFY(category && category->isVisible());
        // The list windows take turns: showing the category hides the chapters, which are kept all
        // the same.
        QVERIFY(!chapters->isVisible());
        panel->showCategoryList(1);
        // A second request for the same category shows the kept window and does not make another.
        QCOMPARE(panel->categoryList(1), category.data());
        // The command toggles: the first call shows the group list, the second hides it and the
        // third shows it again.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionManageGroups_triggered"));
        QPointer<zt::ShowGroupList> groups = window->findChild<zt::ShowGroupList *>();
        QVERIFY(groups && groups->isVisible());
        // The number of rows before the insert; the list is hidden while the group is added
        // directly to the database.
        const int groupRows = groups->contentTable()->rowCount();
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionManageGroups_triggered"));
        QVERIFY(!groups->isVisible());
        // Shown again, the list reads the groups anew.
        QVERIFY(QSqlQuery(zt::currentDocument()->connection())
                    .exec(QStringLiteral("insert into item_groups(name, layer, created_by, hidden, locked, deactivated) "
                                         "values('Nová', 5, 'teacher', 0, 0, 0)")));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionManageGroups_triggered"));
        QVERIFY(groups->isVisible());
        // One row more than before, so showing the list read the table and did not reuse its old
        // rows.
        QCOMPARE(groups->contentTable()->rowCount(), groupRows + 1);

        // All three windows have to be deleted by this, the visible ones and the hidden one alike.
        QVERIFY(openDocument(mediafixture::build(QStringLiteral("second"))));
        QVERIFY(!chapters);
        QVERIFY(!category);
        QVERIFY(!groups);
        press(button("chapListBtn"));
        // After the old chapter list is gone, the button makes a new one for the new document.
        QVERIFY(panel->chapterList());
    }

    // The preview the panel's picture list shows in the row of an item,
    // null while the row shows none.
    static QImage listedPreview(const zt::ShowMediaList *list, const QString &name, bool *cell = nullptr)
    {
        // The row is found by the text of the label in column 4, and the preview is the label in
        // column 3 of that row.
        const QAbstractItemModel *model = list->table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const auto *label = qobject_cast<QLabel *>(list->table()->indexWidget(model->index(row, 4)));
            if (!label || label->text() != name)
                continue;
            // There may be no widget in the preview cell. The cell flag tells that apart from a
            // label whose pixmap is empty, since both give a null image.
            const auto *preview = qobject_cast<QLabel *>(list->table()->indexWidget(model->index(row, 3)));
            if (cell)
                *cell = preview;
            return preview ? preview->pixmap(Qt::ReturnByValue).toImage() : QImage();
        }
        // The name is not listed (yet): the image is null as well, but the cell flag keeps the
        // value the caller gave it.
        return QImage();
    }

    // A picture whose file was missing gets its preview in the open list
    // once the download reports the item.
    void listedPreviewFollowsArrivedFiles()
    {
        makeWindow();
        QVERIFY(openDocument(mediafixture::build(QStringLiteral("arrived"))));
        NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        const int id = mediafixture::itemId(QStringLiteral("cizi"));
        QVERIFY(id > 0);
        panel->showMediaList(QStringLiteral("image"));
        zt::ShowMediaList *list = panel->mediaList();
        QVERIFY(list && list->isVisible());
        // Once the previews are read, the row of the missing file shows none.
        bool cell = true;
        // The flag starts as true and is written once the row is found, so a list that is still
        // being filled does not pass for a row without a preview. The comma runs the lookup first
        // and then tests the flag.
        QTRY_VERIFY((listedPreview(list, QStringLiteral("cizi"), &cell), !cell));

        QImage arrived(100, 80, QImage::Format_RGB32);
        arrived.fill(QColor(20, 40, 200));
        // Saved at the place where the item's file is expected and in a lossless format, so its
        // colour can be compared exactly.
        QVERIFY(arrived.save(zt::itemMediaFilePath(false, QStringLiteral("images/missing.png"))));
        // Reports the finished download in the way the window's own network code hears of it; the
        // file has to be there before.
        zt::test::netUtils(window.get())->host()->mediaDownloaded(id, false);
        QTRY_VERIFY(!listedPreview(list, QStringLiteral("cizi")).isNull());
        const QImage after = listedPreview(list, QStringLiteral("cizi"));
        // The middle of the preview is waited for and not just read, as the first image in the
        // cell need not be the final one.
        QTRY_COMPARE(listedPreview(list, QStringLiteral("cizi")).pixelColor(after.width() / 2, after.height() / 2),
                     QColor(20, 40, 200));
    }

    // In tablet mode each request runs a new list modally in a frame window
    // and keeps nothing afterwards.
    void tabletListsRunInAFrameWindow_data()
    {
        // 0 stands for the chapter list, opened with its button; any other number is passed to
        // showCategoryList().
        QTest::addColumn<int>("category");
        QTest::newRow("Kapitoly") << 0;
        QTest::newRow("MPV") << 2;
    }

    void tabletListsRunInAFrameWindow()
    {
        QFETCH(int, category);
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        makeWindow();
        QVERIFY(openDocument(mediafixture::build(QStringLiteral("tabletlists"))));
        NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        QString title;
        // Runs while the list is modal. It looks for either kind of list inside the frame, notes
        // its title and rejects it, which has to end the frame as well.
        ModalAnswerer answer([&title](QWidget *modal) {
            QVERIFY(qobject_cast<CustomWindow *>(modal));
            QDialog *list = modal->findChild<zt::ShowChapList *>();
            if (!list)
                list = modal->findChild<zt::ShowCatList *>();
            QVERIFY(list);
            title = list->windowTitle();
            list->reject();
        });
        if (category)
            panel->showCategoryList(category);
        else
            press(button("chapListBtn"));
        // One modal window was answered, and the call came back after it closed; the title is
        // therefore complete here.
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(title, category ? QStringLiteral("MPV") : QStringLiteral("Kapitoly"));
        // In the normal mode the panel would keep these windows. Here neither the panel nor the
        // window may hold one afterwards.
        QVERIFY(!panel->chapterList());
        QVERIFY(!panel->categoryList(category));
        QVERIFY(!window->findChild<zt::ShowChapList *>());
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // After "Obsah" the chapter label and an open "Kapitoly" read the new
    // tree at once.
    void contentsEditorRefreshesLabelAndChapters()
    {
        makeWindow();
        QVERIFY(openDocument(mediafixture::build(QStringLiteral("contents"))));
        NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        // Page 3 is used because a chapter starts on it, so the label has a chapter name to show.
        QVERIFY(zt::test::gotoPageById(window.get(), zt::currentDocument()->pageIdByOrd(3)));
        auto *label = window->findChild<zt::QLabelDotDotDot *>(QStringLiteral("chapterLabel"));
        QVERIFY(label);
        // The label may shorten what it displays, so the check reads its full text.
        QVERIFY(label->fullText().contains(QStringLiteral("Kapitola")));
        // The chapter list is opened before the contents are edited, since the test is about a
        // list that is already showing rows.
        press(button("chapListBtn"));
        zt::ShowChapList *chapters = panel->chapterList();
        QVERIFY(chapters && chapters->isVisible());

        // Set up before the command, which runs the editor modally and returns once OK has been
        // clicked in here.
        ModalAnswerer answer([](QWidget *modal) {
            auto *editor = qobject_cast<zt::ContentManager *>(modal);
            QVERIFY(editor);
            // A chapter's row is a small table placed in the tree as an item widget; its cell (0,
            // 1) holds the chapter's name.
            auto *row = qobject_cast<zt::ContentManagerTW *>(
                editor->tree()->itemWidget(editor->rootItem()->child(0), 0));
            QVERIFY(row);
            row->item(0, 1)->setText(QStringLiteral("Savci"));
            editor->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionEditContent_triggered"));
        QCOMPARE(answer.answered(), 1);
        // Checked right after the command returns, without waiting: the label and the list have to
        // be up to date by then.
        QVERIFY(label->fullText().contains(QStringLiteral("Savci")));
        QVERIFY(chapters->isVisible());
        // The names in the chapter list are labels set into the cells, so the text is read from
        // the widget and not from the model.
        auto *first = qobject_cast<QLabel *>(
            chapters->tableView()->indexWidget(chapters->tableView()->model()->index(0, 0)));
        QVERIFY(first);
        QCOMPARE(first->text(), QStringLiteral("Savci"));
    }

    // ---- the slide show ----

    void slideShowControls()
    {
        makeWindow();
        QVERIFY(openDocument(mediafixture::build(QStringLiteral("slides"))));
        // The slide show steps through the dock's media tab.
        zt::PreviewDock::showMedia(window.get());
        zt::MediaPreview *media = zt::PreviewDock::instance()->mediaPreview();
        QVERIFY(media);
        // The list is filled here, so that items can be picked by position straight away.
        media->refresh(false);
        QVERIFY(media->items().size() > 2);
        // Gives -2 when no slide show is open; compared with the id of a listed item, that fails
        // instead of crashing.
        const auto shownId = [] { return zt::SlideShowInstance::instance() ? zt::SlideShowInstance::instance()->currentId() : -2; };
        NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        // The ordinary controls, which give way to the slide show's own buttons and come back when
        // it ends.
        const QList<const char *> working = {"resetActPageBtn", "undoBtn", "redoBtn", "showZoomPanel",
                                             "fullScreenBtn", "helpBtn", "addSubPageBtn"};
        const QList<const char *> slides = {"closeSlideShowBtn", "prevSlideBtn", "playSlideShowBtn", "nextSlideBtn"};
        // The show starts at the first item without playing; it runs on its own once the play
        // button is pressed.
        zt::openMediaSlideShow(media->itemAt(0));
        for (const char *name : working)
            QVERIFY2(!button(name)->isVisible(), name);
        QVERIFY(!place("pageScroll")->isVisible() && !place("subPageScroll")->isVisible());
        for (const char *name : slides)
            QVERIFY2(button(name)->isVisible(), name);
        QPushButton *play = button("playSlideShowBtn");
        QCOMPARE(play->toolTip(), QStringLiteral("Spustit slideshow"));
        press(play);
        QVERIFY(zt::slideShowIsPlaying());
        QCOMPARE(play->toolTip(), QStringLiteral("Zastavit slideshow"));
        QVERIFY(navigpanelSameIcon(play, QStringLiteral(":/exc/resources/images/stop.png")));
        // The same button stops the show again, and its tool tip and icon have to change back with
        // it.
        press(play);
        QVERIFY(!zt::slideShowIsPlaying());
        QCOMPARE(play->toolTip(), QStringLiteral("Spustit slideshow"));
        QVERIFY(navigpanelSameIcon(play, QStringLiteral(":/exc/resources/images/play.png")));
        press(button("nextSlideBtn"));
        QCOMPARE(shownId(), media->itemAt(1)->id);
        // From item 1 the first press leads to item 0 and the second wraps around to the last
        // item, in the order of the media tab.
        press(button("prevSlideBtn"));
        press(button("prevSlideBtn"));
        QCOMPARE(shownId(), media->items().last()->id);

        press(button("closeSlideShowBtn"));
        QVERIFY(!zt::SlideShowInstance::exists());
        for (const char *name : working)
            QVERIFY2(button(name)->isVisible(), name);
        for (const char *name : slides)
            QVERIFY2(!button(name)->isVisible(), name);

        // A list command and Escape end it too.
        zt::openMediaSlideShow(media->itemAt(0));
        // Asking for a list closes the show first, so the ordinary buttons are back together with
        // the list.
        panel->showMediaList(QStringLiteral("link"));
        QVERIFY(!zt::SlideShowInstance::exists());
        QVERIFY(button("undoBtn")->isVisible());
        zt::openMediaSlideShow(media->itemAt(0));
        // Escape is tried on a playing show, which has to stop as well as close.
        press(play);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!zt::SlideShowInstance::exists());
        QVERIFY(button("undoBtn")->isVisible() && !play->isVisible());
    }
};

// Makes the application object and runs the private slots as tests; the moc code of the class
// above has to follow it in this file.
QTEST_MAIN(TestNavigPanel)
#include "tst_navigpanel.moc"
