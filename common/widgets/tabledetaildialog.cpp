/*
 * The defaults put an enabled "Detail" button in each detail cell, whatever its row and column; a
 * derived dialog overrides the ones it needs.
 */
#include "common/widgets/tabledetaildialog.h"

#include "common/dialogs/modaldialogs.h"

namespace zt {

TableDetailDialog::TableDetailDialog(QWidget *parent)
    : QDialog(parent ? parent : dialogParentWindow())
{
}

bool TableDetailDialog::showDetailButton(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    return true;
}

QString TableDetailDialog::detailButtonText(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    return tr("Detail");
}

bool TableDetailDialog::detailButtonEnabled(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    return true;
}

// Only stores the three values for the getters; it neither shows nor refreshes the dialog.
void TableDetailDialog::setDetail(int id, int row, int column)
{
    m_detailId = id;
    m_detailRow = row;
    m_detailColumn = column;
}

} // namespace zt
