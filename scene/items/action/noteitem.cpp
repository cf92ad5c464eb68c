#include "scene/items/action/noteitem.h"

#include "common/pictures/imagehelpers.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"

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

bool NoteItem::isPlainText(const QString &message)
{
    return !(message.contains(QLatin1Char('<')) && message.contains(QLatin1Char('>')));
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
    edit->setEnabled(false);
    m_menu->addSeparator();
    addPropertiesEntry();
}

void NoteItem::editHtml() {}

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
