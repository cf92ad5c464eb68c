#pragma once
// Values the program's entry decides before the main window exists and the
// window reads while it starts, plus the few program-wide states of the start
// and the end of a run. GUI thread only.

#include <QString>

namespace zt {

// The process runs as the program's own updater (the first argument was the
// updater token).
extern bool updaterMode;
// The option values of the command line: the document to open at start ("-d"),
// its page ("-p") and the packed page key ("-ps").
extern QString startDocumentPath;
extern QString startPageText;
extern QString startHandOverText;
// What the window tells once the start document is open, about how it opens
// it (a page script of it ended the last run); empty: nothing.
extern QString startNotice;
// Set once the start has completed its work (the account choice is behind it).
extern bool startDone;
// Set while the start opens the start document: the state written for tests
// waits until the document is shown.
extern bool startOpening;
// Set while the program is being shut down; cleared again when a quit is cancelled.
extern bool quittingApplication;

// The latest released build as the web service last reported it (the build
// number, "#" and more); empty while unknown.
QString latestBuildInfo();
void setLatestBuildInfo(const QString &text);
// The build text of a newer program build waiting to be installed; empty when none.
QString pendingBuildText();
void setPendingBuildText(const QString &text);

// Test seam: every value above back to its start state.
void resetStartValuesForTest();

} // namespace zt
