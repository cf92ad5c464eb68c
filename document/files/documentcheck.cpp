#include "document/files/documentcheck.h"

#include "common/files/fileaccessreport.h"
#include "common/files/writefailure.h"
#include "config/debuglog.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

namespace zt {

namespace {

QString documentcheckTr(const char *text)
{
    return QCoreApplication::translate("ScrivoFile", text);
}

// The tables and columns that every document has had since its oldest layout;
// the upgrade adds everything else, but never these.
struct DocumentcheckTable {
    const char *name;
    const char *columns[6];
};

const DocumentcheckTable documentcheckTables[] = {
    {"documents", {"id", "name", "width", "height", nullptr}},
    {"pages", {"id", "ord", "doc_id", nullptr}},
    {"items", {"id", "pg_id", "type", "left", "top", nullptr}},
    {"chapters", {"id", "parent_id", "desc", nullptr}},
};

// A connection of its own, straight through SQLite (the check runs at every
// open and the driver's connection registry and queries cost more than the
// check itself), closed when it goes. Opened as the SQL driver opens files:
// read-only when asked, otherwise for writing, with the driver's busy timeout.
// Errors read as the driver words them: SQLite's message, then the driver's.
class DocumentcheckConnection {
public:
    DocumentcheckConnection(const QString &path, bool readOnly)
    {
        const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_handle, flags, nullptr);
        if (rc != SQLITE_OK) {
            m_openError = errorText(QCoreApplication::translate("QSQLiteDriver", "Error opening database"));
            sqlite3_close(m_handle);
            m_handle = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_handle, storeBusyTimeoutMs);
    }
    ~DocumentcheckConnection() { sqlite3_close(m_handle); }
    DocumentcheckConnection(const DocumentcheckConnection &) = delete;
    DocumentcheckConnection &operator=(const DocumentcheckConnection &) = delete;

    bool opened() const { return m_handle != nullptr; }
    QString openError() const { return m_openError; }
    // Whether the last statement that failed was kept out by another
    // connection's lock for the whole busy time.
    bool lockHeld() const { return m_lockHeld; }

    // One column of every row of the statement as text, or false with the error
    // as the driver reports it when the statement was refused or its first row
    // could not be read. As with the driver, a row that fails later ends the
    // rows read so far.
    bool column(const QByteArray &sql, int column, QStringList &values, QString &error) const
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
            noteFailure();
            error = errorText(QCoreApplication::translate("QSQLiteResult", "Unable to execute statement"));
            sqlite3_finalize(statement);
            return false;
        }
        int rc = sqlite3_step(statement);
        const bool started = rc == SQLITE_ROW || rc == SQLITE_DONE;
        if (!started) {
            noteFailure();
            error = errorText(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"));
        }
        for (; rc == SQLITE_ROW; rc = sqlite3_step(statement))
            values << columnText(statement, column);
        sqlite3_finalize(statement);
        return started;
    }

    // Whether the table has the column (any case), looked up in the layout SQLite
    // read for the statements before; false with the error when it cannot tell.
    bool hasColumn(const char *table, const char *column, bool &present, QString &error) const
    {
        const int rc = sqlite3_table_column_metadata(m_handle, "main", table, column, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr);
        present = rc == SQLITE_OK;
        if (rc == SQLITE_OK || rc == SQLITE_ERROR)
            return true;
        noteFailure();
        error = errorText(QCoreApplication::translate("QSQLiteResult", "Unable to execute statement"));
        return false;
    }

private:
    void noteFailure() const
    {
        const int code = sqlite3_errcode(m_handle) & 0xff;
        m_lockHeld = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    }
    static QString columnText(sqlite3_stmt *statement, int column)
    {
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(statement, column));
        return QString(text, sqlite3_column_bytes16(statement, column) / int(sizeof(QChar)));
    }
    QString errorText(const QString &driverText) const
    {
        const QString database =
            m_handle ? QString(static_cast<const QChar *>(sqlite3_errmsg16(m_handle))) : QString();
        return database.isEmpty() ? driverText : database + QLatin1Char(' ') + driverText;
    }

    sqlite3 *m_handle = nullptr;
    QString m_openError;
    mutable bool m_lockHeld = false;
};

QString documentcheckQuickCheck(const DocumentcheckConnection &connection)
{
    QStringList problems;
    QString error;
    if (!connection.column(QByteArrayLiteral("PRAGMA quick_check(20)"), 0, problems, error))
        return error;
    return problems.join(QLatin1Char('\n'));
}

} // namespace

WriteFailure judgeWriteFailure(int sqliteCode, int systemError)
{
    if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG)
        return WriteFailure::DiskFull;
    switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return WriteFailure::None;
    case SQLITE_FULL:
        return WriteFailure::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return WriteFailure::Locked;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return WriteFailure::NotWritable;
    default:
        // SQLITE_CORRUPT, SQLITE_NOTADB, and SQLITE_ERROR for a layout that
        // lacks what every document has.
        return WriteFailure::Damaged;
    }
}

