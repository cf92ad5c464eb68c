// test-needs: xvfb keyring
// scripts/start.sh run as a new user runs it (a throw-away home and cache,
// the display of the test's X server), on a program tree of the test's own
// (ZT_STAGE_DIR) whose zt.ini names no web service: the demo school comes up
// and prints its account, the account chooser "Přihlášení" shows, the printed
// teacher signs in through "Jiný uživatel", "Moje tituly" lists the school's
// titles (the guide and the sample title) as rows to download with no row
// showing an error (the school answers the titles' update check), the sample
// title downloads through "Stáhnout titul", its desktop shortcut ("Ano") lands
// in the fresh home's desktop folder that did not exist, the title opens, and
// a sub-page of the teacher's is added and saved into it. No call of the
// program reaches the school's stand-in without an answer, and started by
// root, no worker of the school's nginx runs as root. Closing the window ends
// the program and the script, and with them nginx and the stand-in (no
// process of theirs left, the school's port free). A second start keeps the
// school's CA and offers the remembered account first; the school killed
// then (SIGKILL) takes the program with it within seconds, and the start
// after it runs one program and leaves no folder of the killed school.
// With --no-demo, or with a serviceHost in zt.ini, the script starts no
// school: the chooser shows, and closing it ends the program.

#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include "demo/support/serverprocess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <functional>
#include <X11/keysym.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

QByteArray startscriptprogramRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The processes whose command line holds the text, with their parents:
// pid -> parent pid.
QMap<qint64, qint64> startscriptprogramProcesses(const QString &text)
{
    QMap<qint64, qint64> found;
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &id : ids) {
        bool number = false;
        const qint64 pid = id.toLongLong(&number);
        if (!number || pid == ::getpid())
            continue;
        const QByteArray line = startscriptprogramRead(QStringLiteral("/proc/%1/cmdline").arg(id));
        if (!QString::fromLocal8Bit(QByteArray(line).replace('\0', ' ')).contains(text))
            continue;
        const QByteArray stat = startscriptprogramRead(QStringLiteral("/proc/%1/stat").arg(id));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        found.insert(pid, fields.value(1).toLongLong());
    }
    return found;
}

// The effective user id of the process (-1 when it is gone).
int startscriptprogramUid(qint64 pid)
{
    for (const QByteArray &line : startscriptprogramRead(QStringLiteral("/proc/%1/status").arg(pid)).split('\n')) {
        if (line.startsWith("Uid:"))
            return line.mid(4).simplified().split(' ').value(1).toInt();
    }
    return -1;
}

// The children of the process.
QList<qint64> startscriptprogramChildren(qint64 parent)
{
    QList<qint64> children;
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &id : ids) {
        const QByteArray stat = startscriptprogramRead(QStringLiteral("/proc/%1/stat").arg(id));
        if (stat.isEmpty())
            continue;
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.value(1).toLongLong() == parent)
            children << id.toLongLong();
    }
    return children;
}

// Asks done every 50 ms until it holds or ms passed; its last answer.
bool startscriptprogramWait(const std::function<bool()> &done, int ms = 30000)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (done())
            return true;
        QThread::msleep(50);
    }
    return done();
}

// The dialog once it shows (the program may still be starting), ready for input.
unsigned long startscriptprogramDialog(XClient &x, const QString &title, int ms)
{
    return x.waitForWindow(title, ms) ? zt::xtest::waitForDialog(x, title) : 0;
}

bool startscriptprogramAlive(qint64 pid)
{
    const QByteArray stat = startscriptprogramRead(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process that ended but is not reaped yet is no longer running.
    return !stat.isEmpty() && stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z";
}

// One row of "Moje tituly" as the state file lists it: name, folder, whether
// it is the server's only, its download cell and button, its place.
struct StartIndexRow {
    QString name;
    QString folder;
    bool serverOnly = false;
    QRect downloadCell;
    QString button;
    QRect place;
    int info = 1;
};

QList<StartIndexRow> startscriptprogramRows(const QMap<QString, QString> &probe)
{
    QList<StartIndexRow> rows;
    const int n = probe.value(QStringLiteral("titleIndexRows")).toInt();
    for (int k = 0; k < n; ++k) {
        const QStringList f = probe.value(QStringLiteral("titleIndexRow%1").arg(k)).split(QLatin1Char('|'));
        const QStringList s = probe.value(QStringLiteral("titleIndexServer%1").arg(k)).split(QLatin1Char('|'));
        if (f.size() < 5 || s.size() < 4)
            continue;
        StartIndexRow row;
        row.name = f[0];
        row.folder = f[1];
        row.info = f[2].toInt();
        row.place = zt::xtest::probeRect(f[4]);
        row.serverOnly = s[0] == QLatin1String("1");
        row.downloadCell = zt::xtest::probeRect(s[2]);
        row.button = s[3];
        rows << row;
    }
    return rows;
}

StartIndexRow startscriptprogramRow(const QMap<QString, QString> &probe, const QString &folder)
{
    for (const StartIndexRow &row : startscriptprogramRows(probe))
        if (row.folder == folder)
            return row;
    return StartIndexRow();
}

} // namespace

class TestStartScriptProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_tree;
    QString m_store;
    QString m_home;
    QString m_described;
    QByteArray m_output;
    QByteArray m_errors;

    QString documents() const { return m_store + QStringLiteral("/documents/"); }

    // Starts scripts/start.sh with the arguments as a user does, in the
    // test's home and cache, on the test's program tree.
    bool startScript(QProcess &script, const QStringList &arguments)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        m_described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        commandsSent = 0;
        m_output.clear();
        m_errors.clear();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("ZT_BUILD_DIR"), QDir(zt::xtest::stageDir() + QStringLiteral("/..")).absolutePath());
        env.insert(QStringLiteral("ZT_STAGE_DIR"), m_tree);
        env.remove(QStringLiteral("ZT_EXTRA_CA_FILE"));
        env.insert(QStringLiteral("ZT_STATE_PROBE"), probePath);
        env.insert(QStringLiteral("ZT_TEST_COMMANDS"), commandsPath);
        env.insert(QStringLiteral("ZT_TEST_NO_START_DOCK"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZT_PROFILES_DIR"), QDir::tempPath() + QStringLiteral("/zt-test-no-profiles"));
        env.insert(QStringLiteral("ALLUSERSPROFILE"), QDir::tempPath() + QStringLiteral("/zt-test-allusers"));
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::SeparateChannels);
        script.setWorkingDirectory(qEnvironmentVariable("ZT_SOURCE_DIR"));
        script.start(qEnvironmentVariable("ZT_SOURCE_DIR") + QStringLiteral("/scripts/start.sh"), arguments);
        return script.waitForStarted(10000);
    }

    // The script's output until it holds the pattern (or the script ended,
    // or 10 minutes passed: the script may build first); the match.
    QRegularExpressionMatch waitForOutput(QProcess &script, const QRegularExpression &pattern)
    {
        for (int waited = 0; waited < 600000; waited += 100) {
            m_output += script.readAllStandardOutput();
            readErrors(script);
            const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(m_output));
            if (match.hasMatch() || script.state() != QProcess::Running)
                return match;
            script.waitForReadyRead(100);
        }
        return QRegularExpressionMatch();
    }

    // What the script said on its error channel so far (also passed on to
    // the test's own, for the log).
    QByteArray readErrors(QProcess &script)
    {
        const QByteArray more = script.readAllStandardError();
        if (!more.isEmpty()) {
            m_errors += more;
            std::fwrite(more.constData(), 1, size_t(more.size()), stderr);
        }
        return m_errors;
    }

    // The lines in which the school's stand-in told of a call it had no
    // answer for.
    QStringList unansweredCalls(QProcess &script)
    {
        QStringList lines;
        for (const QString &line : QString::fromUtf8(readErrors(script)).split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("nezná volání")))
                lines << line;
        return lines;
    }

    // The running programs of this test's tree (not the local server's
    // process each one starts).
    QList<qint64> programsOfTree() const
    {
        QList<qint64> found;
        const QString program = m_tree + QStringLiteral("/zt3/zt3");
        const QMap<qint64, qint64> all = startscriptprogramProcesses(program);
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            const QByteArray line = startscriptprogramRead(QStringLiteral("/proc/%1/cmdline").arg(it.key()));
            if (line.startsWith(QFile::encodeName(program) + '\0') || line == QFile::encodeName(program))
                if (!line.contains(QByteArray("\0-server\0", 9)) && startscriptprogramAlive(it.key()))
                    found << it.key();
        }
        return found;
    }

    // The command lines of the processes whose command line holds the text.
    static QString describeProcesses(const QString &text)
    {
        QStringList lines;
        const QMap<qint64, qint64> all = startscriptprogramProcesses(text);
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            lines << QString::number(it.key()) + QLatin1Char(' ')
                         + QString::fromLocal8Bit(
                             startscriptprogramRead(QStringLiteral("/proc/%1/cmdline").arg(it.key())).replace('\0', '|'));
        return lines.join(QLatin1Char('\n'));
    }

    // The ztdemo process of this test's tree (0: none).
    qint64 demoProcess() const
    {
        const QMap<qint64, qint64> found = startscriptprogramProcesses(QStringLiteral("ztdemo ") + m_tree);
        return found.isEmpty() ? 0 : found.firstKey();
    }

    // The account chooser, once the window shows it; 0 with the test failed.
    unsigned long waitForChooser(XClient &x)
    {
        const unsigned long chooser = startscriptprogramDialog(x, QStringLiteral("Přihlášení"), 60000);
        if (!chooser)
            zt::xtest::saveScreenshot(x, QStringLiteral("startscript-no-chooser.png"));
        return chooser;
    }

