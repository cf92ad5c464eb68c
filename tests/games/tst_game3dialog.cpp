// The car game configurator's question table and answer editor: row numbers,
// deleting a row (and refusing to), rows used again, the answers of a
// question as many as there are lanes, and the linked settings of the form.

#include "common/paths/documentpaths.h"
#include "games/car/game3dialog.h"
#include "games/car/game3dialoganswers.h"
#include "games/car/game3dialogmodel.h"
#include "support/testenv.h"
#include "configfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using zt::Game3Answer;
using zt::Game3Dialog;
using zt::Game3DialogAnswers;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using configfiles::writeFile;

namespace {

// Finds the button by its place in the table: column 0 deletes the row, column 3 opens the
// answers. It belongs to the row and not to a question, so after a deletion the same button serves
// the question that moved up.
QToolButton *rowButton(Game3Dialog &dialog, int row, int column)
{
    auto *table = dialog.form()->tvQuestions;
    // The result is null if the cell holds no widget or one of another type.
    return qobject_cast<QToolButton *>(table->indexWidget(dialog.model()->index(row, column)));
}

// Column 2 holds the question's text. As with the buttons, the edit stays with its row when
// questions move.
QLineEdit *rowEdit(Game3Dialog &dialog, int row)
{
    auto *table = dialog.form()->tvQuestions;
    return qobject_cast<QLineEdit *>(table->indexWidget(dialog.model()->index(row, 2)));
}

// Answers the confirmation of a deletion with the button.
ModalAnswerer::Answer confirm(QMessageBox::StandardButton button)
{
    // The button is captured by value, because the function runs later, when the box is open and
    // confirm() has long returned.
    return [button](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        // Checking the text makes sure that the deletion was asked about and not something else.
        QCOMPARE(box->text(), QStringLiteral("Opravdu smazat?"));
        box->button(button)->click();
    };
}

// Accepts the open-file dialog with the file of the folder, and keeps its
// title and the folder it started in.
ModalAnswerer::Answer choosePicture(const QString &folder, const QString &name, QString *title, QString *start)
{
    // The two texts are copied, but title and start are pointers to the caller's variables, which
    // have to live until the dialog has been answered.
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // A modal window that is no file dialog is left alone.
        if (!dialog)
            return;
        *title = dialog->windowTitle();
        *start = dialog->directory().absolutePath();
        // Comes after the start folder has been noted. The other way round, the noted folder would
        // always be this one.
        dialog->setDirectory(folder);
        // The name belongs to the line edit of Qt's own file dialog. A native dialog of the
        // platform has no such child.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

} // namespace

// Every test makes its own folder and dialog. pictures() also sets two values that are not part of
// the dialog, the current document folder and the last picture folder.
class TestGame3Dialog : public QObject {
    Q_OBJECT

private slots:
    // The first question added is row 0, with its three row widgets.
    void firstQuestion()
    {
        Game3Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("first"))), nullptr);
        auto *model = dialog.model();
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 4);
        // The first and last headings are empty because those columns hold buttons.
        QCOMPARE((QStringList{model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                              model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                              model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                              model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString()}),
                 (QStringList{"", "ID", "Otázka", ""}));
        dialog.form()->btnAddQuestion->click();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->data(model->index(0, 1), Qt::DisplayRole), QVariant(0));
        // 132 is Qt::AlignCenter as a number: AlignVCenter 128 plus AlignHCenter 4.
        QCOMPARE(model->data(model->index(0, 1), Qt::TextAlignmentRole).toInt(), 132);
        QCOMPARE(rowButton(dialog, 0, 0)->text(), QString(QChar(0x00D7)));
        QCOMPARE(rowButton(dialog, 0, 3)->text(), QStringLiteral("Odpovědi"));
        QCOMPARE(rowButton(dialog, 0, 3)->property("game3").toInt(), 0);
        // Text set in the edit reaches the question at once, with no OK in between, and the model
        // shows the same text.
        rowEdit(dialog, 0)->setText(QStringLiteral("Kolik je hodin?"));
        QCOMPARE(dialog.questions().at(0).text, QStringLiteral("Kolik je hodin?"));
        QCOMPARE(model->data(model->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("Kolik je hodin?"));
    }

    // Deleting the second of three: "No" changes nothing; "Yes" moves the
    // third question up under the second row's widgets and hides the last
    // row, which the next question added uses again.
    void deleteSecondOfThree()
    {
        Game3Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("delete"))), nullptr);
        for (const QString &text : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            dialog.form()->btnAddQuestion->click();
            // The last edit is the one of the row just added, so the text has to be set before the
            // next click.
            dialog.rowEdits().last()->setText(text);
        }
        {
            // The answerer has to exist before the click, because click() does not return until
            // the box is closed. The block ends its life before the one for "Yes" is made.
            ModalAnswerer no(confirm(QMessageBox::No));
            rowButton(dialog, 1, 0)->click();
            // Without this count the test would also pass if no confirmation came up at all.
            QCOMPARE(no.answered(), 1);
        }
        QCOMPARE(dialog.questions().size(), 3);
        QCOMPARE(dialog.model()->shownRows, 3);
        {
            ModalAnswerer yes(confirm(QMessageBox::Yes));
            rowButton(dialog, 1, 0)->click();
            QCOMPARE(yes.answered(), 1);
        }
        // From a, b, c the middle one goes, which leaves a and c at 0 and 1. Row 1 keeps its
        // widgets and now shows "c".
        QCOMPARE(dialog.questions().size(), 2);
        QCOMPARE(dialog.questions().at(0).text, QStringLiteral("a"));
        QCOMPARE(dialog.questions().at(1).text, QStringLiteral("c"));
        QCOMPARE(rowEdit(dialog, 0)->text(), QStringLiteral("a"));
        QCOMPARE(rowEdit(dialog, 1)->text(), QStringLiteral("c"));
        QVERIFY(dialog.form()->tvQuestions->isRowHidden(2));
        // The list of edits covers the shown rows only, so it shrinks to 2 while the hidden row
        // keeps its widgets.
        QCOMPARE(dialog.rowEdits().size(), 2);
        // Typing in row 1 has to reach the question now at 1. An edit still tied to the old order
        // would change the wrong one or none.
        rowEdit(dialog, 1)->setText(QStringLiteral("c2"));
        QCOMPARE(dialog.questions().at(1).text, QStringLiteral("c2"));

        dialog.form()->btnAddQuestion->click();
        // Still 3 rows and not 4, as the hidden one was taken again.
        QCOMPARE(dialog.model()->rowCount(), 3);
        QVERIFY(!dialog.form()->tvQuestions->isRowHidden(2));
        // This edit last showed "c", so it has to be cleared for the new question.
        QCOMPARE(rowEdit(dialog, 2)->text(), QString());
        QCOMPARE(dialog.rowEdits().size(), 3);
        // The list and the table must point to the same widget, or later typing and later reading
        // would part ways.
        QCOMPARE(dialog.rowEdits().at(2), rowEdit(dialog, 2));
        QCOMPARE(dialog.questions().size(), 3);
    }

    // A question with five answers and three lanes: the editor shows three;
    // OK keeps three, Cancel all five. One answer and four lanes: OK stores
    // four, three of them empty.
    void answersPerLane_data()
    {
        // filled is the number of fields that show an answer of the file, the smaller of 5 and the
        // lanes. stored is the number of answers the question has once the editor is closed.
        QTest::addColumn<int>("lanes");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("stored");
        QTest::newRow("five answers, three lanes, OK") << 3 << true << 3 << 3;
        // Three fields are shown as in the row before, but rejecting leaves the stored list as it
        // was, at 5.
        QTest::newRow("five answers, three lanes, cancelled") << 3 << false << 3 << 5;
        // Five fields come from the file and four are added empty, which makes 9 after OK.
        QTest::newRow("five answers, nine lanes, OK") << 9 << true << 5 << 9;
    }
    void answersPerLane()
    {
        QFETCH(int, lanes);
        QFETCH(bool, accept);
        QFETCH(int, filled);
        QFETCH(int, stored);
        const QDir folder(TestEnv::freshDir(QStringLiteral("answers")));
        // Answers 2 and 5 are the correct ones, which the checks below rely on. The 2 lanes of the
        // file are replaced by the number of the row.
        writeFile(folder.filePath(QStringLiteral("game3_config.xml")),
                  "<game lanes=\"2\"><questions><question src=\"q\"><answer src=\"1\" correct=\"false\"/>"
                  "<answer src=\"2\" correct=\"true\"/><answer src=\"3\" correct=\"false\"/>"
                  "<answer src=\"4\" correct=\"false\"/><answer src=\"5\" correct=\"true\"/></question>"
                  "</questions></game>");
        Game3Dialog dialog(folder, nullptr);
        QVERIFY(dialog.loadConfig());
        dialog.form()->sbLanes->setValue(lanes);
        // Changing the lanes does not touch the stored answers. They are cut or filled up only
        // when the editor is accepted.
        QCOMPARE(dialog.questions().at(0).answers.size(), 5);
        QStringList shown;
        QList<bool> checks;
        // Runs while the click further down is still waiting for the editor, so shown and checks
        // are filled by the time that click returns.
        ModalAnswerer editor([&](QWidget *modal) {
            auto *answers = qobject_cast<Game3DialogAnswers *>(modal);
            QVERIFY(answers);
            QCOMPARE(answers->windowTitle(), QStringLiteral("Odpovědi"));
            for (int i = 0; i < answers->lineEdits().size(); ++i) {
                shown << answers->lineEdits().at(i)->text();
                checks << answers->checkBoxes().at(i)->isChecked();
            }
            if (accept)
                answers->form()->btnOk->click();
            else
                answers->reject();
        });
        rowButton(dialog, 0, 3)->click();
        QCOMPARE(editor.answered(), 1);
        // One field for each lane, whether there are more answers than lanes or fewer.
        QCOMPARE(shown.size(), lanes);
        QCOMPARE(shown.mid(0, filled), (QStringList{"1", "2", "3", "4", "5"}).mid(0, filled));
        // With 9 lanes this covers fields 5 to 8. With 3 lanes all fields are filled and the loop
        // does not run.
        for (int i = filled; i < lanes; ++i) {
            QCOMPARE(shown.at(i), QString());
            QVERIFY(!checks.at(i));
        }
        QCOMPARE(checks.mid(0, 2), (QList<bool>{false, true}));
        const QList<Game3Answer> answers = dialog.questions().at(0).answers;
        QCOMPARE(answers.size(), stored);
        QCOMPARE(dialog.questions().at(0).text, QStringLiteral("q"));
        // Index 4 is the fifth answer, correct in the file and still so after OK. Index 8 is the
        // last of those added empty.
        if (stored == 9)
            QVERIFY(answers.at(4).correct && answers.at(8).text.isEmpty());
    }

    // The road background starts in the last picture folder and remembers
    // the chosen one; the answer picture starts in the document's pictures
    // and leaves the last folder alone. Both are taken into the game folder.
    void pictures()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        // Set before the dialog is used, because the answer picture is looked for in the images
        // folder of this document.
        zt::setCurrentDocumentDir(document, 0);
        QVERIFY(QDir(document).mkpath(QStringLiteral("images")));
        const QDir game(document + QStringLiteral("/swf/user_swf/exc0001"));
        QVERIFY(game.mkpath(QStringLiteral(".")));
        // The picture lies outside the game folder, so finding it there later shows that it was
        // brought in.
        const QString outside = TestEnv::freshDir(QStringLiteral("pictures"));
        QImage image(30, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(outside + QStringLiteral("/car.png"), "PNG"));
        const QString before = TestEnv::freshDir(QStringLiteral("before"));
        // The function returns a reference, so the remembered folder can be set by assignment.
        zt::lastImageFolder() = before;
        Game3Dialog dialog(game, nullptr);
        QString title, start;
        {
            ModalAnswerer choosing(choosePicture(outside, QStringLiteral("car.png"), &title, &start));
            choosing.setRepeat(true);
            dialog.form()->btnBgAdd->click();
        }
        QCOMPARE(title, QStringLiteral("Zvol obrázek pozadí"));
        QCOMPARE(start, QDir(before).absolutePath());
        QCOMPARE(zt::lastImageFolder(), outside);
        QVERIFY(!dialog.form()->leBg->text().isEmpty());
        // A relative name is looked up from the game folder.
        QVERIFY2(game.exists(dialog.form()->leBg->text()), qPrintable(dialog.form()->leBg->text()));

        // Put back to the known folder, since the background choice has just changed it. The check
        // after the second choice can then show that this one left it alone.
        zt::lastImageFolder() = before;
        // Index 0 is the image type, the one that shows the picture field and its button.
        dialog.form()->cbAnswerType->setCurrentIndex(0);
        {
            ModalAnswerer choosing(choosePicture(outside, QStringLiteral("car.png"), &title, &start));
            choosing.setRepeat(true);
            dialog.form()->btnAnswerImageAdd->click();
        }
        QCOMPARE(title, QStringLiteral("Zvol obrázek odpovědí"));
        QCOMPARE(start, QDir(document + QStringLiteral("/images")).absolutePath());
        QCOMPARE(zt::lastImageFolder(), before);
        const QString answer = dialog.form()->answerImage->text();
        QVERIFY2(game.exists(answer), qPrintable(answer));
        // The file gets the name just as it stands in the field.
        QVERIFY(dialog.configXml().contains(QStringLiteral("<item type=\"image\" src=\"%1\"/>").arg(answer)));
        {
            // A cancelled choice must not clear the name chosen before.
            ModalAnswerer cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            dialog.form()->btnAnswerImageAdd->click();
        }
        QCOMPARE(dialog.form()->answerImage->text(), answer);
        dialog.form()->btnBgReset->click();
        QVERIFY(dialog.form()->leBg->text().isEmpty());
    }

    // The form's links: the speed range bounds the road speed, the answer
    // type shows the colour or the picture, the operations enable their tabs
    // and the two switches show their panels.
    void links()
    {
        Game3Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("links"))), nullptr);
        auto *ui = dialog.form();
        QCOMPARE(ui->tabWidget_2->currentIndex(), 1);
        QCOMPARE(ui->tabWidget->currentIndex(), 2);
        QCOMPARE(ui->cbAnswerType->currentText(), QStringLiteral("Kruh"));
        // The limit is still 99 although the maximum box shows 5: the bounds take hold when one of
        // the two boxes changes.
        QCOMPARE(ui->sbRoadSpeed->maximum(), 99);
        // Starting from 5 and 5, the minimum goes down to 3 and the maximum up to 7. Each box then
        // limits the other, so the range cannot be turned round.
        ui->sbRoadSpeedMin->setValue(3);
        ui->sbRoadSpeedMax->setValue(7);
        QCOMPARE(ui->sbRoadSpeed->minimum(), 3);
        QCOMPARE(ui->sbRoadSpeed->maximum(), 7);
        QCOMPARE(ui->sbRoadSpeedMin->maximum(), 7);
        QCOMPARE(ui->sbRoadSpeedMax->minimum(), 3);
        // The index picks the type: 0 is the image, 1 the circle of a new game and 2 the square.
        // The colour button and the picture field are never offered together.
        ui->cbAnswerType->setCurrentIndex(0);
        QVERIFY(ui->btnAnswerColor->isHidden());
        QVERIFY(!ui->answerImage->isHidden() && !ui->btnAnswerImageAdd->isHidden());
        ui->cbAnswerType->setCurrentIndex(2);
        QVERIFY(!ui->btnAnswerColor->isHidden());
        QVERIFY(ui->answerImage->isHidden());
        QVERIFY(ui->wgMath->isHidden() && ui->wgQuestions->isHidden());
        ui->cbMath->setChecked(true);
        ui->cbQuestions->setChecked(true);
        QVERIFY(!ui->wgMath->isHidden() && !ui->wgQuestions->isHidden());
        // Switching arithmetic on shows the panel but enables no tab. Each tab waits for the box
        // of its own operation.
        QVERIFY(!ui->tabSubtract->isEnabled());
        ui->cbSubtract->setChecked(true);
        QVERIFY(ui->tabSubtract->isEnabled());
        // The type is still the square chosen above, with the colour the circle had.
        QVERIFY(dialog.configXml().contains(QStringLiteral("<item type=\"square\" color=\"#ffff00\"/>")));
        QVERIFY(dialog.configXml().contains(QStringLiteral("<math operations=\"-\">")));
        // A divisor must not be 0, so its box starts at 1.
        QCOMPARE(ui->sbDivideSecondMin->minimum(), 1);
        QCOMPARE(ui->sbLanes->minimum(), 2);
        QCOMPARE(ui->sbLanes->maximum(), 9);
    }

    // A bound typed digit by digit counts once it is whole: "10" typed as the
    // maximum never passes through 1, which would pull the minimum down.
    void typedSpeedBound()
    {
        Game3Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("typed"))), nullptr);
        auto *ui = dialog.form();
        // Selecting the old 5 first makes the typed digits replace it instead of joining it.
        ui->sbRoadSpeedMax->selectAll();
        QTest::keyClicks(ui->sbRoadSpeedMax, QStringLiteral("10"));
        // Checked before Return. Had the 1 counted on its own, the minimum and the speed would
        // both have been pulled from 5 to 1.
        QCOMPARE(ui->sbRoadSpeedMin->value(), 5);
        QCOMPARE(ui->sbRoadSpeed->value(), 5);
        // Return ends the typing, and from here the 10 limits the other two boxes.
        QTest::keyClick(ui->sbRoadSpeedMax, Qt::Key_Return);
        QCOMPARE(ui->sbRoadSpeedMax->value(), 10);
        QCOMPARE(ui->sbRoadSpeed->maximum(), 10);
        QCOMPARE(ui->sbRoadSpeedMin->maximum(), 10);
        QVERIFY2(dialog.configXml().contains(QStringLiteral("speed=\"5\" speed_min=\"5\" speed_max=\"10\"")),
                 qPrintable(dialog.configXml()));
    }

    // "Matematické příklady" without an operation is written as it stands:
    // OK accepts and the file holds an empty arithmetic; "+" added later
    // writes its element.
    void arithmeticWithoutAnOperation()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("math"));
        const QString path = folder + QStringLiteral("/game3_config.xml");
        // Opens the file anew on every call, so it gives the state after the latest OK. A file
        // that cannot be opened gives an empty text, which fails the searches below.
        auto written = [&path]() {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        Game3Dialog dialog{QDir(folder), nullptr};
        auto *ui = dialog.form();
        ui->cbMath->setChecked(true);
        {
            // Would close a box if one came up, so that the test does not hang. The count of 0
            // then shows that OK asked nothing.
            ModalAnswerer told([](QWidget *modal) { modal->close(); });
            ui->btnOk->click();
            QCOMPARE(told.answered(), 0);
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The element is there because the switch is on, and it is empty because no operation is
        // chosen.
        QVERIFY2(written().contains(QStringLiteral("<math operations=\"\">\n</math>\n\n")), qPrintable(written()));
        ui->cbAdd->setChecked(true);
        // The dialog has been accepted already, but click() works on a button that is not visible,
        // so the file is written a second time.
        ui->btnOk->click();
        QVERIFY2(written().contains(QStringLiteral("<math operations=\"+\">\n<add ")), qPrintable(written()));
    }
};

// As this class too is declared in a .cpp with Q_OBJECT, the include of its moc output has to
// follow.
ZT_TEST_MAIN(TestGame3Dialog)
#include "tst_game3dialog.moc"
