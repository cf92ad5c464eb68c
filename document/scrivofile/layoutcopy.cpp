// A document file that cannot be written and still has an older layout: the
// upgrade cannot change the file, and the store's statements name columns and
// tables the file lacks, so nothing of it would read. Such a file is read
// through a private copy in the temporary folder, upgraded there and made to
// refuse writes; the file itself is never written.

#include "document/scrivofile.h"

#include "common/dialogs/modaldialogs.h"
#include "config/debuglog.h"
#include "document/database/schemaupgrade.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <sqlite3.h>

namespace zt {

namespace {

// Copies the open database into the file at target through SQLite's backup,
// which reads one consistent state of it.
bool layoutcopyBackup(sqlite3 *source, const QString &target, QString *error)
{
    sqlite3 *copy = nullptr;
    const QByteArray name = QFile::encodeName(target);
    if (sqlite3_open_v2(name.constData(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(copy));
        sqlite3_close(copy);
        return false;
    }
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup)
        sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        *error = QString::fromUtf8(sqlite3_errmsg(copy));
    sqlite3_close(copy);
    return rc == SQLITE_DONE;
}

} // namespace

bool ScrivoFile::openUpgradedCopy(const QString &path)
{
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/quorvane-layout-XXXXXX.zt"));
    QString error;
    bool copied = copy->open();
    if (copied) {
        copy->close();
        auto *source = static_cast<sqlite3 *>(sqliteHandle());
        copied = source && layoutcopyBackup(source, copy->fileName(), &error);
    } else {
        error = copy->errorString();
    }
    // The file's own connection goes either way: the document reads the copy
    // or nothing.
    const QString name = database.connectionName();
    forgetConnection();
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    if (!copied) {
        debugLog(QStringLiteral("%1: no upgraded copy: %2").arg(QDir::toNativeSeparators(path), error));
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Dokument %1 má starší uspořádání dat a soubor nelze upravit; jeho upravenou kopii se "
                         "nepodařilo vytvořit, dokument proto nelze otevřít.")
                          .arg(QDir::toNativeSeparators(path)),
                      QMessageBox::Ok);
        return false;
    }
    if (!openConnection(copy->fileName(), false, name))
        return false;
    m_layoutCopy = std::move(copy);
    upgradeDocumentSchema(database);
    // From now on the copy refuses to be written, as the file it stands for.
    QSqlQuery(database).exec(QStringLiteral("PRAGMA query_only = 1"));
    return true;
}

} // namespace zt
