// The window's view commands (stepped, fixed and chosen zoom, the fits, the grid
// kinds), the places of its panels kept as one line of text, the go-to-page
// command and the switches of the drawing aids.

#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "config/userpreffunctions.h"
#include "document/documenthost.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "common/dialogs/customwindow.h"
#include "mainwindow/files/newdocumentchoices.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/detail/detailhost.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "mainwindow/view/viewhost.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "common/widgets/scrollbox.h"
#include "common/tables/toolid.h"
#include "platform/elevation.h"
#include "scene/aids/aidplacement.h"
#include "scene/aids/compass.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/aids/guidelines.h"
#include "scene/aids/marker.h"
#include "scene/aids/protractor.h"
#include "scene/aids/ruler.h"
#include "scene/aids/trigruler.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "scripting/scripthost.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QInputDialog>
#include <QMainWindow>
#include <QPointer>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>
#include <memory>

using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A document of the given page size with four master pages and one sub-page
// of the second.
QString mainwindowviewDocument(int width, int height)
{
    // Both sizes are given by the caller, so a test can pick a page whose fit comes out as round
    // arithmetic. 800 by 600 is what most calls below use.
    const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/view.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("View");
    record.width = width;
    record.height = height;
    {
        // The inner block destroys the ScrivoFile before the path is returned. The window under
        // test then opens the file on its own, with no second ScrivoFile object of this function
        // still attached to it.
        ScrivoFile document(path, record);
        // The loop inserts three pages, after ords 1, 2 and 3, next to the one a new document
        // starts with. Each insert goes behind the last page so far, which gives ords 1 to 4.
        for (int i = 1; i < 4; ++i)
            document.insertPageAfter(i);
        // This is the document's one sub-page. gridKinds() relies on that when it takes the cache
        // entry with a non-empty sub as the page to test.
        document.insertSubPage(document.pageIdAtOrd(2));
        // The commit comes last, so the page inserts and the sub-page are part of what the window
        // reads.
        document.commit();
    }
    return path;
}

} // namespace

