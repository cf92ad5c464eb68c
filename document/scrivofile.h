#pragma once
// The open document: one .zt file on Qt's default SQLite connection together with
// the caches every other part of the program reads. Exactly one is current at a
// time (currentDocument). The file is always inside one open transaction: every
// change goes into it, a save commits it and begins the next at once, a revert
// rolls it back, and closing without saving loses it.
//
// Every change of an existing row passes the owner rule first: a row whose author
// is empty (or, for pages, items, groups and albums, "Anonymous") or the current
// writer (currentCreatedBy) may be changed; others are refused.
//
// Operations that take a connection work on the open document when it is null,
// keeping its change mark, caches and window up to date; with a connection (an
// import, a merge, a template copy) they only run their statements there.
//
// The implementation is split by topic over the scrivofile*.cpp files.

#include "document/records/documentrecords.h"
#include "document/records/fileitem.h"
#include "document/records/itemrowreads.h"
#include "document/records/pagerow.h"
#include "document/records/scrivofilecache.h"
#include "document/content/servernotes.h"
#include "document/content/titlefilesinfo.h"
#include "document/records/webfilesrecord.h"
#include "document/content/wordpositions.h"
#include "document/files/transactionfiles.h"

#include <memory>

#include <QByteArray>
#include <QImage>
#include <QHash>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QPixmap;
class QSqlQuery;
class QTemporaryFile;
class QTimer;

namespace zt {

class UndoLog;
struct DocumentFileCheck;
struct Region;

// One document preference: its value and the login that owns it.
struct PreferenceEntry {
    QString value;
    QString createdBy;
};

class ScrivoFile : public QObject, public ScrivoFileCache {
    Q_OBJECT
public:
    // The placeholder the main window holds while no file is open: no connection,
    // read-only, empty caches, no current page.
    explicit ScrivoFile(QObject *parent = nullptr);
    ScrivoFile(const DocumentRecord &document, QObject *parent);
    // A new document: the file gets the empty layout, the documents row from the
    // record and one page, and is committed.
    ScrivoFile(const QString &path, const DocumentRecord &document, QObject *parent = nullptr);
    // The file is built under a temporary name in the same folder and takes the
    // path only once it is complete, so an interrupted creation leaves no
    // half-made document there.
    //
    // An existing file, brought up to date (unless read-only) and committed. The
    // first page (ord 1) becomes current, -1 when there is none. A file that is
    // missing, is not a document of this program or cannot be opened is reported
    // once and leaves a document without connection and pages; the file is not
    // touched, and neither is the open document's connection. So is a file whose
    // pages fail SQLite's quick check; files too large to check while opening are
    // checked in the background, and the user is told of damage found there.
    ScrivoFile(const QString &path, bool readOnly, QObject *parent = nullptr);
    // The open constructor for callers that keep the document open so far when
    // another cannot be opened: null (the user was told) when it was refused;
    // then backupToOpen names the backup the user chose to open instead, if any.
    static ScrivoFile *openFile(const QString &path, bool readOnly, QObject *parent = nullptr,
                                QString *backupToOpen = nullptr);
    // Closes the connection without committing: the file stays as at the last save.
    ~ScrivoFile() override;

    // Discards the uncommitted work and makes the document a new one with the
    // given properties (one page, the built-in categories) in a new running
    // transaction: the file keeps its saved content until the next save, and a
    // revert brings that content back.
    void reset(const DocumentRecord &document);

    // Re-arms automatic saving after the period preference changed, counted from
    // the last save; saves at once when that period has already passed.
    void restartAutosave();

    // Commits the running transaction and begins the next; re-arms autosave.
    // Before committing it checks what the commit needs (write access to the file
    // and its folder, room on the disk and under the file-size limit) and does not
    // start a commit that would fail. A refused or failed commit is reported with
    // the offer to save a copy elsewhere, keeps the changes and the unsaved mark,
    // and leaves the document inside a transaction; only when SQLite itself threw
    // the transaction away is the loss reported. Writes that failed since the last
    // save are named after the commit. False when nothing was committed.
    bool commit();
    // Writes the document as it stands, unsaved changes included, as a new file
    // (never over the open file itself) and checks the copy. False with the reason.
    bool saveCopyAs(const QString &path, QString *error = nullptr);
    // Writes the pages as the connection sees them, unsaved changes included,
    // into a new file at path: 1 written, 0
    // nothing unsaved to keep (nothing written), -1 failed (the reason in
    // error). It uses the connection and nothing else of the document, so the
    // page script watchdog may call it from its own thread while the thread
    // that owns the document is stuck in a script and keeps off it.
    int writeRescueCopy(const QString &path, QString *error = nullptr) const;
    // Asks where to save such a copy and saves it; whether a copy was written.
    bool offerCopyElsewhere();
    // A statement on the document's connection that changes the file failed: the
    // first failure after a save is shown with the database's error, every one is
    // named by the next save. When SQLite ended the transaction on its own, the
    // loss is reported and a new transaction begun.
    void noteFailedWrite(const QSqlError &error, const QString &statement);
    // The same for a query on whichever open document's connection it ran; a
    // query on any other connection is left alone.
    static void noteFailedWrite(const QSqlQuery &query);
    // What could not be written since the last save, one line per kind.
    QStringList unstoredChanges() const;
    // Runs SQLite's quick check of the file on a connection of its own in a
    // worker thread; damage is reported when it is done. A save interrupts it.
    void checkInBackground();
    bool isCheckingInBackground() const { return m_backgroundCheck != nullptr; }
    // Whether the check waits for the teacher's edits to pause.
    bool isBackgroundCheckWaiting() const;
    // Where the newest backup of a document lies (empty: none), asked when damage
    // is found so that the user may open it instead. Null until backups exist.
    using BackupLookup = QString (*)(const QString &documentPath);
    static void setBackupLookup(BackupLookup lookup);
    // Whether a file the open check refused as no database, or as one without
    // the document's tables, was a document of this program all the same (its
    // backups, its folders, its name): then it is damaged.
    static bool isLostDocument(const QString &path, const DocumentFileCheck &check);
    // The backup the user chose to open instead of this damaged document.
    QString backupChosen;
    // Rolls the running transaction back and begins the next; the caches are read
    // again.
    void revertChanges();
    // Whether closing now would lose work.
    bool hasUnsavedChanges() const;
    // Unsaved work of a user: as above, but rewritten page previews alone
    // (which any save stores on the way) do not count.
    bool hasUnsavedWork() const;
    // Whether the file cannot be written for a reason other than being read-only
    // (typically a lock another process holds). The probe changes nothing.
    bool isWriteBlocked();

    // The open file's connection (invalid for the placeholder).
    QSqlDatabase connection() const { return database; }
    bool isOpen() const { return database.isOpen(); }

