#pragma once
// The base of the title index: the list of row slots and what the list does
// whatever its rows show. It groups the editions of one title behind one row
// with a combo box, sorts the rows by the header's key word, places workbook
// rows under their titles, and decides whether the list may be closed (with
// nothing open, closing it ends the program after a question).
//
// The table shows two table rows per slot: row 2k the slot's title, row 2k+1 a
// 5-pixel spacer, or after the last member of an edition group a 32-pixel row
// with the edition combo box in column 1.

#include "titles/index/commondocindexdata.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QTableView>
#include <QWidget>

class QDialog;
class QMenu;
class QAction;
class QsKineticScroller;

namespace zt {

class ChkTitleUpdateCall;
class CommonDocIndexHeader;
class CommonDocIndexModel;

class CommonDocIndex : public QWidget {
    Q_OBJECT
public:
    // tab: the dialog that holds the list and replaces it on request.
    CommonDocIndex(bool startFlag, QDialog *tab, QWidget *parent = nullptr);
    ~CommonDocIndex() override;

    // Opens the row of the title path; the base opens nothing.
    virtual bool openTitle(const QString &titlePath, bool open);
    // No title update downloads run.
    virtual bool isIdle();
    bool isUpdateDownloading() const;
    // For every slot: its folder name in lower case to whether the row is on the
    // computer (a later slot of the same folder wins).
    QHash<QString, bool> titlePresenceByFolder() const;
    // The first slot whose row is being deleted, -1 when none.
    int firstRowBeingDeleted() const;
    // May the list be closed? With nothing open, closing it ends the program:
    // the user is asked, and on "Ano" the program quits (quitProgram).
    bool confirmClose(QWidget *parent);
    // The forced exit sequence of the window; the program ends through its
    // normal end once the dialog's run has returned.
    void quitProgram();
    // Marks the list discarded and asks the dialog to put a new list in its place.
    void requestRecreate();
    bool isDiscarded() const { return discarded; }
    bool isShown() const { return shown; }

    // Deletes every slot (not the records) and empties every row's positions.
    void clearRows();
    // Edition groups, the sort by the header's key word and the workbook rows
    // under their titles; every row's positions follow.
    void arrangeRows();
    void createEditionCombos();
    void applyEditionVisibility();
    // The two records are editions of one title.
    static bool sameTitleFamily(const CommonDocIndexData *a, const CommonDocIndexData *b);

    const QList<RowSlot *> &rowSlots() const { return rows; }
    QTableView *tableView() const { return view; }
    CommonDocIndexHeader *listHeader() const { return header; }

public slots:
    void slot_comboBoxVerTitle_currentIndexChanged(int index);

protected:
    quint32 sortKeyWord() const;

    bool homeMode;
    QString documentsRoot;
    // The login the update checks are asked under, and its password digest.
    QString serviceLogin;
    QString servicePassword;
    // The running update checks (owned).
    QList<ChkTitleUpdateCall *> updateCheckCalls;
    bool startFlag;
    QDialog *tab;
    bool shown = false;
    bool discarded = false;
    bool opening = false;
    bool stepScheduled = true;
    QList<RowSlot *> rows;
    CommonDocIndexHeader *header = nullptr;
    QTableView *view = nullptr;
    CommonDocIndexModel *model = nullptr;
};

// The change notices of the list's model, in the two-rows-per-slot mapping.
class CommonDocIndexModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CommonDocIndexModel(const QList<RowSlot *> &rows, QObject *parent = nullptr);

    void columnChanged(int column);
    void rowChanged(int slot);
    void allRowsChanged();
    void cellsChanged(const QList<int> &positions, int column);
    void announceLayoutChange();

protected:
    const QList<RowSlot *> &rows;
};

// The table of a title list: no headers of its own (the list header stands
// above it), no selection, no grid, scrolled by the pixel and by finger.
class CommonDocIndexTV : public QTableView {
    Q_OBJECT
public:
    CommonDocIndexTV(const QList<RowSlot *> &rows, const bool &busy, QWidget *parent = nullptr);
    ~CommonDocIndexTV() override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

    const QList<RowSlot *> &rows;
    const bool &busy;
    QsKineticScroller *scroller;
    QMenu *menu = nullptr;
    QAction *shortcutAction = nullptr;
    // The database of the row the context menu was opened over.
    QString shortcutTitlePath;
};

} // namespace zt
