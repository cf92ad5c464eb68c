/*
 * Moves a sign-in text and its answer between two processes through one small fixed record of
 * shared memory. newToken opens a run, serverStep offers the text chunk by chunk, takeCode gathers
 * it, putResult writes the answer and serverStep fetches that too. The status byte says whose turn
 * it is, and the owner field ties a transfer to one connection. The class methods rely on the
 * caller holding the segment lock; the free functions reach them through withSignInRecord and fall
 * back to a default value when there is no segment.
 */
#include "net/localserver/signinhandover.h"

#include "common/parsing/packedtext.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtEndian>
#include <cstring>

namespace zt {

namespace {

// Offsets inside the record.
constexpr int signinhandoverTimeAt = 0;
// The fields follow one another without gaps: time 0-7, owner 8-11, token 12-21, status 22, buffer
// 23-127. So 23 + 105 fills the 128 bytes exactly, and a larger chunk would run past the record.
constexpr int signinhandoverOwnerAt = 8;
constexpr int signinhandoverTokenAt = 12;
constexpr int signinhandoverStatusAt = 22;
constexpr int signinhandoverBufferAt = 23;

qint64 signinhandoverNow()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

qint64 SignInHandOver::resultTimeMs() const
{
    return qFromLittleEndian<qint64>(bytes + signinhandoverTimeAt);
}

quint32 SignInHandOver::owner() const
{
    return qFromLittleEndian<quint32>(bytes + signinhandoverOwnerAt);
}

void SignInHandOver::setOwner(quint32 value)
{
    qToLittleEndian<quint32>(value, bytes + signinhandoverOwnerAt);
}

int SignInHandOver::status() const
{
    return bytes[signinhandoverStatusAt];
}

void SignInHandOver::setStatus(int value)
{
    bytes[signinhandoverStatusAt] = uchar(value);
}

bool SignInHandOver::hasToken() const
{
    return bytes[signinhandoverTokenAt] != 0;
}

QByteArray SignInHandOver::token() const
{
    if (!hasToken())
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(bytes + signinhandoverTokenAt), TokenSize);
}

bool SignInHandOver::tokenMatches(const QByteArray &state) const
{
    // The size is compared first, as memcmp would read past the end of a shorter state.
    return hasToken() && state.size() == TokenSize
        && std::memcmp(state.constData(), bytes + signinhandoverTokenAt, TokenSize) == 0;
}

void SignInHandOver::newToken()
{
    // Ten symbols of six bits, all from the system's random source: a page in
    // the user's browser must not be able to guess the state and sign the user
    // in with a code of its own.
    const quint64 random = QRandomGenerator::system()->generate64();
    // Symbol i takes bits 6i to 6i+5 of the number: symbol 0 bits 0-5, symbol 9 bits 54-59. The
    // top four bits go unused.
    for (int i = 0; i < TokenSize; ++i)
        bytes[signinhandoverTokenAt + i] = uchar(symbol6(int((random >> (6 * i)) & 0x3F)));
    setStatus(0);
    setOwner(0);
}

void SignInHandOver::reset(bool force)
{
    // A waiting result keeps its token, because serverStep could not match the state and fetch it
    // otherwise. Status 128 stays even after it is taken, so a signed-in record is cleared by
    // force alone.
    if (force || status() < 64)
        bytes[signinhandoverTokenAt] = 0;
}

void SignInHandOver::offer(const QByteArray &data, int from)
{
    // An index at or past the end gives 0, not a negative length. For 250 bytes, the calls from 0,
    // 105 and 210 copy 105, 105 and 40 bytes.
    const int n = qMin(ChunkSize, qMax(0, int(data.size()) - from));
    if (n > 0)
        std::memcpy(bytes + signinhandoverBufferAt, data.constData() + from, size_t(n));
    // A full chunk carries no 0 byte, which tells takeCode that more follows. A text of exactly
    // 105 bytes therefore needs a second, empty chunk to end it.
    if (n < ChunkSize)
        bytes[signinhandoverBufferAt + n] = 0;
}

int SignInHandOver::serverStep(QByteArray &reply, int &progress, const QByteArray &state, quint32 caller,
                               const QByteArray &data, qint64 nowMs)
{
    if (!tokenMatches(state))
        return 8;
    const int current = status();
    if (progress == 0) {
        if (data.isEmpty() || data.contains('\0'))
            return 20;
        if (current == 128)
            return 22;
        if (current >= 8 && current < 64)
            return 21;
        // A result nobody took holds new offers back for a moment.
        if (current >= 64 && resultTimeMs() + 999 >= nowMs)
            return 40;
        // During the hold above progress stays 0, so the next poll tries this first offer again.
        // With a result written at 5000 ms, offers wait through 5999 and pass at 6000.
        offer(data, 0);
        progress = ChunkSize;
        setStatus(41);
        setOwner(caller);
        return 40;
    }
    // Whatever ends a transfer early sets the owner to 0, so the connection that held it lands
    // here and learns the reason from the status. 9 means that another connection has taken the
    // record over.
    if (owner() != caller)
        return current <= 7 ? current : 9;
    switch (current) {
    case 41:
    case 44:
        return 40;
    case 42: {
        // Progress beyond the end means the closing 0 byte was already offered. Equality must
        // pass, since a text of 105 bytes still owes its empty chunk.
        if (data.size() - progress < 0) {
            setStatus(2);
            setOwner(0);
            return 10;
        }
        offer(data, progress);
        progress += ChunkSize;
        setStatus(41);
        return 40;
    }
    case 43:
        reply.append(reinterpret_cast<const char *>(bytes + signinhandoverBufferAt), ChunkSize);
        setStatus(44);
        return 40;
    default:
        break;
    }
    if (current >= 64) {
        const char *buffer = reinterpret_cast<const char *>(bytes + signinhandoverBufferAt);
        reply.append(buffer, int(qstrnlen(buffer, ChunkSize)));
        // 128 is left in place so that a repeated request gets 22 on its first step. The other
        // codes become 1, which frees the record for a new offer.
        if (current != 128) {
            setStatus(1);
            setOwner(0);
        }
        return current;
    }
    return 11;
}

void SignInHandOver::cancel(const QByteArray &state, quint32 caller)
{
    if (tokenMatches(state) && owner() == caller && status() != 128) {
        setStatus(3);
        setOwner(0);
    }
}

int SignInHandOver::takeCode(QByteArray &text, quint32 &caller, const QByteArray &state)
{
    if (!tokenMatches(state)) {
        text.clear();
        caller = 0;
        return -1;
    }
    const int current = status();
    if (current == 42) {
        if (owner() != caller) {
            text.clear();
            setStatus(4);
            setOwner(0);
            caller = 0;
        }
        return 0;
    }
    // Nothing is on offer, so a half-gathered text is dropped and cannot be joined to a later one.
    if (current != 41) {
        text.clear();
        caller = 0;
        return 0;
    }
    if (owner() != caller) {
        // Another connection's text begins.
        caller = owner();
        text.clear();
    }
    const char *buffer = reinterpret_cast<const char *>(bytes + signinhandoverBufferAt);
    const int n = int(qstrnlen(buffer, ChunkSize));
    text.append(buffer, n);
    // The status stays 41, which putResult and abort need. A further call after this 1 would
    // append the last chunk again.
    if (n < ChunkSize)
        return 1;
    setStatus(42);
    return 0;
}

int SignInHandOver::putResult(const QByteArray &state, int code, const QByteArray &text, qint64 nowMs)
{
    if (code < 64 || code > 128 || !tokenMatches(state))
        return 0;
    const int current = status();
    if (current == 43)
        return 2;
    if (current != 41 && current != 44)
        return 0;
    const int n = int(qstrnlen(text.constData(), size_t(text.size())));
    // The last part needs room for its 0 byte, so it holds at most 104 bytes. A result of 150
    // bytes goes as 105 with status 43, then as 45 with the final code.
    if (n > ChunkSize - 1) {
        std::memcpy(bytes + signinhandoverBufferAt, text.constData(), ChunkSize);
        setStatus(43);
        return 1;
    }
    if (n > 0)
        std::memcpy(bytes + signinhandoverBufferAt, text.constData(), size_t(n));
    bytes[signinhandoverBufferAt + n] = 0;
    setStatus(code);
    qToLittleEndian<qint64>(nowMs, bytes + signinhandoverTimeAt);
    return 0;
}

void SignInHandOver::abort(const QByteArray &state)
{
    if (tokenMatches(state) && status() == 41) {
        setStatus(5);
        setOwner(0);
    }
}

quint16 beginExternalSignIn(QByteArray &stateToken)
{
    stateToken.clear();
    LocalServerSegment *segment = runningLocalServer();
    if (!segment)
        return 0;
    bool done = segment->withSignInRecord([&stateToken](SignInHandOver &record) {
        record.newToken();
        stateToken = record.token();
    });
    return done ? segment->port() : 0;
}

int takeSignInCode(QByteArray &text, quint32 &owner, const QByteArray &stateToken)
{
    int result = -1;
    LocalServerSegment *segment = localServerSegment();
    if (segment)
        segment->withSignInRecord(
            [&](SignInHandOver &record) { result = record.takeCode(text, owner, stateToken); });
    return result;
}

int putSignInResult(const QByteArray &stateToken, int code, const QByteArray &text)
{
    int result = 0;
    LocalServerSegment *segment = localServerSegment();
    if (segment)
        segment->withSignInRecord([&](SignInHandOver &record) {
            result = record.putResult(stateToken, code, text, signinhandoverNow());
        });
    return result;
}

void abortExternalSignIn(const QByteArray &stateToken)
{
    if (LocalServerSegment *segment = localServerSegment())
        segment->withSignInRecord([&](SignInHandOver &record) { record.abort(stateToken); });
}

void resetExternalSignIn(bool force)
{
    if (LocalServerSegment *segment = localServerSegment())
        segment->withSignInRecord([force](SignInHandOver &record) { record.reset(force); });
}

int signInServerStep(QByteArray &reply, int &progress, const QByteArray &state, quint32 owner,
                     const QByteArray &data)
{
    // Stays 0 without a segment; as that is not 40, the connection stops polling.
    int result = 0;
    if (LocalServerSegment *segment = localServerSegment())
        segment->withSignInRecord([&](SignInHandOver &record) {
            result = record.serverStep(reply, progress, state, owner, data, signinhandoverNow());
        });
    return result;
}

void cancelSignInHandOver(const QByteArray &state, quint32 owner)
{
    if (LocalServerSegment *segment = localServerSegment())
        segment->withSignInRecord([&](SignInHandOver &record) { record.cancel(state, owner); });
}

bool signInTokenSet()
{
    bool set = false;
    if (LocalServerSegment *segment = localServerSegment())
        segment->withSignInRecord([&set](SignInHandOver &record) { set = record.hasToken(); });
    return set;
}

bool signInStateMatches(const QByteArray &state)
{
    bool matches = false;
    if (LocalServerSegment *segment = localServerSegment())
        segment->withSignInRecord([&](SignInHandOver &record) { matches = record.tokenMatches(state); });
    return matches;
}

} // namespace zt
