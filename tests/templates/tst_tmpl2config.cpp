// The fill-in exercise's configuration file: the option codes of the gaps in
// the three modes, the whole file's frame, paragraphs, broken link structure,
// escaping, and the reader's table of codes, errors and read-back texts.

#include "support/testenv.h"

#include "templates/gaps/tmpl2config.h"

#include <QTextDocument>
#include <QtTest/QtTest>

using zt::GapChoice;
using zt::GapChoiceList;
using zt::Tmpl2Config;

namespace {

// Owns the gap lists of one case.
struct Tmpl2configGaps {
    // The position of a list is the number a link names: the first list added answers href="0",
    // the second href="1". The lists belong to this struct and are freed by its destructor, which
    // also runs when a failing QCOMPARE leaves the case early.
    QList<GapChoiceList *> lists;
    ~Tmpl2configGaps() { zt::deleteGapLists(lists); }
    // Choices as "a*" (right) and "b" (wrong).
    void add(const QStringList &choices)
    {
        // The star is cut from the text and turned into the flag: "město*" gives the text "město"
        // marked right, and a lone "*" gives a right choice with empty text.
        auto *list = new GapChoiceList;
        for (const QString &choice : choices) {
            const bool right = choice.endsWith(QLatin1Char('*'));
            list->append(new GapChoice{right ? choice.chopped(1) : choice, right});
        }
        lists.append(list);
    }
};

// Puts paragraphs into the frame that QTextDocument::toHtml() gives them. The builder wants the
// body tag: brokenLinks() shows that HTML without it is refused.
QString tmpl2configBody(const QString &inner)
{
    return QStringLiteral("<html><head></head><body style=\" font-family:'Courier';\">\n") + inner
           + QStringLiteral("</body></html>");
}

// The reverse of Tmpl2configGaps::add(), so that lists read from a file compare directly with the
// notation they were made from.
QStringList tmpl2configChoices(const GapChoiceList &list)
{
    QStringList out;
    for (const GapChoice *choice : list)
        out << choice->text + (choice->right ? QStringLiteral("*") : QString());
    return out;
}

QString tmpl2configBuild(const Tmpl2Config &config, const QList<GapChoiceList *> &gaps, QString *error = nullptr)
{
    // The output starts with a marker text. A build that is refused must leave it alone, so
    // brokenLinks() can tell "nothing written" from "something empty written".
    QByteArray bytes("untouched");
    const QString e = zt::buildTmpl2Config(config, gaps, bytes);
    // The error is handed over even when it is empty, so one string can serve several builds in a
    // row without keeping an old message.
    if (error)
        *error = e;
    return QString::fromUtf8(bytes);
}

// Each tag gets its own colour, font and size, so a value read from the wrong tag shows up in the
// comparison. The workspace argument is pasted inside the tag and therefore has to bring its
// leading blank, as in " mode=\"2\"".
QByteArray tmpl2configFile(const QString &question, const QString &workspace = QString())
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template><workspace background=\"b.png\"")
            + workspace
            + QStringLiteral(">\n<header size=\"30\" color=\"#112233\" font=\"arial\">H</header>"
                             "<todo color=\"#445566\" font=\"serif\" size=\"14\">T</todo>"
                             "<exercise background=\"c.png\"><font size=\"020\"><question>")
            + question + QStringLiteral("</question>\n</font></exercise></workspace></template>\n"))
        .toUtf8();
}

} // namespace

