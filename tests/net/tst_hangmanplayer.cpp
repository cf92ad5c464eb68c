// The hangman's player in the real web engine, served by the real local
// server process from exercise folders whose files the configurator's own
// writer wrote, played as a pupil plays it: the picture, the hint and the
// boxes of a round, guesses on the player's keyboard and on the computer's
// matched without letter case and accents with CH one letter, the dots and
// the picture sequence of wrong guesses, a round lost and one given up, the
// score and the final message that starts a new game, the file's values in
// their safe forms, and a file of two questions played to its end.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserversegment.h"
#include "templates/hangman/tmpl19config.h"

#include <QApplication>
#include <QRegularExpression>
#include <memory>

using namespace zt;
using zt::test::PlayerView;
using zt::test::TestEnv;

namespace {

Tmpl19Question hangmanQuestion(const QString &answer, int limit, const QString &hint = QString(),
                               const QString &image = QString())
{
    Tmpl19Question q;
    q.answer = answer;
    q.wrongLimit = limit;
    q.hint = hint;
    q.image.path = image;
    return q;
}

QByteArray hangmanFile(const QList<Tmpl19Question> &questions, const QString &pictures = QString(),
                       bool timer = true, bool score = true)
{
    Tmpl19Config c;
    c.header = QStringLiteral("Zvířata & domy");
    c.questions = questions;
    c.pictures = pictures;
    c.showTimer = timer;
    c.showScore = score;
    return buildTmpl19Xml(c, Tmpl19Writer::Dialog).toUtf8();
}

} // namespace

class TestHangmanPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    std::unique_ptr<PlayerView> play(const QByteArray &config)
    {
        auto v = test::playExerciseFolder(m_folder, QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0')),
                                          QStringLiteral("tmpl19"), config);
        if (v) {
            v->view.setFocus();
            QApplication::setActiveWindow(&v->view);
        }
        return v;
    }

    // The boxes as shown: a letter, "_" for an empty box, a blank for a gap.
    static QString word(PlayerView &v)
    {
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-letter'),function(e){"
                                   "return e.className.indexOf('zt-gap')>=0?' ':(e.textContent||'_');}).join('')"))
            .toString();
    }
    static int dotsLeft(PlayerView &v) { return v.count(QStringLiteral(".zt-dot:not(.zt-used)")); }
    static QString current(PlayerView &v) { return v.js(QStringLiteral("ZtHangman.current.answer")).toString(); }
    static QString stateOf(PlayerView &v) { return v.js(QStringLiteral("ZtHangman.state")).toString(); }
    static int step(PlayerView &v)
    {
        return v.js(QStringLiteral("document.querySelector('.zt-sequence').getAttribute('data-step')")).toInt();
    }
    static bool press(PlayerView &v, const QString &key)
    {
        return v.click(QStringLiteral(".zt-key[data-letter=\"%1\"]").arg(key));
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::currentPlayerDocument(QStringLiteral("Šibenice"));
        QVERIFY(!m_folder.isEmpty());
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // A round: the picture, the hint with its codes, one box per letter and a
    // gap for the blank, the dots, the keyboard of A to Z and CH, the score.
    void round()
    {
        QVERIFY(test::writeFixturePicture(m_folder + QStringLiteral("/swf/user_swf/exc0001/pes.png"), Qt::darkGreen));
        auto v = play(hangmanFile({hangmanQuestion(QStringLiteral("Pes a kočka"), 4, QStringLiteral("Kdo [b]štěká[/b]#a mňouká?"),
                                                   QStringLiteral("pes.png"))}));
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-header")), QStringLiteral("Zvířata & domy"));
        QCOMPARE(word(*v), QStringLiteral("___ _ _____"));
        QCOMPARE(v->count(QStringLiteral(".zt-letter:not(.zt-gap)")), 9);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-hint').innerHTML")).toString(),
                 QStringLiteral("Kdo <b>štěká</b><br>a mňouká?"));
        QVERIFY(v->shown(QStringLiteral(".zt-picture")));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-picture').style.backgroundImage")).toString()
                    .contains(QStringLiteral("exc0001/pes.png")));
        QCOMPARE(dotsLeft(*v), 4);
        QCOMPARE(v->count(QStringLiteral(".zt-key")), 27);
        QCOMPARE(v->js(QStringLiteral("document.querySelectorAll('.zt-key')[26].textContent")).toString(),
                 QStringLiteral("CH"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-counter")), QStringLiteral("Skóre: 0"));
        QVERIFY(v->shown(QStringLiteral(".zt-timer")));
        QVERIFY(v->shown(QStringLiteral(".zt-give-up")));
        QVERIFY(!v->shown(QStringLiteral(".zt-next")));
        // No picture sequence chosen: none is shown.
        QCOMPARE(v->count(QStringLiteral(".zt-sequence")), 0);
    }

    // Timer and score switched off in the file: neither shows.
    void timerAndScoreOff()
    {
        auto v = play(hangmanFile({hangmanQuestion(QStringLiteral("les"), 2)}, QString(), false, false));
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->count(QStringLiteral(".zt-timer")), 0);
        QCOMPARE(v->count(QStringLiteral(".zt-counter")), 0);
        QCOMPARE(word(*v), QStringLiteral("___"));
    }

    // Guesses against answers: the keys pressed, the boxes and the dots left.
    void matching_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("left");
        QTest::newRow("C does not fill CH") << "Chata" << QStringList{"C"} << "____" << 6;
        QTest::newRow("CH fills CH, Ch and ch") << "CHata ochoCh" << QStringList{"CH"} << "CH___ _CH_CH" << 7;
        QTest::newRow("H alone") << "chleba" << QStringList{"H"} << "_____" << 6;
        QTest::newRow("accents and case") << "Žížala" << QStringList{"Z", "I"} << "ŽÍŽ___" << 7;
        QTest::newRow("a key used twice counts once") << "les" << QStringList{"X", "X"} << "___" << 6;
        QTest::newRow("characters without a key stand free") << "K-9 ano!" << QStringList{"N"} << "_-9 _N_!" << 7;
    }
    void matching()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        QFETCH(int, left);
        auto v = play(hangmanFile({hangmanQuestion(answer, 7)}));
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        for (const QString &key : keys)
            QVERIFY(press(*v, key));
        QCOMPARE(word(*v), shown);
        QCOMPARE(dotsLeft(*v), left);
        QCOMPARE(stateOf(*v), QStringLiteral("playing"));
    }

    // The computer's keys guess too, an accented letter by its base letter.
    void physicalKeys()
    {
        auto v = play(hangmanFile({hangmanQuestion(QStringLiteral("Řeka"), 5)}));
        QVERIFY(v);
        QTest::keyClick(&v->view, Qt::Key_R);
        QTRY_COMPARE(word(*v), QStringLiteral("Ř___"));
        QTest::keyClick(&v->view, Qt::Key_Q);
        QTRY_COMPARE(dotsLeft(*v), 4);
        QTest::sendKeyEvent(QTest::Click, &v->view, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
        QTRY_COMPARE(word(*v), QStringLiteral("ŘE__"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-key[data-letter=\"E\"]').className")).toString()
                    .contains(QStringLiteral("zt-key-used")));
    }

    // Wrong guesses take dots and move the sequence on by floor(10 / limit)
    // steps; at the limit the last step shows, the missing letters show and
    // the round is lost.
    void wrongGuessesToTheLimit_data()
    {
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("flower, 3") << "img1" << 3 << QList<int>{3, 6, 10};
        QTest::newRow("hangman, 4") << "img2" << 4 << QList<int>{2, 4, 6, 10};
        QTest::newRow("hangman, 10") << "img2" << 10 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("flower, 1") << "img1" << 1 << QList<int>{10};
    }
    void wrongGuessesToTheLimit()
    {
        QFETCH(QString, pictures);
        QFETCH(int, limit);
        QFETCH(QList<int>, steps);
        auto v = play(hangmanFile({hangmanQuestion(QStringLiteral("pes"), limit)}, pictures));
        QVERIFY(v);
        QCOMPARE(step(*v), 0);
        QVERIFY(press(*v, QStringLiteral("E")));
        QCOMPARE(step(*v), 0);
        const QString wrong = QStringLiteral("ABCDFGHIJKLM");
        for (int i = 0; i < steps.size(); ++i) {
            QVERIFY(press(*v, wrong.at(i)));
            QCOMPARE(dotsLeft(*v), limit - i - 1);
            QCOMPARE(step(*v), steps.at(i));
        }
        const QString shown =
            v->js(QStringLiteral("document.querySelector('.zt-sequence').style.backgroundImage")).toString();
        QVERIFY2(shown.contains(QStringLiteral("/exc%1/").arg(m_next - 1, 4, 10, QLatin1Char('0')) + pictures
                                + QStringLiteral("_10.png")),
                 qPrintable(shown));
        // The step's picture is served to the page.
        QCOMPARE(v->js(QStringLiteral("(function(){var x=new XMLHttpRequest();x.open('GET',%1,false);x.send(null);"
                                      "return x.status+' '+x.getResponseHeader('Content-Type');})()")
                           .arg(test::scriptLiteral(pictures + QStringLiteral("_10.png"))))
                     .toString(),
                 QStringLiteral("200 image/png"));
        QCOMPARE(stateOf(*v), QStringLiteral("lost"));
        QCOMPARE(word(*v), QStringLiteral("PES"));
        QCOMPARE(v->count(QStringLiteral(".zt-missed")), 2);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-counter")), QStringLiteral("Skóre: 0"));
        // The only round ends the game; no further guess counts.
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QVERIFY(press(*v, QStringLiteral("S")));
        QCOMPARE(v->count(QStringLiteral(".zt-missed")), 2);
    }

    // Two rounds: the found word adds its dots left, "Vzdávám se" gives the
    // other up; "Konec hry" with the score, and a click on it starts again.
    void scoreFinalAndNewGame()
    {
        auto v = play(hangmanFile({hangmanQuestion(QStringLiteral("les"), 5), hangmanQuestion(QStringLiteral("dům"), 3)},
                                  QStringLiteral("img2")));
        QVERIFY(v);
        if (current(*v) != QLatin1String("les")) {
            QVERIFY(v->click(QStringLiteral(".zt-give-up")));
            QCOMPARE(stateOf(*v), QStringLiteral("lost"));
            QCOMPARE(word(*v), QStringLiteral("DŮM"));
            QVERIFY(v->shown(QStringLiteral(".zt-next")));
            QVERIFY(!v->shown(QStringLiteral(".zt-final")));
            QVERIFY(v->click(QStringLiteral(".zt-next")));
            for (const char *key : {"X", "L", "E", "S"})
                QVERIFY(press(*v, QLatin1String(key)));
        } else {
            for (const char *key : {"X", "L", "E", "S"})
                QVERIFY(press(*v, QLatin1String(key)));
            QCOMPARE(stateOf(*v), QStringLiteral("won"));
            QCOMPARE(test::elementText(*v, QStringLiteral(".zt-counter")), QStringLiteral("Skóre: 4"));
            QVERIFY(v->click(QStringLiteral(".zt-next")));
            QCOMPARE(current(*v), QStringLiteral("dům"));
            QVERIFY(v->click(QStringLiteral(".zt-give-up")));
        }
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-counter")), QStringLiteral("Skóre: 4"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').innerHTML")).toString(),
                 QStringLiteral("Konec hry<br>Skóre: 4"));
        QVERIFY(!v->shown(QStringLiteral(".zt-next")));
        QVERIFY(v->click(QStringLiteral(".zt-final")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(stateOf(*v), QStringLiteral("playing"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-counter")), QStringLiteral("Skóre: 0"));
        QCOMPARE(dotsLeft(*v), current(*v) == QLatin1String("les") ? 5 : 3);
    }

    // What the file holds reaches the page only in its safe forms: markup as
    // text, a path out of the document and an unknown picture sequence are
    // not loaded, the questions are capped. A limit of 0 shows no dot, lets
    // right letters in and loses the round at the first wrong guess.
    void safeForms()
    {
        QByteArray config = hangmanFile({hangmanQuestion(QStringLiteral("<b>x"), 3,
                                                         QStringLiteral("<img src=x onerror=alert(1)>"),
                                                         QStringLiteral("../../../../../../etc/passwd.png"))});
        config.replace("wrong_limit=\"3\"", "wrong_limit=\"0\"");
        config.replace("pic=\"\"", "pic=\"javascript:alert(1)\"");
        auto v = play(config);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->count(QStringLiteral(".zt-sequence")), 0);
        QCOMPARE(v->count(QStringLiteral("img")), 0);
        QCOMPARE(current(*v), QStringLiteral("<b>x"));
        QCOMPARE(dotsLeft(*v), 0);
        QCOMPARE(v->count(QStringLiteral(".zt-dot")), 0);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-hint")), QStringLiteral("<img src=x onerror=alert(1)>"));
        QCOMPARE(v->count(QStringLiteral(".zt-hint *")), 0);
        QCOMPARE(word(*v), QStringLiteral("<_>_"));
        QVERIFY(!v->shown(QStringLiteral(".zt-picture")));
        // Not lost at the first look at it, nor by a right letter; one wrong
        // guess loses it.
        QCOMPARE(stateOf(*v), QStringLiteral("playing"));
        QVERIFY(press(*v, QStringLiteral("X")));
        QCOMPARE(stateOf(*v), QStringLiteral("playing"));
        QCOMPARE(word(*v), QStringLiteral("<_>X"));
        QVERIFY(press(*v, QStringLiteral("Q")));
        QCOMPARE(stateOf(*v), QStringLiteral("lost"));

        QList<Tmpl19Question> many;
        for (int i = 0; i < 250; ++i)
            many << hangmanQuestion(QStringLiteral("ab"), 2);
        auto capped = play(hangmanFile(many));
        QVERIFY(capped);
        QCOMPARE(capped->js(QStringLiteral("ZtHangman.questions.length")).toInt(), 200);
    }

    // A file the configurator's writer wrote: PES with three wrong guesses
    // allowed and CHATA with five, the flower; one round won after a wrong
    // letter, the other lost, to the final message.
    void writtenFilePlayedToTheEnd()
    {
        auto v = play(hangmanFile({hangmanQuestion(QStringLiteral("PES"), 3, QStringLiteral("Štěká")),
                                   hangmanQuestion(QStringLiteral("CHATA"), 5, QStringLiteral("Malý dům"))},
                                  QStringLiteral("img1")));
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        int score = 0;
        for (int round = 0; round < 2; ++round) {
            const QString answer = current(*v);
            const bool win = round == 0;
            const int limit = answer == QLatin1String("PES") ? 3 : 5;
            QCOMPARE(test::elementText(*v, QStringLiteral(".zt-hint")),
                     answer == QLatin1String("PES") ? QStringLiteral("Štěká") : QStringLiteral("Malý dům"));
            QVERIFY(press(*v, QStringLiteral("O")));
            QCOMPARE(dotsLeft(*v), limit - 1);
            QCOMPARE(step(*v), 10 / limit);
            if (win) {
                const QStringList keys = answer == QLatin1String("PES")
                                             ? QStringList{QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("S")}
                                             : QStringList{QStringLiteral("CH"), QStringLiteral("A"), QStringLiteral("T")};
                for (const QString &key : keys)
                    QVERIFY(press(*v, key));
                QCOMPARE(word(*v), answer);
                QCOMPARE(stateOf(*v), QStringLiteral("won"));
                score += limit - 1;
                QVERIFY(v->click(QStringLiteral(".zt-next")));
            } else {
                for (const char *key : {"Q", "W", "X", "Y", "Z"})
                    if (stateOf(*v) == QLatin1String("playing"))
                        QVERIFY(press(*v, QLatin1String(key)));
                QCOMPARE(stateOf(*v), QStringLiteral("lost"));
                QCOMPARE(step(*v), 10);
                QCOMPARE(word(*v), answer);
            }
            QCOMPARE(test::elementText(*v, QStringLiteral(".zt-counter")), QStringLiteral("Skóre: %1").arg(score));
        }
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').innerHTML")).toString(),
                 QStringLiteral("Konec hry<br>Skóre: %1").arg(score));
        QVERIFY(test::soundPlays(*v, QStringLiteral("ok_sound.mp3")) >= 3);
        QVERIFY(test::soundPlays(*v, QStringLiteral("bad_sound.mp3")) >= 2);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            v->view.grab().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/hangman-end.png"));
    }
};

ZT_TEST_MAIN(TestHangmanPlayer)
#include "tst_hangmanplayer.moc"
