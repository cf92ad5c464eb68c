#pragma once
// The web service's notes on a page, as the rows of the page items that show
// them next to the page's own items. They are no rows of the document: their ids
// are the negated note ids.

#include "document/records/fileitem.h"

#include <QList>
#include <QStringList>

namespace zt {

class RecordTables;
struct UserRecord;

// The key the notes of the signed-in user are kept under: the user's id, 0 for
// nobody and for the anonymous login.
int noteOwnerKey(const UserRecord &user);

// The notes kept under the key for the page whose authors are shown (every
// author with allOwners), in the store's order: "text" notes as editable text
// ("note" rows marked "N", the style as pen colour), "note" and "link" notes
// with their preview and the width and height their style gives (32 x 32
// otherwise). Notes of other kinds and negative ids are left out.
QList<FileItem> noteRowsOfPage(const RecordTables &notes, int userKey, int pageId, bool allOwners,
                               const QStringList &shownAuthors);

// The size a note's style text gives ("width: 250px; height: 40"): each value
// rounded, kept only between 1 and 2147483647.
void applyNoteStyleSize(const QString &style, int &width, int &height);

} // namespace zt
