#pragma once
// Pages of another document copied into the open one, in place of chosen pages,
// at its end or after the current page, together with the style rules the open
// document lacks. One import is all or nothing: a step that fails takes back the
// rows, the style sheet and the files of the whole import.

#include "document/records/documentrecords.h"
#include "document/transfer/leftoutitems.h"
#include "document/transfer/pagekeys.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QSqlDatabase;

namespace zt {

class ScrivoFile;

// Where the chosen pages go.
enum PagePlacement { PlacementReplace = 1, PlacementEnd = 2, PlacementAfterCurrent = 3 };

// The open document's style sheet with every class rule of the imported one
// whose name (letter case aside) it does not have yet; the names of imported
// rules left out go to keptNames, as written.
QString mergeImportedStyles(const QString &own, const QString &imported, QStringList &keptNames);

// "Strana 5", or "Strany 3, 4" for a document of double pages.
QString importPageLabel(const DocumentRecord &document, int ord);

// Copies the chosen source pages (with their sub-pages) into the document. In
// replace mode replaceTargets names the pages whose own and ownerless items give
// way (as many as there are sources; paired by ord), and their ids go to
// *replacedIds; otherwise new pages are inserted at the end or after the current
// page. styles, when not null, is stored as the document's style sheet first.
// The error text, empty on success; after an error the document is as before.
// The source rows left out of a whole import are added to *leftOut.
QString importChosenPages(ScrivoFile &document, QSqlDatabase &importDb, const QString &sourceFolder, int placement,
                          const QList<ImportZTBalancedSortTreePage *> &chosen,
                          const QList<BalancedSortTreePage *> &replaceTargets, const QString *styles,
                          QList<int> *replacedIds, LeftOutItems *leftOut = nullptr);

// The main window's page import: the file, the place and the pages asked for in
// turn. "-" when the user cancelled, empty when the import ran to its end, else
// the error text. The ids of replaced pages are appended to replacedIds; what
// the import left out, and why, goes to *notice (empty when nothing).
QString runImportZTPages(QList<int> &replacedIds, QString *notice = nullptr);

} // namespace zt
