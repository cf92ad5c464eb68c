// test-needs: xvfb
// The word-assembling game "Skládání" in the running program: a teacher
// inserts it from the page's menu ("Vložit › Hru › Skládání...": one level
// with a picture, the answer "ko;čka" and the extra pieces "pes;myš", and a
// final picture); OK. On the page a pupil drags "ko" and then "čka" from the
// pool into the answer row, the tiles staying in the pool; the level's picture
// gets its green frame, and the continue button shows the final picture. Saved,
// closed and opened again: the configuration holds the level and its items
// as entered (not shuffled, as a new game's "Karty" is off), the game plays
// them again, and "Upravit hru..." shows both fields made of the items,
// joined with ", ", the tab labelled from the answer.
#include "dialoginput.h"
#include "programprobe.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <functional>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The game widget as the window describes it ("describe-games").
struct WordAssemblyView {
    bool valid = false;
    QRect onScreen;
    QString state;
    QString overlay;
    bool framed = false;
    QStringList answer;
    QStringList placed;
    int moving = -1;
    QRect image;
    QRect row;
    QRect next;
    QMap<QString, QRect> pool;
};

QRect wordassemblyRect(const QString &text)
{
    const QStringList n = text.split(QRegularExpression(QStringLiteral("[ ,]")));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

WordAssemblyView wordassemblyParse(const QString &line)
{
    WordAssemblyView view;
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() < 2 || !fields[1].startsWith(QLatin1String("state=")))
        return view;
    view.onScreen = wordassemblyRect(fields[0]);
    for (const QString &word : fields[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = word.indexOf(QLatin1Char('='));
        const QString key = word.left(eq);
        const QString value = word.mid(eq + 1);
        if (key == QLatin1String("state"))
            view.state = value;
        else if (key == QLatin1String("overlay"))
            view.overlay = value;
        else if (key == QLatin1String("framed"))
            view.framed = value == QLatin1String("yes");
        else if (key == QLatin1String("answer"))
            view.answer = value.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        else if (key == QLatin1String("placed"))
            view.placed = value.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        else if (key == QLatin1String("moving"))
            view.moving = value.toInt();
        else if (key == QLatin1String("image"))
            view.image = wordassemblyRect(value);
        else if (key == QLatin1String("row"))
            view.row = wordassemblyRect(value);
        else if (key == QLatin1String("continue"))
            view.next = wordassemblyRect(value);
        else if (key == QLatin1String("pool")) {
            for (const QString &tile : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const int at = tile.lastIndexOf(QLatin1Char('@'));
                view.pool.insert(tile.left(at), wordassemblyRect(tile.mid(at + 1)));
            }
        }
    }
    view.valid = !view.state.isEmpty();
    return view;
}

// How many pixels of the rectangle on the screen are near the colour.
int wordassemblyCount(const QImage &screen, const QRect &rect, const QColor &colour)
{
    int hits = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (!screen.rect().contains(x, y))
                continue;
            const QRgb p = screen.pixel(x, y);
            hits += qAbs(qRed(p) - colour.red()) <= 12 && qAbs(qGreen(p) - colour.green()) <= 12
                    && qAbs(qBlue(p) - colour.blue()) <= 12;
        }
    return hits;
}

// The level's picture: orange, with a darker band.
bool wordassemblyWritePicture(const QString &path)
{
    QImage picture(QSize(240, 180), QImage::Format_RGB32);
    picture.fill(QColor(0xf0, 0x90, 0x30));
    for (int y = 120; y < 150; ++y)
        for (int x = 0; x < 240; ++x)
            picture.setPixelColor(x, y, QColor(0x80, 0x40, 0x10));
    return picture.save(path);
}

// The final picture: golden all over.
bool wordassemblyWriteFinal(const QString &path)
{
    QImage picture(QSize(200, 150), QImage::Format_RGB32);
    picture.fill(QColor(0xff, 0xcc, 0x26));
    return picture.save(path);
}

} // namespace

class TestWordAssemblyProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    WordAssemblyView gameWhen(const std::function<bool(const WordAssemblyView &)> &holds, int timeoutMs = 20000)
    {
        return describedGameWhen(wordassemblyParse, holds, timeoutMs);
    }

    // The dark pixels (letters) inside the rectangle of the screen, its edge left out.
    static int darkPixels(const QImage &screen, const QRect &rect)
    {
        int dark = 0;
        const QRect inside = rect.adjusted(4, 4, -4, -4).intersected(screen.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                dark += qGray(screen.pixel(x, y)) < 80;
        return dark;
    }

    // Looks at the answer row on the screen until its count of the slots'
    // red fits, at most 10 s.
    bool rowWhen(const QRect &row, const std::function<bool(int)> &holds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            if (holds(wordassemblyCount(x.grabScreen(), row, QColor(0xdd, 0x55, 0x55))))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // The tile dragged from the pool into the middle of the answer row; the
    // game once the piece lies in its slot.
    WordAssemblyView dragIntoRow(const WordAssemblyView &from, const QString &tile)
    {
        if (!from.pool.contains(tile)) {
            qWarning("no tile %s in %s", qPrintable(tile), qPrintable(describedGame()));
            return from;
        }
        const QPoint start = from.pool.value(tile).center();
        const QPoint end = from.row.center();
        if (!x.drag(start, zt::xtest::handPath(start, end)))
            return from;
        const int count = from.placed.size() + 1;
        return gameWhen([count, tile](const WordAssemblyView &v) {
            return v.placed.size() == count && v.placed.last() == tile;
        });
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertPlayAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("skladani"));
        const QString path = folder + QStringLiteral("/skladani.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Skládání"), QSize(1024, 768));
        const QString picture = folder + QStringLiteral("/kocka.png");
        QVERIFY(wordassemblyWritePicture(picture));
        const QString finalPicture = folder + QStringLiteral("/konec.png");
        QVERIFY(wordassemblyWriteFinal(finalPicture));
        const QString title = QStringLiteral("Quorvane - skladani.zt");
        QVERIFY(keys.bindLetters(QStringLiteral("čkš")));
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true);
        QVERIFY(window);

        // "Vložit › Hru › Skládání..." of the page's menu.
        const QString dialogTitle = QStringLiteral("Konfigurátor hry Skládání slov");
        const unsigned long dialog =
            insertFromPageMenu(x, describedPath, QStringLiteral("Hru"), QStringLiteral("Skládání..."), dialogTitle);
        QVERIFY(dialog);
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());

        // "Pokročilé nastavení": a new game shuffles nothing.
        click(QStringLiteral("btnSettings"));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("checked:btnSettings"));
        QVERIFY2(front.contains(QStringLiteral("Karty")) && !front.contains(QStringLiteral("checked:cbShuffleCards")),
                 qPrintable(front.join('|')));

        // The level's picture chosen in "Zvol obrázek", opened by Return on
        // the focused "+" (Tab from the picture's field); its answer and its
        // extra piece typed.
        click(QStringLiteral("imageEdit"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("focus=imageEdit")).isEmpty());
        keys.press(dialog, XK_Tab);
        front = waitForDescribedFront(describedPath, QStringLiteral("focus=btnImageAdd"));
        QVERIFY2(front.contains(QStringLiteral("focus=btnImageAdd")), qPrintable(front.join('|')));
        keys.press(dialog, XK_Return);
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), picture), "no picture chooser");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:imageEdit=kocka.png"));
        QVERIFY2(front.contains(QStringLiteral("edit:imageEdit=kocka.png")), qPrintable(front.join('|')));
        QVERIFY(retypeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("correctEdit"), QStringLiteral("ko;čka")));
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:correctEdit=ko;čka"));
        QVERIFY2(front.contains(QStringLiteral("edit:correctEdit=ko;čka")), qPrintable(front.join('|')));
        QVERIFY(retypeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("additionalEdit"),
                                QStringLiteral("pes;myš")));
        front = waitForDescribedFront(describedPath, QStringLiteral("code=pes;myš"));
        QVERIFY2(front.contains(QStringLiteral("code=pes;myš")), qPrintable(front.join('|')));
        QVERIFY2(front.contains(QStringLiteral("Vyplnit pozadí")), qPrintable(front.join('|')));
        // "Závěrečný obrázek:" chosen with its "+".
        click(QStringLiteral("btnFinalImageAdd"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), finalPicture),
                 "no final picture chooser");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:leFinalImage=konec.png"));
        QVERIFY2(front.contains(QStringLiteral("edit:leFinalImage=konec.png")), qPrintable(front.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("wordassembly-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The game on the page: the pool of "pes", "myš", "ko" and "čka",
        // the answer's two slots empty.
        WordAssemblyView game = gameWhen([](const WordAssemblyView &v) {
            return v.state == QLatin1String("playing") && v.pool.size() == 4;
        });
        QVERIFY2(game.valid, qPrintable(describedGame()));
        QCOMPARE(game.answer, (QStringList{QStringLiteral("ko"), QStringLiteral("čka")}));
        QCOMPARE(game.pool.keys(), (QStringList{QStringLiteral("ko"), QStringLiteral("myš"), QStringLiteral("pes"),
                                                QStringLiteral("čka")}));
        QVERIFY(game.placed.isEmpty());
        QVERIFY(!game.framed);
        const QRect koTile = game.pool.value(QStringLiteral("ko"));
        const QRect ckaTile = game.pool.value(QStringLiteral("čka"));
        QImage screen = zt::xtest::waitForStillScreen(x);
        QVERIFY2(darkPixels(screen, koTile) > 20, "no letters on the tile \"ko\"");

        // The level's picture pressed (the level has no sound): shown
        // enlarged over the game; the next press closes it and takes nothing.
        QVERIFY(zt::xtest::clickAsAHand(x, game.image.center()));
        game = gameWhen([](const WordAssemblyView &v) { return v.overlay == QLatin1String("level"); });
        QVERIFY2(game.valid, qPrintable(describedGame()));
        screen = zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("wordassembly-enlarged.png"));
        QVERIFY2(wordassemblyCount(screen, QRect(game.onScreen.center() - QPoint(80, 60), QSize(160, 120)),
                                   QColor(0xf0, 0x90, 0x30))
                     > 2000,
                 "the level's picture is not shown enlarged");
        QVERIFY(zt::xtest::clickAsAHand(x, koTile.center()));
        game = gameWhen([](const WordAssemblyView &v) { return v.overlay == QLatin1String("none"); });
        QCOMPARE(game.moving, 0);

        // The continue button before the word is done: the empty slots turn
        // red for a while, then back.
        QVERIFY(!game.next.isEmpty());
        QVERIFY(zt::xtest::clickAsAHand(x, game.next.center()));
        QVERIFY2(rowWhen(game.row, [](int reds) { return reds > 2000; }), "the empty slots did not turn red");
        zt::xtest::saveScreenshot(x, QStringLiteral("wordassembly-red.png"));
        QVERIFY2(rowWhen(game.row, [](int reds) { return reds == 0; }), "the slots stayed red");

        // A wrong tile dragged into the row flies back and is gone; nothing
        // is placed.
        const QPoint pesAt = game.pool.value(QStringLiteral("pes")).center();
        QVERIFY(x.drag(pesAt, zt::xtest::handPath(pesAt, game.row.center())));
        game = gameWhen([](const WordAssemblyView &v) { return v.moving == 0; });
        QVERIFY(game.placed.isEmpty());
        QCOMPARE(game.pool.size(), 4);

        // "ko", then "čka" dragged into the row; the pool keeps its tiles
        // where they were (a tile can be taken again): the picture framed in
        // green.
        game = dragIntoRow(game, QStringLiteral("ko"));
        QCOMPARE(game.placed, QStringList{QStringLiteral("ko")});
        QCOMPARE(game.state, QStringLiteral("playing"));
        QCOMPARE(game.pool.value(QStringLiteral("ko")), koTile);
        QCOMPARE(game.pool.value(QStringLiteral("čka")), ckaTile);
        screen = zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("wordassembly-placed.png"));
        QVERIFY2(darkPixels(screen, koTile) > 20, "the tile \"ko\" left the pool");
        game = dragIntoRow(game, QStringLiteral("čka"));
        QCOMPARE(game.placed, (QStringList{QStringLiteral("ko"), QStringLiteral("čka")}));
        QCOMPARE(game.pool.size(), 4);
        QCOMPARE(game.state, QStringLiteral("complete"));
        QVERIFY(game.framed);
        screen = zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("wordassembly-complete.png"));
        QVERIFY2(wordassemblyCount(screen, game.image, QColor(0x00, 0xff, 0x00)) > 100,
                 qPrintable(describedGame()));

        // The continue button: the final picture over the dimmed game.
        QVERIFY(zt::xtest::clickAsAHand(x, game.next.center()));
        game = gameWhen([](const WordAssemblyView &v) { return v.state == QLatin1String("finished"); });
        QCOMPARE(game.overlay, QStringLiteral("final"));
        screen = zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("wordassembly-final.png"));
        // The final picture, golden, in the middle of the game.
        const QRect middle(game.onScreen.center() - QPoint(80, 60), QSize(160, 120));
        QVERIFY2(wordassemblyCount(screen, middle, QColor(0xff, 0xcc, 0x26)) > 2000,
                 qPrintable(QStringLiteral("%1 golden pixels").arg(wordassemblyCount(screen, middle,
                                                                                      QColor(0xff, 0xcc, 0x26)))));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The row and the file as saved: the level's picture, its answer and
        // its extra piece in the order entered.
        const QVariantMap row = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game7_config.xml")), qPrintable(src));
        QFile config(folder + QLatin1Char('/') + src);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral(" shuffle=\"false\" shuffle_levels=\"false\"")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" final_image=\"konec.png\" ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<level image=\"kocka.png\"\n fill_bg=\"false\" sound=\"\">\n"
                                              "<item src=\"ko\" correct=\"true\" static=\"false\" />\n"
                                              "<item src=\"čka\" correct=\"true\" static=\"false\" />\n"
                                              "<item src=\"pes\" correct=\"false\" static=\"false\" />\n"
                                              "<item src=\"myš\" correct=\"false\" static=\"false\" />\n"
                                              "</level>\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<continue src=\"next.png\" width=\"0\" height=\"0\" />")),
                 qPrintable(text));
        const QString gameFolder = QFileInfo(config).absolutePath();
        QVERIFY(QFileInfo::exists(gameFolder + QStringLiteral("/kocka.png")));
        QVERIFY(QFileInfo::exists(gameFolder + QStringLiteral("/konec.png")));
        QVERIFY(QFileInfo::exists(gameFolder + QStringLiteral("/next.png")));

        // Opened again: the same level to play.
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("second"), true);
        QVERIFY(window);
        game = gameWhen([](const WordAssemblyView &v) {
            return v.state == QLatin1String("playing") && v.pool.size() == 4;
        });
        QCOMPARE(game.answer, (QStringList{QStringLiteral("ko"), QStringLiteral("čka")}));
        QVERIFY(game.placed.isEmpty());

        // "Upravit hru...": both fields made of the items, the tab labelled
        // from the answer; "Zrušit".
        QVERIFY2(chooseFromContextMenu(x, describedPath, game.image.center(), QStringLiteral("Upravit hru...")),
                 "no \"Upravit hru...\" on the game");
        QVERIFY2(zt::xtest::waitForDialog(x, dialogTitle), "no configurator from \"Upravit hru...\"");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:correctEdit=ko, čka"));
        QVERIFY2(front.contains(QStringLiteral("edit:correctEdit=ko, čka")), qPrintable(front.join('|')));
        QVERIFY2(front.contains(QStringLiteral("tab:tabWidget=ko čka")), qPrintable(front.join('|')));
        click(QStringLiteral("additionalEdit"));
        front = waitForDescribedFront(describedPath, QStringLiteral("code=pes, myš"));
        QVERIFY2(front.contains(QStringLiteral("code=pes, myš")), qPrintable(front.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("wordassembly-edit.png"));
        click(QStringLiteral("btnCancel"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
    }
};

ZT_TEST_MAIN(TestWordAssemblyProgram)
#include "tst_wordassemblyprogram.moc"
