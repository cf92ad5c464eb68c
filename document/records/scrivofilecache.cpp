/*
 * Keeps a document's page list and paging settings in memory and answers questions about page
 * order, numbering and lookup from there. The records sit in a hash from page id to record that
 * owns them; it is filled from the full page tables, from the few paging columns, or from a short
 * state text, and each fill first frees the old records. Record pointers handed out are therefore
 * good only until the next fill or clear. Numbering and ordering combine these records with the
 * start page and the double-page flag, which the full page load leaves alone.
 */
#include "document/records/scrivofilecache.h"

#include "config/debuglog.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "common/paths/documentpaths.h"
#include "common/files/pathtests.h"
#include "common/files/safefilename.h"
#include "document/records/pagecacherecord.h"
#include "document/database/sqliterows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace zt {

namespace {

// A connection name of its own keeps the reading of another file from replacing the program's
// default connection.
const char scrivofilecacheConnection[] = "initScrivoFileCache";

// Not owned here: setOpenDocumentCache stores the pointer and nothing in this file deletes it.
ScrivoFileCache *scrivofilecacheOpen = nullptr;

// Flags are set only when the stored value is the integer 1.
bool scrivofilecacheFlag(const QVariant &v)
{
    return v.toInt() == 1;
}

// The sync_id text as bytes, one byte per character.
QByteArray scrivofilecacheBytes(const QVariant &v)
{
    return v.toString().toLatin1();
}

// The values of a pages or letter_coords row through Qt's driver.
struct ScrivofilecacheDriverRow {
    // A reference to the running query, so the values are those of the row it stands on now, and
    // the wrapper must not outlive it.
    const QSqlQuery &q;
    int toInt(int i) const { return q.value(i).toInt(); }
    bool flag(int i) const { return scrivofilecacheFlag(q.value(i)); }
    QString text(int i) const { return q.value(i).toString(); }
    QByteArray bytes(int i) const { return scrivofilecacheBytes(q.value(i)); }
};

// The same values straight from SQLite's statement.
struct ScrivofilecacheNativeRow {
    const SqliteStatement &q;
    int toInt(int i) const { return q.toInt(i); }
    bool flag(int i) const { return q.toInt(i) == 1; }
    QString text(int i) const { return q.text(i); }
    QByteArray bytes(int i) const { return q.latin1(i); }
};

// The indexes are the column positions of pagesStatement in loadPageCache, so a change to that
// column list has to be made here too. The icon (14) is selected after the sizes but passed before
// scale and unit (9 and 10), as the record's constructor is called in a different order.
template <typename Row>
void scrivofilecacheAddPage(QHash<int, PageCacheRecord *> &pages, const Row &q)
{
    auto *page = new PageCacheRecord(q.toInt(1), q.toInt(2), q.flag(3), q.text(4), q.text(5), q.toInt(6),
                                     q.toInt(7), q.flag(8), q.text(14), q.text(9), q.text(10), q.toInt(11),
                                     q.toInt(12), q.toInt(13), q.text(15), q.bytes(16));
    const int id = q.toInt(0);
    // Frees a record already held under this id, since insert would overwrite the pointer and leak
    // it. For a new id value() gives null, and deleting null does nothing.
    delete pages.value(id);
    pages.insert(id, page);
}

// Adds the letter texts to a page that is already loaded, so the pages must be read first; letters
// of an unknown page id are dropped.
template <typename Row>
void scrivofilecacheAddLetters(const QHash<int, PageCacheRecord *> &pages, const Row &letters)
{
    PageCacheRecord *page = pages.value(letters.toInt(0));
    if (!page)
        return;
    page->coords = letters.text(2);
    page->letters = letters.text(1);
    // Derived from letters, so the two have to be set together.
    page->lettersFolded = safeFileName(page->letters).toLower();
}

QString scrivofilecacheProgramTrace()
{
    return QLatin1String(" applicationDirPath()=") + programFolder()
        + QLatin1String(" applicationFilePath()=") + QCoreApplication::applicationFilePath();
}

} // namespace

ScrivoFileCache::ScrivoFileCache() = default;

ScrivoFileCache::~ScrivoFileCache()
{
    clearPageCache();
}

