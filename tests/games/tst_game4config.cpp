// game4_config.xml of the reading game's configurator: the file of a new game,
// the reading of the root's values, texts that need escaping, and the
// configurator registered for game 4.

#include "common/dialogs/modaldialogs.h"
#include "games/reading/game4dialog.h"
#include "games/items/gameclasses.h"
#include "templates/header/gameheaderdialog.h"
#include "support/testenv.h"
#include "configfiles.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

using zt::Game4Dialog;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using configfiles::boxRecorder;
using configfiles::readFile;
using configfiles::writeFile;

// Drives the reading game's configurator dialog through its configuration file in both directions:
// a dialog built with false as its last argument starts from defaults and writes, one built with
// true reads the file in its constructor. The tests compare the written text, the values the
// dialog holds after reading and the message boxes raised on the way. A box recorder therefore has
// to exist before the dialog, or before the click, that may raise a box. Every test works in a
// fresh folder of its own and the class holds no members, so no test relies on another having run.
class TestGame4Config : public QObject {
    Q_OBJECT

private slots:
    // OK on a new game with no text: the whole default file, byte for byte.
    void newGameFile()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("new")));
        Game4Dialog dialog(folder, nullptr, false);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor čtení"));
        dialog.show();
        dialog.form()->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // No value was touched, so this pins the defaults as well as the layout: five falling
        // speeds, full alpha, shuffle off and no header element. An empty text still gets its
        // source element, and nothing follows the closing game tag, not even a newline.
        const QString expected = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
            "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
            "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game4.xsd\"\n"
            "   font=\"Times New Roman\" header_font=\"Times New Roman\" speed1=\"6000\" speed2=\"4000\" "
            "speed3=\"2600\" speed4=\"1500\" speed5=\"500\" alpha=\"255\" shuffle=\"false\">\n\n"
            "<source></source>\n\n"
            "</game>");
        QCOMPARE(QString::fromUtf8(readFile(dialog.configPath())), expected);
    }

    // What the root and its children say, and what a value that says nothing
    // usable leaves.
    void reading_data()
    {
        // The columns from speed3 on are what the dialog must hold after reading body. A row names
        // few attributes, so its other columns show the defaults surviving.
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("speed3");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("text");
        // A file that names no font leaves both fonts unnamed.
        const QString tnr;
        QTest::newRow("speed3 0 keeps 2600") << QStringLiteral("<game speed3=\"0\"/>") << 2600 << 255 << tnr << false
                                             << false << QString();
        QTest::newRow("speed3 missing keeps 2600")
            << QStringLiteral("<game speed1=\"100\"/>") << 2600 << 255 << tnr << false << false << QString();
        // Two unusable values in one file: -20 is not above zero, and 2,5 in the nested game is
        // not a whole number. Neither replaces the 2600 the dialog began with.
        QTest::newRow("speed3 negative or no number")
            << QStringLiteral("<game speed3=\"-20\"><game speed3=\"2,5\"/></game>") << 2600 << 255 << tnr << false
            << false << QString();
        QTest::newRow("speed3 300") << QStringLiteral("<game speed3=\"300\"/>") << 300 << 255 << tnr << false << false
                                    << QString();
        QTest::newRow("alpha missing keeps 255")
            << QStringLiteral("<game font=\"Serif\" header_font=\"Serif\" shuffle=\"true\"/>") << 2600 << 255 << QStringLiteral("Serif")
            << true << false << QString();
        // Alpha differs from the speeds here: text that is no number gives 0 and not the default,
        // which only a missing attribute keeps. Numbers are then held within 0 to 255, so 300
        // becomes 255 and -7 becomes 0 in the next rows.
        QTest::newRow("alpha no number") << QStringLiteral("<game alpha=\"abc\"/>") << 2600 << 0 << tnr << false
                                         << false << QString();
        QTest::newRow("alpha held to 255") << QStringLiteral("<game alpha=\"300\"/>") << 2600 << 255 << tnr << false
                                           << false << QString();
        QTest::newRow("alpha held to 0") << QStringLiteral("<game alpha=\"-7\"/>") << 2600 << 0 << tnr << false
                                         << false << QString();
        QTest::newRow("empty font stays empty, TRUE is no shuffle")
            << QStringLiteral("<game font=\"\" shuffle=\"TRUE\" alpha=\"64\"/>") << 2600 << 64 << tnr << false << false
            << QString();
        // The unknown element is skipped with everything in it, so its source "b" must not replace
        // "a". Reading then has to go on behind it, or the header element that follows would be
        // missed.
        QTest::newRow("header-widget after the text")
            << QStringLiteral("<game><source>a</source><unknown><source>b</source></unknown>"
                              "<header-widget margin-bottom=\"4\"/></game>")
            << 2600 << 255 << tnr << false << true << QStringLiteral("a");
        // A nested game is read into the same dialog as the outer one: its alpha of 10 counts, and
        // its source replaces "first" instead of being added to it. The line break and the leading
        // space of the text are kept.
        QTest::newRow("source in a nested game replaces the text")
            << QStringLiteral("<game><source>first</source><game alpha=\"10\"><source>second\n line</source></game>"
                              "</game>")
            << 2600 << 10 << tnr << false << false << QStringLiteral("second\n line");
    }
    // Runs once for each row above. The body is written as the folder's configuration file, read
    // by the constructor, and checked in the dialog's values, its widgets and the XML it would
    // write back.
    void reading()
    {
        QFETCH(QString, body);
        QFETCH(int, speed3);
        QFETCH(int, alpha);
        QFETCH(QString, font);
        QFETCH(bool, shuffle);
        QFETCH(bool, header);
        QFETCH(QString, text);
        const QDir folder(TestEnv::freshDir(QStringLiteral("read")));
        writeFile(folder.filePath(QStringLiteral("game4_config.xml")), body.toUtf8());
        auto boxes = boxRecorder();
        Game4Dialog dialog(folder, nullptr, true);
        // None of the rows may raise a box: an unusable value is passed over silently.
        QCOMPARE(boxes->answered(), 0);
        QCOMPARE(dialog.speed(3), speed3);
        QCOMPARE(dialog.alpha(), alpha);
        QCOMPARE(dialog.wordFont(), font);
        QCOMPARE(dialog.form()->cbShuffle->isChecked(), shuffle);
        QCOMPARE(dialog.form()->cbShowHeader->isChecked(), header);
        QCOMPARE(dialog.form()->text->toPlainText(), text);
        // The header font is named in the file only in the "Serif" row.
        QCOMPARE(dialog.headerFont().family(), font == QLatin1String("Serif") ? font : QString());
        // The fonts go back out as they were read; writing must not slip in the default font of a
        // new game.
        QVERIFY(dialog.configXml().contains(
            QStringLiteral("font=\"%1\" header_font=\"%2\"").arg(font, dialog.headerFont().family())));
        // The header check box alone decides whether the element is written, so reading a file and
        // saving it neither adds nor drops a header.
        QCOMPARE(dialog.configXml().contains(QStringLiteral("<header-widget")), header);
    }

    // Texts with markup characters and every value the dialog holds come back
    // unchanged from its own file.
    void roundTrip()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("round")));
        // The last piece is already an escaped character as typed by the user. It has to be
        // written with its ampersand escaped again, or it would come back as a plain "<". The
        // indent, the double space and the empty line check that whitespace survives.
        const QString text = QStringLiteral("a < b & c > \"d\" 'e'\n  \\image ob&r.png #  konec\n\n&lt;");
        {
            // The block ends the first dialog's life before the second is made, so the values
            // below can only have come from the file.
            Game4Dialog dialog(folder, nullptr, false);
            dialog.form()->text->setPlainText(text);
            dialog.form()->cbShuffle->setChecked(true);
            dialog.form()->cbShowHeader->setChecked(true);
            dialog.setSpeed(1, 1000);
            dialog.setSpeed(5, 300);
            dialog.setAlpha(128);
            QVERIFY(dialog.saveConfig());
            const QString xml = QString::fromUtf8(readFile(dialog.configPath()));
            QVERIFY(xml.contains(QStringLiteral(
                "<source>a &lt; b &amp; c &gt; &quot;d&quot; 'e'\n  \\image ob&amp;r.png #  konec\n\n&amp;lt;</source>")));
            QVERIFY(xml.contains(QStringLiteral("speed1=\"1000\"")));
            // Also fixes the order: the header element stands directly behind the opening game
            // tag, ahead of the source.
            QVERIFY(xml.contains(QStringLiteral("speed5=\"300\" alpha=\"128\" shuffle=\"true\">\n\n<header-widget")));
        }
        auto boxes = boxRecorder();
        Game4Dialog again(folder, nullptr, true);
        QCOMPARE(boxes->answered(), 0);
        QCOMPARE(again.form()->text->toPlainText(), text);
        QVERIFY(again.form()->cbShuffle->isChecked());
        QVERIFY(again.form()->cbShowHeader->isChecked());
        QCOMPARE(again.speed(1), 1000);
        // Speed 2 was never set, so the default must have been written and read like the changed
        // ones.
        QCOMPARE(again.speed(2), 4000);
        QCOMPARE(again.speed(5), 300);
        QCOMPARE(again.alpha(), 128);
        // Saving again without a change would give the same file.
        QCOMPARE(again.configXml(), QString::fromUtf8(readFile(again.configPath())));
    }

    // A missing file: the box with the soft hyphen, and the defaults stay.
    void missingFile()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("missing")));
        auto boxes = boxRecorder();
        Game4Dialog dialog(folder, nullptr, true);
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(dialog.speed(1), 6000);
        QCOMPARE(dialog.alpha(), 255);
    }

    // The end of the file inside an unknown element: its message, and what
    // was read before stays.
    void missingEndTag()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("end")));
        writeFile(folder.filePath(QStringLiteral("game4_config.xml")),
                  "<game speed2=\"900\"><source>text</source><extra><x>");
        auto boxes = boxRecorder();
        Game4Dialog dialog(folder, nullptr, true);
        // The message names extra, the outer element being skipped, and not the x inside it that
        // was open last.
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Nenalezen ukončovací tag /extra.")});
        QCOMPARE(dialog.speed(2), 900);
        QCOMPARE(dialog.form()->text->toPlainText(), QStringLiteral("text"));
    }

    // The configurator that game 4's icons, items and web items run reads the
    // file before it shows. Run on the folder (from the icon or the media
    // list) it stands over the main window.
    void registeredConfigurator()
    {
        zt::installGameItems();
        const QDir folder(TestEnv::freshDir(QStringLiteral("registered")));
        const QString path = folder.filePath(QStringLiteral("game4_config.xml"));
        // Alpha 0 differs both from the default 255 and from the -1 that the variable below starts
        // with, so the later check proves that the callback ran and that the file had been read by
        // then.
        writeFile(path, "<game alpha=\"0\"><source>čteme</source></game>");
        const zt::GameClass *game = zt::gameClassOf(path);
        QVERIFY(game && game->configurator);
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        // Clears the pointer even when a failed check returns early. Being declared after
        // mainWindow, the guard runs before that widget is destroyed.
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        QString text;
        int alpha = -1;
        QWidget *parent = nullptr;
        // The configurator call further down returns only once its dialog is closed, so the
        // answerer must be set up first. It copies the values out while the dialog is open and
        // then cancels it, which gives the Rejected result.
        ModalAnswerer closing([&](QWidget *modal) {
            auto *dialog = qobject_cast<Game4Dialog *>(modal);
            QVERIFY(dialog);
            text = dialog->form()->text->toPlainText();
            alpha = dialog->alpha();
            parent = dialog->parentWidget();
            dialog->form()->btnCancel->click();
        });
        QCOMPARE(game->configurator(path, nullptr), int(QDialog::Rejected));
        QCOMPARE(text, QStringLiteral("čteme"));
        QCOMPARE(alpha, 0);
        // The call passed no parent, so the main window set above was taken.
        QCOMPARE(parent, &mainWindow);
    }

    // A file that cannot be written keeps the dialog open.
    void writeFailureKeepsTheDialog()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("fail")));
        // A folder takes the place of the configuration file, so opening it for writing fails. The
        // subfolder keeps it from being empty, so it cannot simply be removed as an empty folder
        // either.
        QVERIFY(folder.mkpath(QStringLiteral("game4_config.xml/inside")));
        Game4Dialog dialog(folder, nullptr, false);
        dialog.show();
        auto boxes = boxRecorder();
        dialog.form()->btnOk->click();
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY(dialog.isVisible());
        // 0 is also the result of a cancelled dialog, so this only rules out acceptance; the
        // visibility check shows that it stayed open.
        QCOMPARE(dialog.result(), 0);
    }
};

ZT_TEST_MAIN(TestGame4Config)
#include "tst_game4config.moc"
