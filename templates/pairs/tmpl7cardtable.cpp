/*
 * Shows the pairs as a table of thumbnails, one row per pair with its two cards side by side. The
 * cards in m_pairs hold the data; the model supplies only the number of rows, and the pictures are
 * labels set on the cells. A mouse press records the row and column, and the edit and delete
 * commands act on that record. Loading, adding and removing pairs rebuild the whole table, while
 * editing a card replaces only its thumbnail.
 */
#include "templates/pairs/tmpl7cardtable.h"

#include "common/dialogs/modaldialogs.h"
#include "templates/pairs/tmpl7card.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <memory>

namespace zt {

// The row count stays fixed for the life of a model, so there are no insert or remove signals;
// rebuildTable puts a new model in place instead.
Tmpl7Model::Tmpl7Model(int rows, QObject *parent) : QAbstractItemModel(parent), m_rows(rows) {}

Tmpl7Model::~Tmpl7Model() = default;

QModelIndex Tmpl7Model::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex Tmpl7Model::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int Tmpl7Model::rowCount(const QModelIndex &) const
{
    return m_rows;
}

int Tmpl7Model::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant Tmpl7Model::data(const QModelIndex &, int) const
{
    // Cells have no data of their own, as showCardThumbnail covers them with labels.
    return QVariant();
}

QVariant Tmpl7Model::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

Tmpl7TableView::Tmpl7TableView(Tmpl7CardTable *table, QWidget *parent) : QTableView(parent), m_table(table)
{
    setObjectName(QStringLiteral("cardTable"));
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        // With a minimum of 0 the sections can start at size 0; rebuildTable then gives the
        // columns and rows their real size.
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
        header->hide();
    }
}

void Tmpl7TableView::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first, so its selection is done before tablePressed opens a menu that
    // blocks until it is closed.
    QTableView::mousePressEvent(event);
    m_table->tablePressed(event);
}

void Tmpl7TableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint at = event->localPos().toPoint();
    const int column = columnAt(at.x());
    // The first press of the double click has already gone through tablePressed and recorded the
    // cell, which is what the slot reads; the position here only decides whether a card was hit.
    if ((column == 0 || column == 1) && rowAt(at.y()) != -1)
        m_table->slot_actionEnterCard();
}

Tmpl7CardTable::Tmpl7CardTable(const QDir &exerciseFolder, const QDir &documentFolder, QWidget *owner,
                               QPushButton *removeButton)
    : QObject(owner), m_folder(exerciseFolder), m_folderPath(exerciseFolder.path()), m_document(documentFolder),
      m_owner(owner), m_remove(removeButton)
{
    m_view = new Tmpl7TableView(this, owner);
    // Starting with an empty model means that rebuildTable has a model to read and delete on its
    // first run too.
    m_model = new Tmpl7Model(0);
    m_view->setModel(m_model);
    m_enterAction = new QAction(tr("Zadat kartu"), owner);
    m_enterAction->setObjectName(QStringLiteral("actionEnterCard"));
    m_deleteAction = new QAction(tr("Odebrat pár"), owner);
    m_deleteAction->setObjectName(QStringLiteral("actionDeleteRow"));
    connect(m_enterAction, &QAction::triggered, this, &Tmpl7CardTable::slot_actionEnterCard);
    connect(m_deleteAction, &QAction::triggered, this, &Tmpl7CardTable::slot_actionDeleteRow);
    // The button may be null, so each use of it is checked. It stays disabled until a row is
    // pressed.
    if (m_remove) {
        connect(m_remove, &QPushButton::clicked, this, &Tmpl7CardTable::slot_actionDeleteRow);
        m_remove->setEnabled(false);
    }
    // The menu has no parent, so the destructor has to delete it.
    m_menu = new QMenu;
    m_menu->addAction(m_enterAction);
    m_menu->addAction(m_deleteAction);
}

Tmpl7CardTable::~Tmpl7CardTable()
{
    delete m_menu;
    // The view is a child of the owner and is not deleted here, so it lets go of the model before
    // the model is deleted.
    m_view->setModel(nullptr);
    delete m_model;
    clearPairs();
}

Tmpl7Card *Tmpl7CardTable::newCard() const
{
    // Each card is a child of the owner, yet this class deletes it when its pair goes; deleting a
    // child also takes it off its parent's list.
    return new Tmpl7Card(m_folder, m_owner);
}

QList<Tmpl7PairValues> Tmpl7CardTable::pairValues() const
{
    QList<Tmpl7PairValues> values;
    for (const Tmpl7Pair &pair : m_pairs)
        values.append({pair.left->values, pair.right->values});
    return values;
}

void Tmpl7CardTable::setPairs(const QList<Tmpl7PairValues> &pairs)
{
    clearPairs();
    for (const Tmpl7PairValues &values : pairs) {
        Tmpl7Pair pair{newCard(), newCard()};
        pair.left->values = values.left;
        pair.right->values = values.right;
        m_pairs.append(pair);
    }
    rebuildTable();
}

void Tmpl7CardTable::clearPairs()
{
    for (const Tmpl7Pair &pair : qAsConst(m_pairs)) {
        delete pair.right;
        delete pair.left;
    }
    m_pairs.clear();
}

