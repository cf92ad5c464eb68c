#include "common/parsing/importxmlinput.h"

#include <cstring>

namespace zt {

bool isIllegalXmlByte(unsigned char byte)
{
    return byte >= 1 && byte <= 31 && byte != 9 && byte != 10 && byte != 13;
}

ImportXMLCorrectionItem::ImportXMLCorrectionItem(const char *beforeBytes, int beforeCount, qint64 position,
                                                 int sourceByte, const char *replacementText,
                                                 const char *afterBytes, int afterCount)
    : replacement(replacementText ? replacementText : "")
    , before(beforeBytes, beforeBytes ? qMax(0, beforeCount) : 0)
    , after(afterBytes, afterBytes ? qMax(0, afterCount) : 0)
    , m_sourceByte(sourceByte & 0xFF)
    , m_position(position)
{
}

ImportXMLInput::ImportXMLInput(QIODevice *source, const ImportXMLCorrections *corrections, bool tildeMode)
    : m_source(source)
    , m_corrections(corrections)
    , m_tildeMode(tildeMode)
    , m_size(source ? source->size() : 0)
{
    if (m_corrections)
        for (const ImportXMLCorrectionItem *c : *m_corrections)
            m_size += c->replacement.size() - 1;
}

ImportXMLInput::~ImportXMLInput()
{
    close();
}

qint64 ImportXMLInput::readSource(char *buffer, qint64 count)
{
    const qint64 got = m_source->read(buffer, count);
    if (m_tildeMode)
        for (qint64 i = 0; i < got; ++i)
            if (isIllegalXmlByte(static_cast<unsigned char>(buffer[i])))
                buffer[i] = '~';
    return got;
}

qint64 ImportXMLInput::readData(char *data, qint64 maxSize)
{
    const qint64 p = pos();
    if (p < 0 || !m_source)
        return -1;
    const qint64 n = qMin(maxSize, m_size - p);
    if (n < 0)
        return -1;
    if (n == 0)
        return 0;
    qint64 left = n;
    char *out = data;
    const auto copyReplacement = [&](const QByteArray &bytes, qint64 from) {
        const qint64 count = qMin(qint64(bytes.size()) - from, left);
        std::memcpy(out, bytes.constData() + from, size_t(count));
        out += count;
        left -= count;
    };
    // A source stretch that comes short or fails: the bytes made so far, or
    // -1 on a read error.
    const auto shortRead = [&](qint64 got) -> qint64 {
        if (got < 0)
            return -1;
        return (n - left) + got;
    };

    static const ImportXMLCorrections noCorrections;
    const ImportXMLCorrections &list = m_corrections ? *m_corrections : noCorrections;

    // Where p falls: v is the place in the corrected stream where the
    // current source stretch begins, s that stretch's source position.
    qint64 v = 0;
    qint64 s = 0;
    qint64 readPos = -1;
    int next = 0;
    for (; next < list.size(); ++next) {
        const ImportXMLCorrectionItem *c = list.at(next);
        const qint64 at = v + (c->position() - s);
        if (at >= p) {
            readPos = s + (p - v);
            break;
        }
        v = at + c->replacement.size();
        s = c->position() + 1;
        if (v > p) {
            copyReplacement(c->replacement, c->replacement.size() - (v - p));
            if (left == 0)
                return n;
            readPos = s;
            ++next;
            break;
        }
        if (v == p) {
            readPos = s;
            ++next;
            break;
        }
    }
    if (readPos < 0)
        readPos = s + (p - v);

    for (; next < list.size(); ++next) {
        const ImportXMLCorrectionItem *c = list.at(next);
        const qint64 gap = c->position() - readPos;
        if (gap > 0) {
            if (!m_source->seek(readPos))
                return -1;
            if (gap >= left) {
                const qint64 got = readSource(out, left);
                return got == left ? n : shortRead(got);
            }
            const qint64 got = readSource(out, gap);
            if (got != gap)
                return shortRead(got);
            out += gap;
            left -= gap;
        }
        copyReplacement(c->replacement, 0);
        if (left == 0)
            return n;
        readPos = c->position() + 1;
    }

    if (!m_source->seek(readPos))
        return -1;
    const qint64 got = readSource(out, left);
    return got == left ? n : shortRead(got);
}

} // namespace zt
