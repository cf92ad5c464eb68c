#pragma once
// Where a path read from outside (a document's item, an archive, an import, a
// title or a game) leads below the folder it belongs to. A path is confined when its
// name stays inside the base after cleaning and the file it names, with every
// link resolved, still lies inside the base; a link that leads out counts as
// a file outside, never as the file it points at. Pipes, devices and sockets
// are no files to read or copy: opening a pipe would block until a writer came.

#include "platform/openeduserfile.h"

#include <QString>

namespace zt {

enum class PathConfinement {
    Inside,     // an existing regular file or folder inside the base
    Missing,    // nothing there (a dangling link included)
    Outside,    // absolute, a drive or UNC name, climbing out, or a link that leaves
    NotRegular  // a pipe, device or socket
};

// The path ("\" read as "/") names something outside by its name alone: after
// cleaning it is "..", begins with "../" or "/", or names a drive or UNC share.
bool leavesBaseByName(const QString &relative);

// Where the relative path leads below base. An exact spelling that is missing
// is looked up ignoring letter case, as documents made on Windows need. For
// Inside, *found gets the path as found below base (links not resolved).
PathConfinement confinePath(const QString &base, const QString &relative, QString *found = nullptr);

// Paths that documents, titles, games and imports name stay inside their base
// folder also through symbolic links: the path with every link resolved must
// lie inside the base with every link resolved.

// The path with every link resolved; for a path that does not exist, the
// nearest existing folder above it, resolved, with the rest of the path. Empty
// for a link that leads nowhere.
QString resolvedPath(const QString &path);

// True when the path, with every link resolved, lies inside the base folder
// (also resolved, or where it would lie when it does not exist yet; the folder
// itself counts as inside). False for an empty base.
bool isResolvedInside(const QString &path, const QString &baseFolder);

// The path when it names an existing regular file that, with every link
// resolved, lies inside the base folder; empty for anything else (a link that
// leads out or nowhere, a folder, a pipe, a device or a socket).
QString confinedRegularFile(const QString &path, const QString &baseFolder);

// The same file opened once for reading: the path with every link resolved,
// when that lies inside the base folder, opened without following a link
// (OpenedUserFile), so that what is read, measured and copied afterwards is
// the file judged here, whatever stands under its name later. Not open for
// anything else.
OpenedUserFile openConfinedRegularFile(const QString &path, const QString &baseFolder);

} // namespace zt
