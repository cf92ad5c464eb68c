#pragma once
// The row colour of an author in the lists: light blue without one, white for
// the document's author, light green for the signed-in user (login), light red
// for anybody else.

#include <QColor>
#include <QString>

namespace zt {

QColor listAuthorColour(const QString &author, const QString &login);
// The login the lists compare authors with: the signed-in user's created_by.
QString listUserLogin();

} // namespace zt
