/*
 * Checks how desktop shortcuts to titles are created, found, repaired and retargeted, and how
 * moving the data store carries titles and shortcuts along. The tests build a small tree of
 * titles, icons and shortcuts in a fresh folder, call the function under test, then read the links
 * back through ShellLink or compare file bytes. Some state lies outside that folder: the start
 * script, zt_data.txt, the user's desktop, environment variables and the elevation override. The
 * script is written before each test, and dialogs are answered by a ModalAnswerer that must exist
 * before the call that opens them.
 */
#include "support/filetree.h"
#include "support/smallfiles.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "platform/elevation.h"
#include "platform/shelllink.h"
#include "titles/datastore/datastore.h"
#include "titles/shortcuts/titleshortcut.h"
#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>

#include <sys/stat.h>

using zt::ShellLink;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using zt::test::readSmallFile;
using zt::test::writeSmallFile;

namespace {

// The format argument decides the encoding, not the suffix of the path. A failed QVERIFY returns
// from this helper only, so the calling test runs on, already marked as failed.
void writeImage(const QString &path, const char *format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, format));
}

// A title folder T inside "<root>/documents", with its database.
QString makeTitle(const QString &root, const QString &name)
{
    // Folder and file share the name: "T" gives documents/T/T.zt, the shape the shortcut search
    // looks for. The content is a mere marker that the move tests compare afterwards.
    const QString path = root + QStringLiteral("/documents/") + name + QLatin1Char('/') + name + QStringLiteral(".zt");
    writeSmallFile(path, "db");
    return path;
}

// A folder that does not exist gives an empty list, the same as one without shortcuts.
QStringList desktopEntries(const QString &desktop)
{
    return QDir(desktop).entryList(QStringList(QStringLiteral("*.desktop")), QDir::Files);
}

// The quotes around the path belong to the returned text. A link that cannot be loaded gives a
// marker, so a failed comparison shows that cause instead of an empty argument.
QString argumentsOf(const QString &file)
{
    ShellLink link;
    if (!link.load(file))
        return QStringLiteral("<unreadable>");
    QString args;
    link.arguments(args);
    return args;
}

// An empty result means no icon, so a test expecting that has to check separately that the
// shortcut exists.
QString iconOf(const QString &file)
{
    ShellLink link;
    link.load(file);
    QString icon;
    int index = 0;
    link.iconLocation(icon, index);
    return icon;
}

// A shortcut to the start script as another data root's program would have made it.
void writeShortcut(const QString &file, const QString &argument, const QString &icon = QString())
{
    // Makes the desktop folder too, so tests that start from an existing shortcut need not create
    // it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    ShellLink link;
    // The target matters as much as the argument: a link to some other program is not taken for a
    // title shortcut.
    link.setPath(zt::ztBatPath());
    link.setArguments(QLatin1Char('"') + argument + QLatin1Char('"'));
    link.setIconLocation(icon, 0);
    QVERIFY(link.save(file));
}

} // namespace

