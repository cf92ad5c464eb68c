#include "document/records/fileitemgroup.h"

#include "document/scrivofile.h"

namespace zt {

FileItemGroup::FileItemGroup(int groupId)
{
    id = groupId;
    name = ScrivoFile::groupName(groupId);
    layer = ScrivoFile::groupLayer(groupId);
    visible = ScrivoFile::groupVisible(groupId);
    locked = ScrivoFile::groupLocked(groupId);
    deactivated = ScrivoFile::groupDeactivated(groupId);
    ignoreMove = ScrivoFile::groupIgnoreMove(groupId);
    script = ScrivoFile::groupScript(groupId);
    // The audit columns replace the id only when the row is there.
    ScrivoFile::readAudit(*this, groupId, QStringLiteral("item_groups"));
}

} // namespace zt
