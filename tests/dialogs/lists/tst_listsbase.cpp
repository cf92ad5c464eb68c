// The shared base of the content lists: the ordered chapter tree, the chapter
// and page filter with its yellow marks and its signal, and the row label of
// the list model.

#include "support/testenv.h"

#include "listsfixture.h"

#include "dialogs/lists/chapterlist.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "dialogs/lists/showlistmodel.h"

#include <QComboBox>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QSignalSpy>

using listsfixture::Document;

namespace {

// Reads the entries by index, so the result keeps the combo's order; an empty combo gives an empty
// list.
QStringList listslistsbaseComboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Writes an entry as "id/depth" and joins them with blanks, so one string comparison covers ids,
// order and depth. {2,0} and {4,1} give "2/0 4/1"; an empty list gives "", which the row with only
// the root expects.
QString listsbaseEntries(const QList<zt::ChapterListEntry> &entries)
{
    QStringList parts;
    for (const zt::ChapterListEntry &e : entries)
        parts << QStringLiteral("%1/%2").arg(e.chapterId).arg(e.depth);
    return parts.join(QLatin1Char(' '));
}

class ListsbaseModel : public zt::ShowListModel {
public:
    QList<zt::ChapterListEntry> rows;
    int rowCount(const QModelIndex & = QModelIndex()) const override { return rows.size(); }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 1; }
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }
    // Returns the chapter id and hands out the depth through the pointer. A row outside the list
    // returns -1 and leaves *depth untouched, so a caller has to check the result before it reads
    // the depth.
    int chapterOfRow(int *depth, int row) const override
    {
        if (row < 0 || row >= rows.size())
            return -1;
        *depth = rows.at(row).depth;
        return rows.at(row).chapterId;
    }
};

} // namespace

class TestListsBase : public QObject {
    Q_OBJECT

private slots:
    // A chapter string holds id, parent ("-" for the root), start page, half of that page, whether
    // it is listed, and an optional name. In "siblings" 2 has start 0 and comes first, 6 starts on
    // 2, 3 and 5 tie on the left half of 3 so the id decides, and 4 on the right half ends the
    // list.
    void chapterTreeOrder_data()
    {
        QTest::addColumn<QStringList>("chapters");
        QTest::addColumn<QString>("expected");
        QTest::newRow("only the root") << QStringList{"1:-:0:L:0"} << "";
        // Siblings by start ord (unknown first), then left before right, then id.
        QTest::newRow("siblings") << QStringList{"1:-:0:L:0", "5:1:3:L:1", "4:1:3:R:1", "3:1:3:L:1", "2:1:0:L:1",
                                                 "6:1:2:L:1"}
                                  << "2/0 6/0 3/0 5/0 4/0";
        // A chapter the panel does not list hides only itself.
        QTest::newRow("hidden parent") << QStringList{"1:-:0:L:0", "2:1:1:L:1", "3:1:2:L:0", "4:3:2:L:1", "5:4:3:L:1"}
                                       << "2/0 4/1 5/2";
        // Chapters 3 and 4 name each other as parent, so no path from the root reaches them. They
        // are left out, and the walk must still end.
        QTest::newRow("parents in a cycle") << QStringList{"1:-:0:L:0", "2:1:1:L:1", "3:4:2:L:1", "4:3:3:L:1"}
                                            << "2/0";
    }

    void chapterTreeOrder()
    {
        QFETCH(QStringList, chapters);
        QFETCH(QString, expected);
        Document d(QStringLiteral("tree"));
        d.chapters(chapters);
        QCOMPARE(listsbaseEntries(zt::chapterList(d.doc.get())), expected);
    }

