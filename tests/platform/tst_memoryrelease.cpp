// Freed memory goes back to the system once released: also the free pages that
// lie below a block still in use, where the heap cannot simply shrink; and the
// program's resident memory is read as the system counts it.

#include "support/testenv.h"

#include "platform/memoryrelease.h"

#include <QFile>

#include <cstdlib>
#include <vector>

namespace {

// Resident memory of this process in kB.
long tstMemoryreleaseResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

class TestMemoryRelease : public QObject {
    Q_OBJECT

private slots:
    void freedPagesGoBack()
    {
        // 64 MB in small blocks, which the heap keeps (large ones are mapped
        // apart and go back on their own), all freed but the last, which pins
        // the top of the heap.
        const int blocks = 64 * 1024;
        std::vector<char *> held;
        held.reserve(blocks);
        for (int i = 0; i < blocks; ++i) {
            auto *block = static_cast<char *>(std::malloc(1000));
            QVERIFY(block);
            for (int j = 0; j < 1000; j += 64)
                block[j] = char(i + j);
            held.push_back(block);
        }
        for (int i = 0; i + 1 < blocks; ++i)
            std::free(held[size_t(i)]);
        const long before = tstMemoryreleaseResidentKb();
        QVERIFY(before > 0);
        zt::releaseFreeMemory();
        const long after = tstMemoryreleaseResidentKb();
        std::free(held.back());
        QVERIFY2(before - after > 32 * 1024,
                 qPrintable(QStringLiteral("resident %1 kB before, %2 kB after").arg(before).arg(after)));
    }

    // The resident figure is the one the system reports, in bytes, and sees
    // 32 MB more once they are touched.
    void residentMemory()
    {
        const qint64 before = zt::residentMemoryBytes();
        const long statusKb = tstMemoryreleaseResidentKb();
        QVERIFY(before > 0 && statusKb > 0);
        QVERIFY2(std::abs(before / 1024 - statusKb) < statusKb / 10,
                 qPrintable(QStringLiteral("%1 bytes against %2 kB").arg(before).arg(statusKb)));
        const size_t size = size_t(32) << 20;
        std::vector<char> block(size, 1);
        const qint64 after = zt::residentMemoryBytes();
        QVERIFY2(after - before >= qint64(size) * 9 / 10,
                 qPrintable(QStringLiteral("%1 bytes before, %2 after").arg(before).arg(after)));
        QCOMPARE(block.back(), char(1));
    }
};

ZT_TEST_MAIN(TestMemoryRelease)
#include "tst_memoryrelease.moc"
