#pragma once
// The file work of saving a document under a new name and of the program's
// page-template document.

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
// each failed folder. A document that never had an "internal" folder (new
// documents get none) has nothing to copy there, which is no error.
QStringList copyDocumentMediaFolders(const QString &fromFolder, const QString &toFolder);

// Makes the folder with its media subfolders "images", "swf", "video", "ext" and
// "audio"; with wipe the folder goes first with everything in it. False at the
// first folder that cannot be made.
bool createMediaFolders(const QString &folder, bool wipe);

// The program's page-template document, program folder + "/templates/templates.zt".
QString templatesDocumentPath();
// When the program folder has no "templates" folder yet: makes it with its media
// subfolders and an empty template document in it (readable and writable by its
// owner, writable by the user). Needs the default connection free, as it is while
// the main window is built; otherwise it leaves the document for a later start.
void ensureTemplatesDocument();

} // namespace zt
