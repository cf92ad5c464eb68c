// The cause of a failed write, as the messages tell it: a disk mounted
// read-only, a folder or a file the user may not write, a full disk, another
// program holding a document; from the errno of a real write, from the state
// of the path alone, and from SQLite's codes for a document there.

#include "support/modeshold.h"
#include "support/smalldisk.h"
#include "support/testenv.h"

#include "common/files/writefailure.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using zt::test::TestEnv;

namespace {

// The errno of writing a new file into the folder (64 KiB, so that a full
// disk shows), or of opening the file for writing; 0 when it worked.
int writefailureTry(const QString &folder, const QString &file)
{
    errno = 0;
    const QByteArray path = QFile::encodeName(file.isEmpty() ? folder + QStringLiteral("/novy.txt") : file);
    const int fd = ::open(path.constData(), file.isEmpty() ? O_WRONLY | O_CREAT | O_EXCL : O_WRONLY, 0644);
    if (fd < 0)
        return errno;
    int error = 0;
    const QByteArray block(64 * 1024, 'x');
    if (file.isEmpty() && ::write(fd, block.constData(), size_t(block.size())) != block.size())
        error = errno ? errno : ENOSPC;
    ::close(fd);
    ::unlink(path.constData());
    return error;
}

// The error of a statement that writes into the document at path, on a
// connection of its own.
QSqlError writefailureStatement(const QString &path, const QString &statement, const QString &options = QString())
{
    QSqlError error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writefailure"));
        db.setDatabaseName(path);
        db.setConnectOptions(options);
        if (db.open()) {
            QSqlQuery q(db);
            if (!q.exec(statement))
                error = q.lastError();
        } else {
            error = db.lastError();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writefailure"));
    return error;
}

bool writefailureMakeDocument(const QString &path)
{
    return !writefailureStatement(path, QStringLiteral("create table pages(id integer primary key, name text)"))
                .isValid();
}

} // namespace

class TestWriteFailure : public QObject {
    Q_OBJECT

private slots:
    void theCauseIsNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only disk") << "ro-disk"
                                        << "Disk se složkou \"%1\" je připojen jen pro čtení, nelze na něj nic zapsat.";
        QTest::newRow("read-only folder") << "ro-folder"
                                          << "Složka \"%1\" je jen pro čtení: nemáte právo v ní vytvářet a měnit soubory.";
        QTest::newRow("read-only file") << "ro-file"
                                        << "Soubor \"%2\" je jen pro čtení: nemáte právo do něj zapisovat.";
        QTest::newRow("full disk") << "full" << "Disk se složkou \"%1\" je plný.";
        QTest::newRow("nothing in the way") << "writable" << "";
    }
    void theCauseIsNamed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        const QString dir = TestEnv::freshDir(kind);
        zt::test::SmallDisk disk;
        if (kind == QLatin1String("ro-disk") || kind == QLatin1String("full")) {
            const QString refused = zt::test::mountSmallDisk(dir, "size=1m", disk);
            if (!refused.isEmpty())
                QSKIP(qPrintable(refused));
        }
        const QString file = dir + QStringLiteral("/ucebnice.zt");
        QVERIFY(writefailureMakeDocument(file));
        if (kind == QLatin1String("ro-disk"))
            QVERIFY2(::mount(nullptr, QFile::encodeName(dir).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0,
                     strerror(errno));
        if (kind == QLatin1String("ro-folder"))
            QVERIFY(::chmod(QFile::encodeName(dir).constData(), 0555) == 0);
        if (kind == QLatin1String("ro-file"))
            QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
        if (kind == QLatin1String("full"))
            zt::test::fillDisk(dir + QStringLiteral("/vypln"));
        const QString expected = QString(cause).replace(QStringLiteral("%1"), dir).replace(QStringLiteral("%2"), file);
        // Where the folder is to be written, the folder is asked; where the file, the file.
        const bool ofFile = kind == QLatin1String("ro-file");
        const QString target = ofFile ? file : dir;
        {
            zt::test::ModesHold modes;
            QVERIFY(modes.ok());
            const int error = writefailureTry(dir, ofFile ? file : QString());
            QCOMPARE(error != 0, !expected.isEmpty());
            const QString fromErrno = zt::writeFailureCause(target, error);
            const QString fromState = zt::writeFailureCause(target);
            QVERIFY2(expected.isEmpty() ? fromErrno.isEmpty() : fromErrno.startsWith(expected), qPrintable(fromErrno));
            QCOMPARE(fromState, fromErrno);
            QCOMPARE(zt::withWriteFailureCause(QStringLiteral("Chyba."), target, error),
                     expected.isEmpty() ? QStringLiteral("Chyba.") : QStringLiteral("Chyba. ") + fromErrno);
            // What SQLite says of a write into the document there.
            const QSqlError statement = writefailureStatement(
                file, QStringLiteral("insert into pages(name) values ('%1')").arg(QString(200000, QLatin1Char('a'))));
            QCOMPARE(statement.isValid(), !expected.isEmpty());
            if (statement.isValid()) {
                const QString told = zt::storeErrorText(statement, file);
                QVERIFY2(told.startsWith(expected), qPrintable(told + QStringLiteral(" / ") + statement.text()));
            }
        }
        if (kind == QLatin1String("ro-folder"))
            QVERIFY(::chmod(QFile::encodeName(dir).constData(), 0755) == 0);
    }

    // Another program holds the document's lock: named as such, not as
    // SQLite's "database is locked".
    void aHeldLockNamesTheOtherProgram()
    {
        const QString file = TestEnv::freshDir(QStringLiteral("held")) + QStringLiteral("/ucebnice.zt");
        QVERIFY(writefailureMakeDocument(file));
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(file);
        QVERIFY(other.open());
        {
            QSqlQuery hold(other);
            QVERIFY(hold.exec(QStringLiteral("begin exclusive")));
            const QSqlError error = writefailureStatement(file, QStringLiteral("insert into pages(name) values ('x')"),
                                                          QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QVERIFY(error.isValid());
            QCOMPARE(zt::storeErrorText(error, file), zt::heldByAnotherProgramText(file));
            QVERIFY(zt::heldByAnotherProgramText(file).startsWith(
                QStringLiteral("Soubor %1 je otevřen v jiném programu.\nZavřete ho tam").arg(file)));
            QVERIFY(hold.exec(QStringLiteral("rollback")));
        }
        {
            // A reader's lock at the commit: the driver's error keeps only
            // SQLite's message, and the other program is named all the same.
            QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            writer.setDatabaseName(file);
            writer.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QVERIFY(writer.open());
            QVERIFY(writer.transaction());
            QSqlQuery write(writer);
            QVERIFY(write.exec(QStringLiteral("insert into pages(name) values ('y')")));
            QSqlQuery read(other);
            QVERIFY(read.exec(QStringLiteral("begin")));
            QVERIFY(read.exec(QStringLiteral("select count(*) from pages")) && read.next());
            QVERIFY(!writer.commit());
            QVERIFY(writer.lastError().nativeErrorCode().isEmpty());
            QCOMPARE(zt::storeErrorText(writer.lastError(), file), zt::heldByAnotherProgramText(file));
            read.finish();
            QVERIFY(read.exec(QStringLiteral("rollback")));
            QVERIFY(writer.commit());
            write.finish();
            writer.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        // Another failure keeps SQLite's words.
        const QSqlError error = writefailureStatement(file, QStringLiteral("insert into nothing values (1)"));
        QCOMPARE(zt::storeErrorText(error, file), error.text());
    }
};

ZT_TEST_MAIN(TestWriteFailure)
#include "tst_writefailure.moc"
