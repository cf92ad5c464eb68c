#pragma once
// A test seam for the tests of interrupted operations: where a long copy
// passes a named point, a test that set the environment variable of that name
// to N makes the process end at once (_exit, as a kill would, without any
// clean-up) the Nth time the point is passed. Without the variable nothing
// happens.

namespace zt {

// "ZT_TEST_EXIT_AFTER_CREATED": a file or folder of a media copy was made.
// "ZT_TEST_EXIT_AFTER_UNPACKED": a file of a zip archive was unpacked.
void exitForTestAt(const char *variable);

} // namespace zt
