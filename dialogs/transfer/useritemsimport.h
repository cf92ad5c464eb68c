#pragma once
// The import of a user's items from another copy of the same title into the
// open document: the choice of the import dialog handed to the merge engine as
// one run over the document saved just before, which a failure returns to.

#include "dialogs/transfer/exportzt.h"

#include <functional>

namespace zt {

// The import the dialog runs, without its window refresh and messages; the
// rows it left out, and why, go to *notice.
QString importUserItems(SourceDocument &source, const UserItemsChoice &choice, QString &caption,
                        QString *notice = nullptr);

// Installs the import as the dialog's OK; refreshWindow brings the window up
// to date after an import that changed the document.
void installUserItemsImport(const std::function<void()> &refreshWindow);

} // namespace zt
