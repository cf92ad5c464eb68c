// "Obsah": the root chapter made at once, levels sorted by their starts, the
// page labels of single and double pages, adding and deleting chapters, the
// page picker and its bounds, the rewrite on OK (new ids in display order,
// right halves) in one savepoint that a failed statement rolls back, and
// Cancel writing nothing.

#include "support/testenv.h"

#include "listsfixture.h"

#include "dialogs/lists/contentmanager.h"
#include "dialogs/lists/contentmanageradd.h"
#include "dialogs/lists/contentmanagerpages.h"
#include "dialogs/lists/contentmanagerrow.h"
#include "common/widgets/mylistwidget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

using listsfixture::Document;
using zt::test::ModalAnswerer;

namespace {

// The tree as "name@page" lines, indented by two blanks per level.
QStringList contentmanagerTree(zt::ContentManager &editor)
{
    QStringList lines;
    // A std::function has a name the lambda can capture and call, which the recursion needs. A
    // child is appended before its own children, so the lines run in the order the tree shows
    // them.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *row, int depth) {
        for (int i = 0; i < row->childCount(); ++i) {
            QTreeWidgetItem *child = row->child(i);
            auto *widget = qobject_cast<zt::ContentManagerTW *>(editor.tree()->itemWidget(child, 0));
            // The name is read from the widget in column 0, the page label from the item's column
            // 1. A row without such a widget prints "?", so the comparison fails with readable
            // text instead of a null access. Depth 2 gives four leading blanks.
            lines << QString(2 * depth, QLatin1Char(' ')) + (widget ? widget->name() : QStringLiteral("?")) +
                         QLatin1Char('@') + child->text(1);
            walk(child, depth + 1);
        }
    };
    // The walk starts below the root, so the root has no line of its own and its children stand at
    // depth 0 without indent.
    walk(editor.rootItem(), 0);
    return lines;
}

