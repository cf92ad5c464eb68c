#pragma once
// A page strip of the navigation panel: one row of page cells between two
// arrow cells, each cell a page's printed number (or, in the sub-page strip,
// its sub-page name) in a colour that tells its kind. A click on a cell goes
// to that page; the arrows step to the page before or after.
//
// Three kinds, chosen at construction:
// - the main strip: the visible master pages of the open document;
// - the sub-page strip (made with the main strip as its twin): the sub-pages
//   of the master page that is current in the open document, also of a
//   hidden one (an exercise covering its page): nothing else leads there;
// - the strip of another document: the pages of the document associated
//   with the open one (a workbook beside a textbook), or, in a process
//   started for a hand-over, the parent's pages. A click there does not
//   change the open document: it opens the other document at that page in a
//   separate process, or reports the page to the parent.
//
// A strip lays out on its first show and again when its width changes; a
// light relayout follows page changes, and a refresh rebuilds the page list
// from the documents. Strips of the open document show nothing while no
// document is open.

#include "mainwindow/navigation/strips/pagescrollmodel.h"
#include "mainwindow/navigation/strips/pagescrollsidblank.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QTableView>

namespace zt {

class PageScrollSIDIcon;
class PageScrollSIDPage;
class ScrivoFileCache;
class PageScrollDocument;

class PageScroll : public QTableView {
    Q_OBJECT
public:
    PageScroll(PageScroll *twin, bool ownDocument, QWidget *parent = nullptr);
    ~PageScroll() override;

    // Start again from the documents: the page list is thrown away and made
    // anew; the strip of another document reads its document again.
    void refresh();
    // full: rebuild the columns and cells; otherwise only widths and cells.
    void relayout(bool full);
    // The strip of another document: that page of it is current (reported by
    // the other process).
    void markActPage(int pageId);
    // The partner window's page: its id, or its ord when byOrd is set.
    void markPartnerPage(int number, bool byOrd);
    QString documentFileName() const;
    // The page id of the highlighted cell, -1 when none is highlighted.
    int highlightedPageId() const;

    // What the strip holds, for tests and the panel.
    bool isSubPageStrip() const { return !m_twin.isNull() || m_isSub; }
    bool hasOwnDocument() const { return m_ownDocument != nullptr; }
    bool hasBeenShown() const { return m_shown; }
    const QList<int> &pageList() const { return m_pages; }
    int firstIndex() const { return m_first; }
    int highlightedIndex() const { return m_highlighted; }
    int pageCellCount() const { return m_cells.size(); }
    const PageScrollSIDPage *pageCell(int i) const { return m_cells.value(i); }
    int cellWidth() const;
    const ScrivoFileCache *ownDocument() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void slot_clicked(const QModelIndex &index);

signals:
    // The cells were filled anew.
    void cellsChanged();

protected:
    // The page keys turn the document's pages wherever the keyboard is: a
    // strip that took it with a click lets them pass to the window.
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The own document cache, else the open document's; null while no
    // document is open.
    ScrivoFileCache *pageSource() const;
    void reloadDocument();
    void buildPageList(ScrivoFileCache *source);
    // Sub-page strip: a new list when the current master changed; true then.
    bool buildSubPageList(ScrivoFileCache *source);
    void refreshCells(bool full);
    void clearCells();
    void clearLayout();
    void goToIndex(int target);

    QPointer<PageScroll> m_twin;
    QPointer<PageScroll> m_subStrip;
    bool m_isSub = false;
    // Owned by a strip of another document; a sub-page strip never has one.
    PageScrollDocument *m_ownDocument = nullptr;
    QList<int> m_pages;
    QList<PageScrollSIDPage *> m_cells;
    PageScrollSIDIcon *m_leftArrow = nullptr;
    PageScrollSIDIcon *m_rightArrow = nullptr;
    PageScrollSIDBlank m_spacer;
    PageScrollModel m_model;
    QFont m_font;
    int m_first = 0;
    int m_highlighted = -1;
    int m_width = -1;
    int m_currentMaster = -1;
    int m_rememberedPage = -1;
    bool m_shown = false;
    // The page count the size hint was last given for.
    int m_hintCount = 0;
};

} // namespace zt
