// The configurator of the number line with examples: a new dialog and the
// default file OK writes, the labelled numbers, the example field and in-place
// edits, refused examples, the interval check, keys, tablet mode, the header
// button, and opening on a file.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "templates/header/gameheaderdialog.h"
#include "templates/numberline-examples/tmpl20dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Reads without the Text flag, so line ends reach the checks just as they stand on disk. When the
// file can't be opened, readAll gives an empty array and the comparisons made on it fail.
QByteArray tmpl20dialogRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Qt Test runs init before each test slot, and each slot builds its own dialog, so nothing carries
// over except what lives outside the dialog, such as the preferences.
class TestTmpl20Dialog : public QObject {
    Q_OBJECT

    QString m_folder;

    // Looks through the dialog's descendants for a widget with both this type and this object
    // name. The names are those set in the form, so renaming a widget there, or changing its
    // class, stops the test at the assert.
    template <typename T>
    T *part(zt::Tmpl20Dialog &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

    QString config() const { return m_folder + QStringLiteral("/tmpl20_sample.xml"); }

private slots:
    // The dialogs are given the relative folder "swf/user_swf/exc0001", which is resolved against
    // the current document directory. That directory and m_folder must therefore agree, or
    // config() would point away from the file the dialog uses.
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
        // tabletKeepsPreview leaves this flag on. It is reset here because intervalCheck expects
        // the preview button to go grey.
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // init makes the folder but no configuration file, so what is checked here are the dialog's
    // own defaults.
    void newDialogWritesTheDefaultFile()
    {
        zt::Tmpl20Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl20.html"));
        dialog.show();
        QCOMPARE(part<QComboBox>(dialog, "cbLabels")->currentText(), QStringLiteral("Nikde"));
        QStringList entries;
        for (int i = 0; i < part<QComboBox>(dialog, "cbLabels")->count(); ++i)
            entries << part<QComboBox>(dialog, "cbLabels")->itemText(i);
        // The order matters as well as the texts: chosenNumber and opensOnAFile pick or expect
        // entries by index, 3 for the two ends and 5 for a chosen number.
        QCOMPARE(entries, (QStringList{"Nikde", "Všude", "Tučné", "Začátek a konec", "Náhodné číslo", "Vybrat číslo"}));
        QVERIFY(!part<QSpinBox>(dialog, "sbLabels")->isEnabled());
        QCOMPARE(part<QSpinBox>(dialog, "sbEnd")->value(), 10);
        QCOMPARE(part<QLabel>(dialog, "lbFont")->text(), QStringLiteral("Arial"));
        QVERIFY(!part<QCheckBox>(dialog, "cbShowHeader")->isChecked());
        QVERIFY(part<QPushButton>(dialog, "btnOk")->isEnabled());
        part<QPushButton>(dialog, "btnOk")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QByteArray text = tmpl20dialogRead(config());
        // The last line has no line end, so 17 newlines mean 18 lines. An extra or lost blank line
        // shows up here.
        QCOMPARE(text.count('\n'), 17);
        QVERIFY(text.endsWith("</questions>\n\n</game>"));
        // "Nikde", the entry at index 0, goes into the file as the keyword "none".
        QVERIFY(text.contains("showNumbers=\"none\"/>"));
    }

    // The number box follows the axis: its limits are the axis start and end, 0 and 10 by default,
    // and its step is the axis step. It is enabled for the last entry and disabled again for
    // "ends".
    void chosenNumber()
    {
        zt::Tmpl20Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl20.html"));
        dialog.show();
        part<QSpinBox>(dialog, "sbStep")->setValue(2);
        part<QComboBox>(dialog, "cbLabels")->setCurrentIndex(5);
        auto *labels = part<QSpinBox>(dialog, "sbLabels");
        QVERIFY(labels->isEnabled());
        QCOMPARE(labels->minimum(), 0);
        QCOMPARE(labels->maximum(), 10);
        QCOMPARE(labels->singleStep(), 2);
        labels->setValue(4);
        // A chosen number has no keyword of its own; the number itself, here 4, stands in its
        // place. opensOnAFile checks the way back, from 7 to index 5.
        QCOMPARE(dialog.labelsKeyword(), QStringLiteral("4"));
        part<QComboBox>(dialog, "cbLabels")->setCurrentIndex(3);
        QVERIFY(!labels->isEnabled());
        QCOMPARE(dialog.labelsKeyword(), QStringLiteral("ends"));
    }

    // One dialog goes through the whole life of the example list, so each count builds on the
    // steps before it: 1 after the first add, 2 after the keypad Enter, 3 after the empty row, 2
    // after the deletion.
    void examplesAreEnteredAndFiltered()
    {
        zt::Tmpl20Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl20.html"));
        dialog.show();
        auto *field = part<QLineEdit>(dialog, "question");
        auto *list = part<QListWidget>(dialog, "questions");
        // Letters are dropped as they are typed while digits and signs stay, so "3a+b5" leaves
        // "3+5".
        QTest::keyClicks(field, QStringLiteral("3a+b5"));
        QCOMPARE(field->text(), QStringLiteral("3+5"));
        // The second sign is U+2013, an en dash, not the hyphen of the keyboard. The example is
        // accepted with it.
        field->setText(QStringLiteral("3 + 5 \u2013 2"));
        part<QPushButton>(dialog, "btnQuestionAdd")->click();
        QCOMPARE(list->count(), 1);
        QVERIFY(field->text().isEmpty());
        // A sign standing alone is refused: the file would give it back as
        // another example.
        for (const QString &bad : {QStringLiteral("3--2"), QStringLiteral("5 -")}) {
            // The answerer has to exist before the click, because the message box is modal and
            // click() does not return until it is closed. A new one in each round keeps the texts
            // of the two refusals apart.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            field->setText(bad);
            part<QPushButton>(dialog, "btnQuestionAdd")->click();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Příklad není platný.")});
            QCOMPARE(list->count(), 1);
        }
        // The keypad Enter adds; the main Return does not, nor does Escape close.
        field->setText(QStringLiteral("7"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(list->count(), 1);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(list->count(), 2);
        // A plain QDialog rejects itself on Escape, which would throw away the entered examples.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // The focused Add button takes its Return: an empty text is a row too.
        auto *add = part<QPushButton>(dialog, "btnQuestionAdd");
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Return);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(2)->text(), QString());
        // After an add the cursor is back in the field, ready for the next example. focusWidget()
        // is asked instead of hasFocus(), as it also answers when the window is not the active
        // one.
        QCOMPARE(dialog.focusWidget(), field);

        // Editing a row in place passes through the same filter as typing: the "x" goes, the space
        // stays.
        list->item(0)->setText(QStringLiteral("3 + x5"));
        QCOMPARE(list->item(0)->text(), QStringLiteral("3 + 5"));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            // The check runs inside setText, so the box is already answered when the next line
            // runs. Putting the row back to "7" changes the item once more and must not raise a
            // second box, hence the single expected text.
            list->item(1)->setText(QStringLiteral("7 -"));
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Příklad není platný.")});
            QCOMPARE(list->item(1)->text(), QStringLiteral("7"));
        }
        QVERIFY(list->dragEnabled());
        QCOMPARE(list->dragDropMode(), QAbstractItemView::InternalMove);
        // Row -1 means no current row; Delete then has nothing to remove and the count stays 3.
        list->setCurrentRow(-1);
        part<QPushButton>(dialog, "btnQuestionDel")->click();
        QCOMPARE(list->count(), 3);
        list->setCurrentRow(0);
        part<QPushButton>(dialog, "btnQuestionDel")->click();
        QCOMPARE(list->count(), 2);
        part<QPushButton>(dialog, "btnOk")->click();
        // Deleting row 0 took "3 + 5" away. The row "7" becomes a question with one item, and the
        // empty row is still written, as a question without items.
        QVERIFY(tmpl20dialogRead(config()).contains(
            "<question>\n<item>7</item>\n</question>\n<question>\n</question>\n</questions>"));
    }

