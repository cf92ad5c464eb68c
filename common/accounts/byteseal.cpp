#include "common/accounts/byteseal.h"

#include "config/iniconfig.h"
#include "config/buildinfo.h"

#include <QCoreApplication>
#include <QDateTime>

namespace zt {

namespace {

// Mixed into the process id before it feeds the filler generator.
constexpr quint32 bytesealPidConstant = 0x5A3C96E1u;

// Built-in scrambler key (generator start state and step); zt.ini "scrambleKey"
// may replace it.
constexpr quint64 bytesealDefaultStart = 0x6A09E667F3BCC908ull;
constexpr quint64 bytesealDefaultStep = 0x9E3779B97F4A7C15ull;

constexpr int bytesealPasses = 17;
constexpr int bytesealValuesPerPass = 10;

// The check bytes appended to data of this length (none for empty data).
QByteArray bytesealCheckBytes(const QByteArray &data)
{
    const int g = data.size();
    const quint32 h = fold32(data);
    QByteArray check;
    if (g == 0)
        return check;
    if (g <= 15) {
        check.append(char((h + (h >> 8) + (h >> 16) + (h >> 24)) & 0xFF));
    } else if (g <= 76) {
        check.append(char((h + (h >> 8)) & 0xFF));
        check.append(char(((h >> 16) + (h >> 24)) & 0xFF));
    } else {
        for (int i = 0; i < 4; ++i)
            check.append(char((h >> (8 * i)) & 0xFF));
    }
    return check;
}

// Filler bits drawn from the time, the process id and the build label.
class BytesealFiller {
public:
    BytesealFiller()
    {
        const quint64 ms = quint64(QDateTime::currentMSecsSinceEpoch());
        m_t = quint32(ms);
        m_sum = quint32(ms) + quint32(ms >> 32);
        const quint64 pid = quint64(QCoreApplication::applicationPid());
        m_addends[0] = quint32(pid) + quint32(pid >> 32) - bytesealPidConstant;
        const QByteArray label = buildLabel().toLatin1();
        m_addends[1] = fold32(label.left(12));
        m_addends[2] = fold32(label.right(13));
        m_addends[3] = 0;
        m_word = m_sum;
    }

