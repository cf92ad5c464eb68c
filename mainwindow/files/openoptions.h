#pragma once

// What the window's opening of a document is told besides the file: the page
// to show first and how quietly to go about it. Callers build the options,
// set by name what differs from the defaults and pass them to
// MainWindow::openFile or MainWindow::replaceDocument.

#include <QString>

namespace zt {

// How the page number of an opening is read.
enum OpenPageMode : int {
    // The document's own start page; the number is not used.
    OpenAtStartPage = 0,
    // The number is the page's place in the page order (any positive mode).
    OpenAtPageOrd = 1,
    // The number is a page id.
    OpenAtPageId = 2,
    // The number is the printed page number (any negative mode).
    OpenAtPrintedNumber = -1,
};

// The page an opening shows first; the options of each opening below start
// with it.
struct OpenPage {
    // Read as pageMode says (an OpenPageMode).
    int page = 0;
    int pageMode = OpenAtStartPage;
    // A page's sync id; when a page has it, it wins over page and pageMode.
    QString pageKey;
};

// MainWindow::openFile: a document file the user or a partner names, with
// every check before the open document is let go.
struct OpenFileOptions : OpenPage {
    // No message is shown: what would need one fails, and the steps after a
    // title was opened (recent title, warnings, update check) are left out.
    bool quiet = false;
    // The warning about running as the system administrator is not shown.
    bool noAdminWarning = false;
};

// MainWindow::replaceDocument: the open document closes and another file
// (or, with no path, an empty document) takes its place without the checks of
// openFile.
struct ReplaceDocumentOptions : OpenPage {
    // The file to open; empty for an empty in-memory document.
    QString path;
    // The folder the document is known by and its home-folder mode (as
    // setCurrentDocumentDir takes them).
    QString folder;
    int homeMode = 0;
    // No message about a document that cannot be written.
    bool quiet = true;
    // The server's notes for the title start afresh and are asked for once
    // the document is open.
    bool withNotes = false;
};

// FileCommands::loadDocument: the file is read into the window.
struct LoadDocumentOptions : OpenPage {
    // The server's notes held for the title are dropped, to come anew.
    bool withNotes = true;
    // The file is opened read-only.
    bool readOnly = false;
};

} // namespace zt
