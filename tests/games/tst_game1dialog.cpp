// The caterpillar configurator's levels and their editor: words and pictures
// made into levels, the row buttons of the level table, the speed previews,
// and the level editor's word, parts, sounds and header.

#include "common/paths/documentpaths.h"
#include "common/pictures/rowarrows.h"
#include "games/caterpillar/game1dialog.h"
#include "games/caterpillar/game1dialogimages.h"
#include "games/caterpillar/game1dialogmodel.h"
#include "games/caterpillar/game1dialogspeedpreview.h"
#include "games/caterpillar/game1dialogtext.h"
#include "support/testenv.h"
#include "gamefolders.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QSpinBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using zt::Game1Choice;
using zt::Game1Dialog;
using zt::Game1DialogImages;
using zt::Game1DialogSpeedPreview;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using gamefolders::GameFolders;
using gamefolders::chooseFiles;
using gamefolders::writePicture;

namespace {

// Drives the configurator and its two editors through their widgets, then compares the list of
// levels with what the table, the form and the XML show. Clicks that open a modal dialog block
// inside the nested event loop, so a ModalAnswerer is constructed before the click and acts on the
// dialog from within. Row buttons are looked up by object name at the moment of use, since they
// stand for a position in the table and not for a certain level. Most tests work on a GameFolders
// of their own, with a game folder and a folder outside it.
QToolButton *rowButton(QWidget *dialog, const QString &name)
{
    // The names end in row and column, both counted from 0. In the configurator's table column 0
    // deletes, 6 edits, 7 moves up and 8 moves down; in the level editor 0 deletes, 5 chooses the
    // sound, 6 moves up and 7 moves down.
    auto *button = dialog->findChild<QToolButton *>(name);
    if (!button)
        qWarning("no button %s", qPrintable(name));
    // May be null; the warning above then names the missing button before a caller goes on to use
    // it.
    return button;
}

QStringList texts(const QList<Game1Choice> &choices)
{
    QStringList out;
    for (const Game1Choice &c : choices)
        out << c.text;
    return out;
}

} // namespace

class TestGame1Dialog : public QObject {
    Q_OBJECT

private slots:
    // Words typed into the word editor become text levels.
    void wordsBecomeLevels()
    {
        GameFolders folders;
        Game1Dialog dialog(folders.game, nullptr);
        // Must exist before the click on newText, which does not return until the editor has been
        // closed. A QVERIFY that fails in here leaves the lambda and not the test, so the count of
        // answers is checked afterwards.
        ModalAnswerer typing([](QWidget *modal) {
            auto *editor = qobject_cast<zt::Game1DialogText *>(modal);
            QVERIFY(editor);
            QCOMPARE(editor->windowTitle(), QStringLiteral("Úprava položky"));
            // Four pieces between the semicolons, two of them empty: the blanks before "ko-č-ka"
            // are trimmed and the empty pieces make no level, so two levels remain.
            editor->form()->text->setPlainText(QStringLiteral("pes;  ko-č-ka;;"));
            editor->form()->btnOK->click();
        });
        dialog.form()->newText->click();
        QCOMPARE(typing.answered(), 1);
        QCOMPARE(dialog.choices().size(), 2);
        const Game1Choice &pes = dialog.choices().at(0);
        QCOMPARE(pes.type, QStringLiteral("text"));
        QCOMPARE(pes.badCount, 3);
        QVERIFY(!pes.headerIsImage);
        QCOMPARE(pes.parts, (QStringList{"p", "e", "s"}));
        QCOMPARE(pes.partSounds, (QStringList{"", "", ""}));
        QCOMPARE(dialog.choices().at(1).text, QStringLiteral("ko-č-ka"));
        QCOMPARE(dialog.choices().at(1).parts, (QStringList{"ko", "č", "ka"}));
        QCOMPARE(dialog.model()->index(1, 3).data().toString(), QStringLiteral("ko-č-ka"));
        QCOMPARE(dialog.model()->index(1, 2).data().toString(), QStringLiteral("Text"));
        // Cancelled, the editor adds nothing.
        ModalAnswerer cancelling([](QWidget *modal) {
            auto *editor = qobject_cast<zt::Game1DialogText *>(modal);
            editor->form()->text->setPlainText(QStringLiteral("kocour"));
            editor->form()->btnCancel->click();
        });
        dialog.form()->newText->click();
        QCOMPARE(dialog.choices().size(), 2);
    }

