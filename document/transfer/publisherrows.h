#pragma once
// The publisher's rows of a title database, as the upgrade reads them to tell
// which of the installed publisher rows the new version no longer has. Rows
// are recognised by their audit fields; the login is always bound, never
// spliced into the statement.

#include "document/records/audititems.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class QSqlDatabase;

namespace zt {

class ScrivoFile;

struct PublisherRow : AuditItems {
    int first = 0;  // answers: question; items: page; image maps: image item
    int second = 0; // items: group
};

struct PublisherRows {
    QList<PublisherRow *> items, groups, imageMaps, albums, questions, answers;
    PublisherRows() = default;
    ~PublisherRows();
    PublisherRows(const PublisherRows &) = delete;
    PublisherRows &operator=(const PublisherRows &) = delete;
};

// The loaders of one kind of the login's rows each (null database: the open
// document), appended in the order the database gives them; false when the
// statement fails. loadUserRows takes "item_groups", "photo_albums" or
// "questions" and refuses any other table.
bool loadUserRows(QList<PublisherRow *> &rows, const QString &table, const QString &login, QSqlDatabase *database);
bool loadUserAnswers(QList<PublisherRow *> &rows, const QString &login, QSqlDatabase *database);
bool loadUserItems(QList<PublisherRow *> &rows, const QString &login, QSqlDatabase *database);
bool loadUserImageMaps(QList<PublisherRow *> &rows, const QString &login, QSqlDatabase *database);

// Reads the login's items, groups, image maps, albums, questions and answers
// (null database: the open document). False with *message set when a statement
// fails; newVersion picks the wording of the message.
bool loadPublisherRows(PublisherRows &rows, const QString &login, QSqlDatabase *database, bool newVersion,
                       QString *message);
// The login's preferences, key to value.
bool loadUserPreferences(QHash<QString, QString> &preferences, const QString &login, QSqlDatabase *database);

// Deletes the publisher's rows of the open document that the new version no
// longer has, keeping what other users' rows still need: a question with
// answers, a page with their items. newPages are the audit parts of every page
// of the new version. The caller sets the owner override and the quiet checks.
// False when a deletion failed (the rest still ran).
bool deleteDroppedPublisherRows(ScrivoFile *document, const QString &publisher, const PublisherRows &installed,
                                const PublisherRows &incoming, const QList<AuditItems> &newPages);

} // namespace zt
