// test-needs: xvfb
// The reading game "Čtení" in the running program: a teacher inserts it
// ("Vložit › Hru › Čtení...": two lines of text, a picture put into the
// second through "\image ", speed 1 set to 1.0 s), a pupil chooses speed 1 on
// the page's game page and reads the first text as it is covered, then the
// second with its picture. The game page offers no conversion, so the row is
// made an icon in the file; a click on the icon plays the game natively in
// the full-screen window, its panel's pause lights and play puts it out, at
// speed 0 the text is covered with a click, and the close
// button ends it. "Změnit na hru" plays it natively on the page and "Změnit na
// symbol" makes the icon again. Saved and opened again: the icon's row and
// the configuration file with its geometry and text.
#include "dialoginput.h"
#include "programprobe.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <X11/keysym.h>
#include <cmath>
#include <functional>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The reading game of a shown game page as its describe() gives it, with
// where the page lies on the screen.
struct ReadingPage {
    bool valid = false;
    QPointF origin;
    double scale = 1;
    QJsonObject game;
    QRect onScreen(const QJsonObject &place) const
    {
        return QRect(int(std::lround(origin.x() + place.value(QStringLiteral("x")).toInt() * scale)),
                     int(std::lround(origin.y() + place.value(QStringLiteral("y")).toInt() * scale)),
                     int(std::lround(place.value(QStringLiteral("width")).toInt() * scale)),
                     int(std::lround(place.value(QStringLiteral("height")).toInt() * scale)));
    }
    QString cover() const
    {
        return game.value(QStringLiteral("cover")).toObject().value(QStringLiteral("state")).toString();
    }
    int current() const { return game.value(QStringLiteral("current")).toInt(-1); }
    bool speedScreen() const { return game.value(QStringLiteral("speedScreen")).toBool(); }
    QJsonArray lines() const { return game.value(QStringLiteral("lines")).toArray(); }
};

// The native game widget as the window describes it ("describe-games").
struct ReadingWidget {
    bool valid = false;
    QRect onScreen;
    QHash<QString, QString> values;
    QHash<QString, QRect> buttons;
};

QRect readingprogramRect(const QString &text)
{
    const QStringList n = text.split(QRegularExpression(QStringLiteral("[ ,]")));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

} // namespace

class TestReadingGameProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    ReadingPage readPage()
    {
        ReadingPage out;
        const QStringList answer = evaluatedOnPages("window.ZtReading && ZtReading.cfg ? ZtReading.describe() : ''");
        const QJsonObject o = QJsonDocument::fromJson(answer.value(3).toUtf8()).object();
        if (o.isEmpty())
            return out;
        out.valid = true;
        out.origin = QPointF(answer[0].toDouble(), answer[1].toDouble());
        out.scale = answer[2].toDouble();
        out.game = o;
        return out;
    }

    // What read() gives once it is valid and holds, asked every 50 ms; the
    // last answer when timeoutMs passed.
    template<typename T>
    T readWhen(T (TestReadingGameProgram::*read)(), const std::function<bool(const T &)> &holds, int timeoutMs)
    {
        T seen;
        for (int waited = 0; waited <= timeoutMs; waited += 50) {
            seen = (this->*read)();
            if (seen.valid && holds(seen))
                return seen;
            QThread::msleep(50);
        }
        return seen;
    }

    ReadingPage pageWhen(const std::function<bool(const ReadingPage &)> &holds, int timeoutMs = 20000)
    {
        return readWhen(&TestReadingGameProgram::readPage, holds, timeoutMs);
    }

    ReadingWidget readWidget()
    {
        ReadingWidget out;
        for (const QString &line : describedGames()) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() < 2 || !fields[1].startsWith(QLatin1String("speedScreen=")))
                continue;
            out.onScreen = readingprogramRect(fields[0]);
            for (const QString &word : fields[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const int eq = word.indexOf(QLatin1Char('='));
                if (eq > 0)
                    out.values.insert(word.left(eq), word.mid(eq + 1));
            }
            for (int i = 2; i < fields.size(); ++i) {
                const int eq = fields[i].lastIndexOf(QLatin1Char('='));
                if (eq > 0)
                    out.buttons.insert(fields[i].left(eq), readingprogramRect(fields[i].mid(eq + 1)));
            }
            out.valid = true;
            break;
        }
        return out;
    }

    ReadingWidget widgetWhen(const std::function<bool(const ReadingWidget &)> &holds, int timeoutMs = 20000)
    {
        return readWhen(&TestReadingGameProgram::readWidget, holds, timeoutMs);
    }

    // The ink of a panel button on the screen: "green" where its picture or
    // digit is lit, "grey" where it rests, "" for neither.
    QString panelInk(const QRect &button)
    {
        const QImage screen = x.grabScreen();
        int green = 0;
        int grey = 0;
        for (int py = button.top(); py <= button.bottom(); ++py)
            for (int px = button.left(); px <= button.right(); ++px) {
                const QRgb p = screen.pixel(px, py);
                if (qGreen(p) > 0xE0 && qRed(p) < 0xA0 && qBlue(p) < 0x60)
                    ++green;
                else if (qAbs(qRed(p) - 0xAA) < 0x18 && qAbs(qGreen(p) - 0xAA) < 0x18 && qAbs(qBlue(p) - 0xAA) < 0x18)
                    ++grey;
            }
        return green > 8 && green > grey ? QStringLiteral("green") : grey > 8 ? QStringLiteral("grey") : QString();
    }

    QString panelInkWhen(const QRect &button, const QString &ink)
    {
        QString seen;
        for (int waited = 0; waited <= 10000 && seen != ink; waited += 50) {
            seen = panelInk(button);
            if (seen != ink)
                QThread::msleep(50);
        }
        return seen;
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertReadIconAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("cteni"));
        const QString path = folder + QStringLiteral("/cteni.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Čtení"), QSize(1024, 768));
        const QString pictures = TestEnv::freshDir(QStringLiteral("obrazky"));
        const QString picture = pictures + QStringLiteral("/kos.png");
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(QColor(220, 30, 30));
        QVERIFY(image.save(picture, "PNG"));
        const QString title = QStringLiteral("Quorvane - cteni.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true);
        QVERIFY(window);

        // "Vložit › Hru › Čtení...": two lines, the picture in the second.
        const QString dialogTitle = QStringLiteral("Konfigurátor čtení");
        const unsigned long dialog =
            insertFromPageMenu(x, describedPath, QStringLiteral("Hru"), QStringLiteral("Čtení..."), dialogTitle);
        QVERIFY(dialog);
        retypeInto(dialog, QStringLiteral("text"), QStringLiteral("Prvni text"));
        keys.press(dialog, XK_Return);
        keys.type(dialog, QStringLiteral("Druhy text "));
        click(QStringLiteral("btnImage"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek pozadí"), picture),
                 "no picture chooser");
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());

        // The settings: speed 1 covers in 1.0 s.
        click(QStringLiteral("btnSettings"));
        const unsigned long settings = zt::xtest::waitForDialog(x, QStringLiteral("Dialog"));
        QVERIFY2(settings, "no settings dialog");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Průhlednost zakrytí:")).isEmpty());
        retypeInto(settings, QStringLiteral("sbSpeed1"), QStringLiteral("1"));
        keys.press(settings, XK_Tab);
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("focus=sbSpeed2"));
        QVERIFY2(describedValue(front, QStringLiteral("spin:sbSpeed1=")).startsWith(QLatin1Char('1')),
                 qPrintable(front.join(QLatin1Char('|'))));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Dialog")));
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("reading-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The game page's speed screen; "1".
        ReadingPage page = pageWhen([](const ReadingPage &p) {
            return p.speedScreen() && p.game.value(QStringLiteral("speedButtons")).toArray().size() == 6;
        });
        QVERIFY2(page.valid, "no reading game on the page");
        QCOMPARE(page.game.value(QStringLiteral("parts")).toArray().size(), 2);
        const QPointF pageOrigin = page.origin;
        const double scale = page.scale;
        QVERIFY(scale > 0.2);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("reading-speeds.png"));
        const QRect one = page.onScreen(page.game.value(QStringLiteral("speedButtons")).toArray().at(1).toObject());
        QVERIFY(zt::xtest::clickAsAHand(x, one.center()));

        // The first text stands uncovered, then is covered.
        page = pageWhen([](const ReadingPage &p) {
            return !p.speedScreen() && p.current() == 0 && p.cover() == QLatin1String("visible");
        });
        QVERIFY2(page.valid && !page.speedScreen(), "the texts did not start");
        QCOMPARE(page.lines().at(0).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Prvni text"));
        QCOMPARE(page.game.value(QStringLiteral("speed")).toInt(), 1);
        zt::xtest::saveScreenshot(x, QStringLiteral("reading-first.png"));
        page = pageWhen([](const ReadingPage &p) { return p.cover() == QLatin1String("hide"); });
        QCOMPARE(page.cover(), QStringLiteral("hide"));
        QCOMPARE(page.current(), 0);

        // The second with its picture.
        page = pageWhen([](const ReadingPage &p) {
            const QJsonArray pics = p.lines().at(0).toObject().value(QStringLiteral("pictures")).toArray();
            return p.current() == 1 && p.cover() == QLatin1String("visible") && pics.size() == 1
                   && pics.at(0).toObject().value(QStringLiteral("loaded")).toBool();
        });
        QCOMPARE(page.current(), 1);
        const QJsonObject line = page.lines().at(0).toObject();
        QVERIFY2(line.value(QStringLiteral("text")).toString().startsWith(QLatin1String("Druhy text")),
                 qPrintable(line.value(QStringLiteral("text")).toString()));
        const QJsonArray pics = line.value(QStringLiteral("pictures")).toArray();
        QCOMPARE(pics.size(), 1);
        QVERIFY(pics.at(0).toObject().value(QStringLiteral("shown")).toBool());
        QVERIFY(pics.at(0).toObject().value(QStringLiteral("height")).toInt() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("reading-second.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The game page offers no conversion; the row made an icon in the
        // file, as an icon row stands there.
        QVERIFY(zt::xtest::execStatements(
            path, {QStringLiteral("update items set width = 32, height = 32, prev_img = 'Y' where type = 'game'")}));
        QProcess second;
        window = startOnDocument(x, second, path, title, describedPath, QStringLiteral("second"), true);
        QVERIFY(window);
        stateNow();
        QVERIFY(!readPage().valid);

        // A click on the icon plays the game natively full screen.
        QVERIFY(zt::xtest::clickAsAHand(x, (pageOrigin + QPointF(16, 16) * scale).toPoint()));
        const unsigned long gameWindow = x.waitForWindow(QStringLiteral("Hra"), 20000);
        QVERIFY2(gameWindow, "no game window after a click on the icon");
        ReadingWidget widget = widgetWhen([](const ReadingWidget &w) {
            return w.values.value(QStringLiteral("speedScreen")) == QLatin1String("1") && w.buttons.contains("0");
        });
        QVERIFY2(widget.valid, "the window plays no reading game");
        QCOMPARE(widget.values.value(QStringLiteral("parts")), QStringLiteral("2"));
        const QSize screen = x.grabScreen().size();
        QVERIFY(zt::xtest::clickAsAHand(x, widget.buttons.value(QStringLiteral("0")).center()));
        widget = widgetWhen([](const ReadingWidget &w) {
            return w.values.value(QStringLiteral("speedScreen")) == QLatin1String("0")
                   && w.values.value(QStringLiteral("cover")) == QLatin1String("visible");
        });
        QCOMPARE(widget.values.value(QStringLiteral("speedScreen")), QStringLiteral("0"));
        QCOMPARE(widget.values.value(QStringLiteral("speed")), QStringLiteral("0"));
        QCOMPARE(widget.values.value(QStringLiteral("current")), QStringLiteral("0"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("reading-window.png"));
        // The panel: play, pause, stop and the digits, "0" lit; pause turns
        // the pause picture green, play grey again.
        const QRect digit0 = widget.buttons.value(QStringLiteral("0"));
        QVERIFY2(digit0.width() > 8, "no panel in the game window");
        const QRect pauseButton = digit0.translated(-2 * digit0.width(), 0);
        QCOMPARE(panelInk(pauseButton), QStringLiteral("grey"));
        QCOMPARE(panelInk(digit0), QStringLiteral("green"));
        QCOMPARE(panelInk(widget.buttons.value(QStringLiteral("1"))), QStringLiteral("grey"));
        QVERIFY(zt::xtest::clickAsAHand(x, pauseButton.center()));
        QVERIFY(widgetWhen([](const ReadingWidget &w) {
                    return w.values.value(QStringLiteral("paused")) == QLatin1String("1");
                }).valid);
        QCOMPARE(panelInkWhen(pauseButton, QStringLiteral("green")), QStringLiteral("green"));
        zt::xtest::saveScreenshot(x, QStringLiteral("reading-paused.png"));
        QVERIFY(zt::xtest::clickAsAHand(x, digit0.translated(-3 * digit0.width(), 0).center()));
        QCOMPARE(panelInkWhen(pauseButton, QStringLiteral("grey")), QStringLiteral("grey"));
        QCOMPARE(readWidget().values.value(QStringLiteral("paused")), QStringLiteral("0"));
        // Speed 0 waits for the click that covers the text.
        QVERIFY(zt::xtest::clickAsAHand(
            x, widget.onScreen.topLeft() + QPoint(widget.onScreen.width() / 2, widget.onScreen.height() / 5)));
        widget = widgetWhen([](const ReadingWidget &w) {
            return w.values.value(QStringLiteral("current")) == QLatin1String("1");
        });
        QCOMPARE(widget.values.value(QStringLiteral("current")), QStringLiteral("1"));
        QVERIFY(zt::xtest::clickAsAHand(x, QPoint(screen.width() - 16, 16)));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Hra")));

        // "Změnit na hru" plays it natively on the page; "Změnit na symbol"
        // makes the icon again and keeps the game's place in the file.
        QVERIFY2(chooseFromContextMenu(x, describedPath, (pageOrigin + QPointF(16, 16) * scale).toPoint(),
                                       QStringLiteral("Změnit na hru")),
                 "no \"Změnit na hru\" on the icon");
        widget = widgetWhen([](const ReadingWidget &w) {
            return w.values.value(QStringLiteral("speedScreen")) == QLatin1String("1");
        });
        QVERIFY2(widget.valid, "no reading game on the page after \"Změnit na hru\"");
        QVERIFY2(chooseFromContextMenu(x, describedPath, widget.onScreen.topLeft() + QPoint(30, 30),
                                       QStringLiteral("Změnit na symbol")),
                 "no \"Změnit na symbol\" on the game");
        for (int i = 0; i < 100 && readWidget().valid; ++i)
            QThread::msleep(50);
        QVERIFY2(!readWidget().valid, "the game stayed on the page");

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(second.waitForFinished(30000), "the program did not end after its window was closed");

        // The icon's row, the geometry and the text in the file.
        const QVariantMap row = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game4_config.xml")), qPrintable(src));
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), 32);
        QCOMPARE(row.value(QStringLiteral("prev_img")).toString(), QStringLiteral("Y"));
        QFile config(folder + QLatin1Char('/') + src);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char('|'));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("<geometry [^>]*width=\"[1-9][0-9]*\""))), qPrintable(flat));
        QVERIFY2(text.contains(QStringLiteral("speed1=\"1000\"")), qPrintable(flat));
        const QRegularExpressionMatch source =
            QRegularExpression(QStringLiteral("<source>Prvni text\nDruhy text \\\\image (\\S+\\.png)</source>"))
                .match(text);
        QVERIFY2(source.hasMatch(), qPrintable(flat));
        QVERIFY(QFileInfo::exists(QFileInfo(config.fileName()).absolutePath() + QLatin1Char('/') + source.captured(1)));

        // Opened again: the icon, no game page.
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("third"), true);
        QVERIFY(window);
        stateNow();
        QVERIFY(!readPage().valid);
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
    }
};

ZT_TEST_MAIN(TestReadingGameProgram)
#include "tst_readinggameprogram.moc"
