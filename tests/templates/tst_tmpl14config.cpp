// The secret-word quiz's configuration file: the secret word the right
// answers spell, the "ch" rules, the text written for a quiz with a gap, the
// round trip of that text, and the reader's messages where the word and the
// questions disagree.

#include "support/testenv.h"

#include "templates/secretquiz/tmpl14config.h"

#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// A question from "text|letter*|letter|..." where "*" marks the right answer;
// an empty spec is a gap.
zt::Tmpl14QuestionData *tmpl14configQuestion(const QString &spec)
{
    // The question is allocated here and passes to the caller; tests that keep a bare list free it
    // with qDeleteAll.
    auto *question = new zt::Tmpl14QuestionData;
    if (spec.isEmpty())
        return question;
    // Empty parts are kept by split, so "Otázka||b" would have a first answer with an empty
    // letter.
    const QStringList parts = spec.split(QLatin1Char('|'));
    question->text = parts.first();
    for (int i = 1; i < parts.size(); ++i) {
        zt::Tmpl14AnswerData answer;
        // The star counts as a mark only after something else. A part that is just "*" has size 1
        // and becomes a wrong answer with the letter "*".
        answer.right = parts.at(i).endsWith(QLatin1Char('*')) && parts.at(i).size() > 1;
        answer.letter = answer.right ? parts.at(i).chopped(1) : parts.at(i);
        // Numbered from 1 in the order of the spec, so the expected file texts can name "odpověď
        // 1" and "odpověď 2".
        answer.text = QStringLiteral("odpověď ") + QString::number(i);
        question->answers.append(answer);
    }
    return question;
}

// Questions separated by ";".
QList<zt::Tmpl14QuestionData *> tmpl14configQuestions(const QString &specs)
{
    // Empty pieces become gaps, also at either end. An empty string still gives one piece and
    // therefore one gap, so a quiz without questions can't be made this way; emptyQuiz leaves the
    // list untouched instead.
    QList<zt::Tmpl14QuestionData *> questions;
    for (const QString &spec : specs.split(QLatin1Char(';')))
        questions.append(tmpl14configQuestion(spec));
    return questions;
}

// The text is stored as UTF-8, and the file is closed when the function returns, before the reader
// gets the path. If it can't be opened the path is returned all the same, and the reading test
// then fails on its own checks.
QString tmpl14configFile(const QString &text)
{
    const QString path = TestEnv::freshDir(QStringLiteral("config")) + QStringLiteral("/tmpl14_sample.xml");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

// A file that has all the reader needs around the given secret word and
// question area content.
QString tmpl14configMinimal(const QString &useCh, const QString &word, const QString &questions)
{
    // The three texts are put in by a single arg() call, so a percent sign inside one of them is
    // not taken for another placeholder. on_the_fly="true" and the counter set to "off" are the
    // opposite of what a default configuration writes, so a test can tell that they were read.
    return QStringLiteral("<template><workspace background=\"bg1.png\" color=\"#ffffff\">"
                          "<header size=\"24\" font=\"Arial\" color=\"#000000\">H</header>"
                          "<todo size=\"18\" font=\"Arial\" color=\"#000000\">T</todo>"
                          "<solution on_the_fly=\"true\" use_ch=\"%1\">\n%2\n<sol_label>L</sol_label></solution>"
                          "<question_area>%3</question_area>"
                          "<timer show=\"on\" /><counter show=\"off\"></counter></workspace></template>")
        .arg(useCh, word, questions);
}

} // namespace

