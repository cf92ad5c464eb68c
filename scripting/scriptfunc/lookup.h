#pragma once
// What the topic files of the page script object share: the lookups of items
// and groups in the page scene and the state of the whole program.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTransform>

class QGraphicsItem;
class QPropertyAnimation;

namespace zt {

class CustomButton;
class FreeHandScene;
class GraphicsFileItem;
class GraphicsWebViewOpt;
class ItemGroup;
class ScriptHost;

namespace scriptfunc {

// The look of an item that q.saveItemState keeps.
struct ItemState {
    QPointF position;
    double rotation = 0;
    QPointF transformOrigin;
    QTransform transform;
    double z = 0;
    bool visible = true;
};

struct SharedState {
    QHash<QString, QString> values;
    QHash<int, ItemState> itemStates;
    QList<QPointer<GraphicsWebViewOpt>> printedTexts;
    QStringList playedAnimations;
    // Animations with a completion action still to run.
    QList<QPointer<QPropertyAnimation>> pendingCompletions;
    // The picture the text-recognition item took last, and what was read in
    // it per language and whitelist (failures too).
    QImage lastOcrImage;
    QHash<QString, QString> ocrTextCache;
};
SharedState &state();

// The page scene of the window; null without a window or page.
FreeHandScene *pageScene();
// The first graphics item of the scene whose row has the id.
QGraphicsItem *sceneItem(int id);
// The first stored page item with the id.
GraphicsFileItem *storedItem(int id);
// The scene item, else the item built from the document's row and added to the
// scene (into its group when it has one); null when neither can be had.
QGraphicsItem *sceneOrCreatedItem(int id);
ItemGroup *group(int groupId);
// Whether the item's action reaches beyond the page: a link (the browser or a
// system handler), a linked document or an external file.
bool actsBeyondPage(const QGraphicsItem *item);

} // namespace scriptfunc
} // namespace zt
