#include "support/testenv.h"

#include "common/geometry/fitsizetopage.h"

class TestFitSizeToPage : public QObject {
    Q_OBJECT

private slots:
    void fit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QSize>("fitted");
        const QSize page(1600, 1200);
        QTest::newRow("wide") << QSize(3000, 1000) << page << QSize(1600, 533);
        QTest::newRow("tall") << QSize(1000, 3000) << page << QSize(400, 1200);
        QTest::newRow("exactly the page") << QSize(1600, 1200) << page << QSize(1600, 1200);
        QTest::newRow("smaller stays") << QSize(20, 1199) << page << QSize(20, 1199);
        QTest::newRow("too wide only") << QSize(1601, 10) << page << QSize(1600, 10);
        QTest::newRow("half rounds away from zero") << QSize(3200, 1001) << page << QSize(1600, 501);
        QTest::newRow("thin strip keeps one pixel") << QSize(100000, 10) << page << QSize(1600, 1);
        QTest::newRow("same proportion as the page") << QSize(3200, 2400) << page << QSize(1600, 1200);
    }
    void fit()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, page);
        QFETCH(QSize, fitted);
        int width = size.width();
        int height = size.height();
        zt::fitSizeToPage(width, height, page);
        QCOMPARE(QSize(width, height), fitted);
    }
};

ZT_TEST_MAIN(TestFitSizeToPage)
#include "tst_fitsizetopage.moc"