class TestTmpl14Config : public QObject {
    Q_OBJECT

private slots:
    // Each question gives the word one piece: the letter of its first right answer, a space for a
    // gap, or "_" where no usable letter exists. "Pes|P*|B;;Auto|a*|o" gives "P", a space and "a",
    // hence "P a".
    void solutionText_data()
    {
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("usesCh");
        QTest::newRow("letters and a gap") << "Pes|P*|B;;Auto|a*|o" << "P a" << false;
        QTest::newRow("no right answer") << "Otázka|a|b" << "_" << false;
        QTest::newRow("no answers") << "Otázka" << "_" << false;
        // A right answer must have one character, or be the pair "ch" in any of the cases tested
        // below. "ab" is neither, so the question counts as having no letter.
        QTest::newRow("two letters") << "Otázka|ab*" << "_" << false;
        QTest::newRow("blank letter") << "Otázka| *" << "_" << false;
        QTest::newRow("empty letter") << "Otázka|x|*" << "_" << false;
        // The pair keeps its capitals in the word, and it is what switches usesCh on.
        QTest::newRow("ch as typed") << "Otázka|Ch*" << "Ch" << true;
        QTest::newRow("first right answer") << "Otázka|x*|y*" << "x" << false;
        // Five questions, of which the first, third and fifth are gaps. The pieces join to " a b
        // ", and the spaces at the ends are dropped while the inner one stays.
        QTest::newRow("gaps at the ends") << ";Jedna|a*;;Dvě|b*;" << "a b" << false;
        // A text of blanks is a question: only an empty text is a gap.
        QTest::newRow("blanks only are a question") << "Jedna|a*;   |x*;Dvě|b*" << "axb" << false;
    }
    void solutionText()
    {
        QFETCH(QString, questions);
        QFETCH(QString, word);
        QFETCH(bool, usesCh);
        const QList<zt::Tmpl14QuestionData *> list = tmpl14configQuestions(questions);
        QCOMPARE(zt::tmpl14SolutionText(list), word);
        QCOMPARE(zt::tmpl14UsesCh(list), usesCh);
        qDeleteAll(list);
    }

    // The file has a single use_ch value for the whole word, so a word can't hold "ch" as one
    // letter and also "c" followed by "h" as two. From "chch" alone a reader could not tell the
    // two apart; such a mix is what counts as inconsistent.
    void chUsage_data()
    {
        QTest::addColumn<QString>("questions");
        QTest::addColumn<bool>("consistent");
        QTest::newRow("ch alone") << "A|ch*;B|a*" << true;
        // Without a "ch" letter there is nothing to confuse: the whole word is read one character
        // at a time.
        QTest::newRow("c and h alone") << "A|c*;B|h*" << true;
        QTest::newRow("ch with c then h") << "A|ch*;B|c*;C|h*" << false;
        QTest::newRow("capitals mix as well") << "A|Ch*;B|C*;C|H*" << false;
        // The gap puts a space into the word, "chc h", so the single letters are no longer
        // neighbours. In the next row the blank question gives its letter instead of a space, and
        // "chch" is mixed again.
        QTest::newRow("a gap parts c from h") << "A|ch*;B|c*;;C|h*" << true;
        QTest::newRow("blank question parts nothing") << "A|ch*;B|c*;  |h*" << false;
        // Only the first right answer spells the word: "c" then "h" merge.
        QTest::newRow("second right answer ignored") << "A|ch*;B|c*|x*;C|h*" << false;
        // The order matters: the pieces join to "chhc", where the single "c" comes after the "h"
        // and forms no second pair.
        QTest::newRow("h before c") << "A|ch*;B|h*;C|c*" << true;
    }
    void chUsage()
    {
        QFETCH(QString, questions);
        QFETCH(bool, consistent);
        const QList<zt::Tmpl14QuestionData *> list = tmpl14configQuestions(questions);
        QCOMPARE(zt::tmpl14ChUsageConsistent(list), consistent);
        qDeleteAll(list);
    }

