/*
 * Shows the document's item groups ten at a time and passes edits and button clicks on to the
 * document and to the matching groups on the page. m_rows runs parallel to the table rows:
 * refreshData fills it, filterData counts the passing groups and fixes the page range, and
 * showPage builds and reveals one page. Code that fills or sorts cells first disconnects the edit
 * signal, then restores the state it found. At most one group is marked at a time, and the mark is
 * taken back when the dialog finishes or is destroyed.
 */
#include "dialogs/lists/showgrouplist.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "config/userdisplayname.h"
#include "config/userpreffunctions.h"
#include "dialogs/exercises/exercisehost.h"
#include "dialogs/lists/itemhighlight.h"
#include "dialogs/lists/listprobe.h"
#include "dialogs/lists/listshost.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsitemextension.h"
#include "scene/items/itemgroup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zt {

namespace {

const int showgrouplistRowsPerPage = 10;

// Numbers compare as numbers, texts in Czech order.
class ShowGroupListItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem &other) const override
    {
        const QVariant a = data(Qt::EditRole);
        const QVariant b = other.data(Qt::EditRole);
        if (a.type() == QVariant::Int && b.type() == QVariant::Int)
            return a.toInt() < b.toInt();
        return czechCompare(a.toString(), b.toString()) < 0;
    }
};

QTableWidgetItem *showgrouplistNumber(int value, bool editable)
{
    auto *item = new ShowGroupListItem;
    // The value is stored as an int, not as text, which keeps operator< on its numeric branch: 9
    // sorts before 10, while as text 10 would come first.
    item->setData(Qt::EditRole, value);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QTableWidgetItem *showgrouplistText(const QString &text, bool editable)
{
    auto *item = new ShowGroupListItem;
    item->setData(Qt::EditRole, text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

FreeHandScene *showgrouplistScene()
{
    ExerciseHost *host = exerciseHost();
    return host ? host->pageScene() : nullptr;
}

QString showgrouplistAuthorName(const QString &login)
{
    if (login.isEmpty() || login == QLatin1String("Anonymous"))
        return QStringLiteral("Anonymous");
    return userDisplayName(CurrentLogin{login, QString(), QString()});
}

int showgrouplistToolsSize()
{
    return prefs().tabletToolsSize > 0 ? prefs().tabletToolsSize : 64;
}

} // namespace

ShowGroupListWidget::~ShowGroupListWidget() = default;

ShowGroupListChBox::ShowGroupListChBox(ShowGroupList *list, int row, int column)
    : ShowGroupListWidget(list, row, column)
{
    // clicked comes from the user alone, so the setChecked call in buildRow does not reach the
    // document as a change of visibility.
    connect(this, &QCheckBox::clicked, this, &ShowGroupListChBox::ccc);
}

void ShowGroupListChBox::ccc(bool checked)
{
    m_list->visibilityBoxClicked(m_row, m_column, checked);
}

ShowGroupListButton::ShowGroupListButton(const QString &text, ShowGroupList *list, int row, int column)
    : QPushButton(text), ShowGroupListWidget(list, row, column)
{
    connect(this, &QPushButton::clicked, this, &ShowGroupListButton::ccc);
}

void ShowGroupListButton::ccc()
{
    // Passes on the stored row number, which is right only because sortByColumn renumbers the
    // widgets after every sort.
    m_list->rowButtonClicked(m_row, m_column);
}

ShowGroupList::ShowGroupList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShowGroupList"));
    resize(930, 435);
    setWindowTitle(tr("Správce skupin objektů"));
    auto *layout = new QVBoxLayout(this);
    auto *pager = new QHBoxLayout;
    pager->setObjectName(QStringLiteral("horizontalLayout"));
    pager->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pageLabel = new QLabel(tr("Stránka: "), this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setFixedSize(120, 29);
    pager->addWidget(m_pageLabel);
    for (const auto &button : {std::make_pair("firstPage", "<<"), std::make_pair("prevPage", "<"),
                               std::make_pair("nextPage", ">"), std::make_pair("lastPage", ">>")}) {
        auto *pageButton = new QPushButton(QString::fromLatin1(button.second), this);
        // The object names are what connectSlotsByName matches: firstPage binds to
        // on_firstPage_clicked, and so on. Renaming a button or its slot breaks the connection
        // without a compile error.
        pageButton->setObjectName(QLatin1String(button.first));
        pageButton->setFixedSize(31, 29);
        pager->addWidget(pageButton);
    }
    layout->addLayout(pager);
    auto *header = new QHBoxLayout;
    header->setObjectName(QStringLiteral("headerLayout"));
    layout->addLayout(header);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("contentTable"));
    m_table->horizontalHeader()->setDefaultSectionSize(90);
    layout->addWidget(m_table);

    QFont listFont = m_table->font();
    applySansSerifFallback(listFont);
    m_authorFilter = new QComboBox(this);
    m_authorFilter->setObjectName(QStringLiteral("authorFilter"));
    m_authorFilter->setFont(listFont);
    // This object is created without a parent, so the destructor deletes it, while its two combo
    // boxes go into the header layout below.
    m_chaptersFilter = new ShowListChaptersFilter(listFont);

    m_table->setColumnCount(10);
    m_table->verticalHeader()->hide();
    m_table->setHorizontalHeaderLabels({tr("Zobrazit"), tr("gID"), tr("Název"), tr("Vrstva"), tr("Vytvořil"),
                                        QString(), QString(), QString(), QString(), QString()});

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_searchButton = new QPushButton(tr("Hledat"), this);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    header->addWidget(new QLabel(tr("Jméno:"), this));
    header->addWidget(m_nameEdit);
    header->addWidget(new QLabel(tr("Vytvořil:"), this));
    header->addWidget(m_authorFilter);
    header->addWidget(new QLabel(tr("Stránka:"), this));
    header->addWidget(m_chaptersFilter->pageCombo);
    header->addWidget(new QLabel(tr("Kapitola:"), this));
    header->addWidget(m_chaptersFilter->chaptersCombo);
    header->addWidget(m_searchButton);

    // Must come after the pager buttons are created and named, because it searches the existing
    // children.
    QMetaObject::connectSlotsByName(this);
    // The first fill runs before connectEdits, so the cells it creates are not taken for user
    // edits.
    refreshData();
    connect(m_searchButton, &QPushButton::clicked, this, &ShowGroupList::filterData);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, &ShowGroupList::sortDataAscending);
    // The first click of a double click already sorts ascending; the double click signal then
    // sorts the same column descending.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &ShowGroupList::sortDataDescending);
    connectEdits();
    connect(this, &QDialog::finished, this, &ShowGroupList::cancelCurrentHighlight);
}

