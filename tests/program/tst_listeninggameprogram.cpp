// test-needs: xvfb
// The listening game "Poslouchej" in the running program: a teacher inserts
// it ("Vložit › Hru › Poslouchej...", which opens on "Grafika": a final
// picture, then on "Hra" two levels in "Editace úrovně", each opened without
// a hint kind and without icons on its hint buttons, with three text cards, a
// sound as the hint of every card and one card marked correct, left with
// Return). On the page the game page shows the
// speaker; a pupil clicks it (the page's audio plays the right card's hint),
// clicks a wrong card, which greys, and then the right one, and plays the
// second level to the final picture; the next click starts again. The
// speaker and the feedback pictures of a new configuration take a tenth of
// the game's width in the game page, and their size as read natively. The game page offers no
// conversion, so the row is made an icon in the file; a click on the icon
// plays the first level natively in the full-screen window: the speaker plays
// the right card's hint, a wrong click greys a card, the right one wins; with
// the final picture taken out of the file the second level ends in the dimmed
// game alone.
// Saved and opened again: "Upravit hru..." of the icon opens on "Grafika"
// with the final picture, and shows both levels, the second with its cards and hints; both levels
// with their cards, hints and correct marks in game5_config.xml.
#include "dialoginput.h"
#include "programprobe.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QXmlStreamReader>
#include <X11/keysym.h>
#include <cmath>
#include <functional>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// One level as the test types it: the card texts, the hint sounds chosen for
// them and the row marked correct.
struct ListeningLevel {
    QStringList cards;
    QStringList sounds;
    int correct = 0;
};

// The listening game of a shown game page as its describe() gives it, with
// where the page lies on the screen.
struct ListeningPage {
    bool valid = false;
    QPointF topLeft;
    double scale = 1;
    QJsonObject game;
    // A rect of the game's area on the screen.
    QRect onScreen(const QJsonObject &place) const
    {
        const QJsonObject origin = game.value(QStringLiteral("origin")).toObject();
        const double x = origin.value(QStringLiteral("x")).toDouble() + place.value(QStringLiteral("x")).toDouble();
        const double y = origin.value(QStringLiteral("y")).toDouble() + place.value(QStringLiteral("y")).toDouble();
        return QRect(int(std::lround(topLeft.x() + x * scale)), int(std::lround(topLeft.y() + y * scale)),
                     int(std::lround(place.value(QStringLiteral("width")).toDouble() * scale)),
                     int(std::lround(place.value(QStringLiteral("height")).toDouble() * scale)));
    }
    QJsonArray cards() const { return game.value(QStringLiteral("cards")).toArray(); }
    QJsonObject card(const QString &text) const
    {
        for (const QJsonValue &c : cards()) {
            if (c.toObject().value(QStringLiteral("src")).toString() == text)
                return c.toObject();
        }
        return QJsonObject();
    }
    bool flag(const char *name) const { return game.value(QLatin1String(name)).toBool(); }
    QString feedback() const { return game.value(QStringLiteral("feedback")).toString(); }
};

// One card of the native game's description.
struct ListeningCard {
    QRect onScreen;
    QString text;
    bool grey = false;
};

// The native game widget as the window describes it ("describe-games").
struct ListeningWidget {
    bool valid = false;
    QRect onScreen;
    QString state;
    QString mode;
    int levels = -1;
    bool overlay = false;
    QString feedback;
    QRect speaker;
    QRect response;
    QList<ListeningCard> cards;
    ListeningCard card(const QString &text) const
    {
        for (const ListeningCard &c : cards) {
            if (c.text == text)
                return c;
        }
        return ListeningCard();
    }
};

