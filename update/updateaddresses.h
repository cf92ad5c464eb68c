#pragma once
// Where the program's updates are offered.

#include <QString>

namespace zt {

// installerFile: the HTTPS address of the update package "update_qt5" under
// "/updates/latest/" of the update server (zt.ini "updateHost", default
// "www.harbek.cz"); otherwise the HTTPS address of the maker's download page
// "/download" (zt.ini "downloadHost", same default), with the query
// "?cert=1&user=teacher&update=1" when withQuery is set.
QString updateDownloadAddress(bool installerFile, bool withQuery);

// The HTTPS address of the newest program file "zt3_teacher" under
// "/updates/latest/" of the update server.
QString updateProgramFileAddress();

// The HTTPS address of the list of changes of the newest build,
// "/setups/changes.rtf" on the host of the product's web site.
QString updateChangeListAddress();

} // namespace zt
