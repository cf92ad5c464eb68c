// Copying files into the document's media folders and exercise folders under safe
// names, reusing identical copies.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/files/importfiles.h"
#include "platform/accessgrant.h"
#include "platform/elevation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Makes the parent folders first, so a test can name a deep path in one call. A failure ends the
// whole program through qFatal, so a broken setup cannot pass for a result of the import
// functions.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A missing or unreadable file gives an empty array, just as an empty file would. The expected
// bytes in the tests are therefore never empty, and a match also proves that the file exists.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sorted by name, so a result can be compared with a literal list. A folder that does not exist
// gives an empty list, and subfolders are left out.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every case
// starts with a fresh folder tree. The open document, the elevation override and the grant root
// are state of the whole process, not of this object, and have to be put back between cases.
class TestImportFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void userFolderCopyGetsSafeNumberedName();
    void userFolderUsesFileInKindTree();
    void userFolderReportsFolderItCannotMake();
    void userFolderFollowsHomeMode();
    void exerciseFileRelativeToSwfExercise_data();
    void exerciseFileRelativeToSwfExercise();
    void exerciseFileInsideOrElsewhere();
    void reusingCopyComparesContents();
    void copyIntoDirKeepsFileAlreadyThere();
    void elevatedCopiesGetTheGrant();
    void relativeSourceIsTakenFromTheWorkingFolder();

private:
    QString m_base; // the media base folder of the open document, with "/"
    QString m_outside;
};

void TestImportFiles::init()
{
    zt::resetDocumentPathsForTest();
    QString work = TestEnv::freshDir(QStringLiteral("importfiles"));
    // Ends in "/" because the tests append relative results directly: m_base +
    // "audio/user_audio/x.mp3". The kind folders such as "audio" are not made here, so a test can
    // check that an import left them absent.
    m_base = work + QStringLiteral("/doc/title.files/");
    QDir().mkpath(m_base);
    m_outside = work + QStringLiteral("/outside");
    QDir().mkpath(m_outside);
    // The same folder without the final "/". The 0 selects the document's own folder as the
    // target; userFolderFollowsHomeMode passes 1 to get the copy under the home documents path.
    zt::setCurrentDocumentDir(work + QStringLiteral("/doc/title.files"), 0);
}

// The overrides of elevatedCopiesGetTheGrant are undone here and not at its end, because a failed
// QCOMPARE returns from the test at once while Qt Test still calls cleanup().
void TestImportFiles::cleanup()
{
    zt::setElevationOverrideForTest(-1);
    zt::setAccessGrantRootForTest(QString());
    zt::resetDocumentPathsForTest();
}

void TestImportFiles::userFolderCopyGetsSafeNumberedName()
{
    QString song = m_outside + QStringLiteral("/Píseň 1.mp3");
    writeBytes(song, "first song");
    // "Píseň 1.mp3" loses its accents and the space becomes "_", giving "Pisen_1.mp3". The result
    // is relative to the media base and starts with the kind folder.
    QCOMPARE(zt::importIntoUserFolder(song, QStringLiteral("audio")), QStringLiteral("audio/user_audio/Pisen_1.mp3"));
    QCOMPARE(readBytes(m_base + QStringLiteral("audio/user_audio/Pisen_1.mp3")), QByteArray("first song"));

    // Another file of the same name never replaces the first copy.
    QString other = m_outside + QStringLiteral("/b/Píseň 1.mp3");
    // Same file name, other folder, other bytes: this forces a numbered name. The number has four
    // digits, starts at 0000 and stands before the suffix.
    writeBytes(other, "second song");
    QCOMPARE(zt::importIntoUserFolder(other, QStringLiteral("audio")),
             QStringLiteral("audio/user_audio/Pisen_1-0000.mp3"));
    // The returned name alone would not show whether the first copy was overwritten, so both files
    // are read back.
    QCOMPARE(readBytes(m_base + QStringLiteral("audio/user_audio/Pisen_1.mp3")), QByteArray("first song"));
    QCOMPARE(readBytes(m_base + QStringLiteral("audio/user_audio/Pisen_1-0000.mp3")), QByteArray("second song"));

    QVERIFY(zt::importIntoUserFolder(QString(), QStringLiteral("audio")).isEmpty());

    // No document open: nothing is made anywhere.
    zt::resetDocumentPathsForTest();
    // The source still exists, so the empty result can only come from the closed document.
    QVERIFY(zt::importIntoUserFolder(song, QStringLiteral("audio")).isEmpty());
    // With an empty base folder the relative target would turn into a path at the file system
    // root, which is the place looked at here.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/audio/user_audio/Pisen_1.mp3")));
}

