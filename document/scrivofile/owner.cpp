// The owner rule, the writer's identity, change tracking, the current page with
// page navigation, page sizes and the small accessors of the open document.

#include "document/scrivofile.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "document/database/checkpause.h"
#include "document/documenthost.h"
#include "document/records/pagecacherecord.h"
#include "document/database/statementcache.h"
#include "document/history/undolog.h"

#include <QMetaObject>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

int ScrivoFile::s_pageLoadCounter = 0;
int ScrivoFile::s_itemRowArrivals = 0;

namespace {

const QLatin1String scrivofileownerAnonymous("Anonymous");

// The created_by of a row by id, "Anonymous" read as empty when asked.
QString scrivofileownerReadOwner(const QSqlDatabase &db, const QString &statement, int id,
                                 bool anonymousIsNobody)
{
    CachedQuery q(db, statement);
    q->bindValue(QStringLiteral(":id"), id);
    if (!q->exec() || !q->next())
        return QString();
    const QString owner = q->value(0).toString();
    if (anonymousIsNobody && owner == scrivofileownerAnonymous)
        return QString();
    return owner;
}

} // namespace

QString ScrivoFile::textParam(const QString &text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QSqlDatabase ScrivoFile::defaultConnectionOr(QSqlDatabase *connection)
{
    if (connection)
        return *connection;
    return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
}

QSqlDatabase ScrivoFile::connectionFor(QSqlDatabase *connection) const
{
    return connection ? *connection : database;
}

QString ScrivoFile::currentCreatedBy() const
{
    if (createdByOverride)
        return createdByOverrideLogin;
    return ownerOfLogin(signedInLogin());
}

void ScrivoFile::setCreatedByOverride(const QString &login)
{
    createdByOverrideLogin = login;
    createdByOverride = true;
}

void ScrivoFile::clearCreatedByOverride()
{
    createdByOverride = false;
}

ScrivoFile::CreatedByOverrideScope::CreatedByOverrideScope(ScrivoFile *document,
                                                           const QString &login)
    : m_document(document), m_wasOn(document->createdByOverride),
      m_previousLogin(document->createdByOverrideLogin)
{
    m_document->setCreatedByOverride(login);
}

ScrivoFile::CreatedByOverrideScope::~CreatedByOverrideScope()
{
    m_document->createdByOverrideLogin = m_previousLogin;
    m_document->createdByOverride = m_wasOn;
}

void ScrivoFile::warnForeignChange(const QString &text)
{
    if (silentOwnerChecks)
        return;
    if (prefs().flag(PrefSuppressAuthErrMsg))
        return;
    bool checked = false;
    MessageBoxWithCheckBox::warning(&checked, tr("Podobná hlášení nadále nezobrazovat."),
                                    dialogParentWindow(), tr("Chyba"), text, QMessageBox::Ok);
    if (checked)
        prefs().setFlag(PrefSuppressAuthErrMsg, true);
}

bool ScrivoFile::checkPageOwner(const QString &owner)
{
    if (owner.isEmpty() || owner == currentCreatedBy())
        return true;
    if (!silentOwnerChecks)
        modalInformation(dialogParentWindow(), tr("Chyba"),
                         tr("Stránku vlastní jiný uživatel, změny nebudou uloženy."), QMessageBox::Ok);
    return false;
}

bool ScrivoFile::checkPageOwnerById(int pageId)
{
    return checkPageOwner(pageOwner(pageId));
}

bool ScrivoFile::checkDocumentOwner()
{
    const QString owner = m_document.createdBy;
    if (owner.isEmpty() || owner == currentCreatedBy())
        return true;
    if (!silentOwnerChecks)
        modalInformation(dialogParentWindow(), tr("Chyba"),
                         tr("Dokument vlastní jiný uživatel, změny nebudou uloženy."), QMessageBox::Ok);
    return false;
}

bool ScrivoFile::checkItemOwner(int itemId, QSqlDatabase *connection)
{
    QString owner;
    int pageId = 0;
    {
        // Every write of an item row passes here first.
        CachedQuery q(connectionFor(connection), QStringLiteral("select created_by, pg_id from items where id=:id"));
        q->bindValue(QStringLiteral(":id"), itemId);
        if (!q->exec() || !q->next())
            return true;
        owner = q->value(0).toString();
        pageId = q->value(1).toInt();
    }
    if (owner.isEmpty() || owner == scrivofileownerAnonymous || owner == currentCreatedBy())
        return true;
    // On a sub-page the refusal is silent.
    if (pageSub(pageId).isEmpty())
        warnForeignChange(tr("Položku vlastní jiný uživatel, změny nebudou uloženy."));
    return false;
}

QString ScrivoFile::groupCreatedBy(int groupId, QSqlDatabase *connection)
{
    return scrivofileownerReadOwner(defaultConnectionOr(connection),
                                    QStringLiteral("select created_by\nfrom item_groups\nwhere id = :id;"),
                                    groupId, true);
}

QString ScrivoFile::photoAlbumCreatedBy(int albumId, QSqlDatabase *connection)
{
    return scrivofileownerReadOwner(defaultConnectionOr(connection),
                                    QStringLiteral("select created_by\nfrom photo_albums\nwhere id = :id;"),
                                    albumId, true);
}

bool ScrivoFile::checkGroupOwner(int groupId, QSqlDatabase *connection)
{
    const QString owner = groupCreatedBy(groupId, connection ? connection : &database);
    if (owner.isEmpty() || owner == currentCreatedBy())
        return true;
    // A group names no page: the current page decides whether to say so.
    if (pageSub(0).isEmpty())
        warnForeignChange(tr("Skupinu vlastní jiný uživatel, změny nebudou uloženy."));
    return false;
}

bool ScrivoFile::checkAlbumOwner(int albumId, QSqlDatabase *connection)
{
    const QString owner = photoAlbumCreatedBy(albumId, connection ? connection : &database);
    if (owner.isEmpty() || owner == currentCreatedBy())
        return true;
    if (!silentOwnerChecks)
        modalInformation(dialogParentWindow(), tr("Chyba"),
                         tr("Album vlastní jiný uživatel, změny nebudou uloženy."), QMessageBox::Ok);
    return false;
}

bool ScrivoFile::checkImageMapOwner(int imageMapId, QSqlDatabase *connection)
{
    // "Anonymous" is an ordinary owner of image maps.
    const QString owner = scrivofileownerReadOwner(
        connectionFor(connection), QStringLiteral("select created_by from image_maps where id = :id;"),
        imageMapId, false);
    if (owner.isEmpty() || owner == currentCreatedBy())
        return true;
    if (!silentOwnerChecks)
        modalInformation(dialogParentWindow(), tr("Chyba"),
                         tr("Obrázkovou mapu vlastní jiný uživatel, změny nebudou uloženy."),
                         QMessageBox::Ok);
    return false;
}

void ScrivoFile::notifyUnsavedChangeChanged()
{
    if (DocumentHost *host = documentHost())
        QMetaObject::invokeMethod(host, "slot_unsavedChangeChanged", Qt::QueuedConnection);
}

void ScrivoFile::markChanged(int pageId)
{
    noteDocumentEdit();
    // Every write passes here: one after SQLite threw the transaction away
    // begins anew instead of reaching the file by itself.
    if (transactionLost())
        recoverLostTransaction(connectionMessage());
    if (pageId >= 0)
        if (PageCacheRecord *page = pageRecord(pageId))
            if (page->sub.isEmpty())
                page->previewState = 1;
    // The window hears of the first change since the last save, also when
    // only page previews were written before it: its title marks the user's
    // own unsaved work, which the previews alone are not.
    const int old = unsavedChanges;
    unsavedChanges = 1;
    if (old != 1)
        notifyUnsavedChangeChanged();
}

int ScrivoFile::setActPage(int pageId)
{
    const PageCacheRecord *page = pageRecord(pageId);
    if (!page)
        return -1;
    if (undoLog)
        undoLog->clear();
    if (pageId != m_actPageId) {
        previousPageId = m_actPageId;
        m_actPageId = pageId;
    }
    return page->ord;
}

int ScrivoFile::setActPageByOrd(int ord)
{
    const int id = pageIdByOrd(ord);
    if (id < 0 || setActPage(id) < 0)
        return -1;
    return m_actPageId;
}

int ScrivoFile::prevPageId(bool skipHidden) const
{
    const PageCacheRecord *current = pageRecord(m_actPageId);
    if (!current)
        return -1;
    if (current->masterId > 0) {
        if (current->sub == QLatin1String("a"))
            return current->masterId;
        if (current->sub.isEmpty())
            return -1;
        int code = current->sub.at(0).unicode();
        if (code >= 256)
            code = 255;
        if (code == 0)
            return -1;
        const QString wanted(QChar(ushort(code - 1)));
        for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
            if (it.value()->masterId == current->masterId && it.value()->sub == wanted)
                return it.key();
        return -1;
    }
    const int ord = current->ord;
    if (!skipHidden)
        return pageIdByOrd(ord - 1);
    if (current->hidden) {
        bool visibleFromHere = false;
        for (const PageCacheRecord *page : pages)
            if (page->masterId <= 0 && !page->hidden && page->ord >= ord)
                visibleFromHere = true;
        if (!visibleFromHere)
            return -1;
    }
    int best = -1;
    int bestOrd = 0;
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it) {
        const PageCacheRecord *page = it.value();
        if (page->hidden || page->ord >= ord)
            continue;
        if (best < 0 || page->ord > bestOrd) {
            best = it.key();
            bestOrd = page->ord;
        }
    }
    return best;
}

