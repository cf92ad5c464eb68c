#pragma once
// The media and object list: every item of the open document, 20 rows a
// page, filtered by type, text, chapter, page and author, sorted by the
// captions of its header. One window serves the navigation panel's list
// (mode 0), the main window's search window "Vyhledávání" (mode 1: also
// scripts, jumps, shapes and games, a bulk replace, and a search in the
// printed textbook text) and the item pickers of other dialogs (modes 2 to
// 6). The rows follow the document's changes without loading again.

#include "common/dialogs/helppagefilter.h"
#include "dialogs/lists/mediatypes.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace zt {

struct FileItem;
class AbstractAudioPlayer;
class SearchLetterCoordsData;
class ShowListChaptersFilter;
class ShowMediaListData;
class ShowMediaListModel;
class ShowMediaListTV;
class ShowMediaListTVH;

class Ui_ShowMediaList {
public:
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout_2;
    QLabel *label;
    QLabel *pgLabel;
    QHBoxLayout *horizontalLayout;
    QRadioButton *rbObj;
    QRadioButton *rbTxt;
    QCheckBox *cbIconsOnly;
    QPushButton *butMoreColumns;
    QPushButton *pgLL;
    QPushButton *pgL;
    QPushButton *pgR;
    QPushButton *pgRR;
    QHBoxLayout *centralLayoutHead;
    QHBoxLayout *centralLayout;

    void setupUi(QDialog *dialog);
};

// Takes amount off the values (indexes 0 to lastIndex), the largest first,
// cutting the widest down to the next widths in turn.
void shrinkLargest(int *values, int lastIndex, int amount);
// A play time as the list shows it: "m:ss", with hours "h:mm:ss".
QString mediaDurationText(qint64 milliseconds);
// Opens the editor of the item's content by its type: the source of a link,
// the rich-text editor of a text or note, the code editor of a script, the
// configurator of a game.
void editItemContent(int itemId, const QString &type, bool home, const QString &src, const QString &createdBy,
                     QWidget *parent = nullptr);

// The item picker ("Výběr položky": every chapter, every page) run modally,
// showing only rows of the type when one is given; false when it was left
// without a choice, otherwise the chosen row's id, type and source.
struct PickedMediaItem {
    int id = -1;
    QString type;
    QString source;
};
bool pickMediaListItem(const QString &type, PickedMediaItem *picked);

class ShowMediaList : public QDialog {
    Q_OBJECT
public:
    ShowMediaList(bool textSearch, int mode, int excludedAlbumId = -1, int fixedPageId = -1,
                  const QSet<int> *excludedItemIds = nullptr);
    ~ShowMediaList() override;

    // Window and modes
    void updateHeading();
    void updateModeRadios();
    void presetTypeFilter(const QString &type);
    QPixmap *scaledIcon(const QString &path) const;

    // Columns, fitting, paging, order
    void applyColumnVisibility();
    void setInitialColumnWidths();
    void fitColumns();
    void beginColumnDrag(int column);
    void dragColumnTo(int change);
    void updatePaging();
    void resetPage();
    void refreshRowWidgets(int pageRow, const ShowMediaListData *row);
    void refreshPageRows();
    void sortRows();
    void sortTextHits();
    void rebuildOrder();
    void showTextHitRows();
    void resortRows();

    // Services for the window and the panels
    void setPresetCurrentPage(bool on) { presetCurrentPage = on; }
    void focusTable();
    void refreshPageNumbers();
    void refreshRowStates();
    void resetToCompactColumns();
    void refreshList();
    void refreshLinkRows();
    void collectPageItemIds(QSet<int> &ids) const;
    void markDeletedItems();
    void clearRows();
    void hiddenBoxToggled(int pageRow, int column, bool checked);
    void clearSearchMarks();
    void clearTextHitMarks();
    QStringList selectedTypes() const;
    // Another document opens: the rows of the old one go.
    void documentClosed();
    // For the window's state probe: shown (0/1), listed rows, previews still
    // pending, text hits shown, then the types of the shown page's rows
    // joined by "/", all joined by ",".
    QString probeText() const;

    // Loading
    void reload(bool force, bool refillPage, bool gotoCurrentPage);

    // Previews
    void showPage();
    int fillRowPreview(int rowIndex, int pageRow);
    void doOneRowPrev3(ShowMediaListData *row, int pageRow);
    void previewStep();
    void refreshItemPreview(int itemId);
    QPixmap durationPixmap(const QPixmap &icon, const QString &path);

