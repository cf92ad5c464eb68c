// "Konfigurátor křížovky": the dialog's size and the word table's column
// widths for the next dialog of the run, a new exercise saved at once, a help
// delay out of range written as 3, a word typed into the table with its CH and
// its secret letter, the row buttons (delete after the question, up, down)
// acting on the right records, the letters dialog of a row, the columns that
// share the free width, and opening on a file whose reading stops, which
// "OK" writes over only after asking.

#include "support/testenv.h"

#include "common/dialogs/helppagehook.h"
#include "common/paths/documentpaths.h"
#include "templates/crossword/tmpl12dialog.h"
#include "templates/crossword/tmpl12lettersdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Gives the whole file as raw bytes, so the tests can check line ends and exact attribute text. A
// path that can't be opened gives an empty array, which then fails the contains() checks of the
// caller.
QByteArray tmpl12dialogRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Qt Test runs the slots in the order they are declared, with init() before each one and before
// each data row. The dialog keeps its size and column widths from one instance to the next, so the
// size test has to stay first. The other tests share m_folder and the helpers: open() builds a
// dialog on the exercise folder, the widgets are found by object name, and results are read from
// the dialog's records or from the saved file.
class TestTmpl12Dialog : public QObject {
    Q_OBJECT

    QString m_folder;

    // The configuration the dialog reads and writes. The path is right only after init() has set
    // m_folder.
    QString config() const { return m_folder + QStringLiteral("/tmpl12_sample.xml"); }

    // Finds a child by its object name. The row widgets are named by row number, as in "word_0" or
    // "delete_1", so a name means the widget that holds that row now, not the one that held it
    // before a deletion or a move. A wrong name stops a debug build at the assert.
    template <typename T>
    T *part(QWidget &dialog, const QString &name)
    {
        T *widget = dialog.findChild<T *>(name);
        Q_ASSERT(widget);
        return widget;
    }

