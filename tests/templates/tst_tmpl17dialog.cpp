// "Animované doplňování" on the configurator frame: the form, marking a word
// as a choice and adding choices to its group, the table's delete and
// correct-row clicks, unmarking one or all choices, the animation list, the
// background picture widened by a white strip or imported as it is, and the
// dialog opened again on the file it wrote.

#include "support/testenv.h"
#include "templates/configcancel.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "templates/frame/configchooser.h"
#include "templates/animfill/tmpl17choices.h"
#include "templates/animfill/tmpl17dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QtTest/QtTest>

#include <sys/stat.h>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Operates the animated fill-in configurator through its own widgets and checks both the form and
// the file it writes. The position of the text cursor in the question box decides which group of
// choices is current, so the tests move the cursor, then look at the table and the controls.
// Confirmations are answered by a ModalAnswerer created before the action that raises them. This
// variable holds the path that the replaced file chooser returns, and a test sets it before
// clicking the button that picks a background.
QString tmpl17dialogAnswer;

// The chooser hook takes a plain function, which cannot carry state of its own, so the answer
// comes from the variable above. The arguments are ignored.
QString tmpl17dialogChooser(QWidget *, const QString &, const QString &, const QString &)
{
    return tmpl17dialogAnswer;
}

QByteArray tmpl17dialogRead(const QString &path)
{
    // A missing file gives empty bytes, so the checks on its text fail instead of passing by
    // accident.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class TestTmpl17Dialog : public QObject {
    Q_OBJECT

    QString m_document;
    // Absolute path of the exercise folder that the dialogs are given as "swf/user_swf/exc0001".
    QString m_folder;

    // Finds a child by both type and object name, for widgets that the dialog does not offer as
    // members.
    template <typename T>
    static T *part(QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

    // Selects the word in the question box and marks it.
    static void mark(zt::Tmpl17Dialog &dialog, const QString &word)
    {
        QTextEdit *box = dialog.questionEdit;
        // Finds the first occurrence only. The index in the plain text serves as a document
        // position too, as a paragraph break counts as one character in both.
        const int at = box->toPlainText().indexOf(word);
        // A failed QVERIFY in a helper leaves the helper, not the test: the failure is recorded
        // and the calling test runs on.
        QVERIFY(at >= 0);
        QTextCursor cursor(box->document());
        cursor.setPosition(at);
        // The first setPosition() places the anchor, and this one moves just the cursor, which
        // selects the word.
        cursor.setPosition(at + word.size(), QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        QVERIFY(dialog.addChoiceBut->isEnabled());
        dialog.addChoiceBut->click();
    }
    static void cursorAt(zt::Tmpl17Dialog &dialog, int position)
    {
        // Sets a bare cursor without a selection, which is how a test moves into a marked word or
        // out to plain text.
        QTextCursor cursor(dialog.questionEdit->document());
        cursor.setPosition(position);
        dialog.questionEdit->setTextCursor(cursor);
    }
    static QString rowValue(zt::Tmpl17Dialog &dialog, int row)
    {
        auto *model = dialog.choices()->currentGroup();
        return model->rows.value(row) ? model->rows[row]->value : QStringLiteral("<none>");
    }

private slots:
    // Installed once for the whole class, before the first test, so that picking a background does
    // not open a real file dialog and wait.
    void initTestCase() { zt::setConfigFileChooserForTest(tmpl17dialogChooser); }

    void init()
    {
        m_document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(m_document, 0);
        m_folder = m_document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
        // Set before every test, so none of them depends on a value left behind by another.
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // Escape closes the configurator rejected and writes nothing; it has no "Zrušit".
    void escapeWritesNothing()
    {
        zt::Tmpl17Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        checkEscapeWritesNothing(dialog, dialog.configPath());
    }

    void form()
    {
        zt::Tmpl17Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Animované doplňování"));
        QCOMPARE(dialog.size(), QSize(700, 500));
        QCOMPARE(dialog.minimumSize(), QSize(600, 400));
        // The background path is read-only and comes from the picker, while the path for the
        // choices area can also be typed.
        QVERIFY(dialog.bgImgEdit->isReadOnly());
        QVERIFY(!dialog.bgChAreaEdit->isReadOnly());
        QCOMPARE(dialog.bgImgEdit->toolTip(), QStringLiteral("Obrázek na pozadí"));
        QCOMPARE(dialog.clearBgImgBut->whatsThis(), QStringLiteral("Smaže cestu k obrázku na pozadí."));
        QCOMPARE(dialog.todoEdit->toolTip(), QStringLiteral("Úkol zobrazený pod napisem"));
        QCOMPARE(dialog.selChoiceFontBut->toolTip(), QStringLiteral("Písmo"));
        QCOMPARE(dialog.topGroupBox->title(), QString());
        QCOMPARE(dialog.choicesGroup->title(), QStringLiteral("Volby"));
        QCOMPARE(dialog.questionEdit->font().pointSize(), 14);
        QCOMPARE(dialog.questionEdit->maximumHeight(), 100);
        QVERIFY(!dialog.shuffle->isChecked());
        QCOMPARE(dialog.shuffle->text(), QStringLiteral("Míchat odpovědi"));
        QCOMPARE(dialog.addChoiceBut->iconSize(), QSize(26, 26));
        // No word is marked or selected yet, so there is nothing to add to and the choice controls
        // start disabled.
        QVERIFY(!dialog.addChoiceBut->isEnabled());
        QVERIFY(!dialog.animationComboBox->isEnabled());
        QVERIFY(!dialog.choicesTableView->isEnabled());
        QCOMPARE(dialog.selChoiceBgColorBut->styleSheet(), QStringLiteral("background: gray"));
        QStringList entries;
        for (int i = 0; i < dialog.animationComboBox->count(); ++i)
            entries << dialog.animationComboBox->itemText(i);
        // The order matters, because the index is what gets saved: entry 1 is written as
        // animation="1" and entry 0 as an empty attribute. Inserting an entry in the middle would
        // change the meaning of files already written.
        QCOMPARE(entries, (QStringList{"Bez animace", "Kmitání horiz. 1", "Kmitání horiz. 2", "Kmitání vert. 1",
                                       "Kmitání vert. 2", "Kmitání zoom 1", "Kmitání zoom 2", "Rotace 1", "Rotace 2"}));
        // The four columns are there even without a group, so the column width can be set up
        // front.
        QCOMPARE(dialog.choicesTableView->model()->columnCount(), 4);
        QCOMPARE(dialog.choicesTableView->columnWidth(1), 30);
    }

    void markAddDeleteAndWrite()
    {
        zt::Tmpl17Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        dialog.questionEdit->setPlainText(QStringLiteral("Pes štěká a kočka mňouká."));
        mark(dialog, QStringLiteral("štěká"));
        // Ids start at 1, and marking a word makes its new group the current one.
        QCOMPARE(dialog.choices()->selectedId(), 1);
        QCOMPARE(dialog.choices()->groups().size(), 1);
        // The marked word itself becomes the first row and the correct answer.
        QCOMPARE(dialog.choicesTableView->model()->rowCount(), 1);
        QCOMPARE(dialog.choicesTableView->model()->index(0, 0).data().toString(), QStringLiteral("1"));
        QVERIFY(dialog.choicesTableView->model()->index(0, 1).data().toBool());
        QVERIFY(dialog.animationComboBox->isEnabled());
        QVERIFY(dialog.questionEdit->toHtml().contains(QStringLiteral("<a href=\"1\">")));

        // Inside the marked word the add button adds an empty row.
        cursorAt(dialog, 6);
        // "štěká" covers positions 4 to 8, so 6 lies inside it and selects group 1. Nothing is
        // selected now, and the same button adds a row to that group instead of marking a word.
        QCOMPARE(dialog.choices()->selectedId(), 1);
        dialog.addChoiceBut->click();
        dialog.addChoiceBut->click();
        QCOMPARE(dialog.choicesTableView->model()->rowCount(), 3);
        QCOMPARE(dialog.choicesTableView->model()->index(0, 0).data().toString(), QString(QChar(0x00d7)) + " 1");
        // The text column holds line edits set as index widgets. Typing in one has to reach the
        // model, which the deletions below rely on.
        auto *value = qobject_cast<QLineEdit *>(
            dialog.choicesTableView->indexWidget(dialog.choicesTableView->model()->index(1, 2)));
        QVERIFY(value);
        value->setText(QStringLiteral("kvičí"));
        auto *third = qobject_cast<QLineEdit *>(
            dialog.choicesTableView->indexWidget(dialog.choicesTableView->model()->index(2, 2)));
        third->setText(QStringLiteral("bzučí"));
        dialog.animationComboBox->setCurrentIndex(1);

        // Deleting the row above the right one keeps the same choice right;
        // the cells stay bound to their rows.
        const QModelIndex second = dialog.choicesTableView->model()->index(1, 1);
        // The signal is emitted directly in place of a mouse click. A click in column 1 makes the
        // row the correct one; a click in column 0 asks whether to delete it.
        emit dialog.choicesTableView->clicked(second);
        QCOMPARE(dialog.choices()->currentGroup()->correctRow, 1);
        {
            // Has to exist before the signal is emitted, because the question blocks until someone
            // answers it.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            emit dialog.choicesTableView->clicked(dialog.choicesTableView->model()->index(0, 0));
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Smazání volby")});
        }
        QCOMPARE(rowValue(dialog, 0), QStringLiteral("kvičí"));
        // The correct row was 1. With row 0 deleted everything moves up by one, so the index must
        // drop to 0 to stay on "kvičí".
        QCOMPARE(dialog.choices()->currentGroup()->correctRow, 0);
        // The editor is fetched again by its new position: "bzučí" was in row 2 and is now in row
        // 1.
        third = qobject_cast<QLineEdit *>(
            dialog.choicesTableView->indexWidget(dialog.choicesTableView->model()->index(1, 2)));
        QCOMPARE(third->text(), QStringLiteral("bzučí"));
        // Deleting the right row when it is the last: the new last row is right.
        emit dialog.choicesTableView->clicked(dialog.choicesTableView->model()->index(1, 1));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            emit dialog.choicesTableView->clicked(dialog.choicesTableView->model()->index(1, 0));
        }
        // Row 1 was both correct and last. After its removal index 1 would point past the end, so
        // it falls back to 0, the remaining "kvičí".
        QCOMPARE(dialog.choices()->currentGroup()->correctRow, 0);
        QCOMPARE(dialog.choicesTableView->model()->rowCount(), 1);

        // Plain text shows the empty group, controls off. Finding the cursor
        // leaves the box's document and its undo history alone.
        const int revision = dialog.questionEdit->document()->revision();
        const int undoSteps = dialog.questionEdit->document()->availableUndoSteps();
        cursorAt(dialog, 1);
        cursorAt(dialog, 7);
        cursorAt(dialog, 1);
        QCOMPARE(dialog.questionEdit->document()->revision(), revision);
        QCOMPARE(dialog.questionEdit->document()->availableUndoSteps(), undoSteps);
        // Without earlier undo steps the comparison above would be 0 against 0 and prove nothing.
        QVERIFY(undoSteps > 0);
        // -1 stands for no current group.
        QCOMPARE(dialog.choices()->selectedId(), -1);
        QVERIFY(!dialog.choicesTableView->isEnabled());
        QCOMPARE(dialog.choicesTableView->model()->rowCount(), 0);
        mark(dialog, QStringLiteral("mňouká"));
        // Numbering goes on from the groups already there, so the second marked word gets 2.
        QCOMPARE(dialog.choices()->selectedId(), 2);

        dialog.okBut->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QByteArray text = tmpl17dialogRead(m_folder + QStringLiteral("/tmpl17_sample.xml"));
        // The word was marked as "štěká", yet "for" says "kvičí", since the correct row's text is
        // what is written. The second group's animation was left at entry 0 and comes out empty.
        QVERIFY2(text.contains("shuffle=\"off\">Pes <choices for=\"kvičí\" animation=\"1\" image=\"\" color=\"#000000\" "
                               "background=\"#ffff40\" font=\"Arial\" size=\"40\">\n"
                               "<choice type=\"text\" value=\"kvičí\"/>\n</choices> a kočka <choices for=\"mňouká\" "
                               "animation=\"\" "),
                 text.constData());

        // Opened again: the marked words show their groups' right texts.
        zt::Tmpl17Dialog again(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        again.show();
        QCOMPARE(again.questionEdit->toPlainText(), QStringLiteral("Pes kvičí a kočka mňouká."));
        QCOMPARE(again.choices()->groups().size(), 2);
        // "kvičí" again covers positions 4 to 8, so 6 selects the first group and shows its saved
        // animation and text.
        cursorAt(again, 6);
        QCOMPARE(again.animationComboBox->currentIndex(), 1);
        QCOMPARE(rowValue(again, 0), QStringLiteral("kvičí"));
    }

    // OK accepts only after the file was written.
    void failedWriteKeepsTheDialogOpen()
    {
        // A directory with the file's name makes opening it for writing fail whatever the user's
        // rights, which removing write permission would not do for root.
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/tmpl17_sample.xml")));
        zt::Tmpl17Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        answer.setRepeat(true);
        dialog.okBut->click();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY(answer.texts().value(0).startsWith(QStringLiteral("Nelze zapsat soubor ")));
        // The result is also Rejected before a dialog is closed, so this shows that OK did not
        // accept.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A file that stopped reading inside the question left the box empty:
    // OK writes that over the teacher's gaps only when told to. A file that
    // read whole is saved without the question.
    void partlyReadFileIsWrittenOverOnlyWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("question");
        QTest::addColumn<QStringList>("readMessages");
        // The marked word is read properly, and only the br after it stops the reader.
        QTest::newRow("stopped") << QByteArray("Pes <choices for=\"štěká\"><choice value=\"štěká\"/></choices><br/>")
                                 << QStringList{QStringLiteral("Nečekaný tag br.")};
        QTest::newRow("whole") << QByteArray("Pes <choices for=\"štěká\"><choice value=\"štěká\"/></choices>.")
                               << QStringList();
    }
    void partlyReadFileIsWrittenOverOnlyWhenAsked()
    {
        QFETCH(QByteArray, question);
        QFETCH(QStringList, readMessages);
        const QString path = m_folder + QStringLiteral("/tmpl17_sample.xml");
        const QByteArray earlier = "<template><workspace background=\"\"><header>Zvířata</header><todo/><question>"
                                   + question + "</question><choices_area background=\"\"/></workspace></template>\n";
        {
            // The inner block closes the file, so its text is on disk before the dialog reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        zt::Tmpl17Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        {
            // The reader's messages appear during show(), so the answerer has to be in place
            // around it. For the row read whole, it must have collected none.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            answer.setRepeat(true);
            dialog.show();
            QCOMPARE(answer.texts(), readMessages);
        }
        // The header comes before the place where reading stopped, so it is filled in both cases.
        QCOMPARE(part<QLineEdit>(dialog, "hdrText")->text(), QStringLiteral("Zvířata"));
        const bool stopped = !readMessages.isEmpty();
        // A question read only in part is not shown in part: the box stays empty.
        QCOMPARE(dialog.questionEdit->toPlainText(), stopped ? QString() : QStringLiteral("Pes štěká."));
        if (stopped) {
            // Answering No must leave the dialog open and the earlier file unchanged to the byte.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            dialog.okBut->click();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
            QVERIFY(dialog.isVisible());
            QCOMPARE(tmpl17dialogRead(path), earlier);
        }
        {
            // OK asks again after the earlier No, and this time Yes lets it write. In the row read
            // whole no question may come up, hence the empty list.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            dialog.okBut->click();
            QCOMPARE(answer.texts(), stopped ? QStringList{QStringLiteral("Přepsat konfiguraci?")} : QStringList());
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The earlier file had a header without a position, so these attributes prove that it was
        // replaced.
        QVERIFY(tmpl17dialogRead(path).contains("<header left=\"60\" top=\"10\""));
    }

    void unmarking()
    {
        zt::Tmpl17Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        dialog.questionEdit->setPlainText(QStringLiteral("jedna dva tři"));
        mark(dialog, QStringLiteral("jedna"));
        mark(dialog, QStringLiteral("tři"));
        cursorAt(dialog, 2);
        // The cursor is inside "jedna", so just link 1 goes; link 2 and the text itself stay.
        dialog.resetSelChoiceBut->click();
        QVERIFY(!dialog.questionEdit->toHtml().contains(QStringLiteral("<a href=\"1\">")));
        QVERIFY(dialog.questionEdit->toHtml().contains(QStringLiteral("<a href=\"2\">")));
        QCOMPARE(dialog.questionEdit->toPlainText(), QStringLiteral("jedna dva tři"));
        QString text;
        QVERIFY(dialog.buildConfigXml(text));
        // The group of the unmarked word must not reach the file, which leaves one choices element
        // for "tři".
        QCOMPARE(text.count(QStringLiteral("<choices ")), 1);
        dialog.resetAllChoicesBut->click();
        QVERIFY(!dialog.questionEdit->toHtml().contains(QStringLiteral("<a ")));
        QVERIFY(dialog.buildConfigXml(text));
        // With no marks left the question is plain text, followed directly by the fixed XML
        // comment.
        QVERIFY(text.contains(QStringLiteral("shuffle=\"off\">jedna dva tři<!--")));
    }

    void background_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // Both rows end at 1124 by 768. An empty path means that the imported picture's name is
        // not checked, only that there is one.
        QTest::newRow("widened") << int(QMessageBox::Yes) << QStringLiteral("../../images/user_images/wide.png")
                                 << QSize(1124, 768);
        QTest::newRow("imported") << int(QMessageBox::No) << QString() << QSize(1124, 768);
    }
    void background()
    {
        QFETCH(int, answer);
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QString source = TestEnv::freshDir(QStringLiteral("pictures")) + QStringLiteral("/wide.png");
        // The picture is twice as wide and twice as high as the area it will fill in the widened
        // case, and one solid colour, so single pixels show where it ended up.
        QImage picture(1800, 768, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QVERIFY(picture.save(source));
        tmpl17dialogAnswer = source;
        zt::Tmpl17Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        ModalAnswerer said(zt::test::clickButton(answer));
        dialog.selBgImg->click();
        QCOMPARE(said.titles(), QStringList{QStringLiteral("Vkládání obrázku pozadí")});
        const QString result = dialog.bgImgEdit->text();
        QVERIFY(!result.isEmpty());
        if (!path.isEmpty())
            QCOMPARE(result, path);
        // The path in the edit is relative to the exercise folder: two levels up from
        // swf/user_swf/exc0001 is swf, which leads to swf/images/user_images/wide.png.
        const QImage written(QDir(m_folder).filePath(result));
        QCOMPARE(written.size(), size);
        if (answer == QMessageBox::Yes) {
            QVERIFY(QFile::exists(m_document + QStringLiteral("/swf/images/user_images/wide.png")));
            // Halved from 1800 by 768, the picture takes up 900 by 384 in the top left corner. So
            // (899, 383) is its last blue pixel, (899, 385) is white below it, and (1000, 100)
            // lies in the strip added on the right.
            QCOMPARE(written.pixelColor(899, 383), QColor(Qt::darkBlue));
            QCOMPARE(written.pixelColor(899, 385), QColor(Qt::white));
            QCOMPARE(written.pixelColor(1000, 100), QColor(Qt::white));
        } else {
            // Imported without widening, the picture covers the whole area, so a point near the
            // bottom right corner is blue as well.
            QCOMPARE(written.pixelColor(1100, 700), QColor(Qt::darkBlue));
        }
    }

    // A FIFO named like a picture is refused as the file it is, at once:
    // reading it as a picture would wait for a writer for ever.
    void backgroundFromAFifoIsRefused()
    {
        const QString fifo = TestEnv::freshDir(QStringLiteral("pictures")) + QStringLiteral("/roura.png");
        // mkfifo() takes the name as bytes in the file system's encoding, which encodeName()
        // supplies, and returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        tmpl17dialogAnswer = fifo;
        zt::Tmpl17Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        // An earlier path is put in first, so the empty text at the end shows that the refusal
        // cleared it.
        dialog.bgImgEdit->setText(QStringLiteral("dřívější.png"));
        ModalAnswerer said(zt::test::clickButton(QMessageBox::Ok));
        said.setRepeat(true);
        dialog.selBgImg->click();
        QCOMPARE(said.titles(), QStringList{QStringLiteral("Soubor nelze vložit")});
        QCOMPARE(dialog.bgImgEdit->text(), QString());
    }
};

ZT_TEST_MAIN(TestTmpl17Dialog)
#include "tst_tmpl17dialog.moc"
