#include "document/history/undologmemory.h"

#include <cstring>
#include <new>

namespace zt {

int encodeRecordLength(uchar *out, quint32 n)
{
    if (n < 0x80u) {
        out[0] = uchar(n);
        return 1;
    }
    if (n < 0x4000u) {
        out[0] = uchar(0x80u | (n >> 8));
        out[1] = uchar(n);
        return 2;
    }
    if (n < 0x200000u) {
        out[0] = uchar(0xC0u | (n >> 16));
        out[1] = uchar(n >> 8);
        out[2] = uchar(n);
        return 3;
    }
    if (n <= 0x0FFFFFFFu) {
        out[0] = uchar(0xE0u | (n >> 24));
        out[1] = uchar(n >> 16);
        out[2] = uchar(n >> 8);
        out[3] = uchar(n);
        return 4;
    }
    out[0] = 0xF0u;
    out[1] = uchar(n >> 24);
    out[2] = uchar(n >> 16);
    out[3] = uchar(n >> 8);
    out[4] = uchar(n);
    return 5;
}

int decodeRecordLength(const uchar *bytes, quint32 &n)
{
    const quint32 b = bytes[0];
    if (b < 0x80u) {
        n = b;
        return 1;
    }
    if (b < 0xC0u) {
        n = ((b & 0x3Fu) << 8) | bytes[1];
        return 2;
    }
    if (b < 0xE0u) {
        n = ((b & 0x1Fu) << 16) | (quint32(bytes[1]) << 8) | bytes[2];
        return 3;
    }
    if (b < 0xF0u) {
        n = ((b & 0x0Fu) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | bytes[3];
        return 4;
    }
    n = (quint32(bytes[1]) << 24) | (quint32(bytes[2]) << 16) | (quint32(bytes[3]) << 8) | bytes[4];
    return 5;
}

UndologMemory::UndologMemory(int capacity) : QObject(nullptr), m_capacity(capacity < 0 ? 0 : capacity)
{
}

UndologMemory::~UndologMemory() = default;

void UndologMemory::append(const char *payload, int length)
{
    if (length < 0)
        return;
    uchar prefix[5];
    const int prefixLength = encodeRecordLength(prefix, quint32(length));
    const qint64 recordSize = qint64(prefixLength) + length;
    if (recordSize > m_capacity) {
        clear();
        return;
    }
    if (m_cursor + recordSize > m_capacity) {
        // Drop the oldest records until the new one fits behind the rest.
        const qint64 needed = m_cursor + recordSize - m_capacity;
        int dropped = 0;
        while (dropped < needed) {
            quint32 n = 0;
            dropped += decodeRecordLength(m_buffer.get() + dropped, n);
            dropped += int(n);
        }
        std::memmove(m_buffer.get(), m_buffer.get() + dropped, size_t(m_cursor - dropped));
        m_cursor -= dropped;
    }
    if (!m_buffer) {
        m_buffer.reset(new (std::nothrow) uchar[size_t(m_capacity > 0 ? m_capacity : 1)]);
        if (!m_buffer)
            return;
    }
    std::memcpy(m_buffer.get() + m_cursor, prefix, size_t(prefixLength));
    m_cursor += prefixLength;
    if (length > 0)
        std::memcpy(m_buffer.get() + m_cursor, payload, size_t(length));
    m_cursor += length;
    m_end = m_cursor;
    emit signal_changed();
}

const char *UndologMemory::undo(int &length)
{
    if (m_cursor == 0)
        return nullptr;
    int start = 0;
    for (;;) {
        quint32 n = 0;
        const int prefixLength = decodeRecordLength(m_buffer.get() + start, n);
        const int next = start + prefixLength + int(n);
        if (next >= m_cursor) {
            m_cursor = start;
            emit signal_changed();
            length = int(n);
            return reinterpret_cast<const char *>(m_buffer.get() + start + (n ? prefixLength : 0));
        }
        start = next;
    }
}

const char *UndologMemory::redo(int &length)
{
    if (m_cursor == m_end)
        return nullptr;
    quint32 n = 0;
    const int start = m_cursor;
    const int prefixLength = decodeRecordLength(m_buffer.get() + start, n);
    m_cursor = start + prefixLength + int(n);
    emit signal_changed();
    length = int(n);
    return reinterpret_cast<const char *>(m_buffer.get() + start + (n ? prefixLength : 0));
}

int UndologMemory::state() const
{
    return (m_cursor > 0 ? 1 : 0) | (m_cursor != m_end ? 2 : 0);
}

void UndologMemory::clear()
{
    if (!m_buffer)
        return;
    m_buffer.reset();
    m_cursor = 0;
    m_end = 0;
    emit signal_changed();
}

} // namespace zt
