/*
 * Collects the relative paths of the files that the items of a page or document use, then copies
 * them one after another. The collecting pass reads the item rows and, for web exercises, has
 * ScrivoFile work out the files a page names; the result is one UsedFileSet that also remembers an
 * item for the messages. The copying pass checks where a path leads before it opens the file, then
 * hands it to the zip helper or to copyMediaFile. Copying starts after the collecting has
 * succeeded, so a broken exercise ends the work before any media is written. Failures of the
 * copying pass get the item and its page appended by itemReferenceText.
 */
#include "document/transfer/documentmediacopy.h"

#include "common/files/confinedpath.h"
#include "common/files/pathtests.h"
#include "common/files/zipfiles.h"
#include "document/records/fileitem.h"
#include "document/records/fileitemcache.h"
#include "document/records/scrivofilecache.h"
#include "document/records/webfilesrecord.h"
#include "document/scrivofile.h"
#include "document/transfer/itemmediacopy.h"
#include "document/transfer/usedfileset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace zt {

namespace {

QString documentMediaTr(const char *text)
{
    return QCoreApplication::translate("DocumentMediaCopy", text);
}

// The web-files record of the row from the files themselves: the source page
// or configuration and every file they name must be there. False with the
// check's text (or a text of its own when the check gave none).
bool documentMediaRecordOf(QString &error, WebFilesRecord &record, const FileItem &row, const QString &sourceFolder,
                           QSqlDatabase &database, bool includeUserExercises)
{
    // The check reads the source: a pipe there would block it.
    if (confinePath(sourceFolder, normalizeSlashPath(row.src)) == PathConfinement::NotRegular) {
        error = documentMediaTr("Soubor %1 není obyčejný soubor.").arg(QDir::toNativeSeparators(row.src))
                + itemReferenceText(row.id, &database);
        return false;
    }
    QString text;
    if (ScrivoFile::checkItemSources(text, record, row, sourceFolder, &database, includeUserExercises, true, 0))
        return true;
    error = text.isEmpty() ? documentMediaTr("Interní chyba v metodě getWebFilesRecord().") : text;
    return false;
}

// The configuration files and the files of the record, relative to the folder.
void documentMediaAddRecord(UsedFileSet &used, const WebFilesRecord &record, const QString &folder, int itemId)
{
    // Both lists are texts joined by ":" and empty parts are skipped. With the folder "swf/exc5",
    // xml "a.xml" and files "b.png:c.png" the set gains swf/exc5/a.xml, swf/exc5/b.png and
    // swf/exc5/c.png.
    QStringList names = record.xml.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    names << record.files.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        QString path = normalizeSlashPath(folder + QLatin1Char('/') + name);
        used.addFile(path, itemId);
    }
}

} // namespace

// Builds the sentence piece by piece and stops where the facts end: a negative id gives just the
// number, an unknown item or page gives the number and says what was not found. So it can be
// appended to another error even when the lookup itself fails.
QString itemReferenceText(int itemId, QSqlDatabase *connection)
{
    if (itemId == 0)
        return QString();
    QString text = documentMediaTr("\nSoubor je odkazován z položky %1").arg(itemId);
    if (itemId < 0)
        return text + QLatin1Char('.');
    const FileItem item = ScrivoFile::selectItemsById(itemId, connection);
    if (item.id != itemId)
        return text + documentMediaTr(", kterou se nepodařilo najít.");
    // Declared outside the block below because cache may point to it until the return. With a
    // connection the page number comes from that database, not from the open document.
    ScrivoFileCache own;
    const ScrivoFileCache *cache = currentDocument();
    if (connection) {
        if (!own.initFromDatabase(*connection))
            return text + documentMediaTr(", jejíž databázi se nyní nepodařilo načíst.");
        cache = &own;
    }
    const int ord = cache ? cache->pageOrd(item.pgId) : -1;
    if (ord < 0)
        return text + documentMediaTr(", která leží na stránce, kterou se nepodařilo najít.");
    return text + documentMediaTr(", která leží na stránce %1.").arg(cache->pageNumberText(ord));
}

