// The fill-in game's configurator at work: the selection analysis that
// "Nastavit" and "Odstranit" act on, the gaps made, set again and removed, the
// text tabs, the kind of game, and "Odpovědi" in both modes with the answers
// it refuses.

#include "document/scrivofile.h"
#include "games/fillin/game6dialog.h"
#include "games/fillin/game6dialoganswers.h"
#include "support/testenv.h"
#include "configfiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

using zt::Game6Answer;
using zt::Game6Dialog;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using configfiles::boxRecorder;

namespace {

// A dialog whose first text is read from the file's content of one text.
std::unique_ptr<Game6Dialog> dialogWithText(const QString &content)
{
    const QDir folder(TestEnv::freshDir(QStringLiteral("text")));
    configfiles::writeFile(folder.filePath(QStringLiteral("game6_config.xml")),
                           (QStringLiteral("<game><text>") + content + QStringLiteral("</text></game>")).toUtf8());
    std::unique_ptr<Game6Dialog> dialog(new Game6Dialog(folder, nullptr));
    dialog->loadConfig();
    return dialog;
}

void select(QTextEdit *editor, int from, int to)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

QStringList gapsOf(QTextEdit *editor)
{
    QStringList gaps;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                gaps << it.fragment().text() + QLatin1Char('@') + it.fragment().charFormat().anchorHref();
    return gaps;
}

// Answers "Odpovědi" with the words added (the first checked), or cancels.
ModalAnswerer::Answer answersWith(const QStringList &words, QString *mode = nullptr)
{
    return [words, mode](QWidget *modal) {
        auto *dialog = qobject_cast<Game6DialogAnswers *>(modal);
        QVERIFY(dialog);
        if (mode)
            *mode = dialog->mode();
        if (words.isEmpty()) {
            dialog->reject();
            return;
        }
        for (const QString &word : words) {
            dialog->form()->lineEdit->setText(word);
            dialog->form()->btnAdd->click();
        }
        dialog->form()->listWidget->item(0)->setCheckState(Qt::Checked);
        dialog->form()->btnOk->click();
    };
}

} // namespace

class TestGame6Dialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<zt::ScrivoFile> m_document;

