// The animated fill-in player in the real web engine, served by the real
// local server process from fixture exercise folders and played as a pupil
// plays it: the question's texts and gaps with their line breaks and
// formatting, the current gap's choices in the choices area (in centred rows,
// or at random places that do not overlap), their boxes, pictures and
// animations, the right and the wrong choice with the counter and the
// sounds, the keys, the title at the top edge, and a file written by the
// configurator's writer played to its end.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "templates/animfill/tmpl17config.h"
#include "templates/animfill/tmpl17model.h"

#include <QApplication>
#include <QFile>
#include <QRect>
#include <memory>

using namespace zt;
using zt::test::PlayerView;

namespace {

QByteArray animfillSample()
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl17_sample.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestAnimFillPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    std::unique_ptr<PlayerView> play(const QByteArray &config)
    {
        auto v = test::playExerciseFolder(m_folder, QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0')),
                                          QStringLiteral("tmpl17"), config);
        if (v) {
            v->view.setFocus();
            QApplication::setActiveWindow(&v->view);
        }
        return v;
    }
    static QString choice(int index) { return QStringLiteral(".zt-choice[data-choice=\"%1\"]").arg(index); }
    static QString gap(int index) { return QStringLiteral(".zt-gap[data-gap=\"%1\"]").arg(index); }
    static QString counter(PlayerView &v) { return test::elementText(v, QStringLiteral(".zt-counter")); }
    static QString choiceTexts(PlayerView &v)
    {
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-choice'),function(e){"
                                   "return e.getAttribute('aria-label');}).join('|')"))
            .toString();
    }
    // The choices' rectangles in the stage's pixels.
    static QList<QRect> boxes(PlayerView &v)
    {
        const QStringList parts = v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-choice'),function(e){"
                                                      "return [e.offsetLeft,e.offsetTop,e.offsetWidth,e.offsetHeight]"
                                                      ".join(',');}).join(' ')"))
                                      .toString()
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QList<QRect> out;
        for (const QString &p : parts) {
            const QStringList n = p.split(QLatin1Char(','));
            out << QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        }
        return out;
    }
    static QString style(PlayerView &v, const QString &selector, const QString &property)
    {
        return v.js(QStringLiteral("(function(){var e=document.querySelector(%1);return e?getComputedStyle(e)[%2]:null;})()")
                        .arg(test::scriptLiteral(selector), test::scriptLiteral(property)))
            .toString();
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::currentPlayerDocument(QStringLiteral("Animované doplňování"));
        QVERIFY(!m_folder.isEmpty());
    }

    // Texts and gaps alternately; "#" breaks the line, the codes format, a
    // line feed is a blank, the closing comment shows nothing; the title at
    // the top edge stands at 10.
    void question()
    {
        auto v = play(animfillSample());
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->count(QStringLiteral(".zt-gap")), 2);
        QCOMPARE(v->count(QStringLiteral(".zt-question br")), 1);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-question b")), QStringLiteral("kočka"));
        const QString text = test::elementText(*v, QStringLiteral(".zt-question"));
        QVERIFY2(text.startsWith(QStringLiteral("Pes ")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(".")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("znak")));
        QCOMPARE(style(*v, QStringLiteral(".zt-header"), QStringLiteral("top")), QStringLiteral("10px"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('%1').className").arg(gap(0))).toString().contains(
            QStringLiteral("zt-current")));
    }

    // The task below the title as shown, also when a large title reaches
    // past the task's fixed place (35 on the stage).
    void taskBelowTheTitle_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("the written size") << 24;
        QTest::newRow("a large title") << 48;
    }
    void taskBelowTheTitle()
    {
        QFETCH(int, size);
        QByteArray sample = animfillSample();
        sample.replace("size=\"24\" color=\"#000000\">Zvířata", "size=\"" + QByteArray::number(size)
                                                                    + "\" color=\"#000000\">Zvířata");
        auto v = play(sample);
        QVERIFY(v);
        const QStringList tops =
            v->js(QStringLiteral("(function(){var h=document.querySelector('.zt-header'),t=document.querySelector('.zt-todo');"
                                 "var r=document.createRange();r.selectNodeContents(h);"
                                 "var s=document.getElementById('zt-stage').getBoundingClientRect();"
                                 "var k=s.height/768;"
                                 "return [(r.getBoundingClientRect().bottom-s.top)/k,"
                                 "(t.getBoundingClientRect().top-s.top)/k].join(' ');})()"))
                .toString()
                .split(QLatin1Char(' '));
        QCOMPARE(tops.size(), 2);
        QVERIFY2(tops.at(1).toDouble() >= tops.at(0).toDouble(), qPrintable(tops.join(QLatin1String(" / "))));
    }

    // The current gap's choices only, in one row centred in the area, each
    // in its group's colours and font, oscillating as its animation says.
    void choicesInRows()
    {
        auto v = play(animfillSample());
        QVERIFY(v);
        QCOMPARE(choiceTexts(*v), QStringLiteral("mňouká|štěká|bzučí"));
        const QList<QRect> r = boxes(*v);
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].center().y(), r[1].center().y());
        QVERIFY(r[0].right() < r[1].left() && r[1].right() < r[2].left());
        const int leftMargin = r[0].left(), rightMargin = 800 - 1 - r[2].right();
        QVERIFY2(qAbs(leftMargin - rightMargin) <= 2, qPrintable(QStringLiteral("%1 %2").arg(leftMargin).arg(rightMargin)));
        QCOMPARE(style(*v, choice(1), QStringLiteral("backgroundColor")), QStringLiteral("rgb(255, 255, 64)"));
        QCOMPARE(style(*v, choice(1), QStringLiteral("color")), QStringLiteral("rgb(16, 32, 48)"));
        QCOMPARE(style(*v, choice(1), QStringLiteral("fontSize")), QStringLiteral("30px"));
        QVERIFY(style(*v, choice(1), QStringLiteral("borderTopLeftRadius")) != QStringLiteral("0px"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('%1').className").arg(choice(0))).toString().contains(
            QStringLiteral("zt-anim-1")));
    }

    // 1 to 7 animate, every other value keeps the choices still.
    void animations_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("2") << QByteArray("2") << "zt-h";
        QTest::newRow("3") << QByteArray("3") << "zt-v";
        QTest::newRow("6") << QByteArray("6") << "zt-z";
        QTest::newRow("7") << QByteArray("7") << "zt-r";
        QTest::newRow("8") << QByteArray("8") << "none";
        QTest::newRow("empty") << QByteArray("") << "none";
        QTest::newRow("word") << QByteArray("x") << "none";
    }
    void animations()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, name);
        QByteArray config = animfillSample();
        config.replace("animation=\"1\"", "animation=\"" + value + "\"");
        auto v = play(config);
        QVERIFY(v);
        QCOMPARE(style(*v, choice(0), QStringLiteral("webkitAnimationName")), name);
    }

    // With shuffle on, at random places inside the area that do not overlap.
    void shuffled()
    {
        QByteArray config = animfillSample();
        config.replace("shuffle=\"off\"", "shuffle=\"on\"");
        config.replace("<choice type=\"text\" value=\"bzučí\"/>",
                       "<choice type=\"text\" value=\"bzučí\"/><choice type=\"text\" value=\"kváká\"/>"
                       "<choice type=\"text\" value=\"bučí\"/><choice type=\"text\" value=\"bečí\"/>");
        for (int round = 0; round < 3; ++round) {
            auto v = play(config);
            QVERIFY(v);
            const QList<QRect> r = boxes(*v);
            QCOMPARE(r.size(), 6);
            for (int i = 0; i < r.size(); ++i) {
                QVERIFY(QRect(0, 0, 800, 360).contains(r[i]));
                for (int j = i + 1; j < r.size(); ++j)
                    QVERIFY2(!r[i].intersects(r[j]), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
            }
        }
    }

    // A wrong choice counts, sounds and shakes, and the gap stays empty; the
    // right one fills it, counts and sounds, and the next gap's choices come,
    // a picture among them; after the last gap "Konec hry".
    void playing()
    {
        auto v = play(animfillSample());
        QVERIFY(v);
        QCOMPARE(counter(*v), QStringLiteral("Skóre: 0Chyby: 0"));
        QVERIFY(v->click(choice(2)));
        QCOMPARE(counter(*v), QStringLiteral("Skóre: 0Chyby: 1"));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("bad_sound.mp3")), 1);
        QVERIFY(v->js(QStringLiteral("document.querySelector('%1').className").arg(choice(2))).toString().contains(
            QStringLiteral("zt-shake")));
        QCOMPARE(test::elementText(*v, gap(0)).trimmed(), QString());
        QTRY_VERIFY(!v->shown(choice(2)));

        QVERIFY(v->click(choice(1)));
        QCOMPARE(test::elementText(*v, gap(0)), QStringLiteral("štěká"));
        QCOMPARE(counter(*v), QStringLiteral("Skóre: 1Chyby: 1"));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("ok_sound.mp3")), 1);
        QCOMPARE(choiceTexts(*v), QStringLiteral("mňouká|píská"));
        QVERIFY(style(*v, choice(1), QStringLiteral("backgroundImage")).contains(QStringLiteral("kos.png")));
        QCOMPARE(style(*v, choice(0), QStringLiteral("backgroundColor")), QStringLiteral("rgb(64, 255, 64)"));
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));

        // From the keyboard: the focused choice taken with Enter.
        QVERIFY(test::tabTo(*v, QStringLiteral("mňouká")));
        v->key(Qt::Key_Return);
        QCOMPARE(test::elementText(*v, gap(1)), QStringLiteral("mňouká"));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QVERIFY(test::elementText(*v, QStringLiteral(".zt-final")).startsWith(QStringLiteral("Konec hry")));
        QCOMPARE(v->count(QStringLiteral(".zt-choice")), 0);
        // A new game starts over with empty gaps.
        QVERIFY(v->click(QStringLiteral("[aria-label=\"Znovu\"]")));
        QCOMPARE(counter(*v), QStringLiteral("Skóre: 0Chyby: 0"));
        QCOMPARE(test::elementText(*v, gap(0)).trimmed(), QString());
        QCOMPARE(v->count(QStringLiteral(".zt-choice")), 3);
    }

    // The writer's own file: the marked words' groups as the dialog writes them.
    void writtenFilePlaysToTheEnd()
    {
        QObject owner;
        QHash<int, Tmpl17Model *> groups;
        auto *first = new Tmpl17Model(&owner);
        first->appendRow(QStringLiteral("leze"), QString());
        first->appendRow(QStringLiteral("letí"), QString());
        first->animation = 5;
        groups.insert(1, first);
        auto *second = new Tmpl17Model(&owner);
        second->appendRow(QStringLiteral("zpívá"), QString());
        second->appendRow(QStringLiteral("plave"), QString());
        second->correctRow = 0;
        groups.insert(2, second);
        Tmpl17Config c;
        c.title = QStringLiteral("Co dělá?");
        c.questionContent = tmpl17QuestionContent(
            QStringLiteral("<html><body>Had <a href=\"1\"><span>leze</span></a> a pták <a href=\"2\"><span>zpívá</span></a>."
                           "</body></html>"),
            groups);
        auto v = play(buildTmpl17Xml(c).toUtf8());
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-header")), QStringLiteral("Co dělá?"));
        QCOMPARE(choiceTexts(*v), QStringLiteral("leze|letí"));
        QVERIFY(v->click(choice(1)));
        QCOMPARE(test::elementText(*v, gap(0)).trimmed(), QString());
        QVERIFY(v->click(choice(0)));
        QVERIFY(v->click(choice(0)));
        QCOMPARE(test::elementText(*v, gap(1)), QStringLiteral("zpívá"));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QVERIFY(test::elementText(*v, QStringLiteral(".zt-final")).contains(QStringLiteral("Konec hry")));
        QCOMPARE(counter(*v), QStringLiteral("Skóre: 2Chyby: 1"));
    }
};

ZT_TEST_MAIN(TestAnimFillPlayer)
#include "tst_animfillplayer.moc"
