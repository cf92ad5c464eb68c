#pragma once
// A new document file for tests that open it in the window or the staged
// program: one empty page, written and closed.

#include <QSize>
#include <QString>

namespace zt::test {

// Writes the document of that name at the path; its pages get the size when
// one is given, otherwise the default.
void writeEmptyDocument(const QString &path, const QString &name, const QSize &pageSize = QSize());

} // namespace zt::test
