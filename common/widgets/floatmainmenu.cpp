/*
 * Shows a tree of menu actions one level at a time. A stack of action lists records the path from
 * the top level to the open sub-menu, and the rows are rebuilt from its last list inside a model
 * reset. Taps go from the view's clicked signal to the model, which enters a sub-menu, goes back
 * or runs a command; only a command makes the model tell the view to hide.
 */
#include "common/widgets/floatmainmenu.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>

namespace zt {

FloatMainMenuModel::FloatMainMenuModel(const QList<QAction *> &actions, QObject *parent)
    : QAbstractListModel(parent)
{
    levels.append(actions);
    m_backAction = new QAction(tr("Zpět"), this);
    connect(m_backAction, &QAction::triggered, this, &FloatMainMenuModel::on_backTriggered);
    setRows(actions, false);
}

FloatMainMenuModel::~FloatMainMenuModel()
{
    delete m_backAction;
}

// Null, separator and hidden actions get no row, so a row number is an index into the filtered
// list and not into the menu's own. The filter runs anew on each call, while the stack keeps the
// unfiltered lists.
void FloatMainMenuModel::setRows(const QList<QAction *> &list, bool withBack)
{
    beginResetModel();
    current.clear();
    for (QAction *action : list) {
        if (action && !action->isSeparator() && action->isVisible())
            current.append(action);
    }
    if (withBack)
        current.insert(0, m_backAction);
    endResetModel();
}

int FloatMainMenuModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : current.size();
}

int FloatMainMenuModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant FloatMainMenuModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= current.size())
        return QVariant();
    QAction *action = current.at(index.row());
    if (role == Qt::DisplayRole)
        return action->text();
    if (role == Qt::DecorationRole) {
        if (action->menu())
            return QIcon(QStringLiteral(":/panel/resources/images/pg_up.png"));
        if (action == m_backAction)
            return QIcon(QStringLiteral(":/panel/resources/images/undo.png"));
    }
    return QVariant();
}

QVariant FloatMainMenuModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

Qt::ItemFlags FloatMainMenuModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    QAction *action = current.value(index.row());
    if (action && action->isEnabled())
        return Qt::ItemIsEnabled;
    return Qt::NoItemFlags;
}

void FloatMainMenuModel::on_itemClicked(QModelIndex index)
{
    QAction *action = current.value(index.row());
    if (!action || !action->isEnabled())
        return;
    if (QMenu *menu = action->menu()) {
        const QList<QAction *> sub = menu->actions();
        setRows(sub, true);
        levels.append(sub);
        return;
    }
    // Activating the back action runs on_backTriggered directly, which has replaced the rows by
    // the time this returns, so only the saved action pointer is used afterwards.
    action->activate(QAction::Trigger);
    if (action != m_backAction)
        emit hideMenu();
}

void FloatMainMenuModel::on_backTriggered()
{
    // The top-level list is never removed, so last() has a list to return. From three levels, one
    // step back leaves two and keeps the back row; the next leaves one and drops it.
    if (levels.size() > 1)
        levels.removeLast();
    setRows(levels.last(), levels.size() > 1);
}

void FloatMainMenuModel::on_displayMenu()
{
    while (levels.size() > 1)
        levels.removeLast();
    setRows(levels.last(), false);
}

FloatMainMenu::FloatMainMenu(const QList<QAction *> &actions, QWidget *parent)
    : QTableView(parent), scroller(Qt::Vertical, nullptr)
{
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    scroller.attachTo(this);
    m_model = new FloatMainMenuModel(actions, nullptr);
    connect(this, &QTableView::clicked, m_model, &FloatMainMenuModel::on_itemClicked);
    connect(m_model, &FloatMainMenuModel::hideMenu, this, &FloatMainMenu::on_hideMenu);
    setModel(m_model);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

FloatMainMenu::~FloatMainMenu()
{
    // The model has no parent, so the view deletes it, after letting go of it.
    setModel(nullptr);
    delete m_model;
}

void FloatMainMenu::displayMenu()
{
    m_model->on_displayMenu();
    show();
}

void FloatMainMenu::on_hideMenu()
{
    hide();
    emit destroyed(nullptr);
}

} // namespace zt
