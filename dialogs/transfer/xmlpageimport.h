#pragma once
// Pages of an XML page file from an outside conversion built into the open
// document: its text blocks, pictures and page rasters as items of new pages
// (replacing the document's content or after its last page), or only the
// letters and points of each page filled into existing pages. One import is
// all or nothing: a failure takes back its rows to where the import began and
// removes every picture, scaled copy and page folder it made.

#include "common/parsing/xmlpagescan.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <functional>

namespace zt {

class ImportXMLDialog;
class ScrivoFile;

// The state of one import run; the window makes it with every number 0, every
// flag false and every text empty, and lets it go afterwards.
struct XmlPageImport {
    QDir sourceDir;             // folder of the XML file
    QXmlStreamReader reader;    // reads the file through the correcting filter
    ScrivoFile *document = nullptr;
    QString documentDir;        // folder the document's item paths are resolved against
    QString imagesFolderName;   // "images"
    int pageCounter = 0;        // number in the name of the current page's picture folder
    QString pageFolder;         // picture folder of the current page, relative; empty until needed
    QString pageFolderPath;     // documentDir + "/" + pageFolder
    QStringList copiedFiles;    // every picture and scaled copy written by this run
    bool justFullPages = false;
    bool pageFull = false;      // a whole-page picture was taken on the current page
    bool includePageBackgrounds = false;
    bool includeLetterCoords = false;
    bool fillMode = false;      // only letter coordinates go into existing pages
    int fillCount = 0;          // pages still to fill
    int xmlSkip = 0;            // page elements still to pass over before filling

    // Folders this run created (the images folder, page folders), in the order made.
    QStringList createdFolders;

    // How the run asks; each left empty asks with the program's own dialogs.
    // The XML file to read; empty when none was chosen.
    std::function<QString()> chooseFile;
    // Runs the options dialog (its file already set); true for OK.
    std::function<bool(ImportXMLDialog &dialog)> runOptions;
    XmlPrescanQuestions prescanQuestions;
    // The window's save question before the document's content is replaced:
    // 1 saved, -1 not saved, 0 cancelled. Empty: nothing is asked.
    std::function<int()> askSaveChanges;
};

// The whole import: file, options, pre-scan, reading. "" when it was done and
// saved, "-" when the user cancelled, otherwise the error text.
QString importXmlPages(XmlPageImport &state);

// The reading steps, the reader standing inside the document element, its page
// element or on an object's start tag. "" or the error text.
QString importXmlDocumentElement(XmlPageImport &state);
QString importXmlPageElement(XmlPageImport &state);
QString importXmlObjectElement(XmlPageImport &state);

// Reads the search element at whose start tag the reader stands and stores its
// letters and points for the current page. "" or the error text.
QString readXmlSearchElement(XmlPageImport &state);

// pageFolder ("images/pg0007") and pageFolderPath from pageCounter.
void setXmlPageFolders(XmlPageImport &state);

// The picture a picture path of the XML file names, inside the XML file's
// folder: "\" read as "/", the path cleaned, a name in another letter case
// found. Empty for an absolute path, a drive letter, a path that leaves the
// folder (also through a link) and a missing file.
QString xmlPictureSource(const QDir &sourceDir, const QString &rel);

} // namespace zt