// Reads the paging data of a document file over a temporary read-only connection. When the file is
// missing or does not open, the result is false and the page records and document values stay as
// they were, although the current and previous page are already reset and the file name is taken
// over.
bool ScrivoFileCache::initFromFile(const QString &path)
{
    m_actPageId = -1;
    previousPageId = -1;
    const QString name = QLatin1String(scrivofilecacheConnection);
    if (!QFileInfo::exists(path)) {
        debugLog(QStringLiteral("initScrivoFileCache(%1) !exists()").arg(path)
                 + scrivofilecacheProgramTrace() + QLatin1String(" absoluteFilePath()=")
                 + QFileInfo(path).absoluteFilePath());
        m_fileName = path;
        return false;
    }
    bool result = false;
    {
        // The block destroys the connection object before removeDatabase is called; Qt warns about
        // a connection still in use when a copy of it is alive at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_ENABLE_SHARED_CACHE"));
        if (db.open()) {
            result = initFromDatabase(db);
            db.close();
        } else {
            debugLog(QStringLiteral("initScrivoFileCache(%1) !db.open()").arg(path)
                     + scrivofilecacheProgramTrace() + QLatin1String(" absoluteFilePath()=")
                     + QFileInfo(path).absoluteFilePath());
        }
    }
    QSqlDatabase::removeDatabase(name);
    // Set after the reading, because initFromDatabase clears the file name.
    m_fileName = path;
    return result;
}

// Fills the cache with what paging needs: the two paging settings of document 1 and a reduced
// record per page. The result tells whether the document row was read; an empty page list is
// logged but does not make it false.
bool ScrivoFileCache::initFromDatabase(const QSqlDatabase &db)
{
    m_actPageId = -1;
    previousPageId = -1;
    m_fileName.clear();
    const QString trace = scrivofilecacheProgramTrace() + QLatin1String(" databaseName()=")
        + db.databaseName();

    bool rowRead = false;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select dbl_pg, start_page from documents where id = :id;"));
        q.bindValue(QStringLiteral(":id"), 1);
        if (!q.exec()) {
            debugLog(QStringLiteral("initScrivoFileCacheFromDB(%1) !q.exec()").arg(m_fileName) + trace);
        } else if (!q.next()) {
            debugLog(QStringLiteral("initScrivoFileCacheFromDB(%1) !q.next()").arg(m_fileName) + trace);
        } else {
            m_document.dblPg = scrivofilecacheFlag(q.value(0));
            m_document.startPage = q.value(1).toInt();
            rowRead = true;
        }
    }

    clearPageCache();
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // A file whose pages table has no sync_id column fails this statement and is read with the
        // shorter one below; its records then get an empty sync id.
        bool withSyncId = q.exec(
            QStringLiteral("select id, ord, master_id, hidden, sub, created_by, sync_id from pages"));
        if (!withSyncId)
            q.exec(QStringLiteral("select id, ord, master_id, hidden, sub, created_by from pages"));
        // isActive is false when both statements failed, which leaves the page list empty.
        while (q.isActive() && q.next()) {
            // Name, category, grid, scale, unit, sizes and icon are not selected here and get
            // empty or zero values, so pageName, for one, returns an empty text after this kind of
            // fill.
            auto *page = new PageCacheRecord(
                q.value(1).toInt(), q.value(2).toInt(), scrivofilecacheFlag(q.value(3)),
                q.value(4).toString(), QString(), 0, 0, false, QString(), QString(), QString(), 0, 0,
                0, q.value(5).toString(),
                withSyncId ? scrivofilecacheBytes(q.value(6)) : QByteArray());
            const int id = q.value(0).toInt();
            delete pages.value(id);
            pages.insert(id, page);
        }
    }
    if (pages.isEmpty())
        debugLog(QStringLiteral("initScrivoFileCacheFromDB(%1) pagesCache.count()==0").arg(m_fileName)
                 + trace);
    return rowRead;
}

