/*
 * Finds, moves and records the data store, and repairs the shortcuts that lead into it.
 * moveDataStore works in a fixed order: checks, opening zt_data.txt, moving the titles, committing
 * the file, then rights, link and shortcuts. The commit is the turning point: a failed move or
 * write before it makes the function try to bring the titles back, while the steps after it do not
 * change the result. retargetDesktopShortcuts comes last because it accepts a new target only when
 * the title file already lies there.
 */
#include "titles/datastore/datastore.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/progressdialogmovedirs.h"
#include "common/files/savefile.h"
#include "config/iniconfig.h"
#include "config/programpaths.h"
#include "platform/accessgrant.h"
#include "platform/elevation.h"
#include "platform/shelllink.h"
#include "platform/systemvolume.h"
#include "titles/shortcuts/titleshortcut.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QUrl>

namespace zt {

namespace {

QString datastoreTr(const char *text)
{
    return QCoreApplication::translate("zt::DataStore", text);
}

QString datastoreProgramParent()
{
    // cleanPath works on the text alone: "/opt/app/bin/.." becomes "/opt/app".
    return QDir::cleanPath(programFolder() + QStringLiteral("/.."));
}

void datastoreMessage(bool silent, QWidget *parent, const QString &title, const QString &text)
{
    if (!silent)
        modalCritical(parent, title, text);
}

// The part of a shortcut's argument after its "documents" folder, with the
// separator before it; empty when the argument names no title file lying in a
// title folder directly inside a folder named exactly "documents".
QString datastoreTitleTail(const QString &argument)
{
    // "/srv/documents/Math/m.zt" gives "/Math/m.zt". "/srv/documents/m.zt" gives an empty string,
    // because the folder above "documents" is then tested and is named "srv". The suffix may be in
    // any case, the folder name may not.
    const QFileInfo file(argument);
    if (file.suffix().compare(QLatin1String("zt"), Qt::CaseInsensitive) != 0)
        return QString();
    const QString titleFolder = file.path();
    const QFileInfo folder(titleFolder);
    if (folder.fileName().isEmpty() || QFileInfo(folder.path()).fileName() != QLatin1String("documents"))
        return QString();
    return QLatin1Char('/') + folder.fileName() + QLatin1Char('/') + file.fileName();
}

} // namespace

QString dataStoreHelpAddress()
{
    // A plain HTTP address on the web site's host: a comment a reader opens by hand.
    return QStringLiteral("http://") + QUrl(productWebSite()).authority()
           + QStringLiteral("/help/android/pages/faq.html#localnet");
}

QByteArray dataStoreFileText(const QString &value)
{
    return QByteArrayLiteral("; V tomto souboru je nakonfigurovano umisteni datove slozky s Tavik+ tituly.\r\n")
           + QByteArrayLiteral("; Viz ") + dataStoreHelpAddress().toLatin1() + QByteArrayLiteral("\r\n")
           + QByteArrayLiteral("; Neprovadejte modifikaci tohoto souboru, pokud presne nevite, co delate!\r\n")
           + value.toUtf8();
}

QString allUsersDataPath()
{
    QString base = QString::fromLocal8Bit(qgetenv("ALLUSERSPROFILE"));
    if (base.isEmpty())
        base = QStringLiteral("/var/lib");
    const QString proposal = base + QStringLiteral("/Quorvane");
    // Preset, so that the proposal stands when the search finds no title file or the folder does
    // not exist.
    QString result = proposal;
    QDateTime newest;
    findNewestDataStore(result, newest, proposal);
    return result;
}

// Walks the whole tree below folder and carries the best find in result and newest from call to
// call; a caller starts with a null newest. The result is the folder that holds "documents", not
// "documents" itself: if /d/b/documents/U/y.zt is newer than /d/a/documents/T/x.zt, it ends as
// /d/b. Only title files exactly one folder below "documents" count.
void findNewestDataStore(QString &result, QDateTime &newest, const QString &folder)
{
    const QStringList subs = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &sub : subs) {
        const QString path = folder + QLatin1Char('/') + sub;
        findNewestDataStore(result, newest, path);
        if (sub != QLatin1String("documents"))
            continue;
        const QStringList titles = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString &title : titles) {
            const QFileInfoList files = QDir(path + QLatin1Char('/') + title)
                                            .entryInfoList(QStringList(QStringLiteral("*.zt")),
                                                           QDir::Files | QDir::Readable | QDir::Hidden, QDir::Unsorted);
            for (const QFileInfo &fi : files) {
                const QDateTime time = fi.lastModified();
                if (!time.isValid())
                    continue;
                // The first valid time is taken whatever it is; after that only a strictly newer
                // one wins, so among equal times the one met first stays.
                if (newest.isNull() || newest < time) {
                    newest = time;
                    result = folder;
                }
            }
        }
    }
}

