// test-needs: xvfb
// Scripts and formulas in the running program, driven like a user: a new text
// gets the default formula through "Vložit MathML" in "Psaní"; "Skript..."
// from the Insert menu, a script with an if block typed into "Editor kódu",
// its q.hide taking the red rectangle's id from "Vložit ID" (the rectangle
// clicked on the page); a click on the new script item hides the rectangle.
// "JavaScript..." of the blue rectangle stores a script. Saved and opened again,
// the scripts are stored flattened, the text holds its MATH element, and the
// script item's editor shows its script indented.
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QThread>
#include <QtTest/QtTest>

#include <X11/keysym.h>
#include <X11/X.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor codeeditprogramGreen(0x20, 0xc0, 0x40);
const QColor codeeditprogramRed(0xe6, 0x14, 0x14);

// Types code: letters, digits and the few signs a script needs.
void codeeditprogramType(Keyboard &keys, unsigned long window, const QString &text)
{
    for (const QChar c : text) {
        unsigned long sym = 0;
        switch (c.unicode()) {
        case ' ': sym = XK_space; break;
        case '(': sym = XK_parenleft; break;
        case ')': sym = XK_parenright; break;
        case '{': sym = XK_braceleft; break;
        case '}': sym = XK_braceright; break;
        case ';': sym = XK_semicolon; break;
        case '.': sym = XK_period; break;
        case '\n': sym = XK_Return; break;
        default: keys.type(window, QString(c)); continue;
        }
        keys.press(window, sym);
    }
}

