// The list side of the title index: finding titles and workbooks in the
// documents folder, server-only rows, linking workbooks to their titles, the
// row slots and their widgets, search, and freshly downloaded titles.

#include "titles/index/showdocindex.h"

#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/parsing/texthelpers.h"
#include "common/widgets/centerwidget.h"
#include "config/currentlogin.h"
#include "titles/index/showdocindexform.h"
#include "titles/index/showdocindexview.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace zt {

ShowDocIndexData *ShowDocIndex::scanTitleFolder(const QString &folderName, bool addAsNew)
{
    QStringList filters;
    if (isDemoAccount()) {
        if (!groups[0].isEmpty())
            return nullptr;
        filters = QStringList{QStringLiteral("DEMO_*.zt"), QStringLiteral("index.*")};
    } else {
        filters = QStringList{QStringLiteral("*.zt"), QStringLiteral("index.*")};
    }
    const QDir folder(documentsRoot + folderName);
    // By name, ignoring case: the same database wins on every machine.
    const QFileInfoList entries = folder.entryInfoList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QString database;
    bool writable = false;
    QStringList iconFiles;
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name.right(3).toLower() != QLatin1String(".zt")) {
            if (name.left(6).toLower() == QLatin1String("index.") && entry.isReadable())
                iconFiles.append(name);
            continue;
        }
        if (name.left(16) == QLatin1String("~tmp_upgrade_src"))
            continue;
        if (!entry.isReadable() && !database.isEmpty())
            continue;
        database = name;
        writable = entry.isWritable() && canWriteFile(entry.absoluteFilePath());
    }
    if (database.isEmpty())
        return nullptr;
    const bool workbook = isWorkbookDatabaseName(database);
    if (workbook && addAsNew)
        return nullptr;
    auto *record = new ShowDocIndexData(folder, folderName, database, writable, iconFiles, QString());
    if (workbook) {
        workbookRows.append(record);
    } else if (addAsNew) {
        record->state = 0x1000;
        record->indexInGroup = 0;
    } else {
        record->groupIndex = 0;
        groups[0].append(record);
    }
    return record;
}

void ShowDocIndex::addServerRow(const QStringList &record, const QString &folderName)
{
    const int n = groups.size();
    auto *row = new ShowDocIndexDataV(record, folderName, n);
    startIconDownload(row);
    groups.append(QList<ShowDocIndexData *>{row});
}

ShowDocIndexData *ShowDocIndex::findRowByFolder(const QString &folderName, int *groupOut)
{
    const QString key = folderName.toLower();
    for (int g = groups.size() - 1; g >= 0; --g) {
        for (ShowDocIndexData *row : groups[g]) {
            if (row->state == 0x1000000 || row->folderName.toLower() != key)
                continue;
            if (row->isServerOnly() && groupOut)
                *groupOut = row->groupIndex;
            return row;
        }
    }
    for (ShowDocIndexData *row : workbookRows) {
        if (row->state != 0x1000000 && row->folderName.toLower() == key)
            return row;
    }
    return nullptr;
}

ShowDocIndexData *ShowDocIndex::findRowByPath(const QString &path)
{
    const int slash = path.indexOf(QLatin1Char('/'));
    if (slash <= 0)
        return nullptr;
    ShowDocIndexData *row = findRowByFolder(path.left(slash));
    if (!row || row->infoStatus == -1)
        return nullptr;
    return QDir::cleanPath(path) == QDir::cleanPath(row->relativePath()) ? row : nullptr;
}

