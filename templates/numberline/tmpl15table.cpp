/*
 * Shows the solution rows in a table view of spin boxes, colours each value against the axis and
 * gives the rows back as settings. The model holds no values: they live in the boxes on columns 1
 * and 3, while the model counts the rows that exist (created) and those in use (count). Rows are
 * hidden and used again instead of removed, so created never falls below count, and deleting or
 * moving a row copies values between boxes that stay in place. A changed box reports to its owner,
 * which calls valueChanged() to recolour.
 */
#include "templates/numberline/tmpl15table.h"

#include "common/pictures/rowarrows.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace zt {

Tmpl15DialogSpinBox::Tmpl15DialogSpinBox(QSpinBox *origin, QSpinBox *step, Tmpl15RowOwner *owner, int row)
    : m_origin(origin), m_step(step), m_owner(owner), m_row(row)
{
    setRange(-2000000000, 2000000000);
    // The raw step only gives a direction; slot_valueChanged() replaces the result with the next
    // mark.
    setSingleStep(1);
    m_last = value();
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, &Tmpl15DialogSpinBox::slot_valueChanged);
    connect(lineEdit(), &QLineEdit::textEdited, this, &Tmpl15DialogSpinBox::slot_textEdited);
}

bool Tmpl15DialogSpinBox::event(QEvent *event)
{
    // The input method asks the box about its text while that text changes,
    // in the midst of typing: no new input, so the typed flag stays.
    if (event->type() == QEvent::InputMethodQuery)
        return QSpinBox::event(event);
    m_typed = false;
    // A key that types (not an arrow or page key) changes the value while its
    // event runs, before the line edit reports the edit.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        m_typed = key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown;
    }
    return QSpinBox::event(event);
}

void Tmpl15DialogSpinBox::slot_textEdited()
{
    m_typed = true;
}

// QSpinBox::setValue is not virtual, so this version is reached only through a Tmpl15DialogSpinBox
// pointer. It takes the value without snapping it to a mark.
void Tmpl15DialogSpinBox::setValue(int value)
{
    const bool typed = m_typed;
    m_typed = true;
    m_last = value;
    setOwnValue(value);
    m_typed = typed;
}

void Tmpl15DialogSpinBox::setOwnValue(int value)
{
    // The box's own change is marked apart from the typed flag, which any
    // event that comes meanwhile clears: snapped again, it would move on by
    // a further mark, and on from there.
    const bool own = m_own;
    m_own = true;
    QSpinBox::setValue(value);
    m_own = own;
}

// Typed and program-set values are accepted as they are; a step by arrow, page key or wheel goes
// to the neighbouring mark, counted from the origin. With origin 0, step 10 and last value 23, d
// is 3: up gives 23 + 7 = 30, down 23 - 3 = 20. From 20, where d is 0, down takes a full step to
// 10.
void Tmpl15DialogSpinBox::slot_valueChanged(int value)
{
    if (!m_typed && !m_own) {
        const qint64 step = qMax(1, m_step ? m_step->value() : 1);
        const qint64 origin = m_origin ? m_origin->value() : 0;
        qint64 d = (qint64(m_last) - origin) % step;
        // The remainder keeps the sign of the dividend: -3 % 10 is -3, and adding 10 gives 7, the
        // distance above the mark -10.
        if (d < 0)
            d += step;
        qint64 target;
        if (value > m_last)
            target = qMin<qint64>(qint64(m_last) + (step - d), maximum());
        else
            target = qMax<qint64>(qint64(m_last) - (d != 0 ? d : step), minimum());
        if (target != value) {
            m_last = int(target);
            const bool typed = m_typed;
            m_typed = true;
            // This call runs the slot again with m_own set. That inner run stores the value and
            // informs the owner, so the outer one returns and the owner hears of the step once.
            setOwnValue(int(target));
            m_typed = typed;
            return;
        }
    }
    m_last = value;
    if (m_owner)
        m_owner->rowValueChanged(m_row);
}

int Tmpl15DialogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : created;
}

int Tmpl15DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant Tmpl15DialogModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole) {
        if (index.column() == 0)
            return QString(QChar(0x00d7));
        if (index.column() == 2)
            return QStringLiteral("-");
        return QVariant();
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

void Tmpl15DialogModel::refreshLayout()
{
    emit layoutChanged();
}

void Tmpl15DialogModel::grow()
{
    beginInsertRows(QModelIndex(), created, created);
    created += 1;
    endInsertRows();
}

// Whether a row shows a down arrow depends on count, so the view has to be told to repaint the
// cell when count changes.
void Tmpl15DialogModel::refreshDownArrow(int row)
{
    const QModelIndex cell = index(row, 5);
    emit dataChanged(cell, cell);
}

// The count is read through the pointer at each paint, so the delegate finds the last row without
// being told of changes. The image belongs to the table, which deletes it after the delegates.
Tmpl15DialogSID::Tmpl15DialogSID(bool up, const int *count, const QImage *image)
    : m_up(up), m_count(count), m_image(image)
{
}

void Tmpl15DialogSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_image)
        return;
    if (m_up ? index.row() == 0 : index.row() == *m_count - 1)
        return;
    const QRect r = option.rect;
    painter->drawImage(QPoint(r.left() + ((r.width() - m_image->width()) >> 1),
                              r.top() + ((r.height() - m_image->height()) >> 1)),
                       *m_image);
}