    // Owner rule. Each answers whether the change may be made and, when not, tells
    // the user unless silentOwnerChecks is on (items and groups also not on a
    // sub-page, nor after the user chose not to see such warnings again).
    bool checkPageOwner(const QString &owner);
    bool checkPageOwnerById(int pageId);
    bool checkDocumentOwner();
    bool checkItemOwner(int itemId, QSqlDatabase *connection = nullptr);
    bool checkGroupOwner(int groupId, QSqlDatabase *connection = nullptr);
    bool checkAlbumOwner(int albumId, QSqlDatabase *connection = nullptr);
    bool checkImageMapOwner(int imageMapId, QSqlDatabase *connection = nullptr);
    // The refusal warning of items and groups, with its check box.
    void warnForeignChange(const QString &text);
    // Owners of groups and albums; the exact text "Anonymous" reads as empty, and
    // so does a missing row.
    static QString groupCreatedBy(int groupId, QSqlDatabase *connection = nullptr);
    static QString photoAlbumCreatedBy(int albumId, QSqlDatabase *connection = nullptr);

    // The login written into created_by: the override while one is set, else the
    // signed-in login (empty when nobody is signed in).
    QString currentCreatedBy() const;
    void setCreatedByOverride(const QString &login);
    void clearCreatedByOverride();
    bool isCreatedByOverridden() const { return createdByOverride; }

    // Writes rows in another user's name for as long as it lives, then puts the
    // previous override state back, on every path out of the caller.
    class CreatedByOverrideScope {
    public:
        CreatedByOverrideScope(ScrivoFile *document, const QString &login);
        ~CreatedByOverrideScope();
        CreatedByOverrideScope(const CreatedByOverrideScope &) = delete;
        CreatedByOverrideScope &operator=(const CreatedByOverrideScope &) = delete;

    private:
        ScrivoFile *m_document;
        bool m_wasOn;
        QString m_previousLogin;
    };

    // Records an unsaved change; the page given, when it is a master page, gets a
    // new preview. The window hears of the first change after a save or revert.
    void markChanged(int pageId);
    // 0 nothing unsaved, 1 content changed, -1 only page previews stored.
    int unsavedChangeState() const { return unsavedChanges; }

    // Current page and navigation. Every change of the current page (also to the
    // same page) empties the undo history.
    int setActPage(int pageId);
    int setActPageByOrd(int ord);
    int prevPageId(bool skipHidden) const;
    int nextPageId(bool skipHidden) const;
    int gotoPrevPage(bool skipHidden);
    int gotoNeighbourPage(bool skipHidden, bool next = true);

    // Page sizes from the page cache; a page without its own value, or one that is
    // not cached, gives the document's.
    int pageWidth(int pageId) const;
    int actPageWidth() const;
    int actPageHeight() const;
    int actPageViewHeight() const;
    QSize pageSize(int pageId) const;
    // The resource path of the badge of video (category 3) and animation (4)
    // pages; empty for every other page.
    QString pageCategoryIcon(int pageId) const;

    int documentId() const { return m_documentId; }
    void reloadDocumentRecord();
    QSqlError lastDatabaseError() const;
    int undoStep(bool freehandOnly);
    int redoStep();
    int logUndoStatement(const QString &statement);
    void dropFreehandUndoMarker();
    void invalidateUserLayers() { userLayersValid = false; }
    // How many pages were loaded onto a scene in this program run; every load
    // raises it first.
    static int pageLoadCounter() { return s_pageLoadCounter; }
    static int raisePageLoadCounter() { return ++s_pageLoadCounter; }
    // How many rows came into the items table of the open documents in this
    // program run (inserted, or put back by undo or redo): lists that read
    // the table know by it whether rows they never saw may be there.
    static int itemRowArrivals() { return s_itemRowArrivals; }
    static void noteItemRowArrival() { ++s_itemRowArrivals; }

    // Writes the documents row and the first page of a new document from the
    // cached record; the first page becomes current.
    void insertDocument();
    // Makes sure the six built-in page categories exist.
    void ensureDefaultCategories();
    // The page cache read again (previews marks kept); the window forgets pages
    // that are gone.
    void reloadPageCache();

    // Document preferences, served from memory.
    void loadPreferences();
    bool setPreference(const QString &key, const QString &value);
    bool deletePreference(const QString &key);
    QString preference(const QString &key) const;
    bool mayChangePreference(const QString &key) const;
    const QHash<QString, PreferenceEntry> &preferences() const { return m_preferences; }

    // Page rows.
    // Sets the page's scale text ("a:b", optionally "#" and the decimals) and
    // unit after the page owner check; the change mark and the cached page follow
    // only when the row was written.
    void setPageScale(int pageId, const QString &scale, const QString &unit);
    static PageRow pageById(int pageId, QSqlDatabase *connection = nullptr);
    static QList<PageRow> allPages(QSqlDatabase *connection = nullptr);
    static QList<PageRow> subPagesOf(int masterId, QSqlDatabase *connection = nullptr);
    // Adds a sub-page (named "a", "b", ... in order) to the master of the page;
    // the new id or -1.
    int insertSubPage(int pageId, QSqlDatabase *connection = nullptr,
                      const QByteArray &syncId = QByteArray());
    static int maxPageOrd(QSqlDatabase *connection, int documentId);
    static int pageIdAtOrd(int ord, QSqlDatabase *connection = nullptr);
    static QString nextSubPageName(int masterId, QSqlDatabase *connection, int documentId);

