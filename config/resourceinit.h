#pragma once

namespace zt {

// Registers the resources compiled into the program library (the default
// configuration and the rest). The linker drops a static library's resources
// unless something references them, so every reader of ":/" paths that may run
// first calls this; repeated calls cost nothing.
void ensureResources();

} // namespace zt
