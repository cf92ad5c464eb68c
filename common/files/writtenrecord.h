#pragma once
// A record on disk of the files an operation creates in a folder for rows that
// are not stored yet (pages imported into an open document, the media of an
// export), so that a run killed on the way leaves nothing that the next start
// cannot take away. The record lies beside the database the rows go to, as
// "." + its file name + "." + six letters or digits + ".written", and is held
// open while its operation runs; it lists each file and folder the operation
// made (paths relative to the record's folder) and the folders that held a
// copy under way. A record that nobody holds open and that was last written
// before the running process started is stale: its operation was killed.

#include <QFile>
#include <QSet>
#include <QString>

#include <functional>

namespace zt {

class WrittenRecord {
public:
    WrittenRecord() = default;
    ~WrittenRecord();
    WrittenRecord(const WrittenRecord &) = delete;
    WrittenRecord &operator=(const WrittenRecord &) = delete;

    // Starts a record for rows going into the database at databasePath; its
    // file is made with its first line (an operation that copies nothing
    // leaves none). Without room for it the operation goes on without one.
    void open(const QString &databasePath);
    bool isOpen() const { return !m_database.isEmpty(); }
    // The file or folder at path was made by the operation.
    void created(const QString &path);
    // A file is about to be copied into the folder (a copy cut short leaves the
    // copier's temporary there).
    void copyingInto(const QString &folder);
    // The operation's rows are stored or its files were taken back: the record goes.
    void finish();

private:
    void write(char kind, const QString &path);
    bool makeFile();
    QFile m_file;
    QString m_database;
    QString m_folder;
    QSet<QString> m_sweeps;
};

// Whether a row of the database names the file or folder at the relative
// path: 1 named, 0 not, -1 cannot tell (the file is then kept).
using RowsNameFile = std::function<int(const QString &databasePath, const QString &relative)>;

// Takes away what the stale records of folder list and no row names, the
// copier's temporaries left in the folders they list, and the records
// themselves; a record whose database cannot be asked stays with its files.
// Returns the number of files and folders removed.
int removeStaleWrittenRecords(const QString &folder, const RowsNameFile &named);

// Whether name is the name of such a record.
bool isWrittenRecordName(const QString &name);

} // namespace zt
