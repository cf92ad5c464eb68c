// Statements kept per connection: reused with fresh values, never left open
// across a commit, safe when the same statement is wanted twice at once, after a
// failed write and when the connection is closed and opened again.

#include "support/testenv.h"

#include "document/database/sqliterows.h"
#include "document/database/statementcache.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using zt::CachedQuery;
using zt::SqliteStatement;
using zt::StatementCache;
using zt::test::TestEnv;

namespace {

const QString insertRow = QStringLiteral("insert into t(a, b) values(:a, :b);");
const QString selectRows = QStringLiteral("select a, b from t where a >= :from order by a;");

} // namespace

class TestStatementCache : public QObject {
    Q_OBJECT

    QString m_path;

    QSqlDatabase db() const { return QSqlDatabase::database(QStringLiteral("cache"), false); }

    bool insert(const QVariant &a, const QVariant &b)
    {
        CachedQuery q(db(), insertRow);
        q->bindValue(QStringLiteral(":a"), a);
        q->bindValue(QStringLiteral(":b"), b);
        return q->exec();
    }

    QStringList rowsFrom(int from)
    {
        QStringList rows;
        CachedQuery q(db(), selectRows);
        q->bindValue(QStringLiteral(":from"), from);
        if (!q->exec())
            return {QStringLiteral("<failed>")};
        while (q->next())
            rows << q->value(0).toString() + QLatin1Char('=') + q->value(1).toString();
        return rows;
    }

    QStringList nativeRowsFrom(int from, bool *cached = nullptr)
    {
        QStringList rows;
        SqliteStatement q(db(), selectRows.toUtf8());
        if (cached)
            *cached = q.isCached();
        q.bindValue(QStringLiteral(":from"), from);
        while (q.next())
            rows << q.text(0) + QLatin1Char('=') + q.text(1);
        return q.failed() ? QStringList{QStringLiteral("<failed>")} : rows;
    }

private slots:
    void init()
    {
        m_path = TestEnv::freshDir(QStringLiteral("cache")) + QStringLiteral("/t.db");
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cache"));
        d.setDatabaseName(m_path);
        QVERIFY(d.open());
        QVERIFY(QSqlQuery(d).exec(QStringLiteral("create table t(a integer not null, b text)")));
        StatementCache::attach(d);
        QVERIFY(StatementCache::of(d));
    }

    void cleanup()
    {
        StatementCache::detach(db());
        QVERIFY(!StatementCache::of(db()));
        db().close();
        QSqlDatabase::removeDatabase(QStringLiteral("cache"));
    }

    // Statements read straight from SQLite are kept too, each use with its own
    // values; the same read wanted while it runs gets a statement of its own;
    // and after the cache is detached the connection closes cleanly (a kept
    // statement left behind would keep the file open).
    void nativeStatements()
    {
        QVERIFY(insert(1, QStringLiteral("a")));
        QVERIFY(insert(2, QStringLiteral("b")));
        bool cached = false;
        QCOMPARE(nativeRowsFrom(2, &cached), QStringList{QStringLiteral("2=b")});
        QVERIFY(cached);
        QCOMPARE(StatementCache::of(db())->size(), 2);
        QCOMPARE(nativeRowsFrom(0, &cached), (QStringList{QStringLiteral("1=a"), QStringLiteral("2=b")}));
        QVERIFY(cached);
        QCOMPARE(StatementCache::of(db())->size(), 2);
        {
            SqliteStatement outer(db(), selectRows.toUtf8());
            QVERIFY(outer.isCached());
            outer.bindValue(QStringLiteral(":from"), 0);
            QVERIFY(outer.next());
            QCOMPARE(nativeRowsFrom(2, &cached), QStringList{QStringLiteral("2=b")});
            QVERIFY(!cached);
            StatementCache::clearFor(db());
            QVERIFY(outer.next());
            QCOMPARE(outer.text(1), QStringLiteral("b"));
        }
        QCOMPARE(nativeRowsFrom(0).size(), 2);
        QVERIFY(!SqliteStatement(db(), QByteArray("select nope from t")).isPrepared());

        StatementCache::detach(db());
        QSqlDatabase d = db();
        d.close();
        QCOMPARE(d.lastError().type(), QSqlError::NoError);
        QVERIFY(!SqliteStatement(d, selectRows.toUtf8()).isPrepared());
        QVERIFY(d.open());
        StatementCache::attach(d);
    }