// Qt Test runs the private slots as cases. A slot ending in _data fills a table, and its namesake
// then runs once for each row, fetching the columns by name; the names and types in QFETCH have to
// match the addColumn calls.
class TestTmpl2Config : public QObject {
    Q_OBJECT

private slots:
    void optionCodes_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("code");
        const QStringList abc{QStringLiteral("a*"), QStringLiteral("b"), QStringLiteral("c")};
        // The choice form lists the choices in order, then the right texts, and ends with a
        // semicolon: a*, b, c become S;a;b;c;a; where the second a is the answer.
        QTest::newRow("choices") << abc << 0 << "S;a;b;c;a;";
        QTest::newRow("drop-down lists") << abc << 2 << "S;a;b;c;a;";
        // The typing form turns this round: the right texts come first, then all the choices in
        // one part joined by bars.
        QTest::newRow("typing") << abc << 1 << "T;a;a|b|c";
        // A gap without choices still writes its separators, so the reader finds enough parts and
        // does not refuse the file.
        QTest::newRow("no choices") << QStringList() << 0 << "S;;;";
        QTest::newRow("no choices, typing") << QStringList() << 1 << "T;;";
        // The repeated x stays among the choices, but the part with the right texts names it once:
        // x|y.
        QTest::newRow("a right text once") << QStringList{"x*", "y*", "x*"} << 0 << "S;x;y;x;x|y;";
        // The semicolons of the references do no harm as separators, because an XML reader decodes
        // the attribute before the code is split: what arrives is T, then the text twice.
        QTest::newRow("escaped") << QStringList{"<&\">*"} << 1 << "T;&lt;&amp;&quot;&gt;;&lt;&amp;&quot;&gt;";
    }

    void optionCodes()
    {
        QFETCH(QStringList, choices);
        QFETCH(int, mode);
        QFETCH(QString, code);
        Tmpl2configGaps gaps;
        gaps.add(choices);
        Tmpl2Config config;
        config.mode = mode;
        config.html = tmpl2configBody(QStringLiteral("<p>Praha je <a href=\"0\">a</a></p>"));
        config.fontSize = QStringLiteral("20");
        QString error;
        const QString text = tmpl2configBuild(config, gaps.lists, &error);
        QVERIFY(error.isEmpty());
        // The whole question is compared, which also shows that the paragraph tags and the link's
        // own text "a" are gone and that the code alone stands for the gap.
        QVERIFY2(text.contains(QStringLiteral("<question>Praha je <option code=\"") + code
                               + QStringLiteral("\" /></question>")),
                 qPrintable(text));
        // Only mode 2 gets a mode attribute. Modes 0 and 1 differ in the keyboard tag and in the
        // form of the codes, and the reader recognises mode 1 by the T form.
        QCOMPARE(text.contains(QStringLiteral("<keyb state=\"on\" />")), mode == 1);
        QCOMPARE(text.contains(QStringLiteral("<keyb state=\"off\" />")), mode != 1);
        QCOMPARE(text.contains(QStringLiteral(" mode=\"2\"")), mode == 2);
    }

    void wholeFile()
    {
        Tmpl2configGaps gaps;
        gaps.add({QStringLiteral("a*")});
        gaps.add({QStringLiteral("b*")});
        Tmpl2Config config;
        config.confirm = true;
        // Four paragraphs give two questions: the empty one in the middle and the empty one at the
        // end leave none. The input holds a no-break space both as a character and as the HTML
        // entity; the entity must come out as &#160; since plain XML does not define nbsp.
        config.html = tmpl2configBody(
            QStringLiteral("<p>Jedna <a href=\"0\"><span>a</span></a></p>\n<p style=\"-qt-paragraph-type:empty;\"><br /></p>\n"
                           "<p>dvě\u00a0&nbsp;<a href=\"1\">b</a> <a href=\"7\">x</a></p>\n<p><br /></p>"));
        config.background = QStringLiteral("bg1.png");
        config.backgroundColor = Qt::white;
        config.headerFont = QFont(QStringLiteral("arial"), 24);
        // With chained QString::arg() calls a %1 inside an inserted text would be taken for a
        // place marker by the next call. The header and the task carry such markers to show that
        // this does not happen.
        config.header = QStringLiteral("%1 & <b>");
        config.taskFont = QFont(QStringLiteral("a\"b"), 18);
        config.task = QStringLiteral("%2");
        config.fontSize = QStringLiteral("20");
        const QString text = tmpl2configBuild(config, gaps.lists);
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<!--")));
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QVERIFY(text.endsWith(QStringLiteral("<keyb state=\"off\" />\n\n</workspace>\n\n</template>\n")));
        QVERIFY(text.contains(QStringLiteral("xsi:noNamespaceSchemaLocation=\"")));
        QVERIFY(text.contains(QStringLiteral("tmpl2_cont.xsd\">\n\n\n<workspace left=\"0\" top=\"0\" width=\"1024\" "
                                             "height=\"768\" background=\"bg1.png\" color=\"#ffffff\" varianta=\"A\" "
                                             "fill=\"on\" confirm=\"1\">\n\n<header ")));
        // Paragraphs become questions, one break for a run of empty ones; blanks
        // alone between two gaps are dropped; a link that names no list writes
        // the empty code; no-break spaces stay readable XML.
        QVERIFY2(text.contains(QStringLiteral("<question>Jedna <option code=\"S;a;a;\" /></question><question>"
                                              "dvě\u00a0&#160;<option code=\"S;b;b;\" /><option code=\"S;;;\" />"
                                              "</question>\n\n\n</font>")),
                 qPrintable(text));
        // Placeholders typed into the texts stay as typed; every value escaped.
        QVERIFY(text.contains(QStringLiteral(">%1 &amp; &lt;b&gt;</header>")));
        QVERIFY(text.contains(QStringLiteral("font=\"a&quot;b\" size=\"18\" background=\"#ffffff\">%2</todo>")));
        QVERIFY(text.contains(QStringLiteral("<label>Správně:</label>")));
        QVERIFY(text.contains(QStringLiteral("<timer left=\"840\" top=\"256\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\" />")));

        // The file reads as XML, and back into two paragraphs and the lists.
        QXmlStreamReader xml(text);
        // atEnd() also turns true on an error, so the loop ends on malformed XML too, and the
        // check after it tells the two endings apart.
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    void brokenLinks_data()
    {
        QTest::addColumn<QString>("inner");
        // The first row closes a link that was not opened, the second opens a link while another
        // is open. Both must end in the same message, with no half-built file.
        QTest::newRow("stray end of link") << "<p>a</a></p>";
        QTest::newRow("link in a link") << "<p><a href=\"0\">a<a href=\"0\">b</a></a></p>";
    }

    void brokenLinks()
    {
        QFETCH(QString, inner);
        Tmpl2configGaps gaps;
        gaps.add({QStringLiteral("a*")});
        Tmpl2Config config;
        config.html = tmpl2configBody(inner);
        QString error;
        QCOMPARE(tmpl2configBuild(config, gaps.lists, &error), QStringLiteral("untouched"));
        QCOMPARE(error, QStringLiteral("Interní chyba při zpracování textu s možnostmi."));
        // Links are not the sole reason to refuse: without a body tag there is no text to take,
        // and the output stays untouched again.
        config.html = QStringLiteral("<p>no body</p>");
        QCOMPARE(tmpl2configBuild(config, gaps.lists, &error), QStringLiteral("untouched"));
        QVERIFY(!error.isEmpty());
    }

    void writtenAndRead()
    {
        // The editor's own HTML of two paragraphs with gaps, through the file and back.
        QTextDocument document;
        // Going through setHtml() and toHtml() wraps the text in the document's own styles and
        // spans, so the builder gets what the editor would really hand it instead of tidy test
        // markup.
        document.setHtml(QStringLiteral("<p>Praha je <a href=\"0\">město</a></p><p>Brno &amp; <a href=\"1\">_</a></p>"));
        Tmpl2configGaps gaps;
        // The right choice stands second on purpose, so that the round trip has to bring back the
        // order as well as the flag.
        gaps.add({QStringLiteral("vesnice"), QStringLiteral("město*")});
        gaps.add({});
        for (int mode : {0, 1, 2}) {
            Tmpl2Config config;
            config.mode = mode;
            config.html = document.toHtml();
            config.headerFont = QFont(QStringLiteral("arial"), 24);
            config.taskFont.setPointSize(18);
            config.fontSize = QStringLiteral("20");
            QByteArray bytes;
            QVERIFY(zt::buildTmpl2Config(config, gaps.lists, bytes).isEmpty());

            Tmpl2Config read;
            // The reader allocates these lists and the test has to free them, so each mode starts
            // with an empty set of its own.
            QList<GapChoiceList *> lists;
            bool hasGaps = false;
            QCOMPARE(zt::readTmpl2Config(bytes, read, lists, &hasGaps), QString());
            QVERIFY(hasGaps);
            QCOMPARE(read.mode, mode);
            // The file keeps no link text. "město" is regained from the gap's right choice, and
            // the gap without choices is shown as "_".
            QCOMPARE(read.html, QStringLiteral("<p>Praha je <a href=\"0\">město</a></p><p>Brno &amp; <a href=\"1\">_</a></p>"));
            QCOMPARE(lists.size(), 2);
            // The typing form keeps the right answers first; an empty list reads as one right empty choice.
            QCOMPARE(tmpl2configChoices(*lists.at(0)), QStringList({"vesnice", "město*"}));
            QCOMPARE(tmpl2configChoices(*lists.at(1)), QStringList{QStringLiteral("*")});
            QCOMPARE(read.headerFont.pointSize(), 24);
            QCOMPARE(read.fontSize, QStringLiteral("20"));
            zt::deleteGapLists(lists);
        }
    }

    void readCodes_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("choices"); // of the last gap read
        QTest::addColumn<int>("mode");
        // S;a;b splits into three parts, one too few for the choice form, whose shortest valid
        // code is S;;; with four. The typing form gets by with three, as in T;; below.
        QTest::newRow("too few parts") << "<option code=\"S;a;b\" />" << "Neplatný code v tagu option." << QStringList() << 0;
        QTest::newRow("unknown form") << "<option code=\"X;a;b;\" />" << "Neplatný code v tagu option." << QStringList() << 0;
        // In the choice form a right value that matches no choice is an error. The typing form is
        // more lenient: T;x;a|b adds x to the choices as a right one.
        QTest::newRow("right value missing") << "<option code=\"S;a;b;c\" />"
                                             << "Neexistující správná hodnota v code v tagu option." << QStringList() << 0;
        QTest::newRow("two right") << "<option code=\"S;a;b;a|b;\" />" << "" << QStringList{"a*", "b*"} << 0;
        QTest::newRow("typing, right once") << "<option code=\"T;a|a;b|a\" />" << "" << QStringList{"b", "a*"} << 1;
        QTest::newRow("typing, right appended") << "<option code=\"T;x;a|b\" />" << "" << QStringList{"a", "b", "x*"} << 1;
        QTest::newRow("empty choice form") << "<option code=\"S;;;\" />" << "" << QStringList{"*"} << 0;
        QTest::newRow("empty typing form") << "<option code=\"T;;\" />" << "" << QStringList{"*"} << 1;
        QTest::newRow("decoded references") << "<option code=\"S;&lt;a&gt;;&lt;a&gt;;\" />" << "" << QStringList{"<a>*"} << 0;
    }

    void readCodes()
    {
        QFETCH(QString, question);
        QFETCH(QString, error);
        QFETCH(QStringList, choices);
        QFETCH(int, mode);
        Tmpl2Config read;
        QList<GapChoiceList *> lists;
        bool hasGaps = true;
        // A good gap before the one tested stays read when the reading fails.
        QCOMPARE(zt::readTmpl2Config(tmpl2configFile(QStringLiteral("x <option code=\"S;k;k;\" />") + question), read,
                                     lists, &hasGaps),
                 error);
        QVERIFY(hasGaps);
        // The good gap in front guarantees that the list is not empty, so first() is valid in the
        // failing rows too.
        QCOMPARE(tmpl2configChoices(*lists.first()), QStringList{QStringLiteral("k*")});
        QCOMPARE(lists.size(), error.isEmpty() ? 2 : 1);
        if (error.isEmpty())
            QCOMPARE(tmpl2configChoices(*lists.last()), choices);
        // The leading gap is of the choice form, so the rows expecting 1 show that one typing gap
        // switches the whole exercise to typing.
        QCOMPARE(read.mode, mode);
        // What was read before stays: the header, the task, the size "020".
        QCOMPARE(read.header, QStringLiteral("H"));
        QCOMPARE(read.headerFont.pointSize(), 30);
        QCOMPARE(read.headerColor, QColor(QStringLiteral("#112233")));
        QCOMPARE(read.task, QStringLiteral("T"));
        QCOMPARE(read.taskFont.family(), QStringLiteral("serif"));
        // The file says "020"; the leading zero must be gone after reading.
        QCOMPARE(read.fontSize, QStringLiteral("20"));
        QCOMPARE(read.cutout, QStringLiteral("c.png"));
        zt::deleteGapLists(lists);
    }

    void readStructure_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no workspace") << QByteArray("<template><header/></template>") << "Nenalezen tag workspace." << "";
        QTest::newRow("no header") << QByteArray("<template><workspace/></template>") << "Nenalezen tag header." << "";
        QTest::newRow("no todo, then no exercise")
            << QByteArray("<template><workspace><header>h</header></workspace></template>") << "Nenalezen tag exercise."
            << "Nenalezen tag todo.";
        // There is a font tag, but it comes after the question, and such a one does not count.
        QTest::newRow("question before font")
            << QByteArray("<workspace><header/><todo/><exercise><question/><font/></exercise></workspace>")
            << "Nenalezen tag font." << "";
        // The size "x" is not a number. The font tag is passed before the question is missed, so
        // this row also shows that a bad size leaves the earlier value in place.
        QTest::newRow("no question")
            << QByteArray("<workspace><header/><todo/><exercise><font size=\"x\"/></exercise></workspace>")
            << "Nenalezen tag question." << "";
        QTest::newRow("ends inside the question")
            << QByteArray("<workspace><header/><todo/><exercise><font><question>abc") << "Neúplný text v tagu question." << "";
        // The mode attribute says 2, yet the typing gap wins and the result is mode 1.
        QTest::newRow("mode 2 and typing gap")
            << tmpl2configFile(QStringLiteral("<option code=\"T;a;\" />"), QStringLiteral(" mode=\"2\" confirm=\"1\""))
            << "" << "";
    }

    void readStructure()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(QString, notice);
        Tmpl2Config read;
        // Values set beforehand show what the reading overwrites: a failed one must leave the
        // size, a good one must replace the background.
        read.fontSize = QStringLiteral("kept");
        read.background = QStringLiteral("kept");
        QList<GapChoiceList *> lists;
        QString said;
        QCOMPARE(zt::readTmpl2Config(bytes, read, lists, nullptr, &said), error);
        QCOMPARE(said, notice);
        if (error.isEmpty()) {
            QCOMPARE(read.mode, 1);
            QVERIFY(read.confirm);
            QCOMPARE(read.background, QStringLiteral("b.png"));
        } else {
            QCOMPARE(read.fontSize, QStringLiteral("kept"));
        }
        zt::deleteGapLists(lists);
    }

    void displayText()
    {
        Tmpl2configGaps gaps;
        // The text shown is that of the first right choice that is not empty: "a" is wrong, the
        // second is right but empty, so "c" is taken and "d" ignored. With no such choice the gap
        // is shown as "_".
        gaps.add({QStringLiteral("a"), QStringLiteral("*"), QStringLiteral("c*"), QStringLiteral("d*")});
        gaps.add({QStringLiteral("a"), QStringLiteral("*")});
        QCOMPARE(zt::gapDisplayText(*gaps.lists.at(0)), QStringLiteral("c"));
        QCOMPARE(zt::gapDisplayText(*gaps.lists.at(1)), QStringLiteral("_"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included here.
ZT_TEST_MAIN(TestTmpl2Config)
#include "tst_tmpl2config.moc"
