// The crossword's configuration file: the fixed text of a new exercise, a
// round trip of words with markers, escaped clue texts, pictures, fonts,
// colours and the help delay, the words that are not written, the hint
// element's font, and the reader's messages where a file is broken.

#include "support/testenv.h"

#include "common/parsing/tmpltext.h"
#include "templates/crossword/tmpl12config.h"

#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// Builds one row as the dialog would hold it. index counts from 0, while the file's char attribute
// counts from 1. A picture path also sets chosenByDialog, and an empty path leaves it false.
zt::Tmpl12WordRow tmpl12configWord(const QString &word, int index, const QString &text = QString(),
                                   const QString &image = QString())
{
    zt::Tmpl12WordRow row;
    row.word = word;
    row.secretIndex = index;
    row.clueText = text;
    row.clueImage.path = image;
    row.clueImage.chosenByDialog = !image.isEmpty();
    return row;
}

// Writes UTF-8, as the XML declaration says. The QFile is closed when the function returns, so
// everything is on disk before the caller reads it.
QString tmpl12configFile(const QString &text)
{
    const QString path = TestEnv::freshDir(QStringLiteral("config")) + QStringLiteral("/tmpl12_sample.xml");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

// Relies on the writer putting each word on a line of its own. The indentation is kept, so
// expected lines start with four blanks.
QStringList tmpl12configWordLines(const QString &text)
{
    return text.split(QLatin1Char('\n')).filter(QStringLiteral("<word "));
}

} // namespace

