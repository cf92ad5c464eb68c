// The update helper run_update, run as the real program on packages that the
// test zips from a small fixture tree, into a fixture installation in a
// temporary folder (the tests run as root, as the helper does).

#include "common/update/helpercall.h"
#include "common/update/installeridentity.h"
#include "common/update/runlock.h"
#include "update/helperhandover.h"
#include "update/installerrunning.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <zip.h>

namespace {

// One entry of a test package. A name ending in "/" is a folder, and for a symbolic link the data
// is the path it points to.
struct PackageEntry {
    QByteArray name;
    QByteArray data;
    bool symlink = false;
    unsigned long unixMode = 0; // carried in the archive, never applied
};

// A file of the built program under test, in the folder named by ZT_STAGE_DIR; here the launcher
// and run_update are taken from it.
QString stageFile(const char *name)
{
    return QFile::decodeName(qgetenv("ZT_STAGE_DIR")) + QLatin1Char('/') + QLatin1String(name);
}

// The program that tests copy into the program folder as "tool" to have something running from the
// tree. It goes on until the file named in ZT_FIXTURE_HELPER_RELEASE appears, see release().
QString fixtureProgram()
{
    return QFile::decodeName(qgetenv("ZT_UPDATE_FIXTURE_DIR")) + QStringLiteral("/updatehelperfixture");
}

// Writes the entries in their order, with names and data taken as given, so that packages with
// forbidden names or links can be made too. Returns false when any step failed.
bool writeZip(const QString &path, const QList<PackageEntry> &entries)
{
    zipFile z = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    bool ok = true;
    for (const PackageEntry &e : entries) {
        zip_fileinfo zi{};
        zi.tmz_date.tm_year = 2024;
        zi.tmz_date.tm_mday = 1;
        unsigned long madeBy = 0;
        if (e.symlink) {
            // Unix modes are stored in the upper 16 bits of the external attributes. 0120777 is a
            // symbolic link with all permissions.
            zi.external_fa = 0120777ul << 16;
            // The upper byte 3 says the entry was made on Unix, without which a reader need not
            // take the attributes as a Unix mode; the lower byte 20 stands for version 2.0 of the
            // format.
            madeBy = (3ul << 8) | 20;
        } else if (e.unixMode) {
            zi.external_fa = e.unixMode << 16;
            madeBy = (3ul << 8) | 20;
        }
        // After the first failure ok stays false and the later entries are skipped. An empty entry
        // is opened and closed without a write.
        ok = ok
             && zipOpenNewFileInZip4(z, e.name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0,
                                     -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0)
                    == ZIP_OK
             && (e.data.isEmpty() || zipWriteInFileInZip(z, e.data.constData(), unsigned(e.data.size())) == ZIP_OK)
             && zipCloseFileInZip(z) == ZIP_OK;
    }
    // The archive is closed first, whatever ok says, because closing writes the directory of the
    // archive and releases the handle.
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

// The marker keeps a missing file apart from an empty one, so a comparison fails with a readable
// value. md5Of hashes the marker in the same way.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed check in here marks the test as failed but returns from this helper only; the calling
// test goes on. The mode is set by chmod because the one given at creation depends on the umask.
void writeFile(const QString &path, const QByteArray &data, int mode = 0644)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
    f.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

QByteArray md5Of(const QString &path)
{
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Md5).toHex();
}

// Every entry below the folder: relative path -> kind, owner, mode and content.
QMap<QString, QString> snapshot(const QString &folder)
{
    // A regular file becomes for example "100644 0 0 <md5>", the mode in octal with its type bits.
    // Hidden entries are included, so a leftover ".zt3-update-" folder shows as a difference.
    // Times are not recorded.
    QMap<QString, QString> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st;
        ::lstat(QFile::encodeName(path).constData(), &st);
        QString value = QStringLiteral("%1 %2 %3").arg(st.st_mode, 0, 8).arg(st.st_uid).arg(st.st_gid);
        if (S_ISREG(st.st_mode))
            value += QLatin1Char(' ') + QString::fromLatin1(md5Of(path));
        out.insert(path.mid(folder.size() + 1), value);
    }
    return out;
}

// Keeps the set-user-ID, set-group-ID and sticky bits beside the permissions, so a set-user-ID bit
// taken over from a package would show. -1 means the path does not exist; a link is not followed.
int modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The main program is a script that prints its version, so launch() can tell which one the
// launcher really started.
const QByteArray kOldZt3 = "#!/bin/sh\necho old\n";
const QByteArray kNewZt3 = "#!/bin/sh\necho new\n";

} // namespace

