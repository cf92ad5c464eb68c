// The guide lines: two edge rulers 15 screen pixels thick with a tick every 10
// page units, refitted to the visible area unless hidden; horizontal lines
// pulled out of the top ruler with the mouse, waiting at its edge and deleted
// when dropped on it; positions read and set again.

#include "aidfixture.h"

#include "scene/aids/guidelines.h"
#include "scene/aids/guidelinesline.h"
#include "scene/aids/guidelinesruler.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QSvgRenderer>

using aidfixture::Page;

namespace {

// The x of the first tick of a top ruler and the start of that tick.
QPair<QString, QString> guidelinesFirstTick(const QByteArray &svg)
{
    static const QRegularExpression line(QStringLiteral("<line x1=\"([^\"]+)\" y1=\"([^\"]+)\" x2=\"\\1\""));
    const auto m = line.match(QString::fromUtf8(svg));
    return {m.captured(1), m.captured(2)};
}

} // namespace

class TestGuideLines : public QObject {
    Q_OBJECT

private slots:
    void ticks_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("firstAt");
        QTest::addColumn<QString>("start");
        // 15 / scale = 10: k0 = 10 is itself a multiple, the next one (20) is taken.
        QTest::newRow("thickness 10") << 0.0 << 1.5 << QStringLiteral("10") << QStringLiteral("5");
        // 15 / scale = 7.5: the tick of page value 10.
        QTest::newRow("thickness 7.5") << 0.0 << 2.0 << QStringLiteral("2.5") << QStringLiteral("3");
        // A negative start on a multiple of 10 gets its tick at once.
        QTest::newRow("negative start") << -27.5 << 2.0 << QStringLiteral("0") << QStringLiteral("3");
        QTest::newRow("negative between") << -32.5 << 2.0 << QStringLiteral("5") << QStringLiteral("3");
    }

    void ticks()
    {
        QFETCH(double, left);
        QFETCH(double, scale);
        QFETCH(QString, firstAt);
        QFETCH(QString, start);
        zt::GuideLinesRuler ruler(false, Qt::blue);
        ruler.rebuild(left, 0, 500, scale);
        const QPair<QString, QString> tick = guidelinesFirstTick(ruler.svgText());
        QCOMPARE(tick.first, firstAt);
        QCOMPARE(tick.second, start);
        QCOMPARE(ruler.innerLeft(), left + 15 / scale);
        QCOMPARE(ruler.extent(), 500 - 15 / scale);
        QCOMPARE(ruler.pos(), QPointF(left + 15 / scale, 0));
        QCOMPARE(ruler.renderer()->viewBoxF().height(), 15 / scale);
    }

    // At zoom 2 the rulers are 7.5 page units thick, placed at the top and left
    // of the visible area; a hidden ruler is not refitted.
    void fittedToTheView()
    {
        Page page(QStringLiteral("guides"));
        page.view->scale(2, 2);
        page.view->horizontalScrollBar()->setValue(300);
        page.scene->showGuideLines(page.view.get());
        zt::GuideLines *guides = page.scene->guideLines();
        QVERIFY(guides && guides->isVisible());
        const QPointF corner = page.view->mapToScene(0, 0);
        QCOMPARE(guides->topRuler()->pos(), corner + QPointF(7.5, 0));
        QCOMPARE(guides->leftRuler()->pos(), corner + QPointF(0, 7.5));
        QCOMPARE(guides->topRuler()->innerTop(), corner.y() + 7.5);
        QCOMPARE(guides->topRuler()->zValue(), 255.0);

        page.scene->hideGuideLines();
        page.view->horizontalScrollBar()->setValue(500);
        page.scene->adaptOverlaysToView(page.view.get());
        QCOMPARE(guides->topRuler()->pos(), corner + QPointF(7.5, 0));
        page.scene->showGuideLines(page.view.get());
        QCOMPARE(guides->topRuler()->pos(), page.view->mapToScene(0, 0) + QPointF(7.5, 0));

        // A narrower view refits the rulers by itself; a zoom is refitted by
        // the window's call.
        page.view->resize(600, 800);
        QCOMPARE(guides->topRuler()->extent(), 300 - 7.5);
        QCOMPARE(guides->leftRuler()->extent(), 400 - 7.5);
        page.view->scale(2, 2);
        page.scene->adaptOverlaysToView(page.view.get());
        QCOMPARE(guides->topRuler()->extent(), 150 - 3.75);
        QCOMPARE(guides->topRuler()->renderer()->viewBoxF().height(), 3.75);
    }

    void pullingLines()
    {
        Page page(QStringLiteral("guides"));
        page.scene->showGuideLines(page.view.get());
        zt::GuideLinesRuler *top = page.scene->guideLines()->topRuler();
        QCOMPARE(top->innerTop(), 15.0);
        // Inside the ruler nothing yet; past its edge a line follows the pointer.
        page.press(QPointF(300, 7));
        page.move(QPointF(300, 12));
        QVERIFY(top->lines().isEmpty());
        page.move(QPointF(300, 60));
        QCOMPARE(top->lines().size(), 1);
        zt::GuideLinesLine *line = top->lines().first();
        QCOMPARE(line->line(), QLineF(15, 60, 1000, 60));
        // Back over the ruler it waits at the edge, and dropped there it goes.
        page.move(QPointF(300, 4));
        QCOMPARE(line->line().y1(), 14.0);
        page.release(QPointF(300, 4));
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(top->lines().isEmpty());

        page.drag({QPointF(300, 7), QPointF(300, 120)});
        page.drag({QPointF(200, 8), QPointF(200, 250)});
        page.drag({QPointF(7, 300), QPointF(90, 300)});
        QList<double> ys, xs;
        page.scene->getGuideLines(ys, xs);
        QCOMPARE(ys, (QList<double>{120, 250}));
        QCOMPARE(xs, QList<double>{90});
        // A line dragged again moves; dropped on the ruler it is deleted.
        page.drag({QPointF(500, 120), QPointF(500, 160)});
        page.scene->getGuideLines(ys, xs);
        QCOMPARE(ys, (QList<double>{160, 250}));
        // Taken two pixels beside the line, as a finger takes it.
        page.drag({QPointF(500, 162), QPointF(500, 180)});
        page.drag({QPointF(88, 400), QPointF(60, 400)});
        page.scene->getGuideLines(ys, xs);
        QCOMPARE(ys, (QList<double>{180, 250}));
        QCOMPARE(xs, QList<double>{60});

        // The positions recreate the same lines on rulers without lines.
        page.scene->guideLines()->clearLines();
        QList<double> none, noneX;
        page.scene->getGuideLines(none, noneX);
        QVERIFY(none.isEmpty() && noneX.isEmpty());
        page.scene->setGuideLines(ys, xs);
        QList<double> again, againX;
        page.scene->getGuideLines(again, againX);
        QCOMPARE(again, ys);
        QCOMPARE(againX, xs);
        QCOMPARE(page.scene->guideLines()->leftRuler()->lines().first()->line(), QLineF(60, 15, 60, 800));
    }
};

ZT_TEST_MAIN(TestGuideLines)
#include "tst_guidelines.moc"
