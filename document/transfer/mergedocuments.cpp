/*
 * Copies the pages of a source document into a target and adjusts what is already there, for rows
 * whose owner is in the user map and whose change time lies in the given window. The work is cut
 * into steps: the constructor matches and creates master pages and reports a step count, then
 * merge() does one step per call and returns how many remain, with -1 for failure. The id maps for
 * items, groups, albums, pages and image maps fill up as pages are merged, so the order of steps
 * matters: image map ids are read first, pages follow in index order, references and questions
 * come last. In search mode the same path is walked, but differing owners are recorded instead of
 * rows being written. runMergeDocuments() drives the whole sequence.
 */
#include "document/transfer/mergedocuments.h"

#include "document/database/rowdeletes.h"
#include "document/records/audititems.h"
#include "document/records/documentrecords.h"
#include "document/records/fileitem.h"
#include "document/records/pagerow.h"
#include "document/regions/imagemapref.h"
#include "document/regions/imagemapregion.h"
#include "document/scrivofile.h"
#include "document/transfer/exportprune.h"
#include "document/transfer/pagecontentcopy.h"
#include "document/transfer/sourcedocument.h"
#include "document/transfer/sourceranges.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/safefilename.h"
#include "common/files/writtenrecord.h"
#include "common/files/zipfiles.h"
#include "common/paths/documentpaths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace zt {

