// The car game's tasks: sums under ten, the number of wrong choices for the
// lanes, exact and decimal division, a zero divisor, a huge multiplication
// range, questions, and the task label.

#include "game3fixture.h"

#include <QRegularExpression>
#include <cmath>

using game3fixture::Config;
using game3fixture::openGame;
using zt::Game3Answer;

namespace {

// The value at two decimals, as a number of hundredths (a double, so that
// the products of a huge range do not overflow).
double hundredths(const QString &text)
{
    return std::round(text.toDouble() * 100);
}

// Every choice after the first is wrong, and no two show the same value.
void checkChoices(const QList<Game3Answer> &answers)
{
    QVERIFY(!answers.isEmpty());
    QVERIFY(answers.first().correct);
    QSet<double> seen;
    for (const Game3Answer &answer : answers) {
        QVERIFY2(!seen.contains(hundredths(answer.text)), qPrintable(answer.text));
        seen.insert(hundredths(answer.text));
    }
    for (int i = 1; i < answers.size(); ++i)
        QVERIFY(!answers.at(i).correct);
}

} // namespace

class TestGame3Tasks : public QObject {
    Q_OBJECT

private slots:
    void sumsBelowTen()
    {
        auto game = game3fixture::openMathGame(QStringLiteral("9"), game3fixture::addition(0, 10, false));
        const QRegularExpression sum(QStringLiteral("^(\\d+) \\+ (\\d+) =$"));
        for (uint seed = 1; seed <= 200; ++seed) {
            qsrand(seed);
            const QList<Game3Answer> answers = game->nextTask();
            checkChoices(answers);
            if (QTest::currentTestFailed())
                return;
            const QRegularExpressionMatch match = sum.match(game->taskLabel()->text());
            QVERIFY2(match.hasMatch(), qPrintable(game->taskLabel()->text()));
            const int result = match.captured(1).toInt() + match.captured(2).toInt();
            QVERIFY(result < 10);
            QCOMPARE(answers.first().text, QString::number(result));
            // Ten values 0 to 9 less the sum: eight wrong ones for nine lanes.
            QCOMPARE(answers.size(), 9);
            for (const Game3Answer &answer : answers)
                QVERIFY(answer.text.toInt() >= 0 && answer.text.toInt() < 10);
        }
    }

    // One wrong choice less than lanes, or fewer when the range is too small.
    void wrongChoicesPerLane_data()
    {
        QTest::addColumn<QString>("lanes");
        QTest::addColumn<QString>("math");
        QTest::addColumn<int>("choices");
        QTest::newRow("two lanes") << "2" << game3fixture::multiplication(1, 10) << 2;
        QTest::newRow("nine lanes") << "9" << game3fixture::multiplication(1, 10) << 9;
        QTest::newRow("nine lanes, three values") << "9" << game3fixture::multiplication(1, 2) << 3;
        QTest::newRow("twelve lanes") << "12" << game3fixture::multiplication(1, 10) << 12;
    }
    void wrongChoicesPerLane()
    {
        QFETCH(QString, lanes);
        QFETCH(QString, math);
        QFETCH(int, choices);
        auto game = game3fixture::openMathGame(lanes, math);
        for (uint seed = 1; seed <= 50; ++seed) {
            qsrand(seed);
            const QList<Game3Answer> answers = game->nextTask();
            checkChoices(answers);
            QCOMPARE(answers.size(), choices);
        }
    }

    void exactDivision()
    {
        auto game = game3fixture::openMathGame(QStringLiteral("3"), game3fixture::division(12, 13, 4, 5, false));
        qsrand(7);
        const QList<Game3Answer> answers = game->nextTask();
        QCOMPARE(game->taskLabel()->text(), QStringLiteral("12 / 4 ="));
        QCOMPARE(answers.first().text, QStringLiteral("3"));
        checkChoices(answers);
    }

    // 10 / 3 is 3.33; the decimal wrong choices lie near it but never on it,
    // each on a whole number of its own: 2 and 3, both of them (the range
    // 10 / 4 to 13 / 3 holds only these two).
    void decimalDivision()
    {
        auto game = game3fixture::openMathGame(QStringLiteral("9"), game3fixture::division(10, 13, 3, 4, true));
        bool sawTenByThree = false;
        for (uint seed = 1; seed <= 2000; ++seed) {
            qsrand(seed);
            const QList<Game3Answer> answers = game->nextTask();
            checkChoices(answers);
            if (QTest::currentTestFailed())
                return;
            if (game->taskLabel()->text() == QLatin1String("10 / 3 =")) {
                sawTenByThree = true;
                QCOMPARE(answers.first().text, QStringLiteral("3.33"));
            }
            // Wrong choices: the whole numbers 2 and 3 with up to two decimals.
            QSet<int> wholes;
            for (int i = 1; i < answers.size(); ++i) {
                const double v = answers.at(i).text.toDouble();
                QVERIFY(v >= 2 && v < 4);
                QVERIFY(std::fabs(v * 100 - std::llround(v * 100)) < 1e-6);
                wholes.insert(int(std::floor(v)));
            }
            QCOMPARE(answers.size(), 3);
            QCOMPARE(wholes, (QSet<int>{2, 3}));
        }
        QVERIFY(sawTenByThree);
    }

