/*
 * Imports pages from an XML file into the open document, either replacing its content, appending
 * to it, or only filling letter coordinates into pages it already has. importXmlPages gathers the
 * choices, checks the file beforehand and runs the import inside a savepoint. Below it, the
 * functions for the document, page and object elements advance one stream reader, shared through
 * XmlPageImport together with the page counter, the folders and the lists of written files. An
 * error text passes up through them and makes importXmlPages undo rows, files and folders; "-"
 * means the run was called off before any change.
 */
#include "dialogs/transfer/xmlpageimport.h"

#include "common/files/diskfull.h"
#include "common/files/writefailure.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/confinedpath.h"
#include "common/files/folders.h"
#include "common/files/pathcase.h"
#include "common/files/pathtests.h"
#include "common/files/safefilename.h"
#include "common/parsing/importxmlinput.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "dialogs/transfer/importxmlcorrection.h"
#include "dialogs/transfer/importxmldialog.h"
#include "document/database/sqlsavepoint.h"
#include "document/files/datedbackup.h"
#include "document/files/preimportcopy.h"
#include "document/records/fileitem.h"
#include "document/records/pagevalues.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"
#include "scene/items/itemimages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QSqlError>

#include <algorithm>

namespace zt {

namespace {

QString xmlImportTr(const char *text)
{
    return QCoreApplication::translate("XmlPageImport", text);
}

// A base-10 attribute value; false when it is missing or does not convert.
bool xmlImportIntAttribute(const QXmlStreamReader &reader, const char *name, int &value)
{
    bool ok = false;
    const int read = reader.attributes().value(QLatin1String(name)).toString().toInt(&ok, 10);
    // A failed conversion leaves value untouched, so the caller decides between a default and an
    // error.
    if (ok)
        value = read;
    return ok;
}

// Creates the folder with every missing parent, noting each one it made so
// that a failed run can take them away again.
bool xmlImportMakeFolder(XmlPageImport &state, const QString &folder)
{
    // Collected before the folder is made, since afterwards new parents cannot be told from old
    // ones. Prepending puts the outermost first: with only /a present, /a/b/c gives /a/b and then
    // /a/b/c.
    QStringList missing;
    QString path = QDir::cleanPath(folder);
    while (!path.isEmpty() && !QFileInfo::exists(path)) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).absolutePath();
        // A root is its own parent; without this test a root that does not exist would keep the
        // loop running for ever.
        if (parent == path)
            break;
        path = parent;
    }
    if (!makePathGrantingAccess(folder))
        return false;
    state.createdFolders << missing;
    return true;
}

// Everything the run wrote on disk goes: its pictures and scaled copies, then
// the folders it made, deepest first, as far as they are empty.
void xmlImportRemoveWritten(XmlPageImport &state)
{
    for (const QString &file : state.copiedFiles)
        QFile::remove(file);
    state.copiedFiles.clear();
    for (int i = state.createdFolders.size() - 1; i >= 0; --i)
        QDir().rmdir(state.createdFolders.at(i));
    state.createdFolders.clear();
}

} // namespace

// Derives the page's folder from the counter, padded to four digits: 7 gives "pg0007" under the
// images folder. pageFolder is relative to the document and ends up in the rows, pageFolderPath is
// where the files are written. Both are stale after a change of the counter until this is called
// again.
void setXmlPageFolders(XmlPageImport &state)
{
    state.pageFolder = state.imagesFolderName + QLatin1Char('/') + QStringLiteral("pg")
        + QStringLiteral("%1").arg(state.pageCounter, 4, 10, QLatin1Char('0'));
    state.pageFolderPath = state.documentDir + QLatin1Char('/') + state.pageFolder;
}

