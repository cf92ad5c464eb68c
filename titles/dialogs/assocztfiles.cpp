/*
 * Shows the workbooks as a table and fills it bit by bit after the dialog has opened. A repeating
 * single-shot timer drives slot_step, which alternately loads an icon into the delegate and reads
 * a title's texts into the model. Both lists grow in workbook order, so their sizes tell what is
 * loaded and what comes next. A click reaches the dialog either from the table or from the label
 * laid over a cell, and both ways store the workbook's index and accept.
 */
#include "titles/dialogs/assocztfiles.h"

#include "titles/index/showdocindexdata.h"

#include "common/paths/documentpaths.h"
#include "titles/index/showdocindex.h"
#include "titles/info/titleinfo.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zt {

// A label lying over a table cell takes the mouse press itself, so the dialog learns of it through
// this signal.
void MyLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    emit signalMousePressEvent();
}

// The model.

AssocZTFilesModel::AssocZTFilesModel(const QStringList &paths, QObject *parent)
    : QAbstractItemModel(parent), m_paths(paths)
{
    // One empty entry per workbook lets path fill them by index in whatever order they are asked
    // for.
    for (int i = 0; i < paths.size(); ++i)
        m_resolved << QString();
}

int AssocZTFilesModel::rowCount(const QModelIndex &) const
{
    // Each workbook has a separator row below it, the last one too; the dialog hides that last
    // row.
    return 2 * m_paths.size();
}

int AssocZTFilesModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QModelIndex AssocZTFilesModel::index(int row, int column, const QModelIndex &) const
{
    // The position is not checked against the table's size, so data has to test the row itself.
    return createIndex(row, column);
}

QModelIndex AssocZTFilesModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QVariant AssocZTFilesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() % 2 != 0)
        return QVariant();
    const int k = index.row() / 2;
    if (k >= m_paths.size())
        return QVariant();
    // Infos are appended in workbook order, so those below the list's size have been read.
    const bool read = k < m_infos.size();
    if (role == Qt::DisplayRole) {
        const QString name = QFileInfo(m_paths.at(k)).fileName();
        if (index.column() == 1) {
            if (!read)
                return name + QStringLiteral(" - informace se načítají...");
            // A workbook read without error shows its name and description in a label over the
            // cell; text here would be painted beneath it.
            if (m_infos.at(k).status == 0)
                return QVariant();
            return (m_infos.at(k).status == -1 ? tr("Databázi %1 nelze otevřít!") : tr("Databáze %1 je poškozená!"))
                .arg(name);
        }
        if (index.column() == 2 && read)
            return m_infos.at(k).published;
        return QVariant();
    }
    // Red marks the error messages and gray the notice that the texts are still loading.
    if (role == Qt::ForegroundRole && index.column() == 1)
        return QColor(read ? Qt::red : Qt::gray);
    return QVariant();
}

// Keeps the resolved path for the next call; k must be a valid workbook index, as it is not
// checked.
QString AssocZTFilesModel::path(int k)
{
    if (m_resolved.at(k).isEmpty())
        m_resolved[k] = resolveDocumentsPath(m_paths.at(k));
    return m_resolved.at(k);
}

// Must be called once per workbook and in order, since the position in the list is the link to the
// row: the third call fills row 4.
void AssocZTFilesModel::addInfo(int status, const QString &published)
{
    m_infos.append(Info{status, published});
    const int row = 2 * (m_infos.size() - 1);
    emit dataChanged(index(row, 1), index(row, 2));
}

void AssocZTFilesModel::iconChanged(int k)
{
    // The last workbook stands in row 2n - 2, which would be negative for an empty list; hence the
    // test in the second branch.
    if (k >= 0)
        emit dataChanged(index(2 * k, 0), index(2 * k, 0));
    else if (!m_paths.isEmpty())
        emit dataChanged(index(0, 0), index(2 * m_paths.size() - 2, 0));
}

// The icons.

void AssocZTFilesSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The standard painting comes first so that the cell's background does not cover the icon.
    QStyledItemDelegate::paint(painter, option, index);
    if (index.row() % 2 != 0)
        return;
    const int k = index.row() / 2;
    // The list is shorter than the table while icons are loading, and a null entry stands for a
    // workbook without an icon.
    if (k >= icons.size() || icons.at(k).isNull())
        return;
    const QPixmap &icon = icons.at(k);
    const QRect cell = option.rect;
    painter->drawPixmap(cell.left() + (cell.width() - icon.width()) / 2,
                        cell.top() + (cell.height() - icon.height()) / 2, icon);
}

// The dialog.

AssocZTFiles::AssocZTFiles(const QStringList &paths, const QRect &screenArea, int anchorX, int anchorY,
                           QWidget *parent)
    : QDialog(parent), m_screenArea(screenArea), m_anchorX(anchorX), m_anchorY(anchorY), m_count(paths.size())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AssocZTFiles"));
    resize(700, 400);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setShowGrid(false);
    // The minimum size must go to 0, or the headers would not allow the 5 pixel separators or an
    // icon column without width.
    for (QHeaderView *header : {m_tableView->horizontalHeader(), m_tableView->verticalHeader()}) {
        header->setVisible(false);
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
    }
    m_layout->addWidget(m_tableView);
    setWindowTitle(tr("Pracovní sešity"));

    // Neither object gets a parent and the view does not take them over, so the destructor deletes
    // both.
    m_model = new AssocZTFilesModel(paths);
    m_delegate = new AssocZTFilesSID;
    m_tableView->setModel(m_model);
    if (m_count > 0) {
        m_tableView->setItemDelegateForColumn(0, m_delegate);
        // The current cell is put on the last separator, which is then hidden, so that no workbook
        // looks selected.
        m_tableView->setCurrentIndex(m_model->index(2 * m_count - 1, 0));
        m_tableView->setRowHidden(2 * m_count - 1, true);
    }
    // Finds on_tableView_clicked and on_tableView_doubleClicked by the name "tableView", which
    // therefore has to be set earlier.
    QMetaObject::connectSlotsByName(this);
    connect(m_tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AssocZTFiles::slot_vsbRangeChanged);
    QTimer::singleShot(50, this, &AssocZTFiles::slot_step);
}

AssocZTFiles::~AssocZTFiles()
{
    // The view is a child widget and is destroyed after this body, so it must let go of the model
    // first.
    m_tableView->setModel(nullptr);
    delete m_delegate;
    delete m_model;
}

void AssocZTFiles::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Size and place are worked out at the first show only, when the layout has given the viewport
    // its real height.
    if (!m_shown) {
        m_shown = true;
        int rowsHeight = 0;
        for (int k = 0; k < m_count; ++k) {
            m_tableView->setRowHeight(2 * k, 64);
            rowsHeight += 64;
            if (k + 1 < m_count) {
                m_tableView->setRowHeight(2 * k + 1, 5);
                rowsHeight += 5;
            }
        }
        // The height to spare, or the missing height when negative. Three workbooks need 3 * 64 +
        // 2 * 5 = 202 pixels, so a viewport of 400 has 198 too many.
        int extra = m_tableView->viewport()->height() - rowsHeight;
        const int frame = frameGeometry().height();
        // The room left above the dialog if it stood on the anchor at its present height.
        const int g = m_anchorY - m_screenArea.top() - frame;
        int top;
        // With the screen top at 0, the anchor at 900 and a frame of 430, g is 470. An extra of
        // 198 gives the top 668 and a frame of 232, which ends at 900. If more than g is missing,
        // the dialog grows by g only, fills the space from the screen top to the anchor, and the
        // table scrolls.
        if (extra + g < 0) {
            extra = -g;
            top = m_screenArea.top();
        } else {
            top = m_screenArea.top() + g + extra;
        }
        resize(width(), height() - extra);
        // QRect::right is the last pixel inside the area, hence the 1. A dialog that would stick
        // out on the right is moved left.
        const int left = qMin(m_anchorX, m_screenArea.right() + 1 - frameGeometry().width());
        move(left, top);
        int iconWidth = 0;
        // Icons may have been loaded before the first show; later ones widen the column in
        // slot_step.
        for (const QPixmap &icon : qAsConst(m_delegate->icons))
            iconWidth = qMax(iconWidth, icon.width());
        m_tableView->setColumnWidth(0, iconWidth);
        m_tableView->setColumnWidth(2, 160);
    }
    slot_vsbRangeChanged(0, m_tableView->verticalScrollBar()->maximum());
}

