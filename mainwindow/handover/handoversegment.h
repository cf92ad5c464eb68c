#pragma once
// The shared-memory segment between a window and the separate document
// process it started: the resources record of the parent (88 bytes), the
// lengths L1 and L2 of the data root and home folder texts (UTF-16 units,
// little-endian), the two texts, then the mailbox, an 8-bit text ended by a
// NUL. Qt creates the segment for its owner only.

#include <QByteArray>
#include <QSharedMemory>
#include <QString>

namespace zt {

class HandOverSegment : public QSharedMemory {
public:
    static constexpr int RecordSize = 88;
    static constexpr int HeaderSize = 92;

    explicit HandOverSegment(const QString &key);

    // Deletes the segment object and, once no process holds the segment any
    // more, the segment itself. The system removes a segment only when the
    // last holder lets go through it, so a holder that had not let go yet
    // (a process ending, a fork on its way to its program) would otherwise
    // leave it behind: the segment is looked at once more afterwards.
    static void release(HandOverSegment *segment);

    // Everything before the mailbox. Both folder texts go in only when both
    // have 1 to 65535 units; otherwise both lengths are 0.
    static QByteArray header(const QByteArray &record, const QString &dataRoot, const QString &homeRoot);
    // Where the mailbox of a segment image begins; -1 when the header does
    // not fit its size.
    static int mailboxOffset(const char *data, int size);
    // The key of a child's segment: the seconds since the epoch, "$", the
    // start counter, "$", the process id, "$" and the document path made safe.
    static QString childKey(qint64 seconds, quint32 counter, qint64 pid, const QString &documentPath);

    // Creates the segment for the header and the start payload (Base64):
    // its mailbox holds "S", the payload and room for 100 bytes more.
    bool createWithPayload(const QByteArray &headerBytes, const QByteArray &payload);

    // With the segment locked (lockHandOverMailbox): the mailbox text up to its
    // NUL, and writing one back. A text that would not fit the room is refused
    // and logged; what stood there stays whole.
    QByteArray mailboxText(const char *mailbox) const;
    bool writeMailbox(char *mailbox, const QByteArray &text);
};

// Locks the segment and returns the mailbox position, or null when the lock
// fails (the caller unlocks only after a non-null answer). When the folder
// texts equal this process's data root and home folder, the resources record
// at the start is merged with the process's own.
char *lockHandOverMailbox(HandOverSegment *segment);

} // namespace zt
