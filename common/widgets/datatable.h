#pragma once
// The paged data table: a find field with find and reset buttons, page buttons
// with the page label ("1 - 10 z 25"), and a table view over a DataTableModel.
// With a detail dialog every shown row gets a check box in column 0 and a
// button in each detail column; without one the check-box column is hidden.
//
// The table does not own the model or the dialog. Over an invalid model it is
// never ready: it ignores every click and key.

#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QVector>

class QCheckBox;
class QTableView;

namespace Ui {
class TableForm;
}

namespace zt {

class DataTableModel;
class TableDetailDialog;

class DataTable : public QScrollArea {
    Q_OBJECT
public:
    DataTable(DataTableModel *model, TableDetailDialog *detailDialog, QWidget *parent = nullptr);
    ~DataTable() override;

    void setColumnHidden(int column, bool hide);
    // The size last computed by recountSize() (300 by 300 before).
    QSize preferredSize() const;

signals:
    // The detail dialog holds the record of a pressed detail button.
    void detailIdSet();
    void beforeFind();
    void checkBoxClicked(int id, bool checked);

public slots:
    void init();
    void RClicked();
    void RRClicked();
    void LClicked();
    void LLClicked();
    void recountSize();
    void findClicked();
    void setPageLabelText(int firstDataNum, int lastDataNum);
    void resetClicked();
    void clickedDetail();
    void createCellsObject(int from, int count);
    void slot_checkBoxClicked();
    void checkBoxesRefresh(int from, int count);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCheckBox *checkBoxOfRow(int row) const;

    Ui::TableForm *m_form = nullptr;
    QTableView *m_view = nullptr;
    DataTableModel *m_model = nullptr;
    TableDetailDialog *m_detailDialog = nullptr;
    // One slot per page row; the view owns the boxes and drops them with their rows.
    QVector<QPointer<QCheckBox>> m_checkBoxes;
    bool m_ready = false;
    QSize m_preferredSize = QSize(300, 300);
    int m_lastClickedRow = -1;
};

} // namespace zt
