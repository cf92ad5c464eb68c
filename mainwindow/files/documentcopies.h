#pragma once
// The file work of saving a document under a new name; the program's
// page-template document (templatesdocument.h) comes along for its callers.

#include "document/files/templatesdocument.h"

#include <QString>
#include <QStringList>

namespace zt {

// Why a file chosen for "save as" cannot take the copy.
enum class SaveAsTarget {
    Usable,
    // It lies inside the open document's folder, whose media would be copied into
    // themselves.
    InsideDocumentFolder,
    Exists,
    // A title's file list (its complete base name + ".files") lies beside it.
    FilesListBeside,
};
SaveAsTarget checkSaveAsTarget(const QString &chosen, const QString &documentFolder);
// The title file list beside a document file.
QString filesListBeside(const QString &documentFile);

// Copies the media folders from one document folder into another, each on its
// own: a folder that fails does not stop the others. Returns the error text of
// each failed folder; a folder the document lacks is one of them (new documents
// get no "internal" folder, so their copy reports it once).
QStringList copyDocumentMediaFolders(const QString &fromFolder, const QString &toFolder);

} // namespace zt