void TestImportFiles::userFolderUsesFileInKindTree()
{
    QString safe = m_base + QStringLiteral("images/photos/tree.jpg");
    writeBytes(safe, "tree");
    QCOMPARE(zt::importIntoUserFolder(safe, QStringLiteral("images")), QStringLiteral("images/photos/tree.jpg"));
    // Not even the folder may appear: a file used in place needs no user folder.
    QVERIFY(!QFileInfo::exists(m_base + QStringLiteral("images/user_images")));

    // An unsafe name in the same folder is copied under its safe name.
    QString unsafe = m_base + QStringLiteral("images/photos/my tree.jpg");
    // Lying below "images" is not enough to be used in place; the space in the name forces a copy,
    // and "my tree.jpg" becomes "my_tree.jpg" in user_images.
    writeBytes(unsafe, "my tree");
    QCOMPARE(zt::importIntoUserFolder(unsafe, QStringLiteral("images")),
             QStringLiteral("images/user_images/my_tree.jpg"));
    QCOMPARE(readBytes(m_base + QStringLiteral("images/user_images/my_tree.jpg")), QByteArray("my tree"));
}

void TestImportFiles::userFolderReportsFolderItCannotMake()
{
    // A file stands where the user folder should be made.
    writeBytes(m_base + QStringLiteral("video/user_video"), "in the way");
    QString clip = m_outside + QStringLiteral("/clip.mp4");
    writeBytes(clip, "clip");
    // Has to exist before the import, since a modal message box blocks the call until somebody
    // answers it.
    ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
    QVERIFY(zt::importIntoUserFolder(clip, QStringLiteral("video")).isEmpty());
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.texts().value(0),
             QStringLiteral("Nepodařilo se vytvořit složku\n%1")
                 .arg(QDir::toNativeSeparators(m_base + QStringLiteral("video/user_video"))));
}

void TestImportFiles::userFolderFollowsHomeMode()
{
    zt::initHomeAndCacheFolders();
    // Keeps the document folder and changes only the mode, so any difference in the target comes
    // from the mode. The copy then belongs below homeBase, in a folder named like the document's
    // media folder.
    zt::setCurrentDocumentDir(zt::currentDocumentDir(), 1);
    QString homeBase = zt::homeDocumentsPath() + QStringLiteral("title.files/");
    QString song = m_outside + QStringLiteral("/song.mp3");
    writeBytes(song, "home song");
    QCOMPARE(zt::importIntoUserFolder(song, QStringLiteral("audio")), QStringLiteral("audio/user_audio/song.mp3"));
    QCOMPARE(readBytes(homeBase + QStringLiteral("audio/user_audio/song.mp3")), QByteArray("home song"));
    QVERIFY(!QFileInfo::exists(m_base + QStringLiteral("audio")));
}

void TestImportFiles::exerciseFileRelativeToSwfExercise_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // The exercise is swf/ex1, two levels below the media base, so "audio" is reached by climbing
    // twice. The "swf" kind folder is the exercise's own parent, so one step up is enough there.
    QTest::newRow("audio") << QStringLiteral("audio") << QStringLiteral("../../audio/user_audio/zvuk_1.wav");
    QTest::newRow("swf") << QStringLiteral("swf") << QStringLiteral("../user_swf/zvuk_1.wav");
}