// Reads the form pagingStateText writes. "Y3 2 1 2 4" means double pages, start page 3, current
// page 2 and master pages with the ords 1, 2 and 4. An empty text or another first letter leaves
// the page list empty and the document values unchanged; a part that is no number ends the reading
// and keeps what came before it.
void ScrivoFileCache::initFromPagingStateText(const QString &text)
{
    m_actPageId = -1;
    previousPageId = -1;
    m_fileName.clear();
    clearPageCache();
    if (text.isEmpty())
        return;
    if (text.at(0) == QLatin1Char('Y'))
        m_document.dblPg = true;
    else if (text.at(0) == QLatin1Char('N'))
        m_document.dblPg = false;
    else
        return;
    const QStringList parts = text.mid(1).split(QLatin1Char(' '));
    int index = 0;
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok, 10);
        if (!ok)
            return;
        if (index == 0) {
            m_document.startPage = n;
        } else if (index == 1) {
            // The text carries ords and no row ids, so the ord serves as the page id here and as
            // the key of the records below. A current page of -1 matches no record.
            m_actPageId = n;
        } else {
            delete pages.value(n);
            // The record is a visible master page with no more than its ord known; the fields the
            // text does not carry get -1, 0 or empty values.
            pages.insert(n, new PageCacheRecord(n, 0, false, QString(), QString(), -1, -1, false,
                                                QString(), QString(), QString(), -1, -1, 0,
                                                QString(), QByteArray()));
        }
        ++index;
    }
}

// Writes the flag letter, the start page, the ord of the current page (-1 without one) and the
// ords of the visible master pages. Sub-pages and hidden pages are left out, so reading the text
// back does not restore them.
QString ScrivoFileCache::pagingStateText() const
{
    QString text = m_document.dblPg ? QStringLiteral("Y") : QStringLiteral("N");
    text += QString::number(m_document.startPage) + QLatin1Char(' ') + QString::number(actPageOrd());
    QList<int> ords;
    for (const PageCacheRecord *page : pages)
        if (page->masterId <= 0 && !page->hidden)
            ords.append(page->ord);
    // The hash has no fixed order; sorting makes the same pages give the same text each time.
    std::sort(ords.begin(), ords.end());
    for (int ord : ords)
        text += QLatin1Char(' ') + QString::number(ord);
    return text;
}

// Replaces the page list with full records, then adds the letters to them. A statement that fails
// adds nothing: without the pages the list stays empty, without the letters the pages stand alone.
// The current page and the document values are not touched.
void ScrivoFileCache::loadPageCache(const QSqlDatabase &db)
{
    clearPageCache();
    static const char pagesStatement[] = "select id, ord, master_id, hidden, sub, name, cat_id, grid_type, exc, "
                                         "scale, unit, width, height, fit_height, icon, created_by, sync_id"
                                         " from pages";
    static const char lettersStatement[] = "select pg_id, letters, coords from letter_coords;";
    // Straight from SQLite where the driver is SQLite's: the page list is read
    // on every open and after every change of it.
    if (sqliteHandleOf(db)) {
        {
            SqliteStatement q(db, QByteArray(pagesStatement));
            while (q.next())
                scrivofilecacheAddPage(pages, ScrivofilecacheNativeRow{q});
        }
        SqliteStatement letters(db, QByteArray(lettersStatement));
        while (letters.next())
            scrivofilecacheAddLetters(pages, ScrivofilecacheNativeRow{letters});
        return;
    }
    // Other drivers go through QSqlQuery with the same two statements and the same helper
    // templates, so both ways fill the records from the same columns.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(QLatin1String(pagesStatement))) {
        while (q.next())
            scrivofilecacheAddPage(pages, ScrivofilecacheDriverRow{q});
    }
    QSqlQuery letters(db);
    letters.setForwardOnly(true);
    if (letters.exec(QLatin1String(lettersStatement))) {
        while (letters.next())
            scrivofilecacheAddLetters(pages, ScrivofilecacheDriverRow{letters});
    }
}

// The load builds new records, which would lose the preview states held in the old ones. They are
// saved by page id and put back on the ids that still exist; a page that is new keeps the state of
// a fresh record.
void ScrivoFileCache::reloadPageCache(const QSqlDatabase &db)
{
    QHash<int, int> states;
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
        states.insert(it.key(), it.value()->previewState);
    loadPageCache(db);
    for (auto it = states.constBegin(); it != states.constEnd(); ++it)
        if (PageCacheRecord *page = pages.value(it.key()))
            page->previewState = it.value();
}

// Deletes the records before emptying the hash, which holds plain pointers and would not free them
// itself.
void ScrivoFileCache::clearPageCache()
{
    qDeleteAll(pages);
    pages.clear();
}

QString ScrivoFileCache::titleStyles() const
{
    QString styles = m_document.styles;
    // U+00A0 is the no-break space; it becomes an ordinary blank in the returned copy, while the
    // stored text keeps it.
    styles.replace(QChar(0x00A0), QLatin1Char(' '));
    return styles;
}

