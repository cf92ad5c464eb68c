/*
 * Shows album members as a flat table and keeps it in step with renames. Member i owns rows 3i
 * (spacer), 3i+1 (picture) and 3i+2 (caption), and one more spacer closes the table. The model
 * hands out no data: the delegate paints the picture rows straight from the shared member list,
 * and widgets set into the caption cells show the names. A new text goes from the caption's signal
 * through slot_textChanged and renameMember into the document, after which sortEntries reorders
 * the list and refills heights and captions.
 */
#include "mainwindow/previews/albums/previewmodel.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/pictures/imagehelpers.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/albumindex.h"
#include "mainwindow/previews/albums/previewdata.h"
#include "mainwindow/previews/editablewidget.h"

#include <QPainter>
#include <QTableView>
#include <cmath>

namespace zt {

namespace {

// Empty without a main window; updateLabel then locks the caption of a member that names a
// creator.
QString albumpreviewmodelLogin()
{
    PanelHost *window = panelHost();
    return window ? window->userLogin() : QString();
}

} // namespace

AlbumPreviewModel::AlbumPreviewModel(QList<AlbumPreviewData *> *entries, bool *ownChange, QTableView *view)
    : m_entries(entries), m_ownChange(ownChange), m_view(view)
{
}

void AlbumPreviewModel::relayout()
{
    emit layoutChanged();
}

// Takes a table row, not a member position: member 2 has its picture in row 7.
void AlbumPreviewModel::rowChanged(int row)
{
    emit dataChanged(index(row, 1), index(row, 1));
}

// Announces the rows from the first picture to the last caption, 1 to 5 for two members, and then
// rewrites the captions, whose text lives in widgets and not in the model. An empty album would
// give the range 1 to -1, so it returns early.
void AlbumPreviewModel::refreshAll()
{
    const int n = m_entries->size();
    if (n == 0)
        return;
    emit dataChanged(index(1, 1), index(3 * n - 1, 1));
    for (int i = n - 1; i >= 0; --i)
        updateLabel(i);
}

// The picture height follows from the width of column 1, so the columns must be laid out before
// this runs. The spacer row 3i is left as it is.
void AlbumPreviewModel::updateRowHeights(int i)
{
    if (i < 0 || i >= m_entries->size())
        return;
    const AlbumPreviewData *member = m_entries->at(i);
    const QPixmap *picture = member->picture();
    m_view->setRowHeight(3 * i + 1, albumPictureRowHeight(picture != nullptr, picture ? picture->size() : QSize(),
                                                          m_view->columnWidth(1)));
    m_view->setRowHeight(3 * i + 2, AlbumCaptionRowHeight);
}

void AlbumPreviewModel::updateAllRowHeights()
{
    for (int i = m_entries->size() - 1; i >= 0; --i)
        updateRowHeights(i);
}

// Null until updateLabel has put a widget into the cell.
EditableWidget *AlbumPreviewModel::captionWidget(int i) const
{
    return qobject_cast<EditableWidget *>(m_view->indexWidget(index(3 * i + 2, 1)));
}

void AlbumPreviewModel::updateLabel(int i)
{
    if (i < 0 || i >= m_entries->size())
        return;
    EditableWidget *caption = captionWidget(i);
    if (!caption) {
        caption = new EditableWidget;
        // The property holds a position, not a member. It stays right after a sort because the
        // widget keeps its cell and is given the text of the member now at i.
        caption->setProperty("i", i);
        connect(caption, &EditableWidget::textChange, this, &AlbumPreviewModel::slot_textChanged);
        connect(caption, &EditableWidget::editingFinished, this, &AlbumPreviewModel::slot_editingFinished);
        m_view->setIndexWidget(index(3 * i + 2, 1), caption);
    }
    const AlbumPreviewData *member = m_entries->at(i);
    caption->setText(albumEntryLabel(*member));
    if (!member->createdBy.isEmpty() && member->createdBy != albumpreviewmodelLogin())
        caption->disableEditing();
    else
        caption->setEditText(albumEntryEditText(*member));
}

// Reorders the shared list in place, so a position taken earlier may mean another member
// afterwards. Heights and captions belong to table rows and are set anew for the new order.
void AlbumPreviewModel::sortEntries()
{
    if (m_entries->isEmpty())
        return;
    sortByAlbumIndex(*m_entries);
    updateAllRowHeights();
    refreshAll();
}

bool AlbumPreviewModel::cancelEditing()
{
    bool open = false;
    for (int i = m_entries->size() - 1; i >= 0; --i) {
        EditableWidget *caption = captionWidget(i);
        if (caption && caption->isEditing()) {
            caption->slot_cancelEditing();
            open = true;
        }
    }
    return open;
}

void AlbumPreviewModel::slot_textChanged(const QString &text)
{
    bool ok = false;
    const int i = sender() ? sender()->property("i").toInt(&ok) : -1;
    // The offered text ends the edit; the caption then shows what was stored.
    if (auto *caption = qobject_cast<EditableWidget *>(sender()))
        caption->slot_cancelEditing();
    if (ok)
        renameMember(i, text);
}

// Checks the index, writes to the document, reads the name back and sorts again. The sort makes i
// stale, so the member is held by pointer and looked up afterwards.
void AlbumPreviewModel::renameMember(int i, const QString &text)
{
    ScrivoFile *document = currentDocument();
    if (i < 0 || i >= m_entries->size() || !document)
        return;
    AlbumPreviewData *member = m_entries->at(i);
    const QString plain = plainTextOf(text);
    // The index is cut from the plain text, so that markup is not taken for part of it: "10#Lev"
    // gives hash 2 and index "10".
    const int hash = plain.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        const QString index = plain.left(hash);
        for (int k = 0; k < m_entries->size(); ++k) {
            bool indexed = false;
            // albumIndexKey fills in indexed, so it has to stand before that test. An empty index
            // clashes too. Returning here leaves the flag down and the document unchanged.
            if (k != i && albumIndexKey(*m_entries->at(k), &indexed) == index && indexed) {
                modalWarning(m_view, tr("Nelze změnit"), tr("Chyba - duplicitní index."), QMessageBox::Ok);
                return;
            }
        }
    }
    *m_ownChange = true;
    // A jump splits the text: "10#Lev" stores "10#" as the member's name and "Lev" as the page's.
    // Without "#" the member's name becomes empty and the whole text goes to the page.
    QString name = text;
    if (member->type == QLatin1String("jump")) {
        name = hash >= 0 ? plain.left(hash + 1) : QString();
        const QString pageName = hash >= 0 ? labelWithoutIndex(text) : text;
        const int pageId = member->jumpPageId();
        if (pageId != -1)
            document->setPageName(pageId, pageName);
    }
    document->setItemName(member->id, name);
    // The store may refuse; the member shows what it holds.
    member->name = ScrivoFile::selectItemsById(member->id).name;
    *m_ownChange = false;
    sortEntries();
    // The view scrolls only if the sort moved the member; a rename that keeps its place leaves the
    // scroll position alone.
    const int now = m_entries->indexOf(member);
    if (now != i && now >= 0) {
        const QModelIndex cell = index(3 * now + 2, 1);
        m_view->scrollTo(cell);
        m_view->setCurrentIndex(cell);
    }
}