    // Page row updates, page order and page references
    // The page owner rule with the owner stored on the connection (the open
    // document's when none).
    bool checkStoredPageOwner(int pageId, QSqlDatabase *connection);
    // Stored sub name and owner; empty for a missing row. The owner spelt exactly
    // "Anonymous" reads as empty.
    static QString storedPageSub(int pageId, QSqlDatabase *connection = nullptr);
    static QString storedPageCreatedBy(int pageId, QSqlDatabase *connection = nullptr);
    // Hiding of a cached master page and showing of a cached page of the open
    // document; anything else runs no statement.
    void hidePage(int pageId);
    void unhidePage(int pageId);
    // Column updates after the page owner check. Without a connection on the open
    // document: the change mark, the cached page and the window follow only when
    // the statement ran (setPageHidden needs the page cached). With a connection
    // only the statement runs there. An empty icon stores NULL.
    void setPageHidden(int pageId, bool hidden, QSqlDatabase *connection = nullptr);
    void setPageGridType(int pageId, int gridType, QSqlDatabase *connection = nullptr);
    void setPageExc(int pageId, bool exc, QSqlDatabase *connection = nullptr);
    void setPageName(int pageId, const QString &name, QSqlDatabase *connection = nullptr);
    void setPageCategory(int pageId, int categoryId, QSqlDatabase *connection = nullptr);
    void setPageIcon(int pageId, const QString &icon, QSqlDatabase *connection = nullptr);
    void setPageScale(int pageId, const QString &scale, const QString &unit, QSqlDatabase *connection);
    void setPageSize(int pageId, int width, int height, int fitHeight, QSqlDatabase *connection = nullptr);
    void setActPageGridType(int gridType);
    void setActPageExc(bool exc);
    // The guide lines of the main scene remembered for the page it leaves, and
    // put back (none when never remembered) for the page it shows.
    void saveGuideLines(int pageId);
    void restoreGuideLines(int pageId);
    // A new master page after the position afterOrd: the later pages move one
    // place on and the page references follow. Its id, or -1 when it could not be
    // stored (then nothing changed). With a connection the documents row id is 1
    // and only the statements run there. An empty sync id gets a new one. A
    // failed statement's text goes into *error when one is given.
    int insertPageAfter(int afterOrd, QSqlDatabase *connection = nullptr,
                        const QByteArray &syncId = QByteArray(), QString *error = nullptr);
    // A new page after (before) the current one, made current; false when it
    // could not be stored.
    bool insertPageAfterActPage();
    bool insertPageBeforeActPage();
    // Gives the page at each old position the new position, and the page
    // references follow. False, with nothing changed, when an old position names
    // no page or several, two positions name one page, or a statement failed.
    bool reorderPages(const QMap<int, int> &ordMap, QSqlDatabase *connection = nullptr);
    // Rewrites the page numbers in jump sources and in the gotoPage and pubTest
    // calls of scripts: with a mapping, a number that is a key takes its value;
    // without, a number above after moves by delta. With tellWindow the window
    // hears of every rewritten row.
    static void renumberPageReferences(const QSqlDatabase &db, int after, int delta,
                                       const QMap<int, int> *mapping, bool tellWindow);

    // Chapters, served from memory.
    void loadChapters();
    int insertChapter(const ChapterRecord &chapter);
    bool deleteChapter(int chapterId);
    bool deleteAllChapters();
    void clearChapterCache();
    const QHash<int, ChapterRecord> &chapterCache() const { return m_chapters; }

    // Documents row, users, item links, questions and answers, chapter queries, image map copy and row lookups
    // Writes of this document's documents row (whatever id a record carries),
    // after the document owner check; the cached row follows before the
    // statement (updateDocument: all but owner and style sheet) or after it.
    void updateDocument(const DocumentRecord &record);
    // True when the store took the write.
    bool updateDocumentStyles(const QString &styles);
    void setDocumentTxt2Img(bool txt2img);
    // Stamps updated_on as given, without owner check; on the open document the
    // cached row is read again afterwards.
    void setDocumentUpdatedOn(const QString &time, QSqlDatabase *connection = nullptr);
    // The preferences that login owns, key to value.
    QMap<QString, QString> preferencesCreatedBy(const QString &login) const;
    // A users row with the login, share flag and second login (password, colour
    // and role empty); 0 when exactly one row went in, -1 otherwise (also for a
    // login that is already there, which leaves no change mark).
    int insertUser(const UserRecord &user, QSqlDatabase *connection = nullptr);
    // Whether the statement ran (also when no such login was there).
    bool deleteUser(const QString &login, QSqlDatabase *connection = nullptr);

    // Links of an item row to an image map ("id" or "id#part"; none for an id
    // below 1), a group and a photo album. No owner check.
    bool setItemImageMapId(int itemId, int imageMapId, int part, QSqlDatabase *connection = nullptr);
    void setItemGroup(int itemId, int groupId, QSqlDatabase *connection = nullptr);
    void setItemAlbum(int itemId, int albumId, QSqlDatabase *connection = nullptr);
    void clearItemAlbum(int itemId);
    // Ids in the order the database gives them; empty when the statement fails.
    static QList<int> itemIdsOfGroup(int groupId, QSqlDatabase *connection = nullptr);
    static QList<int> itemIdsOfAlbum(int albumId, QSqlDatabase *connection = nullptr);
    static QList<int> photoAlbumIds(QSqlDatabase *connection = nullptr);
    static QList<int> itemGroupIds(QSqlDatabase *connection = nullptr);
    // Single columns of an item row as text; empty without a row. The owner
    // "Anonymous" (exactly) reads as empty.
    static QString itemType(int itemId);
    static QString itemCreatedBy(int itemId, QSqlDatabase *connection = nullptr);
    static QString itemName(int itemId);
    static QString itemHref(int itemId);
    static QString itemZoom(int itemId);
    // Question and answer rows; on the open document marked changed before the
    // statement. A question goes together with its answers or not at all.
    // The updates: false when the statement failed (the store reports it).
    bool updateQuestion(int id, const QString &text, int itemId, const QString &chapter,
                        QSqlDatabase *connection = nullptr);
    bool updateAnswer(int id, int ord, const QString &text, int itemId, int right,
                      QSqlDatabase *connection = nullptr);
    bool deleteAnswersOfQuestion(int questionId, QSqlDatabase *connection = nullptr);
    bool deleteAnswer(int id, QSqlDatabase *connection = nullptr);

    // Chapter tree queries, answered from the chapter and page caches. The
    // chapter-of answers are -1 for none (also for a broken tree).
    QList<int> childChapters(int parentId) const;
    QString chapterDesc(int chapterId) const;
    int chapterStartPage(int chapterId) const;
    // 0 for a top-level chapter; -1 when the parent chain is broken.
    int chapterDepth(const ChapterRecord &chapter) const;
    int chapterOfPage(int pageId) const;
    // The same, listed in the panel or not: the chapter a list's filter follows.
    int innermostChapterOfPage(int pageId) const;
    int chapterOfPagePart(int pageId, bool rightPart) const;
    int chapterOfItem(int pageId, int left, const QString &region) const;
    // Where the next chapter of its level (or of an enclosing one) starts;
    // endOrd -1 when the chapter runs to the end of the document.
    void chapterEnd(int chapterId, int &endOrd, bool &endRightPart) const;
    // Negative when a comes first; an ancestor before its descendants; 0 when
    // equal or not both known.
    int compareChapters(int a, int b) const;
    // The chapter label text of the current page; false when none is shown.
    bool currentChapterLabel(QString &text) const;
    void setChapterDesc(int chapterId, const QString &desc);

