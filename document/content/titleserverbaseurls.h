#pragma once
// The base addresses of the document server, under which titles and their media
// folders are found by their relative paths.

#include <QStringList>

namespace zt {

// One HTTPS address (its certificate is checked when it is fetched) whose path
// is "/documents/", on the host that the zt.ini key "documentHost" names (the
// maker's server when it names none). Built on the first call and kept for the
// run of the program.
const QStringList &TitleServerBaseUrls();

} // namespace zt
