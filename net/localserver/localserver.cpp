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
#include <QThread>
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

void startLocalServer()
{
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
        return;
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
        return;
    }
    // The port is a look into the segment: asked often, so that the page that
    // started the server waits no longer than the server takes to come up.
    for (int i = 0; i < 5000; ++i) {
        if (segment->port() != 0) {
            setLoopbackServerPort(segment->port());
            setLoopbackServerSecret(secret);
            return;
        }
        QThread::msleep(2);
    }
    debugLog(QStringLiteral("Local server: no port published"));
    dropLocalServerSegment();
}

QString startedLocalServerUrl(int mode, const QString &kind, const QString &path)
{
    const QString folder = currentDocumentDir();
    if (folder.isEmpty())
        return QString();
    if (!localServerSegment())
        startLocalServer();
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
    return !segment || segment->writeDocument(localserverDocument());
}

void installLocalServer()
{
    setLocalServerUrlProvider(startedLocalServerUrl);
}

} // namespace zt
