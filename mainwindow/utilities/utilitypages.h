#pragma once
// The classroom utilities that are pages of the program's own: the clock and
// the map travel as archives among the resources and are unpacked, at every
// launch, below the program folder (or, when that cannot be written, below
// the per-user data folder with the same layout); and the calculator, a
// command line of the configuration file.

#include <QString>

namespace zt {

struct UtilityPage {
    QString archive;  // resource path of the archive
    QString copy;     // where the archive is copied first, below the base folder
    QString folder;   // the folder it is unpacked into, below the base folder
    QString page;     // the page the window shows, below the base folder
};

const UtilityPage &clockUtilityPage();
const UtilityPage &mapUtilityPage();

// The folder the utility pages lie below: the program folder when the page's
// folder can be made there, otherwise the per-user data folder.
QString utilitiesBaseFolder(const UtilityPage &utility);

// Unpacks the archive into its folder below base, replacing the files it holds
// (a removed folder is made again). An archive that cannot be opened is shown
// as "Archiv ... se nepodařilo otevřít." and nothing is unpacked; an archive
// whose entries would leave the folder writes nothing. False in both cases;
// the folder keeps what it held.
bool unpackUtilityPage(const UtilityPage &utility, const QString &base);

// Starts the calculator command line (the zt.ini key "calc") as a detached
// program with its arguments, without a shell. False when the line is empty
// or the program could not be started; nothing is shown.
bool startCalculator(const QString &commandLine);

} // namespace zt