// The tests share no state: each starts from a default Tmpl12Config and, where it needs a file, a
// fresh directory.
class TestTmpl12Config : public QObject {
    Q_OBJECT

private slots:
    void newExerciseText()
    {
        zt::Tmpl12Config c;
        // The hint is kept as ready XML text, so a font held in hintFont gets into the file only
        // after it has been merged into that text.
        c.hint = zt::tmpl12HintWithFont(c.hint, c.hintFont);
        c.header = QStringLiteral("Zvířata a <b>stromy</b>");
        c.task = QStringLiteral("Doplň v lese");
        const QString text = zt::buildTmpl12Xml(c, zt::Tmpl12Writer::Dialog);
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n   xmlns:xsi=")));
        // Lines end in a bare newline on every platform.
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\">\n\n")));
        QVERIFY(text.contains(QStringLiteral("<hint left=\"10\" top=\"100\" width=\"760\" height=\"90\" size=\"20\" "
                                             "color=\"#000000\" font=\"Arial\" />\n\n")));
        // 3 is the default help delay; the test never sets one.
        QVERIFY(text.contains(QStringLiteral(" hlp_time=\"3\" ")));
        QVERIFY(text.contains(QStringLiteral("<sound src=\"ok.mp3\" />")));
        QVERIFY(text.contains(QStringLiteral("<sound src=\"err.mp3\" />")));
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"10\" ")));
        // Header and task go through tmplTextToXml, which turns markup into square brackets:
        // <b>stromy</b> becomes [b]stromy[/b].
        QVERIFY(text.contains(QLatin1Char('>') + zt::tmplTextToXml(c.header, false) + QStringLiteral("</header>")));
        QVERIFY(text.contains(QLatin1Char('>') + zt::tmplTextToXml(c.task, false) + QStringLiteral("</todo>")));
        QVERIFY(text.contains(QStringLiteral("[b]stromy[/b]")));
        // No words: the font element holds nothing.
        QVERIFY(text.contains(QStringLiteral("  <font color=\"#000000\" font=\"arial\">\n  </font>\n</crossword>\n\n")));
        QVERIFY(text.endsWith(QStringLiteral("</workspace>\n</template>\n")));

        // The Wizard writer differs from the Dialog one in the top of the header, 0 instead of 10.
        // The hint wasn't merged with a font here, so the default text appears unchanged.
        const QString wizard = zt::buildTmpl12Xml(zt::Tmpl12Config(), zt::Tmpl12Writer::Wizard);
        QVERIFY(wizard.contains(QStringLiteral("<header left=\"60\" top=\"0\" ")));
        QVERIFY(wizard.contains(zt::tmpl12DefaultHint() + QStringLiteral("\n\n")));
    }

    void wordsAsWritten()
    {
        // An index becomes char by adding 1, so 2 gives 3. For LES, -1 would give 0 and is raised
        // to 1.
        zt::Tmpl12Config c;
        c.words << tmpl12configWord(QStringLiteral("+CHATA"), 2) << tmpl12configWord(QStringLiteral("chata"), 0)
                << tmpl12configWord(QString(), 0) << tmpl12configWord(QStringLiteral("+"), 1)
                << tmpl12configWord(QStringLiteral("LES"), -1);
        // use_ch appears only for +CHATA, where the marker comes with letters. A lone "+" doesn't
        // get it, and its index 1 still gives char 2. Case and markers are written as typed.
        const QStringList lines = tmpl12configWordLines(zt::buildTmpl12Xml(c, zt::Tmpl12Writer::Dialog));
        // Rows without letters are written too; no char is below 1.
        QCOMPARE(lines, (QStringList{
                            QStringLiteral("    <word char=\"3\" txt=\"\" img=\"\" use_ch=\"true\">+CHATA</word>"),
                            QStringLiteral("    <word char=\"1\" txt=\"\" img=\"\">chata</word>"),
                            QStringLiteral("    <word char=\"1\" txt=\"\" img=\"\"></word>"),
                            QStringLiteral("    <word char=\"2\" txt=\"\" img=\"\">+</word>"),
                            QStringLiteral("    <word char=\"1\" txt=\"\" img=\"\">LES</word>"),
                        }));
    }

    void roundTrip()
    {
        zt::Tmpl12Config c;
        // Ampersands and quotes are spread over paths, font names and clue texts, so a missing
        // escape in an attribute would break the file or change the value.
        c.background = QStringLiteral("images/louka & les.png");
        c.backgroundColor = QColor(QStringLiteral("#12ab34"));
        c.headerFont = QFont(QStringLiteral("Courier \"New\""), 30);
        c.headerColor = QColor(QStringLiteral("#ff0000"));
        c.header = QStringLiteral("Les");
        c.taskFont = QFont(QStringLiteral("Serif"), 12);
        c.taskColor = QColor(QStringLiteral("#0000ff"));
        c.task = QStringLiteral("Hledej");
        c.hintFont = QFont(QStringLiteral("Sans & Co"), 16);
        c.hint = zt::tmpl12HintWithFont(c.hint, c.hintFont);
        // Unlike the default of 3, so a reader that ignored the attribute would be noticed; the
        // fonts, colours and sounds are chosen the same way.
        c.helpDelay = 4;
        c.soundOk = QStringLiteral("audio/a&b.mp3");
        c.soundErr = QStringLiteral("audio/\"c\".mp3");
        // The rows cover a marker inside a word, a marker in front, a clue with a picture only,
        // and a clue without a word.
        c.words << tmpl12configWord(QStringLiteral("P+ES"), 1, QStringLiteral("Kdo \"štěká\" & hlídá?"))
                << tmpl12configWord(QStringLiteral("+CHATA"), 2, QStringLiteral("Malý dům"))
                << tmpl12configWord(QStringLiteral("LES"), 1, QString(), QStringLiteral("images/les & strom.png"))
                << tmpl12configWord(QString(), 0, QStringLiteral("Slovo teprve přijde"));
        const QString path = tmpl12configFile(zt::buildTmpl12Xml(c, zt::Tmpl12Writer::Dialog));

        zt::Tmpl12Config read;
        const zt::Tmpl12ReadResult result = zt::readTmpl12Xml(path, read);
        QVERIFY(result.complete);
        // Escaped characters and the empty word must not lead to any message.
        QVERIFY(result.messages.isEmpty());
        QCOMPARE(read.background, c.background);
        QCOMPARE(read.backgroundColor, c.backgroundColor);
        QCOMPARE(read.headerFont.family(), c.headerFont.family());
        QCOMPARE(read.headerFont.pointSize(), 30);
        QCOMPARE(read.headerColor, c.headerColor);
        QCOMPARE(read.header, c.header);
        QCOMPARE(read.taskFont.family(), QStringLiteral("Serif"));
        QCOMPARE(read.taskFont.pointSize(), 12);
        QCOMPARE(read.taskColor, c.taskColor);
        QCOMPARE(read.task, c.task);
        QCOMPARE(read.hintFont.family(), QStringLiteral("Sans & Co"));
        QCOMPARE(read.hintFont.pointSize(), 16);
        QCOMPARE(read.helpDelay, 4);
        QCOMPARE(read.soundOk, c.soundOk);
        QCOMPARE(read.soundErr, c.soundErr);
        // The row whose word is not typed yet keeps its clue.
        QCOMPARE(read.words.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(read.words.at(i).word, c.words.at(i).word);
            QCOMPARE(read.words.at(i).secretIndex, c.words.at(i).secretIndex);
            QCOMPARE(read.words.at(i).clueText, c.words.at(i).clueText);
            QCOMPARE(read.words.at(i).clueImage.path, c.words.at(i).clueImage.path);
        }
        // The file holds only the path. The reader sets the flag itself, as the row builder does
        // for a path that isn't empty.
        QVERIFY(read.words.at(2).clueImage.chosenByDialog);
        // Written again, the hint comes back as an XML writer gives it.
        QVERIFY(read.hint.startsWith(QStringLiteral("<hint left=\"10\" top=\"100\"")));
        // The built hint ends in " />", the one read back in "/>" without the blank, so
        // tmpl12HintWithFont has to cope with both.
        QVERIFY2(read.hint.endsWith(QStringLiteral("\"/>")), qPrintable(read.hint));
        // The same merge as before the first save, now on the text that came from the reader.
        read.hint = zt::tmpl12HintWithFont(read.hint, read.hintFont);
        const QString again = zt::buildTmpl12Xml(read, zt::Tmpl12Writer::Dialog);
        // The ampersand of the font name is escaped exactly once; a second pass over text already
        // escaped would give &amp;amp;.
        QVERIFY(again.contains(QStringLiteral("size=\"16\" color=\"#000000\" font=\"Sans &amp; Co\"/>\n\n")));
        // Writing, reading and writing again leaves the word lines identical, so repeated saves
        // don't alter them.
        QCOMPARE(tmpl12configWordLines(again), tmpl12configWordLines(zt::buildTmpl12Xml(c, zt::Tmpl12Writer::Dialog)));
    }

    void hintFont()
    {
        const QFont font(QStringLiteral("Verdana"), 14);
        // Missing attributes are added before the closing "/>". The blank that stood there stays,
        // hence two blanks in front of font.
        QCOMPARE(zt::tmpl12HintWithFont(QStringLiteral("<hint left=\"1\" />"), font),
                 QStringLiteral("<hint left=\"1\"  font=\"Verdana\" size=\"14\"/>"));
        // Attributes already present are replaced where they stand, so the order is kept and none
        // is doubled.
        QCOMPARE(zt::tmpl12HintWithFont(QStringLiteral("<hint font=\"a\" size=\"9\" color=\"#000000\"/>"), font),
                 QStringLiteral("<hint font=\"Verdana\" size=\"14\" color=\"#000000\"/>"));

        // A file without a hint reads the default, whose font is arial at 20.
        QString text = zt::buildTmpl12Xml(zt::Tmpl12Config(), zt::Tmpl12Writer::Wizard);
        // Works because the Wizard writer puts in exactly the default hint text when no font was
        // merged.
        text.remove(zt::tmpl12DefaultHint());
        zt::Tmpl12Config read;
        // Starts from values that are not the defaults, so the checks below prove that the reader
        // replaced them.
        read.hintFont = QFont(QStringLiteral("Other"), 8);
        read.hint.clear();
        QVERIFY(zt::readTmpl12Xml(tmpl12configFile(text), read).complete);
        QCOMPARE(read.hint, zt::tmpl12DefaultHint());
        QCOMPARE(read.hintFont.family(), QStringLiteral("arial"));
        QCOMPARE(read.hintFont.pointSize(), 20);
    }

    // Each row swaps one piece of a good file. "words" and "delay" are what the config must hold
    // afterwards, whether or not the reading got to the end.
    void brokenFiles_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("critical");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("delay");
        // Without the workspace the reading ends before any word, and the delay keeps its default
        // of 3.
        QTest::newRow("no workspace") << "<workspace " << "<space " << "Nenalezen tag workspace." << false << false
                                      << 0 << 3;
        QTest::newRow("no todo") << "<todo " << "<task " << "Nenalezen tag todo." << false << true << 2 << 3;
        QTest::newRow("no crossword") << "<crossword " << "<cross " << "Nenalezen tag crossword." << false << false
                                      << 0 << 3;
        // A number out of range is no error. 9 and 0 silently give the default 3, while 5 below is
        // accepted.
        QTest::newRow("delay 9") << "hlp_time=\"3\"" << "hlp_time=\"9\"" << "" << false << true << 2 << 3;
        QTest::newRow("delay 0") << "hlp_time=\"3\"" << "hlp_time=\"0\"" << "" << false << true << 2 << 3;
        QTest::newRow("delay 5") << "hlp_time=\"3\"" << "hlp_time=\"5\"" << "" << false << true << 2 << 5;
        // Text that is no number is critical and stops the reading. The delay is read ahead of the
        // words, so none of them arrives.
        QTest::newRow("delay no number") << "hlp_time=\"3\"" << "hlp_time=\"x\""
                                         << "Chyba při konverzi prodlevy nápovědy na číslo" << true << false << 0 << 3;
        // The word before stays, the broken one too, without its fields.
        QTest::newRow("char no number") << "char=\"2\"" << "char=\"x\""
                                        << "Chyba při konverzi pořadí znaku na číslo" << true << false << 2 << 3;
        // The counter is looked for after the words, so both are already in the config when the
        // reading stops.
        QTest::newRow("no counter") << "<counter " << "<count " << "Nenalezen tag counter." << false << false << 2
                                    << 3;
    }

    void brokenFiles()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(bool, critical);
        QFETCH(bool, complete);
        QFETCH(int, words);
        QFETCH(int, delay);
        // PES is written with char 1 and LES with char 2, so the row that replaces char="2" hits
        // the second word only.
        zt::Tmpl12Config c;
        c.words << tmpl12configWord(QStringLiteral("PES"), 0, QStringLiteral("Hlídá"))
                << tmpl12configWord(QStringLiteral("LES"), 1, QStringLiteral("Stromy"));
        // Differs from the default ok.mp3, which lets the end of the test show whether the sound
        // was read.
        c.soundOk = QStringLiteral("jine.mp3");
        QString text = zt::buildTmpl12Xml(c, zt::Tmpl12Writer::Dialog);
        // Guards the replacement: if the writer's text changes, the row fails here and indexOf
        // never returns -1 below.
        QVERIFY(text.contains(from));
        text.replace(text.indexOf(from), from.size(), to);
        // A renamed element keeps the file well-formed.
        if (from.startsWith(QLatin1Char('<')))
            text.replace(QStringLiteral("</") + from.mid(1).trimmed() + QLatin1Char('>'),
                         QStringLiteral("</") + to.mid(1).trimmed() + QLatin1Char('>'));

        zt::Tmpl12Config read;
        const zt::Tmpl12ReadResult result = zt::readTmpl12Xml(tmpl12configFile(text), read);
        QCOMPARE(result.complete, complete);
        // One fault gives one message at most; a delay out of range gives none.
        QCOMPARE(result.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(result.messages.at(0).text, message);
            QCOMPARE(result.messages.at(0).critical, critical);
        }
        QCOMPARE(read.words.size(), words);
        QCOMPARE(read.helpDelay, delay);
        // Whatever stopped the reading, the next save has a hint element.
        QVERIFY(read.hint.startsWith(QStringLiteral("<hint ")));
        // Wherever both rows arrive, the first one must be whole, whatever was wrong after it.
        if (words == 2) {
            QCOMPARE(read.words.at(0).word, QStringLiteral("PES"));
            QCOMPARE(read.words.at(0).clueText, QStringLiteral("Hlídá"));
        }
        // The broken row is added before its fields are filled in, so it stays in the list with an
        // empty word and index 0. The sound still has its default and not jine.mp3, because the
        // reading stopped before it was taken over.
        if (QByteArray(QTest::currentDataTag()) == "char no number") {
            QCOMPARE(read.words.at(1).word, QString());
            QCOMPARE(read.words.at(1).secretIndex, 0);
            QCOMPARE(read.soundOk, QStringLiteral("ok.mp3"));
        }
    }

    void unreadableFile()
    {
        // The directory exists but has no x.xml in it, so the opening itself fails.
        zt::Tmpl12Config read;
        const zt::Tmpl12ReadResult result =
            zt::readTmpl12Xml(TestEnv::freshDir(QStringLiteral("none")) + QStringLiteral("/x.xml"), read);
        QVERIFY(!result.complete);
        // value(0) gives an empty message if the list is empty, so the comparison fails instead of
        // reading out of bounds. The expected text contains a soft hyphen, invisible when
        // displayed, and would not match without it.
        QCOMPARE(result.messages.value(0).text, QStringLiteral("Konfiguraci se nepodařilo načí\u00adst."));
    }
};

ZT_TEST_MAIN(TestTmpl12Config)
#include "tst_tmpl12config.moc"
