// The roulette: the seed and the draw against worked values, draws over many
// throws reaching every field about equally often, the turn that brings each
// drawn number under the pointer, the wheel's picture, a throw in the window
// with its white field, the settings' field count and F1.

#include "common/dialogs/helppagehook.h"
#include "config/prefs.h"
#include "dialogs/roulette/roulette.h"
#include "dialogs/roulette/roulettedraw.h"
#include "dialogs/roulette/roulettesettings.h"
#include "dialogs/roulette/roulettewheel.h"
#include "support/testenv.h"

#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <cmath>

using zt::Roulette;
using zt::RouletteSettings;
using zt::test::ModalAnswerer;

namespace {

// A generator that hands out the values in turn (the last one again at the end).
std::function<quint32()> rouletteSequence(const QList<quint32> &values, int *calls)
{
    // The position is shared, so copies of the returned function continue one sequence instead of
    // each starting again. The calls pointer must outlive them all.
    auto index = std::make_shared<int>(0);
    return [values, index, calls] {
        ++*calls;
        // An empty list gives index -1, for which value() returns 0 instead of reading out of
        // range.
        const quint32 v = values.value(qMin(*index, values.size() - 1));
        ++*index;
        return v;
    };
}

// One number on the wheel: where its text starts (x, y) and the angle and centre of the rotation
// applied to it.
struct RouletteLabel {
    int label;
    double x;
    double y;
    double angle;
    double cx;
    double cy;
};

// Reads the labels back out of the wheel's SVG in document order, which is the order of the fields
// from the top. fontSize is written when a group with a font-size is met; otherwise the caller's
// value stays, so it has to be initialised.
QList<RouletteLabel> rouletteLabels(const QString &svg, int *fontSize)
{
    QList<RouletteLabel> labels;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("g") && reader.attributes().hasAttribute(QStringLiteral("font-size")))
            *fontSize = reader.attributes().value(QStringLiteral("font-size")).toInt();
        if (reader.name() != QLatin1String("text"))
            continue;
        RouletteLabel l;
        l.x = reader.attributes().value(QStringLiteral("x")).toDouble();
        l.y = reader.attributes().value(QStringLiteral("y")).toDouble();
        // "rotate(420 154.3 68.6)" becomes the three parts 420, 154.3 and 68.6. A missing part
        // reads as 0.
        const QStringList rotate = reader.attributes()
                                       .value(QStringLiteral("transform"))
                                       .toString()
                                       .remove(QStringLiteral("rotate("))
                                       .remove(QLatin1Char(')'))
                                       .split(QLatin1Char(' '));
        l.angle = rotate.value(0).toDouble();
        l.cx = rotate.value(1).toDouble();
        l.cy = rotate.value(2).toDouble();
        // Has to come after the attributes are read: readElementText() moves the reader on to the
        // closing tag, where they are no longer available.
        l.label = reader.readElementText().toInt();
        labels << l;
    }
    return labels;
}

} // namespace

class TestRoulette : public QObject {
    Q_OBJECT

private slots:
    // The expected seeds are the milliseconds shifted left by 22, cut to 32 bits, plus the
    // milliseconds shifted right by 10 times the low six bits of the day number.
    void seedFromTheClock_data()
    {
        QTest::addColumn<quint32>("ms");
        QTest::addColumn<quint32>("days");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("midnight") << 0u << 17u << 0u;
        // 1 >> 10 is 0, so the day adds nothing and 1 << 22 = 4194304 remains.
        QTest::newRow("one ms") << 1u << 5u << 4194304u;
        // 1024 << 22 leaves 32 bits; (1024 >> 10) x 1 stays.
        QTest::newRow("overflow dropped") << 1024u << 1u << 1u;
        // 4000 & 63 = 32; 8 of 5000.
        QTest::newRow("end of day") << 86399999u << 4000u << 4293472960u;
        // 45296789 ms is 12:34:56.789. Its low ten bits are 149 and the rest is 44235: 149 << 22 =
        // 624951296, 44235 x 8 = 353880, together 625305176.
        QTest::newRow("noon") << 45296789u << 5000u << 625305176u;
    }
    void seedFromTheClock()
    {
        QFETCH(quint32, ms);
        QFETCH(quint32, days);
        QFETCH(quint32, seed);
        QCOMPARE(zt::rouletteSeed(ms, days), seed);
    }

