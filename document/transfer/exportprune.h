#pragma once
// Stripping the copy of a document that an export writes down to one user's own
// recent work: the items, groups, albums, image maps, questions and answers
// that the user created and last changed within the period, on the chosen pages
// and of the chosen types, with what they need to keep working (the group or
// album they belong to, the items a kept image map or text recognition names).

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

namespace zt {

class ScrivoFile;

// The owner of a row: its author, the exact text "Anonymous" read as nobody.
QString anonymousToEmpty(const QString &owner);

// Deletes from the database (not the open document) everything the export must
// not carry. users: the logins whose rows are carried (keys). types null admits
// every type. The first error text, empty on success. document serves the row
// deletes; they run on database.
QString pruneExportedDocument(ScrivoFile &document, QSqlDatabase &database, const QMap<QString, QString> &users,
                              const QList<int> &pageIds, const QHash<QString, int> *types, bool questions,
                              const QDateTime &from, const QDateTime &to);

} // namespace zt