ShowGroupList::~ShowGroupList()
{
    // Covers a dialog destroyed without finishing. After a normal close the mark is already gone
    // and the call returns at once.
    cancelCurrentHighlight();
    delete m_chaptersFilter;
}

QPushButton *ShowGroupList::pageButton(const char *name) const
{
    return findChild<QPushButton *>(QLatin1String(name));
}

int ShowGroupList::rowGroupId(int row) const
{
    const QTableWidgetItem *id = m_table->item(row, 1);
    // A built row answers from its id cell, an unbuilt one from m_rows, and a row outside both
    // gives -1.
    return id ? id->data(Qt::EditRole).toInt() : (row >= 0 && row < m_rows.size() ? m_rows.at(row).groupId : -1);
}

QString ShowGroupList::probeText() const
{
    QString text = QStringLiteral("groupList=%1\n").arg(isVisible() ? 1 : 0);
    if (!isVisible())
        return text;
    int n = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // Rows of other pages are hidden and unbuilt rows have no name item, so n numbers just the
        // rows on show, from 0. Each line holds the group id, the name, the name cell's rectangle,
        // the lock button's description and its text, parted by bars.
        if (m_table->isRowHidden(row) || !m_table->item(row, 2))
            continue;
        const QWidget *lock = m_table->cellWidget(row, 7);
        text += QStringLiteral("groupListRow%1=").arg(n++) +
                QStringList{QString::number(rowGroupId(row)), m_table->item(row, 2)->text(),
                            listProbeRect(m_table->viewport(), m_table->visualItemRect(m_table->item(row, 2))),
                            listProbeWidget(lock), lock ? static_cast<const QPushButton *>(lock)->text() : QString()}
                    .join(QLatin1Char('|')) +
                QLatin1Char('\n');
    }
    text += QStringLiteral("groupListRows=%1\n").arg(n);
    return text;
}

void ShowGroupList::connectEdits()
{
    // The flag prevents a second connection, which would run itemChanged twice for each edit. It
    // also lets callers remember whether edits were connected and put back just that state.
    if (m_editsConnected)
        return;
    connect(m_table, &QTableWidget::cellChanged, this, &ShowGroupList::itemChanged);
    m_editsConnected = true;
}

