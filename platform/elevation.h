#pragma once

namespace zt {

// True when the process runs with administrator rights: here, an effective
// user id of 0.
bool isProcessElevated();

// Test seam: forces the answer of isProcessElevated (-1 restores the real test).
void setElevationOverrideForTest(int elevated);

} // namespace zt
