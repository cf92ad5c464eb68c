#pragma once

namespace zt {

// The updater service's one run, as systemd starts it (zt3-updater.service,
// activated by its socket or its timer): it reads at most one request from the
// passed socket, checks the zt3 of its own folder and starts it as root in
// updater mode, supervises it while it downloads (ZT_TEST_UPDATER_PERIOD_MS
// shortens the ten-minute period in tests) and ends. Started any other way
// (no notify socket, not exactly one passed socket) it ends with 1 at once;
// otherwise with 0, refused requests and checks included.
int runUpdaterService(int argc, char **argv);

} // namespace zt
