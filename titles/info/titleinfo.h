#pragma once
// What every list of titles shows of a title, read from the documents row of its
// database: the name, the description, the publication text, the version date
// and the workbook list.

#include <QString>

namespace zt {

struct TitleInfo {
    QString name;        // documents.name, or the database's file name
    QString description; // documents.desc with "<br/>" for line feeds, or "Soubor bez popisu."
    QString published;   // "Vydáno dd.MM.yyyy" for a title with an author, else empty
    QString version;     // updated_on, empty when it sorts before created_on
    QString workbooks;   // assoc_zt_file: workbook paths separated by ':'
};

// Reads the title information of the database at the path, read-only on a
// connection of its own that is removed again before the call returns, so the
// open document is never disturbed. 0 when the row was read; -1 the file does
// not exist; -2 it cannot be opened; -3 its documents row cannot be read.
int readTitleInfo(TitleInfo &info, const QString &databasePath);

// Both databases can be read and carry the same version date.
bool sameTitleVersion(const QString &pathA, const QString &pathB);

} // namespace zt
