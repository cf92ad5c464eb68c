#pragma once
// "Automatické zálohy": the dated backups under the open document's backup
// folder, newest day first, each column as wide as its texts need; a double
// click puts one back in place of the open document after a warning.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QString>

class QTableWidget;

namespace zt {

class PanelHost;

class AutoBackup : public QDialog {
    Q_OBJECT
public:
    explicit AutoBackup(QWidget *parent = nullptr);

    // The "Vytvořeno dne" text of an entry "yyyyMMdd<separator>file": dd.MM.yyyy
    // from its first eight characters.
    static QString backupDateText(const QString &entry);
    // The entries of a backup folder (ending in the separator): every "*.zt" file
    // of every subfolder whose name has eight characters and reads as a decimal
    // number, as "<folder><separator><file>", unsorted.
    static QStringList backupEntries(const QString &backupFolder);

    QTableWidget *table() const { return tableWidget; }

public slots:
    // Restores the backup of the row; the column does not matter.
    void on_tableWidget_cellDoubleClicked(int row, int column);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    HelpPageFilter helpPage;
    QTableWidget *tableWidget = nullptr;
    PanelHost *mainWindow = nullptr;
    QString backupFolderPath;
};

} // namespace zt
