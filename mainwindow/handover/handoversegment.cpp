/*
 * Builds and reads the shared block through which two windows exchange text: a header with both
 * folder texts, then a mailbox that fills the rest. header() and createWithPayload() lay the block
 * out, and mailboxOffset() finds the mailbox again from the two stored lengths. Later access
 * begins with lockHandOverMailbox(); mailboxText() and writeMailbox() take a position in that
 * mailbox and rely on the lock still being held, which the caller ends with unlock().
 */
#include "mainwindow/handover/handoversegment.h"

#include "platform/sharedsegment.h"

#include "common/files/safefilename.h"
#include "common/paths/documentpaths.h"
#include "common/resources/resourcessyncrecord.h"
#include "config/debuglog.h"
#include "net/resources/resourcesstate.h"

#include <QtEndian>

#include <cstring>

namespace zt {

namespace {

QByteArray utf16Bytes(const QString &text)
{
    QByteArray bytes(text.size() * 2, '\0');
    for (int i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), bytes.data() + 2 * i);
    return bytes;
}

// Both lengths are compared first, so the joined text cannot match with the border between the two
// folders in another place. For folders of 5 and 7 units the mailbox starts at 92 + 24 = 116, and
// 24 bytes are compared.
bool foldersMatch(const char *data, int mailbox)
{
    const int l1 = qFromLittleEndian<quint16>(data + 88);
    const int l2 = qFromLittleEndian<quint16>(data + 90);
    const QString root = dataRoot();
    const QString home = homeRoot();
    if (l1 != root.size() || l2 != home.size() || l1 == 0 || l2 == 0)
        return false;
    return std::memcmp(data + 92, utf16Bytes(root + home).constData(), size_t(mailbox - 92)) == 0;
}

} // namespace

HandOverSegment::HandOverSegment(const QString &key) : QSharedMemory(key) {}

QByteArray HandOverSegment::header(const QByteArray &record, const QString &dataRootPath,
                                   const QString &homeRootPath)
{
    QByteArray bytes = record.left(RecordSize);
    // A short record is filled up with zeros, since the lengths must stand at byte 88 whatever the
    // record's size.
    bytes.append(RecordSize - bytes.size(), '\0');
    const bool withTexts = !dataRootPath.isEmpty() && !homeRootPath.isEmpty() && dataRootPath.size() <= 65535
                           && homeRootPath.size() <= 65535;
    char lengths[4];
    qToLittleEndian<quint16>(withTexts ? quint16(dataRootPath.size()) : 0, lengths);
    qToLittleEndian<quint16>(withTexts ? quint16(homeRootPath.size()) : 0, lengths + 2);
    bytes.append(lengths, 4);
    if (withTexts)
        bytes += utf16Bytes(dataRootPath + homeRootPath);
    return bytes;
}

int HandOverSegment::mailboxOffset(const char *data, int size)
{
    if (!data || size < HeaderSize + 1)
        return -1;
    const int l1 = qFromLittleEndian<quint16>(data + 88);
    const int l2 = qFromLittleEndian<quint16>(data + 90);
    const int offset = HeaderSize + 2 * (l1 + l2);
    return offset < size ? offset : -1;
}

void HandOverSegment::release(HandOverSegment *segment)
{
    if (!segment)
        return;
    // The key must be copied before the delete, which also detaches the segment.
    const QString segmentKey = segment->key();
    delete segment;
    HandOverSegment again(segmentKey);
    if (again.attach(QSharedMemory::ReadOnly))
        again.detach();
}

QString HandOverSegment::childKey(qint64 seconds, quint32 counter, qint64 pid, const QString &documentPath)
{
    // The path goes in last, so a percent sign with a digit in it is not taken for a placeholder
    // by a later arg().
    return QStringLiteral("%1$%2$%3$%4").arg(seconds).arg(counter).arg(pid).arg(safeFileName(documentPath));
}

bool HandOverSegment::createWithPayload(const QByteArray &headerBytes, const QByteArray &payload)
{
    const int size = headerBytes.size() + payload.size() + 100;
    if (!createFreshSegment(*this, size))
        return false;
    if (!lock())
        return false;
    char *data = static_cast<char *>(this->data());
    // The zeros left behind the payload also supply the NUL that ends the mailbox text.
    std::memset(data, 0, size_t(size));
    std::memcpy(data, headerBytes.constData(), size_t(headerBytes.size()));
    char *mailbox = data + headerBytes.size();
    mailbox[0] = 'S';
    std::memcpy(mailbox + 1, payload.constData(), size_t(payload.size()));
    unlock();
    return true;
}

QByteArray HandOverSegment::mailboxText(const char *mailbox) const
{
    const char *end = static_cast<const char *>(constData()) + size();
    const char *at = mailbox;
    while (at < end && *at)
        ++at;
    return QByteArray(mailbox, int(at - mailbox));
}

bool HandOverSegment::writeMailbox(char *mailbox, const QByteArray &text)
{
    const char *end = static_cast<const char *>(constData()) + size();
    // The 1 is for the closing NUL: with 10 bytes left, a text of 9 still fits.
    if (mailbox + text.size() + 1 > end) {
        debugLog(QStringLiteral("HandOverSegment: a command of %1 bytes does not fit the mailbox; left out")
                     .arg(text.size()));
        return false;
    }
    std::memcpy(mailbox, text.constData(), size_t(text.size()));
    mailbox[text.size()] = '\0';
    return true;
}

char *lockHandOverMailbox(HandOverSegment *segment)
{
    if (!segment || !segment->data() || !segment->lock())
        return nullptr;
    char *data = static_cast<char *>(segment->data());
    const int offset = HandOverSegment::mailboxOffset(data, segment->size());
    if (offset < 0) {
        // Unlocked here, because a null answer tells the caller not to.
        segment->unlock();
        return nullptr;
    }
    if (foldersMatch(data, offset)) {
        ResourcesSyncRecord shared = ResourcesSyncRecord::fromBytes(data, HandOverSegment::RecordSize);
        syncResourceState(shared);
        const QByteArray bytes = shared.toBytes();
        // At most 88 bytes go back, so the folder lengths right behind the record stay untouched.
        std::memcpy(data, bytes.constData(), size_t(qMin<int>(bytes.size(), HandOverSegment::RecordSize)));
    }
    return data + offset;
}

} // namespace zt
