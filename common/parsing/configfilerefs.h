#pragma once
// The media files an exercise or game configuration file names.

#include <QString>
#include <QStringList>

namespace zt {

// Appends to files the paths (relative to folder) that the configuration file at
// path references and that climb at most depth folders; with omitMissing only
// those that exist. False, appending nothing, when the file cannot be opened, is
// empty or is not well-formed XML.
bool collectConfigFileRefs(QStringList &files, const QString &folder, const QString &path, bool omitMissing,
                           int depth);

} // namespace zt
