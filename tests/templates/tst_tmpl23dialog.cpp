// "Konfigurátor blikajícího textu" and its level editor: the options that
// depend on each other, the level table with its rows and buttons, the
// editor's rows and checks, the modes, and a file that cannot be written.

#include "support/testenv.h"

#include "common/dialogs/helppagehook.h"
#include "common/paths/documentpaths.h"
#include "templates/blink/tmpl23dialog.h"
#include "templates/blink/tmpl23dialogedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>
#include <functional>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

using EditorStep = std::function<void(zt::Tmpl23DialogEdit *, int call)>;

// Answers the level editor through the step (called again each time the
// editor is active anew, after a message over it) and message boxes with the
// button given; the dialogs' own buttons are pressed once the answer returned.
ModalAnswerer::Answer tmpl23dialogAnswer(const EditorStep &step, QMessageBox::StandardButton button,
                                         QStringList *messages)
{
    // The answer is copied into a std::function, so the counter lives in a shared_ptr: every copy
    // then counts on from the same number, and the step sees 0 for the first editor call, 1 for
    // the next.
    auto calls = std::make_shared<int>(0);
    return [step, button, messages, calls](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (messages)
                *messages << box->text();
            // button() gives null when the box does not offer that button; the box is then
            // rejected, so that no message can hold up the test.
            QAbstractButton *b = box->button(button);
            // The click waits for the box's own event loop. With the box as context object, the
            // timer is dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box, b]() {
                if (b)
                    b->click();
                else
                    box->reject();
            });
            return;
        }
        // Tested before the general QDialog branch, which rejects whatever reaches it. The step
        // must not be empty here, as calling an empty std::function throws; tests that pass
        // EditorStep() expect message boxes only.
        if (auto *editor = qobject_cast<zt::Tmpl23DialogEdit *>(modal)) {
            step(editor, (*calls)++);
            return;
        }
        // Other dialogs are closed without being accepted, so they neither block the test nor
        // change its data.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            QTimer::singleShot(0, dialog, &QDialog::reject);
    };
}

// OK is clicked from a zero timer, after the calling step has returned, so whatever the step still
// does to the rows is done before the editor checks them.
void tmpl23dialogPressOk(zt::Tmpl23DialogEdit *editor)
{
    QPushButton *ok = editor->form()->btnOk;
    QTimer::singleShot(0, ok, &QPushButton::click);
}

// Fills the card texts in order and presses OK.
EditorStep tmpl23dialogCards(const QStringList &cards, int correct = -1)
{
    // Texts beyond the editor's rows are ignored, and rows beyond the texts keep what they hold.
    // Called again after a message, it fills in the same texts once more.
    return [cards, correct](zt::Tmpl23DialogEdit *editor, int) {
        const auto &rows = editor->answerRows();
        for (int i = 0; i < cards.size() && i < rows.size(); ++i)
            rows.at(i).card->setText(cards.at(i));
        // The default of -1 marks no card as right.
        if (correct >= 0 && correct < rows.size())
            rows.at(correct).correct->setChecked(true);
        tmpl23dialogPressOk(editor);
    };
}

} // namespace

// Every test gets an empty exercise folder from init(), opens the dialog on it and reaches the
// widgets by object name. Tests that need a level from a file write config() before open(); the
// others add levels through the buttons.
class TestTmpl23Dialog : public QObject {
    Q_OBJECT

    QString m_folder;

    // Must name the folder that open() passes to the dialog relative to the document, or tests
    // would write one file and the dialog use another.
    QString config() const { return m_folder + QStringLiteral("/tmpl23_config.xml"); }

