#pragma once
// The card table of the pairs game, shared by its dialog and its wizard page:
// the pairs (a row each, the left card in column 0, the right one in column
// 1), their thumbnails, adding a pair at the top, removing one after a
// question, editing a card by a double click or from the context menu, and
// "Nastavit všem".

#include "templates/pairs/tmpl7config.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QList>
#include <QObject>
#include <QTableView>

class QAction;
class QMenu;
class QPushButton;

namespace zt {

class Tmpl7Card;
class Tmpl7CardTable;

struct Tmpl7Pair {
    Tmpl7Card *left = nullptr;
    Tmpl7Card *right = nullptr;
};

// Rows and two columns, no data: every cell shows a thumbnail widget.
class Tmpl7Model : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit Tmpl7Model(int rows, QObject *parent = nullptr);
    ~Tmpl7Model() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int m_rows;
};

class Tmpl7TableView : public QTableView {
    Q_OBJECT
public:
    Tmpl7TableView(Tmpl7CardTable *table, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Tmpl7CardTable *m_table;
};

class Tmpl7CardTable : public QObject {
    Q_OBJECT
public:
    // owner: the parent of the view and of the cards; removeButton: the
    // owner's "Odebrat pár", enabled while a row is chosen. Pictures are shown
    // only from inside documentFolder.
    Tmpl7CardTable(const QDir &exerciseFolder, const QDir &documentFolder, QWidget *owner, QPushButton *removeButton);
    ~Tmpl7CardTable() override;

    Tmpl7TableView *view() const { return m_view; }
    int pairCount() const { return m_pairs.size(); }
    const QList<Tmpl7Pair> &pairs() const { return m_pairs; }
    QList<Tmpl7PairValues> pairValues() const;
    // Replaces every pair (file order is table order) and rebuilds the table.
    void setPairs(const QList<Tmpl7PairValues> &pairs);
    void clearPairs();
    void rebuildTable();
    void showCardThumbnail(int row, int column, const Tmpl7Card *card);
    void tablePressed(QMouseEvent *event);
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }

public slots:
    // A new pair of two new cards at the top.
    void addPair();
    // The pair of the chosen row, after "Opravdu odebrat?".
    void slot_actionDeleteRow();
    // The card editor on the chosen card.
    void slot_actionEnterCard();
    // "Nastavit všem": a new card's editor, and what was chosen in it goes to
    // every card.
    void setAllCards();

private:
    Tmpl7Card *newCard() const;

    QDir m_folder;
    QString m_folderPath;
    QDir m_document;
    QWidget *m_owner;
    QPushButton *m_remove;
    Tmpl7TableView *m_view = nullptr;
    Tmpl7Model *m_model = nullptr;
    QList<Tmpl7Pair> m_pairs;
    QAction *m_enterAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QMenu *m_menu = nullptr;
    int m_row = -1;
    int m_column = -1;
};

} // namespace zt
