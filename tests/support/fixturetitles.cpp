/*
 * Lays out a made-up title below a web root: its database, its media files and a ".files" list
 * with their sizes and checksums. serveFixtureTitle() drives this and has makeFixtureDatabase()
 * build the database when the title holds none; the list comes last because it states the
 * database's size. The built bytes are kept in title.database, so a later call serves the same
 * ones. Two helpers wait for a condition and read a preference back from a database.
 */
#include "fixturetitles.h"

#include "emptydocument.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QVariant>

namespace zt::test {

namespace {

void fixtureWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// One line for the database, then one per file with path, size and MD5. A database of 2048 bytes
// gives the relative path followed by " 1/2048", with "PS:" in front for a workbook.
QByteArray fixtureSection(const FixtureTitle &title, bool workbook)
{
    QByteArray body = (workbook ? "PS:" : "") + title.relative().toUtf8() + " 1/"
                      + QByteArray::number(title.database.size()) + '\n';
    for (const FixtureFile &file : title.files)
        body += file.path.toUtf8() + ' ' + QByteArray::number(file.bytes.size()) + ' ' + fixtureMd5(file.bytes)
                + '\n';
    return body;
}

} // namespace

QByteArray fixtureBytes(int size, int seed)
{
    QByteArray bytes(size, '\0');
    // The bytes depend on position and seed alone, so a test can make them again to compare. The i
    // / 251 term shifts the pattern as it goes on: with seed 13, byte 0 is 13, byte 1 is 26 and
    // byte 251 is 205.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * seed + i / 251 + seed) & 0xff);
    return bytes;
}

QByteArray fixtureMd5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Always starts from a new file, then adds to the finished document through a connection of its
// own. An empty updatedOn or workbooks leaves that column as it was written.
void makeFixtureDatabase(FixtureTitle &title, const QString &path, const QString &updatedOn, int paddingBytes)
{
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeEmptyDocument(path, title.name.isEmpty() ? title.folder : title.name);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture_title"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select id from pages order by id limit 1;"));
            const int page = q.next() ? q.value(0).toInt() : 1;
            for (const FixtureFile &file : title.files) {
                // A file without a type is still served and listed, but no item refers to it.
                if (file.type.isEmpty())
                    continue;
                QSqlQuery insert(db);
                insert.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, src, layer) "
                                              "values(:pg, :type, 0, 0, 10, 10, :src, 1);"));
                insert.bindValue(QStringLiteral(":pg"), page);
                insert.bindValue(QStringLiteral(":type"), file.type);
                insert.bindValue(QStringLiteral(":src"), file.path);
                insert.exec();
            }
            if (paddingBytes > 0) {
                QSqlQuery pad(db);
                pad.exec(QStringLiteral("create table fixture_padding(x blob);"));
                pad.prepare(QStringLiteral("insert into fixture_padding(x) values(:x);"));
                pad.bindValue(QStringLiteral(":x"), fixtureBytes(paddingBytes, 13));
                pad.exec();
            }
            if (!title.workbooks.isEmpty()) {
                QSqlQuery named(db);
                named.prepare(QStringLiteral("update documents set assoc_zt_file = :w where id = 1;"));
                named.bindValue(QStringLiteral(":w"), title.workbooks);
                named.exec();
            }
            if (!updatedOn.isEmpty()) {
                QSqlQuery stamp(db);
                stamp.prepare(QStringLiteral("update documents set updated_on = :u where id = 1;"));
                stamp.bindValue(QStringLiteral(":u"), updatedOn);
                stamp.exec();
            }
            db.close();
        }
        // Qt wants no handle or query left on a connection when it is removed, so the queries end
        // with their blocks and db is emptied first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fixture_title"));
    }
    QFile file(path);
    // Read only after the connection is closed, so that the bytes are those of the finished file.
    title.database = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fixtureFilesList(const FixtureTitle &title, const QList<FixtureTitle> &workbooks)
{
    QByteArray body = fixtureSection(title, false);
    for (const FixtureTitle &workbook : workbooks)
        body += fixtureSection(workbook, true);
    return body;
}

// The workbooks only add sections to the list: their own files are not written here, and their
// database bytes must already be filled in for the sizes to be right.
void serveFixtureTitle(const QString &www, FixtureTitle &title, const QList<FixtureTitle> &workbooks)
{
    const QString folder = www + QStringLiteral("/documents/") + title.folder + QLatin1Char('/');
    if (title.database.isEmpty())
        makeFixtureDatabase(title, folder + title.file);
    else
        fixtureWrite(folder + title.file, title.database);
    for (const FixtureFile &file : title.files)
        fixtureWrite(folder + file.path, file.bytes);
    // Only the last suffix is replaced: "a.b.zt" gets "a.b.files".
    fixtureWrite(folder + QFileInfo(title.file).completeBaseName() + QStringLiteral(".files"),
                 fixtureFilesList(title, workbooks));
}

// Asks done() before looking at the clock, so it is called at least once even with ms 0. qWait()
// runs the event loop in between, which lets sockets and timers go on.
bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

QString databasePreference(const QString &database, const QString &key)
{
    const QString connection = QStringLiteral("fixturetitles_preference");
    QString value = QStringLiteral("<none>");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select val from preferences where key = :k;"));
            q.bindValue(QStringLiteral(":k"), key);
            if (q.exec() && q.next())
                value = q.value(0).toString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return value;
}

} // namespace zt::test