    // The dialog is shown without exec(), so the test goes on at once and drives it directly. The
    // caller owns it, and it goes when the test function ends.
    std::unique_ptr<zt::Tmpl23Dialog> open()
    {
        std::unique_ptr<zt::Tmpl23Dialog> dialog(
            new zt::Tmpl23Dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl23.html")));
        dialog->show();
        return dialog;
    }

    // Searches the whole widget tree by type and object name. Table row widgets carry their row
    // number in the name, so "delete_1" is the button of the second row.
    template <typename T>
    static T *part(QWidget &dialog, const QString &name)
    {
        T *widget = dialog.findChild<T *>(name);
        Q_ASSERT(widget);
        return widget;
    }

    // Adds a level through "Přidat" and its editor.
    static void addLevel(zt::Tmpl23Dialog &dialog, const QStringList &cards)
    {
        // The answerer must stand before the click, because click() returns only after the editor
        // has been answered and closed.
        ModalAnswerer answer(tmpl23dialogAnswer(tmpl23dialogCards(cards), QMessageBox::Ok, nullptr));
        answer.setRepeat(true);
        part<QPushButton>(dialog, QStringLiteral("btnAdd"))->click();
    }

    // Returns an empty array when the file cannot be opened, so a test that expects content fails
    // on its own comparison.
    QByteArray written() const
    {
        QFile file(config());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so no test finds
    // a configuration left by another.
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        // QFile creates no missing directories, so the folder must exist before a test writes its
        // configuration there.
        QVERIFY(QDir().mkpath(m_folder));
    }

    void formAfterSetup()
    {
        auto dialog = open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor blikajícího textu"));
        QCOMPARE(part<QTabWidget>(*dialog, QStringLiteral("tabWidget"))->currentIndex(), 0);
        QVERIFY(part<QRadioButton>(*dialog, QStringLiteral("rbSelect"))->isChecked());
        auto *maxLevels = part<QSpinBox>(*dialog, QStringLiteral("sbMaxLevels"));
        QVERIFY(!maxLevels->isEnabled());
        // The text is compared instead of the value, since a word is shown here in place of a
        // number.
        QCOMPARE(maxLevels->text(), QStringLiteral("Všechny"));
        QCOMPARE(part<QComboBox>(*dialog, QStringLiteral("cbStyle"))->currentText(), QStringLiteral("Dva řádky"));
        QCOMPARE(part<QComboBox>(*dialog, QStringLiteral("cbAlignment"))->currentText(), QStringLiteral("Na střed"));
        QVERIFY(part<QPushButton>(*dialog, QStringLiteral("btnHeader"))->isEnabled());
        // Shown at its size, the spin box holds the whole of "Všechny".
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Layouts give widgets their real size only once the window is shown, hence the wait
        // before this. On failure both widths are printed, in the form "60 < 75".
        QVERIFY2(maxLevels->width() >= maxLevels->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(maxLevels->width()).arg(maxLevels->sizeHint().width())));
    }

    void memoryModeOptions()
    {
        auto dialog = open();
        auto *random = part<QCheckBox>(*dialog, QStringLiteral("cbRandom"));
        auto *combine = part<QCheckBox>(*dialog, QStringLiteral("cbCombine"));
        auto *maxLevels = part<QSpinBox>(*dialog, QStringLiteral("sbMaxLevels"));
        auto *minAnswers = part<QSpinBox>(*dialog, QStringLiteral("sbMinAnswers"));
        // Random order is switched on first so that the change to memory mode has something to
        // undo: the box must clear, while the level limit it enabled stays enabled.
        random->setChecked(true);
        QVERIFY(maxLevels->isEnabled());
        part<QRadioButton>(*dialog, QStringLiteral("rbMemory"))->setChecked(true);
        QVERIFY(!random->isChecked());
        QVERIFY(combine->isChecked());
        // Memory mode sets the level limit to 10 and raises the ceiling of the minimum answers to
        // 10, which is what lets 9 be entered further down.
        QCOMPARE(maxLevels->value(), 10);
        QCOMPARE(minAnswers->maximum(), 10);
        QVERIFY(!combine->isEnabled());
        QVERIFY(!part<QCheckBox>(*dialog, QStringLiteral("cbKeepCards"))->isEnabled());
        QVERIFY(maxLevels->isEnabled());
        // Back to select: at most four answers, the levels kept.
        minAnswers->setValue(9);
        part<QRadioButton>(*dialog, QStringLiteral("rbSelect"))->setChecked(true);
        // Lowering a spin box's maximum pulls its value down too, so the 9 entered in memory mode
        // becomes 4.
        QCOMPARE(minAnswers->maximum(), 4);
        QCOMPARE(minAnswers->value(), 4);
        QCOMPARE(maxLevels->value(), 10);
        QVERIFY(combine->isEnabled());
        // Keeping the card order leaves the minimum alone.
        part<QCheckBox>(*dialog, QStringLiteral("cbKeepCards"))->setChecked(true);
        QVERIFY(!minAnswers->isEnabled());
    }

