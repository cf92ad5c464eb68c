#pragma once
// Stateless helpers over the HTML of web item pages.

#include <QByteArray>
#include <QString>

namespace zt {

// The value of the first "source=" parameter of a player page: the text after it
// up to the next "&" or double quote, whichever comes first. The page is read as
// UTF-8 text, the form the program writes player pages in, up to its first zero
// byte. Null when there is no "source=" or neither end character follows it.
QString sourceParamOf(const QByteArray &page);

} // namespace zt
