// The quiz players (templates 11 and 24, one shared quiz) in the real web
// engine, served by the real local server process from fixture exercise
// folders holding a tmpl11_sample.xml or tmpl24_sample.xml as the quiz
// configurator writes it: questions with one right answer or several,
// judged by "Hotovo", marked, counted and sounded; the question's picture,
// second picture, sound and video; the random draw; the title page's board
// of categories and points for two players; the evaluation with its score
// band and template 24's switches; the layouts; the keyboard; texts that
// hold markup shown as text; and files the configurator's and the wizard's
// writer wrote, played to their end.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserversegment.h"
#include "templates/quiz/tmpl11config.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QUrl>
#include <memory>

using namespace zt;

namespace {

QByteArray quizplayerSample(const char *name)
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString quizplayerAnswer(int index)
{
    return QStringLiteral(".zt-quiz-answer[data-answer=\"%1\"]").arg(index);
}

QString quizplayerText(test::PlayerView &v, const QString &selector)
{
    return v.js(QStringLiteral("(function(){var e=document.querySelector('%1');return e?e.textContent:null;})()")
                    .arg(selector))
        .toString();
}

QString quizplayerCounter(test::PlayerView &v)
{
    return quizplayerText(v, QStringLiteral(".zt-counter"));
}

QString quizplayerQuestion(test::PlayerView &v)
{
    return quizplayerText(v, QStringLiteral(".zt-quiz-text"));
}

bool quizplayerPress(test::PlayerView &v, const char *label)
{
    return v.click(QStringLiteral(".zt-control[aria-label=\"%1\"]").arg(QString::fromUtf8(label)));
}

// The element's rectangle in the view: left, top, width, height.
QVariantList quizplayerRect(test::PlayerView &v, const QString &selector)
{
    return v.js(QStringLiteral("(function(){var r=document.querySelector('%1').getBoundingClientRect();"
                               "return [Math.round(r.left),Math.round(r.top),Math.round(r.width),"
                               "Math.round(r.height)];})()")
                    .arg(selector))
        .toList();
}

// Whether the picture of the selector has loaded.
bool quizplayerPictureLoaded(test::PlayerView &v, const QString &selector)
{
    return v.js(QStringLiteral("(function(){var i=document.querySelector('%1');return !!i&&i.complete&&i.naturalWidth>0;})()")
                    .arg(selector))
        .toBool();
}

} // namespace

class TestQuizPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    // Writes a fresh exercise folder with the file (named fileName, by
    // default the template's own) and a red picture, and loads the template's
    // page there.
    std::unique_ptr<test::PlayerView> play(const QString &templateName, const QByteArray &config,
                                           const QString &fileName = QString())
    {
        const QString relative = QStringLiteral("swf/user_swf/exc%1").arg(m_next++, 4, 10, QLatin1Char('0'));
        const QString folder = m_folder + QLatin1Char('/') + relative;
        const QString file = fileName.isEmpty() ? templateName + QStringLiteral("_sample.xml") : fileName;
        [&] {
            QVERIFY(test::writeFixtureFile(folder + QLatin1Char('/') + file, config));
            QVERIFY(test::writeFixturePicture(folder + QStringLiteral("/red.png"), Qt::red));
        }();
        auto v = std::make_unique<test::PlayerView>();
        v->view.load(QUrl(localServerUrl(0, templateName, relative + QLatin1Char('/') + templateName
                                                              + QStringLiteral(".html"))));
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(v->state() != QLatin1String("loading") && v->state() != QLatin1String("none"),
                                     15000);
            QCOMPARE(v->state(), QStringLiteral("ready"));
        }();
        return v;
    }

    // Chooses the answers (by their index in the file) and presses "Hotovo".
    static void answer(test::PlayerView &v, const QList<int> &chosen)
    {
        for (int index : chosen)
            QVERIFY(v.click(quizplayerAnswer(index)));
        QVERIFY(quizplayerPress(v, "Hotovo"));
        QVERIFY(v.shown(QStringLiteral(".zt-control[aria-label=\"Další\"]")));
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::currentPlayerDocument(QStringLiteral("Kvízy"));
        QVERIFY(!m_folder.isEmpty());
        QVERIFY(!quizplayerSample("tmpl11_sample.xml").isEmpty());
        QVERIFY(!quizplayerSample("tmpl24_sample.xml").isEmpty());
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // The first question as the file gives it: numbered, its answers a
    // choice of one with symbols, in their colours; the header, the help
    // text with its line break and the counter. Choosing another answer
    // takes the first one back.
    void firstQuestion()
    {
        auto v = play(QStringLiteral("tmpl11"), quizplayerSample("tmpl11_sample.xml"));
        QCOMPARE(quizplayerQuestion(*v), QStringLiteral("1. Které město je hlavním městem Česka?"));
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-answer[role=\"radio\"]")), 3);
        QCOMPARE(quizplayerText(*v, quizplayerAnswer(1)), QStringLiteral("B)Brno"));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('%1')).backgroundColor")
                           .arg(quizplayerAnswer(0)))
                     .toString(),
                 QStringLiteral("rgb(51, 170, 51)"));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-quiz-text')).fontSize")).toString(),
                 QStringLiteral("24px"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-header').innerHTML")).toString(),
                 QStringLiteral("Hlavní <b>města</b>"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-help-text').innerText")).toString(),
                 QStringLiteral("Odpovězte na zadané otázky.\nPozor! Správně může být i více odpovědí."));
        QCOMPARE(quizplayerCounter(*v), QStringLiteral("Správně: 0Chyba: 0"));
        QCOMPARE(quizplayerRect(*v, QStringLiteral(".zt-quiz-area")), (QVariantList{0, 100, 800, 600}));
        // At 825 + 200 it would stand a pixel past the 1024 stage: moved in.
        QCOMPARE(quizplayerRect(*v, QStringLiteral(".zt-control[aria-label=\"Hotovo\"]")),
                 (QVariantList{824, 400, 200, 50}));
        // At the edge its focus ring lies inside it, where the stage does not cut it.
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-control[aria-label=\"Hotovo\"]').focus();"
                                      " var e = document.activeElement; e.getAttribute('aria-label') + ' '"
                                      " + getComputedStyle(e).outlineOffset"))
                     .toString(),
                 QStringLiteral("Hotovo -4px"));

        QVERIFY(v->click(quizplayerAnswer(0)));
        QVERIFY(v->click(quizplayerAnswer(1)));
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-answer[aria-checked=\"true\"]")), 1);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('%1').getAttribute('aria-checked')")
                           .arg(quizplayerAnswer(1)))
                     .toString(),
                 QStringLiteral("true"));
        // The Flash animation is not loaded.
        QVERIFY(!v->js(QStringLiteral("document.documentElement.innerHTML")).toString().contains(QLatin1String(".swf")));
    }

    // "Hotovo" judges: right exactly when the answers of type "ok" and no
    // others are chosen. The right answers are marked, a wrong choice too;
    // the counter counts and its sound plays; "Další" goes on.
    void judging_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<bool>("right");
        QTest::newRow("one right answer") << 0 << QList<int>{0} << true;
        QTest::newRow("one wrong answer") << 0 << QList<int>{2} << false;
        QTest::newRow("nothing chosen") << 0 << QList<int>{} << false;
        QTest::newRow("both right answers") << 1 << QList<int>{0, 2} << true;
        QTest::newRow("only one of the two right") << 1 << QList<int>{2} << false;
        QTest::newRow("the right ones and a wrong one") << 1 << QList<int>{0, 1, 2} << false;
        QTest::newRow("chosen and taken back") << 1 << QList<int>{0, 1, 1, 2} << true;
    }

    void judging()
    {
        QFETCH(int, question);
        QFETCH(QList<int>, chosen);
        QFETCH(bool, right);
        auto v = play(QStringLiteral("tmpl11"), quizplayerSample("tmpl11_sample.xml"));
        if (question == 1) {
            answer(*v, {1});
            QVERIFY(quizplayerPress(*v, "Další"));
            QCOMPARE(quizplayerQuestion(*v), QStringLiteral("2. Která čísla jsou sudá?"));
            QCOMPARE(v->count(QStringLiteral(".zt-quiz-answer[role=\"checkbox\"]")), 3);
        }
        const QString before = quizplayerCounter(*v);
        answer(*v, chosen);
        // The second question comes after a wrong answer to the first.
        const int badBefore = question == 1 ? 1 : 0;
        QCOMPARE(quizplayerCounter(*v),
                 QStringLiteral("Správně: %1Chyba: %2").arg(right ? 1 : 0).arg(badBefore + (right ? 0 : 1)));
        QVERIFY(quizplayerCounter(*v) != before);
        QCOMPARE(test::soundPlays(*v, right ? QStringLiteral("ok.mp3") : QStringLiteral("err.mp3")),
                 question == 1 && !right ? 2 : 1);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-quiz-area').getAttribute('data-result')")).toString(),
                 right ? QStringLiteral("right") : QStringLiteral("wrong"));
        // The right answers marked; a wrong answer marked only when chosen.
        const QList<int> rights = question == 1 ? QList<int>{0, 2} : QList<int>{0};
        for (int i = 0; i < 3; ++i) {
            const QString mark =
                v->js(QStringLiteral("document.querySelector('%1').getAttribute('data-mark')").arg(quizplayerAnswer(i)))
                    .toString();
            const bool chosenWrong = !rights.contains(i) && chosen.count(i) % 2 == 1;
            QCOMPARE(mark, rights.contains(i) ? QStringLiteral("right")
                                              : (chosenWrong ? QStringLiteral("wrong") : QString()));
        }
        // Judged once: more clicks change nothing.
        QVERIFY(v->click(quizplayerAnswer(1)));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('%1').getAttribute('aria-checked')")
                           .arg(quizplayerAnswer(1)))
                     .toString(),
                 chosen.count(1) % 2 == 1 ? QStringLiteral("true") : QStringLiteral("false"));
        QVERIFY(quizplayerPress(*v, "Další"));
        QCOMPARE(quizplayerQuestion(*v).left(3), question == 1 ? QStringLiteral("3. ") : QStringLiteral("2. "));
        // The next question is not judged yet.
        QCOMPARE(v->js(QStringLiteral("String(document.querySelector('.zt-quiz-area').getAttribute('data-result'))"))
                     .toString(),
                 QStringLiteral("null"));
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-answer[data-mark]")), 0);
    }

    // A question's picture beside its text, the second picture at its own
    // rectangle; its sound behind a button that does not choose the answer
    // it lies in; a video the engine cannot play shows the player's words,
    // a Flash file and a refused path give nothing.
    void media()
    {
        QByteArray config = quizplayerSample("tmpl11_sample.xml");
        config.replace("<question audio=\"\" image=\"\" video=\"\" multiple=\"off\"",
                       "<question audio=\"zvuk.mp3\" image=\"javascript:alert(1)\" video=\"film.avi\" multiple=\"off\"");
        config.replace("type=\"err\" font=\"Arial\" size=\"22\" color=\"#000000\" background_color=\"#3366cc\">Brno",
                       "type=\"err\" font=\"Arial\" size=\"22\" color=\"#000000\" background_color=\"#3366cc\">Brno"
                       "</answer>\n<answer audio=\"tón.mp3\" image=\"red.png\" video=\"anim.swf\" type=\"err\">Plzeň");
        auto v = play(QStringLiteral("tmpl11"), config);
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-media img")), 0);
        QTRY_COMPARE(quizplayerText(*v, QStringLiteral(".zt-quiz-media .zt-quiz-video")),
                     QStringLiteral("Video nelze přehrát."));
        QVERIFY(v->click(QStringLiteral(".zt-quiz-media .zt-quiz-sound")));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("zvuk.mp3")), 1);
        // The third answer: its picture and its sound, no video.
        const QString plzen = quizplayerAnswer(2);
        QVERIFY(v->js(QStringLiteral("document.querySelector('%1 img').src").arg(plzen)).toString().endsWith(
            QStringLiteral("/red.png")));
        QCOMPARE(v->count(plzen + QStringLiteral(" .zt-quiz-video")), 0);
        QVERIFY(v->click(plzen + QStringLiteral(" .zt-quiz-sound")));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("t%C3%B3n.mp3")), 1);
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-answer[aria-checked=\"true\"]")), 0);
        // The sound button of the settings turns the sounds off.
        QVERIFY(quizplayerPress(*v, "Zvuk"));
        QVERIFY(v->click(plzen + QStringLiteral(" .zt-quiz-sound")));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("t%C3%B3n.mp3")), 1);

        answer(*v, {0});
        QVERIFY(quizplayerPress(*v, "Další"));
        answer(*v, {0, 2});
        QVERIFY(quizplayerPress(*v, "Další"));
        QCOMPARE(quizplayerQuestion(*v), QStringLiteral("3. Jakou barvu má obrázek?"));
        QTRY_VERIFY(quizplayerPictureLoaded(*v, QStringLiteral(".zt-quiz-media img")));
        const QVariantList text = quizplayerRect(*v, QStringLiteral(".zt-quiz-text"));
        const QVariantList picture = quizplayerRect(*v, QStringLiteral(".zt-quiz-media img"));
        QCOMPARE(picture.value(2).toInt(), 320);
        QVERIFY2(picture.value(0).toInt() >= text.value(0).toInt() + text.value(2).toInt(),
                 "the picture stands beside the text");
        QVERIFY(v->shown(QStringLiteral(".zt-quiz-image2")));
        QCOMPARE(quizplayerRect(*v, QStringLiteral(".zt-quiz-image2")), (QVariantList{400, 300, 400, 400}));
        QVERIFY(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-quiz-image2')).backgroundImage"))
                    .toString()
                    .contains(QStringLiteral("/red.png")));
        // The answers keep to the left of the second picture.
        QVERIFY(quizplayerRect(*v, quizplayerAnswer(0)).value(2).toInt() < 400);
        answer(*v, {0});
        QVERIFY(quizplayerPress(*v, "Další"));
        QVERIFY(!v->shown(QStringLiteral(".zt-quiz-image2")));
    }

    // The draw: count questions of the file, each once; with
    // random_questions in random order, answers too with random_answers;
    // without a count, all of them.
    void randomDraw_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<int>("played");
        QTest::newRow("all, shuffled") << QByteArray() << 3;
        QTest::newRow("count of all") << QByteArray(" count=\"3\"") << 3;
        QTest::newRow("two of three") << QByteArray(" count=\"2\"") << 2;
        QTest::newRow("more than there are") << QByteArray(" count=\"9\"") << 3;
    }

    void randomDraw()
    {
        QFETCH(QByteArray, count);
        QFETCH(int, played);
        QByteArray config = quizplayerSample("tmpl11_sample.xml");
        config.replace("color=\"#e0d0f0\">", "color=\"#e0d0f0\" mode_es5=\"1\" random_questions=\"on\" random_answers=\"on\">");
        config.replace("height=\"600\" numerate", "height=\"600\"" + count + " numerate");
        // Runs until both orders of the answers of one question and two
        // first questions were seen, every run keeping every question.
        QSet<QString> firsts, answerOrders;
        for (int run = 0; run < 12 && (firsts.size() < 2 || answerOrders.size() < 2); ++run) {
            auto v = play(QStringLiteral("tmpl24"), config);
            QSet<QString> seen;
            for (int i = 0; i < played; ++i) {
                const QString text = quizplayerQuestion(*v);
                QVERIFY2(text.startsWith(QStringLiteral("%1. ").arg(i + 1)), qPrintable(text));
                seen << text.mid(3);
                if (i == 0)
                    firsts << text.mid(3);
                answerOrders << v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-quiz-answer'),"
                                                     "function(a){return a.getAttribute('data-answer');}).join()"))
                                    .toString();
                answer(*v, {});
                QVERIFY(quizplayerPress(*v, "Další"));
            }
            QCOMPARE(seen.size(), played);
            QVERIFY(v->shown(QStringLiteral(".zt-quiz-evaluation")));
            QVERIFY(quizplayerText(*v, QStringLiteral(".zt-quiz-evaluation"))
                        .contains(QStringLiteral("Správně: 0 z %1 (0 %)").arg(played)));
        }
        QVERIFY(firsts.size() >= 2);
        QVERIFY(answerOrders.size() >= 2);
    }

    // The title page: the categories against their points as cards; a card
    // opens its question, a right answer scores its points for the player
    // on turn, the players take turns and the board shows both scores; the
    // evaluation names the winner and the band of all points won.
    void titlePageForTwo()
    {
        auto v = play(QStringLiteral("tmpl24"), quizplayerSample("tmpl24_sample.xml"));
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-card")), 4);
        QCOMPARE(v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-quiz-category'),"
                                      "function(c){return c.textContent;}).join()"))
                     .toString(),
                 QStringLiteral("A,B"));
        QCOMPARE(quizplayerText(*v, QStringLiteral(".zt-quiz-turn")), QStringLiteral("Hráč 1: 0"));
        QVERIFY(!v->shown(QStringLiteral(".zt-control[aria-label=\"Hotovo\"]")));
        const QString a100 = QStringLiteral(".zt-quiz-card[aria-label=\"A 100\"]");
        const QString b200 = QStringLiteral(".zt-quiz-card[aria-label=\"B 200\"]");
        // The 200 cards under the 100 ones, each category in its column.
        const QVariantList first = quizplayerRect(*v, a100), last = quizplayerRect(*v, b200);
        QVERIFY(last.value(0).toInt() > first.value(0).toInt() && last.value(1).toInt() > first.value(1).toInt());

        QVERIFY(v->click(a100));
        QCOMPARE(quizplayerQuestion(*v), QStringLiteral("1. Kolik je 1 + 1?"));
        answer(*v, {0});
        QVERIFY(quizplayerPress(*v, "Další"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('%1').getAttribute('data-result')").arg(a100)).toString(),
                 QStringLiteral("right"));
        QCOMPARE(quizplayerText(*v, QStringLiteral(".zt-quiz-scores")), QStringLiteral("Hráč 1: 100Hráč 2: 0"));
        QCOMPARE(quizplayerText(*v, QStringLiteral(".zt-quiz-turn")), QStringLiteral("Hráč 2: 0"));
        // A played card opens nothing.
        QVERIFY(v->click(a100));
        QVERIFY(v->shown(QStringLiteral(".zt-quiz-board")));

        QVERIFY(v->click(b200));
        QCOMPARE(quizplayerQuestion(*v), QStringLiteral("2. Které město leží na Odře?"));
        answer(*v, {1});
        QVERIFY(quizplayerPress(*v, "Další"));
        QCOMPARE(quizplayerText(*v, QStringLiteral(".zt-quiz-scores")), QStringLiteral("Hráč 1: 100Hráč 2: 0"));
        QCOMPARE(quizplayerText(*v, QStringLiteral(".zt-quiz-turn")), QStringLiteral("Hráč 1: 100"));
        QCOMPARE(quizplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 1"));

        QVERIFY(v->click(QStringLiteral(".zt-quiz-card[aria-label=\"A 200\"]")));
        answer(*v, {0});
        QVERIFY(quizplayerPress(*v, "Další"));
        QVERIFY(v->click(QStringLiteral(".zt-quiz-card[aria-label=\"B 100\"]")));
        answer(*v, {0});
        QVERIFY(quizplayerPress(*v, "Další"));
        QVERIFY(v->shown(QStringLiteral(".zt-quiz-evaluation")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-quiz-evaluation').innerText")).toString(),
                 QStringLiteral("Vyhodnocení\nHráč 1: 300 b.\nHráč 2: 100 b.\nVyhrál hráč 1\nDocela dobré!"));
        QVERIFY(!v->shown(QStringLiteral(".zt-quiz-area")));

        // The restart button: a fresh board.
        QVERIFY(quizplayerPress(*v, "Znovu"));
        QVERIFY(!v->shown(QStringLiteral(".zt-quiz-evaluation")));
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-card.zt-quiz-played")), 0);
        QCOMPARE(quizplayerText(*v, QStringLiteral(".zt-quiz-scores")), QStringLiteral("Hráč 1: 0Hráč 2: 0"));
    }

    // One pupil: the board shows the points under the counter's label and
    // the evaluation the points won of all; the workspace's card picture on
    // the cards. A blank first category plays without the board.
    void titlePageForOne()
    {
        QByteArray config = quizplayerSample("tmpl24_sample.xml");
        config.replace(" two_players=\"on\"", "");
        config.replace("card_bg=\"\"", "card_bg=\"red.png\"");
        auto v = play(QStringLiteral("tmpl24"), config);
        QCOMPARE(quizplayerText(*v, QStringLiteral(".zt-quiz-scores")), QStringLiteral("Skóre: 0"));
        QVERIFY(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-quiz-card')).backgroundImage"))
                    .toString()
                    .contains(QStringLiteral("/red.png")));
        const QList<QPair<const char *, int>> cards = {{"A 100", 0}, {"A 200", 1}, {"B 100", 0}, {"B 200", 0}};
        for (const auto &card : cards) {
            QVERIFY(v->click(QStringLiteral(".zt-quiz-card[aria-label=\"%1\"]").arg(QLatin1String(card.first))));
            answer(*v, {card.second});
            QVERIFY(quizplayerPress(*v, "Další"));
            if (&card == &cards.first())
                QCOMPARE(quizplayerText(*v, QStringLiteral(".zt-quiz-scores")), QStringLiteral("Skóre: 100"));
        }
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-quiz-evaluation').innerText")).toString(),
                 QStringLiteral("Vyhodnocení\nBody: 400 z 600\nDocela dobré!"));
        QCOMPARE(quizplayerCounter(*v), QStringLiteral("Správně: 3Chyba: 1Skóre: 400"));

        config.replace("value=\"100\" category=\"A\"", "value=\"100\" category=\"  \"");
        v = play(QStringLiteral("tmpl24"), config);
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-card")), 0);
        QCOMPARE(quizplayerQuestion(*v), QStringLiteral("1. Kolik je 1 + 1?"));
    }

    // The evaluation: the band of the percentage of right answers gives the
    // text; template 11 shows the count and the text, template 24 what its
    // switches say.
    void evaluation_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<int>("rights");
        QTest::addColumn<QByteArray>("switches");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none right") << "tmpl11" << 0 << QByteArray()
                                    << "Vyhodnocení\nSprávně: 0 z 3 (0 %)\nMohlo by to být lepší,\nzkus to znovu.";
        QTest::newRow("one of three") << "tmpl11" << 1 << QByteArray()
                                      << "Vyhodnocení\nSprávně: 1 z 3 (33 %)\nMohlo to být lepší,\nsnaž se víc.";
        QTest::newRow("two of three") << "tmpl11" << 2 << QByteArray()
                                      << "Vyhodnocení\nSprávně: 2 z 3 (67 %)\nDocela dobré!";
        QTest::newRow("all") << "tmpl11" << 3 << QByteArray()
                             << "Vyhodnocení\nSprávně: 3 z 3 (100 %)\nVýborně, skvělý výsledek!!!";
        QTest::newRow("24, points only") << "tmpl24" << 3 << QByteArray(" score_evaluation=\"on\" text_evaluation=\"\"")
                                         << "Vyhodnocení\nSprávně: 3 z 3 (100 %)";
        QTest::newRow("24, words only") << "tmpl24" << 2 << QByteArray(" score_evaluation=\"\" text_evaluation=\"on\"")
                                        << "Vyhodnocení\nDocela dobré!";
        QTest::newRow("24, neither") << "tmpl24" << 2 << QByteArray(" score_evaluation=\"\" text_evaluation=\"\"")
                                     << "Vyhodnocení";
        QTest::newRow("24, file without switches") << "tmpl24" << 2 << QByteArray()
                                                   << "Vyhodnocení\nSprávně: 2 z 3 (67 %)\nDocela dobré!";
    }

    void evaluation()
    {
        QFETCH(QString, templateName);
        QFETCH(int, rights);
        QFETCH(QByteArray, switches);
        QFETCH(QString, shown);
        QByteArray config = quizplayerSample("tmpl11_sample.xml");
        config.replace("background=\"#555555\">", "background=\"#555555\"" + switches + ">");
        auto v = play(templateName, config);
        const QList<QList<int>> right = {{0}, {0, 2}, {0}}, wrong = {{1}, {0}, {1}};
        for (int i = 0; i < 3; ++i) {
            answer(*v, i < rights ? right[i] : wrong[i]);
            QVERIFY(quizplayerPress(*v, "Další"));
        }
        QVERIFY(v->shown(QStringLiteral(".zt-quiz-evaluation")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-quiz-evaluation').innerText")).toString(), shown);
        QCOMPARE(quizplayerRect(*v, QStringLiteral(".zt-quiz-evaluation")), (QVariantList{220, 200, 420, 200}));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-quiz-evaluation')).backgroundColor"))
                     .toString(),
                 QStringLiteral("rgb(85, 85, 85)"));
        QVERIFY(!v->shown(QStringLiteral(".zt-control[aria-label=\"Hotovo\"]")));
    }

    // Template 24 lays the questions out by its mode, template 11 by each
    // question's layouts.
    void layouts_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("answerLayout");
        QTest::addColumn<bool>("answersSideBySide");
        QTest::addColumn<int>("pictureSide");
        QTest::newRow("11, answers under one another") << "tmpl11" << QByteArray() << QByteArray("vertical") << false << 1;
        QTest::newRow("11, answers side by side") << "tmpl11" << QByteArray() << QByteArray("horizontal") << true << 1;
        QTest::newRow("24, no mode") << "tmpl24" << QByteArray() << QByteArray("horizontal") << false << 1;
        QTest::newRow("24, mode 1") << "tmpl24" << QByteArray("1") << QByteArray("horizontal") << false << 1;
        QTest::newRow("24, mode 2") << "tmpl24" << QByteArray("2") << QByteArray("vertical") << true << 1;
        QTest::newRow("24, mode 3") << "tmpl24" << QByteArray("3") << QByteArray("vertical") << true << 1;
        QTest::newRow("24, mode 4") << "tmpl24" << QByteArray("4") << QByteArray("vertical") << false << -1;
        QTest::newRow("24, mode 5") << "tmpl24" << QByteArray("5") << QByteArray("vertical") << false << 1;
        QTest::newRow("24, mode 6") << "tmpl24" << QByteArray("6") << QByteArray("vertical") << true << 0;
        // Above the range: the highest mode, as the configurator reads it.
        QTest::newRow("24, mode above the range") << "tmpl24" << QByteArray("9") << QByteArray("vertical") << true << 0;
    }

    void layouts()
    {
        QFETCH(QString, templateName);
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, answerLayout);
        QFETCH(bool, answersSideBySide);
        QFETCH(int, pictureSide);
        QByteArray config = quizplayerSample("tmpl11_sample.xml");
        if (!mode.isEmpty())
            config.replace("color=\"#e0d0f0\">", "color=\"#e0d0f0\" mode_es5=\"" + mode + "\">");
        config.replace("answer_layout=\"vertical\"", "answer_layout=\"" + answerLayout + "\"");
        config.replace("<question audio=\"\" image=\"\" video=\"\" multiple=\"off\"",
                       "<question audio=\"\" image=\"red.png\" video=\"\" multiple=\"off\"");
        auto v = play(templateName, config);
        QTRY_VERIFY(quizplayerPictureLoaded(*v, QStringLiteral(".zt-quiz-media img")));
        const QVariantList a = quizplayerRect(*v, quizplayerAnswer(0)), b = quizplayerRect(*v, quizplayerAnswer(1));
        QCOMPARE(b.value(0).toInt() > a.value(0).toInt() && b.value(1).toInt() == a.value(1).toInt(), answersSideBySide);
        const QVariantList text = quizplayerRect(*v, QStringLiteral(".zt-quiz-text"));
        const QVariantList picture = quizplayerRect(*v, QStringLiteral(".zt-quiz-media img"));
        const int where = picture.value(0).toInt() >= text.value(0).toInt() + text.value(2).toInt() ? 1
                        : picture.value(0).toInt() + picture.value(2).toInt() <= text.value(0).toInt()
                            ? -1
                            : 0;
        QCOMPARE(where, pictureSide);
        if (pictureSide == 0)
            QVERIFY(picture.value(1).toInt() + picture.value(3).toInt() <= text.value(1).toInt());
    }

    // The pupil's keys: Tab reaches the answers and "Hotovo", Space and
    // Enter choose, Enter on the button judges and goes on.
    void keyboard()
    {
        auto v = play(QStringLiteral("tmpl11"), quizplayerSample("tmpl11_sample.xml"));
        v->view.setFocus();
        QApplication::setActiveWindow(&v->view);
        QVERIFY(test::tabTo(*v, QStringLiteral("Odpověď B")));
        v->key(Qt::Key_Space);
        QVERIFY(test::tabTo(*v, QStringLiteral("Odpověď A")));
        v->key(Qt::Key_Return);
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-answer[aria-checked=\"true\"]")), 1);
        QVERIFY(test::tabTo(*v, QStringLiteral("Hotovo")));
        v->key(Qt::Key_Return);
        QCOMPARE(quizplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 0"));
        QCOMPARE(v->focused(), QStringLiteral("Další"));
        v->key(Qt::Key_Return);
        QCOMPARE(quizplayerQuestion(*v), QStringLiteral("2. Která čísla jsou sudá?"));
        QCOMPARE(v->focused(), QStringLiteral("Odpověď A"));
    }

    // Template 24 plays the template-11 file of its folder when its own is
    // missing.
    void newQuizReadsTheQuizFile()
    {
        auto v = play(QStringLiteral("tmpl24"), quizplayerSample("tmpl11_sample.xml"), QStringLiteral("tmpl11_sample.xml"));
        QCOMPARE(quizplayerQuestion(*v), QStringLiteral("1. Které město je hlavním městem Česka?"));
    }

    // Files as the configurator (template 24, its switches on) and the
    // wizard (a title page for two) write them, played to their end: the
    // texts with their font codes and entities, the answers' colours and
    // pictures, check boxes for several right answers, the second picture,
    // the board's cards and the evaluation.
    void writtenByTheConfigurator_data()
    {
        QTest::addColumn<bool>("wizard");
        QTest::newRow("configurator") << false;
        QTest::newRow("wizard with a title page") << true;
    }

    void writtenByTheConfigurator()
    {
        QFETCH(bool, wizard);
        Tmpl11Config c;
        c.is24 = true;
        c.background = QString();
        c.backgroundColor = QColor(0xe0, 0xd0, 0xf0);
        c.header = QStringLiteral("Barvy & <b>tvary</b>");
        c.task = QStringLiteral("Vyber.");
        c.mode = 3;
        c.pointsEvaluation = c.textEvaluation = true;
        Tmpl11QuestionData first;
        first.text = QStringLiteral("Které jsou <font color=\"#ff0000\">červené</font> &amp; kulaté?");
        first.multiple = true;
        first.value = 100;
        first.image = tmpl11FileValue(QStringLiteral("red.png"));
        for (const char *text : {"Jahoda", "Okurka", "Třešeň"}) {
            Tmpl11AnswerData a;
            a.text = QString::fromUtf8(text);
            a.right = a.text != QLatin1String("Okurka");
            a.bgColor = QColor(0x33, 0x66, 0xcc);
            first.answers << a;
        }
        first.answers[1].image = tmpl11FileValue(QStringLiteral("red.png"));
        Tmpl11QuestionData second;
        second.text = QStringLiteral("Jakou barvu má obrázek?");
        second.value = 200;
        second.image2 = tmpl11FileValue(QStringLiteral("red.png"));
        for (const char *text : {"Červenou", "Zelenou"}) {
            Tmpl11AnswerData a;
            a.text = QString::fromUtf8(text);
            a.right = a.text == QStringLiteral("Červenou");
            second.answers << a;
        }
        c.questions << first << second;
        if (wizard) {
            c.titlePage = c.twoPlayers = true;
            c.categories << Tmpl11Category{QStringLiteral("Ovoce"), QStringLiteral("22"), QString()}
                         << Tmpl11Category{QStringLiteral("Barvy"), QString(), QString()};
            c.questions[0].category = 0;
            c.questions[1].category = 0;
            Tmpl11QuestionData third = second, fourth = first;
            third.category = 1;
            third.value = 100;
            fourth.category = 1;
            fourth.value = 200;
            c.questions << third << fourth;
            QVERIFY(tmpl11CheckCategoryPoints(c).isEmpty());
        }
        const QString xml = buildTmpl11Xml(c, wizard ? Tmpl11Writer::Wizard : Tmpl11Writer::Dialog);
        auto v = play(QStringLiteral("tmpl24"), xml.toUtf8(), tmpl11ConfigFileName(true));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-header').innerHTML")).toString(),
                 QStringLiteral("Barvy &amp; <b>tvary</b>"));
        if (wizard) {
            QCOMPARE(v->count(QStringLiteral(".zt-quiz-card")), 4);
            QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-quiz-category')).fontSize"))
                         .toString(),
                     QStringLiteral("22px"));
            QVERIFY(v->click(QStringLiteral(".zt-quiz-card[aria-label=\"Ovoce 100\"]")));
        }
        QCOMPARE(quizplayerQuestion(*v), QStringLiteral("1. Které jsou červené & kulaté?"));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-quiz-text span span')).color"))
                     .toString(),
                 QStringLiteral("rgb(255, 0, 0)"));
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-answer[role=\"checkbox\"]")), 3);
        // The answer's background colour, from either writer.
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('%1')).backgroundColor")
                           .arg(quizplayerAnswer(2)))
                     .toString(),
                 QStringLiteral("rgb(51, 102, 204)"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('%1 img').src").arg(quizplayerAnswer(1))).toString().endsWith(
            QStringLiteral("/red.png")));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-quiz-media img').src")).toString().endsWith(
            QStringLiteral("/red.png")));
        // The configurator's mode 3: the answers in two columns.
        const QVariantList a = quizplayerRect(*v, quizplayerAnswer(0)), b = quizplayerRect(*v, quizplayerAnswer(1));
        QCOMPARE(a.value(1) == b.value(1), !wizard);
        answer(*v, {0, 2});
        QCOMPARE(quizplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 0"));
        QVERIFY(quizplayerPress(*v, "Další"));

        if (wizard) {
            QCOMPARE(quizplayerText(*v, QStringLiteral(".zt-quiz-scores")), QStringLiteral("Hráč 1: 100Hráč 2: 0"));
            QVERIFY(v->click(QStringLiteral(".zt-quiz-card[aria-label=\"Ovoce 200\"]")));
        }
        QCOMPARE(quizplayerQuestion(*v), QStringLiteral("2. Jakou barvu má obrázek?"));
        QVERIFY(v->shown(QStringLiteral(".zt-quiz-image2")));
        QCOMPARE(v->count(QStringLiteral(".zt-quiz-answer[role=\"radio\"]")), 2);
        answer(*v, {1});
        QVERIFY(quizplayerPress(*v, "Další"));
        if (wizard) {
            const QList<QPair<const char *, QList<int>>> cards = {{"Barvy 100", {0}}, {"Barvy 200", {0, 2}}};
            for (const auto &card : cards) {
                QVERIFY(v->click(QStringLiteral(".zt-quiz-card[aria-label=\"%1\"]").arg(QString::fromUtf8(card.first))));
                answer(*v, card.second);
                QVERIFY(quizplayerPress(*v, "Další"));
            }
        }
        QVERIFY(v->shown(QStringLiteral(".zt-quiz-evaluation")));
        // The wizard writes no switches: the new quiz then shows both.
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-quiz-evaluation').innerText")).toString(),
                 wizard ? QStringLiteral("Vyhodnocení\nHráč 1: 200 b.\nHráč 2: 200 b.\nRemíza\nDocela dobré!")
                        : QStringLiteral("Vyhodnocení\nSprávně: 1 z 2 (50 %)\nMohlo to být lepší,\nsnaž se víc."));
    }

    // Markup in the texts stays text; font codes keep only a checked colour,
    // size and face.
    void hostileTextShownAsText()
    {
        QByteArray config = quizplayerSample("tmpl11_sample.xml");
        config.replace(
            "Které město je hlavním městem Česka?",
            "&lt;img src=x onerror=&quot;window.hacked=1&quot;&gt;[font color=&quot;red&quot; "
            "onmouseover=&quot;window.hacked=2&quot;]R[/font][font color=&quot;x;background:url(javascript:1)&quot;]"
            "X[/font][font size=&quot;5&quot; face=&quot;Courier&quot;]B[/font]");
        config.replace(">Brno</answer>", "><script>window.hacked=3</script><img src=\"x\" onerror=\"window.hacked=4\"/>"
                                         "[i]Brno[/i]</answer>");
        auto v = play(QStringLiteral("tmpl11"), config);
        QCOMPARE(quizplayerQuestion(*v), QStringLiteral("1. <img src=x onerror=\"window.hacked=1\">RXB"));
        QCOMPARE(v->count(QStringLiteral(".zt-stage img")), 0);
        QCOMPARE(v->count(QStringLiteral(".zt-stage script")), 0);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-quiz-text').innerHTML")).toString(),
                 QStringLiteral("<span class=\"zt-quiz-number\">1. </span><span>&lt;img src=x "
                                "onerror=\"window.hacked=1\"&gt;<span style=\"color: red;\">R</span><span>X</span>"
                                "<span style=\"font-size: 24px; font-family: Courier, 'Liberation Sans', "
                                "sans-serif;\">B</span></span>"));
        QCOMPARE(quizplayerText(*v, quizplayerAnswer(1) + QStringLiteral(" .zt-quiz-answer-text")),
                 QStringLiteral("window.hacked=3Brno"));
        QCOMPARE(v->count(quizplayerAnswer(1) + QStringLiteral(" i")), 1);
        QTest::qWait(200);
        QVERIFY(v->js(QStringLiteral("typeof window.hacked")).toString() == QLatin1String("undefined"));
    }
};

ZT_TEST_MAIN(TestQuizPlayer)
#include "tst_quizplayer.moc"
