#pragma once
// The process set-up the generator and the benchmark share: settings, the
// program folder and the home folders redirected into a throw-away folder (so a
// run never touches the user's own settings), the offscreen platform, the
// program's resources and one signed-in writer, so that every row the
// generator writes may later be changed by the benchmark.

#include <QString>

class QApplication;

namespace ztbench {

// The login both programs write and change rows as.
QString benchLogin();

// Before the application object exists: the environment and settings paths.
void prepareBeforeApp();
// After it exists: resources, program folder, preferences and the login.
void prepareAfterApp();

// The throw-away folder of this run (removed at exit).
QString scratchDir();

// Milliseconds with fractions since the timer's start.
class Stopwatch {
public:
    Stopwatch();
    void restart();
    double ms() const;

private:
    qint64 m_start;
};

} // namespace ztbench
