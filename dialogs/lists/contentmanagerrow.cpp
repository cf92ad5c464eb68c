#include "dialogs/lists/contentmanagerrow.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTreeWidget>

namespace zt {

ContentManagerTW::ContentManagerTW(QTreeWidgetItem *row) : QTableWidget(1, 2), m_row(row), m_check(new QCheckBox)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    const QString text = row->text(0);
    // Named after its chapter, so that a test finds the row on the screen.
    setObjectName(QStringLiteral("chapterRow:") + text.mid(1));
    m_check->setChecked(!text.startsWith(QLatin1Char('0')));
    setCellWidget(0, 0, m_check);
    setItem(0, 1, new QTableWidgetItem(text.mid(1)));
    const QSize hint = m_check->sizeHint();
    setRowHeight(0, hint.height());
    setFixedHeight(hint.height());
    setColumnWidth(0, hint.width());
}

ContentManagerTW::~ContentManagerTW() = default;

bool ContentManagerTW::shownInPanel() const
{
    return m_check->isChecked();
}

QString ContentManagerTW::name() const
{
    const QTableWidgetItem *cell = item(0, 1);
    return cell ? cell->text() : QString();
}

void ContentManagerTW::mousePressEvent(QMouseEvent *event)
{
    if (QTreeWidget *tree = m_row->treeWidget())
        tree->setCurrentItem(m_row);
    QTableWidget::mousePressEvent(event);
}

void ContentManagerTW::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    setColumnWidth(1, event->size().width() - columnWidth(0));
}

} // namespace zt