Tmpl15SolutionTable::Tmpl15SolutionTable(QTableView *view, QSpinBox *from, Tmpl15DialogSpinBox *to, QSpinBox *step,
                                         QAbstractButton *intervals, Tmpl15RowOwner *owner, QObject *parent)
    : QObject(parent), m_view(view), m_from(from), m_to(to), m_step(step), m_intervals(intervals), m_owner(owner),
      m_model(new Tmpl15DialogModel)
{
    m_model->setParent(view);
    m_normal = to->palette();
    m_error = m_normal;
    m_error.setColor(QPalette::All, QPalette::Text, Qt::red);
    m_offMark = m_normal;
    m_offMark.setColor(QPalette::All, QPalette::Text, Qt::blue);
    view->setModel(m_model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::NoSelection);
    // The header's own minimum (the style's, near 30) would widen the
    // 16-pixel column and push the last columns out of the view.
    view->horizontalHeader()->setMinimumSectionSize(16);
    // These widths go with adjustColumns(): 25 + 25 + 25 is the 75 subtracted there, and 16 is the
    // dash column.
    view->setColumnWidth(0, 25);
    view->setColumnWidth(2, 16);
    view->setColumnWidth(4, 25);
    view->setColumnWidth(5, 25);
    makeRowArrowImages(&m_upImage, &m_downImage);
    m_upDelegate = new Tmpl15DialogSID(true, &m_model->count, m_upImage);
    m_downDelegate = new Tmpl15DialogSID(false, &m_model->count, m_downImage);
    view->setItemDelegateForColumn(4, m_upDelegate);
    view->setItemDelegateForColumn(5, m_downDelegate);
}

Tmpl15SolutionTable::~Tmpl15SolutionTable()
{
    if (m_view) {
        // A view does not own its item delegates, so they are detached here and then deleted by
        // the table.
        m_view->setItemDelegateForColumn(4, nullptr);
        m_view->setItemDelegateForColumn(5, nullptr);
    }
    delete m_upDelegate;
    delete m_downDelegate;
    delete m_upImage;
    delete m_downImage;
}

Tmpl15DialogSpinBox *Tmpl15SolutionTable::startBox(int row) const
{
    return qobject_cast<Tmpl15DialogSpinBox *>(m_view->indexWidget(m_model->index(row, 1)));
}

Tmpl15DialogSpinBox *Tmpl15SolutionTable::endBox(int row) const
{
    return qobject_cast<Tmpl15DialogSpinBox *>(m_view->indexWidget(m_model->index(row, 3)));
}

bool Tmpl15SolutionTable::intervals() const
{
    return m_intervals->isChecked();
}

// Shows the hidden row left by an earlier delete if there is one; otherwise the model grows by a
// row with two new boxes, which keep their row number for good.
void Tmpl15SolutionTable::addRow(int start, int end)
{
    const int c = m_model->count;
    m_model->count = c + 1;
    if (m_model->created < c + 1) {
        m_model->grow();
        m_model->refreshLayout();
        for (int column : {1, 3}) {
            auto *box = new Tmpl15DialogSpinBox(m_from, m_step, m_owner, c);
            box->setObjectName((column == 1 ? QStringLiteral("start") : QStringLiteral("end")) + QString::number(c));
            box->setFrame(false);
            m_view->setIndexWidget(m_model->index(c, column), box);
        }
    } else {
        m_view->showRow(c);
    }
    // Both boxes must exist by now: setValue() can report through the owner to rows(), which reads
    // the two boxes of every row below count.
    startBox(c)->setValue(start);
    endBox(c)->setValue(end);
    if (c > 0)
        m_model->refreshDownArrow(c - 1);
    // A reused box that already held this value emits nothing, and the axis may have changed while
    // the row was hidden, so the colours are set explicitly.
    markRow(c);
}

