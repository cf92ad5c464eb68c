/*
 * Turns the number kept as text in src into a page switch, a tooltip and a page preview under the
 * pointer. doAction takes the page order from targetOrd, which also resolves -1 and -999, and
 * queues the switch with the host. The preview is held by the scene under the item's id, so it has
 * to be dropped whenever the pointer or the item leaves. The icon is settled once and then kept in
 * m_icon.
 */
#include "scene/items/action/jumpitem.h"

#include "scene/freehand/freehandscene.h"

#include "common/pictures/imagehelpers.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"
#include "scene/pageshowhost.h"
#include "scene/scenehost.h"
#include "scene/scrivoscene.h"

#include <QEvent>

namespace zt {

namespace {

// The values index both jumpitemResources and the array of icon sets, so the order must match the
// resource list and JumpKindCount must stay last.
enum JumpitemKind { JumpPlain, JumpZajimavosti, JumpMpv, JumpVideo, JumpExc, JumpAnim, JumpKindCount };

const char *const jumpitemResources[JumpKindCount] = {
    ":/general/resources/images/jump.png",        ":/general/resources/images/jump_zajimavosti.png",
    ":/general/resources/images/jump_mpv.png",    ":/general/resources/images/video.png",
    ":/general/resources/images/exc.png",         ":/general/resources/images/anim.png"};

ActionIconSet *jumpitemSets()
{
    static ActionIconSet *sets = new ActionIconSet[JumpKindCount];
    return sets;
}

// The kind a row's prev_img names (exact comparison); plain for anything else.
int jumpitemKindOf(const QString &prevImg)
{
    // Starts behind JumpPlain, so a prev_img naming the plain icon also ends as JumpPlain, like an
    // unknown text.
    for (int kind = JumpZajimavosti; kind < JumpKindCount; ++kind) {
        if (prevImg == QLatin1String(jumpitemResources[kind]))
            return kind;
    }
    return JumpPlain;
}

QPixmap jumpitemIcon(int kind, const QString &author)
{
    JumpItem::initIcons();
    ActionIconSet set = jumpitemSets()[kind];
    // Four kinds take their plain picture from a shared pixmap; JumpZajimavosti and JumpMpv keep
    // the one loaded from the resource.
    const QPixmap *shared = kind == JumpPlain   ? jumpIconPixmap()
                            : kind == JumpVideo ? videoIconPixmap()
                            : kind == JumpExc   ? exerciseIconPixmap()
                            : kind == JumpAnim  ? animationIconPixmap()
                                                : nullptr;
    if (shared)
        set.plain = *shared;
    return actionIconFor(set, author);
}

} // namespace

void JumpItem::initIcons()
{
    for (int kind = 0; kind < JumpKindCount; ++kind)
        makeActionIconSet(jumpitemSets()[kind], QLatin1String(jumpitemResources[kind]));
}

JumpItem::JumpItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent) : ActionIconItem(view, row, parent)
{
    // A jump answers a click anywhere within its icon, not only on the thin
    // stroke of its arrow.
    setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    const int kind = jumpitemKindOf(prevImg);
    if (kind != JumpPlain) {
        // The kind icon is no picture file of the item.
        prevImg.clear();
        // Has to be filled here: with prevImg cleared the kind is known nowhere else, and
        // defaultIcon would fill an empty m_icon with the plain jump.
        m_icon = jumpitemIcon(kind, createdBy);
        adaptToZoom();
    } else {
        queuePostprocessing(this);
    }
    updateToolTip();
}

JumpItem::~JumpItem()
{
    // itemChange cannot do this for a jump deleted while on its scene: once the base destructor
    // runs, virtual calls no longer reach JumpItem. Here scene() still answers.
    leaveHover();
}

void JumpItem::leaveHover()
{
    if (auto *page = qobject_cast<FreeHandScene *>(scene()))
        page->clearHoverPagePreview(id);
}

bool JumpItem::sceneEvent(QEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneHoverEnter) {
        bool ok = false;
        const int target = src.toInt(&ok);
        auto *page = qobject_cast<FreeHandScene *>(scene());
        // The number goes to the scene as stored, without the treatment targetOrd gives -1 and
        // -999. A src that is no number sets no preview.
        if (ok && page)
            page->setHoverPagePreview(id, target);
    } else if (event->type() == QEvent::GraphicsSceneHoverLeave) {
        leaveHover();
    }
    return ActionIconItem::sceneEvent(event);
}

QVariant JumpItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt sends this change before the item moves, so scene() is still the old scene, the one
    // holding the preview.
    if (change == ItemSceneChange)
        leaveHover();
    return ActionIconItem::itemChange(change, value);
}

QPixmap JumpItem::defaultIcon() const
{
    if (m_icon.isNull())
        m_icon = jumpitemIcon(JumpPlain, createdBy);
    return m_icon;
}

int JumpItem::targetOrd() const
{
    bool ok = false;
    const int target = src.toInt(&ok);
    if (!ok)
        return -1;
    if (target == -1) {
        const ScrivoFile *doc = currentDocument();
        return doc ? doc->previousPageOrd() : -1;
    }
    if (target == -999) {
        SceneHost *host = sceneHost();
        return host ? host->pageHistoryBack() : -1;
    }
    // Other negative numbers pass through unchanged; doAction drops them, since it switches only
    // for 0 and more.
    return target;
}

void JumpItem::doAction(bool force)
{
    if (!mayAct(force))
        return;
    const int target = targetOrd();
    SceneHost *host = sceneHost();
    if (target >= 0 && host)
        host->queuePageSwitch(target);
}

void JumpItem::updateToolTip()
{
    bool ok = false;
    const int target = src.toInt(&ok);
    if (!ok)
        return;
    const ScrivoFile *doc = currentDocument();
    if (doc && target >= 0) {
        const int pageId = doc->pageIdByOrd(target);
        const PageCacheRecord *record = pageId > 0 ? doc->pageRecord(pageId) : nullptr;
        // The page is named only when it has a record and is not hidden. All else, including -1
        // and -999, whose page is known only at the click, gets the general text below.
        if (record && !record->hidden) {
            setToolTip(tr("Skok na stranu ") + doc->pageNumberLabel(pageId));
            return;
        }
    }
    setToolTip(tr("Skok na jinou stranu"));
}

void JumpItem::addTypeMenuEntries()
{
    if (beginTypeEntries())
        addPropertiesEntry();
}

void JumpItem::editProperties(const FileItem &row, JumpItem *item)
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editJumpProperties(row, item);
}

void JumpItem::editPropertiesWith(const FileItem &row)
{
    editProperties(row, this);
}

void JumpItem::editPropertiesById(int itemId)
{
    JumpItem *item = nullptr;
    if (PageShowHost *host = pageShowHost()) {
        if (ScrivoScene *scene = host->pageScene()) {
            // Topmost items come first, so the upper one is taken if several carry this id.
            for (QGraphicsItem *g : scene->items(Qt::DescendingOrder)) {
                auto *jump = dynamic_cast<JumpItem *>(g);
                if (jump && jump->id == itemId) {
                    item = jump;
                    break;
                }
            }
        }
    }
    const FileItem row = ScrivoFile::selectItemsById(itemId);
    // item may still be null here, when the page does not show it; the row alone is then edited.
    if (row.id == itemId)
        editProperties(row, item);
}

} // namespace zt
