#pragma once
// The question table of the secret-word quiz, shared by its configurator and
// its wizard's questions page: one row per question with a delete button,
// the order number of the questions with text, the question's text, a button
// that opens its answers and the move buttons. Every change that can change
// the secret word is announced.

#include "templates/secretquiz/tmpl14config.h"
#include "templates/secretquiz/tmpl14question.h"

#include <QAbstractTableModel>
#include <QObject>

class QTableView;

namespace zt {

// The order column numbers the questions with text only (the gaps of the
// secret word have none).
class Tmpl14DialogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Tmpl14DialogModel(QList<Tmpl14QuestionData *> *questions);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void layoutChangedNow();
    void beginAddRow(int row) { beginInsertRows(QModelIndex(), row, row); }
    void endAddRow() { endInsertRows(); }
    void beginTakeRow(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void endTakeRow() { endRemoveRows(); }
    // The order numbers follow texts that became empty or not.
    void numbersChanged();

private:
    QList<Tmpl14QuestionData *> *m_questions;
};

class Tmpl14QuestionTable : public QObject {
    Q_OBJECT
public:
    enum Column { Delete, Order, Text, Answers, Up, Down, Columns };

    // The table shows the questions (which the owner keeps); the model is the
    // owner's too, set on the table by the owner.
    Tmpl14QuestionTable(QTableView *table, Tmpl14DialogModel *model, QList<Tmpl14QuestionData *> *questions,
                        QWidget *owner);

    // The cell widgets of every row, or of one.
    void setupRows();
    void setupRow(int row);
    // A new empty question at the end, made current.
    void addQuestion();
    // Column 2 takes the width the other columns leave.
    void fitColumns();

signals:
    // A question's text, the order or the answers changed.
    void solutionChanged();

public slots:
    void rowButAnswers();
    void rowButUp();
    void rowButDw();
    void rowButDel();

private:
    void clearRow(int row);
    void makeRowCurrent(int row);
    int senderRow() const;

    QTableView *m_table;
    Tmpl14DialogModel *m_model;
    QList<Tmpl14QuestionData *> *m_questions;
    QWidget *m_owner;
    Tmpl14RowArrows m_arrows;
};

} // namespace zt