    // A draw takes 15 bits from a generator call, mixes in the milliseconds by exclusive or and
    // keeps as many low bits as the highest field needs. A result beyond the last field is thrown
    // away and drawn again, which keeps the fields equally likely where a remainder would favour
    // the low ones.
    void drawFromKnownBits_data()
    {
        QTest::addColumn<int>("fields");
        QTest::addColumn<quint32>("ms");
        QTest::addColumn<QList<quint32>>("values");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("calls");
        // With a single field the answer is known, so the generator must not be called at all.
        QTest::newRow("one field draws nothing") << 1 << 1000u << QList<quint32>{5} << 0 << 0;
        // One bit is enough: 0 ^ 1 = 1, the second field counted from 0.
        QTest::newRow("two fields") << 2 << 1u << QList<quint32>{0} << 1 << 1;
        // 32767 ^ 1000 has the low bits 111: 7 is beyond the sixth field.
        QTest::newRow("die, drawn again") << 6 << 1000u << QList<quint32>{0x7fff, 3} << 3 << 2;
        // 99 fields need seven bits: 100 ^ 5 = 97, which is below 99 and is taken at once.
        QTest::newRow("99 fields") << 99 << 5u << QList<quint32>{100} << 97 << 1;
        // Only 15 bits of each call count.
        QTest::newRow("high bits masked") << 6 << 0u << QList<quint32>{0xffff8003u} << 3 << 1;
        // 17 bits from two calls: (1 << 15) | 2.
        QTest::newRow("wide count joins two draws") << 100000 << 0u << QList<quint32>{1, 2} << 32770 << 2;
        // 31 bits from three calls.
        QTest::newRow("widest count") << 2000000000 << 0u << QList<quint32>{0x7fff, 0x7fff, 0x7fff, 1, 2, 3}
                                      << ((1 << 30) | (2 << 15) | 3) << 6;
    }
    void drawFromKnownBits()
    {
        QFETCH(int, fields);
        QFETCH(quint32, ms);
        QFETCH(QList<quint32>, values);
        QFETCH(int, drawn);
        QFETCH(int, calls);
        int made = 0;
        QCOMPARE(zt::rouletteDraw(fields, ms, rouletteSequence(values, &made)), drawn);
        // The number of calls shows the repeats. In the widest row the first three calls give
        // 2147483647, beyond 2000000000, so all three are made afresh: six calls, not four.
        QCOMPARE(made, calls);
    }

