/*
 * Builds one row of the list and answers for its texts, its chapter and its place in the sort
 * order. The texts are worked out on demand from the row's fields and, for page rows, from the
 * page record of the open document, so the sort and the shown line rest on the same functions.
 * Chapter and page order also come from that document, and these lookups have a fallback for when
 * none is open.
 */
#include "dialogs/lists/showexclistdata.h"

#include "common/parsing/texthelpers.h"
#include "config/currentlogin.h"
#include "config/userdisplayname.h"
#include "document/records/fileitem.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

namespace zt {

namespace {

const PageCacheRecord *showexclistdataPage(int pageId)
{
    const ScrivoFile *document = currentDocument();
    return document ? document->pageRecord(pageId) : nullptr;
}

} // namespace

ShowExcListData::ShowExcListData(const FileItem &item, const QString &templateName, const QString &name,
                                 int secondItemId, int exercisePageId, const QString &author)
    : name(name), pageId(item.pgId), visible(item.visible), left(item.left), region(item.region), itemId(item.id),
      secondItemId(secondItemId), exercisePageId(exercisePageId), createdBy(item.createdBy), author(author),
      templateName(templateName), itemType(item.type)
{
}

QString ShowExcListData::nameText() const
{
    // A page named "Sums#Quiz" shows as "Sums"; a page without a record gives an empty name.
    if (exercisePageId != -1) {
        const PageCacheRecord *page = showexclistdataPage(exercisePageId);
        return page ? page->name.section(QLatin1Char('#'), 0, 0) : QString();
    }
    if (itemType == QLatin1String("link") && name.contains(QLatin1Char('#')))
        return name.section(QLatin1Char('#'), 0, 0);
    return name;
}

QString ShowExcListData::typeText() const
{
    if (exercisePageId == -1)
        return templateName;
    if (const PageCacheRecord *page = showexclistdataPage(exercisePageId)) {
        // The part after the first # is the type: "Sums#Quiz" gives "Quiz". With nothing after the
        // sign, as in "Sums#", the template name is tried next.
        const int hash = page->name.indexOf(QLatin1Char('#'));
        if (hash >= 0 && hash + 1 < page->name.size())
            return page->name.mid(hash + 1);
    }
    if (!templateName.isEmpty())
        return templateName;
    return QCoreApplication::translate("QObject", "Stránkové cvičení");
}

QString ShowExcListData::authorText() const
{
    if (author.isEmpty())
        return QStringLiteral("Anonymous");
    return userDisplayName(CurrentLogin{author, QString(), QString()});
}

int ShowExcListData::chapterId() const
{
    const ScrivoFile *document = currentDocument();
    return document ? document->chapterOfItem(pageId, left, region) : -1;
}

int ShowExcListData::typeTextWidth() const
{
    // The painter needs a device to measure on; nothing is drawn, so one pixel is enough.
    QPixmap pixmap(1, 1);
    QPainter painter(&pixmap);
    return painter.boundingRect(QRect(), Qt::AlignCenter, typeText()).width();
}

int ShowExcListData::compareBy(const ShowExcListData *a, const ShowExcListData *b, int key)
{
    switch (key) {
    case 0:
        return a->itemId < b->itemId ? -1 : (a->itemId > b->itemId ? 1 : 0);
    case 1:
        return localeAwareCompare(a->nameText(), b->nameText());
    case 2:
        return localeAwareCompare(a->typeText(), b->typeText());
    case 3: {
        const int first = a->chapterId();
        const int second = b->chapterId();
        // Rows without a chapter must be sorted out here, before the document compares two real
        // chapters; two such rows tie.
        if (first == -1)
            return second != -1 ? 1 : 0;
        if (second == -1)
            return -1;
        const ScrivoFile *document = currentDocument();
        return document ? document->compareChapters(first, second) : 0;
    }
    case 4: {
        const ScrivoFile *document = currentDocument();
        return document ? document->comparePages(a->pageId, b->pageId) : 0;
    }
    default:
        return localeAwareCompare(a->authorText(), b->authorText());
    }
}

int ShowExcListData::compare(const BalancedSortTreeData *other, qint32 sortMode) const
{
    const auto *row = static_cast<const ShowExcListData *>(other);
    // Each round uses one nibble. For 0x21 the name decides first, then the type, and the four
    // remaining zero nibbles compare ids.
    for (int k = 0; k < 6; ++k) {
        const int r = compareBy(this, row, sortMode & 15);
        if (r < 0)
            return -1;
        if (r > 0)
            return 1;
        sortMode >>= 4;
    }
    return 0;
}

} // namespace zt
