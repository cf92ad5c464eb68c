#include "scene/items/action/noteitem.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/richtextmarkup.h"
#include "common/pictures/imagehelpers.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QMenu>

namespace zt {

namespace {

ActionIconSet &noteitemSet()
{
    static ActionIconSet *set = new ActionIconSet;
    return *set;
}

} // namespace

void NoteItem::initIcons()
{
    makeActionIconSet(noteitemSet(), QStringLiteral(":/general/resources/images/note.png"));
}

NoteItem::NoteItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : ActionIconItem(view, row, parent)
{
    queuePostprocessing(this);
}

QPixmap NoteItem::defaultIcon() const
{
    initIcons();
    ActionIconSet set = noteitemSet();
    set.plain = *noteIconPixmap();
    return actionIconFor(set, createdBy);
}

void NoteItem::addTypeMenuEntries()
{
    if (!beginTypeEntries())
        return;
    QAction *edit = m_menu->addAction(tr("Upravit..."), this, SLOT(editHtml()));
    SceneHost *host = sceneHost();
    edit->setEnabled(host && host->hasRichTextEditor());
    m_menu->addSeparator();
    addPropertiesEntry();
}

void NoteItem::editHtml()
{
    SceneHost *host = sceneHost();
    ScrivoFile *doc = currentDocument();
    if (!host || !doc || !host->hasRichTextEditor())
        return;
    QString html = src;
    if (!host->editItemRichText(this, html, isPlainText(src)))
        return;
    // A refused write (another user's note) keeps the row's text.
    if (doc->setItemSource(id, home, html))
        src = html;
}

void NoteItem::editProperties(const FileItem &row, NoteItem *item)
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editNoteProperties(row, item);
}

void NoteItem::editPropertiesWith(const FileItem &row)
{
    editProperties(row, this);
}

} // namespace zt
