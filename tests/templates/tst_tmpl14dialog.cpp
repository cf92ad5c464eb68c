// "Konfigurátor kvízu s tajenkou": a new exercise's defaults, the order column
// that skips the gaps of the secret word, the word that follows the answers
// edited in the answers editor, the "CH" refusal on "OK" that writes nothing,
// and a file written by "OK" opened again with its questions.

#include "support/testenv.h"
#include "tmpl14answers.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "common/widgets/centerwidget.h"
#include "templates/secretquiz/tmpl14dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;


// Drives the quiz configurator the way a user would: init() gives each test an empty exercise
// folder, open() builds the dialog on it, and widgets are found by object name and then clicked or
// typed into. Results are read in three places: the records from questions(), the table and word
// line, and the file at config(). open() uses the same exercise path each time, so a second dialog
// in one test reads what the first one saved. A ModalAnswerer has to exist before the click that
// raises a message box, because that click returns only once the box is closed.
class TestTmpl14Dialog : public QObject {
    Q_OBJECT

    QString m_folder;

    // Valid only once init() has set m_folder. Several tests take the absence of this file as
    // proof that nothing was written.
    QString config() const { return m_folder + QStringLiteral("/tmpl14_sample.xml"); }

    // The lookup goes through the whole widget tree and needs both the type and the object name to
    // match. In builds with assertions a renamed widget stops the test here, not at a later null
    // pointer.
    template <typename T>
    T *part(QWidget &dialog, const QString &name)
    {
        T *widget = dialog.findChild<T *>(name);
        Q_ASSERT(widget);
        return widget;
    }