    // The image maps of one image copied to another, with new sync ids.
    void copyImageMaps(int sourceImageId, int targetImageId);
    // One row as texts (integer columns in decimal); empty without a row.
    static QStringList answerById(int id, QSqlDatabase *connection = nullptr);
    static QStringList questionById(int id, QSqlDatabase *connection = nullptr);
    // letters and coords of the page's first letter row.
    static QStringList letterCoords(int pageId, QSqlDatabase *connection = nullptr);
    // The stored ord of a page, -1 without one (null connection: the open
    // document's file); pageOrd(id) alone reads the page cache.
    using ScrivoFileCache::pageOrd;
    static int pageOrd(int pageId, QSqlDatabase *connection);
    // The id of the row of an audited table that the record stands for: same
    // owner, and the sync id, or without one the same id and creation time; -1
    // when none. The condition is "column=number" terms joined by "and"; any
    // other text is refused (-1).
    static int findRowBySyncId(const AuditItems &record, const QString &table, const QString &condition,
                               QSqlDatabase *connection = nullptr);

    // The users the document may be shared with: neither deactivated nor hidden;
    // with a login filter only that login.
    QList<UserRecord> shareableUsers(const QString &loginFilter = QString(),
                                     QSqlDatabase *connection = nullptr) const;
    // For every other user who owns items here, the item types owned (free-hand
    // drawings left out); built once until invalidateUserLayers.
    QMultiMap<QString, QString> userLayers();

    // One items row with every column the file has; a default record (id -1) when
    // there is none. The condition follows "where" and names its values as
    // placeholders bound from the map.
    static FileItem selectItems(const QString &condition, const QVariantMap &values,
                                QSqlDatabase *connection = nullptr);
    static FileItem selectItemsById(int itemId, QSqlDatabase *connection = nullptr);
    // Where the files of a web or game row are: 1 in the user's home copy of
    // the document folder (always so for a row marked home), 0 in the document's
    // own folder, negative when they are not here (a download may have started).
    // webRow: a web row that is no old video player; oldPlayer: an old video
    // player page; mainScene: the row is shown on the window's page.
    static int prepareWebItemSource(const FileItem &row, bool webRow, bool oldPlayer, bool mainScene);
    // The title's ".files" list kept with the document: read from the copy
    // stored beside the document file on the first call (an invalid record
    // when there is none), replaced when a newer list has been read.
    const TitleFilesInfo &titleFilesInfo();
    void setTitleFilesInfo(const TitleFilesInfo &list);
    // The lowest id carrying the mark on the page (a negative page: the current).
    FileItem selectItemsBySnapMark(int snapMark, int pageId) const;
    FileItem selectItemsByImageMap(int imageMapId) const;
    // The lowest id whose im_id is the image map id, the number bound; a record
    // with id -1 when there is none.
    static FileItem selectItemByImId(int imageMapId, QSqlDatabase *connection = nullptr);
    // Author, times and sync id of one row of an audited table; false for any
    // other table name, a failed statement or a missing row.
    static bool readAudit(AuditItems &record, int rowId, const QString &table,
                          QSqlDatabase *connection = nullptr);

    // Page previews, page icons and page deletion
    // The stored preview picture of the page; null when there is none or its
    // text does not decode.
    static QImage pagePreview(int pageId, QSqlDatabase *connection = nullptr);
    // The pages that have a stored preview row, read without their pictures;
    // false when they could not be read.
    static bool pagePreviewIds(QSet<int> &ids, QSqlDatabase *connection = nullptr);
    // Stores the picture as the page's one preview. On the open document an
    // unchanged document whose stored preview is the same picture writes
    // nothing; a stored preview alone gives the preview-only state (-1).
    void setPagePreview(int pageId, const QImage &picture, QSqlDatabase *connection = nullptr);
    // The page icon as a picture (a null picture removes it), after the page
    // owner check; the cached page takes the picture as already decoded.
    void setPageIcon(int pageId, const QPixmap &picture);
    // Deletes the page with its previews, items, letter rows and its place in
    // the page order; sub-pages after it take the names one letter down and
    // page numbers in jumps and scripts follow. A master page with sub-pages,
    // a published regular page and another user's page are refused. All or
    // nothing: a failing statement rolls the whole delete back. On the open
    // document the undo history is emptied and, when the page was current, the
    // next page becomes current. True when the page row was deleted.
    bool deletePage(int pageId, QSqlDatabase *connection = nullptr);
    bool deleteActPage();

    // The published state for one author: every row of pages, items, groups,
    // image maps, albums and preferences is the author's, free hand is gone,
    // unlocked items and groups cannot be moved, the documents row records the
    // author and the time of publication, users are removed, and the author's
    // quick-launch entries ("qp..." of userpref) and the highest exercise
    // folder number become document preferences. Committed at once.
    void assignContentToUser(const QString &login);
    // Back to the published state: free hand and every item and page that is
    // not the author's are deleted (pages with their previews, items and letter
    // rows, the page order closed up), quietly, and committed at once; the
    // current page is one that exists. False, with nothing deleted, for a
    // document that records no author.
    bool removeForeignContent();
    // Publishes the current page: asks for a new .zt name (never an existing
    // file), saves, takes a checked copy of the saved file, and in the copy
    // gives the page's items to the title's author (the signed-in user when
    // the document records none), unlocked ones immovable; the media of the
    // page's items go beside the copy under the same relative paths. With
    // withLink a link item on the current page opens the copy at this page.
    // Every failure is shown; true only when the copy was made whole.
    bool publishActPage(bool withLink);

    // Maintenance statements; they neither check owners nor mark changes.
    void deletePageScreenItems();
    static void clearDanglingImageMapRefs(QSqlDatabase *connection = nullptr);
    static bool insertPreference(const QString &key, const QString &value, const QString &owner,
                                 QSqlDatabase *connection = nullptr);
    // The tables whose rows carry created_by, created_on, updated_on and sync_id.
    static const QStringList &auditedTables();
    // A file inside an exercise folder (swf/exc...., swf/user_swf/exc....).
    static bool isUserExerciseSource(const QString &path);
    // The highest exercise folder number ("swf/user_swf/exc" + at least four
    // digits) among the sources of flash, web, game and link items; 0 when none
    // (or when the statement fails).
    static int maxExerciseFolderNumber(QSqlDatabase *connection = nullptr);
    // The relative name of a new exercise folder below the media folder's "swf/"
    // ("user_swf/exc0004"): one above that highest number. Leftovers at that place
    // (and its "-V2" and "-ES6" companions) that no item's source uses are
    // removed; a place some item still uses is passed over for the next number.
    // The folder itself is not created. mediaFolder ends in "/". Empty, with
    // nothing removed, when the document could not be read.
    static QString newUserExerciseFolder(const QString &mediaFolder, QSqlDatabase *connection = nullptr);
    // Page categories and shared pictures
    // The name of the category row; empty when there is none.
    static QString categoryName(int id);
    // "Bez kategorie" and the names of the built-in categories 1 to 6: the
    // position in the list is the category id.
    static QStringList categoryNames();
    static QList<int> categoryIds();
    // The picture of a file, read once per path for the whole program (a file
    // that could not be read stays a null picture).
    static QPixmap cachedPixmap(const QString &path);
    // Makes sure the style sheet has a body rule with the program's declarations;
    // whether it changed.
    static bool ensureBodyStyle(QString &styles);

