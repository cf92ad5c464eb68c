// A user's file opened once: what stands at the name decides whether it opens
// (a link, a FIFO, a device, a socket or a folder does not, and nothing
// waits), and once open, whatever is put under the name afterwards (a link to
// a private file, a FIFO, a device, a folder, another file, nothing) is never
// read: every reader gives the bytes of the file that was opened, as far as
// the size it had then.

#include "platform/openeduserfile.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using zt::OpenedUserFile;

namespace {

bool openeduserfileWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray openeduserfileReadAll(QIODevice &device)
{
    if (!device.open(QIODevice::ReadOnly))
        return "<not open>";
    QByteArray all;
    while (!device.atEnd()) {
        const QByteArray part = device.read(5);
        if (part.isEmpty())
            return all + "<read error>";
        all += part;
    }
    device.close();
    return all;
}

} // namespace

class TestOpenedUserFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QLocalServer m_socket;
    const QByteArray m_photo = "the dropped photo's own bytes";
    const QByteArray m_secret = "-----BEGIN OPENSSH PRIVATE KEY-----";

    QString at(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(openeduserfileWrite(at(QStringLiteral("foto.png")), m_photo));
        QVERIFY(openeduserfileWrite(at(QStringLiteral("secret")), m_secret));
        QVERIFY(::mkfifo(QFile::encodeName(at(QStringLiteral("fifo.png"))).constData(), 0600) == 0);
        QVERIFY(m_socket.listen(at(QStringLiteral("socket.png"))));
        QVERIFY(QFile::link(at(QStringLiteral("secret")), at(QStringLiteral("link.png"))));
        QVERIFY(QFile::link(at(QStringLiteral("fifo.png")), at(QStringLiteral("to-fifo.png"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), at(QStringLiteral("to-zero.png"))));
        QVERIFY(QDir().mkpath(at(QStringLiteral("folder.png"))));
    }

    // What opens, and why the rest does not. Nothing here waits: a FIFO
    // nobody writes into is judged at once.
    void states_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("state");
        QTest::newRow("regular file") << QStringLiteral("foto.png") << int(OpenedUserFile::Opened);
        QTest::newRow("link to a private file") << QStringLiteral("link.png") << int(OpenedUserFile::Link);
        QTest::newRow("fifo") << QStringLiteral("fifo.png") << int(OpenedUserFile::NotRegular);
        QTest::newRow("link to a fifo") << QStringLiteral("to-fifo.png") << int(OpenedUserFile::Link);
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << int(OpenedUserFile::NotRegular);
        QTest::newRow("link to /dev/zero") << QStringLiteral("to-zero.png") << int(OpenedUserFile::Link);
        QTest::newRow("socket") << QStringLiteral("socket.png") << int(OpenedUserFile::NotRegular);
        QTest::newRow("folder") << QStringLiteral("folder.png") << int(OpenedUserFile::NotRegular);
        QTest::newRow("missing") << QStringLiteral("missing.png") << int(OpenedUserFile::NoFile);
        QTest::newRow("empty name") << QString() << int(OpenedUserFile::NoFile);
    }
    void states()
    {
        QFETCH(QString, name);
        QFETCH(int, state);
        const QString path = name.startsWith(QLatin1Char('/')) || name.isEmpty() ? name : at(name);
        const OpenedUserFile file = OpenedUserFile::open(path);
        QCOMPARE(int(file.state()), state);
        QCOMPARE(file.isOpen(), state == OpenedUserFile::Opened);
        QCOMPARE(file.path(), path.isEmpty() ? QString() : QDir::cleanPath(path));
        if (file.isOpen()) {
            QVERIFY(file.descriptor() >= 0);
            QCOMPARE(file.size(), qint64(m_photo.size()));
        } else {
            QCOMPARE(file.descriptor(), -1);
            QCOMPARE(file.size(), qint64(0));
            QVERIFY(!file.reader());
            bool ok = true;
            QVERIFY(file.readAll(1 << 20, &ok).isEmpty());
            QVERIFY(!ok);
        }
    }

    // The file is opened, then the name gets something else; every read
    // afterwards gives the opened file's bytes.
    void swappedNameIsNeverRead_data()
    {
        QTest::addColumn<QString>("swap");
        QTest::newRow("link to a private file") << QStringLiteral("link");
        QTest::newRow("fifo") << QStringLiteral("fifo");
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("another file") << QStringLiteral("other");
        QTest::newRow("nothing") << QStringLiteral("gone");
    }
    void swappedNameIsNeverRead()
    {
        QFETCH(QString, swap);
        const QString name = at(QStringLiteral("swap-%1.png").arg(swap));
        QVERIFY(openeduserfileWrite(name, m_photo));
        const OpenedUserFile file = OpenedUserFile::open(name);
        QVERIFY(file.isOpen());

        QVERIFY(QFile::remove(name));
        const QByteArray encoded = QFile::encodeName(name);
        if (swap == QLatin1String("link"))
            QVERIFY(QFile::link(at(QStringLiteral("secret")), name));
        else if (swap == QLatin1String("fifo"))
            QVERIFY(::mkfifo(encoded.constData(), 0600) == 0);
        else if (swap == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), name));
        else if (swap == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(name));
        else if (swap == QLatin1String("other"))
            QVERIFY(openeduserfileWrite(name, m_secret));

        // Two readers at once keep positions of their own.
        std::unique_ptr<QIODevice> first = file.reader();
        std::unique_ptr<QIODevice> second = file.reader();
        QVERIFY(first->open(QIODevice::ReadOnly));
        QCOMPARE(first->read(4), m_photo.left(4));
        QCOMPARE(openeduserfileReadAll(*second), m_photo);
        QCOMPARE(first->readAll(), m_photo.mid(4));
        QVERIFY(first->seek(10));
        QCOMPARE(first->read(3), m_photo.mid(10, 3));
        bool ok = false;
        QCOMPARE(file.readAll(1 << 20, &ok), m_photo);
        QVERIFY(ok);
        // The descriptor stays open as long as a reader lives.
        std::unique_ptr<QIODevice> kept;
        {
            const OpenedUserFile copy = file;
            kept = copy.reader();
        }
        QCOMPARE(openeduserfileReadAll(*kept), m_photo);
    }

    // The size is the one the file had when it was opened: bytes appended
    // later are not read, a file cut short is a read error, never an end
    // that a copy loop waits at; a limit below the size reads nothing.
    void sizeIsTheOpenedOne()
    {
        const QString name = at(QStringLiteral("grows.png"));
        QVERIFY(openeduserfileWrite(name, m_photo));
        const OpenedUserFile file = OpenedUserFile::open(name);
        QVERIFY(file.isOpen());
        {
            QFile more(name);
            QVERIFY(more.open(QIODevice::Append));
            more.write(m_secret);
        }
        std::unique_ptr<QIODevice> reader = file.reader();
        QCOMPARE(reader->size(), qint64(m_photo.size()));
        QCOMPARE(openeduserfileReadAll(*reader), m_photo);
        bool ok = true;
        QVERIFY(file.readAll(m_photo.size() - 1, &ok).isEmpty());
        QVERIFY(!ok);

        QVERIFY(::truncate(QFile::encodeName(name).constData(), 6) == 0);
        QCOMPARE(openeduserfileReadAll(*reader), m_photo.left(6) + "<read error>");
        QVERIFY(file.readAll(1 << 20, &ok).isEmpty());
        QVERIFY(!ok);
        // Nothing is ever written through a reader.
        QVERIFY(!reader->open(QIODevice::ReadWrite));
    }
};

QTEST_GUILESS_MAIN(TestOpenedUserFile)
#include "tst_openeduserfile.moc"
