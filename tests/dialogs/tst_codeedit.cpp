// "Editor kódu": loading (flattened, indented by braces) and storing
// (flattened), the indentation keys, the search with its marks and steps, the
// two Escapes, the four save targets and a save the store refuses, the new
// script item that a cancel takes away, and the ids of the page items (the
// tips shown until confirmed, the overlay until reset, the picked id).

#include "common/widgets/codetextedit.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "dialogs/codeedit/codeedit.h"
#include "dialogs/codeedit/scripttext.h"
#include "document/scrivofile.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/itemgroup.h"
#include "scene/loading/pageloader.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "support/testenv.h"

#include <QAction>
#include <QInputDialog>
#include <QPainter>
#include <QLabel>
#include <QMessageBox>
#include <QAbstractButton>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest/QtTest>
#include <memory>

using namespace zt;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Stands in for the main window. The one thing it really supplies is the scene; the rest are
// neutral answers that the page code can work with.
class CodeeditPageHost : public PageShowHost {
public:
    // Not owned. init() sets it before the host is registered, and cleanup() unregisters the host
    // before the scene is deleted.
    ScrivoScene *scene = nullptr;
    ScrivoScene *pageScene() override { return scene; }
    PageLayerChoice layerChoice() override { return PageLayerChoice(); }
    bool guideLinesShown() override { return false; }
    bool aidActionChecked(PageAidAction) override { return false; }
    QWidget *window() override { return nullptr; }
    void resetPageState() override {}
    void showGridType(int) override {}
    void uncheckShowHiddenItems() override {}
    void refreshMediaPreview() override {}
    void fitPageInView() override {}
};

// Puts one item into the store and returns its id, or -1 on failure. All of them lie at (10, 10)
// and are 32 by 32, so their centre is (26, 26), which the overlay test relies on. The script is
// 'old()', so a save that never arrived can be recognised.
int codeeditInsert(int pageId, const QString &type, const QString &src, const QString &author, int hidden = 0,
                   const QVariant &group = QVariant())
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by, hidden, "
                             "src, script, group_id) values(:page, :type, 10, 10, 32, 32, 1, :author, :hidden, "
                             ":src, 'old()', :group)"));
    q.bindValue(QStringLiteral(":page"), pageId);
    q.bindValue(QStringLiteral(":type"), type);
    q.bindValue(QStringLiteral(":author"), author);
    q.bindValue(QStringLiteral(":hidden"), hidden);
    q.bindValue(QStringLiteral(":src"), src);
    q.bindValue(QStringLiteral(":group"), group);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

QString codeeditColumn(const QString &statement, int id = -1)
{
    QSqlQuery q;
    q.prepare(statement);
    // With the default id nothing is bound, for statements that have no :id, such as the one on
    // the document's styles.
    if (id >= 0)
        q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return QStringLiteral("<none>");
    return q.value(0).toString();
}

void codeeditMoveTo(CodeEdit &edit, int position)
{
    // textCursor() gives a copy. Moving it changes nothing in the editor until it is set back.
    QTextCursor cursor = edit.codeWidget()->textCursor();
    cursor.setPosition(position);
    edit.codeWidget()->setTextCursor(cursor);
}

// Answers the search question with the text.
ModalAnswerer::Answer codeeditTyping(const QString &text)
{
    // The text is captured by value, because the answer runs later, when this function has long
    // returned.
    return [text](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QStringLiteral("Prohledat kód"));
        dialog->setTextValue(text);
        dialog->accept();
    };
}