    // A text to bind for a text column: never NULL, the empty text at least.
    static QString textParam(const QString &text);

    // Item inserts
    // Writes the new items row of the item's type on the page and returns its id;
    // -1 when refused (no type, a type no insert takes, a page that is not there),
    // 0 when the statement failed. Without a connection the row goes into the open
    // document: a page it does not know gives way to the current page, and the
    // document is marked changed before the statement. With a connection only the
    // row is written there. An empty sync id gets a new one.
    int insertItem(const FileItem &item, int pageId, QSqlDatabase *connection = nullptr,
                   const QByteArray &syncId = QByteArray());

    // Item sources and the web_files table
    // Checks the source of a web, game or exercise-link row in an exercise folder
    // (swf/exc..., with includeUserExercises also swf/user_swf/exc...) and every
    // file it references, and fills the row's web_files record. True when all are
    // there and valid; otherwise errorText holds the first problem. References
    // may climb to the media folder (and extraDepth levels more); configuration
    // files named by a page may not climb. With omitMissing missing files are
    // left out of the record. The connection only serves the page labels of the
    // messages. mediaDir ends in "/".
    static bool checkItemSources(QString &errorText, WebFilesRecord &record, const FileItem &row,
                                 const QString &mediaDir, QSqlDatabase *connection, bool includeUserExercises,
                                 bool omitMissing, int extraDepth);
    // Rebuilds the web_files table from every row of the open document. The open
    // work is committed first; the table is written in a savepoint and committed
    // only as a whole. False, with the reason shown, when a row fails its check or
    // the table cannot be written.
    bool buildWebFilesTable();

    // Item column reads and updates
    // The text item's HTML with every word in a positioned span, laid out for the
    // width under the document's style sheet (WordPositions); empty for MathML.
    // Every text is laid out in the one off-screen page this document keeps.
    QString htmlWithWordPositions(int width, const QString &html) const;
    // Reads of single columns; a missing row (or a failed statement) gives the
    // value of an item without a row: empty texts, false flags (visible true),
    // angle 0.
    static QString itemRegion(int itemId);
    static QString itemLockedBy(int itemId, QSqlDatabase *connection = nullptr);
    static QString itemScript(int itemId);
    // The document's script library: src of the script item named "include" with
    // the lowest id; empty when there is none.
    static QString includeScriptSource();
    static bool itemDeactivated(int itemId);
    static bool itemIgnoreMove(int itemId);
    static bool itemVisible(int itemId);
    static int itemAngle(int itemId);
    static bool itemHome(int itemId, QSqlDatabase *connection = nullptr);
    // Whether the name is a column of the items table; every statement built from
    // column names takes them only from that fixed list.
    static bool isItemColumn(const QString &name);

    // Writes of single columns or small groups of them. Each runs the item owner
    // check first and writes nothing, marks nothing and tells nobody when it
    // refuses. Without a connection they work on the open document, mark it
    // changed and tell the window where the column is shown; with one they only
    // write there. A path they normalise (backslashes to forward slashes) is
    // normalised in the caller's text too.
    // True when the store took the write.
    bool setItemName(int itemId, const QString &name);
    // True when the store took the write (owner check passed, statement ran).
    bool setItemScript(int itemId, const QString &script, QSqlDatabase *connection = nullptr);
    void setItemHref(int itemId, const QString &href);
    // Stamps updated_on; false when refused or when the statement failed.
    bool touchItem(int itemId, QSqlDatabase *connection = nullptr);
    void setItemDeactivated(int itemId, bool deactivated);
    void setItemIgnoreMove(int itemId, bool ignoreMove);
    // False when refused (the store told the user) or when the statement failed.
    bool setItemSnap(int itemId, int snapMark, int snapTarget, const QString &snapAccept,
                     const QString &snapRevoke);
    void setItemSnapRules(int itemId, const QString &snapAccept, const QString &snapRevoke,
                          QSqlDatabase *connection = nullptr);
    void lockItem(int itemId);
    void unlockItem(int itemId);
    // Movement limits of the record's row; a limit at its no-limit value is NULL.
    void setItemLimits(const FileItem &item);
    // The image maps of one image item pass to another; both must be writable.
    void moveImageMaps(int fromItemId, int toItemId);

    void setItemPos(int itemId, int left, int top);
    // Whether the row was written (false after a refused owner check or a failed write).
    bool setItemRegion(int itemId, const QString &region);
    void setItemSourceAndSize(int itemId, bool home, QString &source, const QString &src2,
                              int width, int height, QSqlDatabase *connection = nullptr);
    void clearItemSrc2(int itemId);
    // True when the statement ran.
    bool setItemSourceAndHighres(int itemId, bool home, QString &source, QString &highresImg,
                                 QSqlDatabase *connection = nullptr);
    // The preview picture without the owner check (the document's own preview
    // writes); true when the statement ran.
    bool writeItemPrevImg(int itemId, bool home, const QString &prevImg,
                          QSqlDatabase *connection = nullptr);
    // The same after the owner check, the path normalised.
    bool setItemPrevImg(int itemId, bool home, QString &prevImg, QSqlDatabase *connection = nullptr);
    void setItemHighres(int itemId, bool home, QString &highresImg, QSqlDatabase *connection = nullptr);
    // True when the store took the write.
    bool setItemLayer(int itemId, int layer);
    void setItemExposeLayer(int itemId, int layer);
    void setItemBrushColor(int itemId, const QString &color);
    void setItemPenColor(int itemId, const QString &color);
    void setItemPenWidth(int itemId, int width);
    void setItemPenStyle(int itemId, int style);
    void setItemAngle(int itemId, int angle, QSqlDatabase *connection = nullptr);
    void setItemZoom(int itemId, const QString &zoom);
    // True when the store took the write.
    bool setItemHidden(int itemId, bool visible);
    void setItemMeasure(int itemId, bool measure);
    void setItemKeepAspectRatio(int itemId, bool keep);
    void setItemProp(int itemId, const QString &prop, QSqlDatabase *connection = nullptr);
    // Rectangle and size; a text item whose width changes gets word positions for
    // the new width (when it had any). True when the statement ran.
    bool setItemGeometry(int itemId, int left, int top, int width, int height);
    bool setItemSize(int itemId, int width, int height);
    // Source and home flag; a text item gets word positions of the new source at
    // its stored width. True when the statement ran.
    bool setItemSource(int itemId, bool home, QString &source, QSqlDatabase *connection = nullptr);

