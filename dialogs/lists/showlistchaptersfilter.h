#pragma once
// The chapter and page filter of the exercise, media and group lists: two
// combo boxes filled from the open document's chapter tree and pages, each
// starting with "Vše". An active filter is painted yellow; choosing a page
// replaces the chapter filter. changedByUser comes when the user changed a
// filter, never when the program selects an entry.

#include "dialogs/lists/chapterlist.h"

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QFont;

namespace zt {

class ShowListChaptersFilter : public QObject {
    Q_OBJECT
public:
    explicit ShowListChaptersFilter(const QFont &panelFont);
    ~ShowListChaptersFilter() override;

    // Refills the chapter combo and reselects a chapter (the current page's
    // when the lists follow it); true when the chosen chapter changed.
    bool refreshChapters();
    // Refills the chapter combo; the choice falls back to "Vše".
    void fillChapterCombo();
    int currentChapterId() const;
    // Selects the chapter's entry, or "Vše" (false) when it is not listed.
    bool selectChapter(int chapterId);
    int currentPageId() const;
    // Selects the page's entry, or "Vše" (false) when it is not listed.
    bool selectPage(int pageId);
    void resetPageFilter();
    // Refills the page combo, keeping the chosen page when it is still listed.
    void refillPageCombo();
    void fillPageCombo(int selectPageId);
    // The chosen chapter's start and the start of the chapter after it (end
    // ord -1: to the end of the document); all -1/false for "Vše".
    void chapterPageRange(int &startOrd, bool &startRight, int &endOrd, bool &endRight,
                          const ScrivoFile *document) const;

    QString baseStyle;
    QComboBox *chaptersCombo;
    QList<ChapterListEntry> chapterEntries;
    QComboBox *pageCombo;
    QList<int> listedPageIds;
    bool chapterGuard = false;
    bool pageGuard = false;

signals:
    void changedByUser();

private slots:
    void slot_chaptersFilter_currentIndexChanged(int index);
    void slot_pageFilter_currentIndexChanged(int index);
};

} // namespace zt
