// game3_config.xml of the car game configurator: the file of a new game, what
// the reader takes from a file (and what it passes over), the switched-off
// questions, texts that need escaping, a reload, and files that end early or
// cannot be written.

#include "common/dialogs/modaldialogs.h"
#include "games/car/game3dialog.h"
#include "games/car/game3dialogmodel.h"
#include "games/items/gameclasses.h"
#include "support/testenv.h"
#include "configfiles.h"

#include <QScopeGuard>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

using zt::Game3Dialog;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using configfiles::boxRecorder;
using configfiles::readFile;
using configfiles::writeFile;

namespace {

// The dialog is given just the folder, so a file written here is read only because loadConfig
// looks for this same name in that folder.
QString configIn(const QDir &folder)
{
    return folder.filePath(QStringLiteral("game3_config.xml"));
}

// A dialog whose file was written from the body before it was read.
std::unique_ptr<Game3Dialog> readDialog(const QString &name, const QByteArray &body)
{
    // The file has to be in place before loadConfig runs, since that call does the reading.
    const QDir folder(TestEnv::freshDir(name));
    writeFile(configIn(folder), body);
    // Held by pointer because a QObject can be neither copied nor moved out of the function.
    auto dialog = std::make_unique<Game3Dialog>(folder, nullptr);
    // The return value is dropped on purpose of use: missingEndTag passes a file that ends early
    // and then looks at the boxes and fields instead.
    dialog->loadConfig();
    return dialog;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with reading_data() filling the
// table that reading() is run on row by row. The class has no fields, so the tests share nothing
// through it: each one makes its own folder and dialog.
class TestGame3Config : public QObject {
    Q_OBJECT

private slots:
    // A new dialog accepted at once: the whole default file, byte for byte.
    void newGameFile()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("new")));
        Game3Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor auta"));
        // show() does not block as exec() would, and click() runs the accepting code before it
        // returns, so the result and the file can be checked right after it.
        dialog.show();
        dialog.form()->btnOk->click();
        // result() is an int and QCOMPARE wants the same type on both sides, hence the cast.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QFont font;
        const QString menuFont =
            QStringLiteral(" font=\"%1\" size=\"%2\" color=\"#000000\">").arg(font.family()).arg(font.pointSize());
        // Neither math nor questions has an element here, as both are switched off in a new game.
        // Attribute order, line ends and blank lines all count: a change in the writer's layout
        // has to be repeated in this text.
        const QString expected =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                           "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                           "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game3.xsd\"\n"
                           "   background=\"\" background_color=\"#008000\" lanes=\"2\" speed=\"5\" speed_min=\"5\" "
                           "speed_max=\"5\" view=\"top\">\n\n"
                           "<menu background=\"\" background_color=\"#ffffff\">\n")
            + QStringLiteral("<header") + menuFont + QStringLiteral("</header>\n") + QStringLiteral("<todo")
            + menuFont + QStringLiteral("</todo>\n") + QStringLiteral("<play") + menuFont
            + QStringLiteral("Hrát</play>\n")
            + QStringLiteral("</menu>\n\n"
                             "<car fuel_max=\"60\" fuel_bonus=\"5\" fuel_penalty=\"2\" speed=\"5\"/>\n\n"
                             "<item type=\"circle\" color=\"#ffff00\"/>\n\n"
                             "</game>");
        // Decoding the bytes as UTF-8 also checks the encoding, through the accented letter of the
        // play text.
        QCOMPARE(QString::fromUtf8(readFile(dialog.configPath())), expected);
        // The buttons show the colours that were written: the first is background_color of the
        // game, the second the colour of the item.
        QCOMPARE(dialog.form()->btnBgColor->styleSheet(), QStringLiteral("background: #008000"));
        QCOMPARE(dialog.form()->btnAnswerColor->styleSheet(), QStringLiteral("background: #ffff00"));
    }

    // What the reader takes from a file, seen in the file the dialog writes
    // next: present is a fragment that must be there, absent one that must not.
    void reading_data()
    {
        // Names and types have to match the QFETCH lines of reading(). Each row streams body,
        // present and absent in this order. The body is wrapped in QByteArray because a plain
        // literal is streamed as a QString.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        // The lanes box goes from 2 to 9, so 12 ends at its upper limit.
        QTest::newRow("12 lanes are 9") << QByteArray("<game lanes=\"12\"/>") << "lanes=\"9\"" << "";
        // Text that is no number gives 2, the lower limit of the box and also the value of a new
        // game.
        QTest::newRow("lanes abc are 2") << QByteArray("<game lanes=\"abc\"/>") << "lanes=\"2\"" << "";
        // The writer goes by the operations attribute, not by the elements it found. Multiply
        // keeps 2 and 9 from the file, divide is written although the file has none, and add is
        // dropped although the file has it. The divisor bounds are 1 because their box does not go
        // down to 0.
        QTest::newRow("x/ multiplies and divides")
            << QByteArray("<game><math operations=\"x/\"><add min=\"3\" max=\"7\" over_ten=\"true\"/>"
                          "<multiply min=\"2\" max=\"9\"/></math></game>")
            << "<math operations=\"x/\">\n<multiply min=\"2\" max=\"9\" />\n"
               "<divide first_min=\"0\" first_max=\"0\" second_min=\"1\" second_max=\"1\" float=\"false\" />\n"
               "</math>\n\n"
            << "<add";
        QTest::newRow("behind is Za") << QByteArray("<game view=\"behind\"/>") << "view=\"behind\"" << "";
        // "side" matches no known view, so the choice of a new dialog, top, is what gets written.
        QTest::newRow("another view keeps the choice") << QByteArray("<game view=\"side\"/>") << "view=\"top\""
                                                       << "";
        // The stray answer comes before any question exists. Looking for "stray" in the result
        // makes sure it was not attached to the question that follows.
        QTest::newRow("an answer right inside questions is passed over")
            << QByteArray("<game><questions><answer src=\"stray\" correct=\"true\"/>"
                          "<question src=\"q\"><answer src=\"a\" correct=\"true\"/></question></questions></game>")
            << "<questions>\n<question src=\"q\">\n<answer src=\"a\" correct=\"true\" />\n</question>\n"
               "</questions>\n\n"
            << "stray";
        // The "+" switches addition on, but the bounds stay 0 and 0: the 4 and 6 belong to an
        // element outside math and are not used.
        QTest::newRow("an add outside math is passed over")
            << QByteArray("<game><add min=\"4\" max=\"6\"/><math operations=\"+\"/></game>")
            << "<add min=\"0\" max=\"0\" over_ten=\"false\" />" << "";
        // The speed is read before its range: a minimum the box already
        // shows binds nothing, so a speed below it stays.
        QTest::newRow("a speed below an unchanged minimum stays")
            << QByteArray("<game speed=\"2\" speed_min=\"5\" speed_max=\"8\"/>")
            << "speed=\"2\" speed_min=\"5\" speed_max=\"8\"" << "";
        // The speed box of a new dialog reaches up to 99, so 20 is taken at first. The maximum
        // then changes from 5 to 9, which limits the speed box and pulls 20 down to 9.
        QTest::newRow("a changed maximum holds the speed read before it")
            << QByteArray("<game speed=\"20\" speed_min=\"3\" speed_max=\"9\"/>")
            << "speed=\"9\" speed_min=\"3\" speed_max=\"9\"" << "";
        // Zero, a negative number and text all end at 1, not at the 5 a new game starts with.
        QTest::newRow("road speeds of 0, below 0 or unreadable are the least")
            << QByteArray("<game speed=\"0\" speed_min=\"-3\" speed_max=\"x\"/>")
            << "speed=\"1\" speed_min=\"1\" speed_max=\"1\"" << "";
        // Once a car element is there, its missing attributes count as 0 and do not keep the 5 and
        // 2 of a new game.
        QTest::newRow("a steering speed of 0 is the least, missing fuel reads 0")
            << QByteArray("<game><car speed=\"0\" fuel_max=\"7\"/></game>")
            << "<car fuel_max=\"7\" fuel_bonus=\"0\" fuel_penalty=\"0\" speed=\"1\"/>" << "";
        // A new game has a yellow circle (#ffff00), so black shows that the missing attribute was
        // read and the default not kept.
        QTest::newRow("a circle without colour is black")
            << QByteArray("<game><item type=\"circle\"/></game>") << "<item type=\"circle\" color=\"#000000\"/>"
            << "";
        // No such picture is created by the test: the path is carried over as text.
        QTest::newRow("an image keeps its source")
            << QByteArray("<game><item type=\"image\" src=\"a/b.png\"/></game>")
            << "<item type=\"image\" src=\"a/b.png\"/>" << "";
    }
    void reading()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        // Set up before the read, so that a message box raised while reading is counted. Odd
        // values and misplaced elements are passed over silently, hence the 0 below.
        auto boxes = boxRecorder();
        auto dialog = readDialog(QStringLiteral("reading"), body);
        QCOMPARE(boxes->answered(), 0);
        // configXml() gives the text from the state of the form, with no file written in between.
        const QString xml = dialog->configXml();
        QVERIFY2(xml.contains(present), qPrintable(xml));
        // contains() is true for an empty text, so rows without an unwanted fragment have to skip
        // this check.
        if (!absent.isEmpty())
            QVERIFY2(!xml.contains(absent), qPrintable(xml));
    }

    // Reading "x/": only the multiplication and division tabs are enabled, and
    // the addition settings of the file still reach the disabled tab.
    void operationTabs()
    {
        auto dialog = readDialog(QStringLiteral("tabs"),
                                 "<game><math operations=\"x/\"><add min=\"3\" max=\"7\" over_ten=\"true\"/></math>"
                                 "</game>");
        auto *ui = dialog->form();
        QVERIFY(ui->cbMath->isChecked());
        // isHidden() and not isVisible(): the dialog is never shown here, and a child of an
        // unshown window is never visible.
        QVERIFY(!ui->wgMath->isHidden());
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<bool>{ui->cbAdd->isChecked(), ui->cbSubtract->isChecked(), ui->cbMultiply->isChecked(),
                              ui->cbDivide->isChecked()}),
                 (QList<bool>{false, false, true, true}));
        QCOMPARE((QList<bool>{ui->tabAdd->isEnabled(), ui->tabSubtract->isEnabled(), ui->tabMultiply->isEnabled(),
                              ui->tabDivide->isEnabled()}),
                 (QList<bool>{false, false, true, true}));
        // The form keeps 3 and 7 although addition is off. Only the writer leaves them out.
        QCOMPARE(ui->sbAddMin->value(), 3);
        QCOMPARE(ui->sbAddMax->value(), 7);
        QVERIFY(ui->cbAddOverTen->isChecked());
        QVERIFY(ui->rbViewTop->isChecked());
    }

    // "Otázky" unchecked: OK drops every question, and the file read again
    // leaves the box unchecked and the table empty.
    void questionsDropped()
    {
        auto dialog = readDialog(QStringLiteral("dropped"),
                                 "<game><questions><question src=\"a\"/><question src=\"b\"/></questions></game>");
        QCOMPARE(dialog->questions().size(), 2);
        dialog->form()->cbQuestions->setChecked(false);
        dialog->show();
        dialog->form()->btnOk->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The word "question" covers the outer element and the single ones in one search.
        QVERIFY(!readFile(dialog->configPath()).contains("question"));
        // A second dialog on the same folder knows just what the file holds, not what the first
        // one had in memory.
        Game3Dialog again(QFileInfo(dialog->configPath()).dir(), nullptr);
        QVERIFY(again.loadConfig());
        QVERIFY(!again.form()->cbQuestions->isChecked());
        QVERIFY(again.questions().isEmpty());
        QCOMPARE(again.model()->shownRows, 0);
    }

    // Answers with empty texts are left out; a question whose answers are all
    // empty has no children.
    void emptyAnswers()
    {
        auto dialog = readDialog(QStringLiteral("empty"),
                                 "<game><questions><question src=\"q\"><answer src=\"\" correct=\"true\"/>"
                                 "<answer src=\"\"/></question><question src=\"r\"><answer src=\"\"/>"
                                 "<answer src=\"yes\" correct=\"true\"/></question></questions></game>");
        // Both empty answers are still in memory after reading. They are dropped when the text is
        // made.
        QCOMPARE(dialog->questions().at(0).answers.size(), 2);
        const QString xml = dialog->configXml();
        // Question q keeps its start and end tag with nothing between them, while r loses the
        // empty answer and keeps "yes".
        QVERIFY2(xml.contains(QStringLiteral("<question src=\"q\">\n</question>\n<question src=\"r\">\n"
                                             "<answer src=\"yes\" correct=\"true\" />\n</question>\n")),
                 qPrintable(xml));
    }

    // Texts with "<", "&" and quotes are written escaped and read back
    // unchanged, with the fonts and colours of the menu screen.
    void menuTextsRoundTrip()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("round")));
        const QString tricky = QStringLiteral("a < b & \"c\"");
        {
            // The inner block destroys the first dialog before the file is edited, so nothing
            // below can come from its memory.
            Game3Dialog dialog(folder, nullptr);
            dialog.form()->header->setText(tricky);
            dialog.form()->todo->setText(QStringLiteral("Jeď & sbírej"));
            dialog.form()->leBg->setText(QStringLiteral("x&y.png"));
            QVERIFY(dialog.saveConfig());
            const QByteArray bytes = readFile(dialog.configPath());
            // Quotes are escaped in element text as well, not just in attributes.
            QVERIFY(bytes.contains("a &lt; b &amp; &quot;c&quot;</header>"));
            QVERIFY(bytes.contains("background=\"x&amp;y.png\""));
        }
        // Only the header's font is replaced, because the searched text starts with its tag.
        // Without this the family in the file would equal the one a new dialog starts with, and
        // the check of headerFont() would prove nothing.
        writeFile(configIn(folder), QString::fromUtf8(readFile(configIn(folder)))
                                        .replace(QStringLiteral("<header font=\"") + QFont().family(),
                                                 QStringLiteral("<header font=\"Serif"))
                                        .toUtf8());
        Game3Dialog again(folder, nullptr);
        QVERIFY(again.loadConfig());
        QCOMPARE(again.form()->header->text(), tricky);
        QCOMPARE(again.form()->todo->text(), QStringLiteral("Jeď & sbírej"));
        QCOMPARE(again.form()->leBg->text(), QStringLiteral("x&y.png"));
        QCOMPARE(again.headerFont().family(), QStringLiteral("Serif"));
        QCOMPARE(again.form()->playText->text(), QStringLiteral("Hrát"));
    }

    // Reading twice does not double the questions, and arithmetic that the
    // file no longer holds is off.
    void reloadStartsFresh()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("reload")));
        writeFile(configIn(folder), "<game><math operations=\"+\"/><questions><question src=\"a\"/></questions></game>");
        Game3Dialog dialog(folder, nullptr);
        QVERIFY(dialog.loadConfig());
        // The second read of the same file has to clear the first. Questions, row edits and shown
        // rows must agree, so each is 1 and not 2.
        QVERIFY(dialog.loadConfig());
        QCOMPARE(dialog.questions().size(), 1);
        QCOMPARE(dialog.rowEdits().size(), 1);
        QCOMPARE(dialog.model()->shownRows, 1);
        // This file has an empty questions element and no math at all, so what the earlier reads
        // set has to be taken back.
        writeFile(configIn(folder), "<game><questions/></game>");
        QVERIFY(dialog.loadConfig());
        QVERIFY(dialog.questions().isEmpty());
        QVERIFY(!dialog.form()->cbMath->isChecked());
        QVERIFY(!dialog.form()->cbAdd->isChecked());
        // The row is hidden and not removed from the table.
        QVERIFY(dialog.form()->tvQuestions->isRowHidden(0));
        QVERIFY(!dialog.configXml().contains(QStringLiteral("<math")));
    }

    // A file ending inside car: the missing end tag message once, and what was
    // read stays.
    void missingEndTag()
    {
        auto boxes = boxRecorder();
        // Car, game and x are all left open, yet one message is expected, naming car. Comparing
        // whole lists below also rules out a second box.
        auto dialog = readDialog(QStringLiteral("end"), "<game lanes=\"4\"><car fuel_max=\"10\"><x>");
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Nenalezen ukončovací tag /car.")});
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Chyba")});
        // Both attributes stood before the point where the file ends.
        QCOMPARE(dialog->form()->sbLanes->value(), 4);
        QCOMPARE(dialog->form()->sbFuelMax->value(), 10);
    }

    // A missing file: the box, and the defaults stay usable.
    void missingFile()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("missing")));
        auto boxes = boxRecorder();
        Game3Dialog dialog(folder, nullptr);
        QVERIFY(!dialog.loadConfig());
        // The text holds a soft hyphen (U+00AD) in its last word. It is hardly seen on screen but
        // counts in the comparison.
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        QCOMPARE(dialog.form()->sbFuelMax->value(), 60);
    }

    // A file that cannot be written keeps the dialog open.
    void writeFailureKeepsTheDialog()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("fail")));
        // A folder that carries the config file's name cannot be opened for writing, whatever
        // rights the user has. The folder inside keeps it from being empty.
        QVERIFY(folder.mkpath(QStringLiteral("game3_config.xml/inside")));
        Game3Dialog dialog(folder, nullptr);
        dialog.show();
        auto boxes = boxRecorder();
        dialog.form()->btnOk->click();
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY(dialog.isVisible());
        // 0 is also the value of QDialog::Rejected, so it is the visibility check that tells an
        // open dialog from a cancelled one.
        QCOMPARE(dialog.result(), 0);
    }

    // The configurator of game 3's icons and "Upravit hru..." reads the file
    // before it shows.
    void registeredConfigurator()
    {
        // The game classes are installed first and then looked up by the path of the file.
        zt::installGameItems();
        const QDir folder(TestEnv::freshDir(QStringLiteral("registered")));
        writeFile(configIn(folder), "<game lanes=\"7\"/>");
        const zt::GameClass *game = zt::gameClassOf(configIn(folder));
        QVERIFY(game && game->configurator);
        // The lanes box never gives 0, so a closing function that did not run would show in the
        // comparison with 7.
        int lanes = 0;
        // It stands over the main window.
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        // Clears the pointer even when a failing check returns early. Being declared after
        // mainWindow, the guard runs before the window is destroyed, so no pointer to a dead
        // window stays behind.
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        QWidget *parent = nullptr;
        // The configurator call returns once its dialog is closed, so the values are copied out
        // while it is open and reject() then ends it.
        ModalAnswerer closing([&lanes, &parent](QWidget *modal) {
            auto *dialog = qobject_cast<Game3Dialog *>(modal);
            QVERIFY(dialog);
            lanes = dialog->form()->sbLanes->value();
            parent = dialog->parentWidget();
            dialog->reject();
        });
        // The returned 0 is the result of the rejected dialog.
        QCOMPARE(game->configurator(configIn(folder), nullptr), 0);
        QCOMPARE(lanes, 7);
        QCOMPARE(parent, &mainWindow);
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included at the end of the
// same file.
ZT_TEST_MAIN(TestGame3Config)
#include "tst_game3config.moc"
