// Page rows of a document: who may change them, three small reads, hiding and
// showing, the column updates with the page cache kept in step, and the guide
// lines remembered per page while the document is open.
//
// Every update names its page by id and runs one statement. Without a connection
// it works on the open document; the change mark, the cached page and the
// window's call follow only a statement that succeeded, so the cache never shows
// a value the file does not hold. With a connection (another document during a
// merge, an import or a template copy) the owner is read there and only the
// statement runs there.

#include "document/scrivofile.h"

#include "document/documenthost.h"
#include "document/records/pagecacherecord.h"

#include <QPair>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

using scrivofilepagesBinding = QPair<const char *, QVariant>;

// Runs one statement with its values bound; whether it ran.
bool scrivofilepagesRun(const QSqlDatabase &db, const QString &statement,
                        std::initializer_list<scrivofilepagesBinding> values)
{
    QSqlQuery q(db);
    if (!q.prepare(statement))
        return false;
    for (const scrivofilepagesBinding &value : values)
        q.bindValue(QLatin1String(value.first), value.second);
    return execDocumentWrite(q);
}

// The first column of the row of the page, as text; empty when there is none.
QString scrivofilepagesReadText(const QSqlDatabase &db, const QString &statement, int pageId)
{
    QSqlQuery q(db);
    q.prepare(statement);
    q.bindValue(QStringLiteral(":id"), pageId);
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

} // namespace

QString ScrivoFile::storedPageSub(int pageId, QSqlDatabase *connection)
{
    return scrivofilepagesReadText(defaultConnectionOr(connection),
                                   QStringLiteral("select sub from pages\nwhere id = :id;"), pageId);
}

QString ScrivoFile::storedPageCreatedBy(int pageId, QSqlDatabase *connection)
{
    const QString owner = scrivofilepagesReadText(
        defaultConnectionOr(connection), QStringLiteral("select created_by from pages\nwhere id = :id;"),
        pageId);
    // Only this exact spelling is nobody's; "anonymous" is an ordinary login.
    return owner == QLatin1String("Anonymous") ? QString() : owner;
}

bool ScrivoFile::checkStoredPageOwner(int pageId, QSqlDatabase *connection)
{
    return checkPageOwner(storedPageCreatedBy(pageId, connection));
}

void ScrivoFile::hidePage(int pageId)
{
    if (!checkPageOwnerById(pageId))
        return;
    PageCacheRecord *page = pageRecord(pageId);
    // Sub-pages are not hidden this way; the statement repeats the rule.
    if (!page || !page->sub.isEmpty())
        return;
    if (!scrivofilepagesRun(database,
                            QStringLiteral("update pages\n"
                                           "set hidden = 1\n"
                                           "where id = :id\n"
                                           "      and (sub is null or sub = '');\n"),
                            {{":id", pageId}}))
        return;
    markChanged(-1);
    page->hidden = true;
    pageListChanged = 1;
}

void ScrivoFile::unhidePage(int pageId)
{
    if (!checkPageOwnerById(pageId))
        return;
    PageCacheRecord *page = pageRecord(pageId);
    if (!page)
        return;
    if (!scrivofilepagesRun(database, QStringLiteral("update pages\nset hidden = 0\nwhere id = :id;"),
                            {{":id", pageId}}))
        return;
    markChanged(-1);
    page->hidden = false;
    pageListChanged = 1;
}

void ScrivoFile::setPageHidden(int pageId, bool hidden, QSqlDatabase *connection)
{
    const QString statement = QStringLiteral("update pages set hidden = :hidden where id = :id;");
    if (connection) {
        if (checkStoredPageOwner(pageId, connection))
            scrivofilepagesRun(*connection, statement, {{":hidden", hidden ? 1 : 0}, {":id", pageId}});
        return;
    }
    if (!checkPageOwnerById(pageId))
        return;
    // A page the cache does not know is not touched at all; master pages and
    // sub-pages alike are hidden here.
    PageCacheRecord *page = pageRecord(pageId);
    if (!page)
        return;
    if (!scrivofilepagesRun(database, statement, {{":hidden", hidden ? 1 : 0}, {":id", pageId}}))
        return;
    markChanged(-1);
    page->hidden = hidden;
    pageListChanged = 1;
}

void ScrivoFile::setPageGridType(int pageId, int gridType, QSqlDatabase *connection)
{
    const QString statement = QStringLiteral("update pages\nset grid_type = :gridType\nwhere id = :id;");
    if (connection) {
        if (checkStoredPageOwner(pageId, connection))
            scrivofilepagesRun(*connection, statement, {{":gridType", gridType}, {":id", pageId}});
        return;
    }
    if (!checkPageOwnerById(pageId))
        return;
    if (!scrivofilepagesRun(database, statement, {{":gridType", gridType}, {":id", pageId}}))
        return;
    markChanged(pageId);
    if (PageCacheRecord *page = pageRecord(pageId))
        page->gridType = gridType;
}

