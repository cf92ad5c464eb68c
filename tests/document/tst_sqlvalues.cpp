#include "support/testenv.h"

#include "document/database/sqlvalues.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <climits>

// Conversions between column values read from SQLite and program values.
class TestSqlValues : public QObject {
    Q_OBJECT

    // The column values exactly as the SQLite driver delivers them.
    static QVariantList columnValues()
    {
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
        QCOMPARE(bound.isNull(), text == QLatin1String("null"));
        if (!bound.isNull())
            QCOMPARE(bound.toLongLong(), value);
    }

    void columnConversions()
    {
        const QVariantList v = columnValues();
        QCOMPARE(v.size(), 7);
        // NULL, 5, '12', 'abc', '', '2.5', -7
        const int expectedInt[] = {42, 5, 12, 0, 0, 0, -7};
        const int expectedPenLine[] = {0, 5, 12, 0, 0, 0, -7};
        const int expectedPenOcr[] = {4, 5, 12, 4, 4, 4, -7};
        for (int i = 0; i < v.size(); ++i) {
            QCOMPARE(zt::variantInt(v[i], 42), expectedInt[i]);
            QCOMPARE(zt::penWidthValue(v[i], QStringLiteral("line")), expectedPenLine[i]);
            QCOMPARE(zt::penWidthValue(v[i], QStringLiteral("ocr")), expectedPenOcr[i]);
        }
    }
};

ZT_TEST_MAIN(TestSqlValues)
#include "tst_sqlvalues.moc"
