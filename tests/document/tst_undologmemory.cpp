// The byte-record undo buffer: length prefixes, dropping the oldest records when
// the block is full, clearing on an oversized record, undo and redo.

#include "support/testenv.h"

#include "document/history/undologmemory.h"

#include <QSignalSpy>

using zt::UndologMemory;

namespace {

QByteArray undologmemoryUndo(UndologMemory &log, bool &gotOne)
{
    int n = -1;
    const char *p = log.undo(n);
    gotOne = p != nullptr;
    return p ? QByteArray(p, n) : QByteArray();
}

QByteArray undologmemoryRedo(UndologMemory &log, bool &gotOne)
{
    int n = -1;
    const char *p = log.redo(n);
    gotOne = p != nullptr;
    return p ? QByteArray(p, n) : QByteArray();
}

void undologmemoryAppend(UndologMemory &log, const QByteArray &bytes)
{
    log.append(bytes.constData(), bytes.size());
}

} // namespace

class TestUndologMemory : public QObject {
    Q_OBJECT

private slots:
    void prefixLengths_data()
    {
        QTest::addColumn<quint32>("n");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("0") << 0u << 1 << QByteArray::fromHex("00");
        QTest::newRow("127") << 127u << 1 << QByteArray::fromHex("7f");
        QTest::newRow("128") << 128u << 2 << QByteArray::fromHex("8080");
        QTest::newRow("16383") << 16383u << 2 << QByteArray::fromHex("bfff");
        QTest::newRow("16384") << 16384u << 3 << QByteArray::fromHex("c04000");
        QTest::newRow("2097151") << 2097151u << 3 << QByteArray::fromHex("dfffff");
        QTest::newRow("2097152") << 2097152u << 4 << QByteArray::fromHex("e0200000");
        QTest::newRow("268435455") << 268435455u << 4 << QByteArray::fromHex("efffffff");
        QTest::newRow("268435456") << 268435456u << 5 << QByteArray::fromHex("f010000000");
        QTest::newRow("max") << 0xFFFFFFFFu << 5 << QByteArray::fromHex("f0ffffffff");
    }

    void prefixLengths()
    {
        QFETCH(quint32, n);
        QFETCH(int, bytes);
        QFETCH(QByteArray, prefix);
        uchar out[5] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        QCOMPARE(zt::encodeRecordLength(out, n), bytes);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), bytes), prefix);
        quint32 back = 0;
        QCOMPARE(zt::decodeRecordLength(out, back), bytes);
        QCOMPARE(back, n);
    }

    void undoAndRedoWalkTheRecords()
    {
        UndologMemory log(100);
        QSignalSpy changed(&log, &UndologMemory::signal_changed);
        QCOMPARE(log.state(), 0);
        bool got = true;
        undologmemoryUndo(log, got);
        QVERIFY(!got);
        undologmemoryRedo(log, got);
        QVERIFY(!got);
        QCOMPARE(changed.count(), 0);

        undologmemoryAppend(log, "first");
        undologmemoryAppend(log, QByteArray());
        undologmemoryAppend(log, "third");
        QCOMPARE(log.state(), 1);
        QCOMPARE(changed.count(), 3);

        QCOMPARE(undologmemoryUndo(log, got), QByteArray("third"));
        QCOMPARE(log.state(), 3);
        // An empty record comes back as a valid pointer with length 0.
        QCOMPARE(undologmemoryUndo(log, got), QByteArray());
        QVERIFY(got);
        QCOMPARE(undologmemoryUndo(log, got), QByteArray("first"));
        QCOMPARE(log.state(), 2);
        undologmemoryUndo(log, got);
        QVERIFY(!got);

        QCOMPARE(undologmemoryRedo(log, got), QByteArray("first"));
        QCOMPARE(undologmemoryRedo(log, got), QByteArray());
        QVERIFY(got);
        QCOMPARE(undologmemoryRedo(log, got), QByteArray("third"));
        undologmemoryRedo(log, got);
        QVERIFY(!got);
        QCOMPARE(log.state(), 1);
        QCOMPARE(changed.count(), 3 + 3 + 3);
    }

    void appendingCutsOffTheRedoSide()
    {
        UndologMemory log(100);
        undologmemoryAppend(log, "a");
        undologmemoryAppend(log, "b");
        undologmemoryAppend(log, "c");
        bool got = false;
        undologmemoryUndo(log, got);
        undologmemoryUndo(log, got);
        undologmemoryAppend(log, "d");
        QCOMPARE(log.state(), 1);
        undologmemoryRedo(log, got);
        QVERIFY(!got);
        QCOMPARE(undologmemoryUndo(log, got), QByteArray("d"));
        QCOMPARE(undologmemoryUndo(log, got), QByteArray("a"));
        QCOMPARE(log.state(), 2);
    }

    void aFullBlockDropsTheOldestRecords()
    {
        // 7 + 4 bytes do not fit into 10: the first record goes.
        UndologMemory log(10);
        undologmemoryAppend(log, "123456");
        undologmemoryAppend(log, "abc");
        bool got = false;
        QCOMPARE(undologmemoryUndo(log, got), QByteArray("abc"));
        undologmemoryUndo(log, got);
        QVERIFY(!got);

        // Exactly as many of the oldest as needed go, the newer ones stay.
        UndologMemory three(12);
        undologmemoryAppend(three, "aa");
        undologmemoryAppend(three, "bb");
        undologmemoryAppend(three, "cc");
        undologmemoryAppend(three, "ddd");
        QCOMPARE(undologmemoryUndo(three, got), QByteArray("ddd"));
        QCOMPARE(undologmemoryUndo(three, got), QByteArray("cc"));
        QCOMPARE(undologmemoryUndo(three, got), QByteArray("bb"));
        undologmemoryUndo(three, got);
        QVERIFY(!got);
        // Redo still walks what was kept.
        QCOMPARE(undologmemoryRedo(three, got), QByteArray("bb"));
    }

    void anOversizedRecordClearsTheHistory()
    {
        UndologMemory log(10);
        QSignalSpy changed(&log, &UndologMemory::signal_changed);
        undologmemoryAppend(log, "abc");
        // 10 bytes of payload make an 11-byte record.
        undologmemoryAppend(log, "0123456789");
        QCOMPARE(log.state(), 0);
        QCOMPARE(changed.count(), 2);
        bool got = true;
        undologmemoryUndo(log, got);
        QVERIFY(!got);
        // A record that fits exactly is kept.
        undologmemoryAppend(log, "012345678");
        QCOMPARE(undologmemoryUndo(log, got), QByteArray("012345678"));

        // Clearing an empty history tells nobody.
        UndologMemory empty(10);
        QSignalSpy quiet(&empty, &UndologMemory::signal_changed);
        empty.clear();
        undologmemoryAppend(empty, QByteArray(20, 'x'));
        QCOMPARE(quiet.count(), 0);
    }

    void largeRecordsUseLongPrefixes()
    {
        UndologMemory log(0x40000);
        const QByteArray big(20000, 'q');
        const QByteArray small(200, 's');
        undologmemoryAppend(log, big);
        undologmemoryAppend(log, small);
        bool got = false;
        QCOMPARE(undologmemoryUndo(log, got), small);
        QCOMPARE(undologmemoryUndo(log, got), big);
        QCOMPARE(undologmemoryRedo(log, got), big);
        QCOMPARE(undologmemoryRedo(log, got), small);
    }
};

ZT_TEST_MAIN(TestUndologMemory)
#include "tst_undologmemory.moc"
