// The secret-word quiz's player in the real web engine, served by the real
// local server process from fixture exercise folders, played as a pupil plays
// it: the secret word's boxes with its gap and its CH, the questions one at a
// time, a right answer's letter in its box at once and a wrong one's box left
// empty, the counter and its sounds, the final message with the word; the
// choices judged only by "Hotovo" without on_the_fly; answer texts that hold
// markup; the caps on what a file may hold; and a quiz written by the
// configurator's writer played to its end.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserversegment.h"
#include "templates/secretquiz/tmpl14config.h"

#include <QApplication>
#include <QFile>
#include <memory>

using namespace zt;
using zt::test::PlayerView;

namespace {

QByteArray secretquizSample()
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl14_sample.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSecretQuizPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    std::unique_ptr<PlayerView> play(const QByteArray &config)
    {
        auto v = test::playExerciseFolder(m_folder, QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0')),
                                          QStringLiteral("tmpl14"), config);
        if (v) {
            v->view.setFocus();
            QApplication::setActiveWindow(&v->view);
        }
        return v;
    }

    // The boxes as shown: a letter, "." for an empty box, "_" for a gap.
    static QString boxes(PlayerView &v)
    {
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-secret-box'),function(b){"
                                   "return b.className.indexOf('zt-gap')>=0?'_':(b.textContent||'.');}).join('')"))
            .toString();
    }
    static QString counter(PlayerView &v) { return test::elementText(v, QStringLiteral(".zt-counter")); }
    static QString question(PlayerView &v) { return test::elementText(v, QStringLiteral(".zt-question-text")); }
    static bool answer(PlayerView &v, int index)
    {
        return v.click(QStringLiteral(".zt-answer[data-answer=\"%1\"]").arg(index));
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::currentPlayerDocument(QStringLiteral("Kvízy"));
        QVERIFY(!m_folder.isEmpty());
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // "PA CH" with use_ch: four boxes and a gap, CH one of them; the first
    // question with its two answers; the counter at naught.
    void layout()
    {
        auto v = play(secretquizSample());
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-header")), QStringLiteral("Zvířata & věci"));
        QCOMPARE(boxes(*v), QStringLiteral(".._."));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-secret-label")), QStringLiteral("Tajenka:"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-secret').style.fontFamily")).toString(),
                 QStringLiteral("'Sans Serif', 'Liberation Sans', sans-serif"));
        QCOMPARE(question(*v), QStringLiteral("Kdo štěká?"));
        QCOMPARE(v->count(QStringLiteral(".zt-answer")), 2);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-answer[data-answer=\"1\"]")), QStringLiteral("pes"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 0Chyba: 0Otázka: 1/3"));
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));
    }

    // on_the_fly: each answer judged at once.
    void playedAtOnce()
    {
        auto v = play(secretquizSample());
        QVERIFY(v);
        // "p" is the right answer to P, without letter case.
        QVERIFY(answer(*v, 1));
        QTRY_COMPARE(boxes(*v), QStringLiteral("P._."));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 0Otázka: 1/3"));
        QTRY_COMPARE(test::soundPlays(*v, QStringLiteral("ok.mp3")), 1);
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-answer[data-answer=\"1\"]').className")).toString()
                    .contains(QStringLiteral("zt-right")));
        // A judged question takes no other answer.
        QVERIFY(answer(*v, 0));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 0Otázka: 1/3"));

        QVERIFY(v->click(QStringLiteral(".zt-next")));
        QTRY_COMPARE(question(*v), QStringLiteral("Čím se jezdí?"));
        // The markup of an answer stays text.
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-answer[data-answer=\"2\"]")),
                 QStringLiteral("<b>balón</b>"));
        QCOMPARE(v->count(QStringLiteral(".zt-answers b")), 0);
        QVERIFY(answer(*v, 1));
        QTRY_COMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 1Otázka: 2/3"));
        QCOMPARE(boxes(*v), QStringLiteral("P._."));
        QTRY_COMPARE(test::soundPlays(*v, QStringLiteral("err.mp3")), 1);

        QVERIFY(v->click(QStringLiteral(".zt-next")));
        QTRY_COMPARE(question(*v), QStringLiteral("Kde se bydlí na horách?"));
        QVERIFY(answer(*v, 0));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(boxes(*v), QStringLiteral("P._CH"));
        const QString final = test::elementText(*v, QStringLiteral(".zt-final"));
        QVERIFY2(final.contains(QStringLiteral("Konec hry")), qPrintable(final));
        QVERIFY2(final.contains(QStringLiteral("Správně: 2 z 3")), qPrintable(final));
        QVERIFY2(final.contains(QStringLiteral("Tajenka: PA CH")), qPrintable(final));

        // A new game starts empty.
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Znovu\"]")));
        QTRY_COMPARE(boxes(*v), QStringLiteral(".._."));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 0Chyba: 0Otázka: 1/3"));
    }

    // Without on_the_fly the choice may change until "Hotovo", which judges
    // the question shown only, as in the other quizzes, and goes on to the
    // next open question; the word fills in at the end.
    void judgedAtTheEvaluation()
    {
        QByteArray config = secretquizSample();
        config.replace("on_the_fly=\"true\"", "on_the_fly=\"false\"");
        auto v = play(config);
        QVERIFY(v);
        QCOMPARE(counter(*v), QStringLiteral("Správně: 0Chyba: 0Otázka: 1/3"));
        QVERIFY(answer(*v, 0));
        QVERIFY(answer(*v, 1));
        QCOMPARE(boxes(*v), QStringLiteral(".._."));
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QTRY_COMPARE(question(*v), QStringLiteral("Čím se jezdí?"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 0Otázka: 2/3"));
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(boxes(*v), QStringLiteral(".._."));
        // Without an answer chosen "Hotovo" judges nothing and stays.
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QCOMPARE(question(*v), QStringLiteral("Čím se jezdí?"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 0Otázka: 2/3"));
        QVERIFY(answer(*v, 1));
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QTRY_COMPARE(question(*v), QStringLiteral("Kde se bydlí na horách?"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 1Otázka: 3/3"));
        QTRY_COMPARE(test::soundPlays(*v, QStringLiteral("err.mp3")), 1);
        QVERIFY(answer(*v, 0));
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(boxes(*v), QStringLiteral("P._CH"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 2Chyba: 1Otázka: 3/3"));
        QVERIFY(test::elementText(*v, QStringLiteral(".zt-final")).contains(QStringLiteral("Správně: 2 z 3")));
    }

    // Without use_ch the word's "CH" is two letters, the last without a question.
    void chWithoutUseCh()
    {
        QByteArray config = secretquizSample();
        config.replace("use_ch=\"true\"", "use_ch=\"false\"");
        auto v = play(config);
        QVERIFY(v);
        QCOMPARE(boxes(*v), QStringLiteral(".._.."));
        QVERIFY(v->click(QStringLiteral(".zt-next")));
        QVERIFY(v->click(QStringLiteral(".zt-next")));
        QTRY_COMPARE(question(*v), QStringLiteral("Kde se bydlí na horách?"));
        // Its letter is C: "Ch" is wrong, "c" right.
        QVERIFY(answer(*v, 1));
        QTRY_COMPARE(boxes(*v), QStringLiteral(".._C."));
    }

    // However many questions and answers a file holds, the page shows at most
    // 100 questions of at most 20 answers.
    void limits()
    {
        QByteArray many;
        QByteArray word;
        for (int q = 0; q < 150; ++q) {
            many += "<question>Q" + QByteArray::number(q);
            for (int a = 0; a < 30; ++a)
                many += "<answer char=\"x\">a</answer>";
            many += "</question>";
            word += 'x';
        }
        QByteArray config = secretquizSample();
        const int from = config.indexOf("<question>");
        const int to = config.lastIndexOf("</question>") + int(qstrlen("</question>"));
        config.replace(from, to - from, many);
        config.replace("\nPA CH\n", "\n" + word + "\n");
        auto v = play(config);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->count(QStringLiteral(".zt-answer")), 20);
        QCOMPARE(counter(*v), QStringLiteral("Správně: 0Chyba: 0Otázka: 1/100"));
        QCOMPARE(v->count(QStringLiteral(".zt-secret-box")), 150);
    }

    // The file the configurator writes, played to its end.
    void writtenQuizPlayedToTheEnd()
    {
        Tmpl14Config c;
        c.onTheFly = true;
        c.solLabel = QStringLiteral("Slovo:");
        for (const auto &spec : {std::make_pair(QStringLiteral("Kdo mňouká?"), QStringLiteral("K")),
                                 std::make_pair(QStringLiteral("Co roste v lese?"), QStringLiteral("Ó"))}) {
            auto *q = new Tmpl14QuestionData;
            q->text = spec.first;
            q->answers.append({true, spec.second, QStringLiteral("správně")});
            q->answers.append({false, QStringLiteral("z"), QStringLiteral("špatně")});
            c.questions.append(q);
        }
        auto v = play(buildTmpl14Xml(c, Tmpl14Writer::Dialog).toUtf8());
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(boxes(*v), QStringLiteral(".."));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-secret-label")), QStringLiteral("Slovo:"));
        QVERIFY(answer(*v, 0));
        QTRY_COMPARE(boxes(*v), QStringLiteral("K."));
        QVERIFY(v->click(QStringLiteral(".zt-next")));
        QTRY_COMPARE(question(*v), QStringLiteral("Co roste v lese?"));
        QVERIFY(answer(*v, 1));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(boxes(*v), QStringLiteral("K."));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 1Otázka: 2/2"));
        QVERIFY(test::elementText(*v, QStringLiteral(".zt-final")).contains(QStringLiteral("Tajenka: KÓ")));
    }
};

ZT_TEST_MAIN(TestSecretQuizPlayer)
#include "tst_secretquizplayer.moc"
