#include "support/testenv.h"

#include "common/files/pathcase.h"

#include <QDir>
#include <QFile>

using zt::test::TestEnv;

class TestPathCase : public QObject {
    Q_OBJECT

    QString base;

private slots:
    void initTestCase()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("pathcase"));
        base = dir + QStringLiteral("/doc");
        for (const char *f : {"/doc/Images/Photo.PNG", "/doc/images/other.png", "/doc/Audio/Zvuk Č.mp3",
                              "/doc/video/clip.avi", "/secret.txt"}) {
            QVERIFY(QDir().mkpath(QFileInfo(dir + QString::fromUtf8(f)).absolutePath()));
            QFile file(dir + QString::fromUtf8(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Links in the document: out of it (to a file, to a folder, to nothing)
        // and one that stays inside.
        QVERIFY(QFile::link(dir + QStringLiteral("/secret.txt"), base + QStringLiteral("/images/out.png")));
        QVERIFY(QFile::link(dir, base + QStringLiteral("/video/up")));
        QVERIFY(QFile::link(dir + QStringLiteral("/none.txt"), base + QStringLiteral("/images/dangling.png")));
        QVERIFY(QFile::link(base + QStringLiteral("/images/other.png"), base + QStringLiteral("/Audio/inside.png")));
    }

    void resolves_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << "video/clip.avi" << "/video/clip.avi";
        QTest::newRow("exact folder preferred") << "images/other.png" << "/images/other.png";
        QTest::newRow("case differs") << "images/photo.png" << "/Images/Photo.PNG";
        QTest::newRow("backslashes") << "IMAGES\\PHOTO.png" << "/Images/Photo.PNG";
        QTest::newRow("czech letters") << "audio\\zvuk č.MP3" << "/Audio/Zvuk Č.mp3";
        QTest::newRow("dot steps inside") << "video/../video/./CLIP.avi" << "/video/clip.avi";
        QTest::newRow("missing") << "images/none.png" << "";
        QTest::newRow("climbs out") << "../secret.txt" << "";
        QTest::newRow("climbs out with backslash") << "images\\..\\..\\secret.txt" << "";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("drive letter") << "C:\\doc\\video\\clip.avi" << "";
        QTest::newRow("unc") << "\\\\server\\doc\\clip.avi" << "";
        QTest::newRow("link out") << "images/out.png" << "";
        QTest::newRow("link out, other case") << "Images/OUT.png" << "";
        QTest::newRow("through a folder link out") << "video/up/secret.txt" << "";
        QTest::newRow("dangling link") << "images/dangling.png" << "";
        QTest::newRow("link inside") << "audio/inside.png" << "/Audio/inside.png";
    }

    void resolves()
    {
        QFETCH(QString, stored);
        QFETCH(QString, found);
        QCOMPARE(zt::resolveStoredPath(base, stored), found.isEmpty() ? QString() : base + found);
    }
};

ZT_TEST_MAIN(TestPathCase)
#include "tst_pathcase.moc"
