/*
 * Lays the shared item list out as a flat grid and carries caption edits and drags out of it. Item
 * i has its picture in row 3i+1, its caption in row 3i+2 and a gap in row 3i+3. updateCaption()
 * puts a caption widget into the cell and tags it with the item number; when that widget signals,
 * senderItem() reads the tag to find the record again.
 */
#include "mainwindow/previews/media/previewmodel.h"

#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/albumindex.h"
#include "mainwindow/previews/editablewidget.h"
#include "mainwindow/previews/media/previewdata.h"

#include <QMimeData>
#include <QSet>
#include <QTableView>

namespace zt {

namespace {

const char mediapreviewmodelObjectsFormat[] = "application/Quorvane.objects";

QString mediapreviewmodelLogin()
{
    PanelHost *window = panelHost();
    return window ? window->userLogin() : QString();
}

} // namespace

MediaPreviewModel::MediaPreviewModel(const QList<MediaPreviewData *> *items, QTableView *view)
    : QAbstractItemModel(nullptr), m_items(items), m_view(view)
{
}

QModelIndex MediaPreviewModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex MediaPreviewModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int MediaPreviewModel::rowCount(const QModelIndex &parent) const
{
    // Two items give 7 rows: 0 is empty, 1 and 2 hold the first item, 3 is a gap, 4 and 5 hold the
    // second, 6 is a gap.
    return parent.isValid() ? 0 : 3 * m_items->size() + 1;
}

int MediaPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant MediaPreviewModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

Qt::ItemFlags MediaPreviewModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    // Rows divisible by 3 are the empty top row and the gaps, so a drag has to start from a
    // picture or a caption.
    if (index.isValid() && index.column() == 1 && index.row() % 3 != 0)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList MediaPreviewModel::mimeTypes() const
{
    return {QLatin1String(mediapreviewmodelObjectsFormat)};
}

// "i<id>" per dragged item, joined by ";"; the page scene reads the ids back.
QMimeData *MediaPreviewModel::mimeData(const QModelIndexList &indexes) const
{
    QSet<int> seen;
    QStringList entries;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid())
            continue;
        // Rows 4 and 5 both give item 1, so a selected picture and caption write its id once; the
        // last gap row divides to the item count and is dropped.
        const int i = index.row() / 3;
        if (i >= m_items->size() || seen.contains(i))
            continue;
        seen.insert(i);
        entries << QStringLiteral("i") + QString::number(m_items->at(i)->id);
    }
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(mediapreviewmodelObjectsFormat), entries.join(QLatin1Char(';')).toLatin1());
    return mime;
}

EditableWidget *MediaPreviewModel::captionWidget(int i) const
{
    // Null when the cell has no widget yet or i lies outside the list, because index() is then
    // invalid.
    return qobject_cast<EditableWidget *>(m_view->indexWidget(index(3 * i + 2, 1)));
}

void MediaPreviewModel::updateCaption(int i)
{
    if (i < 0 || i >= m_items->size())
        return;
    EditableWidget *caption = captionWidget(i);
    if (!caption) {
        caption = new EditableWidget;
        // The tag is a position, not an id, so it fits only while the item keeps its place in the
        // list.
        caption->setProperty("i", i);
        connect(caption, &EditableWidget::textChange, this, &MediaPreviewModel::slot_textChanged);
        connect(caption, &EditableWidget::editingFinished, this, &MediaPreviewModel::slot_editingFinished);
        m_view->setIndexWidget(index(3 * i + 2, 1), caption);
    }
    const MediaPreviewData *item = m_items->at(i);
    if (item->name.isEmpty())
        caption->setText(tr("Bez popisku"));
    else if (item->albumId < 1)
        caption->setText(item->name);
    else
        caption->setText(labelWithoutIndex(item->name));
    // Another author's caption stays as it is.
    if (!item->author.isEmpty() && item->author != mediapreviewmodelLogin()) {
        // An item without an author stays editable for everyone; without a main window the login
        // is empty, so every item that has an author ends here.
        caption->disableEditing();
        return;
    }
    // An album item named "3#Hrad" is edited as "Hrad"; without a # the whole name is offered.
    QString editText = item->name;
    const int hash = editText.indexOf(QLatin1Char('#'));
    if (item->albumId > 0 && hash >= 0)
        editText = editText.mid(hash + 1);
    caption->setEditText(editText);
}

bool MediaPreviewModel::cancelEditing()
{
    bool any = false;
    for (int i = m_items->size() - 1; i >= 0; --i) {
        EditableWidget *caption = captionWidget(i);
        if (caption && caption->isEditing()) {
            caption->slot_cancelEditing();
            any = true;
        }
    }
    return any;
}

int MediaPreviewModel::senderItem() const
{
    // sender() is null when the slot was not called through a signal; a sender without the tag
    // fails toInt().
    const QObject *source = sender();
    if (!source)
        return -1;
    bool ok = false;
    const int i = source->property("i").toInt(&ok);
    return ok && i >= 0 && i < m_items->size() ? i : -1;
}

// The new caption keeps the album index in front; the store decides whether
// it is written, and the list follows through the document's name callback.
void MediaPreviewModel::slot_textChanged(const QString &newText)
{
    const int i = senderItem();
    ScrivoFile *document = currentDocument();
    if (i < 0 || !document)
        return;
    const MediaPreviewData *item = m_items->at(i);
    QString name = newText;
    // Editing "3#Hrad" to "Most" stores "3#Most", which undoes the cut made in updateCaption().
    const int hash = item->name.indexOf(QLatin1Char('#'));
    if (item->albumId > 0 && hash >= 0)
        name = item->name.left(hash + 1) + newText;
    document->setItemName(item->id, name);
}

void MediaPreviewModel::slot_editingFinished()
{
    const int i = senderItem();
    if (i >= 0)
        m_view->setCurrentIndex(index(3 * i + 2, 1));
}

} // namespace zt
