// Names of new exercise folders: one above the highest number the document's
// flash, web, game and link items use; leftovers at the new place are cleared
// unless an item still uses them. Page category names and the picture store.

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/prefs.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <memory>

using scrivofilefixture::documentExec;
using zt::ScrivoFile;
using zt::test::TestEnv;

// Each test works on a newly made document that is open on the default connection, where addItem()
// writes and where ScrivoFile's static methods look when no other connection is passed.
class TestExerciseFolders : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Exercise folders lie below it in swf/user_swf/, while the names returned by
    // newUserExerciseFolder start at user_swf/, without the "swf/".
    QString m_media; // media folder with "/"
    // Kept so that a test can close the document and open the same file again.
    QString m_path;

    // Inserts straight into the open document's table, past the program's own item code, so src is
    // stored exactly as given, backslashes and letter case included. A failed check ends this
    // helper and marks the test failed, but the calling test runs on.
    void addItem(const QString &type, const QString &src)
    {
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                 "values(1, :type, :src, 0, 0, 1, 1, 1)"));
        q.bindValue(QStringLiteral(":type"), type);
        q.bindValue(QStringLiteral(":src"), src);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }

private slots:
    // Runs before each test and each data row. Settings are cleared before load() so that nothing
    // carries over from an earlier test, and autoSavePeriod is set after load(), which could
    // otherwise overwrite it.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        const QString dir = TestEnv::freshDir(QStringLiteral("exercises"));
        m_media = dir + QStringLiteral("/t.zt.files/");
        m_path = dir + QStringLiteral("/t.zt");
        m_doc.reset(new ScrivoFile(m_path, zt::DocumentRecord()));
    }
    // Closes the document before the next init() makes another, since one may be open at a time.
    void cleanup() { m_doc.reset(); }

    void nextName_data()
    {
        QTest::addColumn<QStringList>("items"); // type and src, alternating
        QTest::addColumn<QString>("expected");
        QTest::newRow("no exercises") << QStringList() << "user_swf/exc0001";
        // The numbers in use are 3 and 12, the second written with backslashes; 12 + 1 gives 13,
        // padded to four digits as exc0013.
        QTest::newRow("highest used, either separator")
            << QStringList{"web", "swf/user_swf/exc0003/index.html", "flash", "swf\\user_swf\\exc0012\\a.swf"}
            << "user_swf/exc0013";
        // "exc12" has too few digits and "exc0020-V2" has a suffix, so neither counts: the highest
        // number stays 0 and the new folder is exc0001.
        QTest::newRow("short number and companion folder passed over")
            << QStringList{"game", "swf/user_swf/exc12/x.html", "link", "swf/user_swf/exc0020-V2/x.html"}
            << "user_swf/exc0001";
        QTest::newRow("other letter case passed over")
            << QStringList{"web", "swf/USER_SWF/exc0050/x.html"} << "user_swf/exc0001";
        // Four digits are a minimum width, not a limit: 9999 + 1 gives exc10000.
        QTest::newRow("past four digits") << QStringList{"web", "swf/user_swf/exc9999/x.html"} << "user_swf/exc10000";
        // The image's 40 and the audio's 41 are ignored; the web item's 2 decides, giving 3.
        QTest::newRow("other item types never count")
            << QStringList{"image", "swf/user_swf/exc0040/a.png", "audio", "swf/user_swf/exc0041/a.mp3", "web",
                           "swf/user_swf/exc0002/a.html"}
            << "user_swf/exc0003";
    }

    void nextName()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, expected);
        // Items come in pairs, so the loop moves by two; testing i + 1 keeps it out of an empty
        // list.
        for (int i = 0; i + 1 < items.size(); i += 2)
            addItem(items.at(i), items.at(i + 1));
        QCOMPARE(ScrivoFile::newUserExerciseFolder(m_media), expected);
    }

    // With 3 in use the new place is 4. That folder and its -V2 and -ES6 companions are cleared;
    // exc0003 is in use and exc0005 is not the new place, so both keep their files.
    void leftoversAtTheNewPlaceAreCleared()
    {
        addItem(QStringLiteral("web"), QStringLiteral("swf/user_swf/exc0003/index.html"));
        const QString base = m_media + QStringLiteral("swf/user_swf/");
        for (const QString name : {QStringLiteral("exc0004"), QStringLiteral("exc0004-V2"),
                                   QStringLiteral("exc0004-ES6"), QStringLiteral("exc0003"), QStringLiteral("exc0005")}) {
            QVERIFY(QDir().mkpath(base + name));
            QFile f(base + name + QStringLiteral("/index.html"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(ScrivoFile::newUserExerciseFolder(m_media), QStringLiteral("user_swf/exc0004"));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("exc0004")));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("exc0004-V2")));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("exc0004-ES6")));
        QVERIFY(QFileInfo::exists(base + QStringLiteral("exc0003/index.html")));
        QVERIFY(QFileInfo::exists(base + QStringLiteral("exc0005/index.html")));
    }

    void placesStillInUseStay_data()
    {
        QTest::addColumn<QStringList>("items"); // type and src, alternating
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("gone");
        // The highest counted number is 3, so 4 is tried first. The picture still needs
        // exc0004-V2, which rules out number 4 as a whole: exc0004 stays as well, and the name
        // moves on to 5.
        QTest::newRow("companion used by a picture")
            << QStringList{"web", "swf/user_swf/exc0003/index.html", "image", "swf/user_swf/exc0004-V2/p.png"}
            << QStringList{"exc0004", "exc0004-V2"} << "user_swf/exc0005" << QStringList{};
        // Counting respects letter case, so the highest number is 0 and 1 is tried first. The
        // check for use ignores case, finds Exc0001 taken and moves on to 2, whose leftover is
        // cleared.
        QTest::newRow("used in another letter case")
            << QStringList{"web", "swf\\USER_SWF\\Exc0001\\x.html"} << QStringList{"exc0001", "exc0002"}
            << "user_swf/exc0002" << QStringList{"exc0002"};
        // "exc0001" is the beginning of "exc00010", yet the whole folder name has to match, so
        // number 1 is free and its leftover goes.
        QTest::newRow("a longer number is another folder")
            << QStringList{"image", "swf/user_swf/exc00010/a.png"} << QStringList{"exc0001"}
            << "user_swf/exc0001" << QStringList{"exc0001"};
    }
    void placesStillInUseStay()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        QFETCH(QStringList, gone);
        for (int i = 0; i + 1 < items.size(); i += 2)
            addItem(items.at(i), items.at(i + 1));
        const QString base = m_media + QStringLiteral("swf/user_swf/");
        for (const QString &name : folders) {
            QVERIFY(QDir().mkpath(base + name));
            QFile f(base + name + QStringLiteral("/index.html"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(ScrivoFile::newUserExerciseFolder(m_media), expected);
        // A folder must have lost its file exactly when the row lists it under gone.
        for (const QString &name : folders)
            QCOMPARE(QFileInfo::exists(base + name + QStringLiteral("/index.html")), !gone.contains(name));
    }

    // The link sits at the folder, at a companion or at one of the parents. In all four rows
    // number 1 leads outside the media folder to existing files and is passed over; nothing exists
    // under number 2, so that name is given.
    void leftoversBehindALinkStay_data()
    {
        QTest::addColumn<QString>("link"); // below the media folder, pointing outside
        QTest::addColumn<QString>("expected");
        QTest::newRow("the folder itself") << "swf/user_swf/exc0001" << "user_swf/exc0002";
        QTest::newRow("a companion") << "swf/user_swf/exc0001-V2" << "user_swf/exc0002";
        QTest::newRow("user_swf") << "swf/user_swf" << "user_swf/exc0002";
        QTest::newRow("swf") << "swf" << "user_swf/exc0002";
    }
    void leftoversBehindALinkStay()
    {
        // A stranger's document can bring a link where a leftover would lie:
        // what it points at is the teacher's, never cleared as a leftover.
        QFETCH(QString, link);
        QFETCH(QString, expected);
        const QString outside = TestEnv::freshDir(QStringLiteral("outside"));
        // A link that stands for the exercise folder or its companion points at the outside folder
        // itself. A link higher up points at a subfolder, in which inner then rebuilds the rest of
        // the path down to exc0001.
        const QString target = link.endsWith(QLatin1String("-V2")) || link.endsWith(QLatin1String("exc0001"))
            ? outside
            : outside + QStringLiteral("/x");
        // The outside tree holds what the link's path would lead to.
        QString inner = link == QLatin1String("swf") ? QStringLiteral("/user_swf/exc0001")
            : link == QLatin1String("swf/user_swf") ? QStringLiteral("/exc0001")
                                                      : QString();
        QVERIFY(QDir().mkpath(target + inner));
        QFile keep(target + inner + QStringLiteral("/photo.jpg"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("teacher");
        keep.close();
        const QString at = m_media + link;
        // The link's parent folder must exist first, and nothing may lie at the link's own name,
        // because QFile::link does not overwrite.
        QVERIFY(QDir().mkpath(QFileInfo(at).absolutePath()));
        QVERIFY(QFile::link(target, at));
        QCOMPARE(ScrivoFile::newUserExerciseFolder(m_media), expected);
        // Read by its outside path and not through the link, so the check holds for the file
        // itself; the link is checked separately below.
        QFile kept(target + inner + QStringLiteral("/photo.jpg"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("teacher"));
        QVERIFY(QFileInfo(at).isSymLink());
    }

    void unreadableDocumentClearsNothing()
    {
        // A file without the items table: the numbers in use cannot be read.
        scrivofilefixture::OtherConnection broken(TestEnv::freshDir(QStringLiteral("broken")) + QStringLiteral("/b.zt"));
        QSqlDatabase db = broken.db();
        const QString leftover = m_media + QStringLiteral("swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(leftover));
        // 0 is also the answer for a document without exercises, so this number alone does not
        // show that reading failed. Going on from it would lead to exc0001, the very leftover
        // lying here; newUserExerciseFolder returns an empty name instead and leaves the folder.
        QCOMPARE(ScrivoFile::maxExerciseFolderNumber(&db), 0);
        QCOMPARE(ScrivoFile::newUserExerciseFolder(m_media, &db), QString());
        QVERIFY(QFileInfo(leftover).isDir());
    }

    void categoryNames()
    {
        // Index 0 stands for no category and has no id, which is why there are seven names but six
        // ids.
        QCOMPARE(ScrivoFile::categoryNames(),
                 (QStringList{QStringLiteral("Bez kategorie"), QStringLiteral("Zajímavosti"), QStringLiteral("MPV"),
                              QStringLiteral("Video"), QStringLiteral("Flash"), QStringLiteral("Tool"),
                              QStringLiteral("Test")}));
        QCOMPARE(ScrivoFile::categoryIds(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QVERIFY(documentExec(QStringLiteral("delete from categories where id = 3")));
        QVERIFY(documentExec(QStringLiteral("insert into categories(id, name) values(9, 'Vlastní')")));
        QCOMPARE(ScrivoFile::categoryName(3), QString());
        QCOMPARE(ScrivoFile::categoryName(9), QStringLiteral("Vlastní"));
        // Names sit at the index of their id: deleting id 3 leaves an empty entry there and the
        // later ones do not move up. The list has seven entries, so id 9 gets no index of its own,
        // though categoryName and categoryIds do find it.
        QCOMPARE(ScrivoFile::categoryNames().size(), 7);
        QCOMPARE(ScrivoFile::categoryNames().at(3), QString());
        QCOMPARE(ScrivoFile::categoryIds(), (QList<int>{1, 2, 4, 5, 6, 9}));
    }

    // cachedPixmap keeps its result by path. The picture is still served after its file is
    // deleted, and a failed read is kept too: late.png stays null even once the file exists.
    void picturesAreReadOnce()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("pictures"));
        const QString path = dir + QStringLiteral("/p.png");
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path, "PNG"));
        // Read by content, whatever the name says.
        const QString misnamed = dir + QStringLiteral("/p.jpg");
        // The copy holds PNG bytes under a .jpg name, so loading by file extension would fail
        // here.
        QVERIFY(QFile::copy(path, misnamed));
        QCOMPARE(ScrivoFile::cachedPixmap(path).size(), QSize(3, 2));
        QCOMPARE(ScrivoFile::cachedPixmap(misnamed).size(), QSize(3, 2));
        QVERIFY(QFile::remove(path));
        QCOMPARE(ScrivoFile::cachedPixmap(path).size(), QSize(3, 2));

        const QString late = dir + QStringLiteral("/late.png");
        QVERIFY(ScrivoFile::cachedPixmap(late).isNull());
        QVERIFY(image.save(late, "PNG"));
        QVERIFY(ScrivoFile::cachedPixmap(late).isNull());
    }

    void otherDocumentThroughItsConnection()
    {
        // The other document's file is made first: one open document at a time.
        const QString path = TestEnv::freshDir(QStringLiteral("other")) + QStringLiteral("/o.zt");
        // Closed in a step of its own: reset(new ...) would construct the next document while the
        // old one was still open. The temporary document in the braces is closed again before
        // m_path is reopened.
        m_doc.reset();
        { ScrivoFile other(path, zt::DocumentRecord()); }
        m_doc.reset(new ScrivoFile(m_path, false));
        scrivofilefixture::OtherConnection other(path);
        QVERIFY(other.exec(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                          "values(1, 'web', 'swf/user_swf/exc0030/a.html', 0, 0, 1, 1, 1)")));
        // Goes to the default connection, so 7 belongs to the open document and 30 to the other
        // one. Each call must see just its own document's number.
        addItem(QStringLiteral("web"), QStringLiteral("swf/user_swf/exc0007/a.html"));
        QSqlDatabase db = other.db();
        QCOMPARE(ScrivoFile::maxExerciseFolderNumber(&db), 30);
        QCOMPARE(ScrivoFile::maxExerciseFolderNumber(), 7);
    }
};

ZT_TEST_MAIN(TestExerciseFolders)
#include "tst_exercisefolders.moc"
