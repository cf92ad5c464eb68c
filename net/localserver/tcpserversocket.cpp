#include "net/localserver/tcpserversocket.h"

#include "common/accounts/authhash.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/pagereads.h"
#include "config/sitesettings.h"
#include "net/localserver/httptext.h"
#include "net/localserver/localserversegment.h"
#include "net/localserver/signinhandover.h"
#include "net/localserver/signinpages.h"
#include "net/localserver/tcpserver.h"
#include "net/resources/playercatalogue.h"
#include "net/service/service2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QTimerEvent>
#include <memory>

namespace zt {

namespace {

constexpr int tcpserversocketHeadLimit = 16384;
constexpr qint64 tcpserversocketBodyLimit = 1048576;
constexpr int tcpserversocketIdleMs = 30000;
constexpr qint64 tcpserversocketChunk = 65536;

// The player's files are read from the resources once and answered from that
// copy afterwards, as long as the file keeps its size and modification time:
// the resource-file update replaces them in place while the server runs. A
// file above 1 MB, and any beyond 16 MB kept in all, is read each time (null).
constexpr qint64 tcpserversocketKeptFileLimit = 1 << 20;
constexpr qint64 tcpserversocketKeptLimit = 16 << 20;

struct KeptResource {
    QByteArray bytes;
    qint64 size = 0;
    QDateTime modified;
};

QByteArray tcpserversocketKeptResource(QFile &file)
{
    static QHash<QString, KeptResource> kept;
    static qint64 keptBytes = 0;
    const qint64 size = file.size();
    const QDateTime modified = QFileInfo(file).lastModified();
    const auto found = kept.find(file.fileName());
    if (found != kept.end()) {
        if (found->size == size && found->modified == modified)
            return found->bytes;
        keptBytes -= found->bytes.size();
        kept.erase(found);
    }
    if (size > tcpserversocketKeptFileLimit || keptBytes + size > tcpserversocketKeptLimit)
        return QByteArray();
    QByteArray bytes = file.readAll();
    if (bytes.size() != size) {
        file.seek(0);
        return QByteArray();
    }
    if (bytes.isNull())
        bytes = QByteArray("", 0);
    keptBytes += size;
    kept.insert(file.fileName(), KeptResource{bytes, size, modified});
    return bytes;
}

// How long the page engine may keep an answer: the player's own files for a
// day (they are the program's), the document's files never without asking
// again (a teacher may change them while the program runs).
const QByteArray tcpserversocketResourceCaching = QByteArrayLiteral("max-age=86400");
const QByteArray tcpserversocketDocumentCaching = QByteArrayLiteral("no-cache");

// Whether the rest of a request path has a ".." component.
bool tcpserversocketClimbs(const QByteArray &rest)
{
    QByteArray normal = rest;
    normal.replace('\\', '/');
    return normal.split('/').contains("..");
}

// The file name of a request for a file directly inside an exercise folder
// ("swf/exc0001/NAME" or "swf/user_swf/exc0001/NAME", the folder names in any
// letter case); empty for any other path.
QString tcpserversocketExerciseFileName(const QString &rest)
{
    const QStringList parts = rest.split(QLatin1Char('/'));
    if (parts.size() < 3 || parts.first().toLower() != QLatin1String("swf"))
        return QString();
    const int folder = parts.at(1).toLower() == QLatin1String("user_swf") ? 2 : 1;
    if (parts.size() != folder + 2 || !parts.at(folder).toLower().startsWith(QLatin1String("exc")))
        return QString();
    return parts.last();
}

// The connections' identities in the sign-in record: never 0, and unique
// among the live connections of the process.
quint32 tcpserversocketLastOwner = 0;

quint32 tcpserversocketNewOwner()
{
    if (++tcpserversocketLastOwner == 0)
        ++tcpserversocketLastOwner;
    return tcpserversocketLastOwner;
}

// The raw values of a name in a query or form body, in order.
QList<QByteArray> tcpserversocketRawValues(const QByteArray &text, const QByteArray &name)
{
    QList<QByteArray> values;
    if (text.isEmpty())
        return values;
    for (const QByteArray &item : text.split('&')) {
        const int equals = item.indexOf('=');
        if (percentDecode(equals < 0 ? item : item.left(equals)) == name)
            values.append(equals < 0 ? QByteArray() : item.mid(equals + 1));
    }
    return values;
}

// A value of a posted form: '+' is a blank, then the percent-escapes are
// decoded (so an escaped plus sign stays a plus sign).
QByteArray tcpserversocketFormText(QByteArray raw)
{
    raw.replace('+', ' ');
    return percentDecode(raw);
}

// The registration's password: its characters, each picked by a value of the
// system's random source.
const char tcpserversocketPasswordAlphabet[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*{}-_+";

// The registration form last offered: its state and the e-mail address the
// web service named for that sign-in. The form shows the address read-only,
// and an account is created only for it: a form posted with another address
// would register, and sign in, a person the provider never vouched for.
struct RegistrationOffer {
    QByteArray state;
    QByteArray email;
};

RegistrationOffer &tcpserversocketOffer()
{
    static RegistrationOffer offer;
    return offer;
}

} // namespace

TcpServerSocket::TcpServerSocket(int *connectionCount, QTcpSocket *socket, TcpServer *server)
    : QObject(nullptr), connectionCount(connectionCount), socket(socket), server(server),
      ownerId(tcpserversocketNewOwner())
{
    ++*connectionCount;
    connect(socket, &QTcpSocket::readyRead, this, &TcpServerSocket::slot_readyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &TcpServerSocket::slot_doWrite);
    connect(socket, &QTcpSocket::disconnected, this, &TcpServerSocket::closeConnection);
    connect(socket, &QAbstractSocket::errorOccurred, this,
            &TcpServerSocket::closeConnection);
    idleTimer = startTimer(tcpserversocketIdleMs);
    if (socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &TcpServerSocket::slot_readyRead);
}

TcpServerSocket::~TcpServerSocket()
{
    closeSocket();
    delete file;
    delete service;
    --*connectionCount;
    // A browser that left during the hand-over cancels it.
    const QList<QByteArray> states = params.value("state");
    if (handOverProgress >= 0 && states.size() == 1)
        cancelSignInHandOver(states.first(), ownerId);
}

void TcpServerSocket::timerEvent(QTimerEvent *event)
{
    if (timerId && event->timerId() == timerId) {
        handOverTick();
        return;
    }
    if (event->timerId() == idleTimer) {
        killTimer(idleTimer);
        idleTimer = 0;
        // The request never came whole.
        if (!requestTaken)
            closeConnection();
    }
}

void TcpServerSocket::closeSocket()
{
    if (!socket)
        return;
    QTcpSocket *s = socket;
    socket = nullptr;
    s->disconnect(this);
    s->close();
    s->deleteLater();
}

void TcpServerSocket::closeConnection()
{
    if (closing)
        return;
    closing = true;
    closeSocket();
    deleteLater();
}

void TcpServerSocket::slot_readyRead()
{
    if (requestTaken || !socket)
        return;
    inBuffer += socket->readAll();
    const int headEnd = inBuffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (inBuffer.size() > tcpserversocketHeadLimit)
            closeConnection();
        return;
    }
    if (headEnd > tcpserversocketHeadLimit) {
        closeConnection();
        return;
    }
    const int lineEnd = inBuffer.indexOf("\r\n");
    requestTaken = true;
    headOnly = false;
    int targetStart = 0;
    bool post = false;
    if (inBuffer.startsWith("GET /")) {
        targetStart = 5;
    } else if (inBuffer.startsWith("POST /")) {
        targetStart = 6;
        post = true;
    } else if (inBuffer.startsWith("HEAD /")) {
        targetStart = 6;
        headOnly = true;
    } else {
        closeConnection();
        return;
    }
    const int blank = inBuffer.indexOf(' ', targetStart);
    if (blank < 0 || blank > lineEnd) {
        closeConnection();
        return;
    }
    const QByteArray headers = inBuffer.mid(lineEnd, headEnd - lineEnd).toLower();
    const QByteArray target = inBuffer.mid(targetStart, blank - targetStart);
    const int question = target.indexOf('?');
    path = percentDecode(question < 0 ? target : target.left(question));
    // Anyone else on the machine, and a page that reached the port under
    // another name, gets the same refusal whatever it asks for. The user's
    // browser, which cannot carry the run's secret, reaches only the sign-in
    // entry and the program's icon it asks for beside it, and only while a
    // sign-in waits for it.
    bool allowed = false;
    if (path.isEmpty())
        allowed = signInTokenSet();
    else if (path == "favicon.ico")
        allowed = server->hasRunSecret(headers) || signInTokenSet();
    else
        allowed = server->hasRunSecret(headers);
    if (!server->isOwnHost(headers) || !allowed) {
        sendStatus(403);
        return;
    }
    qint64 length = 0;
    if (post) {
        if (headerValue(headers, "content-type") != "application/x-www-form-urlencoded"
            || headers.contains("\r\ntransfer-encoding:")) {
            sendStatus(501);
            return;
        }
        bool ok = false;
        length = headerValue(headers, "content-length").toUInt(&ok);
        if (!ok) {
            sendStatus(411);
            return;
        }
        if (length > tcpserversocketBodyLimit) {
            closeConnection();
            return;
        }
        if (inBuffer.size() < headEnd + 4 + length) {
            // The whole request is read again once more bytes are there.
            requestTaken = false;
            return;
        }
    }
    if (idleTimer) {
        killTimer(idleTimer);
        idleTimer = 0;
    }
    if (path == "favicon.ico") {
        QFile icon(QStringLiteral(":/image/resources/images/favicon.ico"));
        if (!icon.open(QIODevice::ReadOnly)) {
            sendStatus(404);
            return;
        }
        const QByteArray bytes = icon.readAll();
        outBuffer = httpResponseHead(200, "image/vnd.microsoft.icon", QFileInfo(icon).lastModified(), bytes.size(),
                                     QByteArray())
            + bytes;
        remaining = 0;
        slot_doWrite();
        return;
    }
    if (question >= 0) {
        rawQuery = target.mid(question + 1);
        addFormParameters(params, rawQuery);
    }
    if (post && length > 0) {
        rawBody = inBuffer.mid(headEnd + 4, int(length));
        addFormParameters(params, rawBody);
    }
    readRange(headers);
    inBuffer.clear();
    slot_main();
}

void TcpServerSocket::readRange(const QByteArray &headers)
{
    rangeStart = rangeEnd = -1;
    const QByteArray value = headerValue(headers, "range");
    if (!value.startsWith("bytes="))
        return;
    const QByteArray rangeText = value.mid(6).trimmed();
    const int dash = rangeText.indexOf('-');
    if (dash < 0)
        return;
    bool ok = false;
    if (dash > 0) {
        rangeStart = rangeText.left(dash).toLongLong(&ok);
        if (!ok || rangeStart < 0) {
            rangeStart = -1;
            return;
        }
    }
    if (dash < rangeText.size() - 1) {
        rangeEnd = rangeText.mid(dash + 1).toLongLong(&ok);
        if (!ok || rangeEnd < (rangeStart >= 0 ? rangeStart : 1))
            rangeStart = rangeEnd = -1;
    }
}

bool TcpServerSocket::scheduleRetry()
{
    LocalServerSegment *segment = localServerSegment();
    if (segment && segment->isBusy()) {
        QTimer::singleShot(100, this, &TcpServerSocket::slot_main);
        return true;
    }
    return false;
}

void TcpServerSocket::slot_main()
{
    if (!socket)
        return;
    if (path.isEmpty()) {
        const QList<QByteArray> states = params.value("state");
        if (states.size() == 1)
            signInRedirect(states.first());
        else
            googleLoginCreateAccount();
        return;
    }
    PublishedDocument document;
    if (!server->currentDocument(document) || document.folder.isEmpty()) {
        sendStatus(404);
        return;
    }
    // A page of the open document names it by its identity first; a page of an
    // earlier document (a browser window left open) names another one.
    const int identityEnd = path.indexOf('/');
    if (identityEnd < 0 || !sameTextInConstantTime(path.left(identityEnd), document.identity)) {
        sendStatus(404);
        return;
    }
    const QByteArray pagePath = path.mid(identityEnd + 1);
    const QString documentDir = document.folder;
    const int slash = pagePath.indexOf('/');
    if (slash < 1) {
        sendStatus(404);
        return;
    }
    int mode = 0;
    switch (pagePath.at(0)) {
    case '0': mode = 0; break;
    case '1': mode = 1; break;
    case '2': mode = -1; break;
    default: sendStatus(404); return;
    }
    const QByteArray kind = pagePath.mid(1, slash - 1);
    const int slash2 = pagePath.indexOf('/', slash + 1);
    if (slash2 < 0 || slash2 == slash + 1) {
        sendStatus(404);
        return;
    }
    const QString folderName = QString::fromUtf8(pagePath.mid(slash + 1, slash2 - slash - 1));
    if (folderName != QFileInfo(documentDir).fileName()) {
        sendStatus(404);
        return;
    }
    const QByteArray restBytes = pagePath.mid(slash2 + 1);
    const QString rest = QString::fromUtf8(restBytes);
    if (scheduleRetry())
        return;
    if (tcpserversocketClimbs(restBytes)) {
        sendStatus(404);
        return;
    }
    // A player file of the template, asked from an exercise folder; every
    // other file of the folder (the configuration, the teacher's pictures)
    // comes from the document.
    if (kind.startsWith("tmpl")) {
        const QString name = tcpserversocketExerciseFileName(rest);
        if (!name.isEmpty()) {
            if (std::unique_ptr<QFile> player = serveResourceFile(QString::fromUtf8(kind), name)) {
                serveResource(std::move(player), name);
                return;
            }
        }
    }
    // A file of the resources by its catalogue path.
    if (kind == "r" && rest.endsWith(QLatin1String("/resources.cgi"))) {
        const QList<QByteArray> values = params.value("file");
        if (values.size() == 1) {
            const QString resource = QString::fromUtf8(values.first());
            if (std::unique_ptr<QFile> found = resourceFileExists(resource)) {
                serveResource(std::move(found), resource);
                return;
            }
        }
    }
    while (true) {
        // The home copy of the folder's name is read only for the title it
        // belongs to; another document of that name has none.
        if (mode != 0 && !document.ownHomeCopy) {
            if (mode == -1) {
                mode = 0;
                continue;
            }
            sendStatus(404);
            return;
        }
        const QString base = mode != 0 ? homeTitlePath(documentDir) : documentDir;
        const QString full = QDir::cleanPath(base + QLatin1Char('/') + rest);
        // Only what a page of the document may read: files of its media
        // folders, with their links resolved, and never a database.
        const QString canonical = QFileInfo(full).canonicalFilePath();
        const bool inside = !canonical.isEmpty() && QFileInfo(canonical).isFile()
            && isFileReadableByPage(full, pageReadableFolders(base));
        if (inside) {
            delete file;
            file = new QFile(canonical);
            fromResources = false;
            if (file->open(QIODevice::ReadOnly)) {
                filePath = canonical;
                fileName = rest;
                serveFile();
                return;
            }
            delete file;
            file = nullptr;
            sendStatus(423);
            return;
        }
        if (mode == -1) {
            mode = 0;
            continue;
        }
        sendStatus(404);
        return;
    }
}

void TcpServerSocket::serveResource(std::unique_ptr<QFile> opened, const QString &name)
{
    delete file;
    file = nullptr;
    fromResources = true;
    filePath = opened->fileName();
    fileName = name;
    fileModified = QFileInfo(*opened).lastModified();
    memoryBody = tcpserversocketKeptResource(*opened);
    if (memoryBody.isNull())
        file = opened.release();
    serveFile();
}

void TcpServerSocket::serveFile()
{
    LocalServerSegment *segment = localServerSegment();
    if (segment && segment->isBusy()) {
        delete file;
        file = nullptr;
        QTimer::singleShot(100, this, &TcpServerSocket::slot_main);
        return;
    }
    const bool inMemory = !file;
    fileSize = inMemory ? memoryBody.size() : file->size();
    if (!inMemory)
        fileModified = QFileInfo(*file).lastModified();
    int status = 200;
    qint64 contentLength = fileSize;
    QByteArray contentRange;
    if (rangeStart < 0 && rangeEnd < 0) {
        position = 0;
        remaining = fileSize;
    } else {
        if (rangeStart < 0) {
            position = fileSize - rangeEnd;
            if (position < 0 && fileSize == 0) {
                sendStatus(416);
                return;
            }
            if (position < 0) {
                position = 0;
                remaining = fileSize;
            } else {
                remaining = rangeEnd;
            }
        } else {
            position = rangeStart;
            remaining = fileSize - rangeStart;
            if (remaining <= 0) {
                sendStatus(416);
                return;
            }
            if (rangeEnd >= 0)
                remaining = qMin(remaining, rangeEnd - rangeStart + 1);
        }
        status = 206;
        contentRange = QByteArray::number(position) + '-' + QByteArray::number(position + remaining - 1) + '/'
            + QByteArray::number(fileSize);
        contentLength = remaining;
    }
    outBuffer = httpResponseHead(status, mimeTypeForSuffix(fileName), fileModified, contentLength, contentRange,
                                 fromResources ? tcpserversocketResourceCaching : tcpserversocketDocumentCaching);
    if (inMemory) {
        if (!headOnly)
            outBuffer += memoryBody.mid(position, remaining);
        memoryBody.clear();
        remaining = 0;
    } else if (!headOnly && remaining > 0) {
        qint64 chunk = tcpserversocketChunk;
        if (position != 0) {
            if (!file->seek(position)) {
                sendStatus(500);
                return;
            }
            chunk = tcpserversocketChunk - position % tcpserversocketChunk;
        }
        chunk = qMin(chunk, remaining);
        const QByteArray bytes = file->read(chunk);
        file->close();
        if (bytes.isEmpty() || bytes.size() > remaining) {
            sendStatus(500);
            return;
        }
        position += bytes.size();
        remaining -= bytes.size();
        outBuffer += bytes;
    } else {
        delete file;
        file = nullptr;
        remaining = 0;
    }
    slot_doWrite();
}

void TcpServerSocket::sendStatus(int code)
{
    outBuffer = httpResponseHead(code, QByteArray(), QDateTime(), -1, QByteArray());
    remaining = 0;
    slot_doWrite();
}

void TcpServerSocket::slot_doWrite()
{
    if (!socket || socket->bytesToWrite() != 0)
        return;
    if (!outBuffer.isEmpty()) {
        write();
        return;
    }
    if (remaining != 0 && file) {
        // The file is opened for each chunk, so the main program may replace
        // it between them; a changed file ends the answer.
        if (!file->open(QIODevice::ReadOnly) || file->size() != fileSize
            || QFileInfo(*file).lastModified() != fileModified || !file->seek(position)) {
            file->close();
            closeConnection();
            return;
        }
        const QByteArray bytes = file->read(qMin(tcpserversocketChunk, remaining));
        file->close();
        if (bytes.isEmpty() || bytes.size() > remaining) {
            closeConnection();
            return;
        }
        position += bytes.size();
        remaining -= bytes.size();
        outBuffer = bytes;
        write();
        return;
    }
    if (handOverAfterWrite) {
        handOverAfterWrite = false;
        if (startSignInHandOver())
            return;
    }
    closeConnection();
}

void TcpServerSocket::sendHtml(const QByteArray &body)
{
    remaining = 0;
    outBuffer = httpResponseHead(200, "text/html", QDateTime(), body.size(), QByteArray()) + body;
    slot_doWrite();
}

void TcpServerSocket::signInRedirect(const QByteArray &state)
{
    if (state.size() != SignInHandOver::TokenSize) {
        sendStatus(404);
        return;
    }
    const QList<QByteArray> errors = params.value("error");
    if (errors.size() == 1) {
        // The user declined at the provider, or the provider failed: the
        // record stays as it is.
        if (errors.first() == "access_denied")
            sendHtml(localServerResultPage(64, QByteArray(), state));
        else
            sendHtml(localServerResultPage(74, errors.first(), state));
        return;
    }
    if (!errors.isEmpty()) {
        sendStatus(404);
        return;
    }
    const QList<QByteArray> codes = params.value("code");
    if (codes.size() != 1 || codes.first().isEmpty()) {
        sendStatus(404);
        return;
    }
    const QByteArray code = "C" + codes.first();
    params.insert("code", {code});
    handOverProgress = 0;
    const int r = signInServerStep(handOverReply, handOverProgress, state, ownerId, code);
    if (r == 40) {
        timerId = startTimer(10, Qt::CoarseTimer);
        if (!timerId) {
            cancelSignInHandOver(state, ownerId);
            handOverProgress = -1;
            sendStatus(500);
        }
        return;
    }
    handOverProgress = -1;
    if (r == 22 || r == 21 || r == 8)
        sendHtml(localServerResultPage(0, signInFailureMessage(r), state));
    else
        sendStatus(404);
}

void TcpServerSocket::handOverTick()
{
    if (!socket || handOverProgress < 0)
        return;
    const QList<QByteArray> states = params.value("state");
    const QList<QByteArray> codes = params.value("code");
    if (states.size() != 1 || codes.size() != 1) {
        killTimer(timerId);
        timerId = 0;
        if (codes.isEmpty() && states.size() == 1)
            cancelSignInHandOver(states.first(), ownerId);
        handOverProgress = -1;
        sendStatus(500);
        return;
    }
    const QByteArray state = states.first();
    const int r = signInServerStep(handOverReply, handOverProgress, state, ownerId, codes.first());
    if (r == 40)
        return;
    killTimer(timerId);
    timerId = 0;
    handOverProgress = -1;
    if (handOverAfterPage) {
        // The registration's page is out already.
        closeConnection();
        return;
    }
    if (r == 69) {
        const int nul = handOverReply.indexOf('\0');
        const QByteArray person = nul < 0 ? handOverReply : handOverReply.left(nul);
        // The address as the form shows it (the page reads it as UTF-8).
        tcpserversocketOffer() = RegistrationOffer{state, QString::fromUtf8(person.split('#').value(0)).toUtf8()};
    }
    if (r >= 64)
        sendHtml(localServerResultPage(r, handOverReply, state));
    else if (r == 20)
        sendStatus(404);
    else
        sendHtml(localServerResultPage(0, signInFailureMessage(r), state));
}

void TcpServerSocket::googleLoginCreateAccount()
{
    const QList<QByteArray> states = params.value("reg_state");
    if (states.size() != 1 || states.first().size() != SignInHandOver::TokenSize) {
        sendStatus(404);
        return;
    }
    regState = states.first();
    if (!signInStateMatches(regState)) {
        sendHtml(localServerResultPage(0, signInFailureMessage(8), regState));
        return;
    }
    // The three texts as the form sent them, before their escapes are decoded.
    const QByteArray form = rawQuery + '&' + rawBody;
    const QList<QByteArray> emails = tcpserversocketRawValues(form, "email");
    const QByteArray emailText = emails.size() == 1 ? tcpserversocketFormText(emails.first()) : QByteArray();
    const RegistrationOffer &offer = tcpserversocketOffer();
    if (emailText.isEmpty() || offer.state != regState || offer.email != emailText) {
        sendStatus(404);
        return;
    }
    email = QString::fromUtf8(emailText);
    const QList<QByteArray> roles = params.value("role");
    if (roles.size() != 1 || (roles.first() != "teacher" && roles.first() != "student")) {
        sendStatus(404);
        return;
    }
    role = roles.first() == "teacher" ? 'T' : 'S';
    const QList<QByteArray> names = tcpserversocketRawValues(form, "name");
    const QList<QByteArray> surnames = tcpserversocketRawValues(form, "surname");
    const QString name = names.size() == 1 ? QString::fromUtf8(tcpserversocketFormText(names.first())) : QString();
    const QString surname =
        surnames.size() == 1 ? QString::fromUtf8(tcpserversocketFormText(surnames.first())) : QString();

    // A password nobody sees: the user goes on signing in through the
    // provider. Only its digest is kept.
    QString password;
    for (int i = 0; i < 16; ++i)
        password += QLatin1Char(tcpserversocketPasswordAlphabet[QRandomGenerator::system()->generate() % 75]);
    passwordDigest = md5Hex(password);
    password.fill(QLatin1Char('\0'));
    password.clear();

    // The web service may take longer than the browser waits: the connection
    // stays until its answer is there.
    if (socket) {
        disconnect(socket, &QTcpSocket::disconnected, this, &TcpServerSocket::closeConnection);
        disconnect(socket, &QAbstractSocket::errorOccurred, this, &TcpServerSocket::closeConnection);
    }
    delete service;
    service = new Service2;
    const QString digest = QString::fromLatin1(passwordDigest);
    const QString hash = dailyAuthHash(email, digest);
    const bool teacher = role == 'T';
    QStringList texts{hash,
                      email,
                      teacher ? QString() : selfRegistrationAdmin(),
                      digest,
                      name,
                      surname,
                      teacher ? QStringLiteral("teacher") : QStringLiteral("student")};
    for (int i = 0; i < 7; ++i)
        texts << QString();
    texts << QStringLiteral("Y");
    service->calls << Service2::op_createAccount(texts) << Service2::op_getAdminAccount(hash, email);
    if (!service->start(QString(), QString())) {
        sendHtml(localServerResultPage(71, QCoreApplication::translate("zt::LocalServer",
                                                                         "Nepodařilo se zavolat server.")
                                               .toUtf8(),
                                       regState));
        return;
    }
    connect(service, &Service2::finished, this, &TcpServerSocket::slot_googleLoginCreateAccountFinished,
            Qt::QueuedConnection);
}

void TcpServerSocket::slot_googleLoginCreateAccountFinished()
{
    if (!socket || !service)
        return;
    auto failure = [this](int kind, const QByteArray &text) {
        sendHtml(localServerResultPage(kind, text, regState));
    };
    if (service->state() != 9) {
        failure(73, service->errorText().toUtf8());
        return;
    }
    if (service->results.size() != 2) {
        failure(71, QCoreApplication::translate("zt::LocalServer", "Nesouhlasí počet zpráv.").toUtf8());
        return;
    }
    qint32 id = 0;
    if (!Service2::resultInt(service->results.first(), id)) {
        failure(71, QCoreApplication::translate("zt::LocalServer", "Server vrátil neplatná data.").toUtf8());
        return;
    }
    if (id < 1) {
        failure(72, QByteArray::number(id));
        return;
    }
    const QByteArray admin = service->results.at(1);
    if (!admin.isEmpty()) {
        const QByteArray text = QByteArray(1, role) + QByteArray::number(id) + ':' + passwordDigest + ':'
            + email.toUtf8() + ':' + admin;
        params.insert("state", {regState});
        params.insert("code", {text});
        handOverAfterWrite = true;
    }
    sendHtml(localServerResultPage(70, QByteArray(), regState));
}

bool TcpServerSocket::startSignInHandOver()
{
    const QList<QByteArray> states = params.value("state");
    const QList<QByteArray> codes = params.value("code");
    if (states.size() != 1 || codes.size() != 1)
        return false;
    handOverProgress = 0;
    const int r = signInServerStep(handOverReply, handOverProgress, states.first(), ownerId, codes.first());
    if (r != 40) {
        handOverProgress = -1;
        return false;
    }
    timerId = startTimer(10, Qt::CoarseTimer);
    if (timerId) {
        handOverAfterPage = true;
        return true;
    }
    cancelSignInHandOver(states.first(), ownerId);
    handOverProgress = -1;
    return false;
}

void TcpServerSocket::write()
{
    const qint64 n = socket->write(outBuffer);
    if (n >= 1 && n <= outBuffer.size()) {
        outBuffer = outBuffer.mid(int(n));
        return;
    }
    closeConnection();
}

} // namespace zt
