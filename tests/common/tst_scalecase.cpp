// Background scaling: delivery on the GUI thread, withdrawal in every state, newest
// requests first, workers below normal priority, and a clean exit while they work.

#include "support/testenv.h"

#include "common/pictures/scalecase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

// What the requests of one test delivered, in order.
struct Log {
    // The three lists grow together: the same index in each belongs to the same delivery. Nothing
    // locks them, so they rely on deliveries arriving on the GUI thread, which
    // deliversScaledImageOnGuiThread() checks.
    QStringList delivered;
    QList<QThread *> threads;
    QList<QImage> images;
};

namespace {

// A request that writes its delivery into a Log. Creating one is all it takes to ask for the
// scaling, and the tests end its life with abandon(), not with delete.
class RecordingCase : public zt::ScaleCase {
public:
    RecordingCase(const QString &name, Log *log, const QImage &src, const QSize &size,
                  Qt::TransformationMode mode = Qt::SmoothTransformation)
        : ScaleCase(src, size, mode), m_name(name), m_log(log)
    {
    }

protected:
    void imageScaled() override
    {
        m_log->delivered << m_name;
        m_log->threads << QThread::currentThread();
        m_log->images << result;
    }

private:
    QString m_name;
    Log *m_log;
};

// A request whose delivery does nothing, for the child run, where the program ends with work
// pending and there is no log to fill.
class SilentCase : public zt::ScaleCase {
public:
    using ScaleCase::ScaleCase;

protected:
    void imageScaled() override {}
};

QImage noisy(int w, int h)
{
    // The fixed seed gives the same picture each time. The varied pixels matter: on a flat picture
    // smooth and fast scaling would look alike, and a wrong mode would go unnoticed.
    QImage img(w, h, QImage::Format_RGB32);
    quint32 seed = 777;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps at 32 bits here, as the generator intends. The lowest byte
            // of the seed is left out of the colour because the low bits of such a generator
            // repeat quickly.
            seed = seed * 1103515245u + 12345u;
            img.setPixel(x, y, qRgb(seed >> 24, (seed >> 16) & 0xFF, (seed >> 8) & 0xFF));
        }
    }
    return img;
}

// Work that keeps a worker busy for a good while: a smooth scaling just below the
// pixel guard.
QImage bigSource()
{
    // Filled once and then shared, so that creating many requests does not cost 16 million pixels
    // each.
    static const QImage img = [] {
        QImage i(4000, 4000, QImage::Format_RGB32);
        i.fill(qRgb(10, 120, 200));
        return i;
    }();
    return img;
}
// 3000 x 3000 is 9,000,000 pixels, still under the 10,000,000 above which scaling turns fast and
// the worker would be done too soon.
const QSize bigTarget(3000, 3000);

// Spins without running the event loop, so that nothing queued is delivered meanwhile.
bool spinUntil(const std::function<bool()> &condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // Giving up returns false, which fails the QVERIFY around the call instead of hanging the
        // test.
        if (timer.elapsed() > ms)
            return false;
        QThread::usleep(200);
    }
    return true;
}

// True in the process that exitsCleanlyWhileScaling() starts from this same program.
bool childMode() { return qEnvironmentVariableIsSet("ZT_SCALECASE_CHILD"); }

// Global so that the exit handler can reach it. It is constructed before the handler is
// registered, so at exit the handler runs before the list is destroyed. The requests are never
// abandoned, because the handler still reads their state.
QList<zt::ScaleCase *> childJobs;

// Runs after the application object is gone: by then no worker may still run, and
// the requests still queued at the end were dropped, not worked through.
void childCheckAtExit()
{
    if (zt::isAnyScaleThreadRunning()) {
        fputs("workers still running after the application ended\n", stdout);
        fflush(stdout);
        // exit() must not be called again from an exit handler. _exit() ends the process at once
        // with this code but does not flush stdio, hence the fflush() before it.
        _exit(3);
    }
    // Counts requests that have left the queue, whether they are still being scaled or already
    // finished.
    int taken = 0;
    for (zt::ScaleCase *job : qAsConst(childJobs))
        taken += job->state() != zt::ScaleCase::Queued ? 1 : 0;
    // Some requests are rightly taken before the end. With 200 queued, up to 100 are tolerated and
    // 101 fail.
    if (taken > childJobs.size() / 2) {
        fprintf(stdout, "%d of %d requests were scaled while the program ended\n", taken, int(childJobs.size()));
        fflush(stdout);
        _exit(4);
    }
}

} // namespace

