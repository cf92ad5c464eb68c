// "Průvodce křížovkou": the pages visited with the basic settings and the file
// Finish then writes, three words collected in order with "Další slovo", a
// word taken back with Back and collected once, the word list started again
// from the Name page, an empty word collected, CH and the secret letter of a
// typed word, the step pictures, and Cancel on every page.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "templates/crossword/tmpl12config.h"
#include "templates/crossword/tmpl12lettersdialog.h"
#include "templates/crossword/tmpl12wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// Each test drives a real wizard on a fresh exercise folder, reaching its widgets by object name
// and moving with next(), back() or button clicks. What the wizard holds is read through
// wordsPage(), and what it saved is read back as plain text from the configuration file. init()
// runs before each test, so the tests share no files, and m_folder is the absolute form of the
// relative folder handed to the wizard. Pages have ids 0 to 5; page 4 is visited when "showAll" is
// on and passed over in the basic run.
class TestTmpl12Wizard : public QObject {
    Q_OBJECT

    QString m_folder;

    QString config() const { return m_folder + QStringLiteral("/tmpl12_sample.xml"); }

    // A file that was not written reads as an empty string, so the content checks fail instead of
    // the read itself.
    QString written() const
    {
        QFile file(config());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // Relies on the writer putting each word element on a line of its own. The indent stays in the
    // result, so the expected strings begin with four spaces.
    QStringList wordLines() const { return written().split(QLatin1Char('\n')).filter(QStringLiteral("<word ")); }

    // The lookup needs both the object name and a matching widget type. Renaming a widget in the
    // wizard still compiles and shows up here at run time.
    template <typename T>
    T *part(QWidget &wizard, const char *name)
    {
        T *widget = wizard.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

    // The word must be typed before the secret letter is chosen, because the box has no entries
    // until then. The index counts from 0 while the file counts from 1: index 1 in "pes" is E and
    // is saved as char="2". A failed check here returns from this helper only, and the calling
    // test runs on.
    void typeWord(zt::Tmpl12Wizard &wizard, const QString &word, int secret, const QString &clue)
    {
        QCOMPARE(wizard.currentId(), 2);
        QTest::keyClicks(part<QLineEdit>(wizard, "word"), word);
        part<QComboBox>(wizard, "order")->setCurrentIndex(secret);
        QTest::keyClicks(part<QLineEdit>(wizard, "text"), clue);
    }

    QStringList collected(const zt::Tmpl12Wizard &wizard)
    {
        QStringList words;
        for (const zt::Tmpl12WordRow &row : wizard.wordsPage()->collected())
            words << row.word;
        return words;
    }

private slots:
    // The document folder has to be set before a wizard is built, since the wizard is given only a
    // path relative to it. The exercise folder is created here because opening a file for writing
    // does not create its directories.
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    void basicSettings()
    {
        zt::Tmpl12Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl12.html"));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce křížovkou"));
        wizard.show();
        QList<int> visited{wizard.currentId()};
        wizard.next();
        visited << wizard.currentId();
        QTest::keyClicks(part<QLineEdit>(wizard, "name"), QStringLiteral("Zvirata"));
        wizard.next();
        visited << wizard.currentId();
        typeWord(wizard, QStringLiteral("pes"), 1, QStringLiteral("Hlida"));
        // Recording the id after each step pins the route as well as its end: 0, 1, 2, 3, 5, with
        // page 4 left out.
        while (wizard.currentId() != 5) {
            wizard.next();
            visited << wizard.currentId();
        }
        QCOMPARE(visited, (QList<int>{0, 1, 2, 3, 5}));
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        wizard.accept();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString text = written();
        QVERIFY(text.contains(QStringLiteral(" hlp_time=\"3\" ")));
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\">")));
        QVERIFY(text.contains(QStringLiteral("<sound src=\"ok.mp3\" />")));
        QVERIFY(text.contains(QStringLiteral("<sound src=\"err.mp3\" />")));
        QVERIFY(text.contains(zt::tmpl12DefaultHint() + QStringLiteral("\n\n")));
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"0\" ")));
        QVERIFY(text.contains(QStringLiteral(">Zvirata</header>")));
        // The word was typed in lower case and is saved in capitals. A word without CH carries no
        // use_ch attribute.
        QCOMPARE(wordLines(), QStringList{QStringLiteral("    <word char=\"2\" txt=\"Hlida\" img=\"\">PES</word>")});
    }

    void threeWordsInOrder()
    {
        zt::Tmpl12Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl12.html"));
        wizard.show();
        wizard.next();
        wizard.next();
        typeWord(wizard, QStringLiteral("pes"), 1, QStringLiteral("Hlida"));
        wizard.next();
        // This button leads from page 3 back to page 2 with the inputs emptied, unlike Back, which
        // brings the last word back for correction.
        part<QPushButton>(wizard, "btnNew")->click();
        // Back on the Words page, empty, the word kept.
        QCOMPARE(wizard.currentId(), 2);
        QCOMPARE(part<QLineEdit>(wizard, "word")->text(), QString());
        QCOMPARE(collected(wizard), QStringList{QStringLiteral("PES")});
        // The letters count as CH, A, T, A, so the box offers four entries and index 2 is T, saved
        // below as char="3". The plus sign in "+CHATA" marks the two characters after it as one
        // letter.
        typeWord(wizard, QStringLiteral("chata"), 2, QStringLiteral("Dum"));
        // CH is one letter, prefilled.
        QCOMPARE(part<QComboBox>(wizard, "order")->count(), 4);
        QCOMPARE(part<QComboBox>(wizard, "order")->currentText(), QStringLiteral("T"));
        QCOMPARE(wizard.wordsPage()->current().word, QStringLiteral("+CHATA"));
        wizard.next();
        part<QPushButton>(wizard, "btnNew")->click();
        typeWord(wizard, QStringLiteral("les"), 1, QStringLiteral("Stromy"));
        wizard.next();
        QCOMPARE(collected(wizard), (QStringList{"PES", "+CHATA", "LES"}));
        // Back corrects the last word: Next collects it once.
        wizard.back();
        QCOMPARE(collected(wizard), (QStringList{"PES", "+CHATA"}));
        QCOMPARE(part<QLineEdit>(wizard, "word")->text(), QStringLiteral("LES"));
        wizard.next();
        QCOMPARE(collected(wizard), (QStringList{"PES", "+CHATA", "LES"}));
        wizard.next();
        QCOMPARE(wizard.currentId(), 5);
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        wizard.accept();
        QCOMPARE(wordLines(), (QStringList{
                                  QStringLiteral("    <word char=\"2\" txt=\"Hlida\" img=\"\">PES</word>"),
                                  QStringLiteral("    <word char=\"3\" txt=\"Dum\" img=\"\" use_ch=\"true\">+CHATA</word>"),
                                  QStringLiteral("    <word char=\"2\" txt=\"Stromy\" img=\"\">LES</word>"),
                              }));
    }

    void wordsStartAgainFromTheNamePage()
    {
        zt::Tmpl12Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl12.html"));
        wizard.show();
        wizard.next();
        wizard.next();
        typeWord(wizard, QStringLiteral("pes"), 0, QString());
        wizard.next();
        QCOMPARE(collected(wizard), QStringList{QStringLiteral("PES")});
        // The first Back returns PES to the input and the second reaches the Name page. Entering
        // the Words page from there must clear the input as well as the list, so both are checked.
        wizard.back();
        wizard.back();
        QCOMPARE(wizard.currentId(), 1);
        wizard.next();
        QVERIFY(collected(wizard).isEmpty());
        QCOMPARE(part<QLineEdit>(wizard, "word")->text(), QString());
    }

    // Nothing is checked on the Words page: a word left empty is collected,
    // with no secret letter (the box offers none until a word is typed).
    void emptyWordCollected()
    {
        zt::Tmpl12Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl12.html"));
        wizard.show();
        wizard.next();
        wizard.next();
        // The pointer is kept across page changes, so this test also needs the wizard to keep the
        // same box when the Words page is entered again.
        auto *order = part<QComboBox>(wizard, "order");
        QCOMPARE(order->count(), 0);
        wizard.next();
        QCOMPARE(wizard.currentId(), 3);
        // This expects a list holding one empty string, which is not the same as an empty list.
        QCOMPARE(collected(wizard), QStringList{QString()});
        QCOMPARE(wizard.wordsPage()->collected().first().secretIndex, -1);
        // "Další slovo" empties the box again; a typed word fills it.
        part<QPushButton>(wizard, "btnNew")->click();
        QCOMPARE(wizard.currentId(), 2);
        QCOMPARE(order->count(), 0);
        QTest::keyClicks(part<QLineEdit>(wizard, "word"), QStringLiteral("les"));
        QCOMPARE(order->count(), 3);
        // Typing the first letters also selects one: index 0, which is L and is saved as char="1".
        QCOMPARE(wizard.wordsPage()->current().secretIndex, 0);
        wizard.next();
        wizard.next();
        QCOMPARE(wizard.currentId(), 5);
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QStringList words = wordLines();
        // The size is checked first because at() must not be called beyond the end of the list.
        QCOMPARE(words.size(), 2);
        // The comparison leaves out the number in char, so for a word without a secret letter the
        // test fixes everything on the line but that value.
        QVERIFY2(words.at(0).startsWith(QStringLiteral("    <word char=\""))
                     && words.at(0).endsWith(QStringLiteral("\" txt=\"\" img=\"\"></word>")),
                 qPrintable(words.at(0)));
        QCOMPARE(words.at(1), QStringLiteral("    <word char=\"1\" txt=\"\" img=\"\">LES</word>"));
    }

    void lettersButton()
    {
        zt::Tmpl12Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl12.html"));
        wizard.show();
        wizard.next();
        wizard.next();
        typeWord(wizard, QStringLiteral("chata"), 0, QString());
        bool chFixed = false;
        // The answerer has to exist before the click, because the letters dialog is handled while
        // click() is still running. That is also why chFixed is captured by reference and checked
        // afterwards.
        ModalAnswerer answer([&chFixed](QWidget *modal) {
            auto *letters = qobject_cast<zt::Tmpl12LettersDialog *>(modal);
            if (!letters)
                return;
            // The box for CH is already ticked and cannot be changed, since CH was recognised
            // while typing.
            chFixed = letters->letterBoxes().at(0)->isChecked() && !letters->letterBoxes().at(0)->isEnabled();
            // With CH counted as one letter the boxes begin CH, A, T, so index 2 is T. Ticking it
            // joins T with the A after it and turns "+CHATA" into "+CHA+TA". The input itself goes
            // on showing the word without plus signs.
            letters->letterBoxes().at(2)->setChecked(true);
            letters->accept();
        });
        part<QPushButton>(wizard, "btnLetters")->click();
        QVERIFY(chFixed);
        QCOMPARE(wizard.wordsPage()->current().word, QStringLiteral("+CHA+TA"));
        QCOMPARE(part<QLineEdit>(wizard, "word")->text(), QStringLiteral("CHATA"));
    }

    // The Name, Words and Optional pages each show their step picture.
    void stepPicturesShow()
    {
        zt::Tmpl12Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl12.html"));
        // Without this the wizard would go from page 3 to page 5, and the loop's check for id 4
        // would fail.
        part<QAbstractButton>(wizard, "showAll")->setChecked(true);
        wizard.show();
        for (int id = 1; id <= 4; ++id) {
            wizard.next();
            QCOMPARE(wizard.currentId(), id);
            if (id == 2)
                typeWord(wizard, QStringLiteral("les"), 0, QString());
            if (id == 3)
                continue;
            bool shown = false;
            // A label without a picture can return a null pointer or a null pixmap, so both are
            // ruled out before it counts as shown.
            for (const QLabel *label : wizard.currentPage()->findChildren<QLabel *>())
                shown = shown || (label->pixmap() && !label->pixmap()->isNull());
            QVERIFY2(shown, qPrintable(QString::number(id)));
        }
    }

    void cancelOnEveryPage()
    {
        for (int page = 0; page <= 5; ++page) {
            // init() runs once for the whole test, not once per page, so each round clears the
            // file itself and its result does not depend on earlier rounds.
            QFile::remove(config());
            zt::Tmpl12Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl12.html"));
            wizard.show();
            part<QAbstractButton>(wizard, "showAll")->click();
            // With "showAll" on, the ids follow one another without a gap, so the loop stops
            // exactly on the wanted page. A word is typed only in rounds that go past page 2.
            while (wizard.currentId() < page) {
                if (wizard.currentId() == 2)
                    typeWord(wizard, QStringLiteral("les"), 0, QString());
                wizard.next();
            }
            QCOMPARE(wizard.currentId(), page);
            part<QPushButton>(wizard, "cancelButton")->click();
            QCOMPARE(wizard.result(), int(QDialog::Rejected));
            QVERIFY2(!QFile::exists(config()), qPrintable(QString::number(page)));
        }
    }
};

// The test class is declared in a .cpp file, so the generated meta-object code has to be included
// after it; Qt Test finds the private slots through that code.
ZT_TEST_MAIN(TestTmpl12Wizard)
#include "tst_tmpl12wizard.moc"