    // The text rebuilt from the parts.
    void joinParts_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("text");
        // A text without a hyphen is cut into letters, so a single long part needs the hyphen at
        // its end: "abc" would come back as a, b and c, while "abc-" comes back as one part. Parts
        // that are all single letters are joined without hyphens; one longer part is enough to put
        // hyphens between them all, as in "ko-č-ka".
        QTest::newRow("one long part") << QStringList{"abc"} << QStringLiteral("abc-");
        QTest::newRow("letters") << QStringList{"a", "b", "c"} << QStringLiteral("abc");
        QTest::newRow("syllables") << QStringList{"ko", "č", "ka"} << QStringLiteral("ko-č-ka");
        QTest::newRow("one letter") << QStringList{"a"} << QStringLiteral("a");
    }
    void joinParts()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, text);
        Game1Choice choice;
        choice.type = QStringLiteral("text");
        choice.parts = parts;
        zt::game1JoinParts(choice);
        QCOMPARE(choice.text, text);
        // Split again, the parts are the same.
        zt::game1SplitText(choice);
        QCOMPARE(choice.parts, parts);
    }

    // Three pictures of which one is no picture: one picture level of two.
    void pictureLevel()
    {
        GameFolders folders;
        writePicture(folders.outside + QStringLiteral("/a.png"), 20, 10);
        writePicture(folders.outside + QStringLiteral("/b.png"), 10, 20);
        // The name ends in .png but the content is plain text, so a check of the suffix alone
        // would let it through. Closing the file flushes the text to disk before the dialog reads
        // it.
        QFile broken(folders.outside + QStringLiteral("/c.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no picture");
        broken.close();
        Game1Dialog dialog(folders.game, nullptr);
        ModalAnswerer choosing(chooseFiles(folders.outside, {"a.png", "b.png", "c.png"}));
        choosing.setRepeat(true);
        dialog.form()->newImage->click();
        QCOMPARE(dialog.choices().size(), 1);
        const Game1Choice &level = dialog.choices().at(0);
        QCOMPARE(level.type, QStringLiteral("image"));
        QVERIFY(level.headerIsImage);
        QCOMPARE(level.parts.size(), 2);
        QCOMPARE(level.partSounds, (QStringList{"", ""}));
        // QDir::exists resolves a relative name against the game folder, so this shows that the
        // parts can be found from there although the pictures were chosen outside it.
        for (const QString &part : level.parts)
            QVERIFY2(folders.game.exists(part), qPrintable(part));
        QCOMPARE(zt::lastImageFolder(), folders.outside);
        QCOMPARE(dialog.model()->index(0, 3).data().toString(), QStringLiteral("2 obrázků"));
        QVERIFY(dialog.configXml().contains(QStringLiteral("<item type=\"image\" header=\"\" header_type=\"image\"")));
        // The background picture: taken into the game, and kept when cancelled.
        {
            // The block ends the life of this answerer before the next click, so the chooser
            // opened there is met by the one that cancels.
            ModalAnswerer background(chooseFiles(folders.outside, {"b.png"}));
            background.setRepeat(true);
            dialog.form()->selBgImage->click();
        }
        QVERIFY(folders.game.exists(dialog.form()->bgImg->text()));
        const QString taken = dialog.form()->bgImg->text();
        {
            ModalAnswerer cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            dialog.form()->selBgImage->click();
        }
        QCOMPARE(dialog.form()->bgImg->text(), taken);
    }

    // Columns 1 to 6 share 551 pixels less the three narrow columns.
    void fitColumns()
    {
        GameFolders folders;
        Game1Dialog dialog(folders.game, nullptr);
        QTableView *table = dialog.form()->tableView;
        // The columns are fitted to the inside of the table, so the frame is added to the width to
        // leave exactly 551 pixels within it.
        const int frame = table->width() - table->contentsRect().width();
        table->resize(551 + frame, 300);
        QCOMPARE(table->contentsRect().width(), 551);
        // Called by hand because the dialog is not shown, and Qt holds back the resize event of a
        // hidden widget.
        dialog.fitTableColumns();
        QList<int> widths;
        for (int column = 0; column < 9; ++column)
            widths << table->columnWidth(column);
        // The button columns are as wide as their texts need ("Upravit" was
        // cut to "prav"), taken from the text column.
        const QFontMetrics metrics(table->font());
        // Without long texts the widths are 24, 43, 86, 135, 129, 43, 43, 24 and 24, which add up
        // to 551. If "Upravit" measures 40 pixels, its column needs 40 + 16 = 56, that is 13 more
        // than 43, and the text column drops from 135 to 122. The sum stays the same.
        const int sound = qMax(43, metrics.horizontalAdvance(QStringLiteral("Zvuk")) + 16);
        const int edit = qMax(43, metrics.horizontalAdvance(QStringLiteral("Upravit")) + 16);
        QCOMPARE(widths, (QList<int>{24, 43, 86, 135 - (sound - 43) - (edit - 43), 129, sound, edit, 24, 24}));
        QVERIFY(edit > metrics.horizontalAdvance(QStringLiteral("Upravit")));
    }

    // Shown as the program shows it, with "Hra" chosen: the level table's
    // columns fill its width, so that the row buttons (the last, "dolů", too)
    // are in view without scrolling sideways; also after the dialog is made
    // wider.
    void shownTableFitsItsWidth()
    {
        GameFolders folders;
        Game1Dialog dialog(folders.game, nullptr);
        dialog.addTextChoices(QStringLiteral("ab"));
        dialog.form()->tabWidget->setCurrentIndex(0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableView *table = dialog.form()->tableView;
        // The invalid QSize stands for the size the dialog was shown with. The list is built once
        // before the first round, so the second entry is 200 pixels wider than that size.
        for (const QSize &size : {QSize(), dialog.size() + QSize(200, 0)}) {
            if (size.isValid())
                dialog.resize(size);
            // Layout and column widths settle while events are processed, so the value is polled
            // instead of read once.
            QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
            QToolButton *down = rowButton(&dialog, QStringLiteral("game1row_0_8"));
            QVERIFY(down);
            // Brings the button's rectangle into the coordinates of the viewport. An empty scroll
            // range alone would not show that the button lies inside the visible area.
            const QRect inView(down->mapTo(table->viewport(), QPoint(0, 0)), down->size());
            QVERIFY2(table->viewport()->rect().contains(inView),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 in %5")
                                    .arg(inView.x()).arg(inView.y()).arg(inView.width()).arg(inView.height())
                                    .arg(table->viewport()->width())));
        }
    }

    // The arrows of the move buttons, pixel by pixel from their rule: a black
    // head widening every two rows, grey edges in the odd rows, dark grey
    // corners in row 10; the down arrow is the up arrow upside down.
    void rowArrows()
    {
        QPixmap up;
        QPixmap down;
        zt::makeRowArrowPixmaps(&up, &down);
        // Both pictures are brought to one format with alpha, so that a pixel outside the arrow
        // compares as plain 0.
        const QImage upImage = up.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage downImage = down.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(upImage.size(), QSize(11, 14));
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 11; ++x) {
                QRgb expected = 0;
                if (y <= 10) {
                    // h is how far the head reaches to either side of the middle column 5. Row 3
                    // gives h = 1: black from x = 4 to 6 and grey at 3 and 7. From row 8 on h
                    // stays 4, black from 1 to 9; row 9 has its grey at 0 and 10, where row 10 has
                    // the darker corners. Rows 11 to 13 stay transparent.
                    const int h = qMin(y / 2, 4);
                    if (x >= 5 - h && x <= 5 + h)
                        expected = 0xff000000;
                    else if (y % 2 == 1 && (x == 4 - h || x == 6 + h))
                        expected = 0xff7f7f7f;
                    else if (y == 10 && (x == 0 || x == 10))
                        expected = 0xff3f3f3f;
                }
                QCOMPARE(upImage.pixel(x, y), expected);
                // Row 0 of the up arrow is row 13 of the down arrow, and the columns are not
                // mirrored.
                QCOMPARE(downImage.pixel(x, 13 - y), expected);
            }
        }
    }

    // The row buttons: delete after the question, and moves at the ends.
    void rowButtons()
    {
        GameFolders folders;
        Game1Dialog dialog(folders.game, nullptr);
        dialog.addTextChoices(QStringLiteral("a;b;c"));
        QCOMPARE(dialog.model()->rowCount(), 3);
        {
            // Its block ends before the deletion is asked for again further down, where the answer
            // has to be Yes.
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            rowButton(&dialog, QStringLiteral("game1row_1_0"))->click();
            QCOMPARE(no.answered(), 1);
            QCOMPARE(no.titles(), QStringList{QStringLiteral("Smazání")});
            QCOMPARE(no.texts(), QStringList{QStringLiteral("Opravdu smazat?")});
        }
        QCOMPARE(texts(dialog.choices()), (QStringList{"a", "b", "c"}));
        // Up on the first row and down on the last have no neighbour to change places with, so the
        // order stays as it was.
        rowButton(&dialog, QStringLiteral("game1row_0_7"))->click();
        rowButton(&dialog, QStringLiteral("game1row_2_8"))->click();
        QCOMPARE(texts(dialog.choices()), (QStringList{"a", "b", "c"}));
        // Moves a below b; the up button of row 1, where a now stands, then undoes it.
        rowButton(&dialog, QStringLiteral("game1row_0_8"))->click();
        QCOMPARE(texts(dialog.choices()), (QStringList{"b", "a", "c"}));
        rowButton(&dialog, QStringLiteral("game1row_1_7"))->click();
        QCOMPARE(texts(dialog.choices()), (QStringList{"a", "b", "c"}));
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            rowButton(&dialog, QStringLiteral("game1row_1_0"))->click();
            QCOMPARE(yes.answered(), 1);
        }
        QCOMPARE(texts(dialog.choices()), (QStringList{"a", "c"}));
        // After the deletion the rows are filled again from the list, so c has moved up from row 2
        // to row 1.
        QCOMPARE(dialog.model()->index(1, 3).data().toString(), QStringLiteral("c"));
        // A deleted level leaves its table row in place but hidden, so the number of rows in the
        // model can be larger than the number of levels. Code that counts levels has to use
        // choices() and not rowCount().
        QVERIFY(dialog.form()->tableView->isRowHidden(2));
        // The hidden row is used again, and no fourth row is made.
        dialog.addTextChoices(QStringLiteral("d"));
        QCOMPARE(dialog.model()->rowCount(), 3);
        QVERIFY(!dialog.form()->tableView->isRowHidden(2));
        // The button carries its row number in the property, and the number must still fit after
        // the row was hidden and used again.
        QCOMPARE(rowButton(&dialog, QStringLiteral("game1row_2_0"))->property("game1").toInt(), 2);
        QCOMPARE(texts(dialog.choices()), (QStringList{"a", "c", "d"}));
    }

    // The squares of the preview and its stop.
    void speedPreview_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("top");
        // At a height of 25 the side stays 14 even when the width doubles, so there the height
        // sets the limit. In these rows the top is half of the remaining height, rounded down: (25
        // - 14) / 2 = 5 and (100 - 15) / 2 = 42.
        QTest::newRow("100 x 25") << QSize(100, 25) << 14 << 5;
        QTest::newRow("200 x 25") << QSize(200, 25) << 14 << 5;
        QTest::newRow("100 x 100") << QSize(100, 100) << 15 << 42;
    }
    void speedPreview()
    {
        QFETCH(QSize, size);
        QFETCH(int, side);
        QFETCH(int, top);
        QCOMPARE(Game1DialogSpeedPreview::squareSide(size.width(), size.height()), side);
        QCOMPARE(Game1DialogSpeedPreview::squareTop(size.width(), size.height()), top);
        Game1DialogSpeedPreview preview;
        preview.resize(size);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // The empty flags leave out the window background that render would draw by default.
        // Pixels the preview does not paint therefore keep the transparent fill, and the alpha
        // checks below can tell them apart.
        preview.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        // For 100 x 25 this is 5 + 7 = 12. The pixel at x = 7 lies in the first square, which is
        // red at step 0, and the one at x = 21 in the second, which is empty.
        const int middle = top + side / 2;
        QCOMPARE(image.pixel(side / 2, middle), QColor(Qt::red).rgba());
        QCOMPARE(qAlpha(image.pixel(side + side / 2, middle)), 0);
        // The outline covers both the row at top and the row at top + side, so a square is side +
        // 1 pixels high; one pixel further on either end must be untouched.
        QCOMPARE(image.pixel(side / 2, top), QColor(Qt::black).rgba());
        QCOMPARE(image.pixel(side / 2, top + side), QColor(Qt::black).rgba());
        QCOMPARE(qAlpha(image.pixel(side / 2, top - 1)), 0);
        QCOMPARE(qAlpha(image.pixel(side / 2, top + side + 1)), 0);
        // Four squares side by side end at 4 * side, so two pixels beyond that nothing may be
        // painted.
        QCOMPARE(qAlpha(image.pixel(4 * side + 2, middle)), 0);
        // It walks on, stops on its square at 0 and goes on from there.
        preview.setSpeed(50);
        QVERIFY(preview.isRunning());
        // Stepped by hand. No events are processed between starting and stopping, so the timer
        // cannot add a step of its own.
        preview.slot_step();
        preview.setSpeed(0);
        QVERIFY(!preview.isRunning());
        QCOMPARE(preview.step(), 1);
        // Stopping kept step 1, and three more steps lead through 2 and 3 back to 0, because the
        // walk has four squares.
        for (int i = 0; i < 3; ++i)
            preview.slot_step();
        QCOMPARE(preview.step(), 0);
    }

    // The configurator's previews follow their boxes.
    void previewsFollowTheSpeeds()
    {
        GameFolders folders;
        Game1Dialog dialog(folders.game, nullptr);
        QVERIFY(dialog.speedPreview(1)->isRunning());
        QVERIFY(!dialog.customPreview()->isRunning());
        dialog.form()->sbSpeed2->setValue(0);
        QVERIFY(!dialog.speedPreview(2)->isRunning());
        // One tick does two things: it enables the number box and starts the preview with the
        // value that already stands there.
        dialog.form()->cbAutoMove->setChecked(true);
        QVERIFY(dialog.form()->sbDifficulty->isEnabled());
        QVERIFY(dialog.customPreview()->isRunning());
        dialog.form()->cbAutoMove->setChecked(false);
        QVERIFY(!dialog.customPreview()->isRunning());
        // With the tick off the text is 0 whatever number the box still holds; a newly saved game
        // has the same 0 as custom.
        QCOMPARE(dialog.customText(), QStringLiteral("0"));
        dialog.form()->cbShowMenu->setChecked(false);
        // isHidden is used because the dialog is not shown: isVisible would be false for both
        // groups, while isHidden tells which of them was hidden on purpose.
        QVERIFY(dialog.form()->gbSpeeds->isHidden());
        QVERIFY(!dialog.form()->gbCustomSpeed->isHidden());
    }

    // The level editor on a word: typing cuts it, deleting a part joins the
    // rest and keeps the other sounds.
    void levelEditorWord()
    {
        GameFolders folders;
        Game1Choice choice;
        choice.type = QStringLiteral("text");
        choice.text = QStringLiteral("ko-č-ka");
        choice.parts = QStringList{"ko", "č", "ka"};
        choice.partSounds = QStringList{"1.mp3", "2.mp3", "3.mp3"};
        Game1DialogImages editor(choice, folders.game, nullptr);
        QCOMPARE(editor.model()->columnCount(), 6);
        QVERIFY(editor.form()->btnNew->isHidden());
        QCOMPARE(editor.form()->text->text(), QStringLiteral("ko-č-ka"));
        // Filling the text field while the editor is built must not count as typing, which would
        // cut the word again and empty the three sounds.
        QCOMPARE(editor.choice().partSounds, choice.partSounds);
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            rowButton(&editor, QStringLiteral("game1part_1_0"))->click();
            QCOMPARE(yes.answered(), 1);
        }
        // The part and the sound at index 1 go together, so 3.mp3 stays with "ka". The text field
        // is rewritten to "ko-ka" as well, again without emptying the sounds.
        QCOMPARE(editor.choice().parts, (QStringList{"ko", "ka"}));
        QCOMPARE(editor.choice().partSounds, (QStringList{"1.mp3", "3.mp3"}));
        QCOMPARE(editor.form()->text->text(), QStringLiteral("ko-ka"));
        QVERIFY(editor.form()->tableView->isRowHidden(2));
        // A changed text is cut anew and its sounds start empty, even for "ko", which was there
        // before.
        editor.form()->text->setText(QStringLiteral("ko-čka"));
        QCOMPARE(editor.choice().parts, (QStringList{"ko", "čka"}));
        QCOMPARE(editor.choice().partSounds, (QStringList{"", ""}));
        editor.form()->text->setText(QStringLiteral("kočka"));
        QCOMPARE(editor.choice().parts.size(), 5);
        // "kočka" without a hyphen gives five letters, so the table grows past the row that was
        // hidden above, and row 4 shows the last letter.
        QCOMPARE(editor.model()->index(4, 3).data().toString(), QStringLiteral("a"));
        QVERIFY(editor.findChild<QLabel *>(QStringLiteral("game1picture_4")));
        // Cancelling the header picture chooser changes nothing.
        editor.form()->header->setText(QStringLiteral("Nadpis"));
        {
            ModalAnswerer cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            editor.form()->btnHeaderAdd->click();
            QCOMPARE(cancel.answered(), 1);
        }
        // The header is compared through editedChoice, after the text was put into the form field.
        // Its type must stay text, since no picture was chosen.
        QCOMPARE(editor.editedChoice().header, QStringLiteral("Nadpis"));
        QVERIFY(!editor.editedChoice().headerIsImage);
    }

    // The level editor on pictures: a move takes the sound along, a cancelled
    // sound chooser keeps the sound, a part outside the media shows nothing.
    void levelEditorPictures()
    {
        GameFolders folders;
        writePicture(folders.game.filePath(QStringLiteral("a.png")), 100, 25);
        // Stored with a capital letter while the level below asks for "b.png", which a
        // case-sensitive file system would not find by itself.
        writePicture(folders.game.filePath(QStringLiteral("B.png")), 20, 20);
        writePicture(folders.outside + QStringLiteral("/out.png"), 20, 20);
        Game1Choice choice;
        choice.type = QStringLiteral("image");
        choice.headerIsImage = true;
        // The third part is a path that leads out of the game folder to a picture that does exist,
        // so it is left out because of where it lies.
        choice.parts = QStringList{"a.png", "b.png", QDir(folders.game).relativeFilePath(folders.outside + "/out.png")};
        choice.partSounds = QStringList{"x.mp3", "y.mp3", ""};
        Game1DialogImages editor(choice, folders.game, nullptr);
        // A word's table has six columns; pictures have two more, for moving up and down.
        QCOMPARE(editor.model()->columnCount(), 8);
        QVERIFY(editor.form()->text->isHidden());
        QVERIFY(editor.form()->rbImage->isChecked());
        auto *first = editor.findChild<QLabel *>(QStringLiteral("game1picture_0"));
        QVERIFY(first);
        // 100 x 25 is doubled to 200 x 50, and the 20 x 20 picture further down becomes 50 x 50:
        // both end up 50 high and keep their proportions.
        QCOMPARE(first->pixmap()->size(), QSize(200, 50));
        // "b.png" is found in any letter case; the picture outside is not shown.
        QVERIFY(editor.findChild<QLabel *>(QStringLiteral("game1picture_1")));
        QVERIFY(!editor.findChild<QLabel *>(QStringLiteral("game1picture_2")));
        rowButton(&editor, QStringLiteral("game1part_0_6"))->click();
        rowButton(&editor, QStringLiteral("game1part_2_7"))->click();
        // The moves beyond both ends changed nothing. The third part is left out of the
        // comparison, as its path depends on where the test folders lie.
        QCOMPARE(editor.choice().parts.mid(0, 2), (QStringList{"a.png", "b.png"}));
        rowButton(&editor, QStringLiteral("game1part_0_7"))->click();
        QCOMPARE(editor.choice().parts.mid(0, 2), (QStringList{"b.png", "a.png"}));
        QCOMPARE(editor.choice().partSounds.mid(0, 2), (QStringList{"y.mp3", "x.mp3"}));
        // The label belongs to the row and is kept by the move: the same pointer now shows the
        // square picture that came up from row 1.
        QCOMPARE(first->pixmap()->size(), QSize(50, 50));
        {
            ModalAnswerer cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            rowButton(&editor, QStringLiteral("game1part_0_5"))->click();
            QCOMPARE(cancel.answered(), 1);
        }
        QCOMPARE(editor.choice().partSounds.value(0), QStringLiteral("y.mp3"));
    }

    // An edited level replaces the row's level; a word is joined again.
    void editLevel()
    {
        GameFolders folders;
        Game1Dialog dialog(folders.game, nullptr);
        dialog.addTextChoices(QStringLiteral("pes"));
        ModalAnswerer editing([](QWidget *modal) {
            auto *editor = qobject_cast<Game1DialogImages *>(modal);
            QVERIFY(editor);
            editor->form()->text->setText(QStringLiteral("ko-čka"));
            editor->form()->header->setText(QStringLiteral("Zvíře"));
            editor->form()->btnOk->click();
        });
        // Opens the editor for row 0 and returns after the callback has pressed OK. Text and
        // header must both arrive in the level at that same index.
        rowButton(&dialog, QStringLiteral("game1row_0_6"))->click();
        QCOMPARE(editing.answered(), 1);
        QCOMPARE(dialog.choices().at(0).parts, (QStringList{"ko", "čka"}));
        QCOMPARE(dialog.choices().at(0).text, QStringLiteral("ko-čka"));
        QCOMPARE(dialog.choices().at(0).header, QStringLiteral("Zvíře"));
    }

    // "Správně:" stands beside sndCorrect, whose sound is written as correct.
    void correctSound()
    {
        GameFolders folders;
        QFile sound(folders.outside + QStringLiteral("/ok.wav"));
        QVERIFY(sound.open(QIODevice::WriteOnly));
        // Four bytes are no playable sound, so the test relies on the file being taken over
        // without its content being decoded, unlike the pictures above.
        sound.write("RIFF");
        sound.close();
        Game1Dialog dialog(folders.game, nullptr);
        QFormLayout *rows = dialog.form()->formLayout;
        QCOMPARE(qobject_cast<QLabel *>(rows->itemAt(0, QFormLayout::LabelRole)->widget())->text(),
                 QStringLiteral("Správně:"));
        // The field side of the row is a layout of its own; its first widget must be the very line
        // edit whose text is written as correct, so that label and attribute belong together.
        QCOMPARE(rows->itemAt(0, QFormLayout::FieldRole)->layout()->itemAt(0)->widget(),
                 static_cast<QWidget *>(dialog.form()->sndCorrect));
        ModalAnswerer choosing(chooseFiles(folders.outside, {"ok.wav"}));
        choosing.setRepeat(true);
        dialog.form()->selCorrect->click();
        QCOMPARE(dialog.form()->sndCorrect->text(), QStringLiteral("ok.wav"));
        QVERIFY(dialog.configXml().contains(QStringLiteral("<sounds correct=\"ok.wav\" wrong=\"\" collision=\"\"")));
    }
};

ZT_TEST_MAIN(TestGame1Dialog)
#include "tst_game1dialog.moc"