// Finds the file that a picture path from the XML names below the source folder; empty text when
// the path is refused or nothing is found. The Windows test looks at the path as written, the
// later ones at its normalized form.
QString xmlPictureSource(const QDir &sourceDir, const QString &rel)
{
    if (rel.isEmpty() || isWindowsAbsolutePath(rel))
        return QString();
    const QString cleaned = normalizeSlashPath(rel);
    // The slash in "../" matters: a folder whose name merely begins with two dots, such as
    // "..x/a.png", is still accepted.
    if (QDir::isAbsolutePath(cleaned) || cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
        return QString();
    const QString found = resolveStoredPath(sourceDir.absolutePath(), cleaned);
    if (found.isEmpty())
        return QString();
    // A link inside the folder may not lead out of it.
    return confinedRegularFile(found, sourceDir.absolutePath());
}

// Reads one search element and stores its texts for the current page, so the caller has to make
// the right page current first. Both texts are checked in full before anything is written.
QString readXmlSearchElement(XmlPageImport &state)
{
    QString letters;
    QString coords;
    const QString error = readXmlSearchTexts(state.reader, letters, coords);
    if (!error.isEmpty())
        return error;
    QList<QPoint> points;
    const QString pointError = parsePointList(coords, points);
    if (!pointError.isEmpty())
        return xmlPositionText(state.reader) + xmlImportTr("Nesrozumitelný obsah tagu 'coords': ") + pointError;
    // Blanks only separate words and have no point of their own: "ab c" needs 3 points.
    const int letterCount = QString(letters).remove(QLatin1Char(' ')).size();
    if (letterCount != points.size())
        return xmlPositionText(state.reader)
            + xmlImportTr("Počet písmen v 'letters' (%1) nesouhlasí s počtem dvojic v 'coords' (%2).")
                  .arg(letterCount)
                  .arg(points.size());
    if (state.document->setLetterCoords(letters, coords, state.document->actPageId()) == -1)
        return xmlPositionText(state.reader)
            + xmlImportTr("Souřadnice pro vyhledávání se nepodařilo zapsat do databáze.");
    return QString();
}

// Turns one object element into an item row on the current page and copies its picture, if it
// names one, into the page's folder. All attributes are read before the content, because they are
// lost once the reader moves on. An empty text also stands for an object that was skipped on
// purpose.
QString importXmlObjectElement(XmlPageImport &state)
{
    QXmlStreamReader &reader = state.reader;
    const QString type = reader.attributes().value(QLatin1String("type")).toString();
    bool placeOptional = false;
    if (type == QLatin1String("page-image")) {
        const bool background = reader.attributes().value(QLatin1String("text")) == QLatin1String("false");
        // A page-image with text="false" is a background and is taken only when backgrounds are
        // wanted; every other page-image shows the full page and is taken only in the mode of full
        // pages.
        if (background ? !state.includePageBackgrounds : !state.justFullPages) {
            reader.skipCurrentElement();
            return QString();
        }
        placeOptional = true;
        // Makes importXmlPageElement skip the remaining objects of this page. A background does
        // not set it, so further objects can still follow.
        if (!background)
            state.pageFull = true;
    } else if (type != QLatin1String("text") && type != QLatin1String("image")) {
        reader.skipCurrentElement();
        return QString();
    }

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (!xmlImportIntAttribute(reader, "left", left)) {
        // Only a page-image may leave out its position, which then becomes 0, 0. Width and height
        // are required of every type.
        if (!placeOptional)
            return xmlImportTr("Atribut left tagu object chybí nebo je neplatný.");
        left = 0;
    }
    if (!xmlImportIntAttribute(reader, "top", top)) {
        if (!placeOptional)
            return xmlImportTr("Atribut top tagu object chybí nebo je neplatný.");
        top = 0;
    }
    if (!xmlImportIntAttribute(reader, "width", width))
        return xmlImportTr("Atribut width tagu object chybí nebo je neplatný.");
    if (!xmlImportIntAttribute(reader, "height", height))
        return xmlImportTr("Atribut height tagu object chybí nebo je neplatný.");

    const bool text = type == QLatin1String("text");
    // Text objects name their picture in "image", the other types in "file". Without a name the
    // whole copying block is passed over and the row gets no picture.
    QString rel = reader.attributes().value(QLatin1String(text ? "image" : "file")).toString();
    QImage picture;
    if (!rel.isEmpty()) {
        // The folder is made with the first picture of a page, so a page without pictures creates
        // none. Later pictures of the same page find the name set and share the folder.
        if (state.pageFolder.isEmpty()) {
            // A folder that is already there belongs to an older page: this
            // page takes the next one that is not.
            setXmlPageFolders(state);
            // With pg0003 and pg0004 on disk, a counter of 3 ends at 5. The counter keeps that
            // value, so the next page starts from 6.
            while (QFileInfo::exists(state.pageFolderPath)) {
                ++state.pageCounter;
                setXmlPageFolders(state);
            }
            if (!xmlImportMakeFolder(state, state.pageFolderPath))
                return xmlImportTr("Nelze vytvořit adresář ") + state.pageFolderPath;
        }
        const QString cleaned = normalizeSlashPath(rel);
        // Used only in the error texts; the file that is opened is the one xmlPictureSource found.
        const QString source = state.sourceDir.absoluteFilePath(cleaned);
        const QString found = xmlPictureSource(state.sourceDir, rel);
        // Opened once: the size, the decode and the copy read this file, never
        // what stands under its name later.
        const OpenedUserFile file = openConfinedRegularFile(found, state.sourceDir.absolutePath());
        if (found.isEmpty() || !file.isOpen())
            return xmlImportTr("Obrázek ") + source + xmlImportTr(" neexistuje.");
        // Measured from its header first: a picture beyond the program's
        // limit is never decoded.
        const QSize size = readImageSize(file);
        const QSize most = maxImageSize();
        // The order of the conditions is needed: the decode stands after the size tests, so it
        // runs only when the header gave a size within the limits. The decoded picture is kept for
        // the scaled copy below.
        if (size.width() < 1 || size.height() < 1 || size.width() > most.width() || size.height() > most.height()
            || (picture = readUserImage(file)).isNull() || picture.width() < 1 || picture.height() < 1)
            return xmlImportTr("Obrázek ") + source + xmlImportTr(" se nepodařilo načíst jako obrázek.");

        const QString name = safeFileName(cleaned);
        const QString target = QDir::cleanPath(state.pageFolderPath + QLatin1Char('/') + name);
        const QDir pageDir(state.pageFolderPath);
        // Built ahead because the three refusals below share it.
        const QString cannotCopy = withDiskFullReason(xmlImportTr("Obrázek ") + source + xmlImportTr(" nelze zkopírovat."),
                                                      state.pageFolderPath, file.size());
        // An empty name would make the target the page folder itself, which the first test
        // catches; the second refuses a target outside that folder.
        if (target == QDir::cleanPath(state.pageFolderPath) || !isInsideDir(target, pageDir))
            return cannotCopy;
        if (QFileInfo::exists(target) && !QFile::remove(target))
            return cannotCopy;
        if (!copyFileGrantingAccess(file, target))
            return cannotCopy;
        // Two objects of a page can lead to the same target, which is listed once for the
        // clean-up.
        if (!state.copiedFiles.contains(target))
            state.copiedFiles << target;
        // From here on rel is relative to the document's folder, no longer to that of the XML
        // file; this is the form the row stores.
        rel = state.pageFolder + QLatin1Char('/') + name;
    }

    FileItem row = FileItem::newRow(text ? QStringLiteral("text") : QStringLiteral("image"),
                                    QRect(left, top, width, height));
    row.layer = 0;
    row.penWidth = 1;
    // The two kinds use the row differently: a text keeps its content in src and its picture in
    // prevImg, while a picture keeps the display image in src and the second path from
    // scaledImageCopy in highresImg.
    if (text) {
        QString content;
        const QString error = readTextObjectContent(reader, content);
        if (!error.isEmpty())
            return error;
        row.src = content;
        row.prevImg = rel;
    } else {
        reader.skipCurrentElement();
        // skipCurrentElement returns nothing, so a malformed rest of the element shows only here,
        // before the row is inserted.
        if (reader.hasError())
            return xmlErrorText(reader);
        if (!rel.isEmpty()) {
            QString display;
            QString highres;
            scaledImageCopy(&display, &highres, state.document->pageSize(state.document->actPageId()), false, rel,
                            picture);
            // A display name other than the copied picture's stands for a file of its own, which a
            // failed run has to remove as well.
            if (display != rel) {
                const QString copy = QDir::cleanPath(state.documentDir + QLatin1Char('/') + display);
                if (!state.copiedFiles.contains(copy))
                    state.copiedFiles << copy;
            }
            row.src = display;
            row.highresImg = highres;
        }
        if (type == QLatin1String("page-image")) {
            row.locked = true;
            row.deactivated = true;
        }
    }
    if (state.document->insertItem(row, -1) < 1)
        return xmlImportTr("Položku se nepodařilo vložit do dokumentu.");
    return QString();
}

// Reads the children of one page element up to its end tag; the reader must stand on the start
// tag. Each branch consumes its child whole, so an end tag met in this loop should be the page's
// own. Text and comments between the children are passed over.
QString importXmlPageElement(XmlPageImport &state)
{
    QXmlStreamReader &reader = state.reader;
    state.pageFull = false;
    bool searched = false;
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // A file that ends inside the page is an error too, because the end tag has not been met.
        if (token == QXmlStreamReader::Invalid || reader.atEnd())
            return xmlErrorText(reader);
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("object")) {
                // In fill mode the items already on the page stay as they are and only the search
                // element is used.
                if (state.pageFull || state.fillMode) {
                    reader.skipCurrentElement();
                    continue;
                }
                const QString error = importXmlObjectElement(state);
                if (!error.isEmpty())
                    return error;
            } else if (reader.name() == QLatin1String("search") && state.includeLetterCoords) {
                if (searched)
                    return xmlPositionText(reader) + xmlImportTr("Stránka má víc tagů 'search'.");
                searched = true;
                const QString error = readXmlSearchElement(state);
                if (!error.isEmpty())
                    return error;
            } else {
                // This also takes the search elements when letter coordinates were not asked for.
                reader.skipCurrentElement();
            }
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("page"))
                return QString();
            return xmlPositionText(reader) + xmlImportTr("Byl očekáván koncový tag 'page'.");
        }
    }
}