    // The caller owns the dialog, so a test ends its life by leaving a block. The constructor
    // already loads an existing configuration, so an error box for a broken file comes up inside
    // this call. The path is relative to the document folder that init() makes current.
    std::unique_ptr<zt::Tmpl14Dialog> open()
    {
        return std::unique_ptr<zt::Tmpl14Dialog>(
            new zt::Tmpl14Dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl14.html")));
    }

    // A new question with that text and answers (letters, the right one).
    void addQuestion(zt::Tmpl14Dialog &dialog, const QString &text, const QStringList &letters = {}, int right = -1)
    {
        // The number of questions before the click is also the zero-based row of the new one: with
        // two present it is 2, matching the field name question_2. The default right = -1 marks no
        // answer as right.
        tmpl14AddQuestion(dialog, QStringLiteral("newQuestButton"), dialog.questions().size(), text, letters, right);
    }

    // Gives one entry per table row. A gap stays in the list as an empty string, so the position
    // in the list is still the row number.
    QStringList orderColumn(zt::Tmpl14Dialog &dialog)
    {
        QStringList numbers;
        QAbstractItemModel *model = dialog.questionTable()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            numbers << model->data(model->index(row, 1)).toString();
        return numbers;
    }

private slots:
    // Qt Test runs this before each test, so no configuration from an earlier test can be loaded
    // by the next. The exercise folder is made here with its parent levels, before a dialog tries
    // to write into it.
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
            // can only take its sizes from what was remembered.
            auto dialog = open();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            QCOMPARE(dialog->size(), QSize(800, 467));
            QHeaderView *header = dialog->questionTable()->horizontalHeader();
            // The list is indexed by column number, so its entry 127 for column 2 is only a
            // placeholder that is not compared. Column 2 stretches and is checked through the sum
            // further down.
            for (int column : {0, 1, 3, 4, 5})
                QCOMPARE(header->sectionSize(column), (QList<int>{18, 60, 127, 74, 18, 18}).at(column));
            // Both values differ from the defaults of 800 x 467 and 60, so finding them again
            // cannot be a coincidence of defaults.
            dialog->resize(900, 620);
            header->resizeSection(1, 75);
        }
        auto second = open();
        second->show();
        QVERIFY(QTest::qWaitForWindowExposed(second.get()));
        QCOMPARE(second->size(), QSize(900, 620));
        QHeaderView *header = second->questionTable()->horizontalHeader();
        QCOMPARE(header->sectionSize(1), 75);
        // The question column takes the rest of the table's width.
        int used = 0;
        // All six sections are added up, so the check holds whatever width column 2 ends up with.
        for (int column = 0; column < 6; ++column)
            used += header->sectionSize(column);
        // contentsRect() leaves out the table's frame; a difference of up to two pixels is
        // accepted.
        QVERIFY2(qAbs(used - second->questionTable()->contentsRect().width()) <= 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(used).arg(second->questionTable()->contentsRect().width())));
        // The column width outlives the dialog, so the default is put back for the dialogs that
        // follow in this run.
        header->resizeSection(1, 60);
    }

    // With no configuration in the folder, the values seen here are the dialog's own defaults.
    void newExercise()
    {
        auto dialog = open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor kvízu s tajenkou"));
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("bgImg"))->text(), QStringLiteral("bg1.png"));
        QVERIFY(part<QCheckBox>(*dialog, QStringLiteral("cbTime"))->isChecked());
        QVERIFY(part<QCheckBox>(*dialog, QStringLiteral("cbScore"))->isChecked());
        QVERIFY(!part<QCheckBox>(*dialog, QStringLiteral("cbOnTheFly"))->isChecked());
        // The word line is disabled because the word is worked out from the questions and is not
        // typed in.
        QVERIFY(!part<QLineEdit>(*dialog, QStringLiteral("solution"))->isEnabled());
        QAbstractItemModel *model = dialog->questionTable()->model();
        QCOMPARE(model->columnCount(), 6);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Pořadí"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Otázka"));
        // A column without a title answers with an invalid value, not with an empty string.
        QVERIFY(!model->headerData(3, Qt::Horizontal).isValid());
    }

    // Follows one table through its edits. A question with no right answer shows as "_", one with
    // a right answer shows that answer's letter, and a gap shows as a space only between two
    // questions; at either end it leaves nothing.
    void numbersSkipGapsAndWordFollows()
    {
        auto dialog = open();
        dialog->show();
        auto *solution = part<QLineEdit>(*dialog, QStringLiteral("solution"));
        addQuestion(*dialog, QString());
        addQuestion(*dialog, QStringLiteral("Kdo štěká?"));
        // The empty first row has no number, so the second row becomes "1.". The gap at the start
        // adds no space, which leaves the word as a single "_".
        QCOMPARE(orderColumn(*dialog), (QStringList{QString(), QStringLiteral("1.")}));
        QCOMPARE(solution->text(), QStringLiteral("_"));
        addQuestion(*dialog, QStringLiteral("Kdo mňouká?"), {QStringLiteral("k"), QStringLiteral("p")}, 0);
        QCOMPARE(orderColumn(*dialog), (QStringList{QString(), QStringLiteral("1."), QStringLiteral("2.")}));
        // The right answer of the third question is the one at index 0, so its letter "k" joins
        // the word.
        QCOMPARE(solution->text(), QStringLiteral("_k"));
        // Typing into the empty first question numbers it at once.
        QTest::keyClicks(part<QLineEdit>(*dialog, QStringLiteral("question_0")), QStringLiteral("A"));
        QCOMPARE(orderColumn(*dialog), (QStringList{QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")}));
        QCOMPARE(solution->text(), QStringLiteral("__k"));
        // Blanks are a question with its number and letter; only an emptied
        // text is a gap.
        part<QLineEdit>(*dialog, QStringLiteral("question_1"))->setText(QStringLiteral("   "));
        QCOMPARE(orderColumn(*dialog), (QStringList{QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")}));
        QCOMPARE(solution->text(), QStringLiteral("__k"));
        part<QLineEdit>(*dialog, QStringLiteral("question_1"))->setText(QString());
        QCOMPARE(orderColumn(*dialog), (QStringList{QStringLiteral("1."), QString(), QStringLiteral("2.")}));
        // Row 1 is now a gap with a question on both sides, so it appears as a space: "_", space,
        // "k".
        QCOMPARE(solution->text(), QStringLiteral("_ k"));
        // Moving the last question up changes the word.
        part<QToolButton>(*dialog, QStringLiteral("up_2"))->click();
        // The move leaves the rows as "A", "Kdo mňouká?" and the gap. A gap at the end adds
        // nothing, so "_ k" becomes "_k".
        QCOMPARE(solution->text(), QStringLiteral("_k"));
        QVERIFY(!part<QToolButton>(*dialog, QStringLiteral("up_0"))->isEnabled());
        // Deleting the last row: the new last row's down button is off, and no
        // widget stays bound to the freed record.
        {
            // Column 0 holds the delete button, and row 2 is now the empty question. Removing it
            // therefore leaves the word at "_k".
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            qobject_cast<QToolButton *>(dialog->questionTable()->indexWidget(dialog->questionTable()->model()->index(2, 0)))
                ->click();
            QCOMPARE(yes.texts(), QStringList{QStringLiteral("Opravdu smazat?")});
        }
        QCOMPARE(dialog->questions().size(), 2);
        QVERIFY(!dialog->questionTable()->indexWidget(dialog->questionTable()->model()->index(2, 2)));
        QVERIFY(!qobject_cast<QToolButton *>(dialog->questionTable()->indexWidget(dialog->questionTable()->model()->index(1, 5)))
                     ->isEnabled());
        QCOMPARE(solution->text(), QStringLiteral("_k"));
    }

    // The word "chch" comes from three questions: the first "ch" is a single letter, the second is
    // a "c" followed by an "h". In the written word the two could not be told apart.
    void chMixRefused()
    {
        auto dialog = open();
        dialog->show();
        addQuestion(*dialog, QStringLiteral("Jedna"), {QStringLiteral("ch"), QStringLiteral("x")}, 0);
        addQuestion(*dialog, QStringLiteral("Dvě"), {QStringLiteral("c")}, 0);
        addQuestion(*dialog, QStringLiteral("Tři"), {QStringLiteral("h")}, 0);
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("solution"))->text(), QStringLiteral("chch"));
        {
            ModalAnswerer ok(zt::test::clickButton(QMessageBox::Ok));
            part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
            QCOMPARE(ok.titles(), QStringList{QStringLiteral("Chyba")});
            QCOMPARE(ok.texts(), QStringList{QStringLiteral("Cvičení nepodporuje použití \"CH\" a \"C\"+\"H\" zároveň.")});
        }
        QVERIFY(dialog->isVisible());
        // 0 is the result a dialog has before it is finished; together with the visible window it
        // shows that "OK" did not close it.
        QCOMPARE(dialog->result(), 0);
        QVERIFY(!QFile::exists(config()));

        // A gap between the "c" and the "h" parts them: accepted and written.
        part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
        // The new empty question is row 3. One step up puts it between "c" and "h", so the letters
        // run ch, c, gap, h and the word reads "chc h".
        part<QToolButton>(*dialog, QStringLiteral("up_3"))->click();
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("solution"))->text(), QStringLiteral("chc h"));
        // No answerer is alive here, so the save has to go through without a message box.
        part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The single letter "ch" of the first question is enough to turn this on.
        QVERIFY(dialog->useCh());
        QFile file(config());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The word stands on a line of its own, with the gap kept as a space inside it.
        QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral(" use_ch=\"true\">\nchc h\n")));
    }

    // "Náhled" writes the file without the "CH" check, use_ch as the word
    // stands, and shows the player of the folder.
    void previewWritesWithoutTheCheck()
    {
        QList<QUrl> shown;
        QStringList asked;
        // Takes the place of the real player window and only records which address would have been
        // shown.
        zt::ConfigDialogFrame::setPreviewShowerForTest([&shown](const QUrl &url, QWidget *) { shown << url; });
        // Takes the place of the local server. The three arguments are joined with spaces into one
        // string, so a single comparison below checks all of them as well as the number of calls.
        zt::setLocalServerUrlProvider([&asked](int mode, const QString &kind, const QString &path) {
            asked << QString::number(mode) + QLatin1Char(' ') + kind + QLatin1Char(' ') + path;
            return QStringLiteral("http://127.0.0.1:1/0tmpl14/d.zt/") + path;
        });
        {
            auto dialog = open();
            dialog->show();
            addQuestion(*dialog, QStringLiteral("Jedna"), {QStringLiteral("ch")}, 0);
            addQuestion(*dialog, QStringLiteral("Dvě"), {QStringLiteral("c")}, 0);
            addQuestion(*dialog, QStringLiteral("Tři"), {QStringLiteral("h")}, 0);
            // Armed although no box is expected: a box would be answered and counted, and the zero
            // below would fail.
            ModalAnswerer none(zt::test::clickButton(QMessageBox::Ok));
            part<QPushButton>(*dialog, QStringLiteral("prevButton"))->click();
            QCOMPARE(none.answered(), 0);
            QCOMPARE(asked, QStringList{QStringLiteral("0 tmpl14 swf/user_swf/exc0001/tmpl14.html")});
            QCOMPARE(shown.size(), 1);
            QFile file(config());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // This is the same word that "OK" refuses in chMixRefused, here written as it stands.
            QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral(" use_ch=\"true\">\nchch\n")));
        }
        // Both hooks refer to the local lists shown and asked, so they are removed before those
        // lists go out of scope. The dialog is already gone by then.
        zt::ConfigDialogFrame::setPreviewShowerForTest(nullptr);
        zt::setLocalServerUrlProvider(nullptr);
    }

    // A write that breaks off must leave neither a closed dialog nor a partly written file behind.
    void failedWriteKeepsTheDialogOpen()
    {
        auto dialog = open();
        dialog->show();
        // Declared outside the block because its titles and texts are still read after the limit
        // has ended.
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        {
            // In force only during the click, so the checks below run without it.
            zt::test::FileSizeLimit limit(16);
            part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        }
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        // Only the start of the message is compared, since the reason after the line break comes
        // from the failure itself. value(0) gives an empty string if there is no text.
        QVERIFY2(answer.texts().value(0).startsWith(QStringLiteral("Nemohu zapsat soubor ") + config() + ":\n"),
                 qPrintable(answer.texts().value(0)));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(config()));
    }

    // Round trip through the file. The right answers are "P", none for the gap, and "a", so the
    // word has to come back as "P a". The texts with "<b>" and "&" show that markup characters
    // survive the XML.
    void savedQuizOpensAgain()
    {
        {
            auto dialog = open();
            dialog->show();
            addQuestion(*dialog, QStringLiteral("Kdo štěká?"), {QStringLiteral("K"), QStringLiteral("P")}, 1);
            addQuestion(*dialog, QString());
            addQuestion(*dialog, QStringLiteral("Co je <b>?"), {QStringLiteral("&"), QStringLiteral("a")}, 1);
            part<QLineEdit>(*dialog, QStringLiteral("solLabel"))->setText(QStringLiteral("Slovo:"));
            // Both check boxes are set against their defaults, so the checks after reopening prove
            // that the values came from the file.
            part<QCheckBox>(*dialog, QStringLiteral("cbOnTheFly"))->setChecked(true);
            part<QCheckBox>(*dialog, QStringLiteral("cbTime"))->setChecked(false);
            part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
        }
        // The dialog is not shown: the constructor has already filled the records and widgets that
        // are checked here.
        auto again = open();
        QCOMPARE(again->questions().size(), 3);
        QCOMPARE(again->questions().at(2)->text, QStringLiteral("Co je <b>?"));
        QCOMPARE(again->questions().at(2)->answers.at(0).letter, QStringLiteral("&"));
        QVERIFY(again->questions().at(2)->answers.at(1).right);
        QCOMPARE(part<QLineEdit>(*again, QStringLiteral("solution"))->text(), QStringLiteral("P a"));
        QCOMPARE(part<QLineEdit>(*again, QStringLiteral("solLabel"))->text(), QStringLiteral("Slovo:"));
        QCOMPARE(part<QLineEdit>(*again, QStringLiteral("question_0"))->text(), QStringLiteral("Kdo štěká?"));
        QVERIFY(part<QCheckBox>(*again, QStringLiteral("cbOnTheFly"))->isChecked());
        QVERIFY(!part<QCheckBox>(*again, QStringLiteral("cbTime"))->isChecked());
        QCOMPARE(orderColumn(*again), (QStringList{QStringLiteral("1."), QString(), QStringLiteral("2.")}));
    }

    // A file that did not read whole: the error is shown, what was read
    // stays, and "OK" writes over the file only once "Přepsat konfiguraci?"
    // is answered "Ano".
    void brokenFileShownAndKept()
    {
        // The first answer has a proper letter, but "ab" is two characters and not a "ch", so the
        // second question's answer is refused.
        const QByteArray broken =
            "<template><workspace><header>H</header><todo>T</todo><solution>\nPQ\n</solution>"
            "<question_area><question>A<answer char=\"P\">x</answer></question>"
            "<question>B<answer char=\"ab\">x</answer></question></question_area></workspace></template>";
        QFile file(config());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(broken);
        file.close();
        // Declared outside the block so that the dialog lives on after the answerer for the load
        // error is gone.
        std::unique_ptr<zt::Tmpl14Dialog> dialog;
        {
            ModalAnswerer ok(zt::test::clickButton(QMessageBox::Ok));
            // Keeps answering after the first box, so a second one would appear in the compared
            // list.
            ok.setRepeat(true);
            dialog = open();
            QCOMPARE(ok.texts(), QStringList{QStringLiteral("Odpověď nemá vyplněný znak.")});
            QCOMPARE(ok.titles(), QStringList{QStringLiteral("Chyba")});
        }
        // The question with the refused answer is kept as well, not only the one before it.
        QCOMPARE(dialog->questions().size(), 2);
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("hdrText"))->text(), QStringLiteral("H"));
        dialog->show();
        // "No" has to come first: it leaves the dialog open for the second round, while "Yes"
        // saves and closes it.
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            ModalAnswerer asked(zt::test::clickButton(answer));
            part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
            QCOMPARE(asked.titles(), QStringList{QStringLiteral("Konfigurátor kvízu s tajenkou")});
            QCOMPARE(asked.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
            // The same file object is opened again in both rounds, so it is closed right after
            // reading.
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray now = file.readAll();
            file.close();
            if (answer == QMessageBox::No) {
                // Compared byte for byte: a refusal must not even rewrite the same content in
                // another form.
                QCOMPARE(now, broken);
                QVERIFY(dialog->isVisible());
            } else {
                QVERIFY2(now.contains(">H</header>"), now.constData());
                QCOMPARE(dialog->result(), int(QDialog::Accepted));
            }
        }
    }
};

// The include after this line is needed because the Q_OBJECT class is declared in this source and
// not in a header.
ZT_TEST_MAIN(TestTmpl14Dialog)
#include "tst_tmpl14dialog.moc"
