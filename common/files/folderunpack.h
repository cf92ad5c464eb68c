#pragma once
// Unpacking the entries of a zip archive into a folder as a whole: the
// entries go into a hidden folder beside the target first, through the
// checked unpacking of common/files/zipfiles.h (names confined to the folder,
// no links, sizes and packing ratios capped, free space checked), and only a
// complete unpacking takes the target's place.

#include <QString>
#include <functional>
#include <unzip.h>

namespace zt {

// Writes every entry under prefix below targetFolder, all or nothing. The
// entries are unpacked into a new folder "." + the target's name + ".unpack-",
// the process id, "-" and six letters or digits beside the target (made with
// the umask's mode);
// a refusal or any failure there removes that folder and leaves the target as
// it was (a missing target stays missing), the refusal going to refusal (when
// given) and to the debug log. A target that does not exist is then the
// unpacked folder renamed into place, so it appears whole at once. Into a
// target that exists, each unpacked file is renamed over its namesake (each
// file whole; files of the target the archive does not hold stay); a
// subfolder of the target that is a symbolic link, or a folder where the
// archive has a file, stops that with false. With grant, an elevated process
// gives the users group access, as extractZipEntries does; take, when given,
// chooses the entries written as there.
bool extractZipEntriesWhole(unzFile archive, const QString &prefix, const QString &targetFolder, bool grant,
                            QString *refusal = nullptr, const std::function<bool(const QString &)> &take = {});

// Removes the unpacking folders beside targetFolder that a killed process left
// (its process no longer runs, or its id now belongs to a process started
// after the folder was last changed); the number removed.
int removeStaleUnpackFolders(const QString &targetFolder);

} // namespace zt
