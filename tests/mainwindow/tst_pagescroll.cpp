// The page strips of the navigation panel: the cells and arrows laid out over
// a table of widths, double pages, labels and cell colours, the highlight and
// the centring rules, clicks and arrows, the sub-page strip, the strip of an
// associated workbook with its safe path rule and the hand-over branch, and
// strips without a document.

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/navigation/strips/pagescroll.h"
#include "mainwindow/navigation/strips/pagescrollsidpage.h"
#include "mainwindow/navigation/strips/pagestriphost.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using zt::PageScroll;
using zt::test::TestEnv;

namespace {

// Records what the strips ask of the program and answers with what a test sets.
class RecordingStripHost : public zt::PageStripHost {
public:
    // Registers this object as the host the strips talk to; the destructor clears the registration
    // again. One of these therefore has to exist before a window or strip is made, and it has to
    // outlive them.
    RecordingStripHost() { zt::setPageStripHost(this); }
    ~RecordingStripHost() override { zt::setPageStripHost(nullptr); }

    // Answers that a test sets before it makes the strip. As long as handOver stays false, the
    // strips are told there is no hand-over memory.
    bool handOver = false;
    QString pageList;
    QString login;
    QStringList log;

    bool hasHandOverMemory() override { return handOver; }
    QString handOverPageList() override { return pageList; }
    void sendPageToParent(int pageNumber) override { log << QStringLiteral("parent %1").arg(pageNumber); }
    void openDocumentInSeparateProcess(const QString &path, int flag, const QByteArray &extra) override
    {
        log << QStringLiteral("open %1 %2 [%3]").arg(path).arg(flag).arg(QString::fromLatin1(extra));
    }
    void refreshPages() override { log << QStringLiteral("dock refreshPages"); }
    void actPageChanged() override { log << QStringLiteral("dock actPageChanged"); }
    QString userLogin() override { return login; }
};

// One sub-page to create. Several entries with the same master become its sub-pages a, b, c in the
// order given, which is what the label checks rely on.
struct PagescrollSub {
    int master; // ord of the master page
    QString owner;
    bool hidden;
};

// A document of `pages` master pages; sub-pages under the given masters with
// their owners; the master pages of `hiddenOrds` hidden.
QString pagescrollDocument(const QString &folder, const QString &name, int pages, bool doublePages = false,
                           const QList<PagescrollSub> &subs = {}, const QList<int> &hiddenOrds = {},
                           const QString &assoc = QString(), int startPage = 1)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    // A file left at this path is removed first, so the record below describes a new document and
    // not an old one that is opened again.
    QFile::remove(path);
    zt::DocumentRecord record;
    record.name = name;
    record.dblPg = doublePages;
    record.startPage = startPage;
    record.assocZtFile = assoc;
    QList<int> subIds;
    {
        zt::ScrivoFile document(path, record);
        // A new document already has one page, so the loop adds pages - 1 more: for 5 it inserts
        // after ord 1, 2, 3 and 4. Sub-pages follow only when all masters exist, as each is found
        // by its ord.
        for (int ord = 1; ord < pages; ++ord)
            document.insertPageAfter(ord);
        for (const PagescrollSub &sub : subs)
            subIds << document.insertSubPage(document.pageIdByOrd(sub.master));
        // The commit and the end of this block come before the second connection opens the same
        // file, so the updates below work on finished data and find the new ids.
        document.commit();
    }
    const QString connection = QStringLiteral("pagescrollFixture");
    {
        // Owners and hidden flags are written straight into the pages table. The inner block makes
        // the database handle and the query go away before removeDatabase(), which Qt requires for
        // a connection that is no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            for (int i = 0; i < subs.size(); ++i) {
                // subIds runs parallel to subs, so index i names the same sub-page in both lists.
                q.prepare(QStringLiteral("update pages set created_by = ?, hidden = ? where id = ?"));
                q.addBindValue(subs.at(i).owner);
                q.addBindValue(subs.at(i).hidden ? 1 : 0);
                q.addBindValue(subIds.at(i));
                q.exec();
            }
            for (int ord : hiddenOrds) {
                // The condition on sub limits the update to the master row of that ord. Hiding
                // page 1 this way leaves its sub-pages shown, which hiddenMasterListsItsSubPages()
                // depends on.
                q.prepare(QStringLiteral("update pages set hidden = 1 where ord = ? and (sub is null or sub = '')"));
                q.addBindValue(ord);
                q.exec();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return path;
}

// The texts of the cells now on view, without arrows and spacers. A strip with more pages than
// cells gives just the part it has scrolled to.
QStringList pagescrollLabels(const PageScroll &strip)
{
    QStringList labels;
    for (int i = 0; i < strip.pageCellCount(); ++i)
        labels << strip.pageCell(i)->text();
    return labels;
}

// The cell number counts page cells from 0 and is not a model column. The result is
// "red,green,blue" in decimal, the form the expectations use.
QString pagescrollColour(const PageScroll &strip, int cell)
{
    const QColor c = strip.pageCell(cell)->color();
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The widths of the columns as laid out: "h" for a hidden column.
QString pagescrollWidths(const PageScroll &strip)
{
    // A strip of n cells has 2n + 3 columns: an arrow, then a spacer before each cell and after
    // the last one, then an arrow. Cell i sits in column 2i + 2 and the right arrow in column 2n +
    // 2. Two cells give "30 0 40 0 40 0 30"; a model without columns gives an empty text.
    QStringList widths;
    for (int c = 0; c < strip.model()->columnCount(); ++c)
        widths << (strip.isColumnHidden(c) ? QStringLiteral("h") : QString::number(strip.columnWidth(c)));
    return widths.join(QLatin1Char(' '));
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each of its data rows, so every
// row gets its own window, host and folder. Tests use either the strips of the window's panel,
// found by name, or free-standing strips from strip(), whose width they control.
class TestPageScroll : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // Declared apart from the window because the order of their ends matters; cleanup() resets the
    // window first.
    std::unique_ptr<RecordingStripHost> host;
    QString base;

    void makeWindow()
    {
        window = zt::test::makeWindow();
        window->resize(1200, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Opens the file in the test window at the page with ord 1, so a test starts from a known
    // current page and moves on with goTo().
    bool openDocument(const QString &path)
    {
        QString opened = path;
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        return zt::test::openFile(window.get(), opened, options);
    }

    // Read anew on each call, so it follows the document opened last. It is null once the document
    // is gone, and the caller does not own it.
    zt::ScrivoFile *document() const { return zt::currentDocument(); }

    // A strip of its own, shown at that contents width.
    std::unique_ptr<PageScroll> strip(int width, PageScroll *twin = nullptr, bool own = false)
    {
        // With a twin, the strip shows the sub-pages that belong to the twin's page; with own set,
        // it shows the associated workbook or the handed-over pages. It has no parent widget, so
        // the returned pointer is its sole owner.
        auto made = std::make_unique<PageScroll>(twin, own, nullptr);
        // Without a frame the viewport is as wide as the widget, so the widths in the tests are
        // exactly the widths the layout works with.
        made->setFrameShape(QFrame::NoFrame);
        made->resize(width, 30);
        made->show();
        return made;
    }

    PageScroll *panelStrip(const char *name) const
    {
        // Searches by object name, "pageScroll" or "subPageScroll" here, and gives null when the
        // window has no such strip.
        return window->findChild<PageScroll *>(QLatin1String(name));
    }

    void goTo(int ord)
    {
        // The document changes its page first, a negative result meaning failure; then the window
        // is brought into line. Tests with strips of their own call relayout(false) on the main
        // strip afterwards, before they check anything.
        QVERIFY(document()->setActPage(document()->pageIdByOrd(ord)) >= 0);
        zt::test::showCurrentPage(window.get());
    }

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        // Start values, settings and preferences are put back before the window is built, so
        // nothing a former test stored, such as the "assocZTFiles" choice, reaches this one.
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
        // The host comes before the window, so that strips created with the window already find
        // it.
        host = std::make_unique<RecordingStripHost>();
        makeWindow();
        base = TestEnv::freshDir(QStringLiteral("strips"));
        // Paths beginning with "documents/" are resolved below this folder; associatedWorkbook()
        // puts its workbooks in data/documents/ps for that reason.
        zt::setDataRoot(base + QStringLiteral("/data"));
    }

    void cleanup()
    {
        // The window goes first, since its strips may still call the host while they are being
        // destroyed.
        window.reset();
        host.reset();
    }

    // ---- layout over widths ----

    void layoutOverWidths_data()
    {
        // The expected counts follow (width - 40) / cell width, rounded down and never more than
        // the number of pages. The same sum gives the cell counts of the other tests: 160 makes
        // three cells, 200 four and 240 five.
        QTest::addColumn<bool>("doublePages");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("widths"); // column widths, "h" hidden
        // Five single pages: cells of 40, arrows of 30 at both ends.
        QTest::newRow("exactly 40: nothing") << false << 40 << "";
        // (60 - 40) / 40 gives no cell. Both arrows stay, around one cell column of width 0 whose
        // two spacers are hidden.
        QTest::newRow("room for less than one cell") << false << 60 << "30 h 0 h 30";
        QTest::newRow("one cell just") << false << 80 << "30 0 40 0 30";
        QTest::newRow("two cells fill it exactly") << false << 120 << "30 0 40 0 40 0 30";
        // 159 - 40 = 119 holds two cells of 40; the third would need 160.
        QTest::newRow("a pixel short of three") << false << 159 << "30 0 40 0 40 0 30";
        // There would be room for 14 cells, but the document has five pages.
        QTest::newRow("room for more than all") << false << 600 << "30 0 40 0 40 0 40 0 40 0 40 0 30";
        // Double pages: cells of 80.
        QTest::newRow("double: less than one cell") << true << 100 << "30 h 0 h 30";
        // (200 - 40) / 80 = 2. At 100 the remaining 60 is less than one double cell, so that row
        // keeps just its arrows.
        QTest::newRow("double: two cells") << true << 200 << "30 0 80 0 80 0 30";
    }

    void layoutOverWidths()
    {
        QFETCH(bool, doublePages);
        QFETCH(int, width);
        QFETCH(QString, widths);
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("five.zt"), 5, doublePages)));
        auto main = strip(width);
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QCOMPARE(pagescrollWidths(*main), widths);
        // The number of columns is the number of blanks plus one, except for the empty text, where
        // that sum would wrongly give 1.
        QCOMPARE(main->model()->columnCount(), widths.isEmpty() ? 0 : widths.count(QLatin1Char(' ')) + 1);
    }

