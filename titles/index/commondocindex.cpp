/*
 * Keeps the list of titles as slots that point to row data, arranges them for a table, and asks
 * the user before the list or the program is closed. arrangeRows groups the editions of a title,
 * sorts the groups and single titles, and puts anchored slots back under their titles.
 * createEditionCombos and applyEditionVisibility rely on the order it leaves, in which a group
 * runs from editionKind 3 to editionKind 5. The table has two rows per slot, the title in row 2k
 * and a separator or edition combo in row 2k + 1, so slot numbers are doubled in model and view
 * calls.
 */
#include "titles/index/commondocindex.h"

#include "titles/download/registry.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/centerwidget.h"
#include "common/widgets/qskineticscroller.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/documenthost.h"
#include "document/records/documentrecords.h"
#include "net/service/chktitleupdatecall.h"
#include "titles/index/commondocindexheader.h"
#include "titles/shortcuts/titleshortcut.h"
#include "titles/titleindexhost.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QVector>

namespace zt {

namespace {

// The folder part of an edition reference: the text before its first "/";
// empty when there is none or it stands first.
QString commondocindexEditionFolder(const QString &ref)
{
    const int slash = ref.indexOf(QLatin1Char('/'));
    return slash > 0 ? ref.left(slash) : QString();
}

} // namespace

// documentsRoot is computed from homeMode, and members are initialized in the order the class
// declares them, so homeMode has to stay declared before it.
CommonDocIndex::CommonDocIndex(bool startFlag, QDialog *tab, QWidget *parent)
    : QWidget(parent), homeMode(prefs().flag(PrefCreateItemInHome)),
      documentsRoot(homeMode ? homeDocumentsPath() : dataDocumentsPath()), startFlag(startFlag), tab(tab)
{
    // The update checks go under the teacher or pupil signed in to the
    // window; otherwise under the program's current login.
    LoginSession session;
    if (DocumentHost *host = documentHost())
        session = host->loginSession();
    // Login and password are taken together from one source. A window session with any other role
    // is passed over in favour of the program's login.
    if (!isAnonymousLogin(session.login)
        && (session.role == QLatin1String("teacher") || session.role == QLatin1String("student"))) {
        serviceLogin = session.login;
        servicePassword = session.passwd;
    } else {
        const CurrentLogin user = currentUser();
        serviceLogin = user.login;
        servicePassword = user.password;
    }
}

CommonDocIndex::~CommonDocIndex()
{
    qDeleteAll(rows);
    rows.clear();
    qDeleteAll(updateCheckCalls);
    updateCheckCalls.clear();
}

// Opens nothing and reports false, whatever the arguments.
bool CommonDocIndex::openTitle(const QString &titlePath, bool open)
{
    Q_UNUSED(titlePath);
    Q_UNUSED(open);
    return false;
}

// Only update downloads count here; a row being deleted does not make the index busy.
bool CommonDocIndex::isIdle()
{
    return !isUpdateDownloading();
}

bool CommonDocIndex::isUpdateDownloading() const
{
    for (const RowSlot *slot : rows) {
        if (slot->row && slot->row->updateDownload)
            return true;
    }
    return false;
}

// Keys are lower-cased folder names, so look them up in lower case. If several slots share a
// folder, the last one in the list decides the value, because insert replaces the earlier one.
QHash<QString, bool> CommonDocIndex::titlePresenceByFolder() const
{
    QHash<QString, bool> presence;
    for (const RowSlot *slot : rows)
        presence.insert(slot->row->folderName.toLower(), !slot->row->isServerOnly());
    return presence;
}

int CommonDocIndex::firstRowBeingDeleted() const
{
    for (int k = 0; k < rows.size(); ++k) {
        if (rows[k]->row->deletion)
            return k;
    }
    return -1;
}

// Returns true when closing may go on. With no document open, closing means quitting, and the
// question lists what would be lost; otherwise the user is asked only while an update is
// downloading.
bool CommonDocIndex::confirmClose(QWidget *parent)
{
    TitleIndexHost *host = titleIndexHost();
    if (host && host->noDocumentOpen()) {
        // Closing the list quits: the title downloads wait while the user is asked.
        suspendRunningTitleDownloads();
        const int summary = runningTitleDownloadsSummary();
        QString text = tr("Nebyl vybrán žádný dokument.\nChcete aplikaci ukončit?");
        const bool updating = isUpdateDownloading();
        // Two groups of bits choose the wording: 0x0300 for title downloads that will be
        // cancelled, 0x3000 for file downloads that merely end, with 0x0100 and 0x1000 selecting
        // the plural. A summary of 0x1200 gives the singular text for the first and the plural one
        // for the second.
        if (summary & 0x0300) {
            if (updating)
                text += QStringLiteral("\n\n")
                        + (summary & 0x0100
                               ? tr("Pokud zavřete aplikaci, bude zrušeno stahování titulů i stahování aktualizace "
                                    "titulu.")
                               : tr("Pokud zavřete aplikaci, bude zrušeno stahování titulu i stahování aktualizace "
                                    "titulu."));
            else
                text += QStringLiteral("\n\n")
                        + (summary & 0x0100 ? tr("Pokud zavřete aplikaci, stahování titulů bude zrušeno.")
                                            : tr("Pokud zavřete aplikaci, stahování titulu bude zrušeno."));
        } else if (updating) {
            text += QStringLiteral("\n\n") + tr("Pokud zavřete aplikaci, stahování aktualizace titulu bude zrušeno.");
        }
        if (firstRowBeingDeleted() >= 0)
            text += QStringLiteral("\n\n")
                    + tr("Pokud zavřete aplikaci dřív, než doběhne mazání souborů, zůstanou na disku nesmazané "
                         "soubory.");
        if (summary & 0x3000)
            text += QStringLiteral("\n\n")
                    + (summary & 0x1000 ? tr("Stahování souborů titulů bude ukončeno. Chybějící soubory budou "
                                             "dotahovány během práce s tituly.")
                                        : tr("Stahování souborů titulu bude ukončeno. Chybějící soubory budou "
                                             "dotahovány během práce s titulem."));
        const QMessageBox::StandardButton answer =
            modalWarning(parent, tr("Ukončit?"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // A running program-update download may keep the program open.
        if (answer != QMessageBox::Yes || host->keepProgramUpdateDownload(parent)) {
            // The downloads were suspended before the question, so each refusal has to set them
            // going again.
            resumeSuspendedTitleDownloads();
            return false;
        }
        discarded = true;
        quitProgram();
        return true;
    }
    if (isUpdateDownloading())
        return modalWarning(parent, tr("Uzavřít?"),
                            tr("Pokud zavřete seznam dokumentů, stahování aktualizace titulu bude zrušeno."),
                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
               == QMessageBox::Ok;
    return true;
}

void CommonDocIndex::quitProgram()
{
    discarded = true;
    if (TitleIndexHost *host = titleIndexHost())
        host->quitProgram();
}

void CommonDocIndex::requestRecreate()
{
    discarded = true;
    // The slot is called by name through a queued call, so it runs from the event loop after this
    // method has returned. Renaming the slot would not be noticed by the compiler.
    if (tab)
        QMetaObject::invokeMethod(tab, "slot_recreateSDI", Qt::QueuedConnection);
}

void CommonDocIndex::clearRows()
{
    for (RowSlot *slot : rows) {
        // rowPositions holds indices into rows, which mean nothing once the list is emptied.
        slot->row->rowPositions.clear();
        delete slot;
    }
    rows.clear();
}

quint32 CommonDocIndex::sortKeyWord() const
{
    // Without a header, a fixed key word still lets arrangeRows sort.
    return header ? header->keyWord() : 0x1324u;
}

// "abc/2" belongs with "abc/3" and with a row without a reference whose folder is "abc". Two rows
// without references are not a family even if their folders match, and a reference with no folder
// part matches nothing. The comparison is case-sensitive.
bool CommonDocIndex::sameTitleFamily(const CommonDocIndexData *a, const CommonDocIndexData *b)
{
    if (!a->editionRef.isEmpty()) {
        const QString folder = commondocindexEditionFolder(a->editionRef);
        if (folder.isEmpty())
            return false;
        if (b->editionRef.isEmpty())
            return folder == b->folderName;
        const QString other = commondocindexEditionFolder(b->editionRef);
        return !other.isEmpty() && folder == other;
    }
    if (b->editionRef.isEmpty())
        return false;
    const QString other = commondocindexEditionFolder(b->editionRef);
    return !other.isEmpty() && a->folderName == other;
}

// Rebuilds the order of all slots and can be run again on its own result: expanded groups are
// first collapsed to one representative each, the representatives are sorted, and the groups are
// expanded again. Sorting single representatives is what keeps the members of a group next to each
// other.
void CommonDocIndex::arrangeRows()
{
    // 1. Reset, and take the workbook slots aside.
    QList<RowSlot *> anchored;
    for (RowSlot *slot : rows) {
        // editionMark is not reset, so an edition the user picked in the combo, marked 2, is still
        // known when the shown member is chosen below.
        slot->row->editionKind = 0;
        slot->row->rowPositions.clear();
    }
    // k advances only when nothing is taken out, because takeAt moves the next slot into the same
    // index.
    for (int k = 0; k < rows.size();) {
        if (rows[k]->anchorRow)
            anchored.append(rows.takeAt(k));
        else
            ++k;
    }

    // 2. and 3. Edition groups by the folder their references name.
    QMap<QString, QList<CommonDocIndexData *>> groups;
    QList<QString> groupOrder;
    QList<RowSlot *> spare;
    // Walking backwards lets takeAt remove slots without disturbing the indices still to be
    // visited. Keys are noted in the order they are met; members are ordered later.
    for (int k = rows.size() - 1; k >= 0; --k) {
        CommonDocIndexData *row = rows[k]->row;
        const int slash = row->editionRef.indexOf(QLatin1Char('/'));
        if (slash >= 1) {
            const QString key = row->editionRef.left(slash);
            if (!groups.contains(key))
                groupOrder.append(key);
            groups[key].append(row);
            spare.append(rows.takeAt(k));
        }
    }
    for (int k = rows.size() - 1; k >= 0; --k) {
        CommonDocIndexData *row = rows[k]->row;
        // A title without a reference joins only if some edition names its folder: the row in
        // folder "abc" goes to the front of the group that "abc/2" opened. Titles without editions
        // stay in rows.
        if (row->editionRef.isEmpty() && groups.contains(row->folderName)) {
            groups[row->folderName].prepend(row);
            spare.append(rows.takeAt(k));
        }
    }

    // 4. Order each group, mark its members and let its shown member stand for it.
    QHash<CommonDocIndexData *, QList<CommonDocIndexData *> *> representing;
    QList<QList<CommonDocIndexData *>> ordered;
    ordered.reserve(groupOrder.size());
    auto slotFor = [&](CommonDocIndexData *row) {
        // Slots taken out above are reused for the representatives; those left over are deleted
        // once all groups are done.
        RowSlot *slot = spare.isEmpty() ? new RowSlot : spare.takeLast();
        slot->row = row;
        slot->anchorRow = nullptr;
        rows.append(slot);
    };
    for (const QString &key : groupOrder) {
        QList<CommonDocIndexData *> members = groups.value(key);
        // A lone edition needs no combo: it becomes an ordinary row and its editionKind stays 0.
        if (members.size() == 1) {
            slotFor(members.first());
            continue;
        }
        // Exchange sort: after each pass, position pos holds the latest edition among 0 to pos.
        // Editions 3, 1, 2 become 2, 1, 3 after the first pass and 1, 2, 3 after the second.
        for (int pos = members.size() - 1; pos >= 1; --pos) {
            for (int i = 0; i < pos; ++i) {
                if (members[i]->editionAfter(members[pos]))
                    members.swapItemsAt(i, pos);
            }
        }
        // The shown member is the one the user picked (mark 2), else the first whose infoStatus is
        // not -1, else the first of the group.
        CommonDocIndexData *shownMember = nullptr;
        for (CommonDocIndexData *m : members) {
            if (m->editionMark == 2) {
                shownMember = m;
                break;
            }
        }
        if (!shownMember) {
            for (CommonDocIndexData *m : members) {
                if (m->infoStatus != -1) {
                    shownMember = m;
                    break;
                }
            }
        }
        if (!shownMember)
            shownMember = members.first();
        for (CommonDocIndexData *m : members) {
            m->editionKind = 1;
            if (m == shownMember) {
                // A mark of 1 is a computed choice that the next run may change, whereas 2 is
                // kept, so the user's pick survives rearranging.
                if (m->editionMark != 2)
                    m->editionMark = 1;
            } else {
                m->editionMark = 0;
            }
        }
        // The ends are marked after the loop has given all members 1: three members get 3, 1, 5
        // and two get 3, 5. Other methods find a group's bounds by these values.
        members.first()->editionKind = 3;
        members.last()->editionKind = 5;
        ordered.append(members);
        slotFor(shownMember);
    }
    // Pointers to the lists are taken only now, after the last append, since appending could move
    // the elements. The marking above leaves one non-zero mark in each group, so each has one
    // representative.
    for (QList<CommonDocIndexData *> &members : ordered) {
        for (CommonDocIndexData *m : members) {
            if (m->editionMark != 0) {
                representing.insert(m, &members);
                break;
            }
        }
    }
    qDeleteAll(spare);
    spare.clear();

    // 5. Sort the representatives; the slots keep their places.
    QVector<BalancedSortTreeData *> sorted;
    sorted.reserve(rows.size());
    for (RowSlot *slot : rows)
        sorted.append(slot->row);
    if (!sorted.isEmpty())
        BalancedSortTree::sort(sorted.data(), sorted.size(), static_cast<qint32>(sortKeyWord()));
    for (int k = 0; k < rows.size(); ++k)
        rows[k]->row = static_cast<CommonDocIndexData *>(sorted[k]);

    // 6. Expand each group around its representative.
    for (int k = rows.size() - 1; k >= 0; --k) {
        QList<CommonDocIndexData *> *members = representing.value(rows[k]->row);
        if (!members)
            continue;
        const int at = members->indexOf(rows[k]->row);
        for (int i = members->size() - 1; i > at; --i)
            rows.insert(k + 1, new RowSlot{members->at(i), nullptr});
        for (int i = at - 1; i >= 0; --i)
            rows.insert(k, new RowSlot{members->at(i), nullptr});
    }

    // 7. Workbook slots go back under their titles (after an edition group's
    // last member).
    for (int i = anchored.size() - 1; i >= 0; --i) {
        RowSlot *slot = anchored[i];
        int at = -1;
        for (int k = 0; k < rows.size(); ++k) {
            if (rows[k]->row == slot->anchorRow) {
                at = k;
                break;
            }
        }
        // The anchor is no longer in the list, so its slot is dropped.
        if (at < 0) {
            delete slot;
            continue;
        }
        if (slot->anchorRow->editionKind != 0) {
            while (at < rows.size() && rows[at]->row->editionKind != 5)
                ++at;
            if (at >= rows.size())
                at = rows.size() - 1;
        }
        rows.insert(at + 1, slot);
    }

    // 8. Positions.
    for (int k = 0; k < rows.size(); ++k)
        rows[k]->row->rowPositions.append(k);
}

// Expects the order arrangeRows leaves. For a group in slots 3 to 5, the combo goes into table row
// 11, below the last member; slots that do not end a group get a thin separator and lose any
// widget set earlier.
void CommonDocIndex::createEditionCombos()
{
    if (!view)
        return;
    for (int k = rows.size() - 1; k >= 0; --k) {
        const int tableRow = 2 * k + 1;
        CommonDocIndexData *row = rows[k]->row;
        if (row->editionKind != 5 || rows[k]->anchorRow) {
            view->setRowHeight(tableRow, 5);
            view->setIndexWidget(model->index(tableRow, 1), nullptr);
            continue;
        }
        int first = k;
        while (first > 0 && rows[first]->row->editionKind != 3)
            --first;
        auto *combo = new QComboBox;
        // The combo's slot handler reads the group's first slot from this property. It is a plain
        // index, so combos have to be rebuilt after the rows are rearranged.
        combo->setProperty("i", first);
        int current = -1;
        for (int m = first; m <= k; ++m) {
            CommonDocIndexData *member = rows[m]->row;
            combo->addItem(member->editionRef.isEmpty() ? tr("Nejnovější vydání") : member->name);
            // Combo entries follow the slots, so an entry's index is its distance from the first
            // member.
            if (current < 0 && member->editionMark != 0)
                current = m - first;
        }
        if (current >= 0)
            combo->setCurrentIndex(current);
        combo->setMinimumHeight(23);
        combo->setMaximumHeight(23);
        view->setRowHeight(tableRow, 32);
        view->setIndexWidget(model->index(tableRow, 1), new CenterWidget(combo, 2));
        // Connected only after the combo is filled and preset; otherwise setting the current entry
        // would run the slot and turn a computed mark of 1 into a user's choice of 2.
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &CommonDocIndex::slot_comboBoxVerTitle_currentIndexChanged);
    }
}

void CommonDocIndex::slot_comboBoxVerTitle_currentIndexChanged(int index)
{
    if (!sender() || !view)
        return;
    const int first = sender()->property("i").toInt();
    // Rejects an index of -1, which a combo reports when it has no current entry, and a stored
    // position that no longer starts a group.
    if (first < 0 || first >= rows.size() || rows[first]->row->editionKind != 3 || first + index >= rows.size()
        || index < 0)
        return;
    // With first 3 and index 1, slot 4 gets mark 2 and table row 8 is shown, while rows 6 and 10
    // are hidden. The walk ends at the member with kind 5, and the odd rows, the combo's among
    // them, are left as they are.
    for (int k = first; k < rows.size(); ++k) {
        CommonDocIndexData *member = rows[k]->row;
        const bool chosen = k == first + index;
        member->editionMark = chosen ? 2 : 0;
        view->setRowHidden(2 * k, !chosen);
        if (member->editionKind == 5)
            break;
    }
}

// Brings each group back to one visible title plus its combo when at least one member's title row
// is showing; a fully hidden group stays hidden. For slots 3 to 5 with slot 4 marked, rows 8 and
// 11 remain visible and 6, 7, 9 and 10 are hidden.
void CommonDocIndex::applyEditionVisibility()
{
    if (!view)
        return;
    for (int last = rows.size() - 1; last >= 0; --last) {
        if (rows[last]->row->editionKind != 5 || rows[last]->anchorRow)
            continue;
        int first = last;
        while (first > 0 && rows[first]->row->editionKind != 3)
            --first;
        bool anyVisible = false;
        int marked = -1;
        for (int k = first; k <= last; ++k) {
            if (!view->isRowHidden(2 * k))
                anyVisible = true;
            if (marked < 0 && rows[k]->row->editionMark != 0)
                marked = k;
        }
        if (anyVisible) {
            if (marked < 0)
                marked = first;
            for (int k = first; k <= last; ++k) {
                view->setRowHidden(2 * k, k != marked);
                view->setRowHidden(2 * k + 1, k != last);
            }
        }
        // Jumps to the group's first slot, so the loop's decrement moves on to the slot above the
        // group.
        last = first;
    }
}

CommonDocIndexModel::CommonDocIndexModel(const QList<RowSlot *> &rows, QObject *parent)
    : QAbstractTableModel(parent), rows(rows)
{
}

void CommonDocIndexModel::columnChanged(int column)
{
    if (rows.isEmpty())
        return;
    // The range ends at the last title row: four slots give table rows 0 to 6. Without the check
    // for an empty list the end row would be -2.
    emit dataChanged(index(0, column), index(2 * (rows.size() - 1), column));
}

void CommonDocIndexModel::rowChanged(int slot)
{
    emit dataChanged(index(2 * slot, 0), index(2 * slot, columnCount() - 1));
}

void CommonDocIndexModel::allRowsChanged()
{
    if (rows.isEmpty())
        return;
    emit dataChanged(index(0, 0), index(2 * (rows.size() - 1), columnCount() - 1));
}

void CommonDocIndexModel::cellsChanged(const QList<int> &positions, int column)
{
    // Takes slot numbers such as those in rowPositions and emits one signal per slot, since the
    // slots need not be adjacent.
    for (int slot : positions)
        emit dataChanged(index(2 * slot, column), index(2 * slot, column));
}

void CommonDocIndexModel::announceLayoutChange()
{
    // No persistent index is remapped between the two signals, so such an index keeps its row
    // number even if another title now stands there.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

CommonDocIndexTV::CommonDocIndexTV(const QList<RowSlot *> &rows, const bool &busy, QWidget *parent)
    : QTableView(parent), rows(rows), busy(busy), scroller(new QsKineticScroller(Qt::Vertical, this))
{
    // With a default size of 0, sections without an explicit size take no space, and the minimum
    // of 0 keeps the 5-pixel separator rows from being widened to the header's own minimum.
    for (QHeaderView *h : {horizontalHeader(), verticalHeader()}) {
        h->setMinimumSectionSize(0);
        h->setDefaultSectionSize(0);
        h->hide();
    }
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    scroller->attachTo(this);
}

CommonDocIndexTV::~CommonDocIndexTV()
{
    // Both were created without a parent, so nothing else deletes them; they are null if the menu
    // was never opened.
    delete menu;
    delete shortcutAction;
}

void CommonDocIndexTV::contextMenuEvent(QContextMenuEvent *event)
{
    QTableView::contextMenuEvent(event);
    const QModelIndex index = indexAt(event->pos());
    // The menu belongs to title cells only: column 0 of an even table row, which row / 2 turns
    // into the slot number. Odd rows hold separators and combos.
    if (!index.isValid() || index.column() != 0 || (index.row() & 1) || busy)
        return;
    const int k = index.row() / 2;
    if (k >= rows.size() || rows[k]->row->infoStatus != 0)
        return;
    const CommonDocIndexData *row = rows[k]->row;
    if (row->fileName.isEmpty())
        return;
    if (QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).isEmpty())
        return;
    if (!menu) {
        menu = new QMenu;
        shortcutAction = new QAction(tr("Vytvořit zástupce na ploše"), nullptr);
        // The action is created once and reads shortcutTitlePath when it is triggered, so the same
        // connection serves whichever title the menu was last opened on.
        connect(shortcutAction, &QAction::triggered, this, [this] {
            const QString desktop = userDesktopFolder();
            if (!shortcutTitlePath.isEmpty() && !desktop.isEmpty())
                createTitleShortcut(shortcutTitlePath, desktop, dialogParentWindow());
        });
        menu->addAction(shortcutAction);
    }
    // Kept in a member because popup returns at once and the action fires after this event has
    // been handled.
    shortcutTitlePath = row->titleFolder.absoluteFilePath(row->fileName);
    menu->popup(event->globalPos());
}

} // namespace zt
