/*
 * Runs the folder and file helpers on real directories: making paths, copying, removing and
 * listing trees, and probing whether a file can be written. Each test builds its tree below a
 * directory from TestEnv::freshDir, calls a helper and then reads the result back from the disk.
 * Links and files standing in the way of folders provide most of the hard cases. The elevation and
 * access grant overrides are shared by the whole process, so cleanup() puts them back after each
 * test. Where a helper shows a warning, a ModalAnswerer has to exist before the call.
 */
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "platform/accessgrant.h"
#include "platform/elevation.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <grp.h>
#include <sys/stat.h>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

class TestFolders : public QObject {
    Q_OBJECT

    static void write(const QString &path, const QByteArray &bytes)
    {
        // Makes the parent folders too, so a test can write deep into a tree without preparing it.
        // A failed check leaves only this helper, not the test that called it.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // A missing file gives a text of its own, so that it cannot be taken for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static gid_t usersGroup()
    {
        group *g = getgrnam("users");
        // A system without the group gives -1, which the caller checks before comparing.
        return g ? g->gr_gid : gid_t(-1);
    }

    static struct stat statOf(const QString &path)
    {
        struct stat st {};
        // lstat describes a link itself and not its target. If it fails, the structure stays
        // zeroed.
        lstat(QFile::encodeName(path).constData(), &st);
        return st;
    }

private slots:
    // Also runs when a test has stopped at a failed check, so a forced elevation never reaches the
    // next test.
    void cleanup()
    {
        zt::setElevationOverrideForTest(-1);
        zt::setAccessGrantRootForTest(QString());
    }

    void makePathNotElevated()
    {
        zt::setElevationOverrideForTest(0);
        const QString root = TestEnv::freshDir(QStringLiteral("mkpath-user"));
        zt::setAccessGrantRootForTest(root);
        const gid_t before = statOf(root).st_gid;
        // A folder that is already there counts as success.
        QVERIFY(zt::makePathGrantingAccess(root));
        QVERIFY(zt::makePathGrantingAccess(root + QStringLiteral("/a/b")));
        QVERIFY(QFileInfo(root + QStringLiteral("/a/b")).isDir());
        // Without elevation nothing is handed to another group: the new folder has the same group
        // as the root above it.
        QCOMPARE(statOf(root + QStringLiteral("/a")).st_gid, before);
    }

    void makePathElevatedGrantsOnlyWhatItCreates()
    {
        if (usersGroup() == gid_t(-1))
            QSKIP("no users group on this system");
        zt::setElevationOverrideForTest(1);
        const QString root = TestEnv::freshDir(QStringLiteral("mkpath-admin"));
        zt::setAccessGrantRootForTest(root);
        // Made by plain Qt before the call, so it stands for a folder the helper finds and must
        // leave as it is.
        QVERIFY(QDir().mkdir(root + QStringLiteral("/a")));
        const struct stat a = statOf(root + QStringLiteral("/a"));

        QVERIFY(zt::makePathGrantingAccess(root + QStringLiteral("/a/b/c")));
        // Both levels created by the one call are checked, not just the last one.
        for (const char *made : {"/a/b", "/a/b/c"}) {
            const struct stat st = statOf(root + QLatin1String(made));
            QVERIFY(S_ISDIR(st.st_mode));
            QCOMPARE(st.st_gid, usersGroup());
            // The group gets read, write and enter together, while others get no right to write.
            QCOMPARE(st.st_mode & mode_t(S_IRWXG), mode_t(S_IRWXG));
            QCOMPARE(st.st_mode & mode_t(S_IWOTH), mode_t(0));
        }
        const struct stat after = statOf(root + QStringLiteral("/a"));
        // The folder in between was passed through, not created, so its group and mode are
        // unchanged.
        QCOMPARE(after.st_gid, a.st_gid);
        QCOMPARE(after.st_mode, a.st_mode);

        // An existing folder is fine, an existing file in the way is not.
        QVERIFY(zt::makePathGrantingAccess(root + QStringLiteral("/a")));
        write(root + QStringLiteral("/f"), "x");
        QVERIFY(!zt::makePathGrantingAccess(root + QStringLiteral("/f")));
        // Below a file no folder can be made, so the path fails at its first part.
        QVERIFY(!zt::makePathGrantingAccess(root + QStringLiteral("/f/g")));
    }

    void makePathOrWarnShowsTheFolder()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("mkpath-warn"));
        // A file in the place of a parent folder makes the call fail for any user; missing
        // permissions would not stop root.
        write(dir + QStringLiteral("/file"), "x");
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        QVERIFY(!zt::makePathOrWarn(dir + QStringLiteral("/file/sub")));
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba")});
        // The message names the whole folder asked for, not the part at which it failed.
        QCOMPARE(answerer.texts(),
                 QStringList{QStringLiteral("Nepodařilo se vytvořit složku\n%1/file/sub").arg(dir)});
    }

    void mediaSubfolder()
    {
        // Without a current document there is no folder to put the media in, so the call warns and
        // fails.
        zt::resetDocumentPathsForTest();
        {
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            QVERIFY(!zt::makeMediaSubfolderOrWarn(QStringLiteral("images")));
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba")});
            QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Nepodařilo se založit podsložku images.")});
        }
        const QString doc = TestEnv::freshDir(QStringLiteral("media-doc"));
        zt::setCurrentDocumentDir(doc, 0);
        // Both levels are missing in the fresh document folder and are made in one call.
        QVERIFY(zt::makeMediaSubfolderOrWarn(QStringLiteral("images/user_images")));
        QVERIFY(QFileInfo(doc + QStringLiteral("/images/user_images")).isDir());

        write(doc + QStringLiteral("/audio"), "a file in the way");
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        QVERIFY(!zt::makeMediaSubfolderOrWarn(QStringLiteral("audio")));
        QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Nepodařilo se založit podsložku audio.")});
        // The document folder is global as well, and cleanup() does not reset it.
        zt::resetDocumentPathsForTest();
    }

    void copyDirCodes_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Each kind of failure has its own code. The %1 in the messages stands for the test
        // directory, which does not exist yet when the rows are built.
        QTest::newRow("missing source") << "missing" << "out" << 1 << "Zdrojový adresář\n%1/missing\nneexistuje.";
        QTest::newRow("file as source") << "file" << "out" << 2 << "Zdroj\n%1/file\nnení adresářem.";
        QTest::newRow("target under a file") << "src" << "file/out" << 4
                                             << "Nepodařilo se vytvořit adresář\n%1/file/out";
        // A failure inside a sub-folder comes back as 8, not as the 4 of the outermost target,
        // while the message still names the folder that could not be made.
        QTest::newRow("failure two levels down") << "deep" << "outdeep" << 8
                                                 << "Nepodařilo se vytvořit adresář\n%1/outdeep/one/two";
        QTest::newRow("file not copied") << "src" << "blocked" << 16 << "Nepodařilo se zkopírovat soubor\n%1/src/b.txt";
        // Only files themselves are copied: a link to a file outside is none.
        QTest::newRow("a link among the files") << "linked" << "out" << 16
                                                << "Nepodařilo se zkopírovat soubor\n%1/linked/secret.txt";
    }

    void copyDirCodes()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(int, code);
        QFETCH(QString, message);
        // The whole set of trees is built anew for each row, so what one copy leaves behind cannot
        // help or hinder the next.
        const QString dir = TestEnv::freshDir(QStringLiteral("copydir-codes"));
        write(dir + QStringLiteral("/file"), "x");
        write(dir + QStringLiteral("/src/a.txt"), "a");
        write(dir + QStringLiteral("/src/b.txt"), "b");
        // deep/one/two cannot be made because a file named two is in the way of
        // the target; deep/z.txt would come after one/ and must not be copied.
        write(dir + QStringLiteral("/deep/one/two/x.txt"), "x");
        write(dir + QStringLiteral("/deep/z.txt"), "z");
        write(dir + QStringLiteral("/outdeep/one/two"), "in the way");
        // b.txt cannot be copied: a folder stands where the file would go.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/blocked/b.txt")));
        // Lies outside the folder to be copied, so its content could only reach the target through
        // the link made below.
        write(dir + QStringLiteral("/id_rsa"), "private");
        write(dir + QStringLiteral("/linked/a.txt"), "a");
        QVERIFY(QFile::link(dir + QStringLiteral("/id_rsa"), dir + QStringLiteral("/linked/secret.txt")));

        QString error;
        QCOMPARE(zt::copyDirRecursive(dir + QLatin1Char('/') + source, dir + QLatin1Char('/') + target, &error),
                 code);
        QCOMPARE(error, message.arg(dir));
        if (code == 8)
            QVERIFY(!QFile::exists(dir + QStringLiteral("/outdeep/z.txt")));
        // Copying stops at the link and leaves nothing under its name in the target.
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/out/secret.txt")));
    }

    void copyDirKeepsExistingFiles()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("copydir-keep"));
        write(dir + QStringLiteral("/src/a.txt"), "new a");
        write(dir + QStringLiteral("/src/sub/b.txt"), "new b");
        write(dir + QStringLiteral("/src/.hidden"), "h");
        // Put into the target beforehand with different content, so that keeping and replacing can
        // be told apart.
        write(dir + QStringLiteral("/out/a.txt"), "old a");

        QString error;
        // An existing target file is passed over and is not a failure: the code is 0 and the old
        // content stays.
        QCOMPARE(zt::copyDirRecursive(dir + QStringLiteral("/src"), dir + QStringLiteral("/out"), &error), 0);
        QCOMPARE(read(dir + QStringLiteral("/out/a.txt")), QByteArray("old a"));
        QCOMPARE(read(dir + QStringLiteral("/out/sub/b.txt")), QByteArray("new b"));
        // Hidden files are left out, and the return code does not tell.
        QVERIFY(!QFile::exists(dir + QStringLiteral("/out/.hidden")));

        // The same source and target again: now a.txt is replaced, which is the difference between
        // the two functions.
        QVERIFY(zt::copyDirOverwriting(dir + QStringLiteral("/src"), dir + QStringLiteral("/out")));
        QCOMPARE(read(dir + QStringLiteral("/out/a.txt")), QByteArray("new a"));
        QCOMPARE(read(dir + QStringLiteral("/out/sub/b.txt")), QByteArray("new b"));
    }

    void copyDirDoesNotFollowFolderLinks()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("copydir-links"));
        write(dir + QStringLiteral("/src/a.txt"), "a");
        write(dir + QStringLiteral("/src/sub/b.txt"), "b");
        // A link back to the folder itself would make the copy endless.
        QVERIFY(QFile::link(dir + QStringLiteral("/src"), dir + QStringLiteral("/src/sub/loop")));
        QString error;
        // A link to a folder is skipped and the copy still succeeds, unlike a link to a file,
        // which ends it with code 16.
        QCOMPARE(zt::copyDirRecursive(dir + QStringLiteral("/src"), dir + QStringLiteral("/out"), &error), 0);
        QCOMPARE(read(dir + QStringLiteral("/out/sub/b.txt")), QByteArray("b"));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/out/sub/loop")));
        // Goes to a fresh target, so the result owes nothing to the first copy.
        QVERIFY(zt::copyDirOverwriting(dir + QStringLiteral("/src"), dir + QStringLiteral("/out2")));
        QCOMPARE(read(dir + QStringLiteral("/out2/a.txt")), QByteArray("a"));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/out2/sub/loop")));
    }

    void copyDirOverwritingReportsFailure()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("copydir-over-fail"));
        write(dir + QStringLiteral("/src/a.txt"), "a");
        write(dir + QStringLiteral("/src/sub/b.txt"), "b");
        // A folder where the file a.txt should go cannot be replaced by it, and a
        // file where the folder sub should go stops that subtree.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/out/a.txt/keep")));
        write(dir + QStringLiteral("/out2/sub"), "in the way");
        // The result is false because of a.txt, yet sub/b.txt arrives: this function carries on
        // after a failure, where copyDirRecursive stops.
        QVERIFY(!zt::copyDirOverwriting(dir + QStringLiteral("/src"), dir + QStringLiteral("/out")));
        // The folder in the way is not cleared to make room for the file.
        QVERIFY(QFileInfo(dir + QStringLiteral("/out/a.txt/keep")).isDir());
        QCOMPARE(read(dir + QStringLiteral("/out/sub/b.txt")), QByteArray("b"));
        QVERIFY(!zt::copyDirOverwriting(dir + QStringLiteral("/src"), dir + QStringLiteral("/out2")));
        QVERIFY(!zt::copyDirOverwriting(dir + QStringLiteral("/missing"), dir + QStringLiteral("/out3")));
    }

    void removeDirLeavesLinkedFolder()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("removedir"));
        write(dir + QStringLiteral("/outside/keep.txt"), "keep");
        write(dir + QStringLiteral("/tree/a.txt"), "a");
        write(dir + QStringLiteral("/tree/sub/b.txt"), "b");
        // On Unix, removing a file needs the right to write to its folder, not to the file, so a
        // read-only file must not hold up the removal.
        QVERIFY(QFile::setPermissions(dir + QStringLiteral("/tree/sub/b.txt"), QFileDevice::ReadOwner));
        // Followed instead of removed, this link would take the folder outside with it.
        QVERIFY(QFile::link(dir + QStringLiteral("/outside"), dir + QStringLiteral("/tree/sub/link")));
        QVERIFY(QFile::link(dir + QStringLiteral("/outside/keep.txt"), dir + QStringLiteral("/tree/filelink")));
        // Hidden entries and a link to nothing go too, or the folder would stay.
        write(dir + QStringLiteral("/tree/.hidden"), "h");
        write(dir + QStringLiteral("/tree/.cache/c.txt"), "c");
        QVERIFY(QFile::link(dir + QStringLiteral("/nowhere"), dir + QStringLiteral("/tree/sub/dangling")));

        zt::removeDirRecursive(dir + QStringLiteral("/tree"));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/tree")));
        // The links to the folder and to this file are gone, but what they pointed to is
        // untouched.
        QCOMPARE(read(dir + QStringLiteral("/outside/keep.txt")), QByteArray("keep"));
    }

    void removeDirOfALinkRemovesOnlyTheLink()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("removelink"));
        write(dir + QStringLiteral("/outside/keep.txt"), "keep");
        write(dir + QStringLiteral("/outside/sub/deep.txt"), "deep");
        QVERIFY(QFile::link(dir + QStringLiteral("/outside"), dir + QStringLiteral("/tree")));
        // Here the path given is itself a link: the link goes, and the folder behind it keeps its
        // files at every depth.
        zt::removeDirRecursive(dir + QStringLiteral("/tree"));
        // exists() would follow the link and answer for its target; isSymLink() asks about the
        // link itself.
        QVERIFY(!QFileInfo(dir + QStringLiteral("/tree")).isSymLink());
        QCOMPARE(read(dir + QStringLiteral("/outside/keep.txt")), QByteArray("keep"));
        QCOMPARE(read(dir + QStringLiteral("/outside/sub/deep.txt")), QByteArray("deep"));
    }

    void documentFiles()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("docs"));
        // Only names ending in .zt count, and the temporary upgrade copy is left out although it
        // has that ending. The order ignores case: by character code C.zt would come first.
        for (const char *n : {"b.zt", "a.zt", "~tmp_upgrade_src_a.zt", "b.txt", "C.zt"})
            write(dir + QLatin1Char('/') + QLatin1String(n), "x");
        QCOMPARE(zt::listDocumentFiles(QDir(dir), QDir::Files),
                 (QStringList{QStringLiteral("a.zt"), QStringLiteral("b.zt"), QStringLiteral("C.zt")}));
    }

    void collectRecursiveOrder()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("collect"));
        write(dir + QStringLiteral("/f"), "x");
        write(dir + QStringLiteral("/s/g"), "x");
        write(dir + QStringLiteral("/s/t/h"), "x");
        write(dir + QStringLiteral("/A"), "x");
        // The function appends, so an entry already in the list has to stay in front.
        QStringList out{QStringLiteral("kept")};
        zt::collectFilesRecursive(out, dir, QStringLiteral("x/"), QDir::Files);
        // The files of a folder come before those of its sub-folders, and each carries the given
        // prefix and its path below the start.
        QCOMPARE(out, (QStringList{"kept", "x/A", "x/f", "x/s/g", "x/s/t/h"}));
    }

    void collectFilesAndDirsOrder()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("collect2"));
        write(dir + QStringLiteral("/tree/f"), "x");
        write(dir + QStringLiteral("/tree/s/g"), "x");
        write(dir + QStringLiteral("/outside/secret"), "x");
        QVERIFY(QFile::link(dir + QStringLiteral("/outside"), dir + QStringLiteral("/tree/s/link")));
        QStringList folders, files;
        zt::collectFilesAndDirs(dir + QStringLiteral("/tree"), folders, files);
        const QString t = dir + QStringLiteral("/tree");
        // A folder comes after the ones inside it and the start folder is last, so the list can be
        // used as it stands to remove emptied folders one by one.
        QCOMPARE(folders, (QStringList{t + "/s", t}));
        // The link to a folder is listed among the files and not entered, so outside/secret does
        // not appear.
        QCOMPARE(files, (QStringList{t + "/f", t + "/s/g", t + "/s/link"}));

        QStringList none, noFiles;
        // A missing start folder is no error and adds nothing to either list.
        zt::collectFilesAndDirsIfExists(dir + QStringLiteral("/missing"), none, noFiles);
        QVERIFY(none.isEmpty() && noFiles.isEmpty());
    }

    void writeTest()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("canwrite"));
        // The answer is yes for a file that does not exist yet, and the probe must not leave one
        // behind.
        QVERIFY(zt::canWriteFile(dir + QStringLiteral("/new.txt")));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/new.txt")));

        write(dir + QStringLiteral("/old.txt"), "content");
        QVERIFY(zt::canWriteFile(dir + QStringLiteral("/old.txt")));
        // Probing an existing file must not empty it.
        QCOMPARE(read(dir + QStringLiteral("/old.txt")), QByteArray("content"));

        write(dir + QStringLiteral("/file"), "x");
        QVERIFY(!zt::canWriteFile(dir + QStringLiteral("/file/below.txt")));
        // The full listing shows that no probe left any other file behind either.
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("file"), QStringLiteral("old.txt")}));
    }

    void copyFileNeverOverwrites()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("copyfile"));
        write(dir + QStringLiteral("/a"), "new");
        write(dir + QStringLiteral("/b"), "old");
        // An existing target is refused, and its content stays.
        QVERIFY(!zt::copyFileGrantingAccess(dir + QStringLiteral("/a"), dir + QStringLiteral("/b")));
        QCOMPARE(read(dir + QStringLiteral("/b")), QByteArray("old"));
        QVERIFY(zt::copyFileGrantingAccess(dir + QStringLiteral("/a"), dir + QStringLiteral("/c")));
        QCOMPARE(read(dir + QStringLiteral("/c")), QByteArray("new"));

        // Only the file itself: a link or a FIFO is none to copy (and nothing
        // waits for a writer).
        QVERIFY(QFile::link(dir + QStringLiteral("/b"), dir + QStringLiteral("/link")));
        QVERIFY(::mkfifo(QFile::encodeName(dir + QStringLiteral("/fifo")).constData(), 0600) == 0);
        QVERIFY(!zt::copyFileGrantingAccess(dir + QStringLiteral("/link"), dir + QStringLiteral("/d")));
        QVERIFY(!zt::copyFileGrantingAccess(dir + QStringLiteral("/fifo"), dir + QStringLiteral("/d")));
        // The refused copies must not even leave an empty file: the last copy below goes to the
        // same name and would be refused too.
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/d")));
        // Opened, then its name given a link: the copy is the opened file.
        const zt::OpenedUserFile opened = zt::OpenedUserFile::open(dir + QStringLiteral("/a"));
        // On Unix an opened file can still be read after its name is gone, and the name may then
        // be given to something else.
        QVERIFY(QFile::remove(dir + QStringLiteral("/a")));
        QVERIFY(QFile::link(dir + QStringLiteral("/b"), dir + QStringLiteral("/a")));
        QVERIFY(zt::copyFileGrantingAccess(opened, dir + QStringLiteral("/d")));
        // "new" is the content of the file that was opened; looking the name up again would have
        // led through the link to "old".
        QCOMPARE(read(dir + QStringLiteral("/d")), QByteArray("new"));
    }
};

ZT_TEST_MAIN(TestFolders)
#include "tst_folders.moc"