void TestImportFiles::exerciseFileRelativeToSwfExercise()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QDir exercise(m_base + QStringLiteral("swf/ex1"));
    QDir().mkpath(exercise.path());
    QString sound = m_outside + QStringLiteral("/zvuk 1.wav");
    writeBytes(sound, "beep");

    QCOMPARE(zt::importFileRelative(sound, exercise, kind), expected);
    // Resolves the steps up as text: swf/ex1/../../audio/user_audio/zvuk_1.wav becomes
    // audio/user_audio/zvuk_1.wav below the media base. This proves that the returned reference
    // really leads to the copy.
    QString stored = QDir::cleanPath(exercise.filePath(expected));
    QCOMPARE(readBytes(stored), QByteArray("beep"));
    // The same file again reuses the copy.
    QCOMPARE(zt::importFileRelative(sound, exercise, kind), expected);
    QCOMPARE(filesIn(QFileInfo(stored).path()), QStringList{QStringLiteral("zvuk_1.wav")});

    // A file already in the kind's folder is referenced where it lies.
    QString present = m_base + kind + QStringLiteral("/lib/old.wav");
    writeBytes(present, "old");
    // The same climbing rule as for a fresh copy, but the path leads to "lib", where the file
    // already is, and not to the user folder.
    QString rel = kind == QLatin1String("swf") ? QStringLiteral("../lib/old.wav")
                                               : QStringLiteral("../../audio/lib/old.wav");
    QCOMPARE(zt::importFileRelative(present, exercise, kind), rel);

    // An empty kind and an empty source are both refused with an empty result.
    QVERIFY(zt::importFileRelative(sound, exercise, QString()).isEmpty());
    QVERIFY(zt::importFileRelative(QString(), exercise, kind).isEmpty());
}

void TestImportFiles::exerciseFileInsideOrElsewhere()
{
    QDir exercise(m_base + QStringLiteral("swf/ex1"));
    QString inside = exercise.path() + QStringLiteral("/media/pic one.png");
    writeBytes(inside, "inside");
    // A file below the exercise folder is referenced relative to it. Its space stays and the
    // "images" kind has no influence, since nothing is copied.
    QCOMPARE(zt::importFileRelative(inside, exercise, QStringLiteral("images")), QStringLiteral("media/pic one.png"));

    // An exercise folder that is not in "swf" takes the copy itself.
    QDir loose(m_outside + QStringLiteral("/loose"));
    QDir().mkpath(loose.path());
    QString file = m_outside + QStringLiteral("/Čtení.txt");
    writeBytes(file, "text");
    // No steps up and no kind folder in the result: the copy lies directly in the exercise folder,
    // so its bare name is the whole reference.
    QCOMPARE(zt::importFileRelative(file, loose, QStringLiteral("ext")), QStringLiteral("Cteni.txt"));
    QCOMPARE(readBytes(loose.filePath(QStringLiteral("Cteni.txt"))), QByteArray("text"));
}

// A relative source is the file below the working folder: copied when that lies
// outside the document, used where it lies when it is inside.
void TestImportFiles::relativeSourceIsTakenFromTheWorkingFolder()
{
    // The working folder belongs to the whole process. The results are collected first and
    // compared only after it is restored, because a failed QCOMPARE would return early and leave
    // later tests in the wrong folder.
    const QString previous = QDir::currentPath();
    writeBytes(m_outside + QStringLiteral("/zvuk.wav"), "sound");
    writeBytes(m_base + QStringLiteral("images/photos/tree.jpg"), "tree");
    const QDir exercise(m_base + QStringLiteral("swf/ex1"));
    QDir().mkpath(exercise.path());
    QVERIFY(QDir::setCurrent(m_outside));
    const QString intoUser = zt::importIntoUserFolder(QStringLiteral("zvuk.wav"), QStringLiteral("audio"));
    // The second import of the same file into the same user folder finds the identical copy, so
    // the name stays zvuk.wav without a number.
    const QString intoExercise = zt::importFileRelative(QStringLiteral("zvuk.wav"), exercise, QStringLiteral("audio"));
    QVERIFY(QDir::setCurrent(m_base));
    const QString inPlace = zt::importIntoUserFolder(QStringLiteral("images/photos/tree.jpg"), QStringLiteral("images"));
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(intoUser, QStringLiteral("audio/user_audio/zvuk.wav"));
    QCOMPARE(intoExercise, QStringLiteral("../../audio/user_audio/zvuk.wav"));
    QCOMPARE(readBytes(m_base + QStringLiteral("audio/user_audio/zvuk.wav")), QByteArray("sound"));
    QCOMPARE(inPlace, QStringLiteral("images/photos/tree.jpg"));
    QVERIFY(!QFileInfo::exists(m_base + QStringLiteral("images/user_images")));
}

