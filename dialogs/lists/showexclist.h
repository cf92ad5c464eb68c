#pragma once
// "Cvičení": the exercise list of the navigation panel. It lists the page
// exercises (one row per jump item that leads to an exercise page, and one
// per exercise-template web item on that page) and the template exercises
// behind link items, 50 rows a page, with a name, type, chapter, page and
// author filter, a two-row header whose captions sort and whose borders
// resize the columns, and row buttons that delete, show or hide, run and mark
// an exercise. Document notifications patch the loaded rows without a reload.

#include "common/dialogs/helppagefilter.h"
#include "document/content/exercisetemplates.h"

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMultiMap>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QVBoxLayout;

namespace zt {

struct FileItem;
class ScrivoFileCache;
class ShowExcListChBox;
class ShowExcListData;
class ShowExcListModel;
class ShowExcListTVH;
class ShowExcListTypeSID;
class ShowListChaptersFilter;
class ShowMediaListTV;

// The exercise editing of link items and template web items ("Editovat"):
// the configurators of the templates install it; without one the button
// stays disabled. It gets the row of the exercise's item and the list.
using ShowExcListEditHandler = std::function<void(const FileItem &item, QWidget *list)>;
void setShowExcListEditHandler(ShowExcListEditHandler handler);
const ShowExcListEditHandler &showExcListEditHandler();

class ShowExcList : public QDialog {
    Q_OBJECT
public:
    static constexpr int LinesPerPage = 50;
    // The sort mode of a fresh list: chapter, page, type, name, id, author.
    static constexpr int InitialSortMode = 0x501243;

    explicit ShowExcList(QWidget *parent = nullptr);
    ~ShowExcList() override;

    // Before every show: reloads when the chapters changed and it is visible.
    void refreshOnOpen();
    // The page set changed.
    void refreshRows();
    void pageNameChanged(int pageId);
    // A page was shown: the page column's current-page colour.
    void currentPageChanged();
    // The presentation mode changed; also run by every show: hides the
    // detail columns and fits the shared columns anew.
    void collapseDetails();

    // The exercise types of the document's exercise pages (the text after the
    // first "#" of their names, when not empty), each with the page's id.
    static QMultiMap<QString, int> exercisePageTypes(const ScrivoFileCache &document);

    // Document notifications; each acts on the rows already loaded.
    void itemHiddenChanged(int itemId, bool visible);
    void itemNameChanged(int itemId, const QString &name);
    void itemGeometryChanged(int itemId, int left);
    void itemRegionChanged(int itemId, const QString &region);
    void itemRowChanged(const FileItem &item);
    void itemDeleted(int itemId);
    void itemRemoved(int itemId);   // undo took back the item's insertion
    void itemUndeleted(int itemId);
    void itemRestored(int itemId);  // redo inserted the item again

    // Reads the rows anew; sameRows when only a filter changed, so that the
    // player pages read before are not read again.
    void reload(bool scrollToCurrent, bool sameRows = false);
    void sortAndShow(bool scrollToCurrent);
    void fillPageRows();
    void fillRow(ShowExcListData *row, int line);
    void showPage();
    void fillTypeFilter();
    void setFixedColumnWidths();
    void fitColumns();
    void focusTable();

    // The row shown at a table line, null for none.
    ShowExcListData *rowAt(int line) const;
    int rowCount() const { return m_rows.size(); }
    ShowExcListData *sortedRow(int index) const { return m_sortedRows.value(index); }

    // Row actions.
    void rowButtonClicked(int line, int column);
    void visibilityBoxClicked(int line, int column, bool checked, Qt::KeyboardModifiers modifiers);
    void runExercise(ShowExcListData *row);
    void setRowVisible(int line, bool visible);
    void deleteRow(ShowExcListData *row);
    void markRow(ShowExcListData *row);
    void editExercise(ShowExcListData *row);

    // Column widths between the header and the data table.
    void startColumnResize(int column);
    void dragColumnResize(int dx);

