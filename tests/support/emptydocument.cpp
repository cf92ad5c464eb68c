#include "support/emptydocument.h"

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

namespace zt::test {

void writeEmptyDocument(const QString &path, const QString &name, const QSize &pageSize, int pages)
{
    zt::DocumentRecord record;
    record.name = name;
    if (pageSize.isValid()) {
        record.width = pageSize.width();
        record.height = pageSize.height();
    }
    zt::ScrivoFile document(path, record);
    for (int page = 1; page < pages; ++page)
        document.insertPageAfter(page);
    document.commit();
}

} // namespace zt::test
