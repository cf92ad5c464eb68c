// Draws the pictures of the program's exercise players (the shared ones of
// resources/web/html5/exc/tmpl_common, with the fill-in exercise's area and
// paging buttons, the uncover-picture card pattern and the containers
// exercise's marks of a right and a wrong move, the number line's zoom
// buttons, the hangman's two sequences of ten steps, the scene's dark sheet,
// the path planning's start and back-to-start buttons and its trail).
// Not part of the build; run by hand when a picture changes:
//   g++ -fPIC -o /tmp/playerart playerart.cpp $(pkg-config --cflags --libs Qt5Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/playerart <checkout>/resources/web/html5/exc
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

// The fill matters because a QImage made from a size alone holds undefined pixels. Parts a drawing
// leaves untouched, such as the corners around a round button, come out fully transparent in the
// saved picture.
static QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The light spot lies up and left of the middle: for size 50 the gradient is centred on (20, 17.5)
// with radius 35. The painter keeps this pen and brush afterwards, so a caller sets its own before
// drawing a symbol on top.
static void roundButton(QPainter &p, int size, const QColor &base)
{
    QRadialGradient g(size * 0.4, size * 0.35, size * 0.7);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(1, base.darker(115));
    p.setBrush(g);
    p.setPen(QPen(base.darker(160), 2));
    // The inset keeps the outline inside the picture. For size 50 the ellipse runs from 2 to 48,
    // and the pen of width 2 adds one pixel outside that, reaching 1 and 49.
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
}

// The corner radius follows the height, not the width: a height of 50 gives about 16.7 and a
// height of 45 gives 15. Like roundButton, it leaves its pen and brush set on the painter.
static void wideButton(QPainter &p, int w, int h, const QColor &base)
{
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(1, base.darker(110));
    p.setBrush(g);
    p.setPen(QPen(base.darker(160), 2));
    p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), h / 3.0, h / 3.0);
}

// A rounded sheet with a frame drawn on the picture, saved under the path.
static void framedSheet(QImage img, const QRectF &rect, const QColor &fill, const QColor &frame, double radius,
                        const QString &path)
{
    // The image came in by value and QImage shares its data until written to, so opening a painter
    // here detaches a private copy. The caller's image stays as it was and the result lives only
    // in the saved file.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    p.setPen(QPen(frame, 3));
    p.drawRoundedRect(rect, radius, radius);
    // Painting has to be finished before the image is read for saving.
    p.end();
    img.save(path);
}