void TestImportFiles::reusingCopyComparesContents()
{
    QString folder = m_base + QStringLiteral("ext/user_ext");
    writeBytes(folder + QStringLiteral("/data.bin"), "same");
    QString source = m_outside + QStringLiteral("/data.bin");
    writeBytes(source, "same");
    // This function returns the full path of the copy, whereas copyFileIntoDir returns only the
    // file name.
    QCOMPARE(zt::copyFileIntoDirReusing(source, QDir(folder)), folder + QStringLiteral("/data.bin"));
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("data.bin")});

    // Different contents: the next numbered name, then a reuse of that one.
    QString other = m_outside + QStringLiteral("/x/data.bin");
    writeBytes(other, "different");
    QCOMPARE(zt::copyFileIntoDirReusing(other, QDir(folder)), folder + QStringLiteral("/data-0000.bin"));
    // The reuse also has to look at numbered names: data.bin differs, data-0000.bin matches, so no
    // data-0001.bin is made.
    QCOMPARE(zt::copyFileIntoDirReusing(other, QDir(folder)), folder + QStringLiteral("/data-0000.bin"));
    QCOMPARE(readBytes(folder + QStringLiteral("/data-0000.bin")), QByteArray("different"));
    QCOMPARE(readBytes(folder + QStringLiteral("/data.bin")), QByteArray("same"));

    // A file already in the folder under a safe name is its own answer.
    QCOMPARE(zt::copyFileIntoDirReusing(folder + QStringLiteral("/data.bin"), QDir(folder)),
             folder + QStringLiteral("/data.bin"));
    // A missing source copies nothing.
    QVERIFY(zt::copyFileIntoDirReusing(m_outside + QStringLiteral("/none.bin"), QDir(folder)).isEmpty());
    QCOMPARE(filesIn(folder).size(), 2);
}

void TestImportFiles::copyIntoDirKeepsFileAlreadyThere()
{
    QString folder = m_outside + QStringLiteral("/target");
    writeBytes(folder + QStringLiteral("/here.txt"), "here");
    // Source and target are the same file, so its own name comes back and no numbered twin appears
    // beside it.
    QCOMPARE(zt::copyFileIntoDir(folder + QStringLiteral("/here.txt"), QDir(folder)), QStringLiteral("here.txt"));
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("here.txt")});

    // From elsewhere into a folder still to be made, then again: numbered, not replaced.
    QString fresh = m_outside + QStringLiteral("/new/deeper");
    QString source = m_outside + QStringLiteral("/a b.txt");
    writeBytes(source, "ab");
    QCOMPARE(zt::copyFileIntoDir(source, QDir(fresh)), QStringLiteral("a_b.txt"));
    // Unlike copyFileIntoDirReusing, this function does not reuse an identical copy: the same
    // source copied twice gives a_b.txt and then a_b-0000.txt.
    QCOMPARE(zt::copyFileIntoDir(source, QDir(fresh)), QStringLiteral("a_b-0000.txt"));
    QCOMPARE(readBytes(fresh + QStringLiteral("/a_b-0000.txt")), QByteArray("ab"));
    QVERIFY(zt::copyFileIntoDir(m_outside + QStringLiteral("/none.txt"), QDir(fresh)).isEmpty());
    QCOMPARE(filesIn(fresh).size(), 2);
}

void TestImportFiles::elevatedCopiesGetTheGrant()
{
    if (geteuid() != 0)
        QSKIP("changing a file's group to users needs root");
    group *users = getgrnam("users");
    if (!users)
        QSKIP("no users group");
    zt::setElevationOverrideForTest(1);
    // Because m_base ends in "/", absolutePath() gives the media folder title.files itself and not
    // its parent.
    zt::setAccessGrantRootForTest(QFileInfo(m_base).absolutePath());
    QString song = m_outside + QStringLiteral("/granted.mp3");
    writeBytes(song, "granted");
    QCOMPARE(zt::importIntoUserFolder(song, QStringLiteral("audio")), QStringLiteral("audio/user_audio/granted.mp3"));
    // Both the folder the import had to make and the file in it must get the group and its rights.
    for (const QString &path : {m_base + QStringLiteral("audio/user_audio"),
                                m_base + QStringLiteral("audio/user_audio/granted.mp3")}) {
        // The word struct is needed because stat is also the name of the function called below.
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_gid, users->gr_gid);
        QVERIFY2((st.st_mode & S_IWGRP) && (st.st_mode & S_IRGRP), qPrintable(path));
    }
}

// The .moc include that follows is required because the Q_OBJECT class is declared in a .cpp file,
// so its generated code must be compiled in here.
ZT_TEST_MAIN(TestImportFiles)
#include "tst_importfiles.moc"
