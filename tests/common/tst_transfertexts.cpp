// The size text of byte counts and the remaining-time text of transfers.

#include "support/testenv.h"

#include "common/files/transfertexts.h"

#include <QDateTime>

#include <limits>

using namespace zt;

class TestTransferTexts : public QObject {
    Q_OBJECT

    static qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

private slots:
    void byteSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("below a kibibyte") << qint64(1023) << "1023 B";
        QTest::newRow("one kibibyte") << qint64(1024) << "1 KB";
        QTest::newRow("rounded up") << qint64(2047) << "2 KB";
        QTest::newRow("below a mebibyte") << qint64(1048575) << "1024 KB";
        QTest::newRow("one mebibyte") << qint64(1048576) << "1 MB";
        QTest::newRow("1,600,000") << qint64(1600000) << "2 MB";
        QTest::newRow("beyond 32 bits") << qint64(5000000000) << "4768 MB";
        QTest::newRow("negative") << qint64(-5) << "-5 B";
    }
    void byteSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatByteSize(bytes), text);
    }

    void decimalSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("1,999,999") << qint64(1999999) << "2000 KB";
        QTest::newRow("2,000,000") << qint64(2000000) << "2 MB";
        QTest::newRow("1,999") << qint64(1999) << "1999 B";
        QTest::newRow("2,000") << qint64(2000) << "2 KB";
        QTest::newRow("2,499,999") << qint64(2499999) << "2 MB";
        QTest::newRow("2,500,000") << qint64(2500000) << "3 MB";
        QTest::newRow("negative") << qint64(-3000) << "-3000 B";
    }
    void decimalSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatDecimalSize(bytes), text);
    }

    void downloadSizes()
    {
        QCOMPARE(downloadSizeText(3000000, 0), QStringLiteral("  3 MB  (staženo kompletně)"));
        QCOMPARE(downloadSizeText(3000000, 2500), QStringLiteral("  3 MB  (zbývá stáhnout 3 KB)"));
        QCOMPARE(downloadSizeText(3000000, -1), QStringLiteral("  3 MB"));
    }

    // The estimate computed here is far larger than the one kept, so the kept
    // one is shown: the text of each value is exact.
    void remainingTimes_data()
    {
        QTest::addColumn<double>("kept");
        QTest::addColumn<QString>("text");
        QTest::newRow("seconds") << 45000.0 << "Zbývá 45s";
        QTest::newRow("rounded seconds") << 44500.0 << "Zbývá 45s";
        QTest::newRow("minutes and seconds") << 125000.0 << "Zbývá 2min 5s";
        QTest::newRow("just below the hour") << 3569999.0 << "Zbývá 59min 30s";
        QTest::newRow("the hour") << 3570000.0 << "Zbývá 1hod 0min";
        QTest::newRow("just below 99.5 hours") << 358199999.0 << "Zbývá 99hod 30min";
        QTest::newRow("hours only") << 358200000.0 << "Zbývá 100 hodin";
    }
    void remainingTimes()
    {
        QFETCH(double, kept);
        QFETCH(QString, text);
        double best = kept;
        // 1 byte of 10^9 in at least 500 ms: some 5 * 10^11 ms still to go.
        QCOMPARE(remainingTimeText(best, 1, 1000000000, now() - 500, 0), text);
        QCOMPARE(best, kept);
    }

    void smallestEstimateKept()
    {
        double best = std::numeric_limits<double>::max();
        // Half of it in at least 1000 ms: at least as long again.
        const QString first = remainingTimeText(best, 500, 1000, now() - 1000, 0);
        QVERIFY2(first.startsWith(QStringLiteral("Zbývá ")), qPrintable(first));
        QVERIFY(best >= 1000 && best < 1500);
        const double kept = best;
        // A slower estimate later shows the kept one.
        QCOMPARE(remainingTimeText(best, 501, 1000, now() - 100000, 0), first);
        QCOMPARE(best, kept);
        // The bytes there at the start do not count as progress.
        best = std::numeric_limits<double>::max();
        remainingTimeText(best, 600, 1000, now() - 1000, 400);
        QVERIFY(best >= 2000 && best < 2500);
    }

    void noEstimate_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("ago");
        QTest::addColumn<qint64>("doneAtStart");
        QTest::newRow("no total") << qint64(10) << qint64(0) << qint64(5000) << qint64(0);
        QTest::newRow("nothing new") << qint64(10) << qint64(100) << qint64(5000) << qint64(10);
        QTest::newRow("all done") << qint64(100) << qint64(100) << qint64(5000) << qint64(0);
        QTest::newRow("too early") << qint64(10) << qint64(100) << qint64(400) << qint64(0);
        // Beyond 2147483647 hours.
        QTest::newRow("absurd") << qint64(1) << qint64(100000000000000) << qint64(500) << qint64(0);
    }
    void noEstimate()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(qint64, ago);
        QFETCH(qint64, doneAtStart);
        double best = std::numeric_limits<double>::max();
        QCOMPARE(remainingTimeText(best, done, total, now() - ago, doneAtStart), QString());
    }
};

ZT_TEST_MAIN(TestTransferTexts)
#include "tst_transfertexts.moc"
