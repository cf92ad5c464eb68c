#pragma once
// Whether the system still holds renames of program files scheduled for the
// next boot, which an update must not race. Debian schedules no such renames,
// so the question answers false here; the search over a list of scheduled
// renames and the folder test behind an oversized list are kept as pure
// functions for a system that has them.

#include <QString>

namespace zt {

// False on this system: nothing renames files at the next boot.
bool hasPendingRenameOf(const QString &folder);

// Whether the list of pending renames (NUL-separated UTF-16 names, as the
// system stores them) names a file in the folder or below it: the folder with
// every '/' turned into '\', between "\??\" and a '\', is looked for exactly
// (letter case and separators as given), from the end backwards. An empty
// folder never matches.
bool pendingRenamesMention(const QString &renames, const QString &folder);

// Whether the folder holds a file "ci" + a number of one or more digits + '-'
// + anything + ".dll" (letter case ignored), the sign of a pending library
// swap when the rename list is too large to read.
bool matchesVersionedDll(const QString &folder);

} // namespace zt
