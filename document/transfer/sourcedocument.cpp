#include "document/transfer/sourcedocument.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "common/paths/documentpaths.h"
#include "document/database/schemaupgrade.h"
#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <climits>

namespace zt {

namespace {

int sourceDocumentConnectionCounter = 0;

QString sourceDocumentTr(const char *text)
{
    return QCoreApplication::translate("SourceDocument", text);
}

void sourceDocumentCritical(const QString &text, const QString &title = QString())
{
    modalCritical(dialogParentWindow(), title.isEmpty() ? sourceDocumentTr("Chyba") : title, text);
}

} // namespace

QString sourceDocumentTempName()
{
    return QStringLiteral("~tmp_upgrade_src.zt");
}

QString SourceDocument::nextConnectionName()
{
    return QStringLiteral("qt_sql_zipdb%1_connection").arg(sourceDocumentConnectionCounter);
}

SourceDocument::SourceDocument() = default;

SourceDocument::SourceDocument(QSqlDatabase *openDatabase)
    : m_database(openDatabase)
{
    if (!m_database)
        return;
    m_mediaDir = QFileInfo(m_database->databaseName()).absolutePath() + QLatin1Char('/');
    upgradeDocumentSchema(*m_database);
}

SourceDocument::SourceDocument(const QString &path)
{
    ScrivoFile *current = currentDocument();
    const QString wanted = current ? QFileInfo(current->fileName()).fileName() : QString();
    const QFileInfo chosen(path);
    const QString nativePath = QDir::toNativeSeparators(path);

    if (!wanted.isEmpty() && chosen.fileName().toLower() == wanted.toLower()) {
        m_mediaDir = chosen.absolutePath() + QLatin1Char('/');
        openDatabase(path);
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
        m_mediaDir = (folder.isEmpty() || folder == QLatin1String(".")) ? QString() : folder + QLatin1Char('/');
        tempPath = mediaBaseDir(homeFolderMode() != 0) + sourceDocumentTempName();
        if (QFileInfo::exists(tempPath))
            tempPath = uniqueFilePath(tempPath);
        if (!extractCurrentZipEntry(m_archive, tempPath, true)) {
            // Nothing half written stays behind for a later attempt to trip over.
            QFile::remove(tempPath);
            error = sourceDocumentTr("Nepodařilo se vyextrahovat databázi do dočasného souboru \"%1\"")
                        .arg(QDir::toNativeSeparators(tempPath));
        }
    }
    if (!error.isEmpty()) {
        sourceDocumentCritical(error);
        closeZipArchive(m_archive);
        m_archive = nullptr;
        return;
    }
    openDatabase(tempPath);
}

bool SourceDocument::openDatabase(const QString &path)
{
    const QString connection = nextConnectionName();
    ++sourceDocumentConnectionCounter;
    m_database = new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection));
    m_database->setDatabaseName(path);
    if (!m_database->open()) {
        const QString text = sourceDocumentTr("Soubor \"%1\" nelze otevřít.\nChyba: ").arg(QDir::toNativeSeparators(path))
                             + m_database->lastError().text();
        sourceDocumentCritical(text, sourceDocumentTr("Soubor nelze otevřít"));
        close();
        return false;
    }
    upgradeDocumentSchema(*m_database);
    return true;
}

SourceDocument::~SourceDocument()
{
    close();
}

void SourceDocument::close()
{
    if (!m_database)
        return;
    const QString connection = m_database->connectionName();
    const QString file = m_database->databaseName();
    m_database->close();
    delete m_database;
    m_database = nullptr;
    QSqlDatabase::removeDatabase(connection);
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
        if (info.uncompressed_size != 0 && QFileInfo(name).fileName().toLower() == wanted) {
            const int depth = name.count(QLatin1Char('/'));
            if (depth < bestDepth) {
                best = name;
                bestDepth = depth;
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
    if (entryName)
        *entryName = best;
    return QString();
}

} // namespace zt
