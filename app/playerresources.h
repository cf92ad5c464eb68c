#pragma once
// Puts the program's own exercise players behind the resource lookups: the
// template page a web item shows, the player files the local server sends and
// the list of files a template's folder takes from the resources. Called once
// at start, in the main program and in the local server's process alike.

namespace zt {

void installProgramPlayers();

} // namespace zt
