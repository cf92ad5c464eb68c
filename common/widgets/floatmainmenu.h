#pragma once
// The main window's menu bar as a touch-friendly list: one row per entry,
// sub-menus entered by tapping and left through a "Zpět" row at the top, the
// list scrolled by dragging. Choosing a command runs it and hides the menu,
// which then emits its destroyed signal so that the frame holding it closes.

#include "common/widgets/qskineticscroller.h"

#include <QAbstractListModel>
#include <QList>
#include <QTableView>

class QAction;

namespace zt {

class FloatMainMenuModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FloatMainMenuModel(const QList<QAction *> &actions, QObject *parent = nullptr);
    ~FloatMainMenuModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QAction *backAction() const { return m_backAction; }
    QAction *actionOfRow(int row) const { return current.value(row); }
    int levelCount() const { return levels.size(); }

signals:
    void hideMenu();

public slots:
    void on_itemClicked(QModelIndex index);
    void on_backTriggered();
    void on_displayMenu();

private:
    void setRows(const QList<QAction *> &list, bool withBack);

    QList<QAction *> current;
    QList<QList<QAction *>> levels;
    QAction *m_backAction;
};

class FloatMainMenu : public QTableView {
    Q_OBJECT
public:
    FloatMainMenu(const QList<QAction *> &actions, QWidget *parent = nullptr);
    ~FloatMainMenu() override;

    FloatMainMenuModel *menuModel() const { return m_model; }

public slots:
    // Back to the top level, and shown.
    void displayMenu();
    void on_hideMenu();

private:
    QsKineticScroller scroller;
    FloatMainMenuModel *m_model;
};

} // namespace zt
