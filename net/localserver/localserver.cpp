#include "net/localserver/localserver.h"

#include "common/paths/documentpaths.h"
#include "common/update/childprocess.h"
#include "common/webviews/loopbackserver.h"
#include "config/debuglog.h"
#include "net/localserver/localserversegment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace zt {

namespace {

quint32 localserverStartCounter = 0;

// The open document as this process last published it.
PublishedDocument &localserverDocument()
{
    static PublishedDocument document;
    return document;
}

// A new identity: 16 bytes of the system's random source in lower-case hex.
QByteArray localserverNewIdentity()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

// The open document with a new identity: pages built for the one before are
// served nothing from now on.
void localserverRenewDocument(const QString &folder)
{
    PublishedDocument &document = localserverDocument();
    document.folder = folder;
    document.identity = localserverNewIdentity();
    // Only a title of the data store opened as such has its home copy; the
    // same folder name elsewhere (a stick, a download) has none.
    document.ownHomeCopy = !folder.isEmpty() && homeFolderMode() != 0;
}

QString &localserverProgram()
{
    static QString program;
    return program;
}

} // namespace

QString localServerSecretVariable()
{
    return QStringLiteral("ZT_LOCAL_SERVER_SECRET");
}

void setLocalServerProgram(const QString &path)
{
    localserverProgram() = path;
}

namespace {

// A server started whose port has not been read yet: the segment it was
// started on and the secret it was handed.
struct LocalServerLaunch {
    LocalServerSegment *segment = nullptr;
    QByteArray secret;
    QElapsedTimer started;
};

LocalServerLaunch &localserverLaunch()
{
    static LocalServerLaunch launch;
    return launch;
}

// How long a server started ahead may take to publish its port before it
// counts as failed: as long as the blocking wait below looks for it.
constexpr qint64 localserverPortWaitMs = 10000;
// The blocking wait: 50 ms after the start, then a look every 10 ms, 1000
// looks at most.
constexpr int localserverFirstLookMs = 50;
constexpr int localserverLookEveryMs = 10;
constexpr int localserverLooks = 1000;

// Drops any segment, makes a new one and starts the server process on it;
// false when the segment cannot be made (then none is left).
bool localserverLaunchServer()
{
    localserverLaunch() = LocalServerLaunch();
    dropLocalServerSegment();
    const QString key = QStringLiteral("serverZT") + QString::number(QDateTime::currentMSecsSinceEpoch())
        + QLatin1Char('$') + QString::number(localserverStartCounter++) + QLatin1Char('$')
        + QString::number(QCoreApplication::applicationPid());
    auto *segment = new LocalServerSegment(key);
    setLocalServerSegment(segment);
    if (localserverDocument().identity.isEmpty() || localserverDocument().folder != currentDocumentDir())
        localserverRenewDocument(currentDocumentDir());
    if (!segment->create(dataRoot(), homeRoot(), localserverDocument())) {
        debugLog(QStringLiteral("Local server: no shared segment: %1").arg(segment->errorString()));
        dropLocalServerSegment();
        return false;
    }
    const QString program =
        localserverProgram().isEmpty() ? childProcessExecutable() : localserverProgram();
    // The secret goes to the server in its environment, which only this user
    // can read (the command line is every user's to read), and never into this
    // process's own environment, which other programs it starts would inherit.
    const QByteArray secret = newLoopbackServerSecret();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(localServerSecretVariable(), QString::fromLatin1(secret));
    QProcess server;
    server.setProgram(program);
    server.setArguments({QStringLiteral("-server"), key});
    server.setProcessEnvironment(environment);
    // A server that did not start is not told apart from a slow one: neither
    // publishes its port, and the wait below ends either.
    if (!server.startDetached())
        debugLog(QStringLiteral("Local server: the server process did not start"));
    LocalServerLaunch &launch = localserverLaunch();
    launch.segment = segment;
    launch.secret = secret;
    launch.started.start();
    return true;
}

// Whether the started server has published its port; if so, its port and
// secret become the program's. A server that has not published it in time
// counts as failed and its segment is dropped. A segment dropped or replaced
// meanwhile ends the wait.
enum class LocalServerPort { Published, Waiting, Failed };

LocalServerPort localserverReadPort(bool timeOut = true)
{
    LocalServerLaunch &launch = localserverLaunch();
    LocalServerSegment *segment = localServerSegment();
    if (!launch.segment || launch.segment != segment) {
        launch = LocalServerLaunch();
        return segment ? LocalServerPort::Published : LocalServerPort::Failed;
    }
    if (segment->port() != 0) {
        setLoopbackServerPort(segment->port());
        setLoopbackServerSecret(launch.secret);
        launch = LocalServerLaunch();
        return LocalServerPort::Published;
    }
    if (!timeOut || launch.started.elapsed() < localserverPortWaitMs)
        return LocalServerPort::Waiting;
    debugLog(QStringLiteral("Local server: no port published"));
    launch = LocalServerLaunch();
    dropLocalServerSegment();
    return LocalServerPort::Failed;
}

// Waits (blocking) for the port of a started server: from 50 ms after its
// start on, a look every 10 ms; after 1000 looks without a port the server
// counts as failed and its segment is dropped.
void localserverAwaitPort()
{
    LocalServerLaunch &launch = localserverLaunch();
    if (launch.segment && launch.segment == localServerSegment()) {
        const qint64 early = localserverFirstLookMs - launch.started.elapsed();
        if (early > 0)
            QThread::msleep(unsigned(early));
    }
    for (int look = 0; look < localserverLooks; ++look) {
        if (localserverReadPort(false) != LocalServerPort::Waiting)
            return;
        QThread::msleep(localserverLookEveryMs);
    }
    debugLog(QStringLiteral("Local server: no port published"));
    localserverLaunch() = LocalServerLaunch();
    dropLocalServerSegment();
}

// Reads the port of a server started ahead from the event loop, so that the
// page the server was started for finds it ready and nothing waits meanwhile.
void localserverWatchPort(LocalServerSegment *segment)
{
    QTimer::singleShot(5, QCoreApplication::instance(), [segment] {
        if (localserverLaunch().segment == segment && localserverReadPort() == LocalServerPort::Waiting)
            localserverWatchPort(segment);
    });
}

} // namespace

