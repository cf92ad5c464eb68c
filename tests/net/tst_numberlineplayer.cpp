// The number-line players in the real web engine, served by the real local
// server process from fixture exercise folders and played as a pupil plays
// them. Points and intervals: the axis with its marks, long marks and
// numbers, marking points and joining intervals (of one mark too) with the
// mouse and the keys, the zoom, the judging and a new game. With examples:
// the header widget, the example as text, the start number and the jumps
// with their arcs and pictures, the order of the examples and the final
// picture.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserversegment.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <memory>

using namespace zt;
using zt::test::PlayerView;

namespace {

QByteArray sample(const QString &name)
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The number line's sample (axis 0 to 20 by 2, the points 4 and 10) with the
// axis numbers and the solution rows replaced.
QByteArray numberLine(const QByteArray &from, const QByteArray &to, const QByteArray &step,
                      const QByteArray &rows = QByteArray())
{
    QByteArray config = sample(QStringLiteral("tmpl15_sample.xml"));
    config.replace("from=\"0\" to=\"20\" step=\"2\"", "from=\"" + from + "\" to=\"" + to + "\" step=\"" + step + "\"");
    if (!rows.isNull())
        config.replace("<point value=\"4\" />\n<point value=\"10\" />\n", rows);
    return config;
}

// The sample with examples with its axis and examples replaced.
QByteArray withExamples(const QByteArray &axis, const QByteArray &questions)
{
    QByteArray config = sample(QStringLiteral("tmpl20_sample.xml"));
    if (!axis.isEmpty())
        config.replace("start=\"0\" end=\"10\" step=\"1\" bigStep=\"5\" showNumbers=\"all\"", axis);
    if (!questions.isEmpty()) {
        const int from = config.indexOf("<questions ");
        const int to = config.indexOf("</questions>") + int(qstrlen("</questions>"));
        config.replace(from, to - from, questions);
    }
    return config;
}

QString tick(int value)
{
    return QStringLiteral(".zt-axis-tick[data-value=\"%1\"]").arg(value);
}

} // namespace

class TestNumberLinePlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    std::unique_ptr<PlayerView> play(const QString &tmpl, const QByteArray &config)
    {
        auto v = test::playExerciseFolder(m_folder, QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0')),
                                          tmpl, config);
        if (v) {
            v->view.setFocus();
            QApplication::setActiveWindow(&v->view);
        }
        return v;
    }

    static QString values(PlayerView &v, const QString &selector)
    {
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll(%1),function(e){"
                                   "return e.getAttribute('data-value');}).join(' ')")
                        .arg(test::scriptLiteral(selector)))
            .toString();
    }
    static QString pairs(PlayerView &v)
    {
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-pair'),function(e){"
                                   "return e.getAttribute('data-from')+'-'+e.getAttribute('data-to');}).sort().join(' ')"))
            .toString();
    }
    static QString verdict(PlayerView &v)
    {
        return v.shown(QStringLiteral(".zt-result")) ? test::elementText(v, QStringLiteral(".zt-result")) : QString();
    }
    static void drag(PlayerView &v, int from, int to)
    {
        QTest::mousePress(&v.view, Qt::LeftButton, Qt::NoModifier, v.centre(tick(from)));
        QTest::mouseMove(&v.view, v.centre(tick(to)));
        QTest::mouseRelease(&v.view, Qt::LeftButton, Qt::NoModifier, v.centre(tick(to)));
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::currentPlayerDocument(QStringLiteral("Číselné osy"));
        QVERIFY(!m_folder.isEmpty());
    }

    // The marks from the start upward by the step while not above the end,
    // evenly spaced; a step "0" reads as 1; every mark numbered while the
    // numbers fit, long marks every fifth; a minus as an en dash.
    void axis_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QByteArray>("step");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("longMarks");
        QTest::newRow("sample") << QByteArray("0") << QByteArray("20") << QByteArray("2")
                                << "0 2 4 6 8 10 12 14 16 18 20" << "0 10 20";
        QTest::newRow("step 0") << QByteArray("0") << QByteArray("6") << QByteArray("0") << "0 1 2 3 4 5 6" << "0 5";
        QTest::newRow("end between marks") << QByteArray("1") << QByteArray("8") << QByteArray("3") << "1 4 7"
                                           << "1";
        QTest::newRow("negative") << QByteArray("-10") << QByteArray("10") << QByteArray("5") << "-10 -5 0 5 10"
                                  << "-10";
    }
    void axis()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, step);
        QFETCH(QString, marks);
        QFETCH(QString, longMarks);
        auto v = play(QStringLiteral("tmpl15"), numberLine(from, to, step));
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-tick")), marks);
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-label")), marks);
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-tick.zt-axis-long")), longMarks);
        const QStringList list = marks.split(QLatin1Char(' '));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-axis-label")),
                 QString(list.first()).replace(QLatin1Char('-'), QChar(0x2013)));
        // Evenly spaced across the strip, which stands where the file says.
        const QVariantList xs = v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-axis-tick'),"
                                                     "function(e){return e.getBoundingClientRect().left;})"))
                                    .toList();
        QCOMPARE(xs.size(), list.size());
        const double gap = (xs.last().toDouble() - xs.first().toDouble()) / (xs.size() - 1);
        for (int i = 1; i < xs.size(); ++i)
            QVERIFY(qAbs(xs[i].toDouble() - xs[i - 1].toDouble() - gap) <= 1.5);
        const int x0 = v->centre(tick(list.first().toInt())).x(), xn = v->centre(tick(list.last().toInt())).x();
        QVERIFY(x0 >= 20 && xn <= 1020);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-axis').getBoundingClientRect().top-"
                                      "document.querySelector('.zt-stage').getBoundingClientRect().top"))
                     .toInt(),
                 110);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-todo b').textContent")).toString(),
                 QStringLiteral("sudá"));
        QVERIFY(!v->shown(QStringLiteral(".zt-result")));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-result-but")), QStringLiteral("Hotovo"));
    }

    // A click marks or unmarks a mark; "Hotovo" is right only for exactly the
    // solution's set, in any order; right locks the axis until a new game.
    void points()
    {
        auto v = play(QStringLiteral("tmpl15"), sample(QStringLiteral("tmpl15_sample.xml")));
        QVERIFY(v);
        QVERIFY(v->click(tick(4)));
        QVERIFY(v->click(tick(12)));
        QCOMPARE(values(*v, QStringLiteral(".zt-point")), QStringLiteral("4 12"));
        QVERIFY(v->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*v), QStringLiteral("Špatně, zkus to znovu."));
        QTRY_COMPARE(test::soundPlays(*v, QStringLiteral("err.mp3")), 1);
        // A change hides the verdict.
        QVERIFY(v->click(tick(12)));
        QCOMPARE(verdict(*v), QString());
        QCOMPARE(values(*v, QStringLiteral(".zt-point")), QStringLiteral("4"));
        QVERIFY(v->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*v), QStringLiteral("Špatně, zkus to znovu."));
        QVERIFY(v->click(tick(10)));
        QVERIFY(v->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*v), QStringLiteral("Správně!"));
        QTRY_COMPARE(test::soundPlays(*v, QStringLiteral("ok.mp3")), 1);
        QVERIFY(v->click(tick(6)));
        QCOMPARE(values(*v, QStringLiteral(".zt-point")), QStringLiteral("4 10"));
        QCOMPARE(verdict(*v), QStringLiteral("Správně!"));
        // A new game: nothing marked, no verdict, the axis takes clicks again.
        QVERIFY(v->click(QStringLiteral("[aria-label=\"Znovu\"]")));
        QCOMPARE(values(*v, QStringLiteral(".zt-point")), QString());
        QCOMPARE(verdict(*v), QString());
        QVERIFY(v->click(tick(10)));
        QVERIFY(v->click(tick(4)));
        QVERIFY(v->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*v), QStringLiteral("Správně!"));
        // An empty solution is met by marking nothing.
        auto w = play(QStringLiteral("tmpl15"), numberLine("0", "20", "2", QByteArray("")));
        QVERIFY(w);
        QVERIFY(w->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*w), QStringLiteral("Správně!"));
    }

    // An interval exercise (any interval in the solution): a drag from one
    // mark to another joins them, either way round; a click on a joined pair
    // removes it; right only for exactly the listed pairs.
    void intervals()
    {
        auto v = play(QStringLiteral("tmpl15"),
                      numberLine("0", "20", "2", "<interval from=\"2\" to=\"6\" />\n<point value=\"8\" />\n"
                                                 "<interval from=\"10\" to=\"14\" />\n"));
        QVERIFY(v);
        drag(*v, 2, 6);
        QCOMPARE(pairs(*v), QStringLiteral("2-6"));
        drag(*v, 14, 10);
        QCOMPARE(pairs(*v), QStringLiteral("10-14 2-6"));
        // A click on a mark only starts a pair: nothing joined, nothing
        // marked; a drag then joins its own marks and drops the start.
        QVERIFY(v->click(tick(8)));
        QCOMPARE(values(*v, QStringLiteral(".zt-anchor")), QStringLiteral("8"));
        QCOMPARE(pairs(*v), QStringLiteral("10-14 2-6"));
        QCOMPARE(v->count(QStringLiteral(".zt-point")), 0);
        drag(*v, 0, 4);
        QCOMPARE(pairs(*v), QStringLiteral("0-4 10-14 2-6"));
        QCOMPARE(v->count(QStringLiteral(".zt-anchor")), 0);
        QVERIFY(v->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*v), QStringLiteral("Špatně, zkus to znovu."));
        QVERIFY(v->click(QStringLiteral(".zt-pair[data-from=\"0\"]")));
        QCOMPARE(pairs(*v), QStringLiteral("10-14 2-6"));
        QVERIFY(v->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*v), QStringLiteral("Správně!"));
        // The same marks joined the other way (2-14, 6-10) are wrong.
        QVERIFY(v->click(QStringLiteral("[aria-label=\"Znovu\"]")));
        QCOMPARE(pairs(*v), QString());
        drag(*v, 2, 14);
        drag(*v, 6, 10);
        QVERIFY(v->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*v), QStringLiteral("Špatně, zkus to znovu."));
    }

    // An interval of one mark (from = to): a click on a mark starts a pair,
    // a click on the same mark again joins it to itself (Space twice alike),
    // a click on another mark joins the two; judged and removed as any pair.
    void oneMarkInterval()
    {
        const QByteArray rows("<interval from=\"8\" to=\"8\" />\n<interval from=\"2\" to=\"6\" />\n");
        auto v = play(QStringLiteral("tmpl15"), numberLine("0", "20", "2", rows));
        QVERIFY(v);
        QVERIFY(v->click(tick(8)));
        QCOMPARE(pairs(*v), QString());
        QVERIFY(v->click(tick(8)));
        QCOMPARE(pairs(*v), QStringLiteral("8-8"));
        QCOMPARE(v->count(QStringLiteral(".zt-anchor")), 0);
        QVERIFY(v->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*v), QStringLiteral("Špatně, zkus to znovu."));
        QVERIFY(v->click(tick(6)));
        QVERIFY(v->click(tick(2)));
        QCOMPARE(pairs(*v), QStringLiteral("2-6 8-8"));
        QVERIFY(v->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*v), QStringLiteral("Správně!"));

        auto w = play(QStringLiteral("tmpl15"), numberLine("0", "20", "2", rows));
        QVERIFY(w);
        QVERIFY(test::tabTo(*w, QStringLiteral("Číselná osa")));
        for (int i = 0; i < 4; ++i)
            w->key(Qt::Key_Right);
        w->key(Qt::Key_Space);
        w->key(Qt::Key_Space);
        QCOMPARE(pairs(*w), QStringLiteral("8-8"));
        drag(*w, 2, 6);
        QVERIFY(w->click(QStringLiteral(".zt-pair[data-from=\"8\"]")));
        QCOMPARE(pairs(*w), QStringLiteral("2-6"));
        QVERIFY(w->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*w), QStringLiteral("Špatně, zkus to znovu."));
    }

    // Left and Right move along the marks (not past the ends), Space marks
    // and unmarks; in an interval exercise Space starts a pair and joins it.
    void keyboard()
    {
        auto v = play(QStringLiteral("tmpl15"), sample(QStringLiteral("tmpl15_sample.xml")));
        QVERIFY(v);
        QVERIFY(test::tabTo(*v, QStringLiteral("Číselná osa")));
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-cursor")), QStringLiteral("0"));
        v->key(Qt::Key_Left);
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-cursor")), QStringLiteral("0"));
        v->key(Qt::Key_Right);
        v->key(Qt::Key_Right);
        v->key(Qt::Key_Space);
        for (int i = 0; i < 3; ++i)
            v->key(Qt::Key_Right);
        v->key(Qt::Key_Space);
        QCOMPARE(values(*v, QStringLiteral(".zt-point")), QStringLiteral("4 10"));
        v->key(Qt::Key_Space);
        v->key(Qt::Key_Space);
        QCOMPARE(values(*v, QStringLiteral(".zt-point")), QStringLiteral("4 10"));
        for (int i = 0; i < 12; ++i)
            v->key(Qt::Key_Right);
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-cursor")), QStringLiteral("20"));
        QVERIFY(test::tabTo(*v, QStringLiteral("Hotovo")));
        v->key(Qt::Key_Return);
        QCOMPARE(verdict(*v), QStringLiteral("Správně!"));

        auto w = play(QStringLiteral("tmpl15"), numberLine("0", "20", "2", "<interval from=\"2\" to=\"6\" />\n"));
        QVERIFY(w);
        QVERIFY(test::tabTo(*w, QStringLiteral("Číselná osa")));
        w->key(Qt::Key_Right);
        w->key(Qt::Key_Space);
        QCOMPARE(values(*w, QStringLiteral(".zt-anchor")), QStringLiteral("2"));
        w->key(Qt::Key_Right);
        w->key(Qt::Key_Right);
        w->key(Qt::Key_Space);
        QCOMPARE(pairs(*w), QStringLiteral("2-6"));
        QCOMPARE(w->count(QStringLiteral(".zt-anchor")), 0);
        QVERIFY(w->click(QStringLiteral(".zt-result-but")));
        QCOMPARE(verdict(*w), QStringLiteral("Správně!"));
    }

    // On a long axis only every fifth mark is numbered; zooming in shows
    // fewer marks further apart around the cursor, at last every one
    // numbered, and zooming out the whole axis again; marks stay marked.
    void zoom()
    {
        auto v = play(QStringLiteral("tmpl15"), numberLine("0", "100", "1", "<point value=\"50\" />\n"));
        QVERIFY(v);
        QCOMPARE(v->count(QStringLiteral(".zt-axis-tick")), 101);
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-label")).split(QLatin1Char(' ')).size(), 21);
        QVERIFY(v->click(tick(50)));
        QCOMPARE(values(*v, QStringLiteral(".zt-point")), QStringLiteral("50"));
        int ticks = 101;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(v->click(QStringLiteral(".zt-zoom-in")));
            const int now = v->count(QStringLiteral(".zt-axis-tick"));
            QVERIFY2(now < ticks, qPrintable(QString::number(now)));
            ticks = now;
        }
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-label")), values(*v, QStringLiteral(".zt-axis-tick")));
        QVERIFY(values(*v, QStringLiteral(".zt-axis-tick")).split(QLatin1Char(' ')).contains(QStringLiteral("50")));
        QCOMPARE(values(*v, QStringLiteral(".zt-point")), QStringLiteral("50"));
        QVERIFY(v->click(tick(52)));
        // The keys carry the zoomed axis along past its edge.
        QTRY_COMPARE(v->focused(), QStringLiteral("Číselná osa"));
        for (int i = 0; i < 10; ++i)
            v->key(Qt::Key_Right);
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-cursor")), QStringLiteral("62"));
        QVERIFY(values(*v, QStringLiteral(".zt-axis-tick")).split(QLatin1Char(' ')).contains(QStringLiteral("62")));
        QVERIFY(v->count(QStringLiteral(".zt-axis-tick")) < 20);
        for (int i = 0; i < 3; ++i)
            QVERIFY(v->click(QStringLiteral(".zt-zoom-out")));
        QCOMPARE(v->count(QStringLiteral(".zt-axis-tick")), 101);
        QCOMPARE(values(*v, QStringLiteral(".zt-point")), QStringLiteral("50 52"));
        QVERIFY(v->click(QStringLiteral(".zt-zoom-out")));
        QCOMPARE(v->count(QStringLiteral(".zt-axis-tick")), 101);
    }

    // ---- with examples ----------------------------------------------------

    // The header widget's lines in their own font, size and colour, its
    // sound behind an icon; the title and task as plain text; the example
    // with an en dash; the axis numbers in the file's font at its pixel size.
    void examplesScreen()
    {
        auto v = play(QStringLiteral("tmpl20"), sample(QStringLiteral("tmpl20_sample.xml")));
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-hw-header")), QStringLiteral("Skoky po ose & <b>počty</b>"));
        QCOMPARE(v->js(QStringLiteral("(function(){var s=getComputedStyle(document.querySelector('.zt-hw-header'));"
                                      "return [s.fontSize,s.color];})()"))
                     .toList(),
                 (QVariantList{QStringLiteral("32px"), QStringLiteral("rgb(18, 52, 86)")}));
        QCOMPARE(v->count(QStringLiteral(".zt-hw-header .zt-hw-sound")), 0);
        QVERIFY(v->click(QStringLiteral(".zt-hw-todo .zt-hw-sound")));
        QTRY_COMPARE(test::soundPlays(*v, QStringLiteral("hint.mp3")), 1);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-n20-header")), QStringLiteral("Sčítání [b]a[/b] odčítání"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-n20-todo")),
                 QStringLiteral("Označ první číslo a pak, kam doskočíš.#Hodně štěstí"));
        QCOMPARE(v->count(QStringLiteral(".zt-n20-top b, .zt-n20-top br, .zt-header, .zt-todo")), 0);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-n20-example")), QStringLiteral("3 + 5 \u2013 2"));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-n20-example')).fontFamily"))
                     .toString()
                     .section(QLatin1Char(','), 0, 0),
                 QStringLiteral("'Liberation Serif'"));
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-tick")), QStringLiteral("0 1 2 3 4 5 6 7 8 9 10"));
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-tick.zt-axis-long")), QStringLiteral("0 5 10"));
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-label")), QStringLiteral("0 1 2 3 4 5 6 7 8 9 10"));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-axis-label')).fontSize"))
                     .toString(),
                 QStringLiteral("16px"));
        QVERIFY(!v->shown(QStringLiteral(".zt-n20-right")));
        QVERIFY(!v->shown(QStringLiteral(".zt-n20-final")));
    }

    // Which marks carry their number.
    void labels_data()
    {
        QTest::addColumn<QByteArray>("showNumbers");
        QTest::addColumn<QString>("labelled");
        QTest::newRow("none") << QByteArray("none") << "";
        QTest::newRow("all") << QByteArray("all") << "0 2 4 6 8 10 12";
        QTest::newRow("big") << QByteArray("big") << "0 6 12";
        QTest::newRow("ends") << QByteArray("ends") << "0 12";
        QTest::newRow("a number") << QByteArray("8") << "8";
        QTest::newRow("a number between marks") << QByteArray("7") << "";
        QTest::newRow("other case") << QByteArray("All") << "";
    }
    void labels()
    {
        QFETCH(QByteArray, showNumbers);
        QFETCH(QString, labelled);
        auto v = play(QStringLiteral("tmpl20"),
                      withExamples("start=\"0\" end=\"13\" step=\"2\" bigStep=\"3\" showNumbers=\"" + showNumbers + "\"",
                                   QByteArray()));
        QVERIFY(v);
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-tick")), QStringLiteral("0 2 4 6 8 10 12"));
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-tick.zt-axis-long")), QStringLiteral("0 6 12"));
        QCOMPARE(values(*v, QStringLiteral(".zt-axis-label")), labelled);
    }

    // The start number first, then the landing point of each jump: a right
    // mark draws the jump's arc and shows the right picture for three
    // seconds, a wrong one the wrong picture and waits. The next example
    // follows; after the last the final picture, whose click starts again.
    void jumps()
    {
        const QString name = QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0'));
        const QString dir = m_folder + QStringLiteral("/swf/user_swf/") + name + QLatin1Char('/');
        for (const char *picture : {"right.png", "wrong.png", "final.png"})
            QVERIFY(test::writeFixturePicture(dir + QLatin1String(picture), Qt::darkGreen));
        auto v = test::playExerciseFolder(m_folder, name, QStringLiteral("tmpl20"),
                                          sample(QStringLiteral("tmpl20_sample.xml")));
        QVERIFY(v);
        QVERIFY(v->click(tick(3)));
        QCOMPARE(values(*v, QStringLiteral(".zt-start")), QStringLiteral("3"));
        QVERIFY(v->shown(QStringLiteral(".zt-n20-right")));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-n20-right').style.backgroundImage"))
                    .toString()
                    .contains(name + QStringLiteral("/right.png")));
        QVERIFY(v->click(tick(7)));
        QVERIFY(v->shown(QStringLiteral(".zt-n20-wrong")));
        QVERIFY(!v->shown(QStringLiteral(".zt-n20-right")));
        QCOMPARE(v->count(QStringLiteral(".zt-arc")), 0);
        QVERIFY(v->click(tick(8)));
        QVERIFY(v->shown(QStringLiteral(".zt-n20-right")));
        QVERIFY(!v->shown(QStringLiteral(".zt-n20-wrong")));
        QVERIFY(v->click(tick(6)));
        QCOMPARE(v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-arc'),function(e){"
                                      "return e.getAttribute('data-from')+'>'+e.getAttribute('data-to')+"
                                      "(e.className.indexOf('zt-back')>=0?'<':'');}).join(' ')"))
                     .toString(),
                 QStringLiteral("3>8 8>6<"));
        // The arc of 3 > 8 spans the marks it joins.
        QCOMPARE(v->js(QStringLiteral("Math.round(document.querySelector('.zt-arc').getBoundingClientRect().width)"))
                     .toInt(),
                 v->centre(tick(8)).x() - v->centre(tick(3)).x());
        // Marks while the example ends count for nothing.
        QVERIFY(v->click(tick(4)));
        QTRY_COMPARE(test::elementText(*v, QStringLiteral(".zt-n20-example")), QStringLiteral("4 + 2"));
        QCOMPARE(v->count(QStringLiteral(".zt-arc, .zt-start")), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!v->shown(QStringLiteral(".zt-n20-right")), 6000);
        QVERIFY(v->click(tick(4)));
        QVERIFY(v->click(tick(6)));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-n20-final")));
        QVERIFY(!v->shown(QStringLiteral(".zt-n20-right")));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-n20-example")),
                 QStringLiteral("Všechny příklady jsou vyřešené."));
        QCOMPARE(v->js(QStringLiteral("[ZtNumberLineExamples.right,ZtNumberLineExamples.wrong].join(' ')")).toString(),
                 QStringLiteral("5 1"));
        QVERIFY(v->click(QStringLiteral(".zt-n20-final")));
        QVERIFY(!v->shown(QStringLiteral(".zt-n20-final")));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-n20-example")), QStringLiteral("3 + 5 \u2013 2"));
        QCOMPARE(v->count(QStringLiteral(".zt-start")), 0);
    }

    // Left and Right move along the marks, Space marks.
    void examplesKeyboard()
    {
        auto v = play(QStringLiteral("tmpl20"), sample(QStringLiteral("tmpl20_sample.xml")));
        QVERIFY(v);
        QVERIFY(test::tabTo(*v, QStringLiteral("Číselná osa")));
        for (int i = 0; i < 4; ++i)
            v->key(Qt::Key_Right);
        v->key(Qt::Key_Left);
        v->key(Qt::Key_Space);
        QCOMPARE(values(*v, QStringLiteral(".zt-start")), QStringLiteral("3"));
        for (int i = 0; i < 5; ++i)
            v->key(Qt::Key_Right);
        v->key(Qt::Key_Space);
        QCOMPARE(values(*v, QStringLiteral(".zt-landing")), QStringLiteral("8"));
    }

    // "random" shuffles, "keep_first" keeps the first example first; an
    // example with a term that is no number, or whose points leave the
    // axis marks, is not asked; without any the pupil is told so.
    void examplesOrder()
    {
        QByteArray list;
        for (int i = 0; i < 8; ++i)
            list += "<question>\n<item>" + QByteArray::number(i) + "</item>\n</question>\n";
        const QByteArray bad = "<question>\n<item>3</item>\n<item>-</item>\n</question>\n"
                               "<question>\n<item>3</item>\n<item>9</item>\n</question>\n"
                               "<question>\n</question>\n";
        const auto order = [](PlayerView &v) {
            return v.js(QStringLiteral("ZtNumberLineExamples.order.join(' ')")).toString();
        };
        auto v = play(QStringLiteral("tmpl20"),
                      withExamples(QByteArray(), "<questions random=\"false\" keep_first=\"true\" finalImage=\"\">\n"
                                                     + bad + list + "</questions>"));
        QVERIFY(v);
        QCOMPARE(order(*v), QStringLiteral("0 1 2 3 4 5 6 7"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-n20-example")), QStringLiteral("0"));
        for (int round = 0; round < 3; ++round) {
            auto w = play(QStringLiteral("tmpl20"),
                          withExamples(QByteArray(), "<questions random=\"true\" keep_first=\"true\" finalImage=\"\">\n"
                                                         + list + "</questions>"));
            QVERIFY(w);
            const QStringList got = order(*w).split(QLatin1Char(' '));
            QCOMPARE(got.first(), QStringLiteral("0"));
            QStringList sorted = got;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted.join(QLatin1Char(' ')), QStringLiteral("0 1 2 3 4 5 6 7"));
        }
        auto none = play(QStringLiteral("tmpl20"),
                         withExamples(QByteArray(), "<questions random=\"false\" keep_first=\"false\" finalImage=\"\">\n"
                                                        + bad + "</questions>"));
        QVERIFY(none);
        QCOMPARE(test::elementText(*none, QStringLiteral(".zt-n20-example")),
                 QStringLiteral("Na této ose není žádný příklad k řešení."));
        QVERIFY(none->click(tick(3)));
        QCOMPARE(none->count(QStringLiteral(".zt-start")), 0);
    }
};

QTEST_MAIN(TestNumberLinePlayer)
#include "tst_numberlineplayer.moc"
