/*
 * Writes desktop entries into test folders with ShellLink and checks them from several sides:
 * through load and the getters, as raw lines of the file, through parseExec, and by starting the
 * program that the Exec line names. Table rows feed the round trip and the parser, while the other
 * tests build their own entries. Each test that writes files uses a folder name of its own, so the
 * tests share no state and can run in any order. The ownership checks in the last test run only as
 * root.
 */
#include "support/testenv.h"

#include "platform/shelllink.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

using zt::ShellLink;
using zt::test::TestEnv;

// Desktop shortcuts as desktop entries: what is written must come back the same,
// and no text of a path may turn into another argument, a field code or a command.
class TestShellLink : public QObject {
    Q_OBJECT

private slots:
    // Each row is the bare path, and the test adds the outer quotes itself. A row therefore holds
    // exactly the text that must survive both the quoting of Exec and the escaping of the file's
    // values.
    void execQuotingRoundTrip_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("plain") << QStringLiteral("/data/documents/T/T.zt");
        QTest::newRow("blanks") << QStringLiteral("/data/my titles/T 1/T 1.zt");
        QTest::newRow("quote") << QStringLiteral("/d/a\" \"--evil/T.zt");
        QTest::newRow("shell") << QStringLiteral("/d/$(rm -rf ~)`id`;x&&y|z>w/T.zt");
        QTest::newRow("backslash") << QStringLiteral("/d/a\\b\\\\c/T.zt");
        QTest::newRow("percent") << QStringLiteral("/d/100%f %u %%/T.zt");
        QTest::newRow("newline") << QStringLiteral("/d/a\nExec=/bin/sh/T.zt");
        QTest::newRow("czech") << QStringLiteral("/d/Učebnice – čeština/Č.zt");
        QTest::newRow("leading blank") << QStringLiteral(" /x/T.zt");
    }
    void execQuotingRoundTrip()
    {
        QFETCH(QString, argument);
        const QString dir = TestEnv::freshDir(QStringLiteral("roundtrip"));
        const QString file = dir + QStringLiteral("/T.desktop");
        ShellLink out;
        QVERIFY(out.setPath(QStringLiteral("/opt/q p/zt")));
        // The quotes inside the path are passed on unescaped. The "quote" row gives "/d/a"
        // "--evil/T.zt" here, which reads like two quoted arguments, yet the same string must come
        // back from arguments() below.
        QVERIFY(out.setArguments(QLatin1Char('"') + argument + QLatin1Char('"')));
        out.setWorkingDirectory(QStringLiteral("/opt/q p"));
        // The line break in the description must be escaped in the file as well, since a raw one
        // would end the value after x.
        out.setDescription(QStringLiteral("ZT titul x\ny"));
        out.setIconLocation(QStringLiteral("/d/index.ico"), 0);
        out.setName(QStringLiteral("T"));
        QVERIFY(out.save(file));

        // One Exec line, one Type line: a newline in a path cannot add a key.
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = raw.readAll().split('\n');
        int execLines = 0;
        for (const QByteArray &line : lines)
            execLines += line.startsWith("Exec=") ? 1 : 0;
        // In the "newline" row an unescaped path would put Exec=/bin/sh/T.zt" at the start of a
        // line of its own and make this count 2.
        QCOMPARE(execLines, 1);

        ShellLink in;
        QVERIFY(in.load(file));
        QString path, args, wd, description, icon;
        // Starts at a value the entry does not hold, so the 0 expected below can only come from
        // iconLocation.
        int index = -1;
        QVERIFY(in.path(path));
        QVERIFY(in.arguments(args));
        QVERIFY(in.workingDirectory(wd));
        QVERIFY(in.description(description));
        QVERIFY(in.iconLocation(icon, index));
        QCOMPARE(path, QStringLiteral("/opt/q p/zt"));
        QCOMPARE(args, QLatin1Char('"') + argument + QLatin1Char('"'));
        QCOMPARE(wd, QStringLiteral("/opt/q p"));
        QCOMPARE(description, QStringLiteral("ZT titul x\ny"));
        QCOMPARE(icon, QStringLiteral("/d/index.ico"));
        QCOMPARE(index, 0);
    }

    // Started the way a desktop starts an entry (Path as the working folder, Exec
    // as a program with its arguments, no shell), the script gets exactly one
    // argument: the path.
    void startedLikeADesktopGetsOneArgument()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("start"));
        const QString script = dir + QStringLiteral("/zt");
        {
            QFile f(script);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The script writes the argument count, a newline and then the first argument without
            // a newline after it. args.txt is a relative name, so it lands in dir only if the
            // working folder was stored and applied.
            f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" > args.txt\nprintf '%s' \"$1\" >> args.txt\n");
        }
        // The file was closed by the end of the block above. Linux refuses to execute a file that
        // is still open for writing.
        QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner));
        const QString argument = QStringLiteral("/d/a\" $(touch pwned) `touch pwned2` %f; touch pwned3/T.zt");
        ShellLink out;
        out.setPath(script);
        out.setWorkingDirectory(dir);
        out.setArguments(QLatin1Char('"') + argument + QLatin1Char('"'));
        QVERIFY(out.save(dir + QStringLiteral("/x.desktop")));

        ShellLink in;
        QVERIFY(in.load(dir + QStringLiteral("/x.desktop")));
        QFile raw(dir + QStringLiteral("/x.desktop"));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QString exec;
        // Exec is taken from the raw file because the test needs the line as a desktop would read
        // it. mid(5) cuts off "Exec=", and halving the doubled backslashes undoes the escaping of
        // the file's values. The backslashes that remain belong to the quoting, which parseExec
        // resolves.
        for (const QByteArray &line : raw.readAll().split('\n'))
            if (line.startsWith("Exec="))
                exec = QString::fromUtf8(line.mid(5)).replace(QLatin1String("\\\\"), QLatin1String("\\"));
        QStringList argv;
        QVERIFY(ShellLink::parseExec(exec, argv));
        QString wd;
        in.workingDirectory(wd);
        QProcess p;
        p.setWorkingDirectory(wd);
        // takeFirst removes the program from the list before start runs. The second parameter is a
        // reference to the same list, so it holds only the arguments.
        p.start(argv.takeFirst(), argv);
        QVERIFY(p.waitForFinished(10000));
        QFile result(dir + QStringLiteral("/args.txt"));
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(result.readAll()), QStringLiteral("1\n") + argument);
        // The touch commands use relative names, so a shell that ran one of them would leave its
        // file in dir, the working folder.
        QVERIFY(!QFile::exists(dir + QStringLiteral("/pwned")));
        QVERIFY(!QFile::exists(dir + QStringLiteral("/pwned2")));
        QVERIFY(!QFile::exists(dir + QStringLiteral("/pwned3")));
    }

    void parseExecRejectsBrokenQuoting_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("argv");
        QTest::newRow("two args") << QStringLiteral("\"/a b/zt\" \"x\"") << true
                                  << QStringList{QStringLiteral("/a b/zt"), QStringLiteral("x")};
        // Two blanks in a row separate once and do not produce an empty argument between them.
        QTest::newRow("unquoted") << QStringLiteral("zt  -d") << true << QStringList{QStringLiteral("zt"), QStringLiteral("-d")};
        // The field code disappears completely, so one argument is left and not an empty second
        // one.
        QTest::newRow("field code dropped") << QStringLiteral("zt %f") << true << QStringList{QStringLiteral("zt")};
        QTest::newRow("percent") << QStringLiteral("\"a%%b\"") << true << QStringList{QStringLiteral("a%b")};
        QTest::newRow("open quote") << QStringLiteral("\"zt") << false << QStringList();
        QTest::newRow("escaped quote") << QStringLiteral("\"a\\\"b\"") << true << QStringList{QStringLiteral("a\"b")};
    }
    void parseExecRejectsBrokenQuoting()
    {
        QFETCH(QString, exec);
        QFETCH(bool, ok);
        QFETCH(QStringList, argv);
        QStringList out;
        QCOMPARE(ShellLink::parseExec(exec, out), ok);
        // The list is compared only after success; what a rejected line leaves in it is not laid
        // down here.
        if (ok)
            QCOMPARE(out, argv);
    }

    void loadRefusesOtherEntries()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("other"));
        const QString file = dir + QStringLiteral("/l.desktop");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The entry has an Exec line, so the refusal has to come from Type=Link and not from a
        // missing command.
        f.write("[Desktop Entry]\nType=Link\nURL=http://x\nExec=zt\n");
        f.close();
        ShellLink link;
        QVERIFY(!link.load(file));
        QVERIFY(!link.load(dir + QStringLiteral("/missing.desktop")));
    }

    // A new shortcut may be run; a rewritten one keeps the owner, group and mode.
    void saveModes()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("modes"));
        const QString file = dir + QStringLiteral("/m.desktop");
        ShellLink link;
        link.setPath(QStringLiteral("/x/zt"));
        QVERIFY(link.save(file));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        QVERIFY(st.st_mode & S_IXUSR);

        // 0640 lacks the execute bit that a new shortcut gets, so a second save that applied the
        // mode of a new file would fail the comparison below.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        // Only root may give a file to another user, so other accounts check the mode alone.
        if (::geteuid() == 0)
            QCOMPARE(::chown(QFile::encodeName(file).constData(), 12345, 23456), 0);
        link.setArguments(QStringLiteral("\"/y/T.zt\""));
        QVERIFY(link.save(file));
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        // The mask drops the file type bits, which st_mode also carries.
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        if (::geteuid() == 0) {
            QCOMPARE(st.st_uid, uid_t(12345));
            QCOMPARE(st.st_gid, gid_t(23456));
        }
    }
};

ZT_TEST_MAIN(TestShellLink)
#include "tst_shelllink.moc"
