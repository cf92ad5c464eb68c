#pragma once
// One row of the word list: a word of the corpus table (pointed at, never
// copied), its frequency summed over the chosen sources and the share of each
// of the three sources in parts per billion.

#include "common/tables/balancedsorttree.h"

#include <QString>

namespace zt {

class ShowWordsListData : public BalancedSortTreeData {
public:
    const quint16 *word = nullptr;
    qint64 frequency = 0; // 64 bits: three numbers up to 2^30 - 1 overflow 32
    qint32 fictionShare = 0;
    qint32 professionalShare = 0;
    qint32 journalismShare = 0;

    ~ShowWordsListData() override;
    // Five 4-bit fields of mode, lowest first: key = field & 7 (0 word,
    // 1 frequency, 2-4 the three shares), descending when field & 8.
    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;

    int wordLength() const;
    // The word as text over the table's units (no copy).
    QString wordText() const;
};

// The initial order: frequency descending, word, then the three shares descending.
constexpr qint32 initialWordsSortMode = 0xCBA09;

// part * 10^9 / total rounded half away from zero, at most 10^9 (a source that
// is not chosen can hold more than the sum of the chosen ones); 0 when total is 0.
qint32 wordsShare(qint64 part, qint64 total);

} // namespace zt
