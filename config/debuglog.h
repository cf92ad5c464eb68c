#pragma once
// The optional debug log: a text file that zt.ini switches on with debug=1.
// While it is off every call returns at once and nothing is created on disk.

#include <QString>

namespace zt {

// False when logging is off; resolves the file name on first use, which may
// switch logging off for the rest of the process.
bool isDebugLogOn();

// Appends one entry (an empty line, a header with time and build, the message)
// and flushes it. False when logging is off or the file cannot be opened; an
// open that failed is tried again on the next entry.
bool debugLog(const QString &message);

// Appends the text and a line break under the last entry, without a header.
// Dropped while no entry has opened the file.
void debugLogRaw(const QString &text);

// Test seam: closes the log and forgets the decision, so that the next call
// decides again from zt.ini.
void resetDebugLogForTest();

} // namespace zt