void ScrivoFile::setPageExc(int pageId, bool exc, QSqlDatabase *connection)
{
    const QString statement = QStringLiteral("update pages\nset exc = :exc\nwhere id = :id;");
    if (connection) {
        if (checkStoredPageOwner(pageId, connection))
            scrivofilepagesRun(*connection, statement, {{":exc", exc ? 1 : 0}, {":id", pageId}});
        return;
    }
    if (!checkPageOwnerById(pageId))
        return;
    if (!scrivofilepagesRun(database, statement, {{":exc", exc ? 1 : 0}, {":id", pageId}}))
        return;
    markChanged(-1);
    if (PageCacheRecord *page = pageRecord(pageId))
        page->exc = exc;
}

void ScrivoFile::setPageName(int pageId, const QString &name, QSqlDatabase *connection)
{
    const QString statement = QStringLiteral("update pages\nset name = :name\nwhere id = :id;");
    if (connection) {
        if (checkStoredPageOwner(pageId, connection))
            scrivofilepagesRun(*connection, statement, {{":name", textParam(name)}, {":id", pageId}});
        return;
    }
    if (!checkPageOwnerById(pageId))
        return;
    if (!scrivofilepagesRun(database, statement, {{":name", textParam(name)}, {":id", pageId}}))
        return;
    markChanged(-1);
    PageCacheRecord *page = pageRecord(pageId);
    if (!page)
        return;
    page->name = name;
    if (DocumentHost *host = documentHost())
        host->pageNameChanged(pageId);
}

void ScrivoFile::setPageCategory(int pageId, int categoryId, QSqlDatabase *connection)
{
    const QString statement = QStringLiteral("update pages\nset cat_id = :catId\nwhere id = :id;");
    if (connection) {
        if (checkStoredPageOwner(pageId, connection))
            scrivofilepagesRun(*connection, statement, {{":catId", categoryId}, {":id", pageId}});
        return;
    }
    if (!checkPageOwnerById(pageId))
        return;
    if (!scrivofilepagesRun(database, statement, {{":catId", categoryId}, {":id", pageId}}))
        return;
    markChanged(pageId);
    PageCacheRecord *page = pageRecord(pageId);
    if (!page)
        return;
    page->catId = categoryId;
    if (DocumentHost *host = documentHost())
        host->pageCategoryChanged(pageId);
}

void ScrivoFile::setPageIcon(int pageId, const QString &icon, QSqlDatabase *connection)
{
    QSqlDatabase db = connectionFor(connection);
    if (connection ? !checkStoredPageOwner(pageId, connection) : !checkPageOwnerById(pageId))
        return;
    const bool ran = icon.isEmpty()
        ? scrivofilepagesRun(db, QStringLiteral("update pages set icon = null where id = :id;"),
                             {{":id", pageId}})
        : scrivofilepagesRun(db, QStringLiteral("update pages set icon = :icon where id = :id;"),
                             {{":icon", icon}, {":id", pageId}});
    if (!ran || connection)
        return;
    markChanged(-1);
    // setIcon also drops the pictures decoded from the old text.
    if (PageCacheRecord *page = pageRecord(pageId))
        page->setIcon(icon);
}

void ScrivoFile::setPageScale(int pageId, const QString &scale, const QString &unit,
                              QSqlDatabase *connection)
{
    if (!connection) {
        setPageScale(pageId, scale, unit);
        return;
    }
    if (!checkStoredPageOwner(pageId, connection))
        return;
    scrivofilepagesRun(*connection,
                       QStringLiteral("update pages\nset scale = :scale, unit = :unit\nwhere id = :id;"),
                       {{":scale", textParam(scale)}, {":unit", textParam(unit)}, {":id", pageId}});
}

void ScrivoFile::setPageSize(int pageId, int width, int height, int fitHeight, QSqlDatabase *connection)
{
    const QString statement = QStringLiteral("update pages\n"
                                             "set width = :width, height = :height, fit_height = :fitHeight\n"
                                             "where id = :id;");
    QSqlDatabase db = connectionFor(connection);
    if (connection ? !checkStoredPageOwner(pageId, connection) : !checkPageOwnerById(pageId))
        return;
    if (!scrivofilepagesRun(db, statement,
                            {{":width", width}, {":height", height}, {":fitHeight", fitHeight}, {":id", pageId}})
        || connection)
        return;
    markChanged(pageId);
    PageCacheRecord *page = pageRecord(pageId);
    if (!page)
        return;
    page->width = width;
    page->height = height;
    page->fitHeight = fitHeight;
    if (DocumentHost *host = documentHost())
        host->pageSizeChanged(pageId);
}

void ScrivoFile::setActPageGridType(int gridType)
{
    setPageGridType(m_actPageId, gridType);
}

void ScrivoFile::setActPageExc(bool exc)
{
    setPageExc(m_actPageId, exc);
}

void ScrivoFile::saveGuideLines(int pageId)
{
    QList<double> horizontal;
    QList<double> vertical;
    if (DocumentHost *host = documentHost())
        host->getGuideLines(horizontal, vertical);
    guideLines.insert(pageId, qMakePair(horizontal, vertical));
}

void ScrivoFile::restoreGuideLines(int pageId)
{
    const QPair<QList<double>, QList<double>> lines = guideLines.value(pageId);
    if (DocumentHost *host = documentHost())
        host->setGuideLines(lines.first, lines.second);
}

} // namespace zt