    // The path handed over is relative to the document folder that init() made current, so it
    // leads to m_folder. Each call builds a new dialog that reads the configuration as it is on
    // disk at that moment; messages about a bad file come up already during this call.
    std::unique_ptr<zt::Tmpl12Dialog> open()
    {
        return std::unique_ptr<zt::Tmpl12Dialog>(
            new zt::Tmpl12Dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl12.html")));
    }

    // Adds a row at the end and types its word. The number of words before the click is the new
    // row's number: with two words there, the new editor is "word_2". Key clicks alone don't
    // finish an edit, so the signal is emitted by hand; without it a CH would not get its marker.
    void addWord(zt::Tmpl12Dialog &dialog, const QString &typed)
    {
        const int row = dialog.words().size();
        part<QPushButton>(dialog, QStringLiteral("addWordButton"))->click();
        auto *word = part<QLineEdit>(dialog, QStringLiteral("word_%1").arg(row));
        QTest::keyClicks(word, typed);
        emit word->editingFinished();
    }

    // The words as the records hold them, in row order and with the "+" markers that the editors
    // leave out of their text.
    QStringList storedWords(const zt::Tmpl12Dialog &dialog)
    {
        QStringList words;
        for (const zt::Tmpl12WordRow *row : dialog.words())
            words << row->word;
        return words;
    }

private slots:
    // Gives every test and data row its own exercise folder without a configuration, so that the
    // first open() of a test starts a new exercise. Since open() passes a relative path, the
    // current document has to be set before any dialog is built.
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    // First, while nothing of this run was remembered yet.
    void sizeAndColumnsHoldForTheNextDialog()
    {
        {
            // The inner block destroys this dialog before the second one is built, so the second
            // can get its size and widths only from what was remembered.
            auto dialog = open();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor křížovky"));
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            QCOMPARE(dialog->size(), QSize(800, 500));
            QHeaderView *header = dialog->wordTable()->horizontalHeader();
            // Columns 1, 4 and 5 are left out because they share the free width and so depend on
            // the window. The list still has a place for each of the eight columns, so that
            // at(column) picks the right one: column 3 gives 60, column 6 gives 18.
            for (int column : {0, 2, 3, 6, 7})
                QCOMPARE(header->sectionSize(column), (QList<int>{18, 160, 60, 60, 240, 160, 18, 18}).at(column));
            QCOMPARE(dialog->wordTable()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Slovo"));
            QVERIFY(!dialog->wordTable()->model()->headerData(0, Qt::Horizontal).isValid());
            dialog->resize(900, 620);
            // The resize is worked off before the columns are set by hand, so the widths below are
            // set on a table that already has its new size.
            QApplication::processEvents();
            // The user widens the clue column and narrows "Písmena".
            header->resizeSection(4, 300);
            header->resizeSection(3, 75);
        }
        // The next dialog opens in that size, which is not the form's, with
        // the columns as the user left them.
        auto second = open();
        second->show();
        QVERIFY(QTest::qWaitForWindowExposed(second.get()));
        QApplication::processEvents();
        QCOMPARE(second->size(), QSize(900, 620));
        QHeaderView *header = second->wordTable()->horizontalHeader();
        QCOMPARE(header->sectionSize(3), 75);
        QCOMPARE(header->sectionSize(4), 300);
        // Widths outlive the dialog, so the values of the first check are put back for the tests
        // that follow. The window size stays as changed.
        header->resizeSection(3, 60);
        header->resizeSection(4, 240);
    }

    // With no file in the folder the dialog fills in its own defaults, and saving them untouched
    // has to give a complete configuration. The texts are compared as bytes, not parsed, so
    // spaces, attribute order and blank lines count too.
    void newExerciseSavedAtOnce()
    {
        auto dialog = open();
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("bgImg"))->text(), QStringLiteral("bg1.png"));
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("soundSrcOk"))->text(), QStringLiteral("ok.mp3"));
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("soundSrcErr"))->text(), QStringLiteral("err.mp3"));
        auto *delay = part<QComboBox>(*dialog, QStringLiteral("helpDelayCBox"));
        QCOMPARE(delay->currentText(), QStringLiteral("3"));
        // The delay can't be chosen here, yet its value 3 is still written, as the hlp_time check
        // below shows.
        QVERIFY(!delay->isEnabled());
        QCOMPARE(dialog->wordTable()->model()->rowCount(), 0);
        dialog->show();
        part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const QByteArray text = tmpl12dialogRead(config());
        QVERIFY(text.startsWith("<?xml"));
        // Lines end in a bare line feed on every platform; a file written in text mode on Windows
        // would have carriage returns.
        QVERIFY(!text.contains('\r'));
        QVERIFY(text.contains("background=\"bg1.png\" color=\"#ffffff\">"));
        QVERIFY(text.contains(" hlp_time=\"3\" "));
        QVERIFY(text.contains("<sound src=\"ok.mp3\" />"));
        QVERIFY(text.contains("<sound src=\"err.mp3\" />"));
        QVERIFY(text.contains("\n<hint left=\"10\" top=\"100\" width=\"760\" height=\"90\" size=\"20\" "
                              "color=\"#000000\" font=\"Arial\" />\n\n"));
    }

    // One value above the range and one below it.
    void helpDelayOutOfRangeWrittenAsThree_data()
    {
        QTest::addColumn<QByteArray>("delay");
        QTest::newRow("9") << QByteArray("9");
        QTest::newRow("0") << QByteArray("0");
    }

    // A first dialog saves a valid file, and just its hlp_time is exchanged, so the delay is the
    // one thing wrong when the file is read again. The box shows 3 before anything is saved: the
    // value is replaced on reading, and saving then writes what the box holds.
    void helpDelayOutOfRangeWrittenAsThree()
    {
        QFETCH(QByteArray, delay);
        {
            auto dialog = open();
            part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        }
        QByteArray text = tmpl12dialogRead(config());
        text.replace(" hlp_time=\"3\" ", " hlp_time=\"" + delay + "\" ");
        QFile file(config());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        // Closing flushes the buffered text. A dialog opened earlier could read an incomplete
        // file.
        file.close();
        auto dialog = open();
        QCOMPARE(part<QComboBox>(*dialog, QStringLiteral("helpDelayCBox"))->currentText(), QStringLiteral("3"));
        part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        QVERIFY(tmpl12dialogRead(config()).contains(" hlp_time=\"3\" "));
    }

    // Follows one word from the keys to the file and back. Typing stores "CHATA"; finishing the
    // edit marks the CH, giving "+CHATA", and the letter box then lists CH, A, T, A.
    void wordTypedIntoTheTable()
    {
        auto dialog = open();
        dialog->show();
        part<QPushButton>(*dialog, QStringLiteral("addWordButton"))->click();
        auto *order = part<QComboBox>(*dialog, QStringLiteral("order_0"));
        // A row without a word has no letters to choose from, so its box holds the single entry
        // "0".
        QCOMPARE(order->count(), 1);
        QCOMPARE(order->itemText(0), QStringLiteral("0"));
        auto *word = part<QLineEdit>(*dialog, QStringLiteral("word_0"));
        QTest::keyClicks(word, QStringLiteral("chata"));
        QCOMPARE(dialog->words().at(0)->word, QStringLiteral("CHATA"));
        emit word->editingFinished();
        QCOMPARE(dialog->words().at(0)->word, QStringLiteral("+CHATA"));
        QCOMPARE(order->count(), 4);
        QCOMPARE(order->itemText(0), QStringLiteral("CH"));
        QCOMPARE(order->itemText(2), QStringLiteral("T"));
        // Index 2 is T, since CH counts as one letter. The file counts from 1, so the same choice
        // is written as char="3".
        order->setCurrentIndex(2);
        part<QLineEdit>(*dialog, QStringLiteral("text_0"))->setText(QStringLiteral("Malý \"dům\""));
        part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        const QByteArray text = tmpl12dialogRead(config());
        // The quotes of the clue have to be escaped inside the attribute, and the marker is part
        // of the element's text. On a failure the whole file is printed.
        QVERIFY2(text.contains("    <word char=\"3\" txt=\"Malý &quot;dům&quot;\" img=\"\" use_ch=\"true\">+CHATA</word>\n"),
                 text.constData());

        // Opened again: the table as saved.
        auto again = open();
        QCOMPARE(storedWords(*again), QStringList{QStringLiteral("+CHATA")});
        // The record keeps the marker and the editor hides it, so the two differ for the same row.
        QCOMPARE(part<QLineEdit>(*again, QStringLiteral("word_0"))->text(), QStringLiteral("CHATA"));
        QCOMPARE(part<QComboBox>(*again, QStringLiteral("order_0"))->currentText(), QStringLiteral("T"));
        QCOMPARE(part<QLineEdit>(*again, QStringLiteral("text_0"))->text(), QStringLiteral("Malý \"dům\""));
    }

    // The buttons find their record through the row number their widget carries. A deletion or a
    // move therefore has to leave widgets and records in step, or a button would act on another
    // word.
    void rowButtons()
    {
        auto dialog = open();
        dialog->show();
        addWord(*dialog, QStringLiteral("pes"));
        addWord(*dialog, QStringLiteral("kos"));
        addWord(*dialog, QStringLiteral("les"));
        dialog->words().at(1)->clueText = QStringLiteral("Pták");

        {
            // No: nothing goes.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            part<QToolButton>(*dialog, QStringLiteral("delete_1"))->click();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Opravdu smazat?")});
            QCOMPARE(storedWords(*dialog), (QStringList{"PES", "KOS", "LES"}));
        }
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            part<QToolButton>(*dialog, QStringLiteral("delete_1"))->click();
            // The title ends in a soft hyphen. It is mostly invisible on screen but counts in the
            // comparison.
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Smazání\u00ad")});
        }
        // Works off what the deletion left in the event queue, so the checks below see the settled
        // table.
        QApplication::processEvents();
        QCOMPARE(storedWords(*dialog), (QStringList{"PES", "LES"}));
        QCOMPARE(dialog->wordTable()->model()->rowCount(), 2);
        // The rows' widgets carry their new numbers and edit their own records.
        QTableView *table = dialog->wordTable();
        for (int row = 0; row < 2; ++row) {
            // LES was row 2 and is row 1 now. Its widgets have to carry 1, as a leftover 2 would
            // point past the end of the two records.
            for (int column : {0, 1, 3, 6, 7}) {
                QWidget *cell = table->indexWidget(table->model()->index(row, column));
                QVERIFY(cell);
                QCOMPARE(cell->property("tmpl12").toInt(), row);
            }
        }
        auto *les = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(1, 1)));
        QCOMPARE(les->text(), QStringLiteral("LES"));
        // Setting the text is enough to change the record; no finished edit is needed. That PES
        // stays as it was shows that the editor writes to its own row.
        les->setText(QStringLiteral("LESY"));
        QCOMPARE(storedWords(*dialog), (QStringList{"PES", "LESY"}));

        // Up from the first row and down from the last do nothing.
        part<QToolButton>(*dialog, QStringLiteral("up_0"))->click();
        part<QToolButton>(*dialog, QStringLiteral("down_1"))->click();
        QCOMPARE(storedWords(*dialog), (QStringList{"PES", "LESY"}));
        // Set in the record alone, without telling the box. Index 2 of LESY is S, so the S found
        // in row 0 after the move shows that the choice travels with its record and that the cell
        // shows the record's value.
        dialog->words().at(1)->secretIndex = 2;
        QTest::mouseClick(qobject_cast<QToolButton *>(table->indexWidget(table->model()->index(1, 6))),
                          Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(storedWords(*dialog), (QStringList{"LESY", "PES"}));
        QCOMPARE(qobject_cast<QComboBox *>(table->indexWidget(table->model()->index(0, 2)))->currentText(),
                 QStringLiteral("S"));
        QCOMPARE(qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(1, 1)))->text(),
                 QStringLiteral("PES"));

        // The last rows deleted: an empty table.
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
        answer.setRepeat(true);
        // The last row goes first, so "delete_0" still names the remaining one. Two deletions ask
        // twice, hence the repeating answer.
        part<QToolButton>(*dialog, QStringLiteral("delete_1"))->click();
        QApplication::processEvents();
        part<QToolButton>(*dialog, QStringLiteral("delete_0"))->click();
        QApplication::processEvents();
        QVERIFY(dialog->words().isEmpty());
        QCOMPARE(table->model()->rowCount(), 0);
    }

    // Opens the letters dialog from the row's button, once accepted and once rejected. Accepting
    // writes the word back with a "+" before each ticked letter; rejecting drops the ticks.
    void lettersOfARow()
    {
        auto dialog = open();
        dialog->show();
        addWord(*dialog, QStringLiteral("auto"));
        // Checked: O as well; the word keeps its markers.
        {
        // Runs while click() below is still waiting in the modal dialog. A modal window of another
        // kind is left alone, and answered() then shows that exactly one was dealt with.
        ModalAnswerer answer([](QWidget *modal) {
            auto *letters = qobject_cast<zt::Tmpl12LettersDialog *>(modal);
            if (!letters)
                return;
            letters->letterBoxes().at(0)->setChecked(true);
            letters->letterBoxes().at(3)->setChecked(true);
            letters->accept();
        });
        part<QPushButton>(*dialog, QStringLiteral("letters_0"))->click();
        QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(dialog->words().at(0)->word, QStringLiteral("+AUT+O"));
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("word_0"))->text(), QStringLiteral("AUTO"));

        // A word read from a file gets its CH marked before the dialog shows it.
        dialog->words().at(0)->word = QStringLiteral("CHATA");
        // Filled in the callback and checked after the click, because a QVERIFY inside the lambda
        // would leave only the lambda and not the test.
        bool chDisabledAndChecked = false;
        ModalAnswerer cancel([&chDisabledAndChecked](QWidget *modal) {
            auto *letters = qobject_cast<zt::Tmpl12LettersDialog *>(modal);
            if (!letters)
                return;
            // CH can't be left without its mark: its box is ticked and can't be changed by the
            // user.
            chDisabledAndChecked = !letters->letterBoxes().at(0)->isEnabled() && letters->letterBoxes().at(0)->isChecked();
            letters->letterBoxes().at(1)->setChecked(true);
            letters->reject();
        });
        part<QPushButton>(*dialog, QStringLiteral("letters_0"))->click();
        QVERIFY(chDisabledAndChecked);
        // The tick on A is gone, otherwise the word would be "+CH+ATA". The marker of CH stays,
        // since it was set in the record before the dialog opened.
        QCOMPARE(dialog->words().at(0)->word, QStringLiteral("+CHATA"));
    }

    // Tab leaves the clue picture's chooser after its clear button for the
    // arrow beside it, Backtab from its path field for the clue text.
    void tabLeavesTheCluePicture()
    {
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Keyboard focus goes only to widgets of the active window, and activation may arrive
        // late, which is why the first focus check below waits.
        dialog->activateWindow();
        addWord(*dialog, QStringLiteral("les"));
        auto *image = part<zt::Tmpl12FileSelect>(*dialog, QStringLiteral("image_0"));
        image->lineEdit()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(image->lineEdit()));
        // Each key goes to the widget that has the focus at that moment, so the three steps build
        // on each other: field to select button, to clear button, to the arrow. The casts give the
        // list one common element type.
        for (QWidget *next : {static_cast<QWidget *>(image->selectButton()), static_cast<QWidget *>(image->resetButton()),
                              static_cast<QWidget *>(part<QToolButton>(*dialog, QStringLiteral("up_0")))}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        image->lineEdit()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(part<QLineEdit>(*dialog, QStringLiteral("text_0"))));
    }

    // Columns 1, 4 and 5 fill what the fixed columns leave. The test forces the vertical scroll
    // bar to appear and to go again, since both change the width there is to share.
    void stretchableColumnsShareTheFreeWidth()
    {
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTableView *table = dialog->wordTable();
        QHeaderView *header = table->horizontalHeader();
        const auto stretched = [header]() {
            return header->sectionSize(1) + header->sectionSize(4) + header->sectionSize(5);
        };
        // Taken once, as these five columns don't change with the scroll bar. With the widths of
        // the first test this is 18 + 60 + 60 + 18 + 18 = 174.
        const int fixed = header->sectionSize(0) + header->sectionSize(2) + header->sectionSize(3)
                          + header->sectionSize(6) + header->sectionSize(7);
        for (int i = 0; i < 30; ++i)
            part<QPushButton>(*dialog, QStringLiteral("addWordButton"))->click();
        // The bar's range is brought up to date only when the table is laid out, so the test waits
        // for it before it measures.
        QTRY_VERIFY(table->verticalScrollBar()->maximum() > 0);
        const int withBar = table->contentsRect().width() - fixed - table->verticalScrollBar()->sizeHint().width();
        QTRY_COMPARE(stretched(), withBar);
        // The division is whole-numbered: column 4 gets three sevenths, column 5 two, and column 1
        // the rest with the remainder. For 600 pixels q is 85, so they get 255, 170 and 175, which
        // adds up to 600 with no gap.
        const int q = withBar / 7;
        QCOMPARE(header->sectionSize(4), 3 * q);
        QCOMPARE(header->sectionSize(5), 2 * q);

        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
        answer.setRepeat(true);
        // Rows are renumbered after each deletion, so "delete_0" names the first row every time.
        // Pending events are worked off before the name is looked up again.
        while (dialog->words().size() > 1) {
            part<QToolButton>(*dialog, QStringLiteral("delete_0"))->click();
            QApplication::processEvents();
        }
        // A maximum of 0 means nothing is left to scroll; the columns then take back the width of
        // the bar.
        QTRY_COMPARE(table->verticalScrollBar()->maximum(), 0);
        QTRY_COMPARE(stretched(), table->contentsRect().width() - fixed);
    }

    // Three cases on one file: reading stops at a bad word, the file is then rewritten and read
    // whole, and at last it has no workspace at all. In each of them the dialog has to open and
    // stay usable.
    void brokenFileOpensTheDialog()
    {
        QFile file(config());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first word is good, with char="2" meaning E of PES. The second has a letter where a
        // number is needed, which is where reading stops; what came before it is kept.
        file.write("<?xml version=\"1.0\"?><template><workspace background=\"x.png\" color=\"#00ff00\">"
                   "<header size=\"20\" font=\"Serif\">Nadpis</header><todo>Úkol</todo>"
                   "<crossword hlp_time=\"2\"><font><word char=\"2\" txt=\"Hlídá\" img=\"\">PES</word>"
                   "<word char=\"x\" txt=\"\" img=\"\">KOS</word></font></crossword></workspace></template>");
        file.close();
        std::unique_ptr<zt::Tmpl12Dialog> dialog;
        {
            // The message comes up while the dialog is being built, so the answerer has to be
            // there before open(). It would answer further messages too, so the comparison with a
            // single text shows that just one came.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            answer.setRepeat(true);
            dialog = open();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Chyba při konverzi pořadí znaku na číslo")});
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        }
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("bgImg"))->text(), QStringLiteral("x.png"));
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("hdrText"))->text(), QStringLiteral("Nadpis"));
        QCOMPARE(part<QComboBox>(*dialog, QStringLiteral("helpDelayCBox"))->currentText(), QStringLiteral("2"));
        QCOMPARE(storedWords(*dialog).value(0), QStringLiteral("PES"));
        QCOMPARE(part<QComboBox>(*dialog, QStringLiteral("order_0"))->currentText(), QStringLiteral("E"));

        // "OK" over the file it read only in part asks first: "Ne" keeps the
        // file and the dialog open, "Ano" writes it and closes the dialog.
        const QByteArray before = tmpl12dialogRead(config());
        dialog->show();
        // "No" has to come first, because "Yes" closes the dialog. The bytes are compared with
        // those read before, so even a rewrite with the same content but another layout would be
        // noticed.
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            ModalAnswerer question(zt::test::clickButton(answer));
            part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
            QCOMPARE(question.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
            QCOMPARE(dialog->isVisible(), answer == QMessageBox::No);
            QCOMPARE(tmpl12dialogRead(config()) == before, answer == QMessageBox::No);
        }
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // A file read whole is written without the question.
        {
            // The "Yes" above has left a complete file. The answerer is there so that an
            // unexpected question fails the check on its texts instead of blocking the test.
            ModalAnswerer none(zt::test::clickButton(QMessageBox::Ok));
            auto whole = open();
            whole->show();
            part<QPushButton>(*whole, QStringLiteral("saveButton"))->click();
            QVERIFY(none.texts().isEmpty());
            QCOMPARE(whole->result(), int(QDialog::Accepted));
        }

        // Without a workspace: its message, and the dialog opens all the same.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<?xml version=\"1.0\"?><template/>");
        file.close();
        ModalAnswerer missing(zt::test::clickButton(QMessageBox::Ok));
        auto empty = open();
        QCOMPARE(missing.texts(), QStringList{QStringLiteral("Nenalezen tag workspace.")});
        empty->show();
        QVERIFY(empty->isVisible());
    }

    // F1 is caught by a handler that notes the page instead of showing it.
    void helpPage()
    {
        QStringList pages;
        zt::setHelpPageHandler([&pages](const QString &page) { pages << page; });
        auto dialog = open();
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        QCOMPARE(pages, QStringList{QStringLiteral("pages/instmpl12cfg.html")});
        // The handler refers to the local list, so it is taken away before that list goes.
        zt::setHelpPageHandler(nullptr);
    }
};

// The .moc file included next holds the meta-object code of the class. A Q_OBJECT class declared
// in a .cpp file doesn't link without it.
ZT_TEST_MAIN(TestTmpl12Dialog)
#include "tst_tmpl12dialog.moc"
