// A document file that cannot be written and still has an older layout: the
// upgrade cannot change the file, and the store's statements name columns and
// tables the file lacks, so nothing of it would read. Such a file is read
// through a private copy in the temporary folder, upgraded there and made to
// refuse writes; the file itself is never written.

#include "document/scrivofile.h"

#include "common/dialogs/modaldialogs.h"
#include "config/debuglog.h"
#include "document/database/databasecopy.h"
#include "document/database/schemaupgrade.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryFile>

namespace zt {

bool ScrivoFile::openUpgradedCopy(const QString &path)
{
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/quorvane-layout-XXXXXX.zt"));
    QString error;
    bool copied = copy->open();
    if (copied) {
        copy->close();
        // The empty temporary file takes the copy.
        copied = copyDatabaseInto(database, copy->fileName(), &error);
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
