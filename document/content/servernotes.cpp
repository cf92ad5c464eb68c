/*
 * Checks the raw fields of the note records, turns them into IncomingServerNote values and merges
 * each fetched list into RecordTables. The tables work as a pair: m_notes owns the notes by id,
 * while m_noteIdsByUser holds ids only, so one note can be listed for several user keys. merge
 * compares the fetch with the old state before it deletes anything, since its result depends on
 * both. The pointers that notesForPage and note hand out may dangle after the next merge or clear.
 */
#include "document/content/servernotes.h"

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "common/accounts/displaynamecache.h"

#include <QSet>
#include <algorithm>

namespace zt {

namespace {

// A number field: exactly four bytes, two's complement, least significant first.
bool servernotesReadInt(const QByteArray &field, int &value)
{
    if (field.size() != 4)
        return false;
    // The step through quint8 keeps bytes above 127 from being sign-extended: FE FF FF FF becomes
    // 0xFFFFFFFE, which is -2.
    const auto byte = [&field](int i) { return quint32(quint8(field.at(i))); };
    value = int(byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24));
    return true;
}

// A text field: UTF-8 up to the first zero byte; refused above the size limit
// before anything is converted.
bool servernotesReadText(const QByteArray &field, QString &text)
{
    if (field.size() > IncomingServerNote::maxTextFieldBytes)
        return false;
    const int zero = field.indexOf('\0');
    text = QString::fromUtf8(field.constData(), zero < 0 ? field.size() : zero);
    return true;
}

} // namespace

bool IncomingServerNote::fromFields(const QList<QByteArray> &fields, IncomingServerNote &note)
{
    if (fields.size() < fieldCount)
        return false;
    // A local note takes the fields, because && stops at the first bad one and would leave the
    // rest unread.
    IncomingServerNote n;
    const bool ok = servernotesReadInt(fields.at(0), n.id)
        && servernotesReadInt(fields.at(1), n.userKey)
        && servernotesReadText(fields.at(2), n.authorLogin)
        && servernotesReadText(fields.at(3), n.authorName)
        && servernotesReadText(fields.at(4), n.titlePath)
        && servernotesReadInt(fields.at(5), n.pageId)
        && servernotesReadText(fields.at(6), n.kind)
        && servernotesReadText(fields.at(7), n.source)
        && servernotesReadText(fields.at(8), n.preview)
        && servernotesReadText(fields.at(9), n.style)
        && servernotesReadText(fields.at(10), n.name)
        && servernotesReadInt(fields.at(11), n.left)
        && servernotesReadInt(fields.at(12), n.top)
        && servernotesReadText(fields.at(13), n.text13)
        && servernotesReadText(fields.at(14), n.text14);
    if (ok)
        note = n;
    return ok;
}

void ServerNote::assign(const IncomingServerNote &note)
{
    id = note.id;
    userKey = note.userKey;
    authorLogin = note.authorLogin;
    authorName = note.authorName;
    pageId = note.pageId;
    kind = note.kind;
    source = note.source;
    preview = note.preview;
    style = note.style;
    name = note.name;
    left = note.left;
    top = note.top;
    text13 = note.text13;
    text14 = note.text14;
}

bool ServerNote::updateFrom(const IncomingServerNote &note)
{
    if (id == note.id && userKey == note.userKey && pageId == note.pageId && left == note.left
        && top == note.top && authorLogin == note.authorLogin && authorName == note.authorName
        && kind == note.kind && source == note.source && preview == note.preview
        && style == note.style && name == note.name && text13 == note.text13
        && text14 == note.text14)
        return false;
    assign(note);
    return true;
}

RecordTables::~RecordTables()
{
    clear();
}

void RecordTables::clear()
{
    qDeleteAll(m_notes);
    m_notes.clear();
    m_noteIdsByUser.clear();
}

QList<ServerNote *> RecordTables::notesForPage(int userKey, int pageId) const
{
    QList<ServerNote *> result;
    // values() returns the latest inserted id first; merge inserts in ascending order, so the
    // highest id leads.
    const QList<int> ids = m_noteIdsByUser.values(userKey);
    for (int id : ids) {
        ServerNote *n = m_notes.value(id);
        if (n && n->pageId == pageId)
            result << n;
    }
    return result;
}

