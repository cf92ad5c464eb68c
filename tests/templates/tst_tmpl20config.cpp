// The number line with examples, its file: the default text line by line,
// examples as terms and which of them read back as written, the header
// widget kept as read, and the reader's rules, messages and round trips.

#include "support/testenv.h"

#include "templates/frame/configschema.h"
#include "templates/numberline-examples/tmpl20config.h"

#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// The text is taken as bytes, so a test decides the exact content and encoding. The file is
// closed, and with it written out, when the local QFile goes at the return, before the caller's
// reader opens the path.
QString tmpl20configWrite(const QString &name, const QByteArray &text)
{
    const QString path = TestEnv::freshDir(name) + QStringLiteral("/tmpl20_sample.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// Builds the text, writes it as UTF-8, the encoding its first line declares, and reads it into a
// fresh record. The reader's return value is not looked at; a caller that wants to know of trouble
// passes a message.
zt::Tmpl20Config tmpl20configRoundTrip(const zt::Tmpl20Config &c, QString *message = nullptr)
{
    zt::Tmpl20Config read;
    zt::readTmpl20Xml(tmpl20configWrite(QStringLiteral("round"), zt::buildTmpl20Xml(c).toUtf8()), read, message);
    return read;
}

} // namespace

// Three functions meet here: buildTmpl20Xml() makes the text, readTmpl20Xml() reads a file into a
// record, and tmpl20ExampleTerms() splits an example into the items of a question. The round trips
// compare the text built from the record read with the first text, so a value lost on the way
// shows as a difference.
class TestTmpl20Config : public QObject {
    Q_OBJECT

private slots:
    void defaultText()
    {
        const QString text = zt::buildTmpl20Xml(zt::Tmpl20Config());
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Eleven lines with content and the seven blank ones listed at the end. The last piece is
        // "</game>" and not an empty string, so the text ends without a line break.
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines.last(), QStringLiteral("</game>"));
        QCOMPARE(lines.value(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>"));
        QCOMPARE(lines.value(2), QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
        // The beginning and the end of the line are checked here; the address between them is left
        // open.
        QVERIFY(lines.value(3).startsWith(QStringLiteral("   xsi:noNamespaceSchemaLocation=\"")));
        QVERIFY(lines.value(3).endsWith(QStringLiteral("/xsd/tmpl20.xsd\"")));
        QCOMPARE(lines.value(4), QStringLiteral("   version=\"4\" font=\"Arial\" axis_font_size=\"12\">"));
        QCOMPARE(lines.value(6), QStringLiteral("<graphics right=\"\" wrong=\"\"/>"));
        QCOMPARE(lines.value(8), QStringLiteral("<header></header>"));
        QCOMPARE(lines.value(10), QStringLiteral("<todo></todo>"));
        QCOMPARE(lines.value(12),
                 QStringLiteral("<axis start=\"0\" end=\"10\" step=\"1\" bigStep=\"1\" showNumbers=\"none\"/>"));
        QCOMPARE(lines.value(14), QStringLiteral("<questions random=\"false\" keep_first=\"false\" finalImage=\"\">"));
        QCOMPARE(lines.value(15), QStringLiteral("</questions>"));
        for (int empty : {1, 5, 7, 9, 11, 13, 16})
            QVERIFY2(lines.value(empty).isEmpty(), qPrintable(QString::number(empty)));
    }

    void examples_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<bool>("numbers");
        QTest::newRow("en dash") << QStringLiteral("3 + 5 \u2013 2") << QStringList{"3", "5", "-2"} << true;
        QTest::newRow("leading minus") << QStringLiteral("-4+1") << QStringList{"-4", "1"} << true;
        QTest::newRow("one number") << QStringLiteral("7") << QStringList{"7"} << true;
        // Without terms there is none that fails to be a number, so the answer is true.
        QTest::newRow("empty") << QString() << QStringList() << true;
        QTest::newRow("plus only") << QStringLiteral("+") << QStringList() << true;
        QTest::newRow("trailing plus") << QStringLiteral("3 +") << QStringList{"3"} << true;
        // The first minus meets another sign before any digit and becomes a term of its own; the
        // second belongs to the 2. The lone "-" is what makes the example fail as numbers.
        QTest::newRow("double minus") << QStringLiteral("3--2") << QStringList{"3", "-", "-2"} << false;
        QTest::newRow("trailing minus") << QStringLiteral("5 \u2013") << QStringList{"5", "-"} << false;
        // The text of the term is kept, but 99999999999 is beyond 2147483647, the largest 32-bit
        // integer.
        QTest::newRow("too large") << QStringLiteral("1 + 99999999999") << QStringList{"1", "99999999999"} << false;
        // Blanks go before the example is split, so "1 2" is read as 12 and not as two terms.
        QTest::newRow("blanks in a number") << QStringLiteral("1 2 + 3") << QStringList{"12", "3"} << true;
    }

    void examples()
    {
        QFETCH(QString, example);
        QFETCH(QStringList, terms);
        QFETCH(bool, numbers);
        QCOMPARE(zt::tmpl20ExampleTerms(example), terms);
        QCOMPARE(zt::tmpl20TermsAreNumbers(example), numbers);
    }

    void examplesReadBack()
    {
        zt::Tmpl20Config c;
        c.examples = QStringList{QStringLiteral("3 + 5 \u2013 2"), QStringLiteral("-4+1"), QStringLiteral("12 \u2013 5 + 3")};
        const QString text = zt::buildTmpl20Xml(c);
        QVERIFY(text.contains(QStringLiteral("<question>\n<item>3</item>\n<item>5</item>\n<item>-2</item>\n</question>\n")));
        const zt::Tmpl20Config read = tmpl20configRoundTrip(c);
        // The examples are put together again from the items, so the spelling changes: the en dash
        // comes back as a hyphen with blanks around it, and "-4+1" as "- 4 + 1".
        QCOMPARE(read.examples,
                 (QStringList{QStringLiteral("3 + 5 - 2"), QStringLiteral("- 4 + 1"), QStringLiteral("12 - 5 + 3")}));
        zt::Tmpl20Config again;
        again.examples = read.examples;
        // The changed spelling gives the same terms and so the same file: reading and saving again
        // alters nothing.
        QCOMPARE(zt::buildTmpl20Xml(again), text);
        // The 18 lines of an empty exercise, and for each example its terms and two lines of tags:
        // 3 + 2, 2 + 2 and 3 + 2, which makes 32.
        QCOMPARE(text.split(QLatin1Char('\n')).size(), 18 + 5 + 4 + 5);
    }

    void valuesReadBack()
    {
        zt::Tmpl20Config c;
        c.fontFamily = QStringLiteral("Serif");
        c.axisFontSize = 20;
        c.header = QStringLiteral("A & <b>");
        c.todo = QStringLiteral("\"úkol\"");
        c.right = QStringLiteral("ok.png");
        c.wrong = QStringLiteral("ne.png");
        c.finalImage = QStringLiteral("konec.png");
        c.start = 2;
        // The end lies below the start on purpose: building and reading keep the numbers as they
        // are and do not put them in order.
        c.end = -5;
        c.step = 3;
        c.bigStep = 6;
        c.labels = QStringLiteral("ends");
        c.random = true;
        c.keepFirst = true;
        const QString text = zt::buildTmpl20Xml(c);
        // A bare & or < in the text would break the XML, so they are written as entities and must
        // be decoded again on reading.
        QVERIFY(text.contains(QStringLiteral("<header>A &amp; &lt;b&gt;</header>")));
        QString message;
        const zt::Tmpl20Config read = tmpl20configRoundTrip(c, &message);
        QCOMPARE(message, QString());
        QCOMPARE(zt::buildTmpl20Xml(read), text);
    }

    // An empty message stands for a file that reads through, and reading() expects the return
    // value to agree with it. The other columns hold what the record must contain, also after a
    // reading that failed.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QStringList>("examples");
        QTest::addColumn<bool>("random");
        // showNumbers is kept as text, so a number passes through like "big" or "ends"; "none"
        // stays where the attribute is missing.
        QTest::newRow("number labels") << QByteArray("<game><axis start=\"0\" end=\"10\" showNumbers=\"7\"/></game>")
                                       << QString() << QStringLiteral("7") << QStringList() << false;
        // The comparison minds the case, so "TRUE" leaves random false. An item of "+" alone has
        // no digits and reads as 0.
        QTest::newRow("TRUE is not true")
            << QByteArray("<game><questions random=\"TRUE\"><question><item>+</item></question></questions></game>")
            << QString() << QStringLiteral("none") << QStringList{"0"} << false;
        // The lone minus keeps its sign and gets a 0, and the question without items leaves no
        // entry in the list.
        QTest::newRow("lone minus") << QByteArray("<game><questions random=\"true\"><question><item>3</item><item>-</item>"
                                                  "</question><question></question></questions></game>")
                                    << QString() << QStringLiteral("none") << QStringList{"3 - 0"} << true;
        // The 5 stands in a question outside questions, the 4 in an item outside a question; both
        // are passed over and reading goes on to the 1.
        QTest::newRow("misplaced elements skipped")
            << QByteArray("<game><question><item>5</item></question><questions><item>4</item>"
                          "<question><item>1</item></question></questions></game>")
            << QString() << QStringLiteral("none") << QStringList{"1"} << false;
        // The attributes are taken before the closing tag is looked for, so "big" is kept although
        // reading fails.
        QTest::newRow("ends inside axis") << QByteArray("<game><axis start=\"3\" showNumbers=\"big\"><x/>")
                                          << QStringLiteral("Nenalezen ukončovací tag /axis.") << QStringLiteral("big")
                                          << QStringList() << false;
        // An unknown element is skipped up to its closing tag. The text ends first, so the message
        // names that tag, while the questions read before it stay in the record.
        QTest::newRow("ends inside a skipped element")
            << QByteArray("<game><questions random=\"true\"><question><item>2</item></question></questions><extra>")
            << QStringLiteral("Nenalezen ukončovací tag /extra.") << QStringLiteral("none") << QStringList{"2"} << true;
    }

    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QString, labels);
        QFETCH(QStringList, examples);
        QFETCH(bool, random);
        zt::Tmpl20Config read;
        QString said;
        QCOMPARE(zt::readTmpl20Xml(tmpl20configWrite(QStringLiteral("reading"), file), read, &said), message.isEmpty());
        QCOMPARE(said, message);
        QCOMPARE(read.labels, labels);
        QCOMPARE(read.examples, examples);
        QCOMPARE(read.random, random);
    }

    void cannotOpen()
    {
        zt::Tmpl20Config read;
        QString said;
        // The folder is made but no file is put in it, so opening fails before there is anything
        // to read.
        QVERIFY(!zt::readTmpl20Xml(TestEnv::freshDir(QStringLiteral("none")) + QStringLiteral("/x.xml"), read, &said));
        QCOMPARE(said, QStringLiteral("Konfiguraci se nepodařilo načí\u00adst."));
    }

    void headerWidgetKeptAsRead()
    {
        const QByteArray widget = "<header-widget bottom=\"8\">\n<title font=\"Arial\">Ahoj &amp; čau</title>\n"
                                  "</header-widget>";
        const QString path = tmpl20configWrite(QStringLiteral("widget"),
                                               "<game font=\"Arial\">\n\n" + widget + "\n\n<graphics right=\"r.png\"/></game>");
        zt::Tmpl20Config read;
        QVERIFY(zt::readTmpl20Xml(path, read, nullptr));
        QVERIFY(read.showHeader);
        QCOMPARE(read.right, QStringLiteral("r.png"));
        // Kept as raw text with its line breaks, and &amp; is not decoded; a decoded copy would
        // not be valid XML when written back.
        QCOMPARE(read.headerWidget, QString::fromUtf8(widget));
        const QString text = zt::buildTmpl20Xml(read);
        // The widget goes back between the opening game tag and graphics, with a blank line on
        // either side.
        QVERIFY(text.contains(QStringLiteral("axis_font_size=\"12\">\n\n") + QString::fromUtf8(widget)
                              + QStringLiteral("\n\n<graphics ")));
        // headerWidget still holds its text; showHeader alone decides here that it is not written.
        read.showHeader = false;
        QVERIFY(!zt::buildTmpl20Xml(read).contains(QStringLiteral("header-widget")));
    }
};

// The .moc include has to come after the class, because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestTmpl20Config)
#include "tst_tmpl20config.moc"
