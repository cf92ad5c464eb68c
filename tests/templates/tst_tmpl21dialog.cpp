// "Konfigurátor hry Počítej": its form, card rows following the levels'
// operands, the confirmed and the cancelled change of the mode, the keys of
// the table and the example field, the header editor, OK refused without
// card pictures, and a write that fails keeping the dialog open.

#include "support/testenv.h"
#include "templates/tmpl21rows.h"

#include "common/dialogs/helppagehook.h"
#include "common/paths/documentpaths.h"
#include "templates/frame/configchooser.h"
#include "templates/header/gameheaderdialog.h"
#include "templates/counting/tmpl21card.h"
#include "templates/counting/tmpl21dialog.h"
#include "templates/counting/tmpl21form.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// The slots share no dialog: init() gives a test its own document, open() builds a dialog on the
// exercise folder there, and the test drives the widgets through form(). Results are read from the
// widgets, from cardRows() or from the file at configPath(). A ModalAnswerer has to exist before
// the click that raises a message box, because click() does not return while the box is up. The
// file chooser and the help handler are set by free functions, outside the dialog, so a test that
// sets one puts nullptr back.
class TestTmpl21Dialog : public QObject {
    Q_OBJECT

    QString m_document;
    // Absolute path of the exercise folder. It has to name the same place under m_document as the
    // default relative path of open(), or the checks would look beside the file the dialog writes.
    QString m_folder;

    // Where OK is expected to write. A missing file here also counts as a result: a refused OK
    // must not have created it.
    QString configPath() const { return m_folder + QStringLiteral("/tmpl21_config.xml"); }

    // The caller owns the dialog, so the end of its scope destroys it, and a second open() on the
    // same folder then reads what the first one wrote. With show false the dialog can be measured
    // before it is on the screen.
    std::unique_ptr<zt::Tmpl21Dialog> open(const QString &relative = QStringLiteral("swf/user_swf/exc0001"),
                                           bool show = true)
    {
        auto d = std::unique_ptr<zt::Tmpl21Dialog>(new zt::Tmpl21Dialog(false, relative, QStringLiteral("tmpl21.html")));
        if (show)
            d->show();
        return d;
    }

    // Goes through the field and the "+" button, so the row is added by the dialog's own handler.
    // The card rows do not follow at once; a test that needs them calls tmpl21ShowGraphics()
    // afterwards.
    void addLevel(zt::Tmpl21Dialog &d, const QString &example)
    {
        d.form()->leQuestion->setText(example);
        d.form()->btnQuestionAdd->click();
    }

private slots:
    // Qt Test calls this before every test function and again for each data row, so no
    // configuration written by one case is read by the next.
    void init()
    {
        m_document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(m_document, 0);
        m_folder = m_document + QStringLiteral("/swf/user_swf/exc0001");
        // Creating exc0001 also creates swf/user_swf above it, which unwritableFolder() needs for
        // the plain file it puts there.
        QVERIFY(QDir().mkpath(m_folder));
    }