    // The whole record back into its row (all but id, pg_id and the audit
    // columns); on the open document the window hears of every shown aspect.
    // True when the store took the write (owner check passed, statement ran).
    bool updateItem(const FileItem &item, QSqlDatabase *connection = nullptr);

    // Item groups, photo albums, item conversions, letter coordinates and pasting
    // Single columns of a group or album row; a missing row gives empty texts,
    // layer 0, flags off and a visible group.
    static QString groupName(int groupId, QSqlDatabase *connection = nullptr);
    static QString groupScript(int groupId, QSqlDatabase *connection = nullptr);
    static int groupLayer(int groupId, QSqlDatabase *connection = nullptr);
    static bool groupIgnoreMove(int groupId, QSqlDatabase *connection = nullptr);
    static bool groupVisible(int groupId, QSqlDatabase *connection = nullptr);
    static bool groupLocked(int groupId, QSqlDatabase *connection = nullptr);
    static bool groupDeactivated(int groupId, QSqlDatabase *connection = nullptr);
    static QString photoAlbumName(int albumId, QSqlDatabase *connection = nullptr);
    // Writes of a group or album row after its owner check (the group writes
    // answer whether the row was written); on the open document
    // the document is marked changed before the statement.
    bool setGroupName(int groupId, const QString &name, QSqlDatabase *connection = nullptr);
    // True when the store took the write.
    bool setGroupScript(int groupId, const QString &script, QSqlDatabase *connection = nullptr);
    void setGroupIgnoreMove(int groupId, bool ignoreMove, QSqlDatabase *connection = nullptr);
    bool setGroupLocked(int groupId, bool locked, QSqlDatabase *connection = nullptr);
    bool setGroupDeactivated(int groupId, bool deactivated, QSqlDatabase *connection = nullptr);
    // Visibility and layer of a group; on the open document the page of its
    // first member is marked changed (the document when it has none).
    bool setGroupHidden(int groupId, bool visible, QSqlDatabase *connection = nullptr);
    bool setGroupLayer(int groupId, int layer, QSqlDatabase *connection = nullptr);
    // The window hears the new name when it was stored.
    void setPhotoAlbumName(int albumId, const QString &name, QSqlDatabase *connection = nullptr);
    // The album's items leave it, then the album row goes; all or nothing. False
    // when refused or when a statement failed.
    bool deletePhotoAlbum(int albumId, QSqlDatabase *connection = nullptr);
    // A new group or album row with the listed items as its members (an empty
    // list still makes the row); its id, or 0 when nothing could be stored (then
    // no item changed). An empty sync id gets a new one.
    int createGroup(const QList<int> &itemIds, int layer, bool deactivated, bool ignoreMove,
                    const QString &name, const QString &script, QSqlDatabase *connection = nullptr,
                    const QByteArray &syncId = QByteArray());
    int createPhotoAlbum(const QList<int> &itemIds, const QString &name, QSqlDatabase *connection = nullptr,
                         const QByteArray &syncId = QByteArray());
    // Conversions of an item row of the open document into another type, the
    // same picture file taking another role: a text shown as a picture becomes
    // an image; an image becomes a text showing it, a script item with it as its
    // icon, or a picture strip. False when refused, when the row is not of the
    // expected type or lacks its picture, or when the statement failed.
    bool textToImage(int itemId);
    bool imageToText(int itemId);
    bool imageToScript(int itemId);
    bool imageToTimeline(int itemId);
    // The recognised text of a page with one "x,y" position per non-blank letter;
    // replaces the page's earlier row. The new row id, or -1 for a page the open
    // document does not know or a failed write (the earlier row is kept then).
    int setLetterCoords(const QString &letters, const QString &coords, int pageId,
                        QSqlDatabase *connection = nullptr);
    void clearLetterCoords(QSqlDatabase *connection = nullptr);
    // Inserts copies of the items named in the clipboard text of the copy command
    // (this document's file name, then "id:type" lines) on the current page,
    // moved by offset; items of one group go into one new group. The id of the
    // first copy, or -1 when nothing was inserted (all or nothing).
    int pasteItems(const QString &text, int offset);
    // The copy command's clipboard text naming every item row of the current
    // page (this document's file name, then "id:type" lines by id); empty when
    // the page holds none.
    QString actPageItemsText() const;

    // Item and question search, audit lists, the video of old player pages
    // The items matching every filter given: an id or page below 0 and an empty
    // type or pattern match anything; the name and source patterns are LIKE
    // patterns with the caller's wildcards. In the order the file gives them;
    // files of older layouts answer with the fields they have.
    static QList<FileItem> findItems(int itemId, int pageId, const QString &type, const QString &nameLike,
                                     const QString &srcLike, QSqlDatabase *connection = nullptr);
    // The items of any of the types given (none given: of every type), of one
    // page unless the page is below 0, in the order the file gives them.
    static QList<FileItem> findItemsOfTypes(const QStringList &types, int pageId,
                                            QSqlDatabase *connection = nullptr);
    // The same rows with only the columns the content lists show: id, page,
    // type, left, top, src, prev_img, name, hidden, created_by, home, album_id,
    // region and highres_img; the other fields keep their defaults. With
    // iconPicturesOnly, of the pictures only those shown as icons (prev_img
    // "Y") or in an album.
    static QList<FileItem> findListedItems(const QStringList &types, int pageId, bool iconPicturesOnly = false,
                                           QSqlDatabase *connection = nullptr);
    // The record of the current row of a statement over the item column list of
    // selectItems, with however many of the later columns it names.
    static FileItem itemFromSelectedRow(const QSqlQuery &query);
    // Questions whose text is LIKE the pattern (empty: all): id, text, item id,
    // chapter, created_by, created_on, updated_on.
    static QList<QStringList> findQuestions(const QString &textLike, QSqlDatabase *connection = nullptr);
    // The answers of a question, optionally with a LIKE pattern on their text: id,
    // question id, ord, text, item id, right, created_by, created_on, updated_on.
    static QList<QStringList> answersOfQuestion(int questionId, const QString &textLike,
                                                QSqlDatabase *connection = nullptr);
    // The audit columns of every question (every answer with its question id),
    // read on the caller's query; false when the statement failed.
    static bool questionAuditRows(QSqlQuery &query, QList<AuditItems> &rows);
    static bool answerAuditRows(QSqlQuery &query, QList<QPair<AuditItems, int>> &rows);
    // The audit columns of every row of one of the audited tables, by id; false
    // for any other table name and for a failed statement.
    static bool auditRowsOfTable(const QString &table, QList<AuditItems> &rows,
                                 QSqlDatabase *connection = nullptr);
    // The video an old player page plays: the page (path, relative to the media
    // folder or its home copy; "\" in it become "/" in the caller's text too)
    // names it in its "source=" parameter. The result is the video's path
    // relative to the media folder, or online its address on the document server,
    // in WebM form when the server offers it so.
    static QString videoSourceOfPlayerPage(bool home, QString &path, bool online);