bool isProgramOnSystemDrive()
{
    return isOnSystemVolume(programFolder());
}

// silent holds back the message boxes only; the progress dialogs run either way.
int moveDataStore(const QString &newRoot, const QString &oldRoot, bool silent, QWidget *parent)
{
    // QDir compares folders rather than strings, so a trailing slash makes no difference. An empty
    // oldRoot stands for the folder above the program folder and is resolved further down.
    if (!oldRoot.isEmpty() && QDir(oldRoot) == QDir(newRoot))
        return -1;
    if (!isProcessElevated()) {
        datastoreMessage(silent, parent, datastoreTr("Chyba"),
                         datastoreTr("Nejste do Windows přihlášen(a) jako administrátor."));
        return -1;
    }
    // A folder that does not exist lists as empty and passes, to be made below. Hidden and system
    // entries count, so a single hidden file is enough to refuse. The test for an empty name comes
    // first because QDir("") means the current directory.
    if (!newRoot.isEmpty()
        && !QDir(newRoot)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty()) {
        datastoreMessage(silent, parent, datastoreTr("Adresář není prázdný"),
                         datastoreTr("Vyberte prosím pro nové datové úložiště prázdný adresář."));
        return 1;
    }
    if (newRoot.isEmpty() || !QDir().mkpath(newRoot)) {
        datastoreMessage(silent, parent, datastoreTr("Adresář nelze vytvořit"),
                         datastoreTr("Adresář \"%1\" nelze vytvořit.").arg(newRoot));
        return 1;
    }
    const QString linkPath = datastoreProgramParent() + QStringLiteral("/documents.lnk");

    // zt_data.txt names the new root only once every title is there: it is
    // opened now, so that a file that cannot be written stops the move before
    // anything moved, and committed after the move. A failure on the way moves
    // back what was moved, and the store stays where it was.
    const QString dataFile = programFolder() + QStringLiteral("/zt_data.txt");
    QSaveFile file(dataFile);
    if (!file.open(QIODevice::WriteOnly)) {
        datastoreMessage(silent, parent, datastoreTr("Chyba"),
                         datastoreTr("Nepodařilo se otevřít pro zápis soubor \"%1\".").arg(QDir::toNativeSeparators(dataFile)));
        return -1;
    }

    const QString newDocuments = newRoot + QStringLiteral("/documents");
    const QString oldBase = oldRoot.isEmpty() ? datastoreProgramParent() : oldRoot;
    const QString oldDocuments = oldBase + QStringLiteral("/documents");
    // False when there is no old "documents" folder: no titles are moved then, but the new root is
    // still recorded and gets an empty "documents".
    const bool moving = !(QDir(oldBase) == QDir(newRoot)) && QFileInfo(oldDocuments).isDir();
    // Puts the titles that reached the new store back; whether all are back.
    auto moveBack = [&]() {
        // Nothing was to be moved, or nothing reached the new place, so there is nothing to bring
        // back.
        if (!moving || !QFileInfo::exists(newDocuments))
            return true;
        const QList<FolderPair> back{FolderPair(newDocuments, oldDocuments)};
        ProgressDialogMoveDirs undo(back, parent);
        undo.setWindowTitle(datastoreTr("Přesun titulů"));
        undo.setLabelText(datastoreTr("Probíhá návrat titulů do původního umístění."));
        execDialogOnStack(&undo);
        // Both conditions are needed: a "documents" folder left in the new root counts as titles
        // not returned, even if the dialog reports no failure.
        return !undo.failed() && !QFileInfo::exists(newDocuments);
    };
    // The store stays where it was; the user learns where the titles are.
    auto failMove = [&](const QString &reason) {
        // Cancelled before the titles go back, so the prepared text cannot replace the old
        // zt_data.txt.
        file.cancelWriting();
        const bool back = moveBack();
        QString text = reason + QStringLiteral("\n\n");
        if (back)
            text += datastoreTr("Datové úložiště zůstává v \"%1\", tituly jsou tam všechny.")
                        .arg(QDir::toNativeSeparators(oldBase));
        else
            text += datastoreTr("Tituly se nepodařilo vrátit zpět: část je v \"%1\", část v \"%2\". "
                                "Datové úložiště zůstává v \"%3\"; přesuňte prosím zbylé tituly ze složky "
                                "\"%2\" zpět ručně.")
                        .arg(QDir::toNativeSeparators(oldDocuments), QDir::toNativeSeparators(newDocuments),
                             QDir::toNativeSeparators(oldBase));
        datastoreMessage(silent, parent, datastoreTr("Přesun datového úložiště se nezdařil"), text);
        return -1;
    };

    if (moving) {
        const QList<FolderPair> pairs{FolderPair(oldDocuments, newDocuments)};
        ProgressDialogMoveDirs move(pairs, parent);
        move.setWindowTitle(datastoreTr("Přesun titulů"));
        move.setLabelText(datastoreTr("Probíhá přesun Tavik+ do nového umístění."));
        execDialogOnStack(&move);
        // An old folder that still exists counts as a failed move, since titles may be left in it.
        if (move.failed() || QFileInfo::exists(oldDocuments))
            return failMove(datastoreTr("Tituly se nepodařilo přesunout do \"%1\".")
                                .arg(QDir::toNativeSeparators(newDocuments)));
    }
    // Does nothing after a move, which brought the folder along; it matters when there were no
    // titles to move.
    if (!QDir().mkpath(newDocuments))
        return failMove(datastoreTr("Adresář \"%1\" nelze vytvořit.").arg(QDir::toNativeSeparators(newDocuments)));

    // Written whole: a failed write leaves the old file, which still names the
    // old store, where the titles are back.
    const QByteArray text = dataStoreFileText(newRoot);
    // A short write fails like a failed commit. Once the commit succeeds the new root is in force,
    // and the function returns 0 whatever the steps below achieve.
    if (file.write(text) != text.size() || !commitSaveFile(file))
        return failMove(datastoreTr("Nepodařilo se zapsat do souboru \"%1\".").arg(QDir::toNativeSeparators(dataFile)));

    // The walk grants only below the grant root: the new store is that root now.
    setAccessGrantRoot(newRoot);
    {
        ProgressDialogWinSecur walk(newRoot, parent);
        walk.setWindowTitle(datastoreTr("Nastavení práv"));
        walk.setLabelText(datastoreTr("Probíhá vyčlenění datového úložiště z virtualizace."));
        execDialogOnStack(&walk);
    }
    // QFile::link does not replace an existing file, so the old link has to go first.
    QFile::remove(linkPath);
    QFile::link(newDocuments, linkPath);
    retargetDesktopShortcuts(newDocuments);
    return 0;
}

