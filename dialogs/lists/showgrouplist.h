#pragma once
// "Správce skupin objektů": every item group of the open document, ten to a
// page, filtered by name, author, page and chapter, sorted by a column.
// Names and layers are edited in their cells; the row buttons show the
// group's detail, mark it on its page, lock or unlock, deactivate or
// activate it and open its properties. Every change goes to the document
// store at once, and the cell, the button and the group on the page follow
// it; a write the store refuses for another user's group is told by the
// store, and the list shows the change until it reads the groups again.

#include <QCheckBox>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QPushButton>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace zt {

class ItemGroup;
class ScrivoFile;
class ShowGroupList;
class ShowListChaptersFilter;

class ShowGroupListWidget {
public:
    ShowGroupListWidget(ShowGroupList *list, int row, int column) : m_list(list), m_row(row), m_column(column) {}
    virtual ~ShowGroupListWidget();
    void setRow(int row) { m_row = row; }
    int row() const { return m_row; }

protected:
    ShowGroupList *m_list;
    int m_row;
    int m_column;
};

class ShowGroupListChBox : public QCheckBox, public ShowGroupListWidget {
    Q_OBJECT
public:
    ShowGroupListChBox(ShowGroupList *list, int row, int column);

public slots:
    void ccc(bool checked);
};

class ShowGroupListButton : public QPushButton, public ShowGroupListWidget {
    Q_OBJECT
public:
    ShowGroupListButton(const QString &text, ShowGroupList *list, int row, int column);

public slots:
    void ccc();
};

class ShowGroupList : public QDialog {
    Q_OBJECT
public:
    explicit ShowGroupList(QWidget *parent = nullptr);
    ~ShowGroupList() override;

    void rowButtonClicked(int row, int column);
    void visibilityBoxClicked(int row, int column, bool checked);

    QTableWidget *contentTable() const { return m_table; }
    QLabel *pageLabel() const { return m_pageLabel; }
    QLineEdit *nameEdit() const { return m_nameEdit; }
    QComboBox *authorFilter() const { return m_authorFilter; }
    ShowListChaptersFilter *chaptersFilter() const { return m_chaptersFilter; }
    QPushButton *searchButton() const { return m_searchButton; }
    QPushButton *pageButton(const char *name) const;
    int markedGroupId() const { return m_markedGroupId; }
    int currentPage() const { return m_currentPage; }
    // The group shown in a table row.
    int rowGroupId(int row) const;
    // For the window's state file: shown or not and each shown row (id, name,
    // name cell, lock button and its text).
    QString probeText() const;

public slots:
    void refreshData();
    void filterData();
    void sortDataAscending(int column);
    void sortDataDescending(int column);
    void itemChanged(int row, int column);
    void cancelCurrentHighlight();

private slots:
    void on_nextPage_clicked();
    void on_lastPage_clicked();
    void on_prevPage_clicked();
    void on_firstPage_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Row {
        int groupId;
        bool built;
    };
    void fillAuthorFilter();
    bool groupPassesFilter(int groupId) const;
    void showPage(int page);
    void buildRow(int groupId, int row);
    void sortByColumn(int column, Qt::SortOrder order);
    void setGroupMarked(int groupId, bool on);
    void connectEdits();
    void disconnectEdits();
    ItemGroup *findSceneGroup(int groupId) const;
    void refreshGroupPanel(int groupId);
    QList<ItemGroup *> sceneGroups(int groupId) const;

    int m_markedGroupId = -1;
    // The document the marked group belongs to: another open document's
    // page is never touched for it.
    QPointer<ScrivoFile> m_markedDocument;
    ShowListChaptersFilter *m_chaptersFilter;
    QLabel *m_pageLabel;
    QTableWidget *m_table;
    QLineEdit *m_nameEdit;
    QComboBox *m_authorFilter;
    QPushButton *m_searchButton;
    int m_currentPage = 0;
    int m_lastPage = -1;
    QList<Row> m_rows;
    bool m_editsConnected = false;
};

} // namespace zt
