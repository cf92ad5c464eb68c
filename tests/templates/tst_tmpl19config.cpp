// The hangman's configuration file: the fixed text of a new exercise, the
// question lines in table order, escaped answers coming back unchanged, the
// heading's bound one-letter words, and the reader's values and messages
// over a table of small files.

#include "support/testenv.h"

#include "templates/hangman/tmpl19config.h"

#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// The limit is stored as given, even above 10, so that tests can see what the writer does with it.
// Of the image only the path is set.
zt::Tmpl19Question tmpl19configQuestion(const QString &answer, int limit, const QString &image = QString(),
                                        const QString &hint = QString())
{
    zt::Tmpl19Question q;
    q.answer = answer;
    q.wrongLimit = limit;
    q.image.path = image;
    q.hint = hint;
    return q;
}

// Each call gets a fresh folder. The bytes go out unchanged, without line end conversion, and the
// file is closed on return, so its content is complete before the reader opens it.
QString tmpl19configFile(const QByteArray &text)
{
    const QString path = TestEnv::freshDir(QStringLiteral("config")) + QStringLiteral("/tmpl19_sample.xml");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// A small file around the given question area, timer and counter.
QByteArray tmpl19configAround(const QByteArray &questions, const QByteArray &tail)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?><template><workspace background=\"b.png\" color=\"#00ff00\">"
           "<header font=\"Serif\" size=\"30\" color=\"#ff0000\">Nadpis</header>"
           "<todo font=\"Sans\" size=\"12\" color=\"#0000ff\">Úkol</todo>"
           "<question_area>" + questions + "</question_area>" + tail + "</workspace></template>";
}

} // namespace

