// The crossword's cell editors and its letters dialog: the word editor's
// capitals and its merge around the prefilled-letter markers, the plain mode
// the shutter configurator uses, the secret-letter choice with CH as one
// letter, the clue picture chooser, and the prefilled letters of a word.

#include "support/testenv.h"

#include "common/dialogs/helppagehook.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/tmpl12lineeditval.h"
#include "templates/crossword/tmpl12editors.h"
#include "templates/crossword/tmpl12lettersdialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// The path the replaced file dialog returns. It is at file scope because the replacement is a
// plain function that can't capture anything; a test sets it before it clicks the select button.
QString tmpl12editorsAnswer;

// Takes the place of the system's file dialog. It opens no window and returns at once, so a click
// on the select button doesn't block the test.
QString tmpl12editorsDialog(QWidget *, const QString &, const QString &, const QString &)
{
    return tmpl12editorsAnswer;
}

QStringList tmpl12editorsItems(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// The letters whose boxes are ticked, or those whose boxes aren't, in word order. A disabled box
// counts like any other.
QStringList tmpl12editorsBoxes(const zt::Tmpl12LettersDialog &dialog, bool checked)
{
    QStringList texts;
    for (const QCheckBox *box : dialog.letterBoxes())
        if (box->isChecked() == checked)
            texts << box->text();
    return texts;
}

} // namespace

// The editors are bound by pointer to a variable of the test and write each change straight into
// it. The tests therefore act on the widget and look at the variable, which has to stay valid as
// long as the editor may write to it.
class TestTmpl12Editors : public QObject {
    Q_OBJECT

private slots:
    // The last argument true turns on the crossword's mode with capitals and hidden markers. No
    // edit is finished here, so the CH of the typed word stays unmarked.
    void typedWordsAreCapitals()
    {
        QString word;
        zt::Tmpl12LineEditVal editor(&word, nullptr, true);
        QTest::keyClicks(&editor, QStringLiteral("chata"));
        QCOMPARE(word, QStringLiteral("CHATA"));
        QCOMPARE(editor.text(), QStringLiteral("CHATA"));
        QCOMPARE(editor.cursorPosition(), 5);

        // A typed marker goes again; the cursor stays where it was typed.
        editor.setCursorPosition(2);
        QTest::keyClicks(&editor, QStringLiteral("+"));
        QCOMPARE(editor.text(), QStringLiteral("CHATA"));
        QCOMPARE(word, QStringLiteral("CHATA"));
        // The removed "+" must not move the cursor: it stands at 2 again and not at 3, so typing
        // goes on in the right place.
        QCOMPARE(editor.cursorPosition(), 2);

        // Bound to a stored word: trimmed and in capitals, shown without markers.
        QString stored = QStringLiteral("  +a+bc ");
        zt::Tmpl12LineEditVal bound(&stored, nullptr, true);
        // Binding alone already changes the caller's string, before any edit.
        QCOMPARE(stored, QStringLiteral("+A+BC"));
        QCOMPARE(bound.text(), QStringLiteral("ABC"));
    }

    // The columns are the stored word with its markers, the text after the user's edit, and the
    // word that has to come out. A marker stays with a letter the edit left alone and goes with a
    // letter that was replaced or deleted; new letters come in unmarked.
    void editsMergeAroundMarkers_data()
    {
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // X takes the place of the marked A and gets no marker, while B keeps its own.
        QTest::newRow("first replaced") << "+A+BC" << "XBC" << "X+BC";
        QTest::newRow("last deleted") << "+A+BC" << "AB" << "+A+B";
        QTest::newRow("middle replaced") << "+A+BC" << "ADC" << "+ADC";
        QTest::newRow("inserted") << "+A+BC" << "ABXC" << "+A+BXC";
        QTest::newRow("unchanged") << "+A+BC" << "ABC" << "+A+BC";
        // Either A could be the deleted one. The first is taken as kept, and it had no marker, so
        // the result is "A" and not "+A".
        QTest::newRow("doubled letter deleted") << "A+A" << "A" << "A";
        QTest::newRow("all deleted") << "+A" << "" << "";
        QTest::newRow("prefilled CH kept") << "+CH" << "CHA" << "+CHA";
    }

    // The whole new text arrives in one step, so the editor has to work out what changed by
    // comparing it with the stored word; it can't follow single keys.
    void editsMergeAroundMarkers()
    {
        QFETCH(QString, bound);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QString word = bound;
        zt::Tmpl12LineEditVal editor(&word, nullptr, true);
        editor.setText(shown);
        QCOMPARE(word, stored);
    }

