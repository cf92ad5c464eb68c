// test-needs: xvfb
// The staged program with an exercise page of the crossword template: a
// locked "web" row over the whole 1024 x 768 page that plays the exercise
// folder's tmpl12_sample.xml (PES with its secret letter E, CHATA with T and
// the cell of CH, LES with a picture clue) with the program's own player,
// through the local server. Played as a pupil plays it, from the screen: the
// three secret letters stand in one column; a click into row 1 and Left,
// then "pes"; a click into row 2 and Left twice, then "chxta"; the
// evaluation marks row 1 right and row 2 wrong and the counter reads
// "Správně: 1" and "Chyba: 1"; a click into row 3 shows its picture in the
// clue panel. The document keeps nothing of the playing.

#include "support/testenv.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <vector>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The player's colours: the clue panel, a cell of the secret column, a right
// and a wrong row; the fixture's picture clue.
const QColor crosswordHint(0xe8, 0xf0, 0xf8);
const QColor crosswordSecret(0xff, 0xd8, 0x66);
const QColor crosswordRight(0xb9, 0xe8, 0xa6);
const QColor crosswordWrong(0xf6, 0xb3, 0xa8);
const QColor crosswordPicture(0x2e, 0x8b, 0x57);

bool crosswordIs(QRgb p, const QColor &c)
{
    return qAbs(qRed(p) - c.red()) + qAbs(qGreen(p) - c.green()) + qAbs(qBlue(p) - c.blue()) <= 15;
}

// The cells of the colour inside the rectangle, top to bottom: runs of
// screen rows that hold at least minWidth pixels of it, each with the
// horizontal extent of those pixels.
QList<QRect> crosswordCells(const QImage &screen, const QColor &colour, const QRect &within, int minWidth = 6)
{
    const QRect r = within.intersected(screen.rect());
    std::vector<std::pair<int, int>> spans(size_t(r.height()), {-1, -1});
    for (int y = 0; y < r.height(); ++y) {
        int count = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            if (crosswordIs(screen.pixel(x, r.top() + y), colour)) {
                if (!count++)
                    spans[size_t(y)].first = x;
                spans[size_t(y)].second = x;
            }
        if (count < minWidth)
            spans[size_t(y)] = {-1, -1};
    }
    QList<QRect> cells;
    int y = 0;
    while (y < r.height()) {
        if (spans[size_t(y)].first < 0) {
            ++y;
            continue;
        }
        int left = spans[size_t(y)].first, right = spans[size_t(y)].second, top = y;
        for (; y < r.height() && spans[size_t(y)].first >= 0; ++y) {
            left = qMin(left, spans[size_t(y)].first);
            right = qMax(right, spans[size_t(y)].second);
        }
        if (y - top >= minWidth)
            cells << QRect(left, r.top() + top, right - left + 1, y - top);
    }
    return cells;
}

// The clue panel on the screen: the screen rows with a long run of its
// colour.
QRect crosswordFindHint(const QImage &screen)
{
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        int run = 0;
        for (int x = 0; x < screen.width(); ++x) {
            run = crosswordIs(screen.pixel(x, y), crosswordHint) ? run + 1 : 0;
            if (run == 300) {
                int end = x;
                while (end + 1 < screen.width() && crosswordIs(screen.pixel(end + 1, y), crosswordHint))
                    ++end;
                found = found.united(QRect(x - 299, y, end - x + 300, 1));
                break;
            }
        }
    }
    return found;
}

// The page as shown, from the clue panel at (10, 100), 740 x 90 on the page.
struct CrosswordLayout : zt::xtest::PlayerPageOnScreen {
    QRect hint;
    explicit CrosswordLayout(const QRect &found)
        : PlayerPageOnScreen(found, QRectF(10, 100, 740, 90))
        , hint(found)
    {
    }
    QRect grid() const { return QRect(at(10, 200), at(750, 760)); }
    QString counterText(const QImage &screen) const
    {
        return zt::xtest::readScreenText(screen, QRect(at(818, 104), at(1022, 176)));
    }
};

// The cells of the colour in the rectangle once at least count show.
QList<QRect> crosswordWaitForCells(XClient &x, const QColor &colour, const QRect &within, int count)
{
    QList<QRect> cells;
    zt::xtest::stillScreenWhen(x, [&](const QImage &screen) {
        cells = crosswordCells(screen, colour, within);
        return cells.size() >= count;
    });
    return cells;
}

bool crosswordClick(XClient &x, const QPoint &at)
{
    return x.movePointer(at.x(), at.y()) && x.pressButton(true) && x.pressButton(false);
}

