#pragma once
// The solution table of the number-line configurator and wizard: one row per
// point or interval, its values in spin boxes that snap to the axis marks,
// coloured against the axis (red: off the axis or an end below its start;
// blue: between marks). Rows are never removed from the model: rows past the
// solution's length are hidden and reused.

#include "templates/numberline/tmpl15config.h"

#include <QAbstractTableModel>
#include <QObject>
#include <QPalette>
#include <QSpinBox>
#include <QStyledItemDelegate>

class QAbstractButton;
class QImage;
class QTableView;

namespace zt {

// Whoever a value box reports its changes to (row -1: the axis end box).
class Tmpl15RowOwner {
public:
    virtual ~Tmpl15RowOwner() = default;
    virtual void rowValueChanged(int row) = 0;
};

// A value box that moves to the neighbouring mark on its arrows, keys and
// wheel; typed values and values set through setValue are taken unchanged.
class Tmpl15DialogSpinBox : public QSpinBox {
    Q_OBJECT
public:
    Tmpl15DialogSpinBox(QSpinBox *origin, QSpinBox *step, Tmpl15RowOwner *owner, int row);

    int row() const { return m_row; }

public slots:
    void setValue(int value);

protected:
    bool event(QEvent *event) override;

private slots:
    void slot_valueChanged(int value);
    void slot_textEdited();

private:
    // The value set by the box itself (setValue or a snap): taken as it is.
    void setOwnValue(int value);

    QSpinBox *m_origin;
    QSpinBox *m_step;
    Tmpl15RowOwner *m_owner;
    int m_row;
    int m_last = 0;
    bool m_typed = false;
    bool m_own = false;
};

class Tmpl15DialogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void refreshLayout();
    void refreshDownArrow(int row);
    // One more row that ever existed (the table's row count).
    void grow();

    int count = 0;
    int created = 0;
};

// Paints the move arrow of column 4 (up, not in the first row) or 5 (down,
// not in the last visible row).
class Tmpl15DialogSID : public QStyledItemDelegate {
    Q_OBJECT
public:
    Tmpl15DialogSID(bool up, const int *count, const QImage *image);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool m_up;
    const int *m_count;
    const QImage *m_image;
};

// The table with its axis boxes: marking, adding, the row commands and the
// column widths, for the dialog and the wizard alike.
class Tmpl15SolutionTable : public QObject {
    Q_OBJECT
public:
    // to: the axis end box (made by the owner with row -1); intervals: the
    // interval mode button.
    Tmpl15SolutionTable(QTableView *view, QSpinBox *from, Tmpl15DialogSpinBox *to, QSpinBox *step,
                        QAbstractButton *intervals, Tmpl15RowOwner *owner, QObject *parent = nullptr);
    ~Tmpl15SolutionTable() override;

    int count() const { return m_model->count; }
    Tmpl15DialogSpinBox *startBox(int row) const;
    Tmpl15DialogSpinBox *endBox(int row) const;
    bool intervals() const;

    void addRow(int start, int end);
    // A click in the delete column (after confirm answered yes) or a move arrow.
    void deleteRow(int row);
    void moveRow(int row, bool up);
    void markValue(QSpinBox *box);
    void markRow(int row);
    // The axis boxes and every visible row, from the last to the first.
    void markAll();
    bool isSolutionValid() const;
    void adjustColumns();
    // Interval mode switched: the end columns shown or hidden; switching on,
    // every end becomes its start.
    void modeChanged(bool intervals);
    // The rows as the file holds them.
    QList<Tmpl15Row> rows() const;
    // The axis, the mode and the rows into the settings.
    void fillSolution(Tmpl15Config &config) const;
    // A value box changed: the axis end (row -1) re-marks everything, a row itself.
    void valueChanged(int row);

private:
    void swapRows(int a, int b);

    QTableView *m_view;
    QSpinBox *m_from;
    Tmpl15DialogSpinBox *m_to;
    QSpinBox *m_step;
    QAbstractButton *m_intervals;
    Tmpl15RowOwner *m_owner;
    Tmpl15DialogModel *m_model;
    QImage *m_upImage = nullptr;
    QImage *m_downImage = nullptr;
    Tmpl15DialogSID *m_upDelegate = nullptr;
    Tmpl15DialogSID *m_downDelegate = nullptr;
    QPalette m_normal;
    QPalette m_error;
    QPalette m_offMark;
};

} // namespace zt
