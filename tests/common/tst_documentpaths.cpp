/*
 * Checks how stored document paths, environment folders and the current document's folders turn
 * into real paths. The code under test keeps its state for the whole process: data root, home and
 * cache folders, current document folder with its home mode, last dialog folders and a set of
 * hooks. Each test therefore starts from the reset in init, sets the roots or hooks it needs, and
 * only then sets the current document. The hooks stand for the rest of the program, supplying the
 * open document's file and author and recording the calls made. Many tests work on path strings
 * alone and need no files on disk.
 */
#include "support/testenv.h"

#include "config/prefs.h"
#include "config/programpaths.h"
#include "common/paths/documentpaths.h"

#include <QDir>
#include <QFile>

using zt::test::TestEnv;

namespace {

void touch(const QString &path)
{
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Data root and home root below a fresh folder; homeEnvVar names ZT_TEST_HOME.
QString setUpRoots(const QString &name)
{
    const QString base = TestEnv::freshDir(name);
    // The folder has to exist: a variable that names a missing folder falls back to the user's
    // home, as the resolveEnvFolder cases show.
    QDir().mkpath(base + QStringLiteral("/home"));
    qputenv("ZT_TEST_HOME", QFile::encodeName(base + QStringLiteral("/home")));
    // The ini file and the variable must both be in place before initHomeAndCacheFolders, which
    // works out the home folder from them.
    TestEnv::writeIni("[ztcfg]\nhomeEnvVar=ZT_TEST_HOME\n");
    zt::initHomeAndCacheFolders();
    zt::setDataRoot(base + QStringLiteral("/data"));
    return base;
}

} // namespace

class TestDocumentPaths : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test runs init before each test function and each data row, so one row's folders,
        // preference and ini file do not reach the next.
        zt::resetDocumentPathsForTest();
        zt::prefs().flagValues.set(zt::PrefCreateItemInHome, false);
        TestEnv::removeIni();
    }

    void resolveDocumentsPath_data()
    {
        QTest::addColumn<bool>("homeCreation");
        QTest::addColumn<QString>("homeCopy"); // file made below the home documents folder
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected"); // "data:" or "home:" and the rest; empty for none
        QTest::newRow("backslashes, home creation off")
            << false << "t/a.zt" << "documents\\t\\a.zt#12" << "data:documents/t/a.zt#12";
        // The number after the hash is left out when the home copy is looked for, and put back on
        // the result: the file is a.zt, the answer ends in a.zt#12.
        QTest::newRow("home copy present") << true << "t/a.zt" << "documents\\t\\a.zt#12" << "home:t/a.zt#12";
        QTest::newRow("no home copy") << true << "" << "documents/t/a.zt#12" << "data:documents/t/a.zt#12";
        QTest::newRow("hash without number is part of the name")
            << true << "t/b#x.zt" << "documents/t/b#x.zt" << "home:t/b#x.zt";
        // Since "#x" is not a number, the name sought at home is "a.zt#x". The a.zt lying there
        // does not count, and the path goes to the data root.
        QTest::newRow("hash without number, only the bare name at home")
            << true << "t/a.zt" << "documents/t/a.zt#x" << "data:documents/t/a.zt#x";
        // A file of that name does exist in the home folder, but a stored path without the
        // documents prefix is not looked up there.
        QTest::newRow("no documents prefix") << true << "other/a.zt" << "other/a.zt" << "data:other/a.zt";
        QTest::newRow("climbing out of the data root") << false << "" << "documents/../../../etc/passwd" << "";
        // The file really exists at the climbed-to place, so the empty answer comes from the path
        // leaving its root, not from a missing file.
        QTest::newRow("climbing out of the home copy")
            << true << "../../../x.zt" << "documents/../../../x.zt" << "";
    }
    void resolveDocumentsPath()
    {
        QFETCH(bool, homeCreation);
        QFETCH(QString, homeCopy);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        setUpRoots(QStringLiteral("resolve"));
        zt::prefs().flagValues.set(zt::PrefCreateItemInHome, homeCreation);
        // The home documents path depends on the roots, so the copy can be made only after
        // setUpRoots.
        if (!homeCopy.isEmpty())
            touch(zt::homeDocumentsPath() + homeCopy);
        // Stays empty for the cases that expect no path.
        QString want;
        if (expected.startsWith(QLatin1String("data:")))
            want = zt::dataRoot() + QLatin1Char('/') + expected.mid(5);
        else if (expected.startsWith(QLatin1String("home:")))
            want = zt::homeDocumentsPath() + expected.mid(5);
        QCOMPARE(zt::resolveDocumentsPath(stored), want);
    }

    void relativePathInDir_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two folders below") << "/data/doc/a/b/c.png" << "a/b/c.png";
        // The folder itself gives a dot, which keeps it apart from the empty answer for a path
        // outside.
        QTest::newRow("the folder itself") << "/data/doc" << ".";
        QTest::newRow("sibling folder") << "/data/other/x.png" << "";
        QTest::newRow("another tree") << "/mnt/usb/doc/x.png" << "";
        QTest::newRow("name beginning with two dots") << "/data/doc/..notes.txt" << "";
    }
    void relativePathInDir()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(zt::relativePathInDir(path, QDir(QStringLiteral("/data/doc"))), expected);
    }

    void resolveEnvFolder_data()
    {
        QTest::addColumn<QByteArray>("iniValue");
        QTest::addColumn<QString>("envValue"); // "<dir>" for an existing folder, "" unset
        QTest::addColumn<bool>("driveAllowed");
        QTest::addColumn<QString>("expected"); // "<home>", "<dir>" or a literal
        QTest::newRow("drive folder with trailing slash") << QByteArray("X:/video_cache/") << "" << true << "X:/video_cache";
        QTest::newRow("drive folder") << QByteArray("c:/cache") << "" << true << "c:/cache";
        // All trailing slashes are dropped, not just one.
        QTest::newRow("absolute folder") << QByteArray("/srv/cache//") << "" << true << "/srv/cache";
        QTest::newRow("variable naming a folder") << QByteArray("ZT_TEST_FOLDER") << "<dir>" << false << "<dir>";
        QTest::newRow("unset variable") << QByteArray("ZT_TEST_FOLDER") << "" << false << "<home>";
        QTest::newRow("variable naming a missing folder") << QByteArray("ZT_TEST_FOLDER") << "/no/such/folder" << true
                                                           << "<home>";
        // With drives not allowed the value is not taken as a path, and the answer falls back to
        // home.
        QTest::newRow("drive form where drives are not allowed") << QByteArray("X:/cache") << "" << false << "<home>";
        QTest::newRow("key missing") << QByteArray() << "" << true << "<home>";
    }
    void resolveEnvFolder()
    {
        QFETCH(QByteArray, iniValue);
        QFETCH(QString, envValue);
        QFETCH(bool, driveAllowed);
        QFETCH(QString, expected);
        const QString dir = TestEnv::freshDir(QStringLiteral("envfolder"));
        // Environment variables last as long as the process, so a value from an earlier row has to
        // be removed.
        if (envValue.isEmpty())
            qunsetenv("ZT_TEST_FOLDER");
        else
            qputenv("ZT_TEST_FOLDER", QFile::encodeName(envValue == QLatin1String("<dir>") ? dir : envValue));
        // An empty value writes the section without the key, which is the "key missing" case.
        TestEnv::writeIni(iniValue.isEmpty() ? QByteArray("[ztcfg]\n") : "[ztcfg]\ncacheEnvVar=" + iniValue + "\n");
        QString want = expected;
        if (expected == QLatin1String("<home>"))
            want = QDir::homePath();
        else if (expected == QLatin1String("<dir>"))
            want = dir;
        QCOMPARE(zt::resolveEnvFolder(QStringLiteral("cacheEnvVar"), driveAllowed), want);
    }

    void homeAndCacheFolders()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("homecache"));
        qputenv("ZT_TEST_FOLDER", QFile::encodeName(dir));
        // The home comes through a variable, the cache as a literal absolute path. The test does
        // not create /srv/cache, so a literal folder is accepted without existing.
        TestEnv::writeIni("[ztcfg]\nhomeEnvVar=ZT_TEST_FOLDER\ncacheEnvVar=/srv/cache/\n");
        zt::initHomeAndCacheFolders();
        QCOMPARE(zt::homeDocumentsPath(), dir + QStringLiteral("/Harbek/Quorvane/documents/"));
        QCOMPARE(zt::cacheBaseFolder(), QStringLiteral("/srv/cache"));
        QCOMPARE(zt::cacheDocumentsPath(), QStringLiteral("/srv/cache/Harbek/Quorvane/documents/"));
        // With no document set, the document's cache folder is the common one.
        QCOMPARE(zt::cacheDocumentDir(), zt::cacheDocumentsPath());

        // Only the last part, title1, carries over to the cache and home trees; the data tree
        // keeps the folder as given. The results for a document end in a slash.
        zt::setCurrentDocumentDir(QStringLiteral("/data/documents/title1"), 0);
        QCOMPARE(zt::cacheDocumentDir(), QStringLiteral("/srv/cache/Harbek/Quorvane/documents/title1/"));
        QCOMPARE(zt::mediaBaseDir(false), QStringLiteral("/data/documents/title1/"));
        QCOMPARE(zt::mediaBaseDir(true), dir + QStringLiteral("/Harbek/Quorvane/documents/title1/"));
        // The title path takes the last folder name of its argument, ignores the current document
        // and has no slash at the end.
        QCOMPARE(zt::homeTitlePath(QStringLiteral("/x/y/title2")),
                 dir + QStringLiteral("/Harbek/Quorvane/documents/title2"));
    }

    void dataRootForms()
    {
        QStringList calls;
        zt::DocumentPathsHooks hooks;
        // The hooks write into a local list by reference, so they are valid only while this test
        // runs.
        hooks.releaseLocalServerSegment = [&] { calls << QStringLiteral("release"); };
        hooks.clearResourceState = [&] { calls << QStringLiteral("resources"); };
        zt::setDocumentPathsHooks(hooks);

        // Slashes and backslashes at the end are both removed, in any mix.
        zt::setDataRoot(QStringLiteral("/srv/zt/data//\\"));
        QCOMPARE(zt::dataRoot(), QStringLiteral("/srv/zt/data"));
        QCOMPARE(zt::dataDocumentsDir(), QStringLiteral("/srv/zt/data/documents"));
        QCOMPARE(zt::dataDocumentsPath(), QStringLiteral("/srv/zt/data/documents/"));
        QCOMPARE(zt::dataRootPath(), QStringLiteral("/srv/zt/data/"));
        // A new root releases the segment first and clears the resource state second, each once.
        QCOMPARE(calls, (QStringList{"release", "resources"}));

        // Without its trailing slash this is the same root, so neither hook runs again.
        zt::setDataRoot(QStringLiteral("/srv/zt/data/"));
        QCOMPARE(calls.size(), 2);
    }

    void dialogFoldersFollowTheDocument()
    {
        const QString base = TestEnv::freshDir(QStringLiteral("dialogfolders"));
        for (const char *t : {"t1", "t2"})
            QDir().mkpath(base + QLatin1Char('/') + QLatin1String(t));
        QStringList published;
        zt::DocumentPathsHooks hooks;
        // True tells the caller that the folder was taken; segmentDroppedWhenItCannotTakeTheFolder
        // covers false.
        hooks.publishDocumentDir = [&](const QString &folder) {
            published << folder;
            return true;
        };
        zt::setDocumentPathsHooks(hooks);

        const QString t1 = base + QStringLiteral("/t1");
        zt::setCurrentDocumentDir(t1, 0);
        QCOMPARE(zt::currentDocumentDir(), t1);
        // A dialog folder not yet chosen starts as the subfolder of the document named after its
        // kind.
        for (const char *kind : {"audio", "ext", "images", "swf", "video", "internal"})
            QCOMPARE(zt::dialogFolder(QLatin1String(kind)), t1 + QLatin1String("/") + QLatin1String(kind));
        QCOMPARE(zt::lastImageFolder(), t1 + QStringLiteral("/images"));

        // The user took pictures from elsewhere and sounds from a subfolder.
        zt::lastImageFolder() = base + QStringLiteral("/pictures");
        // This folder lies inside the document's own, unlike the pictures folder, which decides
        // what happens to each at the next document.
        zt::setDialogFolder(QStringLiteral("audio"), t1 + QStringLiteral("/audio/user_audio"));

        // The same folder written differently changes nothing.
        zt::setCurrentDocumentDir(base + QStringLiteral("/./t1/"), 0);
        QCOMPARE(zt::lastImageFolder(), base + QStringLiteral("/pictures"));
        QCOMPARE(zt::lastAudioFolder(), t1 + QStringLiteral("/audio/user_audio"));

        const QString t2 = base + QStringLiteral("/t2");
        zt::setCurrentDocumentDir(t2, 0);
        // The sound folder lay in t1, so it moves to the default in t2. The picture folder lay
        // outside and stays.
        QCOMPARE(zt::lastAudioFolder(), t2 + QStringLiteral("/audio"));
        QCOMPARE(zt::lastVideoFolder(), t2 + QStringLiteral("/video"));
        QCOMPARE(zt::lastImageFolder(), base + QStringLiteral("/pictures"));
        // Publishing follows the text of the path: "/./t1/" is published again, in the form given,
        // although the dialog folders treat it as the same folder.
        QCOMPARE(published, (QStringList{t1, base + QStringLiteral("/./t1/"), t2}));
    }

    void folderOfTheNewDocumentIsKeptOnce()
    {
        // A dialog folder that lies in the new media base is kept, and kept again
        // when the next document opens, although it then lies in the previous base.
        const QString base = TestEnv::freshDir(QStringLiteral("flags"));
        const QString t1 = base + QStringLiteral("/t1");
        const QString t2 = base + QStringLiteral("/t2");
        const QString t3 = base + QStringLiteral("/t3");
        zt::setCurrentDocumentDir(t1, 0);
        // Set while t1 is still open, so the folder lies outside the current base and inside the
        // next one.
        zt::setDialogFolder(QStringLiteral("swf"), t2 + QStringLiteral("/swf/x"));
        zt::setCurrentDocumentDir(t2, 0);
        QCOMPARE(zt::dialogFolder(QStringLiteral("swf")), t2 + QStringLiteral("/swf/x"));
        zt::setCurrentDocumentDir(t3, 0);
        QCOMPARE(zt::dialogFolder(QStringLiteral("swf")), t2 + QStringLiteral("/swf/x"));
        // A kind nobody has set follows the document as usual, so the keeping applies to each kind
        // by itself.
        QCOMPARE(zt::dialogFolder(QStringLiteral("ext")), t3 + QStringLiteral("/ext"));
    }

    void segmentDroppedWhenItCannotTakeTheFolder()
    {
        QStringList calls;
        zt::DocumentPathsHooks hooks;
        hooks.publishDocumentDir = [&](const QString &) {
            calls << QStringLiteral("publish");
            return false;
        };
        hooks.releaseLocalServerSegment = [&] { calls << QStringLiteral("release"); };
        zt::setDocumentPathsHooks(hooks);
        // A refused folder is followed at once by a release, so each attempt leaves the pair
        // publish, release.
        zt::setCurrentDocumentDir(QStringLiteral("/d/t1"), 1);
        // Going from mode 1 to -1 with the same folder adds no call; both are home modes. The
        // change to 0 below does publish.
        zt::setCurrentDocumentDir(QStringLiteral("/d/t1"), -1);
        QCOMPARE(calls, (QStringList{"publish", "release"}));
        // The home copy stops being the document's own: published again.
        zt::setCurrentDocumentDir(QStringLiteral("/d/t1"), 0);
        QCOMPARE(calls, (QStringList{"publish", "release", "publish", "release"}));
        QCOMPARE(zt::homeFolderMode(), 0);
    }

    void homeFolderState_data()
    {
        // The source follows from the mode alone: 0 when off, -1 for mode 1, and 1 for modes -1
        // and -2. The login changes the state only in mode -1, where the author gets 1 and others
        // -1.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("documentAuthor");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("source");
        QTest::newRow("off") << 0 << true << 0 << 0;
        QTest::newRow("same version, author") << 1 << true << -1 << -1;
        QTest::newRow("same version, other") << 1 << false << -1 << -1;
        QTest::newRow("other version, author") << -1 << true << 1 << 1;
        QTest::newRow("other version, other") << -1 << false << -1 << 1;
        QTest::newRow("no data-store title, author") << -2 << true << 1 << 1;
        QTest::newRow("no data-store title, other") << -2 << false << 1 << 1;
    }
    void homeFolderState()
    {
        QFETCH(int, mode);
        QFETCH(bool, documentAuthor);
        QFETCH(int, state);
        QFETCH(int, source);
        zt::DocumentPathsHooks hooks;
        // The state compares the login passed in with the author this hook returns.
        hooks.openDocumentAuthor = [] { return QStringLiteral("ucitel@skola.cz"); };
        zt::setDocumentPathsHooks(hooks);
        zt::setCurrentDocumentDir(QStringLiteral("/d/t1"), mode);
        const QString login = documentAuthor ? QStringLiteral("ucitel@skola.cz") : QStringLiteral("zak@skola.cz");
        QCOMPARE(zt::homeFolderState(login), state);
        QCOMPARE(zt::homeMediaSource(), source);
    }

    void currentDocumentRelativePath_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("file"); // "data:" or "home:" and the rest, or empty
        QTest::addColumn<QString>("expected");
        // The result is relative to the documents folder, not to the root: "documents/" is gone
        // and the title folder stays.
        QTest::newRow("data store") << 0 << "data:documents/t1/t1.zt" << "t1/t1.zt";
        QTest::newRow("home copy") << -1 << "home:t1/t1.zt" << "t1/t1.zt";
        // The file does lie below the home documents folder, but with mode 0 that folder is not
        // considered.
        QTest::newRow("home copy while the mode is off") << 0 << "home:t1/t1.zt" << "";
        QTest::newRow("no document") << 0 << "" << "";
    }
    void currentDocumentRelativePath()
    {
        QFETCH(int, mode);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        // The roots come first because the paths below are built from them.
        setUpRoots(QStringLiteral("relative"));
        QString path;
        if (file.startsWith(QLatin1String("data:")))
            path = zt::dataRootPath() + file.mid(5);
        else if (file.startsWith(QLatin1String("home:")))
            path = zt::homeDocumentsPath() + file.mid(5);
        zt::DocumentPathsHooks hooks;
        // The path is captured by value, so the hook keeps its own copy.
        hooks.openDocumentFile = [path] { return path; };
        zt::setDocumentPathsHooks(hooks);
        zt::setCurrentDocumentDir(QFileInfo(path).path(), mode);
        QCOMPARE(zt::currentDocumentRelativePath(), expected);
    }

    void isWorkDocument_data()
    {
        QTest::addColumn<QString>("file"); // below the program folder, or absolute, or empty
        QTest::addColumn<bool>("work");
        // No open document counts as work, the same as a scratch document.
        QTest::newRow("no document") << "" << true;
        QTest::newRow("scratch document") << "work/new.zt" << true;
        QTest::newRow("title") << "/data/documents/t1/t1.zt" << false;
        QTest::newRow("program folder, not work") << "templates/templates.zt" << false;
        QTest::newRow("scratch subfolder") << "work/sub/new.zt" << true;
        // The whole folder name has to match: "workbooks" begins with "work" but is a different
        // folder.
        QTest::newRow("folder whose name starts like work") << "workbooks/b1.zt" << false;
    }
    void isWorkDocument()
    {
        QFETCH(QString, file);
        QFETCH(bool, work);
        QString path = file;
        // Relative names are placed below the program folder, since its location is known only at
        // run time. Absolute and empty ones pass unchanged.
        if (!file.isEmpty() && !file.startsWith(QLatin1Char('/')))
            path = zt::programFolder() + QLatin1Char('/') + file;
        zt::DocumentPathsHooks hooks;
        hooks.openDocumentFile = [path] { return path; };
        zt::setDocumentPathsHooks(hooks);
        // With no document the folder is passed as an empty string, not as the path part of an
        // empty file name.
        zt::setCurrentDocumentDir(path.isEmpty() ? QString() : QFileInfo(path).path(), 0);
        QCOMPARE(zt::isWorkDocument(), work);
        QCOMPARE(zt::workFolder(), zt::programFolder() + QStringLiteral("/work"));
    }
};

ZT_TEST_MAIN(TestDocumentPaths)
#include "tst_documentpaths.moc"
