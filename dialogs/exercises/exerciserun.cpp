/*
 * Writes the rows of an exercise through the document, inside a savepoint opened by the
 * constructor, and remembers the first failure. The writing methods check ok() before they write,
 * so a caller can go on after a refusal and learn the outcome from finish(). Scripts and marks are
 * also copied onto the matching scene items, which keeps the shown page in step without a rebuild.
 */
#include "dialogs/exercises/exerciserun.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/exercises/exercisehost.h"
#include "document/regions/imagemapregion.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"

#include <QCoreApplication>

namespace zt {

ExerciseRun::ExerciseRun() : m_doc(currentDocument())
{
    if (ExerciseHost *host = exerciseHost())
        m_scene = host->pageScene();
    // Without an open document there is no savepoint, so ok() stays false and the run refuses its
    // writes from the start.
    if (m_doc && m_doc->isOpen())
        m_savepoint.reset(new SqlSavepoint(m_doc->connection(), "zt_exercise_run"));
}

ExerciseRun::~ExerciseRun() = default;

GraphicsFileItem *ExerciseRun::sceneItem(int id) const
{
    return m_scene ? m_scene->fileItemById(id) : nullptr;
}

// Returns false so that "write || fail()" both records the refusal and hands it to the caller.
bool ExerciseRun::fail()
{
    m_failed = true;
    return false;
}

bool ExerciseRun::update(const FileItem &row)
{
    if (!ok())
        return false;
    return m_doc->updateItem(row) || fail();
}

int ExerciseRun::insertCopy(const FileItem &row)
{
    if (!ok())
        return -1;
    const int id = m_doc->insertItem(row, -1);
    if (id > 0)
        return id;
    fail();
    return -1;
}

bool ExerciseRun::storeScript(const FileItem &row, const QString &script)
{
    if (!ok())
        return false;
    GraphicsFileItem *item = sceneItem(row.id);
    if (row.type == QLatin1String("script")) {
        QString text = script;
        if (!m_doc->setItemSource(row.id, row.home, text))
            return fail();
        if (item)
            item->src = text;
        return true;
    }
    return setScript(row.id, script);
}

bool ExerciseRun::setScript(int id, const QString &script)
{
    if (!ok())
        return false;
    if (!m_doc->setItemScript(id, script))
        return fail();
    // The scene item changes only after the document has accepted the script; an item that is not
    // on the shown page is skipped.
    if (GraphicsFileItem *item = sceneItem(id))
        item->setScript(script);
    return true;
}

bool ExerciseRun::deleteItem(int id)
{
    if (!ok())
        return false;
    return m_doc->deleteItem(id) || fail();
}

bool ExerciseRun::setName(int id, const QString &name)
{
    if (!ok())
        return false;
    return m_doc->setItemName(id, name) || fail();
}

bool ExerciseRun::updateImageMap(const Region &region)
{
    if (!ok())
        return false;
    return m_doc->updateImageMap(region) || fail();
}

bool ExerciseRun::placeMark(int markId, const FileItem &field, int layer)
{
    FileItem mark = ScrivoFile::selectItemsById(markId);
    // Marks are optional, so one without a row counts as done. For such a mark the result is true
    // even if the run failed earlier; use ok() to learn the state of the run.
    if (markId < 1 || mark.id != markId)
        return true;
    // A field at 100, 80 wide, puts a mark 24 wide at 100 + 56 * 0.5 = 128. A mark 100 wide lands
    // at 90 and sticks out equally on both sides.
    mark.left = int(field.left + (field.width - mark.width) * 0.5);
    mark.top = int(field.top + (field.height - mark.height) * 0.5);
    mark.visible = false;
    mark.locked = true;
    if (layer >= 0)
        mark.layer = layer;
    if (!update(mark))
        return false;
    if (GraphicsFileItem *item = sceneItem(markId)) {
        // The item's row copy and its graphics are separate, so both are set to match the stored
        // row; the layer serves as the z value.
        item->left = mark.left;
        item->top = mark.top;
        item->visible = false;
        item->locked = true;
        QGraphicsItem *graphics = item->graphicsItem();
        if (layer >= 0) {
            item->layer = layer;
            graphics->setZValue(layer);
        }
        graphics->setPos(mark.left, mark.top);
        graphics->setFlag(QGraphicsItem::ItemIsSelectable, false);
        graphics->setVisible(false);
    }
    return true;
}

bool ExerciseRun::finish(QWidget *parent, const QString &title)
{
    // A release that fails is handled like a failed write and ends in the rollback below.
    if (ok() && m_savepoint->release())
        return true;
    if (m_savepoint)
        m_savepoint->rollback();
    // The page is rebuilt from the document, so this must come after the rollback, or it would
    // show the rows being taken back.
    if (ExerciseHost *host = exerciseHost())
        host->showCurrentPage();
    modalWarning(parent, title,
                 QCoreApplication::translate("ExerciseRun",
                                             "Dokument odmítl změnu položek, cvičení nebylo vytvořeno. "
                                             "Všechny změny tohoto pokusu byly vráceny."));
    return false;
}

} // namespace zt
