// test-needs: xvfb
// The staged program with an exercise page of the number line: a locked
// "web" row over the whole 1024 x 768 page that plays the exercise folder's
// tmpl15_sample.xml (axis 0 to 20 by 2, the points 4 and 10) with the
// program's own player, through the local server. Played as a pupil plays
// it, with the mouse: 4 and 12 marked and "Hotovo" gives the wrong verdict;
// 12 unmarked, 10 marked and "Hotovo" gives "Správně!". The document and
// the exercise keep nothing of the playing.

#include "support/testenv.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The fixture's workspace colour and the player's colour of a marked point.
const QColor numberlineStage(0xd8, 0xec, 0xd0);
const QColor numberlinePoint(0x2a, 0x5f, 0xaa);

// The page as shown, found from the 1024 x 320 stage, which the player
// centres on the 1024 x 768 page.
struct NumberLineLayout : zt::xtest::PlayerPageOnScreen {
    explicit NumberLineLayout(const QRect &stage)
        : PlayerPageOnScreen(stage, QRectF(0, 224, 1024, 320))
    {
    }
    // The mark of the value on the axis (0 to 20 by 2 over the strip at
    // (20, 110), 1000 wide, its ends 28 pixels in; the line 68 below its top).
    QPoint mark(int value) const { return at(48 + value / 2 * 94.4, 224 + 178); }
    QPoint done() const { return at(910, 224 + 295); }
    QString verdict(const QImage &screen) const
    {
        return zt::xtest::readScreenText(screen, QRect(at(200, 224 + 270), at(720, 224 + 320)));
    }
    QRect around(int value) const { return QRect(mark(value) - QPoint(12, 12), mark(value) + QPoint(12, 12)); }
};

// The stage on the screen: the rows that hold a long run of its colour
// (the program's own green fields are short).
QRect numberlineFindStage(const QImage &screen)
{
    const auto is = [](QRgb p) {
        return qAbs(qRed(p) - numberlineStage.red()) + qAbs(qGreen(p) - numberlineStage.green())
                   + qAbs(qBlue(p) - numberlineStage.blue())
               <= 6;
    };
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        int run = 0;
        for (int x = 0; x < screen.width(); ++x) {
            run = is(screen.pixel(x, y)) ? run + 1 : 0;
            if (run == 400) {
                int end = x;
                while (end + 1 < screen.width() && is(screen.pixel(end + 1, y)))
                    ++end;
                found = found.united(QRect(x - 399, y, end - x + 400, 1));
                break;
            }
        }
    }
    return found;
}

bool numberlineClick(XClient &x, const QPoint &at)
{
    return x.movePointer(at.x(), at.y()) && x.pressButton(true) && x.pressButton(false);
}

} // namespace

class TestNumberLinePlayerProgram : public zt::xtest::PlayerProgramTest {
    Q_OBJECT

private slots:
    void markPoints()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("numberlinedoc"));
        const QString path = folder + QStringLiteral("/ciselnaosa.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        const QString fixturePath = qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl15_sample.xml");
        QVERIFY(QFile::copy(fixturePath, exercise + QStringLiteral("/tmpl15_sample.xml")));
        const QString src = QStringLiteral("swf/user_swf/exc0001/tmpl15.html");
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Číselná osa"), QStringLiteral("Cvičení"), src));

        QProcess process;
        const unsigned long window =
            startOnPlayer(x, process, path, QStringLiteral("Quorvane - ciselnaosa.zt"), numberlineStage);
        if (!window)
            return;
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("numberlineplayer-start.png"));
        const QRect stage = numberlineFindStage(screen);
        QVERIFY2(!stage.isEmpty() && std::abs(stage.width() * 320.0 / 1024 - stage.height()) <= 4,
                 qPrintable(QStringLiteral("%1x%2").arg(stage.width()).arg(stage.height())));
        const NumberLineLayout page(stage);
        QVERIFY(zt::xtest::findColour(screen.copy(page.around(4)), numberlinePoint, 10).isEmpty());

        // 4 and 12: wrong.
        QVERIFY(numberlineClick(x, page.mark(4)));
        QVERIFY(numberlineClick(x, page.mark(12)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return !zt::xtest::findColour(s.copy(page.around(12)), numberlinePoint, 10).isEmpty();
        });
        QVERIFY2(!zt::xtest::findColour(screen.copy(page.around(4)), numberlinePoint, 10).isEmpty(), "4 is not marked");
        QVERIFY2(!zt::xtest::findColour(screen.copy(page.around(12)), numberlinePoint, 10).isEmpty(),
                 "12 is not marked");
        QVERIFY(numberlineClick(x, page.done()));
        QString text;
        zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            text = page.verdict(s);
            return text.contains(QStringLiteral("znovu"));
        });
        QVERIFY2(text.contains(QStringLiteral("Špatně")) && text.contains(QStringLiteral("zkustoznovu")),
                 qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberlineplayer-wrong.png"));

        // 12 off, 10 on: right.
        QVERIFY(numberlineClick(x, page.mark(12)));
        QVERIFY(numberlineClick(x, page.mark(10)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return !zt::xtest::findColour(s.copy(page.around(10)), numberlinePoint, 10).isEmpty();
        });
        QVERIFY2(zt::xtest::findColour(screen.copy(page.around(12)), numberlinePoint, 10).isEmpty(), "12 is marked");
        QVERIFY(numberlineClick(x, page.done()));
        zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            text = page.verdict(s);
            return text.contains(QStringLiteral("Správně"));
        });
        QVERIFY2(text.contains(QStringLiteral("Správně!")), qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberlineplayer-right.png"));

        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), src);
        QFile played(exercise + QStringLiteral("/tmpl15_sample.xml"));
        QVERIFY(played.open(QIODevice::ReadOnly));
        QFile fixture(fixturePath);
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QCOMPARE(played.readAll(), fixture.readAll());
    }
};

ZT_TEST_MAIN(TestNumberLinePlayerProgram)
#include "tst_numberlineplayerprogram.moc"