    // Start must be less than end. Equal values already count as wrong: start 10 against the
    // default end 10 colours both boxes red and disables OK and preview, and end 11 allows them
    // again.
    void intervalCheck()
    {
        zt::Tmpl20Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl20.html"));
        dialog.show();
        auto *start = part<QSpinBox>(dialog, "sbStart");
        auto *end = part<QSpinBox>(dialog, "sbEnd");
        start->setValue(10);
        // The Active colour group is named outright, so the result does not depend on whether the
        // window has been activated.
        QCOMPARE(start->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
        QCOMPARE(end->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
        QVERIFY(!part<QPushButton>(dialog, "btnOk")->isEnabled());
        QVERIFY(!part<QPushButton>(dialog, "btnPrev")->isEnabled());
        end->setValue(11);
        QVERIFY(part<QPushButton>(dialog, "btnOk")->isEnabled());
        QVERIFY(part<QPushButton>(dialog, "btnPrev")->isEnabled());
        // The end may be negative but the start may not: -5 stays as set, while -1 in the start
        // box becomes 0.
        end->setValue(-5);
        QCOMPARE(end->value(), -5);
        start->setValue(-1);
        QCOMPARE(start->value(), 0);
    }

    void tabletKeepsPreview()
    {
        // Set before the dialog is made, so that the dialog already finds it when it is built.
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        zt::Tmpl20Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl20.html"));
        dialog.show();
        QVERIFY(part<QPushButton>(dialog, "btnPrev")->isEnabled());
    }

    // The file has two headings: one inside header-widget, which belongs to the header block, and
    // one directly under game, which belongs to the exercise. Both must be kept apart on reading
    // and writing.
    void opensOnAFile()
    {
        QFile file(config());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<game font=\"Serif\" axis_font_size=\"20\">\n\n<header-widget margin-bottom=\"7\">"
                   "<header font=\"Arial\" font-size=\"30\" color=\"#112233\">Nadpis &amp; dál</header>"
                   "<todo>T</todo></header-widget>\n\n"
                   "<graphics right=\"r.png\" wrong=\"w.png\"/><header>Nadpis</header><todo>Úkol</todo>"
                   "<axis start=\"0\" end=\"10\" step=\"1\" bigStep=\"5\" showNumbers=\"7\"/>"
                   "<questions random=\"true\" keep_first=\"false\" finalImage=\"f.png\">"
                   "<question><item>3</item><item>5</item><item>-2</item></question></questions></game>");
        // Closing flushes the buffered bytes to disk; the dialog opens the file by its path and
        // would otherwise read it short.
        file.close();
        zt::Tmpl20Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl20.html"));
        dialog.show();
        // The value "7" is none of the keywords, so it selects the last entry and fills the number
        // box.
        QCOMPARE(part<QComboBox>(dialog, "cbLabels")->currentIndex(), 5);
        QCOMPARE(part<QSpinBox>(dialog, "sbLabels")->value(), 7);
        QCOMPARE(part<QSpinBox>(dialog, "sbBigStep")->value(), 5);
        // Items are joined by their signs: 3, 5 and -2 give "3 + 5 - 2", and on writing the text
        // is split again into the same three items.
        QCOMPARE(part<QListWidget>(dialog, "questions")->item(0)->text(), QStringLiteral("3 + 5 - 2"));
        QCOMPARE(part<QLineEdit>(dialog, "imgWrong")->text(), QStringLiteral("w.png"));
        QCOMPARE(part<QLineEdit>(dialog, "finalImage")->text(), QStringLiteral("f.png"));
        // The family shown in the font read, at the size read.
        QCOMPARE(part<QLabel>(dialog, "lbFont")->text(), QStringLiteral("Serif"));
        QCOMPARE(part<QLabel>(dialog, "lbFont")->font().pointSize(), 20);
        QVERIFY(part<QCheckBox>(dialog, "cbQuestRandom")->isChecked());
        QVERIFY(part<QCheckBox>(dialog, "cbShowHeader")->isChecked());
        part<QPushButton>(dialog, "btnOk")->click();
        const QByteArray text = tmpl20dialogRead(config());
        // The block goes through the header editor and comes back in its form.
        QVERIFY(text.contains("axis_font_size=\"20\">\n\n<header-widget margin-bottom=\"7\">\n"));
        QVERIFY(text.contains(">Nadpis &amp; dál</header>\n"));
        QVERIFY(text.contains("color=\"#112233\""));
        QVERIFY(text.contains(">T</todo>\n</header-widget>\n\n<graphics "));
        QVERIFY(text.contains("<item>3</item>\n<item>5</item>\n<item>-2</item>"));
    }

    // A file without a header block leaves the header editor as it was made:
    // its icon sizes stay 0 ("0 - velikost podle písma").
    void aFileWithoutHeaderLeavesTheEditor()
    {
        QFile file(config());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The header element here is the exercise's own heading, not a header block, so it fills
        // the "header" field and leaves the box for showing the block unticked.
        file.write("<game font=\"Arial\"><header>Nadpis</header></game>");
        file.close();
        zt::Tmpl20Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl20.html"));
        dialog.show();
        QCOMPARE(part<QLineEdit>(dialog, "header")->text(), QStringLiteral("Nadpis"));
        QVERIFY(!part<QCheckBox>(dialog, "cbShowHeader")->isChecked());
        // These boxes belong to the header editor, yet they are found from the dialog: the editor
        // is already among its children before the header button is pressed.
        for (const char *size : {"sndHeaderWidth", "sndHeaderHeight", "sndTodoWidth", "sndTodoHeight"})
            QCOMPARE(part<QSpinBox>(dialog, size)->value(), 0);
    }

    void headerButtonShowsTheBlock()
    {
        zt::Tmpl20Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl20.html"));
        dialog.show();
        auto *button = part<QPushButton>(dialog, "btnHeader");
        QVERIFY(button->isEnabled());
        // The editor is cancelled; the block is shown all the same.
        QTimer::singleShot(0, [] {
            if (auto *editor = qobject_cast<zt::GameHeaderDialog *>(QApplication::activeModalWidget()))
                editor->reject();
        });
        button->click();
        QVERIFY(part<QCheckBox>(dialog, "cbShowHeader")->isChecked());
        part<QPushButton>(dialog, "btnOk")->click();
        // Only the start of the tag is compared, since the margin is whatever default the editor
        // holds.
        QVERIFY(tmpl20dialogRead(config()).contains("<header-widget margin-bottom="));
    }
};

// The class has Q_OBJECT and stands in a .cpp file, so the moc output is included after it;
// without that include the test does not link.
QTEST_MAIN(TestTmpl20Dialog)
#include "tst_tmpl20dialog.moc"
