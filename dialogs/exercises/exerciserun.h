#pragma once
// One generation run of an exercise configurator: every row it writes goes into
// the open document inside one savepoint. The first write the store refuses, or
// an insert that fails, stops the run: later writes are skipped, and finishing
// takes back everything the run wrote, shows the page again from the document
// (so that the scene drops what the run changed on it) and tells the user.

#include "document/database/sqlsavepoint.h"
#include "document/records/fileitem.h"

#include <QString>
#include <memory>

class QWidget;

namespace zt {

class FreeHandScene;
class GraphicsFileItem;
class ScrivoFile;
struct Region;

class ExerciseRun {
public:
    ExerciseRun();
    ~ExerciseRun();

    // A document is open, its savepoint too, and nothing has failed so far.
    bool ok() const { return m_doc && m_savepoint && m_savepoint->isOpen() && !m_failed; }
    // The scene of the page shown; null without one.
    FreeHandScene *scene() const { return m_scene; }
    // The stored item of the scene with the id; null when the scene has none.
    GraphicsFileItem *sceneItem(int id) const;

    // The whole row back into the document.
    bool update(const FileItem &row);
    // A new row like the given one on the current page; its id, -1 on failure.
    int insertCopy(const FileItem &row);
    // The script into the item: the source of a "script" item (with its home
    // flag), otherwise its script column; the scene item's row copy follows.
    bool storeScript(const FileItem &row, const QString &script);
    // The script column of the item and of its scene item's row copy.
    bool setScript(int id, const QString &script);
    bool setName(int id, const QString &name);
    bool deleteItem(int id);
    // The region's row (its single map id) back into the document.
    bool updateImageMap(const Region &region);
    // The mark centred on the field, hidden and locked, at the layer unless it
    // is negative; in the row and on the scene (moved, hidden, not selectable).
    // True also when the mark has no row.
    bool placeMark(int markId, const FileItem &field, int layer = -1);

    // Keeps what the run wrote; or, after a failure, takes it back and shows the
    // message under the title. False when the run failed.
    bool finish(QWidget *parent, const QString &title);

private:
    bool fail();

    ScrivoFile *m_doc = nullptr;
    FreeHandScene *m_scene = nullptr;
    std::unique_ptr<SqlSavepoint> m_savepoint;
    bool m_failed = false;
};

} // namespace zt
