// The substitute key of pages without a sync id.

#include "support/testenv.h"

#include "document/records/pagekey.h"

namespace {

// Lets the expected keys be written as plain numbers. The values used here lie between 1 and 127,
// so they fit a char whether it is signed or not.
QByteArray pagekeyBytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

} // namespace

// keys compares single results with bytes worked out by hand, and everyByteIsASymbol checks the
// byte range over a grid of ids and dates. An empty creation date gives a key from the id alone; a
// date that is given but not accepted gives an empty key.
class TestPageKey : public QObject {
    Q_OBJECT

private slots:
    void keys_data()
    {
        // Unsigned, since the largest id tested does not fit an int.
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("createdOn");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("id 5") << 5u << "" << pagekeyBytes({6});
        QTest::newRow("id 0") << 0u << "" << pagekeyBytes({1});
        QTest::newRow("id 126") << 126u << "" << pagekeyBytes({127});
        // The id is written in base 127, low digit first, each digit raised by one: 127 is 0 + 1 *
        // 127, which gives 1 and 2.
        QTest::newRow("id 127") << 127u << "" << pagekeyBytes({1, 2});
        QTest::newRow("id 128") << 128u << "" << pagekeyBytes({2, 2});
        // 16129 is 127 * 127, so both low digits are 0. The expected key holds just these two
        // bytes, with no third one.
        QTest::newRow("id 16129") << 16129u << "" << pagekeyBytes({1, 1});
        QTest::newRow("id 16130") << 16130u << "" << pagekeyBytes({2, 1});
        QTest::newRow("largest id") << 4294967295u << "" << pagekeyBytes({16, 65, 97, 65, 17});
        // Months count as 31 days and years as 372: 19 * 372 + 1 * 31 + 2 = 7101 = 55 * 127 + 116,
        // raised by one 56 and 117, high part first. Hour, minute and second follow, each raised
        // by one, and then the id.
        QTest::newRow("worked example") << 0u << "2019-02-03 04:05:06"
                                        << pagekeyBytes({56, 117, 5, 6, 7, 1});
        QTest::newRow("first date") << 1u << "2000-01-01 00:00:00" << pagekeyBytes({1, 1, 1, 1, 1, 2});
        // 43 * 372 + 4 * 31 + 8 = 16128 = 126 * 127 + 126, the largest day number that two
        // base-127 digits hold. The next day has no key.
        QTest::newRow("latest date") << 3u << "2043-05-09 23:59:59"
                                     << pagekeyBytes({127, 127, 24, 60, 60, 4});
        QTest::newRow("day after the latest") << 3u << "2043-05-10 00:00:00" << QByteArray();
        // Any two digits pass as a time field, since 99 + 1 = 100 still fits a byte of the key.
        QTest::newRow("hours not checked") << 3u << "2019-02-03 99:99:99"
                                           << pagekeyBytes({56, 117, 100, 100, 100, 4});
        QTest::newRow("T separator") << 3u << "2019-02-03T04:05:06" << QByteArray();
        QTest::newRow("year 1999") << 3u << "1999-02-03 04:05:06" << QByteArray();
        QTest::newRow("year 2100") << 3u << "2100-02-03 04:05:06" << QByteArray();
        QTest::newRow("month 13") << 3u << "2019-13-03 04:05:06" << QByteArray();
        QTest::newRow("month 0") << 3u << "2019-00-03 04:05:06" << QByteArray();
        QTest::newRow("day 32") << 3u << "2019-01-32 04:05:06" << QByteArray();
        QTest::newRow("day 0") << 3u << "2019-01-00 04:05:06" << QByteArray();
        QTest::newRow("letter in a field") << 3u << "2019-0a-03 04:05:06" << QByteArray();
        // A plain number conversion would accept "-4", so the fields have to be checked digit by
        // digit.
        QTest::newRow("sign in a field") << 3u << "2019-02-03 -4:05:06" << QByteArray();
        QTest::newRow("too short") << 3u << "2019-02-03 04:05:6" << QByteArray();
        QTest::newRow("too long") << 3u << "2019-02-03 04:05:06.5" << QByteArray();
        QTest::newRow("wrong separator") << 3u << "2019/02/03 04:05:06" << QByteArray();
    }

    void keys()
    {
        QFETCH(uint, id);
        QFETCH(QString, createdOn);
        QFETCH(QByteArray, key);
        QCOMPARE(zt::pageKeyBytes(id, createdOn), key);
    }

    void everyByteIsASymbol()
    {
        // No date, the latest day with the largest time fields, and the first day, where each date
        // byte is at its lowest.
        const QString dates[] = {QString(), QStringLiteral("2043-05-09 99:99:99"),
                                 QStringLiteral("2000-01-01 00:00:00")};
        for (const QString &date : dates) {
            // The ids lie at and around the powers of 127, where the number of digits or a carry
            // changes.
            for (uint id : {0u, 1u, 126u, 127u, 254u, 16128u, 16129u, 2048383u, 2048384u, 4294967295u}) {
                const QByteArray key = zt::pageKeyBytes(id, date);
                // An empty key would pass the loop below without a single check.
                QVERIFY(!key.isEmpty());
                // A byte above 127 fails either way: as a signed char it is negative, as an
                // unsigned one it is too large.
                for (char c : key)
                    QVERIFY2(c >= 1 && c <= 127, qPrintable(QStringLiteral("id %1").arg(id)));
            }
        }
    }
};

ZT_TEST_MAIN(TestPageKey)
#include "tst_pagekey.moc"
