// The control panel of the reading game: its row of nine buttons, the lit
// speed digit, the presses it reports and the tint of its pictures.

#include "games/reading/game4itempanel.h"
#include "support/testenv.h"

#include <QImage>
#include <QPushButton>
#include <QSignalSpy>

using zt::Game4ItemPanel;

namespace {

// The eight-digit colours start with the alpha: #00000000 is fully clear and #FF55FF00 an opaque
// green. The tests compare whole style strings, so even the spacing has to match the panel's.
const QString restStyle = QStringLiteral("background: #00000000; border: 0; color:#aaaaaa");
const QString litStyle = QStringLiteral("background: #00000000; border: 0; color: #FF55FF00");

QStringList digitStyles(const Game4ItemPanel &panel)
{
    QStringList styles;
    for (int k = 0; k < 6; ++k)
        styles << panel.speedButton(k)->styleSheet();
    return styles;
}

// The styles expected when digit k is lit. A k that matches no digit, such as -1, gives six
// resting styles.
QStringList oneLit(int k)
{
    QStringList styles;
    for (int i = 0; i < 6; ++i)
        styles << (i == k ? litStyle : restStyle);
    return styles;
}

} // namespace

class TestGame4Panel : public QObject {
    Q_OBJECT

private slots:
    void buttonRow()
    {
        Game4ItemPanel panel(nullptr);
        panel.setButtonSize(32);
        // Nine buttons of 32 make the width of 288, with no gaps or margins.
        QCOMPARE(panel.size(), QSize(288, 32));
        QCOMPARE(panel.playButton()->geometry(), QRect(0, 0, 32, 32));
        QCOMPARE(panel.pauseButton()->pos(), QPoint(32, 0));
        QCOMPARE(panel.stopButton()->pos(), QPoint(64, 0));
        // Three picture buttons come first, so digit k starts at (3 + k) * 32: digit 0 at 96,
        // digit 5 at 256, ending at 288.
        QCOMPARE(panel.speedButton(0)->pos(), QPoint(96, 0));
        QCOMPARE(panel.speedButton(5)->geometry(), QRect(256, 0, 32, 32));
        QCOMPARE(panel.stopButton()->iconSize(), QSize(32, 32));
        QCOMPARE(panel.speedButton(3)->font().pixelSize(), 22);
        QCOMPARE(panel.speedButton(3)->text(), QStringLiteral("3"));
        // The program's play, pause and stop pictures, tinted grey.
        const QPushButton *icons[] = {panel.playButton(), panel.pauseButton(), panel.stopButton()};
        const char *pictures[] = {":/panel/resources/images/play2.png", ":/panel/resources/images/pause.png",
                                  ":/panel/resources/images/stoprec.png"};
        for (int i = 0; i < 3; ++i) {
            // The expected picture comes from the same tinting function, so this checks the choice
            // of picture and colour; the tinting itself is checked in tint().
            const QImage want = zt::tintedPixmap(QLatin1String(pictures[i]), QColor(0xAA, 0xAA, 0xAA)).toImage();
            QVERIFY2(!want.isNull(), pictures[i]);
            // Asking for the picture's own size avoids scaling, and the format is matched because
            // images of different formats do not compare equal.
            QCOMPARE(icons[i]->icon().pixmap(want.size()).toImage().convertToFormat(want.format()), want);
        }
        panel.setFontFamily(QStringLiteral("Courier"));
        QCOMPARE(panel.speedButton(0)->font().family(), QStringLiteral("Courier"));
        // Changing the family must keep the pixel size that came from the button size.
        QCOMPARE(panel.speedButton(0)->font().pixelSize(), 22);
    }

