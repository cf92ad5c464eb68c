#pragma once
// The in-memory picture of one document: the file's path, its documents row and
// one entry per page keyed by page id, with the current and the previous page.
// The open document derives from it and keeps it in step with what it writes; it
// is also filled on its own, read-only, for other documents (from a file, from an
// open connection, or from the paging-state text a first program instance hands
// to a second one). The printed page numbers and the reading order of pages live
// here.

#include "document/records/documentrecords.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zt {

class PageCacheRecord;

class ScrivoFileCache {
public:
    ScrivoFileCache();
    virtual ~ScrivoFileCache();
    ScrivoFileCache(const ScrivoFileCache &) = delete;
    ScrivoFileCache &operator=(const ScrivoFileCache &) = delete;

    // Filling. Each starts over: page entries dropped, current and previous page -1.
    // Opens another document read-only on a connection of its own, removed again
    // before returning; false when the file is missing or the row cannot be read.
    bool initFromFile(const QString &path);
    // True when the documents row was read (the pages are read in any case). Also
    // reads files whose pages have no sync_id column yet.
    bool initFromDatabase(const QSqlDatabase &db);
    // "Y" or "N" (double pages), the start page, a blank, the current page and the
    // ords of the visible master pages, blank-separated. Page ids equal ords then.
    void initFromPagingStateText(const QString &text);
    // The page list a parent process handed over to this one, in the same form.
    void loadHandOverPageList(const QString &text) { initFromPagingStateText(text); }
    QString pagingStateText() const;
    // Reads every page with all cached columns and the letter data; the open
    // document's file has been brought up to date before, so no fallbacks.
    void loadPageCache(const QSqlDatabase &db);
    // loadPageCache keeping each page's previewState (the open document's reload).
    void reloadPageCache(const QSqlDatabase &db = QSqlDatabase::database());
    void clearPageCache();

    // The documents row and the file.
    QString fileName() const { return m_fileName; }
    DocumentRecord document() const { return m_document; }
    bool isDoublePage() const { return m_document.dblPg; }
    bool isTxt2Img() const { return m_document.txt2img; }
    // The style sheet with every no-break space turned into a blank.
    QString titleStyles() const;
    // The linked documents of assoc_zt_file ("documents/..." paths of .zt files)
    // that lie on neither documents folder, relative to the documents folder.
    QStringList missingAssociatedDocuments() const;

    // Pages by id; an id that is not cached gives -1, an empty text or false.
    const QHash<int, PageCacheRecord *> &pageCache() const { return pages; }
    PageCacheRecord *pageRecord(int id);
    const PageCacheRecord *pageRecord(int id) const;
    int actPageId() const { return m_actPageId; }
    int pageCount() const { return pages.size(); }
    int pageOrd(int id) const;
    int actPageOrd() const;
    int previousPageOrd() const;
    int actPageMasterId() const;
    QString pageName(int id) const;
    // Id 0 means the current page.
    QString pageSub(int id) const;
    // The owner, empty when it is exactly "Anonymous"; id 0 means the current page.
    QString pageOwner(int id) const;
    int pageCatId(int id) const;
    bool isExercisePage(int id) const;
    // The current page's scale factor; 1.0 without a current page.
    double actPageScaleFactor() const;
    // The current master page needs a new preview.
    void markActPageChanged();
    // The first page met with that ord; -1 when none.
    int pageIdByOrd(int ord) const;
    // Whether some page names masterId as its master; record gets the first met.
    bool findPageByMaster(int masterId, const PageCacheRecord **record = nullptr) const;

    // Printed page numbers. Single pages: start + ord - 1; double pages: a spread of
    // start + 2 ord - 2 (left) and start + 2 ord - 1 (right).
    QString pageNumberText(int ord) const;
    int firstPageNumber(int ord) const;
    int pageNumber(int ord, bool rightHalf) const;
    // The ord of the position that carries the printed number, and on which half.
    int ordOfPageNumber(int number, bool *rightHalf = nullptr) const;
    // The number text of the page, for a sub-page the master's text, "-" and the
    // sub name (with a blank before the "-" for double pages); empty when unknown.
    QString pageNumberLabel(int id) const;

    // Reading order: negative when id1 comes first, 0 when neither is known.
    int comparePages(int id1, int id2) const;
    // The same for pages whose records (null: not known) were looked up
    // already, as comparePages would look them up.
    int comparePageRecords(const PageCacheRecord *p1, int id1, const PageCacheRecord *p2, int id2) const;
    // Master pages (hidden ones too) by ascending ord, one per ord.
    QList<int> masterPageIdsByOrd() const;
    // Sub-page name to id of the sub-pages of a master.
    QMap<QString, int> subPagesByName(int masterId) const;
    // subPagesByName of every master in one pass over the pages, for lists
    // that name the sub-pages of thousands of masters.
    QHash<int, QMap<QString, int>> subPagesByMaster() const;
    // Every page in reading order: by master ord, then by sub name.
    QList<int> pageIdsInOrder() const;

protected:
    // Page id to owned entry, one per row of pages.
    QHash<int, PageCacheRecord *> pages;
    // Page id to the horizontal and vertical guide lines shown when it was left.
    QHash<int, QPair<QList<double>, QList<double>>> guideLines;
    QString m_fileName;
    DocumentRecord m_document;
    int m_actPageId = -1;
    // The page that was current before.
    int previousPageId = -1;

private:
    // The ord of the page's master, or of the page itself when it is a master
    // page or its master is not cached.
    int masterOrdOf(const PageCacheRecord *page) const;
};

// Reads the documents row with that id; also from files without bgcol1. The
// default record when there is no row.
DocumentRecord readDocumentRecord(const QSqlDatabase &db, int id);

// The printed number text of a page position ("4" or, for double pages, "4, 5").
QString pageNumberTextOf(const DocumentRecord &document, int ord);

// The number text of a page of another document (db given) or, with an invalid
// db, of the open document; empty when the page is unknown.
QString pageNumberTextOfPage(int pageId, const QSqlDatabase &db = QSqlDatabase());

// The cache of the open document, which registers itself here; null while no
// document is open.
ScrivoFileCache *openDocumentCache();
void setOpenDocumentCache(ScrivoFileCache *cache);

} // namespace zt
