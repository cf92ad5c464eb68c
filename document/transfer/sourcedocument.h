#pragma once
// The handle through which the transfer operations read a second document beside
// the open one: a copy of the same title opened in place, the one matching entry
// of a zip archive extracted into a temporary file beside the open document, or a
// database that the caller opened itself. An empty handle stands for the open
// document on the default connection.

#include <QString>
#include <unzip.h>

class QSqlDatabase;

namespace zt {

class SourceDocument {
public:
    SourceDocument();
    // Takes over a database opened by the caller (its connection included); the
    // media folder is the database file's folder. An older layout is brought up
    // to date in a temporary copy, which the connection then opens instead.
    explicit SourceDocument(QSqlDatabase *openDatabase);
    // Opens the file the user chose: a file named like the open document (letter
    // case aside) read-only in place (openSourceDatabase), else a ".zip" archive
    // through its one entry of that name. Failures are shown to the user;
    // database() is null afterwards.
    explicit SourceDocument(const QString &path);
    ~SourceDocument();
    SourceDocument(const SourceDocument &) = delete;
    SourceDocument &operator=(const SourceDocument &) = delete;

    // Closes the database and removes its connection; for an archive source also
    // closes the archive and removes the temporary file. The media folder stays.
    void close();

    QSqlDatabase *database() const { return m_database; }
    unzFile archive() const { return m_archive; }
    // The prefix of the source's relative media paths, ending with "/" or empty
    // (an archive entry at the root); the open document's media base folder while
    // no database is open.
    QString mediaDir() const;

    // The connection name of the next database the path constructor opens.
    static QString nextConnectionName();

private:
    // ownTemporary: the file is an extracted temporary, upgraded where it is.
    bool openDatabase(const QString &path, bool ownTemporary);

    QSqlDatabase *m_database = nullptr;
    unzFile m_archive = nullptr;
    QString m_mediaDir;
    // The up-to-date copy of an older source, removed on closing.
    QString m_temporaryCopy;
};

// Opens a document file chosen as the source of a transfer (a merge, a page
// copy, an import) on the connection without ever changing the file. Refused,
// with a text naming the file, when it is no regular file, empty, no SQLite
// database, damaged, or lacks the tables of a document. A file of the current
// layout is opened read-only; one of an older layout is copied to a temporary
// file that is brought up to date and opened instead (unless upgradeInPlace:
// a temporary of the caller's own), its path going to *temporaryCopy for the
// caller to remove after closing. The error text, empty on success (the
// connection is then open); *reason, when given, gets the cause alone: the
// driver's text when SQLite could not open the file, else the same text.
QString openSourceDatabase(QSqlDatabase &db, const QString &path, QString *temporaryCopy,
                           bool upgradeInPlace = false, QString *reason = nullptr);

// Makes the entry named fileName (letter case aside) with the fewest folders the
// archive's current entry. An error text, empty on success; on success the entry's
// full name goes to *entryName. archivePath serves only the messages.
QString locateSingleZipEntry(unzFile archive, const QString &archivePath, const QString &fileName,
                             QString *entryName = nullptr);

// Name of the temporary file an archive source is extracted into, beside the open
// document.
QString sourceDocumentTempName();

} // namespace zt
