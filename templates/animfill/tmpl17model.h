#pragma once
// One choice group of the animated fill-in exercise: the choices offered for
// one gap of the question, one of them the right one, with the group's
// background, font and animation. The choice table shows the current group;
// its rows carry a text field and a picture chooser as cell widgets.

#include "common/widgets/fileselect.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QItemDelegate>
#include <QList>
#include <QString>

namespace zt {

struct Tmpl17ReadGroup;

struct Tmpl17ModelRow {
    // The picture counts as chosen through the file dialog unless it is an address.
    Tmpl17ModelRow(const QString &value, const QString &path);
    QString value;
    FileSelectValue picture;
};

class Tmpl17Model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Tmpl17Model(QObject *parent = nullptr);
    ~Tmpl17Model() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A group as the reader found it.
    static Tmpl17Model *fromRead(const Tmpl17ReadGroup &read, QObject *parent);

    // The group's element of the configuration file (no line feed after it).
    QString choicesXml() const;

    void appendRow(const QString &value, const QString &path);
    void removeRowAt(int row);
    Tmpl17ModelRow *row(int row) const { return rows.value(row); }

    void correctColumnChanged();
    void cellChanged(const QModelIndex &index);
    void rowsRearranged();

    QList<Tmpl17ModelRow *> rows;
    int correctRow = 0;
    QColor background = QColor(QStringLiteral("#ffff40"));
    int animation = 0;
    QFont font;
};

// Column 1: only a check indicator, checked in the right row.
class Tmpl17RowDelegate : public QItemDelegate {
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace zt
