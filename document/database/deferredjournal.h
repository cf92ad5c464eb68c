#pragma once
// The open document's rollback journal kept in memory until the commit.
//
// SQLite writes the old content of every page a transaction changes into the
// journal beside the file at the moment the page is first changed. When that
// write finds the disk full, SQLite throws the whole transaction away, and with
// it everything the teacher did since the last save. A file layer over SQLite's
// own keeps the journal of the files it is told of in memory while the teacher
// works and writes it out when the commit syncs it, before SQLite writes any page
// of the file itself: nothing reaches the disk between two saves, so a full disk
// can only ever stop a save. When the journal cannot be written at the commit,
// the commit reports SQLITE_BUSY, which leaves SQLite's transaction and its work
// in place, and the reason is kept for the caller; the partly written journal is
// cut back so that it takes no room.
//
// The connection must keep synchronous above OFF (the sync of the journal is what
// writes it out) and cache_spill OFF (no page of the file is written before the
// commit). Journals that exist already when SQLite opens them (a journal left
// by a crash, which SQLite plays back) are not deferred. Files not named here
// pass straight through.

#include <QString>

namespace zt {

// Puts the layer under every connection opened afterwards; the first call does it.
void installDeferredJournals();

// Journals of the database file at this path (as SQLite names it, see
// sqlite3_db_filename) are kept in memory until their commit; each call is
// matched by one stopDeferringJournalOf.
void deferJournalOf(const QString &databasePath);
void stopDeferringJournalOf(const QString &databasePath);

// Bytes of that file's journal held in memory and not yet on the disk.
qint64 pendingJournalBytes(const QString &databasePath);

// Why the last commit of that file could not write its journal; empty when it
// could. The reason is forgotten by the call.
QString takeJournalWriteFailure(const QString &databasePath);

} // namespace zt
