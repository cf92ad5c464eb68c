// game8_config.xml as the calendar game's configurator writes and reads it:
// the new configuration, the texts that need escapes, what the reader takes
// and what it passes over, and a file that cannot be written.

#include "games/bingo/game8dialog.h"
#include "support/testenv.h"
#include "configfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using zt::Game8Dialog;
using zt::test::TestEnv;

using configfiles::boxRecorder;

namespace {

// Both arguments go in unescaped, so a caller must pass well-formed XML. Empty attributes give
// "<game >", which is still valid, and the text is encoded as UTF-8 to agree with its declaration.
QByteArray game8File(const QString &rootAttributes, const QString &content)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game ") + rootAttributes
            + QStringLiteral(">\n") + content + QStringLiteral("</game>"))
        .toUtf8();
}

// A dialog read from a file of the content.
std::unique_ptr<Game8Dialog> readDialog(const QByteArray &xml)
{
    // The dialog is given a folder rather than a file, so the XML has to lie there under the name
    // game8_config.xml before loadConfig() runs.
    const QDir folder(TestEnv::freshDir(QStringLiteral("read")));
    configfiles::writeFile(folder.filePath(QStringLiteral("game8_config.xml")), xml);
    std::unique_ptr<Game8Dialog> dialog(new Game8Dialog(folder, nullptr));
    // The result of loadConfig() is dropped here. Tests that use this helper judge the reading by
    // what the dialog then holds.
    dialog->loadConfig();
    return dialog;
}

