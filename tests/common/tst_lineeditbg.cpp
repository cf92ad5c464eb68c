/*
 * Paints LineEditBG under a style that leaves out the Base colour and checks pixel by pixel where
 * the field puts that colour back. The yardstick is a plain QLineEdit set up by the same
 * prepare(), so a difference between the two pictures comes from LineEditBG alone. captured()
 * sends an update request before it takes the picture, because until then the field paints like
 * the plain one. overWhite() works out the colour a recoloured pixel must have.
 */
#include "support/testenv.h"

#include "common/widgets/lineeditbg.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

using zt::LineEditBG;

namespace {

const QRgb frameOuter = qRgb(60, 60, 60);
const QRgb frameInner = qRgb(150, 150, 150);

// A style that ignores the palette's Base colour: the field is painted white,
// with a two-pixel frame when the field has one.
class WhiteFieldStyle : public QProxyStyle {
public:
    WhiteFieldStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (pe != PE_PanelLineEdit) {
            QProxyStyle::drawPrimitive(pe, opt, p, w);
            return;
        }
        p->fillRect(opt->rect, Qt::white);
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
        // setFrame(false) reaches the style as a line width of 0.
        if (frame && frame->lineWidth > 0) {
            p->setPen(QColor(frameOuter));
            // drawRect with a one-pixel pen reaches one pixel beyond the width and height given.
            // For a field of 120 x 26 these lines fall on columns 0 and 119 and rows 0 and 25, the
            // inner ones on columns 1 and 118 and rows 1 and 24.
            p->drawRect(opt->rect.adjusted(0, 0, -1, -1));
            p->setPen(QColor(frameInner));
            p->drawRect(opt->rect.adjusted(1, 1, -2, -2));
        }
    }
};

WhiteFieldStyle *whiteStyle()
{
    // setStyle does not take ownership, so the style has to outlive every field: it is made once
    // and kept until the process ends.
    static WhiteFieldStyle *style = new WhiteFieldStyle;
    return style;
}

void prepare(QLineEdit &edit, const QColor &base, bool frame)
{
    edit.setStyle(whiteStyle());
    QPalette pal = edit.palette();
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(40, 90, 200));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    edit.setPalette(pal);
    // No focus, so no text cursor differs between the renderings compared.
    edit.setFocusPolicy(Qt::NoFocus);
    edit.setFrame(frame);
    // The pixel positions in the tests rest on this size: behind the two-pixel frame the inside
    // runs from 2 to 117 across and from 2 to 23 down.
    edit.resize(120, 26);
}

// The picture the field paints after an update request.
QImage captured(LineEditBG &edit)
{
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit))
        qWarning("field not exposed");
    // The event is sent straight to the field, so it is handled before the grab and not whenever
    // the event loop gets to it.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&edit, &request);
    return edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage plainRendering(const QString &text, const QColor &base, bool frame, bool selectAll)
{
    QLineEdit plain(text);
    prepare(plain, base, frame);
    if (selectAll)
        plain.selectAll();
    return plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb overWhite(const QColor &c)
{
    const int a = c.alpha();
    // 255, 255, 0 with alpha 128 gives 255, 255, 127; alpha 255 gives the colour itself and alpha
    // 0 white.
    return qRgb(255 - (255 - c.red()) * a / 255, 255 - (255 - c.green()) * a / 255,
                255 - (255 - c.blue()) * a / 255);
}

} // namespace

class TestLineEditBG : public QObject {
    Q_OBJECT

private slots:
    void beforeTheFirstUpdateItPaintsPlain()
    {
        // No captured() here: the picture is taken without an update request.
        LineEditBG edit(QStringLiteral("Ahoj"));
        prepare(edit, QColor(200, 230, 255), true);
        QCOMPARE(edit.grab().toImage().convertToFormat(QImage::Format_RGB32),
                 plainRendering(QStringLiteral("Ahoj"), QColor(200, 230, 255), true, false));
    }