    // Only the root: no chapter entries, every shown master page with its
    // sub-pages (hidden ones too) right after it, and no change of chapter.
    void onlyRootListsEveryShownPage()
    {
        Document d(QStringLiteral("root"));
        d.chapters({"1:-:0:L:0"});
        // This changes the table without telling the document; reloadPageCache() further down has
        // to run before the filter reads the pages.
        listsfixture::exec(QStringLiteral("update pages set hidden = 1 where id = %1").arg(d.page.value(4)));
        const int subB = d.doc->insertSubPage(d.page.value(2));
        const int subA = d.doc->insertSubPage(d.page.value(2));
        QVERIFY(subA > 0 && subB > 0);
        listsfixture::exec(QStringLiteral("update pages set hidden = 1 where id = %1").arg(subA));
        // A sub-page of the hidden page 4. Neither page 4 nor this one appears in the expected
        // combo, whereas the hidden sub-page of the shown page 2 does.
        const int hiddenSub = d.doc->insertSubPage(d.page.value(4));
        QVERIFY(hiddenSub > 0);
        d.doc->reloadPageCache();

        // The braces matter: with round brackets this line would declare a function instead of an
        // object.
        zt::ShowListChaptersFilter filter{QFont()};
        QVERIFY(!filter.refreshChapters());
        QCOMPARE(listslistsbaseComboTexts(filter.chaptersCombo), QStringList{"Vše"});
        filter.refillPageCombo();
        QCOMPARE(listslistsbaseComboTexts(filter.pageCombo),
                 (QStringList{"Vše", "1", "2", "2-a", "2-b", "3", "5", "6"}));
        // Seven ids stand against eight combo entries because "Vše" has no id. Index 2 here
        // therefore belongs to combo entry 3, "2-a".
        QCOMPARE(filter.listedPageIds.size(), 7);
        QCOMPARE(filter.listedPageIds.at(2), d.doc->subPagesByName(d.page.value(2)).value(QStringLiteral("a")));
    }

    // The page range of a chosen chapter: a next chapter on the right half of
    // a page leaves that page in; one on the left half does not.
    void chapterPagesEndAtTheNextStart_data()
    {
        QTest::addColumn<QString>("nextHalf");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("next starts on a right half") << "R" << QStringList{"Vše", "2", "3", "4"};
        QTest::newRow("next starts on a left half") << "L" << QStringList{"Vše", "2", "3"};
    }

    void chapterPagesEndAtTheNextStart()
    {
        QFETCH(QString, nextHalf);
        QFETCH(QStringList, pages);
        Document d(QStringLiteral("range"));
        // Chapter 2 starts on page 2 and chapter 3 on page 4. If chapter 3 takes only the right
        // half, the left half of page 4 still belongs to chapter 2.
        d.chapters({"1:-:0:L:0", "2:1:2:L:1", QStringLiteral("3:1:4:%1:1").arg(nextHalf)});
        zt::ShowListChaptersFilter filter{QFont()};
        filter.fillChapterCombo();
        QCOMPARE(listslistsbaseComboTexts(filter.chaptersCombo), (QStringList{"Vše", "Kapitola 2", "Kapitola 3"}));
        QSignalSpy changed(&filter, &zt::ShowListChaptersFilter::changedByUser);
        filter.chaptersCombo->setCurrentIndex(1);
        QCOMPARE(changed.count(), 1);
        QVERIFY(filter.chaptersCombo->styleSheet().endsWith(QLatin1String("; background: yellow")));
        QCOMPARE(listslistsbaseComboTexts(filter.pageCombo), pages);
    }

    // Following the current page into a chapter the combo does not list.
    void followsCurrentPageIntoUnlistedChapter()
    {
        Document d(QStringLiteral("follow"));
        // Chapter 3 starts on page 4 and is not listed, so page 5 lies in a chapter that has no
        // combo entry.
        d.chapters({"1:-:0:L:0", "2:1:2:L:1", "3:1:4:L:0"});
        zt::prefs().setFlag(zt::PrefSearchSelChap, true);
        QVERIFY(d.doc->setActPage(d.page.value(5)) >= 0);
        zt::ShowListChaptersFilter filter{QFont()};
        QSignalSpy changed(&filter, &zt::ShowListChaptersFilter::changedByUser);
        QVERIFY(filter.refreshChapters());
        QCOMPARE(filter.chaptersCombo->currentIndex(), 0);
        QCOMPARE(filter.currentChapterId(), -1);
        // Into a listed chapter: selected, answered as a change, not signalled.
        QVERIFY(d.doc->setActPage(d.page.value(3)) >= 0);
        QVERIFY(filter.refreshChapters());
        QCOMPARE(filter.currentChapterId(), 2);
        QVERIFY(!filter.refreshChapters());
        QCOMPARE(changed.count(), 0);
        // The preferences are shared by the tests of this program, so the flag is taken back.
        zt::prefs().setFlag(zt::PrefSearchSelChap, false);
    }

