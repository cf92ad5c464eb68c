#pragma once
// One row of the exercise list "Cvičení". A page row stands for a jump item
// that leads to an exercise page, with one exercise-template web item of that
// page or with the page alone; a link row for a link item whose source is an
// exercise template page. The row keeps what the list shows and sorts by;
// names and types of page rows are read from the page cache when shown, so a
// renamed page shows its new name without a reload.

#include "common/tables/balancedsorttree.h"

#include <QString>

namespace zt {

struct FileItem;

class ShowExcListData : public BalancedSortTreeData {
public:
    ShowExcListData(const FileItem &item, const QString &templateName, const QString &name, int secondItemId,
                    int exercisePageId, const QString &author);

    QString name;          // link rows: the link's name; page rows: empty
    int pageId;            // the page that holds the jump or link item
    bool visible;
    int left;
    QString region;
    int itemId;            // the jump or link item
    int secondItemId;      // page rows: the template web item, -1 for the page alone; link rows: itemId
    int exercisePageId;    // page rows: the exercise page; link rows: -1
    QString createdBy;     // of the row's item: colour and delete right
    QString author;        // of the exercise: edit right and author column
    int deletedCount = 0;  // removals of itemId: above 0 deleted, below 0 insertion undone
    int secondDeletedCount = 0;
    QString templateName;  // the template's display name, empty for none
    QString itemType;      // "jump" or "link"

    bool isListed() const { return deletedCount == 0 && secondDeletedCount == 0; }
    QString nameText() const;
    QString typeText() const;
    QString authorText() const;
    int chapterId() const;
    int typeTextWidth() const;

    // Sort keys, lowest nibble first: 0 id, 1 name, 2 type, 3 chapter (rows
    // outside every chapter last), 4 page, 5 and above author.
    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;
    static int compareBy(const ShowExcListData *a, const ShowExcListData *b, int key);
};

} // namespace zt
