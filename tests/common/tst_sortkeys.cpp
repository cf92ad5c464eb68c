// Packed sort modes: a key promoted to the first place, the keys before it
// moving up one place and the keys above it staying.

#include "common/tables/sortkeys.h"
#include "support/testenv.h"

class TestSortKeys : public QObject {
    Q_OBJECT

private slots:
    void promoteSortKey_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("expected");
        QTest::newRow("key 2") << 0x501243 << QList<int>{2} << 0x501432;
        QTest::newRow("key 0") << 0x501243 << QList<int>{0} << 0x512430;
        QTest::newRow("key 5") << 0x501243 << QList<int>{5} << 0x12435;
        QTest::newRow("key 4 then 3") << 0x501243 << QList<int>{4, 3} << 0x501243;
        QTest::newRow("title index subject") << 0x1324 << QList<int>{3} << 0x1243;
        QTest::newRow("top nibble") << 0x71234560 << QList<int>{7} << 0x12345607;
        QTest::newRow("first key stays") << 0x1324 << QList<int>{4} << 0x1324;
    }

    void promoteSortKey()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, keys);
        for (int key : keys)
            zt::promoteSortKey(mode, key);
        QTEST(mode, "expected");
    }
};

ZT_TEST_MAIN(TestSortKeys)
#include "tst_sortkeys.moc"
