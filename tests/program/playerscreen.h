#pragma once
// What the program tests of the exercise players share: a fixture document
// with an exercise page as the insertion leaves it, the staged program started
// on it until the player stands on the screen, and the text read off the
// screen (a counter, a message) through the text recognition.

#include "document/scrivofile.h"
#include "scene/items/ocr/textrecognition.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <functional>

#include <X11/keysym.h>

namespace zt::xtest {

// The Czech text in the rectangle of the screen, spaces left out; empty when
// nothing was read.
inline QString playerScreenText(const QImage &screen, const QRect &area)
{
    const QImage picture = screen.copy(area).scaled(area.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QString text;
    if (!zt::recognizeText(text, picture, "ces"))
        return QString();
    return text.remove(QLatin1Char(' '));
}

// Writes a document of one 1024 x 768 page holding the exercise as its
// insertion leaves it: a locked "web" row over the whole page that plays src,
// the page named after the exercise (name), marked as an exercise page and
// hidden. more adds further rows to the page before the document is saved.
inline void playerWriteExercisePage(const QString &path, const QString &title, const QString &src,
                                    const QString &name,
                                    const std::function<void(zt::ScrivoFile &, int)> &more = nullptr)
{
    zt::DocumentRecord record;
    record.name = title;
    record.width = 1024;
    record.height = 768;
    zt::ScrivoFile document(path, record);
    const int page = document.actPageId();
    zt::FileItem web = zt::FileItem::newRow(QStringLiteral("web"), QRect(0, 0, 1024, 768), src);
    web.name = name;
    web.script = QStringLiteral("jquery.js");
    web.lock();
    QVERIFY(document.insertItem(web, page) > 0);
    if (more)
        more(document, page);
    document.setPageExc(page, true);
    document.setPageName(page, web.name);
    document.setPageHidden(page, true);
    document.commit();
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

    // Closes the window; a question about saving is answered with Escape.
    // Whether the program ended.
    static bool closeWithoutSaving(XClient &x, unsigned long window, QProcess &process)
    {
        if (!x.requestClose(window))
            return false;
        if (process.waitForFinished(15000))
            return true;
        if (!x.waitForWindow(QStringLiteral("Uložení změn"), 5000) || !x.tapKey(XK_Escape))
            return false;
        return process.waitForFinished(30000);
    }
};

} // namespace zt::xtest
