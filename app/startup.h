#pragma once
// The start of zt3: the entry that runs the chosen mode, the factory of the
// main window with its data-store check, and the About box runner.

#include <QByteArray>
#include <QString>

class QTranslator;

namespace zt {

class MainWindow;

// The whole program: decides the mode, builds the application object and runs
// the mode; the result is the process exit code.
int runMain(int argc, char **argv);

// The main window of the process, made on the first call: the program folder is
// stored, the data store is made usable, then the window is built. Null when
// the start has to end; *exitCode then holds the code (1). The window is owned
// by the caller of the first call.
MainWindow *createMainWindow(const QString &handOverKey, int *exitCode = nullptr);

// The data line of a zt_data.txt text (CR read as a line end): the first line
// that is neither blank nor a comment (";" or "#" as its very first byte),
// trimmed and cut at a zero byte; empty when there is none.
QString dataLineOfDataFile(const QByteArray &content);
// The content the program writes into zt_data.txt: the data line "=" (the data
// root is the folder above the program folder) under three comment lines.
QByteArray defaultDataFileContent();
// Makes sure the data store named by programFolder()/zt_data.txt is usable,
// repairing the file where the process may (elevated). 0 when the data root is
// set; 1 when the start must end (the user was told why).
int setUpDataStore(bool elevated);
// Once per user ("lnkCor"): points the title shortcuts on the desktops at the
// data store; when some cannot be repaired the user may try later or decline.
void repairTitleShortcutsOnce(bool elevated);

// Loads Qt's own texts (dialog buttons, file and print dialogs, context menus)
// for the language ("cs_CZ" reads "qt_cs"): from the program's "translations"
// folder below the working folder when it holds them, else from the Qt
// translations of the system. False when neither has them; the texts then stay
// as Qt writes them.
bool loadQtTranslation(QTranslator &translator, const QString &lang);

// The About box, on its update tab when showUpdates is set; modal.
void showAboutDialog(bool showUpdates);

// True when the machine has a touch screen.
bool isTouchDigitizerPresent();

} // namespace zt
