#pragma once
// Dated backups of a document: whenever the open document is closed, its file
// as last saved is copied to <backup folder>/<yyyyMMdd>/<file name>, and only
// the two most recent earlier days are kept beside today's. The copy is taken
// under a read lock of a read-only connection of its own, so it is consistent
// even while the document's own connection holds a transaction, and it is
// checked before it replaces an earlier copy or older days are removed.

#include <QDate>
#include <QString>
#include <QStringList>

namespace zt {

// The day folder name of a date: "yyyyMMdd".
QString backupDayName(const QDate &day);

// The subfolder names the clean-up removes: those that sort before today's name
// and look like a day of this millennium ("2" and seven digits), oldest first,
// all but the newest keep of them. Today's folder, later dates and other names
// are never among them.
QStringList backupDaysToRemove(const QStringList &subfolders, const QString &today, int keep = 2);

// Copies the committed state of the database file source to target: its bytes
// under a read lock (SQLite's online backup for a file in WAL mode) into a
// temporary file beside target, SQLite's quick check of every page of the copy,
// one disk sync, then the rename into place over an earlier copy.
// False with the reason; target is then as it was and no temporary file stays.
bool backupDatabaseFile(const QString &source, const QString &target, QString *error = nullptr);

// What makeDatedBackup did.
struct DatedBackup {
    // The checked copy is in place.
    bool made = false;
    QString path;
    QString error;
    // Day folders removed by the clean-up.
    QStringList removedDays;
};

// The dated backup of the document file into the backup folder for the day:
// the folders made as needed (granted to the users group when elevated), the
// copy taken and checked, and only then the older days cleaned up. A failed
// copy removes nothing.
DatedBackup makeDatedBackup(const QString &documentPath, const QString &backupFolder, const QDate &today);

// The newest day's copy of a document file of that name under the backup folder
// that passes the store's open check; empty when there is none.
QString newestDatedBackup(const QString &backupFolder, const QString &fileName);

// The backup folder of the document file at that path when its media lie beside
// it: its folder + "/bak".
QString backupFolderBeside(const QString &documentPath);

} // namespace zt
