// "Cvičení": which rows the exercise list finds and under which filters,
// their texts, colours and sort order, the header's sorting and border
// drags, paging, the detail columns and column fitting (also in tablet
// mode), the type column, the rows following item changes and undo, and the
// row actions with their refusals.

#include "support/testenv.h"

#include "listsfixture.h"

#include "common/paths/documentpaths.h"
#include "common/tables/sortkeys.h"
#include "common/webviews/loopbackserver.h"
#include "config/prefs.h"
#include "dialogs/lists/showexclist.h"
#include "dialogs/lists/showexclistdata.h"
#include "dialogs/lists/showexclistmodel.h"
#include "dialogs/lists/showexclisttvh.h"
#include "dialogs/lists/showexclisttypesid.h"
#include "dialogs/lists/showexclistwidgets.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "dialogs/lists/showmedialisttv.h"
#include "document/records/fileitem.h"
#include "document/records/pagecacherecord.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <sys/stat.h>

using listsfixture::Document;
using listsfixture::RecordingPages;
using zt::test::ModalAnswerer;

namespace {

int exclistItem(int pageId, const QString &type, const QString &src, const QString &name = QString(),
                const QString &author = QStringLiteral("teacher"), bool hidden = false)
{
    // The row is written past the document, so caches filled earlier do not know it until they are
    // reloaded. The position, size and layer are fixed because the tests depend on the other
    // columns. A failed insert only warns, and the error then surfaces in the test's own
    // comparisons.
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, hidden, left, top, width, height, "
                             "layer) values(:pg, :type, :src, :name, :by, :hidden, 10, 10, 32, 32, 112)"));
    q.bindValue(QStringLiteral(":pg"), pageId);
    q.bindValue(QStringLiteral(":type"), type);
    // For a jump this is the target page's number as text, for web and link items the path of the
    // page they play.
    q.bindValue(QStringLiteral(":src"), src);
    q.bindValue(QStringLiteral(":name"), name);
    q.bindValue(QStringLiteral(":by"), author);
    q.bindValue(QStringLiteral(":hidden"), hidden ? 1 : 0);
    if (!q.exec())
        qWarning() << "item insert failed:" << q.lastError().text();
    return q.lastInsertId().toInt();
}

void exclistPage(Document &d, int ord, const QString &name, bool exc = true, const QString &author = QStringLiteral("teacher"),
                 bool hidden = false)
{
    // Rewrites a page the fixture already made, found by its order number, so a second call for
    // the same page replaces what the first one set. The defaults give a visible exercise page of
    // "teacher". The page cache is left as it was; callers reload it.
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("update pages set name=:name, exc=:exc, created_by=:by, hidden=:hidden where id=:id"));
    q.bindValue(QStringLiteral(":name"), name);
    q.bindValue(QStringLiteral(":exc"), exc ? 1 : 0);
    q.bindValue(QStringLiteral(":by"), author);
    q.bindValue(QStringLiteral(":hidden"), hidden ? 1 : 0);
    q.bindValue(QStringLiteral(":id"), d.page.value(ord));
    if (!q.exec())
        qWarning() << "page update failed:" << q.lastError().text();
}

// The loading fixture: thirteen pages, five exercise pages (7 to 11) with
// jumps on ordinary pages, two hidden exercise pages no jump leads to (12
// holds a template exercise placed over the page, 13 a web item of no
// template), and links. Ids of the items the tests act on are kept.
struct LoadFixture {
    Document d;
    // Collects the pages the list asks to be shown, so the tests can compare where a click led.
    RecordingPages pages;
    QHash<QString, int> id;

    explicit LoadFixture(const QString &folder) : d(folder, 13)
    {
        zt::setCurrentDocumentDir(QFileInfo(d.doc->fileName()).absolutePath(), 0);
        listsfixture::exec(QStringLiteral("update documents set created_by='author1'"));
        for (int ord = 1; ord <= 6; ++ord)
            exclistPage(d, ord, QStringLiteral("Strana %1").arg(ord), false);
        // Replaces what the loop just wrote for page 6: now hidden and of another author, so the
        // jump placed on it below must not produce a row.
        exclistPage(d, 6, QStringLiteral("Skrytá"), false, QStringLiteral("other"), true);
        // In a page name the part before "#" is the exercise's name and the part after it the
        // type; pages 9 to 11 leave the type empty or have no "#" and test the fallbacks.
        exclistPage(d, 7, QStringLiteral("Sčítání#Matematika"));
        exclistPage(d, 8, QStringLiteral("Slova#Čeština"));
        exclistPage(d, 9, QStringLiteral("Kvíz#"));
        exclistPage(d, 10, QStringLiteral("Prázdná"));
        exclistPage(d, 11, QStringLiteral("Cizí"));
        exclistPage(d, 12, QStringLiteral("Zvířata"), true, QStringLiteral("teacher"), true);
        exclistPage(d, 13, QStringLiteral("Jiná"), true, QStringLiteral("teacher"), true);
        const auto p = [this](int ord) { return d.page.value(ord); };
        // Two template items on page 9 make each jump to it yield two rows, "Kvízy" from tmpl11
        // and "Doplňování" from tmpl2. Several tests rely on J3 having two rows for this reason.
        exclistItem(p(9), QStringLiteral("web"), QStringLiteral("swf/k/tmpl11.html"));
        exclistItem(p(9), QStringLiteral("web"), QStringLiteral("swf/d/tmpl2.html"));
        // Not a template's page, so page 10 falls back to the general type "Stránkové cvičení".
        exclistItem(p(10), QStringLiteral("web"), QStringLiteral("swf/x/other.html"));
        // The exercise belongs to "other" while the jump J5 leading to it belongs to "teacher",
        // which separates the filter's author from the row item's author.
        exclistItem(p(11), QStringLiteral("web"), QStringLiteral("swf/c/tmpl8.html"), QString(),
                    QStringLiteral("other"));
        id[QStringLiteral("W12")] =
            exclistItem(p(12), QStringLiteral("web"), QStringLiteral("swf/user_swf/exc0001/tmpl7.html"));
        // The hidden page 13 has neither a jump to it nor a template item, so it must stay out of
        // the list.
        exclistItem(p(13), QStringLiteral("web"), QStringLiteral("swf/x/other.html"));
        // The jump's own name must not appear in the list; its row is named after page 7.
        id[QStringLiteral("J1")] = exclistItem(p(1), QStringLiteral("jump"), QStringLiteral("7"), QStringLiteral("Skok"));
        id[QStringLiteral("J2")] = exclistItem(p(2), QStringLiteral("jump"), QStringLiteral("7"));
        id[QStringLiteral("J3")] = exclistItem(p(1), QStringLiteral("jump"), QStringLiteral("9"));
        id[QStringLiteral("J4")] = exclistItem(p(3), QStringLiteral("jump"), QStringLiteral("10"));
        id[QStringLiteral("J5")] = exclistItem(p(3), QStringLiteral("jump"), QStringLiteral("11"));
        exclistItem(p(6), QStringLiteral("jump"), QStringLiteral("8"));   // hidden page of the wrong author
        exclistItem(p(8), QStringLiteral("jump"), QStringLiteral("7"));   // on an exercise page
        exclistItem(p(2), QStringLiteral("jump"), QStringLiteral("abc")); // no number
        exclistItem(p(2), QStringLiteral("jump"), QStringLiteral("-1"));
        id[QStringLiteral("J10")] = exclistItem(p(4), QStringLiteral("jump"), QStringLiteral("8"));
        // The number 20 begins with 2, so a careless match for tmpl2 would pick up this link too.
        id[QStringLiteral("L1")] = exclistItem(p(4), QStringLiteral("link"), QStringLiteral("swf/a/tmpl20.html"),
                                               QStringLiteral("Hádanka#x"));
        id[QStringLiteral("L2")] = exclistItem(p(5), QStringLiteral("link"), QStringLiteral("swf/b/tmpl2.html"),
                                               QStringLiteral("Doplň"));
        // A link to a page that is no template's gives no row.
        exclistItem(p(5), QStringLiteral("link"), QStringLiteral("swf/c/page.html"), QStringLiteral("Web"));
        // The rows above went straight into the tables. The document record, the page cache and
        // the user layers have to be refreshed before a list is built on them.
        d.doc->reloadDocumentRecord();
        d.doc->reloadPageCache();
        d.doc->invalidateUserLayers();
        // The current page decides which page cells are yellow and where the list opens, so it is
        // fixed here for the tests.
        d.doc->setActPage(p(1));
    }
};

