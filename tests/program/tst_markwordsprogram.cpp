// test-needs: xvfb
// The mark-the-words game "Označ slova" in the running program: a teacher
// inserts it ("Vložit › Hru › Označ slova...": no final picture; its level
// tabs read "0", "1", "2" as "+" adds them behind the tab shown, which stays
// in front with the focus where it was, and keep their labels when one is
// closed; then "Vybraná slova", one level with the words "kočka", checked,
// and "pes" (added by Return on the focused "Přidat"), and a picture for the
// level).
// The game comes on the page locked, so a pupil's drag across "kočka" marks
// it: the word becomes a card hanging on the pointer, and a click drops it
// where it hangs, also over the game's right edge;
// nothing is left to find, and the level's picture shows under "pes" and the
// card; a click beside them ends the game, with no final picture: the last
// level stays as it was, without a message. Saved, closed and opened again:
// the configuration holds the level and its words as entered, no final
// picture and no file of one, and the game's row is locked.
#include "dialoginput.h"
#include "programprobe.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <X11/keysym.h>
#include <functional>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// One word still to be marked: its text and the screen rectangles of its
// first and last letter.
struct MarkWordsWord {
    QString text;
    QRect first;
    QRect last;
};

// The game widget as the window describes it ("describe-games").
struct MarkWordsView {
    bool valid = false;
    QRect onScreen;
    QString state;
    QString picture;
    QList<MarkWordsWord> words;
    QStringList cards;
    QList<QRect> cardRects;
};

QRect markwordsRect(const QString &text)
{
    const QStringList n = text.split(QRegularExpression(QStringLiteral("[ ,]")));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

QString markwordsField(const QString &description, const QString &name)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(?:^| )") + name + QStringLiteral("=(\\S*)")).match(description);
    return match.hasMatch() ? match.captured(1) : QString();
}

MarkWordsView markwordsParse(const QString &line)
{
    MarkWordsView view;
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() < 2)
        return view;
    view.onScreen = markwordsRect(fields[0]);
    const QString description = fields[1];
    view.state = markwordsField(description, QStringLiteral("state"));
    view.picture = markwordsField(description, QStringLiteral("picture"));
    for (const QString &word : markwordsField(description, QStringLiteral("words")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(QLatin1Char(':'));
        view.words << MarkWordsWord{parts.value(0), markwordsRect(parts.value(1)), markwordsRect(parts.value(2))};
    }
    for (const QString &card : markwordsField(description, QStringLiteral("cards")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = card.split(QLatin1Char(':'));
        view.cards << parts.value(0) + QLatin1Char(':') + parts.value(2);
        view.cardRects << markwordsRect(parts.value(1));
    }
    view.valid = !view.state.isEmpty();
    return view;
}

QStringList markwordsTexts(const MarkWordsView &view)
{
    QStringList texts;
    for (const MarkWordsWord &word : view.words)
        texts << word.text;
    return texts;
}

QString markwordsOneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char('|'));
}

} // namespace

class TestMarkWordsProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    MarkWordsView gameWhen(const std::function<bool(const MarkWordsView &)> &holds, int timeoutMs = 20000)
    {
        return describedGameWhen(markwordsParse, holds, timeoutMs);
    }

    // A word typed into the entry and added to the level, by a click on
    // "Přidat" or by Tab to it and Return; the list's rows after it.
    void addWord(unsigned long dialog, const QString &word, const QString &rows, bool byKeys = false)
    {
        QVERIFY(retypeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("leWord"), word));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:leWord=") + word).isEmpty());
        if (byKeys) {
            keys.press(dialog, XK_Tab);
            const QStringList focused = waitForDescribedFront(describedPath, QStringLiteral("focus=btnAdd"));
            QVERIFY2(focused.contains(QStringLiteral("focus=btnAdd")), qPrintable(focused.join('|')));
            keys.press(dialog, XK_Return);
        } else {
            click(QStringLiteral("btnAdd"));
        }
        const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("list:lwWords=") + rows);
        QVERIFY2(front.contains(QStringLiteral("list:lwWords=") + rows), qPrintable(front.join('|')));
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertMarkAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("oznac"));
        const QString path = folder + QStringLiteral("/oznac.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Označ slova"), QSize(1024, 768));
        // The level's picture: a red field.
        const QString picture = TestEnv::freshDir(QStringLiteral("obrazky")) + QStringLiteral("/kocka.png");
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(QColor(220, 30, 30));
        QVERIFY(image.save(picture, "PNG"));
        const QString title = QStringLiteral("Quorvane - oznac.zt");
        QVERIFY(keys.bindLetters(QStringLiteral("č")));
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true);
        QVERIFY(window);

        const QString dialogTitle = QStringLiteral("Konfigurátor hry Označ slova");
        const unsigned long dialog = insertFromPageMenu(x, describedPath, QStringLiteral("Hru"),
                                                        QStringLiteral("Označ slova..."), dialogTitle);
        QVERIFY(dialog);
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());

        // A new game names no final picture.
        QStringList opened = waitForDescribedFront(describedPath, QStringLiteral("edit:leFinalImage="));
        QVERIFY2(opened.contains(QStringLiteral("edit:leFinalImage=")), qPrintable(opened.join('|')));
        const QString focusBefore = describedValue(opened, QStringLiteral("focus="));
        QVERIFY2(!focusBefore.isEmpty() && focusBefore != QLatin1String("leWord"), qPrintable(focusBefore));

        // The level tabs: the first reads "0", "+" adds "1" and "2" behind
        // it, the tab in front and the focus staying; closing "0" renumbers
        // nothing, and a level added then reads "2" as well. Closing two of
        // them leaves one level for the game. Read as "<tab texts> <tab in
        // front> <focus>".
        const auto tabsRead = [this](const QString &texts) {
            const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("tabs:tabWidget=") + texts);
            return QStringList{describedValue(front, QStringLiteral("tabs:tabWidget=")),
                               describedValue(front, QStringLiteral("tab:tabWidget=")),
                               describedValue(front, QStringLiteral("focus="))}
                .join(QLatin1Char(' '));
        };
        QCOMPARE(tabsRead(QStringLiteral("0")), QStringLiteral("0 0 ") + focusBefore);
        click(QStringLiteral("btnTabAdd"));
        QCOMPARE(tabsRead(QStringLiteral("0|1")), QStringLiteral("0|1 0 ") + focusBefore);
        click(QStringLiteral("btnTabAdd"));
        QCOMPARE(tabsRead(QStringLiteral("0|1|2")), QStringLiteral("0|1|2 0 ") + focusBefore);
        zt::xtest::saveScreenshot(x, QStringLiteral("markwords-tabs.png"));
        click(QStringLiteral("tabclose:0"));
        QCOMPARE(tabsRead(QStringLiteral("1|2")).section(QLatin1Char(' '), 0, 1), QStringLiteral("1|2 1"));
        click(QStringLiteral("btnTabAdd"));
        QCOMPARE(tabsRead(QStringLiteral("1|2|2")).section(QLatin1Char(' '), 0, 1), QStringLiteral("1|2|2 1"));
        click(QStringLiteral("tabclose:1"));
        QCOMPARE(tabsRead(QStringLiteral("2|2")).section(QLatin1Char(' '), 0, 0), QStringLiteral("2|2"));
        click(QStringLiteral("tabclose:2"));
        QCOMPARE(tabsRead(QStringLiteral("2")).section(QLatin1Char(' '), 0, 0), QStringLiteral("2"));

        // "Vybraná slova", the two words, the level's picture, "kočka" checked.
        QVERIFY(clickIndicator(x, QStringLiteral("rbSelect")));
        stateNow();
        addWord(dialog, QStringLiteral("kočka"), QStringLiteral("kočka"));
        addWord(dialog, QStringLiteral("pes"), QStringLiteral("kočka|pes"), true);
        click(QStringLiteral("btnImageAdd"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), picture), "no picture chooser");
        QStringList front = waitForDescribedFront(describedPath, dialogTitle);
        QVERIFY(!front.isEmpty());
        const QString category = describedValue(front, QStringLiteral("edit:leImage="));
        QVERIFY2(category.endsWith(QStringLiteral(".png")), qPrintable(front.join('|')));
        QVERIFY(tabToField(keys, dialog, describedPath, dialogTitle, QStringLiteral("lwWords")));
        keys.press(dialog, XK_Home);
        keys.press(dialog, XK_space);
        stateNow();
        zt::xtest::saveScreenshot(x, QStringLiteral("markwords-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The game on the page: both words to be marked, spaced.
        MarkWordsView game = gameWhen([](const MarkWordsView &v) {
            return v.state == QLatin1String("playing") && v.words.size() == 2;
        });
        QVERIFY2(game.valid, qPrintable(describedGame()));
        QCOMPARE(markwordsTexts(game), (QStringList{QStringLiteral("kočka"), QStringLiteral("pes")}));
        QVERIFY(game.words.at(1).first.left() > game.words.at(0).last.right() + 1);

        // A drag across "kočka", from its first letter to its last: the card
        // hangs on the pointer; the level goes on until it is dropped.
        const QPoint from = game.words.at(0).first.center();
        const QPoint to = game.words.at(0).last.center();
        QVERIFY(x.drag(from, zt::xtest::handPath(from, to)));
        game = gameWhen([](const MarkWordsView &v) { return !v.cards.isEmpty(); });
        QCOMPARE(game.cards, QStringList{QStringLiteral("kočka:following")});
        QCOMPARE(markwordsTexts(game), QStringList{QStringLiteral("pes")});
        QCOMPARE(game.state, QStringLiteral("playing"));
        // The card holds the pointer near its lower right corner.
        QVERIFY2(game.cardRects.first().contains(to), qPrintable(describedGame()));
        zt::xtest::saveScreenshot(x, QStringLiteral("markwords-card.png"));

        // The card follows the pointer to the game's right edge, and a click
        // where the pointer stands drops it there, hanging over the edge: the level is done and its picture shows, under "pes" (not to
        // be found) and the card.
        // Just inside the game, so that the click reaches the page.
        const QPoint drop(game.onScreen.right() - 5, to.y());
        QVERIFY(x.movePointer(drop.x(), drop.y()));
        game = gameWhen([&drop](const MarkWordsView &v) {
            return !v.cardRects.isEmpty() && v.cardRects.first().contains(drop);
        });
        QVERIFY2(game.cardRects.first().right() > game.onScreen.right(), qPrintable(describedGame()));
        const QRect following = game.cardRects.first();
        QVERIFY(zt::xtest::clickOnScreen(x, drop));
        game = gameWhen([](const MarkWordsView &v) { return v.state != QLatin1String("playing"); });
        QCOMPARE(game.state, QStringLiteral("done"));
        QCOMPARE(game.picture, QStringLiteral("category"));
        QCOMPARE(markwordsTexts(game), QStringList{QStringLiteral("pes")});
        QCOMPARE(game.cards, QStringList{QStringLiteral("kočka:dropped")});
        QCOMPARE(game.cardRects.first(), following);
        QVERIFY(zt::xtest::waitForColourPresence(x, QColor(220, 30, 30), true));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("markwords-done.png"));

        // A click on the game beside the card and the words ends it. With no
        // final picture nothing is drawn for one: the level's picture goes,
        // "pes" and the card stay, and no message comes.
        const QRect cardRect = game.cardRects.first();
        const QRect pesRect = game.words.first().first.united(game.words.first().last);
        const QPoint beside(game.onScreen.left() + 10, game.onScreen.top() + 10);
        QVERIFY2(game.onScreen.contains(beside) && !cardRect.contains(beside) && !pesRect.contains(beside),
                 qPrintable(describedGame()));
        QVERIFY(zt::xtest::clickOnScreen(x, beside));
        game = gameWhen([](const MarkWordsView &v) { return v.state == QLatin1String("finished"); });
        QCOMPARE(game.picture, QStringLiteral("none"));
        QCOMPARE(markwordsTexts(game), QStringList{QStringLiteral("pes")});
        QCOMPARE(game.cards, QStringList{QStringLiteral("kočka:dropped")});
        QCOMPARE(game.cardRects.first(), cardRect);
        QVERIFY(zt::xtest::waitForColourPresence(x, QColor(220, 30, 30), false));
        QCOMPARE(waitForDescribedFront(describedPath, QStringLiteral("-"), 2000).join(QLatin1Char('|')),
                 QStringLiteral("-"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("markwords-end.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The row and the file as saved.
        QVariantMap row = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game10_config.xml")), qPrintable(src));
        QVERIFY(!row.value(QStringLiteral("locked_by")).toString().isEmpty());
        QFile config(folder + QLatin1Char('/') + src);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral("   version=\"1\" mode=\"1\" final_image=\"\" font=\"Arial\" "
                                              "font_size=\"1000\">\n\n")),
                 qPrintable(markwordsOneLine(text)));
        QVERIFY2(text.contains(QStringLiteral("<level layout=\"line\" category=\"") + category
                               + QStringLiteral("\">\n<item src=\"kočka\" correct=\"true\"/>\n"
                                                "<item src=\"pes\" correct=\"false\"/>\n</level>\n\n</game>")),
                 qPrintable(markwordsOneLine(text)));
        QVERIFY2(QFile::exists(QFileInfo(config).absolutePath() + QLatin1Char('/') + category), qPrintable(category));
        // The game folder holds the file and the level's picture, nothing else.
        QStringList entries{QStringLiteral("game10_config.xml"), category.section(QLatin1Char('/'), 0, 0)};
        entries.sort();
        QCOMPARE(QFileInfo(config).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 entries);

        // Opened again: the same game from its first level, the row locked.
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("second"), true);
        QVERIFY(window);
        game = gameWhen([](const MarkWordsView &v) {
            return v.state == QLatin1String("playing") && v.words.size() == 2;
        });
        QCOMPARE(markwordsTexts(game), (QStringList{QStringLiteral("kočka"), QStringLiteral("pes")}));
        QVERIFY(game.cards.isEmpty());
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
        row = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        QVERIFY(!row.value(QStringLiteral("locked_by")).toString().isEmpty());
    }
};

ZT_TEST_MAIN(TestMarkWordsProgram)
#include "tst_markwordsprogram.moc"
