#pragma once
// The base of every page item that stands for one row of the items table: the
// copy of the row joined with the shared item behaviour, and what every stored
// item does with its row: layers, locking, deactivating, hiding, the ignore-move
// switch, movement restrictions, the item script, modal item dialogs, snapping
// a dropped item onto a target, point lists as region and measurement labels.
//
// Every change is written at once through the owner-checked column updates of
// the open document. When the document refuses a write (another user's row),
// the item takes the stored value back, so the page never shows a change that
// a reload would lose.

#include "document/records/fileitem.h"
#include "scene/items/graphicsitemextension.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <QPointF>
#include <QSizeF>

class QAction;
class QDialog;
class QGraphicsPixmapItem;
class QGraphicsSceneContextMenuEvent;

namespace zt {

class ScriptPage;
struct ItemMenuParts;

class GraphicsFileItem : public FileItem, public GraphicsItemExtension {
public:
    GraphicsFileItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *item, QObject *slotObject,
                     bool rotatable);
    ~GraphicsFileItem() override;

    bool isLocked() const override { return locked; }
    bool isDeactivated() const override { return deactivated; }
    // The row's author is empty or the signed-in login (exact comparison).
    bool isCreatedByCurrentUser() const override;

    // The fill tool at a point in item coordinates; nothing by default.
    virtual void fillAt(double x, double y, const QColor &colour);
    // Rebuilds what depends on the zoom; nothing by default.
    virtual void adaptToZoom();
    virtual void updateToolTip();
    virtual void refresh();
    virtual void showContextMenu(QGraphicsSceneContextMenuEvent *event) = 0;
    // The shared part of the item's context menu as the row stands: the lock
    // pair and "Neukládat změnu pozice" into this part's actions, and the hide
    // pair. The display base adds what else it offers (scene/items/itemmenu.h).
    ItemMenuParts itemMenuParts();
    // Applies an edited row to the item, with write also to the document.
    virtual void applyRow(const FileItem &row, bool write);

    // How the selection frame and the resize engine treat the item's kind.
    // Display bases that size themselves in whole pixels (pictures, hosted
    // widgets) answer true; the engine then asks them for the size whose
    // proportions a kept ratio holds, the aspect mode (0 never keep it, 1 while
    // Shift is held, 2 unless Shift is held) and gives them their new size.
    virtual bool resizesInPixels() const { return false; }
    virtual QSizeF naturalSize() const { return QSizeF(); }
    virtual int resizeAspectMode() const { return 0; }
    virtual void resizeToPixels(int width, int height);

    // Bodies of the menu slots every display base declares.
    void doShiftFront();
    void doShiftBack();
    void doToFront();
    void doToMiddle();
    void doToBack();
    void doLock();
    void doUnlock();
    void writeDeactivated(bool on);
    void doSetIgnoreMove();
    void setItemVisible(bool visible);
    void openScriptEditor();
    // The script editor window the item keeps (made by the window above the
    // scene on first use); deleted with the item. Handing another deletes the
    // one held before.
    QWidget *scriptEditor() const { return m_scriptEditor; }
    void setScriptEditor(QWidget *editor);

    // Runs the script text with the document's include script before it in a new
    // hidden script page of this item; the page lives until the next run.
    void runScript(const QString &script);
    // The click step of the shapes: a left click the press hands on runs the
    // item's script (not while the fill tool is on it); a real double click is
    // only taken, another button passed on.
    void runScriptOnClick(QGraphicsSceneMouseEvent *event);
    // Runs an item dialog modally (inside a frame in tablet mode); its result.
    int execItemDialog(QDialog *dialog);
    void rejectOpenDialog();
    // The fill tool is active and the row does not refuse filling ("NoFill").
    bool isFillTarget() const;
    // Takes position, size, layer, angle and flags from the stored row, unless
    // that row has ignoreMove set.
    void reloadRowFromDocument();
    // The position step of itemChange: clamps a new position to the row's
    // movement limits while restrictionsOn, then the common change handling.
    // (ox, oy) is the position of the drawn rectangle relative to the item's.
    QVariant restrictedItemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value, double ox,
                                  double oy);
    // "Omezení přesunu..."; the dialog comes from the window.
    void editMoveRestrictions(double ox, double oy);
    // The drag-and-drop exercise step of a drop onto a target with a snap mark.
    void snapOnto(const FileItem &target, const QPointF &targetPos);
    // Moves the points, keeps them as the row's region and writes it when it changed.
    void storeRegionPoints(double dx, double dy, const QList<QPointF> &points);
    // Draws and places the measurement label of one side: its length, the side's
    // midpoint and direction on the scene, and the pen width.
    void placeMeasureLabel(QGraphicsPixmapItem *label, double length, const QPointF &midpoint, double dx,
                           double dy, double penWidth);

    // While true, position changes are clamped to the movement limits.
    bool restrictionsOn = false;
    // Entries of the context menu, made by the display base that builds it.
    QAction *lockAction = nullptr;
    QAction *unlockAction = nullptr;
    QAction *ignoreMoveAction = nullptr;

    // The snap text's action number (0 when it does not read).
    static int snapTextAction(const QString &text, bool *ok = nullptr);

protected:
    // Writes a layer and follows the stored one.
    void writeLayer(double z);
    // The stored row, id -1 when there is none (or no document is open).
    FileItem storedRow() const;

private:
    ScriptPage *m_scriptPage = nullptr;
    QPointer<QDialog> m_openDialog;
    QPointer<QWidget> m_scriptEditor;
};

} // namespace zt
