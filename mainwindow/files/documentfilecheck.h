#pragma once
// What a document file holds before the window lets go of the open document for
// it: whether it reads as a document at all, whether it is damaged, whether it
// can be written now, and whether another process holds it. The check runs on a
// connection of its own and changes nothing in the file.

#include <QString>

namespace zt {

enum class DocumentFileState {
    // Opens, reads and can be written.
    Sound,
    // Reads as a document, but SQLite found it broken while writing (corrupt,
    // not a database, a layout it cannot read): the file may be opened to copy
    // data out of it.
    Damaged,
    // Another process holds a lock on it; it is not damaged.
    Locked,
    // No database, or no document in it (no readable documents and pages
    // tables), or not a regular file (a folder, a FIFO, a device).
    Unreadable,
    // Sound, but its disk has no room for a write (nor for the journal a
    // write needs): it opens read-only.
    DiskFull,
    // Sound, but it may not be written now: the file or its file system is
    // read-only, or no journal can be made beside it. It opens read-only.
    NotWritable,
};

// The trial write is the document store's: a delete of the page previews inside a
// transaction that is rolled back. A layout so old that it has no page-previews
// table is sound: opening it brings the layout up to date.
DocumentFileState checkDocumentFile(const QString &path);

// What the user is told about a file in that state when it is opened ("Chyba" or
// "Varování"); empty for a sound one and for one that cannot be written for
// another reason than a full disk, which the read-only open tells itself.
QString documentFileStateMessage(const QString &path, DocumentFileState state);

} // namespace zt
