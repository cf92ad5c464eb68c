// The uncover-picture configuration file: the text written for a known exercise,
// line counts, and the reader's table of attribute values, messages and the
// round trip of texts that need escaping.

#include "support/testenv.h"

#include "templates/frame/configschema.h"
#include "templates/uncover/tmpl13config.h"

#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// The bytes go to disk exactly as given, so a test decides the encoding and can write broken XML.
// The file is closed when the function returns, which makes the whole text available to a reader
// opening the path. Each name gets its own fresh folder.
QString tmpl13configWrite(const QString &name, const QByteArray &text)
{
    const QString path = TestEnv::freshDir(name) + QStringLiteral("/tmpl13_sample.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// The part of a file up to the image list, with the values the reader needs.
QByteArray tmpl13configHead(const QByteArray &image)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template>\n"
           "<workspace background=\"b.png\" color=\"#102030\">\n"
           "<header font=\"Serif\" size=\"30\" color=\"#ff0000\">Nadpis</header>\n"
           "<todo font=\"Sans\" size=\"12\" color=\"blue\">Úkol</todo>\n"
           "<imagelist background=\"rub.png\">\n"
           + image + "</imagelist>\n";
}

} // namespace

// The writer is tested on the string it returns and the reader on small files made for each test,
// so most faults can be placed on one side. The round trip then joins the two. Throughout, columns
// pairs with parts_v and rows with parts_h, and both are kept as text.
class TestTmpl13Config : public QObject {
    Q_OBJECT

private slots:
    void writesTheTextOfTheFile()
    {
        // Only some fields are set. The rest of the expected text, such as the title size 24, the
        // task size 18, bg1.png and numbers="yes", therefore fixes the defaults of a new
        // configuration too.
        zt::Tmpl13Config c;
        c.titleFont.setFamily(QStringLiteral("Liberation Sans"));
        // The ampersand and angle brackets check escaping in element text. The quotes in the task
        // below become &quot; although they too stand in element text.
        c.title = QStringLiteral("Co je & <to>?");
        c.taskFont.setFamily(QStringLiteral("DejaVu Sans"));
        c.task = QStringLiteral("Hádej \"rychle\"");
        // A colour held in the configuration is written in lower case, #abcdef, while the fixed
        // colours of the template keep their own case, such as #FFFFFF and #A3D228. The comparison
        // is exact, so the case matters.
        c.titleColor = QColor(0xAB, 0xCD, 0xEF);
        // The "%1" looks like a QString::arg() place marker. If the writer filled the text in with
        // chained arg() calls, a later call could replace it, so it has to come out unchanged.
        c.pictures.append({QStringLiteral("../../images/user_images/a.png"), QStringLiteral("Pes 100%1")});
        // The two numbers differ so that swapping them would show: columns gives parts_v="2" and
        // rows gives parts_h="4".
        c.columns = QStringLiteral("2");
        c.rows = QStringLiteral("4");
        // The two switches are written differently: ordered becomes "1" or "0", numbered becomes
        // "yes" or "no".
        c.ordered = true;
        const QString text = zt::buildTmpl13Xml(c, zt::Tmpl13HelpWording::Cards);
        // The schema address comes from the same function the writer is expected to use, so this
        // text fixes its place in the file but not its value. The rest is literal, blank lines and
        // uneven indents included.
        const QString expected =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                           "\n"
                           "<template\n"
                           "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                           "    xsi:noNamespaceSchemaLocation=\"")
            + zt::configSchemaLocation(QStringLiteral("tmpl13_cont.xsd"))
            + QStringLiteral(
                "\">\n"
                "\n"
                "<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"bg1.png\" color=\"#ffffff\">\n"
                "\n"
                "<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" background=\"\" font=\"Liberation Sans\" "
                "size=\"24\" color=\"#abcdef\">Co je &amp; &lt;to&gt;?</header>\n"
                "\n"
                "<todo left=\"60\" top=\"60\" width=\"600\" height=\"80\" font=\"DejaVu Sans\" size=\"18\" "
                "color=\"#000000\" background=\"#ffffff\">Hádej &quot;rychle&quot;</todo>\n"
                "\n"
                "<help top=\"65\" left=\"823\" width=\"204\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
                "<help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\"\n"
                "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
                "<help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\"\n"
                "    font=\"arial\" size=\"24\" color=\"#000000\">\n"
                "Zjisti, co se skrývá pod kartičkami,\n"
                "a odkryj přitom co nejméně kartiček.\n"
                "</help_text>\n"
                "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\"\n"
                "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                "</help>\n"
                "\n"
                "<imagelist background=\"\">\n"
                "<image left=\"10\" top=\"100\" width=\"800\" height=\"600\" src=\"../../images/user_images/a.png\" "
                "parts_v=\"2\" parts_h=\"4\" numbers=\"yes\" ordered=\"1\" numbers_color=\"#3A5700\" "
                "background=\"pexeso.png\" color=\"#A3D228\">Pes 100%1</image>\n"
                "\n"
                "</imagelist>\n"
                "<timer left=\"900\" top=\"200\" size=\"18\" color=\"#000000\" font=\"arial\" show=\"off\" />\n"
                "\n"
                "<counter left=\"822\" top=\"108\" width=\"200\" height=\"300\"\n"
                "size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\">\n"
                "  <event type=\"ok\">\n"
                "    <label>Body:</label>\n"
                "    <sound src=\"ok.mp3\" />\n"
                "  </event>\n"
                "  <event type=\"bad\">\n"
                "    <label>Odkryto:</label>\n"
                "    <sound src=\"err.mp3\" />\n"
                "  </event>\n"
                "</counter>\n"
                "\n"
                "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\"\n"
                "    size=\"24\" color=\"#ffffff\" font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n"
                "\n"
                "<new_btn left=\"824\" top=\"10\" width=\"50\" height=\"50\"\n"
                "    size=\"24\" color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_btn>\n"
                "\n"
                "<show_btn left=\"825\" top=\"400\" width=\"200\" height=\"50\"\n"
                " size=\"24\" color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">Odkrýt</show_btn>\n"
                "\n"
                "<conf_btn left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
                "    size=\"24\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" name_btn=\"\" show=\"on\">\n"
                "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
                "    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
                "</conf_btn>\n"
                "\n"
                "<back_btn left=\"900\" top=\"610\" width=\"100\" height=\"50\" size=\"18\" color=\"#FFFFFF\" "
                "font=\"arial\" img=\"btn3.png\">Zpět</back_btn>\n"
                "\n"
                "<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
                "    <animation src=\"file.swf\" />\n"
                "</fin_anim>\n"
                "\n"
                "<final_message left=\"200\" top=\"200\" text_top=\"210\" size=\"24\"\n"
                "    size_counter=\"24\" color=\"#000000\" width=\"450\" height=\"200\"\n"
                "    background=\"#ffffff\" img=\"\" font=\"arial\" />\n"
                "\n"
                "<sound state=\"on\" />\n"
                "\n"
                "</workspace>\n"
                "</template>\n");
        QCOMPARE(text, expected);
        // One picture adds two lines to the 69 of a configuration without pictures, which gives
        // 71.
        QCOMPARE(text.count(QLatin1Char('\n')), 71);
    }

    void linesGrowByTwoPerPicture()
    {
        zt::Tmpl13Config c;
        // A new configuration has no pictures, so this is the base count. Each picture adds its
        // image element and a blank line: 69 + 2 * 2 = 73 for the two below.
        QCOMPARE(zt::buildTmpl13Xml(c, zt::Tmpl13HelpWording::Cards).count(QLatin1Char('\n')), 69);
        c.pictures = {{QStringLiteral("a.png"), QString()}, {QStringLiteral("b.png"), QStringLiteral("B")}};
        // The other wording changes the noun in the two help lines and not their number, so the
        // count still depends on the pictures alone.
        const QString text = zt::buildTmpl13Xml(c, zt::Tmpl13HelpWording::Tiles);
        QCOMPARE(text.count(QLatin1Char('\n')), 73);
        QCOMPARE(text.count(QStringLiteral("</image>\n\n")), 2);
        QVERIFY(text.contains(QStringLiteral("Zjisti, co se skrývá pod dlaždicemi,\na odkryj přitom co nejméně dlaždic.\n")));
        // Nothing but the pictures was set, so these are the defaults: a grid of 3 by 3, numbered,
        // in no fixed order.
        QVERIFY(text.contains(QStringLiteral("parts_v=\"3\" parts_h=\"3\" numbers=\"yes\" ordered=\"0\"")));
    }

    // The column names and types here must match the QFETCH lines of the test, which look them up
    // by name at run time.
    void readsAttributeValues_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<bool>("ordered");

        QTest::newRow("in range") << QByteArray("parts_v=\"4\" parts_h=\"2\" numbers=\"no\" ordered=\"1\"")
                                  << QStringLiteral("4") << QStringLiteral("2") << false << true;
        // The fallback depends on what is wrong: the number 7 becomes "3", while "x", which is no
        // number, becomes "2". "YES" counts as yes in spite of its case, but "true" does not
        // switch ordering on, which is written as "1".
        QTest::newRow("out of range and no number")
            << QByteArray("parts_v=\"7\" parts_h=\"x\" numbers=\"YES\" ordered=\"true\"") << QStringLiteral("3")
            << QStringLiteral("2") << true << false;
        // Absent attributes do not leave the defaults in place. The grid becomes 2 by 2 instead of
        // 3 by 3, and numbering goes off although a new configuration has it on.
        QTest::newRow("missing") << QByteArray("") << QStringLiteral("2") << QStringLiteral("2") << false << false;
    }

    void readsAttributeValues()
    {
        QFETCH(QByteArray, image);
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        QFETCH(bool, numbered);
        QFETCH(bool, ordered);
        // The row's attributes go inside the image tag, since the grid, numbering and order are
        // stored with a picture in the file although the configuration holds them once for the
        // exercise.
        const QString path = tmpl13configWrite(
            QStringLiteral("attributes"),
            tmpl13configHead("<image src=\"a.png\" " + image + ">A</image>\n")
                + "<counter><event type=\"ok\"><sound src=\"yes.mp3\"/></event>"
                  "<event type=\"bad\"><sound src=\"no.mp3\"/></event></counter>\n</workspace></template>\n");
        zt::Tmpl13Config c;
        QString message;
        QVERIFY2(zt::readTmpl13Xml(path, c, &message), qPrintable(message));
        QCOMPARE(c.columns, columns);
        QCOMPARE(c.rows, rows);
        QCOMPARE(c.numbered, numbered);
        QCOMPARE(c.ordered, ordered);
        // From here on the expected values are the same for each row, so odd image attributes must
        // not disturb what is read around them.
        QCOMPARE(c.background, QStringLiteral("b.png"));
        QCOMPARE(c.backgroundColor, QColor(0x10, 0x20, 0x30));
        QCOMPARE(c.titleFont.family(), QStringLiteral("Serif"));
        QCOMPARE(c.titleFont.pointSize(), 30);
        // Colours may be given by name as well as in the # form used for the workspace.
        QCOMPARE(c.taskColor, QColor(Qt::blue));
        QCOMPARE(c.task, QStringLiteral("Úkol"));
        QCOMPARE(c.cardBack, QStringLiteral("rub.png"));
        // The sound comes from the "ok" event; the one under "bad" is not taken.
        QCOMPARE(c.sound, QStringLiteral("yes.mp3"));
    }

    void readerMessages_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("pictures");

        QTest::newRow("header after todo")
            << QByteArray("<template><workspace><todo>t</todo><header>h</header></workspace></template>")
            << QStringLiteral("Nenalezen tag todo.") << 0;
        // Both pictures were complete before the text broke off, so they stay in the configuration
        // although the read fails.
        QTest::newRow("ends inside counter")
            << tmpl13configHead("<image src=\"a.png\">A</image><image src=\"b.png\">B</image>")
                   + "<counter><event type=\"ok\"><sound src=\"x.mp3\"/>"
            << QStringLiteral("Nenalezen ukončovací tag /counter.") << 2;
        // The picture with the child element is dropped and reading ends there. Only the first one
        // counts, and the message names the list that could not be finished.
        QTest::newRow("child element inside an image")
            << tmpl13configHead("<image src=\"a.png\">A</image><image src=\"b.png\">B<b>x</b></image>")
            << QStringLiteral("Nenalezen ukončovací tag /imagelist.") << 1;
        // A file with a document type declaration is not read at all, so even its workspace is
        // reported as not found.
        QTest::newRow("document type declaration")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY e \"x\">]><template><workspace/></template>")
            << QStringLiteral("Nenalezen tag workspace.") << 0;
    }

    void readerMessages()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        QFETCH(int, pictures);
        zt::Tmpl13Config c;
        QString said;
        // Failure is reported by the return value and the message together. The configuration is
        // not rolled back: what was read up to the break stays in it, and the picture count checks
        // that.
        QVERIFY(!zt::readTmpl13Xml(tmpl13configWrite(QStringLiteral("messages"), text), c, &said));
        QCOMPARE(said, message);
        QCOMPARE(c.pictures.size(), pictures);
    }

    void imagesWithoutListTakeTheFirstOnly()
    {
        // The pictures stand directly in the workspace here. That still counts as a successful
        // read, but the second picture is ignored and the grid comes from the first.
        const QString path = tmpl13configWrite(
            QStringLiteral("nolist"),
            "<template><workspace><header>h</header><todo>t</todo>"
            "<image src=\"a.png\" parts_v=\"5\">A</image><image src=\"b.png\">B</image>"
            "<counter><event type=\"bad\"><sound src=\"no.mp3\"/></event></counter></workspace></template>");
        zt::Tmpl13Config c;
        QString message;
        QVERIFY2(zt::readTmpl13Xml(path, c, &message), qPrintable(message));
        QCOMPARE(c.pictures.size(), 1);
        QCOMPARE(c.pictures.at(0).src, QStringLiteral("a.png"));
        QCOMPARE(c.columns, QStringLiteral("5"));
        // With no "ok" event the sound ends up empty. It neither keeps the default ok.mp3 nor
        // borrows the sound of the "bad" event.
        QCOMPARE(c.sound, QString());
    }

    void roundTrip()
    {
        zt::Tmpl13Config c;
        // The special characters are spread over both places that need escaping: attributes, as in
        // the picture names, the card back and the sound, and element text, as in the first
        // description. The second picture has no description and must still count as a picture.
        c.pictures = {{QStringLiteral("a&b.png"), QStringLiteral("Tom & \"Jerry\" < 3")},
                      {QStringLiteral("c.png"), QString()}};
        c.cardBack = QStringLiteral("rub&.png");
        c.sound = QStringLiteral("zvuk <1>.mp3");
        // Each of the values from here to ordered differs from its default, 3 by 3, numbered and
        // unordered. A value the reader failed to set would therefore not pass by accident.
        c.columns = QStringLiteral("5");
        c.rows = QStringLiteral("2");
        c.numbered = false;
        c.ordered = true;
        // The string is encoded as UTF-8 because that is what the XML declaration written at its
        // top promises.
        const QString path =
            tmpl13configWrite(QStringLiteral("roundtrip"), zt::buildTmpl13Xml(c, zt::Tmpl13HelpWording::Cards).toUtf8());
        zt::Tmpl13Config read;
        read.pictures.clear();
        QString message;
        QVERIFY2(zt::readTmpl13Xml(path, read, &message), qPrintable(message));
        QCOMPARE(read.pictures.size(), 2);
        QCOMPARE(read.pictures.at(0).src, c.pictures.at(0).src);
        QCOMPARE(read.pictures.at(0).text, c.pictures.at(0).text);
        QCOMPARE(read.pictures.at(1).text, QString());
        QCOMPARE(read.cardBack, c.cardBack);
        QCOMPARE(read.sound, c.sound);
        QCOMPARE(read.columns, c.columns);
        QCOMPARE(read.rows, c.rows);
        QCOMPARE(read.numbered, false);
        QCOMPARE(read.ordered, true);
    }
};

ZT_TEST_MAIN(TestTmpl13Config)
#include "tst_tmpl13config.moc"
