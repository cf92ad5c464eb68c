#pragma once
// Where the program's updates are offered.

#include <QString>

namespace zt {

// installerFile: the HTTPS address of the installer "update_qt5.exe" under
// "/updates/latest/" of the update server (zt.ini "updateHost", default
// "www.harbek.cz"); otherwise the HTTPS address of the maker's download page
// "/download" (zt.ini "downloadHost", same default), with the query
// "?product=quorvane3" when withQuery is set.
QString updateDownloadAddress(bool installerFile, bool withQuery);

} // namespace zt