    // Filters, find next, replace
    bool selectFilterPage(int pageId);
    void showTextSearch();
    void showObjectList();
    void showType(const QString &type);
    // Restricts a picker to the items of the type: as showType, but the
    // pictures are all listed, not only those shown as icons.
    void setTypeFilter(const QString &type);
    void switchMode(bool textMode, bool gotoCurrentPage);
    void fillCreatedByFilter();

    // Row actions
    void rowAction(int pageRow, int column);

    // Document notifications
    void itemHiddenChanged(int placementId, bool visible);
    void itemNameChanged(int itemId, const QString &name);
    void itemAlbumChanged(int itemId, int albumId);
    void itemRegionChanged(int id, const QString &region);
    void itemMoved(int id, int left, int top);
    void itemDeleted(int id);
    void itemWithdrawn(int id);
    void itemUndeleted(int id);
    void itemReturned(int id);
    void itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg);
    void itemPreviewChanged(int id, bool home, const QString &prevImg);
    void itemTypeChanged(int id, const QString &type);
    void itemChanged(const FileItem &item);
    void refreshAfterEdit(int flags);

    // Read by callers and tests
    Ui_ShowMediaList *form() const { return ui; }
    ShowMediaListTV *table() const { return tableView; }
    ShowMediaListTVH *header() const { return headerView; }
    ShowMediaListModel *listModel() const { return model; }
    QLineEdit *searchField() const { return searchEdit; }
    QComboBox *typeCombo() const { return typeFilter; }
    QComboBox *authorCombo() const { return createdByFilter; }
    ShowListChaptersFilter *chapterFilter() const { return chaptersFilter; }
    QPushButton *replaceBtn() const { return replaceButton; }
    QPushButton *nextBtn() const { return nextButton; }
    QPushButton *searchBtn() const { return searchButton; }
    int listMode() const { return mode; }
    int currentPageIndex() const { return pageIndex; }
    const QVector<ShowMediaListData *> &allRows() const { return rows; }
    const QVector<SearchLetterCoordsData *> &textHitList() const { return textHits; }
    const QVector<SearchLetterCoordsData *> &sortedTextHits() const { return textHitRows; }
    int pageRowPending(int pageRow) const { return pageRows[pageRow]; }
    int previewTimer() const { return loadTimerId; }
    int markTimer() const { return markTimerId; }
    QWidget *hiddenBox(int pageRow) const;
    struct ColumnLimit {
        int column;
        int minWidth;
        int lower;
        int upper;
    };
    const ColumnLimit &columnLimit(int i) const { return columnLimits[i]; }
    int highlighted() const { return highlightedItem; }
    int typeIndexOfLastLoad() const { return lastTypeIndex; }
    QString textOfLastTextLoad() const { return lastTextSearch; }
    int loadCount() const { return loads; }

    int selectedId = -1;
    QString selectedSource;
    QString selectedType;
    int previewWidth = 0;
    bool compactColumns = true;
    int lastToggledRow = -1;

