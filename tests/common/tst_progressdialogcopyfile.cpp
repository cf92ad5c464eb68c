#include "support/testenv.h"

#include "common/files/progressdialogcopyfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>

#include <sys/stat.h>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

class TestProgressDialogCopyFile : public QObject {
    Q_OBJECT

    static QByteArray pattern(int size)
    {
        QByteArray b(size, '\0');
        for (int i = 0; i < size; ++i)
            b[i] = char((i * 31 + i / 1021) & 0xFF);
        return b;
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void nothingToShow_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("same file") << "a.bin" << "a.bin" << "" << QStringList{"a.bin", "empty.bin", "link.bin"};
        QTest::newRow("empty source") << "empty.bin" << "copy.bin" << ""
                                      << QStringList{"a.bin", "copy.bin", "empty.bin", "link.bin"};
        QTest::newRow("missing source") << "none.bin" << "copy.bin" << "Soubor \"%1/none.bin\" neexistuje."
                                        << QStringList{"a.bin", "empty.bin", "link.bin"};
        QTest::newRow("target folder missing") << "a.bin" << "no/copy.bin"
                                               << "Nelze psát do souboru \"%1/no/copy.bin\"."
                                               << QStringList{"a.bin", "empty.bin", "link.bin"};
        QTest::newRow("source is a folder")
            << "." << "copy.bin" << "\"%1\" není obyčejný soubor (je to roura, zařízení nebo složka)."
            << QStringList{"a.bin", "empty.bin", "link.bin"};
        QTest::newRow("source is a FIFO")
            << "fifo.bin" << "copy.bin" << "\"%1/fifo.bin\" není obyčejný soubor (je to roura, zařízení nebo složka)."
            << QStringList{"a.bin", "empty.bin", "link.bin"};
        QTest::newRow("source is a link")
            << "link.bin" << "copy.bin"
            << "\"%1/link.bin\" je odkaz na jiný soubor. Vložit lze jen soubor sám, ne odkaz na něj."
            << QStringList{"a.bin", "empty.bin", "link.bin"};
    }

