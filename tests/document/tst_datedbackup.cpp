// Dated backups: which day folders the clean-up removes,
// a copy that holds exactly what was committed while another connection is in
// the middle of a transaction, and a failed copy that changes nothing.

#include "document/files/datedbackup.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

using zt::test::TestEnv;

namespace {

void datedbackupWrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray datedbackupRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A database with the numbers 1..rows in table t; the connection stays open
// (the caller closes it) so that a transaction can be left running.
sqlite3 *datedbackupDatabase(const QString &path, int rows)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "create table t(n integer)", nullptr, nullptr, nullptr);
    for (int i = 1; i <= rows; ++i)
        sqlite3_exec(db, QByteArray("insert into t values(" + QByteArray::number(i) + ")").constData(), nullptr,
                     nullptr, nullptr);
    return db;
}

int datedbackupRows(const QString &path)
{
    sqlite3 *db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "select count(*) from t", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

} // namespace

class TestDatedBackup : public QObject {
    Q_OBJECT

private slots:
    void daysToRemove_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("removed");
        QTest::newRow("three earlier days: the oldest goes")
            << QStringList{"20261215", "20261210", "20261216", "20261217"} << QStringList{"20261210"};
        QTest::newRow("two earlier days stay") << QStringList{"20261215", "20261216"} << QStringList();
        QTest::newRow("a later date and other names are never removed")
            << QStringList{"20270101", "2026121a", "backup", "1999010", "19990101", "20261201", "20261202", "20261203"}
            << QStringList{"20261201"};
        QTest::newRow("five earlier days, sorted as text")
            << QStringList{"20261105", "20260101", "20251231", "20261201", "20261130"}
            << QStringList{"20251231", "20260101", "20261105"};
    }
    void daysToRemove()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, removed);
        QCOMPARE(zt::backupDaysToRemove(folders, QStringLiteral("20261217")), removed);
    }

    // The copy holds what was committed, not what a running transaction of the
    // document's own connection has written so far, and it replaces an older copy.
    void copiesTheCommittedState()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("backup-copy"));
        const QString source = folder + QStringLiteral("/doc.zt");
        const QString target = folder + QStringLiteral("/copy.zt");
        datedbackupWrite(target, "an older copy");
        sqlite3 *db = datedbackupDatabase(source, 3);
        sqlite3_exec(db, "begin; insert into t values(99); insert into t values(100);", nullptr, nullptr, nullptr);
        QString error;
        QVERIFY2(zt::backupDatabaseFile(source, target, &error), qPrintable(error));
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QCOMPARE(datedbackupRows(target), 3);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
    }

    // Something that is no database gives no copy, and the earlier copy stays.
    void failedCopyKeepsTheEarlierOne()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("backup-fail"));
        const QString source = folder + QStringLiteral("/doc.zt");
        const QString target = folder + QStringLiteral("/copy.zt");
        datedbackupWrite(source, QByteArray(4096, 'x'));
        datedbackupWrite(target, "an older copy");
        QString error;
        QVERIFY(!zt::backupDatabaseFile(source, target, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(datedbackupRead(target), QByteArray("an older copy"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"copy.zt", "doc.zt"}));
        QVERIFY(!zt::backupDatabaseFile(folder + QStringLiteral("/missing.zt"), target));
    }

    // Folders made as needed, today's copy in place, the clean-up after it; a
    // copy that fails removes no earlier day.
    void datedBackupWithCleanUp()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("backup-dated"));
        const QString source = folder + QStringLiteral("/titul.zt");
        sqlite3_close(datedbackupDatabase(source, 2));
        const QString bak = folder + QStringLiteral("/bak");
        const QDate today(2026, 12, 17);

        zt::DatedBackup first = zt::makeDatedBackup(source, bak, today);
        QVERIFY2(first.made, qPrintable(first.error));
        QCOMPARE(first.path, bak + QStringLiteral("/20261217/titul.zt"));
        QCOMPARE(datedbackupRows(first.path), 2);

        for (const char *day : {"20261214", "20261215", "20261216", "20301231", "2026121x"})
            QVERIFY(QDir().mkpath(bak + QLatin1Char('/') + QLatin1String(day)));
        datedbackupWrite(bak + QStringLiteral("/20261214/titul.zt"), "old");

        // A source that cannot be copied: nothing is removed.
        datedbackupWrite(folder + QStringLiteral("/broken.zt"), QByteArray(4096, 'x'));
        const zt::DatedBackup failed = zt::makeDatedBackup(folder + QStringLiteral("/broken.zt"), bak, today);
        QVERIFY(!failed.made);
        QVERIFY(failed.removedDays.isEmpty());
        QVERIFY(QFileInfo(bak + QStringLiteral("/20261214")).isDir());

        sqlite3_close(datedbackupDatabase(folder + QStringLiteral("/other.zt"), 0));
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(source).constData(), &db);
        sqlite3_exec(db, "insert into t values(3)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const zt::DatedBackup second = zt::makeDatedBackup(source, bak, today);
        QVERIFY(second.made);
        QCOMPARE(second.removedDays, QStringList({"20261214"}));
        QCOMPARE(datedbackupRows(second.path), 3);
        QCOMPARE(QDir(bak).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({"20261215", "20261216", "20261217", "2026121x", "20301231"}));

        QCOMPARE(zt::backupFolderBeside(source), bak);
    }

    // The newest backup offered for a damaged document is the newest copy that
    // still reads as a document: a newer day whose copy is spoilt is passed over.
    void newestBackupIsTheNewestSoundOne()
    {
        const QString bak = TestEnv::freshDir(QStringLiteral("newest")) + QStringLiteral("/bak");
        for (const char *day : {"20261201", "20261202", "20261203"})
            QVERIFY(QDir().mkpath(bak + QLatin1Char('/') + QLatin1String(day)));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Titul");
            zt::ScrivoFile document(bak + QStringLiteral("/20261201/titul.zt"), record);
        }
        QVERIFY(QFile::copy(bak + QStringLiteral("/20261201/titul.zt"), bak + QStringLiteral("/20261202/titul.zt")));
        datedbackupWrite(bak + QStringLiteral("/20261203/titul.zt"), QByteArray(8192, 'x'));
        QCOMPARE(zt::newestDatedBackup(bak, QStringLiteral("titul.zt")), bak + QStringLiteral("/20261202/titul.zt"));
        QVERIFY(zt::newestDatedBackup(bak, QStringLiteral("jiny.zt")).isEmpty());
    }
};

ZT_TEST_MAIN(TestDatedBackup)
#include "tst_datedbackup.moc"
