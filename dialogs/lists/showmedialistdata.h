#pragma once
// What the media list is made of: one row per listed item and the page item
// through which it sits on a page (the placement; usually the item itself),
// the table model of its 20 page rows (or of the text-search hits), the model
// of its three-row header with the sortable captions, and the visibility box
// of a page row.

#include "common/tables/balancedsorttree.h"
#include "dialogs/lists/mediatypes.h"
#include "dialogs/lists/showlistmodel.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QAbstractButton;

namespace zt {

struct FileItem;
struct PageCacheRecord;
class SearchLetterCoordsData;
class ShowMediaList;

class ShowMediaListData : public BalancedSortTreeData {
public:
    ShowMediaListData(const FileItem &placement, const FileItem &item, const QString &label,
                      const QList<TypeEntry> &typeEntries, char jumpKind);
    // The same with the entry of the item's type already found in the table
    // (null: the table has none).
    ShowMediaListData(const FileItem &placement, const FileItem &item, const QString &label,
                      const TypeEntry *typeEntry, char jumpKind);

    void setType(const QString &type, const QList<TypeEntry> &typeEntries);
    void setType(const QString &type, const TypeEntry *typeEntry);
    void updateSourceText();
    // The picture a preview shows: the image itself, or the preview picture of
    // a text or note outside the search window (mode 1).
    QString pictureFile(int mode) const;
    void updateLabel(int mode);
    QString displayText() const;
    // The inverse of displayText for renaming: the album and link tails stay.
    void setDisplayText(const QString &text);
    QString typeText() const;
    QString authorText() const;
    int chapterId() const;
    // Eight 4-bit keys, lowest nibble first: 0 id, 1 label, 2 name, 3 source,
    // 4 type, 5 chapter, 6 page, 7 and more author.
    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;
    // Page order, then left, top, placement id and item id; -1 without other.
    int comparePosition(const ShowMediaListData *other) const;
    // A row is listed while neither counter differs from 0.
    bool isListed() const { return placementGone == 0 && itemGone == 0; }

    QString label;
    QString name;
    QString linkTitle;
    QString sourceText;
    QString type;
    char jumpKind = 0;
    int typeOrder = 0;
    int pageId = -1;
    QString src;
    QString highresImg;
    int placementId = -1;
    int itemId = -1;
    bool visible = true;
    int left = 0;
    int top = 0;
    QString placementRegion;
    QString prevImg;
    QString placementCreatedBy;
    QString createdBy;
    int albumId = 0;
    bool home = false;
    QString region;
    int placementGone = 0;
    int itemGone = 0;
    QString typeName;
    // While the list sorts its rows: the record of the row's page, looked up
    // once per sort rather than twice per comparison (null: not known).
    bool sorting = false;
    const PageCacheRecord *sortingPage = nullptr;
};

// The name of a game from its row: its own name, else the name of the game
// that its configuration file stands for.
QString gameTitle(const QString &name, const QString &src);

class ShowMediaListModel : public ShowListModel {
    Q_OBJECT
public:
    ShowMediaListModel(QAbstractButton *rbTxt, const QFont &font);

    void setRows(const QVector<ShowMediaListData *> &rows);
    void setTextHits(const QVector<SearchLetterCoordsData *> &hits);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    int chapterOfRow(int *depth, int row) const override;
    // The page row showing rows[dataIndex]; -1 when it is not on the page.
    int pageRowOf(int dataIndex) const;
    // The row shown in a page row; null past the data.
    ShowMediaListData *rowAtPageRow(int pageRow) const;
    void refreshAll();
    void refreshPageColumn();
    bool textMode() const;

    QList<int> order;
    int pageOffset = 0;
    int currentRow = -1;
    int currentTextHit = -1;
    QVector<ShowMediaListData *> rows;
    QVector<SearchLetterCoordsData *> textHits;

private:
    QAbstractButton *m_rbTxt;
    QFont m_font;
};

class ShowMediaListModelH : public QAbstractItemModel {
    Q_OBJECT
public:
    ShowMediaListModelH(const QBrush &background, const QFont &plain, const QFont &underlined,
                        QAbstractButton *rbTxt, const QStringList &captions);
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QBrush m_background;
    QFont m_plain;
    QFont m_underlined;
    QAbstractButton *m_rbTxt;
    QStringList m_captions; // Id, Náhled, Název, Řetězec, Zdroj, Typ, Kapitola, Strana, Vytvořil
};

class ShowMediaListChBox : public QCheckBox {
    Q_OBJECT
public:
    ShowMediaListChBox(ShowMediaList *list, int pageRow, int column);

public slots:
    void ccc(bool checked);
    void setDownTrue();

private:
    ShowMediaList *m_list;
    int m_pageRow;
    int m_column;
};

} // namespace zt
