#pragma once
// Background image scaling: a page item that needs a copy of its picture at the
// current zoom creates a ScaleCase; a small pool of ScaleThread workers scales it
// and the result comes back on the GUI thread through ScaleCase::imageScaled.
// This is the program's only worker-thread work. Every result and every deletion
// reaches the GUI thread through queued calls on the request object.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QThread>

namespace zt {

class ScaleCase : public QObject {
    Q_OBJECT
public:
    enum State { Queued = 0, Running = 1, Abandoned = 2, Delivered = 3 };

    // Creates the request (no parent) and queues it at once. GUI thread only.
    ScaleCase(const QImage &source, const QSize &targetSize, Qt::TransformationMode mode);
    ~ScaleCase() override;

    // Withdraws the request; it is deleted later on the GUI thread. The caller must
    // not touch the object afterwards. Call it when the result is no longer wanted
    // and after the result has been used.
    void abandon();

    // The request's state (read under the job lock).
    int state() const;

public slots:
    // Delivery on the GUI thread, queued by the worker that scaled the request.
    void f();

protected:
    // Called on the GUI thread when the scaled image is in `result`; the result is
    // emptied again when this returns.
    virtual void imageScaled() = 0;

    QImage result;

private:
    friend class ScaleThread;
    friend void scalecaseSubmit(ScaleCase *job);

    QImage source;
    QSize targetSize;
    Qt::TransformationMode transformationMode;
    int jobState = Queued; // guarded by the job lock
};

// One worker of the pool. Workers end whenever the queue is empty and are started
// again by the next request; they are never deleted.
class ScaleThread : public QThread {
    Q_OBJECT
public:
    ScaleThread();

protected:
    void run() override;

private:
    friend void scalecaseSubmit(ScaleCase *job);
    friend bool isAnyScaleThreadRunning();
    bool active = false; // guarded by the job lock: started and not yet past its last look at the queue
};

// True while at least one worker of the pool runs.
bool isAnyScaleThreadRunning();

// Workers in the pool of a machine with that many logical processors: one less, at least one.
int scaleThreadPoolSize(int idealThreadCount);

// Test seam: use only the first `limit` workers of the pool (0 or less: all of them).
void setScaleThreadLimitForTest(int limit);

} // namespace zt