    // The widgets, for the window's own handling and for tests.
    ShowExcListTVH *headerView() const { return m_headerView; }
    ShowMediaListTV *tableView() const { return m_tableView; }
    ShowExcListModel *model() const { return m_model; }
    QLineEdit *nameFilter() const { return m_nameFilter; }
    QComboBox *typeFilter() const { return m_typeFilter; }
    QComboBox *authorFilter() const { return m_authorFilter; }
    ShowListChaptersFilter *chaptersFilter() const { return m_chaptersFilter; }
    QPushButton *searchButton() const { return m_searchButton; }
    QPushButton *moreColumnsButton() const { return m_butMoreColumns; }
    QLabel *pagingLabel() const { return m_pgLabel; }
    QPushButton *pagingButton(int which) const; // 0 "<<", 1 "<", 2 ">", 3 ">>"
    ShowExcListChBox *visibilityBox(int line) const { return m_visibilityBoxes[line]; }
    QWidget *lineWidget(int line, int column) const;
    int pageOffset() const { return m_pageOffset; }
    int anchorRow() const { return m_anchorRow; }
    int highlightedId() const { return m_highlightedId; }
    bool detailsHidden() const { return m_detailsHidden; }
    int rowHeight() const { return m_rowHeight; }
    int firstTemplateIndex() const { return m_firstTemplateIndex; }
    const QFont &listFont() const { return m_listFont; }
    // For the window's state probe: shown or not, the paging text and the
    // listed rows of the shown page as "name/type/page number/visible".
    QString probeText() const;

public slots:
    void butApplyFilter_clicked();
    void slot_typeFilter_currentIndexChanged(int index);
    void slot_createdByFilter_currentIndexChanged(int index);
    void on_pgLL_clicked();
    void on_pgL_clicked();
    void on_pgR_clicked();
    void on_pgRR_clicked();
    void on_butMoreColumns_clicked();
    void resizeColumns();
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_tableView_columnExplicitlyResized();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void clearRows();
    void fillAuthorFilter();
    // The template page base name of a web item ("tmpl11"), empty for none;
    // read once per load and item.
    QString webItemTemplate(const FileItem &webItem);
    // The last row in display order whose item is itemId, and its index.
    ShowExcListData *lastRowOf(int itemId, int *index) const;
    int lineOfIndex(int index) const;
    void hideLineOf(int index);
    // The removal counters of every row naming the item as first or second item.
    enum class CounterStep { Deleted, InsertionUndone, Undeleted, InsertionRedone };
    void stepCounters(int itemId, CounterStep step);

    int m_rowHeight = 22;
    bool m_firstResize = true;
    bool m_shown = false;
    // False from a show until the next hide: a show in between (a question
    // lifting and giving back the stay-on-top hint) is no new opening.
    bool m_hiddenSinceShow = true;
    HelpPageFilter m_helpPage;
    QLabel *m_label = nullptr;
    QPushButton *m_butMoreColumns = nullptr;
    QLabel *m_pgLabel = nullptr;
    QPushButton *m_pgLL = nullptr;
    QPushButton *m_pgL = nullptr;
    QPushButton *m_pgR = nullptr;
    QPushButton *m_pgRR = nullptr;
    QVBoxLayout *m_layoutHead = nullptr;
    QVBoxLayout *m_layoutData = nullptr;
    ShowExcListTVH *m_headerView = nullptr;
    ShowMediaListTV *m_tableView = nullptr;
    ShowExcListModel *m_model = nullptr;
    ShowExcListTypeSID *m_typeDelegate = nullptr;
    QFont m_listFont;
    QString m_filterStyle;
    QList<ShowExcListData *> m_rows;
    QList<ShowExcListData *> m_sortedRows;
    QList<ExerciseTemplate> m_templates;
    QLineEdit *m_nameFilter = nullptr;
    QComboBox *m_typeFilter = nullptr;
    int m_firstTemplateIndex = 0;
    ShowListChaptersFilter *m_chaptersFilter = nullptr;
    QComboBox *m_authorFilter = nullptr;
    int m_anonymousIndex = 1;
    QPushButton *m_searchButton = nullptr;
    int m_highlightedId = -1;
    bool m_highlightedReplaced = false;
    bool m_ownChange = false;
    int m_resizeColumn = -1;
    int m_resizeStartWidth = 0;
    bool m_detailsHidden = false;
    bool m_filtersLocked = false;
    bool m_tabletMode = false;
    int m_pageOffset = 0;
    ShowExcListChBox *m_visibilityBoxes[LinesPerPage] = {};
    int m_anchorRow = -1;
    int m_lastWidth = -1;
    // Web item id to its template page name, for one load.
    QHash<int, QString> m_templateOfWebItem;
};

} // namespace zt
