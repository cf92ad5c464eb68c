// The fill-in game's texts: how character data splits into words, separators
// and line breaks, which entries the pupil acts on in each game type, how an
// option element becomes a gap or a wrong word, the broken codes and texts,
// and the layout of the entries.

#include "game6fixture.h"
#include "configfiles.h"

using game6fixture::Config;
using zt::Game6ItemW;
using zt::Game6Word;

class TestGame6Words : public QObject {
    Q_OBJECT

private slots:
    void splitsCharacterData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("punctuation");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("choosable");
        QTest::newRow("fix, punctuation") << QStringLiteral("Ahoj, světe.") << QStringLiteral("fix") << true
                                          << QStringList{"Ahoj", ",", " ", "světe", "."} << QStringLiteral("11011");
        QTest::newRow("fix, no punctuation") << QStringLiteral("Ahoj, světe.") << QStringLiteral("fix") << false
                                             << QStringList{"Ahoj", ",", " ", "světe", "."} << QStringLiteral("10010");
        QTest::newRow("select") << QStringLiteral("Ahoj, světe.") << QStringLiteral("select") << true
                                << QStringList{"Ahoj", ",", " ", "světe", "."} << QStringLiteral("00000");
        QTest::newRow("ends in a word") << QStringLiteral("Ahoj") << QStringLiteral("fix") << false
                                        << QStringList{"Ahoj"} << QStringLiteral("1");
        QTest::newRow("digits") << QStringLiteral("rok 2015\n") << QStringLiteral("select") << false
                                << QStringList{"rok", " ", "2015", "\n"} << QStringLiteral("0000");
    }
    void splitsCharacterData()
    {
        QFETCH(QString, text);
        QFETCH(QString, type);
        QFETCH(bool, punctuation);
        QFETCH(QStringList, entries);
        QFETCH(QString, choosable);
        const QList<Game6Word> words = Game6ItemW::splitText(text, type, punctuation);
        QStringList texts;
        QString flags;
        for (const Game6Word &word : words) {
            texts << word.text;
            flags += word.choosable ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(texts, entries);
        QCOMPARE(flags, choosable);
    }

    // byl;byl|bil with the content "bil": a gap with two options in a fill-in
    // game, a wrong word to mark in a corrections game.
    void optionBecomesGapOrWrongWord()
    {
        Config config;
        config.texts = QStringLiteral("<text>On <option code=\"byl;byl|bil\">bil</option> doma.\n</text>\n\n");
        auto select = game6fixture::openGame(config.xml());
        QCOMPARE(select->levelCount(), 1);
        const QList<Game6Word> gaps = select->currentWords();
        const int gap = game6fixture::wordIndex(select.get(), QStringLiteral("..."));
        QVERIFY(gap > 0);
        QCOMPARE(gaps.at(gap).options.size(), 2);
        QCOMPARE(gaps.at(gap).options.at(0).text, QStringLiteral("byl"));
        QVERIFY(gaps.at(gap).options.at(0).correct);
        QCOMPARE(gaps.at(gap).options.at(1).text, QStringLiteral("bil"));
        QVERIFY(!gaps.at(gap).options.at(1).correct);
        QVERIFY(gaps.at(gap).choosable);
        QCOMPARE(game6fixture::wordIndex(select.get(), QStringLiteral("bil")), -1);

        config.type = QStringLiteral("fix");
        auto fix = game6fixture::openGame(config.xml());
        const int wrong = game6fixture::wordIndex(fix.get(), QStringLiteral("bil"));
        QVERIFY(wrong > 0);
        const Game6Word word = fix->currentWords().at(wrong);
        QVERIFY(word.choosable);
        QVERIFY(word.positive);
        QCOMPARE(word.options.value(0).text, QStringLiteral("byl"));
        // The ordinary words around it are choosable and right as they stand.
        const Game6Word on = fix->currentWords().at(game6fixture::wordIndex(fix.get(), QStringLiteral("On")));
        QVERIFY(on.choosable);
        QVERIFY(!on.positive);
    }

    // A broken code drops its text with a message; the other texts play. A
    // text cut off by the end of the file is dropped with its own message.
    void brokenCodesAndTexts()
    {
        Config config;
        config.texts = QStringLiteral("<text>Jedna <option code=\"byl\">bil</option>.\n</text>\n"
                                      "<text>Dva <option code=\"x;x|y\">y</option>.\n</text>\n");
        auto boxes = configfiles::boxRecorder();
        auto game = game6fixture::openGame(config.xml());
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Neplatný kód v tagu option.")});
        QCOMPARE(game->levelCount(), 1);
        QVERIFY(game6fixture::wordIndex(game.get(), QStringLiteral("Dva")) >= 0);
        boxes.reset();

        const QByteArray cut = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game type=\"select\">\n"
                               "<text>Prvn\xc3\xad.\n</text>\n<text>Druh\xc3\xbd <option code=\"a;a|b\">a</option>";
        auto boxes2 = configfiles::boxRecorder();
        auto cutGame = game6fixture::openGame(cut);
        QCOMPARE(boxes2->texts(), QStringList{QStringLiteral("Nenalezen ukončovací tag /text.")});
        QCOMPARE(cutGame->levelCount(), 1);
    }

    // Each gap's box is as wide as its widest option with a blank's width on
    // both sides; line breaks start new lines; a blank at a wrap holds no
    // place to press.
    void layout()
    {
        Config config;
        config.texts = QStringLiteral("<text>Pes <option code=\"štěká;štěká|mňouká\">x</option>\nkočka\n</text>\n");
        auto game = game6fixture::openGame(config.xml(), QSize(600, 300));
        const QFontMetrics metrics(game->textFont());
        const QList<Game6Word> words = game->currentWords();
        const int gap = game6fixture::wordIndex(game.get(), QStringLiteral("..."));
        const int space = metrics.width(QLatin1Char(' '));
        QCOMPARE(words.at(gap).rect.width(), metrics.width(QStringLiteral("mňouká")) + 2 * space);
        const int cat = game6fixture::wordIndex(game.get(), QStringLiteral("kočka"));
        QCOMPARE(words.at(cat).rect.left(), space);
        QCOMPARE(words.at(cat).rect.top(), int(space + 1.1 * metrics.height()));

        // Narrow: "Pes" fills the first line, the blank after it falls at the wrap.
        game->setSize(metrics.width(QStringLiteral("Pes")) + 3 * space, 300);
        const QList<Game6Word> narrow = game->currentWords();
        QVERIFY(narrow.at(1).text == QLatin1String(" "));
        QVERIFY(narrow.at(1).rect.isNull());
        QCOMPARE(narrow.at(gap).rect.left(), space);
        QVERIFY(narrow.at(gap).rect.top() > narrow.at(0).rect.bottom());
    }
};

ZT_TEST_MAIN(TestGame6Words)
#include "tst_game6words.moc"
