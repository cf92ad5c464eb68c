// The word-by-word check of an XML page's letters against their points: the
// report entry lists only the words between the first and the last mismatch.

#include "support/testenv.h"

#include "dialogs/transfer/xmlletterscheck.h"

#include <QtTest/QtTest>

class TestXmlLettersCheck : public QObject
{
    Q_OBJECT

private slots:
    void reportEntry_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("coords");
        QTest::addColumn<QString>("entry");

        QTest::newRow("second word short") << "ab cd" << "1,1;2,2; 3,3;" << "3. stránka:\ncd 3,3;\n";
        QTest::newRow("totals agree") << "ab cd" << "1,1;2,2;3,3; 4,4;"
                                      << "3. stránka (celkový počet souhlasí):\nab 1,1;2,2;3,3;\ncd 4,4;\n";
        QTest::newRow("one word matches") << "abc" << "1,1;2,2;3,3;" << QString();
        QTest::newRow("matching words at both ends stay out")
            << "ab cd ef" << "1,1;2,2; 3,3; 5,5;6,6;" << "3. stránka:\ncd 3,3;\n";
        QTest::newRow("a word without points") << "ab cd" << "1,1;2,2;" << "3. stránka:\ncd \n";
        QTest::newRow("unreadable part") << "ab" << "1,x;2,2;" << "3. stránka:\nab 1,x;2,2;\n";
        QTest::newRow("nothing at all") << QString() << QString() << QString();
    }

    void reportEntry()
    {
        QFETCH(QString, letters);
        QFETCH(QString, coords);
        QFETCH(QString, entry);
        QCOMPARE(zt::letterCoordsReportEntry(3, letters, coords), entry);
    }
};

ZT_TEST_MAIN(TestXmlLettersCheck)
#include "tst_xmlletterscheck.moc"
