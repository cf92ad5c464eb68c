// The resources state shared between the main program and its local server:
// its 88-byte layout and the merge of two copies.

#include "common/resources/resourcessyncrecord.h"

#include <QtTest/QtTest>
#include <limits>

using zt::ResourceStamp;
using zt::ResourcesSyncRecord;

namespace {

ResourcesSyncRecord resourcestateWith(quint16 kind, quint32 high, quint32 low, qint64 taken, qint32 word = 1,
                                qint64 size = 100)
{
    ResourcesSyncRecord s;
    s.stamp.kind = kind;
    s.stamp.version.date = high;
    s.stamp.version.build = low;
    s.stamp.size = quint32(word);
    s.stamp.time = size;
    s.stampTakenMs = taken;
    return s;
}

} // namespace

class TestResourcesSyncRecord : public QObject {
    Q_OBJECT

private slots:
    void layout()
    {
        ResourcesSyncRecord s = resourcestateWith(3, 0x01020304, 0xA0B0C0D0, 0x1122334455667788, -2, -5);
        s.dataListModifiedMs = 1;
        s.homeListCheckedMs = 0x0100;
        s.stampHomeListMs = -1;
        const QByteArray b = s.toBytes();
        QCOMPARE(b.size(), 88);
        QCOMPARE(b.mid(0, 8), QByteArray::fromHex("0100000000000000"));
        QCOMPARE(b.mid(24, 8), QByteArray::fromHex("0001000000000000"));
        QCOMPARE(b.mid(40, 8), QByteArray::fromHex("8877665544332211"));
        QCOMPARE(b.mid(56, 8), QByteArray(8, '\xff'));
        QCOMPARE(b.mid(64, 4), QByteArray::fromHex("03000000"));
        QCOMPARE(b.mid(68, 4), QByteArray::fromHex("feffffff"));
        QCOMPARE(b.mid(72, 8), QByteArray::fromHex("fbffffffffffffff"));
        QCOMPARE(b.mid(80, 8), QByteArray::fromHex("04030201d0c0b0a0"));
        const ResourcesSyncRecord back = ResourcesSyncRecord::fromBytes(b.constData(), b.size());
        QCOMPARE(back.toBytes(), b);
        QCOMPARE(ResourcesSyncRecord::fromBytes(b.constData(), 87).toBytes(), ResourcesSyncRecord().toBytes());
    }

    void stampEquality_data()
    {
        QTest::addColumn<int>("kindA");
        QTest::addColumn<int>("kindB");
        QTest::addColumn<int>("wordB");
        QTest::addColumn<quint32>("lowB");
        QTest::addColumn<bool>("equal");
        QTest::newRow("no stamp either side") << 0 << 5 << 1 << 7u << true;
        QTest::newRow("no stamp against one") << 0 << 2 << 1 << 7u << false;
        QTest::newRow("kind 1 ignores word and size") << 1 << 1 << 9 << 7u << true;
        QTest::newRow("kind 2 compares the word") << 2 << 2 << 9 << 7u << false;
        QTest::newRow("same kind 2") << 2 << 2 << 1 << 7u << true;
        QTest::newRow("other time") << 1 << 1 << 1 << 8u << false;
        QTest::newRow("other kind") << 2 << 3 << 1 << 7u << false;
    }
    void stampEquality()
    {
        QFETCH(int, kindA);
        QFETCH(int, kindB);
        QFETCH(int, wordB);
        QFETCH(quint32, lowB);
        QFETCH(bool, equal);
        const ResourcesSyncRecord a = resourcestateWith(quint16(kindA), 1, 7, 0);
        const ResourcesSyncRecord b = resourcestateWith(quint16(kindB), 1, lowB, 0, wordB);
        QCOMPARE(ResourceStamp::equals(a.stamp, b.stamp), equal);
    }

    // The list times always take the newer value; what happens to the stamp
    // depends on which copy has one and on when it was taken.
    void merge()
    {
        // A local copy without a stamp takes the shared one whole.
        ResourcesSyncRecord shared = resourcestateWith(2, 1, 5, 300);
        shared.dataListCheckedMs = 10;
        shared.carryMs = 4;
        ResourcesSyncRecord local;
        local.dataListCheckedMs = 50;
        local.homeListModifiedMs = 9;
        zt::mergeResourcesRecords(shared, local);
        QCOMPARE(local.toBytes(), shared.toBytes());
        QCOMPARE(local.dataListCheckedMs, qint64(50));
        QCOMPARE(local.homeListModifiedMs, qint64(9));
        QCOMPARE(local.carryMs, qint64(4));

        // A shared copy without a stamp takes the local one.
        shared = ResourcesSyncRecord();
        local = resourcestateWith(1, 0, 3, 20);
        zt::mergeResourcesRecords(shared, local);
        QCOMPARE(shared.toBytes(), local.toBytes());

        // Equal stamps: the newest times taken on both sides, carry the larger.
        shared = resourcestateWith(2, 1, 5, 300);
        shared.stampDataListMs = 7;
        shared.carryMs = 1;
        local = resourcestateWith(2, 1, 5, 200);
        local.stampHomeListMs = 8;
        local.carryMs = 6;
        zt::mergeResourcesRecords(shared, local);
        QCOMPARE(shared.toBytes(), local.toBytes());
        QCOMPARE(local.stampTakenMs, qint64(300));
        QCOMPARE(local.stampDataListMs, qint64(7));
        QCOMPARE(local.stampHomeListMs, qint64(8));
        QCOMPARE(local.carryMs, qint64(6));

        // Different stamps: the one taken later wins whole; the carry of the
        // older-timed side keeps the other's time taken. The high time word
        // is compared first, as unsigned.
        shared = resourcestateWith(2, 0x80000000, 0, 500);
        local = resourcestateWith(2, 1, 0xFFFFFFFF, 900);
        zt::mergeResourcesRecords(shared, local);
        QCOMPARE(shared.toBytes(), local.toBytes());
        QCOMPARE(shared.stamp.version.date, quint32(1));
        QCOMPARE(shared.stampTakenMs, qint64(900));
        QCOMPARE(shared.carryMs, qint64(500));

        // Different stamps taken at the same moment: both become blank.
        shared = resourcestateWith(2, 1, 5, 400, 1);
        local = resourcestateWith(3, 1, 6, 400, 2);
        local.carryMs = 77;
        zt::mergeResourcesRecords(shared, local);
        for (const ResourcesSyncRecord *s : {&shared, &local}) {
            QCOMPARE(s->stamp.kind, quint16(2));
            QCOMPARE(s->stamp.size, quint32(0));
            QCOMPARE(s->stamp.time, std::numeric_limits<qint64>::min());
            QCOMPARE(s->stamp.version.date, quint32(10));
            QCOMPARE(s->stamp.version.build, quint32(10));
            QCOMPARE(s->carryMs, qint64(0));
        }
    }
};

QTEST_MAIN(TestResourcesSyncRecord)
#include "tst_resourcessyncrecord.moc"
