// The journal of a deferred file stays in memory until the commit: the file and
// the disk are untouched between commits, a commit whose journal does not fit
// keeps the transaction and its work, and once there is room the same
// transaction commits whole. Files not named pass straight through.

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "document/database/deferredjournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtTest/QtTest>

#include <sqlite3.h>

using zt::test::TestEnv;

namespace {

// A plain connection, as the document's is set up.
class DeferredJournalConnection {
public:
    explicit DeferredJournalConnection(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        run("PRAGMA synchronous = EXTRA");
        run("PRAGMA cache_spill = OFF");
    }
    ~DeferredJournalConnection() { sqlite3_close(m_db); }
    DeferredJournalConnection(const DeferredJournalConnection &) = delete;
    DeferredJournalConnection &operator=(const DeferredJournalConnection &) = delete;

    int run(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    qint64 value(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        qint64 result = -1;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            result = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return result;
    }
    QString text(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        QString result;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return result;
    }
    bool inTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }
    QString fileName() const { return QString::fromUtf8(sqlite3_db_filename(m_db, "main")); }

private:
    sqlite3 *m_db = nullptr;
};

} // namespace

class TestDeferredJournal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { zt::installDeferredJournals(); }

    // Fills a table, commits, then changes every page of it in a new transaction.
    void busyCommitKeepsTheWorkUntilThereIsRoom_data()
    {
        QTest::addColumn<bool>("deferred");
        QTest::newRow("deferred") << true;
        QTest::newRow("passed through") << false;
    }

    void busyCommitKeepsTheWorkUntilThereIsRoom()
    {
        QFETCH(bool, deferred);
        const QString path = TestEnv::freshDir(QStringLiteral("journal")) + QStringLiteral("/title.db");
        DeferredJournalConnection db(path);
        const QString name = db.fileName();
        if (deferred)
            zt::deferJournalOf(name);
        QCOMPARE(db.run("create table t(id integer primary key, v text)"), SQLITE_OK);
        QCOMPARE(db.run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
                        "insert into t(v) select printf('%.2000c', 'a') from n"),
                 SQLITE_OK);
        const QByteArray saved = scrivofilefixture::fileDigest(path);
        const qint64 size = QFileInfo(path).size();

        QCOMPARE(db.run("begin"), SQLITE_OK);
        QCOMPARE(db.run("update t set v = printf('%.2000c', 'b')"), SQLITE_OK);
        QCOMPARE(db.run("insert into t(v) values('new')"), SQLITE_OK);
        const QString journal = path + QStringLiteral("-journal");
        if (!deferred) {
            // SQLite's own way: the old pages are on the disk at once.
            QVERIFY(QFileInfo(journal).size() > size / 2);
            QCOMPARE(db.run("rollback"), SQLITE_OK);
            return;
        }
        // Nothing on the disk yet: the file is as saved, the journal empty.
        QCOMPARE(scrivofilefixture::fileDigest(path), saved);
        QCOMPARE(QFileInfo(journal).size(), qint64(0));
        QVERIFY(zt::pendingJournalBytes(name) > size / 2);
        {
            // The journal does not fit: the commit is busy, and the work stays.
            zt::test::FileSizeLimit limit(64 * 1024);
            QCOMPARE(db.run("commit"), SQLITE_BUSY);
        }
        QVERIFY(db.inTransaction());
        QVERIFY(!zt::takeJournalWriteFailure(name).isEmpty());
        QVERIFY(zt::takeJournalWriteFailure(name).isEmpty());
        QCOMPARE(scrivofilefixture::fileDigest(path), saved);
        QCOMPARE(QFileInfo(journal).size(), qint64(0));
        QCOMPARE(db.value("select count(*) from t where v = 'new'"), qint64(1));
        // Work goes on in the same transaction, and commits whole with room.
        QCOMPARE(db.run("insert into t(v) values('later')"), SQLITE_OK);
        QCOMPARE(db.run("commit"), SQLITE_OK);
        QVERIFY(!db.inTransaction());
        QVERIFY(!QFile::exists(journal));
        zt::stopDeferringJournalOf(name);

        DeferredJournalConnection other(path);
        QCOMPARE(other.text("pragma integrity_check"), QStringLiteral("ok"));
        QCOMPARE(other.value("select count(*) from t where v like 'b%'"), qint64(400));
        QCOMPARE(other.value("select count(*) from t where v in ('new', 'later')"), qint64(2));
    }

    // A rollback needs no journal on the disk: the file stays as it was.
    void rollbackLeavesTheFileAsItWas()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("rollback")) + QStringLiteral("/title.db");
        DeferredJournalConnection db(path);
        const QString name = db.fileName();
        zt::deferJournalOf(name);
        QCOMPARE(db.run("create table t(v text)"), SQLITE_OK);
        QCOMPARE(db.run("insert into t values('saved')"), SQLITE_OK);
        const QByteArray saved = scrivofilefixture::fileDigest(path);
        QCOMPARE(db.run("begin"), SQLITE_OK);
        QCOMPARE(db.run("update t set v = 'changed'"), SQLITE_OK);
        QCOMPARE(db.run("savepoint inner"), SQLITE_OK);
        QCOMPARE(db.run("delete from t"), SQLITE_OK);
        QCOMPARE(db.run("rollback to inner"), SQLITE_OK);
        QCOMPARE(db.text("select v from t"), QStringLiteral("changed"));
        QCOMPARE(db.run("rollback"), SQLITE_OK);
        QCOMPARE(db.text("select v from t"), QStringLiteral("saved"));
        QCOMPARE(scrivofilefixture::fileDigest(path), saved);
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        zt::stopDeferringJournalOf(name);
    }
};

int main(int argc, char **argv)
{
    zt::test::TestEnv::prepareBeforeApp();
    QCoreApplication app(argc, argv);
    zt::test::TestEnv::prepareAfterApp();
    TestDeferredJournal tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_deferredjournal.moc"
