/*
 * Answers the thumbnail table's questions about size, captions and colours from the owner's entry
 * list and the current document, keeping no copy of either. data() turns a row into an entry and a
 * part of that entry's five-row block, then looks up the page by its id. caption() and captions()
 * end in the same helper, so single and bulk captions read alike. Because the entries are read
 * live, the owner has to announce its changes through beginLayout(), endLayout() and
 * cellsChanged().
 */
#include "mainwindow/previews/pages/previewmodel.h"

#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/pages/celldelegate.h"
#include "mainwindow/previews/pages/preview.h"

#include <QColor>

namespace zt {

PagePreviewModel::PagePreviewModel(PagePreview *owner) : QAbstractItemModel(owner), m_owner(owner) {}

int PagePreviewModel::columnCount(const QModelIndex &) const
{
    return 4;
}

int PagePreviewModel::rowCount(const QModelIndex &) const
{
    // Two entries give 12 rows: row 0 is the margin, rows 1 to 10 are the two blocks and row 11
    // belongs to no entry.
    return 5 * m_owner->entries().size() + 2;
}

QModelIndex PagePreviewModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex PagePreviewModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

namespace {

// The caption texts, translated once for a whole list of captions.
struct PreviewCaptionTexts {
    QString page = PagePreviewModel::tr("Strana %1");
    QString pages = PagePreviewModel::tr("Strany %1, %2");
    QString subPage = PagePreviewModel::tr("Strana %1%2");
    QString subPages = PagePreviewModel::tr("Strana %1,%2%3");
};

// The caption of the page; subsByMaster, when given, holds the sub-pages of
// every master (else those of this page are looked up).
QString previewmodelCaption(ScrivoFile *document, int pageId, const QHash<int, QMap<QString, int>> *subsByMaster,
                            const PreviewCaptionTexts &texts)
{
    const PageCacheRecord *page = document ? document->pageRecord(pageId) : nullptr;
    if (!page)
        return QString();
    // The offset from position to printed number: a start page of 5 makes s 4, so position 1 reads
    // 5, or 5 and 6 with double pages.
    const int s = document->document().startPage - 1;
    const bool doublePages = document->isDoublePage();
    if (page->sub.isEmpty()) {
        QString text = doublePages ? texts.pages.arg(QString::number(2 * page->ord + s - 1),
                                                     QString::number(2 * page->ord + s))
                                   : texts.page.arg(page->ord + s);
        // QMap iterates in key order, so the sub-page names are listed sorted; a master without
        // sub-pages gets no suffix.
        const QMap<QString, int> subs =
            subsByMaster ? subsByMaster->value(pageId) : document->subPagesByName(pageId);
        bool first = true;
        for (auto it = subs.constBegin(); it != subs.constEnd(); ++it) {
            text += (first ? QStringLiteral(" - ") : QStringLiteral(", ")) + it.key();
            first = false;
        }
        return text;
    }
    // A sub-page is numbered by its master's position, not its own; -1 stands in when the master
    // has no record.
    const int m = document->pageRecord(page->masterId) ? document->pageOrd(page->masterId) : -1;
    if (doublePages)
        return texts.subPages.arg(QString::number(2 * m + s - 1), QString::number(2 * m + s), page->sub);
    // Both values go into one arg() call, so a percent sign and digit inside the sub-page name is
    // not taken for a placeholder.
    return texts.subPage.arg(QString::number(m + s), page->sub);
}

} // namespace

QString PagePreviewModel::caption(int pageId)
{
    return previewmodelCaption(currentDocument(), pageId, nullptr, PreviewCaptionTexts());
}

QStringList PagePreviewModel::captions(const QList<int> &pageIds)
{
    ScrivoFile *document = currentDocument();
    QStringList texts;
    if (!document) {
        // One empty text per page keeps the result as long as pageIds even without a document.
        for (int i = 0; i < pageIds.size(); ++i)
            texts << QString();
        return texts;
    }
    const QHash<int, QMap<QString, int>> subs = document->subPagesByMaster();
    const PreviewCaptionTexts captionTexts;
    for (int pageId : pageIds)
        texts << previewmodelCaption(document, pageId, &subs, captionTexts);
    return texts;
}

QVariant PagePreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return 164;
    const int row = index.row();
    const int column = index.column();
    // Row 5 gives entry 0, part 5 (the gap); row 6 gives entry 1, part 1. Row 0 also divides to
    // entry 0, hence the row < 1 test below, and the last row gives an entry equal to the list's
    // size.
    const int entry = (row - 1) / 5;
    const int part = row - 5 * entry; // 1 top frame, 2 thumbnail, 3 bottom frame, 4 caption
    const QList<PagePreviewSID *> &entries = m_owner->entries();
    if (row < 1 || entry >= entries.size())
        return QVariant();
    const int pageId = entries.at(entry)->pageId;
    if (role == Qt::DisplayRole) {
        if (column == 2 && part == 4)
            return caption(pageId);
        return QVariant();
    }
    if (role != Qt::BackgroundRole)
        return QVariant();
    ScrivoFile *document = currentDocument();
    const PageCacheRecord *page = document ? document->pageRecord(pageId) : nullptr;
    // In the thumbnail column only the parts above and below the picture count as frame.
    const bool frame = part >= 1 && part <= 3 && (column == 1 || column == 3 || (column == 2 && part != 2));
    if (frame && pageId == m_owner->markedPageId()) {
        if (!page || page->masterId < 1)
            return QColor(255, 255, 119);
        return QColor(119, 255, 119);
    }
    if (column == 2 && part == 4 && page) {
        // Tested before the sub-page colour, so a hidden sub-page gets the duller green; a visible
        // master page falls through to the view's own background.
        if (page->hidden)
            return page->masterId < 1 ? QColor(160, 160, 160) : QColor(160, 210, 160);
        if (page->masterId > 0)
            return QColor(170, 255, 170);
    }
    return QVariant();
}

} // namespace zt