// Walks the page elements of the document. When building, each one gets a page of its own; in fill
// mode they are paired in order with pages that already exist, beginning at the current one.
// Elements other than page are skipped.
QString importXmlDocumentElement(XmlPageImport &state)
{
    QXmlStreamReader &reader = state.reader;
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid || reader.atEnd())
            return xmlErrorText(reader);
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() != QLatin1String("page")) {
                reader.skipCurrentElement();
                continue;
            }
            if (!state.fillMode) {
                // An empty name tells importXmlObjectElement to choose a new folder at this page's
                // first picture.
                state.pageFolder.clear();
                ++state.pageCounter;
                // The first page after a reset fills the page the reset made.
                if (state.pageCounter != 1 && !state.document->insertPageAfterActPage())
                    return xmlImportTr("Vložení stránky stornováno.");
                const QString error = importXmlPageElement(state);
                if (!error.isEmpty())
                    return error;
                continue;
            }
            // With xmlSkip 2 and fillCount 3, the first two page elements are passed over and the
            // third to fifth go to three successive pages.
            if (state.xmlSkip > 0) {
                --state.xmlSkip;
                reader.skipCurrentElement();
                continue;
            }
            const QString error = importXmlPageElement(state);
            if (!error.isEmpty())
                return error;
            // Counted before moving on, so the last page to fill needs no neighbour after it. Page
            // elements beyond the count are not read.
            if (--state.fillCount < 1)
                return QString();
            if (state.document->gotoNeighbourPage(true, true) < 0)
                return xmlImportTr("Nečekaná absence neskryté stránky v aktuálně otevřeném dokumentu.");
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("document"))
                return QString();
            return xmlPositionText(reader) + xmlImportTr("Byl očekáván koncový tag 'document'.");
        }
    }
}

