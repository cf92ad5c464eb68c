#pragma once
// The media folders of a new document folder, and the program's page-template
// document in the program folder, made at its first start (or by the build in
// the staged tree).

#include <QString>

namespace zt {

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
