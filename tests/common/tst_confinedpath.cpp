// Paths confined to their base folder with every link resolved: links that
// lead out (to a file, through a folder, to nothing) are outside, links that
// stay in are inside, a missing path is judged where it would lie, and only a
// regular file counts as a confined file.

#include "support/filetree.h"
#include "support/testenv.h"

#include "common/files/confinedpath.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using zt::test::TestEnv;

class TestConfinedPath : public QObject {
    Q_OBJECT

    QString m_root;
    QString m_base;

private slots:
    void initTestCase()
    {
        m_root = TestEnv::freshDir(QStringLiteral("confined"));
        m_base = m_root + QStringLiteral("/doc");
        QVERIFY(zt::test::writeTreeFile(m_root + QStringLiteral("/secret.txt"), "secret"));
        QVERIFY(zt::test::writeTreeFile(m_base + QStringLiteral("/images/a.png"), "a"));
        QVERIFY(QFile::link(m_root + QStringLiteral("/secret.txt"), m_base + QStringLiteral("/images/out.png")));
        QVERIFY(QFile::link(m_root, m_base + QStringLiteral("/up")));
        QVERIFY(QFile::link(m_root + QStringLiteral("/none"), m_base + QStringLiteral("/images/dangling.png")));
        QVERIFY(QFile::link(m_base + QStringLiteral("/images/a.png"), m_base + QStringLiteral("/in.png")));
        QVERIFY(QFile::link(m_base + QStringLiteral("/images"), m_base + QStringLiteral("/pictures")));
        QCOMPARE(::mkfifo(QFile::encodeName(m_base + QStringLiteral("/images/fifo.png")).constData(), 0600), 0);
    }

    void confined_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<bool>("regularFile");
        QTest::newRow("a file") << "images/a.png" << "" << true << true;
        QTest::newRow("link to a file inside") << "in.png" << "" << true << true;
        QTest::newRow("through a folder link inside") << "pictures/a.png" << "" << true << true;
        QTest::newRow("link to a file outside") << "images/out.png" << "" << false << false;
        QTest::newRow("through a folder link out") << "up/secret.txt" << "" << false << false;
        QTest::newRow("missing below a folder link out") << "up/new/b.png" << "" << false << false;
        QTest::newRow("dangling link") << "images/dangling.png" << "" << false << false;
        QTest::newRow("missing file inside") << "images/new/b.png" << "" << true << false;
        QTest::newRow("pipe") << "images/fifo.png" << "" << true << false;
        QTest::newRow("a folder") << "images" << "" << true << false;
        QTest::newRow("missing base, missing file") << "copy/images/a.png" << "copy" << true << false;
        QTest::newRow("base reached through a link") << "images/a.png" << "pictures/.." << true << true;
    }
    void confined()
    {
        QFETCH(QString, path);
        QFETCH(QString, base);
        QFETCH(bool, inside);
        QFETCH(bool, regularFile);
        const QString full = m_base + QLatin1Char('/') + path;
        const QString folder = base.isEmpty() ? m_base : m_base + QLatin1Char('/') + base;
        QCOMPARE(zt::isResolvedInside(full, folder), inside);
        QCOMPARE(zt::confinedRegularFile(full, folder), regularFile ? full : QString());
    }
};

ZT_TEST_MAIN(TestConfinedPath)
#include "tst_confinedpath.moc"
