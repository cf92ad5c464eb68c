#include "platform/secretstore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <qt5keychain/keychain.h>

namespace zt {

namespace {

constexpr int secretstoreDefaultTimeoutMs = 15000;
int secretstoreTimeoutOverride = 0;

// QtKeychain runs its jobs one after the other. A job that never finishes (a
// session bus that accepts but does not answer) holds up every later one, so
// while it is pending the later calls give up at once instead of each waiting
// for the full time.
QPointer<QKeychain::Job> &secretstoreStuckJob()
{
    static QPointer<QKeychain::Job> job;
    return job;
}

struct SecretstoreOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Starts the job and waits for it. The job deletes itself once it has finished;
// one that times out is left to do so later, because the secret service may
// still call back into it.
SecretstoreOutcome secretstoreRun(QKeychain::Job *job)
{
    SecretstoreOutcome out;
    job->setAutoDelete(true);
    job->setInsecureFallback(false);

    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&out, &loop](QKeychain::Job *done) {
        out.finished = true;
        out.error = done->error();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            out.text = read->textData();
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(secretStoreTimeoutMs());
    job->start();
    if (!out.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!out.finished) {
        // The loop goes away with this frame, and with it the connection above.
        secretstoreStuckJob() = job;
    }
    return out;
}

bool secretstoreUsable()
{
    return QCoreApplication::instance() != nullptr && secretstoreStuckJob().isNull();
}

} // namespace

QString secretServiceName()
{
    return QStringLiteral("Quorvane");
}

int secretStoreTimeoutMs()
{
    return secretstoreTimeoutOverride > 0 ? secretstoreTimeoutOverride : secretstoreDefaultTimeoutMs;
}

void setSecretStoreTimeoutForTest(int ms)
{
    secretstoreTimeoutOverride = ms > 0 ? ms : 0;
}

bool writeSecret(const QString &key, const QString &value)
{
    if (!secretstoreUsable())
        return false;
    auto *job = new QKeychain::WritePasswordJob(secretServiceName());
    job->setKey(key);
    job->setTextData(value);
    SecretstoreOutcome out = secretstoreRun(job);
    return out.finished && out.error == QKeychain::NoError;
}

SecretReadResult readSecret(const QString &key, QString &value)
{
    value.clear();
    if (!secretstoreUsable())
        return SecretReadResult::NoService;
    auto *job = new QKeychain::ReadPasswordJob(secretServiceName());
    job->setKey(key);
    SecretstoreOutcome out = secretstoreRun(job);
    if (!out.finished)
        return SecretReadResult::NoService;
    switch (out.error) {
    case QKeychain::NoError:
        value = out.text;
        return SecretReadResult::Found;
    case QKeychain::EntryNotFound:
        return SecretReadResult::NotFound;
    default:
        return SecretReadResult::NoService;
    }
}

bool deleteSecret(const QString &key)
{
    if (!secretstoreUsable())
        return false;
    auto *job = new QKeychain::DeletePasswordJob(secretServiceName());
    job->setKey(key);
    SecretstoreOutcome out = secretstoreRun(job);
    return out.finished && (out.error == QKeychain::NoError || out.error == QKeychain::EntryNotFound);
}

} // namespace zt
