// The media and object list: its modes, columns, paging, fitting and header
// keys; its rows and their texts; what a load lists; play times; the marking
// and replacing of search hits in an off-screen page; the bulk replace; the
// textbook text search; row actions and the document's notifications.

#include "support/testenv.h"

#include "listsfixture.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "config/prefs.h"
#include "config/userpreftext.h"
#include "dialogs/guides/searchguidepost.h"
#include "dialogs/lists/medialisthost.h"
#include "dialogs/lists/searchlettercoords.h"
#include "dialogs/lists/searchmarks.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/lists/showmedialistdata.h"
#include "dialogs/lists/showmedialisttv.h"
#include "dialogs/lists/showmedialisttvh.h"
#include "document/content/qrlinks.h"
#include "document/records/fileitem.h"
#include "document/records/pagecacherecord.h"
#include "scene/exerciseeditor.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/media/webitem.h"
#include "scene/items/text/textitem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHeaderView>
#include <QInputDialog>
#include <QScopeGuard>
#include <QScreen>
#include <QWebFrame>
#include <QScrollBar>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTextDocument>

#include <sys/stat.h>

using listsfixture::Document;
using listsfixture::RecordingPages;

namespace {

// Input for medialistInsert(). The tests fill it by position, so the order of the fields is part
// of its interface: {1, "image", "images/a.png", "A", "", 0, 0, false, "", 4} sets the album to 4.
// Trailing fields may be left out and keep their defaults; a new field belongs at the end.
struct MedialistItem {
    // The ordinal of a page, looked up in the fixture's page map; it is not the page's id in the
    // database.
    int ord = 1;
    QString type;
    QString src;
    QString name;
    // Empty means no author and is stored as NULL. The list shows such a row as "Anonymous".
    QString createdBy;
    int left = 0;
    int top = 0;
    bool hidden = false;
    // A picture with a value here counts as an icon, and a text with one has no label outside the
    // search window; loading() relies on both.
    QString prevImg;
    // 0 stores NULL, no album. A positive number makes a picture count as an icon too, and makes a
    // picker ask before it takes the item out of its album.
    int albumId = 0;
};

// Writes one item straight into the default database connection and returns its new id, or -1 if
// the insert fails. No list is told about it: a list that is already open sees the row at its next
// load. Size and layer are the same for these items, so tests that need an order vary the page or
// the left edge. The values are bound, which lets markup and quotes in src or name arrive
// unchanged.
int medialistInsert(Document &d, const MedialistItem &item)
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, height, layer, "
                             "hidden, prev_img, album_id) values(:pg, :type, :src, :name, :by, :left, :top, 40, 30, "
                             "112, :hidden, :prev, :album)"));
    q.bindValue(QStringLiteral(":pg"), d.page.value(item.ord));
    q.bindValue(QStringLiteral(":type"), item.type);
    q.bindValue(QStringLiteral(":src"), item.src);
    q.bindValue(QStringLiteral(":name"), item.name);
    q.bindValue(QStringLiteral(":by"), item.createdBy.isEmpty() ? QVariant() : QVariant(item.createdBy));
    q.bindValue(QStringLiteral(":left"), item.left);
    q.bindValue(QStringLiteral(":top"), item.top);
    q.bindValue(QStringLiteral(":hidden"), item.hidden ? 1 : 0);
    q.bindValue(QStringLiteral(":prev"), item.prevImg);
    q.bindValue(QStringLiteral(":album"), item.albumId > 0 ? QVariant(item.albumId) : QVariant());
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

// Sets category, visibility and name of a page in one statement. Defaults are written too:
// medialistPage(d, 4, 0, true) hides page 4 and also empties its name. In these tests category 3
// turns the target of a jump into a video page and category 4 into an animation page. The name is
// set between quotes in the statement text, so callers pass one without an apostrophe.
void medialistPage(Document &d, int ord, int catId, bool hidden = false, const QString &name = QString())
{
    listsfixture::exec(QStringLiteral("update pages set cat_id=%1, hidden=%2, name='%3' where id=%4")
                           .arg(catId)
                           .arg(hidden ? 1 : 0)
                           .arg(name)
                           .arg(d.page.value(ord)));
    // The update went past the document, whose page cache would otherwise still answer with the
    // old values.
    d.doc->reloadPageCache();
}

// The types and item ids of the listed rows in display order.
QStringList medialistListed(const zt::ShowMediaList &list)
{
    QStringList listed;
    // The model's order holds indexes into allRows(), not rows of the table. Walking it covers the
    // rows of every list page and leaves out those that were loaded but are not listed.
    for (const int index : list.listModel()->order) {
        const zt::ShowMediaListData *row = list.allRows().at(index);
        // The placement id, not the item id: a picture on a hidden page that is reached through
        // jump 11 appears as "image:11".
        listed << QStringLiteral("%1:%2").arg(row->type).arg(row->placementId);
    }
    // The sort gives up the display order, so comparisons with this result tell which rows are
    // listed, not where. It is a text sort, in which "audio:10" comes before "audio:9".
    listed.sort();
    return listed;
}

// Puts an expected list into the same text order as medialistListed(). Without it a comparison
// would depend on the order in which a test wrote down its ids.
QStringList medialistSorted(QStringList list)
{
    list.sort();
    return list;
}

// Types the text and calls the slot of the search button directly, so the new rows can be read as
// soon as this returns. It serves both modes: object rows are then read from the model, text hits
// from sortedTextHits(). An empty text loads without a text filter.
void medialistSearch(zt::ShowMediaList &list, const QString &text)
{
    list.searchField()->setText(text);
    list.butApplyFilter_clicked();
}

// Stands in for the main window and writes down what the list asks of it, one string per call. It
// registers itself while it lives and leaves no host behind afterwards, so it is declared before
// the list that uses it and two of them must not overlap.
class RecordingListHost : public zt::MediaListHost {
public:
    QStringList calls;
    RecordingListHost() { zt::setMediaListHost(this); }
    ~RecordingListHost() override { zt::setMediaListHost(nullptr); }
    void showItemDetail(const zt::MediaListItemValues &values) override
    {
        calls << QStringLiteral("detail %1 %2").arg(values.type).arg(values.id);
    }
    void queuePageSwitch(int ord) override { calls << QStringLiteral("queue %1").arg(ord); }
    void mediaChanged(const QString &type) override { calls << QStringLiteral("media %1").arg(type); }
};

} // namespace

