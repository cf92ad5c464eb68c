/*
 * Opens a second document as the source of a transfer and cleans up after it. A chosen path leads
 * either straight to a database file or through a zip archive, whose matching entry is located,
 * extracted to a temporary file and opened from there. Before use the file is checked from cheap
 * tests to costly ones, and an older layout is upgraded in a temporary copy, or in place if the
 * file is itself a temporary. Closing undoes this: the connection goes first, then the copy, the
 * archive and the extracted file. An archive handle that is set marks the database file as one
 * that closing may delete.
 */
#include "document/transfer/sourcedocument.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "common/paths/documentpaths.h"
#include "document/database/databasecopy.h"
#include "document/database/schemaupgrade.h"
#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <climits>

namespace zt {

namespace {

// Grows with each database opened by path and is not lowered on closing, so a connection name is
// not used twice while the program runs.
int sourceDocumentConnectionCounter = 0;

QString sourceDocumentTr(const char *text)
{
    return QCoreApplication::translate("SourceDocument", text);
}

void sourceDocumentCritical(const QString &text, const QString &title = QString())
{
    modalCritical(dialogParentWindow(), title.isEmpty() ? sourceDocumentTr("Chyba") : title, text);
}

// Copies the open source (its journal's content included) into a new
// temporary file, opens the connection on the copy instead and brings the copy
// up to date. The copy's path, empty when it could not be made.
QString sourceDocumentUpToDateCopy(QSqlDatabase &db)
{
    // The object serves to find an unused name. Automatic removal is off because the copy must
    // outlive this function; from here on its path is the one thing that leads to its deletion.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zt-zdroj-XXXXXX.zt"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QString copy = file.fileName();
    file.close();
    // VACUUM INTO wants a file that does not exist yet.
    QFile::remove(copy);
    // The copy is made through the still open source connection, so closing has to wait until
    // after this call.
    const bool ok = copyDatabaseInto(db, copy);
    db.close();
    // A source opened by path carries the read-only option here. Left in place, it would stop the
    // schema upgrade from writing to the copy.
    db.setConnectOptions(QString());
    db.setDatabaseName(copy);
    if (!ok || !db.open()) {
        // A failed copy may leave a partial file, so it is removed, and the connection is left
        // closed. An empty result therefore means that there is neither a file nor an open
        // database.
        db.close();
        QFile::remove(copy);
        return QString();
    }
    upgradeDocumentSchema(db);
    return copy;
}

// openSourceDatabase, with the driver's text of a failed open in *driverText.
QString sourceDocumentOpen(QSqlDatabase &db, const QString &path, QString *temporaryCopy, bool upgradeInPlace,
                           QString *driverText)
{
    const QString native = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return sourceDocumentTr("Soubor \"%1\" neexistuje.").arg(native);
    // A pipe would block the window in open().
    if (!info.isFile())
        return sourceDocumentTr("\"%1\" není obyčejný soubor, nelze z něj číst dokument.").arg(native);
    // SQLite opens a file of zero length as a valid empty database, so this case is caught
    // beforehand to give a clearer message.
    if (info.size() == 0)
        return sourceDocumentTr("Soubor \"%1\" je prázdný, není to dokument Quorvane.").arg(native);
    {
        // The block closes the file again before the driver opens it.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return sourceDocumentTr("Soubor \"%1\" nelze číst.").arg(native);
        // The header is 16 bytes with its closing zero, so the length is given explicitly; without
        // it the array would end before the zero and hold 15 bytes. A file shorter than that fails
        // the comparison too.
        if (file.read(16) != QByteArray("SQLite format 3\0", 16))
            return sourceDocumentTr("Soubor \"%1\" není dokument Quorvane.").arg(native);
    }
    db.setDatabaseName(path);
    db.setConnectOptions(upgradeInPlace ? QString() : QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        *driverText = db.lastError().text();
        return sourceDocumentTr("Soubor \"%1\" nelze otevřít.\nChyba: ").arg(native) + *driverText;
    }
    // Once the connection is open, each refusal must close it again, since callers take a returned
    // text to mean that no database is open.
    auto refuse = [&db](const QString &text) {
        db.close();
        return text;
    };
    {
        // The query ends with this block, so it holds no statement on the connection when the code
        // below upgrades the database or switches it to a copy.
        QSqlQuery q(db);
        // A sound database gives one row with "ok"; otherwise the row describes the damage. The
        // message takes the driver's error if the query itself failed, else the text of that row.
        if (!q.exec(QStringLiteral("pragma quick_check")) || !q.next()
            || q.value(0).toString() != QLatin1String("ok"))
            return refuse(sourceDocumentTr("Soubor \"%1\" je poškozený, nelze z něj číst.").arg(native)
                          + (q.lastError().isValid() ? QStringLiteral("\n") + q.lastError().text()
                                                     : QStringLiteral("\n") + q.value(0).toString()));
        int tables = 0;
        if (q.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table' "
                                  "and name in ('documents', 'pages', 'items')"))
            && q.next())
            tables = q.value(0).toInt();
        // The count stays 0 when the query fails, so that is refused as well. A database with just
        // documents and pages counts 2 and is turned away.
        if (tables != 3)
            return refuse(sourceDocumentTr("Soubor \"%1\" je databáze, ale ne dokument Quorvane: chybí v ní "
                                           "tabulky dokumentu.")
                              .arg(native));
    }
    // The file is the caller's own temporary, so it is upgraded directly and no second copy is
    // made; *temporaryCopy stays untouched.
    if (upgradeInPlace) {
        upgradeDocumentSchema(db);
        return QString();
    }
    if (!documentSchemaNeedsUpgrade(db))
        return QString();
    // An older layout is brought up to date in a copy; the file stays as it is.
    const QString copy = sourceDocumentUpToDateCopy(db);
    if (copy.isEmpty())
        return sourceDocumentTr("Soubor \"%1\" má starší podobu a jeho kopii k úpravě se nepodařilo vytvořit v "
                                "dočasné složce \"%2\".")
            .arg(native, QDir::toNativeSeparators(QDir::tempPath()));
    if (temporaryCopy)
        *temporaryCopy = copy;
    return QString();
}

} // namespace

