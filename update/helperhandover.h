#pragma once
// The program's side of the hand-over of an update package to the update helper
// run_update: the helper folder in the program folder, the helper's detached
// start and the short watch of its status segment.

#include <QByteArray>
#include <QDir>
#include <QString>

namespace zt {

// Hands "update_zt" of the program folder, identified by time and size, to the
// update helper:
// 1. makes the helper folder helperFolderName (time, size) in the program folder;
//    when it cannot be made, also when it exists already, nothing else happens;
// 2. copies the tree's own run_update (in the folder above the program folder,
//    a regular file) into it as "run_update", mode 0755;
// 3. starts it there as a process of its own session (it outlives the program)
//    with the argument vector of helperHandOverArguments and no shell;
// 4. watches it every 100 ms: its end, or 'B' in its status segment, ends the
//    watch (with 'B' the helper runs on and keeps its name); 3000 ms after the
//    start, or after its first 'A', it is killed;
// 5. renames "run_update" to "x" unless the helper took over, so that the
//    folder is not used again for that package.
// Blocks the calling thread for at most about 6 seconds.
void handOverToUpdateHelper(const QDir &programFolder, qint64 time, qint64 size, const QByteArray &md5);

// Removes a helper folder: its program files ("run_update", "x") first; when
// one of them stays, false and the folder stays. Otherwise the folder with all
// its contents goes, true.
bool removeHelperFolder(const QString &folder);

} // namespace zt
