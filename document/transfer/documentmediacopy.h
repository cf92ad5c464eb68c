#pragma once
// Taking a document's media along when the document is written elsewhere: every
// file the items of the document (or of one page) use is copied to the same
// relative path below a target folder, or added to an open zip archive under
// that path.

#include <QString>
#include <QStringList>
#include <zip.h>

class QSqlDatabase;

namespace zt {

class WrittenRecord;

// Copies the media of the items of the page (-1: of all pages) of the database
// from sourceFolder into targetFolder, or into the archive when one is given
// (both folders end with "/"). A missing file, a file of the same name with
// other bytes in the target, and a path outside the folders end the copy with a
// text that names the item using it; empty on success. Into the document's own
// folder nothing is copied.
// The files and folders it created in the target folder go to *created, and
// to the record on disk as they are made when one is given.
QString copyDocumentMediaFiles(QSqlDatabase &database, const QString &sourceFolder, zipFile archive,
                               const QString &targetFolder, int pageId, QStringList *created = nullptr,
                               WrittenRecord *record = nullptr);

// The tail of a message that names the item referring to a file and its page:
// "\nSoubor je odkazován z položky 7, která leží na stránce 3."; empty for id 0.
// connection null: the open document.
QString itemReferenceText(int itemId, QSqlDatabase *connection);

} // namespace zt
