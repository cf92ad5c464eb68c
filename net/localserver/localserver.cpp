#include "net/localserver/localserver.h"

#include "common/paths/documentpaths.h"
#include "common/update/childprocess.h"
#include "common/webviews/loopbackserver.h"
#include "config/debuglog.h"
#include "net/localserver/localserversegment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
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

// The server launched and its segment, whose port it has not published yet,
// with the secret it was given.
struct LocalserverPending {
    LocalServerSegment *segment = nullptr;
    QByteArray secret;
};

LocalserverPending &localserverPending()
{
    static LocalserverPending pending;
    return pending;
}

// Makes a new segment and starts the server process on it without waiting
// for its port; false (no segment) when either fails.
bool localserverLaunch()
{
    dropLocalServerSegment();
    localserverPending() = LocalserverPending();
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
    if (!server.startDetached()) {
        debugLog(QStringLiteral("Local server: the server process did not start"));
        dropLocalServerSegment();
        return false;
    }
    localserverPending() = {segment, secret};
    return true;
}

// Waits (at most about 10 s) until the launched server has published its
// port, then gives the web views its port and secret; else drops the segment.
void localserverAwaitPort()
{
    const LocalserverPending pending = localserverPending();
    localserverPending() = LocalserverPending();
    if (!pending.segment || pending.segment != localServerSegment())
        return;
    for (int i = 0; i < 2000; ++i) {
        if (pending.segment->port() != 0) {
            setLoopbackServerPort(pending.segment->port());
            setLoopbackServerSecret(pending.secret);
            return;
        }
        QThread::msleep(5);
    }
    debugLog(QStringLiteral("Local server: no port published"));
    dropLocalServerSegment();
}

// Whether the open document has web rows, whose exercise players and game
// pages the server answers (one look through the type index).
bool localserverDocumentHasWebRows()
{
    const QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select 1 from items where type = :type limit 1")))
        return false;
    q.bindValue(QStringLiteral(":type"), QStringLiteral("web"));
    return q.exec() && q.next();
}

// Once the opening of a document with web rows has returned to the event
// loop, the server is started in the background, so that the first exercise
// or game page does not wait for its process to come up (the server costs
// this process only the start of another).
void localserverStartSoon(const QString &folder)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || folder.isEmpty())
        return;
    QTimer::singleShot(0, app, [folder] {
        if (!localServerSegment() && currentDocumentDir() == folder && localserverDocumentHasWebRows())
            localserverLaunch();
    });
}

} // namespace

void startLocalServer()
{
    if (localserverLaunch())
        localserverAwaitPort();
}

QString startedLocalServerUrl(int mode, const QString &kind, const QString &path)
{
    const QString folder = currentDocumentDir();
    if (folder.isEmpty())
        return QString();
    if (!localServerSegment())
        startLocalServer();
    else if (localserverPending().segment)
        localserverAwaitPort();
    LocalServerSegment *segment = localServerSegment();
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
    if (!segment)
        localserverStartSoon(folder);
    return !segment || segment->writeDocument(localserverDocument());
}

void installLocalServer()
{
    setLocalServerUrlProvider(startedLocalServerUrl);
}

} // namespace zt