// Takes the colon-separated links of the document and returns, relative to the documents folder,
// those whose file is not found. "documents\math\a.zt" is looked up as "math/a.zt". Entries
// without the documents prefix or the .zt ending are passed over and not reported.
QStringList ScrivoFileCache::missingAssociatedDocuments() const
{
    QStringList missing;
    const QString prefix = QStringLiteral("documents/");
    const QStringList parts = m_document.assocZtFile.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString part : parts) {
        // Has to come before the prefix test, which knows forward slashes only.
        part.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!part.startsWith(prefix) || part.right(3).toLower() != QLatin1String(".zt"))
            continue;
        const QString rel = part.mid(prefix.size());
        // A link that climbs out of the documents folder names no document there.
        if (!isRelativeWithinDepth(rel, 0))
            continue;
        // The home folder counts only while the preference is on; with it off, a file that exists
        // just there is reported as missing.
        if (prefs().flag(PrefCreateItemInHome) && QFileInfo::exists(homeDocumentsPath() + rel))
            continue;
        if (!QFileInfo::exists(dataDocumentsPath() + rel))
            missing.append(rel);
    }
    return missing;
}

// Null for an id not in the cache. The cache keeps ownership of the record.
PageCacheRecord *ScrivoFileCache::pageRecord(int id)
{
    return pages.value(id);
}

const PageCacheRecord *ScrivoFileCache::pageRecord(int id) const
{
    return pages.value(id);
}

int ScrivoFileCache::pageOrd(int id) const
{
    const PageCacheRecord *page = pageRecord(id);
    return page ? page->ord : -1;
}

int ScrivoFileCache::actPageOrd() const
{
    return pageOrd(m_actPageId);
}

int ScrivoFileCache::previousPageOrd() const
{
    return pageOrd(previousPageId);
}

int ScrivoFileCache::actPageMasterId() const
{
    const PageCacheRecord *page = pageRecord(m_actPageId);
    return page ? page->masterId : -1;
}

QString ScrivoFileCache::pageName(int id) const
{
    const PageCacheRecord *page = pageRecord(id);
    return page ? page->name : QString();
}

// Id 0 stands for the current page here and in pageOwner; the other lookups by id take 0 as an
// ordinary id.
QString ScrivoFileCache::pageSub(int id) const
{
    const PageCacheRecord *page = pageRecord(id == 0 ? m_actPageId : id);
    return page ? page->sub : QString();
}

// An empty text covers both an unknown page and one created by "Anonymous", so callers cannot tell
// the two apart.
QString ScrivoFileCache::pageOwner(int id) const
{
    const PageCacheRecord *page = pageRecord(id == 0 ? m_actPageId : id);
    if (!page || page->createdBy == QLatin1String("Anonymous"))
        return QString();
    return page->createdBy;
}

int ScrivoFileCache::pageCatId(int id) const
{
    const PageCacheRecord *page = pageRecord(id);
    return page ? page->catId : -1;
}

bool ScrivoFileCache::isExercisePage(int id) const
{
    const PageCacheRecord *page = pageRecord(id);
    return page && page->exc;
}

double ScrivoFileCache::actPageScaleFactor() const
{
    const PageCacheRecord *page = pageRecord(m_actPageId);
    return page ? page->scaleFactor() : 1.0;
}

// Marks master pages only: a current page with a sub-page letter keeps its preview state, and
// without a current page nothing happens.
void ScrivoFileCache::markActPageChanged()
{
    PageCacheRecord *page = pageRecord(m_actPageId);
    if (page && page->sub.isEmpty())
        page->previewState = 1;
}

int ScrivoFileCache::pageIdByOrd(int ord) const
{
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
        if (it.value()->ord == ord)
            return it.key();
    return -1;
}

// The record pointer is optional and is written only when a page is found, so the caller must not
// read it after false.
bool ScrivoFileCache::findPageByMaster(int masterId, const PageCacheRecord **record) const
{
    for (const PageCacheRecord *page : pages) {
        if (page->masterId == masterId) {
            if (record)
                *record = page;
            return true;
        }
    }
    return false;
}

// A double page takes two numbers per ord. With start page 1, ord 3 gives 1 + 6 - 2 and 1 + 6 - 1,
// the text "5, 6"; with single pages it gives "3".
QString pageNumberTextOf(const DocumentRecord &document, int ord)
{
    const int start = document.startPage;
    if (!document.dblPg)
        return QString::number(start + ord - 1);
    return QStringLiteral("%1, %2").arg(start + 2 * ord - 2).arg(start + 2 * ord - 1);
}

