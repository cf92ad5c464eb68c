#pragma once
// The archive of the unpacking workload and its floor. The archive holds files
// in a few folders with Czech names (marked as UTF-8): three in five are
// picture-like (bytes that do not pack), the rest text-like (words that pack a
// few times). The floor is a plain unpacker over the same minizip calls that
// writes every entry with stdio and no disk sync.

#include <QString>

namespace ztbench {

// Writes the archive at path unless a complete one is there; false on failure.
bool makeArchive(const QString &path, int files, qint64 totalBytes);

// Unpacks every entry below target; the uncompressed bytes written, -1 on
// failure.
qint64 plainUnpack(const QString &archive, const QString &target);

// The uncompressed size of every entry; -1 when the archive does not open.
qint64 archiveContentSize(const QString &archive);

} // namespace ztbench