// "name/type/ord of the row's item page" of every listed row, in display order.
QStringList exclistRows(const zt::ShowExcList &list)
{
    QStringList rows;
    for (int i = 0; i < list.rowCount(); ++i) {
        // Goes through the whole sorted result, not through the lines of the shown page, so the
        // row count may exceed one page of the table.
        const zt::ShowExcListData *row = list.sortedRow(i);
        rows << QStringLiteral("%1/%2/%3")
                    .arg(row->nameText(), row->typeText())
                    .arg(zt::currentDocument()->pageOrd(row->pageId));
    }
    return rows;
}

QStringList exclistSorted(QStringList rows)
{
    // Works on a copy sorted by text, so two lists can be compared as sets of rows while repeated
    // rows still count.
    rows.sort();
    return rows;
}

// Many jumps to one exercise page for the paging tests.
void exclistManyJumps(Document &d, int count, int fromOrd = 1)
{
    // Page 6 holds no template item, so each jump gives exactly one row, and the rows differ in
    // nothing but their item. All jumps stand on one page; a second page needs inserts by the test
    // itself.
    exclistPage(d, 6, QStringLiteral("Cvičení#Typ"));
    for (int i = 0; i < count; ++i)
        exclistItem(d.page.value(fromOrd), QStringLiteral("jump"), QStringLiteral("6"));
    d.doc->reloadPageCache();
}

void exclistPressAuthorFilter(zt::ShowExcList &list)
{
    // The entries are built when the box is pressed, so this has to run before a test picks an
    // author. The popup the press opens is closed again, or it would stay over the list.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.authorFilter(), &press);
    list.authorFilter()->hidePopup();
}

QPoint exclistHeaderPoint(zt::ShowExcListTVH *header, int column, int dx)
{
    // Row 1 of the header holds the captions. A dx of 0 or more counts from the left edge, a
    // negative one back from the right edge: -1 is the last pixel of the cell, because
    // QRect::right() is already one less than left plus width.
    const QRect cell = header->visualRect(header->model()->index(1, column));
    return QPoint(dx >= 0 ? cell.left() + dx : cell.right() + 1 + dx, cell.center().y());
}

// The widths of the shown columns together, and the room the table gives them
// (its width less the vertical bar when that shows).
int exclistShownWidth(zt::ShowExcList &list)
{
    // Counts the table's twelve data columns. The header has its own numbering with a separator
    // after each caption: data column n is header column 2n + 1, so column 3 is 7 there and its
    // separator 8.
    int used = 0;
    for (int column = 0; column < 12; ++column)
        if (!list.tableView()->isColumnHidden(column))
            used += list.tableView()->columnWidth(column);
    return used;
}

int exclistRoom(zt::ShowExcList &list)
{
    // A maximum of 0 means there is nothing to scroll, so the bar takes no room.
    QScrollBar *bar = list.tableView()->verticalScrollBar();
    return list.tableView()->contentsRect().width() - (bar->maximum() ? bar->sizeHint().width() : 0);
}

} // namespace