class TestScaleCase : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void poolSize_data();
    void poolSize();
    void deliversScaledImageOnGuiThread_data();
    void deliversScaledImageOnGuiThread();
    void abandonedWhileQueuedIsNeverScaled();
    void abandonedWhileRunningIsDeletedUndelivered();
    void abandonedAfterDeliveryWasPosted();
    void newestRequestsFirst();
    void requestsAfterWorkerEndsAreTaken();
    void workersRunBelowNormalPriority();
    void exitsCleanlyWhileScaling();

private:
    Log m_log;
    QList<QPointer<zt::ScaleCase>> m_toAbandon;
};

void TestScaleCase::init()
{
    // The limit and the log would otherwise carry over from the previous test; tests that need a
    // single worker set the limit to 1 themselves.
    zt::setScaleThreadLimitForTest(0);
    m_log = Log();
}

void TestScaleCase::cleanup()
{
    // The child has to leave with its workers busy. Waiting for them here would remove the very
    // situation it is started for.
    if (childMode())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(!zt::isAnyScaleThreadRunning(), 20000);
    // Runs the event loop so that deliveries already posted arrive before their requests are
    // withdrawn.
    QTest::qWait(20);
    for (const QPointer<zt::ScaleCase> &c : qAsConst(m_toAbandon)) {
        // The pointer is null when the request has been deleted in the meantime.
        if (c)
            c->abandon();
    }
    m_toAbandon.clear();
    // Gives the withdrawn requests time to be deleted before the next test starts.
    QTest::qWait(20);
    zt::setScaleThreadLimitForTest(0);
}

void TestScaleCase::poolSize_data()
{
    QTest::addColumn<int>("ideal");
    QTest::addColumn<int>("workers");
    // One processor is left to the GUI thread, but there is always a worker: 4 gives 3 and 2 gives
    // 1, while 1 stays 1.
    QTest::newRow("one processor") << 1 << 1;
    QTest::newRow("two") << 2 << 1;
    QTest::newRow("four") << 4 << 3;
    QTest::newRow("eight") << 8 << 7;
}

void TestScaleCase::poolSize()
{
    QFETCH(int, ideal);
    QFETCH(int, workers);
    QCOMPARE(zt::scaleThreadPoolSize(ideal), workers);
}

void TestScaleCase::deliversScaledImageOnGuiThread_data()
{
    QTest::addColumn<QSize>("target");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("used");
    QTest::newRow("smooth as asked") << QSize(37, 11) << int(Qt::SmoothTransformation)
                                     << int(Qt::SmoothTransformation);
    QTest::newRow("fast as asked") << QSize(37, 11) << int(Qt::FastTransformation) << int(Qt::FastTransformation);
    // Above 10,000,000 result pixels smooth scaling is not done.
    QTest::newRow("huge result scaled fast") << QSize(4000, 2600) << int(Qt::SmoothTransformation)
                                             << int(Qt::FastTransformation);
}

void TestScaleCase::deliversScaledImageOnGuiThread()
{
    QFETCH(QSize, target);
    QFETCH(int, asked);
    QFETCH(int, used);
    const QImage src = noisy(60, 40);
    auto *c = new RecordingCase(QStringLiteral("a"), &m_log, src, target, Qt::TransformationMode(asked));
    QPointer<zt::ScaleCase> guard(c);
    QTRY_COMPARE_WITH_TIMEOUT(m_log.delivered.size(), 1, 20000);
    QCOMPARE(m_log.threads.value(0), qApp->thread());
    // The aspect ratio is ignored: the result has exactly the target size.
    QImage expected = src.scaled(target, Qt::IgnoreAspectRatio, Qt::TransformationMode(used));
    QCOMPARE(m_log.images.value(0).size(), target);
    // The picture expected is made with the mode that should have been used, not the one asked
    // for, so the huge row fails if smooth scaling was done after all.
    QVERIFY(m_log.images.value(0) == expected);
    QCOMPARE(c->state(), int(zt::ScaleCase::Delivered));
    // Delivered requests stay alive until their owner withdraws them.
    QTest::qWait(20);
    QVERIFY(guard);
    c->abandon();
    QTRY_VERIFY(guard.isNull());
    // The withdrawal must not bring a second delivery.
    QCOMPARE(m_log.delivered.size(), 1);
}

