#pragma once
// The user's own files handed to the program (dropped, chosen in a file
// dialog) on their way into a document: opened once without following a link
// (OpenedUserFile), and why one is refused, in the words the user reads.

#include "platform/openeduserfile.h"

#include <QString>

namespace zt {

// The sentence that says why the file is not taken, naming it by its path;
// empty when it is open.
QString userFileRefusal(const OpenedUserFile &file);

// The title of the message that tells a refusal: "Soubor nelze vložit".
QString userFileRefusalTitle();

// OpenedUserFile::open of the path; one of the program's own resources
// (":/...") is read into a private copy (OpenedUserFile::fromBytes) instead.
OpenedUserFile openUserFile(const QString &path);

// openUserFile of the path; when a file stands there that is not
// taken (a link, a FIFO, a device, a folder, one the user may not read), the
// refusal is shown in a warning first. A name that names nothing is not told:
// the callers say what they always said (GUI thread only).
OpenedUserFile openUserFileOrWarn(const QString &path);

} // namespace zt
