#pragma once
// Captions of album members: a member's name may begin with an index ended by
// "#" that orders the album and is never shown.

#include <QString>

namespace zt {

// The caption without its index: "3#Lev" gives "Lev", "<b>3#Lev</b>" gives
// "<b>Lev</b>", "#Lev" gives "Lev"; a text without "#", or whose index carries
// markup, comes back unchanged.
QString labelWithoutIndex(const QString &text);

} // namespace zt
