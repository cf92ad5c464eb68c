// test-needs: xvfb
// Writing texts in "Psaní" in the running program, driven like a user: "Text..."
// from the Insert menu with a sentence of one-letter words typed over the start
// text; "Upravit text..." from the new text's menu with its last word selected
// and "Tučně" clicked; a note through "Poznámku...". After a save and a reopen
// the text row holds the bold word and the no-break spaces after the one-letter
// words, the note row its text, and the page shows the text.
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QtTest/QtTest>

#include <X11/keysym.h>
#include <X11/X.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

bool htmleditprogramClick(XClient &x, const QPoint &at, unsigned int button = 1)
{
    return x.movePointer(at.x(), at.y()) && x.pressButton(true, button) && x.pressButton(false, button);
}

// Dark pixels (the text) inside the rectangle of the screen.
int htmleditprogramDarkPixels(const QImage &screen, const QRect &rect)
{
    int n = 0;
    const QRect r = rect.intersected(screen.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90)
                ++n;
        }
    }
    return n;
}

} // namespace

class TestHtmlEditProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;
    Keyboard keys;

    // Clicks the widget of the dialog in front, or the entry of the open menu.
    void clickLocated(const QString &name)
    {
        const QRect rect = locateOnScreen(name);
        QVERIFY2(!rect.isEmpty(), qPrintable(name));
        QVERIFY(htmleditprogramClick(x, rect.center()));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void writeEmboldenAndNote()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("psani")) + QStringLiteral("/psani.zt");
        // A green square shows where the page lies on the screen.
        const QRect square(40, 40, 60, 60);
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Psaní");
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), square,
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            document.commit();
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - psani.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, QColor(0x20, 0xc0, 0x40), square);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // "Text...": the sentence typed over the start text, then OK.
        command("invoke on_actionInsText_triggered");
        unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no editor");
        QVERIFY(!locateOnScreen(QStringLiteral("butOK")).isEmpty());
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, QStringLiteral("Jdu k lesu a domu"));
        zt::xtest::saveScreenshot(x, QStringLiteral("psani-text.png"));
        clickLocated(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");
        waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - psani.zt*"));

        // Saved, so that the row tells where the text lies.
        command("invoke on_actionSave_triggered");
        waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - psani.zt"));
        QVariantMap text = zt::xtest::readItemsByType(path).value(QStringLiteral("text"));
        QVERIFY2(!text.isEmpty(), "no text row");
        const int left = text.value(QStringLiteral("left")).toInt();
        const int top = text.value(QStringLiteral("top")).toInt();

        // "Upravit text..." from the text's own menu; the last word selected
        // from the end of the line, then "Tučně" and OK.
        QVERIFY(htmleditprogramClick(x, page.at(left + 20, top + 8), 3));
        clickLocated(QStringLiteral("Upravit text..."));
        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no editor for the text");
        QVERIFY(!locateOnScreen(QStringLiteral("fontBold")).isEmpty());
        keys.press(dialog, XK_End, ControlMask);
        for (int i = 0; i < 4; ++i)
            keys.press(dialog, XK_Left, ShiftMask);
        clickLocated(QStringLiteral("fontBold"));
        zt::xtest::saveScreenshot(x, QStringLiteral("psani-tucne.png"));
        clickLocated(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");

        // A note through "Poznámku...".
        command("invoke on_actionInsNote_triggered");
        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no editor for the note");
        QVERIFY(!locateOnScreen(QStringLiteral("butOK")).isEmpty());
        keys.type(dialog, QStringLiteral("Pozor na les"));
        clickLocated(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");

        // The page shows the text.
        const QImage screen = zt::xtest::waitForStillScreen(x);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            screen.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/psani.png"));
        const QRect shown(page.at(left, top), page.at(left + 200, top + 40));
        QVERIFY2(htmleditprogramDarkPixels(screen, shown) > 20, "no text on the page");

        command("invoke on_actionSave_triggered");
        waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - psani.zt"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        const QMap<QString, QVariantMap> items = zt::xtest::readItemsByType(path);
        text = items.value(QStringLiteral("text"));
        QCOMPARE(text.value(QStringLiteral("left")).toInt(), left);
        QCOMPARE(text.value(QStringLiteral("top")).toInt(), top);
        QCOMPARE(text.value(QStringLiteral("layer")).toInt(), 112);
        const QString src = text.value(QStringLiteral("src")).toString();
        QVERIFY2(src.contains(QLatin1String("Jdu k&nbsp;lesu a&nbsp;<b>domu</b>")), qPrintable(src));
        const QVariantMap note = items.value(QStringLiteral("note"));
        QCOMPARE(note.value(QStringLiteral("width")).toInt(), 32);
        QVERIFY2(note.value(QStringLiteral("src")).toString().contains(QLatin1String("Pozor na les")),
                 qPrintable(note.value(QStringLiteral("src")).toString()));

        // Reopened, the page shows the text again.
        probePath = TestEnv::freshDir(QStringLiteral("probe-reopened")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands-reopened")) + QStringLiteral("/commands.txt");
        QProcess reopened;
        QVERIFY(zt::xtest::startStaged(reopened, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long again = x.waitForWindow(QStringLiteral("Quorvane - psani.zt"), 20000);
        QVERIFY2(again, "no window with the document's title after reopening");
        const zt::xtest::PageOnScreen pageAgain = zt::xtest::findPageOnScreen(x, QColor(0x20, 0xc0, 0x40), square);
        QVERIFY2(pageAgain.isValid(), "the reopened page is not on the screen");
        const QImage reopenedScreen = zt::xtest::waitForStillScreen(x);
        const QRect shownAgain(pageAgain.at(left, top), pageAgain.at(left + 200, top + 40));
        QVERIFY2(htmleditprogramDarkPixels(reopenedScreen, shownAgain) > 20, "no text on the reopened page");
        QVERIFY(x.requestClose(again));
        QVERIFY2(reopened.waitForFinished(30000), "the reopened program did not end after its window was closed");
        QCOMPARE(reopened.exitCode(), 0);
    }
};

ZT_TEST_MAIN(TestHtmlEditProgram)
#include "tst_htmleditprogram.moc"