QString ScrivoFileCache::pageNumberText(int ord) const
{
    return pageNumberTextOf(m_document, ord);
}

int ScrivoFileCache::firstPageNumber(int ord) const
{
    const int start = m_document.startPage;
    return m_document.dblPg ? start + 2 * ord - 2 : start + ord - 1;
}

// With single pages rightHalf makes no difference, as the page has one number.
int ScrivoFileCache::pageNumber(int ord, bool rightHalf) const
{
    const int start = m_document.startPage;
    if (!m_document.dblPg)
        return start + ord - 1;
    return rightHalf ? start + 2 * ord - 1 : start + 2 * ord - 2;
}

// The reverse of pageNumber. With double pages and start page 1, number 6 gives d = 5 and d + 2 =
// 7: odd, so the right half, and 7 >> 1 is ord 3. Number 5 gives 6, the left half of the same ord.
// The ord is not checked against the existing pages.
int ScrivoFileCache::ordOfPageNumber(int number, bool *rightHalf) const
{
    const int d = number - m_document.startPage;
    if (m_document.dblPg) {
        if (rightHalf)
            *rightHalf = ((d + 2) & 1) != 0;
        return (d + 2) >> 1;
    }
    if (rightHalf)
        *rightHalf = false;
    return d + 1;
}

// The ord that places a page in the document: the master's for a sub-page, its own for a master
// page or when the master is not in the cache. The page must not be null.
int ScrivoFileCache::masterOrdOf(const PageCacheRecord *page) const
{
    if (page->masterId > 0)
        if (const PageCacheRecord *master = pageRecord(page->masterId))
            return master->ord;
    return page->ord;
}

// With start page 1, sub-page a of the master with ord 3 is labelled "3-a" with single pages and
// "5, 6 -a" with double ones. An unknown id gives an empty text.
QString ScrivoFileCache::pageNumberLabel(int id) const
{
    const PageCacheRecord *page = pageRecord(id);
    if (!page)
        return QString();
    if (page->masterId <= 0)
        return pageNumberTextOf(m_document, page->ord);
    QString label = pageNumberTextOf(m_document, masterOrdOf(page));
    if (m_document.dblPg)
        label += QLatin1Char(' ');
    return label + QLatin1Char('-') + page->sub;
}

int ScrivoFileCache::comparePages(int id1, int id2) const
{
    // A page is its own equal; sorted lists ask this most of the time.
    if (id1 == id2)
        return 0;
    return comparePageRecords(pageRecord(id1), id1, pageRecord(id2), id2);
}

// Negative, zero or positive as in a sort comparison. Known pages come before unknown ones, master
// pages follow their ord, and sub-pages of one master follow their letters. The ids are needed
// besides the records to recognise a page's own master.
int ScrivoFileCache::comparePageRecords(const PageCacheRecord *p1, int id1, const PageCacheRecord *p2,
                                        int id2) const
{
    if (id1 == id2)
        return 0;
    if (!p1 && !p2)
        return 0;
    if (!p1)
        return 1;
    if (!p2)
        return -1;
    const bool sub1 = p1->masterId > 0;
    const bool sub2 = p2->masterId > 0;
    if (!sub1 && !sub2)
        return p1->ord - p2->ord;
    // A sub-page takes its master's ord, so the difference to its own master would be 0; the id
    // test puts the master directly before its sub-pages instead.
    if (!sub1)
        return p2->masterId == id1 ? -1 : p1->ord - masterOrdOf(p2);
    if (!sub2)
        return p1->masterId == id2 ? 1 : masterOrdOf(p1) - p2->ord;
    if (p1->masterId == p2->masterId)
        return QString::compare(p1->sub, p2->sub, Qt::CaseSensitive);
    return masterOrdOf(p1) - masterOrdOf(p2);
}

// The map sorts by ord, and of several master pages with the same ord one id is kept. Hidden pages
// are included.
QList<int> ScrivoFileCache::masterPageIdsByOrd() const
{
    QMap<int, int> byOrd;
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
        if (it.value()->masterId <= 0 && !byOrd.contains(it.value()->ord))
            byOrd.insert(it.value()->ord, it.key());
    return byOrd.values();
}

