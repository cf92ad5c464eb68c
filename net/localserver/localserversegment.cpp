/*
 * Lays out one block of shared memory as 16-bit units and gives both processes access to it. The
 * main program calls create, which fixes where the document part starts and how long its folder
 * may become; the server calls attachAsServer, which finds the same two numbers by walking the
 * texts. From then on writeDocument and readDocument pass the open document across under the
 * memory's lock, while the port and the busy flag are single units. The pointer kept for the whole
 * process owns the segment in use.
 */
#include "net/localserver/localserversegment.h"

#include "platform/sharedsegment.h"

#include "common/resources/resourcessyncrecord.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/signinhandover.h"

#include <QtEndian>
#include <cstring>

namespace zt {

namespace {

// Unit indexes are half the byte offsets of the layout: 108 is byte 216, 109 is byte 218 and 110
// is byte 220.
constexpr int localserversegmentBusyUnit = 108;
constexpr int localserversegmentPortUnit = 109;
constexpr int localserversegmentRootUnit = 110;
// The home-copy unit and the identity before the document folder.
constexpr int localserversegmentDocumentHead = 1 + documentIdentityUnits;

LocalServerSegment *localserversegmentInstance = nullptr;

} // namespace

LocalServerSegment::LocalServerSegment(const QString &key)
{
    memory.setKey(key);
}

LocalServerSegment::~LocalServerSegment()
{
    if (memory.isAttached())
        memory.detach();
}

int LocalServerSegment::unitCount() const
{
    return memory.isAttached() ? memory.size() / 2 : 0;
}

// Checks neither the range nor the attachment; callers do so first. Index 109 reads bytes 218 and
// 219. The address is fetched on each call, since reattach may map the segment elsewhere.
quint16 LocalServerSegment::unitAt(int index) const
{
    const auto *data = static_cast<const uchar *>(memory.constData());
    return qFromLittleEndian<quint16>(data + 2 * index);
}

void LocalServerSegment::setUnitAt(int index, quint16 value)
{
    auto *data = static_cast<uchar *>(memory.data());
    qToLittleEndian<quint16>(value, data + 2 * index);
}

bool LocalServerSegment::create(const QString &dataRootText, const QString &homeText,
                                const PublishedDocument &document)
{
    if (document.identity.size() != documentIdentityUnits)
        return false;
    // 112 is the first unit of the root text, 110, plus the two 0 units that end the texts. Texts
    // of 10 and 5 units give titleIndex 127; a folder of 20 units gives capacity 120 and a size of
    // 2 * (127 + 33 + 120 + 1) = 562 bytes.
    titleIndex = dataRootText.size() + homeText.size() + 112;
    capacity = document.folder.size() + 100;
    const int size = 2 * (titleIndex + localserversegmentDocumentHead + capacity + 1);
    if (!createFreshSegment(memory, size))
        return false;
    auto *data = static_cast<uchar *>(memory.data());
    // Clears all that lies before the texts. The port has to start as 0, or attachAsServer takes
    // the segment for one already served.
    std::memset(data, 0, 220);
    const QByteArray state = processResourceState().toBytes();
    std::memcpy(data, state.constData(), ResourcesSyncRecord::ByteSize);
    int unit = localserversegmentRootUnit;
    for (const QString &text : {dataRootText, homeText}) {
        for (const QChar c : text)
            setUnitAt(unit++, c.unicode());
        setUnitAt(unit++, 0);
    }
    putDocument(document);
    return true;
}

bool LocalServerSegment::mergeResourceState(ResourcesSyncRecord &local)
{
    if (!memory.isAttached() || memory.size() < ResourcesSyncRecord::ByteSize || !memory.lock())
        return false;
    auto *data = static_cast<char *>(memory.data());
    // Reading, merging and writing back share one lock, so a merge by the other process cannot
    // fall in between and be lost.
    ResourcesSyncRecord shared = ResourcesSyncRecord::fromBytes(data, ResourcesSyncRecord::ByteSize);
    zt::mergeResourcesRecords(shared, local);
    const QByteArray bytes = shared.toBytes();
    std::memcpy(data, bytes.constData(), ResourcesSyncRecord::ByteSize);
    memory.unlock();
    return true;
}

bool LocalServerSegment::attachAsServer(QString &dataRootText, QString &homeText)
{
    if (!memory.attach(QSharedMemory::ReadWrite))
        return false;
    if (!memory.lock())
        return false;
    const int units = unitCount();
    auto fail = [this] {
        memory.unlock();
        return false;
    };
    if (units < 116 || unitAt(localserversegmentPortUnit) != 0 || unitAt(localserversegmentRootUnit) == 0)
        return fail();
    int end = localserversegmentRootUnit + 1;
    // A text without its 0 unit must not lead the walk past the end of the segment; stopping at
    // units - 5 also keeps homeStart inside it.
    while (unitAt(end) != 0) {
        if (end >= units - 5)
            return fail();
        ++end;
    }
    const int homeStart = end + 1;
    if (homeStart >= units || unitAt(homeStart) == 0)
        return fail();
    int homeEnd = homeStart;
    while (unitAt(homeEnd) != 0) {
        if (homeEnd >= units - 3)
            return fail();
        ++homeEnd;
    }
    dataRootText.clear();
    for (int i = localserversegmentRootUnit; i < end; ++i)
        dataRootText += QChar(unitAt(i));
    homeText.clear();
    for (int i = homeStart; i < homeEnd; ++i)
        homeText += QChar(unitAt(i));
    memory.unlock();
    // Arrives at the numbers of create: a root in units 110 to 119 and a home folder in 121 to 125
    // give titleIndex 127, and 281 units give capacity 281 - 1 - 127 - 33 = 120. A negative
    // capacity means that the document's fixed part has no room.
    titleIndex = homeEnd + 1;
    capacity = units - 1 - titleIndex - localserversegmentDocumentHead;
    return capacity >= 0;
}

bool LocalServerSegment::reattach()
{
    // Taken before the detach, after which the size reads 0. If this process was the last one
    // attached, the detach removes the segment and the attach fails. titleIndex and capacity are
    // not worked out again, so another size is refused.
    const int size = memory.size();
    memory.detach();
    if (!memory.attach(QSharedMemory::ReadWrite))
        return false;
    return memory.size() == size && memory.data();
}

// The flag goes to titleIndex, the identity to the 32 units after it and the folder to titleIndex
// + 33 on. Lengths are not checked here. A shorter folder leaves the tail of a longer one behind
// its 0 unit, where readDocument does not look.
void LocalServerSegment::putDocument(const PublishedDocument &document)
{
    int unit = titleIndex;
    setUnitAt(unit++, document.ownHomeCopy ? 1 : 0);
    for (const char c : document.identity)
        setUnitAt(unit++, quint16(uchar(c)));
    for (const QChar c : document.folder)
        setUnitAt(unit++, c.unicode());
    setUnitAt(unit, 0);
}

bool LocalServerSegment::writeDocument(const PublishedDocument &document)
{
    // A folder of exactly capacity units still fits, because the ending 0 has a unit of its own.
    if (document.folder.size() > capacity || document.identity.size() != documentIdentityUnits
        || !memory.isAttached())
        return false;
    if (!memory.lock())
        return false;
    putDocument(document);
    memory.unlock();
    return true;
}

bool LocalServerSegment::readDocument(PublishedDocument &document)
{
    if (!memory.isAttached() || !memory.lock())
        return false;
    PublishedDocument read;
    int unit = titleIndex;
    read.ownHomeCopy = unitAt(unit++) == 1;
    bool ok = true;
    // Runs on after a bad unit so that the index still ends at the folder's first unit.
    for (int i = 0; i < documentIdentityUnits; ++i) {
        const quint16 c = unitAt(unit++);
        ok = ok && c > 0 && c < 128;
        read.identity += char(c);
    }
    // The last unit the folder's ending 0 can take. Passing it means the text has no end, and the
    // caller's document is then left as it was.
    const int last = titleIndex + localserversegmentDocumentHead + capacity;
    while (unit <= last && unitAt(unit) != 0)
        read.folder += QChar(unitAt(unit++));
    ok = ok && unit <= last;
    memory.unlock();
    if (ok)
        document = read;
    return ok;
}

bool LocalServerSegment::withSignInRecord(const std::function<void(SignInHandOver &)> &operation)
{
    if (!memory.isAttached() || memory.size() < SignInHandOver::Offset + SignInHandOver::Size || !memory.lock())
        return false;
    // The record is given an address inside the mapping, so the operation must not keep it after
    // it returns: the lock is gone then, and reattach can move the memory.
    SignInHandOver record(static_cast<uchar *>(memory.data()) + SignInHandOver::Offset);
    operation(record);
    memory.unlock();
    return true;
}

void LocalServerSegment::setBusy(quint16 value)
{
    if (memory.isAttached())
        setUnitAt(localserversegmentBusyUnit, value);
}

quint16 LocalServerSegment::isBusy() const
{
    return memory.isAttached() ? unitAt(localserversegmentBusyUnit) : 0;
}

quint16 LocalServerSegment::port() const
{
    return memory.isAttached() ? unitAt(localserversegmentPortUnit) : 0;
}

void LocalServerSegment::setPort(quint16 value)
{
    if (memory.isAttached())
        setUnitAt(localserversegmentPortUnit, value);
}

LocalServerSegment *localServerSegment()
{
    return localserversegmentInstance;
}

// Does not delete the segment set before, so that one is dropped first. The new one must come from
// new, as dropLocalServerSegment deletes it.
void setLocalServerSegment(LocalServerSegment *segment)
{
    localserversegmentInstance = segment;
}

// Deleting detaches this process, which makes the server's next reattach fail. Without a segment
// the port and the secret stay untouched.
void dropLocalServerSegment()
{
    if (!localserversegmentInstance)
        return;
    delete localserversegmentInstance;
    localserversegmentInstance = nullptr;
    setLoopbackServerPort(0);
    setLoopbackServerSecret(QByteArray());
}

} // namespace zt
