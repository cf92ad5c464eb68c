// The build-time generator of the corpus word table, on small TSV fixtures:
// checks of the lines and words, merging of spellings, the number encoding and
// the table source it writes.
#include "assessment/words/wordtablegenerator.h"
#include "support/testenv.h"

#include <QtTest/QtTest>

using namespace zt;
using zt::test::TestEnv;

namespace {

struct Run {
    int code;
    QString source;
    QString log;
};

Run generate(const QString &name, const QByteArray &input)
{
    const QString dir = TestEnv::freshDir(name);
    const QString in = dir + "/list.tsv";
    QFile f(in);
    f.open(QIODevice::WriteOnly);
    f.write(input);
    f.close();
    Run r;
    r.code = generateWordTableSource(in, dir);
    QFile src(dir + "/showwordslistsrc.cpp");
    if (src.open(QIODevice::ReadOnly))
        r.source = QString::fromUtf8(src.readAll());
    QFile log(dir + "/showwordslistsrc.log");
    if (log.open(QIODevice::ReadOnly))
        r.log = QString::fromUtf8(log.readAll());
    return r;
}

} // namespace

class TestWordTableGenerator : public QObject {
    Q_OBJECT
private slots:
    void mergeAndCase();
    void numbers();
    void fatalLines_data();
    void fatalLines();
    void droppedWords();
    void missingInput();
    void emptyInput();
};

void TestWordTableGenerator::mergeAndCase()
{
    const Run r = generate("merge", "1\tPraha\t1\t10\t5\t3\t2\n"
                                    "2\tpraha\t1\t6\t1\t2\t3\n"
                                    "3\tNATO\t1\t4\t4\t0\t0\n");
    QCOMPARE(r.code, 0);
    QVERIFY2(r.source.contains("6, 5, 5, 112,114,97,104,97,0, // praha\n"), qPrintable(r.source));
    QVERIFY(!r.source.contains("// Praha"));
    QVERIFY(!r.source.contains("NATO,"));
    QVERIFY(r.log.contains("Vyrazeno kvuli velikosti pismen: NATO"));
    // The entries stand inside the build condition of the player edition, the
    // end marker after it.
    QVERIFY(r.source.contains("#ifndef ZT_PLAYER_EDITION\n6, 5, 5,"));
    QVERIFY(r.source.contains("#endif\n0x8000, 0x8000\n};"));

    QCOMPARE(spellingCaseClass("praha"), 1);
    QCOMPARE(spellingCaseClass("Praha"), 1);
    QCOMPARE(spellingCaseClass("PRAHA"), 0);
    QCOMPARE(spellingCaseClass("iPhone"), 0);
    QVERIFY(preferSpelling("praha", "Praha"));
    QVERIFY(!preferSpelling("Praha", "praha"));
    QVERIFY(preferSpelling("Praha", "PRAHA"));
}

void TestWordTableGenerator::numbers()
{
    const Run r = generate("numbers", "1\tles\t1\t40012\t40000\t12\t0\n"
                                      "2\tmez\t1\t32767\t32767\t0\t0\n"
                                      "3\tpod\t1\t32769\t32768\t0\t1\n");
    QCOMPARE(r.code, 0);
    QVERIFY2(r.source.contains("32769,7232, 12, 0, 108,101,115,0, // les"), qPrintable(r.source));
    QVERIFY(r.source.contains("32767, 0, 0, 109,101,122,0, // mez"));
    QVERIFY(r.source.contains("32769,0, 0, 1, 112,111,100,0, // pod"));
}

void TestWordTableGenerator::fatalLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("log");
    QTest::newRow("total off by 2") << QByteArray("1\tles\t1\t12\t5\t3\t2") << "Invalid line: 1\tles\t1\t12\t5\t3\t2";
    QTest::newRow("six fields") << QByteArray("1\tles\t1\t10\t5\t3") << "Invalid line: ";
    QTest::newRow("zero rank") << QByteArray("1\tles\t0\t10\t5\t3\t2") << "Invalid line: ";
    QTest::newRow("count too large") << QByteArray("1\tles\t1\t1073741825\t1073741824\t1\t0") << "Invalid line: ";
    QTest::newRow("empty word") << QByteArray("1\t\t1\t10\t5\t3\t2") << "Empty word: ";
    QTest::newRow("strange byte") << QByteArray("1\tle3s\t1\t10\t5\t3\t2") << "Divny znak ve slove: le3s";
    QTest::newRow("strange character") << QByteArray("1\tle\xc2\xa7s\t1\t10\t5\t3\t2")
                                       << "Divny znak 167 ve slove: ";
}

void TestWordTableGenerator::fatalLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, log);
    const Run r = generate(QTest::currentDataTag(), "1\tok\t1\t3\t1\t1\t1\n" + line + "\n");
    QVERIFY(r.code != 0);
    QVERIFY2(r.log.contains(log), qPrintable(r.log));
    QVERIFY(r.source.isEmpty());
}

void TestWordTableGenerator::droppedWords()
{
    // Off by one is accepted; unwanted ASCII and foreign letters only drop the word.
    const Run r = generate("dropped", "1\tles\t1\t11\t5\t3\t2\n"
                                      "2\ta+b\t1\t3\t1\t1\t1\n"
                                      "3\tstra\xc3\x9f" "e\t1\t3\t1\t1\t1\n"
                                      "4\tpi\xc2\xb4s\t1\t3\t1\t1\t1\n");
    QCOMPARE(r.code, 0);
    QVERIFY(r.source.contains("// les"));
    QVERIFY(r.log.contains("Vyrazeno kvuli nezadoucimu  ASCII  znaku: a+b"));
    QVERIFY(r.log.contains(QString::fromUtf8("Vyrazeno kvuli nezadoucimu UNICODE znaku: straße")));
    QVERIFY(r.source.contains("// pi's"));
}

void TestWordTableGenerator::missingInput()
{
    const QString dir = TestEnv::freshDir("missing");
    QCOMPARE(generateWordTableSource(dir + "/none.tsv", dir), 2);
    QFile log(dir + "/showwordslistsrc.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()).trimmed(), QStringLiteral("Cannot open source file."));
    QVERIFY(!QFile::exists(dir + "/showwordslistsrc.cpp"));
}

void TestWordTableGenerator::emptyInput()
{
    const Run r = generate("empty", "");
    QCOMPARE(r.code, 0);
    QVERIFY(r.source.contains("#ifndef ZT_PLAYER_EDITION\n#endif\n0x8000, 0x8000\n"));
}

ZT_TEST_MAIN(TestWordTableGenerator)
#include "tst_wordtablegenerator.moc"