QString openSourceDatabase(QSqlDatabase &db, const QString &path, QString *temporaryCopy, bool upgradeInPlace,
                           QString *reason)
{
    QString driverText;
    const QString error = sourceDocumentOpen(db, path, temporaryCopy, upgradeInPlace, &driverText);
    if (reason)
        *reason = driverText.isEmpty() ? error : driverText;
    return error;
}

QString sourceDocumentTempName()
{
    return QStringLiteral("~tmp_upgrade_src.zt");
}

QString SourceDocument::nextConnectionName()
{
    // Reading the name does not raise the counter: with the counter at 0 this gives
    // "qt_sql_zipdb0_connection" on each call until openDatabase takes that name.
    return QStringLiteral("qt_sql_zipdb%1_connection").arg(sourceDocumentConnectionCounter);
}

SourceDocument::SourceDocument() = default;

// The object must come from new, because close() deletes it and removes its connection.
SourceDocument::SourceDocument(QSqlDatabase *openDatabase)
    : m_database(openDatabase)
{
    if (!m_database)
        return;
    // This has to come before the upgrade below: the copy changes the database name to a path in
    // the temporary folder, while the media still lie beside the original file.
    m_mediaDir = QFileInfo(m_database->databaseName()).absolutePath() + QLatin1Char('/');
    // The caller's file stays as it is; an older one is read from an up-to-date copy.
    if (documentSchemaNeedsUpgrade(*m_database))
        m_temporaryCopy = sourceDocumentUpToDateCopy(*m_database);
}

SourceDocument::SourceDocument(const QString &path)
{
    ScrivoFile *current = currentDocument();
    const QString wanted = current ? QFileInfo(current->fileName()).fileName() : QString();
    const QFileInfo chosen(path);
    const QString nativePath = QDir::toNativeSeparators(path);

    if (!wanted.isEmpty() && chosen.fileName().toLower() == wanted.toLower()) {
        m_mediaDir = chosen.absolutePath() + QLatin1Char('/');
        // m_archive stays null on this path, which keeps close() from deleting the file the user
        // chose.
        openDatabase(path, false);
        return;
    }
    if (chosen.suffix().toLower() != QLatin1String("zip")) {
        modalWarning(dialogParentWindow(), sourceDocumentTr("Chyba"),
                     sourceDocumentTr("Soubor se musí jmenovat \"%1\" nebo musí mít příponu \".zip\".").arg(wanted));
        return;
    }
    m_archive = openZipArchive(path);
    if (!m_archive) {
        sourceDocumentCritical(sourceDocumentTr("Archiv \"%1\" se nepodařilo otevřít.").arg(nativePath));
        return;
    }
    QString entryName;
    QString error = locateSingleZipEntry(m_archive, path, wanted, &entryName);
    QString tempPath;
    if (error.isEmpty()) {
        const QString folder = QFileInfo(entryName).path();
        // An entry "title/doc.zt" gives "title/". For an entry at the root the path is ".", which
        // becomes an empty prefix, as names inside the archive do not begin with "./".
        m_mediaDir = (folder.isEmpty() || folder == QLatin1String(".")) ? QString() : folder + QLatin1Char('/');
        tempPath = mediaBaseDir(homeFolderMode() != 0) + sourceDocumentTempName();
        // The temporary name is fixed, so a file already there, perhaps in use by another source,
        // is left alone and a free name is taken.
        if (QFileInfo::exists(tempPath))
            tempPath = uniqueFilePath(tempPath);
        // Extracts the archive's current entry, so it depends on locateSingleZipEntry having just
        // moved the archive there.
        if (!extractCurrentZipEntry(m_archive, tempPath, true)) {
            // Nothing half written stays behind for a later attempt to trip over.
            QFile::remove(tempPath);
            error = sourceDocumentTr("Nepodařilo se vyextrahovat databázi do dočasného souboru \"%1\"")
                        .arg(QDir::toNativeSeparators(tempPath));
        }
    }
    if (!error.isEmpty()) {
        sourceDocumentCritical(error);
        // The archive is closed by hand because close() returns at once while there is no
        // database.
        closeZipArchive(m_archive);
        m_archive = nullptr;
        return;
    }
    openDatabase(tempPath, true);
}