void ShowDocIndex::linkWorkbooks(ShowDocIndexData *title, bool &needsRebuild, bool &updateAvailable,
                                 bool &needsEvaluation)
{
    const QStringList parts = title->workbookList.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part.size() <= 12 || part.left(9).toLower() != QLatin1String("documents")
            || (part.at(9) != QLatin1Char('\\') && part.at(9) != QLatin1Char('/')))
            continue;
        QString p = part.mid(10);
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString wanted = QDir::cleanPath(p);
        // Workbook databases of their own folders.
        for (ShowDocIndexData *w : workbookRows) {
            if (w->state == 0x1000000 || QDir::cleanPath(w->relativePath()) != wanted)
                continue;
            if (!title->workbooks.contains(w)) {
                title->workbooks.append(w);
                w->namedBy.append(title);
                const int s = w->state;
                if (s < 128) {
                    needsEvaluation = true;
                } else if (s == 0x2000) {
                    needsRebuild = true;
                    // An update of a queued workbook starts with the title updates.
                    updateAvailable = true;
                } else if (s > 0x2000) {
                    needsRebuild = true;
                }
            }
            break;
        }
        // Titles of group 0 named as workbooks.
        for (ShowDocIndexData *t : groups[0]) {
            if (t->state == 0x1000000 || QDir::cleanPath(t->relativePath()) != wanted)
                continue;
            if (!title->titleWorkbooks.contains(t)) {
                title->titleWorkbooks.append(t);
                t->namedBy.append(title);
                const int s = t->state;
                if (s == 0x2000) {
                    needsRebuild = true;
                    updateAvailable = true;
                } else if (s > 0x2000) {
                    needsRebuild = true;
                }
            }
            break;
        }
    }
}

void ShowDocIndex::rebuildDisplayList()
{
    clearRows();
    QList<ShowDocIndexData *> titles;
    auto listed = [](const ShowDocIndexData *r) { return r->state != 0x1000000 || r->deletion != 0; };
    for (const QList<ShowDocIndexData *> &group : groups) {
        for (ShowDocIndexData *r : group) {
            if (!listed(r))
                continue;
            titles.append(r);
            for (const QList<ShowDocIndexData *> *list : {&r->workbooks, &r->titleWorkbooks}) {
                for (ShowDocIndexData *w : *list) {
                    if (w->state < 0x4000 || !listed(w))
                        continue;
                    bool underOther = false;
                    for (ShowDocIndexData *other : w->namedBy) {
                        if (other != r && titles.contains(other) && sameTitleFamily(other, r)) {
                            underOther = true;
                            break;
                        }
                    }
                    if (!underOther)
                        rows.append(new RowSlot{w, r});
                }
            }
        }
    }
    for (ShowDocIndexData *r : titles)
        rows.append(new RowSlot{r, nullptr});

    int widths[7];
    bool hidden[7];
    for (int c = 0; c < 7; ++c) {
        widths[c] = view->columnWidth(c);
        hidden[c] = view->isColumnHidden(c);
    }
    QScrollBar *bar = view->verticalScrollBar();
    const int maximum = bar->maximum();
    const int value = bar->value();
    view->setModel(nullptr);
    view->setModel(model);
    bar->setMaximum(maximum);
    bar->setValue(value);
    for (int c = 0; c < 7; ++c) {
        view->setColumnWidth(c, widths[c]);
        view->setColumnHidden(c, hidden[c]);
    }
    model->announceLayoutChange();
    scheduleStepIfIdle();
    sort();
}

void ShowDocIndex::sort()
{
    arrangeRows();
    if (shown) {
        model->allRowsChanged();
        rebuildRowWidgets();
    }
}