bool crosswordType(XClient &x, const QList<unsigned long> &keys)
{
    for (unsigned long key : keys)
        if (!x.tapKey(key))
            return false;
    return true;
}

} // namespace

class TestCrosswordPlayerProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QProcess m_process;

private slots:
    void cleanup()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(15000);
        }
    }

    void playTheCrossword()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("krizovka"));
        const QString path = folder + QStringLiteral("/krizovka.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        QFile sample(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl12_sample.xml"));
        QVERIFY(sample.copy(exercise + QStringLiteral("/tmpl12_sample.xml")));
        QImage picture(120, 70, QImage::Format_RGB32);
        picture.fill(crosswordPicture);
        QVERIFY(picture.save(exercise + QStringLiteral("/les.png")));
        const QString src = QStringLiteral("swf/user_swf/exc0001/tmpl12.html");
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Křížovka"), QStringLiteral("Cvičení"), src));

        probePath = TestEnv::freshDir(QStringLiteral("krizovkaprobe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("krizovkacommands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        QVERIFY(zt::xtest::startStaged(m_process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - krizovka.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));

        // The whole page in the view, found from the clue panel.
        QVERIFY2(!zt::xtest::waitForColourChange(x, crosswordHint, QRect(), 30000).isEmpty(),
                 "the clue panel is not on the screen");
        zt::xtest::waitForStillScreen(x);
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();
        const CrosswordLayout page(
            crosswordFindHint(zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32)));
        QVERIFY2(std::abs(page.hint.height() - 90 * page.scale) <= 4 && page.hint.width() > 300,
                 qPrintable(QStringLiteral("%1x%2").arg(page.hint.width()).arg(page.hint.height())));

        // The secret letters of the three rows, one under the other.
        const QList<QRect> secret = crosswordWaitForCells(x, crosswordSecret, page.grid(), 3);
        QCOMPARE(secret.size(), 3);
        QVERIFY(std::abs(secret[0].center().x() - secret[1].center().x()) <= 1);
        QVERIFY(std::abs(secret[0].center().x() - secret[2].center().x()) <= 1);
        QVERIFY(secret[0].bottom() < secret[1].top() && secret[1].bottom() < secret[2].top());
        zt::xtest::saveScreenshot(x, QStringLiteral("crosswordplayer-start.png"));

        // Row 1: into E, one to the left, then the word.
        QVERIFY(crosswordClick(x, secret[0].center()));
        zt::xtest::waitForStillScreen(x);
        QVERIFY(crosswordType(x, {XK_Left, XK_p, XK_e, XK_s}));
        // Row 2: into T, two to the left onto CH, then C H X T A.
        QVERIFY(crosswordClick(x, secret[1].center()));
        zt::xtest::waitForStillScreen(x);
        QVERIFY(crosswordType(x, {XK_Left, XK_Left, XK_c, XK_h, XK_x, XK_t, XK_a}));
        zt::xtest::waitForStillScreen(x);
        QVERIFY(crosswordClick(x, page.at(925, 495)));

        const QList<QRect> right = crosswordWaitForCells(x, crosswordRight, page.grid(), 1);
        QCOMPARE(right.size(), 1);
        QVERIFY(right[0].top() <= secret[0].center().y() && right[0].bottom() >= secret[0].center().y());
        const QList<QRect> wrong = crosswordWaitForCells(x, crosswordWrong, page.grid(), 1);
        QCOMPARE(wrong.size(), 1);
        QVERIFY(wrong[0].top() <= secret[1].center().y() && wrong[0].bottom() >= secret[1].center().y());
        // Row 2 spans from CH to the last A: four cells.
        QVERIFY2(wrong[0].width() >= 3 * secret[1].width(), qPrintable(QString::number(wrong[0].width())));
        const QImage judged = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QString text = page.counterText(judged);
        QVERIFY2(text.contains(QStringLiteral("Správně:1")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Chyba:1")), qPrintable(text));

        // Row 3: its picture in the clue panel.
        QVERIFY(crosswordCells(judged, crosswordPicture, page.hint).isEmpty());
        QVERIFY(crosswordClick(x, secret[2].center()));
        const QList<QRect> shown = crosswordWaitForCells(x, crosswordPicture, page.hint, 1);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(std::abs(shown[0].height() - 70 * page.scale) <= 3,
                 qPrintable(QString::number(shown[0].height())));
        zt::xtest::saveScreenshot(x, QStringLiteral("crosswordplayer-judged.png"));

        QVERIFY2(zt::xtest::closeWithoutSaving(x, m_process, window), "the program did not end");
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), src);
        QCOMPARE(rows.size(), 1);
    }
};

ZT_TEST_MAIN(TestCrosswordPlayerProgram)
#include "tst_crosswordplayerprogram.moc"