class TestExerciseList : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and each data row, failed ones included, so a tablet size or a
    // signed-out user cannot leak into the next. Settings it does not restore, such as the
    // suppressed author messages, have to be put back by the test that changes them.
    void cleanup()
    {
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
        zt::prefs().tabletToolsSize = 64;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
    }

    void rowTexts_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("itemType");
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("page N#T") << "Sčítání#Matematika" << "Kvízy" << "jump" << "Skok" << "Sčítání" << "Matematika";
        // The type is looked for in three steps: the text after "#", then the template's name,
        // then the general "Stránkové cvičení". This case stops at the second step, the next one
        // at the third.
        QTest::newRow("page N# with template") << "Kvíz#" << "Kvízy" << "jump" << "" << "Kvíz" << "Kvízy";
        QTest::newRow("page N# alone") << "Kvíz#" << "" << "jump" << "" << "Kvíz" << "Stránkové cvičení";
        QTest::newRow("page without #") << "Pexeso" << "" << "jump" << "" << "Pexeso" << "Stránkové cvičení";
        // A link is named after its own item, not after a page, and the text after its "#" is not
        // taken as the type, which comes from the template.
        QTest::newRow("link N#x") << "" << "Pexeso" << "link" << "Hra#x" << "Hra" << "Pexeso";
        QTest::newRow("link without #") << "" << "Pexeso" << "link" << "Hra" << "Hra" << "Pexeso";
    }

    void rowTexts()
    {
        QFETCH(QString, pageName);
        QFETCH(QString, templateName);
        QFETCH(QString, itemType);
        QFETCH(QString, itemName);
        QFETCH(QString, name);
        QFETCH(QString, type);
        Document d(QStringLiteral("exc-texts"));
        exclistPage(d, 3, pageName);
        d.doc->reloadPageCache();
        // The item is built in memory and not stored; the row gets its texts from these fields
        // and, for a jump, from the cached name of page 3.
        zt::FileItem item;
        item.id = 5;
        item.pgId = d.page.value(1);
        item.type = itemType;
        item.name = itemName;
        const bool link = itemType == QLatin1String("link");
        // A link row carries an exercise item and no page, marked by -1; a jump row carries the
        // page and no item. The empty author at the end is what turns into "Anonymous".
        const zt::ShowExcListData row(item, templateName, link ? itemName : QString(), link ? 5 : -1,
                                      link ? -1 : d.page.value(3), QString());
        QCOMPARE(row.nameText(), name);
        QCOMPARE(row.typeText(), type);
        QCOMPARE(row.authorText(), QStringLiteral("Anonymous"));
    }

    // Rows equal in every key keep the tree's order; the author decides last.
    void sortKeys()
    {
        Document d(QStringLiteral("exc-sort"));
        exclistPage(d, 3, QStringLiteral("A#T"));
        d.doc->reloadPageCache();
        zt::FileItem item;
        item.pgId = d.page.value(1);
        item.type = QStringLiteral("jump");
        item.id = 7;
        // The rows share item, page, name and type, so the author, the last key, is the one thing
        // that can tell them apart.
        zt::ShowExcListData a(item, QString(), QString(), -1, d.page.value(3), QStringLiteral("bob"));
        zt::ShowExcListData b(item, QString(), QString(), -1, d.page.value(3), QStringLiteral("alice"));
        QVERIFY(a.compare(&b, zt::ShowExcList::InitialSortMode) > 0);
        zt::ShowExcListData c(item, QString(), QString(), -1, d.page.value(3), QStringLiteral("bob"));
        QCOMPARE(a.compare(&c, zt::ShowExcList::InitialSortMode), 0);
        // Given as bob, bob, alice: alice has to move to the front, and the two equal rows show
        // how ties are placed.
        zt::BalancedSortTreeData *rows[] = {&a, &c, &b};
        zt::BalancedSortTreeData *expected[3];
        std::copy(rows, rows + 3, expected);
        zt::BalancedSortTree::sort(expected, 3, zt::ShowExcList::InitialSortMode);
        QCOMPARE(expected[0], static_cast<zt::BalancedSortTreeData *>(&b));
        // The tree's own tie rule places the first row before its equal.
        QCOMPARE(expected[1], static_cast<zt::BalancedSortTreeData *>(&a));
        QCOMPARE(expected[2], static_cast<zt::BalancedSortTreeData *>(&c));
    }

    void loading_data()
    {
        QTest::addColumn<QString>("typeEntry");
        QTest::addColumn<int>("pageFilterOrd");
        QTest::addColumn<QString>("nameFilter");
        QTest::addColumn<bool>("ownAuthor");
        QTest::addColumn<QStringList>("rows");
        // Eight rows: "Kvíz" twice for its two templates, "Sčítání" once for each of its jumps on
        // pages 1 and 2, and "Zvířata" under its own page 12 because no jump leads there. Not
        // among them are the jumps from the hidden page 6, from exercise page 8 and those whose
        // source is no valid page.
        const QStringList pageRows = {"Cizí/Kontejnery/3", "Kvíz/Doplňování/1", "Kvíz/Kvízy/1",
                                      "Prázdná/Stránkové cvičení/3", "Sčítání/Matematika/1", "Sčítání/Matematika/2",
                                      "Slova/Čeština/4", "Zvířata/Pexeso/12"};
        QTest::newRow("all") << "Vše" << 0 << "" << false
                             << (QStringList(pageRows) << "Doplň/Doplňování/5" << "Hádanka/Číselné osy s příklady/4");
        QTest::newRow("page exercises") << "Stránková cvičení" << 0 << "" << false << pageRows;
        // The two leading blanks belong to the entry's text: page types are indented under
        // "Stránková cvičení".
        QTest::newRow("one page type") << "  Matematika" << 0 << "" << false
                                       << QStringList{"Sčítání/Matematika/1", "Sčítání/Matematika/2"};
        QTest::newRow("template tmpl2, not tmpl20")
            << "Doplňování" << 0 << "" << false << QStringList{"Doplň/Doplňování/5", "Kvíz/Doplňování/1"};
        QTest::newRow("template tmpl11") << "Kvízy" << 0 << "" << false << QStringList{"Kvíz/Kvízy/1"};
        QTest::newRow("template tmpl7, no jump") << "Pexeso" << 0 << "" << false << QStringList{"Zvířata/Pexeso/12"};
        QTest::newRow("page 1") << "Vše" << 1 << "" << false
                                << QStringList{"Kvíz/Doplňování/1", "Kvíz/Kvízy/1", "Sčítání/Matematika/1"};
        // Pages match on the row's item, so the jumps on page 1 count while the exercise pages
        // they lead to do not. Page 1 has J1 and J3, which makes three rows.
        QTest::newRow("name without accents") << "Vše" << 0 << "SCITANI" << false
                                              << QStringList{"Sčítání/Matematika/1", "Sčítání/Matematika/2"};
        // The text after "#" is the type and is not searched, so a name filter that equals a type
        // finds nothing.
        QTest::newRow("name after #") << "Vše" << 0 << "matematika" << false << QStringList();
        QTest::newRow("link name") << "Vše" << 0 << "hadanka" << false
                                   << QStringList{"Hádanka/Číselné osy s příklady/4"};
        QStringList own = pageRows;
        // Its jump is the teacher's, but the exercise on page 11 is not, so the author filter goes
        // by the exercise's item.
        own.removeOne("Cizí/Kontejnery/3");
        QTest::newRow("own author") << "Vše" << 0 << "" << true
                                    << (own << "Doplň/Doplňování/5" << "Hádanka/Číselné osy s příklady/4");
    }

    void loading()
    {
        QFETCH(QString, typeEntry);
        QFETCH(int, pageFilterOrd);
        QFETCH(QString, nameFilter);
        QFETCH(bool, ownAuthor);
        QFETCH(QStringList, rows);
        LoadFixture f(QStringLiteral("exc-load"));
        zt::ShowExcList list;
        list.refreshOnOpen();
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        if (pageFilterOrd > 0)
            QVERIFY(list.chaptersFilter()->selectPage(f.d.page.value(pageFilterOrd)));
        list.nameFilter()->setText(nameFilter);
        if (ownAuthor) {
            // The list of authors is built on the press; index 1 is the signed-in user and exists
            // only after it.
            exclistPressAuthorFilter(list);
            list.authorFilter()->setCurrentIndex(1);
            QCOMPARE(list.authorFilter()->currentData().toString(), QStringLiteral("teacher"));
        }
        // findText() compares exactly by default, so the indent in the data has to match the
        // entry.
        const int entry = list.typeFilter()->findText(typeEntry);
        QVERIFY(entry >= 0);
        // Setting the index a combo box already has emits no change, so for "Vše" the reload is
        // called by hand. Without it the name and author filters set above would not be applied.
        if (entry == list.typeFilter()->currentIndex())
            list.reload(false);
        else
            list.typeFilter()->setCurrentIndex(entry);
        // Which rows are found matters here, not their order, so both sides are sorted by text.
        QCOMPARE(exclistSorted(exclistRows(list)), exclistSorted(rows));
    }

    void typeFilterEntries()
    {
        LoadFixture f(QStringLiteral("exc-types"));
        // Page 10 now has the same type as page 7, so the list of types must show "Matematika"
        // once.
        exclistPage(f.d, 10, QStringLiteral("Prázdná#Matematika"));
        f.d.doc->reloadPageCache();
        zt::ShowExcList list;
        QStringList expected = {"Vše", "Stránková cvičení", "  Matematika", "  Čeština"};
        // Two general entries and two page types come first, which puts the first template at
        // index 4; later page types would move it.
        QCOMPARE(list.firstTemplateIndex(), 4);
        for (const zt::ExerciseTemplate &entry : zt::exerciseTemplates())
            expected << entry.displayName;
        // Four entries and sixteen templates; a template added to the table changes this number on
        // purpose.
        QCOMPARE(expected.size(), 20);
        QStringList entries;
        for (int i = 0; i < list.typeFilter()->count(); ++i)
            entries << list.typeFilter()->itemText(i);
        QCOMPARE(entries, expected);
        QCOMPARE(entries.at(4), QStringLiteral("Kontejnery"));
        QCOMPARE(entries.last(), QStringLiteral("Nový kvíz"));
    }

    // The page cell of the current page is yellow; the others take the
    // colour of the row item's author.
    void colours()
    {
        LoadFixture f(QStringLiteral("exc-colours"));
        // J4 loses its author, so one row must take the colour for anonymous items.
        listsfixture::exec(QStringLiteral("update items set created_by='' where id=%1").arg(f.id.value("J4")));
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QColor current(255, 255, 119);
        bool sawCurrent = false, sawAnonymous = false;
        for (int line = 0; line < list.rowCount(); ++line) {
            const zt::ShowExcListData *row = list.rowAt(line);
            const QColor page = list.model()->index(line, 6).data(Qt::BackgroundRole).value<QBrush>().color();
            const QColor name = list.model()->index(line, 2).data(Qt::BackgroundRole).value<QBrush>().color();
            // The page cell is compared with the id cell of the same line: on the current page it
            // has its own yellow, elsewhere both cells share the author's colour.
            if (row->pageId == f.d.page.value(1)) {
                QCOMPARE(page, current);
                sawCurrent = true;
            } else {
                QCOMPARE(page, name);
            }
            if (row->itemId == f.id.value("J4")) {
                // Bluish for an item without author, green for the others. J5's row is green as
                // well although its exercise belongs to someone else, since the row's own item
                // decides.
                QCOMPARE(name, QColor(171, 171, 255));
                sawAnonymous = true;
            } else {
                QCOMPARE(name, QColor(171, 255, 171));
            }
        }
        // Without these flags the loop would pass even if neither special row had been listed.
        QVERIFY(sawCurrent && sawAnonymous);
        // The line after the last row holds no data, so it must give no colour instead of reading
        // past the rows.
        QVERIFY(!list.model()->index(list.rowCount(), 6).data(Qt::BackgroundRole).isValid());
    }

    void header()
    {
        LoadFixture f(QStringLiteral("exc-header"));
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        zt::ShowExcListTVH *header = list.headerView();
        // The height is the two header rows together, 33 + 28.
        QCOMPARE(header->sizeHint(), QSize(1, 61));
        QCOMPARE(header->rowHeight(0), 33);
        QCOMPARE(header->rowHeight(1), 28);
        // Each hex digit is a sort key and the lowest digit weighs most: 0x501243 sorts by keys 3,
        // 4, 2, 1, 0 and at last 5. Key 3 is the chapter, 4 the page, 2 the type, 1 the name, 0
        // the id and 5 the author.
        QCOMPARE(header->sortMode, 0x501243);
        int out = -1;
        // "Kapitola" and "Strana" lead already: no hand, no reaction.
        for (int column : {11, 13}) {
            const QPoint middle = header->visualRect(header->model()->index(1, column)).center();
            QCOMPARE(header->hitTest(out, middle.x(), middle.y()), -1);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
            QCOMPARE(header->sortMode, 0x501243);
        }
        list.on_pgRR_clicked();
        const auto clickCaption = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                              header->visualRect(header->model()->index(1, column)).center());
        };
        clickCaption(9); // "Typ"
        // Key 2 moves to the lowest digit and the rest keep their order: 3, 4, 2, 1, 0, 5 becomes
        // 2, 3, 4, 1, 0, 5.
        QCOMPARE(header->sortMode, 0x501432);
        QCOMPARE(list.pageOffset(), 0);
        clickCaption(13); // "Strana": the page key follows the chapter key
        QCOMPARE(header->sortMode, 0x501243);
        list.on_butMoreColumns_clicked(); // the id column shows
        clickCaption(5);                  // "Id"
        // From 3, 4, 2, 1, 0, 5 the id key 0 goes to the front, giving 0, 3, 4, 2, 1, 5, which
        // reads 0x512430 from the highest digit down.
        QCOMPARE(header->sortMode, 0x512430);
        QPoint middle = header->visualRect(header->model()->index(1, 5)).center();
        // The column that leads now no longer reacts, while "Kapitola", pushed back by the click,
        // does again: 1 means a sortable caption and the out value 3 is its key.
        QCOMPARE(header->hitTest(out, middle.x(), middle.y()), -1);
        middle = header->visualRect(header->model()->index(1, 11)).center();
        QCOMPARE(header->hitTest(out, middle.x(), middle.y()), 1);
        QCOMPARE(out, 3);

        // Keys are swallowed.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        // The view would normally move its current cell and scroll on an arrow key. The header
        // must take the key without doing either, or it would slide away from the table below it.
        const QModelIndex current = header->currentIndex();
        QCoreApplication::sendEvent(header, &key);
        QVERIFY(key.isAccepted());
        QCOMPARE(header->currentIndex(), current);
        QCOMPARE(header->horizontalScrollBar()->value(), 0);
    }

    void borderDrags()
    {
        LoadFixture f(QStringLiteral("exc-borders"));
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        zt::ShowExcListTVH *header = list.headerView();
        int out = -1;
        // Three pixels around the separator after "Název" (data column 3).
        const QRect separator = header->visualRect(header->model()->index(1, 8));
        const int y = separator.center().y();
        for (int x : {separator.left() - 1, separator.left(), separator.left() + 1}) {
            // A result of 0 means a border that can be dragged, and the out value then names the
            // table's data column to its left, not the header's column.
            QCOMPARE(header->hitTest(out, x, y), 0);
            QCOMPARE(out, 3);
        }
        QVERIFY(header->hitTest(out, separator.left() - 2, y) != 0);
        QVERIFY(header->hitTest(out, separator.left() + 2, y) != 0);
        // Left of "Název" with the detail columns hidden: no column to drag.
        const QPoint leftOfName = exclistHeaderPoint(header, 7, 0);
        // The columns before "Název" are hidden, so there is no visible column whose width a drag
        // here could change.
        QVERIFY(header->hitTest(out, leftOfName.x(), leftOfName.y()) != 0);
        // With the details shown, the left edge of "Zobrazit" is the right
        // border of the delete column before it.
        QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("butMoreColumns")), Qt::LeftButton);
        QVERIFY(!header->isColumnHidden(1));
        const QPoint leftOfShow = exclistHeaderPoint(header, 3, 0);
        QCOMPARE(header->hitTest(out, leftOfShow.x(), leftOfShow.y()), 0);
        // "Zobrazit" is header column 3, data column 1; the border on its left belongs to data
        // column 0.
        QCOMPARE(out, 0);
        // Hides the details again, so the drag below starts from the same layout in which the
        // separator was measured.
        QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("butMoreColumns")), Qt::LeftButton);

        // A drag never goes below 16 pixels; the header follows one pixel narrower.
        const QPoint start(separator.left(), y);
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, start);
        QVERIFY(header->dragging);
        // Built by hand so that it carries the held left button. The position lies 2000 pixels to
        // the left, far beyond what the column can give up.
        QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(2000, 0)), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(header->viewport(), &move);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, start - QPoint(2000, 0));
        QCOMPARE(list.tableView()->columnWidth(3), 16);
        // Header column 7 is data column 3 and has to follow the table to the limit as well, 16
        // less 1.
        QCOMPARE(header->columnWidth(7), 15);
        // The flag keeps the automatic fitting from overwriting a width the user chose.
        QVERIFY(list.tableView()->explicitlyResized);
        // Fitting stays off until the width changes.
        list.resize(list.width(), list.height() - 10);
        QCOMPARE(list.tableView()->columnWidth(3), 16);
        // A change of height alone left the dragged width in place; a new width clears the flag
        // and the columns are shared out again, so column 3 grows back over 16.
        list.resize(list.width() + 30, list.height());
        QVERIFY(!list.tableView()->explicitlyResized);
        QVERIFY(list.tableView()->columnWidth(3) > 16);
    }

    void tabletBorderZone()
    {
        LoadFixture f(QStringLiteral("exc-tabletzone"));
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        zt::ShowExcListTVH *header = list.headerView();
        const QRect separator = header->visualRect(header->model()->index(1, 8));
        int out = -1;
        // For fingers the zone reaches 30 pixels to each side of the separator instead of 1, and
        // the pixel after that no longer counts.
        QCOMPARE(header->hitTest(out, separator.left() - 30, separator.center().y()), 0);
        QCOMPARE(out, 3);
        QCOMPARE(header->hitTest(out, separator.left() + 30, separator.center().y()), 0);
        QVERIFY(header->hitTest(out, separator.left() - 31, separator.center().y()) != 0);
    }

    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("60") << 60 << "Zobrazeno 1-50 z 60" << "Zobrazeno 51-60 z 60";
        // Czech says "ze" before numbers such as 75 and 120 and "z" before 60 and 50, so the label
        // has to choose the word by the number.
        QTest::newRow("75") << 75 << "Zobrazeno 1-50 ze 75" << "Zobrazeno 51-75 ze 75";
        QTest::newRow("120") << 120 << "Zobrazeno 1-50 ze 120" << "Zobrazeno 101-120 ze 120";
        // Exactly one full page: no second page may open, so the paging buttons stay disabled.
        QTest::newRow("50") << 50 << "Zobrazeno 1-50 z 50" << "Zobrazeno 1-50 z 50";
        QTest::newRow("none") << 0 << "" << "";
    }

    void paging()
    {
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        Document d(QStringLiteral("exc-paging"));
        exclistManyJumps(d, count);
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.pagingLabel()->text(), first);
        // Buttons 0 and 1 lead back, 2 and 3 forward, and 3 goes straight to the last page. At the
        // first page nothing leads back; forward needs more than 50 rows.
        QCOMPARE(list.pagingButton(2)->isEnabled(), count > 50);
        QCOMPARE(list.pagingButton(3)->isEnabled(), count > 50);
        QVERIFY(!list.pagingButton(0)->isEnabled() && !list.pagingButton(1)->isEnabled());
        // With 50 rows or fewer the button is disabled and the click does nothing, so the expected
        // last label equals the first.
        QTest::mouseClick(list.pagingButton(3), Qt::LeftButton);
        QCOMPARE(list.pagingLabel()->text(), last);
        QVERIFY(!list.pagingButton(2)->isEnabled() && !list.pagingButton(3)->isEnabled());
        QCOMPARE(list.pagingButton(0)->isEnabled(), count > 50);
        // With 120 rows the last page starts at offset 100 and fills 20 lines; the other 30 of the
        // table's 50 lines must be hidden. With 60 rows it is offset 50 and 10 lines.
        const int shown = count == 0 ? 0 : count - list.pageOffset();
        for (int line = 0; line < 50; ++line)
            QCOMPARE(list.tableView()->isRowHidden(line), line >= shown);
        // A sort click ("Typ") shows the first page again.
        zt::ShowExcListTVH *header = list.headerView();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          header->visualRect(header->model()->index(1, 9)).center());
        QCOMPARE(header->sortMode, 0x501432);
        // The old offset would point at unrelated rows once the order has changed, so the list
        // goes back to its beginning.
        QCOMPARE(list.pageOffset(), 0);
        QCOMPARE(list.pagingLabel()->text(), first);
    }

    // The current page holds sorted row 73 (index 72): the list opens at
    // offset 50 with line 22 on top.
    void opensAtCurrentPage()
    {
        Document d(QStringLiteral("exc-current"));
        // Sorted by page, the 72 jumps on page 1 take indexes 0 to 71, so the first jump on page 2
        // has index 72 = 50 + 22.
        exclistManyJumps(d, 72, 1);
        for (int i = 0; i < 40; ++i)
            exclistItem(d.page.value(2), QStringLiteral("jump"), QStringLiteral("6"));
        d.doc->setActPage(d.page.value(2));
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.pageOffset(), 50);
        // The view's rowAt() takes a height in pixels and gives the line at the top edge. The
        // list's rowAt() below takes a line and gives its data.
        QCOMPARE(list.tableView()->rowAt(0), 22);
        QCOMPARE(list.rowAt(22)->pageId, d.page.value(2));
        // The line before still belongs to page 1, so the list opened at the first row of the
        // current page and not at some later one.
        QCOMPARE(list.rowAt(21)->pageId, d.page.value(1));
    }

    // The first show makes the frame as tall as the screen's free area; a
    // height the user gives it later stays.
    void firstShowTakesScreenHeight()
    {
        LoadFixture f(QStringLiteral("exc-height"));
        zt::ShowExcList list;
        // The height set here must give way on the first show, which is why it is chosen far from
        // a screen's height.
        list.resize(600, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QScreen *screen = list.windowHandle()->screen();
        // The frame is compared, title bar included, because that is what has to fit into the free
        // area.
        QCOMPARE(list.frameGeometry().height(), screen->availableGeometry().height());
        list.resize(600, 300);
        QCOMPARE(list.height(), 300);
    }

    void detailsAndFitting()
    {
        LoadFixture f(QStringLiteral("exc-details"));
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The data columns that only the details show; the other six stay visible in both states.
        const QList<int> details = {0, 1, 2, 9, 10, 11};
        QCOMPARE(list.moreColumnsButton()->text(), QStringLiteral("Podrobnosti"));
        for (int column = 0; column < 12; ++column)
            QCOMPARE(list.tableView()->isColumnHidden(column), details.contains(column));
        QTest::mouseClick(list.moreColumnsButton(), Qt::LeftButton);
        QCOMPARE(list.moreColumnsButton()->text(), QStringLiteral("Skrýt podrobnosti"));
        for (int column = 0; column < 12; ++column)
            QVERIFY(!list.tableView()->isColumnHidden(column));
        // Header column 5 is data column 2. A header column is one pixel narrower than the
        // table's, and newly shown columns have to keep to that too.
        QCOMPARE(list.headerView()->columnWidth(5), list.tableView()->columnWidth(2) - 1);
        list.collapseDetails();
        QVERIFY(list.tableView()->isColumnHidden(2));
        QCOMPARE(list.moreColumnsButton()->text(), QStringLiteral("Podrobnosti"));
        // The four shared columns fill the room exactly.
        QCOMPARE(exclistShownWidth(list), exclistRoom(list));

        // Narrower than the fixed columns plus 40: ten pixels each.
        list.on_butMoreColumns_clicked();
        // The fixed columns take 21 + 180 + 280 = 481 pixels. The table gets 511, which is less
        // than 481 + 40, so the four shared columns cannot be given a real share.
        list.tableView()->setFixedWidth(21 + 3 * 60 + 4 * 70 + 30);
        // Lets the pending resize reach the table first, so the fitting works with the new width.
        QCoreApplication::processEvents();
        list.fitColumns();
        for (int column : {3, 4, 5, 7})
            QCOMPARE(list.tableView()->columnWidth(column), 10);
    }

    void tabletSizes_data()
    {
        QTest::addColumn<int>("toolsSize");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("headerRow");
        QTest::addColumn<int>("headerHeight");
        QTest::addColumn<QString>("buttonStyle");
        // The header is two rows and one pixel high: 2 * 89 + 1 = 179, 2 * 44 + 1 = 89 and 2 * 33
        // + 1 = 67. The font is half the tool size. The table's line stays at 38 for both 64 and
        // 48.
        QTest::newRow("128") << 128 << 90 << 89 << 179 << "font-size:64px";
        QTest::newRow("64") << 64 << 38 << 44 << 89 << "font-size:32px";
        QTest::newRow("48") << 48 << 38 << 33 << 67 << "font-size:24px";
    }

    void tabletSizes()
    {
        QFETCH(int, toolsSize);
        QFETCH(int, line);
        QFETCH(int, headerRow);
        QFETCH(int, headerHeight);
        QFETCH(QString, buttonStyle);
        LoadFixture f(QStringLiteral("exc-tablet"));
        // Both settings are in place before the list is made; cleanup() puts them back.
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        zt::prefs().tabletToolsSize = toolsSize;
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.tableView()->rowHeight(0), line);
        QCOMPARE(list.headerView()->rowHeight(0), headerRow);
        QCOMPARE(list.headerView()->rowHeight(1), headerRow);
        QCOMPARE(list.headerView()->height(), headerHeight);
        QCOMPARE(list.lineWidget(0, 8)->styleSheet(), buttonStyle);
        QCOMPARE(list.lineWidget(0, 0)->styleSheet(), buttonStyle);
        // The same size as in the table's buttons, but these two sheets have a blank after the
        // colon, and the comparison is by text.
        const QString blank = QStringLiteral("font-size: %1px").arg(toolsSize / 2);
        QCOMPARE(list.searchButton()->styleSheet(), blank);
        QCOMPARE(list.moreColumnsButton()->styleSheet(), blank);
    }

    // Rebuilt at each press; "Anonymous" stays chosen when the signed-in
    // entry comes or goes; the signed-in user is listed once.
    void authorFilter()
    {
        LoadFixture f(QStringLiteral("exc-authors"));
        zt::ShowExcList list;
        exclistPressAuthorFilter(list);
        QStringList entries;
        for (int i = 0; i < list.authorFilter()->count(); ++i)
            entries << list.authorFilter()->itemData(i).toString();
        // The empty entry for no filter comes first, then the signed-in user, "Anonymous" and the
        // remaining authors. "teacher" also owns items but must not come up again among those.
        QCOMPARE(entries, (QStringList{"", "teacher", "Anonymous", "other"}));
        list.authorFilter()->setCurrentIndex(2);
        // Signed out, "teacher" loses the second place and is listed with the other authors.
        // "Anonymous" moves from index 2 to 1, so the choice has to be kept by its value, not by
        // its index.
        zt::setCurrentUser(zt::CurrentLogin());
        f.d.doc->invalidateUserLayers();
        exclistPressAuthorFilter(list);
        QCOMPARE(list.authorFilter()->currentText(), QStringLiteral("Anonymous"));
        QCOMPARE(list.authorFilter()->currentIndex(), 1);
        QCOMPARE(list.authorFilter()->count(), 4); // "", Anonymous, other, teacher
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        f.d.doc->invalidateUserLayers();
        exclistPressAuthorFilter(list);
        QCOMPARE(list.authorFilter()->currentIndex(), 2);
        // "Anonymous" lists the items without author: none here.
        list.reload(false);
        QCOMPARE(list.rowCount(), 0);
        // A chosen author that is gone leaves no entry chosen: no filter.
        list.authorFilter()->setCurrentIndex(3);
        // The last items of "other" change hands. Page 6 still names that author, so the entry can
        // only vanish if the list of authors comes from the items.
        listsfixture::exec(QStringLiteral("update items set created_by='teacher' where created_by='other'"));
        f.d.doc->invalidateUserLayers();
        exclistPressAuthorFilter(list);
        QCOMPARE(list.authorFilter()->currentIndex(), -1);
        list.reload(false);
        // An index of -1 must act like the empty entry; treated as an author it would find nothing
        // instead of the ten rows.
        QCOMPARE(list.rowCount(), 10);
    }

    // Every show resets the name, type and page filters and keeps the
    // chapter filter, the author, the sort and a dragged width of a column of
    // fixed width; the shared columns are fitted anew.
    void showResetsFilters()
    {
        LoadFixture f(QStringLiteral("exc-reshow"));
        // Chapter 2 starts at page 1 and chapter 3 at page 4, which gives chapter 2 the pages 1 to
        // 3.
        f.d.chapters({QStringLiteral("2:1:1:L:1:Jedna"), QStringLiteral("3:1:4:L:1:Dvě")});
        zt::ShowExcList list;
        list.refreshOnOpen();
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.nameFilter()->setText(QStringLiteral("x"));
        list.typeFilter()->setCurrentIndex(1);
        QVERIFY(list.chaptersFilter()->selectChapter(2));
        QVERIFY(list.chaptersFilter()->selectPage(f.d.page.value(1)));
        exclistPressAuthorFilter(list);
        list.authorFilter()->setCurrentIndex(1);
        list.headerView()->sortMode = 0x501432;
        // Two kinds of drag: column 6 has a fixed width and keeps what the user gave it, column 3
        // is one of the shared columns and loses its width when they are fitted again.
        list.startColumnResize(6);
        list.dragColumnResize(25);
        const int dragged = list.tableView()->columnWidth(6);
        list.startColumnResize(3);
        list.dragColumnResize(-30);
        QVERIFY(list.tableView()->explicitlyResized);
        list.hide();
        // The same list object is shown a second time; what must be reset is reset by the show
        // itself, without a new list.
        list.show();
        QVERIFY(list.nameFilter()->text().isEmpty());
        QCOMPARE(list.typeFilter()->currentIndex(), 0);
        QCOMPARE(list.chaptersFilter()->currentPageId(), -1);
        QCOMPARE(list.chaptersFilter()->currentChapterId(), 2);
        QCOMPARE(list.authorFilter()->currentIndex(), 1);
        QCOMPARE(list.headerView()->sortMode, 0x501432);
        QCOMPARE(list.tableView()->columnWidth(6), dragged);
        // With the flag still set the shared columns would not be fitted, and the width check that
        // follows would fail after the narrowing of column 3.
        QVERIFY(!list.tableView()->explicitlyResized);
        QCOMPARE(exclistShownWidth(list), exclistRoom(list));
        // Chapter 2 covers pages 1 to 3; the other user's exercise is not the
        // chosen author's.
        QCOMPARE(exclistSorted(exclistRows(list)),
                 exclistSorted({"Kvíz/Doplňování/1", "Kvíz/Kvízy/1",
                                "Prázdná/Stránkové cvičení/3", "Sčítání/Matematika/1", "Sčítání/Matematika/2"}));
    }

    void typeColumn_data()
    {
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<bool>("pageRow");
        QTest::addColumn<int>("iconRight"); // last red column, -1 for none
        QTest::addColumn<int>("textFrom");  // first column that may carry text, -1 for no text
        // The icon is as wide as the 22 pixel line is high, columns 0 to 21, and the text starts
        // after a gap at 25.
        QTest::newRow("icon and text") << 120 << true << 21 << 25;
        // The cell ends before the icon does: the icon is cut at column 14 and no text may be
        // drawn beside the cell.
        QTest::newRow("narrow") << 15 << true << 14 << -1;
        // A link row has no page and so no icon; its text moves to the left edge.
        QTest::newRow("link row") << 120 << false << -1 << 3;
    }

    void typeColumn()
    {
        QFETCH(int, cellWidth);
        QFETCH(bool, pageRow);
        QFETCH(int, iconRight);
        QFETCH(int, textFrom);
        LoadFixture f(QStringLiteral("exc-typecol"));
        QPixmap icon(64, 64);
        icon.fill(Qt::red);
        // The icon is set on the record of exercise page 7, far larger than the line, so the
        // delegate has to scale it. Pure red can be told apart from text and background.
        f.d.doc->pageRecord(f.d.page.value(7))->setIconImage(QStringLiteral("x"), icon);
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        int line = -1;
        // Takes the first line that leads to page 7, or the first link row, which is known by its
        // exercise page of -1.
        for (int i = 0; i < list.rowCount() && line < 0; ++i)
            if (pageRow ? list.rowAt(i)->exercisePageId == f.d.page.value(7) : list.rowAt(i)->exercisePageId == -1)
                line = i;
        QVERIFY(line >= 0);
        // The image is 20 pixels wider than the cell, so whatever the delegate paints past the
        // cell's right edge lands on white and is noticed.
        QImage image(cellWidth + 20, 22, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, cellWidth, 22);
        option.state = QStyle::State_Enabled;
        zt::ShowExcListTypeSID delegate(&list, list.listFont());
        delegate.paint(&painter, option, list.model()->index(line, 4));
        painter.end();
        const auto isRed = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };
        // Pure red has a grey value of 87, below the limit of 120, so red has to be excluded or
        // the icon would be taken for text.
        const auto isDark = [](QRgb c) { return qGray(c) < 120 && !(qRed(c) > 200 && qGreen(c) < 60); };
        for (int x = 0; x < image.width(); ++x) {
            bool red = false, dark = false;
            for (int y = 0; y < 22; ++y) {
                red = red || isRed(image.pixel(x, y));
                dark = dark || isDark(image.pixel(x, y));
            }
            // Checks both directions: red in each column up to the icon's last one and none behind
            // it. With -1 no column may be red.
            QCOMPARE(red, x <= iconRight);
            if (dark)
                QVERIFY2(textFrom >= 0 && x >= textFrom, qPrintable(QStringLiteral("text at %1").arg(x)));
        }
        // The first and last pixel of the left column are red, so the icon fills the line's whole
        // height.
        if (iconRight >= 0)
            QVERIFY(isRed(image.pixel(0, 0)) && isRed(image.pixel(0, 21)));
        if (textFrom >= 0) {
            // The loop above only forbids text in the wrong place; this makes sure that some is
            // drawn, within 12 pixels of where it should begin.
            bool any = false;
            for (int x = textFrom; x < textFrom + 12; ++x)
                for (int y = 0; y < 22; ++y)
                    any = any || isDark(image.pixel(x, y));
            QVERIFY(any);
        }
    }

    void notifications()
    {
        LoadFixture f(QStringLiteral("exc-notes"));
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.rowCount(), 10);
        const QString paging = list.pagingLabel()->text();
        const int j3 = f.id.value("J3");
        // Looked up anew at each use, because an item may own several rows and the line numbers
        // are not kept anywhere.
        const auto linesOf = [&](int itemId) {
            QList<int> lines;
            for (int line = 0; line < list.rowCount(); ++line)
                if (list.rowAt(line)->itemId == itemId)
                    lines << line;
            return lines;
        };
        const auto shownLines = [&](int itemId) {
            int shown = 0;
            for (int line : linesOf(itemId))
                shown += list.tableView()->isRowHidden(line) ? 0 : 1;
            return shown;
        };
        // J3 leads to page 9 with its two templates, so one item has two rows that have to vanish
        // and return together.
        QCOMPARE(linesOf(j3).size(), 2);
        // Deletion hides both rows of the jump, undo shows them again.
        list.itemDeleted(j3);
        QCOMPARE(shownLines(j3), 0);
        // Deleted rows are hidden, not taken out of the result, so the count in the label stays
        // and undo can show them again without a reload.
        QCOMPARE(list.pagingLabel()->text(), paging);
        list.itemUndeleted(j3);
        QCOMPARE(shownLines(j3), 2);
        // Undone insertion, then redo.
        list.itemRemoved(j3);
        // Removing and restoring come from undoing and redoing an insertion, a separate pair of
        // calls that must hide and show the rows in the same way.
        QCOMPARE(shownLines(j3), 0);
        list.itemRestored(j3);
        QCOMPARE(shownLines(j3), 2);
        // A stray undelete leaves a listed row listed.
        list.itemUndeleted(j3);
        QCOMPARE(shownLines(j3), 2);
        QVERIFY(list.rowAt(linesOf(j3).first())->isListed());

        // Only the later row of an item with two rows follows.
        list.itemHiddenChanged(j3, false);
        QVERIFY(list.rowAt(linesOf(j3).first())->visible);
        // The second argument is the visible state, so false unticks the box. The row data and the
        // box have to agree on both lines, the changed and the unchanged one.
        QVERIFY(!list.rowAt(linesOf(j3).last())->visible);
        QVERIFY(!list.visibilityBox(linesOf(j3).last())->isChecked());
        QVERIFY(list.visibilityBox(linesOf(j3).first())->isChecked());

        // Renaming a link updates its row, renaming a jump changes nothing.
        const int l2 = f.id.value("L2");
        // The label shows the part before "#", as it does when the list is loaded.
        list.itemNameChanged(l2, QStringLiteral("Nové#jméno"));
        QCOMPARE(qobject_cast<QLabel *>(list.lineWidget(linesOf(l2).first(), 3))->text(), QStringLiteral("Nové"));
        const int j1 = f.id.value("J1");
        // A jump's row is named after the exercise page, so the jump's new name must not reach the
        // label.
        list.itemNameChanged(j1, QStringLiteral("Jiný"));
        QCOMPARE(qobject_cast<QLabel *>(list.lineWidget(linesOf(j1).first(), 3))->text(), QStringLiteral("Sčítání"));

        // The undo log's row names only the id: the row is read again.
        listsfixture::exec(QStringLiteral("update items set hidden=1, left=600 where id=%1").arg(l2));
        // Its other fields hold defaults. A list that trusted them would miss the new left edge of
        // 600 written to the table just above.
        zt::FileItem onlyId;
        onlyId.id = l2;
        list.itemRowChanged(onlyId);
        QVERIFY(!list.visibilityBox(linesOf(l2).first())->isChecked());
        QCOMPARE(list.rowAt(linesOf(l2).first())->left, 600);

        // Unknown ids change nothing.
        QStringList before = exclistRows(list);
        list.itemDeleted(99999);
        list.itemHiddenChanged(99999, false);
        list.itemNameChanged(99999, QStringLiteral("x"));
        QCOMPARE(exclistRows(list), before);
        for (int line = 0; line < list.rowCount(); ++line)
            QVERIFY(!list.tableView()->isRowHidden(line));
    }

    void deleteAction()
    {
        LoadFixture f(QStringLiteral("exc-delete"));
        // Made before the list is opened, since the state of the delete buttons is read from the
        // rows as loaded.
        listsfixture::exec(QStringLiteral("update items set created_by='other' where id=%1").arg(f.id.value("J4")));
        listsfixture::exec(QStringLiteral("update items set created_by='' where id=%1").arg(f.id.value("J5")));
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const int j3 = f.id.value("J3");
        int line = -1, foreign = -1, noAuthor = -1;
        for (int i = 0; i < list.rowCount(); ++i) {
            // J3 has two rows; the first one found is used, while the deletion concerns the item
            // behind both.
            if (list.rowAt(i)->itemId == j3 && line < 0)
                line = i;
            if (list.rowAt(i)->itemId == f.id.value("J4"))
                foreign = i;
            if (list.rowAt(i)->itemId == f.id.value("J5"))
                noAuthor = i;
        }
        // Own items and items without author only.
        QVERIFY(list.lineWidget(line, 0)->isEnabled());
        QVERIFY(list.lineWidget(noAuthor, 0)->isEnabled());
        QVERIFY(!list.lineWidget(foreign, 0)->isEnabled());
        // Deleting a row has to remove the jump alone. The exercise items it leads to are counted
        // now and again afterwards.
        const int webItems = listsfixture::value(QStringLiteral("select count(*) from items where type='web'")).toInt();
        {
            // No: nothing changes.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            // Cell 0 is the delete button; the call goes through the same path as a click and
            // waits until the question is answered.
            list.rowButtonClicked(line, 0);
            QCOMPARE(answer.titles(), QStringList{"Smazání"});
            QCOMPARE(answer.texts(), QStringList{"Opravdu smazat?"});
        }
        QCOMPARE(listsfixture::value(QStringLiteral("select count(*) from items where id=%1").arg(j3)).toInt(), 1);
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            list.rowButtonClicked(line, 0);
            QCOMPARE(answer.answered(), 1);

        }
        QCOMPARE(listsfixture::value(QStringLiteral("select count(*) from items where id=%1").arg(j3)).toInt(), 0);
        QCOMPARE(listsfixture::value(QStringLiteral("select count(*) from items where type='web'")).toInt(), webItems);
        // The exercise page stays too, since other jumps may lead to it.
        QVERIFY(f.d.doc->pageRecord(f.d.page.value(9)));

        // Another user's jump: the store refuses, the row stays.
        zt::prefs().setFlag(zt::PrefSuppressAuthErrMsg, true);
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            list.deleteRow(list.rowAt(foreign));
        }
        // Put back here because cleanup() does not touch this flag. The call above bypassed the
        // disabled button, so the refusal can only come from the store.
        zt::prefs().setFlag(zt::PrefSuppressAuthErrMsg, false);
        QCOMPARE(listsfixture::value(QStringLiteral("select count(*) from items where id=%1").arg(f.id.value("J4"))).toInt(), 1);
        QVERIFY(list.rowAt(foreign)->isListed());
    }

    void runAndMark()
    {
        LoadFixture f(QStringLiteral("exc-run"));
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Gives the first line of an item, or -1. Lines are looked up again after each show, as
        // the list may have been loaded anew.
        const auto lineOf = [&](int itemId) {
            for (int i = 0; i < list.rowCount(); ++i)
                if (list.rowAt(i)->itemId == itemId)
                    return i;
            return -1;
        };
        // A page row whose jump lies on another page shows the exercise page.
        list.rowButtonClicked(lineOf(f.id.value("J10")), 8);
        // J10 stands on page 4 and leads to page 8, so the two pages cannot be mixed up. Running
        // it also closes the list as accepted, so the page is in view.
        QCOMPARE(f.pages.shown, QList<int>{f.d.page.value(8)});
        QVERIFY(!list.isVisible());
        QCOMPARE(list.result(), int(QDialog::Accepted));
        // An exercise placed over its page, which no jump reaches: its own
        // row shows that hidden page.
        list.show();
        f.pages.shown.clear();
        list.rowButtonClicked(lineOf(f.id.value("W12")), 8);
        QCOMPARE(f.pages.shown, QList<int>{f.d.page.value(12)});
        QVERIFY(!list.isVisible());

        // A link whose item is gone: the message, and the list stays.
        list.show();
        const int l2 = f.id.value("L2");
        // The line is taken before the item is deleted behind the list's back; the row itself is
        // still there and can be clicked.
        const int line = lineOf(l2);
        listsfixture::exec(QStringLiteral("delete from items where id=%1").arg(l2));
        {
            ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
            list.rowButtonClicked(line, 8);
            QCOMPARE(answer.titles(), QStringList{"Spuštění"});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Položka id=%1 nenalezena.").arg(l2)});
        }
        QVERIFY(list.isVisible());
        // A link row plays from the local server, none here: the list stays.
        {
            ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); }, 2000);
            list.rowButtonClicked(lineOf(f.id.value("L1")), 8);
            // No window came up, so a link that cannot be played ends quietly and leaves the list
            // usable.
            QCOMPARE(answer.answered(), 0);
        }
        QVERIFY(list.isVisible());

        // "Označit" goes to the jump's page, not the exercise page; closing
        // takes the mark back.
        f.pages.shown.clear();
        list.rowButtonClicked(lineOf(f.id.value("J10")), 9);
        // Page 4, where the jump lies, in contrast to cell 8 on the same row, which led to page 8.
        QCOMPARE(f.pages.shown, QList<int>{f.d.page.value(4)});
        list.close();
        // A mark left behind would stay on the page after the list is gone, so closing has to
        // reset it to -1.
        QCOMPARE(list.highlightedId(), -1);

        // A click on the name runs the exercise as "Spustit" does.
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        f.pages.shown.clear();
        // J1 leads from page 1 to page 7. The click goes to the name column of its line, not to a
        // button.
        const int j1 = lineOf(f.id.value("J1"));
        QTest::mouseClick(list.tableView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list.tableView()->visualRect(list.model()->index(j1, 3)).center());
        // The finger scroller hands the click on through the event queue.
        QTRY_COMPARE(f.pages.shown, QList<int>{f.d.page.value(7)});
        QVERIFY(!list.isVisible());
    }

    // A link row plays its template from the local server in the browser
    // window; the list stays open, except in tablet mode.
    void linkRowPlays_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("window") << false;
        QTest::newRow("tablet") << true;
    }

    void linkRowPlays()
    {
        QFETCH(bool, tablet);
        LoadFixture f(QStringLiteral("exc-play"));
        zt::prefs().setFlag(zt::PrefTabletOpt, tablet);
        QStringList asked;
        // Stands in for the local server: it notes the kind and path it is asked for and returns
        // an empty page, so the browser window opens without loading anything.
        zt::setLocalServerUrlProvider([&asked](int, const QString &kind, const QString &path) {
            asked << kind + QLatin1Char(' ') + path;
            return QStringLiteral("about:blank");
        });
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        int line = -1;
        for (int i = 0; i < list.rowCount() && line < 0; ++i)
            if (list.rowAt(i)->itemId == f.id.value("L1"))
                line = i;
        QVERIFY(line >= 0);
        QString shownWindow;
        bool listBehind = false;
        {
            // Runs while the browser window is open, the one moment at which it can be seen
            // whether the list is still showing behind it.
            ModalAnswerer answer([&](QWidget *modal) {
                shownWindow = QString::fromLatin1(modal->metaObject()->className());
                listBehind = list.isVisible();
                static_cast<QDialog *>(modal)->reject();
            });
            list.rowButtonClicked(line, 8);
            QCOMPARE(answer.answered(), 1);
        }
        // The provider holds a reference to the local list, so it has to be taken away before the
        // test ends.
        zt::setLocalServerUrlProvider(nullptr);
        QCOMPARE(shownWindow, QStringLiteral("zt::Browser"));
        QVERIFY(listBehind);
        // One request, with the template's name as the kind and the link's source as the path.
        QCOMPARE(asked, QStringList{QStringLiteral("tmpl20 swf/a/tmpl20.html")});
        // In tablet mode the list was still visible behind the browser and closes after it; in the
        // other mode it stays.
        QCOMPARE(list.isVisible(), !tablet);
        QVERIFY(f.pages.shown.isEmpty());
    }

    // "Editovat" needs the templates' exercise editing: without it the
    // button stays disabled; with it the exercise's item is handed over.
    void editSeam()
    {
        LoadFixture f(QStringLiteral("exc-edit"));
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The edit buttons are in the detail columns, which are hidden at first; the click further
        // down needs them shown.
        list.on_butMoreColumns_clicked();
        int line = -1;
        // Looks for a row that has both an exercise page and an exercise item of its own, so the
        // item handed over can be told apart from the jump.
        for (int i = 0; i < list.rowCount() && line < 0; ++i)
            if (list.rowAt(i)->secondItemId != -1 && list.rowAt(i)->exercisePageId != -1)
                line = i;
        QVERIFY(!list.lineWidget(line, 11)->isEnabled());
        QVERIFY(!list.lineWidget(line, 10)->isEnabled());
        QList<int> handed;
        zt::setShowExcListEditHandler([&handed](const zt::FileItem &item, QWidget *) { handed << item.id; });
        // Whether a button is enabled is decided while the lines are filled, so a handler set
        // later takes effect only after this call.
        list.fillPageRows();
        QVERIFY(list.lineWidget(line, 11)->isEnabled());
        QTest::mouseClick(static_cast<QPushButton *>(list.lineWidget(line, 11)), Qt::LeftButton);
        // The exercise's item is passed, not the jump the row stands for.
        QCOMPARE(handed, QList<int>{list.rowAt(line)->secondItemId});
        // The handler refers to the local list and is shared by later tests, where its presence
        // would enable the buttons.
        zt::setShowExcListEditHandler(nullptr);
    }

    void visibilityBoxes_data()
    {
        QTest::addColumn<QList<int>>("hiddenLines"); // unticked before the clicks
        QTest::addColumn<QList<int>>("clicks");      // line, shift (0/1), ...
        QTest::addColumn<QList<int>>("visibleAfter");
        QTest::addColumn<int>("anchor");
        // Anchor on checked line 2, Shift-check 7: 3 to 6 follow; Shift-check
        // 0: line 1 follows; the anchor stays on 2.
        QTest::newRow("ranges") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{2, 0, 7, 1, 0, 1}
                                << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << 2;
        // An anchor in the other state: only the clicked line.
        QTest::newRow("other state") << QList<int>{2, 3, 4, 5, 6, 7} << QList<int>{2, 0, 2, 0, 7, 1}
                                     << QList<int>{0, 1, 7, 8, 9} << 2;
    }

    void visibilityBoxes()
    {
        QFETCH(QList<int>, hiddenLines);
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, visibleAfter);
        QFETCH(int, anchor);
        Document d(QStringLiteral("exc-boxes"));
        exclistManyJumps(d, 10, 2);
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The ids are taken from the displayed lines of a first load, so the data can speak of
        // lines. The reload then reads the hidden flags into rows and boxes.
        for (int line : hiddenLines)
            listsfixture::exec(QStringLiteral("update items set hidden=1 where id=%1").arg(list.rowAt(line)->itemId));
        list.reload(false);
        // Stops before an incomplete last pair, so reading clicks.at(i + 1) stays within the list.
        for (int i = 0; i + 1 < clicks.size(); i += 2) {
            zt::ShowExcListChBox *box = list.visibilityBox(clicks.at(i));
            QTest::mouseClick(box, Qt::LeftButton, clicks.at(i + 1) ? Qt::ShiftModifier : Qt::NoModifier,
                              box->rect().center());
        }
        // A plain click sets the anchor and a Shift click leaves it, so further ranges start from
        // the same line.
        QCOMPARE(list.anchorRow(), anchor);
        QList<int> visible;
        for (int line = 0; line < list.rowCount(); ++line) {
            const int id = list.rowAt(line)->itemId;
            // The stored flag is the measure: the box and the row data must both match it on each
            // line, also on those a range changed without a click. The column holds hidden, so 0
            // means visible.
            const bool stored =
                listsfixture::value(QStringLiteral("select hidden from items where id=%1").arg(id)).toInt() == 0;
            QCOMPARE(list.visibilityBox(line)->isChecked(), stored);
            QCOMPARE(list.rowAt(line)->visible, stored);
            if (stored)
                visible << line;
        }
        QCOMPARE(visible, visibleAfter);
    }

    // A range skips lines whose items were deleted; a refused show is
    // shown in the box and the row while the document keeps the item hidden.
    void visibilityRefusals()
    {
        Document d(QStringLiteral("exc-refuse"));
        exclistManyJumps(d, 6, 2);
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // All six start hidden, so a ticked box afterwards is the work of the clicks.
        for (int line = 0; line < 6; ++line)
            listsfixture::exec(QStringLiteral("update items set hidden=1 where id=%1").arg(list.rowAt(line)->itemId));
        list.reload(false);
        const int deleted = list.rowAt(3)->itemId;
        listsfixture::exec(QStringLiteral("delete from items where id=%1").arg(deleted));
        // The row is deleted in the table first and the list told afterwards; the line stays in
        // place but hidden, in the middle of the coming range.
        list.itemDeleted(deleted);
        QTest::mouseClick(list.visibilityBox(1), Qt::LeftButton, Qt::NoModifier, list.visibilityBox(1)->rect().center());
        QTest::mouseClick(list.visibilityBox(5), Qt::LeftButton, Qt::ShiftModifier,
                          list.visibilityBox(5)->rect().center());
        QVERIFY(list.visibilityBox(4)->isChecked());
        QVERIFY(!list.visibilityBox(3)->isChecked());
        QVERIFY(!list.rowAt(3)->visible);

        const int foreign = list.rowAt(0)->itemId;
        // Changed after loading, so the list still lets the box be clicked and the refusal comes
        // when the change is to be stored.
        listsfixture::exec(QStringLiteral("update items set created_by='other' where id=%1").arg(foreign));
        zt::prefs().setFlag(zt::PrefSuppressAuthErrMsg, true);
        QTest::mouseClick(list.visibilityBox(0), Qt::LeftButton, Qt::NoModifier, list.visibilityBox(0)->rect().center());
        zt::prefs().setFlag(zt::PrefSuppressAuthErrMsg, false);
        QVERIFY(list.visibilityBox(0)->isChecked());
        QVERIFY(list.rowAt(0)->visible);
        // The box shows a tick while the table still has 1 for hidden; the two agree again only
        // when the list is loaded anew.
        QCOMPARE(listsfixture::value(QStringLiteral("select hidden from items where id=%1").arg(foreign)).toInt(), 1);
        // Opened again, the list reads the stored flag.
        list.reload(false);
        QVERIFY(!list.visibilityBox(0)->isChecked());
    }

    // Player pages are looked for inside the document's folder only, and
    // found there whatever the separators and letter case of the source.
    void templateRecognition()
    {
        LoadFixture f(QStringLiteral("exc-player"));
        const QString folder = QFileInfo(f.d.doc->fileName()).absolutePath();
        QDir(folder).mkpath(QStringLiteral("swf/ex1"));
        // The file stays empty. Its being there under this name is enough for the template to be
        // recognised.
        QFile page(folder + QStringLiteral("/swf/ex1/tmpl12.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        const int p10 = f.d.page.value(10);
        // The doubled backslash is one in the stored text. The source differs from the file in
        // separators and letter case, and still has to lead to "Křížovky".
        listsfixture::exec(QStringLiteral("update items set src='Swf\\Ex1\\TMPL12.html' where pg_id=%1").arg(p10));
        zt::ShowExcList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(exclistRows(list).contains(QStringLiteral("Prázdná/Křížovky/3")));
        // The name is that of a template, but the path climbs out of the document's folder, so the
        // exercise falls back to the general type.
        listsfixture::exec(QStringLiteral("update items set src='../../outside/tmpl12.html' where pg_id=%1").arg(p10));
        list.reload(false);
        QVERIFY(exclistRows(list).contains(QStringLiteral("Prázdná/Stránkové cvičení/3")));

        // A player page read for its embedded player: found inside the
        // folder, but not through a link that leads out, and a pipe in its
        // place is never opened (the load would wait for a writer forever).
        const QString outside = zt::test::TestEnv::freshDir(QStringLiteral("exc-player-outside"));
        QDir(folder).mkpath(QStringLiteral("swf/ex2"));
        QDir(folder).mkpath(QStringLiteral("swf/ex3"));
        QDir(folder).mkpath(QStringLiteral("swf/ex4"));
        // Both files get the same content, which names tmpl12, so a difference in the result can
        // only come from where the file lies.
        for (const QString &path : {folder + QStringLiteral("/swf/ex2/swfplay.html"), outside + QStringLiteral("/swfplay.html")}) {
            QFile player(path);
            QVERIFY(player.open(QIODevice::WriteOnly));
            player.write("<html><body><embed src=\"tmpl12.swf\" /></body></html>");
        }
        // ex3 holds a link whose own path is inside the folder while its target is outside, so
        // checking the path text alone would not be enough.
        QVERIFY(QFile::link(outside + QStringLiteral("/swfplay.html"), folder + QStringLiteral("/swf/ex3/swfplay.html")));
        // mkfifo() gives 0 on success. Opening a pipe for reading blocks until somebody writes, so
        // a list that opened this one would hang here instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/swf/ex4/swfplay.html")).constData(), 0600), 0);
        // The first case shows that an ordinary file is read and its player found; without it the
        // two fallback cases could pass simply because nothing is read at all.
        const QString cases[][2] = {{QStringLiteral("swf/ex2/swfplay.html"), QStringLiteral("Prázdná/Křížovky/3")},
                                    {QStringLiteral("swf/ex3/swfplay.html"), QStringLiteral("Prázdná/Stránkové cvičení/3")},
                                    {QStringLiteral("swf/ex4/swfplay.html"), QStringLiteral("Prázdná/Stránkové cvičení/3")}};
        for (const auto &c : cases) {
            // Page 10 has a single item, so the update changes just the source under test. The
            // jump J4 on page 3 gives the row's last part.
            listsfixture::exec(QStringLiteral("update items set src='%1' where pg_id=%2").arg(c[0]).arg(p10));
            list.reload(false);
            QVERIFY2(exclistRows(list).contains(c[1]), qPrintable(c[0] + QLatin1Char(' ') + exclistRows(list).join(QLatin1Char(','))));
        }
    }
};

ZT_TEST_MAIN(TestExerciseList)
#include "tst_exerciselist.moc"