void ShowGroupList::disconnectEdits()
{
    if (!m_editsConnected)
        return;
    disconnect(m_table, &QTableWidget::cellChanged, this, &ShowGroupList::itemChanged);
    m_editsConnected = false;
}

void ShowGroupList::refreshData()
{
    const QList<int> ids = ScrivoFile::itemGroupIds();
    // Starts again on the first page; filterData lowers this to -1 if no group passes. The filter
    // combos are refilled before that call because it reads their selection.
    m_currentPage = 0;
    fillAuthorFilter();
    m_chaptersFilter->fillChapterCombo();
    m_chaptersFilter->refillPageCombo();
    const bool wasConnected = m_editsConnected;
    disconnectEdits();
    m_table->clearContents();
    m_table->setRowCount(ids.size());
    m_rows.clear();
    for (int id : ids)
        m_rows.append({id, false});
    if (wasConnected)
        connectEdits();
    filterData();
}

void ShowGroupList::fillAuthorFilter()
{
    m_authorFilter->clear();
    // The blank entry at index 0 stands for no filter, which is why groupPassesFilter tests for an
    // index above 0. The current user follows, and is left out of the loop below so as not to
    // appear twice.
    m_authorFilter->addItem(QIcon(), QString(), QString());
    const QString login = currentUser().login;
    if (!login.isEmpty())
        m_authorFilter->addItem(QIcon(), userDisplayName(CurrentLogin{login, QString(), QString()}), login);
    m_authorFilter->addItem(QIcon(), QStringLiteral("Anonymous"), QStringLiteral("Anonymous"));
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const QMultiMap<QString, QString> layers = document->userLayers();
    for (const QString &author : layers.uniqueKeys())
        if (author != login)
            m_authorFilter->addItem(QIcon(), userDisplayName(CurrentLogin{author, QString(), QString()}), author);
}

bool ShowGroupList::groupPassesFilter(int groupId) const
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    const QString name = m_nameEdit->text();
    if (!name.isEmpty() && !ScrivoFile::groupName(groupId).contains(name, Qt::CaseInsensitive))
        return false;
    if (m_authorFilter->currentIndex() > 0) {
        QString author = ScrivoFile::groupCreatedBy(groupId);
        // A group without a recorded creator counts as Anonymous, so that filter entry finds it.
        if (author.isEmpty())
            author = QStringLiteral("Anonymous");
        if (author.compare(m_authorFilter->currentData().toString(), Qt::CaseInsensitive) != 0)
            return false;
    }
    const bool byPage = m_chaptersFilter->pageCombo->currentIndex() > 0;
    const bool byChapter = m_chaptersFilter->chaptersCombo->currentIndex() > 0;
    if (!byPage && !byChapter)
        return true;
    // Page and chapter are judged by the group's first item alone. A group without items has no
    // page, so it passes only when both of these filters are off.
    const QList<int> items = ScrivoFile::itemIdsOfGroup(groupId);
    if (items.isEmpty())
        return false;
    const FileItem first = ScrivoFile::selectItemsById(items.first());
    if (byPage && first.pgId != m_chaptersFilter->currentPageId())
        return false;
    if (byChapter) {
        int startOrd = -1, endOrd = -1;
        bool startRight = false, endRight = false;
        // Fills the four range variables, which the membership test below takes together; the
        // document serves both calls.
        m_chaptersFilter->chapterPageRange(startOrd, startRight, endOrd, endRight, document);
        if (!first.isInPageRange(startOrd, startRight, endOrd, endRight, *document))
            return false;
    }
    return true;
}

void ShowGroupList::filterData()
{
    int passing = 0;
    for (const Row &row : qAsConst(m_rows))
        if (groupPassesFilter(row.groupId))
            ++passing;
    // Rounds up and counts from 0: 23 passing groups give 32 / 10 - 1 = 2, so pages 0 to 2. With
    // none, 9 / 10 - 1 gives -1, which marks an empty list.
    m_lastPage = (passing + showgrouplistRowsPerPage - 1) / showgrouplistRowsPerPage - 1;
    if (m_currentPage > m_lastPage)
        m_currentPage = m_lastPage;
    // Brings the page back from -1 once groups pass again after an empty result.
    if (m_currentPage < 0 && m_lastPage >= 0)
        m_currentPage = 0;
    showPage(m_currentPage);
}