    void narrowerThanFortyKeepsItsCells()
    {
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("five.zt"), 5)));
        auto main = strip(200);
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QCOMPARE(main->pageCellCount(), 4);
        // Below 40 the strip keeps what it had, while a strip that starts at exactly 40 never gets
        // any columns, as the first layout row shows.
        main->resize(30, 30);
        QTRY_COMPARE(main->viewport()->width(), 30);
        // Nothing is rebuilt, the cells are only filled again.
        QCOMPARE(main->pageCellCount(), 4);
        // Four cells make 2 * 4 + 3 = 11 columns. At 100 there is room for (100 - 40) / 40 = 1
        // cell, so the strip is built again.
        QCOMPARE(main->model()->columnCount(), 11);
        main->resize(100, 30);
        QTRY_COMPARE(main->pageCellCount(), 1);
    }

    void subPageStripKeepsNarrowCellsForDoublePages()
    {
        // Both sub-pages belong to page 2, so the sub-page strip has something to list only after
        // goTo(2).
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("dbl.zt"), 3, true,
                                                {{2, QString(), false}, {2, QString(), false}})));
        auto main = strip(400);
        auto sub = strip(140, main.get());
        goTo(2);
        // The call goes to the main strip alone; the sub-page strip is then checked without a call
        // of its own, so this also tests that a twin follows its main strip.
        main->relayout(false);
        QCOMPARE(main->cellWidth(), 80);
        QCOMPARE(sub->cellWidth(), 40);
        // The 140 pixels hold (140 - 40) / 40 = 2 narrow cells. With cells of 80 there would be
        // room for one.
        QCOMPARE(pagescrollWidths(*sub), QStringLiteral("30 0 40 0 40 0 30"));
    }

    // ---- labels and colours ----

    void labelsLoseTheirBlanks_data()
    {
        QTest::addColumn<bool>("doublePages");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("single") << false << 1 << QStringList{"1", "2", "3"};
        QTest::newRow("single from 7") << false << 7 << QStringList{"7", "8", "9"};
        // Each double page takes two numbers, so the page with ord n starts at 2 + 2(n - 1): 2, 4
        // and 6. The label has no blank after the comma.
        QTest::newRow("double") << true << 2 << QStringList{"2,3", "4,5", "6,7"};
    }

    void labelsLoseTheirBlanks()
    {
        QFETCH(bool, doublePages);
        QFETCH(int, startPage);
        QFETCH(QStringList, labels);
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("labels.zt"), 3, doublePages, {}, {},
                                                QString(), startPage)));
        auto main = strip(600);
        QCOMPARE(pagescrollLabels(*main), labels);
    }

    void cellColoursFollowPageKinds()
    {
        // The colour of a sub-page depends on whether its owner is the signed-in user, so the
        // login is set before any strip draws its cells.
        host->login = QStringLiteral("ucitel");
        // Page 2 has three sub-pages: anonymous, the signed-in user's, another's.
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("colours.zt"), 4, false,
                                                {{2, QStringLiteral("Anonymous"), false},
                                                 {2, QStringLiteral("ucitel"), false},
                                                 {2, QStringLiteral("zak"), false}})));
        auto main = strip(600);
        auto sub = strip(600, main.get());
        goTo(1);
        main->relayout(false);
        // The first cell is the current page, the second a page with sub-pages, the third a page
        // without any.
        QCOMPARE(pagescrollColour(*main, 0), QStringLiteral("255,255,119"));
        QCOMPARE(pagescrollColour(*main, 1), QStringLiteral("223,223,255"));
        QCOMPARE(pagescrollColour(*main, 2), QStringLiteral("255,255,255"));
        // The master page itself is current: the sub-page strip lists its
        // sub-pages and highlights none of them.
        goTo(2);
        main->relayout(false);
        QCOMPARE(pagescrollLabels(*sub), (QStringList{"a", "b", "c"}));
        QCOMPARE(sub->highlightedIndex(), -1);
        // In the order of the owners above: anonymous, the signed-in user, somebody else.
        QCOMPARE(pagescrollColour(*sub, 0), QStringLiteral("119,119,255"));
        QCOMPARE(pagescrollColour(*sub, 1), QStringLiteral("119,255,119"));
        QCOMPARE(pagescrollColour(*sub, 2), QStringLiteral("255,119,119"));
        // A current sub-page highlights its master in the main strip.
        const int subB = document()->subPagesByName(document()->pageIdByOrd(2)).value(QStringLiteral("b"));
        QVERIFY(document()->setActPage(subB) >= 0);
        zt::test::showCurrentPage(window.get());
        main->relayout(false);
        QCOMPARE(main->highlightedPageId(), document()->pageIdByOrd(2));
        // The highlight replaces the colour for a page with sub-pages that this cell had before.
        QCOMPARE(pagescrollColour(*main, 1), QStringLiteral("255,255,119"));
        QCOMPARE(sub->highlightedPageId(), subB);
        QCOMPARE(pagescrollColour(*sub, 1), QStringLiteral("255,255,119"));
    }

    void hiddenPagesAreLeftOut()
    {
        // Of page 1's two sub-pages the first, "a", is hidden, and so is master page 3. The labels
        // that remain are "b" and 1, 2, 4: hidden pages leave a gap and the others are not
        // renumbered.
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("hidden.zt"), 4, false,
                                                {{1, QString(), true}, {1, QString(), false}}, {3})));
        auto main = strip(600);
        auto sub = strip(600, main.get());
        QCOMPARE(pagescrollLabels(*main), (QStringList{"1", "2", "4"}));
        main->relayout(false);
        QCOMPARE(pagescrollLabels(*sub), QStringList{"b"});
        // Hiding a page takes it out of the panel's strip at once.
        PageScroll *panel = panelStrip("pageScroll");
        QTRY_COMPARE(pagescrollLabels(*panel), (QStringList{"1", "2", "4"}));
        goTo(2);
        // setChecked() does not emit triggered(), so the slot is called by name after the action
        // has its new state.
        zt::test::form(window.get())->actionHidePage->setChecked(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionHidePage_triggered"));
        // Compared without waiting: the panel's strip must already be right when the slot returns.
        QCOMPARE(pagescrollLabels(*panel), (QStringList{"1", "4"}));
    }

    // A hidden master page (an exercise over it) lists its sub-pages, with
    // nothing highlighted as for a shown master; a hidden sub-page leaves the
    // list as it was. The page keys pass from a strip to the window.
    void hiddenMasterListsItsSubPages()
    {
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("hiddenmaster.zt"), 3, false,
                                                {{1, QString(), false}, {1, QString(), false}, {2, QString(), true}},
                                                {1})));
        auto main = strip(600);
        auto sub = strip(600, main.get());
        goTo(1);
        main->relayout(false);
        QCOMPARE(pagescrollLabels(*main), (QStringList{"2", "3"}));
        QCOMPARE(pagescrollLabels(*sub), (QStringList{"a", "b"}));
        QCOMPARE(sub->highlightedIndex(), -1);
        QCOMPARE(pagescrollColour(*sub, 0), QStringLiteral("119,119,255"));
        // Column 4 is cell 1, sub-page "b". The click must make it current although its master
        // page is hidden.
        sub->slot_clicked(sub->model()->index(0, 4));
        QCOMPARE(document()->actPageId(), document()->subPagesByName(document()->pageIdByOrd(1)).value(QStringLiteral("b")));
        QCOMPARE(sub->highlightedIndex(), 1);
        // The hidden sub-page of page 2: the strip keeps the list it had.
        QVERIFY(document()->setActPage(document()->subPagesByName(document()->pageIdByOrd(2)).value(QStringLiteral("a"))) >= 0);
        main->relayout(false);
        QCOMPARE(pagescrollLabels(*sub), (QStringList{"a", "b"}));

        // A key event is created as accepted, so finding it not accepted proves that the strip
        // turned it down. That is what lets a parent widget receive it.
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(sub.get(), &press);
            QVERIFY(!press.isAccepted());
        }
    }

    // ---- highlight and centring ----

    void currentPageIsCentred_data()
    {
        // The first index is the current index less 2, half of the five cells, held between 0 and
        // 20 - 5 = 15. Page 11 has index 10 and gives 8; page 19 has index 18, which would give 16
        // and is cut to 15.
        QTest::addColumn<int>("currentOrd");
        QTest::addColumn<int>("first");
        // Twenty pages, five cells.
        QTest::newRow("first") << 1 << 0;
        QTest::newRow("index on the half") << 3 << 0;
        QTest::newRow("middle") << 11 << 8;
        QTest::newRow("just before the end rule") << 17 << 14;
        QTest::newRow("near the end") << 19 << 15;
        QTest::newRow("last") << 20 << 15;
    }

    void currentPageIsCentred()
    {
        QFETCH(int, currentOrd);
        QFETCH(int, first);
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("long.zt"), 20)));
        auto main = strip(240);
        QCOMPARE(main->pageCellCount(), 5);
        goTo(currentOrd);
        main->relayout(false);
        QCOMPARE(main->highlightedIndex(), currentOrd - 1);
        QCOMPARE(main->firstIndex(), first);
        // Once the start is cut, the current page leaves the middle: page 19 stands in cell 18 -
        // 15 = 3, page 20 in the last cell, 4.
        QCOMPARE(main->pageCell(currentOrd - 1 - first)->text(), QString::number(currentOrd));
    }

    // ---- clicks ----

    void clicksShowPagesAndArrowsStep()
    {
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("click.zt"), 5)));
        auto main = strip(600);
        const auto click = [&](int column) {
            // Takes a model column, so 4 is the second page cell, 10 the fifth and 12 the right
            // arrow of five cells.
            const QRect cell = main->visualRect(main->model()->index(0, column));
            QTest::mouseClick(main->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        };
        const auto actOrd = [&] { return document()->pageOrd(document()->actPageId()); };
        click(4); // the second cell
        QCOMPARE(actOrd(), 2);
        QCOMPARE(main->highlightedIndex(), 1);
        QVERIFY(host->log.contains(QStringLiteral("dock actPageChanged")));
        click(12); // right arrow of five cells
        QCOMPARE(actOrd(), 3);
        click(0);
        click(0);
        QCOMPARE(actOrd(), 1);
        // Beyond the first page, on a spacer and past the last: nothing.
        click(0);
        QCOMPARE(actOrd(), 1);
        // A spacer is 0 wide and cannot be hit with the mouse, so the slot gets its index
        // directly.
        main->slot_clicked(main->model()->index(0, 3));
        QCOMPARE(actOrd(), 1);
        click(10);
        QCOMPARE(actOrd(), 5);
        click(12);
        QCOMPARE(actOrd(), 5);
    }

    void arrowsScrollWhenNothingIsHighlighted()
    {
        // Page 1 is hidden and current: nothing is highlighted in the strip.
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("scroll.zt"), 8, false, {}, {1})));
        goTo(1);
        auto main = strip(160); // three cells over seven pages
        QCOMPARE(main->pageCellCount(), 3);
        QCOMPARE(main->highlightedIndex(), -1);
        const int act = document()->actPageId();
        // With no highlighted page an arrow moves the view by one page and leaves the current page
        // alone. Two steps over the shown pages 2 to 8 give first index 2, which is page 4.
        main->slot_clicked(main->model()->index(0, 8));
        main->slot_clicked(main->model()->index(0, 8));
        QCOMPARE(main->firstIndex(), 2);
        QCOMPARE(pagescrollLabels(*main), (QStringList{"4", "5", "6"}));
        for (int i = 0; i < 5; ++i)
            main->slot_clicked(main->model()->index(0, 8));
        // Cut down to the last full row.
        QCOMPARE(main->firstIndex(), 4);
        for (int i = 0; i < 6; ++i)
            main->slot_clicked(main->model()->index(0, 0));
        QCOMPARE(main->firstIndex(), 0);
        QCOMPARE(document()->actPageId(), act);
    }

    void newSubPageGoesUnderTheHighlightedPage()
    {
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("subs.zt"), 5)));
        PageScroll *main = panelStrip("pageScroll");
        PageScroll *sub = panelStrip("subPageScroll");
        QVERIFY(main && sub);
        // The panel's strip is laid out in its own time. All five cells must be there before
        // column 8, cell 3, can be clicked as page 4.
        QTRY_VERIFY(main->pageCellCount() >= 5);
        const QRect cell = main->visualRect(main->model()->index(0, 8));
        QTest::mouseClick(main->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        const int page4 = document()->pageIdByOrd(4);
        QCOMPARE(document()->actPageId(), page4);
        QCOMPARE(zt::test::panels(window.get()).navigPanel()->currentPageStripPage(), page4);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("addSubPageBtn")), Qt::LeftButton);
        const QMap<QString, int> subs = document()->subPagesByName(page4);
        QCOMPARE(subs.size(), 1);
        QCOMPARE(document()->actPageId(), subs.first());
        // The new sub-page is now current, but the main strip goes on highlighting its master and
        // gains no cell.
        QCOMPARE(main->highlightedPageId(), page4);
        QCOMPARE(pagescrollLabels(*main).size(), 5);
        QTRY_COMPARE(pagescrollLabels(*sub), QStringList{"a"});
        QCOMPARE(sub->highlightedPageId(), subs.first());
    }

    // ---- the strip of another document ----

    void associatedWorkbook_data()
    {
        QTest::addColumn<QString>("assoc");
        QTest::addColumn<QString>("choice"); // the "assocZTFiles" choice for the document, "" none
        QTest::addColumn<int>("pages");      // pages shown; 0 none
        // Workbooks: ps/a.zt of 3 pages, ps/b.zt of 2.
        QTest::newRow("one workbook") << "documents/ps/a.zt" << "" << 3;
        QTest::newRow("backslashes of a Windows-made document") << "documents\\ps\\a.zt" << "" << 3;
        // Alternatives are separated by colons, and the first is taken unless the settings choose
        // another from the list. A choice outside the list counts as none, so the row with c.zt
        // also ends at a.zt.
        QTest::newRow("alternatives, no choice") << "documents/ps/a.zt:documents/ps/b.zt" << "" << 3;
        QTest::newRow("alternatives, chosen the second")
            << "documents/ps/a.zt:documents/ps/b.zt" << "documents/ps/b.zt" << 2;
        QTest::newRow("a choice that is no alternative")
            << "documents/ps/a.zt:documents/ps/b.zt" << "documents/ps/c.zt" << 3;
        QTest::newRow("missing workbook") << "documents/ps/none.zt" << "" << 0;
        QTest::newRow("no documents path") << "ps/a.zt" << "" << 0;
        QTest::newRow("not a document") << "documents/ps/a.txt" << "" << 0;
        // The path would lead to the existing a.zt, so an empty strip shows that the ".." itself
        // is refused.
        QTest::newRow("climbing out") << "documents/../documents/ps/a.zt" << "" << 0;
        QTest::newRow("absolute") << "/etc/a.zt" << "" << 0;
    }

    void associatedWorkbook()
    {
        QFETCH(QString, assoc);
        QFETCH(QString, choice);
        QFETCH(int, pages);
        const QString documents = base + QStringLiteral("/data/documents/ps");
        pagescrollDocument(documents, QStringLiteral("a.zt"), 3);
        pagescrollDocument(documents, QStringLiteral("b.zt"), 2);
        // A real copy under the name a.txt, so the row "not a document" fails because of the
        // ending and not because the file is missing.
        QFile::copy(documents + QStringLiteral("/a.zt"), documents + QStringLiteral("/a.txt"));
        const QString path =
            pagescrollDocument(base + QStringLiteral("/uc"), QStringLiteral("book.zt"), 2, false, {}, {}, assoc);
        // The setting holds entries separated by "|", each a document path relative to the working
        // directory, a colon and the choice. An entry for another document stands first, so the
        // lookup must match the path and not take the first entry.
        if (!choice.isEmpty())
            zt::settings()->setValue(QStringLiteral("assocZTFiles"),
                                     QStringLiteral("other.zt:x|") + QDir::current().relativeFilePath(path)
                                         + QLatin1Char(':') + choice);
        QVERIFY(openDocument(path));
        auto other = strip(600, nullptr, true);
        QCOMPARE(other->pageList().size(), pages);
        QCOMPARE(other->pageCellCount(), pages);
        if (pages == 0)
            return;
        // Any choice that does not end in b.zt, an unknown one included, is expected to lead to
        // a.zt.
        QCOMPARE(other->documentFileName(), zt::resolveDocumentsPath(choice.endsWith(QLatin1String("b.zt"))
                                                                          ? QStringLiteral("documents/ps/b.zt")
                                                                          : QStringLiteral("documents/ps/a.zt")));
        QCOMPARE(pagescrollColour(*other, 0), QStringLiteral("204,204,204"));
        // A click marks the cell and hands the page to another process; the
        // open document stays where it was.
        const int act = document()->actPageId();
        // Column 4 is the second page, so the logged path ends in "#2".
        other->slot_clicked(other->model()->index(0, 4));
        QCOMPARE(document()->actPageId(), act);
        QCOMPARE(pagescrollColour(*other, 1), QStringLiteral("255,255,119"));
        QCOMPARE(host->log.filter(QStringLiteral("open ")),
                 QStringList{QStringLiteral("open %1#2 1 []").arg(other->documentFileName())});
        // A refresh reads the file again: no page is current there, so the last
        // highlighted one shows grey until the other process reports one.
        other->refresh();
        QCOMPARE(pagescrollColour(*other, 1), QStringLiteral("160,160,160"));
        other->markActPage(other->pageList().at(0));
        QCOMPARE(pagescrollColour(*other, 0), QStringLiteral("255,255,119"));
        QCOMPARE(pagescrollColour(*other, 1), QStringLiteral("204,204,204"));
    }

    void handOverPagesReportToTheParent()
    {
        host->handOver = true;
        // As the checks below show, the numbers after the first two are the pages, 1 2 3. Labels
        // start at 4 and take two numbers each, and page 2 is highlighted, at index 1.
        host->pageList = QStringLiteral("Y4 2 1 2 3");
        auto other = strip(600, nullptr, true);
        QCOMPARE(other->pageList(), (QList<int>{1, 2, 3}));
        QCOMPARE(pagescrollLabels(*other), (QStringList{"4,5", "6,7", "8,9"}));
        QCOMPARE(other->highlightedIndex(), 1);
        // Column 6 is cell 2, labelled "8,9". The parent is sent the first number of the pair, 8,
        // and no separate process is opened.
        other->slot_clicked(other->model()->index(0, 6));
        QCOMPARE(host->log.filter(QStringLiteral("parent")), QStringList{QStringLiteral("parent 8")});
        QVERIFY(host->log.filter(QStringLiteral("open")).isEmpty());
        // A text of another form gives no pages.
        host->pageList = QStringLiteral("X4 2 1 2 3");
        // The strip reads the host's text again on a refresh, so the changed first letter takes
        // effect here and the old cells must go.
        other->refresh();
        QCOMPARE(other->model()->columnCount(), 0);
    }

    // ---- without a document ----

    void withoutDocumentStripsAreEmpty()
    {
        QVERIFY(openDocument(pagescrollDocument(base, QStringLiteral("gone.zt"), 5)));
        PageScroll *main = panelStrip("pageScroll");
        QTRY_VERIFY(main->pageCellCount() > 0);
        // Set up before the document is replaced, because a modal question would block that call.
        // It answers No, as often as it is asked.
        zt::test::ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
        answer.setRepeat(true);
        zt::test::replaceDocument(window.get());
        QCOMPARE(main->pageCellCount(), 0);
        QCOMPARE(main->model()->columnCount(), 0);
        QCOMPARE(zt::test::panels(window.get()).navigPanel()->currentPageStripPage(), -1);
        // Laying out, resizing and clicking do nothing.
        main->relayout(true);
        main->slot_clicked(main->model()->index(0, 2));
        auto fresh = strip(600);
        auto sub = strip(100, fresh.get());
        auto other = strip(600, nullptr, true);
        fresh->refresh();
        // Column counts are never negative, so a sum of 0 means that each of the three strips is
        // empty.
        QCOMPARE(fresh->model()->columnCount() + sub->model()->columnCount() + other->model()->columnCount(), 0);
    }
};

ZT_TEST_MAIN(TestPageScroll)
#include "tst_pagescroll.moc"
