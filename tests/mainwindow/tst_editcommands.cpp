// The window's editing commands on a real document shown on its page scene:
// the delete question and its check box, deleting another user's item, groups,
// hiding, copy and paste, duplicating a picture, undo and redo, page deletion
// and the page category.

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/itemcache.h"
#include "mainwindow/mainwindowform.h"
#include "scene/items/timeline/drawlayers.h"
#include "scene/scenehost.h"
#include "scene/items/text/svgtextconversion.h"
#include "scene/items/text/svgtextitem.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/scrivoscene.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QMessageBox>
#include <QSqlQuery>
#include <memory>

using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A document with rectangles on its first page (owner per entry; empty:
// nobody) and `pages` pages.
QString editcommandsFile(const QString &folder, const QStringList &owners, int pages = 1)
{
    // The folder is made afresh, so a file left by an earlier test cannot lend its rows to this
    // one.
    const QString path = TestEnv::freshDir(folder) + QStringLiteral("/kresba.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Kresba");
    ScrivoFile document(path, record);
    // A new document has one page already, so the loop adds pages - 1 more, each behind the last:
    // for 3 pages, after page 1 and after page 2.
    for (int i = 1; i < pages; ++i)
        document.insertPageAfter(i);
    // Rectangles are 40 wide and start 60 apart, at 10, 70, 130 and so on, so they never overlap.
    // The first one's place, left 10 and top 20, is what the paste and undo tests count from.
    int x = 10;
    for (const QString &owner : owners) {
        QSqlQuery q(document.connection());
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                 "pen_color, pen_width, created_by) values(:pg, 'rect', :x, 20, 40, 30, 65, "
                                 "'#ff8080ff', '#ff000000', 1, :by)"));
        // All rectangles go to the first page, however many pages there are.
        q.bindValue(QStringLiteral(":pg"), document.pageIdByOrd(1));
        q.bindValue(QStringLiteral(":x"), x);
        q.bindValue(QStringLiteral(":by"), owner);
        q.exec();
        x += 60;
    }
    // The rows were written over the document's own connection; the commit puts them into the
    // file, which the window opens later by its path.
    document.commit();
    return path;
}

// Runs on the default connection, the one of the document open in the window, and so sees changes
// that are not saved yet. It returns the first column of the first row, which also serves to read
// an id or a position. A failed statement or an empty result gives -1, which cannot be mistaken
// for a count of 0.
int editcommandsCount(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// Answers the window's own question box: notes its text, ticks the check box
// when asked, and presses the button with that text.
ModalAnswerer::Answer editcommandsAnswer(QString *text, bool tick, const QString &button)
{
    // The pointer is captured as it is, so the caller's string must outlive the answerer. When no
    // label starts with "Opravdu", the string keeps its old value.
    return [text, tick, button](QWidget *modal) {
        for (QLabel *label : modal->findChildren<QLabel *>())
            if (label->text().startsWith(QLatin1String("Opravdu")))
                *text = label->text();
        if (tick)
            for (QCheckBox *box : modal->findChildren<QCheckBox *>())
                box->setChecked(true);
        for (QPushButton *b : modal->findChildren<QPushButton *>())
            if (b->text() == button) {
                // Pressing the button ends the question, so the search stops here and touches none
                // of its widgets again.
                b->click();
                return;
            }
        // Reached when no button has the wanted text: the dialog is rejected so that the command
        // under test returns and the test can fail on its checks instead of hanging.
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
    };
}

} // namespace

