// The word list's data: the corpus table encoding, the filter run with its
// search patterns and digraph rule, letter sets, shares and the sort order.
#include "assessment/words/showwordslistsrc.h"
#include "assessment/words/wordsfilter.h"
#include "support/testenv.h"

#include <QtTest/QtTest>

using namespace zt;

namespace {

struct Entry {
    QString word;
    qint64 a, b, c;
};

// A corpus table in the compiled form: numbers, word units, 0, and the end marker.
QVector<quint16> buildTable(const QVector<Entry> &entries)
{
    QVector<quint16> t;
    auto number = [&t](qint64 v) {
        if (v > 0x7FFF)
            t << quint16(0x8000 + (v >> 15));
        t << quint16(v & 0x7FFF);
    };
    for (const Entry &e : entries) {
        number(e.a);
        number(e.b);
        number(e.c);
        for (QChar ch : e.word)
            t << ch.unicode();
        t << 0;
    }
    t << 0x8000 << 0x8000;
    return t;
}

QStringList words(const WordsFilter &f)
{
    QStringList out;
    for (const ShowWordsListData *r : f.rows())
        out << r->wordText();
    return out;
}

QStringList sortedWords(const WordsFilter &f)
{
    QStringList out;
    for (const ShowWordsListData *r : f.sorted())
        out << r->wordText();
    return out;
}

const QVector<Entry> patternWords = {
    {"máma", 1, 0, 0},  {"maso", 1, 0, 0}, {"mapa", 1, 0, 0},  {"auto", 1, 0, 0},  {"moucha", 1, 0, 0},
    {"kolo", 1, 0, 0},  {"lama", 1, 0, 0}, {"taxi", 1, 0, 0},  {"a", 1, 0, 0},     {"b", 1, 0, 0},
    {"-", 1, 0, 0},     {"|", 1, 0, 0},    {"c", 1, 0, 0},     {"ma", 1, 0, 0},    {"chata", 1, 0, 0},
    {"pes", 1, 0, 0},
};

} // namespace

class TestWordsFilter : public QObject {
    Q_OBJECT
private slots:
    void corpusNumbers();
    void emptyTableAndNoSource();
    void patterns_data();
    void patterns();
    void digraphRule_data();
    void digraphRule();
    void letterSets_data();
    void letterSets();
    void filterRules();
    void letterSetErrorKeepsRows();
    void sharesAndOrder();
    void compiledFixtureTable();
};

void TestWordsFilter::corpusNumbers()
{
    // 40000 takes two units (0x8000 + 1, 7232); 32767 one; the marker ends the walk.
    const quint16 table[] = {0x8001, 7232, 12, 0, 'x', 0, 32767, 0x8001, 0, 1, 'y', 0, 0x8000, 0x8000};
    const quint16 *p = table;
    qint64 v = 0;
    QVERIFY(readCorpusNumber(p, v));
    QCOMPARE(v, qint64(40000));
    QVERIFY(readCorpusNumber(p, v));
    QCOMPARE(v, qint64(12));
    WordsFilter f(table);
    QVERIFY(f.run(WordsFilterSettings(), {}).isEmpty());
    QCOMPARE(words(f), (QStringList{"x", "y"}));
    QCOMPARE(f.rows().at(0)->frequency, qint64(40012));
    QCOMPARE(f.rows().at(1)->frequency, qint64(32767 + 32768 + 1));
}

void TestWordsFilter::emptyTableAndNoSource()
{
    const quint16 endOnly[] = {0x8000, 0x8000};
    WordsFilter empty(endOnly);
    QVERIFY(empty.run(WordsFilterSettings(), {}).isEmpty());
    QVERIFY(empty.rows().isEmpty());

    const QVector<quint16> t = buildTable({{"kolo", 5, 0, 0}, {"lev", 0, 3, 0}});
    WordsFilter f(t.constData());
    WordsFilterSettings s;
    s.sources = 0;
    QVERIFY(f.run(s, {}).isEmpty());
    QVERIFY(f.rows().isEmpty());
    // A word of frequency 0 in the chosen sources never shows.
    s.sources = WordsFilterSettings::Fiction;
    f.run(s, {});
    QCOMPARE(words(f), QStringList{"kolo"});
}

