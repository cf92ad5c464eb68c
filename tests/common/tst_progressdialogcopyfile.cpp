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
        QTest::newRow("same file") << "a.bin" << "a.bin" << "" << QStringList{"a.bin", "empty.bin"};
        QTest::newRow("empty source") << "empty.bin" << "copy.bin" << ""
                                      << QStringList{"a.bin", "copy.bin", "empty.bin"};
        QTest::newRow("missing source") << "none.bin" << "copy.bin" << "Soubor \"%1/none.bin\" neexistuje."
                                        << QStringList{"a.bin", "empty.bin"};
        QTest::newRow("target folder missing") << "a.bin" << "no/copy.bin"
                                               << "Nelze psát do souboru \"%1/no/copy.bin\"."
                                               << QStringList{"a.bin", "empty.bin"};
        QTest::newRow("source is a folder") << "." << "copy.bin" << "Nelze otevřít soubor \"%1/.\"."
                                            << QStringList{"a.bin", "empty.bin"};
        QTest::newRow("source is a FIFO") << "fifo.bin" << "copy.bin" << "Nelze otevřít soubor \"%1/fifo.bin\"."
                                          << QStringList{"a.bin", "empty.bin"};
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