void ShowDocIndex::rebuildRowWidgets()
{
    QScrollBar *bar = view->verticalScrollBar();
    const int value = bar->value();
    const int n = rows.size();
    int widest = 0;
    if (n > 0) {
        int w5 = view->columnWidth(5);
        for (int k = 0; k < n; ++k) {
            const int r = 2 * k;
            view->setRowHeight(r, 65);
            view->setRowHidden(r, true);
            view->setRowHidden(r + 1, true);
            view->setIndexWidget(model->index(r, 4), nullptr);
            const CommonDocIndexData *record = rows[k]->row;
            if (!record->icon.isNull())
                widest = qMax(widest, record->icon.width());
        }
        for (int k = 0; k < n; ++k) {
            const int r = 2 * k;
            auto *record = static_cast<ShowDocIndexData *>(rows[k]->row);
            QString text;
            QString toolTip;
            if (!rows[k]->anchorRow && record->serverFlags && record->state != 0x1000000
                && record->indexInGroup >= 0) {
                const QString pad = QStringLiteral("   ");
                TitleCatalogTitleDownload *download = findRunningTitleDownload(record->folderName.toLower());
                QString error;
                const unsigned state = download ? download->state(&error) : 0;
                if (download && state == 0x1004) {
                    text = tr("Chyba stahování, zkusit znovu");
                    toolTip = error;
                } else if (download && state == 0) {
                    text = pad + tr("Volby") + pad;
                } else if (download) {
                    // Column 5 shows the download's progress.
                } else if (record->isServerOnly())
                    text = pad + (record->availability == QLatin1String("DB") ? tr("Otevřít") : tr("Stáhnout")) + pad;
                else
                    text = pad + tr("Volby") + pad;
            }
            const QModelIndex cell = model->index(r, 5);
            if (text.isEmpty()) {
                view->setIndexWidget(cell, nullptr);
                continue;
            }
            QPushButton *button = nullptr;
            if (auto *holder = qobject_cast<CenterWidget *>(view->indexWidget(cell)))
                button = qobject_cast<QPushButton *>(holder->widget());
            if (!button) {
                button = new QPushButton;
                view->setIndexWidget(cell, new CenterWidget(button, 0));
                connect(button, &QPushButton::clicked, this, &ShowDocIndex::slot_rowButDownload_clicked,
                        Qt::QueuedConnection);
            }
            button->setStyleSheet(buttonStyle);
            button->setProperty("i", record->groupIndex);
            button->setProperty("k", record->indexInGroup);
            button->setToolTip(plainTextToolTip(toolTip));
            button->setText(text);
            const int w = button->sizeHint().width();
            button->setMinimumWidth(w);
            button->setMaximumWidth(w);
            w5 = qMax(w5, w + 8);
        }
        view->setColumnWidth(5, w5);
        createEditionCombos();
        // Update buttons: a row with an update or with a workbook that has one.
        int w4 = view->columnWidth(4);
        for (ShowDocIndexData *record : qAsConst(groups[0])) {
            // A queued update shows its progress and pause button here.
            if (record->progressBar && !record->rowPositions.isEmpty())
                w4 = qMax(w4, 170);
            if (record->state == 0x1000000 || record->rowPositions.isEmpty() || updateQueue.contains(record))
                continue;
            ShowDocIndexData *offered = record->findInState(0x2000, nullptr);
            if (!offered)
                continue;
            const QString text = offered == record ? QStringLiteral("   ") + tr("Aktualizovat") + QStringLiteral("   ")
                                                   : QStringLiteral("  ") + tr("Aktualizovat PS") + QStringLiteral("  ");
            auto *button = new QPushButton(text);
            button->setObjectName(QStringLiteral("butAct"));
            button->setStyleSheet(buttonStyle);
            button->setProperty("i", record->indexInGroup);
            connect(button, &QPushButton::clicked, this, &ShowDocIndex::slot_rowButAct_clicked, Qt::QueuedConnection);
            const int w = button->sizeHint().width();
            button->setFixedWidth(w);
            view->setIndexWidget(model->index(2 * record->rowPositions.first(), 4), new CenterWidget(button, 0));
            w4 = qMax(w4, w + 8);
        }
        view->setColumnWidth(4, w4);
        fitStatusColumn();
        applySearch();
        model->columnChanged(5);
    }
    view->setCurrentIndex(model->index(2 * n, 0));
    view->setRowHidden(2 * n, true);
    view->setColumnWidth(0, widest ? widest + 6 : 0);
    slot_vsbRangeChanged();
    bar->setValue(value);
    emit changed();
}

