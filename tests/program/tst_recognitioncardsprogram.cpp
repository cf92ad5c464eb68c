// test-needs: xvfb
// The recognition-cards game "Poznávací karty" in the running program: a
// teacher tries its "+" (new tabs "2", "3" behind the level shown) and
// cancels, then inserts it ("Vložit › Hru › Poznávací karty...": one level of two
// cards, 2 x 1, the first a red picture captioned "Pes", the second a blue
// one, the level's end picture green, the deck yellow, the card backs
// purple), a pupil chooses "0" in the speed menu (the whole board is drawn
// at once: both card backs whole, the speed legend gone), turns both cards
// (the first shows its caption before it goes home), clicks the deck, and
// the level's end picture shows. Saved and
// opened again: the level with its two cards and the caption in the file,
// and the game's speed menu on the page. In tablet mode "Upravit hru..." then
// shows the file's level, its header editor takes a task over it, and the
// second of the five speeds set to zeros in "Nastavení rychlosti" leaves four
// in the game's menu and in the file.
#include "dialoginput.h"
#include "programprobe.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegion>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QThread>
#include <X11/keysym.h>
#include <cmath>
#include <functional>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

struct CardsCard {
    QRect rect; // in the widget's units
    QStringList flags;
    bool has(const char *flag) const { return flags.contains(QLatin1String(flag)); }
};

// The game widget as the window describes it ("describe-games").
struct CardsView {
    bool valid = false;
    QRect onScreen;
    QSize size;
    QHash<QString, QString> fields;
    QList<CardsCard> cards;
    QHash<QString, QRect> buttons; // visible buttons by text, on the screen

    QString text(const char *name) const { return fields.value(QLatin1String(name)); }
    bool menuShown() const { return text("menu") == QLatin1String("shown"); }
    bool resting() const
    {
        for (const CardsCard &card : cards)
            if (card.has("moving") || card.has("turning") || card.has("open"))
                return false;
        return true;
    }
    // A point of the widget's units on the screen.
    QPoint screenPoint(const QPoint &local) const
    {
        if (size.isEmpty())
            return QPoint();
        return QPoint(onScreen.left() + int(std::lround(local.x() * double(onScreen.width()) / size.width())),
                      onScreen.top() + int(std::lround(local.y() * double(onScreen.height()) / size.height())));
    }
};