void AssocZTFiles::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Before the first show the outer columns do not have their widths yet.
    if (m_shown)
        slot_vsbRangeChanged(0, m_tableView->verticalScrollBar()->maximum());
}

void AssocZTFiles::slot_vsbRangeChanged(int, int max)
{
    // The middle column takes what the others leave. Of 700 pixels, an icon column of 128 and the
    // 160 for the publication text leave 412, or 395 beside a scroll bar of 17. A maximum of 0
    // means that there is nothing to scroll and no bar to allow for.
    int width = m_tableView->contentsRect().width() - m_tableView->columnWidth(0) - m_tableView->columnWidth(2);
    if (max != 0)
        width -= m_tableView->verticalScrollBar()->sizeHint().width();
    m_tableView->setColumnWidth(1, qMax(20, width));
}

void AssocZTFiles::on_tableView_clicked(const QModelIndex &index)
{
    // Separators are not a choice; row 6 stands for workbook 3.
    if (!index.isValid() || index.row() % 2 != 0)
        return;
    m_chosen = index.row() / 2;
    accept();
}

void AssocZTFiles::on_tableView_doubleClicked(const QModelIndex &index)
{
    on_tableView_clicked(index);
}

void AssocZTFiles::slot_step()
{
    const int texts = m_model->infoCount();
    const int icons = m_delegate->icons.size();
    // Equal counts load the next icon and a lead of the icons reads the matching texts, so two
    // workbooks go icon 0, texts 0, icon 1, texts 1.
    if (texts < icons) {
        TitleInfo info;
        const int status = readTitleInfo(info, m_model->path(texts));
        // A failed read is added as well: it shows the error message and keeps the count moving,
        // or the same workbook would be tried forever.
        m_model->addInfo(status, info.published);
        if (status == 0) {
            // The name is plain text and is escaped, because the label shows its content as HTML.
            auto *label = new MyLabel(QStringLiteral("<b>") + info.name.toHtmlEscaped() + QStringLiteral("</b><br/>")
                                      + titleDescriptionHtml(info.description));
            label->setWordWrap(true);
            // Tells slot_pressed which workbook the label belongs to.
            label->setProperty("r", texts);
            m_tableView->setIndexWidget(m_model->index(2 * texts, 1), label);
            connect(label, &MyLabel::signalMousePressEvent, this, &AssocZTFiles::slot_pressed);
        }
    } else if (icons < m_count) {
        QString iconName;
        QPixmap icon = loadTitleIcon(iconName, QFileInfo(m_model->path(icons)).absoluteDir());
        if (!icon.isNull())
            icon = icon.scaled(128, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A missing icon is appended as a null pixmap, so that the indexes still match the
        // workbooks.
        m_delegate->icons.append(icon);
        if (m_shown) {
            // A narrower icon needs just its own cell repainted. Otherwise the column takes the
            // icon's width, the middle column gives way, and the icons are repainted because their
            // centres have moved.
            if (icon.width() < m_tableView->columnWidth(0)) {
                m_model->iconChanged(icons);
            } else {
                m_tableView->setColumnWidth(0, icon.width());
                slot_vsbRangeChanged(0, m_tableView->verticalScrollBar()->maximum());
                m_model->iconChanged(-1);
            }
        }
    }
    // The timer is started again only after the work is done, so steps do not overlap and the user
    // can click between them.
    if (m_model->infoCount() < m_count || m_delegate->icons.size() < m_count)
        QTimer::singleShot(50, this, &AssocZTFiles::slot_step);
}

void AssocZTFiles::slot_pressed()
{
    // Works only when called by a label's signal, as sender is null in a direct call.
    m_chosen = sender()->property("r").toInt();
    accept();
}

} // namespace zt
