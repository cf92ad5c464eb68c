#pragma once
// The category list panel ("Zajímavosti", "MPV", ...): the pages of one
// category that a visible page outside that category leads to by a jump item.
// Each row names the category page (in category 2 its name and, after the
// first "#", its subject) and the printed numbers of the pages that lead to
// it. Filters by name, subject and one leading page; the column labels sort;
// a click on a name, a subject or "Zobrazit" shows the page and closes the
// list.

#include "common/dialogs/helppagefilter.h"
#include "common/tables/balancedsorttree.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPushButton>

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace zt {

class ShowCatList;
class ShowMediaListTV;

class ShowCatListData : public BalancedSortTreeData {
public:
    QList<int> sourcePageOrds; // ascending, without repeats, never empty
    int pageId = -1;
    bool splitsSubject = false;

    // Name and subject as the page cache holds them now.
    QString name() const;
    QString subject() const;
    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;
};

class ShowCatListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ShowCatListModel(const QColor &headerColor);
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void layoutWasChanged();

    int rowTotal = 0;
    ShowCatListData **rowArray = nullptr;
    QColor headerColor;
};

class ShowCatListLabel : public QLabel {
    Q_OBJECT
public:
    ShowCatListLabel(ShowCatList *list, int column, const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ShowCatList *m_list;
    int m_column;
};

class ShowCatListButton : public QPushButton {
    Q_OBJECT
public:
    ShowCatListButton(const QString &text, ShowCatList *list, int row);

public slots:
    void ccc();

private:
    ShowCatList *m_list;
    int m_row;
};

class ShowCatList : public QDialog {
    Q_OBJECT
public:
    ShowCatList(int category, QWidget *parent = nullptr);
    ~ShowCatList() override;

    void refresh();
    void pageCategoryChanged(int pageId);
    void categoriesChanged();
    void pageNameChanged(int pageId);
    void sortByColumn(int column);
    void rowButtonClicked(int row, int column);
    // For the window's state file: shown or not and each row (name, subject,
    // pages, name cell and button), under "catList" and the category.
    QString probeText() const;

    int category() const { return m_category; }
    int sortMode() const { return m_sortMode; }
    int rowCount() const { return m_rows.size(); }
    const ShowCatListData *sortedRow(int position) const { return m_sortedRows[position]; }
    ShowMediaListTV *view() const { return m_view; }
    ShowCatListModel *model() const { return m_model; }
    QLineEdit *nameFilter() const { return m_nameFilter; }
    QLineEdit *subjectFilter() const { return m_subjectFilter; }
    QComboBox *pageFilter() const { return m_pageFilter; }
    ShowCatListLabel *headerLabel(int column) const { return m_headerLabels[column]; }
    const QList<int> &pageFilterIds() const { return m_pageFilterIds; }
    QString pageFilterStyle() const { return m_pageFilterStyle; }

public slots:
    void butApplyFilter_clicked();
    void vsbRangeChanged(int min, int max);
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_pageFilter_currentIndexChanged(int index);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void clearRows();
    void sortRows();
    void updateHeaderCursors();
    void adjustColumns();
    void fillPageFilter();

    bool m_firstResize = true;
    bool m_hiddenSinceShow = true;
    bool m_shown = false;
    QVBoxLayout *m_layout;
    HelpPageFilter m_helpPage;
    ShowMediaListTV *m_view;
    int m_category;
    ShowCatListModel *m_model;
    QList<ShowCatListData *> m_rows;
    ShowCatListData **m_sortedRows = nullptr;
    int m_sortMode = 0x210;
    ShowCatListLabel *m_headerLabels[3] = {};
    QLineEdit *m_nameFilter;
    QLineEdit *m_subjectFilter;
    QComboBox *m_pageFilter;
    QString m_pageFilterStyle;
    QList<int> m_pageFilterIds;
    bool m_tabletMode;
};

} // namespace zt
