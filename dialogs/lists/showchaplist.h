#pragma once
// "Kapitoly": the chapter list panel of the navigation panel. A table of the
// chapters of the open document, indented by level, with the printed number of
// each chapter's start page and a "Zobrazit" button; a click on a name or on
// the button shows the chapter's start page and closes the list. A name
// filter that ignores accents and case narrows the rows. Every show rebuilds
// the rows; showing it closes the other list panels.

#include "common/dialogs/helppagefilter.h"
#include "dialogs/lists/chapterlist.h"
#include "dialogs/lists/showlistmodel.h"

#include <QDialog>
#include <QFont>
#include <QPushButton>

class QLabel;
class QLineEdit;
class QTableView;
class QVBoxLayout;
class QsKineticScroller;

namespace zt {

class ShowChapList;

class ShowChapListModel : public ShowListModel {
    Q_OBJECT
public:
    ShowChapListModel(const QList<ChapterListEntry> *rows, const QFont &font);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    int chapterOfRow(int *depth, int row) const override;

private:
    const QList<ChapterListEntry> *m_rows;
    QFont m_font;
};

class ShowChapListButton : public QPushButton {
    Q_OBJECT
public:
    ShowChapListButton(ShowChapList *list, int pageId);
    int pageId() const { return m_pageId; }

public slots:
    void ccc();

private:
    ShowChapList *m_list;
    int m_pageId;
};

class ShowChapList : public QDialog {
    Q_OBJECT
public:
    explicit ShowChapList(QWidget *parent = nullptr);
    ~ShowChapList() override;

    QLineEdit *nameFilter() const { return m_nameFilter; }
    QPushButton *applyFilter() const { return m_applyFilter; }
    QTableView *tableView() const { return m_tableView; }
    const QList<ChapterListEntry> &rows() const { return m_rows; }
    void adjustColumns();
    // For the window's state file: shown or not, the filter, its button and
    // each row (plain title, depth, page number, name cell and button).
    QString probeText() const;

public slots:
    void refresh();
    void vsbRangeChanged(int min, int max);
    void on_tableView_clicked(const QModelIndex &index);
    void on_tableView_doubleClicked(const QModelIndex &index);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    HelpPageFilter m_helpPage;
    bool m_firstResize = true;
    bool m_hiddenSinceShow = true;
    bool m_tablet;
    QLabel *m_label;
    QLineEdit *m_nameFilter;
    QPushButton *m_applyFilter;
    QTableView *m_tableView;
    QList<ChapterListEntry> m_rows;
    QFont m_rowFont;
    ShowChapListModel *m_model;
    QsKineticScroller *m_scroller;
};

// The tablet sizes of the lists from the tool size s, truncated as the
// program has always computed them: s / 1.6 and s x 0.7 with the double
// constants taken into extended precision (64 / 1.6 gives 39, 160 x 0.7
// gives 111, where doubles give 40 and 112).
int tabletFilterHeight(int toolsSize);
int tabletRowHeight(int toolsSize);

} // namespace zt