int ScrivoFile::nextPageId(bool skipHidden) const
{
    const PageCacheRecord *current = pageRecord(m_actPageId);
    if (!current)
        return -1;
    if (current->masterId > 0) {
        if (current->sub.isEmpty())
            return -1;
        const int code = current->sub.at(0).unicode();
        const QString wanted(QChar(ushort(code >= 256 ? 1 : (code + 1) % 256)));
        for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
            if (it.value()->masterId == current->masterId && it.value()->sub == wanted)
                return it.key();
        return -1;
    }
    const int ord = current->ord;
    if (!skipHidden) {
        const int id = pageIdByOrd(ord + 1);
        const PageCacheRecord *page = pageRecord(id);
        return page && page->masterId <= 0 ? id : -1;
    }
    int best = -1;
    int bestOrd = 0;
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it) {
        const PageCacheRecord *page = it.value();
        if (page->masterId > 0 || page->hidden || page->ord <= ord)
            continue;
        if (best < 0 || page->ord < bestOrd) {
            best = it.key();
            bestOrd = page->ord;
        }
    }
    return best;
}

int ScrivoFile::gotoPrevPage(bool skipHidden)
{
    return gotoNeighbourPage(skipHidden, false);
}

int ScrivoFile::gotoNeighbourPage(bool skipHidden, bool next)
{
    const int id = next ? nextPageId(skipHidden) : prevPageId(skipHidden);
    if (id < 0)
        return -1;
    if (undoLog)
        undoLog->clear();
    previousPageId = m_actPageId;
    m_actPageId = id;
    return id;
}

