// test-needs: xvfb
// The calendar game "Bingo" in the running program: a teacher inserts it
// ("Vložit › Hru › Bingo...": one level of two decks named "Prvni" and
// "Druhy", two pictures each, the first picture of "Prvni" and the second of
// "Druhy" right; the third deck of a new level closed), a pupil clicks the
// calendars until each shows its right page (flipping "Prvni" past its right
// page plays "wrong.mp3"), the smiley arrives with its widest smile and a
// click on the panel brings the level back. Saved and opened again: the game
// folder with its file and sounds, and the decks as entered; a file of three
// rows edits with no layout chosen, and Return on the focused "Ok" stores it
// as 0 rows. A level whose
// third deck the teacher left empty ends when the other two show their right
// pages.
#include "dialoginput.h"
#include "programprobe.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <X11/X.h>
#include <X11/keysym.h>
#include <functional>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The game widget as the window describes it ("describe-games").
struct BingoView {
    bool valid = false;
    QRect onScreen;
    QString state;
    int level = -1;
    int levels = 0;
    int correct = -1;
    QString face;
    bool moving = false;
    QRect panel;
    QList<QRect> calendars;
    QList<int> pages;
    QList<bool> right;
};

QRect bingoRect(const QString &text)
{
    const QStringList n = text.split(QLatin1Char(','));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

BingoView bingoParse(const QString &line)
{
    BingoView view;
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() < 2)
        return view;
    const QStringList place = fields[0].split(QLatin1Char(' '));
    if (place.size() == 4)
        view.onScreen = QRect(place[0].toInt(), place[1].toInt(), place[2].toInt(), place[3].toInt());
    for (const QString &word : fields[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = word.section(QLatin1Char('='), 0, 0);
        const QString value = word.section(QLatin1Char('='), 1);
        if (key == QLatin1String("state")) {
            view.state = value;
        } else if (key == QLatin1String("level")) {
            view.level = value.section(QLatin1Char('/'), 0, 0).toInt();
            view.levels = value.section(QLatin1Char('/'), 1).toInt();
        } else if (key == QLatin1String("correct")) {
            view.correct = value.toInt();
        } else if (key == QLatin1String("face")) {
            view.face = value;
        } else if (key == QLatin1String("moving")) {
            view.moving = value == QLatin1String("1");
        } else if (key == QLatin1String("panel")) {
            view.panel = bingoRect(value);
        } else if (key == QLatin1String("calendars")) {
            for (const QString &calendar : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QStringList parts = calendar.split(QLatin1Char(':'));
                view.calendars << bingoRect(parts.value(0));
                view.pages << parts.value(1).toInt();
                view.right << parts.contains(QStringLiteral("right"));
            }
        }
    }
    view.valid = !view.state.isEmpty();
    return view;
}

} // namespace

class TestBingoProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    BingoView gameWhen(const std::function<bool(const BingoView &)> &holds, int timeoutMs = 20000)
    {
        return describedGameWhen(bingoParse, holds, timeoutMs);
    }

    QStringList recordedSounds() const
    {
        QFile file(QFileInfo(commandsPath).absolutePath() + QStringLiteral("/sounds.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList names;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            names << line.section(QLatin1Char('/'), -1);
        return names;
    }

    // The deck's pictures chosen at once in "Zvol obrázek", then the
    // picture of the row given marked right with the keyboard: a click on the
    // empty part of the list, Home to its first row, Down to the next ones,
    // Space on the check box.
    void fillDeck(unsigned long dialog, int deck, const QString &name, const QStringList &files, int right)
    {
        const QString box = QStringLiteral("game8Deck_%1/").arg(deck);
        // The name fields repeat in each deck: the focus is told by the bare name.
        click(box + QStringLiteral("deckName"));
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("focus=deckName")).contains(QStringLiteral("focus=deckName")));
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, name);
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("edit:deckName=") + name)
                    .contains(QStringLiteral("edit:deckName=") + name));
        click(box + QStringLiteral("deckAdd"));
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Zvol obrázek"));
        QVERIFY2(chooser, "no file dialog");
        // Each file in quotes (so that no completion offers itself).
        keys.press(chooser, XK_a, ControlMask);
        for (const QString &file : files) {
            keys.press(chooser, XK_quotedbl);
            keys.type(chooser, file);
            keys.press(chooser, XK_quotedbl);
            keys.press(chooser, XK_space);
        }
        keys.press(chooser, XK_Return);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Zvol obrázek")), "the file dialog stayed");
        // The pictures are taken in before the dialog runs its next command.
        stateNow();
        const QRect tree = locateOnScreen(box + QStringLiteral("deckItems"));
        QVERIFY(!tree.isEmpty());
        QVERIFY(zt::xtest::clickAsAHand(x, QPoint(tree.center().x(), tree.bottom() - 8)));
        stateNow();
        keys.press(dialog, XK_Home);
        for (int i = 0; i < right; ++i)
            keys.press(dialog, XK_Down);
        keys.press(dialog, XK_space);
        stateNow();
    }

    // Clicks the calendar until it shows the page; the game then.
    BingoView flipTo(int calendar, int page)
    {
        BingoView game = gameWhen([](const BingoView &) { return true; });
        for (int i = 0; i < 4 && game.pages.value(calendar, -2) != page; ++i) {
            const int before = game.pages.value(calendar);
            if (!zt::xtest::clickAsAHand(x, game.calendars.value(calendar).center()))
                return game;
            game = gameWhen([calendar, before](const BingoView &v) { return v.pages.value(calendar) != before; });
        }
        return game;
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertPlayAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("bingo"));
        const QString path = folder + QStringLiteral("/bingo.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Bingo"), QSize(1024, 768));
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)));
        const QString pictures = TestEnv::freshDir(QStringLiteral("obrazky"));
        QStringList files;
        const QList<QColor> colours{QColor(200, 30, 30), QColor(30, 160, 60), QColor(40, 60, 200),
                                    QColor(220, 200, 40)};
        for (int i = 0; i < colours.size(); ++i) {
            QImage image(QSize(240, 180), QImage::Format_RGB32);
            image.fill(colours.at(i));
            files << pictures + QStringLiteral("/obrazek%1.png").arg(i + 1);
            QVERIFY(image.save(files.last()));
        }
        const QString title = QStringLiteral("Quorvane - bingo.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true);
        QVERIFY(window);

        // "Vložit › Hru › Bingo..." of the page's menu: the configurator with
        // one level of three decks.
        const QString dialogTitle = QStringLiteral("Dialog");
        const unsigned long dialog =
            insertFromPageMenu(x, describedPath, QStringLiteral("Hru"), QStringLiteral("Bingo..."), dialogTitle);
        QVERIFY(dialog);
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Podnadpis"));
        QVERIFY2(front.contains(QStringLiteral("Animace:")) && front.filter(QStringLiteral("edit:deckName=")).size() == 3,
                 qPrintable(front.join('|')));
        QVERIFY(!locateOnScreen(QStringLiteral("game8Deck_2/deckClose")).isEmpty());
        click(QStringLiteral("game8Deck_2/deckClose"));
        stateNow();
        QVERIFY(locateOnScreen(QStringLiteral("game8Deck_2"), 2000).isEmpty());

        fillDeck(dialog, 0, QStringLiteral("Prvni"), files.mid(0, 2), 0);
        if (QTest::currentTestFailed())
            return;
        fillDeck(dialog, 1, QStringLiteral("Druhy"), files.mid(2, 2), 1);
        if (QTest::currentTestFailed())
            return;
        // A heading in "Záhlaví".
        click(QStringLiteral("btnHeader"));
        const unsigned long header = zt::xtest::waitForDialog(x, QStringLiteral("Nastavení záhlaví"));
        QVERIFY2(header, "no header editor");
        QVERIFY(retypeIntoNamed(x, keys, describedPath, header, QStringLiteral("header"), QStringLiteral("Kalendare")));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Nastavení záhlaví")));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("bingo-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The game on the page: two calendars showing no page yet.
        BingoView game = gameWhen([](const BingoView &v) {
            return v.state == QLatin1String("playing") && v.calendars.size() == 2 && !v.calendars.first().isEmpty();
        });
        QVERIFY2(game.valid, qPrintable(describedGame()));
        QCOMPARE(game.calendars.size(), 2);
        QCOMPARE(game.pages, (QList<int>{-1, -1}));
        command("record-game-sounds " + QFileInfo(commandsPath).absolutePath().toUtf8() + "/sounds.txt");
        ++commandsSent;
        stateNow();

        // "Prvni": right, past it (wrong) and right again; "Druhy": a wrong
        // page, then the right one.
        game = flipTo(0, 0);
        QCOMPARE(game.right.value(0), true);
        game = flipTo(0, 1);
        QCOMPARE(game.right.value(0), false);
        game = flipTo(0, 0);
        QCOMPARE(game.right.value(0), true);
        game = flipTo(1, 1);
        QCOMPARE(game.pages, (QList<int>{0, 1}));
        QCOMPARE(game.right, (QList<bool>{true, true}));
        stateNow();
        QCOMPARE(recordedSounds(), (QStringList{QStringLiteral("right.mp3"), QStringLiteral("wrong.mp3"),
                                                QStringLiteral("right.mp3"), QStringLiteral("page_flip.mp3"),
                                                QStringLiteral("right.mp3")}));

        // The smiley arrives with its widest smile.
        game = gameWhen([](const BingoView &v) { return v.state == QLatin1String("done") && !v.moving; });
        QCOMPARE(game.state, QStringLiteral("done"));
        QCOMPARE(game.face, QStringLiteral("smajlik4.png"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("bingo-done.png"));

        // A click on the panel: the level (the only one) comes back.
        QVERIFY(zt::xtest::clickAsAHand(x, QPoint(game.panel.right() - 20, game.panel.center().y())));
        game = gameWhen([](const BingoView &v) { return v.state == QLatin1String("playing") && v.correct == 0; });
        QCOMPARE(game.pages, (QList<int>{-1, -1}));
        QCOMPARE(game.level, 0);
        game = gameWhen([](const BingoView &v) { return !v.moving; });
        QCOMPARE(game.face, QStringLiteral("smajlik1.png"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("bingo-again.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The row, the game folder and the file as saved.
        const QVariantMap row = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game8_config.xml")), qPrintable(src));
        const QFileInfo config(folder + QLatin1Char('/') + src);
        const QStringList inFolder = config.dir().entryList(QDir::Files, QDir::Name);
        for (const char *name : {"game8_config.xml", "page_flip.mp3", "right.mp3", "wrong.mp3"})
            QVERIFY2(inFolder.contains(QLatin1String(name)), qPrintable(inFolder.join('|')));
        QFile file(config.absoluteFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpression deckPattern(QStringLiteral("<deck name=\"([^\"]*)\">\\n((?:    <item [^\\n]*\\n)*)  </deck>"));
        QStringList decks;
        auto it = deckPattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch deck = it.next();
            QStringList items;
            const QRegularExpression itemPattern(
                QStringLiteral("<item src=\"([^\"]*)\" name=\"\" correct=\"(true|false)\" />"));
            auto items_ = itemPattern.globalMatch(deck.captured(2));
            while (items_.hasNext()) {
                const QRegularExpressionMatch item = items_.next();
                QVERIFY2(config.dir().exists(item.captured(1)), qPrintable(item.captured(1)));
                items << QFileInfo(item.captured(1)).completeBaseName() + QLatin1Char('=') + item.captured(2);
            }
            decks << deck.captured(1) + QLatin1Char(':') + items.join(QLatin1Char(','));
        }
        QVERIFY2(decks == (QStringList{QStringLiteral("Prvni:obrazek1=true,obrazek2=false"),
                                       QStringLiteral("Druhy:obrazek3=false,obrazek4=true")}),
                 qPrintable(decks.join('|') + QStringLiteral(" in ") + text));

        // A layout the configurator does not offer ("rows" 3, from elsewhere).
        QVERIFY(text.contains(QStringLiteral(" rows=\"1\" ")));
        file.close();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString threeRows = text;
        threeRows.replace(QStringLiteral(" rows=\"1\" "), QStringLiteral(" rows=\"3\" "));
        QVERIFY(file.write(threeRows.toUtf8()) > 0);
        file.close();

        // Opened again: the same game with its two calendars.
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("second"), true);
        QVERIFY(window);
        game = gameWhen([](const BingoView &v) { return v.state == QLatin1String("playing") && v.calendars.size() == 2; });
        QCOMPARE(game.calendars.size(), 2);
        QCOMPARE(game.levels, 1);

        // "Upravit hru..." with "Zobrazit záhlaví" switched off: the heading
        // goes at once and the game takes its place.
        const QRect withHeader = game.onScreen;
        QVERIFY2(text.contains(QStringLiteral(">Kalendare</header>")), qPrintable(text));
        QVERIFY(chooseFromContextMenu(x, describedPath, game.calendars.first().center(), QStringLiteral("Upravit hru...")));
        unsigned long configurator = zt::xtest::waitForDialog(x, dialogTitle);
        QVERIFY2(configurator, "no configurator from \"Upravit hru...\"");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Zobrazit záhlaví")).isEmpty());
        click(QStringLiteral("cbShowHeader"));
        stateNow();
        // "Kalendář" shows no layout chosen for the three rows.
        click(QStringLiteral("tab:Kalendář"));
        front = waitForDescribedFront(describedPath, QStringLiteral("combo:cbLayout="));
        QVERIFY2(front.contains(QStringLiteral("combo:cbLayout=")), qPrintable(front.join('|')));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("bingo-no-layout.png"));
        // Return on the focused "Ok" stores and closes.
        QVERIFY(tabToField(keys, configurator, describedPath, dialogTitle, QStringLiteral("btnOk")));
        keys.press(configurator, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        game = gameWhen([withHeader](const BingoView &v) {
            return v.valid && v.onScreen.top() < withHeader.top() && v.calendars.size() == 2;
        });
        QVERIFY2(game.onScreen.top() < withHeader.top() && game.onScreen.height() > withHeader.height(),
                 qPrintable(describedGame()));
        QCOMPARE(game.onScreen.bottom(), withHeader.bottom());
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("bingo-header-off.png"));

        // "Změnit na symbol", then the icon's "Upravit hru..." saved with
        // "Ok": the file keeps the game's place.
        QVERIFY(chooseFromContextMenu(x, describedPath, game.calendars.first().center(), QStringLiteral("Změnit na symbol")));
        QTRY_VERIFY_WITH_TIMEOUT(describedGames().filter(QStringLiteral("state=")).isEmpty(), 20000);
        const QPoint onIcon = game.onScreen.topLeft() + QPoint(6, 6);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("bingo-symbol.png"));
        QVERIFY(chooseFromContextMenu(x, describedPath, onIcon, QStringLiteral("Upravit hru...")));
        configurator = zt::xtest::waitForDialog(x, dialogTitle);
        QVERIFY2(configurator, "no configurator from the icon's \"Upravit hru...\"");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Zobrazit záhlaví")).isEmpty());
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
        const QVariantMap icon = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        QCOMPARE(icon.value(QStringLiteral("prev_img")).toString(), QStringLiteral("Y"));
        QFile edited(config.absoluteFilePath());
        QVERIFY(edited.open(QIODevice::ReadOnly));
        const QString editedText = QString::fromUtf8(edited.readAll());
        QVERIFY2(!editedText.contains(QStringLiteral("<header-widget")), qPrintable(editedText));
        // No layout chosen is written as 0 rows.
        QVERIFY2(editedText.contains(QStringLiteral(" rows=\"0\" ")), qPrintable(editedText));
        const QString kept = QStringLiteral("<geometry width=\"%1\" height=\"%2\" left=\"%3\" top=\"%4\"/>")
                                 .arg(row.value(QStringLiteral("width")).toInt())
                                 .arg(row.value(QStringLiteral("height")).toInt())
                                 .arg(row.value(QStringLiteral("left")).toInt())
                                 .arg(row.value(QStringLiteral("top")).toInt());
        QVERIFY2(editedText.contains(kept), qPrintable(kept + QStringLiteral(" in ") + editedText));
    }

    // A teacher fills two of the three decks of a new level and leaves the
    // third empty: the pupil who turns the two to their right pages still
    // ends the level (the widest smile), and the panel brings it back.
    void anEmptyDeckHoldsNoLevelBack()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("bingoempty"));
        const QString path = folder + QStringLiteral("/bingo.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Bingo"), QSize(1024, 768));
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)));
        const QString pictures = TestEnv::freshDir(QStringLiteral("obrazkyempty"));
        QStringList files;
        const QList<QColor> colours{QColor(200, 30, 30), QColor(30, 160, 60), QColor(40, 60, 200),
                                    QColor(220, 200, 40)};
        for (int i = 0; i < colours.size(); ++i) {
            QImage image(QSize(240, 180), QImage::Format_RGB32);
            image.fill(colours.at(i));
            files << pictures + QStringLiteral("/obrazek%1.png").arg(i + 1);
            QVERIFY(image.save(files.last()));
        }
        const QString title = QStringLiteral("Quorvane - bingo.zt");
        QProcess program;
        const unsigned long window =
            startOnDocument(x, program, path, title, describedPath, QStringLiteral("empty"), true);
        QVERIFY(window);
        const QString dialogTitle = QStringLiteral("Dialog");
        const unsigned long dialog =
            insertFromPageMenu(x, describedPath, QStringLiteral("Hru"), QStringLiteral("Bingo..."), dialogTitle);
        QVERIFY(dialog);
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("Podnadpis")).filter(QStringLiteral("edit:deckName="))
                    .size() == 3);
        fillDeck(dialog, 0, QStringLiteral("Prvni"), files.mid(0, 2), 0);
        if (QTest::currentTestFailed())
            return;
        fillDeck(dialog, 1, QStringLiteral("Druhy"), files.mid(2, 2), 1);
        if (QTest::currentTestFailed())
            return;
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        BingoView game = gameWhen([](const BingoView &v) {
            return v.state == QLatin1String("playing") && v.calendars.size() == 3 && !v.calendars.first().isEmpty();
        });
        QCOMPARE(game.calendars.size(), 3);
        game = flipTo(0, 0);
        game = flipTo(1, 1);
        QCOMPARE(game.right, (QList<bool>{true, true, false}));
        game = gameWhen([](const BingoView &v) { return v.state == QLatin1String("done") && !v.moving; });
        QCOMPARE(game.state, QStringLiteral("done"));
        QCOMPARE(game.face, QStringLiteral("smajlik4.png"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("bingo-empty-deck-done.png"));

        QVERIFY(zt::xtest::clickAsAHand(x, QPoint(game.panel.right() - 20, game.panel.center().y())));
        game = gameWhen([](const BingoView &v) { return v.state == QLatin1String("playing") && v.correct == 0; });
        QCOMPARE(game.pages, (QList<int>{-1, -1, -1}));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
    }
};

ZT_TEST_MAIN(TestBingoProgram)
#include "tst_bingoprogram.moc"
