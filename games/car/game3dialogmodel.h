#pragma once
// The question table of the car game configurator: the row number and the
// question of each row; the delete button, the text field and the answers
// button of a row are widgets the configurator places into the cells. Rows of
// deleted questions stay in the view, hidden, and are used again for the next
// questions added.

#include "games/car/game3question.h"

#include <QAbstractTableModel>
#include <QList>

namespace zt {

class Game3DialogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Game3DialogModel(const QList<Game3Question> *questions);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // One more row reported (the reported rows only grow).
    void addTotalRow();

    // The rows in use, always as many as there are questions.
    int shownRows = 0;
    // The rows reported: the most ever in use.
    int totalRows = 0;

private:
    const QList<Game3Question> *m_questions;
};

} // namespace zt
