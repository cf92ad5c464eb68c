// Texts and notes written in "Psaní" from the window's commands on a real
// document: the text row at the view centre, the note and key note icons,
// nothing stored when the editor is cancelled (the select tool still chosen),
// "Upravit text..." of a text item, and another user's text that the store
// refuses, keeping its row and its page.

#include "dialogs/htmledit/htmledit.h"
#include "dialogs/htmledit/htmleditwv.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "platform/elevation.h"
#include "scene/items/action/noteitem.h"
#include "scene/items/text/textitem.h"
#include "scene/scrivoscene.h"
#include "support/currentitemrows.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QPushButton>
#include <QWebFrame>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;
using zt::test::currentItemRows;

namespace {

// Types over the editor's text and confirms it; any other dialog is
// rejected.
ModalAnswerer::Answer typeAndConfirm(const QString &typed)
{
    // The typed text is captured by value, since the answer is called from the editor's modal loop
    // after this function has returned.
    return [typed](QWidget *modal) {
        auto *edit = qobject_cast<zt::HtmlEdit *>(modal);
        if (!edit) {
            // Accepting a message box ends its modal loop; editingTextItems() needs this for the
            // box that reports the refused text.
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->accept();
            return;
        }
        QWidget *view = edit->editView();
        view->setFocus();
        // Ctrl+A selects what the editor already holds, so the typed text replaces it. Without it
        // the old text would stay beside the new, and the edited row would still contain
        // "Puvodni".
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(view, typed);
        // The button is found by its object name, so the caption shown on it does not matter.
        edit->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
    };
}

// Makes the tool the current one, as the window's tool buttons do.

} // namespace

