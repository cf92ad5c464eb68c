/*
 * Decides whether a file can be opened as a document, words the refusal when it cannot, and offers
 * helpers for free space and for flushing a folder. checkDocumentFile goes from cheap to costly:
 * existence, opening, table and column names, then SQLite's quick check; the first stage that
 * fails sets the result and ends the check. Each check runs on a short-lived connection of its
 * own.
 */
#include "document/documentcheck.h"

#include "common/fileaccessreport.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zt {

namespace {

// Qt's connection names are shared by the whole process, and adding one under a name in use
// replaces the older connection. The atomic count keeps the names apart even between threads.
QAtomicInt documentcheckCounter;

QString documentcheckTr(const char *text)
{
    return QCoreApplication::translate("ScrivoFile", text);
}

// The tables and columns that every document has had since its oldest layout;
// the upgrade adds everything else, but never these.
struct DocumentcheckTable {
    const char *name;
    // A null pointer ends the list, so six slots hold at most five names; "items" fills them all.
    const char *columns[6];
};

// Names must be in lower case here, since those found in the file are lowered before the
// comparison.
const DocumentcheckTable documentcheckTables[] = {
    {"documents", {"id", "name", "width", "height", nullptr}},
    {"pages", {"id", "ord", "doc_id", nullptr}},
    {"items", {"id", "pg_id", "type", "left", "top", nullptr}},
    {"chapters", {"id", "parent_id", "desc", nullptr}},
};

// A connection of its own under a unique name, removed when it goes.
class DocumentcheckConnection {
public:
    DocumentcheckConnection(const QString &path, bool readOnly)
        : m_name(QStringLiteral("zt_document_check_%1").arg(documentcheckCounter.fetchAndAddRelaxed(1)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // Options count only when set before open(). Without this one SQLite may create a file
        // that does not exist.
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_opened = db.open();
        if (!m_opened)
            m_openError = db.lastError().text();
    }
    ~DocumentcheckConnection()
    {
        // The temporary handle is gone at the end of this statement, as removeDatabase requires;
        // queries and handles taken from db() must be gone by then too. The false keeps Qt from
        // opening the connection again.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    bool opened() const { return m_opened; }
    QString openError() const { return m_openError; }

private:
    QString m_name;
    bool m_opened = false;
    QString m_openError;
};

QString documentcheckQuickCheck(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA quick_check(20)")))
        return q.lastError().text();
    QStringList problems;
    while (q.next())
        problems << q.value(0).toString();
    return problems.join(QLatin1Char('\n'));
}

} // namespace

DocumentFileCheck checkDocumentFile(const QString &path, bool readOnly)
{
    DocumentFileCheck check;
    const QFileInfo info(path);
    // Comes before the connection, which in writable mode could create the missing file. A folder
    // counts as missing too.
    if (!info.exists() || !info.isFile()) {
        check.result = DocumentFileCheck::Missing;
        return check;
    }
    DocumentcheckConnection connection(path, readOnly);
    if (!connection.opened()) {
        check.result = DocumentFileCheck::NotDatabase;
        check.reason = connection.openError();
        return check;
    }
    QStringList tables;
    {
        QSqlQuery q(connection.db());
        q.setForwardOnly(true);
        // SQLite reads the file's header only when first needed, so a file that is no database can
        // open without an error and fail here.
        if (!q.exec(QStringLiteral("select name from sqlite_master where type = 'table'"))) {
            check.result = DocumentFileCheck::NotDatabase;
            check.reason = q.lastError().text();
            return check;
        }
        while (q.next())
            tables << q.value(0).toString().toLower();
    }
    // Collects everything that is absent for one message: a missing table by its name alone, a
    // missing column as "pages.ord".
    QStringList missing;
    for (const DocumentcheckTable &table : documentcheckTables) {
        const QString name = QLatin1String(table.name);
        if (!tables.contains(name)) {
            missing << name;
            continue;
        }
        QStringList columns;
        QSqlQuery q(connection.db());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("PRAGMA table_info(") + name + QLatin1Char(')'))) {
            check.result = DocumentFileCheck::NotDatabase;
            check.reason = q.lastError().text();
            return check;
        }
        while (q.next())
            columns << q.value(1).toString().toLower();
        for (const char *const *column = table.columns; *column; ++column)
            if (!columns.contains(QLatin1String(*column)))
                missing << name + QLatin1Char('.') + QLatin1String(*column);
    }
    if (!missing.isEmpty()) {
        check.result = DocumentFileCheck::NotDocument;
        check.reason = documentcheckTr("V souboru chybí tabulky a sloupce dokumentu: %1.")
                           .arg(missing.join(QStringLiteral(", ")));
        return check;
    }
    // The quick check reads through the file, so its time grows with the size. A larger file is
    // accepted on its tables and columns alone; quickCheckFile has no such limit.
    if (info.size() <= quickCheckLimit) {
        const QString result = documentcheckQuickCheck(connection.db());
        if (result != QLatin1String("ok")) {
            check.result = DocumentFileCheck::Damaged;
            check.reason = result;
            return check;
        }
    }
    check.result = DocumentFileCheck::Document;
    return check;
}

QString quickCheckFile(const QString &path)
{
    DocumentcheckConnection connection(path, true);
    if (!connection.opened())
        return connection.openError();
    return documentcheckQuickCheck(connection.db());
}

QString refusedFileMessage(const QString &path, const DocumentFileCheck &check)
{
    const QString native = QDir::toNativeSeparators(path);
    QString text;
    switch (check.result) {
    case DocumentFileCheck::Missing:
        text = documentcheckTr("Soubor %1 neexistuje.").arg(native);
        break;
    case DocumentFileCheck::Damaged:
        text = documentcheckTr("Soubor %1 je poškozený.").arg(native);
        break;
    // Covers both a file that is no database and a database without the document's tables; the
    // reason added below tells them apart.
    default:
        text = documentcheckTr("Soubor %1 není dokument ZT nebo je poškozený.").arg(native);
        break;
    }
    if (!check.reason.isEmpty())
        text += QLatin1Char('\n') + check.reason;
    return text + QLatin1Char('\n') + fileAccessReport(path);
}

// Gives -1 when the file system cannot be asked, which differs from 0, no room left.
qint64 roomToGrow(const QString &folder, qint64 currentSize)
{
    struct statvfs fs {};
    if (statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return -1;
    // f_bavail counts the blocks open to ordinary users in units of f_frsize: 1000 blocks of 4096
    // are 4096000 bytes.
    qint64 room = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    rlimit limit {};
    // This limit is on the size of a whole file, so only the rest counts: a limit of 1000000 with
    // 400000 in use leaves 600000, and a file already past it gets 0.
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        room = qMin(room, qMax<qint64>(0, qint64(limit.rlim_cur) - currentSize));
    return room;
}

void syncFolderOf(const QString &path)
{
    // A new or renamed file's entry belongs to its folder, so syncing the file alone may not make
    // the name durable. A folder that cannot be opened is passed over silently.
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace zt
