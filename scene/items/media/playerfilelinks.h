#pragma once
// The links of an exercise player's page to the player's own files.

#include <QString>
#include <QStringList>

namespace zt {

// The page's src and href attributes that name one of the player's own files
// (a bare name in playerFiles, "runtime.js") pointed at sharedFolder, an
// address ending in "/" that is the same for every exercise of the template,
// so that the page engine keeps one copy of them for the session instead of
// fetching and parsing them again for the folder of every exercise. Every other
// attribute, and the page itself, stays as it is.
QString linkPlayerFilesToSharedFolder(const QString &html, const QStringList &playerFiles,
                                      const QString &sharedFolder);

} // namespace zt