QString profilesFolder()
{
    const QString forced = QString::fromLocal8Bit(qgetenv("ZT_PROFILES_DIR"));
    return forced.isEmpty() ? QStringLiteral("/home") : forced;
}

// Reads the file line by line and returns the first value it accepts; a missing file, or one
// without such a value, leads to the fallback at the end.
QString desktopFolderOfHome(const QString &home)
{
    QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
    if (dirs.open(QIODevice::ReadOnly)) {
        QTextStream in(&dirs);
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (!line.startsWith(QLatin1String("XDG_DESKTOP_DIR=")))
                continue;
            // The key with its equals sign is 16 characters long and "$HOME" is 5. With the home
            // /home/u, the line XDG_DESKTOP_DIR="$HOME/Plocha" gives "$HOME/Plocha" without the
            // quotes and then /home/u/Plocha.
            QString value = line.mid(16).trimmed();
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            if (value.startsWith(QLatin1String("$HOME")))
                value = home + value.mid(5);
            // A desktop outside the user's home folder is not followed.
            if (value.startsWith(QLatin1Char('/')) && !value.contains(QLatin1String("..")))
                return QDir::cleanPath(value);
        }
    }
    return home + QStringLiteral("/Desktop");
}

// Goes through the .desktop files of each home folder and rewrites those that start this program
// with a title file. A shortcut that fails a test is skipped without counting as an error, and a
// failed save does not stop the loop.
bool retargetDesktopShortcuts(const QString &newDocuments)
{
    const QString profiles = profilesFolder();
    const QString script = ztBatPath();
    bool result = true;
    const QStringList homes = QDir(profiles).entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &home : homes) {
        const QString desktop = desktopFolderOfHome(profiles + QLatin1Char('/') + home);
        const QFileInfoList links = QDir(desktop).entryInfoList(QStringList(QStringLiteral("*.desktop")),
                                                                QDir::Files | QDir::Hidden, QDir::Unsorted);
        for (const QFileInfo &entry : links) {
            // Symbolic links are left alone, so only files lying on the desktop itself are
            // rewritten.
            if (entry.isSymLink())
                continue;
            ShellLink link;
            if (!link.load(entry.filePath()))
                continue;
            QString target;
            // Either form of the stored path may name the program's script; shortcuts to other
            // programs are passed over.
            if (!(link.path(target, false) && sameFilePath(target, script))
                && !(link.path(target, true) && sameFilePath(target, script)))
                continue;
            QString arguments;
            if (!link.arguments(arguments))
                continue;
            arguments = arguments.trimmed();
            if (arguments.size() >= 2 && arguments.startsWith(QLatin1Char('"')) && arguments.endsWith(QLatin1Char('"')))
                arguments = arguments.mid(1, arguments.size() - 2);
            // The tail is cut at forward slashes. "D:\data\documents\Math\m.zt" becomes
            // "D:/data/documents/Math/m.zt" and gives "/Math/m.zt", which is then appended to
            // newDocuments.
            arguments.replace(QLatin1Char('\\'), QLatin1Char('/'));
            const QString tail = datastoreTitleTail(arguments);
            if (tail.isEmpty())
                continue;
            const QString newArgument = newDocuments + tail;
            // A title that is not in the new store keeps its shortcut as it was, rather than
            // getting one that leads nowhere.
            if (!QFileInfo::exists(newArgument))
                continue;
            const QString icon = loadableIconOf(link);
            const bool same = sameFilePath(newArgument, arguments);
            // Target and icon are both in order, so a repeated run does not write this file again.
            // With the right target but no loadable icon, the icon step below still runs.
            if (same && !icon.isEmpty())
                continue;
            bool changed = false;
            if (!same) {
                link.setArguments(QLatin1Char('"') + newArgument + QLatin1Char('"'));
                changed = true;
            }
            // Looks in the folder of the new target, since the title's old folder may be gone
            // after the move. A true result means the shortcut has to be saved, even if its
            // argument stayed the same.
            if (ensureTitleIconFile(link, QFileInfo(newArgument).absolutePath(), icon))
                changed = true;
            if (changed && !link.save(entry.filePath()))
                result = false;
        }
    }
    return result;
}

} // namespace zt
