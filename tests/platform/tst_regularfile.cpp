// Which paths the media player and the media reader may open: regular files
// and links to them; never a FIFO, a device, a socket, a folder or a link to
// one of them (opening a FIFO blocks until a writer comes).

#include "platform/regularfile.h"

#include "common/pictures/mediainfo.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

#include <sys/stat.h>

class TestRegularFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QLocalServer m_socket;

    QString at(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile file(at(QStringLiteral("film.mp4")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not really a film");
        file.close();
        QVERIFY(::mkfifo(QFile::encodeName(at(QStringLiteral("fifo.mp4"))).constData(), 0600) == 0);
        QVERIFY(m_socket.listen(at(QStringLiteral("socket.mp4"))));
        QVERIFY(QFile::link(at(QStringLiteral("film.mp4")), at(QStringLiteral("to-film.mp4"))));
        QVERIFY(QFile::link(at(QStringLiteral("fifo.mp4")), at(QStringLiteral("to-fifo.mp4"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), at(QStringLiteral("to-zero.mp4"))));
        QVERIFY(QDir().mkpath(at(QStringLiteral("folder.mp4"))));
    }

    void paths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("regular");
        QTest::newRow("regular file") << QStringLiteral("film.mp4") << true;
        QTest::newRow("link to a regular file") << QStringLiteral("to-film.mp4") << true;
        QTest::newRow("fifo") << QStringLiteral("fifo.mp4") << false;
        QTest::newRow("link to a fifo") << QStringLiteral("to-fifo.mp4") << false;
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << false;
        QTest::newRow("link to /dev/zero") << QStringLiteral("to-zero.mp4") << false;
        QTest::newRow("socket") << QStringLiteral("socket.mp4") << false;
        QTest::newRow("folder") << QStringLiteral("folder.mp4") << false;
        QTest::newRow("missing") << QStringLiteral("missing.mp4") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void paths()
    {
        QFETCH(QString, name);
        QFETCH(bool, regular);
        const QString path = name.startsWith(QLatin1Char('/')) || name.isEmpty() ? name : at(name);
        QCOMPARE(zt::isRegularFile(path), regular);
    }

    // The duration reader gives up on a FIFO at once instead of waiting in
    // open() for a writer that never comes.
    void durationOfFifo()
    {
        std::atomic<int> result{-2};
        const QString fifo = at(QStringLiteral("fifo.mp4"));
        QThread *reader = QThread::create([&result, fifo] { result = zt::mediaDurationMs(fifo); });
        reader->start();
        const bool ended = reader->wait(10000);
        if (!ended) {
            // Let the blocked open() return so the thread can end.
            QFile writer(fifo);
            writer.open(QIODevice::WriteOnly);
            reader->wait();
        }
        delete reader;
        QVERIFY2(ended, "reading the FIFO's duration blocked");
        QCOMPARE(int(result), -1);
    }
};

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
