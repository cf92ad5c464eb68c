/*
 * Presents the picker's row list to a Qt view as a flat table that is computed on request. List
 * row k sits at table row 2k, and the odd table rows between are separators that answer only with
 * an alignment. Cell values are read from the list at each call, so a changed row shows up once
 * notifyCellChanged() is emitted for it, while adding or removing rows belongs between
 * beginReset() and endReset().
 */
#include "dialogs/imagemap/picker/imagemapdialog2model.h"

#include "dialogs/imagemap/picker/imagemapdialog2row.h"
#include "document/records/fileitemcache.h"

#include <QCoreApplication>
#include <QFont>

namespace zt {

namespace {

QString imagemapdialog2modelTr(const char *text)
{
    return QCoreApplication::translate("ImageMapDialog2Model", text);
}

} // namespace

// The list is kept by pointer and not owned, so it has to outlive the model; a null pointer reads
// as an empty table.
ImageMapDialog2Model::ImageMapDialog2Model(const QList<ImageMapDialog2Row *> *rows, QObject *parent)
    : QAbstractItemModel(parent), m_rows(rows)
{
}

QModelIndex ImageMapDialog2Model::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ImageMapDialog2Model::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ImageMapDialog2Model::rowCount(const QModelIndex &) const
{
    // n rows have n - 1 separators between them: 3 rows give 5 table rows, 1 gives 1. The empty
    // test keeps an empty list from yielding -1.
    return m_rows && !m_rows->isEmpty() ? 2 * m_rows->size() - 1 : 0;
}

int ImageMapDialog2Model::columnCount(const QModelIndex &) const
{
    return 6;
}

QVariant ImageMapDialog2Model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !m_rows)
        return QVariant();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column <= 1 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    // Table row 4 is list row 2, table row 3 a separator. The bound check also catches an index
    // taken before the list shrank.
    if (index.row() % 2 == 1 || index.row() / 2 >= m_rows->size())
        return QVariant();
    const ImageMapDialog2Row &row = *m_rows->at(index.row() / 2);
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 1:
            return row.id >= 1 ? QVariant(row.id) : QVariant();
        case 2:
            if (row.type == QLatin1String("group"))
                return imagemapdialog2modelTr("Skupina");
            if (row.type == QLatin1String("cut"))
                return imagemapdialog2modelTr("Výřez");
            if (row.type == QLatin1String("model3d"))
                return QStringLiteral("3D");
            if (row.type == QLatin1String("qr"))
                return QStringLiteral("QR");
            return QVariant();
        case 3:
            return row.text;
        case 4:
            // A QR row shows its path whatever sourceKind() returns.
            if (sourceKind(row.type, row.path) != 0 || row.type == QLatin1String("qr"))
                return row.path;
            return QVariant();
        default:
            return QVariant();
        }
    case Qt::FontRole:
        if (column == 2 && (row.type == QLatin1String("qr") || row.type == QLatin1String("model3d"))) {
            QFont font(QStringLiteral("Arial"), 24, 75, false);
            return font;
        }
        return QVariant();
    case Qt::ToolTipRole:
        // The sound column has no display text, so the sound's id and path appear only here.
        if (column == 5 && row.soundId >= 1)
            return QString::number(row.soundId) + QStringLiteral(" - ") + row.soundPath;
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant ImageMapDialog2Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 1:
        return imagemapdialog2modelTr("Id");
    case 2:
        return imagemapdialog2modelTr("Typ");
    case 3:
        return imagemapdialog2modelTr("Náhled");
    case 4:
        return imagemapdialog2modelTr("Cesta");
    default:
        return QVariant();
    }
}

// Expects a table row, so list row 3 is passed as 6.
void ImageMapDialog2Model::notifyCellChanged(int tableRow, int column)
{
    const QModelIndex cell = index(tableRow, column);
    emit dataChanged(cell, cell);
}

} // namespace zt