    // One prepared statement serves every use, each with its own values.
    void keptStatementTakesNewValuesEachTime()
    {
        QVERIFY(insert(1, QStringLiteral("one")));
        QVERIFY(insert(2, QString()));
        QVERIFY(insert(3, QStringLiteral("three")));
        QCOMPARE(StatementCache::of(db())->size(), 1);
        QCOMPARE(rowsFrom(2), (QStringList{QStringLiteral("2="), QStringLiteral("3=three")}));
        QCOMPARE(rowsFrom(1).size(), 3);
        QCOMPARE(StatementCache::of(db())->size(), 2);
        QSqlQuery check(db());
        QVERIFY(check.exec(QStringLiteral("select count(*) from t where b is null")) && check.next());
        QCOMPARE(check.value(0).toInt(), 1);
    }

    // A read left after its first row holds no lock once its use ends: the
    // commit ends the transaction and another connection may write at once.
    void readLeftHalfwayHoldsNoLock()
    {
        for (int i = 1; i <= 3; ++i)
            QVERIFY(insert(i, QStringLiteral("x")));
        QVERIFY(db().transaction());
        QVERIFY(insert(4, QStringLiteral("y")));
        {
            CachedQuery q(db(), selectRows);
            QVERIFY(q.isCached());
            q->bindValue(QStringLiteral(":from"), 1);
            QVERIFY(q->exec() && q->next());
        }
        QVERIFY(db().commit());
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(m_path);
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(other.open());
        {
            QSqlQuery w(other);
            QVERIFY2(w.exec(QStringLiteral("insert into t(a, b) values(9, 'other')")), qPrintable(w.lastError().text()));
        }
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(rowsFrom(9), QStringList{QStringLiteral("9=other")});
    }

    // The same read wanted while it is being stepped through gets a query of its
    // own; neither disturbs the other.
    void sameStatementTwiceAtOnce()
    {
        for (int i = 1; i <= 3; ++i)
            QVERIFY(insert(i, QString::number(i * 10)));
        QStringList outer;
        CachedQuery q(db(), selectRows);
        QVERIFY(q.isCached());
        q->bindValue(QStringLiteral(":from"), 1);
        QVERIFY(q->exec());
        while (q->next()) {
            const QStringList inner = rowsFrom(q->value(0).toInt());
            outer << q->value(1).toString() + QLatin1Char(':') + QString::number(inner.size());
        }
        QCOMPARE(outer, (QStringList{QStringLiteral("10:3"), QStringLiteral("20:2"), QStringLiteral("30:1")}));
        QCOMPARE(StatementCache::of(db())->size(), 2);
    }

    // A kept write that failed serves the next use normally.
    void failedWriteLeavesStatementUsable()
    {
        QVERIFY(!insert(QVariant(QVariant::Int), QStringLiteral("no a")));
        QVERIFY(insert(5, QStringLiteral("five")));
        QCOMPARE(rowsFrom(0), QStringList{QStringLiteral("5=five")});
    }

    // Emptying the cache while a statement is in use lets that use finish; the
    // next use prepares the statement again.
    void clearWhileInUse()
    {
        QVERIFY(insert(1, QStringLiteral("a")));
        {
            CachedQuery q(db(), selectRows);
            q->bindValue(QStringLiteral(":from"), 0);
            QVERIFY(q->exec());
            StatementCache::clearFor(db());
            QCOMPARE(StatementCache::of(db())->size(), 0);
            QVERIFY(q->next());
            QCOMPARE(q->value(1).toString(), QStringLiteral("a"));
        }
        QCOMPARE(rowsFrom(0), QStringList{QStringLiteral("1=a")});
    }

    // A connection closed and opened again behind the cache's back: the
    // statements of the old handle are not used on the new one.
    void reopenedConnection()
    {
        QVERIFY(insert(1, QStringLiteral("a")));
        QCOMPARE(rowsFrom(0).size(), 1);
        QSqlDatabase d = db();
        d.close();
        QVERIFY(d.open());
        QVERIFY(insert(2, QStringLiteral("b")));
        QCOMPARE(rowsFrom(0), (QStringList{QStringLiteral("1=a"), QStringLiteral("2=b")}));
    }

    // Without a cache on the connection every use prepares its own query.
    void connectionWithoutCache()
    {
        StatementCache::detach(db());
        {
            CachedQuery q(db(), insertRow);
            QVERIFY(q.isPrepared());
            QVERIFY(!q.isCached());
        }
        QVERIFY(insert(7, QStringLiteral("seven")));
        QCOMPARE(rowsFrom(0), QStringList{QStringLiteral("7=seven")});
        CachedQuery bad(db(), QStringLiteral("select nothing from nowhere"));
        QVERIFY(!bad.isPrepared());
    }
};

ZT_TEST_MAIN(TestStatementCache)
#include "tst_statementcache.moc"
