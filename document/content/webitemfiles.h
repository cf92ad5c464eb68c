#pragma once
// The files a web item of an exercise folder ("swf/<folder>/<page>") needs
// besides its page: the template and configuration files its web_files row
// names. From them the media folder of the item is chosen in home-folder mode:
// the title's own folder or the user's home copy of it.

#include "common/resources/resourcestamp.h"

#include <QString>
#include <QStringList>

namespace zt {

// The item's files as document-relative paths, its own path first, each once
// (letter case ignored). Names of the row are relative to the exercise folder;
// "../" names lie in "swf/", "../../" names in the title folder ("\" between
// folders, as titles made on Windows write it, counts as "/"); a name that
// would climb out of the title folder is skipped. Names the template takes from
// the program's resources are not listed; then the stamp is the resources
// stamp in use. A glyph-text row (files "SVGTEXT", nothing else) gives the
// glyph file alone and rewrites the path to it. False when the path is not of
// the form swf/<folder>/<file> or the row cannot be read.
bool readWebItemFiles(QStringList &files, QString &exerciseFolder, QString &templateName, ResourceStamp &stamp,
                      QString &path, bool svgTextItem, int webItemId);

// True when the item's files are to be taken from the home copy of the title
// folder, false when from the title folder itself. With home-folder mode on or
// off the answer follows the mode; otherwise the files are counted: the home
// copy is chosen when more of them are missing in the title folder than in the
// copy. "\" separators of the path become "/".
bool webItemFilesPresent(QString &path, bool svgTextItem, const QString &author, int webItemId);

} // namespace zt