int main(int argc, char **argv)
{
    // Fonts in Qt need a running application object, and the help button draws its question mark
    // as text. The object therefore has to exist before the first drawText.
    QGuiApplication app(argc, argv);
    // Without an argument the pictures go under the current folder. QImage::save makes no folders,
    // so tmpl_common, tmpl8, tmpl10, tmpl13, tmpl19 and tmpl22 have to be there already.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString common = out + QStringLiteral("/tmpl_common/");
    const QColor green(0x6f, 0x9a, 0x2a);

    {   // The page's background.
        QImage img(1024, 768, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 0, 768);
        g.setColorAt(0, QColor(0xf7, 0xf9, 0xef));
        g.setColorAt(1, QColor(0xdc, 0xe8, 0xc2));
        p.fillRect(img.rect(), g);
        p.setPen(Qt::NoPen);
        // The remainders scatter the pale circles without a random source, so a new run gives the
        // same picture. For i = 7 the centre is x = 1211 % 1024 = 187, y = 680 - 413 % 200 = 667,
        // the radius is 40 + 259 % 90 = 119 and the opacity 40 + 15 = 55.
        for (int i = 0; i < 14; ++i) {
            p.setBrush(QColor(255, 255, 255, 40 + (i % 3) * 15));
            const double r = 40 + (i * 37) % 90;
            p.drawEllipse(QPointF((i * 173) % 1024, 680 - (i * 59) % 200), r, r);
        }
        p.end();
        img.save(common + QStringLiteral("bg1.png"));
    }
    // The help panel.
    framedSheet(canvas(204, 640), QRectF(2, 2, 200, 636), QColor(0xff, 0xfb, 0xe6), green.darker(130), 14,
                common + QStringLiteral("hlp_bg.png"));
    // Draws the shared 50 by 50 button and then hands the painter to the given function for the
    // symbol. The white pen and the empty brush are set after roundButton, which would otherwise
    // leave its dark outline and gradient for the symbol. A symbol that needs a filled shape or
    // another line width sets that itself.
    auto symbolButton = [&](const QString &name, const QColor &base, const std::function<void(QPainter &)> &draw) {
        QImage img = canvas(50, 50);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        roundButton(p, 50, base);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        draw(p);
        p.end();
        img.save(common + name);
    };
    symbolButton(QStringLiteral("hlp_btn.png"), green, [](QPainter &p) {
        QFont f(QStringLiteral("Liberation Sans"));
        // A size in pixels keeps the glyph in proportion to the 50 pixel button whatever
        // resolution the platform reports; a size in points would follow that resolution.
        f.setPixelSize(32);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 50, 50), Qt::AlignCenter, QStringLiteral("?"));
    });
    symbolButton(QStringLiteral("rst_btn.png"), green, [](QPainter &p) {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // This arc starts at 100 degrees and sweeps 290 to end at 30, leaving a gap of 70 degrees
        // at the upper right for the arrow head.
        p.drawArc(QRectF(13, 13, 24, 24), 100 * 16, 290 * 16);
        QPainterPath head;
        head.moveTo(22, 6);
        head.lineTo(30, 13);
        head.lineTo(21, 18);
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::white, 2));
        // The head sits where the arc starts, near (23, 13), and points right into the gap. The
        // path is left open, yet filling treats it as closed, so the triangle comes out solid.
        p.drawPath(head);
    });
    symbolButton(QStringLiteral("snd_btn.png"), green, [](QPainter &p) {
        QPainterPath speaker;
        speaker.moveTo(12, 20);
        speaker.lineTo(18, 20);
        speaker.lineTo(26, 13);
        speaker.lineTo(26, 37);
        speaker.lineTo(18, 30);
        speaker.lineTo(12, 30);
        speaker.closeSubpath();
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        // Both waves run from -50 to 50 degrees and so bulge to the right. Their boxes share the
        // middle height y = 25 with the speaker, and their right edges lie at x = 34 and x = 40.
        p.drawArc(QRectF(24, 18, 10, 14), -50 * 16, 100 * 16);
        p.drawArc(QRectF(24, 13, 16, 24), -50 * 16, 100 * 16);
    });
    symbolButton(QStringLiteral("cfg_btn.png"), green, [](QPainter &p) {
        QPainterPath gear;
        const int teeth = 8;
        // Sixteen corners stand 22.5 degrees apart, with even ones on the outer radius 15.5 and
        // odd ones on 11.5, which gives eight pointed teeth. Corner 0 is at (40.5, 25) and corner
        // 4, a quarter turn on, at (25, 40.5), since y grows downwards.
        for (int i = 0; i < teeth * 2; ++i) {
            const double a = i * M_PI / teeth;
            const double r = (i % 2) ? 11.5 : 15.5;
            const QPointF pt(25 + r * std::cos(a), 25 + r * std::sin(a));
            if (i == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
        gear.closeSubpath();
        gear.addEllipse(QPointF(25, 25), 5, 5);
        // The hub circle lies inside the outline, so a point in it is enclosed twice. The odd-even
        // rule leaves such points unfilled and the green button shows through the hole.
        gear.setFillRule(Qt::OddEvenFill);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(gear);
    });
    {   // Closing a panel.
        QImage img = canvas(32, 32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient g(13, 11, 22);
        g.setColorAt(0, QColor(0xe8, 0x6a, 0x4f));
        g.setColorAt(1, QColor(0xb0, 0x32, 0x1e));
        p.setBrush(g);
        p.setPen(QPen(QColor(0x7a, 0x20, 0x12), 1.5));
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        // The two strokes of the cross run between 10.5 and 21.5 both ways, so they meet at (16,
        // 16), the middle of the picture.
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
        p.end();
        img.save(common + QStringLiteral("close.png"));
    }
    {
        // A plain yellow button with no symbol on it; the block after it makes a blue one of half
        // the width. Their height is the same, so the corners have the same rounding.
        QImage img = canvas(200, 50);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        wideButton(p, 200, 50, QColor(0xf2, 0xd2, 0x4b));
        p.end();
        img.save(common + QStringLiteral("btn_blb.png"));
    }
    {
        QImage img = canvas(100, 50);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        wideButton(p, 100, 50, QColor(0x3f, 0x7f, 0xbf));
        p.end();
        img.save(common + QStringLiteral("btn3.png"));
    }
    {   // The card pattern of the uncover-picture exercise.
        QImage img(100, 100, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(img.rect(), QColor(0xa3, 0xd2, 0x28));
        p.setPen(QPen(QColor(0x8a, 0xb8, 0x1c), 6));
        // Each stripe falls from (i, 0) to (i + 100, 100). Starting left of the picture fills the
        // lower left half: the stripe with i = -80 enters at the left edge at y = 80. Those
        // starting beyond x = 100 lie outside the image and are clipped.
        for (int i = -100; i < 200; i += 20)
            p.drawLine(i, 0, i + 100, 100);
        p.setPen(QPen(QColor(0x3a, 0x57, 0x00), 4));
        p.setBrush(Qt::NoBrush);
        // With a pen of width 4 centred on the line at 2, the frame covers pixels 0 to 4 and so
        // meets the picture's edge without a gap.
        p.drawRect(QRectF(2, 2, 96, 96));
        p.end();
        img.save(out + QStringLiteral("/tmpl13/pexeso.png"));
    }
    {   // The containers exercise: the marks of a right and of a wrong move.
        // The two marks share the shaded disc and differ in the base colour and the white sign;
        // the flag picks the tick or the cross.
        auto mark = [&](const QString &name, const QColor &base, bool right) {
            QImage img = canvas(64, 64);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            QRadialGradient g(26, 22, 44);
            g.setColorAt(0, base.lighter(135));
            g.setColorAt(1, base.darker(115));
            p.setBrush(g);
            p.setPen(QPen(base.darker(170), 3));
            p.drawEllipse(QRectF(3, 3, 58, 58));
            p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The tick is an open path, and filling would close it. With the disc's gradient still
            // set as brush, a shaded triangle would appear between its arms.
            p.setBrush(Qt::NoBrush);
            if (right) {
                QPainterPath tick;
                tick.moveTo(18, 33);
                tick.lineTo(28, 44);
                tick.lineTo(46, 21);
                p.drawPath(tick);
            } else {
                p.drawLine(QPointF(21, 21), QPointF(43, 43));
                p.drawLine(QPointF(43, 21), QPointF(21, 43));
            }
            p.end();
            img.save(out + QStringLiteral("/tmpl8/") + name);
        };
        mark(QStringLiteral("right.png"), QColor(0x3c, 0xa0, 0x32), true);
        mark(QStringLiteral("bad.png"), QColor(0xd0, 0x3a, 0x24), false);
    }
    {   // The fill-in exercise's area: an opaque sheet with a framed edge,
        // the same over any colour under it.
        QImage img(800, 640, QImage::Format_RGB32);
        // This colour stays visible in the margin of 4 pixels and outside the rounded corners,
        // which framedSheet does not paint. The format has no transparency, so those parts need a
        // colour of their own.
        img.fill(QColor(0xf3, 0xf7, 0xe6));
        framedSheet(img, QRectF(4, 4, 792, 632), QColor(0xff, 0xfe, 0xf8), green.darker(120), 16,
                    common + QStringLiteral("bg3.png"));
    }
    // Paging buttons: a wide button with an arrow.
    for (const bool next : {true, false}) {
        QImage img = canvas(97, 45);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        wideButton(p, 97, 45, green);
        QPainterPath arrow;
        // One outline serves both directions: d mirrors it about x = 48.5, half the width of 97.
        // For next the tail is at 32.5 and the tip at 66.5; for prev the tail is at 64.5 and the
        // tip at 30.5.
        const double d = next ? 1 : -1, cx = 48.5;
        arrow.moveTo(cx - 16 * d, 17);
        arrow.lineTo(cx + 2 * d, 17);
        arrow.lineTo(cx + 2 * d, 9);
        arrow.lineTo(cx + 18 * d, 22.5);
        arrow.lineTo(cx + 2 * d, 36);
        arrow.lineTo(cx + 2 * d, 28);
        arrow.lineTo(cx - 16 * d, 28);
        arrow.closeSubpath();
        p.setPen(QPen(green.darker(160), 1.5));
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        p.end();
        img.save(common + (next ? QStringLiteral("next.png") : QStringLiteral("prev.png")));
    }
    // The number line's zoom buttons: a magnifying glass with a plus or a minus.
    for (const bool in : {true, false}) {
        symbolButton(in ? QStringLiteral("zoom_in.png") : QStringLiteral("zoom_out.png"), green, [in](QPainter &p) {
            // The lens uses the pen and the empty brush symbolButton has set, so the button shows
            // through it. Its centre is (21.5, 20.5), where the bar and the upright of the plus
            // cross as well.
            p.drawEllipse(QRectF(11, 10, 21, 21));
            p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(29, 29), QPointF(38, 38));
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(16, 20.5), QPointF(27, 20.5));
            if (in)
                p.drawLine(QPointF(21.5, 15), QPointF(21.5, 26));
        });
    }
    // The hangman's picture sequences, ten steps each, every step drawing
    // one part more: img1 a flower growing from its pot, img2 a hangman
    // figure put up part by part.
    for (int step = 1; step <= 10; ++step) {
        // A step starts from an empty picture and draws its earlier parts again, so a file is
        // complete in itself. Step 1 is the pot alone, step 2 adds the stalk, 3 and 4 a leaf each,
        // 5 to 10 a petal each, and 10 the centre too.
        QImage img = canvas(200, 240);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor soil(120, 80, 40), stem(50, 140, 50), petal(230, 90, 140);
        p.setPen(Qt::NoPen);
        p.setBrush(soil);
        p.drawRoundedRect(QRectF(60, 200, 80, 32), 6, 6);
        // The flower grows: the stalk, two leaves, six petals, the centre.
        p.setPen(QPen(stem, 6, Qt::SolidLine, Qt::RoundCap));
        if (step >= 2) {
            QPainterPath stalk;
            stalk.moveTo(100, 200);
            // The brush is still the soil colour here and fills the open curve. The bend strays
            // less than a pixel from the straight line, so the stroke of width 6 hides the fill; a
            // stronger bend would show brown.
            stalk.cubicTo(100, 160, 98, 120, 100, 80);
            p.drawPath(stalk);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(stem);
        if (step >= 3)
            p.drawEllipse(QRectF(60, 140, 38, 16));
        if (step >= 4)
            p.drawEllipse(QRectF(102, 120, 38, 16));
        p.setBrush(petal);
        // Petal k appears from step k + 5 on: step 5 draws one, step 7 three and step 10 six. The
        // angle starts at -90 degrees, so petal 0 sits on top at (100, 38) and the others follow
        // clockwise, 60 degrees apart.
        for (int k = 0; k < 6 && k + 5 <= step; ++k) {
            const double a = k * M_PI / 3 - M_PI / 2;
            p.drawEllipse(QPointF(100 + 22 * std::cos(a), 60 + 22 * std::sin(a)), 14, 14);
        }
        // The petals reach in to 8 pixels from the middle. The centre, with its radius of 13, has
        // to be painted after them to cover their inner ends.
        if (step >= 10) {
            p.setBrush(QColor(250, 210, 60));
            p.drawEllipse(QPointF(100, 60), 13, 13);
        }
        p.end();
        img.save(out + QStringLiteral("/tmpl19/img1_%1.png").arg(step));

        QImage man = canvas(200, 240);
        QPainter h(&man);
        h.setRenderHint(QPainter::Antialiasing);
        h.setPen(QPen(soil, 7, Qt::SolidLine, Qt::RoundCap));
        const QLineF wood[] = {QLineF(30, 225, 130, 225), QLineF(55, 225, 55, 20), QLineF(55, 20, 140, 20),
                               QLineF(55, 60, 95, 20)};
        // The order of the array is the order of building: base, post, beam, brace. Step 3 draws
        // the first three, and from step 4 on the four beams stand complete.
        for (int k = 0; k < 4 && k < step; ++k)
            h.drawLine(wood[k]);
        h.setPen(QPen(QColor(90, 70, 50), 3));
        if (step >= 5)
            h.drawLine(QLineF(140, 20, 140, 55));
        h.setPen(QPen(QColor(40, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
        h.setBrush(Qt::NoBrush);
        // The parts are placed to touch: the rope ends at y = 55, the head reaches from 56 to 88
        // and the body starts at 88. Moving one means moving its neighbours. Step 8 adds both arms
        // at once, while the legs take steps 9 and 10.
        if (step >= 6)
            h.drawEllipse(QPointF(140, 72), 16, 16);
        if (step >= 7)
            h.drawLine(QLineF(140, 88, 140, 150));
        if (step >= 8) {
            h.drawLine(QLineF(140, 105, 115, 130));
            h.drawLine(QLineF(140, 105, 165, 130));
        }
        if (step >= 9)
            h.drawLine(QLineF(140, 150, 118, 190));
        if (step >= 10)
            h.drawLine(QLineF(140, 150, 162, 190));
        h.end();
        man.save(out + QStringLiteral("/tmpl19/img2_%1.png").arg(step));
    }
    // The scene's help panel and final message: a dark sheet under the
    // white text its file asks for.
    framedSheet(canvas(450, 200), QRectF(2, 2, 446, 196), QColor(0x55, 0x55, 0x55), QColor(0x2f, 0x2f, 0x2f), 14,
                out + QStringLiteral("/tmpl10/hlp_bg.png"));
    // Path planning: the start button (a triangle pointing on), the
    // back-to-start button (an arrow turning back) and the trail the figure
    // leaves on the cells it has passed (a row of footprints).
    {
        QImage play = canvas(110, 80);
        QPainter p(&play);
        p.setRenderHint(QPainter::Antialiasing);
        wideButton(p, 110, 80, QColor(0x3f, 0x9f, 0x4f));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(42, 20), QPointF(76, 40), QPointF(42, 60)}));
        p.end();
        play.save(out + QStringLiteral("/tmpl22/pp_play.png"));

        QImage back = canvas(110, 80);
        QPainter b(&back);
        b.setRenderHint(QPainter::Antialiasing);
        wideButton(b, 110, 80, QColor(0xd0, 0x8a, 0x2a));
        b.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
        b.setBrush(Qt::NoBrush);
        // A negative sweep runs clockwise, here from the top at (56, 20) round by the right and
        // the bottom to the left at (36, 40). The upper left quarter stays open, and the arrow
        // head is laid over the start of the arc.
        b.drawArc(QRectF(36, 20, 40, 40), 90 * 16, -270 * 16);
        b.setPen(Qt::NoPen);
        b.setBrush(Qt::white);
        b.drawPolygon(QPolygonF({QPointF(44, 10), QPointF(60, 20), QPointF(44, 30)}));
        b.end();
        back.save(out + QStringLiteral("/tmpl22/pp_back.png"));

        QImage trail = canvas(64, 64);
        QPainter t(&trail);
        t.setRenderHint(QPainter::Antialiasing);
        t.setPen(Qt::NoPen);
        // The opacity of 150 out of 255 lets the cell under the trail show through.
        t.setBrush(QColor(0x8a, 0x6a, 0x3a, 150));
        for (int k = 0; k < 3; ++k) {
            // The prints start at x = 10, 27 and 44, and the middle one sits 12 pixels higher,
            // which gives the left and right of a walk.
            t.drawEllipse(QRectF(10 + k * 17, k % 2 ? 18 : 30, 11, 16));
        }
        t.end();
        trail.save(out + QStringLiteral("/tmpl22/pp_trail.png"));
    }
    return 0;
}