    void fileOfQuizWithGap()
    {
        zt::Tmpl14Config c;
        // Three questions, the middle one a gap. Quotes, an ampersand and a "<" used as a letter
        // are included to test escaping in both text and attributes.
        c.questions = tmpl14configQuestions(QStringLiteral("Zvíře \"psí\"|P*|B;;A & b|a*|<"));
        c.header = QStringLiteral("Nadpis <b>");
        c.solLabel = QStringLiteral("Tajenka:");
        const QString text = zt::buildTmpl14Xml(c, zt::Tmpl14Writer::Dialog);
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n   xmlns:xsi=")));
        QVERIFY(text.endsWith(QStringLiteral("</workspace>\n</template>\n")));
        // The gap has no element of its own; its only trace in the file is the space in the secret
        // word.
        QCOMPARE(text.count(QStringLiteral("<question>")), 2);
        QVERIFY(text.contains(QStringLiteral(
            "<!-- atr. on_the_fly muze byt true/false -->\n"
            "<solution left=\"60\" top=\"90\" width=\"600\" height=\"80\" color=\"#000000\" font=\"Sans Serif\" "
            "size=\"18\" background=\"#ffffff\" on_the_fly=\"false\" use_ch=\"false\">\nP a\n"
            "<sol_label>Tajenka:</sol_label>\n</solution>\n")));
        QVERIFY(text.contains(QStringLiteral("Odpovězte na zadané otázky a vyřešte tajenku. V každé otázce je správně "
                                             "pouze jedna odpověď. Na dotykových zařízeních lze pro listování použít "
                                             "gesto swipe.</help_text>")));
        QVERIFY(text.contains(QStringLiteral("<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" "
                                             "font=\"arial\" show=\"on\" />")));
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"10\" ")));
        QVERIFY(text.contains(QStringLiteral(">Nadpis &lt;b&gt;</header>")));
        // Nothing in the question says which answer is right. The reader has to work that out by
        // comparing each char with the letter of the word at the question's position.
        QVERIFY(text.contains(QStringLiteral("<question>Zvíře &quot;psí&quot;\n<answer char=\"P\">odpověď 1</answer>\n"
                                             "<answer char=\"B\">odpověď 2</answer>\n</question>\n\n")));
        QVERIFY(text.contains(QStringLiteral("<answer char=\"&lt;\">")));
        QVERIFY(text.contains(QStringLiteral("<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" "
                                             "font=\"arial\" show=\"on\">\n<label>Skóre:</label>\n")));
        const QString wizard = zt::buildTmpl14Xml(c, zt::Tmpl14Writer::Wizard);
        // The two writers place the header differently: top is 0 for the wizard and 10 for the
        // dialog.
        QVERIFY(wizard.contains(QStringLiteral("<header left=\"60\" top=\"0\" ")));
        QVERIFY(wizard.contains(QStringLiteral(" use_ch=\"false\">")));

        zt::Tmpl14Config back;
        const zt::Tmpl14ReadResult result = zt::readTmpl14Xml(tmpl14configFile(text), back);
        QVERIFY(result.complete);
        QCOMPARE(result.messages, QStringList());
        // Two question elements become three questions again, because the space in "P a" makes the
        // reader insert the gap between them.
        QCOMPARE(back.questions.size(), 3);
        QCOMPARE(back.questions.at(0)->text, QStringLiteral("Zvíře \"psí\""));
        QCOMPARE(back.questions.at(1)->text, QString());
        QVERIFY(back.questions.at(1)->answers.isEmpty());
        QCOMPARE(back.questions.at(2)->text, QStringLiteral("A & b"));
        QCOMPARE(back.questions.at(2)->answers.at(1).letter, QStringLiteral("<"));
        // Recovered from the word: its first letter is P, which matches the first answer and not
        // the second, B.
        QVERIFY(back.questions.at(0)->answers.at(0).right);
        QVERIFY(!back.questions.at(0)->answers.at(1).right);
        QCOMPARE(back.header, c.header);
        QCOMPARE(back.solLabel, c.solLabel);
        QCOMPARE(zt::tmpl14SolutionText(back.questions), QStringLiteral("P a"));
        // Writing the configuration just read must give the same text to the last character. That
        // catches a lost or altered value in fields not compared above, as long as the value
        // differs from the default.
        QCOMPARE(zt::buildTmpl14Xml(back, zt::Tmpl14Writer::Dialog), text);
    }

    void chRoundTrip()
    {
        zt::Tmpl14Config c;
        // The wrong answer "c" checks that the reader compares with the whole letter "Ch" and not
        // with its first character.
        c.questions = tmpl14configQuestions(QStringLiteral("Jedna|Ch*|c;Dvě|a*"));
        // Both switches are set against their defaults, so finding them after reading proves they
        // came from the file. The counter stays at its default.
        c.onTheFly = true;
        c.showTimer = false;
        const QString text = zt::buildTmpl14Xml(c, zt::Tmpl14Writer::Wizard);
        // Three characters stand for two questions. With use_ch="true" the reader takes "Ch" as
        // one letter, which leaves "a" for the second question; taken singly there would be one
        // letter too many.
        QVERIFY(text.contains(QStringLiteral("on_the_fly=\"true\" use_ch=\"true\">\nCha\n")));
        zt::Tmpl14Config back;
        QVERIFY(zt::readTmpl14Xml(tmpl14configFile(text), back).complete);
        QCOMPARE(back.questions.size(), 2);
        QVERIFY(back.questions.at(0)->answers.at(0).right);
        QVERIFY(!back.questions.at(0)->answers.at(1).right);
        QVERIFY(back.onTheFly);
        QVERIFY(!back.showTimer);
        QVERIFY(back.showCounter);
    }

    // A question of blanks is written with its letter in the word; read back,
    // its text is trimmed to nothing, so the next file has a gap there.
    void blankQuestionBecomesGapAfterReading()
    {
        zt::Tmpl14Config c;
        c.questions = tmpl14configQuestions(QStringLiteral("Jedna|a*;   |x*|y;Dvě|b*"));
        const QString text = zt::buildTmpl14Xml(c, zt::Tmpl14Writer::Dialog);
        QVERIFY(text.contains(QStringLiteral(" use_ch=\"false\">\naxb\n")));
        QCOMPARE(text.count(QStringLiteral("<question>")), 3);
        QVERIFY(text.contains(QStringLiteral("<question>   \n<answer char=\"x\">odpověď 1</answer>\n")));
        zt::Tmpl14Config back;
        QVERIFY(zt::readTmpl14Xml(tmpl14configFile(text), back).complete);
        QCOMPARE(back.questions.size(), 3);
        QCOMPARE(back.questions.at(1)->text, QString());
        // The answers survive the reading, and the one with "x" is still marked right. Only the
        // text is gone, and that alone decides that the question now counts as a gap.
        QCOMPARE(back.questions.at(1)->answers.size(), 2);
        QVERIFY(back.questions.at(1)->answers.at(0).right);
        QCOMPARE(zt::tmpl14SolutionText(back.questions), QStringLiteral("a b"));
        const QString again = zt::buildTmpl14Xml(back, zt::Tmpl14Writer::Dialog);
        QVERIFY(again.contains(QStringLiteral(" use_ch=\"false\">\na b\n")));
        // Treated as a gap, the middle question is left out of the second file together with its
        // answers, so three elements become two.
        QCOMPARE(again.count(QStringLiteral("<question>")), 2);
    }

    void emptyQuiz()
    {
        zt::Tmpl14Config c;
        const QString text = zt::buildTmpl14Xml(c, zt::Tmpl14Writer::Dialog);
        // The line for the word is written even when it is empty. The reader accepts no letters
        // with no questions as a match and reports nothing.
        QVERIFY(text.contains(QStringLiteral(" use_ch=\"false\">\n\n<sol_label></sol_label>\n")));
        zt::Tmpl14Config back;
        const zt::Tmpl14ReadResult result = zt::readTmpl14Xml(tmpl14configFile(text), back);
        QVERIFY(result.complete);
        QVERIFY(result.messages.isEmpty());
        QVERIFY(back.questions.isEmpty());
    }

    // Each file has one defect. The last column says how many questions remain in the
    // configuration after the reader gives up.
    void readerFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("questionsRead");
        // The word "P" has a letter for the first question only. The second one is refused and not
        // stored, so one remains.
        QTest::newRow("more questions than letters")
            << tmpl14configMinimal("false", "P", "<question>A<answer char=\"P\">x</answer></question>"
                                                 "<question>B<answer char=\"Q\">y</answer></question>")
            << "Počet otázek přesahuje délku tajenky." << 1;
        // The question itself is already in the list when its answer turns out to be bad, so it
        // counts as read.
        QTest::newRow("two-character char")
            << tmpl14configMinimal("false", "P", "<question>A<answer char=\"ab\">x</answer></question>")
            << "Odpověď nemá vyplněný znak." << 1;
        // With use_ch="false" the word "Cha" is three letters, C, h and a, against two questions.
        // The surplus shows only after the question area has been read, so both questions are
        // kept.
        QTest::newRow("ch without use_ch")
            << tmpl14configMinimal("false", "Cha", "<question>A<answer char=\"Ch\">x</answer></question>"
                                                   "<question>B<answer char=\"a\">y</answer></question>")
            << "Tajenka je delší než počet otázek." << 2;
        QTest::newRow("no question area")
            << QStringLiteral("<template><workspace><header/><todo/><solution>\nP\n</solution></workspace></template>")
            << "Nenalezen tag question_area." << 0;
        // The text stops before the closing tag. The question begun there stays in the list,
        // together with the one message.
        QTest::newRow("file ends in a question")
            << QStringLiteral("<template><workspace><header/><todo/><solution>\nP\n</solution>"
                              "<question_area><question>A<answer char=\"P\">x</answer>")
            << "Nenalezen tag /question." << 1;
    }
    void readerFailures()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(int, questionsRead);
        zt::Tmpl14Config c;
        const zt::Tmpl14ReadResult result = zt::readTmpl14Xml(tmpl14configFile(file), c);
        // Comparing the whole list also makes sure that one defect doesn't bring further messages
        // after it.
        QVERIFY(!result.complete);
        QCOMPARE(result.messages, QStringList{message});
        QCOMPARE(c.questions.size(), questionsRead);
    }

    // The reading ends incomplete here, as the table above shows for the same file, but what was
    // read up to then is not rolled back.
    void chWithoutUseChKeepsWhatWasRead()
    {
        zt::Tmpl14Config c;
        zt::readTmpl14Xml(tmpl14configFile(tmpl14configMinimal("false", "Cha",
                                                                "<question>A<answer char=\"Ch\">x</answer></question>"
                                                                "<question>B<answer char=\"a\">y</answer></question>")),
                          c);
        // The C alone is the first question's letter, the h the second's.
        QVERIFY(!c.questions.at(0)->answers.at(0).right);
        QVERIFY(!c.questions.at(1)->answers.at(0).right);
        // Both values come from the solution part, which stands ahead of the questions in the
        // file.
        QCOMPARE(c.solLabel, QStringLiteral("L"));
        QVERIFY(c.onTheFly);
    }

    void missingFileAndTask()
    {
        zt::Tmpl14Config c;
        // The directory exists but has no such file, which the reader reports with the path in the
        // system's own notation.
        const QString missing = TestEnv::freshDir(QStringLiteral("none")) + QStringLiteral("/tmpl14_sample.xml");
        const zt::Tmpl14ReadResult none = zt::readTmpl14Xml(missing, c);
        QCOMPARE(none.messages,
                 QStringList{QStringLiteral("Konfiguraci \"%1\" se nepodařilo načíst.").arg(QDir::toNativeSeparators(missing))});

        // "_" in the word is what a question without a right answer leaves there. Here the second
        // question also has an answer whose char is "_", so the plain comparison with the word
        // matches it.
        QString file = tmpl14configMinimal("false", "P_", "<question>A<answer char=\"P\">x</answer></question>"
                                                          "<question>B<answer char=\"_\">y</answer>"
                                                          "<answer char=\"q\">z</answer></question>");
        file.replace(QStringLiteral("<todo size=\"18\" font=\"Arial\" color=\"#000000\">T</todo>"), QString());
        file.replace(QStringLiteral("<header size=\"24\" font=\"Arial\" color=\"#000000\">"),
                     QStringLiteral("<header size=\"big\" font=\"Arial\" color=\"nocolour\">"));
        zt::Tmpl14Config read;
        read.task = QStringLiteral("old");
        // The defaults are noted before reading, since the unreadable size and colour must leave
        // them as they were.
        const QColor colour = read.headerColor;
        const int size = read.headerFont.pointSize();
        const zt::Tmpl14ReadResult result = zt::readTmpl14Xml(tmpl14configFile(file), read);
        QCOMPARE(result.messages, QStringList{QStringLiteral("Nenalezen tag todo.")});
        QVERIFY(result.complete);
        QCOMPARE(read.task, QString());
        QCOMPARE(read.headerColor, colour);
        QCOMPARE(read.headerFont.pointSize(), size);
        QCOMPARE(read.questions.size(), 2);
        // The question without a right answer: its "_" answer is right.
        QVERIFY(read.questions.at(1)->answers.at(0).right);
        QVERIFY(!read.questions.at(1)->answers.at(1).right);
        QVERIFY(!read.showCounter);
    }
};

ZT_TEST_MAIN(TestTmpl14Config)
#include "tst_tmpl14config.moc"