// The decks of a level as "name[src|text|1 ...]".
QStringList decksOf(const Game8Dialog &dialog, int level)
{
    // An item "a.png" with the text "A" and a check mark in a deck "d" gives "d[a.png|A|1]"; a
    // nameless empty deck gives "[]". Separators inside the texts are not escaped, so expected
    // values must be put together the same way.
    QStringList decks;
    for (const zt::Game8DialogList *deck : dialog.level(level).decks) {
        QStringList items;
        for (int i = 0; i < deck->tree()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = deck->tree()->topLevelItem(i);
            items << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|')
                         + (item->checkState(0) == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0'));
        }
        decks << deck->nameField()->text() + QLatin1Char('[') + items.join(QLatin1Char(' ')) + QLatin1Char(']');
    }
    return decks;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies the
// rows for the slot of the same name without that ending.
class TestGame8Config : public QObject {
    Q_OBJECT

private slots:
    // A new configuration: white, at the bottom, one row, no pictures, no
    // title and no header block, and one level of three empty decks.
    void newConfiguration()
    {
        // loadConfig() is not called, so the XML below shows the state the constructor alone sets
        // up.
        Game8Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("new"))), nullptr);
        // The whole text is compared, so the order of the attributes, the spaces and the line
        // breaks count as well as the values.
        QCOMPARE(dialog.configXml(),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game8.xsd\"\n"
                                "   background=\"#ffffff\" panel_color=\"#ffffff\" panel_position=\"horizontal\" "
                                "calendar_top=\"\" calendar_bottom=\"\" rows=\"1\" header=\"\">\n\n"
                                "<level header=\"\">\n"
                                "  <deck name=\"\">\n  </deck>\n"
                                "  <deck name=\"\">\n  </deck>\n"
                                "  <deck name=\"\">\n  </deck>\n"
                                "</level>\n\n"
                                "</game>"));
    }

    // Everything the dialog holds comes back from its own file, texts with
    // the characters that need escapes included.
    void roundTrip()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("round")));
        // The ampersand, the angle brackets and the double quotes would each break or change an
        // attribute value if written raw. The same text goes through the title, a level's subtitle
        // and an item.
        const QString odd = QStringLiteral("a & b <c> \"d\"");
        {
            // The inner block destroys the writing dialog before the second one is made, so the
            // file is the only thing that carries values between them.
            Game8Dialog dialog(folder, nullptr);
            dialog.form()->header->setText(odd);
            // The values set here differ from those of a new dialog. An attribute lost in writing
            // or reading would fall back to its default and fail the comparison.
            dialog.form()->cbLayoutRight->setChecked(true);
            dialog.form()->calendarTop->setText(QStringLiteral("top & <1>.png"));
            dialog.form()->calendarBottom->setText(QStringLiteral("bottom.png"));
            // The file holds the index plus one: index 1 is written as rows="2" and must come back
            // as 1.
            dialog.form()->cbLayout->setCurrentIndex(1);
            dialog.form()->cbShowHeader->setChecked(true);
            dialog.level(0).subtitle->setText(odd);
            dialog.level(0).decks.at(0)->nameField()->setText(QStringLiteral("Zvířata#\"domácí\""));
            dialog.level(0).decks.at(0)->appendItem(QStringLiteral("kočka.png"), odd, true);
            dialog.level(0).decks.at(0)->appendItem(QStringLiteral("pes.png"), QString(), false);
            dialog.tabAdd(1, QStringLiteral("druhá"));
            // The recorder has to exist before the click, so that a message about a failed write
            // would be caught; the empty list below shows there was none.
            auto boxes = boxRecorder();
            dialog.show();
            dialog.form()->btnOk->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(boxes->titles().isEmpty());
        }
        Game8Dialog read(folder, nullptr);
        read.loadConfig();
        QCOMPARE(read.form()->header->text(), odd);
        QVERIFY(read.form()->cbLayoutRight->isChecked());
        QCOMPARE(read.form()->calendarTop->text(), QStringLiteral("top & <1>.png"));
        QCOMPARE(read.form()->calendarBottom->text(), QStringLiteral("bottom.png"));
        QCOMPARE(read.form()->cbLayout->currentIndex(), 1);
        QVERIFY(read.form()->cbShowHeader->isChecked());
        QCOMPARE(read.levelCount(), 2);
        QCOMPARE(read.level(0).subtitle->text(), odd);
        // The two untouched decks come back as "[]", so empty decks are written too and keep their
        // places. The second picture checks an empty text and an unchecked state.
        QCOMPARE(decksOf(read, 0), (QStringList{QStringLiteral("Zvířata#\"domácí\"[kočka.png|") + odd
                                                    + QStringLiteral("|1 pes.png||0]"),
                                                QStringLiteral("[]"), QStringLiteral("[]")}));
        QCOMPARE(read.level(1).subtitle->text(), QStringLiteral("druhá"));
        QCOMPARE(decksOf(read, 1), QStringList{QStringLiteral("[]")});
        // A single deck read from the file keeps no close button.
        QVERIFY(read.level(1).decks.at(0)->closeButton()->isHidden());
    }

    void correctValues_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("correct");
        QTest::newRow("true") << QStringLiteral("correct=\"true\"") << true;
        QTest::newRow("True") << QStringLiteral("correct=\"True\"") << false;
        QTest::newRow("1") << QStringLiteral("correct=\"1\"") << false;
        // The empty string leaves the item without the attribute, which must read the same as a
        // wrong value.
        QTest::newRow("absent") << QString() << false;
    }
    // Only "true" marks an item right.
    void correctValues()
    {
        QFETCH(QString, attribute);
        QFETCH(bool, correct);
        auto dialog = readDialog(game8File(
            QString(), QStringLiteral("<level><deck name=\"d\"><item src=\"a.png\" name=\"A\" %1/></deck></level>")
                           .arg(attribute)));
        // The number stands where decksOf() puts the check state: the row "True" expects
        // "d[a.png|A|0]".
        QCOMPARE(decksOf(*dialog, 0), QStringList{QStringLiteral("d[a.png|A|%1]").arg(correct ? 1 : 0)});
    }

    // Decks and items in other places are passed over with their contents;
    // six decks of a level are all kept.
    void placesAndCounts()
    {
        QString decks;
        for (int i = 1; i <= 6; ++i)
            decks += QStringLiteral("<deck name=\"%1\"/>").arg(i);
        // The stray item and the inner level stand before the six decks, so the reader must skip
        // each of them and still go on with the rest of the outer level.
        auto dialog = readDialog(game8File(
            QString(), QStringLiteral("<deck name=\"outside\"><item src=\"x.png\"/></deck>"
                                      "<level header=\"L\"><item src=\"stray.png\"/><level header=\"inner\"/>%1"
                                      "</level>")
                           .arg(decks)));
        QCOMPARE(dialog->levelCount(), 1);
        // The inner level has a header of its own, which must not replace "L".
        QCOMPARE(dialog->level(0).subtitle->text(), QStringLiteral("L"));
        QCOMPARE(decksOf(*dialog, 0), (QStringList{"1[]", "2[]", "3[]", "4[]", "5[]", "6[]"}));
        // The dialog is never shown, so isVisible() would be false for every button; isHidden()
        // tells which ones the dialog itself has hidden.
        QVERIFY(dialog->level(0).addDeck->isHidden());
        QVERIFY(!dialog->level(0).decks.first()->closeButton()->isHidden());
    }

    void rootAttributes_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("written");
        // Qt reads eight digits as alpha first, so 80 is the alpha and 102030 the colour. The
        // alpha is lost both in the dialog and in the file written again.
        QTest::newRow("alpha background") << QStringLiteral("background=\"#80102030\" rows=\"2\"")
                                          << QStringLiteral("#102030") << 1 << true
                                          << QStringLiteral("background=\"#102030\"");
        // An unreadable colour gives white, an unknown position keeps the panel at the bottom, and
        // absent rows count as one: index 0, written as 1.
        QTest::newRow("no colour") << QStringLiteral("background=\"nothing\" panel_position=\"left\"")
                                   << QStringLiteral("#ffffff") << 0 << true << QStringLiteral("rows=\"1\"");
        // Rows outside 1 and 2 leave no layout chosen, which is written as 0.
        QTest::newRow("rows 3") << QStringLiteral("rows=\"3\" panel_position=\"vertical\"")
                                << QStringLiteral("#ffffff") << -1 << false << QStringLiteral("rows=\"0\"");
        // Text that is no number ends like a number out of range, with index -1, and -1 plus one
        // is the 0 written. Colour names are accepted and become hex.
        QTest::newRow("rows text") << QStringLiteral("rows=\"x\" background=\"red\"") << QStringLiteral("#ff0000")
                                   << -1 << true << QStringLiteral("rows=\"0\"");
    }
    void rootAttributes()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, background);
        QFETCH(int, layout);
        QFETCH(bool, down);
        QFETCH(QString, written);
        auto dialog = readDialog(game8File(attributes, QString()));
        QCOMPARE(dialog->backgroundColour().name(), background);
        QCOMPARE(dialog->form()->cbLayout->currentIndex(), layout);
        QCOMPARE(dialog->form()->cbLayoutDown->isChecked(), down);
        QVERIFY2(dialog->configXml().contains(written), qPrintable(dialog->configXml()));
        // A new dialog starts with one level, so a count of 0 shows that reading removes it even
        // when the file has none to put in its place.
        QCOMPARE(dialog->levelCount(), 0);
    }

    // A file whose root is no game gives no levels and the defaults; a
    // missing file says so and leaves no level either.
    void otherRootAndMissingFile()
    {
        // The XML is passed directly because game8File() can only build a game root. The header on
        // the foreign root must not reach the title.
        auto dialog = readDialog("<other header=\"x\"><level/></other>");
        QCOMPARE(dialog->levelCount(), 0);
        QCOMPARE(dialog->form()->header->text(), QString());
        auto boxes = boxRecorder();
        Game8Dialog missing(QDir(TestEnv::freshDir(QStringLiteral("missing"))), nullptr);
        QVERIFY(!missing.loadConfig());
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        QCOMPARE(missing.levelCount(), 0);
    }

    // A file that cannot be written keeps the dialog open.
    void writeFailureKeepsTheDialog()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("fail")));
        // A folder takes the name of the configuration file, so it cannot be opened for writing
        // whatever rights the user has. The folder inside keeps it from being empty.
        QVERIFY(folder.mkpath(QStringLiteral("game8_config.xml/inside")));
        Game8Dialog dialog(folder, nullptr);
        dialog.show();
        auto boxes = boxRecorder();
        dialog.form()->btnOk->click();
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY(dialog.isVisible());
        // 0 is the result a dialog has before it is closed, so accept() was not reached after the
        // failed write.
        QCOMPARE(dialog.result(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for the test to link.
ZT_TEST_MAIN(TestGame8Config)
#include "tst_game8config.moc"
