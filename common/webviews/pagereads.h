#pragma once
// What a page shown from a document may read without the network: the program's
// resources, inline data, blank pages, and files inside the folders it was given
// (its document's media). Everything else of the machine stays closed to it.

#include <QString>
#include <QStringList>

class QUrl;

namespace zt {

// True for qrc, data and about addresses, and for a file address whose file lies
// inside one of the folders, also once links are followed (a link inside a
// folder that leads out of it does not count). Empty folders count as none.
bool isReadableByPage(const QUrl &url, const QStringList &folders);

} // namespace zt