    void choosingPageReplacesChapterFilter()
    {
        Document d(QStringLiteral("choose"));
        d.chapters({"1:-:0:L:0", "2:1:2:L:1", "3:1:5:L:1"});
        zt::ShowListChaptersFilter filter{QFont()};
        filter.fillChapterCombo();
        QSignalSpy changed(&filter, &zt::ShowListChaptersFilter::changedByUser);
        filter.chaptersCombo->setCurrentIndex(1);
        // Drops the signal of the chapter selection, so the counts below start at 0.
        changed.clear();

        // With chapter 2 chosen the combo holds "Vše", 2, 3 and 4, since chapter 3 starts on the
        // left half of page 5. Index 2 is thus page 3.
        filter.pageCombo->setCurrentIndex(2); // page 3
        QCOMPARE(changed.count(), 1);
        QVERIFY(filter.pageCombo->styleSheet().endsWith(QLatin1String("; background: yellow")));
        QCOMPARE(filter.chaptersCombo->currentIndex(), 0);
        QCOMPARE(filter.chaptersCombo->styleSheet(), filter.baseStyle);
        QCOMPARE(filter.currentPageId(), d.page.value(3));
        // Back to "Vše": the yellow goes.
        filter.pageCombo->setCurrentIndex(0);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(filter.pageCombo->styleSheet(), filter.baseStyle);

        // Program selections never signal.
        QVERIFY(filter.selectPage(d.page.value(4)));
        QCOMPARE(filter.currentPageId(), d.page.value(4));
        // An unknown id answers false and falls back to "Vše" instead of keeping page 4.
        QVERIFY(!filter.selectPage(987654));
        QCOMPARE(filter.pageCombo->currentIndex(), 0);
        QVERIFY(filter.selectChapter(3));
        QCOMPARE(filter.currentChapterId(), 3);
        QVERIFY(!filter.selectChapter(77));
        QCOMPARE(filter.chaptersCombo->currentIndex(), 0);
        QCOMPARE(changed.count(), 2);
    }

    void rowLabelIndentsByDepth()
    {
        Document d(QStringLiteral("label"));
        d.chapters({"1:-:0:L:0", "2:1:2:L:1:<b>Savci</b>"});
        ListsbaseModel model;
        model.rows = {{2, 2}};
        QLabel label;
        label.setContentsMargins(3, 1, 2, 1);
        model.showRowChapter(&label, 0);
        // Depth 2 adds 8 pixels to the label's own left margin of 3, giving 11; the other margins
        // stay.
        QCOMPARE(label.contentsMargins(), QMargins(11, 1, 2, 1));
        // Shown as the document rich text writes it for labels.
        QTextDocument shown;
        shown.setHtml(label.text());
        QCOMPARE(shown.toPlainText(), QStringLiteral("Savci"));
        QVERIFY(shown.begin().begin().fragment().charFormat().font().bold());
        // Row 5 does not exist, so chapterOfRow() answers -1: the label is emptied and its left
        // margin becomes 0, not the original 3.
        model.showRowChapter(&label, 5);
        QCOMPARE(label.contentsMargins().left(), 0);
        QVERIFY(label.text().isEmpty());
    }
};

ZT_TEST_MAIN(TestListsBase)
#include "tst_listsbase.moc"