    // Image map rows and storage
    // The image maps of an image as region records, in the order stored (empty
    // when the statement fails).
    // While a PageImageMaps of the page is alive, the maps of its items come
    // from what it read.
    static QList<Region> imageMapsOfImage(int imageId, QSqlDatabase *connection = nullptr);
    // The image maps of every item of the page by image id, each list as
    // imageMapsOfImage gives it; images without maps are left out. False (and
    // nothing) when the statement failed.
    static bool imageMapsOfPage(int pageId, QHash<int, QList<Region>> &maps, QSqlDatabase *connection = nullptr);
    // The region (exactly one id) written into its row after the image map owner
    // check; false when refused or when the statement failed.
    bool updateImageMap(const Region &region, QSqlDatabase *connection = nullptr);
    // Unlinks the items that point at the map and deletes its row, after the
    // owner check.
    bool deleteImageMap(int imageMapId, QSqlDatabase *connection = nullptr);
    // Every map of the image with the items' links to them, on the query's
    // connection; no owner check, no change mark.
    static void deleteImageMapsOfImage(QSqlQuery &query, int imageId);
    // Stores the edited regions of the image: each keeps or takes a stored row,
    // new ones get new rows, rows no region keeps go, and the im_id links of items
    // follow. Regions may take maps over from the other images. All or nothing.
    // One map id per region in region order; on failure an empty list, or [0]
    // when there are no regions. linkState is the caller's flag for the clearing
    // of dangling links on its connection.
    QList<int> saveImageMaps(int imageId, const QList<int> &otherImageIds, const QList<Region> &regions,
                             QSqlDatabase *connection = nullptr, signed char *linkState = nullptr);
    QList<int> saveImageMaps(int imageId, const QList<Region> &regions);
    // Image map, question and answer rows: the new row's id, or -1.
    // An image map row after the item owner check of its image; dangling links of
    // items are cleared before the first new map of a transaction (with a
    // connection, by the caller's flag).
    int insertImageMapRegion(int imageId, const Region &row, QSqlDatabase *connection = nullptr,
                             signed char *linkState = nullptr, const QByteArray &syncId = QByteArray());
    int insertQuestion(const QString &text, int itemId, const QString &chapter,
                       QSqlDatabase *connection = nullptr, const QByteArray &syncId = QByteArray());
    int insertAnswer(int questionId, int order, const QString &text, int itemId, int right,
                     QSqlDatabase *connection = nullptr, const QByteArray &syncId = QByteArray());

    // Deletes of items and groups with their dependents
    // After the item owner check: deleteItemRow.
    bool deleteItem(int itemId, QSqlDatabase *connection = nullptr);
    // Deletes the row with its image maps (all or nothing), takes it out of the
    // actions of other maps and unlinks questions and answers. On the open
    // document the page is marked changed and the window told; a page of 0 or an
    // empty type are read from the row.
    bool deleteItemRow(int itemId, QSqlDatabase *connection = nullptr, int pageId = 0,
                       const QString &type = QString());
    // After the group owner check: its items leave it, its row goes and maps stop
    // targeting it.
    bool deleteGroup(int groupId, QSqlDatabase *connection = nullptr);
    static bool deleteGroupRows(QList<int> &imageIds, QSqlQuery &query, int groupId);
    // The items of the page that belong to the current writer or to nobody;
    // false when any of them could not be deleted (all are tried).
    bool deleteOwnItemsOfPage(int pageId);
    // Takes the id out of the action lists of every image map (as an item target,
    // or as a group target in group mode) and collects the images whose maps
    // changed.
    static void removeImageMapActionRefs(QList<int> &imageIds, QSqlQuery &query, int id, bool groupMode);

    // State read and set by other parts of the program.
    bool readOnly = false;
    // Owner checks refuse without any message while set (imports, merges).
    bool silentOwnerChecks = false;
    // Clearing of dangling image-map links: 0 not yet, negative done in the
    // running transaction, 1 done and committed.
    signed char imageMapLinksState = 0;
    // Set by the window when it found an update of the open title.
    quint8 titleUpdateState = 0;
    // Some save of this object committed content changes.
    bool modifiedSinceOpen = false;
    // This object made the file, as a new document.
    bool createdHere = false;
    // A new document of this object that holds nothing since it was made
    // but page thumbnails: its empty pages are no work of anyone's.
    bool onlyThumbnailsSinceCreated() const
    {
        return createdHere && !modifiedSinceOpen && unsavedChanges < 0 && !hasUnsavedWork();
    }
    // Set by every change of the page set; cleared when the page cache is read.
    quint8 pageListChanged = 0;
    // Milliseconds since the epoch of the last commit; 0 before the first.
    qint64 lastSaveTime = 0;
    // The pending single-shot autosave timer, or null.
    const QTimer *pendingAutosave() const { return autosaveTimer; }

    // Page showing
    // The page the main scene shows (0: none yet).
    int displayedPageId = 0;
    // The page's event script items, filled while its items are built: the
    // first script item of each name takes its slot.
    enum PageEvent { OnPageLoad, OnPageReload, OnDrag, OnDrop, PageEventCount };
    QPointer<QObject> pageEventScripts[PageEventCount];

    // Detail windows
    // Where detail windows stood while this document is open; never written to
    // the file, gone with the document. Item windows by the ids they show
    // (searched from the end), group windows by group id (saveGeometry bytes).
    struct DetailGeometry {
        QList<int> itemIds;
        QByteArray geometry;
    };
    QList<DetailGeometry> detailGeometries;
    QHash<int, QByteArray> groupDetailGeometries;
    // Drops the remembered item-window places that hold the item.
    void dropDetailGeometriesOf(int itemId);

    // How many items of each of the types the page holds, read from this
    // document's file; the types it lacks are left out.
    QHash<QString, int> itemCountsOnPage(int pageId, const QStringList &types) const;

    // Server notes
    // The notes the web service delivered for this title; never written to the
    // file, gone with the document.
    RecordTables recordTables;

    // Pictures written for rows of the running transaction and the files they
    // replace: removed when the transaction is thrown away, or at its commit.
    TransactionFiles transactionFiles;

public slots:
    // Lets the page scene and its free-hand layers hand over their pending work,
    // then commits. Also the target of the autosave timer.
    bool save();

private:
    // Gives the item record the stored columns of the open document's rows.
    class RowReads : public ItemRowReads {
    public:
        explicit RowReads(ScrivoFile *document) : m_document(document) {}
        StoredItemFields storedItemFields(int id) override;