int ScrivoFile::pageWidth(int pageId) const
{
    const PageCacheRecord *page = pageRecord(pageId);
    return page && page->width > 0 ? page->width : m_document.width;
}

int ScrivoFile::actPageWidth() const
{
    return pageWidth(m_actPageId);
}

int ScrivoFile::actPageHeight() const
{
    const PageCacheRecord *page = pageRecord(m_actPageId);
    return page && page->height > 0 ? page->height : m_document.height;
}

int ScrivoFile::actPageViewHeight() const
{
    const PageCacheRecord *page = pageRecord(m_actPageId);
    if (page && page->fitHeight > 0)
        return page->fitHeight;
    return actPageHeight();
}

QSize ScrivoFile::pageSize(int pageId) const
{
    const PageCacheRecord *page = pageRecord(pageId);
    return QSize(page && page->width > 0 ? page->width : m_document.width,
                 page && page->height > 0 ? page->height : m_document.height);
}

QString ScrivoFile::pageCategoryIcon(int pageId) const
{
    static const QString video = QStringLiteral(":/prev/resources/images/prev_video.png");
    static const QString animation = QStringLiteral(":/prev/resources/images/prev_anim.png");
    const PageCacheRecord *page = pageRecord(pageId);
    if (!page)
        return QString();
    if (page->catId == 3)
        return video;
    if (page->catId == 4)
        return animation;
    return QString();
}

void ScrivoFile::reloadDocumentRecord()
{
    m_document = readDocumentRecord(database, m_documentId);
}

QSqlError ScrivoFile::lastDatabaseError() const
{
    return database.lastError();
}

int ScrivoFile::undoStep(bool freehandOnly)
{
    return undoLog ? undoLog->undo(UndoLog::UndoStep, freehandOnly) : 0;
}

int ScrivoFile::redoStep()
{
    return undoLog ? undoLog->redo() : 0;
}

int ScrivoFile::logUndoStatement(const QString &statement)
{
    return undoLog ? undoLog->logStatement(statement) : 0;
}

void ScrivoFile::dropFreehandUndoMarker()
{
    if (undoLog)
        undoLog->dropFreehandMarker();
}

} // namespace zt
