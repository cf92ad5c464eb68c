// test-needs: xvfb
// Writing texts in "Psaní" in the running program, driven like a user: "Text..."
// from the Insert menu with a sentence of one-letter words typed over the start
// text; "Upravit text..." from the new text's menu with its last word selected
// and "Tučně" clicked; a note through "Poznámku...". After a save and a reopen
// the text row holds the bold word and the no-break spaces after the one-letter
// words, the note row its text, and the page shows the text in the sans-serif
// face that the system's fonts give the family written (no serif fallback).
// Over two formulas the formula button is off, and the saved text keeps both;
// a note from the page's menu is written without the format bar. A link to
// an address of any scheme is kept, and a formula put at the very end leaves
// the caret before it, with a line break behind it for the caret to go on.
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextDocument>
#include <QWebFrame>
#include <QWebPage>
#include <QtMath>
#include <QtTest/QtTest>

#include <X11/keysym.h>
#include <X11/X.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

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

// The width of the text's ink in the rectangle: from the first to the last
// column holding a dark pixel; 0 when none does.
int htmleditprogramInkWidth(const QImage &image, const QRect &rect)
{
    const QRect r = rect.intersected(image.rect());
    int first = -1;
    int last = -1;
    for (int x = r.left(); x <= r.right(); ++x) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 110) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The stored text drawn by the page engine at the page's scale with its
// family replaced by the one given: the width of its ink.
int htmleditprogramReferenceWidth(const QString &src, const QString &family, int width, double scale)
{
    QString html = src;
    html.replace(QRegularExpression(QStringLiteral("font-family:[^;\"]*")),
                 QStringLiteral("font-family:'%1'").arg(family));
    QWebPage page;
    bool loaded = false;
    QObject::connect(&page, &QWebPage::loadFinished, [&loaded] { loaded = true; });
    page.mainFrame()->setHtml(html, QUrl());
    if (!QTest::qWaitFor([&loaded] { return loaded; }, 10000))
        return 0;
    page.mainFrame()->setZoomFactor(scale);
    const QSize size(qCeil(width * scale) + 20, qCeil(60 * scale));
    page.setViewportSize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.mainFrame()->render(&painter);
    painter.end();
    return htmleditprogramInkWidth(image, image.rect());
}

} // namespace

class TestHtmlEditProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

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
        // A large text in the family "Psaní" writes, whose face can be told
        // on the screen.
        const QString large = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                             "charset=UTF-8\"></head><body style=\"font-size:28pt;font-family:Arial\">"
                                             "<div>Hamburgefonts</div></body></html>");
        const QRect largePlace(40, 400, 500, 60);
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Psaní");
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), square,
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                     "values(:page, 'text', :src, :left, :top, :width, :height, 65)"));
            q.bindValue(QStringLiteral(":page"), document.actPageId());
            q.bindValue(QStringLiteral(":src"), large);
            q.bindValue(QStringLiteral(":left"), largePlace.left());
            q.bindValue(QStringLiteral(":top"), largePlace.top());
            q.bindValue(QStringLiteral(":width"), largePlace.width());
            q.bindValue(QStringLiteral(":height"), largePlace.height());
            QVERIFY(q.exec());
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
        ++commandsSent;
        unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no editor");
        QVERIFY(!locateOnScreen(QStringLiteral("butOK")).isEmpty());
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, QStringLiteral("Jdu k lesu a domu"));
        zt::xtest::saveScreenshot(x, QStringLiteral("psani-text.png"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");
        waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - psani.zt*"));

        // Saved, so that the row tells where the text lies.
        saveNow();
        QVariantMap text = zt::xtest::readItemsByType(path).value(QStringLiteral("text"));
        QVERIFY2(!text.isEmpty(), "no text row");
        const int left = text.value(QStringLiteral("left")).toInt();
        const int top = text.value(QStringLiteral("top")).toInt();

        // "Upravit text..." from the text's own menu; the last word selected
        // from the end of the line, then "Tučně" and OK.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(left + 20, top + 8), 3));
        click(QStringLiteral("Upravit text..."));
        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no editor for the text");
        QVERIFY(!locateOnScreen(QStringLiteral("fontBold")).isEmpty());
        // The style sheet preview button shows its eye (a flat button without
        // its picture is an empty spot).
        const QRect stylesButton = locateOnScreen(QStringLiteral("showStyles"));
        QVERIFY(!stylesButton.isEmpty());
        QVERIFY2(htmleditprogramDarkPixels(zt::xtest::waitForStillScreen(x), stylesButton) > 20,
                 "the style sheet preview button shows no picture");
        keys.press(dialog, XK_End, ControlMask);
        for (int i = 0; i < 4; ++i)
            keys.press(dialog, XK_Left, ShiftMask);
        click(QStringLiteral("fontBold"));
        zt::xtest::saveScreenshot(x, QStringLiteral("psani-tucne.png"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");

        // A note through "Poznámku...".
        command("invoke on_actionInsNote_triggered");
        ++commandsSent;
        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no editor for the note");
        QVERIFY(!locateOnScreen(QStringLiteral("butOK")).isEmpty());
        keys.type(dialog, QStringLiteral("Pozor na les"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");

        // The page shows the text.
        const QImage screen = zt::xtest::waitForStillScreen(x);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            screen.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/psani.png"));
        const QRect shown(page.at(left, top), page.at(left + 200, top + 40));
        QVERIFY2(htmleditprogramDarkPixels(screen, shown) > 20, "no text on the page");

        saveNow();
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
        // The face: the family written is one the fonts give a sans-serif
        // face, and the page draws a text in it with the width that face
        // draws, not that of a serif face.
        const QRegularExpressionMatch written = QRegularExpression(QStringLiteral("font-family:\\s*([^;\"]+)")).match(src);
        QVERIFY2(written.hasMatch(), qPrintable(src));
        QString family = written.captured(1).trimmed();
        family.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
        const QString face = QFontInfo(QFont(family)).family();
        QVERIFY2(face == QLatin1String("Liberation Sans") || face == QLatin1String("DejaVu Sans"), qPrintable(face));
        QCOMPARE(face, QFontInfo(QFont(QStringLiteral("Arial"))).family());
        const int onScreen = htmleditprogramInkWidth(
            reopenedScreen, QRect(pageAgain.at(largePlace.left(), largePlace.top()),
                                  pageAgain.at(largePlace.right(), largePlace.bottom())));
        const int sans = htmleditprogramReferenceWidth(large, face, largePlace.width(), pageAgain.scale);
        const int serif =
            htmleditprogramReferenceWidth(large, QStringLiteral("DejaVu Serif"), largePlace.width(), pageAgain.scale);
        const QString widths =
            QStringLiteral("on the screen %1, %2 %3, serif %4").arg(onScreen).arg(face).arg(sans).arg(serif);
        QVERIFY2(sans > 0 && serif > 0 && qAbs(serif - sans) > 10, qPrintable(widths));
        QVERIFY2(qAbs(onScreen - sans) * 2 < qAbs(serif - sans), qPrintable(widths));
        QVERIFY(x.requestClose(again));
        QVERIFY2(reopened.waitForFinished(30000), "the reopened program did not end after its window was closed");
        QCOMPARE(reopened.exitCode(), 0);
    }

    // "Vložit spec. znak" opens the symbol chooser in its rows; three symbols
    // chosen in turn at the end of a text (an at sign written in Arial, a
    // no-break space, an alpha) stand there in the saved text.
    void symbolsFromTheChooser()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("psani-znaky")) + QStringLiteral("/znaky.zt");
        const QRect square(40, 40, 60, 60);
        const QRect textPlace(40, 150, 300, 60);
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Znaky");
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), square,
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                     "values(:page, 'text', :src, :left, :top, :width, :height, 65)"));
            q.bindValue(QStringLiteral(":page"), document.actPageId());
            q.bindValue(QStringLiteral(":src"),
                        QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                       "charset=UTF-8\"></head><body style=\"font-size:20pt;font-family:Arial\">"
                                       "<div>Ab</div></body></html>"));
            q.bindValue(QStringLiteral(":left"), textPlace.left());
            q.bindValue(QStringLiteral(":top"), textPlace.top());
            q.bindValue(QStringLiteral(":width"), textPlace.width());
            q.bindValue(QStringLiteral(":height"), textPlace.height());
            QVERIFY(q.exec());
            document.commit();
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe-znaky")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands-znaky")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - znaky.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, QColor(0x20, 0xc0, 0x40), square);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        QVERIFY(zt::xtest::clickOnScreen(x, page.at(textPlace.left() + 10, textPlace.top() + 10), 3));
        click(QStringLiteral("Upravit text..."));
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no editor for the text");
        QVERIFY(!locateOnScreen(QStringLiteral("selSymBut")).isEmpty());
        keys.press(dialog, XK_End, ControlMask);
        for (const char *symbol : {"symbol:Ruzne/Zavináč", "symbol:Ruzne/Pevná mezera",
                                   "symbol:Recka mala/GREEK_SMALL_LETTER_ALPHA"}) {
            click(QStringLiteral("selSymBut"));
            const QRect button = locateOnScreen(QString::fromUtf8(symbol));
            QVERIFY2(button.width() == 30 && button.height() == 30, symbol);
            if (QByteArray(symbol).endsWith("ALPHA"))
                zt::xtest::saveScreenshot(x, QStringLiteral("psani-znaky.png"));
            QVERIFY(zt::xtest::clickOnScreen(x, button.center()));
            QVERIFY2(QTest::qWaitFor([&] { return locateOnScreen(QString::fromUtf8(symbol), 200).isEmpty(); }, 10000),
                     "the chooser stayed open");
        }
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");

        saveNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);
        const QString src = zt::xtest::readItemsByType(path).value(QStringLiteral("text")).value(QStringLiteral("src")).toString();
        QTextDocument stored;
        stored.setHtml(src);
        // The raw text keeps the no-break space as it is.
        QVERIFY2(stored.toRawText().contains(QStringLiteral("Ab@") + QChar(0x00a0) + QChar(0x03b1)), qPrintable(src));
    }

    // "Upravit text..." on a text with two formulas: with everything selected
    // the formula button goes grey and a click on it opens nothing, so the
    // two formulas stay in the saved text.
    void formulaButtonOffOverTwoFormulas()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("psani-vzorce")) + QStringLiteral("/vzorce.zt");
        const QRect square(40, 40, 60, 60);
        const QString formulas = QStringLiteral(
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>"
            "<body style=\"font-size:20pt;font-family:Arial\"><div>ab<math><mi>x</mi></math>cd"
            "<math><mi>y</mi></math>ef</div></body></html>");
        const QRect textPlace(40, 150, 300, 60);
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Vzorce");
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), square,
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                     "values(:page, 'text', :src, :left, :top, :width, :height, 65)"));
            q.bindValue(QStringLiteral(":page"), document.actPageId());
            q.bindValue(QStringLiteral(":src"), formulas);
            q.bindValue(QStringLiteral(":left"), textPlace.left());
            q.bindValue(QStringLiteral(":top"), textPlace.top());
            q.bindValue(QStringLiteral(":width"), textPlace.width());
            q.bindValue(QStringLiteral(":height"), textPlace.height());
            QVERIFY(q.exec());
            document.commit();
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe-vzorce")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands-vzorce")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - vzorce.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, QColor(0x20, 0xc0, 0x40), square);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        QVERIFY(zt::xtest::clickOnScreen(x, page.at(textPlace.left() + 10, textPlace.top() + 10), 3));
        click(QStringLiteral("Upravit text..."));
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no editor for the text");
        const QRect button = locateOnScreen(QStringLiteral("insMathML"));
        QVERIFY(!button.isEmpty());
        const QImage usable = zt::xtest::waitForStillScreen(x).copy(button);
        keys.press(dialog, XK_a, ControlMask);
        QVERIFY2(QTest::qWaitFor([&] { return x.grabScreen().copy(button) != usable; }, 15000),
                 "the formula button looks the same with both formulas selected");
        zt::xtest::saveScreenshot(x, QStringLiteral("psani-dva-vzorce.png"));
        click(QStringLiteral("insMathML"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");

        // A note from the page's own menu starts as plain text, as from the
        // Insert menu: no format bar.
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        QVERIFY2(chooseFromContextMenu(x, describedPath, page.at(400, 400),
                                       QStringList{QStringLiteral("Vložit"), QStringLiteral("Poznámku...")}),
                 "no \"Poznámku...\" in the page's menu");
        const unsigned long note = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(note, "no editor for the note");
        QVERIFY(!locateOnScreen(QStringLiteral("butOK")).isEmpty());
        QVERIFY2(locateOnScreen(QStringLiteral("fontBold"), 1000).isEmpty(), "the note's editor shows the format bar");
        keys.type(note, QStringLiteral("Pozor"));
        zt::xtest::saveScreenshot(x, QStringLiteral("psani-poznamka.png"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the note's editor stayed");

        saveNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(zt::xtest::readItemsByType(path).value(QStringLiteral("note")).value(QStringLiteral("src")).toString()
                     .contains(QLatin1String("Pozor")),
                 "no note row with its text");
        const QString src = zt::xtest::readItemsByType(path).value(QStringLiteral("text")).value(QStringLiteral("src")).toString();
        QCOMPARE(src.count(QRegularExpression(QStringLiteral("<math[ >]"))), 2);
        QVERIFY2(src.contains(QRegularExpression(QStringLiteral("ab<math[^>]*><mi>x</mi></math>cd<math[^>]*><mi>y</mi></math>ef"))),
                 qPrintable(src));
    }

    // "Upravit text..." on a text: its first word made a link to an address
    // of another scheme through "Vložit odkaz" (the address is the author's
    // choice), then at the very end a formula from "Vložit MathML": the
    // caret returns to the text before it, and End takes it behind the
    // formula, onto the line break kept there. The saved text holds the
    // link, the letter typed before the formula and the one typed behind it.
    void linkAndFormulaAtTheEnd()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("psani-odkaz")) + QStringLiteral("/odkaz.zt");
        const QRect square(40, 40, 60, 60);
        const QString words = QStringLiteral(
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>"
            "<body style=\"font-size:20pt;font-family:Arial\"><div>odkaz zde</div></body></html>");
        const QRect textPlace(40, 150, 300, 60);
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Odkaz");
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), square,
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                     "values(:page, 'text', :src, :left, :top, :width, :height, 65)"));
            q.bindValue(QStringLiteral(":page"), document.actPageId());
            q.bindValue(QStringLiteral(":src"), words);
            q.bindValue(QStringLiteral(":left"), textPlace.left());
            q.bindValue(QStringLiteral(":top"), textPlace.top());
            q.bindValue(QStringLiteral(":width"), textPlace.width());
            q.bindValue(QStringLiteral(":height"), textPlace.height());
            QVERIFY(q.exec());
            document.commit();
        }
        commandsSent = 0;
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - odkaz.zt"),
                                                     describedPath, QStringLiteral("-odkaz"), false);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, QColor(0x20, 0xc0, 0x40), square);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        QVERIFY(zt::xtest::clickOnScreen(x, page.at(textPlace.left() + 10, textPlace.top() + 10), 3));
        click(QStringLiteral("Upravit text..."));
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no editor for the text");
        QVERIFY(!locateOnScreen(QStringLiteral("insLink")).isEmpty());
        keys.press(dialog, XK_Home, ControlMask);
        for (int i = 0; i < 5; ++i)
            keys.press(dialog, XK_Right, ShiftMask);
        click(QStringLiteral("insLink"));
        const unsigned long link = zt::xtest::waitForDialog(x, QStringLiteral("Odkaz"));
        QVERIFY2(link, "no \"Odkaz\"");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Odkaz")).isEmpty());
        keys.press(link, XK_a, ControlMask);
        keys.type(link, QStringLiteral("ftp://server/x"));
        keys.press(link, XK_Return);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Odkaz")), "the link dialog stayed");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Psaní")).isEmpty());

        keys.press(dialog, XK_End, ControlMask);
        click(QStringLiteral("insMathML"));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Editor MathML")), "no formula editor");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Editor MathML")).isEmpty());
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Editor MathML")), "the formula editor stayed");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Psaní")).isEmpty());
        keys.type(dialog, QStringLiteral("q"));
        keys.press(dialog, XK_End);
        keys.type(dialog, QStringLiteral("r"));
        zt::xtest::saveScreenshot(x, QStringLiteral("psani-odkaz-vzorec.png"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");
        waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - odkaz.zt*"));

        saveNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);
        const QString src =
            zt::xtest::readItemsByType(path).value(QStringLiteral("text")).value(QStringLiteral("src")).toString();
        QVERIFY2(src.contains(QRegularExpression(QStringLiteral("<a href=\"ftp://server/x\"[^>]*>odkaz</a>"))),
                 qPrintable(src));
        QVERIFY2(src.contains(QRegularExpression(QStringLiteral("zdeq<math[^>]*><mtext>X</mtext></math>r"))),
                 qPrintable(src));

        // Reopened, "Upravit text..." shows the same text again.
        QProcess reopened;
        const unsigned long again = startOnDocument(x, reopened, path, QStringLiteral("Quorvane - odkaz.zt"),
                                                    describedPath, QStringLiteral("-odkaz-znovu"), false);
        QVERIFY(again);
        const zt::xtest::PageOnScreen pageAgain = zt::xtest::findPageOnScreen(x, QColor(0x20, 0xc0, 0x40), square);
        QVERIFY2(pageAgain.isValid(), "the reopened page is not on the screen");
        const QImage screen = zt::xtest::waitForStillScreen(x);
        QVERIFY2(htmleditprogramDarkPixels(screen, QRect(pageAgain.at(textPlace.left(), textPlace.top()),
                                                         pageAgain.at(textPlace.right(), textPlace.bottom())))
                     > 20,
                 "no text on the reopened page");
        QVERIFY(x.requestClose(again));
        QVERIFY2(reopened.waitForFinished(30000), "the reopened program did not end after its window was closed");
        QCOMPARE(reopened.exitCode(), 0);
    }

    // Under a window manager that frames the editor only once it is shown,
    // "Psaní" opens again exactly where it was closed with OK, however often
    // it is opened, and the remembered rectangle stays the same (a frame
    // position given at showing made it creep up by a title bar each time).
    // Runs last: the window manager stays on the display until the test ends.
    void reopensWhereItWasUnderAWindowManager()
    {
        QProcess manager;
        manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        manager.start(QStringLiteral("openbox"), QStringList());
        QVERIFY2(manager.waitForStarted(10000), "openbox did not start");
        QVERIFY2(QTest::qWaitFor([this] { return x.windowManagerRuns(); }, 20000), "openbox did not take the display");

        const QString path = TestEnv::freshDir(QStringLiteral("psani-misto")) + QStringLiteral("/misto.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Místo");
            zt::ScrivoFile document(path, record);
            document.commit();
        }
        // The editors of the tests before left their place: none is
        // remembered at the start.
        const QString settingsPath = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
        {
            QSettings user(settingsPath, QSettings::IniFormat);
            user.remove(QStringLiteral("textEditGeom"));
            user.sync();
        }
        const auto remembered = [&settingsPath] {
            return QSettings(settingsPath, QSettings::IniFormat).value(QStringLiteral("textEditGeom")).toString();
        };
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - misto.zt"),
                                                     describedPath, QStringLiteral("-misto"), false);
        QVERIFY(window);
        QList<QRect> places;
        QStringList stored;
        for (int opening = 0; opening < 3; ++opening) {
            command("invoke on_actionInsText_triggered");
            ++commandsSent;
            const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
            QVERIFY2(dialog, "no editor");
            QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Psaní")).isEmpty());
            zt::xtest::waitForStillScreen(x);
            places << locateOnScreen(QStringLiteral("butOK"));
            QVERIFY(!places.last().isEmpty());
            if (opening == 0)
                zt::xtest::saveScreenshot(x, QStringLiteral("psani-misto.png"));
            // A letter, so that OK keeps a text and the place is stored when
            // the editor goes.
            keys.type(dialog, QStringLiteral("a"));
            click(QStringLiteral("butOK"));
            QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");
            QVERIFY2(QTest::qWaitFor([&] { return !remembered().isEmpty() && (opening == 0 || remembered() == stored.last()); },
                                     10000),
                     qPrintable(QStringLiteral("remembered %1 after \"%2\"").arg(remembered(), stored.join(QStringLiteral("\", \"")))));
            stored << remembered();
        }
        QCOMPARE(places.at(1), places.at(0));
        QCOMPARE(places.at(2), places.at(0));
        QCOMPARE(stored.at(2), stored.at(0));
        QVERIFY(closeSavingChanges(x, program, window));
        manager.terminate();
        QVERIFY(manager.waitForFinished(10000));
    }
};

ZT_TEST_MAIN(TestHtmlEditProgram)
#include "tst_htmleditprogram.moc"
