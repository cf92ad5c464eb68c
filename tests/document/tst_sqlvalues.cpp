/*
 * Checks how column values become program numbers and how numbers go back as SQL null or a value.
 * Real SQLite connections in memory supply the inputs, so the conversions meet the types the
 * driver delivers and not hand-made variants. The tables of expected results run parallel to the
 * selected columns, so a change to a select needs the same change in each table.
 */
#include "support/testenv.h"

#include "document/database/sqliterows.h"
#include "document/database/sqlvalues.h"
#include "document/transfer/sourceranges.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <climits>
#include <limits>

// Conversions between column values read from SQLite and program values.
class TestSqlValues : public QObject {
    Q_OBJECT

    // The column values exactly as the SQLite driver delivers them.
    static QVariantList columnValues()
    {
        // The inner block destroys the query and the database object before removeDatabase(),
        // which requires that none is in use. The values are copies and outlive the connection; a
        // failed select gives an empty list, which the size check in columnConversions() catches.
        QVariantList values;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("values"));
            db.setDatabaseName(QStringLiteral(":memory:"));
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("select NULL, 5, '12', 'abc', '', '2.5', -7"));
            if (q.next()) {
                for (int i = 0; i < 7; ++i)
                    values << q.value(i);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("values"));
        return values;
    }

private slots:
    // The second column is the number that stands for "no limit": a value equal to it becomes
    // null, so INT_MIN with INT_MIN gives "null" while 5 with INT_MIN stays "5".
    void intOrNull_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("nullValue");
        QTest::addColumn<QString>("text");
        QTest::newRow("left limit missing") << qint64(INT_MIN) << qint64(INT_MIN) << "null";
        QTest::newRow("right limit missing") << qint64(INT_MAX) << qint64(INT_MAX) << "null";
        QTest::newRow("five") << qint64(5) << qint64(INT_MIN) << "5";
        QTest::newRow("negative") << qint64(-3) << qint64(INT_MAX) << "-3";
    }

    void intOrNull()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, nullValue);
        QFETCH(QString, text);
        QCOMPARE(zt::intOrNullText(value, nullValue), text);
        QVariant bound = zt::intOrNullValue(value, nullValue);
        // The text form and the bound form must agree on what counts as null.
        QCOMPARE(bound.isNull(), text == QLatin1String("null"));
        if (!bound.isNull())
            QCOMPARE(bound.toLongLong(), value);
    }

    // The default 42 replaces just NULL; text that is no whole number, such as 'abc' or '2.5',
    // gives 0.
    void columnConversions()
    {
        const QVariantList v = columnValues();
        QCOMPARE(v.size(), 7);
        // NULL, 5, '12', 'abc', '', '2.5', -7
        const int expectedInt[] = {42, 5, 12, 0, 0, 0, -7};
        const int expectedPenLine[] = {0, 5, 12, 0, 0, 0, -7};
        // For "ocr" the fallback 4 covers unreadable text as well as NULL, where "line" gives 0. A
        // negative number passes through both unchanged.
        const int expectedPenOcr[] = {4, 5, 12, 4, 4, 4, -7};
        for (int i = 0; i < v.size(); ++i) {
            QCOMPARE(zt::variantInt(v[i], 42), expectedInt[i]);
            QCOMPARE(zt::penWidthValue(v[i], QStringLiteral("line")), expectedPenLine[i]);
            QCOMPARE(zt::penWidthValue(v[i], QStringLiteral("ocr")), expectedPenOcr[i]);
        }
    }

    // The 64-bit reads keep what the 32-bit ones cut off, through Qt's driver
    // and straight from SQLite alike.
    void sixtyFourBitReads()
    {
        const char *select = "select NULL, 2147483648, 9223372036854775807, -2147483649, "
                             "'99999999999999999999', 1e300, 4294967297, 7, '-12'";
        // Numbers too large for 64 bits stop at the maximum, both the text of twenty digits and
        // 1e300. 4294967297 is 2^32 + 1, so a read cut to 32 bits would show as 1.
        const qint64 expected[] = {42, 2147483648LL, std::numeric_limits<qint64>::max(), -2147483649LL,
                                   std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(),
                                   4294967297LL, 7, -12};
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wide"));
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QLatin1String(select)) && q.next());
            // Runs the same select a second time past QSqlQuery, so both readers can be compared
            // column by column.
            zt::SqliteStatement s(db, select);
            QVERIFY(s.isPrepared() && s.next());
            for (int i = 0; i < 9; ++i) {
                QCOMPARE(zt::variantInt64(q.value(i), 42), expected[i]);
                QCOMPARE(s.int64Or(i, 42), expected[i]);
                // The 32-bit readers stay as they were, for their callers.
                QCOMPARE(s.intOr(i, 42), zt::variantInt(q.value(i), 42));
                // Just 42, 7 and -12 lie in the 32-bit range; 2147483648 and -2147483649 miss it
                // by one on either side.
                QCOMPARE(zt::fitsStoreInt(expected[i]), i == 0 || i == 7 || i == 8);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("wide"));
    }
};

// The moc output follows because the class above is declared in this .cpp.
ZT_TEST_MAIN(TestSqlValues)
#include "tst_sqlvalues.moc"
