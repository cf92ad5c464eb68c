// The weight a worker thread gives itself on the processor and on the disk: its
// own thread only, never the program thread beside it.

#include "support/testenv.h"

#include "platform/threadpriority.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int tstThreadpriorityIo(long tid)
{
    return int(syscall(SYS_ioprio_get, 1, int(tid)));
}

long tstThreadpriorityTid()
{
    return syscall(SYS_gettid);
}

} // namespace

class TestThreadPriority : public QObject {
    Q_OBJECT

private slots:
    void workerLowersOnlyItself()
    {
        const long mainTid = tstThreadpriorityTid();
        const int mainIo = tstThreadpriorityIo(mainTid);
        if (mainIo < 0)
            QSKIP("this kernel does not tell I/O priorities");
        const int mainNice = getpriority(PRIO_PROCESS, id_t(mainTid));
        int workerIo = -1;
        int workerNice = -100;
        QThread *worker = QThread::create([&] {
            zt::lowerCurrentThreadPriority(QThread::LowestPriority);
            zt::lowerCurrentThreadIoPriority();
            const long tid = tstThreadpriorityTid();
            workerIo = tstThreadpriorityIo(tid);
            workerNice = getpriority(PRIO_PROCESS, id_t(tid));
        });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        // The idle class of the kernel's I/O priorities, in its encoding.
        QCOMPARE(workerIo >> 13, 3);
        QCOMPARE(workerNice, qMin(19, mainNice + 10));
        QCOMPARE(tstThreadpriorityIo(mainTid), mainIo);
        QCOMPARE(getpriority(PRIO_PROCESS, id_t(mainTid)), mainNice);
    }

    // A program confined to fewer processors than the machine has (a container,
    // taskset) counts those it may run on.
    void usableProcessorsFollowAffinity()
    {
        cpu_set_t before;
        CPU_ZERO(&before);
        QCOMPARE(sched_getaffinity(0, sizeof(before), &before), 0);
        QCOMPARE(zt::usableProcessorCount(), CPU_COUNT(&before));
        int first = 0;
        while (!CPU_ISSET(first, &before))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        QCOMPARE(sched_setaffinity(0, sizeof(one), &one), 0);
        const int confined = zt::usableProcessorCount();
        QCOMPARE(sched_setaffinity(0, sizeof(before), &before), 0);
        QCOMPARE(confined, 1);
    }
};

ZT_TEST_MAIN(TestThreadPriority)
#include "tst_threadpriority.moc"
