// Fitting a size into a maximum with its aspect ratio kept.

#include "support/testenv.h"

#include "common/geometry/fitsize.h"

#include <climits>

class TestFitSize : public QObject {
    Q_OBJECT
private slots:
    void fit_data();
    void fit();
};

void TestFitSize::fit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("width binds") << QSize(600, 200) << QSize(300, 300) << QSize(300, 100);
    QTest::newRow("height binds") << QSize(200, 600) << QSize(300, 300) << QSize(100, 300);
    QTest::newRow("equal aspect") << QSize(400, 200) << QSize(200, 100) << QSize(200, 100);
    QTest::newRow("grows") << QSize(10, 5) << QSize(100, 100) << QSize(100, 50);
    QTest::newRow("half rounds away from zero") << QSize(4, 1) << QSize(10, 10) << QSize(10, 3);
    // 9.3 rounds to 9, one below the maximum while the exact value lies above it.
    QTest::newRow("one below the maximum") << QSize(100, 93) << QSize(10, 10) << QSize(10, 10);
    QTest::newRow("side at least 1") << QSize(100, 1) << QSize(10, 10) << QSize(10, 1);
    QTest::newRow("unlimited maximum") << QSize(1000, 500) << QSize(INT_MAX, INT_MAX)
                                       << QSize(INT_MAX, 1073741824);
}

void TestFitSize::fit()
{
    QFETCH(QSize, size);
    QFETCH(QSize, maximum);
    QTEST(zt::fitSize(size.width(), size.height(), maximum.width(), maximum.height()), "expected");
}

ZT_TEST_MAIN(TestFitSize)
#include "tst_fitsize.moc"