void ShowGroupList::showPage(int page)
{
    m_currentPage = page;
    m_pageLabel->setText(tr("Stránka: %1/%2").arg(page + 1).arg(m_lastPage + 1));
    // Hides everything first, so rows of the former page or filter cannot remain; the second loop
    // below reveals the rows of this page.
    for (int row = 0; row < m_table->rowCount(); ++row)
        m_table->setRowHidden(row, true);
    int row = 0;
    int passed = 0;
    // Skips the passing groups of earlier pages: page 2 passes over 20 of them, however many
    // failing rows lie between. On page -1 the bound is negative, nothing is skipped, and the
    // label reads 0/0.
    while (row < m_rows.size() && passed < showgrouplistRowsPerPage * page) {
        if (groupPassesFilter(m_rows.at(row).groupId))
            ++passed;
        ++row;
    }
    const bool wasConnected = m_editsConnected;
    disconnectEdits();
    int shown = 0;
    for (; row < m_rows.size() && shown < showgrouplistRowsPerPage; ++row) {
        if (!groupPassesFilter(m_rows.at(row).groupId))
            continue;
        // Cells and widgets are made on first display and then kept, so paging through a long list
        // costs one build per row.
        if (!m_rows.at(row).built)
            buildRow(m_rows.at(row).groupId, row);
        m_table->setRowHidden(row, false);
        ++shown;
    }
    if (wasConnected)
        connectEdits();
}

// Callers must have edits disconnected, since setItem would otherwise fire cellChanged and write
// the values straight back. The name and layer cells are the editable ones, matching the two
// columns itemChanged accepts.
void ShowGroupList::buildRow(int groupId, int row)
{
    const bool tablet = prefs().flag(PrefTabletOpt);
    auto *box = new ShowGroupListChBox(this, row, 0);
    box->setChecked(ScrivoFile::groupVisible(groupId));
    m_table->setCellWidget(row, 0, box);
    m_table->setItem(row, 1, showgrouplistNumber(groupId, false));
    m_table->setItem(row, 2, showgrouplistText(ScrivoFile::groupName(groupId), true));
    m_table->setItem(row, 3, showgrouplistNumber(ScrivoFile::groupLayer(groupId), true));
    m_table->setItem(row, 4, showgrouplistText(showgrouplistAuthorName(ScrivoFile::groupCreatedBy(groupId)), false));
    // The lock and activation captions name what a click will do, not the present state: a locked
    // group offers unlocking. rowButtonClicked keeps them so after each change.
    const QString texts[5] = {tr("Zobrazit"), tr("Označit"),
                              ScrivoFile::groupLocked(groupId) ? tr("Odemknout") : tr("Uzamknout"),
                              ScrivoFile::groupDeactivated(groupId) ? tr("Aktivovat") : tr("Deaktivovat"),
                              tr("Vlastnosti")};
    for (int column = 5; column <= 9; ++column) {
        auto *button = new ShowGroupListButton(texts[column - 5], this, row, column);
        if (tablet)
            button->setStyleSheet(QStringLiteral("font-size:%1px").arg(showgrouplistToolsSize() / 2));
        m_table->setCellWidget(row, column, button);
    }
    m_rows[row].built = true;
}

void ShowGroupList::sortDataAscending(int column)
{
    sortByColumn(column, Qt::AscendingOrder);
}

void ShowGroupList::sortDataDescending(int column)
{
    sortByColumn(column, Qt::DescendingOrder);
}

void ShowGroupList::sortByColumn(int column, Qt::SortOrder order)
{
    // Columns 1 to 4 hold sortable items; the others hold just widgets.
    if (column < 1 || column > 4 || m_rows.isEmpty())
        return;
    const bool wasConnected = m_editsConnected;
    disconnectEdits();
    // Sorting moves table items, so all rows must have them, including those of pages not yet
    // opened. Without this the id read back below would be a null item for an unbuilt row.
    for (int row = m_rows.size() - 1; row >= 0; --row)
        if (!m_rows.at(row).built)
            buildRow(m_rows.at(row).groupId, row);
    m_table->sortItems(column, order);
    // Brings m_rows and the widgets back in step with the new order. If group 12 moved from row 4
    // to row 0, m_rows must hold 12 at 0 and its buttons must report row 0, or a click would act
    // on another group.
    for (int row = 0; row < m_rows.size(); ++row) {
        m_rows[row].groupId = m_table->item(row, 1)->data(Qt::EditRole).toInt();
        for (int c = 0; c < 10; ++c)
            if (auto *widget = dynamic_cast<ShowGroupListWidget *>(m_table->cellWidget(row, c)))
                widget->setRow(row);
    }
    if (wasConnected)
        connectEdits();
    // Sorting moved the rows but not the page number, so the same page is laid out again with the
    // groups that now fall on it.
    showPage(m_currentPage);
}