void Tmpl7CardTable::rebuildTable()
{
    // The thumbnails of the old rows go with them.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // The loop runs over the rows of the old model, because m_pairs already has its new length
        // here.
        m_view->setIndexWidget(m_model->index(row, 0), nullptr);
        m_view->setIndexWidget(m_model->index(row, 1), nullptr);
    }
    auto *model = new Tmpl7Model(m_pairs.size());
    // The view gets the new model before the old one is deleted, so it does not point to a deleted
    // model in between.
    m_view->setModel(model);
    delete m_model;
    m_model = model;
    // One pixel more than the largest thumbnail of 100. The sizes are set after the model because
    // its new sections start at 0.
    m_view->setColumnWidth(0, 101);
    m_view->setColumnWidth(1, 101);
    for (int row = 0; row < m_pairs.size(); ++row) {
        showCardThumbnail(row, 1, m_pairs[row].right);
        showCardThumbnail(row, 0, m_pairs[row].left);
        m_view->setRowHeight(row, 101);
    }
}

void Tmpl7CardTable::showCardThumbnail(int row, int column, const Tmpl7Card *card)
{
    const QImage face = tmpl7CardImage(card->values, m_folderPath, m_document);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("thumbnail"));
    label->setMaximumSize(100, 100);
    label->setPixmap(QPixmap::fromImage(face.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The view takes ownership of the label and deletes the one it replaces, so calling this again
    // is enough to refresh a cell.
    m_view->setIndexWidget(m_model->index(row, column), label);
}

void Tmpl7CardTable::tablePressed(QMouseEvent *event)
{
    const QPoint at = event->localPos().toPoint();
    // A press below the last row gives row -1 and disables the button. A press to the right of
    // both columns, at x 250 say, gives column -1: the row can still be removed, but no menu
    // opens.
    m_row = m_view->rowAt(at.y());
    m_column = m_view->columnAt(at.x());
    if (m_row == -1) {
        if (m_remove)
            m_remove->setEnabled(false);
        return;
    }
    if (m_remove)
        m_remove->setEnabled(true);
    if (event->button() == Qt::RightButton && m_column != -1)
        m_menu->exec(m_view->viewport()->mapToGlobal(at));
}

void Tmpl7CardTable::addPair()
{
    m_pairs.prepend({newCard(), newCard()});
    rebuildTable();
}

void Tmpl7CardTable::slot_actionDeleteRow()
{
    // The recorded row can be -1, or past the end once setPairs has loaded fewer pairs.
    if (m_row < 0 || m_row >= m_pairs.size())
        return;
    m_view->selectRow(m_row);
    if (modalWarning(m_owner, tr("Odebrání páru"), tr("Opravdu odebrat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const Tmpl7Pair pair = m_pairs.takeAt(m_row);
    delete pair.right;
    delete pair.left;
    // The old number would now mean the next pair: with row 1 of three removed, the former row 2
    // takes its place. Forgetting it makes a further removal wait for a new press.
    m_row = -1;
    m_column = -1;
    if (m_remove)
        m_remove->setEnabled(false);
    rebuildTable();
}

void Tmpl7CardTable::slot_actionEnterCard()
{
    if (m_row < 0 || m_row >= m_pairs.size() || (m_column != 0 && m_column != 1))
        return;
    Tmpl7Card *card = m_column == 0 ? m_pairs[m_row].left : m_pairs[m_row].right;
    if (execModalDialog(card) != QDialog::Accepted)
        return;
    // The thumbnail is drawn from the stored values, so the edits have to be applied first.
    card->applyEdits();
    showCardThumbnail(m_row, m_column, card);
}

void Tmpl7CardTable::setAllCards()
{
    // A temporary card serves as the form and is deleted on every way out; it does not join
    // m_pairs.
    std::unique_ptr<Tmpl7Card> edited(newCard());
    if (execModalDialog(edited.get()) != QDialog::Accepted)
        return;
    edited->applyEdits();
    const Tmpl7CardValues &chosen = edited->values;
    for (int row = 0; row < m_pairs.size(); ++row) {
        for (Tmpl7Card *card : {m_pairs[row].left, m_pairs[row].right}) {
            Tmpl7CardValues &v = card->values;
            // Fonts and colours have no empty state that could mean "leave alone", so their flags
            // decide. For the other fields empty means keep: typing only a text gives it to every
            // card, and each card keeps its own picture, sound and animation.
            if (edited->fontChanged())
                v.font = chosen.font;
            if (edited->textColorChanged())
                v.textColor = chosen.textColor;
            if (edited->backgroundColorChanged())
                v.backgroundColor = chosen.backgroundColor;
            if (!chosen.text.isEmpty())
                v.text = chosen.text;
            if (!chosen.picture.isEmpty())
                v.picture = chosen.picture;
            if (!chosen.sound.isEmpty())
                v.sound = chosen.sound;
            if (!chosen.animation.isEmpty())
                v.animation = chosen.animation;
        }
        // The number of rows is unchanged, so new thumbnails are enough and the table is not
        // rebuilt.
        showCardThumbnail(row, 0, m_pairs[row].left);
        showCardThumbnail(row, 1, m_pairs[row].right);
    }
}

} // namespace zt