    void nothingToShow()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, error);
        QFETCH(QStringList, files);
        const QString dir = TestEnv::freshDir(QStringLiteral("copy-none"));
        write(dir + QStringLiteral("/a.bin"), "abc");
        write(dir + QStringLiteral("/empty.bin"), QByteArray());
        // Nobody writes into it: opening it would wait for ever.
        QVERIFY(::mkfifo(QFile::encodeName(dir + QStringLiteral("/fifo.bin")).constData(), 0600) == 0);
        QVERIFY(QFile::link(dir + QStringLiteral("/a.bin"), dir + QStringLiteral("/link.bin")));
        ModalAnswerer answerer([](QWidget *) {}, 200);
        {
            zt::ProgressDialogCopyFile d(dir + QLatin1Char('/') + source, dir + QLatin1Char('/') + target);
            QCOMPARE(d.runModal(), error.isEmpty() ? QString() : error.arg(dir));
            QVERIFY(!d.isVisible());
        }
        QCOMPARE(answerer.titles(), QStringList());
        QCOMPARE(QDir(dir).entryList(QDir::Files), files);
        QCOMPARE(read(dir + QStringLiteral("/a.bin")), QByteArray("abc"));
        if (files.contains(QStringLiteral("copy.bin")))
            QCOMPARE(read(dir + QStringLiteral("/copy.bin")), QByteArray());
    }

    void copiesInChunks()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("copy-chunks"));
        const QByteArray data = pattern(600000);
        write(dir + QStringLiteral("/src.bin"), data);
        write(dir + QStringLiteral("/dst.bin"), "older and longer content that must go");
        ModalAnswerer guard([](QWidget *) {}, 10000);
        zt::ProgressDialogCopyFile d(dir + QStringLiteral("/src.bin"), dir + QStringLiteral("/dst.bin"));
        QList<int> values;
        QProgressBar *bar = d.findChild<QProgressBar *>();
        QVERIFY(bar);
        connect(bar, &QProgressBar::valueChanged, this, [&values](int v) { values << v; });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(d.runModal(), QString());
        QVERIFY(clock.elapsed() >= 100);
        QCOMPARE(guard.titles(), QStringList{QStringLiteral("Kopírování souboru")});
        QCOMPARE(d.labelText(), QStringLiteral("src.bin"));
        QCOMPARE(read(dir + QStringLiteral("/dst.bin")), data);
        // Two full chunks show their share; the last one finishes the copy.
        const double scale = 2147483647.0 / 600000.0;
        QCOMPARE(values, (QList<int>{qRound(262144 * scale), qRound(524288 * scale)}));
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("dst.bin"), QStringLiteral("src.bin")}));
    }

    // The source opened before the copy: while the dialog stands, the name
    // becomes a link to a private file, a FIFO, a link to /dev/zero or a
    // folder; the copy is the opened file's bytes, whole, and the window goes
    // on answering.
    void copiesTheOpenedFileWhateverTheNameBecomes_data()
    {
        QTest::addColumn<QString>("swap");
        QTest::newRow("link to a private file") << QStringLiteral("link");
        QTest::newRow("fifo") << QStringLiteral("fifo");
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    void copiesTheOpenedFileWhateverTheNameBecomes()
    {
        QFETCH(QString, swap);
        const QString dir = TestEnv::freshDir(QStringLiteral("copy-swap"));
        const QString source = dir + QStringLiteral("/zvuk.wav");
        const QString secret = dir + QStringLiteral("/id_rsa");
        const QByteArray sound = pattern(600000);
        write(source, sound);
        write(secret, "-----BEGIN OPENSSH PRIVATE KEY-----");
        const zt::OpenedUserFile opened = zt::OpenedUserFile::open(source);
        QVERIFY(opened.isOpen());
        bool swapped = false;
        ModalAnswerer atTheDialog([&](QWidget *) {
            // The dialog shows before its first chunk is read.
            QFile::remove(source);
            const QByteArray name = QFile::encodeName(source);
            if (swap == QLatin1String("link"))
                swapped = QFile::link(secret, source);
            else if (swap == QLatin1String("fifo"))
                swapped = ::mkfifo(name.constData(), 0600) == 0;
            else if (swap == QLatin1String("zero"))
                swapped = QFile::link(QStringLiteral("/dev/zero"), source);
            else
                swapped = QDir().mkdir(source);
        });
        zt::ProgressDialogCopyFile d(opened, dir + QStringLiteral("/copy.wav"));
        QCOMPARE(d.runModal(), QString());
        QVERIFY(swapped);
        QCOMPARE(d.labelText(), QStringLiteral("zvuk.wav"));
        QCOMPARE(read(dir + QStringLiteral("/copy.wav")), sound);
    }

    void cancelKeepsTheOldTarget()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("copy-cancel"));
        write(dir + QStringLiteral("/src.bin"), pattern(4 << 20));
        write(dir + QStringLiteral("/old.bin"), "teacher's file");
        ModalAnswerer answerer([](QWidget *w) { qobject_cast<QProgressDialog *>(w)->cancel(); });
        {
            zt::ProgressDialogCopyFile d(dir + QStringLiteral("/src.bin"), dir + QStringLiteral("/old.bin"));
            QCOMPARE(d.runModal(), QStringLiteral("-"));
            QCOMPARE(answerer.answered(), 1);
            QTest::qWait(200);
        }
        QCOMPARE(read(dir + QStringLiteral("/old.bin")), QByteArray("teacher's file"));

        // Cancelled into a new name: nothing is left behind.
        ModalAnswerer again([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        {
            zt::ProgressDialogCopyFile d(dir + QStringLiteral("/src.bin"), dir + QStringLiteral("/new.bin"));
            QCOMPARE(d.runModal(), QStringLiteral("-"));
        }
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("old.bin"), QStringLiteral("src.bin")}));
    }
};

ZT_TEST_MAIN(TestProgressDialogCopyFile)
#include "tst_progressdialogcopyfile.moc"
