#pragma once
// A title's ".files" list: the title database with its size, and every file of
// the title with its size, MD5 and download level (2 base, 1 full, 0 videos),
// one section per workbook. The document server delivers the list; a copy of
// it is stored beside the title database under three header lines ("Host: ",
// "Last-Modified: ", an empty line).

#include <QByteArray>
#include <QList>
#include <QString>

namespace zt {

struct TitleFilesEntry {
    QByteArray path; // UTF-8, relative to the title folder, "/" separated
    qint64 size = 0;
    QByteArray md5; // 32 lower-case hexadecimal digits, or empty
    qint8 level = 1;
};

class TitleFilesInfo {
public:
    TitleFilesInfo() = default;
    TitleFilesInfo(const QByteArray &databasePath, qint64 databaseSize);

    // The list body (without the stored header lines), valid or not.
    static TitleFilesInfo parse(const QByteArray &body);

    // The database path is known and its size is at least 0.
    bool isValid() const { return !databasePath.isEmpty() && databaseSize >= 0; }
    qint64 totalBytes() const;
    // The entry of a path below the title folder (exact bytes), or null.
    const TitleFilesEntry *entryFor(const QByteArray &path) const;

    bool inHome = true;
    QList<TitleFilesInfo> workbooks;
    QByteArray databasePath;
    qint64 databaseSize = -1;
    qint32 listBytes = 0;
    QList<TitleFilesEntry> entries;
};

// Decimal digits with an optional "k" (thousands) or "m" (millions); -1 when
// invalid, negative or too large.
qint64 parseSizeWithSuffix(const QByteArray &text);

// The stored list of a title database "F/T.zt": "F/T.files".
QString storedFilesListPath(const QString &documentFile);

// Reads a stored copy of a list: 0 read into target, 1 there is none (missing,
// or its header or list is not valid), -1 it cannot be read. Copies above
// 200,000,000 bytes are refused.
int readStoredFilesList(const QString &path, TitleFilesInfo &target);

} // namespace zt