    void backgroundTakesTheBaseColour_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<bool>("frame");
        QTest::addColumn<bool>("recoloured");
        QTest::newRow("light blue, framed") << QColor(200, 230, 255) << true << true;
        QTest::newRow("light blue, no frame") << QColor(200, 230, 255) << false << true;
        QTest::newRow("half transparent yellow") << QColor(255, 255, 0, 128) << true << true;
        QTest::newRow("white") << QColor(Qt::white) << true << false;
        QTest::newRow("invalid") << QColor() << true << false;
        QTest::newRow("transparent blends to white") << QColor(0, 0, 255, 0) << true << false;
    }
    void backgroundTakesTheBaseColour()
    {
        QFETCH(QColor, base);
        QFETCH(bool, frame);
        QFETCH(bool, recoloured);
        LineEditBG edit{QString()};
        prepare(edit, base, frame);
        const QImage picture = captured(edit);
        const QImage plain = plainRendering(QString(), base, frame, false);
        const QRgb expected = recoloured ? overWhite(base) : qRgb(255, 255, 255);
        QCOMPARE(picture.pixel(60, 13), expected);
        QCOMPARE(picture.pixel(2, 2), expected);
        if (frame) {
            // The two outermost pixels on each side keep the style's frame.
            QCOMPARE(picture.pixel(0, 13), frameOuter);
            QCOMPARE(picture.pixel(1, 13), frameInner);
            QCOMPARE(picture.pixel(119, 13), frameOuter);
            QCOMPARE(picture.pixel(60, 24), frameInner);
        } else {
            QCOMPARE(picture.pixel(0, 0), expected);
            QCOMPARE(picture.pixel(119, 25), expected);
        }
        if (!recoloured)
            QCOMPARE(picture, plain);
    }

    void whiteInsideTheTextStaysWhite()
    {
        const QColor base(200, 230, 255);
        LineEditBG edit(QStringLiteral("OÖ8"));
        prepare(edit, base, true);
        const QImage picture = captured(edit);
        const QImage plain = plainRendering(QStringLiteral("OÖ8"), base, true, false);
        const QRgb white = qRgb(255, 255, 255);
        bool keptWhite = false;
        // Each column is judged by itself. The ink of the plain picture gives its first and last
        // row; white above and below takes the Base colour, white between stays. With ink in rows
        // 8 and 18, say, rows 2 to 7 and 19 to 23 are coloured, 9 to 17 stay white. A column
        // without ink is coloured whole.
        for (int x = 2; x <= 117; ++x) {
            int first = -1;
            int last = -1;
            for (int y = 2; y <= 23; ++y) {
                if (plain.pixel(x, y) != white) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
            }
            for (int y = 2; y <= 23; ++y) {
                const bool outside = first < 0 || y < first || y > last;
                const QRgb expected = plain.pixel(x, y) == white && outside ? overWhite(base) : plain.pixel(x, y);
                QCOMPARE(picture.pixel(x, y), expected);
                if (!outside && plain.pixel(x, y) == white)
                    keptWhite = true;
            }
        }
        QVERIFY(keptWhite); // the holes of the glyphs were really there
    }

    void selectionKeepsItsHighlight()
    {
        const QColor base(200, 230, 255);
        LineEditBG edit(QStringLiteral("Výběr textu"));
        prepare(edit, base, true);
        edit.selectAll();
        const QImage picture = captured(edit);
        const QImage plain = plainRendering(QStringLiteral("Výběr textu"), base, true, true);
        const QRgb hl = overWhite(edit.palette().color(QPalette::Highlight));
        bool highlighted = false;
        for (int y = 2; y <= 23; ++y) {
            for (int x = 2; x <= 117; ++x) {
                // Letters and their blended edges differ from the highlight and are passed over.
                if (plain.pixel(x, y) == hl) {
                    highlighted = true;
                    QCOMPARE(picture.pixel(x, y), hl);
                }
            }
        }
        // Fails if the loop found no highlighted pixel to compare.
        QVERIFY(highlighted);
    }

    // On a page the field lies in a scene, where it asks for its repaints through
    // the scene: the page view shows the Base colour the style leaves out.
    void onAPageTheViewShowsTheBaseColour()
    {
        const QColor base(200, 230, 255);
        QGraphicsScene scene(0, 0, 200, 60);
        // The scene takes the field over with its proxy and deletes it, hence the new.
        auto *edit = new LineEditBG(QString());
        prepare(*edit, base, true);
        QGraphicsProxyWidget *proxy = scene.addWidget(edit);
        proxy->setPos(10, 10);
        QGraphicsView view(&scene);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(200, 60);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        edit->setText(QStringLiteral("a"));
        // Scene point 100, 23 is 90, 13 inside the field: half way down and well to the right of
        // the "a".
        const QPoint inField = view.mapFromScene(QPointF(100, 23));
        // The repaint comes through the event loop, so the grab is repeated until the colour is
        // there or the time runs out.
        QTRY_COMPARE(view.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(inField), overWhite(base));
    }
};

ZT_TEST_MAIN(TestLineEditBG)
#include "tst_lineeditbg.moc"
