#pragma once
// Documents named by content: the title paths of link items, linked-document
// items, title rows and the texts partner processes hand over. Such a path may only
// name a .zt document inside the data store's or the home documents folder; a
// path that climbs out of them, or names another kind of file, names nothing.

#include <QString>

namespace zt {

// The path, with "\" as "/" and "." and ".." resolved, when it ends in ".zt" (any
// case) and lies inside dataDocumentsDir or homeDocumentsPath; empty otherwise.
QString confinedDocumentPath(const QString &path);

// The title path relative to the documents folder the window opens titles from
// (base), as confinedDocumentPath gives it.
QString confinedTitlePath(const QString &base, const QString &relativeTitlePath);

} // namespace zt