    // Qt Test finds this by the _data suffix and runs alignmentFollowsTheStyle() once for each
    // row. The names are the values alignName() must return, in the order of the texts.
    void alignmentFollowsTheStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one under the other") << 0 << QStringList{"Vlevo", "Na střed", "Vpravo"}
                                             << QStringList{"left", "center", "right"};
        QTest::newRow("side by side") << 1 << QStringList{"Nahoru", "Na střed", "Dolů"}
                                      << QStringList{"top", "center", "bottom"};
    }

    void alignmentFollowsTheStyle()
    {
        QFETCH(int, style);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, names);
        auto dialog = open();
        auto *styles = part<QComboBox>(*dialog, QStringLiteral("cbStyle"));
        auto *alignment = part<QComboBox>(*dialog, QStringLiteral("cbAlignment"));
        // The last entry is chosen first, so that index 0 after the change of style shows a reset
        // and not a leftover; the dialog opens on "Na střed", which is index 1.
        alignment->setCurrentIndex(2);
        styles->setCurrentIndex(style);
        QStringList shown;
        for (int i = 0; i < alignment->count(); ++i)
            shown << alignment->itemText(i);
        QCOMPARE(shown, texts);
        QCOMPARE(alignment->currentIndex(), 0);
        // The same index means different things by style: 0 is "left" in the first row and "top"
        // in the second, while 1 is "center" in both.
        for (int i = 0; i < 3; ++i) {
            alignment->setCurrentIndex(i);
            QCOMPARE(dialog->alignName(), names.at(i));
        }
    }

    // A new level opens with four rows (one when answers are combined); OK
    // with no card text says so and stays open; empty rows are dropped.
    void newLevel()
    {
        auto dialog = open();
        QStringList messages;
        // A failing QCOMPARE returns only from the function it stands in, here the lambda. What
        // the editor shows is therefore collected in lists and compared once the click has
        // returned.
        QList<int> rowCounts;
        QList<bool> firstShown, firstTitleShown;
        const EditorStep step = [&](zt::Tmpl23DialogEdit *editor, int call) {
            if (call == 0) {
                rowCounts << editor->answerRows().size();
                // isHidden() tells whether the widget itself was hidden, whatever the state of its
                // parents, which isVisible() would mix in.
                firstShown << !editor->answerRows().first().first->isHidden();
                firstTitleShown << !editor->form()->label_3->isHidden();
                // A flashed text alone does not fill a row: the card beside it is empty, so OK
                // must still bring the message.
                editor->answerRows().at(1).blink->setText(QStringLiteral("bez karty"));
                tmpl23dialogPressOk(editor);
                return;
            }
            QVERIFY(editor->isVisible());
            editor->answerRows().at(2).card->setText(QStringLiteral("pes"));
            editor->answerRows().at(2).blink->setText(QStringLiteral("PES"));
            tmpl23dialogPressOk(editor);
        };
        {
            ModalAnswerer answer(tmpl23dialogAnswer(step, QMessageBox::Ok, &messages));
            // Three answers are needed for one click: the editor, the message over it, and the
            // editor again, which is the step's call 1.
            answer.setRepeat(true);
            part<QPushButton>(*dialog, QStringLiteral("btnAdd"))->click();
        }
        QCOMPARE(rowCounts, QList<int>{4});
        QCOMPARE(firstShown, QList<bool>{false});
        // The form's column titles stay; only the rows' boxes are hidden.
        QCOMPARE(firstTitleShown, QList<bool>{true});
        QCOMPARE(messages, QStringList{QStringLiteral("Vyplňte alespoň jednu možnost.")});
        QCOMPARE(dialog->levelList().size(), 1);
        // Only row 2 has a card. Rows 0, 1 and 3 are dropped, row 1 despite its flashed text, so
        // "pes" moves up to item 0.
        QCOMPARE(dialog->levelList().at(0).items.size(), 1);
        QCOMPARE(dialog->levelList().at(0).items.at(0).src, QStringLiteral("pes"));
        QCOMPARE(dialog->levelList().at(0).items.at(0).hint, QStringLiteral("PES"));

        // The second half repeats the opening with combined answers, where the editor starts with
        // a single row and shows the box for the first place.
        part<QCheckBox>(*dialog, QStringLiteral("cbCombine"))->setChecked(true);
        rowCounts.clear();
        firstShown.clear();
        firstTitleShown.clear();
        const EditorStep cancel = [&](zt::Tmpl23DialogEdit *editor, int) {
            rowCounts << editor->answerRows().size();
            firstShown << !editor->answerRows().first().first->isHidden();
            firstTitleShown << !editor->form()->label_3->isHidden();
            QTimer::singleShot(0, editor->form()->btnCancel, &QPushButton::click);
        };
        {
            ModalAnswerer answer(tmpl23dialogAnswer(cancel, QMessageBox::Ok, nullptr));
            part<QPushButton>(*dialog, QStringLiteral("btnAdd"))->click();
        }
        QCOMPARE(rowCounts, QList<int>{1});
        QCOMPARE(firstShown, QList<bool>{true});
        QCOMPARE(firstTitleShown, QList<bool>{true});
        // A cancelled new level is not kept.
        QCOMPARE(dialog->levelList().size(), 1);
        // The list and the table model are checked separately, as a cancelled level must leave no
        // trace in either.
        QCOMPARE(dialog->levelModel()->rowCount(), 1);
    }

    // The editor on a level: the later of two cards marked right wins, and in
    // memory mode no card is right.
    void rightCards()
    {
        QFile file(config());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Both a and b are marked right and c has no mark at all. The file must be closed before
        // open() so that the dialog finds the whole text.
        file.write("<game mode=\"select\"><choices><choice type=\"text\"><item src=\"a\" correct=\"true\"/>"
                   "<item src=\"b\" correct=\"true\"/><item src=\"c\"/></choice></choices></game>");
        file.close();
        auto dialog = open();
        QList<bool> blinkEnabled;
        const EditorStep step = [&](zt::Tmpl23DialogEdit *editor, int) {
            for (const zt::Tmpl23AnswerRow &row : editor->answerRows())
                blinkEnabled << row.blink->isEnabled();
            tmpl23dialogPressOk(editor);
        };
        {
            ModalAnswerer answer(tmpl23dialogAnswer(step, QMessageBox::Ok, nullptr));
            QVERIFY(dialog->rowEdit(0));
        }
        // Only the right card's flashed text can be typed.
        QCOMPARE(blinkEnabled, (QList<bool>{false, true, false, false}));
        QList<bool> correct;
        for (const zt::Tmpl23Item &item : dialog->levelList().at(0).items)
            correct << item.correct;
        // Back to three items, since the empty fourth row was dropped on OK.
        QCOMPARE(correct, (QList<bool>{false, true, false}));

        part<QRadioButton>(*dialog, QStringLiteral("rbMemory"))->setChecked(true);
        QList<bool> radiosShown;
        const EditorStep memory = [&](zt::Tmpl23DialogEdit *editor, int) {
            for (const zt::Tmpl23AnswerRow &row : editor->answerRows())
                radiosShown << !row.correct->isHidden();
            // With no card marked, the editor's random choice is the one selected.
            QVERIFY(editor->form()->rbRandom->isChecked());
            tmpl23dialogPressOk(editor);
        };
        {
            ModalAnswerer answer(tmpl23dialogAnswer(memory, QMessageBox::Ok, nullptr));
            QVERIFY(dialog->rowEdit(0));
        }
        QVERIFY(!radiosShown.contains(true));
        part<QPushButton>(*dialog, QStringLiteral("btnOk"))->click();
        const QByteArray text = written();
        // All three cards are written with an explicit false, including b, which was right before.
        // The count also catches an empty or missing file, which the check after it alone would
        // let pass.
        QCOMPARE(text.count("correct=\"false\""), 3);
        QVERIFY(!text.contains("correct=\"true\""));
    }

    // With answers not combined the "První" column is hidden, and every card
    // keeps what it had: a card barred from coming first stays barred.
    void firstPlaceKeptWhenHidden()
    {
        QFile file(config());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file states the ban and the item the permission, so not_first="true" is read as
        // mayBeFirst being false.
        file.write("<game mode=\"select\"><choices><choice type=\"text\"><item src=\"a\" not_first=\"true\"/>"
                   "<item src=\"b\"/></choice></choices></game>");
        file.close();
        auto dialog = open();
        {
            // The step only presses OK, so any change in the items would come from the editor's
            // own reading and writing of its rows.
            ModalAnswerer answer(tmpl23dialogAnswer([](zt::Tmpl23DialogEdit *editor, int) { tmpl23dialogPressOk(editor); },
                                                    QMessageBox::Ok, nullptr));
            QVERIFY(dialog->rowEdit(0));
        }
        QVERIFY(!dialog->levelList().at(0).items.at(0).mayBeFirst);
        QVERIFY(dialog->levelList().at(0).items.at(1).mayBeFirst);
    }

    void levelTable()
    {
        auto dialog = open();
        zt::Tmpl23DialogModel *model = dialog->levelModel();
        QStringList headers;
        for (int column = 0; column < model->columnCount(); ++column)
            headers << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{QString(), QStringLiteral("ID"), QStringLiteral("Náhled"), QString()}));
        addLevel(*dialog, {QStringLiteral("kočka"), QStringLiteral("pes")});
        addLevel(*dialog, {QStringLiteral("myš")});
        QCOMPARE(model->rowCount(), 2);
        // The ID is the row number counted from 0, and the preview joins the card texts with "; ".
        QCOMPARE(model->data(model->index(0, 1)).toInt(), 0);
        QCOMPARE(model->data(model->index(1, 1)).toInt(), 1);
        QCOMPARE(model->data(model->index(0, 2)).toString(), QStringLiteral("kočka; pes"));
        QCOMPARE(model->data(model->index(1, 2)).toString(), QStringLiteral("myš"));
        QCOMPARE(model->data(model->index(1, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(model->data(model->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(part<QPushButton>(*dialog, QStringLiteral("answers_1"))->text(), QStringLiteral("Odpovědi"));
        QCOMPARE(part<QToolButton>(*dialog, QStringLiteral("delete_1"))->text(), QStringLiteral("\u00d7"));
    }

    // Deleting the middle of three levels: two rows stay, and row 1 now edits
    // the former third level. No deletes nothing.
    void deleteMiddleLevel()
    {
        // The levels are a, b, c, and each carries its own letter, so every later check can tell
        // which one stands in a row.
        auto dialog = open();
        addLevel(*dialog, {QStringLiteral("a")});
        addLevel(*dialog, {QStringLiteral("b")});
        addLevel(*dialog, {QStringLiteral("c")});
        QTableView *table = dialog->levelTable();
        QStringList messages;
        {
            ModalAnswerer answer(tmpl23dialogAnswer(EditorStep(), QMessageBox::No, &messages));
            // The question is answered with No first, to show that the list keeps its three levels
            // until the deletion is confirmed. No editor opens on this path, so an empty step will
            // do.
            part<QToolButton>(*dialog, QStringLiteral("delete_1"))->click();
        }
        QCOMPARE(messages, QStringList{QStringLiteral("Opravdu smazat?")});
        QCOMPARE(dialog->levelList().size(), 3);
        {
            ModalAnswerer answer(tmpl23dialogAnswer(EditorStep(), QMessageBox::Yes, nullptr));
            part<QToolButton>(*dialog, QStringLiteral("delete_1"))->click();
        }
        QCOMPARE(dialog->levelList().size(), 2);
        QCOMPARE(dialog->levelList().at(1).items.at(0).src, QStringLiteral("c"));
        // The list is now a, c. The table hides its last row instead of the deleted one, and the
        // remaining rows show the levels by their new positions: row 1 is c.
        QCOMPARE(dialog->levelModel()->shownRows, 2);
        QVERIFY(!table->isRowHidden(1));
        QVERIFY(table->isRowHidden(2));
        QCOMPARE(dialog->levelModel()->data(dialog->levelModel()->index(1, 2)).toString(), QStringLiteral("c"));
        QString edited;
        {
            // Reading "c" shows that the button of row 1 opens the level now at index 1; writing
            // "c2" shows that the result goes back to the same place.
            const EditorStep step = [&](zt::Tmpl23DialogEdit *editor, int) {
                edited = editor->answerRows().at(0).card->text();
                editor->answerRows().at(0).card->setText(QStringLiteral("c2"));
                tmpl23dialogPressOk(editor);
            };
            ModalAnswerer answer(tmpl23dialogAnswer(step, QMessageBox::Ok, nullptr));
            part<QPushButton>(*dialog, QStringLiteral("answers_1"))->click();
        }
        QCOMPARE(edited, QStringLiteral("c"));
        QCOMPARE(dialog->levelList().at(1).items.at(0).src, QStringLiteral("c2"));
        // A hidden row's button does nothing.
        {
            ModalAnswerer answer(tmpl23dialogAnswer(EditorStep(), QMessageBox::Yes, nullptr));
            // The button of the hidden row still exists and click() works on hidden buttons, only
            // disabled ones ignore it. With two levels left, index 2 has none, so not even the
            // question may appear.
            part<QToolButton>(*dialog, QStringLiteral("delete_2"))->click();
            QCOMPARE(answer.answered(), 0);
        }
        // A new level takes the hidden row again.
        addLevel(*dialog, {QStringLiteral("d")});
        // The third level uses row 2 again, so the model is back at three rows and no fourth one
        // appears.
        QCOMPARE(dialog->levelModel()->rowCount(), 3);
        QVERIFY(!table->isRowHidden(2));
        QCOMPARE(dialog->levelList().at(2).items.at(0).src, QStringLiteral("d"));
    }

    // A file that cannot be written is reported and the dialog stays open.
    void failedWriteKeepsTheDialogOpen()
    {
        // A directory is made at the path of the configuration file. Opening a directory for
        // writing fails, so the test needs no change of access rights.
        QVERIFY(QDir().mkpath(config()));
        // Set up before open() and kept for the whole test, since two messages must be answered
        // along the way; the second, at index 1, is the failed write.
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        answer.setRepeat(true);
        auto dialog = open();
        part<QPushButton>(*dialog, QStringLiteral("btnOk"))->click();
        QCOMPARE(answer.titles(), (QStringList{QStringLiteral("Chyba"), QStringLiteral("Zápis konf. souboru")}));
        // The end of the message is the system's reason and differs by platform, so only the
        // beginning with the path and the closing full stop are compared. value(1) gives an empty
        // string if there was no second message.
        QVERIFY2(answer.texts().value(1).startsWith(QStringLiteral("Nelze zapsat soubor ") + config()
                                                     + QStringLiteral(":\n")),
                 qPrintable(answer.texts().value(1)));
        QVERIFY(answer.texts().value(1).endsWith(QLatin1Char('.')));
        QVERIFY(dialog->isVisible());
        // Rejected is also the result a QDialog starts with, so this shows that OK did not accept
        // the dialog.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // The header editor opens from "Záhlaví", which shows the header; its
    // block is written into the file.
    void headerBlock()
    {
        auto dialog = open();
        QStringList titles;
        {
            // The shared answer is not used here because the title of each modal is recorded; one
            // title means that the click opened a single dialog.
            ModalAnswerer answer([&titles](QWidget *modal) {
                titles << modal->windowTitle();
                if (auto *d = qobject_cast<QDialog *>(modal))
                    QTimer::singleShot(0, d, &QDialog::reject);
            });
            part<QPushButton>(*dialog, QStringLiteral("btnHeader"))->click();
        }
        QCOMPARE(titles.size(), 1);
        // The header editor was rejected, yet the box is checked: opening it is enough to show the
        // header.
        QVERIFY(part<QCheckBox>(*dialog, QStringLiteral("cbShowHeader"))->isChecked());
        part<QPushButton>(*dialog, QStringLiteral("btnOk"))->click();
        const QByteArray text = written();
        // indexOf() gives -1 for a missing element, which fails here. A missing graphics element
        // fails the next comparison, as no position is below -1.
        const int headerAt = text.indexOf("<header-widget");
        QVERIFY(headerAt > 0);
        QVERIFY(headerAt < text.indexOf("<graphics "));
        // And read back, it shows the header again.
        auto reread = open();
        QVERIFY(part<QCheckBox>(*reread, QStringLiteral("cbShowHeader"))->isChecked());
    }

    void helpPage()
    {
        QStringList pages;
        // The handler takes the place of the real help display, so F1 only adds the page name to
        // the list.
        zt::setHelpPageHandler([&pages](const QString &page) { pages << page; });
        auto dialog = open();
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        QCOMPARE(pages, QStringList{QStringLiteral("pages/instmpl23cfg.html")});
        // The handler refers to the local list, so it is taken off before the list goes out of
        // scope.
        zt::setHelpPageHandler(nullptr);
    }
};

// The moc file is included after the class because a class with Q_OBJECT declared in a .cpp needs
// its meta-object code in the same source; without it the program does not link.
ZT_TEST_MAIN(TestTmpl23Dialog)
#include "tst_tmpl23dialog.moc"