DocumentFileCheck checkDocumentFile(const QString &path, bool readOnly)
{
    DocumentFileCheck check;
    const QFileInfo info(path);
    // A FIFO or a device would hold the open, or read without end.
    if (!isRegularFile(path)) {
        check.result = DocumentFileCheck::Missing;
        return check;
    }
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0) {
        check.result = DocumentFileCheck::NotReadable;
        check.reason = QString::fromLocal8Bit(strerror(errno));
        return check;
    }
    DocumentcheckConnection connection(path, readOnly);
    if (!connection.opened()) {
        check.result = DocumentFileCheck::NotDatabase;
        check.reason = connection.openError();
        return check;
    }
    // A lock held for the whole busy time says nothing about the file itself.
    auto failed = [&](DocumentFileCheck::Result result) {
        check.result = connection.lockHeld() ? DocumentFileCheck::Locked : result;
        return check;
    };
    QStringList tables;
    if (!connection.column(QByteArrayLiteral("select name from sqlite_master where type = 'table'"), 0, tables,
                           check.reason))
        return failed(DocumentFileCheck::NotDatabase);
    for (QString &table : tables)
        table = table.toLower();
    QStringList missing;
    for (const DocumentcheckTable &table : documentcheckTables) {
        const QString name = QLatin1String(table.name);
        if (!tables.contains(name)) {
            missing << name;
            continue;
        }
        for (const char *const *column = table.columns; *column; ++column) {
            bool present = false;
            if (!connection.hasColumn(table.name, *column, present, check.reason))
                return failed(DocumentFileCheck::NotDatabase);
            if (!present)
                missing << name + QLatin1Char('.') + QLatin1String(*column);
        }
    }
    if (!missing.isEmpty()) {
        check.result = DocumentFileCheck::NotDocument;
        check.reason = documentcheckTr("V souboru chybí tabulky a sloupce dokumentu: %1.")
                           .arg(missing.join(QStringLiteral(", ")));
        return check;
    }
    if (info.size() <= quickCheckLimit) {
        const QString result = documentcheckQuickCheck(connection);
        if (result != QLatin1String("ok")) {
            check.reason = result;
            return failed(DocumentFileCheck::Damaged);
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
    return documentcheckQuickCheck(connection);
}

QString integrityCheckFile(const QString &path)
{
    DocumentcheckConnection connection(path, true);
    if (!connection.opened())
        return connection.openError();
    QStringList problems;
    QString error;
    if (!connection.column(QByteArrayLiteral("PRAGMA integrity_check(1)"), 0, problems, error))
        return error;
    return problems.join(QLatin1Char('\n'));
}

QString refusedFileMessage(const QString &path, const DocumentFileCheck &check)
{
    const QString native = QDir::toNativeSeparators(path);
    QString text;
    switch (check.result) {
    case DocumentFileCheck::Missing:
        if (QFileInfo::exists(path))
            return documentcheckTr("%1 není soubor dokumentu, ale složka nebo zvláštní soubor (například roura "
                                   "nebo zařízení). Otevřít lze jen soubor dokumentu ZT.")
                .arg(native);
        text = documentcheckTr("Soubor %1 neexistuje.").arg(native);
        break;
    case DocumentFileCheck::Damaged:
        text = documentcheckTr("Soubor %1 je poškozený.").arg(native);
        break;
    case DocumentFileCheck::Locked:
        // The reason ("database is locked") would read as damage: left out.
        return heldByAnotherProgramText(path);
    case DocumentFileCheck::NotReadable:
        text = documentcheckTr("Soubor %1 nelze číst.").arg(native);
        break;
    default:
        text = documentcheckTr("Soubor %1 není dokument ZT nebo je poškozený.").arg(native);
        break;
    }
    // SQLite's words are English and say nothing more to the user than the
    // sentence above: they go to the debug log. The missing tables are told.
    if (check.result == DocumentFileCheck::NotDocument && !check.reason.isEmpty())
        text += QLatin1Char('\n') + check.reason;
    else if (!check.reason.isEmpty())
        debugLog(QStringLiteral("%1: %2").arg(native, check.reason));
    return text + QLatin1Char('\n') + fileAccessReport(path);
}

namespace {

// The descriptors of this process open on the file at path, opened for writing.
std::vector<int> documentcheckWritableDescriptors(const QString &path)
{
    std::vector<int> found;
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return found;
    DIR *fds = ::opendir("/proc/self/fd");
    if (!fds)
        return found;
    const int own = ::dirfd(fds);
    while (dirent *entry = ::readdir(fds)) {
        bool numeric = false;
        const int fd = QByteArray(entry->d_name).toInt(&numeric);
        if (!numeric || fd == own)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_dev != file.st_dev || st.st_ino != file.st_ino)
            continue;
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags != -1 && (flags & O_ACCMODE) != O_RDONLY)
            found.push_back(fd);
    }
    ::closedir(fds);
    return found;
}

} // namespace

int reserveRoomInOpenFile(const QString &path, qint64 bytes)
{
    const std::vector<int> fds = documentcheckWritableDescriptors(path);
    if (fds.empty())
        return ENOENT;
    if (bytes <= 0)
        return 0;
    int rc = 0;
    do
        rc = ::fallocate(fds.front(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes)) == 0 ? 0 : errno;
    while (rc == EINTR);
    return rc;
}

void releaseRoomInOpenFile(const QString &path)
{
    for (int fd : documentcheckWritableDescriptors(path)) {
        struct stat st {};
        // Cut to its own length, the file lets go of what lies past its end.
        if (::fstat(fd, &st) == 0 && ::ftruncate(fd, st.st_size) == 0)
            return;
    }
}

qint64 roomToGrow(const QString &folder, qint64 currentSize)
{
    struct statvfs fs {};
    if (statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return -1;
    qint64 room = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        room = qMin(room, qMax<qint64>(0, qint64(limit.rlim_cur) - currentSize));
    return room;
}

void syncFolderOf(const QString &path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace zt