bool SourceDocument::openDatabase(const QString &path, bool ownTemporary)
{
    // The name is taken before the counter goes up, so it matches what nextConnectionName() told a
    // caller beforehand.
    const QString connection = nextConnectionName();
    ++sourceDocumentConnectionCounter;
    m_database = new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection));
    const QString error = openSourceDatabase(*m_database, path, &m_temporaryCopy, ownTemporary);
    if (!error.isEmpty()) {
        sourceDocumentCritical(error, sourceDocumentTr("Soubor nelze otevřít"));
        // The database name is the extracted temporary, which closing removes.
        m_database->setDatabaseName(path);
        close();
        return false;
    }
    return true;
}

SourceDocument::~SourceDocument()
{
    close();
}

void SourceDocument::close()
{
    // Makes a second call harmless, such as the destructor's after an explicit close.
    if (!m_database)
        return;
    // Both names are needed below but can no longer be asked for once the object is deleted.
    const QString connection = m_database->connectionName();
    const QString file = m_database->databaseName();
    m_database->close();
    // The handle must be gone before removeDatabase, as Qt warns about a connection that is still
    // in use when it is removed.
    delete m_database;
    m_database = nullptr;
    QSqlDatabase::removeDatabase(connection);
    if (!m_temporaryCopy.isEmpty()) {
        QFile::remove(m_temporaryCopy);
        m_temporaryCopy.clear();
    }
    // With an archive, the database name is the path of the extracted temporary, so this file is
    // deleted as well. Without one it is left alone.
    if (m_archive) {
        closeZipArchive(m_archive);
        m_archive = nullptr;
        removeFile(file);
    }
}

QString SourceDocument::mediaDir() const
{
    if (m_database)
        return m_mediaDir;
    return mediaBaseDir(homeFolderMode() != 0);
}

QString locateSingleZipEntry(unzFile archive, const QString &archivePath, const QString &fileName,
                             QString *entryName)
{
    const QString nativePath = QDir::toNativeSeparators(archivePath);
    int code = unzGoToFirstFile(archive);
    if (code != UNZ_OK)
        return sourceDocumentTr("Při inicializaci archivu \"%1\" došlo k chybě ").arg(nativePath)
               + QString::number(code) + QLatin1Char('.');
    const QString wanted = fileName.toLower();
    QString best;
    unz64_file_pos bestPos{};
    int bestDepth = INT_MAX;
    for (;;) {
        QString name;
        unz_file_info64 info{};
        if (!currentZipEntryName(archive, name, &info))
            return sourceDocumentTr("Při načítání informací o souborech v archivu \"%1\" došlo k chybě ")
                       .arg(nativePath)
                   + QString::number(UNZ_ERRNO) + QLatin1Char('.');
        // Entries without content are passed over, folders among them, so they cannot be picked as
        // the database.
        if (info.uncompressed_size != 0 && QFileInfo(name).fileName().toLower() == wanted) {
            // The slashes count the folders: "doc.zt" has depth 0 and "a/b/doc.zt" depth 2, so the
            // first replaces the second as the best match.
            const int depth = name.count(QLatin1Char('/'));
            if (depth < bestDepth) {
                best = name;
                bestDepth = depth;
                // The position is noted now because the scan moves the archive on to further
                // entries; it is what leads back to this one at the end.
                unzGetFilePos64(archive, &bestPos);
            } else if (depth == bestDepth) {
                return sourceDocumentTr("V archivu \"%1\" je víc souborů \"").arg(nativePath) + fileName
                       + QStringLiteral("\":\n") + best + QLatin1Char('\n') + name + QLatin1Char('\n');
            }
        }
        if (unzGoToNextFile(archive) != UNZ_OK)
            break;
    }
    if (best.isEmpty())
        return sourceDocumentTr("V archivu \"%1\" není žádný soubor \"").arg(nativePath) + fileName
               + QStringLiteral("\".");
    // Back to the entry by its position: its name may be stored in either encoding.
    if (unzGoToFilePos64(archive, &bestPos) != UNZ_OK)
        return sourceDocumentTr("V archivu \"%1\" se nepodařilo přejít na soubor:\n").arg(nativePath) + best;
    // Written only on success, so after an error the caller's string is unchanged.
    if (entryName)
        *entryName = best;
    return QString();
}

} // namespace zt
