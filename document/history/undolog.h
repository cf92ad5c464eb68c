#pragma once
// Undo and redo of item rows of the open document, kept inside its own SQLite
// connection. A temporary table "undolog" and three temporary triggers on
// "items" record, for every insert, update and delete of an items row, the one
// statement that reverses it. Undo runs the newest reversing statement; running
// it fires the triggers again, and the statement they record then is the redo
// entry. Freehand strokes and fill-tool bitmaps live outside the database and
// enter the same history as markers, which their owners undo.
//
// The history is emptied whenever the document commits or reverts and whenever
// the current page changes. GUI thread only, on the document's connection,
// inside its open transaction.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zt {

class UndoLog {
public:
    // Entry types of the undolog table.
    enum StepType { UndoStep = 0, RedoStep = 1 };

    // Results of undo and redo: nothing in the database changed (empty history,
    // nothing of the kind asked for, or a marker step), or a reversing statement
    // ran and the caller reloads the page and its panels.
    enum Result { NothingChanged = 0, RowsChanged = 2 };

    // Stores the connection (shared, not owned), then creates the table and the
    // triggers on it; their results are ignored (they exist for the life of the
    // connection).
    explicit UndoLog(const QSqlDatabase &database);

    UndoLog(const UndoLog &) = delete;
    UndoLog &operator=(const UndoLog &) = delete;

    void createTable();
    void createTriggers();

    // Empties the history, drops the images kept for fill-tool steps and makes the
    // page scene's pending freehand strokes permanent. Returns 0.
    int clear();

    // Adds an entry by hand (a marker such as freehandMarker()); a new change ends
    // the redo history. Returns 0.
    int logStatement(const QString &statement);

    // Removes the newest freehand marker of the undo side (the page scene removed
    // a stroke by itself).
    void dropFreehandMarker();

    // One undo (stepType 0) or redo (stepType 1) step. With freehandOnly only a
    // freehand marker is undone; any other newest entry is left alone.
    int undo(int stepType, bool freehandOnly);
    // undo(1, false).
    int redo();

    // Redo steps available.
    int redoCount() const { return m_redoCount; }

    // The marker entries.
    static QString freehandMarker(); // "FREEHAND_UNDO"
    static QString fillMarker();     // "FILL_UNDO"

    // The columns of an items row that undo restores: every column but id, which
    // the reversing statements address as rowid.
    static const QStringList &restoredColumns();

    // The statements that make the table and the three triggers.
    static QString createTableStatement();
    static QString insertTriggerStatement();
    static QString updateTriggerStatement();
    static QString deleteTriggerStatement();

private:
    void dropRedoEntries();
    void notifyHost(int stepType, const QString &statement);

    QSqlDatabase m_database;
    int m_redoCount = 0;
    // After a redo that leaves redo steps: id of the entry that redo produced.
    int m_lastRedoId = 0;
};

} // namespace zt