QString copyDocumentMediaFiles(QSqlDatabase &database, const QString &sourceFolder, zipFile archive,
                               const QString &targetFolder, int pageId, QStringList *created,
                               WrittenRecord *record)
{
    // The spellings are compared first, then the real locations, since a link can lead to the same
    // folder. canonicalFilePath is empty for a folder that does not exist, and two empty results
    // must not count as the same folder.
    if (!archive) {
        const QFileInfo from(sourceFolder);
        const QFileInfo to(targetFolder);
        if (QDir::cleanPath(from.absoluteFilePath()) == QDir::cleanPath(to.absoluteFilePath())
            || (!from.canonicalFilePath().isEmpty() && from.canonicalFilePath() == to.canonicalFilePath()))
            return QString();
    }
    const QList<FileItem> items = ScrivoFile::findItems(-1, pageId, QString(), QString(), QString(), &database);

    UsedFileSet used;
    for (int i = items.size() - 1; i >= 0; --i) {
        const FileItem &item = items.at(i);
        // Files of the user's home copy are no part of the document's folder.
        if (item.home)
            continue;
        QString highres = item.highresImg;
        used.addFile(highres, item.id);
        if (!FileItemCache::hasHighresImage(item.type)) {
            QString preview = item.prevImg;
            used.addFile(preview, item.id);
        }
        // Zero or more means that src names no file to take along; -2 is a page that may bring its
        // folder, and the other negative kinds are a single file.
        const int kind = sourceKind(item.type, item.src);
        if (kind >= 0)
            continue;
        QString src = normalizeSlashPath(item.src);
        if (kind != -2) {
            used.addFile(src, item.id);
            continue;
        }
        const QString folder = QFileInfo(src).path();
        // A page at the top level has "." as its path. Its folder would be the whole media folder,
        // so just the page is taken.
        if (folder.isEmpty() || folder == QLatin1String(".")) {
            used.addFile(src, item.id);
            continue;
        }
        WebFilesRecord record;
        QString error;
        if (!documentMediaRecordOf(error, record, item, sourceFolder, database, true))
            return error;
        bool addOwn = true;
        // With id 0 there is no list of names to go by, so the whole folder is taken.
        if (record.id == 0) {
            if (!isOutsideMediaPath(folder))
                used.addFolder(sourceFolder, folder, item.id);
        } else {
            documentMediaAddRecord(used, record, folder, item.id);
            // A glyph-text page shows from its SVGTEXT alone.
            if (record.files == QLatin1String("SVGTEXT") && record.tmpl.isEmpty() && record.xml.isEmpty())
                addOwn = false;
        }
        // The search starts behind the seven characters of "swf/exc". For "swf/exc12/index.html"
        // the slash is at 9, which gives the exercise "swf/exc12" and the rest "/index.html".
        const int slash = src.indexOf(QLatin1Char('/'), 7);
        if (src.startsWith(QLatin1String("swf/exc"), Qt::CaseInsensitive) && slash >= 7) {
            const QString exercise = src.left(slash);
            const QString rest = src.mid(slash);
            for (const QString suffix : {QStringLiteral("-V2"), QStringLiteral("-ES6")}) {
                // An empty variant folder counts as absent; checking its page would otherwise end
                // the whole copy.
                const QDir variant(sourceFolder + exercise + suffix);
                if (!variant.exists()
                    || variant.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
                    continue;
                used.addFolder(sourceFolder, exercise + suffix, item.id);
                // The variant's own page and the files it names.
                FileItem variantRow = item;
                // For "-V2" the row now reads "swf/exc12-V2/index.html". Its id stays, so messages
                // still name the real item.
                variantRow.src = exercise + suffix + rest;
                WebFilesRecord variantRecord;
                if (!documentMediaRecordOf(error, variantRecord, variantRow, sourceFolder, database, false))
                    return error;
                if (variantRecord.id != 0)
                    documentMediaAddRecord(used, variantRecord, QFileInfo(variantRow.src).path(), item.id);
            }
        }
        if (addOwn)
            used.addFile(src, item.id);
    }

    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        QString path = it.value().path;
        const int itemId = it.value().itemId;
        // Such paths are Qt resources built into the program, with no file in the source folder.
        if (path.startsWith(QLatin1String(":/")))
            continue;
        const QString source = QDir(sourceFolder).absoluteFilePath(path);
        // A path that leads out of the document's folder (by its name or
        // through a link) counts as missing; a pipe or device is never opened.
        const PathConfinement where = confinePath(sourceFolder, path);
        if (where == PathConfinement::NotRegular)
            return documentMediaTr("Soubor %1 není obyčejný soubor.").arg(QDir::toNativeSeparators(path))
                   + itemReferenceText(itemId, &database);
        if (where != PathConfinement::Inside)
            return documentMediaTr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(path))
                   + itemReferenceText(itemId, &database);
        if (archive) {
            const QString error = addFileToZip(archive, source, path);
            if (!error.isEmpty() && !QFileInfo(source).isDir())
                return error + itemReferenceText(itemId, &database);
            continue;
        }
        // copyMediaFile may change path. With nameOnly set it reports a clash by putting a new
        // name there without writing, and the comparison below turns that into an error. A folder
        // comes back as an empty path and passes. The run is new for each file, so one file's
        // rename cannot reach another.
        const QString original = path;
        MediaCopyRun run;
        run.created.record = record;
        const QString error = copyMediaFile(path, &run, sourceFolder, targetFolder, nullptr, true);
        // Handed over before the error is looked at, so the caller also learns of folders made for
        // a copy that then failed.
        if (created)
            *created << run.created;
        if (!error.isEmpty())
            return error + itemReferenceText(itemId, &database);
        if (path != original && !path.isEmpty())
            return documentMediaTr("Kopírování souboru %1 skončilo kolizí s jiným stejně pojmenovaným souborem.")
                       .arg(QDir::toNativeSeparators(original))
                   + itemReferenceText(itemId, &database);
    }
    return QString();
}

} // namespace zt
