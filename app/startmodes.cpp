/*
 * Turns the raw argument list into a StartArguments: the word at index 1 alone picks the mode, and
 * the mode picks how the rest is read. A normal start scans option pairs forward, updater mode
 * scans single words backward, and the two remaining modes read nothing more.
 */
#include "app/startmodes.h"

#include "buildlabel.h"

namespace zt {

QByteArray updaterModeToken()
{
    return QByteArrayLiteral(ZT_UPDATER_MODE_TOKEN);
}

StartArguments parseStartArguments(const QList<QByteArray> &argv)
{
    StartArguments a;
    const int argc = argv.size();
    if (argc >= 2) {
        const QByteArray &first = argv.at(1);
        if (first == updaterModeToken())
            a.mode = StartUpdater;
        else if (first == "-updated")
            a.mode = StartUpdated;
        else if (first == "-updatedBySetup")
            a.mode = StartUpdatedBySetup;
        else if (first == "-updatedBySetup_Run")
            a.mode = StartNormalAfterSetupUpdate;
    }

    if (a.isNormalStart()) {
        // An option in the last place has no value and is skipped; anything that
        // is no option moves on by one, so a stray word before a pair is passed over.
        int i = 1;
        // The scan starts at index 1 because an unrecognised first word leaves the mode normal and
        // may itself be an option. The bound keeps i + 1 inside the list.
        while (i <= argc - 2) {
            const QByteArray &option = argv.at(i);
            const QByteArray &value = argv.at(i + 1);
            QString *target = nullptr;
            bool local8Bit = false;
            if (option == "-d") {
                target = &a.documentPath;
                local8Bit = true;
            } else if (option == "-p") {
                target = &a.pageText;
            } else if (option == "-ps") {
                target = &a.handOverText;
            } else if (option == "-r") {
                target = &a.handOverKey;
            } else if (option == "-s") {
                target = &a.screenMode;
            } else if (option == "-server") {
                target = &a.serverKey;
            }
            if (target) {
                *target = local8Bit ? QString::fromLocal8Bit(value) : QString::fromUtf8(value);
                // The value is consumed even if it looks like an option: "-p -d x" gives pageText
                // "-d" and passes over x. A repeated option overwrites its earlier value.
                i += 2;
            } else {
                i += 1;
            }
        }
    } else if (a.mode == StartUpdater) {
        for (int i = argc - 1; i >= 2; --i) {
            const QByteArray &word = argv.at(i);
            if (word == "ignorePref") {
                a.ignorePref = true;
            } else if (word == "createService") {
                a.createService = true;
            } else {
                // Flags to the right of the unknown word are already set, so callers must test
                // this one first.
                a.unknownUpdaterWord = true;
                break;
            }
        }
    }
    return a;
}

} // namespace zt
