// Page value checks.

#include "support/testenv.h"

#include "document/pagevalues.h"

class TestPageValues : public QObject {
    Q_OBJECT

private slots:
    void isValidScale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("1:100") << "1:100" << true;
        QTest::newRow("25:3") << "25:3" << true;
        QTest::newRow("0:5") << "0:5" << false;
        QTest::newRow("1:0") << "1:0" << false;
        QTest::newRow("leading zero") << "1:05" << false;
        QTest::newRow("decimals part") << "1:100#2" << false;
        QTest::newRow("leading blank") << " 1:100" << false;
        QTest::newRow("trailing blank") << "1:100 " << false;
        QTest::newRow("one number") << "100" << false;
        QTest::newRow("decimal point") << "1.5:2" << false;
        QTest::newRow("blank only") << " " << false;
    }

    void isValidScale()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(zt::isValidScale(text), valid);
    }
};

ZT_TEST_MAIN(TestPageValues)
#include "tst_pagevalues.moc"