    // A divisor range starting at 0 divides by 1 at the least.
    void zeroDivisor()
    {
        auto game = game3fixture::openMathGame(QStringLiteral("4"), game3fixture::division(0, 20, 0, 0, false));
        for (uint seed = 1; seed <= 20; ++seed) {
            qsrand(seed);
            const QList<Game3Answer> answers = game->nextTask();
            QVERIFY(!answers.isEmpty());
            QCOMPARE(game->taskLabel()->text().section(QLatin1Char(' '), 2, 2), QStringLiteral("1"));
        }
        QCOMPARE(game->config()->divSecondMin, 1);
    }

    // A huge range is drawn from, not listed.
    void hugeMultiplicationRange()
    {
        auto game = game3fixture::openMathGame(QStringLiteral("9"), game3fixture::multiplication(0, 2000000000));
        qsrand(3);
        const QList<Game3Answer> answers = game->nextTask();
        checkChoices(answers);
        QCOMPARE(answers.size(), 9);
        const QStringList factors = game->taskLabel()->text().split(QLatin1Char(' '));
        QCOMPARE(answers.first().text, QString::number(factors.at(0).toLongLong() * factors.at(2).toLongLong()));
    }

    void questions()
    {
        Config config;
        config.lanes = QStringLiteral("3");
        config.questions = QStringLiteral("<questions>\n<question src=\"Hlavní město?\">\n"
                                          "<answer src=\"Praha\" correct=\"true\" />\n"
                                          "<answer src=\"Brno\" correct=\"false\" />\n</question>\n</questions>\n\n");
        auto game = openGame(config.xml());
        qsrand(1);
        const QList<Game3Answer> answers = game->nextTask();
        QCOMPARE(game->taskLabel()->text(), QStringLiteral("Hlavní město?"));
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers.at(0).text, QStringLiteral("Praha"));
        QVERIFY(answers.at(0).correct);
        QVERIFY(!answers.at(1).correct);
        // The task label sets out for the middle.
        QCOMPARE(game->taskLabel()->state(), QStringLiteral("moving"));
    }

    // A question list that is there but empty makes no question task: with
    // arithmetic the task is arithmetic, without it there is none.
    void emptyQuestionList_data()
    {
        QTest::addColumn<QString>("math");
        QTest::addColumn<bool>("task");
        QTest::newRow("questions only") << QString() << false;
        QTest::newRow("with arithmetic") << game3fixture::addition(0, 5, false) << true;
    }
    void emptyQuestionList()
    {
        QFETCH(QString, math);
        QFETCH(bool, task);
        Config config;
        config.math = math;
        config.questions = QStringLiteral("<questions>\n</questions>\n\n");
        auto game = openGame(config.xml());
        QVERIFY(game->config()->hasQuestions);
        for (uint seed = 1; seed <= 10; ++seed) {
            qsrand(seed);
            QCOMPARE(!game->nextTask().isEmpty(), task);
        }
        if (!task)
            QCOMPARE(game->taskLabel()->state(), QStringLiteral("visible"));
    }

    // A reload starts afresh: what the file dropped does not come back, and
    // the questions are not doubled.
    void reloadStartsAfresh()
    {
        Config config;
        config.math = game3fixture::addition(0, 5, false);
        config.questions = QStringLiteral("<questions>\n<question src=\"Q\">\n"
                                          "<answer src=\"A\" correct=\"true\" />\n</question>\n</questions>\n\n");
        const QString folder = game3fixture::writeFolder(config.xml());
        zt::Game3ItemW game(nullptr, folder, nullptr);
        QCOMPARE(game.questions().size(), 1);
        game.reload();
        QCOMPARE(game.questions().size(), 1);
        config.math.clear();
        config.questions.clear();
        game3fixture::writeConfig(folder, config.xml());
        game.reload();
        QVERIFY(!game.config()->hasMath);
        QVERIFY(!game.config()->hasQuestions);
        QVERIFY(game.questions().isEmpty());
        QVERIFY(game.nextTask().isEmpty());
    }
};

ZT_TEST_MAIN(TestGame3Tasks)
#include "tst_game3tasks.moc"
