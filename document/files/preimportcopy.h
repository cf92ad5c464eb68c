#pragma once
// The copy of a document that an XML page import in replace mode keeps beside
// it ("NAME.pred-importem-<yyyyMMdd-HHmmss>.zt") until the import is saved. A
// copy still there when the document is opened again, with more pages than the
// document, is what the document held before an import that did not finish:
// the open offers it.

#include <QDateTime>
#include <QString>

namespace zt {

// The copy's path for an import started at the given time.
QString preImportCopyPath(const QString &documentPath, const QDateTime &started);

// The pages of the document file at path, read without writing it; -1 when it
// cannot be read as a document.
int documentFilePageCount(const QString &path);

// The newest such copy beside the document (by the time in its name) when it
// has more pages than the document; empty otherwise.
QString preImportCopyToOffer(const QString &documentPath);

} // namespace zt
