#pragma once
// Two partial indexes over the only item rows that can hold page numbers: jump
// items (their target in src), script items (their script in src) and rows
// with a script of their own. Inserting, deleting or reordering a page rewrites
// those numbers; with the indexes it reads just these rows instead of every row
// of every page, stroke points and all.
//
// They are not part of the document layout (createDocumentSchema): the open
// document adds them to a file it may write when they are missing, and programs
// that do not know them keep them up to date as SQLite does for any index (it
// needs SQLite 3.8 or later, as partial indexes do). A file without them gives
// the same results, only by reading the whole items table.

#include <QSqlDatabase>

namespace zt {

// Creates whichever of the two indexes the file lacks; whether both exist
// afterwards. A read-only or locked file is left as it is.
bool ensurePageReferenceIndexes(const QSqlDatabase &db);

// An index of the item rows by type, for the lists that show the items of a
// few types over the whole document ("Obrázky", the exercise list's jumps and
// links): without it each of them reads every row of every page. Added, kept
// and ignored by older programs as the two above are; whether it exists
// afterwards.
bool ensureItemTypeIndex(const QSqlDatabase &db);

// The pictures the media list shows when only icons are asked for: those
// marked as icons (prev_img "Y") and those of an album. The condition in the
// form the reads name it, so that SQLite matches them to the index below.
const char *iconPictureCondition();

// A partial index of those pictures: "Obrázky" lists only them, and without
// it the read visits every picture row of every page to find the few icons.
// Added, kept and ignored by older programs as the ones above are; whether it
// exists afterwards.
bool ensureIconPictureIndex(const QSqlDatabase &db);

} // namespace zt
