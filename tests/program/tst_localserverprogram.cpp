// test-needs: xvfb
// The staged program's local server: an exercise page (the containers
// player on a "web" row) is played from it, a process of the same program
// started with "-server" and the key of its shared segment, which ends in
// the program's process id. When the program is killed, with no chance to
// let go of the segment, the server notices within its watchdog's second and
// ends too; nothing is left listening.

#include "programprobe.h"
#include "playerscreen.h"
#include "xwindows.h"

#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <signal.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor localserverprogramWater(0x33, 0x66, 0xcc);

// The process ids whose command line is "<program> -server <key>" with a key
// that ends in "$" and the main program's id.
QStringList localserverprogramServersOf(qint64 mainPid)
{
    QStringList found;
    const QByteArray tail = '$' + QByteArray::number(mainPid);
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> words = cmdline.readAll().split('\0');
        for (int i = 1; i + 1 < words.size(); ++i)
            if (words.at(i) == "-server" && words.at(i + 1).startsWith("serverZT") && words.at(i + 1).endsWith(tail))
                found << entry;
    }
    return found;
}

bool localserverprogramRunning(const QString &pid)
{
    QFile status(QStringLiteral("/proc/") + pid + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // A zombie has ended; only its entry waits for its parent.
    return !status.readAll().contains("\nState:\tZ");
}

} // namespace

class TestLocalServerProgram : public zt::xtest::PlayerProgramTest {
    Q_OBJECT

private slots:
    void serverEndsWithTheKilledProgram()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("serverdoc"));
        const QString path = folder + QStringLiteral("/server.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        QFile fixture(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl8_sample.xml"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QFile sample(exercise + QStringLiteral("/sample.xml"));
        QVERIFY(sample.open(QIODevice::WriteOnly) && sample.write(fixture.readAll()) > 0);
        sample.close();
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Server"), QStringLiteral("Kde žijí"),
                                                     QStringLiteral("swf/user_swf/exc0001/tmpl8.html")));

        QProcess program;
        const unsigned long window =
            startOnPlayer(x, program, path, QStringLiteral("Quorvane - server.zt"), localserverprogramWater);
        if (!window)
            return;
        zt::xtest::saveScreenshot(x, QStringLiteral("localserver-player.png"));
        const QStringList servers = localserverprogramServersOf(program.processId());
        QCOMPARE(servers.size(), 1);
        const QString server = servers.first();
        QVERIFY(localserverprogramRunning(server));

        ::kill(pid_t(program.processId()), SIGKILL);
        QVERIFY(program.waitForFinished(10000));
        QElapsedTimer waited;
        waited.start();
        while (localserverprogramRunning(server) && waited.elapsed() < 10000)
            QThread::msleep(50);
        QVERIFY2(!localserverprogramRunning(server), "the server outlived the killed program");
    }
};

ZT_TEST_MAIN(TestLocalServerProgram)
#include "tst_localserverprogram.moc"