    void form()
    {
        auto d = open(QStringLiteral("swf/user_swf/exc0001"), false);
        zt::Ui_Tmpl21Dialog *ui = d->form();
        QCOMPARE(d->objectName(), QStringLiteral("Tmpl21Dialog"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Konfigurátor hry Počítej"));
        // Compared before show(), since a window manager may give a shown window another size.
        QCOMPARE(d->size(), QSize(461, 513));
        d->show();
        QCOMPARE(ui->tabWidget->count(), 2);
        QCOMPARE(ui->tabWidget->tabText(0), QStringLiteral("Zadání"));
        QCOMPARE(ui->tabWidget->tabText(1), QStringLiteral("Grafika"));
        // The dialog opens on the second page. Tests that type into the example field or the table
        // therefore switch to page 0 first.
        QCOMPARE(ui->tabWidget->currentIndex(), 1);
        QVERIFY(ui->rbAdd->isChecked());
        QVERIFY(ui->rbLayoutVertical->isChecked());
        QVERIFY(!ui->rbWrite->isEnabled());
        QVERIFY(!ui->cbShuffleKeepFirst->isEnabled());
        QVERIFY(ui->btnHeader->isEnabled());
        QCOMPARE(ui->tableWidget->columnCount(), 3);
        QCOMPARE(ui->tableWidget->rowCount(), 0);
        QCOMPARE(ui->tableWidget->horizontalHeaderItem(0)->text(), QStringLiteral("Příklad"));
        QCOMPARE(ui->tableWidget->horizontalHeaderItem(2)->text(), QStringLiteral("Zvuk"));
        QVERIFY(ui->tableWidget->verticalHeader()->sectionsMovable());
        QCOMPARE(ui->sbFieldNum->value(), 10);
        QCOMPARE(ui->sbFontScale->value(), 80);
        QCOMPARE(ui->sbFontScale->suffix(), QStringLiteral("%"));
        QCOMPARE(ui->lbFont->text(), QStringLiteral("sans-serif"));
        QCOMPARE(ui->gb_cards->title(), QStringLiteral("Karty:"));
        QVERIFY(ui->btnFinalImageClear->text().isEmpty());
        QVERIFY(!ui->btnFinalImageClear->icon().isNull());
        QCOMPARE(ui->btnCancel->text(), QStringLiteral("Zrušit"));
        QCOMPARE(ui->btnOk->text(), QStringLiteral("Ok"));
        // No levels means no operands, hence no card rows and nothing for OK to ask about.
        QVERIFY(d->cardRows().isEmpty());

        // Keeping the first level in place depends on shuffling: the box was disabled above and
        // must become usable with this tick.
        ui->cbShuffleLevels->setChecked(true);
        QVERIFY(ui->cbShuffleKeepFirst->isEnabled());
        ui->leFinalImage->setText(QStringLiteral("konec.png"));
        ui->btnFinalImageClear->click();
        QVERIFY(ui->leFinalImage->text().isEmpty());
    }

    // One card row per operand of the longest level, captioned from "0".
    // Twenty operands give twenty card rows; they scroll, so that the
    // dialog still fits a 768-pixel screen with its buttons.
    void manyCardRowsScroll()
    {
        auto d = open();
        QStringList ones;
        // Twenty "1" joined by nineteen "+" make one level with twenty operands.
        for (int i = 0; i < 20; ++i)
            ones << QStringLiteral("1");
        addLevel(*d, ones.join(QLatin1Char('+')));
        d->show();
        // Needed before cardRows() is read, because adding a level leaves the rows as they were.
        tmpl21ShowGraphics(*d);
        QCOMPARE(d->cardRows().size(), 20);
        // The bound of 700 leaves 68 of the 768 pixels for whatever surrounds the dialog on the
        // screen.
        QVERIFY2(d->minimumSizeHint().height() < 700, qPrintable(QString::number(d->minimumSizeHint().height())));
        // Index 19 is the last of the twenty rows. If it lay outside the scroll area, the rows
        // would stretch the dialog instead of scrolling.
        QVERIFY(d->form()->cardsScroll->isAncestorOf(d->cardRows().at(19)->imageEdit));
    }

    // The longest level decides: "3+2" has two operands and "10 + 4 + 1" three, so there are three
    // rows, captioned 0 to 2. Deleting the longer level leaves two rows, and what was typed into a
    // remaining row must survive.
    void cardRowsFollowTheLevels()
    {
        auto d = open();
        addLevel(*d, QStringLiteral("3+2"));
        addLevel(*d, QStringLiteral("10 + 4 + 1"));
        // Two levels are in the table, yet there are no rows until the graphics page is brought
        // up.
        QVERIFY(d->cardRows().isEmpty());
        tmpl21ShowGraphics(*d);
        QCOMPARE(tmpl21Captions(*d), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
        for (const zt::Tmpl21DialogCard *card : d->cardRows())
            QVERIFY(card->fillBackground->isChecked());
        // The widgets of a row carry its number in their object names, so cardBackground_2 belongs
        // to the third row.
        QCOMPARE(d->findChild<QCheckBox *>(QStringLiteral("cardBackground_2"))->text(), QStringLiteral("Vyplnit pozadí"));
        // Filled in before the number of rows shrinks, so that the later check can tell a kept row
        // from one rebuilt empty.
        d->cardRows().at(0)->imageEdit->setText(QStringLiteral("jablko.png"));

        // The delete button works on the current cell's row; row 1 holds the level with three
        // operands.
        d->form()->tableWidget->setCurrentCell(1, 0);
        d->form()->btnQuestionDel->click();
        QCOMPARE(tmpl21Examples(*d), QStringList{QStringLiteral("3+2")});
        tmpl21ShowGraphics(*d);
        QCOMPARE(tmpl21Captions(*d), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
        QCOMPARE(d->cardRows().at(0)->imageEdit->text(), QStringLiteral("jablko.png"));
        // Looking the field up by name shows that the third row has left the dialog's object tree
        // and is not merely hidden or dropped from cardRows().
        QVERIFY(!d->findChild<QLineEdit *>(QStringLiteral("cardImage_2")));
    }

    void operandsOfAnExample_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<int>("cards");
        // The en dash is another character than the hyphen. It does not split the text, so "5–3"
        // counts as a single operand.
        QTest::newRow("en dash separates nothing") << QStringLiteral("5–3") << 1;
        // Blanks around the numbers and at both ends add no operands: 7, 2 and 1 give three rows.
        QTest::newRow("minus and blanks") << QStringLiteral(" 7 - 2 - 1 ") << 3;
        // Splitting at the three signs leaves nothing but empty pieces, and an empty piece is no
        // operand.
        QTest::newRow("signs alone") << QStringLiteral("+-+") << 0;
    }

    void operandsOfAnExample()
    {
        QFETCH(QString, example);
        QFETCH(int, cards);
        auto d = open();
        addLevel(*d, example);
        tmpl21ShowGraphics(*d);
        QCOMPARE(d->cardRows().size(), cards);
    }

    // Three spellings go through the change of mode. Confirmed to subtraction, "3+2" becomes "3-2"
    // while the en dash and the hyphen stay. Confirmed back to addition, both kinds of dash turn
    // into "+", so "5–1" ends as "5+1" and the way there and back does not restore the texts.
    void modeChange()
    {
        auto d = open();
        zt::Ui_Tmpl21Dialog *ui = d->form();
        addLevel(*d, QStringLiteral("3+2"));
        addLevel(*d, QStringLiteral("5–1"));
        addLevel(*d, QStringLiteral("5-1"));
        {
            // The braces end this answerer before the next one is set up with another button.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            ui->rbSubtract->click();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Změna typu")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Chystáte se změnit typ cvičení, může dojít ke ztrátě "
                                                                "dat v tabulce.Opravdu chcete pokračovat?")});
        }
        QVERIFY(ui->rbSubtract->isChecked());
        QCOMPARE(tmpl21Examples(*d), (QStringList{QStringLiteral("3-2"), QStringLiteral("5–1"), QStringLiteral("5-1")}));
        // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
        // for a widget that merely lies on a tab page not shown.
        QVERIFY(ui->sbFieldNum->isHidden());
        QVERIFY(ui->lbFieldNum->isHidden());
        QVERIFY(!ui->gb_cards->isHidden());

        // Cancel shows the mode as it was and leaves the texts.
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Cancel));
            ui->rbAdd->click();
            // Exactly one box: putting the old radio button back after Cancel must not count as a
            // further change and ask again.
            QCOMPARE(answer.answered(), 1);
        }
        QVERIFY(ui->rbSubtract->isChecked());
        QVERIFY(!ui->rbAdd->isChecked());
        QVERIFY(ui->sbFieldNum->isHidden());
        QCOMPARE(tmpl21Examples(*d), (QStringList{QStringLiteral("3-2"), QStringLiteral("5–1"), QStringLiteral("5-1")}));

        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            ui->rbAdd->click();
        }
        QVERIFY(ui->rbAdd->isChecked());
        QVERIFY(!ui->sbFieldNum->isHidden());
        QCOMPARE(tmpl21Examples(*d), (QStringList{QStringLiteral("3+2"), QStringLiteral("5+1"), QStringLiteral("5+1")}));
        QCOMPARE(d->config().type, QStringLiteral("add"));
    }

    // Return in the example field adds a level, also an empty one; Delete in
    // the table empties the current cell; Escape does not close the dialog;
    // a focused button takes its Return.
    void keys()
    {
        auto d = open();
        zt::Ui_Tmpl21Dialog *ui = d->form();
        // A widget on a page that is not shown cannot take the focus, and the dialog opens on the
        // other page.
        ui->tabWidget->setCurrentIndex(0);
        ui->leQuestion->setFocus();
        QTest::keyClicks(ui->leQuestion, QStringLiteral("2+2"));
        QTest::keyClick(ui->leQuestion, Qt::Key_Return);
        // The first Return has emptied the field, so the keypad's Enter adds the second row with
        // an empty text.
        QTest::keyClick(ui->leQuestion, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(tmpl21Examples(*d), (QStringList{QStringLiteral("2+2"), QString()}));
        QVERIFY(ui->leQuestion->text().isEmpty());
        ui->tableWidget->setCurrentCell(0, 0);
        ui->tableWidget->setFocus();
        // The cell loses its text but the row stays, so two entries are still listed.
        QTest::keyClick(ui->tableWidget, Qt::Key_Delete);
        QCOMPARE(tmpl21Examples(*d), (QStringList{QString(), QString()}));
        // A plain QDialog rejects itself on Escape, so staying visible needs handling of its own
        // in the dialog.
        QTest::keyClick(d.get(), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        // A focused button takes its own Return ("+" adds a level); Return in
        // another field presses no button.
        ui->btnQuestionAdd->setFocus();
        QTest::keyClick(ui->btnQuestionAdd, Qt::Key_Return);
        QCOMPARE(tmpl21Examples(*d).size(), 3);
        // In a plain QDialog, Return in a field can press the default button. The dialog staying
        // open and the row count staying at 3 show that neither OK nor "+" was pressed.
        ui->sbFieldNum->setFocus();
        QTest::keyClick(ui->sbFieldNum, Qt::Key_Return);
        QVERIFY(d->isVisible());
        QCOMPARE(tmpl21Examples(*d).size(), 3);
        // Rejected is also the result of a dialog that has not finished, so this says no more than
        // "not accepted"; isVisible() above tells that it is still open.
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    // A picture chosen by double click into the table, or for a card, is taken
    // into the exercise folder, and the field shows its name there.
    void picturesTakenIn()
    {
        // Saved outside the document, so the picture can only be found in the exercise folder if
        // the dialog copied it there.
        const QString picture = TestEnv::freshDir(QStringLiteral("obrazky")) + QStringLiteral("/hruska.png");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        QVERIFY(image.save(picture));
        QStringList titles;
        // The lambda refers to the locals titles and picture, so the hook has to be cleared before
        // this function ends.
        zt::setConfigFileChooserForTest(
            [&](QWidget *, const QString &title, const QString &, const QString &) {
                titles << title;
                return picture;
            });
        auto d = open();
        addLevel(*d, QStringLiteral("1+1"));
        // Emits the table's signal directly, without a mouse; column 1 holds the level's picture.
        d->form()->tableWidget->cellDoubleClicked(0, 1);
        tmpl21ShowGraphics(*d);
        // Button 1 belongs to the second card, so the first card's field must remain empty.
        d->findChild<QPushButton *>(QStringLiteral("cardAdd_1"))->click();
        zt::setConfigFileChooserForTest(nullptr);
        QCOMPARE(titles, (QStringList{QStringLiteral("Zvol obrázek"), QStringLiteral("Zvol obrázek")}));
        const QString cell = d->form()->tableWidget->item(0, 1)->text();
        // The name is taken from the cell rather than assumed; what counts is that a file of that
        // name lies in the folder.
        QVERIFY2(!cell.isEmpty() && QFile::exists(m_folder + QLatin1Char('/') + cell), qPrintable(cell));
        // The same source chosen twice must give the same name, not a second copy under another
        // one.
        QCOMPARE(d->cardRows().at(1)->imageEdit->text(), cell);
        QVERIFY(d->cardRows().at(0)->imageEdit->text().isEmpty());
    }

    // A real double click on a picture cell runs the file chooser and then
    // edits the cell in place; on the example it only edits.
    void doubleClickChoosesAndEdits()
    {
        // Counts the chooser's calls. It returns an empty string, as when nothing was chosen, and
        // the cell must go into editing all the same.
        int asked = 0;
        zt::setConfigFileChooserForTest([&](QWidget *, const QString &, const QString &, const QString &) {
            ++asked;
            return QString();
        });
        auto d = open();
        addLevel(*d, QStringLiteral("1+1"));
        QTableWidget *table = d->form()->tableWidget;
        d->form()->tabWidget->setCurrentIndex(0);
        d->show();
        // The positions of the cells are dependable only once the window is laid out and on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // As a mouse does it: press, release, then the double click, on a
        // row not selected before (a click on a selected cell edits it).
        const auto doubleClick = [table](int column) {
            table->clearSelection();
            table->setCurrentIndex(QModelIndex());
            // visualRect() gives viewport coordinates, which is why the mouse events go to the
            // viewport and not to the table.
            const QPoint at = table->visualRect(table->model()->index(0, column)).center();
            QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        };
        // While a cell is edited, its editor is a line edit under the viewport. It may linger
        // hidden for a moment after closing, so its mere existence is not enough.
        const auto editing = [table] {
            const QLineEdit *editor = table->viewport()->findChild<QLineEdit *>();
            return editor && editor->isVisible();
        };
        doubleClick(1);
        QCOMPARE(asked, 1);
        // The editor may open or close only after events have been handled, hence the checks that
        // wait.
        QTRY_VERIFY(editing());
        QTest::keyClick(table->viewport()->findChild<QLineEdit *>(), Qt::Key_Escape);
        QTRY_VERIFY(!editing());
        doubleClick(0);
        // Still one call: a double click on the example in column 0 must not bring up the file
        // chooser.
        QCOMPARE(asked, 1);
        QTRY_VERIFY(editing());
        zt::setConfigFileChooserForTest(nullptr);
    }

    void okWithoutCardPictures()
    {
        auto d = open();
        addLevel(*d, QStringLiteral("3+2"));
        // Leaves the graphics page first, so that the refusal can be seen to lead back to it.
        d->form()->tabWidget->setCurrentIndex(0);
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            d->form()->btnOk->click();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Prosím nastavte obsah karet.")});
        }
        QCOMPARE(d->form()->tabWidget->currentIndex(), 1);
        QCOMPARE(d->cardRows().size(), 2);
        QVERIFY(!QFile::exists(configPath()));
        QVERIFY(d->isVisible());

        // No such files exist in the folder: OK asks for a name in each card's field, not for a
        // picture that can be read.
        d->cardRows().at(0)->imageEdit->setText(QStringLiteral("a.png"));
        d->cardRows().at(1)->imageEdit->setText(QStringLiteral("b.png"));
        // One box ticked and one not covers both values: a ticked box is written as "white", a
        // cleared one as "none".
        d->cardRows().at(1)->fillBackground->setChecked(false);
        d->form()->btnOk->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QFile file(configPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("<card image=\"a.png\" background=\"white\"/>\n"
                                        "<card image=\"b.png\" background=\"none\"/>\n</graphics>"));
    }

    // A folder that cannot take the file: the failure is shown, nothing is
    // accepted and the dialog stays open.
    void unwritableFolder()
    {
        // A plain file where the exercise folder should be.
        QFile blocker(m_document + QStringLiteral("/swf/user_swf/exc0002"));
        // The configuration's path now runs through a plain file, so opening it fails whatever
        // rights the user has, which a write-protected folder would not guarantee.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto d = open(QStringLiteral("swf/user_swf/exc0002"));
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        // With no levels there are no cards to fill in, so OK gets past the card check and reaches
        // the write.
        d->form()->btnOk->click();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        const QString expected = QStringLiteral("Nelze zapsat soubor ") + blocker.fileName()
                                 + QStringLiteral("/tmpl21_config.xml:\n");
        // Compares just the beginning, since the text after the line break is not fixed here.
        // value(0) gives an empty string when no box appeared, so the check fails instead of
        // crashing.
        QVERIFY2(answer.texts().value(0).startsWith(expected), qPrintable(answer.texts().value(0)));
        QVERIFY(d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    // "Záhlaví" runs the header editor and shows the header; its block goes
    // into the file and is read back.
    void header()
    {
        {
            auto d = open();
            QVERIFY(!d->form()->cbShowHeader->isChecked());
            {
                // The header editor is rejected on purpose: the box "show header" must become
                // ticked although nothing was confirmed in it.
                ModalAnswerer answer([](QWidget *modal) {
                    QVERIFY(qobject_cast<zt::GameHeaderDialog *>(modal));
                    static_cast<QDialog *>(modal)->reject();
                });
                d->form()->btnHeader->click();
                QCOMPARE(answer.answered(), 1);
            }
            QVERIFY(d->form()->cbShowHeader->isChecked());
            d->form()->btnOk->click();
            QCOMPARE(d->result(), int(QDialog::Accepted));
        }
        QFile file(configPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The two searches fix the block's place: straight after the opening tag and before the
        // graphics.
        const int block = bytes.indexOf("layout=\"vertical\">\n\n<header-widget");
        QVERIFY2(block > 0, bytes.constData());
        QVERIFY(bytes.indexOf("</header-widget>\n\n<graphics ") > block);

        auto again = open();
        QVERIFY(again->form()->cbShowHeader->isChecked());
        again->form()->cbShowHeader->setChecked(false);
        again->form()->btnOk->click();
        // The file is still open from the first read, and QFile refuses to open twice. Closing and
        // opening again reads the new content from its start.
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("header-widget"));
    }

    void helpPage()
    {
        QStringList pages;
        // Takes the page name instead of showing the page. The final comparison also requires that
        // F1 asked exactly once.
        zt::setHelpPageHandler([&pages](const QString &page) { pages << page; });
        auto d = open();
        QTest::keyClick(d.get(), Qt::Key_F1);
        zt::setHelpPageHandler(nullptr);
        QCOMPARE(pages, QStringList{QStringLiteral("pages/instmpl21cfg.html")});
    }
};

ZT_TEST_MAIN(TestTmpl21Dialog)
#include "tst_tmpl21dialog.moc"
