/*
 * Lists the dated copies below the backup folder in a table and hands the double-clicked one to
 * the panel host for restoring. The constructor fills the table once. The text in the first column
 * is also the path below the backup folder, so the double click builds the full path from the cell
 * itself.
 */
#include "mainwindow/files/autobackup.h"

#include "mainwindow/panelhost.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zt {

AutoBackup::AutoBackup(QWidget *parent)
    : QDialog(parent), helpPage(QStringLiteral("pages/filemenu.html#bak")), mainWindow(panelHost())
{
    setObjectName(QStringLiteral("AutoBackup"));
    resize(480, 480);
    setWindowTitle(tr("Automatické zálohy"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *label = new QLabel(tr("Automatické zálohy"), this);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(14);
    font.setWeight(75);
    label->setFont(font);
    verticalLayout->addWidget(label);
    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->horizontalHeader()->setVisible(true);
    tableWidget->horizontalHeader()->setHighlightSections(false);
    tableWidget->verticalHeader()->setVisible(false);
    tableWidget->verticalHeader()->setHighlightSections(false);
    verticalLayout->addWidget(tableWidget);
    // Connects the table's double click to on_tableWidget_cellDoubleClicked by name, so the table
    // must already be a child called "tableWidget" here.
    QMetaObject::connectSlotsByName(this);

    backupFolderPath = (mainWindow ? mainWindow->backupFolder() : QString()) + QDir::separator();
    const QStringList entries = backupEntries(backupFolderPath);
    tableWidget->setColumnCount(2);
    tableWidget->setRowCount(entries.size());
    tableWidget->setHorizontalHeaderLabels({tr("Záloha"), tr("Vytvořeno dne")});
    for (int row = 0; row < entries.size(); ++row) {
        const QStringList texts{entries[row], backupDateText(entries[row])};
        for (int column = 0; column < 2; ++column) {
            auto *cell = new QTableWidgetItem(texts[column]);
            // Enabled alone leaves a cell neither editable nor selectable, so a double click
            // cannot change the text that the path is built from.
            cell->setFlags(Qt::ItemIsEnabled);
            tableWidget->setItem(row, column, cell);
        }
    }
    // Eight-digit day names sort as text in date order. Rows move here, so a row number no longer
    // matches its place in entries.
    tableWidget->sortItems(0, Qt::DescendingOrder);
}

QString AutoBackup::backupDateText(const QString &entry)
{
    // For example, "20310405" followed by the file name gives "05.04.2031".
    return entry.mid(6, 2) + QLatin1Char('.') + entry.mid(4, 2) + QLatin1Char('.') + entry.left(4);
}

QStringList AutoBackup::backupEntries(const QString &backupFolder)
{
    QStringList entries;
    const QDir folder(backupFolder);
    // A missing backup folder yields no names, so the result is simply empty.
    for (const QString &day : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        day.toLongLong(&isNumber, 10);
        // A folder "2031" fails on its length and "pictures" on the number test.
        if (day.size() != 8 || !isNumber)
            continue;
        const QDir dayFolder(folder.filePath(day));
        for (const QString &file : dayFolder.entryList({QStringLiteral("*.zt")}, QDir::Files))
            entries.append(day + QDir::separator() + file);
    }
    return entries;
}

void AutoBackup::on_tableWidget_cellDoubleClicked(int row, int)
{
    QTableWidgetItem *cell = tableWidget->item(row, 0);
    if (!cell || !mainWindow)
        return;
    const QString entry = cell->text();
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, tr("Návrat ke starší verzi dokumentu"),
        tr("Skutečně chcete aktuální soubor nahradit souborem %1?\nAktuální soubor bude navždy ztracen!").arg(entry),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton);
    // Closing the box with Escape counts as Cancel and leaves everything as it is.
    if (answer != QMessageBox::Yes)
        return;
    // The dialog stays open until the restore call returns, then closes whatever came of it.
    mainWindow->restoreBackup(backupFolderPath + entry, this);
    accept();
}

bool AutoBackup::event(QEvent *event)
{
    // The help filter sees each event first, and QDialog still handles it afterwards.
    helpPage.handleEvent(event);
    return QDialog::event(event);
}

void AutoBackup::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Two thirds of the list's width for the entry, one third for its date.
    const int third = tableWidget->contentsRect().width() / 3;
    // Division rounds down: a width of 470 gives 312 and 156, leaving two pixels free.
    tableWidget->setColumnWidth(0, third * 2);
    tableWidget->setColumnWidth(1, third);
}

} // namespace zt
