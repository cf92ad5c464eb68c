// The check a file passes before the window gives up its open document for it:
// real files on disk, a damaged one, one that another process holds, and the
// oldest layout.

#include "support/testenv.h"

#include "document/documentlayoutexpect.h"
#include "document/files/documentcheck.h"
#include "document/scrivofile.h"
#include "mainwindow/files/documentfilecheck.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

using zt::DocumentFileState;
using zt::test::TestEnv;

// The state column and QFETCH carry this enum inside Qt's type-erased test data, which needs it
// known as a metatype; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(zt::DocumentFileState)

namespace {

// The inner braces end the ScrivoFile's life before the path is returned, so callers get a
// finished file on disk that this object no longer holds.
QString documentfilecheckNewDocument(const QString &folder)
{
    const QString path = TestEnv::freshDir(folder) + QStringLiteral("/d.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Dokument");
    { zt::ScrivoFile document(path, record); }
    return path;
}

// The first page of a table's b-tree overwritten with bytes no page holds.
void documentfilecheckSpoilTable(const QString &path, const QString &table)
{
    int root = 0;
    int pageSize = 0;
    {
        // The connection and its query live only in this block: both must be gone before
        // removeDatabase, or Qt warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("spoil"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("pragma page_size")) && q.next());
        pageSize = q.value(0).toInt();
        // SQLite records in sqlite_master the number of the page where each table's b-tree begins.
        q.prepare(QStringLiteral("select rootpage from sqlite_master where name = :name"));
        q.bindValue(QStringLiteral(":name"), table);
        QVERIFY(q.exec() && q.next());
        root = q.value(0).toInt();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("spoil"));
    // Page 1 holds the file header and sqlite_master itself, so overwriting it would ruin the
    // whole database instead of one table.
    QVERIFY(root > 1 && pageSize > 0);
    QFile f(path);
    // ReadWrite keeps the existing bytes; WriteOnly alone would truncate the file.
    QVERIFY(f.open(QIODevice::ReadWrite));
    // SQLite counts pages from 1, so with 4096-byte pages root 5 starts at 4 * 4096 = 16384. The
    // cast widens the product before it can overflow an int.
    QVERIFY(f.seek(qint64(root - 1) * pageSize));
    f.write(QByteArray(pageSize, '\x77'));
}

} // namespace

