#pragma once
// A new document file for tests that open it in the window or the staged
// program: empty pages (one unless asked for more), written and closed.

#include <QSize>
#include <QString>

namespace zt::test {

// Writes the document of that name at the path with that many pages; they get
// the size when one is given, otherwise the default.
void writeEmptyDocument(const QString &path, const QString &name, const QSize &pageSize = QSize(), int pages = 1);

} // namespace zt::test