    void everyFieldComesUp_data()
    {
        QTest::addColumn<int>("fields");
        QTest::newRow("die") << 6;
        QTest::newRow("10") << 10;
        QTest::newRow("99") << 99;
        QTest::newRow("script count beyond 32768") << 40000;
    }
    void everyFieldComesUp()
    {
        QFETCH(int, fields);
        // A fixed seed makes the counts the same on every run, so the limits below cannot fail by
        // chance now and then.
        QRandomGenerator generator(zt::rouletteSeed(45296789u, 5000u));
        // 300 throws per field for the small wheels, for example 1800 for the die. 40000 fields
        // get 400000 throws, ten per field, to keep the test short.
        const int throws = fields > 1000 ? 400000 : 300 * fields;
        QVector<int> counts(fields);
        for (int i = 0; i < throws; ++i) {
            const int r = zt::rouletteDraw(fields, quint32(i * 37), [&] { return generator.generate(); });
            QVERIFY(r >= 0 && r < fields);
            ++counts[r];
        }
        if (fields > 1000) {
            // Ten fields on average: the halves of the range come up alike.
            int low = 0;
            for (int i = 0; i < fields / 2; ++i)
                low += counts[i];
            // The lower half should get about 200000 of the 400000 throws; a deviation of less
            // than 8000 is accepted.
            QVERIFY2(qAbs(low - throws / 2) < throws / 50, qPrintable(QString::number(low)));
            // Fields 39997 to 39999 lie above 32767, the largest value of one 15-bit call, so a
            // hit there needs bits from a second call.
            QVERIFY(counts.last() + counts[fields - 2] + counts[fields - 3] > 0);
            // With ten hits expected per field, the spread is too wide for the comparison of least
            // and most below.
            return;
        }
        const int least = *std::min_element(counts.begin(), counts.end());
        const int most = *std::max_element(counts.begin(), counts.end());
        // At about 300 hits per field, chance alone stays far from a factor of two between the
        // rarest and the most frequent one.
        QVERIFY2(least > 0 && most < 2 * least, qPrintable(QStringLiteral("%1..%2").arg(least).arg(most)));
    }

    // Goes through every pair of old and new top number, 4 + 36 + 100 + 9801 = 9941 in all, and
    // checks the steps, the rotation and the field under the pointer against one another.
    void turnBringsTheDrawnNumberUnderThePointer()
    {
        for (int fields : {2, 6, 10, 99}) {
            for (int oldTop = 1; oldTop <= fields; ++oldTop) {
                for (int newTop = 1; newTop <= fields; ++newTop) {
                    const int steps = zt::rouletteSteps(oldTop, newTop, fields);
                    QVERIFY(steps >= 0 && steps < fields);
                    // The steps' angle is less than one turn. For 3 steps of 6 fields it is 180
                    // degrees, and the full turn added makes 540.
                    const double total = zt::rouletteTotalRotation(steps, fields);
                    // With 3 s at 180 degrees a second: one whole turn more.
                    QCOMPARE(total, steps * 360.0 / fields + 360);
                    // The rotation is 360 degrees or more, so the lookup has to disregard whole
                    // turns.
                    QCOMPARE(zt::rouletteFieldUnderPointer(fields, oldTop, total), newTop);
                }
            }
        }
        // The number already at the top: exactly one full turn.
        QCOMPARE(zt::rouletteTotalRotation(zt::rouletteSteps(4, 4, 6), 6), 360.0);
        // Quadratic slowing: nothing at the start, three quarters half-way.
        QCOMPARE(zt::rouletteRotationAt(3000, 3000, 400), 0.0);
        // The first argument is the time left, not the time passed: 400 x (1 - (1500 / 3000)²) =
        // 300.
        QCOMPARE(zt::rouletteRotationAt(1500, 3000, 400), 300.0);
        QCOMPARE(zt::rouletteRotationAt(0, 3000, 400), 400.0);
        // A timer can fire after the end. Without a limit at 0 the formula would give about 399.98
        // and the wheel would stop short of its place.
        QCOMPARE(zt::rouletteRotationAt(-20, 3000, 400), 400.0);
        // A nominal rotation shorter than the steps' angle turns by the angle alone.
        QCOMPARE(zt::rouletteTotalRotation(5, 6, 10, 1000), 300.0);
    }