// Each test builds a real file, runs the check on it and compares the answer, so the expected
// states sit in the data tables and the test bodies only prepare the file.
class TestDocumentFileCheck : public QObject {
    Q_OBJECT

private slots:
    void states_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<DocumentFileState>("state");
        QTest::newRow("new document") << "new" << DocumentFileState::Sound;
        QTest::newRow("oldest layout, no page previews yet") << "oldest" << DocumentFileState::Sound;
        // The same spoiling gives two answers depending on the table: lost previews leave a
        // damaged document, while lost pages leave nothing to open.
        QTest::newRow("page previews spoilt") << "damaged" << DocumentFileState::Damaged;
        QTest::newRow("pages spoilt") << "no pages" << DocumentFileState::Unreadable;
        QTest::newRow("not a database") << "garbage" << DocumentFileState::Unreadable;
        // SQLite accepts a zero-length file as an empty database, so a successful open alone does
        // not prove that a document is there.
        QTest::newRow("empty file") << "empty" << DocumentFileState::Unreadable;
        QTest::newRow("missing") << "missing" << DocumentFileState::Unreadable;
    }
    void states()
    {
        QFETCH(QString, kind);
        QFETCH(DocumentFileState, state);
        QString path;
        if (kind == QLatin1String("new")) {
            path = documentfilecheckNewDocument(QStringLiteral("new"));
        } else if (kind == QLatin1String("oldest")) {
            path = TestEnv::freshDir(QStringLiteral("oldest")) + QStringLiteral("/old.zt");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QVERIFY(layoutexpect::runScript(db, TestEnv::dataDir() + QStringLiteral("/zt-layouts/oldest.sql")));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("old"));
        } else if (kind == QLatin1String("damaged")) {
            path = documentfilecheckNewDocument(QStringLiteral("damaged"));
            documentfilecheckSpoilTable(path, QStringLiteral("page_previews"));
        } else if (kind == QLatin1String("no pages")) {
            path = documentfilecheckNewDocument(QStringLiteral("nopages"));
            documentfilecheckSpoilTable(path, QStringLiteral("pages"));
        } else if (kind == QLatin1String("garbage") || kind == QLatin1String("empty")) {
            path = TestEnv::freshDir(kind) + QStringLiteral("/g.zt");
            // Opening for writing already creates the zero-length file the "empty" row needs.
            // Leaving this branch closes the file, which flushes the garbage before it is read
            // back below.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("garbage"))
                f.write(QByteArray(8192, 'x'));
        } else {
            // Only the path is made here, not the file. Any kind without a branch of its own also
            // ends up here.
            path = TestEnv::freshDir(QStringLiteral("missing")) + QStringLiteral("/none.zt");
        }
        // Taken before the check, because SQLite's default open mode can create a missing file.
        const bool existed = QFile::exists(path);
        QByteArray before;
        if (existed) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            before = f.readAll();
        }
        QCOMPARE(zt::checkDocumentFile(path), state);
        // The check leaves the file as it was, and makes none where there was none.
        QCOMPARE(QFile::exists(path), existed);
        if (existed) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }

    // Another process in the middle of a write transaction holds the file: that is
    // no damage, and once it lets go the file is sound again. With the work
    // already in the file (an exclusive lock) not even a reader gets in; the
    // store's own check then names the lock, not damage.
    void heldByAnotherProcess_data()
    {
        // The expected result is held as an int, so DocumentFileCheck's enum needs no metatype
        // declaration.
        QTest::addColumn<QByteArray>("begin");
        QTest::addColumn<int>("storeResult");
        // BEGIN IMMEDIATE bars other writers but still admits readers, so the store's check can
        // read the document while the one-argument check reports Locked for both rows.
        QTest::newRow("work in memory") << QByteArray("BEGIN IMMEDIATE;") << int(zt::DocumentFileCheck::Document);
        QTest::newRow("work in the file") << QByteArray("BEGIN EXCLUSIVE;") << int(zt::DocumentFileCheck::Locked);
    }
    void heldByAnotherProcess()
    {
        QFETCH(QByteArray, begin);
        QFETCH(int, storeResult);
        const QString path = documentfilecheckNewDocument(QStringLiteral("held"));
        QProcess holder;
        // Needs the sqlite3 command-line shell on the PATH.
        holder.start(QStringLiteral("sqlite3"), {path});
        QVERIFY(holder.waitForStarted());
        // The shell runs its input in order, so "held" is printed only after the BEGIN has been
        // run; waiting for it keeps the checks from racing the lock.
        holder.write(begin + "\ninsert into page_previews(page_id, pixmap) values(1, 'x');\nselect 'held';\n");
        QVERIFY(holder.waitForReadyRead(5000));
        QVERIFY(holder.readAllStandardOutput().contains("held"));
        QCOMPARE(zt::checkDocumentFile(path), DocumentFileState::Locked);
        // The second argument selects another overload, which returns a DocumentFileCheck instead
        // of a DocumentFileState.
        const zt::DocumentFileCheck check = zt::checkDocumentFile(path, true);
        QCOMPARE(int(check.result), storeResult);
        // Entered only for the exclusive row; the immediate row has no refusal to word.
        if (check.result == zt::DocumentFileCheck::Locked) {
            const QString text = zt::refusedFileMessage(path, check);
            QVERIFY2(text.contains(QStringLiteral("je otevřen v jiném programu")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("poškozen")), qPrintable(text));
        }
        // The rollback drops the inserted row along with the lock. Waiting for the process to end
        // makes sure that the lock is gone before the file is checked again.
        holder.write("ROLLBACK;\n.quit\n");
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(5000));
        QCOMPARE(zt::checkDocumentFile(path), DocumentFileState::Sound);
        QCOMPARE(zt::checkDocumentFile(path, true).result, zt::DocumentFileCheck::Document);
    }
};

ZT_TEST_MAIN(TestDocumentFileCheck)
#include "tst_documentfilecheck.moc"