void TestWordsFilter::patterns_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("o");
    QTest::addColumn<QStringList>("expected");
    const QString x = "m s p t k l c h x b";
    const QString o = "a á o u e i";
    QTest::newRow("prefix") << "ma*" << x << o << QStringList{"maso", "mapa", "ma"};
    QTest::newRow("suffix") << "*ou" << x << o << QStringList{};
    QTest::newRow("suffix ha") << "*ha" << x << o << QStringList{"moucha"};
    QTest::newRow("XOXO") << "XOXO" << x << o << QStringList{"máma", "maso", "mapa", "kolo", "lama", "taxi"};
    QTest::newRow("without x") << "-*x*" << x << o
                               << QStringList{"máma", "maso", "mapa", "auto", "moucha", "kolo", "lama", "a",
                                              "b", "-", "|", "c", "ma", "chata", "pes"};
    QTest::newRow("double star") << "**a" << x << o
                                  << QStringList{"máma", "mapa", "moucha", "lama", "a", "ma", "chata"};
    QTest::newRow("star question") << "*?" << x << o
                                   << QStringList{"máma", "maso", "mapa", "auto", "moucha", "kolo", "lama", "taxi",
                                                  "a", "b", "-", "|", "c", "ma", "chata", "pes"};
    QTest::newRow("dash alone") << "-" << x << o << QStringList{"-"};
    QTest::newRow("not starting a") << "-a*" << x << o
                                    << QStringList{"máma", "maso", "mapa", "moucha", "kolo", "lama", "taxi", "b",
                                                   "-", "|", "c", "ma", "chata", "pes"};
    QTest::newRow("alternatives") << "a|b" << x << o << QStringList{"a", "b"};
    QTest::newRow("leading bar") << "|a" << x << o << QStringList{};
    QTest::newRow("trailing bar") << "a|" << x << o << QStringList{};
    QTest::newRow("bar in class") << "[ab|c]" << x << o << QStringList{"a", "b", "|", "c"};
    QTest::newRow("two tokens") << "ma* *a" << x << o << QStringList{"mapa", "ma"};
    QTest::newRow("question mark") << "?a" << x << o << QStringList{"ma"};
    QTest::newRow("negated class") << "[^m]*" << x << o
                                   << QStringList{"auto", "kolo", "lama", "taxi", "a", "b", "-", "|", "c",
                                                  "chata", "pes"};
    QTest::newRow("empty X selects nothing") << "X*" << "" << o << QStringList{};
    QTest::newRow("empty X excludes nothing")
        << "-X*" << "" << o
        << QStringList{"máma", "maso", "mapa", "auto", "moucha", "kolo", "lama", "taxi", "a", "b", "-", "|", "c",
                       "ma", "chata", "pes"};
}

void TestWordsFilter::patterns()
{
    QFETCH(QString, search);
    QFETCH(QString, x);
    QFETCH(QString, o);
    QFETCH(QStringList, expected);
    const QVector<quint16> t = buildTable(patternWords);
    WordsFilter f(t.constData());
    WordsFilterSettings s;
    s.dashesAllowed = true;
    s.xText = x;
    s.oText = o;
    s.searchText = search;
    QVERIFY(f.run(s, {}).isEmpty());
    QCOMPARE(words(f), expected);
}

void TestWordsFilter::digraphRule_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("selectsChata");
    QTest::newRow("c* refuses the c of ch") << "c*" << false;
    QTest::newRow("ch* spells c and h") << "ch*" << true;
    QTest::newRow("X* reads ch as one letter") << "X*" << true;
    QTest::newRow("XOXO reads ch-a-t-a") << "XOXO" << true;
    QTest::newRow("[c]* refuses the c of ch") << "[c]*" << false;
    QTest::newRow("*h* refuses the h of ch") << "*h*" << false;
    QTest::newRow("?ata takes the digraph") << "?ata" << true;
}

void TestWordsFilter::digraphRule()
{
    QFETCH(QString, search);
    QFETCH(bool, selectsChata);
    const QVector<quint16> t = buildTable({{"chata", 1, 0, 0}});
    WordsFilter f(t.constData());
    WordsFilterSettings s;
    s.xText = "(ch) t m";
    s.oText = "a";
    s.searchText = search;
    QVERIFY(f.run(s, {}).isEmpty());
    QCOMPARE(f.rows().size(), selectsChata ? 1 : 0);
}

void TestWordsFilter::letterSets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("written");
    QTest::newRow("letters and a digraph") << "m a (ch)" << "" << "M A (CH)";
    QTest::newRow("upper case and repeats") << "M m A  (CH)(ch)" << "" << "M A (CH)";
    QTest::newRow("one in brackets") << "(c)" << "V \"(c)\" je závorka obsahující jiný počet znaků než dva." << "";
    QTest::newRow("three in brackets") << "(cha)" << "V \"(cha)\" je závorka obsahující jiný počet znaků než dva."
                                       << "";
    QTest::newRow("unclosed") << "(ch" << "V \"(ch\" je neuzavřená závorka." << "";
    QTest::newRow("whitespace dropped first") << "( c h" << "V \"(ch\" je neuzavřená závorka." << "";
}

