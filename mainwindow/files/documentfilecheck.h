#pragma once
// What a document file holds before the window lets go of the open document for
// it: whether it reads as a document at all, whether it is damaged, and whether
// another process holds it. The check runs on a connection of its own and changes
// nothing in the file.

#include <QString>

namespace zt {

enum class DocumentFileState {
    // Opens, reads and could be written (or is read-only, which is no damage).
    Sound,
    // Reads as a document, but the trial write failed: the file may be opened to
    // copy data out of it.
    Damaged,
    // Another process holds a lock on it; it is not damaged.
    Locked,
    // No database, or no document in it (no readable documents and pages tables).
    Unreadable,
};

// The trial write is the document store's: a delete of the page previews inside a
// transaction that is rolled back. A layout so old that it has no page-previews
// table is sound: opening it brings the layout up to date.
DocumentFileState checkDocumentFile(const QString &path);

} // namespace zt