    void wheelPicture()
    {
        const QString six = zt::rouletteWheelSvg(6, 1, false);
        QVERIFY(six.startsWith(QStringLiteral("<?xml version=\"1.0\"?><svg width=\"200\" height=\"200\" ")));
        QVERIFY(six.contains(QStringLiteral("<circle cx=\"100\" cy=\"100\" r=\"95\" fill=\"rgb(222,222,222)\"/>")));
        QCOMPARE(six.count(QStringLiteral("<line ")), 6);
        // The white top field is a filled path, so a wheel drawn without it must contain none.
        QVERIFY(!six.contains(QStringLiteral("<path")));
        QVERIFY(QSvgRenderer(six.toUtf8()).isValid());
        int fontSize = 0;
        const QList<RouletteLabel> labels = rouletteLabels(six, &fontSize);
        QCOMPARE(fontSize, 45);
        QCOMPARE(labels.size(), 6);
        for (int i = 0; i < 6; ++i) {
            // 1 straight up, then clockwise on the screen, 62.7 from the centre.
            QCOMPARE(labels[i].label, i + 1);
            // 62.7 is 0.66 of the radius 95; from ten fields on the labels move outwards to 0.76.
            QVERIFY(qAbs(std::hypot(labels[i].cx - 100, labels[i].cy - 100) - 62.7) < 1e-3);
            // SVG's y axis points down, so 270 degrees is straight up and growing angles run
            // clockwise. The first label sits at (100, 37.3), the second at about (154.3, 68.6).
            const double theta = (270 + i * 60) * M_PI / 180;
            QVERIFY(qAbs(labels[i].cx - (100 + 62.7 * std::cos(theta))) < 1e-3);
            QVERIFY(qAbs(labels[i].cy - (100 + 62.7 * std::sin(theta))) < 1e-3);
            QVERIFY(qAbs(labels[i].angle - (360 + i * 60)) < 1e-3);
            // The text starts 0.3 font sizes left of its centre for a single digit, here 13.5, so
            // that the number looks centred.
            QVERIFY(qAbs(labels[i].x - (labels[i].cx - 0.3 * 45)) < 1e-3);
        }
        // The white top field and a wheel that starts at another number.
        const QString white = zt::rouletteWheelSvg(6, 5, true);
        QCOMPARE(white.count(QStringLiteral("fill=\"rgb(255,255,255)\"")), 1);
        QList<int> order;
        for (const RouletteLabel &l : rouletteLabels(white, &fontSize))
            order << l.label;
        // The first label is the one at the top; the numbering wraps from 6 back to 1.
        QCOMPARE(order, (QList<int>{5, 6, 1, 2, 3, 4}));

        // 10 fields and more: l = 10 N; three-digit labels shift by 0.9 fs.
        const QString ten = zt::rouletteWheelSvg(10, 1, false);
        QVERIFY(ten.contains(QStringLiteral("width=\"200\"")));
        QVERIFY(ten.contains(QStringLiteral("r=\"95\"")));
        const QList<RouletteLabel> tens = rouletteLabels(ten, &fontSize);
        QCOMPARE(fontSize, 30);
        QVERIFY(qAbs(std::hypot(tens[0].cx - 100, tens[0].cy - 100) - 95 * 0.76) < 1e-3);
        // Index 9 is the label 10, the sole two-digit one here: 0.6 x 30 = 18 to the left.
        QVERIFY(qAbs(tens[9].x - (tens[9].cx - 0.6 * 30)) < 1e-3);
        const QString forty = zt::rouletteWheelSvg(40, 1, false);
        // The side is 20 units per field from ten fields on: 40 x 20 = 800, half of it 400, and
        // the radius 0.95 x 400 = 380.
        QVERIFY(forty.startsWith(QStringLiteral("<?xml version=\"1.0\"?><svg width=\"800\" height=\"800\" ")));
        QVERIFY(forty.contains(QStringLiteral("r=\"380\"")));
        // Starting at 100 puts the three-digit label first in the list; its shift is 0.9 x 35 =
        // 31.5.
        const QList<RouletteLabel> hundred = rouletteLabels(zt::rouletteWheelSvg(100, 100, false), &fontSize);
        QCOMPARE(fontSize, 35);
        QCOMPARE(hundred[0].label, 100);
        QVERIFY(qAbs(hundred[0].x - (hundred[0].cx - 0.9 * 35)) < 1e-3);

        // The pointer: a triangle whose tip reaches the wheel's top.
        QCOMPARE(zt::roulettePointerSvg(200, 30, 5).section(QLatin1Char('>'), 2),
                 QStringLiteral("<polygon points=\"80,-5 100,27 120,-5\" stroke=\"black\" stroke-width=\"1\" "
                                "fill=\"black\"/></svg>"));
    }

