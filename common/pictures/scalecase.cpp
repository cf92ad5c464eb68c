#include "common/pictures/scalecase.h"

#include "common/pictures/imagehelpers.h"
#include "platform/threadpriority.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

namespace zt {

namespace {

// The queue, its lock and the workers. Made on first use and never destroyed, so
// that a worker still finishing while the process ends never meets a destroyed
// lock; the application's shutdown stops the pool first (scalecaseShutdown).
struct ScalecasePool {
    QMutex lock;
    QList<ScaleCase *> queue;
    QList<ScaleThread *> threads;
    int limit = 0;
    bool stopping = false;
};

void scalecaseShutdown();

ScalecasePool &scalecasePool()
{
    static ScalecasePool *pool = [] {
        auto *p = new ScalecasePool;
        int count = scaleThreadPoolSize(usableProcessorCount());
        for (int i = 0; i < count; ++i)
            p->threads.append(new ScaleThread);
        p->limit = count;
        qAddPostRoutine(scalecaseShutdown);
        return p;
    }();
    return *pool;
}

// Runs while the application object is destroyed: queued requests are dropped and
// the workers are waited for, each finishing at most the image it is scaling, so
// that no worker outlives the objects it reports to.
void scalecaseShutdown()
{
    ScalecasePool &pool = scalecasePool();
    {
        QMutexLocker locker(&pool.lock);
        pool.stopping = true;
        pool.queue.clear();
    }
    for (ScaleThread *t : qAsConst(pool.threads))
        t->wait();
}

// One step below the caller, not below idle. The GUI thread reports
// InheritPriority, which stands for normal here.
QThread::Priority scalecaseWorkerPriority()
{
    QThread::Priority caller = QThread::currentThread()->priority();
    if (caller == QThread::InheritPriority)
        caller = QThread::NormalPriority;
    if (caller <= QThread::IdlePriority)
        return QThread::IdlePriority;
    return QThread::Priority(int(caller) - 1);
}

} // namespace

void scalecaseSubmit(ScaleCase *job)
{
    ScalecasePool &pool = scalecasePool();
    ScaleThread *toStart = nullptr;
    {
        QMutexLocker locker(&pool.lock);
        pool.queue.append(job);
        if (!pool.stopping) {
            for (int i = 0; i < pool.limit; ++i) {
                if (!pool.threads.at(i)->active) {
                    toStart = pool.threads.at(i);
                    toStart->active = true;
                    break;
                }
            }
        }
    }
    if (toStart) {
        // A worker that has just given up on an empty queue may still be returning
        // from run(); let it end so that it can be started again.
        toStart->wait();
        toStart->start(scalecaseWorkerPriority());
    }
}

ScaleCase::ScaleCase(const QImage &image, const QSize &size, Qt::TransformationMode mode)
    : QObject(nullptr), source(image), targetSize(size), transformationMode(mode)
{
    scalecaseSubmit(this);
}

ScaleCase::~ScaleCase() = default;

int ScaleCase::state() const
{
    QMutexLocker locker(&scalecasePool().lock);
    return jobState;
}

void ScaleCase::abandon()
{
    ScalecasePool &pool = scalecasePool();
    {
        QMutexLocker locker(&pool.lock);
        if (jobState == Running) {
            // The worker or the delivery deletes it.
            jobState = Abandoned;
            return;
        }
        if (jobState == Queued)
            pool.queue.removeOne(this);
    }
    source = QImage();
    deleteLater();
}

void ScaleCase::f()
{
    bool abandoned;
    {
        QMutexLocker locker(&scalecasePool().lock);
        abandoned = jobState == Abandoned;
        if (!abandoned)
            jobState = Delivered;
    }
    if (abandoned) {
        result = QImage();
        deleteLater();
        return;
    }
    imageScaled();
    result = QImage();
}

ScaleThread::ScaleThread()
{
    setObjectName(QStringLiteral("ScaleThread"));
}

void ScaleThread::run()
{
    lowerCurrentThreadPriority(priority());
    ScalecasePool &pool = scalecasePool();
    for (;;) {
        ScaleCase *job;
        {
            QMutexLocker locker(&pool.lock);
            if (pool.queue.isEmpty() || pool.stopping) {
                active = false;
                return;
            }
            // Newest first.
            job = pool.queue.takeLast();
            job->jobState = ScaleCase::Running;
        }
        // Nothing else touches the source and the result of a running request.
        job->result = scaledImageToSize(job->source, job->targetSize, Qt::IgnoreAspectRatio,
                                        job->transformationMode);
        job->source = QImage();

        QMutexLocker locker(&pool.lock);
        if (pool.stopping) {
            // The application is going away: nobody is left to take the result.
            job->result = QImage();
            continue;
        }
        if (job->jobState == ScaleCase::Abandoned) {
            job->result = QImage();
            QMetaObject::invokeMethod(job, "deleteLater", Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(job, "f", Qt::QueuedConnection);
        }
    }
}

bool isAnyScaleThreadRunning()
{
    ScalecasePool &pool = scalecasePool();
    QMutexLocker locker(&pool.lock);
    for (ScaleThread *t : qAsConst(pool.threads)) {
        if (t->active)
            return true;
    }
    return false;
}

int scaleThreadPoolSize(int idealThreadCount)
{
    return qMax(1, idealThreadCount - 1);
}

void setScaleThreadLimitForTest(int limit)
{
    ScalecasePool &pool = scalecasePool();
    QMutexLocker locker(&pool.lock);
    pool.limit = limit > 0 ? qMin(limit, pool.threads.size()) : pool.threads.size();
}

} // namespace zt