void codeeditFind(CodeEdit &edit, const QString &needle)
{
    // The answerer must exist before the key is sent: Ctrl+F opens a modal question, and
    // keyClick() does not return until it is answered.
    ModalAnswerer answer(codeeditTyping(needle));
    QTest::keyClick(edit.codeWidget(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(answer.answered(), 1);
}

// Positions of the characters that carry the search mark.
QList<int> codeeditMarked(CodeEdit &edit)
{
    // The marks are extra formats on the layout of each block, not part of the text's own
    // formatting. Reading them means walking all blocks and adding the block's position, since the
    // ranges count from the start of their line.
    QList<int> marked;
    QTextDocument *document = edit.codeWidget()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            if (range.format.background() == QColor(Qt::yellow))
                for (int i = 0; i < range.length; ++i)
                    marked << block.position() + range.start + i;
    return marked;
}

QString codeeditSelected(CodeEdit &edit)
{
    return edit.codeWidget()->textCursor().selectedText();
}

} // namespace

class TestCodeEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    std::unique_ptr<ScrivoView> m_view;
    std::unique_ptr<ScrivoScene> m_scene;
    CodeeditPageHost m_host;
    int m_page = -1;

private slots:
    void init()
    {
        TestEnv::clearSettings();
        prefs().load();
        prefs().autoSavePeriod = 0;
        prefs().textEditGeom = QRect();
        setCurrentUser(CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("code")) + QStringLiteral("/c.zt"),
                                   DocumentRecord()));
        setCurrentDocument(m_doc.get());
        // The page on which the tests insert their items and which they then load into the scene.
        m_page = m_doc->actPageId();
        m_view.reset(new ScrivoView);
        // The scene takes the view in its constructor and the view takes the scene afterwards, so
        // both links have to be made here.
        m_scene.reset(new ScrivoScene(m_view.get(), 800, 600));
        m_view->setScene(m_scene.get());
        m_host.scene = m_scene.get();
        setPageShowHost(&m_host);
    }

    void cleanup()
    {
        // The order runs against that of init(): first the host, so nothing asks for the scene any
        // more, then the view lets go of the scene, and both are deleted before the document whose
        // items they show.
        setPageShowHost(nullptr);
        m_view->setScene(nullptr);
        m_scene.reset();
        m_view.reset();
        setCurrentDocument(nullptr);
        m_doc.reset();
        setCurrentUser(CurrentLogin());
    }

    void loadAndStore()
    {
        // The sample holds one of each thing to tidy up: uneven indentation, blanks at the end of
        // a line, doubled blanks also inside a string, and a final "\r\n".
        const QString stored = QStringLiteral("if (a) {\n   q.hide(1);  \n} else {\nx  =  \"a  b\";\n}\r\n");
        CodeEdit edit(nullptr, stored, CodeEditSource, -1, false, CodeEditJavaScript, false);
        QCOMPARE(edit.windowTitle(), QStringLiteral("Editor kódu"));
        // Loading trims each line and then indents by 4 per open brace. Runs of blanks shrink to
        // one, even within quotes, so "a  b" is shown as "a b". "} else {" closes before it opens
        // and therefore stands at the margin.
        QCOMPARE(edit.codeWidget()->toPlainText(),
                 QStringLiteral("if (a) {\n    q.hide(1);\n} else {\n    x = \"a b\";\n}\n"));
        // What is stored has the same lines without the indentation. It is made again at the next
        // load, so it never needs to be in the database.
        QCOMPARE(edit.editedText(), QStringLiteral("if (a) {\nq.hide(1);\n} else {\nx = \"a b\";\n}\n"));
        // The characters that count as opening depend on the language; MathML below has just "<".
        QCOMPARE(edit.codeWidget()->openingBraces(), QStringLiteral("{(["));
        // More closing than opening braces never indent below the margin.
        QCOMPARE(indentByBraces(QStringLiteral("}\n}}\na{{\nb\n}")), QStringLiteral("}\n}}\na{{\n        b\n    }"));

        // MathML is neither flattened nor indented: the two blanks at the line start and the three
        // between the elements survive loading and storing.
        const QString mathml = QStringLiteral("<math>\n  <mi>x</mi>   <mn>2</mn>\n</math>");
        CodeEdit formula(nullptr, mathml, CodeEditSource, -1, false, CodeEditMathML, false);
        QCOMPARE(formula.codeWidget()->toPlainText(), mathml);
        QCOMPARE(formula.editedText(), mathml);
        QCOMPARE(formula.codeWidget()->openingBraces(), QStringLiteral("<"));
    }

    // "Uložit" is hidden for the caller-takes-it id, "Náhled" shown only for
    // the style sheet.
    void buttonsByUse()
    {
        // The id decides here: -1 leaves the text to the caller, -2 goes with the style sheet, and
        // 7 stands for an item. No item 7 exists, but nothing is saved, so none is needed.
        CodeEdit free(nullptr, QString(), CodeEditSource, -1, false, CodeEditMathML, false);
        CodeEdit styles(nullptr, QString(), CodeEditStyles, -2, false, CodeEditCss, false);
        CodeEdit script(nullptr, QString(), CodeEditScript, 7, false, CodeEditJavaScript, false);
        // The editors are never shown, so isVisible() would be false for every button. isHidden()
        // tells whether the button itself was hidden.
        const auto shown = [](CodeEdit &edit, const char *name) {
            return !edit.findChild<QPushButton *>(QString::fromLatin1(name))->isHidden();
        };
        QVERIFY(!shown(free, "butSave"));
        QVERIFY(shown(styles, "butSave") && shown(script, "butSave"));
        QVERIFY(shown(styles, "butPrev"));
        QVERIFY(!shown(free, "butPrev") && !shown(script, "butPrev"));
    }

    // Every tool and button that the form gives a picture shows one: an icon
    // path that names no picture leaves an empty gap beside the label.
    void toolsShowTheirPictures()
    {
        CodeEdit edit(nullptr, QString(), CodeEditScript, 7, false, CodeEditJavaScript, false);
        // An icon made from a wrong path is not null. Whether there is a picture shows only when a
        // pixmap is asked for.
        const auto drawn = [](const QIcon &icon) { return !icon.pixmap(QSize(16, 16)).isNull(); };
        QToolButton *ids = edit.findChild<QToolButton *>(QStringLiteral("butShowIds"));
        QVERIFY(ids);
        QCOMPARE(ids->text(), QStringLiteral("Ukázat ID"));
        QVERIFY2(drawn(ids->icon()), "\"Ukázat ID\" has no picture");
        // The name doubles as the failure message, so a failing run says which action lacks its
        // picture. The null check comes first, so a renamed action fails here and does not crash.
        for (const char *name : {"actionFind", "actionHideToolBar"}) {
            QAction *action = edit.findChild<QAction *>(QString::fromLatin1(name));
            QVERIFY2(action && drawn(action->icon()), name);
        }
        for (const char *name : {"butShowToolBar", "butCancelFound", "butPickId"}) {
            // Searched by the common base class, since the names may belong to tool buttons or
            // push buttons alike.
            QAbstractButton *button = edit.findChild<QAbstractButton *>(QString::fromLatin1(name));
            QVERIFY2(button && drawn(button->icon()), name);
        }
    }

    // Keys and modifiers travel as int and are cast back in the test. The columns after and
    // cursorAfter are both needed, because several keys move the cursor without changing the text.
    void indentationKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        // The stops are 4 apart. From column 5 the next is 8, so three blanks are added; from
        // column 4, in the row below, a full four are.
        QTest::newRow("Tab at column 5") << "abcde" << 5 << int(Qt::Key_Tab) << 0 << "abcde   " << 8;
        QTest::newRow("Tab at a stop") << "abcd" << 4 << int(Qt::Key_Tab) << 0 << "abcd    " << 8;
        // Backwards the goal is the previous stop: from 6 to 4 takes two blanks away, and from 8,
        // already a stop, it takes four to reach 4.
        QTest::newRow("Shift+Tab at column 6 after blanks") << "      x" << 6 << int(Qt::Key_Backtab) << 0
                                                            << "    x" << 4;
        QTest::newRow("Shift+Tab at a stop") << "        x" << 8 << int(Qt::Key_Backtab) << 0 << "    x" << 4;
        // Just blanks may be removed. The character before the cursor is a letter, so neither text
        // nor cursor changes.
        QTest::newRow("Shift+Tab after a letter") << "  ab" << 4 << int(Qt::Key_Backtab) << 0 << "  ab" << 4;
        // Home has two goals: first the first character that is not blank, here 4, and from there
        // the margin.
        QTest::newRow("Home to the text") << "    x" << 5 << int(Qt::Key_Home) << 0 << "    x" << 4;
        QTest::newRow("Home again to the margin") << "    x" << 4 << int(Qt::Key_Home) << 0 << "    x" << 0;
        // Control would normally jump to the start of the text. The second line starts at 2 and
        // its four blanks end at 6, so the cursor stops at 6 and not at 0.
        QTest::newRow("Control+Home acts as Home") << "a\n    x" << 7 << int(Qt::Key_Home)
                                                   << int(Qt::ControlModifier) << "a\n    x" << 6;
        // The old line has 9 characters, the new one starts at 10 and takes over 8 blanks: 10 + 8
        // = 18.
        QTest::newRow("Return keeps the indentation")
            << "        x" << 9 << int(Qt::Key_Return) << 0 << "        x\n        " << 18;
        // The break falls after two blanks, so those two are what the new line copies. Together
        // with the four pushed down they make six, and the cursor stands after the copied ones: 3
        // + 2 = 5.
        QTest::newRow("Return inside the indentation")
            << "      x" << 2 << int(Qt::Key_Return) << 0 << "  \n      x" << 5;
    }
    void indentationKeys()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        CodeEdit edit(nullptr, QString(), CodeEditSource, -1, false, CodeEditMathML, false);
        // Set through the widget after construction, because text given to the constructor goes
        // through loading. The widget takes it exactly as the row has it.
        edit.codeWidget()->setPlainText(text);
        codeeditMoveTo(edit, cursor);
        QTest::keyClick(edit.codeWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // QTRY_COMPARE waits, so a change that the editor makes only after the key event has
        // returned is accepted too.
        QTRY_COMPARE(edit.codeWidget()->toPlainText(), after);
        // One more round of events and a second comparison: nothing still pending may add further
        // blanks or move the text again.
        QCoreApplication::processEvents();
        QCOMPARE(edit.codeWidget()->toPlainText(), after);
        QCOMPARE(edit.codeWidget()->textCursor().position(), cursorAfter);
        // Indentation is always made of blanks; the Tab key must not leave its own character
        // behind.
        QVERIFY(!edit.codeWidget()->toPlainText().contains(QLatin1Char('\t')));
    }

    // Shift+Home extends the selection; Shift+Tab keeps the anchor of one.
    void selectionKeys()
    {
        CodeEdit edit(nullptr, QString(), CodeEditSource, -1, false, CodeEditMathML, false);
        edit.codeWidget()->setPlainText(QStringLiteral("    abc"));
        codeeditMoveTo(edit, 7);
        // From 7 back to the first letter at 4, with the anchor staying at 7, which selects "abc"
        // and none of the blanks before it.
        QTest::keyClick(edit.codeWidget(), Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(codeeditSelected(edit), QStringLiteral("abc"));
        edit.codeWidget()->setPlainText(QStringLiteral("ab      "));
        QTextCursor cursor = edit.codeWidget()->textCursor();
        // The anchor goes to 0 and the position to 8. Shift+Tab acts at the position: column 8
        // goes back to 4, four blanks disappear, and the selection shrinks with its anchor still
        // at 0.
        cursor.setPosition(0);
        cursor.setPosition(8, QTextCursor::KeepAnchor);
        edit.codeWidget()->setTextCursor(cursor);
        QTest::keyClick(edit.codeWidget(), Qt::Key_Backtab);
        QCOMPARE(edit.codeWidget()->toPlainText(), QStringLiteral("ab  "));
        QCOMPARE(edit.codeWidget()->textCursor().anchor(), 0);
        QCOMPARE(codeeditSelected(edit), QStringLiteral("ab  "));
    }

    // Three hits after the cursor, found whatever the case: the first is
    // selected, all are marked; F3 and Shift+F3 step and wrap.
    void searchAndSteps()
    {
        // The three hits start at 3, 12 and 21, nine characters apart. The numbers below follow
        // from this text.
        CodeEdit edit(nullptr, QString(), CodeEditSource, -1, false, CodeEditJavaScript, false);
        edit.codeWidget()->setPlainText(QStringLiteral("x; hide(a); hide(b); hide(c);"));
        codeeditMoveTo(edit, 2);
        codeeditFind(edit, QStringLiteral("HIDE"));
        // The message quotes the needle as it was typed, in capitals, although the hits are in
        // small letters.
        QCOMPARE(edit.statusText()->text(), QStringLiteral("Text \"HIDE\" nalezen 3 krát."));
        // State 1 means that a search is active. The tests on typing, on Escape and on searches
        // without hits expect it to fall back to 0.
        QCOMPARE(edit.state(), 1);
        QCOMPARE(edit.codeWidget()->textCursor().selectionStart(), 3);
        QCOMPARE(codeeditSelected(edit), QStringLiteral("hide"));
        // Three hits of four letters each make twelve marked positions, and no bracket or letter
        // around them is included.
        QCOMPARE(codeeditMarked(edit), (QList<int>{3, 4, 5, 6, 12, 13, 14, 15, 21, 22, 23, 24}));
        QVERIFY(!edit.findChild<QPushButton *>(QStringLiteral("butCancelFound"))->isHidden());

        QTest::keyClick(edit.codeWidget(), Qt::Key_F3);
        QCOMPARE(edit.codeWidget()->textCursor().selectionStart(), 12);
        QCOMPARE(edit.statusText()->text(), QStringLiteral("2. výskyt z 3"));
        // From the second hit the first press goes to 21, and the next one wraps to the first hit
        // at 3.
        QTest::keyClick(edit.codeWidget(), Qt::Key_F3);
        QTest::keyClick(edit.codeWidget(), Qt::Key_F3);
        QCOMPARE(edit.codeWidget()->textCursor().selectionStart(), 3);
        QCOMPARE(edit.statusText()->text(), QStringLiteral("1. výskyt z 3"));
        // Backwards from the first hit wraps to the last one, at 21.
        QTest::keyClick(edit.codeWidget(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(edit.codeWidget()->textCursor().selectionStart(), 21);
        QCOMPARE(edit.statusText()->text(), QStringLiteral("3. výskyt z 3"));
        QTest::keyClick(edit.codeWidget(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(edit.codeWidget()->textCursor().selectionStart(), 12);
        // Stepping changed no text: the marks are still there.
        QCOMPARE(codeeditMarked(edit).size(), 12);

        // The hits before the cursor are found too; the first hit after the
        // cursor wraps to the top when there is none.
        codeeditMoveTo(edit, 28);
        // The needle ends in an open bracket, so it has to be taken literally; as a regular
        // expression it would be invalid. The cursor at 28 lies behind the last hit, hence the
        // wrap to 3.
        codeeditFind(edit, QStringLiteral("hide("));
        QCOMPARE(edit.codeWidget()->textCursor().selectionStart(), 3);
    }

    void searchWithoutHits_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QString>("status");
        QTest::newRow("no hit") << QStringLiteral("show") << QStringLiteral("Text \"show\" nenalezen.");
        // An empty answer is accepted by the dialog but gets a message of its own and not
        // "nenalezen".
        QTest::newRow("empty") << QString() << QStringLiteral("Nezadáno nic k vyhledání.");
    }
    void searchWithoutHits()
    {
        QFETCH(QString, needle);
        QFETCH(QString, status);
        CodeEdit edit(nullptr, QStringLiteral("hide(a);"), CodeEditSource, -1, false, CodeEditJavaScript, false);
        // A search with a hit comes first, so that there are marks and a state to clear. Otherwise
        // the checks below would pass on a fresh editor.
        codeeditFind(edit, QStringLiteral("hide"));
        QCOMPARE(codeeditMarked(edit).size(), 4);
        codeeditFind(edit, needle);
        QCOMPARE(edit.statusText()->text(), status);
        // A failed search does not leave the earlier one in force: the state returns to 0 and the
        // four marks go.
        QCOMPARE(edit.state(), 0);
        QVERIFY(codeeditMarked(edit).isEmpty());
    }

    // Typing drops the marks; the first Escape drops them, the second rejects.
    void typingAndEscape()
    {
        CodeEdit edit(nullptr, QStringLiteral("ab ab"), CodeEditSource, -1, false, CodeEditJavaScript, false);
        edit.show();
        // Visibility is checked from here on, and a button counts as visible only while its window
        // is.
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        codeeditFind(edit, QStringLiteral("ab"));
        auto *cancelFound = edit.findChild<QPushButton *>(QStringLiteral("butCancelFound"));
        QVERIFY(cancelFound->isVisible());
        // The search leaves the hit selected, and typing would replace it. End drops the selection
        // first, so that the "x" is simply added at the end.
        QTest::keyClick(edit.codeWidget(), Qt::Key_End);
        QTest::keyClicks(edit.codeWidget(), QStringLiteral("x"));
        QCOMPARE(edit.state(), 0);
        QVERIFY(codeeditMarked(edit).isEmpty());
        QVERIFY(!cancelFound->isVisible());
        // The status line must be emptied too, since "nalezen 2 krát" would no longer describe the
        // changed text.
        QVERIFY(edit.statusText()->text().isEmpty());

        // A second search gives the Escape key something to clear. Without an active search the
        // first press would already close the editor.
        codeeditFind(edit, QStringLiteral("ab"));
        QTest::keyClick(edit.codeWidget(), Qt::Key_Escape);
        QVERIFY(edit.isVisible());
        QCOMPARE(edit.state(), 0);
        QVERIFY(codeeditMarked(edit).isEmpty());
        // Nothing is left to clear now, so the same key rejects the dialog.
        QTest::keyClick(edit.codeWidget(), Qt::Key_Escape);
        QVERIFY(!edit.isVisible());
        QCOMPARE(edit.result(), int(QDialog::Rejected));
    }

    // Each target takes the flattened text, and the shown item follows.
    void saveTargets()
    {
        const int script = codeeditInsert(m_page, QStringLiteral("script"), QStringLiteral("a()"),
                                          QStringLiteral("teacher"));
        const int rect = codeeditInsert(m_page, QStringLiteral("rect"), QString(), QStringLiteral("teacher"));
        QSqlQuery group;
        // The group gets the fixed id 5, which the two items inserted next name as their group.
        QVERIFY(group.exec(QStringLiteral("insert into item_groups(id, name, layer, created_by, script) "
                                          "values(5, 'g', 1, 'teacher', 'old()')")));
        codeeditInsert(m_page, QStringLiteral("rect"), QString(), QStringLiteral("teacher"), 0, 5);
        codeeditInsert(m_page, QStringLiteral("rect"), QString(), QStringLiteral("teacher"), 0, 5);
        // Loaded after all inserts, because each save also has to change the object that is
        // already in the scene.
        loadItemsOnScene(m_scene.get(), m_page);
        QVERIFY(m_scene->fileItemById(script) && m_scene->fileItemById(rect) && m_scene->groupById(5));
        // The %1 gets a different number for each target. A text that lands in the wrong column or
        // on the wrong item would show by its number.
        const QString typed = QStringLiteral("if (x) {\n    q.hide(%1);   \n}");
        const QString flat = QStringLiteral("if (x) {\nq.hide(%1);\n}");

        // CodeEditSource with an item's id writes to the src column, and the item in the scene
        // carries the same text afterwards.
        CodeEdit source(nullptr, QStringLiteral("a()"), CodeEditSource, script, false, CodeEditJavaScript, false);
        source.codeWidget()->setPlainText(typed.arg(1));
        source.findChild<QPushButton *>(QStringLiteral("butSave"))->click();
        QVERIFY(source.isSaved());
        QCOMPARE(codeeditColumn(QStringLiteral("select src from items where id=:id"), script), flat.arg(1));
        QCOMPARE(m_scene->fileItemById(script)->src, flat.arg(1));

        CodeEdit itemScript(nullptr, QStringLiteral("old()"), CodeEditScript, rect, false, CodeEditJavaScript, false);
        itemScript.codeWidget()->setPlainText(typed.arg(2));
        // open() shows the editor without waiting and resets its result, so the Accepted below can
        // come only from the click on OK.
        itemScript.open();
        itemScript.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        QCOMPARE(itemScript.result(), int(QDialog::Accepted));
        QCOMPARE(codeeditColumn(QStringLiteral("select script from items where id=:id"), rect), flat.arg(2));
        QCOMPARE(m_scene->fileItemById(rect)->script, flat.arg(2));
        // The rectangle's src stays empty: saving a script must not touch the column that the
        // first editor wrote to.
        QCOMPARE(codeeditColumn(QStringLiteral("select src from items where id=:id"), rect), QString());

        // The last argument, true in this call alone, makes 5 the id of a group. The text then
        // goes to item_groups and is read back through groupScript().
        CodeEdit groupScript(nullptr, QStringLiteral("old()"), CodeEditScript, 5, false, CodeEditJavaScript, true);
        groupScript.codeWidget()->setPlainText(typed.arg(3));
        groupScript.findChild<QPushButton *>(QStringLiteral("butSave"))->click();
        QCOMPARE(ScrivoFile::groupScript(5), flat.arg(3));
        QCOMPARE(m_scene->groupById(5)->script, flat.arg(3));

        CodeEdit styles(nullptr, QString(), CodeEditStyles, -2, false, CodeEditCss, false);
        styles.codeWidget()->setPlainText(QStringLiteral(".nadpis {\n    color:   red;\n}"));
        styles.findChild<QPushButton *>(QStringLiteral("butSave"))->click();
        // No id is bound. The style sheet belongs to the document and not to an item, and its text
        // is flattened just like a script.
        QCOMPARE(codeeditColumn(QStringLiteral("select styles from documents")),
                 QStringLiteral(".nadpis {\ncolor: red;\n}"));

        // The caller-takes-it id stores nothing and still counts as saved.
        CodeEdit free(nullptr, QString(), CodeEditSource, -1, false, CodeEditMathML, false);
        free.open();
        free.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        QCOMPARE(free.result(), int(QDialog::Accepted));
        // isSaved() tells whether something was written to the store, so it stays false although
        // OK accepted the dialog.
        QVERIFY(!free.isSaved());
    }

    // Another user's item: the store says so, and nothing counts as saved;
    // OK leaves the editor open with the text.
    void refusedSave()
    {
        // The author is not the logged-in teacher, which is what makes the document refuse the
        // update.
        const int foreign = codeeditInsert(m_page, QStringLiteral("rect"), QString(), QStringLiteral("pupil"));
        loadItemsOnScene(m_scene.get(), m_page);
        QVERIFY(m_scene->fileItemById(foreign));
        CodeEdit edit(nullptr, QStringLiteral("old()"), CodeEditScript, foreign, false, CodeEditJavaScript, false);
        edit.codeWidget()->setPlainText(QStringLiteral("new()"));
        // Opened first, so that staying visible after OK is a real result and not the state of an
        // editor never shown.
        edit.open();
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            // How many messages the refusal brings is left open; each is answered, and the check
            // below asks for at least one.
            answer.setRepeat(true);
            edit.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            QVERIFY(answer.answered() >= 1);
        }
        // Four places must agree after the refusal: the editor with its new text, the saved flag,
        // the column and the item in the scene. The last two still have 'old()' from the insert.
        QVERIFY(!edit.isSaved());
        QVERIFY(edit.isVisible());
        QCOMPARE(edit.codeWidget()->toPlainText(), QStringLiteral("new()"));
        QCOMPARE(codeeditColumn(QStringLiteral("select script from items where id=:id"), foreign),
                 QStringLiteral("old()"));
        QCOMPARE(m_scene->fileItemById(foreign)->script, QStringLiteral("old()"));
    }

    // A new script item goes again when its editor is cancelled before the
    // first save; after a save the item keeps it, and a cancel keeps both.
    void newScriptItem()
    {
        const int first = codeeditInsert(m_page, QStringLiteral("script"), QString(), QStringLiteral("teacher"));
        const int second = codeeditInsert(m_page, QStringLiteral("script"), QString(), QStringLiteral("teacher"));
        loadItemsOnScene(m_scene.get(), m_page);
        QVERIFY(m_scene->fileItemById(first) && m_scene->fileItemById(second));

        // The editor is made with new because it ends its own life in this case. QPointer turns
        // null when that happens, so the test can watch it.
        QPointer<CodeEdit> cancelled = new CodeEdit(nullptr, QString(), CodeEditSource, first, false,
                                                     CodeEditJavaScript, false);
        // Marks the item as one that exists only for this editor. Cancelling then removes it from
        // the scene and from the table.
        cancelled->setNewItem(true);
        cancelled->show();
        cancelled->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
        QVERIFY(!m_scene->fileItemById(first));
        QCOMPARE(codeeditColumn(QStringLiteral("select id from items where id=:id"), first), QStringLiteral("<none>"));
        // The editor may be deleted only once events are processed, so the check waits for it.
        QTRY_VERIFY(!cancelled);

        QPointer<CodeEdit> kept = new CodeEdit(nullptr, QString(), CodeEditSource, second, false,
                                                CodeEditJavaScript, false);
        kept->setNewItem(true);
        kept->show();
        kept->codeWidget()->setPlainText(QStringLiteral("q.hide(1);"));
        kept->findChild<QPushButton *>(QStringLiteral("butSave"))->click();
        // The first save clears the mark. From here on the item has content of its own, and
        // cancelling must no longer delete it.
        QVERIFY(!kept->isNewItem());
        auto *item = dynamic_cast<ScriptItem *>(m_scene->fileItemById(second));
        QVERIFY(item);
        // The item remembers its editor after the save. That is why the cancel below merely closes
        // it and leaves the object alive.
        QCOMPARE(item->scriptEditor(), static_cast<QWidget *>(kept.data()));
        kept->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
        // Gives anything the cancel left pending a chance to run before the editor is checked to
        // be still there.
        QCoreApplication::processEvents();
        QVERIFY(kept);
        QVERIFY(m_scene->fileItemById(second));
        QCOMPARE(codeeditColumn(QStringLiteral("select src from items where id=:id"), second),
                 QStringLiteral("q.hide(1);"));
        // The item deletes the editor it keeps.
        delete item->graphicsItem();
        // With its item gone, the kept editor must be gone as well; QPointer has become null.
        QVERIFY(!kept);
    }

    // "Ukázat ID": the tips of all items, hidden ones built for the time of
    // the message; "Jen viditelné" paints them until reset; "Vložit ID" puts
    // the id in, selected.
    void idsOnThePage()
    {
        const int shown = codeeditInsert(m_page, QStringLiteral("rect"), QString(), QStringLiteral("teacher"));
        // The last argument marks the item as hidden, so the loader leaves it out of the scene.
        const int hidden = codeeditInsert(m_page, QStringLiteral("rect"), QString(), QStringLiteral("teacher"), 1);
        loadItemsOnScene(m_scene.get(), m_page);
        QVERIFY(m_scene->fileItemById(shown));
        QVERIFY(!m_scene->fileItemById(hidden));
        CodeEdit edit(nullptr, QStringLiteral("q.hide();"), CodeEditSource, -1, false, CodeEditJavaScript, false);
        auto *idsButton = edit.findChild<QToolButton *>(QStringLiteral("butShowIds"));
        QVERIFY(idsButton);
        // The hidden item and the overlay exist only while the message is open. The lambda records
        // them at that moment, and they are compared after the click has returned.
        bool hiddenBuilt = false;
        int overlay = -1;
        ModalAnswerer answer([&](QWidget *modal) {
            hiddenBuilt = m_scene->fileItemById(hidden) && m_scene->fileItemById(hidden)->graphicsItem()->isVisible();
            overlay = m_scene->toolTipOverlay();
            // Called last, because it closes the message and so ends the state that was to be
            // recorded.
            zt::test::clickButton(QMessageBox::Ok)(modal);
        });
        idsButton->click();
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Stiskněte OK pro skrytí tooltipů.")});
        QVERIFY(hiddenBuilt);
        QCOMPARE(overlay, 1);
        // The item built for the message has to leave the scene again, or a hidden item would stay
        // visible on the page.
        QVERIFY(!m_scene->fileItemById(hidden));
        QCOMPARE(m_scene->toolTipOverlay(), 0);
        QVERIFY(!idsButton->isChecked());
        QCOMPARE(edit.state(), 0);

        QAction *visibleOnly = edit.findChild<QAction *>(QStringLiteral("actionIdsVisibleOnly"));
        visibleOnly->trigger();
        QCOMPARE(m_scene->toolTipOverlay(), 1);
        // State 3 is that of the lasting overlay. No message is involved here, so the button stays
        // checked to show that the tips are on.
        QCOMPARE(edit.state(), 3);
        QVERIFY(idsButton->isChecked());
        // Escape ends the overlay as it ends a search, and resets both the action and the button.
        QTest::keyClick(edit.codeWidget(), Qt::Key_Escape);
        QCOMPARE(m_scene->toolTipOverlay(), 0);
        QCOMPARE(edit.state(), 0);
        QVERIFY(!visibleOnly->isChecked());
        QVERIFY(!idsButton->isChecked());

        // "q.hide(" has 7 characters, so the cursor stands between the brackets.
        codeeditMoveTo(edit, 7);
        // The slot is called as if an item had been picked on the page. The inserted id stays
        // selected, so another pick or typing would replace it.
        edit.slot_idPicked(QString::number(shown));
        QCOMPARE(edit.codeWidget()->toPlainText(), QStringLiteral("q.hide(%1);").arg(shown));
        QCOMPARE(codeeditSelected(edit), QString::number(shown));
    }

    // The overlay writes each visible item's id in a box over its centre.
    void overlayPaintsIds()
    {
        const int id = codeeditInsert(m_page, QStringLiteral("rect"), QString(), QStringLiteral("teacher"));
        loadItemsOnScene(m_scene.get(), m_page);
        GraphicsFileItem *item = m_scene->fileItemById(id);
        QVERIFY(item);
        // The box text begins with the id. Only the start is compared, so more may follow it.
        QVERIFY(ScrivoScene::toolTipBoxText(item).startsWith(QString::number(id)));
        // Source and target rectangles are equal, so a pixel in the picture has the same
        // coordinates as the point in the scene. The 100 by 100 area covers the item, which lies
        // from 10 to 42.
        const auto render = [this] {
            QImage image(100, 100, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            m_scene->render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
            return image;
        };
        // Drawn before the overlay is switched on, as the picture that the later ones are compared
        // with.
        const QImage plain = render();
        m_scene->setToolTipOverlay(1);
        const QImage withTips = render();
        m_scene->setToolTipOverlay(0);
        // The box lies over the item's centre (26, 26): yellow there now.
        const QColor box = withTips.pixelColor(23, 20);
        // Yellow is tested by ranges, strong red and green with weak blue, because the box need
        // not be painted in one exact colour.
        QVERIFY2(box.red() > 150 && box.green() > 150 && box.blue() < 120, qPrintable(box.name()));
        QVERIFY(plain.pixelColor(23, 20) != box);

        // The selected items' mode: no box while the item is not selected.
        m_scene->setToolTipOverlay(2);
        // Mode 2 with nothing selected must give the same pixel as no overlay at all.
        QCOMPARE(render().pixelColor(23, 20), plain.pixelColor(23, 20));
        // Selecting the item is all that changes, and the next drawing has the box at the same
        // point.
        item->graphicsItem()->setSelected(true);
        const QColor selected = render().pixelColor(23, 20);
        QVERIFY2(selected.red() > 150 && selected.green() > 150 && selected.blue() < 120, qPrintable(selected.name()));
        m_scene->setToolTipOverlay(0);
    }
};

ZT_TEST_MAIN(TestCodeEdit)
#include "tst_codeedit.moc"
