#pragma once
// The levels of the blinking-text exercise and the table that lists them in
// its configurator: one row per level with its number and a preview of its
// cards. Rows once shown stay in the model; the configurator hides the ones
// that no longer hold a level, so the buttons of a row keep their row number.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

namespace zt {

// Far above any real exercise: a file asking for more does not make more widgets.
const int tmpl23MaxLevels = 500;
const int tmpl23MaxItems = 100;
const int tmpl23MaxBoxes = 64;

// One card: its text (or image path), the text flashed for it, whether it is
// the right answer and whether it may open a combined answer.
struct Tmpl23Item {
    QString src;
    QString hint;
    bool correct = false;
    bool mayBeFirst = true;
};

// One level ("choice" in the file): "text" or "images" cards.
struct Tmpl23Level {
    QString type = QStringLiteral("text");
    QList<Tmpl23Item> items;
};

class Tmpl23DialogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Tmpl23DialogModel(const QList<Tmpl23Level> *levels);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rows below shownRows show a level; rowSlots is the highest count reached.
    int shownRows = 0;
    int rowSlots = 0;

    void setRowColor(int row, const QColor &colour);
    void refreshIdCell(int row);
    void relayout();

private:
    const QList<Tmpl23Level> *m_levels;
    QList<QColor> m_rowColors;
};

} // namespace zt