// Runs the window's editing slots by name, as the menu would, on small documents that
// editcommandsFile writes. A test opens such a file with open(), selects items on the scene,
// answers the dialogs through a ModalAnswerer set up before the slot is called, and then compares
// two sides: the document's rows, read with editcommandsCount, and the items on the page. Both are
// needed, since a command can change one and leave the other behind. Window and preferences are
// made new for each test, while the current user is global and is put back by the tests that set
// it.
class TestEditCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    zt::ScrivoScene *scene() const { return zt::test::pageScene(window.get()); }

    // The list is built anew at each call and shows the page as it is now; a list kept from before
    // a command may name items that are gone.
    QList<zt::GraphicsFileItem *> items() const { return zt::test::sceneFileItems(window.get()); }

    void open(const QString &path)
    {
        QString p = path;
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), p, options));
        // Lets events queued by the opening run before a test looks at the scene.
        QCoreApplication::processEvents();
    }

    // Clears first, so that a group or another item selected earlier does not stay in the
    // selection beside the file items.
    void selectAllItems()
    {
        scene()->clearSelection();
        for (zt::GraphicsFileItem *item : items())
            item->graphicsItem()->setSelected(true);
    }

private slots:
    void initTestCase()
    {
        zt::setElevationOverrideForTest(0);
    }

    // Runs before each test and each data row. The settings are cleared before they are loaded, so
    // no flag set by the previous test, such as PrefConfirmDelete, carries over. The preferences
    // are set before the window is made, which thus starts with autoSavePeriod at 0; a save in the
    // middle of a test would leave nothing to undo.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup()
    {
        window.reset();
    }

    // The question counts the items: one, two to four, five and more.
    void deleteQuestionTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // A single item is named without a number. 3 stands for the plural form of two to four, 5
        // for the form used from five on.
        QTest::newRow("one") << 1 << "Opravdu smazat položku?";
        QTest::newRow("three") << 3 << "Opravdu smazat 3 položky?";
        QTest::newRow("five") << 5 << "Opravdu smazat 5 položek?";
    }
    // The command runs twice on one selection. "Ne" must leave rows, page items and the selection
    // as they were, because the second run, answered with "Ano", deletes without selecting again.
    void deleteQuestionTexts()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QStringList owners;
        for (int i = 0; i < count; ++i)
            owners << QString();
        open(editcommandsFile(QStringLiteral("question"), owners));
        zt::prefs().setFlag(zt::PrefConfirmDelete, true);
        QCOMPARE(items().size(), count);
        selectAllItems();

        QString asked;
        {
            // The block ends the answerer's life before the next one is set up, so two of them
            // never compete for a dialog.
            ModalAnswerer answer(editcommandsAnswer(&asked, false, QStringLiteral("Ne")));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDelete_triggered"));
        }
        QCOMPARE(asked, text);
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items")), count);
        QCOMPARE(items().size(), count);

        {
            ModalAnswerer answer(editcommandsAnswer(&asked, false, QStringLiteral("Ano")));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDelete_triggered"));
        }
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items")), 0);
        QCOMPARE(items().size(), 0);
    }

    // Ticking "do not ask again" and answering No deletes nothing and clears
    // the flag; the next delete asks nothing.
    void silencedQuestion()
    {
        open(editcommandsFile(QStringLiteral("silence"), {QString()}));
        zt::prefs().setFlag(zt::PrefConfirmDelete, true);
        selectAllItems();
        QString asked;
        {
            // The check box counts even though the question is answered with "Ne": the flag is
            // cleared while the deletion itself is dropped.
            ModalAnswerer answer(editcommandsAnswer(&asked, true, QStringLiteral("Ne")));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDelete_triggered"));
        }
        QVERIFY(!zt::prefs().flag(zt::PrefConfirmDelete));
        QCOMPARE(items().size(), 1);
        // Has no answer to give and just notes the titles of dialogs that appear. The empty list
        // below proves that the second deletion came without a question.
        ModalAnswerer none(nullptr);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDelete_triggered"));
        QCOMPARE(none.titles(), QStringList());
        QCOMPARE(items().size(), 0);
    }

    // Another user's item is refused by the document and stays on the page;
    // the own item beside it goes.
    void foreignItemStays()
    {
        // Ownership is judged against the current user, so it is set before the file is opened. An
        // item without an owner may be deleted by this user.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        open(editcommandsFile(QStringLiteral("foreign"), {QStringLiteral("colleague"), QString()}));
        zt::prefs().setFlag(zt::PrefConfirmDelete, false);
        selectAllItems();
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            // More than one message may appear during the command, so the answerer stays active
            // after the first.
            answer.setRepeat(true);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDelete_triggered"));
        }
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items where created_by = 'colleague'")), 1);
        // Together with the count before it this shows that the one row left is the colleague's
        // and that the refusal did not stop the deletion of the other item.
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items")), 1);
        QCOMPARE(items().size(), 1);
        QCOMPARE(items().first()->createdBy, QStringLiteral("colleague"));
        // The current user outlives the window, so later tests would otherwise run as "teacher".
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // A deleted item's typed answer and kept strip drawing go with its row, also
    // when an undo takes a new row back.
    void deletionForgetsAnswerAndDrawing()
    {
        open(editcommandsFile(QStringLiteral("extras"), {QString(), QString()}));
        zt::prefs().setFlag(zt::PrefConfirmDelete, false);
        const QList<zt::GraphicsFileItem *> all = items();
        // Taken before the deletion, since the item it is read from does not survive the command.
        const int id = all.first()->id;
        zt::sceneHost()->setTextFieldAnswer(id, QStringLiteral("odpověď"));
        zt::keepDrawLayer(id, new QImage(4, 4, QImage::Format_ARGB32));
        // The second item is the control: its answer must still be there afterwards, which shows
        // that the clearing goes by id and does not empty the whole store.
        zt::sceneHost()->setTextFieldAnswer(all.last()->id, QStringLiteral("zůstává"));
        all.first()->graphicsItem()->setSelected(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDelete_triggered"));
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items where id = %1").arg(id)), 0);
        QCOMPARE(zt::sceneHost()->textFieldAnswer(id), QString());
        QVERIFY(!zt::keptDrawLayer(id));
        QCOMPARE(zt::sceneHost()->textFieldAnswer(all.last()->id), QStringLiteral("zůstává"));
        // The row back by undo has neither.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        // The row returns under its old id. An answer left behind under that id would show up
        // again here, so the answer has to be dropped when the item is deleted.
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items where id = %1").arg(id)), 1);
        QCOMPARE(zt::sceneHost()->textFieldAnswer(id), QString());
    }

    // Two selected items become one stored group above the page; items already
    // in a group are not taken; ungrouping removes the row and keeps the items.
    void groupAndUngroup()
    {
        open(editcommandsFile(QStringLiteral("group"), {QString(), QString(), QString()}));
        const QList<zt::GraphicsFileItem *> all = items();
        all[0]->graphicsItem()->setSelected(true);
        // One selected item is too few for a group, so no row is written.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionGroupItems_triggered"));
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from item_groups")), 0);

        // The first item is still selected, so the selection now holds two.
        all[1]->graphicsItem()->setSelected(true);
        // The item under the pointer, highlighted, loses its highlight in the group.
        zt::test::form(window.get())->actionShowOverstrike->setChecked(true);
        // Stands in for the pointer over the item. The frame appears while actionShowOverstrike is
        // checked, which is why the action is switched on first and off again after the checks.
        all[1]->hoverMove(QPointF(5, 5));
        QVERIFY(all[1]->overstrikeFrame());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionGroupItems_triggered"));
        QVERIFY(!all[1]->overstrikeFrame());
        QVERIFY(!all[1]->isHoverActive());
        zt::test::form(window.get())->actionShowOverstrike->setChecked(false);
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from item_groups")), 1);
        // Reads the id itself, not a count; this works because exactly one group row exists at
        // this point.
        const int groupId = editcommandsCount(QStringLiteral("select id from item_groups"));
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items where group_id = %1").arg(groupId)), 2);
        // The stored layer and the height in the scene are different numbers: the row holds 112,
        // the group's z value is 115. Both lie above the rectangles' layer 65.
        QCOMPARE(editcommandsCount(QStringLiteral("select layer from item_groups")), 112);
        zt::ItemGroup *group = scene()->groupById(groupId);
        QVERIFY(group);
        QCOMPARE(group->zValue(), 115.0);
        QVERIFY(group->isSelected());

        // A grouped item and a free one make no new group.
        scene()->clearSelection();
        // One of these two is in a group already and is left out, so a single free item remains,
        // which is again too few.
        all[0]->graphicsItem()->setSelected(true);
        all[2]->graphicsItem()->setSelected(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionGroupItems_triggered"));
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from item_groups")), 1);

        scene()->clearSelection();
        group->setSelected(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUngroupItems_triggered"));
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from item_groups")), 0);
        // Ungrouped items get null as their group, not 0 or the id of the deleted row.
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items where group_id is not null")), 0);
        QCOMPARE(items().size(), 3);
        QVERIFY(!scene()->groupById(groupId));
    }

    // Deleting a group with an item dissolves the group and deletes the item.
    void deleteGroupAndItem()
    {
        open(editcommandsFile(QStringLiteral("groupdelete"), {QString(), QString(), QString()}));
        zt::prefs().setFlag(zt::PrefConfirmDelete, false);
        const QList<zt::GraphicsFileItem *> all = items();
        // Kept as a number because the item is deleted below and must not be asked for its id
        // afterwards.
        const int loose = all[2]->id;
        all[0]->graphicsItem()->setSelected(true);
        all[1]->graphicsItem()->setSelected(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionGroupItems_triggered"));
        // The new group is selected after grouping, so adding the loose item makes a selection of
        // one group and one item.
        all[2]->graphicsItem()->setSelected(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDelete_triggered"));
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from item_groups")), 0);
        // The two items that were in the group stay, now ungrouped; the loose one is the only row
        // deleted.
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items")), 2);
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items where id = %1").arg(loose)), 0);
        QCOMPARE(items().size(), 2);
    }

    // Hiding takes the item off the page only when its row is hidden now.
    void hideFollowsTheDocument()
    {
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        open(editcommandsFile(QStringLiteral("hide"), {QString(), QStringLiteral("colleague")}));
        selectAllItems();
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            answer.setRepeat(true);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionHide_triggered"));
        }
        // The teacher's command hides the ownerless item and is refused for the colleague's. The
        // hidden row stays in the document with hidden = 1 and only its item leaves the page.
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items where hidden = 1")), 1);
        QCOMPARE(items().size(), 1);
        QCOMPARE(items().first()->createdBy, QStringLiteral("colleague"));
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // A selection without stored items copies the page's glyph texts.
    void copyWithoutStoredItemsTakesGlyphTexts()
    {
        open(editcommandsFile(QStringLiteral("glyphs"), {QString()}));
        const QByteArray page =
            "<html><body><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100px\" height=\"40px\" "
            "viewBox=\"0 0 100 40\"><defs>"
            "<symbol id=\"a\" data-unicode=\"0041\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 Z\">"
            "</path></symbol>"
            "<symbol id=\"b\" data-unicode=\"0042\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 Z\">"
            "</path></symbol>"
            "</defs><g style=\"fill:rgb(0,0,255)\"><use xlink:href=\"#a\" x=\"5\" y=\"5\"></use><!--space-->"
            "<use xlink:href=\"#b\" x=\"30\" y=\"5\"></use></g></svg></body></html>";
        QString error;
        QByteArray symbols;
        // A result of 0 means success. The symbols it fills are what the glyph item is built from
        // further down.
        QCOMPARE(zt::buildSvgText(error, symbols, nullptr, page, false, nullptr, QString()), 0);
        zt::FileItem row;
        // An id of 0 marks an item with no row in the document, which is what sends the copy
        // command to the glyph texts.
        row.id = 0;
        row.type = QStringLiteral("web");
        row.width = 100;
        row.height = 40;
        row.zoom = QStringLiteral("1:1");
        auto *glyphs = new zt::SvgTextItem(scene()->view(), row, symbols, 1);
        // The scene owns the item from here on, so the test does not delete it.
        scene()->addItem(glyphs);
        scene()->clearSelection();
        // Qt ignores setSelected on an item without this flag, so the flag has to come first.
        glyphs->setFlag(QGraphicsItem::ItemIsSelectable, true);
        glyphs->setSelected(true);
        QVERIFY(!scene()->selectedItems().isEmpty());
        // Puts known text on the clipboard, so that a copy that does nothing cannot pass.
        QApplication::clipboard()->setText(QStringLiteral("před"));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionCopy_triggered"));
        // The letters come from the symbols' data-unicode values, hexadecimal 0041 for A and 0042
        // for B, and the space mark between the two uses gives the blank.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("A B"));
    }

    // Copy names the document and the items (the scene's copy text); paste inserts copies 5 pixels
    // off, selected; paste exact on top of the copied item.
    void copyAndPaste()
    {
        open(editcommandsFile(QStringLiteral("copy"), {QString()}));
        const int id = items().first()->id;
        selectAllItems();
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionCopy_triggered"));
        const QString text = QApplication::clipboard()->text();
        // Each line ends in a line break, the last one too.
        QCOMPARE(text, zt::currentDocument()->fileName() + QStringLiteral("\n%1:rect\n").arg(id));

        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPaste_triggered"));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPaste_triggered"));
        // Both pastes land at 10 + 5 and 20 + 5: the offset counts from the copied item, not from
        // the previous paste, so the second copy does not move on to 20 and 30.
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items where left = 15 and top = 25")), 2);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPasteExact_triggered"));
        // Two rows match here: the original and its exact copy.
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items where left = 10 and top = 20")), 2);
        // Each paste replaces the selection, so just the last copy is selected.
        QCOMPARE(scene()->selectedItems().size(), 1);

        // Text of another document pastes nothing.
        QApplication::clipboard()->setText(QStringLiteral("/elsewhere.zt\n%1:rect").arg(id));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPaste_triggered"));
        // The first line names another file, so the matching id below it is not used. The count
        // stays at 4: the original, two offset copies and one exact copy.
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items")), 4);
    }

    // A picture is duplicated with a new file beside its own, 5 pixels right
    // and down; other kinds are refused with the type named.
    void duplicate()
    {
        const QString path = editcommandsFile(QStringLiteral("duplicate"), {QString()});
        const QString folder = QFileInfo(path).path();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder + QStringLiteral("/images/a.png")));
        {
            // A connection with its own name leaves the default one alone, which belongs to the
            // window's document. The picture row is added before the window opens the file.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                          "select id, 'image', 200, 100, 40, 30, 70, 'images/a.png' from pages")));
            db.close();
        }
        // Comes after the block because Qt wants the database object and its queries gone before a
        // connection is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        open(path);
        zt::GraphicsFileItem *image = nullptr;
        zt::GraphicsFileItem *rect = nullptr;
        // The condition chooses which of the two pointers receives the item. A kind missing from
        // the page leaves its pointer null, which the next check catches.
        for (zt::GraphicsFileItem *item : items())
            (item->FileItem::type == QLatin1String("image") ? image : rect) = item;
        QVERIFY(image && rect);

        rect->graphicsItem()->setSelected(true);
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDuplicate_triggered"));
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Pro typ rect není duplikace podporována.")});
        }
        scene()->clearSelection();
        image->graphicsItem()->setSelected(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDuplicate_triggered"));
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec(QStringLiteral("select src, left, top from items where type = 'image' and id <> %1").arg(image->id)));
        QVERIFY(q.next());
        const QString src = q.value(0).toString();
        // The copy has a picture file of its own in the same folder, so the two items do not share
        // one file.
        QVERIFY2(src.startsWith(QLatin1String("images/")) && src != QLatin1String("images/a.png"), qPrintable(src));
        // Five pixels off the original's place: 200 + 5 and, below, 100 + 5.
        QCOMPARE(q.value(1).toInt(), 205);
        QCOMPARE(q.value(2).toInt(), 105);
        QImage copy(folder + QLatin1Char('/') + src);
        QCOMPARE(copy.size(), QSize(40, 30));
        QCOMPARE(scene()->selectedItems().size(), 1);
        // The selection has moved from the original to the copy.
        QVERIFY(scene()->selectedItems().first() != image->graphicsItem());
    }

    // An undo puts a moved item back, a redo moves it again; after a save
    // there is nothing to undo.
    void undoRedoAndSave()
    {
        open(editcommandsFile(QStringLiteral("undo"), {QString()}));
        const int id = items().first()->id;
        // Moves the item in the document and not on the page, so the checks after undo and redo
        // also show that those commands bring the scene in line with the row.
        zt::currentDocument()->setItemPos(id, 100, 120);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        QCOMPARE(editcommandsCount(QStringLiteral("select left from items where id = %1").arg(id)), 10);
        QCOMPARE(zt::test::findItem(window.get(), id)->graphicsItem()->pos(), QPointF(10, 20));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionRedo_triggered"));
        QCOMPARE(editcommandsCount(QStringLiteral("select left from items where id = %1").arg(id)), 100);
        QCOMPARE(zt::test::findItem(window.get(), id)->graphicsItem()->pos(), QPointF(100, 120));

        QVERIFY(zt::currentDocument()->commit());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        // The commit has emptied the undo steps: the slot still runs, but the item stays at 100
        // instead of returning to 10.
        QCOMPARE(editcommandsCount(QStringLiteral("select left from items where id = %1").arg(id)), 100);
    }

    // A recorded picture edit is one undo step; a deleted item's edit is not
    // shown until an undo brings the item back.
    void pictureEditsFollowUndo()
    {
        open(editcommandsFile(QStringLiteral("fill"), {QString()}));
        zt::prefs().setFlag(zt::PrefConfirmDelete, false);
        const int id = items().first()->id;
        QImage edit(4, 4, QImage::Format_ARGB32);
        edit.fill(Qt::red);
        const QString picture = QStringLiteral("images/a.png");
        zt::EditedPicture edited;
        edited.image = edit;
        // The edit is a 4 by 4 picture while the natural size is given as 40 by 30; the two are
        // separate values and need not agree.
        edited.naturalSize = QSize(40, 30);
        edited.itemId = id;
        edited.path = picture;
        edited.type = QStringLiteral("image");
        edited.src = picture;
        zt::test::recordFillUndo(window.get(), edited);
        // The edit is found by the item's id together with the picture's path, so both must match
        // what was recorded.
        QVERIFY(!zt::test::filledImage(window.get(), id, false, picture).isNull());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        QVERIFY(zt::test::filledImage(window.get(), id, false, picture).isNull());
        // The undo takes the record out as well, so the sequence is back at 0 and not just hidden
        // from view.
        QCOMPARE(zt::test::itemCache(window.get()).fillSequence(), 0);

        zt::test::recordFillUndo(window.get(), edited);
        items().first()->graphicsItem()->setSelected(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDelete_triggered"));
        // Deleting the item does not throw the edit away. Its last version is counted as deleted,
        // and filledImage gives nothing while that count is above 0.
        QCOMPARE(zt::test::itemCache(window.get()).versions(id).last().deletionCount, 1);
        QVERIFY(zt::test::filledImage(window.get(), id, false, picture).isNull());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        QCOMPARE(editcommandsCount(QStringLiteral("select count(*) from items where id = %1").arg(id)), 1);
        // One undo restores the row and takes the count from 1 back to 0, so the same red picture
        // shows again without being recorded anew.
        QCOMPARE(zt::test::itemCache(window.get()).versions(id).last().deletionCount, 0);
        QCOMPARE(zt::test::filledImage(window.get(), id, false, picture).pixelColor(1, 1), QColor(Qt::red));
        QVERIFY(zt::test::findItem(window.get(), id));
    }

    // "Vlastnosti..." of the selection: exactly one item, and of a kind that
    // has the command (web items, none of which exist on a page yet).
    void selectedItemProperties()
    {
        open(editcommandsFile(QStringLiteral("selprop"), {QString(), QString()}));
        // The action is enabled with nothing selected; the command itself checks the selection and
        // tells the user.
        QVERIFY(zt::test::form(window.get())->actionSelItemProp->isEnabled());
        // Runs the command and packs the dialogs it raised into "title:text". With no dialog the
        // result would be a bare colon, so a silent command fails the comparisons.
        auto answered = [this] {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            zt::test::invokeSlot(window.get(), "on_actionSelItemProp_triggered");
            return answer.titles().join('|') + QLatin1Char(':') + answer.texts().join('|');
        };
        // No item and two items get the same message; the kind of the item is looked at once
        // exactly one is selected.
        QCOMPARE(answered(), QStringLiteral("Chyba:Je nutné vybrat právě jednu položku."));
        selectAllItems();
        QCOMPARE(answered(), QStringLiteral("Chyba:Je nutné vybrat právě jednu položku."));
        zt::test::pageScene(window.get())->clearSelection();
        items().first()->graphicsItem()->setSelected(true);
        QCOMPARE(answered(), QStringLiteral("Chyba:Podporováno pouze pro webové výřezy."));
    }

    // Deleting the page: refused for the only page; otherwise after the
    // question the page goes and the next one is shown.
    void deletePageCommand()
    {
        open(editcommandsFile(QStringLiteral("onepage"), {QString()}));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDeletePage_triggered"));
            // The only page is refused at once: the message is the single dialog and no question
            // comes before it.
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Dokument má jedinou stranu, a tu nelze odstranit.")});
        }
        open(editcommandsFile(QStringLiteral("threepages"), {QString()}, 3));
        // Taken after the second file is opened, as the current document is then another one.
        ScrivoFile *document = zt::currentDocument();
        // The ids are noted before the deletion because positions shift: the third page moves from
        // position 3 to 2 while its id stays.
        const int second = document->pageIdByOrd(2);
        const int third = document->pageIdByOrd(3);
        QVERIFY(zt::test::gotoPageById(window.get(), second));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDeletePage_triggered"));
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Opravdu odstranit aktuální stránku?\nAkce je nevratná!")});
        }
        QCOMPARE(document->pageCount(), 2);
        QCOMPARE(document->actPageId(), third);
        QCOMPARE(document->pageOrd(third), 2);
        // The document's current page and the page the scene shows are separate values, and both
        // must have moved on to the third page.
        QCOMPARE(scene()->shownPage(), third);
    }

    // The category is taken by its place in the list, also when two entries
    // read the same.
    void categoryByIndex()
    {
        open(editcommandsFile(QStringLiteral("category"), {}));
        ScrivoFile *document = zt::currentDocument();
        const QStringList names = ScrivoFile::categoryNames();
        QSqlQuery rename(QSqlDatabase::database());
        // Gives category 4 the name found at place 2 of the list, so that places 2 and 4 read the
        // same.
        rename.prepare(QStringLiteral("update categories set name = :name where id = 4"));
        rename.bindValue(QStringLiteral(":name"), names.at(2));
        QVERIFY(rename.exec());
        QCOMPARE(ScrivoFile::categoryNames().at(4), ScrivoFile::categoryNames().at(2));
        {
            ModalAnswerer answer([](QWidget *modal) {
                auto *dialog = qobject_cast<QInputDialog *>(modal);
                QVERIFY(dialog);
                auto *combo = dialog->findChild<QComboBox *>();
                QVERIFY(combo);
                // Picks the second of the two equal names. A lookup by text would find place 2
                // first and store the wrong category, so the result of 4 proves that the place was
                // used.
                combo->setCurrentIndex(4);
                dialog->accept();
            });
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionSetPageCat_triggered"));
        }
        QCOMPARE(document->pageCatId(document->actPageId()), 4);
    }
};

ZT_TEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