QRect cardsRect(const QString &text)
{
    const QStringList n = text.split(QRegularExpression(QStringLiteral("[ ,]")));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

CardsView cardsParse(const QString &line)
{
    CardsView view;
    const QStringList parts = line.split(QLatin1Char('\t'));
    if (parts.size() < 2 || !parts[1].startsWith(QLatin1String("size=")))
        return view;
    view.onScreen = cardsRect(parts[0]);
    for (const QString &word : parts[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = word.indexOf(QLatin1Char('='));
        if (eq > 0)
            view.fields.insert(word.left(eq), word.mid(eq + 1));
    }
    const QStringList size = view.text("size").split(QLatin1Char(','));
    view.size = size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
    for (const QString &card : view.text("cards").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QStringList flags = card.split(QLatin1Char(':'));
        CardsCard entry;
        entry.rect = cardsRect(flags.takeFirst());
        entry.flags = flags;
        view.cards << entry;
    }
    for (int i = 2; i < parts.size(); ++i) {
        const int eq = parts[i].lastIndexOf(QLatin1Char('='));
        if (eq > 0)
            view.buttons.insert(parts[i].left(eq), cardsRect(parts[i].mid(eq + 1)));
    }
    view.valid = !view.size.isEmpty();
    return view;
}

bool cardsPicture(const QString &path, const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

const QColor kCardsRed(220, 30, 30);
const QColor kCardsBlue(30, 30, 220);
const QColor kCardsGreen(30, 200, 30);
const QColor kCardsYellow(230, 210, 20);
const QColor kCardsPurple(150, 40, 160);

// How many pixels of the screen rectangle are of the colour (within 12 per
// channel), and how many are dark (the legend's text).
int cardsCount(const QImage &screen, const QRect &area, const std::function<bool(const QColor &)> &holds)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += holds(screen.pixelColor(x, y)) ? 1 : 0;
    return count;
}

} // namespace

class TestRecognitionCardsProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    CardsView gameWhen(const std::function<bool(const CardsView &)> &holds, int timeoutMs = 20000)
    {
        return describedGameWhen(cardsParse, holds, timeoutMs);
    }

    // A picture chosen through the chooser the button opens.
    bool choosePicture(const QString &button, const QString &chooserTitle, const QString &file,
                       const QString &backTo)
    {
        if (!clickNamed(x, button))
            return false;
        if (!zt::xtest::answerDialog(x, keys, chooserTitle, file))
            return false;
        return !waitForDescribedFront(describedPath, backTo).isEmpty();
    }

    // A click on the card at the index, where it lies now.
    bool clickCard(const CardsView &view, int index)
    {
        if (index >= view.cards.size())
            return false;
        return zt::xtest::clickAsAHand(x, view.screenPoint(view.cards.at(index).rect.center()));
    }

    // The card at the index clicked until it has been shown in the middle and
    // is home again face up; the game then.
    CardsView turnCard(CardsView view, int index, bool caption)
    {
        const int before = view.cards.size();
        if (!clickCard(view, index))
            return view;
        // Opened, it is drawn last.
        view = gameWhen([before](const CardsView &v) {
            return v.cards.size() == before && v.cards.last().has("open") && v.cards.last().has("up")
                   && !v.cards.last().has("moving") && !v.cards.last().has("turning");
        });
        if (caption) {
            if (!clickCard(view, before - 1))
                return view;
            view = gameWhen([](const CardsView &v) { return !v.cards.isEmpty() && v.cards.last().has("caption"); });
        }
        if (!clickCard(view, before - 1))
            return view;
        return gameWhen([](const CardsView &v) { return v.resting(); });
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertTurnEndAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("karty"));
        const QString path = folder + QStringLiteral("/karty.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Karty"), QSize(1024, 768));
        const QString pictures = TestEnv::freshDir(QStringLiteral("obrazky"));
        const QString red = pictures + QStringLiteral("/pes.png");
        const QString blue = pictures + QStringLiteral("/kocka.png");
        const QString green = pictures + QStringLiteral("/konec.png");
        const QString yellow = pictures + QStringLiteral("/balicek.png");
        QVERIFY(cardsPicture(red, kCardsRed, QSize(120, 120)));
        QVERIFY(cardsPicture(blue, kCardsBlue, QSize(120, 120)));
        QVERIFY(cardsPicture(green, kCardsGreen, QSize(160, 100)));
        QVERIFY(cardsPicture(yellow, kCardsYellow, QSize(100, 100)));
        const QString purple = pictures + QStringLiteral("/rub.png");
        QVERIFY(cardsPicture(purple, kCardsPurple, QSize(100, 100)));
        const QString title = QStringLiteral("Quorvane - karty.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true);
        QVERIFY(window);

        // A first configurator: "+" twice adds tabs "2" and "3" behind the
        // level shown; the click leaves the keyboard on the "+" itself, not in
        // a field of a new level. The second tab is a 3 x 3 level. "Zrušit"
        // closes it.
        const QString dialogTitle = QStringLiteral("Konfigurátor hry Poznávací karty");
        const unsigned long tried = insertFromPageMenu(x, describedPath, QStringLiteral("Hru"),
                                                       QStringLiteral("Poznávací karty..."), dialogTitle);
        QVERIFY(tried);
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("tabs:tabWidget=1"));
        QVERIFY2(front.contains(QStringLiteral("tab:tabWidget=1")), qPrintable(front.join('|')));
        QVERIFY(retypeIntoNamed(x, keys, describedPath, tried, QStringLiteral("sbLevelWidth"), QStringLiteral("2")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("focus=sbLevelWidth")).isEmpty());
        click(QStringLiteral("btnNewTab"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("tabs:tabWidget=1|2")).isEmpty());
        click(QStringLiteral("btnNewTab"));
        front = waitForDescribedFront(describedPath, QStringLiteral("tabs:tabWidget=1|2|3"));
        QVERIFY2(front.contains(QStringLiteral("tabs:tabWidget=1|2|3")), qPrintable(front.join('|')));
        QVERIFY2(front.contains(QStringLiteral("tab:tabWidget=1")), qPrintable(front.join('|')));
        QVERIFY2(front.contains(QStringLiteral("spin:sbLevelWidth=2")), qPrintable(front.join('|')));
        QVERIFY2(front.contains(QStringLiteral("focus=btnNewTab")), qPrintable(front.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("recognitioncards-newtabs.png"));
        click(QStringLiteral("tab:2"));
        front = waitForDescribedFront(describedPath, QStringLiteral("tab:tabWidget=2"));
        QVERIFY2(front.contains(QStringLiteral("spin:sbLevelWidth=3")), qPrintable(front.join('|')));
        QVERIFY2(front.contains(QStringLiteral("spin:sbLevelHeight=3")), qPrintable(front.join('|')));
        click(QStringLiteral("btnCancel"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // "Vložit › Hru › Poznávací karty...": the level 2 x 1.
        const unsigned long dialog = insertFromPageMenu(x, describedPath, QStringLiteral("Hru"),
                                                        QStringLiteral("Poznávací karty..."), dialogTitle);
        QVERIFY(dialog);
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
        QVERIFY(retypeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("sbLevelWidth"), QStringLiteral("2")));
        QVERIFY(retypeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("sbLevelHeight"), QStringLiteral("1")));
        front = waitForDescribedFront(describedPath, QStringLiteral("spin:sbLevelHeight=1"));
        QVERIFY2(front.contains(QStringLiteral("spin:sbLevelWidth=2")), qPrintable(front.join('|')));

        // The first card: its picture and the caption "Pes".
        click(QStringLiteral("card0_0"));
        const QString cardTitle = QStringLiteral("Nastaveni karty");
        const unsigned long card = zt::xtest::waitForDialog(x, cardTitle);
        QVERIFY2(card, "no card dialog");
        QVERIFY(!waitForDescribedFront(describedPath, cardTitle).isEmpty());
        QVERIFY(choosePicture(QStringLiteral("btnImageAdd"), QStringLiteral("Zvol obrázek pozadí"), red, cardTitle));
        QVERIFY(retypeIntoNamed(x, keys, describedPath, card, QStringLiteral("leDescription"), QStringLiteral("Pes")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:leDescription=Pes")).isEmpty());
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, cardTitle));
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
        // The second: its picture only.
        click(QStringLiteral("card0_1"));
        const unsigned long second = zt::xtest::waitForDialog(x, cardTitle);
        QVERIFY2(second, "no card dialog");
        QVERIFY(!waitForDescribedFront(describedPath, cardTitle).isEmpty());
        QVERIFY(choosePicture(QStringLiteral("btnImageAdd"), QStringLiteral("Zvol obrázek pozadí"), blue, cardTitle));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, cardTitle));
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
        // The level's end picture and the deck.
        QVERIFY(choosePicture(QStringLiteral("btnLevelImageSel"), QStringLiteral("Zvol závěrečný obrázek"), green,
                              dialogTitle));
        QVERIFY(choosePicture(QStringLiteral("btnBackButtonSel"), QStringLiteral("Zvol obrázek tlačítka zpět"), yellow,
                              dialogTitle));
        QVERIFY(choosePicture(QStringLiteral("btnCardBackSel"), QStringLiteral("Zvol obrázek pozadí"), purple,
                              dialogTitle));
        zt::xtest::saveScreenshot(x, QStringLiteral("recognitioncards-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The speed menu on the page: "0" and the five speeds.
        CardsView game = gameWhen([](const CardsView &v) { return v.menuShown() && v.buttons.contains("0"); });
        QVERIFY2(game.valid && game.menuShown(), qPrintable(describedGame()));
        QCOMPARE(game.cards.size(), 2);
        QVERIFY(game.buttons.contains(QStringLiteral("5")));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("recognitioncards-speeds.png"));
        // A click on the board before a speed is chosen: the game waits for
        // its menu, the page takes the item under the pointer.
        QVERIFY(zt::xtest::clickAsAHand(x, game.screenPoint(QPoint(game.size.width() / 2, game.size.height() / 8))));
        zt::xtest::waitForStillScreen(x);
        QVERIFY(gameWhen([](const CardsView &v) { return v.menuShown(); }).menuShown());
        QVERIFY(zt::xtest::clickAsAHand(x, game.buttons.value(QStringLiteral("0")).center()));
        game = gameWhen([](const CardsView &v) { return !v.menuShown(); });
        QVERIFY2(!game.menuShown(), qPrintable(describedGame()));
        QCOMPARE(game.text("auto"), QStringLiteral("0"));
        QVERIFY(game.text("deck") != QLatin1String("none"));
        QVERIFY(game.cards.at(0).has("down") && game.cards.at(1).has("down"));
        // On the screen, with nothing clicked since: both card backs whole,
        // and nothing of the speed legend left on the board.
        {
            const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
            zt::xtest::saveScreenshot(x, QStringLiteral("recognitioncards-speed0.png"));
            const auto near = [](const QColor &c, const QColor &to) {
                return std::abs(c.red() - to.red()) <= 12 && std::abs(c.green() - to.green()) <= 12
                       && std::abs(c.blue() - to.blue()) <= 12;
            };
            QRegion cardsArea;
            for (int i = 0; i < 2; ++i) {
                const QRect card = game.cards.at(i).rect;
                const QRect onScreen(game.screenPoint(card.topLeft()), game.screenPoint(card.bottomRight()));
                const QRect inside = onScreen.adjusted(3, 3, -3, -3);
                const int purpleSeen =
                    cardsCount(screen, inside, [&near](const QColor &c) { return near(c, kCardsPurple); });
                QVERIFY2(purpleSeen * 100 >= inside.width() * inside.height() * 98,
                         qPrintable(QStringLiteral("card %1: %2 of %3 pixels of its back")
                                        .arg(i)
                                        .arg(purpleSeen)
                                        .arg(inside.width() * inside.height())));
                cardsArea += onScreen.adjusted(-3, -3, 3, 3);
            }
            int dark = 0;
            const QRect board = game.onScreen.adjusted(2, 2, -2, -2);
            for (int y = board.top(); y <= board.bottom(); ++y)
                for (int px = board.left(); px <= board.right(); ++px) {
                    const QColor c = screen.pixelColor(px, y);
                    dark += !cardsArea.contains(QPoint(px, y)) && c.red() < 90 && c.green() < 90 && c.blue() < 90;
                }
            QVERIFY2(dark < 20, qPrintable(QStringLiteral("%1 dark pixels of the legend on the board").arg(dark)));
        }

        // Both cards turned, the first with its caption.
        game = turnCard(game, 0, true);
        QVERIFY2(game.resting() && game.cards.last().has("caption"), qPrintable(describedGame()));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("recognitioncards-caption.png"));
        game = turnCard(game, 0, false);
        QVERIFY2(game.resting(), qPrintable(describedGame()));
        QVERIFY(game.cards.at(0).has("up") && game.cards.at(1).has("up"));
        game = gameWhen([](const CardsView &v) { return v.text("finished") == QLatin1String("1"); });
        QCOMPARE(game.text("finished"), QStringLiteral("1"));

        // The deck ends the level: its end picture over the covered board.
        const QRect deck = cardsRect(game.text("deck"));
        QVERIFY(!deck.isEmpty());
        QVERIFY(zt::xtest::clickAsAHand(x, game.screenPoint(deck.center())));
        game = gameWhen([](const CardsView &v) { return v.text("final") == QLatin1String("1"); });
        QCOMPARE(game.text("final"), QStringLiteral("1"));
        QCOMPARE(game.text("finalImage"), QStringLiteral("160x100"));
        QVERIFY(zt::xtest::waitForColourPresence(x, kCardsGreen, true));
        const QImage screen = zt::xtest::waitForStillScreen(x);
        const QRect shown = zt::xtest::findColour(screen, kCardsGreen);
        QVERIFY2(shown.width() > game.onScreen.width() / 2, qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        QVERIFY(game.onScreen.contains(shown));
        zt::xtest::saveScreenshot(x, QStringLiteral("recognitioncards-end.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The file as saved: the level with its two cards and the caption.
        const QVariantMap row = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game11_config.xml")), qPrintable(src));
        QFile config(folder + QLatin1Char('/') + src);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        const QRegularExpression levelPattern(QStringLiteral(
            "<level width=\"2\" height=\"1\" final_image=\"([^\"]+)\" sound=\"\">\n"
            "        <item src=\"([^\"]+)\" description=\"Pes\" snd_flip=\"\" snd_click=\"\" />\n"
            "        <item src=\"([^\"]+)\" description=\"\" snd_flip=\"\" snd_click=\"\" />\n"
            "    </level>\n"));
        const QRegularExpressionMatch level = levelPattern.match(text);
        QVERIFY2(level.hasMatch(), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("<level ")), 1);
        // The pictures were taken into the document's media.
        const QString gameFolder = QFileInfo(config.fileName()).absolutePath();
        QCOMPARE(QImage(gameFolder + QLatin1Char('/') + level.captured(2)).pixelColor(5, 5), kCardsRed);
        QCOMPARE(QImage(gameFolder + QLatin1Char('/') + level.captured(3)).pixelColor(5, 5), kCardsBlue);
        QCOMPARE(QImage(gameFolder + QLatin1Char('/') + level.captured(1)).size(), QSize(160, 100));

        // Opened again, in tablet mode, where the configurator and the dialogs
        // it opens run in frames over the whole screen (each frame's own
        // window title is "MainWindow"): the game waits in its speed menu with
        // the two cards.
        const QString settingsPath = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
        {
            QSettings user(settingsPath, QSettings::IniFormat);
            user.setValue(QStringLiteral("tabletOpt"), 1);
            user.setValue(QStringLiteral("suppressTabletOptDialog"), 1);
        }
        const auto plainModeAgain = qScopeGuard([settingsPath] {
            QSettings user(settingsPath, QSettings::IniFormat);
            user.remove(QStringLiteral("tabletOpt"));
            user.remove(QStringLiteral("suppressTabletOptDialog"));
        });
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("second"), true);
        QVERIFY(window);
        game = gameWhen([](const CardsView &v) { return v.menuShown() && v.cards.size() == 2; });
        QVERIFY2(game.menuShown(), qPrintable(describedGame()));
        QCOMPARE(game.cards.size(), 2);
        QVERIFY(game.buttons.contains(QStringLiteral("5")));

        // "Upravit hru...": the configurator shows the file's one level, 2 x 1
        // with both pictures, and the card back. "Záhlaví" opens the header
        // editor in a frame over the configurator's, which takes the typed
        // task. In "Nastavení rychlosti", framed too, the five speeds show in
        // seconds; the second set to zeros and "Ok" leaves four, and the
        // game's menu then offers "1" to "4".
        QVERIFY(chooseFromContextMenu(x, describedPath,
                                      game.screenPoint(QPoint(game.size.width() / 2, game.size.height() / 8)),
                                      QStringLiteral("Upravit hru...")));
        front = waitForDescribedFront(describedPath, QStringLiteral("tabs:tabWidget=1"));
        QVERIFY2(front.value(0) == QLatin1String("MainWindow") && front.contains(dialogTitle),
                 qPrintable(front.join('|')));
        for (const char *shown : {"tab:tabWidget=1", "spin:sbLevelWidth=2", "spin:sbLevelHeight=1", "icon:card0_0",
                                  "icon:card0_1"})
            QVERIFY2(front.contains(QLatin1String(shown)), qPrintable(shown + QLatin1Char(' ') + front.join('|')));
        QVERIFY2(!describedValue(front, QStringLiteral("edit:leCardBack=")).isEmpty(), qPrintable(front.join('|')));
        const unsigned long edited = x.waitForWindow(QStringLiteral("MainWindow"), 10000);
        QVERIFY2(edited, "no frame of the configurator");
        // The frame that comes over the configurator's.
        const auto frameOver = [this, edited]() -> unsigned long {
            for (int tries = 0; tries < 100; ++tries) {
                for (unsigned long frame : x.findWindows(QStringLiteral("MainWindow")))
                    if (frame != edited)
                        return frame;
                QThread::msleep(100);
            }
            return 0;
        };
        click(QStringLiteral("btnHeader"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Nastavení záhlaví")).isEmpty());
        const unsigned long header = frameOver();
        QVERIFY2(header, "no frame of the header editor");
        QVERIFY(typeIntoNamed(x, keys, describedPath, header, QStringLiteral("todo"), QStringLiteral("Najdi psa")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("code=Najdi psa")).isEmpty());
        click(QStringLiteral("btnOk"));
        front = waitForDescribedFront(describedPath, QStringLiteral("tabs:tabWidget=1"));
        QVERIFY2(front.contains(dialogTitle) && front.contains(QStringLiteral("checked:cbShowHeader")),
                 qPrintable(front.join('|')));
        click(QStringLiteral("btnSpeedSetting"));
        const QString speedTitle = QStringLiteral("Nastavení rychlosti");
        front = waitForDescribedFront(describedPath, speedTitle);
        const unsigned long speeds = frameOver();
        QVERIFY2(speeds, "no frame of the speed dialog");
        const QStringList defaults{QStringLiteral("6.0s 6.0s 0.6s"), QStringLiteral("4.0s 4.0s 0.4s"),
                                   QStringLiteral("2.6s 2.6s 0.3s"), QStringLiteral("1.5s 1.5s 0.2s"),
                                   QStringLiteral("0.5s 0.5s 0.2s")};
        for (int row = 1; row <= 5; ++row) {
            QStringList shown;
            for (const char *column : {"Show", "Desc", "Return"})
                shown << describedValue(front, QStringLiteral("spin:sbSpeed%1%2=").arg(row).arg(QLatin1String(column)));
            QCOMPARE(shown.join(QLatin1Char(' ')), defaults.at(row - 1));
        }
        for (const char *column : {"Show", "Desc", "Return"})
            QVERIFY(retypeIntoNamed(x, keys, describedPath, speeds,
                                    QStringLiteral("sbSpeed2%1").arg(QLatin1String(column)), QStringLiteral("0")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("spin:sbSpeed2Return=0s")).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("recognitioncards-tablet-speeds.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("tabs:tabWidget=1")).isEmpty());
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("MainWindow")));
        game = gameWhen([](const CardsView &v) {
            return v.menuShown() && v.buttons.contains(QStringLiteral("4")) && !v.buttons.contains(QStringLiteral("5"));
        });
        QVERIFY2(game.buttons.contains(QStringLiteral("4")) && !game.buttons.contains(QStringLiteral("5")),
                 qPrintable(describedGame()));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("recognitioncards-four-speeds.png"));
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
        config.close();
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString rewritten = QString::fromUtf8(config.readAll());
        QVERIFY2(rewritten.contains(QStringLiteral("    <speed show=\"6000\" description=\"6000\" returned=\"600\"/>\n"
                                                 "    <speed show=\"2600\" description=\"2600\" returned=\"300\"/>\n")),
                 qPrintable(rewritten));
        QCOMPARE(rewritten.count(QStringLiteral("<speed ")), 4);
        QVERIFY2(levelPattern.match(rewritten).hasMatch(), qPrintable(rewritten));
        QVERIFY2(rewritten.contains(QStringLiteral("color=\"#000000\">Najdi psa</todo>")), qPrintable(rewritten));
    }
};

ZT_TEST_MAIN(TestRecognitionCardsProgram)
#include "tst_recognitioncardsprogram.moc"