    // With false as the last argument nothing is changed on the way: small letters, blanks and "+"
    // are stored as typed, and the "+" is shown as well.
    void plainModeStoresEveryChange()
    {
        QString text = QStringLiteral("a+b");
        zt::Tmpl12LineEditVal editor(&text, nullptr, false);
        QCOMPARE(editor.text(), QStringLiteral("a+b"));
        QTest::keyClicks(&editor, QStringLiteral(" ch+"));
        QCOMPARE(text, QStringLiteral("a+b ch+"));
    }

    // Markers are not counted as letters, so the first two rows give the same list. CH is joined
    // only in capitals, and in CCH the first C stands alone because the C after it belongs to the
    // CH.
    void secretLetterChoice_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("CHATA") << "CHATA" << QStringList{"CH", "A", "T", "A"};
        QTest::newRow("+CHATA") << "+CHATA" << QStringList{"CH", "A", "T", "A"};
        QTest::newRow("small ch") << "chata" << QStringList{"c", "h", "a", "t", "a"};
        QTest::newRow("CCH") << "CCH" << QStringList{"C", "CH"};
        QTest::newRow("empty") << "" << QStringList{"0"};
    }

    void secretLetterChoice()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, items);
        // Starts at 3 to try both outcomes. Lists of four or five letters keep it; CCH with two
        // entries and the empty word with one have no index 3, so it falls back to 0, and the box
        // writes that into the variable.
        int index = 3;
        zt::Tmpl12CharacterOrderComboBox box(&index, word);
        QCOMPARE(tmpl12editorsItems(box), items);
        QCOMPARE(index, 3 < items.size() ? 3 : 0);
        QCOMPARE(box.currentIndex(), index);
    }

    // The choice is held by position. E is index 4 of A, B, C, D, E and stays so when F is added;
    // "+A+B+C" has just three letters, so the choice goes back to the first one.
    void secretLetterFollowsTheWord()
    {
        int index = 0;
        zt::Tmpl12CharacterOrderComboBox box(&index, QStringLiteral("+A+B+CDE"));
        box.setCurrentIndex(4);
        QCOMPARE(index, 4);
        box.setWord(QStringLiteral("+A+B+CDEF"));
        QCOMPARE(index, 4);
        QCOMPARE(box.currentText(), QStringLiteral("E"));
        box.setWord(QStringLiteral("+A+B+C"));
        QCOMPARE(index, 0);
        QCOMPARE(box.currentText(), QStringLiteral("A"));
        box.setWord(QString());
        QCOMPARE(tmpl12editorsItems(box), QStringList{QStringLiteral("0")});
        QCOMPARE(index, 0);
    }

    // Takes one chooser through choosing, clearing, typing and a refused path. The order matters,
    // since each step starts from the state the one before it left.
    void cluePictureChooser()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        const QString exercise = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(exercise));
        const QString source = TestEnv::freshDir(QStringLiteral("pictures"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(source + QStringLiteral("/strom.png")));
        // The replacement is set for the class, not for this one chooser, so it is taken back at
        // the end of the test.
        zt::FileSelect::setOpenFileDialog(tmpl12editorsDialog);

        zt::FileSelectValue value;
        QString last;
        zt::Tmpl12FileSelect chooser(&value, QStringLiteral("Zvol obrázek"), &last, QStringLiteral("*.png"),
                                     QDir(exercise), nullptr, QStringLiteral("images"), 1600, 1200);
        QCOMPARE(chooser.selectButton()->text(), QStringLiteral("Vyber"));
        QCOMPARE(chooser.selectButton()->size(), QSize(50, 26));

        tmpl12editorsAnswer = source + QStringLiteral("/strom.png");
        chooser.selectButton()->click();
        QVERIFY(!value.path.isEmpty());
        // The stored path has to lead to a real file when resolved from the exercise folder.
        QVERIFY(QFile::exists(QDir(exercise).filePath(value.path)));
        QVERIFY(value.chosenByDialog);
        // A path chosen by the dialog can't be edited by hand; the field is opened again by the
        // clear button.
        QVERIFY(chooser.lineEdit()->isReadOnly());
        // Holds the folder of the chosen picture, without the file name.
        QCOMPARE(last, source);

        chooser.resetButton()->click();
        QVERIFY(value.path.isEmpty());
        QVERIFY(!value.chosenByDialog);
        QVERIFY(!chooser.lineEdit()->isReadOnly());

        QTest::keyClicks(chooser.lineEdit(), QStringLiteral("obrazky/les.png"));
        // A typed path is stored although no such picture exists, and it doesn't count as chosen
        // by the dialog.
        QCOMPARE(value.path, QStringLiteral("obrazky/les.png"));
        QVERIFY(!value.chosenByDialog);
        QVERIFY(!chooser.lineEdit()->isReadOnly());
        // A path out of the document is not stored.
        chooser.lineEdit()->clear();
        QTest::keyClicks(chooser.lineEdit(), QStringLiteral("../../tajne.png"));
        QVERIFY(value.path.isEmpty());
        QVERIFY(chooser.isRefused());
        zt::FileSelect::setOpenFileDialog(nullptr);
    }

    // Tab moves through the chooser's three cells and on out of it after the
    // clear button; Backtab from its path field leaves it backwards.
    void cluePictureChooserKeepsTheTabOrder()
    {
        QWidget window;
        // Qt takes the tab order from the order in which the widgets are created, so the two
        // neighbours have to be made before and after the chooser. The layout only places them.
        auto *before = new QLineEdit(&window);
        zt::FileSelectValue value;
        QString last;
        auto *chooser = new zt::Tmpl12FileSelect(&value, QStringLiteral("Zvol obrázek"), &last, QStringLiteral("*.png"),
                                                 QDir(TestEnv::freshDir(QStringLiteral("tab"))), &window,
                                                 QStringLiteral("images"), 1600, 1200);
        auto *after = new QLineEdit(&window);
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(chooser);
        layout->addWidget(after);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        chooser->lineEdit()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(chooser->lineEdit()));
        const QList<QWidget *> forward{chooser->selectButton(), chooser->resetButton(), after};
        for (QWidget *next : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        chooser->lineEdit()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(before));
    }

    // Each box stands for one letter, with CH as one, and lettersText() builds the word again from
    // the ticks. "+AUTO" starts with A ticked; ticking the fourth box gives "+AUT+O".
    void prefilledLetters()
    {
        zt::Tmpl12LettersDialog autoWord(QStringLiteral("+AUTO"));
        QCOMPARE(autoWord.windowTitle(), QStringLiteral("Předvyplněná písmena"));
        QCOMPARE(tmpl12editorsBoxes(autoWord, true), QStringList{QStringLiteral("A")});
        QCOMPARE(tmpl12editorsBoxes(autoWord, false), (QStringList{"U", "T", "O"}));
        autoWord.letterBoxes().at(3)->setChecked(true);
        QCOMPARE(autoWord.lettersText(), QStringLiteral("+AUT+O"));

        zt::Tmpl12LettersDialog chata(QStringLiteral("CHATA"));
        QCOMPARE(tmpl12editorsBoxes(chata, false), (QStringList{"CH", "A", "T", "A"}));
        // The box of CH is disabled but not ticked here: this dialog doesn't mark CH on its own
        // and gives the word back unchanged. The marker has to be in the word it is given, as in
        // the next case.
        QVERIFY(!chata.letterBoxes().at(0)->isEnabled());
        QVERIFY(chata.letterBoxes().at(1)->isEnabled());
        QCOMPARE(chata.lettersText(), QStringLiteral("CHATA"));

        zt::Tmpl12LettersDialog marked(QStringLiteral("+CHATA"));
        QVERIFY(marked.letterBoxes().at(0)->isChecked());
        QCOMPARE(marked.lettersText(), QStringLiteral("+CHATA"));

        // The braces are needed: with round brackets this line would declare a function instead of
        // an object.
        zt::Tmpl12LettersDialog empty{QString()};
        QVERIFY(empty.letterBoxes().isEmpty());
        QCOMPARE(empty.lettersText(), QString());
    }

    // The letters dialog opens the same page as the configurator, but at the section "quest".
    void lettersHelpPage()
    {
        QStringList pages;
        zt::setHelpPageHandler([&pages](const QString &page) { pages << page; });
        zt::Tmpl12LettersDialog dialog(QStringLiteral("LES"));
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_F1);
        QCOMPARE(pages, QStringList{QStringLiteral("pages/instmpl12cfg.html#quest")});
        zt::setHelpPageHandler(nullptr);
    }
};

ZT_TEST_MAIN(TestTmpl12Editors)
#include "tst_tmpl12editors.moc"
