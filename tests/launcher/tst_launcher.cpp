/*
 * Runs the built launcher in a fresh folder and checks what it starts, with which arguments and
 * from where. The fresh folder is also the working folder, which is where the launcher looks for
 * zt3/zt3. Where a program is expected to run, writeRecorder() first puts a shell script there,
 * which leaves its arguments and its folder in files; these are read only after the process has
 * ended. The failing cases look at the exit status and, with a decoy in place, at the absence of
 * that output.
 */
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using zt::test::TestEnv;

// The launcher is run as the real executable against a fake program folder whose
// "zt3" records the arguments it received, one per line, NUL-separated.
class TestLauncher : public QObject {
    Q_OBJECT

    static QString launcherExe()
    {
        return QString::fromLocal8Bit(qgetenv("ZT_STAGE_DIR")) + QStringLiteral("/launcher");
    }

    static void writeRecorder(const QString &programDir, const QString &outFile)
    {
        QDir().mkpath(programDir);
        QFile f(programDir + QStringLiteral("/zt3"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Quoting "$@" keeps blanks and empty arguments whole. The redirection creates the file
        // even with no arguments, and 7 cannot be mistaken for the launcher's own failure, 255.
        f.write("#!/bin/sh\n"
                "pwd > '" + outFile.toLocal8Bit() + ".cwd'\n"
                "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + outFile.toLocal8Bit() + "'\n"
                "exit 7\n");
        // The script must be written out and closed before it is started; Linux refuses to execute
        // a file that is open for writing.
        f.close();
        QVERIFY(QFile::setPermissions(f.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner));
    }

private slots:
    void passesArgumentsUnchanged_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("none") << QStringList();
        QTest::newRow("blanks") << QStringList{QStringLiteral("a b  c"), QStringLiteral("-d")};
        QTest::newRow("empty") << QStringList{QString(), QStringLiteral("x")};
        QTest::newRow("quote and backslash")
            << QStringList{QStringLiteral("say \"hi\""), QStringLiteral("end\\"), QStringLiteral("\"")};
        QTest::newRow("czech") << QStringList{QStringLiteral("-d"), QStringLiteral("Učebnice čeština.zt")};
    }

    void passesArgumentsUnchanged()
    {
        QFETCH(QStringList, args);
        QString root = TestEnv::freshDir(QStringLiteral("launch"));
        QString out = root + QStringLiteral("/args.out");
        writeRecorder(root + QStringLiteral("/zt3"), out);

        QProcess p;
        p.setWorkingDirectory(root);
        p.start(launcherExe(), args);
        QVERIFY(p.waitForFinished(10000));
        // The launcher was replaced by zt3, so the exit code is zt3's own.
        QCOMPARE(p.exitCode(), 7);

        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray raw = f.readAll();
        QStringList got;
        if (!raw.isEmpty()) {
            // The last NUL ends an argument and does not part two: for an empty one and x the file
            // holds NUL, x, NUL, and without the chop split() would add a third, empty argument.
            // No arguments means an empty file, from which split() would still make one entry.
            raw.chop(1);
            for (const QByteArray &part : raw.split('\0'))
                got << QString::fromLocal8Bit(part);
        }
        QCOMPARE(got, args);

        QFile cwd(out + QStringLiteral(".cwd"));
        QVERIFY(cwd.open(QIODevice::ReadOnly));
        // Links are resolved on both sides, since pwd may spell the same folder differently.
        QCOMPARE(QDir(QString::fromLocal8Bit(cwd.readAll().trimmed())).canonicalPath(),
                 QDir(root + QStringLiteral("/zt3")).canonicalPath());
    }

    void withoutProgramFolderStartsNothing()
    {
        QString root = TestEnv::freshDir(QStringLiteral("nofolder"));
        QString out = root + QStringLiteral("/args.out");
        // A zt3 next to the launcher's working folder is not used: only zt3/zt3 counts.
        writeRecorder(root + QStringLiteral("/other"), out);
        QFile::copy(root + QStringLiteral("/other/zt3"), root + QStringLiteral("/zt3.exe"));

        QProcess p;
        p.setWorkingDirectory(root);
        p.start(launcherExe(), {QStringLiteral("x")});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 255); // -1 as a process exit status
        // The recorder creates this file as soon as it runs, so its absence shows that the decoy
        // was not started.
        QVERIFY(!QFile::exists(out));
    }

    void missingProgramInFolderFails()
    {
        QString root = TestEnv::freshDir(QStringLiteral("noprogram"));
        QDir().mkpath(root + QStringLiteral("/zt3"));
        QProcess p;
        p.setWorkingDirectory(root);
        p.start(launcherExe(), QStringList());
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 255);
    }
};

ZT_TEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
