#pragma once
// The version of an open title as the title update check compares it: the
// updated_on text of the document's documents row as 14 digits yyyyMMddhhmmss.

#include <QString>

namespace zt {

// "2024-05-06 07:08:09" gives "20240506070809"; a date alone ("2024-05-06", or a
// date followed by anything that is not a time hh:mm:ss) gives the date digits
// and "000000". Any other text, and a date or time whose places hold other than
// digits, gives an empty stamp.
QString titleVersionStamp(const QString &updatedOn);

} // namespace zt