void TestScaleCase::abandonedWhileQueuedIsNeverScaled()
{
    zt::setScaleThreadLimitForTest(1);
    auto *busy = new RecordingCase(QStringLiteral("busy"), &m_log, bigSource(), bigTarget);
    m_toAbandon << busy;
    // The only worker is now occupied, so the next request is bound to stay in the queue until it
    // is withdrawn.
    QVERIFY(spinUntil([busy] { return busy->state() == zt::ScaleCase::Running; }));

    auto *queued = new RecordingCase(QStringLiteral("queued"), &m_log, noisy(8, 8), QSize(4, 4));
    QPointer<zt::ScaleCase> guard(queued);
    QCOMPARE(queued->state(), int(zt::ScaleCase::Queued));
    queued->abandon();
    QTRY_VERIFY(guard.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!zt::isAnyScaleThreadRunning(), 20000);
    QTest::qWait(20);
    QCOMPARE(m_log.delivered, QStringList{QStringLiteral("busy")});
}

void TestScaleCase::abandonedWhileRunningIsDeletedUndelivered()
{
    auto *c = new RecordingCase(QStringLiteral("running"), &m_log, bigSource(), bigTarget);
    QPointer<zt::ScaleCase> guard(c);
    // Waiting without the event loop means that no delivery can slip in between seeing the state
    // and calling abandon().
    QVERIFY(spinUntil([c] { return c->state() == zt::ScaleCase::Running; }));
    c->abandon();
    // The long timeout allows for the worker finishing its scaling before the request can go.
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 20000);
    QVERIFY(m_log.delivered.isEmpty());
}

void TestScaleCase::abandonedAfterDeliveryWasPosted()
{
    auto *c = new RecordingCase(QStringLiteral("posted"), &m_log, noisy(20, 20), QSize(10, 10));
    QPointer<zt::ScaleCase> guard(c);
    // The worker has scaled it, posted the delivery and ended; nothing has run it yet.
    QVERIFY(spinUntil([] { return !zt::isAnyScaleThreadRunning(); }));
    QVERIFY(guard);
    // Must come before anything runs the event loop: the delivery is still pending, and the
    // QTRY_VERIFY below is the first to process events.
    c->abandon();
    QTRY_VERIFY(guard.isNull());
    QVERIFY(m_log.delivered.isEmpty());
}

void TestScaleCase::newestRequestsFirst()
{
    // With several workers the order of delivery would depend on which finishes first; one worker
    // shows the order of the queue itself.
    zt::setScaleThreadLimitForTest(1);
    auto *busy = new RecordingCase(QStringLiteral("busy"), &m_log, bigSource(), bigTarget);
    m_toAbandon << busy;
    QVERIFY(spinUntil([busy] { return busy->state() == zt::ScaleCase::Running; }));
    // These three pile up behind the busy one, so the worker chooses among them only once all are
    // queued.
    for (const char *name : {"first", "second", "third"})
        m_toAbandon << new RecordingCase(QLatin1String(name), &m_log, noisy(16, 16), QSize(8, 8));
    QTRY_COMPARE_WITH_TIMEOUT(m_log.delivered.size(), 4, 20000);
    QCOMPARE(m_log.delivered, (QStringList{QStringLiteral("busy"), QStringLiteral("third"),
                                           QStringLiteral("second"), QStringLiteral("first")}));
}