    private:
        ScrivoFile *m_document;
    };
    friend class RowReads;
    friend void setCurrentDocument(ScrivoFile *document);

    // The largest autosave period whose milliseconds fit the timer's signed 32-bit
    // interval.
    static constexpr int maxAutosaveMinutes = 35791;

    bool openConnection(const QString &path, bool readOnlyFile,
                        const QString &name = QLatin1String(QSqlDatabase::defaultConnection));
    // A file that cannot be written keeps an older layout that the store's
    // statements do not read: the connection moves to a private copy brought
    // up to date, which refuses every write as the file itself would. False
    // when no such copy could be made (the connection is then closed).
    bool openUpgradedCopy(const QString &path);
    // Builds a new document at the temporary path on a connection of its own.
    bool buildNewFile(const QString &temporary, QString *error);
    // Durability, the commit guard and the rollback watch on a fresh connection.
    void prepareConnection();
    // The connection's SQLite handle (null when none).
    void *sqliteHandle() const;
    // SQLite's message of the connection's last error.
    QString connectionMessage() const;
    // SQLite ended the running transaction on its own.
    bool transactionLost() const;
    // The transaction has written something to the file's pages.
    bool holdsWrites() const;
    // Begins a new transaction after SQLite threw the last one away and tells the
    // user what was lost.
    void recoverLostTransaction(const QString &reason);
    // Why the commit could not complete now; empty when nothing stands in its way.
    QString commitObstacle() const;
    // Takes on the disk, before the commit writes anything, the room it will
    // write into: the journal held in memory and the file's growth. A disk that
    // fills while the commit writes then cannot fail it. Empty when the room is
    // taken (or the file system takes none ahead), else why the save must wait.
    QString reserveCommitRoom() const;
    // The page size and the page count of the file as the transaction sees it.
    void transactionPages(qint64 &pageSize, qint64 &pageCount) const;
    // The refusal or failure of a commit that kept the work, with the offer to
    // save a copy elsewhere.
    void reportKeptWork(const QString &reason);
    void reportUnstoredAfterSave();
    // Writes the pictures edited in the window into the items' files (before the
    // commit, so that new paths go into it). False when one could not be
    // written: it stays pending and the save names it.
    bool writePictureEdits();
    // Damage found at open (the document stays closed) or in the background.
    void reportDamage(const QString &reason, bool opened);
    void backgroundCheckDone();
    void stopBackgroundCheck();
    // Takes the connection out of the list that failed queries are matched to.
    void forgetConnection();
    static int commitGuard(void *document);
    void dropAutosaveTimer();
    void armAutosave(qint64 interval);
    // A full period from now, when the period preference is in range.
    void armAutosaveForPeriod();
    void notifyUnsavedChangeChanged();
    // The bookkeeping after the running transaction was thrown away.
    void afterDiscard();
    bool reportFailedCommit();
    QSqlDatabase connectionFor(QSqlDatabase *connection) const;
    // Rows changed on the connection since it opened.
    qint64 totalChanges() const;
    static QSqlDatabase defaultConnectionOr(QSqlDatabase *connection);

    // Image map rows and deletes
    // The insert of one image_maps row; the new id or -1.
    static int writeImageMapRow(const QSqlDatabase &db, int imageId, const Region &region,
                                const QString &createdBy, const QByteArray &syncId);

    // Item inserts: one row writer per item type, reached only through insertItem
    // with the page checked. Each marks the open document changed first when no
    // connection is given, runs one statement and returns the new id (0 on failure).
    int insertImageRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertGifImageRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertTextItem(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertNoteRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertFlashRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertPointRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertLineRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertRectRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertSvgOrQrRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertEllipseRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertAudioRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertVideoRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertExtAppRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertJumpRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertScriptRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertLinkRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertAlbumRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertZTRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertWebRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertFreeHandRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertMathMLRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertModel3DRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertTimelineRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertOcrRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertPolyRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertArcRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertTextFieldRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertSingleChoiceRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    int insertGameRow(const FileItem &item, int pageId, QSqlDatabase *connection, const QByteArray &syncId);
    // The values of one new row by column, and the common steps of the row
    // writers: the change mark without a connection, then the statement of the
    // row's columns on the chosen connection.
    class ItemInsertRow;
    int runItemInsert(const ItemInsertRow &row, int pageId, QSqlDatabase *connection);

    QHash<int, ChapterRecord> m_chapters;
    bool createdByOverride = false;
    QString createdByOverrideLogin;
    QHash<QString, PreferenceEntry> m_preferences;
    QSqlDatabase database;
    UndoLog *undoLog = nullptr;
    int unsavedChanges = 0;
    int m_documentId = -1;
    QMultiMap<QString, QString> m_userLayers;
    bool userLayersValid = false;
    QTimer *autosaveTimer = nullptr;
    // totalChanges when the running transaction began.
    qint64 changesAtTransactionStart = -2;
    RowReads m_rowReads{this};
    // The commit guard lets a transaction reach the file only while set: in
    // commit, and around the schema statements that commit one by one.
    bool m_commitAllowed = false;
    // What failed to be written since the last save, and whether the user has
    // heard of a failure already.
    QStringList m_unstored;
    bool m_failureShown = false;
    // The file as SQLite names it, whose journal is held in memory until the commit.
    QString m_journalPath;
    // The upgraded copy an older read-only file is read through; removed with
    // the document.
    std::unique_ptr<QTemporaryFile> m_layoutCopy;
    class BackgroundCheck;
    BackgroundCheck *m_backgroundCheck = nullptr;

    // The off-screen page that lays out word positions, made on the first text
    // and kept for every later one (see htmlWithWordPositions).
    mutable WordPositions m_wordPositions;

    TitleFilesInfo m_titleFilesInfo;
    bool m_titleFilesInfoRead = false;

    static int s_pageLoadCounter;
    static int s_itemRowArrivals;
};

// The program-wide open document; null while none is set. Setting it also makes
// it the open document of the cache and item-record lookups.
ScrivoFile *currentDocument();
void setCurrentDocument(ScrivoFile *document);

// Runs a statement that changes the file. A failure on an open document's
// connection is noted there (ScrivoFile::noteFailedWrite); the result is exec's.
bool execDocumentWrite(QSqlQuery &query);
bool execDocumentWrite(QSqlQuery &query, const QString &statement);

// The query's last error is SQLite's read-only error.
bool isReadOnlyError(const QSqlQuery &query);

} // namespace zt