// Most tests follow one path: build a Document, insert rows in the database, open a ShowMediaList,
// call its slots or send it events, then compare the model, the widgets or the stored rows. Rows
// are loaded at the first show or by a search, so inserts come before these. A Document is
// declared first and so destroyed last, after the lists that read it. Dialogs block the call that
// opens them, so an answerer has to be in place before that call.
class TestMediaList : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test row, also when a failed check left the test early. A test
    // may therefore switch tablet mode on without leaking it into the next one.
    void cleanup()
    {
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("yellow");
        QTest::addColumn<QString>("button");
        // The entries as "types;caption", where the part before the last semicolon is what the
        // filter matches and may name several types. Their positions are used as bare numbers in
        // other tests: 1 pictures, 3 audio, 4 video, 7 texts and notes, and in the search window
        // and the item picker 11 for jumps. Inserting an entry shifts those numbers.
        const QStringList base = {";Média", "image;Obrázky", "model3d;3D modely", "audio;Audio", "video,jump;Video",
                                  "flash,jump;Animace", "link;WWW", "text,note;Texty", "web;Webstránky", "svg;SVG"};
        QStringList search = base;
        search[0] = QStringLiteral(";Vyhledávání");
        search << "script;Skripty" << "jump;Skoky" << "line;Čáry" << "point;Body" << "rect;Obdélníky"
               << "poly;Polygony" << "polyline;Lomené čáry" << "arc;Oblouky" << "ellipse;Elipsy" << "game;Hry";
        QStringList picker = base;
        picker[0] = QStringLiteral(";Výběr položky");
        picker << "script;Skripty" << "jump;Skoky";
        QTest::newRow("panel") << 0 << "Média" << "Média" << base << false << "Zobrazit";
        QTest::newRow("search") << 1 << "Vyhledávání" << "Vyhledávání" << search << false << "Zobrazit";
        // The pickers of one kind have no general entry in front: their first entry already names
        // a type, and the combo is yellow to show that a filter is active. Mode 5 begins with an
        // entry without a type and therefore stays uncoloured.
        QTest::newRow("video") << 2 << "Výběr videa" << "Video" << QStringList{"video,jump;", "jump;"} << true
                               << "Vybrat";
        QTest::newRow("3d") << 3 << "Výběr 3D modelu" << "3D model" << QStringList{"model3d;3D modely"} << true
                            << "Vybrat";
        QTest::newRow("image") << 4 << "Výběr obrázku" << "Obrázek" << QStringList{"image;Obrázky"} << true
                               << "Vybrat";
        QTest::newRow("image or web") << 5 << "Výběr obrázku nebo webstránky" << "Výběr obrázku nebo webstránky"
                                      << QStringList{";Výběr obrázku nebo webstránky", "image;Obrázky",
                                                     "web;Webstránky"}
                                      << false << "Vybrat";
        QTest::newRow("item") << 6 << "Výběr položky" << "Výběr položky" << picker << false << "Vybrat";
        // A mode outside 0 to 6 behaves like the panel, mode 0.
        QTest::newRow("outside") << 9 << "Média" << "Média" << base << false << "Zobrazit";
    }

    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        QFETCH(QStringList, entries);
        QFETCH(bool, yellow);
        QFETCH(QString, button);
        Document d(QStringLiteral("modes"));
        const int image = medialistInsert(d, {1, "image", "images/a.png", "A"});
        medialistInsert(d, {1, "audio", "audio/a.mp3", "B"});
        {
            // textSearch checks the text radio only outside the pickers.
            zt::ShowMediaList text(true, mode);
            // Modes 2 to 6 are the pickers. They ignore the wish for a text search and stay at
            // entry 0, while the panel and the search window start at entry 7, the texts.
            const bool picker = mode >= 2 && mode <= 6;
            QCOMPARE(text.form()->rbTxt->isChecked(), !picker);
            QVERIFY(!text.form()->rbObj->isChecked());
            QCOMPARE(text.typeCombo()->currentIndex(), picker ? 0 : 7);
        }
        zt::ShowMediaList list(false, mode);
        QCOMPARE(list.windowTitle(), title);
        QCOMPARE(list.form()->label->text(), heading);
        QStringList data;
        for (int i = 0; i < list.typeCombo()->count(); ++i)
            data << list.typeCombo()->itemData(i).toString();
        // Compares the whole combo, so a missing, additional or moved entry fails here.
        QCOMPARE(data, entries);
        QCOMPARE(list.typeCombo()->styleSheet().endsWith(QLatin1String("; background: yellow")), yellow);
        QCOMPARE(list.replaceBtn() != nullptr, mode == 1);
        const bool picker = mode >= 2 && mode <= 6;
        QCOMPARE(list.form()->rbObj->isChecked(), !picker);
        // The cell widgets checked below belong to loaded rows, and the first show does the
        // loading.
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Column 10 of every listed row.
        for (int row = 0; row < list.listModel()->order.size(); ++row) {
            auto *cell = qobject_cast<QPushButton *>(list.table()->indexWidget(list.listModel()->index(row, 10)));
            QVERIFY(cell);
            const zt::ShowMediaListData *data = list.listModel()->rowAtPageRow(row);
            // A sound is played from the panel and the search window, but a picker offers the same
            // button as for other rows, since there the click chooses the row.
            QCOMPARE(cell->text(), data->type == QLatin1String("audio") && !picker ? QStringLiteral("Přehrát") : button);
        }
        Q_UNUSED(image)
    }

    void fixedPageAndPresets()
    {
        Document d(QStringLiteral("fixed"));
        // The fourth argument ties the list to one page. It then has no chapter filter, and
        // columns 7 and 8, chapter and page, stay hidden even after the details are switched on.
        zt::ShowMediaList fixed(false, 6, -1, d.page.value(1));
        QVERIFY(!fixed.chapterFilter());
        fixed.on_butMoreColumns_clicked();
        QVERIFY(fixed.table()->isColumnHidden(7));
        QVERIFY(fixed.table()->isColumnHidden(8));
        zt::ShowMediaList panel(false, 0);
        QVERIFY(panel.chapterFilter());
        // Before the first show the preset waits; the show applies it.
        panel.showType(QStringLiteral("image"));
        QCOMPARE(panel.typeCombo()->currentIndex(), 0);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.typeCombo()->currentIndex(), 1);
        // Asking for pictures also ticks the box for icons only. After the box is unticked by
        // hand, presetTypeFilter() ticks it again.
        QVERIFY(panel.form()->cbIconsOnly->isChecked());
        panel.form()->cbIconsOnly->setChecked(false);
        panel.presetTypeFilter(QStringLiteral("image"));
        QVERIFY(panel.form()->cbIconsOnly->isChecked());
        // A type that no entry carries leaves the combo where it was, here on the pictures.
        panel.presetTypeFilter(QStringLiteral("nothing"));
        QCOMPARE(panel.typeCombo()->currentIndex(), 1);
    }

    // Tablet mode sizes the head row and the header from the tool size.
    void tabletSizes()
    {
        Document d(QStringLiteral("tablet"));
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        // Half of this size, 32, returns below as button height and font size. The whole size is
        // the width of the paging buttons.
        zt::prefs().tabletToolsSize = 64;
        zt::ShowMediaList list(false, 1);
        QCOMPARE(list.form()->pgLL->maximumSize(), QSize(64, 32));
        QCOMPARE(list.form()->pgRR->maximumSize(), QSize(64, 32));
        QCOMPARE(list.header()->rowHeight(0), 44);
        QCOMPARE(list.header()->rowHeight(2), 44);
        // The header table has three rows: 44 for the controls and 44 for the captions leave one
        // pixel for the row between them. Minimum and maximum are equal, so the layout cannot
        // stretch the header.
        QCOMPARE(list.header()->minimumHeight(), 89);
        QCOMPARE(list.header()->maximumHeight(), 89);
        for (QWidget *fixed : {static_cast<QWidget *>(list.form()->cbIconsOnly), static_cast<QWidget *>(list.form()->rbObj)}) {
            QCOMPARE(fixed->minimumHeight(), 32);
            QCOMPARE(fixed->maximumHeight(), 32);
        }
        QCOMPARE(list.form()->butMoreColumns->maximumHeight(), 35);
        QCOMPARE(list.form()->butMoreColumns->styleSheet(), QStringLiteral("font-size:32px"));
        QCOMPARE(list.searchBtn()->styleSheet(), QStringLiteral("font-size: 32px"));
        QCOMPARE(list.nextBtn()->styleSheet(), QStringLiteral("font-size: 32px"));
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
        // A second list is built because the sizes are taken when a list is constructed; the first
        // one is not expected to change with the flag.
        zt::ShowMediaList normal(false, 1);
        QCOMPARE(normal.form()->pgLL->maximumSize(), QSize(26, 26));
        QCOMPARE(normal.form()->rbObj->maximumHeight(), 26);
        QVERIFY(normal.searchBtn()->styleSheet().isEmpty());
    }

    void columnSets()
    {
        Document d(QStringLiteral("columns"));
        zt::ShowMediaList list(false, 1);
        // Reads the columns back from the table itself, 0 to 15, so the checks see what is really
        // hidden and not what a setting says.
        const auto shown = [&list] {
            QList<int> columns;
            for (int c = 0; c < 16; ++c)
                if (!list.table()->isColumnHidden(c))
                    columns << c;
            return columns;
        };
        list.applyColumnVisibility();
        // The short set: picture, name, chapter, page and the button that shows the item.
        QCOMPARE(shown(), (QList<int>{3, 4, 7, 8, 10}));
        QCOMPARE(list.form()->butMoreColumns->text(), QStringLiteral("Podrobnosti"));
        list.on_butMoreColumns_clicked();
        // Column 15 stays hidden even with the details on.
        QCOMPARE(shown(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
        QCOMPARE(list.form()->butMoreColumns->text(), QStringLiteral("Skrýt podrobnosti"));
        // The switch to text mode takes effect at once and drops more than the details: hits have
        // no picture, so column 3 goes as well, and the button for the details is hidden.
        list.form()->rbTxt->setChecked(true);
        QCOMPARE(shown(), (QList<int>{4, 7, 8, 10}));
        QVERIFY(list.form()->butMoreColumns->isHidden());
    }

    void paging_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        // The page is counted from 0, so page 1 of 55 rows shows rows 21 to 40. The rows below
        // also cover both Czech forms of the preposition: "z 5" and "z 25", but "ze 3", "ze 40"
        // and "ze 150".
        QTest::newRow("55 page 2") << 55 << 1 << "Zobrazeno 21-40 z 55";
        QTest::newRow("3") << 3 << 0 << "Zobrazeno 1-3 ze 3";
        QTest::newRow("5") << 5 << 0 << "Zobrazeno 1-5 z 5";
        QTest::newRow("25") << 25 << 0 << "Zobrazeno 1-20 z 25";
        QTest::newRow("40") << 40 << 0 << "Zobrazeno 1-20 ze 40";
        QTest::newRow("150") << 150 << 0 << "Zobrazeno 1-20 ze 150";
        QTest::newRow("none") << 0 << 0 << "";
    }

    void paging()
    {
        QFETCH(int, rows);
        QFETCH(int, page);
        QFETCH(QString, text);
        Document d(QStringLiteral("paging"));
        // The sounds have different sources, since rows of one source would be listed once. The
        // remainder spreads them over the six pages of the document.
        for (int i = 0; i < rows; ++i)
            medialistInsert(d, {1 + i % 6, "audio", QStringLiteral("audio/%1.mp3").arg(i), QStringLiteral("a%1").arg(i)});
        zt::ShowMediaList list(false, 0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (int i = 0; i < page; ++i)
            list.on_pgR_clicked();
        QCOMPARE(list.form()->pgLabel->text(), text);
        QCOMPARE(list.form()->pgLL->isEnabled(), page > 0);
        // There is a next page if more rows exist than the pages up to this one hold: with 55 rows
        // on page 1, 55 > 40; with 5 rows on page 0, 5 > 20 fails.
        QCOMPARE(list.form()->pgR->isEnabled(), rows > (page + 1) * 20);
        // Without rows there is no last page to go to, so this case checks the four buttons and
        // ends here.
        if (rows == 0) {
            for (QPushButton *button : {list.form()->pgLL, list.form()->pgL, list.form()->pgR, list.form()->pgRR})
                QVERIFY(!button->isEnabled());
            return;
        }
        // "<" and "<<" on page 1 do nothing; ">>" shows the last page.
        list.on_pgLL_clicked();
        list.on_pgL_clicked();
        QCOMPARE(list.currentPageIndex(), 0);
        list.on_pgRR_clicked();
        // One is subtracted so that a full last page adds no empty one: 40 rows end on page 39 /
        // 20 = 1, 55 rows on page 54 / 20 = 2.
        QCOMPARE(list.currentPageIndex(), (rows - 1) / 20);
        // A short page hides the rows past its end.
        const int count = rows - list.currentPageIndex() * 20;
        for (int row = 0; row < 20; ++row) {
            QCOMPARE(list.table()->isRowHidden(row), row >= count);
            if (row >= count)
                QCOMPARE(list.pageRowPending(row), -1);
        }
    }

    void shrinkLargest_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("largest down to the next") << QList<int>{10, 30, 20} << 10 << QList<int>{10, 20, 20};
        // Two steps: 10 of the 20 bring 30 down to 20, level with the next value; the remaining 10
        // are split between the two equal ones, 5 each.
        QTest::newRow("then both evenly") << QList<int>{10, 30, 20} << 20 << QList<int>{10, 15, 15};
        // An odd rest cannot be split evenly: of 3 the first place gives 2 and the second 1.
        QTest::newRow("odd rest to the first place") << QList<int>{40, 40} << 3 << QList<int>{38, 39};
        QTest::newRow("one value") << QList<int>{12} << 5 << QList<int>{7};
        QTest::newRow("nothing") << QList<int>{5, 9} << 0 << QList<int>{5, 9};
    }

    void shrinkLargest()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, amount);
        QFETCH(QList<int>, expected);
        QVector<int> array = values.toVector();
        // The second argument is the last index, not the number of values. The function changes
        // the array in place.
        zt::shrinkLargest(array.data(), array.size() - 1, amount);
        QCOMPARE(array.toList(), expected);
    }

    void fitting()
    {
        Document d(QStringLiteral("fitting"));
        for (int i = 0; i < 3; ++i)
            medialistInsert(d, {1, "audio", QStringLiteral("audio/%1.mp3").arg(i), QStringLiteral("Zvuk číslo %1").arg(i)});
        zt::ShowMediaList list(false, 1);
        // Far too narrow for the details, so that fitting has to stop at the lower limits instead
        // of making the columns fit.
        list.resize(300, 500);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Narrower than the limits: every fitted column at its lower limit.
        list.on_butMoreColumns_clicked();
        // The index of a limit is not a column number: columnLimit(i).column names the column, and
        // entry 1 belongs to column 4, as the drags below show.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(list.table()->columnWidth(list.columnLimit(i).column), list.columnLimit(i).lower);
        // A wide table: the fitted columns take all the room that is left.
        list.on_butMoreColumns_clicked();
        list.resize(1400, 500);
        // Lets the resize reach the table before the fit; fitColumns() would otherwise work with
        // the old width.
        QCoreApplication::processEvents();
        list.fitColumns();
        int used = 0;
        for (int c = 0; c < 16; ++c)
            if (!list.table()->isColumnHidden(c))
                used += list.table()->columnWidth(c);
        // The room is the inside of the table without the vertical scroll bar, which takes width
        // only when there is something to scroll. The visible columns have to add up to exactly
        // this.
        const int room = list.table()->contentsRect().width()
                         - (list.table()->verticalScrollBar()->maximum() ? list.table()->verticalScrollBar()->sizeHint().width() : 0);
        QCOMPARE(used, room);
        // A drag widens column 4; later fits never narrow it.
        const int before = list.table()->columnWidth(4);
        list.beginColumnDrag(4);
        // The argument is the distance from where the drag began, not a position: 60 makes the
        // column 60 pixels wider. The width reached then becomes the lower limit of later fits.
        list.dragColumnTo(60);
        QCOMPARE(list.table()->columnWidth(4), before + 60);
        QCOMPARE(list.columnLimit(1).lower, before + 60);
        list.resize(900, 500);
        QCoreApplication::processEvents();
        list.fitColumns();
        QVERIFY(list.table()->columnWidth(4) >= before + 60);
        // Narrowed by a drag: a fit never widens it.
        list.beginColumnDrag(4);
        // Chosen so that the column ends 30 wide: from width w it moves by -(w - 30). This time
        // the upper limit is set, and even the 1500 pixels below must not widen the column past
        // it.
        list.dragColumnTo(-(list.table()->columnWidth(4) - 30));
        QCOMPARE(list.columnLimit(1).upper, 30);
        list.resize(1500, 500);
        QCoreApplication::processEvents();
        list.fitColumns();
        QVERIFY(list.table()->columnWidth(4) <= 30);
    }

    // In tablet mode the button columns take the width of their buttons, but
    // only over rows that are shown: an empty list keeps them as they were.
    void tabletFittingOverShownRows()
    {
        Document d(QStringLiteral("tabletfit"));
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.on_butMoreColumns_clicked();
        QCOMPARE(list.listModel()->order.size(), 0);
        for (int column = 10; column <= 14; ++column)
            QCOMPARE(list.table()->columnWidth(column), 70);
        medialistInsert(d, {1, "text", "<p>abc</p>", "Text"});
        // Loads again, with an empty text that filters nothing, so that the new row is shown and
        // its buttons can be measured.
        medialistSearch(list, QString());
        QCOMPARE(list.listModel()->order.size(), 1);
        const auto *edit = list.table()->indexWidget(list.listModel()->index(0, 11));
        QVERIFY(edit);
        QVERIFY(list.table()->columnWidth(11) >= edit->sizeHint().width());
    }

    void headerKeys()
    {
        Document d(QStringLiteral("header"));
        zt::ShowMediaList list(false, 0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        zt::ShowMediaListTVH *header = list.header();
        // The sort keys packed into one number, lowest hexadecimal digit first: 6 page, 0 id, 4
        // type, 2 name, 3 source, 1 label, 5 chapter, 7 author. The numbers of the keys are those
        // of rowComparison().
        QCOMPARE(header->objectSortKeys, 0x75132406);
        list.on_butMoreColumns_clicked();
        // Captions stand in row 2 of the header table. Odd columns hold the captions and even ones
        // the separators, so list column c has its caption in header column 2 * c + 1: 17 is the
        // page, 13 the type, 5 the id.
        const auto captionPoint = [header](int column) {
            const QRect cell = header->visualRect(header->model()->index(2, column));
            return cell.center();
        };
        int out = -1;
        // "Strana" is the first key: not clickable.
        QPoint strana = captionPoint(17);
        QCOMPARE(header->hitTest(strana.x(), strana.y(), out), -1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, captionPoint(13));
        // A click moves the digit of the clicked key to the front and pushes those before it back:
        // 6, 0, 4 becomes 4, 6, 0, while the other five keep their places. The click on the id
        // then makes it 0, 4, 6, which is ...640.
        QCOMPARE(header->objectSortKeys, 0x75132064);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, captionPoint(5));
        QCOMPARE(header->objectSortKeys, 0x75132640);
        // The empty part of a wide caption cell does nothing.
        header->setColumnWidth(13, 200);
        const QRect typeCell = header->visualRect(header->model()->index(2, 13));
        QCOMPARE(header->hitTest(typeCell.left() + 4, typeCell.center().y(), out), -1);
        // A separator starts a resize of the column on its left.
        const QRect separator = header->visualRect(header->model()->index(2, 12));
        // hitTest() answers -1 for nothing, 0 for a resize and 1 for a sort. With 0 the out value
        // is a list column, here 5, which ends at separator 12.
        QCOMPARE(header->hitTest(separator.center().x(), separator.center().y(), out), 0);
        QCOMPARE(out, 5);
        // Keys typed while the header has the keyboard go nowhere.
        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        header->setFocus(Qt::OtherFocusReason);
        QVERIFY(header->hasFocus());
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        // Called through QObject because event() is public there but protected in the table view.
        // An accepted key event is one that Qt does not pass on to the parent widget.
        QVERIFY(static_cast<QObject *>(header)->event(&key));
        QVERIFY(key.isAccepted());
    }

    // On a tablet a press within 30 pixels of a caption's border resizes the
    // list column left of that border; elsewhere only the border pixel does.
    void tabletBorderTolerance()
    {
        Document d(QStringLiteral("tablet"));
        zt::ShowMediaList list(false, 0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.on_butMoreColumns_clicked();
        zt::ShowMediaListTVH *header = list.header();
        // 200 pixels leave a middle part between the two tolerance zones, where a press still
        // counts as a click on the caption.
        header->setColumnWidth(13, 200);
        const QRect type = header->visualRect(header->model()->index(2, 13));
        int out = -1;
        QCOMPARE(header->hitTest(type.left() + 20, type.center().y(), out), -1);
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        // The same point that missed before now hits, with the same header: the tablet flag is
        // read at the press and not kept from construction.
        QCOMPARE(header->hitTest(type.left() + 20, type.center().y(), out), 0);
        QCOMPARE(out, 5);
        QCOMPARE(header->hitTest(type.right() - 20, type.center().y(), out), 0);
        QCOMPARE(out, 6);
        QCOMPARE(header->hitTest(type.center().x(), type.center().y(), out), 1);
        // With answer 1 the out value is a sort key, here 4 for the type, and no longer a list
        // column. At the two borders it was column 5 on the left and column 6, the type's own, on
        // the right.
        QCOMPARE(out, 4);
    }

    // The item picker left with Escape typed where it puts the keyboard, its
    // search field in the header table: rejected, nothing chosen. Letters
    // typed there stay in the field, and Escape from the list table closes
    // it as well.
    void escapeLeavesPicker_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("fromTable");
        QTest::newRow("Výběr položky, search field") << 6 << false;
        QTest::newRow("Výběr obrázku, search field") << 4 << false;
        QTest::newRow("Výběr položky, list table") << 6 << true;
    }

    void escapeLeavesPicker()
    {
        QFETCH(int, mode);
        QFETCH(bool, fromTable);
        Document d(QStringLiteral("escape"));
        // The album number makes the picture count as an icon, so it is listed even where a picker
        // restricts itself to icons.
        medialistInsert(d, {1, "image", "images/a.png", "Obrázek", "", 0, 0, false, "", 4});
        zt::ShowMediaList picker(false, mode);
        picker.show();
        QVERIFY(QTest::qWaitForWindowActive(&picker));
        QWidget *typedInto = picker.searchField();
        if (fromTable) {
            // Takes whatever widget has the focus after focusTable(), so the test sends its key to
            // the place where a user's typing would arrive.
            picker.focusTable();
            typedInto = QApplication::focusWidget();
        }
        QVERIFY(typedInto && typedInto->hasFocus());
        if (!fromTable) {
            // The letters prove that the field really takes the input, and that typing alone does
            // not close the picker.
            QTest::keyClicks(typedInto, QStringLiteral("ab"));
            QCOMPARE(picker.searchField()->text(), QStringLiteral("ab"));
            QVERIFY(picker.isVisible());
        }
        QTest::keyClick(typedInto, Qt::Key_Escape);
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.result(), int(QDialog::Rejected));
        QCOMPARE(picker.selectedId, -1);
    }

    void rowTexts()
    {
        Document d(QStringLiteral("rowtexts"));
        medialistPage(d, 3, 0, false, QStringLiteral("Třetí"));
        // The type entries of the search window, which is mode 1; a row looks up its type text and
        // its place in the type order there.
        const QList<zt::TypeEntry> types = zt::mediaTypeEntries(1);
        // Builds a row without a list. The same record serves as item and as placement, which is
        // the case of an item that is not reached through a jump. The last argument is the kind of
        // the target page, 0 for an ordinary one and 'V' for a video page.
        const auto row = [&types](const QString &type, const QString &src, const QString &name, int album, char kind) {
            zt::FileItem item;
            item.id = 7;
            item.pgId = 1;
            item.type = type;
            item.src = src;
            item.name = name;
            item.albumId = album;
            return zt::ShowMediaListData(item, item, QString(), types, kind);
        };
        // The source of a jump is a page number, with "-1" for the previous page. A source that is
        // no number gives an empty text. If the target is a video page, the row shows the name of
        // that page, here the "Třetí" given to page 3 above.
        QCOMPARE(row("jump", "-1", "", 0, 0).displayText(), QStringLiteral("Skok na předchozí stranu"));
        QCOMPARE(row("jump", "x", "", 0, 0).displayText(), QString());
        QCOMPARE(row("jump", "4", "", 0, 0).displayText(), QStringLiteral("Skok na stranu 4"));
        QCOMPARE(row("jump", "3", "", 0, 'V').displayText(), QStringLiteral("Třetí"));
        // The number in the file name of the configuration picks the title of the game; 9 has
        // none, so the text is empty.
        QCOMPARE(row("game", "g/game2_config.xml", "", 0, 0).displayText(), QStringLiteral("Poznávačka"));
        QCOMPARE(row("game", "g/game9_config.xml", "", 0, 0).displayText(), QString());
        zt::ShowMediaListData image = row("image", "i.png", "A#B", 3, 0);
        // Names may have two parts around "#". A picture in an album shows the second part, a link
        // the first. setDisplayText() replaces the shown part and keeps the other: "A#B" becomes
        // "A#C", "X#Y" becomes "Z#Y".
        QCOMPARE(image.displayText(), QStringLiteral("B"));
        image.setDisplayText(QStringLiteral("C"));
        QCOMPARE(image.name, QStringLiteral("A#C"));
        QCOMPARE(image.typeText(), QStringLiteral("Obrázek v albu"));
        QCOMPARE(image.authorText(), QStringLiteral("Anonymous"));
        zt::ShowMediaListData link = row("link", "http://a.cz", "X#Y", 0, 0);
        QCOMPARE(link.displayText(), QStringLiteral("X"));
        link.setDisplayText(QStringLiteral("Z"));
        QCOMPARE(link.name, QStringLiteral("Z#Y"));
        QCOMPARE(link.typeText(), QStringLiteral("Odkaz"));
    }

    // The "Název" cells show a name's markup as the document's rich text; a
    // title the link service gave a code is shown as the text it is.
    void nameCells_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("marked name") << "image" << "images/a.png" << "<b>Tučná</b> ryba" << "Tučná ryba";
        QTest::newRow("plain name") << "image" << "images/b.png" << "a & b" << "a & b";
        // The address starts with the prefix of the link service and ends in a code. For it the
        // title from the table, filled in nameCells(), wins over the stored name "Kód", and its
        // tags are shown as letters.
        QTest::newRow("service title") << "link" << QString::fromLatin1(zt::qrLinkPrefix() + "EF56") << "Kód"
                                       << "<i>Sešit</i>";
    }

    void nameCells()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Document d(QStringLiteral("namecells"));
        // The table of links is one shared instance, so it is emptied before and after this test
        // to keep titles from leaking between rows.
        zt::QrLinkTable::instance().clearForTests();
        QVERIFY(zt::updateQrLinks({"EF56"}, {QStringLiteral("\"https://kniha.cz/\",\"<i>Sešit</i>\",\"\"")},
                                  zt::currentDocumentRelativePath()));
        medialistInsert(d, {1, type, src, name});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.listModel()->order.size(), 1);
        const auto *label = qobject_cast<QLabel *>(list.table()->indexWidget(list.listModel()->index(0, 4)));
        QVERIFY(label);
        // Compares what a reader sees and not the label's source: how an ampersand or a tag is
        // escaped in the label does not matter, as long as the rendered text is right.
        QTextDocument rendered;
        rendered.setHtml(label->text());
        QCOMPARE(rendered.toPlainText(), shown);
        zt::QrLinkTable::instance().clearForTests();
    }

    void rowColours()
    {
        Document d(QStringLiteral("colours"));
        listsfixture::exec(QStringLiteral("update documents set created_by='owner'"));
        // The author was changed in the table behind the document's back; the record has to be
        // read again before the colours are compared with it.
        d.doc->reloadDocumentRecord();
        medialistInsert(d, {1, "audio", "audio/a.mp3", "a", "teacher"});
        medialistInsert(d, {2, "audio", "audio/b.mp3", "b", "owner"});
        medialistInsert(d, {2, "audio", "audio/c.mp3", "c", "other"});
        medialistInsert(d, {2, "audio", "audio/d.mp3", "d", ""});
        zt::ShowMediaList list(false, 0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        zt::ShowMediaListModel *model = list.listModel();
        // Finds rows by name, so that the checks do not depend on how the list sorts them.
        QHash<QString, int> rowOf;
        for (int r = 0; r < 4; ++r)
            rowOf.insert(model->rowAtPageRow(r)->name, r);
        const auto colour = [model](int row, int column) {
            return model->index(row, column).data(Qt::BackgroundRole).value<QColor>();
        };
        // The page cell of the current page is orange; the rest of a row has
        // its author's colour: light green for the signed-in "teacher", white
        // for the document's author, light red for anybody else, light blue
        // without author.
        QCOMPARE(colour(rowOf.value("a"), 8), QColor(255, 119, 0));
        QCOMPARE(colour(rowOf.value("a"), 2), QColor(171, 255, 171));
        QCOMPARE(colour(rowOf.value("b"), 8), QColor(255, 255, 255));
        QCOMPARE(colour(rowOf.value("c"), 8), QColor(255, 171, 171));
        QCOMPARE(colour(rowOf.value("d"), 8), QColor(171, 171, 255));
        QCOMPARE(model->index(rowOf.value("d"), 9).data().toString(), QStringLiteral("Anonymous"));
        // currentRow is an index into allRows(), hence the detour through order; a row of the
        // table would be wrong as soon as the list is sorted. The yellow of the current row covers
        // the author's colour.
        model->currentRow = model->order.at(rowOf.value("c"));
        QCOMPARE(colour(rowOf.value("c"), 2), QColor(Qt::yellow));
    }

    // The sort comparison of two rows by a packed sort mode (lowest nibble
    // first; a key that ties hands on to the next): each key told apart by one
    // pair, and two rows equal in all eight keys.
    void rowComparison_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("sortMode");
        QTest::addColumn<int>("result");
        QTest::newRow("id") << "id" << 0x0 << -1;
        QTest::newRow("label") << "label" << 0x1 << -1;
        // Czech order: "Č" after "C" and before "D".
        QTest::newRow("name, Czech order") << "name" << 0x2 << 1;
        // The remaining keys follow the same pattern: the first row has the smaller value, so the
        // result is -1. The exceptions are the name, where "Dub" stands after "Čáp", and the
        // chapter, where a row without one comes last.
        QTest::newRow("source") << "source" << 0x3 << -1;
        QTest::newRow("type order") << "type" << 0x4 << -1;
        QTest::newRow("chapter: none sorts last") << "chapter" << 0x5 << 1;
        QTest::newRow("page order") << "page" << 0x6 << -1;
        QTest::newRow("author") << "author" << 0x7 << -1;
        QTest::newRow("author as key 15") << "author" << 0xF << -1;
        // Read from the lowest digit: 6 compares the pages, which are equal, then 0 compares the
        // ids, 5 against 6, and gives -1.
        QTest::newRow("tie on the first key, then the id") << "id" << 0x06 << -1;
        // The order a list starts with. No digit repeats, so two rows have to agree in each of the
        // eight keys to reach the result 0.
        QTest::newRow("equal in all eight keys") << "" << 0x75132406 << 0;
    }

    void rowComparison()
    {
        QFETCH(QString, field);
        QFETCH(int, sortMode);
        QFETCH(int, result);
        Document d(QStringLiteral("compare"));
        d.chapters({"1:-:0:L:1", "2:1:3:L:1"});
        const QList<zt::TypeEntry> types = zt::mediaTypeEntries(1);
        zt::FileItem a;
        a.id = 5;
        a.pgId = d.page.value(3);
        a.type = QStringLiteral("image");
        a.src = QStringLiteral("images/a.png");
        a.name = QStringLiteral("Dub");
        a.createdBy = QStringLiteral("bara");
        // The second row starts as a copy and then one field is changed, so a difference can come
        // from that field alone. An empty field name changes nothing and gives the equal pair.
        zt::FileItem b = a;
        QString labelA = QStringLiteral("x"), labelB = QStringLiteral("x");
        if (field == QLatin1String("id"))
            b.id = 6;
        else if (field == QLatin1String("label"))
            labelB = QStringLiteral("y");
        else if (field == QLatin1String("name"))
            b.name = QStringLiteral("Čáp");
        else if (field == QLatin1String("source"))
            b.src = QStringLiteral("images/b.png");
        else if (field == QLatin1String("type"))
            a.type = QStringLiteral("audio"); // "Audio" is named before "Obrázek"
        else if (field == QLatin1String("author"))
            b.createdBy = QStringLiteral("cyril");
        // Page 1 lies in no chapter (chapter 2 starts on page 3), and before page 3.
        if (field == QLatin1String("chapter") || field == QLatin1String("page"))
            a.pgId = d.page.value(1);
        const zt::ShowMediaListData rowA(a, a, labelA, types, 0);
        const zt::ShowMediaListData rowB(b, b, labelB, types, 0);
        // Makes sure that the type order behind the expected result really is what the pair
        // assumes, before the comparison itself is judged.
        if (field == QLatin1String("type"))
            QVERIFY(rowA.typeOrder < rowB.typeOrder);
        if (field == QLatin1String("chapter")) {
            QCOMPARE(rowA.chapterId(), -1);
            QCOMPARE(rowB.chapterId(), 2);
        }
        QCOMPARE(rowA.compare(&rowB, sortMode), result);
        // Swapping the rows has to turn the sign around; a comparison that breaks this would give
        // a sort no stable meaning. For equal rows -0 is 0 as well.
        QCOMPARE(rowB.compare(&rowA, sortMode), -result);
    }

    // The cells of the text search: one table row per hit, the hit's text
    // and page; the page cell of a hit on the current page orange, also on
    // the current hit, whose other cells are yellow. The header says
    // "Řetězec" there and "Název" for the objects; "Zobrazit" is the one
    // caption not underlined, and the separators of the caption row are gray.
    void textModeCellsAndHeader()
    {
        Document d(QStringLiteral("textcells"));
        // The current page decides which page cell is orange, so it is set before the cells are
        // read.
        QVERIFY(d.doc->setActPage(d.page.value(1)) >= 0);
        zt::ShowMediaList list(true, 1);
        zt::ShowMediaListModel *model = list.listModel();
        QCOMPARE(model->rowCount(), 0);
        // The arguments of a hit are its reference, four numbers or 0 for a hit in recognised
        // letters, the text, the page id, whether it lies on the right half, and x and y. The test
        // owns these objects.
        QVector<zt::SearchLetterCoordsData *> hits{
            new zt::SearchLetterCoordsData(0, 0, QStringLiteral("Kočka"), d.page.value(1), false, 5, 5),
            new zt::SearchLetterCoordsData(0, 0, QStringLiteral("kočky"), d.page.value(2), false, 5, 5)};
        model->setTextHits(hits);
        // In text mode the current row is kept on its own, as an index into the hits.
        model->currentTextHit = 0;
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->columnCount(), 16);
        QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("kočky"));
        QCOMPARE(model->index(1, 8).data().toString(), d.doc->pageNumberLabel(d.page.value(2)));
        // The hits have no picture, so the cell stays empty although the model still reports 16
        // columns.
        QCOMPARE(model->index(1, 3).data(), QVariant());
        QCOMPARE(model->index(0, 8).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 119, 0));
        QCOMPARE(model->index(0, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
        QCOMPARE(model->index(1, 4).data(Qt::BackgroundRole), QVariant());
        QAbstractItemModel *header = list.header()->model();
        QCOMPARE(header->rowCount(), 3);
        // 17 captions with a separator on both sides make 35 columns, 0 to 34. Header column 9 is
        // the caption of list column 4.
        QCOMPARE(header->columnCount(), 35);
        QCOMPARE(header->index(2, 9).data().toString(), QStringLiteral("Řetězec"));
        QCOMPARE(header->index(1, 9).data(), QVariant());
        QVERIFY(!header->index(2, 3).data(Qt::FontRole).value<QFont>().underline());
        QVERIFY(header->index(2, 5).data(Qt::FontRole).value<QFont>().underline());
        QCOMPARE(header->index(2, 4).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::gray));
        // Column 0 is the outer edge, not a separator between two captions, and is not gray.
        QVERIFY(header->index(2, 0).data(Qt::BackgroundRole).value<QBrush>().color() != QColor(Qt::gray));
        list.form()->rbObj->setChecked(true);
        QCOMPARE(header->index(2, 9).data().toString(), QStringLiteral("Název"));
        // Object mode: always 20 rows, those past the data without text or colour.
        QCOMPARE(model->rowCount(), 20);
        QCOMPARE(model->index(0, 8).data(), QVariant());
        QCOMPARE(model->index(0, 8).data(Qt::BackgroundRole), QVariant());
        // The model points at the hits, so they are taken away from it before they are deleted.
        model->setTextHits({});
        qDeleteAll(hits);
    }

    void loading()
    {
        Document d(QStringLiteral("loading"));
        // Gives the jump targets their kinds: page 5 is a video page, page 6 an animation page,
        // and page 4 is hidden, so that what lies on it can be reached through jumps.
        medialistPage(d, 5, 3, false, QStringLiteral("Videostrana"));
        medialistPage(d, 6, 4, false, QStringLiteral("Animace"));
        medialistPage(d, 4, 0, true);
        // In a fresh document the ids follow the order of these inserts, and the search for "12"
        // below needs the second jump to page 4 to be the twelfth. A new insert has to go after
        // that one.
        const int text = medialistInsert(d, {1, "text", "<p>Ahoj 12 lidí</p>", ""});
        const int textWithPreview = medialistInsert(d, {1, "text", "<p>Obrázek textu</p>", "", "", 0, 0, false, "p.png"});
        const int script = medialistInsert(d, {1, "script", "q.hide(12)", ""});
        const int video = medialistInsert(d, {2, "video", "video/v.mp4", "Film"});
        const int videoJump = medialistInsert(d, {2, "jump", "5", ""});
        const int flashJump = medialistInsert(d, {2, "jump", "6", ""});
        const int plainJump = medialistInsert(d, {2, "jump", "3", ""});
        // A link to an exercise template: it is expected neither in the panel nor in the search
        // window, although an ordinary link is.
        const int template1 = medialistInsert(d, {2, "link", "swf/cviceni/tmpl12.html", "Cvičení"});
        const int link = medialistInsert(d, {2, "link", "https://example.org", "Web"});
        const int hiddenImage = medialistInsert(d, {4, "image", "images/h.png", "Skrytý"});
        // Two jumps to the hidden page 4. The picture there gets a row through each of them, and
        // the jump on page 1 comes before the one on page 3.
        const int jumpA = medialistInsert(d, {1, "jump", "4", "", "", 10});
        const int jumpB = medialistInsert(d, {3, "jump", "4", "", "", 20});
        const int icon = medialistInsert(d, {3, "image", "images/i.png", "Ikona", "", 0, 0, false, "Y"});
        const int album = medialistInsert(d, {3, "image", "images/al.png", "A#Album", "", 0, 0, false, "", 2});
        const int plainImage = medialistInsert(d, {3, "image", "images/p.png", "Plain"});
        // Writes expected rows in the "type:id" form of medialistListed().
        const auto ids = [](const QString &type, std::initializer_list<int> list) {
            QStringList out;
            for (int id : list)
                out << QStringLiteral("%1:%2").arg(type).arg(id);
            return out;
        };
        {
            zt::ShowMediaList panel(false, 0);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            // What the panel leaves out: the script, the jump to an ordinary page and the exercise
            // template. The hidden picture is expected under the id of the first jump that leads
            // to it.
            QStringList all = ids("text", {text, textWithPreview}) + ids("video", {video}) + ids("jump", {videoJump, flashJump})
                              + ids("link", {link}) + ids("image", {jumpA, icon, album, plainImage});
            QCOMPARE(medialistListed(panel), medialistSorted(all));
            // The image on the hidden page has a row per jump; the one placed
            // first is listed.
            int throughJumps = 0;
            for (const zt::ShowMediaListData *row : panel.allRows())
                throughJumps += row->itemId == hiddenImage ? 1 : 0;
            // Both rows are loaded, but only one of them is listed, so later changes can bring the
            // other forward without a new load.
            QCOMPARE(throughJumps, 2);
            // A text with a preview picture has no label outside the search window.
            for (const zt::ShowMediaListData *row : panel.allRows())
                if (row->itemId == textWithPreview)
                    QVERIFY(row->label.isEmpty());
            panel.typeCombo()->setCurrentIndex(4);
            // The entry for video takes the video itself and the jump to the video page; the jump
            // to the animation page belongs to the next entry.
            QCOMPARE(medialistListed(panel), medialistSorted(ids("video", {video}) + ids("jump", {videoJump})));
            panel.typeCombo()->setCurrentIndex(1);
            panel.form()->cbIconsOnly->setChecked(true);
            panel.butApplyFilter_clicked();
            // One picture is kept for its preview and one for its album. The plain picture and the
            // one reached through a jump drop out.
            QCOMPARE(medialistListed(panel), medialistSorted(ids("image", {icon, album})));
            // Nothing changed: nothing is loaded again.
            const int loads = panel.loadCount();
            // With the filters as they were, the call returns without reading the database, which
            // the unchanged counter shows.
            panel.reload(false, false, false);
            QCOMPARE(panel.loadCount(), loads);
        }
        zt::ShowMediaList search(false, 1);
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        QVERIFY(medialistListed(search).contains(QStringLiteral("script:%1").arg(script)));
        QVERIFY(!medialistListed(search).contains(QStringLiteral("link:%1").arg(template1)));
        // With "Vše" the search window lists every jump, also one to an
        // ordinary page.
        QVERIFY(medialistListed(search).contains(QStringLiteral("jump:%1").arg(plainJump)));
        for (const zt::ShowMediaListData *row : search.allRows())
            if (row->itemId == textWithPreview)
                QCOMPARE(row->label, QStringLiteral("Obrázek textu"));
        // A number searches ids and texts; 0 and -3 only texts.
        // Item 12 is the second jump to the hidden image's page.
        QCOMPARE(jumpB, 12);
        medialistSearch(search, QStringLiteral("12"));
        // Four ways to match "12": the words of a text, the code of a script, the id of the jump
        // itself, and the picture placed through that jump. The template has "tmpl12" in its
        // address, yet it is not part of this list at all.
        QCOMPARE(medialistListed(search), medialistSorted(ids("text", {text}) + ids("script", {script})
                                                          + ids("image", {jumpB}) + ids("jump", {jumpB})));
        const int twelve = text;
        // The other direction of the number search: an id that is looked up as text finds its own
        // row.
        medialistSearch(search, QString::number(video));
        QVERIFY(medialistListed(search).contains(QStringLiteral("video:%1").arg(video)));
        medialistSearch(search, QStringLiteral("-3"));
        QCOMPARE(medialistListed(search), QStringList());
        // The id of one of two jumps to the hidden image's page leaves that row.
        medialistSearch(search, QString::number(jumpA));
        // The jump matches by its id and brings along the picture placed through it. The row of
        // the same picture through the other jump is not even loaded, so two rows remain in total.
        QCOMPARE(medialistListed(search), medialistSorted(ids("image", {jumpA}) + ids("jump", {jumpA})));
        QCOMPARE(search.allRows().size(), 2);
        int imageRows = 0;
        for (const zt::ShowMediaListData *row : search.allRows())
            imageRows += row->itemId == hiddenImage ? 1 : 0;
        QCOMPARE(imageRows, 1);
        Q_UNUSED(twelve)
        // "Skoky" in the item picker lists the plain jumps.
        zt::ShowMediaList picker(false, 6);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // Entry 11 is the jumps, which the combo of the item picker has and that of the panel does
        // not.
        picker.typeCombo()->setCurrentIndex(11);
        QVERIFY(medialistListed(picker).contains(QStringLiteral("jump:%1").arg(plainJump)));
    }

    void duplicates()
    {
        Document d(QStringLiteral("duplicates"));
        medialistPage(d, 4, 0, true);
        const int hidden = medialistInsert(d, {4, "image", "images/h.png", "Skrytý"});
        // Inserted before the early one and placed further left, so neither id nor left edge can
        // explain the result: the page of the jump decides first.
        const int late = medialistInsert(d, {3, "jump", "4", "", "", 10});
        const int early = medialistInsert(d, {1, "jump", "4", "", "", 50});
        const int first = medialistInsert(d, {2, "audio", "audio/same.mp3", "one"});
        medialistInsert(d, {5, "audio", "audio/same.mp3", "two"});
        zt::ShowMediaList list(false, 0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // One row is left per picture and per sound file: the picture through the jump on page 1,
        // the sound through its placement on page 2 and not the one on page 5.
        QCOMPARE(medialistListed(list), medialistSorted({QStringLiteral("image:%1").arg(early),
                                                         QStringLiteral("audio:%1").arg(first)}));
        Q_UNUSED(hidden)
        Q_UNUSED(late)
    }

    void playTimes_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Rounds to whole seconds: 65.4 s become 65, that is 1:05, 59.6 s become 60 and carry over
        // to 1:00, and 9.6 s become 0:10. Hours appear only once there is one, and the minutes
        // then have two digits.
        QTest::newRow("1:05") << qint64(65400) << "1:05";
        QTest::newRow("1:00") << qint64(59600) << "1:00";
        QTest::newRow("1:02:05") << qint64(3725000) << "1:02:05";
        QTest::newRow("0:10") << qint64(9600) << "0:10";
    }

    void playTimes()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(zt::mediaDurationText(ms), text);
    }

    // The play time of a file of known length beside its icon; a file
    // outside the document's media folder, or one that cannot be measured,
    // shows the icon alone.
    void playTimeFiles()
    {
        Document d(QStringLiteral("playtimes"));
        // The paths of media files are resolved against this folder. It is a setting of the whole
        // program, so the end of the test empties it again.
        zt::setCurrentDocumentDir(QFileInfo(d.doc->fileName()).absolutePath(), 0);
        const QString media = zt::mediaBaseDir(false);
        QCOMPARE(media, QFileInfo(d.doc->fileName()).absolutePath() + QLatin1Char('/'));
        QVERIFY(QDir().mkpath(media + QStringLiteral("audio")));
        const QString tone = zt::test::TestEnv::dataDir() + QStringLiteral("/media/tone.wav");
        QVERIFY(QFile::copy(tone, media + QStringLiteral("audio/tone.wav")));
        // The same sound beside the document's folder instead of in it. It can be measured, so a
        // plain icon for it below can come only from its place.
        QVERIFY(QFile::copy(tone, QDir::cleanPath(media + QStringLiteral("../tone.wav"))));
        // A file with the right name but no sound data, to reach the case in which measuring
        // fails.
        QFile broken(media + QStringLiteral("audio/broken.wav"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a sound");
        broken.close();
        zt::ShowMediaList list(false, 0);
        QPixmap icon(32, 32);
        icon.fill(Qt::blue);
        QVERIFY(list.durationPixmap(icon, zt::itemMediaFilePath(false, QStringLiteral("audio/tone.wav"))).width()
                > icon.width());
        // The picture is as wide as the icon, the text's top offset in a box
        // as high as the icon, the text and one pixel; an icon lower than the
        // text gives a negative offset, and the text reaches over the icon.
        QPixmap low(32, 4);
        low.fill(Qt::blue);
        QFont font;
        font.setPointSize(font.pointSize() + 4);
        const QRect box = QFontMetrics(font).boundingRect(QRect(0, 0, 9999, 4), Qt::AlignLeft | Qt::AlignVCenter,
                                                          QStringLiteral("0:01"));
        QVERIFY(box.top() < 0);
        const QPixmap timed = list.durationPixmap(low, zt::itemMediaFilePath(false, QStringLiteral("audio/tone.wav")));
        // The height stays that of the icon. The width is 32 plus the negative offset, the text
        // and one pixel, so here the text begins above the icon and not beside it.
        QCOMPARE(timed.size(), QSize(32 + box.top() + box.width() + 1, 4));
        QCOMPARE(list.durationPixmap(icon, zt::itemMediaFilePath(false, QStringLiteral("../tone.wav"))).size(),
                 icon.size());
        // Asked twice, so that a later call for a file that could not be measured gives the plain
        // icon as well.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(list.durationPixmap(icon, zt::itemMediaFilePath(false, QStringLiteral("audio/broken.wav"))).size(),
                     icon.size());
        zt::setCurrentDocumentDir(QString(), 0);
    }

    // A jump to a video page shows the play time of the video that the
    // page's Jaris player names; the plain video icon when there is no player
    // page, or when the player or its video is no regular file inside the
    // document's media folder. A player page that is a pipe is not opened
    // (the list would wait for a writer for ever).
    void videoJumpPlayTime_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("video");
        QTest::addColumn<bool>("timed");
        // The video name is resolved from the folder of the player page, swf/v: "../klip.avi" is
        // swf/klip.avi, still inside, while "../../../klip.avi" leads to the folder above the
        // document.
        QTest::newRow("video beside the player") << "page" << "klip.avi" << true;
        QTest::newRow("video one folder up") << "page" << "../klip.avi" << true;
        QTest::newRow("no player page") << "" << "klip.avi" << false;
        QTest::newRow("video outside the media folder") << "page" << "../../../klip.avi" << false;
        QTest::newRow("video a link that leads out") << "page" << "odkaz.avi" << false;
        QTest::newRow("player page a pipe") << "pipe" << "klip.avi" << false;
    }

    void videoJumpPlayTime()
    {
        QFETCH(QString, player);
        QFETCH(QString, video);
        QFETCH(bool, timed);
        Document d(QStringLiteral("videojump"));
        const QString media = QFileInfo(d.doc->fileName()).absolutePath() + QLatin1Char('/');
        zt::setCurrentDocumentDir(media, 0);
        QVERIFY(QDir().mkpath(media + QStringLiteral("swf/v")));
        const QString clip = zt::test::TestEnv::dataDir() + QStringLiteral("/media/clip.avi");
        // Copies lie at the place each path leads to. A row that expects the plain icon is
        // therefore refused for a reason of its own, not because the video is missing.
        QVERIFY(QFile::copy(clip, media + QStringLiteral("swf/v/klip.avi")));
        QVERIFY(QFile::copy(clip, media + QStringLiteral("swf/klip.avi")));
        // Outside the media folder: beside the document's folder.
        const QString outside = QDir::cleanPath(media + QStringLiteral("../klip.avi"));
        // QFile::copy() does not overwrite, and this file lies outside the document's own folder,
        // where an earlier row could have left it.
        QFile::remove(outside);
        QVERIFY(QFile::copy(clip, outside));
        // The name lies inside the media folder and its target outside, so checking the path as
        // text would not be enough.
        QVERIFY(QFile::link(outside, media + QStringLiteral("swf/v/odkaz.avi")));
        const QString page = media + QStringLiteral("swf/v/JarisFLVPlayer.html");
        if (player == QLatin1String("page")) {
            QFile file(page);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<object><param name=\"flashvars\" value=\"source=" + video.toUtf8() + "&type=video\"/></object>");
        } else if (player == QLatin1String("pipe")) {
            // Opening a pipe for reading blocks until somebody writes to it. If the list opened
            // it, this row would hang and not merely fail.
            QCOMPARE(::mkfifo(QFile::encodeName(page).constData(), 0600), 0);
        }
        medialistPage(d, 2, 3, false, QStringLiteral("Video"));
        QSqlQuery q(QSqlDatabase::database());
        // Puts the player on page 2 as a web item. In the row without a player page the item still
        // exists, only its file does not.
        QVERIFY(q.exec(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) values(%1, "
                                      "'web', 'swf/v/JarisFLVPlayer.html', 0, 0, 400, 300, 112)")
                           .arg(d.page.value(2))));
        medialistInsert(d, {1, "jump", "2", ""});
        // A video whose file is missing: the plain icon, to compare with.
        medialistInsert(d, {1, "video", "video/chybi.avi", "chybi"});
        zt::ShowMediaList list(false, 0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The player's own web row is listed as well.
        QCOMPARE(list.listModel()->order.size(), 3);
        // The three rows have different types, so the type is enough to find the widths of the
        // jump, the video and the web page.
        QHash<QString, int> width;
        for (int row = 0; row < 3; ++row) {
            auto *cell = qobject_cast<QLabel *>(list.table()->indexWidget(list.listModel()->index(row, 3)));
            QVERIFY(cell);
            QVERIFY(!cell->pixmap(Qt::ReturnByValue).isNull());
            width.insert(list.listModel()->rowAtPageRow(row)->type, cell->pixmap(Qt::ReturnByValue).width());
        }
        QVERIFY(width.value(QStringLiteral("video")) > 1);
        // A play time widens the picture, so the width tells whether one was drawn, without
        // reading pixels.
        if (timed)
            QVERIFY(width.value(QStringLiteral("jump")) > width.value(QStringLiteral("video")));
        else
            QCOMPARE(width.value(QStringLiteral("jump")), width.value(QStringLiteral("video")));
        QFile::remove(outside);
        zt::setCurrentDocumentDir(QString(), 0);
    }

    void previews()
    {
        Document d(QStringLiteral("previews"));
        // 25 pictures on page 1 of the document fill the first list page and leave five for the
        // second, followed by the sound and the jump from page 2.
        for (int i = 0; i < 25; ++i)
            medialistInsert(d, {1, "image", QStringLiteral("images/p%1.png").arg(i), QStringLiteral("p%1").arg(i)});
        medialistInsert(d, {2, "audio", "audio/missing.mp3", "gone"});
        medialistInsert(d, {2, "jump", "5", ""});
        medialistPage(d, 5, 3);
        zt::ShowMediaList list(false, 0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Page 1 waits for its pictures; the next page replaces them.
        QVERIFY(list.previewTimer() != 0);
        list.on_pgR_clicked();
        int pending = 0;
        for (int row = 0; row < 20; ++row)
            if (list.pageRowPending(row) != -1) {
                ++pending;
                QVERIFY(list.allRows().at(list.pageRowPending(row))->type == QLatin1String("image"));
                // The pending entry is an index into allRows(); its place in the order is 20 or
                // more, so it belongs to the second list page. A leftover of the first page would
                // have a smaller one.
                QVERIFY(list.listModel()->order.indexOf(list.pageRowPending(row)) >= 20);
            }
        QCOMPARE(pending, 5);
        // A row deleted while pending gets no preview.
        const zt::ShowMediaListData *deleted = list.allRows().at(list.pageRowPending(0));
        // Deletes the row while its picture is still due. The timer must nevertheless run down to
        // 0 and not wait for this row for ever.
        list.itemDeleted(deleted->itemId);
        QTRY_COMPARE(list.previewTimer(), 0);
        // The unmeasurable sound and the jump without a player page show their icon.
        for (int row = 0; row < 20; ++row) {
            const zt::ShowMediaListData *data = list.listModel()->rowAtPageRow(row);
            // Skips the table rows past the data, where the model gives no row, and the pictures,
            // whose files do not exist.
            if (!data || data->type == QLatin1String("image"))
                continue;
            QCOMPARE(list.table()->rowHeight(row) >= 22, true);
        }
    }

    // In tablet mode rows without a picture are 38 pixels high (22 otherwise),
    // a row with an icon at least that, and the row buttons take half of the
    // tablet tool size as their font size in pixels.
    void tabletRows_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("desk") << false;
        QTest::newRow("tablet") << true;
    }

    void tabletRows()
    {
        QFETCH(bool, tablet);
        Document d(QStringLiteral("tablet"));
        zt::prefs().setFlag(zt::PrefTabletOpt, tablet);
        // Set for both rows of the test: without tablet mode the size must have no effect, and
        // with it half of 60 gives the 30 pixels of the font.
        zt::prefs().tabletToolsSize = 60;
        medialistInsert(d, {1, "script", "q.hide(1)", "s"});
        medialistInsert(d, {1, "rect", "", "r"});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.listModel()->order.size(), 2);
        for (int row = 0; row < 2; ++row) {
            const QString type = list.listModel()->rowAtPageRow(row)->type;
            // The script has no picture, so its height is exact. The rectangle has an icon, which
            // may make its row higher.
            if (type == QLatin1String("script"))
                QCOMPARE(list.table()->rowHeight(row), tablet ? 38 : 22);
            else
                QVERIFY(list.table()->rowHeight(row) >= (tablet ? 38 : 22));
            auto *button = qobject_cast<QPushButton *>(list.table()->indexWidget(list.listModel()->index(row, 10)));
            QVERIFY(button);
            QCOMPARE(button->styleSheet(), tablet ? QStringLiteral("font-size:30px") : QString());
        }
    }

    void markSearchHits()
    {
        // Returns the first of qT0, qT1 and so on that does not occur in the text, so a mark put
        // in for the search cannot be mixed up with the item's own content. "qT1 qT10" leaves qT0
        // free.
        QCOMPARE(zt::searchCommentMark(QStringLiteral("<p>a<!--qT0-->b</p>")), QStringLiteral("qT1"));
        QCOMPARE(zt::searchCommentMark(QStringLiteral("qT1 qT10")), QStringLiteral("qT0"));
        // The hit begins in the bold letter and ends outside it. One span cannot cross the border
        // of an element, so the hit is marked in two pieces, and the working marks are gone from
        // the result.
        const QString marked = zt::markSearchHits(QStringLiteral("<p><b>a</b>bc</p>"), QStringLiteral("abc"), 0, QString());
        QCOMPARE(marked.count(QStringLiteral("<span style=\"background: yellow\">")), 2);
        QVERIFY(!marked.contains(QStringLiteral("qT0")));
        const QString replaced =
            zt::markSearchHits(QStringLiteral("<p><b>a</b>bc and ABC</p>"), QStringLiteral("abc"), 1, QStringLiteral("xyz"));
        // With 1 as the third argument hits are replaced. The new text goes whole to where the hit
        // began, so it turns bold here, and the rest of the hit is removed. Upper case matches as
        // well.
        QVERIFY(replaced.contains(QStringLiteral("<b>xyz</b> and xyz")));
        QVERIFY(!replaced.contains(QStringLiteral("abc"), Qt::CaseInsensitive));
        // The item's own scripts and handlers never run.
        const QString hostile = QStringLiteral("<p onclick=\"x()\">abc<script>document.title='ran';theobj.replaceNewText();"
                                               "document.body.innerHTML='gone'</script>"
                                               "<img src=\"x\" onerror=\"document.body.innerHTML='gone'\"></p>");
        // Had the script or the handler run, the body would say "gone". The replacement is there
        // instead, and the onclick attribute is still in the text, so the item's own content is
        // kept and not stripped.
        const QString safe = zt::markSearchHits(hostile, QStringLiteral("abc"), 1, QStringLiteral("ok"));
        QVERIFY(safe.contains(QStringLiteral(">ok<")));
        QVERIFY(!safe.contains(QStringLiteral("<body>gone")));
        QVERIFY(safe.contains(QStringLiteral("onclick=\"x()\"")));
        // Three answers: 0 for a hit in an item without a formula, 1 for a hit in one with a
        // formula, and -1 if the text does not occur.
        QCOMPARE(zt::searchHitMathCheck(QStringLiteral("<p>abc</p>"), QStringLiteral("ABC")), 0);
        QCOMPARE(zt::searchHitMathCheck(QStringLiteral("<p>abc<math><mi>x</mi></math></p>"), QStringLiteral("abc")), 1);
        QCOMPARE(zt::searchHitMathCheck(QStringLiteral("<p>abd</p>"), QStringLiteral("abc")), -1);
        // A plain text is replaced as plain text, its line breaks kept.
        QCOMPARE(zt::replaceSearchHits(QStringLiteral("Abc\nabc"), QStringLiteral("abc"), QStringLiteral("x")),
                 QStringLiteral("x\nx"));
    }

    void bulkReplace_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("writes");
        // The text occurs here, but beside a formula: such an item counts for the message and is
        // never written.
        const QString formula = QStringLiteral("<p>abc <math><mi>x</mi></math></p>");
        QTest::newRow("one formula") << QStringList() << QStringList{formula}
                                     << "Text \"abc\" obsahuje jen položka, ve které je matematický výraz.\n"
                                        "V položkách s matematickým výrazem není náhrada podporována."
                                     << 0;
        QTest::newRow("two formulas") << QStringList{formula} << QStringList{formula}
                                      << "Text \"abc\" obsahují jen položky, ve kterých je matematický výraz.\n"
                                         "V položkách s matematickým výrazem není náhrada podporována."
                                      << 0;
        QTest::newRow("no hit") << QStringList{"<p>def</p>"} << QStringList()
                                << "Žádná vyfiltrovaná položka neobsahuje text \"abc\"." << 0;
        // Five texts and two notes make 7. The note with "abcabc" counts once, as items are
        // counted and not hits, and the formula is left out of both the number and the writes.
        QTest::newRow("texts, notes and a formula")
            << QStringList{"<p>abc</p>", "<p>ABC</p>", "<p>x abc</p>", "<p>abc y</p>", "<p>aBc</p>"}
            << QStringList{"<p>abc</p>", "<p>abcabc</p>", formula}
            << "V 7 textech a poznámkách neobsahujících matematický výraz změnit \"abc\" na:" << 7;
        QTest::newRow("texts only") << QStringList{"<p>abc</p>"} << QStringList()
                                    << "V 1 textech změnit \"abc\" na:" << 1;
        QTest::newRow("notes only") << QStringList() << QStringList{"<p>abc</p>"}
                                    << "V 1 poznámkách změnit \"abc\" na:" << 1;
    }

    void bulkReplace()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, notes);
        QFETCH(QString, message);
        QFETCH(int, writes);
        Document d(QStringLiteral("bulk"));
        // Collects the ids of the texts and notes given by the row; the count at the end looks at
        // these items alone.
        QList<int> ids;
        for (int i = 0; i < texts.size(); ++i)
            ids << medialistInsert(d, {1 + i % 3, "text", texts.at(i), ""});
        for (int i = 0; i < notes.size(); ++i)
            ids << medialistInsert(d, {2, "note", notes.at(i), ""});
        // Rows on other list pages take part.
        for (int i = 0; i < 25; ++i)
            medialistInsert(d, {4, "text", QStringLiteral("<p>plný %1 abc</p>").arg(i), "", "other"});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.authorCombo()->clear();
        list.fillCreatedByFilter();
        // Only the fixture's own rows: the signed-in user's and anonymous ones.
        list.typeCombo()->setCurrentIndex(7);
        medialistSearch(list, QStringLiteral("abc"));
        // Only rows of the first group (no author) take part: filter to Anonymous.
        list.fillCreatedByFilter();
        list.authorCombo()->setCurrentIndex(list.authorCombo()->findData(QStringLiteral("Anonymous")));
        QCoreApplication::processEvents();
        QString label;
        // Handles both outcomes: a message box if nothing can be replaced, or the question for the
        // new text. Either way the text shown is kept for the comparison, and the replacement runs
        // only through the second.
        zt::test::ModalAnswerer answer([&label, writes](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                label = box->text();
                box->accept();
            } else if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                label = input->labelText();
                input->setTextValue(QStringLiteral("xyz"));
                input->accept();
            }
            Q_UNUSED(writes)
        });
        list.butReplace_clicked();
        QCOMPARE(label, message);
        int changed = 0;
        for (int id : qAsConst(ids)) {
            // Reads the item from the database and not from the list, so a change that was merely
            // displayed would not count.
            const QString src = zt::ScrivoFile::selectItemsById(id).src;
            if (src.contains(QStringLiteral("xyz")))
                ++changed;
            if (src.contains(QStringLiteral("xyz")))
                QVERIFY(!src.contains(QStringLiteral("abc"), Qt::CaseInsensitive));
        }
        QCOMPARE(changed, writes);
    }

    void replaceRefusesForeignItems()
    {
        Document d(QStringLiteral("foreign"));
        const int own = medialistInsert(d, {1, "text", "<p>abc</p>", ""});
        const int foreign = medialistInsert(d, {1, "text", "<p>abc</p>", "", "other"});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        medialistSearch(list, QStringLiteral("abc"));
        // The button is switched through the event loop, so the check waits instead of reading it
        // at once.
        QTRY_VERIFY(list.replaceBtn()->isEnabled());
        // Typing another text disables it until the search runs again.
        list.searchField()->setText(QStringLiteral("ab"));
        QTRY_VERIFY(!list.replaceBtn()->isEnabled());
        list.searchField()->setText(QStringLiteral("abc"));
        // Typing the searched text again is enough, without a new search: the button compares the
        // field with the text of the last load, and the rows still fit it.
        QTRY_VERIFY(list.replaceBtn()->isEnabled());
        zt::test::ModalAnswerer answer([](QWidget *modal) {
            // The input dialog is tested first because it is a QDialog too; in the other order it
            // would be accepted without a text.
            if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                input->setTextValue(QStringLiteral("xyz"));
                input->accept();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                dialog->accept();
            }
        });
        // More than one dialog may follow a replacement that meets another user's item, so the
        // answerer stays active after the first.
        answer.setRepeat(true);
        list.butReplace_clicked();
        QVERIFY(zt::ScrivoFile::selectItemsById(own).src.contains(QStringLiteral("xyz")));
        // Both texts were listed and both match, but the item of the other author keeps its
        // content.
        QCOMPARE(zt::ScrivoFile::selectItemsById(foreign).src, QStringLiteral("<p>abc</p>"));
        // In text mode the button does nothing.
        list.form()->rbTxt->setChecked(true);
        list.searchField()->setText(QStringLiteral("xyz"));
        list.butReplace_clicked();
        QVERIFY(zt::ScrivoFile::selectItemsById(own).src.contains(QStringLiteral("xyz")));
    }

    void findNext()
    {
        Document d(QStringLiteral("next"));
        RecordingPages pages;
        // 22 sounds make two list pages of 20 and 2, so stepping through them has to turn a page.
        for (int i = 0; i < 22; ++i)
            medialistInsert(d, {1 + i % 2, "audio", QStringLiteral("audio/%1.mp3").arg(i), QStringLiteral("a%1").arg(i)});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.listModel()->currentRow, -1);
        list.butNext_clicked();
        QCOMPARE(list.listModel()->currentRow, list.listModel()->order.first());
        // The first click chose row 0, and 21 more reach the last of the 22.
        for (int i = 1; i < 22; ++i)
            list.butNext_clicked();
        QCOMPARE(list.currentPageIndex(), 1);
        QCOMPARE(list.listModel()->currentRow, list.listModel()->order.last());
        list.butNext_clicked();
        // After the last row the search starts again at the first, and the list turns back to its
        // first page with it.
        QCOMPARE(list.listModel()->currentRow, list.listModel()->order.first());
        QCOMPARE(list.currentPageIndex(), 0);
        QVERIFY(!pages.shown.isEmpty());
    }

    void authorFilter()
    {
        Document d(QStringLiteral("authors"));
        medialistInsert(d, {1, "audio", "audio/a.mp3", "a", "teacher"});
        medialistInsert(d, {1, "audio", "audio/b.mp3", "b", "zdena"});
        medialistInsert(d, {1, "line", "", "c", "karel"});
        zt::ShowMediaList list(false, 0);
        list.fillCreatedByFilter();
        QStringList data;
        for (int i = 0; i < list.authorCombo()->count(); ++i)
            data << list.authorCombo()->itemData(i).toString();
        // Karel made only a shape, which the panel does not list.
        QCOMPARE(data, (QStringList{"", "teacher", "Anonymous", "zdena"}));
        list.authorCombo()->setCurrentIndex(2);
        // Nobody is signed in any more, so the entry of the user drops out and Anonymous moves
        // from 2 to 1. The selection follows the value and not the number.
        zt::setCurrentUser(zt::CurrentLogin());
        list.fillCreatedByFilter();
        QCOMPARE(list.authorCombo()->currentData().toString(), QStringLiteral("Anonymous"));
        QCOMPARE(list.authorCombo()->currentIndex(), 1);
    }

    void rowActions()
    {
        Document d(QStringLiteral("actions"));
        RecordingPages pages;
        RecordingListHost host;
        medialistPage(d, 5, 3, false, QStringLiteral("Video"));
        const int image = medialistInsert(d, {1, "image", "images/a.png", "Obrázek"});
        const int jump = medialistInsert(d, {1, "jump", "5", ""});
        const int plainJump = medialistInsert(d, {1, "jump", "3", "", "", 10});
        const int foreign = medialistInsert(d, {2, "audio", "audio/f.mp3", "Cizí", "other"});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.on_butMoreColumns_clicked();
        // Entry 11 shows the jumps, among them the one to an ordinary page.
        list.typeCombo()->setCurrentIndex(11);
        // Turns an item id into its row on the current list page, or -1. It has to be asked again
        // before each action, because a filter or a deletion moves the rows.
        const auto pageRowOf = [&list](int id) {
            for (int r = 0; r < 20; ++r)
                if (const zt::ShowMediaListData *row = list.listModel()->rowAtPageRow(r))
                    if (row->itemId == id)
                        return r;
            return -1;
        };
        // A plain jump only queues; a video-page jump queues and closes.
        list.rowAction(pageRowOf(plainJump), 10);
        QCOMPARE(host.calls.last(), QStringLiteral("queue 3"));
        QVERIFY(list.isVisible());
        list.rowAction(pageRowOf(jump), 10);
        QCOMPARE(host.calls.last(), QStringLiteral("queue 5"));
        QVERIFY(!list.isVisible());
        // The jump before closed the window, so it is opened again and the filter taken off to
        // reach the picture.
        list.show();
        list.typeCombo()->setCurrentIndex(0);
        list.rowAction(pageRowOf(image), 10);
        QCOMPARE(host.calls.last(), QStringLiteral("detail image %1").arg(image));
        // Deleting asks; another user's item is refused and stays.
        zt::test::ModalAnswerer answer([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                // The question has a Yes button and a plain message does not, so one answerer can
                // confirm the deletion and also close a message.
                if (box->button(QMessageBox::Yes))
                    box->button(QMessageBox::Yes)->click();
                else
                    box->accept();
            }
        });
        answer.setRepeat(true);
        zt::prefs().setFlag(zt::PrefSuppressAuthErrMsg, true);
        list.rowAction(pageRowOf(foreign), 0);
        QCOMPARE(answer.titles().value(0), QStringLiteral("Smazání"));
        QCOMPARE(answer.texts().value(0), QStringLiteral("Opravdu smazat?"));
        // The stored row still has its id, and the host was not told of a change in the sounds: a
        // refused deletion leaves no trace outside the list.
        QCOMPARE(zt::ScrivoFile::selectItemsById(foreign).id, foreign);
        QVERIFY(!host.calls.contains(QStringLiteral("media audio")));
        list.rowAction(pageRowOf(image), 0);
        // Reading an item that does not exist gives the id -1; this is how the test sees that the
        // picture is gone.
        QCOMPARE(zt::ScrivoFile::selectItemsById(image).id, -1);
        QCOMPARE(host.calls.last(), QStringLiteral("media image"));
        zt::prefs().setFlag(zt::PrefSuppressAuthErrMsg, false);
    }

    void renameDateAndRowReplace()
    {
        Document d(QStringLiteral("rename"));
        RecordingPages pages;
        zt::FreeHandScene scene(nullptr, false);
        // Gives the recording pages a real scene, so that an action which shows a page builds its
        // items there and the test can inspect them.
        pages.scene = &scene;
        medialistPage(d, 5, 3, false, QStringLiteral("Video"));
        const int audio = medialistInsert(d, {1, "audio", "audio/a.mp3", "Tón"});
        const int foreign = medialistInsert(d, {1, "audio", "audio/f.mp3", "Cizí", "other", 10});
        medialistInsert(d, {1, "jump", "5", "", "", 20});
        const int text = medialistInsert(d, {2, "text", "<p>abc def</p>", ""});
        const int theirs = medialistInsert(d, {2, "text", "<p>abc ghi</p>", "", "other", 30});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.on_butMoreColumns_clicked();
        // Looks a row up by type and id; an id below 0 takes the first row of the type, which is
        // enough for the single jump.
        const auto pageRowOf = [&list](const QString &type, int id) {
            for (int r = 0; r < 20; ++r)
                if (const zt::ShowMediaListData *row = list.listModel()->rowAtPageRow(r))
                    if (row->type == type && (id < 0 || row->itemId == id))
                        return r;
            return -1;
        };
        // Each question as title and label; the answer typed, or a cancel.
        QStringList asked;
        QString typed;
        zt::test::ModalAnswerer answer([&asked, &typed](QWidget *modal) {
            if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                asked << input->windowTitle() + QLatin1Char('/') + input->labelText();
                input->setTextValue(typed);
                // A null string means cancel. It is not the same as an empty one, which would be
                // accepted as an answer.
                typed.isNull() ? input->reject() : input->accept();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                asked << box->windowTitle() + QLatin1Char('/') + box->text();
                box->accept();
            }
        });
        answer.setRepeat(true);
        zt::prefs().setFlag(zt::PrefSuppressAuthErrMsg, true);

        // A click on a name asks for it; another author's item asks nothing.
        typed = QStringLiteral("Zvuk");
        list.slot_tableView_clicked(list.listModel()->index(pageRowOf(QStringLiteral("audio"), audio), 4));
        QCOMPARE(asked, QStringList{QStringLiteral("Název/Název:")});
        QCOMPARE(zt::ScrivoFile::selectItemsById(audio).name, QStringLiteral("Zvuk"));
        // The new name has to reach both the database and the loaded row, since the list is not
        // loaded again for it.
        QCOMPARE(list.listModel()->rowAtPageRow(pageRowOf(QStringLiteral("audio"), audio))->name, QStringLiteral("Zvuk"));
        asked.clear();
        list.slot_tableView_clicked(list.listModel()->index(pageRowOf(QStringLiteral("audio"), foreign), 4));
        QVERIFY(asked.isEmpty());
        QCOMPARE(zt::ScrivoFile::selectItemsById(foreign).name, QStringLiteral("Cizí"));
        // A video-page jump's name is the page's.
        typed = QStringLiteral("Film");
        // The jump to a video page shows the name of that page, so the click changes the page and
        // the dialog asks for a page name.
        list.slot_tableView_clicked(list.listModel()->index(pageRowOf(QStringLiteral("jump"), -1), 4));
        QCOMPARE(asked, QStringList{QStringLiteral("Název stránky/Název stránky:")});
        QCOMPARE(d.doc->pageName(d.page.value(5)), QStringLiteral("Film"));

        // The hand renews the date and tells it; another user's item is refused.
        asked.clear();
        // Column 15 renews the date. For the other author's item the test rules out just the
        // message of success, so a refusal may or may not say something.
        list.rowAction(pageRowOf(QStringLiteral("audio"), foreign), 15);
        QVERIFY2(!asked.join(QLatin1Char('|')).contains(QStringLiteral("Datum změněno")), qPrintable(asked.join('|')));
        asked.clear();
        list.rowAction(pageRowOf(QStringLiteral("audio"), audio), 15);
        const QString updatedOn = zt::ScrivoFile::selectItemsById(audio).updatedOn;
        QVERIFY(!updatedOn.isEmpty());
        // The expected text is built from the date that was stored, so the test does not depend on
        // the clock.
        QCOMPARE(asked, QStringList{QStringLiteral("Datum změněno/Datum položky %1 bylo nastaveno na %2").arg(audio).arg(updatedOn)});

        // Row replace: the question, a cancel that writes nothing and leaves
        // the item raised without a frame, then the replacement.
        medialistSearch(list, QStringLiteral("abc"));
        const int textRow = pageRowOf(QStringLiteral("text"), text);
        QVERIFY(textRow >= 0);
        asked.clear();
        typed = QString();
        list.rowAction(textRow, 14);
        QCOMPARE(asked, QStringList{QStringLiteral("Náhrada/abc změň na:")});
        QCOMPARE(zt::ScrivoFile::selectItemsById(text).src, QStringLiteral("<p>abc def</p>"));
        // The action has shown the item's page even though the question was cancelled, so its
        // graphics item exists.
        zt::GraphicsFileItem *item = scene.fileItemById(text);
        QVERIFY(item);
        QCOMPARE(item->graphicsItem()->zValue(), 1000.0);
        QVERIFY(!item->overstrikeFrame());
        typed = QStringLiteral("xyz");
        list.rowAction(textRow, 14);
        const QString replaced = zt::ScrivoFile::selectItemsById(text).src;
        QVERIFY2(replaced.contains(QStringLiteral("xyz def")) && !replaced.contains(QStringLiteral("abc")),
                 qPrintable(replaced));
        QVERIFY(item->overstrikeFrame());
        // Another user's text: the store keeps its row, the page shows the
        // replacement until the page is built again.
        const int theirsRow = pageRowOf(QStringLiteral("text"), theirs);
        QVERIFY(theirsRow >= 0);
        typed = QStringLiteral("uvw");
        list.rowAction(theirsRow, 14);
        QCOMPARE(zt::ScrivoFile::selectItemsById(theirs).src, QStringLiteral("<p>abc ghi</p>"));
        auto *theirsItem = dynamic_cast<zt::TextItem *>(scene.fileItemById(theirs));
        QVERIFY(theirsItem);
        // Waits, because the page of a text item takes up its new content later than the call
        // returns.
        QTRY_COMPARE(theirsItem->page()->mainFrame()->toPlainText().trimmed(), QStringLiteral("uvw ghi"));
        zt::prefs().setFlag(zt::PrefSuppressAuthErrMsg, false);
        // The scene is destroyed before the recording pages are, as it was declared after them;
        // the pointer is cleared while it is still valid.
        pages.scene = nullptr;
    }

    // "Upravit" opens the editor of the row's type; cancelled, it writes
    // nothing. (A picture's "Malování" comes from the main window.)
    void editOpensItsEditor_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("title");
        QTest::newRow("link") << "link" << "https://example.org#Web" << "Zdroj";
        QTest::newRow("text") << "text" << "<p>abc</p>" << "Psaní";
        QTest::newRow("note") << "note" << "<p>abc</p>" << "Psaní";
        QTest::newRow("script") << "script" << "var a = 1;" << "Editor kódu";
    }

    void editOpensItsEditor()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, title);
        Document d(QStringLiteral("edit"));
        const int id = medialistInsert(d, {1, type, src, "Položka"});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QStringList titles;
        zt::test::ModalAnswerer answer([&titles](QWidget *modal) {
            titles << modal->windowTitle();
            // Leaves the editor as a user who cancels. A window that is no dialog has no reject(),
            // so it is closed instead.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        list.rowAction(0, 11);
        // value(0) gives an empty string if nothing was opened, so a missing editor fails the
        // comparison instead of reading past the end.
        QCOMPARE(titles.value(0), title);
        QCOMPARE(zt::ScrivoFile::selectItemsById(id).src, src);
    }

    // "Upravit" on a game hands the caterpillar, search, car and reading games
    // to the exercise editor, which runs their configurators; the other games
    // are not edited from the list.
    void editHandsGamesToTheirConfigurators_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("edited");
        QTest::newRow("caterpillar") << "games/g1/game1_config.xml" << true;
        QTest::newRow("reading") << "games/g4/game4_config.xml" << true;
        QTest::newRow("listening") << "games/g5/game5_config.xml" << false;
        QTest::newRow("cards") << "games/g11/game11_config.xml" << false;
    }

    void editHandsGamesToTheirConfigurators()
    {
        QFETCH(QString, src);
        QFETCH(bool, edited);
        struct RecordingEditor : zt::ExerciseEditor {
            QList<int> ids;
            // Says yes to each exercise, so a game that is not edited was held back before the
            // editor was asked to edit it.
            bool canEditExercise(const zt::FileItem &) override { return true; }
            void editWebExercise(const zt::FileItem &row, zt::GraphicsFileItem *) override { ids << row.id; }
        } editor;
        zt::ExerciseEditor *before = zt::exerciseEditor();
        zt::setExerciseEditor(&editor);
        Document d(QStringLiteral("editgame"));
        const int id = medialistInsert(d, {1, "game", src, "Hra"});
        zt::editItemContent(id, QStringLiteral("game"), false, src, QString());
        // Put back before the comparison, since a failed QCOMPARE leaves the function and the
        // global pointer would then refer to a local object that is gone.
        zt::setExerciseEditor(before);
        QCOMPARE(editor.ids, edited ? QList<int>{id} : QList<int>());
    }

    // The reading game on the page is its web page, not the game's own item:
    // "Upravit" then runs its configurator on the game's folder, with no item.
    void editReadingGameShownAsWebPage()
    {
        struct RecordingEditor : zt::ExerciseEditor {
            QList<zt::GraphicsFileItem *> items;
            bool canEditExercise(const zt::FileItem &) override { return true; }
            void editWebExercise(const zt::FileItem &, zt::GraphicsFileItem *item) override { items << item; }
        } editor;
        zt::ExerciseEditor *before = zt::exerciseEditor();
        zt::setExerciseEditor(&editor);
        // The guard restores the previous editor on each way out, also after a failed check. It is
        // declared after the local editor and therefore runs before that is destroyed.
        const auto restore = qScopeGuard([before] { zt::setExerciseEditor(before); });
        Document d(QStringLiteral("editreading"));
        const QString src = QStringLiteral("games/g4/game4_config.xml");
        const int id = medialistInsert(d, {1, "game", src, "Hra"});
        QGraphicsView view;
        zt::FreeHandScene scene(&view, false);
        RecordingPages pages;
        pages.scene = &scene;
        // The web item carries the id of the game, so a lookup by id finds it. The scene takes it
        // over with addItem().
        auto *web = new zt::WebItem(nullptr, &view, zt::ScrivoFile::selectItemsById(id), false, false, 0, false);
        scene.addItem(web);
        QCOMPARE(scene.fileItemById(id), web);
        zt::editItemContent(id, QStringLiteral("game"), false, src, QString());
        // One call, with a null item: the lookup alone would have passed the web page on, but it
        // is not the game's own item.
        QCOMPARE(editor.items, QList<zt::GraphicsFileItem *>{nullptr});
    }

    // "Vlastnosti" on a game row hands the stored row and the game's item on
    // the page to the games' property dialog.
    void gamePropertiesGoToTheGames()
    {
        struct RecordingEditor : zt::ExerciseEditor {
            QStringList calls;
            bool canEditExercise(const zt::FileItem &) override { return true; }
            void editWebExercise(const zt::FileItem &, zt::GraphicsFileItem *) override {}
            void editGameProperties(const zt::FileItem &row, zt::GraphicsFileItem *item) override
            {
                // The item on the page is recorded by its id, or as -1 if there is none. No scene
                // is set here, so -1 is expected.
                calls << QStringLiteral("%1 %2 %3").arg(row.id).arg(row.src).arg(item ? item->id : -1);
            }
        } editor;
        zt::ExerciseEditor *before = zt::exerciseEditor();
        zt::setExerciseEditor(&editor);
        const auto restore = qScopeGuard([before] { zt::setExerciseEditor(before); });
        Document d(QStringLiteral("gameprops"));
        RecordingPages pages;
        const int id = medialistInsert(d, {2, "game", "swf/exc0001/game1_config.xml", "Hra"});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.listModel()->rowAtPageRow(0)->itemId, id);
        // Column 12 opens the properties. The row handed on is the stored one, with its full
        // source.
        list.rowAction(0, 12);
        QCOMPARE(editor.calls, QStringList{QStringLiteral("%1 swf/exc0001/game1_config.xml -1").arg(id)});
    }

    // The picker of a type lists every row of it: a picture question takes
    // any picture, not only those shown as icons.
    void pickerOfPicturesListsThemAll()
    {
        Document d(QStringLiteral("pickpictures"));
        medialistInsert(d, {1, "image", "images/a.png", "Obrázek"});
        medialistInsert(d, {1, "text", "<p>abc</p>", "Text"});
        zt::ShowMediaList picker(false, 6);
        // Set before the first show. Unlike showType(), which ticks the box for icons, this has to
        // list a picture that has neither a preview nor an album.
        picker.setTypeFilter(QStringLiteral("image"));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QCOMPARE(picker.windowTitle(), QStringLiteral("Výběr položky"));
        // The state is a comma-separated line: the second field counts the one picture, the text
        // being filtered out, and the fields from the fifth on name the type.
        QTRY_COMPARE(picker.probeText().section(QLatin1Char(','), 1, 1), QStringLiteral("1"));
        QCOMPARE(picker.probeText().section(QLatin1Char(','), 4), QStringLiteral("image"));
        // In a picker column 10 chooses the row: it stores the source and accepts the dialog.
        picker.rowAction(0, 10);
        QCOMPARE(picker.selectedSource, QStringLiteral("images/a.png"));
        QCOMPARE(picker.result(), int(QDialog::Accepted));
    }

    void pickers()
    {
        Document d(QStringLiteral("pickers"));
        // The model is already in album 4, which is why choosing it asks first.
        const int model = medialistInsert(d, {1, "model3d", "m/a.glb", "Model", "", 0, 0, false, "", 4});
        zt::ShowMediaList picker(false, 3);
        QCOMPARE(picker.selectedId, -1);
        QVERIFY(picker.selectedSource.isEmpty());
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        {
            // Lives only in this block, so that the answer No is gone before the one with Yes is
            // set up.
            zt::test::ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            picker.rowAction(0, 10);
            QCOMPARE(no.titles().value(0), QStringLiteral("Je už jinde"));
            QCOMPARE(no.texts().value(0), QStringLiteral("Vybraný 3D model už je zařazen v jiném albu.\n"
                                                         "Přejete si jej přeřadit do tohoto alba?"));
        }
        // After No nothing is chosen and the picker stays open for another choice.
        QCOMPARE(picker.selectedId, -1);
        QVERIFY(picker.isVisible());
        zt::test::ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
        picker.rowAction(0, 10);
        QCOMPARE(picker.selectedId, model);
        QCOMPARE(picker.selectedSource, QStringLiteral("m/a.glb"));
        QCOMPARE(picker.selectedType, QStringLiteral("model3d"));
        QCOMPARE(picker.result(), int(QDialog::Accepted));
    }

    void visibilityBoxes()
    {
        Document d(QStringLiteral("boxes"));
        QList<int> ids;
        // The left edges of 0, 10, 20 and so on make the rows follow the loop, so row i is item i.
        // Item 4 is hidden from the start, and the foreign one at 100 comes last.
        for (int i = 0; i < 8; ++i)
            ids << medialistInsert(d, {2, "audio", QStringLiteral("audio/%1.mp3").arg(i), QStringLiteral("a%1").arg(i),
                                       "", i * 10, 0, i == 4});
        const int foreign = medialistInsert(d, {2, "audio", "audio/z.mp3", "z", "other", 100});
        zt::ShowMediaList list(false, 0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.on_butMoreColumns_clicked();
        // The box is ticked for a visible item, so hiding unticks it.
        const auto box = [&list](int row) { return qobject_cast<QCheckBox *>(list.hiddenBox(row)); };
        const auto hidden = [](int id) { return !zt::ScrivoFile::selectItemsById(id).visible; };
        // A mouse click needs the final geometry, which the cell widgets get only after the table
        // has been laid out.
        QTRY_VERIFY(box(7)->isVisible() && box(7)->width() > 0);
        // Row 2 is the anchor, already hidden; a Shift-click on row 7 hides 3 to 6.
        QTest::mouseClick(box(2), Qt::LeftButton);
        QVERIFY(hidden(list.listModel()->rowAtPageRow(2)->itemId));
        QTest::mouseClick(box(7), Qt::LeftButton, Qt::ShiftModifier);
        // Row 4 was hidden before and must still be: the Shift-click gives the whole range the
        // state of the clicked box and does not toggle each one.
        for (int row = 2; row <= 7; ++row)
            QVERIFY2(hidden(list.listModel()->rowAtPageRow(row)->itemId), qPrintable(QString::number(row)));
        QVERIFY(!box(3)->isChecked());
        QVERIFY(!hidden(list.listModel()->rowAtPageRow(1)->itemId));
        // A refused write leaves the box as it was.
        zt::prefs().setFlag(zt::PrefSuppressAuthErrMsg, true);
        int foreignRow = -1;
        for (int r = 0; r < 20; ++r)
            if (list.listModel()->rowAtPageRow(r) && list.listModel()->rowAtPageRow(r)->itemId == foreign)
                foreignRow = r;
        QTest::mouseClick(box(foreignRow), Qt::LeftButton);
        // The click would have unticked the box; it is ticked because the write was refused, and
        // the stored item agrees.
        QVERIFY(box(foreignRow)->isChecked());
        QVERIFY(!hidden(foreign));
        zt::prefs().setFlag(zt::PrefSuppressAuthErrMsg, false);
    }

    void notifications()
    {
        Document d(QStringLiteral("notify"));
        const int a = medialistInsert(d, {1, "audio", "audio/a.mp3", "a"});
        const int b = medialistInsert(d, {2, "audio", "audio/b.mp3", "b"});
        const int c = medialistInsert(d, {3, "jump", "x", "Skok"});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QStringList all = medialistListed(list);
        // The list counts instead of remembering yes or no: a deletion and its undo move counters
        // in the row, and a row is listed while they stand at 0. The rows themselves stay loaded,
        // so an undo needs no new load.
        list.itemDeleted(a);
        QCOMPARE(medialistListed(list).size(), all.size() - 1);
        list.itemUndeleted(a);
        QCOMPARE(medialistListed(list), all);
        list.itemDeleted(a);
        QCOMPARE(medialistListed(list).size(), all.size() - 1);
        list.itemUndeleted(a);
        QCOMPARE(medialistListed(list), all);
        // Undelete moves a counter of 0 as well (to -1): the row is out of
        // the list, drawn again once a step up brings it back to 0.
        list.itemUndeleted(a);
        const auto rowOf = [&list](int id) {
            for (const zt::ShowMediaListData *row : list.allRows())
                if (row->itemId == id)
                    return row;
            // The cast gives both returns of the lambda the same type; a bare nullptr would not
            // compile.
            return static_cast<const zt::ShowMediaListData *>(nullptr);
        };
        QVERIFY(rowOf(a));
        QCOMPARE(rowOf(a)->itemGone, -1);
        QCOMPARE(rowOf(a)->placementGone, -1);
        QVERIFY(!rowOf(a)->isListed());
        list.itemDeleted(b);
        // Two are missing: b by this deletion, and a because its counter still stands at -1.
        QCOMPARE(medialistListed(list).size(), all.size() - 2);
        list.itemUndeleted(b);
        list.itemReturned(a);
        QCOMPARE(rowOf(a)->itemGone, 0);
        QCOMPARE(medialistListed(list), all);
        list.itemWithdrawn(b);
        QCOMPARE(medialistListed(list).size(), all.size() - 1);
        list.itemReturned(b);
        QCOMPARE(medialistListed(list), all);
        // Unknown ids redraw nothing.
        QSignalSpy repaint(list.listModel(), &QAbstractItemModel::dataChanged);
        list.itemMoved(9999, 1, 1);
        list.itemNameChanged(9999, QStringLiteral("x"));
        QCOMPARE(repaint.count(), 0);
        list.itemMoved(a, 5, 5);
        QVERIFY(repaint.count() > 0);
        // A jump row is never renamed.
        list.itemNameChanged(c, QStringLiteral("Jiný"));
        for (const zt::ShowMediaListData *row : list.allRows())
            if (row->itemId == c)
                QCOMPARE(row->name, QStringLiteral("Skok"));
        // A record with only the id is read once from the document.
        listsfixture::exec(QStringLiteral("update items set name='Nové' where id=%1").arg(b));
        zt::FileItem onlyId;
        onlyId.id = b;
        // With nothing but the id in the record, the list has to fetch the new name, which was
        // written past it, from the database.
        list.itemChanged(onlyId);
        for (const zt::ShowMediaListData *row : list.allRows())
            if (row->itemId == b)
                QCOMPARE(row->name, QStringLiteral("Nové"));
        // In text mode only the counters change.
        list.form()->rbTxt->setChecked(true);
        // The deletion arrives while the objects are not shown. It must not be lost: after the
        // switch back the row is missing.
        list.itemDeleted(a);
        list.form()->rbObj->setChecked(true);
        QCOMPARE(medialistListed(list).size(), all.size() - 1);
    }

    // Two sounds of one file are listed once, through the one placed first:
    // a move that puts the other first refills the page with it, and an undo
    // that names only the id reads the position back from the document.
    void moveThatChangesTheOrder()
    {
        Document d(QStringLiteral("moveorder"));
        const int first = medialistInsert(d, {1, "audio", "audio/s.mp3", "s", QString(), 40, 40});
        const int second = medialistInsert(d, {1, "audio", "audio/s.mp3", "s", QString(), 600, 40});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const auto shown = [&list] {
            const zt::ShowMediaListData *row = list.listModel()->rowAtPageRow(0);
            return row ? row->placementId : -1;
        };
        QCOMPARE(medialistListed(list), QStringList{QStringLiteral("audio:%1").arg(first)});
        QCOMPARE(shown(), first);
        // The same order: the rows are only drawn again.
        list.itemMoved(first, 50, 40);
        QCOMPARE(shown(), first);
        // 700 lies right of 600, so the second placement is now the first and stands for the file
        // in the list.
        list.itemMoved(first, 700, 40);
        QCOMPARE(medialistListed(list), QStringList{QStringLiteral("audio:%1").arg(second)});
        QCOMPARE(shown(), second);
        zt::FileItem onlyId;
        onlyId.id = first;
        // itemMoved() told the list of a position and wrote nothing. The database still has 40,
        // and reading it back puts the first placement in front again.
        list.itemChanged(onlyId);
        QCOMPARE(medialistListed(list), QStringList{QStringLiteral("audio:%1").arg(first)});
        QCOMPARE(shown(), first);
    }

    void windowLife()
    {
        Document d(QStringLiteral("life"));
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.chapterFilter()->selectPage(d.page.value(3)));
        // Hidden without a close: the page stays chosen.
        list.hide();
        list.show();
        QCOMPARE(list.chapterFilter()->currentPageId(), d.page.value(3));
        list.close();
        list.show();
        // Closing, unlike hiding, gives up the chosen page; -1 means no page filter.
        QCOMPARE(list.chapterFilter()->currentPageId(), -1);
        QVERIFY(list.chapterFilter()->selectPage(d.page.value(3)));
        list.close();
        list.setPresetCurrentPage(true);
        list.show();
        // With the preset set between close and show, page 3 is chosen again instead of being
        // given up.
        QCOMPARE(list.chapterFilter()->currentPageId(), d.page.value(3));
        // A modal window takes the stay-on-top hint off and puts it back,
        // showing the list again: its search text, page and rows stay.
        medialistInsert(d, {3, "text", "<p>abc</p>"});
        medialistInsert(d, {3, "text", "<p>xyz</p>"});
        medialistSearch(list, QStringLiteral("abc"));
        QCOMPARE(list.listModel()->order.size(), 1);
        const int loads = list.loadCount();
        // The first call returns what the second needs to put the hints back. The unchanged load
        // counter shows that the window returned without reading the rows again.
        zt::resumeStayOnTop(zt::suspendStayOnTop());
        QCOMPARE(list.searchField()->text(), QStringLiteral("abc"));
        QCOMPARE(list.chapterFilter()->currentPageId(), d.page.value(3));
        QCOMPARE(list.listModel()->order.size(), 1);
        QCOMPARE(list.loadCount(), loads);
        // Closed with its frame beyond the right edge, it comes back ending
        // there; a negative y becomes 0.
        const int available = list.screen()->availableGeometry().width();
        list.resize(available / 2, 200);
        // Just 50 pixels stay on the screen, and the top lies above it.
        list.move(available - 50, -20);
        list.close();
        list.show();
        // The position is corrected when the window is activated. The event is sent by hand,
        // because a test cannot rely on the window system to send it.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&list, &activate);
        QVERIFY(list.pos().y() >= 0);
        QVERIFY(list.pos().x() >= 0);
        QCOMPARE(list.pos().x() + list.frameGeometry().width(), available);
        list.move(10, -20);
        QCoreApplication::sendEvent(&list, &activate);
        // A window that fits keeps its x; only the negative y is changed.
        QCOMPARE(list.pos(), QPoint(10, 0));
        // Before the first show in text mode: the show switches to objects once.
        zt::ShowMediaList text(true, 1);
        text.showType(QStringLiteral("audio"));
        text.show();
        QVERIFY(QTest::qWaitForWindowExposed(&text));
        QVERIFY(text.form()->rbObj->isChecked());
        QCOMPARE(text.typeCombo()->currentIndex(), 3);
        // One load means that the text mode it was built with did not load first.
        QCOMPARE(text.loadCount(), 1);
    }

    void documentChange()
    {
        Document d(QStringLiteral("change"));
        medialistInsert(d, {1, "audio", "audio/a.mp3", "a"});
        zt::ShowMediaList list(false, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.allRows().size(), 1);
        list.documentClosed();
        QVERIFY(list.allRows().isEmpty());
        // The memory of the last load is reset as well: -1 is no entry of the type combo.
        QCOMPARE(list.typeIndexOfLastLoad(), -1);
        QVERIFY(list.textOfLastTextLoad().isEmpty());
    }

    void textSearch()
    {
        Document d(QStringLiteral("text"));
        RecordingPages pages;
        // Stores the recognised letters of a page with one "x,y" pair for each letter and none for
        // the blank: "Kočka leze" has nine pairs, and the blank shows as the wider step from 50 to
        // 70.
        const auto letters = [&d](int ord, const QString &text, const QString &coords) {
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(:pg, :l, :c)"));
            q.bindValue(QStringLiteral(":pg"), d.page.value(ord));
            q.bindValue(QStringLiteral(":l"), text);
            q.bindValue(QStringLiteral(":c"), coords);
            QVERIFY(q.exec());
        };
        // "Kočka leze" with letters one step of 10 apart; "x" has a bad pair.
        letters(1, QStringLiteral("Kočka leze"), QStringLiteral("10,5;20,5;30,5;40,5;50,5;70,5;80,5;90,5;100,5"));
        // The bad pair is the seventh, which is the first letter of the second word, as "okocka"
        // uses the first six.
        letters(2, QStringLiteral("okocka kocka"), QStringLiteral("1,1;2,1;3,1;4,1;5,1;6,1;x,1;9,1;10,1;11,1;12,1"));
        d.doc->reloadPageCache();
        zt::ShowMediaList list(true, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        medialistSearch(list, QStringLiteral("kocka"));
        // Page 2's second word has the malformed entry: only its first hit is left.
        QCOMPARE(list.sortedTextHits().size(), 2);
        QCOMPARE(list.sortedTextHits().at(0)->pageId, d.page.value(1));
        QCOMPARE(list.sortedTextHits().at(0)->text, QStringLiteral("Kočka leze"));
        // A leading blank asks for the start of a word. On page 2 this rules out the hit inside
        // "okocka", so page 1 alone remains.
        medialistSearch(list, QStringLiteral(" kocka"));
        QCOMPARE(list.sortedTextHits().size(), 1);
        // A trailing blank: word ends only, the page's end counting as one.
        medialistSearch(list, QStringLiteral("eze "));
        QCOMPARE(list.sortedTextHits().size(), 1);
        // After "ez" the word goes on, so the wanted end is missing, while "eze" stopped where the
        // page's text does.
        medialistSearch(list, QStringLiteral("ez "));
        QVERIFY(list.sortedTextHits().isEmpty());
        // Underscores are turned into blanks and runs of them into one. The field shows the
        // cleaned text, and that is what is searched: the end of one word and the start of the
        // next.
        medialistSearch(list, QStringLiteral("a__l"));
        QCOMPARE(list.searchField()->text(), QStringLiteral("a l"));
        QCOMPARE(list.sortedTextHits().size(), 1);
        medialistSearch(list, QStringLiteral("   "));
        QVERIFY(list.sortedTextHits().isEmpty());
        // "Označit": the hit's page, a yellow mark that blinks.
        zt::FreeHandScene scene(nullptr, false);
        pages.scene = &scene;
        medialistSearch(list, QStringLiteral("kocka leze"));
        QCOMPARE(list.sortedTextHits().size(), 1);
        list.rowAction(0, 10);
        QList<zt::SearchLetterCoordsOverstrikeRect *> marks;
        // The scene holds other items too; the cast picks out the marks.
        for (QGraphicsItem *item : scene.items())
            if (auto *mark = dynamic_cast<zt::SearchLetterCoordsOverstrikeRect *>(item))
                marks << mark;
        // One mark for each of the two words of the phrase.
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks.first()->zValue(), 906.0);
        QCOMPARE(marks.first()->brush().color(), QColor(255, 255, 0, 150));
        QCOMPARE(marks.first()->pen().style(), Qt::NoPen);
        QVERIFY(marks.first()->blinking);
        QVERIFY(list.markTimer() != 0);
        // Deleting the page hides its hit rows.
        listsfixture::exec(QStringLiteral("delete from pages where id=%1").arg(d.page.value(1)));
        d.doc->reloadPageCache();
        // The hits are not searched again; the rows whose page is gone are hidden in the table.
        list.markDeletedItems();
        QVERIFY(list.table()->isRowHidden(0));
        pages.scene = nullptr;
    }

    // The textbook text drawn in SVG glyphs: "Kočka leze" on one line and
    // "domů kočka" on the next, shown at twice its size and scrolled by
    // (10, 5). Diacritics and case are ignored, a phrase runs on across the
    // line break but not from the middle of a word, and a page with glyph hits
    // is not searched in its recognised letters again. A chapter that starts
    // on the right half of page 2 and ends on the left half of page 3 keeps
    // only the hits on its halves.
    void textSearchInGlyphText()
    {
        Document d(QStringLiteral("glyphs"));
        const QString media = QFileInfo(d.doc->fileName()).absolutePath() + QLatin1Char('/');
        zt::setCurrentDocumentDir(media, 0);
        // The page is 800 wide, so x = 400 is the border between its halves; the chapter at the
        // end needs that.
        listsfixture::exec(QStringLiteral("update documents set width=800, height=600"));
        d.doc->reloadDocumentRecord();
        const QString chars = QStringLiteral("Kočkalezdmů");
        QString symbols;
        for (const QChar c : chars)
            symbols += QStringLiteral("0 0 20 20 %1\n").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        const auto glyph = [&chars](QChar c, int x, int y) {
            // A drawn glyph is its position and the number of its symbol. No character occurs
            // twice in the list, so indexOf() gives the line written for it: K at the start is "20
            // 30 0".
            return QStringLiteral("%1 %2 %3\n").arg(x).arg(y).arg(chars.indexOf(c));
        };
        // Letters stand 22 apart, 2 more than the width of a symbol, and an empty line closes the
        // word.
        const auto word = [&glyph](const QString &text, int x, int y) {
            QString lines;
            for (int i = 0; i < text.size(); ++i)
                lines += glyph(text.at(i), x + 22 * i, y);
            return lines + QLatin1Char('\n');
        };
        const QByteArray glyphs = (QStringLiteral("SVG TEXT\n") + symbols + QLatin1Char('\n')
                                   + word(QStringLiteral("Kočka"), 20, 30) + word(QStringLiteral("leze"), 150, 30)
                                   + word(QStringLiteral("domů"), 20, 80) + word(QStringLiteral("kočka"), 300, 80)
                                   + QStringLiteral("<svg width=\"400\"></svg>\n"))
                                      .toUtf8();
        QHash<int, int> itemOfPage;
        for (const int ord : {2, 3}) {
            const QString folder = QStringLiteral("strana%1").arg(ord);
            QVERIFY(QDir().mkpath(media + folder));
            QFile file(media + folder + QStringLiteral("/SVGTEXT"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(glyphs);
            file.close();
            // The page file's own size plays no part: page 3's is large.
            QFile page(media + folder + QStringLiteral("/strana.html"));
            QVERIFY(page.open(QIODevice::WriteOnly));
            // resize() sets the size without writing the content, so the large page costs next to
            // nothing.
            QVERIFY(page.resize(ord == 3 ? 9 * 1024 * 1024 : 100));
            page.close();
            QSqlQuery q(QSqlDatabase::database());
            // The zoom doubles the size and the region scrolls by (10, 5), so a glyph at (x, y) is
            // found at ((x - 10) * 2, (y - 5) * 2): "Kočka" at 20,30 gives 20,50 and "kočka" at
            // 300,80 gives 580,150.
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, zoom, region, left, top, width, height, layer) "
                                     "values(:pg, 'web', :src, '2:1', 'x=10|y=5', 0, 0, 400, 120, 112)"));
            q.bindValue(QStringLiteral(":pg"), d.page.value(ord));
            q.bindValue(QStringLiteral(":src"), folder + QStringLiteral("/strana.html"));
            QVERIFY(q.exec());
            itemOfPage.insert(d.page.value(ord), q.lastInsertId().toInt());
        }
        // Letters on a page with glyph hits and on one without.
        for (const int ord : {2, 4}) {
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(:pg, 'Malá kočka', "
                                     "'500,40;510,40;520,40;530,40;550,40;560,40;570,40;580,40;590,40')"));
            q.bindValue(QStringLiteral(":pg"), d.page.value(ord));
            QVERIFY(q.exec());
        }
        d.doc->reloadPageCache();
        d.chapters({"1:-:1:L:1", "2:1:2:R:1", "3:1:3:R:1"});
        zt::ShowMediaList list(true, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Each hit: page ord, glyph (g) or letter (l) hit, x, y, text.
        const auto hits = [&list, &d]() {
            QStringList found;
            for (const zt::SearchLetterCoordsData *hit : list.sortedTextHits())
                found << QStringLiteral("%1 %2 %3,%4 %5")
                             .arg(d.doc->pageOrd(hit->pageId))
                             .arg(hit->letterTableHit ? QLatin1Char('l') : QLatin1Char('g'))
                             .arg(hit->x)
                             .arg(hit->y)
                             .arg(hit->text);
            // Sorted as text, so the checks do not depend on the sort order of the list.
            found.sort();
            return found;
        };
        medialistSearch(list, QStringLiteral("kocka"));
        // Page 2 also has recognised letters with this word, but no "2 l" line appears: its glyph
        // hits end the search there. Page 4 has no glyphs and is found through its letters.
        QCOMPARE(hits(), (QStringList{"2 g 20,50 Kočka leze domů kočka", "2 g 580,150 kočka",
                                      "3 g 20,50 Kočka leze domů kočka", "3 g 580,150 kočka",
                                      "4 l 550,40 kočka"}));
        medialistSearch(list, QStringLiteral("leze domu"));
        QCOMPARE(hits(), (QStringList{"2 g 280,50 leze domů kočka", "3 g 280,50 leze domů kočka"}));
        const zt::SearchLetterCoordsData *phrase = list.sortedTextHits().first();
        QCOMPARE((QList<int>{phrase->span[0], phrase->span[1], phrase->span[2], phrase->span[3]}),
                 (QList<int>{0, 1, 5, 12}));
        QVERIFY(!phrase->letterTableHit);
        // For a glyph hit the reference is the id of the web item that shows the text.
        QCOMPARE(phrase->ref, itemOfPage.value(phrase->pageId));
        // "koc" stops inside its word, so the next word cannot continue the phrase. "ocka leze"
        // further down is found, as a phrase may begin inside a word.
        medialistSearch(list, QStringLiteral("koc leze"));
        QVERIFY(list.sortedTextHits().isEmpty());
        // A mark left on the page (by another list): the next search takes it
        // away, also after a search that found nothing.
        RecordingPages pages;
        zt::FreeHandScene scene(nullptr, false);
        pages.scene = &scene;
        auto *mark = new zt::SearchLetterCoordsOverstrikeRect;
        scene.addItem(mark);
        medialistSearch(list, QStringLiteral("ocka leze"));
        QCOMPARE(hits(), (QStringList{"2 g 64,50 Kočka leze domů kočka", "3 g 64,50 Kočka leze domů kočka"}));
        QVERIFY(!scene.items().contains(mark));
        pages.scene = nullptr;
        // Chapter 2: the right half of page 2 and the left half of page 3.
        QVERIFY(list.chapterFilter()->selectChapter(2));
        medialistSearch(list, QStringLiteral("kocka"));
        // 580 lies right of 400 on page 2, and 20 left of it on page 3. The other hit of each page
        // is on a half that belongs to a neighbouring chapter.
        QCOMPARE(hits(), (QStringList{"2 g 580,150 kočka", "3 g 20,50 Kočka leze domů kočka"}));
        zt::setCurrentDocumentDir(QString(), 0);
    }

    // A coordinate list that ends before a hit's letters do ends the
    // activation: the page's other hit is not marked and nothing blinks.
    void shortCoordinatesEndTheActivation()
    {
        Document d(QStringLiteral("shortcoords"));
        RecordingPages pages;
        zt::FreeHandScene scene(nullptr, false);
        pages.scene = &scene;
        // Replaces the stored letters of page 1 and reloads the cache, so the coordinates can
        // change between two activations of the same hit list.
        const auto letters = [&d](const QString &coords) {
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("delete from letter_coords where pg_id = :pg"));
            q.bindValue(QStringLiteral(":pg"), d.page.value(1));
            QVERIFY(q.exec());
            q.prepare(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(:pg, :l, :c)"));
            q.bindValue(QStringLiteral(":pg"), d.page.value(1));
            q.bindValue(QStringLiteral(":l"), QStringLiteral("kocka kocka"));
            q.bindValue(QStringLiteral(":c"), coords);
            QVERIFY(q.exec());
            d.doc->reloadPageCache();
        };
        letters(QStringLiteral("10,5;20,5;30,5;40,5;50,5;70,5;80,5;90,5;100,5;110,5"));
        zt::ShowMediaList list(true, 1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        medialistSearch(list, QStringLiteral("kocka"));
        QCOMPARE(list.sortedTextHits().size(), 2);
        const auto marks = [&scene] {
            int count = 0;
            for (QGraphicsItem *item : scene.items())
                count += dynamic_cast<zt::SearchLetterCoordsOverstrikeRect *>(item) != nullptr;
            return count;
        };
        list.rowAction(0, 10);
        // Choosing one hit marks all hits of its page, here both words.
        QCOMPARE(marks(), 2);
        QVERIFY(list.markTimer() != 0);
        // The second word loses its last coordinates.
        letters(QStringLiteral("10,5;20,5;30,5;40,5;50,5;70,5;80,5"));
        list.rowAction(0, 10);
        // Not even the marks of the activation before remain, and the blink timer is off.
        QCOMPARE(marks(), 0);
        QCOMPARE(list.markTimer(), 0);
        pages.scene = nullptr;
    }

    void textHitOrder()
    {
        Document d(QStringLiteral("order"));
        d.chapters({"2:1:2:L:1"});
        const int span[4] = {0, 0, 0, 0};
        zt::SearchLetterCoordsData outside(0, 0, QStringLiteral("a"), d.page.value(1), false, 5, 5);
        zt::SearchLetterCoordsData inside(0, 0, QStringLiteral("b"), d.page.value(3), false, 5, 5);
        // Key 5 is the chapter. Page 1 lies before the single chapter, and a hit without a chapter
        // sorts after one that has it, although its page comes first.
        QCOMPARE(outside.compare(&inside, 0x5), 1);
        // The half of the page outranks the position: the left hit has by far the larger
        // coordinates and still comes first.
        zt::SearchLetterCoordsData left(0, 0, QStringLiteral("a"), d.page.value(2), false, 900, 900);
        zt::SearchLetterCoordsData right(0, 0, QStringLiteral("a"), d.page.value(2), true, 1, 1);
        QCOMPARE(left.compare(&right, 0x6), -1);
        zt::SearchLetterCoordsData glyph(9, span, QStringLiteral("a"), d.page.value(2), false, 7, 7);
        zt::SearchLetterCoordsData letterA(3, 0, QStringLiteral("a"), d.page.value(2), false, 7, 7);
        zt::SearchLetterCoordsData letterB(4, 0, QStringLiteral("a"), d.page.value(2), false, 7, 7);
        // Both lie at the same place, so the source decides: glyph hits come before letter hits,
        // although the reference 9 is larger than 3. Between two letter hits the smaller reference
        // comes first.
        QCOMPARE(glyph.compare(&letterA, 0x6), -1);
        QCOMPARE(letterA.compare(&letterB, 0x6), -1);
        // Two hits outside every chapter tie on the chapter; the position decides.
        zt::SearchLetterCoordsData outsideLater(0, 0, QStringLiteral("a"), d.page.value(1), false, 5, 9);
        // Two keys, 5 and then 6. The chapters tie, the page is the same, and y = 5 comes before y
        // = 9.
        QCOMPARE(outside.compare(&outsideLater, 0x65), -1);
        // Glyph hits of one item: the first, the third, the second, the fourth number.
        const int first[4] = {1, 9, 0, 9};
        const int third[4] = {1, 0, 2, 0};
        const int second[4] = {1, 5, 2, 0};
        zt::SearchLetterCoordsData byFirst(9, first, QStringLiteral("a"), d.page.value(2), false, 7, 7);
        zt::SearchLetterCoordsData byThird(9, third, QStringLiteral("a"), d.page.value(2), false, 7, 7);
        zt::SearchLetterCoordsData bySecond(9, second, QStringLiteral("a"), d.page.value(2), false, 7, 7);
        QCOMPARE(byFirst.compare(&byThird, 0x6), -1);
        QCOMPARE(byThird.compare(&bySecond, 0x6), -1);
        // Only three keys count: the same texts tie though a fourth key differs.
        QCOMPARE(left.compare(&right, 0x6222), 0);
    }

    void searchGuidepost()
    {
        // Starts without a remembered choice, so the first check does not see the settings of an
        // earlier run.
        zt::test::TestEnv::clearSettings();
        zt::SearchGuidepost unchecked;
        unchecked.form()->rbShowMediaList->setChecked(true);
        unchecked.form()->butOK->click();
        // Starts with the opposite of the expected value, so the check fails if readSearchChoice()
        // leaves it untouched.
        bool remembered = true;
        int choice = -1;
        zt::readSearchChoice(remembered, choice);
        QVERIFY(!remembered);
        zt::SearchGuidepost cancelled;
        // The box is ticked and the dialog cancelled: ticking alone must not store anything.
        cancelled.form()->cbRemember->setChecked(true);
        cancelled.form()->butCancel->click();
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
        zt::readSearchChoice(remembered, choice);
        QVERIFY(!remembered);
        zt::SearchGuidepost checked;
        QVERIFY(!checked.searchAllObjects());
        checked.form()->rbShowMediaList->setChecked(true);
        checked.form()->cbRemember->setChecked(true);
        checked.form()->butOK->click();
        zt::readSearchChoice(remembered, choice);
        QVERIFY(remembered);
        // The choice is stored as a number, with 1 for the media list, and only OK together with
        // the ticked box writes it.
        QCOMPARE(choice, 1);
    }
};

ZT_TEST_MAIN(TestMediaList)
#include "tst_medialist.moc"