// Runs the whole import and returns empty text on success, "-" when it was called off, else the
// error text. The choices, the question about unsaved work and the check of the file come before
// the first change to the document, so the early returns have nothing to undo.
QString importXmlPages(XmlPageImport &state)
{
    state.document = currentDocument();
    if (!state.document || !state.document->isOpen())
        return xmlImportTr("Není otevřen žádný dokument.");
    state.documentDir = currentDocumentDir();
    state.imagesFolderName = imagesDirName();

    // A function set in the state takes the place of the dialog; runOptions below works the same
    // way.
    QString path = state.chooseFile ? state.chooseFile()
                                    : QFileDialog::getOpenFileName(dialogParentWindow(),
                                                                   xmlImportTr("Zvol vstupní soubor XML"),
                                                                   dataDocumentsDir(),
                                                                   xmlImportTr("Vstupní soubor XML (*.xml)"));
    if (path.isEmpty())
        return QStringLiteral("-");

    int firstOrd = 0;
    bool append = false;
    {
        // The dialog lives only in this block, so everything needed later is copied out of it,
        // including the path, which may have changed there.
        ImportXMLDialog dialog(dialogParentWindow());
        dialog.xmlPath = path;
        const bool accepted =
            state.runOptions ? state.runOptions(dialog) : execDialogOnStack(&dialog) == QDialog::Accepted;
        if (!accepted)
            return QStringLiteral("-");
        path = dialog.xmlPath;
        state.justFullPages = dialog.justFullPages();
        append = dialog.appendToOpenFile();
        state.includePageBackgrounds = dialog.includePageBackgrounds();
        state.includeLetterCoords = dialog.includeLetterCoords();
        state.fillMode = false;
        // Fill mode can be chosen only when letter coordinates are wanted and backgrounds,
        // appending and full pages are all off.
        if (!state.includePageBackgrounds && !append && !state.justFullPages && state.includeLetterCoords) {
            state.fillMode = dialog.onlyLetterCoords(firstOrd, state.fillCount, state.xmlSkip);
            if (state.fillMode && state.fillCount < 1)
                return xmlImportTr("Dokument nemá žádné řádné viditelné stránky.");
        }
    }
    if (path.isEmpty())
        return QStringLiteral("-");

    const QList<PageRow> pages = ScrivoFile::allPages();
    // Appending to a document without pages counts as a replacement, since there is no last page
    // to continue from.
    const bool replace = !state.fillMode && (!append || pages.isEmpty());
    // The document's content is about to be replaced: its unsaved work is
    // asked about first.
    if (replace && state.askSaveChanges && state.askSaveChanges() == 0)
        return QStringLiteral("-");

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return xmlImportTr("Soubor ") + path + xmlImportTr(" nelze otevřít.");
    ImportXMLCorrections corrections;
    bool tildeMode = false;
    // One function set by the caller is enough for its pair to be used; the dialogs step in only
    // when both are unset.
    const XmlPrescanQuestions questions =
        state.prescanQuestions.askTilde || state.prescanQuestions.reviewCorrections ? state.prescanQuestions
                                                                                    : xmlPrescanDialogs();
    const QString prescan = prescanXmlPageFile(corrections, tildeMode, file, questions);
    if (!prescan.isEmpty())
        return prescan;

    ImportXMLInput input(&file, &corrections, tildeMode);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDeleteAll(corrections);
        return xmlImportTr("Nepodařilo se inicializovat čtení ze souboru ") + path + QLatin1Char('.');
    }

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ScrivoFile &document = *state.document;
    state.sourceDir = QDir(QFileInfo(path).absolutePath());
    state.reader.clear();
    state.reader.setDevice(&input);
    state.copiedFiles.clear();
    state.createdFolders.clear();

    // No return stands between here and the end. The first error stays in result and every later
    // step tests it, so the cursor, the corrections and the files are dealt with on every path.
    QString result;
    int width = 0;
    int height = 0;
    QXmlStreamReader &reader = state.reader;
    // Passes over whatever precedes the document element; reaching the end of the file without
    // finding it is an error.
    while (!(reader.isStartElement() && reader.name() == QLatin1String("document"))) {
        if (reader.readNext() == QXmlStreamReader::Invalid || reader.atEnd()) {
            result = xmlErrorText(reader);
            break;
        }
    }
    // Width and height are required in every mode, though only a replacement stores them.
    if (result.isEmpty() && !xmlImportIntAttribute(reader, "width", width))
        result = xmlImportTr("Atribut width tagu document chybí nebo je neplatný.");
    if (result.isEmpty() && !xmlImportIntAttribute(reader, "height", height))
        result = xmlImportTr("Atribut height tagu document chybí nebo je neplatný.");

    // Replace mode: the new content is built in the document's running
    // transaction, so the file keeps its saved pages until the import is
    // saved. The saved file is also kept as a checked copy beside it until
    // then; a later open offers that copy should the document have lost pages.
    const int previousPage = document.actPageId();
    QString backup;
    if (result.isEmpty() && replace) {
        backup = preImportCopyPath(document.fileName(), QDateTime::currentDateTime());
        QString reason;
        // A file already standing under the copy's name is not overwritten; the import is refused
        // instead.
        if (QFileInfo::exists(backup) || !backupDatabaseFile(document.fileName(), backup, &reason)) {
            result = xmlImportTr("Zálohu dokumentu se nepodařilo vytvořit: ") + reason;
            // An empty name tells the steps below that the document was not reset, and keeps them
            // from deleting a file this run did not make.
            backup.clear();
        } else {
            // Starts from the present record, so fields not set here carry over to the new
            // content.
            DocumentRecord row = document.document();
            row.id = -1;
            if (row.name.isEmpty())
                row.name = QStringLiteral("New imported file");
            row.width = width;
            row.height = height;
            row.txt2img = true;
            row.createdBy.clear();
            row.createdOn.clear();
            row.updatedOn.clear();
            document.reset(row);
            state.pageCounter = 0;
        }
    }

    {
        // Opened after the reset, so a rollback takes back only the imported pages; the reset
        // itself is undone by revertChanges() further down. The block ends the savepoint before
        // the document is saved.
        SqlSavepoint savepoint(document.connection(), "zt_import_xml_pages");
        if (result.isEmpty() && !savepoint.isOpen())
            result = xmlImportTr("Import nelze zahájit.");
        if (result.isEmpty() && !replace && !state.fillMode) {
            int maxOrd = 0;
            int maxId = 0;
            for (const PageRow &page : pages) {
                maxOrd = std::max(maxOrd, page.ord);
                maxId = std::max(maxId, page.id);
            }
            // New pages are inserted after the current one, so the last page has to be current
            // before the first insertion.
            if (document.setActPageByOrd(maxOrd) < 0)
                result = xmlImportTr("Nepodařilo se nastavit stránku %1 jako aktuální.")
                             .arg(document.pageNumberText(maxOrd));
            // Counting goes on from the larger value: a highest ord of 8 and a highest id of 12
            // make 13 the first number tried for a folder.
            state.pageCounter = std::max(maxId, maxOrd);
        } else if (result.isEmpty() && state.fillMode) {
            // The old coordinates are cleared only once the first page to fill could be selected.
            if (document.setActPageByOrd(firstOrd) < 0)
                result = xmlImportTr("Nepodařilo se nastavit stránku %1 jako aktuální.")
                             .arg(document.pageNumberText(firstOrd));
            else
                document.clearLetterCoords();
        }
        if (result.isEmpty())
            result = importXmlDocumentElement(state);
        if (result.isEmpty()) {
            if (!savepoint.release())
                result = xmlImportTr("Import se nepodařilo dokončit: ")
                    + storeErrorText(document.connection().lastError(), document.fileName());
        }
        // This is also reached when release() failed, because result has been set by then.
        if (!result.isEmpty() && savepoint.isOpen())
            savepoint.rollback();
    }

    bool keptUnsaved = false;
    if (result.isEmpty() && !document.save()) {
        // The save told the user why; the import stays in the unsaved work
        // (and a replaced document's saved copy beside it), and a later revert
        // takes its files away with its rows.
        for (const QString &written : state.copiedFiles)
            document.transactionFiles.written(written);
        // The copy from before goes with the save that stores the import (no
        // row names it, so the commit takes it as a file the import replaced).
        if (!backup.isEmpty())
            document.transactionFiles.replaced(backup, backup);
        // The document's transaction now looks after these files, so the lists of this run give
        // them up.
        state.copiedFiles.clear();
        state.createdFolders.clear();
        keptUnsaved = true;
        result = xmlImportTr("Dokument se po importu nepodařilo uložit, importované stránky zůstávají neuložené.");
    }
    // A failed save leaves an error text as well; keptUnsaved tells that import, which stays, from
    // one that has to be undone.
    if (!result.isEmpty() && !keptUnsaved) {
        xmlImportRemoveWritten(state);
        // A replace goes back to the saved document with its transaction.
        if (replace && !backup.isEmpty())
            document.revertChanges();
        // The rollback or revert changed the rows beneath the loaded record and the page cache, so
        // both are read again before a page is selected.
        document.reloadDocumentRecord();
        document.reloadPageCache();
        // The page shown before is selected again if it still exists, otherwise the current one
        // stays.
        document.setActPage(document.pageRecord(previousPage) ? previousPage : document.actPageId());
    }
    // The reader still refers to input, a local of this function, and must let go of it before it
    // is destroyed.
    state.reader.clear();
    QGuiApplication::restoreOverrideCursor();
    qDeleteAll(corrections);
    corrections.clear();

    // The copy goes once the import is saved, or when the document is back as
    // saved; an import kept unsaved leaves it to the save that stores it.
    if (!backup.isEmpty() && !keptUnsaved)
        QFile::remove(backup);
    return result;
}

} // namespace zt