void startLocalServer()
{
    if (localserverLaunchServer())
        localserverAwaitPort();
}

void startLocalServerAhead()
{
    if (localServerSegment() || currentDocumentDir().isEmpty() || !QCoreApplication::instance())
        return;
    if (localserverLaunchServer())
        localserverWatchPort(localServerSegment());
}

LocalServerSegment *runningLocalServer()
{
    if (!localServerSegment())
        startLocalServer();
    else
        localserverAwaitPort();
    return localServerSegment();
}

QString startedLocalServerUrl(int mode, const QString &kind, const QString &path)
{
    const QString folder = currentDocumentDir();
    if (folder.isEmpty())
        return QString();
    LocalServerSegment *segment = runningLocalServer();
    if (!segment)
        return QString();
    const QChar digit = mode == 0 ? QLatin1Char('0') : (mode > 0 ? QLatin1Char('1') : QLatin1Char('2'));
    const QString text = QStringLiteral("http://127.0.0.1:") + QString::number(segment->port()) + QLatin1Char('/')
        + QString::fromLatin1(localserverDocument().identity) + QLatin1Char('/') + digit + kind + QLatin1Char('/')
        + QFileInfo(folder).fileName() + QLatin1Char('/') + path;
    return QUrl(text, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
}

bool publishDocumentDir(const QString &folder)
{
    localserverRenewDocument(folder);
    LocalServerSegment *segment = localServerSegment();
    return !segment || segment->writeDocument(localserverDocument());
}

void installLocalServer()
{
    setLocalServerUrlProvider(startedLocalServerUrl);
}

} // namespace zt
