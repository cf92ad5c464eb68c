/*
 * Supplies the media list's rows and the models that show them. A row joins a placement on a page
 * with the item placed there, works out the texts for its cells and compares itself with other
 * rows for sorting and for dropping duplicates. The table model has two sources, chosen by the
 * state of a radio button: the text hits, or a page of 20 rows reached through pageOffset, then
 * order, then rows. Since order holds indices into rows, the two must be changed together. The
 * header model draws captions and dividing lines for the same columns, and the check box passes
 * its clicks on to the dialog.
 */
#include "dialogs/lists/showmedialistdata.h"

#include "common/parsing/texthelpers.h"
#include "common/richtext/documentrichtext.h"
#include "config/currentlogin.h"
#include "config/userdisplayname.h"
#include "dialogs/lists/listcolours.h"
#include "dialogs/lists/searchlettercoords.h"
#include "dialogs/lists/showmedialist.h"
#include "document/content/qrlinks.h"
#include "document/records/fileitem.h"
#include "document/records/fileitemcache.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTextDocument>

namespace zt {

namespace {

QString showmedialistdataTr(const char *text)
{
    return QCoreApplication::translate("ShowMediaListData", text);
}

// Takes a 64-bit value so that callers can subtract two ints without overflow, whatever their
// signs.
int showmedialistdataSign(qint64 value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Goes through a real document so that entities are decoded as well as tags removed:
// "<b>a</b>&amp;b" becomes "a&b".
QString showmedialistdataPlainText(const QString &html)
{
    // A text too deep or too long for the parser is read without it.
    if (!DocumentRichText::isWithinBudget(html))
        return textWithoutTags(html);
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

// A name of its own comes first. Otherwise the last 16 characters of src, exactly the length of
// "game1_config.xml", tell the built-in games apart, whatever folder stands before them. Any other
// file gives an empty title.
QString gameTitle(const QString &name, const QString &src)
{
    if (!name.isEmpty())
        return name;
    const QString tail = src.right(16);
    if (tail == QLatin1String("game1_config.xml"))
        return showmedialistdataTr("Housenka");
    if (tail == QLatin1String("game2_config.xml"))
        return showmedialistdataTr("Poznávačka");
    if (tail == QLatin1String("game3_config.xml"))
        return showmedialistdataTr("Auto");
    return QString();
}

ShowMediaListData::ShowMediaListData(const FileItem &placement, const FileItem &item, const QString &label_,
                                     const QList<TypeEntry> &typeEntries, char jumpKind_)
    : ShowMediaListData(placement, item, label_, mediaTypeEntryOf(typeEntries, item.type), jumpKind_)
{
}

// Page, position and visibility come from the placement; source, name and type come from the item.
// The type has to be set before updateSourceText, which chooses its branch by it.
ShowMediaListData::ShowMediaListData(const FileItem &placement, const FileItem &item, const QString &label_,
                                     const TypeEntry *typeEntry, char jumpKind_)
    : label(label_), name(item.name), jumpKind(jumpKind_), pageId(placement.pgId), src(item.src),
      highresImg(item.highresImg), placementId(placement.id), itemId(item.id), visible(placement.visible),
      left(placement.left), top(placement.top), placementRegion(placement.region), prevImg(item.prevImg),
      placementCreatedBy(placement.createdBy), createdBy(item.createdBy), albumId(item.albumId), home(item.home),
      region(item.region)
{
    setType(item.type, typeEntry);
    updateSourceText();
}

void ShowMediaListData::setType(const QString &type_, const QList<TypeEntry> &typeEntries)
{
    setType(type_, mediaTypeEntryOf(typeEntries, type_));
}

// A type without an entry gets an empty name and the order 0.
void ShowMediaListData::setType(const QString &type_, const TypeEntry *entry)
{
    type = type_;
    typeName = entry ? entry->name : QString();
    typeOrder = entry ? entry->order : 0;
}

// Works out the text of the source column and, for links, the title. A link whose src holds a
// known code shows the address and title found for it; any other link shows src. It has to run
// again whenever type or src changes, as both texts are stored.
void ShowMediaListData::updateSourceText()
{
    if (type == QLatin1String("link")) {
        const QByteArray code = qrLinkCode(src.toUtf8());
        if (!code.isEmpty()) {
            const QrLink link = findQrLink(code);
            if (!link.url.isEmpty()) {
                sourceText = link.url;
                linkTitle = link.text1;
                return;
            }
        }
        sourceText = src;
    } else {
        sourceText = sourceKind(type, src) != 0 ? src : QString();
    }
    // Reached on every path that found no title, so a title from an earlier src does not linger
    // and hide the name in displayText.
    linkTitle.clear();
}

// An image is its own picture. Texts and notes use their preview image, except in mode 1, and the
// other types have none.
QString ShowMediaListData::pictureFile(int mode) const
{
    if (type == QLatin1String("image"))
        return src;
    if ((type == QLatin1String("text") || type == QLatin1String("note")) && mode != 1)
        return prevImg;
    return QString();
}

// A text or note is labelled with its plain words only when it has no picture to show in this
// mode; otherwise the label is emptied. Types other than text, note and script keep the label they
// have.
void ShowMediaListData::updateLabel(int mode)
{
    if (type == QLatin1String("text") || type == QLatin1String("note"))
        label = pictureFile(mode).isEmpty() ? showmedialistdataPlainText(src) : QString();
    else if (type == QLatin1String("script"))
        label = src;
}

// Gives the name as the list shows it. Part of a stored name can be hidden behind or before the
// first "#": a link named "Mapa#12" shows "Mapa", and an album item named "12#Mapa" shows "Mapa"
// too. setDisplayText must split names in the same way.
QString ShowMediaListData::displayText() const
{
    if (type == QLatin1String("jump")) {
        // A jump keeps its target as a number in src, and a src that is not a number shows
        // nothing. The value -1 means the previous page only when jumpKind is 0; other kinds show
        // the name of the page with that number.
        bool ok = false;
        const int number = src.toInt(&ok, 10);
        if (!ok)
            return QString();
        const ScrivoFile *document = currentDocument();
        if (jumpKind != 0)
            return document ? document->pageName(document->pageIdByOrd(number)) : QString();
        if (number == -1)
            return showmedialistdataTr("Skok na předchozí stranu");
        return showmedialistdataTr("Skok na stranu ") + (document ? document->pageNumberText(number) : QString());
    }
    if (type == QLatin1String("game"))
        return gameTitle(name, src);
    if (type == QLatin1String("link")) {
        if (!linkTitle.isEmpty())
            return linkTitle;
        const int hash = name.indexOf(QLatin1Char('#'));
        return hash < 0 ? name : name.left(hash);
    }
    const int hash = name.indexOf(QLatin1Char('#'));
    if (albumId > 0 && hash >= 0)
        return name.mid(hash + 1);
    return name;
}

// Replaces only the part that displayText shows and keeps the rest. Setting "Plan" turns the link
// name "Mapa#12" into "Plan#12" and the album item name "12#Mapa" into "12#Plan". For a link with
// a linkTitle the name changes, but displayText goes on returning the title.
void ShowMediaListData::setDisplayText(const QString &text)
{
    const int hash = name.indexOf(QLatin1Char('#'));
    if (type == QLatin1String("link"))
        name = hash >= 0 ? text + name.mid(hash) : text;
    else if (albumId > 0 && hash >= 0)
        name = name.left(hash + 1) + text;
    else
        name = text;
}

QString ShowMediaListData::typeText() const
{
    if (albumId > 0 && !typeName.isEmpty())
        return typeName + showmedialistdataTr(" v albu");
    return typeName;
}

QString ShowMediaListData::authorText() const
{
    if (createdBy.isEmpty())
        return QStringLiteral("Anonymous");
    return userDisplayName(CurrentLogin{createdBy, QString(), QString()});
}

// Asks the document on each call, by page, left edge and region, so the result follows a row that
// has moved. Without a document it is -1.
int ShowMediaListData::chapterId() const
{
    const ScrivoFile *document = currentDocument();
    return document ? document->chapterOfItem(pageId, left, placementRegion) : -1;
}

// sortMode packs eight sort keys of four bits each, the lowest four being the most important. 0x64
// sorts by type order (4), then by page (6), and the remaining zeros compare placement ids, which
// settles ties. The first key that differs decides.
int ShowMediaListData::compare(const BalancedSortTreeData *otherData, qint32 sortMode) const
{
    const auto *other = static_cast<const ShowMediaListData *>(otherData);
    const ScrivoFile *document = currentDocument();
    for (int i = 0; i < 8; ++i, sortMode >>= 4) {
        int result = 0;
        switch (sortMode & 15) {
        case 0:
            result = showmedialistdataSign(qint64(placementId) - other->placementId);
            break;
        case 1:
            result = czechCompare(label, other->label);
            break;
        case 2:
            result = czechCompare(displayText(), other->displayText());
            break;
        case 3:
            result = czechCompare(sourceText, other->sourceText);
            break;
        case 4:
            result = showmedialistdataSign(qint64(typeOrder) - other->typeOrder);
            break;
        case 5: {
            // Rows outside any chapter come after those in one, and two such rows are equal here,
            // leaving the decision to the next key.
            const int mine = chapterId();
            const int theirs = other->chapterId();
            if (mine < 0 || theirs < 0)
                result = mine < 0 ? (theirs < 0 ? 0 : 1) : -1;
            else if (document)
                result = document->compareChapters(mine, theirs);
            break;
        }
        // During sortRows both rows carry page records looked up beforehand, and comparing those
        // avoids a lookup for each pair. Outside a sort the records are null, so the pages are
        // compared by id.
        case 6:
            if (!document)
                result = 0;
            else if (sorting && other->sorting)
                result = document->comparePageRecords(sortingPage, pageId, other->sortingPage, other->pageId);
            else
                result = document->comparePages(pageId, other->pageId);
            break;
        default:
            result = czechCompare(authorText(), other->authorText());
            break;
        }
        if (result < 0)
            return -1;
        if (result > 0)
            return 1;
    }
    return 0;
}

// The order by place that decides which duplicate rebuildOrder keeps: page, left edge, top edge,
// then the ids. Left comes before top, so an item at left 10, top 500 precedes one at left 40, top
// 0. The result is 0 only if both ids agree, and a null other comes last.
int ShowMediaListData::comparePosition(const ShowMediaListData *other) const
{
    if (!other)
        return -1;
    const ScrivoFile *document = currentDocument();
    if (const int pages = document ? document->comparePages(pageId, other->pageId) : 0)
        return pages;
    if (left != other->left)
        return left - other->left;
    if (top != other->top)
        return top - other->top;
    if (placementId != other->placementId)
        return placementId - other->placementId;
    return itemId - other->itemId;
}

// The table model

ShowMediaListModel::ShowMediaListModel(QAbstractButton *rbTxt, const QFont &font) : m_rbTxt(rbTxt), m_font(font)
{
}

bool ShowMediaListModel::textMode() const
{
    return m_rbTxt && m_rbTxt->isChecked();
}

// The rows change without a model reset: a reset would take the page rows'
// cell widgets away.
void ShowMediaListModel::setRows(const QVector<ShowMediaListData *> &newRows)
{
    emit layoutAboutToBeChanged();
    rows = newRows;
    // The old indices refer to the previous rows. Until the order is filled again, rowAtPageRow
    // finds nothing and the cells stay blank.
    order.clear();
    pageOffset = 0;
    currentRow = -1;
    emit layoutChanged();
}

void ShowMediaListModel::setTextHits(const QVector<SearchLetterCoordsData *> &hits)
{
    emit layoutAboutToBeChanged();
    textHits = hits;
    currentTextHit = -1;
    emit layoutChanged();
}

int ShowMediaListModel::rowCount(const QModelIndex &) const
{
    // Outside text mode the count is 20 however few rows the page holds, so the cell widgets keep
    // their rows. Rows without data are blank.
    return textMode() ? textHits.size() : 20;
}

int ShowMediaListModel::columnCount(const QModelIndex &) const
{
    return 16;
}

// Maps a row on the screen to its media row. With a pageOffset of 40, page row 3 reads order[43];
// if that holds 57, the result is rows[57]. Anything out of range gives null, which callers must
// expect on a page that is not full.
ShowMediaListData *ShowMediaListModel::rowAtPageRow(int pageRow) const
{
    const int position = pageOffset + pageRow;
    if (pageRow < 0 || position < 0 || position >= order.size())
        return nullptr;
    const int index = order.at(position);
    return index >= 0 && index < rows.size() ? rows.at(index) : nullptr;
}

// Returns the chapter of a row in either mode, or -1. The depth is written only if a chapter was
// found, so callers must set it beforehand. A chapter missing from the cache has depth 0.
int ShowMediaListModel::chapterOfRow(int *depth, int row) const
{
    const ScrivoFile *document = currentDocument();
    int chapter = -1;
    if (textMode()) {
        if (row >= 0 && row < textHits.size())
            chapter = textHits.at(row)->chapterId(document);
    } else if (const ShowMediaListData *data = rowAtPageRow(row)) {
        chapter = data->chapterId();
    }
    if (chapter >= 0 && document && depth) {
        const auto it = document->chapterCache().constFind(chapter);
        *depth = it != document->chapterCache().constEnd() ? std::max(0, document->chapterDepth(*it)) : 0;
    }
    return chapter;
}

int ShowMediaListModel::pageRowOf(int dataIndex) const
{
    const int count = std::min(20, int(order.size()) - pageOffset);
    // The order rises, so a page's first and last entries bound all the others. On a page that
    // holds indices 31 to 58, index 12 is refused without a search.
    if (count <= 0 || dataIndex < order.at(pageOffset) || dataIndex > order.at(pageOffset + count - 1))
        return -1;
    for (int i = count - 1; i >= 0; --i) {
        if (order.at(pageOffset + i) == dataIndex)
            return i;
    }
    return -1;
}

void ShowMediaListModel::refreshAll()
{
    const int count = rowCount();
    // Columns from 10 on hold only widgets, so the range ends at column 9. In text mode there may
    // be no hits, and then there is no last cell to name.
    if (count > 0)
        emit dataChanged(index(0, 0), index(count - 1, 9));
}

// Column 8 depends on the document's current page for its background, so a page change needs only
// this column redrawn.
void ShowMediaListModel::refreshPageColumn()
{
    const int count = rowCount();
    if (count > 0)
        emit dataChanged(index(0, 8), index(count - 1, 8));
}

QVariant ShowMediaListModel::data(const QModelIndex &modelIndex, int role) const
{
    const int row = modelIndex.row();
    const int column = modelIndex.column();
    if (row < 0 || column < 0 || !modelIndex.model())
        return QVariant();
    if (role == Qt::FontRole)
        return m_font;
    if (role == Qt::TextAlignmentRole) {
        if (column >= 3 && column <= 5)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    }
    const ScrivoFile *document = currentDocument();
    // Hits fill only the columns for text and page number.
    if (textMode()) {
        if (row >= textHits.size())
            return QVariant();
        const SearchLetterCoordsData *hit = textHits.at(row);
        if (role == Qt::DisplayRole) {
            if (column == 4)
                return hit->text;
            if (column == 8)
                return document ? document->pageNumberLabel(hit->pageId) : QString();
        } else if (role == Qt::BackgroundRole) {
            // Tested before the row's highlight, so the cell of the current page stays orange even
            // in the highlighted row.
            if (column == 8 && document && hit->pageId == document->actPageId())
                return QColor(255, 119, 0);
            if (row == currentTextHit)
                return QColor(Qt::yellow);
        }
        return QVariant();
    }
    const ShowMediaListData *data = rowAtPageRow(row);
    if (!data)
        return QVariant();
    if (role == Qt::DisplayRole) {
        // Columns 4 and 7 give no text here, because labels lying over those cells show the name
        // and the chapter.
        switch (column) {
        case 2:
            return data->placementId;
        case 3:
            return data->label;
        case 5:
            return data->sourceText;
        case 6:
            return data->typeText();
        case 8:
            return document ? document->pageNumberLabel(data->pageId) : QString();
        case 9:
            return data->authorText();
        default:
            return QVariant();
        }
    }
    if (role == Qt::BackgroundRole) {
        if (column == 8 && document && data->pageId == document->actPageId())
            return QColor(255, 119, 0);
        // currentRow is an index into rows and not a row on the screen, so the highlight stays
        // with its item when the page turns.
        if (order.value(pageOffset + row, -1) == currentRow && currentRow >= 0)
            return QColor(Qt::yellow);
        return listAuthorColour(data->createdBy, listUserLogin());
    }
    return QVariant();
}

// The header model

ShowMediaListModelH::ShowMediaListModelH(const QBrush &background, const QFont &plain, const QFont &underlined,
                                         QAbstractButton *rbTxt, const QStringList &captions)
    : m_background(background), m_plain(plain), m_underlined(underlined), m_rbTxt(rbTxt), m_captions(captions)
{
}

QModelIndex ShowMediaListModelH::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ShowMediaListModelH::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ShowMediaListModelH::rowCount(const QModelIndex &) const
{
    return 3;
}

int ShowMediaListModelH::columnCount(const QModelIndex &) const
{
    // The 16 list columns take two header columns each, numbers 1 to 32, which leaves 0, 33 and 34
    // without a list column.
    return 35;
}

// Only the last of the three rows carries captions. The caption of list column n stands in header
// column 2n+1, so case 9 belongs to list column 4. A caption list that is too short gives empty
// texts.
QVariant ShowMediaListModelH::data(const QModelIndex &modelIndex, int role) const
{
    if (!modelIndex.isValid() || !modelIndex.model())
        return QVariant();
    const int row = modelIndex.row();
    const int column = modelIndex.column();
    switch (role) {
    case Qt::DisplayRole: {
        if (row != 2)
            return QVariant();
        const bool text = m_rbTxt && m_rbTxt->isChecked();
        switch (column) {
        case 3:
            return QCoreApplication::translate("ShowMediaListTVH", "Zobrazit");
        case 5:
            return m_captions.value(0);
        case 7:
            return m_captions.value(1);
        case 9:
            // This column holds item names or the texts found, so its caption changes with the
            // radio button.
            return m_captions.value(text ? 3 : 2);
        case 11:
            return m_captions.value(4);
        case 13:
            return m_captions.value(5);
        case 15:
            return m_captions.value(6);
        case 17:
            return m_captions.value(7);
        case 19:
            return m_captions.value(8);
        default:
            return QVariant();
        }
    }
    case Qt::FontRole:
        return column == 3 ? m_plain : m_underlined;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // The even columns after 0 are the dividing lines, drawn only in the caption row.
        if (row == 2 && column != 0 && column % 2 == 0)
            return QBrush(Qt::gray);
        return m_background;
    default:
        return QVariant();
    }
}

// The visibility box

ShowMediaListChBox::ShowMediaListChBox(ShowMediaList *list, int pageRow, int column)
    : m_list(list), m_pageRow(pageRow), m_column(column)
{
    // clicked is sent for the user's clicks and not for setChecked, so filling a page with new
    // states does not count as a change by the user.
    connect(this, &QCheckBox::clicked, this, &ShowMediaListChBox::ccc);
}

void ShowMediaListChBox::ccc(bool checked)
{
    // Only the position on the screen is passed on; the list has to find the media row that stands
    // there now.
    if (m_list)
        m_list->hiddenBoxToggled(m_pageRow, m_column, checked);
}

// Makes the box look pressed without changing its check state or sending clicked.
void ShowMediaListChBox::setDownTrue()
{
    setDown(true);
}

} // namespace zt