namespace {

// The fixed context lets the free functions here and the class methods share one set of
// translations, which tr() of a class could not give to free functions.
QString mergeTr(const char *text)
{
    return QCoreApplication::translate("MergeDocuments", text);
}

MergeUnknownTypesQuestion &unknownTypesQuestion()
{
    // Built at first use and returned by reference, so setMergeUnknownTypesQuestion() can assign
    // to the same object that askUnknownTypes() later calls. It starts out empty.
    static MergeUnknownTypesQuestion question;
    return question;
}

bool askUnknownTypes(const QString &text)
{
    // An installed question replaces the message box altogether, so a caller can answer without a
    // dialog being shown.
    if (unknownTypesQuestion())
        return unknownTypesQuestion()(text);
    QMessageBox box(QMessageBox::Warning, mergeTr("Upozornění na neúplnost"), text, QMessageBox::Yes | QMessageBox::No,
                    dialogParentWindow());
    box.setDefaultButton(QMessageBox::NoButton);
    // Whatever ends the box other than Yes counts as a refusal, and merge() then reports the run
    // as cancelled.
    return box.exec() == QMessageBox::Yes;
}

// The audit rows of an audited table, in id order; false when the statement
// failed. The table name is one of the engine's fixed names.
bool readAuditRows(QList<AuditItems> &rows, const char *table, QSqlDatabase &db)
{
    return ScrivoFile::auditRowsOfTable(QLatin1String(table), rows, &db);
}

// The audit rows of the answers with their question ids.
bool readAnswerAudits(QList<AuditItems> &rows, QList<int> &questionIds, QSqlDatabase &db)
{
    // The two lists are filled in step: questionIds.at(i) belongs to rows.at(i). Callers index
    // both with the same number, so a row must not be added to one list without the other. The
    // rows are appended, so both lists should come in empty.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select id, created_by, created_on, updated_on, sync_id, quest_id from answers order by id")))
        return false;
    while (q.next()) {
        AuditItems row;
        row.id = q.value(0).toInt();
        row.createdBy = q.value(1).toString();
        row.createdOn = q.value(2).toString();
        row.updatedOn = q.value(3).toString();
        row.syncId = q.value(4).toString().toLatin1();
        rows.append(row);
        questionIds.append(q.value(5).toInt());
    }
    return true;
}

int numberOrZero(const QString &text)
{
    // Decimal only. "12" gives 12, while "" and "12a" both give 0, so a result of 0 does not tell
    // a real zero from unreadable text; parseNumber() below keeps the two apart.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// The id of the last row of the list that is the same row; -1 when none.
int lastSameRowId(const QList<AuditItems> &rows, const AuditItems &row)
{
    // Walks from the end, so among several equal rows the last one wins. Callers read the result
    // as "exists" when it is 0 or more and as "missing" when it is negative.
    for (int i = rows.size() - 1; i >= 0; --i)
        if (rows.at(i).isSameRow(row))
            return rows.at(i).id;
    return -1;
}

// The fields a data rescue compares besides the position.
bool sameContent(const FileItem &a, const FileItem &b)
{
    // bottomLimit is not in this list; the caller in mergeOnePage() compares it next to this call.
    // Group, album and image map reference are not compared either, so a difference in those alone
    // does not make an item count as changed.
    return a.brushColor == b.brushColor && a.exposeLayer == b.exposeLayer && a.height == b.height
        && a.home == b.home && a.href == b.href && a.layer == b.layer && a.leftLimit == b.leftLimit
        && a.name == b.name && a.ortogMove == b.ortogMove && a.penColor == b.penColor && a.penStyle == b.penStyle
        && a.penWidth == b.penWidth && a.prevImg == b.prevImg && a.highresImg == b.highresImg
        && a.region == b.region && a.rightLimit == b.rightLimit && a.script == b.script
        && a.snapAccept == b.snapAccept && a.snapMark == b.snapMark && a.snapRevoke == b.snapRevoke
        && a.src == b.src && a.src2 == b.src2 && a.topLimit == b.topLimit && a.type == b.type
        && a.width == b.width && a.zoom == b.zoom && a.prop == b.prop;
}

bool parseNumber(const QString &text, int &value)
{
    // Returns whether the text was a decimal number. On failure value becomes 0, so a caller must
    // test the result before using it.
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

// The picture of a free-hand item's source: from the archive entry or the file.
QImage freeHandPicture(const SourceDocument *source, const QString &folder, const QString &path)
{
    // A null picture stands for failure in both branches. uniteFreeHand() recognises it by a width
    // or height below 1.
    QImage picture;
    if (source && source->archive()) {
        // Names in the archive are looked up as UTF-8 bytes, with the media folder as prefix and
        // with upper and lower case kept apart. A successful lookup also makes the entry the
        // current one, which the read below relies on.
        const QByteArray name = (source->mediaDir() + path).toUtf8();
        if (unzLocateFile(source->archive(), name.constData(), 1) != UNZ_OK)
            return picture;
        int size = 0;
        char *data = readCurrentZipEntry(source->archive(), size);
        if (data && size > 0)
            picture.loadFromData(reinterpret_cast<const uchar *>(data), size);
        // The buffer belongs to this function once it is returned. It can go here because
        // loadFromData() has already decoded it into the picture; deleting a null pointer is
        // harmless when the read gave nothing.
        delete[] data;
        return picture;
    }
    picture.load(folder + path);
    return picture;
}

} // namespace

void setMergeUnknownTypesQuestion(const MergeUnknownTypesQuestion &question)
{
    // Setting an empty question brings the message box back, because askUnknownTypes() tests it
    // for being callable.
    unknownTypesQuestion() = question;
}

// Cleans the arguments, finds the document and runs prepare(). *count stays -1 with a message and
// caption when that fails, and otherwise holds the number of steps. With three pages, questions to
// merge, no deletion and no search that is 2 + 3 + 1 = 6. A count of 0 is a success with nothing
// to do.
MergeDocuments::MergeDocuments(int *count, QString *message, QString *caption, const MergeArguments &arguments)
    : m_args(arguments)
{
    *count = -1;
    // std::unique() drops only neighbours that are equal, so the sort has to come first. It also
    // makes the pages run in the order of pageDescs.
    std::sort(m_args.pageIndexes.begin(), m_args.pageIndexes.end());
    m_args.pageIndexes.erase(std::unique(m_args.pageIndexes.begin(), m_args.pageIndexes.end()),
                             m_args.pageIndexes.end());
    // Runs backwards because removeAt() shifts the later elements down; a forward loop would step
    // over the element after a removed one. Once this is done, at() on pageDescs with these
    // indexes stays in range.
    for (int i = m_args.pageIndexes.size() - 1; i >= 0; --i)
        if (m_args.pageIndexes.at(i) < 0 || m_args.pageIndexes.at(i) >= m_args.pageDescs.size())
            m_args.pageIndexes.removeAt(i);
    // An empty filter means the same as none: typeState() then accepts each type instead of
    // reporting them all as unknown.
    if (m_args.typeFilter && m_args.typeFilter->isEmpty())
        m_args.typeFilter = nullptr;
    m_file = currentDocument();
    // A null source database stands for the open document itself. The messages use this too: with
    // a source database the run is called an import, without one an export.
    m_sourceDb = m_args.source ? m_args.source->database() : nullptr;
    if (!m_file) {
        *caption = mergeTr("Interní chyba");
        *message = mergeTr("Není otevřen žádný dokument.");
        return;
    }
    // The files copied for rows not stored yet are listed in the document's
    // record while they are copied.
    m_media.created.record = m_file->transactionFiles.record();
    // The target's media folder is entered in the record before the first file is copied into it.
    if (m_media.created.record)
        m_media.created.record->addMediaFolder(m_args.targetMediaDir);
    if (prepare(message, caption))
        *count = m_imageMapSteps + m_args.pageIndexes.size() + m_qaSteps;
    // The values of the user map are logins in the target, the keys are logins in the source.
    // deletable() needs the former, inWindow() the latter.
    if (*count > 0)
        for (const QString &login : m_args.userMap)
            m_targetLogins.insert(login);
}

MergeDocuments::~MergeDocuments() = default;

QString MergeDocuments::owner(const AuditItems &row) const
{
    // The stored creator is normalised first, so rows without a named user are looked up in the
    // maps under the empty login.
    return anonymousToEmpty(row.createdBy);
}

bool MergeDocuments::inWindow(const AuditItems &row) const
{
    // Decides whether a source row is carried over: its owner must be a key of the user map and
    // its change must fall in the window. An owner who is not mapped is left out, however recent
    // the change.
    return m_args.userMap.contains(owner(row)) && row.changedBetween(m_args.changedFrom, m_args.changedTo);
}

bool MergeDocuments::deletable(const AuditItems &row) const
{
    // Decides whether a target row may be deleted. It looks at the target logins and at the
    // separate deletion times, not at the change window, so a row can be outside inWindow() and
    // still be deletable.
    return m_targetLogins.contains(owner(row)) && row.createdAfterChangedBefore(m_args.deleteFrom, m_args.deleteTo);
}

// Finds the newest change among the image maps over an item. False is returned as soon as one map
// belongs to a login outside the set, and *latest then holds only what was seen so far. True with
// an invalid *latest means that no map gave a valid change time, for example because the item has
// none.
bool latestImageMapChange(QDateTime *latest, const QSet<QString> &logins, int itemId, QSqlDatabase *db)
{
    *latest = QDateTime();
    for (const Region &map : ScrivoFile::imageMapsOfImage(itemId, db))
        for (int mapId : map.ids) {
            AuditItems audit;
            // A map whose audit row cannot be read is passed over; it neither blocks the item nor
            // adds a time.
            if (!ScrivoFile::readAudit(audit, mapId, QStringLiteral("image_maps"), db))
                continue;
            if (!logins.contains(anonymousToEmpty(audit.createdBy)))
                return false;
            const QDateTime changed = audit.lastChangeTime();
            if (changed.isValid() && (!latest->isValid() || *latest < changed))
                *latest = changed;
        }
    return true;
}

bool MergeDocuments::imageMapsDeletable(int itemId, QSqlDatabase *db) const
{
    // Without maps the time stays invalid and the item may go. With maps, the newest change has to
    // be earlier than the end of the deletion time; a change exactly at deleteTo keeps the item.
    QDateTime latest;
    return latestImageMapChange(&latest, m_targetLogins, itemId, db)
        && (!latest.isValid() || latest < m_args.deleteTo);
}

// Gives 1 for a type to process, 0 for one switched off and -1 for one the filter does not know.
// Unknown types are collected once each, and merge() asks about them at the end.
int MergeDocuments::typeState(const QString &type)
{
    if (!m_args.typeFilter)
        return 1;
    const auto it = m_args.typeFilter->constFind(type);
    // A negative value in the filter is treated like a missing entry, so such a type ends up among
    // the unknown ones too.
    if (it != m_args.typeFilter->cend() && it.value() >= 0)
        return it.value() > 0 ? 1 : 0;
    if (!m_unknownTypes.contains(type))
        m_unknownTypes.append(type);
    return -1;
}

bool MergeDocuments::readTargetPages()
{
    // Keeps only master pages, those with an empty sub. Returns false when there is none.
    m_targetPages.clear();
    for (const PageRow &row : ScrivoFile::allPages(m_args.targetDb))
        if (row.sub.isEmpty())
            m_targetPages.append(ImportZTBalancedSortTreePage(row));
    QList<ImportZTBalancedSortTreePage *> keys;
    // The sorted array holds pointers into m_targetPages, so they are taken only after the list is
    // complete. Each call rebuilds both; pointers obtained from the array earlier must not be used
    // afterwards.
    for (ImportZTBalancedSortTreePage &page : m_targetPages)
        keys.append(&page);
    m_targetPageArray = sortPagesByOrd(keys);
    return !m_targetPages.isEmpty();
}

bool MergeDocuments::prepare(QString *message, QString *caption)
{
    // A search must leave the target as it is, so it cannot be combined with deletion.
    if (m_args.deleteMissing && isSearch()) {
        *caption = mergeTr("Interní chyba");
        *message = mergeTr("Režim prohledávání byl použit zároveň s mazáním.");
        return false;
    }
    // Both lists hold master pages and sub-pages. They are read before any page is moved or
    // created.
    const QList<PageRow> sourcePages = ScrivoFile::allPages(m_sourceDb);
    const QList<PageRow> targetPages = ScrivoFile::allPages(m_args.targetDb);

    // Matching: the first source page of the same kind that is the same row.
    // Sub-pages count too: their numbers lie among the master pages' ones, so
    // they take the source's order and a jump to one finds its counterpart.
    QList<int> matchedTargetOrds;
    QMap<int, int> targetOrdById;
    for (const PageRow &target : targetPages) {
        for (const PageRow &source : sourcePages) {
            // A master page is matched only with a master page and a sub-page only with a
            // sub-page, even if the rows are otherwise the same.
            if (source.sub.isEmpty() != target.sub.isEmpty() || !source.isSameRow(target))
                continue;
            m_pageIdMap.insert(source.id, target.id);
            // Maps the source's page number to the target's page id, not to its number. Numbers
            // still change below when pages are reordered or inserted, so mergeOnePage() looks up
            // the current number at the time it needs it.
            m_pageNumberMap.insert(source.ord, target.id);
            targetOrdById.insert(target.id, target.ord);
            matchedTargetOrds.append(target.ord);
            break;
        }
    }
    readTargetPages();
    if (m_targetPages.isEmpty()) {
        *caption = mergeTr("Neplatný cílový dokument");
        *message = mergeTr("Cílový dokument neobsahuje žádnou stránku.");
        return false;
    }

    // The matched pages keep the numbers they hold but take the source's order.
    // A search writes nothing, the order included.
    std::sort(matchedTargetOrds.begin(), matchedTargetOrds.end());
    // The map runs in ascending source number, so the k-th matched page gets the k-th smallest
    // number held by the matched pages. If source pages 1, 2, 3 match target pages numbered 5, 2,
    // 9, the sorted numbers are 2, 5, 9: page 5 becomes 2, page 2 becomes 5 and page 9 stays.
    // Unmatched target pages keep their places.
    QMap<int, int> reorder;
    int k = 0;
    for (auto it = m_pageNumberMap.cbegin(); it != m_pageNumberMap.cend(); ++it, ++k) {
        const int oldOrd = targetOrdById.value(it.value());
        if (oldOrd != matchedTargetOrds.at(k))
            reorder.insert(oldOrd, matchedTargetOrds.at(k));
    }
    if (!reorder.isEmpty() && !isSearch()) {
        const int before = m_targetPages.size();
        if (!m_file->reorderPages(reorder, m_args.targetDb)) {
            *caption = mergeTr("Chyba");
            *message = mergeTr("Došlo k chybě při změně pořadí stránek.");
            return false;
        }
        // The rows in memory still carry the old numbers, and the inserts below position new pages
        // by number, so they are read again. Reordering must not change how many master pages
        // there are, which the count checks.
        readTargetPages();
        if (m_targetPages.size() != before) {
            *caption = mergeTr("Interní chyba");
            *message = mergeTr("Po přečíslování nesouhlasí počet stránek.");
            return false;
        }
    }

    if (m_args.checkUsers) {
        // Only collects the logins that the target lacks. Nothing is created yet:
        // ensureTargetUser() adds such a user when the first row is about to be written for it, so
        // users without rows do not appear in the target.
        const QList<UserRecord> users = m_file->shareableUsers(QString(), m_args.targetDb);
        for (const QString &login : m_args.userMap) {
            // The empty login stands for rows without a named user and needs no user record. The
            // second test keeps a login that several source users map to from being listed twice.
            if (login.isEmpty() || m_missingUsers.contains(login))
                continue;
            bool known = false;
            for (const UserRecord &user : users)
                known = known || ownerOfLogin(user.login) == login;
            if (!known)
                m_missingUsers.append(login);
        }
    }

    // Missing pages, each before the counterpart of the next later matched page.
    for (int index : m_args.pageIndexes) {
        const ImportZTBalancedSortTreePage *desc = m_args.pageDescs.at(index);
        // Matched above, so the page already exists in the target and is only merged later.
        if (m_pageIdMap.contains(desc->id))
            continue;
        // A search cannot create the page it would have to compare with, so a selected master page
        // without a counterpart is an error here.
        if (isSearch()) {
            *caption = mergeTr("Interní chyba");
            *message = mergeTr("Režim prohledávání byl použit na řádnou stránku, která v cílové databázi není.");
            return false;
        }
        // The default place is behind the last target page. It holds when none of the later source
        // pages has a counterpart.
        int after = m_targetPageArray.isEmpty() ? 0 : m_targetPageArray.last()->ord;
        for (int later = index + 1; later < m_args.pageDescs.size(); ++later) {
            int hit = -1;
            for (int t = m_targetPageArray.size() - 1; t >= 0 && hit < 0; --t)
                if (m_targetPageArray.at(t)->isSameRow(*m_args.pageDescs.at(later)))
                    hit = t;
            if (hit < 0)
                continue;
            // The new page goes behind the neighbour in front of the hit, which puts it directly
            // before the counterpart. If the target pages are numbered 1, 2, 3 and the counterpart
            // is the one at position 2 (number 3), after becomes 2. With the counterpart in first
            // place, after is 0.
            after = hit == 0 ? 0 : m_targetPageArray.at(hit - 1)->ord;
            if (after == -1)
                after = m_targetPageArray.last()->ord;
            // The nearest later page decides; pages further back would place the new one too late.
            break;
        }
        const QString login = m_args.userMap.value(owner(*desc));
        ensureTargetUser(login);
        int newId = -1;
        {
            // The braces end the creator override right after the page is inserted and filled,
            // before errors are reported or pages are read again.
            ScrivoFile::CreatedByOverrideScope scope(m_file, login);
            newId = m_file->insertPageAfter(after, m_args.targetDb, desc->syncId);
            if (newId != -1)
                desc->applyTo(*m_file, newId, m_args.targetDb);
        }
        if (newId == -1) {
            *caption = mergeTr("Nelze vytvořit stránku");
            *message = mergeTr("V cílovém dokumentu nelze vytvořit stránku.");
            return false;
        }
        // The next missing page is positioned by these rows, so it has to see the page just
        // inserted and the numbers as they now are.
        readTargetPages();
        // From here on the created page is treated like a matched one, both by mergeMasterPage()
        // and by jumps that name its number.
        m_pageIdMap.insert(desc->id, newId);
        m_pageNumberMap.insert(desc->ord, newId);
    }

    m_pageCursor = 0;
    // The image maps take two steps: the first fills the id map before the pages, the second
    // settles the references left open after them. A search or a run without pages needs neither.
    m_imageMapSteps = isSearch() || m_args.pageIndexes.isEmpty() ? 0 : 2;
    // Two steps when missing questions are also deleted, which happens at the very start,
    // otherwise one at the end.
    m_qaSteps = !m_args.questions ? 0 : (m_args.deleteMissing ? 2 : 1);
    return true;
}

// Creates a target user the first time a row is to be written for it. Call it before writing under
// a mapped login; for a user who exists, or when users are not checked, it does nothing.
void MergeDocuments::ensureTargetUser(const QString &login)
{
    if (!m_missingUsers.contains(login))
        return;
    // Taken off the list before the insert, so it is tried once per login. If the source has no
    // user that gives this login, nothing is inserted and later calls return at once.
    m_missingUsers.removeAll(login);
    QSqlDatabase *sourceDb = m_sourceDb;
    for (const UserRecord &user : m_file->shareableUsers(login, sourceDb))
        if (ownerOfLogin(user.login) == login) {
            UserRecord copy = user;
            // Only the copy's password is emptied; the user arrives in the target without the one
            // held in the source.
            copy.passwd.clear();
            m_file->insertUser(copy, m_args.targetDb);
        }
}

// Does the next due step and returns the number left, or -1 with message and caption set. The
// branches are tested in the order in which the steps must run, and a step's counter or cursor
// moves on before its work starts, so a failed step is not repeated by another call.
int MergeDocuments::merge(QString *message, QString *caption)
{
    if (m_qaSteps == 2) {
        m_qaSteps = 1;
        const QString error = deleteQuestionsAndAnswers();
        if (!error.isEmpty()) {
            *message = error;
            *caption = mergeTr("Chyba při mazání testovacích otázek a odpovědí");
            return -1;
        }
    } else if (m_imageMapSteps == 2) {
        m_imageMapSteps = 1;
        QList<AuditItems> sourceMaps;
        QList<AuditItems> targetMaps;
        // A null pointer means the open document's connection. Copying a QSqlDatabase gives
        // another handle to the same connection, not a second one.
        QSqlDatabase sourceDb = m_sourceDb ? *m_sourceDb : m_file->connection();
        QSqlDatabase targetDb = m_args.targetDb ? *m_args.targetDb : m_file->connection();
        if (!readAuditRows(sourceMaps, "image_maps", sourceDb)) {
            *message = mergeTr("Nepodařilo se načíst obrázkové mapy ze zdrojové databáze.");
            *caption = mergeTr("Chyba při čtení dat");
            return -1;
        }
        if (!readAuditRows(targetMaps, "image_maps", targetDb)) {
            *message = mergeTr("Nepodařilo se načíst obrázkové mapy z cílové databáze.");
            *caption = mergeTr("Chyba při čtení dat");
            return -1;
        }
        // Target maps are indexed in two ways: those with a sync id by creator and sync id, those
        // without by their row id. The raw creator is used as the key on both sides.
        QHash<QPair<QString, QByteArray>, int> bySync;
        QHash<int, const AuditItems *> byId;
        // The rows come in id order, so walking backwards and keeping the first entry lets the
        // highest id win when two maps share a creator and sync id.
        for (int i = targetMaps.size() - 1; i >= 0; --i) {
            const AuditItems &map = targetMaps.at(i);
            if (!map.syncId.isEmpty()) {
                if (!bySync.contains(qMakePair(map.createdBy, map.syncId)))
                    bySync.insert(qMakePair(map.createdBy, map.syncId), map.id);
            } else if (!byId.contains(map.id)) {
                // The stored pointers lead into targetMaps, which is not changed again while byId
                // is in use.
                byId.insert(map.id, &map);
            }
        }
        m_imageMapIdMap.clear();
        for (const AuditItems &map : sourceMaps) {
            if (!map.syncId.isEmpty()) {
                const int id = bySync.value(qMakePair(map.createdBy, map.syncId), -1);
                if (id > 0)
                    m_imageMapIdMap.insert(map.id, id);
            } else if (byId.contains(map.id) && byId.value(map.id)->isSameRow(map)) {
                // An equal id alone proves nothing, since two databases number their rows
                // separately. Without a sync id the rows must also be the same row before the map
                // is taken as its own counterpart.
                m_imageMapIdMap.insert(map.id, map.id);
            }
        }
    } else if (m_pageCursor < m_args.pageIndexes.size()) {
        // The cursor moves past the page before it is merged, and the remaining count below
        // already leaves it out.
        const ImportZTBalancedSortTreePage *desc = m_args.pageDescs.at(m_args.pageIndexes.at(m_pageCursor++));
        const QString error = mergeMasterPage(*desc, caption);
        if (!error.isEmpty()) {
            *message = error;
            return -1;
        }
    } else if (m_imageMapSteps == 1) {
        // Runs after the last page, when m_imageMapIdMap also holds the maps of later pages. An
        // item that referred to a map not yet merged at the time can be pointed to it now.
        m_imageMapSteps = 0;
        PageCopyRun run;
        // The key is the item's id in the target; the value is the map id in the source with its
        // part number.
        for (auto it = m_pendingImageMapRefs.cbegin(); it != m_pendingImageMapRefs.cend(); ++it) {
            ImageMapRef ref;
            ref.imageMapId = it.value().first;
            ref.part = it.value().second;
            run.pendingImageMapRefs.insert(it.key(), ref);
        }
        run.imageMapIds = m_imageMapIdMap;
        const QString error = applyImageMapRefs(run, *m_file, m_args.targetDb);
        if (!error.isEmpty()) {
            *message = error;
            *caption = mergeTr("Chyba při updatu položek");
            return -1;
        }
    } else if (m_qaSteps == 1) {
        // Questions and answers name items, so they wait until the pages have filled m_itemIdMap.
        m_qaSteps = 0;
        const QString error = mergeQuestionsAndAnswers();
        if (!error.isEmpty()) {
            *message = error;
            *caption = mergeTr("Chyba při zpracování testovacích otázek a odpovědí");
            return -1;
        }
    }

    // With three pages and one question step the first call finds 2 + 1 + 3; it lowers the image
    // map steps to 1 and returns 5. The caller goes on until 0.
    const int remaining = m_imageMapSteps + m_qaSteps + (m_args.pageIndexes.size() - m_pageCursor);
    // Asked once, when nothing else is left and the list of unknown types is final. The merged
    // rows are in the target by then, so after a refusal it is the caller who decides what becomes
    // of them.
    if (remaining == 0 && !m_unknownTypes.isEmpty() && !isSearch()) {
        const QString text = (m_unknownTypes.size() == 1
                                  ? mergeTr("Byl nalezen a nebyl zpracován neznámý typ položky: ")
                                  : mergeTr("Byly nalezeny a nebyly zpracovány neznámé typy položek: "))
            + m_unknownTypes.join(QStringLiteral(", ")) + QStringLiteral("\n\n") + mergeTr("Pokračovat?");
        if (askUnknownTypes(text))
            return 0;
        const bool import = m_sourceDb != nullptr;
        *caption = import ? mergeTr("Import zrušen") : mergeTr("Export zrušen");
        *message = import ? mergeTr("Import zrušen.") : mergeTr("Export zrušen.");
        return -1;
    }
    return remaining;
}

void collectChangingUsers(QSet<QString> &result, const QMap<QString, QString> &userMap,
                          const QHash<QString, int> *typeFilter, const QDateTime &from, const QDateTime &to,
                          int pageId, QSqlDatabase *db, QStringList *unknownTypes)
{
    // Same rule as in the constructor: an empty filter lets each type through.
    if (typeFilter && typeFilter->isEmpty())
        typeFilter = nullptr;
    // The same test as MergeDocuments::inWindow(), kept here as well because this function works
    // without an engine. The logins put into the result are those of the source, not the mapped
    // ones.
    auto counts = [&](const AuditItems &row) {
        return userMap.contains(anonymousToEmpty(row.createdBy)) && row.changedBetween(from, to);
    };
    QSet<int> groups;
    QSet<int> albums;
    for (const FileItem &item : ScrivoFile::findItems(-1, pageId, QString(), QString(), QString(), db)) {
        if (typeFilter) {
            // An item of an unknown or switched-off type is skipped with its maps, and its group
            // and album are not looked at through it. The unknown type is noted only if the caller
            // passed a list.
            const int value = typeFilter->value(item.type, -1);
            if (value < 0 && unknownTypes && !unknownTypes->contains(item.type))
                unknownTypes->append(item.type);
            if (value <= 0)
                continue;
        }
        if (counts(item))
            result.insert(anonymousToEmpty(item.createdBy));
        // A map can be drawn by someone other than the item's owner, so it is tested for itself,
        // even if the item did not count.
        for (const Region &map : ScrivoFile::imageMapsOfImage(item.id, db))
            for (int mapId : map.ids) {
                AuditItems audit;
                if (ScrivoFile::readAudit(audit, mapId, QStringLiteral("image_maps"), db) && counts(audit))
                    result.insert(anonymousToEmpty(audit.createdBy));
            }
        AuditItems audit;
        // Several items may share a group or an album; remembering the ids reads each audit row
        // once per page.
        if (item.groupId > 0 && !groups.contains(item.groupId)) {
            groups.insert(item.groupId);
            if (ScrivoFile::readAudit(audit, item.groupId, QStringLiteral("item_groups"), db) && counts(audit))
                result.insert(anonymousToEmpty(audit.createdBy));
        }
        if (item.albumId > 0 && !albums.contains(item.albumId)) {
            albums.insert(item.albumId);
            if (ScrivoFile::readAudit(audit, item.albumId, QStringLiteral("photo_albums"), db) && counts(audit))
                result.insert(anonymousToEmpty(audit.createdBy));
        }
    }
}

void MergeDocuments::collectChangingUsers(QSet<QString> &result, int pageId)
{
    // The zt:: is needed: inside the class the method's own name hides the free function. Unknown
    // types go into the list that merge() asks about.
    zt::collectChangingUsers(result, m_args.userMap, m_args.typeFilter, m_args.changedFrom, m_args.changedTo, pageId,
                             m_sourceDb, &m_unknownTypes);
}

// Merges one master page and then its sub-pages. It returns an empty text on success, otherwise
// the error with *caption set.
QString MergeDocuments::mergeMasterPage(const ImportZTBalancedSortTreePage &sourcePage, QString *caption)
{
    const int targetId = m_pageIdMap.value(sourcePage.id, -1);
    const ImportZTBalancedSortTreePage *target = nullptr;
    // The pointer leads into m_targetPages and stays valid throughout, since readTargetPages() is
    // not called from here on.
    for (int i = m_targetPageArray.size() - 1; i >= 0 && !target; --i)
        if (m_targetPageArray.at(i)->id == targetId)
            target = m_targetPageArray.at(i);
    const QString pageCaption = isSearch() ? mergeTr("Chyba při hledání rozdílů")
                                           : (m_sourceDb ? mergeTr("Chyba při importu stránky")
                                                         : mergeTr("Chyba při exportu stránky"));
    // prepare() has matched or created a page for each selected index, so a missing one is
    // reported as an internal error.
    if (!target) {
        *caption = pageCaption;
        return mergeTr("Interní chyba v metodě MergeDocuments::mergeOnePage().");
    }
    QString error = mergeOnePage(sourcePage, *target, false);
    if (!error.isEmpty()) {
        *caption = pageCaption;
        return error;
    }

    // Sub-pages.
    QList<ImportZTBalancedSortTreePage> sourceSubs;
    for (const PageRow &row : ScrivoFile::subPagesOf(sourcePage.id, m_sourceDb))
        sourceSubs.append(ImportZTBalancedSortTreePage(row));
    // New sub-pages are inserted one after another below, so the source is put in page order
    // first.
    std::sort(sourceSubs.begin(), sourceSubs.end(),
              [](const ImportZTBalancedSortTreePage &a, const ImportZTBalancedSortTreePage &b) { return a.ord < b.ord; });
    QList<ImportZTBalancedSortTreePage> targetSubs;
    for (const PageRow &row : ScrivoFile::subPagesOf(target->id, m_args.targetDb))
        targetSubs.append(ImportZTBalancedSortTreePage(row));

    if (m_args.deleteMissing) {
        // Runs before the source's sub-pages are merged. A sub-page goes only if its own row is
        // deletable, the source has no same row and everything checked below belongs to users
        // taking part.
        for (const ImportZTBalancedSortTreePage &sub : targetSubs) {
            if (!deletable(sub))
                continue;
            bool inSource = false;
            for (const ImportZTBalancedSortTreePage &s : sourceSubs)
                inSource = inSource || s.isSameRow(sub);
            if (inSource)
                continue;
            // A sub-page goes only with nothing of another user on it: not an
            // item, nor an image map over one of its items, nor a group that
            // holds one of them.
            bool allOwn = true;
            QSet<int> groups;
            for (const FileItem &item : ScrivoFile::findItems(-1, sub.id, QString(), QString(), QString(), m_args.targetDb)) {
                // An item of a type that is switched off in the filter keeps the sub-page, because
                // the run was told to leave such items alone. A type the filter does not know
                // gives -1 and does not keep it by itself.
                allOwn = allOwn && deletable(item)
                    && !(m_args.typeFilter && m_args.typeFilter->value(item.type, -1) == 0)
                    && imageMapsDeletable(item.id, m_args.targetDb);
                if (item.groupId > 0)
                    groups.insert(item.groupId);
            }
            // The groups are tested after the items, each once, and only while nothing has spoken
            // against the deletion.
            for (int group : qAsConst(groups)) {
                AuditItems audit;
                if (allOwn && ScrivoFile::readAudit(audit, group, QStringLiteral("item_groups"), m_args.targetDb))
                    allOwn = deletable(audit);
            }
            if (!allOwn)
                continue;
            // The deletion runs under the sub-page's own creator. The row stays in targetSubs, but
            // it went just because no source sub-page is the same row, so the search for
            // counterparts below does not pick it.
            ScrivoFile::CreatedByOverrideScope scope(m_file, sub.createdBy);
            if (!m_file->deletePage(sub.id, m_args.targetDb)) {
                *caption = mergeTr("Chyba při mazání podstránky");
                return mergeTr("Chyba při mazání podstránky.");
            }
        }
    }

    const QString subCaption = isSearch() ? mergeTr("Chyba při hledání rozdílů")
                                          : (m_sourceDb ? mergeTr("Chyba při importu podstránky")
                                                        : mergeTr("Chyba při exportu podstránky"));
    for (const ImportZTBalancedSortTreePage &sub : sourceSubs) {
        const ImportZTBalancedSortTreePage *counterpart = nullptr;
        // The last same row wins, as in lastSameRowId().
        for (int i = targetSubs.size() - 1; i >= 0 && !counterpart; --i)
            if (targetSubs.at(i).isSameRow(sub))
                counterpart = &targetSubs.at(i);
        // Declared outside the branch that fills it because counterpart may point to it until
        // mergeOnePage() has returned.
        ImportZTBalancedSortTreePage created;
        if (!counterpart) {
            bool create = false;
            // A sub-page in the window is created as such. In a search there is nothing to compare
            // its items with, so its owner and those who changed something on it are recorded
            // straight away.
            if (inWindow(sub)) {
                if (isSearch()) {
                    recordDiffering(owner(sub));
                    QSet<QString> users;
                    collectChangingUsers(users, sub.id);
                    for (const QString &login : users)
                        recordDiffering(login);
                } else {
                    create = true;
                }
            } else {
                // The page row is outside the window, but if a mapped user changed something on
                // it, the page has to be created to hold that change. An old sub-page on which a
                // mapped user added one drawing in the window is therefore created; one without
                // such changes is skipped.
                QSet<QString> users;
                collectChangingUsers(users, sub.id);
                if (isSearch())
                    for (const QString &login : users)
                        recordDiffering(login);
                else
                    create = !users.isEmpty();
            }
            // Also taken in a search, where the users are already recorded.
            if (!create)
                continue;
            const QString login = m_args.userMap.value(owner(sub));
            ensureTargetUser(login);
            int newId = -1;
            {
                ScrivoFile::CreatedByOverrideScope scope(m_file, login);
                newId = m_file->insertSubPage(target->id, m_args.targetDb, sub.syncId);
                if (newId != -1)
                    sub.applyTo(*m_file, newId, m_args.targetDb);
            }
            if (newId == -1) {
                *caption = mergeTr("Nelze vytvořit podstránku");
                return mergeTr("V cílovém dokumentu nelze vytvořit podstránku.");
            }
            // Read back from the target, so the comparison in mergeOnePage() starts from the
            // values really stored and not from those of the source.
            created = ImportZTBalancedSortTreePage(ScrivoFile::pageById(newId, m_args.targetDb));
            m_pageIdMap.insert(sub.id, newId);
            counterpart = &created;
        }
        error = mergeOnePage(sub, *counterpart, true);
        if (!error.isEmpty()) {
            *caption = subCaption;
            return error;
        }
    }
    return QString();
}

// Brings one target page in line with one source page, for a master page and a sub-page alike.
// Deletions come before the target items are read, items before the groups, albums and image maps
// that need their new ids, and ids in scripts last, when the page's maps are filled. An empty text
// means success. An error ends the page at once and does not take back what is already written.
QString MergeDocuments::mergeOnePage(const ImportZTBalancedSortTreePage &sourcePage,
                                     const ImportZTBalancedSortTreePage &targetPage, bool subPage)
{
    const int mode = m_args.mode;
    QSqlDatabase *targetDb = m_args.targetDb;
    // Set by the changes that alter how the page looks; the last step then drops the stored
    // preview.
    bool previewStale = false;

    // 1. Page properties; none of a page row whose numbers the store cannot hold.
    const bool propertiesInRange = !pageOutOfRange(m_sourceDb ? *m_sourceDb : m_file->connection(), sourcePage.id);
    if (!isSearch() && inWindow(sourcePage) && !propertiesInRange)
        ++m_leftOut.pagesOutOfRange;
    if (!isSearch() && inWindow(sourcePage) && propertiesInRange) {
        // The override uses the mapped login of the source page's owner. Only properties that
        // differ are written, so an equal page causes no change.
        ScrivoFile::CreatedByOverrideScope scope(m_file, m_args.userMap.value(owner(sourcePage)));
        const int id = targetPage.id;
        if (sourcePage.name != targetPage.name)
            m_file->setPageName(id, sourcePage.name, targetDb);
        if (sourcePage.gridType != targetPage.gridType) {
            // Grid, scale and size affect the drawn page and make the preview stale. Name,
            // category, icon and the hidden and exc values do not.
            m_file->setPageGridType(id, sourcePage.gridType, targetDb);
            previewStale = true;
        }
        if (sourcePage.exc != targetPage.exc)
            m_file->setPageExc(id, sourcePage.exc, targetDb);
        if (sourcePage.hidden != targetPage.hidden)
            m_file->setPageHidden(id, sourcePage.hidden, targetDb);
        if (sourcePage.category != targetPage.category)
            m_file->setPageCategory(id, sourcePage.category, targetDb);
        if (sourcePage.icon != targetPage.icon)
            m_file->setPageIcon(id, sourcePage.icon, targetDb);
        if (sourcePage.scale != targetPage.scale || sourcePage.unit != targetPage.unit) {
            m_file->setPageScale(id, sourcePage.scale, sourcePage.unit, targetDb);
            previewStale = true;
        }
        if (sourcePage.width != targetPage.width || sourcePage.height != targetPage.height
            || sourcePage.fitHeight != targetPage.fitHeight) {
            m_file->setPageSize(id, sourcePage.width, sourcePage.height, sourcePage.fitHeight, targetDb);
            previewStale = true;
        }
    }

    // 2. Recognised letters, whoever owns the page.
    if (!isSearch()) {
        // Two texts are expected, and they are written only if the first has content, so a source
        // without recognised letters does not clear those of the target.
        const QStringList letters = ScrivoFile::letterCoords(sourcePage.id, m_sourceDb);
        if (letters.size() == 2 && !letters.at(0).isEmpty())
            m_file->setLetterCoords(letters.at(0), letters.at(1), targetPage.id, targetDb);
    }

    // 3. Source items. Rows whose numbers the store cannot hold, and rows whose
    // files lead out of the source's folder, are not written.
    const QList<FileItem> sourceItems =
        ScrivoFile::findItems(-1, sourcePage.id, QString(), QString(), QString(), m_sourceDb);
    const QSet<int> outOfRange = itemsOutOfRange(m_sourceDb ? *m_sourceDb : m_file->connection(), sourcePage.id);
    // Without a source object the items come from the open document, whose media folder is used
    // instead.
    const QString sourceFolder = m_args.source ? m_args.source->mediaDir() : mediaBaseDir(homeFolderMode() != 0);
    // Tells the path check whether the files lie in a folder or inside an archive.
    const bool sourceOnDisk = !(m_args.source && m_args.source->archive());
    // Keeps just the audit part of each item for the row comparison. All source items are in it,
    // including those that are later left out, so an item that cannot be written still protects
    // its counterpart from deletion.
    QList<AuditItems> sourceAudits;
    for (const FileItem &item : sourceItems)
        sourceAudits.append(item);

    // 4. Deletion of the target rows the source no longer has.
    if (m_args.deleteMissing) {
        // candidateGroups may be deleted if the source lacks them, testedGroups avoids a second
        // look at the same group, and emptiedGroups lost an item here without being a candidate.
        QSet<int> candidateGroups;
        QSet<int> testedGroups;
        QSet<int> emptiedGroups;
        for (const FileItem &item : ScrivoFile::findItems(-1, targetPage.id, QString(), QString(), QString(), targetDb)) {
            // Switched-off types are left alone, and their groups are not tested through them.
            // Unknown types pass this test.
            if (m_args.typeFilter && m_args.typeFilter->value(item.type, -1) == 0)
                continue;
            if (item.groupId > 0 && !testedGroups.contains(item.groupId)) {
                testedGroups.insert(item.groupId);
                AuditItems group;
                if (ScrivoFile::readAudit(group, item.groupId, QStringLiteral("item_groups"), targetDb)
                    && deletable(group))
                    candidateGroups.insert(item.groupId);
            }
            // Deleted only if the row is deletable and the source has no same row.
            if (!deletable(item) || lastSameRowId(sourceAudits, item) >= 0)
                continue;
            // An image map of another user, or one changed later, keeps its item.
            if (!imageMapsDeletable(item.id, targetDb))
                continue;
            ScrivoFile::CreatedByOverrideScope scope(m_file, item.createdBy);
            if (!m_file->deleteItem(item.id, targetDb))
                return mergeTr("Nepodařilo se smazat položku id=%1.").arg(item.id);
            previewStale = true;
            // Such a group failed the test above, for instance because it was changed too late. It
            // can still go if the deletions leave it empty, which is checked next.
            if (item.groupId > 0 && !candidateGroups.contains(item.groupId))
                emptiedGroups.insert(item.groupId);
        }
        const QList<FileItem> remaining =
            ScrivoFile::findItems(-1, targetPage.id, QString(), QString(), QString(), targetDb);
        // An emptied group becomes a candidate whatever its change time, provided its owner is a
        // target login or has no name. A group of another user stays, even when it is empty.
        for (int group : emptiedGroups) {
            bool used = false;
            for (const FileItem &item : remaining)
                used = used || item.groupId == group;
            AuditItems audit;
            if (!used && ScrivoFile::readAudit(audit, group, QStringLiteral("item_groups"), targetDb)
                && (owner(audit).isEmpty() || m_targetLogins.contains(owner(audit))))
                candidateGroups.insert(group);
        }
        QList<AuditItems> sourceGroups;
        // Looks up the audit row once per group of the source page; these rows decide below which
        // groups the source still has.
        QSet<int> seen;
        for (const FileItem &item : sourceItems) {
            AuditItems audit;
            if (item.groupId > 0 && !seen.contains(item.groupId)) {
                seen.insert(item.groupId);
                if (ScrivoFile::readAudit(audit, item.groupId, QStringLiteral("item_groups"), m_sourceDb))
                    sourceGroups.append(audit);
            }
        }
        // A candidate goes only if the source page holds no same group. The audit row is read
        // again for the creator under whom the deletion runs.
        for (int group : candidateGroups) {
            AuditItems audit;
            if (!ScrivoFile::readAudit(audit, group, QStringLiteral("item_groups"), targetDb)
                || lastSameRowId(sourceGroups, audit) >= 0)
                continue;
            ScrivoFile::CreatedByOverrideScope scope(m_file, audit.createdBy);
            m_file->deleteGroup(group, targetDb);
            previewStale = true;
        }
    }

    // 5. Target items after the deletions.
    const QList<FileItem> targetItems =
        ScrivoFile::findItems(-1, targetPage.id, QString(), QString(), QString(), targetDb);
    QList<AuditItems> targetAudits;
    for (const FileItem &item : targetItems)
        targetAudits.append(item);

    // 6. Groups of the source items.
    QList<int> groupOrder;
    // A group takes part if at least one of its items is of a type not switched off. A group made
    // up wholly of switched-off items is neither updated nor created.
    QSet<int> takingPart;
    for (const FileItem &item : sourceItems)
        if (item.groupId > 0) {
            // The list keeps groups in the order in which they first appear, which a set would
            // not.
            if (!groupOrder.contains(item.groupId))
                groupOrder.append(item.groupId);
            if (!m_args.typeFilter || m_args.typeFilter->value(item.type, -1) != 0)
                takingPart.insert(item.groupId);
        }
    // Source group id to target group id, for this page. It is added to the run-wide m_groupIdMap
    // at the end of the page.
    QHash<int, int> groupIdMap;
    QHash<int, AuditItems> eligibleGroups;
    QList<GroupScriptRef> groupScripts;
    QList<ItemScriptRef> scripts;
    for (int groupId : groupOrder) {
        AuditItems audit;
        if (!ScrivoFile::readAudit(audit, groupId, QStringLiteral("item_groups"), m_sourceDb))
            continue;
        const int counterpart = ScrivoFile::findRowBySyncId(audit, QStringLiteral("item_groups"), QString(), targetDb);
        const bool eligible = takingPart.contains(groupId) && m_args.userMap.contains(owner(audit));
        if (counterpart > 0) {
            // Entered even if the group itself is not eligible, so a new item can still join the
            // counterpart that is already there.
            groupIdMap.insert(groupId, counterpart);
            // The group's own properties follow the source only if it changed in the window. Each
            // is compared first, and only what the drawing shows, visibility and layer, makes the
            // preview stale.
            if (!isSearch() && eligible && audit.changedBetween(m_args.changedFrom, m_args.changedTo)) {
                ScrivoFile::CreatedByOverrideScope scope(m_file, audit.createdBy);
                const bool visible = ScrivoFile::groupVisible(groupId, m_sourceDb);
                if (visible != ScrivoFile::groupVisible(counterpart, targetDb)) {
                    m_file->setGroupHidden(counterpart, visible, targetDb);
                    previewStale = true;
                }
                const bool locked = ScrivoFile::groupLocked(groupId, m_sourceDb);
                if (locked != ScrivoFile::groupLocked(counterpart, targetDb))
                    m_file->setGroupLocked(counterpart, locked, targetDb);
                const QString name = ScrivoFile::groupName(groupId, m_sourceDb);
                if (name != ScrivoFile::groupName(counterpart, targetDb))
                    m_file->setGroupName(counterpart, name, targetDb);
                const int layer = ScrivoFile::groupLayer(groupId, m_sourceDb);
                if (layer != ScrivoFile::groupLayer(counterpart, targetDb)) {
                    m_file->setGroupLayer(counterpart, layer, targetDb);
                    previewStale = true;
                }
                const bool deactivated = ScrivoFile::groupDeactivated(groupId, m_sourceDb);
                if (deactivated != ScrivoFile::groupDeactivated(counterpart, targetDb))
                    m_file->setGroupDeactivated(counterpart, deactivated, targetDb);
                const bool ignoreMove = ScrivoFile::groupIgnoreMove(groupId, m_sourceDb);
                if (ignoreMove != ScrivoFile::groupIgnoreMove(counterpart, targetDb))
                    m_file->setGroupIgnoreMove(counterpart, ignoreMove, targetDb);
                const QString script = ScrivoFile::groupScript(groupId, m_sourceDb);
                if (script != ScrivoFile::groupScript(counterpart, targetDb))
                    m_file->setGroupScript(counterpart, script, targetDb);
                // Listed even if the script was not different, because the ids inside it are those
                // of the source and are translated in step 11.
                if (!script.isEmpty())
                    groupScripts.append(GroupScriptRef{counterpart, audit.createdBy, script});
            }
        } else if (eligible) {
            // No counterpart yet. The group is only noted; whether it is created depends on the
            // items that follow.
            eligibleGroups.insert(groupId, audit);
        }
    }

    // 7. Items; text recognition after the items it reads from.
    QList<int> groupsToCreate;
    QHash<int, QString> groupLogin;
    QList<int> albumsToCreate;
    QList<const FileItem *> processed;
    // The first pass handles everything but text recognition, the second only that. An "ocr" item
    // names another item's id in src, which can be translated only once that item is in
    // m_itemIdMap.
    for (int pass = 0; pass < 2; ++pass) {
        for (const FileItem &original : sourceItems) {
            const bool ocr = original.type == QLatin1String("ocr");
            if (ocr != (pass == 1))
                continue;
            // The copy is adapted to the target, while original keeps the source's ids, which
            // serve as keys for the maps.
            FileItem item = original;
            int targetIndex = -1;
            for (int i = targetItems.size() - 1; i >= 0 && targetIndex < 0; --i)
                if (targetItems.at(i).isSameRow(item))
                    targetIndex = i;
            int targetId = targetIndex >= 0 ? targetItems.at(targetIndex).id : -1;
            // The item is not written, but an existing counterpart is still entered, so scripts,
            // maps and questions that refer to it can be translated.
            if (typeState(item.type) < 1) {
                if (targetId != -1)
                    m_itemIdMap.insert(original.id, targetId);
                continue;
            }
            // The path check is spared for an item that is out of range anyway; the Inside given
            // here is only a filler, and the next test leaves the item out for its range.
            const PathConfinement where = outOfRange.contains(original.id)
                                              ? PathConfinement::Inside
                                              : itemPathsConfinement(original, sourceFolder, sourceOnDisk);
            if (outOfRange.contains(original.id) || where != PathConfinement::Inside) {
                // Counted only if the item would have been written, so the notice at the end
                // speaks of what this run really omitted.
                if (!isSearch() && inWindow(item)) {
                    if (outOfRange.contains(original.id))
                        ++m_leftOut.outOfRange;
                    else
                        m_leftOut.countPath(where);
                }
                if (targetId != -1)
                    m_itemIdMap.insert(original.id, targetId);
                continue;
            }
            // Holds items in and out of the window, as both may belong to a group or album created
            // below or carry image maps. The pointers lead into sourceItems, which is const and
            // does not move.
            processed.append(&original);
            const bool itemInWindow = inWindow(item);
            if (item.groupId > 0) {
                const int source = item.groupId;
                // From here on item carries the target's group id, or -1 while the group has no
                // counterpart. The group is then queued once, if it is eligible and either this
                // item or the group itself changed in the window.
                item.groupId = groupIdMap.value(source, -1);
                if (item.groupId < 0 && eligibleGroups.contains(source) && !groupsToCreate.contains(source)
                    && (itemInWindow
                        || eligibleGroups.value(source).changedBetween(m_args.changedFrom, m_args.changedTo))) {
                    groupsToCreate.append(source);
                }
            }
            if (item.albumId > 0) {
                const int source = item.albumId;
                // Unlike groups, albums are mapped for the whole run, so an album met on an
                // earlier page is not examined again.
                if (!m_albumIdMap.contains(source) && !albumsToCreate.contains(source)) {
                    AuditItems audit;
                    if (ScrivoFile::readAudit(audit, source, QStringLiteral("photo_albums"), m_sourceDb)) {
                        const int counterpart = ScrivoFile::findRowBySyncId(
                            audit, QStringLiteral("photo_albums"), QString(), targetDb);
                        if (counterpart > 0) {
                            m_albumIdMap.insert(source, counterpart);
                            const QString name = ScrivoFile::photoAlbumName(source, m_sourceDb);
                            // An existing album only takes over the name, and only if the album
                            // row itself lies in the window.
                            if (!isSearch() && inWindow(audit)
                                && name != ScrivoFile::photoAlbumName(counterpart, targetDb)) {
                                ScrivoFile::CreatedByOverrideScope scope(m_file, audit.createdBy);
                                m_file->setPhotoAlbumName(counterpart, name, targetDb);
                            }
                        } else if (m_args.userMap.contains(owner(audit)) && (itemInWindow || inWindow(audit))) {
                            albumsToCreate.append(source);
                        }
                    }
                }
                // An album still to be created gives -1 here; step 9 passes the item to it as a
                // member.
                item.albumId = m_albumIdMap.value(source, -1);
            }
            // Tested only after groups and albums, so an unchanged item can still count as a
            // member of a new one. It is not written, just mapped to its counterpart.
            if (!itemInWindow) {
                if (targetId != -1)
                    m_itemIdMap.insert(original.id, targetId);
                continue;
            }
            // A jump names the ord of its target page in src, a text-recognition
            // item the id of the item whose action it runs.
            int number = 0;
            // If the source's page 4 became target page id 17, which now has number 6, src "4"
            // becomes "6". The number is read now because pages may have moved since the match. A
            // page without a counterpart gives "-1". Text that is no number stays as it is.
            if (item.type == QLatin1String("jump") && parseNumber(item.src, number)) {
                const int page = m_pageNumberMap.value(number, -1);
                const int ord = page < 0 ? -1 : ScrivoFile::pageById(page, targetDb).ord;
                item.src = QString::number(page < 0 || ord < 1 ? -1 : ord);
            }
            // An id with no counterpart keeps its value.
            if (ocr && parseNumber(item.src, number) && m_itemIdMap.contains(number))
                item.src = QString::number(m_itemIdMap.value(number));

            // An upgrade writes the rows without copying the media files.
            bool copyFiles = mode != MergeUpgrade;
            // Two versions of a free-hand drawing are drawn together instead of one replacing the
            // other.
            const bool freeHand = mode != MergeUpgrade && targetIndex >= 0 && item.type == QLatin1String("freehand")
                && targetItems.at(targetIndex).type == QLatin1String("freehand");
            if (freeHand) {
                bool changed = false;
                bool unitedFile = false;
                // May change item: on a union it gets the new file's name, position and size.
                const QString error = uniteFreeHand(item, targetItems.at(targetIndex), changed, unitedFile);
                if (!error.isEmpty())
                    return error;
                // The source adds nothing to the target's drawing, so the target row stays
                // untouched.
                if (!changed) {
                    m_itemIdMap.insert(original.id, targetId);
                    continue;
                }
                if (isSearch()) {
                    recordDiffering(owner(item));
                    m_itemIdMap.insert(original.id, targetId);
                    continue;
                }
                // The united picture is already in the target's folder. Without one, the target
                // had no readable drawing and the source's file is copied like that of other
                // items.
                copyFiles = !unitedFile;
            } else if (mode == MergeDataRescue || mode == MergeSearch) {
                bool asNew = false;
                if (targetIndex >= 0) {
                    const FileItem &target = targetItems.at(targetIndex);
                    // Moved or turned items are kept side by side: the source's version is added
                    // at its own place and the target's stays.
                    if (item.left != target.left || item.top != target.top || item.angle != target.angle) {
                        asNew = true;
                    } else if (item.bottomLimit != target.bottomLimit || !sameContent(item, target)) {
                        // Same place but other content. The new item is shifted by 5 both ways so
                        // that it does not lie exactly over the target's; left 100 and top 40
                        // become 105 and 45.
                        asNew = true;
                        item.left += 5;
                        item.top += 5;
                    } else {
                        QString error;
                        // The rows are equal, so the files decide: below 0 is an error, above 0 a
                        // difference that again gives a second, shifted item, and 0 means there is
                        // nothing to copy.
                        const int check = checkItemFilesForMerge(error, item, *m_args.source, m_args.targetMediaDir,
                                                                 mode == MergeDataRescue, &m_media);
                        if (check < 0)
                            return error;
                        if (check > 0) {
                            asNew = true;
                            item.left += 5;
                            item.top += 5;
                        } else {
                            copyFiles = false; // written back as it is
                        }
                    }
                }
                if (targetIndex < 0) {
                    if (isSearch()) {
                        recordDiffering(owner(item));
                        continue;
                    }
                } else if (asNew) {
                    if (isSearch()) {
                        recordDiffering(owner(item));
                        if (targetId != -1)
                            m_itemIdMap.insert(original.id, targetId);
                        continue;
                    }
                    // The new row must not pass for the same row as the counterpart that stays.
                    // Setting both target values to -1 sends the item to the insert below instead
                    // of the update.
                    item.syncId.clear();
                    targetIndex = -1;
                    targetId = -1;
                } else if (isSearch()) {
                    // Equal in both documents, so a search has nothing to report for it.
                    m_itemIdMap.insert(original.id, targetId);
                    continue;
                }
            }

            // 11. The write.
            if (copyFiles) {
                // An existing item hands over the target's present file name; a new one has none.
                const QString preset = targetIndex >= 0 ? targetItems.at(targetIndex).src : QString();
                // The files go before the row, so a failed copy returns before a row naming them
                // is written.
                const QString error = copyItemFilesForMerge(item, m_media, *m_args.source, m_args.targetMediaDir,
                                                            targetDb, preset);
                if (!error.isEmpty())
                    return error;
            }
            // The text holds a map id, with the part after "#" if there is one. If map 12 became
            // 40, a reference to part 3 of it is written as "40#3", and one without a part as
            // "40".
            const ImageMapRef ref = ImageMapRef::fromString(item.imId);
            bool pendingRef = false;
            if (ref.isValid()) {
                if (m_imageMapIdMap.contains(ref.imageMapId)) {
                    item.imId = QString::number(m_imageMapIdMap.value(ref.imageMapId));
                    if (ref.part > 0)
                        item.imId += QLatin1Char('#') + QString::number(ref.part);
                } else {
                    // Kept: a map this run does not carry (another user's, left
                    // out of an export) has the same id in another copy of the
                    // title; a later page's map re-points it at the end.
                    pendingRef = true;
                }
            }
            const QString login = m_args.userMap.value(owner(item));
            if (targetIndex < 0) {
                ensureTargetUser(login);
                ScrivoFile::CreatedByOverrideScope scope(m_file, login);
                // The item is inserted without group and album and joined to them by calls of its
                // own. Only those that already exist in the target are joined here; steps 8 and 9
                // create the others with their members.
                const int groupId = item.groupId;
                const int albumId = item.albumId;
                item.groupId = -1;
                item.albumId = -1;
                targetId = m_file->insertItem(item, targetPage.id, targetDb, item.syncId);
                if (targetId < 1)
                    return mergeTr("Nepodařilo se vytvořit položku.");
                if (groupId > 0)
                    m_file->setItemGroup(targetId, groupId, targetDb);
                if (albumId > 0)
                    m_file->setItemAlbum(targetId, albumId, targetDb);
                groupLogin.insert(original.groupId, login);
            } else {
                // An update keeps the target's identity, its id and page, and runs under the
                // target row's creator, so the row does not change owner.
                const FileItem &target = targetItems.at(targetIndex);
                item.id = target.id;
                item.pgId = target.pgId;
                ScrivoFile::CreatedByOverrideScope scope(m_file, target.createdBy);
                m_file->updateItem(item, targetDb);
            }
            // Noted only now, because a new item has no target id before the insert. The entry
            // waits for the step after the last page.
            if (pendingRef)
                m_pendingImageMapRefs.insert(targetId, qMakePair(ref.imageMapId, ref.part));
            // Collects the scripts that still carry source ids; step 11 translates them when the
            // page is complete.
            item.appendScriptInfo(scripts, targetId, login);
            previewStale = true;
            m_itemIdMap.insert(original.id, targetId);
        }
    }

    // 8. Groups to create: only with more than one written item.
    for (int groupId : groupsToCreate) {
        // Members are found by the source's group id but passed on with their target ids. Items
        // outside the window count too if they have a counterpart.
        QList<int> members;
        for (const FileItem *item : processed)
            if (item->groupId == groupId && m_itemIdMap.contains(item->id))
                members.append(m_itemIdMap.value(item->id));
        if (members.size() < 2)
            continue;
        // A group is queued only after being found in eligibleGroups, so the lookup does not
        // create an empty entry.
        const AuditItems &audit = eligibleGroups[groupId];
        if (isSearch()) {
            recordDiffering(owner(audit));
            continue;
        }
        const QString login = m_args.userMap.value(owner(audit));
        ensureTargetUser(login);
        ScrivoFile::CreatedByOverrideScope scope(m_file, login);
        const QString script = ScrivoFile::groupScript(groupId, m_sourceDb);
        const int newGroup = m_file->createGroup(
            members, ScrivoFile::groupLayer(groupId, m_sourceDb), ScrivoFile::groupDeactivated(groupId, m_sourceDb),
            ScrivoFile::groupIgnoreMove(groupId, m_sourceDb), ScrivoFile::groupName(groupId, m_sourceDb), script,
            targetDb, audit.syncId);
        if (newGroup > 0) {
            m_file->setGroupHidden(newGroup, ScrivoFile::groupVisible(groupId, m_sourceDb), targetDb);
            m_file->setGroupLocked(newGroup, ScrivoFile::groupLocked(groupId, m_sourceDb), targetDb);
            // Image map actions and scripts that name the group are translated through this entry
            // in the next steps. If creation failed, they find no counterpart.
            groupIdMap.insert(groupId, newGroup);
            if (!script.isEmpty())
                groupScripts.append(GroupScriptRef{newGroup, login, script});
            previewStale = true;
        }
    }

    // 9. Albums to create: with at least one written item.
    for (int albumId : albumsToCreate) {
        // One member is enough for an album, where a group needs two.
        QList<int> members;
        for (const FileItem *item : processed)
            if (item->albumId == albumId && m_itemIdMap.contains(item->id))
                members.append(m_itemIdMap.value(item->id));
        if (members.isEmpty())
            continue;
        AuditItems audit;
        ScrivoFile::readAudit(audit, albumId, QStringLiteral("photo_albums"), m_sourceDb);
        if (isSearch()) {
            recordDiffering(owner(audit));
            // Marks the album as dealt with, so a later page does not queue and record it again.
            // Being negative, the value is not taken for an album id.
            m_albumIdMap.insert(albumId, -2);
            continue;
        }
        const QString login = m_args.userMap.value(owner(audit));
        ensureTargetUser(login);
        ScrivoFile::CreatedByOverrideScope scope(m_file, login);
        const int newAlbum = m_file->createPhotoAlbum(members, ScrivoFile::photoAlbumName(albumId, m_sourceDb),
                                                      targetDb, audit.syncId);
        if (newAlbum >= 0)
            m_albumIdMap.insert(albumId, newAlbum);
    }

    // 10. Image maps of the items that have a counterpart now.
    for (const FileItem *item : processed) {
        // Items without a counterpart, such as those a search found missing, have nothing to which
        // a map could be attached.
        const int targetItem = m_itemIdMap.value(item->id, -1);
        if (targetItem == -1)
            continue;
        QList<Region> targetMaps;
        QList<AuditItems> targetMapAudits;
        for (const Region &map : ScrivoFile::imageMapsOfImage(targetItem, targetDb)) {
            AuditItems audit;
            // Only maps with exactly one id and a readable audit row are compared. The map and
            // audit lists grow and shrink together, so one index serves both.
            if (map.ids.size() == 1
                && ScrivoFile::readAudit(audit, *map.ids.constBegin(), QStringLiteral("image_maps"), targetDb)) {
                targetMaps.append(map);
                targetMapAudits.append(audit);
            }
        }
        const QList<Region> sourceMaps = ScrivoFile::imageMapsOfImage(item->id, m_sourceDb);
        QList<AuditItems> sourceMapAudits;
        QList<Region> toWrite;
        QList<AuditItems> toWriteAudits;
        for (const Region &map : sourceMaps) {
            AuditItems audit;
            if (map.ids.size() != 1
                || !ScrivoFile::readAudit(audit, *map.ids.constBegin(), QStringLiteral("image_maps"), m_sourceDb))
                continue;
            // All readable source maps go into this list, but only those in the window into
            // toWrite. A map that did not change thus still keeps its counterpart from being
            // deleted.
            sourceMapAudits.append(audit);
            if (inWindow(audit)) {
                toWrite.append(map);
                toWriteAudits.append(audit);
            }
        }
        if (m_args.deleteMissing) {
            // Backwards, since both lists lose the element at the same position. Removed maps must
            // not be found as counterparts below.
            for (int i = targetMaps.size() - 1; i >= 0; --i) {
                const AuditItems &audit = targetMapAudits.at(i);
                if (!deletable(audit) || lastSameRowId(sourceMapAudits, audit) >= 0)
                    continue;
                ScrivoFile::CreatedByOverrideScope scope(m_file, audit.createdBy);
                if (!m_file->deleteImageMap(audit.id, targetDb))
                    return mergeTr("Nepodařilo se smazat obrázkovou mapu id=%1.").arg(audit.id);
                targetMaps.removeAt(i);
                targetMapAudits.removeAt(i);
            }
        }
        for (int m = 0; m < toWrite.size(); ++m) {
            Region copy = toWrite.at(m);
            const AuditItems &audit = toWriteAudits.at(m);
            // Backwards again, because actions may be removed on the way.
            for (int a = copy.actions.size() - 1; a >= 0; --a) {
                RegionAction &action = copy.actions[a];
                int mapped = -1;
                // Groups 0 and 2 name an item and group 1 names an item group. An item group is
                // looked up on this page first and then among those of earlier pages. An action
                // whose target has no counterpart is dropped, as the source's id would hit some
                // other row.
                if (action.group == 0 || action.group == 2)
                    mapped = m_itemIdMap.value(action.targetId, -1);
                else if (action.group == 1)
                    mapped = groupIdMap.value(action.targetId, m_groupIdMap.value(action.targetId, -1));
                if (mapped < 0)
                    copy.actions.removeAt(a);
                else
                    action.targetId = mapped;
            }
            const int counterpart = lastSameRowId(targetMapAudits, audit);
            if (counterpart < 0) {
                if (isSearch()) {
                    recordDiffering(owner(audit));
                    continue;
                }
                const QString login = m_args.userMap.value(owner(audit));
                ensureTargetUser(login);
                // The source's id must not go into the insert; the target gives its own.
                copy.ids.clear();
                int newId = -1;
                {
                    ScrivoFile::CreatedByOverrideScope scope(m_file, login);
                    // The link state belongs to the engine and is passed to each insert of the
                    // run.
                    newId = m_file->insertImageMapRegion(targetItem, copy, targetDb, &m_imageMapLinkState, audit.syncId);
                }
                if (newId < 1)
                    return mergeTr("Nepodařilo se vložit obrázkovou mapu.");
                // Lets later items, and the references left pending, find the map under its new
                // id.
                m_imageMapIdMap.insert(audit.id, newId);
            } else if (!isSearch()) {
                m_imageMapIdMap.insert(audit.id, counterpart);
                Region target;
                for (int t = 0; t < targetMaps.size(); ++t)
                    if (targetMapAudits.at(t).id == counterpart)
                        target = targetMaps.at(t);
                // With the counterpart's id in place, the two regions can be compared like for
                // like, and the update hits the target's row. It is written only if shape,
                // actions, action type or order differ, so an equal map is not touched.
                copy.ids = {counterpart};
                if (copy.toString() != target.toString() || !sameActions(copy.actions, target.actions)
                    || copy.actionType != target.actionType || copy.ord != target.ord) {
                    ScrivoFile::CreatedByOverrideScope scope(m_file, audit.createdBy);
                    if (!m_file->updateImageMap(copy, targetDb))
                        return mergeTr("Nepodařilo se aktualizovat obrázkovou mapu id=%1.").arg(counterpart);
                }
            }
        }
    }

    // 11. Ids inside scripts and snap rules.
    if (!isSearch()) {
        // Needs the full maps of the page, since a script may name an item that was written after
        // its own.
        remapCopiedReferences(scripts, groupScripts, m_itemIdMap, groupIdMap, *m_file, targetDb);
        for (auto it = groupIdMap.cbegin(); it != groupIdMap.cend(); ++it)
            m_groupIdMap.insert(it.key(), it.value());
    }

    // 12. The preview.
    if (!isSearch() && !subPage) {
        // An upgrade takes over the source's finished preview if there is one. In the other modes
        // the target may now hold a mixture of both documents, so the source's picture would not
        // fit.
        const QImage preview = mode == MergeUpgrade ? ScrivoFile::pagePreview(sourcePage.id, m_sourceDb) : QImage();
        if (preview.width() > 0 && preview.height() > 0) {
            m_file->setPagePreview(targetPage.id, preview, targetDb);
        } else if (previewStale) {
            // Drawn again when it is next needed.
            QSqlQuery q(targetDb ? *targetDb : m_file->connection());
            // Deleted directly in the target's database. A page without a stored preview is no
            // error.
            q.prepare(QStringLiteral("delete from page_previews where page_id = :id"));
            q.bindValue(QStringLiteral(":id"), targetPage.id);
            q.exec();
        }
    }
    return QString();
}

// Removes target answers and questions that the source no longer has. Answers go first, because a
// question may be deleted only when none of its answers stays.
QString MergeDocuments::deleteQuestionsAndAnswers()
{
    QSqlDatabase sourceDb = m_sourceDb ? *m_sourceDb : m_file->connection();
    QSqlDatabase targetDb = m_args.targetDb ? *m_args.targetDb : m_file->connection();
    QList<AuditItems> sourceAnswers;
    QList<AuditItems> targetAnswers;
    QList<int> sourceQuestionIds;
    QList<int> targetQuestionIds;
    if (!readAnswerAudits(sourceAnswers, sourceQuestionIds, sourceDb))
        return mergeTr("Ze zdrojové databáze se nepodařilo načíst odpovědi na testovací otázky.");
    if (!readAnswerAudits(targetAnswers, targetQuestionIds, targetDb))
        return mergeTr("Z cílové databáze se nepodařilo načíst odpovědi na testovací otázky.");
    QSet<int> keptQuestions;
    for (int i = 0; i < targetAnswers.size(); ++i) {
        const AuditItems &answer = targetAnswers.at(i);
        // An answer that stays, whether for its owner, its time or its counterpart in the source,
        // keeps its question through keptQuestions.
        if (deletable(answer) && lastSameRowId(sourceAnswers, answer) < 0) {
            // The row is deleted by a plain statement on the connection, past the document's own
            // methods, so the document has to be marked as changed here. This applies only when
            // the target is the open document.
            if (!m_args.targetDb)
                m_file->markChanged(-1);
            QSqlQuery q(targetDb);
            if (!deleteAnswerRow(answer.id, q))
                return mergeTr("Nepodařilo se smazat odpověď na testovací otázku.");
        } else {
            keptQuestions.insert(targetQuestionIds.at(i));
        }
    }
    QList<AuditItems> sourceQuestions;
    QList<AuditItems> targetQuestions;
    if (!readAuditRows(sourceQuestions, "questions", sourceDb))
        return mergeTr("Ze zdrojové databáze se nepodařilo načíst testovací otázky.");
    if (!readAuditRows(targetQuestions, "questions", targetDb))
        return mergeTr("Z cílové databáze se nepodařilo načíst testovací otázky.");
    for (const AuditItems &question : targetQuestions) {
        // Three things keep a question: a remaining answer, not being deletable itself, or a same
        // row in the source.
        if (keptQuestions.contains(question.id) || !deletable(question)
            || lastSameRowId(sourceQuestions, question) >= 0)
            continue;
        if (!m_args.targetDb)
            m_file->markChanged(-1);
        QSqlQuery q(targetDb);
        if (!deleteQuestionRow(question.id, q))
            return mergeTr("Nepodařilo se smazat testovací otázku.");
    }
    return QString();
}

// Copies questions and answers that changed in the window. A question is settled before its
// answers, because they need its target id.
QString MergeDocuments::mergeQuestionsAndAnswers()
{
    QSqlDatabase sourceDb = m_sourceDb ? *m_sourceDb : m_file->connection();
    QSqlDatabase targetDb = m_args.targetDb ? *m_args.targetDb : m_file->connection();
    QList<AuditItems> sourceQuestions;
    QList<AuditItems> sourceAnswers;
    QList<int> answerQuestionIds;
    QList<AuditItems> targetQuestions;
    if (!readAuditRows(sourceQuestions, "questions", sourceDb))
        return mergeTr("Ze zdrojové databáze se nepodařilo načíst testovací otázky.");
    if (!readAnswerAudits(sourceAnswers, answerQuestionIds, sourceDb))
        return mergeTr("Ze zdrojové databáze se nepodařilo načíst odpovědi na testovací otázky.");
    if (!readAuditRows(targetQuestions, "questions", targetDb))
        return mergeTr("Z cílové databáze se nepodařilo načíst testovací otázky.");
    // An item the run did not carry keeps its id: the publisher's item that a
    // pupil's answer names has the same id in every copy of the title.
    auto mappedItem = [this](const QString &text) {
        // With 12 mapped to 80, "12" gives 80; an unmapped "15" stays 15, and text that is no
        // number counts as 0.
        const int id = numberOrZero(text);
        return m_itemIdMap.value(id, id);
    };
    for (const AuditItems &question : sourceQuestions) {
        QList<int> changedAnswers;
        // Holds positions in sourceAnswers, not ids. Only answers in the window are handled.
        for (int i = 0; i < sourceAnswers.size(); ++i)
            if (answerQuestionIds.at(i) == question.id && inWindow(sourceAnswers.at(i)))
                changedAnswers.append(i);
        // A negative value means there is no counterpart. hadCounterpart keeps the state from
        // before a possible insert, which gives targetQuestion a new id.
        int targetQuestion = lastSameRowId(targetQuestions, question);
        const bool hadCounterpart = targetQuestion >= 0;
        const bool mapped = m_args.userMap.contains(owner(question));
        bool write = false;
        // Written if the question itself changed, or if it is missing in the target and a changed
        // answer needs it. A missing question that meets neither is skipped with its answers. An
        // existing, unchanged question is not written, but its changed answers still are.
        if (mapped && inWindow(question))
            write = true;
        else if (mapped && !hadCounterpart && !changedAnswers.isEmpty())
            write = true;
        else if (!hadCounterpart)
            continue;

        if (write) {
            const QStringList row = ScrivoFile::questionById(question.id, &sourceDb);
            // The columns up to index 3 are used below; a shorter list means the row could not be
            // read.
            if (row.size() < 4)
                return mergeTr("Ze zdrojové databáze se nepodařilo načíst existující testovací otázku.");
            const int itemId = mappedItem(row.at(2));
            if (!hadCounterpart) {
                const QString login = m_args.userMap.value(owner(question));
                ensureTargetUser(login);
                ScrivoFile::CreatedByOverrideScope scope(m_file, login);
                targetQuestion = m_file->insertQuestion(row.at(1), itemId, row.at(3), m_args.targetDb, question.syncId);
                if (targetQuestion < 0)
                    return mergeTr("Nepodařilo se vytvořit záznam s testovací otázkou.");
            } else {
                const QStringList target = ScrivoFile::questionById(targetQuestion, &targetDb);
                if (target.size() < 4)
                    return mergeTr("Z cílové databáze se nepodařilo načíst existující testovací otázku.");
                // The item id is compared after translation, so a question that differs only by
                // the source's numbering is not written again.
                if (target.at(1) != row.at(1) || target.at(2) != QString::number(itemId) || target.at(3) != row.at(3)) {
                    ScrivoFile::CreatedByOverrideScope scope(m_file, question.createdBy);
                    m_file->updateQuestion(targetQuestion, row.at(1), itemId, row.at(3), m_args.targetDb);
                }
            }
        }

        for (int index : changedAnswers) {
            const AuditItems &answer = sourceAnswers.at(index);
            const QStringList row = ScrivoFile::answerById(answer.id, &sourceDb);
            if (row.size() < 6)
                return mergeTr("Ze zdrojové databáze se nepodařilo načíst existující odpověď na testovací otázku.");
            const int ord = numberOrZero(row.at(2));
            const int itemId = mappedItem(row.at(4));
            const int right = numberOrZero(row.at(5));
            int targetAnswer = -1;
            // A question created just now cannot have answers yet, so the search is spared. The
            // answers are read afresh for each one, so those inserted earlier in this loop are
            // seen as well.
            if (hadCounterpart) {
                QList<AuditItems> candidates;
                QList<int> questionIds;
                if (readAnswerAudits(candidates, questionIds, targetDb))
                    for (int i = candidates.size() - 1; i >= 0 && targetAnswer < 0; --i)
                        if (questionIds.at(i) == targetQuestion && candidates.at(i).isSameRow(answer))
                            targetAnswer = candidates.at(i).id;
            }
            // A missing answer is created under the mapped login of its own owner, who need not be
            // the owner of the question.
            if (targetAnswer < 0) {
                const QString login = m_args.userMap.value(owner(answer));
                ensureTargetUser(login);
                ScrivoFile::CreatedByOverrideScope scope(m_file, login);
                if (m_file->insertAnswer(targetQuestion, ord, row.at(3), itemId, right, m_args.targetDb, answer.syncId) < 0)
                    return mergeTr("Nepodařilo se vytvořit záznam s odpovědí na testovací otázku.");
            } else {
                const QStringList target = ScrivoFile::answerById(targetAnswer, &targetDb);
                if (target.size() < 6)
                    return mergeTr("Z cílové databáze se nepodařilo načíst existující odpověď na testovací otázku.");
                // Numbers are compared in their normalised form, after translation and with
                // unreadable text taken as 0.
                if (target.at(2) != QString::number(ord) || target.at(3) != row.at(3)
                    || target.at(4) != QString::number(itemId) || target.at(5) != QString::number(right)) {
                    ScrivoFile::CreatedByOverrideScope scope(m_file, answer.createdBy);
                    m_file->updateAnswer(targetAnswer, ord, row.at(3), itemId, right, m_args.targetDb);
                }
            }
        }
    }
    return QString();
}

// Lays the source's free-hand drawing over the target's and saves the union as a new file. changed
// tells whether the source adds something; unitedFile tells whether a file was written and item
// was adapted to it. An empty return with changed false leaves the target's item as it is.
QString MergeDocuments::uniteFreeHand(FileItem &item, const FileItem &target, bool &changed, bool &unitedFile)
{
    changed = false;
    unitedFile = false;
    // The paths may hold backslashes; the archive lookup and the search for the last slash below
    // need forward ones.
    const QString sourcePath = QString(item.src).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString targetPath = QString(target.src).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A path leading out of the media folder is not opened on either side. Both flags are still
    // false, so the caller skips the item.
    if (isOutsideMediaPath(sourcePath) || isOutsideMediaPath(targetPath))
        return QString();
    QImage source = freeHandPicture(m_args.source, m_args.source ? m_args.source->mediaDir() : QString(), sourcePath);
    if (source.width() < 1 || source.height() < 1)
        return QString();
    QImage drawn(m_args.targetMediaDir + targetPath);
    if (drawn.width() < 1 || drawn.height() < 1) {
        // Nothing to unite with: the source's drawing is written as any item.
        changed = !isSearch();
        return QString();
    }
    // The sizes are kept because a conversion that fails for lack of memory shows only in a null
    // or differently sized result.
    const QSize sourceSize = source.size();
    const QSize drawnSize = drawn.size();
    source = source.convertToFormat(QImage::Format_ARGB32);
    drawn = drawn.convertToFormat(QImage::Format_ARGB32);
    if (source.isNull() || drawn.isNull() || source.size() != sourceSize || drawn.size() != drawnSize)
        return mergeTr("Chyba při konverzi formátu volného tahu.");
    // The smallest rectangle around both drawings. With the target at left 10 and the source at
    // left 50, both 100 wide, left is 10 and the width is max(150, 110) - 10 = 140.
    const int left = qMin(target.left, item.left);
    const int top = qMin(target.top, item.top);
    const int width = qMax(item.left + source.width(), target.left + drawn.width()) - left;
    const int height = qMax(item.top + source.height(), target.top + drawn.height()) - top;
    QImage united(width, height, QImage::Format_ARGB32);
    if (united.isNull() || united.size() != QSize(width, height))
        return mergeTr("Nepodařilo se alokovat paměť pro sjednocený volný tah o velikosti %1 × %2 pixelů.")
            .arg(width)
            .arg(height);
    // The memory of a new QImage is not initialised. Zero, fully transparent, also marks "nothing
    // drawn here" for the test below.
    united.fill(0);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            united.setPixel(x + target.left - left, y + target.top - top, drawn.pixel(x, y));
    // If the rectangle had to grow, the source reaches beyond the target's drawing, which counts
    // as a change by itself.
    changed = united.size() != drawn.size();
    for (int y = source.height() - 1; y >= 0; --y) {
        for (int x = source.width() - 1; x >= 0; --x) {
            const QRgb pixel = source.pixel(x, y);
            if (pixel == 0)
                continue;
            // From the source picture's own coordinates to those of the union.
            const int ux = x + item.left - left;
            const int uy = y + item.top - top;
            const QRgb there = united.pixel(ux, uy);
            // On an empty spot the source's pixel is taken as it is, otherwise each channel is
            // averaged: red 200 over 100 gives 150. Equal pixels give themselves, so a drawing
            // laid over an identical one at the same place reports no change.
            const QRgb value = there == 0 ? pixel
                                          : qRgba((qRed(pixel) + qRed(there)) / 2, (qGreen(pixel) + qGreen(there)) / 2,
                                                  (qBlue(pixel) + qBlue(there)) / 2, (qAlpha(pixel) + qAlpha(there)) / 2);
            if (value != there) {
                united.setPixel(ux, uy, value);
                changed = true;
            }
        }
    }
    // A search needs only the flag and stops before a file is written.
    if (!changed || isSearch())
        return QString();
    // A new file beside the target's drawing, inside the target's media folder.
    const int slash = targetPath.lastIndexOf(QLatin1Char('/'));
    // For "a/b.png" the slash is at 1, so the folder part is "a/" and the name comes from "b.png".
    // Without a slash the index is -1, the folder part is empty and mid(0) takes the whole path.
    const QString folderPart = slash >= 0 ? targetPath.left(slash + 1) : QString();
    const QString name = pngFileName(safeFileName(targetPath.mid(slash + 1)));
    QString path = m_args.targetMediaDir + folderPart + name;
    // exists() follows links and says no for one whose target is gone, so links are asked for
    // separately.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        path = uniqueFilePath(path);
    // A new file only: never through a link that stands at the name.
    QByteArray png;
    {
        // Encoded in memory first, so a failed encoding is noticed as empty data before a file is
        // created.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        united.save(&buffer, "PNG");
    }
    if (png.isEmpty() || !writeNewFile(path, png, m_media.created.record))
        return mergeTr("Nepodařilo se zapsat soubor ") + QDir::toNativeSeparators(path);
    // Entered only after a successful write; createdFiles() later hands the list to the caller.
    m_media.created.append(path);
    unitedFile = true;
    // Only the item changes over to the union. The target's previous drawing stays on disk under
    // its old name.
    item.src = folderPart + QFileInfo(path).fileName();
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    return QString();
}

// Runs a whole merge and returns an empty text on success or the error message, with *caption set
// in that case.
QString runMergeDocuments(QString *caption, const MergeArguments &arguments, QStringList *createdFiles,
                          QString *notice)
{
    int count = -1;
    QString message;
    MergeDocuments engine(&count, &message, caption, arguments);
    // Each call does one step and returns the rest. The loop ends at 0 when all is done or at -1
    // on an error, including a failure already in the constructor, for which it is not entered at
    // all.
    while (count > 0)
        count = engine.merge(&message, caption);
    // Filled on failure as well, so the caller learns which files were already copied. Both this
    // and the notice may be null if they are not wanted.
    if (createdFiles)
        *createdFiles = engine.createdFiles();
    if (notice)
        *notice = engine.leftOut().text();
    return count == 0 ? QString() : message;
}

} // namespace zt