QList<ItemGroup *> ShowGroupList::sceneGroups(int groupId) const
{
    // Goes through all scene items from the bottom of the stacking order up and collects every
    // match. The result is empty without a scene or when the group is not on the page.
    QList<ItemGroup *> groups;
    if (FreeHandScene *scene = showgrouplistScene())
        for (QGraphicsItem *item : scene->items(Qt::AscendingOrder))
            if (auto *group = dynamic_cast<ItemGroup *>(item))
                if (group->id == groupId)
                    groups.append(group);
    return groups;
}

ItemGroup *ShowGroupList::findSceneGroup(int groupId) const
{
    const QList<ItemGroup *> groups = sceneGroups(groupId);
    return groups.isEmpty() ? nullptr : groups.first();
}

// The property panel shows the group's new layer and flags when the group lies
// on the current page.
void ShowGroupList::refreshGroupPanel(int groupId)
{
    ListsHost *host = listsHost();
    ItemGroup *group = findSceneGroup(groupId);
    if (host && group)
        host->refreshGroupPanel(group);
}

// The store checks the owner and tells the user of a refusal itself; the cell
// and the group on the page keep the new value either way.
void ShowGroupList::itemChanged(int row, int column)
{
    ScrivoFile *document = currentDocument();
    QTableWidgetItem *cell = m_table->item(row, column);
    // Only name and layer edits are stored. Without a document the cell keeps the typed text and
    // nothing else happens.
    if (!document || !cell || (column != 2 && column != 3))
        return;
    const int groupId = rowGroupId(row);
    if (column == 2) {
        const QString name = cell->text();
        document->setGroupName(groupId, name);
        if (ItemGroup *group = findSceneGroup(groupId))
            group->setName(name);
        return;
    }
    bool isNumber = false;
    int layer = cell->text().toInt(&isNumber, 10);
    if (!isNumber) {
        QMessageBox box(QMessageBox::Warning, tr("Neplatný vstup"),
                        tr("Hodnota zadaná do pole pro vrstvu není číslo.\nNová hodnota je 52."), QMessageBox::Ok,
                        this);
        execDialogOnStack(&box);
        layer = 52;
        // Writing the replacement would fire cellChanged and enter this method again, so the
        // table's signals are blocked until the end of this block. The int also restores numeric
        // sorting for the cell.
        const QSignalBlocker blocker(m_table);
        cell->setData(Qt::EditRole, layer);
    }
    // The document is changed first, then the group on the page, then the panel, which reads the
    // group and would otherwise show the old layer.
    document->setGroupLayer(groupId, layer);
    if (ItemGroup *group = findSceneGroup(groupId))
        group->setLayer(layer);
    refreshGroupPanel(groupId);
}

void ShowGroupList::visibilityBoxClicked(int row, int column, bool checked)
{
    ScrivoFile *document = currentDocument();
    if (column != 0 || !document)
        return;
    const int groupId = rowGroupId(row);
    document->setGroupHidden(groupId, checked);
    for (ItemGroup *group : sceneGroups(groupId)) {
        // ItemGroup inherits a setVisible from each of two bases, so both are called by their
        // qualified names; one call would leave the other base's state unchanged.
        group->FileItemGroup::setVisible(checked);
        group->QGraphicsItemGroup::setVisible(checked);
    }
}