class TestMainWindowInsertTexts : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // editingTextItems() does not use this helper, because it has to put a row into the file
    // between writing the document and opening it.
    void openDocument()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/texty.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Texty"), QSize(1600, 1200));
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        QVERIFY(zt::test::pageScene(window.get()));
    }

    // The list is a snapshot of pointers to items the scene holds. Ask for it again after a
    // command that may rebuild or replace items instead of keeping an old one.
    template <typename T> QList<T *> sceneItems()
    {
        QList<T *> found;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *t = dynamic_cast<T *>(item))
                found << t;
        return found;
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup() { window.reset(); }

    void textAtViewCentre()
    {
        openDocument();
        // Another tool than 0 is chosen first; otherwise the check at the end, that the tool is 0
        // again, would hold even if the command never changed it.
        zt::test::selectToolById(window.get(), 1);
        ModalAnswerer answers(typeAndConfirm(QStringLiteral("Jdu k lesu")));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsText_triggered"));
        QCOMPARE(answers.answered(), 1);
        const QList<QVariantMap> rows = currentItemRows(QStringLiteral("type = 'text'"));
        QCOMPARE(rows.size(), 1);
        const QPointF centre = zt::test::panels(window.get()).viewCenterInScene();
        // The text is centred by half its size: with the view's centre at (800, 600) the row gets
        // left 700 and top 550. The width of 200 checked below matches the 100 taken off here.
        QCOMPARE(rows.first().value(QStringLiteral("left")).toInt(), int(centre.x() - 100));
        QCOMPARE(rows.first().value(QStringLiteral("top")).toInt(), int(centre.y() - 50));
        QCOMPARE(rows.first().value(QStringLiteral("width")).toInt(), 200);
        QCOMPARE(rows.first().value(QStringLiteral("layer")).toInt(), 112);
        const QString src = rows.first().value(QStringLiteral("src")).toString();
        // A plain space is typed after "k", yet a non-breaking one is stored, which keeps the
        // one-letter word on the line of the next one. The space before "k" stays an ordinary
        // space.
        QVERIFY2(src.contains(QLatin1String("Jdu k&nbsp;lesu")), qPrintable(src));
        // The stored text is a whole HTML document and not just the typed words; the tag is left
        // open in the check so that it may have attributes.
        QVERIFY(src.contains(QLatin1String("<body")));
        QCOMPARE(sceneItems<zt::TextItem>().size(), 1);
        QCOMPARE(zt::test::currentToolId(window.get()), 0);
    }

    void cancelledTextStoresNothing()
    {
        openDocument();
        zt::test::selectToolById(window.get(), 1);
        ModalAnswerer answers([](QWidget *modal) {
            modal->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsText_triggered"));
        QCOMPARE(answers.answered(), 1);
        QVERIFY(currentItemRows(QStringLiteral("type = 'text'")).isEmpty());
        // Cancelling puts the tool back just as confirming does, so tool 1 chosen above must not
        // remain.
        QCOMPARE(zt::test::currentToolId(window.get()), 0);
    }

    void notes_data()
    {
        QTest::addColumn<bool>("key");
        QTest::newRow("Poznámku...") << false;
        QTest::newRow("Klíč...") << true;
    }

    void notes()
    {
        QFETCH(bool, key);
        openDocument();
        ModalAnswerer answers(typeAndConfirm(QStringLiteral("Pozor")));
        if (key)
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsKeyNote_triggered"));
        else
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsNote_triggered"));
        // Both commands store a row of type 'note', so one query serves both cases; of the columns
        // checked below only prev_img tells them apart.
        const QList<QVariantMap> rows = currentItemRows(QStringLiteral("type = 'note'"));
        QCOMPARE(rows.size(), 1);
        const QPointF centre = zt::test::panels(window.get()).viewCenterInScene();
        // The icon is 32 wide, so half of it is taken off the centre: a centre at 800 gives left
        // 784.
        QCOMPARE(rows.first().value(QStringLiteral("left")).toInt(), int(centre.x() - 16));
        QCOMPARE(rows.first().value(QStringLiteral("width")).toInt(), 32);
        QVERIFY(rows.first().value(QStringLiteral("src")).toString().contains(QLatin1String("Pozor")));
        QCOMPARE(rows.first().value(QStringLiteral("prev_img")).toString(),
                 key ? QStringLiteral(":/general/resources/images/key.png") : QString());
        QCOMPARE(sceneItems<zt::NoteItem>().size(), 1);
    }

    // "Upravit..." of a note runs the editor as the note's own dialog: what
    // closes the note's dialog (a script hiding the note) closes the editor,
    // and the note keeps its text.
    void noteEditorIsTheNotesDialog()
    {
        openDocument();
        {
            // This answerer lives only in the inner block. It has to be gone before the second one
            // is made, so that the second alone deals with the editor opened by editHtml().
            ModalAnswerer answers(typeAndConfirm(QStringLiteral("Pozor")));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsNote_triggered"));
        }
        const QList<zt::NoteItem *> notes = sceneItems<zt::NoteItem>();
        QCOMPARE(notes.size(), 1);
        zt::NoteItem *note = notes.first();
        // The flag is written by the lambda through a reference; that works because editHtml() is
        // modal and returns while this function's locals still exist.
        bool closedByItem = false;
        ModalAnswerer answers([&](QWidget *modal) {
            auto *edit = qobject_cast<zt::HtmlEdit *>(modal);
            if (!edit)
                return;
            // The call comes from inside the editor's own modal loop, and the editor must be
            // hidden as soon as it returns, which the next line records.
            note->rejectOpenDialog();
            closedByItem = !edit->isVisible();
            // If the editor is still open, it is confirmed with another text. That lets editHtml()
            // return, so the test fails at its checks instead of waiting for ever.
            if (!closedByItem)
                typeAndConfirm(QStringLiteral("Jine"))(modal);
        });
        note->editHtml();
        QVERIFY(closedByItem);
        const QString src = currentItemRows(QStringLiteral("type = 'note'")).value(0).value(QStringLiteral("src")).toString();
        QVERIFY(src.contains(QLatin1String("Pozor")));
        QVERIFY(!src.contains(QLatin1String("Jine")));
        // The text is compared in the item as well as in the row, since a change could reach one
        // without the other.
        QVERIFY(note->src.contains(QLatin1String("Pozor")));
    }

    // "Upravit text..." stores the new text in the item's row; another user's
    // text is refused by the store, which says so, and keeps its row.
    void editingTextItems_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("stored");
        // A row without an author counts as the user's own and may be changed.
        QTest::newRow("own") << QString() << true;
        QTest::newRow("another user's") << QStringLiteral("jiny.ucitel") << false;
    }

    void editingTextItems()
    {
        QFETCH(QString, author);
        QFETCH(bool, stored);
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/texty.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Texty"), QSize(1600, 1200));
        {
            // The row is written through a separate named connection before the window opens the
            // file, so the window loads it like any stored text.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            q.prepare(QStringLiteral("insert into items (pg_id, type, src, left, top, width, height, layer, created_by) "
                                     "values (:page, 'text', :src, 100, 100, 200, 100, 112, :author)"));
            q.bindValue(QStringLiteral(":page"), page);
            q.bindValue(QStringLiteral(":src"), QStringLiteral("<html><body><div>Puvodni</div></body></html>"));
            q.bindValue(QStringLiteral(":author"), author);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            db.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery of a connection alive when it is removed, which is
        // why both are confined to the block above.
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        // The id is read before the edit, so the row compared later is certainly the same one,
        // whatever its text has become.
        const int id = currentItemRows(QStringLiteral("type = 'text'")).value(0).value(QStringLiteral("id")).toInt();
        const QList<zt::TextItem *> texts = sceneItems<zt::TextItem>();
        QCOMPARE(texts.size(), 1);
        ModalAnswerer answers(typeAndConfirm(QStringLiteral("Nove")));
        // In the refused case two dialogs follow each other, the editor and the error box, and
        // both need an answer.
        answers.setRepeat(true);
        texts.first()->editHtml();
        const QString src = zt::test::currentItemRow(QStringLiteral("id = %1").arg(id)).value(QStringLiteral("src")).toString();
        // Together the two checks demand exactly one of the texts: "Nove" replaces "Puvodni" when
        // stored, and a refusal leaves "Puvodni" alone.
        QCOMPARE(src.contains(QLatin1String("Nove")), stored);
        QCOMPARE(src.contains(QLatin1String("Puvodni")), !stored);
        if (!stored)
            QCOMPARE(answers.titles(), (QStringList{QStringLiteral("Psaní"), QStringLiteral("Chyba")}));
        // The items are fetched anew and the displayed page is read, so that what is on screen
        // agrees with the row: refused text must not stay visible.
        QCOMPARE(sceneItems<zt::TextItem>().first()->page()->mainFrame()->toPlainText().contains(QLatin1String("Nove")),
                 stored);
    }
};

ZT_TEST_MAIN(TestMainWindowInsertTexts)
#include "tst_mainwindowinserttexts.moc"