// Every test gets a fresh installation from init(), runs the real helper on it as a separate
// process, and judges by the exit status, the files left behind and the debug log.
class TestRunUpdate : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    QString m_inst;
    // Lies beside the installation, not in it, so what the helper logs does not change a snapshot
    // of m_inst.
    QString m_log;
    QString m_release;
    QMap<QString, QString> m_beforeStart; // the tree as the last hand-over found it

    // The program folder, not the executable, which is zt3 inside it.
    QString program() const { return m_inst + QStringLiteral("/zt3"); }

    // The program files of the new version as a package.
    QList<PackageEntry> newVersion() const
    {
        // The order matters: refusals() removes entry 1 to drop the main program, and other tests
        // change the data of entry 2, lib.txt. The mode 0104777 on that one has the set-user-ID
        // bit, which must not reach the installed file.
        return {{"zt3/", {}},
                {"zt3/zt3", kNewZt3},
                {"zt3/lib.txt", "new lib", false, 0104777},
                {"zt3/sub/data.bin", "data"},
                // The new launcher does what the real one does (which the
                // installation before the update has).
                {"launcher", "#!/bin/sh\ncd zt3 && exec ./zt3 \"$@\"\n"},
                {"zt", "#!/bin/sh\necho new zt\n"},
                {"help/index.html", "<p>new</p>"}};
    }

    // Replaces any package already at the path and returns a null string when writing failed.
    QString makePackage(const QString &path, const QList<PackageEntry> &entries)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        if (!writeZip(path, entries))
            return QString();
        return path;
    }

    // The hand-over form: the package is update_zt of the program folder, and
    // the helper runs from its helper folder there.
    QProcess *startHandOver(const QString &package, const QStringList &override = {},
                            const QString &helperFolder = QString())
    {
        qint64 time = 0;
        qint64 size = 0;
        // QFile::copy does not overwrite, and a package written straight to this place needs no
        // copy.
        if (package != program() + QStringLiteral("/update_zt"))
            QFile::copy(package, program() + QStringLiteral("/update_zt"));
        zt::readInstallerIdentity(program() + QStringLiteral("/update_zt"), time, size);
        QStringList args = zt::helperHandOverArguments(time, size, md5Of(program() + QStringLiteral("/update_zt")));
        // A null string in override keeps the correct argument. {QString(), "5"} leaves the token
        // at index 0 and replaces the time at index 1; the size is at index 2.
        for (int i = 0; i < override.size(); ++i) {
            if (!override.at(i).isNull())
                args[i] = override.at(i);
        }
        // The program names the folder by the parameters it passes.
        const QString folder = program() + QLatin1Char('/')
            + (helperFolder.isEmpty() ? zt::helperFolderName(args.at(1).toLongLong(), args.at(2).toLongLong())
                                      : helperFolder);
        // The folder name comes from the arguments after the override, so a wrong time or size
        // still agrees with the folder, and the refusal has to come from comparing with the
        // package itself.
        QDir().mkpath(folder);
        QFile::copy(stageFile("run_update"), folder + QStringLiteral("/run_update"));
        // Taken after the package and the helper are in place and before the start, so that
        // whatever differs later is the helper's doing.
        m_beforeStart = snapshot(m_inst);
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(folder + QStringLiteral("/run_update"), args);
        return p;
    }

    // Size and MD5 are given separately from the package so that a test can pass wrong ones. The
    // helper runs from the installation folder here, not from a helper folder.
    QProcess *startInstaller(const QString &package, qint64 size, const QByteArray &md5)
    {
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(m_inst + QStringLiteral("/run_update"),
                 zt::helperInstallerArguments(package, size, md5, program()));
        return p;
    }

    // Waits up to a minute and deletes the process. The exit status of a normal end is 0 or more;
    // a crash gives -Crashed - 1 = -2, and -100 means that it did not end in time or never ran.
    static int finish(QProcess *p)
    {
        if (!p->waitForFinished(60000))
            return -100;
        const int code = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -p->error() - 1;
        delete p;
        return code;
    }

    int runInstaller(const QString &package)
    {
        return finish(startInstaller(package, QFileInfo(package).size(), md5Of(package)));
    }

    QString log() const { return QString::fromUtf8(readFile(m_log)); }

    // What the launcher of the installation starts.
    QByteArray launch() const
    {
        QProcess p;
        // The launcher changes to "zt3" by a relative path, so it has to start in the installation
        // folder.
        p.setWorkingDirectory(m_inst);
        p.start(m_inst + QStringLiteral("/launcher"), QStringList());
        if (!p.waitForFinished(10000) || p.exitCode() != 0)
            return "<failed>";
        return p.readAllStandardOutput();
    }

    void checkNewInstalled()
    {
        QCOMPARE(readFile(program() + QStringLiteral("/zt3")), kNewZt3);
        QCOMPARE(readFile(program() + QStringLiteral("/lib.txt")), QByteArray("new lib"));
        QCOMPARE(readFile(m_inst + QStringLiteral("/zt")), QByteArray("#!/bin/sh\necho new zt\n"));
        QCOMPARE(readFile(m_inst + QStringLiteral("/help/index.html")), QByteArray("<p>new</p>"));
        QCOMPARE(launch(), QByteArray("new\n"));
    }

    QStringList earlierRuns() const
    {
        // The names begin with a dot, so without QDir::Hidden the list would always be empty.
        return QDir(m_inst).entryList({QStringLiteral(".zt3-update-*")}, QDir::Dirs | QDir::Hidden);
    }

    // Creates the file the fixture program waits for; its content does not matter.
    void release()
    {
        writeFile(m_release, "");
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        // QTemporaryDir makes its folder accessible to the owner alone; this opens it for reading
        // and entering by others.
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
        m_inst = m_dir->path() + QStringLiteral("/inst");
        m_log = m_dir->path() + QStringLiteral("/debug.log");
        m_release = m_dir->path() + QStringLiteral("/release");
        // Switches on the debug log that the tests read. The admin_login line is there to be found
        // unchanged after an update.
        writeFile(m_inst + QStringLiteral("/zt.ini"),
                  "[ztcfg]\ndebug=1\ndebugFile=" + QFile::encodeName(m_log) + "\nadmin_login=teacher\n");
        writeFile(m_inst + QStringLiteral("/launcher"), readFile(stageFile("launcher")), 0755);
        writeFile(m_inst + QStringLiteral("/zt"), "#!/bin/sh\necho old zt\n", 0755);
        writeFile(m_inst + QStringLiteral("/run_update"), readFile(stageFile("run_update")), 0755);
        writeFile(program() + QStringLiteral("/zt3"), kOldZt3, 0755);
        writeFile(program() + QStringLiteral("/lib.txt"), "old lib");
        // No package contains this file, so it is still there after an update only if the helper
        // carried it over into the new program folder.
        writeFile(program() + QStringLiteral("/zt_data.txt"), "=\r\n");
        writeFile(m_inst + QStringLiteral("/help/index.html"), "<p>old</p>");
        writeFile(m_inst + QStringLiteral("/documents/a.zt"), "a title");
        QCOMPARE(::chmod(QFile::encodeName(m_inst).constData(), 0755), 0);
        zt::setUpdateRunTimeFolderForTest(m_dir->path() + QStringLiteral("/run"));
        qputenv("ZT_FIXTURE_HELPER_RELEASE", QFile::encodeName(m_release));
        qunsetenv("ZT_FIXTURE_HELPER_MODE");
        // Cleared here as well as in cleanup(), so that a value from outside cannot kill the
        // helper in a test that does not ask for it.
        qunsetenv("ZT_RUN_UPDATE_KILL_AT");
    }

    void cleanup()
    {
        // A test that stopped at a failed check may have skipped its own release(), so the file is
        // written here, while its folder still exists.
        release();
        qunsetenv("ZT_RUN_UPDATE_KILL_AT");
        delete m_dir;
        m_dir = nullptr;
    }

    // A good package installs root-owned with the tree's modes; the
    // configuration, the data file and the titles stay; the previous program
    // folder stays until the next run removes it.
    void goodPackageInstalls()
    {
        const QString package = makePackage(m_dir->path() + QStringLiteral("/update_zt"), newVersion());
        QCOMPARE(finish(startHandOver(package)), 0);
        checkNewInstalled();
        const QMap<QString, QString> tree = snapshot(m_inst);
        for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
            if (it.key().startsWith(QLatin1String(".zt3-update-")))
                continue;
            // Fields 1 and 2 of the snapshot value are the user and the group, so "100644 0 0
            // <md5>" gives "0 0". The folder kept from the previous version was skipped above.
            QVERIFY2(it.value().section(QLatin1Char(' '), 1, 2) == QLatin1String("0 0"), qPrintable(it.key()));
        }
        QCOMPARE(modeOf(program()), 0755);
        QCOMPARE(modeOf(program() + QStringLiteral("/zt3")), 0755);
        // The package asked for 0104777 on this file, so 0644 shows that the mode in the archive
        // is ignored.
        QCOMPARE(modeOf(program() + QStringLiteral("/lib.txt")), 0644);
        QCOMPARE(modeOf(program() + QStringLiteral("/sub")), 0755);
        QCOMPARE(modeOf(program() + QStringLiteral("/sub/data.bin")), 0644);
        QCOMPARE(modeOf(m_inst + QStringLiteral("/launcher")), 0755);
        // The package carries no mode for this script, yet it has to be executable for the
        // installation to work.
        QCOMPARE(modeOf(m_inst + QStringLiteral("/zt")), 0755);
        QCOMPARE(modeOf(m_inst + QStringLiteral("/help/index.html")), 0644);
        QVERIFY(readFile(m_inst + QStringLiteral("/zt.ini")).contains("admin_login=teacher"));
        QCOMPARE(readFile(program() + QStringLiteral("/zt_data.txt")), QByteArray("=\r\n"));
        QCOMPARE(readFile(m_inst + QStringLiteral("/documents/a.zt")), QByteArray("a title"));
        QVERIFY(log().contains(QStringLiteral("run_update: installed")));

        QCOMPARE(earlierRuns().size(), 1);
        // The old program folder was exchanged as a whole and now lies under "tree" in the folder
        // of that run.
        const QString previous = m_inst + QLatin1Char('/') + earlierRuns().first() + QStringLiteral("/tree");
        QCOMPARE(readFile(previous + QStringLiteral("/zt3/zt3")), kOldZt3);
        QCOMPARE(readFile(previous + QStringLiteral("/zt3/lib.txt")), QByteArray("old lib"));

        // The next run (here through the program's hand-over) removes it first.
        QList<PackageEntry> next = newVersion();
        next[2].data = "next lib";
        const QString again = makePackage(program() + QStringLiteral("/update_zt"), next);
        qint64 time = 0;
        qint64 size = 0;
        QVERIFY(zt::readInstallerIdentity(again, time, size));
        // This starts the helper without giving the test a process to wait for, so the result is
        // polled from the files and the log.
        zt::handOverToUpdateHelper(QDir(program()), time, size, md5Of(again));
        QTRY_COMPARE_WITH_TIMEOUT(readFile(program() + QStringLiteral("/lib.txt")), QByteArray("next lib"), 20000);
        // The log is appended to across runs, so the second installation brings the count to 2.
        QTRY_VERIFY(log().count(QStringLiteral("run_update: installed")) == 2);
        // Still one, but another: the folder kept by the first run is gone, and the one left
        // belongs to the second run.
        QCOMPARE(earlierRuns().size(), 1);
        QVERIFY(!QFileInfo::exists(previous));
    }

    // Each refusal leaves the tree as it was, ends with a failure status and
    // says why in the debug log.
    void refusals_data()
    {
        // kind selects what is spoiled, entry is the offending name in the package, and reason is
        // a text the log must contain. An empty entry or reason is not checked, so the rows for
        // bad names rely on the log naming the entry.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wrong token") << "token" << QByteArray() << "token";
        QTest::newRow("other size") << "size" << QByteArray() << "bytes instead of";
        QTest::newRow("other MD5") << "md5" << QByteArray() << "MD5";
        QTest::newRow("climbs up") << "entry" << QByteArray("../x") << "";
        QTest::newRow("absolute name") << "entry" << QByteArray("/tmp/x") << "";
        QTest::newRow("symbolic link") << "link" << QByteArray("zt3/link") << "";
        QTest::newRow("beyond the caps") << "big" << QByteArray("zt3/big.bin") << "";
        QTest::newRow("no zt3/zt3") << "nomain" << QByteArray() << "zt3/zt3";
        QTest::newRow("a title") << "entry" << QByteArray("documents/a.zt") << "documents/a.zt";
        QTest::newRow("zt.ini") << "entry" << QByteArray("zt.ini") << "zt.ini";
        QTest::newRow("hand-over, other time") << "time" << QByteArray() << "instead of";
        QTest::newRow("hand-over, other size") << "handoversize" << QByteArray() << "instead of";
        QTest::newRow("hand-over from another folder") << "folder" << QByteArray() << "helper folder";
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, entry);
        QFETCH(QString, reason);
        QList<PackageEntry> entries = newVersion();
        if (kind == QLatin1String("entry"))
            entries.append({entry, "x"});
        else if (kind == QLatin1String("link"))
            entries.append({entry, "/etc/passwd", true});
        else if (kind == QLatin1String("big"))
            entries.append({entry, QByteArray(64 << 20, '\0')});
        else if (kind == QLatin1String("nomain"))
            entries.removeAt(1);
        const QString package = makePackage(m_dir->path() + QStringLiteral("/dl/update_zt"), entries);
        QVERIFY(!package.isEmpty());
        // These kinds spoil what the program hands over and use startHandOver; the others spoil
        // the package, its size or its MD5 and use the installer form.
        const bool handOver = kind == QLatin1String("time") || kind == QLatin1String("handoversize")
            || kind == QLatin1String("token") || kind == QLatin1String("folder");
        if (handOver)
            QVERIFY(QFile::copy(package, program() + QStringLiteral("/update_zt")));
        qint64 time = 0;
        qint64 size = 0;
        // In the installer form there is no update_zt in the program folder, so the reading may
        // fail there; for a hand-over it must succeed, because the wrong values below are derived
        // from the right ones.
        QVERIFY(zt::readInstallerIdentity(program() + QStringLiteral("/update_zt"), time, size) || !handOver);
        QStringList override;
        if (kind == QLatin1String("token"))
            override = QStringList{QStringLiteral("q7_Rv2Kx9Hb_N4tWm8Lx")};
        else if (kind == QLatin1String("time"))
            override = QStringList{QString(), QString::number(time + 1000)};
        else if (kind == QLatin1String("handoversize"))
            override = QStringList{QString(), QString(), QString::number(size + 1)};
        QProcess *p = nullptr;
        if (handOver) {
            p = startHandOver(program() + QStringLiteral("/update_zt"), override,
                              kind == QLatin1String("folder") ? QStringLiteral("helper") : QString());
        } else {
            // startInstaller takes no snapshot of its own, unlike startHandOver.
            m_beforeStart = snapshot(m_inst);
            qint64 givenSize = QFileInfo(package).size();
            QByteArray md5 = md5Of(package);
            if (kind == QLatin1String("size"))
                givenSize += 1;
            else if (kind == QLatin1String("md5"))
                md5 = QByteArray(32, 'a');
            p = startInstaller(package, givenSize, md5);
        }
        // Exactly 1, so a crash or a timeout, which finish() reports as negative numbers, does not
        // pass for a refusal.
        QCOMPARE(finish(p), 1);
        // Covers names, kinds, owners, modes and contents at once, so a temporary folder left
        // behind would fail here too.
        QCOMPARE(snapshot(m_inst), m_beforeStart);
        QCOMPARE(readFile(program() + QStringLiteral("/zt3")), kOldZt3);
        QVERIFY(earlierRuns().isEmpty());
        QVERIFY2(log().contains(QStringLiteral("run_update: not installed")), qPrintable(log()));
        if (!reason.isEmpty())
            QVERIFY2(log().contains(reason), qPrintable(log()));
        if (!entry.isEmpty())
            QVERIFY2(log().contains(QString::fromUtf8(entry)), qPrintable(log()));
        QCOMPARE(launch(), QByteArray("old\n"));
    }

    // The installer form takes a package path with blanks and double quotes as
    // one argument.
    void installerFormPathWithBlanks()
    {
        // The name also has letters outside ASCII, so the path must survive the encoding of
        // arguments as well as the blanks and quotes.
        const QString package =
            makePackage(m_dir->path() + QStringLiteral("/Stažené soubory/update \"zt\" 1.zip"), newVersion());
        QVERIFY(!package.isEmpty());
        QCOMPARE(runInstaller(package), 0);
        checkNewInstalled();
    }

    // While a program of the tree runs, the helper waits holding its lock; a
    // package replaced after the check changes nothing; it swaps when the
    // program ends.
    void waitsForTreePrograms()
    {
        // The fixture is copied into the program folder so that the running process belongs to the
        // tree being replaced.
        writeFile(program() + QStringLiteral("/tool"), readFile(fixtureProgram()), 0755);
        QProcess running;
        running.start(program() + QStringLiteral("/tool"), QStringList());
        QVERIFY(running.waitForStarted());

        const QString package = makePackage(program() + QStringLiteral("/update_zt"), newVersion());
        QProcess *helper = startHandOver(package);
        // The log names the process waited for. Seeing this line also tells that the helper is
        // past its check of the package, so the replacement below comes after it.
        QTRY_VERIFY_WITH_TIMEOUT(log().contains(QStringLiteral("waiting for process %1").arg(running.processId())),
                                 20000);
        // Asked from the test's own process while the helper waits, as the program would ask
        // before starting another update.
        QVERIFY(zt::isInstallerRunning(program()));
        QCOMPARE(readFile(program() + QStringLiteral("/zt3")), kOldZt3);

        QList<PackageEntry> other = newVersion();
        other[2].data = "replaced lib";
        QVERIFY(writeZip(package + QStringLiteral(".other"), other));
        // The old file is removed and another put in its place under the same name, so a helper
        // that read the path again would install "replaced lib" and fail in checkNewInstalled().
        QVERIFY(QFile::remove(package));
        QVERIFY(QFile::rename(package + QStringLiteral(".other"), package));

        release();
        QVERIFY(running.waitForFinished(10000));
        QCOMPARE(finish(helper), 0);
        checkNewInstalled();
        // The new folder is built from the package, so a file that was just in the old one does
        // not come along, apart from the data file.
        QVERIFY(!QFileInfo::exists(program() + QStringLiteral("/tool")));
    }

    // A kill at any of these moments leaves one complete program folder that the
    // launcher starts, and the next run installs.
    void killLeavesCompleteFolder_data()
    {
        // moment is passed to the helper in ZT_RUN_UPDATE_KILL_AT, and started is what the
        // launcher must print afterwards: the old version up to the exchange, the new one from
        // then on.
        QTest::addColumn<QByteArray>("moment");
        QTest::addColumn<QByteArray>("started");
        QTest::newRow("during the unpacking") << QByteArray("unpacked") << QByteArray("old\n");
        QTest::newRow("during the wait") << QByteArray("waiting") << QByteArray("old\n");
        QTest::newRow("right after the exchange") << QByteArray("exchanged") << QByteArray("new\n");
    }
    void killLeavesCompleteFolder()
    {
        QFETCH(QByteArray, moment);
        QFETCH(QByteArray, started);
        QProcess running;
        // The helper reaches its wait only if a program of the tree is running, so this one moment
        // needs the fixture program.
        if (moment == "waiting") {
            writeFile(program() + QStringLiteral("/tool"), readFile(fixtureProgram()), 0755);
            running.start(program() + QStringLiteral("/tool"), QStringList());
            QVERIFY(running.waitForStarted());
        }
        // Taken after "tool" was added, so the comparison after the kill expects it to be there
        // still.
        const QMap<QString, QString> oldFolder = snapshot(program());
        const QString package = makePackage(m_dir->path() + QStringLiteral("/dl/update_zt"), newVersion());
        qputenv("ZT_RUN_UPDATE_KILL_AT", moment);
        QProcess *helper = startInstaller(package, QFileInfo(package).size(), md5Of(package));
        QVERIFY(helper->waitForFinished(30000));
        // Qt reports a process ended by a signal as a crash, so this shows that the kill took
        // place and the helper did not simply finish.
        QCOMPARE(helper->exitStatus(), QProcess::CrashExit);
        delete helper;
        // The variable has to go before the second run, which inherits the environment and would
        // be killed as well.
        qunsetenv("ZT_RUN_UPDATE_KILL_AT");
        release();
        // The fixture program must have ended before the next run, which would otherwise wait for
        // it.
        if (moment == "waiting")
            QVERIFY(running.waitForFinished(10000));

        QCOMPARE(launch(), started);
        if (started == "old\n") {
            QCOMPARE(snapshot(program()), oldFolder);
        } else {
            const QMap<QString, QString> now = snapshot(program());
            // QMap gives its keys in sorted order, so the expected list is sorted too: "zt3" comes
            // before "zt_data.txt" because "3" is less than "_". An exact list also shows that no
            // temporary file was left in the folder.
            QCOMPARE(now.keys(), (QStringList{"lib.txt", "sub", "sub/data.bin", "zt3", "zt_data.txt"}));
            QCOMPARE(readFile(program() + QStringLiteral("/zt_data.txt")), QByteArray("=\r\n"));
        }
        QCOMPARE(runInstaller(package), 0);
        checkNewInstalled();
        // One folder remains, from the run that succeeded; what the killed run left has been
        // removed.
        QCOMPARE(earlierRuns().size(), 1);
    }
};

// Runs without a GUI application object, so this test needs no display.
QTEST_GUILESS_MAIN(TestRunUpdate)
#include "tst_runupdate.moc"
