#pragma once
// The one request line the updater service reads from its socket: the start
// arguments, separated by blanks.

#include <QByteArray>
#include <QList>

namespace zt {

// The longest request line, without its line end.
constexpr int updaterRequestMaxLength = 256;

struct UpdaterRequest {
    // The line is not one the service acts on; nothing is started.
    bool refused = false;
    // The values that followed "-zt3par", in order; zt3 gets them after the token.
    QList<QByteArray> passOn;
};

// Every "-zt3par" followed by one more word passes that word on; only
// "ignorePref" may follow it (the program must never be started in another
// mode as root on a request). Other words are ignored, and so is "-zt3par" as
// the last word. A line longer than updaterRequestMaxLength is refused.
UpdaterRequest parseUpdaterRequest(const QByteArray &line);

} // namespace zt