void ShowDocIndex::fitStatusColumn()
{
    if (view->isColumnHidden(4))
        return;
    const int now = view->columnWidth(4);
    int width = now;
    for (const RowSlot *slot : qAsConst(rows)) {
        if (const QLabel *label = slot->row->statusLabel)
            width = qMax(width, rowLabelWidthFor(label, 65 - 4, width, 260));
    }
    if (width == now)
        return;
    view->setColumnWidth(4, width);
    slot_vsbRangeChanged();
}

void ShowDocIndex::refreshRowWidgets()
{
    if (shown)
        rebuildRowWidgets();
}

void ShowDocIndex::on_butSearch_clicked()
{
    if (discarded)
        return;
    searchText = removeDiacritics(ui->searchFilter->text().trimmed());
    applySearch();
    emit changed();
}

void ShowDocIndex::applySearch()
{
    bool shownAgain = false;
    for (int k = rows.size() - 1; k >= 0; --k) {
        if (!rows[k]->row->matchesSearch(searchText)) {
            view->setRowHidden(2 * k, true);
            view->setRowHidden(2 * k + 1, true);
        } else if (view->isRowHidden(2 * k)) {
            view->setRowHidden(2 * k, false);
            view->setRowHidden(2 * k + 1, false);
            shownAgain = true;
        }
    }
    applyEditionVisibility();
    if (shownAgain)
        scheduleStepIfIdle();
}

void ShowDocIndex::scheduleStep()
{
    stepScheduled = true;
    QTimer::singleShot(50, this, &ShowDocIndex::slot_step);
}

void ShowDocIndex::scheduleStepIfIdle()
{
    if (!stepScheduled)
        scheduleStep();
}

void ShowDocIndex::slot_vsbRangeChanged()
{
    if (!view)
        return;
    int width = view->contentsRect().width() - view->columnWidth(0);
    for (int c = 2; c <= 6; ++c) {
        if (!view->isColumnHidden(c))
            width -= view->columnWidth(c);
    }
    QScrollBar *bar = view->verticalScrollBar();
    if (bar->maximum() != 0)
        width -= bar->sizeHint().width();
    view->setColumnWidth(1, qMax(10, width));
    header->update();
}

int ShowDocIndex::addTitleDownloaded(const QString &folderName)
{
    if (discarded)
        return 0;
    int group = 0;
    ShowDocIndexData *found = findRowByFolder(folderName, &group);
    if (found && group == 0)
        return 1;
    ShowDocIndexData *record = scanTitleFolder(folderName, true);
    if (!record)
        return 1;
    record->infoStatus = record->loadInfo();
    record->setStatusText(tr("Čerstvě stažen"));
    record->publishedText.clear();
    if (found && group > 0 && group < groups.size()) {
        clearRows();
        record->groupIndex = group;
        record->serverRecord = found->serverRecord;
        record->grade = gradeFromField(found->serverRecord.value(3));
        record->subject = found->serverRecord.value(4);
        groups[group] = QList<ShowDocIndexData *>{record};
        delete found;
    } else {
        record->groupIndex = groups.size();
        groups.append(QList<ShowDocIndexData *>{record});
    }
    rebuildDisplayList();
    for (int k = rows.size() - 1; k >= 0; --k) {
        if (rows[k]->row->folderName == folderName) {
            const QModelIndex cell = model->index(2 * k, 0);
            view->scrollTo(cell);
            view->scrollTo(cell);
            break;
        }
    }
    return -1;
}

int titleDownloaded(const QString &folderName)
{
    ShowDocIndex *index = ShowDocIndex::instance();
    return index ? index->addTitleDownloaded(folderName) : 0;
}

bool titleIndexIsOpen()
{
    ShowDocIndex *index = ShowDocIndex::instance();
    return index && !index->isDiscarded();
}

} // namespace zt
