#pragma once
// The per-user settings store of the program.

#include <QSettings>

namespace zt {

// QSettings for organisation "Harbek" and application "Quorvane" in the native
// user scope. Exactly one exists in the program, reached through settings().
class ScrivoSettings : public QSettings {
    Q_OBJECT
public:
    ScrivoSettings();
    ~ScrivoSettings() override;
};

// A new store, owned by the caller.
ScrivoSettings *createSettings();

// The program-wide store; created on first use when initSettings has not run.
ScrivoSettings *settings();
// Replaces the program-wide store (initSettings); takes ownership.
void setSettings(ScrivoSettings *store);

} // namespace zt
