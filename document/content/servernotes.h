#pragma once
// The notes that users attach on the web service to pages of the open title. The
// open document keeps them (never in its file): which notes go on a page for the
// user whose notes are shown, and which authors have notes for that user. Every
// fetch of the note list is merged in; the merge tells whether the shown page or
// the author list changed, so that the caller knows whether to show the page
// again.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>

namespace zt {

// One note as one record of the note list brings it. The texts source, preview,
// style and name and the numbers left and top are the item data the page loader
// builds the note's page item from; this store only keeps and compares them.
struct IncomingServerNote {
    int id = 0;
    int userKey = 0;           // the user the note was fetched for; 0 for one's own view
    QString authorLogin;
    QString authorName;
    QString titlePath;         // the title, relative to the documents folder
    int pageId = 0;
    QString kind;              // the item type the page loader makes ("text", "note", "link")
    QString source;
    QString preview;
    QString style;
    QString name;
    int left = 0;
    int top = 0;
    QString text13;
    QString text14;

    // The fields of a record from the network are not trusted: a text field longer
    // than this is refused before it is converted.
    static constexpr int maxTextFieldBytes = 1 << 20;
    static constexpr int fieldCount = 15;

    // Reads one record of the note list: fifteen fields (more are ignored) in the
    // order of the members above; numbers exactly four bytes, least significant
    // first; texts UTF-8 up to the first zero byte. False, with the note left as it
    // was, for fewer fields, a number of another length or an oversized text.
    static bool fromFields(const QList<QByteArray> &fields, IncomingServerNote &note);
};

// A stored note: an incoming note without its title path.
class ServerNote {
public:
    int id = 0;
    int userKey = 0;
    QString authorLogin;
    QString authorName;
    int pageId = 0;
    QString kind;
    QString source;
    QString preview;
    QString style;
    QString name;
    int left = 0;
    int top = 0;
    QString text13;
    QString text14;

    // Copies every kept field.
    void assign(const IncomingServerNote &note);
    // False when every kept field already equals the incoming note's; otherwise
    // assigns it and returns true.
    bool updateFrom(const IncomingServerNote &note);
};

// The notes of the open document, and per user key the ids the last fetch for
// that key delivered.
class RecordTables {
public:
    RecordTables() = default;
    ~RecordTables();
    RecordTables(const RecordTables &) = delete;
    RecordTables &operator=(const RecordTables &) = delete;

    // Deletes every note and empties the lists (a document was loaded).
    void clear();

    // The notes listed for the key that lie on the page, most recently listed
    // first. The store keeps owning them.
    QList<ServerNote *> notesForPage(int userKey, int pageId) const;
    // The distinct non-empty author logins of the notes listed for the key, in
    // code unit order.
    QStringList authors(int userKey) const;

    // Merges one fetch for the key of the title (relative to the documents
    // folder). The authors' display names always reach the program's name cache.
    // A fetch for another title than the open document's, or holding a note of
    // another title, changes nothing and gives false. Otherwise the key's list
    // becomes the fetched ids, notes that are gone are forgotten, and the result
    // is true when a note on the shown page appeared, changed or went, or the
    // key's author list changed.
    bool merge(int userKey, const QString &titlePath, const QList<IncomingServerNote> &notes,
               int shownPageId);

    // The stored note of that id; null when there is none.
    const ServerNote *note(int id) const { return m_notes.value(id); }
    int noteCount() const { return m_notes.size(); }

private:
    QHash<int, ServerNote *> m_notes;
    QMultiHash<int, int> m_noteIdsByUser;
};

} // namespace zt
