#include "mainwindow/previews/pages/progressdialog.h"

#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

namespace zt {

PagePreviewPD::PagePreviewPD(int count, int firstPageId, QWidget *parent)
    : QProgressDialog(QString(), tr("Zastavit"), 0, count, parent, Qt::Tool)
{
    setObjectName(QStringLiteral("pagePreviewProgress"));
    setWindowTitle(tr("Vytváření náhledů"));
    // Shown at once, not after Qt's usual delay.
    setMinimumDuration(0);
    setAutoReset(false);
    setAutoClose(false);
    setPageLabel(firstPageId);
}

void PagePreviewPD::setPageLabel(int pageId)
{
    ScrivoFile *document = currentDocument();
    const PageCacheRecord *page = document ? document->pageRecord(pageId) : nullptr;
    if (page)
        setLabelText(tr("Aktualizuje se strana ") + document->pageNumberText(page->ord));
    else
        setLabelText(tr("Aktualizuje se strana ktera neexistuje"));
}

void PagePreviewPD::setRemaining(int remaining, int pageId)
{
    setValue(maximum() - remaining);
    setPageLabel(pageId);
}

} // namespace zt