    // One digit lit at a time; a press lights its digit and reports it; a
    // speed outside 0 to 5 changes nothing.
    void speeds()
    {
        Game4ItemPanel panel(nullptr);
        // No digit is lit until a speed is set or pressed.
        QCOMPARE(digitStyles(panel), oneLit(-1));
        panel.setSpeed(2);
        QCOMPARE(digitStyles(panel), oneLit(2));
        panel.setSpeed(6);
        // 6 is the first value past the end; the digit lit before stays lit instead of going out.
        QCOMPARE(digitStyles(panel), oneLit(2));
        // The spies start after the setSpeed calls, so they count only what the clicks below
        // report.
        QSignalSpy speed(&panel, &Game4ItemPanel::speedPressed);
        QSignalSpy play(&panel, &Game4ItemPanel::playPressed);
        QSignalSpy pause(&panel, &Game4ItemPanel::pausePressed);
        QSignalSpy stop(&panel, &Game4ItemPanel::stopPressed);
        panel.speedButton(4)->click();
        QCOMPARE(digitStyles(panel), oneLit(4));
        QCOMPARE(speed.count(), 1);
        QCOMPARE(speed.first().first().toInt(), 4);
        panel.playButton()->click();
        panel.pauseButton()->click();
        panel.stopButton()->click();
        // A total of 3 with one play and one stop leaves exactly one pause, so a doubled or
        // swapped signal shows up.
        QCOMPARE(play.count() + pause.count() + stop.count(), 3);
        QCOMPARE(play.count(), 1);
        QCOMPARE(stop.count(), 1);
    }

    // Black takes the colour, white stays white, transparency is kept; the
    // pause picture turns green while paused and grey again.
    void tint()
    {
        const QString path = zt::test::TestEnv::freshDir(QStringLiteral("tint")) + QStringLiteral("/icon.png");
        QImage image(3, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(0, 0, 0, 255));
        image.setPixel(1, 0, qRgba(255, 255, 255, 255));
        image.setPixel(2, 0, qRgba(0, 0, 0, 0));
        // PNG keeps colours and alpha without loss, so the pixels read back can be compared
        // exactly.
        QVERIFY(image.save(path, "PNG"));
        const QImage tinted = zt::tintedPixmap(path, QColor(0x55, 0xFF, 0x00)).toImage().convertToFormat(
            QImage::Format_ARGB32);
        QCOMPARE(tinted.pixel(0, 0), qRgba(0x55, 0xFF, 0x00, 255));
        QCOMPARE(tinted.pixel(1, 0), qRgba(255, 255, 255, 255));
        // Only the alpha is compared, because the colour of a fully clear pixel is not seen and
        // need not survive the conversions.
        QCOMPARE(qAlpha(tinted.pixel(2, 0)), 0);
        QVERIFY(zt::tintedPixmap(path + QStringLiteral("-none"), Qt::red).isNull());

        Game4ItemPanel panel(nullptr);
        panel.setButtonSize(32);
        // Fetches the icon anew at each call, so it sees the picture that setPaused has just put
        // in.
        auto darkest = [&panel]() {
            const QImage icon = panel.pauseButton()->icon().pixmap(32, 32).toImage().convertToFormat(
                QImage::Format_ARGB32);
            // The colour of the most opaque pixel with the least light.
            QRgb best = 0;
            // Starts above the greatest possible light, 3 * 255 = 765, so the first opaque pixel
            // is taken. With no opaque pixel the result stays 0 and the checks below fail.
            int bestLight = 1000;
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < icon.width(); ++x) {
                    const QRgb p = icon.pixel(x, y);
                    const int light = qRed(p) + qGreen(p) + qBlue(p);
                    if (qAlpha(p) == 255 && light < bestLight) {
                        best = p;
                        bestLight = light;
                    }
                }
            return best;
        };
        // Tinting lifts black to the grey and leaves white as it is, so even the darkest pixel has
        // no channel under 0xAA.
        QVERIFY(qRed(darkest()) >= 0xAA && qGreen(darkest()) >= 0xAA && qBlue(darkest()) >= 0xAA);
        panel.setPaused(true);
        // Between this green and white the green channel stays full and red starts at 0x55; a
        // picture still grey would show 0xAA in green at its darkest.
        QVERIFY(qGreen(darkest()) == 0xFF && qRed(darkest()) >= 0x55);
        panel.setPaused(false);
        // Blue tells the two tints apart: it is 0 in the green and 0xAA in the grey.
        QVERIFY(qBlue(darkest()) >= 0xAA);
    }
};

ZT_TEST_MAIN(TestGame4Panel)
#include "tst_game4panel.moc"
