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
            QVERIFY2(!waitForColourChange(x, colour, QRect(), 30000).isEmpty(), "the player is not on the screen");
            waitForStillScreen(x);
            // The whole page in the view, whatever zoom the page opened with.
            command("invoke on_actionFitToView_triggered");
            ++commandsSent;
            stateNow();
        }();
        return QTest::currentTestFailed() ? 0 : window;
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
