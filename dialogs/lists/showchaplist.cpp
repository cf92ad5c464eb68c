/*
 * Builds and runs the chapter table. Showing the panel after a hide clears the filter and calls
 * refresh(), which fills m_rows, drops the rows that don't match, and puts a label and a button on
 * each remaining row. The model reads that same m_rows through a pointer and itself supplies only
 * the printed page number, so list, model and cell widgets must change together, in that order.
 * adjustColumns() then shares out the width, and runs again on later resizes and when the vertical
 * scroll range changes. A click on a name or on a button ends in showchaplistGoto() and closes the
 * panel.
 */
#include "dialogs/lists/showchaplist.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/widgets/qskineticscroller.h"
#include "config/prefs.h"
#include "dialogs/exercises/exercisehost.h"
#include "dialogs/lists/listpanelwindow.h"
#include "dialogs/lists/listprobe.h"
#include "dialogs/lists/showexclistnamelabel.h"
#include "document/scrivofile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

namespace zt {

namespace {

// False when there is no exercise host or when the host can't show the page; both callers ignore
// the result and close the list anyway.
bool showchaplistGoto(int pageId)
{
    ExerciseHost *host = exerciseHost();
    return host && host->gotoPageById(pageId);
}

// A stored size of zero or less counts as 64, so the sizes derived from it never collapse to
// nothing.
int showchaplistToolsSize()
{
    return prefs().tabletToolsSize > 0 ? prefs().tabletToolsSize : 64;
}

} // namespace

// The double nearest 1.6 lies slightly above it, so in extended precision a quotient that should
// be whole falls just short and truncates one lower.
int tabletFilterHeight(int toolsSize)
{
    return static_cast<int>(static_cast<long double>(toolsSize) / static_cast<long double>(1.6));
}

// The double nearest 0.7 lies slightly below it, with the same effect on whole products; others
// simply lose their fraction, as 128 gives 89.6 and so 89.
int tabletRowHeight(int toolsSize)
{
    return static_cast<int>(static_cast<long double>(toolsSize) * static_cast<long double>(0.7));
}

// The model

ShowChapListModel::ShowChapListModel(const QList<ChapterListEntry> *rows, const QFont &font)
    : m_rows(rows), m_font(font)
{
}

// Counts the panel's own list live, so any change to m_rows must be followed by refreshLayout()
// before the view relies on the model again.
int ShowChapListModel::rowCount(const QModelIndex &) const
{
    return m_rows->size();
}

int ShowChapListModel::columnCount(const QModelIndex &) const
{
    return 3;
}

// Alignment and font are answered for all three columns, but text only for column 1, because
// refresh() covers columns 0 and 2 with widgets. The number is worked out from the document at
// each call, and stays blank if there is no document, the chapter is not in the cache or its page
// has no position.
QVariant ShowChapListModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || index.model() != this || index.row() >= m_rows->size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::FontRole)
        return m_font;
    if (role != Qt::DisplayRole || index.column() != 1)
        return QVariant();
    const ScrivoFile *document = currentDocument();
    if (!document)
        return QVariant();
    const auto chapter = document->chapterCache().constFind(m_rows->at(index.row()).chapterId);
    if (chapter == document->chapterCache().constEnd())
        return QVariant();
    const int ord = document->pageOrd(chapter->pageId);
    if (ord < 0)
        return QVariant();
    return QString::number(document->pageNumber(ord, chapter->rightPart));
}

QVariant ShowChapListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return tr("Název");
    if (section == 1)
        return tr("Strana");
    return QVariant();
}

// For a row out of range the result is -1 and *depth is left as it was, so the caller must check
// the result before using the depth.
int ShowChapListModel::chapterOfRow(int *depth, int row) const
{
    if (row < 0 || row >= m_rows->size())
        return -1;
    *depth = m_rows->at(row).depth;
    return m_rows->at(row).chapterId;
}

// The row button

ShowChapListButton::ShowChapListButton(ShowChapList *list, int pageId)
    : QPushButton(tr("Zobrazit")), m_list(list), m_pageId(pageId)
{
}

void ShowChapListButton::ccc()
{
    showchaplistGoto(m_pageId);
    m_list->close();
}

// The panel