    quint32 take(int count)
    {
        quint32 out = 0;
        for (int i = 0; i < count; ++i) {
            if (m_left == 0) {
                m_sum += m_t + m_addends[m_phase];
                m_phase = (m_phase + 1) % 4;
                m_word = m_sum;
                m_left = 32;
            }
            out |= (m_word & 1u) << i;
            m_word >>= 1;
            --m_left;
        }
        return out;
    }

private:
    quint32 m_t = 0;
    quint32 m_sum = 0;
    quint32 m_addends[4] = {};
    int m_phase = 0;
    quint32 m_word = 0;
    int m_left = 32;
};

class BytesealBitReader {
public:
    explicit BytesealBitReader(const QByteArray &bytes) : m_bytes(bytes) {}
    quint32 take(int count)
    {
        quint32 out = 0;
        for (int i = 0; i < count; ++i, ++m_pos) {
            const int byte = m_pos / 8;
            if (byte >= m_bytes.size())
                break;
            out |= quint32((uchar(m_bytes.at(byte)) >> (m_pos % 8)) & 1u) << i;
        }
        return out;
    }

private:
    const QByteArray &m_bytes;
    int m_pos = 0;
};

class BytesealBitWriter {
public:
    explicit BytesealBitWriter(int bytes) : m_bytes(bytes, '\0') {}
    void put(quint32 bits, int count)
    {
        for (int i = 0; i < count; ++i, ++m_pos) {
            const int byte = m_pos / 8;
            if (byte >= m_bytes.size())
                return;
            if ((bits >> i) & 1u)
                m_bytes[byte] = char(uchar(m_bytes.at(byte)) | (1u << (m_pos % 8)));
        }
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    int m_pos = 0;
};

// Filler bits carried by one spread byte: the filler still to place spread
// evenly over the bytes still to write.
int bytesealFillerBits(int &fillerLeft, int bytesLeft)
{
    const int u = (fillerLeft + bytesLeft / 2) / bytesLeft;
    fillerLeft -= u;
    return u;
}

QByteArray bytesealSpread(const QByteArray &payload, int count, BytesealFiller &filler)
{
    QByteArray out(count, '\0');
    BytesealBitReader data(payload);
    int fillerLeft = 8 * (count - payload.size());
    for (int k = 0; k < count; ++k) {
        const int u = bytesealFillerBits(fillerLeft, count - k);
        const quint32 low = data.take(8 - u);
        const quint32 high = filler.take(u);
        out[k] = char((low | (high << (8 - u))) & 0xFF);
    }
    return out;
}

QByteArray bytesealGather(const QByteArray &spread, int from, int payloadBytes)
{
    const int count = spread.size() - from;
    BytesealBitWriter out(payloadBytes);
    int fillerLeft = 8 * (count - payloadBytes);
    for (int k = 0; k < count; ++k) {
        const int u = bytesealFillerBits(fillerLeft, count - k);
        const quint32 byte = uchar(spread.at(from + k));
        out.put(byte & ((1u << (8 - u)) - 1u), 8 - u);
    }
    return out.bytes();
}

// ---- scrambler ----

void bytesealKey(quint64 &start, quint64 &step)
{
    start = bytesealDefaultStart;
    step = bytesealDefaultStep;
    const QString text = iniValue(QStringLiteral("scrambleKey"));
    if (text.size() != 32)
        return;
    bool okStart = false;
    bool okStep = false;
    const quint64 s = text.left(16).toULongLong(&okStart, 16);
    const quint64 t = text.mid(16).toULongLong(&okStep, 16);
    if (okStart && okStep) {
        start = s;
        step = t;
    }
}

// One output of the key generator for a generator state.
quint64 bytesealMix(quint64 z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct BytesealPass {
    uchar table[8][16];
    quint32 partnerStep;
    quint32 partnerStart;
    uchar cycle[16];
};

// Sixteen 4-bit entries made a permutation: a taken value gives way to the next
// free one upwards.
void bytesealMakeTable(quint64 v, uchar table[16], bool invert)
{
    bool taken[16] = {};
    uchar perm[16];
    for (int i = 0; i < 16; ++i) {
        int e = int((v >> (4 * i)) & 15u);
        while (taken[e])
            e = (e + 1) & 15;
        taken[e] = true;
        perm[i] = uchar(e);
    }
    for (int i = 0; i < 16; ++i) {
        if (invert)
            table[perm[i]] = uchar(i);
        else
            table[i] = perm[i];
    }
}

// The value read as factorial-base digits chooses the order of bit positions
// 1 to 15; with position 0 in front they form one cycle over the 16 bits.
void bytesealMakeCycle(quint64 v, uchar cycle[16])
{
    uchar unchosen[15];
    for (int i = 0; i < 15; ++i)
        unchosen[i] = uchar(i + 1);
    int freeCount = 15;
    cycle[0] = 0;
    int out = 1;
    for (int r = 15; r >= 2; --r) {
        const int idx = int(v % quint64(r));
        v /= quint64(r);
        cycle[out++] = unchosen[idx];
        for (int i = idx; i < freeCount - 1; ++i)
            unchosen[i] = unchosen[i + 1];
        --freeCount;
    }
    cycle[out] = unchosen[0];
}

void bytesealMakePass(const quint64 values[bytesealValuesPerPass], bool invert, BytesealPass &pass)
{
    for (int t = 0; t < 8; ++t)
        bytesealMakeTable(values[t], pass.table[t], invert);
    pass.partnerStep = quint32(values[8]);
    pass.partnerStart = quint32(values[8] >> 32);
    bytesealMakeCycle(values[9], pass.cycle);
}

quint32 bytesealSubstitute(quint32 w, const uchar (*tables)[16])
{
    quint32 out = 0;
    for (int k = 0; k < 4; ++k)
        out |= quint32(tables[k][(w >> (4 * k)) & 15u]) << (4 * k);
    return out;
}

// Every bit moves to the place of the one before it in the cycle (or back).
quint32 bytesealRotateCycle(quint32 w, const uchar cycle[16], bool back)
{
    quint32 out = 0;
    for (int i = 0; i < 16; ++i) {
        const int here = cycle[i];
        const int before = cycle[(i + 15) % 16];
        if (back)
            out |= ((w >> before) & 1u) << here;
        else
            out |= ((w >> here) & 1u) << before;
    }
    return out;
}

quint32 bytesealPartner(const BytesealPass &pass, quint32 i, quint32 lastIndex)
{
    quint32 j = (pass.partnerStart + pass.partnerStep * i) % lastIndex;
    return j >= i ? j + 1 : j;
}

void bytesealScramblePass(QByteArray &data, const BytesealPass &pass)
{
    const quint32 lastIndex = quint32(data.size() - 1);
    for (int i = data.size() - 1; i >= 0; --i) {
        const int j = int(bytesealPartner(pass, quint32(i), lastIndex));
        quint32 w = (quint32(uchar(data.at(i))) << 8) | uchar(data.at(j));
        w = bytesealSubstitute(w, pass.table);
        w = bytesealRotateCycle(w, pass.cycle, false);
        w = bytesealSubstitute(w, pass.table + 4);
        data[i] = char(w >> 8);
        data[j] = char(w & 0xFF);
    }
}

// pass holds inverted tables.
void bytesealUnscramblePass(QByteArray &data, const BytesealPass &pass)
{
    const quint32 lastIndex = quint32(data.size() - 1);
    for (int i = 0; i < data.size(); ++i) {
        const int j = int(bytesealPartner(pass, quint32(i), lastIndex));
        quint32 w = (quint32(uchar(data.at(i))) << 8) | uchar(data.at(j));
        w = bytesealSubstitute(w, pass.table + 4);
        w = bytesealRotateCycle(w, pass.cycle, true);
        w = bytesealSubstitute(w, pass.table);
        data[i] = char(w >> 8);
        data[j] = char(w & 0xFF);
    }
}

} // namespace

quint32 fold32(const QByteArray &bytes)
{
    quint32 sum = 0;
    for (int i = 0; i < bytes.size(); ++i)
        sum += quint32(uchar(bytes.at(i))) << (8 * (i % 4));
    return sum;
}

void sealBytes(QByteArray &data)
{
    const int g = data.size();
    const QByteArray payload = data + bytesealCheckBytes(data);
    BytesealFiller filler;
    if (g <= 15) {
        const quint32 f = filler.take(4);
        const uchar header = uchar((g & 3) | ((f & 3) << 2) | (((g >> 2) & 3) << 4) | (((f >> 2) & 3) << 6));
        data = char(header) + bytesealSpread(payload, 30, filler);
        return;
    }
    int count;
    if (g <= 1196)
        count = g + 16;
    else
        count = g + (g + 103) / 100 + 4;
    data = bytesealSpread(payload, count, filler);
}

bool unsealBytes(QByteArray &data)
{
    const int length = data.size();
    if (length < 31)
        return false;
    QByteArray payload;
    if (length == 31) {
        const uchar header = uchar(data.at(0));
        const int g = (header & 3) | (((header >> 4) & 3) << 2);
        if (g == 0) {
            data.clear();
            return true;
        }
        payload = bytesealGather(data, 1, g + 1);
    } else {
        int e;
        if (length < 93)
            e = length - 14;
        else if (length <= 1212)
            e = length - 12;
        else
            e = int(qint64(100) * length / 101);
        payload = bytesealGather(data, 0, e);
    }
    const int e = payload.size();
    const int checkCount = e <= 16 ? 1 : (e <= 79 ? 2 : 4);
    const QByteArray body = payload.left(e - checkCount);
    if (bytesealCheckBytes(body) != payload.mid(e - checkCount))
        return false;
    data = body;
    return true;
}

bool scrambleBytes(QByteArray &data, bool scramble)
{
    quint64 start;
    quint64 step;
    if (scramble) {
        if (data.size() < 31)
            return false;
        bytesealKey(start, step);
        quint64 state = start;
        QByteArray work = data;
        for (int p = 0; p < bytesealPasses; ++p) {
            quint64 values[bytesealValuesPerPass];
            for (quint64 &v : values) {
                state += step;
                v = bytesealMix(state);
            }
            BytesealPass pass;
            bytesealMakePass(values, false, pass);
            bytesealScramblePass(work, pass);
        }
        work.append(char(1));
        data = work;
        return true;
    }
    if (data.size() < 32 || data.at(data.size() - 1) != char(1))
        return false;
    bytesealKey(start, step);
    // The generator runs backwards from where scrambling ended, meeting the
    // passes' values in reverse order.
    quint64 state = start + step * quint64(bytesealPasses * bytesealValuesPerPass);
    QByteArray work = data.left(data.size() - 1);
    for (int p = 0; p < bytesealPasses; ++p) {
        quint64 values[bytesealValuesPerPass];
        for (int q = bytesealValuesPerPass - 1; q >= 0; --q) {
            values[q] = bytesealMix(state);
            state -= step;
        }
        BytesealPass pass;
        bytesealMakePass(values, true, pass);
        bytesealUnscramblePass(work, pass);
    }
    data = work;
    return true;
}

} // namespace zt
