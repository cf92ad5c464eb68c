#pragma once
// One row of the web_files table: which files a web, game or exercise-link item
// takes from its exercise folder.

#include <QString>

namespace zt {

struct WebFilesRecord {
    // The items row; 0 when the row references nothing (no table row then).
    int id = 0;
    // The referenced files, relative to the source's folder, ascending, ":"-joined.
    QString files;
    // The exercise template ("tmpl8", or a game's "game12"); empty when none.
    QString tmpl;
    // The configuration XML files, relative to the source's folder, ascending,
    // ":"-joined.
    QString xml;
};

} // namespace zt
