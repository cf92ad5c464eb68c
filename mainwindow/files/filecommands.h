#pragma once
// The window's file commands (FileCommands): the start and the end of the
// program with the title index and the close of the open document
// (documents.cpp), opening documents, their
// replacement and what follows an opening (open.cpp), dated backups and
// putting one back (backups.cpp), moving the data store (datastorecommand.cpp), the
// imports and the synchronisation of pages (htmlimport.cpp, xmlimport.cpp,
// pagetransfer.cpp), the word positions of a page (documentcare.cpp), the
// commands held while no document is open (writecommands.cpp), saving
// (save.cpp), printing and page pictures (print.cpp) and the document's
// properties and new documents (fileproperties.cpp). The window keeps one,
// made on first use, and its slots and members of the same names forward here
// (mainwindow/files/slots.cpp); the commands reach the window only through
// FileHost, so its header does not rebuild them.

#include "mainwindow/files/newdocumentchoices.h"
#include "mainwindow/files/openoptions.h"
#include "mainwindow/files/pagepartoptions.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QPainter;
class QPixmap;
class QPrinter;
class QRect;
class QRectF;
class QWidget;

namespace zt {

class FileHost;
class ScrivoFile;
struct DocumentRecord;

class FileCommands {
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(zt::MainWindow)

public:
    explicit FileCommands(std::unique_ptr<FileHost> host);
    ~FileCommands();

    // The start, the title index and the end of the program (documents.cpp;
    // see the window's members of the same names). The start completes once
    // the event loop has delivered 100 queued calls of the window's slot_start.
    void completeStart();
    void showStartPreviewDock();
    void showDocumentIndex(bool startFlag, int waitValue);
    void quitFromTitleIndex();
    void followDialogState(bool restored);
    // Lets go of the open document and of what shows it.
    void dropCurrentDocument();
    int askSaveChanges(bool noCancel, bool showPage);
    bool quitApplication(int mode);
    void releaseResources();

    // Opening documents (open.cpp; see the window's members of the same
    // names): "Otevřít...", a file with every check before the open document
    // is let go, the load into the window, the replacement by another or an
    // empty document, and the steps after a title was opened.
    void openFileFromDialog();
    bool openFile(QString &path, const OpenFileOptions &options = OpenFileOptions(), bool *closedPrevious = nullptr);
    bool loadDocument(const QString &path, const LoadDocumentOptions &options);
    void replaceDocument(const ReplaceDocumentOptions &options = ReplaceDocumentOptions());
    // Completes the open document's style sheet with the body rule when it
    // lacks one, in its author's name, and saves.
    void ensureDocumentBodyStyle();
    // The panels, the page strip, the preview dock and the tools follow the
    // document that has just become the current one.
    void refreshPanelsAfterOpen(ScrivoFile *document);
    void afterDocumentOpened(bool noAdminWarning, bool withNotes);
    // The opened title's version against the server's (key: its place in the
    // store, empty for none), then the notes, the update question and the news.
    void checkOpenedTitleVersion(const QString &key, bool withNotes);
    void afterOpenedTitleVersion(bool updateAvailable, bool withNotes);
    bool openingWorkPending() const;
    // The notice for a document that can only be read.
    void docWriteErrMsg();
    bool openRememberedTitle();
    // Titles asked for by content, relative to the documents folder.
    void openTitle(const QString &opentitle, const QString &pagesyncid, int pgOrdId, int pgMode);
    void openLinkItemTitle(int itemId, const QString &opentitle, const QString &pagesyncid, int pageid);

    // Dated backups (backups.cpp). The backup folder: the media base of the
    // open document + "bak".
    QString backupFolder() const;
    // The dated copy of the open document as last saved, made before it is
    // closed: only when it is no scratch document, was changed and saved since
    // it was opened, and backups are on. The page scene is emptied first.
    void makeDatedBackup();
    // Puts the copy in place of the open document's file and opens that file
    // again (see MainWindow::restoreBackup).
    bool restoreBackup(const QString &backupPath, QWidget *messageParent);
    // After an open: the state an unfinished XML page import left, offered.
    void offerStateBeforeImport(const QString &path);
    // "Automatické zálohy..." and "Zahodit neuložené...".
    void autoBackups();
    void discardUnsavedChanges();

    // "Datové úložiště..." (datastorecommand.cpp).
    void moveDataStore();

    // The word positions of the current page, behind a progress dialog
    // (documentcare.cpp).
    void computeWordPositions();

    // The imports (htmlimport.cpp, xmlimport.cpp, pagetransfer.cpp) and
    // "Synchronizace...".
    void importHtml();
    void importXml();
    void importZt();
    void synchronise();

    // The commands that write into the open document, disabled while there is
    // none (writecommands.cpp): the held ones are given back once one is open.
    QList<QAction *> writeCommands() const;
    void updateWriteCommands();
    // Whether commands are held now (the state probe's "writeCommands").
    bool writeCommandsHeld() const { return !m_heldWriteCommands.isEmpty(); }

    // Saving (save.cpp): the save action and window title follow the unsaved
    // state; the save command, save as, and a new document file.
    void unsavedChangeChanged();
    void updateWindowTitle();
    void save();
    bool saveDocumentAs();
    bool createDocument(const QString &path, DocumentRecord record, const NewDocumentChoices &choices);

    // Printing and page pictures (print.cpp).
    void renderPage(QPainter *painter, const QRect &target, const QRectF &source, int pageId, bool fit);
    QPixmap pagePixmapForScreen(int pageId, bool fit);
    void renderPagePart(QPainter *painter, const QRect &target, int pageId,
                        const PagePartOptions &options = PagePartOptions());
    void printCurrentPage(QPrinter *printer, QPainter *painter);
    void printActPage();
    void print();
    void helpContent();
    void aboutQt();

    // The document's properties and new documents (fileproperties.cpp).
    void fileProperties();
    void newFile();
    bool newDocument();

private:
    // The title's copy in the home folder (made when missing) as the file to
    // open; false, with the message, when it cannot be had.
    bool takeHomeCopy(const QString &titlePath, QString &candidate);

    std::unique_ptr<FileHost> m_host;
    // The file openFile opened, until afterDocumentOpened has run.
    QString m_lastOpenedFile;
    // The document opened read-only whose reason the opening told already (a
    // full disk), so that the general read-only warning does not follow.
    QPointer<ScrivoFile> m_readOnlyToldFor;
    // Whether the last loadDocument found the document open but without a page.
    bool m_loadFoundNoPages = false;
    // The check of an opened title's version while the server answers.
    QPointer<QObject> m_openingTitleCheck;
    // The queued turns of the event loop still to wait before the start completes.
    qint16 m_startCounter = 100;
    // The title index ran the forced exit sequence; the process ends after it.
    bool m_quitFromTitleIndex = false;
    // Full screen when the title index's dialog was minimised.
    bool m_fullScreenBeforeMinimise = false;
    // The write commands updateWriteCommands disabled, to be enabled again.
    QList<QPointer<QAction>> m_heldWriteCommands;
    // The graphics tool bar's insert buttons held the same way.
    QList<QPointer<QWidget>> m_heldWriteButtons;
};

} // namespace zt