QTreeWidgetItem *contentmanagerFind(zt::ContentManager &editor, const QString &name)
{
    // Gives the first row with the name, or null, so names have to be unique within a test. The
    // item's column 0 text holds one extra character before the name, which mid(1) drops.
    for (QTreeWidgetItem *row : editor.tree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        if (row->text(0).mid(1) == name)
            return row;
    return nullptr;
}

// The stored chapters below the root as "id:parent:page-ord:right:shown:desc", by id.
QStringList contentmanagerStored(Document &d)
{
    QStringList rows;
    QSqlQuery q(QSqlDatabase::database());
    // Ordering by id lets the expected lists check the numbering too. A null parent prints as "-",
    // and a chapter without a page shows -1, which is what pageOrd() gives for it.
    q.exec(QStringLiteral("select id, parent_id, page_id, right_part, show_in_panel, desc from chapters order by id"));
    while (q.next())
        rows << QStringLiteral("%1:%2:%3:%4:%5:%6")
                    .arg(q.value(0).toInt())
                    .arg(q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString())
                    .arg(d.doc->pageOrd(q.value(2).toInt()))
                    .arg(q.value(3).toInt())
                    .arg(q.value(4).toInt())
                    .arg(q.value(5).toString());
    return rows;
}

// QVERIFY returns from this helper alone: a missing button box marks the test as failed, but the
// caller goes on. It runs inside a ModalAnswerer callback, while the modal window is open.
void contentmanagerAccept(QWidget *modal)
{
    auto *box = modal->findChild<QDialogButtonBox *>();
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

} // namespace

// The chapter strings given to the fixture read id, parent, page, half, shown and name. Page 0
// stands for no page, "L" is stored as 0 and "R" as 1, so "2:1:2:R:1:Pravá" is the right half of
// page 2 under chapter 1.
class TestContentManager : public QObject {
    Q_OBJECT

private slots:
    void rootMadeAtOnceAndKeptOnCancel()
    {
        Document d(QStringLiteral("root"));
        d.chapters({});
        {
            zt::ContentManager editor(nullptr);
            // Counted while the editor is still open, so the constructor itself must have written
            // the root; the reject() that follows has to leave it there.
            QCOMPARE(listsfixture::value(QStringLiteral("select count(*) from chapters")).toInt(), 1);
            editor.reject();
        }
        QCOMPARE(contentmanagerStored(d), QStringList{"1:-:-1:0:0:root"});
        // The cache has to know the new root as well as the table does.
        QVERIFY(d.doc->chapterCache().contains(1));
    }

    void rootNotOneDisablesOk()
    {
        Document d(QStringLiteral("badroot"));
        // The table has a chapter without a parent, but its id is 7, so the check is on the id and
        // not on the mere presence of a root.
        d.chapters({"7:-:0:L:0"});
        d.doc->clearChapterCache();
        // The message box opens inside the editor's constructor, so the answerer has to exist
        // before the editor or the box would block the test.
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        zt::ContentManager editor(nullptr);
        QCOMPARE(answer.titles(), QStringList{"Chyba databáze"});
        QCOMPARE(answer.texts(), QStringList{"Nebyl vytvořen kořen s ID=1, data se neuloží."});
        QVERIFY(!editor.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
    }

    void levelsSortedByStart()
    {
        Document d(QStringLiteral("sort"));
        // Chapter 5 has no page, but its sub-chapters start at 5 and 2, so it counts as starting
        // at 2 and lands between pages 1 and 3. Chapters 3 and 4 share page 3 and keep their
        // order; chapter 2 has neither page nor sub-chapters and goes last.
        d.chapters({"1:-:0:L:0:root", "2:1:0:L:1:Bez strany", "3:1:3:L:1:Třetí", "4:1:3:L:1:Třetí b",
                    "5:1:0:L:1:Nadpis", "6:5:5:L:1:Pod nadpisem", "7:5:2:L:0:Skrytý", "8:1:1:L:1:První"});
        zt::ContentManager editor(nullptr);
        QCOMPARE(contentmanagerTree(editor),
                 (QStringList{"První@1", "Nadpis@2", "  Skrytý@2", "  Pod nadpisem@5", "Třetí@3", "Třetí b@3",
                              "Bez strany@"}));
        QVERIFY(!qobject_cast<zt::ContentManagerTW *>(
                     editor.tree()->itemWidget(contentmanagerFind(editor, QStringLiteral("Skrytý")), 0))
                     ->shownInPanel());
        // OK: the chapter without a page takes its first sub-chapter's; new ids
        // in display order, the root keeps 1.
        editor.accept();
        // The old ids 8, 5, 7, 6, 3, 4, 2 become 2 to 8 in display order. Parents have to follow
        // the renumbering: "Skrytý" pointed at 5 and now points at 3, the new id of "Nadpis".
        QCOMPARE(contentmanagerStored(d),
                 (QStringList{"1:-:-1:0:0:root", "2:1:1:0:1:První", "3:1:2:0:1:Nadpis", "4:3:2:0:0:Skrytý",
                              "5:3:5:0:1:Pod nadpisem", "6:1:3:0:1:Třetí", "7:1:3:0:1:Třetí b", "8:1:-1:0:1:Bez strany"}));
        // Id 5 belonged to "Nadpis" before the rewrite, so this fails if the document's cache
        // still holds the old numbering.
        QCOMPARE(d.doc->chapterDesc(5), QStringLiteral("Pod nadpisem"));
    }

    void doublePageLabelsAndHalves()
    {
        Document d(QStringLiteral("double"), 3);
        listsfixture::exec(QStringLiteral("update documents set dbl_pg = 1, start_page = 5"));
        // The update went straight to the table; the document has to read its record again before
        // the editor builds its labels.
        d.doc->reloadDocumentRecord();
        d.chapters({"1:-:0:L:0:root", "2:1:2:R:1:Pravá", "3:1:2:L:1:Levá"});
        zt::ContentManager editor(nullptr);
        // Three double pages starting at 5 give six labels, two for each page. Page 2 owns indexes
        // 2 and 3, so its left half is "7" and its right half "8", and the left one sorts first
        // although its id is higher.
        QCOMPARE(editor.pageLabels(), (QStringList{"5", "6", "7", "8", "9", "10"}));
        QCOMPARE(contentmanagerTree(editor), (QStringList{"Levá@7", "Pravá@8"}));
        // Choosing an odd label index stores the right half.
        ModalAnswerer answer([](QWidget *modal) {
            auto *picker = qobject_cast<zt::ContentManagerPages *>(modal);
            QVERIFY(picker);
            // The last entry is label "10", index 5: page 3, right half. That is the "3:1"
            // expected in the stored row.
            picker->list()->setCurrentRow(picker->list()->count() - 1);
            contentmanagerAccept(modal);
        });
        editor.on_treeWidget_itemDoubleClicked(contentmanagerFind(editor, QStringLiteral("Levá")), 1);
        QCOMPARE(answer.answered(), 1);
        editor.accept();
        // "Levá" now starts after "Pravá" but still gets the lower id: choosing a page does not
        // move the row, and the ids follow the rows as displayed.
        QCOMPARE(contentmanagerStored(d), (QStringList{"1:-:-1:0:0:root", "2:1:3:1:1:Levá", "3:1:2:1:1:Pravá"}));
    }

    void singlePageLabelsStartAtTheDocumentsFirstNumber()
    {
        Document d(QStringLiteral("single"), 3);
        listsfixture::exec(QStringLiteral("update documents set start_page = 4"));
        d.doc->reloadDocumentRecord();
        d.chapters({"1:-:0:L:0:root"});
        zt::ContentManager editor(nullptr);
        QCOMPARE(editor.pageLabels(), (QStringList{"4", "5", "6"}));
    }

    void addAndDelete()
    {
        Document d(QStringLiteral("add"));
        d.chapters({"1:-:0:L:0:root", "2:1:3:L:1:Červená kniha", "3:2:4:L:1:Savci"});
        zt::ContentManager editor(nullptr);
        QVERIFY(!editor.deleteButton()->isEnabled());

        const auto addNamed = [&](QTreeWidgetItem *under, const QString &name) {
            // The current row decides where the new chapter goes, so it is set before the button
            // is clicked.
            editor.tree()->setCurrentItem(under);
            ModalAnswerer answer([name](QWidget *modal) {
                auto *ask = qobject_cast<zt::ContentManagerAdd *>(modal);
                QVERIFY(ask);
                QCOMPARE(ask->windowTitle(), QStringLiteral("Nová kapitola"));
                QVERIFY(!ask->buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
                ask->lineEdit()->insert(name);
                // A click on a disabled button does nothing, so getting through here also shows
                // that typing a name enabled OK.
                contentmanagerAccept(modal);
            });
            QTest::mouseClick(editor.addButton(), Qt::LeftButton);
            QCOMPARE(answer.answered(), 1);
        };
        // Under a leaf: the parent's page; under a chapter with sub-chapters: none.
        addNamed(contentmanagerFind(editor, QStringLiteral("Savci")), QStringLiteral("Šelmy"));
        addNamed(contentmanagerFind(editor, QStringLiteral("Červená kniha")), QStringLiteral("Ptáci"));
        addNamed(editor.rootItem(), QStringLiteral("Dodatek"));
        // "Savci" was a leaf on page 4 and hands that page to "Šelmy". "Červená kniha" already had
        // a sub-chapter, as did the root, so "Ptáci" and "Dodatek" get no page. New rows come last
        // among their siblings.
        QCOMPARE(contentmanagerTree(editor), (QStringList{"Červená kniha@3", "  Savci@4", "    Šelmy@4", "  Ptáci@",
                                                          "Dodatek@"}));
        // Cancelled: nothing added.
        {
            ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
            QTest::mouseClick(editor.addButton(), Qt::LeftButton);
        }
        QCOMPARE(contentmanagerTree(editor).size(), 5);

        // A leaf goes without a question; a chapter with sub-chapters asks.
        editor.tree()->setCurrentItem(contentmanagerFind(editor, QStringLiteral("Ptáci")));
        QVERIFY(editor.deleteButton()->isEnabled());
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes), 500);
            QTest::mouseClick(editor.deleteButton(), Qt::LeftButton);
            // The answerer stands ready to press Yes, so a count of 0 shows that no question was
            // asked.
            QCOMPARE(answer.answered(), 0);
        }
        editor.tree()->setCurrentItem(contentmanagerFind(editor, QStringLiteral("Savci")));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            QTest::mouseClick(editor.deleteButton(), Qt::LeftButton);
            QCOMPARE(answer.titles(), QStringList{"Hromadné mazání"});
            QCOMPARE(answer.texts(), QStringList{"Kapitola má podkapitoly.\nOpravdu ji chcete odstranit?"});
        }
        QCOMPARE(contentmanagerTree(editor), (QStringList{"Červená kniha@3", "  Savci@4", "    Šelmy@4", "Dodatek@"}));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            // The refused question left "Savci" current, so the second click needs no new
            // selection. Yes takes "Šelmy" away together with its parent.
            QTest::mouseClick(editor.deleteButton(), Qt::LeftButton);
        }
        QCOMPARE(contentmanagerTree(editor), (QStringList{"Červená kniha@3", "Dodatek@"}));
        editor.tree()->setCurrentItem(editor.rootItem());
        QVERIFY(!editor.deleteButton()->isEnabled());

        // Cancel writes nothing.
        editor.reject();
        // After three additions and two deletions in the tree, the table still holds the three
        // chapters it started with.
        QCOMPARE(contentmanagerStored(d),
                 (QStringList{"1:-:-1:0:0:root", "2:1:3:0:1:Červená kniha", "3:2:4:0:1:Savci"}));
    }

    void pagePickerBounds()
    {
        Document d(QStringLiteral("picker"));
        d.chapters({"1:-:0:L:0:root", "2:1:1:L:1:Úvod", "3:1:3:L:1:Červená kniha", "4:3:4:L:1:Savci",
                    "5:1:6:L:1:Konec"});
        zt::ContentManager editor(nullptr);
        // Between the parent's start and the next chapter after it; the first
        // sub-chapter's own page stays selectable.
        QCOMPARE(editor.allowedLabels(contentmanagerFind(editor, QStringLiteral("Savci"))),
                 (QStringList{"3", "4", "5"}));
        // The parent is the root, which has no page, so the range begins at the first label. It
        // ends at 4, the page of the chapter's own first sub-chapter.
        QCOMPARE(editor.allowedLabels(contentmanagerFind(editor, QStringLiteral("Červená kniha"))),
                 (QStringList{"1", "2", "3", "4"}));
        // The picker: the empty entry, then "Strana N", the current one chosen.
        QStringList offered;
        ModalAnswerer answer([&offered](QWidget *modal) {
            auto *picker = qobject_cast<zt::ContentManagerPages *>(modal);
            QVERIFY(picker);
            QCOMPARE(picker->windowTitle(), QStringLiteral("Stránky"));
            for (int i = 0; i < picker->list()->count(); ++i)
                offered << picker->list()->item(i)->text();
            // The rows are the empty entry, 3, 4 and 5, so "Savci" on page 4 is row 2.
            QCOMPARE(picker->selectedRow(), 2);
            picker->list()->setCurrentRow(0);
            contentmanagerAccept(modal);
        });
        QTreeWidgetItem *savci = contentmanagerFind(editor, QStringLiteral("Savci"));
        // Neither the name column nor the root opens the picker, which the count of 0 confirms
        // while the answerer is already waiting.
        editor.on_treeWidget_itemDoubleClicked(savci, 0);
        editor.on_treeWidget_itemDoubleClicked(editor.rootItem(), 1);
        QCOMPARE(answer.answered(), 0);
        editor.on_treeWidget_itemDoubleClicked(savci, 1);
        QCOMPARE(offered, (QStringList{"", "Strana 3", "Strana 4", "Strana 5"}));
        // The empty entry: no page of its own.
        QCOMPARE(savci->text(1), QString());
        editor.accept();
        QCOMPARE(contentmanagerStored(d).at(3), QStringLiteral("4:3:-1:0:1:Savci"));
    }

    // A statement that fails midway undoes the whole rewrite and says so.
    void failedInsertRollsBack()
    {
        Document d(QStringLiteral("fail"));
        d.chapters({"1:-:0:L:0:root", "2:1:1:L:1:Úvod", "3:1:3:L:1:Zakázaná", "4:3:4:L:1:Savci"});
        // The trigger is made after the fixture has stored its own chapters, so it hits the
        // rewrite alone. "Zakázaná" comes third in display order, which puts the failure in the
        // middle of the inserts.
        listsfixture::exec(QStringLiteral("create trigger no_forbidden before insert on chapters "
                                          "when new.desc = 'Zakázaná' begin select raise(abort, 'refused'); end"));
        const QStringList before = contentmanagerStored(d);
        zt::ContentManager editor(nullptr);
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        // More than one message appears in a row, so the answerer has to keep answering after the
        // first.
        answer.setRepeat(true);
        editor.accept();
        // The store tells what it could not write, then the editor that nothing changed.
        QCOMPARE(answer.titles().last(), QStringLiteral("Chyba"));
        QCOMPARE(answer.texts().last(), QStringLiteral("Obsah se nepodařilo uložit, kapitoly zůstávají, jak byly."));
        QCOMPARE(contentmanagerStored(d), before);
        // The cache must be rolled back with the table: still four chapters, with id 4 naming the
        // same one.
        QCOMPARE(d.doc->chapterCache().size(), 4);
        QCOMPARE(d.doc->chapterDesc(4), QStringLiteral("Savci"));
    }
};

ZT_TEST_MAIN(TestContentManager)
#include "tst_contentmanager.moc"
