#pragma once
// An undo and redo history of opaque byte records in one fixed-size memory block.
// The owner writes one record per change it wants to undo and gets the records
// back on undo and redo; what they mean is the owner's business. When the block
// is full, the oldest records are dropped to make room.
//
// Layout: records lie back to back from offset 0, the oldest first; each is a
// length prefix of 1 to 5 bytes (encodeRecordLength) followed by the payload.
// Everything before the cursor can be undone, everything from the cursor to the
// end can be redone.

#include <QObject>
#include <QtGlobal>
#include <memory>

namespace zt {

// Writes the length prefix of a payload of n bytes into out (room for 5 bytes)
// and returns the number of bytes written: 1 below 0x80, 2 below 0x4000, 3 below
// 0x200000, 4 up to 0x0FFFFFFF, 5 above; big-endian, the first byte tagged by its
// high bits.
int encodeRecordLength(uchar *out, quint32 n);
// Reads the prefix at bytes into n; returns the number of bytes it took.
int decodeRecordLength(const uchar *bytes, quint32 &n);

class UndologMemory : public QObject {
    Q_OBJECT
public:
    // A history of at most capacity bytes, prefixes included. The block itself is
    // allocated with the first record.
    explicit UndologMemory(int capacity);
    ~UndologMemory() override;

    // Stores a record at the cursor and cuts off whatever could be redone. A
    // record larger than the whole block clears the history instead.
    void append(const char *payload, int length);
    // Steps back over the newest undoable record and returns its payload (length
    // in length), or null when there is nothing to undo. The pointer stays valid
    // until the next append or clear.
    const char *undo(int &length);
    // Steps forward over the next redo record, as undo does; null when there is
    // nothing to redo.
    const char *redo(int &length);
    // Bit 0: something to undo; bit 1: something to redo.
    int state() const;
    // Frees the block and forgets every record; nothing happens while there is
    // no block.
    void clear();

    int capacity() const { return m_capacity; }

signals:
    // After every stored record, every undo or redo that moved, every clear that
    // freed the block.
    void signal_changed();

private:
    int m_capacity;
    std::unique_ptr<uchar[]> m_buffer;
    int m_cursor = 0;
    int m_end = 0;
};

} // namespace zt