QMap<QString, int> ScrivoFileCache::subPagesByName(int masterId) const
{
    QMap<QString, int> byName;
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
        if (it.value()->masterId == masterId && !byName.contains(it.value()->sub))
            byName.insert(it.value()->sub, it.key());
    return byName;
}

// Builds the maps of subPagesByName for all masters in one pass over the pages. Master pages are
// grouped as well, under their own masterId of 0 or less.
QHash<int, QMap<QString, int>> ScrivoFileCache::subPagesByMaster() const
{
    QHash<int, QMap<QString, int>> byMaster;
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it) {
        QMap<QString, int> &byName = byMaster[it.value()->masterId];
        if (!byName.contains(it.value()->sub))
            byName.insert(it.value()->sub, it.key());
    }
    return byMaster;
}

// Groups the pages by the ord of their master and sorts each group by letter, so the ids of 1, 1a,
// 1b and 2 come in that order.
QList<int> ScrivoFileCache::pageIdsInOrder() const
{
    QMap<int, QMap<QString, int>> groups;
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it) {
        const PageCacheRecord *page = it.value();
        QMap<QString, int> &group = groups[masterOrdOf(page)];
        // A master page gets the empty key, which sorts before every letter and so puts it ahead
        // of its sub-pages.
        const QString key = page->masterId > 0 ? page->sub : QString();
        if (!group.contains(key))
            group.insert(key, it.key());
    }
    QList<int> ids;
    for (const QMap<QString, int> &group : qAsConst(groups))
        ids += group.values();
    return ids;
}

// Returns a default record when the statement fails or no row has this id; the record's id is set
// only once a row has been read.
DocumentRecord readDocumentRecord(const QSqlDatabase &db, int id)
{
    DocumentRecord record;
    const QString columns = QStringLiteral(
        "SELECT name, desc, width, height, dbl_pg, txt2img, start_page, created_by, styles, "
        "assoc_zt_file, created_on, updated_on");
    const QString rest = QStringLiteral(" FROM documents WHERE id = :id;");
    QSqlQuery q(db);
    q.prepare(columns + QLatin1String(", bgcol1") + rest);
    q.bindValue(QStringLiteral(":id"), id);
    bool withBgcol = q.exec();
    if (!withBgcol) {
        // Second try for a documents table without bgcol1. Preparing a statement drops the earlier
        // bindings, so the id is bound again.
        q.prepare(columns + rest);
        q.bindValue(QStringLiteral(":id"), id);
        if (!q.exec())
            return record;
    }
    if (!q.next())
        return record;
    record.id = id;
    record.name = q.value(0).toString();
    record.desc = q.value(1).toString();
    record.width = q.value(2).toInt();
    record.height = q.value(3).toInt();
    record.dblPg = scrivofilecacheFlag(q.value(4));
    record.txt2img = scrivofilecacheFlag(q.value(5));
    record.startPage = q.value(6).toInt();
    record.createdBy = q.value(7).toString();
    record.styles = q.value(8).toString();
    record.assocZtFile = q.value(9).toString();
    record.createdOn = q.value(10).toString();
    record.updatedOn = q.value(11).toString();
    if (withBgcol)
        record.bgcol1 = q.value(12).toString();
    record.dropEarlyUpdateTime();
    return record;
}

// With a valid connection a temporary cache is filled from that database, leaving the open
// document's cache alone; otherwise the open document's cache answers. The text is empty when
// there is no cache, the document row cannot be read or the page is unknown. A sub-page is
// numbered by its own ord, not its master's.
QString pageNumberTextOfPage(int pageId, const QSqlDatabase &db)
{
    ScrivoFileCache other;
    const ScrivoFileCache *cache = nullptr;
    if (db.isValid()) {
        if (!other.initFromDatabase(db))
            return QString();
        cache = &other;
    } else {
        cache = openDocumentCache();
    }
    if (!cache)
        return QString();
    const int ord = cache->pageOrd(pageId);
    if (ord < 0)
        return QString();
    return pageNumberTextOf(cache->document(), ord);
}

ScrivoFileCache *openDocumentCache()
{
    return scrivofilecacheOpen;
}

// The destructor of a cache does not reset this pointer, so whoever registers a cache must
// register another or null before destroying it.
void setOpenDocumentCache(ScrivoFileCache *cache)
{
    scrivofilecacheOpen = cache;
}

} // namespace zt
