// The page-selection file of a primer: line splitting, the heading, pages,
// letters and filters, and every message of the reader.
#include "assessment/words/pagesfile.h"
#include "support/testenv.h"

#include <QtTest/QtTest>

using namespace zt;

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row.
// splitting() checks one line, messages() the returned text for a whole file, and records() the
// parsed result of a valid file.
class TestPagesFile : public QObject {
    Q_OBJECT
private slots:
    void splitting_data();
    void splitting();
    void messages_data();
    void messages();
    void records();
};

void TestPagesFile::splitting_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("error");
    // An empty line still has one cell, the empty one; it does not give an empty list.
    QTest::newRow("empty line") << "" << QStringList{""} << "";
    // The splitter keeps blanks, so the third cell stays " c ". Trimming is left to the reader,
    // which accepts " Titul " as a heading.
    QTest::newRow("plain") << "a;b; c " << QStringList{"a", "b", " c "} << "";
    // A separator opens a further cell even at the end of the line: "a;" gives "a" and "".
    QTest::newRow("ends with separator") << "a;" << QStringList{"a", ""} << "";
    // Without the C++ escapes the line is "a;b";"say ""hi""". Inside quotes a semicolon is text
    // and a doubled quote stands for one quote.
    QTest::newRow("quoted keeps semicolons") << "\"a;b\";\"say \"\"hi\"\"\"" << QStringList{"a;b", "say \"hi\""}
                                             << "";
    // In the error rows the empty cell list is only a filler, as splitting() does not compare
    // cells when an error is expected.
    QTest::newRow("quote inside") << "ab\"c;d" << QStringList{}
                                  << "Uvozovky jsou uvnitř buňky, která není obklopena uvozovkami.";
    QTest::newRow("quote inside last cell") << "a;b\"" << QStringList{}
                                            << "Uvozovky jsou uvnitř buňky, která není obklopena uvozovkami.";
    QTest::newRow("text after quote") << "\"a\"b;c" << QStringList{}
                                      << "Za uvozovkami následuje znak jiný než uvozovky a než středník.";
    QTest::newRow("unterminated") << "\"abc" << QStringList{} << "Neukončené uvozovky.";
}

void TestPagesFile::splitting()
{
    QFETCH(QString, line);
    QFETCH(QStringList, cells);
    QFETCH(QString, error);
    QStringList got;
    // splitCsvLine() returns its error message, and an empty string means success; the cells come
    // back through the second argument.
    QCOMPARE(splitCsvLine(line, got), error);
    if (error.isEmpty())
        QCOMPARE(got, cells);
}

void TestPagesFile::messages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // Rows that start with this heading have one faulty line after it, so the expected message can
    // come from that line only.
    const QString head = "Titul;Strana\n";
    // An empty second column means that the text must be read without an error.
    QTest::newRow("upper-case heading") << "TITUL;x\nSlabikář;1;m\n" << "";
    // This row also covers CR LF line ends: the carriage return must not stick to the last cell,
    // where "m\r" would not be a single letter.
    QTest::newRow("heading with blanks") << " Titul ;x\r\nSlabikář;1;m\r\n" << "";
    QTest::newRow("other heading") << "Název;x\n"
                                   << "První buňka prvního řádku musí obsahovat nadpis \"Titul\" (libovolně "
                                      "velkými/malými písmeny).";
    QTest::newRow("one-cell heading") << "Titul\n" << "Řádek obsahuje jen jednu buňku.";
    QTest::newRow("one-cell line") << head + "Slabikář\n" << "Řádek obsahuje jen jednu buňku.";
    QTest::newRow("bad page") << head + "Slabikář;12a;m\n" << "Neplatná stránka \"12a\".";
    // The number has digits only but exceeds a 32-bit int, so it must be refused like "12a" and
    // not wrap round to some other page.
    QTest::newRow("page too large") << head + "Slabikář;99999999999;m\n" << "Neplatná stránka \"99999999999\".";
    // A cell of blanks counts as missing, not as an invalid number, and so gets a message of its
    // own.
    QTest::newRow("no page") << head + "Slabikář; ;m\n" << "U titulu Slabikář není uvedena stránka.";
    // A title and a page go together: either one alone is an error, while a line with neither is
    // accepted, as ";;a" in records() shows.
    QTest::newRow("page without title") << head + ";3;m\n" << "U prázdného titulu je uvedena stránka.";
    // The reader puts "Neplatný řádek: " before the message that splitCsvLine() returned.
    QTest::newRow("quote in unquoted cell")
        << head + "Slabi\"kář;3;m\n"
        << "Neplatný řádek: Uvozovky jsou uvnitř buňky, která není obklopena uvozovkami.";
    QTest::newRow("three parts") << head + "S;1;m x o\n"
                                 << "Třetí sloupec může obsahovat maximálně dvě mezerou oddělené části (druhá z "
                                    "nich musí být buď \"O\" anebo \"X\").";
    QTest::newRow("second part") << head + "S;1;m y\n" << "Třetí sloupec může za mezerou obsahovat jen \"O\" nebo \"X\".";
    QTest::newRow("three letters") << head + "S;1;chr\n"
                                   << "Třetí sloupec může obsahovat jen jedno písmeno nebo maximálně dvojici "
                                      "písmen jako např. \"CH\" nebo \"OU\" (plus případnou mezeru a \"O\" nebo \"X\").";
    // The message quotes the trimmed letter, "?" and not " ? ". With a kind given, as in "? X",
    // the same character is accepted in records().
    QTest::newRow("unknown letter") << head + "S;1; ? \n"
                                    << "Třetí sloupec obsahuje znak, který nebyl rozpoznán ani jako souhláska ani "
                                       "jako samohláska: \"?\"";
    // Both letters of a pair must be of one kind: "cu" mixes a consonant with a vowel, whereas
    // "ch" and "ou" in records() pass.
    QTest::newRow("consonant then vowel") << head + "S;1;cu\n" << "Druhé písmeno po souhlásce musí být taky souhláska: \"cu\"";
    QTest::newRow("vowel then consonant") << head + "S;1;ab\n" << "Druhé písmeno po samohlásce musí být taky samohláska: \"ab\"";
    QTest::newRow("blank in filter") << head + "S;1;m;\"ma *\"\n" << "Filtr \"ma *\" obsahuje mezeru.";
}

