#pragma once
// Taking the media of one page along to another document folder: the files
// every item of the page uses (its pictures, its source file, and the whole
// folder of folder-based content such as exercises and web pages) are copied
// from one document folder into another under the same relative paths.

#include <QString>

class QSqlDatabase;

namespace zt {

// Copies the media of the items of page pageId, as the rows of the database
// say, from fromFolder to toFolder (both absolute, ending in "/"). Nothing is
// copied when the two are the same folder. Resource paths (":/"), addresses and
// rows whose files lie in the user's home copy are skipped; a path that is
// absolute or climbs out of its folder is refused. Stops at the first problem
// and returns its text, followed by a line naming the item; empty on success.
// A file that already lies at the target with the same bytes is no problem; one
// with other bytes is a collision and is not overwritten.
QString getWebFilesRecord(QSqlDatabase &connection, const QString &fromFolder, const QString &toFolder, int pageId);

} // namespace zt
