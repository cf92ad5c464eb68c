#pragma once

#include <QByteArray>
#include <QString>

namespace zt {

// A key for shared segments and locks made of letters only: every lower-case
// letter of the UTF-8 text is kept, a digit d becomes 'A' + d, and any other
// byte becomes two letters, 'K' + its high nibble and 'K' + its low nibble.
QByteArray utf8Key(const QString &text);

} // namespace zt
