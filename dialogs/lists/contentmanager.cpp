#include "dialogs/lists/contentmanager.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/lists/contentmanageradd.h"
#include "dialogs/lists/contentmanagerpages.h"
#include "dialogs/lists/contentmanagerrow.h"
#include "document/database/sqlsavepoint.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

namespace zt {

ContentManager::ContentManager(QWidget *parent)
    : QDialog(parent), m_helpPage(QStringLiteral("pages/editmenu.html#contmng")), m_document(currentDocument())
{
    setObjectName(QStringLiteral("ContentManager"));
    resize(425, 455);
    setWindowTitle(tr("Obsah"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeWidget"));
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setColumnCount(2);
    m_tree->header()->setDefaultSectionSize(215);
    m_tree->setHeaderLabels({tr("Kapitola"), tr("Stránka")});
    layout->addWidget(m_tree);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_addButton = new QPushButton(tr("Přidat kapitolu"), this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    row->addWidget(m_addButton);
    m_deleteButton = new QPushButton(tr("Odstranit kapitolu"), this);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setEnabled(false);
    row->addWidget(m_deleteButton);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_keybButton = new QToolButton(this);
    m_keybButton->setObjectName(QStringLiteral("keybButton"));
    row->addWidget(m_keybButton);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(m_buttonBox);
    layout->addLayout(row);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setupDialogKeybButton(m_keybButton, false);

    m_rootItem = new QTreeWidgetItem(QStringList{tr("Dokument"), QString()});
    m_tree->insertTopLevelItem(0, m_rootItem);
    m_tree->setCurrentItem(m_rootItem);
    m_rootItem->setExpanded(true);

    m_addAction = new QAction(tr("Přidat kapitolu"), this);
    m_deleteAction = new QAction(tr("Odstranit kapitolu"), this);
    connect(m_addAction, &QAction::triggered, this, &ContentManager::slot_add);
    connect(m_addButton, &QPushButton::clicked, this, &ContentManager::slot_add);
    connect(m_deleteAction, &QAction::triggered, this, &ContentManager::slot_delete);
    connect(m_deleteButton, &QPushButton::clicked, this, &ContentManager::slot_delete);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &ContentManager::slot_contextMenu);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &ContentManager::slot_currentItemChanged);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &ContentManager::on_treeWidget_itemDoubleClicked);
    connect(this, &QDialog::accepted, this, &ContentManager::slot_ok);

    if (!m_document)
        return;
    const DocumentRecord record = m_document->document();
    m_labelOffset = record.startPage - 1;
    m_doublePages = record.dblPg;

    if (m_document->chapterCache().isEmpty()) {
        const int rootId = m_document->insertChapter(ChapterRecord(0, 0, QStringLiteral("root"), false, false));
        if (rootId != 1) {
            // Chapters saved under a root that is not 1 would hang from a
            // parent that does not exist: nothing is saved.
            QMessageBox box(QMessageBox::Information, tr("Chyba databáze"),
                            tr("Nebyl vytvořen kořen s ID=1, data se neuloží."), QMessageBox::Ok,
                            dialogParentWindow());
            execDialogOnStack(&box);
            m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        }
    } else if (!m_document->chapterCache().contains(1)) {
        m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    }

    m_pageIds = m_document->masterPageIdsByOrd();
    for (int id : qAsConst(m_pageIds)) {
        const int ord = m_document->pageOrd(id);
        if (m_doublePages) {
            m_pageLabels << QString::number(2 * ord + m_labelOffset - 1) << QString::number(2 * ord + m_labelOffset);
        } else {
            m_pageLabels << QString::number(ord + m_labelOffset);
        }
    }
    buildChapterTree(1, m_rootItem);
    attachRowWidgets(m_rootItem);
}

ContentManager::~ContentManager() = default;

void ContentManager::buildChapterTree(int parentId, QTreeWidgetItem *parentRow)
{
    const QHash<int, ChapterRecord> &chapters = m_document->chapterCache();
    // (key, right part, id) orders the rows with a start; the others follow.
    QMap<std::tuple<int, bool, int>, QTreeWidgetItem *> keyed;
    QList<QTreeWidgetItem *> unkeyed;
    const QList<int> children = m_document->childChapters(parentId);
    int position = 0;
    for (int id : children) {
        const auto chapter = chapters.constFind(id);
        if (chapter == chapters.constEnd() || id == parentId || id == 1)
            continue;
        auto *row = new QTreeWidgetItem(
            QStringList{(chapter->showInPanel ? QStringLiteral("1") : QStringLiteral("0")) + chapter->desc, QString()});
        parentRow->insertChild(position++, row);
        buildChapterTree(id, row);
        const int ord = chapter->pageId > 0 ? m_document->pageOrd(chapter->pageId) : -1;
        bool hasKey = false;
        int key = 0;
        if (ord >= 0) {
            int w = ord;
            if (m_doublePages)
                w = chapter->rightPart ? 2 * w : 2 * w - 1;
            key = w + m_labelOffset;
            row->setText(1, QString::number(key));
            hasKey = true;
        } else {
            key = row->text(1).toInt(&hasKey);
        }
        if (hasKey)
            keyed.insert(std::make_tuple(key, chapter->rightPart, id), row);
        else
            unkeyed.append(row);
    }
    parentRow->takeChildren();
    if (parentId != 1 && !keyed.isEmpty())
        parentRow->setText(1, QString::number(std::get<0>(keyed.firstKey())));
    for (QTreeWidgetItem *row : keyed)
        parentRow->addChild(row);
    for (QTreeWidgetItem *row : qAsConst(unkeyed))
        parentRow->addChild(row);
}

void ContentManager::attachRowWidgets(QTreeWidgetItem *row)
{
    for (int i = 0; i < row->childCount(); ++i) {
        QTreeWidgetItem *child = row->child(i);
        m_tree->setItemWidget(child, 0, new ContentManagerTW(child));
        attachRowWidgets(child);
    }
}

void ContentManager::slot_currentItemChanged()
{
    QTreeWidgetItem *current = m_tree->currentItem();
    m_deleteButton->setEnabled(current && current != m_rootItem);
}

void ContentManager::slot_contextMenu(const QPoint &position)
{
    QTreeWidgetItem *current = m_tree->currentItem();
    m_deleteAction->setEnabled(current && current != m_rootItem);
    QMenu menu;
    menu.addAction(m_addAction);
    menu.addAction(m_deleteAction);
    menu.exec(m_tree->viewport()->mapToGlobal(position));
}

void ContentManager::slot_add()
{
    QTreeWidgetItem *current = m_tree->currentItem();
    if (!current)
        current = m_rootItem;
    QString name;
    {
        ContentManagerAdd ask(this, &name);
        if (execDialogOnStack(&ask) != QDialog::Accepted)
            return;
    }
    if (name.isEmpty())
        return;
    const QString page = current->childCount() == 0 ? current->text(1) : QString();
    auto *row = new QTreeWidgetItem(QStringList{QStringLiteral("1") + name, page});
    current->addChild(row);
    current->setExpanded(true);
    m_tree->setItemWidget(row, 0, new ContentManagerTW(row));
}

void ContentManager::slot_delete()
{
    QTreeWidgetItem *current = m_tree->currentItem();
    if (!current || current == m_rootItem)
        return;
    if (current->childCount() > 0) {
        QMessageBox box(QMessageBox::Warning, tr("Hromadné mazání"),
                        tr("Kapitola má podkapitoly.\nOpravdu ji chcete odstranit?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::NoButton);
        if (execDialogOnStack(&box) != QMessageBox::Yes)
            return;
    }
    delete current;
}

int ContentManager::labelIndex(const QTreeWidgetItem *row) const
{
    return m_pageLabels.indexOf(row->text(1));
}

int ContentManager::firstChildLabelIndex(const QTreeWidgetItem *row, int limit) const
{
    int best = m_pageLabels.size();
    for (int i = 0; i < row->childCount(); ++i) {
        const int index = labelIndex(row->child(i));
        if (index > limit && index < best)
            best = index;
    }
    return best;
}

int ContentManager::nextSiblingLabelIndex(const QTreeWidgetItem *ancestor) const
{
    const int a = labelIndex(ancestor);
    if (a >= 1 && ancestor->parent())
        return firstChildLabelIndex(ancestor->parent(), a);
    return m_pageLabels.size();
}

// From the last start of the row's ancestors up to the start of its first
// sub-chapter (that one included) or of the next chapter after an ancestor.
QStringList ContentManager::allowedLabels(QTreeWidgetItem *row) const
{
    int upper = firstChildLabelIndex(row, -1);
    if (upper < m_pageLabels.size())
        ++upper;
    int lower = 0;
    for (QTreeWidgetItem *ancestor = row->parent(); ancestor && ancestor != m_rootItem;
         ancestor = ancestor->parent()) {
        lower = qMax(lower, labelIndex(ancestor));
        upper = qMin(upper, nextSiblingLabelIndex(ancestor));
    }
    QStringList allowed;
    for (int i = lower; i < upper; ++i)
        allowed << m_pageLabels.at(i);
    return allowed;
}

void ContentManager::on_treeWidget_itemDoubleClicked(QTreeWidgetItem *row, int column)
{
    if (!row || row == m_rootItem || column != 1)
        return;
    const QStringList allowed = allowedLabels(row);
    ContentManagerPages picker(allowed, row->text(1), this);
    if (execDialogOnStack(&picker) != QDialog::Accepted)
        return;
    const int chosen = picker.selectedRow();
    row->setText(1, chosen >= 1 && chosen <= allowed.size() ? allowed.at(chosen - 1) : QString());
}

bool ContentManager::deleteChapterSubtree(int chapterId)
{
    for (int child : m_document->childChapters(chapterId))
        if (child != chapterId && child != 1 && !deleteChapterSubtree(child))
            return false;
    return chapterId == 1 || m_document->deleteChapter(chapterId);
}

bool ContentManager::saveChapterTree(int parentId, QTreeWidgetItem *parentRow)
{
    for (int i = 0; i < parentRow->childCount(); ++i) {
        QTreeWidgetItem *row = parentRow->child(i);
        const int index = labelIndex(row);
        int pageId = 0;
        bool rightPart = false;
        if (index >= 0) {
            pageId = m_pageIds.value(m_doublePages ? index / 2 : index, 0);
            rightPart = m_doublePages && index % 2 == 1;
        }
        const auto *widget = qobject_cast<ContentManagerTW *>(m_tree->itemWidget(row, 0));
        const bool shown = widget ? widget->shownInPanel() : !row->text(0).startsWith(QLatin1Char('0'));
        const QString name = widget ? widget->name() : row->text(0).mid(1);
        const int id = m_document->insertChapter(ChapterRecord(parentId, pageId, name, shown, rightPart));
        if (id < 0 || !saveChapterTree(id, row))
            return false;
    }
    return true;
}

// Every chapter below the root is written anew, parents before children, in
// the order shown; the first statement that fails undoes the whole rewrite.
void ContentManager::slot_ok()
{
    if (!m_document || m_document != currentDocument() || !m_document->chapterCache().contains(1))
        return;
    SqlSavepoint savepoint(m_document->connection(), "content_manager");
    bool ok = savepoint.isOpen() && deleteChapterSubtree(1) && saveChapterTree(1, m_rootItem);
    if (ok)
        ok = savepoint.release();
    else
        savepoint.rollback();
    if (!ok) {
        m_document->loadChapters();
        modalInformation(dialogParentWindow(), tr("Chyba"),
                         tr("Obsah se nepodařilo uložit, kapitoly zůstávají, jak byly."));
    }
}

bool ContentManager::event(QEvent *event)
{
    m_helpPage.handleEvent(event);
    return QDialog::event(event);
}

} // namespace zt
