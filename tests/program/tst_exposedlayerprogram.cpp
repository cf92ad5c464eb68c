// test-needs: xvfb
// The staged program shows a rectangle whose row names an expose layer as a
// window onto that layer: a picture of the layer lying under the rectangle shows
// inside it whole (its white and its blue half), the rectangle's fill colour
// where the layer is empty, and nothing of the picture is cut off at the part
// of it that the rectangle's own paint would expose.

#include "document/scrivofile.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor exposedlayerMark(32, 192, 64);
const QColor exposedlayerBlue(30, 60, 200);
const QColor exposedlayerFill(224, 160, 0);

bool exposedlayerNear(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

} // namespace

class TestExposedLayerProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    zt::xtest::PageOnScreen m_page;
    QString m_described;

    // The colours at the page points, as the screen shows them within 15 s.
    QString waitForColours(XClient &x, const QList<QPointF> &points, const QList<QColor> &colours)
    {
        QElapsedTimer timer;
        timer.start();
        QString seen;
        do {
            const QImage shown = x.grabScreen();
            seen.clear();
            bool all = true;
            for (int i = 0; i < points.size(); ++i) {
                const QColor c = shown.pixelColor(m_page.at(points.at(i).x(), points.at(i).y()));
                seen += QStringLiteral("(%1,%2) %3 ").arg(points.at(i).x()).arg(points.at(i).y()).arg(c.name());
                all = all && exposedlayerNear(c, colours.at(i));
            }
            if (all)
                return QString();
            QThread::msleep(100);
        } while (timer.elapsed() < 15000);
        return seen;
    }

private slots:
    void windowShowsTheLayersPictureWhole()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/okno.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Okno");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            const int first = file.actPageId();
            QString error;
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, place, QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            // A picture of two halves in layer 112, shown at twice its size.
            QImage halves(200, 150, QImage::Format_ARGB32);
            halves.fill(Qt::white);
            for (int y = 0; y < halves.height(); ++y)
                for (int x = 100; x < halves.width(); ++x)
                    halves.setPixelColor(x, y, exposedlayerBlue);
            const QString folder = QFileInfo(path).absolutePath();
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
            QVERIFY(halves.save(folder + QStringLiteral("/images/pulky.png")));
            QVERIFY(zt::xtest::addItemRow(QSqlDatabase::database(), first, QStringLiteral("image"),
                                          QStringLiteral("images/pulky.png"), QRect(400, 300, 400, 300), 112)
                    != -1);
            // Above it a wide, low rectangle that shows layer 112 through it; it
            // reaches left of the picture and down to the picture's lower part.
            QVERIFY(zt::xtest::addItemRow(QSqlDatabase::database(), first, QStringLiteral("rect"), QString(),
                                          QRect(340, 480, 420, 90), 113,
                                          {{QStringLiteral("brush_color"), QStringLiteral("#ffe0a000")},
                                           {QStringLiteral("pen_color"), QStringLiteral("#ffe0a000")},
                                           {QStringLiteral("pen_width"), 0},
                                           {QStringLiteral("expose_layer"), 112}})
                    != -1);
            file.commit();
        }

        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - okno.zt"),
                                                     m_described, QStringLiteral("1"), true);
        QVERIFY(window);
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, exposedlayerMark, QRect(40, 40, 1120, 840));
        QVERIFY2(m_page.isValid(), "the page is not on the screen");

        // Inside the window: the fill where the layer is empty, the picture's
        // white and blue halves down to the window's lower edge; outside it the
        // picture as it is.
        const QString wrong = waitForColours(
            x,
            {QPointF(365, 525), QPointF(450, 500), QPointF(450, 555), QPointF(750, 500), QPointF(750, 555),
             QPointF(500, 350), QPointF(700, 350)},
            {exposedlayerFill, Qt::white, Qt::white, exposedlayerBlue, exposedlayerBlue, Qt::white,
             exposedlayerBlue});
        zt::xtest::saveScreenshot(x, QStringLiteral("exposed-layer-program.png"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestExposedLayerProgram)
#include "tst_exposedlayerprogram.moc"