ShowChapList::ShowChapList(QWidget *parent)
    : QDialog(parent),
      m_helpPage(QStringLiteral("pages/mainpanel.html#chaplist")),
      m_tablet(prefs().flag(PrefTabletOpt)),
      m_scroller(new QsKineticScroller(Qt::Vertical))
{
    setObjectName(QStringLiteral("ShowChapList"));
    resize(592, 443);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(tr("Kapitoly"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_label = new QLabel(tr("Kapitoly"), this);
    m_label->setObjectName(QStringLiteral("label"));
    QFont labelFont = m_label->font();
    labelFont.setPointSize(16);
    labelFont.setBold(true);
    m_label->setFont(labelFont);
    layout->addWidget(m_label);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_nameFilter = new QLineEdit(this);
    m_nameFilter->setObjectName(QStringLiteral("nameFilter"));
    row->addWidget(m_nameFilter);
    m_applyFilter = new QPushButton(tr("Hledat"), this);
    m_applyFilter->setObjectName(QStringLiteral("applyFilter"));
    QFont bold = m_applyFilter->font();
    bold.setBold(true);
    m_applyFilter->setFont(bold);
    row->addWidget(m_applyFilter);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // Rows and columns start with no size: a row gets its height in refresh() and a column its
    // width in adjustColumns(). The minimum has to be 0 too, or it would hold small sections open.
    for (QHeaderView *header : {m_tableView->horizontalHeader(), m_tableView->verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
    }
    m_tableView->verticalHeader()->hide();
    layout->addWidget(m_tableView);

    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_rowFont = m_tableView->font();
    applySansSerifFallback(m_rowFont);
    m_model = new ShowChapListModel(&m_rows, m_rowFont);
    m_tableView->setModel(m_model);
    OpenListPanels.append(this);
    // The range changes when the vertical scroll bar comes or goes, which alters the width left
    // for the names.
    connect(m_tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowChapList::vsbRangeChanged);
    m_tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_scroller->attachTo(m_tableView);
    connect(m_applyFilter, &QPushButton::clicked, this, &ShowChapList::refresh);
    connect(m_tableView, &QTableView::clicked, this, &ShowChapList::on_tableView_clicked);
    connect(m_tableView, &QTableView::doubleClicked, this, &ShowChapList::on_tableView_doubleClicked);
}

// The table is a child widget and outlives this body, so it must let go of the model before the
// model is deleted. Leaving OpenListPanels keeps that list from holding a dead pointer.
ShowChapList::~ShowChapList()
{
    OpenListPanels.removeAll(this);
    m_tableView->setModel(nullptr);
    delete m_model;
    delete m_scroller;
}

void ShowChapList::refresh()
{
    m_rows.clear();
    const QString filter = removeDiacritics(m_nameFilter->text());
    const ScrivoFile *document = currentDocument();
    appendChapterSubtree(m_rows, document, 1, 0);
    // Runs from the end so that a removal doesn't shift rows still to be checked. An empty filter
    // is contained in every title and keeps them all; a matching chapter stays, with its depth,
    // even if its parent is dropped.
    for (int i = m_rows.size() - 1; i >= 0; --i)
        if (!removeDiacritics(document->chapterDesc(m_rows.at(i).chapterId)).contains(filter, Qt::CaseInsensitive))
            m_rows.removeAt(i);
    m_model->refreshLayout();
    // m_tablet is the preference as read when the panel was built. With tool sizes of 128 and
    // more, adjustColumns() replaces this height in tablet mode.
    const int rowHeight = m_tablet ? 38 : 22;
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        auto *label = new ShowExcListNameLabel;
        label->setFont(m_rowFont);
        label->setTextFormat(Qt::RichText);
        // Lets the mouse through to the table, which otherwise would not report clicks on the name
        // column.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setContentsMargins(3, 0, 0, 0);
        m_tableView->setIndexWidget(m_model->index(i, 0), label);
        m_model->showRowChapter(label, i);
        const int pageId = document ? document->chapterStartPage(m_rows.at(i).chapterId) : -1;
        auto *button = new ShowChapListButton(this, pageId);
        m_tableView->setIndexWidget(m_model->index(i, 2), button);
        if (prefs().flag(PrefTabletOpt))
            button->setStyleSheet(QStringLiteral("font-size:%1px").arg(showchaplistToolsSize() / 2));
        // A chapter without a start page keeps its row, but its button is disabled and left
        // unconnected.
        if (pageId == -1)
            button->setEnabled(false);
        else
            connect(button, &QPushButton::clicked, button, &ShowChapListButton::ccc);
        m_tableView->setRowHeight(i, rowHeight);
    }
    adjustColumns();
}

void ShowChapList::adjustColumns()
{
    const int toolsSize = showchaplistToolsSize();
    // With the tablet preference on, a tool size of 64 gives 96 pixels; otherwise both side
    // columns take 70.
    const int side = prefs().flag(PrefTabletOpt) ? static_cast<int>(toolsSize * 1.5) : 70;
    m_tableView->setColumnWidth(1, side);
    m_tableView->setColumnWidth(2, side);
    if (m_tablet) {
        bool anyShown = false;
        for (int i = 0; i < m_rows.size() && !anyShown; ++i)
            anyShown = !m_tableView->isRowHidden(i);
        if (anyShown)
            m_tableView->resizeColumnToContents(2);
        if (toolsSize >= 128) {
            // Odd heights are raised to the next even one: a tool size of 128 gives 89, then 90.
            int height = tabletRowHeight(toolsSize);
            if (height % 2)
                ++height;
            for (int i = 0; i < m_rows.size(); ++i)
                m_tableView->setRowHeight(i, height);
        }
    }
    QScrollBar *bar = m_tableView->verticalScrollBar();
    int width = m_tableView->contentsRect().width();
    // A maximum of 0 means that all rows fit, so no width is set aside for the bar.
    if (bar->maximum() != 0)
        width -= bar->sizeHint().width();
    width -= m_tableView->columnWidth(1) + m_tableView->columnWidth(2);
    // The name column takes what is left, but at least 20 pixels. With 500 inside the frame, a bar
    // of 17 and side columns of 70, it gets 500 - 17 - 140 = 343.
    m_tableView->setColumnWidth(0, qMax(20, width));
}

// A hidden panel reports just its first line. The page field goes through the model, so it is
// blank wherever the table shows no number.
QString ShowChapList::probeText() const
{
    QString text = QStringLiteral("chapList=%1\n").arg(isVisible() ? 1 : 0);
    if (!isVisible())
        return text;
    text += QStringLiteral("chapListFilter=") + listProbeWidget(m_nameFilter) + QLatin1Char('\n');
    text += QStringLiteral("chapListSearch=") + listProbeWidget(m_applyFilter) + QLatin1Char('\n');
    const ScrivoFile *document = currentDocument();
    for (int i = 0; i < m_rows.size(); ++i) {
        const QModelIndex page = m_model->index(i, 1);
        text += QStringLiteral("chapListRow%1=").arg(i) +
                QStringList{document ? plainTextOf(document->chapterDesc(m_rows.at(i).chapterId)) : QString(),
                            QString::number(m_rows.at(i).depth), page.data().toString(),
                            listProbeRect(m_tableView->viewport(), m_tableView->visualRect(m_model->index(i, 0))),
                            listProbeWidget(m_tableView->indexWidget(m_model->index(i, 2)))}
                    .join(QLatin1Char('|')) +
                QLatin1Char('\n');
    }
    text += QStringLiteral("chapListRows=%1\n").arg(m_rows.size());
    return text;
}

void ShowChapList::vsbRangeChanged(int, int)
{
    adjustColumns();
}

void ShowChapList::on_tableView_clicked(const QModelIndex &index)
{
    // Only the name column acts here: the page number does nothing when clicked, and column 2 has
    // its own buttons.
    if (index.column() != 0 || index.row() < 0 || index.row() >= m_rows.size())
        return;
    const ScrivoFile *document = currentDocument();
    if (document)
        showchaplistGoto(document->chapterStartPage(m_rows.at(index.row()).chapterId));
    close();
}

// Deliberately empty in effect: the first click of a double click has already gone through
// on_tableView_clicked().
void ShowChapList::on_tableView_doubleClicked(const QModelIndex &)
{
}

void ShowChapList::hideEvent(QHideEvent *event)
{
    // Tells the next showEvent() that it is a real reopening, which starts with an empty filter
    // and fresh rows.
    m_hiddenSinceShow = true;
    QDialog::hideEvent(event);
}

// A modal window takes the stay-on-top hint off every window and puts it back,
// showing each again: a list that was never hidden keeps its filter and rows.
void ShowChapList::showEvent(QShowEvent *event)
{
    if (!m_hiddenSinceShow) {
        QDialog::showEvent(event);
        return;
    }
    m_hiddenSinceShow = false;
    closeOtherListPanels(this);
    QDialog::showEvent(event);
    // Has to come before refresh(), which reads the filter text; otherwise the reopened list would
    // still be narrowed by the last search.
    m_nameFilter->clear();
    if (prefs().flag(PrefTabletOpt)) {
        const int s = showchaplistToolsSize();
        QFont font;
        // The divisor grows at 128 to hold large text back: 64 gives 12 points, 128 gives 18.
        font.setPointSize(s < 128 ? s / 5 : s / 7);
        m_nameFilter->setFont(font);
        m_nameFilter->setFixedHeight(tabletFilterHeight(s));
        m_applyFilter->setStyleSheet(QStringLiteral("font-size: %1px").arg(s / 2));
    }
    refresh();
}

// The first resize makes the frame as tall as the screen's free area.
void ShowChapList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!m_firstResize) {
        adjustColumns();
        return;
    }
    // Cleared before the call below, so that a resize event caused by the fitting goes to
    // adjustColumns() instead of fitting again.
    m_firstResize = false;
    fitListPanelToScreenHeight(this, m_tableView);
}

// Both helpers see the event first, but neither can hold it back: QDialog handles it in every
// case.
bool ShowChapList::event(QEvent *event)
{
    m_helpPage.handleEvent(event);
    keepListPanelTopOnScreen(this, event);
    return QDialog::event(event);
}

} // namespace zt