private slots:
    // What a failed test left running of its own start (found by its state
    // file in the environment) is ended, so that the next start is alone.
    void cleanup()
    {
        const QByteArray mark = "ZT_STATE_PROBE=" + QFile::encodeName(probePath);
        const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &id : ids) {
            bool number = false;
            const qint64 pid = id.toLongLong(&number);
            if (!number || pid == ::getpid() || probePath.isEmpty())
                continue;
            const QList<QByteArray> vars =
                startscriptprogramRead(QStringLiteral("/proc/%1/environ").arg(id)).split('\0');
            if (vars.contains(mark))
                ::kill(pid_t(pid), SIGKILL);
        }
    }

    void initTestCase()
    {
        m_store = TestEnv::freshDir(QStringLiteral("store"));
        QDir().mkpath(documents());
        // The data store as a fresh install has it: with the guide.
        const QString guide = zt::xtest::stageDir() + QStringLiteral("/documents/pub_guide");
        QDirIterator files(guide, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString copy = documents() + QStringLiteral("pub_guide/") + QDir(guide).relativeFilePath(file);
            QDir().mkpath(QFileInfo(copy).absolutePath());
            QVERIFY(QFile::copy(file, copy));
        }
        m_tree = TestEnv::freshDir(QStringLiteral("tree"));
        QVERIFY(!zt::xtest::programTreeWithDataRoot(m_tree, m_store).isEmpty());
        QVERIFY(QFile::copy(zt::xtest::stagedProgram(QStringLiteral("launcher")), m_tree + QStringLiteral("/launcher")));
        QFile(m_tree + QStringLiteral("/launcher")).setPermissions(QFile(zt::xtest::stagedProgram(QStringLiteral("launcher"))).permissions());
        QVERIFY2(!QString::fromUtf8(startscriptprogramRead(m_tree + QStringLiteral("/zt.ini")))
                      .contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*serviceHost\\s*="))),
                 "the default zt.ini names a web service");
        m_home = TestEnv::freshDir(QStringLiteral("home"));
        QDir().mkpath(m_home + QStringLiteral("/.config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home + QStringLiteral("/.config")));
        zt::xtest::suppressAdminWarning();
    }

    void startsTheDemoSchoolSignsInAndDownloads()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        QProcess script;
        QVERIFY(startScript(script, {}));
        const QRegularExpressionMatch block = waitForOutput(
            script, QRegularExpression(QStringLiteral("https://127\\.0\\.0\\.1:(\\d+)\\n.*\\n  uživatel: (\\S+)\\n"
                                                      "  heslo:    (\\S+)\\n.*Ctrl\\+C.*\\n.*--no-demo")));
        QVERIFY2(block.hasMatch(), m_output.constData());
        const quint16 port = quint16(block.captured(1).toUInt());
        const QString login = block.captured(2);
        const QString password = block.captured(3);
        const qint64 demo = demoProcess();
        QVERIFY2(demo > 0, "no demo school process");
        const QList<qint64> children = startscriptprogramChildren(demo);
        qint64 nginx = 0;
        for (qint64 child : children)
            if (startscriptprogramRead(QStringLiteral("/proc/%1/cmdline").arg(child)).contains("nginx"))
                nginx = child;
        QVERIFY2(nginx > 0, "no nginx of the demo school");
        QVERIFY(zt::test::ServerProcess::accepts(port));
        // Started by root, nginx keeps a master and hands the work to a
        // worker of an unprivileged user.
        const QList<qint64> workers = startscriptprogramChildren(nginx);
        if (::geteuid() == 0)
            QVERIFY2(!workers.isEmpty(), "root's nginx has no worker");
        for (qint64 worker : workers)
            QVERIFY2(startscriptprogramUid(worker) != 0, "a worker of the school's nginx runs as root");
        const QString ca = m_home + QStringLiteral("/.cache/quorvane/demo/ca.pem");
        QVERIFY2(QFileInfo::exists(ca), "no CA in the user's cache");
        const QByteArray caBytes = startscriptprogramRead(ca);

        // The chooser; "Jiný uživatel" is the first row of a fresh computer's list.
        const unsigned long chooser = waitForChooser(x);
        QVERIFY(chooser);
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30)));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditLogin"), login));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditPasswd"), password));
        zt::xtest::saveScreenshot(x, QStringLiteral("startscript-chooser.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butLogin")));
        QMap<QString, QString> state = waitForProbe(QStringLiteral("titleIndexShown"), QStringLiteral("1"), 60000);
        QCOMPARE(state.value(QStringLiteral("titleIndexHeading")), QStringLiteral("Moje tituly"));
        QCOMPARE(state.value(QStringLiteral("user")), QStringLiteral("ucitelka"));

        // The school's titles: the installed guide, the sample to download.
        state = stateWhen([](const QMap<QString, QString> &s) {
            return startscriptprogramRow(s, QStringLiteral("ukazka")).serverOnly
                   && !startscriptprogramRow(s, QStringLiteral("pub_guide")).folder.isEmpty();
        });
        QVERIFY(!startscriptprogramRow(state, QStringLiteral("pub_guide")).serverOnly);
        // Once the titles' update check is answered, no row shows an error:
        // the guide is current.
        const auto updateOf = [](const QMap<QString, QString> &s, const QString &folder) {
            const int n = s.value(QStringLiteral("titleIndexRows")).toInt();
            for (int k = 0; k < n; ++k)
                if (s.value(QStringLiteral("titleIndexRow%1").arg(k)).split(QLatin1Char('|')).value(1) == folder)
                    return s.value(QStringLiteral("titleIndexUpdate%1").arg(k)).split(QLatin1Char('|'));
            return QStringList();
        };
        state = stateWhen([&](const QMap<QString, QString> &s) {
            return updateOf(s, QStringLiteral("pub_guide")).value(0).toInt(nullptr, 16) >= 0x1000;
        });
        // The states of a failed check or update: the texts the index shows red.
        const QList<int> failures{0x1100, 0x1200, 0x8000, 0x20000, 0x80000};
        const int rowCount = state.value(QStringLiteral("titleIndexRows")).toInt();
        QVERIFY(rowCount >= 2);
        for (int k = 0; k < rowCount; ++k) {
            const QString folder = state.value(QStringLiteral("titleIndexRow%1").arg(k)).split(QLatin1Char('|')).value(1);
            const QStringList update = updateOf(state, folder);
            QVERIFY2(!failures.contains(update.value(0).toInt(nullptr, 16)),
                     qPrintable(folder + QStringLiteral(": ") + update.value(2)));
        }
        QCOMPARE(updateOf(state, QStringLiteral("pub_guide")).value(2), QStringLiteral("Aktuální"));
        StartIndexRow sample = startscriptprogramRow(state, QStringLiteral("ukazka"));
        QVERIFY2(sample.serverOnly, qPrintable(state.value(QStringLiteral("titleIndexRows"))));
        QCOMPARE(sample.name, QStringLiteral("Ukázkový titul"));
        QCOMPARE(sample.button, QStringLiteral("Stáhnout"));
        QCOMPARE(startscriptprogramRow(state, QStringLiteral("pub_guide")).name,
                 QStringLiteral("Průvodce programem Quorvane"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("startscript-index.png"));

        // "Stáhnout": the dialog, its sizes, the download, the shortcut offer.
        QVERIFY(zt::xtest::clickOnScreen(x, sample.downloadCell.center()));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Stáhnout titul")), "no title download dialog");
        QVERIFY(startscriptprogramWait([&] { return x.findWindows(QStringLiteral("Stáhnout titul (")).isEmpty(); }));
        waitForDescribedFront(m_described, QStringLiteral("Stáhnout"));
        QVERIFY(clickNamed(x, QStringLiteral("butDownload")));
        // A fresh home has no desktop folder: "Ano" makes it with the shortcut.
        const QString desktop = m_home + QStringLiteral("/Desktop");
        QVERIFY(!QFileInfo::exists(desktop));
        const unsigned long shortcut = startscriptprogramDialog(x, QStringLiteral("Zástupce"), 60000);
        QVERIFY2(shortcut, "no shortcut offer");
        keys.press(shortcut, XK_a);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Zástupce")));
        QVERIFY2(startscriptprogramWait([&] { return QFileInfo::exists(desktop + QStringLiteral("/ukazka.desktop")); }),
                 qPrintable(QDir(desktop).entryList().join(QLatin1Char(' '))));
        QVERIFY(x.findWindows(QStringLiteral("Chyba")).isEmpty());
        QVERIFY(startscriptprogramRead(desktop + QStringLiteral("/ukazka.desktop")).contains("ukazka/ukazka.zt"));
        state = stateWhen([](const QMap<QString, QString> &s) {
            const StartIndexRow r = startscriptprogramRow(s, QStringLiteral("ukazka"));
            return !r.serverOnly && r.info == 0 && !r.place.isEmpty();
        });
        sample = startscriptprogramRow(state, QStringLiteral("ukazka"));
        QVERIFY2(!sample.serverOnly && !sample.place.isEmpty(), "the index does not list the title installed");
        const QString title = documents() + QStringLiteral("ukazka/ukazka.zt");
        QVERIFY(QFileInfo::exists(title));
        QVERIFY(zt::xtest::clickOnScreen(x, sample.place.center()));
        QCOMPARE(waitForProbe(QStringLiteral("document"), title, 30000).value(QStringLiteral("document")), title);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Quorvane - Dokumenty")));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ukazka.zt"), 20000);
        QVERIFY(window);
        // The window gets the screen, as a window manager gives it.
        QVERIFY(x.fitToScreenAsAsked(window));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("startscript-title.png"));
        const QList<QVariantMap> pages = zt::xtest::readRows(title, QStringLiteral("select name from pages order by ord"));
        QCOMPARE(pages.value(0).value(QStringLiteral("name")).toString(), QStringLiteral("Sčítání do deseti"));

        // The teacher's own sub-page under the first page, saved.
        state = stateWhen([](const QMap<QString, QString> &s) {
            return zt::xtest::navigationButtons(s).contains(QStringLiteral("addSubPageBtn"));
        });
        const QRect addSubPage = zt::xtest::navigationButtons(state).value(QStringLiteral("addSubPageBtn"));
        QVERIFY2(!addSubPage.isEmpty(), "no button for a new sub-page");
        QVERIFY(zt::xtest::clickAsAHand(x, addSubPage.center()));
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageCount")) == "3"; });
        QCOMPARE(state.value(QStringLiteral("pageCount")), QStringLiteral("3"));
        state = saveNow();
        QCOMPARE(state.value(QStringLiteral("title")), QStringLiteral("Quorvane - ukazka.zt"));
        const QList<QVariantMap> saved = zt::xtest::readRows(
            title, QStringLiteral("select count(*) as n from pages where created_by = 'ucitelka'"));
        QCOMPARE(saved.value(0).value(QStringLiteral("n")).toInt(), 1);

        // Every call of the program had its answer.
        QVERIFY2(unansweredCalls(script).isEmpty(), qPrintable(unansweredCalls(script).join(QLatin1Char('\n'))));

        // The window's close ends the program, the script and the school.
        QVERIFY(x.requestClose(window));
        QVERIFY2(script.waitForFinished(60000), "the script did not end with the program");
        QVERIFY2(unansweredCalls(script).isEmpty(), qPrintable(unansweredCalls(script).join(QLatin1Char('\n'))));
        QCOMPARE(script.exitStatus(), QProcess::NormalExit);
        QCOMPARE(script.exitCode(), 0);
        QVERIFY(startscriptprogramWait([&] { return !startscriptprogramAlive(demo) && !startscriptprogramAlive(nginx); }));
        QVERIFY2(!zt::test::ServerProcess::accepts(port), "the school's port still answers");
        QCOMPARE(demoProcess(), qint64(0));

        // A second start: the same CA, the remembered teacher offered.
        QVERIFY(startScript(script, {}));
        QVERIFY(waitForOutput(script, QRegularExpression(QStringLiteral("--no-demo"))).hasMatch());
        QCOMPARE(startscriptprogramRead(ca), caBytes);
        QVERIFY(waitForChooser(x));
        const QStringList described = waitForDescribedFront(m_described, QStringLiteral("Přihlášení"));
        const QStringList accounts = describedValue(described, QStringLiteral("list:listWidget=")).split(QLatin1Char('|'));
        QVERIFY2(accounts.contains(login), qPrintable(described.join(QLatin1Char('\n'))));

        // The school killed: its program ends with it within seconds, and
        // the next start removes the killed school's folder and runs one
        // program.
        const QList<qint64> running = programsOfTree();
        QVERIFY2(running.size() == 1, qPrintable(describeProcesses(QStringLiteral("zt3"))));
        // The school's folder: the one the program works in.
        const QString killedFolder =
            QFileInfo(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(running.first())).symLinkTarget()).absolutePath();
        QVERIFY2(QFileInfo(killedFolder).fileName().startsWith(QLatin1String("zt-demo-")), qPrintable(killedFolder));
        const qint64 killed = demoProcess();
        QVERIFY(killed > 0);
        ::kill(pid_t(killed), SIGKILL);
        QVERIFY2(script.waitForFinished(10000), "the script did not end with its school");
        QVERIFY2(startscriptprogramWait([&] { return !startscriptprogramAlive(running.first()); }, 5000),
                 "the program outlived its school");
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Přihlášení")));
        QVERIFY(startscriptprogramWait([&] { return programsOfTree().isEmpty(); }));
        QVERIFY(QFileInfo::exists(killedFolder));

        QVERIFY(startScript(script, {}));
        QVERIFY(waitForOutput(script, QRegularExpression(QStringLiteral("--no-demo"))).hasMatch());
        const unsigned long again = waitForChooser(x);
        QVERIFY(again);
        QCOMPARE(programsOfTree().size(), 1);
        QVERIFY2(!QFileInfo::exists(killedFolder), qPrintable(killedFolder));
        QVERIFY(x.requestClose(again));
        QVERIFY2(script.waitForFinished(60000), "the script did not end with the chooser");
        QVERIFY(startscriptprogramWait([&] { return demoProcess() == 0; }));
        QVERIFY2(unansweredCalls(script).isEmpty(), qPrintable(unansweredCalls(script).join(QLatin1Char('\n'))));
    }

    void startsNoSchoolWhenAServiceIsNamed_data()
    {
        QTest::addColumn<bool>("noDemo");
        QTest::newRow("--no-demo") << true;
        QTest::newRow("serviceHost in zt.ini") << false;
    }

    void startsNoSchoolWhenAServiceIsNamed()
    {
        QFETCH(bool, noDemo);
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString ini = m_tree + QStringLiteral("/zt.ini");
        const QByteArray original = startscriptprogramRead(ini);
        if (!noDemo) {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::Append));
            // A service nobody answers: the program is only to start.
            file.write("\r\nserviceHost=127.0.0.1:9\r\n");
        }
        QProcess script;
        QVERIFY(startScript(script, noDemo ? QStringList{QStringLiteral("--no-demo")} : QStringList()));
        const unsigned long chooser = waitForChooser(x);
        QVERIFY(chooser);
        QCOMPARE(demoProcess(), qint64(0));
        QVERIFY2(!QString::fromUtf8(m_output + script.readAllStandardOutput()).contains(QStringLiteral("heslo:")),
                 "the script announced a school");
        QVERIFY(x.requestClose(chooser));
        QVERIFY2(script.waitForFinished(60000), "the program did not end with the chooser");
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(original);
    }
};

QTEST_MAIN(TestStartScriptProgram)
#include "tst_startscriptprogram.moc"