void AlbumPreviewModel::slot_editingFinished()
{
    bool ok = false;
    const int i = sender() ? sender()->property("i").toInt(&ok) : -1;
    if (ok)
        m_view->setCurrentIndex(index(3 * i + 2, 1));
}

QModelIndex AlbumPreviewModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex AlbumPreviewModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

// Two members give seven rows, 0 to 6, the last being the closing spacer.
int AlbumPreviewModel::rowCount(const QModelIndex &) const
{
    return 3 * m_entries->size() + 1;
}

int AlbumPreviewModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant AlbumPreviewModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

AlbumPreviewSID::AlbumPreviewSID(QList<AlbumPreviewData *> *entries, QTableView *view)
    : m_entries(entries), m_view(view)
{
}

// Paints picture rows only and leaves the rest to the base class. The picture is fitted into the
// cell with its proportions kept, centred, framed and, if selected, tinted; the painter's pen and
// brush are put back at the end.
void AlbumPreviewSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int i = index.row() / 3;
    if (index.row() % 3 != 1 || i >= m_entries->size()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    AlbumPreviewData *member = m_entries->at(i);
    const QBrush saved = painter->brush();
    const bool selected = option.state & QStyle::State_Selected;
    QBrush fill(Qt::white);
    if (selected)
        fill = m_view->palette().brush((option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive,
                                       QPalette::Highlight);
    painter->setBrush(fill);
    const QRect cell = option.rect;
    const QPixmap *picture = member->picture();
    const int cw = cell.width() - 2;
    const int ch = cell.height() - 2;
    // Covers a missing picture and a cell of 2 pixels or less, and keeps zero out of the divisions
    // below.
    if (!picture || picture->width() == 0 || picture->height() == 0 || cw <= 0 || ch <= 0) {
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->setBrush(saved);
        return;
    }
    const int w = picture->width();
    const int h = picture->height();
    QRect target(cell.left(), cell.top(), cw, ch);
    // Cross products compare the proportions without rounding, in 64 bits against overflow. A 400
    // x 300 picture in a 202 x 202 cell gives 60000 against 80000, so it gets the full width of
    // 200, a height of 150 and a top margin of 25.
    if (qint64(h) * cw != qint64(w) * ch) {
        const QPen pen = painter->pen();
        painter->setPen(fill.color());
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->setPen(pen);
        if (qint64(h) * cw < qint64(w) * ch) {
            const int height = int(std::ceil(double(h) * cw / w));
            target = QRect(cell.left(), cell.top() + (ch - height) / 2, cw, height);
        } else {
            const int width = int(std::ceil(double(w) * ch / h));
            target = QRect(cell.left() + (cw - width) / 2, cell.top(), width, ch);
        }
    }
    const QSize size = target.size();
    const QPixmap *shown = picture;
    // The scaled copy is matched by size alone, so it must be emptied when the picture itself
    // changes.
    if (member->scaled.size() == size)
        shown = &member->scaled;
    else if (picture->size() != size) {
        member->scaled = scaledPixmap(*picture, size.width(), size.height(), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
        shown = &member->scaled;
    }
    // With a one pixel pen drawRect covers one pixel more than the given size, so size + 1 makes a
    // frame just around the picture drawn one pixel in.
    painter->drawRect(QRect(target.topLeft(), QSize(size.width() + 1, size.height() + 1)));
    painter->drawPixmap(target.topLeft() + QPoint(1, 1), *shown);
    if (selected) {
        QColor tint = fill.color();
        tint.setAlpha(100);
        painter->setBrush(tint);
        painter->drawRect(QRect(target.topLeft(), QSize(size.width() + 1, size.height() + 1)));
    }
    painter->setBrush(saved);
}

} // namespace zt