// Copies the following values up by one and hides the last row. With three rows and row 0 deleted,
// count becomes 2, row 1 is copied to 0 and row 2 to 1, and row 2 is hidden.
void Tmpl15SolutionTable::deleteRow(int row)
{
    if (row < 0 || row >= m_model->count)
        return;
    m_model->count -= 1;
    for (int i = row; i < m_model->count; ++i) {
        startBox(i)->setValue(startBox(i + 1)->value());
        endBox(i)->setValue(endBox(i + 1)->value());
        markRow(i);
    }
    m_view->hideRow(m_model->count);
    if (m_model->count > 0)
        m_model->refreshDownArrow(m_model->count - 1);
}

void Tmpl15SolutionTable::moveRow(int row, bool up)
{
    if (row < 0 || row >= m_model->count)
        return;
    if (up && row > 0)
        swapRows(row - 1, row);
    else if (!up && row < m_model->count - 1)
        swapRows(row, row + 1);
}

void Tmpl15SolutionTable::swapRows(int a, int b)
{
    const int startA = startBox(a)->value();
    const int endA = endBox(a)->value();
    startBox(a)->setValue(startBox(b)->value());
    endBox(a)->setValue(endBox(b)->value());
    startBox(b)->setValue(startA);
    endBox(b)->setValue(endA);
    markRow(a);
    markRow(b);
}

// On an axis of 0 to 100 with step 30, 130 is red, 50 is blue and 60 has the normal colour. The
// difference is taken in 64 bits, as the axis can be longer than an int holds.
void Tmpl15SolutionTable::markValue(QSpinBox *box)
{
    const qint64 value = box->value();
    const qint64 from = m_from->value();
    if (value < from || value > m_to->value())
        box->setPalette(m_error);
    else if ((value - from) % qMax(1, m_step->value()) != 0)
        box->setPalette(m_offMark);
    else
        box->setPalette(m_normal);
}

// A reversed interval turns both boxes red wherever they lie on the axis. In point mode the hidden
// end is left alone.
void Tmpl15SolutionTable::markRow(int row)
{
    Tmpl15DialogSpinBox *start = startBox(row);
    Tmpl15DialogSpinBox *end = endBox(row);
    if (!start || !end)
        return;
    if (intervals()) {
        if (end->value() < start->value()) {
            start->setPalette(m_error);
            end->setPalette(m_error);
            return;
        }
        markValue(end);
    }
    markValue(start);
}

void Tmpl15SolutionTable::markAll()
{
    const QPalette &axis = m_to->value() < m_from->value() ? m_error : m_normal;
    m_from->setPalette(axis);
    m_to->setPalette(axis);
    for (int row = m_model->count - 1; row >= 0; --row)
        markRow(row);
}

// Sets only the axis, the mode and the rows, which is all that tmpl15SolutionValid() reads;
// Tmpl15Dialog::config() supplies the other fields.
void Tmpl15SolutionTable::fillSolution(Tmpl15Config &c) const
{
    c.from = m_from->value();
    c.to = m_to->value();
    c.step = m_step->value();
    c.intervals = intervals();
    c.rows = rows();
}

void Tmpl15SolutionTable::valueChanged(int row)
{
    if (row < 0)
        markAll();
    else
        markRow(row);
}

bool Tmpl15SolutionTable::isSolutionValid() const
{
    Tmpl15Config c;
    fillSolution(c);
    return tmpl15SolutionValid(c);
}

// A content width of 700 without a scroll bar leaves 625. Point mode gives all of it to column 1;
// interval mode takes off 16 and splits 609 into 305 and 304. A value column never gets less than
// 80, so a narrow view has to scroll sideways.
void Tmpl15SolutionTable::adjustColumns()
{
    int w = m_view->contentsRect().width() - 75;
    if (m_view->verticalScrollBar()->maximum() != 0)
        w -= m_view->verticalScrollBar()->sizeHint().width();
    if (m_view->isColumnHidden(2)) {
        m_view->setColumnWidth(1, qMax(w, 80));
        return;
    }
    w -= 16;
    if (w > 160) {
        m_view->setColumnWidth(3, w >> 1);
        m_view->setColumnWidth(1, w - (w >> 1));
    } else {
        m_view->setColumnWidth(1, 80);
        m_view->setColumnWidth(3, 80);
    }
}

// Switching to intervals sets each end to its start, so an interval 2 to 8 that went through point
// mode comes back as 2 to 2. Switching to points only hides the ends and keeps their values.
void Tmpl15SolutionTable::modeChanged(bool on)
{
    m_view->setColumnHidden(2, !on);
    m_view->setColumnHidden(3, !on);
    adjustColumns();
    for (int row = m_model->count - 1; row >= 0; --row) {
        if (on)
            endBox(row)->setValue(startBox(row)->value());
        markRow(row);
    }
}

QList<Tmpl15Row> Tmpl15SolutionTable::rows() const
{
    QList<Tmpl15Row> list;
    for (int row = 0; row < m_model->count; ++row)
        list.append({startBox(row)->value(), endBox(row)->value()});
    return list;
}

} // namespace zt
