// Where a relative path from a source leads below its base folder: names that
// leave by themselves, links that leave (also dangling ones), pipes, missing
// files, and the letter case of documents made on Windows; and paths confined
// with every link resolved, a missing path judged where it would lie, and only
// a regular file counting as a confined file.

#include "support/filetree.h"
#include "support/testenv.h"

#include "common/files/confinedpath.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using zt::PathConfinement;
using zt::test::TestEnv;

// QVariant carries the test columns, so the enum must be declared as a metatype before addColumn
// and QFETCH use it.
Q_DECLARE_METATYPE(zt::PathConfinement)

class TestConfinedPath : public QObject {
    Q_OBJECT

    QString m_root;
    // The shared tree is built once by initTestCase() and read by confined(). confinePath() builds
    // a tree of its own for each row.
    QString m_base;

private slots:
    // Each row gives a relative path, the expected verdict, the path found for Inside, and whether
    // the spelling alone already leaves the base.
    void confinePath_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<PathConfinement>("where");
        QTest::addColumn<QString>("found"); // below the base, for Inside
        QTest::addColumn<bool>("byName");   // leaves by its name alone
        QTest::newRow("file") << "images/a.png" << PathConfinement::Inside << "images/a.png" << false;
        QTest::newRow("backslashes") << "images\\a.png" << PathConfinement::Inside << "images/a.png" << false;
        // The tree holds images/a.png, so the result must carry the spelling on disk and not the
        // one asked for.
        QTest::newRow("other letter case") << "IMAGES/A.PNG" << PathConfinement::Inside << "images/a.png" << false;
        QTest::newRow("folder") << "swf/exc0001" << PathConfinement::Inside << "swf/exc0001" << false;
        QTest::newRow("link inside") << "images/b.png" << PathConfinement::Inside << "images/b.png" << false;
        QTest::newRow("missing") << "images/none.png" << PathConfinement::Missing << "" << false;
        // The link's target would lie in the base but is never created, which makes the path
        // Missing and not Outside.
        QTest::newRow("dangling link inside") << "images/gone.png" << PathConfinement::Missing << "" << false;
        QTest::newRow("absolute") << "/etc/shadow" << PathConfinement::Outside << "" << true;
        // Drive letters and UNC names count as leaving on Linux too, where they would otherwise be
        // ordinary file names.
        QTest::newRow("drive letter") << "C:\\Windows\\win.ini" << PathConfinement::Outside << "" << true;
        QTest::newRow("UNC") << "\\\\server\\share\\a.png" << PathConfinement::Outside << "" << true;
        QTest::newRow("climbing") << "../../../../etc/passwd" << PathConfinement::Outside << "" << true;
        // The path starts in a folder of the base but cleans to ../secret.txt, one level above it.
        QTest::newRow("climbing after cleaning") << "images/../../secret.txt" << PathConfinement::Outside << "" << true;
        // Nothing in this name leaves the base. Only following the link shows it, hence Outside
        // together with a false last column.
        QTest::newRow("link that leaves") << "images/ven.png" << PathConfinement::Outside << "" << false;
        QTest::newRow("folder link that leaves") << "ven/secret.txt" << PathConfinement::Outside << "" << false;
        // The target does not exist, so the place it would have decides. That lies outside the
        // base, and Outside wins over Missing.
        QTest::newRow("dangling link that leaves") << "images/pryc.png" << PathConfinement::Outside << "" << false;
        QTest::newRow("pipe") << "video/roura.mp4" << PathConfinement::NotRegular << "" << false;
    }
    void confinePath()
    {
        QFETCH(QString, relative);
        QFETCH(PathConfinement, where);
        QFETCH(QString, found);
        QFETCH(bool, byName);
        // Every row needs an empty folder, because QFile::link and mkfifo fail when the name
        // already exists.
        const QString root = TestEnv::freshDir(QStringLiteral("confined"));
        const QString base = root + QStringLiteral("/doc/");
        QVERIFY(zt::test::writeTreeFile(base + QStringLiteral("images/a.png"), "a"));
        QVERIFY(zt::test::writeTreeFile(base + QStringLiteral("swf/exc0001/index.html"), "x"));
        QVERIFY(zt::test::writeTreeFile(root + QStringLiteral("/secret.txt"), "secret"));
        QVERIFY(QFile::link(base + QStringLiteral("images/a.png"), base + QStringLiteral("images/b.png")));
        QVERIFY(QFile::link(base + QStringLiteral("images/nothing.png"), base + QStringLiteral("images/gone.png")));
        QVERIFY(QFile::link(root + QStringLiteral("/secret.txt"), base + QStringLiteral("images/ven.png")));
        // This link leads to the parent of the base, so ven/secret.txt names the file above it.
        QVERIFY(QFile::link(root, base + QStringLiteral("ven")));
        QVERIFY(QFile::link(root + QStringLiteral("/nothing.png"), base + QStringLiteral("images/pryc.png")));
        QVERIFY(QDir().mkpath(base + QStringLiteral("video")));
        // Opening a pipe for reading can block until something writes to it, so it has to be told
        // apart from a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(base + QStringLiteral("video/roura.mp4")).constData(), 0644), 0);

        QString path;
        QCOMPARE(zt::confinePath(base, relative, &path), where);
        // The path is compared only for Inside. Both sides are cleaned, so doubled or trailing
        // slashes make no difference.
        if (where == PathConfinement::Inside)
            QCOMPARE(QDir::cleanPath(path), QDir::cleanPath(base + found));
        QCOMPARE(zt::leavesBaseByName(relative), byName);
    }
    // Qt Test calls this once before the other tests, and a failed check here keeps them from
    // running on an incomplete tree.
    void initTestCase()
    {
        m_root = TestEnv::freshDir(QStringLiteral("resolved"));
        m_base = m_root + QStringLiteral("/doc");
        QVERIFY(zt::test::writeTreeFile(m_root + QStringLiteral("/secret.txt"), "secret"));
        QVERIFY(zt::test::writeTreeFile(m_base + QStringLiteral("/images/a.png"), "a"));
        QVERIFY(QFile::link(m_root + QStringLiteral("/secret.txt"), m_base + QStringLiteral("/images/out.png")));
        QVERIFY(QFile::link(m_root, m_base + QStringLiteral("/up")));
        // The target is missing and would lie beside the base, not in it.
        QVERIFY(QFile::link(m_root + QStringLiteral("/none"), m_base + QStringLiteral("/images/dangling.png")));
        QVERIFY(QFile::link(m_base + QStringLiteral("/images/a.png"), m_base + QStringLiteral("/in.png")));
        QVERIFY(QFile::link(m_base + QStringLiteral("/images"), m_base + QStringLiteral("/pictures")));
        QCOMPARE(::mkfifo(QFile::encodeName(m_base + QStringLiteral("/images/fifo.png")).constData(), 0600), 0);
    }

    void confined_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("base");
        // Being inside and being a regular file are separate answers: a pipe, a folder or a
        // missing file can be inside without counting as a confined file.
        QTest::addColumn<bool>("inside");
        QTest::addColumn<bool>("regularFile");
        QTest::newRow("a file") << "images/a.png" << "" << true << true;
        QTest::newRow("link to a file inside") << "in.png" << "" << true << true;
        QTest::newRow("through a folder link inside") << "pictures/a.png" << "" << true << true;
        QTest::newRow("link to a file outside") << "images/out.png" << "" << false << false;
        QTest::newRow("through a folder link out") << "up/secret.txt" << "" << false << false;
        // The link up leads to the root folder, so the missing file would be created at new/b.png
        // there, outside the base.
        QTest::newRow("missing below a folder link out") << "up/new/b.png" << "" << false << false;
        QTest::newRow("dangling link") << "images/dangling.png" << "" << false << false;
        QTest::newRow("missing file inside") << "images/new/b.png" << "" << true << false;
        QTest::newRow("pipe") << "images/fifo.png" << "" << true << false;
        QTest::newRow("a folder") << "images" << "" << true << false;
        // Neither the base nor the file exists, so both are judged by where they would lie.
        QTest::newRow("missing base, missing file") << "copy/images/a.png" << "copy" << true << false;
        // The link pictures leads to the images folder, and its parent is the base itself, so the
        // file still counts as inside.
        QTest::newRow("base reached through a link") << "images/a.png" << "pictures/.." << true << true;
    }
    void confined()
    {
        QFETCH(QString, path);
        QFETCH(QString, base);
        QFETCH(bool, inside);
        QFETCH(bool, regularFile);
        const QString full = m_base + QLatin1Char('/') + path;
        // An empty base column stands for the whole shared tree.
        const QString folder = base.isEmpty() ? m_base : m_base + QLatin1Char('/') + base;
        QCOMPARE(zt::isResolvedInside(full, folder), inside);
        // On success the path comes back as it was passed in, not resolved: in.png keeps its link
        // name. Otherwise the result is empty.
        QCOMPARE(zt::confinedRegularFile(full, folder), regularFile ? full : QString());
    }
};

ZT_TEST_MAIN(TestConfinedPath)
#include "tst_confinedpath.moc"
