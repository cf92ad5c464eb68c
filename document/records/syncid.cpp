#include "document/records/syncid.h"

#include <QCoreApplication>
#include <QDateTime>
#include <atomic>

namespace zt {

namespace {

// Appends v in base 127, least significant digit first, each digit plus 1; an
// exhausted value ends the identifier, and so does a remainder of exactly 127,
// which is written as the single symbol 1.
void syncidAppendDigits(QByteArray &out, quint64 v)
{
    for (;;) {
        out.append(char(v % 127 + 1));
        v /= 127;
        if (v == 0)
            return;
        if (v == 127) {
            out.append(char(1));
            return;
        }
    }
}

QByteArray syncidMakePrefix()
{
    quint64 pid = quint64(QCoreApplication::applicationPid());
    quint64 high = pid >> 32;
    quint64 low = pid & 0xFFFFFFFFu;
    quint64 folded = ((high >> 16) ^ (low >> 16) ^ high ^ low) & 0xFFFFu;
    quint64 v = (quint64(QDateTime::currentMSecsSinceEpoch()) << 16) | folded;
    QByteArray out;
    for (int i = 0; i < 8; ++i) {
        out.append(char(v % 127 + 1));
        v /= 127;
    }
    return out;
}

std::atomic<quint64> syncidCounter{0};

} // namespace

QByteArray syncIdPrefix()
{
    static const QByteArray prefix = syncidMakePrefix();
    return prefix;
}

QByteArray newSyncId()
{
    QByteArray id = syncIdPrefix();
    quint64 counter = syncidCounter.load();
    quint64 next;
    do {
        next = counter + 0x10000;
        if (next == 0)
            next = 0x10000;
    } while (!syncidCounter.compare_exchange_weak(counter, next));
    counter = next;
    quint64 v = counter | (quint64(QDateTime::currentMSecsSinceEpoch()) & 0xFFFFu);
    syncidAppendDigits(id, v);
    return id;
}

QString syncIdText(const QByteArray &bytes)
{
    QByteArray id = bytes.isEmpty() ? newSyncId() : bytes;
    int zero = id.indexOf('\0');
    if (zero >= 0)
        id.truncate(zero);
    return QString::fromLatin1(id);
}

} // namespace zt