QRect listeningprogramRect(const QString &text)
{
    const QStringList n = text.split(QRegularExpression(QStringLiteral("[ ,]")));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

ListeningWidget listeningprogramParse(const QString &line)
{
    ListeningWidget out;
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() < 2 || !fields[1].startsWith(QLatin1String("state=")))
        return out;
    out.onScreen = listeningprogramRect(fields[0]);
    for (const QString &word : fields[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = word.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = word.left(eq);
        const QString value = word.mid(eq + 1);
        if (key == QLatin1String("state"))
            out.state = value;
        else if (key == QLatin1String("mode"))
            out.mode = value;
        else if (key == QLatin1String("levels"))
            out.levels = value.toInt();
        else if (key == QLatin1String("overlay"))
            out.overlay = value == QLatin1String("1");
        else if (key == QLatin1String("feedback"))
            out.feedback = value;
        else if (key == QLatin1String("speaker"))
            out.speaker = listeningprogramRect(value);
        else if (key == QLatin1String("response"))
            out.response = listeningprogramRect(value);
        else if (key == QLatin1String("cards")) {
            for (const QString &card : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QStringList parts = card.split(QLatin1Char(':'));
                if (parts.size() == 3)
                    out.cards << ListeningCard{listeningprogramRect(parts[0]), parts[1],
                                               parts[2] == QLatin1String("grey")};
            }
        }
    }
    out.valid = !out.state.isEmpty();
    return out;
}

// The levels of a saved game5_config.xml: per choice its items as
// "src|hint|correct".
QList<QStringList> listeningprogramSavedLevels(const QString &path)
{
    QList<QStringList> levels;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return levels;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("choice")) {
            levels << QStringList();
        } else if (xml.name() == QLatin1String("item") && !levels.isEmpty()) {
            const QXmlStreamAttributes a = xml.attributes();
            levels.last() << a.value(QLatin1String("src")).toString() + QLatin1Char('|')
                                 + a.value(QLatin1String("hint")).toString() + QLatin1Char('|')
                                 + a.value(QLatin1String("correct")).toString();
        }
    }
    return levels;
}

} // namespace

class TestListeningGameProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    ListeningPage readPage()
    {
        ListeningPage out;
        const QStringList answer =
            evaluatedOnPages("window.ZtListening && ZtListening.state === 'ready' ? ZtListening.describe() : ''");
        const QJsonObject o = QJsonDocument::fromJson(answer.value(3).toUtf8()).object();
        if (o.isEmpty())
            return out;
        out.valid = true;
        out.topLeft = QPointF(answer[0].toDouble(), answer[1].toDouble());
        out.scale = answer[2].toDouble();
        out.game = o;
        return out;
    }

    ListeningPage pageWhen(const std::function<bool(const ListeningPage &)> &holds, int timeoutMs = 20000)
    {
        ListeningPage seen;
        for (int waited = 0; waited <= timeoutMs; waited += 50) {
            seen = readPage();
            if (seen.valid && holds(seen))
                return seen;
            QThread::msleep(50);
        }
        return seen;
    }

    ListeningWidget widgetWhen(const std::function<bool(const ListeningWidget &)> &holds, int timeoutMs = 20000)
    {
        return describedGameWhen(listeningprogramParse, holds, timeoutMs);
    }

    // "Odpovědi"/"Přidat" of the configurator: one level typed into "Editace
    // úrovně", the hints chosen through the sound chooser before the correct
    // row is marked (which leaves only its hint open).
    void addLevel(const QString &configuratorTitle, const ListeningLevel &level, QStringList &hints)
    {
        const QString title = QStringLiteral("Editace úrovně");
        click(QStringLiteral("btnAdd"));
        const unsigned long editor = zt::xtest::waitForDialog(x, title);
        QVERIFY2(editor, "no level editor");
        const QStringList shown = waitForDescribedFront(describedPath, title);
        QVERIFY2(shown.contains(QStringLiteral("Přehrávat zvuky")) && shown.contains(QStringLiteral("Zobrazovat obrázky")),
                 qPrintable(shown.join(QLatin1Char('|'))));
        // A new level: neither hint kind checked, and its hint buttons show
        // no icon until one is.
        QVERIFY2(!shown.contains(QStringLiteral("checked:rbPlaySounds"))
                     && !shown.contains(QStringLiteral("checked:rbShowImages"))
                     && shown.contains(QStringLiteral("checked:rbText")),
                 qPrintable(shown.join(QLatin1Char('|'))));
        for (int row = 0; row < 4; ++row)
            QVERIFY2(!shown.contains(QStringLiteral("icon:game5row_%1_hintButton").arg(row)),
                     qPrintable(shown.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-new-level.png"));
        QVERIFY(clickIndicator(x, QStringLiteral("rbPlaySounds")));
        const QStringList sounds = waitForDescribedFront(describedPath, QStringLiteral("checked:rbPlaySounds"));
        QVERIFY2(sounds.contains(QStringLiteral("icon:game5row_0_hintButton")), qPrintable(sounds.join(QLatin1Char('|'))));
        for (int row = 0; row < level.cards.size(); ++row) {
            const QString prefix = QStringLiteral("game5row_%1_").arg(row);
            QVERIFY(typeIntoNamed(x, keys, describedPath, editor, prefix + QStringLiteral("source"), level.cards[row]));
            QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:") + prefix + QStringLiteral("source=")
                                                              + level.cards[row])
                         .isEmpty());
            click(prefix + QStringLiteral("hintButton"));
            QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol zvuk"), level.sounds[row]),
                     "no sound chooser");
            // The sound is copied beside the game; its name stays.
            const QString field = QStringLiteral("edit:") + prefix + QStringLiteral("hint=");
            QString hint;
            for (int i = 0; i < 100 && hint.isEmpty(); ++i) {
                const QStringList front = waitForDescribedFront(describedPath, title);
                hint = describedValue(front, field);
                if (hint.isEmpty())
                    QThread::msleep(50);
            }
            QVERIFY2(QFileInfo(hint).fileName() == QFileInfo(level.sounds[row]).fileName(), qPrintable(hint));
            hints << hint;
        }
        QVERIFY(clickIndicator(x, QStringLiteral("game5row_%1_correct").arg(level.correct)));
        stateNow();
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-level.png"));
        // Return, with the focus on the correct mark, is "OK": the level
        // stays (the saved file shows it).
        keys.press(editor, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, title));
        QVERIFY(!waitForDescribedFront(describedPath, configuratorTitle).isEmpty());
    }

    // A click on the page's card with that text; the page once it took it.
    ListeningPage clickPageCard(const ListeningPage &from, const QString &text,
                                const std::function<bool(const ListeningPage &)> &after)
    {
        const QJsonObject card = from.card(text);
        if (card.isEmpty()) {
            qWarning("no card %s in %s", qPrintable(text),
                     QJsonDocument(from.cards()).toJson(QJsonDocument::Compact).constData());
            return from;
        }
        if (!zt::xtest::clickAsAHand(x, from.onScreen(card).center()))
            return from;
        return pageWhen(after);
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertPlayIconAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("poslouchej"));
        const QString path = folder + QStringLiteral("/poslouchej.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Poslouchej"), QSize(1024, 768));
        const QString sounds = TestEnv::freshDir(QStringLiteral("zvuky"));
        const QList<ListeningLevel> levels{
            {{QStringLiteral("Pes"), QStringLiteral("Kocka"), QStringLiteral("Kun")}, {}, 1},
            {{QStringLiteral("Jablko"), QStringLiteral("Hruska"), QStringLiteral("Svestka")}, {}, 2}};
        QList<ListeningLevel> typed = levels;
        for (ListeningLevel &level : typed) {
            for (const QString &card : level.cards) {
                const QString sound = sounds + QLatin1Char('/') + card.toLower() + QStringLiteral(".wav");
                QVERIFY(QFile::copy(TestEnv::dataDir() + QStringLiteral("/media/tone.wav"), sound));
                level.sounds << sound;
            }
        }
        const QString finalPicture = sounds + QStringLiteral("/konec.png");
        QImage closing(300, 200, QImage::Format_RGB32);
        closing.fill(QColor(40, 160, 60));
        QVERIFY(closing.save(finalPicture, "PNG"));
        const QString title = QStringLiteral("Quorvane - poslouchej.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true);
        QVERIFY(window);

        // "Vložit › Hru › Poslouchej...": the two levels.
        const QString dialogTitle = QStringLiteral("Konfigurátor poslouchej");
        const unsigned long dialog =
            insertFromPageMenu(x, describedPath, QStringLiteral("Hru"), QStringLiteral("Poslouchej..."), dialogTitle);
        QVERIFY(dialog);
        // It opens on "Grafika": the final picture.
        const QStringList opened = waitForDescribedFront(describedPath, QStringLiteral("tab:tabWidget=Grafika"));
        QVERIFY2(opened.contains(QStringLiteral("tab:tabWidget=Grafika"))
                     && opened.contains(QStringLiteral("edit:finalImage="))
                     && opened.filter(QStringLiteral("table:tableView=")).isEmpty(),
                 qPrintable(opened.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-opened.png"));
        click(QStringLiteral("btnFinalImageAdd"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), finalPicture), "no picture chooser");
        QString finalName;
        for (int i = 0; i < 100 && finalName.isEmpty(); ++i) {
            finalName = describedValue(waitForDescribedFront(describedPath, dialogTitle), QStringLiteral("edit:finalImage="));
            if (finalName.isEmpty())
                QThread::msleep(50);
        }
        QVERIFY2(finalName.endsWith(QStringLiteral(".png")), qPrintable(finalName));
        // "Hra": the table of levels and the two levels.
        QVERIFY(clickNamed(x, QStringLiteral("tab:Hra")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("tab:tabWidget=Hra")).isEmpty());
        QList<QStringList> hints;
        for (const ListeningLevel &level : typed) {
            hints << QStringList();
            addLevel(dialogTitle, level, hints.last());
            if (QTest::currentTestFailed())
                return;
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The game page shows the speaker and no cards yet.
        ListeningPage page = pageWhen([](const ListeningPage &p) {
            const QJsonObject s = p.game.value(QStringLiteral("speaker")).toObject();
            return s.value(QStringLiteral("width")).toInt() > 0 && s.value(QStringLiteral("height")).toInt() > 0;
        });
        QVERIFY2(page.valid, "no listening game on the page");
        QVERIFY(!page.flag("choiceShown"));
        QCOMPARE(page.game.value(QStringLiteral("choicesLeft")).toInt(), 2);
        const QJsonObject pageSpeaker = page.game.value(QStringLiteral("speaker")).toObject();
        const QJsonObject pageResponse = page.game.value(QStringLiteral("response")).toObject();
        // The game's whole width on the page, in the page's pixels.
        const double pageWidth =
            evaluatedOnPages("(function () { var a = document.querySelector('.zt-listen'); "
                             "return a ? String(a.offsetWidth) : ''; })()")
                .value(3)
                .toDouble();
        QVERIFY(pageWidth > 100);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-speaker.png"));

        // The speaker brings the first level's three cards.
        QVERIFY(zt::xtest::clickAsAHand(x, page.onScreen(pageSpeaker).center()));
        page = pageWhen([](const ListeningPage &p) { return p.flag("choiceShown") && p.cards().size() == 3; });
        QCOMPARE(page.cards().size(), 3);
        for (const QString &card : levels[0].cards)
            QVERIFY2(!page.card(card).isEmpty(), qPrintable(card));
        QVERIFY(!page.flag("overlayShown"));
        // The speaker played the right card's hint through the page's audio.
        const QString pagePlayed =
            evaluatedOnPages("(function () { var s = window.ZtPlayer.sounds, out = []; for (var k in s) "
                             "if (s.hasOwnProperty(k) && s[k].getAttribute('data-plays') !== '0') out.push(k); "
                             "return out.join('|') || '-'; })()")
                .value(3);
        QVERIFY2(pagePlayed.endsWith(QLatin1Char('/') + QFileInfo(hints[0][1]).fileName()), qPrintable(pagePlayed));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-cards.png"));

        // A wrong card greys and shows the wrong picture, the right one wins.
        page = clickPageCard(page, QStringLiteral("Pes"), [](const ListeningPage &p) {
            return p.card(QStringLiteral("Pes")).value(QStringLiteral("used")).toBool();
        });
        QVERIFY2(page.card(QStringLiteral("Pes")).value(QStringLiteral("used")).toBool(),
                 QJsonDocument(page.game).toJson(QJsonDocument::Compact).constData());
        QCOMPARE(page.card(QStringLiteral("Pes")).value(QStringLiteral("color")).toArray(),
                 (QJsonArray{225, 225, 225, 255}));
        QVERIFY(page.card(QStringLiteral("Kocka")).value(QStringLiteral("color")).toArray()
                != (QJsonArray{225, 225, 225, 255}));
        QVERIFY2(page.feedback().contains(QLatin1String("wrong")), qPrintable(page.feedback()));
        QVERIFY(!page.flag("answered"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-wrong.png"));
        page = clickPageCard(page, QStringLiteral("Kocka"), [](const ListeningPage &p) { return p.flag("answered"); });
        QVERIFY2(page.flag("answered"), "the right card did not win");
        QCOMPARE(page.cards().size(), 1);
        QVERIFY2(page.feedback().contains(QLatin1String("right")), qPrintable(page.feedback()));
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-right.png"));

        // A click brings the second level, its right card and the next click
        // the final picture.
        const QPoint inside = page.onScreen(QJsonObject{{QStringLiteral("x"), 10}, {QStringLiteral("y"), 10},
                                                        {QStringLiteral("width"), 1}, {QStringLiteral("height"), 1}})
                                  .topLeft();
        QVERIFY(zt::xtest::clickAsAHand(x, inside));
        page = pageWhen([](const ListeningPage &p) {
            return !p.flag("answered") && p.cards().size() == 3 && !p.card(QStringLiteral("Jablko")).isEmpty();
        });
        QVERIFY2(!page.card(QStringLiteral("Svestka")).isEmpty(), "no second level");
        QCOMPARE(page.game.value(QStringLiteral("choicesLeft")).toInt(), 0);
        page = clickPageCard(page, QStringLiteral("Svestka"), [](const ListeningPage &p) { return p.flag("answered"); });
        QVERIFY2(page.flag("answered"), "the second level's right card did not win");
        QVERIFY(zt::xtest::clickAsAHand(x, inside));
        page = pageWhen([](const ListeningPage &p) { return p.flag("finished") && p.flag("overlayShown"); });
        QVERIFY2(page.flag("finished"), "no final picture");
        QVERIFY2(page.game.value(QStringLiteral("finalImage")).toString().endsWith(QFileInfo(finalName).fileName()),
                 qPrintable(page.game.value(QStringLiteral("finalImage")).toString()));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-final.png"));
        // The next click starts again with the file read anew.
        QVERIFY(zt::xtest::clickAsAHand(x, inside));
        page = pageWhen([](const ListeningPage &p) {
            return !p.flag("finished") && !p.flag("choiceShown") && p.game.value(QStringLiteral("choicesLeft")).toInt() == 2;
        });
        QVERIFY2(!page.flag("finished"), "the game did not start again");
        QCOMPARE(page.game.value(QStringLiteral("choicesLeft")).toInt(), 2);

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The game page offers no conversion; the row made an icon in the
        // file, as an icon row stands there.
        QVERIFY(zt::xtest::execStatements(
            path, {QStringLiteral("update items set width = 32, height = 32, prev_img = 'Y' where type = 'game'")}));
        // The native game plays a copy of the file without the final picture,
        // so its end shows what a game without one ends with; the file comes
        // back before the game is opened for editing.
        const QString configFile =
            folder + QLatin1Char('/')
            + zt::xtest::readItemsByType(path).value(QStringLiteral("game")).value(QStringLiteral("src")).toString();
        QFile configIn(configFile);
        QVERIFY(configIn.open(QIODevice::ReadOnly));
        const QByteArray withFinal = configIn.readAll();
        configIn.close();
        const QByteArray withoutFinal = QString::fromUtf8(withFinal)
                                            .replace(QRegularExpression(QStringLiteral("final_image=\"[^\"]*\"")),
                                                     QStringLiteral("final_image=\"\""))
                                            .toUtf8();
        QVERIFY(withoutFinal != withFinal);
        const auto writeConfig = [&configFile](const QByteArray &bytes) {
            QFile out(configFile);
            return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
        };
        QVERIFY(writeConfig(withoutFinal));
        QProcess second;
        window = startOnDocument(x, second, path, title, describedPath, QStringLiteral("second"), true);
        QVERIFY(window);
        stateNow();
        QVERIFY(!readPage().valid);
        const QRect icon(page.topLeft.toPoint(), QSize(int(std::lround(32 * page.scale)), int(std::lround(32 * page.scale))));

        // A click on the icon plays the first level natively full screen.
        QVERIFY(zt::xtest::clickAsAHand(x, icon.center()));
        const unsigned long gameWindow = x.waitForWindow(QStringLiteral("Hra"), 20000);
        QVERIFY2(gameWindow, "no game window after a click on the icon");
        ListeningWidget widget = widgetWhen([](const ListeningWidget &w) {
            return w.state == QLatin1String("start") && !w.speaker.isEmpty();
        });
        QVERIFY2(widget.valid, "the window plays no listening game");
        QCOMPARE(widget.mode, QStringLiteral("select"));
        QCOMPARE(widget.levels, 2);
        // A new configuration gives the speaker and the feedback pictures no
        // size (0): the game page gives each a tenth of the game's width; the
        // native game takes a strip of a tenth of the widget as it reads the
        // file, before the window gives it its size: the program's speaker
        // picture (48 pixels) fits it at its own size, and the square right
        // picture is fitted into the strip's width.
        const double windowWidth = widget.onScreen.width();
        const QList<QPair<const char *, double>> shares{
            {"page speaker", pageSpeaker.value(QStringLiteral("width")).toDouble() / pageWidth},
            {"page feedback", pageResponse.value(QStringLiteral("width")).toDouble() / pageWidth}};
        for (const auto &share : shares)
            QVERIFY2(std::abs(share.second - 0.1) < 0.005, qPrintable(QStringLiteral("%1: %2 of the width")
                                                                          .arg(QLatin1String(share.first))
                                                                          .arg(share.second)));
        QCOMPARE(widget.speaker.size(), QSize(48, 48));
        QCOMPARE(widget.response.width(), widget.response.height());
        QVERIFY2(widget.response.width() >= 48 && widget.response.width() < windowWidth * 0.1,
                 qPrintable(QStringLiteral("window feedback %1 of %2").arg(widget.response.width()).arg(windowWidth)));
        const QString soundsPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/sounds.txt");
        QFile::remove(soundsPath);
        command("record-game-sounds " + soundsPath.toUtf8());
        ++commandsSent;
        stateNow();
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-window.png"));

        QVERIFY(zt::xtest::clickAsAHand(x, widget.speaker.center()));
        widget = widgetWhen([](const ListeningWidget &w) { return w.state == QLatin1String("running") && w.cards.size() == 3; });
        QCOMPARE(widget.cards.size(), 3);
        QFile played(soundsPath);
        QVERIFY2(played.open(QIODevice::ReadOnly), "the speaker played nothing");
        const QString playedText = QString::fromUtf8(played.readAll()).trimmed();
        QVERIFY2(playedText.endsWith(QLatin1Char('/') + QFileInfo(hints[0][1]).fileName()), qPrintable(playedText));

        const ListeningCard wrong = widget.card(QStringLiteral("Kun"));
        QVERIFY2(!wrong.onScreen.isEmpty(), qPrintable(describedGame()));
        QVERIFY(zt::xtest::clickAsAHand(x, wrong.onScreen.center()));
        widget = widgetWhen([](const ListeningWidget &w) { return w.card(QStringLiteral("Kun")).grey; });
        QVERIFY2(widget.card(QStringLiteral("Kun")).grey, qPrintable(describedGame()));
        QCOMPARE(widget.feedback, QStringLiteral("wrong"));
        QCOMPARE(widget.state, QStringLiteral("running"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-window-wrong.png"));
        const ListeningCard right = widget.card(QStringLiteral("Kocka"));
        QVERIFY(zt::xtest::clickAsAHand(x, right.onScreen.center()));
        widget = widgetWhen([](const ListeningWidget &w) { return w.state == QLatin1String("won"); });
        QCOMPARE(widget.state, QStringLiteral("won"));
        QCOMPARE(widget.feedback, QStringLiteral("right"));
        QCOMPARE(widget.cards.size(), 1);
        QCOMPARE(widget.cards.first().text, QStringLiteral("Kocka"));
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-window-right.png"));
        // The zoomed card is not where the game stays: a click on it brings
        // the second level's cards.
        const QRect zoomed = widget.cards.first().onScreen;
        widget = widgetWhen([](const ListeningWidget &w) { return w.cards.size() == 1 && !w.cards.first().onScreen.isEmpty(); });
        QVERIFY(zt::xtest::clickAsAHand(x, widget.cards.first().onScreen.center()));
        widget = widgetWhen([](const ListeningWidget &w) { return w.state == QLatin1String("running") && w.cards.size() == 3; });
        QVERIFY2(widget.state == QLatin1String("running") && widget.cards.size() == 3,
                 qPrintable(QStringLiteral("%1 %2 cards, zoomed at %3,%4").arg(widget.state).arg(widget.cards.size())
                                .arg(zoomed.x()).arg(zoomed.y())));
        QVERIFY(widget.card(QStringLiteral("Kocka")).onScreen.isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-window-next.png"));
        // The second level won and one more click: without a final picture
        // the end is the dimmed game alone, no white text box anywhere.
        QVERIFY(zt::xtest::clickAsAHand(x, widget.card(QStringLiteral("Svestka")).onScreen.center()));
        widget = widgetWhen([](const ListeningWidget &w) { return w.state == QLatin1String("won"); });
        QCOMPARE(widget.state, QStringLiteral("won"));
        widget = widgetWhen([](const ListeningWidget &w) { return w.cards.size() == 1 && !w.cards.first().onScreen.isEmpty(); });
        QVERIFY(zt::xtest::clickAsAHand(x, widget.cards.first().onScreen.center()));
        widget = widgetWhen([](const ListeningWidget &w) { return w.state == QLatin1String("finished") && w.overlay; });
        QVERIFY2(widget.state == QLatin1String("finished") && widget.overlay, qPrintable(describedGame()));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-window-end.png"));
        {
            const QImage end = x.grabScreen();
            const QRect inside = widget.onScreen.adjusted(3, 3, -3, -3) & end.rect();
            QVERIFY(!inside.isEmpty());
            int white = 0;
            for (int y = inside.top(); y <= inside.bottom(); y += 2)
                for (int x0 = inside.left(); x0 <= inside.right(); x0 += 2)
                    white += end.pixelColor(x0, y) == QColor(Qt::white) ? 1 : 0;
            QCOMPARE(white, 0);
        }
        const QSize screen = x.grabScreen().size();
        QVERIFY(zt::xtest::clickAsAHand(x, QPoint(screen.width() - 16, 16)));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Hra")));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(second.waitForFinished(30000), "the program did not end after its window was closed");
        QVERIFY(writeConfig(withFinal));

        // Opened again: the icon, and the file with both levels.
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("third"), true);
        QVERIFY(window);
        stateNow();
        QVERIFY(!readPage().valid);
        // "Upravit hru..." of the icon opens the configurator on the saved
        // file: its final picture and both levels; cancelled.
        QVERIFY2(chooseFromContextMenu(x, describedPath, icon.center(), QStringLiteral("Upravit hru...")),
                 "no \"Upravit hru...\" on the icon");
        const unsigned long configurator = zt::xtest::waitForDialog(x, dialogTitle);
        QVERIFY2(configurator, "no configurator from \"Upravit hru...\"");
        // It opens on "Grafika" again, with the saved final picture; the
        // levels are on "Hra".
        QStringList reopened = waitForDescribedFront(describedPath, QStringLiteral("edit:finalImage=") + finalName);
        QVERIFY2(reopened.contains(QStringLiteral("edit:finalImage=") + finalName)
                     && reopened.contains(QStringLiteral("tab:tabWidget=Grafika")),
                 qPrintable(reopened.join(QLatin1Char('|'))));
        QVERIFY(clickNamed(x, QStringLiteral("tab:Hra")));
        reopened = waitForDescribedFront(describedPath, QStringLiteral("table:tableView=2x4 pictures=0"));
        QVERIFY2(reopened.contains(QStringLiteral("table:tableView=2x4 pictures=0")),
                 qPrintable(reopened.join(QLatin1Char('|'))));
        QVERIFY(clickNamed(x, QStringLiteral("game5row_1_edit")));
        const unsigned long editor = zt::xtest::waitForDialog(x, QStringLiteral("Editace úrovně"));
        QVERIFY(editor);
        reopened = waitForDescribedFront(describedPath, QStringLiteral("edit:game5row_2_source=") + levels[1].cards[2]);
        for (int k = 0; k < levels[1].cards.size(); ++k) {
            const QString prefix = QStringLiteral("game5row_%1_").arg(k);
            QCOMPARE(describedValue(reopened, QStringLiteral("edit:") + prefix + QStringLiteral("source=")), levels[1].cards[k]);
            QCOMPARE(describedValue(reopened, QStringLiteral("edit:") + prefix + QStringLiteral("hint=")), hints[1][k]);
        }
        QCOMPARE(describedValue(reopened, QStringLiteral("edit:game5row_3_source=")), QString());
        keys.press(editor, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Editace úrovně")));
        keys.press(configurator, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");

        const QVariantMap row = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game5_config.xml")), qPrintable(src));
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 32);
        const QString config = folder + QLatin1Char('/') + src;
        const QList<QStringList> saved = listeningprogramSavedLevels(config);
        QCOMPARE(saved.size(), 2);
        const QDir gameFolder = QFileInfo(config).absoluteDir();
        for (int i = 0; i < levels.size(); ++i) {
            QStringList expected;
            for (int k = 0; k < levels[i].cards.size(); ++k) {
                expected << levels[i].cards[k] + QLatin1Char('|') + hints[i][k] + QLatin1Char('|')
                                + (k == levels[i].correct ? "true" : "false");
                QVERIFY2(QFileInfo::exists(gameFolder.filePath(hints[i][k])), qPrintable(hints[i][k]));
            }
            QCOMPARE(saved[i], expected);
        }

        // The file cut inside its second level: "Upravit hru..." says where
        // the reading stopped; "OK" asks "Přepsat konfiguraci?", "Ne" (Escape)
        // keeps the file byte for byte and the configurator, "Ano" (Return)
        // writes the level that was read.
        QByteArray spoilt;
        {
            QFile file(config);
            QVERIFY(file.open(QIODevice::ReadOnly));
            spoilt = file.readAll();
        }
        const int secondLevel = spoilt.indexOf("<choice ", spoilt.indexOf("<choice ") + 1);
        QVERIFY(secondLevel > 0);
        spoilt = spoilt.left(secondLevel) + "<choice type=\"text\" <";
        {
            QFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(spoilt), qint64(spoilt.size()));
        }
        QXmlStreamReader stop(spoilt);
        while (!stop.atEnd())
            stop.readNext();
        const QString stopped = QStringLiteral("Konfigurace byla načtena jen zčásti: chyba na řádku %1, sloupci %2.")
                                    .arg(stop.lineNumber())
                                    .arg(stop.columnNumber());
        QProcess fourth;
        window = startOnDocument(x, fourth, path, title, describedPath, QStringLiteral("fourth"), true);
        QVERIFY(window);
        stateNow();
        QVERIFY2(chooseFromContextMenu(x, describedPath, icon.center(), QStringLiteral("Upravit hru...")),
                 "no \"Upravit hru...\" on the icon");
        expectDescribed(stopped);
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Chyba"), QString()), "no reading message");
        QVERIFY(zt::xtest::waitForDialog(x, dialogTitle));
        QVERIFY(clickNamed(x, QStringLiteral("tab:Hra")));
        expectDescribed(QStringLiteral("table:tableView=1x4 pictures=0"));
        click(QStringLiteral("btnOk"));
        expectDescribed(QStringLiteral("Přepsat konfiguraci?"));
        zt::xtest::saveScreenshot(x, QStringLiteral("listening-overwrite-question.png"));
        keys.press(zt::xtest::waitForDialog(x, dialogTitle), XK_Escape);
        const QStringList kept = waitForDescribedFront(describedPath, QStringLiteral("table:tableView=1x4 pictures=0"));
        QVERIFY2(!kept.contains(QStringLiteral("Přepsat konfiguraci?")) && kept.contains(dialogTitle),
                 qPrintable(kept.join(QLatin1Char('|'))));
        {
            QFile file(config);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), spoilt);
        }
        click(QStringLiteral("btnOk"));
        expectDescribed(QStringLiteral("Přepsat konfiguraci?"));
        keys.press(zt::xtest::waitForDialog(x, dialogTitle), XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        const QList<QStringList> rewritten = listeningprogramSavedLevels(config);
        QCOMPARE(rewritten.size(), 1);
        QCOMPARE(rewritten.value(0).size(), levels[0].cards.size());
        QVERIFY2(closeSavingChanges(x, fourth, window), "the program did not end");
    }
};

ZT_TEST_MAIN(TestListeningGameProgram)
#include "tst_listeninggameprogram.moc"