QStringList RecordTables::authors(int userKey) const
{
    QStringList result;
    const QList<int> ids = m_noteIdsByUser.values(userKey);
    for (int id : ids) {
        const ServerNote *n = m_notes.value(id);
        if (n && !n->authorLogin.isEmpty() && !result.contains(n->authorLogin))
            result << n->authorLogin;
    }
    std::sort(result.begin(), result.end());
    return result;
}

bool RecordTables::merge(int userKey, const QString &titlePath,
                         const QList<IncomingServerNote> &notes, int shownPageId)
{
    // If a login comes with several names, the last one in the list wins.
    QHash<QString, QString> names;
    for (const IncomingServerNote &n : notes)
        if (!n.authorLogin.isEmpty() && !n.authorName.isEmpty())
            names.insert(n.authorLogin, n.authorName);
    rememberUserDisplayNames(names);

    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return false;
    const QString openTitle = currentDocumentRelativePath().toLower();
    if (titlePath.toLower() != openTitle)
        return false;
    for (const IncomingServerNote &n : notes)
        if (n.titlePath.toLower() != openTitle)
            return false;

    // Taken before the update, because updateFrom can already change the login of a stored note.
    const QStringList oldAuthors = authors(userKey);
    const QList<int> oldIdList = m_noteIdsByUser.values(userKey);
    const QSet<int> oldIds(oldIdList.cbegin(), oldIdList.cend());
    QSet<int> newIds;
    bool shownPage = false;
    bool otherPage = false;

    for (const IncomingServerNote &incoming : notes) {
        newIds.insert(incoming.id);
        ServerNote *stored = m_notes.value(incoming.id);
        if (stored) {
            const int oldPageId = stored->pageId;
            if (!stored->updateFrom(incoming))
                continue;
            // The note was on the shown page before the change, so that page is affected even if
            // the note has moved: with page 3 shown, a move from 3 to 5 counts here.
            if (oldPageId == shownPageId) {
                shownPage = true;
                continue;
            }
        } else {
            stored = new ServerNote;
            stored->assign(incoming);
            m_notes.insert(incoming.id, stored);
        }
        if (stored->pageId == shownPageId)
            shownPage = true;
        else
            otherPage = true;
    }

    // Notes that left the list count too if they were on the shown page; they can still be looked
    // up because nothing has been deleted yet.
    if (!shownPage) {
        for (int id : oldIds) {
            if (newIds.contains(id))
                continue;
            const ServerNote *n = m_notes.value(id);
            if (n && n->pageId == shownPageId) {
                shownPage = true;
                break;
            }
        }
    }

    // A fetch with the same ids and no changed note ends here, so the lists are not rebuilt.
    if (!shownPage && !otherPage && newIds == oldIds)
        return false;

    m_noteIdsByUser.remove(userKey);
    QList<int> ascending = newIds.values();
    std::sort(ascending.begin(), ascending.end());
    for (int id : ascending) {
        m_noteIdsByUser.insert(userKey, id);
        const ServerNote *n = m_notes.value(id);
        // Catches a note that another key's fetch had already stored: it was unchanged in the loop
        // above, yet it is new in this key's list.
        if (!oldIds.contains(id) && n && n->pageId == shownPageId)
            shownPage = true;
    }

    const QString documentAuthor = document->document().createdBy;
    QList<int> forgotten;
    // Missing notes go if they were fetched for this key or written by the document's creator;
    // notes of other authors fetched for other keys stay.
    for (auto it = m_notes.cbegin(); it != m_notes.cend(); ++it) {
        const ServerNote *n = it.value();
        if (!newIds.contains(it.key()) && (n->userKey == userKey || n->authorLogin == documentAuthor))
            forgotten << it.key();
    }
    if (!forgotten.isEmpty()) {
        const QSet<int> gone(forgotten.cbegin(), forgotten.cend());
        for (int id : forgotten)
            delete m_notes.take(id);
        // The deleted ids are removed from the lists of all keys, since a note fetched for one key
        // may also be listed for another.
        for (auto it = m_noteIdsByUser.begin(); it != m_noteIdsByUser.end();) {
            if (gone.contains(it.value()))
                it = m_noteIdsByUser.erase(it);
            else
                ++it;
        }
    }

    if (shownPage)
        return true;
    // With the shown page unaffected, a change elsewhere matters only if it alters the sorted
    // author list.
    return authors(userKey) != oldAuthors;
}

} // namespace zt