class TestTitleShortcut : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The start script beside the program folder, as the build stages it.
        writeSmallFile(zt::ztBatPath(), "#!/bin/sh\n");
    }
    // Qt Test runs this after each test function and data row, also after a failed check, so a
    // forced elevation or profiles folder does not reach the next test.
    void cleanup()
    {
        zt::setElevationOverrideForTest(-1);
        qunsetenv("ZT_PROFILES_DIR");
    }

    void startScriptIsBesideTheProgramFolder()
    {
        // cleanPath resolves the ".." in the text alone, without touching the disk: a program
        // folder /x/bin gives /x/zt.
        QCOMPARE(zt::ztBatPath(), QDir::cleanPath(TestEnv::programDir() + QStringLiteral("/..")) + QStringLiteral("/zt"));
    }

    void createThenFindWritesOneShortcut()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("create"));
        const QString desktop = root + QStringLiteral("/Desktop");
        QDir().mkpath(desktop);
        const QString title = makeTitle(root, QStringLiteral("Fyzika 6"));
        // The title has a PNG but no ICO file, so creating the shortcut has to convert it.
        writeImage(root + QStringLiteral("/documents/Fyzika 6/index.png"), "PNG");
        QVERIFY(!zt::findTitleShortcut(title, desktop));
        zt::createTitleShortcut(title, desktop, nullptr);
        // The space becomes an underscore in the file name, while the link's display name below
        // keeps it.
        QCOMPARE(desktopEntries(desktop), QStringList(QStringLiteral("Fyzika_6.desktop")));
        const QString file = desktop + QStringLiteral("/Fyzika_6.desktop");
        ShellLink link;
        QVERIFY(link.load(file));
        QString path, wd, description;
        link.path(path);
        link.workingDirectory(wd);
        link.description(description);
        QCOMPARE(path, zt::ztBatPath());
        QCOMPARE(wd, QFileInfo(zt::ztBatPath()).absolutePath());
        QCOMPARE(argumentsOf(file), QLatin1Char('"') + title + QLatin1Char('"'));
        QCOMPARE(description, QStringLiteral("ZT titul Fyzika 6"));
        QCOMPARE(link.name(), QStringLiteral("Fyzika 6"));
        // The icon is the title icon saved as index.ico in the title folder.
        QCOMPARE(iconOf(file), root + QStringLiteral("/documents/Fyzika 6/index.ico"));
        // Loading the file proves that a readable image was written, not just that the link names
        // a path.
        QVERIFY(!QImage(iconOf(file)).isNull());

        QVERIFY(zt::findTitleShortcut(title, desktop));
        // Creating again when the title already has a shortcut must not leave a second one beside
        // it.
        zt::createTitleShortcut(title, desktop, nullptr);
        QCOMPARE(desktopEntries(desktop).size(), 1);
    }

    // The offer after a download asks first: No leaves the desktop as it was.
    void offerAsksFirst()
    {
        // The offer takes no desktop argument and works on the user's own desktop. This test
        // deletes that folder at its start and end, so it must run with a home folder made for
        // tests.
        const QString desktop = zt::userDesktopFolder();
        QVERIFY(!desktop.isEmpty());
        QDir(desktop).removeRecursively();
        QVERIFY(QDir().mkpath(desktop));
        const QString title = makeTitle(TestEnv::freshDir(QStringLiteral("offer")), QStringLiteral("T"));
        {
            // Each answerer lives in its own block, so the one that says No is gone before the one
            // that says Yes starts.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            zt::offerTitleShortcut(title, nullptr);
            QCOMPARE(answer.titles(), QStringList(QStringLiteral("Zástupce")));
            QVERIFY(desktopEntries(desktop).isEmpty());
        }
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            zt::offerTitleShortcut(title, nullptr);
            QCOMPARE(desktopEntries(desktop), QStringList(QStringLiteral("T.desktop")));
        }
        // Found: no question again.
        ModalAnswerer none(zt::test::clickButton(QMessageBox::Yes));
        zt::offerTitleShortcut(title, nullptr);
        // The answerer would say Yes, so the count has to be checked: zero shows that the existing
        // shortcut was found and no dialog opened.
        QCOMPARE(none.answered(), 0);
        QDir(desktop).removeRecursively();
    }

    void shortcutUnderAnotherDataRootIsRewritten()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("moved"));
        const QString desktop = root + QStringLiteral("/Desktop");
        const QString title = makeTitle(root + QStringLiteral("/new"), QStringLiteral("T"));
        // The old path differs in its root and also in case, t/T.ZT against T/T.zt, so folder and
        // file name are matched without regard to case.
        writeShortcut(desktop + QStringLiteral("/old.desktop"), QStringLiteral("/old/place/documents/t/T.ZT"));
        // Finding is not read-only: the match is rewritten to the title's present path, as the
        // next check shows.
        QVERIFY(zt::findTitleShortcut(title, desktop));
        QCOMPARE(argumentsOf(desktop + QStringLiteral("/old.desktop")), QLatin1Char('"') + title + QLatin1Char('"'));
        // The repaired link counts as the title's shortcut under its old file name, so no
        // T.desktop is added.
        zt::createTitleShortcut(title, desktop, nullptr);
        QCOMPARE(desktopEntries(desktop).size(), 1);
    }

    void shortcutsOutsideADocumentsFolderAreLeftAlone_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("otherTarget");
        QTest::newRow("not documents") << QStringLiteral("/x/docs/T/T.zt") << false;
        // The "documents" part is compared with case, unlike the title's folder and file names.
        QTest::newRow("Documents") << QStringLiteral("/x/Documents/T/T.zt") << false;
        // The folder fits the title but the file does not; both have to match.
        QTest::newRow("other file") << QStringLiteral("/x/documents/T/U.zt") << false;
        // This argument would match by itself. The test changes just the target, so the target
        // alone must rule the link out.
        QTest::newRow("other program") << QStringLiteral("/x/documents/T/T.zt") << true;
    }
    void shortcutsOutsideADocumentsFolderAreLeftAlone()
    {
        QFETCH(QString, argument);
        QFETCH(bool, otherTarget);
        const QString root = TestEnv::freshDir(QStringLiteral("alone"));
        const QString desktop = root + QStringLiteral("/Desktop");
        const QString title = makeTitle(root, QStringLiteral("T"));
        const QString file = desktop + QStringLiteral("/x.desktop");
        writeShortcut(file, argument);
        if (otherTarget) {
            ShellLink link;
            link.load(file);
            link.setPath(QStringLiteral("/usr/bin/other"));
            link.save(file);
        }
        // Taken after the setup is finished. Comparing bytes catches any rewrite, even one that
        // leaves target and argument the same.
        const QByteArray before = readSmallFile(file);
        QVERIFY(!zt::findTitleShortcut(title, desktop));
        QCOMPARE(readSmallFile(file), before);
    }

    void shortcutThatCannotBeWrittenIsReported()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("fail"));
        const QString title = makeTitle(root, QStringLiteral("T"));
        // A desktop "folder" that is a file: nothing can be written below it.
        const QString desktop = root + QStringLiteral("/Desktop");
        writeSmallFile(desktop, "not a folder");
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        zt::createTitleShortcut(title, desktop, nullptr);
        // The whole list is compared, so exactly one dialog may appear.
        QCOMPARE(answer.titles(), QStringList(QStringLiteral("Chyba")));
        QCOMPARE(answer.texts(), QStringList(QStringLiteral("Nepodařilo se vytvořit zástupce na titul.")));
        QCOMPARE(readSmallFile(desktop), QByteArray("not a folder"));
    }

    // A fresh account: the user's desktop directory does not exist yet, and
    // "Ano" makes it with the shortcut in it.
    void theShortcutMakesAMissingDesktopFolder()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("fresh"));
        const QString title = makeTitle(root, QStringLiteral("T"));
        const QString desktop = zt::userDesktopFolder();
        // Guards the recursive delete below. The added slash demands a folder inside home: home
        // itself does not pass, nor does a sibling such as /h/ab when home is /h/a.
        QVERIFY(desktop.startsWith(QDir::homePath() + QLatin1Char('/')));
        QDir(desktop).removeRecursively();
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            zt::offerTitleShortcut(title, nullptr);
            QCOMPARE(answer.texts(), QStringList(QStringLiteral("Přejete si na ploše vytvořit zástupce na titul?")));
        }
        QCOMPARE(desktopEntries(desktop), QStringList(QStringLiteral("T.desktop")));
        QVERIFY(zt::findTitleShortcut(title, desktop));
    }

    void pickFolderIcon_data()
    {
        QTest::addColumn<QStringList>("loadable");
        QTest::addColumn<QStringList>("broken");
        QTest::addColumn<QString>("picked");
        // Index.ICO sorts after a.ico when case is ignored, so it wins by its name and not by
        // order. The match on "index.ico" ignores case.
        QTest::newRow("index first") << QStringList{QStringLiteral("Index.ICO"), QStringLiteral("a.ico")} << QStringList()
                                     << QStringLiteral("Index.ICO");
        // b.ico is written first, so the order of creation cannot explain the choice.
        QTest::newRow("lowest name") << QStringList{QStringLiteral("b.ico"), QStringLiteral("a.ico")} << QStringList()
                                     << QStringLiteral("a.ico");
        // An index.ico that does not load as an image loses its precedence, and the next loadable
        // icon is taken.
        QTest::newRow("broken index") << QStringList{QStringLiteral("c.ico")} << QStringList{QStringLiteral("index.ico")}
                                      << QStringLiteral("c.ico");
        QTest::newRow("none") << QStringList() << QStringList{QStringLiteral("x.ico")} << QString();
    }
    void pickFolderIcon()
    {
        QFETCH(QStringList, loadable);
        QFETCH(QStringList, broken);
        QFETCH(QString, picked);
        const QString folder = TestEnv::freshDir(QStringLiteral("icons"));
        for (const QString &name : loadable)
            writeImage(folder + QLatin1Char('/') + name, "ICO");
        for (const QString &name : broken)
            writeSmallFile(folder + QLatin1Char('/') + name, "not an icon");
        QCOMPARE(zt::pickFolderIcon(folder), picked);
    }

    // The last argument is the icon the link names at present. The result tells the caller whether
    // the link was changed and needs saving. The steps build on each other: the folder is empty at
    // first, then holds a.ico.
    void ensureTitleIconFile()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("ensure"));
        ShellLink link;
        // No icon at all: the empty location is set, and the caller saves.
        QVERIFY(zt::ensureTitleIconFile(link, folder, QString()));
        writeImage(folder + QStringLiteral("/a.ico"), "ICO");
        // The link already names the picked icon: untouched.
        QVERIFY(!zt::ensureTitleIconFile(link, folder, folder + QStringLiteral("/a.ico")));
        // The link names a file that is not the picked icon, so its location is replaced by that
        // of a.ico.
        QVERIFY(zt::ensureTitleIconFile(link, folder, folder + QStringLiteral("/other.ico")));
        QString icon;
        int index = -1;
        link.iconLocation(icon, index);
        QCOMPARE(icon, folder + QStringLiteral("/a.ico"));
    }

    // A title whose "index.ico" is a link into the home folder: making its
    // shortcut, or repairing one that has no icon, writes nothing outside the
    // title (the link is not followed, and the shortcut gets no icon).
    void iconLinkOutOfTheTitleIsNeverWritten_data()
    {
        QTest::addColumn<bool>("repair");
        QTest::addColumn<QString>("target");
        QTest::newRow("create, link to a file") << false << ".bashrc";
        // QFile::exists reports a link with a missing target as absent. A check for a free name
        // would therefore pass, and writing through the link would create new.txt in the home
        // folder.
        QTest::newRow("create, link to nothing") << false << "new.txt";
        QTest::newRow("repair, link to a file") << true << ".bashrc";
        QTest::newRow("repair, link to nothing") << true << "new.txt";
    }
    void iconLinkOutOfTheTitleIsNeverWritten()
    {
        QFETCH(bool, repair);
        QFETCH(QString, target);
        // The data tag is part of the folder name, which gives each row a tree of its own.
        const QString root = TestEnv::freshDir(QStringLiteral("iconlink-") + QString::fromLatin1(QTest::currentDataTag()));
        const QString home = root + QStringLiteral("/home");
        writeSmallFile(home + QStringLiteral("/.bashrc"), "ls\n\n");
        writeSmallFile(home + QStringLiteral("/notes/secret.txt"), "secret");
        const QString desktop = root + QStringLiteral("/Desktop");
        QDir().mkpath(desktop);
        const QString title = makeTitle(root, QStringLiteral("T"));
        const QString folder = root + QStringLiteral("/documents/T");
        // This image gives the code something to convert, so a write to index.ico would be the
        // natural next step if the link there were ignored.
        writeImage(folder + QStringLiteral("/index.png"), "PNG");
        QVERIFY(QFile::link(home + QLatin1Char('/') + target, folder + QStringLiteral("/index.ico")));
        // Must be taken after the home files are written and before the shortcut code runs, or it
        // would not show what that code did.
        const QStringList before = zt::test::treeSnapshot(home);

        // The link is no icon of the folder.
        QCOMPARE(zt::pickFolderIcon(folder), QString());
        QString file = desktop + QStringLiteral("/T.desktop");
        if (repair) {
            // The argument is already right here; just the icon is missing, so the search has an
            // icon to repair and nothing else.
            writeShortcut(file, title, home + QStringLiteral("/missing.ico"));
            QVERIFY(zt::findTitleShortcut(title, desktop));
        } else {
            zt::createTitleShortcut(title, desktop, nullptr);
        }
        QCOMPARE(desktopEntries(desktop), QStringList(QStringLiteral("T.desktop")));
        QCOMPARE(zt::test::treeSnapshot(home), before);
        // The snapshot covers the tree as a whole; this also pins the content of the file that two
        // of the rows link to.
        QCOMPARE(readSmallFile(home + QStringLiteral("/.bashrc")), QByteArray("ls\n\n"));
        // Replacing the link with a real icon would leave the home folder alone too, but the
        // title's own link must also stay as it was.
        QVERIFY(QFileInfo(folder + QStringLiteral("/index.ico")).isSymLink());
        QCOMPARE(iconOf(file), QString());
    }

    // Every user's desktop under the profiles folder: shortcuts to titles of a
    // "documents" folder point at the new one; the others stay as they were.
    void retargetDesktopShortcuts()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("retarget"));
        const QString profiles = root + QStringLiteral("/home");
        // Replaces the folder that holds all users' homes, so the call works on the accounts built
        // here.
        qputenv("ZT_PROFILES_DIR", QFile::encodeName(profiles));
        const QString newDocs = root + QStringLiteral("/store/documents");
        makeTitle(root + QStringLiteral("/store"), QStringLiteral("T"));
        writeImage(newDocs + QStringLiteral("/T/index.ico"), "ICO");
        const QString anna = profiles + QStringLiteral("/anna/Desktop");
        const QString petr = profiles + QStringLiteral("/petr/Plocha");
        // This user's desktop has another name, set in the user's own configuration. $HOME in it
        // has to mean petr's folder, not that of the user running the test.
        writeSmallFile(profiles + QStringLiteral("/petr/.config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/Plocha\"\n");
        // A Windows path with backslashes is recognised as well: documents\T\T.zt is mapped to
        // T/T.zt below the new folder.
        writeShortcut(anna + QStringLiteral("/T.desktop"), QStringLiteral("C:\\old\\documents\\T\\T.zt"));
        writeShortcut(petr + QStringLiteral("/T.desktop"), QStringLiteral("/old/documents/T/T.zt"));
        writeShortcut(petr + QStringLiteral("/case.desktop"), QStringLiteral("/old/Documents/T/T.zt"));
        // The new store has no title U, so this shortcut has nothing to point at and is left
        // alone.
        writeShortcut(petr + QStringLiteral("/gone.desktop"), QStringLiteral("/old/documents/U/U.zt"));
        const QByteArray caseBefore = readSmallFile(petr + QStringLiteral("/case.desktop"));
        const QByteArray goneBefore = readSmallFile(petr + QStringLiteral("/gone.desktop"));
        // An account without a desktop folder must be passed over without turning the result into
        // a failure.
        QDir().mkpath(profiles + QStringLiteral("/nodesktop"));

        QVERIFY(zt::retargetDesktopShortcuts(newDocs));
        const QString expected = QLatin1Char('"') + newDocs + QStringLiteral("/T/T.zt\"");
        QCOMPARE(argumentsOf(anna + QStringLiteral("/T.desktop")), expected);
        QCOMPARE(argumentsOf(petr + QStringLiteral("/T.desktop")), expected);
        // The shortcut was written without an icon, so retargeting also fills it in from the
        // title's new folder.
        QCOMPARE(iconOf(petr + QStringLiteral("/T.desktop")), newDocs + QStringLiteral("/T/index.ico"));
        QCOMPARE(readSmallFile(petr + QStringLiteral("/case.desktop")), caseBefore);
        QCOMPARE(readSmallFile(petr + QStringLiteral("/gone.desktop")), goneBefore);
    }

    // A move that fails midway switches nothing: zt_data.txt keeps the old
    // root, every title is back in the old store, and the user is told. The old
    // store lies on another file system (the titles then move file by file), and
    // one file's name is too long for the new place.
    void moveDataStoreFailingMidway()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("move-fails"));
        // The process id keeps runs at the same time from sharing this folder, which lies outside
        // the test root.
        const QString oldRoot = QStringLiteral("/dev/shm/zt-move-%1").arg(QCoreApplication::applicationPid());
        // QVERIFY and QSKIP leave the function with a return, so the folder is removed by a
        // destructor and not by a last statement.
        struct Cleanup {
            QString folder;
            ~Cleanup() { QDir(folder).removeRecursively(); }
        } cleanup{oldRoot};
        QDir(oldRoot).removeRecursively();
        QVERIFY(QDir().mkpath(oldRoot));
        struct stat a {}, b {};
        // stat needs both folders to exist, which is why the old root is created first.
        QVERIFY(::stat(QFile::encodeName(oldRoot).constData(), &a) == 0 && ::stat(QFile::encodeName(root).constData(), &b) == 0);
        // Within one file system a folder can be renamed as a whole, and the copy that is meant to
        // fail midway would not take place.
        if (a.st_dev == b.st_dev)
            QSKIP("/dev/shm is no file system of its own here");
        qputenv("ZT_PROFILES_DIR", QFile::encodeName(root + QStringLiteral("/home")));
        const QString first = makeTitle(oldRoot, QStringLiteral("A"));
        const QString second = makeTitle(oldRoot, QStringLiteral("B"));
        // The name has 244 characters, which is valid on its own; it becomes too long just in
        // combination with the new root.
        const QString longName = oldRoot + QStringLiteral("/documents/B/") + QString(240, QLatin1Char('x')) + QStringLiteral(".png");
        writeSmallFile(longName, "picture");
        // The new root's path leaves room for "documents/A/A.zt" but not for the long name.
        QString newRoot = root;
        // Each round adds a slash and at most 200 letters, keeping folder names valid, until the
        // path has exactly 3950 characters. "/documents/A/A.zt" adds 17 and gives 3967, below the
        // Linux path limit of 4096. "/documents/B/" with the long name adds 257 and gives 4207,
        // above it.
        while (newRoot.size() < 3950)
            newRoot += QLatin1Char('/') + QString(qMin(200, 3950 - newRoot.size() - 1), QLatin1Char('n'));
        const QString dataFile = TestEnv::programDir() + QStringLiteral("/zt_data.txt");
        writeSmallFile(dataFile, zt::dataStoreFileText(oldRoot));
        // Other modal windows are left alone; message boxes alone are confirmed. Repeating is
        // switched on because one move can show several of them.
        ModalAnswerer answer([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->button(QMessageBox::Ok)->click();
        });
        answer.setRepeat(true);
        // Without elevation the move is refused at once and would never reach the failure wanted
        // here.
        zt::setElevationOverrideForTest(1);

        QCOMPARE(zt::moveDataStore(newRoot, oldRoot, false, nullptr), -1);
        QVERIFY2(answer.titles().contains(QStringLiteral("Přesun datového úložiště se nezdařil")),
                 qPrintable(answer.titles().join(QLatin1Char('|'))));
        QVERIFY(answer.texts().last().contains(QStringLiteral("Datové úložiště zůstává v \"%1\", tituly jsou tam všechny.").arg(oldRoot)));
        QCOMPARE(zt::dataLineOfDataFile(readSmallFile(dataFile)), oldRoot);
        // Title A fits below the new root, so it may already have moved when B fails; it has to be
        // back as well.
        QCOMPARE(readSmallFile(first), QByteArray("db"));
        QCOMPARE(readSmallFile(second), QByteArray("db"));
        QCOMPARE(readSmallFile(longName), QByteArray("picture"));
        // No partly filled store may remain at the new place.
        QVERIFY(!QFileInfo::exists(newRoot + QStringLiteral("/documents")));
        // The data file lies in the program folder, which the tests share, so it must not outlast
        // this one.
        QFile::remove(dataFile);
    }

    // One setup serves several attempts. The refused ones come first and must leave the old store
    // complete, since the final, successful move starts from it.
    void moveDataStore()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("move"));
        qputenv("ZT_PROFILES_DIR", QFile::encodeName(root + QStringLiteral("/home")));
        const QString oldRoot = root + QStringLiteral("/old");
        const QString title = makeTitle(oldRoot, QStringLiteral("T"));
        writeSmallFile(oldRoot + QStringLiteral("/documents/T/video/v.mp4"), "video");
        writeShortcut(root + QStringLiteral("/home/u/Desktop/T.desktop"), title);
        const QString dataFile = TestEnv::programDir() + QStringLiteral("/zt_data.txt");
        writeSmallFile(dataFile, zt::dataStoreFileText(oldRoot));
        // The space and the accented letters check that the path survives the data file, the link
        // and the shortcut argument.
        const QString newRoot = root + QStringLiteral("/nové úložiště/Quorvane");
        ModalAnswerer answer([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->button(QMessageBox::Ok)->click();
        });
        answer.setRepeat(true);

        // Not elevated: nothing changes.
        zt::setElevationOverrideForTest(0);
        QCOMPARE(zt::moveDataStore(newRoot, oldRoot, false, nullptr), -1);
        QVERIFY(answer.texts().contains(QStringLiteral("Nejste do Windows přihlášen(a) jako administrátor.")));
        zt::setElevationOverrideForTest(1);
        // The same root: nothing.
        QCOMPARE(zt::moveDataStore(oldRoot + QStringLiteral("/"), oldRoot, false, nullptr), -1);
        // A folder holding only a hidden file is not empty.
        writeSmallFile(newRoot + QStringLiteral("/.hidden"), "");
        // A non-empty target has its own code, 1, apart from the -1 of the refusals above. The old
        // store stays in use.
        QCOMPARE(zt::moveDataStore(newRoot, oldRoot, false, nullptr), 1);
        QVERIFY(answer.titles().contains(QStringLiteral("Adresář není prázdný")));
        QCOMPARE(zt::dataLineOfDataFile(readSmallFile(dataFile)), oldRoot);
        QVERIFY(QFile::exists(title));
        // The folder itself remains, so the next call moves into a target that exists but is
        // empty.
        QFile::remove(newRoot + QStringLiteral("/.hidden"));

        QCOMPARE(zt::moveDataStore(newRoot, oldRoot, false, nullptr), 0);
        QVERIFY(answer.titles().contains(QStringLiteral("Přesun titulů")) || !QFileInfo::exists(oldRoot + QStringLiteral("/documents")));
        QCOMPARE(zt::dataLineOfDataFile(readSmallFile(dataFile)), newRoot);
        // Changing the root keeps the explanatory text at the head of the data file.
        QVERIFY(readSmallFile(dataFile).startsWith("; V tomto souboru"));
        QCOMPARE(readSmallFile(newRoot + QStringLiteral("/documents/T/T.zt")), QByteArray("db"));
        QCOMPARE(readSmallFile(newRoot + QStringLiteral("/documents/T/video/v.mp4")), QByteArray("video"));
        QVERIFY(!QFileInfo::exists(oldRoot + QStringLiteral("/documents")));
        // A link beside the program folder leads to the documents folder in use, so it has to
        // follow the move.
        const QString link = QDir::cleanPath(TestEnv::programDir() + QStringLiteral("/..")) + QStringLiteral("/documents.lnk");
        QCOMPARE(QFileInfo(link).symLinkTarget(), newRoot + QStringLiteral("/documents"));
        QCOMPARE(argumentsOf(root + QStringLiteral("/home/u/Desktop/T.desktop")),
                 QLatin1Char('"') + newRoot + QStringLiteral("/documents/T/T.zt\""));
        // Both files lie outside the fresh folder, so the test removes them itself.
        QFile::remove(link);
        QFile::remove(dataFile);
    }

    void allUsersDataPathFindsTheNewestStore()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("allusers"));
        qputenv("ALLUSERSPROFILE", QFile::encodeName(root));
        // With no store to find, the answer is the default folder, although it does not exist yet.
        QCOMPARE(zt::allUsersDataPath(), root + QStringLiteral("/Quorvane"));
        makeTitle(root + QStringLiteral("/Quorvane/a"), QStringLiteral("T"));
        QFile older(root + QStringLiteral("/Quorvane/a/documents/T/T.zt"));
        older.open(QIODevice::ReadWrite);
        // setFileTime needs an open file, and ReadWrite opens it without emptying it. Two days
        // make this title clearly older than the one written next.
        older.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
        older.close();
        makeTitle(root + QStringLiteral("/Quorvane/b/c"), QStringLiteral("U"));
        // The newer store comes later by name and lies one level deeper, so the modification time
        // decides and the search has to go below the first level.
        QCOMPARE(zt::allUsersDataPath(), root + QStringLiteral("/Quorvane/b/c"));
        qunsetenv("ALLUSERSPROFILE");
    }
};

ZT_TEST_MAIN(TestTitleShortcut)
#include "tst_titleshortcut.moc"