public slots:
    void butApplyFilter_clicked();
    void butReplace_clicked();
    void butNext_clicked();
    void slot_typeFilter_currentIndexChanged(int index);
    void slot_createdByFilter_currentIndexChanged(int index);
    void slot_rbTxt_toggled(bool checked);
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_enabButReplace();
    void slot_vsbRangeChanged(int min, int max);
    void on_butMoreColumns_clicked();
    void slot_tableView_columnExplicitlyResized();
    void on_pgLL_clicked();
    void on_pgL_clicked();
    void on_pgR_clicked();
    void on_pgRR_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makePageRowWidgets();
    void setActiveFilterStyle(QComboBox *combo);
    void reloadObjects(bool force, bool refillPage, bool gotoCurrentPage);
    void reloadText(bool force, bool refillPage, bool gotoCurrentPage);
    void searchGlyphs(const QString &typed, int pageId, int firstOrd, bool firstRight, int lastOrd, bool lastLeft,
                      QSet<int> &pagesWithHits);
    void searchLetters(const QString &typed, int pageId, int firstOrd, bool firstRight, int lastOrd,
                       bool lastLeft, const QSet<int> &pagesWithHits);
    void readPageRange(int &firstOrd, bool &firstRight, int &lastOrd, bool &lastLeft, int &pageId) const;
    void textHitAction(int hit);
    // 1 marked, 0 skipped, -1 the page's letters or coordinates end before
    // the hit does (the activation ends there).
    int markLetterHit(const SearchLetterCoordsData *hit, bool blinking, int hitIndex, int pageId);
    void applyCounterStep(int id, int operation);
    bool ownPlacement(const ShowMediaListData *row) const;
    bool ownItem(const ShowMediaListData *row) const;
    bool textMode() const;
    bool pickerMode() const { return mode >= 2 && mode <= 6; }
    void deleteRow(ShowMediaListData *row);
    void showOrPlay(ShowMediaListData *row);
    void editRow(ShowMediaListData *row);
    void rowProperties(ShowMediaListData *row);
    void renameRow(ShowMediaListData *row);

    Ui_ShowMediaList *ui;
    int mode;
    int excludedAlbumId;
    int fixedPageId;
    const QSet<int> *excludedItemIds;
    HelpPageFilter helpPage;
    int iconHeight = 32;
    bool loaded = false;
    bool shown = false;
    // Shown and not hidden since: a second show is only the window shown again.
    bool onScreen = false;
    bool firstResize = true;
    ShowMediaListTVH *headerView = nullptr;
    ShowMediaListTV *tableView = nullptr;
    ShowMediaListModel *model = nullptr;
    QVector<ShowMediaListData *> rows;
    int rowCount = 0;
    int pageIndex = 0;
    bool typePresetPending = false;
    QString presetType;
    // Whether a preset of the type "image" ticks "Jen ikony".
    bool presetIconsOnly = true;
    QPushButton *replaceButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *searchButton = nullptr;
    QLineEdit *searchEdit = nullptr;
    QComboBox *typeFilter = nullptr;
    ShowListChaptersFilter *chaptersFilter = nullptr;
    QComboBox *createdByFilter = nullptr;
    int anonymousIndex = 1;
    QFont listFont;
    QString fontStyle;
    QPixmap *emptyPixmap = nullptr;
    QList<TypeEntry> typeEntries;
    QWidget *hiddenBoxes[20] = {};
    int pageRows[20];
    int highlightedItem = -1;
    bool highlightState = false;
    int loadTimerId = 0;
    int markTimerId = 0;
    int dragColumn = -1;
    int dragStartWidth = 0;
    QHash<QString, int> durationCache;
    bool typeFilterSilent = false;
    AbstractAudioPlayer *audioPlayer = nullptr;
    QString markText;
    QString titleText;
    QString textSearchTitle;
    QVector<SearchLetterCoordsData *> textHits;
    QVector<SearchLetterCoordsData *> textHitRows;
    // A text search has made textHitRows (also when it found nothing): the
    // next one clears the hit marks on the page first.
    bool textHitRowsMade = false;
    int textSearchLength = 0;
    bool lastIconsOnly = false;
    QString lastSearch;
    int lastTypeIndex = -1;
    int lastFirstOrd = -1;
    int lastLastOrd = -1;
    bool lastFirstRightPart = false;
    bool lastLastLeftPart = false;
    int lastPageId = -1;
    // ScrivoFile::itemRowArrivals at the last object load.
    int lastItemRowArrivals = -1;
    QString lastTextSearch;
    bool textSnapshotValid = false;
    int lastTextFirstOrd = -1;
    int lastTextLastOrd = -1;
    bool lastTextFirstRightPart = false;
    bool lastTextLastLeftPart = false;
    int lastTextPageId = -1;
    bool tabletMode = false;
    bool presetCurrentPage = false;
    bool rbTxtSilent = false;
    QByteArray savedGeometry;
    int lastFitWidth = -1;
    ColumnLimit columnLimits[5];
    int loads = 0;
};

// The label of a preview cell: a double click acts as the row's column 10.
class PixmapLabel : public QLabel {
    Q_OBJECT
public:
    PixmapLabel(ShowMediaList *list, int pageRow);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ShowMediaList *m_list;
    int m_pageRow;
};

// A push button of one cell of a page row.
class ShowMediaListButton : public QPushButton {
    Q_OBJECT
public:
    ShowMediaListButton(ShowMediaList *list, int pageRow, int column, const QString &caption);

public slots:
    void ccc();

private:
    ShowMediaList *m_list;
    int m_pageRow;
    int m_column;
};

} // namespace zt
