#pragma once
// The lookups the web items and the local server ask of the resource
// catalogue (net/resources/resourcesstate.h): the program's own exercise
// players (resources/players.qrc) or newer copies a resources list names. A
// template's page is "web/html5/exc/tmplN/tmplN.html" with its files beside
// it; files it shares with other players lie under "web/html5/exc/tmpl_common/"
// named by the template's "+files_common" list ("name" or "name: common
// file", one a line). A lookup that finds a catalogued file changed on disk
// reloads the catalogue and asks again.

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QFile;

namespace zt {

// One file a template page may request: the name it requests it under, and the
// catalogue path ("web/html5/exc/...") that serves it.
struct TemplateFile {
    QString name;
    QString path;
};

// The bytes of the template's page ("tmpl13" → its tmpl13.html); empty for a
// malformed name or a template without a player.
QByteArray mapResourcePath(const QString &templateName);

// The files of the template's player: its own folder, the common files of its
// "+files_common" list, "jquery.js" and the animation scripts of the catalogue;
// null for a template without a player or one the HTML5 players do not play.
// The listing belongs to the catalogue.
const QList<TemplateFile> *templateFileListing(const QString &templateName);
bool templateFilesContain(const QList<TemplateFile> *listing, const QString &name);

// A file of the template's listing, opened for reading; null for any name the
// listing does not hold (exact case).
std::unique_ptr<QFile> serveResourceFile(const QString &templateName, const QString &fileName);

// A catalogued file by its path ("web/html5/exc/tmpl13/tmpl13.html"), opened
// for reading; null when the catalogue has no such path.
std::unique_ptr<QFile> resourceFileExists(const QString &path);

// Installs the lookups behind the program's hooks (the resource list of
// template folders; the web item's page reader is installed by the caller,
// which knows the web item).
void installPlayerCatalogue();

// Registers the compiled players with the resource system (once).
void ensurePlayerResources();

} // namespace zt
