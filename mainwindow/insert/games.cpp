// Inserting a game: a fresh exercise folder in the document's media, the game's
// configurator on it, and a "game" row whose source is the configuration the
// configurator wrote. Nothing of it stays when the insertion does not happen.
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "games/caterpillar/game1dialog.h"
#include "games/search/game2dialog.h"
#include "games/car/game3dialog.h"
#include "games/reading/game4dialog.h"
#include "games/listening/game5dialog.h"
#include "games/fillin/game6dialog.h"
#include "games/assembling/game7dialog.h"
#include "games/bingo/game8dialog.h"
#include "games/numbers/game9dialog.h"
#include "games/markwords/game10dialog.h"
#include "games/cards/game11dialog.h"
#include "games/insert/gamefolder.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scrivoscene.h"

#include <QDialog>
#include <QDir>
#include <QMainWindow>

namespace zt {

// Prepares the folder first, because the configurator is built on it, then lets insertGameItem()
// run the dialog and store the row. The result is true only when the row was stored; a cancelled
// dialog or a failed store takes the folder away again.
bool InsertCommands::insertNewGame(int game, const GameConfiguratorMaker &makeConfigurator)
{
    // Tested before anything is written to disk, so a missing or read-only document leaves no
    // trace.
    if (!currentDocument() || !isDocumentEditable())
        return false;
    const bool home = homeFolderMode() != 0;
    const QString base = mediaBaseDir(home);
    const QString exercise = ScrivoFile::newUserExerciseFolder(base);
    if (base.isEmpty() || exercise.isEmpty())
        return false;
    // The path is kept relative to the media base because it goes into the row; only the QDir gets
    // the full path.
    const QString relative = QStringLiteral("swf/") + exercise;
    const QDir folder(base + relative);
    const QString name = gameName(game);
    if (!prepareGameFolder(folder, name))
        return false;
    // Owned here although it also has a parent, so the dialog goes at the end of this call and not
    // with the main window.
    std::unique_ptr<QDialog> configurator(makeConfigurator(folder, m_window.mainWindow()));
    // A maker that returns null counts as not inserted, and the folder is removed. The source has
    // the form "swf/user_swf/exc0001/game2_config.xml".
    const bool inserted = configurator
                          && insertGameItem(relative + QLatin1Char('/') + name + QStringLiteral("_config.xml"),
                                            configurator.get());
    if (!inserted)
        removeGameFolder(folder, name, base);
    return inserted;
}

// Runs the configurator, which stays the caller's to delete, and stores the row once it is
// accepted. On false the caller deletes the folder, so false must not be returned after the row
// has been stored.
bool InsertCommands::insertGameItem(const QString &configPath, QDialog *configurator)
{
    if (execModalDialog(configurator) != QDialog::Accepted)
        return false;
    // Fetched after the dialog has closed, since a pointer taken earlier could be out of date by
    // then.
    ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    // "game2_config.xml" is 16 characters long, so only game 2 matches: it gets a 32 by 32 icon
    // that stays unlocked. For game 3 the last 16 characters are "game3_config.xml", so its item
    // covers the page and is locked.
    const bool icon = configPath.right(16) == QLatin1String("game2_config.xml");
    const QSize size = icon ? QSize(32, 32) : QSize(document->actPageWidth(), document->actPageHeight());
    FileItem row = FileItem::newRow(QStringLiteral("game"), QRect(QPoint(0, 0), size), configPath);
    row.layer = 111;
    row.home = homeFolderMode() != 0;
    if (!icon)
        row.lock();
    // The row is stored before its item is made, so a failed store puts nothing on the page.
    if (!storeNewItemRow(row))
        return false;
    addNewRowItem(row);
    return true;
}

// Picks the configurator for the game number; no dialog is built here. insertNewGame() calls the
// maker later, when the folder is ready.
void InsertCommands::insertGame(int game)
{
    // Each lambda returns its own dialog class, and the maker hands it on as a plain QDialog
    // pointer.
    GameConfiguratorMaker maker;
    switch (game) {
    case 1:
        maker = [](const QDir &folder, QWidget *parent) { return new Game1Dialog(folder, parent); };
        break;
    case 2:
        maker = [](const QDir &folder, QWidget *parent) { return new Game2Dialog(folder, parent); };
        break;
    case 3:
        maker = [](const QDir &folder, QWidget *parent) { return new Game3Dialog(folder, parent); };
        break;
    case 4:
        maker = [](const QDir &folder, QWidget *parent) { return new Game4Dialog(folder, parent, false); };
        break;
    case 5:
        maker = [](const QDir &folder, QWidget *parent) { return new Game5Dialog(folder, parent, false); };
        break;
    case 6:
        maker = [](const QDir &folder, QWidget *parent) { return new Game6Dialog(folder, parent); };
        break;
    case 7:
        maker = [](const QDir &folder, QWidget *parent) { return new Game7Dialog(folder, parent); };
        break;
    // The folder holds the game's three sounds before the configurator runs.
    case 8:
        maker = [](const QDir &folder, QWidget *parent) { return new Game8Dialog(folder, parent); };
        break;
    case 9:
        maker = [](const QDir &folder, QWidget *parent) { return new Game9Dialog(folder, parent); };
        break;
    case 10:
        maker = [](const QDir &folder, QWidget *parent) { return new Game10Dialog(folder, parent); };
        break;
    case 11:
        maker = [](const QDir &folder, QWidget *parent) { return new Game11Dialog(folder, parent); };
        break;
    default:
        // A number outside 1 to 11 ends here, before a folder is made.
        return;
    }
    // The result can be dropped because insertNewGame() has already cleaned up after a failure.
    insertNewGame(game, maker);
}

} // namespace zt
