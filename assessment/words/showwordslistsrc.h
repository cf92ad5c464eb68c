#pragma once
// The corpus word table, generated at build time from the corpus frequency list
// (generateWordTableSource) and compiled in. Entries of three numbers (fiction,
// professional literature, journalism), the word's UTF-16 units and a 0; a
// number below 0x8000 is one unit, a larger one two (0x8000 + high part, low 15
// bits). The table ends with the marker 0x8000, 0x8000.

#include <QtGlobal>

namespace zt {

struct ShowWordsListSrc {
    static const quint16 data16[];
};

// Reads one number at p and moves p past it; false at the end marker (p is left
// on it).
inline bool readCorpusNumber(const quint16 *&p, qint64 &value)
{
    const quint16 first = p[0];
    if (!(first & 0x8000)) {
        value = first;
        ++p;
        return true;
    }
    const quint16 second = p[1];
    if (second & 0x8000)
        return false;
    value = (qint64(first - 0x8000) << 15) + second;
    p += 2;
    return true;
}

} // namespace zt