    void newWindow()
    {
        // A wheel of one field makes no sense, so the count 1 must turn into the usual 6. The
        // window is made on the heap because closing it deletes it, which the QPointer below
        // reveals.
        auto *window = new Roulette(1);
        QPointer<Roulette> alive(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Losování a hrací kostka"));
        QCOMPARE(window->size(), QSize(190, 240));
        QCOMPARE(window->fieldCount(), 6);
        QCOMPARE(window->topLabel(), 1);
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(window->form()->butThrow->font().bold());
        QCOMPARE(window->form()->butSettings->text(), QStringLiteral("Nastavit"));
        QCOMPARE(window->focusWidget(), static_cast<QWidget *>(window->form()->butThrow));
        QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("butClose")));
        QCOMPARE(window->wheel()->pos(), QPointF(0, 30));
        // The view is fitted to pointer and wheel; a resize keeps the aspect.
        window->show();
        // The fit depends on the view's real size, so the window has to be on screen before it is
        // resized.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->resize(400, 240);
        QTRY_VERIFY(window->form()->graphicsView->transform().m11() > 0);
        const QTransform t = window->form()->graphicsView->transform();
        QCOMPARE(t.m11(), t.m22());
        // The wheel of 200 lies 30 below the top, where the pointer is, which makes the height
        // 230.
        QCOMPARE(window->fitRect(), QRectF(0, 0, 200, 230));
        // Page scripts may ask for more fields than the settings offer: the
        // three-digit labels stand 0.9 font sizes left of their place.
        Roulette wide(1000);
        QCOMPARE(wide.fieldCount(), 1000);
        const QString wideSvg = zt::rouletteWheelSvg(1000, 1, false);
        QVERIFY(wideSvg.startsWith(QStringLiteral("<?xml version=\"1.0\"?><svg width=\"20000\" height=\"20000\"")));
        QVERIFY(wideSvg.contains(QStringLiteral(">1000</text>")));
        Roulette huge(2000000000);
        // Beyond the limit the count is cut to the maximum and does not fall back to 6.
        QCOMPARE(huge.fieldCount(), zt::rouletteMaxScriptFields);
        window->close();
        // The window may be deleted a little later by the event loop, so the check is repeated
        // until the pointer is null.
        QTRY_VERIFY(alive.isNull());
    }

    // In tablet mode "Zavřít" stands at the top and closes the window.
    void tabletCloseButton()
    {
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        auto *window = new Roulette(6);
        // The window reads the setting while it is constructed. Resetting it at once means that a
        // failing check below cannot leave tablet mode on for the other tests.
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
        QPointer<Roulette> alive(window);
        auto *close = window->findChild<QPushButton *>(QStringLiteral("butClose"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Zavřít"));
        QCOMPARE(window->form()->verticalLayout->itemAt(0)->widget(), static_cast<QWidget *>(close));
        window->show();
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(alive.isNull());
    }

    void throwShowsTheNumberInTheWhiteField()
    {
        Roulette window(10);
        window.setGenerator(QRandomGenerator(7));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The second round matters for the check right after the click: the white field of the
        // first throw is still there and has to vanish. In the first round there is none yet.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(window.form()->butThrow, Qt::LeftButton);
            // The next throw first takes the white field away.
            QVERIFY(!window.isHighlighted());
            QVERIFY(window.isSpinning());
            // Both buttons are locked while the wheel turns, so neither a second throw nor a new
            // field count can disturb the running one.
            QVERIFY(!window.form()->butThrow->isEnabled());
            QVERIFY(!window.form()->butSettings->isEnabled());
            QTRY_VERIFY(window.wheel()->rotation() > 0);
            QTRY_VERIFY_WITH_TIMEOUT(!window.isSpinning(), 6000);
            QVERIFY(window.isHighlighted());
            QVERIFY(window.topLabel() >= 1 && window.topLabel() <= 10);
            // After the stop the wheel is drawn anew with the drawn number on top and its rotation
            // goes back to 0. Window, wheel and pointer must then agree on that number.
            QCOMPARE(window.wheel()->rotation(), 0.0);
            QCOMPARE(window.wheel()->topLabel(), window.topLabel());
            QCOMPARE(window.wheel()->fieldUnderPointer(), window.topLabel());
            QVERIFY(window.form()->butThrow->isEnabled());
        }
    }

    void settingsFieldCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("red");
        QTest::addColumn<int>("fields");
        QTest::newRow("too few") << "1" << true << 6;
        QTest::newRow("letters") << "ab" << true << 6;
        QTest::newRow("zero") << "0" << true << 6;
        // An empty field is not marked as an error, yet it gives no number either, so the old
        // count stays.
        QTest::newRow("empty") << "" << false << 6;
        QTest::newRow("least") << "2" << false << 2;
        QTest::newRow("most") << "99" << false << 99;
        QTest::newRow("ten") << "10" << false << 10;
    }
    void settingsFieldCount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, red);
        QFETCH(int, fields);
        Roulette window(6);
        // Draws the wheel with the white field first, so that the checks at the end can tell a
        // rebuilt wheel from an untouched one.
        window.buildWheel(true);
        bool wasRed = false;
        // Has to exist before the settings are opened, because that call blocks until the dialog
        // is closed from in here.
        ModalAnswerer answer([&](QWidget *modal) {
            auto *settings = qobject_cast<RouletteSettings *>(modal);
            if (!settings)
                return;
            QCOMPARE(settings->windowTitle(), QStringLiteral("Nastavení"));
            QCOMPARE(settings->form()->fieldsCnt->text(), QStringLiteral("6"));
            // The old count comes up selected, so a user's typing replaces it.
            QCOMPARE(settings->form()->fieldsCnt->selectedText(), QStringLiteral("6"));
            settings->form()->fieldsCnt->clear();
            QTest::keyClicks(settings->form()->fieldsCnt, typed);
            // Read before the click on OK, which may close the dialog. OK is pressed with a red
            // field too, and the count must then stay 6.
            wasRed = settings->form()->fieldsCnt->palette().color(QPalette::Active, QPalette::Text) == QColor(255, 0, 0);
            QTest::mouseClick(settings->form()->butOK, Qt::LeftButton);
        });
        window.on_butSettings_clicked();
        // Shows that the callback ran. Otherwise wasRed would still be false and the rows that
        // expect no red would pass without a test.
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(wasRed, red);
        QCOMPARE(window.fieldCount(), fields);
        // Another count resets the top to 1 without the white field; the
        // same count leaves the wheel as it was.
        QCOMPARE(window.isHighlighted(), fields == 6);
        QCOMPARE(window.wheel()->fieldCount(), fields);
        QCOMPARE(window.topLabel(), 1);
    }

    void f1OpensTheHelpPage()
    {
        QStringList pages;
        zt::setHelpPageHandler([&](const QString &page) { pages << page; });
        Roulette window(6);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        // The dialog gets pointers to these three values, so they are declared before it and
        // outlive it.
        int fields = 6;
        const int duration = 3000;
        const double speed = 180;
        RouletteSettings settings(&fields, &duration, &speed);
        QApplication::sendEvent(&settings, &press);
        // The handler holds a reference to the local list. It is removed before the comparison,
        // since a failure there leaves the function at once and would keep a dangling handler.
        zt::setHelpPageHandler(nullptr);
        QCOMPARE(pages, (QStringList{QStringLiteral("pages/utilmenu.html#roul"),
                                     QStringLiteral("pages/utilmenu.html#roul")}));
    }
};

ZT_TEST_MAIN(TestRoulette)
#include "tst_roulette.moc"
