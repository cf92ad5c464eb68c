/*
 * Walks the open document's page order and adds each page that has a record and is not hidden to
 * the box and to the returned list in one step.
 */
#include "dialogs/fillpagecombobox.h"

#include "config/userpreffunctions.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QComboBox>
#include <QIcon>

namespace zt {

QList<int> fillPageComboBox(QComboBox *box)
{
    adjustComboBox(box);
    QList<int> ids;
    const ScrivoFile *document = currentDocument();
    if (!document)
        return ids;
    for (int id : document->pageIdsInOrder()) {
        const PageCacheRecord *page = document->pageRecord(id);
        if (!page || page->hidden)
            continue;
        // In a box that was empty before, entry i belongs to ids[i].
        ids.append(id);
        box->addItem(QIcon(), document->pageNumberLabel(id));
    }
    return ids;
}

} // namespace zt