void ShowGroupList::rowButtonClicked(int row, int column)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const int groupId = rowGroupId(row);
    auto *button = qobject_cast<QPushButton *>(m_table->cellWidget(row, column));
    switch (column) {
    case 5:
        if (ListsHost *host = listsHost())
            host->showGroupDetail(groupId);
        break;
    case 6: {
        // Saved before cancelCurrentHighlight resets it to -1. With group 5 marked, a click on 8
        // restores 5 and marks 8; a second click on 8 only restores it.
        const int marked = m_markedGroupId;
        cancelCurrentHighlight();
        if (marked != groupId)
            setGroupMarked(groupId, true);
        break;
    }
    case 7: {
        const bool locked = !ScrivoFile::groupLocked(groupId);
        document->setGroupLocked(groupId, locked);
        if (button)
            button->setText(locked ? tr("Odemknout") : tr("Uzamknout"));
        FreeHandScene *scene = showgrouplistScene();
        if (ItemGroup *group = scene ? scene->groupById(groupId) : nullptr) {
            group->setLocked(locked);
            // A locked group also stops being selectable on the page, and unlocking makes it
            // selectable again.
            group->setFlag(QGraphicsItem::ItemIsSelectable, !locked);
        }
        refreshGroupPanel(groupId);
        break;
    }
    case 8: {
        const bool deactivated = !ScrivoFile::groupDeactivated(groupId);
        document->setGroupDeactivated(groupId, deactivated);
        if (button)
            button->setText(deactivated ? tr("Aktivovat") : tr("Deaktivovat"));
        if (ItemGroup *group = findSceneGroup(groupId))
            group->setDeactivated(deactivated);
        refreshGroupPanel(groupId);
        break;
    }
    case 9: {
        // Properties are edited on the scene group itself, so the button does nothing for a group
        // that is not on the current page.
        FreeHandScene *scene = showgrouplistScene();
        if (ItemGroup *group = scene ? scene->groupById(groupId) : nullptr)
            group->editProperties();
        break;
    }
    default:
        break;
    }
}

// Marking shows every member on its page raised and framed; unmarking puts
// each back (its layer, its frame gone, a hidden member off the page again).
void ShowGroupList::setGroupMarked(int groupId, bool on)
{
    const QList<int> ids = ScrivoFile::itemIdsOfGroup(groupId);
    if (on) {
        // Leaving here, or when the page cannot be opened, keeps m_markedGroupId at -1, so there
        // is nothing to restore later.
        if (ids.isEmpty())
            return;
        const FileItem first = ScrivoFile::selectItemsById(ids.first());
        ExerciseHost *host = exerciseHost();
        if (!host || !host->gotoPageById(first.pgId))
            return;
    }
    // Fetched after gotoPageById, so that the members are looked up in the scene of the page just
    // opened. Members not found in it are skipped.
    FreeHandScene *scene = showgrouplistScene();
    for (int id : ids) {
        if (on) {
            if (!scene || !scene->fileItemById(id))
                continue;
            const FileItem row = ScrivoFile::selectItemsById(id);
            // A copy, since row is const and the call takes the text along with two output
            // variables; none of the three is read afterwards.
            QString text = row.src;
            int highlighted = -1;
            bool replaced = false;
            highlightListItem(id, row.home, row.pgId, text, nullptr, &highlighted, &replaced);
        } else {
            restoreHighlightedItem(id, false);
        }
    }
    m_markedGroupId = on ? groupId : -1;
    // Remembered so that cancelCurrentHighlight can tell whether the marked ids still belong to
    // the open document.
    m_markedDocument = on ? currentDocument() : nullptr;
}

void ShowGroupList::cancelCurrentHighlight()
{
    if (m_markedGroupId == -1)
        return;
    // Items are restored only while the same document is current, as the ids would mean other
    // items in another one. The pointer is compared, never followed, and the mark is forgotten in
    // either case.
    if (m_markedDocument && m_markedDocument == currentDocument())
        setGroupMarked(m_markedGroupId, false);
    m_markedGroupId = -1;
    m_markedDocument = nullptr;
}

void ShowGroupList::on_firstPage_clicked()
{
    showPage(0);
}

void ShowGroupList::on_lastPage_clicked()
{
    showPage(m_lastPage);
}

void ShowGroupList::on_nextPage_clicked()
{
    // Keeps the page within range; with an empty list both values are -1 and the click has no
    // effect.
    if (m_currentPage < m_lastPage)
        showPage(m_currentPage + 1);
}

void ShowGroupList::on_prevPage_clicked()
{
    if (m_currentPage > 0)
        showPage(m_currentPage - 1);
}

void ShowGroupList::showEvent(QShowEvent *event)
{
    // Done before the base handler and on each showing, because refreshData may have changed the
    // entries since the last one.
    adjustComboBox(m_authorFilter);
    adjustComboBox(m_chaptersFilter->pageCombo);
    adjustComboBox(m_chaptersFilter->chaptersCombo);
    QDialog::showEvent(event);
}

} // namespace zt
