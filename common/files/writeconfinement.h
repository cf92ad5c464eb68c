#pragma once
// Writes into the folder of a document or a title stay inside that folder. A
// media sub-folder (or any folder below) may be a symbolic link: one copied from
// a USB stick or unpacked by another tool. Writing through it would put the
// teacher's pictures, or a stranger's, somewhere outside the document. So every
// file the program writes or folder it makes below such a root is checked at the
// moment of the write: the folder it goes into, with every link resolved, must
// lie inside the root, resolved the same way. A link inside the document that
// stays inside it (images -> media/images) is fine.
//
// The roots are the open document's folder and its home copy, every title
// folder of the data store and of the home copies ("documents/<title>"), and
// the folders an operation names for its run. Writes outside every root (temporaries, exports the user chose)
// are not held by this rule.

#include <QString>
#include <QStringList>

namespace zt {

// Replaces the roots of the open document (its folder, and its home copy in
// home-folder mode); an empty list when no document is open.
void setDocumentWriteRoots(const QStringList &folders);

// A root for the life of the object: an operation that writes into a document
// or title folder that is not the open document's.
class ScopedWriteRoot {
public:
    explicit ScopedWriteRoot(const QString &folder);
    ~ScopedWriteRoot();
    ScopedWriteRoot(const ScopedWriteRoot &) = delete;
    ScopedWriteRoot &operator=(const ScopedWriteRoot &) = delete;

private:
    QString m_folder;
};

// The root that a write of path (a file or a folder to be made) would leave:
// path lies by its name below the root, but its folder, links resolved, lies
// outside the resolved root. Empty when the write may go ahead (also for paths
// below no root).
QString writeLeavesRoot(const QString &path);

// writeLeavesRoot(path).isEmpty().
bool isWriteConfined(const QString &path);

// Files may be written into the folder: it lies below no root, or, with every
// link resolved, inside its root.
bool isFolderWriteConfined(const QString &folder);

// The sentence an operation shows when a write was refused by the rule: it
// names the folder that leads out of the document.
QString writeRefusalText(const QString &path);

} // namespace zt
