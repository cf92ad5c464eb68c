#include "support/emptydocument.h"

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

namespace zt::test {

void writeEmptyDocument(const QString &path, const QString &name, const QSize &pageSize)
{
    zt::DocumentRecord record;
    record.name = name;
    if (pageSize.isValid()) {
        record.width = pageSize.width();
        record.height = pageSize.height();
    }
    zt::ScrivoFile document(path, record);
    document.commit();
}

} // namespace zt::test
