#pragma once
// How zt3 reads its command line: the mode from the first argument, then, for a
// normal start, the option pairs. Nothing here touches the application object,
// so the mode can be decided before it exists.

#include <QByteArray>
#include <QList>
#include <QString>

namespace zt {

enum StartMode {
    StartNormal = 0,
    StartNormalAfterSetupUpdate = 1,
    StartUpdater = 253,
    StartUpdated = 254,
    StartUpdatedBySetup = 255
};

// The fixed 32-character word that the updater service and the elevated restart
// of the self-update pass first to start the program in updater mode.
QByteArray updaterModeToken();

struct StartArguments {
    StartMode mode = StartNormal;

    // Option pairs (normal starts only).
    QString documentPath; // "-d", from the local 8-bit encoding
    QString pageText;     // "-p"
    QString handOverText; // "-ps", in the 64-symbol packing
    QString handOverKey;  // "-r"
    QString screenMode;   // "-s"; "f" is full screen
    QString serverKey;    // "-server"

    // Updater mode: the words after the token.
    bool ignorePref = false;
    bool createService = false;
    // A word after the token that is neither of the two: the program ends at once.
    bool unknownUpdaterWord = false;

    bool isNormalStart() const { return mode == StartNormal || mode == StartNormalAfterSetupUpdate; }
    // Full screen was asked for with exactly "f" (capital "F" is not).
    bool fullScreenAsked() const { return screenMode == QLatin1String("f"); }
};

// argv as the process received it, argv[0] first.
StartArguments parseStartArguments(const QList<QByteArray> &argv);

} // namespace zt