bool codeeditprogramWaitForNoColour(XClient &x, const QColor &colour, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (zt::xtest::findColour(x.grabScreen(), colour, 10).isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace

class TestCodeEditProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // The code the editor in front shows, once it equals the text.
    QString codeInFront(const QString &code)
    {
        const QStringList lines = waitForDescribedFront(describedPath, QStringLiteral("code=") + code);
        for (const QString &line : lines)
            if (line.startsWith(QLatin1String("code=")))
                return line.mid(5);
        return QString();
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void scriptsAndFormula()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("kod")) + QStringLiteral("/kod.zt");
        const QRect square(40, 40, 60, 60);
        int red = -1;
        int blue = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Kód");
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), square,
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            red = zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), QRect(40, 300, 60, 60),
                                        QStringLiteral("#ffe61414"), QStringLiteral("#ffe61414"), &error);
            blue = zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), QRect(40, 450, 60, 60),
                                         QStringLiteral("#ff2840dc"), QStringLiteral("#ff2840dc"), &error);
            QVERIFY2(red > 0 && blue > 0, qPrintable(error));
            document.commit();
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        const QString title = QStringLiteral("Quorvane - kod.zt");
        {
            // The content editors open at the remembered place, right of the page.
            QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                           QSettings::IniFormat);
            user.setValue(QStringLiteral("textEditGeom"), QStringLiteral("480,20:800x600"));
        }
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        unsigned long window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no window with the document's title");
        zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, codeeditprogramGreen, square);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(!zt::xtest::findColour(x.grabScreen(), codeeditprogramRed, 10).isEmpty());

        // A new text (written plain), then the default formula put into it
        // through "Upravit text...".
        command("invoke on_actionInsText_triggered");
        ++commandsSent;
        unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no rich-text editor");
        QVERIFY(!locateOnScreen(QStringLiteral("butOK")).isEmpty());
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, QStringLiteral("Vzorec"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");
        waitForProbe(QStringLiteral("title"), title + QLatin1Char('*'));
        saveNow();
        const QVariantMap textRow = zt::xtest::readItemsByType(path).value(QStringLiteral("text"));
        QVERIFY2(!textRow.isEmpty(), "no text row");
        QVERIFY(chooseFromContextMenu(x, describedPath,
                                      page.at(textRow.value(QStringLiteral("left")).toInt() + 20,
                                              textRow.value(QStringLiteral("top")).toInt() + 8),
                                      QStringLiteral("Upravit text...")));
        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no rich-text editor for the text");
        keys.press(dialog, XK_End, ControlMask);
        click(QStringLiteral("insMathML"));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Editor MathML")), "no formula editor");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Editor MathML")).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("editor-mathml.png"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Editor MathML")), "the formula editor stayed");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Psaní")).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("psani-vzorec.png"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");
        // The text is moved down, away from the middle of the view where the
        // script item will lie.
        {
            const int left = textRow.value(QStringLiteral("left")).toInt();
            const int top = textRow.value(QStringLiteral("top")).toInt();
            const QPoint from = page.at(left + 60, top + 8);
            QVERIFY(x.drag(from, zt::xtest::handPath(from, page.at(left + 60, top + 208))));
            waitForProbe(QStringLiteral("title"), title + QLatin1Char('*'));
        }

        // "Skript...": an if block, its q.hide taking the red rectangle's id.
        command("invoke on_actionInsScript_triggered");
        ++commandsSent;
        unsigned long editor = zt::xtest::waitForDialog(x, QStringLiteral("Editor kódu"));
        QVERIFY2(editor, "no code editor");
        QVERIFY(!locateOnScreen(QStringLiteral("butPickId")).isEmpty());
        codeeditprogramType(keys, editor, QStringLiteral("if (1) {\nq.hide("));
        QCOMPARE(codeInFront(QStringLiteral("if (1) {\\nq.hide(")), QStringLiteral("if (1) {\\nq.hide("));
        click(QStringLiteral("butPickId"));
        // The editor keeps to the right (its remembered place): the rectangle
        // lies beside it.
        QVERIFY2(page.at(70, 330).x() < x.windowPosition(editor).x(),
                 qPrintable(QStringLiteral("the editor at %1 covers the rectangle at %2")
                                .arg(x.windowPosition(editor).x()).arg(page.at(70, 330).x())));
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(70, 330)));
        const QString id = QString::number(red);
        QCOMPARE(codeInFront(QStringLiteral("if (1) {\\nq.hide(") + id), QStringLiteral("if (1) {\\nq.hide(") + id);
        keys.press(editor, XK_End);
        codeeditprogramType(keys, editor, QStringLiteral(");\n}"));
        const QString typed = QStringLiteral("if (1) {\\nq.hide(%1);\\n}").arg(id);
        QCOMPARE(codeInFront(typed), typed);
        // The caret right after the closing brace: that brace and the one
        // that opens its block are marked; at the start of a line without
        // braces beside the caret, nothing is.
        const QRect field = locateOnScreen(QStringLiteral("codeWidget"));
        QVERIFY(!field.isEmpty());
        const auto markedPixels = [this, &field] {
            const QImage shown = x.grabScreen().copy(field).convertToFormat(QImage::Format_RGB32);
            int marked = 0;
            for (int py = 0; py < shown.height(); ++py)
                for (int px = 0; px < shown.width(); ++px)
                    if (shown.pixel(px, py) == qRgb(100, 255, 100))
                        ++marked;
            return marked;
        };
        QVERIFY2(QTest::qWaitFor([&] { return markedPixels() > 40; }, 10000), "the braces are not marked");
        zt::xtest::saveScreenshot(x, QStringLiteral("editor-kodu.png"));
        keys.press(editor, XK_Up);
        keys.press(editor, XK_Home);
        QVERIFY2(QTest::qWaitFor([&] { return markedPixels() == 0; }, 10000), "a brace stays marked");
        keys.press(editor, XK_End, ControlMask);
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Editor kódu")), "the editor stayed");
        waitForProbe(QStringLiteral("title"), title + QLatin1Char('*'));
        saveNow();
        const QVariantMap script = zt::xtest::readItemsByType(path).value(QStringLiteral("script"));
        QCOMPARE(script.value(QStringLiteral("src")).toString(), QStringLiteral("if (1) {\nq.hide(%1);\n}").arg(id));
        const QPoint scriptAt = page.at(script.value(QStringLiteral("left")).toInt() + 16,
                                        script.value(QStringLiteral("top")).toInt() + 16);

        // A click on the new script item hides the red rectangle.
        QVERIFY(zt::xtest::clickOnScreen(x, scriptAt));
        QVERIFY2(codeeditprogramWaitForNoColour(x, codeeditprogramRed, 15000), "the rectangle is still shown");

        // "JavaScript..." of the blue rectangle.
        QVERIFY(chooseFromContextMenu(x, describedPath, page.at(70, 480), QStringLiteral("JavaScript...")));
        editor = zt::xtest::waitForDialog(x, QStringLiteral("Editor kódu"));
        QVERIFY2(editor, "no code editor for the rectangle");
        QVERIFY(!locateOnScreen(QStringLiteral("butOK")).isEmpty());
        codeeditprogramType(keys, editor, QStringLiteral("q.show(%1);").arg(id));
        QCOMPARE(codeInFront(QStringLiteral("q.show(%1);").arg(id)), QStringLiteral("q.show(%1);").arg(id));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Editor kódu")), "the editor stayed");
        waitForProbe(QStringLiteral("title"), title + QLatin1Char('*'));
        saveNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        QVariantMap blueRow;
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            if (row.value(QStringLiteral("id")).toInt() == blue)
                blueRow = row;
        QCOMPARE(blueRow.value(QStringLiteral("script")).toString(), QStringLiteral("q.show(%1);").arg(id));
        const QMap<QString, QVariantMap> items = zt::xtest::readItemsByType(path);
        QCOMPARE(items.value(QStringLiteral("script")).value(QStringLiteral("src")).toString(),
                 QStringLiteral("if (1) {\nq.hide(%1);\n}").arg(id));
        const QString text = items.value(QStringLiteral("text")).value(QStringLiteral("src")).toString();
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("<math[^>]*><mtext>X</mtext></math>"))),
                 qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("Quorvane_ThereMustBeSomeMTEXT")));

        // Opened again: "Upravit..." of the script item shows it indented.
        // A command file of its own: the window reads its file from the start.
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        page = zt::xtest::findPageOnScreen(x, codeeditprogramGreen, square);
        QVERIFY2(page.isValid(), "the page is not on the screen after reopening");
        QVERIFY(chooseFromContextMenu(x, describedPath, scriptAt, QStringLiteral("Upravit...")));
        editor = zt::xtest::waitForDialog(x, QStringLiteral("Editor kódu"));
        QVERIFY2(editor, "no code editor for the script item");
        const QString indented = QStringLiteral("if (1) {\\n    q.hide(%1);\\n}").arg(id);
        QCOMPARE(codeInFront(indented), indented);
        click(QStringLiteral("butCancel"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Editor kódu")), "the editor stayed");
        QVERIFY(x.requestClose(window));
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(again.waitForFinished(30000), "the program did not end");
        QCOMPARE(again.exitCode(), 0);
    }
};

ZT_TEST_MAIN(TestCodeEditProgram)
#include "tst_codeeditprogram.moc"
