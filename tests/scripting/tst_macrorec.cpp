// The macro recorder: the number form and the script skeleton against worked
// texts, the stroke lines (highlighter, eraser, cursor, stroke scale), the aid
// check on a real page scene (aids already there, a drag recorded at every
// check, hiding), lengths that replay to the recorded aids on a page with the
// display scale 2, and what a stop stores or reports.

#include "common/tables/toolid.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "scene/aids/compass.h"
#include "scene/aids/marker.h"
#include "scene/aids/ruler.h"
#include "scene/aids/trigruler.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "scripting/macro/macrorec.h"
#include "scripting/macro/macrorechost.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenefixture.h"
#include "scripting/scriptfunc.h"
#include "support/recordingscenehost.h"
#include "support/recordingscripthost.h"
#include "support/testenv.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace zt;
using zt::test::TestEnv;

namespace {

class MacroRecorderHost : public MacroRecHost {
public:
    ScrivoScene *scene = nullptr;
    int tool = 0;
    double pageScale = 1;
    int nextId = 41;
    QString why;
    QString blocker;
    QStringList stored;
    QStringList failures;

    ScrivoScene *macroScene() override { return scene; }
    int macroTool() override { return tool; }
    double macroPageScale() override { return pageScale; }
    QString macroStoreBlocker() override { return blocker; }
    int storeMacroScript(const QString &script, QString *reason) override
    {
        if (!why.isEmpty()) {
            *reason = why;
            return -1;
        }
        stored << script;
        return nextId++;
    }
    void reportMacroFailure(const QString &text) override { failures << text; }
};

// The numbers of every call of the function in the script, call by call.
QList<QList<double>> macrorecCalls(const QString &script, const QString &function)
{
    QList<QList<double>> calls;
    const QRegularExpression call(QStringLiteral("q\\.") + function + QStringLiteral("\\(([^)]*)\\);"));
    for (auto it = call.globalMatch(script); it.hasNext();) {
        QList<double> numbers;
        for (const QString &part : it.next().captured(1).split(QStringLiteral(", ")))
            numbers << part.toDouble();
        calls << numbers;
    }
    return calls;
}

} // namespace

