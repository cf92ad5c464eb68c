#pragma once
// Base of the detail dialogs that owners attach to a paged data table. The table
// asks it, for every detail cell of the shown page, whether a button stands
// there, what it says and whether it can be pressed, and tells it which record
// a pressed button belongs to before it emits DataTable::detailIdSet().

#include <QDialog>
#include <QString>

namespace zt {

class TableDetailDialog : public QDialog {
    Q_OBJECT
public:
    // Without a parent the dialog takes the program's dialog parent window.
    explicit TableDetailDialog(QWidget *parent = nullptr);

    // Row is the row on the page, column the index among the detail columns.
    virtual bool showDetailButton(int row, int column);
    virtual QString detailButtonText(int row, int column);
    virtual bool detailButtonEnabled(int row, int column);

    // The record (id, -1 for a new one), its page row and the detail column.
    void setDetail(int id, int row, int column);
    int detailId() const { return m_detailId; }
    int detailRow() const { return m_detailRow; }
    int detailColumn() const { return m_detailColumn; }

private:
    int m_detailId = -1;
    int m_detailRow = 0;
    int m_detailColumn = 0;
};

} // namespace zt
