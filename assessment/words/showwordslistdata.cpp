/*
 * Compares two rows of the word list under a packed sort mode and works out the shares they hold.
 * A row only points at its word, so texts made here stay good only as long as that table does.
 */
#include "assessment/words/showwordslistdata.h"

#include "common/parsing/texthelpers.h"

namespace zt {

ShowWordsListData::~ShowWordsListData() = default;

int ShowWordsListData::compare(const BalancedSortTreeData *otherData, qint32 sortMode) const
{
    const auto *other = static_cast<const ShowWordsListData *>(otherData);
    for (int field = 0; field < 5; ++field) {
        // The first field that differs decides. With field 9, frequencies 5 and 7 give d = -2 and
        // the result 1, so the row with 5 comes later.
        const int code = (sortMode >> (4 * field)) & 0xF;
        const bool descending = code & 8;
        qint64 d = 0;
        switch (code & 7) {
        case 1: d = frequency - other->frequency; break;
        case 2: d = qint64(fictionShare) - other->fictionShare; break;
        case 3: d = qint64(professionalShare) - other->professionalShare; break;
        case 4: d = qint64(journalismShare) - other->journalismShare; break;
        // Words in code-unit order of their lowered units.
        default: d = caseInsensitiveCompare(word, other->word); break;
        }
        if (d < 0)
            return descending ? 1 : -1;
        if (d > 0)
            return descending ? -1 : 1;
    }
    return 0;
}

int ShowWordsListData::wordLength() const
{
    int n = 0;
    while (word && word[n])
        ++n;
    return n;
}

QString ShowWordsListData::wordText() const
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(word), wordLength());
}

qint32 wordsShare(qint64 part, qint64 total)
{
    if (total <= 0)
        return 0;
    // Adding total before the division rounds: 2 of 3 gives 4000000003 / 6 = 666666667.
    const qint64 share = (part * 2000000000LL + total) / (2 * total);
    return qint32(qMin<qint64>(share, 1000000000LL));
}

} // namespace zt