private slots:
    void initTestCase()
    {
        zt::DocumentRecord record;
        record.width = 1024;
        record.height = 768;
        m_document.reset(new zt::ScrivoFile(TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/a.zt"), record));
        zt::setCurrentDocument(m_document.get());
    }

    void cleanupTestCase()
    {
        zt::setCurrentDocument(nullptr);
    }

    // "ab <gap cd> ef" with a line break, and what each caret or selection
    // gives: the range, the gap and the text.
    void analysis_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        // Positions: a0 b1 _2 [c3 d4] _5 e6 f7 <br>8 g9 h10
        QTest::newRow("caret at 0") << 0 << 0 << 0 << 0 << -1 << QString();
        QTest::newRow("caret in plain text") << 1 << 1 << 1 << 1 << -1 << QString();
        QTest::newRow("caret in the next word") << 7 << 7 << 7 << 7 << -1 << QString();
        QTest::newRow("caret before the gap") << 3 << 3 << 3 << 5 << 0 << QStringLiteral("cd");
        QTest::newRow("caret inside the gap") << 4 << 4 << 3 << 5 << 0 << QStringLiteral("cd");
        QTest::newRow("caret after the gap") << 5 << 5 << 3 << 5 << 0 << QStringLiteral("cd");
        // Mend: a selection from the gap's end took the gap's text along.
        QTest::newRow("from the gap's end") << 5 << 8 << 6 << 8 << -1 << QStringLiteral("ef");
        QTest::newRow("word trimmed of blanks") << 5 << 9 << 6 << 8 << -1 << QStringLiteral("ef");
        QTest::newRow("word after the line break") << 9 << 11 << 9 << 11 << -1 << QStringLiteral("gh");
        QTest::newRow("from inside the gap on") << 4 << 8 << 3 << 8 << 0 << QStringLiteral("cd ef");
        QTest::newRow("into the gap") << 0 << 4 << 0 << 5 << 0 << QStringLiteral("ab cd");
    }
    void analysis()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, option);
        QFETCH(QString, text);
        auto dialog = dialogWithText(QStringLiteral("ab <option code=\"cd;cd\">cd</option> ef\u2028gh\n"));
        QCOMPARE(dialog->textEditor(0)->document()->blockCount(), 1);
        QCOMPARE(dialog->textEditor(0)->document()->characterAt(8), QChar(QChar::LineSeparator));
        dialog->analyseSelection(from, to);
        QCOMPARE(dialog->selectionStart(), start);
        QCOMPARE(dialog->selectionEnd(), end);
        QCOMPARE(dialog->selectedOption(), option);
        QCOMPARE(dialog->selectedText(), text);
        // The buttons follow the cursor.
        select(dialog->textEditor(0), from, to);
        QCOMPARE(dialog->form()->btnSet->isEnabled(), start < end);
        QCOMPARE(dialog->form()->btnDel->isEnabled(), start < end && option != -1);
    }

    // " slovo " makes the gap "slovo"; Cancel changes nothing but the
    // selection; "Odstranit" turns the gap back into text and keeps its entry.
    void setAndRemove()
    {
        Game6Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("set"))), nullptr);
        QTextEdit *editor = dialog.textEditor(0);
        editor->setPlainText(QStringLiteral("Jedno slovo tu."));
        select(editor, 5, 12);
        {
            ModalAnswerer cancel(answersWith({}));
            dialog.form()->btnSet->click();
        }
        QVERIFY(gapsOf(editor).isEmpty());
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("slovo"));
        QCOMPARE(dialog.options(0).size(), 0);
        select(editor, 5, 12);
        QString mode;
        {
            ModalAnswerer answer(answersWith({QStringLiteral("slovo"), QStringLiteral("slůvko")}, &mode));
            dialog.form()->btnSet->click();
        }
        QCOMPARE(mode, QStringLiteral("select"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("Jedno slovo tu."));
        QCOMPARE(gapsOf(editor), QStringList{QStringLiteral("slovo@0")});
        QCOMPARE(dialog.options(0).size(), 1);
        QCOMPARE(dialog.options(0).at(0).answers.size(), 2);
        QVERIFY(dialog.textXml(0).contains(QStringLiteral("<option code=\"slovo;slovo|slůvko\">slovo</option>")));

        select(editor, 8, 8);
        QVERIFY(dialog.form()->btnDel->isEnabled());
        dialog.form()->btnDel->click();
        QVERIFY(gapsOf(editor).isEmpty());
        QCOMPARE(editor->toPlainText(), QStringLiteral("Jedno slovo tu."));
        QCOMPARE(dialog.options(0).size(), 1);
        QCOMPARE(dialog.textXml(0), QStringLiteral("Jedno slovo tu.\n"));
    }

    // A selection from inside a gap to two words after it is widened to the
    // gap's start and sets that gap: cancelled, only the selection is
    // widened; confirmed, the gap's own text takes the whole range.
    void widenedSelectionSetsTheGap()
    {
        auto dialog = dialogWithText(QStringLiteral("a <option code=\"bc;bc|x\">bc</option> de fg\n"));
        QTextEdit *editor = dialog->textEditor(0);
        select(editor, 3, 10);
        {
            ModalAnswerer cancel(answersWith({}));
            dialog->form()->btnSet->click();
        }
        QCOMPARE(editor->toPlainText(), QStringLiteral("a bc de fg"));
        QCOMPARE(editor->textCursor().selectionStart(), 2);
        QCOMPARE(editor->textCursor().selectionEnd(), 10);
        QCOMPARE(dialog->options(0).at(0).answers.size(), 2);

        select(editor, 3, 10);
        QList<Game6Answer> shown;
        ModalAnswerer answer([&shown](QWidget *modal) {
            auto *answers = qobject_cast<Game6DialogAnswers *>(modal);
            QVERIFY(answers);
            shown = answers->answers();
            answers->form()->listWidget->item(1)->setCheckState(Qt::Checked);
            answers->form()->btnOk->click();
        });
        dialog->form()->btnSet->click();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(editor->toPlainText(), QStringLiteral("a bc"));
        QCOMPARE(gapsOf(editor), QStringList{QStringLiteral("bc@0")});
        QCOMPARE(dialog->options(0).size(), 1);
        QCOMPARE(dialog->textXml(0), QStringLiteral("a <option code=\"bc|x;bc|x\">bc</option>\n"));
    }

    // Tabs "1", "2", "3"; closing "2" renumbers; closing all leaves no current
    // text (mend: Set, Delete and the cursor slot indexed an empty list) and
    // writes no text.
    void tabs()
    {
        Game6Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("tabs"))), nullptr);
        QTabWidget *tabs = dialog.form()->twLevels;
        dialog.tabAdd();
        dialog.tabAdd();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(2), QStringLiteral("3"));
        QCOMPARE(tabs->currentIndex(), 0);
        dialog.textEditor(2)->setPlainText(QStringLiteral("třetí"));
        dialog.tabClose(1);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("2"));
        QCOMPARE(dialog.textEditor(1)->toPlainText(), QStringLiteral("třetí"));
        tabs->setCurrentIndex(1);
        QCOMPARE(dialog.currentText(), 1);
        dialog.tabClose(1);
        dialog.tabClose(0);
        QCOMPARE(dialog.textCount(), 0);
        QCOMPARE(dialog.currentText(), -1);
        dialog.form()->btnSet->click();
        dialog.form()->btnDel->click();
        dialog.analyseSelection(0, 0);
        QVERIFY(!dialog.configXml().contains(QStringLiteral("<text>")));
        dialog.tabAdd();
        QCOMPARE(tabs->tabText(0), QStringLiteral("1"));
        QCOMPARE(dialog.currentText(), 0);

        // The "+" adds its new text behind the one shown: the text in front,
        // the current text and the focus stay.
        dialog.show();
        dialog.textEditor(0)->setFocus();
        auto *plus = tabs->findChild<QToolButton *>(QStringLiteral("btnTabAdd"));
        QVERIFY(plus);
        plus->click();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("2"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(dialog.currentText(), 0);
        QCOMPARE(dialog.focusWidget(), dialog.textEditor(0));
    }

    // "Oprava" enables "Škrtání interpunkce" and opens "Odpovědi" in its
    // corrections mode.
    void kindOfGame()
    {
        Game6Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("kind"))), nullptr);
        QVERIFY(dialog.form()->rbSelect->isChecked());
        QVERIFY(dialog.form()->cbPunCross->isEnabled());
        dialog.form()->rbFix->setChecked(true);
        QVERIFY(dialog.form()->cbPunCross->isEnabled());
        dialog.form()->rbSelect->setChecked(true);
        QVERIFY(!dialog.form()->cbPunCross->isEnabled());
        dialog.form()->rbFix->setChecked(true);
        QVERIFY(dialog.form()->cbPunCross->isEnabled());
        QTextEdit *editor = dialog.textEditor(0);
        editor->setPlainText(QStringLiteral("Pes bjel."));
        select(editor, 4, 8);
        QString mode;
        ModalAnswerer answer([&mode](QWidget *modal) {
            auto *answers = qobject_cast<Game6DialogAnswers *>(modal);
            QVERIFY(answers);
            mode = answers->mode();
            answers->form()->lineEdit->setText(QStringLiteral("běžel"));
            answers->form()->btnOk->click();
        });
        dialog.form()->btnSet->click();
        QCOMPARE(mode, QStringLiteral("fix"));
        QCOMPARE(dialog.textXml(0), QStringLiteral("Pes <option code=\"běžel;běžel\">bjel</option>.\n"));
    }

    // "Odpovědi" in fill-in mode: the list, "Přidat" and "Smazat", 400 x 300;
    // rows added unchecked, blanks only add nothing, repeats kept.
    void answersSelectMode()
    {
        Game6DialogAnswers dialog({{QStringLiteral("pes"), true}}, nullptr);
        QCOMPARE(dialog.objectName(), QStringLiteral("Game6DialogAnswers"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Odpovědi"));
        QCOMPARE(dialog.size(), QSize(400, 300));
        dialog.setMode(QStringLiteral("select"));
        dialog.show();
        auto *form = dialog.form();
        QVERIFY(form->listWidget->isVisible());
        QVERIFY(form->btnAdd->isVisible());
        QVERIFY(form->btnDelete->isVisible());
        QVERIFY(!form->lbCorrect->isVisible());
        QCOMPARE(dialog.height(), 300);
        form->lineEdit->setText(QStringLiteral("   "));
        form->btnAdd->click();
        QCOMPARE(form->listWidget->count(), 1);
        for (const QString &word : {QStringLiteral(" kočka"), QStringLiteral(" kočka")}) {
            form->lineEdit->setText(word);
            form->btnAdd->click();
        }
        QCOMPARE(form->lineEdit->text(), QString());
        form->listWidget->setCurrentRow(0);
        form->btnDelete->click();
        const QList<Game6Answer> answers = dialog.answers();
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers.at(0).text, QStringLiteral(" kočka"));
        QVERIFY(!answers.at(0).correct && !answers.at(1).correct);
    }

    // "Odpovědi" in corrections mode: one field "Správně:" with the gap's
    // correction, 64 high, one right answer (also an empty one).
    void answersFixMode()
    {
        Game6DialogAnswers dialog({{QStringLiteral("byl"), true}}, nullptr);
        dialog.setMode(QStringLiteral("fix"));
        // Asked for before the window's layout holds it to its least height.
        QCOMPARE(dialog.size(), QSize(400, 64));
        dialog.show();
        auto *form = dialog.form();
        QVERIFY(!form->listWidget->isVisible());
        QVERIFY(!form->btnAdd->isVisible());
        QVERIFY(form->lbCorrect->isVisible());
        QVERIFY(form->btnDelete->isVisible());
        QCOMPARE(form->lbCorrect->text(), QStringLiteral("Správně:"));
        QCOMPARE(form->lineEdit->text(), QStringLiteral("byl"));
        form->lineEdit->setText(QStringLiteral("bil"));
        QCOMPARE(dialog.answers().size(), 1);
        QCOMPARE(dialog.answers().at(0).text, QStringLiteral("bil"));
        QVERIFY(dialog.answers().at(0).correct);
        form->lineEdit->clear();
        QCOMPARE(dialog.answers().at(0).text, QString());
        QVERIFY(dialog.answers().at(0).correct);
    }

    // Mend: "|" and ";" are refused on "Přidat", on an edit in place and as
    // the correction, with a message; the file has no escape for them.
    void separatorsRefused()
    {
        Game6DialogAnswers dialog({{QStringLiteral("pes"), true}}, nullptr);
        dialog.setMode(QStringLiteral("select"));
        dialog.show();
        auto *form = dialog.form();
        {
            auto boxes = boxRecorder();
            form->lineEdit->setText(QStringLiteral("a|b"));
            form->btnAdd->click();
            QCOMPARE(boxes->answered(), 1);
            QCOMPARE(form->listWidget->count(), 1);
            QCOMPARE(form->lineEdit->text(), QStringLiteral("a|b"));
            form->listWidget->item(0)->setText(QStringLiteral("pes;kočka"));
            QCOMPARE(boxes->answered(), 2);
        }
        QCOMPARE(form->listWidget->item(0)->text(), QStringLiteral("pes"));
        QCOMPARE(form->listWidget->item(0)->checkState(), Qt::Checked);
        form->listWidget->item(0)->setText(QStringLiteral("psík"));
        QCOMPARE(dialog.answers().at(0).text, QStringLiteral("psík"));
        QVERIFY(dialog.answers().at(0).correct);

        Game6DialogAnswers fix({}, nullptr);
        fix.setMode(QStringLiteral("fix"));
        fix.show();
        auto boxes = boxRecorder();
        fix.form()->lineEdit->setText(QStringLiteral("x;y"));
        fix.form()->btnOk->click();
        QCOMPARE(boxes->answered(), 1);
        QVERIFY(fix.isVisible());
    }

    // The form: every slot reaches its widget, F1 opens the help page.
    void formAndHelp()
    {
        Game6Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("form"))), nullptr);
        QCOMPARE(dialog.objectName(), QStringLiteral("Game6Dialog"));
        QCOMPARE(dialog.form()->tabWidget->count(), 3);
        QCOMPARE(dialog.form()->tabWidget->tabText(2), QStringLiteral("Animace"));
        QCOMPARE(dialog.form()->twLevels->tabPosition(), QTabWidget::West);
        auto *plus = qobject_cast<QToolButton *>(dialog.form()->twLevels->cornerWidget(Qt::TopLeftCorner));
        QVERIFY(plus);
        QCOMPARE(plus->text(), QStringLiteral("+"));
        QCOMPARE(plus->toolTip(), QStringLiteral("Add page"));
        QCOMPARE(dialog.form()->btnSet->text(), QStringLiteral("Nastavit"));
        QCOMPARE(dialog.form()->btnDel->text(), QStringLiteral("Odstranit"));
        QCOMPARE(dialog.form()->btnTextFit->toolTip(), QStringLiteral("Automaticky zarovnat text."));
        QCOMPARE(dialog.form()->btnChoiceBg->styleSheet(), QStringLiteral("background: #00aaff"));
        QVERIFY(dialog.positionSet());
        configfiles::slotsFindTheirObjects(dialog);
        QCOMPARE(configfiles::helpPagesOnF1(dialog), QStringList{QStringLiteral("pages/insgame6cfg.html")});
    }
};

ZT_TEST_MAIN(TestGame6Dialog)
#include "tst_game6dialog.moc"
