#pragma once
// The substitute key of a page that has no sync id of its own: derived from the
// page's row id and its creation time, so that the same page always gets the
// same key in every copy of the document.

#include <QByteArray>
#include <QString>

namespace zt {

// An optional 5-byte date part (only for a creation time of the form
// "20YY-MM-DD hh:mm:ss" up to 2043-05-09) followed by the id written in base 127,
// least significant digit first, every byte from 1 to 127. An empty creation time
// gives the id symbols alone; a creation time of any other form gives an empty key.
QByteArray pageKeyBytes(unsigned int id, const QString &createdOn);

} // namespace zt
