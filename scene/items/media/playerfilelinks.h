#pragma once
// The links of an exercise player's page to the player's own files.

#include <QString>
#include <QStringList>

#include <functional>

namespace zt {

// The page's src and href attributes that name one of the player's own files
// (a bare name in playerFiles, "runtime.js") pointed at sharedFolder, an
// address ending in "/" that is the same for every exercise of the template,
// so that the page engine keeps one copy of them for the session instead of
// fetching and parsing them again for the folder of every exercise. Every other
// attribute, and the page itself, stays as it is.
QString linkPlayerFilesToSharedFolder(const QString &html, const QStringList &playerFiles,
                                      const QString &sharedFolder);

// The page with the player's own scripts and style sheets put into it: each
// <script src="NAME"></script> and <link rel="stylesheet" href="NAME"> whose
// NAME (as the page writes it: "runtime.js", the game page's
// "resources.cgi?file=web/html5/exc/game.js") is in playerFiles becomes the
// element with the file's text (text(NAME), read from the program's
// resources) in place of the link. The page
// then asks nothing for them: its scripts run as it is built, and the engine's
// cache, which it empties when memory grows, does not decide whether a later
// exercise fetches and parses them again. A file whose text is empty, could
// end the element early ("</script", "</style", "<!--") or is a style sheet
// that names other files (url(, @import) stays linked.
QString putPlayerFilesInPage(const QString &html, const QStringList &playerFiles,
                             const std::function<QString(const QString &name)> &text);

} // namespace zt
