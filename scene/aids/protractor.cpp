/*
 * Builds the whole protractor once, in the constructor: a half ring around (200, 200) on a foot 60
 * high, with degree ticks and two rows of numbers. The finished SVG goes to the base class,
 * followed by an outline that traces the outer edge point by point.
 */
#include "scene/aids/protractor.h"

#include "scene/aids/aidpictures.h"

#include <cmath>

namespace zt {

Protractor::Protractor(QGraphicsView *view, QGraphicsScene *scene) : AbstractSVGRectRot(view, scene)
{
    const double toRad = M_PI / 180;
    auto n = [](double v) { return svgNumber(v); };
    QString svg = aidSvgStart(401, 261);
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">");
    // The first subpath is the outer shape with radius 200, the second the opening with radius
    // 140. The even-odd rule leaves the opening unfilled. The first arg call uses up %1 to %9, and
    // the second fills the remaining %10.
    svg += QStringLiteral("<path d=\"M0 %2 a%2 %2 0 1 1 %10 0 v%3 h-%10Z M%1 %2 S%3 %2 %4 %5 a%6 %6 0 0 1 %7 0 "
                          "S%8 %2 %9 %2Z\"")
               .arg(n(72.20180398467214), n(200), n(60), n(60.532742267155626), n(187.79819601532785), n(140),
                    n(278.9345154656888), n(340), n(327.79819601532785))
               .arg(n(400));
    svg += QStringLiteral(" fill-rule=\"evenodd\" fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\"/>");
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%1\" x2=\"%1\" y2=\"%2\"/>").arg(n(200), n(224));
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"/>").arg(n(200), n(254), n(260));
    const QString tick = QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>");
    for (int i = 0; i <= 180; ++i) {
        // Ticks end at radius 200, so those at multiples of 15 are 14 long, the other multiples of
        // 5 are 8 and the rest 4.
        const double t = i % 15 == 0 ? 186 : i % 5 == 0 ? 192 : 196;
        const double c = std::cos(i * toRad);
        const double s = std::sin(i * toRad);
        // Degree 0 is at the left end. The sine is subtracted because y grows downwards in SVG.
        svg += tick.arg(n(200 - t * c), n(200 - t * s), n(200 - 200 * c), n(200 - 200 * s));
    }
    svg += closeButtonSvg(200, 239, QStringLiteral("slot_hideProtractor"), 13);
    svg += rotationArrowSvg(15, 245, 21, 0.9716676031619469, 0.2363515791475006);
    // The mirror image of the arrow before it: 15 from the right side, with the first direction
    // value negated.
    svg += rotationArrowSvg(385, 245, 21, -0.9716676031619469, 0.2363515791475006);
    svg += QStringLiteral("</g><g font-family=\"Arial\" font-size=\"20\">");
    QString inner = QStringLiteral("<g font-size=\"17\" fill=\"rgb(220,220,220)\" stroke=\"rgb(220,220,220)\">");
    const QString number =
        QStringLiteral("<text fill=\"black\" x=\"%1\" y=\"%2\" transform=\"rotate(%3 %4 %5)\">%6</text>");
    // Here k = 0 is at the right end. The outer row at radius 174 shows k and the inner one at 153
    // shows 180 - k, so 30 and 150 share one direction.
    for (int k = 0; k <= 180; k += 15) {
        const double c = std::cos(k * toRad);
        const double s = std::sin(k * toRad);
        double cx = 200 + 174 * c;
        double cy = 200 - 174 * s;
        // Moves the text left by about half its width, 6 units a digit, to centre it on the point
        // it is rotated about.
        const int w = k > 99 ? 18 : k < 10 ? 6 : 12;
        svg += number.arg(n(cx - w), n(cy + 7), n(90 - k), n(cx), n(cy), QString::number(k));
        const int value = 180 - k;
        cx = 200 + 153 * c;
        cy = 200 - 153 * s;
        const int wi = value > 99 ? 15 : value < 10 ? 5 : 10;
        inner += number.arg(n(cx - wi), n(cy + 6), n(90 - k), n(cx), n(cy), QString::number(value));
    }
    inner += QStringLiteral("</g>");
    svg += inner + QStringLiteral("</g></svg>");
    m_svgText = svg.toUtf8();
    // The picture turns around the centre of the ring. The two squares are centred on the lower
    // corners (0, 260) and (400, 260).
    setSvg(m_svgText, QPointF(200, 200), {QRectF(-30, 230, 60, 60), QRectF(370, 230, 60, 60)});
    // The order matters: from the right end down, along the foot and up to the left end, where the
    // arc below takes over and leads back to the right. The arc leaves out 0 and 180, whose points
    // are already here.
    for (const QPointF &p : {QPointF(400, 200), QPointF(400, 260), QPointF(0, 260), QPointF(0, 200)})
        addOutlinePoint(p);
    for (int k = 5; k <= 175; k += 5)
        addOutlinePoint(QPointF((1 - std::cos(k * toRad)) * 200, (1 - std::sin(k * toRad)) * 200));
}

} // namespace zt
