// The quiz configuration file: what templates 11 and 24 write (the score
// bands, the fixed help and evaluation boxes, answer backgrounds, the switches
// only template 24 has, the wizard's differences), the reader's values and
// messages for odd files, the round trip, and the board check of the title page.

#include "support/testenv.h"

#include "templates/quiz/tmpl11config.h"

#include <QDomDocument>
#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// Puts the bytes on disk unchanged, since the reader takes a path and not text. The file name is
// the same on each call, so a test that writes twice finishes reading the first file before it
// writes the second.
QString tmpl11configWrite(const QByteArray &text)
{
    const QString path = TestEnv::freshDir(QStringLiteral("t11")) + QStringLiteral("/tmpl11_sample.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// A file whose question area holds the given questions; between is what
// stands between the header and the question area, after the rest.
QByteArray tmpl11configFile(const QByteArray &questions, const QByteArray &between = QByteArray(),
                            const QByteArray &after = "<timer show=\"off\" /><counter show=\"on\"></counter>"
                                                      "<evaluation></evaluation>")
{
    // The fixed attributes are the values readerValuesOfTheFile expects back, so a change here has
    // to be made there too. The adjacent literals join before the first plus, which makes the
    // chain start as a character pointer plus a QByteArray.
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template>\n"
           "<workspace background=\"b.png\" color=\"#102030\">\n"
           "<header font=\"Serif\" size=\"30\" color=\"#ff0000\">Nadpis</header>\n"
           "<todo font=\"Sans\" size=\"12\" color=\"#00ff00\">Úkol</todo>\n"
           + between + "<question_area count=\"5\" numerate=\"off\" symbols=\"on\">\n" + questions
           + "</question_area>\n" + after + "</workspace></template>";
}

// A name that does not occur gives a null element instead of a failure. Its attributes read as
// empty strings and hasAttribute is false, so a check for a missing attribute also holds when the
// element itself is absent.
QDomElement tmpl11configFirst(const QDomDocument &doc, const QString &name)
{
    return doc.elementsByTagName(name).item(0).toElement();
}

// The category is an index into the configuration's category list, with -1 for none. The right
// answer is always at index 0 and the wrong one at index 1, and the tests address them by these
// positions. The wrong answer leaves its flag alone and so relies on the default being false.
zt::Tmpl11QuestionData tmpl11configQuestion(const QString &text, int value, int category)
{
    zt::Tmpl11QuestionData q;
    q.text = text;
    q.value = value;
    q.category = category;
    zt::Tmpl11AnswerData right;
    right.text = QStringLiteral("ano");
    right.right = true;
    zt::Tmpl11AnswerData wrong;
    wrong.text = QStringLiteral("ne");
    q.answers << right << wrong;
    return q;
}

} // namespace

// Each test fills its own configuration. Writer tests pass it to buildTmpl11Xml and parse the
// result with QDomDocument, so they see the attributes themselves and not the reader's view of
// them. Reader tests go through a file on disk and readTmpl11Xml, which returns whether the file
// was complete and collects its messages in a list. The board check works on the configuration
// alone, without any XML.
class TestTmpl11Config : public QObject {
    Q_OBJECT

private slots:
    void fixedPartsOfTheFile()
    {
        zt::Tmpl11Config c;
        c.questions << tmpl11configQuestion(QStringLiteral("Kolik?"), 1, -1);
        const QString text = zt::buildTmpl11Xml(c, zt::Tmpl11Writer::Dialog);
        // The layout is compared on the raw text, because blank lines and line breaks inside a tag
        // are no longer visible once the document is parsed.
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n   xmlns:xsi")));
        QVERIFY(text.endsWith(QStringLiteral("</evaluation>\n\n\n</workspace>\n</template>")));
        QVERIFY(text.contains(QStringLiteral("<!-- casovac ve formatu HH24:MI:SS -->\n<timer ")));
        QDomDocument doc;
        QVERIFY(doc.setContent(text));
        // The document is parsed without namespace processing, so the attribute is looked up under
        // its full name with the prefix. The end of the value is compared, which leaves the folder
        // in front of the schema name open.
        QVERIFY(doc.documentElement().attribute(QStringLiteral("xsi:noNamespaceSchemaLocation"))
                    .endsWith(QStringLiteral("/tmpl11.xsd")));

        QCOMPARE(tmpl11configFirst(doc, QStringLiteral("help_text")).text(),
                 QStringLiteral("Odpovězte na zadané otázky.\nPozor! Správně může být i více odpovědí."));
        const QDomElement evaluation = tmpl11configFirst(doc, QStringLiteral("evaluation"));
        // Left, top, width and height are joined into one string, so a single comparison covers
        // the box and a failure shows all four numbers.
        QCOMPARE(evaluation.attribute(QStringLiteral("left")) + QLatin1Char('/') + evaluation.attribute(QStringLiteral("top"))
                     + QLatin1Char('/') + evaluation.attribute(QStringLiteral("width")) + QLatin1Char('/')
                     + evaluation.attribute(QStringLiteral("height")),
                 QStringLiteral("220/200/420/200"));
        QCOMPARE(evaluation.attribute(QStringLiteral("background")), QStringLiteral("#555555"));
        const QDomNodeList scores = doc.elementsByTagName(QStringLiteral("score"));
        QCOMPARE(scores.size(), 5);
        // Both ends of a band belong to it: 29 falls in the first and 30 in the second. Together
        // they cover 0 to 100 without a gap or an overlap.
        const QStringList bands{"0-29", "30-59", "60-79", "80-89", "90-100"};
        for (int i = 0; i < scores.size(); ++i) {
            const QDomElement score = scores.item(i).toElement();
            QCOMPARE(score.attribute(QStringLiteral("min")) + QLatin1Char('-') + score.attribute(QStringLiteral("max")),
                     bands.at(i));
            QVERIFY(score.text().startsWith(QLatin1Char('\n')));
        }
        QCOMPARE(scores.item(0).toElement().text(), QStringLiteral("\nMohlo by to být lepší,\nzkus to znovu."));
        QCOMPARE(tmpl11configFirst(doc, QStringLiteral("label")).text(), QStringLiteral("Skóre:"));
        const QDomElement header = tmpl11configFirst(doc, QStringLiteral("header"));
        // The dialog's header starts at 10; the wizard's starts at 0, as wizardWritesItsOwnForm
        // checks.
        QCOMPARE(header.attribute(QStringLiteral("top")), QStringLiteral("10"));
        QCOMPARE(header.attribute(QStringLiteral("size")), QStringLiteral("24"));
        const QDomElement area = tmpl11configFirst(doc, QStringLiteral("question_area"));
        // No count is written while allot keeps its default. The round trip test turns it on and
        // gets its number back.
        QVERIFY(!area.hasAttribute(QStringLiteral("count")));
        QCOMPARE(area.attribute(QStringLiteral("numerate")), QStringLiteral("on"));
        const QDomElement question = tmpl11configFirst(doc, QStringLiteral("question"));
        QCOMPARE(question.attribute(QStringLiteral("question_layout")), QStringLiteral("horizontal"));
        // The question was made with category -1, which leaves the attribute out instead of
        // writing an empty one.
        QVERIFY(!question.hasAttribute(QStringLiteral("category")));
        // The second picture has no path here, so its whole element is left out.
        QCOMPARE(doc.elementsByTagName(QStringLiteral("opt_img_area")).size(), 0);
        const QDomNodeList answers = doc.elementsByTagName(QStringLiteral("answer"));
        QCOMPARE(answers.item(0).toElement().attribute(QStringLiteral("type")), QStringLiteral("ok"));
        QCOMPARE(answers.item(1).toElement().attribute(QStringLiteral("type")), QStringLiteral("err"));
    }

    // Only template 24 carries its switches; template 11 writes none of them.
    void template24SwitchesAndFileName_data()
    {
        QTest::addColumn<bool>("is24");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("template 11") << false << "tmpl11_sample.xml";
        QTest::newRow("template 24") << true << "tmpl24_sample.xml";
    }
    void template24SwitchesAndFileName()
    {
        QFETCH(bool, is24);
        QFETCH(QString, fileName);
        QCOMPARE(zt::tmpl11ConfigFileName(is24), fileName);
        zt::Tmpl11Config c;
        c.is24 = is24;
        // The switches are set for both rows. The template 11 row thus shows that they are ignored
        // there, and not just left at their defaults.
        c.mode = 4;
        c.randomQuestions = true;
        c.textEvaluation = true;
        QDomDocument doc;
        QVERIFY(doc.setContent(zt::buildTmpl11Xml(c, zt::Tmpl11Writer::Dialog)));
        const QDomElement workspace = tmpl11configFirst(doc, QStringLiteral("workspace"));
        const QDomElement evaluation = tmpl11configFirst(doc, QStringLiteral("evaluation"));
        // Comparing with is24 checks both directions in one loop: present for template 24, absent
        // for template 11.
        for (const char *name : {"mode_es5", "random_questions", "random_answers"})
            QCOMPARE(workspace.hasAttribute(QLatin1String(name)), is24);
        for (const char *name : {"score_evaluation", "text_evaluation"})
            QCOMPARE(evaluation.hasAttribute(QLatin1String(name)), is24);
        if (is24) {
            QCOMPARE(workspace.attribute(QStringLiteral("mode_es5")), QStringLiteral("4"));
            QCOMPARE(workspace.attribute(QStringLiteral("random_questions")), QStringLiteral("on"));
            // A switch that is off is written as an empty value. An absent attribute would read
            // the same, but the loop above has already shown that this one exists.
            QCOMPARE(workspace.attribute(QStringLiteral("random_answers")), QString());
            QCOMPARE(evaluation.attribute(QStringLiteral("text_evaluation")), QStringLiteral("on"));
            QCOMPARE(evaluation.attribute(QStringLiteral("score_evaluation")), QString());
        }
    }

    void answerBackgroundOnlyWhenValid()
    {
        zt::Tmpl11Config c;
        zt::Tmpl11QuestionData q = tmpl11configQuestion(QStringLiteral("Q"), 3, -1);
        // Mixed case goes in and lower case is expected in the file, since the colour is stored as
        // a QColor and not as the typed text.
        q.answers[0].bgColor = QColor(QStringLiteral("#AbCdEf"));
        // QColor does not know this name and becomes invalid, which must leave the attribute out
        // of the second answer.
        q.answers[1].bgColor = QColor(QStringLiteral("no colour"));
        // A path is enough to bring in the picture element. The test sets no position or size, so
        // the 400/300/400/400 checked below comes from the defaults.
        q.image2.path = QStringLiteral("images/druhy.png");
        c.questions << q;
        QDomDocument doc;
        QVERIFY(doc.setContent(zt::buildTmpl11Xml(c, zt::Tmpl11Writer::Dialog)));
        const QDomNodeList answers = doc.elementsByTagName(QStringLiteral("answer"));
        QCOMPARE(answers.item(0).toElement().attribute(QStringLiteral("background_color")), QStringLiteral("#abcdef"));
        QVERIFY(!answers.item(1).toElement().hasAttribute(QStringLiteral("background_color")));
        const QDomElement area = tmpl11configFirst(doc, QStringLiteral("opt_img_area"));
        QCOMPARE(area.attribute(QStringLiteral("left")) + QLatin1Char('/') + area.attribute(QStringLiteral("top"))
                     + QLatin1Char('/') + area.attribute(QStringLiteral("width")) + QLatin1Char('/')
                     + area.attribute(QStringLiteral("height")),
                 QStringLiteral("400/300/400/400"));
        QCOMPARE(area.attribute(QStringLiteral("src")), QStringLiteral("images/druhy.png"));
    }

    void mediaPathsOnlyInsideOrOverHttp_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("written");
        QTest::newRow("inside") << "images/a b.png" << "images/a b.png";
        QTest::newRow("http") << "http://example.org/v.mp4" << "http://example.org/v.mp4";
        // The scheme is matched without regard to case, yet the address is written as given. The
        // ampersand has to be escaped in the file, or setContent would fail on it.
        QTest::newRow("https") << "HTTPS://example.org/a&b.png" << "HTTPS://example.org/a&b.png";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("file address") << "file:///etc/passwd" << "";
        // Being relative is not enough: a path that climbs out of the folder is dropped like an
        // absolute one.
        QTest::newRow("out of the folder") << "../../a.png" << "";
        QTest::newRow("absolute") << "/etc/a.png" << "";
    }
    void mediaPathsOnlyInsideOrOverHttp()
    {
        QFETCH(QString, path);
        QFETCH(QString, written);
        zt::Tmpl11Config c;
        zt::Tmpl11QuestionData q = tmpl11configQuestion(QStringLiteral("Q"), 3, -1);
        // The same path goes to three places, a question's video, its second picture and an
        // answer's picture, so one row covers the rule for each of them.
        q.video.path = path;
        q.image2.path = path;
        q.answers[0].image.path = path;
        c.questions << q;
        QDomDocument doc;
        QVERIFY(doc.setContent(zt::buildTmpl11Xml(c, zt::Tmpl11Writer::Dialog)));
        QCOMPARE(tmpl11configFirst(doc, QStringLiteral("question")).attribute(QStringLiteral("video")), written);
        QCOMPARE(tmpl11configFirst(doc, QStringLiteral("answer")).attribute(QStringLiteral("image")), written);
        // A rejected picture path takes the whole element with it, while a rejected video or
        // answer picture just reads as an empty attribute.
        QCOMPARE(doc.elementsByTagName(QStringLiteral("opt_img_area")).size(), written.isEmpty() ? 0 : 1);
    }

    void wizardWritesItsOwnForm()
    {
        zt::Tmpl11Config c;
        c.is24 = true;
        zt::Tmpl11QuestionData q = tmpl11configQuestion(QStringLiteral("Q"), 3, -1);
        q.answers[0].bgColor = Qt::red;
        c.questions << q;
        const QString text = zt::buildTmpl11Xml(c, zt::Tmpl11Writer::Wizard);
        // This needs the raw text as well: the first score starts on the line right after the
        // opening evaluation tag.
        QVERIFY(text.contains(QStringLiteral("background=\"#555555\">\n<score")));
        QDomDocument doc;
        QVERIFY(doc.setContent(text));
        QCOMPARE(tmpl11configFirst(doc, QStringLiteral("header")).attribute(QStringLiteral("top")), QStringLiteral("0"));
        QVERIFY(!tmpl11configFirst(doc, QStringLiteral("question")).hasAttribute(QStringLiteral("question_layout")));
        // The switch is missing although is24 is true, so the choice of writer matters here as
        // well as the template.
        QVERIFY(!tmpl11configFirst(doc, QStringLiteral("workspace")).hasAttribute(QStringLiteral("mode_es5")));
        // The answer's chosen background colour is not dropped by the wizard.
        QCOMPARE(tmpl11configFirst(doc, QStringLiteral("answer")).attribute(QStringLiteral("background_color")),
                 QStringLiteral("#ff0000"));

        // Read in the new quiz's mode, a file without the evaluation switches
        // checks both, as its player shows both; the configurator's own empty
        // switch stays off.
        zt::Tmpl11Config read;
        read.is24 = true;
        QList<zt::Tmpl11ReadMessage> messages;
        QVERIFY(zt::readTmpl11Xml(tmpl11configWrite(text.toUtf8()), read, &messages));
        QVERIFY(read.pointsEvaluation && read.textEvaluation);
        // Just the text switch is turned on, so the dialog writes "on" for it and an empty value
        // for the points. The reader must tell that empty value, which means off, from the missing
        // attribute above, which means on.
        c.textEvaluation = true;
        zt::Tmpl11Config again;
        again.is24 = true;
        QVERIFY(zt::readTmpl11Xml(tmpl11configWrite(zt::buildTmpl11Xml(c, zt::Tmpl11Writer::Dialog).toUtf8()), again, &messages));
        QVERIFY(!again.pointsEvaluation && again.textEvaluation);
    }

    void roundTripKeepsQuestionsAndCategories()
    {
        zt::Tmpl11Config c;
        c.titlePage = true;
        c.twoPlayers = true;
        c.cardBg = QStringLiteral("images/karta.png");
        // The ampersand tests escaping on the way out and decoding on the way back. Each category
        // leaves a different field empty, so a font size or picture landing on the wrong category
        // would show.
        c.categories << zt::Tmpl11Category{QStringLiteral("A & B"), QStringLiteral("18"), QString()}
                     << zt::Tmpl11Category{QStringLiteral("Fyzika"), QString(), QStringLiteral("images/f.png")};
        // The last argument is the position in the category list above. The reader has to arrive
        // at the same positions for the questions to keep their categories.
        c.questions << tmpl11configQuestion(QStringLiteral("Proč <b>tak</b>?"), 100, 0)
                    << tmpl11configQuestion(QStringLiteral("Kdo \"ví\"?"), 200, 1);
        // These settings go to the second question and its second answer, away from index 0, so a
        // reader that stored them on the wrong entry would be noticed.
        c.questions[1].multiple = true;
        c.questions[1].answersVertical = true;
        c.questions[1].answers[1].video.path = QStringLiteral("http://example.org/v.mp4");
        c.allot = true;
        c.allotCount = 2;
        c.timer = false;
        const QString path = tmpl11configWrite(zt::buildTmpl11Xml(c, zt::Tmpl11Writer::Dialog).toUtf8());

        zt::Tmpl11Config read;
        QList<zt::Tmpl11ReadMessage> messages;
        QVERIFY(zt::readTmpl11Xml(path, read, &messages));
        // A file the writer produced must read back without a single message, not merely as
        // complete.
        QVERIFY(messages.isEmpty());
        QVERIFY(read.titlePage);
        QVERIFY(read.twoPlayers);
        QCOMPARE(read.cardBg, c.cardBg);
        QCOMPARE(read.categories.size(), 2);
        QCOMPARE(read.categories[0].name, QStringLiteral("A & B"));
        QCOMPARE(read.categories[0].fontSize, QStringLiteral("18"));
        QCOMPARE(read.categories[1].cardBg, QStringLiteral("images/f.png"));
        QCOMPARE(read.questions.size(), 2);
        // Tags come back as the bracket codes the players read.
        QCOMPARE(read.questions[0].text, QStringLiteral("Proč [b]tak[/b]?"));
        QCOMPARE(read.questions[1].text, QStringLiteral("Kdo \"ví\"?"));
        QCOMPARE(read.questions[1].category, 1);
        QCOMPARE(read.questions[1].value, 200);
        QVERIFY(read.questions[1].multiple);
        QVERIFY(read.questions[1].answersVertical);
        QCOMPARE(read.questions[1].answers.size(), 2);
        QVERIFY(read.questions[1].answers[0].right);
        QVERIFY(!read.questions[1].answers[1].right);
        QCOMPARE(read.questions[1].answers[1].text, QStringLiteral("ne"));
        // The answer with an http address comes back with the flag off, and the one without a
        // video has it on.
        QVERIFY(!read.questions[1].answers[1].video.chosenByDialog);
        QVERIFY(read.questions[1].answers[0].video.chosenByDialog);
        QVERIFY(read.allot);
        QCOMPARE(read.allotCount, 2);
        QVERIFY(!read.timer);
        QVERIFY(read.score);
    }

    void readerCases_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("categories");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<int>("firstAnswers");
        QTest::addColumn<bool>("firstRight");

        // Builds six questions, each in a category of its own from A to F and with one wrong
        // answer.
        QByteArray six;
        for (const char *name : {"A", "B", "C", "D", "E", "F"})
            six += QByteArray("<question category=\"") + name + "\" value=\"100\">" + name
                   + "<answer type=\"err\">x</answer></question>\n";
        // Five categories are kept and the sixth is reported, but its question still counts, hence
        // 6 questions against 5 categories. The read is complete all the same: a message alone
        // does not make it fail.
        QTest::newRow("sixth category") << tmpl11configFile(six) << true
                                        << QStringList{QStringLiteral("Ignoruji nadpočetnou kategorii \"F\".")} << 6
                                        << 5 << "A" << 1 << false;
        // The answer type is compared without regard to case. A type that is neither ok nor err
        // raises no message.
        QTest::newRow("type Ok is right")
            << tmpl11configFile("<question>Q<answer type=\"Ok\">a</answer><answer type=\"bad\">b</answer></question>")
            << true << QStringList() << 1 << 0 << "Q" << 2 << true;
        // The timer is passed as the part before the question area and left out of the part after
        // it. The reader looks for it after the questions, so it counts as missing and the read
        // ends incomplete.
        QTest::newRow("timer before the questions")
            << tmpl11configFile("<question>Q<answer type=\"ok\">a</answer></question>",
                                "<timer show=\"on\" />", "<counter show=\"on\"></counter><evaluation></evaluation>")
            << false << QStringList{QStringLiteral("Nenalezen tag timer.")} << 1 << 0 << "Q" << 1 << true;
        // The question text counts when it comes first. Here the Q follows the picture, so the
        // text stays empty, while the answer is still read.
        QTest::newRow("picture first")
            << tmpl11configFile("<question><opt_img_area src=\"p.png\" />Q<answer type=\"ok\">a</answer></question>")
            << true << QStringList() << 1 << 0 << "" << 1 << true;
        QTest::newRow("answer first")
            << tmpl11configFile("<question><answer type=\"ok\">a</answer></question>") << true << QStringList() << 1
            << 0 << "" << 1 << true;
        // The ampersand of nbsp is itself escaped, so XML decoding leaves the entity as plain text
        // and the reader then turns it into a blank. The escaped angle brackets become real ones
        // and stay in the text.
        QTest::newRow("text trimmed, nbsp as a blank")
            << tmpl11configFile("<question>\n  a&amp;nbsp;b &lt;c&gt;\n<answer type=\"ok\"> x </answer></question>")
            << true << QStringList() << 1 << 0 << "a b <c>" << 1 << true;
        // The data ends inside the question. What was read up to there is kept, with its answer,
        // but the result is false.
        QTest::newRow("question without end")
            << QByteArray("<template><workspace><header>H</header><todo>T</todo><question_area>"
                          "<question>Q<answer type=\"ok\">a</answer>")
            << false << QStringList{QStringLiteral("Nenalezen tag /question.")} << 1 << 0 << "Q" << 1 << true;
        // A missing task text is reported and reading goes on to a complete result, unlike the
        // missing timer above.
        QTest::newRow("no task")
            << QByteArray("<template><workspace><header>H</header><question_area></question_area>"
                          "<timer /><counter /><evaluation /></workspace></template>")
            << true << QStringList{QStringLiteral("Nenalezen tag todo.")} << 0 << 0 << "" << 0 << false;
        // Without a workspace the reader stops at once, so there is one message and none about the
        // header or the other parts.
        QTest::newRow("no workspace") << QByteArray("<template></template>") << false
                                      << QStringList{QStringLiteral("Nenalezen tag workspace.")} << 0 << 0 << "" << 0
                                      << false;
    }
    void readerCases()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, complete);
        QFETCH(QStringList, texts);
        QFETCH(int, questions);
        QFETCH(int, categories);
        QFETCH(QString, firstText);
        QFETCH(int, firstAnswers);
        QFETCH(bool, firstRight);

        zt::Tmpl11Config c;
        QList<zt::Tmpl11ReadMessage> messages;
        QCOMPARE(zt::readTmpl11Xml(tmpl11configWrite(file), c, &messages), complete);
        QStringList read;
        for (const zt::Tmpl11ReadMessage &message : messages)
            read << message.text;
        // The lists are compared whole, so an extra message or another order fails too.
        QCOMPARE(read, texts);
        QCOMPARE(c.questions.size(), questions);
        QCOMPARE(c.categories.size(), categories);
        // Rows without questions carry placeholders in the last three columns, which are not
        // looked at. A row with questions needs at least one answer in the first, because
        // answers[0] is read below.
        if (questions > 0) {
            QCOMPARE(c.questions[0].text, firstText);
            QCOMPARE(c.questions[0].answers.size(), firstAnswers);
            QCOMPARE(c.questions[0].answers[0].right, firstRight);
        }
    }

    void readerValuesOfTheFile()
    {
        zt::Tmpl11Config c;
        QList<zt::Tmpl11ReadMessage> messages;
        QVERIFY(zt::readTmpl11Xml(
            tmpl11configWrite(tmpl11configFile("<question category=\"A\" cat_font_size=\"20\">Q</question>"
                                               "<question category=\"A\" cat_font_size=\"30\" value=\"200\">R</question>")),
            c, &messages));
        QCOMPARE(c.background, QStringLiteral("b.png"));
        QCOMPARE(c.backgroundColor, QColor(QStringLiteral("#102030")));
        QCOMPARE(c.header, QStringLiteral("Nadpis"));
        QCOMPARE(c.headerFont.pointSize(), 30);
        QCOMPARE(c.taskColor, QColor(Qt::green));
        QVERIFY(!c.numerate);
        QVERIFY(c.symbols);
        QVERIFY(!c.timer);
        // No title_page: the categories come from the questions, the page stays off.
        QVERIFY(!c.titlePage);
        QCOMPARE(c.categories.size(), 1);
        // Both questions name category A but with sizes 20 and 30; the first one seen sets the
        // size and the second does not overwrite it.
        QCOMPARE(c.categories[0].fontSize, QStringLiteral("20"));
        // The first question has no value attribute, which reads as 0.
        QCOMPARE(c.questions[0].value, 0);
        QCOMPARE(c.questions[1].category, 0);
        // Drawing 5 of two questions draws both.
        QVERIFY(c.allot);
        QCOMPARE(c.allotCount, 2);
    }

    void boardOfTheTitlePage_data()
    {
        QTest::addColumn<QString>("questions"); // category letter and points
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("fits") << "A100 A200 B100 B200" << "" << "";
        QTest::newRow("one 200 missing") << "A100 A200 B100" << "Pro každou kategorii musejí existovat záznamy se 100 a 200 body."
                                         << "Málo záznamů";
        // With no 200 anywhere the message differs from the row above, where one category has it
        // and the other does not.
        QTest::newRow("all at 100") << "A100 B100" << "Nenalezen žádný záznam s bodovou hodnotou 200."
                                    << "Málo záznamů";
        QTest::newRow("none") << "" << "Nenalezen žádný záznam s bodovou hodnotou 200." << "Málo záznamů";
        // The 300s are complete, but 400 exists for A and not for B. The message names the highest
        // value found, 400.
        QTest::newRow("300 for one only") << "A100 A200 A300 B100 B200 B300 A400"
                                          << "Ne pro všechny kategorie existují všechny záznamy se 100 až 400 body."
                                          << "Málo záznamů";
        // There is no 200 here either, yet the duplicate is what gets reported, so it takes
        // precedence over missing values.
        QTest::newRow("twice") << "A100 A100" << "Nalezeno víc záznamů pro body 100 a kategorii A. Může být pouze jeden."
                               << "Duplicitní záznam";
        QTest::newRow("no category") << "-100" << "Všechny záznamy musejí mít nastavenu kategorii."
                                     << "Není vybrána kategorie";
        QTest::newRow("bad value") << "A150" << "Záznam má neplatnou bodovou hodnotu 150." << "Interní chyba";
    }
    void boardOfTheTitlePage()
    {
        QFETCH(QString, questions);
        QFETCH(QString, message);
        QFETCH(QString, title);
        zt::Tmpl11Config c;
        c.titlePage = true;
        c.categories << zt::Tmpl11Category{QStringLiteral("A"), QString(), QString()}
                     << zt::Tmpl11Category{QStringLiteral("B"), QString(), QString()};
        // Skipping empty parts matters for the row without questions: an empty string would
        // otherwise give one empty entry, and at(0) would reach past its end.
        for (const QString &entry : questions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The letter becomes an index, so B gives 1, and a dash gives -1 for no category. For
            // "-100" the dash is cut off and the points are 100, not -100.
            const int category = entry.at(0) == QLatin1Char('-') ? -1 : entry.at(0).unicode() - 'A';
            c.questions << tmpl11configQuestion(QStringLiteral("q"), entry.mid(1).toInt(), category);
        }
        QString shownTitle;
        QCOMPARE(zt::tmpl11CheckCategoryPoints(c, &shownTitle), message);
        QCOMPARE(shownTitle, title);
        // The questions stay as they are, so rows that gave a message a moment ago must now give
        // none: the check applies to the title page alone. The title argument can be left out.
        c.titlePage = false;
        QCOMPARE(zt::tmpl11CheckCategoryPoints(c), QString());
    }
};

ZT_TEST_MAIN(TestTmpl11Config)
#include "tst_tmpl11config.moc"