// The writer is checked against literal text, the reader against small files, and one test passes
// a configuration through both. Every test starts from its own default configuration.
class TestTmpl19Config : public QObject {
    Q_OBJECT

private slots:
    void newExerciseText()
    {
        const QString text = zt::buildTmpl19Xml(zt::Tmpl19Config(), zt::Tmpl19Writer::Dialog);
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QVERIFY(text.endsWith(QStringLiteral("</workspace>\n</template>\n")));
        // Splitting gives one piece more than there are line feeds, the last one empty. The
        // indexes below count from 0, so a line added to or removed from the template shifts every
        // check after it.
        const QStringList lines = text.split(QLatin1Char('\n'));
        // 58 lines, each ended by a line feed.
        QCOMPARE(lines.size(), 59);
        QCOMPARE(lines.at(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>"));
        // Only the start and end of the schema location are fixed here; what stands between them
        // is left open.
        QVERIFY(lines.at(4).startsWith(QStringLiteral("   xsi:noNamespaceSchemaLocation=\"")));
        QVERIFY(lines.at(4).endsWith(QStringLiteral("tmpl19.xsd\">")));
        QCOMPARE(lines.at(6), QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" "
                                             "background=\"bg1.png\" color=\"#ffffff\">"));
        QVERIFY(lines.at(8).startsWith(QStringLiteral("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" font=\"")));
        QVERIFY(lines.at(8).endsWith(QStringLiteral("\" size=\"24\" color=\"#000000\" background=\"\"></header>")));
        QVERIFY(lines.at(10).contains(QStringLiteral("color=\"#000000\" font=\"")));
        QVERIFY(lines.at(10).endsWith(QStringLiteral("\" size=\"18\" background=\"#ffffff\"></todo>")));
        QCOMPARE(lines.at(16), QStringLiteral("        font=\"arial\" size=\"24\" color=\"#000000\">Vyberte správná "
                                              "písmena.</help_text>"));
        QCOMPARE(lines.at(22), QStringLiteral("<question_area top=\"100\" left=\"0\" width=\"800\" height=\"600\">"));
        // With no questions the closing tag follows the opening one directly; each question adds
        // exactly one line between them.
        QCOMPARE(lines.at(23), QStringLiteral("</question_area>"));
        QCOMPARE(lines.at(28), QStringLiteral("<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" "
                                              "font=\"arial\" show=\"on\" />"));
        QCOMPARE(lines.at(30), QStringLiteral("<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" "
                                              "font=\"arial\" show=\"on\" pic=\"\">"));
        QCOMPARE(lines.at(31), QStringLiteral("<label>Skóre:</label>"));
        QCOMPARE(lines.at(43), QStringLiteral("    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">Vzdávám "
                                              "se</show_but>"));
        QCOMPARE(lines.at(53), QStringLiteral("    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" "
                                              "img=\"\" font=\"arial\">Konec hry</final_message>"));
        QCOMPARE(lines.at(56), QStringLiteral("</workspace>"));

        // The same default configuration differs by writer: the wizard puts the heading at top 0,
        // the dialog at top 10.
        const QString wizard = zt::buildTmpl19Xml(zt::Tmpl19Config(), zt::Tmpl19Writer::Wizard);
        QVERIFY(wizard.contains(QStringLiteral("\n<header left=\"60\" top=\"0\" width=\"600\"")));
    }

    void questionsInTableOrder()
    {
        zt::Tmpl19Config c;
        c.showTimer = false;
        c.pictures = QStringLiteral("img2");
        // The three questions cover an ordinary limit, one above the maximum and an entirely empty
        // row.
        c.questions << tmpl19configQuestion(QStringLiteral("PES"), 3, QStringLiteral("images/pes.png"),
                                            QStringLiteral("Štěká"))
                    << tmpl19configQuestion(QStringLiteral("CHATA"), 15) << tmpl19configQuestion(QString(), 0);
        const QString text = zt::buildTmpl19Xml(c, zt::Tmpl19Writer::Dialog);
        // The 58 lines of a new exercise and one for each of the three questions make 61.
        QCOMPARE(text.count(QLatin1Char('\n')), 61);
        // A limit of 15 is written as 10, while 0 stays 0. The empty row is written as well, not
        // dropped.
        QVERIFY(text.contains(
            QStringLiteral("<question_area top=\"100\" left=\"0\" width=\"800\" height=\"600\">\n"
                           "<question image=\"images/pes.png\" hint=\"Štěká\" answer=\"PES\" wrong_limit=\"3\"/>\n"
                           "<question image=\"\" hint=\"\" answer=\"CHATA\" wrong_limit=\"10\"/>\n"
                           "<question image=\"\" hint=\"\" answer=\"\" wrong_limit=\"0\"/>\n"
                           "</question_area>\n")));
        // Only the timer can match the first pattern, since the counter's tag goes on with pic and
        // is not closed at once. The score was not touched and stays on.
        QVERIFY(text.contains(QStringLiteral(" show=\"off\" />\n")));
        QVERIFY(text.contains(QStringLiteral(" show=\"on\" pic=\"img2\">\n")));
    }

    void escapedTextsComeBack()
    {
        zt::Tmpl19Config c;
        c.background = QStringLiteral("a&b \"c\".png");
        c.header = QStringLiteral("V lese & <b>u</b> řeky");
        c.task = QStringLiteral("Hádej 'slovo'");
        // The answer holds an ampersand, double quotes, angle brackets and an apostrophe, so one
        // value tries the whole attribute escaping. The second question has a web address as its
        // image for the flag checked below.
        c.questions << tmpl19configQuestion(QStringLiteral("R&B \"<x>\" it's"), 4, QStringLiteral("obr/a&b.png"),
                                            QStringLiteral("<i>tip</i> & víc"))
                    << tmpl19configQuestion(QStringLiteral("CH A"), 9, QStringLiteral("http://x.cz/p.png"));
        const QString text = zt::buildTmpl19Xml(c, zt::Tmpl19Writer::Dialog);
        QVERIFY(text.contains(QStringLiteral("answer=\"R&amp;B &quot;&lt;x&gt;&quot; it's\"")));
        // The one-letter words are bound with a character reference that reads back as a no-break space.
        QVERIFY(text.contains(QStringLiteral(">V&#160;lese &amp; [b]u[/b] řeky</header>")));
        QVERIFY(text.contains(QStringLiteral(">Hádej &apos;slovo&apos;</todo>")));

        zt::Tmpl19Config read;
        QString message;
        QVERIFY(zt::readTmpl19Xml(tmpl19configFile(text.toUtf8()), read, &message));
        QVERIFY(message.isEmpty());
        QCOMPARE(read.background, c.background);
        // The heading alone does not come back as entered: its blank after "V" is now a no-break
        // space and its b tags are in square brackets. The hint keeps its angle brackets.
        QCOMPARE(read.header, QStringLiteral("V\u00a0lese & [b]u[/b] řeky"));
        QCOMPARE(read.task, c.task);
        QCOMPARE(read.questions.size(), 2);
        QCOMPARE(read.questions.at(0).answer, c.questions.at(0).answer);
        QCOMPARE(read.questions.at(0).hint, c.questions.at(0).hint);
        QCOMPARE(read.questions.at(0).image.path, c.questions.at(0).image.path);
        // The question line has no attribute for this flag, so the reader derives it from the
        // path: true for the relative path, false for the web address.
        QVERIFY(read.questions.at(0).image.chosenByDialog);
        QCOMPARE(read.questions.at(0).wrongLimit, 4);
        QVERIFY(!read.questions.at(1).image.chosenByDialog);
        QCOMPARE(read.questions.at(1).wrongLimit, 9);
        // Written again, the heading stays bound and does not show "&nbsp;".
        const QString again = zt::buildTmpl19Xml(read, zt::Tmpl19Writer::Dialog);
        QVERIFY(!again.contains(QStringLiteral("nbsp")));
        // The no-break space read from the file is now an ordinary character of the heading and is
        // written as itself, not as the reference used the first time. Both forms read back the
        // same.
        QVERIFY(again.contains(QStringLiteral(">V\u00a0lese &amp; [b]u[/b] řeky</header>")));
    }

    // The limits column holds one number per question expected, so it checks the count of
    // questions as well. Rows with a message also state what the configuration holds after the
    // reader gave up.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("limits");
        QTest::addColumn<bool>("timer");
        QTest::addColumn<bool>("score");
        QTest::addColumn<QString>("pictures");

        const QByteArray tail = "<timer show=\"on\"/><counter show=\"on\" pic=\"img2\"/>";
        // In order: 15 is cut to 10, -2 is raised to 0, 0 stays, a missing limit and "x" give 0,
        // and " 5 " gives 5 despite the blanks. Questions without an answer are kept, hence six
        // numbers.
        QTest::newRow("limits clamped, missing and invalid read as 0")
            << tmpl19configAround("<question answer=\"A\" wrong_limit=\"15\"/><question answer=\"B\" wrong_limit=\"-2\"/>"
                                  "<question answer=\"C\" wrong_limit=\"0\"/><question/>"
                                  "<question answer=\"D\" wrong_limit=\"x\"/><question wrong_limit=\" 5 \"/>",
                                  tail)
            << QString() << QList<int>{10, 0, 0, 0, 0, 5} << true << true << QStringLiteral("img2");
        // An empty question area is no error, so the message stays empty. The show value must
        // match "on" exactly, whereas pic also accepts the capitals used here.
        QTest::newRow("pic ON in capitals is the flower, show On is off")
            << tmpl19configAround("", "<timer show=\"On\"/><counter show=\"off\" pic=\"ON\"/>") << QString()
            << QList<int>{} << false << false << QStringLiteral("img1");
        QTest::newRow("unknown pic is none")
            << tmpl19configAround("", "<timer show=\"on\"/><counter show=\"on\" pic=\"img7\"/>") << QString()
            << QList<int>{} << true << true << QString();
        QTest::newRow("header after todo")
            << QByteArray("<template><workspace><todo>Ú</todo><header>N</header><question_area><question "
                          "answer=\"X\"/></question_area>")
                   + tail + "</workspace></template>"
            << QStringLiteral("Nenalezen tag todo.") << QList<int>{} << true << true << QString();
        // Questions read before the missing end tag are kept, here the one with limit 3. The timer
        // and score keep their initial values, both on.
        QTest::newRow("file ends inside the question area")
            << QByteArray("<template><workspace><header>N</header><todo>Ú</todo><question_area><question "
                          "answer=\"X\" wrong_limit=\"3\"/>")
            << QStringLiteral("Nenalezen tag /question_area.") << QList<int>{3} << true << true << QString();
        // Reading stops at the missing timer, so the counter after it is not taken and the score
        // stays on although the file says off.
        QTest::newRow("no timer")
            << tmpl19configAround("<question answer=\"X\"/>", "<counter show=\"off\"/>")
            << QStringLiteral("Nenalezen tag timer.") << QList<int>{0} << true << true << QString();
        QTest::newRow("no workspace") << QByteArray("<template/>") << QStringLiteral("Nenalezen tag workspace.")
                                      << QList<int>{} << true << true << QString();
    }

    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QList<int>, limits);
        QFETCH(bool, timer);
        QFETCH(bool, score);
        QFETCH(QString, pictures);
        zt::Tmpl19Config c;
        QString said;
        // The reader returns true exactly when the expected message is empty. The checks after
        // this run for failed reads too, because a partly filled configuration is part of the
        // expected result.
        QCOMPARE(zt::readTmpl19Xml(tmpl19configFile(file), c, &said), message.isEmpty());
        QCOMPARE(said, message);
        QList<int> read;
        for (const zt::Tmpl19Question &q : c.questions)
            read << q.wrongLimit;
        QCOMPARE(read, limits);
        QCOMPARE(c.showTimer, timer);
        QCOMPARE(c.showScore, score);
        QCOMPARE(c.pictures, pictures);
    }

    void readingTakesTheSettings()
    {
        // The caller may pass no place for the message, as this successful read shows.
        zt::Tmpl19Config c;
        QVERIFY(zt::readTmpl19Xml(tmpl19configFile(tmpl19configAround(
                                      "<question image=\"p.png\" hint=\"H\" answer=\"PES\" wrong_limit=\"3\"/>",
                                      "<timer show=\"on\"/><counter show=\"on\" pic=\"img1\"/>")),
                                  c, nullptr));
        // The values differ from those of a new exercise, such as b.png against bg1.png and a
        // heading size of 30 against 24, so a setting the reader passed over would show up.
        QCOMPARE(c.background, QStringLiteral("b.png"));
        QCOMPARE(c.backgroundColor, QColor(QStringLiteral("#00ff00")));
        // QFont reports the family that was asked for, so the check holds even where no such font
        // is installed.
        QCOMPARE(c.headerFont.family(), QStringLiteral("Serif"));
        QCOMPARE(c.headerFont.pointSize(), 30);
        QCOMPARE(c.headerColor, QColor(QStringLiteral("#ff0000")));
        QCOMPARE(c.header, QStringLiteral("Nadpis"));
        QCOMPARE(c.taskFont.pointSize(), 12);
        QCOMPARE(c.task, QStringLiteral("Úkol"));
        QCOMPARE(c.questions.size(), 1);
        QCOMPARE(c.questions.at(0).image.path, QStringLiteral("p.png"));
        QCOMPARE(c.questions.at(0).hint, QStringLiteral("H"));
        QCOMPARE(c.questions.at(0).answer, QStringLiteral("PES"));
    }
};

// The application object made here exists before any test runs; the fonts in the configuration
// need it.
QTEST_MAIN(TestTmpl19Config)
#include "tst_tmpl19config.moc"
