// The media list's columns: the widgets of the 20 page rows, the three column
// sets, the fitting of the column widths within limits the user's drags set,
// the paging and the display order (sorting, duplicates left out).

#include "dialogs/lists/showmedialist.h"

#include "common/parsing/texthelpers.h"
#include "common/richtext/documentrichtext.h"
#include "common/tables/balancedsorttree.h"
#include "common/widgets/centerwidget.h"
#include "config/currentlogin.h"
#include "dialogs/lists/searchlettercoords.h"
#include "dialogs/lists/showexclistnamelabel.h"
#include "dialogs/lists/showmedialistdata.h"
#include "dialogs/lists/showmedialisttv.h"
#include "dialogs/lists/showmedialisttvh.h"
#include "document/scrivofile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

namespace zt {

namespace {

QString showmedialistcolumnsTr(const char *text)
{
    return QCoreApplication::translate("ShowMediaList", text);
}

// A label for one cell. Since the text format is fixed to rich text, callers must pass markup or
// escaped text; a bare "<" would be read as the start of a tag. The label lets mouse events
// through, so a click on it reaches the table beneath.
ShowExcListNameLabel *showmedialistcolumnsLabel(const QFont &font)
{
    auto *label = new ShowExcListNameLabel;
    label->setFont(font);
    label->setTextFormat(Qt::RichText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setContentsMargins(3, 0, 0, 0);
    return label;
}

} // namespace

// Makes the cell widgets once, one set for each of the 20 page rows. They belong to the row on the
// screen and not to a media item, so turning a page only needs refreshRowWidgets to give them new
// texts and states. The columns without a widget here are drawn from the model's data().
void ShowMediaList::makePageRowWidgets()
{
    const QString edit = showmedialistcolumnsTr("Upravit");
    const QString properties = showmedialistcolumnsTr("Vlastnosti");
    const QString replace = showmedialistcolumnsTr("Nahradit");
    for (int row = 0; row < 20; ++row) {
        tableView->setIndexWidget(model->index(row, 0),
                                  new ShowMediaListButton(this, row, 0, QString(QChar(0x00D7))));
        auto *box = new ShowMediaListChBox(this, row, 1);
        box->setObjectName(QStringLiteral("hiddenBox%1").arg(row));
        // The cell's index widget is the CenterWidget around the box, so indexWidget() on column 1
        // would not return the box itself. This array keeps the direct way to it.
        hiddenBoxes[row] = box;
        tableView->setIndexWidget(model->index(row, 1), new CenterWidget(box, 0));
        tableView->setIndexWidget(model->index(row, 4), showmedialistcolumnsLabel(listFont));
        tableView->setIndexWidget(model->index(row, 7), showmedialistcolumnsLabel(listFont));
        tableView->setIndexWidget(model->index(row, 10), new ShowMediaListButton(this, row, 10, QString()));
        tableView->setIndexWidget(model->index(row, 11), new ShowMediaListButton(this, row, 11, edit));
        tableView->setIndexWidget(model->index(row, 12), new ShowMediaListButton(this, row, 12, properties));
        tableView->setIndexWidget(model->index(row, 13), new ShowMediaListButton(this, row, 13, markText));
        tableView->setIndexWidget(model->index(row, 14), new ShowMediaListButton(this, row, 14, replace));
        auto *hand = new ShowMediaListButton(this, row, 15, QString());
        hand->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/hand.png")));
        hand->setToolTip(showmedialistcolumnsTr("Aktualizovat datum změny"));
        tableView->setIndexWidget(model->index(row, 15), hand);
    }
}

void ShowMediaList::setInitialColumnWidths()
{
    // Pairs of column number and width in pixels. Columns 3, 4, 5, 7 and 9 get no starting width
    // here.
    const int widths[][2] = {{0, 21}, {1, 60}, {2, 40}, {6, 120}, {8, 80}, {10, 70}, {11, 70},
                             {12, 70}, {13, 70}, {14, 70}, {15, 23}};
    for (const auto &entry : widths)
        tableView->setColumnWidth(entry[0], entry[1]);
}

// Chooses between the text hits' columns, the compact set and the full set, then fits the widths.
// Columns 7 and 8 are touched by no branch, so they keep the visibility they have. The fitting has
// to come last, because fitColumns shares the width out among the columns that are visible at that
// moment.
void ShowMediaList::applyColumnVisibility()
{
    const auto hide = [this](std::initializer_list<int> columns, bool hidden) {
        for (const int column : columns)
            tableView->setColumnHidden(column, hidden);
    };
    if (textMode()) {
        ui->butMoreColumns->hide();
        hide({0, 1, 2, 3, 5, 6, 9, 11, 12, 13, 14, 15}, true);
        hide({4, 10}, false);
    } else {
        ui->butMoreColumns->show();
        tableView->setColumnHidden(3, false);
        tableView->setColumnHidden(4, false);
        tableView->setColumnHidden(10, false);
        if (compactColumns) {
            ui->butMoreColumns->setText(showmedialistcolumnsTr("Podrobnosti"));
            hide({0, 1, 2, 5, 6, 9, 11, 12, 13, 14, 15}, true);
        } else {
            ui->butMoreColumns->setText(showmedialistcolumnsTr("Skrýt podrobnosti"));
            hide({2, 5, 9}, false);
            // The remaining columns depend on the mode: the type column is left out in mode 4, and
            // the columns for changing items are left out while the dialog serves as a picker.
            tableView->setColumnHidden(6, mode == 4);
            hide({0, 1, 11, 12, 13, 14}, pickerMode());
            tableView->setColumnHidden(15, true);
        }
    }
    updateModeRadios();
    // A new column set starts with automatic widths again. With the flag left set from an earlier
    // drag, resetPage and slot_vsbRangeChanged would go on skipping the fit.
    tableView->explicitlyResized = false;
    fitColumns();
}

void ShowMediaList::on_butMoreColumns_clicked()
{
    compactColumns = !compactColumns;
    applyColumnVisibility();
}

// Brings the separate header view in line with the table. Table column n has two header columns,
// 2n+1 for the caption and 2n+2 for the line after it. Column 4 at 200 pixels thus gives header
// column 9 a width of 199, the pixel left over being the line's. Whatever changes a table width
// must end here or set the header itself, as dragColumnTo does.
void ShowMediaList::slot_tableView_columnExplicitlyResized()
{
    for (int n = 15; n >= 0; --n) {
        const bool hidden = tableView->isColumnHidden(n);
        headerView->setColumnHidden(2 * n + 1, hidden);
        headerView->setColumnHidden(2 * n + 2, hidden);
        if (!hidden)
            headerView->setColumnWidth(2 * n + 1, tableView->columnWidth(n) - 1);
    }
}

// Takes amount off the values in total, lowering the largest ones first until they meet the next
// largest. With {100, 60, 50} and 60 to take, the first round takes 40 and gives {60, 60, 50}, the
// second takes 10 from each of two and gives {50, 50, 50}. lastIndex is the index of the last
// value, not the count. The amount must not exceed the sum of the values, or some of them end
// below zero.
void shrinkLargest(int *values, int lastIndex, int amount)
{
    if (lastIndex < 0)
        return;
    while (amount > 0) {
        int largest = values[0];
        for (int i = 1; i <= lastIndex; ++i)
            largest = std::max(largest, values[i]);
        // The value that pays when single units are left over: the first one if it is among the
        // largest, otherwise the last of the largest.
        int position = 0;
        if (values[0] != largest) {
            for (int i = lastIndex; i >= 0; --i) {
                if (values[i] == largest) {
                    position = i;
                    break;
                }
            }
        }
        int count = 0;
        // Starts at the whole amount, so that when all values are equal only the division by count
        // limits the step.
        int gap = amount;
        for (int i = 0; i <= lastIndex; ++i) {
            if (values[i] == largest)
                ++count;
            else
                gap = std::min(gap, largest - values[i]);
        }
        // Fewer units are left than there are largest values, so an equal step would be 0 and the
        // loop would not end. They go one by one instead: {10, 10, 10} less 2 becomes {9, 10, 10}
        // and then {9, 10, 9}.
        if (amount / count == 0) {
            --values[position];
            --amount;
            continue;
        }
        const int step = std::min(gap, amount / count);
        for (int i = 0; i <= lastIndex; ++i) {
            if (values[i] == largest) {
                values[i] -= step;
                amount -= step;
            }
        }
    }
}

// Shares the table's width among the visible columns that have an entry in columnLimits; the
// others keep their width. Each entry first gets its lower bound, then as much of its wish, the
// content's width above that bound, as there is room for. Too little room cuts the wishes, spare
// room widens the narrowest columns first. The bounds are worked on as copies, so a fit does not
// alter columnLimits.
void ShowMediaList::fitColumns()
{
    // Sized to contents only over shown rows: with none, the buttons'
    // columns would shrink to nothing.
    bool anyRowShown = false;
    for (int row = 0; tabletMode && !anyRowShown && row < model->rowCount(); ++row)
        anyRowShown = !tableView->isRowHidden(row);
    if (anyRowShown) {
        for (int column = 10; column <= 14; ++column)
            if (!tableView->isColumnHidden(column))
                tableView->resizeColumnToContents(column);
    }
    int avail = tableView->contentsRect().width();
    bool shrinking = false;
    bool growing = false;
    // A negative lastFitWidth means there is no earlier fit to compare with, so neither direction
    // applies.
    if (lastFitWidth >= 0) {
        shrinking = lastFitWidth > avail;
        growing = lastFitWidth < avail;
    }
    lastFitWidth = avail;
    struct Entry {
        int column;
        int lower;
        int upper;
        int wish;
        int extra;
    };
    QVector<Entry> entries;
    int previewEntry = -1;
    for (const ColumnLimit &limit : columnLimits) {
        if (tableView->isColumnHidden(limit.column))
            continue;
        Entry entry{limit.column, limit.lower, limit.upper, 0, 0};
        const int present = tableView->columnWidth(limit.column);
        // While the table gets narrower no column may grow past its present width, and while it
        // gets wider none may shrink below it. Without this, columns could move against the
        // direction in which the window is being resized. The present width must be read in this
        // loop, since resizeColumnToContents further down overwrites it.
        if (shrinking && entry.upper > present)
            entry.upper = present;
        else if (growing && entry.lower < present)
            entry.lower = present;
        if (limit.column == 3)
            previewEntry = entries.size();
        entries.append(entry);
    }
    // With nothing to fit, only the tablet step above can have changed a width, so only then does
    // the header need to follow.
    if (entries.isEmpty()) {
        if (tabletMode)
            slot_tableView_columnExplicitlyResized();
        return;
    }
    // The contents rectangle includes the strip that the vertical scroll bar takes, so that strip
    // comes off when there is something to scroll.
    if (tableView->verticalScrollBar()->maximum() != 0)
        avail -= tableView->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < 16; ++column) {
        if (tableView->isColumnHidden(column))
            continue;
        bool fitted = false;
        for (const Entry &entry : qAsConst(entries))
            fitted = fitted || entry.column == column;
        if (!fitted)
            avail -= tableView->columnWidth(column);
    }
    int total = 0;
    for (int i = entries.size() - 1; i >= 0; --i) {
        Entry &entry = entries[i];
        // From here on avail is the room above all lower bounds, no longer the width of the table.
        avail -= entry.lower;
        int content;
        // The preview column is measured by the width kept in previewWidth. The others are really
        // resized to their contents to learn that width, and get their final one at the end.
        if (entry.column == 3) {
            content = previewWidth;
        } else {
            tableView->resizeColumnToContents(entry.column);
            content = tableView->columnWidth(entry.column);
        }
        // A column the user narrowed wishes no more than that width.
        entry.wish = std::max(0, std::min(content, entry.upper) - entry.lower);
        total += entry.wish;
    }
    // Cuts the excess out of the wishes, largest first, and stores the result as each entry's
    // extra. The entry at index skip is left out, and -1 leaves out none.
    const auto shrinkWishes = [&entries](int excess, int skip) {
        QVector<int> wishes;
        QVector<int> at;
        for (int i = 0; i < entries.size(); ++i) {
            if (i == skip)
                continue;
            wishes.append(entries.at(i).wish);
            at.append(i);
        }
        // The excess is capped at the sum of the wishes, which keeps shrinkLargest from pushing
        // any of them below zero.
        if (!wishes.isEmpty())
            shrinkLargest(wishes.data(), wishes.size() - 1, std::min(excess, [&wishes] {
                              int sum = 0;
                              for (int w : wishes)
                                  sum += w;
                              return sum;
                          }()));
        for (int k = 0; k < at.size(); ++k)
            entries[at.at(k)].extra = wishes.at(k);
    };
    // Grants every wish and then lifts the narrowest columns step by step. Widths of 50 and 80
    // without an upper bound and 40 pixels to spare: the first column rises by 30 to 80, then both
    // share the last 10 and end at 85.
    const auto surplus = [&entries](int remainder) {
        for (Entry &entry : entries)
            entry.extra = entry.wish;
        while (remainder > 0) {
            int level = INT_MAX;
            for (const Entry &entry : qAsConst(entries))
                if (entry.lower + entry.extra < entry.upper)
                    level = std::min(level, entry.lower + entry.extra);
            // Every column has reached its upper bound, so the rest of the width stays empty.
            if (level == INT_MAX)
                break;
            int next = INT_MAX;
            int room = INT_MAX;
            int atLevel = 0;
            for (const Entry &entry : qAsConst(entries)) {
                const int width = entry.lower + entry.extra;
                if (width >= entry.upper)
                    continue;
                if (width == level) {
                    ++atLevel;
                    room = std::min(room, entry.upper - width);
                } else if (width > level) {
                    next = std::min(next, width);
                }
            }
            const int step = std::min(next == INT_MAX ? INT_MAX : next - level, room);
            // A whole step is taken only if the remainder covers it for all columns at this level
            // with something left. An upper bound of INT_MAX makes the step huge, so the product
            // is formed in 64 bits, where it cannot overflow.
            if (step != INT_MAX && qint64(remainder) > qint64(atLevel) * step) {
                for (Entry &entry : entries)
                    if (entry.lower + entry.extra == level && level < entry.upper)
                        entry.extra += step;
                remainder -= atLevel * step;
                continue;
            }
            const int share = remainder / atLevel;
            int last = -1;
            for (int i = 0; i < entries.size(); ++i) {
                Entry &entry = entries[i];
                if (entry.lower + entry.extra == level && level < entry.upper) {
                    entry.extra += share;
                    last = i;
                }
            }
            // The last column of the level also takes what the division leaves: 11 pixels for two
            // columns are 5 and 6. The widths then add up to exactly the room there was.
            if (last >= 0)
                entries[last].extra += remainder - share * atLevel;
            break;
        }
    };
    // Not even the lower bounds leave room to spare, so the columns stay at those bounds, although
    // together they may be wider than the table.
    if (avail <= 0) {
        for (Entry &entry : entries)
            entry.extra = 0;
    } else if (entries.size() == 1) {
        // A single fitted column takes all the room, whatever its upper bound says.
        entries[0].extra = avail;
    } else if (previewEntry >= 0) {
        // The preview is served before the other columns. With a lower bound of 50 and a
        // previewWidth of 150 it needs 100 more. If avail is 120 and the others wish for 60, they
        // are cut by 40 to 20 and the preview gets its 100. If avail is 100 or less, the preview
        // takes all of it and the others stay at their lower bounds.
        const int pw = previewWidth - entries.at(previewEntry).lower;
        if (avail <= pw) {
            for (Entry &entry : entries)
                entry.extra = 0;
            entries[previewEntry].extra = avail;
        } else if (total > avail) {
            const int previewExtra = std::max(0, pw);
            shrinkWishes(total - avail, previewEntry);
            entries[previewEntry].extra = previewExtra;
        } else {
            surplus(avail - total);
        }
    } else if (total > avail) {
        shrinkWishes(total - avail, -1);
    } else {
        surplus(avail - total);
    }
    for (const Entry &entry : qAsConst(entries))
        tableView->setColumnWidth(entry.column, entry.lower + entry.extra);
    slot_tableView_columnExplicitlyResized();
}

// Must run before dragColumnTo, which measures each change from the width stored here. Repeated
// mouse moves therefore do not add up.
void ShowMediaList::beginColumnDrag(int column)
{
    dragColumn = column;
    dragStartWidth = tableView->columnWidth(column);
}

// Sets the dragged column's width and turns the drag into limits for later fits. From a start of
// 120 with a minimum of 30, a change of -40 gives 80 and the bounds 30 to 80, so a fit will
// normally not widen the column again; a change of +40 gives 160 as the new lower bound, with no
// upper one.
void ShowMediaList::dragColumnTo(int change)
{
    if (dragColumn < 0 || dragColumn > 15)
        return;
    int width = dragStartWidth + change;
    ColumnLimit *limit = nullptr;
    for (ColumnLimit &candidate : columnLimits)
        if (candidate.column == dragColumn)
            limit = &candidate;
    if (limit) {
        width = std::max(width, limit->minWidth);
        if (width < dragStartWidth) {
            limit->lower = limit->minWidth;
            limit->upper = width;
        } else if (width > dragStartWidth) {
            limit->lower = width;
            limit->upper = INT_MAX;
        }
    } else {
        width = std::max(width, 16);
    }
    if (width != tableView->columnWidth(dragColumn)) {
        // Holds back the automatic fits in resetPage and slot_vsbRangeChanged, which would
        // otherwise move the column away from the width just chosen.
        tableView->explicitlyResized = true;
        tableView->setColumnWidth(dragColumn, width);
        headerView->setColumnWidth(2 * dragColumn + 1, width - 1);
    }
}

// The vertical scroll bar's coming or going changes the width left for columns. Before loading is
// done, and after the user has dragged a column, the widths are left alone.
void ShowMediaList::slot_vsbRangeChanged(int, int)
{
    if (loaded && !tableView->explicitlyResized)
        fitColumns();
}

// Sets the page buttons and the range label from pageIndex and the length of the order. On page
// index 2 with 45 rows, last is first 60, which is not below 45, so there is no next page and the
// label reads 41-45. With exactly 40 rows, page index 1 is the last page.
void ShowMediaList::updatePaging()
{
    tableView->verticalScrollBar()->setValue(0);
    const int n = model->order.size();
    ui->pgLL->setEnabled(pageIndex != 0);
    ui->pgL->setEnabled(pageIndex != 0);
    int last = (pageIndex + 1) * 20;
    const bool more = last < n;
    ui->pgR->setEnabled(more);
    ui->pgRR->setEnabled(more);
    if (!more)
        last = n;
    // Without rows the label would read "1-0", so it is emptied.
    if (n == 0) {
        ui->pgLabel->clear();
        return;
    }
    // Czech has two forms of the preposition here, and the number that follows decides which one
    // fits.
    ui->pgLabel->setText(showmedialistcolumnsTr("Zobrazeno ") + QStringLiteral("%1-%2").arg(pageIndex * 20 + 1).arg(last)
                         + (needsSeBeforeNumber(n) ? QStringLiteral(" ze ") : QStringLiteral(" z "))
                         + QString::number(n));
}

// Returns to the first page with no row assigned to it; -1 marks a page row without a media row.
// In text mode the table's rows are the hits, so they are not hidden. pageIndex and previewWidth
// must be reset before updatePaging and fitColumns read them.
void ShowMediaList::resetPage()
{
    lastToggledRow = -1;
    pageIndex = 0;
    previewWidth = 0;
    for (int row = 0; row < 20; ++row) {
        pageRows[row] = -1;
        if (!textMode())
            tableView->setRowHidden(row, true);
    }
    updatePaging();
    nextButton->setEnabled(false);
    if (!tableView->explicitlyResized)
        fitColumns();
    slot_enabButReplace();
}

// A placement without a recorded creator counts as the user's own, even with no document open. The
// item behind it can have another creator, which ownItem checks.
bool ShowMediaList::ownPlacement(const ShowMediaListData *row) const
{
    const ScrivoFile *document = currentDocument();
    return row->placementCreatedBy.isEmpty() || (document && row->placementCreatedBy == document->currentCreatedBy());
}

bool ShowMediaList::ownItem(const ShowMediaListData *row) const
{
    const ScrivoFile *document = currentDocument();
    return row->createdBy.isEmpty() || (document && row->createdBy == document->currentCreatedBy());
}

// Fills the widgets of one page row for the given media row. Who created the placement decides
// about the buttons in columns 0 and 14, who created the item about those in columns 11 and 15. A
// cell without the expected widget is passed over.
void ShowMediaList::refreshRowWidgets(int pageRow, const ShowMediaListData *row)
{
    const bool placement = ownPlacement(row);
    const bool item = ownItem(row);
    if (QWidget *button = tableView->indexWidget(model->index(pageRow, 0)))
        button->setEnabled(placement);
    // The name as the document holds it, through the document's rich text; a
    // link's title that the link service gave is the service's text, shown
    // as it stands.
    if (auto *name = qobject_cast<QLabel *>(tableView->indexWidget(model->index(pageRow, 4)))) {
        const QString text = row->displayText();
        // The label reads its text as rich text, so the service's title is escaped: "A<B" must
        // appear as those three characters.
        name->setText(row->type == QLatin1String("link") && !row->linkTitle.isEmpty()
                          ? text.toHtmlEscaped()
                          : DocumentRichText::labelMarkupOf(text));
    }
    if (auto *chapter = qobject_cast<QLabel *>(tableView->indexWidget(model->index(pageRow, 7))))
        model->showRowChapter(chapter, pageRow);
    if (auto *button = qobject_cast<QPushButton *>(tableView->indexWidget(model->index(pageRow, 10)))) {
        if (pickerMode())
            button->setText(showmedialistcolumnsTr("Vybrat"));
        else
            button->setText(row->type == QLatin1String("audio") ? showmedialistcolumnsTr("Přehrát")
                                                               : showmedialistcolumnsTr("Zobrazit"));
    }
    static const QStringList editable = {QStringLiteral("text"), QStringLiteral("note"), QStringLiteral("image"),
                                         QStringLiteral("link"), QStringLiteral("script"), QStringLiteral("game")};
    if (QWidget *button = tableView->indexWidget(model->index(pageRow, 11)))
        button->setEnabled(item && editable.contains(row->type));
    if (QWidget *button = tableView->indexWidget(model->index(pageRow, 14)))
        button->setEnabled(placement && (row->type == QLatin1String("text") || row->type == QLatin1String("note")));
    if (QWidget *button = tableView->indexWidget(model->index(pageRow, 15)))
        button->setEnabled(item);
}

void ShowMediaList::refreshPageRows()
{
    if (textMode())
        return;
    // The last page may hold fewer than 20 rows. Past the end of the order the count is zero or
    // negative, and the loop does not run.
    const int count = std::min(int(model->order.size()) - model->pageOffset, 20);
    for (int i = count - 1; i >= 0; --i)
        refreshRowWidgets(i, rows.at(model->order.at(model->pageOffset + i)));
}

// Fills model->order with the indices of the rows to be shown, in three passes: the first
// placement of each item, the first row of each media file, then the rows that pass both tests. A
// row whose placement id equals its item id is exempt from the first test. If item 7 has its own
// row and the placements 12 and 15, the row for 7 and the earlier of the two placements pass it.
void ShowMediaList::rebuildOrder()
{
    // Of several placements of one item, the one placed first stays; of
    // several media rows of one file, likewise.
    QHash<int, ShowMediaListData *> firstPlacement;
    for (ShowMediaListData *row : qAsConst(rows)) {
        if (row->placementId == row->itemId || !row->isListed())
            continue;
        // The hash creates a null entry when an id is first met, so null here means that no row
        // has been kept yet.
        ShowMediaListData *&kept = firstPlacement[row->itemId];
        if (!kept || row->comparePosition(kept) < 0)
            kept = row;
    }
    QHash<QString, ShowMediaListData *> firstOfFile;
    const auto media = [](const QString &type) {
        return type == QLatin1String("audio") || type == QLatin1String("image") || type == QLatin1String("model3d");
    };
    for (ShowMediaListData *row : qAsConst(rows)) {
        if (!row->isListed() || !media(row->type))
            continue;
        // A placement already dropped by the first pass must not stand for its file. The last pass
        // would leave it out, and the other rows of that file would lose to it, so the file would
        // vanish from the list.
        if (row->placementId != row->itemId && firstPlacement.value(row->itemId) != row)
            continue;
        ShowMediaListData *&kept = firstOfFile[row->src];
        if (!kept || row->comparePosition(kept) < 0)
            kept = row;
    }
    model->order.clear();
    for (int i = 0; i < rows.size(); ++i) {
        ShowMediaListData *row = rows.at(i);
        if (!row->isListed())
            continue;
        if (row->placementId != row->itemId && firstPlacement.value(row->itemId) != row)
            continue;
        if (media(row->type) && firstOfFile.value(row->src) != row)
            continue;
        // The indices are appended in rising order, and the model's pageRowOf relies on that.
        model->order.append(i);
    }
    slot_enabButReplace();
}

// Sorts the rows themselves and goes back to the first page. The order holds indices, which mean
// other rows after sorting, so the listed rows are remembered by pointer and the order is rebuilt
// from them.
void ShowMediaList::sortRows()
{
    if (rows.isEmpty())
        return;
    pageIndex = 0;
    QSet<ShowMediaListData *> marked;
    for (const int index : qAsConst(model->order))
        marked.insert(rows.at(index));
    QVector<BalancedSortTreeData *> elements;
    elements.reserve(rows.size());
    const ScrivoFile *document = currentDocument();
    for (ShowMediaListData *row : qAsConst(rows)) {
        // Looks each row's page record up once before sorting, so that compare() need not do it
        // for every pair. Both fields are cleared afterwards, so a later comparison does not use a
        // record pointer kept from this sort.
        row->sorting = document != nullptr;
        row->sortingPage = document ? document->pageRecord(row->pageId) : nullptr;
        elements.append(row);
    }
    BalancedSortTree::sort(elements.data(), elements.size(), headerView->objectSortKeys);
    for (int i = 0; i < elements.size(); ++i) {
        rows[i] = static_cast<ShowMediaListData *>(elements.at(i));
        rows[i]->sorting = false;
        rows[i]->sortingPage = nullptr;
    }
    // The model has its own list of rows. It must match this one, because the indices in the order
    // are used on both.
    model->rows = rows;
    if (!model->order.isEmpty()) {
        model->order.clear();
        for (int i = 0; i < rows.size(); ++i)
            if (marked.contains(rows.at(i)))
                model->order.append(i);
    }
}

void ShowMediaList::sortTextHits()
{
    if (textHitRows.isEmpty())
        return;
    QVector<BalancedSortTreeData *> elements;
    for (SearchLetterCoordsData *hit : qAsConst(textHitRows))
        elements.append(hit);
    BalancedSortTree::sort(elements.data(), elements.size(), headerView->textSortKeys);
    for (int i = 0; i < elements.size(); ++i)
        textHitRows[i] = static_cast<SearchLetterCoordsData *>(elements.at(i));
    model->textHits = textHitRows;
}

// Hides the hits that are marked and sets the chapter labels of the others. There can be more hits
// than the 20 rows that got labels at the start, so a missing label is made here, but only for a
// hit that lies in a chapter. An existing label is refreshed in either case, since after sorting
// it stands beside another hit.
void ShowMediaList::showTextHitRows()
{
    for (int i = textHitRows.size() - 1; i >= 0; --i) {
        const SearchLetterCoordsData *hit = textHitRows.at(i);
        if (hit->mark) {
            tableView->setRowHidden(i, true);
            continue;
        }
        tableView->setRowHidden(i, false);
        auto *label = qobject_cast<QLabel *>(tableView->indexWidget(model->index(i, 7)));
        if (!label) {
            int depth = 0;
            if (model->chapterOfRow(&depth, i) < 0)
                continue;
            label = showmedialistcolumnsLabel(listFont);
            tableView->setIndexWidget(model->index(i, 7), label);
        }
        model->showRowChapter(label, i);
    }
}

// Applies changed sort keys to whichever list is showing. The text hits need their hidden rows and
// labels set anew after the sort, because both belong to row positions and not to hits.
void ShowMediaList::resortRows()
{
    if (textMode()) {
        sortTextHits();
        model->refreshAll();
        showTextHitRows();
    } else if (!rows.isEmpty()) {
        sortRows();
        showPage();
    }
}

} // namespace zt
