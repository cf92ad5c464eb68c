/*
 * Passes the signed-in user between processes through two kinds of shared segment.
 * publishLoginState seals the payload, writes it to a data segment under the first free number and
 * only then stores that number in the index segment. readLoginState goes the other way: it loads
 * the number, attaches that data segment, unseals and checks the payload, and hands the result to
 * CurrentLogin and the host. Both keep the data segment attached afterwards, since it disappears
 * with its last holder.
 */
#include "net/localserver/loginstate.h"

#include "common/accounts/authhash.h"
#include "common/accounts/byteseal.h"
#include "common/parsing/packedtext.h"
#include "common/update/utf8key.h"
#include "config/buildinfo.h"
#include "config/currentlogin.h"
#include "platform/sharedsegment.h"

#include <QCoreApplication>
#include <QSharedMemory>
#include <cerrno>
#include <cstring>
#include <memory>
#include <signal.h>

namespace zt {

namespace {

LoginStateHost *loginstateHost = nullptr;

// The index segment this process has attached, and the data segment it holds
// (its own publication or the one it took over).
std::unique_ptr<QSharedMemory> &loginstateIndex()
{
    static std::unique_ptr<QSharedMemory> index;
    return index;
}

std::unique_ptr<QSharedMemory> &loginstateHeld()
{
    static std::unique_ptr<QSharedMemory> held;
    return held;
}

QByteArray loginstatePath()
{
    return QCoreApplication::applicationFilePath().toUtf8();
}

// The index number: one aligned 32-bit value, stored and loaded without the
// lock so a reader sees the previous or the next number, never a mixture.
quint32 *loginstateNumber()
{
    return static_cast<quint32 *>(loginstateIndex()->data());
}

// Needs an attached index segment; readLoginState makes sure of it before the call.
quint32 loginstateLoadNumber()
{
    return __atomic_load_n(loginstateNumber(), __ATOMIC_SEQ_CST);
}

void loginstateStoreNumber(quint32 n)
{
    // Without an index there is nothing to withdraw, so publishLoginState may store 0 even after a
    // failed attach.
    if (loginstateIndex())
        __atomic_store_n(loginstateNumber(), n, __ATOMIC_SEQ_CST);
}

// Whether the process of the id has gone (a crashed publisher leaves its
// segment behind).
bool loginstatePublisherGone(qint64 pid)
{
    // kill with an id of 0 or less would address process groups, not one process. Signal 0 sends
    // nothing and only tests for existence; an error other than ESRCH, such as a missing
    // permission, counts as still running.
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

void setLoginStateHost(LoginStateHost *host)
{
    loginstateHost = host;
}

LoginStateHost *loginStateHost()
{
    return loginstateHost;
}

// 1 gives "b", 27 gives "B" and 52 gives "ab" (digit 0, then digit 1). The last digit written is
// not 0, so different numbers give different segment keys.
QByteArray toBase52(quint32 n)
{
    QByteArray text;
    while (n > 0) {
        const int digit = int(n % 52);
        text += char(digit < 26 ? 'a' + digit : 'A' + digit - 26);
        n /= 52;
    }
    return text;
}

QByteArray loginStateKey()
{
    // The digest of the executable's path, then the build label: processes of
    // another tree or another build never meet.
    const QString source = QString::fromLatin1(md5Hex(QCoreApplication::applicationFilePath())) + buildLabel();
    return "QuorvaneLogged" + utf8Key(source) + "P";
}

bool attachLoginState()
{
    std::unique_ptr<QSharedMemory> &index = loginstateIndex();
    if (index)
        return true;
    auto memory = std::make_unique<QSharedMemory>(QString::fromLatin1(loginStateKey()));
    if (!memory->attach(QSharedMemory::ReadWrite))
        return false;
    const QByteArray path = loginstatePath();
    const int length = path.size();
    // The index holds the number in bytes 0-3, the path's length in 4-7 and the path from 8 on, so
    // it needs at least length + 8 bytes. The full path is compared because the key holds only a
    // digest of it. On a mismatch the local handle goes and detaches again.
    bool ok = length + 7 < memory->size() && memory->lock();
    if (ok) {
        const auto *data = static_cast<const char *>(memory->constData());
        qint32 stored = 0;
        std::memcpy(&stored, data + 4, 4);
        ok = stored == length && std::memcmp(data + 8, path.constData(), size_t(length)) == 0;
        memory->unlock();
    }
    if (!ok)
        return false;
    index = std::move(memory);
    return true;
}

void detachLoginState()
{
    loginstateHeld().reset();
    loginstateIndex().reset();
}

QByteArray loginStatePayload(const LoginSession &session, const CurrentLogin &login, qint64 pid)
{
    const QStringList fields = session.toStringList()
                               + QStringList{login.login, login.name, login.password, QString::number(pid)};
    return joinQuotedList(fields).toUtf8();
}

bool parseLoginStatePayload(const QByteArray &line, LoginSession &session, CurrentLogin &login, qint64 &pid)
{
    QStringList fields = splitQuotedList(QString::fromUtf8(line));
    // The publisher's process id, then CurrentLogin, then the session.
    if (fields.size() != 11)
        return false;
    bool ok = false;
    // Fields come off the end, in the reverse order of loginStatePayload. pid is written at once
    // and may change even when the result is false; session and login are set only at the end.
    pid = fields.takeLast().toLongLong(&ok);
    if (!ok)
        return false;
    CurrentLogin taken;
    taken.password = fields.takeLast();
    taken.name = fields.takeLast();
    taken.login = fields.takeLast();
    if (taken.login.isEmpty() || taken.name.isEmpty() || taken.password.isEmpty())
        return false;
    // With four fields taken off, the seven of the session remain, and the sixth of them has to be
    // a number.
    fields.at(5).toInt(&ok);
    if (!ok)
        return false;
    LoginSession read;
    read.fromStringList(fields);
    session = read;
    login = taken;
    return true;
}

void publishLoginState(bool publish)
{
    // Letting go first frees the number of this process's earlier publication when nobody else
    // holds that segment, so the search below can use it again.
    loginstateHeld().reset();
    QByteArray payload;
    if (publish && loginstateHost) {
        const LoginSession session = loginstateHost->loginSession();
        const CurrentLogin login = currentUser();
        if (!session.login.isEmpty() && !login.login.isEmpty() && !login.name.isEmpty()
            && !login.password.isEmpty()) {
            // An empty payload stands for withdrawing from here on; a failed scramble ends there
            // too.
            payload = loginStatePayload(session, login, QCoreApplication::applicationPid());
            sealBytes(payload);
            if (!scrambleBytes(payload, true))
                payload.clear();
        }
    }
    attachLoginState();
    if (payload.isEmpty()) {
        loginstateStoreNumber(0);
        return;
    }
    const QByteArray key = loginStateKey();
    if (!loginstateIndex()) {
        const QByteArray path = loginstatePath();
        auto memory = std::make_unique<QSharedMemory>(QString::fromLatin1(key));
        if (createFreshSegment(*memory, path.size() + 8)) {
            if (!memory->lock())
                return;
            auto *data = static_cast<char *>(memory->data());
            const qint32 length = path.size();
            // Number 0 means nothing is published, so a process that attaches now finds no user
            // until the loop below stores a number.
            std::memset(data, 0, 4);
            std::memcpy(data + 4, &length, 4);
            std::memcpy(data + 8, path.constData(), size_t(length));
            memory->unlock();
            loginstateIndex() = std::move(memory);
        } else if (memory->error() == QSharedMemory::AlreadyExists) {
            if (!attachLoginState())
                return;
        } else {
            return;
        }
    }
    // Starts at 1 because 0 means withdrawn, and ends if the counter wraps to 0. While another
    // process still holds number 1, the new payload goes under 2.
    for (quint32 n = 1; n != 0; ++n) {
        auto memory = std::make_unique<QSharedMemory>(QString::fromLatin1(key + toBase52(n)));
        if (createFreshSegment(*memory, payload.size() + 4)) {
            if (!memory->lock()) {
                loginstateStoreNumber(0);
                return;
            }
            auto *data = static_cast<char *>(memory->data());
            const qint32 length = payload.size();
            std::memcpy(data, &length, 4);
            std::memcpy(data + 4, payload.constData(), size_t(length));
            memory->unlock();
            // The handle has to outlive this function, or the segment would vanish. The number is
            // stored last, so a reader that sees it finds the whole payload.
            loginstateHeld() = std::move(memory);
            loginstateStoreNumber(n);
            return;
        }
        // An older publication that some process still holds: the next number.
        if (memory->error() != QSharedMemory::AlreadyExists)
            break;
    }
    loginstateStoreNumber(0);
}

void readLoginState()
{
    if (!attachLoginState())
        return;
    const quint32 n = loginstateLoadNumber();
    if (n == 0) {
        loginstateHeld().reset();
        return;
    }
    auto memory = std::make_unique<QSharedMemory>(QString::fromLatin1(loginStateKey() + toBase52(n)));
    // Attached before the held one is released: both may be the same segment, which would
    // disappear if this process were its last holder.
    if (!memory->attach(QSharedMemory::ReadOnly)) {
        loginstateHeld().reset();
        return;
    }
    loginstateHeld().reset();
    QByteArray payload;
    if (memory->size() <= 4 || !memory->lock())
        return;
    const auto *data = static_cast<const char *>(memory->constData());
    qint32 length = 0;
    std::memcpy(&length, data, 4);
    // The stored length is checked against the real size before copying: a segment of 104 bytes
    // allows 1 to 100.
    if (length >= 1 && length <= memory->size() - 4)
        payload = QByteArray(data + 4, length);
    memory->unlock();
    // Undoes the two steps of publishLoginState in reverse order.
    if (payload.isEmpty() || !scrambleBytes(payload, false) || !unsealBytes(payload))
        return;
    LoginSession session;
    CurrentLogin login;
    qint64 pid = 0;
    if (!parseLoginStatePayload(payload, session, login, pid))
        return;
    if (loginstatePublisherGone(pid)) {
        // Left behind by a publisher that crashed: withdrawn, and the segment
        // goes with this process's detach when nobody else holds it.
        quint32 expected = n;
        // Sets 0 only if the number is still n, so a publication made in the meantime is not
        // withdrawn.
        __atomic_compare_exchange_n(loginstateNumber(), &expected, 0u, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
        return;
    }
    if (session.login.isEmpty())
        return;
    setCurrentUser(login);
    if (loginstateHost)
        loginstateHost->setLoginSession(session);
    // Keeps the segment, and with it its number, taken until this process publishes, reads again
    // or detaches.
    loginstateHeld() = std::move(memory);
}

} // namespace zt
