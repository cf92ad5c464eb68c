#pragma once
// What is left behind when the program ends itself because a page script
// would not let go of the window (it ran on without ever returning, or its
// memory grew without bound): a copy of the open document with its unsaved
// work and a note that names the document. The next start reads the note,
// puts the unsaved work back into the document and opens it with its page
// scripts off, telling the user why.
//
// Both live in the user's own data folder ("scriptrescue" below the program's
// writable application data), never beside the document.

#include <QString>

namespace zt {

class ScrivoFile;

struct ScriptRescueNote {
    // The document open when the script was stopped; empty: no note.
    QString documentPath;
    // The copy with the unsaved work; empty when there was none to keep.
    QString copyPath;
    // The document file's size and modification time when the copy was
    // made: the copy goes back only over the file as it was then.
    qint64 documentSize = -1;
    qint64 documentModifiedMs = -1;
    // "time" (ran on) or "memory" (grew past the cap).
    QString reason;
    // The script item whose run was stopped (0: not known).
    int itemId = 0;
};

// The folder of the copy and the note.
QString scriptRescueFolder();

// Writes the copy of the document (when it holds unsaved work) and the note,
// with no event loop, no message and no other connection: the page script
// watchdog calls it from its own thread while the window's thread is stuck in
// the script and uses nothing of the document. False when the note could not
// be written.
bool writeScriptRescue(const ScrivoFile *document, const QString &reason, int itemId);

// The note the last run left; documentPath empty when there is none.
ScriptRescueNote readScriptRescueNote();
// Removes the note and the copy.
void clearScriptRescue();

// What restoring did: the work is back in the document, there was none to
// bring back, or the copy stays where the note named it (the document was
// changed or cannot be written meanwhile).
enum class ScriptRescueRestore { Restored, NothingToRestore, CopyKept };
// Puts the copy in place of the document when the document is still the
// file it was when the copy was made: the copy is checked as a document,
// written beside it under a temporary name and renamed over it. The note
// and the copy are removed, except a copy that could not go back.
ScriptRescueRestore restoreScriptRescue(const ScriptRescueNote &note, QString *keptCopy = nullptr);

} // namespace zt
