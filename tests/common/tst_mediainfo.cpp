// Durations of media files from MediaInfo: whole milliseconds, -1 for files
// without one, for unreadable files and without the library.

#include "support/testenv.h"

#include "common/pictures/mediainfo.h"

#include <QFile>

using zt::test::TestEnv;

class TestMediaInfo : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after each test function and data row, so a replaced library name does not
    // outlast a test that failed halfway.
    void cleanup() { zt::setMediaInfoLibraryForTest(QString()); }

    void duration_data()
    {
        QTest::addColumn<QString>("source"); // fixture, or "" for none
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // written when there is no fixture
        QTest::addColumn<int>("expected");
        // The fixtures last one second: 10 video frames at 10 per second, 8000
        // samples at 8 kHz.
        QTest::newRow("video") << "clip.avi" << "clip.avi" << QByteArray() << 1000;
        QTest::newRow("sound") << "tone.wav" << "tone.wav" << QByteArray() << 1000;
        // This row and the next copy the same sound under other names: neither a non-ASCII path
        // nor a missing suffix may change the result.
        QTest::newRow("Czech name") << "tone.wav" << "žluťoučký kůň.wav" << QByteArray() << 1000;
        QTest::newRow("no suffix") << "tone.wav" << "zvuk" << QByteArray() << 1000;
        QTest::newRow("text file") << "" << "pozn.txt" << QByteArray("Nejde o zvuk.\n") << -1;
        // Neither the suffix of a sound file nor a beginning that looks like a tag is enough for a
        // duration.
        QTest::newRow("text named as sound") << "" << "falesny.mp3" << QByteArray("ID3 but not really") << -1;
        QTest::newRow("empty file") << "" << "prazdny.wav" << QByteArray() << -1;
        QTest::newRow("missing file") << "" << "" << QByteArray() << -1;
    }

    void duration()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, expected);
        const QString dir = TestEnv::freshDir(QStringLiteral("duration"));
        // Stands when the row gives no name. Nothing is created there, so a missing file is asked
        // about.
        QString path = dir + QStringLiteral("/chybi.wav");
        if (!name.isEmpty()) {
            path = dir + QLatin1Char('/') + name;
            if (!source.isEmpty()) {
                QVERIFY(QFile::copy(TestEnv::dataDir() + QStringLiteral("/media/") + source, path));
            } else {
                // Opening for writing creates the file even when there are no bytes to write,
                // which gives the empty-file row its file.
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            }
        }
        QCOMPARE(zt::mediaDurationMs(path), expected);
    }

    void withoutTheLibraryNothingIsKnown()
    {
        const QString path = TestEnv::dataDir() + QStringLiteral("/media/tone.wav");
        // The same file gives -1 and then 1000, so the -1 comes from the library name, and a
        // failed load must not be remembered once the name changes.
        zt::setMediaInfoLibraryForTest(QStringLiteral("zt-no-such-mediainfo"));
        QCOMPARE(zt::mediaDurationMs(path), -1);
        zt::setMediaInfoLibraryForTest(QString());
        QCOMPARE(zt::mediaDurationMs(path), 1000);
    }
};

ZT_TEST_MAIN(TestMediaInfo)
#include "tst_mediainfo.moc"
