#pragma once
// A new document file for tests that open it in the window or the staged
// program: empty pages (one unless asked for more), or a page of pictures,
// written and closed.

#include <QSize>
#include <QString>
#include <QStringList>

namespace zt::test {

// Writes the document of that name at the path with that many pages; they get
// the size when one is given, otherwise the default.
void writeEmptyDocument(const QString &path, const QString &name, const QSize &pageSize = QSize(), int pages = 1);

// Writes a document at the path (its folder made) whose first page holds one
// picture item of the user "teacher" per name (relative to the document's
// folder); each picture that is not there yet is written there, in colours of
// its own. Whether it was written.
bool writePictureDocument(const QString &path, const QStringList &pictures);

} // namespace zt::test
