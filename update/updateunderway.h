#pragma once
// Whether an update of the program is already under way, as the main window
// asks before it offers or starts one.

class QWidget;

namespace zt {

class ZTSetupUpdate;

// 0 nothing under way; 1 a download or hand-over runs; 2 the program file was
// replaced since this process started (the new build runs from the next
// start); 3 the downloaded package is being installed; 4 a downloaded package
// waits to be installed. With answer null nothing is shown; otherwise the
// message of the case found is shown to parent, and *answer is the teacher's
// choice to quit for codes 3 and 4 (false for the others).
int checkUpdateUnderWay(const ZTSetupUpdate *setupUpdate, bool *answer, QWidget *parent);

} // namespace zt
