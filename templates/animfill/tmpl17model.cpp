/*
 * Keeps one gap's choices as a flat table model and writes them out as a choices element. The rows
 * are heap objects the group owns and frees, and the right choice is an index beside them, not a
 * flag in the row. fromRead fills a group through appendRow, and choicesXml turns the same fields
 * back into text. Changes made to the public fields from outside reach the table only when one of
 * the signalling methods near the end is called.
 */
#include "templates/animfill/tmpl17model.h"

#include "common/parsing/configxml.h"
#include "common/parsing/tmpltext.h"
#include "templates/animfill/tmpl17config.h"

#include <QPainter>

namespace zt {

Tmpl17ModelRow::Tmpl17ModelRow(const QString &value, const QString &path) : value(value)
{
    picture.path = path;
    // A path such as "pics/a.png" has no "://" and so counts as chosen by dialog; an empty path
    // does too.
    picture.chosenByDialog = !path.contains(QLatin1String("://"));
}

Tmpl17Model::Tmpl17Model(QObject *parent) : QAbstractTableModel(parent)
{
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(40);
}

Tmpl17Model::~Tmpl17Model()
{
    qDeleteAll(rows);
}

int Tmpl17Model::rowCount(const QModelIndex &) const
{
    return rows.size();
}

int Tmpl17Model::columnCount(const QModelIndex &) const
{
    return 4;
}

QVariant Tmpl17Model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rows.size())
        return QVariant();
    if (index.column() == 0) {
        // A lone row reads "1"; with three rows they read "× 1", "× 2" and "× 3", so a second row
        // changes the first one's text as well.
        if (rows.size() == 1)
            return QStringLiteral("1");
        return QString(QChar(0x00d7)) + QLatin1Char(' ') + QString::number(index.row() + 1);
    }
    if (index.column() == 1)
        return index.row() == correctRow;
    // Columns 2 and 3 have no text of their own, because cell widgets cover them.
    return QVariant();
}

QVariant Tmpl17Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 1:
        return tr("OK");
    case 2:
        return tr("Hodnota");
    case 3:
        return tr("Obrázek");
    default:
        return QVariant();
    }
}

Tmpl17Model *Tmpl17Model::fromRead(const Tmpl17ReadGroup &read, QObject *parent)
{
    auto *group = new Tmpl17Model(parent);
    for (const auto &row : read.rows)
        group->appendRow(row.first, row.second);
    group->correctRow = read.correctRow;
    group->background = read.background;
    group->animation = read.animation;
    group->font.setFamily(read.fontFamily);
    group->font.setPointSize(read.fontSize);
    return group;
}

QString Tmpl17Model::choicesXml() const
{
    // value() gives null for an index outside the list, so a group without a right row is written
    // with an empty "for" instead of crashing.
    const Tmpl17ModelRow *right = rows.value(correctRow);
    // Animation 0 is written as an empty attribute, animation 3 as "3".
    QString t = QLatin1String("<choices for=\"") + tmplTextToXml(right ? right->value : QString(), false)
                + QLatin1String("\" animation=\"") + (animation > 0 ? QString::number(animation) : QString())
                + QLatin1String("\" image=\"\" color=\"#000000\" background=\"") + configXmlColor(background)
                + QLatin1String("\" font=\"") + configXmlText(font.family()) + QLatin1String("\" size=\"")
                + QString::number(font.pointSize()) + QLatin1String("\">\n");
    for (const Tmpl17ModelRow *row : rows) {
        if (row->picture.path.isEmpty())
            t += QLatin1String("<choice type=\"text\" value=\"") + tmplTextToXml(row->value, false)
                 + QLatin1String("\"/>\n");
        else
            t += QLatin1String("<choice type=\"image\" src=\"") + configXmlText(row->picture.path)
                 + QLatin1String("\" value=\"") + tmplTextToXml(row->value, false) + QLatin1String("\"/>\n");
    }
    t += QLatin1String("</choices>");
    return t;
}

void Tmpl17Model::appendRow(const QString &value, const QString &path)
{
    beginInsertRows(QModelIndex(), rows.size(), rows.size());
    rows.append(new Tmpl17ModelRow(value, path));
    endInsertRows();
}

void Tmpl17Model::removeRowAt(int row)
{
    // correctRow is not moved here: when it is 2 and row 0 goes, it stays 2, so the caller has to
    // keep it in step.
    if (row < 0 || row >= rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    delete rows.takeAt(row);
    endRemoveRows();
}

void Tmpl17Model::correctColumnChanged()
{
    // With no rows the last index would be row -1, hence the check.
    if (!rows.isEmpty())
        emit dataChanged(index(0, 1), index(rows.size() - 1, 1));
}

void Tmpl17Model::cellChanged(const QModelIndex &changed)
{
    emit dataChanged(changed, changed);
}

void Tmpl17Model::rowsRearranged()
{
    emit layoutChanged();
}

void Tmpl17RowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    // The base paint is not called, so the cell shows the check mark without the text "true".
    const bool checked = index.model()->data(index, Qt::DisplayRole).toBool();
    drawCheck(painter, option, option.rect, checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace zt