void TestScaleCase::requestsAfterWorkerEndsAreTaken()
{
    // A single worker keeps ending on an empty queue while new requests arrive at
    // varying moments; none may be left waiting for a later request.
    zt::setScaleThreadLimitForTest(1);
    const QImage src = noisy(4, 4);
    QStringList names;
    for (int i = 0; i < 1000; ++i) {
        names << QString::number(i);
        auto *c = new RecordingCase(names.last(), &m_log, src, QSize(2, 2));
        m_toAbandon << c;
        // Watch closely, then wait a varying few microseconds: the next request lands
        // somewhere around the moment the worker finds the queue empty.
        QElapsedTimer timer;
        timer.start();
        // Spins without sleeping, since even a short sleep could miss the moment the worker runs
        // out of work.
        while (c->state() == zt::ScaleCase::Queued && timer.elapsed() < 10000) {
        }
        QVERIFY(c->state() != zt::ScaleCase::Queued);
        timer.start();
        // The delay runs from 0 to 99,500 ns in steps of 500, and through that range five times in
        // 1000 rounds. Round 250, for example, waits 50 * 500 = 25,000 ns.
        while (timer.nsecsElapsed() < (i % 200) * 500) {
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_log.delivered.size(), names.size(), 20000);
    // Newest first does not show here: each request was seen leaving the queue before the next was
    // made, so they arrive in the order of creation.
    QCOMPARE(m_log.delivered, names);
}

void TestScaleCase::workersRunBelowNormalPriority()
{
    auto *c = new RecordingCase(QStringLiteral("nice"), &m_log, bigSource(), bigTarget);
    m_toAbandon << c;
    QVERIFY(spinUntil([c] { return c->state() == zt::ScaleCase::Running; }));

    // On Linux the nice value belongs to the thread, and 0 means the calling one, here the GUI
    // thread.
    int ownNice = getpriority(PRIO_PROCESS, 0);
    // Lies below the real range of -20 to 19, so it can only mean that no worker was read.
    int workerNice = -100;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &tid : tasks) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
        // A thread may end between the listing and the open, so a file that cannot be opened is
        // passed over.
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "ScaleThread")
            continue;
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        QByteArray line = stat.readAll();
        // Fields after the command name in parentheses start with field 3; nice is field 19.
        QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // The split starts with field 3 at index 0, so field 19 is at index 16. The cut is made at
        // the last bracket because a thread name may itself contain one.
        workerNice = qMax(workerNice, fields.value(16).toInt());
    }
    QVERIFY2(workerNice != -100, "no running worker found");
    // 19 is the highest nice value, so if the GUI thread already has it no worker can be above it.
    QVERIFY2(workerNice > ownNice || ownNice == 19,
             qPrintable(QStringLiteral("worker nice %1, GUI thread %2").arg(workerNice).arg(ownNice)));
}

void TestScaleCase::exitsCleanlyWhileScaling()
{
    if (childMode()) {
        // Leave the test, and so the program, while every worker is scaling and
        // more requests are queued.
        std::atexit(childCheckAtExit);
        for (int i = 0; i < 200; ++i)
            childJobs << new SilentCase(bigSource(), QSize(1000, 1000), Qt::SmoothTransformation);
        QVERIFY(spinUntil([] { return zt::isAnyScaleThreadRunning(); }));
        // Gives the workers time to get well into the scaling; the check after it makes sure that
        // they have not finished.
        QThread::msleep(50);
        QVERIFY(zt::isAnyScaleThreadRunning());
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZT_SCALECASE_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The function name as argument makes the child run this one test, and the variable set above
    // sends it into the first branch.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("exitsCleanlyWhileScaling")});
    QVERIFY(child.waitForStarted());
    QVERIFY2(child.waitForFinished(60000), "the program did not end while workers were scaling");
    QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, output.constData());
    // Codes 3 and 4 come from childCheckAtExit(), and a failed check in the child gives a code
    // other than 0 too. Its merged output is shown as the reason.
    QVERIFY2(child.exitCode() == 0, output.constData());
    // An exit code of 0 would not prove that the child got as far as running the test; the line in
    // its output does.
    QVERIFY2(output.contains("PASS   : TestScaleCase::exitsCleanlyWhileScaling()"), output.constData());
}

ZT_TEST_MAIN(TestScaleCase)
#include "tst_scalecase.moc"