// Qt Test runs the private slots as tests, and one with a _data companion once per row of it.
// init() and cleanup() surround each such run, so a row starts from cleared settings and a new
// window. The preferences are shared by the whole process and outlive a window; several tests use
// this to hand settings from one window to the next within a run.
class TestMainWindowView : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // Looked up anew on each call, because makeWindow() replaces the window and with it the view.
    // The cast gives null if the panels' view is of another type.
    zt::ScrivoView *view() const { return qobject_cast<zt::ScrivoView *>(zt::test::panels(window.get()).view()); }
    zt::Ui_MainWindow *form() const { return zt::test::form(window.get()); }

    // Creates a new document and opens it in the current window. Returns null if the opening
    // fails, so callers check the result before they use it. The returned document is the
    // application's current one; the test does not own it.
    ScrivoFile *openDocument(int width = 800, int height = 600)
    {
        QString path = mainwindowviewDocument(width, height);
        zt::OpenFileOptions options;
        // With OpenAtPageOrd the number is taken as a page ord, so the first master page is shown.
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        if (!zt::test::openFile(window.get(), path, options))
            return nullptr;
        return zt::currentDocument();
    }

    // init() calls this for the usual window. Tests call it again when they changed something that
    // a window reads while it is built, such as the tablet flag or the stored panel places.
    void makeWindow()
    {
        // The old window has to go first. Assigning the new one directly would build it while the
        // old one still exists, and the two would overlap for the time of the construction.
        window.reset();
        window = zt::test::makeWindow();
        // A set size gives the fits a known start: fitFollowsTheWindowSize() grows the window from
        // here to 1400 by 1000 and expects a clearly larger scale.
        window->resize(1000, 700);
        window->show();
        // Without the wait, widgets may not have their final sizes yet, and the tests measure the
        // view's contents and ask tool bars whether they are visible. A failed QVERIFY leaves this
        // helper, not the test that called it.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private slots:
    // The order matters: the settings are emptied before the preferences are loaded from them, and
    // both happen before the window is built, since the window takes its start state from the
    // preferences.
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
        makeWindow();
    }

    // Runs after a failed test as well, so the window of one run does not live on into the next.
    void cleanup() { window.reset(); }

    // ---- zoom ----

    void steppedZoomStopsAtItsBounds_data()
    {
        // One step multiplies or divides by 1.2, and the result is held between a sixth and 2.4.
        // In from 2.1 would be 2.52 and stops at 2.4; out from 0.18 would be 0.15 and stops at
        // 1/6; out from 2.4 gives 2.0.
        QTest::addColumn<double>("from");
        QTest::addColumn<bool>("in");
        QTest::addColumn<double>("to");
        // The flag expected afterwards follows the scale reached, not the direction of the step:
        // zooming out from 2.4 ends at 2.0, still above 1, and so expects true.
        QTest::addColumn<bool>("zoomedIn");
        QTest::newRow("in from 1") << 1.0 << true << 1.2 << true;
        QTest::newRow("in from 2.1 stops at 2.4") << 2.1 << true << 2.4 << true;
        // The scale does not change here, since 2.88 is cut back to 2.4, yet the command must
        // still set the high-resolution flag that the test has cleared.
        QTest::newRow("in at 2.4 stays") << 2.4 << true << 2.4 << true;
        QTest::newRow("out from 1") << 1.0 << false << 1.0 / 1.2 << false;
        QTest::newRow("out from 0.18 stops at a sixth") << 0.18 << false << 1.0 / 6.0 << false;
        QTest::newRow("out from 2.4") << 2.4 << false << 2.0 << true;
    }

    void steppedZoomStopsAtItsBounds()
    {
        QFETCH(double, from);
        QFETCH(bool, in);
        QFETCH(double, to);
        QFETCH(bool, zoomedIn);
        QVERIFY(openDocument());
        // The start scale is set on the view directly, without a window command, so that the one
        // step under test is the only command that runs.
        view()->setUniformScale(from);
        // Cleared by hand, so that a true found afterwards must come from the step itself.
        zt::test::pageScene(window.get())->highResolutionPermitted = false;
        if (in)
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZoomIn_triggered"));
        else
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZoomOut_triggered"));
        // A step by 1.2 is not exact in binary, hence the tolerance. The message prints 17
        // significant digits, enough to tell any two doubles apart.
        QVERIFY2(qAbs(view()->viewScale() - to) < 1e-9, qPrintable(QString::number(view()->viewScale(), 'g', 17)));
        QCOMPARE(zt::test::pageScene(window.get())->highResolutionPermitted, zoomedIn);
        // The view's transform stays a plain uniform scale.
        QCOMPARE(view()->transform().m22(), view()->transform().m11());
        QCOMPARE(view()->transform().m12(), 0.0);
    }

    // These bounds belong to the stepped zoom. The fixed 300 % and the typed 500 % go beyond 2.4,
    // so those commands must not pass their factor through this clamp.
    void clampZoomFactor_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("clamped");
        QTest::newRow("above") << 3.0 << 2.4;
        // The lower bound is a sixth. QCOMPARE compares doubles with a small relative tolerance,
        // so the last digit written here does not decide the result.
        QTest::newRow("below") << 0.1 << 0.16666666666666669;
        QTest::newRow("inside") << 1.0 << 1.0;
        QTest::newRow("at the bottom") << 0.16666666666666669 << 0.16666666666666669;
    }

    void clampZoomFactor()
    {
        QFETCH(double, factor);
        QFETCH(double, clamped);
        QCOMPARE(zt::test::clampZoomFactor(factor), clamped);
    }

    // The fixed zooms set a scale outright instead of stepping from the present one: 300 % is
    // followed directly by 150 % and 100 %, and each is met exactly.
    void fixedZooms()
    {
        QVERIFY(openDocument());
        // A page just shown keeps its pictures' normal files until the user
        // zooms in on it.
        QVERIFY(!zt::test::pageScene(window.get())->highResolutionPermitted);
        // 3.0 lies above the 2.4 at which the stepped zoom stops, so this also shows that the
        // fixed commands are not held to that bound.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZoom300_triggered"));
        QCOMPARE(view()->viewScale(), 3.0);
        QVERIFY(zt::test::pageScene(window.get())->highResolutionPermitted);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZoom150_triggered"));
        QCOMPARE(view()->viewScale(), 1.5);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZoom100_triggered"));
        // Stronger than comparing the scale: an identity matrix also rules out a leftover shift,
        // turn or shear in the view's transform.
        QVERIFY(view()->transform().isIdentity());
    }

    void customZoomTakesOnlyItsRange_data()
    {
        // The number typed is a percentage, so 150 stands for a scale of 1.5. The high-resolution
        // flag is expected only above 100: 150 sets it, exactly 100 does not.
        QTest::addColumn<int>("typed");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("zoomedIn");
        QTest::newRow("lowest") << 20 << true << 0.2 << false;
        QTest::newRow("highest") << 500 << true << 5.0 << true;
        QTest::newRow("150 marks the zoom") << 150 << true << 1.5 << true;
        QTest::newRow("100 does not") << 100 << true << 1.0 << false;
        // The dialog's own range does the limiting: setIntValue(10) becomes 20 and so 0.2, and 900
        // in the next row becomes 500 and so 5.0.
        QTest::newRow("below the range") << 10 << true << 0.2 << false;
        QTest::newRow("above the range") << 900 << true << 5.0 << true;
        // 300 is typed and then rejected. The view must stay at the 0.7 set before the command,
        // with the flag still false, although 300 % would have set it.
        QTest::newRow("cancelled") << 300 << false << 0.7 << false;
    }

    void customZoomTakesOnlyItsRange()
    {
        QFETCH(int, typed);
        QFETCH(bool, accept);
        QFETCH(double, scale);
        QFETCH(bool, zoomedIn);
        QVERIFY(openDocument());
        // 0.7 is a scale that no accepted row expects, so an unchanged view cannot pass for a
        // successful zoom.
        view()->setUniformScale(0.7);
        zt::test::pageScene(window.get())->highResolutionPermitted = false;
        // The three values start at -1, which the dialog cannot report with a range of 20 to 500.
        // If the callback does not get that far, the comparisons below fail.
        int startValue = -1;
        int minimum = -1;
        int maximum = -1;
        // The answerer has to exist before the command runs, because the command waits for the
        // modal dialog and does not return to this function until it is closed.
        ModalAnswerer answer([&](QWidget *modal) {
            auto *input = qobject_cast<QInputDialog *>(modal);
            QVERIFY(input);
            // Read before the typed number is set, otherwise this would give back the test's own
            // input instead of the dialog's suggestion.
            startValue = input->intValue();
            minimum = input->intMinimum();
            maximum = input->intMaximum();
            input->setIntValue(typed);
            if (accept)
                input->accept();
            else
                input->reject();
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZoomCustom_triggered"));
        QCOMPARE(answer.answered(), 1);
        // The dialog suggests 100 although the view stands at 70 %, so the start value is a set
        // one and not the current zoom.
        QCOMPARE(startValue, 100);
        QCOMPARE(minimum, 20);
        QCOMPARE(maximum, 500);
        QVERIFY2(qAbs(view()->viewScale() - scale) < 1e-9, qPrintable(QString::number(view()->viewScale())));
        QCOMPARE(zt::test::pageScene(window.get())->highResolutionPermitted, zoomedIn);
    }

    void fitToViewWidthAndHeight_data()
    {
        QTest::addColumn<bool>("guides");
        QTest::newRow("without guide lines") << false;
        QTest::newRow("with guide lines") << true;
    }

    void fitToViewWidthAndHeight()
    {
        QFETCH(bool, guides);
        ScrivoFile *document = openDocument(800, 600);
        QVERIFY(document);
        // setChecked() does not emit triggered(), so the menu command's slot does not run here.
        // The fit has to take the state from the check mark itself.
        form()->actionShowGuideLines->setChecked(guides);
        // The contents rectangle includes the room that scroll bars would take, so the expected
        // scale does not depend on which bars happen to be visible at this moment.
        const QRect contents = view()->contentsRect();
        // The guide lines take 15 screen pixels off both axes, whatever the scale is.
        const int margin = guides ? 15 : 0;
        const double w = contents.width() - margin;
        const double h = contents.height() - margin;

        zt::test::fitPageToView(window.get());
        // The smaller ratio wins, so the page fits both ways. With contents of 960 by 585 and no
        // guide lines, 960 / 800 is 1.2 and 585 / 600 is 0.975, which gives 0.975; with them, 570
        // / 600 gives 0.95. No room is kept for scroll bars.
        QVERIFY(qAbs(view()->viewScale() - qMin(w / 800, h / 600)) < 1e-9);
        // With the guide lines the scene keeps their margin left of and above the page.
        const QRectF rect = zt::test::pageScene(window.get())->sceneRect();
        if (guides) {
            // Only the check mark was set so far. The guide lines are applied here, and the fit
            // then runs again on the scene rectangle they have changed.
            zt::test::views(window.get()).applyGuideLines();
            zt::test::fitPageToView(window.get());
            QVERIFY(zt::test::pageScene(window.get())->sceneRect().left() < 0);
        } else {
            QCOMPARE(rect, QRectF(0, 0, 800, 600));
        }

        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFitWidth_triggered"));
        // The width fit keeps room for a vertical scroll bar even if none is shown, which is why
        // the bar's size hint is used and not its present width. With contents 960 wide, a 16
        // pixel bar and the guide lines, the scale is 929 / 800 = 1.16125.
        const double vbar = view()->verticalScrollBar()->sizeHint().width();
        QVERIFY(qAbs(view()->viewScale() - (contents.width() - vbar - margin) / 800.0) < 1e-9);

        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFitHeight_triggered"));
        // The same with the axes exchanged: the height fit leaves room for the horizontal bar and
        // ignores whether the page's width fits.
        const double hbar = view()->horizontalScrollBar()->sizeHint().height();
        QVERIFY(qAbs(view()->viewScale() - (contents.height() - hbar - margin) / 600.0) < 1e-9);
    }

    // The fit in force follows the window's size (a window manager maximising
    // it late); after a zoom of the user's the view keeps that zoom.
    void fitFollowsTheWindowSize_data()
    {
        QTest::addColumn<int>("fit"); // 0 page, 1 width, 2 height
        QTest::newRow("page") << 0;
        QTest::newRow("width") << 1;
        QTest::newRow("height") << 2;
    }
    void fitFollowsTheWindowSize()
    {
        QFETCH(int, fit);
        QVERIFY(openDocument(800, 600));
        // Runs the fit of this row. It is called three times: for the small window, for the grown
        // one as a check, and once more to bring a fit back into force before the zoom by other
        // means.
        const auto fitNow = [&] {
            if (fit == 0)
                zt::test::fitPageToView(window.get());
            else if (fit == 1)
                QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFitWidth_triggered"));
            else
                QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFitHeight_triggered"));
        };
        fitNow();
        const double small = view()->viewScale();
        window->resize(1400, 1000);
        // The window grows by 1.4 in width and about 1.43 in height, so 1.2 is well below what a
        // refit gives and well above no change. The check is repeated for a while because the
        // resize reaches the view through the event loop.
        QTRY_VERIFY(view()->viewScale() > small * 1.2);
        const double grown = view()->viewScale();
        // The same fit run by hand in the grown window gives the same scale.
        fitNow();
        QVERIFY2(qAbs(view()->viewScale() - grown) < 1e-9,
                 qPrintable(QStringLiteral("%1 != %2").arg(grown).arg(view()->viewScale())));

        // A stepped zoom ends the fit: a smaller window keeps the zoom.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZoomOut_triggered"));
        // Measured after the step, since the step itself changes the scale. From here on this
        // value must hold.
        const double zoomed = view()->viewScale();
        window->resize(900, 650);
        // A plain wait, not a repeated check: the scale is already the expected one before the
        // resize is handled, so a repeated check would pass at once and prove nothing.
        QTest::qWait(50);
        QCOMPARE(view()->viewScale(), zoomed);
        // A zoom by other means (the pen's zoom animation) ends it too.
        fitNow();
        // This goes straight to the view and past the window's zoom commands. The end of the fit
        // can therefore not depend on those commands alone.
        view()->setUniformScale(1.7);
        window->resize(1300, 900);
        QTest::qWait(50);
        QCOMPARE(view()->viewScale(), 1.7);
    }

    // A fit shows or hides the scroll bars at once: the page's first frame
    // is painted into the viewport as it stays, not once more after a scroll
    // bar of the zoom before has gone.
    void fitSettlesTheScrollBarsAtOnce()
    {
        QVERIFY(openDocument(800, 600));
        // At a scale of 3 the page measures 2400 by 1800 pixels, more than the whole window, so
        // both scroll bars are needed.
        view()->setUniformScale(3);
        // Both bars must really be there first. Without this the checks after the fit would also
        // hold for a view that had no bars to hide.
        QTRY_VERIFY(view()->horizontalScrollBar()->isVisible() && view()->verticalScrollBar()->isVisible());
        zt::test::fitPageToView(window.get());
        // Checked directly after the fit, without returning to the event loop. A repeated check
        // would also accept bars that go away later, which is the very thing this test excludes.
        QVERIFY(!view()->horizontalScrollBar()->isVisible());
        QVERIFY(!view()->verticalScrollBar()->isVisible());
        // The viewport has the full contents size, so the room of the hidden bars has been given
        // back in the same call and not just the bars hidden.
        QCOMPARE(view()->viewport()->size(), view()->contentsRect().size());
    }

    void scrollingPageFitsItsTopPart()
    {
        ScrivoFile *document = openDocument(800, 1600);
        QVERIFY(document);
        // The last argument is the display height: the page stays 1600 high, but 400 of it are
        // meant to be in sight at a time.
        document->setPageSize(document->actPageId(), 800, 1600, 400);
        QCOMPARE(document->actPageViewHeight(), 400);
        zt::test::fitPageToView(window.get());
        const QRect contents = view()->contentsRect();
        // Unlike the fit of an ordinary page, this one takes both scroll bars off the contents.
        const double w = contents.width() - view()->verticalScrollBar()->sizeHint().width();
        const double h = contents.height() - view()->horizontalScrollBar()->sizeHint().height();
        // The display height takes the place of the page height. With contents of 960 by 585 and
        // 16 pixel bars, the ratios are 944 / 800 = 1.18 and 569 / 400 = 1.4225, so the scale is
        // 1.18. Fitting all 1600 would give about 0.36.
        QVERIFY(qAbs(view()->viewScale() - qMin(w / 800, h / 400)) < 1e-9);
        // The top of the page is in sight after the queued centring.
        QTest::qWait(50);
        // Measured in page units after mapping the viewport back to the scene. A value up to 1
        // allows for the rounding of the scroll position to whole pixels.
        QVERIFY(view()->mapToScene(view()->viewport()->rect()).boundingRect().top() <= 1);
    }

    // ---- grid ----

    void gridKinds_data()
    {
        // Kind 1 is lines, 2 squares, and 3 to 6 are the four background colours, so colour n has
        // kind n + 2. Other numbers check the entry for no grid.
        QTest::addColumn<int>("ord");
        QTest::addColumn<bool>("subPage");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("checked");
        QTest::newRow("lines on a master") << 1 << false << 1 << "actionGridLines";
        QTest::newRow("colour on a master") << 1 << false << 4 << "actionGridBgCol2";
        // A colour is offered on master pages but not on a sub-page: kind 5 checks the third
        // colour's place on neither and falls back to the entry for none. Squares in the next row
        // work on both.
        QTest::newRow("colour on a sub-page") << 2 << true << 5 << "actionGridNone";
        QTest::newRow("squares on a sub-page") << 2 << true << 2 << "actionGridSquares";
        QTest::newRow("first colour on a master") << 1 << false << 3 << "actionGridBgCol1";
        QTest::newRow("last colour on a master") << 1 << false << 6 << "actionGridBgCol4";
        QTest::newRow("none") << 1 << false << 0 << "actionGridNone";
        QTest::newRow("kind after the last") << 1 << false << 7 << "actionGridNone";
        // Numbers outside 0 to 6, on either side, must still leave one entry checked, so no entry
        // may be looked up with the raw number.
        QTest::newRow("largest stored kind") << 1 << false << 255 << "actionGridNone";
        QTest::newRow("negative kind") << 1 << false << -1 << "actionGridNone";
        QTest::newRow("unknown kind on a sub-page") << 2 << true << 9 << "actionGridNone";
    }

    void gridKinds()
    {
        QFETCH(int, ord);
        QFETCH(bool, subPage);
        QFETCH(int, kind);
        QFETCH(QString, checked);
        ScrivoFile *document = openDocument();
        QVERIFY(document);
        // The ord finds master pages. For the sub-page rows this value is replaced below.
        int pageId = document->pageIdByOrd(ord);
        if (subPage) {
            // The cache is keyed by page id, and the document has one entry with a non-empty sub,
            // so the loop ends with that page's id.
            for (auto it = document->pageCache().cbegin(); it != document->pageCache().cend(); ++it)
                if (!it.value()->sub.isEmpty())
                    pageId = it.key();
        }
        // By id and not by ord, because the rows for the sub-page need a page that its ord of 2
        // alone does not name.
        QVERIFY(zt::test::gotoPageById(window.get(), pageId));
        zt::test::setGridMode(window.get(), kind, true);
        QStringList on;
        // The checked entries are collected from the whole group, so the comparison fails both
        // when the right one is missing and when a second one is left checked.
        for (QAction *action : {form()->actionGridNone, form()->actionGridLines, form()->actionGridSquares,
                                form()->actionGridBgCol1, form()->actionGridBgCol2, form()->actionGridBgCol3,
                                form()->actionGridBgCol4})
            if (action->isChecked())
                on << action->objectName();
        QCOMPARE(on, QStringList{checked});
        // The page keeps the kind asked for.
        QCOMPARE(document->pageRecord(pageId)->gridType, kind);
    }

    // ---- dock layout ----

    void layoutTextRoundTrip()
    {
        // Navigation panel left, graphics tool bar on top, the colour tool bar
        // floating; quick launch and trash in the bottom row in that order.
        form()->actionShowNavigPanel->setChecked(true);
        // removeToolBar() also hides the bar, which is why each removed one is shown again after
        // it was added to its new area.
        window->removeToolBar(form()->navigPanel);
        // Widened before the bar is added, so that the left area is among those it may be docked
        // in.
        form()->navigPanel->setAllowedAreas(Qt::AllToolBarAreas);
        window->addToolBar(Qt::LeftToolBarArea, form()->navigPanel);
        form()->navigPanel->show();
        window->removeToolBar(form()->graphicsToolBar);
        window->addToolBar(Qt::TopToolBarArea, form()->graphicsToolBar);
        form()->graphicsToolBar->show();
        // addToolBar() puts a bar at the end of its area, also one that is already docked. Adding
        // both again in this order fixes their order in the row, whatever it was before.
        window->addToolBar(Qt::BottomToolBarArea, form()->quickLaunchPanel);
        window->addToolBar(Qt::BottomToolBarArea, form()->trashPanel);
        form()->quickLaunchPanel->show();
        form()->trashPanel->show();
        // An entry's parts are divided by "&": the form, then the position as x and y with a
        // comma, then the orientation.
        zt::test::applyDockEntry(window.get(), form()->colPalToolBar, QStringLiteral("float&120,300&horizontal"));
        // Gives the main window time to lay out the moved bars before their places are read.
        QTest::qWait(50);
        const QString text = zt::test::dockLayoutText(window.get());
        // Entries are divided by "#", with the bar's name in front of the colon. In this text the
        // docked bars come by area, left, top and bottom, and the floating one stands last without
        // an area.
        QCOMPARE(text, QStringLiteral("NavigPanel:docked&left#GraphicsToolBar:docked&top#QuickLaunchPanel:docked&bottom#"
                                      "TrashPanel:docked&bottom#ColPalToolBar:float&120,300&horizontal"));

        // A second column on the left: written outer column first, with its break.
        zt::test::applyDockEntry(window.get(), form()->graphicsToolBar, QStringLiteral("docked&left&break"));
        QTest::qWait(50);
        const QString twoColumns = zt::test::dockLayoutText(window.get());
        QVERIFY2(twoColumns.startsWith(QStringLiteral("NavigPanel:docked&left#GraphicsToolBar:docked&left&break#")),
                 qPrintable(twoColumns));
        // Storing puts the text into the preferences in memory, which is where the next window
        // looks.
        zt::test::storeDockLayout(window.get());
        QCOMPARE(zt::prefs().panelPos, twoColumns);

        // A new window reads the text back to the same arrangement.
        makeWindow();
        QTest::qWait(50);
        QCOMPARE(window->toolBarArea(form()->navigPanel), Qt::LeftToolBarArea);
        QCOMPARE(window->toolBarArea(form()->graphicsToolBar), Qt::LeftToolBarArea);
        QVERIFY(window->toolBarBreak(form()->graphicsToolBar));
        // A break alone would not tell the order of the columns. The positions show that the entry
        // written first is the outer one, at the window's edge.
        QVERIFY(form()->graphicsToolBar->pos().x() > form()->navigPanel->pos().x());
        QVERIFY(form()->colPalToolBar->isFloating());
        QCOMPARE(form()->colPalToolBar->pos(), QPoint(120, 300));
        QCOMPARE(form()->colPalToolBar->orientation(), Qt::Horizontal);
        // Reading and writing must be inverse to each other, or the panels would wander a little
        // with each start.
        QCOMPARE(zt::test::dockLayoutText(window.get()), twoColumns);

        // A floating tool bar docked again is written as docked.
        zt::test::applyDockEntry(window.get(), form()->colPalToolBar, QStringLiteral("docked&right"));
        QVERIFY(!form()->colPalToolBar->isFloating());
        QCOMPARE(window->toolBarArea(form()->colPalToolBar), Qt::RightToolBarArea);
        QVERIFY(zt::test::dockLayoutText(window.get()).contains(QStringLiteral("ColPalToolBar:docked&right")));
    }

    void malformedEntriesChangeNothing_data()
    {
        // Each row breaks one part of an entry that is otherwise well formed. An entry counts as a
        // whole: if one part cannot be read, none of it is applied.
        QTest::addColumn<QString>("entry");
        QTest::newRow("unknown area") << "docked&middle";
        QTest::newRow("float without x") << "float&,10&horizontal";
        QTest::newRow("float without y") << "float&10,&horizontal";
        QTest::newRow("float without orientation") << "float&10,20";
        // "1a" must fail as a number. A reading that stops at the first letter would take it as 1
        // and move the bar.
        QTest::newRow("x not a number") << "float&1a,20&vertical";
        QTest::newRow("another form") << "hidden";
        QTest::newRow("empty") << "";
    }

    void malformedEntriesChangeNothing()
    {
        QFETCH(QString, entry);
        // Lets the new window's layout come to rest, so that the state noted next does not change
        // by itself later.
        QTest::qWait(20);
        const QString before = zt::test::dockLayoutText(window.get());
        const QPoint pos = form()->colPalToolBar->pos();
        zt::test::applyDockEntry(window.get(), form()->colPalToolBar, entry);
        // The bar starts docked. Still being docked shows that a float entry with a missing part
        // did not undock it before the fault in the text was noticed.
        QVERIFY(!form()->colPalToolBar->isFloating());
        QCOMPARE(form()->colPalToolBar->pos(), pos);
        QCOMPARE(zt::test::dockLayoutText(window.get()), before);
    }

    void floatingPlaceIsPulledOntoTheScreen()
    {
        const QRect available = window->screen()->availableGeometry();
        zt::test::applyDockEntry(window.get(), form()->colPalToolBar, QStringLiteral("float&-20,5000&vertical"));
        QVERIFY(form()->colPalToolBar->isFloating());
        // The place is limited on each axis separately, and 30 pixels stay in sight at the right
        // and bottom. On an available area of 1920 by 1080 at (0, 0), -20 becomes 0 and 5000
        // becomes 1079 - 30 = 1049.
        QCOMPARE(form()->colPalToolBar->pos(), QPoint(available.left(), available.bottom() - 30));
        QCOMPARE(form()->colPalToolBar->orientation(), Qt::Vertical);
        zt::test::applyDockEntry(window.get(), form()->colPalToolBar, QStringLiteral("float&99999,-7&horizontal"));
        // The other two edges: on the same area, 99999 becomes 1919 - 30 = 1889, and -7 becomes 0.
        // QRect's right() and bottom() are the last pixel inside, hence 1919 and not 1920.
        QCOMPARE(form()->colPalToolBar->pos(), QPoint(available.right() - 30, available.top()));
    }

    void customFrameFitsItsContentAndGoesWithIt()
    {
        // A size hint of its own makes the expected geometry depend on nothing but this 4:3 shape
        // and the desktop.
        struct HintedDialog : QDialog {
            QSize sizeHint() const override { return QSize(400, 300); }
        };
        // QPointer turns null when its object is destroyed, so the end of both objects can be
        // watched further down.
        QPointer<QDialog> content = new HintedDialog;
        QPointer<CustomWindow> frame =
            zt::test::views(window.get()).showInCustomWindow(content, true, QStringLiteral("Detail"));
        QVERIFY(frame);
        QVERIFY(frame->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(frame->content(), content.data());
        // The window is neither maximised nor full screen: the whole desktop.
        const QRect desktop(QPoint(0, 0), window->screen()->virtualSize());
        // The hint gives the proportions, not the size: it is enlarged until it meets the
        // desktop's edge. On 1920 by 1080 the content becomes 1440 by 1080.
        const QSize size = QSize(400, 300).scaled(desktop.size(), Qt::KeepAspectRatio);
        const QPoint centre = desktop.center();
        // The frame is 20 pixels higher than the content and centred as a whole. On 1920 by 1080
        // the centre is (959, 539), so x is 959 - 719 = 240 and y is 539 - 549 = -10, with a size
        // of 1440 by 1100. The halves are integer divisions and must be written alike here and in
        // the window.
        QCOMPARE(frame->geometry(), QRect(centre.x() - (size.width() - 1) / 2,
                                          centre.y() - (size.height() + 19) / 2, size.width(),
                                          size.height() + 20));
        frame->close();
        // The deletion may come with a later turn of the event loop, so both pointers are polled.
        // The content has to go with its frame.
        QTRY_VERIFY(!frame);
        QTRY_VERIFY(!content);

        // Not fitted, the frame takes the whole area.
        QPointer<CustomWindow> wide =
            zt::test::views(window.get()).showInCustomWindow(new HintedDialog, false, QString());
        // The size hint is ignored here, and so are the extra 20 pixels.
        QCOMPARE(wide->geometry(), desktop);
        wide->close();
        QTRY_VERIFY(!wide);
    }

    void freeScreenRectLeavesThePanelsFree()
    {
        const QRect available = window->screen()->availableGeometry();
        // Asks for the free area around a small rectangle that starts at the middle of the screen.
        const QRect free =
            zt::test::details(window.get()).freeScreenRect(QRect(available.center(), QSize(10, 10)), 1.0, 0, 0);
        QVERIFY(!free.isNull());
        QVERIFY(available.contains(free));
        QToolBar *const panels[] = {form()->navigPanel, form()->graphicsToolBar, form()->colPalToolBar,
                                    form()->tabletToolBar};
        int shown = 0;
        for (QToolBar *panel : panels) {
            // The tablet tool bar stays hidden outside tablet mode, and a hidden panel takes no
            // room, so such bars are left out.
            if (!panel || !panel->isVisible())
                continue;
            ++shown;
            // A docked bar's own position is relative to its parent, while the free rectangle is
            // in screen coordinates, so the corner is mapped first.
            QVERIFY2(!free.intersects(QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size())),
                     qPrintable(panel->objectName()));
        }
        // Without a visible panel the loop would check nothing and the test would pass without
        // meaning.
        QVERIFY(shown > 0);
    }

    void textWithBadEntriesStillAppliesTheRest()
    {
        // In turn: an unknown name, an empty name, a name without a place, an unknown area, an
        // empty entry, and last a good one. The good entry stands at the end, so a reader that
        // gives up at the first bad one fails.
        zt::setPanelPos(QStringLiteral("Nobody:docked&left#:docked&top#ColPalToolBar#NavigPanel:docked&middle##"
                                       "TrashPanel:float&30,40&vertical"));
        zt::test::applyDockLayout(window.get());
        QVERIFY(form()->trashPanel->isFloating());
        QCOMPARE(form()->trashPanel->pos(), QPoint(30, 40));
        QVERIFY(!form()->colPalToolBar->isFloating());
        // "middle" is no area, so the navigation panel keeps the bottom place it has in a new
        // window.
        QCOMPARE(window->toolBarArea(form()->navigPanel), Qt::BottomToolBarArea);
    }

    void oneEntryForAToolBarMadeLater()
    {
        // The entries around the wanted one name bars that exist, so applying the whole text by
        // mistake would move the trash panel to the top.
        zt::setPanelPos(QStringLiteral("NavigPanel:docked&bottom#GeomToolBar:float&50,60&vertical#TrashPanel:docked&top"));
        // The title differs from the name in the stored text. The entry is found by the name
        // handed over below and not by what the bar calls itself.
        QToolBar later(QStringLiteral("geometrie"));
        window->addToolBar(Qt::TopToolBarArea, &later);
        zt::test::applyDockLayoutOf(window.get(), QStringLiteral("GeomToolBar"), &later);
        QVERIFY(later.isFloating());
        QCOMPARE(later.pos(), QPoint(50, 60));
        QCOMPARE(later.orientation(), Qt::Vertical);
        // Only that entry: the trash panel stays where it was.
        QCOMPARE(window->toolBarArea(form()->trashPanel), Qt::BottomToolBarArea);
        // Taken out of the window's layout while the bar still exists. It lives on the stack and
        // so ends with this function, before cleanup() destroys the window.
        window->removeToolBar(&later);
    }

    void emptyTextAndTabletModeKeepNothing_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("option off") << false;
        QTest::newRow("tablet mode") << true;
    }

    void emptyTextAndTabletModeKeepNothing()
    {
        QFETCH(bool, tablet);
        // An empty text stands for the option switched off. The tablet row stores a real place
        // instead, so that ignoring it can be told from having nothing to apply.
        const QString stored = tablet ? QStringLiteral("ColPalToolBar:float&10,10&vertical") : QString();
        zt::setPanelPos(stored);
        // The window was built in desktop mode and the flag changes afterwards, so the layout
        // functions have to ask for it when they are called.
        zt::prefs().flagValues.set(zt::PrefTabletOpt, tablet);
        zt::test::applyDockLayout(window.get());
        QVERIFY(!form()->colPalToolBar->isFloating());
        // Moves one bar directly, so the arrangement now differs from the stored text and a write
        // would be noticed below.
        zt::test::applyDockEntry(window.get(), form()->colPalToolBar, QStringLiteral("float&70,80&horizontal"));
        zt::test::storeDockLayout(window.get());
        // Neither the value in memory nor the one in the settings may change: what was kept for
        // the desktop is still there after a session in tablet mode.
        QCOMPARE(zt::prefs().panelPos, stored);
        QCOMPARE(zt::settings()->value(QStringLiteral("panelPos")).toString(), stored);
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
    }

    // In tablet mode the tool box shows only its basic tools while the document
    // asks for them, and all of them again with flag 19 or without the wish.
    // A new document made with "Základní nástroje" shows only the basic tools
    // at once, as an opened one does; a later one without them shows all.
    void newDocumentTakesItsBasicTools()
    {
        zt::prefs().flagValues.set(zt::PrefTabletOpt, true);
        // init() has built a desktop window. The tablet tool box comes with a window that is
        // started while the flag is set.
        makeWindow();
        QVERIFY(openDocument());
        zt::ScrollBox *box = zt::test::floatToolBox(window.get());
        QVERIFY(box);
        int lineRow = -1;
        // actionAt() gives null behind the last row, which ends the loop. The tool's number is in
        // the property "t"; a button without it reads as 0, so the search must be for a tool with
        // another number.
        for (int row = 0; box->actionAt(row); ++row)
            if (box->actionAt(row)->property("t").toInt() == zt::ToolLine)
                lineRow = row;
        QVERIFY(lineRow >= 0);
        // The state before: the document opened above has no wish for basic tools, so the line
        // tool is in sight.
        QVERIFY(!box->isRowHidden(lineRow));
        zt::DocumentRecord record;
        record.name = QStringLiteral("Nový");
        record.width = 800;
        record.height = 600;
        zt::NewDocumentChoices choices;
        choices.basicTools = true;
        const QString base = TestEnv::freshDir(QStringLiteral("newbasic"));
        // The test does not call applyBasicTools() itself, so the change in the next check must
        // come from making the document.
        QVERIFY(zt::test::createDocument(window.get(), base + QStringLiteral("/a/a.zt"), record, choices));
        QVERIFY(box->isRowHidden(lineRow));
        choices.basicTools = false;
        // Made in a folder of its own, so that it does not meet the first file. It also shows that
        // the hidden rows return when the next document has no such wish.
        QVERIFY(zt::test::createDocument(window.get(), base + QStringLiteral("/b/b.zt"), record, choices));
        QVERIFY(!box->isRowHidden(lineRow));
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
    }

    // The centring beside the guide lines' rulers: the centre ((w + m) / 2 - m,
    // (h + m) / 2 - m) with m = 15 screen pixels in page units while the guide
    // lines show (0 otherwise; the single-axis centring always keeps it); a
    // page with a display height shows its top with that height in sight.
    void centringBesideTheGuideLines()
    {
        makeWindow();
        ScrivoFile *document = openDocument(800, 600);
        QVERIFY(document);
        zt::ScrivoView *v = view();
        // At a scale of 3 the page is 2400 by 1800 pixels, larger than the viewport both ways. On
        // a page that fits, the view could not scroll to the point asked for.
        v->setTransform(QTransform::fromScale(3, 3));
        const auto shownCentre = [&] { return v->mapToScene(v->viewport()->rect().center()); };
        // One page unit is three pixels here. That allows for scroll bars that move in whole
        // pixels, and still tells 397.5 from 400.
        const auto near = [](const QPointF &a, const QPointF &b) {
            return qAbs(a.x() - b.x()) < 1 && qAbs(a.y() - b.y()) < 1;
        };
        form()->actionShowGuideLines->setChecked(true);
        // Called by name, as a queued call would do it. invokeMethod() returns false if the window
        // has no slot of that name.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "slot_centerRespectingGuideLinesRulers"));
        // 15 pixels at a scale of 3 are m = 5 page units. (800 + 5) / 2 - 5 gives 397.5 and (600 +
        // 5) / 2 - 5 gives 297.5, the same as the sums written here.
        QVERIFY2(near(shownCentre(), QPointF(400 + 2.5 - 5, 300 + 2.5 - 5)),
                 qPrintable(QStringLiteral("%1,%2").arg(shownCentre().x()).arg(shownCentre().y())));
        form()->actionShowGuideLines->setChecked(false);
        QVERIFY(QMetaObject::invokeMethod(window.get(), "slot_centerRespectingGuideLinesRulers"));
        QVERIFY(near(shownCentre(), QPointF(400, 300)));
        // The argument is the coordinate on the other axis: y stays at the 120 handed over while x
        // is centred. The guide lines are off by now, yet x is 397.5 and not 400.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "slot_centerWidthRespectingGuideLinesRuler", Q_ARG(double, 120.0)));
        QVERIFY(near(shownCentre(), QPointF(397.5, 120)));
        QVERIFY(QMetaObject::invokeMethod(window.get(), "slot_centerHeightRespectingGuideLinesRuler", Q_ARG(double, 500.0)));
        QVERIFY(near(shownCentre(), QPointF(500, 297.5)));

        document->setPageSize(document->actPageId(), 800, 600, 150);
        // At 1.5 the display height of 150 takes 225 pixels and the middle 400 units take 600, so
        // the region checked below has room in the viewport.
        v->setTransform(QTransform::fromScale(1.5, 1.5));
        QVERIFY(QMetaObject::invokeMethod(window.get(), "slot_centerRespectingGuideLinesRulers"));
        const QRectF shown = v->mapToScene(v->viewport()->rect()).boundingRect();
        // The rectangle runs from x 200 to 600, which is centred on the page's middle at 400, and
        // from the top edge down to the display height.
        QVERIFY2(shown.contains(QRectF(200, 0, 400, 150)),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        QVERIFY(shown.top() < 150);
    }

    // A window built in tablet mode shows the fixed touch strip and neither
    // the graphics nor the colour tool bar, although their actions are
    // checked, and its quick-launch panel offers the on-screen keyboard;
    // outside tablet mode it is the other way round.
    void tabletModeStartsWithTheTouchStripOnly_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("tablet") << true;
        QTest::newRow("desktop") << false;
    }
    void tabletModeStartsWithTheTouchStripOnly()
    {
        QFETCH(bool, tablet);
        zt::prefs().flagValues.set(zt::PrefTabletOpt, tablet);
        makeWindow();
        // The quick-launch panel offers the on-screen keyboard in tablet
        // mode: "userpref" gains the entry once, a second start keeps it.
        makeWindow();
        // Set back right after the windows were built. The window keeps the mode it was started
        // in, and a check that fails further down cannot leave the flag set.
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
        // Two windows were started in tablet mode before this line, so a count of 1 shows that the
        // second start found the entry and did not add another.
        QCOMPARE(zt::settings()->value(QStringLiteral("userpref")).toString().count(QStringLiteral("qpFloatKeyb")),
                 tablet ? 1 : 0);
        // The check marks say what is wanted on the desktop and stay set in tablet mode.
        // Visibility and check mark may therefore differ, and one cannot be derived from the
        // other.
        QVERIFY(form()->actionShowGraphicsToolBar->isChecked());
        QVERIFY(form()->actionShowColPalToolBar->isChecked());
        QCOMPARE(form()->graphicsToolBar->isVisible(), !tablet);
        QCOMPARE(form()->colPalToolBar->isVisible(), !tablet);
        QCOMPARE(form()->tabletToolBar->isVisible(), tablet);
        if (tablet) {
            QVERIFY(!form()->tabletToolBar->isMovable());
            QVERIFY(!form()->tabletToolBar->isFloatable());
            // The painted buttons of the box: the pen's colour as a square on
            // white, a white square on the brush's colour, the pen's point.
            zt::ScrollBox *box = zt::test::floatToolBox(window.get());
            QVERIFY(box);
            // Keyed by tool tip, because the painted buttons are colour and width buttons and have
            // no tool number to find them by.
            QMap<QString, QImage> icons;
            for (int row = 0; box->actionAt(row); ++row)
                icons.insert(box->actionAt(row)->toolTip(), box->actionAt(row)->icon().pixmap(40, 40).toImage());
            zt::ColPalToolBarMainWindow *colours = zt::existingPanelHost()->colPalToolBar();
            const QColor pen = colours->penColor();
            const QColor brush = colours->brushColor();
            // If either colour were white, the squares could not be told from their ground and the
            // pixel checks would pass for an unpainted icon.
            QVERIFY(pen != QColor(Qt::white) && brush != QColor(Qt::white));
            const QImage penIcon = icons.value(QStringLiteral("Barva tahu"));
            const QImage brushIcon = icons.value(QStringLiteral("Barva výplně"));
            const QImage widthIcon = icons.value(QStringLiteral("Síla tahu"));
            // The checks below name single pixels, which is right only for an image of exactly
            // this size. A missing button would give an empty image and fail here.
            QCOMPARE(penIcon.size(), QSize(40, 40));
            QCOMPARE(penIcon.pixelColor(8, 8), QColor(Qt::white));
            // The coloured square covers pixels 9 to 30, so 8 and 31 lie just outside it on the
            // white. Comparing rgb() leaves the colour's alpha out.
            QCOMPARE(penIcon.pixelColor(9, 9).rgb(), pen.rgb());
            QCOMPARE(penIcon.pixelColor(30, 30).rgb(), pen.rgb());
            QCOMPARE(penIcon.pixelColor(31, 31), QColor(Qt::white));
            // Sampled near the corner and in the middle: the brush icon has its colour outside and
            // white within, the width icon the reverse with the pen's colour.
            QCOMPARE(brushIcon.pixelColor(2, 2).rgb(), brush.rgb());
            QCOMPARE(brushIcon.pixelColor(20, 20), QColor(Qt::white));
            QCOMPARE(widthIcon.pixelColor(2, 2), QColor(Qt::white));
            QCOMPARE(widthIcon.pixelColor(20, 20).rgb(), pen.rgb());
            // Pressed, the colour and width buttons open their pop-ups.
            const auto shownPopups = [](const char *className) {
                int shown = 0;
                for (QWidget *widget : QApplication::topLevelWidgets())
                    shown += widget->isVisible() && widget->inherits(className) ? 1 : 0;
                return shown;
            };
            for (int row = 0; box->actionAt(row); ++row)
                if (box->actionAt(row)->toolTip() == QStringLiteral("Barva tahu"))
                    box->actionAt(row)->trigger();
            // Polled, since the pop-up need not be there when trigger() returns. Exactly one is
            // expected, not merely some.
            QTRY_COMPARE(shownPopups("zt::ScrollBoxColPalMW"), 1);
            for (int row = 0; box->actionAt(row); ++row)
                if (box->actionAt(row)->toolTip() == QStringLiteral("Síla tahu"))
                    box->actionAt(row)->trigger();
            QTRY_COMPARE(shownPopups("zt::PenWidthSlider"), 1);
            // The pop-ups are top-level windows and are closed here, so that they do not stay on
            // the screen for the next test.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->inherits("zt::ScrollBoxColPalMW") || widget->inherits("zt::PenWidthSlider"))
                    widget->close();
        }
    }

    void basicToolsInTabletMode()
    {
        zt::prefs().flagValues.set(zt::PrefTabletOpt, true);
        makeWindow();
        ScrivoFile *document = openDocument();
        QVERIFY(document);
        zt::ScrollBox *box = zt::test::floatToolBox(window.get());
        QVERIFY(box);
        // Two rows are followed: the line is a tool that the basic set leaves out, free hand one
        // that it keeps. Watching both shows that the box is reduced and not emptied.
        int lineRow = -1;
        int freeHandRow = -1;
        for (int row = 0; box->actionAt(row); ++row) {
            if (box->actionAt(row)->property("t").toInt() == zt::ToolLine)
                lineRow = row;
            if (box->actionAt(row)->property("t").toInt() == zt::ToolFreeHand)
                freeHandRow = row;
        }
        QVERIFY(lineRow >= 0 && freeHandRow >= 0);
        // The box stands in the left tool bar, one tool per row.
        QCOMPARE(box->toolBarOrientation(), Qt::Vertical);
        const auto hidden = [&](int row) { return box->isRowHidden(row); };
        QVERIFY(!hidden(lineRow));
        // Setting the document's preference does not by itself promise a change in the box, so
        // applyBasicTools() is called after each change here.
        QVERIFY(document->setPreference(QStringLiteral("basicTools"), QStringLiteral("1")));
        zt::test::views(window.get()).applyBasicTools();
        QVERIFY(hidden(lineRow));
        QVERIFY(!hidden(freeHandRow));
        // The user's wish for all tools outweighs the document's: the preference is still "1" at
        // this point, and the line tool comes back nevertheless.
        zt::prefs().flagValues.set(zt::PrefAlwaysAllTools, true);
        zt::test::views(window.get()).applyBasicTools();
        QVERIFY(!hidden(lineRow));
        zt::prefs().flagValues.set(zt::PrefAlwaysAllTools, false);
        // The flag is off again, so the visible line tool now comes from the document's "0" alone.
        QVERIFY(document->setPreference(QStringLiteral("basicTools"), QStringLiteral("0")));
        zt::test::views(window.get()).applyBasicTools();
        QVERIFY(!hidden(lineRow));
        // Buttons of the configured size, icons 8 pixels smaller.
        const int size = zt::prefs().tabletToolsSize;
        // The sizes 24, 48 and 128 must give icons of 16, 40 and 120. The free-hand row is used
        // because it is in sight with and without the basic tools.
        for (const int s : {24, 48, 128}) {
            zt::prefs().tabletToolsSize = s;
            zt::test::views(window.get()).applyBasicTools();
            QVERIFY(box->buttonAt(freeHandRow));
            QCOMPARE(box->buttonAt(freeHandRow)->size(), QSize(s, s));
            QCOMPARE(box->buttonAt(freeHandRow)->iconSize(), QSize(s - 8, s - 8));
        }
        // The preference outlives this window, so the size found at the start is put back.
        zt::prefs().tabletToolsSize = size;
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
    }

    // The tablet tool box: pen tools and colours first, then the shapes, the
    // geometry mode, the text, the three inserts and the capture, which hide
    // while only the basic tools are shown.
    void tabletToolBoxOrder()
    {
        zt::prefs().flagValues.set(zt::PrefTabletOpt, true);
        makeWindow();
        ScrivoFile *document = openDocument();
        QVERIFY(document);
        zt::ScrollBox *box = zt::test::floatToolBox(window.get());
        QVERIFY(box);
        QStringList rows;
        for (int row = 0; box->actionAt(row); ++row) {
            const QAction *action = box->actionAt(row);
            // A button without a tool has no property "t" and is named by its tool tip. Testing
            // isValid() is necessary: toInt() would turn the missing property into 0, which is
            // also the number in the first row.
            rows << (action->property("t").isValid() ? QString::number(action->property("t").toInt())
                                                     : action->toolTip());
        }
        const QStringList expected = {
            QStringLiteral("0"),          QStringLiteral("6"),           QStringLiteral("3"),
            QStringLiteral("10"),         QStringLiteral("9"),           QStringLiteral("Síla tahu"),
            QStringLiteral("7"),          QStringLiteral("Barva tahu"),  QStringLiteral("Barva výplně"),
            QStringLiteral("8"),          QStringLiteral("5"),           QStringLiteral("1"),
            QStringLiteral("13"),         QStringLiteral("4"),           QStringLiteral("Geometrický režim"),
            QStringLiteral("2"),          QStringLiteral("Nová poznámka"), QStringLiteral("Nový obrázek"),
            QStringLiteral("Nové cvičení"), QStringLiteral("16")};
        QCOMPARE(rows, expected);
        QVERIFY(document->setPreference(QStringLiteral("basicTools"), QStringLiteral("1")));
        zt::test::views(window.get()).applyBasicTools();
        // Rows 0 to 9 stay, from "0" to "8" in the list above, and rows 10 to 19 are hidden, from
        // "5" to "16".
        for (int row = 0; row < rows.size(); ++row)
            QVERIFY2(box->isRowHidden(row) == (row >= 10), qPrintable(rows.at(row)));
        QVERIFY(document->setPreference(QStringLiteral("basicTools"), QStringLiteral("0")));
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
    }

    void withoutStoredTextNothingIsAppliedAndQuitWrites()
    {
        // init() cleared the settings, and building a window alone must not have written a text.
        QVERIFY(!zt::settings()->contains(QStringLiteral("panelPos")));
        // "#" is a separator with no entry around it and stands for nothing stored yet. It has to
        // stay different from the empty text, which means that the places are not kept at all.
        QCOMPARE(zt::prefs().panelPos, QStringLiteral("#"));
        QVERIFY(!form()->colPalToolBar->isFloating());
        QCOMPARE(window->toolBarArea(form()->colPalToolBar), Qt::LeftToolBarArea);
        // Quitting is what writes the places for the first time, so the settings are read after
        // it.
        QVERIFY(zt::test::quitApplication(window.get(), 1));
        const QString written = zt::settings()->value(QStringLiteral("panelPos")).toString();
        // Only the two bars of the left area are compared: two columns, with the colour tool bar
        // behind the break.
        QVERIFY2(written.contains(QStringLiteral("GraphicsToolBar:docked&left#ColPalToolBar:docked&left&break")),
                 qPrintable(written));
    }

    void panelToggles()
    {
        // A click would flip the check mark and then run the slot. Calling the slot by name does
        // not flip anything, so the mark is set first; the slot reads it and shows or hides the
        // bar accordingly.
        form()->actionShowColPalToolBar->setChecked(false);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowColPalToolBar_triggered"));
        QVERIFY(!form()->colPalToolBar->isVisible());
        // The switch is also kept as a preference, which is where a later window finds it.
        QVERIFY(!zt::prefs().flag(zt::PrefShowColPalToolBar));
        form()->actionShowColPalToolBar->setChecked(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowColPalToolBar_triggered"));
        QVERIFY(form()->colPalToolBar->isVisible());
        QVERIFY(zt::prefs().flag(zt::PrefShowColPalToolBar));

        // The preferences' panel switches reach the preview dock too.
        QVERIFY(openDocument());
        zt::PreviewDock::showPages(window.get());
        QVERIFY(zt::PreviewDock::instance() && zt::PreviewDock::instance()->isVisible());
        form()->actionShowPreviewDock->setChecked(false);
        // Brings the panels in line with the check marks in one go, without a slot for the single
        // entry.
        zt::test::applyPanelVisibility(window.get());
        QVERIFY(!zt::PreviewDock::instance()->isVisible());
        form()->actionShowPreviewDock->setChecked(true);
        zt::test::applyPanelVisibility(window.get());
        QVERIFY(zt::PreviewDock::instance()->isVisible());

        // Hides the menu bar and the tool bars together. The colour tool bar returns afterwards
        // because its own entry was left checked above.
        zt::test::panels(window.get()).setPanelsShown(false);
        QVERIFY(!form()->menuBar->isVisible());
        QVERIFY(!form()->colPalToolBar->isVisible());
        QVERIFY(!form()->graphicsToolBar->isVisible());
        zt::test::panels(window.get()).setPanelsShown(true);
        QVERIFY(form()->menuBar->isVisible());
        QVERIFY(form()->colPalToolBar->isVisible());
    }

    // ---- go to page ----

    void goToPageByJumpTarget()
    {
        ScrivoFile *document = openDocument();
        QVERIFY(document);
        // Visit 1, 3, 4: back in the history goes to 3.
        for (int ord : {3, 4}) {
            // The switch is queued, so the page is awaited before the next one is asked for.
            // Otherwise the two requests could meet and page 3 would be missing from the history.
            zt::test::views(window.get()).queuePageSwitch(ord);
            QTRY_COMPARE(document->actPageOrd(), ord);
        }
        // The command depends on a dialog being available: without a runner it is disabled, and
        // setting one enables it at once.
        QVERIFY(form()->actionGotoPage->isEnabled() == false);
        int asked = 0;
        // -999 is the target for going back in the history. With 1, 3 and 4 visited, that leads
        // from 4 to 3.
        int answer = -999;
        bool accept = true;
        // The runner takes the dialog's place: it writes the target through the reference and
        // returns whether the dialog was accepted. It refers to local variables of this function,
        // so it must be removed before they go.
        zt::setJumpDialogRunner([&](QWidget *, int &target) {
            ++asked;
            target = answer;
            return accept;
        });
        QVERIFY(form()->actionGotoPage->isEnabled());
        form()->actionGotoPage->trigger();
        QTRY_COMPARE(document->actPageOrd(), 3);

        // The previous page.
        answer = -1;
        form()->actionGotoPage->trigger();
        QTRY_COMPARE(document->actPageOrd(), 4);

        // A chosen page, and a cancelled dialog.
        answer = 1;
        form()->actionGotoPage->trigger();
        QTRY_COMPARE(document->actPageOrd(), 1);
        // The target is filled in although the dialog is cancelled, so the return value has to be
        // checked before the target is used.
        answer = 3;
        accept = false;
        form()->actionGotoPage->trigger();
        // Page switches are queued, so a switch made by mistake would come a little later. The
        // wait gives it the chance to show.
        QTest::qWait(50);
        QCOMPARE(document->actPageOrd(), 1);
        // Four triggers, four questions: the cancelled one counts too, and no trigger asks twice.
        QCOMPARE(asked, 4);
        zt::setJumpDialogRunner(nullptr);
        QVERIFY(!form()->actionGotoPage->isEnabled());
        // From the first history entry there is no way back.
        QVERIFY(zt::test::pageHistoryIndex(window.get()) >= 0);
    }

    // ---- drawing aids ----

    void geometryToolsGoTogetherMarkerStays()
    {
        QVERIFY(openDocument());
        zt::ScrivoScene *scene = zt::test::pageScene(window.get());
        // For the marker as for the others below, the check mark is set first and the slot then
        // acts on it.
        form()->actionShowMarker->setChecked(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowMarker_triggered"));
        // The ruler on its own first, then all three.
        form()->actionShowRuler->setChecked(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowRuler_triggered"));
        // An aid counts as shown when it belongs to the scene. Both the pointer and its scene are
        // checked, since an aid not used so far has no object yet.
        QVERIFY(scene->ruler && scene->ruler->scene() == scene);
        form()->actionShowGeomTools->setChecked(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowGeomTools_triggered"));
        // The common switch also checks the entries of the single aids, so each can be switched
        // off on its own afterwards.
        QVERIFY(form()->actionShowTrigRuler->isChecked() && form()->actionShowProtractor->isChecked());
        QVERIFY(scene->trigRuler && scene->trigRuler->scene() == scene);
        QVERIFY(scene->protractor && scene->protractor->scene() == scene);

        // The ruler was switched on by itself before the group was, and still goes with it: the
        // common switch does not remember who showed an aid.
        form()->actionShowGeomTools->setChecked(false);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowGeomTools_triggered"));
        for (QAction *action : {form()->actionShowRuler, form()->actionShowTrigRuler, form()->actionShowProtractor})
            QVERIFY2(!action->isChecked(), qPrintable(action->objectName()));
        // A hidden aid is taken out of the scene but not deleted. The pointers stay set and may be
        // followed, and scene() then gives null.
        QVERIFY(scene->ruler->scene() == nullptr);
        QVERIFY(scene->trigRuler->scene() == nullptr);
        QVERIFY(scene->protractor->scene() == nullptr);
        QVERIFY(form()->actionShowMarker->isChecked());
        QVERIFY(scene->marker && scene->marker->scene() == scene);

        // An aid's own close unchecks its menu entry.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "slot_hideMarker"));
        QVERIFY(!form()->actionShowMarker->isChecked());
        QVERIFY(scene->marker->scene() == nullptr);

        // Another page starts without aids: the page reset hides them and
        // unchecks their entries.
        form()->actionShowProtractor->setChecked(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowProtractor_triggered"));
        QVERIFY(scene->protractor->scene() == scene);
        // The page is changed with the protractor on. The reset belongs to the change of page, as
        // no aid command is called here.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionNextPage_triggered"));
        QVERIFY(!form()->actionShowProtractor->isChecked());
        QVERIFY(scene->protractor->scene() == nullptr);
        QVERIFY(scene->marker->scene() == nullptr);
    }

    // The tool-tips command: asked while no mode is remembered (a cancel changes
    // nothing), the selected items' tips on and off by two triggers, and with
    // "all items" remembered each trigger shows every tip for the time of its
    // message and leaves the entry checked.
    void toolTipsCommandModes()
    {
        QVERIFY(openDocument());
        zt::ScrivoScene *scene = zt::test::pageScene(window.get());
        QAction *action = form()->actionToolTipsMode;
        // Makes an answer for the dialog: which mode to choose, whether to remember it, and how to
        // close it. The inner function is used after this one has returned and therefore copies
        // its values.
        const auto guidepostAnswer = [](const char *choice, bool remember, bool ok) {
            return [=](QWidget *modal) {
                QVERIFY(modal->inherits("zt::ToolTipsModeGuidepost"));
                modal->findChild<QRadioButton *>(QLatin1String(choice))->setChecked(true);
                modal->findChild<QCheckBox *>(QStringLiteral("cbRemember"))->setChecked(remember);
                modal->findChild<QPushButton *>(QLatin1String(ok ? "butOK" : "butCancel"))->click();
            };
        };
        {
            // The choice and the remember box are both set before the cancel, so the test notices
            // if either is taken over in spite of it.
            ModalAnswerer answer(guidepostAnswer("rbSelectedItems", true, false));
            action->trigger();
            QCOMPARE(answer.answered(), 1);
        }
        // The overlay is 0 without tips, 1 for the tips of all items and 2 for those of the
        // selected ones. The remembered mode is 0 while the user is to be asked.
        QCOMPARE(scene->toolTipOverlay(), 0);
        QCOMPARE(zt::prefs().toolTipsMode, 0);
        // A trigger flips a checkable entry before its command runs. The mark is set to off here,
        // so that the next trigger starts from a known state.
        action->setChecked(false);
        {
            ModalAnswerer answer(guidepostAnswer("rbSelectedItems", false, true));
            action->trigger();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(scene->toolTipOverlay(), 2);
        QVERIFY(action->isChecked());
        // The tips are shown, but the box was left unchecked, so the question will be asked again
        // the next time they are switched on.
        QCOMPARE(zt::prefs().toolTipsMode, 0);
        // No answerer exists at this point: with the tips in sight, a trigger takes them away
        // without a question.
        action->trigger();
        QCOMPARE(scene->toolTipOverlay(), 0);
        QVERIFY(!action->isChecked());

        {
            // The guidepost, then the message of the tips.
            const auto guidepost = guidepostAnswer("rbAllItems", true, true);
            // The overlay for all items lasts as long as the message is open, so it has to be read
            // from inside the callback. Afterwards it is 0 again.
            int overlayDuringMessage = -1;
            ModalAnswerer answer([&](QWidget *modal) {
                // One callback serves both dialogs that follow this trigger. What is not a message
                // box is taken for the guidepost.
                if (!qobject_cast<QMessageBox *>(modal))
                    return guidepost(modal);
                overlayDuringMessage = scene->toolTipOverlay();
                zt::test::clickButton(QMessageBox::Ok)(modal);
            });
            // One trigger opens two dialogs in a row, so the answerer must go on after the first.
            answer.setRepeat(true);
            action->trigger();
            QCOMPARE(answer.answered(), 2);
            QCOMPARE(zt::prefs().toolTipsMode, 1);
            QCOMPARE(overlayDuringMessage, 1);
            QCOMPARE(answer.texts().last(), QStringLiteral("Stiskněte OK pro skrytí tooltipů."));
        }
        QCOMPARE(scene->toolTipOverlay(), 0);
        QVERIFY(action->isChecked());
        // The entry is checked before each run, and the trigger flips it off, so the command has
        // to check it again. The second run shows that this holds from one trigger to the next.
        for (int run = 0; run < 2; ++run) {
            ModalAnswerer message(zt::test::clickButton(QMessageBox::Ok));
            action->trigger();
            // A single text means that the message was the only dialog: with the mode remembered,
            // the guidepost is skipped.
            QCOMPARE(message.texts(), QStringList{QStringLiteral("Stiskněte OK pro skrytí tooltipů.")});
            QVERIFY(action->isChecked());
            QCOMPARE(scene->toolTipOverlay(), 0);
        }
    }

    void scriptPlacedAidsCheckTheirActions()
    {
        QVERIFY(openDocument());
        zt::ScrivoScene *scene = zt::test::pageScene(window.get());
        // The compass has no action until it is needed for the first time. Showing the compass
        // makes it.
        QVERIFY(!zt::test::existingCompassAction());
        zt::AidPlacement compassPlace;
        compassPlace.pivot = QPoint(100, 100);
        compassPlace.length = 5;
        zt::test::showCompassAt(window.get(), compassPlace);
        QAction *compass = zt::test::existingCompassAction();
        QVERIFY(compass && compass->isChecked());
        QCOMPARE(compass->toolTip(), QStringLiteral("Kružítko"));
        QVERIFY(scene->compass && scene->compass->scene() == scene);
        // No slot is called here, and setChecked() emits toggled() but not triggered(). The
        // compass thus follows its check mark directly, unlike the aids whose slot has to be run.
        compass->setChecked(false);
        QVERIFY(scene->compass->scene() == nullptr);
        // Asking again gives the same action, so a second compass entry does not come about.
        QCOMPARE(zt::test::ensureCompassAction(window.get()), compass);

        // A ruler with a scale too small to show leaves its action checked.
        zt::AidPlacement rulerPlace;
        rulerPlace.pivot = QPoint(10, 10);
        rulerPlace.scale = 0.05f;
        rulerPlace.length = 300;
        zt::test::showRulerAt(window.get(), rulerPlace);
        QVERIFY(form()->actionShowRuler->isChecked());
        // The pointer itself is null: with a scale of 0.05 no ruler was made, although its action
        // is checked.
        QVERIFY(!scene->ruler);

        // The palette's check mark alone shows nothing.
        zt::test::setColPalChecked(window.get(), true);
        QVERIFY(form()->actionShowColPal->isChecked());
        QVERIFY(!scene->colorPalette() || !scene->colorPalette()->scene());
        zt::test::showColPalAt(window.get(), 40, 50);
        QVERIFY(scene->colorPalette() && scene->colorPalette()->scene() == scene);
        QCOMPARE(scene->colorPalette()->pos(), QPointF(40, 50));
        // With the mark cleared, the same call that showed the palette before leaves it out of the
        // scene. The mark decides, and the position alone does not show anything.
        zt::test::setColPalChecked(window.get(), false);
        zt::test::showColPalAt(window.get(), 40, 50);
        QVERIFY(!scene->colorPalette()->scene());
        // A page script's showColPalAt checks the action, so the palette shows.
        QVERIFY(zt::scriptHost());
        // This way in differs from showColPalAt() above: the mark is still off, and the script
        // host sets it before the palette is placed at (60, 70).
        zt::scriptHost()->showPaletteAt(60, 70);
        QVERIFY(form()->actionShowColPal->isChecked());
        QVERIFY(scene->colorPalette()->scene() == scene);
        QCOMPARE(scene->colorPalette()->pos(), QPointF(60, 70));
        // The helper changes the mark, and running the menu command's slot then takes the palette
        // away.
        zt::test::setColPalChecked(window.get(), false);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowColPal_triggered"));
        QVERIFY(!scene->colorPalette()->scene());
    }

    void documentCallbackReplacesTheItemScript()
    {
        ScrivoFile *document = openDocument();
        QVERIFY(document);
        // The item is written to the database directly, past the scene, so the page in sight does
        // not know it yet.
        QSqlQuery q(document->connection());
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                 "pen_color, pen_width, script) values(?, 'rect', 10, 10, 50, 50, 10, '#ffff0000', "
                                 "'#ff000000', 1, 'old')"));
        q.addBindValue(document->actPageId());
        QVERIFY(q.exec());
        const int itemId = q.lastInsertId().toInt();
        // Leaving the page and returning loads its items from the database again, which creates
        // the scene item for the new row.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionNextPage_triggered"));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPrevPage_triggered"));
        zt::GraphicsFileItem *item = zt::test::pageScene(window.get())->fileItemById(itemId);
        QVERIFY(item);
        // The callback is given an item id and must reach the object in the scene: the check reads
        // the loaded item and not the database row.
        zt::documentHost()->setSceneItemScript(itemId, QStringLiteral("q.hide(1);"));
        QCOMPARE(item->script, QStringLiteral("q.hide(1);"));
        // An id the page does not show changes nothing.
        zt::documentHost()->setSceneItemScript(itemId + 100, QStringLiteral("x"));
        QCOMPARE(item->script, QStringLiteral("q.hide(1);"));
    }

    // Player mode offers the graphics tool bar's no-action button, and only
    // then can it stop item actions.
    void playerModeOffersTheNoActionButton()
    {
        QVERIFY(openDocument());
        zt::GraphicsToolBar *tools = zt::test::panels(window.get()).graphicsTools();
        QVERIFY(tools && tools->noActionButton());
        // Two full rounds, so that switching player mode on a second time is covered as well as
        // the first.
        for (const bool on : {true, false, true, false}) {
            form()->actionModePlayer->setChecked(on);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionModePlayer_triggered"));
            // isVisibleTo() asks whether the button would be seen if its parent were. The answer
            // does not depend on whether the tool bar itself is on the screen in this mode.
            QCOMPARE(tools->noActionButton()->isVisibleTo(tools->noActionButton()->parentWidget()), on);
            QCOMPARE(tools->noActionButton()->isEnabled(), on);
            // The button is checked in both modes. Outside player mode the mark may not count, so
            // whether actions are suppressed cannot be read from the mark alone.
            tools->setNoActionChecked(true);
            QCOMPARE(tools->itemActionsSuppressed(), on);
            // Cleared again, so that the next mode starts with the button unchecked.
            tools->setNoActionChecked(false);
        }
    }

    void viewTogglesAreKept()
    {
        // The three switches are moved away from the values expected of a new window, two on and
        // one off, so that a window which ignores the stored state is noticed.
        form()->actionShowGuideLines->setChecked(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowGuideLines_triggered"));
        form()->actionShowOverstrike->setChecked(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowOverstrike_triggered"));
        form()->actionShowStatusBar->setChecked(false);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowStatusBar_triggered"));
        QVERIFY(!zt::test::form(window.get())->statusBar->isVisible());
        QVERIFY(zt::test::isOverstrikeOn(window.get()));
        // guideLines() may give null, so the object is checked before its visibility is.
        QVERIFY(zt::test::pageScene(window.get())->guideLines()
                && zt::test::pageScene(window.get())->guideLines()->isVisible());
        // The next window starts with the same checks.
        makeWindow();
        QVERIFY(form()->actionShowGuideLines->isChecked());
        QVERIFY(form()->actionShowOverstrike->isChecked());
        QVERIFY(!form()->actionShowStatusBar->isChecked());
        QVERIFY(!zt::test::form(window.get())->statusBar->isVisible());
    }
};

// The test class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it.
// Without that its slots would have no meta-object to be run through.
ZT_TEST_MAIN(TestMainWindowView)
#include "tst_mainwindowview.moc"
