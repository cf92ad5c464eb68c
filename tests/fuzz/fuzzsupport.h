#pragma once
// Shared set-up of the fuzz targets: a private folder tree like the installed
// program's (root/zt3 as the working folder, so "../zt.ini" lies in root), per-user
// settings redirected into it, the program's resources, and an application object.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace zt::fuzz {

// Called from LLVMFuzzerInitialize. With widgets a QApplication on the offscreen
// platform is made, whose modal dialogs are closed as soon as they show.
void prepare(int *argc, char ***argv, bool widgets);

// The folder this fuzzing process may write in (below the system's memory-backed
// folder when there is one).
QString workDir();
// A fresh empty folder below workDir().
QString freshDir(const QString &name);
// Writes the input to workDir()/name and gives the path.
QString writeInput(const QString &name, const uint8_t *data, size_t size);

// Stops the process with a message, which libFuzzer reports as a finding.
[[noreturn]] void fail(const char *what);

} // namespace zt::fuzz
