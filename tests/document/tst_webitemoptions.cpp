// The web options of web items in the row's region: reading them and making a
// region say them, keeping tokens of other kinds.

#include "support/testenv.h"

#include "document/content/webitemoptions.h"

class TestWebItemOptions : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<bool>("hsb");
        QTest::addColumn<bool>("vsb");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("empty") << "" << false << false << 0 << 0;
        QTest::newRow("all four") << "hsbOff|vsbOff|x=10|y=-20" << true << true << 10 << -20;
        QTest::newRow("empty tokens") << "||vsbOff||" << false << true << 0 << 0;
        QTest::newRow("offsets only") << "x=10|y=20" << false << false << 10 << 20;
        QTest::newRow("unreadable number") << "x=ten|y=5" << false << false << 0 << 5;
        QTest::newRow("letter case counts") << "HSBOFF|X=4" << false << false << 0 << 0;
        QTest::newRow("other tokens") << "foo|hsbOff|bar=1" << true << false << 0 << 0;
    }

    void parse()
    {
        QFETCH(QString, region);
        QFETCH(bool, hsb);
        QFETCH(bool, vsb);
        QFETCH(int, x);
        QFETCH(int, y);
        bool h = !hsb, v = !vsb;
        int gotX = -1, gotY = -1;
        zt::parseWebItemProp(region, h, v, gotX, gotY);
        QCOMPARE(h, hsb);
        QCOMPARE(v, vsb);
        QCOMPARE(gotX, x);
        QCOMPARE(gotY, y);
    }

    void compose_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<bool>("hsb");
        QTest::addColumn<bool>("vsb");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("composed");
        QTest::newRow("other token, x dropped") << "foo|x=5" << true << false << 0 << 0 << "hsbOff|foo";
        QTest::newRow("already says it: unchanged") << "y=3||vsbOff|" << false << true << 0 << 3 << "y=3||vsbOff|";
        QTest::newRow("all four in order") << "other|hsbOff" << true << true << -1 << 7
                                           << "hsbOff|vsbOff|x=-1|y=7|other";
        QTest::newRow("nothing left") << "hsbOff|x=2" << false << false << 0 << 0 << "";
        QTest::newRow("tokens keep their order") << "b|x=1|a" << false << false << 1 << 0 << "b|x=1|a";
        QTest::newRow("new into empty") << "" << false << true << 0 << 0 << "vsbOff";
    }

    void compose()
    {
        QFETCH(QString, region);
        QFETCH(bool, hsb);
        QFETCH(bool, vsb);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, composed);
        zt::composeWebItemProp(region, hsb, vsb, x, y);
        QCOMPARE(region, composed);
        QVERIFY(zt::parseWebItemProp(region) == (zt::WebItemOptions{hsb, vsb, x, y}));
    }
};

ZT_TEST_MAIN(TestWebItemOptions)
#include "tst_webitemoptions.moc"
