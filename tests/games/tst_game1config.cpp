// game1_config.xml of the caterpillar configurator: the file of a new game,
// the reading of older files, texts that need escaping, and a file that ends
// inside an element.

#include "common/dialogs/modaldialogs.h"
#include "games/caterpillar/game1dialog.h"
#include "games/caterpillar/game1dialogspeedpreview.h"
#include "games/items/gameclasses.h"
#include "support/testenv.h"
#include "configfiles.h"

#include <QScopeGuard>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using zt::Game1Choice;
using zt::Game1Dialog;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using configfiles::boxRecorder;
using configfiles::readFile;
using configfiles::writeFile;

// Runs the configurator dialog against a game1_config.xml in a folder made for the test, and
// compares what ends up in the form, in the list of levels and on disk. The reading tests share
// one order: write the file, construct the dialog, load, then look at the widgets, because a
// dialog that was constructed but not loaded still holds its defaults. Where message boxes are
// counted, the recorder is set up before the call that may open them. Qt Test runs the private
// slots as tests and repeats oldFiles for the rows of oldFiles_data.
class TestGame1Config : public QObject {
    Q_OBJECT

private slots:
    // A new dialog saved at once: the whole default file, byte for byte.
    void newGameFile()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("new")));
        Game1Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor hry housenka"));
        QVERIFY(dialog.saveConfig());
        // This text fixes the file format down to the blank lines and the missing newline after
        // the last tag. custom is 0 although the movement box starts at 350, because the automatic
        // movement is off. A new attribute or a changed default has to be entered here too.
        const QString expected = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
            "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
            "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game1.xsd\"\n"
            "   version=\"2\" wrap=\"false\" background=\"\" background_color=\"#ffffffff\" in_order=\"false\" "
            "font=\"Sans\" font_color=\"#ffffff\">\n\n"
            "<difficulty menu=\"true\" menu_header=\"\" custom=\"0\" speed1=\"500\" speed2=\"350\" speed3=\"250\" />\n\n"
            "<header src=\"\" font=\"Arial\" size=\"64\" color=\"#000000\" background_color=\"#ffffff\" show=\"true\" />\n\n"
            "<worm grow=\"false\" size=\"1\" left=\"0\" top=\"0\" show_legs=\"false\" />\n\n"
            "<grid show=\"false\" width=\"8\" height=\"6\" />\n\n"
            "<final_item win=\"\" loss=\"\" winText=\"\" lossText=\"\" />\n"
            "<sounds correct=\"\" wrong=\"\" collision=\"\" delay=\"3\" type=\"off\" />\n\n"
            "<choice_list>\n"
            "</choice_list>\n"
            "</game>");
        QCOMPARE(QString::fromUtf8(readFile(dialog.configPath())), expected);
    }

    // Everything the dialog holds comes back from its own file.
    void roundTrip()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("round")));
        // Holds an ampersand, a less-than sign and double quotes, which would break or end an
        // attribute value if they were written raw.
        const QString tricky = QStringLiteral("a & b < c \"d\"");
        {
            Game1Dialog dialog(folder, nullptr);
            auto *ui = dialog.form();
            ui->menuHeader->setText(tricky);
            ui->header->setText(tricky);
            ui->finalText->setText(tricky);
            ui->cbWrap->setChecked(true);
            // The tick has to go with the number: with the automatic movement off, custom is
            // written as 0 and the 120 would not reach the file.
            ui->cbAutoMove->setChecked(true);
            ui->sbDifficulty->setValue(120);
            ui->sbGridWidth->setValue(4);
            ui->sbGridHeight->setValue(3);
            ui->rbParts->setChecked(true);
            ui->sndCorrect->setText(QStringLiteral("ok.mp3"));
            ui->cbShowMenu->setChecked(false);
            // The semicolon separates the levels and the blank after it is dropped. "pes" has no
            // hyphen and is cut into letters; "ko-č-ka" is cut at its hyphens.
            dialog.addTextChoices(QStringLiteral("pes; ko-č-ka"));
            QVERIFY(dialog.saveConfig());
            const QString xml = dialog.configXml();
            // Checked in the XML as well as after reading, because a writer and a reader that both
            // left out the escaping could still agree with each other.
            QVERIFY(xml.contains(QStringLiteral("menu_header=\"a &amp; b &lt; c &quot;d&quot;\"")));
            QVERIFY(xml.contains(QStringLiteral("<sounds correct=\"ok.mp3\" wrong=\"\"")));
            // No attribute here carries the joined word, so the reader has to rebuild "ko-č-ka"
            // from the parts. A level made from a word has a bad_count of 3.
            QVERIFY(xml.contains(QStringLiteral(
                "<item type=\"text\" header=\"\" header_type=\"text\" sound=\"\" bad_count=\"3\">\n"
                "<part value=\"ko\" sound=\"\" />\n<part value=\"č\" sound=\"\" />\n<part value=\"ka\" sound=\"\" />\n"
                "</item>\n")));
        }
        auto boxes = boxRecorder();
        Game1Dialog again(folder, nullptr);
        QVERIFY(again.loadConfig());
        QCOMPARE(boxes->answered(), 0);
        auto *ui = again.form();
        QCOMPARE(again.fileVersion(), 2);
        QCOMPARE(ui->menuHeader->text(), tricky);
        QCOMPARE(ui->header->text(), tricky);
        QCOMPARE(ui->finalText->text(), tricky);
        QVERIFY(ui->cbWrap->isChecked());
        QVERIFY(ui->cbAutoMove->isChecked());
        QVERIFY(ui->sbDifficulty->isEnabled());
        QCOMPARE(ui->sbDifficulty->value(), 120);
        QVERIFY(again.customPreview()->isRunning());
        QCOMPARE(ui->sbGridWidth->value(), 4);
        QCOMPARE(ui->sbGridHeight->value(), 3);
        QVERIFY(ui->rbParts->isChecked());
        QCOMPARE(ui->sndCorrect->text(), QStringLiteral("ok.mp3"));
        QVERIFY(!ui->cbShowMenu->isChecked());
        QCOMPARE(again.choices().size(), 2);
        QCOMPARE(again.choices().at(0).parts, (QStringList{"p", "e", "s"}));
        QCOMPARE(again.choices().at(0).text, QStringLiteral("pes"));
        QCOMPARE(again.choices().at(1).parts, (QStringList{"ko", "č", "ka"}));
        QCOMPARE(again.choices().at(1).text, QStringLiteral("ko-č-ka"));
        // A part without a sound has an empty entry, so that both lists keep the same length and
        // can be read by the same index.
        QCOMPARE(again.choices().at(1).partSounds, (QStringList{"", "", ""}));
        // Writing the loaded state must give the same text again, which also covers the attributes
        // that have no check of their own above.
        QCOMPARE(again.configXml(), QString::fromUtf8(readFile(again.configPath())));
    }

    // Older files: the root's movement level, the old-version box once per
    // kind of old element, the grid element skipped, a missing bad_count.
    void oldFiles_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("oldBoxes");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("badCount");
        // One level of two parts without bad_count, which is then read as 0 and not as the 3 of a
        // newly made level. The + binds tighter than <<, so the rows below put the whole joined
        // document into the first column.
        const QString item = QStringLiteral("<choice_list><item type=\"text\" src=\"ab\"><part value=\"a\"/>"
                                            "<part value=\"b\"/></item></choice_list>");
        // The level on the root becomes a number in the movement box: 1, 500, 350, 250 and 100 for
        // levels 1 to 5. The menu is expected off because these files have no difficulty element,
        // although a new dialog starts with it on.
        QTest::newRow("level 1") << QStringLiteral("<game difficulty=\"1\">") + item + "</game>" << 1 << false << 0
                                 << 8 << 0;
        QTest::newRow("level 2") << QStringLiteral("<game difficulty=\"2\">") + item + "</game>" << 500 << false << 0
                                 << 8 << 0;
        QTest::newRow("level 3") << QStringLiteral("<game difficulty=\"3\">") + item + "</game>" << 350 << false << 0
                                 << 8 << 0;
        QTest::newRow("level 4") << QStringLiteral("<game difficulty=\"4\">") + item + "</game>" << 250 << false << 0
                                 << 8 << 0;
        QTest::newRow("level 5") << QStringLiteral("<game difficulty=\"5\">") + item + "</game>" << 100 << false << 0
                                 << 8 << 0;
        QTest::newRow("level 9 keeps the box")
            << QStringLiteral("<game difficulty=\"9\">") + item + "</game>" << 350 << false << 0 << 8 << 0;
        // Three segment elements open one box and the choices element a second one, hence 2. One
        // segment has a child, so skipping has to go on to the matching end tag. The width of 20
        // is passed over in version 1 and stays 8.
        QTest::newRow("segments once, choices once more, grid skipped")
            << QStringLiteral("<game version=\"1\" difficulty=\"3\"><worm size=\"2\"><segment/><segment><x/></segment>"
                              "<segment/></worm><grid show=\"true\" width=\"20\" height=\"2\"/>"
                              "<choices><choice/></choices>")
                   + item + "</game>"
            << 350 << false << 2 << 8 << 0;
        // The same grid element counts once the root says version 2. custom is 0, which leaves the
        // movement box at its 350 and the automatic movement off.
        QTest::newRow("version 2 reads the grid and bad_count")
            << QStringLiteral("<game version=\"2\"><difficulty menu=\"true\" custom=\"0\" speed1=\"1\" speed2=\"2\" "
                              "speed3=\"3\"/><grid show=\"true\" width=\"20\" height=\"2\"/>"
                              "<choice_list><item type=\"text\" bad_count=\"5\"><part value=\"x\"/></item>"
                              "</choice_list></game>")
            << 350 << true << 0 << 20 << 5;
    }
    void oldFiles()
    {
        QFETCH(QString, body);
        QFETCH(int, difficulty);
        QFETCH(bool, menu);
        QFETCH(int, oldBoxes);
        QFETCH(int, gridWidth);
        QFETCH(int, badCount);
        const QDir folder(TestEnv::freshDir(QStringLiteral("old")));
        writeFile(folder.filePath(QStringLiteral("game1_config.xml")), body.toUtf8());
        auto boxes = boxRecorder();
        Game1Dialog dialog(folder, nullptr);
        dialog.loadConfig();
        QCOMPARE(boxes->answered(), oldBoxes);
        for (const QString &text : boxes->texts())
            QCOMPARE(text, QStringLiteral("Zjištěna stará verze konfiguračního souboru."));
        QCOMPARE(dialog.form()->sbDifficulty->value(), difficulty);
        QCOMPARE(dialog.form()->cbShowMenu->isChecked(), menu);
        QVERIFY(!dialog.form()->cbAutoMove->isChecked());
        QCOMPARE(dialog.form()->sbGridWidth->value(), gridWidth);
        QCOMPARE(dialog.choices().size(), 1);
        QCOMPARE(dialog.choices().at(0).badCount, badCount);
        QVERIFY(dialog.configXml().contains(QStringLiteral("bad_count=\"%1\"").arg(badCount)));
    }

    // A root colour of an older file is the background colour and paints its
    // button from the colour, and stays the text of the picture field; colour
    // names that are no colours paint nothing and are written as black.
    void colours()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("colours")));
        // The root has a background but no background_color, so one value serves the colour and
        // the picture field. The header colour contains a semicolon and a colon, which would add a
        // rule of its own if the raw text went into a style sheet.
        writeFile(folder.filePath(QStringLiteral("game1_config.xml")),
                  "<game background=\"red\" font_color=\"#00ff00\"><header color=\"nocolour;x:y\" "
                  "background_color=\"#123456\" show=\"false\" src=\"\" font=\"Serif\" size=\"0\"/></game>");
        Game1Dialog dialog(folder, nullptr);
        QVERIFY(dialog.loadConfig());
        auto *ui = dialog.form();
        QCOMPARE(dialog.backgroundColor(), QColor(Qt::red));
        QCOMPARE(ui->selBgColor->styleSheet(), QStringLiteral("background: #ff0000"));
        QCOMPARE(ui->bgImg->text(), QStringLiteral("red"));
        QCOMPARE(ui->btnFontColor->styleSheet(), QStringLiteral("background: #00ff00"));
        // The unreadable colour stays invalid in the dialog, which leaves the button without a
        // style; it turns into #000000 when the header is written.
        QVERIFY(!dialog.headerColor().isValid());
        QCOMPARE(ui->selHdrColor->styleSheet(), QString());
        QCOMPARE(ui->selHdrBgColor->styleSheet(), QStringLiteral("background: #123456"));
        QVERIFY(!ui->gbHeader->isChecked());
        QCOMPARE(dialog.headerFont().family(), QStringLiteral("Serif"));
        QVERIFY(dialog.configXml().contains(
            QStringLiteral("<header src=\"\" font=\"Serif\" size=\"0\" color=\"#000000\" background_color=\"#123456\" "
                           "show=\"false\" />")));
    }

    // The document ends inside final_item: its message, and what was read stays.
    void missingEndTag()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("end")));
        // final_item and the x inside it are still open when the text stops. wrap and the
        // attributes of final_item stand before that point, so they can still be applied.
        writeFile(folder.filePath(QStringLiteral("game1_config.xml")),
                  "<game version=\"2\" wrap=\"true\"><final_item win=\"w.png\" winText=\"Hurá\"><x>");
        auto boxes = boxRecorder();
        Game1Dialog dialog(folder, nullptr);
        dialog.loadConfig();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Nenalezen ukončovací tag /final_item.")});
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Chyba")});
        QVERIFY(dialog.form()->cbWrap->isChecked());
        QCOMPARE(dialog.form()->finalItem->text(), QStringLiteral("w.png"));
        QCOMPARE(dialog.form()->finalText->text(), QStringLiteral("Hurá"));
    }

    // A missing file: the box with the soft hyphen, and the defaults stay.
    void missingFile()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("missing")));
        auto boxes = boxRecorder();
        Game1Dialog dialog(folder, nullptr);
        QVERIFY(!dialog.loadConfig());
        // The soft hyphen is invisible in many editors, so it is easily lost when the message is
        // retyped, and the comparison then fails.
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        QCOMPARE(dialog.form()->sbGridWidth->value(), 8);
    }

    // Counts are capped: levels beyond 999 are not taken, a grid of 5000
    // columns reads as 999.
    void caps()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("caps")));
        // The width lies above the upper limit and the height below the lower one: -3 is read as
        // 1. The loop adds three items more than are kept.
        QByteArray bytes = "<game version=\"2\"><grid width=\"5000\" height=\"-3\"/><choice_list>";
        for (int i = 0; i < 1002; ++i)
            bytes += "<item type=\"text\"><part value=\"a\"/></item>";
        bytes += "</choice_list></game>";
        writeFile(folder.filePath(QStringLiteral("game1_config.xml")), bytes);
        Game1Dialog dialog(folder, nullptr);
        QVERIFY(dialog.loadConfig());
        QCOMPARE(dialog.choices().size(), 999);
        QCOMPARE(dialog.choices().last().parts, QStringList{QStringLiteral("a")});
        QCOMPARE(dialog.form()->sbGridWidth->value(), 999);
        QCOMPARE(dialog.form()->sbGridHeight->value(), 1);
    }

    // The configurator that game 1's icons and "Upravit hru..." run reads the
    // file before it shows.
    void registeredConfigurator()
    {
        zt::installGameItems();
        const QDir folder(TestEnv::freshDir(QStringLiteral("registered")));
        writeFile(folder.filePath(QStringLiteral("game1_config.xml")),
                  "<game version=\"2\"><grid width=\"4\" height=\"3\"/></game>");
        const zt::GameClass *game = zt::gameClassOf(folder.filePath(QStringLiteral("game1_config.xml")));
        QVERIFY(game && game->configurator);
        // Starts as the invalid size -1 by -1, so the comparison at the end fails if the callback
        // is not reached.
        QSize grid;
        // It stands over the main window.
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        // Runs on every return, also after a failed check. Being declared after mainWindow, it is
        // executed before that widget is destroyed, so later tests do not meet a pointer to a dead
        // window.
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        QWidget *parent = nullptr;
        ModalAnswerer closing([&grid, &parent](QWidget *modal) {
            auto *dialog = qobject_cast<Game1Dialog *>(modal);
            QVERIFY(dialog);
            grid = QSize(dialog->form()->sbGridWidth->value(), dialog->form()->sbGridHeight->value());
            parent = dialog->parentWidget();
            dialog->reject();
        });
        // The call blocks until the callback above rejects the dialog, and 0 is the result of a
        // rejected QDialog. The second argument is null, yet mainWindow is expected as the parent.
        QCOMPARE(game->configurator(folder.filePath(QStringLiteral("game1_config.xml")), nullptr), 0);
        QCOMPARE(grid, (QSize(4, 3)));
        QCOMPARE(parent, &mainWindow);
    }

    // A file that cannot be written keeps the dialog open.
    void writeFailureKeepsTheDialog()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("fail")));
        // A directory takes the name of the config file, so opening it for writing fails whatever
        // the user's rights are. The inner folder keeps it from being empty, so it cannot be
        // removed as an empty directory either.
        QVERIFY(folder.mkpath(QStringLiteral("game1_config.xml/inside")));
        Game1Dialog dialog(folder, nullptr);
        dialog.show();
        auto boxes = boxRecorder();
        dialog.form()->saveButton->click();
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included below;
// without it the meta-object is undefined and the program does not link.
ZT_TEST_MAIN(TestGame1Config)
#include "tst_game1config.moc"
