#pragma once
// The program's exercise players as the program tests meet them: a document
// whose one page plays an exercise folder with the program's own player, a
// part of the screen read with the text recognition, and the program closed
// after the playing without saving.

#include "document/scrivofile.h"
#include "scene/items/ocr/textrecognition.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QPointF>
#include <QRect>
#include <QTest>
#include <cmath>
#include <functional>

#include <X11/keysym.h>

namespace zt::xtest {

// Writes the document at path with one page, named after the exercise, marked
// as an exercise page and hidden as the insertion leaves it, that holds a
// locked "web" row over the whole 1024 x 768 page playing src; more adds
// further rows to that page. Whether every row went in.
inline bool writeExercisePageDocument(const QString &path, const QString &title, const QString &exerciseName,
                                      const QString &src,
                                      const std::function<bool(zt::ScrivoFile &, int)> &more = {})
{
    zt::DocumentRecord record;
    record.name = title;
    record.width = 1024;
    record.height = 768;
    zt::ScrivoFile document(path, record);
    const int page = document.actPageId();
    zt::FileItem web = zt::FileItem::newRow(QStringLiteral("web"), QRect(0, 0, 1024, 768), src);
    web.name = exerciseName;
    web.script = QStringLiteral("jquery.js");
    web.lock();
    if (document.insertItem(web, page) <= 0 || (more && !more(document, page)))
        return false;
    document.setPageExc(page, true);
    document.setPageName(page, exerciseName);
    document.setPageHidden(page, true);
    document.commit();
    return true;
}

// The Czech text in the rectangle of the screen, spaces left out; empty when
// nothing could be read.
inline QString readScreenText(const QImage &screen, const QRect &rect)
{
    const QImage picture = screen.copy(rect).scaled(rect.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QString text;
    if (!zt::recognizeText(text, picture, "ces"))
        return QString();
    return text.remove(QLatin1Char(' '));
}

// Closes the program's window as a window manager does; a question about
// saving is answered with Escape. Whether the program ended by itself (a
// program that crashed on the way out has not).
inline bool closeWithoutSaving(XClient &x, QProcess &process, unsigned long window)
{
    if (!x.requestClose(window))
        return false;
    if (!process.waitForFinished(15000)) {
        if (!x.waitForWindow(QStringLiteral("Uložení změn"), 5000) || !x.tapKey(XK_Escape))
            return false;
        if (!process.waitForFinished(30000))
            return false;
    }
    return process.exitStatus() == QProcess::NormalExit;
}

class PlayerProgramTest : public ProgramTest {
protected:
    // Starts the staged program on the document and waits until its window
    // (titled windowTitle, fitted to the screen as it asks) shows the colour
    // of the player's page, then fits the whole page into the view; the
    // window, 0 with the test failed when something did not come.
    unsigned long startOnPlayer(XClient &x, QProcess &process, const QString &path, const QString &windowTitle,
                                const QColor &colour)
    {
        probePath = zt::test::TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = zt::test::TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        unsigned long window = 0;
        [&] {
            QVERIFY(startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
            zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
            window = x.waitForWindow(windowTitle, 20000);
            QVERIFY2(window, "no window with the document's title");
            QVERIFY(x.fitToScreenAsAsked(window));
            fitPlayerPage(x, colour);
        }();
        return QTest::currentTestFailed() ? 0 : window;
    }

    // Waits until the screen shows the colour of the player's page, then fits
    // the whole page into the view, whatever zoom the page opened with.
    void fitPlayerPage(XClient &x, const QColor &colour)
    {
        QVERIFY2(!waitForColourChange(x, colour, QRect(), 30000).isEmpty(), "the player is not on the screen");
        waitForStillScreen(x);
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();
    }
};

} // namespace zt::xtest

// ---- the player's page on the screen ---------------------------------------
namespace zt::xtest {

// The 1024 x 768 page of a player as the program shows it, found from the
// screen rectangle of one of its parts whose place on the page is known.
struct PlayerPageOnScreen {
    double scale = 1.0;
    QPointF origin;
    PlayerPageOnScreen(const QRect &found, const QRectF &onPage)
        : scale(onPage.width() > 0 ? found.width() / onPage.width() : 1.0)
        , origin(QPointF(found.topLeft()) - onPage.topLeft() * scale)
    {
    }
    // From two parts whose top left corners on the page are known and lie
    // apart horizontally: the scale from their distance.
    PlayerPageOnScreen(const QRect &first, const QPointF &firstOnPage, const QRect &second, const QPointF &secondOnPage)
        : scale(secondOnPage.x() != firstOnPage.x()
                    ? (second.left() - first.left()) / (secondOnPage.x() - firstOnPage.x())
                    : 1.0)
        , origin(QPointF(first.topLeft()) - firstOnPage * scale)
    {
    }
    // The screen point of a point of the page.
    QPoint at(double px, double py) const
    {
        return QPoint(int(std::lround(origin.x() + px * scale)), int(std::lround(origin.y() + py * scale)));
    }
};

// The still screen (RGB32) once it satisfies holds, or the last one seen when
// timeoutMs passed first.
inline QImage stillScreenWhen(XClient &x, const std::function<bool(const QImage &)> &holds, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const QImage screen = waitForStillScreen(x, 10000).convertToFormat(QImage::Format_RGB32);
        if (holds(screen) || timer.elapsed() > timeoutMs)
            return screen;
        QTest::qWait(50);
    }
}

} // namespace zt::xtest

// ---- boxes of colour on the screen -----------------------------------------
namespace zt::xtest {

// The bounding rectangle of the colour's pixels inside the area of the screen,
// in screen coordinates; empty when there are none.
inline QRect findColourIn(const QImage &screen, const QColor &colour, const QRect &area, int tolerance = 6)
{
    const QRect inside = area & screen.rect();
    if (inside.isEmpty())
        return QRect();
    const QRect found = findColour(screen.copy(inside), colour, tolerance);
    return found.isEmpty() ? QRect() : found.translated(inside.topLeft());
}

// Whether two rectangles found on the screen are the same within a pixel or two.
inline bool sameScreenRect(const QRect &a, const QRect &b, int tolerance = 2)
{
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance
        && std::abs(a.width() - b.width()) <= tolerance && std::abs(a.height() - b.height()) <= tolerance;
}

inline QString screenRectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

} // namespace zt::xtest

// ---- the scene player -----------------------------------------------------
namespace zt::xtest {

// The scene player's final message, white text on its dark sheet in the
// middle of the 1024 x 768 stage, read as dark on light, spaces left out.
inline QString sceneFinalText(const QImage &screen, const PlayerPageOnScreen &stage)
{
    QImage shown = screen.copy();
    shown.invertPixels();
    return readScreenText(shown, QRect(stage.at(210, 210), stage.at(640, 390)));
}

} // namespace zt::xtest

// ---- the containers player -------------------------------------------------
namespace zt::xtest {

// The counter's two lines ("Správně:", "Chyba:") of the containers player, at
// (900, 75) on its 1124 x 768 stage, spaces left out.
inline QString containersCounterText(const QImage &screen, const PlayerPageOnScreen &stage)
{
    return readScreenText(screen, QRect(stage.at(895, 72), stage.at(1110, 140)));
}

// One box of the containers player on the screen: its colour and where it
// was found.
struct ContainersBox {
    QColor colour;
    QRect found;
};

// Plays a right and a wrong move as a pupil does with the mouse, within the
// screen area of the stage: the right item dragged onto the container counts
// under "Správně:" and is taken in (type "A"); the wrong item dragged onto the
// same container counts under "Chyba:" and is back in its place. Screenshots
// shotPrefix-right.png and shotPrefix-wrong.png. Fails the test when any of
// it does not come.
inline void playRightThenWrong(XClient &x, const PlayerPageOnScreen &stage, const QRect &stageArea,
                               const ContainersBox &right, const ContainersBox &wrong, const ContainersBox &container,
                               const QString &shotPrefix)
{
    QImage screen = waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
    QString text = containersCounterText(screen, stage);
    QVERIFY2(text.contains(QStringLiteral("Správně:0")) && text.contains(QStringLiteral("Chyba:0")), qPrintable(text));

    // Right: gone from its place and from the stage, counted.
    QVERIFY(x.drag(right.found.center(), handPath(right.found.center(), container.found.center())));
    screen = stillScreenWhen(x, [&](const QImage &shown) {
        return findColourIn(shown, right.colour, stageArea).isEmpty()
            && containersCounterText(shown, stage).contains(QStringLiteral("Správně:1"));
    });
    QVERIFY2(findColourIn(screen, right.colour, stageArea).isEmpty(), "the right item was not taken in");
    text = containersCounterText(screen, stage);
    QVERIFY2(text.contains(QStringLiteral("Správně:1")) && text.contains(QStringLiteral("Chyba:0")), qPrintable(text));
    saveScreenshot(x, shotPrefix + QStringLiteral("-right.png"));

    // Wrong: counted and back in its place.
    QVERIFY(x.drag(wrong.found.center(), handPath(wrong.found.center(), container.found.center())));
    screen = stillScreenWhen(x, [&](const QImage &shown) {
        return containersCounterText(shown, stage).contains(QStringLiteral("Chyba:1"))
            && sameScreenRect(findColourIn(shown, wrong.colour, stageArea), wrong.found);
    });
    text = containersCounterText(screen, stage);
    QVERIFY2(text.contains(QStringLiteral("Správně:1")) && text.contains(QStringLiteral("Chyba:1")), qPrintable(text));
    saveScreenshot(x, shotPrefix + QStringLiteral("-wrong.png"));
    const QRect back = findColourIn(screen, wrong.colour, stageArea);
    QVERIFY2(sameScreenRect(back, wrong.found),
             qPrintable(screenRectText(back) + QStringLiteral(" / ") + screenRectText(wrong.found)));
}

} // namespace zt::xtest