class TestMacroRec : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    std::unique_ptr<ScrivoView> m_view;
    MacroRecorderHost m_host;

    // n ticks of the recorder, as its timer would give them.
    static void ticks(MacroRec &rec, int n)
    {
        for (int i = 0; i < n; ++i)
            rec.tick();
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        prefs().load();
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("macro")) + QStringLiteral("/m.zt"),
                                   DocumentRecord()));
        setCurrentDocument(m_doc.get());
        m_view.reset(new ScrivoView);
        m_host = MacroRecorderHost();
    }
    void cleanup()
    {
        m_view.reset();
        setCurrentDocument(nullptr);
        m_doc.reset();
    }

    void numberForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 300.0 << "300";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("seven digits") << 1234567.0 << "1.23457e+06";
        QTest::newRow("negative") << -0.25 << "-0.25";
        QTest::newRow("small") << 0.0000001 << "1e-07";
        QTest::newRow("rounded") << 100.1234567 << "100.123";
        QTest::newRow("not a number") << std::nan("") << "0";
        QTest::newRow("infinite") << HUGE_VAL << "0";
    }
    void numberForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(macroNumber(value), text);
    }

    void scriptSkeleton()
    {
        MacroEvents one;
        one.add(250, QStringLiteral("A;\n"));
        one.add(250, QStringLiteral("B;\n"));
        // One moment: one function, the later text first, no timeout.
        QCOMPARE(one.script(false, 0), QStringLiteral("time_0();\n\nfunction time_0()\n{\nB;\nA;\n}\n\n"));

        MacroEvents three;
        three.add(150, QStringLiteral("a;\n"));
        three.add(400, QStringLiteral("c;\n"));
        three.add(250, QStringLiteral("b;\n"));
        const QString expected = QStringLiteral("time_0();\n\n"
                                                "function time_0()\n{\na;\nsetTimeout(time_100, 100);\n}\n\n"
                                                "function time_100()\n{\nb;\nsetTimeout(time_250, 150);\n}\n\n"
                                                "function time_250()\n{\nc;\n}\n\n");
        QCOMPARE(three.script(false, 3), expected);
        // A recorded tool change puts the selection tool back at the end, unless it is the last tool.
        QCOMPARE(three.script(true, 3), QString(expected).replace(QStringLiteral("c;\n}"),
                                                                   QStringLiteral("c;\nq.setCursor(0);\n}")));
        QCOMPARE(three.script(true, 0), expected);
        QCOMPARE(MacroEvents().script(true, 3), QString());
    }

    void sameValue_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << 412.5 << 412.5 << true;
        QTest::newRow("rounding noise") << 412.5 << 412.5 * (1 + 1e-14) << true;
        QTest::newRow("moved a little") << 412.5 << 412.501 << false;
        QTest::newRow("zero and tiny") << 0.0 << 1e-13 << true;
        QTest::newRow("zero and small") << 0.0 << 1e-9 << false;
    }
    void sameValue()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, same);
        QCOMPARE(macroSameValue(a, b), same);
        MacroAidState before;
        before.present = true;
        before.x = a;
        MacroAidState now = before;
        now.x = b;
        QCOMPARE(macroAidChanged(before, now), !same);
    }

    void strokeLines()
    {
        FreeHandMoveRecord pen{10, 20, 15, 18, QColor(255, 0, 0), 3};
        FreeHandMoveRecord dot{30, 40, 30, 40, QColor(0, 0, 255, 128), 4.5};
        FreeHandMoveRecord marker{1, 2, 3, 4, QColor(255, 255, 0, 112), 12};
        FreeHandMoveRecord eraser{5, 6, 7, 9, QColor(), 12.5};
        QCOMPARE(macroStrokeLines({pen, dot}, false, false, 1),
                 QStringLiteral("q.drawFreeHand(10, 20, 5, -2, \"#ffff0000\", 3);\n"
                                "q.drawFreeHand(30, 40, 0, 0, \"#800000ff\", 5);\n"));
        // The highlighter's flag only while its tool is selected.
        QCOMPARE(macroStrokeLines({marker}, true, false, 1),
                 QStringLiteral("q.drawFreeHand(1, 2, 2, 2, \"#70ffff00\", 12, true);\n"));
        QCOMPARE(macroStrokeLines({marker}, false, false, 1),
                 QStringLiteral("q.drawFreeHand(1, 2, 2, 2, \"#70ffff00\", 12);\n"));
        QCOMPARE(macroStrokeLines({pen}, true, false, 1).contains(QStringLiteral("true")), false);
        // Erasing, and the cursor at the end of the last segment.
        QCOMPARE(macroStrokeLines({pen, eraser}, false, true, 1),
                 QStringLiteral("q.drawFreeHand(10, 20, 5, -2, \"#ffff0000\", 3);\n"
                                "q.eraseFreeHand(5, 6, 2, 3, 12.5);\n"
                                "q.setCursorPos(7, 9);\n"));
        // Widths drawn at stroke scale 2 replay at scale 1.
        FreeHandMoveRecord zoomed{0, 0, 8, 0, QColor(0, 0, 0), 6};
        QCOMPARE(macroStrokeLines({zoomed}, false, false, 2), QStringLiteral("q.drawFreeHand(0, 0, 8, 0, \"#ff000000\", 3);\n"));
        QCOMPARE(macroStrokeLines({}, false, true, 1), QString());
    }

    // Aids already on the board count from their first change; a drag records
    // the ruler at every check; hiding records the hide line.
    void aidChecks()
    {
        ScrivoScene scene(m_view.get(), 1200, 900);
        m_host.scene = &scene;
        scene.showMarkerAt(50, 60, 0, 400);
        MacroRec rec(nullptr, false, &m_host);
        rec.start();
        QVERIFY(rec.isRecording());
        QCOMPARE(rec.timer()->interval(), 50);
        ticks(rec, 4);
        QVERIFY(rec.events().isEmpty());

        scene.showRulerAt(100, 200, 0, 1.0f, 500);
        ticks(rec, 1);
        QVERIFY(rec.events().isEmpty()); // odd tick: no check
        ticks(rec, 1);
        QCOMPARE(rec.events().events().value(300), QStringList{QStringLiteral("q.showRuler(100, 200, 0, 1, 500);\n")});
        // A drag of one second: one line at each check, 100 ms apart.
        for (int step = 1; step <= 10; ++step) {
            scene.ruler->moveBy(3, 1);
            ticks(rec, 2);
        }
        QList<qint64> times;
        for (auto it = rec.events().events().constBegin(); it != rec.events().events().constEnd(); ++it)
            if (it.value().join(QString()).contains(QStringLiteral("q.showRuler(")))
                times << it.key();
        QCOMPARE(times.size(), 11);
        for (int i = 1; i < times.size(); ++i)
            QCOMPARE(times[i] - times[i - 1], qint64(100));
        QVERIFY(rec.events().events().value(1300).first().startsWith(QStringLiteral("q.showRuler(130, 210, 0, 1, ")));

        // The marker turned, then hidden; the compass shown in the same moment.
        scene.marker->setRotation(-30);
        scene.removeItem(scene.marker);
        scene.showCompassAt(600, 500, 0, 10);
        ticks(rec, 2);
        const QStringList at1400 = rec.events().events().value(1400);
        QCOMPARE(at1400.size(), 2);
        QCOMPARE(at1400.at(1), QStringLiteral("q.hideMarker();\n"));
        QVERIFY(at1400.at(0).startsWith(QStringLiteral("q.showCompass(600, 500, ")));
        QCOMPARE(macrorecCalls(at1400.at(0), QStringLiteral("showCompass")).value(0).value(3), 10.0);

        QTimer::singleShot(0, [] {});
        const int id = rec.stop();
        QVERIFY(!rec.isRecording());
        QCOMPARE(id, 41);
        QCOMPARE(m_host.stored.size(), 1);
        const QString script = m_host.stored.first();
        QVERIFY(script.startsWith(QStringLiteral("time_0();\n\nfunction time_0()\n{\nq.showRuler(100, 200, 0, 1, 500);\n"
                                                 "setTimeout(time_100, 100);\n}\n\n")));
        QVERIFY(!script.contains(QStringLiteral("setCursor")));
        // A stopped recorder stays stopped.
        QCOMPARE(rec.stop(), -1);
        QCOMPARE(m_host.stored.size(), 1);
    }

    // On a page 1600 wide the aids are drawn at twice their size; the lines
    // hold their lengths before that scale, and the compass radius in tenths
    // of page units at the page's scale: replayed, the aids are as recorded.
    void replayMatchesTheRecording()
    {
        ScrivoScene scene(m_view.get(), 1600, 1000);
        m_host.scene = &scene;
        MacroRec rec(nullptr, false, &m_host);
        rec.start();
        scene.showRulerAt(300, 240, 25, 0.5f, 520);
        scene.showMarkerAt(120, 700, -10, 300);
        scene.showTrigRulerAt(900, 300, 90, 2.0f);
        scene.showCompassAt(800, 600, 40, 13);
        QPointF tip;
        double angle = 0, radius = 0;
        scene.compass->geometry(&tip, &angle, &radius, nullptr);
        ticks(rec, 2);
        const QString lines = rec.events().events().value(100).join(QString());
        const QList<double> ruler = macrorecCalls(lines, QStringLiteral("showRuler")).value(0);
        QCOMPARE(ruler, (QList<double>{300, 240, 25, 0.5, 520}));
        QCOMPARE(macrorecCalls(lines, QStringLiteral("showMarker")).value(0), (QList<double>{120, 700, -10, 300}));
        QCOMPARE(macrorecCalls(lines, QStringLiteral("showTrigRuler")).value(0), (QList<double>{900, 300, 90, 2}));
        const QList<double> compass = macrorecCalls(lines, QStringLiteral("showCompass")).value(0);
        QCOMPARE(compass.mid(0, 2), (QList<double>{800, 600}));
        QVERIFY2(qAbs(compass.value(3) - radius / 10) < 1e-3 && qAbs(compass.value(3) - 13) < 1e-3, qPrintable(lines));
        // At the page scale 2 the radius is written in its tenths of page units.
        QVERIFY(qAbs(captureAids(&scene, 2).aids[MacroCompass].length - radius / 20) < 1e-9);

        // The replay: the page script's calls on a fresh scene of the same page.
        ScrivoScene replay(m_view.get(), 1600, 1000);
        replay.showRulerAt(int(ruler[0]), int(ruler[1]), int(ruler[2]), float(ruler[3]), int(ruler[4]));
        QCOMPARE(replay.ruler->scaledLength(), scene.ruler->scaledLength());
        QCOMPARE(replay.ruler->unitScale(), 0.5);
        QCOMPARE(replay.ruler->mapToScene(replay.ruler->transformOriginPoint()), QPointF(300, 240));
        QCOMPARE(replay.ruler->rotation(), scene.ruler->rotation());
        replay.showCompassAt(int(compass[0]), int(compass[1]), int(compass[2]), int(compass[3]));
        QPointF replayedTip;
        double replayedAngle = 0, replayedRadius = 0;
        replay.compass->geometry(&replayedTip, &replayedAngle, &replayedRadius, nullptr);
        QVERIFY(QLineF(replayedTip, tip).length() < 1e-6);
        QVERIFY2(qAbs(replayedRadius - radius) < 1e-6, qPrintable(QString::number(replayedRadius)));
        QVERIFY2(qAbs(std::remainder(replayedAngle - angle, 360)) < 1e-6, qPrintable(QString::number(replayedAngle)));
        rec.stop();
    }

    void stopsThatStoreNothing()
    {
        ScrivoScene scene(m_view.get(), 1200, 900);
        m_host.scene = &scene;
        {
            // Nothing seen: an item with an empty script, nothing to tell.
            MacroRec rec(nullptr, true, &m_host);
            rec.start();
            ticks(rec, 6);
            QVERIFY(rec.stop() > 0);
            QCOMPARE(m_host.stored, QStringList{QString()});
            QVERIFY(m_host.failures.isEmpty());
            m_host.stored.clear();
        }
        {
            // No document or page to store into: the reason is reported,
            // whether or not anything was recorded.
            m_host.blocker = QStringLiteral("není otevřen žádný dokument");
            MacroRec rec(nullptr, false, &m_host);
            rec.start();
            ticks(rec, 2);
            QCOMPARE(rec.stop(), -1);
            QCOMPARE(m_host.failures.size(), 1);
            QVERIFY(m_host.failures.last().contains(m_host.blocker));
            m_host.blocker.clear();
        }
        {
            // The store itself fails: its reason is reported.
            m_host.why = QStringLiteral("skript se nepodařilo vložit");
            MacroRec rec(nullptr, false, &m_host);
            rec.start();
            scene.showProtractorAt(200, 200, 0);
            ticks(rec, 2);
            QCOMPARE(rec.stop(), -1);
            QVERIFY(m_host.stored.isEmpty());
            QCOMPARE(m_host.failures.size(), 2);
            QVERIFY(m_host.failures.last().contains(m_host.why));
        }
    }

    // A recorded script run as a page script: the aids and the stroke come in
    // their order with the recorded pauses, seen at two moments between and
    // at the end.
    void replayKeepsOrderAndPauses()
    {
        MacroAidState first;
        first.present = true;
        first.x = 100;
        first.y = 200;
        first.angle = 15;
        first.length = 500;
        MacroAidState second = first;
        second.x = 340.25;
        MacroEvents events;
        events.add(1000, macroAidLine(MacroRuler, first));
        events.add(1600, macroAidLine(MacroRuler, second));
        events.add(2200, macroStrokeLines({FreeHandMoveRecord{300, 400, 60, 0, QColor(0, 0, 0), 2}}, false, false, 1));
        events.add(2800, macroAidLine(MacroRuler, MacroAidState()));
        const QString script = events.script(false, 0);

        m_view.reset();
        setCurrentDocument(nullptr);
        m_doc.reset();
        scenefixture::Page page(QStringLiteral("replay"));
        test::RecordingSceneHost sceneHost;
        sceneHost.scriptObjectFactory = [](int id, QObject *parent) {
            auto *q = new ScriptFunc(id);
            q->setParent(parent);
            return q;
        };
        test::RecordingScriptHost host;
        host.scene = page.scene.get();
        host.view = page.view.get();
        const int owner = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("rect")},
                                                                {QStringLiteral("left"), 700},
                                                                {QStringLiteral("top"), 700},
                                                                {QStringLiteral("width"), 10},
                                                                {QStringLiteral("height"), 10}});
        createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(owner));
        GraphicsFileItem *item = page.scene->fileItemById(owner);
        QVERIFY(item);
        const int steps = page.scene->stepCounter();
        QElapsedTimer clock;
        clock.start();
        item->runScript(script);
        // time_0 runs at once.
        QCOMPARE(host.log, QStringList{QStringLiteral("showRulerAt 100 200 15 1 500")});
        QTRY_COMPARE_WITH_TIMEOUT(host.log.size(), 2, 5000);
        QVERIFY2(clock.elapsed() >= 580, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(host.log.last(), QStringLiteral("showRulerAt 340 200 15 1 500"));
        QCOMPARE(page.scene->stepCounter(), steps);
        QTRY_VERIFY_WITH_TIMEOUT(page.scene->stepCounter() > steps, 5000);
        QVERIFY2(clock.elapsed() >= 1180, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(host.log.size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(host.log.size(), 3, 5000);
        QVERIFY(clock.elapsed() >= 1780);
        QCOMPARE(host.log.last(), QStringLiteral("hideAid 1"));
        m_view.reset(new ScrivoView);
    }

    // Strokes the scene hands over, the tool and the cursor with "Kurzor".
    void strokesAndTools()
    {
        ScrivoScene scene(m_view.get(), 1200, 900);
        m_host.scene = &scene;
        m_host.tool = ToolFreeHand;
        MacroRec rec(nullptr, true, &m_host);
        rec.start();
        const QPen pen(QBrush(QColor(0, 128, 0)), 4);
        scene.penPressAt(QString(), 1, QPointF(100, 100), pen, 0);
        scene.penSegment(QString(), 1, QPointF(100, 100), QPointF(140, 120), pen, 0);
        ticks(rec, 1);
        m_host.tool = ToolHighlighter;
        ticks(rec, 1);
        m_host.tool = ToolEraser;
        scene.eraserPressAt(QString(), 1, QPointF(120, 110), 1);
        ticks(rec, 1);
        // Drawn after the last tick: not recorded.
        scene.penPressAt(QString(), 1, QPointF(300, 300), pen, 0);
        rec.stop();
        QCOMPARE(m_host.stored.size(), 1);
        const QString script = m_host.stored.first();
        QCOMPARE(rec.events().isEmpty(), true);
        QVERIFY2(script.contains(QStringLiteral("function time_0()\n{\nq.drawFreeHand(100, 100, 40, 20, \"#ff008000\", 4);\n"
                                                "q.setCursorPos(140, 120);\nsetTimeout(time_50, 50);\n}\n\n")),
                 qPrintable(script));
        QVERIFY(script.contains(QStringLiteral("function time_50()\n{\nq.setCursor(10);\n")));
        QVERIFY(script.contains(QStringLiteral("function time_100()\n{\nq.setCursor(9);\nq.eraseFreeHand(120, 110, 0, 0, ")));
        QVERIFY(script.endsWith(QStringLiteral("q.setCursorPos(120, 110);\nq.setCursor(0);\n}\n\n")));
        QVERIFY(!script.contains(QStringLiteral("300, 300")));
        // Every line is a call of q with numbers and at most one quoted colour.
        const QRegularExpression line(QStringLiteral(
            "^(time_0\\(\\);|function time_\\d+\\(\\)|\\{|\\}|setTimeout\\(time_\\d+, \\d+\\);|"
            "q\\.[a-zA-Z]+\\((-?[0-9.e+-]+(, -?[0-9.e+-]+)*)?(, \"#[0-9a-f]{8}\"(, -?\\d+)(, true)?)?\\);|)$"));
        for (const QString &l : script.split(QLatin1Char('\n')))
            QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
    }
};

ZT_TEST_MAIN(TestMacroRec)
#include "tst_macrorec.moc"