void TestWordsFilter::letterSets()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(QString, written);
    LetterSet set;
    QCOMPARE(parseLetterSet(text, set), error);
    if (error.isEmpty()) {
        QCOMPARE(set.toText(), written);
        QCOMPARE(set.letters, (QVector<ushort>{'m', 'a'}));
        QCOMPARE(set.digraphs, QVector<quint32>{packDigraph('c', 'h')});
    }
}

void TestWordsFilter::filterRules()
{
    const QVector<quint16> t = buildTable(
        {{"Praha", 1, 0, 0}, {"x-ray", 1, 0, 0}, {"atd.", 1, 0, 0}, {"kolo", 1, 0, 0}, {"lev", 1, 0, 0}});
    WordsFilter f(t.constData());
    WordsFilterSettings s;
    f.run(s, {});
    QCOMPARE(words(f), (QStringList{"kolo", "lev"}));
    s.capitalsAllowed = true;
    s.dashesAllowed = true;
    f.run(s, {QStringLiteral("lev")});
    QCOMPARE(words(f), (QStringList{"Praha", "x-ray", "kolo"}));
    s.dotsAllowed = true;
    s.dashesAllowed = false;
    f.run(s, {QStringLiteral("Lev")}); // the eliminated set compares case and all
    QCOMPARE(words(f), (QStringList{"Praha", "atd.", "kolo", "lev"}));
    // Inverted keeps the words that fail the tokens; without tokens all pass.
    s.searchText = "k*";
    s.inverted = true;
    f.run(s, {});
    QCOMPARE(words(f), (QStringList{"Praha", "atd.", "lev"}));
    s.searchText.clear();
    f.run(s, {});
    QCOMPARE(f.rows().size(), 4);
}

void TestWordsFilter::letterSetErrorKeepsRows()
{
    const QVector<quint16> t = buildTable({{"kolo", 1, 0, 0}});
    WordsFilter f(t.constData());
    WordsFilterSettings s;
    f.run(s, {});
    QCOMPARE(f.rows().size(), 1);
    s.xText = "(c)";
    s.oText = "(ou";
    QCOMPARE(f.run(s, {}), QStringLiteral("V \"(c)\" je závorka obsahující jiný počet znaků než dva.\n"
                                          "V \"(ou\" je neuzavřená závorka."));
    QCOMPARE(f.rows().size(), 1);
}

void TestWordsFilter::sharesAndOrder()
{
    QCOMPARE(wordsShare(1, 3), 333333333);
    QCOMPARE(wordsShare(2, 3), 666666667);
    QCOMPARE(wordsShare(5, 0), 0);
    // A source that is not chosen may hold more than the sum of the chosen ones.
    QCOMPARE(wordsShare(50, 10), 1000000000);

    // Three numbers near 2^30 do not overflow the sum.
    const qint64 big = 1073741823;
    const QVector<quint16> t = buildTable({{"zebra", 10, 0, 0},
                                           {"čáp", 10, 0, 0},
                                           {"auto", 30, 0, 0},
                                           {"Auto", 0, 0, 0},
                                           {"kolo", big, big, big}});
    WordsFilter f(t.constData());
    WordsFilterSettings s;
    s.capitalsAllowed = true;
    f.run(s, {});
    QCOMPARE(f.rows().last()->frequency, 3 * big);
    QCOMPARE(f.rows().last()->fictionShare, 333333333);

    // Frequency descending, then the word in code-unit order: č after z.
    f.sortRows(initialWordsSortMode);
    QCOMPARE(sortedWords(f), (QStringList{"kolo", "auto", "zebra", "čáp"}));
    f.sortRows(0x10); // word, then frequency
    QCOMPARE(sortedWords(f), (QStringList{"auto", "kolo", "zebra", "čáp"}));
    f.sortRows(0x18); // word descending
    QCOMPARE(sortedWords(f), (QStringList{"čáp", "zebra", "kolo", "auto"}));
}

void TestWordsFilter::compiledFixtureTable()
{
    // The tests' build compiles the fixture list in: Praha and praha merged as
    // praha, the capitals-only form left out.
    WordsFilter f(ShowWordsListSrc::data16);
    WordsFilterSettings s;
    s.capitalsAllowed = true;
    f.run(s, {});
    const QStringList all = words(f);
    QVERIFY(all.contains("praha"));
    QVERIFY(!all.contains("Praha"));
    QVERIFY(!all.contains(QStringLiteral("ČR")));
    const ShowWordsListData *praha = f.rows().at(all.indexOf("praha"));
    QCOMPARE(praha->frequency, qint64(400));
    QCOMPARE(praha->fictionShare, 250000000);
    QCOMPARE(praha->professionalShare, 500000000);
}

ZT_TEST_MAIN(TestWordsFilter)
#include "tst_wordsfilter.moc"