void TestPagesFile::messages()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QStringList titles;
    QVector<PagesFileRow> records;
    QCOMPARE(readPagesFile(text, titles, records), error);
}

void TestPagesFile::records()
{
    const QString text = "Titul;Strana;Písmeno;Filtr 1;Filtr 2\n"
                         "Slabikář;1;M;ma*;*m*\n"
                         "Slabikář;1;A;ma*\n"
                         "Slabikář;2;r O\n"
                         "Slabikář;2;CH\n"
                         "Slabikář;2;ou\n"
                         "Slabikář;2;? X\n"
                         ";;a\n"
                         "Čítanka;2;l;-*l*\n"
                         "Slabikář;1;s\n";
    QStringList titles;
    QVector<PagesFileRow> records;
    QCOMPARE(readPagesFile(text, titles, records), QString());
    // Titles are listed once, in the order of their first appearance, and titleIndex points into
    // this list. The line without a title adds nothing here.
    QCOMPARE(titles, (QStringList{"Slabikář", "Čítanka"}));
    QCOMPARE(records.size(), 5);
    // Two lines of one title and page fill one record.
    QCOMPARE(records.at(0).titleIndex, 0);
    QCOMPARE(records.at(0).page, 1);
    // Letters are stored in lower case: the file has "M" and the record holds 'm'.
    QCOMPARE(records.at(0).consonantLetters, QVector<ushort>{'m'});
    QCOMPARE(records.at(0).vowelLetters, QVector<ushort>{'a'});
    // Both lines of this record carry "ma*", yet it is kept once.
    QCOMPARE(records.at(0).firstFilters, QStringList{"ma*"});
    QCOMPARE(records.at(0).secondFilters, QStringList{"*m*"});
    // r with O is a vowel; ch a consonant digraph, ou a vowel one; ? with X a consonant.
    QCOMPARE(records.at(1).vowelLetters, QVector<ushort>{'r'});
    // A digraph is packed with its first letter in the upper 16 bits: 'c' (0x63) and 'h' (0x68)
    // give 0x00630068.
    QCOMPARE(records.at(1).consonantDigraphs, QVector<quint32>{(quint32('c') << 16) | 'h'});
    QCOMPARE(records.at(1).vowelDigraphs, QVector<quint32>{(quint32('o') << 16) | 'u'});
    QCOMPARE(records.at(1).consonantLetters, QVector<ushort>{'?'});
    // A title-less line makes its own record.
    QCOMPARE(records.at(2).titleIndex, -1);
    QCOMPARE(records.at(2).page, 0);
    QCOMPARE(records.at(2).vowelLetters, QVector<ushort>{'a'});
    QCOMPARE(records.at(3).titleIndex, 1);
    // The same title and page after another page start a new record.
    QCOMPARE(records.at(4).titleIndex, 0);
    QCOMPARE(records.at(4).page, 1);
    QCOMPARE(records.at(4).consonantLetters, QVector<ushort>{'s'});

    // R belongs to the consonants by default, which is why the "r O" line above needs its "O" to
    // become a vowel.
    QCOMPARE(vowelAlphabet(), QStringLiteral("AÁEÉĚIÍOÓUÚŮYÝ"));
    QCOMPARE(consonantAlphabet(), QStringLiteral("BCČDĎFGHJKLMNŇPQRŘSŠTŤVWXZŽ"));
}

ZT_TEST_MAIN(TestPagesFile)
#include "tst_pagesfile.moc"
